// The BDL family's clock and serial atoms: the PLL (clock edges from the input clocks and a clock
// record per clock output), the LVDS transmitter and receiver, the transceiver receiver with its
// recovered clock and phase-compensation FIFO, the register block and the source-only atoms.
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom/gnr_atom_family.h"
#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_bdl_visitor.h"
#include "zep_bdl_visitor_ports.h"
#include "zep_check.h"
#include "zep_clock_from_atom_generator.h"
#include "zep_recursive_visitor_delays.h"

using namespace zep_bdl;

namespace {

// An edge of type 7 from an input term into `node`: found again in the update-only modes, with
// `clear_element` of its delay cleared (RBQ_NO_ELEMENT: nothing cleared); otherwise made and
// filed in the node's clock group. A term without a source gets no edge: nothing could drive it.
RBQ_EDGE* clock_edge_from_iterm(ZEP_RECURSIVE_VISITOR* visitor, RBQ_NODE* node, GNR_ATOM_ITERM* iterm,
                                int32_t clear_element) {
  // Null is an ordinary result here. A caller has to test the edge before using it, or have called
  // is_usable on the term itself, as the PLL visit does for its secondary clock.
  if (!is_usable(iterm)) return nullptr;
  // In the update-only modes no edge is made and nothing is wired. The lookup can come back empty,
  // so null is possible on this path too and is returned as it is.
  if (visitor->update_rbq_only()) {
    RBQ_EDGE* edge = visitor->find_fanin_edge_for_iterm(node, iterm, DB_CLOCK);
    if (edge != nullptr && clear_element != RBQ_NO_ELEMENT) {
      // The callers add to this element later instead of setting it. Without the clear a repeated
      // update would pile up: a delay of 300 would read 600 after the second pass.
      RBQ_DELAY_LOCK lock(edge->get_delay());
      edge->get_delay()->clear_delay(clear_element);
    }
    return edge;
  }
  RBQ_EDGE* edge = visitor->create_edge(DB_CLOCK);
  // Only the destination end is wired here. The source end stays open until the caller hands the
  // edge to visit_iterm, and visits like the ones below close it with wire_edge_from_source.
  ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
  return edge;
}

// `value` added to both corners of every transition of the element.
void add_to_both_corners(RBQ_EDGE* edge, int32_t element, int32_t value) {
  // Null is accepted so that the PLL visit can pass its secondary edge without asking whether
  // there is a second input clock.
  if (edge == nullptr) return;
  RBQ_DELAY_LOCK lock(edge->get_delay());
  // Adds to what the element already holds, so in the update-only modes it must have been cleared
  // before, which clock_edge_from_iterm does when it is given the element.
  edge->get_delay()->add_delay(element, value, RBQ_MAX, RBQ_ALL_EDGES);
  edge->get_delay()->add_delay(element, value, RBQ_MIN, RBQ_ALL_EDGES);
}

// The largest int32_t. As a maximum lock period it puts no upper limit on the clock, which the
// receiver's two clock records rely on.
constexpr int32_t ZEP_MAX_LOCK_PERIOD = 0x7fffffff;

}  // namespace

// =============================================================================================
// PLL

namespace {

constexpr DB_OUTPUT_PORT_TYPE OUT_PLL_ENABLE_0 = out(112);
constexpr DB_OUTPUT_PORT_TYPE OUT_PLL_ENABLE_1 = out(113);
constexpr DB_OUTPUT_PORT_TYPE OUT_PLL_SCAN = out(250);
constexpr DB_INPUT_PORT_TYPE IN_PLL_SCAN_DATA = in(182);
constexpr DB_BURIED_PORT_TYPE BUR_PLL_SCAN = bur(101);

}  // namespace

void ZEP_BDL_VISITOR::visit_bdl_pll(GNR_ATOM_BDL_PLL* atom, GNR_ATOM_OTERM* original_oterm,
                                    RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM, "original_oterm != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}}, ZEP_BUILT_UNLESS_SHOULD_BUILD};
  check_visit_entry(atom, original_oterm, s_opening);
  // The entry check and the hand-over are separate calls in this visit, with this check between
  // them, so it also runs when the visit ends at the hand-over below.
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_opening.built)) return;

  ZEP_TORVEX_PLL_UTIL util;
  // Sorts the outputs into the three lists that the loops below read, so it has to run before the
  // first list is asked for.
  util.break_oterms_by_type(atom);
  const int32_t primary = atom->get_primary_clock();
  const GNR_ATOM_PLL_EXTERNAL_PARAMETERS parameters = atom->get_real_external_parameters();
  const ZEP_DELAY_LEGALITY legality{m_check_delay_legality, m_show_illegal_delay_message};

  // The nodes of all clock outputs are made before the next loop starts to recurse through
  // visit_iterm. That loop looks its nodes up and stops if one is missing, and a recursion that
  // leads back to this PLL can find them as well.
  for (GNR_ATOM_OTERM* current_oterm : util.get_list_of_clock_oterms()) {
    ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
    get_or_create_comb_node_for_oterm(current_oterm);
  }

  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(DB_CLOCK, static_cast<uint16_t>(primary));
  ZEP_CHECK(iterm != 0, "iterm != 0");
  // Swaps the two input indexes: primary 0 gives 1 and primary 1 gives 0. This relies on the
  // primary being one of those two; 2 would give -1, which the cast below turns into 65535.
  const int32_t secondary = 1 - primary;
  GNR_ATOM_ITERM* secondary_iterm = atom->get_input_term_by_type(DB_CLOCK, static_cast<uint16_t>(secondary));
  // The secondary clock is optional, unlike the primary term, which must exist. When this is false
  // the clock outputs get one clock edge and one input period only.
  const bool use_secondary = is_usable(secondary_iterm);

  for (GNR_ATOM_OTERM* current_oterm : util.get_list_of_clock_oterms()) {
    ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
    RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(current_oterm);
    ZEP_CHECK(node != 0, "node != 0");
    const uint16_t index = current_oterm->get_index();
    const DB_OUTPUT_PORT_TYPE usage = current_oterm->get_any_usage_as();

    // RBQ_CELL is named as the element to clear because the PLL delay is added to that element
    // further down, in the update-only modes too.
    RBQ_EDGE* clock_edge = clock_edge_from_iterm(this, node, iterm, RBQ_CELL);
    // One delay is read per output, for the DB_CLOCK input, and is later added to the primary and
    // the secondary edge alike.
    const int32_t delay = util.get_bdl_pll_delay(atom, DB_CLOCK, usage, index);
    // An illegal delay goes through the legality rule and is written nowhere.
    const bool legal = delay != GNR_ILLEGAL_KVS_DELAY || zep_legal_delay(legality, atom, DB_CLOCK, usage, index);

    // A new record for each output, since duty cycle and period factors differ from output to
    // output.
    RBQ_PLL_CLOCK_INFO pll_clk_info;
    RBQ_EDGE* secondary_edge = nullptr;
    if (use_secondary) {
      // The term was found usable above, so when building, this edge is not null and can go into
      // the record untested. In the update-only modes it may be null, which add_to_both_corners
      // tolerates.
      secondary_edge = clock_edge_from_iterm(this, node, secondary_iterm, RBQ_CELL);
      if (!update_rbq_only())
        pll_clk_info.add_in_clk_period(secondary_edge, atom->get_inclk_input_period(secondary),
                                       BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
    }
    // The update-only modes refresh delays and leave the clock records from the build untouched.
    if (!update_rbq_only()) {
      // An enable output of a transceiver PLL takes the parameters of the third clock output.
      const bool hssi_enable = atom->is_used_as_hssi_pll() && (current_oterm->is_used_as(OUT_PLL_ENABLE_0) ||
                                                              current_oterm->is_used_as(OUT_PLL_ENABLE_1));
      // Only the lookup of duty cycle and factors is redirected to DB_CLOCK_OUT with index 2. The
      // delay read above still belongs to the output's own usage and index.
      const int32_t param_usage = hssi_enable ? DB_CLOCK_OUT : usage;
      const int32_t param_index = hssi_enable ? 2 : index;
      pll_clk_info.m_delay_value = legal ? delay : GNR_ILLEGAL_KVS_DELAY;
      pll_clk_info.m_atom_id = static_cast<int32_t>(atom->get_id());
      if (clock_edge != nullptr)
        pll_clk_info.add_in_clk_period(clock_edge, atom->get_inclk_input_period(primary),
                                       BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
      // The parameter is a percentage, so a duty cycle of 40 is stored as the fraction 40/100.
      pll_clk_info.duty_cycle = BIG_FRACTION(parameters.get_clk_duty_cycle(param_usage, param_index), 100);
      // The two factors cross over because the parameters scale the frequency while the record
      // scales the period. With multiply by 4 and divide by 2, an input period of 10000 becomes
      // 10000 * 2 / 4 = 5000.
      pll_clk_info.multiply_period_by = parameters.get_clk_divide_by(param_usage, param_index);
      pll_clk_info.divide_period_by = parameters.get_clk_multiply_by(param_usage, param_index);
      // A zero factor would make the derived clock's period zero or divide by zero.
      ZEP_CHECK(pll_clk_info.multiply_period_by != 0, "multiply_period_by != 0");
      ZEP_CHECK(pll_clk_info.divide_period_by != 0, "divide_period_by != 0");
      pll_clk_info.max_lock_period = atom->get_max_lock_period();
      pll_clk_info.min_lock_period = atom->get_min_lock_period();
      // Stored after both factor checks, so a record with a zero factor never reaches the node.
      set_pll_clock_info(node, pll_clk_info);
    }
    // Runs in every mode: after a build on fresh edges, in an update on edges whose RBQ_CELL
    // element was just cleared.
    if (legal) {
      add_to_both_corners(clock_edge, RBQ_CELL, delay);
      add_to_both_corners(secondary_edge, RBQ_CELL, delay);
    }
    // Recursion is for building only. It comes last, when this output's record and delays are
    // complete.
    if (!update_rbq_only()) {
      if (clock_edge != nullptr) visit_iterm(iterm, clock_edge, true);
      if (secondary_edge != nullptr) visit_iterm(secondary_iterm, secondary_edge, true);
    }
  }

  for (GNR_ATOM_OTERM* current_oterm : util.get_list_of_non_clock_oterms_connected_to_input_clock()) {
    ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
    // The node is made before the dependency test, so an output of this list that does not depend
    // on the primary clock still has a node, only without a clock edge from here.
    RBQ_NODE* node = get_or_create_comb_node_for_oterm(current_oterm);
    if (!atom->oterm_depends_on_iterm(current_oterm, iterm)) continue;
    // Nothing needs clearing: the delay is set on the next lines, not added, so an update
    // overwrites the old value.
    RBQ_EDGE* edge = clock_edge_from_iterm(this, node, iterm, RBQ_NO_ELEMENT);
    if (edge == nullptr) continue;
    edge->get_delay()->set_delay_with_unateness(DB_CLOCK, current_oterm->get_any_usage_as(), atom);
    if (!update_rbq_only()) visit_iterm(iterm, edge, true);
  }

  // These outputs get a node and no input edge from this visit, so paths through them begin here.
  for (GNR_ATOM_OTERM* current_oterm : util.get_list_of_other_oterms()) {
    ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
    get_or_create_comb_node_for_oterm(current_oterm);
  }

  // The scan chain's register, where the scan data input feeds the scan output.
  if (GNR_ATOM_OTERM* scan_oterm = oterm_of(atom, OUT_PLL_SCAN)) {
    GNR_ATOM_ITERM* scan_iterm = iterm_of(atom, IN_PLL_SCAN_DATA);
    // Without a scan data term there is no register to model. The scan output is then a plain
    // combinational node, and only if something reads it.
    if (scan_iterm == nullptr) {
      if (scan_oterm->has_fanout()) get_or_create_comb_node_for_oterm(scan_oterm);
    } else if (scan_iterm->is_connected() || scan_oterm->has_fanout()) {
      RBQ_NODE* scan_node = get_or_create_reg_node_for_oterm(scan_oterm, nullptr);
      set_register_micro_delays(BUR_PLL_SCAN, scan_node, atom, false);
      set_cell_delay_on_fanout_edges(scan_node, BUR_PLL_SCAN, OUT_PLL_SCAN, atom, -1);
      create_register_clock_edge(atom, scan_node, DB_SCAN_CLOCK, BUR_PLL_SCAN, 0);
      create_clear_edge_and_visit(atom, scan_node, DB_SCAN_ASYNCH_CLEAR, BUR_PLL_SCAN, 0);
      create_edges_for_all_usages(atom, scan_node, IN_PLL_SCAN_DATA, BUR_PLL_SCAN, 0);
      // Source and destination are the same node, so a path that starts and ends inside the scan
      // chain is timed as a loop on its one register.
      create_buried_to_buried_delay_edge(atom, scan_node, scan_node, BUR_PLL_SCAN, BUR_PLL_SCAN, EDGE_DATA);
    }
  }
  // The scan output can be the visited term and still have no node, as the cases above show. The
  // waiting edge is therefore handed over by the call that copes with a missing node.
  hand_over_or_drop(atom, original_oterm, original_visitor_wex_edge);
}

// =============================================================================================
// LVDS transmitter and receiver

namespace {

constexpr DB_INPUT_PORT_TYPE IN_LVDS_DATA = in(19);
constexpr DB_INPUT_PORT_TYPE IN_LVDS_ENABLE1 = in(186);
constexpr DB_INPUT_PORT_TYPE IN_LVDS_DPA_DATA = in(206);
constexpr DB_INPUT_PORT_TYPE IN_LVDS_SYNCH_CLEAR = in(72);
constexpr DB_OUTPUT_PORT_TYPE OUT_LVDS_13 = out(13);
constexpr DB_BURIED_PORT_TYPE BUR_LVDS_TX_IN = bur(17);
constexpr DB_BURIED_PORT_TYPE BUR_LVDS_OUT = DB_OUTPUT_DFF;  // 21
constexpr DB_BURIED_PORT_TYPE BUR_LVDS_RX_SHIFT = DB_SHIFT_DFF;  // 96
constexpr DB_BURIED_PORT_TYPE BUR_LVDS_TX_ENABLE = bur(98);
// The transmitter and the receiver each have their own enable register type. It is passed to
// enable_clock_edge, which lets both share that helper.
constexpr DB_BURIED_PORT_TYPE BUR_LVDS_RX_ENABLE = bur(104);
constexpr DB_BURIED_PORT_TYPE BUR_LVDS_DPA_118 = bur(118);
constexpr DB_BURIED_PORT_TYPE BUR_LVDS_DPA_120 = bur(120);
// This number and the next are selectors for get_timing_value, not delays themselves.
constexpr int32_t TV_TCCS = 575;
constexpr int32_t TV_LVDS_RX_SETUP = 191;
constexpr int32_t LQR_TCO = 7;  // the register's clock-to-output delay

// The clock input of the serializer and deserializer must be there.
void check_clock0(GNR_ATOM_NODE* atom) {
  // The term has to exist but need not be connected. It matters because enable_clock_edge starts
  // its delay at DB_CLOCK0 although its edge comes from the enable term.
  ZEP_CHECK(atom->implements(::DB_CLOCK0), "gnr_node->implements(::DB_CLOCK0)");
  ZEP_CHECK(atom->get_input_term_by_type(DB_CLOCK0, 0) != 0, "clock0_iterm != 0");
}

// The enable's clock edge into a register of the serializer or deserializer: the clock input's
// delay into the enable path, the enable register's clock-to-output delay and the path from it
// into the register; written afresh in every mode.
RBQ_EDGE* enable_clock_edge(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, RBQ_NODE* reg,
                            GNR_ATOM_ITERM* enable_iterm, DB_BURIED_PORT_TYPE enable_buried,
                            DB_BURIED_PORT_TYPE reg_buried) {
  RBQ_EDGE* edge = clock_edge_from_iterm(visitor, reg, enable_iterm, RBQ_CELL);
  if (edge == nullptr) return nullptr;
  RBQ_DELAY* delay = edge->get_delay();
  // The first call sets and the next two add, so the order must stay: a set after an add would
  // discard it. With parts of 200, 50 and 120 the edge ends up with 370.
  delay->set_delay_with_unateness(DB_CLOCK0, enable_buried, atom);
  delay->add_ff_node_delay(enable_buried, LQR_TCO, atom);
  delay->add_delay_with_unateness(enable_buried, reg_buried, atom);
  // The new edge still has no source; visiting the enable term supplies it. An edge found in an
  // update is already wired at both ends.
  if (!visitor->update_rbq_only()) visitor->visit_iterm(enable_iterm, edge, true);
  return edge;
}

}  // namespace

void ZEP_BDL_VISITOR::visit_bdl_lvds_tx(GNR_ATOM_BDL_LVDS_TX* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM, "original_oterm != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}}, ZEP_BUILT_UNLESS_SHOULD_BUILD};
  check_visit_entry(atom, original_oterm, s_opening);
  // The channel-to-channel skew of the device, read from the first transmitter visited.
  if (m_netlist->get_tccs() == GNR_ILLEGAL_KVS_DELAY) {
    // The illegal value in the netlist means that no skew has been read yet. This stands before
    // the hand-over test, so a transmitter that is already built can supply the value as well.
    const int32_t tccs = atom->get_timing_value(TV_TCCS);
    zep_debug("Found constant TCCS = %d", static_cast<int>(tccs));
    m_netlist->set_tccs(tccs);
  }
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_opening.built)) return;

  const bool bypass = atom->bypass_serializer();
  RBQ_NODE* node = nullptr;
  // In bypass the path built runs from the DB_CLOCK0 input straight to the data output. There is
  // no output register, no enable and no input registers, so the whole block further down is
  // skipped.
  if (bypass) {
    node = get_or_create_comb_node_for_oterm(original_oterm);
    create_data_to_output_edge_and_visit(atom, node, DB_CLOCK0, DB_DATA_OUT, 0);
  } else {
    // Only the visited output gets a node in this visit, unlike the PLL visit, which builds all
    // its outputs at once.
    node = get_or_create_reg_node_for_oterm(original_oterm, nullptr);
    // The register's delay to the output pin is put on the edges leaving the node, while the micro
    // delays of the next call belong to the register itself.
    set_cell_delay_on_fanout_edges(node, BUR_LVDS_OUT, DB_DATA_OUT, atom, -1);
    set_register_micro_delays(BUR_LVDS_OUT, node, atom, false);
    create_register_clock_edge(atom, node, DB_CLOCK0, BUR_LVDS_OUT, 0);
  }
  // Set for the bypassed and the serialized output alike, so the flag does not tell whether the
  // node is a register.
  node->set_flag(FLAG_LVDS_TX_OUT);
  if (atom->is_used_as_outclk()) node->set_flag(FLAG_LVDS_TX_OUTCLK);

  if (!bypass) {
    // The maximum value stands for no choice yet; the check after the selection catches an atom
    // that implements neither enable.
    DB_INPUT_PORT_TYPE enable_input = DB_MAX_INPUT_PORT_TYPE;
    GNR_ATOM_ITERM* enable0 = atom->get_input_term_by_type(DB_ENABLE0, 0);
    // A connected DB_ENABLE0 wins. Otherwise IN_LVDS_ENABLE1 is taken if the atom implements it,
    // connected or not, and DB_ENABLE0 is the last resort. If DB_ENABLE0 is open and
    // IN_LVDS_ENABLE1 is not implemented, DB_ENABLE0 is chosen and the connection check below
    // stops the visit.
    if (atom->implements(DB_ENABLE0) && enable0 != nullptr && enable0->is_connected()) {
      enable_input = DB_ENABLE0;
    } else if (atom->implements(IN_LVDS_ENABLE1)) {
      enable_input = IN_LVDS_ENABLE1;
    } else if (atom->implements(DB_ENABLE0)) {
      enable_input = DB_ENABLE0;
    }
    ZEP_CHECK(enable_input != ::DB_MAX_INPUT_PORT_TYPE, "enable_input != ::DB_MAX_INPUT_PORT_TYPE");
    GNR_ATOM_ITERM* enable_iterm = atom->get_input_term_by_type(enable_input, 0);
    ZEP_CHECK(enable_iterm != 0, "enable_iterm != 0");
    const bool enable_iterm_is_connected = enable_iterm->is_connected();
    ZEP_CHECK(enable_iterm_is_connected, "enable_iterm_is_connected");
    check_clock0(atom);

    // One input register per connected data input, named after the visited term.
    for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* data_iterm = *it;
      if (data_iterm == nullptr || !data_iterm->is_used_as(IN_LVDS_DATA) || !data_iterm->is_connected()) continue;
      // The index keeps the registers of one transmitter apart: data input 3 gives in3.
      const std::string name = format("in%d", static_cast<int>(data_iterm->get_index()));
      RBQ_NODE* reg = create_buried_reg_node(atom, original_oterm->get_instance_name(), name.c_str(), false, false);
      set_register_micro_delays(BUR_LVDS_TX_IN, reg, atom, false);
      // The input registers are clocked through the enable, whereas the output register above
      // takes DB_CLOCK0 directly.
      enable_clock_edge(this, atom, reg, enable_iterm, BUR_LVDS_TX_ENABLE, BUR_LVDS_TX_IN);
      if (RBQ_EDGE* data_edge = create_edge_for_iterm(m_segment, atom, reg, data_iterm, EDGE_DATA)) {
        // The delay is written in every mode, while the recursion into the data input happens only
        // when building.
        data_edge->get_delay()->set_delay_with_unateness(IN_LVDS_DATA, BUR_LVDS_TX_IN, atom);
        if (!update_rbq_only()) visit_iterm(data_iterm, data_edge, true);
      }
    }
  }

  // Both branches above made a node for the visited output, so a missing one here means the build
  // failed.
  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

void ZEP_BDL_VISITOR::visit_bdl_lvds_rx(GNR_ATOM_BDL_LVDS_RX* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  // Checked here because is_dpa_enabled is called on the atom before either builder runs its own
  // entry checks.
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  if (atom->is_dpa_enabled()) {
    build_lvds_rx_dpa(atom, original_oterm, original_visitor_wex_edge);
  } else {
    build_lvds_rx_no_dpa(atom, original_oterm, original_visitor_wex_edge);
  }
}

namespace {

// Shared by both receiver builders, so the two modes have the same entry conditions.
constexpr ZEP_VISIT_OPENING s_lvds_rx_opening = {
    {{ZEP_GIVEN_TERM, "original_oterm != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}}, ZEP_BUILT_UNLESS_SHOULD_BUILD};

}  // namespace

void ZEP_BDL_VISITOR::build_lvds_rx_no_dpa(GNR_ATOM_BDL_LVDS_RX* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_lvds_rx_opening)) return;

  // The first output term stands for the shift register; the others are the parallel outputs.
  GNR_ATOM_OTERM* shift_oterm = nullptr;
  // Stops at the first entry that is not null. The loop over the parallel outputs further down
  // must skip that same entry.
  for (auto it = atom->begin_oterm(); it != atom->end_oterm() && shift_oterm == nullptr; ++it) shift_oterm = *it;
  ZEP_CHECK(shift_oterm != 0, "shift_oterm != 0");
  // Named after the first output and not the visited one, so the name is the same whichever output
  // the visit came through.
  RBQ_NODE* tmp_reg_node = create_buried_reg_node(atom, shift_oterm->get_instance_name(), "~in", false, false);
  set_register_micro_delays(BUR_LVDS_RX_SHIFT, tmp_reg_node, atom, false);
  create_register_clock_edge(atom, tmp_reg_node, DB_CLOCK0, BUR_LVDS_RX_SHIFT, 0);
  tmp_reg_node->set_flag(FLAG_LVDS_RX_SHIFT);
  ZEP_CHECK(tmp_reg_node != 0 && tmp_reg_node->is_reg_or_latch(), "tmp_reg_node != 0");
  // Replaces the setup time with the device's receiver value. It has to follow
  // set_register_micro_delays, which fills the register's micro delays from the buried type.
  tmp_reg_node->set_micro_delay(RBQ_TSU, atom->get_timing_value(TV_LVDS_RX_SETUP));
  create_edges_for_all_usages(atom, tmp_reg_node, IN_LVDS_DATA, BUR_LVDS_RX_SHIFT, 0);

  // use_enable1 only states a preference. Both ports must be implemented, but one connected term
  // is enough: if IN_LVDS_ENABLE1 is preferred and left open, DB_ENABLE0 is used.
  const DB_INPUT_PORT_TYPE enable_input = atom->use_enable1() ? IN_LVDS_ENABLE1 : DB_ENABLE0;
  const DB_INPUT_PORT_TYPE alternate_input = atom->use_enable1() ? DB_ENABLE0 : IN_LVDS_ENABLE1;
  ZEP_CHECK(atom->implements(enable_input), "gnr_node->implements(enable_input)");
  ZEP_CHECK(atom->implements(alternate_input), "gnr_node->implements(alternate_input)");
  GNR_ATOM_ITERM* enable_iterm = atom->get_input_term_by_type(enable_input, 0);
  if (enable_iterm == nullptr || !enable_iterm->is_connected())
    enable_iterm = atom->get_input_term_by_type(alternate_input, 0);
  ZEP_CHECK(enable_iterm != NULL, "enable_iterm != NULL");
  // After the fallback there is no third choice, so two open enables stop the visit here.
  ZEP_CHECK(enable_iterm->is_connected(), "enable_iterm->is_connected()");
  check_clock0(atom);

  bool first = true;
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* parallel_oterm = *it;
    // Nulls are passed over before the first-output test, so the entry skipped below is the one
    // held in shift_oterm.
    if (parallel_oterm == nullptr) continue;
    if (first) {
      first = false;
      continue;
    }
    // No fanout test here: each parallel output gets its register, read or not, so a later visit
    // through it finds the node.
    RBQ_NODE* reg = get_or_create_reg_node_for_oterm(parallel_oterm, nullptr);
    set_register_micro_delays(BUR_LVDS_OUT, reg, atom, false);
    set_cell_delay_on_fanout_edges(reg, BUR_LVDS_OUT, DB_DATA_OUT, atom, -1);
    // The parallel registers are clocked through the enable path, unlike the shift register, which
    // DB_CLOCK0 clocks directly. One enable term serves all of them.
    enable_clock_edge(this, atom, reg, enable_iterm, BUR_LVDS_RX_ENABLE, BUR_LVDS_OUT);
  }

  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

void ZEP_BDL_VISITOR::build_lvds_rx_dpa(GNR_ATOM_BDL_LVDS_RX* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_lvds_rx_opening)) return;

  // Filled by the loop over the outputs and read by the one after it, so the output nodes exist
  // before the first clock edge is made.
  ZEP_NODE_VECTOR data_regs;
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    // The lines after this use the term directly, so a null entry has to be dropped here together
    // with the unread outputs.
    if (!has_fanout(oterm)) continue;
    if (oterm->is_used_as(DB_DATA_OUT)) {
      RBQ_NODE* reg = get_or_create_reg_node_for_oterm(oterm, nullptr);
      set_register_micro_delays(BUR_LVDS_OUT, reg, atom, false);
      set_cell_delay_on_fanout_edges(reg, BUR_LVDS_OUT, DB_DATA_OUT, atom, -1);
      data_regs.push_back(reg);
    } else if (oterm->is_used_as(OUT_LVDS_13)) {
      get_or_create_comb_node_for_oterm(oterm);
    }
  }
  for (RBQ_NODE* node : data_regs) {
    ZEP_CHECK(node != 0, "node != 0");
    // With phase alignment the output registers are clocked by DB_CORE_CLK; the enable and
    // DB_CLOCK0 used by the other builder play no part.
    create_register_clock_edge(atom, node, DB_CORE_CLK, BUR_LVDS_OUT, 0);
  }

  // The phase-alignment registers, where their inputs are connected.
  auto dpa_register = [&](int observable, DB_BURIED_PORT_TYPE buried) {
    // The index of the observable output equals the number of the buried register type, 118 or
    // 120. The term has to exist, since it carries the register's node.
    GNR_ATOM_OTERM* observable_oterm = oterm_of(atom, DB_OBSERVABLE_OUT, observable);
    ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
    RBQ_NODE* reg = get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
    set_register_micro_delays(buried, reg, atom, false);
    return reg;
  };
  GNR_ATOM_ITERM* dpa_data = iterm_of(atom, IN_LVDS_DPA_DATA);
  // The register and its observable output are needed only for a connected input, so an open one
  // is passed over without any check.
  if (dpa_data != nullptr && dpa_data->is_connected()) {
    RBQ_NODE* reg = dpa_register(118, BUR_LVDS_DPA_118);
    create_edges_for_all_usages(atom, reg, IN_LVDS_DPA_DATA, BUR_LVDS_DPA_118, 0);
    create_register_clock_edge(atom, reg, DB_CORE_CLK, BUR_LVDS_DPA_118, 0);
  }
  GNR_ATOM_ITERM* dpa_clear = iterm_of(atom, IN_LVDS_SYNCH_CLEAR);
  if (dpa_clear != nullptr && dpa_clear->is_connected()) {
    RBQ_NODE* reg = dpa_register(120, BUR_LVDS_DPA_120);
    create_edges_for_all_usages(atom, reg, IN_LVDS_SYNCH_CLEAR, BUR_LVDS_DPA_120, 0);
    // DB_ARESET ends in the same register as the synchronous clear, so it gets edges here only
    // when the synchronous clear is connected.
    create_edges_for_all_usages(atom, reg, DB_ARESET, BUR_LVDS_DPA_120, 0);
    create_register_clock_edge(atom, reg, DB_CORE_CLK, BUR_LVDS_DPA_120, 0);
  }

  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

// =============================================================================================
// Transceiver receiver and its phase-compensation FIFO

namespace {

constexpr DB_OUTPUT_PORT_TYPE OUT_CDR_207 = out(207);
constexpr DB_OUTPUT_PORT_TYPE OUT_RECOVERED_CLOCK = out(243);
constexpr DB_OUTPUT_PORT_TYPE OUT_WRITE_ENABLE = out(237);
constexpr DB_OUTPUT_PORT_TYPE OUT_READ_ENABLE = out(238);
constexpr DB_INPUT_PORT_TYPE IN_RATE_MATCH_CLOCK = in(199);
constexpr DB_INPUT_PORT_TYPE IN_CDR_WRITE_ENABLE = in(32);
constexpr DB_INPUT_PORT_TYPE IN_CDR_READ_ENABLE = in(44);
constexpr DB_BURIED_PORT_TYPE BUR_FIFO = DB_PHASE_COMP_FIFO;  // 112
constexpr DB_BURIED_PORT_TYPE BUR_RECOVERED_CLOCK = bur(113);
constexpr DB_BURIED_PORT_TYPE BUR_READ_ENABLE = bur(126);
constexpr DB_BURIED_PORT_TYPE BUR_WRITE_ENABLE = bur(127);
// Masks for the receiver's flag word. The first doubles multiply_period_by for the recovered
// clock, the second does so for the clock output.
constexpr uint32_t CDR_FLAG_DOUBLE_RECOVERED = 0x1;
constexpr uint32_t CDR_FLAG_DOUBLE_CLOCK_OUT = 0x8;

// The buried register type of a receiver output used as `usage`; 287 for none.
DB_BURIED_PORT_TYPE cdr_register_type(int32_t usage) {
  if (usage == DB_DATA_OUT || usage == OUT_CDR_207 || (usage >= 186 && usage <= 190)) return BUR_FIFO;
  // Four consecutive usages map to four consecutive register types: 198 gives 122 and 201 gives
  // 125.
  if (usage >= 198 && usage <= 201) return bur(122 + (usage - 198));
  return DB_MAX_BURIED_PORT_TYPE;
}

// The first usage of the term that the receiver builds a register or the clock output for; 0
// for a plain combinational output.
int32_t cdr_usage(const GNR_ATOM_OTERM* oterm) {
  // The order is a priority, because the first match is returned. A term used as both 207 and 198
  // counts as 207 and so becomes a BUR_FIFO register.
  static constexpr int32_t usages[] = {3, 207, 22, 186, 187, 188, 189, 190, 198, 199, 200, 201};
  for (int32_t u : usages)
    if (oterm->is_used_as(out(u))) return u;
  return 0;
}

}  // namespace

void ZEP_BDL_VISITOR::visit_bdl_cdr_rx(GNR_ATOM_BDL_CDR_RX* atom, GNR_ATOM_OTERM* original_oterm,
                                       RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM_AND_ATOM, "(original_oterm != 0) && (gnr_node != 0)"}, {ZEP_GIVEN_NETLIST, "m_netlist != 0"}},
      ZEP_BUILT_UNLESS_SHOULD_BUILD};
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_opening)) return;

  ZEP_TORVEXGX_HSSI_RX_UTIL rx_util;
  const bool rate_match = rx_util.use_rate_match_fifo(atom);
  const uint32_t flags = atom->get_flag_word();
  const ZEP_DELAY_LEGALITY legality{m_check_delay_legality, m_show_illegal_delay_message};
  GNR_ATOM_OTERM* observable_oterm = oterm_of(atom, OUT_RECOVERED_CLOCK);
  ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
  // Made first and without a fanout test, because the clock output and the write enable register
  // use this node as their source. Both output loops skip the term so that it is not handled again
  // as an ordinary output.
  RBQ_NODE* rec_clk_node = get_or_create_comb_node_for_oterm(observable_oterm);

  // The outputs' nodes; the clock output is driven from the rate-match FIFO's clock input or
  // from the recovered clock.
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!has_fanout(oterm) || oterm == observable_oterm) continue;
    const int32_t usage = cdr_usage(oterm);
    if (usage == DB_CLOCK_OUT) {
      RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(oterm);
      ZEP_CHECK(new_node != 0, "new_node != 0");
      RBQ_EDGE* clk_edge = nullptr;
      // Starts as illegal so that nothing is added unless one of the two branches finds a legal
      // delay.
      int32_t delay = GNR_ILLEGAL_KVS_DELAY;
      bool legal = false;
      if (rate_match) {
        delay = atom->get_input_output_delay(IN_RATE_MATCH_CLOCK, DB_CLOCK_OUT, true);
        // The legality rule is asked only when the delay is the illegal marker; any other value
        // passes at once.
        legal = delay != GNR_ILLEGAL_KVS_DELAY || zep_legal_delay(legality, atom, IN_RATE_MATCH_CLOCK, DB_CLOCK_OUT);
        GNR_ATOM_ITERM* iterm = iterm_of(atom, IN_RATE_MATCH_CLOCK);
        ZEP_CHECK(iterm != 0, "iterm != 0");
        // The delay goes to the interconnect element: that is what an update clears.
        clk_edge = clock_edge_from_iterm(this, new_node, iterm, RBQ_IC);
        if (clk_edge != nullptr && !update_rbq_only()) visit_iterm(iterm, clk_edge, true);
      } else {
        delay = atom->get_buried_output_delay(BUR_RECOVERED_CLOCK, DB_CLOCK_OUT, true);
        legal = delay != GNR_ILLEGAL_KVS_DELAY || zep_legal_delay(legality, atom, BUR_RECOVERED_CLOCK, DB_CLOCK_OUT);
        RBQ_NODE* tmp_rec_clk_node = rec_clk_node;
        ZEP_CHECK(tmp_rec_clk_node != 0, "tmp_rec_clk_node != 0");
        if (update_rbq_only()) {
          // This edge has no input term to search by, since it starts at a node of the same atom.
          // It is found from its source side instead, and it must exist because the build makes
          // one for each such output.
          clk_edge = tmp_rec_clk_node->get_fanout_edges().find_edge_with_destination(new_node);
          ZEP_CHECK(clk_edge != 0, "clk_edge != 0");
          RBQ_DELAY_LOCK lock(clk_edge->get_delay());
          // The delay is added again below, so the old value has to go first.
          clk_edge->get_delay()->clear_delay(RBQ_IC);
        } else {
          clk_edge = create_edge(DB_CLOCK);
          // Both ends are wired at once because both nodes are already known. No recursion is
          // needed, unlike the edge from the rate-match clock input.
          wire_edge_to_destination(clk_edge, new_node, ZEP_FANIN_CLOCK);
          wire_edge_from_source(clk_edge, tmp_rec_clk_node);
        }
      }
      // The edge is null when the rate-match clock term exists but is unusable. The output then
      // keeps its node without a clock edge.
      if (clk_edge != nullptr && legal) {
        RBQ_DELAY_LOCK lock(clk_edge->get_delay());
        clk_edge->get_delay()->add_delay(RBQ_IC, delay);
      }
      continue;
    }
    const DB_BURIED_PORT_TYPE buried = cdr_register_type(usage);
    // Usages without a register type, including the 0 from cdr_usage, end as combinational nodes.
    if (buried == DB_MAX_BURIED_PORT_TYPE) {
      get_or_create_comb_node_for_oterm(oterm);
      continue;
    }
    RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
    ZEP_CHECK(reg_node != 0, "reg_node != 0");
    set_register_micro_delays(buried, reg_node, atom, false);
    // The data outputs' delays are those of the data output.
    const DB_OUTPUT_PORT_TYPE delay_output = usage == OUT_CDR_207 ? DB_DATA_OUT : out(usage);
    set_cell_delay_on_fanout_edges(reg_node, buried, delay_output, atom, -1);
  }

  // The registers' clock edges and the clock output's record.
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!has_fanout(oterm) || oterm == observable_oterm) continue;
    const int32_t usage = cdr_usage(oterm);
    if (usage == DB_CLOCK_OUT) {
      if (update_rbq_only()) continue;
      RBQ_PLL_CLOCK_INFO pll_clk_info;
      pll_clk_info.m_atom_id = static_cast<int32_t>(atom->get_id());
      pll_clk_info.duty_cycle = BIG_FRACTION(50, 100);
      GNR_ATOM_ITERM* rate_match_iterm = iterm_of(atom, IN_RATE_MATCH_CLOCK);
      // The record names the output its clock comes from instead of an input period. With rate
      // matching that is the driver of the FIFO's clock input, otherwise the recovered clock
      // output.
      pll_clk_info.link_to_source_oterm(rate_match ? (rate_match_iterm ? rate_match_iterm->get_source() : nullptr)
                                                   : observable_oterm);
      // The factor applies to the period: with the flag set, a source period of 4000 gives 8000,
      // which is half the frequency.
      pll_clk_info.multiply_period_by = (flags & CDR_FLAG_DOUBLE_CLOCK_OUT) != 0 ? 2 : 1;
      pll_clk_info.divide_period_by = 1;
      pll_clk_info.min_lock_period = GNR_ILLEGAL_KVS_DELAY;
      pll_clk_info.max_lock_period = ZEP_MAX_LOCK_PERIOD;
      set_pll_clock_info(m_netlist->get_rbq_node_from_oterm(oterm), pll_clk_info);
      continue;
    }
    const DB_BURIED_PORT_TYPE buried = cdr_register_type(usage);
    // Output 207 got its register and delays in the first loop but takes no clock edge here,
    // although its register type is BUR_FIFO.
    if (buried == DB_MAX_BURIED_PORT_TYPE || usage == OUT_CDR_207) continue;
    RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(oterm);
    // The node filed under the output need not be the register itself. The register then sits one
    // edge upstream, and a single input edge is required so that the step back leads to one node
    // only.
    if (!new_node->is_reg_or_latch()) {
      ZEP_CHECK(new_node->fanin_edges_size() == 1, "new_node->fanin_edges_size() == 1");
      new_node = m_netlist->get_edge_by_id(*new_node->begin_fanin())->get_src_node();
      ZEP_CHECK(new_node != 0, "new_node != 0");
    }
    create_register_clock_edge(atom, new_node, DB_CORE_CLK, buried, 0);
  }

  // The recovered clock: its period from the receiver's input clock.
  RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(observable_oterm);
  ZEP_CHECK(new_node != 0, "new_node != 0");
  // The recovered clock's node is combinational, yet it takes a clock edge. This edge is also the
  // key under which the input period is entered and read back below.
  RBQ_EDGE* new_clk_edge = create_register_clock_edge(atom, new_node, DB_CRU_CLK, BUR_RECOVERED_CLOCK, 0);
  if (!update_rbq_only()) {
    RBQ_PLL_CLOCK_INFO pll_clk_info;
    pll_clk_info.m_atom_id = static_cast<int32_t>(atom->get_id());
    pll_clk_info.add_in_clk_period(new_clk_edge, atom->get_input_clock_period(), BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
    pll_clk_info.duty_cycle = BIG_FRACTION(50, 100);
    ZEP_CHECK(atom->get_fast_clk_period() != 0, "gnr_node->get_fast_clk_period() != 0");
    // The ratio of the two clock periods: 8000 over 2000 gives 4, and the doubling flag makes it
    // 8. The divisor is checked for zero just before.
    pll_clk_info.multiply_period_by = atom->get_second_clock_period() / atom->get_fast_clk_period();
    if ((flags & CDR_FLAG_DOUBLE_RECOVERED) != 0) pll_clk_info.multiply_period_by *= 2;
    pll_clk_info.divide_period_by = atom->get_divide_factor();
    pll_clk_info.min_lock_period = GNR_ILLEGAL_KVS_DELAY;
    pll_clk_info.max_lock_period = ZEP_MAX_LOCK_PERIOD;
    // Reads back the period entered under this edge, so a receiver without a valid input clock
    // period stops here instead of producing a derived clock from the illegal marker.
    ZEP_CHECK(pll_clk_info.get_in_clk_period(new_clk_edge) != GNR_ILLEGAL_KVS_DELAY,
              "pll_clk_info.get_in_clk_period(new_clk_edge) != GNR_ILLEGAL_KVS_DELAY");
    ZEP_CHECK(pll_clk_info.multiply_period_by != 0, "pll_clk_info.multiply_period_by != 0");
    ZEP_CHECK(pll_clk_info.divide_period_by != 0, "pll_clk_info.divide_period_by != 0");
    set_pll_clock_info(new_node, pll_clk_info);
  }

  // The generic FIFO's enable registers; the recovered clock clocks the write enable.
  if (atom->in_generic_fifo_mode()) {
    GNR_ATOM_ITERM* read_enable = iterm_of(atom, IN_CDR_READ_ENABLE);
    if (read_enable != nullptr && read_enable->is_connected()) {
      // The observable output is demanded only once the input is known to be connected, so an atom
      // that leaves the enable open needs none.
      GNR_ATOM_OTERM* re_observable_oterm = oterm_of(atom, OUT_READ_ENABLE);
      ZEP_CHECK(re_observable_oterm != 0, "re_observable_oterm != 0");
      RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(re_observable_oterm, nullptr);
      ZEP_CHECK(reg_node != 0, "reg_node != 0");
      set_register_micro_delays(BUR_READ_ENABLE, reg_node, atom, false);
      create_data_to_buried_edge_and_visit(atom, reg_node, IN_CDR_READ_ENABLE, BUR_READ_ENABLE, EDGE_DATA);
      create_register_clock_edge(atom, reg_node, DB_CORE_CLK, BUR_READ_ENABLE, 0);
    }
    GNR_ATOM_ITERM* write_enable = iterm_of(atom, IN_CDR_WRITE_ENABLE);
    if (write_enable != nullptr && write_enable->is_connected()) {
      GNR_ATOM_OTERM* we_observable_oterm = oterm_of(atom, OUT_WRITE_ENABLE);
      ZEP_CHECK(we_observable_oterm != 0, "we_observable_oterm != 0");
      RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(we_observable_oterm, nullptr);
      ZEP_CHECK(reg_node != 0, "reg_node != 0");
      set_register_micro_delays(BUR_WRITE_ENABLE, reg_node, atom, false);
      create_data_to_buried_edge_and_visit(atom, reg_node, IN_CDR_WRITE_ENABLE, BUR_WRITE_ENABLE, EDGE_DATA);
      ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
      RBQ_NODE* tmp_rec_clk_node = m_netlist->get_rbq_node_from_oterm(observable_oterm);
      ZEP_CHECK(tmp_rec_clk_node != 0, "tmp_rec_clk_node != 0");
      // The clock of this register comes from inside the atom, so there is no input term to make
      // the edge from. A buried-to-buried edge of type DB_CLOCK from the recovered clock's node
      // takes its place, where the read enable uses DB_CORE_CLK.
      create_buried_to_buried_delay_edge(atom, tmp_rec_clk_node, reg_node, BUR_RECOVERED_CLOCK, BUR_WRITE_ENABLE, DB_CLOCK);
    }
  }
  // An output without a fanout was given no node above, so the visited term may lack one.
  hand_over_or_drop(atom, original_oterm, original_visitor_wex_edge);
}

namespace {

// The FIFO's inputs and the observable outputs of their registers.
struct FIFO_PORT {
  DB_INPUT_PORT_TYPE input;
  DB_OUTPUT_PORT_TYPE observable;
};
// Both uses read this one table: the observable column keeps those outputs out of the
// combinational loop, and the whole row pairs an input with the output that carries its register.
// A new input needs only a new row.
constexpr FIFO_PORT FIFO_PORTS[] = {{in(19), out(236)}, {in(223), out(234)}, {in(224), out(235)}};

bool is_fifo_observable(const GNR_ATOM_OTERM* oterm) {
  for (const FIFO_PORT& p : FIFO_PORTS)
    if (oterm->is_used_as(p.observable)) return true;
  return false;
}

}  // namespace

void ZEP_BDL_VISITOR::visit_bdl_phase_comp_fifo(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM_AND_ATOM, "(original_oterm != 0) && (gnr_node != 0)"}, {ZEP_GIVEN_NETLIST, "m_netlist != 0"}},
      ZEP_BUILT_UNLESS_SHOULD_BUILD};
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_opening)) return;

  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    // The observable outputs are left out because the next loop gives them register nodes, and a
    // combinational node made here would take their place.
    if (has_fanout(oterm) && !is_fifo_observable(oterm)) get_or_create_comb_node_for_oterm(oterm);
  }
  // A register per usage of each connected input.
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (iterm == nullptr || !iterm->is_connected()) continue;
    for (const FIFO_PORT& p : FIFO_PORTS) {
      if (!iterm->is_used_as(p.input)) continue;
      // The input's index picks the output, so bit 5 of a bus gets its register on observable
      // output 5 and the bits stay separate.
      GNR_ATOM_OTERM* observable_oterm = atom->get_output_term_by_type(p.observable, iterm->get_index());
      ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
      RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
      ZEP_CHECK(reg_node != 0, "reg_node != 0");
      set_register_micro_delays(BUR_FIFO, reg_node, atom, false);
      create_edges_for_all_usages(atom, reg_node, iterm->get_any_usage_as(), BUR_FIFO, iterm->get_index());
      // The clock has index 0 for all the registers, whatever the index of their data input.
      create_register_clock_edge(atom, reg_node, DB_CORE_CLK, BUR_FIFO, 0);
    }
  }
  hand_over_or_drop(atom, original_oterm, original_visitor_wex_edge);
}

// =============================================================================================
// Register block and source-only atoms

namespace {

constexpr DB_BURIED_PORT_TYPE BUR_REGISTER_BLOCK = bur(28);
// The visit loops over these inputs for each register output, so every output register receives
// edges from all three.
constexpr DB_INPUT_PORT_TYPE REGISTER_BLOCK_INPUTS[] = {in(259), in(257), in(258)};

// Used by the register block and by the source-only types 23 and 25.
constexpr ZEP_VISIT_OPENING s_block_opening = {{{ZEP_GIVEN_TERM_AND_ATOM, "(original_oterm != 0) && (gnr_node != 0)"}},
                                               ZEP_BUILT_UNLESS_SHOULD_BUILD};

}  // namespace

void ZEP_BDL_VISITOR::visit_bdl_register_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_block_opening)) return;

  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!has_fanout(oterm)) continue;
    // Any other output that is read becomes a combinational node with no input edge from this
    // visit.
    if (!oterm->is_used_as(DB_REG_OUT)) {
      get_or_create_comb_node_for_oterm(oterm);
      continue;
    }
    RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
    ZEP_CHECK(reg_node != 0, "reg_node != 0");
    set_register_micro_delays(BUR_REGISTER_BLOCK, reg_node, atom, false);
    set_cell_delay_on_fanout_edges(reg_node, BUR_REGISTER_BLOCK, DB_REG_OUT, atom, -1);
  }
  // A second pass over the same outputs, so their nodes exist before edges are built into any of
  // them.
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!has_fanout(oterm) || !oterm->is_used_as(DB_REG_OUT)) continue;
    RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
    // The same step as in the receiver: if the output's own node is not a register, its single
    // input edge leads back to the one that is.
    if (!node->is_reg_or_latch()) {
      ZEP_CHECK(node->fanin_edges_size() == 1, "node->fanin_edges_size() == 1");
      node = m_netlist->get_edge_by_id(*node->begin_fanin())->get_src_node();
      ZEP_CHECK(node != 0, "node != 0");
    }
    RBQ_NODE* reg_node = node->cast_to_reg();
    ZEP_CHECK(reg_node != 0, "reg_node != 0");
    create_register_clock_edge(atom, reg_node, DB_CLOCK, BUR_REGISTER_BLOCK, 0);
    for (DB_INPUT_PORT_TYPE input : REGISTER_BLOCK_INPUTS)
      create_edges_for_all_usages(atom, reg_node, input, BUR_REGISTER_BLOCK, 0);
    // An edge from the register to itself, which times the path that leaves the block's register
    // and returns to it internally.
    create_buried_to_buried_delay_edge(atom, reg_node, reg_node, BUR_REGISTER_BLOCK, BUR_REGISTER_BLOCK, EDGE_DATA);
  }

  // A node exists only for outputs with a fanout, so the visited output must have one or the check
  // stops the visit.
  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

// Types 23 and 25: every used output is a start point.
void ZEP_BDL_VISITOR::visit_bdl_source_23(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_block_opening)) return;
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it)
    if (has_fanout(*it)) get_or_create_comb_node_for_oterm(*it);
  // Since nodes are made only for outputs that are read, this visit must come through an output
  // with a fanout.
  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

void ZEP_BDL_VISITOR::visit_bdl_source_25(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  // Type 25 has its own visit operation but is built exactly like type 23, so a change to that
  // body changes both.
  visit_bdl_source_23(atom, original_oterm, original_visitor_wex_edge);
}

// Type 21: only the visited output, when it has a fanout.
void ZEP_BDL_VISITOR::visit_bdl_source_21(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM_AND_ATOM, "(original_oterm != 0) && (gnr_node != 0)"}, {ZEP_GIVEN_NETLIST, "m_netlist != 0"}},
      ZEP_BUILT_UNLESS_SHOULD_BUILD};
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_opening)) return;
  // Without a fanout no node is made, and the call below then drops the waiting edge and writes a
  // debug line. Types 23 and 25 stop at a check in that case.
  if (original_oterm->has_fanout()) get_or_create_comb_node_for_oterm(original_oterm);
  hand_over_or_drop(atom, original_oterm, original_visitor_wex_edge);
}
