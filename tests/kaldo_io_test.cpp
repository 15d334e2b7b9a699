// The Kaldo IO cell: input and output buffers, pads and their rates, the pseudo-differential
// buffer and the DDIO registers, with values worked out from the device catalogue (an arc's
// maximum is 10000 + its number, its minimum the number).
#include <gtest/gtest.h>

#include "kaldo_test_support.h"

namespace {

// Common driver for the tests: atom 1 with a single output, which other atoms name as 1.3.0 when
// they need a connected input.
const char* const k_source = "atom 1 261 top|src\n  out 3 0\n";

// Passing `extra` replaces the default text, so a caller that adds an input line has to repeat the
// "p enum 17" line, as reader() does. The expected flags show what `bit` selects: 4 gives an input
// pad, 5 an output pad and 6 a bidirectional one.
std::string pad(uint32_t id, int bit, const std::string& extra = "  p enum 17 0\n") {
  std::string d = "atom " + std::to_string(id) + " 257 top|pad" + std::to_string(id) + "\n";
  // A negative `bit` leaves the line out altogether, which is how the "Unsupported IO mode" case
  // gets a pad without a mode.
  if (bit >= 0) d += "  bit " + std::to_string(bit) + "\n";
  return d + "  out 116 0\n" + extra;
}

// An output buffer (atom `id`) reading `source` on input 9 and its pad (`id` + 1).
std::string reader(uint32_t id, const std::string& source) {
  // One call uses up two atom ids, `id` and `id` + 1, so ids in a design must leave room:
  // reader(3, ...) is followed by reader(5, ...), not by reader(4, ...).
  const std::string a = std::to_string(id);
  return "atom " + a + " 255 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" +
         pad(id + 1, 5, "  in 117 0 <- " + a + ".114.0\n  p enum 17 0\n");
}

}  // namespace

TEST(KaldoIo, InputPadAndBufferTakeTheBuffersRateAndJitter) {
  KALDO_HOST host(kaldo_design(pad(1, 4) +
                               "atom 2 254 top|ibuf\n  in 10 0 <- 1.116.0 ic 31 21\n  out 114 0\n  tv 22 500\n" +
                               reader(3, "2.114.0") + "tm jitter 2 out 114 0 q 3 70 60 -5 -9\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* pad_node = host.onode(1, 116);
  ASSERT_NE(pad_node, nullptr);
  EXPECT_EQ(pad_node->get_node_type(), RBQ_IO_NODE);
  EXPECT_EQ(pad_node->get_flags(), RBQ_NODE_FLAG_IO_PORT | RBQ_NODE_FLAG_IO_IN);
  // The 500 is written on the buffer (tv 22), not on the pad, so this passes only if the pad looks
  // through to the buffer it feeds.
  EXPECT_EQ(pad_node->get_rate(), 500);
  RBQ_NODE* ibuf = host.onode(2, 114);
  ASSERT_NE(ibuf, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 10, ibuf)), kaldo_arc(801));
  // The pad feeds the buffer's input pin.
  RBQ_NODE* pin = host.inode(2, 10);
  // Exactly one edge is required before begin_fanin() is dereferenced below.
  ASSERT_EQ(pin->fanin_edges_size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(*pin->begin_fanin())->get_src_node_id(), pad_node->get_id());
  // Jitter of kind 1 on the buffer's node from the timing manager's clock jitter of its output.
  auto* jitter = host.netlist().get_jitter_info_manager();
  ASSERT_EQ(jitter->size(), 1u);
  EXPECT_EQ(jitter->begin()->first, ibuf->get_id());
  EXPECT_EQ(jitter->begin()->second.name, 1);
  // The jitter line carries 70 60 -5 -9; upper is the largest of the four and lower the smallest.
  EXPECT_EQ(jitter->begin()->second.upper, 70);
  EXPECT_EQ(jitter->begin()->second.lower, -9);
}

TEST(KaldoIo, OutputBufferBuildsItsPadFirstThenTheEdgeToItThenItsDataEdges) {
  // The data inputs are declared 9 first and then 21, while the edges are expected as 21, 9, so
  // their order comes from the builder and not from the design text. The buffer drives its pad
  // through output 115 here, where the other tests use 114.
  KALDO_HOST host(kaldo_design(std::string(k_source) +
                               "atom 2 255 top|obuf\n  in 9 0 <- 1.3.0\n  in 21 0 <- 1.3.0\n  out 115 0\n  tv 23 410\n" +
                               pad(3, 5, "  in 117 0 <- 2.115.0\n  p enum 17 0\n") +
                               "tm jitter 2 out 115 0 q 6 8 7 3 4\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* buf = host.onode(2, 115);
  RBQ_NODE* pad_node = host.onode(3, 116);
  ASSERT_NE(buf, nullptr);
  ASSERT_NE(pad_node, nullptr);
  EXPECT_EQ(pad_node->get_flags(), RBQ_NODE_FLAG_IO_PORT | RBQ_NODE_FLAG_IO_OUT);
  // The output side takes its rate from tv 23 of the buffer, where the input side used tv 22.
  EXPECT_EQ(pad_node->get_rate(), 410);
  // The buffer -> pad edge of type 9662 with zero delay, then 21 and 9 into output 115.
  const std::vector<uint32_t> out_edges(buf->begin_fanout(), buf->end_fanout());
  ASSERT_EQ(out_edges.size(), 1u);
  RBQ_EDGE* to_pad = host.netlist().get_edge_by_id(out_edges[0]);
  EXPECT_EQ(to_pad->get_dst_node_id(), pad_node->get_id());
  EXPECT_EQ(to_pad->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(kaldo_cell_values(to_pad), kaldo_same4(0, 0));
  EXPECT_EQ(host.edge_types_into(buf), (std::vector<int32_t>{21, 9}));
  // Edge ids stand for creation order: the edge to the pad must have a lower id than the first
  // data edge, which means the pad was handled before the data inputs.
  EXPECT_LT(to_pad->get_id(), host.edge_ids_into(buf)[0]);
  RBQ_EDGE* e21 = host.edge_from(2, 21, buf);
  EXPECT_EQ(kaldo_cell_values(e21), kaldo_arc(903));
  // Input 21 reaches the output inverted, so rising and falling arrivals swap on this edge.
  EXPECT_EQ(e21->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9, buf)), kaldo_arc(904));
  auto* jitter = host.netlist().get_jitter_info_manager();
  ASSERT_EQ(jitter->size(), 1u);
  EXPECT_EQ(jitter->begin()->first, buf->get_id());
  // The output buffer's jitter is recorded as kind 2, against kind 1 for the input buffer.
  EXPECT_EQ(jitter->begin()->second.name, 2);
}

TEST(KaldoIo, BidirectionalPadRates) {
  // The pad takes the larger of its two buffers' rates, whichever side it comes from: 500 and 400
  // give 500, 400 and 401 give 401. One illegal rate makes the result illegal, even when the other
  // is a valid 500.
  struct CASE {
    const char* in_rate;
    const char* out_rate;
    int32_t rate;
  } cases[] = {
      {"500", "400", 500},
      {"400", "400", 400},
      {"400", "401", 401},
      {"illegal", "400", RBQ_ILLEGAL_DELAY},
      {"500", "illegal", RBQ_ILLEGAL_DELAY},
  };
  for (const CASE& c : cases) {
    // The pad sits between the two buffers: atom 3 drives its input 117 and atom 4 reads its
    // output 116. The reader on atom 4 takes ids 5 and 6.
    KALDO_HOST host(kaldo_design(std::string(k_source) +
                                 pad(2, 6, "  in 117 0 <- 3.114.0\n  p enum 17 0\n") +
                                 "atom 3 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n  tv 23 " + c.out_rate + "\n" +
                                 "atom 4 254 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n  tv 22 " + c.in_rate + "\n" +
                                 reader(5, "4.114.0")));
    ASSERT_EQ(host.build(), "") << c.in_rate << " " << c.out_rate;
    RBQ_NODE* node = host.onode(2, 116);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->get_flags(), RBQ_NODE_FLAG_IO_PORT | RBQ_NODE_FLAG_IO_IN | RBQ_NODE_FLAG_IO_OUT);
    EXPECT_EQ(node->get_rate(), c.rate) << c.in_rate << " " << c.out_rate;
    // One node for the pad, reached by the walk, by its output buffer and by its input buffer.
    EXPECT_EQ(node->fanin_edges_size(), 1u);
    // The single edge in is from the output buffer and the single edge out goes to the input
    // buffer; a second pad node or a repeated edge would change these counts.
    EXPECT_EQ(node->fanout_edges_size(), 1u);
  }
}

TEST(KaldoIo, PadsThatCannotBeTimed) {
  // The cases in order: a bidirectional pad with only an input buffer, one with only an output
  // buffer, a pad without a mode, an input pad lacking enum 17, and an output pad lacking it. The
  // last two fail on the same query but name different variables, gnr_node and pad_node, so the
  // texts also tell which path asked.
  struct CASE {
    std::string atoms;
    const char* error;
  } cases[] = {
      // A bidirectional pad reads both buffers' rates.
      {pad(2, 6) + "atom 4 254 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n  tv 22 5\n" + reader(5, "4.114.0"),
       "obuf_node != NULL"},
      {pad(2, 6, "  in 117 0 <- 3.114.0\n  p enum 17 0\n") + "atom 3 255 top|obuf\n  in 9 0 <- 2.116.0\n  out 114 0\n",
       "ibuf_node != NULL"},
      {pad(2, -1) + reader(4, "2.116.0"), "Unsupported IO mode"},
      {pad(2, 5, ""), "wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)"},
      {std::string(k_source) + "atom 3 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n" +
           pad(4, 5, "  in 117 0 <- 3.114.0\n"),
       "wuh_current_interface()->get_enum_data(pad_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)"},
  };
  for (const CASE& c : cases) {
    // build() returns the error as text, empty on success. For a failed check the text is the
    // condition itself, so rewording such a condition in the builder breaks these expectations.
    KALDO_HOST host(kaldo_design(c.atoms));
    EXPECT_EQ(host.build(), c.error);
  }
}

TEST(KaldoIo, ReservedPadsGetNoNodeAndTheirBuffersNone) {
  // An input pad of reserved type 2 leaves its buffer's pin without a source (the waiting edge is
  // dropped, silently); an output buffer whose pad is reserved builds nothing.
  KALDO_HOST host(kaldo_design(reserved_pads_design(257, 254, 255)));
  // The shared helper runs the common checks; the lambda supplies the Kaldo-specific step,
  // building the output buffer of atom 3 directly with an edge that waits for its source.
  expect_reserved_pads_build_nothing(host, [&](ZEP_RECURSIVE_VISITOR& v, RBQ_EDGE* waiting) {
    v.build_kaldo_io_obuf(host.atom(3), host.oterm(3, 114), waiting);
  });
  EXPECT_EQ(host.debug_lines_with("Warning: no timing node for OPORT_116[0] of top|pad1").size(), 1u);
}

TEST(KaldoIo, PseudoDifferentialBufferBuildsBothOutputsOnEitherVisit) {
  // The undriven round keeps input 10 on the atom but gives it no source, which is accepted and
  // leaves both outputs without incoming edges.
  for (const bool driven : {true, false}) {
    const std::string input = driven ? "  in 10 0 <- 1.3.0\n" : "  in 10 0\n";
    KALDO_HOST host(kaldo_design(std::string(k_source) + "atom 2 256 top|pdiff\n" + input +
                                 "  out 114 0\n  out 115 0\n" + reader(3, "2.115.0")));
    ASSERT_EQ(host.build(), "") << driven;
    RBQ_NODE* p = host.onode(2, 114);
    RBQ_NODE* n = host.onode(2, 115);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(n, nullptr);
    // The reader asks for output 115, yet the node of 114 has the lower id: the pair is built in a
    // fixed order, whichever output is reached first.
    EXPECT_LT(p->get_id(), n->get_id());
    if (!driven) {
      EXPECT_EQ(p->fanin_edges_size() + n->fanin_edges_size(), 0u);
      continue;
    }
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 10, p)), kaldo_arc(1001));
    RBQ_EDGE* en = host.edge_from(2, 10, n);
    EXPECT_EQ(kaldo_cell_values(en), kaldo_arc(1002));
    EXPECT_EQ(en->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
    // Visited again through its true output: nothing more.
    const uint32_t edges = host.netlist().num_edges();
    // This edge is created after `edges` was read, so it accounts for the + 1 below. The second
    // visit may only give it a source and must add no edge of its own.
    RBQ_EDGE* waiting = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      v.build_kaldo_pseudo_diff_buffer(host.atom(2), host.oterm(2, 114), waiting);
    }), "");
    EXPECT_EQ(host.netlist().num_edges(), edges + 1);
    EXPECT_EQ(waiting->get_src_node_id(), p->get_id());
  }
  // A driven input that gives no edge (the outputs do not depend on it).
  KALDO_HOST host(kaldo_design(std::string(k_source) + "atom 2 256 top|pdiff\n  in 10 0 <- 1.3.0\n  dep 10 0 114 0 0\n"
                               "  out 114 0\n  out 115 0\n" + reader(3, "2.114.0")));
  // A connected input must yield an edge. The undriven input above built without error, but here
  // the `dep` line removes the dependency of 114 on the input and the build stops.
  EXPECT_EQ(host.build(), "The RBQ_EDGE could not be created.");
}

TEST(KaldoIo, DdioInputHighAndLowRegisters) {
  struct CASE {
    bool clock_from_550;
    int32_t config_arc_family;
  } cases[] = {{false, 7}, {true, 7}, {false, 51}};
  for (const CASE& c : cases) {
    std::string atoms = std::string(k_source) + "atom 2 266 top|ddio\n";
    // All six inputs are connected in every case, so the differences checked below come from
    // parameter 229 and the arc family, not from missing wires.
    for (int in : {7, 71, 19, 72, 8, 550}) atoms += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
    if (c.clock_from_550) atoms += "  p bool 229 1\n";
    // Only 510 and 509 have readers. The node of 511 has to appear as a by-product of building the
    // LOW register, which takes its data from it.
    atoms += "  out 509 0\n  out 510 0\n  out 511 0\n" + reader(3, "2.510.0") + reader(5, "2.509.0");
    KALDO_HOST host(kaldo_design(atoms, "config_arc_family " + std::to_string(c.config_arc_family) + "\n"));
    ASSERT_EQ(host.build(), "");
    // Input 8 is wired in family 51 as well, but gives no edge there, so each register has one
    // incoming edge fewer.
    const bool with_enable = c.config_arc_family != 51;
    RBQ_NODE* high = host.onode(2, 510);
    RBQ_NODE* low = host.onode(2, 509);
    RBQ_NODE* capture = host.onode(2, 511);
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(high->get_micro_delay(RBQ_TCO), 30000 + 15800 + 7);
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(high)->get_delay(RBQ_CELL, RBQ_MAX, 3), 10000 + 1306);
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(low)->get_delay(RBQ_CELL, RBQ_MAX, 3), 10000 + 1311);
    // The two registers with readers carry a node delay for the STA, while the capture register
    // has none, although it has a node and edges.
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(capture), nullptr);
    EXPECT_EQ(host.edge_types_into(high), with_enable ? (std::vector<int32_t>{7, 6, 19, 72, 8})
                                                       : (std::vector<int32_t>{7, 6, 19, 72}));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, high)), kaldo_arc(1303));
    // The capture register feeds the LOW register.
    const std::vector<RBQ_EDGE*> capture_to_low = host.edges(capture, low);
    ASSERT_EQ(capture_to_low.size(), 1u);
    EXPECT_EQ(capture_to_low[0]->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(kaldo_cell_values(capture_to_low[0]), kaldo_arc(1318));
    // The capture register: clocked from 550 with that parameter, else by DB_CLOCK inverted.
    EXPECT_EQ(capture->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), !c.clock_from_550);
    const int32_t capture_clock = c.clock_from_550 ? 550 : 7;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, capture_clock, capture)),
              kaldo_arc(c.clock_from_550 ? 1313 : 1312));
    // The clock that was not chosen must leave no edge, even though it is connected; otherwise the
    // capture register would be timed from two clocks.
    EXPECT_EQ(host.edge_from(2, c.clock_from_550 ? 7 : 550, capture), nullptr);
    EXPECT_EQ(host.edge_ids_into(capture).size(), with_enable ? 5u : 4u);
    EXPECT_EQ(host.edge_ids_into(low).size(), with_enable ? 5u : 4u);  // clock, clear, capture, 72 (, 8)
    EXPECT_EQ(host.edge_from(2, 8, low) != nullptr, with_enable);
  }
}

TEST(KaldoIo, DdioInputErrors) {
  // The first case lacks output 511, the second lacks input 550 although parameter 229 selects it,
  // the third has that input unconnected, and the fourth reads an output number the DDIO input
  // does not know.
  struct CASE {
    std::string atom;
    const char* error;
  } cases[] = {
      {"  out 509 0\n  out 510 0\n", "The buried LOW register has to be present when the LOW output is used."},
      {"  p bool 229 1\n  out 509 0\n  out 511 0\n", "clkn_iterm != 0"},
      {"  p bool 229 1\n  in 550 0\n  out 509 0\n  out 511 0\n", "zep_is_connected(clkn_iterm)"},
      {"  out 9 0\n", "Unable to find oterm for Kaldo DDIO_IN"},
  };
  for (const CASE& c : cases) {
    // The reader must name an output the atom declares, so the case with output 9 reads that one
    // and the others read 509.
    const std::string read = c.atom.find("out 9") != std::string::npos ? "2.9.0" : "2.509.0";
    KALDO_HOST host(kaldo_design(std::string(k_source) + "atom 2 266 top|ddio\n  in 7 0 <- 1.3.0\n" + c.atom +
                                 reader(3, read)));
    EXPECT_EQ(host.build(), c.error);
  }
}

TEST(KaldoIo, DdioOutputClocksOfTheOldAndTheNewUsage) {
  for (const bool old_usage : {true, false}) {
    for (const bool third_term : {true, false}) {
      std::string atoms = std::string(k_source) + "atom 2 265 top|ddio\n  p bool 270 1\n";
      for (int in : {579, 580, 581, 71, 548, 549, 72, 8}) atoms += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
      // Connecting input 7 is what marks the old usage. Inputs 579, 580 and 581 stay connected in
      // both rounds, so input 7 has to win over them when it is present.
      if (old_usage) atoms += "  in 7 0 <- 1.3.0\n";
      atoms += "  out 3 0\n  out 511 0\n  out 512 0\n";
      if (third_term) atoms += "  out 512 1\n";
      KALDO_HOST host(kaldo_design(atoms + reader(3, "2.3.0")));
      ASSERT_EQ(host.build(), "");
      EXPECT_EQ(host.debug_lines_with("Old DDIO_OUT usage").size(), old_usage ? 1u : 0u);
      RBQ_NODE* out = host.onode(2, 3);
      RBQ_NODE* first = host.onode(2, 511);
      RBQ_NODE* second = host.onode(2, 512, 0);
      // The third register exists either way. With a second 512 terminal its node belongs to that
      // terminal; without one it has no terminal to be found by and is looked up by its name, the
      // atom's name plus ~DFFHI2.
      RBQ_NODE* third = third_term ? host.onode(2, 512, 1) : host.netlist().find_node_by_name("top|ddio~DFFHI2");
      ASSERT_NE(third, nullptr) << third_term;
      EXPECT_EQ(third->get_micro_delay(RBQ_TCO), 30000 + 20700 + 7);
      // The data out is timed from its clock alone.
      EXPECT_EQ(host.edge_ids_into(out).size(), 1u);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, old_usage ? 7 : 581, out)), kaldo_arc(old_usage ? 1202 : 1201));
      // The registers do not feed the data out here, unlike in the output enable test below, where
      // both do.
      EXPECT_EQ(host.edges(first, out).size() + host.edges(second, out).size(), 0u);
      // Clocks: 580 / 579 / 579 of the new usage, DB_CLOCK for all in the old one.
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, old_usage ? 7 : 580, first)), kaldo_arc(old_usage ? 1204 : 1203));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, old_usage ? 7 : 579, second)), kaldo_arc(old_usage ? 1210 : 1209));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, old_usage ? 7 : 579, third)), kaldo_arc(old_usage ? 1216 : 1215));
      // The clock edge keeps type 7 in both usages, even when it starts at input 580 or 579. The
      // registers differ in their data input: 548 for the first, 549 for the second and neither
      // for the third.
      EXPECT_EQ(host.edge_types_into(first), (std::vector<int32_t>{7, 6, 548, 72, 8}));
      EXPECT_EQ(host.edge_types_into(second), (std::vector<int32_t>{7, 6, 549, 72, 8}));
      EXPECT_EQ(host.edge_types_into(third), (std::vector<int32_t>{7, 6, 72, 8}));
    }
  }
}

TEST(KaldoIo, DdioOutputEnableTimesItsDataOutFromBothRegisters) {
  std::string atoms = std::string(k_source) + "atom 2 267 top|oe\n";
  // One clock input, 7, serves both registers here, so there is no old or new usage to tell apart.
  for (int in : {7, 71, 72, 8, 21}) atoms += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
  KALDO_HOST host(kaldo_design(atoms + "  out 3 0\n  out 511 0\n  out 512 0\n" + reader(3, "2.3.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(2, 3);
  RBQ_NODE* first = host.onode(2, 511);
  RBQ_NODE* second = host.onode(2, 512);
  // Both counts are asserted before the [0] accesses below, which would be invalid on an empty
  // list.
  ASSERT_EQ(host.edges(first, out).size(), 1u);
  ASSERT_EQ(host.edges(second, out).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edges(first, out)[0]), kaldo_arc(1401));
  EXPECT_EQ(kaldo_cell_values(host.edges(second, out)[0]), kaldo_arc(1402));
  // The edge from the first register is created before the one from the second.
  EXPECT_LT(host.edges(first, out)[0]->get_id(), host.edges(second, out)[0]->get_id());
  EXPECT_EQ(host.edge_types_into(first), (std::vector<int32_t>{7, 6, 72, 8}));
  // Input 21 goes to the second register only; the first has the same list without it.
  EXPECT_EQ(host.edge_types_into(second), (std::vector<int32_t>{7, 6, 21, 72, 8}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 21, second)), kaldo_arc(1409));
}
