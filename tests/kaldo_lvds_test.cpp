// The Kaldo LVDS receiver and transmitter through the exports: their registers, edges and
// register timing, the auto-constraint records (made once also in the update-only modes), the
// clock records and the transmitter's TCCS and input-register clock rewrite. Values are worked out
// from the device catalogue (an arc's maximum is 10000 + its number and its minimum the number; a
// register's timing value is 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include "kaldo_test_support.h"

namespace {

const char* const k_sources = "atom 1 261 top|src\n  out 3 0\n  out 9 0\n";

// A receiver (atom 10) clocked by source output 3 with serial data from output 9: `lines` its
// parameters and outputs; the capture register's observable term is always there.
std::string rx_design(const std::string& lines, const std::string& readers) {
  return kaldo_design(std::string(k_sources) + "atom 10 263 top|rx\n  in 33 0 <- 1.3.0\n  in 19 0 <- 1.9.0\n" + lines +
                      "  out 43 6\n" + readers);
}

// `count` parallel outputs of the receiver, all read by one LUT.
std::string rx_outputs(int count, std::string& readers) {
  static const int lut_inputs[] = {12, 13, 14, 15, 16, 17, 18, 2};
  std::string lines;
  readers = "atom 30 242 top|lut\n";
  for (int i = 0; i < count; ++i) {
    lines += "  out 3 " + std::to_string(i) + "\n";
    readers += "  in " + std::to_string(lut_inputs[i]) + " 0 <- 10.3." + std::to_string(i) + "\n";
  }
  readers += "  out 9 0\n" + kaldo_reader(31, "30.9.0");
  return lines;
}

// A transmitter (atom 10) clocked by source output 3, `width` data inputs from output 9, its
// serial output read.
std::string tx_design(const std::string& lines, int width = 0, const std::string& more = "") {
  std::string d = std::string(k_sources) + "atom 10 264 top|tx\n  in 33 0 <- 1.3.0\n" + lines;
  for (int i = 0; i < width; ++i) d += "  in 19 " + std::to_string(i) + " <- 1.9.0\n";
  return kaldo_design(d + "  out 3 0\n" + kaldo_reader(20, "10.3.0") + more);
}

std::string id(const RBQ_NODE* node) { return std::to_string(node->get_id()); }

void set_int_parameter(GNR_ATOM_NODE* atom, uint32_t parameter, int32_t value) {
  GNR_ATOM_PARAM p;
  p.kind = GNR_PARAM_INT;
  p.id = parameter;
  p.value = value;
  atom->set_param(p);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Receiver

TEST(KaldoLvds, ReceiverParallelOutputRegistersAndTheirRecords) {
  for (const char* clock_records : {"0", "1"}) {
    SCOPED_TRACE(clock_records);
    std::string readers;
    const std::string outputs = rx_outputs(8, readers);
    KALDO_HOST host(rx_design("  p int 90 8\n  p bool 44 " + std::string(clock_records) + "\n" + outputs, readers));
    ASSERT_EQ(host.build(), "");
    std::vector<std::string> records;
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      RBQ_NODE* reg = host.onode(10, 3, i);
      ASSERT_NE(reg, nullptr);
      EXPECT_TRUE(reg->is_reg());
      kaldo_expect_micro_delays(reg, 21);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, reg)), kaldo_arc(1901));
      const RBQ_DELAY* sta = host.netlist().get_node_delay_for_sta(reg);
      ASSERT_NE(sta, nullptr);
      EXPECT_EQ(sta->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 11902);
      // Parameter 44 clear: a record of kind 1, setup n and hold n - 1.
      if (*clock_records == '0') records.push_back("1 " + id(reg) + " 0 8 7");
    }
    // Then the capture register's record of kind 2.
    records.push_back("2 0 " + id(host.onode(10, 43, 6)) + " 0 0");
    EXPECT_EQ(kaldo_records_of(host, 10), records);
  }
}

TEST(KaldoLvds, ReceiverBitSlipRegisterOnlyWithItsOutputRead) {
  {
    KALDO_HOST host(rx_design("  in 207 0 <- 1.9.0\n  out 14 0\n  out 43 118\n", kaldo_reader(20, "10.14.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* reg = host.onode(10, 43, 118);
    ASSERT_NE(reg, nullptr);
    kaldo_expect_micro_delays(reg, 118);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, reg)), kaldo_arc(1904));
    // The clear edge takes the register's clear value (ptv 118 10 = 41810).
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 207, reg)), kaldo_same4(11905 + 41810, 1905 + 41810));
    std::vector<RBQ_EDGE*> out = host.edges(reg, host.onode(10, 14));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(kaldo_cell_values(out[0]), kaldo_arc(1906));
  }
  // Output 14 not read: no bit-slip register, and its observable term (absent) is not needed.
  KALDO_HOST host(rx_design("  in 207 0 <- 1.9.0\n  out 14 0\n  out 15 0\n", kaldo_reader(20, "10.15.0")));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(10, 14), nullptr);
  EXPECT_EQ(host.inode(10, 207), nullptr);
}

TEST(KaldoLvds, ReceiverCaptureRegisterOnEitherClockEdge) {
  struct CASE {
    const char* param42;
    const char* name;
    int32_t buried;
    uint32_t flags;
    int32_t data_arc, clock_arc;
  } cases[] = {
      {"1", "top|rx~POS_CAP_DFF", 161, RBQ_NODE_FLAG_REGISTER | 0x400, 1907, 1908},
      {"0", "top|rx~NEG_CAP_DFF", 162, RBQ_NODE_FLAG_REGISTER | 0x400 | RBQ_NODE_FLAG_INVERTED_CLOCK, 1909, 1910},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    KALDO_HOST host(rx_design("  p bool 42 " + std::string(c.param42) + "\n  p bool 44 1\n  tv 191 1919\n  out 15 0\n",
                              kaldo_reader(20, "10.15.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* capture = host.onode(10, 43, 6);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(named_node(host, c.name), capture);
    EXPECT_EQ(capture->get_flags(), c.flags);
    // Its micro delays, the set-up time replaced by the timing value 191.
    const int32_t base = 30000 + 100 * c.buried;
    EXPECT_EQ(capture->get_micro_delay(RBQ_TCO), base + 7);
    EXPECT_EQ(capture->get_micro_delay(RBQ_TSU), 1919);
    EXPECT_EQ(capture->get_micro_delay(RBQ_TH), base + 9);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 19, capture)), kaldo_arc(c.data_arc));
    RBQ_EDGE* clock = host.edge_from(10, 33, capture);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(kaldo_cell_values(clock), kaldo_arc(c.clock_arc));
    EXPECT_EQ(kaldo_records_of(host, 10), std::vector<std::string>{"2 0 " + id(capture) + " 0 0"});
    // The capture clock record goes on the source of the register's first synchronous edge, the
    // data edge, whose source the walk gives it only after the handler: no record (and none of
    // the divided clock while its switch is off).
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
    // An update-only run finds it again under its name and keeps one record.
    ASSERT_EQ(host.update(3), "");
    EXPECT_EQ(named_node(host, c.name), capture);
    EXPECT_EQ(kaldo_records_of(host, 10), std::vector<std::string>{"2 0 " + id(capture) + " 0 0"});
  }
}

TEST(KaldoLvds, ReceiverRecordsInTheUpdateOnlyModesAreReplacedWithTheCurrentValues) {
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    std::string readers;
    const std::string outputs = rx_outputs(2, readers);
    KALDO_HOST host(rx_design("  p int 90 4\n" + outputs, readers));
    ASSERT_EQ(host.build(), "");
    const std::string r0 = id(host.onode(10, 3, 0)), r1 = id(host.onode(10, 3, 1)), c = id(host.onode(10, 43, 6));
    EXPECT_EQ(kaldo_records_of(host, 10), (std::vector<std::string>{"1 " + r0 + " 0 4 3", "1 " + r1 + " 0 4 3",
                                                                     "2 0 " + c + " 0 0"}));
    set_int_parameter(host.atom(10), 90, 6);
    ASSERT_EQ(host.update(mode), "");
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(kaldo_records_of(host, 10), (std::vector<std::string>{"1 " + r0 + " 0 6 5", "1 " + r1 + " 0 6 5",
                                                                     "2 0 " + c + " 0 0"}));
  }
}

// ---------------------------------------------------------------------------------------------
// Transmitter

TEST(KaldoLvds, TransmitterBypassedIsAClockToOutputPath) {
  for (const char* clock_output : {"0", "1"}) {
    SCOPED_TRACE(clock_output);
    KALDO_HOST host(tx_design("  p bool 48 1\n  p bool 52 " + std::string(clock_output) + "\n"));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(10, 3);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_node_type(), RBQ_COMB_NODE);
    EXPECT_EQ(out->get_flags(), *clock_output == '1' ? 0x3000u : 0x1000u);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, out)), kaldo_arc(2001));
    // No input register (its observable term is not needed) and no record.
    EXPECT_EQ(kaldo_records_of(host, 10).size(), 0u);
  }
}

TEST(KaldoLvds, TransmitterOutputRegisterOnEitherClockEdge) {
  struct CASE {
    const char* param51;
    int32_t buried;
    uint32_t flags;
    int32_t clock_arc, node_arc;
  } cases[] = {
      {"1", 21, RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK | 0x1000, 2002, 2003},
      {"0", 96, RBQ_NODE_FLAG_REGISTER | 0x1000, 2004, 2005},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.buried);
    KALDO_HOST host(tx_design("  p bool 51 " + std::string(c.param51) + "\n  out 43 17\n"));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(10, 3);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_flags(), c.flags);
    kaldo_expect_micro_delays(out, c.buried);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, out)), kaldo_arc(c.clock_arc));
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(out)->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 10000 + c.node_arc);
    // A record of kind 2 for the output register; kind 0 for the input register with width 0.
    RBQ_NODE* in = host.onode(10, 43, 17);
    EXPECT_EQ(kaldo_records_of(host, 10),
              (std::vector<std::string>{"0 0 " + id(in) + " -1 -1", "2 " + id(out) + " 0 0 0"}));
  }
}

TEST(KaldoLvds, TransmitterInputRegisterItsDataAndItsRewrittenClock) {
  for (uint32_t run : {0u, 2u, 3u}) {
    SCOPED_TRACE(run);
    KALDO_HOST host(tx_design("  p int 90 4\n  out 43 17\n", 4));
    ASSERT_EQ(host.build(), "");
    if (run != 0) {
      ASSERT_EQ(host.update(run), "");
    }
    RBQ_NODE* in = host.onode(10, 43, 17);
    ASSERT_NE(in, nullptr);
    kaldo_expect_micro_delays(in, 17);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 19, in, i)), kaldo_arc(2008)) << i;
    // Its clock: the clock delay to 97 (2006), plus the Tco of 97 (39707) and the arc 97 -> 17
    // (2007) on rise-rise and fall-fall; rise-fall and fall-rise as the creator wrote them.
    RBQ_EDGE* clock = host.edge_from(10, 33, in);
    ASSERT_NE(clock, nullptr);
    const int32_t max = 12006 + 39707 + 12007, min = 2006 + 39707 + 2007;
    EXPECT_EQ(kaldo_cell_values(clock), (std::vector<int32_t>{max, 12006, 12006, max, min, 2006, 2006, min}));
    EXPECT_EQ(clock->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
    EXPECT_EQ(kaldo_records_of(host, 10),
              (std::vector<std::string>{"0 0 " + id(in) + " 3 3", "2 " + id(host.onode(10, 3)) + " 0 0 0"}));
  }
}

TEST(KaldoLvds, TransmitterWithoutAClockHasNothingToRewrite) {
  KALDO_HOST host(tx_design("  p int 90 1\n  out 43 17\n", 1));
  host.iterm(10, 33)->set_flag(GNR_ITERM_CONNECTED, false);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* in = host.onode(10, 43, 17);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(host.edge_types_into(in), std::vector<int32_t>{19});
  EXPECT_EQ(kaldo_records_of(host, 10).size(), 2u);
}

TEST(KaldoLvds, TheFirstTransmitterSetsTheNetlistsTccs) {
  // Two transmitters: the first one visited (10) through its output 227 or its data output.
  for (const char* first_output : {"227", "3"}) {
    SCOPED_TRACE(first_output);
    const std::string first = std::string(k_sources) + "atom 10 264 top|tx\n  tv 575 125\n  p bool 48 1\n"
                              "  in 33 0 <- 1.3.0\n  out " + first_output + " 0\n" +
                              kaldo_reader(20, std::string("10.") + first_output + ".0");
    const std::string second = "atom 12 264 top|tx2\n  tv 575 126\n  p bool 48 1\n  in 33 0 <- 1.3.0\n  out 3 0\n" +
                               kaldo_reader(22, "12.3.0");
    KALDO_HOST host(kaldo_design(first + second));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.netlist().get_tccs(), 125);
    EXPECT_EQ(host.debug_lines_with("Found constant TCCS = ").size(), 1u);
    EXPECT_EQ(host.debug_lines_with("Found constant TCCS = 125").size(), 1u);
    if (std::string(first_output) == "227") {
      EXPECT_NE(host.onode(10, 227), nullptr);
    }
  }
}
