// The shipped QuendoV example (examples/quendov.fx) through the exports: a full build checked at
// its key points, update-only runs after a change of device data, an incremental rebuild that
// equals a full build of the changed design, and an interconnect update. Values are worked out
// from the catalogue: an arc's maximum is 10000 + its number and its minimum the number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_test_support.h"
#include "quendov_test_support.h"

namespace {

std::string example_path() { return std::string(ZEP_EXAMPLE_DIR) + "/quendov.fx"; }

std::vector<const RBQ_PLL_CLOCK_INFO*> infos_of(QUENDOV_HOST& host, const RBQ_NODE* node) {
  return host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(node);
}

}  // namespace

TEST(QuendoVExample, FullBuildAtItsKeyPoints) {
  QUENDOV_HOST host(example_path());
  host.design().set_switch("zep_show_illegal_delay_debug_message", "on");
  host.design().install();
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.netlist().is_built());
  EXPECT_EQ(host.debug_lines_with("Illegal delay").size(), 0u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  // The older PLL sub-atom codes announce themselves; the newer ones do not.
  for (const char* text : {"|pll_fpll dmf_flow|", "|pll_ccnt dmf_flow|", "|pll_dpa_output dmf_flow|",
                           "|dll_output dmf_flow|", "|pll_extclk dmf_flow|", "|pll_lvds_output dmf_flow|",
                           "|pll_clkin_sw dmf_flow|", "|pll_reconfig dmf_flow|"}) {
    EXPECT_FALSE(host.debug_lines_with(text).empty()) << text;
  }
  // The single-node PLL: 2000 ps in, 3000 ps out: 3000 x 512 / 2000 = 768 over 512, g 256: 3 / 2.
  const std::vector<const RBQ_PLL_CLOCK_INFO*> spll = infos_of(host, host.onode(208, 4538));
  ASSERT_EQ(spll.size(), 1u);
  EXPECT_EQ(spll[0]->multiply_period_by, 3);
  EXPECT_EQ(spll[0]->divide_period_by, 2);
  EXPECT_EQ(spll[0]->phase_shift, BIG_FRACTION(500, 3000));
  // The newer DPA output is built (the switch is on by default) with its multiplier 2, as the
  // older one.
  for (uint32_t dpa : {202u, 1202u}) {
    const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, host.onode(dpa, 7898));
    ASSERT_EQ(infos.size(), 1u) << dpa;
    EXPECT_EQ(infos[0]->multiply_period_by, 2);
  }
  // The LVDS outputs without a place: the arc toward 4356 (catalogue 5051 and 5041).
  EXPECT_EQ(kaldo_cell_values(host.edge_from(205, 3309, host.onode(205, 4356))), kaldo_arc(5051));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(1205, 3309, host.onode(1205, 4356))), kaldo_arc(5041));
  // The in/out register block with its parameter on: all four output registers.
  for (int k = 0; k < 4; ++k) {
    ASSERT_NE(host.onode(312, 3, k), nullptr) << k;
    EXPECT_TRUE(host.onode(312, 3, k)->is_reg()) << k;
  }
  // Both PLL groups give the same records: ten each, and the single-node PLL's.
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 21u);
}

TEST(QuendoVExample, UpdateOnlyRunsKeepEveryIdAndRewriteTheDelays) {
  auto slowed = [](uint32_t atom, int32_t input, int32_t out_type, int32_t arc) {
    return ZEP_SLOWED_EDGE{atom, input, out_type, 10000 + arc, arc};
  };
  expect_update_only_runs_rewrite_the_delays(
      example_path(), {slowed(10, 13, 9, 102), slowed(11, 7, 10, 201), slowed(30, 19, 3, 501),
                       slowed(42, 3079, 384, 801), slowed(208, 3154, 4538, 4771), slowed(205, 3309, 4356, 5051),
                       slowed(1205, 3309, 4356, 5041), slowed(202, 6970, 7898, 5031), slowed(1202, 6970, 7898, 5021)});
}

TEST(QuendoVExample, IncrementalRebuildEqualsAFullBuildOfTheChangedDesign) {
  expect_rebuild_equals_fresh_build(example_path(), {
      {"a LUT RAM's delays changed", zep_set_arc(20, GNR_ARC_BB, 87, 95, 17777, 7777), {20}},
      {"a delay chain removed with its pin", [](FX_DESIGN& d) {
         d.netlist().remove_atom(30);
         d.netlist().remove_atom(55);
       }, {30, 55}},
      {"the older DPA output's arc changed", zep_set_arc(1202, GNR_ARC_IO, 6970, 7898, 18888, 8888), {1202}},
  });
}

TEST(QuendoVExample, InterconnectUpdateRewritesTheInterconnectDelaysOnly) {
  expect_interconnect_update_rewrites_the_interconnect_delays_only(example_path(), 208, 3154);
}

namespace {

// A fixed delay on the four transitions of one unateness: the same-direction ones when positive,
// all four when unknown.
ZEP_CELL fixed_cell(int32_t delay, RBQ_UNATENESS unateness) {
  ZEP_CELL c{};
  for (int k = 0; k < 4; ++k) {
    if (unateness == RBQ_UNK_UNATE || k == 0 || k == 3) c.max[k] = c.min[k] = delay;
  }
  c.unateness = unateness;
  return c;
}

}  // namespace

TEST(QuendoVExample, DspDllPhaseAndReadFifoBlocksAtTheirKeyPoints) {
  QUENDOV_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  // The DSP block: input 406 registered (register 140) on clock index 1 (ib 7 240, catalogue
  // 7019) from its data (ib 406 240, 7001); the result register on clock index 0 (ib 7 21, 7015)
  // fed by the input register (bb 240 21, 7134).
  RBQ_NODE* input_reg = host.onode(1500, 140);
  ASSERT_NE(input_reg, nullptr);
  EXPECT_TRUE(input_reg->is_reg_or_latch());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(1500, 406, input_reg)), kaldo_arc(7001));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(1500, 7, input_reg, 1)), kaldo_arc(7019));
  RBQ_NODE* result = host.onode(1500, 363, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->is_reg_or_latch());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(1500, 7, result, 0)), kaldo_arc(7015));
  const std::vector<RBQ_EDGE*> chained = host.edges(input_reg, result);
  ASSERT_EQ(chained.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(chained[0]), kaldo_arc(7134));
  // The DLL phase block: phase 3 of the DLL's 4 steps of its 2500 ps period, 1875 ps, positive
  // (parameter 90 is 1), on the edge from the delayed input.
  RBQ_NODE* phase = host.onode(1512, 384);
  ASSERT_NE(phase, nullptr);
  ASSERT_EQ(host.edge_types_into(phase), std::vector<int32_t>{3079});
  EXPECT_EQ(zep_cell_of(host.edge_from(1512, 3079, phase)->get_delay()), fixed_cell(1875, RBQ_POS_UNATE));
  // The read-FIFO select drives no IR FIFO: both clock inputs reach its output with no delay.
  RBQ_NODE* select = host.onode(1520, 384);
  ASSERT_NE(select, nullptr);
  for (int i = 0; i < 2; ++i) {
    RBQ_EDGE* e = host.edge_from(1520, 3079, select, i);
    ASSERT_NE(e, nullptr) << i;
    EXPECT_EQ(zep_cell_of(e->get_delay()), fixed_cell(0, RBQ_UNK_UNATE)) << i;
  }
}

TEST(QuendoVExample, UpdateOnlyRunsRewriteTheDspDelaysAndKeepThePhaseDelay) {
  expect_update_only_runs_rewrite_the_delays(
      example_path(), {{1500, 406, 140, 17001, 7001}, {1500, 409, 363, 17074, 7074}},
      [](KALDO_HOST& host) {
        // The phase delay comes from parameters, not device data: unchanged.
        RBQ_NODE* phase = host.onode(1512, 384);
        ASSERT_NE(phase, nullptr);
        EXPECT_EQ(zep_cell_of(host.edge_from(1512, 3079, phase)->get_delay()), fixed_cell(1875, RBQ_POS_UNATE));
      });
}

TEST(QuendoVExample, RebuildOfTheDspDllPhaseAndReadFifoBlocksEqualsAFullBuild) {
  expect_rebuild_equals_fresh_build(example_path(), {
      {"the DSP block's input register arc changed", zep_set_arc(1500, GNR_ARC_IB, 406, 240, 18001, 8001), {1500}},
      {"the DLL phase block's phase setting changed", [](FX_DESIGN& d) {
         GNR_ATOM_PARAM phase;
         phase.kind = GNR_PARAM_INT;
         phase.id = 324;
         phase.value = 2;
         d.netlist().get_atom(1512)->set_param(phase);
       }, {1512}},
      {"the read-FIFO select removed with its pin", [](FX_DESIGN& d) {
         d.netlist().remove_atom(1520);
         d.netlist().remove_atom(1534);
       }, {1520, 1534}},
  });
}
