// The OSK PLL and the shared clock-control and DLL handlers through the exports, on the shipped
// catalogue: clock edges and clock records of a PLL's outputs, its jitter and scan register; the
// clock-control block by the state of its enable; the DLL's outputs by its delay-control mode.
#include <gtest/gtest.h>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "osk_test_support.h"
#include "zep_osk_visitor.h"

namespace {

// A PLL (atom 3) on reference clocks 1 and 2: input 0 from atom 1, input 1 as given; clock
// outputs (22, 0) (divide-by 2) and (22, 1) (divide-by 3); VCO multiply-by 4, divide-by 1.
std::string pll(const std::string& second_input, const std::string& outputs, const std::string& more = "") {
  return osk_design("atom 1 308 top|ref\n  out 3 0\natom 2 308 top|ref2\n  out 3 0\n"
                    "atom 3 298 top|pll\n  in 7 0 <- 1.3.0\n  in 7 1" +
                    second_input + "\n" + outputs +
                    "  pllout 22 0 div 2 mul 1 duty 50\n  pllout 22 1 div 3 mul 1 duty 25\n  vco 4 1\n"
                    "  pllint counter 22 0 3 counter 22 1 5 counter 112 0 5\n  fact primary_clock 0\n"
                    "  fact inclk_period 0 10000\n  fact inclk_period 1 20000\n  fact max_lock_period 12000\n"
                    "  fact min_lock_period 8000\n  fact phase_shift 22 0 0\n  fact phase_shift 22 1 0\n"
                    "  fact phase_shift 350 0 0\n  fact phase_shift 112 0 0\n" +
                    more);
}

// An enable output that is also a clock output, driven by the counter of (22, 0) or (22, 1):
// its period is the input's 10000 times that output's divide-by (2 or 3), the VCO's 10000 x 1 / 4
// = 2500; the duty cycle with the accuracy switch on is 2500 x 100 / period, truncated, over 100
// (12/100, 8/100), with it off 2500 / period. (22, 0) is the description's own case.
struct DUTY_CASE {
  int32_t counter;
  bool accuracy;
  int32_t multiply_period_by;
  const char* duty;
};

class OskPllDuty : public ::testing::TestWithParam<DUTY_CASE> {};

TEST_P(OskPllDuty, EnableOutputDutyCycleByTheAccuracySwitch) {
  const DUTY_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(pll("", "  out 112 0 use 112 22\n", osk_sink(9, "3.112.0")));
  host.atom(3)->get_or_create_pll_internal_parameters()->set_clk_counter(112, 0, c.counter);
  cfg_set_value("zelkora_enable_more_accuracy", c.accuracy ? "on" : "off");
  ASSERT_EQ(host.run_full(), "");
  cfg_unset_value("zelkora_enable_more_accuracy");
  std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(host.netlist(), host.onode(3, 112));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->multiply_period_by, c.multiply_period_by);
  EXPECT_EQ(infos[0]->divide_period_by, 1);
  EXPECT_EQ(infos[0]->duty_cycle.to_string(), c.duty);
  // The record's delay is the enable output's row io 7 -> 112 (4505).
  EXPECT_EQ(infos[0]->m_delay_value, 4505);
}

INSTANTIATE_TEST_SUITE_P(Counters, OskPllDuty,
                         ::testing::Values(DUTY_CASE{3, true, 2, "12/100"}, DUTY_CASE{3, false, 2, "2500/20000"},
                                           DUTY_CASE{5, true, 3, "8/100"}, DUTY_CASE{5, false, 3, "2500/30000"}));

TEST(OskPll, BothInputClocksFeedEveryClockOutputSecondPeriodFirst) {
  ZEP_FAMILY_HOST host(pll(" <- 2.3.0", "  out 22 0\n  out 350 0\n", osk_sink(8, "3.22.0") + osk_sink(9, "3.350.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* in0 = host.inode(3, DB_CLOCK, 0);
  RBQ_NODE* in1 = host.inode(3, DB_CLOCK, 1);
  for (RBQ_NODE* out : {host.onode(3, 22), host.onode(3, 350)}) {
    RBQ_EDGE* e0 = osk_edge(host, in0, out);
    RBQ_EDGE* e1 = osk_edge(host, in1, out);
    ASSERT_TRUE(e0 && e1);
    std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(host.netlist(), out);
    ASSERT_EQ(infos.size(), 1u);
    const std::vector<RBQ_IN_CLK_PERIOD>& periods = infos[0]->get_in_clk_periods();
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].edge_id, e1->get_id());
    EXPECT_EQ(periods[0].period_ps, 20000);
    EXPECT_EQ(periods[1].edge_id, e0->get_id());
    EXPECT_EQ(periods[1].period_ps, 10000);
  }
  // The VCO output: the VCO's divide-by over its multiply-by, half duty; its row io 7 -> 350[0].
  const RBQ_PLL_CLOCK_INFO* vco = osk_clock_infos_of(host.netlist(), host.onode(3, 350))[0];
  EXPECT_EQ(vco->multiply_period_by, 1);
  EXPECT_EQ(vco->divide_period_by, 4);
  EXPECT_EQ(vco->duty_cycle.to_string(), "50/100");
  EXPECT_EQ(osk_cell_of(osk_edge(host, in1, host.onode(3, 350))), osk_cell(4503, 4503, RBQ_UNK_UNATE));
}

TEST(OskPll, UnconnectedPrimaryFallsBackToTheOtherInputAlone) {
  // Primary clock 0 unconnected: the warning, and input 1 becomes primary with its own period;
  // the former primary is not used, so each output has one clock edge.
  ZEP_FAMILY_HOST host(pll(" <- 2.3.0", "  out 22 1\n", osk_sink(9, "3.22.1")));
  host.atom(3)->get_input_term_by_type(DB_CLOCK, 0)->set_flag(GNR_ITERM_CONNECTED, false);
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Warning: PLL primary clock not found, using the other PLL input clock as the primary "
                            "clock!"),
            1u);
  RBQ_NODE* out = host.onode(3, 22, 1);
  ASSERT_EQ(out->fanin_edges_size(), 1u);
  RBQ_EDGE* e = osk_edge(host, host.inode(3, DB_CLOCK, 1), out);
  ASSERT_NE(e, nullptr);
  const RBQ_PLL_CLOCK_INFO* info = osk_clock_infos_of(host.netlist(), out)[0];
  EXPECT_EQ(info->get_in_clk_periods().size(), 1u);
  EXPECT_EQ(info->get_in_clk_period(e), 20000);
  EXPECT_EQ(info->multiply_period_by, 3);
}

TEST(OskPll, ClockInputsWithoutSourceGiveNoEdgeButKeepTheRecord) {
  // Neither input clock is driven: no clock edge (it would have no source); the record still
  // holds the primary's period.
  ZEP_FAMILY_HOST host(pll("", "  out 22 0\n", osk_sink(9, "3.22.0")));
  host.atom(3)->get_input_term_by_type(DB_CLOCK, 0)->set_flag(GNR_ITERM_CONNECTED, false);
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, 22);
  EXPECT_EQ(out->fanin_edges_size(), 0u);
  std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(host.netlist(), out);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->get_in_clk_period(nullptr), 20000);
}

TEST(OskPll, OtherOutputsAndTheScanRegister) {
  // Enable output 110: a clock-to-output edge (io 7 -> 110); output 109: a node and a warning;
  // the scan register from the scan data input, with its self edge, but no edge to an unused
  // scan output.
  ZEP_FAMILY_HOST host(pll("", "  out 110 0\n  out 109 0\n  out 250 0\n  in 182 0 <- 2.3.0\n  in 180 0 <- 1.3.0\n",
                           osk_sink(8, "3.110.0") + osk_sink(9, "3.109.0") + "name out 109 PLL_LOCKED\n"));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLOCK), host.onode(3, 110))), osk_cell(4504, 4004));
  EXPECT_EQ(host.onode(3, 109)->fanin_edges_size(), 0u);
  EXPECT_EQ(osk_debug_count("Warning: PLL output port PLL_LOCKED not timing analyzed"), 1u);
  EXPECT_EQ(host.onode(3, 250), nullptr);
  RBQ_NODE* scan = host.netlist().find_node_by_name("top|pll~SCAN_DFF");
  ASSERT_TRUE(scan && scan->is_reg());
  EXPECT_EQ(scan->get_micro_delay(RBQ_TCO), 4900);
  RBQ_EDGE* self = osk_edge(host, scan, scan);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->get_edge_type(), 19);
  EXPECT_EQ(osk_cell_of(self), osk_cell(4512, 4012));                                   // bb 101 -> 101
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, 182), scan)), osk_cell(4509, 4009));  // ib 182 -> 101
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, 180), scan)), osk_cell(4508, 4008));  // ib 180 -> 101
  EXPECT_EQ(scan->fanout_edges_size(), 1u);
}

// Jitter comes with a later visit of the output: the visit that builds it adds none, the next
// one adds the five records on the node that feeds it, and a third adds nothing more.
TEST(OskPll, JitterOnlyWhenAVisitFindsTheOutputBuilt) {
  ZEP_FAMILY_HOST host("part 100 family 6\njunction 0 85\ntemperature 6 2 0 85\n" +
                       pll("", "  out 22 0\n",
                           "  pllint m 4 n 1 post_scale 1 icp 72 r 1000\n  fact nominal_vco_period 2500\n"
                           "  fact nominal_pfd_period 10000\n" +
                               osk_sink(9, "3.22.0")));
  ZEP_RECURSIVE_VISITOR* visitor = zep_make_osk_visitor(&host.args());
  GNR_ATOM_OTERM* out = host.atom(3)->get_output_term_by_type(DB_CLOCK_OUT, 0);
  const size_t expected[] = {0, 5, 5};
  for (size_t visit = 0; visit < 3; ++visit) {
    visitor->visit_oterm(out);  // a visit from the walk, its queued input terms drained
    EXPECT_EQ(osk_jitter_of(host.netlist(), host.inode(3, DB_CLOCK)).size(), expected[visit]) << visit;
  }
  zep_delete_visitor(visitor);
}

TEST(OskPll, TdcModeNamesBothDelaysAndWritesTheSame) {
  ZEP_FAMILY_HOST host(pll("", "  out 22 0\n", osk_sink(9, "3.22.0") + "tm iterm_delay 3.7.0 = 321\nflag tdc 1\n"));
  host.atom(3)->get_input_term_by_type(DB_CLOCK, 0)->set_delay(GNR_ATOM_IC_DELAY{true, 0, {77, 77, 77, 77}, {66, 66, 66, 66}});
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Overriding PLL clock iterm delay of 77 with YRD's iterm delay of 321"), 1u);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLOCK), host.onode(3, 22))),
            osk_cell(4501, 4501, RBQ_UNK_UNATE));
}

// ---- Clock control ----

struct ENABLE_CASE {
  const char* what;
  const char* enable;  // the clock-control block's enable term
  bool register_built;
  uint32_t clock_paths;  // input-clock and select edges into the clock node
};

class OskClockControl : public ::testing::TestWithParam<ENABLE_CASE> {};

TEST_P(OskClockControl, EnableDecidesTheRegisterAndTheClockPaths) {
  const ENABLE_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|a\n  out 3 0\n"
                                  "atom 2 306 top|cc\n  in 69 0 <- 1.3.0\n  in 69 3 <- 1.3.0\n  in 272 1 <- 1.3.0\n" +
                                  std::string(c.enable) + "  out 22 0\n  out 43 0\n" + osk_sink(9, "2.22.0") +
                                  osk_sink(8, "2.22.0")));
  ASSERT_EQ(host.run_full(), "") << c.what;
  RBQ_NODE* clk = host.onode(2, 22);
  RBQ_NODE* reg = host.onode(2, 43);
  EXPECT_EQ(reg != nullptr, c.register_built) << c.what;
  EXPECT_EQ(clk->fanin_edges_size(), c.clock_paths + (c.register_built ? 1u : 0u)) << c.what;
  if (c.clock_paths) {
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 69, 3), clk)), osk_cell(5501, 5001));
    RBQ_EDGE* select = osk_edge(host, host.inode(2, 272, 1), clk);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(osk_cell_of(select), osk_cell(5502, 5002));
    EXPECT_EQ(select->get_flags() & RBQ_EDGE_FLAG_USER_OPTION, RBQ_EDGE_FLAG_USER_OPTION);
  }
  if (reg) {
    EXPECT_TRUE(reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
    // Clocked by both input clocks present and the select, fed by the enable (ib 69/272/8 -> 28).
    EXPECT_EQ(host.edges_into(reg, DB_CLOCK).size(), 3u);
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK_ENABLE), reg)), osk_cell(5504, 5004));
  }
  // One default record, though the node was visited twice.
  EXPECT_EQ(osk_jitter_of(host.netlist(), clk), (std::vector<OSK_JITTER>{{12, 0, 0, 0}}));
}

INSTANTIATE_TEST_SUITE_P(
    Enables, OskClockControl,
    ::testing::Values(ENABLE_CASE{"no enable", "", false, 3}, ENABLE_CASE{"unconnected", "  in 8 0 nc\n", false, 3},
                      ENABLE_CASE{"driven, tied low", "  in 8 0 <- 1.3.0 gnd\n", true, 0},
                      ENABLE_CASE{"tied low without source", "  in 8 0 gnd\n", false, 0},
                      ENABLE_CASE{"driven", "  in 8 0 <- 1.3.0\n", true, 3}));

TEST(OskClockControlOption, AnOptionOffLeavesTheEnableEdgeUnflagged) {
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|a\n  out 3 0\n"
                                  "atom 2 306 top|cc\n  in 69 0 <- 1.3.0\n  in 8 0 <- 1.3.0\n  out 22 0\n  out 43 0\n"
                                  "  option 183 top|cc 0\n" +
                                  osk_sink(9, "2.22.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_EDGE* gate = osk_edge(host, host.onode(2, 43), host.onode(2, 22));
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->get_flags() & RBQ_EDGE_FLAG_USER_OPTION, 0u);
}

// ---- DLL ----

struct DLL_CASE {
  const char* mode;  // the parameter line, "" for none
  bool registered;
  int32_t tco;         // the register's Tco (ptv 131 or 132 7)
  ZEP_CELL fed_by_369;  // edge from input 369, or none (all 0)
};

class OskDllModes : public ::testing::TestWithParam<DLL_CASE> {};

TEST_P(OskDllModes, DelayControlOutputByMode) {
  const DLL_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|a\n  out 3 0\n"
                                  "atom 2 303 top|dll\n  in 7 0 <- 1.3.0\n  in 369 0 <- 1.3.0\n  out 251 0\n"
                                  "  out 43 28\n" +
                                  std::string(c.mode) + osk_sink(9, "2.251.0")));
  ASSERT_EQ(host.run_full(), "") << c.mode;
  RBQ_NODE* out = host.onode(2, 251);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->is_reg(), c.registered) << c.mode;
  if (c.registered) {
    EXPECT_EQ(out->get_micro_delay(RBQ_TCO), c.tco);
    EXPECT_EQ(host.edges_into(out, DB_CLOCK).size(), 1u);
  }
  const std::vector<RBQ_EDGE*> from_369 = host.edges(host.inode(2, 369), out);
  EXPECT_EQ(from_369.size(), c.fed_by_369.max[0] ? 1u : 0u) << c.mode;
  if (!from_369.empty()) {
    EXPECT_EQ(osk_cell_of(from_369[0]), c.fed_by_369);
  }
  // The internal register is there in every mode, clocked by the DLL's clock (ib 7 -> 28).
  RBQ_NODE* ff = host.onode(2, 43, 28);
  ASSERT_TRUE(ff && ff->is_reg());
  EXPECT_EQ(ff->get_micro_delay(RBQ_TCO), 6921);  // ptv 133 7
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK), ff)), osk_cell(6501, 6001));
}

INSTANTIATE_TEST_SUITE_P(Modes, OskDllModes,
                         ::testing::Values(DLL_CASE{"", true, 6907, {}}, DLL_CASE{"  p enum 30 0\n", true, 6907, {}},
                                           DLL_CASE{"  p enum 30 1\n", true, 6914, {}},
                                           DLL_CASE{"  p enum 30 2\n", false, 0, osk_cell(6510, 6010)},
                                           DLL_CASE{"  p enum 30 3\n", false, 0, {}},
                                           DLL_CASE{"  p enum 30 4\n", false, 0, {}}));

// Visits the walk cannot make: the visitor is called directly.
class OskDllDirect : public ::testing::Test {
 protected:
  OskDllDirect()
      : host(osk_design("atom 1 308 top|a\n  out 3 0\n"
                        "atom 2 303 top|dll\n  in 7 0 <- 1.3.0\n  out 346 0\n  out 251 0\n  out 43 28\n" +
                        osk_sink(9, "2.346.0"))) {
    visitor = static_cast<ZEP_OSK_VISITOR*>(zep_make_osk_visitor(&host.args()));
  }
  ~OskDllDirect() override { zep_delete_visitor(visitor); }
  GNR_ATOM_OTERM* term(int32_t type, int index = 0) {
    return host.atom(2)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }
  ZEP_FAMILY_HOST host;
  ZEP_OSK_VISITOR* visitor = nullptr;
};

TEST_F(OskDllDirect, RegisterTermFirstBuildsTheRegisterAndTheClockOutputStillBuildsLater) {
  visitor->visit_osk_dll(host.atom(2), term(43, 28), nullptr);
  RBQ_NODE* ff = host.onode(2, 43, 28);
  ASSERT_TRUE(ff && ff->is_reg());
  EXPECT_EQ(host.onode(2, 346), nullptr);
  visitor->visit_osk_dll(host.atom(2), term(346), nullptr);
  RBQ_NODE* clk = host.onode(2, 346);
  ASSERT_NE(clk, nullptr);
  // The clock edge waits for the walk to reach its input: drain it as the walk would.
  ASSERT_EQ(clk->fanin_edges_size(), 1u);
  RBQ_EDGE* e = host.netlist().get_edge_by_id(*clk->begin_fanin());
  EXPECT_EQ(osk_cell_of(e), osk_cell(6505, 6005));  // io 7 -> 346
  EXPECT_EQ(ff->get_clock_edges()->size(), 1u);      // built once
  // An output without fanout gets no node.
  visitor->visit_osk_dll(host.atom(2), term(251), nullptr);
  EXPECT_EQ(host.onode(2, 251), nullptr);
  // The two edges the visits left waiting for the walk.
  host.expect_edges_without_source(2);
}

}  // namespace
