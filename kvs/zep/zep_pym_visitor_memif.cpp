// The PYM twins of the Kaldo external-memory-interface blocks around the IO cell: the DLL, the
// DQS delay chain, enable and enable control, the clock delay block, the phase-alignment blocks,
// the IO output registers and the DQS and IO configuration blocks. After the Kaldo block's entry
// checks, an atom without a timing model goes to the Kaldo handler unchanged; one with a model
// runs the Kaldo block's frame and steps with the model's delays (made for the atom and its
// visited term) and the family's differences, which the model's source answers.
#include "db_gnr_atom/gnr_atom.h"
#include "zep_pym_visitor.h"

namespace {

// The DQS delay chain's update-enable input, without which a PYM chain has no DB_DFF_IN register.
constexpr DB_INPUT_PORT_TYPE ZEP_PYM_DQS_UPDATE_ENA = static_cast<DB_INPUT_PORT_TYPE>(74);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The model's delay source: the memory-interface blocks' differences

bool ZEP_PYM_MODEL_DELAYS::dqs_delay_chain_builds_dff_in(GNR_ATOM_NODE* atom) {
  return atom->get_input_term_by_type(ZEP_PYM_DQS_UPDATE_ENA, 0) != nullptr;
}

bool ZEP_PYM_MODEL_DELAYS::io_output_registers_link_input_registers() { return false; }

bool ZEP_PYM_MODEL_DELAYS::config_blocks_ignore_arc_flags() { return true; }

bool ZEP_PYM_MODEL_DELAYS::output_phase_alignment_node_delay_in_family_51() { return true; }

// ---------------------------------------------------------------------------------------------
// The twins

#define ZEP_PYM_MEMIF_TWIN(visit, handler, block)                                                \
  void ZEP_PYM_VISITOR::visit(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,           \
                              RBQ_EDGE* original_visitor_wex_edge) {                             \
    ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);           \
    zep_check_kaldo_memif_entry(frame, block);                                                   \
    if (!has_model(gnr_node)) return handler(gnr_node, original_oterm, original_visitor_wex_edge); \
    ZEP_PYM_MODEL_RUNNER<ZEP_PYM_MODEL_DELAYS> runner(*this, true);                              \
    zep_run_kaldo_memif(frame, block, runner);                                                   \
  }

ZEP_PYM_MEMIF_TWIN(visit_kaldo_dll, build_kaldo_dll, ZEP_MEMIF_DLL)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_dqs_delay_chain, build_kaldo_dqs_delay_chain, ZEP_MEMIF_DQS_DELAY_CHAIN)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_dqs_enable, build_kaldo_dqs_enable, ZEP_MEMIF_DQS_ENABLE)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_dqs_enable_ctrl, build_kaldo_dqs_enable_ctrl, ZEP_MEMIF_DQS_ENABLE_CTRL)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_clock_delay_block, build_kaldo_clock_delay_block, ZEP_MEMIF_CLOCK_DELAY_BLOCK)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_output_phase_alignment, build_kaldo_output_phase_alignment,
                   ZEP_MEMIF_OUTPUT_PHASE_ALIGNMENT)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_input_phase_alignment, build_kaldo_input_phase_alignment,
                   ZEP_MEMIF_INPUT_PHASE_ALIGNMENT)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_io_output_registers, build_kaldo_io_output_registers, ZEP_MEMIF_IO_OUTPUT_REGISTERS)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_dqs_config, build_kaldo_dqs_config, ZEP_MEMIF_DQS_CONFIG)
ZEP_PYM_MEMIF_TWIN(visit_kaldo_io_config, build_kaldo_io_config, ZEP_MEMIF_IO_CONFIG)

#undef ZEP_PYM_MEMIF_TWIN
