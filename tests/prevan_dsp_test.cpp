// The Prevan DSP blocks through the exports: which operand bits reach a product bit by the sign
// modes, the multiplier's and the output stage's control inputs by mode and base width, and the
// output stage's feedback edges with the load of their feedback terms. Delays are the catalogue's
// device rows of types 335 (6xxx) and 336 (5xxx).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "osk_test_support.h"

namespace {

std::string prevan(const std::string& atoms) {
  return "include prevan_catalogue.fx\nfamily 30\natom 1 359 top|src\n  out 3 0\n" + atoms;
}
std::string sink(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 337 top|sink" + std::to_string(id) + "\n  in 12 0 <- " + source + "\n";
}

// Input terms of an operand: one letter per bit, 'g' tied low, 's' driven by atom 1.
std::string operand(int32_t type, const std::string& bits) {
  std::string text;
  for (size_t i = 0; i < bits.size(); ++i) {
    text += "  in " + std::to_string(type) + " " + std::to_string(i) + (bits[i] == 'g' ? " gnd\n" : " <- 1.3.0\n");
  }
  return text;
}

// The (input type, index) of every input term with an edge into the node.
std::set<std::pair<int32_t, int32_t>> sources_of(ZEP_FAMILY_HOST& host, const RBQ_NODE* node) {
  std::set<std::pair<int32_t, int32_t>> out;
  for (uint32_t id = 0; id < host.netlist().edge_table_size(); ++id) {
    const RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (!e || e->get_dst_node_id() != node->get_id()) continue;
    const RBQ_NODE* src = host.netlist().get_node_by_id(e->get_src_node_id());
    if (src && src->get_iterm()) out.emplace(src->get_iterm()->get_any_usage_as(), src->get_iterm()->get_index());
  }
  return out;
}

std::set<std::pair<int32_t, int32_t>> bits(int32_t type, int32_t first, int32_t last) {
  std::set<std::pair<int32_t, int32_t>> out;
  for (int32_t i = first; i <= last; ++i) out.emplace(type, i);
  return out;
}

struct MULT_CASE {
  const char* what;
  std::string a, scan_a, select_a;  // operand A, its scan port, its sign control's tie ("gnd", "vcc", "")
  std::string b;
  int32_t bit;
  std::set<std::pair<int32_t, int32_t>> expected;
};

class PrevanMultBits : public ::testing::TestWithParam<MULT_CASE> {};

TEST_P(PrevanMultBits, ProductBitIsFedByTheOperandBitsThatReachIt) {
  const MULT_CASE& c = GetParam();
  const std::string k = std::to_string(c.bit);
  std::string mult = "atom 2 335 top|mult\n" + operand(12, c.a) + operand(273, c.scan_a) + operand(13, c.b) +
                     (c.select_a.empty() ? "  in 275 0 <- 1.3.0\n" : "  in 275 0 " + c.select_a + "\n") +
                     "  in 276 0 gnd\n  out 3 " + k + "\n  fact mac_in_width 12 " + std::to_string(c.a.size()) +
                     "\n  fact mac_in_width 13 " + std::to_string(c.b.size()) + "\n";
  ZEP_FAMILY_HOST host(prevan(mult + sink(9, "2.3." + k)));
  ASSERT_EQ(host.run_full(), "") << c.what;
  RBQ_NODE* node = host.onode(2, 3, c.bit);
  ASSERT_NE(node, nullptr);
  std::set<std::pair<int32_t, int32_t>> expected = c.expected;
  if (c.select_a.empty() && !expected.empty()) expected.emplace(275, 0);  // a driven sign feeds the bit
  EXPECT_EQ(sources_of(host, node), expected) << c.what;
}

// The 9 x 9 case: A bits 0-1 and B bit 0 tied low (sign mode 0): bits 0-2 are constant; bit 5
// reads A2..A4 and B1..B3. Sign mode 1 counts the scan port's grounded bits; mode 2 a bit only
// when its data and scan bits are both grounded.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrevanMultBits,
    ::testing::Values(MULT_CASE{"constant bit", "ggsssssss", "", "gnd", "gssssssss", 2, {}},
                      MULT_CASE{"live bit", "ggsssssss", "", "gnd", "gssssssss", 5, [] {
                                  auto s = bits(12, 2, 4);
                                  s.merge(bits(13, 1, 3));
                                  return s;
                                }()},
                      MULT_CASE{"mode 1: the scan port decides", "sss", "gss", "vcc", "s", 0, {}},
                      MULT_CASE{"mode 1: live, from the scan port", "ggs", "sss", "vcc", "s", 0, {{273, 0}, {13, 0}}},
                      MULT_CASE{"mode 2: both grounded", "gs", "gs", "", "s", 1, {{12, 1}, {273, 1}, {13, 0}}},
                      MULT_CASE{"mode 2: only data grounded", "gs", "ss", "", "s", 0, {{273, 0}, {13, 0}}}));

TEST(PrevanMult, ControlInputsByModeAndBaseWidth) {
  // Inputs 169 and 170 always (io rows 6525, 6526); 289 and 283 in mode 1, or modes 0, 3, 5 with
  // base width 18.
  struct CASE {
    int mode, base_width;
    bool four;
  } cases[] = {{1, 9, true}, {3, 18, true}, {0, 18, true}, {3, 9, false}, {2, 18, false}};
  for (const CASE& c : cases) {
    std::string mult = "atom 2 335 top|mult\n  in 12 0 <- 1.3.0\n  in 13 0 <- 1.3.0\n  in 275 0 gnd\n  in 276 0 gnd\n"
                       "  out 3 0\n  fact mac_in_width 12 1\n  fact mac_in_width 13 1\n  fact mac_mode " +
                       std::to_string(c.mode) + "\n  fact mac_base_width " + std::to_string(c.base_width) + "\n";
    for (int32_t control : {169, 170, 289, 283}) mult += "  in " + std::to_string(control) + " 0 <- 1.3.0\n";
    ZEP_FAMILY_HOST host(prevan(mult + sink(9, "2.3.0")));
    ASSERT_EQ(host.run_full(), "") << c.mode;
    RBQ_NODE* node = host.onode(2, 3, 0);
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 169), node)), osk_cell(6525, 6025));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 170), node)), osk_cell(6526, 6026));
    EXPECT_EQ(host.edges(host.inode(2, 289), node).size(), c.four ? 1u : 0u) << c.mode << " " << c.base_width;
    EXPECT_EQ(host.edges(host.inode(2, 283), node).size(), c.four ? 1u : 0u) << c.mode << " " << c.base_width;
  }
}

// The device timing model's arcs of the output registers' clock (7), clear (6) and clock enable
// (8), which the register controls of the family ask for.
std::string register_arcs(uint32_t atom) {
  std::string text;
  for (int in : {6, 7, 8}) {
    for (int code : {61, 60}) {
      char line[64];
      std::snprintf(line, sizeof line, "tm delay %u %d 21 0 %d = %d\n", static_cast<unsigned>(atom), in, code, 400 + in);
      text += line;
    }
  }
  return text;
}

// An accumulating output stage of two result bits: both are registers (bit 1 has no fanout) and
// each takes one feedback edge from each. The edge's cell delay is the row bb 21 -> 21 (5523,
// 5023) plus the load X = trunc(300 x capacitance) of the feedback term (0 without fanout) less
// the destination's own cell delay (bo 21 -> 3: 5521, 5021).
TEST(PrevanMacOut, FeedbackEdgesCarryTheFeedbackTermsLoad) {
  ZEP_FAMILY_HOST host(prevan("atom 2 336 top|acc\n  bit 31\n  in 12 0 <- 1.3.0\n  out 3 0\n  out 3 1\n"
                              "  fact mac_in_width 12 1\n  fact mac_out_width 3 2\n  fact mac_out_registered 3 1\n"
                              "  fact mac_out_clock 3 0\n  fact mac_out_clear 3 0\n"
                              "mdv cap 2 3.0 = 0.5\nmdv cap 2 3.1 = 4\n" + register_arcs(2) +
                              sink(8, "2.3.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* r0 = host.onode(2, 3, 0);
  RBQ_NODE* r1 = host.onode(2, 3, 1);
  ASSERT_TRUE(r0 && r0->is_reg() && r1 && r1->is_reg());
  for (RBQ_NODE* dst : {r0, r1}) {
    EXPECT_EQ(osk_cell_of(osk_edge(host, r0, dst)), osk_cell(5523 + 150 - 5521, 5023 + 150 - 5021));
    EXPECT_EQ(osk_cell_of(osk_edge(host, r1, dst)), osk_cell(5523 - 5521, 5023 - 5021));
  }
  // The data input reaches both results (ib 12 -> 21).
  for (RBQ_NODE* r : {r0, r1}) EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 12), r)), osk_cell(5501, 5001));
}

TEST(PrevanMacOut, FeedbackTermWithFanoutNeedsACapacitance) {
  ZEP_FAMILY_HOST host(prevan("atom 2 336 top|acc\n  bit 38\n  out 3 0\n  fact mac_out_width 3 1\n"
                              "  fact mac_out_registered 3 1\n  fact mac_out_clock 3 0\n  fact mac_out_clear 3 0\n" +
                              register_arcs(2) + sink(8, "2.3.0")));
  EXPECT_EQ(host.run_full(), "MDV_PREVAN_TIMING::get_instance()->get_capacitance(feedback_oterm, &oterm_cap)");
}

TEST(PrevanMacOut, ControlInputsByModeAndBaseWidth) {
  // Mode 3 with base width 9 takes only 169, 170 and 281; mode 1 also 277, 284, 289 and 292.
  for (const auto& [mode, expected] :
       {std::pair{3, std::set<int32_t>{169, 170, 281}}, std::pair{1, std::set<int32_t>{169, 170, 281, 277, 284, 289, 292}}}) {
    std::string atoms = "atom 2 336 top|acc\n  out 3 0\n  fact mac_out_width 3 1\n  fact mac_mode " +
                        std::to_string(mode) + "\n  fact mac_base_width 9\n";
    for (int32_t in : {169, 170, 281, 282, 277, 284, 285, 289, 292, 293}) atoms += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
    ZEP_FAMILY_HOST host(prevan(atoms + sink(8, "2.3.0")));
    ASSERT_EQ(host.run_full(), "") << mode;
    std::set<int32_t> found;
    for (const auto& [type, index] : sources_of(host, host.onode(2, 3, 0))) found.insert(type);
    EXPECT_EQ(found, expected) << mode;
  }
}

}  // namespace
