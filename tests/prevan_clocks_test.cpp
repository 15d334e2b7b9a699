// The Prevan PLL and clock control through the exports: clock edges whose rise and fall delays
// come from the PLL's timing model by output port, the clock records (the model's value, the
// factors, the duty cycle by the accuracy switch read as this family reads it), the analytic PLL
// jitter on a later visit, and the fixed clock-control jitter by the part's temperature range.
#include <gtest/gtest.h>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_gumb/gumb_manager.h"
#include "osk_test_support.h"
#include "zep_family_factory.h"
#include "zep_prevan_visitor.h"

namespace {

// A part of family 30 whose junction range is inside (0..85) or beyond (0..86) grade 2's.
std::string prevan(const std::string& atoms, bool extended = false) {
  return std::string("include prevan_catalogue.fx\nfamily 30\npart 100 family 30\njunction 0 ") +
         (extended ? "86" : "85") + "\ntemperature 30 2 0 85\n" + atoms;
}

// A load that reads `source` ("<atom>.<out type>.<index>"): the walk visits the source from it.
std::string sink(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 337 top|sink" + std::to_string(id) + "\n  in 12 0 <- " + source + "\n";
}

// A PLL (atom 3) on reference clocks 1 (input 0) and 2 (input 1, when `second`): clock outputs
// (22, 0) divide-by 2, (22, 1) divide-by 3, VCO multiply-by 4 and divide-by 1; its timing model's
// rise, fall and value of input 7 to port P are 500 + P, 600 + P and 700 + P (ports 23, 24, 27,
// 361, 362, and 112 for an enable output at index 0).
std::string pll(const std::string& outputs, bool second = true, const std::string& more = "") {
  std::string model;
  for (int port : {23, 24, 27, 112, 361, 362}) {
    const std::string head = "tm delay 3 7 " + std::to_string(port) + " 0 ";
    model += head + "61 = " + std::to_string(500 + port) + "\n" + head + "60 = " + std::to_string(600 + port) + "\n" +
             head + "0 = " + std::to_string(700 + port) + "\n";
  }
  return prevan("atom 1 359 top|ref\n  out 3 0\natom 2 359 top|ref2\n  out 3 0\n"
                "atom 3 338 top|pll\n  in 7 0 <- 1.3.0\n  in 7 1" +
                std::string(second ? " <- 2.3.0" : "") + "\n" + outputs +
                "  pllout 22 0 div 2 mul 1 duty 50\n  pllout 22 1 div 3 mul 1 duty 25\n  vco 4 1\n"
                "  pllint counter 22 0 3 counter 22 1 5 counter 112 0 5\n  fact primary_clock 0\n"
                "  fact inclk_period 0 10000\n  fact inclk_period 1 20000\n  fact max_lock_period 12000\n"
                "  fact min_lock_period 8000\n" +
                more + model);
}

// The rise value on the transitions ending in a rise, the fall value on those ending in a fall,
// both corners, as the model's delays are added.
ZEP_CELL rise_fall(int32_t rise, int32_t fall) {
  return ZEP_CELL{{rise, fall, rise, fall}, {rise, fall, rise, fall}, RBQ_UNK_UNATE};
}

TEST(PrevanPll, ClockEdgesAndRecordsFromTheTimingModel) {
  ZEP_FAMILY_HOST host(pll("  out 22 0\n  out 22 1\n  out 350 1\n", true,
                           "  fact phase_shift 22 0 0\n  fact phase_shift 22 1 0\n  fact phase_shift 350 1 0\n") +
                       sink(8, "3.22.0") + sink(9, "3.22.1") + sink(10, "3.350.1"));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* in0 = host.inode(3, DB_CLOCK, 0);
  RBQ_NODE* in1 = host.inode(3, DB_CLOCK, 1);
  struct CASE {
    int32_t usage, index, port, multiply, divide;
    const char* duty;
  } cases[] = {{22, 0, 23, 2, 1, "50/100"}, {22, 1, 24, 3, 1, "25/100"}, {350, 1, 362, 1, 4, "50/100"}};
  for (const CASE& c : cases) {
    RBQ_NODE* out = host.onode(3, c.usage, c.index);
    ASSERT_NE(out, nullptr) << c.usage << "." << c.index;
    RBQ_EDGE* e0 = osk_edge(host, in0, out);
    RBQ_EDGE* e1 = osk_edge(host, in1, out);
    ASSERT_TRUE(e0 && e1);
    for (RBQ_EDGE* e : {e0, e1}) EXPECT_EQ(osk_cell_of(e), rise_fall(500 + c.port, 600 + c.port)) << c.port;
    std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(host.netlist(), out);
    ASSERT_EQ(infos.size(), 1u);
    const RBQ_PLL_CLOCK_INFO& info = *infos[0];
    EXPECT_EQ(info.m_delay_value, 700 + c.port);
    EXPECT_EQ(info.m_atom_id, 3);
    EXPECT_EQ(info.multiply_period_by, c.multiply);
    EXPECT_EQ(info.divide_period_by, c.divide);
    EXPECT_EQ(info.duty_cycle.to_string(), c.duty);
    EXPECT_EQ(info.max_lock_period, 12000);
    EXPECT_EQ(info.min_lock_period, 8000);
    // The other input clock's period comes first.
    ASSERT_EQ(info.get_in_clk_periods().size(), 2u);
    EXPECT_EQ(info.get_in_clk_periods()[0].edge_id, e1->get_id());
    EXPECT_EQ(info.get_in_clk_periods()[0].period_ps, 20000);
    EXPECT_EQ(info.get_in_clk_periods()[1].edge_id, e0->get_id());
    EXPECT_EQ(info.get_in_clk_periods()[1].period_ps, 10000);
  }
}

TEST(PrevanPll, ModelPortByOutputIndex) {
  // Index 4 asks the model with port 27; index 6 has no port.
  ZEP_FAMILY_HOST host(pll("  out 22 4\n", false, "  pllout 22 4 div 1 mul 1 duty 50\n  fact phase_shift 22 4 0\n") +
                       sink(8, "3.22.4"));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLOCK, 0), host.onode(3, 22, 4))), rise_fall(527, 627));
  ZEP_FAMILY_HOST bad(pll("  out 22 6\n", false, "  pllout 22 6 div 1 mul 1 duty 50\n  fact phase_shift 22 6 0\n") +
                      sink(8, "3.22.6"));
  EXPECT_EQ(bad.run_full(), "Invalid output port index");
}

// An enable output that is also a clock output, driven by the counter of clock output 1: its
// period is 10000 x 3 = 30000, the VCO's 10000 x 1 / 4 = 2500; with the accuracy switch on the
// duty cycle is the exact ratio 2500/30000, off the truncated percentage 8/100 (the OSK PLL reads
// the switch the other way round).
TEST(PrevanPll, EnableOutputDutyCycleByTheAccuracySwitch) {
  for (const auto& [accuracy, duty] : {std::pair{true, "2500/30000"}, std::pair{false, "8/100"}}) {
    ZEP_FAMILY_HOST host(pll("  out 112 0 use 112 22\n", false, "  fact phase_shift 112 0 0\n") + sink(8, "3.112.0"));
    cfg_set_value("zelkora_enable_more_accuracy", accuracy ? "on" : "off");
    ASSERT_EQ(host.run_full(), "");
    cfg_unset_value("zelkora_enable_more_accuracy");
    std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(host.netlist(), host.onode(3, 112));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->multiply_period_by, 3);
    EXPECT_EQ(infos[0]->divide_period_by, 1);
    EXPECT_EQ(infos[0]->duty_cycle.to_string(), duty) << accuracy;
    EXPECT_EQ(infos[0]->m_delay_value, 812);
  }
}

TEST(PrevanPll, IllegalInputPeriodIsReportedBeforeAnyArithmetic) {
  // The enable output's record divides by its clock period: an illegal input period is the first
  // thing reported; a period that makes the clock period 0 is reported before the division.
  ZEP_FAMILY_HOST host(pll("  out 112 0 use 112 22\n", false) + sink(8, "3.112.0"));
  host.atom(3)->set_fact(GNR_FACT_PLL_INCLK_PERIOD, GNR_ILLEGAL_KVS_DELAY, 0);
  EXPECT_EQ(host.run_full(), "pll_clk_info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY");
  ZEP_FAMILY_HOST zero(pll("  out 112 0 use 112 22\n", false) + sink(8, "3.112.0"));
  zero.atom(3)->set_fact(GNR_FACT_PLL_INCLK_PERIOD, 0, 0);
  EXPECT_EQ(zero.run_full(), "clkout_period != 0");
}

TEST(PrevanPll, OtherOutputsGetNamedNodes) {
  ZEP_FAMILY_HOST host(pll("  out 110 0\n  out 109 0\n", false) + sink(8, "3.110.0") + sink(9, "3.109.0"));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* enable = host.onode(3, 110);
  ASSERT_NE(enable, nullptr);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLOCK), enable)), osk_cell(9704, 9204));
  EXPECT_EQ(osk_debug_count(std::string("Warning: PLL output port ") +
                            host.atom(3)->get_oport_type_name(static_cast<DB_OUTPUT_PORT_TYPE>(109)) +
                            " not timing analyzed"),
            1u);
}

// M 4, Icp 148, R 19 kilo-ohms, Fvco 250 MHz, Fpfd 62.5 MHz: grid points of every table.
const std::vector<OSK_JITTER> kPllRecords = {
    {3, 1, 246, -246}, {5, 2, 38, 38}, {6, 2, 34, 34}, {7, 2, 0, 0}, {8, 2, -111, -111}};

TEST(PrevanPll, JitterOnTheVisitThatFindsTheOutputBuilt) {
  const std::string loop = "  pllint m 4 icp 148 r 19000\n  fact nominal_vco_period 4000\n  fact nominal_pfd_period 16000\n"
                           "  fact phase_shift 22 0 0\n";
  {
    // One visit builds the output and adds no jitter.
    ZEP_FAMILY_HOST host(pll("  out 22 0\n", true, loop) + sink(8, "3.22.0"));
    ASSERT_EQ(host.run_full(), "");
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 0u);
  }
  // A later visit finds it built: both input clocks' nodes get the five records; a third visit
  // adds nothing more.
  ZEP_FAMILY_HOST host(pll("  out 22 0\n", true, loop) + sink(8, "3.22.0"));
  ZEP_RECURSIVE_VISITOR* visitor = zep_make_prevan_visitor(&host.args());
  GNR_ATOM_OTERM* out = host.atom(3)->get_output_term_by_type(DB_CLOCK_OUT, 0);
  const size_t expected[] = {0, 10, 10};
  for (size_t visit = 0; visit < 3; ++visit) {
    visitor->visit_oterm(out);  // a visit from the walk, its queued input terms drained
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), expected[visit]) << visit;
  }
  zep_delete_visitor(visitor);
  EXPECT_EQ(osk_jitter_of(host.netlist(), host.inode(3, DB_CLOCK, 0)), kPllRecords);
  EXPECT_EQ(osk_jitter_of(host.netlist(), host.inode(3, DB_CLOCK, 1)), kPllRecords);
}

TEST(PrevanPll, UpdateOnlyRewritesTheModelDelaysAndAddsNoRecords) {
  ZEP_FAMILY_HOST host(pll("  out 22 0\n", true, "  fact phase_shift 22 0 0\n") + sink(8, "3.22.0") +
                       sink(9, "3.22.0"));
  ASSERT_EQ(host.run_full(), "");
  const size_t jitter = host.netlist().get_jitter_info_manager()->size();
  GUMB_MANAGER* gumb = GNR_ATOM_NODE::get_timing_manager();
  gumb->get_timing_model(3)->set_delay(7, 23, 0, 61, 555);
  ASSERT_EQ(host.run_update(2), "");
  RBQ_NODE* out = host.onode(3, 22);
  for (int k : {0, 1}) EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLOCK, k), out)), rise_fall(555, 623));
  EXPECT_EQ(osk_clock_infos_of(host.netlist(), out).size(), 1u);
  EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), jitter);
}

// Clock control: the shared handler's clock output, with the fixed jitter of the part's range.
TEST(PrevanClockControl, JitterByThePartsTemperatureRange) {
  for (const auto& [extended, j] : {std::pair{false, 25}, std::pair{true, 30}}) {
    ZEP_FAMILY_HOST host(prevan("atom 1 359 top|ref\n  out 3 0\natom 2 343 top|cc\n  in 69 0 <- 1.3.0\n  out 22 0\n",
                                extended) +
                         sink(8, "2.22.0"));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* out = host.onode(2, 22);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 69), out)), osk_cell(9801, 9301)) << extended;
    EXPECT_EQ(osk_jitter_of(host.netlist(), out), (std::vector<OSK_JITTER>{{12, 0, j, -j}})) << extended;
    // An update-only run adds nothing.
    ASSERT_EQ(host.run_update(2), "");
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 1u);
  }
}

}  // namespace
