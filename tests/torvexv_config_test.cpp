// The generation-five configuration, test and utility blocks on the TorvexV catalogue: the blocks
// with one node per visited output, the JTAG block, the temperature-sensing diode and its
// generated clock, the nCEO output and the blocks whose outputs are all start points. Values are
// worked out from the catalogue (an arc's maximum is 10000 + its number, its minimum the number;
// a register's timing value 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// The one driver in these designs. The text made by inputs() refers to 1.116.0, so a design that
// uses it needs this atom too. Being a plain char pointer, it has to be wrapped in std::string
// before a literal can be added to it.
const char* const k_source = "atom 1 221 top|src\n  out 116 0\n";

// Gives an output a load, which is what makes the build visit the block behind it. The source is
// written atom.output.index, so pin(3, "2.10.0") reads output 10, index 0, of atom 2. The id also
// forms the atom's name, so pins of one design need different ids, and their order in the text
// matters where a test depends on which output is visited first.
std::string pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

// Writes one line per input type, at index 0, all fed by the atom in k_source: inputs({7, 262})
// gives "in 7 0 <- 1.116.0" and "in 262 0 <- 1.116.0". An empty list gives no text.
std::string inputs(std::initializer_list<int> types) {
  std::string s;
  for (int t : types) s += "  in " + std::to_string(t) + " 0 <- 1.116.0\n";
  return s;
}

}  // namespace

// Each case puts a single output on the block and reads it with one pin, so the node found must
// come from visiting that output. Types 200 and 199 appear twice because one of their outputs is a
// register and the other a start point.
TEST(TorvexVConfig, SingleOutputBlocks) {
  struct CASE {
    int32_t type;
    std::string inputs;
    int32_t output;
    int32_t buried;                     // -1: a start point
    std::vector<int32_t> edge_types;    // into the node, in order (clock edges are filed as DB_CLOCK)
    // Arc numbers in the catalogue. For type 200 through output 10, the clock edge is arc 2601,
    // the first data edge 2602 and the clock-to-output delay 2604; the arcs of later data edges
    // are not compared. Start points carry zeros, which are never read.
    int32_t clock_arc, first_data_arc, cell_arc;  // of the register
  } cases[] = {
      {200, inputs({7, 262, 257}), 241, -1, {}, 0, 0, 0},
      {200, inputs({7, 262, 257}), 10, 201, {7, 262, 257}, 2601, 2602, 2604},
      {232, "", 10, -1, {}, 0, 0, 0},
      {233, "", 566, -1, {}, 0, 0, 0},
      {199, inputs({7, 259, 257, 258}), 10, 201, {7, 259, 257, 258}, 2701, 2702, 2705},
      {199, inputs({7, 259, 257, 258}), 240, -1, {}, 0, 0, 0},
      {222, inputs({7, 80, 257, 258}), 3, 201, {7, 80, 257, 258}, 2801, 2802, 2805},
      {780, inputs({385, 386, 387, 551}), 520, 160, {7, 386, 387, 551}, 2901, 2902, 2905},
      {780, inputs({385, 386, 387, 551}), 357, 144, {7, 386, 387, 551}, 2906, 2907, 2910},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.output));
    const std::string o = std::to_string(c.output);
    TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 " + std::to_string(c.type) + " top|blk\n" +
                                     c.inputs + "  out " + o + " 0\n" + pin(3, "2." + o + ".0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(2, c.output);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->is_reg_or_latch(), c.buried >= 0);
    EXPECT_EQ(host.edge_types_into(node), c.edge_types);
    // A start point has no edges or register timing to compare, and its edge_types is empty, so
    // reading element 1 further down would run past the end.
    if (c.buried < 0) continue;
    // For buried type 201 the expected values are 30000 + 20100 + id, that is 50100 + id.
    kaldo_expect_micro_delays(node, c.buried);
    // The edge is looked up by the input it comes from, not by its filed type. Type 780 takes its
    // clock on input 385, although edge_types lists that edge as 7.
    const int32_t clock = c.type == 780 ? 385 : 7;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, clock, node)), kaldo_arc(c.clock_arc));
    // Element 0 is the clock edge, so element 1 is the first data edge. Data edges keep their
    // input's number as type, which lets the same value serve for the lookup.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.edge_types[1], node)), kaldo_arc(c.first_data_arc));
    // The clock-to-output delay is the node's.
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(node)->get_delay(RBQ_CELL, RBQ_MIN, 3), c.cell_arc);
  }
}

// The block has just output 9, which none of these types builds. Five types stop the build with
// their own message, while 780 lets it finish.
TEST(TorvexVConfig, SingleOutputBlocksReachedThroughAnotherOutput) {
  struct CASE {
    int32_t type;
    const char* error;  // "" for the block that builds nothing
  } cases[] = {
      {200, "ERROR: Unsupported CRCLOCK output type OPORT_9[0]"},
      {232, "ERROR: Unsupported CHIPID output type OPORT_9[0]"},
      {233, "ERROR: Unsupported DFT output type OPORT_9[0]"},
      {199, "ERROR: Unsupported RUBLOCK output type OPORT_9[0]"},
      {222, "ERROR: Unsupported BIAS BLOCK output type OPORT_9[0]"},
      {780, ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 " + std::to_string(c.type) +
                                     " top|blk\n  out 9 0\n" + pin(3, "2.9.0")));
    EXPECT_EQ(host.build(), c.error);
    // For a failing type the message must be both the build's result and a single debug line. The
    // checks below need a finished build, so they are left to 780.
    if (*c.error != '\0') {
      EXPECT_EQ(host.debug_lines_with(c.error).size(), 1u);
      continue;
    }
    // Nothing built, and the load's edge goes without a warning.
    EXPECT_EQ(host.onode(2, 9), nullptr);
    EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  }
}

TEST(TorvexVConfig, StrictHandOverNeedsTheVisitedTermsOwnNode) {
  // The CRC block visited again through its start point once built: the edge joins the node.
  TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 200 top|crc\n  out 241 0\n" + pin(3, "2.241.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* node = host.onode(2, 241);
  ASSERT_NE(node, nullptr);
  // A fresh edge with no load of its own in the design, standing in for one that waits for its
  // source node. The build above has already used up the pin's own edge.
  RBQ_EDGE* waiting = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.build_torvexv_crc_block(host.atom(2), host.oterm(2, 241), waiting);
  }), "");
  EXPECT_EQ(waiting->get_src_node_id(), node->get_id());
}

// The pins read 130 before 129, yet the nodes must have rising ids in the order of the outs table.
// If each output were built on its own visit, 130 would get a lower id than 129 and the order
// check would fail.
TEST(TorvexVConfig, JtagBuildsEveryOutputWithFanoutOnTheFirstVisit) {
  const std::string jtag = "atom 2 202 top|jtag\n" + inputs({191, 192, 193, 196}) +
                           "  out 129 0\n  out 923 0\n  out 130 0\n  out 131 0\n  out 132 0\n  out 133 0\n"
                           "  out 134 0\n  out 135 0\n  out 136 0\n  out 137 0\n";
  std::string pins;
  // Ids start at 10 to stay clear of atoms 1 and 2; the ten pins take 10 to 19.
  uint32_t id = 10;
  for (int out : {130, 129, 923, 131, 132, 133, 134, 135, 136, 137}) pins += pin(id++, "2." + std::to_string(out) + ".0");
  TORVEXV_HOST host(torvexv_design(std::string(k_source) + jtag + pins));
  ASSERT_EQ(host.build(), "");
  // The rows stand in the expected order of creation, not in pin order, because the loop compares
  // each node's id with that of the row before.
  struct OUT {
    int32_t output;
    std::vector<int32_t> edge_types;
    int32_t buried;  // -1: combinational
    bool inverted;
  } outs[] = {
      {129, {196}, -1, false}, {923, {}, -1, false},   {130, {191}, -1, false}, {131, {192}, -1, false},
      {132, {193}, -1, false}, {133, {7}, 196, true}, {134, {192}, -1, false}, {135, {192}, -1, false},
      {136, {7}, 197, false}, {137, {7}, 198, true},
  };
  uint32_t previous_id = 0;
  for (const OUT& o : outs) {
    SCOPED_TRACE(o.output);
    RBQ_NODE* node = host.onode(2, o.output);
    ASSERT_NE(node, nullptr);
    // Built in the block's order on the visit of tmsutap (130), the first pin's.
    if (previous_id != 0) {
      EXPECT_GT(node->get_id(), previous_id);
    }
    previous_id = node->get_id();
    EXPECT_EQ(node->is_reg_or_latch(), o.buried >= 0);
    EXPECT_EQ(host.edge_types_into(node), o.edge_types);
    EXPECT_EQ(node->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), o.inverted);
    if (o.buried >= 0) kaldo_expect_micro_delays(node, o.buried);
  }
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 196, host.onode(2, 129))), kaldo_arc(3001));
  // Output 137's only edge is filed as type 7 but comes from input 192, so that input is the
  // register's clock. The expected arc has minimum 3011 and maximum 13011.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 192, host.onode(2, 137))), kaldo_arc(3011));
  // Every pin's edge reached its node.
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
}

// Only 130 has a load, so the build leaves 129 and both outputs of atom 3 without nodes. The
// visitor is then called directly on them: without an edge the call returns quietly, with an edge
// it reports the condition that does not hold.
TEST(TorvexVConfig, JtagAndNceoOutputsWithoutFanout) {
  TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 202 top|jtag\n  out 129 0\n  out 130 0\n" +
                                   "atom 3 231 top|cfg\n  out 547 0\n  out 9 0\n" + pin(4, "2.130.0")));
  ASSERT_EQ(host.build(), "");
  // Shared by two cases and attached to nothing by either, so the test deletes it itself at the
  // end.
  RBQ_EDGE* waiting = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  struct CASE {
    uint32_t atom;
    int32_t output;
    RBQ_EDGE* edge;
    const char* error;
  } cases[] = {
      {2, 129, waiting, "original_visitor_wex_edge == 0"},
      {2, 129, nullptr, ""},
      {3, 547, waiting, "original_visitor_wex_edge == 0"},
      {3, 547, nullptr, ""},
      {3, 9, nullptr, "original_oterm == nceout_oterm"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.atom) + " " + std::to_string(c.output));
    EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      if (c.atom == 2) v.build_torvexv_jtag(host.atom(2), host.oterm(2, c.output), c.edge);
      if (c.atom == 3) v.build_torvexv_nceo_block(host.atom(3), host.oterm(3, c.output), c.edge);
    }), c.error);
    // Holds for the failing calls and the quiet ones alike: neither may leave a node behind.
    EXPECT_EQ(host.onode(c.atom, c.output), nullptr);
  }
  host.netlist().delete_edge(waiting);
}

TEST(TorvexVConfig, StartPointBlocks) {
  struct CASE {
    int32_t type;
    std::vector<int32_t> outputs;
  } cases[] = {{198, {3, 9}}, {781, {520, 357}}, {231, {547}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    std::string atoms = std::string(k_source) + "atom 2 " + std::to_string(c.type) + " top|blk\n";
    // Type 781 gets a driven input 385, so the check for no fan-in shows that a connected input
    // still produces no edge.
    if (c.type == 781) atoms += "  in 385 0 <- 1.116.0\n";
    for (int32_t o : c.outputs) atoms += "  out " + std::to_string(o) + " 0\n";
    atoms += pin(3, "2." + std::to_string(c.outputs[0]) + ".0");
    if (c.outputs.size() > 1) atoms += pin(4, "2." + std::to_string(c.outputs[1]) + ".0");
    TORVEXV_HOST host(torvexv_design(atoms));
    ASSERT_EQ(host.build(), "");
    for (int32_t o : c.outputs) {
      RBQ_NODE* node = host.onode(2, o);
      ASSERT_NE(node, nullptr) << o;
      EXPECT_FALSE(node->is_reg_or_latch());
      EXPECT_EQ(node->fanin_edges_size(), 0u) << o;
    }
  }
}

TEST(TorvexVConfig, TemperatureSensingDiodeRegistersBusesAndGeneratedClock) {
  // Index 2 of input 369 has no source. That is why the calibration-done register is expected to
  // have two 369 edges and not three.
  const std::string tsd = "atom 2 225 top|tsd\n  wysiwyg 77\n" + inputs({7, 8, 6}) +
                          "  in 369 0 <- 1.116.0\n  in 369 1 <- 1.116.0\n  in 369 2\n"
                          "  out 552 0\n  out 552 1\n  out 523 0\n  out 523 1\n  out 554 0\n  out 553 0\n"
                          "  p bool 248 1\n  p int 290 4\n";
  // Output 553 is read first, then 552 bit 0, 523 bit 1 and 552 bit 1. Bit 0 of 523 and output 554
  // are left unread on purpose, since the test expects different results for them.
  const std::string design = "portmap 77 552 1 2\nportmap 77 523 1 2\n" + std::string(k_source) + tsd +
                             pin(3, "2.553.0") + pin(4, "2.552.0") + pin(5, "2.523.1") + pin(6, "2.552.1");
  TORVEXV_HOST host(torvexv_design(design));
  ASSERT_EQ(host.build(), "");
  // The register bus: both bits with fanout, each with its enable, clock and clear.
  for (int k = 0; k < 2; ++k) {
    RBQ_NODE* reg = host.onode(2, 552, k);
    ASSERT_NE(reg, nullptr) << k;
    EXPECT_TRUE(reg->is_reg_or_latch());
    kaldo_expect_micro_delays(reg, 205);
    EXPECT_EQ(host.edge_types_into(reg).size(), 3u) << k;
  }
  // The combinational bus: only the bit with fanout; output 554 though it has none.
  EXPECT_EQ(host.onode(2, 523, 0), nullptr);
  ASSERT_NE(host.onode(2, 523, 1), nullptr);
  ASSERT_NE(host.onode(2, 554), nullptr);
  // The calibration-done register: enable, clock, clear, then the driven 369 bits.
  RBQ_NODE* done = host.onode(2, 553);
  ASSERT_NE(done, nullptr);
  kaldo_expect_micro_delays(done, 206);
  EXPECT_EQ(host.edge_types_into(done), (std::vector<int32_t>{8, 7, 6, 369, 369}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 369, done, 1)), kaldo_arc(3108));
  // The generated clock on the clock input's pin: period x 4 / 1, half duty, linked to its source.
  RBQ_NODE* clock_pin = host.inode(2, 7);
  ASSERT_NE(clock_pin, nullptr);
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, clock_pin);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_atom_id, 2);
  EXPECT_EQ(info->multiply_period_by, 4);
  EXPECT_EQ(info->divide_period_by, 1);
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->get_source_oterm(), host.oterm(1, 116));
  // The pin keeps its interconnect edge from the clock's source, once.
  ASSERT_EQ(clock_pin->fanin_edges_size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(*clock_pin->begin_fanin())->get_src_node_id(), host.onode(1, 116)->get_id());
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  // The update-only modes make no clock description.
  const size_t records = host.netlist().get_pll_clock_info_manager()->size();
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), records);
}

// No clock description is made when bool parameter 248 is absent or 0; the test above sets it to 1
// and gets one. The register on 553 is built either way.
TEST(TorvexVConfig, TemperatureSensingDiodeWithoutGeneratedClock) {
  for (const char* parameter : {"", "  p bool 248 0\n"}) {
    SCOPED_TRACE(parameter);
    TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 225 top|tsd\n" + inputs({7, 8, 6}) +
                                     "  out 553 0\n" + parameter + pin(3, "2.553.0")));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
    ASSERT_NE(host.onode(2, 553), nullptr);
  }
  // The visit comes through 554, but the block still requires output 553 to exist, so the build
  // fails.
  TORVEXV_HOST missing(torvexv_design(std::string(k_source) + "atom 2 225 top|tsd\n  out 554 0\n" + pin(3, "2.554.0")));
  EXPECT_EQ(missing.build(), "tsdcaldone_oterm != 0");
}
