// The OSK DSP blocks and the shared EC RAM handler through the exports, on the shipped catalogue:
// which operand bits reach which product bit, the output stage's feedback edges, and the RAM's
// registers and edges by operation mode, byte enables and the RAM-edge-skipping flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "osk_test_support.h"

namespace {

struct MULT_CASE {
  const char* what;
  std::string a, scan_a, b;  // operand bits as mac_operand() reads them
  bool select_a_driven;      // data-source mode 2 for A, else 0
  int32_t bit;               // the product bit looked at
  std::set<std::pair<int32_t, int32_t>> expected;  // its operand sources (controls not listed)
};

class OskMultBits : public ::testing::TestWithParam<MULT_CASE> {};

TEST_P(OskMultBits, ProductBitIsFedByTheOperandBitsThatReachIt) {
  const MULT_CASE& c = GetParam();
  const int32_t k = c.bit;
  std::string mult = "atom 2 299 top|mult\n" + mac_operand(12, c.a) + mac_operand(273, c.scan_a) + mac_operand(13, c.b) +
                     (c.select_a_driven ? "  in 275 0 <- 1.3.0\n" : "  in 275 0 gnd\n") + "  in 276 0 gnd\n" +
                     "  out 3 " + std::to_string(k) + "\n  fact mac_in_width 12 " + std::to_string(c.a.size()) +
                     "\n  fact mac_in_width 13 " + std::to_string(c.b.size()) + "\n";
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|src\n  out 3 0\n" + mult + osk_sink(9, "2.3." + std::to_string(k))));
  ASSERT_EQ(host.run_full(), "") << c.what;
  RBQ_NODE* node = host.onode(2, 3, k);
  ASSERT_NE(node, nullptr);
  std::set<std::pair<int32_t, int32_t>> expected = c.expected;
  // With a driven select the select itself feeds each data-out step once.
  if (c.select_a_driven && !expected.empty()) expected.emplace(275, 0);
  EXPECT_EQ(mac_sources_of(host, node), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OskMultBits,
    ::testing::Values(
        // A bits 0-2 and B bits 0-1 tied low: bit 4 is constant, bit 5 reads A3 and B2 only.
        MULT_CASE{"constant bit", "gggsss", "", "ggsss", false, 4, {}},
        MULT_CASE{"first live bit", "gggsss", "", "ggsss", false, 5, {{12, 3}, {13, 2}}},
        // A grounded bit after a live one does not count.
        MULT_CASE{"broken run", "sgg", "", "sss", false, 0, {{12, 0}, {13, 0}}},
        // Mode 2: a bit counts only with its scan bit also grounded; the driven one feeds.
        MULT_CASE{"scan and data", "gs", "gs", "s", true, 1, {{12, 1}, {273, 1}, {13, 0}}},
        MULT_CASE{"scan only", "gg", "gs", "s", true, 1, {{273, 1}, {13, 0}}},
        // A bit above both widths: every bit of both operands.
        MULT_CASE{"capped bounds", "ss", "", "ss", false, 5, {{12, 0}, {12, 1}, {13, 0}, {13, 1}}}));

TEST(OskMult, ControlsFeedALiveProductBitWithTheirRows) {
  // Unregistered controls of the Part's case: product bit 5 of A "gggsss" x B "ggsss", through
  // the rows io <control> -> 3 (7525 ... 7530 from the catalogue).
  std::string mult = "atom 2 299 top|mult\n" + mac_operand(12, "gggsss") + mac_operand(13, "ggsss") +
                     "  in 275 0 gnd\n  in 276 0 gnd\n  out 3 5\n  fact mac_in_width 12 6\n  fact mac_in_width 13 5\n";
  for (int32_t control : {169, 170, 289, 283, 286, 277}) mult += "  in " + std::to_string(control) + " 0 <- 1.3.0\n";
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|src\n  out 3 0\n" + mult + osk_sink(9, "2.3.5")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* node = host.onode(2, 3, 5);
  EXPECT_EQ(node->fanin_edges_size(), 8u);
  const int32_t controls[] = {169, 170, 289, 283, 286, 277};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, controls[i]), node)), osk_cell(7525 + i, 7025 + i))
        << controls[i];
  }
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 12, 3), node)), osk_cell(7523, 7023));  // io 12 -> 3
}

TEST(OskMult, ScanOutputOfAnUnregisteredOperandWithADrivenSelect) {
  // Scan output B bit 1 passes B1 and scan B1 on, and the driven select once more (io 276 -> 3).
  ZEP_FAMILY_HOST host(osk_design("atom 1 308 top|src\n  out 3 0\n"
                                  "atom 2 299 top|mult\n  in 13 1 <- 1.3.0\n  in 274 1 <- 1.3.0\n"
                                  "  in 276 0 <- 1.3.0\n  out 107 1\n  fact mac_in_width 13 2\n" +
                                  osk_sink(9, "2.107.1")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* scan = host.onode(2, 107, 1);
  EXPECT_EQ(mac_sources_of(host, scan), (std::set<std::pair<int32_t, int32_t>>{{13, 1}, {274, 1}, {276, 0}}));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 276), scan)), osk_cell(7532, 7032));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 13, 1), scan)), osk_cell(7518, 7018));  // io 13 -> 107
}

// Output stage in a feedback mode: the result bit without fanout is still a register (a
// feedback source); every result node gets one feedback edge per result bit, its delay the
// register-to-register row less the node's own cell delay (8523 - 8521, 8023 - 8021); the
// combinational overflow takes them with the row 21 -> 287 as it stands.
TEST(OskMacOut, FeedbackEdgesIntoEveryResultAndTheOverflow) {
  ZEP_FAMILY_HOST host(osk_design(
      "atom 1 308 top|src\n  out 3 0\n"
      "atom 2 300 top|acc\n  bit 31\n  in 12 0 <- 1.3.0\n  in 7 0 <- 1.3.0\n  out 3 0\n  out 3 1\n  out 102 0\n"
      "  fact mac_in_width 12 1\n  fact mac_out_width 3 2\n  fact mac_out_registered 3 1\n"
      "  fact mac_out_clock 3 0\n  fact mac_out_clear 3 0\n  arc bb 21 287 = 8611 8111\n" +
      osk_sink(8, "2.3.0") + osk_sink(9, "2.102.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* r0 = host.onode(2, 3, 0);
  RBQ_NODE* r1 = host.onode(2, 3, 1);
  RBQ_NODE* overflow = host.onode(2, 102);
  ASSERT_TRUE(r0 && r0->is_reg() && r1 && r1->is_reg() && overflow && !overflow->is_reg());
  for (RBQ_NODE* dst : {r0, r1}) {
    for (RBQ_NODE* src : {r0, r1}) EXPECT_EQ(osk_cell_of(osk_edge(host, src, dst)), osk_cell(2, 2));
  }
  for (RBQ_NODE* src : {r0, r1}) EXPECT_EQ(osk_cell_of(osk_edge(host, src, overflow)), osk_cell(8611, 8111));
  // Each result register has one clock edge (ib 7 -> 21).
  for (RBQ_NODE* r : {r0, r1}) {
    ASSERT_EQ(host.edges_into(r, DB_CLOCK).size(), 1u);
    EXPECT_EQ(osk_cell_of(host.edges_into(r, DB_CLOCK)[0]), osk_cell(8511, 8011));
  }
}

TEST(OskMacOut, RegisteredOverflowIsClockedOnceWithItsOwnRow) {
  ZEP_FAMILY_HOST host(osk_design(
      "atom 1 308 top|src\n  out 3 0\n"
      "atom 2 300 top|acc\n  in 7 0 <- 1.3.0\n  out 3 0\n  out 102 0\n  fact mac_out_width 3 1\n"
      "  fact mac_out_registered 3 1\n  fact mac_out_registered 102 1\n  fact mac_out_clock 3 0\n"
      "  fact mac_out_clear 3 0\n  fact mac_out_clock 102 0\n  fact mac_out_clear 102 0\n" +
      osk_sink(8, "2.3.0") + osk_sink(9, "2.102.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* overflow = host.onode(2, 102);
  ASSERT_TRUE(overflow && overflow->is_reg());
  const std::vector<RBQ_EDGE*> clocks = host.edges_into(overflow, DB_CLOCK);
  ASSERT_EQ(clocks.size(), 1u);
  EXPECT_EQ(osk_cell_of(clocks[0]), osk_cell(8518, 8018));  // ib 7 -> 49
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(overflow)), osk_cell(8522, 8022));  // bo 49 -> 102
}

// ---- EC RAM ----

// A RAM (atom 2) whose port-A outputs 41[0 .. width-1] each feed a sink; inputs from atom 1.
std::string ram(const std::string& mode_and_inputs, int32_t width, bool registered = false) {
  std::string text = "atom 1 308 top|src\n  out 3 0\natom 2 305 top|ram\n  fact ram_data_width 0 " +
                     std::to_string(width) + "\n" + mode_and_inputs;
  if (registered) text += "  fact ram_flag 0 9 1\n  fact ram_out_clock 41 33\n";
  for (int32_t i = 0; i < width; ++i) text += "  out 41 " + std::to_string(i) + "\n";
  for (int32_t i = 0; i < width; ++i) text += osk_sink(100 + i, "2.41." + std::to_string(i));
  return osk_design(text);
}

TEST(OskEcRam, ByteEnableFeedsTheOutputsOfItsByte) {
  // 32 bits, 4 byte enables: byte enable 2 feeds output bits 16 to 23 (bo 89 -> 41).
  ZEP_FAMILY_HOST host(
      ram("  fact ram_flag 0 3 1\n  fact ram_byte_enable_width 0 4\n  in 171 2 <- 1.3.0\n  out 125 2\n", 32));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* enable = host.onode(2, 125, 2);
  ASSERT_TRUE(enable && enable->is_reg() && enable->test_flag(RBQ_NODE_FLAG_RAM));
  EXPECT_EQ(enable->fanout_edges_size(), 8u);
  for (int32_t bit = 16; bit < 24; ++bit)
    EXPECT_EQ(osk_cell_of(osk_edge(host, enable, host.onode(2, 41, bit))), osk_cell(9541, 9041)) << bit;
}

struct RAM_MODE_CASE {
  int32_t flag;  // the operation-mode flag on port A
  std::vector<int32_t> built;     // input types that get an input register
  std::vector<int32_t> not_built;
};

class OskEcRamModes : public ::testing::TestWithParam<RAM_MODE_CASE> {};

TEST_P(OskEcRamModes, ModeChoosesTheInputRegisters) {
  const RAM_MODE_CASE& c = GetParam();
  // Every input the handler knows, each with its observable register term.
  const std::pair<int32_t, int32_t> inputs[] = {{88, 117}, {100, 119}, {101, 120}, {81, 121}, {93, 122},
                                                {107, 123}, {108, 124}, {171, 125}, {172, 126}};
  std::string text = "  fact ram_flag 0 " + std::to_string(c.flag) + " 1\n  fact ram_data_width 1 1\n" +
                     "  fact ram_byte_enable_width 0 1\n  fact ram_byte_enable_width 1 1\n";
  for (const auto& [input, observable] : inputs)
    text += "  in " + std::to_string(input) + " 0 <- 1.3.0\n  out " + std::to_string(observable) + " 0\n";
  text += "  out 127 0\n  out 128 0\n  out 42 0\n";
  ZEP_FAMILY_HOST host(ram(text, 1) + osk_sink(9, "2.42.0"));
  ASSERT_EQ(host.run_full(), "") << c.flag;
  auto observable_of = [&](int32_t input) {
    for (const auto& [i, o] : inputs)
      if (i == input) return o;
    return 0;
  };
  for (int32_t input : c.built) EXPECT_NE(host.onode(2, observable_of(input)), nullptr) << c.flag << " " << input;
  for (int32_t input : c.not_built) EXPECT_EQ(host.onode(2, observable_of(input)), nullptr) << c.flag << " " << input;
}

INSTANTIATE_TEST_SUITE_P(Modes, OskEcRamModes,
                         ::testing::Values(RAM_MODE_CASE{1, {107}, {88, 100, 81, 171, 93, 108, 101, 172}},
                                           RAM_MODE_CASE{4, {88, 81, 171, 107}, {100, 93, 108, 101, 172}},
                                           RAM_MODE_CASE{3, {88, 81, 171, 107, 101, 108}, {100, 93, 172}},
                                           RAM_MODE_CASE{29, {88, 100, 81, 171, 93, 107, 108, 101, 172}, {}}));

TEST(OskEcRam, SkippingRamEdgesKeepsTheMemoryRegistersOnly) {
  const std::string inputs = "  fact ram_flag 0 3 1\n  fact ram_byte_enable_width 0 1\n  in 81 0 <- 1.3.0\n"
                             "  in 171 0 <- 1.3.0\n  in 33 0 <- 1.3.0\n  fact ram_in_clock 81 33\n"
                             "  out 121 0\n  out 125 0\n  out 127 0\n";
  for (int skip = 0; skip < 2; ++skip) {
    ZEP_FAMILY_HOST host(ram(inputs, 1) + "flag skip_ram " + std::to_string(skip) + "\n");
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* q = host.onode(2, 41);
    RBQ_NODE* data = host.onode(2, 121);
    RBQ_NODE* memory = host.onode(2, 127);
    ASSERT_TRUE(q && data && memory && memory->test_flag(RBQ_NODE_FLAG_RAM));
    EXPECT_EQ(host.edges(data, q).size(), skip ? 0u : 1u);
    EXPECT_EQ(host.edges(host.onode(2, 125), q).size(), skip ? 0u : 1u);
    // The data register writes the memory register (bb 87 -> 102) on clock 0 (ib 33 -> 102).
    EXPECT_EQ(osk_cell_of(osk_edge(host, data, memory)), osk_cell(9550, 9050));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 33), memory)), osk_cell(9552, 9052));
  }
}

TEST(OskEcRam, RegisteredInputWithoutAPhysicalClock) {
  // Input 81 has no physical clock: a warning, and its register gets data and enable edges only.
  ZEP_FAMILY_HOST host(ram("  fact ram_flag 0 3 1\n  fact ram_in_clock_enable 81 39\n  in 81 0 <- 1.3.0\n"
                           "  in 39 0 <- 1.3.0\n  in 33 0 <- 1.3.0\n  out 121 0\n",
                           1) +
                       "name in 81 DATA_A\n");
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_GE(osk_debug_count("Warning: EC registered input DATA_A has no clock"), 1u);
  RBQ_NODE* data = host.onode(2, 121);
  EXPECT_EQ(data->get_clock_edges()->size(), 0u);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 81), data)), osk_cell(9508, 9008));  // ib 81 -> 87
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 39), data)), osk_cell(9521, 9021));  // ib 39 -> 87
}

TEST(OskEcRam, RegisteredOutputsOfAnEmptyPortBAreNotAsked) {
  // Both ports registered, port B without width: no port B outputs and no question for its clock.
  ZEP_FAMILY_HOST host(ram("  fact ram_flag 0 3 1\n  fact ram_flag 1 9 1\n", 1, true) + "name out 42 Q_B\n");
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Warning: EC registered output Q_B has no clock"), 0u);
  RBQ_NODE* q = host.onode(2, 41);
  ASSERT_TRUE(q && q->is_reg() && q->test_flag(RBQ_NODE_FLAG_RAM));
  EXPECT_EQ(host.edges_into(q, DB_CLOCK).size(), 0u);  // clock 33 is not connected
}

}  // namespace
