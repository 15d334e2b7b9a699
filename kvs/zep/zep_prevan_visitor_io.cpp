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

constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_PAD = static_cast<DB_OUTPUT_PORT_TYPE>(7);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_NO_BUILD = static_cast<DB_OUTPUT_PORT_TYPE>(262);
constexpr uint32_t ZEP_FLAG_IO_IN = 0x1;
constexpr uint32_t ZEP_FLAG_IO_OUT = 0x2;

RBQ_NODE* named_node_of(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_OTERM* oterm) {
  return static_cast<ZEP_PREVAN_VISITOR*>(v)->create_named_node_for_oterm(oterm);
}
void prevan_io_jitter(ZEP_RECURSIVE_VISITOR* v, RBQ_NODE* node) {
  add_prevan_io_jitter(v->get_facade(), v->get_netlist(), node);
}
constexpr ZEP_IO_INPUT_RULES s_prevan_io_input = {named_node_of, prevan_io_jitter};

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
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(io_oterm != NULL, "io_oterm != NULL");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");
  RBQ_NODE* term_node = m_netlist->get_rbq_node_from_oterm(io_oterm);

  // Observable register terms and unused non-pad terms are reached from the walk only.
  if (io_oterm->get_any_usage_as() == DB_OBSERVABLE_OUT) {
    ZEP_CHECK(!io_oterm->has_fanout(), "!io_oterm->has_fanout()");
    ZEP_CHECK(original_visitor_wex_edge == NULL, "original_visitor_wex_edge == NULL");
    return;
  }
  if (!io_oterm->has_fanout() && io_oterm->get_any_usage_as() != ZEP_IO_PAD) {
    ZEP_CHECK(original_visitor_wex_edge == NULL, "original_visitor_wex_edge == NULL");
    return;
  }

  if (!io_oterm->is_used_as(ZEP_IO_NO_BUILD) && should_build_node(term_node, nullptr)) {
    const GNR_ATOM_PREVAN_IO* modes = prevan_io(atom);
    GNR_ATOM_OTERM* pad_oterm = atom->get_output_term_by_type(ZEP_IO_PAD, 0);
    if (io_oterm->is_used_as(ZEP_IO_PAD)) {
      ZEP_CHECK(pad_oterm == io_oterm, "pad_oterm == io_oterm");
    } else {
      ZEP_CHECK(pad_oterm != io_oterm, "pad_oterm != io_oterm");
    }
    RBQ_NODE* pin_node = m_netlist->get_rbq_node_from_oterm(pad_oterm);
    ZEP_CHECK(pin_node == NULL || update_rbq_only(), "pin_node == NULL || update_rbq_only()");
    RBQ_NODE* io = get_or_create_io_node(pad_oterm);
    const bool input = atom->test_bit(GNR_ATOM_BITS_INPUT_PIN);
    const bool output = atom->test_bit(GNR_ATOM_BITS_OUTPUT_PIN);
    const bool bidir = atom->test_bit(GNR_ATOM_BITS_BIDIR_PIN);
    set_node_rate(atom, io, input, output, bidir);
    if (input) {
      io->set_flag(ZEP_FLAG_IO_IN);
    } else if (output) {
      io->set_flag(ZEP_FLAG_IO_OUT);
    } else if (bidir) {
      io->set_flag(ZEP_FLAG_IO_IN | ZEP_FLAG_IO_OUT);
    } else {
      ZEP_INTERNAL_ERROR("Unsupported IO mode");
    }
    if (io->test_flag(ZEP_FLAG_IO_IN)) zep_build_io_input_side(this, atom, modes, io, s_prevan_io_input);
    if (io->test_flag(ZEP_FLAG_IO_OUT)) {
      // The output pin's jitter belongs to a pin that is no input as well.
      if (!update_rbq_only() && !io->test_flag(ZEP_FLAG_IO_IN)) add_prevan_output_pin_jitter(m_facade, m_netlist, io);
      zep_build_io_output_side(this, atom, modes, io, true);
    }
  }

  zep_hand_over_io_edge(this, atom, io_oterm, original_visitor_wex_edge);
}
