// The shipped Solkar example (examples/solkar.fx) through the four exports: a full build at its
// key points, update-only runs after a change of device data, incremental rebuilds that equal a
// full build of the changed design, and an interconnect update. Values from the catalogue: a
// Solkar arc's maximum is 60000 + its number and its minimum 50000 + it, a register's timing
// value 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_test_support.h"
#include "solkar_test_support.h"

namespace {

std::string example_path() { return std::string(ZEP_EXAMPLE_DIR) + "/solkar.fx"; }

}  // namespace

TEST(SolkarExample, FullBuildAtItsKeyPoints) {
  KALDO_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.netlist().is_built());
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  // The input buffer's edge, and the Kaldo register with its preset; 397 builds nothing.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 10, host.onode(2, 114))), solkar_arc(801));
  RBQ_NODE* ff_q = host.onode(8, 10);
  kaldo_expect_micro_delays(ff_q, 28);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 19, ff_q)), solkar_arc(203));
  EXPECT_EQ(host.edges_into(ff_q, 26).size(), 1u);
  EXPECT_EQ(host.onode(9, 10), nullptr);
  // DDIO: the input's capture register on input 19, the output in its new usage clocked from
  // 581, the output enable's 512 register from input 21.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 19, host.onode(14, 511))), solkar_arc(1315));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(17, 581, host.onode(17, 3))), solkar_arc(1201));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(16, 21, host.onode(16, 512))), solkar_arc(1409));
  // The DQS delay chain with its timed DB_DFF_IN register, and the enable control's register.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(20, 556, host.onode(20, 260))), solkar_arc(2601));
  kaldo_expect_micro_delays(host.onode(20, 524), 28);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(20, 269, host.onode(20, 524))), solkar_arc(2602));
  RBQ_NODE* dqs_enable = host.netlist().find_node_by_name("top|dqs_ctrl~DQS_ENABLE_OUT_DFF");
  ASSERT_NE(dqs_enable, nullptr);
  kaldo_expect_micro_delays(dqs_enable, 164);
  // The JTAG block's core TDO register; the nCEO output a start point.
  kaldo_expect_micro_delays(host.onode(30, 923), 229);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(30, 925, host.onode(30, 923))), solkar_arc(414));
  ASSERT_NE(host.onode(31, 547), nullptr);
  EXPECT_EQ(host.edge_ids_into(host.onode(31, 547)).size(), 0u);
  // The probe block: both registers and every output.
  RBQ_NODE* clock_out = host.onode(40, 882);
  kaldo_expect_micro_delays(clock_out, 101);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(40, 180, clock_out)), solkar_arc(3201));
  RBQ_NODE* data_out = host.onode(40, 880);
  kaldo_expect_micro_delays(data_out, 230);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(40, 385, data_out)), solkar_arc(3205));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(40, 242, host.onode(40, 223))), solkar_arc(3210));
  EXPECT_EQ(host.edge_ids_into(host.onode(40, 883)).size(), 0u);
  // The clock output: its synthesized observable register, fed by input 364 and clocked from the
  // clock output with no delay.
  EXPECT_EQ(host.debug_lines_with("Warning: NULL oterm for observable input DFF OPORT_384 with port index 0").size(),
            1u);
  RBQ_NODE* observable = host.netlist().find_node_by_name("top|clkout~OPORT_3840");
  ASSERT_NE(observable, nullptr);
  kaldo_expect_micro_delays(observable, 204);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(50, 364, observable)), solkar_arc(701));
  // The source block's outputs are start points.
  for (int32_t out : {3, 9}) EXPECT_EQ(host.edge_ids_into(host.onode(52, out)).size(), 0u) << out;
}

TEST(SolkarExample, UpdateOnlyRunsKeepEveryIdAndRewriteTheDelays) {
  auto arc = [](uint32_t atom, int32_t input, int32_t out_type, int32_t n) {
    return ZEP_SLOWED_EDGE{atom, input, out_type, 60000 + n, 50000 + n};
  };
  expect_update_only_runs_rewrite_the_delays(
      example_path(), {arc(2, 10, 114, 801), arc(8, 19, 10, 203), arc(17, 581, 3, 1201), arc(20, 556, 260, 2601),
                       arc(30, 925, 923, 414), arc(40, 180, 882, 3201), arc(40, 385, 880, 3205),
                       arc(40, 385, 881, 3207)},
      [](KALDO_HOST& host) { EXPECT_EQ(host.onode(40, 880)->get_micro_delay(RBQ_TCO), 53008); });
}

TEST(SolkarExample, IncrementalRebuildEqualsAFullBuildOfTheChangedDesign) {
  expect_rebuild_equals_fresh_build(example_path(), {
      {"the probe block's delays changed", zep_set_arc(40, GNR_ARC_IB, 385, 230, 17777, 7777), {40}},
      {"the probe block removed with its loads", [](FX_DESIGN& d) { d.netlist().remove_atom(40); }, {40, 41, 42}},
      {"the JTAG block removed", [](FX_DESIGN& d) { d.netlist().remove_atom(30); }, {30, 32}},
      {"the clock output block removed with its load", [](FX_DESIGN& d) { d.netlist().remove_atom(50); }, {50, 51}},
      {"a DDIO output removed", [](FX_DESIGN& d) { d.netlist().remove_atom(17); }, {17, 18}},
  });
}

TEST(SolkarExample, InterconnectUpdateRewritesTheInterconnectDelaysOnly) {
  expect_interconnect_update_rewrites_the_interconnect_delays_only(example_path(), 8, 19);
}
