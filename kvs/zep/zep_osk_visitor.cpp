// The OSK family's visitor and the shared handlers written with it.
//
// Every OSK handler follows one frame: check its arguments, ask the build test of the visited
// term's node, build the atom's nodes and edges when it says so, and hand the waiting
// interconnect edge over to the visited term's node, which then must exist. The RAM block
// (build_ec_ram, create_ec_input_dff_node), clock control (build_clkctrl) and the DLL
// (build_dll) are base-class operations that the MerlokII and Prevan families reach unchanged;
// the jitter records at the end of the file serve the Prevan family too.
#include "zep_osk_visitor.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_clock_from_atom_generator.h"
#include "zep_family_factory.h"
#include "zep_osk_visitor_frame.h"
#include "zep_prevan_jitter_tables.h"
#include "zep_recursive_visitor_delays.h"

using namespace zep_osk;

namespace {

// The second condition text differs by handler. The logic cell, register and multiplier handlers
// pass s_oterm_opening; the source-only, remote-update, LVDS and DLL handlers pass
// s_original_oterm_opening. The RAM block, DSP output stage and clock control make openings of
// their own in place.
constexpr ZEP_VISIT_OPENING s_oterm_opening = opening("gnr_node != 0", "oterm != 0");
constexpr ZEP_VISIT_OPENING s_original_oterm_opening = opening("gnr_node != 0", "original_oterm != 0");

// The register node's clock-inversion flag after its clock edge: the opposite of what the clock
// creator leaves in a build. An update-only run finds the flag with that value already and keeps
// it, so a second run does not flip it back.
class ZEP_TOGGLED_CLOCK_FLAG {
 public:
  // The constructor samples the flag, so the object must be made before the clock edge is created
  // and finish() called after it. Made later, m_before would already hold what the clock creator
  // left behind, and an update-only run would keep that value instead of the one from the build.
  ZEP_TOGGLED_CLOCK_FLAG(ZEP_RECURSIVE_VISITOR* visitor, RBQ_NODE* node)
      : m_update(visitor->update_rbq_only()), m_node(node), m_before(node->test_flag(ZEP_FLAG_INVERTED_CLOCK)) {}
  // Called after the clock edge.
  void finish() {
    // Worked cases: in a build where the clock creator leaves the flag clear, value becomes true
    // and the flag is set; where it leaves the flag set, the flag is cleared. In an update-only
    // run with the flag set beforehand, value is true whatever the creator did in between.
    const bool value = m_update ? m_before : !m_node->test_flag(ZEP_FLAG_INVERTED_CLOCK);
    // The flag is written in both directions, not only set, because the clock creator may have
    // changed it since the constructor ran.
    if (value) {
      m_node->set_flag(ZEP_FLAG_INVERTED_CLOCK);
    } else {
      m_node->clear_flag(ZEP_FLAG_INVERTED_CLOCK);
    }
  }

 private:
  // Read once at construction and kept, so both halves of the toggle follow the same kind of run.
  bool m_update;
  RBQ_NODE* m_node;
  bool m_before;
};

// The atom's records of auto-constraints are made again by an update-only run: its earlier ones
// go first, so that each record is there once, with the current values.
void forget_records_in_update(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom) {
  // The records are removed by the atom's id, not one by one. A handler must therefore call this
  // once per build and before its first add_record; a call between two add_record calls would drop
  // the record just made.
  if (!visitor->update_rbq_only()) return;
  RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(visitor->get_netlist()->get_auto_constraint_info_mgr(), atom->get_id());
}

// A new auto-constraint record of the kind for the atom; the manager takes it over.
void add_record(RBQ_NETLIST* netlist, GNR_ATOM_NODE* atom, uint32_t kind, int32_t node_id, int32_t edge_id,
                int32_t setup, int32_t hold) {
  // The callers fill only one of node_id and edge_id and pass 0 for the other: the parallel
  // outputs of the receiver and the transmitter's data output give a node id, the two
  // input-register records put the id in the edge field. All fields are set before add_info, after
  // which this function keeps no claim on the record.
  RBQ_AUTO_CONSTRAINT_INFO* info = MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO);
  ZEP_CHECK(info != 0, "info != 0");
  info->kind = kind;
  info->node_id = node_id;
  info->edge_id = edge_id;
  info->int_setup_value = setup;
  info->int_hold_value = hold;
  RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(netlist->get_auto_constraint_info_mgr(), atom->get_id(), info);
}

}  // namespace

ZEP_OSK_VISITOR::~ZEP_OSK_VISITOR() = default;

ZEP_RECURSIVE_VISITOR* zep_make_osk_visitor(ZEP_CALL_ARGS* args) { return zep_make_visitor<ZEP_OSK_VISITOR>(args); }

// ======== Forwarders of the base class ========

void ZEP_RECURSIVE_VISITOR::forward_to_ec_ram(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  // The forwarder checks nothing itself; build_ec_ram starts with check_visit_entry on the same
  // arguments. Family visitors call the forwarder, so a change to the RAM block's handling goes
  // into build_ec_ram and reaches each family that forwards to it.
  build_ec_ram(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_RECURSIVE_VISITOR::forward_to_dll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  build_dll(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_RECURSIVE_VISITOR::forward_to_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  build_jtag_ela_atom(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_OSK_VISITOR::visit_osk_ec(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) {
  forward_to_ec_ram(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_OSK_VISITOR::visit_osk_dll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                    RBQ_EDGE* original_visitor_wex_edge) {
  forward_to_dll(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_OSK_VISITOR::visit_osk_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  forward_to_jtag_ela(atom, original_oterm, original_visitor_wex_edge);
}

// ======== Logic cell and register (shared with the MerlokII family) ========

void zep_build_comb_cell(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge, const ZEP_COMB_CELL& cell) {
  // When open_visit answers true the visit is over, and neither the edges nor the hand-over below
  // are run. Everything after this line may count on a term whose cell still has to be built.
  if (v->open_visit(atom, original_oterm, original_visitor_wex_edge, cell.opening)) return;
  RBQ_NODE* node = v->get_or_create_comb_node_for_oterm(original_oterm);
  // The usage of the visited term is the output type under which each input's delay is looked up,
  // so it is read once here and given to every edge of the cell.
  const DB_OUTPUT_PORT_TYPE usage = original_oterm->get_any_usage_as();
  // One edge per listed input type, always from bit 0 of that type, all ending in the same node.
  // The edges are made in the order of the list, and the results are not examined.
  for (size_t i = 0; i < cell.input_count; ++i) v->create_data_to_output_edge(atom, node, IN(cell.inputs[i]), usage, 0);
  if (cell.mark_pass_through) v->print_atom_info(atom);
  hand_over(v->get_netlist(), original_oterm, original_visitor_wex_edge, "new_node != NULL", nullptr);
}

void zep_build_register_cell(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge, const ZEP_VISIT_OPENING& opening,
                             bool asynch_load_preset) {
  // As with the combinational cell, a true answer ends the visit here. What follows has a fixed
  // order: the node first, then its micro-delays and fanout delays, then the edges that lead into
  // it.
  if (v->open_visit(atom, original_oterm, original_visitor_wex_edge, opening)) return;
  // Every lookup for this register, from micro-delays to clock, clear, data and preset edges, uses
  // this one buried type. A lookup under another type would mix the delays of two different
  // registers.
  constexpr DB_BURIED_PORT_TYPE ff = BUR(28);
  RBQ_NODE* node = v->get_or_create_reg_node_for_oterm(original_oterm, nullptr);
  v->set_register_micro_delays(ff, node, atom, false);
  const DB_OUTPUT_PORT_TYPE otype = original_oterm->get_any_usage_as();
  // The fanout delays below are looked up with DB_REG_OUT as the output type, so a term used in
  // any other way must not get past this point.
  ZEP_CHECK(otype == ::DB_REG_OUT, "otype == ::DB_REG_OUT");
  v->set_cell_delay_on_fanout_edges(node, ff, DB_REG_OUT, atom, -1);
  v->create_clock_to_buried_edge(atom, node, DB_CLOCK, ff, 0);
  v->create_clear_edge(atom, node, DB_CLEAR, ff, 0);
  // The data-like inputs of the register, the clock enable among them. They are treated alike: one
  // data edge each, from bit 0, into the register.
  static const int32_t s_data[] = {19, 30, 29, 31, DB_CLOCK_ENABLE};
  for (int32_t type : s_data) v->create_data_to_buried_edge(atom, node, IN(type), ff, 0);
  v->create_preset_edge(atom, node, DB_ASYNCH_DATA, ff);
  // Asynchronous data always gets its preset edge; asynchronous load gets one only when the caller
  // asks for it. The OSK register handler asks for it by passing true.
  if (asynch_load_preset) v->create_preset_edge(atom, node, DB_ASYNCH_LOAD, ff);
  hand_over(v->get_netlist(), original_oterm, original_visitor_wex_edge, "new_node != NULL", nullptr);
}

void ZEP_OSK_VISITOR::visit_osk_lcell_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  // The list is static because s_cell is a static descriptor that refers to it. A list with
  // automatic lifetime would be gone on the second call while the descriptor, initialised only
  // once, still pointed at it.
  static const int32_t s_inputs[] = {12, 13, 14, 15, 16, 17, 18, 2, 271};
  static const ZEP_COMB_CELL s_cell = {s_oterm_opening, s_inputs, std::size(s_inputs), true};
  zep_build_comb_cell(this, atom, original_oterm, original_visitor_wex_edge, s_cell);
}

void ZEP_OSK_VISITOR::visit_osk_ff(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_register_cell(this, atom, original_oterm, original_visitor_wex_edge, s_oterm_opening, true);
}

// ======== Source-only atoms and the remote-update block ========

void zep_build_source_only_atom(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge, const ZEP_VISIT_OPENING& opening) {
  // This path uses check_visit_entry and a separate build test in place of open_visit, so a term
  // that already has its node skips the building and still reaches the hand-over.
  v->check_visit_entry(atom, original_oterm, opening);
  RBQ_NETLIST* netlist = v->get_netlist();
  if (v->should_build_node(netlist->get_rbq_node_from_oterm(original_oterm), original_oterm)) {
    // The node is the whole of the atom's model: no edge is made into it, so the walk does not go
    // on to any input from here and paths start at this node.
    v->get_or_create_comb_node_for_oterm(original_oterm);
  }
  hand_over(netlist, original_oterm, original_visitor_wex_edge, "new_node != NULL",
            "new_node->get_oterm() == original_oterm");
}

// The three source handlers share one body and pass the same opening; they differ only in the atom
// type that brings the walk to them.
void ZEP_OSK_VISITOR::visit_osk_source_308(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_source_only_atom(this, atom, original_oterm, original_visitor_wex_edge, s_original_oterm_opening);
}

void ZEP_OSK_VISITOR::visit_osk_source_310(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_source_only_atom(this, atom, original_oterm, original_visitor_wex_edge, s_original_oterm_opening);
}

void ZEP_OSK_VISITOR::visit_osk_source_311(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_source_only_atom(this, atom, original_oterm, original_visitor_wex_edge, s_original_oterm_opening);
}

void ZEP_OSK_VISITOR::visit_osk_rublock(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_original_oterm_opening);
  // Only the kind of node depends on the output: a registered output gets a register node, type
  // 240 a combinational one, and anything else is an error. Neither kind gets edges or
  // micro-delays here, so both act as plain sources for the edge handed over below.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), original_oterm)) {
    const DB_OUTPUT_PORT_TYPE usage = original_oterm->get_any_usage_as();
    if (usage == DB_REG_OUT) {
      get_or_create_reg_node_for_oterm(original_oterm, nullptr);
    } else if (usage == OUT(240)) {
      get_or_create_comb_node_for_oterm(original_oterm);
    } else {
      ZEP_OSK_ERROR("ERROR: Unsupported RUBLOCK output type %s[%d]", atom->get_oport_type_name(usage),
                    static_cast<int>(original_oterm->get_index()));
    }
  }
  hand_over(m_netlist, original_oterm, original_visitor_wex_edge, "new_node != NULL",
            "new_node->get_oterm() == original_oterm");
}

// ======== IO ========

namespace {

// Port types of the OSK IO atom.
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_PAD = OUT(7);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_DDIO_OUT = OUT(40);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_OUT0_REG = OUT(253);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_OE0_REG = OUT(254);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_OUT1_REG = OUT(255);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_DQS_BUS = OUT(260);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_DFT = OUT(261);
// A term used as this type does not start the building of the IO. visit_osk_io goes straight on to
// the hand-over for it, which then needs a node only if an interconnect edge is waiting.
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_NO_BUILD = OUT(262);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_OE1_REG = OUT(263);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_DDIO1_REG = OUT(264);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_DATA = IN(19);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_OE = IN(21);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_PAD_IN = IN(23);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_DATA1 = IN(64);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_DQS_CLK = IN(65);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_OUT_ENA = IN(67);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_OE_ENA = IN(68);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_IN_ENA = IN(70);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_SCLR = IN(72);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_DFT_IN = IN(269);
// Each register inside the IO has its own buried type, and all calls for one node must use the
// same one: micro-delays, clock-to-output delay and the edges in and out. For the DDIO pair, 19
// belongs to the register the pad feeds and 20 to the one that drives the output.
constexpr DB_BURIED_PORT_TYPE ZEP_IO_INPUT_REG = BUR(18);
constexpr DB_BURIED_PORT_TYPE ZEP_IO_DDIO1_INPUT_REG = BUR(19);
constexpr DB_BURIED_PORT_TYPE ZEP_IO_DDIO_INPUT_REG = BUR(20);
constexpr DB_BURIED_PORT_TYPE ZEP_IO_OUTPUT_REG = BUR(22);
constexpr DB_BURIED_PORT_TYPE ZEP_IO_OUTPUT1_REG = BUR(23);
constexpr DB_BURIED_PORT_TYPE ZEP_IO_OE_REG = BUR(25);
constexpr DB_BURIED_PORT_TYPE ZEP_IO_OE1_REG_TYPE = BUR(26);
constexpr int32_t ZEP_TCO = 7;  // the port timing value of a register's clock-to-output time

// A free function around the member, because the input-side rules and zep_build_pll_output_nodes
// take the node maker as a plain function. Other callers of those shared bodies can supply a
// different maker there.
RBQ_NODE* comb_node_of(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_OTERM* oterm) { return v->get_or_create_comb_node_for_oterm(oterm); }
void osk_io_jitter(ZEP_RECURSIVE_VISITOR* v, RBQ_NODE* node) { add_osk_io_jitter(v->get_netlist(), node); }
// The OSK input side: plain combinational nodes and the default pin records.
constexpr ZEP_IO_INPUT_RULES s_osk_io_input = {comb_node_of, osk_io_jitter};

// The atom's type tag is compared before the static_cast, so the cast is made only on an atom that
// really is an OSK IO. Any other type gives a null pointer, which the check then stops.
const GNR_ATOM_OSK_IO* osk_io(const GNR_ATOM_NODE* atom) {
  const GNR_ATOM_OSK_IO* io = atom->get_atom_type() == GNR_ATOM_OSK_IO::ATOM_TYPE ? static_cast<const GNR_ATOM_OSK_IO*>(atom)
                                                                                 : nullptr;
  ZEP_CHECK(io != NULL, "gnr_node != NULL");
  return io;
}

}  // namespace

void ZEP_OSK_VISITOR::visit_osk_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* io_oterm = original_oterm;
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(io_oterm != NULL, "io_oterm != NULL");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");
  // This is looked up before anything is built and serves only the build test. The hand-over at
  // the end looks the node up again, since the building may have created it in the meantime.
  RBQ_NODE* term_node = m_netlist->get_rbq_node_from_oterm(io_oterm);

  // Observable register terms and unused non-pad terms are reached from the walk only.
  if (io_oterm->get_any_usage_as() == DB_OBSERVABLE_OUT) {
    // Such a term leaves the visit without a node, so it must not be what an interconnect edge is
    // waiting for. The two checks hold that rule: no fanout, and no edge passed in.
    ZEP_CHECK(!io_oterm->has_fanout(), "!io_oterm->has_fanout()");
    ZEP_CHECK(original_visitor_wex_edge == NULL, "original_visitor_wex_edge == NULL");
    return;
  }
  // The pad is exempt because it needs no fanout to matter: an output pin's pad is where paths
  // end, and its visit has to build the IO all the same.
  if (!io_oterm->has_fanout() && io_oterm->get_any_usage_as() != ZEP_IO_PAD) {
    ZEP_CHECK(original_visitor_wex_edge == NULL, "original_visitor_wex_edge == NULL");
    return;
  }

  if (!io_oterm->is_used_as(ZEP_IO_NO_BUILD) && should_build_node(term_node, nullptr)) {
    // One visit builds the whole IO, whichever term brought the walk here. The pad's node comes
    // first because both sides hang on it: the input side starts edges from it and the output side
    // ends edges in it.
    RBQ_NODE* io = get_or_create_io_node(atom->get_output_term_by_type(ZEP_IO_PAD, 0));
    const bool input = atom->test_bit(GNR_ATOM_BITS_INPUT_PIN);
    const bool output = atom->test_bit(GNR_ATOM_BITS_OUTPUT_PIN);
    const bool bidir = atom->test_bit(GNR_ATOM_BITS_BIDIR_PIN);
    set_node_rate(atom, io, input, output, bidir);
    // The three modes are tested in this order and the first that holds wins. Bidirectional sets
    // both flags, so both sides below are built on the one pad node; an atom with none of the
    // three bits stops with an internal error.
    if (input) {
      io->set_flag(ZEP_FLAG_IO_IN);
    } else if (output) {
      io->set_flag(ZEP_FLAG_IO_OUT);
    } else if (bidir) {
      io->set_flag(ZEP_FLAG_IO_IN | ZEP_FLAG_IO_OUT);
    } else {
      ZEP_INTERNAL_ERROR("Unsupported IO mode");
    }
    // The sides are chosen by the node's flags rather than by the mode bits, so a bidirectional
    // pin needs no case of its own.
    if (io->test_flag(ZEP_FLAG_IO_IN)) zep_build_io_input_side(this, atom, osk_io(atom), io, s_osk_io_input);
    // The last argument switches on the DDIO output registers and the extended output-enable
    // register. A caller that passes false gets the plain output side even when the atom's modes
    // ask for them.
    if (io->test_flag(ZEP_FLAG_IO_OUT)) zep_build_io_output_side(this, atom, osk_io(atom), io, true);
  }

  zep_hand_over_io_edge(this, atom, io_oterm, original_visitor_wex_edge);
}

// The location passed as `where` goes into each check and error of the shared IO bodies, so that a
// failure can be reported for that place rather than for this common code.
void zep_hand_over_io_edge(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* io_oterm,
                           RBQ_EDGE* original_visitor_wex_edge, std::source_location where) {
  // With no edge waiting there is nothing to connect, and the function returns before the node
  // lookup. A term without a node is therefore an error only when an edge needs it.
  if (original_visitor_wex_edge == NULL) return;
  RBQ_NODE* oterm_node = v->get_netlist()->get_rbq_node_from_oterm(io_oterm);
  if (oterm_node == NULL) {
    ZEP_OSK_ERROR_AT(where, "ERROR: Unsupported I/O output type %s[%d]",
                     atom->get_oport_type_name(io_oterm->get_any_usage_as()), static_cast<int>(io_oterm->get_index()));
  }
  // The node must carry this very term as its own. A node reached through the term but standing
  // for another one would take the edge at the wrong place in the graph.
  zep_check_at(oterm_node->get_oterm() == io_oterm, "oterm_node->get_oterm() == io_oterm", where);
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

// The body works from the pad inwards: it makes the node of each output in use, ties it to the pad
// or to its register, and only at the end adds the clock, enable and clear edges of the registers
// it kept in in_reg, ddio_reg and ddio_reg1. Outputs that are not connected get nothing, except
// the registered one under gated DQS.
void zep_build_io_input_side(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, const GNR_ATOM_IO_NODE* modes, RBQ_NODE* io,
                             const ZEP_IO_INPUT_RULES& rules, std::source_location where) {
  GNR_ATOM_OTERM* pad_oterm = atom->get_output_term_by_type(ZEP_IO_PAD, 0);

  // The combinational output, named after the pad when it has the pad's name.
  GNR_ATOM_OTERM* comb_out_oterm = atom->get_output_term_by_type(DB_COMB_OUT, 0);
  if (zep_is_connected(comb_out_oterm)) {
    // The combinational output must not be marked as registered: its node is made by the rules'
    // combinational maker and gets a direct pad-to-output delay.
    zep_check_at(!comb_out_oterm->is_registered(), "!comb_out_oterm->is_registered()", where);
    RBQ_NODE* comb = rules.comb_node(v, comb_out_oterm);
    MZO_INSTANCE_NAME* name = comb_out_oterm->get_instance_name();
    // The names are compared as pointers, so this asks whether both terms share one name object,
    // not whether the texts are equal. When they do, the node gets a synthesized name with
    // "combout", which tells it from the pad.
    if (name != nullptr && name == pad_oterm->get_instance_name()) comb->create_synthesized_name(name, "combout", false, true);
    // Jitter records belong to the build. An update-only run works on nodes that have theirs
    // already, so the rules' function is not called again.
    if (!v->update_rbq_only()) rules.io_jitter(v, comb);
    v->create_input_to_output_delay_edge(atom, io, comb, ZEP_IO_PAD_IN, DB_COMB_OUT);
  }

  // The input register: a named register behind the registered output with gated DQS.
  RBQ_NODE* in_reg = nullptr;
  GNR_ATOM_OTERM* reg_out_oterm = atom->get_output_term_by_type(DB_REG_OUT, 0);
  const bool gated_dqs = modes->get_gated_dqs();
  // Gated DQS needs the input register even when nothing reads the registered output, since the
  // register also drives the DQS bus further down. Hence the term must exist in this branch
  // although it may be unconnected.
  if (zep_is_connected(reg_out_oterm) || gated_dqs) {
    zep_check_at(reg_out_oterm != NULL, "reg_out_oterm != NULL", where);
    zep_check_at(reg_out_oterm->is_registered(), "reg_out_oterm->is_registered()", where);
    const bool connected = zep_is_connected(reg_out_oterm);
    if (gated_dqs && connected) {
      zep_check_at(reg_out_oterm->get_instance_name() != NULL, "reg_out_oterm->get_instance_name() != NULL", where);
      // With gated DQS and a connected output, the output's own term gets a combinational node, so
      // the register needs a separate named node behind it, joined by a register-to-output edge.
      // The register's name is built from the output's instance name, which is why that name must
      // not be null.
      in_reg = v->create_buried_reg_node(atom, reg_out_oterm->get_instance_name(), "regout_", false, false);
      v->create_buried_to_output_delay_edge(atom, in_reg, rules.comb_node(v, reg_out_oterm),
                                         ZEP_IO_INPUT_REG, DB_REG_OUT, ZEP_NO_EDGE_TYPE);
    } else if (gated_dqs) {
      // Gated DQS without a connected output: no second node is needed, and the register takes the
      // term itself. There is no fanout to put a clock-to-output delay on.
      in_reg = v->get_or_create_reg_node_for_oterm(reg_out_oterm, nullptr);
    } else {
      zep_check_at(zep_is_connected(reg_out_oterm), "zep_is_connected(reg_out_oterm)", where);
      in_reg = v->get_or_create_reg_node_for_oterm(reg_out_oterm, nullptr);
      // In the plain case the register is the output's node. Its clock-to-output delay then has no
      // edge of its own inside the atom and is laid on the edges leaving the node, while the pad
      // feeds it through a direct edge.
      v->set_cell_delay_on_fanout_edges(in_reg, ZEP_IO_INPUT_REG, DB_REG_OUT, atom, -1);
      v->create_input_to_buried_delay_edge(atom, io, in_reg, ZEP_IO_PAD_IN, ZEP_IO_INPUT_REG);
    }
    // All three branches come together here with in_reg set, so the micro-delays are applied once
    // and under the same buried type for each.
    v->set_register_micro_delays(ZEP_IO_INPUT_REG, in_reg, atom, false);
  }

  // The two DDIO input registers.
  RBQ_NODE* ddio_reg = nullptr;
  // ddio_reg1 is the first register after the pad and ddio_reg the second, which drives the
  // output: pad to ddio_reg1 to ddio_reg. Either both are set or neither is, which the check
  // before the clock edges relies on.
  RBQ_NODE* ddio_reg1 = nullptr;
  GNR_ATOM_OTERM* ddio_reg_out_oterm = atom->get_output_term_by_type(ZEP_IO_DDIO_OUT, 0);
  if (zep_is_connected(ddio_reg_out_oterm)) {
    zep_check_at(ddio_reg_out_oterm->is_registered(), "ddio_reg_out_oterm->is_registered()", where);
    ddio_reg = v->get_or_create_reg_node_for_oterm(ddio_reg_out_oterm, nullptr);
    v->set_register_micro_delays(ZEP_IO_DDIO_INPUT_REG, ddio_reg, atom, false);
    // Only the second register puts its clock-to-output delay on fanout edges, because only it
    // drives an output of the atom. The first one's delay lies on the register-to-register edge
    // below.
    v->set_cell_delay_on_fanout_edges(ddio_reg, ZEP_IO_DDIO_INPUT_REG, ZEP_IO_DDIO_OUT, atom, -1);
    GNR_ATOM_OTERM* ddio_register_oterm = atom->get_output_term_by_type(ZEP_IO_DDIO1_REG, 0);
    zep_check_at(ddio_register_oterm != NULL, "ddio_register_oterm != NULL", where);
    ddio_reg1 = v->get_or_create_reg_node_for_oterm(ddio_register_oterm, nullptr);
    v->set_register_micro_delays(ZEP_IO_DDIO1_INPUT_REG, ddio_reg1, atom, false);
    v->create_buried_to_buried_delay_edge(atom, ddio_reg1, ddio_reg, ZEP_IO_DDIO1_INPUT_REG, ZEP_IO_DDIO_INPUT_REG,
                                       ZEP_NO_EDGE_TYPE);
    v->create_input_to_buried_delay_edge(atom, io, ddio_reg1, ZEP_IO_PAD_IN, ZEP_IO_DDIO1_INPUT_REG);
  }

  // The DQS bus, through a named node of its own on a DQS atom.
  GNR_ATOM_OTERM* dqs_bus_oterm = atom->get_output_term_by_type(ZEP_IO_DQS_BUS, 0);
  if (zep_is_connected(dqs_bus_oterm)) {
    zep_check_at(!dqs_bus_oterm->is_registered(), "!dqs_bus_oterm->is_registered()", where);
    RBQ_NODE* dqs = rules.comb_node(v, dqs_bus_oterm);
    // Without the DQS case below, the pad's edge goes straight to the bus node. With it, target
    // moves to the inserted node, and the bus is reached as pad to comb_dqs to dqs.
    RBQ_NODE* target = dqs;
    if (CUT_UTIL::is_dqs(atom)) {
      RBQ_NODE* comb_dqs = v->create_io_port_nodes(atom, atom->get_instance_name(), "comb_dqs", false, false);
      target = comb_dqs;
      // If no port node comes back, target is null too, and then the pad's edge is left out as
      // well.
      if (comb_dqs != nullptr) {
        if (!v->update_rbq_only()) {
          RBQ_EDGE* edge = v->create_edge(ZEP_NO_EDGE_TYPE);
          // The edge joins the bus node's synchronous group here. That matters for the update-only
          // branch, which has to look in the matching group to find this edge again.
          ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, dqs, ZEP_FANIN_SYNCH);
          ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, comb_dqs);
          RBQ_DELAY_LOCK lock(edge->get_delay());
          // The inserted edge is given zero cell delay for both the maximum and the minimum. The
          // pad-to-bus delay lies wholly on the edge from the pad to comb_dqs, so the extra node
          // does not lengthen the path.
          edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MAX, RBQ_ALL_EDGES);
          edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MIN, RBQ_ALL_EDGES);
        } else {
          // In an update-only run no edge is made; the earlier one is found by its source node.
          // Registers and latches keep these edges in the synchronous group, other nodes in the
          // plain fanin group, so the node's kind decides where to look.
          const RBQ_FANIN_EDGE_GROUP& group = dqs->is_reg_or_latch() ? *dqs->get_synch_edges() : dqs->get_fanin_edges();
          if (RBQ_EDGE* edge = group.find_edge_with_source(comb_dqs)) {
            RBQ_DELAY_LOCK lock(edge->get_delay());
            edge->get_delay()->clear_delay(RBQ_CELL);
          }
        }
      }
    }
    if (target != nullptr) {
      // When the atom has no delay edge to offer from the pad to the bus, a fixed edge of delay 0
      // takes its place. Without it the bus node would be cut off from the pad and paths through
      // it would be lost.
      if (v->create_input_to_output_delay_edge(atom, io, target, ZEP_IO_PAD_IN, ZEP_IO_DQS_BUS) == nullptr)
        v->create_input_edge_fixed_delay(0, atom, io, target, ZEP_IO_PAD_IN, ZEP_NO_REGISTER);
    }
    if (gated_dqs) {
      // This cannot be null after the input-register part above: gated DQS takes one of its two
      // branches and each of them sets in_reg. The register then becomes a second source of the
      // bus node, beside the pad.
      zep_check_at(in_reg != NULL, "reg_out_node != NULL", where);
      v->create_buried_to_output_delay_edge(atom, in_reg, dqs, ZEP_IO_INPUT_REG, ZEP_IO_DQS_BUS, ZEP_NO_EDGE_TYPE);
    }
  }

  // The delay-control output of the DFT path.
  GNR_ATOM_OTERM* dft_oterm = atom->get_output_term_by_type(ZEP_IO_DFT, 0);
  if (zep_is_connected(dft_oterm)) {
    RBQ_NODE* dft_node = rules.comb_node(v, dft_oterm);
    zep_check_at(dft_node != NULL, "dft_node != NULL", where);
    // The mode's select value is the bit index of the input: only the chosen delay-control bit
    // gets an edge to this output, and the other bits are not modelled as sources.
    v->create_data_to_output_edge(atom, dft_node, ZEP_IO_DFT_IN, ZEP_IO_DFT, modes->get_dft_delayctrl_select());
  }

  // The control edges are added after all output nodes exist. The register gets the input clock,
  // the enable, the asynchronous reset and the synchronous clear, each looked up under the input
  // register's buried type.
  if (in_reg != nullptr) {
    v->create_clock_to_buried_edge(atom, in_reg, DB_IN_CLK, ZEP_IO_INPUT_REG, 0);
    v->create_data_to_buried_edge(atom, in_reg, ZEP_IO_IN_ENA, ZEP_IO_INPUT_REG, 0);
    v->create_clear_edge(atom, in_reg, DB_ARESET, ZEP_IO_INPUT_REG, 0);
    v->create_data_to_buried_edge(atom, in_reg, ZEP_IO_SCLR, ZEP_IO_INPUT_REG, 0);
  }
  if (ddio_reg != nullptr) {
    zep_check_at(ddio_reg1 != NULL, "input1_reg_node != NULL", where);
    v->create_clock_to_buried_edge(atom, ddio_reg, DB_IN_CLK, ZEP_IO_DDIO_INPUT_REG, 0);
    v->create_data_to_buried_edge(atom, ddio_reg, ZEP_IO_IN_ENA, ZEP_IO_DDIO_INPUT_REG, 0);
    v->create_clear_edge(atom, ddio_reg, DB_ARESET, ZEP_IO_DDIO_INPUT_REG, 0);
    // The first DDIO register takes its clock from one of two places. From the DQS clock input it
    // is used as it comes; from the common input clock the register has to work on the opposite
    // edge to its partner, so the clock flag is toggled.
    if (modes->get_ddioinclk_from_ndqsbus()) {
      v->create_clock_to_buried_edge(atom, ddio_reg1, ZEP_IO_DQS_CLK, ZEP_IO_DDIO1_INPUT_REG, 0);
    } else {
      // Clocked on the other edge of the input clock.
      ZEP_TOGGLED_CLOCK_FLAG flag(v, ddio_reg1);
      // This call must stay between the flag object's construction and finish(): the first reads
      // the flag as it was, the second overwrites what this call leaves.
      v->create_clock_to_buried_edge(atom, ddio_reg1, DB_IN_CLK, ZEP_IO_DDIO1_INPUT_REG, 0);
      flag.finish();
    }
    v->create_data_to_buried_edge(atom, ddio_reg1, ZEP_IO_IN_ENA, ZEP_IO_DDIO1_INPUT_REG, 0);
    v->create_clear_edge(atom, ddio_reg1, DB_ARESET, ZEP_IO_DDIO1_INPUT_REG, 0);
    v->create_data_to_buried_edge(atom, ddio_reg1, ZEP_IO_SCLR, ZEP_IO_DDIO1_INPUT_REG, 0);
  }
}

// A DDIO output register drives the pad directly: its edge's delay is the clock-to-pad delay
// less the register's Tco and its clock delay, written as the edge's interconnect part (the cell
// part cleared). A missing or illegal part leaves no value; an update-only run rewrites the
// value instead of adding it a second time.
static void create_ddio_register_edge(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, RBQ_NODE* reg, RBQ_NODE* io,
                                      DB_BURIED_PORT_TYPE buried_type) {
  // Only the pair of nodes is joined here; the delay is worked out below. No edge back means there
  // is nothing to write.
  RBQ_EDGE* edge = v->connect_nodes_with_delay(atom, reg, io, ZEP_NO_EDGE_TYPE);
  if (edge == nullptr) return;
  // The three parts are held in 64 bits, so the subtraction below cannot overflow even when the
  // 32-bit delays lie at opposite ends of their range.
  const int64_t clock_to_pad = atom->get_input_output_delay(DB_OUT_CLK, ZEP_IO_PAD, true);
  const int64_t tco = atom->get_port_timing_value(buried_type, ZEP_TCO);
  const int64_t clock_to_reg = atom->get_port_delay(DB_OUT_CLK, buried_type, true);
  RBQ_DELAY* delay = edge->get_delay();
  RBQ_DELAY_LOCK lock(delay);
  // Both parts are cleared before the test for missing delays. If one is missing now, the early
  // return leaves the edge without a value rather than with the one from an earlier run.
  delay->clear_delay(RBQ_CELL);
  delay->clear_delay(RBQ_IC);
  if (clock_to_pad == ZEP_ILLEGAL_DELAY || tco == ZEP_ILLEGAL_DELAY || clock_to_reg == ZEP_ILLEGAL_DELAY) return;
  // Example: with 3000 from clock to pad, a Tco of 200 and 500 from clock to register, the edge
  // gets 2300. Along the path the parts add up again, 500 + 200 + 2300 = 3000, the delay the atom
  // states for clock to pad.
  const int64_t value = clock_to_pad - tco - clock_to_reg;
  // The result must fit 32 bits and stay clear of the two lowest values. INT32_MIN + 1 is the bit
  // pattern 0x80000001, which this code uses elsewhere as the mark for no delay, so a real result
  // must not land on it.
  if (value < INT32_MIN + 2 || value > INT32_MAX) return;
  delay->add_delay(RBQ_IC, static_cast<int32_t>(value));
}

// The output side runs in two halves, output enable first and data second. Each half either puts
// one direct edge from its input to the pad or builds one or two registers between them. The data
// half returns early in the simple cases, so anything added at the end is reached by DDIO outputs
// only.
void zep_build_io_output_side(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, const GNR_ATOM_IO_NODE* modes, RBQ_NODE* io,
                              bool ddio_and_extended_oe, std::source_location where) {
  // Output enable, registered, and with the extended disable a second register on the other edge.
  if (modes->oe_register_mode() == GNR_IO_REGISTER_MODE_USED) {
    GNR_ATOM_OTERM* oe0_reg_oterm = atom->get_output_term_by_type(ZEP_IO_OE0_REG, 0);
    zep_check_at(oe0_reg_oterm != NULL, "oe0_reg_oterm != NULL", where);
    RBQ_NODE* oe_reg = v->get_or_create_reg_node_for_oterm(oe0_reg_oterm, nullptr);
    v->set_register_micro_delays(ZEP_IO_OE_REG, oe_reg, atom, false);
    // The register's way to the pad is a register-to-output edge inside the atom, so its
    // clock-to-output delay is not put on fanout edges as it is for registers that drive a term of
    // their own.
    v->create_buried_to_output_delay_edge(atom, oe_reg, io, ZEP_IO_OE_REG, ZEP_IO_PAD, ZEP_NO_EDGE_TYPE);
    v->create_data_to_buried_edge(atom, oe_reg, ZEP_IO_OE, ZEP_IO_OE_REG, 0);
    v->create_clock_to_buried_edge(atom, oe_reg, DB_OUT_CLK, ZEP_IO_OE_REG, 0);
    v->create_data_to_buried_edge(atom, oe_reg, ZEP_IO_OE_ENA, ZEP_IO_OE_REG, 0);
    v->create_clear_edge(atom, oe_reg, DB_ARESET, ZEP_IO_OE_REG, 0);
    v->create_data_to_buried_edge(atom, oe_reg, ZEP_IO_SCLR, ZEP_IO_OE_REG, 0);
    // The second enable register exists only under both conditions: the caller supports it and the
    // mode extends the disable. It is always in addition to the first register, never instead of
    // it.
    if (ddio_and_extended_oe && modes->get_extend_oe_disable()) {
      RBQ_NODE* oe1_reg = nullptr;
      // The atom may lack the observable term of the second register. A register named after the
      // first one's instance name with "oe1_" then stands in, so the timing graph has the register
      // either way and only its name differs.
      if (GNR_ATOM_OTERM* oe1_reg_oterm = atom->get_output_term_by_type(ZEP_IO_OE1_REG, 0)) {
        oe1_reg = v->get_or_create_reg_node_for_oterm(oe1_reg_oterm, nullptr);
      } else {
        zep_debug("Warning: NULL observable oterm for DB_OE1_DFF in OSK IO atom; synthesizing one for WEX.");
        zep_check_at(oe0_reg_oterm->get_instance_name() != NULL, "oe0_reg_oterm->get_instance_name() != NULL", where);
        oe1_reg = v->create_buried_reg_node(atom, oe0_reg_oterm->get_instance_name(), "oe1_", false, false);
      }
      zep_check_at(oe1_reg != NULL, "oe1_reg_node != NULL", where);
      v->set_register_micro_delays(ZEP_IO_OE1_REG_TYPE, oe1_reg, atom, false);
      v->create_buried_to_output_delay_edge(atom, oe1_reg, io, ZEP_IO_OE1_REG_TYPE, ZEP_IO_PAD, ZEP_NO_EDGE_TYPE);
      // The second enable register is clocked by the same output clock as the first. The toggled
      // flag is what sets the two apart, so construction, clock edge and finish() must keep this
      // order.
      ZEP_TOGGLED_CLOCK_FLAG flag(v, oe1_reg);
      v->create_clock_to_buried_edge(atom, oe1_reg, DB_OUT_CLK, ZEP_IO_OE1_REG_TYPE, 0);
      flag.finish();
      v->create_data_to_buried_edge(atom, oe1_reg, ZEP_IO_OE_ENA, ZEP_IO_OE1_REG_TYPE, 0);
      v->create_clear_edge(atom, oe1_reg, DB_ARESET, ZEP_IO_OE1_REG_TYPE, 0);
      v->create_data_to_buried_edge(atom, oe1_reg, ZEP_IO_SCLR, ZEP_IO_OE1_REG_TYPE, 0);
    }
  } else {
    // An unregistered output enable is a plain input-to-output delay, ending in the pad's node.
    v->create_data_to_output_edge(atom, io, ZEP_IO_OE, ZEP_IO_PAD, 0);
  }

  // Output data, registered, and as DDIO through two registers that drive the pad directly.
  if (modes->output_register_mode() != GNR_IO_REGISTER_MODE_USED) {
    // Unregistered data needs just this one edge, and the return keeps all register code below out
    // of reach. The output enable has been dealt with already, so nothing is missed.
    v->create_data_to_output_edge(atom, io, ZEP_IO_DATA, ZEP_IO_PAD, 0);
    return;
  }
  GNR_ATOM_OTERM* out0_reg_oterm = atom->get_output_term_by_type(ZEP_IO_OUT0_REG, 0);
  zep_check_at(out0_reg_oterm != NULL, "out0_reg_oterm != NULL", where);
  RBQ_NODE* out_reg = v->get_or_create_reg_node_for_oterm(out0_reg_oterm, nullptr);
  v->set_register_micro_delays(ZEP_IO_OUTPUT_REG, out_reg, atom, false);
  // Either of the two atom bits makes the output DDIO, but only for a caller that passed
  // ddio_and_extended_oe. Otherwise the same atom is built with its first output register alone.
  const bool ddio = ddio_and_extended_oe && (atom->test_bit(25) || atom->test_bit(26));
  if (!ddio) {
    v->create_buried_to_output_delay_edge(atom, out_reg, io, ZEP_IO_OUTPUT_REG, ZEP_IO_PAD, ZEP_NO_EDGE_TYPE);
  } else {
    // For DDIO the register-to-pad edge carries a derived value, and the clock gets a direct edge
    // to the pad as well. Both are based on the delay from DB_OUT_CLK to the pad, so the path
    // through the register and the direct one agree.
    create_ddio_register_edge(v, atom, out_reg, io, ZEP_IO_OUTPUT_REG);
    v->create_data_to_output_edge(atom, io, DB_OUT_CLK, ZEP_IO_PAD, 0);
  }
  v->create_data_to_buried_edge(atom, out_reg, ZEP_IO_DATA, ZEP_IO_OUTPUT_REG, 0);
  v->create_clock_to_buried_edge(atom, out_reg, DB_OUT_CLK, ZEP_IO_OUTPUT_REG, 0);
  v->create_data_to_buried_edge(atom, out_reg, ZEP_IO_OUT_ENA, ZEP_IO_OUTPUT_REG, 0);
  v->create_clear_edge(atom, out_reg, DB_ARESET, ZEP_IO_OUTPUT_REG, 0);
  v->create_data_to_buried_edge(atom, out_reg, ZEP_IO_SCLR, ZEP_IO_OUTPUT_REG, 0);
  // A single registered output is complete here. Everything below belongs to the second DDIO
  // register.
  if (!ddio) return;

  RBQ_NODE* out1_reg = nullptr;
  // As with the second enable register, a missing observable term does not stop the build: a
  // register named after the first output register with "out1" takes its place.
  if (GNR_ATOM_OTERM* out1_reg_oterm = atom->get_output_term_by_type(ZEP_IO_OUT1_REG, 0)) {
    out1_reg = v->get_or_create_reg_node_for_oterm(out1_reg_oterm, nullptr);
  } else {
    zep_debug("Warning: NULL observable oterm for DB_OUTPUT1_DFF in OSK IO atom; synthesizing one for WEX.");
    zep_check_at(out0_reg_oterm->get_instance_name() != NULL, "out0_reg_oterm->get_instance_name() != NULL", where);
    out1_reg = v->create_buried_reg_node(atom, out0_reg_oterm->get_instance_name(), "out1", false, false);
  }
  zep_check_at(out1_reg != NULL, "out1_reg_node != NULL", where);
  v->set_register_micro_delays(ZEP_IO_OUTPUT1_REG, out1_reg, atom, false);
  create_ddio_register_edge(v, atom, out1_reg, io, ZEP_IO_OUTPUT1_REG);
  // The second register has its own data input but shares the clock, enable, reset and synchronous
  // clear of the first. Its clock edge is made in the same way, with no toggled flag around it.
  v->create_data_to_buried_edge(atom, out1_reg, ZEP_IO_DATA1, ZEP_IO_OUTPUT1_REG, 0);
  v->create_clock_to_buried_edge(atom, out1_reg, DB_OUT_CLK, ZEP_IO_OUTPUT1_REG, 0);
  v->create_data_to_buried_edge(atom, out1_reg, ZEP_IO_OUT_ENA, ZEP_IO_OUTPUT1_REG, 0);
  v->create_clear_edge(atom, out1_reg, DB_ARESET, ZEP_IO_OUTPUT1_REG, 0);
  v->create_data_to_buried_edge(atom, out1_reg, ZEP_IO_SCLR, ZEP_IO_OUTPUT1_REG, 0);
}

// ======== DSP blocks ========

namespace {

constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SCAN_A = IN(273);
constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SCAN_B = IN(274);
constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SELECT_A = IN(275);
constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SELECT_B = IN(276);
constexpr DB_BURIED_PORT_TYPE ZEP_MAC_RESULT_REG = DB_OUTPUT_DFF;  // 21
constexpr DB_BURIED_PORT_TYPE ZEP_MAC_OVERFLOW_REG = BUR(49);

// The control inputs of a product bit: observable input-register term, its register type and the
// input type.
struct ZEP_MAC_CONTROL {
  // The three columns must describe the same physical input: the term that shows the register, the
  // register type its delays are filed under, and the input type that feeds it. In the first row,
  // input 169 goes through register type 2, seen at term 148.
  int32_t term_type;
  int32_t buried_type;
  int32_t input_type;
};
constexpr ZEP_MAC_CONTROL s_mult_controls[] = {{148, 2, 169},  {149, 3, 170},  {150, 68, 289},
                                               {151, 79, 283}, {152, 61, 286}, {153, 54, 277}};

// The inputs of the output stage: observable terms of the input and pipeline registers, their
// register types and the input type.
struct ZEP_MAC_OUT_INPUT {
  // Each control input can pass two registers in turn, an input register and a pipeline register,
  // and each has its own term and type. First row: input 169, then register 45 seen at term 148,
  // then register 46 seen at term 172.
  int32_t in_reg_term;
  int32_t pipe_term;
  int32_t in_reg_buried;
  int32_t pipe_buried;
  int32_t input_type;
};
// Some inputs occur in the multiplier's table too, such as 169 with the same term 148, but with
// another register type (2 there, 45 here). Rows must therefore not be copied from one table to
// the other.
constexpr ZEP_MAC_OUT_INPUT s_mac_out_inputs[] = {
    {148, 172, 45, 46, 169}, {149, 173, 47, 48, 170}, {154, 163, 50, 51, 281}, {155, 164, 52, 53, 282},
    {153, 162, 55, 56, 277}, {176, 180, 59, 60, 279}, {156, 165, 82, 83, 284}, {157, 166, 84, 85, 285},
    {150, 167, 69, 70, 289}, {177, 181, 73, 74, 291}, {158, 168, 75, 76, 292}, {159, 169, 77, 78, 293},
    {174, 178, 64, 65, 287}, {175, 179, 66, 67, 288}};

}  // namespace

uint16_t zep_count_grounded_low_bits(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE data,
                                     DB_INPUT_PORT_TYPE scan, DB_INPUT_PORT_TYPE select, uint16_t width,
                                     std::source_location where) {
  // The select input decides which source has to be grounded. At 0 the operand comes from the data
  // port, at 1 from the scan port; at 2 the select is not constant, either source may be in use,
  // and a bit counts as grounded only if it is so in both.
  const int32_t mode = v->is_mac_input_gnd_or_vcc(atom, select);
  uint16_t count = 0;
  for (uint16_t i = 0; i < width; ++i) {
    bool grounded = false;
    switch (mode) {
      case 0:
        grounded = v->is_mac_input_gnd(atom, data, i);
        break;
      case 1:
        grounded = v->is_mac_input_gnd(atom, scan, i);
        break;
      case 2:
        grounded = v->is_mac_input_gnd(atom, scan, i) && v->is_mac_input_gnd(atom, data, i);
        break;
      default:
        zep_check_at(false, "Unknown MAC_MULT data input mode", where);
    }
    // Only an unbroken run from bit 0 counts. With width 4, bits 0 and 1 grounded, bit 2 live and
    // bit 3 grounded, the answer is 2. With every bit grounded it is the full width, and with bit
    // 0 live it is 0.
    if (!grounded) break;
    ++count;
  }
  return count;
}

void ZEP_OSK_VISITOR::visit_osk_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* oterm = original_oterm;
  check_visit_entry(atom, oterm, s_oterm_opening);
  // Each visited term of the multiplier is built by itself: a scan output as a single-bit
  // pass-through, a product bit with the inputs that can influence it. Other bits wait for their
  // own visit.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), oterm)) {
    const DB_OUTPUT_PORT_TYPE usage = oterm->get_any_usage_as();
    if (usage == DB_SCAN_OUT_A || usage == DB_SCAN_OUT_B) {
      // A scan output passes one bit of its operand on.
      RBQ_NODE* node = get_or_create_comb_node_for_oterm(oterm);
      ZEP_CHECK(usage == DB_SCAN_OUT_A || usage == DB_SCAN_OUT_B, "otype == DB_SCAN_OUT_B");
      // The scan output's letter chooses both the operand and its select input, and the term's
      // index chooses the bit: scan output A, bit 5, takes its data from bit 5 of operand A.
      const DB_INPUT_PORT_TYPE data = usage == DB_SCAN_OUT_A ? DB_DATA_A : DB_DATA_B;
      const DB_INPUT_PORT_TYPE select = usage == DB_SCAN_OUT_A ? ZEP_MAC_SELECT_A : ZEP_MAC_SELECT_B;
      create_mac_mult_data_inputs(data, oterm->get_index(), node, usage, ZEP_NO_REGISTER);
      // The select input matters for the path only while it can change. When it is tied to 0 or 1
      // the choice between data and scan is fixed and the select is not considered; nor is it when
      // the data port is registered.
      if (!CUT_MAC_UTIL::is_input_port_registered(atom, data) && is_mac_input_gnd_or_vcc(atom, select) == 2)
        get_mac_output_dff_type(atom, node, select, 0, DB_DATA_OUT, ZEP_MAC_RESULT_REG);
    } else if (usage == DB_DATA_OUT) {
      RBQ_NODE* node = nullptr;
      if (CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT)) {
        // With a registered product the node is the output register: micro-delays, clock-to-output
        // delay on the fanout and clock and clear are all set before the data inputs are joined.
        // Without a register a combinational node takes the same inputs.
        node = get_or_create_reg_node_for_oterm(oterm, nullptr);
        set_register_micro_delays(ZEP_MAC_RESULT_REG, node, atom, false);
        set_cell_delay_on_fanout_edges(node, ZEP_MAC_RESULT_REG, DB_DATA_OUT, atom, -1);
        create_mac_output_register_clock_clear(ZEP_MAC_RESULT_REG, atom, node, DB_DATA_OUT);
      } else {
        node = get_or_create_comb_node_for_oterm(oterm);
      }
      // Product bit k depends only on the operand bits that can reach it; bits below the grounded
      // low bits of both operands are constant.
      const uint16_t wa = static_cast<uint16_t>(CUT_MAC_UTIL::get_input_port_width(atom, DB_DATA_A));
      const uint16_t wb = static_cast<uint16_t>(CUT_MAC_UTIL::get_input_port_width(atom, DB_DATA_B));
      // The number of grounded low bits of each operand sets the lower end of the range of bits
      // that get edges, and it also lowers the upper end of the range for the other operand.
      const uint16_t ga = zep_count_grounded_low_bits(this, atom, DB_DATA_A, ZEP_MAC_SCAN_A, ZEP_MAC_SELECT_A, wa);
      const uint16_t gb = zep_count_grounded_low_bits(this, atom, DB_DATA_B, ZEP_MAC_SCAN_B, ZEP_MAC_SELECT_B, wb);
      const uint16_t k = oterm->get_index();
      // Below ga + gb the product bit is constant: its node exists but gets no input edges. The
      // test also protects the unsigned subtractions below, since it guarantees that k - gb and k
      // - ga are not negative.
      if (static_cast<uint32_t>(ga) + gb <= k) {
        for (const ZEP_MAC_CONTROL& c : s_mult_controls) {
          check_mac_input_port_width(atom, OUT(c.term_type), 0, BUR(c.buried_type), IN(c.input_type), 0, node,
                                     DB_DATA_OUT, ZEP_MAC_RESULT_REG);
        }
        // Bit i of A and bit j of B reach product bit k when i + j <= k. Example: widths 4 and 4,
        // ga = 1, gb = 0, k = 2. Then end_a = min(2 - 0 + 1, 4) = 3, so A gives bits 1 to 2, and
        // end_b = min(2 - 1 + 1, 4) = 2, so B gives bits 0 to 1.
        const uint16_t end_a = static_cast<uint16_t>(std::min<uint32_t>(static_cast<uint32_t>(k - gb) + 1, wa));
        const uint16_t end_b = static_cast<uint16_t>(std::min<uint32_t>(static_cast<uint32_t>(k - ga) + 1, wb));
        // The calls take the end before the start: bits ga up to but not including end_a. When the
        // operand is grounded over its whole width the start equals the end, and the range is
        // empty.
        create_mac_mult_data_out(DB_DATA_A, end_a, ga, node);
        create_mac_mult_data_out(DB_DATA_B, end_b, gb, node);
      }
    } else {
      ZEP_OSK_ERROR("ERROR: Unsupported MAC_MULT output type %s", atom->get_oport_type_name(usage));
    }
  }
  // The hand-over is called only when an edge is waiting, so a visit that merely builds the bit
  // asks nothing more of its node.
  if (original_visitor_wex_edge != nullptr) {
    hand_over(m_netlist, oterm, original_visitor_wex_edge, "new_node->get_oterm() == oterm",
              "new_node->get_oterm() == oterm");
  }
}

void ZEP_OSK_VISITOR::visit_osk_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* mac_out_oterm = original_oterm;
  check_visit_entry(atom, mac_out_oterm, opening("gnr_node != 0", "mac_out_oterm != 0"));
  // The output stage is built as a whole on the first visit: every result bit, the overflow bit
  // and all inputs. Later visits to other bits find their nodes and only hand over their edge.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(mac_out_oterm), mac_out_oterm)) {
    const DB_OUTPUT_PORT_TYPE usage = mac_out_oterm->get_any_usage_as();
    if (usage != DB_OVERFLOW && usage != DB_DATA_OUT)
      ZEP_OSK_ERROR("ERROR: Unsupported MAC_OUT output type %s", atom->get_oport_type_name(usage));
    const uint32_t width = static_cast<uint32_t>(CUT_MAC_UTIL::get_output_port_width(atom, DB_DATA_OUT));
    const bool registered = CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT);
    // Feedback needs registered results, since the loop starts at the result registers. Either of
    // the two atom bits switches it on, but on an unregistered output stage they have no effect.
    const bool feedback = registered && (atom->test_bit(31) || atom->test_bit(38));

    ZEP_NODE_VECTOR nodes;
    // The vector is filled by bit number, and the feedback code below reads nodes[b] for b <
    // width. The result bits must therefore come first and keep their positions.
    create_output_bus_nodes(atom, DB_DATA_OUT, width, ZEP_MAC_RESULT_REG, registered, feedback, nodes, 0, true);
    // The result registers' clocks and clears; the overflow register gets its own below.
    if (registered) create_output_register_clock_clear_for_nodes(ZEP_MAC_RESULT_REG, atom, nodes, DB_DATA_OUT);
    GNR_ATOM_OTERM* overflow_oterm = atom->get_output_term_by_type(DB_OVERFLOW, 0);
    if (zep_is_connected(overflow_oterm)) {
      RBQ_NODE* overflow = nullptr;
      if (CUT_MAC_UTIL::is_output_port_registered(atom, DB_OVERFLOW)) {
        overflow = get_or_create_reg_node_for_oterm(overflow_oterm, nullptr);
        set_register_micro_delays(ZEP_MAC_OVERFLOW_REG, overflow, atom, false);
        set_cell_delay_on_fanout_edges(overflow, ZEP_MAC_OVERFLOW_REG, DB_OVERFLOW, atom, -1);
        create_mac_output_register_clock_clear(ZEP_MAC_OVERFLOW_REG, atom, overflow, DB_OVERFLOW);
      } else {
        overflow = get_or_create_comb_node_for_oterm(overflow_oterm);
      }
      // The overflow node goes in after the result bits so that their indices are not shifted.
      // From here on it is treated like a result bit for the input edges, with its own output and
      // register type.
      nodes.push_back(overflow);
    }

    for (RBQ_NODE* n : nodes) {
      // An entry may be null for a bit that has no node; such a bit gets no edges.
      if (n == nullptr) continue;
      GNR_ATOM_OTERM* out_oterm = n->get_oterm();
      // In an update-only run a node may no longer hold a term of its own, so any term of the node
      // serves instead. The term is needed only to learn the output type.
      if (out_oterm == nullptr && update_rbq_only()) out_oterm = n->get_any_oterm(2);
      ZEP_CHECK(out_oterm != NULL, "out_oterm != NULL");
      const DB_OUTPUT_PORT_TYPE otype = out_oterm->get_any_usage_as();
      // The register type decides how the input delays are looked up: into a register when n is
      // one, or through to the output when it stays at ZEP_NO_REGISTER. Result and overflow
      // registers have separate types and must not be exchanged.
      DB_BURIED_PORT_TYPE dff = ZEP_NO_REGISTER;
      if (n->is_reg()) {
        if (otype == DB_DATA_OUT) {
          dff = ZEP_MAC_RESULT_REG;
        } else {
          ZEP_CHECK(otype == DB_OVERFLOW, "otype == DB_OVERFLOW");
          dff = ZEP_MAC_OVERFLOW_REG;
        }
      }
      for (const ZEP_MAC_OUT_INPUT& in : s_mac_out_inputs) {
        create_mac_input_registers(atom, OUT(in.in_reg_term), OUT(in.pipe_term), BUR(in.in_reg_buried),
                                   BUR(in.pipe_buried), IN(in.input_type), 0, n, otype, dff);
      }
      static const DB_INPUT_PORT_TYPE s_data[] = {DB_DATA_A, DB_DATA_B, DB_DATA_C, DB_DATA_D};
      // Every bit of all four data ports is joined to every output node. The multiplier narrows
      // its operand bits to those that can reach a product bit; here no such narrowing is made, so
      // the number of edges grows with data width times output width.
      for (DB_INPUT_PORT_TYPE data : s_data) {
        const int32_t data_width = CUT_MAC_UTIL::get_input_port_width(atom, data);
        for (int32_t i = 0; i < data_width; ++i) get_mac_output_dff_type(atom, n, data, i, otype, dff);
      }
      // This is called once for each node in the vector, the overflow node included, and each call
      // adds up to width edges.
      if (feedback) create_osk_mac_feedback_edges(atom, nodes, width, n, dff);
    }
  }
  if (original_visitor_wex_edge != nullptr) {
    hand_over(m_netlist, mac_out_oterm, original_visitor_wex_edge, "oterm_node != NULL",
              "oterm_node->get_oterm() == mac_out_oterm");
  }
}

// In the feedback modes every result register feeds each result node `n` back: one edge per
// result bit with the atom's register-to-register delay less `n`'s own cell delay. A bit whose
// device data has no such delay gets no edge and nothing to correct.
void ZEP_OSK_VISITOR::create_osk_mac_feedback_edges(GNR_ATOM_NODE* atom, const ZEP_NODE_VECTOR& nodes, uint32_t width,
                                                    RBQ_NODE* n, DB_BURIED_PORT_TYPE dff) {
  for (uint32_t b = 0; b < width; ++b) {
    RBQ_NODE* feedback_node = b < nodes.size() ? nodes[b] : nullptr;
    // Feedback is on only for registered results, so every bit below the width must have a
    // register node here. A gap in the vector stops the run rather than leaving out part of the
    // loop.
    ZEP_CHECK(feedback_node != NULL && feedback_node->is_reg(), "feedback_node != NULL && feedback_node->is_reg()");
    // The own term of the source node is examined only in a build. In an update-only run it may be
    // missing, as in the loop of visit_osk_mac_out that calls this function.
    if (!update_rbq_only()) {
      ZEP_CHECK(feedback_node->get_oterm()->get_any_usage_as() == ::DB_DATA_OUT,
                "feedback_node->get_oterm()->get_any_usage_as() == ::DB_DATA_OUT");
    }
    RBQ_EDGE* edge =
        create_buried_to_buried_delay_edge(atom, feedback_node, n, ZEP_MAC_RESULT_REG, dff, ZEP_NO_EDGE_TYPE);
    if (edge == nullptr) continue;
    // The reference: the node's own cell delay; a combinational node has none to take off.
    const RBQ_DELAY* out_node_delay = nullptr;
    if (!update_rbq_only()) {
      // In a build the node's own delay is asked from the netlist. A combinational node may have
      // none; its edge then keeps the full register-to-register delay and the loop goes on to the
      // next bit.
      out_node_delay = m_netlist->get_node_delay_for_sta(n);
      if (out_node_delay == nullptr && !n->is_reg()) continue;
    } else if (RBQ_EDGE* reference = zep_cell_delay_fanout_edge(m_netlist, n)) {
      // In an update-only run the node's own delay is read back from the fanout edge that carries
      // it.
      out_node_delay = reference->get_delay();
    }
    ZEP_CHECK(out_node_delay != NULL, "out_node_delay != NULL");
    RBQ_DELAY* delay = edge->get_delay();
    RBQ_DELAY_LOCK lock(delay);
    // Maximum and minimum are corrected separately, each with its own reference value. With an
    // edge of 900 and a node delay of 150 at the maximum, 750 remains there, and the minimum is
    // worked out the same way from its own pair.
    for (int32_t maxmin : {RBQ_MAX, RBQ_MIN}) {
      delay->add_delay(RBQ_CELL, -out_node_delay->get_delay(RBQ_CELL, maxmin, RBQ_ALL_EDGES), maxmin, RBQ_ALL_EDGES);
    }
  }
}

// ======== The EC RAM block (shared) ========

namespace {

constexpr DB_OUTPUT_PORT_TYPE ZEP_EC_PORT_A_OUT = OUT(41);
constexpr DB_OUTPUT_PORT_TYPE ZEP_EC_PORT_B_OUT = DB_PORT_B_DATA_OUT;  // 42
constexpr DB_OUTPUT_PORT_TYPE ZEP_EC_PORT_A_MEMORY = OUT(127);
constexpr DB_OUTPUT_PORT_TYPE ZEP_EC_PORT_B_MEMORY = OUT(128);
constexpr DB_BURIED_PORT_TYPE ZEP_EC_PORT_A_OUT_REG = BUR(90);
constexpr DB_BURIED_PORT_TYPE ZEP_EC_PORT_B_OUT_REG = BUR(95);
constexpr DB_BURIED_PORT_TYPE ZEP_EC_PORT_A_MEMORY_REG = BUR(102);
constexpr DB_BURIED_PORT_TYPE ZEP_EC_PORT_B_MEMORY_REG = BUR(103);
constexpr DB_BURIED_PORT_TYPE ZEP_EC_PORT_A_DATA_REG = BUR(87);
constexpr DB_BURIED_PORT_TYPE ZEP_EC_PORT_B_DATA_REG = BUR(92);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_A_DATA = IN(81);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_B_DATA = IN(93);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_A_ADDRESS = IN(107);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_B_ADDRESS = IN(108);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_A_ADDRESS_EXTRA = IN(92);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_B_ADDRESS_EXTRA = IN(104);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_A_BYTE_ENABLE = IN(171);
constexpr DB_INPUT_PORT_TYPE ZEP_EC_PORT_B_BYTE_ENABLE = IN(172);
constexpr GNR_RAM_FLAG_ENUM ZEP_RAM_FLAG_REGISTERED_OUTPUT = static_cast<GNR_RAM_FLAG_ENUM>(9);
constexpr GNR_RAM_FLAG_ENUM ZEP_RAM_FLAG_PORT_B_CLOCK1 = static_cast<GNR_RAM_FLAG_ENUM>(44);
// The operation modes, tested on port A in this order.
constexpr int32_t s_ec_modes[] = {1, 4, 3, 29};

// The device family whose compiler rules answer which address inputs are special to the
// assembler: the EC RAM block's own, for every family that builds it with this handler.
constexpr int32_t ZEP_EC_RAM_ASM_FAMILY = 6;

bool in_set(int32_t value, std::initializer_list<int32_t> set) {
  for (int32_t v : set)
    if (v == value) return true;
  return false;
}

// The physical clock, clock enable and clear of a registered port, checked against the ports a
// RAM register can use. A port without a clock is left unclocked (a warning) and its enable is
// not checked.
template <class PORT>
void check_ec_register_control_ports(const GNR_ATOM_NODE* atom, PORT port, const char* warning,
                                     DB_INPUT_PORT_TYPE& dff_clock, DB_INPUT_PORT_TYPE& dff_clock_enable,
                                     DB_INPUT_PORT_TYPE& dff_clear, const char* port_name) {
  // DB_MAX_INPUT_PORT_TYPE is the answer for no such port in all three results. A missing enable
  // or clear is accepted silently; a missing clock is accepted with a warning. The callers have to
  // test for this value before they make an edge from the port.
  dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, port);
  dff_clock_enable = CUT_RAM_UTIL::get_physical_port_clock_enable(atom, port);
  dff_clear = CUT_RAM_UTIL::get_physical_port_clear(atom, port);
  if (dff_clock == DB_MAX_INPUT_PORT_TYPE) {
    // The warning is a format with one %s, filled with the port's name, so a text passed by a
    // caller must keep exactly that placeholder.
    zep_debug(warning, port_name);
  } else {
    ZEP_CHECK(in_set(dff_clock, {DB_CLOCK0, DB_CLOCK1, DB_CLOCK0_EXTENSION, DB_CLOCK1_EXTENSION}),
              "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
              "*dff_clock == ::DB_CLOCK1_EXTENSION");
    ZEP_CHECK(in_set(dff_clock_enable, {DB_CLOCK_ENABLE0, DB_CLOCK_ENABLE1, DB_CLOCK_ENABLE0_EXTENSION,
                                        DB_CLOCK_ENABLE1_EXTENSION, DB_MAX_INPUT_PORT_TYPE}),
              "*dff_clock_enable == ::DB_CLOCK_ENABLE0 || *dff_clock_enable == ::DB_CLOCK_ENABLE1 || "
              "*dff_clock_enable == ::DB_CLOCK_ENABLE0_EXTENSION || *dff_clock_enable == "
              "::DB_CLOCK_ENABLE1_EXTENSION || *dff_clock_enable == ::DB_MAX_INPUT_PORT_TYPE");
  }
  // The clear is checked outside the branch above, so it has to be one of the listed ports even
  // for a register without a clock.
  ZEP_CHECK(in_set(dff_clear, {DB_CLEAR0, DB_CLEAR1, DB_CLEAR0_EXTENSION, DB_CLEAR1_EXTENSION, DB_MAX_INPUT_PORT_TYPE}),
            "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR0_EXTENSION || "
            "*dff_clear == ::DB_CLEAR1_EXTENSION || *dff_clear == ::DB_MAX_INPUT_PORT_TYPE");
}

void get_ec_input_register_control_ports(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                         DB_INPUT_PORT_TYPE& clock, DB_INPUT_PORT_TYPE& clock_enable,
                                         DB_INPUT_PORT_TYPE& clear) {
  check_ec_register_control_ports(atom, input_type, "Warning: EC registered input %s has no clock", clock,
                                  clock_enable, clear, atom->get_iport_type_name(input_type));
}

void get_ec_output_register_control_ports(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                          DB_INPUT_PORT_TYPE& clock, DB_INPUT_PORT_TYPE& clock_enable,
                                          DB_INPUT_PORT_TYPE& clear) {
  check_ec_register_control_ports(atom, output_type, "Warning: EC registered output %s has no clock", clock,
                                  clock_enable, clear, atom->get_oport_type_name(output_type));
}

// The name "%s%d" of an observable term that the atom does not have.
std::string observable_name(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type, int32_t index) {
  // The type's name and the bit number are joined without a separator. The result serves as the
  // suffix of a substitute register's name, so it has to differ from bit to bit, which the index
  // ensures.
  return zep_format("%s%d", atom->get_oport_type_name(type), static_cast<int>(index));
}

}  // namespace

void zep_get_ec_input_dff_types(DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE& buried,
                                DB_OUTPUT_PORT_TYPE& observable, std::source_location where) {
  // One row links an input type with the register it enters and the observable term that shows
  // this register. Inputs 100 and 101 share register type 91 but have terms of their own, 119 and
  // 120, so they become two register nodes with the same delays.
  struct ENTRY {
    int32_t input;
    int32_t buried;
    int32_t observable;
  };
  static const ENTRY s_map[] = {{81, 87, 121}, {88, 86, 117}, {93, 92, 122},  {100, 91, 119}, {101, 91, 120},
                                {107, 88, 123}, {108, 93, 124}, {171, 89, 125}, {172, 94, 126}};
  // Both results start at their no-type values, so they are never left uninitialised when the
  // input type is not in the table and the search ends in the error below.
  buried = DB_MAX_BURIED_PORT_TYPE;
  observable = DB_MAX_OUTPUT_PORT_TYPE;
  for (const ENTRY& e : s_map) {
    if (e.input != input_type) continue;
    buried = BUR(e.buried);
    observable = OUT(e.observable);
    return;
  }
  ZEP_OSK_ERROR_AT(where, "Unknown EC input type %d", static_cast<int>(input_type));
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_ec_input_dff_node(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                                          int32_t index, DB_BURIED_PORT_TYPE buried_type,
                                                          DB_OUTPUT_PORT_TYPE observable_type) {
  GNR_ATOM_ITERM* term = atom->get_input_term_by_type(input_type, index);
  DB_INPUT_PORT_TYPE clock, clock_enable, clear;
  // The control ports are looked up before the connection test, so their checks and the
  // missing-clock warning apply to an unconnected bit too.
  get_ec_input_register_control_ports(atom, input_type, clock, clock_enable, clear);
  // An unconnected input bit has no register, and null tells the caller so. build_ec_ram turns
  // that null into an error for the inputs it walks over, because it has left out unusable ones
  // beforehand.
  if (term == nullptr || !term->is_connected()) return nullptr;

  RBQ_NODE* reg = nullptr;
  // The register normally belongs to the atom's observable term. Without one, a named register
  // under the atom's instance name takes over, so the RAM input keeps its register and only the
  // name differs.
  if (GNR_ATOM_OTERM* observable = atom->get_output_term_by_type(observable_type, index)) {
    reg = get_or_create_reg_node_for_oterm(observable, nullptr);
  } else {
    const std::string name = observable_name(atom, observable_type, index);
    zep_debug("Warning: NULL oterm for observable input DFF %s", name.c_str());
    reg = create_buried_reg_node(atom, atom->get_instance_name(), name.c_str(), false, false);
  }
  set_register_micro_delays(buried_type, reg, atom, false);
  // The flag marks the node as part of a RAM. The output bits and the memory registers get the
  // same flag in build_ec_ram.
  reg->set_flag(ZEP_FLAG_RAM);
  create_data_to_buried_edge(atom, reg, input_type, buried_type, index);
  // Enable and clock edges are made only for ports that exist. The index names the data bit for
  // the input itself but is 0 for the control ports, because one enable and one clock serve every
  // bit of the port.
  if (clock_enable != DB_MAX_INPUT_PORT_TYPE) create_data_to_buried_edge(atom, reg, clock_enable, buried_type, 0);
  if (clock != DB_MAX_INPUT_PORT_TYPE) create_clock_to_buried_edge(atom, reg, clock, buried_type, 0);
  return reg;
}

// The edges of one input register into every output bit of a port: into the output registers
// when the port's output is registered, else into its output nodes.
static void ec_register_feeds_port(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, RBQ_NODE* reg,
                                   DB_BURIED_PORT_TYPE buried, const ZEP_NODE_VECTOR& out, bool registered,
                                   DB_BURIED_PORT_TYPE out_reg, DB_OUTPUT_PORT_TYPE out_type) {
  // An address or control register can change the whole word, so it is joined to every bit of the
  // port. The delay comes either up to the output register or, without one, right through to the
  // output.
  if (registered) {
    v->create_buried_edges_to_register_nodes(atom, reg, buried, out, out_reg);
  } else {
    v->create_buried_output_edges_to_nodes(atom, reg, buried, out, out_type);
  }
}

// One edge of a data or byte-enable register into one output bit, the same way.
static void ec_register_feeds_bit(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, RBQ_NODE* reg,
                                  DB_BURIED_PORT_TYPE buried, RBQ_NODE* bit, bool registered,
                                  DB_BURIED_PORT_TYPE out_reg, DB_OUTPUT_PORT_TYPE out_type) {
  // For inputs that concern particular bits only: the same choice between register and output as
  // for a whole port, but for a single edge.
  if (registered) {
    v->create_buried_to_buried_delay_edge(atom, reg, bit, buried, out_reg, ZEP_NO_EDGE_TYPE);
  } else {
    v->create_buried_to_output_delay_edge(atom, reg, bit, buried, out_type, ZEP_NO_EDGE_TYPE);
  }
}

void ZEP_RECURSIVE_VISITOR::build_ec_ram(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* ec_oterm = original_oterm;
  check_visit_entry(atom, ec_oterm, opening("gnr_node != 0", "ec_oterm != 0"));
  const CUT_UTIL cut_util(ZEP_EC_RAM_ASM_FAMILY, nullptr);
  // The first visited output builds the entire RAM: both output ports, their control edges and all
  // input registers. Visits to other outputs then do nothing but hand over their edge.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(ec_oterm), ec_oterm)) {
    // The output bits of both ports, registered or not.
    const int32_t wa = CUT_RAM_UTIL::get_data_width(atom, GNR_RAM_PORT_A);
    // A port without data may report a negative width. It is turned into 0 before the conversion
    // to unsigned, which would otherwise make a huge width of it; the port's vector then stays
    // empty.
    const int32_t wb = CUT_RAM_UTIL::get_data_width(atom, GNR_RAM_PORT_B);
    const bool rega = CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_A, ZEP_RAM_FLAG_REGISTERED_OUTPUT);
    const bool regb = CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_B, ZEP_RAM_FLAG_REGISTERED_OUTPUT);
    ZEP_NODE_VECTOR out_a, out_b;
    create_output_bus_nodes(atom, ZEP_EC_PORT_A_OUT, static_cast<uint32_t>(wa < 0 ? 0 : wa), ZEP_EC_PORT_A_OUT_REG,
                            rega, false, out_a, 0, true);
    set_flags_on_nodes(out_a, ZEP_FLAG_RAM);
    create_output_bus_nodes(atom, ZEP_EC_PORT_B_OUT, static_cast<uint32_t>(wb < 0 ? 0 : wb), ZEP_EC_PORT_B_OUT_REG,
                            regb, false, out_b, 0, true);
    set_flags_on_nodes(out_b, ZEP_FLAG_RAM);
    DB_INPUT_PORT_TYPE clock, enable, clear;
    // Only registered outputs have a clock, an enable and a clear of their own. For port B the
    // vector is also tested, so an unused port B is not asked for its control ports.
    if (rega) {
      get_ec_output_register_control_ports(atom, ZEP_EC_PORT_A_OUT, clock, enable, clear);
      create_register_bus_input_edges(atom, out_a, ZEP_EC_PORT_A_OUT_REG, enable, clock, clear);
    }
    if (!out_b.empty() && regb) {
      get_ec_output_register_control_ports(atom, ZEP_EC_PORT_B_OUT, clock, enable, clear);
      create_register_bus_input_edges(atom, out_b, ZEP_EC_PORT_B_OUT_REG, enable, clock, clear);
    }

    int32_t mode = 0;
    // The first mode that holds on port A wins, so the order of s_ec_modes matters. 0 is not one
    // of the modes and therefore serves as the mark that none matched.
    for (int32_t m : s_ec_modes) {
      if (CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_A, static_cast<GNR_RAM_FLAG_ENUM>(m))) {
        mode = m;
        break;
      }
    }
    if (mode == 0) ZEP_INTERNAL_ERROR("Unknown RAM operation mode");

    // The write enables feed every output bit of their port.
    auto write_enable = [&](DB_INPUT_PORT_TYPE type, const ZEP_NODE_VECTOR& out, bool registered,
                            DB_BURIED_PORT_TYPE out_reg, DB_OUTPUT_PORT_TYPE out_type) {
      // A write enable that is not usable gets no register and no edges. Otherwise it is treated
      // like any other RAM input: find its types, make the register, and feed all bits of the
      // port.
      if (!is_usable(atom->get_input_term_by_type(type, 0))) return;
      DB_BURIED_PORT_TYPE buried;
      DB_OUTPUT_PORT_TYPE observable;
      zep_get_ec_input_dff_types(type, buried, observable);
      RBQ_NODE* reg = create_ec_input_dff_node(atom, type, 0, buried, observable);
      ec_register_feeds_port(this, atom, reg, buried, out, registered, out_reg, out_type);
    };
    // In mode 1 no write enable is built at all. Modes 4 and 3 build the one of port A, and mode
    // 29 those of both ports. Both types are left out of the general loop below, so they are not
    // built a second time.
    if (mode != 1) {
      write_enable(DB_PORT_A_WRITE_ENABLE, out_a, rega, ZEP_EC_PORT_A_OUT_REG, ZEP_EC_PORT_A_OUT);
      if (mode == 29) write_enable(DB_PORT_B_WRITE_ENABLE, out_b, regb, ZEP_EC_PORT_B_OUT_REG, ZEP_EC_PORT_B_OUT);
    }

    // Every other input of the RAM is found by walking the atom's input terms, one bit at a time.
    // The tests at the top of the loop leave out what is unusable, built elsewhere, or without
    // meaning in the present mode.
    for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (!is_usable(iterm)) continue;
      const int32_t t = iterm->get_any_usage_as();
      if ((t == ZEP_EC_PORT_A_ADDRESS || t == ZEP_EC_PORT_B_ADDRESS) && cut_util.is_special_iterm_for_asm(iterm)) continue;
      // Write enables (built above), clocks, enables and clears.
      if (in_set(t, {88, 100, 92, 104, 33, 34, 365, 366, 39, 40, 367, 368, 37, 38, 373, 374})) continue;
      // What remains per mode: mode 1 keeps only the port A address; mode 4 keeps port A data,
      // address and byte enables; mode 3 adds the port B address and type 101; mode 29 keeps
      // everything. An input of the wrong port would otherwise add paths that the mode does not
      // have.
      if (mode == 1 && in_set(t, {81, 171, 93, 108, 101, 172})) continue;
      if (mode == 4 && in_set(t, {93, 108, 101, 172})) continue;
      if (mode == 3 && in_set(t, {93, 172})) continue;
      DB_BURIED_PORT_TYPE b;
      DB_OUTPUT_PORT_TYPE obs;
      // An input type that is neither skipped above nor in the map ends in an error here, so a new
      // kind of RAM input cannot pass unnoticed.
      zep_get_ec_input_dff_types(IN(t), b, obs);
      const int32_t i = iterm->get_index();
      RBQ_NODE* reg = create_ec_input_dff_node(atom, IN(t), i, b, obs);
      if (reg == nullptr) ZEP_OSK_ERROR("ERROR: Unknown EC input type %s", atom->get_iport_type_name(IN(t)));
      switch (t) {
        case ZEP_EC_PORT_A_ADDRESS:
          // Types 92 and 104 are passed over as inputs of their own at the top of the loop because
          // they come in here: each is a further data input of every address register of its port,
          // always from bit 0.
          create_data_to_buried_edge(atom, reg, ZEP_EC_PORT_A_ADDRESS_EXTRA, b, 0);
          ec_register_feeds_port(this, atom, reg, b, out_a, rega, ZEP_EC_PORT_A_OUT_REG, ZEP_EC_PORT_A_OUT);
          break;
        case ZEP_EC_PORT_B_ADDRESS:
          create_data_to_buried_edge(atom, reg, ZEP_EC_PORT_B_ADDRESS_EXTRA, b, 0);
          ec_register_feeds_port(this, atom, reg, b, out_b, regb, ZEP_EC_PORT_B_OUT_REG, ZEP_EC_PORT_B_OUT);
          break;
        case DB_PORT_B_READ_ENABLE:
          ec_register_feeds_port(this, atom, reg, b, out_b, regb, ZEP_EC_PORT_B_OUT_REG, ZEP_EC_PORT_B_OUT);
          break;
        case ZEP_EC_PORT_A_DATA:
        case ZEP_EC_PORT_B_DATA: {
          // The two data ports are handled alike, and all types that depend on the port are chosen
          // from this one flag. A new use of a port-dependent type should follow the same flag, so
          // that registers and delays of A and B do not mix.
          const bool port_a = t == ZEP_EC_PORT_A_DATA;
          const ZEP_NODE_VECTOR& out = port_a ? out_a : out_b;
          const bool registered = port_a ? rega : regb;
          const DB_BURIED_PORT_TYPE out_reg = port_a ? ZEP_EC_PORT_A_OUT_REG : ZEP_EC_PORT_B_OUT_REG;
          const DB_OUTPUT_PORT_TYPE out_type = port_a ? ZEP_EC_PORT_A_OUT : ZEP_EC_PORT_B_OUT;
          // Read during write: the data bit reaches its own output bit.
          if (!m_skip_ram_edges && i < static_cast<int32_t>(out.size()) && out[static_cast<size_t>(i)] != nullptr)
            ec_register_feeds_bit(this, atom, reg, b, out[static_cast<size_t>(i)], registered, out_reg, out_type);
          // The memory cell the data bit writes.
          const DB_OUTPUT_PORT_TYPE memory_type = port_a ? ZEP_EC_PORT_A_MEMORY : ZEP_EC_PORT_B_MEMORY;
          const DB_BURIED_PORT_TYPE memory_reg = port_a ? ZEP_EC_PORT_A_MEMORY_REG : ZEP_EC_PORT_B_MEMORY_REG;
          RBQ_NODE* mem = nullptr;
          // The memory cell is modelled as a register behind the data register, so that a write
          // has an end point. As with the input registers, a missing observable term leads to a
          // substitute register under a made-up name.
          if (GNR_ATOM_OTERM* memory = atom->get_output_term_by_type(memory_type, i)) {
            mem = get_or_create_reg_node_for_oterm(memory, nullptr);
          } else {
            const std::string name = observable_name(atom, memory_type, i);
            zep_debug("Warning: NULL oterm for observable input DFF %s", name.c_str());
            mem = create_buried_reg_node(atom, atom->get_instance_name(), name.c_str(), false, false);
          }
          ZEP_CHECK(mem != 0, "mem_reg_node != 0");
          mem->set_flag(ZEP_FLAG_RAM);
          set_register_micro_delays(memory_reg, mem, atom, false);
          create_buried_to_buried_delay_edge(atom, reg, mem, port_a ? ZEP_EC_PORT_A_DATA_REG : ZEP_EC_PORT_B_DATA_REG,
                                             memory_reg, ZEP_NO_EDGE_TYPE);
          // The memory register of port A always uses DB_CLOCK0. That of port B uses DB_CLOCK1
          // only when the port has the flag, and falls back to DB_CLOCK0 otherwise.
          const bool clock1 = !port_a && CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_B, ZEP_RAM_FLAG_PORT_B_CLOCK1);
          create_register_clock_edge(atom, mem, clock1 ? DB_CLOCK1 : DB_CLOCK0, memory_reg, 0);
          break;
        }
        case ZEP_EC_PORT_A_BYTE_ENABLE:
        case ZEP_EC_PORT_B_BYTE_ENABLE: {
          // With m_skip_ram_edges set, the byte-enable register has been made above but is not
          // joined to the output bits. The data case observes the same switch for its
          // read-during-write edge, though it still builds the memory register.
          if (m_skip_ram_edges) break;
          const bool port_a = t == ZEP_EC_PORT_A_BYTE_ENABLE;
          const int32_t width = port_a ? wa : wb;
          const int32_t byte_enable_width =
              CUT_RAM_UTIL::get_byte_enable_mask_width(atom, port_a ? GNR_RAM_PORT_A : GNR_RAM_PORT_B);
          // The width of the mask is tested for zero first, because the two checks and the
          // division that follow all divide by it.
          ZEP_CHECK(byte_enable_width != 0, "byte_enable_width != 0");
          if (port_a) {
            ZEP_CHECK(width % byte_enable_width == 0, "port_a_data_width % byte_enable_width == 0");
          } else {
            ZEP_CHECK(width % byte_enable_width == 0, "port_b_data_width % byte_enable_width == 0");
          }
          // Byte enable j covers the output bits of byte j.
          const int32_t n = width / byte_enable_width;
          const ZEP_NODE_VECTOR& out = port_a ? out_a : out_b;
          // Example: 18 data bits with 2 byte enables give n = 9, so enable 0 covers bits 0 to 8
          // and enable 1 bits 9 to 17. The divisibility check above makes sure that no bits are
          // left over at the top.
          for (int32_t k = i * n; k < (i + 1) * n; ++k) {
            // Bits beyond the vector and bits without a node are passed over one by one, so a
            // partly used output word still gets the edges it can have.
            if (k >= static_cast<int32_t>(out.size()) || out[static_cast<size_t>(k)] == nullptr) continue;
            ec_register_feeds_bit(this, atom, reg, b, out[static_cast<size_t>(k)], port_a ? rega : regb,
                                  port_a ? ZEP_EC_PORT_A_OUT_REG : ZEP_EC_PORT_B_OUT_REG,
                                  port_a ? ZEP_EC_PORT_A_OUT : ZEP_EC_PORT_B_OUT);
          }
          break;
        }
        default:
          // Every other type mapped above stops at the map: nothing else reaches here.
          ZEP_OSK_ERROR("Unknown EC input type %d", static_cast<int>(t));
      }
    }
  }
  hand_over(m_netlist, ec_oterm, original_visitor_wex_edge, "new_node != NULL", "new_node->get_oterm() == ec_oterm");
}

// ======== PLL (its clock outputs shared with the MerlokII and Prevan families) ========

namespace {

constexpr DB_OUTPUT_PORT_TYPE ZEP_PLL_VCO_OUT = OUT(350);
constexpr DB_OUTPUT_PORT_TYPE ZEP_PLL_ENABLE_0 = OUT(112);
constexpr DB_OUTPUT_PORT_TYPE ZEP_PLL_ENABLE_1 = OUT(113);
constexpr DB_OUTPUT_PORT_TYPE ZEP_PLL_SCAN_OUT = OUT(250);
constexpr DB_INPUT_PORT_TYPE ZEP_PLL_SCAN_DATA = IN(182);
constexpr DB_BURIED_PORT_TYPE ZEP_PLL_SCAN_REG = BUR(101);
constexpr DB_INPUT_PORT_TYPE ZEP_SELF_EDGE_TYPE = IN(19);
// Timing-model selectors of the clock edges' rise and fall delays and of the record's value.
constexpr int32_t ZEP_LQR_RISE = 61;
constexpr int32_t ZEP_LQR_FALL = 60;
constexpr int32_t ZEP_LQR_VALUE = 0;

// A period or duty term of a clock record in 64 bits, so that no product overflows.
int64_t scaled(int64_t period, int64_t multiply, int64_t divide) { return period * multiply / divide; }

// A DB_CLOCK edge of a clock output from one input clock: made outside the update-only modes
// (only for a term with a source: an edge that no input reaches would have none), found again in
// them with its cell delay cleared.
RBQ_EDGE* get_pll_clock_edge(ZEP_RECURSIVE_VISITOR* v, RBQ_NODE* node, GNR_ATOM_ITERM* clock) {
  // The cell delay is cleared because add_clock_edge_delays adds to what is there. Without the
  // clearing, each update-only run would add the delay once more to the edge found again.
  if (v->update_rbq_only()) {
    RBQ_EDGE* edge = v->find_fanin_edge_for_iterm(node, clock, DB_CLOCK);
    if (edge != nullptr) {
      RBQ_DELAY_LOCK lock(edge->get_delay());
      edge->get_delay()->clear_delay(RBQ_CELL);
    }
    return edge;
  }
  if (!is_usable(clock)) return nullptr;
  RBQ_EDGE* edge = v->create_edge(DB_CLOCK);
  // Only the destination is wired here. The source stays open until the input term has been
  // visited; zep_build_pll_clock_outputs queues the edge with push_pending_iterm for that.
  ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
  return edge;
}

// The period of an input clock and the lock periods, from the atom or from the compiler
// utility, by the family's rules.
int32_t inclk_period(const GNR_ATOM_PLL_NODE* pll, int32_t index, const ZEP_PLL_CLOCK_RULES& rules) {
  return rules.periods_from_cut ? CUT_PLL_UTIL::get_inclk_input_period(pll, index) : pll->get_inclk_input_period(index);
}

// An enable output pulses once per period of the clock output whose counter drives it, for one
// VCO period. Every value is checked before it is used in the arithmetic.
void fill_enable_clock_info(const GNR_ATOM_PLL_NODE* pll, RBQ_PLL_CLOCK_INFO& info, RBQ_EDGE* new_edge,
                            DB_OUTPUT_PORT_TYPE otype, int32_t idx, const ZEP_PLL_CLOCK_RULES& rules,
                            const std::source_location& where) {
  const GNR_ATOM_PLL_EXTERNAL_PARAMETERS pll_external_params = pll->get_real_external_parameters();
  const GNR_ATOM_PLL_INTERNAL_PARAMETERS internal = pll->get_real_internal_parameters();
  // An enable output has no factors of its own. It is matched by its counter with clock output 0
  // or 1, and the period factors of that clock are used; a counter that belongs to neither is an
  // error.
  const int32_t c = internal.get_clk_counter(otype, idx);
  int32_t k = 0;
  if (c == internal.get_clk_counter(DB_CLOCK_OUT, 0)) {
    k = 0;
  } else if (c == internal.get_clk_counter(DB_CLOCK_OUT, 1)) {
    k = 1;
  } else {
    ZEP_OSK_ERROR_AT(where, "ERROR: Unknown counter for ENABLE_OUT type %d", static_cast<int>(c));
  }
  info.multiply_period_by = pll_external_params.get_clk_divide_by(DB_CLOCK_OUT, k);
  info.divide_period_by = pll_external_params.get_clk_multiply_by(DB_CLOCK_OUT, k);
  zep_check_at(info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY,
               "pll_clk_info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY", where);
  zep_check_at(info.multiply_period_by != 0, "pll_clk_info.multiply_period_by != 0", where);
  zep_check_at(info.divide_period_by != 0, "pll_clk_info.divide_period_by != 0", where);
  zep_check_at(pll_external_params.get_vco_divide_by() != 0, "pll_external_params.get_vco_divide_by() != 0", where);
  zep_check_at(pll_external_params.get_vco_multiply_by() != 0, "pll_external_params.get_vco_multiply_by() != 0",
               where);
  // The input period is read back from the record, so it must have been added before this function
  // runs. fill_pll_clock_info does that as its first step.
  const int64_t in_clk = info.get_in_clk_period(new_edge);
  const int64_t clkout_period = scaled(in_clk, info.multiply_period_by, info.divide_period_by);
  const int64_t sclkout_period =
      scaled(in_clk, pll_external_params.get_vco_divide_by(), pll_external_params.get_vco_multiply_by());
  // The pulse lasts one VCO period and cannot be longer than the period it occurs in. This keeps
  // the duty cycle at or below 1, and the next check keeps the division from dividing by zero.
  zep_check_at(sclkout_period <= clkout_period, "sclkout_period <= clkout_period", where);
  zep_check_at(clkout_period != 0, "clkout_period != 0", where);
  // The timing library's accuracy switch: the OSK and MerlokII PLLs read it as "on gives the
  // coarse percentage, off the exact ratio"; the Prevan PLL reads it the other way round.
  if (zelkora_enable_more_accuracy() != rules.exact_duty_when_accurate) {
    // Example: an input period of 10000 with equal factors gives a clock period of 10000, and a
    // VCO at eight times the input gives 1250. The exact form is 1250/10000; the coarse one is
    // 125000 / 10000 = 12 by integer division, hence 12/100.
    info.duty_cycle = BIG_FRACTION(sclkout_period * 100 / clkout_period, 100);
  } else {
    info.duty_cycle = BIG_FRACTION(sclkout_period, clkout_period);
  }
}

// The clock record of one clock output: its factors and duty cycle by output type.
void fill_pll_clock_info(const GNR_ATOM_PLL_NODE* pll, RBQ_PLL_CLOCK_INFO& info, RBQ_EDGE* new_edge,
                         DB_OUTPUT_PORT_TYPE otype, int32_t idx, const ZEP_PLL_CLOCK_RULES& rules, int32_t p,
                         const std::source_location& where) {
  const GNR_ATOM_PLL_EXTERNAL_PARAMETERS pll_external_params = pll->get_real_external_parameters();
  // The period goes in first, under the edge it arrives by, because both the enable-output
  // calculation and the checks at the end ask the record for it by the same edge.
  info.add_in_clk_period(new_edge, inclk_period(pll, p, rules), BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
  if (otype == DB_CLOCK_OUT) {
    // The output's period is the input's times its divide factor over its multiply factor.
    info.multiply_period_by = pll_external_params.get_clk_divide_by(DB_CLOCK_OUT, idx);
    // Multiply and divide change places because the PLL's factors apply to frequency and the
    // record's to period. With divide factor 2 and multiply factor 5, an input period of 10000
    // becomes 10000 * 2 / 5 = 4000.
    info.divide_period_by = pll_external_params.get_clk_multiply_by(DB_CLOCK_OUT, idx);
    info.duty_cycle = BIG_FRACTION(pll_external_params.get_clk_duty_cycle(DB_CLOCK_OUT, idx), 100);
  } else if (rules.enable_and_vco_outputs && (otype == ZEP_PLL_ENABLE_0 || otype == ZEP_PLL_ENABLE_1)) {
    fill_enable_clock_info(pll, info, new_edge, otype, idx, rules, where);
  } else if (rules.enable_and_vco_outputs && otype == ZEP_PLL_VCO_OUT) {
    // The VCO output uses the same exchange of factors, with those of the VCO itself, and a fixed
    // duty cycle of one half.
    info.multiply_period_by = pll_external_params.get_vco_divide_by();
    info.divide_period_by = pll_external_params.get_vco_multiply_by();
    info.duty_cycle = BIG_FRACTION(50, 100);
  } else {
    ZEP_OSK_ERROR_AT(where, "ERROR: Unsupported PLL clock output type %s", pll->get_oport_type_name(otype));
  }
  if (rules.periods_from_cut) {
    info.max_lock_period = CUT_PLL_UTIL::get_max_lock_period(pll);
    info.min_lock_period = CUT_PLL_UTIL::get_min_lock_period(pll);
  } else {
    info.max_lock_period = pll->get_max_lock_period();
    info.min_lock_period = pll->get_min_lock_period();
  }
  zep_check_at(info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY,
               "pll_clk_info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY", where);
  // These checks cover every branch above. A factor of zero would give a zero period or a division
  // by zero for whoever works with the record later.
  zep_check_at(info.multiply_period_by != 0, "pll_clk_info.multiply_period_by != 0", where);
  zep_check_at(info.divide_period_by != 0, "pll_clk_info.divide_period_by != 0", where);
}

// The delays of one clock output's clock edges (rise, fall: 0x80000001 for none) and the value
// its record carries.
struct ZEP_PLL_OUTPUT_DELAYS {
  int32_t rise;
  int32_t fall;
  int32_t value;
};

// The timing model's port of a clock output by its index and usage.
int32_t timing_model_port(DB_OUTPUT_PORT_TYPE usage, int32_t k, const std::source_location& where) {
  // Index 0 depends on the usage: 361 for the VCO output, 23 for a clock output, and the usage's
  // own number for anything else. Index 1 gives 362 for the VCO output and 24 otherwise. Indices 2
  // to 5 continue the row, so index 3 gives 26.
  switch (k) {
    case 0: return usage == ZEP_PLL_VCO_OUT ? 361 : usage == DB_CLOCK_OUT ? 23 : static_cast<int32_t>(usage);
    case 1: return usage == ZEP_PLL_VCO_OUT ? 362 : 24;
    case 2: case 3: case 4: case 5: return 23 + k;
    default: break;
  }
  // Any other index is refused. The return below only satisfies the function's signature.
  zep_check_at(false, "Invalid output port index", where);
  return 0;
}

ZEP_PLL_OUTPUT_DELAYS output_delays(GNR_ATOM_PLL_NODE* pll, DB_OUTPUT_PORT_TYPE otype, int32_t idx,
                                    const ZEP_PLL_CLOCK_RULES& rules, const std::source_location& where) {
  if (!rules.delays_from_timing_model) {
    // Without the timing model the atom offers a single delay, which then serves as rise, fall and
    // record value alike. add_clock_edge_delays recognises the equal pair and writes it for all
    // transitions at once.
    const int32_t d = pll->get_indexed_port_delay(DB_CLOCK, otype, idx, true);
    return {d, d, d};
  }
  const int32_t port = timing_model_port(otype, idx, where);
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  zep_check_at(gumb_manager != 0, "gumb_manager != 0", where);
  // The model is looked up by the atom's id and must exist. Rise, fall and record value come from
  // the same arc and differ only in the selector.
  LQR_NODE* timing_node = gumb_manager->get_timing_model(pll->get_id());
  zep_check_at(timing_node != 0, "timing_node != 0", where);
  return {timing_node->get_output_arc_delay(DB_CLOCK, port, 0, ZEP_LQR_RISE),
          timing_node->get_output_arc_delay(DB_CLOCK, port, 0, ZEP_LQR_FALL),
          timing_node->get_output_arc_delay(DB_CLOCK, port, 0, ZEP_LQR_VALUE)};
}

// An illegal delay is no delay: nothing is added.
void add_clock_edge_delays(RBQ_EDGE* edge, const ZEP_PLL_OUTPUT_DELAYS& d) {
  // A null edge is normal here: get_pll_clock_edge gives none for an unusable clock input, and the
  // second clock is often not used.
  if (edge == nullptr) return;
  RBQ_DELAY_LOCK lock(edge->get_delay());
  // Equal values are written once for all transitions. The comparison also covers the case in
  // which both are illegal, and then nothing is written.
  if (d.rise == d.fall) {
    if (d.rise == GNR_ILLEGAL_KVS_DELAY) return;
    edge->get_delay()->add_delay(RBQ_CELL, d.rise, RBQ_MAX, RBQ_ALL_EDGES);
    edge->get_delay()->add_delay(RBQ_CELL, d.rise, RBQ_MIN, RBQ_ALL_EDGES);
    return;
  }
  // Different values are written by the output's transition, each for maximum and minimum. One
  // illegal value does not hold back the other: with rise 100 and fall illegal, only the rise part
  // gets 100.
  for (const auto& [value, to] : {std::pair{d.rise, RBQ_TO_RISE}, std::pair{d.fall, RBQ_TO_FALL}}) {
    if (value == GNR_ILLEGAL_KVS_DELAY) continue;
    edge->get_delay()->add_delay(RBQ_CELL, value, RBQ_MAX, to);
    edge->get_delay()->add_delay(RBQ_CELL, value, RBQ_MIN, to);
  }
}

}  // namespace

void zep_build_pll_clock_outputs(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_PLL_NODE* pll, const ZEP_NODE_VECTOR& clock_nodes,
                                 const ZEP_PLL_CLOCK_INPUTS& inputs, const ZEP_PLL_CLOCK_RULES& rules,
                                 std::source_location where) {
  const bool update = v->update_rbq_only();
  for (RBQ_NODE* node : clock_nodes) {
    zep_check_at(node != NULL, "node != NULL", where);
    // Every clock output gets an edge from the primary input clock, and below a second one from
    // the other clock if that is used. Both edges end in the same node, so the output can be
    // reached from either input.
    RBQ_EDGE* new_edge = get_pll_clock_edge(v, node, inputs.primary);
    GNR_ATOM_OTERM* current_oterm = node->get_oterm();
    // A node may be without a term of its own in an update-only run; any of its terms then
    // supplies the type and index under which the delays are looked up.
    if (current_oterm == nullptr && update) current_oterm = node->get_any_oterm(2);
    zep_check_at(current_oterm != NULL, "current_oterm != NULL", where);
    const DB_OUTPUT_PORT_TYPE otype = current_oterm->get_any_usage_as();
    const int32_t idx = current_oterm->get_index();
    const ZEP_PLL_OUTPUT_DELAYS d = output_delays(pll, otype, idx, rules, where);

    RBQ_PLL_CLOCK_INFO info;
    RBQ_EDGE* second_edge = nullptr;
    // The second clock has the index 1 - p, since there are two input clocks: with the primary at
    // 1, the other is 0. Its period is recorded under its own edge, so the record can tell the two
    // inputs apart.
    if (inputs.second_used) {
      second_edge = get_pll_clock_edge(v, node, inputs.second);
      if (!update)
        info.add_in_clk_period(second_edge, inclk_period(pll, 1 - inputs.p, rules), BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
    }
    // The clock record belongs to the build. An update-only run changes only the delays on the
    // edges and leaves the record on the node as it is.
    if (!update) {
      info.m_delay_value = d.value;
      info.m_atom_id = static_cast<int32_t>(pll->get_id());
      fill_pll_clock_info(pll, info, new_edge, otype, idx, rules, inputs.p, where);
      v->set_pll_clock_info(node, info);
    }

    if (rules.tdc_note) {
      // Printed as the note has always read; both delays written below are the atom's own.
      GUMB_MANAGER* timing_manager = GNR_ATOM_NODE::get_timing_manager();
      zep_check_at(timing_manager != NULL, "timing_manager != NULL", where);
      zep_debug("Overriding PLL clock iterm delay of %d with YRD's iterm delay of %d",
                static_cast<int>(inputs.primary->get_delay().max[0]),
                static_cast<int>(timing_manager->get_iterm_delay(inputs.primary)));
    }
    // Both edges get the same delays, because these are looked up by the output and not by the
    // input clock.
    add_clock_edge_delays(new_edge, d);
    add_clock_edge_delays(second_edge, d);
    // The edges still lack a source at this point, and queuing the input terms is what will supply
    // it. In an update-only run the edges found have theirs already and must not be queued again.
    if (!update) {
      if (new_edge != nullptr) v->push_pending_iterm(inputs.primary, new_edge, true);
      if (second_edge != nullptr) v->push_pending_iterm(inputs.second, second_edge, true);
    }
  }
}

void zep_build_pll_output_nodes(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_PLL_NODE* pll, int p, ZEP_PLL_IS_CLOCK is_clock,
                                ZEP_NODE_FOR_OTERM node_for, ZEP_NODE_VECTOR& clock_nodes,
                                std::source_location where) {
  for (auto it = pll->begin_oterm(); it != pll->end_oterm(); ++it) {
    GNR_ATOM_OTERM* o = *it;
    if (!zep_is_connected(o)) continue;
    const DB_OUTPUT_PORT_TYPE usage = o->get_any_usage_as();
    // The family's clock test comes before the tests by usage, so an output it accepts gets its
    // edges later from zep_build_pll_clock_outputs, even if its usage is also named in a branch
    // below. The nodes are only collected here.
    if (is_clock(pll, o)) {
      clock_nodes.push_back(v->get_or_create_comb_node_for_oterm(o));
    } else if (usage == OUT(110) || usage == ZEP_PLL_ENABLE_0 || usage == ZEP_PLL_ENABLE_1) {
      // An output that the clock test turned down still depends on the input clock: it gets one
      // plain clock edge from the primary clock's index p, without a clock record.
      v->create_clock_input_to_output_edge(pll, node_for(v, o), DB_CLOCK, usage, p);
    } else if (usage == OUT(258) || usage == OUT(259) || usage == ZEP_PLL_SCAN_OUT || usage == OUT(257)) {
      // These outputs get a node and no edge here. The scan output receives its edge from
      // zep_build_pll_scan_register, which looks the node up and so has to run after this
      // function.
      node_for(v, o);
    } else if (usage == OUT(109) || usage == OUT(13) || usage == OUT(111)) {
      zep_debug("Warning: PLL output port %s not timing analyzed", pll->get_oport_type_name(usage));
      node_for(v, o);
    } else {
      ZEP_OSK_ERROR_AT(where, "ERROR: Unsupported PLL output type %s", pll->get_oport_type_name(usage));
    }
  }
}

void zep_build_pll_scan_register(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_PLL_NODE* pll) {
  GNR_ATOM_ITERM* scan_data = pll->get_input_term_by_type(ZEP_PLL_SCAN_DATA, 0);
  // Without connected scan data there is no scan register. The scan output then keeps its node
  // without an edge from the register.
  if (scan_data == nullptr || !scan_data->is_connected()) return;
  // All scan inputs end in one named register that stands for the whole scan chain. The edge from
  // the register to itself at the end represents the step from one stage of the chain to the next.
  RBQ_NODE* scan = v->create_buried_reg_node(pll, pll->get_instance_name(), "SCAN_DFF", false, false);
  v->set_register_micro_delays(ZEP_PLL_SCAN_REG, scan, pll, false);
  GNR_ATOM_OTERM* scan_out = pll->get_output_term_by_type(ZEP_PLL_SCAN_OUT, 0);
  if (zep_is_connected(scan_out)) {
    v->create_buried_to_output_delay_edge(pll, scan, v->get_netlist()->get_rbq_node_from_oterm(scan_out),
                                          ZEP_PLL_SCAN_REG, ZEP_PLL_SCAN_OUT, ZEP_NO_EDGE_TYPE);
  }
  v->create_clock_to_buried_edge(pll, scan, DB_SCAN_CLOCK, ZEP_PLL_SCAN_REG, 0);
  for (int32_t t : {182, 183, 184}) v->create_data_to_buried_edge(pll, scan, IN(t), ZEP_PLL_SCAN_REG, 0);
  v->create_buried_to_buried_delay_edge(pll, scan, scan, ZEP_PLL_SCAN_REG, ZEP_PLL_SCAN_REG, ZEP_SELF_EDGE_TYPE);
}

void zep_hand_over_pll_edge(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* pll, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) {
  // A PLL output that was not built is tolerated, unlike in the IO's hand-over, where a missing
  // node is an error. Here the waiting edge is deleted with a warning.
  if (original_visitor_wex_edge == nullptr) return;
  RBQ_NETLIST* netlist = v->get_netlist();
  if (RBQ_NODE* node = netlist->get_rbq_node_from_oterm(original_oterm)) {
    ZEP_RECURSIVE_VISITOR::wire_edge_from_source(original_visitor_wex_edge, node);
    return;
  }
  // No node takes the edge: it goes, so that no edge is left without a source.
  zep_debug("Warning: Unsupported PLL output type %s[%d]", pll->get_oport_type_name(original_oterm->get_any_usage_as()),
            static_cast<int>(original_oterm->get_index()));
  netlist->delete_edge(original_visitor_wex_edge);
}

namespace {

// The cast is not checked, so this test may be used only with OSK PLL atoms. visit_osk_pll keeps
// to that by passing the atom it has already cast to that type.
bool is_osk_clock_oterm(GNR_ATOM_PLL_NODE* pll, GNR_ATOM_OTERM* oterm) {
  ZEP_TORVEXII_PLL_UTIL util;
  return util.is_clock_oterm(static_cast<GNR_ATOM_OSK_PLL*>(pll), oterm);
}

}  // namespace

void ZEP_OSK_VISITOR::visit_osk_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  GNR_ATOM_OSK_PLL* pll = atom ? atom->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>() : nullptr;
  // This is the state before the build and must not be refreshed after it. The jitter step below
  // tests it to tell a first visit from a later one.
  RBQ_NODE* start_node = m_netlist->get_rbq_node_from_oterm(original_oterm);

  if (should_build_node(start_node, nullptr)) {
    // The input clocks: the primary one, and the other one when it is used.
    ZEP_TORVEXII_PLL_UTIL util;
    ZEP_PLL_CLOCK_INPUTS inputs;
    // The utility reports both the index p of the primary clock and its term. The index is needed
    // again for the periods and for the enable outputs' edges, the term for making and queuing the
    // edges.
    util.get_primary_clock_and_iterm(pll, inputs.p, inputs.primary);
    inputs.second = pll->get_input_term_by_type(DB_CLOCK, 1 - inputs.p);
    inputs.second_used = is_usable(inputs.second);

    ZEP_NODE_VECTOR clock_nodes;
    // The order of the three steps is fixed: the output nodes are made and the clock nodes
    // collected, then these get their edges and records, and last comes the scan register, which
    // needs the scan output's node from the first step.
    zep_build_pll_output_nodes(this, pll, inputs.p, is_osk_clock_oterm, comb_node_of, clock_nodes);
    const ZEP_PLL_CLOCK_RULES rules = {true, false, m_tdc_mode};
    zep_build_pll_clock_outputs(this, pll, clock_nodes, inputs, rules);
    zep_build_pll_scan_register(this, pll);
  }

  // The jitter of a clock output is added when a later visit finds its node built.
  if (start_node != nullptr && !update_rbq_only()) add_osk_pll_jitter(m_facade, m_netlist, pll, original_oterm);

  zep_hand_over_pll_edge(this, pll, original_oterm, original_visitor_wex_edge);
}

// ======== LVDS receiver and transmitter ========

namespace {

constexpr DB_OUTPUT_PORT_TYPE ZEP_LVDS_RX_SLIP_OUT = OUT(14);
constexpr DB_INPUT_PORT_TYPE ZEP_LVDS_DATA = IN(19);
constexpr DB_INPUT_PORT_TYPE ZEP_LVDS_DPA_SLIP = IN(188);
constexpr DB_INPUT_PORT_TYPE ZEP_LVDS_DPA_FIFO = IN(189);
// An observable term has the number of the register it shows as its index. The slip register has
// type 118 and is looked up at index 118; in the same way the shift register and the FIFO below
// pass their register types as the index.
constexpr int32_t ZEP_LVDS_RX_SLIP_INDEX = 118;
constexpr int32_t ZEP_LVDS_RX_INPUT_INDEX = 6;
constexpr DB_BURIED_PORT_TYPE ZEP_LVDS_SLIP_REG = BUR(118);
constexpr DB_BURIED_PORT_TYPE ZEP_LVDS_TX_LOAD = BUR(97);
constexpr int32_t ZEP_TCCS_TIMING_VALUE = 575;
constexpr int32_t ZEP_LVDS_RX_INPUT_SETUP_VALUE = 191;

// Auto-constraint record kinds of the LVDS blocks.
constexpr uint32_t ZEP_ACI_TX_INPUT = 0;
constexpr uint32_t ZEP_ACI_RX_OUTPUT = 1;
constexpr uint32_t ZEP_ACI_LVDS_REGISTER = 2;

// The register node of the atom's observable term (43, index), or, without that term, a register
// named after the atom with the suffix (the warning names the missing register).
RBQ_NODE* observable_or_named_register(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, int32_t index,
                                       bool term_allowed, const char* warning, const char* suffix) {
  // With term_allowed false the term is not even looked up and the named register is made at once.
  // The transmitter uses this for atoms that do not implement observable terms; the receiver
  // always allows the lookup.
  GNR_ATOM_OTERM* term = term_allowed ? atom->get_output_term_by_type(DB_OBSERVABLE_OUT, index) : nullptr;
  if (term != nullptr) return v->get_or_create_reg_node_for_oterm(term, nullptr);
  // The text is passed as an argument to "%s" so that it is printed as it stands and not read as a
  // format.
  zep_debug("%s", warning);
  ZEP_CHECK(atom->get_instance_name() != NULL, "gnr_node->get_instance_name() != NULL");
  return v->create_buried_reg_node(atom, atom->get_instance_name(), suffix, false, false);
}

}  // namespace

void ZEP_OSK_VISITOR::visit_osk_lvds_rx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_original_oterm_opening);
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), original_oterm)) {
    const GNR_ATOM_OSK_LVDS_RX* rx = atom->cast_to_atom_type_T<GNR_ATOM_OSK_LVDS_RX>();
    ZEP_CHECK(rx != NULL, "gnr_node != 0");
    // This has to come before the loop, because the loop already adds one record for each parallel
    // data bit.
    forget_records_in_update(this, atom);
    const int32_t width = rx->get_data_width();
    RBQ_NODE* slip_out = nullptr;
    // All connected outputs of the receiver are built in one visit. The inner registers follow
    // after the loop, since the slip register's edge needs the slip output's node, if there is
    // one.
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* o = *it;
      if (!zep_is_connected(o)) continue;
      const DB_OUTPUT_PORT_TYPE usage = o->get_any_usage_as();
      if (usage == DB_DATA_OUT) {
        // A parallel data bit: an output register on the fast clock, a multicycle of the width.
        RBQ_NODE* reg = get_or_create_reg_node_for_oterm(o, nullptr);
        set_register_micro_delays(DB_OUTPUT_DFF, reg, atom, false);
        set_cell_delay_on_fanout_edges(reg, DB_OUTPUT_DFF, DB_DATA_OUT, atom, -1);
        RBQ_EDGE* enable_output_edge = create_clock_to_buried_edge(atom, reg, DB_CLOCK0, DB_OUTPUT_DFF, 0);
        ZEP_CHECK(enable_output_edge != NULL, "enable_output_edge != NULL");
        // Example: with a width of 8 each data bit gets a setup value of 8 and a hold value of 7.
        // The record names the register by its node id and leaves the edge field at 0.
        add_record(m_netlist, atom, ZEP_ACI_RX_OUTPUT, static_cast<int32_t>(reg->get_id()), 0, width, width - 1);
      } else if (usage == OUT(13) || usage == OUT(244) || usage == OUT(246)) {
        get_or_create_comb_node_for_oterm(o);
      } else if (usage == ZEP_LVDS_RX_SLIP_OUT) {
        slip_out = get_or_create_comb_node_for_oterm(o);
      } else {
        ZEP_OSK_ERROR("ERROR: Unsupported LVDS_RX output type %s", atom->get_oport_type_name(usage));
      }
    }

    // The shift register may be replaced by a named one when its observable term is missing. The
    // slip and input registers below have no such replacement; their terms are required.
    RBQ_NODE* shift = observable_or_named_register(
        this, atom, DB_SHIFT_DFF, true,
        "Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_RX atom; synthesizing one for WEX.", "SHIFT_DFF");
    set_register_micro_delays(DB_SHIFT_DFF, shift, atom, false);
    create_clock_to_buried_edge(atom, shift, DB_CLOCK0, DB_SHIFT_DFF, 0);

    GNR_ATOM_OTERM* bit_slip_oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, ZEP_LVDS_RX_SLIP_INDEX);
    ZEP_CHECK(bit_slip_oterm != NULL, "bit_slip_oterm != NULL");
    RBQ_NODE* slip = get_or_create_reg_node_for_oterm(bit_slip_oterm, nullptr);
    set_register_micro_delays(ZEP_LVDS_SLIP_REG, slip, atom, false);
    create_clock_to_buried_edge(atom, slip, DB_CLOCK0, ZEP_LVDS_SLIP_REG, 0);
    // The DPA slip input reaches the slip register only when DPA is enabled. The reset edge is
    // made in either case.
    if (rx->is_dpa_enabled()) create_data_to_buried_edge(atom, slip, ZEP_LVDS_DPA_SLIP, ZEP_LVDS_SLIP_REG, 0);
    create_clear_edge(atom, slip, DB_BIT_SLIP_RESET, ZEP_LVDS_SLIP_REG, 0);
    if (slip_out != nullptr)
      create_buried_to_output_delay_edge(atom, slip, slip_out, ZEP_LVDS_SLIP_REG, ZEP_LVDS_RX_SLIP_OUT, ZEP_NO_EDGE_TYPE);

    GNR_ATOM_OTERM* input_oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, ZEP_LVDS_RX_INPUT_INDEX);
    ZEP_CHECK(input_oterm != NULL, "input_oterm != NULL");
    RBQ_NODE* in = get_or_create_reg_node_for_oterm(input_oterm, nullptr);
    set_register_micro_delays(DB_INPUT_DFF, in, atom, false);
    create_data_to_buried_edge(atom, in, ZEP_LVDS_DATA, DB_INPUT_DFF, 0);
    if (rx->is_dpa_enabled()) {
      // The FIFO is represented by a combinational node at its observable term, with one data edge
      // from its DPA input. Without DPA neither the term nor the edge is asked for.
      GNR_ATOM_OTERM* fifo_oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, DB_PHASE_COMP_FIFO);
      ZEP_CHECK(fifo_oterm != NULL, "fifo_oterm != NULL");
      RBQ_NODE* fifo = get_or_create_comb_node_for_oterm(fifo_oterm);
      create_data_to_buried_edge(atom, fifo, ZEP_LVDS_DPA_FIFO, DB_PHASE_COMP_FIFO, 0);
    }
    create_register_clock_edge(atom, in, DB_CLOCK0, DB_INPUT_DFF, 0);
    in->set_flag(ZEP_FLAG_LVDS_RX_INPUT);
    // This replaces the setup time that set_register_micro_delays wrote a few lines above, so it
    // has to stay after that call. The other micro-delays of the register keep their values.
    in->set_micro_delay(RBQ_TSU, atom->get_timing_value(ZEP_LVDS_RX_INPUT_SETUP_VALUE));
    // The record's edge field holds the register's node id, as timing analysis reads it.
    add_record(m_netlist, atom, ZEP_ACI_LVDS_REGISTER, 0, static_cast<int32_t>(in->get_id()), 0, 0);
  }
  hand_over(m_netlist, original_oterm, original_visitor_wex_edge, "new_node != NULL",
            "new_node->get_oterm() == original_oterm");
}

void ZEP_OSK_VISITOR::visit_osk_lvds_tx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_original_oterm_opening);
  // This variable follows the node through the whole function: the branches below assign it, and
  // the hand-over at the end uses it. If the node exists already, the building is passed over and
  // the looked-up node is used directly.
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  if (should_build_node(node, original_oterm)) {
    const GNR_ATOM_OSK_LVDS_TX* tx = atom->cast_to_atom_type_T<GNR_ATOM_OSK_LVDS_TX>();
    ZEP_CHECK(tx != NULL, "gnr_node != 0");
    // The channel-to-channel skew is the device's constant, set by the first transmitter.
    if (m_netlist->get_tccs() == GNR_ILLEGAL_KVS_DELAY) {
      const int32_t v = atom->get_timing_value(ZEP_TCCS_TIMING_VALUE);
      // Later transmitters find the value set and do not read it again. The illegal delay is the
      // mark for not yet set, so it must be tested before each write.
      zep_debug("Found constant TCCS = %d", static_cast<int>(v));
      m_netlist->set_tccs(v);
    }
    const DB_OUTPUT_PORT_TYPE usage = original_oterm->get_any_usage_as();
    if (usage == OUT(247)) {
      node = get_or_create_comb_node_for_oterm(original_oterm);
    } else if (usage == DB_DATA_OUT) {
      forget_records_in_update(this, atom);
      // A bypassed serializer has no registers: the output is a combinational node fed by the
      // clock input. It therefore gets no LVDS register record further down, as the is_reg test
      // there rules it out.
      if (tx->bypass_serializer()) {
        node = get_or_create_comb_node_for_oterm(original_oterm);
        create_data_to_output_edge(atom, node, DB_CLOCK0, DB_DATA_OUT, 0);
      } else {
        node = build_osk_lvds_tx_serializer(atom, original_oterm);
      }
      // Both forms of the data output get this flag, and an output used as a clock gets a further
      // one. The flags are set on the node itself, so they do not depend on how it was built.
      node->set_flag(ZEP_FLAG_LVDS_TX_DATA);
      if (node->is_reg())
        add_record(m_netlist, atom, ZEP_ACI_LVDS_REGISTER, static_cast<int32_t>(node->get_id()), 0, 0, 0);
      if (tx->is_used_as_outclk()) node->set_flag(ZEP_FLAG_LVDS_TX_OUTCLK);
    } else {
      ZEP_OSK_ERROR("ERROR: Unsupported LVDS_TX output type %s", atom->get_oport_type_name(usage));
    }
  }
  if (original_visitor_wex_edge == nullptr) return;
  // The transmitter does its own hand-over in place of the common one. Besides the node's
  // existence and its term, it checks that the node kept in the variable is the one the netlist
  // holds for the term.
  ZEP_CHECK(node != NULL, "new_node != NULL");
  ZEP_CHECK(node == m_netlist->get_rbq_node_from_oterm(original_oterm),
            "new_node == this->m_netlist->get_rbq_node_from_oterm(original_oterm)");
  ZEP_CHECK(node->get_oterm() == original_oterm, "new_node->get_oterm() == original_oterm");
  wire_edge_from_source(original_visitor_wex_edge, node);
}

RBQ_NODE* ZEP_OSK_VISITOR::build_osk_lvds_tx_serializer(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  const GNR_ATOM_OSK_LVDS_TX* tx = atom->cast_to_atom_type_T<GNR_ATOM_OSK_LVDS_TX>();
  const bool observable = atom->implements(DB_OBSERVABLE_OUT);
  RBQ_NODE* node = nullptr;
  RBQ_NODE* shift = nullptr;
  // bt is the register type whose clock-to-output delay goes onto the output's fanout. It starts
  // as the shift register, which drives the output on the rising edge, and becomes the output
  // register in the falling-edge branch.
  DB_BURIED_PORT_TYPE bt = DB_SHIFT_DFF;
  if (!tx->use_falling_clock_edge()) {
    // The output register is the shift register itself.
    node = get_or_create_reg_node_for_oterm(oterm, nullptr);
    // Both names point to one node from here on. The micro-delays and the clock edge of the shift
    // register below then apply to the output node itself and are not needed in this branch.
    shift = node;
  } else {
    // On the falling edge an output register follows a shift register of its own.
    shift = observable_or_named_register(
        this, atom, DB_SHIFT_DFF, observable,
        "Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_TX atom; synthesizing one for WEX.", "SHIFT_DFF");
    node = get_or_create_reg_node_for_oterm(oterm, nullptr);
    set_register_micro_delays(DB_OUTPUT_DFF, node, atom, false);
    create_clock_to_buried_edge(atom, node, DB_CLOCK0, DB_OUTPUT_DFF, 0);
    // The flag is set after the clock edge has been made, so that it holds whatever that call left
    // behind. It stands for the falling edge on which the output register works.
    node->set_flag(ZEP_FLAG_INVERTED_CLOCK);
    bt = DB_OUTPUT_DFF;
  }
  set_cell_delay_on_fanout_edges(node, bt, DB_DATA_OUT, atom, -1);
  // Common to both cases: on the rising edge this completes the output node, on the falling edge
  // the separate shift register in front of it.
  set_register_micro_delays(DB_SHIFT_DFF, shift, atom, false);
  create_clock_to_buried_edge(atom, shift, DB_CLOCK0, DB_SHIFT_DFF, 0);

  RBQ_NODE* in = observable_or_named_register(
      this, atom, DB_INPUT_DFF, observable,
      "Warning: NULL observable oterm for DB_INPUT_DFF in OSK LVDS_TX atom; synthesizing one for WEX.", "INPUT_DFF");
  set_register_micro_delays(DB_INPUT_DFF, in, atom, false);

  // The input register is clocked through the load point: its clock delay is the load point's
  // Tco plus the atom's delay from the load point to the register, on the non-inverting
  // transitions only. Without a clock edge there is nothing to write.
  if (RBQ_EDGE* edge = create_clock_to_buried_edge(atom, in, DB_CLOCK0, ZEP_LVDS_TX_LOAD, 0)) {
    RBQ_DELAY* delay = edge->get_delay();
    // Delays are written below for single pairs of input and output transition. That makes sense
    // only if the edge keeps its delays by transition, and the next check asks that it starts as
    // positive unate.
    ZEP_CHECK(delay->get_delay_type() == RBQ_DELAY::MAXMIN_RF_UNATE,
              "delay->get_delay_type() == RBQ_DELAY::MAXMIN_RF_UNATE");
    ZEP_CHECK(delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE,
              "delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE");
    const int32_t el = delay->get_delay_element();
    if (!uses_new_vke()) ZEP_INTERNAL_ERROR("Unsupported device");
    const int32_t tco = atom->get_port_timing_value(ZEP_LVDS_TX_LOAD, ZEP_TCO);
    RBQ_DELAY_LOCK lock(delay);
    // The Tco goes onto the rise-to-rise and fall-to-fall values only. An edge from clock to load
    // point of 300, a Tco of 120 and 80 from there to the register add up to 500. Without a Tco
    // the other parts still count.
    if (tco != GNR_ILLEGAL_KVS_DELAY) {
      for (int32_t maxmin : {RBQ_MAX, RBQ_MIN}) {
        delay->add_delay(el, tco, maxmin, RBQ_RR);
        delay->add_delay(el, tco, maxmin, RBQ_FF);
      }
    }
    delay->add_delay_with_unateness(ZEP_LVDS_TX_LOAD, DB_INPUT_DFF, atom);
    for (int32_t maxmin : {RBQ_MAX, RBQ_MIN}) {
      // The crossing transitions are set to 0 after the additions, so that nothing the previous
      // call may have added to them remains. The unateness is then written again to match.
      delay->set_delay(el, 0, maxmin, RBQ_RF);
      delay->set_delay(el, 0, maxmin, RBQ_FR);
    }
    delay->set_unateness(el, RBQ_POS_UNATE);
  }
  const int32_t width = tx->get_data_width();
  // With a width of 8 both values are 7. The register's node id goes into the edge field, as in
  // the receiver's input record.
  add_record(m_netlist, atom, ZEP_ACI_TX_INPUT, 0, static_cast<int32_t>(in->get_id()), width - 1, width - 1);
  // All parallel data bits end in the one input register node; it stands for the whole word and
  // has no nodes for single bits.
  for (int32_t i = 0; i < width; ++i) create_data_to_buried_edge(atom, in, ZEP_LVDS_DATA, DB_INPUT_DFF, i);
  return node;
}

// ======== Clock control and DLL (shared) ========

void ZEP_OSK_VISITOR::visit_osk_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  build_clkctrl(atom, original_oterm, original_visitor_wex_edge);
  // The jitter is added after the build because the node of the clock output is looked up by its
  // term. The function itself leaves a node alone that has a record already, so repeated visits
  // add nothing.
  if (!update_rbq_only()) add_osk_clock_control_jitter(m_netlist, original_oterm);
}

void ZEP_RECURSIVE_VISITOR::build_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  // The shared handler always uses the registered form of the enable. Only callers of
  // zep_build_clock_control that pass ZEP_CLKCTRL_ENABLE_BY_MODE_PARAMETER have the mode read from
  // the atom's parameter.
  zep_build_clock_control(this, atom, original_oterm, original_visitor_wex_edge, ZEP_CLKCTRL_ENABLE_REGISTER);
}

namespace {

constexpr uint32_t ZEP_CLKCTRL_ENABLE_MODE_PARAMETER = 42;

// The enable path of a clock-control block whose enable is driven: on the inverted clock
// through a register observed at (43, 0) (mode 1), or straight to an output node at that term
// where the enable path ends (mode 0).
void build_clock_control_enable(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, RBQ_NODE* clk, ZEP_CLKCTRL_ENABLE enable) {
  constexpr DB_BURIED_PORT_TYPE enable_reg = BUR(28);
  uint32_t mode = 1;
  if (enable == ZEP_CLKCTRL_ENABLE_BY_MODE_PARAMETER) {
    NRV_ENUM_TYPE<GNR_CLKBUF_REGISTER_MODE_ENUM> value;
    // If there is no interface, value stays as it was constructed, and the mode is taken from
    // that. The 1 set above applies only when the parameter is not asked for.
    if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_enum_data(atom, ZEP_CLKCTRL_ENABLE_MODE_PARAMETER, &value);
    mode = value.get_u32();
  }
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, 0);
  switch (mode) {
    case 0: {
      ZEP_CHECK(oterm != NULL, "oterm != NULL");
      // The enable's path ends at this node, which is why it is an IO node marked as an output and
      // has no edge on to the clock node.
      RBQ_NODE* enable_out = v->get_or_create_io_node(oterm);
      enable_out->set_flag(ZEP_FLAG_IO_OUT);
      v->create_data_to_output_edge_and_visit(atom, enable_out, DB_CLOCK_ENABLE, DB_CLOCK_OUT, 0);
      break;
    }
    case 1: {
      ZEP_CHECK(oterm != NULL, "oterm != NULL");
      RBQ_NODE* reg = v->get_or_create_reg_node_for_oterm(oterm, nullptr);
      v->set_register_micro_delays(enable_reg, reg, atom, false);
      reg->set_flag(ZEP_FLAG_INVERTED_CLOCK);
      // In the registered form the enable reaches the clock output through the register. This edge
      // gets the user's edge options, like the edges of the clock select inputs in
      // zep_build_clock_control.
      v->apply_user_edge_options(
          v->create_buried_to_output_delay_edge(atom, reg, clk, enable_reg, DB_CLOCK_OUT, ZEP_NO_EDGE_TYPE));
      v->create_data_to_buried_edge(atom, reg, DB_CLOCK_ENABLE, enable_reg, 0);
      // Any of the four input clocks may be the one passed on, and the two select bits decide
      // which. All six are therefore clock sources of the enable register.
      for (int32_t i = 0; i < 4; ++i) v->create_clock_to_buried_edge(atom, reg, DB_IN_CLK, enable_reg, i);
      for (int32_t i = 0; i < 2; ++i) v->create_clock_to_buried_edge(atom, reg, DB_CLOCK_SELECT, enable_reg, i);
      break;
    }
    default:
      ZEP_INTERNAL_ERROR("Unknown CLKCTRL enable mode");
  }
}

}  // namespace

void zep_build_clock_control(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge, ZEP_CLKCTRL_ENABLE enable) {
  GNR_ATOM_OTERM* clock_out_oterm = original_oterm;
  v->check_visit_entry(atom, clock_out_oterm, opening("gnr_node != 0", "clock_out_oterm != 0"));
  const DB_OUTPUT_PORT_TYPE otype = clock_out_oterm->get_any_usage_as();
  ZEP_CHECK(otype == DB_CLOCK_OUT, "otype == DB_CLOCK_OUT");
  RBQ_NETLIST* netlist = v->get_netlist();
  if (v->should_build_node(netlist->get_rbq_node_from_oterm(clock_out_oterm), nullptr)) {
    RBQ_NODE* clk = v->get_or_create_comb_node_for_oterm(clock_out_oterm);
    GNR_ATOM_ITERM* ena = atom->get_input_term_by_type(DB_CLOCK_ENABLE, 0);
    // The enable path is built only for a usable enable. An absent one leaves the clock running
    // without any enable node.
    if (is_usable(ena)) build_clock_control_enable(v, atom, clk, enable);
    // An enable tied to 0 stops the clock: whether it has a source is not asked.
    if (!(ena != nullptr && ena->is_connected() && ena->is_logical_gnd())) {
      // Every input clock and both select bits lead to the clock output. With an enable tied to 0
      // none of these edges is made, yet the node exists, so the hand-over below still has
      // something to connect. An enable that is absent or unconnected does not stop the clock.
      for (int32_t i = 0; i < 4; ++i) v->create_data_to_output_edge(atom, clk, DB_IN_CLK, DB_CLOCK_OUT, i);
      for (int32_t i = 0; i < 2; ++i)
        v->apply_user_edge_options(v->create_data_to_output_edge_and_visit(atom, clk, DB_CLOCK_SELECT, DB_CLOCK_OUT, i));
    }
  }
  RBQ_NODE* clock_out = netlist->get_rbq_node_from_oterm(clock_out_oterm);
  ZEP_CHECK(clock_out != NULL, "clock_out != NULL");
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(original_visitor_wex_edge, clock_out);
}

namespace {

constexpr DB_OUTPUT_PORT_TYPE ZEP_DLL_DELAYCTRL_OUT = OUT(251);
constexpr DB_OUTPUT_PORT_TYPE ZEP_DLL_CLOCK_OUT = OUT(346);
constexpr int32_t ZEP_DLL_REGISTER_INDEX = 28;
constexpr uint32_t ZEP_DLL_MODE_PARAMETER = 30;

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_dll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                      RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_original_oterm_opening);
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  if (should_build_node(node, nullptr)) {
    // The internal register, seen through its observable term.
    constexpr DB_BURIED_PORT_TYPE ff_type = BUR(28);
    GNR_ATOM_OTERM* ff_oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, ZEP_DLL_REGISTER_INDEX);
    ZEP_CHECK(ff_oterm != NULL, "ff_oterm != NULL");
    // The internal register has a build test of its own, because each output of the DLL can be
    // visited separately and would otherwise build the register's edges again.
    if (should_build_node(m_netlist->get_rbq_node_from_oterm(ff_oterm), nullptr)) {
      RBQ_NODE* ff = get_or_create_reg_node_for_oterm(ff_oterm, nullptr);
      set_register_micro_delays(BUR(133), ff, atom, false);
      create_clock_to_buried_edge(atom, ff, DB_CLOCK, ff_type, 0);
      create_preset_edge(atom, ff, DB_ASYNCH_LOAD, ff_type);
      create_data_to_buried_edge(atom, ff, IN(371), ff_type, 0);
      create_data_to_buried_edge(atom, ff, IN(370), ff_type, 0);
    }

    const DB_OUTPUT_PORT_TYPE usage = original_oterm->get_any_usage_as();
    if ((usage == DB_OBSERVABLE_OUT && original_oterm->get_index() == ZEP_DLL_REGISTER_INDEX) || usage == OUT(344) ||
        usage == OUT(345)) {
      // These terms are reached for the register's sake only: the register has been built above,
      // and no interconnect edge may be waiting. The return also skips the hand-over.
      ZEP_CHECK(original_visitor_wex_edge == NULL, "original_visitor_wex_edge == NULL");
      return;
    }
    if (!original_oterm->has_fanout()) {
      // No node for a term that nothing reads.
    } else if (usage == ZEP_DLL_CLOCK_OUT) {
      node = get_or_create_comb_node_for_oterm(original_oterm);
      GNR_ATOM_ITERM* clk = atom->get_input_term_by_type(DB_CLOCK, 0);
      RBQ_EDGE* edge = nullptr;
      if (update_rbq_only()) {
        // The update-only run finds the clock edge again by its input term, and the build makes a
        // new one. Both then go through the same delay call below.
        edge = find_fanin_edge_for_iterm(node, clk, DB_CLOCK);
      } else if (is_usable(clk)) {
        // Only a clock with a source gets its edge: no input would reach it otherwise.
        edge = create_edge(DB_CLOCK);
        wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
      }
      if (edge != nullptr) {
        // The delay is set here and not added, so a second run replaces the value and nothing has
        // to be cleared first. The input term is queued only in a build, where the edge still
        // lacks its source.
        edge->get_delay()->set_delay_with_unateness(DB_CLOCK, ZEP_DLL_CLOCK_OUT, atom);
        if (!update_rbq_only()) push_pending_iterm(clk, edge, true);
      }
    } else if (usage == ZEP_DLL_DELAYCTRL_OUT) {
      NRV_ENUM_TYPE<GNR_OSK_DLL_DELAYCTRLOUT_MODE_ENUM> mode;
      WUH_INTERFACE* wuh = wuh_current_interface();
      // The mode of the delay-control output is stored only as a parameter, so the interface is
      // required here; clock control gets along without it.
      ZEP_CHECK(wuh != NULL, "wuh_current_interface() != NULL");
      wuh->get_enum_data(atom, ZEP_DLL_MODE_PARAMETER, &mode);
      switch (mode.get_u32()) {
        case 0:
        case 1: {
          // Modes 0 and 1 both register the output and differ only in the register type used for
          // the delays: 131 for mode 0 and 132 for mode 1.
          const DB_BURIED_PORT_TYPE k = BUR(mode.get_u32() == 0 ? 131 : 132);
          node = get_or_create_reg_node_for_oterm(original_oterm, nullptr);
          set_register_micro_delays(k, node, atom, false);
          set_cell_delay_on_fanout_edges(node, k, ZEP_DLL_DELAYCTRL_OUT, atom, -1);
          create_clock_to_buried_edge(atom, node, DB_CLOCK, k, 0);
          break;
        }
        case 2:
          node = get_or_create_comb_node_for_oterm(original_oterm);
          // In mode 2 the output follows an input of the atom combinationally. Modes 3 and 4 make
          // the node without any edge into it, so it acts as a source.
          create_data_to_output_edge(atom, node, IN(369), ZEP_DLL_DELAYCTRL_OUT, 0);
          break;
        case 3:
        case 4:
          node = get_or_create_comb_node_for_oterm(original_oterm);
          break;
        default:
          ZEP_INTERNAL_ERROR("Unsupported DLL delayctrlout_mode setting");
      }
    } else {
      ZEP_OSK_ERROR("Unknown DLL output port type %s", atom->get_oport_type_name(usage));
    }
  }
  hand_over(m_netlist, original_oterm, original_visitor_wex_edge, "new_node != NULL",
            "new_node->get_oterm() == original_oterm");
}

// ======== Jitter records ========

namespace {

// Jitter record names and types.
constexpr int32_t ZEP_JITTER_IO = 1;
constexpr int32_t ZEP_JITTER_PLL_A = 3;
constexpr int32_t ZEP_JITTER_PLL_B = 5;
constexpr int32_t ZEP_JITTER_PLL_C = 6;
constexpr int32_t ZEP_JITTER_PLL_D = 7;
constexpr int32_t ZEP_JITTER_PLL_E = 8;
constexpr int32_t ZEP_JITTER_CLOCK_CONTROL = 12;
constexpr int32_t ZEP_JITTER_TYPE_DEFAULT = 0;
constexpr int32_t ZEP_JITTER_TYPE_PLL_A = 1;
constexpr int32_t ZEP_JITTER_TYPE_PLL = 2;
constexpr int32_t ZEP_JITTER_TYPE_IO_3 = 3;

// This is handed to the period queries as the value for no period. As a signed number it is
// negative, so the test for a positive period in pll_loop catches it together with zero.
constexpr int32_t ZEP_ILLEGAL_PERIOD = static_cast<int32_t>(0x80000001u);

// A node has no jitter yet when its range of records in the jitter manager is empty.
bool has_no_jitter(const RBQ_JITTER_INFO_MANAGER* jitter, const RBQ_NODE* node) {
  return zep_node_has_no_jitter(jitter, node);
}

// The PLL's loop quantities the tables are keyed by.
struct ZEP_PLL_LOOP {
  // With a VCO post-scale supported, m and fvco both include that factor; the tables expect the
  // two to match. The frequencies are in MHz.
  double m;
  double icp;
  double r;
  double fvco;
  double fpfd;
};

// A frequency in MHz from a period in ps.
double mhz(int32_t period_ps) { return 1e12 / period_ps / 1e6; }

// The loop quantities, or false when a nominal period is missing or not positive (no frequency
// to look up: the PLL gets no analytic jitter).
bool pll_loop(GNR_ATOM_PLL_NODE* pll, ZEP_PLL_LOOP& loop) {
  ZEP_CHECK(pll != 0, "pll != 0");
  const GNR_ATOM_PLL_INTERNAL_PARAMETERS params = pll->get_real_internal_parameters();
  const bool post_scale = CUT_PLL_UTIL::is_vco_post_scale_supported(pll);
  int64_t m = params.get_m();
  // Example: m = 10 with a post-scale of 2 gives 20, and a VCO period of 1000 ps gives 1000 MHz,
  // raised to 2000 by the same factor below. The product is formed in 64 bits.
  if (post_scale) m *= params.get_vco_post_scale();
  const int32_t vco_period = CUT_PLL_UTIL::get_nominal_vco_period(pll, ZEP_ILLEGAL_PERIOD);
  const int32_t pfd_period = CUT_PLL_UTIL::get_nominal_pfd_period(pll, ZEP_ILLEGAL_PERIOD);
  // Both periods are tested before mhz() divides by them. On a false return the fields of loop are
  // unset and must not be used.
  if (vco_period <= 0 || pfd_period <= 0) return false;
  loop.m = static_cast<double>(m);
  loop.icp = params.get_charge_pump_current();
  loop.r = params.get_loop_filter_r() / 1000.0;
  loop.fvco = mhz(vco_period);
  if (post_scale) loop.fvco *= params.get_vco_post_scale();
  loop.fpfd = mhz(pfd_period);
  return true;
}

// The five records, each table in the version the part's temperature range asks for (asked
// again before each table).
void insert_pll_jitter(CMP_FACADE* facade, RBQ_JITTER_INFO_MANAGER* jitter, const RBQ_NODE* node,
                       const ZEP_PLL_LOOP& loop) {
  typedef int (*TABLE)(double, double, double);
  struct ROW {
    TABLE normal;
    TABLE extended;
    int32_t name;
  };
  // Each row pairs the two versions of one table with the record name it fills. The rows share one
  // signature, so a table with other keys, like the first one below, cannot join them.
  static const ROW s_rows[4] = {{zep_prevan_pll_jitter_5, zep_prevan_pll_jitter_5_ext, ZEP_JITTER_PLL_B},
                                {zep_prevan_pll_jitter_6, zep_prevan_pll_jitter_6_ext, ZEP_JITTER_PLL_C},
                                {zep_prevan_pll_jitter_7, zep_prevan_pll_jitter_7_ext, ZEP_JITTER_PLL_D},
                                {zep_prevan_pll_jitter_8, zep_prevan_pll_jitter_8_ext, ZEP_JITTER_PLL_E}};
  const int a = zep_prevan_is_extended_temperature_part(facade)
                    ? zep_prevan_pll_jitter_m_icp_r_ext(loop.m, loop.icp, loop.r)
                    : zep_prevan_pll_jitter_m_icp_r(loop.m, loop.icp, loop.r);
  // The first record is symmetric: a result of 40 is stored as 40 and -40. The four records below
  // store their result twice with the same sign.
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_PLL_A, ZEP_JITTER_TYPE_PLL_A, a, -a));
  for (const ROW& row : s_rows) {
    const TABLE table = zep_prevan_is_extended_temperature_part(facade) ? row.extended : row.normal;
    // These four tables are keyed by charge pump current, VCO frequency and phase detector
    // frequency, while the first is keyed by m, current and filter resistance. All arguments are
    // doubles, so a mix-up would not be noticed by the compiler.
    const int j = table(loop.icp, loop.fvco, loop.fpfd);
    jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(row.name, ZEP_JITTER_TYPE_PLL, j, j));
  }
}

}  // namespace

bool zep_node_has_no_jitter(const RBQ_JITTER_INFO_MANAGER* jitter, const RBQ_NODE* node) {
  // The two bounds enclose the records of one node. When they are equal the range is empty and the
  // node has none, which the functions below use to keep from adding records twice.
  return jitter->get_lower_bound_jitter_for_node(node) == jitter->get_upper_bound_jitter_for_node(node);
}

void add_osk_clock_control_jitter(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* clock_out) {
  RBQ_NODE* node = netlist->get_rbq_node_from_oterm(clock_out);
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  // A term without a node is passed over silently, and a node with any record at all is left as it
  // is.
  if (node && has_no_jitter(jitter, node)) {
    jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_CLOCK_CONTROL, ZEP_JITTER_TYPE_DEFAULT, 0, 0));
  }
}

void add_osk_io_jitter(RBQ_NETLIST* netlist, RBQ_NODE* node) {
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  // The test is made once, before both insertions. Made again between them, it would find the
  // first record and keep the second from being added.
  if (!node || !has_no_jitter(jitter, node)) return;
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_IO, ZEP_JITTER_TYPE_DEFAULT, 0, 0));
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_IO, ZEP_JITTER_TYPE_IO_3, 0, 0));
}

void add_osk_pll_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_PLL_NODE* pll, GNR_ATOM_OTERM* clock_out) {
  // The clock output's node only serves to find the edges leading into it. The records themselves
  // go to the source nodes of those edges, that is, to the nodes that feed the PLL's clock inputs.
  const RBQ_NODE* node = netlist->get_rbq_node_from_oterm(clock_out);
  if (!node) return;
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  // A register keeps these edges in its second group.
  const RBQ_FANIN_EDGE_GROUP& fanin = node->is_reg_or_latch() ? *node->get_synch_edges() : node->get_fanin_edges();
  // Edges are held by id. An edge that is gone, has no source yet, or names a node beyond the
  // table is passed over. On the visit that builds the PLL its clock edges are still waiting for
  // their source, so only a later visit can find anything here.
  for (RBQ_EDGE_ITER it = fanin.begin(); it != fanin.end(); ++it) {
    const RBQ_EDGE* edge = netlist->get_edge_by_id(*it);
    const uint32_t src_id = edge ? edge->get_src_node_id() : RBQ_NO_ID;
    if (src_id == RBQ_NO_ID || src_id >= netlist->node_table_size()) continue;
    const RBQ_NODE* src = netlist->get_node_by_id(src_id);
    // A source that has records already is skipped. When several clock outputs share one input
    // clock, its node gets the five records only once.
    if (!src || !has_no_jitter(jitter, src)) continue;
    ZEP_PLL_LOOP loop;
    if (!pll_loop(pll, loop)) {
      zep_debug("Warning: PLL %d has no nominal VCO or PFD period: no PLL jitter added",
                static_cast<int>(pll->get_id()));
      // The loop quantities belong to the PLL and not to the single edge, so if they are missing
      // for one source they are missing for all, and the function ends with one warning.
      return;
    }
    insert_pll_jitter(facade, jitter, src, loop);
  }
}
