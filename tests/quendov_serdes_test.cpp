// The QuendoV serializer blocks: the SERDES DPA receiver and the IR FIFO / user SERDES block,
// their hand-written builds (registers, edges, register timing, auto-constraint records, the
// receiver clock's description and the TCCS), the model-arc post-processes that find the
// arc-built registers by name, the IR FIFO's clock jitter step and the receiver's
// clock-constraint hook. The blocks run through a family-8 class of the test's own that routes
// their visits to the builders. Values come from the device catalogue
// (examples/quendov_catalogue.fx: an arc's maximum is 10000 + its number and its minimum
// the number; a register's timing value is 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

class TEST_SERDES_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  void visit_torvexv_serdes_dpa(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_quendov_serdes_dpa(atom, oterm, edge);
  }
  void visit_torvexv_ir_fifo_userdes(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_quendov_ir_fifo_userdes(atom, oterm, edge);
  }
};

const ZEP_FAMILY_CLASS* serdes_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[zep_family_class_of(8)].make = zep_make_visitor<TEST_SERDES_VISITOR>;
  return s_classes;
}

struct SERDES_HOST : KALDO_HOST {
  explicit SERDES_HOST(const std::string& text) : KALDO_HOST(text) { use_classes(serdes_classes()); }
};

// Pin 1 drives the clocks and pin 2 the data. `header` goes after the family line.
const char* const k_sources = "atom 1 221 top|clk\n  out 116 0\natom 2 221 top|data\n  out 116 0\n";

std::string qd_design(const std::string& atoms, const std::string& header = "") {
  return "include quendov_catalogue.fx\nfamily 8\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" + header + k_sources + atoms;
}

// A receiver (atom 10) with its serial input 3367 from the data pin, the DPA clock 3376 from the
// clock pin, the capture data 3375 and input 3366 from the data pin, and `lines`.
std::string dpa_atom(const std::string& lines, uint32_t id = 10) {
  return "atom " + std::to_string(id) + " 385 top|dpa" + std::to_string(id) +
         "\n  in 3367 0 <- 2.116.0\n  in 3376 0 <- 1.116.0\n  in 3375 0 <- 2.116.0\n  in 3366 0 <- 2.116.0\n"
         "  in 3372 0 <- 1.116.0\n  in 3378 0 <- 1.116.0\n  out 4600 6\n" +
         lines;
}

std::string id(const RBQ_NODE* node) { return std::to_string(node->get_id()); }

// The design text with the first `line` taken out, or replaced.
std::string replaced(std::string design, const std::string& line, const std::string& by = "") {
  const size_t at = design.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) design.replace(at, line.size(), by);
  return design;
}

RBQ_NODE* named(KALDO_HOST& host, const std::string& name) { return torvexv_named(host, name); }

// The register timing of buried type b with the set-up time of timing value 191 in its place.
void expect_capture_timing(const RBQ_NODE* node, int32_t b, int32_t tsu) {
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCO), torvexv_ptv(b, 7));
  EXPECT_EQ(node->get_micro_delay(RBQ_TSU), tsu);
  EXPECT_EQ(node->get_micro_delay(RBQ_TH), torvexv_ptv(b, 9));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SERDES DPA, hand-written

TEST(QuendoVSerdes, DpaClockingClocksFromTheDpaClockAndDescribesTheFastClock) {
  // Parameter 44 set, 42 clear, J = 10: every clock edge from 3376; the capture register on the
  // falling edge; output 4605's description multiplies the DPA clock's period by J.
  SERDES_HOST host(qd_design(dpa_atom("  p bool 44 1\n  p int 406 10\n  tv 575 125\n  tv 191 1919\n"
                                      "  out 4603 0\n  out 4605 0\n") +
                             torvexv_pin(20, "10.4603.0") + torvexv_pin(22, "10.4605.0") +
                             torvexv_pin(24, "10.4600.6")));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3376, host.onode(10, 4603))), kaldo_arc(5305));
  EXPECT_EQ(host.edge_from(10, 3367, host.onode(10, 4603)), nullptr);
  RBQ_NODE* fast = host.onode(10, 4605);
  RBQ_EDGE* fast_edge = host.edge_from(10, 3376, fast);
  EXPECT_EQ(kaldo_cell_values(fast_edge), kaldo_arc(5316));
  // The capture register: "NEG_CAP_DFF", inverted clock, capture flag, set-up time 1919.
  RBQ_NODE* capture = host.onode(10, 4600, 6);
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(named(host, "top|dpa10~NEG_CAP_DFF"), capture);
  EXPECT_EQ(capture->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK | 0x400u);
  expect_capture_timing(capture, 162, 1919);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3375, capture)), kaldo_arc(5307));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3376, capture)), kaldo_arc(5311));
  EXPECT_EQ(kaldo_records_of(host, 10), std::vector<std::string>{"2 0 " + id(capture) + " 0 0"});
  // The description on 4605: atom 10, J = 10 over 1, 50/100, the clock pin's output, the edge
  // as its input clock without a period, first flag byte clear and the second one set.
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, fast);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(fast_edge, nullptr);
  EXPECT_EQ(info->m_atom_id, 10);
  EXPECT_EQ(info->multiply_period_by, 10);
  EXPECT_EQ(info->divide_period_by, 1);
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->get_source_oterm(), host.oterm(1, 116));
  ASSERT_EQ(info->get_in_clk_periods().size(), 1u);
  EXPECT_EQ(info->get_in_clk_periods()[0].edge_id, fast_edge->get_id());
  EXPECT_EQ(info->clock_flag, 0);
  EXPECT_EQ(info->serdes_flag, 1);
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u);
  EXPECT_EQ(host.netlist().get_tccs(), 125);
}

TEST(QuendoVSerdes, WithoutDpaClockingEveryClockComesFromTheSerialInput) {
  // Parameter 44 clear, 42 set: rising-edge capture clocked by 3367, no description.
  SERDES_HOST host(qd_design(dpa_atom("  p bool 42 1\n  p int 406 10\n  out 4603 0\n  out 4605 0\n") +
                             torvexv_pin(20, "10.4603.0") + torvexv_pin(22, "10.4605.0") +
                             torvexv_pin(24, "10.4600.6")));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3367, host.onode(10, 4603))), kaldo_arc(5304));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3367, host.onode(10, 4605))), kaldo_arc(5315));
  RBQ_NODE* capture = host.onode(10, 4600, 6);
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(named(host, "top|dpa10~POS_CAP_DFF"), capture);
  EXPECT_EQ(capture->get_flags(), RBQ_NODE_FLAG_REGISTER | 0x400u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3375, capture)), kaldo_arc(5306));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3367, capture)), kaldo_arc(5308));
  EXPECT_EQ(host.edge_from(10, 3376, capture), nullptr);
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
}

TEST(QuendoVSerdes, ClockOutputsFromInputsOutsideTheCoreClockSet) {
  // 3372 and 3378 are not in the core's clock-input set: their clock edges are still made.
  SERDES_HOST host(qd_design(dpa_atom("  out 4597 0\n  out 4598 0\n  out 4602 0\n  out 4599 0\n") +
                             torvexv_pin(20, "10.4597.0") + torvexv_pin(22, "10.4598.0") +
                             torvexv_pin(24, "10.4602.0") + torvexv_pin(26, "10.4599.0")));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3372, host.onode(10, 4597))), kaldo_arc(5301));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3378, host.onode(10, 4598))), kaldo_arc(5302));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3366, host.onode(10, 4602))), kaldo_arc(5303));
  // A plain output: a bare comb node.
  RBQ_NODE* plain = host.onode(10, 4599);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->get_node_type(), RBQ_COMB_NODE);
  EXPECT_EQ(plain->fanin_edges_size(), 0u);
}

TEST(QuendoVSerdes, OutputFourSixZeroFourShapes) {
  struct CASE {
    const char* lines;
    int32_t node_type;
    uint32_t flags;
    int32_t arc;
    bool record;
  } cases[] = {
      {"  p bool 48 1\n", RBQ_COMB_NODE, 0x1000u, 5312, false},
      {"  p bool 52 1\n", RBQ_COMB_NODE, 0x3000u, 5312, false},
      {"  p bool 48 1\n  p bool 51 1\n", RBQ_COMB_NODE, 0x1000u, 5312, false},
      {"  p bool 51 1\n", RBQ_REG_NODE, RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK | 0x1000u, 5313, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lines);
    SERDES_HOST host(qd_design(dpa_atom(std::string(c.lines) + "  out 4604 0\n") + torvexv_pin(20, "10.4604.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(10, 4604);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_node_type(), c.node_type);
    EXPECT_EQ(out->get_flags(), c.flags);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 3366, out)), kaldo_arc(c.arc));
    if (c.record) kaldo_expect_micro_delays(out, 22);
    EXPECT_EQ(kaldo_records_of(host, 10),
              c.record ? std::vector<std::string>{"2 " + id(out) + " 0 0 0"} : std::vector<std::string>{});
  }
}

TEST(QuendoVSerdes, AlternativeInputLeavesNoCaptureRegister) {
  SERDES_HOST host(qd_design(dpa_atom("  in 225 0 <- 2.116.0\n") + torvexv_pin(24, "10.4600.6")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* node = host.onode(10, 4600, 6);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get_node_type(), RBQ_COMB_NODE);
  EXPECT_EQ(node->fanin_edges_size(), 0u);
  EXPECT_EQ(named(host, "top|dpa10~NEG_CAP_DFF"), nullptr);
  EXPECT_TRUE(kaldo_records_of(host, 10).empty());
}

TEST(QuendoVSerdes, TwoConnectedCaptureTermsGiveOneCaptureRegister) {
  // Term 4600.0 is read first: the build makes the capture register once, and the visit of
  // 4600.0, which has no node of its own, ends with the hand-over's warning.
  SERDES_HOST host(qd_design(dpa_atom("  out 4600 0\n") + torvexv_pin(20, "10.4600.0") +
                             torvexv_pin(24, "10.4600.6")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* capture = host.onode(10, 4600, 6);
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(host.edge_ids_into(capture).size(), 2u);  // one data edge, one clock edge
  EXPECT_EQ(kaldo_records_of(host, 10).size(), 1u);
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type").size(), 1u);
}

TEST(QuendoVSerdes, TheFirstBlockSetsTheTccsOnce) {
  // Two receivers and an IR FIFO: the first receiver's value stays, with one debug line.
  SERDES_HOST host(qd_design(dpa_atom("  tv 575 125\n", 10) + dpa_atom("  tv 575 126\n", 12) +
                             "atom 14 553 top|fifo\n  tv 575 127\n  in 6889 0 <- 1.116.0\n  out 7834 0\n" +
                             torvexv_pin(20, "10.4600.6") + torvexv_pin(22, "12.4600.6") +
                             torvexv_pin(24, "14.7834.0")));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.netlist().get_tccs(), 125);
  EXPECT_EQ(host.debug_lines_with("Found constant TCCS = ").size(), 1u);
  EXPECT_EQ(host.debug_lines_with("Found constant TCCS = 125").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// IR FIFO / user SERDES, hand-written

namespace {

// An IR FIFO (atom 10) of width 4 clocked by the clock pin, its data and bit-slip clear from the
// data pin, with `lines`; the observable terms of the input and bit-slip registers are there.
std::string fifo_atom(const std::string& lines, uint32_t atom_id = 10) {
  std::string d = "atom " + std::to_string(atom_id) + " 553 top|fifo" + std::to_string(atom_id) + "\n  p uint 518 4\n  in 6889 0 <- 1.116.0\n  in 5907 0 <- 2.116.0\n";
  for (int i = 0; i < 4; ++i) d += "  in 6888 " + std::to_string(i) + " <- 2.116.0\n";
  return d + "  out 7841 0\n  out 6558 118\n" + lines;
}

}  // namespace

TEST(QuendoVSerdes, FifoRegistersRecordsAndTheExtendedInputClock) {
  SERDES_HOST host(qd_design(fifo_atom("  out 7844 0\n  out 7845 0\n") + torvexv_pin(20, "10.7844.0") +
                             torvexv_pin(22, "10.7845.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* rx = host.onode(10, 7844);
  kaldo_expect_micro_delays(rx, 23);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 6889, rx)), kaldo_arc(5401));
  RBQ_NODE* tx = host.onode(10, 7845);
  kaldo_expect_micro_delays(tx, 173);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 6889, tx)), kaldo_arc(5403));
  // The input register: four data edges, and its clock edge (6889 -> 98, arc 5405) extended by
  // the Tco of 98 (39807) and the arc 98 -> 17 (5406) on rise-rise and fall-fall of both corners.
  RBQ_NODE* in = host.onode(10, 7841);
  kaldo_expect_micro_delays(in, 17);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 6888, in, i)), kaldo_arc(5407)) << i;
  RBQ_EDGE* clock = host.edge_from(10, 6889, in);
  ASSERT_NE(clock, nullptr);
  const int32_t max = 15405 + 39807 + 15406, min = 5405 + 39807 + 5406;
  EXPECT_EQ(kaldo_cell_values(clock), (std::vector<int32_t>{max, 15405, 15405, max, min, 5405, 5405, min}));
  EXPECT_EQ(clock->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  // Kind 1 for the receiver register (setup W, hold W - 1), kind 0 for the input register.
  EXPECT_EQ(kaldo_records_of(host, 10),
            (std::vector<std::string>{"1 " + id(rx) + " 0 4 3", "0 0 " + id(in) + " 3 3"}));
}

TEST(QuendoVSerdes, FifoBitSlipRegisterOncePerBuild) {
  // Two bit-slip outputs and a plain output after them: one bit-slip register with one clock,
  // one clear and one edge to the first bit-slip output's node.
  SERDES_HOST host(qd_design(fifo_atom("  out 4601 0\n  out 4601 1\n  out 7834 0\n") + torvexv_pin(20, "10.4601.0") +
                             torvexv_pin(22, "10.4601.1") + torvexv_pin(24, "10.7834.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* bit_slip = host.onode(10, 6558, 118);
  kaldo_expect_micro_delays(bit_slip, 118);
  EXPECT_EQ(host.edge_ids_into(bit_slip).size(), 2u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 6889, bit_slip)), kaldo_arc(5408));
  // The clear edge: the arc plus the register's clear path (timing value 10).
  const int32_t clear = torvexv_ptv(118, 10);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 5907, bit_slip)), kaldo_same4(15409 + clear, 5409 + clear));
  ASSERT_EQ(bit_slip->fanout_edges_size(), 1u);
  const std::vector<RBQ_EDGE*> out = host.edges(bit_slip, host.onode(10, 4601, 0));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(out[0]), kaldo_arc(5410));
  EXPECT_EQ(host.onode(10, 4601, 1)->fanin_edges_size(), 0u);
  EXPECT_EQ(host.onode(10, 7834)->get_node_type(), RBQ_COMB_NODE);
}

TEST(QuendoVSerdes, UpdateOnlyRunsAddNoRecordsTwice) {
  SERDES_HOST host(qd_design(dpa_atom("  p bool 44 1\n  p int 406 10\n  out 4605 0\n  out 4604 0\n  p bool 51 1\n") +
                             fifo_atom("  out 7844 0\n  out 7845 0\n  out 4601 0\n", 11) +
                             torvexv_pin(20, "10.4605.0") + torvexv_pin(22, "10.4600.6") + torvexv_pin(24, "10.4604.0") +
                             torvexv_pin(26, "11.7844.0") + torvexv_pin(28, "11.7845.0") + torvexv_pin(30, "11.4601.0")));
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> built = dump_without_values(host);
  // Two records of the receiver, two of the FIFO, the receiver clock's description.
  ASSERT_EQ(record_count(host), 5u);
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), built);
    EXPECT_EQ(record_count(host), 5u);
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u);
  }
}

// ---------------------------------------------------------------------------------------------
// Model-arc builds

namespace {

const char* const k_arc = " u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10\n";

std::string arc(uint32_t atom, const std::string& from, const std::string& to) {
  return "tm arc " + std::to_string(atom) + " " + from + " " + to + k_arc;
}

// The PLL DPA outputs that drive a receiver clock, the older (557) and the newer code (616):
// clock 6970 to output 7898.
const char* const k_dpa_outputs =
    "atomtype 557 in 6970 out 7898\n  arc io 6970 7898 u 0 = 15501 5501\n"
    "atomtype 616 in 6970 out 7898\n  arc io 6970 7898 u 0 = 15502 5502\n";

// A receiver built from the timing manager's arcs: DPA mode `mode`, the capture register
// POS_CAP_DFF (parameter 42) from 3375 and 3367, output 4605 from the DPA clock 3376 (`clock`
// its input line). Clock pin 1 drives 3367 and is an LVDS clock source.
std::string bcm_dpa_design(const std::string& lines, const std::string& more = "", int mode = 2,
                           const std::string& clock = "  in 3376 0 <- 1.116.0\n") {
  return "include quendov_catalogue.fx\nfamily 8\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" +
         std::string(k_dpa_outputs) +
         "atom 1 221 top|clk\n  out 116 0\n  fact lvds_clock_source 1\natom 2 221 top|data\n  out 116 0\n"
         "atom 10 385 top|dpa\n  p enum 207 " +
         std::to_string(mode) + "\n  p bool 42 1\n  tv 575 125\n  tv 191 1919\n  in 3367 0 <- 1.116.0\n"
         "  in 3375 0 <- 2.116.0\n" + clock + "  out 4605 0\n" + lines + torvexv_pin(20, "10.4605.0") + more +
         "tm bcm 10\n" + arc(10, "in.3375.0", "bur.161.0") + arc(10, "in.3367.0", "bur.161.0") +
         arc(10, "in.3376.0", "out.4605.0");
}

}  // namespace

TEST(QuendoVSerdes, ModelArcReceiverMarksItsCaptureRegister) {
  SERDES_HOST host(bcm_dpa_design(""));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* capture = named(host, "top|dpa~POS_CAP_DFF");
  ASSERT_NE(capture, nullptr);
  EXPECT_NE(capture->get_flags() & 0x400u, 0u);
  EXPECT_EQ(capture->get_micro_delay(RBQ_TSU), 1919);
  EXPECT_EQ(kaldo_records_of(host, 10), std::vector<std::string>{"2 0 " + id(capture) + " 0 0"});
  EXPECT_EQ(host.netlist().get_tccs(), 125);
  EXPECT_EQ(host.debug_lines_with("Found constant TCCS = 125").size(), 1u);
  // Parameter 44 clear: the clock-constraint hook adds no description.
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
  // An update-only run keeps the one record.
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(kaldo_records_of(host, 10).size(), 1u);
}

TEST(QuendoVSerdes, ModelArcReceiverCases) {
  struct CASE {
    const char* what;
    std::string lines;
    int mode;
    bool lvds_clock;
    size_t records;
    int32_t tccs;
  } cases[] = {
      {"no DPA", "", 0, true, 0, 125},
      {"mode 1: no TCCS", "", 1, true, 1, static_cast<int32_t>(0x80000001)},
      {"alternative input", "  in 225 0 <- 2.116.0\n", 2, true, 0, 125},
      {"parameter 36", "  p bool 36 1\n", 2, true, 0, 125},
      {"plain clock source", "", 2, false, 0, 125},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::string design = bcm_dpa_design(c.lines, "", c.mode);
    if (!c.lvds_clock) design = replaced(design, "  fact lvds_clock_source 1\n");
    SERDES_HOST host(design);
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(kaldo_records_of(host, 10).size(), c.records);
    EXPECT_EQ(host.netlist().get_tccs(), c.tccs);
  }
}

TEST(QuendoVSerdes, ClockConstraintMultipliesByTheOlderDpaOutputsFactor) {
  // The DPA clock comes from a PLL DPA output (atom 5, built from its arcs, factor 3): for the
  // older code 557 the description multiplies by 3 x J, for 616 by J only.
  for (const char* type : {"557", "616"}) {
    SCOPED_TRACE(type);
    const std::string dpa_out = std::string("atom 5 ") + type + " top|dpaout\n  p int 424 3\n  in 6970 0 <- 1.116.0\n"
                                "  out 7898 0\ntm bcm 5\n" + arc(5, "in.6970.0", "out.7898.0");
    SERDES_HOST host(bcm_dpa_design("  p bool 44 1\n  p int 406 8\n", dpa_out, 2, "  in 3376 0 <- 5.7898.0\n"));
    ASSERT_EQ(host.build(), "");
    const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, host.inode(10, 3376));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_atom_id, 10);
    EXPECT_EQ(info->get_source_oterm(), host.oterm(5, 7898));
    EXPECT_EQ(info->multiply_period_by, std::string(type) == "557" ? 24 : 8);
    EXPECT_EQ(info->divide_period_by, 1);
    EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
    EXPECT_EQ(info->clock_flag, 0);
    EXPECT_TRUE(info->get_in_clk_periods().empty());
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u);
    // Update-only runs leave the descriptions alone.
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u);
  }
}

TEST(QuendoVSerdes, DivisionFactorSwitchIsReadOnce) {
  // Off before the first hook: J only, and still so after the setting returns to on.
  const std::string dpa_out = "atom 5 557 top|dpaout\n  p int 424 3\n  in 6970 0 <- 1.116.0\n  out 7898 0\n"
                              "tm bcm 5\n" + arc(5, "in.6970.0", "out.7898.0");
  const std::string design = bcm_dpa_design("  p bool 44 1\n  p int 406 8\n", dpa_out, 2, "  in 3376 0 <- 5.7898.0\n");
  for (const char* value : {"off", "on"}) {
    SCOPED_TRACE(value);
    SERDES_HOST host(design + "switch zep_use_dpa_output_atom_clock_division_factor " + value + "\n");
    ASSERT_EQ(host.build(), "");
    const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, host.inode(10, 3376));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->multiply_period_by, 8);
  }
}

TEST(QuendoVSerdes, NoFalsePathSwitchDropsThePostProcessesKindTwoRecords) {
  const std::string on = "switch zep_do_not_false_path_lvds_input_and_output on\n";
  SERDES_HOST host(bcm_dpa_design("") + on);
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(kaldo_records_of(host, 10).empty());
  // The hand-written receiver keeps its capture record.
  SERDES_HOST hand(qd_design(dpa_atom("") + torvexv_pin(24, "10.4600.6")) + on);
  ASSERT_EQ(hand.build(), "");
  EXPECT_EQ(kaldo_records_of(hand, 10).size(), 1u);
}

namespace {

// An IR FIFO built from arcs (atom 10) of FIFO mode `mode` and width 2, on device family
// `device`: receiver registers RX_OUTPUT_DFF_i behind 7844.i (mode 3), transmitter input
// registers TX_INPUT_DFF_i from 6888.i and TX_OUTPUT_DFF behind 7845 (mode 4), the bit-slip
// register BIT_SLIP_IN_DFF behind 4601 (mode 2); output 4195 from clock 6889 and the jitter
// clock 6884. Clock pin 1 is an LVDS clock source.
std::string bcm_fifo_design(int mode, int device, const std::string& lines, int width = 2) {
  std::string d = "atom 10 553 top|fifo\n  p enum 5019 " + std::to_string(mode) + "\n  p uint 518 " +
                  std::to_string(width) + "\n  tv 575 125\n  tv 191 1919\n  in 6889 0 <- 1.116.0\n  in 6884 0 <- 1.116.0\n" +
                  lines + "  in 6888 0 <- 2.116.0\n  in 6888 1 <- 2.116.0\n  out 4195 0\n";
  std::string pins = torvexv_pin(20, "10.4195.0");
  std::string arcs = arc(10, "in.6889.0", "out.4195.0");
  if (mode == 3) {
    d += "  out 7844 0\n  out 7844 1\n";
    for (int i = 0; i < 2; ++i) {
      const std::string b = "bur.21." + std::to_string(i);
      arcs += arc(10, "in.6889.0", b) + arc(10, b, "out.7844." + std::to_string(i));
      pins += torvexv_pin(30 + i, "10.7844." + std::to_string(i));
    }
  } else if (mode == 4) {
    d += "  out 7845 0\n";
    for (int i = 0; i < 2; ++i) arcs += arc(10, "in.6888." + std::to_string(i), "bur.17." + std::to_string(i));
    arcs += arc(10, "in.6889.0", "bur.21.0") + arc(10, "bur.21.0", "out.7845.0");
    pins += torvexv_pin(30, "10.7845.0");
  } else {
    d += "  out 4601 0\n";
    arcs += arc(10, "in.6889.0", "bur.118.0") + arc(10, "bur.118.0", "out.4601.0");
    pins += torvexv_pin(30, "10.4601.0");
  }
  const std::string text = "include quendov_catalogue.fx\nfamily 8 device " + std::to_string(device) +
                           "\nnew_vke 1\ndevice int 50 17\ndevice location 17\natom 1 221 top|clk\n  out 116 0\n  fact lvds_clock_source 1\n"
                           "atom 2 221 top|data\n  out 116 0\n";
  return text + d + pins + "tm bcm 10\n" + arcs + "tm jitter 10 in 6884 0 q 3 40 50 -30 -20\n";
}

std::vector<std::string> names_of_records(KALDO_HOST& host, const std::vector<std::string>& names,
                                          const std::vector<std::string>& formats) {
  std::vector<std::string> out;
  for (size_t k = 0; k < names.size(); ++k) {
    RBQ_NODE* node = named(host, "top|fifo~" + names[k]);
    EXPECT_NE(node, nullptr) << names[k];
    std::string f = formats[k];
    f.replace(f.find('@'), 1, node ? id(node) : "?");
    out.push_back(f);
  }
  return out;
}

}  // namespace

TEST(QuendoVSerdes, ModelArcFifoRecordsByMode) {
  struct CASE {
    const char* what;
    int mode, device;
    std::string lines;
    std::vector<std::string> names, records;
    int32_t tccs;
  } cases[] = {
      {"receiver", 3, 8, "  p bool 633 0\n", {"RX_OUTPUT_DFF_0", "RX_OUTPUT_DFF_1"}, {"1 @ 0 2 1", "1 @ 0 2 1"},
       static_cast<int32_t>(0x80000001)},
      {"receiver with soft CDR", 3, 8, "  p bool 633 1\n", {}, {}, static_cast<int32_t>(0x80000001)},
      {"transmitter", 4, 17, "  p bool 632 0\n  p bool 631 0\n", {"TX_INPUT_DFF_0", "TX_INPUT_DFF_1", "TX_OUTPUT_DFF"},
       {"0 0 @ 1 1", "0 0 @ 1 1", "2 @ 0 0 0"}, 125},
      {"transmitter clock output", 4, 8, "  p bool 632 0\n  p bool 631 1\n", {"TX_INPUT_DFF_0", "TX_INPUT_DFF_1"},
       {"0 0 @ 1 1", "0 0 @ 1 1"}, static_cast<int32_t>(0x80000001)},
      {"bit slip", 2, 17, "", {"BIT_SLIP_IN_DFF"}, {"2 0 @ 0 0"}, static_cast<int32_t>(0x80000001)},
      {"bit slip on another device family", 2, 8, "", {}, {}, static_cast<int32_t>(0x80000001)},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    SERDES_HOST host(bcm_fifo_design(c.mode, c.device, c.lines));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(kaldo_records_of(host, 10), names_of_records(host, c.names, c.records));
    EXPECT_EQ(host.netlist().get_tccs(), c.tccs);
    if (c.mode == 2) {
      RBQ_NODE* bit_slip = named(host, "top|fifo~BIT_SLIP_IN_DFF");
      ASSERT_NE(bit_slip, nullptr);
      EXPECT_EQ((bit_slip->get_flags() & 0x400u) != 0, c.device == 17);
      EXPECT_EQ(bit_slip->get_micro_delay(RBQ_TSU) == 1919, c.device == 17);
    }
  }
}

TEST(QuendoVSerdes, ModelArcFifoClockJitterOnOutputFourOneNineFive) {
  // Query 3 of the jitter clock's routing jitter gives type 3 with the larger upper and the
  // smaller lower value.
  SERDES_HOST host(bcm_fifo_design(3, 8, "  p bool 633 1\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_jitter_of(host, host.onode(10, 4195)), std::vector<std::string>{"12/3/50/-30"});
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(QuendoVSerdes, InternalErrorTexts) {
  const std::string w = "wuh_current_interface()->get_";
  const std::string tx = fifo_atom("  out 7845 0\n") + torvexv_pin(20, "10.7845.0");
  struct CASE {
    std::string design;
    std::string text;
  } cases[] = {
      // The transmitter input register's clock edge must be positive unate, on the new device
      // database; the observable terms must be there.
      {qd_design(fifo_atom("  arc ib 6889 98 u 1 = 15405 5405\n  out 7845 0\n") + torvexv_pin(20, "10.7845.0")),
       "delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE"},
      {replaced(qd_design(tx), "new_vke 1", "new_vke 0"), "Unsupported device"},
      {qd_design(replaced(tx, "  out 7841 0\n")), "Cannot get observable oterm for IR_FIFO_USERDES INPUT_DFF"},
      {qd_design(replaced(fifo_atom("  out 4601 0\n"), "  out 6558 118\n") + torvexv_pin(20, "10.4601.0")),
       "Cannot find observable oterm for IR FIFO USERDES BIT_SLIP_DFF"},
      // Model-arc builds: missing parameters and registers.
      {replaced(bcm_fifo_design(3, 8, ""), "  p enum 5019 3\n"),
       "wuh_iface->get_enum_data(gnr_node, WUH_ENUM_A_RB_FIFO_MODE, &rb_fifo_mode)"},
      {replaced(bcm_fifo_design(3, 8, "  p bool 633 0\n"), "  p uint 518 2\n"),
       w + "uint_data(gnr_node, WUH_UINT_IR_FIFO_USERDES_A_RB_DATA_WIDTH, &data_width)"},
      {bcm_fifo_design(3, 8, ""), w + "bool_data(gnr_node, WUH_BOOL_IR_FIFO_USERDES_A_ENABLE_SOFT_CDR, &soft_cdr)"},
      {bcm_fifo_design(4, 8, "  p bool 631 0\n"),
       w + "bool_data(gnr_node, WUH_BOOL_IR_FIFO_USERDES_A_RB_BYPASS_SERIALIZER, &bypass_serializer)"},
      {bcm_fifo_design(4, 8, "  p bool 632 0\n"),
       w + "bool_data(gnr_node, WUH_BOOL_IR_FIFO_USERDES_A_RB_TX_OUTCLK, &is_used_as_outclk)"},
      // A third connected bit that the arcs gave no register.
      {bcm_fifo_design(3, 8, "  p bool 633 0\n  out 7844 2\n", 3) + torvexv_pin(45, "10.7844.2"),
       "output_reg_node != NULL"},
      {bcm_fifo_design(4, 8, "  p bool 632 0\n  p bool 631 0\n  in 6888 2 <- 2.116.0\n", 3), "input_reg_node != NULL"},
      {replaced(replaced(bcm_fifo_design(4, 8, "  p bool 632 0\n  p bool 631 0\n"), arc(10, "in.6889.0", "bur.21.0")),
                arc(10, "bur.21.0", "out.7845.0")),
       "output_reg_node"},
      {replaced(bcm_dpa_design(""), "  p bool 42 1\n"), "input_node != NULL"},
      {replaced(replaced(bcm_fifo_design(2, 17, ""), arc(10, "in.6889.0", "bur.118.0")),
                arc(10, "bur.118.0", "out.4601.0")),
       "input_node != NULL"},
      // An unconnected DPA clock input has no node.
      {replaced(bcm_dpa_design("  p bool 44 1\n", "", 2, "  in 3376 0\n"), arc(10, "in.3376.0", "out.4605.0")),
       "inclk_node != NULL"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    SERDES_HOST host(c.design);
    EXPECT_EQ(host.build(), c.text);
  }
}

TEST(QuendoVSerdes, UnsupportedOutputTypesAreOnlyDebugTexts) {
  // A term of a type neither block knows: the debug text, the other outputs built, the visit of
  // that term handed over with the frame's warning.
  for (const char* block : {"SERDES_DPA", "IR_FIFO_USERDES"}) {
    SCOPED_TRACE(block);
    const bool dpa = std::string(block) == "SERDES_DPA";
    SERDES_HOST host(qd_design((dpa ? dpa_atom("  out 4599 0\n") : fifo_atom("  out 7834 0\n")) +
                               "atom 15 221 top|odd\n  bit 5\n  in 117 0\n  out 116 0\n" +
                               torvexv_pin(20, dpa ? "10.4599.0" : "10.7834.0"),
                               "name out 9 DB_ODD_OUT\n"));
    host.design().netlist().add_oterm(host.atom(10), static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
    ASSERT_TRUE(host.design().netlist().connect(host.iterm(15, 117), host.oterm(10, 9)));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.debug_lines_with(std::string("ERROR: Unsupported ") + block + " output type DB_ODD_OUT").size(), 1u);
    EXPECT_NE(host.onode(10, dpa ? 4599 : 7834), nullptr);
    EXPECT_EQ(host.onode(10, 9), nullptr);
  }
}

TEST(QuendoVSerdes, EntryChecksOfTheDirectCalls) {
  // The operations are the base class's: any family's visitor serves for the direct calls.
  KALDO_HOST host(torvexv_design(TORVEXV_SOURCE));
  GNR_ATOM_NODE* atom = host.atom(1);
  const struct {
    std::function<void(ZEP_RECURSIVE_VISITOR&)> call;
    const char* text;
  } cases[] = {
      {[](ZEP_RECURSIVE_VISITOR& v) { v.build_quendov_serdes_dpa(nullptr, nullptr, nullptr); }, "gnr_node != 0"},
      {[&](ZEP_RECURSIVE_VISITOR& v) { v.build_quendov_ir_fifo_userdes(atom, nullptr, nullptr); },
       "original_oterm != 0"},
      {[](ZEP_RECURSIVE_VISITOR& v) { v.postprocess_quendov_serdes_dpa(nullptr); }, "gnr_node != NULL"},
      {[](ZEP_RECURSIVE_VISITOR& v) { v.postprocess_quendov_ir_fifo_userdes(nullptr); }, "gnr_node != NULL"},
      {[](ZEP_RECURSIVE_VISITOR& v) { v.postprocess_quendov_ir_fifo_userdes_clock(nullptr, nullptr); },
       "gnr_node != 0"},
      {[&](ZEP_RECURSIVE_VISITOR& v) { v.postprocess_quendov_ir_fifo_userdes_clock(atom, nullptr); },
       "original_oterm != 0"},
      {[](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_serdes_dpa_clock_constraint(nullptr); }, "gnr_node != NULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(host.with_visitor(c.call), c.text);
  }
}

TEST(QuendoVSerdes, TheFamilyClassBuildsBothBlocksAsTheTestClassDoes) {
  // The factory's family-8 class routes both blocks to their builders: the same netlist as the
  // test class's, with the receiver's capture register and the FIFO's bit-slip register.
  const std::string design = qd_design(dpa_atom("  p bool 44 1\n  p int 406 10\n  out 4605 0\n") +
                                       fifo_atom("  out 7844 0\n  out 7845 0\n  out 4601 0\n", 11) +
                                       torvexv_pin(20, "10.4605.0") + torvexv_pin(22, "10.4600.6") +
                                       torvexv_pin(26, "11.7844.0") + torvexv_pin(28, "11.7845.0") +
                                       torvexv_pin(30, "11.4601.0"));
  std::vector<std::string> shape;
  size_t records = 0;
  {
    SERDES_HOST test_class(design);
    ASSERT_EQ(test_class.build(), "");
    shape = test_class.shape();
    records = record_count(test_class);
  }
  KALDO_HOST family(design);
  ASSERT_EQ(family.build(), "");
  EXPECT_NE(named(family, "top|dpa10~NEG_CAP_DFF"), nullptr);
  EXPECT_NE(family.onode(11, 6558, 118), nullptr);
  EXPECT_EQ(family.shape(), shape);
  EXPECT_EQ(record_count(family), records);
}
