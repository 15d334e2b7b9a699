// The KDQ transceiver blocks on the shipped example (examples/kdq.fx): the clock records of the
// channel by hand-worked factors, the asynchronous boundary records, the clock management unit
// and the calibration block, the divider's alternative inputs 764 and 766, zero factors,
// update-only runs that keep the netlist and add no record twice, an interconnect update, and
// rebuilds after changes that equal a fresh build.
#include <gtest/gtest.h>

#include "kdq_test_support.h"

namespace {

std::string example() { return std::string(ZEP_EXAMPLE_DIR) + "/kdq.fx"; }

// The one clock record of the node of (atom, output type), with its factors and flag.
struct CLOCK {
  int32_t multiply;
  int32_t divide;
  uint8_t flag;
  GNR_ATOM_OTERM* source;
};
CLOCK clock_of(KALDO_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  if (info == nullptr) return {0, 0, 0, nullptr};
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  return {info->multiply_period_by, info->divide_period_by, info->clock_flag, info->get_source_oterm()};
}

// The asynchronous boundary node on (atom, output): an IO-port node with flag bits `flags` (of
// 0x3) and the atom's two records, kinds 3 and 4, in the node form (flag 0x1: the node's id in
// the node field) or the edge form (flag 0x2: the node's id in the edge field).
void expect_async_node(KALDO_HOST& host, uint32_t atom, int32_t output, uint32_t flags) {
  RBQ_NODE* node = host.onode(atom, output);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_io_port());
  EXPECT_EQ(node->get_flags() & 0x3u, flags);
  const std::string id = std::to_string(node->get_id());
  const std::string fields = flags == 0x1u ? id + " 0" : "0 " + id;
  EXPECT_EQ(kaldo_records_of(host, atom), (std::vector<std::string>{"3 " + fields + " 0 0", "4 " + fields + " 0 0"}));
}

}  // namespace

TEST(KdqHssi, ChannelClockRecordsCarryTheHandWorkedFactors) {
  KALDO_HOST host(example());
  ASSERT_EQ(host.build(), "");
  struct CASE {
    const char* what;
    RBQ_NODE* node;
    CLOCK expected;
  };
  const CASE cases[] = {
      // Reference-clock divider with parameter 154 set: period doubled, linked to its DB_IN_CLK source.
      {"refclk divider 384", host.onode(2, 384), {2, 1, 0, host.oterm(1, 9)}},
      // Transceiver PLL with an accepted clock tree: period x n / m = x 2 / 20.
      {"pll 22", host.onode(3, 22), {2, 20, 1, host.oterm(2, 384)}},
      // Divider: 385 = pre_divide_by 2 x divide_by 5, doubled by the post divider; 393 without
      // the doubling; 394 pre_divide_by alone.
      {"divider 385", host.onode(4, 385), {20, 1, 1, host.oterm(3, 22)}},
      {"divider 393", host.onode(4, 393), {10, 1, 1, host.oterm(3, 22)}},
      {"divider 394", host.onode(4, 394), {2, 1, 1, host.oterm(3, 22)}},
      // RX PMA clock pin: deser_factor 20 halved.
      {"rx pma 678 pin", host.inode(7, 678), {10, 1, 1, host.oterm(4, 393)}},
      // PCI Express core clock: the driving node (the TX PCS clock output) core_clk_divider 4,
      // the core clock output doubled for half rate.
      {"hip 680", host.onode(9, 680), {2, 1, 1, nullptr}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.node, nullptr);
    const CLOCK got = clock_of(host, c.node);
    EXPECT_EQ(got.multiply, c.expected.multiply);
    EXPECT_EQ(got.divide, c.expected.divide);
    EXPECT_EQ(got.flag, c.expected.flag);
    EXPECT_EQ(got.source, c.expected.source);
  }
  // The TX PMA clock output: tree accepted, a zero-delay edge from 688 and its record doubled by
  // the serializer's double data mode.
  RBQ_NODE* pma_clock = host.onode(5, 22);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 688, pma_clock)), kaldo_same4(0, 0));
  const CLOCK pma = clock_of(host, pma_clock);
  EXPECT_EQ(pma.multiply, 2);
  EXPECT_EQ(pma.source, host.oterm(4, 385));
  // The TX PCS in double data mode: the doubled clock goes to the source node of its edge from
  // the reference clock 489 (the input-pin node the driver's interconnect edge feeds), linked
  // to the driving term; its clock output forwards the clock over that edge.
  RBQ_NODE* pcs_clock = host.onode(6, 22);
  RBQ_EDGE* refclk_edge = host.edge_from(6, 489, pcs_clock);
  ASSERT_NE(refclk_edge, nullptr);
  EXPECT_EQ(kaldo_cell_values(refclk_edge), hssi_arc(2901));
  const CLOCK doubled = clock_of(host, host.inode(6, 489));
  EXPECT_EQ(doubled.multiply, 2);
  EXPECT_EQ(doubled.flag, 1);
  EXPECT_EQ(doubled.source, host.oterm(5, 22));
  const RBQ_PLL_CLOCK_INFO* forwarded = kaldo_clock_info(host, pcs_clock);
  ASSERT_NE(forwarded, nullptr);
  EXPECT_EQ(forwarded->multiply_period_by, 1);
  EXPECT_EQ(forwarded->clock_flag, 0);
  EXPECT_EQ(forwarded->get_source_oterm(), nullptr);
  EXPECT_EQ(kaldo_in_clocks(forwarded), std::vector<std::string>{std::to_string(refclk_edge->get_id()) + ":-2147483647"});
  // The hard IP's core clock: core_clk_divider 4 on the source node of its core clock edge.
  const CLOCK core = clock_of(host, host.inode(9, 716));
  EXPECT_EQ(core.multiply, 4);
  EXPECT_EQ(core.source, host.oterm(6, 22));
}

TEST(KdqHssi, RegistersAndAsynchronousBoundaries) {
  KALDO_HOST host(example());
  ASSERT_EQ(host.build(), "");
  // TX PCS: inputs 19 and 223 share the register on the observable output 43: one clock edge
  // from the write clock (489), two data edges.
  RBQ_NODE* fifo = host.onode(6, 43);
  ASSERT_NE(fifo, nullptr);
  EXPECT_TRUE(fifo->is_reg());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 489, fifo)), hssi_arc(2908));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 19, fifo)), hssi_arc(2911));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 223, fifo)), hssi_arc(2912));
  EXPECT_EQ(host.edge_ids_into(fifo).size(), 3u);
  // The asynchronous input 458: an IO node on 481 with a zero-delay edge and the two records of
  // the edge form on the node (flag bit 1, the node's id in the edge field).
  expect_async_node(host, 6, 481, 0x2u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 458, host.onode(6, 481))), kaldo_same4(0, 0));
  // RX PCS without the core read clock: input 494 meets an IO node with flag bit 1 and no clock.
  RBQ_NODE* boundary = host.onode(8, 851);
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(boundary->get_flags() & 0x2u, 0x2u);
  EXPECT_EQ(host.edge_ids_into(boundary).size(), 1u);
  EXPECT_EQ(kaldo_records_of(host, 8), std::vector<std::string>{});
  // Register outputs: the RX PCS data output clocked from its clk2 input 27 (micro delays of 122),
  // the RX PMA's 677 from DB_CLOCK_IN.
  RBQ_NODE* data = host.onode(8, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->is_reg());
  EXPECT_EQ(data->get_micro_delay(RBQ_TCO), 30000 + 12200 + 7);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 27, data)), hssi_arc(2702));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(7, 678, host.onode(7, 677))), hssi_arc(2802));
  // The RX PMA's clock pin, made by the block before the walk reaches it, is wired to its driver.
  EXPECT_EQ(host.edges(host.onode(4, 393), host.inode(7, 678)).size(), 1u);
  EXPECT_EQ(host.netlist().edges_without_source(), std::vector<uint32_t>{});
}

TEST(KdqHssi, UpdateOnlyRunsKeepTheNetlistAndAddNoRecordTwice) {
  KALDO_HOST host(example());
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> built = dump_without_values(host);
  const size_t records = record_count(host);
  for (uint32_t mode : {2u, 3u}) {
    ASSERT_EQ(host.update(mode), "") << mode;
    EXPECT_EQ(dump_without_values(host), built) << mode;
    EXPECT_EQ(record_count(host), records) << mode;
  }
  ASSERT_EQ(host.update_interconnects(), "");
  EXPECT_EQ(record_count(host), records);
}

TEST(KdqHssi, FamiliesSevenAndFiftyBuildTheSameNetlist) {
  std::vector<std::string> shapes[2];
  const int32_t families[2] = {7, 50};
  for (int k = 0; k < 2; ++k) {
    KALDO_HOST host(example());
    host.design().set_family(families[k]);
    host.design().install();
    ASSERT_EQ(host.build(), "") << families[k];
    shapes[k] = zep_netlist_shape(host.netlist());
  }
  EXPECT_FALSE(shapes[0].empty());
  EXPECT_EQ(shapes[1], shapes[0]);
}

TEST(KdqHssi, ClockManagementUnitAndCalibrationBlock) {
  KALDO_HOST host(example());
  ASSERT_EQ(host.build(), "");
  // CMU: output 392 a register (micro delays of 28) clocked from 459 into register 21; input
  // 450's register on 856, clocked from 459 into register 17 with its data edge.
  RBQ_NODE* out_reg = host.onode(12, 392);
  ASSERT_NE(out_reg, nullptr);
  EXPECT_TRUE(out_reg->is_reg());
  kaldo_expect_micro_delays(out_reg, 28);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 459, out_reg)), hssi_arc(1603));
  RBQ_NODE* in_reg = host.onode(12, 856);
  ASSERT_NE(in_reg, nullptr);
  EXPECT_TRUE(in_reg->is_reg());
  kaldo_expect_micro_delays(in_reg, 28);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 459, in_reg)), hssi_arc(1601));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 450, in_reg)), hssi_arc(1602));
  EXPECT_EQ(host.edge_ids_into(in_reg).size(), 2u);
  // Output 226 follows input 249 with a zero delay; 249 also meets its asynchronous boundary
  // node on 477 (records in the edge form, flag bit 1).
  RBQ_NODE* plain = host.onode(12, 226);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->is_reg());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 249, plain)), kaldo_same4(0, 0));
  expect_async_node(host, 12, 477, 0x2u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 249, host.onode(12, 477))), kaldo_same4(0, 0));
  // Calibration block: inputs 502 and 736 into 707 with zero delays; output 231 asynchronous
  // (records on the node, flag bit 0).
  RBQ_NODE* done = host.onode(13, 707);
  ASSERT_NE(done, nullptr);
  EXPECT_FALSE(done->is_reg());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(13, 502, done)), kaldo_same4(0, 0));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(13, 736, done)), kaldo_same4(0, 0));
  EXPECT_EQ(host.edge_ids_into(done).size(), 2u);
  expect_async_node(host, 13, 231, 0x1u);
}

TEST(KdqHssi, DividerAlternativeInputs764And766) {
  // Divider type 1 without the local reference clock: output 385 takes input 764 at index
  // refclkin_select (1) with factor 1; output 669 without the local rate-switch clock takes 766
  // at index rate_switch_base_clk_in_index (0) with factor 1.
  const std::string reader669 = kdq_reader(38, "4.669.0") + "atom 20 175 top|obuf20";
  KALDO_HOST host(kdq_example_with({
      {"  p enum 92 0\n", "  p enum 92 1\n"},
      {"  p bool 354 1\n", "  p bool 354 0\n"},
      {"  p int 293 0\n", "  p int 293 1\n"},
      {"  p bool 352 1\n", "  p bool 352 0\n"},
      {"  in 762 0 <- 3.22.0\n", "  in 762 0 <- 3.22.0\n  in 764 1 <- 2.384.0\n  in 766 0 <- 1.9.0\n  out 669 0\n"},
      {"atom 20 175 top|obuf20", reader669.c_str()},
  }));
  ASSERT_EQ(host.build(), "");
  // 764 is outside the core's clock-input set: its zero-delay clock edge is made all the same.
  RBQ_NODE* out385 = host.onode(4, 385);
  ASSERT_NE(out385, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(4, 764, out385, 1)), kaldo_same4(0, 0));
  const CLOCK c385 = clock_of(host, out385);
  EXPECT_EQ(c385.multiply, 1);
  EXPECT_EQ(c385.divide, 1);
  EXPECT_EQ(c385.source, host.oterm(2, 384));
  const CLOCK c669 = clock_of(host, host.onode(4, 669));
  EXPECT_EQ(c669.multiply, 1);
  EXPECT_EQ(c669.divide, 1);
  EXPECT_EQ(c669.flag, 1);
  EXPECT_EQ(c669.source, host.oterm(1, 9));
}

TEST(KdqHssi, EveryZeroFactorIsAnInternalErrorBeforeItsRecord) {
  struct CASE {
    const char* what;
    std::pair<const char*, const char*> edit;
    const char* error;
    uint32_t atom;
    int32_t type;  // the term whose node would take the record
    bool input;
  } cases[] = {
      // divide_by 0: 385's factor 2 x 0 x 2.
      {"divider divide_by 0", {"  p uint 62 5\n", "  p uint 62 0\n"}, "multiply_period_by != 0", 4, 385, false},
      // core_clk_divider 0: the factor of the core clock edge's source, the pin of 716.
      {"hard IP core_clk_divider 0", {"  p uint 255 4\n", "  p uint 255 0\n"}, "multiply_period_by != 0", 9, 716,
       true},
      // m 0: the accepted clock tree divides the period by m.
      {"transceiver PLL m 0", {"pllint m 20 n 2", "pllint m 0 n 2"}, "divide_period_by != 0", 3, 22, false},
      // deser_factor 1 halves to 0 on the clock pin of 678.
      {"RX PMA deser_factor 1", {"  p uint 120 20\n", "  p uint 120 1\n"}, "deser_factor/2 != 0", 7, 678, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    KALDO_HOST host(kdq_example_with({c.edit}));
    EXPECT_EQ(host.build(), c.error);
    RBQ_NODE* node = c.input ? host.inode(c.atom, c.type) : host.onode(c.atom, c.type);
    if (node != nullptr) {
      EXPECT_TRUE(clock_info_of(host.netlist(), node->get_id()).empty());
    }
  }
}

TEST(KdqHssi, RebuildAfterChangesEqualsAFreshBuild) {
  const auto slower_pcs_fifo = [](FX_DESIGN& d) {
    GNR_ATOM_ARC_ROW row;
    row.kind = GNR_ARC_IB;
    row.from = 19;
    row.to = 112;
    row.set_all(97777, 87777);
    d.netlist().get_atom(6)->set_arc(row);
  };
  expect_rebuild_equals_fresh_build(example(), {
      {"the TX PCS register's delays changed", slower_pcs_fifo, {6}},
      {"the clock management unit removed with its readers", [](FX_DESIGN& d) { d.netlist().remove_atom(12); },
       {12, 26, 28}},
      {"the calibration block removed with its readers", [](FX_DESIGN& d) { d.netlist().remove_atom(13); },
       {13, 32, 36}},
      {"the hard IP removed with the register it clocks", [](FX_DESIGN& d) { d.netlist().remove_atom(9); }, {9, 11}},
  });
}
