// The transceiver clock blocks: the transceiver, LC and PFD PLLs, the clock generation block, the
// serializer and deserializer, the clock divider, the reference-clock users, the output- and
// input-register blocks, and the deserializers' clock-constraint hooks; the QuendoV types through
// the QuendoV visitor (tests/fixtures/quendov_hssi_clocks.fx) and the clock atoms of the shipped
// channel (examples/torvexv_hssi.fx) through the exports. A generated clock's period is its input
// period x multiply_period_by / divide_period_by; the register blocks' edges read arcs 52xx of the
// transceiver catalogue (maximum 10000 + n, minimum n).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "example_test_support.h"
#include "torvexv_test_support.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_visitor.h"

namespace {

// A design of the transceiver catalogue: pin 1 drives every input given.
std::string clocks_design(const std::string& atoms, const std::string& family = "family 48") {
  return "include torvexv_hssi_catalogue.fx\n" + family + "\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" +
         std::string(TORVEXV_SOURCE) + atoms;
}

// Readers (pins from id 20 on) of the outputs "<atom>.<type>.<index>".
std::string readers(std::initializer_list<const char*> sources) {
  std::string s;
  uint32_t id = 20;
  for (const char* source : sources) s += torvexv_pin(id++, source);
  return s;
}

// A clock record: multiply, divide, the in-clocks ("edge:period", "-" without an edge or period),
// whether it is linked to a source output term.
struct CLOCK {
  int32_t multiply, divide;
  std::vector<std::string> in;
  bool linked = false;
  bool operator==(const CLOCK&) const = default;
};
std::ostream& operator<<(std::ostream& os, const CLOCK& c) {
  os << c.multiply << "/" << c.divide << (c.linked ? " linked" : "");
  for (const std::string& s : c.in) os << " " << s;
  return os;
}

CLOCK clock_of(TORVEXV_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  if (info == nullptr) return {0, 0, {}};
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->m_atom_id, static_cast<int32_t>(node->get_atom_id()));
  std::vector<std::string> in;
  for (const RBQ_IN_CLK_PERIOD& p : info->get_in_clk_periods()) {
    in.push_back((p.edge_id == RBQ_NO_ID ? std::string("-") : std::to_string(p.edge_id)) + ":" +
                 (p.period_ps == RBQ_ILLEGAL_DELAY ? std::string("-") : std::to_string(p.period_ps)));
  }
  return {info->multiply_period_by, info->divide_period_by, in, info->get_source_oterm() != nullptr};
}

// "edge:-": an in-clock over the edge without a period; "edge:period".
std::string over(const RBQ_EDGE* edge, int32_t period = RBQ_ILLEGAL_DELAY) {
  return std::to_string(edge ? edge->get_id() : RBQ_NO_ID) + ":" +
         (period == RBQ_ILLEGAL_DELAY ? std::string("-") : std::to_string(period));
}

// The generated period of a node's clock record whose one in-clock has a period.
int64_t generated_period(TORVEXV_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  if (info == nullptr || info->get_in_clk_periods().size() != 1) return -1;
  return static_cast<int64_t>(info->get_in_clk_periods()[0].period_ps) * info->multiply_period_by /
         info->divide_period_by;
}

size_t clock_count(TORVEXV_HOST& host) { return host.netlist().get_pll_clock_info_manager()->size(); }
size_t jitter_count(TORVEXV_HOST& host) { return host.netlist().get_jitter_info_manager()->size(); }

const std::vector<std::string> k_pll_jitter = {"3/1/20/-20", "4/3/50/-50"};

void expect_no_sourceless_edge(TORVEXV_HOST& host) {
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
}

// Update-only runs in both modes after a change of device data keep every id, add no clock record
// or jitter, rewrite the listed edges and leave no edge without a source.
void expect_update_only_runs_add_nothing(const std::string& design, const std::vector<ZEP_SLOWED_EDGE>& edges = {}) {
  expect_update_only_runs_rewrite_the_delays(design, edges, [](KALDO_HOST& host) {
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
  });
}

// The transceiver PLL (atom 2): reference 10000 ps, output clock 2500 ps, m_counter 5,
// ref_clk_div 2; 6880 a plain output.
std::string pll(const std::string& family = "family 48", const char* m_counter = "5", const char* ref_clk_div = "2") {
  return clocks_design(std::string("atom 2 736 top|pll\n  in 3154 0 <- 1.116.0\n  out 6871 0\n  out 6872 0\n"
                                   "  out 6880 0\n  p time 8 10000ps\n  p time 5 2500ps\n  p int 326 ") +
                           m_counter + "\n  p int 330 " + ref_clk_div + "\n" +
                           readers({"2.6871.0", "2.6872.0", "2.6880.0"}),
                       family);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transceiver PLL

TEST(TorvexVHssiClocks, PllClocksAtTheReferenceAndOutputPeriodsWithJitterInFamilies48And9) {
  TORVEXV_HOST host(pll());
  ASSERT_EQ(host.build(), "");
  expect_no_sourceless_edge(host);
  // 6872: the zero-delay clock edge from 3154; 10000 ps x 2 / 5 = 4000 ps.
  RBQ_NODE* vco = host.onode(2, 6872);
  RBQ_EDGE* edge = host.edge_from(2, 3154, vco);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(0, 0));
  EXPECT_EQ(clock_of(host, vco), (CLOCK{2, 5, {over(edge, 10000)}}));
  EXPECT_EQ(generated_period(host, vco), 4000);
  // The reference frequency: 100 MHz.
  EXPECT_EQ(kaldo_clock_info(host, vco)->get_in_clk_periods()[0].frequency, BIG_FREQUENCY(int64_t{10000}));
  // 6871: the output period without an input edge, and no edge into it.
  RBQ_NODE* output = host.onode(2, 6871);
  EXPECT_EQ(clock_of(host, output), (CLOCK{1, 1, {"-:2500"}}));
  EXPECT_EQ(output->fanin_edges_size(), 0u);
  // 6880: a bare node.
  EXPECT_EQ(host.onode(2, 6880)->fanin_edges_size(), 0u);
  EXPECT_EQ(clock_count(host), 2u);
  // Jitter: two entries on each clock output.
  EXPECT_EQ(kaldo_jitter_of(host, output), k_pll_jitter);
  EXPECT_EQ(kaldo_jitter_of(host, vco), k_pll_jitter);
  EXPECT_EQ(jitter_count(host), 4u);
  // Other netlist families: jitter for 9 only.
  for (const auto& [family, jitter] : {std::pair{"family 48 netlist 9", 4u}, std::pair{"family 48 netlist 8", 0u}}) {
    SCOPED_TRACE(family);
    TORVEXV_HOST other(pll(family));
    ASSERT_EQ(other.build(), "");
    EXPECT_EQ(jitter_count(other), jitter);
    EXPECT_EQ(clock_count(other), 2u);
  }
  expect_update_only_runs_add_nothing(pll());
}

TEST(TorvexVHssiClocks, ZeroMultiplyOrDivideFactorsAreInternalErrors) {
  // A zero factor would make a zero or infinite period: the clock record refuses it.
  TORVEXV_HOST zero_m(pll("family 48", "0", "2"));
  EXPECT_EQ(zero_m.build(), "divide_period_by != 0");
  TORVEXV_HOST zero_n(pll("family 48", "5", "0"));
  EXPECT_EQ(zero_n.build(), "multiply_period_by != 0");
}

// ---------------------------------------------------------------------------------------------
// Clock generation block

namespace {

// A clock generation block (atom 2) with the x1 and xN sources, mode and x1 divide, every clock
// input driven at indices 0 and 1, and the outputs read.
std::string cgb(uint32_t x1_source, uint32_t xn_source, uint32_t mode, uint32_t x1_divide,
                const std::string& outputs = "  out 7754 0\n  out 7757 0\n  out 7758 0\n  out 7761 0\n"
                                             "  out 7762 0\n  out 4191 0\n  out 7764 1\n  out 7765 1\n",
                const std::string& inputs = "") {
  std::string in = inputs;
  if (in.empty()) {
    in = torvexv_inputs({6786, 6798, 6806, 6790, 6810, 9569}) + torvexv_inputs({6786, 6810}, 1);
  }
  std::string design = "atom 2 765 top|cgb\n" + in + outputs + "  p bool 494 0\n  p enum 5000 " +
                       std::to_string(xn_source) + "\n  p enum 4999 " + std::to_string(x1_source) + "\n  p uint 515 " +
                       std::to_string(x1_divide) + "\n  p uint 322 " + std::to_string(mode) + "\n";
  uint32_t id = 20;
  for (size_t at = outputs.find("out "); at != std::string::npos; at = outputs.find("out ", at + 1)) {
    const size_t end = outputs.find('\n', at);
    std::string port = outputs.substr(at + 4, end - at - 4);
    port[port.find(' ')] = '.';
    design += torvexv_pin(id++, "2." + port);
  }
  return clocks_design(design);
}

}  // namespace

TEST(TorvexVHssiClocks, ClockGenerationDividesByModeAndX1DivideInX1Mode) {
  // Mode 20 (f 5), x1 divide 2 (m), x1 source 0 (6786), xN source 4 (x1 mode): fm = 10.
  TORVEXV_HOST host(cgb(0, 4, 20, 2));
  ASSERT_EQ(host.build(), "");
  expect_no_sourceless_edge(host);
  struct CASE {
    int32_t port, index, input, input_index, multiply;
  };
  const CASE cases[] = {
      {7754, 0, 6786, 0, 10}, {7758, 0, 6786, 0, 2},  {7762, 0, 6786, 0, 10}, {7757, 0, 6786, 0, 2},
      {7761, 0, 6786, 0, 10}, {4191, 0, 6786, 0, 10},
      // 7764 takes the input of its own index and divides by index 1: 4 x 5 x 2; 7765 index 0.
      {7764, 1, 6786, 1, 40}, {7765, 1, 6786, 0, 40},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.port);
    RBQ_NODE* node = host.onode(2, c.port, c.index);
    RBQ_EDGE* edge = host.edge_from(2, c.input, node, c.input_index);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(0, 0));
    EXPECT_EQ(node->fanin_edges_size(), 1u);
    EXPECT_EQ(clock_of(host, node), (CLOCK{c.multiply, 1, {over(edge)}}));
  }
  // A 1000 ps x1 clock thus gives 40000 ps on 7765[1].
  EXPECT_EQ(1000 * clock_of(host, host.onode(2, 7765, 1)).multiply, 40000);
  expect_update_only_runs_add_nothing(cgb(0, 4, 20, 2));
}

TEST(TorvexVHssiClocks, ClockGenerationXnInputsAndDividesOutsideX1Mode) {
  // xN source 0: inputs 6798, 6806, 6790, 6810 and divide 1; mode 8 (f 4) and m 3 for x1.
  TORVEXV_HOST host(cgb(0, 0, 8, 3));
  ASSERT_EQ(host.build(), "");
  struct CASE {
    int32_t port, index, input, input_index, multiply;
  };
  const CASE cases[] = {
      {7757, 0, 6798, 0, 1}, {7761, 0, 6806, 0, 1}, {4191, 0, 6790, 0, 1}, {7764, 1, 6810, 1, 1},
      {7754, 0, 6786, 0, 12}, {7765, 1, 6786, 0, 48},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.port);
    RBQ_NODE* node = host.onode(2, c.port, c.index);
    RBQ_EDGE* edge = host.edge_from(2, c.input, node, c.input_index);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(clock_of(host, node), (CLOCK{c.multiply, 1, {over(edge)}}));
  }
  // 7765 by index: 0: 2 x f x m, 2: 8 x f x m, other: 1 (mode 8, m 3).
  for (const auto& [index, multiply] : {std::pair{0, 24}, std::pair{2, 96}, std::pair{3, 1}}) {
    SCOPED_TRACE(index);
    TORVEXV_HOST one(cgb(0, 0, 8, 3, "  out 7765 " + std::to_string(index) + "\n"));
    ASSERT_EQ(one.build(), "");
    EXPECT_EQ(clock_of(one, one.onode(2, 7765, index)).multiply, multiply);
  }
  // Mode 10 is a multiple of 10 as 20 is: f 5, so 7754 divides by 5 x 3.
  TORVEXV_HOST mode10(cgb(0, 0, 10, 3, "  out 7754 0\n"));
  ASSERT_EQ(mode10.build(), "");
  EXPECT_EQ(clock_of(mode10, mode10.onode(2, 7754)).multiply, 15);
  // x1 source 43 gives 9570 (not driven: the selected input is not connected); 10 and 51 none.
  TORVEXV_HOST x1_9570(cgb(43, 0, 8, 3, "  out 7754 0\n"));
  EXPECT_EQ(x1_9570.build(), "Selected clock iterm is not connected.");
  for (const uint32_t none : {10u, 51u}) {
    SCOPED_TRACE(none);
    TORVEXV_HOST bare(cgb(none, 0, 8, 3, "  out 7754 0\n  out 7758 0\n"));
    ASSERT_EQ(bare.build(), "");
    EXPECT_EQ(bare.onode(2, 7754)->fanin_edges_size(), 0u);
    EXPECT_EQ(clock_count(bare), 0u);
    expect_no_sourceless_edge(bare);
  }
  // xN source 5: the xN outputs get a bare node.
  TORVEXV_HOST xn_none(cgb(0, 5, 8, 3, "  out 7757 0\n  out 4191 0\n"));
  ASSERT_EQ(xn_none.build(), "");
  EXPECT_EQ(clock_count(xn_none), 0u);
  EXPECT_EQ(xn_none.onode(2, 7757)->fanin_edges_size(), 0u);
  // A zero x1 divide would give a zero period.
  TORVEXV_HOST zero(cgb(0, 0, 8, 0, "  out 7758 0\n"));
  EXPECT_EQ(zero.build(), "multiply_period_by != 0");
}

TEST(TorvexVHssiClocks, ClockGenerationSourceTables) {
  // x1 clock source -> x1 clock input (the description's table, every value 0 to 51).
  const std::vector<std::pair<std::vector<uint32_t>, int32_t>> x1 = {
      {{0, 13, 14, 15, 16}, 6786}, {{1, 17, 18, 19, 20}, 6784}, {{2}, 6785},
      {{3, 21, 22, 23, 24}, 6782}, {{4, 25, 26, 27}, 6781},     {{5, 40, 41, 42}, 6783},
      {{6, 28, 29, 30}, 6798},     {{7, 31, 32, 33}, 6795},     {{8, 34, 35, 36}, 6797},
      {{9, 37, 38, 39}, 6796},     {{10, 51, 52, 200}, 9662},   {{11, 43, 44, 45, 46}, 9570},
      {{12, 47, 48, 49, 50}, 9569},
  };
  for (const auto& [values, input] : x1) {
    for (uint32_t v : values) EXPECT_EQ(zep_torvexv_cgb_x1_clock_input(v), input) << v;
  }
  const int32_t xn[4][4] = {
      {6798, 6806, 6790, 6810}, {6795, 6803, 6787, 6807}, {6797, 6805, 6789, 6809}, {6796, 6804, 6788, 6808}};
  for (uint32_t s = 0; s < 4; ++s) {
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(zep_torvexv_cgb_xn_clock_input(s, k, 6781), xn[s][k]) << s << k;
  }
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(zep_torvexv_cgb_xn_clock_input(4, k, 6781), 6781);
    EXPECT_EQ(zep_torvexv_cgb_xn_clock_input(6, k, 6783), 6783);
    EXPECT_EQ(zep_torvexv_cgb_xn_clock_input(5, k, 6781), 9662);
    EXPECT_EQ(zep_torvexv_cgb_xn_clock_input(7, k, 6781), 9662);
  }
}

// ---------------------------------------------------------------------------------------------
// Serializer, deserializer, clock divider, reference-clock users

TEST(TorvexVHssiClocks, SerializerParallelClockByModeThenItsClockUncertainty) {
  struct CASE {
    uint32_t mode;
    int32_t input, index;
  };
  for (const CASE& c : {CASE{8, 3076, 0}, CASE{10, 3076, 0}, CASE{16, 786, 0}, CASE{20, 786, 0}, CASE{32, 786, 1},
                        CASE{40, 786, 1}, CASE{64, 786, 2}, CASE{80, 786, 2}}) {
    SCOPED_TRACE(c.mode);
    const std::string design = clocks_design("atom 2 766 top|ser\n" + torvexv_inputs({3076, 786}) +
                                             torvexv_inputs({786}, 1) + torvexv_inputs({786}, 2) +
                                             "  out 7769 0\n  out 7770 0\n  p uint 322 " + std::to_string(c.mode) +
                                             "\n" + readers({"2.7769.0", "2.7770.0"}));
    TORVEXV_HOST host(design);
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(2, 7769);
    EXPECT_EQ(host.edge_ids_into(node).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.input, node, c.index)), kaldo_same4(0, 0));
    EXPECT_EQ(host.onode(2, 7770)->fanin_edges_size(), 0u);
    EXPECT_EQ(clock_count(host), 0u);
    // The transceiver clock uncertainty (family 48) on 7769.
    EXPECT_EQ(kaldo_jitter_of(host, node), std::vector<std::string>{"12/3/35/-35"});
    EXPECT_EQ(jitter_count(host), 1u);
    expect_no_sourceless_edge(host);
  }
  TORVEXV_HOST bad(clocks_design("atom 2 766 top|ser\n  in 786 0 <- 1.116.0\n  out 7769 0\n  p uint 322 12\n" +
                                 readers({"2.7769.0"})));
  EXPECT_EQ(bad.build(), "ERROR: Invalid serializer mode (12) for ATOM_TYPE_766(atom ID: 2)");
  // Mode 32 with input 786 driven at index 0 only.
  TORVEXV_HOST missing(clocks_design("atom 2 766 top|ser\n  in 786 0 <- 1.116.0\n  out 7769 0\n  p uint 322 32\n" +
                                     readers({"2.7769.0"})));
  EXPECT_EQ(missing.build(), "Selected clock iterm is not connected.");
}

namespace {

std::string deserializer(const char* auto_negotiation, uint32_t mode) {
  return clocks_design(std::string("atom 2 761 top|deser\n  in 6766 0 <- 1.116.0\n  out 10251 0\n  out 7747 0\n"
                                   "  out 10252 0\n  p bool 494 ") +
                       auto_negotiation + "\n  p uint 322 " + std::to_string(mode) + "\n" +
                       readers({"2.10251.0", "2.7747.0", "2.10252.0"}));
}

}  // namespace

TEST(TorvexVHssiClocks, DeserializerClocksFromInput6766) {
  for (const auto& [auto_negotiation, mode, multiply] : {std::tuple{"0", 20u, 20}, std::tuple{"1", 20u, 10},
                                                         std::tuple{"1", 0u, 10}}) {
    SCOPED_TRACE(std::string(auto_negotiation) + " " + std::to_string(mode));
    TORVEXV_HOST host(deserializer(auto_negotiation, mode));
    ASSERT_EQ(host.build(), "");
    expect_no_sourceless_edge(host);
    RBQ_NODE* parallel = host.onode(2, 10251);
    RBQ_NODE* recovered = host.onode(2, 7747);
    EXPECT_EQ(clock_of(host, parallel), (CLOCK{33, 1, {over(host.edge_from(2, 6766, parallel))}}));
    EXPECT_EQ(clock_of(host, recovered), (CLOCK{multiply, 2, {over(host.edge_from(2, 6766, recovered))}}));
    EXPECT_EQ(host.onode(2, 10252)->fanin_edges_size(), 0u);
    EXPECT_EQ(clock_count(host), 2u);
  }
  // Mode 0 without auto negotiation: a zero factor.
  TORVEXV_HOST zero(deserializer("0", 0));
  EXPECT_EQ(zero.build(), "multiply_period_by != 0");
  expect_update_only_runs_add_nothing(deserializer("0", 20));
}

TEST(TorvexVHssiClocks, ClockDividerAndReferenceClockUsers) {
  TORVEXV_HOST divider(clocks_design("atom 2 767 top|div\n  in 3259 0 <- 1.116.0\n  out 7772 0\n  p uint 62 4\n" +
                                     readers({"2.7772.0"})));
  ASSERT_EQ(divider.build(), "");
  EXPECT_EQ(kaldo_cell_values(divider.edge_from(2, 3259, divider.onode(2, 7772))), kaldo_same4(0, 0));
  EXPECT_EQ(clock_count(divider), 0u);
  // Both users, each with its own select parameter: 27 takes 5979, 28 takes 6704.
  struct CASE {
    int32_t type;
    unsigned select_id;
    uint32_t select;
    int32_t input;
  };
  for (const CASE& c : {CASE{755, 4934, 27, 5979}, CASE{758, 12436, 28, 6704}, CASE{755, 4934, 3, 6709},
                        CASE{758, 12436, 7, 6713}}) {
    SCOPED_TRACE(c.select);
    const std::string design =
        clocks_design("atom 2 " + std::to_string(c.type) + " top|user\n" + torvexv_inputs({6709, 6713, 5979, 6704}) +
                      "  out 4510 0\n  p time 8 8000ps\n  p enum " + std::to_string(c.select_id) + " " +
                      std::to_string(c.select) + "\n" + readers({"2.4510.0"}));
    TORVEXV_HOST host(design);
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(2, 4510);
    RBQ_EDGE* edge = host.edge_from(2, c.input, node);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(host.edge_ids_into(node).size(), 1u);
    EXPECT_EQ(clock_of(host, node), (CLOCK{1, 1, {over(edge, 8000)}}));
    expect_no_sourceless_edge(host);
  }
  // Select 2 names no input: the clock edge's check.
  TORVEXV_HOST none(clocks_design("atom 2 755 top|user\n  in 5979 0 <- 1.116.0\n  out 4510 0\n  p time 8 8000ps\n"
                                  "  p enum 4934 2\n" + readers({"2.4510.0"})));
  EXPECT_EQ(none.build(), "is_clock_input_type(input_type)");
}

TEST(TorvexVHssiClocks, ReferenceClockSelectTable) {
  TORVEXV_HOST host(clocks_design(""));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    const std::vector<std::pair<int32_t, int32_t>> table = {
        {3, 6709},  {4, 6708},  {5, 6710},  {6, 6711},  {7, 6713},  {14, 6720}, {15, 6712}, {16, 6721},
        {17, 6722}, {18, 6724}, {25, 6731}, {26, 6723}, {27, 5979}, {28, 6704}, {0, 9662},  {2, 9662},
        {29, 9662}, {-1, 9662},
    };
    for (const auto& [value, input] : table) EXPECT_EQ(v.get_torvexv_hssi_refclk_iterm_type(value), input) << value;
    for (int32_t value = 8; value <= 13; ++value) EXPECT_EQ(v.get_torvexv_hssi_refclk_iterm_type(value), 6706 + value);
    for (int32_t value = 19; value <= 24; ++value) EXPECT_EQ(v.get_torvexv_hssi_refclk_iterm_type(value), 6706 + value);
  }), "");
}

// ---------------------------------------------------------------------------------------------
// LC and PFD PLLs

namespace {

// The LC PLL (atom 2): refclk_sel, N 2, M 20, L 2, reference 10000 ps, its eight clock outputs.
std::string lc_pll(uint32_t refclk_sel, const std::string& family = "family 48", const char* l = "2") {
  return clocks_design("atom 2 772 top|lc\n" + torvexv_inputs({9657, 9661, 9658}) +
                           "  out 10378 0\n  out 10372 0\n  out 10374 0\n  out 10371 0\n  out 10373 0\n  out 6877 0\n"
                           "  out 10376 0\n  out 10377 0\n  p time 8 10000ps\n  p time 5 500ps\n  p int 330 2\n"
                           "  p int 326 20\n  p int 343 " + l + "\n  p enum 12639 " + std::to_string(refclk_sel) +
                           "\n" +
                           readers({"2.10378.0", "2.10372.0", "2.10374.0", "2.10371.0", "2.10373.0", "2.6877.0",
                                    "2.10376.0", "2.10377.0"}),
                       family);
}

// The PFD PLL (atom 2): refclk_sel, N 3, M 4, L 2, reference 8000 ps; 10240 and two jittered
// outputs read.
std::string pfd_pll(uint32_t refclk_sel, const std::string& family = "family 48") {
  return clocks_design("atom 2 754 top|pfd\n" + torvexv_inputs({3154, 9506, 9507}) +
                           "  out 6866 0\n  out 10236 0\n  out 10240 0\n  p time 8 8000ps\n  p time 5 1000ps\n"
                           "  p int 330 3\n  p int 326 4\n  p int 331 2\n  p int 329 7\n  p enum 12425 " +
                           std::to_string(refclk_sel) + "\n" + readers({"2.6866.0", "2.10236.0", "2.10240.0"}),
                       family);
}

}  // namespace

TEST(TorvexVHssiClocks, LcPllOutputPeriodsFromTheReference) {
  TORVEXV_HOST host(lc_pll(1));
  ASSERT_EQ(host.build(), "");
  expect_no_sourceless_edge(host);
  // 10000 x 2 / (2 x 20) = 500; x 2 / 20 = 1000; x 2 = 20000.
  for (const auto& [port, period] : {std::pair{10372, 500}, std::pair{10374, 500}, std::pair{10371, 1000},
                                     std::pair{10373, 1000}, std::pair{6877, 20000}, std::pair{10376, 20000},
                                     std::pair{10377, 20000}}) {
    SCOPED_TRACE(port);
    RBQ_NODE* node = host.onode(2, port);
    RBQ_EDGE* edge = host.edge_from(2, 9661, node);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(0, 0));
    EXPECT_EQ(clock_of(host, node).in, std::vector<std::string>{over(edge, 10000)});
    EXPECT_EQ(generated_period(host, node), period);
  }
  // 10378: the clock edge only.
  ASSERT_NE(host.edge_from(2, 9661, host.onode(2, 10378)), nullptr);
  EXPECT_TRUE(clock_info_of(host.netlist(), host.onode(2, 10378)->get_id()).empty());
  EXPECT_EQ(clock_count(host), 7u);
  // Jitter: two entries on each of the eight clock outputs.
  for (int32_t port : {10378, 10372, 10374, 10371, 10373, 6877, 10376, 10377}) {
    EXPECT_EQ(kaldo_jitter_of(host, host.onode(2, port)), k_pll_jitter) << port;
  }
  EXPECT_EQ(jitter_count(host), 16u);
  // refclk_sel 0 and 2: 9657 and 9658.
  for (const auto& [sel, input] : {std::pair{0u, 9657}, std::pair{2u, 9658}}) {
    TORVEXV_HOST other(lc_pll(sel));
    ASSERT_EQ(other.build(), "");
    EXPECT_NE(other.edge_from(2, input, other.onode(2, 10372)), nullptr) << sel;
  }
  // A family-8 netlist: no jitter.
  TORVEXV_HOST quendov(lc_pll(1, "family 48 netlist 8"));
  ASSERT_EQ(quendov.build(), "");
  EXPECT_EQ(jitter_count(quendov), 0u);
  EXPECT_EQ(clock_count(quendov), 7u);
  expect_update_only_runs_add_nothing(lc_pll(1));
}

TEST(TorvexVHssiClocks, LcPllInvalidReferenceAndZeroCounter) {
  TORVEXV_HOST invalid(lc_pll(3));
  EXPECT_EQ(invalid.build(), "Invalid reference clock source");
  for (int32_t port : {10378, 10372, 6877}) EXPECT_EQ(invalid.onode(2, port), nullptr);
  TORVEXV_HOST zero(lc_pll(1, "family 48", "0"));
  EXPECT_EQ(zero.build(), "divide_period_by != 0");
}

TEST(TorvexVHssiClocks, PfdPllClockAndJitterInEveryFamily) {
  for (const char* family : {"family 48", "family 48 netlist 8"}) {
    SCOPED_TRACE(family);
    TORVEXV_HOST host(pfd_pll(2, family));
    ASSERT_EQ(host.build(), "");
    expect_no_sourceless_edge(host);
    // 8000 x 3 / (2 x 4) = 3000 ps from 9507.
    RBQ_NODE* node = host.onode(2, 10240);
    RBQ_EDGE* edge = host.edge_from(2, 9507, node);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(clock_of(host, node), (CLOCK{3, 8, {over(edge, 8000)}}));
    EXPECT_EQ(generated_period(host, node), 3000);
    // The jittered outputs 6866 and 10236 have nodes without edges.
    EXPECT_EQ(host.onode(2, 6866)->fanin_edges_size(), 0u);
    for (int32_t port : {6866, 10236, 10240}) EXPECT_EQ(kaldo_jitter_of(host, host.onode(2, port)), k_pll_jitter);
    EXPECT_EQ(jitter_count(host), 6u);
  }
  for (const auto& [sel, input] : {std::pair{0u, 3154}, std::pair{1u, 9506}}) {
    TORVEXV_HOST other(pfd_pll(sel));
    ASSERT_EQ(other.build(), "");
    EXPECT_NE(other.edge_from(2, input, other.onode(2, 10240)), nullptr) << sel;
  }
  TORVEXV_HOST invalid(pfd_pll(3));
  EXPECT_EQ(invalid.build(), "Invalid reference clock source");
  expect_update_only_runs_add_nothing(pfd_pll(0));
}

// ---------------------------------------------------------------------------------------------
// Register blocks

namespace {

std::string outreg() {
  return clocks_design("atom 2 756 top|outreg\n  in 9512 0 <- 1.116.0\n  out 10245 0\n  out 7747 0\n  out 4775 0\n"
                       "  out 7748 0\n" +
                       readers({"2.7747.0", "2.4775.0", "2.7748.0"}));
}

// The input-register block, its output 10275 read or not; data inputs 6335 at indices 0 and 1.
std::string inreg(bool read_10275) {
  return clocks_design("atom 2 762 top|inreg\n  in 8351 0 <- 1.116.0\n" + torvexv_inputs({6335}, 0) +
                       torvexv_inputs({6335}, 1) + "  out 10245 0\n  out 10273 0\n  out 10275 0\n  out 10274 0\n" +
                       (read_10275 ? readers({"2.10273.0", "2.10274.0", "2.10275.0"})
                                   : readers({"2.10273.0", "2.10274.0"})));
}

}  // namespace

TEST(TorvexVHssiClocks, OutputRegisterBlockOnItsInternalClock) {
  TORVEXV_HOST host(outreg());
  ASSERT_EQ(host.build(), "");
  expect_no_sourceless_edge(host);
  // The internal clock 10245 from 9512 (arc 5201), 64 times its period.
  RBQ_NODE* clock = host.onode(2, 10245);
  RBQ_EDGE* in_edge = host.edge_from(2, 9512, clock);
  EXPECT_EQ(kaldo_cell_values(in_edge), kaldo_arc(5201));
  EXPECT_EQ(clock_of(host, clock), (CLOCK{64, 1, {over(in_edge)}}));
  // 7747 from the internal clock (row 239 -> 7747, arc 5202).
  RBQ_NODE* out = host.onode(2, 7747);
  EXPECT_EQ(kaldo_cell_values(host.edges(clock, out).at(0)), kaldo_arc(5202));
  // 4775: a register of sync data 235 clocked from the internal clock (239 -> 235, arc 5203).
  RBQ_NODE* reg = host.onode(2, 4775);
  kaldo_expect_micro_delays(reg, 235);
  EXPECT_EQ(kaldo_cell_values(host.edges(clock, reg).at(0)), kaldo_arc(5203));
  // 7748 a bare node; 10245's clock the only record; the clock uncertainty on 7747.
  EXPECT_EQ(host.onode(2, 7748)->fanin_edges_size(), 0u);
  EXPECT_EQ(clock_count(host), 1u);
  EXPECT_EQ(kaldo_jitter_of(host, out), std::vector<std::string>{"12/3/35/-35"});
  EXPECT_EQ(jitter_count(host), 1u);
  // The register's cell delay 235 -> 4775 (arc 5204) goes on its fanout edges; the reader's edge
  // joins them at the hand-over, after the build, so an update-only run is the first to write it.
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(kaldo_cell_values(host.edges(reg, host.inode(21, 117)).at(0)), kaldo_arc(5204));
  expect_update_only_runs_add_nothing(outreg(), {{2, 9512, 10245, 15201, 5201}});
  // The internal clock read as well: its term keeps the node of the clock step, which takes the
  // reader's edge.
  TORVEXV_HOST read_clock(clocks_design("atom 2 756 top|outreg\n  in 9512 0 <- 1.116.0\n  out 10245 0\n  out 7747 0\n" +
                                        readers({"2.10245.0", "2.7747.0"})));
  ASSERT_EQ(read_clock.build(), "");
  expect_no_sourceless_edge(read_clock);
  EXPECT_EQ(read_clock.edge_ids_into(read_clock.onode(2, 10245)).size(), 1u);
  EXPECT_EQ(read_clock.edges(read_clock.onode(2, 10245), read_clock.inode(20, 117)).size(), 1u);
  EXPECT_EQ(clock_count(read_clock), 1u);
  // Without its clock input the internal clock has no edge.
  TORVEXV_HOST unclocked(clocks_design("atom 2 756 top|outreg\n  out 10245 0\n  out 7747 0\n" + readers({"2.7747.0"})));
  EXPECT_EQ(unclocked.build(), "internal_clock_fanin_edge != NULL");
  TORVEXV_HOST no_term(clocks_design("atom 2 756 top|outreg\n  in 9512 0 <- 1.116.0\n  out 7747 0\n" +
                                     readers({"2.7747.0"})));
  EXPECT_EQ(no_term.build(), "internal_clock_oterm != NULL");
}

TEST(TorvexVHssiClocks, InputRegisterBlockDataIntoTheNodeOf10275) {
  // 10275 unconnected: a register with the 235 micro delays, its clock edge from the internal
  // clock (arc 5207) and the two data edges (arc 5208).
  TORVEXV_HOST host(inreg(false));
  ASSERT_EQ(host.build(), "");
  expect_no_sourceless_edge(host);
  RBQ_NODE* clock = host.onode(2, 10245);
  EXPECT_EQ(clock_of(host, clock), (CLOCK{64, 1, {over(host.edge_from(2, 8351, clock))}}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8351, clock)), kaldo_arc(5205));
  EXPECT_EQ(kaldo_cell_values(host.edges(clock, host.onode(2, 10273)).at(0)), kaldo_arc(5206));
  RBQ_NODE* reg = host.onode(2, 10275);
  kaldo_expect_micro_delays(reg, 235);
  ASSERT_EQ(host.edges(clock, reg).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edges(clock, reg).at(0)), kaldo_arc(5207));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6335, reg, 0)), kaldo_arc(5208));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6335, reg, 1)), kaldo_arc(5208));
  EXPECT_EQ(host.edge_ids_into(reg).size(), 3u);
  EXPECT_EQ(kaldo_jitter_of(host, host.onode(2, 10273)), std::vector<std::string>{"12/3/35/-35"});
  // 10275 read: the data edges end in its combinational node, no register and no clock edge.
  TORVEXV_HOST read(inreg(true));
  ASSERT_EQ(read.build(), "");
  RBQ_NODE* comb = read.onode(2, 10275);
  EXPECT_FALSE(comb->is_reg_or_latch());
  EXPECT_EQ(read.edge_ids_into(comb).size(), 2u);
  EXPECT_EQ(kaldo_cell_values(read.edge_from(2, 6335, comb, 1)), kaldo_arc(5208));
  EXPECT_TRUE(read.edges(read.onode(2, 10245), comb).empty());
  // A data input without the term of 10275.
  TORVEXV_HOST no_term(clocks_design("atom 2 762 top|inreg\n  in 8351 0 <- 1.116.0\n  in 6335 0 <- 1.116.0\n"
                                     "  out 10245 0\n  out 10273 0\n" + readers({"2.10273.0"})));
  EXPECT_EQ(no_term.build(), "inreg_oterm != NULL");
  // Both update in either update-only mode as they built (a connected 10275 stays combinational).
  expect_update_only_runs_add_nothing(inreg(false), {{2, 8351, 10245, 15205, 5205}});
  expect_update_only_runs_add_nothing(inreg(true), {{2, 6335, 10275, 15208, 5208, 0, 1}});
}

// ---------------------------------------------------------------------------------------------
// Deserializer clock-constraint hooks

namespace {

// A TorvexV deserializer (atom 2) built from its timing arcs; `extra` inputs of 10251.
std::string arc_deserializer(const char* auto_negotiation, uint32_t mode, const std::string& sync = "family 48") {
  return clocks_design(std::string("atom 2 761 top|deser\n  in 6766 0 <- 1.116.0\n  in 3259 0 <- 1.116.0\n"
                                   "  out 10251 0\n  out 7747 0\n  arc io 3259 10251 = 15210 5210\n"
                                   "  arc io 6766 10251 = 15211 5211\n  arc io 6766 7747 = 15212 5212\n"
                                   "  p uint 322 ") +
                           std::to_string(mode) + "\n  p bool 494 " + auto_negotiation + "\n" +
                           readers({"2.10251.0", "2.7747.0"}) +
                           "tm bcm 2\n"
                           "tm arc 2 in.3259.0 out.10251.0 u 0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12\n"
                           "tm arc 2 in.6766.0 out.10251.0 u 0 f 2e-12 2e-12 2e-12 2e-12 2e-12 2e-12 2e-12 2e-12\n"
                           "tm arc 2 in.6766.0 out.7747.0 u 0 f 3e-12 3e-12 3e-12 3e-12 3e-12 3e-12 3e-12 3e-12\n",
                       sync);
}

}  // namespace

TEST(TorvexVHssiClocks, DeserializerHookClocksTheInputAndItsParallelOutput) {
  for (const auto& [auto_negotiation, mode, k] : {std::tuple{"1", 40u, 10}, std::tuple{"0", 20u, 20}}) {
    SCOPED_TRACE(k);
    TORVEXV_HOST host(arc_deserializer(auto_negotiation, mode));
    ASSERT_EQ(host.build(), "");
    expect_no_sourceless_edge(host);
    // The input node of 6766: linked to its source, x K / 2.
    RBQ_NODE* input = host.inode(2, 6766);
    EXPECT_EQ(clock_of(host, input), (CLOCK{k, 2, {}, true}));
    EXPECT_EQ(kaldo_clock_info(host, input)->get_source_oterm(), host.oterm(1, 116));
    // 10251: over its fanin edge from the node of 6766 (not the one from 3259), x 66 / K.
    RBQ_NODE* parallel = host.onode(2, 10251);
    ASSERT_EQ(parallel->fanin_edges_size(), 2u);
    const std::vector<RBQ_EDGE*> from_6766 = host.edges(input, parallel);
    ASSERT_EQ(from_6766.size(), 1u);
    EXPECT_EQ(clock_of(host, parallel), (CLOCK{66, k, {over(from_6766[0])}}));
    EXPECT_EQ(clock_count(host), 2u);
    // The dispatcher's clock uncertainty for the arc-built atom: 7747 and 10251.
    EXPECT_EQ(jitter_count(host), 2u);
  }
  // K 0 (mode 0 without auto negotiation): a zero factor.
  TORVEXV_HOST zero(arc_deserializer("0", 0));
  EXPECT_EQ(zero.build(), "multiply_period_by != 0");
  // The hook reads the mode first.
  std::string design = arc_deserializer("0", 20);
  for (const char* line : {"  p uint 322 20\n", "  p bool 494 0\n"}) design.erase(design.find(line), std::string(line).size());
  TORVEXV_HOST missing(design);
  EXPECT_EQ(missing.build(), "Failed to get mode parameter");
  expect_update_only_runs_add_nothing(arc_deserializer("1", 40));
}

TEST(TorvexVHssiClocks, HooksRequireTheAtom) {
  TORVEXV_HOST host(clocks_design(""));
  EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) { v.add_torvexv_hssi_deserializer_clock_constraint(nullptr); }),
            "gnr_node != 0");
  EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_hssi_mode_clock_constraint(nullptr); }),
            "gnr_node != 0");
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(TorvexVHssiClocks, ParameterTextsInTheirReadingOrder) {
  struct CASE {
    std::string design;
    const char* drop;  // the parameter line left out
    const char* text;
  };
  const std::string p = pll(), c = cgb(0, 4, 20, 2, "  out 7754 0\n"), d = deserializer("0", 20);
  const std::string ser = clocks_design("atom 2 766 top|ser\n  in 3076 0 <- 1.116.0\n  out 7769 0\n  p uint 322 8\n" +
                                        readers({"2.7769.0"}));
  const std::string div = clocks_design("atom 2 767 top|div\n  in 3259 0 <- 1.116.0\n  out 7772 0\n  p uint 62 4\n" +
                                        readers({"2.7772.0"}));
  const std::string user = clocks_design("atom 2 758 top|user\n  in 5979 0 <- 1.116.0\n  out 4510 0\n"
                                         "  p time 8 8000ps\n  p enum 4934 27\n  p enum 12436 27\n" +
                                         readers({"2.4510.0"}));
  const std::string lc = lc_pll(1), pfd = pfd_pll(0);
  const CASE cases[] = {
      {p, "  p time 8 10000ps\n", "Failed to get reference_clock_frequency"},
      {p, "  p time 5 2500ps\n", "Failed to get output_clock_frequency"},
      {p, "  p int 326 5\n", "Failed to get m_counter value"},
      {p, "  p int 330 2\n", "Failed to get ref_clk_div value"},
      {c, "  p bool 494 0\n", "Failed to get AUTO_NEGOTIAION parameter"},
      {c, "  p enum 5000 4\n", "Failed to get XN_CLOCK_SOURCE_SEL parameter"},
      {c, "  p enum 4999 0\n", "Failed to get X1_CLOCK_SOURCE_SEL parameter"},
      {c, "  p uint 515 2\n", "Failed to get X1_DIV_M_SEL parameter"},
      {c, "  p uint 322 20\n", "Failed to get CGB mode parameter"},
      {ser, "  p uint 322 8\n", "Failed to get serializer mode parameter"},
      {d, "  p bool 494 0\n", "Failed to get auto_negotiation parameter"},
      {d, "  p uint 322 20\n", "Failed to get mode parameter"},
      {div, "  p uint 62 4\n", "Failed to get divide_by"},
      {user, "  p time 8 8000ps\n", "Failed to get reference_clock_frequency"},
      // The second user reads 12436, not 4934.
      {user, "  p enum 12436 27\n", "Failed to get refclk_select parameter"},
      {lc, "  p time 8 10000ps\n", "Failed to get reference_clock_frequency"},
      {lc, "  p time 5 500ps\n", "Failed to get output_clock_frequency"},
      {lc, "  p int 330 2\n", "Failed to get ref_clk_div value"},
      {lc, "  p int 326 20\n", "Failed to get m_counter value"},
      {lc, "  p int 343 2\n", "Failed to get l_counter value"},
      {lc, "  p enum 12639 1\n", "Failed to get refclk_sel value"},
      {pfd, "  p time 8 8000ps\n", "Failed to get reference_clock_frequency"},
      {pfd, "  p time 5 1000ps\n", "Failed to get output_clock_frequency"},
      {pfd, "  p int 330 3\n", "Failed to get ref_clk_div value"},
      {pfd, "  p int 326 4\n", "Failed to get m_counter value"},
      {pfd, "  p int 331 2\n", "Failed to get pfd_l_counter value"},
      {pfd, "  p int 329 7\n", "Failed to get pd_l_counter value"},
      {pfd, "  p enum 12425 0\n", "Failed to get refclk_sel value"},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " / " + k.drop);
    std::string design = k.design;
    const size_t at = design.find(k.drop);
    ASSERT_NE(at, std::string::npos);
    design.erase(at, std::string(k.drop).size());
    TORVEXV_HOST host(design);
    EXPECT_EQ(host.build(), k.text);
  }
}

// ---------------------------------------------------------------------------------------------
// The QuendoV types through the QuendoV visitor

namespace {

std::string quendov_fixture() { return std::string(ZEP_FIXTURE_DIR) + "/quendov_hssi_clocks.fx"; }

}  // namespace

TEST(QuendoVHssiClocks, SharedCreatorsAndTheModeHookOnAFamily8Netlist) {
  TORVEXV_HOST host(quendov_fixture());
  ASSERT_EQ(host.build(), "");
  expect_no_sourceless_edge(host);
  // PLL: 10000 x 2 / 5 on 6872, 2500 ps on 6871; no jitter on family 8.
  EXPECT_EQ(generated_period(host, host.onode(2, 6872)), 4000);
  EXPECT_EQ(clock_of(host, host.onode(2, 6871)), (CLOCK{1, 1, {"-:2500"}}));
  // Clock generation: mode 8 (f 4), m 3: 7754 x 12; 7765[2] x 8 x 4 x 3.
  EXPECT_EQ(clock_of(host, host.onode(3, 7754)).multiply, 12);
  EXPECT_EQ(clock_of(host, host.onode(3, 7765, 2)).multiply, 96);
  // Serializer mode 10: the parallel clock 3076.
  EXPECT_NE(host.edge_from(4, 3076, host.onode(4, 7769)), nullptr);
  // Deserializer with auto negotiation: 33 / 1 and 10 / 2.
  EXPECT_EQ(clock_of(host, host.onode(5, 10251)).multiply, 33);
  EXPECT_EQ(clock_of(host, host.onode(5, 7747)), (CLOCK{10, 2, {over(host.edge_from(5, 6766, host.onode(5, 7747)))}}));
  EXPECT_NE(host.edge_from(6, 3259, host.onode(6, 7772)), nullptr);
  EXPECT_EQ(clock_of(host, host.onode(7, 4510)), (CLOCK{1, 1, {over(host.edge_from(7, 5979, host.onode(7, 4510)), 12500)}}));
  // LC PLL: 10000 x 1 / (4 x 10) = 250 ps on 10372; 10378 an edge only.
  EXPECT_EQ(generated_period(host, host.onode(8, 10372)), 250);
  EXPECT_TRUE(clock_info_of(host.netlist(), host.onode(8, 10378)->get_id()).empty());
  // The arc-built deserializer: the hook's clock on its input (x 20 / 2), none on 10251.
  EXPECT_EQ(clock_of(host, host.inode(9, 6766)), (CLOCK{20, 2, {}, true}));
  EXPECT_TRUE(clock_info_of(host.netlist(), host.onode(9, 10251)->get_id()).empty());
  EXPECT_EQ(clock_count(host), 9u);
  EXPECT_EQ(jitter_count(host), 0u);
  expect_update_only_runs_add_nothing(quendov_fixture());
}

// ---------------------------------------------------------------------------------------------
// The clock blocks of the shipped channel

namespace {

std::string hssi_example() { return std::string(ZEP_EXAMPLE_DIR) + "/torvexv_hssi.fx"; }

}  // namespace

TEST(TorvexVHssiClocksExample, ClockChainAtItsKeyPoints) {
  TORVEXV_HOST host(hssi_example());
  ASSERT_EQ(host.build(), "");
  expect_no_sourceless_edge(host);
  // The PLL's 6872 at 4000 ps feeds the LC PLL, whose reference is its own 10000 ps parameter:
  // 500 ps on 10372, 1000 on 10371, 20000 on 6877.
  EXPECT_EQ(generated_period(host, host.onode(201, 6872)), 4000);
  EXPECT_EQ(generated_period(host, host.onode(202, 10372)), 500);
  EXPECT_EQ(generated_period(host, host.onode(202, 10371)), 1000);
  EXPECT_EQ(generated_period(host, host.onode(202, 6877)), 20000);
  // The clock generation block in x1 mode on the 500 ps clock: 7754 x 10, 7757 x 2, 7765[1] x 40.
  EXPECT_EQ(500 * clock_of(host, host.onode(204, 7765, 1)).multiply, 20000);
  EXPECT_EQ(clock_of(host, host.onode(204, 7754)).multiply, 10);
  EXPECT_EQ(clock_of(host, host.onode(204, 7757)).multiply, 2);
  EXPECT_NE(host.edge_from(205, 786, host.onode(205, 7769), 1), nullptr);
  EXPECT_EQ(clock_of(host, host.onode(206, 7747)).multiply, 20);
  EXPECT_EQ(generated_period(host, host.onode(203, 10240)), 3000);
  EXPECT_NE(host.edge_from(208, 5979, host.onode(208, 4510)), nullptr);
  EXPECT_NE(host.edge_from(209, 6709, host.onode(209, 4510)), nullptr);
  EXPECT_TRUE(host.onode(211, 10275)->is_reg());
  EXPECT_EQ(clock_of(host, host.onode(210, 10245)).multiply, 64);
}

TEST(TorvexVHssiClocksExample, UpdateOnlyRebuildAndInterconnects) {
  expect_update_only_runs_add_nothing(hssi_example(), {{210, 9512, 10245, 15201, 5201}, {211, 8351, 10245, 15205, 5205}});
  expect_rebuild_equals_fresh_build(
      hssi_example(), {{"outreg arc", zep_set_arc(210, GNR_ARC_IO, 9512, 10245, 777, 77), {210}},
                       {"inreg arc", zep_set_arc(211, GNR_ARC_IB, 6335, 235, 888, 88), {211}}});
  expect_interconnect_update_rewrites_the_interconnect_delays_only(hssi_example(), 211, 6335);
}
