// The generation-five PLLs through the exports: the fractional-PLL clock information (the counter
// ratio, its check against the periods, the ratio re-derived from the periods, in 64 bits), the
// greatest common divisor, the FMAX-cap register pair of the fractional PLL, the sub-atom
// builders with the output counter's clock information, and the single-node PLL. Expected ratios
// are worked out by hand in the comments of each row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// Pad 1 drives the reference clocks; pads 2 and 3 other inputs.
const std::string k_pads =
    "atom 1 221 top|refclk\n  out 116 0\natom 2 221 top|d\n  out 116 0\natom 3 221 top|e\n  out 116 0\n";

std::string pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

// The fractional PLL (atom 10) with its parameter lines; its main output read by a pin.
std::string fpll_design(const std::string& lines, bool all_outputs = false) {
  std::string d = k_pads + "atom 10 738 top|fpll\n  in 3259 0 <- 1.116.0\n  out 4347 0\n  out 4392 0\n  out 4513 0\n" +
                  lines + pin(20, "10.4347.0");
  if (all_outputs) d += pin(21, "10.4392.0") + pin(22, "10.4513.0");
  return torvexv_design(d);
}

std::vector<const RBQ_PLL_CLOCK_INFO*> infos_of(TORVEXV_HOST& host, const RBQ_NODE* node) {
  return host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(node);
}

// A design whose atom 10 is a one-node clock block: the build passes, the output's node has the
// one edge from the input with the catalogue's arc, and its clock records are answered.
std::vector<const RBQ_PLL_CLOCK_INFO*> built_output_infos(TORVEXV_HOST& host, int32_t input, int32_t output,
                                                          int32_t arc) {
  EXPECT_EQ(host.build(), "");
  RBQ_NODE* node = host.onode(10, output);
  EXPECT_NE(node, nullptr);
  if (node == nullptr) return {};
  RBQ_EDGE* edge = host.edge_from(10, input, node);
  EXPECT_NE(edge, nullptr);
  if (edge != nullptr) {
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(arc));
  }
  return infos_of(host, node);
}

const char* const k_mismatch = "FRACTIONAL_PLL counter settings doesn't match outclk_freq / refclk_freq.  Use freq to "
                               "derive multiply-by and divide-by clock settings";

}  // namespace

TEST(TorvexVPll, GcdOfMagnitudes) {
  struct CASE {
    int64_t a, b, gcd;
  } cases[] = {{12, 18, 6}, {18, 12, 6}, {7, 0, 7}, {0, 5, 5}, {0, 0, 0}, {-4, 6, 2}, {6, -4, 2}, {512, 1280, 256}};
  for (const CASE& c : cases) EXPECT_EQ(zep_gcd(c.a, c.b), c.gcd) << c.a << " " << c.b;
}

TEST(TorvexVPll, FractionalClockInfoRatio) {
  // Counter lines: M = 349 + 348, N = 351 + 350, bypasses 511 (M) and 506 (N), fraction width 417,
  // fraction 447, fractional mode 185.
  auto counters = [](int m1, int m2, int n1, int n2, const std::string& more) {
    return "  p int 349 " + std::to_string(m1) + "\n  p int 348 " + std::to_string(m2) + "\n  p int 351 " +
           std::to_string(n1) + "\n  p int 350 " + std::to_string(n2) + "\n" + more;
  };
  const std::string integer = "  p bool 511 0\n  p bool 506 0\n  p int 417 8\n  p uint 447 0\n  p enum 185 0\n";
  struct CASE {
    const char* what;
    int64_t ref_ps, out_ps;
    std::string lines;
    int32_t multiply, divide;
    bool mismatch;
  } cases[] = {
      // 1/1 gives 10000, outside; 512 / (10000 * 512 / 4000 = 1280), g 256.
      {"worked 10000 4000", 10000, 4000, "", 2, 5, true},
      // (4000 * 512 / 4000 ... ) 10000 * 512 / 4000 = 1280 over 512, g 256.
      {"worked 4000 10000", 4000, 10000, "", 5, 2, true},
      {"worked 10000 5000", 10000, 5000, "", 1, 2, true},
      // Whole multiple: 20000 / 5000.
      {"output multiple", 5000, 20000, "", 4, 1, true},
      // M 2, N 1 (N bypassed): 10000 * 1 / 2 = 5000 lies within 10 percent of 5200: kept.
      {"counters kept", 10000, 5200, counters(1, 1, 1, 1, "  p bool 511 0\n  p bool 506 1\n  p int 417 8\n"
                                                          "  p uint 447 0\n  p enum 185 0\n"), 1, 2, false},
      // The same counters against 4000: 5000 is above 4400; 512 / (10000 * 512 / 4000) as above.
      {"counters replaced", 10000, 4000, counters(1, 1, 1, 1, "  p bool 511 0\n  p bool 506 1\n  p int 417 8\n"
                                                              "  p uint 447 0\n  p enum 185 0\n"), 2, 5, true},
      // M 4, N 4: 4/4 reduced to 1/1 by nothing: divide 4, multiply 4; 9900 is 1.1 x 9000: kept.
      {"upper bound matches", 9900, 9000, counters(2, 2, 2, 2, integer), 4, 4, false},
      // 9900 > 1.1 x 8999: 512 / (9900 * 512 / 8999 = 563).
      {"just above", 9900, 8999, counters(2, 2, 2, 2, integer), 512, 563, true},
      // Part of the set missing (350): 1/1, which 10000 / 10000 keeps.
      {"incomplete set", 10000, 10000, "  p int 349 2\n  p int 348 2\n  p int 351 2\n" + integer, 1, 1, false},
      // A counter part 0: 1/1 again.
      {"zero part", 10000, 10000, counters(0, 4, 2, 2, integer), 1, 1, false},
      // Fractional: M' = (4 << 8) + 3 = 1027, N' = 2 << 8 = 512; 10000 * 512 / 1027 = 4985.
      {"fractional", 10000, 5000, counters(2, 2, 1, 1, "  p bool 511 0\n  p bool 506 0\n  p int 417 8\n"
                                                       "  p uint 447 3\n  p enum 185 1\n"), 512, 1027, false},
      // M' = (4 << 24) + 1 = 67108865, N' = 2 << 24 = 33554432; 10000 x N' needs 64 bits:
      // 335544320000 / 67108865 = 4999, within 10 percent of 5000.
      {"fractional, 64-bit check", 10000, 5000, counters(2, 2, 1, 1, "  p bool 511 0\n  p bool 506 0\n"
                                                                     "  p int 417 24\n  p uint 447 1\n"
                                                                     "  p enum 185 1\n"), 33554432, 67108865, false},
      // M' = (4 << 30) + 1, N' = 2 << 30 = 2^31: halved twice to 2^30 and 2^29, reduced to 2/1.
      {"fractional, halved", 10000, 5200, counters(2, 2, 1, 1, "  p bool 511 0\n  p bool 506 0\n"
                                                               "  p int 417 30\n  p uint 447 1\n"
                                                               "  p enum 185 1\n"), 1, 2, false},
      // Slow clocks: 7000000 x 512 does not fit 32 bits; 3584000000 / 5000000 = 716 over 512, g 4.
      {"slow clocks", 5000000, 7000000, "", 179, 128, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(fpll_design("  p time 8 " + std::to_string(c.ref_ps) + "\n  p time 5 " +
                                  std::to_string(c.out_ps) + "\n" + c.lines));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* main = host.onode(10, 4347);
    ASSERT_NE(main, nullptr);
    const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, main);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->multiply_period_by, c.multiply);
    EXPECT_EQ(infos[0]->divide_period_by, c.divide);
    EXPECT_EQ(host.debug_lines_with(k_mismatch).size(), c.mismatch ? 1u : 0u);
    // The record: atom, duty 50/100, linked to the reference clock's driver, one input clock on
    // the reference edge with the reference period.
    EXPECT_EQ(infos[0]->m_atom_id, 10);
    EXPECT_EQ(infos[0]->duty_cycle, BIG_FRACTION(1, 2));
    EXPECT_EQ(infos[0]->get_source_oterm(), host.oterm(1, 116));
    ASSERT_EQ(infos[0]->get_in_clk_periods().size(), 1u);
    EXPECT_EQ(infos[0]->get_in_clk_period(host.edge_from(10, 3259, main)), c.ref_ps);
  }
}

TEST(TorvexVPll, FractionalClockInfoErrorsAndZeroPeriods) {
  struct CASE {
    const char* lines;
    const char* error;
  } cases[] = {
      {"  p time 5 4000\n", "Cannot find refclk freq for this PLL atom"},
      {"  p time 8 4000\n", "Cannot find outclk freq for this PLL atom"},
      // A fraction width whose shift does not fit 64 bits.
      {"  p time 8 4000\n  p time 5 4000\n  p int 349 1\n  p int 348 1\n  p int 351 1\n  p int 350 1\n"
       "  p bool 511 0\n  p bool 506 0\n  p int 417 63\n  p uint 447 1\n  p enum 185 1\n",
       "Invalid fractional PLL fraction width"},
      // Counters whose sum does not fit the record's 32-bit ratio.
      {"  p time 8 4000\n  p time 5 4000\n  p int 349 2147483647\n  p int 348 1\n  p int 351 1\n  p int 350 1\n"
       "  p bool 511 0\n  p bool 506 0\n  p int 417 8\n  p uint 447 0\n  p enum 185 0\n",
       "PLL clock ratio out of range"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lines);
    TORVEXV_HOST host(fpll_design(c.lines));
    EXPECT_EQ(host.build(), c.error);
  }
  // A zero period keeps the ratio of the counters (here 1/1) after the debug text.
  TORVEXV_HOST host(fpll_design("  p time 8 0\n  p time 5 4000\n"));
  ASSERT_EQ(host.build(), "");
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, host.onode(10, 4347));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->multiply_period_by, 1);
  EXPECT_EQ(infos[0]->divide_period_by, 1);
  EXPECT_EQ(host.debug_lines_with("BAD! FRACTIONAL_PLL REFCLK_FREQ or OUTCLK_FREQ is 0ps").size(), 1u);
}

TEST(TorvexVPll, FractionalPllOutputsAndFmaxCapPair) {
  for (const bool capped : {true, false}) {
    SCOPED_TRACE(capped);
    TORVEXV_HOST host(
        fpll_design(std::string("  p time 8 10000\n  p time 5 5000\n") + (capped ? "  ptv 145 24 3000\n" : ""), true));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* clock = host.inode(10, 3259);
    ASSERT_NE(clock, nullptr);
    for (int32_t usage : {4347, 4392, 4513}) {
      SCOPED_TRACE(usage);
      RBQ_NODE* node = host.onode(10, usage);
      ASSERT_NE(node, nullptr);
      RBQ_EDGE* edge = host.edge_from(10, 3259, node);
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(usage == 4347 ? 4701 : usage == 4392 ? 4702 : 4703));
      ASSERT_EQ(infos_of(host, node).size(), 1u);
    }
    RBQ_NODE* ff0 = named_node(host, "top|fpll~FMAX_CAP_FF0");
    RBQ_NODE* ff1 = named_node(host, "top|fpll~FMAX_CAP_FF1");
    EXPECT_EQ(ff0 != nullptr, capped);
    EXPECT_EQ(ff1 != nullptr, capped);
    if (!capped) continue;
    for (RBQ_NODE* ff : {ff0, ff1}) {
      EXPECT_TRUE(ff->is_reg_or_latch());
      EXPECT_NE(ff->get_flags() & RBQ_NODE_FLAG_FMAX_CAP, 0u);
      EXPECT_EQ(ff->get_micro_delay(RBQ_TMIN_PERIOD), 3000);
      // Each register is clocked from the reference clock's input pin.
      EXPECT_EQ(host.edges(clock, ff).size(), 1u);
    }
    EXPECT_EQ(ff0->get_micro_delay(RBQ_TH), RBQ_ILLEGAL_DELAY);
    EXPECT_EQ(ff1->get_micro_delay(RBQ_TH), -3000);
    std::vector<RBQ_EDGE*> between = host.edges(ff0, ff1);
    ASSERT_EQ(between.size(), 1u);
    EXPECT_EQ(kaldo_cell_values(between[0]), kaldo_same4(0, 0));
    EXPECT_EQ(host.debug_lines_with("FFPLL: FMAX cap").size(), 0u) << "the visit writes no text";
    // An update-only run finds the registers by name and adds no clock record.
    const size_t nodes = host.netlist().node_table_size();
    const size_t records = host.netlist().get_pll_clock_info_manager()->size();
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(host.netlist().node_table_size(), nodes);
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), records);
  }
}

namespace {

// The output counter (atom 10): its five inputs driven, both outputs read; the clock data of its
// counter clock information: output period 4000, phase 500 ps, counter pair 428 + 427 = 5.
std::string counter_design(const std::string& lines) {
  return torvexv_design(k_pads + "atom 10 777 top|ccnt\n  in 6979 0 <- 2.116.0\n  in 6980 0 <- 2.116.0\n"
                                 "  in 832 0 <- 3.116.0\n  in 6983 0 <- 1.116.0\n  in 6984 0 <- 1.116.0\n"
                                 "  out 4424 0\n  out 4837 0\n  p time 5 4000\n  p time 7 500\n  p int 428 3\n"
                                 "  p int 427 2\n  p bool 642 0\n  fact ffpll_phase_num 1\n  fact ffpll_phase_den 3\n" +
                        lines + pin(20, "10.4424.0") + pin(21, "10.4837.0"));
}

// The input types of the edges into a node, in id order.
std::vector<int32_t> inputs_into(TORVEXV_HOST& host, const RBQ_NODE* node) { return host.edge_types_into(node); }

}  // namespace

TEST(TorvexVPll, OutputCounterEdgesAndClockInformationByInputSource) {
  struct CASE {
    const char* source;
    std::vector<int32_t> divided_inputs;  // edges into 4424
    size_t divided_infos;
  } cases[] = {
      {"", {6979, 6980, 832, 6983, 6984}, 3},
      {"  p enum 5022 0\n", {6983, 6984}, 2},
      {"  p enum 5022 1\n", {832}, 1},
      {"  p enum 5022 2\n", {6979}, 0},
      {"  p enum 5022 7\n", {}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.source);
    TORVEXV_HOST host(counter_design(c.source));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* divided = host.onode(10, 4424);
    RBQ_NODE* other = host.onode(10, 4837);
    ASSERT_NE(divided, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(inputs_into(host, divided), c.divided_inputs);
    if (!c.divided_inputs.empty() && c.divided_inputs[0] == 6979) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 6979, divided)), kaldo_arc(4751));
    }
    EXPECT_EQ(infos_of(host, divided).size(), c.divided_infos);
    // The second output: 832, 6983 and 6984 with 1500 / 0 ps, each with its clock information.
    EXPECT_EQ(inputs_into(host, other), (std::vector<int32_t>{832, 6983, 6984}));
    for (int32_t t : {832, 6983, 6984}) EXPECT_EQ(kaldo_cell_values(host.edge_from(10, t, other)), kaldo_same4(1500, 0));
    const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, other);
    ASSERT_EQ(infos.size(), 3u);
    // In the order 6983, 6984, 832: each linked to its input's driver, its edge without period.
    const RBQ_PLL_CLOCK_INFO& first = *infos[0];
    EXPECT_EQ(first.get_source_oterm(), host.oterm(1, 116));
    EXPECT_EQ(infos[2]->get_source_oterm(), host.oterm(3, 116));
    EXPECT_EQ(first.multiply_period_by, 5);
    EXPECT_EQ(first.divide_period_by, 1);
    EXPECT_EQ(first.duty_cycle, BIG_FRACTION(1, 2));
    // 500 ps of 4000 (the time parameter wins without the accuracy setting).
    EXPECT_EQ(first.phase_shift, BIG_FRACTION(1, 8));
    ASSERT_EQ(first.get_in_clk_periods().size(), 1u);
    EXPECT_EQ(first.get_in_clk_period(host.edge_from(10, 6983, other)), RBQ_ILLEGAL_DELAY);
  }
}

TEST(TorvexVPll, OutputCounterClockInformationRatioAndErrors) {
  struct CASE {
    const char* lines;
    int32_t multiply;
  } ratios[] = {
      {"", 5},                                                         // pair 0: 3 + 2
      {"  p bool 642 1\n", 1},                                         // bypassed
      {"  p enum 5023 1\n  p int 430 4\n  p int 429 4\n  p bool 644 0\n", 8},  // pair 1
      {"  p enum 5023 1\n  p int 430 4\n", 1},                         // pair 1 incomplete
  };
  for (const CASE& c : ratios) {
    SCOPED_TRACE(c.lines);
    TORVEXV_HOST host(counter_design(std::string("  p enum 5022 1\n") + c.lines));
    ASSERT_EQ(host.build(), "");
    const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = infos_of(host, host.onode(10, 4424));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->multiply_period_by, c.multiply);
  }
  EXPECT_EQ(TORVEXV_HOST(counter_design("  p enum 5023 2\n")).build(), "Unknown fpll source specified on atom");
}

TEST(TorvexVPll, ReconfigurationRegisterAndDpaOutput) {
  TORVEXV_HOST host(torvexv_design(k_pads + "atom 10 778 top|rc\n  in 3049 0 <- 1.116.0\n  in 3050 0 <- 2.116.0\n"
                                            "  out 4600 0\n  out 4601 0\n" + pin(20, "10.4600.0") +
                                   pin(21, "10.4601.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = named_node(host, "top|rc~FMAX_CAP_FF");
  ASSERT_NE(reg, nullptr);
  EXPECT_NE(reg->get_flags() & RBQ_NODE_FLAG_FMAX_CAP, 0u);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TMIN_PERIOD), 6667);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TH), 50);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TSU), 2100);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCO), 600);
  for (int32_t usage : {4600, 4601}) {
    std::vector<RBQ_EDGE*> e = host.edges(reg, host.onode(10, usage));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_same4(0, 0));
  }
  EXPECT_EQ(host.edges(host.inode(10, 3049), reg).size(), 1u);
  EXPECT_EQ(host.edges(host.inode(10, 3050), reg).size(), 1u);

  for (const bool multiply : {true, false}) {
    SCOPED_TRACE(multiply);
    TORVEXV_HOST dpa(torvexv_design(k_pads + "atom 10 774 top|dpa\n  in 6970 0 <- 1.116.0\n  out 7898 0\n" +
                                    (multiply ? "  p int 374 4\n" : "") + pin(20, "10.7898.0")));
    const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = built_output_infos(dpa, 6970, 7898, 4721);
    ASSERT_EQ(infos.size(), multiply ? 1u : 0u);
    if (!multiply) continue;
    EXPECT_EQ(infos[0]->multiply_period_by, 4);
    EXPECT_EQ(infos[0]->divide_period_by, 1);
    EXPECT_EQ(infos[0]->get_source_oterm(), dpa.oterm(1, 116));
  }
}

TEST(TorvexVPll, SubAtomOutputsAndTheirInputs) {
  struct CASE {
    int32_t type;
    std::vector<int32_t> inputs;
    int32_t output;
    std::vector<int32_t> expected;  // edge input types into the output's node
  } cases[] = {
      {773, {3253, 3298}, 4510, {3253, 3298}},
      {775, {6971, 6972, 3240, 3253}, 4436, {6971, 6972, 3240, 3253}},
      {776, {3309}, 4376, {3309}},
      // 3298 indexes 0 and 1 of the four; 6706 index 0 of the two.
      {779, {7001, 3253, 3298, 6706}, 4510, {7001, 3253, 3298, 3298, 6706}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    std::string atom = "atom 10 " + std::to_string(c.type) + " top|sub\n";
    for (int32_t t : c.inputs) {
      atom += "  in " + std::to_string(t) + " 0 <- 1.116.0\n";
      if (t == 3298 && c.type == 779) atom += "  in 3298 1 <- 2.116.0\n";
    }
    atom += "  out " + std::to_string(c.output) + " 0\n";
    TORVEXV_HOST host(torvexv_design(k_pads + atom + pin(20, "10." + std::to_string(c.output) + ".0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(10, c.output);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(inputs_into(host, node), c.expected);
  }
}

TEST(TorvexVPll, SingleNodePllClockInformation) {
  struct CASE {
    const char* what;
    int32_t ref_ps, out_ps;
    int32_t multiply, divide;
  } cases[] = {
      // 3000 x 512 / 2000 = 768 over 512, g 256.
      {"not a multiple", 2000, 3000, 3, 2},
      {"reference a multiple", 10000, 2500, 1, 4},
      {"output a multiple", 2500, 10000, 4, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(torvexv_design(k_pads + "atom 10 424 top|pll\n  in 3154 0 <- 1.116.0\n  out 4538 0\n"
                                              "  p time 8 " + std::to_string(c.ref_ps) + "\n  p time 5 " +
                                     std::to_string(c.out_ps) + "\n  p time 7 500\n  p int 342 40\n" +
                                     pin(20, "10.4538.0")));
    const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = built_output_infos(host, 3154, 4538, 4771);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->m_delay_value, RBQ_ILLEGAL_DELAY);
    EXPECT_EQ(infos[0]->multiply_period_by, c.multiply);
    EXPECT_EQ(infos[0]->divide_period_by, c.divide);
    EXPECT_EQ(infos[0]->duty_cycle, BIG_FRACTION(40, 100));
    EXPECT_EQ(infos[0]->phase_shift, BIG_FRACTION(500, c.out_ps));
    EXPECT_EQ(infos[0]->get_in_clk_period(host.edge_from(10, 3154, host.onode(10, 4538))), c.ref_ps);
    // The update-only modes add no clock information.
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(infos_of(host, host.onode(10, 4538)).size(), 1u);
  }
  // Another visited output gets its node only; a zero period is reported.
  TORVEXV_HOST other(torvexv_design(k_pads + "atom 10 424 top|pll\n  in 3154 0 <- 1.116.0\n  out 4539 0\n" +
                                    pin(20, "10.4539.0")));
  ASSERT_EQ(other.build(), "");
  ASSERT_NE(other.onode(10, 4539), nullptr);
  EXPECT_TRUE(other.edge_types_into(other.onode(10, 4539)).empty());
  EXPECT_EQ(other.netlist().get_pll_clock_info_manager()->size(), 0u);
  TORVEXV_HOST zero(torvexv_design(k_pads + "atom 10 424 top|pll\n  in 3154 0 <- 1.116.0\n  out 4538 0\n"
                                            "  p time 8 0\n  p time 5 3000\n  p time 7 0\n  p int 342 50\n" +
                                   pin(20, "10.4538.0")));
  EXPECT_EQ(zero.build(), "ref_ps > 0 && out_ps > 0");
}

TEST(TorvexVPll, FeedbackCompensationArithmetic) {
  // T15 5000, T12 8000, T11 2500, T10 4000, T20 30000, T14 6000; M(911) 2 and 3, M(913) 4,
  // M(914) 5: D1 = 2 x 100 + 3 x 40 = 320, D2 = 2 x 50 + 3 x 20 = 160, D3 = 4 x 30 = 120,
  // D4 = 5 x 6 = 30; direct feedback E = 120 - 320 + 160 = -40, through a port -70.
  ZEP_PLL_DELAY_CHAIN_INPUTS in;
  in.m911_1 = 2;
  in.m911_2 = 3;
  in.m913_1 = 4;
  in.m914_1 = 5;
  in.t15 = 5000;
  in.t12 = 8000;
  in.t11 = 2500;
  in.t10 = 4000;
  in.t20 = 30000;
  in.t14 = 6000;
  ZEP_PLL_DELAY_CHAIN_TERMS d = zep_pll_delay_chain_terms(in);
  EXPECT_EQ((std::vector<int32_t>{d.d1, d.d2, d.d3, d.d4}), (std::vector<int32_t>{320, 160, 120, 30}));
  EXPECT_EQ(zep_pll_engineering_delay(d, true), -40);
  EXPECT_EQ(zep_pll_engineering_delay(d, false), -70);
  // Scales: 320 x 1.5 = 480; 120 x 0.25 = 30; the divisions truncate (T15 5049 / 50 = 100).
  in.s911 = 1.5f;
  in.s913 = 0.25f;
  in.t15 = 5049;
  d = zep_pll_delay_chain_terms(in);
  EXPECT_EQ(d.d1, 480);
  EXPECT_EQ(d.d3, 30);

  // The reference edge (cell 1000 / 900, interconnect 7 / 3) against feedback totals.
  const ZEP_PLL_EDGE_DELAYS edge{1000, 900, 7, 3};
  struct CASE {
    const char* what;
    ZEP_PLL_EDGE_DELAYS walked;  // the feedback path's edges, summed
    int32_t cached_max_ic, cached_min_ic;
    int32_t e;
    int32_t max_cell, min_cell;
  } cases[] = {
      {"direct feedback, totals 0", {}, GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY, -40, 960, 860},
      // max 1000 - 40 - (5 + 20) = 935; min 900 - 40 - (12 + 30) = 818
      {"walked totals", {30, 20, 12, 5}, GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY, -40, 935, 818},
      // cached interconnect 50 / 40: max 1000 - 40 - (40 + 20) = 900; min 900 - 40 - (50 + 30) = 780
      {"cached interconnect", {30, 20, 12, 5}, 50, 40, -40, 900, 780},
      // only the maximum is cached: min keeps the walked 5
      {"undefined cached minimum keeps the walked one", {30, 20, 12, 5}, 50, GNR_ILLEGAL_KVS_DELAY, -40, 935, 780},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ZEP_PLL_EDGE_DELAYS totals;
    zep_pll_add_feedback_edge(totals, c.walked);
    zep_pll_take_cached_interconnect(totals, c.cached_max_ic, c.cached_min_ic);
    const ZEP_PLL_EDGE_DELAYS out = zep_pll_cell_delay_with_feedback(edge, totals, c.e);
    EXPECT_EQ(out.max_cell, c.max_cell);
    EXPECT_EQ(out.min_cell, c.min_cell);
    EXPECT_EQ(out.max_ic, 7);
    EXPECT_EQ(out.min_ic, 3);
  }
  // An illegal delay on a walked edge adds nothing; an illegal cell delay stays illegal.
  ZEP_PLL_EDGE_DELAYS totals{10, 10, 10, 10};
  zep_pll_add_feedback_edge(totals, {GNR_ILLEGAL_KVS_DELAY, 4, GNR_ILLEGAL_KVS_DELAY, 1});
  EXPECT_EQ((std::vector<int32_t>{totals.max_cell, totals.min_cell, totals.max_ic, totals.min_ic}),
            (std::vector<int32_t>{10, 14, 10, 11}));
  const ZEP_PLL_EDGE_DELAYS illegal = zep_pll_cell_delay_with_feedback({GNR_ILLEGAL_KVS_DELAY, 900, 0, 0}, totals, 0);
  EXPECT_EQ(illegal.max_cell, GNR_ILLEGAL_KVS_DELAY);
  EXPECT_EQ(illegal.min_cell, 900 - 10 - 10);
  // Sums past 32 bits are reported, never wrapped.
  EXPECT_EQ(zep_internal_error_of([&] { zep_pll_cell_delay_with_feedback({2147483000, 0, 0, 0}, {0, -1000, 0, 0}, 0); }),
            "PLL feedback-compensated delay out of range");
  EXPECT_EQ(zep_internal_error_of([&] {
              ZEP_PLL_EDGE_DELAYS t{2147483000, 0, 0, 0};
              zep_pll_add_feedback_edge(t, {1000, 0, 0, 0});
            }),
            "PLL feedback delay total out of range");
}
