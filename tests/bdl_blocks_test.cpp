// The BDL DSP, RAM, PLL, LVDS, transceiver-receiver, FIFO, register-block and source atoms, and
// the Galvorn atoms, in the cases their description singles out; values from the catalogues'
// rows (examples/bdl_catalogue.fx, galvorn_catalogue.fx).
#include <gtest/gtest.h>

#include "bdl_test_support.h"
#include "jov_cfg_ini/jov_cfg_ini.h"

namespace {

// Two input pins, atoms 1 and 2, that stand in front of the block under test. Their outputs 9 are
// the sources written as "1.9.0" and "2.9.0" in the cases. The block then takes id 3 and the
// reading pins 9 and 10, so the ids do not collide.
const std::string kPins = "atom 1 11 top|a\n  bit 4\n  out 7 0\n  out 9 0\natom 2 11 top|b\n  bit 4\n  out 7 0\n  out 9 0\n";
// Gives an output a reader. `source` is atom, port and index: out_pin(9, "3.3.0") makes pin
// top|q9, whose input 19 reads output 3[0] of atom 3. Several cases turn on this, since an output
// that no pin reads may get no node.
std::string out_pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 11 top|q" + std::to_string(id) + "\n  bit 5\n  out 7 0\n  in 19 0 <- " + source +
         "\n";
}

// ---- DSP

// An output stage (atom 3) with a one-bit data A bus, its output 3 and overflow 102 registered,
// in the mode of `bits`; `extra` adds terms and facts.
std::string mac_out(const char* bits, const std::string& extra, bool overflow_used = true) {
  // Output 102 is declared and registered in both settings of `overflow_used`; the flag decides
  // just whether pin 10 reads it. `extra` has to stay ahead of the pins, because a fact, input or
  // arc line belongs to the atom above it.
  return kPins + "atom 3 14 top|m\n  bit " + bits +
         "\n  fact mac_in_width 12 1\n  fact mac_out_width 3 1\n  fact mac_out_width 102 1\n"
         "  fact mac_out_registered 3 1\n  fact mac_out_clock 3 0\n  fact mac_out_clear 3 0\n"
         "  fact mac_out_registered 102 1\n  fact mac_out_clock 102 0\n  fact mac_out_clear 102 0\n"
         "  in 12 0 <- 1.9.0\n  in 7 0 <- 2.9.0\n  out 3 0\n  out 102 0\n" +
         extra + out_pin(9, "3.3.0") + (overflow_used ? out_pin(10, "3.102.0") : "");
}

TEST(BdlDsp, OutputAndAccumulatorBitsTogetherBuildTheOutputOnlyMode) {
  // In this mode the overflow may have no fanout (an error otherwise).
  ZEP_FAMILY_HOST host(bdl_design(mac_out("30 31", "", false)));
  // run_full hands back an error text, and an empty one means the build went through. It is
  // asserted, not just expected, because the node lookups below mean nothing after a failed build.
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, 3);
  ASSERT_TRUE(out && out->is_reg());
  // The register and output 3 share one node: it is looked up as output 3, yet its input delay
  // comes from the row that ends at 21. The first number is the maximum and the second the
  // minimum, each used for all four transitions.
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_A), out)), same4(14515, 14015));  // ib 12 21
  EXPECT_TRUE(host.edges(out, out).empty());  // no accumulator feedback
  EXPECT_EQ(host.onode(3, DB_OVERFLOW), nullptr);
}

// Bit 31 without bit 30 keeps the accumulator, so unlike the case above the output node must have
// an edge to itself.
TEST(BdlDsp, AccumulatorWithoutOverflowFanoutFeedsBackIntoItselfOnly) {
  ZEP_FAMILY_HOST host(bdl_design(mac_out("31", "", false)));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, 3);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(host.onode(3, DB_OVERFLOW), nullptr);
  // The feedback delay is kept as interconnect delay, so it is read with ic_of and not cell_of.
  // The expected value is 14582 - 14580 = 2 for maximum and minimum alike.
  EXPECT_EQ(ic_of(one_edge(host, out, out)), ic4(14582 - 14580, 14582 - 14580));  // bb 21 21 less bo 21 3
  EXPECT_EQ(out->fanout_edges_size(), 2u);  // its own feedback and the pin
}

// An illegal register delay is written nowhere: the feedback edge stays without a delay.
TEST(BdlDsp, AccumulatorFeedbackWithoutARegisterDelayGetsNoDelay) {
  // The arc line replaces the catalogue's feedback row for this atom with an illegal one;
  // everything else equals the case above.
  ZEP_FAMILY_HOST host(bdl_design(mac_out("31", "  arc bb 21 21 = illegal illegal\n", false)));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, 3);
  ASSERT_NE(out, nullptr);
  RBQ_EDGE* self = one_edge(host, out, out);
  // The edge must exist before its delay is looked at, otherwise a missing edge could pass for a
  // missing delay. Both delay kinds are then checked, so a value written under the wrong kind is
  // noticed too.
  ASSERT_NE(self, nullptr);
  EXPECT_FALSE(self->get_delay()->has_element(RBQ_IC));
  EXPECT_FALSE(self->get_delay()->has_element(RBQ_CELL));
}

TEST(BdlDsp, TwoLevelAdderConnectsItsSecondStageOneLevelDoesNot) {
  // Connects the second-stage inputs 282, 14 and 15 in both modes. When the one-level mode shows
  // no edge from them, the mode is the reason and not an absent source.
  const std::string second = "  fact mac_in_width 14 1\n  fact mac_in_width 15 1\n  in 282 0 <- 1.9.0\n"
                             "  in 14 0 <- 1.9.0\n  in 15 0 <- 2.9.0\n";
  for (const char* bit : {"33", "35"}) {
    SCOPED_TRACE(bit);
    ZEP_FAMILY_HOST host(bdl_design(mac_out(bit, second, false)));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* out = host.onode(3, 3);
    ASSERT_NE(out, nullptr);
    // Bit 35 is the two-level mode and expects one edge from each second-stage input to the
    // output; bit 33 is the one-level mode and expects none.
    const size_t expected = std::string(bit) == "35" ? 1u : 0u;
    EXPECT_EQ(host.edges(host.inode(3, 282), out).size(), expected);
    EXPECT_EQ(host.edges(host.inode(3, DB_DATA_C), out).size(), expected);
    EXPECT_EQ(host.edges(host.inode(3, DB_DATA_D), out).size(), expected);
  }
}

TEST(BdlDsp, MultiplierVisitedThroughAScanOutputBuildsTheAtomOnce) {
  // Two pins lead into the same multiplier: pin 9, listed first, reads scan output 106 and pin 10
  // reads product 3. Whichever output is reached, the atom's edges must be there once. Scan output
  // 107 is declared with no reader.
  ZEP_FAMILY_HOST host(bdl_design(
      kPins +
      "atom 3 13 top|m\n  fact mac_in_width 12 1\n  fact mac_in_width 13 1\n  fact mac_out_width 3 1\n"
      "  fact mac_out_width 106 1\n  fact mac_out_width 107 1\n  in 12 0 <- 1.9.0\n  in 13 0 <- 2.9.0\n"
      "  in 169 0\n  in 170 0\n  out 106 0\n  out 107 0\n  out 3 0\n" +
      out_pin(9, "3.106.0") + out_pin(10, "3.3.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* scan = host.onode(3, DB_SCAN_OUT_A);
  RBQ_NODE* product = host.onode(3, DB_DATA_OUT);
  ASSERT_TRUE(scan && product);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_A), scan)), same4(13501, 13001));     // io 12 106
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_A), product)), same4(13503, 13003));  // io 12 3
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_B), product)), same4(13504, 13004));  // io 13 3
  EXPECT_EQ(host.onode(3, DB_SCAN_OUT_B), nullptr);  // no fanout
  EXPECT_EQ(product->fanout_edges_size(), 1u);
}

// ---- RAM

// A RAM (atom 3) of one data and address bit per port with the facts given; data in 81, address
// 107 and clocks 33 and 34 connected, `inputs` more; its port A output read by pin 9 and its port
// B output (when `port_b_out`) by pin 10.
std::string ram(const std::string& facts, const std::string& inputs, bool port_b_out = false) {
  // Both strings land inside atom 3: `facts` after the common facts, `inputs` after the common
  // connections. The port B output is declared and read together, so with `port_b_out` false the
  // atom has no output 42 at all.
  std::string s = kPins + "atom 3 15 top|r\n  fact ram_data_width 0 1\n  fact ram_data_width 1 1\n"
                          "  fact ram_address_width 0 1\n  fact ram_address_width 1 1\n  fact ram_flag 0 8 1\n"
                          "  fact ram_flag 0 11 1\n" +
                  facts + "  in 81 0 <- 1.9.0\n  in 107 0 <- 1.9.0\n  in 33 0 <- 1.9.0\n  in 34 0 <- 2.9.0\n" + inputs +
                  "  out 41 0\n";
  if (port_b_out) s += "  out 42 0\n";
  // No pin reads these outputs. The cases use them to find the RAM's internal registers: 117 write
  // enable, 120 read enable, 121 data in, 123 address, 125 byte enable and 127 memory. A node here
  // therefore comes from building the RAM, not from a load.
  s += "  out 117 0\n  out 120 0\n  out 121 0\n  out 123 0\n  out 125 0\n  out 127 0\n" + out_pin(9, "3.41.0");
  if (port_b_out) s += out_pin(10, "3.42.0");
  return s;
}
// Each of these two strings pairs the fact that turns an enable on with the connection that feeds
// it from pin 2, so the two cannot get out of step. They go in through `inputs`, which works
// because facts may follow connections.
const char kWriteEnable[] = "  fact ram_flag 0 12 1\n  in 88 0 <- 2.9.0\n";
const char kByteEnable[] = "  fact ram_flag 0 48 1\n  in 171 0 <- 2.9.0\n";

TEST(BdlRam, ReadOnlyAddressDrivesItsOutputsAndNoReadDuringWriteEdges) {
  // Flag 1 makes port A read-only, and no write enable is connected.
  ZEP_FAMILY_HOST host(bdl_design(ram("  fact ram_flag 0 1 1\n", "")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* dout = host.onode(3, 41);
  RBQ_NODE* addr = host.onode(3, 123);
  RBQ_NODE* data_in = host.onode(3, 121);
  ASSERT_TRUE(dout && addr && data_in);
  EXPECT_FALSE(dout->is_reg());
  EXPECT_EQ(cell_of(one_edge(host, addr, dout)), same4(15589, 15089));  // bo 88 41
  // The data-in register was asserted to exist above, so an empty result means the edge was left
  // out and not that one of its ends is missing.
  EXPECT_TRUE(host.edges(data_in, dout).empty());
  EXPECT_EQ(host.onode(3, 127), nullptr);  // no memory registers in a read-only RAM
}

TEST(BdlRam, UnregisteredSinglePortOutputEndsEveryEdgeAtTheOutput) {
  ZEP_FAMILY_HOST host(bdl_design(ram("  fact ram_flag 0 4 1\n", kWriteEnable)));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* dout = host.onode(3, 41);
  // The output is a plain node, not a register, so the paths from the address and data-in
  // registers both stop at it with their register-to-output rows.
  ASSERT_TRUE(dout && !dout->is_reg());
  EXPECT_EQ(cell_of(one_edge(host, host.onode(3, 123), dout)), same4(15589, 15089));  // bo 88 41
  EXPECT_EQ(cell_of(one_edge(host, host.onode(3, 121), dout)), same4(15590, 15090));  // bo 87 41, read during write
  EXPECT_NE(host.onode(3, 117), nullptr);                                              // the write-enable register
}

TEST(BdlRam, SkippingRamEdgesLeavesOutOnlyTheReadDuringWriteEdges) {
  // The skip_ram line stands before the first atom, so it applies to the whole design and not to
  // the RAM atom.
  ZEP_FAMILY_HOST host(bdl_design("flag skip_ram 1\n" +
                                  ram("  fact ram_flag 0 4 1\n", std::string(kWriteEnable) + kByteEnable)));
  // Clears messages left from earlier work, so that the count of zero at the end speaks for this
  // run alone.
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* dout = host.onode(3, 41);
  ASSERT_NE(dout, nullptr);
  // The same pair of nodes has an edge in the case above, where the switch is off. The address
  // edge checked next must survive, which shows that the switch does not drop the RAM's other
  // paths.
  EXPECT_TRUE(host.edges(host.onode(3, 121), dout).empty());
  EXPECT_EQ(host.edges(host.onode(3, 123), dout).size(), 1u);
  EXPECT_NE(host.onode(3, 125), nullptr);  // the byte-enable register stays
  EXPECT_EQ(count_text(debug_texts(), "Connecting read during write edges"), 0);
}

TEST(BdlRam, TiedOffReadEnableGetsNoRegister) {
  // The read enable is connected to no source at the level that disables it (a plain constant
  // against a true polarity).
  ZEP_FAMILY_HOST host(bdl_design(ram("  fact ram_flag 0 3 1\n  fact ram_flag 1 13 1\n",
                                      std::string(kWriteEnable) + "  in 101 0 vcc\n", true)));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.onode(3, 120), nullptr);
  // The write-enable register of the same RAM is still built, so the missing read-enable register
  // is due to its tied-off input and not to a port that was skipped.
  EXPECT_NE(host.onode(3, 117), nullptr);
}

TEST(BdlRam, ByteEnableOfPortAIsClockedByClock0WhatTheDataInClockIs) {
  // With flag 44 the data-in register moves to clock 1 while the byte enable stays on clock 0.
  // Clocks 33 and 34 come from different pins, so taking one register's clock for the other would
  // show in the rows below.
  ZEP_FAMILY_HOST host(bdl_design(ram("  fact ram_flag 0 4 1\n  fact ram_flag 0 44 1\n", kByteEnable)));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* byte_enable = host.onode(3, 125);
  RBQ_NODE* data_in = host.onode(3, 121);
  ASSERT_TRUE(byte_enable && data_in);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_CLOCK0), byte_enable)), same4(15513, 15013));  // ib 33 89
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_CLOCK1), data_in)), same4(15523, 15023));      // ib 34 87
  EXPECT_TRUE(host.edges(host.inode(3, DB_CLOCK0), data_in).empty());
}

// ---- PLL

// A PLL (atom 3) clocked from pin 1 (and pin 2 on its second input when `second`), its clock
// output 22[0] read by pin 9.
std::string pll(const std::string& extra, bool second = false, bool primary_connected = true) {
  // Both input periods are given whether or not the inputs are connected. When a period is missing
  // from a clock record, the cause is thus the missing edge, not a missing fact. An input written
  // "nc" is unconnected; the plain "in 7 1" has no source either.
  return kPins +
         "atom 3 16 top|p\n  fact primary_clock 0\n  fact inclk_period 0 10000\n  fact inclk_period 1 12500\n"
         "  pllout 22 0 div 2 mul 1 duty 50 phase 0\n" +
         extra + (primary_connected ? "  in 7 0 <- 1.9.0\n" : "  in 7 0 nc\n") +
         (second ? "  in 7 1 <- 2.9.0\n" : "  in 7 1\n") + "  out 22 0\n" + out_pin(9, "3.22.0");
}

TEST(BdlPll, ConnectedSecondaryClockAddsItsEdgeAndItsPeriodFirst) {
  ZEP_FAMILY_HOST host(bdl_design(pll("", true)));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, DB_CLOCK_OUT);
  ASSERT_NE(out, nullptr);
  RBQ_EDGE* primary = one_edge(host, host.inode(3, DB_CLOCK, 0), out);
  RBQ_EDGE* secondary = one_edge(host, host.inode(3, DB_CLOCK, 1), out);
  ASSERT_TRUE(primary && secondary);
  EXPECT_EQ(cell_of(secondary), same4(16501, 16501, RBQ_UNK_UNATE));  // the output's delay on both
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_infos(host, out);
  ASSERT_EQ(infos.size(), 1u);
  // The order of this list is part of what is checked: the second input's 12500 ps comes before
  // the primary's 10000 ps. Each entry names its edge by id, so a period attached to the wrong
  // edge fails as well.
  const auto& periods = infos[0]->get_in_clk_periods();
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[0].edge_id, secondary->get_id());
  EXPECT_EQ(periods[0].period_ps, 12500);
  EXPECT_EQ(periods[1].edge_id, primary->get_id());
  EXPECT_EQ(periods[1].period_ps, 10000);
}

TEST(BdlPll, TransceiverPllsEnableOutputsAreClocksWithTheThirdClockOutputsParameters) {
  // Output 112 is given a phase and nothing else, so its ratio and duty cycle have to come from
  // clock output 22[2]. Output 22[0] has other values (div 2, mul 1, duty 50), which makes a
  // mix-up of the two visible.
  ZEP_FAMILY_HOST host(bdl_design(pll("  fact hssi_pll 1\n  pllout 22 2 div 5 mul 6 duty 30 phase 0\n"
                                      "  pllout 112 0 phase 0\n  out 112 0\n") +
                                  out_pin(10, "3.112.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* enable = host.onode(3, 112);
  ASSERT_NE(enable, nullptr);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_CLOCK, 0), enable)), same4(16504, 16504, RBQ_UNK_UNATE));  // io 7 112
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_infos(host, enable);
  ASSERT_EQ(infos.size(), 1u);
  // The record describes the period, not the frequency, so the two factors swap: div 5 multiplies
  // the period by 5 and mul 6 divides it by 6. The duty of 30 percent is kept as the exact
  // fraction 30/100.
  EXPECT_EQ(infos[0]->multiply_period_by, 5);
  EXPECT_EQ(infos[0]->divide_period_by, 6);
  EXPECT_EQ(infos[0]->duty_cycle, BIG_FRACTION(30, 100));
}

TEST(BdlPll, ScanOutputWithoutScanDataOrFanoutGetsNothing) {
  ZEP_FAMILY_HOST host(bdl_design(pll("  out 250 0\n")));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.onode(3, 250), nullptr);
  // The clock output was still built, so the absence of output 250 is not the result of a PLL that
  // was passed over.
  EXPECT_NE(host.onode(3, DB_CLOCK_OUT), nullptr);
}

// Built where the description makes an edge that nothing can drive: the primary input clock is
// not connected, so the clock output gets no clock edge from it and no period for that edge.
TEST(BdlPll, PrimaryInputClockWithoutSourceGetsNoClockEdge) {
  ZEP_FAMILY_HOST host(bdl_design(pll("", true, false)));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, DB_CLOCK_OUT);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->fanin_edges_size(), 1u);  // from the second input clock only
  // The fanin list holds edge ids, so the edge is fetched from the netlist first. Reading the
  // first entry relies on the size asserted just above.
  EXPECT_EQ(host.netlist().get_edge_by_id(*out->begin_fanin())->get_src_node(), host.inode(3, DB_CLOCK, 1));
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_infos(host, out);
  ASSERT_EQ(infos.size(), 1u);
  ASSERT_EQ(infos[0]->get_in_clk_periods().size(), 1u);
  EXPECT_EQ(infos[0]->get_in_clk_periods()[0].period_ps, 12500);
}

// An illegal output delay is written nowhere: the edge keeps no delay, the record says illegal.
TEST(BdlPll, IllegalClockOutputDelayIsWrittenNowhere) {
  // Turns on the message counted at the end; it has to be set before the run that reports the
  // illegal delay.
  cfg_set_value("zep_show_illegal_delay_debug_message", "on");
  ZEP_FAMILY_HOST host(bdl_design(pll("  arc io 7 22 idx 0 = illegal illegal\n")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, DB_CLOCK_OUT);
  ASSERT_NE(out, nullptr);
  RBQ_EDGE* clock = one_edge(host, host.inode(3, DB_CLOCK, 0), out);
  ASSERT_NE(clock, nullptr);
  EXPECT_FALSE(clock->get_delay()->has_element(RBQ_CELL));
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_infos(host, out);
  ASSERT_EQ(infos.size(), 1u);
  // The edge and the record differ on purpose: the edge has no delay element, while the record
  // keeps the illegal value for a later reader to see.
  EXPECT_EQ(infos[0]->m_delay_value, GNR_ILLEGAL_KVS_DELAY);
  EXPECT_EQ(count_text(debug_texts(), "Illegal delay for ATOM_TYPE_16: IPORT_7 --> OPORT_22"), 1);
}

// ---- LVDS

TEST(BdlLvds, TccsIsReadFromTheFirstTransmitterVisitedOnly) {
  std::string atoms = kPins;
  for (uint32_t id : {3u, 4u}) {
    // Each transmitter gets its own value, 3 * 111 = 333 and 4 * 111 = 444, so the result tells
    // which one was read. Their reading pins are 3 + 6 = 9 and 4 + 6 = 10.
    atoms += "atom " + std::to_string(id) + " 18 top|t" + std::to_string(id) + "\n  tv 575 " + std::to_string(id * 111) +
             "\n  fact bypass_serializer 1\n  in 33 0 <- 1.9.0\n  out 3 0\n" + out_pin(id + 6, std::to_string(id) + ".3.0");
  }
  ZEP_FAMILY_HOST host(bdl_design(atoms));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.netlist().get_tccs(), 333);
  const std::vector<std::string> texts = debug_texts();
  EXPECT_EQ(count_text(texts, "Found constant TCCS = 333"), 1);
  // The second value must not even be reported, which rules out reading it and then discarding it.
  EXPECT_EQ(count_text(texts, "Found constant TCCS = 444"), 0);
  // A bypassed serializer: the clock input to the output, no input registers.
  RBQ_NODE* out = host.onode(3, DB_DATA_OUT);
  ASSERT_TRUE(out && !out->is_reg());
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_CLOCK0), out)), same4(18506, 18006));  // io 33 3
  EXPECT_EQ(named_node(host, "top|t3~in0"), nullptr);
}

TEST(BdlLvds, ReceiverWithPhaseAlignmentClocksItsDataOutputsByTheCoreClockOnly) {
  ZEP_FAMILY_HOST host(bdl_design(kPins +
                                  "atom 3 17 top|r\n  fact dpa 1\n  in 201 0 <- 1.9.0\n  in 33 0 <- 1.9.0\n"
                                  "  in 206 0 <- 2.9.0\n  out 3 0\n  out 43 118\n" +
                                  out_pin(9, "3.3.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* data = host.onode(3, DB_DATA_OUT);
  ASSERT_TRUE(data && data->is_reg());
  // Input 33 has a source as well, so a single clock edge proves that it does not clock the data
  // register; the next check shows that the edge comes from the core clock.
  ASSERT_EQ(data->get_clock_edges()->size(), 1u);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_CORE_CLK), data)), same4(17505, 17005));  // ib 201 21
  EXPECT_EQ(data->get_synch_edges()->size(), 0u);
  RBQ_NODE* dpa = host.onode(3, DB_OBSERVABLE_OUT, 118);
  // The phase alignment register is found at index 118 of the observable output, and its data
  // comes from input 206 with a row of its own.
  ASSERT_NE(dpa, nullptr);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, 206), dpa)), same4(17506, 17006));  // ib 206 118
}

// ---- Transceiver receiver, FIFO, register block, sources

TEST(BdlCdr, RateMatchFifoDrivesTheClockOutputFromItsClockInput) {
  // The flag word 16 has bit 4 set and all others clear, so bits 0 and 3, on which the multipliers
  // below depend, are both 0. Inputs 199 and 198 use different pins so that the clock's origin can
  // be told apart.
  ZEP_FAMILY_HOST host(bdl_design(kPins +
                                  "atom 3 19 top|c\n  fact flag_word 16\n  fact rate_matcher_word 1\n"
                                  "  fact input_clock_period 8000\n  fact fast_clk_period 400\n"
                                  "  fact second_clock_period 800\n  fact divide_factor 1\n"
                                  "  in 199 0 <- 2.9.0\n  in 198 0 <- 1.9.0\n  out 243 0\n  out 22 0\n" +
                                  out_pin(9, "3.22.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(3, DB_CLOCK_OUT);
  ASSERT_NE(out, nullptr);
  RBQ_EDGE* clock = one_edge(host, host.inode(3, 199), out);
  ASSERT_NE(clock, nullptr);
  // The edge starts at input 199 but is typed as a clock edge, so its type cannot be taken from
  // the port number of its source.
  EXPECT_EQ(clock->get_edge_type(), DB_CLOCK);
  EXPECT_EQ(ic_of(clock), ic4(19515, 19515));  // io 199 22
  // The recovered clock at 243 is built too, but it must not drive the clock output when the rate
  // match FIFO does.
  EXPECT_TRUE(host.edges(host.onode(3, 243), out).empty());
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_infos(host, out);
  ASSERT_EQ(infos.size(), 1u);
  // The record's source is the output of pin 2 that feeds input 199, not an output of the
  // transceiver atom.
  EXPECT_EQ(infos[0]->get_source_oterm(), host.atom(2)->get_output_term_by_type(DB_COMB_OUT, 0));
  EXPECT_EQ(infos[0]->multiply_period_by, 1);  // flag bit 3 clear
  // The recovered clock's multiplier: second / fast period, flag bit 0 clear.
  EXPECT_EQ(clock_infos(host, host.onode(3, 243))[0]->multiply_period_by, 2);
}

TEST(BdlFifo, InputUsedTwiceGetsARegisterForEachUsage) {
  ZEP_FAMILY_HOST host(bdl_design(kPins +
                                  "atom 3 20 top|f\n  in 19 0 <- 1.9.0 use 223\n  in 201 0 <- 2.9.0\n"
                                  "  out 13 0\n  out 236 0\n  out 234 0\n" +
                                  out_pin(9, "3.13.0")));
  ASSERT_EQ(host.run_full(), "");
  // "use 223" makes one connection serve as input 19 and as input 223. The register for 19 is
  // found at output 236 and the one for 223 at output 234.
  RBQ_NODE* r19 = host.onode(3, 236);
  RBQ_NODE* r223 = host.onode(3, 234);
  ASSERT_TRUE(r19 && r223 && r19->is_reg() && r223->is_reg());
  for (RBQ_NODE* reg : {r19, r223}) {
    // Both registers start from the one node of input 19 and take its row; the second usage brings
    // neither an input node nor a delay row of its own here.
    EXPECT_EQ(cell_of(one_edge(host, host.inode(3, 19), reg)), same4(20501, 20001));          // ib 19 112
    EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_CORE_CLK), reg)), same4(20504, 20004));  // ib 201 112
  }
}

TEST(BdlSources, SourceWithoutFanoutAndRegisterOutputWithoutFanoutGetNothing) {
  ZEP_FAMILY_HOST host(bdl_design(kPins + "atom 3 21 top|s\n  out 3 0\n  out 13 0\n" +
                                  "atom 4 24 top|g\n  in 7 0 <- 1.9.0\n  out 10 0\n  out 10 1\n" + out_pin(9, "4.10.0") +
                                  out_pin(10, "3.13.0")));
  // The visits are called directly instead of through run_full, so the netlist starts empty and
  // each call's effect can be seen alone. The null last argument means that no edge from a load is
  // waiting to be attached.
  BDL_VISITOR_HOLDER visitor(host);
  GNR_ATOM_NODE* source = host.atom(3);
  visitor->visit_bdl_source_21(source, source->get_output_term_by_type(DB_DATA_OUT, 0), nullptr);
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
  visitor->visit_bdl_source_21(source, source->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(13), 0), nullptr);
  EXPECT_NE(host.onode(3, 13), nullptr);
  // Building output 13 must not bring in the unread output 3 of the same atom.
  EXPECT_EQ(host.onode(3, DB_DATA_OUT), nullptr);
  GNR_ATOM_NODE* block = host.atom(4);
  visitor->visit_bdl_register_block(block, block->get_output_term_by_type(DB_REG_OUT, 0), nullptr);
  RBQ_NODE* reg = host.onode(4, DB_REG_OUT, 0);
  ASSERT_TRUE(reg && reg->is_reg());
  EXPECT_EQ(host.onode(4, DB_REG_OUT, 1), nullptr);
}

// ---- Galvorn

TEST(GalvornIo, InputPinWithoutCombinationalFanoutGetsItsPinNodeOnly) {
  // Output 9 is declared but nothing reads it, so the visit may build the node for output 7 and no
  // more.
  ZEP_FAMILY_HOST host(bdl_design("atom 1 8 top|p\n  bit 4\n  out 7 0\n  out 9 0\n", true));
  BDL_VISITOR_HOLDER visitor(host);
  GNR_ATOM_NODE* pin = host.atom(1);
  visitor->visit_galvorn_io(pin, pin->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(7), 0), nullptr);
  EXPECT_NE(host.onode(1, 7), nullptr);
  EXPECT_EQ(host.onode(1, DB_COMB_OUT), nullptr);
  EXPECT_EQ(host.netlist().num_nodes(), 1u);
}

TEST(GalvornIo, ComboutNameOnlyWhenTheOutputSharesThePadsName) {
  // `own_name` is appended to the line of output 9, hence its leading space; empty leaves the
  // output without a name of its own. An `expected` of "-" stands for a node without a name.
  struct CASE {
    const char* own_name;
    const char* expected;
  } cases[] = {{"", "top|p~combout"}, {" name top|other", "-"}};
  for (const CASE& c : cases) {
    ZEP_FAMILY_HOST host(bdl_design(std::string("atom 1 8 top|p\n  bit 4\n  out 7 0\n  out 9 0") + c.own_name +
                                        "\natom 2 8 top|q\n  bit 5\n  out 7 0\n  in 19 0 <- 1.9.0\n",
                                    true));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* comb = host.onode(1, DB_COMB_OUT);
    ASSERT_NE(comb, nullptr);
    const char* name = comb->get_string_name();
    // A null and an empty name both count as unnamed and are turned into "-", so the comparison
    // does not depend on which of them the node returns.
    EXPECT_STREQ(name && *name ? name : "-", c.expected);
  }
}

}  // namespace
