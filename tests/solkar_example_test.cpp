// The shipped Solkar example (examples/solkar.fx) through the four exports: a full build at its
// key points, update-only runs after a change of device data, incremental rebuilds that equal a
// full build of the changed design, and an interconnect update. Values from the catalogue: a
// Solkar arc's maximum is 60000 + its number and its minimum 50000 + it, a register's timing
// value 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    KALDO_HOST host(example_path());
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> shape = dump_without_values(host);
    const size_t records = record_count(host);
    slow_down_device_data(host.design());
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), shape);
    EXPECT_EQ(record_count(host), records);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
    struct EDGE {
      uint32_t atom;
      int32_t input;
      int32_t out_type;
      int32_t arc;
    } edges[] = {{2, 10, 114, 801},  {8, 19, 10, 203},    {17, 581, 3, 1201}, {20, 556, 260, 2601},
                 {30, 925, 923, 414}, {40, 180, 882, 3201}, {40, 385, 880, 3205}, {40, 385, 881, 3207}};
    for (const EDGE& e : edges) {
      RBQ_EDGE* edge = host.edge_from(e.atom, e.input, host.onode(e.atom, e.out_type));
      ASSERT_NE(edge, nullptr) << e.atom << " " << e.input;
      EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(60000 + e.arc + 1, 50000 + e.arc + 1)) << e.atom << " " << e.input;
    }
    EXPECT_EQ(host.onode(40, 880)->get_micro_delay(RBQ_TCO), 53008);
  }
}

TEST(SolkarExample, IncrementalRebuildEqualsAFullBuildOfTheChangedDesign) {
  auto slower_probe = [](FX_DESIGN& d) {
    GNR_ATOM_ARC_ROW row;
    row.kind = GNR_ARC_IB;
    row.from = 385;
    row.to = 230;
    row.set_all(17777, 7777);
    d.netlist().get_atom(40)->set_arc(row);
  };
  expect_rebuild_equals_fresh_build(example_path(), {
      {"the probe block's delays changed", slower_probe, {40}},
      {"the probe block removed with its loads", [](FX_DESIGN& d) { d.netlist().remove_atom(40); }, {40, 41, 42}},
      {"the JTAG block removed", [](FX_DESIGN& d) { d.netlist().remove_atom(30); }, {30, 32}},
      {"the clock output block removed with its load", [](FX_DESIGN& d) { d.netlist().remove_atom(50); }, {50, 51}},
      {"a DDIO output removed", [](FX_DESIGN& d) { d.netlist().remove_atom(17); }, {17, 18}},
  });
}

TEST(SolkarExample, InterconnectUpdateRewritesTheInterconnectDelaysOnly) {
  KALDO_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> shape = dump_without_values(host);
  host.iterm(8, 19)->set_delay(same_ic_delay(91, 81));
  ASSERT_EQ(host.update_interconnects(), "");
  EXPECT_EQ(dump_without_values(host), shape);
  const RBQ_EDGE* e = host.netlist().get_edge_by_id(*host.inode(8, 19)->begin_fanin());
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 91);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, 5), 81);
}
