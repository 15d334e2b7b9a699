// The switches the clock and LVDS handlers read once and keep for the library's life, one case per
// value: each test case runs in a process of its own, so each starts with the switch unread. The
// PLL is the one of kaldo_clocks_test.cpp: input clocks 7.0 (period 10000) and 7.1 (primary,
// period 20000), clock outputs 22.0 and 22.1 with compensation delays 700/600 and 710/610 to the
// VCO point and 800/500 and 810/510 from the input clocks.
#include <gtest/gtest.h>

#include "kaldo_test_support.h"

namespace {

const char* const k_sources = "atom 1 261 top|src\n  out 3 0\n  out 9 0\n";

std::string pll_design(const std::string& header = "") {
  return kaldo_design(std::string(k_sources) +
                          "atom 10 262 top|pll\n"
                          "  in 7 0 <- 1.3.0\n  in 7 1 <- 1.9.0\n  out 22 0\n  out 22 1\n  out 814 0\n"
                          "  fact primary_clock 1\n  fact inclk_period 0 10000\n  fact inclk_period 1 20000\n"
                          "  pllout 22 0 div 2 mul 5 duty 40 phase 45\n  pllout 22 1 div 3 mul 7 duty 60 phase 90\n"
                          "tm model_delay 10 bo 194 22 0 = 700 600\ntm model_delay 10 bo 194 22 1 = 710 610\n"
                          "tm model_delay 10 io 7 22 0 = 800 500\ntm model_delay 10 io 7 22 1 = 810 510\n" +
                          kaldo_reader(20, "10.22.0") + kaldo_reader(22, "10.22.1"),
                      header);
}

// The compensation edge from the VCO point into a clock output.
RBQ_EDGE* vco_edge(KALDO_HOST& host, int index) {
  std::vector<RBQ_EDGE*> e = host.edges(host.onode(10, 814), host.onode(10, 22, index));
  EXPECT_EQ(e.size(), 1u);
  return e.empty() ? nullptr : e[0];
}

// An LVDS receiver whose divided clock (15) is read; parameter 44 asks for clock records.
std::string lvds_rx_design(const std::string& header = "") {
  return kaldo_design(std::string(k_sources) +
                          "atom 10 263 top|rx\n  p bool 44 1\n  in 33 0 <- 1.3.0\n  in 19 0 <- 1.9.0\n"
                          "  out 15 0\n  out 43 6\n" +
                          kaldo_reader(20, "10.15.0"),
                      header);
}

}  // namespace

TEST(KaldoPllSwitches, SeparateCompensationDelayByDefault) {
  KALDO_HOST host(pll_design());
  ASSERT_EQ(host.build(), "");
  ASSERT_NE(vco_edge(host, 0), nullptr);
  EXPECT_EQ(kaldo_cell_values(vco_edge(host, 0)), kaldo_same4(700, 600));
}

TEST(KaldoPllSwitches, SeparateCompensationDelayOffPutsItOnTheInputClockEdges) {
  for (uint32_t run : {0u, 2u, 3u}) {
    SCOPED_TRACE(run);
    KALDO_HOST host(pll_design("switch ZEP_SEPARATE_PLL_COMP_DELAY off\n"));
    ASSERT_EQ(host.build(), "");
    if (run != 0) {
      ASSERT_EQ(host.update(run), "");
    }
    EXPECT_EQ(host.onode(10, 814), nullptr);
    for (int index = 0; index < 2; ++index) {
      SCOPED_TRACE(index);
      RBQ_NODE* clock = host.onode(10, 22, index);
      ASSERT_NE(clock, nullptr);
      const int32_t max = 800 + 10 * index, min = 500 + 10 * index;
      // A clock edge from each input clock, primary first, each with the compensation delay and
      // its input pin as source (the walk followed the queued terms).
      ASSERT_EQ(host.edge_ids_into(clock).size(), 2u);
      RBQ_EDGE* primary = host.netlist().get_edge_by_id(host.edge_ids_into(clock)[0]);
      RBQ_EDGE* second = host.netlist().get_edge_by_id(host.edge_ids_into(clock)[1]);
      EXPECT_EQ(primary->get_src_node_id(), host.inode(10, 7, 1)->get_id());
      EXPECT_EQ(second->get_src_node_id(), host.inode(10, 7, 0)->get_id());
      for (RBQ_EDGE* e : {primary, second}) {
        EXPECT_EQ(e->get_edge_type(), DB_CLOCK);
        EXPECT_EQ(kaldo_cell_values(e), kaldo_same4(max, min));
      }
      EXPECT_EQ(kaldo_in_clocks(kaldo_clock_info(host, clock)),
                (std::vector<std::string>{std::to_string(second->get_id()) + ":10000",
                                          std::to_string(primary->get_id()) + ":20000"}));
    }
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 2u);
  }
}

TEST(KaldoPllSwitches, UseMaxFeedbackDelayOnGivesBothCornersTheSmallerValue) {
  KALDO_HOST host(pll_design("switch ZEP_USE_MAX_PLL_FB_DELAY on\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_cell_values(vco_edge(host, 0)), kaldo_same4(600, 600));
  EXPECT_EQ(kaldo_cell_values(vco_edge(host, 1)), kaldo_same4(610, 610));
}

TEST(KaldoPllSwitches, MinMaxClockDelaysOffGivesBothCornersTheSmallerValue) {
  KALDO_HOST host(pll_design("switch rbq_enable_minmax_clock_delays off\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_cell_values(vco_edge(host, 0)), kaldo_same4(600, 600));
}

TEST(KaldoPllSwitches, MinMaxClockDelaysOffKeepsBothCornersWhereTheFamilyHasNoUnateness) {
  KALDO_HOST host(pll_design("switch rbq_enable_minmax_clock_delays off\n"));
  RBQ_DELAY::set_family_doesnt_support_unateness(true);
  const std::string error = host.build();
  RBQ_DELAY::set_family_doesnt_support_unateness(false);
  ASSERT_EQ(error, "");
  EXPECT_EQ(kaldo_cell_values(vco_edge(host, 0)), kaldo_same4(700, 600));
}

TEST(KaldoPllSwitches, ASwitchIsReadOnceForTheLibrarysLife) {
  KALDO_HOST host(pll_design("switch ZEP_USE_MAX_PLL_FB_DELAY on\n"));
  ASSERT_EQ(host.build(), "");
  // Off from now on; the handler keeps what it read.
  host.design().set_switch("ZEP_USE_MAX_PLL_FB_DELAY", "off");
  host.design().install();
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(kaldo_cell_values(vco_edge(host, 0)), kaldo_same4(600, 600));
}

TEST(KaldoPllSwitches, GeneratedDividedClockOffGivesTheDividedClockNoRecord) {
  KALDO_HOST host(lvds_rx_design());
  ASSERT_EQ(host.build(), "");
  ASSERT_NE(host.onode(10, 15), nullptr);
  EXPECT_EQ(clock_info_of(host.netlist(), host.onode(10, 15)->get_id()).size(), 0u);
}

TEST(KaldoPllSwitches, GeneratedDividedClockOnGivesTheDividedClockItsRecord) {
  for (const char* param44 : {"1", "0"}) {
    SCOPED_TRACE(param44);
    std::string design = lvds_rx_design("switch use_generated_divfwdclk_for_fpga on\n");
    design.replace(design.find("p bool 44 1"), 11, std::string("p bool 44 ") + param44);
    KALDO_HOST host(design);
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* divided = host.onode(10, 15);
    ASSERT_NE(divided, nullptr);
    if (*param44 == '0') {
      EXPECT_EQ(clock_info_of(host.netlist(), divided->get_id()).size(), 0u);
      continue;
    }
    RBQ_EDGE* clock = host.edge_from(10, 33, divided);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(kaldo_cell_values(clock), kaldo_arc(1903));
    const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, divided);
    ASSERT_NE(info, nullptr);
    // The input clock as its reference, without a period; half a period late.
    EXPECT_EQ(kaldo_in_clocks(info), std::vector<std::string>{std::to_string(clock->get_id()) + ":" +
                                                              std::to_string(RBQ_ILLEGAL_DELAY)});
    EXPECT_EQ(info->m_atom_id, 10);
    EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
    EXPECT_EQ(info->phase_shift, BIG_FRACTION(180, 360));
    EXPECT_EQ(info->multiply_period_by, 1);
    EXPECT_EQ(info->divide_period_by, 1);
    EXPECT_EQ(info->clock_flag, 0);
    // An update-only run adds none.
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(clock_info_of(host.netlist(), divided->get_id()).size(), 1u);
  }
}
