// The PYM twins of the Kaldo LVDS handlers: the receiver and the transmitter. After the entry
// checks, an atom without a timing model goes to the Kaldo handler unchanged; one with a model
// runs the Kaldo frame and steps with the model's delays, made for the atom and its visited
// term. The receiver's divided forwarded clock (output 15) gets its clock record whenever its
// atom asks for clock records; the transmitter's input register is timed from the model.
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_pym_visitor.h"

namespace {

// The transmitter's registers: its input register, and its output register without an inverted
// clock, whose model micro delays the output register ends with.
constexpr DB_BURIED_PORT_TYPE ZEP_PYM_LVDS_TX_SHIFT_DFF = static_cast<DB_BURIED_PORT_TYPE>(96);
constexpr DB_BURIED_PORT_TYPE ZEP_PYM_LVDS_TX_INPUT_DFF = static_cast<DB_BURIED_PORT_TYPE>(17);
constexpr DB_INPUT_PORT_TYPE ZEP_PYM_LVDS_CLOCK = static_cast<DB_INPUT_PORT_TYPE>(33);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The model's delay source: the LVDS steps

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_register_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                           DB_INPUT_PORT_TYPE input_type,
                                                           DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  return m_pym.add_register_clock_edge_from_model(m_model, atom, node, input_type, buried_type, index);
}

void ZEP_PYM_MODEL_DELAYS::set_cell_delay_on_fanout_edges_of_term(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                                  DB_OUTPUT_PORT_TYPE output_type,
                                                                  GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm) {
  set_cell_delay_on_fanout_edges(node, buried_type, output_type, atom, oterm ? oterm->get_index() : 0);
}

void ZEP_PYM_MODEL_DELAYS::clock_lvds_tx_input_register(GNR_ATOM_NODE* atom, RBQ_NODE* input_reg,
                                                        RBQ_NODE* output_node) {
  m_pym.set_register_micro_delays_from_model(m_model, ZEP_PYM_LVDS_TX_SHIFT_DFF, output_node, atom);
  m_pym.add_register_clock_arc_from_model(m_model, atom, input_reg, ZEP_PYM_LVDS_CLOCK, ZEP_PYM_LVDS_TX_INPUT_DFF, 0);
}

// ---------------------------------------------------------------------------------------------
// The twins

void ZEP_PYM_VISITOR::visit_pym_lvds_rx(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (!has_model(gnr_node)) return build_kaldo_lvds_rx(gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_PYM_MODEL_RUNNER<ZEP_PYM_MODEL_DELAYS> runner(*this, true);
  zep_run_kaldo_lvds_rx(frame, runner, true);
}

void ZEP_PYM_VISITOR::visit_pym_lvds_tx(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (!has_model(gnr_node)) return build_kaldo_lvds_tx(gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_PYM_MODEL_RUNNER<ZEP_PYM_MODEL_DELAYS> runner(*this, true);
  zep_run_kaldo_lvds_tx(frame, runner);
}
