// The shipped Virn example (examples/virn.fx) through the four exports: a full build at its key
// points, update-only runs after a change of device data, incremental rebuilds that equal a full
// build of the changed design, and an interconnect update. Values from the catalogue: an arc's
// maximum is 10000 + its number and its minimum the number, a register's timing value 30000 +
// 100 * buried type + id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kaldo_test_support.h"

namespace {

std::string example_path() { return std::string(ZEP_EXAMPLE_DIR) + "/virn.fx"; }

}  // namespace

TEST(VirnExample, FullBuildAtItsKeyPoints) {
  KALDO_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.netlist().is_built());
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  EXPECT_EQ(host.debug_lines_with("Warning: NULL oterm for observable input DFF OPORT_384 with port index 0").size(),
            1u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  // The register with preset (394) and the one without (390).
  RBQ_NODE* ff_q = host.onode(8, 10);
  kaldo_expect_micro_delays(ff_q, 28);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 19, ff_q)), kaldo_arc(203));
  EXPECT_NE(host.edge_from(8, 1, ff_q), nullptr);
  EXPECT_EQ(host.edge_from(10, 1, host.onode(10, 10)), nullptr);
  // The LUT does not read input 16.
  EXPECT_EQ(host.edge_from(7, 16, host.onode(7, 9)), nullptr);
  // The pseudo-differential pair: 0 ps on both outputs.
  for (int32_t out : {114, 115}) {
    EXPECT_EQ(kaldo_cell_values(host.edge_from(17, 10, host.onode(17, out))), kaldo_same4(0, 0)) << out;
  }
  // DDIO output in its new usage: the output is clocked from 581, the registers from 580 and 579.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 581, host.onode(14, 3))), kaldo_arc(1101));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 580, host.onode(14, 511))), kaldo_arc(1103));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 579, host.onode(14, 512))), kaldo_arc(1106));
  EXPECT_EQ(host.debug_lines_with("Old DDIO_OUT usage").size(), 0u);
  // The output enable of family 14: input 21 into the 512 register with buried type 159's arc.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 21, host.onode(12, 512))), kaldo_arc(1207));
  // The JTAG block's core TDO register.
  kaldo_expect_micro_delays(host.onode(31, 923), 229);
  // The clock control in mode 1: its enable register gates the clock output (edge flag 1).
  RBQ_NODE* enable = host.onode(60, 43);
  EXPECT_EQ(enable->get_flags() & RBQ_NODE_FLAG_INVERTED_CLOCK, RBQ_NODE_FLAG_INVERTED_CLOCK);
  const std::vector<RBQ_EDGE*> gate = host.edges(enable, host.onode(60, 22));
  ASSERT_EQ(gate.size(), 1u);
  EXPECT_EQ(gate[0]->get_flags() & RBQ_EDGE_FLAG_USER_OPTION, RBQ_EDGE_FLAG_USER_OPTION);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(60, 69, host.onode(60, 22))), kaldo_arc(1301));
  // The registered DSP output stage.
  RBQ_NODE* mac = host.onode(70, 3);
  kaldo_expect_micro_delays(mac, 21);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(70, 7, mac)), kaldo_arc(1403));
  // The transceivers: the receive clock at half the width 20, the transmit clock 398 doubled, the
  // clock management unit's register 392 (cell delay of 21, micro delays of 28), the asynchronous
  // terms with their two records each.
  EXPECT_EQ(kaldo_clock_info(host, host.onode(90, 22))->multiply_period_by, 10);
  EXPECT_EQ(kaldo_clock_info(host, host.onode(91, 22))->multiply_period_by, 1);
  EXPECT_EQ(kaldo_clock_info(host, host.onode(92, 398))->multiply_period_by, 2);
  RBQ_NODE* cmu_reg = host.onode(92, 392);
  kaldo_expect_micro_delays(cmu_reg, 28);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(92, 459, cmu_reg)), kaldo_arc(1502));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(92, 249, host.onode(92, 226))), kaldo_same4(0, 0));
  EXPECT_TRUE(host.onode(93, 231)->is_io_port());
  EXPECT_EQ(kaldo_records_of(host, 92).size(), 2u);
  EXPECT_EQ(kaldo_records_of(host, 93).size(), 2u);
}

TEST(VirnExample, UpdateOnlyRunsKeepEveryIdAndRewriteTheDelays) {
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
    } edges[] = {{7, 12, 9, 101}, {8, 19, 10, 203}, {14, 581, 3, 1101}, {12, 21, 512, 1207}, {60, 69, 22, 1301}};
    for (const EDGE& e : edges) {
      RBQ_EDGE* edge = host.edge_from(e.atom, e.input, host.onode(e.atom, e.out_type));
      ASSERT_NE(edge, nullptr) << e.atom << " " << e.input;
      EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(10000 + e.arc + 1, e.arc + 1)) << e.atom << " " << e.input;
    }
    EXPECT_EQ(host.onode(8, 10)->get_micro_delay(RBQ_TCO), 32808);
    // The 0 ps edges stay.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(17, 10, host.onode(17, 114))), kaldo_same4(0, 0));
  }
}

TEST(VirnExample, IncrementalRebuildEqualsAFullBuildOfTheChangedDesign) {
  auto slower_lut = [](FX_DESIGN& d) {
    GNR_ATOM_ARC_ROW row;
    row.kind = GNR_ARC_IO;
    row.from = 12;
    row.to = 9;
    row.set_all(17777, 7777);
    d.netlist().get_atom(7)->set_arc(row);
  };
  expect_rebuild_equals_fresh_build(example_path(), {
      {"a LUT's delays changed", slower_lut, {7}},
      {"a clock output block removed with its load", [](FX_DESIGN& d) { d.netlist().remove_atom(50); }, {50, 52}},
      {"a configuration block removed", [](FX_DESIGN& d) { d.netlist().remove_atom(31); }, {31, 37}},
      {"the clock control removed", [](FX_DESIGN& d) { d.netlist().remove_atom(60); }, {60, 61}},
      {"the clock management unit removed", [](FX_DESIGN& d) { d.netlist().remove_atom(92); }, {92, 94, 97}},
  });
}

TEST(VirnExample, InterconnectUpdateRewritesTheInterconnectDelaysOnly) {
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
