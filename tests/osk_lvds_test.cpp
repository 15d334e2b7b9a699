// The OSK LVDS receiver and transmitter through the exports, on the shipped catalogue: their
// registers, the auto-constraint records they hand to timing analysis, the transmitter's
// load-point clock delay and the device's channel-to-channel skew.
#include <gtest/gtest.h>

#include "osk_test_support.h"

namespace {

// A receiver (atom 2) of the given width on source atom 1, with its data, bit-slip and register
// terms; `more` adds lines to the receiver.
std::string receiver(int32_t width, const std::string& more) {
  return osk_design("atom 1 308 top|src\n  out 3 0\natom 2 301 top|rx\n  fact data_width " + std::to_string(width) +
                    "\n  in 19 0 <- 1.3.0\n  in 33 0 <- 1.3.0\n  in 188 0 <- 1.3.0\n  in 189 0 <- 1.3.0\n"
                    "  in 207 0 <- 1.3.0\n  out 3 0\n  out 14 0\n  out 43 118\n  out 43 6\n" +
                    more + osk_sink(8, "2.3.0") + osk_sink(9, "2.14.0"));
}

TEST(OskLvdsRx, DynamicPhaseAlignmentAddsTheSlipDataAndTheFifo) {
  for (int dpa = 0; dpa < 2; ++dpa) {
    ZEP_FAMILY_HOST host(receiver(4, "  out 43 96\n  out 43 112\n  fact dpa " + std::to_string(dpa) + "\n"));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* slip = host.onode(2, 43, 118);
    ASSERT_TRUE(slip && slip->is_reg());
    EXPECT_EQ(host.edges(host.inode(2, 188), slip).size(), dpa ? 1u : 0u);
    RBQ_NODE* fifo = host.onode(2, 43, 112);
    EXPECT_EQ(fifo != nullptr, dpa == 1);
    if (fifo) {
      EXPECT_FALSE(fifo->is_reg());
      EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 189), fifo)), osk_cell(10509, 10009));  // ib 189 -> 112
      EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 188), slip)), osk_cell(10505, 10005));  // ib 188 -> 118
    }
    // The slip register: cleared by the bit-slip reset, feeding the slip output (bo 118 -> 14).
    EXPECT_EQ(osk_edge(host, host.inode(2, DB_BIT_SLIP_RESET), slip)->get_edge_type(), DB_CLEAR);
    EXPECT_EQ(osk_cell_of(osk_edge(host, slip, host.onode(2, 14))), osk_cell(10507, 10007));
  }
}

TEST(OskLvdsRx, RecordsOfTheDataOutputAndTheInputRegister) {
  // Width 10: the data-output record holds 10 and 9; the input register's record keeps the
  // register's node id in its edge field. Without (43, 96) the shift register is a named one.
  ZEP_FAMILY_HOST host(receiver(10, ""));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_RX atom; synthesizing one "
                            "for WEX."),
            1u);
  RBQ_NODE* shift = host.netlist().find_node_by_name("top|rx~SHIFT_DFF");
  ASSERT_TRUE(shift && shift->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), shift)), osk_cell(10503, 10003));  // ib 33 -> 96
  RBQ_NODE* out = host.onode(2, 3);
  RBQ_NODE* in = host.onode(2, 43, 6);
  ASSERT_TRUE(out && in);
  EXPECT_EQ(osk_records_of(host.netlist(), 2),
            (std::vector<OSK_RECORD>{{1, static_cast<int32_t>(out->get_id()), 0, 10, 9},
                                     {2, 0, static_cast<int32_t>(in->get_id()), 0, 0}}));
  EXPECT_TRUE(in->test_flag(0x400));
  EXPECT_EQ(in->get_micro_delay(RBQ_TCO), 10900);  // register 17
  EXPECT_EQ(in->get_micro_delay(RBQ_TSU), 10990);  // the receiver's timing value 191
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 19), in)), osk_cell(10508, 10008));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), in)), osk_cell(10510, 10010));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), out)), osk_cell(10501, 10001));
}

// A transmitter (atom 2) of the given width whose serial output feeds a sink.
std::string transmitter(uint32_t id, int32_t width, const std::string& more) {
  std::string text = "atom " + std::to_string(id) + " 302 top|tx" + std::to_string(id) + "\n  fact data_width " +
                     std::to_string(width) + "\n  in 33 0 <- 1.3.0\n  out 3 0\n" + more;
  for (int32_t i = 0; i < width; ++i) text += "  in 19 " + std::to_string(i) + " <- 1.3.0\n";
  return text + osk_sink(100 + id, std::to_string(id) + ".3.0");
}

TEST(OskLvdsTx, SerializerRegistersByClockEdge) {
  for (int falling = 0; falling < 2; ++falling) {
    ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|src\n  out 3 0\n" +
                                    transmitter(2, 2, "  out 43 17\n  out 43 96\n  fact falling_clock_edge " +
                                                          std::to_string(falling) + "\n")));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* out = host.onode(2, 3);
    ASSERT_TRUE(out && out->is_reg());
    EXPECT_EQ(out->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), falling == 1);
    RBQ_NODE* clock = host.inode(2, DB_CLOCK0);
    if (!falling) {
      // The output register is the shift register: register 96, its row bo 96 -> 3.
      EXPECT_EQ(host.onode(2, 43, 96), nullptr);
      EXPECT_EQ(out->get_micro_delay(RBQ_TCO), 11914);
      EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(out)), osk_cell(11502, 11002));
      EXPECT_EQ(osk_cell_of(osk_edge(host, clock, out)), osk_cell(11501, 11001));
    } else {
      // A register 21 on the falling edge after a shift register of its own.
      RBQ_NODE* shift = host.onode(2, 43, 96);
      ASSERT_TRUE(shift && shift->is_reg());
      EXPECT_EQ(shift->get_micro_delay(RBQ_TCO), 11914);
      EXPECT_EQ(out->get_micro_delay(RBQ_TCO), 11907);
      EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(out)), osk_cell(11504, 11004));
      EXPECT_EQ(osk_cell_of(osk_edge(host, clock, out)), osk_cell(11503, 11003));
      EXPECT_EQ(osk_cell_of(osk_edge(host, clock, shift)), osk_cell(11501, 11001));
    }
  }
}

TEST(OskLvdsTx, InputRegisterRecordsAndTheSkewOfTwoTransmitters) {
  // Width 8: eight data edges into the input register (ib 19 -> 17) and a record of 7 and 7; the
  // second transmitter finds the skew set (printed once). Without its observable terms the
  // transmitter names its input register.
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|src\n  out 3 0\n" + transmitter(2, 8, "  out 43 17\n") +
                                  transmitter(3, 1, "  fact outclk 1\n")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Found constant TCCS = 11990"), 1u);
  EXPECT_EQ(host.netlist().get_tccs(), 11990);
  RBQ_NODE* in = host.onode(2, 43, 17);
  ASSERT_TRUE(in && in->is_reg());
  const std::vector<RBQ_EDGE*> data = host.edges_into(in, 19);
  ASSERT_EQ(data.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(host.netlist().get_node_by_id(data[i]->get_src_node_id())->get_iterm()->get_index(), i);
    EXPECT_EQ(osk_cell_of(data[i]), osk_cell(11507, 11007));
  }
  RBQ_NODE* out = host.onode(2, 3);
  EXPECT_EQ(out->get_flags() & 0x3000u, 0x1000u);
  EXPECT_EQ(osk_records_of(host.netlist(), 2),
            (std::vector<OSK_RECORD>{{0, 0, static_cast<int32_t>(in->get_id()), 7, 7},
                                     {2, static_cast<int32_t>(out->get_id()), 0, 0, 0}}));
  EXPECT_EQ(osk_debug_count("Warning: NULL observable oterm for DB_INPUT_DFF in OSK LVDS_TX atom; synthesizing one "
                            "for WEX."),
            1u);
  ASSERT_NE(host.netlist().find_node_by_name("top|tx3~INPUT_DFF"), nullptr);
  EXPECT_EQ(host.onode(3, 3)->get_flags() & 0x3000u, 0x3000u);  // also used as an output clock
}

TEST(OskLvdsTx, BypassedSerializerIsACombinationalOutputWithoutRecords) {
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|src\n  out 3 0\n" +
                                  transmitter(2, 4, "  out 43 17\n  fact bypass_serializer 1\n")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(2, 3);
  ASSERT_TRUE(out && !out->is_reg());
  EXPECT_TRUE(out->test_flag(0x1000));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CLOCK0), out)), osk_cell(11508, 11008));  // io 33 -> 3
  EXPECT_EQ(host.onode(2, 43, 17), nullptr);
  EXPECT_TRUE(osk_records_of(host.netlist(), 2).empty());
}

}  // namespace
