// The Prevan LVDS receiver and transmitter through the exports, on the shipped catalogue (device
// rows 12xxx for the receiver, 13xxx for the transmitter): their registers and combinational
// nodes, the auto-constraint records, the transmitter's load-point
// clock delay and the netlist's channel-to-channel skew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "osk_test_support.h"

namespace {

constexpr DB_OUTPUT_PORT_TYPE OUT(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

// A receiver (atom 2) of the given width with `outputs` connected data outputs, its bit-slip
// output and register terms; `more` adds lines to the receiver.
std::string receiver(int32_t width, int32_t outputs, const std::string& more) {
  std::string text = "atom 2 353 top|rx\n  fact data_width " + std::to_string(width) +
                     "\n  in 19 0 <- 1.3.0\n  in 33 0 <- 1.3.0\n  in 188 0 <- 1.3.0\n  in 189 0 <- 1.3.0\n"
                     "  in 207 0 <- 1.3.0\n  out 14 0\n  out 43 118\n  out 43 6\n" + more;
  std::string sinks = prevan_sink(9, "2.14.0");
  for (int32_t i = 0; i < outputs; ++i) {
    text += "  out 3 " + std::to_string(i) + "\n";
    sinks += prevan_sink(10 + i, "2.3." + std::to_string(i));
  }
  return prevan_design(text + sinks);
}

TEST(PrevanLvdsRx, TenDataOutputsGetRegistersAndRecordsOfTheWidth) {
  ZEP_FAMILY_HOST host(receiver(10, 10, "  out 43 96\n"));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* in = host.onode(2, 43, 6);
  ASSERT_TRUE(in && in->is_reg());
  std::vector<OSK_RECORD> expected;
  for (int32_t i = 0; i < 10; ++i) {
    RBQ_NODE* out = host.onode(2, 3, i);
    ASSERT_TRUE(out && out->is_reg()) << i;
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), out)), osk_cell(12501, 12001));  // ib 33 -> 21
    EXPECT_EQ(out->get_micro_delay(RBQ_TCO), 12907);                                               // register 21
    expected.emplace_back(1, static_cast<int32_t>(out->get_id()), 0, 10, 9);
  }
  // The input register: its record keeps the node id in the edge field; flag 0x400 and the
  // receiver's timing value 191 as its setup time.
  expected.emplace_back(2, 0, static_cast<int32_t>(in->get_id()), 0, 0);
  EXPECT_EQ(osk_records_of(host.netlist(), 2), expected);
  EXPECT_TRUE(in->test_flag(0x400));
  EXPECT_EQ(in->get_micro_delay(RBQ_TSU), 12990);
  EXPECT_EQ(in->get_micro_delay(RBQ_TCO), 12900);  // register 17
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 19), in)), osk_cell(12508, 12008));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), in)), osk_cell(12510, 12010));
  // The bit-slip output is a combinational node fed by the slip register (bo 118 -> 14).
  RBQ_NODE* slip = host.onode(2, 43, 118);
  RBQ_NODE* slip_out = host.onode(2, 14);
  ASSERT_TRUE(slip && slip->is_reg() && slip_out && !slip_out->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, slip, slip_out)), osk_cell(12507, 12007));
  EXPECT_EQ(osk_edge(host, host.inode(2, DB_BIT_SLIP_RESET), slip)->get_edge_type(), DB_CLEAR);
  RBQ_NODE* shift = host.onode(2, 43, 96);
  ASSERT_TRUE(shift && shift->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), shift)), osk_cell(12503, 12003));
}

TEST(PrevanLvdsRx, DynamicPhaseAlignmentAddsTheSlipDataAndTheFifo) {
  for (int dpa = 0; dpa < 2; ++dpa) {
    ZEP_FAMILY_HOST host(receiver(2, 1, "  out 43 112\n  fact dpa " + std::to_string(dpa) + "\n"));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* slip = host.onode(2, 43, 118);
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(host.edges(host.inode(2, 188), slip).size(), dpa ? 1u : 0u);
    RBQ_NODE* fifo = host.onode(2, 43, 112);
    EXPECT_EQ(fifo != nullptr, dpa == 1);
    if (fifo) {
      EXPECT_FALSE(fifo->is_reg());
      EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 189), fifo)), osk_cell(12509, 12009));
    }
  }
}

// A transmitter (atom id) of the given width whose serial output feeds a sink.
std::string transmitter(uint32_t id, int32_t width, const std::string& more) {
  std::string text = "atom " + std::to_string(id) + " 356 top|tx" + std::to_string(id) + "\n  fact data_width " +
                     std::to_string(width) + "\n  in 33 0 <- 1.3.0\n  out 3 0\n" + more;
  for (int32_t i = 0; i < width; ++i) text += "  in 19 " + std::to_string(i) + " <- 1.3.0\n";
  return text + prevan_sink(100 + id, std::to_string(id) + ".3.0");
}

TEST(PrevanLvdsTx, InputRegisterClockDelayThroughTheLoadPoint) {
  // Width 4 on the falling edge without observable terms: both registers are synthesized, the
  // output register is a register 21 with flag 0x10. The input register's clock edge: ib 33 97
  // (13505 / 13005), plus the Tco of 97 (13921) and bb 97 17 (13506 / 13006) on rise-rise and
  // fall-fall, 0 on the crossing transitions: 40932 / 39932.
  ZEP_FAMILY_HOST host(prevan_design(transmitter(2, 4, "  fact falling_clock_edge 1\n")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_TX atom; synthesizing one "
                            "for WEX."),
            1u);
  EXPECT_EQ(osk_debug_count("Warning: NULL observable oterm for DB_INPUT_DFF in OSK LVDS_TX atom; synthesizing one "
                            "for WEX."),
            1u);
  RBQ_NODE* shift = host.netlist().find_node_by_name("top|tx2~SHIFT_DFF");
  RBQ_NODE* in = host.netlist().find_node_by_name("top|tx2~INPUT_DFF");
  RBQ_NODE* out = host.onode(2, 3);
  ASSERT_TRUE(shift && shift->is_reg() && in && in->is_reg() && out && out->is_reg());
  EXPECT_TRUE(out->test_flag(0x10));
  EXPECT_EQ(out->get_micro_delay(RBQ_TCO), 13907);
  EXPECT_EQ(shift->get_micro_delay(RBQ_TCO), 13914);
  EXPECT_EQ(host.edges(shift, out).size(), 0u);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), in)),
            (ZEP_CELL{{40932, 0, 0, 40932}, {39932, 0, 0, 39932}, RBQ_POS_UNATE}));
  const std::vector<RBQ_EDGE*> data = host.edges_into(in, 19);
  ASSERT_EQ(data.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(host.netlist().get_node_by_id(data[i]->get_src_node_id())->get_iterm()->get_index(), i);
  EXPECT_EQ(osk_records_of(host.netlist(), 2),
            (std::vector<OSK_RECORD>{{0, 0, static_cast<int32_t>(in->get_id()), 3, 3},
                                     {2, static_cast<int32_t>(out->get_id()), 0, 0, 0}}));
  EXPECT_EQ(out->get_flags() & 0x3000u, 0x1000u);
}

TEST(PrevanLvdsTx, FirstTransmitterSetsTheSkewAndABypassedOneIsACombinationalNode) {
  // Transmitter 2 on the rising edge: its output register is the shift register (register 96).
  // Transmitter 3 bypasses its serializer and is used as an output clock; its timing value 575
  // would differ, but the skew is set once.
  ZEP_FAMILY_HOST host(prevan_design(transmitter(2, 1, "  out 43 17\n") +
                              transmitter(3, 1, "  fact bypass_serializer 1\n  fact outclk 1\n")));
  host.atom(3)->set_timing_value(575, 77);
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Found constant TCCS = 13990"), 1u);
  EXPECT_EQ(osk_debug_count("Found constant TCCS = 77"), 0u);
  EXPECT_EQ(host.netlist().get_tccs(), 13990);
  RBQ_NODE* out2 = host.onode(2, 3);
  ASSERT_TRUE(out2 && out2->is_reg());
  EXPECT_FALSE(out2->test_flag(0x10));
  EXPECT_EQ(out2->get_micro_delay(RBQ_TCO), 13914);
  RBQ_NODE* out3 = host.onode(3, 3);
  ASSERT_TRUE(out3 && !out3->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(3, DB_CLOCK0), out3)), osk_cell(13508, 13008));  // io 33 -> 3
  EXPECT_EQ(out3->get_flags() & 0x3000u, 0x3000u);
  EXPECT_TRUE(osk_records_of(host.netlist(), 3).empty());
}

TEST(PrevanLvds, UpdateOnlyKeepsOneSetOfRecords) {
  ZEP_FAMILY_HOST host(receiver(2, 2, "  out 43 96\n"));
  ASSERT_EQ(host.run_full(), "");
  const std::vector<OSK_RECORD> built = osk_records_of(host.netlist(), 2);
  ASSERT_EQ(built.size(), 3u);
  ASSERT_EQ(host.run_update(2), "");
  EXPECT_EQ(osk_records_of(host.netlist(), 2), built);
}

}  // namespace
