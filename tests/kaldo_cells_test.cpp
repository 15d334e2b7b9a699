// The Kaldo logic cells, registers and small fixed blocks, built through the exports: the nodes,
// register timing and edges of each handler, worked out by hand from the device catalogue (an
// arc's maximum is 10000 + its number and its minimum the number; a register's timing value is
// 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include "kaldo_test_support.h"

namespace {

// A source block (261) whose output 3 drives every input of the atom under test.
const char* const k_source = "atom 1 261 top|src\n  out 3 0\n";

// The end of a path: an output buffer (atom `id`) reading `source` ("<atom>.<type>.<index>") and
// the output pad it drives (`id` + 1), which the walk starts from.
std::string reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 255 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" +
         "atom " + std::to_string(id + 1) + " 257 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// The register micro delays of buried type b: Tco, Tsu, Th, TCLKH, TCLKL and the minimum period.
void expect_micro_delays(const RBQ_NODE* node, int32_t b) {
  ASSERT_NE(node, nullptr);
  const int32_t base = 30000 + 100 * b;
  EXPECT_EQ(node->get_micro_delay(RBQ_TCO), base + 7);
  EXPECT_EQ(node->get_micro_delay(RBQ_TSU), base + 8);
  EXPECT_EQ(node->get_micro_delay(RBQ_TH), base + 9);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKH), base + 15);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKL), base + 16);
  EXPECT_EQ(node->get_micro_delay(RBQ_TMIN_PERIOD), base + 24);
}

// The node delay for timing analysis: the catalogue's buried-to-output arc n.
void expect_node_delay(KALDO_HOST& host, const RBQ_NODE* node, int32_t n) {
  const RBQ_DELAY* d = host.netlist().get_node_delay_for_sta(node);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->get_delay(RBQ_CELL, RBQ_MAX, 3), 10000 + n);
  EXPECT_EQ(d->get_delay(RBQ_CELL, RBQ_MIN, 6), n);
}

// The flip-flop (243) with every input driven, read by a LUT.
std::string ff_design(int32_t impl) {
  std::string d = k_source;
  d += "atom 2 243 top|ff\n  impl " + std::to_string(impl) + "\n";
  for (int in : {7, 6, 19, 30, 29, 31, 8, 1}) d += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
  d += "  out 10 0\n" + reader(3, "2.10.0");
  return kaldo_design(d);
}

}  // namespace

TEST(KaldoCells, FlipFlopWithPresetHasClockClearDataAndPresetEdgesAndItsRegisterTiming) {
  KALDO_HOST host(ff_design(394));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(2, 10);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->get_node_type(), RBQ_REG_NODE);
  EXPECT_TRUE(reg->is_reg());
  // Tsu and Th are not derated: the visitor's guard-band flag is off.
  expect_micro_delays(reg, 28);
  expect_node_delay(host, reg, 209);
  // Clock 7, clear 6, data 19, 30, 29, 31, 8, preset 1 (edge type 26), in this order.
  EXPECT_EQ(host.edge_types_into(reg), (std::vector<int32_t>{7, 6, 19, 30, 29, 31, 8, 26}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, reg)), kaldo_arc(201));
  // The clear and preset edges add the register's clear (10) and preset (17) path delays.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6, reg)), kaldo_same4(10202 + 32810, 202 + 32810));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 1, reg)), kaldo_same4(10208 + 32817, 208 + 32817));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 31, reg)), kaldo_arc(206));
  EXPECT_EQ(reg->get_clock_edges()->size(), 1u);
  EXPECT_EQ(reg->get_fanin_edges().size(), 2u);  // clear and preset
  EXPECT_EQ(reg->get_synch_edges()->size(), 5u);
  // The reader's input pin takes its interconnect edge from the register.
  RBQ_NODE* pin = host.inode(3, 9);
  ASSERT_EQ(pin->fanin_edges_size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(*pin->begin_fanin())->get_src_node_id(), reg->get_id());
}

TEST(KaldoCells, FlipFlopPhysicalImplementations) {
  struct CASE {
    int32_t impl;
    size_t edges;  // into the register
    const char* error;
  } cases[] = {
      {390, 7, ""}, {392, 7, ""}, {395, 8, ""}, {396, 8, ""}, {553, 8, ""},
      {400, 0, "Invalid physical implementation of the FF atom"},
  };
  for (const CASE& c : cases) {
    KALDO_HOST host(ff_design(c.impl));
    EXPECT_EQ(host.build(), c.error) << c.impl;
    // A build that stops keeps none of the edges whose sources were still queued.
    if (!*c.error) {
      EXPECT_EQ(host.edge_ids_into(host.onode(2, 10)).size(), c.edges) << c.impl;
    }
  }
}

TEST(KaldoCells, FlipFlopThatIsNotTimedBuildsNothingAndDropsItsWaitingEdge) {
  KALDO_HOST host(ff_design(397));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(2, 10), nullptr);
  RBQ_NODE* pin = host.inode(3, 9);
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->fanin_edges_size(), 0u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  EXPECT_EQ(host.debug_lines_with("Warning: no timing node for OPORT_10[0] of top|ff").size(), 1u);
}

TEST(KaldoCells, FlipFlopReachedThroughAnotherOutputStopsAfterItsRegister) {
  KALDO_HOST host(kaldo_design(std::string(k_source) +
                               "atom 2 243 top|ff\n  impl 390\n  in 7 0 <- 1.3.0\n  out 9 0\n" +
                               reader(3, "2.9.0")));
  EXPECT_EQ(host.build(), "otype == ::DB_REG_OUT");
  // The register was made before the check.
  EXPECT_NE(host.onode(2, 9), nullptr);
}

TEST(KaldoCells, LutEdgesFollowItsInputOrderAndAWireLutMarksItsCell) {
  KALDO_HOST host(kaldo_design(std::string(k_source) +
                               "atom 2 242 top|lut\n  p int 191 5\n  in 271 0 <- 1.3.0\n  in 14 0 <- 1.3.0\n"
                               "  in 13 0 <- 1.3.0\n  out 9 0\n"
                               "atom 3 242 top|lut2\n  in 12 0 <- 2.9.0\n  out 9 0\n" +
                               reader(4, "3.9.0"),
                           "kz 5 9\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* node = host.onode(2, 9);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get_node_type(), RBQ_COMB_NODE);
  // 13 before 14 before 271, whatever the order of the atom's terms.
  EXPECT_EQ(host.edge_types_into(node), (std::vector<int32_t>{13, 14, 271}));
  RBQ_EDGE* e13 = host.edge_from(2, 13, node);
  EXPECT_EQ(kaldo_cell_values(e13), kaldo_arc(102));
  EXPECT_EQ(e13->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 271, node)), kaldo_arc(109));
  EXPECT_TRUE(host.netlist().get_cell_from_atom_node_id(2)->is_pass_through());
  EXPECT_FALSE(host.netlist().get_cell_from_atom_node_id(3)->is_pass_through());
  // A LUT without driven inputs still gets its node.
  EXPECT_EQ(host.onode(3, 9)->fanin_edges_size(), 1u);
}

TEST(KaldoCells, TemperatureDiodeBusesCalibrationRegisterAndGeneratedClock) {
  const std::string atoms = std::string(k_source) +
                            "atom 2 249 top|tsd\n  wysiwyg 4901\n  p bool 248 1\n"
                            "  in 7 0 <- 1.3.0\n  in 8 0 <- 1.3.0\n  in 6 0 <- 1.3.0\n"
                            "  in 369 0 <- 1.3.0\n  in 369 1 <- 1.3.0\n"
                            "  out 552 0\n  out 552 1\n  out 552 2\n  out 552 3\n  out 523 0\n  out 523 1\n"
                            "  out 554 0\n  out 553 0\n"
                            "atom 3 242 top|lut\n  in 12 0 <- 2.552.0\n  in 13 0 <- 2.552.2\n  in 14 0 <- 2.553.0\n"
                            "  in 15 0 <- 2.523.1\n  out 9 0\n" +
                            reader(4, "3.9.0");
  KALDO_HOST host(kaldo_design(atoms, "portmap 4901 552 1 4\nportmap 4901 523 1 2\n"));
  ASSERT_EQ(host.build(), "");
  // Registers for the connected bits 0 and 2 of the bus, each with clock enable, clock, clear.
  for (int bit : {0, 2}) {
    RBQ_NODE* r = host.onode(2, 552, bit);
    ASSERT_NE(r, nullptr) << bit;
    EXPECT_TRUE(r->is_reg());
    expect_micro_delays(r, 205);
    expect_node_delay(host, r, 708);
    EXPECT_EQ(host.edge_types_into(r), (std::vector<int32_t>{8, 7, 6})) << bit;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, r)), kaldo_arc(701));
  }
  EXPECT_EQ(host.onode(2, 552, 1), nullptr);
  EXPECT_EQ(host.onode(2, 523, 0), nullptr);
  ASSERT_NE(host.onode(2, 523, 1), nullptr);
  EXPECT_EQ(host.onode(2, 523, 1)->get_node_type(), RBQ_COMB_NODE);
  // Output 554 exists: its node is made although nothing reads it.
  ASSERT_NE(host.onode(2, 554), nullptr);
  RBQ_NODE* done = host.onode(2, 553);
  expect_micro_delays(done, 206);
  expect_node_delay(host, done, 709);
  EXPECT_EQ(host.edge_types_into(done), (std::vector<int32_t>{8, 7, 6, 369, 369}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 369, done, 1)), kaldo_arc(707));
  // The generated clock: the clock input's pin, 40 times the period of the source clock, which
  // the pin takes its interconnect edge from.
  RBQ_NODE* clk_pin = host.inode(2, 7);
  ASSERT_NE(clk_pin, nullptr);
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_info_of(host.netlist(), clk_pin->get_id());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->m_atom_id, 2);
  EXPECT_EQ(infos[0]->multiply_period_by, 40);
  EXPECT_EQ(infos[0]->divide_period_by, 1);
  EXPECT_EQ(infos[0]->duty_cycle, BIG_FRACTION(1, 2));
  EXPECT_EQ(infos[0]->get_source_oterm(), host.oterm(1, 3));
  ASSERT_EQ(clk_pin->fanin_edges_size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(*clk_pin->begin_fanin())->get_src_node_id(), host.onode(1, 3)->get_id());
  EXPECT_EQ(clk_pin->fanout_edges_size(), 3u);  // the clocks of the two bus registers and of 553
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});

  // An update-only run adds no second clock record.
  EXPECT_EQ(host.update(2), "");
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u);
}

TEST(KaldoCells, TemperatureDiodeWithoutItsParameterHasNoGeneratedClock) {
  for (const char* param : {"", "  p bool 248 0\n"}) {
    KALDO_HOST host(kaldo_design(std::string(k_source) + "atom 2 249 top|tsd\n" + param +
                                 "  in 7 0 <- 1.3.0\n  out 553 0\n" + reader(3, "2.553.0")));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
  }
  KALDO_HOST host(kaldo_design(std::string(k_source) + "atom 2 249 top|tsd\n  in 7 0 <- 1.3.0\n  out 552 0\n" +
                               reader(3, "2.552.0")));
  EXPECT_EQ(host.build(), "tsdcaldone_oterm != 0");
}

TEST(KaldoCells, BiasGeneratorAndTwoRegisterBlock) {
  KALDO_HOST host(kaldo_design(std::string(k_source) +
                               "atom 2 244 top|bias\n  in 7 0 <- 1.3.0\n  in 80 0 <- 1.3.0\n  in 258 0 <- 1.3.0\n"
                               "  out 3 0\n"
                               "atom 4 260 top|regs\n  in 385 0 <- 1.3.0\n  in 387 0 <- 1.3.0\n  out 520 0\n"
                               "  out 357 0\n"
                               "atom 3 242 top|lut\n  in 12 0 <- 2.3.0\n  in 13 0 <- 4.520.0\n  in 14 0 <- 4.357.0\n"
                               "  out 9 0\n" +
                               reader(5, "3.9.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* bias = host.onode(2, 3);
  expect_micro_delays(bias, 201);
  expect_node_delay(host, bias, 305);
  EXPECT_EQ(host.edge_types_into(bias), (std::vector<int32_t>{7, 80, 258}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 258, bias)), kaldo_arc(304));
  struct REG {
    int32_t out, bur, clock_arc, data_arc, node_arc;
  } regs[] = {{520, 160, 1101, 1103, 1105}, {357, 144, 1106, 1108, 1110}};
  for (const REG& r : regs) {
    RBQ_NODE* n = host.onode(4, r.out);
    expect_micro_delays(n, r.bur);
    expect_node_delay(host, n, r.node_arc);
    // A clock edge has the clock's edge type, 7, whatever its input.
    EXPECT_EQ(host.edge_types_into(n), (std::vector<int32_t>{7, 387})) << r.out;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(4, 385, n)), kaldo_arc(r.clock_arc));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(4, 387, n)), kaldo_arc(r.data_arc));
  }
}

TEST(KaldoCells, UnsupportedOutputsOfTheBiasGeneratorAndTheTwoRegisterBlock) {
  // The bias generator stops with its own text; the two-register block builds nothing, says
  // nothing and drops the waiting edge.
  KALDO_HOST bias(kaldo_design("atom 2 244 top|bias\n  out 9 0\n" + reader(3, "2.9.0")));
  EXPECT_EQ(bias.build(), "ERROR: Unsupported BIASGEN output type OPORT_9[0]");
  EXPECT_EQ(bias.debug_lines_with("ERROR: Unsupported BIASGEN output type OPORT_9[0]").size(), 1u);
  KALDO_HOST regs(kaldo_design("atom 2 260 top|regs\n  out 9 0\n" + reader(3, "2.9.0")));
  EXPECT_EQ(regs.build(), "");
  EXPECT_EQ(regs.onode(2, 9), nullptr);
  EXPECT_EQ(regs.debug_lines_with("Unsupported output type").size(), 0u);
  EXPECT_EQ(regs.netlist().dangling_ids(), std::vector<std::string>{});
}

TEST(KaldoCells, SourceBlockBuildsEveryConnectedOutputOnItsFirstVisit) {
  KALDO_HOST host(kaldo_design("atom 1 261 top|src\n  out 3 0\n  out 9 0\n  out 3 1\n"
                               "atom 3 242 top|lut\n  in 12 0 <- 1.9.0\n  in 13 0 <- 1.3.0\n  out 9 0\n" +
                               reader(4, "3.9.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* a = host.onode(1, 3);
  RBQ_NODE* b = host.onode(1, 9);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(host.onode(1, 3, 1), nullptr);  // not connected
  // Start points: no fanin; each feeds its load.
  EXPECT_EQ(a->fanin_edges_size() + b->fanin_edges_size(), 0u);
  EXPECT_EQ(a->fanout_edges_size(), 1u);
  EXPECT_EQ(b->fanout_edges_size(), 1u);
  EXPECT_EQ(host.onode(3, 9)->fanin_edges_size(), 2u);
}

TEST(KaldoCells, FixedDelayBlockEdgesCarryTheBuiltInDelays) {
  struct CASE {
    int32_t out;
    int32_t first_input;
    int32_t max, min;
    bool second;
  } cases[] = {
      {3, 19, 3550, 844, false},
      {555, 267, 10341, 2382, true},
      {556, 268, 10161, 2332, true},
      {384, 7, 7273, 1708, true},
  };
  for (const CASE& c : cases) {
    const std::string out = std::to_string(c.out);
    std::string inputs = "  in 21 0 <- 1.3.0\n  in 19 0 <- 1.3.0\n";
    if (c.first_input != 19) inputs += "  in " + std::to_string(c.first_input) + " 0 <- 1.3.0\n";
    KALDO_HOST host(kaldo_design(std::string(k_source) + "atom 2 248 top|fixed\n" + inputs + "  out " + out +
                                 " 0\n" + reader(3, "2." + out + ".0")));
    ASSERT_EQ(host.build(), "") << c.out;
    RBQ_NODE* node = host.onode(2, c.out);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(host.edge_ids_into(node).size(), c.second ? 2u : 1u) << c.out;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.first_input, node)), kaldo_same4(c.max, c.min)) << c.out;
    if (c.second) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 21, node)), kaldo_same4(10471, 2412)) << c.out;
    }
  }
  // Inputs the block does not use for an output are skipped without a message; another output
  // type stops with the block's text.
  KALDO_HOST host(kaldo_design("atom 2 248 top|fixed\n  out 9 0\n" + reader(3, "2.9.0")));
  EXPECT_EQ(host.build(), "ERROR: Unsupported CRCLOCK output type OPORT_9[0]");
}

TEST(KaldoCells, ObservableInputRegisterOfTheDffinBlock) {
  // With the observable term 524 the register is its node (even when the term is read, it gets
  // no combinational node first); without it, a register named DFFIN.
  for (const bool with_term : {true, false}) {
    std::string atoms = std::string(k_source) + "atom 2 269 top|blk\n  in 369 0 <- 1.3.0\n  in 7 0 <- 1.3.0\n  out 3 0\n";
    if (with_term) atoms += "  out 524 0\n";
    atoms += "atom 3 242 top|lut\n  in 12 0 <- 2.3.0\n";
    if (with_term) atoms += "  in 13 0 <- 2.524.0\n";
    atoms += "  out 9 0\n" + reader(4, "3.9.0");
    KALDO_HOST host(kaldo_design(atoms));
    ASSERT_EQ(host.build(), "") << with_term;
    ASSERT_NE(host.onode(2, 3), nullptr);
    EXPECT_EQ(host.onode(2, 3)->fanin_edges_size(), 0u);
    RBQ_NODE* reg = with_term ? host.onode(2, 524) : host.netlist().find_node_by_name("top|blk~DFFIN");
    ASSERT_NE(reg, nullptr) << with_term;
    EXPECT_TRUE(reg->is_reg());
    expect_micro_delays(reg, 28);
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(reg), nullptr);
    EXPECT_EQ(host.edge_types_into(reg), (std::vector<int32_t>{369, 7}));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 369, reg)), kaldo_arc(1501));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, reg)), kaldo_arc(1502));
  }
}
