// The OSK logic cell, register, IO, source-only and remote-update atoms through the exports, on
// the shipped catalogue (examples/osk_catalogue.fx): edges by port with the catalogue's rows
// (maximum = 1500/2500/3500 + row, minimum = 1000/2000/3000 + row), the IO's sides and named
// registers, and the walk's second visits.
#include <gtest/gtest.h>

#include "osk_test_support.h"

namespace {

TEST(OskCells, LogicCellAndRegisterTakeTheirInputsInOrder) {
  ZEP_FAMILY_HOST host(osk_design(
      "atom 1 308 top|a\n  out 3 0\n"
      "atom 2 0 top|lc\n  in 12 0 <- 1.3.0\n  in 271 0 <- 1.3.0\n  in 2 0\n  out 9 0\n"
      "atom 3 1 top|ff\n  in 7 0 <- 1.3.0\n  in 6 0 <- 1.3.0\n  in 19 0 <- 2.9.0\n  in 1 0 <- 1.3.0\n"
      "  out 10 0 reg\n" +
      osk_sink(9, "3.10.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* lc = host.onode(2, 9);
  // Rows io 12 -> 9 (first) and io 271 -> 9 (ninth); the unconnected input gets no edge.
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 12), lc)), osk_cell(1501, 1001));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 271), lc)), osk_cell(1509, 1009));
  EXPECT_EQ(lc->fanin_edges_size(), 2u);
  RBQ_NODE* ff = host.onode(3, DB_REG_OUT);
  ASSERT_TRUE(ff->is_reg());
  // Register 28: Tco .. Tclkl from the catalogue's 2900 ... and the bo 28 -> 10 row as its delay.
  EXPECT_EQ(ff->get_micro_delay(RBQ_TCO), 2900);
  EXPECT_EQ(ff->get_micro_delay(RBQ_TCLKL), 2904);
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(ff)), osk_cell(2510, 2010));
  // Clock, clear (with the clear path's 2905), data 19 and the asynchronous load as a preset.
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLOCK), ff)), osk_cell(2501, 2001));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLEAR), ff)), osk_cell(2502 + 2905, 2002 + 2905));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, 19), ff)), osk_cell(2503, 2003));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_ASYNCH_LOAD), ff)), osk_cell(2509 + 2906, 2009 + 2906));
  EXPECT_TRUE(ff->get_clock_edges()->contains(host.edges(host.inode(3, DB_CLOCK), ff)[0]));
}

TEST(OskCells, SourcesAndTheRemoteUpdateBlockAreStartPointsVisitedOnce) {
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|a\n  out 3 0\natom 2 310 top|b\n  out 3 0\n"
                                  "atom 3 311 top|c\n  out 3 0\natom 4 309 top|ru\n  in 7 0 <- 1.3.0\n"
                                  "  out 10 0\n  out 240 0\n"
                                  "atom 5 0 top|lc\n  in 12 0 <- 1.3.0\n  in 13 0 <- 1.3.0\n  in 14 0 <- 2.3.0\n"
                                  "  in 15 0 <- 3.3.0\n  in 16 0 <- 4.10.0\n  in 17 0 <- 4.240.0\n  out 9 0\n" +
                                  osk_sink(9, "5.9.0")));
  ASSERT_EQ(host.run_full(), "");
  // One node for the source visited twice, taking both edges.
  EXPECT_EQ(host.onode(1, 3)->fanout_edges_size(), 2u);
  for (uint32_t src : {2u, 3u}) EXPECT_EQ(host.onode(src, 3)->fanout_edges_size(), 1u);
  RBQ_NODE* ru_reg = host.onode(4, DB_REG_OUT);
  ASSERT_TRUE(ru_reg && ru_reg->is_reg());
  EXPECT_FALSE(ru_reg->has_micro_delays());
  EXPECT_EQ(ru_reg->get_synch_edges()->size() + ru_reg->get_clock_edges()->size() + ru_reg->fanin_edges_size(), 0u);
  EXPECT_FALSE(host.onode(4, 240)->is_reg());
  EXPECT_EQ(host.inode(4, DB_CLOCK), nullptr);
}

TEST(OskIo, BidirectionalPinBuildsBothSidesAndTheOutputEnableRegisters) {
  // Output-enable register with the extended disable but no term (263, 0): a register named
  // after the first one, on the inverted output clock.
  ZEP_FAMILY_HOST host(osk_design(
      "atom 1 308 top|a\n  out 3 0\n"
      "atom 2 304 top|io\n  bit 6\n  fact oe_register_mode 1\n  fact extend_oe_disable 1\n"
      "  in 19 0 <- 1.3.0\n  in 21 0 <- 1.3.0\n  in 66 0 <- 1.3.0\n  out 7 0\n  out 9 0\n  out 254 0 reg\n" +
      osk_sink(9, "2.9.0")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Warning: NULL observable oterm for DB_OE1_DFF in OSK IO atom; synthesizing "
                                       "one for WEX."),
            1u);
  RBQ_NODE* pad = host.onode(2, 7);
  EXPECT_EQ(pad->get_flags() & 0x3u, 0x3u);
  EXPECT_EQ(pad->get_rate(), 3981);  // bidirectional: the larger of tv 22 (3980) and tv 23
  // Input side: pad -> combinational output (io 23 -> 9).
  EXPECT_EQ(osk_cell_of(osk_edge(host, pad, host.onode(2, DB_COMB_OUT))), osk_cell(3501, 3001));
  // Output side: both enable registers drive the pad (bo 25 -> 7, bo 26 -> 7); data goes straight
  // to the pad (io 19 -> 7).
  RBQ_NODE* oe1 = host.netlist().find_node_by_name("top|io~oe1_");
  ASSERT_TRUE(oe1 && oe1->is_reg());
  EXPECT_TRUE(oe1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(2, 254), pad)), osk_cell(3513, 3013));
  EXPECT_EQ(osk_cell_of(osk_edge(host, oe1, pad)), osk_cell(3514, 3014));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 19), pad)), osk_cell(3506, 3006));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 66), oe1)), osk_cell(3533, 3033));
  EXPECT_EQ(host.edges(host.inode(2, 21), pad).size(), 0u);  // the enable goes through its register
}

TEST(OskIo, GatedDqsReadsTheRegisterOutputsTermAndFeedsTheDqsBusThroughItsOwnNode) {
  // Gated DQS with an unconnected registered output: the input register is that term's node,
  // without a pad edge or a cell delay of its own; on a DQS atom the bus is reached through a
  // named node with a zero edge.
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|a\n  out 3 0\n"
                                  "atom 2 304 top|dqs\n  bit 4\n  fact gated_dqs 1\n  fact dqs 1\n"
                                  "  in 69 0 <- 1.3.0\n  out 7 0\n  out 10 0 reg\n  out 260 0\n" +
                                  osk_sink(9, "2.260.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* pad = host.onode(2, 7);
  RBQ_NODE* in_reg = host.onode(2, DB_REG_OUT);
  RBQ_NODE* dqs = host.onode(2, 260);
  RBQ_NODE* comb_dqs = host.netlist().find_node_by_name("top|dqs~comb_dqs");
  ASSERT_TRUE(in_reg && in_reg->is_reg() && dqs && comb_dqs);
  EXPECT_EQ(host.edges(pad, in_reg).size(), 0u);
  EXPECT_EQ(host.netlist().get_node_delay_for_sta(in_reg), nullptr);
  EXPECT_EQ(in_reg->get_micro_delay(RBQ_TCO), 3900);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_IN_CLK), in_reg)), osk_cell(3516, 3016));
  EXPECT_EQ(osk_cell_of(osk_edge(host, in_reg, dqs)), osk_cell(3511, 3011));    // bo 18 -> 260
  EXPECT_EQ(osk_cell_of(osk_edge(host, pad, comb_dqs)), osk_cell(3502, 3002));  // io 23 -> 260
  EXPECT_EQ(osk_cell_of(osk_edge(host, comb_dqs, dqs)), osk_cell(0, 0, RBQ_UNK_UNATE));
}

TEST(OskIo, PadToDqsBusWithoutADelayRowGetsAZeroDelayEdge) {
  ZEP_FAMILY_HOST host(osk_design("atom 2 304 top|dqs\n  bit 4\n  out 7 0\n  out 260 0\n"
                                  "  arc io 23 260 = illegal illegal\n" +
                                  osk_sink(9, "2.260.0")));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(2, 7), host.onode(2, 260))), osk_cell(0, 0, RBQ_UNK_UNATE));
}

// The second DDIO input register: clocked from the DQS bus (65, ib 65 -> 19) without inversion,
// or from the input clock (ib 69 -> 19) on its other edge.
TEST(OskIo, SecondDdioInputRegisterClockedByItsSource) {
  for (int from_dqs_bus = 0; from_dqs_bus < 2; ++from_dqs_bus) {
    ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|a\n  out 3 0\n"
                                    "atom 2 304 top|d\n  bit 4\n  fact ddioinclk_from_ndqsbus " +
                                    std::to_string(from_dqs_bus) +
                                    "\n  in 65 0 <- 1.3.0\n  in 69 0 <- 1.3.0\n  out 7 0\n  out 40 0 reg\n"
                                    "  out 264 0 reg\n" +
                                    osk_sink(9, "2.40.0")));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* ddio1 = host.onode(2, 264);
    EXPECT_EQ(ddio1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), from_dqs_bus == 0) << from_dqs_bus;
    const std::vector<RBQ_EDGE*> clocks = host.edges_into(ddio1, DB_CLOCK);
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_EQ(osk_cell_of(clocks[0]), from_dqs_bus ? osk_cell(3523, 3023) : osk_cell(3524, 3024));
    EXPECT_EQ(clocks[0]->get_src_node_id(), host.inode(2, from_dqs_bus ? 65 : DB_IN_CLK)->get_id());
  }
}

}  // namespace
