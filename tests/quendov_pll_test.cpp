// The QuendoV PLLs through the exports: the single-node PLL (the output period always from the
// atom's parameter, the clock description registered as it is, the ratio worked out in 64 bits),
// the fractional PLL's outputs, the DPA output with and without its multiplier, the LVDS outputs'
// delay by the PLL's place on the die, and the output counters' jitter by counter index.
// Expected values are worked out by hand in the comments of each row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvs_rbq/rbq_managers.h"
#include "quendov_test_support.h"

namespace {

std::string pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

std::vector<const RBQ_PLL_CLOCK_INFO*> infos_of(QUENDOV_HOST& host, const RBQ_NODE* node) {
  return host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(node);
}

const char* const k_dpa_text = "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_dpa_output dmf_flow|";

}  // namespace

TEST(QuendoVPll, SingleNodePllClockDescription) {
  struct CASE {
    const char* what;
    int32_t ref_ps, out_ps;
    int32_t multiply, divide;
  } cases[] = {
      // 10000 / 2500 = 4: 1 / 4.
      {"reference a multiple", 10000, 2500, 1, 4},
      // 10000 x 512 / 3000 = 1706 over 512, g 2: 256 / 853.
      {"not a multiple", 10000, 3000, 256, 853},
      // 5000000 x 512 = 2560000000 does not fit 32 bits; / 3000000 = 853 over 512, g 1.
      {"32-bit overflow of the scaled period", 5000000, 3000000, 512, 853},
      // 2500 x 512 / ... the output a whole multiple: 10000 / 2500 = 4 over 1.
      {"output a multiple", 2500, 10000, 4, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter fact gives another output period: the QuendoV PLL never reads it.
    QUENDOV_HOST host(quendov_design(std::string(QUENDOV_SOURCE) +
                                     "atom 10 424 top|pll\n  in 3154 0 <- 1.116.0\n  out 4538 0\n  p time 8 " +
                                     std::to_string(c.ref_ps) + "\n  p time 5 " + std::to_string(c.out_ps) +
                                     "\n  p time 7 750\n  p int 342 45\n  fact ffpll_out_period 7000\n" +
                                     pin(20, "10.4538.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(10, 4538);
    ASSERT_NE(node, nullptr);
    RBQ_EDGE* edge = host.edge_from(10, 3154, node);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(4771));
    const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, node);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->m_delay_value, static_cast<int32_t>(0x80000001u));
    EXPECT_EQ(infos[0]->m_atom_id, 10);
    EXPECT_EQ(infos[0]->multiply_period_by, c.multiply);
    EXPECT_EQ(infos[0]->divide_period_by, c.divide);
    EXPECT_EQ(infos[0]->duty_cycle, BIG_FRACTION(45, 100));
    EXPECT_EQ(infos[0]->phase_shift, BIG_FRACTION(750, c.out_ps));
    ASSERT_EQ(infos[0]->get_in_clk_periods().size(), 1u);
    EXPECT_EQ(infos[0]->get_in_clk_periods()[0].edge_id, edge->get_id());
    EXPECT_EQ(infos[0]->get_in_clk_periods()[0].period_ps, c.ref_ps);
    EXPECT_EQ(infos[0]->get_in_clk_periods()[0].frequency, BIG_FREQUENCY(static_cast<int64_t>(c.ref_ps)));
    EXPECT_EQ(infos[0]->get_source_oterm(), nullptr);
    // The output period the ratio gives lies within one part in 512 of the parameter's.
    const int64_t period = int64_t{c.ref_ps} * c.multiply / c.divide;
    EXPECT_LE(std::abs(period - c.out_ps) * 512, int64_t{c.out_ps});
    // The update-only run adds no clock description.
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(infos_of(host, host.onode(10, 4538)).size(), 1u);
  }
  // 10000 ps is 100 MHz.
  EXPECT_EQ(BIG_FREQUENCY(int64_t{10000}).get_hertz(), BIG_FRACTION(100000000, 1));
}

TEST(QuendoVPll, SingleNodePllOtherOutputAndBadParameters) {
  const std::string pll = std::string(QUENDOV_SOURCE) + "atom 10 424 top|pll\n  in 3154 0 <- 1.116.0\n";
  // Another visited output: its node only.
  QUENDOV_HOST other(quendov_design(pll + "  out 4539 0\n" + pin(20, "10.4539.0")));
  ASSERT_EQ(other.build(), "");
  ASSERT_NE(other.onode(10, 4539), nullptr);
  EXPECT_TRUE(other.edge_types_into(other.onode(10, 4539)).empty());
  EXPECT_EQ(other.netlist().get_pll_clock_info_manager()->size(), 0u);
  const struct {
    const char* lines;
    const char* error;
  } cases[] = {
      {"  p time 5 3000\n  p time 7 0\n  p int 342 50\n", "Cannot find refclk freq for this PLL atom"},
      {"  p time 8 3000\n  p time 7 0\n  p int 342 50\n", "Cannot find outclk freq for this PLL atom"},
      {"  p time 8 3000\n  p time 5 3000\n  p int 342 50\n", "Cannot find phase shift for this PLL atom"},
      {"  p time 8 3000\n  p time 5 3000\n  p time 7 0\n", "Cannot find duty cycle for this PLL atom"},
      // A zero period gives no ratio: reported, not divided by.
      {"  p time 8 3000\n  p time 5 0\n  p time 7 0\n  p int 342 50\n", "ref_ps > 0 && out_ps > 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    QUENDOV_HOST host(quendov_design(pll + "  out 4538 0\n" + c.lines + pin(20, "10.4538.0")));
    EXPECT_EQ(host.build(), c.error);
  }
}

TEST(QuendoVPll, FractionalPllOutputsOfBothCodes) {
  for (const int32_t type : {613, 506}) {
    SCOPED_TRACE(type);
    // Outputs 4347/0 and 4392/1 clocked from 3259 at their own index; 4348 a node only.
    QUENDOV_HOST host(quendov_design(
        std::string(QUENDOV_SOURCE) + "atom 2 221 top|ref2\n  out 116 0\natom 10 " + std::to_string(type) +
        " top|fpll\n  in 3259 0 <- 1.116.0\n  in 3259 1 <- 2.116.0\n  out 4347 0\n  out 4392 1\n  out 4348 0\n"
        "  p time 8 10000\n  p time 5 5000\n" +
        pin(20, "10.4347.0") + pin(21, "10.4392.1") + pin(22, "10.4348.0")));
    ASSERT_EQ(host.build(), "");
    for (const auto& [output, index] : {std::pair{4347, 0}, std::pair{4392, 1}}) {
      RBQ_NODE* node = host.onode(10, output, index);
      ASSERT_NE(node, nullptr);
      RBQ_EDGE* edge = host.edge_from(10, 3259, node, index);
      ASSERT_NE(edge, nullptr) << output;
      const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, node);
      ASSERT_EQ(infos.size(), 1u);
      // No counter settings: 10000 / 5000 = 2, re-derived from the periods as 1 / 2.
      EXPECT_EQ(infos[0]->multiply_period_by, 1);
      EXPECT_EQ(infos[0]->divide_period_by, 2);
      EXPECT_EQ(infos[0]->get_in_clk_period(edge), 10000);
    }
    ASSERT_NE(host.onode(10, 4348), nullptr);
    EXPECT_TRUE(host.edge_types_into(host.onode(10, 4348)).empty());
    // The walk visits the atom once per driven output; the older code's text comes with each.
    EXPECT_EQ(host.debug_lines_with("|pll_fpll dmf_flow|").empty(), type == 613);
  }
}

TEST(QuendoVPll, DpaOutputWithAndWithoutItsMultiplier) {
  for (const int32_t type : {557, 616}) {
    for (const bool multiplier : {true, false}) {
      SCOPED_TRACE(testing::Message() << type << " " << multiplier);
      QUENDOV_HOST host(quendov_design(std::string(QUENDOV_SOURCE) + "atom 10 " + std::to_string(type) +
                                       " top|dpa\n  in 6970 0 <- 1.116.0\n  out 7898 0\n" +
                                       (multiplier ? "  p int 374 10\n" : "") + pin(20, "10.7898.0")));
      ASSERT_EQ(host.build(), "");
      RBQ_NODE* node = host.onode(10, 7898);
      ASSERT_NE(node, nullptr);
      RBQ_EDGE* edge = host.edge_from(10, 6970, node);
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(type == 557 ? 5021 : 5031));
      EXPECT_FALSE(host.debug_lines_with(k_dpa_text).empty());  // both codes write it
      const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, node);
      if (!multiplier) {
        EXPECT_TRUE(infos.empty());
        continue;
      }
      ASSERT_EQ(infos.size(), 1u);
      EXPECT_EQ(infos[0]->m_atom_id, 10);
      EXPECT_EQ(infos[0]->multiply_period_by, 10);
      EXPECT_EQ(infos[0]->divide_period_by, 1);
      EXPECT_EQ(infos[0]->duty_cycle, BIG_FRACTION(50, 100));
      EXPECT_EQ(infos[0]->get_source_oterm(), host.oterm(1, 116));
      ASSERT_EQ(infos[0]->get_in_clk_periods().size(), 1u);
      EXPECT_EQ(infos[0]->get_in_clk_periods()[0].edge_id, edge->get_id());
      EXPECT_EQ(infos[0]->get_in_clk_periods()[0].period_ps, RBQ_ILLEGAL_DELAY);
    }
  }
}

TEST(QuendoVPll, LvdsOutputDelayByThePllsPlaceOnTheDie) {
  const struct {
    const char* what;
    const char* place;  // atom line and design lines
    bool corner;
  } cases[] = {
      // (0, 0) on 100 x 100: y < 25 and x < 25.
      {"corner", "  loc 7\n", true},
      // (50, 0): x lies between 25 and 75.
      {"bottom edge, not a corner", "  loc 8\n", false},
      // (99, 80): y > 75 and x > 75.
      {"far corner", "  loc 9\n", true},
      {"no location", "", false},
  };
  for (const int32_t type : {618, 559}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << type << " " << c.what);
      QUENDOV_HOST host(quendov_design(
          std::string(QUENDOV_SOURCE) + "atom 10 " + std::to_string(type) +
              " top|lvds\n  in 3309 0 <- 1.116.0\n  in 3309 1 <- 1.116.0\n  out 4356 0\n  out 4376 0\n" + c.place +
              pin(20, "10.4356.0") + pin(21, "10.4376.0"),
          "grid 100 100\nlocation 7 x_quad 0 y 0\nlocation 8 x_quad 50 y 0\nlocation 9 x_quad 99 y 80\n"));
      ASSERT_EQ(host.build(), "");
      // Both outputs take the arc toward 4376 (catalogue 5042 / 5052) in a corner, toward 4356
      // (5041 / 5051) elsewhere; 4356 is fed from index 0, 4376 from index 1.
      const int32_t arc = (type == 559 ? 5041 : 5051) + (c.corner ? 1 : 0);
      for (const auto& [output, index] : {std::pair{4356, 0}, std::pair{4376, 1}}) {
        RBQ_EDGE* edge = host.edge_from(10, 3309, host.onode(10, output), index);
        ASSERT_NE(edge, nullptr) << output;
        EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(arc)) << output;
      }
      EXPECT_EQ(host.debug_lines_with("|pll_lvds_output dmf_flow|").empty(), type == 618);
    }
  }
}

TEST(QuendoVPll, PlaceCoordinatesOfAnAtom) {
  QUENDOV_HOST host(quendov_design("atomtype 900\natom 1 900 top|a\n  loc 7\natom 2 900 top|b\n  loc 3\n"
                                   "atom 3 900 top|c\n",
                                   "grid 40 60\nlocation 7 x_quad 4 y 5 17 6\n"));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR&) {
    int32_t x = 0, y = 0, z = 0, w = 0, h = 0;
    // The device names component 17 as its third dimension.
    EXPECT_TRUE(zep_get_atom_place_coordinates(host.atom(1), &x, &y, &z, &w, &h));
    EXPECT_EQ((std::vector<int32_t>{x, y, z, w, h}), (std::vector<int32_t>{4, 5, 6, 40, 60}));
    // An index without a location and an atom without one: -1 everywhere.
    for (uint32_t id : {2u, 3u}) {
      EXPECT_FALSE(zep_get_atom_place_coordinates(host.atom(id), &x, &y, &z, &w, &h));
      EXPECT_EQ((std::vector<int32_t>{x, y, z, w, h}), (std::vector<int32_t>{-1, -1, -1, -1, -1}));
    }
  }), "");
  // Without the die's grid the size cannot be read.
  QUENDOV_HOST gridless(quendov_design("atomtype 900\natom 1 900 top|a\n  loc 7\n", "location 7 x_quad 4 y 5\n"));
  EXPECT_EQ(gridless.with_visitor([&](ZEP_RECURSIVE_VISITOR&) {
    int32_t x = 0, y = 0, z = 0, w = 0;
    zep_get_atom_place_coordinates(gridless.atom(1), &x, &y, &z, &w, nullptr);
  }), "dbdl_die_info != 0");
}

TEST(QuendoVPll, OutputCounterJitterByCounterIndex) {
  const struct {
    uint16_t k;
    int32_t name, high;
  } cases[] = {{0, 9, 70}, {3, 9, 70}, {4, 10, 100}, {13, 10, 100}, {14, 11, 20}, {17, 11, 20}, {18, 0, 0}};
  // The counter's divided clock 4424 has a node; its location is the counter's place.
  auto design = [](uint16_t k, const char* family) {
    return quendov_design("atomtype 900 out 4424\natom 10 900 top|ccnt\n  loc 5\n  out 4424 0\n" + pin(20, "10.4424.0"),
                          std::string("family 8 netlist ") + family + "\nswitch sta_annotate_ccnt_jitter on\n" +
                              "ccnt_index 5 " + std::to_string(k) + "\n");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    QUENDOV_HOST host(design(c.k, "17"));
    RBQ_NODE* node = nullptr;
    const std::string error = host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      node = v.get_or_create_comb_node_for_oterm(host.oterm(10, 4424));
      v.add_quendov_pll_output_counter_jitter(host.atom(10), host.oterm(10, 4424));
    });
    RBQ_JITTER_INFO_MANAGER* jitter = host.netlist().get_jitter_info_manager();
    if (c.k >= 18) {
      EXPECT_EQ(error, "PLL Output Counter Index above 18 is not supported.");
      EXPECT_EQ(jitter->size(), 0u);
      continue;
    }
    ASSERT_EQ(error, "");
    ASSERT_EQ(jitter->size(), 1u);
    const RBQ_JITTER_INFO& j = jitter->get_lower_bound_jitter_for_node(node)->second;
    EXPECT_EQ((std::vector<int32_t>{j.name, j.type, j.upper, j.lower}),
              (std::vector<int32_t>{c.name, 0, c.high, -c.high}));
    EXPECT_EQ(host.debug_lines_with("Adding " + std::to_string(c.high) + "ps uncertainty to PLL Output Counter w index " +
                                    std::to_string(c.k)).size(), 1u);
  }
  // Another netlist family: nothing, not even the argument checks.
  QUENDOV_HOST other(design(3, "8"));
  EXPECT_EQ(other.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_pll_output_counter_jitter(nullptr, nullptr); }),
            "");
  EXPECT_EQ(other.netlist().get_jitter_info_manager()->size(), 0u);
}
