// The shipped BDL and Galvorn designs (examples/bdl.fx, examples/galvorn.fx) built through the
// export, checked at the key points of every block against the catalogues' rows: each expected
// value names the row it comes from ("ib 12 28" is the input-to-buried row of the block's type).
#include <gtest/gtest.h>

#include "bdl_test_support.h"
#include "db_mzo/mzo_names.h"

namespace {

// Atoms of examples/bdl.fx.
constexpr uint32_t D0 = 3, FF1 = 11, FF2 = 12, MIX = 13, MACOUT = 21, RAM = 22, PLL = 23, TX = 24, RX = 25,
                   CDR = 26, FIFO = 27, REGBLK = 28, UNTIMED = 33, Q0 = 40, DQ = 41;

// gtest makes a new fixture object for each test, so the design is loaded and built again every
// time and no test sees nodes changed by another.
class BdlExample : public ::testing::Test {
 protected:
  // The host member is already constructed here, so clearing drops whatever loading printed and
  // leaves the debug texts of this run for the tests that count them. A failed ASSERT in SetUp
  // skips the test body, which keeps the bodies from reading a partly built netlist.
  void SetUp() override {
    msg_clear_debug_lines();
    ASSERT_EQ(host.run_full(), "");
  }
  ZEP_FAMILY_HOST host{std::string(ZEP_EXAMPLE_DIR) + "/bdl.fx"};
};

TEST_F(BdlExample, PackedLogicCellRegisterGetsItsInputsTheSelfEdgeAndTheEdgeToItsLutOutput) {
  // One atom gives two nodes here, the register and the LUT output. The data input therefore has
  // two edges, one to each, and both are checked.
  RBQ_NODE* reg = host.onode(FF1, DB_REG_OUT);
  RBQ_NODE* comb = host.onode(FF1, DB_COMB_OUT);
  ASSERT_TRUE(reg && comb);
  ASSERT_TRUE(reg->is_reg());
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCO), 10901);  // ptv 28 7
  EXPECT_EQ(reg->get_micro_delay(RBQ_TMIN_PERIOD), 10906);
  // The row for the register's own output is kept as a delay of the node, not of an edge. same4
  // takes the maximum first and the minimum second and uses each for all four transitions.
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(reg)), same4(10529, 10029));  // bo 28 10

  RBQ_EDGE* data = one_edge(host, host.inode(FF1, DB_DATA_A), reg);
  ASSERT_NE(data, nullptr);
  // Written out because this row differs by transition: the four maxima come first, then the four
  // minima, each 500 lower. The second place is rise to fall.
  EXPECT_EQ(cell_of(data), (ZEP_CELL{{10510, 50510, 30510, 70510}, {10010, 50010, 30010, 70010}, RBQ_POS_UNATE}));
  // An edge into a register must also be in the register's own list, synchronous for data and
  // clock for the clock. An edge with the right delay that is missing from its list fails here.
  EXPECT_TRUE(reg->get_synch_edges()->contains(data));
  RBQ_EDGE* clock = one_edge(host, host.inode(FF1, DB_CLOCK), reg);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(cell_of(clock), same4(10526, 10026));  // ib 7 28
  EXPECT_TRUE(reg->get_clock_edges()->contains(clock));
  RBQ_EDGE* clear = one_edge(host, host.inode(FF1, DB_CLEAR), reg);
  ASSERT_NE(clear, nullptr);
  // Two rows add up on one edge. The ptv value has no separate minimum, so it goes on both
  // corners: 10527 + 10907 = 21434 at most and 10027 + 10907 = 20934 at least.
  EXPECT_EQ(cell_of(clear), same4(10527 + 10907, 10027 + 10907));  // ib 6 28 and ptv 28 10

  RBQ_EDGE* self = one_edge(host, reg, reg);
  ASSERT_NE(self, nullptr);
  // The packed register's feedback carries the same type as interconnect edges do. The self edges
  // of the accumulator, the PLL scan register and the register block carry 19 instead.
  EXPECT_EQ(self->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(cell_of(self), same4(10530, 10030));  // bb 28 28
  RBQ_EDGE* to_comb = one_edge(host, reg, comb);
  ASSERT_NE(to_comb, nullptr);
  EXPECT_EQ(cell_of(to_comb), same4(10528, 10028));  // bo 28 9
  // The LUT output keeps its own edge from data A besides the register's.
  RBQ_EDGE* lut = one_edge(host, host.inode(FF1, DB_DATA_A), comb);
  ASSERT_NE(lut, nullptr);
  EXPECT_EQ(cell_of(lut).max[1], 50501);  // io 12 9, rise to fall
}

TEST_F(BdlExample, TwoRegisteredOutputsShareOneRegisterWhoseFanoutServesBoth) {
  RBQ_NODE* reg = host.onode(FF2, DB_COMB_OUT);
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->is_reg());
  // The register is filed under output 9, and output 10 gets no node of its own. Code that looks
  // for the register under DB_REG_OUT has to expect null for such an atom.
  EXPECT_EQ(host.onode(FF2, DB_REG_OUT), nullptr);
  // ff2's outputs 9 (RAM address B) and 10 (the DDIO pin's data) leave the one register.
  RBQ_NODE* addr_b = host.inode(RAM, 108);
  RBQ_NODE* dq_data = host.inode(DQ, 19);
  ASSERT_TRUE(addr_b && dq_data);
  EXPECT_EQ(one_edge(host, reg, addr_b)->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(one_edge(host, reg, dq_data)->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
  // A single clock edge shows that visiting the second output did not build the register's inputs
  // again.
  EXPECT_EQ(host.edges_into(reg, DB_CLOCK).size(), 1u);
}

TEST_F(BdlExample, InputPinWithInputRegisterFeedsItsNamedDataOutputThroughTheRegister) {
  RBQ_NODE* pad = host.onode(D0, 7);
  // The index of an observable output is not the buried type used in the rows: index 17 goes with
  // type 18, 21 with 22 and 24 with 25, yet 23 goes with 23. Take the row number from the
  // catalogue, not from the index.
  RBQ_NODE* in_reg = host.onode(D0, DB_OBSERVABLE_OUT, 17);
  RBQ_NODE* data0 = host.onode(D0, DB_COMB_OUT);
  ASSERT_TRUE(pad && in_reg && data0);
  EXPECT_EQ(pad->get_flags() & 0x3u, 0x1u);
  EXPECT_STREQ(data0->get_string_name(), "top|d0~out0");
  EXPECT_EQ(cell_of(one_edge(host, pad, in_reg)), same4(11506, 11006));    // ib 23 18
  EXPECT_EQ(cell_of(one_edge(host, in_reg, data0)), same4(11543, 11043));  // bo 18 9
  EXPECT_TRUE(host.edges(pad, data0).empty());                            // registered: no direct path
  EXPECT_EQ(cell_of(one_edge(host, host.inode(D0, DB_IN_CLK), in_reg)), same4(11522, 11022));  // ib 69 18
  // The clear again sums two values, the second the same on both corners: 11524 + 11907 = 23431 at
  // most, 11024 + 11907 = 22931 at least.
  EXPECT_EQ(cell_of(one_edge(host, host.inode(D0, DB_ARESET), in_reg)), same4(11524 + 11907, 11024 + 11907));
}

TEST_F(BdlExample, OutputPinWithOutputAndOutputEnableRegistersAndTheExtendedOutputEnable) {
  RBQ_NODE* pad = host.onode(Q0, 7);
  RBQ_NODE* out_reg = host.onode(Q0, DB_OBSERVABLE_OUT, 21);
  RBQ_NODE* oe_reg = host.onode(Q0, DB_OBSERVABLE_OUT, 24);
  // The second output-enable register is looked up by its generated name, so a change in how names
  // are formed shows up here as a null node.
  RBQ_NODE* oe1 = named_node(host, "top|q0~oe1_");
  ASSERT_TRUE(pad && out_reg && oe_reg && oe1);
  EXPECT_EQ(pad->get_flags() & 0x3u, 0x2u);
  EXPECT_EQ(cell_of(one_edge(host, out_reg, pad)), same4(11539, 11039));  // bo 22 7
  EXPECT_EQ(cell_of(one_edge(host, oe_reg, pad)), same4(11540, 11040));   // bo 25 7
  EXPECT_EQ(cell_of(one_edge(host, oe1, pad)), same4(11541, 11041));      // bo 26 7
  EXPECT_EQ(cell_of(one_edge(host, host.inode(Q0, 19), out_reg)), same4(11508, 11008));  // ib 19 22
  EXPECT_EQ(cell_of(one_edge(host, host.inode(Q0, 21), oe_reg)), same4(11513, 11013));   // ib 21 25
  // The enable input 68 takes the delay of 67 into each output-enable register.
  RBQ_EDGE* oe_enable = one_edge(host, host.inode(Q0, 68), oe_reg);
  RBQ_EDGE* oe1_enable = one_edge(host, host.inode(Q0, 68), oe1);
  ASSERT_TRUE(oe_enable && oe1_enable);
  // The edge keeps the type of the real input, 68, even though its delay is read from the rows of
  // 67. Looking up the delay by the edge's type would search the wrong rows.
  EXPECT_EQ(oe_enable->get_edge_type(), 68);
  EXPECT_EQ(cell_of(oe_enable), same4(11515, 11015));   // ib 67 25
  EXPECT_EQ(cell_of(oe1_enable), same4(11519, 11019));  // ib 67 26
  // Only the extending register is marked as clocked on the inverted clock; the first
  // output-enable register beside it is not.
  EXPECT_TRUE(oe1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_FALSE(oe_reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  // With both registers the pad has no plain path from 19 or 21.
  EXPECT_EQ(pad->fanin_edges_size(), 3u);
}

TEST_F(BdlExample, DdioPinBuildsItsDdioRegistersDqsOutputAndTurnsTheClockMarkingOver) {
  RBQ_NODE* pad = host.onode(DQ, 7);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->get_flags() & 0x3u, 0x3u);
  RBQ_NODE* out0 = named_node(host, "top|dq~out0");
  RBQ_NODE* dqs = named_node(host, "top|dq~dqsundelayed");
  RBQ_NODE* ddio = named_node(host, "top|dq~ddio_out");
  RBQ_NODE* ddio1 = named_node(host, "top|dq~ddio1_");
  RBQ_NODE* oe1 = named_node(host, "top|dq~~oe1_");
  ASSERT_TRUE(out0 && dqs && ddio && ddio1 && oe1);
  // The node found by name and the node of the output term must be one and the same; a second node
  // with that name would split the paths through the pin.
  EXPECT_EQ(out0, host.onode(DQ, DB_COMB_OUT));
  EXPECT_EQ(ddio, host.onode(DQ, 40));
  EXPECT_EQ(cell_of(one_edge(host, pad, out0)), same4(11503, 11003));  // io 23 9
  EXPECT_EQ(cell_of(one_edge(host, pad, dqs)), same4(11505, 11005));   // io 23 256
  EXPECT_EQ(cell_of(one_edge(host, pad, ddio1)), same4(11507, 11007));  // ib 23 19
  EXPECT_EQ(ddio->get_micro_delay(RBQ_TCO), 11917);                     // ptv 20 7
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(ddio)), same4(11545, 11045));  // bo 20 40
  EXPECT_EQ(cell_of(one_edge(host, host.inode(DQ, DB_IN_CLK), ddio)), same4(11526, 11026));   // ib 69 20
  EXPECT_EQ(cell_of(one_edge(host, host.inode(DQ, DB_IN_CLK), ddio1)), same4(11530, 11030));  // ib 69 19
  // Both clocks are plain: the turned-over marking says inverted.
  EXPECT_TRUE(ddio1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_TRUE(oe1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_FALSE(ddio->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  RBQ_NODE* out1_reg = host.onode(DQ, DB_OBSERVABLE_OUT, 23);
  ASSERT_NE(out1_reg, nullptr);
  EXPECT_EQ(cell_of(one_edge(host, out1_reg, pad)), same4(11542, 11042));                  // bo 23 7
  // The second output register takes its data from input 64, not from input 19, which is why it
  // has a row and a check of its own.
  EXPECT_EQ(cell_of(one_edge(host, host.inode(DQ, 64), out1_reg)), same4(11534, 11034));  // ib 64 23
  EXPECT_EQ(cell_of(one_edge(host, oe1, pad)), same4(11541, 11041));                      // bo 26 7
}

TEST_F(BdlExample, AccumulatorFeedbackEdgesTakeTheRegisterDelayLessTheDestinationsNodeDelay) {
  RBQ_NODE* out0 = host.onode(MACOUT, 3, 0);
  RBQ_NODE* out1 = host.onode(MACOUT, 3, 1);
  RBQ_NODE* overflow = host.onode(MACOUT, DB_OVERFLOW);
  ASSERT_TRUE(out0 && out1 && overflow);
  // Each output bit feeds itself and the overflow. The destination's node delay is taken off the
  // row, so edge and node together give the row again: 14582 - 14580 = 2, and 2 + 14580 = 14582.
  // With the full row on the edge, the node delay would count twice.
  for (RBQ_NODE* out : {out0, out1}) {
    RBQ_EDGE* self = one_edge(host, out, out);
    RBQ_EDGE* to_overflow = one_edge(host, out, overflow);
    ASSERT_TRUE(self && to_overflow);
    EXPECT_EQ(self->get_edge_type(), 19);
    // Feedback delays are held as an interconnect element, so they are read with ic_of and not
    // with cell_of.
    EXPECT_EQ(self->get_delay()->get_delay_element(), RBQ_IC);
    EXPECT_EQ(ic_of(self), ic4(14582 - 14580, 14582 - 14580));                // bb 21 21 less bo 21 3
    EXPECT_EQ(ic_of(to_overflow), ic4(14583 - 14581, 14583 - 14581));         // bb 21 49 less bo 49 102
    EXPECT_TRUE(overflow->get_synch_edges()->contains(to_overflow));
  }
  // The sign stage: input register, pipeline register, then into every output register.
  RBQ_NODE* in_reg = host.onode(MACOUT, 148);
  RBQ_NODE* pipe = host.onode(MACOUT, 172);
  ASSERT_TRUE(in_reg && pipe);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(MACOUT, 169), in_reg)), same4(14520, 14020));  // ib 169 45
  EXPECT_EQ(cell_of(one_edge(host, in_reg, pipe)), same4(14539, 14039));                     // bb 45 46
  EXPECT_EQ(cell_of(one_edge(host, pipe, out1)), same4(14549, 14049));                       // bb 46 21
  EXPECT_EQ(cell_of(one_edge(host, pipe, overflow)), same4(14558, 14058));                   // bb 46 49
  // Data input bit 1 goes straight to the overflow register, without an input register between
  // them.
  EXPECT_EQ(cell_of(one_edge(host, host.inode(MACOUT, 12, 1), overflow)), same4(14519, 14019));  // ib 12 49
}

TEST_F(BdlExample, SimpleDualPortRamReadsPortBThroughRegistersClockedByClock1) {
  RBQ_NODE* dout0 = host.onode(RAM, 42, 0);
  RBQ_NODE* dout1 = host.onode(RAM, 42, 1);
  ASSERT_TRUE(dout0 && dout1);
  for (RBQ_NODE* dout : {dout0, dout1}) {
    EXPECT_TRUE(dout->is_reg());
    EXPECT_TRUE(dout->test_flag(RBQ_NODE_FLAG_RAM));
    EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(dout)), same4(15595, 15095));  // bo 95 42
    // Port B's outputs take clock 1 and clock enable 1 but clear 0, so the index of one control
    // signal says nothing about that of the others.
    RBQ_EDGE* enable = one_edge(host, host.inode(RAM, DB_CLOCK_ENABLE1), dout);
    RBQ_EDGE* clock = one_edge(host, host.inode(RAM, DB_CLOCK1), dout);
    ASSERT_TRUE(enable && clock);
    EXPECT_EQ(cell_of(enable), same4(15579, 15079));  // ib 40 95
    EXPECT_EQ(cell_of(clock), same4(15531, 15031));   // ib 34 95
    // Ids show the order in which edges were made. The order is part of the expected result, so
    // swapping the two build steps fails here even though the delays stay right.
    EXPECT_LT(enable->get_id(), clock->get_id());     // the enable first
    EXPECT_EQ(cell_of(one_edge(host, host.inode(RAM, DB_CLEAR0), dout)), same4(15543 + 15979, 15043 + 15979));  // ib 37 95, ptv 95 10
  }
  // The read enable and the port B address feed every port B output register.
  RBQ_NODE* re = host.onode(RAM, 120);
  RBQ_NODE* addr_b = host.onode(RAM, 124);
  RBQ_NODE* addr_a = host.onode(RAM, 123);
  ASSERT_TRUE(re && addr_b && addr_a);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(RAM, DB_PORT_B_READ_ENABLE), re)), same4(15505, 15005));  // ib 101 91
  EXPECT_EQ(cell_of(one_edge(host, host.inode(RAM, 108), addr_b)), same4(15507, 15007));               // ib 108 93
  for (RBQ_NODE* dout : {dout0, dout1}) {
    EXPECT_EQ(cell_of(one_edge(host, re, dout)), same4(15585, 15085));      // bb 91 95
    EXPECT_EQ(cell_of(one_edge(host, addr_b, dout)), same4(15588, 15088));  // bb 93 95
  }
  // Port A's address register exists but drives no output of this mode.
  EXPECT_EQ(addr_a->fanout_edges_size(), 0u);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(RAM, 107), addr_a)), same4(15506, 15006));  // ib 107 88
  // The data-in registers of port A write the memory registers of their bits.
  for (int bit : {0, 1}) {
    RBQ_NODE* data_in = host.onode(RAM, 121, bit);
    RBQ_NODE* memory = host.onode(RAM, 127, bit);
    ASSERT_TRUE(data_in && memory);
    EXPECT_EQ(cell_of(one_edge(host, host.inode(RAM, 81, bit), data_in)), same4(15501, 15001));  // ib 81 87
    EXPECT_EQ(cell_of(one_edge(host, data_in, memory)), same4(15583, 15083));                    // bb 87 102
    // The memory registers are clocked by clock 0 while the port B outputs above use clock 1:
    // writing and reading lie on separate clocks.
    EXPECT_EQ(cell_of(one_edge(host, host.inode(RAM, DB_CLOCK0), memory)), same4(15520, 15020));  // ib 33 102
  }
  EXPECT_NE(host.onode(RAM, 125), nullptr);  // the byte enable of port A
  // The build has to add this name to the current name manager, where it is found by its full
  // path.
  EXPECT_NE(MZO_NAME_MGR::get_current()->find_path("top|ram~_logical_ram"), nullptr);
  // Once for the whole RAM, although it has two data bits.
  EXPECT_EQ(count_text(debug_texts(), "Connecting read during write edges"), 1);
}

TEST_F(BdlExample, PllClockOutputsGetTheirClockEdgeDelayAndRecord) {
  struct CASE {
    int index;
    int32_t delay;  // io 7 22 idx <index>, its rise-to-rise maximum
    int32_t multiply, divide;
    BIG_FRACTION duty, phase;
  } cases[] = {{0, 16501, 2, 1, BIG_FRACTION(50, 100), BIG_FRACTION(0, 1)},
               {1, 16502, 3, 4, BIG_FRACTION(40, 100), BIG_FRACTION(1, 4)}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.index);
    RBQ_NODE* out = host.onode(PLL, DB_CLOCK_OUT, c.index);
    ASSERT_NE(out, nullptr);
    RBQ_EDGE* clock = one_edge(host, host.inode(PLL, DB_CLOCK, 0), out);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->get_edge_type(), DB_CLOCK);
    // The row's rise-to-rise maximum is used for both corners, so maximum and minimum are equal.
    // The enable output further down keeps the usual two values, 16504 and 16004.
    EXPECT_EQ(cell_of(clock), same4(c.delay, c.delay, RBQ_UNK_UNATE));  // added, no unateness written
    EXPECT_EQ(out->fanin_edges_size(), 1u);  // the second input clock is unconnected
    std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_infos(host, out);
    ASSERT_EQ(infos.size(), 1u);
    const RBQ_PLL_CLOCK_INFO& info = *infos[0];
    EXPECT_EQ(info.m_atom_id, static_cast<int32_t>(PLL));
    EXPECT_EQ(info.m_delay_value, c.delay);
    // Dividing a clock lengthens its period, so the output's divide-by becomes the period's
    // multiplier. With the 10000 ps input, output 0 has 10000 * 2 / 1 = 20000 ps and output 1 has
    // 10000 * 3 / 4 = 7500 ps. Exchanging the two fields would give the inverse ratio.
    EXPECT_EQ(info.multiply_period_by, c.multiply);  // the output's divide-by
    EXPECT_EQ(info.divide_period_by, c.divide);      // and multiply-by
    EXPECT_EQ(info.duty_cycle, c.duty);
    EXPECT_EQ(info.phase_shift, c.phase);
    EXPECT_EQ(info.min_lock_period, 5000);
    EXPECT_EQ(info.max_lock_period, 30000);
    ASSERT_EQ(info.get_in_clk_periods().size(), 1u);
    // The period is tied to the clock edge by its id, so the record depends on the edge having
    // been made first.
    EXPECT_EQ(info.get_in_clk_periods()[0].edge_id, clock->get_id());
    EXPECT_EQ(info.get_in_clk_periods()[0].period_ps, 10000);
  }
  // The enable output of a PLL not used as a transceiver PLL follows the input clock.
  RBQ_NODE* enable = host.onode(PLL, 112);
  ASSERT_NE(enable, nullptr);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(PLL, DB_CLOCK, 0), enable)), same4(16504, 16004));  // io 7 112
  // The enable output follows the clock input but is no clock itself, so it must carry no clock
  // record.
  EXPECT_TRUE(clock_infos(host, enable).empty());
  // The scan register: its scan data input is connected.
  RBQ_NODE* scan = host.onode(PLL, 250);
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(PLL, DB_SCAN_CLOCK), scan)), same4(16507, 16007));  // ib 180 101
  EXPECT_EQ(cell_of(one_edge(host, host.inode(PLL, 182), scan)), same4(16509, 16009));           // ib 182 101
  EXPECT_EQ(one_edge(host, scan, scan)->get_edge_type(), 19);
}

TEST_F(BdlExample, LvdsRegistersAreClockedThroughTheirEnablePaths) {
  EXPECT_EQ(host.netlist().get_tccs(), 18888);  // tv 575
  EXPECT_EQ(count_text(debug_texts(), "Found constant TCCS = 18888"), 1);
  RBQ_NODE* tx_out = host.onode(TX, DB_DATA_OUT);
  ASSERT_NE(tx_out, nullptr);
  EXPECT_TRUE(tx_out->test_flag(0x1000));
  EXPECT_FALSE(tx_out->test_flag(0x2000));
  EXPECT_EQ(cell_of(one_edge(host, host.inode(TX, DB_CLOCK0), tx_out)), same4(18501, 18001));  // ib 33 21
  for (int bit : {0, 1}) {
    const std::string name = "top|tx~in" + std::to_string(bit);
    RBQ_NODE* in = named_node(host, name.c_str());
    ASSERT_NE(in, nullptr) << name;
    // ib 33 98, then ptv 98 7 and bb 98 17
    EXPECT_EQ(cell_of(one_edge(host, host.inode(TX, DB_ENABLE0), in)),
              same4(18503 + 18917 + 18504, 18003 + 18917 + 18004));
    EXPECT_EQ(cell_of(one_edge(host, host.inode(TX, 19, bit), in)), same4(18505, 18005));  // ib 19 17
  }
  RBQ_NODE* shift = named_node(host, "top|rx~~in");
  ASSERT_NE(shift, nullptr);
  EXPECT_TRUE(shift->test_flag(0x400));
  EXPECT_EQ(shift->get_micro_delay(RBQ_TSU), 17777);  // tv 191
  EXPECT_EQ(cell_of(one_edge(host, host.inode(RX, 19), shift)), same4(17502, 17002));  // ib 19 96
  for (int bit : {0, 1}) {
    RBQ_NODE* parallel = host.onode(RX, DB_DATA_OUT, bit);
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(cell_of(one_edge(host, host.inode(RX, DB_ENABLE0), parallel)),
              same4(17503 + 17917 + 17504, 17003 + 17917 + 17004));  // ib 33 104, ptv 104 7, bb 104 21
    // The shift register and the parallel outputs are both checked, but no edge joins them; the
    // parallel registers are reached through the enable path.
    EXPECT_TRUE(host.edges(shift, parallel).empty());
  }
}

TEST_F(BdlExample, TransceiverReceiverRecoversItsClockAndDrivesItsClockOutputFromIt) {
  RBQ_NODE* recovered = host.onode(CDR, 243);
  RBQ_NODE* clock_out = host.onode(CDR, DB_CLOCK_OUT);
  ASSERT_TRUE(recovered && clock_out);
  RBQ_EDGE* cru = one_edge(host, host.inode(CDR, 198), recovered);
  ASSERT_NE(cru, nullptr);
  EXPECT_EQ(cell_of(cru), same4(19506, 19006));  // ib 198 113
  std::vector<const RBQ_PLL_CLOCK_INFO*> rec = clock_infos(host, recovered);
  ASSERT_EQ(rec.size(), 1u);
  // Integer arithmetic from left to right: 1600 / 400 = 4, doubled to 8.
  EXPECT_EQ(rec[0]->multiply_period_by, 1600 / 400 * 2);  // second / fast period, doubled by flag bit 0
  EXPECT_EQ(rec[0]->divide_period_by, 2);
  EXPECT_EQ(rec[0]->get_in_clk_period(cru), 8000);
  EXPECT_EQ(rec[0]->duty_cycle, BIG_FRACTION(50, 100));
  // The receiver sets no real lock range: the lower end is the illegal marker and the upper end
  // the largest 32-bit signed value. Code that compares periods with these limits has to know the
  // marker.
  EXPECT_EQ(rec[0]->min_lock_period, GNR_ILLEGAL_KVS_DELAY);
  EXPECT_EQ(rec[0]->max_lock_period, 0x7fffffff);

  RBQ_EDGE* out_edge = one_edge(host, recovered, clock_out);
  ASSERT_NE(out_edge, nullptr);
  EXPECT_EQ(out_edge->get_edge_type(), DB_CLOCK);
  EXPECT_EQ(ic_of(out_edge), ic4(19514, 19514));  // bo 113 22, on both corners
  std::vector<const RBQ_PLL_CLOCK_INFO*> out = clock_infos(host, clock_out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->multiply_period_by, 2);  // flag bit 3
  EXPECT_EQ(out[0]->divide_period_by, 1);
  // The clock output names the recovered clock's term as its source, so its factors of 2 and 1
  // apply to that clock and not to the input at 198.
  EXPECT_EQ(out[0]->get_source_oterm(), host.atom(CDR)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(243), 0));

  // The data output's FIFO register, and the generic FIFO's enable registers.
  RBQ_NODE* data = host.onode(CDR, DB_DATA_OUT);
  ASSERT_TRUE(data && data->is_reg());
  EXPECT_EQ(cell_of(one_edge(host, host.inode(CDR, DB_CORE_CLK), data)), same4(19501, 19001));  // ib 201 112
  RBQ_NODE* we = host.onode(CDR, 237);
  RBQ_NODE* re = host.onode(CDR, 238);
  ASSERT_TRUE(we && re);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(CDR, 44), re)), same4(19507, 19007));  // ib 44 126
  // The write enable register is clocked from the recovered clock inside the atom. The edge starts
  // at an output node, yet it has type DB_CLOCK, so that it counts as a clock edge.
  RBQ_EDGE* we_clock = one_edge(host, recovered, we);
  ASSERT_NE(we_clock, nullptr);
  EXPECT_EQ(we_clock->get_edge_type(), DB_CLOCK);
  EXPECT_EQ(cell_of(we_clock), same4(19516, 19016));  // bb 113 127
}

TEST_F(BdlExample, FifoRegisterBlockSourcesAndTheUntimedAtom) {
  RBQ_NODE* fifo_reg = host.onode(FIFO, 236);
  ASSERT_TRUE(fifo_reg && fifo_reg->is_reg());
  EXPECT_EQ(cell_of(one_edge(host, host.inode(FIFO, 19), fifo_reg)), same4(20501, 20001));           // ib 19 112
  EXPECT_EQ(cell_of(one_edge(host, host.inode(FIFO, DB_CORE_CLK), fifo_reg)), same4(20504, 20004));  // ib 201 112
  RBQ_NODE* fifo_out = host.onode(FIFO, 13);
  ASSERT_NE(fifo_out, nullptr);
  // The data output exists without a fan-in, so no path from the FIFO's inputs goes through it.
  EXPECT_EQ(fifo_out->fanin_edges_size(), 0u);

  RBQ_NODE* block = host.onode(REGBLK, DB_REG_OUT);
  ASSERT_TRUE(block && block->is_reg());
  EXPECT_EQ(cell_of(one_edge(host, host.inode(REGBLK, DB_CLOCK), block)), same4(24501, 24001));  // ib 7 28
  EXPECT_EQ(cell_of(one_edge(host, host.inode(REGBLK, 259), block)), same4(24504, 24004));       // ib 259 28
  RBQ_EDGE* self = one_edge(host, block, block);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->get_edge_type(), 19);
  EXPECT_EQ(cell_of(self), same4(24506, 24006));  // bb 28 28

  // These atoms only start paths: their output node must exist for the interconnect to attach to,
  // and nothing leads into it.
  for (uint32_t source : {29u, 31u, 32u}) {
    RBQ_NODE* node = host.onode(source, DB_DATA_OUT);
    ASSERT_NE(node, nullptr) << source;
    EXPECT_EQ(node->fanin_edges_size(), 0u);
  }
  EXPECT_NE(host.onode(30, 130), nullptr);  // the JTAG/ELA output
  // The untimed atom gets nothing; the edge that waited for it goes.
  EXPECT_EQ(host.onode(UNTIMED, DB_DATA_OUT), nullptr);
  RBQ_NODE* load = host.inode(MIX, 2);
  ASSERT_NE(load, nullptr);
  // The load's input node stays although its only edge was dropped, so it ends up without a
  // driver.
  EXPECT_EQ(load->fanin_edges_size(), 0u);
  const std::vector<std::string> texts = debug_texts();
  bool dropped = false;
  // The edge number in the middle depends on the whole design, so only the start and the end are
  // matched; `rfind(..., 0) == 0` tests for a prefix. A small design with one such edge can pin
  // the number, this one cannot.
  for (const std::string& t : texts)
    dropped |= t.rfind("Dropping the interconnect edge ", 0) == 0 && t.find("of atom 33 has no timing node") != std::string::npos;
  EXPECT_TRUE(dropped);
}

// examples/galvorn.fx
constexpr uint32_t G_CLK = 1, G_IO = 3, G_UFM = 10;

TEST(GalvornExample, PinsAndTheUserFlashMemoryWithItsOscillator) {
  ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/galvorn.fx");
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* clk_pad = host.onode(G_CLK, 7);
  RBQ_NODE* clk_comb = host.onode(G_CLK, DB_COMB_OUT);
  ASSERT_TRUE(clk_pad && clk_comb);
  EXPECT_EQ(clk_pad->get_flags() & 0x3u, 0x1u);
  EXPECT_STREQ(clk_comb->get_string_name(), "top|clk~combout");
  EXPECT_EQ(cell_of(one_edge(host, clk_pad, clk_comb)), same4(8501, 8001));  // io 23 9

  RBQ_NODE* io_pad = host.onode(G_IO, 7);
  ASSERT_NE(io_pad, nullptr);
  EXPECT_EQ(io_pad->get_flags() & 0x3u, 0x3u);
  RBQ_EDGE* oe = one_edge(host, host.inode(G_IO, 21), io_pad);
  RBQ_EDGE* data = one_edge(host, host.inode(G_IO, 19), io_pad);
  ASSERT_TRUE(oe && data);
  EXPECT_EQ(cell_of(oe), same4(8503, 8003));    // io 21 7
  EXPECT_EQ(cell_of(data), same4(8502, 8002));  // io 19 7
  // The order of creation matters here as it does for the RAM's clock enable, and the ids are what
  // shows it.
  EXPECT_LT(oe->get_id(), data->get_id());      // output enable first

  RBQ_NODE* reg = host.onode(G_UFM, 341);
  ASSERT_TRUE(reg && reg->is_reg());
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCO), 9901);                                      // ptv 129 7
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(reg)), same4(9505, 9005));  // bo 129 341
  EXPECT_EQ(cell_of(one_edge(host, host.inode(G_UFM, 357), reg)), same4(9501, 9001));  // ib 357 129
  EXPECT_EQ(cell_of(one_edge(host, host.inode(G_UFM, 358), reg)), same4(9503, 9003));  // ib 358 129
  EXPECT_EQ(cell_of(one_edge(host, reg, reg)), same4(9504, 9004));                     // bb 129 129
  EXPECT_EQ(cell_of(one_edge(host, host.inode(G_UFM, 372), host.onode(G_UFM, 348))), same4(9506, 9006));

  RBQ_NODE* address = host.onode(G_UFM, 351);
  ASSERT_TRUE(address && address->is_reg());
  // The register behind output 341 has a node delay because its output can be used. The address
  // register only feeds itself and the memory's inside, so the result is null, and callers have to
  // allow for that.
  EXPECT_EQ(host.netlist().get_node_delay_for_sta(address), nullptr);  // no cell delay on its fanout
  EXPECT_EQ(cell_of(one_edge(host, host.inode(G_UFM, 360), address)), same4(9507, 9007));  // ib 360 130
  EXPECT_EQ(cell_of(one_edge(host, address, address)), same4(9510, 9010));                 // bb 130 130

  RBQ_NODE* oscillator = host.onode(G_UFM, 343);
  ASSERT_NE(oscillator, nullptr);
  std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_infos(host, oscillator);
  ASSERT_EQ(infos.size(), 1u);
  const RBQ_PLL_CLOCK_INFO& info = *infos[0];
  ASSERT_EQ(info.get_in_clk_periods().size(), 1u);
  // An oscillator has no input clock, so its period belongs to no edge and the id is RBQ_NO_ID.
  // The period of 181818 ps is about 5.5 MHz.
  EXPECT_EQ(info.get_in_clk_periods()[0].edge_id, RBQ_NO_ID);
  EXPECT_EQ(info.get_in_clk_periods()[0].period_ps, 181818);
  EXPECT_EQ(info.get_in_clk_periods()[0].frequency, BIG_FREQUENCY(181818));
  EXPECT_EQ(info.get_source_oterm(), host.atom(G_UFM)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(343), 0));
  EXPECT_EQ(info.duty_cycle, BIG_FRACTION(50, 100));
  // Every other field keeps the record's default.
  const RBQ_PLL_CLOCK_INFO defaults;
  EXPECT_EQ(info.m_atom_id, defaults.m_atom_id);
  EXPECT_EQ(info.multiply_period_by, defaults.multiply_period_by);
  EXPECT_EQ(info.divide_period_by, defaults.divide_period_by);
  EXPECT_EQ(info.min_lock_period, defaults.min_lock_period);
  EXPECT_EQ(info.max_lock_period, defaults.max_lock_period);
  EXPECT_EQ(info.m_delay_value, defaults.m_delay_value);
  for (int type : {342, 349}) EXPECT_NE(host.onode(G_UFM, type), nullptr) << type;
}

}  // namespace
