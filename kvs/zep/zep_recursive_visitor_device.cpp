// Complete atom handlers and small services of ZEP_RECURSIVE_VISITOR: the JTAG/ELA and IO-port
// atoms, the clock edge into a latch, the data rate of an IO-port node, the argument-block flag
// test and the location flags of register names. The constructor's device queries are with it.
#include "zep_recursive_visitor.h"

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"

namespace {

// The openings of the two atom builders: a term that has a node is built, for the IO port only
// outside the update-only modes.
constexpr ZEP_VISIT_OPENING s_jtag_ela_opening = {
    {{ZEP_GIVEN_TERM, "visitor_oterm != 0"}, {ZEP_GIVEN_ATOM, "gnr_node != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}},
    ZEP_BUILT_IF_NODE};
constexpr ZEP_VISIT_OPENING s_io_port_opening = {
    {{ZEP_GIVEN_TERM, "oterm != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}, {ZEP_GIVEN_ATOM, "atom != 0"}},
    ZEP_BUILT_IF_NODE_OUTSIDE_UPDATE};

// The output types of a JTAG/ELA atom that become timing start points, in build order.
constexpr int32_t JTAG_ELA_OUTPUT_TYPES[] = {130, 131, 132, 133, 134, 135, 136, 137, 129};
constexpr size_t JTAG_ELA_OUTPUT_COUNT = sizeof(JTAG_ELA_OUTPUT_TYPES) / sizeof(JTAG_ELA_OUTPUT_TYPES[0]);

// Timing values of an IO-port atom that give its data rate.
constexpr int32_t RATE_TIMING_VALUE_FIRST = 22;
constexpr int32_t RATE_TIMING_VALUE_SECOND = 23;

// Node flags of an IO-port node.
constexpr uint32_t IO_NODE_WITHOUT_FANIN = 0x1;
constexpr uint32_t IO_NODE_WITHOUT_FANOUT = 0x2;

// Instance-name flags of the registers of a location.
constexpr uint32_t LOCATION_REGISTER_INAME_FLAGS = 0x2000 | 0x40;

bool is_latch_clock_type(DB_INPUT_PORT_TYPE type) {
  switch (type) {
    case DB_CLOCK: case DB_CLOCK0: case DB_CLOCK1: case DB_IN_CLK: case DB_OUT_CLK:
    case DB_PORT_A_CLOCK0: case DB_PORT_A_CLOCK1: case DB_PORT_B_CLOCK0: case DB_PORT_B_CLOCK1:
    case DB_SLAVE_CLK_PLD: case DB_MASTER_CLK_BRIDGE:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_jtag_ela_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_jtag_ela_opening)) return;

  GNR_ATOM_OTERM* outputs[JTAG_ELA_OUTPUT_COUNT];
  bool used[JTAG_ELA_OUTPUT_COUNT];
  bool visited_is_unused_output = false;
  for (size_t i = 0; i < JTAG_ELA_OUTPUT_COUNT; ++i) {
    outputs[i] = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(JTAG_ELA_OUTPUT_TYPES[i]), 0);
    used[i] = outputs[i] && outputs[i]->get_first_fanout();
    if (outputs[i] == original_oterm && !used[i]) visited_is_unused_output = true;
  }

  if (visited_is_unused_output) {
    ZEP_CHECK(original_visitor_wex_edge == 0, "original_visitor_wex_edge == 0");
    return;
  }

  zep_debug("Adding nodes for JTAG_ELA ATOM");
  for (size_t i = 0; i < JTAG_ELA_OUTPUT_COUNT; ++i) {
    if (used[i]) get_or_create_comb_node_for_oterm(outputs[i]);
  }
  if (original_visitor_wex_edge) {
    RBQ_NODE* new_node = get_rbq_node_from_oterm(original_oterm);
    ZEP_CHECK(new_node != 0, "new_node != 0");
    wire_edge_from_source(original_visitor_wex_edge, new_node);
  }
}

void ZEP_RECURSIVE_VISITOR::build_io_port_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_io_port_opening)) return;

  const bool update_only = update_rbq_only();

  RBQ_NODE* new_node = get_or_create_io_node(original_oterm);
  ZEP_CHECK(new_node != 0, "new_node != 0");
  if (original_visitor_wex_edge) {
    wire_edge_from_source(original_visitor_wex_edge, new_node);
  } else if (!original_oterm->get_first_fanout()) {
    new_node->set_flag(IO_NODE_WITHOUT_FANOUT);
  }

  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!iterm) continue;
    const DB_INPUT_PORT_TYPE type = iterm->get_any_usage_as();
    if (update_only) {
      // Every input edge exists already; a missing one ends the refresh of the atom.
      if (!find_fanin_edge_for_iterm(new_node, iterm, type)) return;
      continue;
    }
    RBQ_EDGE* edge = create_edge(type);
    wire_edge_to_destination(edge, new_node, ZEP_FANIN_BY_TYPE, type);
    visit_iterm(iterm, edge, true);
  }

  if (new_node->get_fanin_edges().empty()) new_node->set_flag(IO_NODE_WITHOUT_FANIN);
}

void ZEP_RECURSIVE_VISITOR::create_latch_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* latch_node,
                                                    DB_INPUT_PORT_TYPE input_type, bool invert) {
  ZEP_CHECK((atom != 0) && (latch_node != 0), "(gnr_node != 0) && (latch_node != 0)");
  ZEP_CHECK(is_latch_clock_type(input_type),
            "(input_type == ::DB_CLOCK) || (input_type == ::DB_CLOCK0) || (input_type == ::DB_CLOCK1) || "
            "(input_type == ::DB_IN_CLK) || (input_type == ::DB_OUT_CLK) || (input_type == ::DB_PORT_A_CLOCK0) || "
            "(input_type == ::DB_PORT_A_CLOCK1) || (input_type == ::DB_PORT_B_CLOCK0) || "
            "(input_type == ::DB_PORT_B_CLOCK1) || (input_type == ::DB_SLAVE_CLK_PLD) || "
            "(input_type == ::DB_MASTER_CLK_BRIDGE)");
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, 0);
  if (!iterm) return;

  const bool update_only = update_rbq_only();
  RBQ_EDGE* new_edge;
  if (update_only) {
    new_edge = find_fanin_edge_for_iterm(latch_node, iterm, DB_CLOCK);
    if (!new_edge) return;
  } else {
    new_edge = m_netlist->create_edge(DB_CLOCK, nullptr, false, 0);
    ZEP_CHECK(new_edge != 0, "new_edge != 0");
  }

  // The latch is clocked by the inverted clock when the term's inversion and the port's
  // polarity disagree with the inversion asked for.
  const bool same = atom->get_input_polarity(input_type) == iterm->is_inverted();
  if (same != invert) latch_node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  if (update_only) return;

  wire_edge_to_destination(new_edge, latch_node, ZEP_FANIN_CLOCK);
  visit_iterm(iterm, new_edge, true);
}

void ZEP_RECURSIVE_VISITOR::set_node_rate(GNR_ATOM_NODE* atom, RBQ_NODE* node, bool first, bool second, bool larger) {
  ZEP_CHECK((node != 0) && (atom != 0), "(node != 0) && (gnr_node != 0)");
  ZEP_CHECK(m_uses_new_vke, "Unsupported device");
  const int32_t r1 = atom->get_timing_value(RATE_TIMING_VALUE_FIRST);
  const int32_t r2 = atom->get_timing_value(RATE_TIMING_VALUE_SECOND);
  int32_t rate;
  if (larger) {
    rate = r1 > r2 ? r1 : r2;
  } else if (first) {
    rate = r1;
  } else if (second) {
    rate = r2;
  } else {
    return;
  }
  if (rate != GNR_ILLEGAL_KVS_DELAY && node->is_io_port()) node->set_rate(rate);
}

bool ZEP_RECURSIVE_VISITOR::are_arg_flags_off() { return !m_tdc_mode && !m_option_flag; }

void ZEP_RECURSIVE_VISITOR::flag_location_register_nodes(const ZEP_NODE_VECTOR& nodes, RBQ_NODE* loc_node) {
  ZEP_CHECK(loc_node != 0, "loc_node != 0");
  ZEP_CHECK(m_netlist != 0, "m_netlist != 0");
  if (!is_netlist_flag_clear()) return;
  for (RBQ_NODE* node : nodes) {
    if (!node || !node->is_reg_or_latch() || !node->get_node_info()) continue;
    MZO_INSTANCE_NAME* iname = static_cast<STA_NODE_INFO*>(node->get_node_info())->get_iname();
    if (iname) iname->set_flag(LOCATION_REGISTER_INAME_FLAGS);
  }
}
