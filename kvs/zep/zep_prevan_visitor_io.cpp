// The Prevan IO pin. It builds what the OSK IO builds, through the same shared input and output
// sides; what sets it apart: named combinational nodes, the Prevan pin jitter (the combinational
// input's, and the pad's of an output-only pin), and the checks on the pad term.
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_osk_visitor.h"
#include "zep_prevan_visitor.h"

namespace {

constexpr uint32_t ZEP_FLAG_IO_IN = 0x1;
constexpr uint32_t ZEP_FLAG_IO_OUT = 0x2;

void prevan_io_jitter(ZEP_RECURSIVE_VISITOR* v, RBQ_NODE* node) {
  add_prevan_io_jitter(v->get_facade(), v->get_netlist(), node);
}
constexpr ZEP_IO_INPUT_RULES s_prevan_io_input = {zep_prevan_named_node, prevan_io_jitter};

const GNR_ATOM_PREVAN_IO* prevan_io(const GNR_ATOM_NODE* atom) {
  const GNR_ATOM_PREVAN_IO* io = atom->get_atom_type() == GNR_ATOM_PREVAN_IO::ATOM_TYPE
                                     ? static_cast<const GNR_ATOM_PREVAN_IO*>(atom)
                                     : nullptr;
  ZEP_CHECK(io != NULL, "gnr_node != NULL");
  return io;
}

}  // namespace

void ZEP_PREVAN_VISITOR::visit_prevan_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* io_oterm = original_oterm;
  if (zep_open_io_visit(this, atom, io_oterm, original_visitor_wex_edge, true)) {
    const GNR_ATOM_PREVAN_IO* modes = prevan_io(atom);
    RBQ_NODE* io = zep_create_io_pad_node(this, atom, io_oterm, ZEP_IO_PAD_CHECKED);
    if (io->test_flag(ZEP_FLAG_IO_IN)) zep_build_io_input_side(this, atom, modes, io, s_prevan_io_input);
    if (io->test_flag(ZEP_FLAG_IO_OUT)) {
      // The output pin's jitter belongs to a pin that is no input as well.
      if (!update_rbq_only() && !io->test_flag(ZEP_FLAG_IO_IN)) add_prevan_output_pin_jitter(m_facade, m_netlist, io);
      zep_build_io_output_side(this, atom, modes, io, true);
    }
  }

  zep_hand_over_io_edge(this, atom, io_oterm, original_visitor_wex_edge);
}
