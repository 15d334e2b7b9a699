// The build driver: the passes of each entry operation in order, the output terms the walk starts
// at, the pending list drained last in first out, visit_iterm's nodes and edges, the PLL pass,
// the update-only stop rules, the delay-cache step, the user auto-SDC file and the small
// operations of the walk. The visitor is the test subclass, whose visit_atom records the visits.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_nrv/jov_nrv.h"
#include "kvs_rbq/rbq_delay.h"
#include "db_gnr_re/db_gnr_re.h"
#include "vke_dev/vke_dev.h"
#include "visitor_test_support.h"

namespace {

// Two pads, a register block fed by both and a combinational block fed by the register.
const char kSmallDesign[] = R"(include default_types.fx
family 7
atom 1 407 top|clk_pad
  bit 5
  out 116 0
atom 2 407 top|din_pad
  out 116 0
atom 3 408 top|reg
  in 7 0 <- 1.116.0 ic 31 29
  in 12 0 <- 2.116.0 ic 41 39
  out 10 0
  out 9 0
atom 4 409 top|lut
  in 12 0 <- 3.10.0 ic 51 49
  out 9 0
)";

bool has_debug_text(const std::string& text) {
  for (const MSG_DEBUG_LINE& l : msg_debug_lines())
    if (l.text == text && l.module == "ZEP" && l.level == 2) return true;
  return false;
}

GNR_ATOM_NODE* atom_of(ZEP_TEST_HOST& host, uint32_t id) { return host.design().netlist().get_atom(id); }

TEST(VisitorDriver, FullBuildRunsThePassesInOrder) {
  ZEP_TEST_HOST host(kSmallDesign);
  nrv_profiler_clear();
  ZEP_TEST_VISITOR v(&host.args());
  v.build_rbq_netlist();
  EXPECT_EQ(v.calls, (std::vector<std::string>{
                         "build_rbq_netlist_for_all_atoms", "build_or_update_rbq_netlist_for_atoms",
                         "add_clock_constraint_flow", "update_pll_timing_for_atoms",
                         "apply_user_auto_sdc_file", "apply_wex_guard_band", "build_rbq_re_hops",
                         "dump_used_delays", "rebuild_connectivity_hash"}));
  EXPECT_EQ(nrv_profiler_scope_names(),
            (std::vector<std::string>{"zep_build_rbq_netlist_for_all_atoms", "zep_build_rbq_re_hops"}));
  EXPECT_TRUE(host.netlist().is_built());
  // Every atom reaches the register-timing step, in netlist order.
  EXPECT_EQ(v.register_timing_atoms, (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST(VisitorDriver, FullBuildOfAnEmptyDesignRunsToTheEnd) {
  ZEP_TEST_HOST host(7);
  ZEP_TEST_VISITOR v(&host.args());
  v.build_rbq_netlist();
  EXPECT_TRUE(host.netlist().is_built());
  EXPECT_TRUE(v.visits.empty());
  EXPECT_EQ(v.calls.size(), 9u);
}

TEST(VisitorDriver, RebuildRunsItsPassesAndReportsProgress) {
  ZEP_TEST_HOST host(kSmallDesign);
  std::vector<uint32_t> changed = {3, 4, 9};
  host.args().atom_id_vec = &changed;
  host.args().sync_mode = 1;
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { v.rebuild_rbq_netlist(); }), "");
  EXPECT_TRUE(has_debug_text("Rebuilding 3 / 4 atoms in the atom_netlist (75 percent of atoms)"));
  const std::vector<std::string> scopes = nrv_profiler_scope_names();
  EXPECT_NE(std::find(scopes.begin(), scopes.end(), "zep_rebuild_rbq_netlist_for_atoms"), scopes.end());
}

struct PROGRESS_CASE {
  size_t changed;
  uint32_t atoms;
  const char* text;
};

// The share is computed in single precision and truncated; an empty atom netlist gives 0.
TEST(VisitorDriver, RebuildProgressText) {
  const PROGRESS_CASE cases[] = {
      {3, 7, "Rebuilding 3 / 7 atoms in the atom_netlist (42 percent of atoms)"},
      {2, 3, "Rebuilding 2 / 3 atoms in the atom_netlist (66 percent of atoms)"},
      {0, 5, "Rebuilding 0 / 5 atoms in the atom_netlist (0 percent of atoms)"},
      {3, 0, "Rebuilding 3 / 0 atoms in the atom_netlist (0 percent of atoms)"},
      {0, 0, "Rebuilding 0 / 0 atoms in the atom_netlist (0 percent of atoms)"},
  };
  for (const PROGRESS_CASE& c : cases) {
    SCOPED_TRACE(c.text);
    ZEP_TEST_HOST host(7, 1);
    for (uint32_t i = 0; i < c.atoms; ++i) host.design().add_atom(100 + i, 408, ("top|a" + std::to_string(i)).c_str());
    std::vector<uint32_t> changed(c.changed, 100);
    host.args().atom_id_vec = &changed;
    ZEP_TEST_VISITOR v(&host.args());
    msg_clear_debug_lines();
    (void)zep_internal_error_of([&] { v.rebuild_rbq_netlist_for_atoms(); });
    ASSERT_FALSE(msg_debug_lines().empty());
    EXPECT_EQ(msg_debug_lines().front().text, c.text);
  }
}

TEST(VisitorDriver, InterconnectEntryUpdatesDelaysThenHops) {
  ZEP_TEST_HOST host(kSmallDesign);
  ZEP_TEST_VISITOR v(&host.args());
  v.update_rbq_netlist_for_all_interconnects();  // a design without hops: nothing to refresh
  EXPECT_EQ(v.calls, std::vector<std::string>{"update_interconnect_delays"});
  GNR_ATOM_LIBRARY::get().set_timing_manager(nullptr);
  EXPECT_EQ(zep_internal_error_of([&] { v.update_rbq_netlist_for_all_interconnects(); }),
            "Timing Database doesn't exist");
}

// Hops are built only where the timing database, the first atom's routing element and the
// family's trait 131 allow.
TEST(VisitorDriver, RoutingElementHopsSupport) {
  ZEP_TEST_HOST host(kSmallDesign);
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_FALSE(v.is_re_hop_supported());  // no timing database
  host.design().timing_manager().set_timing_database_state(1);
  EXPECT_FALSE(v.is_re_hop_supported());  // the first atom has no routing element
  GNR_RE_NETLIST re;
  atom_of(host, 1)->set_routing_element(re.create_node(77));
  EXPECT_FALSE(v.is_re_hop_supported());  // the family lacks trait 131
  dev_set_family_trait(7, 131, true);
  EXPECT_TRUE(v.is_re_hop_supported());
  EXPECT_EQ(zep_internal_error_of([&] { v.build_rbq_re_hops(); }), "");
}

// Output terms the walk starts at: pins with bit 5 or 6, virtual pins, every term of type 423,
// and every other term only when it is connected.
TEST(VisitorDriver, WalkSelectsTheOutputTerms) {
  ZEP_TEST_HOST host(R"(include default_types.fx
family 7
atomtype 423 out 116 117
atomtype 500 out 9 10 bits 41
atom 1 407 top|pin_bit5
  bit 5
  out 116 0
atom 2 407 top|pin_bit6
  bit 6
  out 116 0
atom 3 407 top|pin_plain
  out 116 0
atom 4 423 top|io_port
  out 116 0
  out 117 0
atom 5 500 top|virtual_pin
  bit 41
  out 9 0
atom 6 500 top|not_virtual
  out 9 0
  out 10 0
atom 7 409 top|load
  in 12 0 <- 6.10.0
  out 9 0
)");
  ZEP_TEST_VISITOR v(&host.args());
  v.build_rbq_netlist_for_all_atoms();
  std::vector<std::string> visited;
  for (const auto& vis : v.visits) {
    ASSERT_EQ(vis.edge, nullptr);  // top-level visits carry no edge
    visited.push_back(std::to_string(vis.atom_id) + "." + std::to_string(vis.oterm->get_any_usage_as()));
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"1.116", "2.116", "4.116", "4.117", "5.9", "6.10"}));
  // Atoms without a selected term still get their register-timing step.
  EXPECT_EQ(v.register_timing_atoms, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
}

// Two input terms queued by one visit are visited in the reverse order; terms queued while the
// list is drained are drained in the same loop.
TEST(VisitorDriver, PendingInputTermsComeBackLastInFirstOut) {
  ZEP_TEST_HOST host(kSmallDesign);
  ZEP_TEST_VISITOR v(&host.args());
  GNR_ATOM_NODE* reg = atom_of(host, 3);
  GNR_ATOM_ITERM* clk = reg->get_input_term_by_type(DB_CLOCK, 0);
  GNR_ATOM_ITERM* data = reg->get_input_term_by_type(DB_DATA_A, 0);
  GNR_ATOM_ITERM* lut_in = atom_of(host, 4)->get_input_term_by_type(DB_DATA_A, 0);
  v.on_visit = [&](ZEP_TEST_VISITOR& self, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM*, RBQ_EDGE* edge) {
    if (atom->get_id() == 4 && !edge) self.push_pending_iterm(lut_in, nullptr, false);
    if (atom->get_id() == 3 && edge) {
      self.push_pending_iterm(clk, nullptr, false);
      self.push_pending_iterm(data, nullptr, false);
    }
  };
  v.visit_oterm(atom_of(host, 4)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(9), 0));
  std::vector<uint32_t> order;
  for (const auto& vis : v.visits) order.push_back(vis.atom_id);
  EXPECT_EQ(order, (std::vector<uint32_t>{4, 3, 2, 1}));
  EXPECT_TRUE(v.m_pending_iterms.empty());
  // The input-term nodes were made in visiting order: the data term before the clock.
  RBQ_NODE* data_node = host.netlist().get_rbq_node_from_iterm(data);
  RBQ_NODE* clk_node = host.netlist().get_rbq_node_from_iterm(clk);
  ASSERT_NE(data_node, nullptr);
  ASSERT_NE(clk_node, nullptr);
  EXPECT_LT(data_node->get_id(), clk_node->get_id());
}

TEST(VisitorDriver, UpdateOnlyVisitLeavesThePendingListAlone) {
  ZEP_TEST_HOST host(kSmallDesign);
  host.args().sync_mode = 3;
  ZEP_ATOM_VECTOR atoms;
  host.args().atom_vec = &atoms;
  ZEP_TEST_VISITOR v(&host.args());
  GNR_ATOM_ITERM* lut_in = atom_of(host, 4)->get_input_term_by_type(DB_DATA_A, 0);
  v.push_pending_iterm(lut_in, nullptr, true);
  v.visit_oterm(atom_of(host, 4)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(9), 0));
  ASSERT_EQ(v.m_pending_iterms.size(), 1u);
  EXPECT_EQ(v.m_pending_iterms.back().iterm, lut_in);
  EXPECT_TRUE(v.m_pending_iterms.back().assert_mode);
  EXPECT_EQ(v.visits.size(), 1u);
}

// visit_iterm: a node for the term, the interconnect edge with the term's delay into it, and the
// recursion into the source with that edge.
TEST(VisitorDriver, VisitInputTermMakesTheInterconnectEdgeAndRecurses) {
  ZEP_TEST_HOST host(kSmallDesign);
  ZEP_TEST_VISITOR v(&host.args());
  GNR_ATOM_ITERM* data = atom_of(host, 3)->get_input_term_by_type(DB_DATA_A, 0);
  v.visit_iterm(data, nullptr, false);
  RBQ_NODE* node = host.netlist().get_rbq_node_from_iterm(data);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->fanin_edges_size(), 1u);
  RBQ_EDGE* edge = host.netlist().get_edge_by_id(*node->begin_fanin());
  EXPECT_EQ(edge->get_edge_type(), 9662);
  EXPECT_EQ(edge->get_dst_node_id(), node->get_id());
  EXPECT_EQ(edge->get_src_node_id(), RBQ_NO_ID);  // the source's visit attaches it
  EXPECT_EQ(edge->get_max_ic_delay(), 41);
  EXPECT_EQ(edge->get_min_ic_delay(), 39);
  ASSERT_EQ(v.visits.size(), 1u);
  EXPECT_EQ(v.visits[0].atom_id, 2u);
  EXPECT_EQ(v.visits[0].oterm, data->get_source());
  EXPECT_EQ(v.visits[0].edge, edge);

  // Visited again without a cell edge (a rebuild's re-visit): one more interconnect edge.
  v.visit_iterm(data, nullptr, false);
  EXPECT_EQ(node->fanin_edges_size(), 2u);
  EXPECT_EQ(v.visits.size(), 2u);

  // With a cell edge and an existing node: only the attachment.
  RBQ_EDGE* cell_edge = host.netlist().create_edge(12);
  v.visit_iterm(data, cell_edge, false);
  EXPECT_EQ(node->fanin_edges_size(), 2u);
  EXPECT_EQ(v.visits.size(), 2u);
  EXPECT_EQ(cell_edge->get_src_node_id(), node->get_id());
  EXPECT_TRUE(node->get_fanout_edges().contains(cell_edge));

  // A term without source: nothing.
  GNR_ATOM_ITERM* lonely = host.design().netlist().add_iterm(atom_of(host, 4), DB_DATA_B, 0);
  const uint32_t nodes = host.netlist().num_nodes();
  v.visit_iterm(lonely, nullptr, false);
  EXPECT_EQ(host.netlist().num_nodes(), nodes);
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_iterm(nullptr, nullptr, false); }), "iterm != 0");
}

TEST(VisitorDriver, VisitInputTermInTheUpdateOnlyModesDoesNotRecurse) {
  ZEP_TEST_HOST host(kSmallDesign);
  host.args().sync_mode = 2;
  ZEP_ATOM_VECTOR atoms;
  host.args().atom_vec = &atoms;
  ZEP_TEST_VISITOR v(&host.args());
  GNR_ATOM_ITERM* data = atom_of(host, 3)->get_input_term_by_type(DB_DATA_A, 0);
  v.visit_iterm(data, nullptr, false);
  EXPECT_NE(host.netlist().get_rbq_node_from_iterm(data), nullptr);
  EXPECT_TRUE(v.visits.empty());
}

// A cell edge into a register clocked by the inverted clock becomes negative unate in a family
// without unateness.
TEST(VisitorDriver, CellEdgeIntoAnInvertedClockRegisterIsNegativeWithoutUnateness) {
  for (const bool no_unateness : {false, true}) {
    SCOPED_TRACE(no_unateness);
    RBQ_DELAY::set_family_doesnt_support_unateness(no_unateness);
    ZEP_TEST_HOST host(kSmallDesign);
    ZEP_TEST_VISITOR v(&host.args());
    RBQ_NODE* reg = host.netlist().create_node(RBQ_REG_NODE, nullptr);
    reg->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    RBQ_EDGE* cell_edge = host.netlist().create_edge(7);
    {
      RBQ_DELAY_LOCK lock(cell_edge->get_delay());
      cell_edge->get_delay()->set_unateness(RBQ_CELL, RBQ_POS_UNATE);
    }
    cell_edge->set_dst_node_id(reg->get_id());
    v.visit_iterm(atom_of(host, 3)->get_input_term_by_type(DB_CLOCK, 0), cell_edge, false);
    EXPECT_EQ(cell_edge->get_delay()->get_stored_unateness(RBQ_CELL),
              no_unateness ? RBQ_NEG_UNATE : RBQ_POS_UNATE);
  }
  RBQ_DELAY::set_family_doesnt_support_unateness(false);
}

TEST(VisitorDriver, InterconnectEdgeIntoARegisterGoesToItsSynchronousGroup) {
  struct REG_PIN_VISITOR : ZEP_TEST_VISITOR {
    using ZEP_TEST_VISITOR::ZEP_TEST_VISITOR;
    RBQ_NODE* create_ipin_node_for_iterm(GNR_ATOM_ITERM* iterm, bool) override {
      return m_netlist->create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, iterm));
    }
  };
  ZEP_TEST_HOST host(kSmallDesign);
  REG_PIN_VISITOR v(&host.args());
  GNR_ATOM_ITERM* data = atom_of(host, 3)->get_input_term_by_type(DB_DATA_A, 0);
  v.visit_iterm(data, nullptr, false);
  RBQ_NODE* node = host.netlist().get_rbq_node_from_iterm(data);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->fanin_edges_size(), 0u);
  ASSERT_NE(node->get_synch_edges(), nullptr);
  EXPECT_EQ(node->get_synch_edges()->size(), 1u);
}

const char kPllDesign[] = R"(family 8
atomtype 506
atomtype 560
atomtype 613
atomtype 619
atomtype 738
atomtype 777
atomtype 408
atom 1 506 top|fpll
  out 9 0
atom 2 560 top|ccnt
atom 3 619 top|ccnt2
atom 4 777 top|ccnt3
atom 5 613 top|fpll2
atom 6 738 top|fpll3
atom 7 408 top|other
tm bcm 1 7
)";

TEST(VisitorDriver, PerAtomLoopCollectsThePllAtoms) {
  cfg_set_value("do_carry_skip_post_processing", "off");
  ZEP_TEST_HOST host(kPllDesign);
  ZEP_TEST_VISITOR v(&host.args());
  ZEP_ATOM_VECTOR atoms = {atom_of(host, 7), atom_of(host, 2), nullptr, atom_of(host, 1), atom_of(host, 3),
                           atom_of(host, 4), atom_of(host, 5), atom_of(host, 6)};
  v.build_or_update_rbq_netlist_for_atoms(&atoms);
  std::vector<uint32_t> ids;
  for (GNR_ATOM_NODE* a : v.m_pll_atoms) ids.push_back(a->get_id());
  EXPECT_EQ(ids, (std::vector<uint32_t>{2, 1, 3, 4, 5, 6}));
  EXPECT_TRUE(has_debug_text(
      "FFPLL: ZEP_RECURSIVE_VISITOR::build_or_update_rbq_netlist_for_atoms: add |2| for post processing"));
  EXPECT_EQ(zep_internal_error_of([&] { v.build_or_update_rbq_netlist_for_atoms(nullptr); }), "atom_vec != 0");
}

TEST(VisitorDriver, PllPassByAtomType) {
  ZEP_TEST_HOST host(kPllDesign);
  ZEP_TEST_VISITOR v(&host.args());
  // Atoms the timing manager does not support are skipped.
  ZEP_ATOM_VECTOR unsupported = {atom_of(host, 2), atom_of(host, 5)};
  v.update_pll_timing_for_atoms(&unsupported);
  v.update_pll_timing_for_atoms(nullptr);
  ZEP_ATOM_VECTOR fpll = {atom_of(host, 1)};
  // The fractional PLL's update starts at its reference clock input, which this one lacks.
  EXPECT_EQ(zep_internal_error_of([&] { v.update_pll_timing_for_atoms(&fpll); }), "refclkin");
  EXPECT_TRUE(has_debug_text("TORVEXV_FFPLL: ZEP_RECURSIVE_VISITOR::update_pll_timing_for_atoms fpll_atom:|1|"));
  ZEP_ATOM_VECTOR other = {atom_of(host, 7)};
  EXPECT_EQ(zep_internal_error_of([&] { v.update_pll_timing_for_atoms(&other); }), "unknown atom for pll timing");
  GNR_ATOM_LIBRARY::get().set_timing_manager(nullptr);
  EXPECT_EQ(zep_internal_error_of([&] { v.update_pll_timing_for_atoms(&other); }), "gumb_manager != NULL");
}

// In the update-only modes some atom types are updated by their first selected term, others by
// the first selected term with fanout.
TEST(VisitorDriver, UpdateOnlyStopRules) {
  struct CASE {
    int32_t type;
    size_t visits;
  };
  const CASE cases[] = {{258, 2}, {9, 2}, {15, 1}, {369, 1}, {408, 3}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string t = std::to_string(c.type);
    const std::string fx = "family 7\natomtype " + t + " out 9 10 11 kind pin\natom 1 " + t +
                           " top|a\n  bit 5\n  out 9 0\n  out 10 0\n  out 11 0\natomtype 409\natom 2 409 top|b\n"
                           "  in 12 0 <- 1.10.0\n  in 12 1 <- 1.11.0\n  out 9 0\n";
    ZEP_TEST_HOST host(fx.c_str());
    host.args().sync_mode = 2;
    ZEP_ATOM_VECTOR atoms = {atom_of(host, 1)};
    host.args().atom_vec = &atoms;
    ZEP_TEST_VISITOR v(&host.args());
    v.update_atom_outputs(atom_of(host, 1));
    EXPECT_EQ(v.visits.size(), c.visits);
  }
  ZEP_TEST_HOST host(kSmallDesign);
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { v.update_atom_outputs(atom_of(host, 3)); }), "update_rbq_only()");
}

TEST(VisitorDriver, UpdateForListedAtomsVisitsEachByItself) {
  cfg_set_value("do_carry_skip_post_processing", "off");
  ZEP_TEST_HOST host(kSmallDesign);
  host.args().sync_mode = 3;
  ZEP_ATOM_VECTOR atoms = {atom_of(host, 4), atom_of(host, 3)};
  host.args().atom_vec = &atoms;
  ZEP_TEST_VISITOR v(&host.args());
  v.update_rbq_netlist();
  std::vector<uint32_t> order;
  for (const auto& vis : v.visits) order.push_back(vis.atom_id);
  EXPECT_EQ(order, (std::vector<uint32_t>{3}));  // atom 4's output has no fanout
  EXPECT_EQ(v.register_timing_atoms, (std::vector<uint32_t>{4, 3}));
  EXPECT_FALSE(host.netlist().is_built());
}

// With an enabled, populated delay cache the update only swaps the edge delays.
TEST(VisitorDriver, DelayCacheSwapWithoutAWalk) {
  ZEP_TEST_HOST host(kSmallDesign);
  host.args().sync_mode = 2;
  host.args().delay_cache = 1;
  ZEP_ATOM_VECTOR atoms = {atom_of(host, 3)};
  host.args().atom_vec = &atoms;
  RBQ_EDGE* edge = host.netlist().create_edge(9662);
  {
    RBQ_DELAY_LOCK lock(edge->get_delay());
    edge->get_delay()->set_delay(RBQ_IC, 100, RBQ_MAX, RBQ_ALL_EDGES);
  }
  host.netlist().set_rbq_fast_slow_delay_cache_enabled(true);
  host.netlist().populate_rbq_fast_slow_delay_cache();
  {
    RBQ_DELAY_LOCK lock(edge->get_delay());
    edge->get_delay()->set_delay(RBQ_IC, 70, RBQ_MAX, RBQ_ALL_EDGES);
  }
  GNR_ATOM_LUTMASK_CACHE::clear_call_log();
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_TRUE(v.swap_fast_slow_delay_cache());
  EXPECT_EQ(edge->get_max_ic_delay(), 100);
  v.update_rbq_netlist_for_atoms();
  EXPECT_EQ(edge->get_max_ic_delay(), 70);
  EXPECT_TRUE(v.visits.empty());
  EXPECT_TRUE(v.register_timing_atoms.empty());
  EXPECT_TRUE(GNR_ATOM_LUTMASK_CACHE::call_log().empty());
}

TEST(VisitorDriver, DelayCacheNotPopulatedIsFilledAndTheUpdateRuns) {
  cfg_set_value("do_carry_skip_post_processing", "off");
  ZEP_TEST_HOST host(kSmallDesign);
  host.args().sync_mode = 2;
  host.args().delay_cache = 1;
  ZEP_ATOM_VECTOR atoms = {atom_of(host, 3)};
  host.args().atom_vec = &atoms;
  host.netlist().set_rbq_fast_slow_delay_cache_enabled(true);
  GNR_ATOM_LUTMASK_CACHE::delete_lutmask_cache();
  GNR_ATOM_LUTMASK_CACHE::clear_call_log();
  ZEP_TEST_VISITOR v(&host.args());
  v.update_rbq_netlist_for_atoms();
  EXPECT_TRUE(host.netlist().is_rbq_fast_slow_delay_cache_populated());
  ASSERT_FALSE(GNR_ATOM_LUTMASK_CACHE::call_log().empty());
  EXPECT_EQ(GNR_ATOM_LUTMASK_CACHE::call_log()[0].atom_ids, std::vector<uint32_t>{3});
  EXPECT_EQ(v.register_timing_atoms, std::vector<uint32_t>{3});
  // Without the flag the cache is not consulted.
  host.args().delay_cache = 0;
  ZEP_TEST_VISITOR plain(&host.args());
  EXPECT_FALSE(plain.swap_fast_slow_delay_cache());
}

class AutoSdcFile : public testing::Test {
 protected:
  void SetUp() override { cfg_set_value("zep_enable_user_specified_auto_sdc_flow", "on"); }
  void TearDown() override {
    if (!m_path.empty()) std::remove(m_path.c_str());
  }
  std::string write(const char* name, const char* text) {
    m_path = testing::TempDir() + name;
    std::ofstream(m_path, std::ios::binary) << text;
    return m_path;
  }
  std::string m_path;
};

TEST_F(AutoSdcFile, NonEmptyLinesAppendedInOrder) {
  const std::string path = write("visitor_user.sdc", "set_a 1\n\nset_c 3");
  cfg_set_value("zep_user_auto_sdc_file_with_rbq_node_id", path.c_str());
  ZEP_TEST_HOST host(7);
  host.netlist().add_auto_sdc_line("earlier");
  ZEP_TEST_VISITOR v(&host.args());
  v.apply_user_auto_sdc_file();
  EXPECT_EQ(host.netlist().get_auto_sdc_lines(), (std::vector<std::string>{"earlier", "set_a 1", "set_c 3"}));
}

TEST_F(AutoSdcFile, UnreadableOrUnnamedFileIsOnlyADebugText) {
  const std::string missing = testing::TempDir() + "visitor_no_such %s file.sdc";
  cfg_set_value("zep_user_auto_sdc_file_with_rbq_node_id", missing.c_str());
  ZEP_TEST_HOST host(7);
  ZEP_TEST_VISITOR v(&host.args());
  v.apply_user_auto_sdc_file();
  EXPECT_TRUE(has_debug_text("ASDC: Can't open user auto sdc file " + missing));
  // Read at each use: with no name set it is a file that cannot be opened.
  cfg_unset_value("zep_user_auto_sdc_file_with_rbq_node_id");
  v.apply_user_auto_sdc_file();
  EXPECT_TRUE(has_debug_text("ASDC: Can't open user auto sdc file "));
  EXPECT_TRUE(host.netlist().get_auto_sdc_lines().empty());
}

TEST(VisitorDriver, AutoSdcFlowOffReadsNothing) {
  cfg_set_value("zep_user_auto_sdc_file_with_rbq_node_id", "/nonexistent/file.sdc");
  ZEP_TEST_HOST host(7);
  ZEP_TEST_VISITOR v(&host.args());
  msg_clear_debug_lines();
  v.apply_user_auto_sdc_file();
  EXPECT_TRUE(msg_debug_lines().empty());
}

TEST(VisitorDriver, UsedDelaysDumpNeedsAnObserver) {
  cfg_set_value("zep_dump_used_delays", "on");
  const std::string base = testing::TempDir() + "visitor_delays";
  const std::string fx = "family 7\nbase_name " + base + "\n";
  ZEP_TEST_HOST host(fx.c_str());
  ZEP_TEST_VISITOR v(&host.args());
  RBQ_DELAY_OBSERVER::forget(&host.netlist());
  EXPECT_EQ(zep_internal_error_of([&] { v.dump_used_delays(); }), "observer != 0");
  host.netlist().create_edge(9662);
  RBQ_DELAY_OBSERVER::observe(&host.netlist());
  v.dump_used_delays();
  std::ifstream in(base + ".delays");
  EXPECT_TRUE(in.is_open());
  std::string first;
  EXPECT_TRUE(static_cast<bool>(std::getline(in, first)));
  std::remove((base + ".delays").c_str());
}

TEST(VisitorDriver, GcdByEuclid) {
  struct CASE {
    uint32_t a, b, gcd;
  };
  const CASE cases[] = {{12, 18, 6},          {18, 12, 6}, {0, 5, 0}, {5, 0, 0}, {0, 0, 0}, {7, 7, 7},
                        {1, 4294967295u, 1},  {4294967295u, 4294967295u, 4294967295u},
                        {4294967294u, 2, 2},  {48, 180, 12}, {17, 5, 1}};
  ZEP_TEST_HOST host;
  ZEP_TEST_VISITOR v(&host.args());
  for (const CASE& c : cases) EXPECT_EQ(v.gcd(c.a, c.b), c.gcd) << c.a << " " << c.b;
}

TEST(VisitorDriver, InterconnectDelaysFromTheInputTerms) {
  ZEP_TEST_HOST host(kSmallDesign);
  ZEP_TEST_VISITOR v(&host.args());
  GNR_ATOM_ITERM* data = atom_of(host, 3)->get_input_term_by_type(DB_DATA_A, 0);
  RBQ_NODE* node = host.netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, data));
  RBQ_EDGE* edge = host.netlist().create_edge(9662);
  node->get_fanin_edges().add(edge);
  edge->set_dst_node_id(node->get_id());
  v.update_interconnect_delays();
  EXPECT_EQ(edge->get_max_ic_delay(), 41);
  EXPECT_EQ(edge->get_min_ic_delay(), 39);
  // A keeper bound to an input term is an inconsistency.
  GNR_ATOM_ITERM* clk = atom_of(host, 3)->get_input_term_by_type(DB_CLOCK, 0);
  host.netlist().create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, clk));
  EXPECT_EQ(zep_internal_error_of([&] { v.update_interconnect_delays(); }), "!node->is_keeper()");
}

// Option 183 on the destination's name with the source's name: absent or true flags the edge;
// false marks the option's assignment and leaves the edge alone.
TEST(VisitorDriver, UserEdgeOptions) {
  ZEP_TEST_HOST host(7);
  MZO_NAME_MGR& names = host.design().names();
  MZO_INSTANCE_NAME* src = names.get_or_create_path("top|src");
  MZO_INSTANCE_NAME* dst = names.get_or_create_path("top|dst");
  MZO_INSTANCE_NAME* other = names.get_or_create_path("top|other");
  auto named = [&](MZO_INSTANCE_NAME* n) {
    STA_NODE_INFO* info = MEM_NEW("ZEP", STA_NODE_INFO);
    info->set_iname(n);
    return host.netlist().create_node(RBQ_COMB_NODE, info);
  };
  RBQ_NODE* s = named(src);
  RBQ_NODE* d = named(dst);
  auto edge_between = [&] {
    RBQ_EDGE* e = host.netlist().create_edge(12);
    e->set_src_node_id(s->get_id());
    e->set_dst_node_id(d->get_id());
    return e;
  };
  ZEP_TEST_VISITOR v(&host.args());
  RBQ_EDGE* e1 = edge_between();
  v.apply_user_edge_options(e1);
  EXPECT_EQ(e1->get_flags(), RBQ_EDGE_FLAG_USER_OPTION);

  names.add_multi_bool_option(dst, 183, other, false);  // another source: not this edge's
  MZO_BOOL_OPTION* off = names.add_multi_bool_option(dst, 183, src, false);
  RBQ_EDGE* e2 = edge_between();
  v.apply_user_edge_options(e2);
  EXPECT_EQ(e2->get_flags(), 0u);
  EXPECT_TRUE(off->get_assignment()->check_flag(1));

  v.apply_user_edge_options(nullptr);
  RBQ_EDGE* dangling = host.netlist().create_edge(12);
  dangling->set_src_node_id(s->get_id());
  EXPECT_EQ(zep_internal_error_of([&] { v.apply_user_edge_options(dangling); }), "dest_node != NULL");
  RBQ_NODE* unnamed = host.netlist().create_node(RBQ_COMB_NODE, nullptr);
  dangling->set_dst_node_id(unnamed->get_id());
  EXPECT_EQ(zep_internal_error_of([&] { v.apply_user_edge_options(dangling); }), "dest_iname != NULL");
}

TEST(VisitorDriver, UserEdgeOptionTrueFlagsTheEdge) {
  ZEP_TEST_HOST host(7);
  MZO_NAME_MGR& names = host.design().names();
  MZO_INSTANCE_NAME* src = names.get_or_create_path("top|src");
  MZO_INSTANCE_NAME* dst = names.get_or_create_path("top|dst");
  names.add_multi_bool_option(dst, 183, src, true);
  STA_NODE_INFO* si = MEM_NEW("ZEP", STA_NODE_INFO);
  si->set_iname(src);
  STA_NODE_INFO* di = MEM_NEW("ZEP", STA_NODE_INFO);
  di->set_iname(dst);
  RBQ_NODE* s = host.netlist().create_node(RBQ_COMB_NODE, si);
  RBQ_NODE* d = host.netlist().create_node(RBQ_COMB_NODE, di);
  RBQ_EDGE* e = host.netlist().create_edge(12);
  e->set_src_node_id(s->get_id());
  e->set_dst_node_id(d->get_id());
  ZEP_TEST_VISITOR v(&host.args());
  v.apply_user_edge_options(e);
  EXPECT_EQ(e->get_flags(), RBQ_EDGE_FLAG_USER_OPTION);
}

// A term that only feeds a boundary port counts as connected with zep_bp_aware on; the message
// prints the design's name as data.
TEST(VisitorDriver, BoundaryPortAwareConnectivity) {
  cfg_set_value("zep_bp_aware", "on");
  ZEP_TEST_HOST host("family 7\nname out 9 COMB%s\natomtype 409\natom 1 409 top|odd%n%s\n  out 9 0\n");
  GNR_ATOM_OTERM* out = atom_of(host, 1)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
  EXPECT_FALSE(zep_is_connected(out));  // no manager outside a visitor's life
  cut_set_boundary_port_index(out, 4);
  {
    ZEP_TEST_VISITOR v(&host.args());
    EXPECT_TRUE(zep_is_connected(out));
    EXPECT_TRUE(has_debug_text("KVR: treating oterm COMB%s on atom 1 as connected due to BP fanout (top|odd%n%s)"));
  }
  EXPECT_FALSE(zep_is_connected(static_cast<const GNR_ATOM_OTERM*>(nullptr)));
  EXPECT_FALSE(zep_is_connected(static_cast<const GNR_ATOM_ITERM*>(nullptr)));
}

TEST(VisitorDriver, BoundaryPortsIgnoredWithTheSwitchOff) {
  ZEP_TEST_HOST host("family 7\natomtype 409\natom 1 409 top|a\n  out 9 0\n");
  GNR_ATOM_OTERM* out = atom_of(host, 1)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
  cut_set_boundary_port_index(out, 4);
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_FALSE(zep_is_connected(out));
}

// The carry-skip post-processing does nothing unless its switch is on and the current device is
// of family 8, 48 or 17.
TEST(VisitorDriver, CarrySkipGuard) {
  struct CASE {
    int32_t device_family;
    const char* carry_skip;
    bool works;
  };
  const CASE cases[] = {{8, "on", true},   {48, "on", true},  {17, "on", true},
                        {7, "on", false},  {8, "off", false}, {48, "off", false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device_family << " " << c.carry_skip);
    cfg_set_value("do_carry_skip_post_processing", c.carry_skip);
    const std::string fx = "family 7 device " + std::to_string(c.device_family) + "\n";
    ZEP_TEST_HOST host(fx.c_str());
    ZEP_TEST_VISITOR v(&host.args());
    // Past the guards the pass asks for the compile entry, which this design lacks.
    EXPECT_EQ(zep_internal_error_of([&] { v.do_carry_skip_post_processing(); }),
              c.works ? "db_entries != NULL && db_entries->get_chip_db_entry() != NULL" : "");
  }
}

TEST(VisitorDriver, ClockConstraintPassEmptiesItsList) {
  ZEP_TEST_HOST host(kSmallDesign);
  ZEP_TEST_VISITOR v(&host.args());
  v.add_clock_constraint_flow();
  v.m_clock_constraint_atoms.push_back(atom_of(host, 3));
  EXPECT_EQ(zep_internal_error_of([&] { v.add_clock_constraint_flow(); }),
            "Adding clock constraint flow is not supported for ATOM_TYPE_408 (ID: 3).");
  host.args().sync_mode = 3;
  ZEP_ATOM_VECTOR atoms;
  host.args().atom_vec = &atoms;
  ZEP_TEST_VISITOR update(&host.args());
  update.m_clock_constraint_atoms.push_back(atom_of(host, 3));
  update.add_clock_constraint_flow();
  EXPECT_TRUE(update.m_clock_constraint_atoms.empty());
  EXPECT_EQ(update.m_clock_constraint_atoms.capacity(), 0u);
}

}  // namespace

namespace {

// The register time-borrowing step does nothing for an atom that is not a readable pulse
// register, nor without the time-borrowing flag; for family 41 it also needs its load-time switch.
TEST(VisitorDriver, RegisterTimingStepEarlyOuts) {
  struct CASE {
    int32_t family;
    bool trait;
    const char* atom;
  };
  const char* const full = "atom 1 600 top|r\n  impl 390\n  p int 120 5\n  p enum 72 1\n";
  const CASE cases[] = {
      {7, true, full},
      {7, false, full},
      {41, true, full},
      {7, true, "atom 1 600 top|r\n  impl 390\n  p int 120 5\n"},
      {7, true, "atom 1 600 top|r\n  impl 390\n  p enum 72 1\n"},
      {7, true, "atom 1 600 top|r\n  impl 391\n  p int 120 5\n  p enum 72 1\n"},
      {7, true, "atom 1 408 top|r\n  impl 390\n  p int 120 5\n  p enum 72 1\n"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << " " << c.trait << " " << c.atom);
    dev_set_family_trait(c.family, 171, c.trait);
    const std::string fx = "family " + std::to_string(c.family) + "\natomtype 600 kind borrow\natomtype 408\n" + c.atom;
    ZEP_TEST_HOST host(fx.c_str());
    ZEP_RECURSIVE_VISITOR base(&host.args());
    bool applied = true;
    const std::string error = zep_internal_error_of([&] { applied = base.post_process_register_timing(atom_of(host, 1)); });
    // The atom that passes every early-out reaches the step itself, which finds no register
    // output to adjust in this design; the register-model tests cover what it then does.
    EXPECT_EQ(error, "");
    EXPECT_FALSE(applied);
  }
}

}  // namespace

namespace {

TEST(VisitorDriver, HopsSwitchedOffLeaveTheBuildAlone) {
  cfg_set_value("ZEP_ENABLE_RBQ_RE_HOPS", "off");
  ZEP_TEST_HOST host(kSmallDesign);
  GNR_ATOM_LIBRARY::get().set_timing_manager(nullptr);  // not even asked for
  nrv_profiler_clear();
  ZEP_TEST_VISITOR v(&host.args());
  v.build_rbq_re_hops();
  EXPECT_TRUE(nrv_profiler_scope_names().empty());
}

}  // namespace
