// The TorvexV LVDS receiver and transmitter: the hand-written builds (registers, edges, register
// timing, auto-constraint records, the capture clock's description and the TCCS), the model-arc
// post-processes that find the arc-built registers by name, and the receiver's clock-constraint
// hook. Values come from the device catalogue (an arc's maximum is 10000 + its number and its
// minimum the number; a register's timing value is 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// Pin 1 drives the clocks and pin 2 the serial or parallel data.
const char* const k_sources = "atom 1 221 top|clk\n  out 116 0\natom 2 221 top|data\n  out 116 0\n";

// A receiver (atom 10) with its clock inputs 33 and 227 from source output 3 and `lines`; the
// capture register's observable term is always there.
std::string rx_design(const std::string& lines, const std::string& readers, const std::string& header = "") {
  return torvexv_design(std::string(k_sources) + "atom 10 223 top|rx\n  in 33 0 <- 1.116.0\n  in 227 0 <- 1.116.0\n" +
                            lines + "  out 43 6\n" + readers,
                        header);
}

// A transmitter (atom 10) clocked by source output 3 with `width` data inputs, its serial
// output read.
std::string tx_design(const std::string& lines, int width = 0) {
  std::string d = std::string(k_sources) + "atom 10 224 top|tx\n  in 33 0 <- 1.116.0\n" + lines;
  for (int i = 0; i < width; ++i) d += "  in 19 " + std::to_string(i) + " <- 2.116.0\n";
  return torvexv_design(d + "  out 3 0\n" + torvexv_pin(20, "10.3.0"));
}

std::string id(const RBQ_NODE* node) { return std::to_string(node->get_id()); }


}  // namespace

// ---------------------------------------------------------------------------------------------
// Receiver, hand-written

TEST(TorvexVLvds, ReceiverOnTheSlowClockMakesMulticycleAndCaptureRecords) {
  // Parameter 44 clear, J = 8: output 3 and the bit-slip output 14 read; capture on the falling
  // edge (parameter 42 clear).
  KALDO_HOST host(rx_design("  p int 90 8\n  tv 191 1919\n  in 19 0 <- 2.116.0\n  in 207 0 <- 2.116.0\n  out 3 0\n"
                            "  out 14 0\n  out 43 118\n",
                            torvexv_pin(20, "10.3.0") + torvexv_pin(22, "10.14.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(10, 3);
  ASSERT_NE(out, nullptr);
  kaldo_expect_micro_delays(out, 21);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, out)), kaldo_arc(5101));
  EXPECT_EQ(host.edge_from(10, 227, out), nullptr);
  // The bit-slip register: clock 33, clear 207, and a buried-to-output edge to output 14.
  RBQ_NODE* bit_slip = host.onode(10, 43, 118);
  ASSERT_NE(bit_slip, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, bit_slip)), kaldo_arc(5104));
  std::vector<RBQ_EDGE*> slip = host.edges(bit_slip, host.onode(10, 14));
  ASSERT_EQ(slip.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(slip[0]), kaldo_arc(5106));
  // The capture register on the falling edge, data from 19, set-up time from timing value 191.
  RBQ_NODE* capture = host.onode(10, 43, 6);
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(torvexv_named(host, "top|rx~NEG_CAP_DFF"), capture);
  EXPECT_EQ(capture->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK | 0x400u);
  EXPECT_EQ(capture->get_micro_delay(RBQ_TSU), 1919);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 19, capture)), kaldo_arc(5109));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, capture)), kaldo_arc(5110));
  // Kind 1 (the output register, setup J, hold J - 1), then kind 2 with the capture register.
  EXPECT_EQ(kaldo_records_of(host, 10),
            (std::vector<std::string>{"1 " + id(out) + " 0 8 7", "2 0 " + id(capture) + " 0 0"}));
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
}

TEST(TorvexVLvds, ReceiverOnTheFastClockDescribesItOnTheClockInputNode) {
  // Parameter 44 set: every register clocked from 227, no multicycle record, and the capture
  // clock's description on the 227 input node (the source of the capture register's clock edge).
  KALDO_HOST host(rx_design("  p bool 44 1\n  p bool 42 1\n  p int 90 8\n  in 19 0 <- 2.116.0\n  out 3 0\n",
                            torvexv_pin(20, "10.3.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(10, 3);
  RBQ_NODE* capture = host.onode(10, 43, 6);
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(torvexv_named(host, "top|rx~POS_CAP_DFF"), capture);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 227, out)), kaldo_arc(5111));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 227, capture)), kaldo_arc(5113));
  EXPECT_EQ(host.edge_from(10, 33, capture), nullptr);
  EXPECT_EQ(kaldo_records_of(host, 10), std::vector<std::string>{"2 0 " + id(capture) + " 0 0"});
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, host.inode(10, 227));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->serdes_data_width, 8);
  EXPECT_EQ(info->serdes_flag, 1);
  EXPECT_EQ(info->serdes_kind, 8);
  // One input clock without an edge, period 0.
  EXPECT_EQ(kaldo_in_clocks(info), std::vector<std::string>{"-:0"});
  // No description anywhere else, and none added by an update-only run.
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u);
  ASSERT_EQ(host.update(3), "");
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u);
}

TEST(TorvexVLvds, ReceiverCaptureDataFromTheAlternativeInputHasAFixedDelay) {
  KALDO_HOST host(rx_design("  in 225 0 <- 2.116.0\n  out 15 0\n", torvexv_pin(20, "10.15.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* capture = host.onode(10, 43, 6);
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->get_flags() & 0x400u, 0u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 225, capture)), kaldo_same4(300, 300));
  // Output 15: a clock-to-output edge from 33.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, host.onode(10, 15))), kaldo_arc(5103));
}

TEST(TorvexVLvds, ReceiverErrors) {
  struct CASE {
    const char* what;
    std::string lines, readers;
    const char* text;
  } cases[] = {
      {"an observable output read", "", torvexv_pin(20, "10.43.6"), "ERROR: Unsupported LVDS_RX output type"},
      {"no bit-slip register term", "  out 14 0\n", torvexv_pin(20, "10.14.0"),
       "Cannot find observable oterm for LVDS_RX BIT_SLIP_DFF"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    KALDO_HOST host(rx_design(c.lines, c.readers));
    EXPECT_NE(host.build().find(c.text), std::string::npos);
  }
}

// ---------------------------------------------------------------------------------------------
// Transmitter, hand-written

TEST(TorvexVLvds, TransmitterOutputShapes) {
  struct CASE {
    const char* lines;
    int32_t node_type;
    uint32_t flags;
    int32_t clock_arc;
    bool records;
  } cases[] = {
      {"  p bool 48 1\n  p bool 52 1\n", RBQ_COMB_NODE, 0x3000u, 5201, false},
      {"  p bool 51 1\n  out 43 17\n", RBQ_REG_NODE, RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK | 0x1000u, 5202,
       true},
      {"  out 43 17\n", RBQ_REG_NODE, RBQ_NODE_FLAG_REGISTER | 0x1000u, 5204, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lines);
    KALDO_HOST host(tx_design(c.lines));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(10, 3);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_node_type(), c.node_type);
    EXPECT_EQ(out->get_flags(), c.flags);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, out)), kaldo_arc(c.clock_arc));
    EXPECT_EQ(kaldo_records_of(host, 10).size(), c.records ? 2u : 0u);
  }
}

TEST(TorvexVLvds, TransmitterInputRegisterDataAndExtendedClock) {
  KALDO_HOST host(tx_design("  p int 90 4\n  out 43 17\n", 4));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* in = host.onode(10, 43, 17);
  ASSERT_NE(in, nullptr);
  kaldo_expect_micro_delays(in, 17);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 19, in, i)), kaldo_arc(5208)) << i;
  // The clock to 97 (5206), plus the Tco of 97 (39707) and the arc 97 -> 17 (5207) on
  // rise-rise and fall-fall of both corners.
  RBQ_EDGE* clock = host.edge_from(10, 33, in);
  ASSERT_NE(clock, nullptr);
  const int32_t max = 15206 + 39707 + 15207, min = 5206 + 39707 + 5207;
  EXPECT_EQ(kaldo_cell_values(clock), (std::vector<int32_t>{max, 15206, 15206, max, min, 5206, 5206, min}));
  EXPECT_EQ(clock->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  EXPECT_EQ(kaldo_records_of(host, 10),
            (std::vector<std::string>{"0 0 " + id(in) + " 3 3", "2 " + id(host.onode(10, 3)) + " 0 0 0"}));
}

TEST(TorvexVLvds, TheFirstTransmitterSetsTheTccs) {
  const std::string first = std::string(k_sources) + "atom 10 224 top|tx\n  tv 575 125\n  p bool 48 1\n"
                            "  in 33 0 <- 1.116.0\n  out 3 0\n" + torvexv_pin(20, "10.3.0");
  const std::string second = "atom 12 224 top|tx2\n  tv 575 126\n  p bool 48 1\n  in 33 0 <- 1.116.0\n  out 3 0\n" +
                             torvexv_pin(22, "12.3.0");
  KALDO_HOST host(torvexv_design(first + second));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.netlist().get_tccs(), 125);
  EXPECT_EQ(host.debug_lines_with("Found constant TCCS = ").size(), 1u);
  EXPECT_EQ(host.debug_lines_with("Found constant TCCS = 125").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Model-arc builds

namespace {

const char* const k_arc = " u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10\n";

std::string arc(const std::string& from, const std::string& to) { return "tm arc 10 " + from + " " + to + k_arc; }

// A receiver built from the timing manager's arcs: `width` parallel outputs, each with its
// register RX_OUTPUT_DFF_i clocked by 33 and 227 (the first `read` of them read by pins, and
// only those with an arc from their register); the
// capture register RX_CAP_DFF from serial input 19. Clock pin 1 is an LVDS clock source.
std::string bcm_rx_design(const std::string& lines, int width, int read) {
  std::string d = "atom 1 221 top|clk\n  out 116 0\n  fact lvds_clock_source 1\natom 2 221 top|data\n  out 116 0\n"
                  "atom 10 223 top|rx\n  in 33 0 <- 1.116.0\n  in 227 0 <- 1.116.0\n  in 19 0 <- 2.116.0\n" + lines;
  std::string arcs = arc("in.19.0", "bur.161.0") + arc("in.33.0", "bur.161.0");
  std::string pins;
  for (int i = 0; i < width; ++i) {
    const std::string b = "bur.21." + std::to_string(i);
    d += "  out 3 " + std::to_string(i) + "\n";
    arcs += arc("in.33.0", b) + arc("in.227.0", b);
    if (i < read) {
      arcs += arc(b, "out.3." + std::to_string(i));
      pins += torvexv_pin(30 + i, "10.3." + std::to_string(i));
    }
  }
  return torvexv_design(d + pins + "tm bcm 10\n" + arcs);
}

// A transmitter built from arcs: `width` data inputs into TX_INPUT_DFF_i, the output register
// TX_OUTPUT_DFF behind serial output 3.
std::string bcm_tx_design(int width) {
  std::string d = std::string(k_sources) + "atom 10 224 top|tx\n  tv 575 125\n  p int 90 " + std::to_string(width) +
                  "\n  in 33 0 <- 1.116.0\n";
  std::string arcs = arc("in.33.0", "bur.22.0") + arc("bur.22.0", "out.3.0");
  for (int i = 0; i < width; ++i) {
    const std::string b = "bur.17." + std::to_string(i);
    d += "  in 19 " + std::to_string(i) + " <- 2.116.0\n";
    arcs += arc("in.19." + std::to_string(i), b);
  }
  return torvexv_design(d + "  out 3 0\n" + torvexv_pin(20, "10.3.0") + "tm bcm 10\n" + arcs);
}

}  // namespace

TEST(TorvexVLvds, ModelArcReceiverRecordsByRegisterName) {
  KALDO_HOST host(bcm_rx_design("  p int 90 8\n  tv 191 1919\n", 8, 8));
  ASSERT_EQ(host.build(), "");
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) {
    RBQ_NODE* reg = torvexv_named(host, "top|rx~RX_OUTPUT_DFF_" + std::to_string(i));
    ASSERT_NE(reg, nullptr) << i;
    expected.push_back("1 " + id(reg) + " " + id(host.onode(10, 3, i)) + " 8 7");
  }
  RBQ_NODE* capture = torvexv_named(host, "top|rx~RX_CAP_DFF");
  ASSERT_NE(capture, nullptr);
  EXPECT_NE(capture->get_flags() & 0x400u, 0u);
  EXPECT_EQ(capture->get_micro_delay(RBQ_TSU), 1919);
  expected.push_back("2 0 " + id(capture) + " 0 0");
  EXPECT_EQ(kaldo_records_of(host, 10), expected);
  // Parameter 44 clear: the clock-constraint hook adds no description.
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
}

TEST(TorvexVLvds, ModelArcReceiverCaptureRecordNeedsAnLvdsClockSourceAndIsSkippedForAltData) {
  struct CASE {
    const char* what;
    std::string lines;
    bool fact;
    size_t records;
  } cases[] = {
      {"plain clock source", "", false, 0},
      {"parameter 36", "  p bool 36 1\n", true, 0},
      {"alternative data input", "  in 225 0 <- 2.116.0\n", true, 0},
      {"LVDS clock source", "", true, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::string design = bcm_rx_design(c.lines, 1, 1);
    if (!c.fact) design.replace(design.find("  fact lvds_clock_source 1\n"), 27, "");
    KALDO_HOST host(design);
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(kaldo_records_of(host, 10).size(), c.records);
  }
}

TEST(TorvexVLvds, ModelArcReceiverOnTheFastClockGetsItsDescriptionFromTheHook) {
  KALDO_HOST host(bcm_rx_design("  p int 90 8\n  p bool 44 1\n", 1, 1));
  ASSERT_EQ(host.build(), "");
  // No multicycle records with parameter 44; the capture record only.
  EXPECT_EQ(kaldo_records_of(host, 10).size(), 1u);
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, host.inode(10, 227));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_atom_id, 10);
  EXPECT_EQ(info->get_source_oterm(), host.oterm(1, 116));
  EXPECT_EQ(info->multiply_period_by, 8);
  EXPECT_EQ(info->divide_period_by, 1);
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->clock_flag, 0);
}

TEST(TorvexVLvds, ModelArcReceiverOutputWithoutANodeIsAnInternalError) {
  // Output 3.1 has its register but is not read, so the arcs gave it no node; once it is
  // connected the post-process finds no node to name in the record.
  KALDO_HOST host(bcm_rx_design("  p int 90 2\n", 2, 1) + "atom 40 221 top|late\n  bit 5\n  in 117 0\n  out 116 0\n");
  ASSERT_EQ(host.build(), "");
  ASSERT_EQ(host.netlist().get_rbq_node_from_oterm(host.oterm(10, 3, 1)), nullptr);
  ASSERT_TRUE(host.design().netlist().connect(host.iterm(40, 117), host.oterm(10, 3, 1)));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.postprocess_torvexv_lvds_rx(host.atom(10)); }),
            "output_node != NULL");
}

TEST(TorvexVLvds, ModelArcTransmitterRecordsAndTccs) {
  KALDO_HOST host(bcm_tx_design(4));
  ASSERT_EQ(host.build(), "");
  std::vector<std::string> expected;
  for (int i = 0; i < 4; ++i) {
    RBQ_NODE* reg = torvexv_named(host, "top|tx~TX_INPUT_DFF_" + std::to_string(i));
    ASSERT_NE(reg, nullptr) << i;
    expected.push_back("0 0 " + id(reg) + " 3 3");
  }
  RBQ_NODE* out = torvexv_named(host, "top|tx~TX_OUTPUT_DFF");
  ASSERT_NE(out, nullptr);
  expected.push_back("2 " + id(out) + " 0 0 0");
  EXPECT_EQ(kaldo_records_of(host, 10), expected);
  // The TCCS without the debug line.
  EXPECT_EQ(host.netlist().get_tccs(), 125);
  EXPECT_EQ(host.debug_lines_with("Found constant TCCS").size(), 0u);
}

TEST(TorvexVLvds, NoFalsePathSwitchDropsOnlyThePostProcessesKindTwoRecords) {
  const std::string on = "switch zep_do_not_false_path_lvds_input_and_output on\n";
  KALDO_HOST rx(bcm_rx_design("", 1, 1) + on);
  ASSERT_EQ(rx.build(), "");
  EXPECT_EQ(kaldo_records_of(rx, 10).size(), 0u);
  KALDO_HOST tx(bcm_tx_design(2) + on);
  ASSERT_EQ(tx.build(), "");
  EXPECT_EQ(kaldo_records_of(tx, 10).size(), 2u);
  // The hand-written receiver keeps its capture record.
  KALDO_HOST hand(rx_design("  out 15 0\n", torvexv_pin(20, "10.15.0"), on));
  ASSERT_EQ(hand.build(), "");
  EXPECT_EQ(kaldo_records_of(hand, 10).size(), 1u);
}
