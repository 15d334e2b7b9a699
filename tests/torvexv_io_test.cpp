// The generation-five IO cell on the TorvexV catalogue: input and output buffers, pads and their
// rates, the pseudo-differential buffer's three output pairs, and the DDIO registers. Values are
// worked out from the catalogue (an arc's maximum is 10000 + its number, its minimum the number;
// a register's timing value 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

const char* const k_source = "atom 1 221 top|src\n  out 116 0\n";

// `bit` sets the direction. The tests expect 4 to give an input pad, 5 an output pad and 6 a
// bidirectional one, while a negative value leaves the line out and so gives a pad without
// direction. `extra` replaces the default reserved-type line instead of adding to it, so a caller
// that passes input 117 has to repeat `p enum 17 0`, or the build stops because the reserved type
// is missing.
std::string pad(uint32_t id, int bit, const std::string& extra = "  p enum 17 0\n") {
  std::string d = "atom " + std::to_string(id) + " 187 top|pad" + std::to_string(id) + "\n";
  if (bit >= 0) d += "  bit " + std::to_string(bit) + "\n";
  return d + "  out 116 0\n" + extra;
}

// An output buffer (atom `id`) reading `source` on input 9 and its output pad (`id` + 1).
std::string reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  // Each call uses two atom ids: reader(3, ...) makes buffer 3 and pad 4, so the next free id is
  // 5. An overlap with another atom's id would change the design under test. The buffer gives
  // `source` a fanout, without which an output such as 4551 of the pseudo-differential buffer gets
  // no node.
  return "atom " + a + " 189 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" +
         pad(id + 1, 5, "  in 117 0 <- " + a + ".114.0\n  p enum 17 0\n");
}

// Connects index 0 of each listed input type to one common source. The order of the list is only
// the order in the design text; the tests show that edges are created in the builder's own order.
std::string inputs(std::initializer_list<int> types, const std::string& source = "1.116.0") {
  std::string s;
  for (int t : types) s += "  in " + std::to_string(t) + " 0 <- " + source + "\n";
  return s;
}

}  // namespace

TEST(TorvexVIo, InputPadAndBufferTakeTheBuffersRateAndJitter) {
  // The rate 500 is written on the input buffer (timing value 22), not on the pad, so the pad can
  // only get it by looking forward to the buffer it feeds. The four jitter values 70 60 -5 -9 are
  // expected to come out as the widest range, upper 70 and lower -9.
  TORVEXV_HOST host(torvexv_design(pad(1, 4) + "atom 2 188 top|ibuf\n  in 10 0 <- 1.116.0\n  out 114 0\n  tv 22 500\n" +
                                   reader(3, "2.114.0") + "tm jitter 2 out 114 0 q 3 70 60 -5 -9\n"));
  // An empty string means that the build succeeded; a failed build returns the text of the error.
  // ASSERT stops the test here, since the node lookups below mean nothing after a failed build.
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* pad_node = host.onode(1, 116);
  ASSERT_NE(pad_node, nullptr);
  EXPECT_EQ(pad_node->get_node_type(), RBQ_IO_NODE);
  EXPECT_EQ(pad_node->get_flags(), RBQ_NODE_FLAG_IO_PORT | RBQ_NODE_FLAG_IO_IN);
  EXPECT_EQ(pad_node->get_rate(), 500);
  RBQ_NODE* ibuf = host.onode(2, 114);
  ASSERT_NE(ibuf, nullptr);
  // The delay from input 10 to the buffer's output is arc 4781, so by the catalogue rule its
  // maximum is 14781 and its minimum 4781.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 10, ibuf)), kaldo_arc(4781));
  RBQ_NODE* pin = host.inode(2, 10);
  // The pad connects to the buffer's input pin node, not straight to its output node: pad, pin,
  // buffer. The pin has exactly one driver.
  ASSERT_EQ(pin->fanin_edges_size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(*pin->begin_fanin())->get_src_node_id(), pad_node->get_id());
  // Jitter of kind 1 on the buffer's node.
  EXPECT_EQ(kaldo_jitter_of(host, ibuf).size(), 1u);
  auto* jitter = host.netlist().get_jitter_info_manager();
  ASSERT_EQ(jitter->size(), 1u);
  EXPECT_EQ(jitter->begin()->second.name, 1);
  EXPECT_EQ(jitter->begin()->second.upper, 70);
  EXPECT_EQ(jitter->begin()->second.lower, -9);
}

TEST(TorvexVIo, OutputBufferBuildsItsPadFirstThenTheEdgeToItThenItsDataEdges) {
  // The output is 115 here while `reader` uses 114; a type 189 buffer is accepted through either.
  // The pad is written after the buffer in the text, so building it first is the builder's doing
  // and not a result of the atom order.
  TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 189 top|obuf\n" + inputs({9, 21}) +
                                   "  out 115 0\n  tv 23 410\n" + pad(3, 5, "  in 117 0 <- 2.115.0\n  p enum 17 0\n") +
                                   "tm jitter 2 out 115 0 q 6 8 7 3 4\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* buf = host.onode(2, 115);
  RBQ_NODE* pad_node = host.onode(3, 116);
  ASSERT_NE(buf, nullptr);
  ASSERT_NE(pad_node, nullptr);
  EXPECT_EQ(pad_node->get_flags(), RBQ_NODE_FLAG_IO_PORT | RBQ_NODE_FLAG_IO_OUT);
  EXPECT_EQ(pad_node->get_rate(), 410);
  const std::vector<RBQ_EDGE*> to_pad = host.edges(buf, pad_node);
  ASSERT_EQ(to_pad.size(), 1u);
  // The buffer-to-pad edge does not come from a numbered input, so it is filed under the type
  // DB_MAX_INPUT_PORT_TYPE, and its cell values are all zero.
  EXPECT_EQ(to_pad[0]->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(kaldo_cell_values(to_pad[0]), kaldo_same4(0, 0));
  // Input 21 comes before 9 although the design lists 9 first. Ids grow as edges are created, so
  // the comparison below shows that the edge to the pad was made before the first data edge.
  EXPECT_EQ(host.edge_types_into(buf), (std::vector<int32_t>{21, 9}));
  EXPECT_LT(to_pad[0]->get_id(), host.edge_ids_into(buf)[0]);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 21, buf)), kaldo_arc(2103));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9, buf)), kaldo_arc(2104));
  auto* jitter = host.netlist().get_jitter_info_manager();
  ASSERT_EQ(jitter->size(), 1u);
  // Jitter is keyed by node id, and the key is the buffer's node, not the pad's. The kind is 2
  // here, against 1 for the input buffer.
  EXPECT_EQ(jitter->begin()->first, buf->get_id());
  EXPECT_EQ(jitter->begin()->second.name, 2);
}

// A bidirectional pad takes the larger of its two buffers' rates: 800 and 600 give 800, 600 and
// 601 give 601. The illegal value is not compared as a number; if either side is illegal or has no
// buffer, the pad's rate is illegal, even when the other side gives a valid 600.
TEST(TorvexVIo, BidirectionalPadRates) {
  struct CASE {
    const char* in_rate;   // null: the pad has no input buffer
    const char* out_rate;
    int32_t rate;
  } cases[] = {
      {"800", "600", 800},
      {"600", "600", 600},
      {"600", "601", 601},
      {"illegal", "600", RBQ_ILLEGAL_DELAY},
      {"800", "illegal", RBQ_ILLEGAL_DELAY},
      {nullptr, "600", RBQ_ILLEGAL_DELAY},
  };
  for (const CASE& c : cases) {
    // A null `in_rate` has to be replaced before the string is made, because constructing
    // std::string from a null pointer is undefined.
    SCOPED_TRACE(std::string(c.in_rate ? c.in_rate : "none") + " " + c.out_rate);
    // The pad is atom 2 and its output buffer atom 3, each in its own direction: the pad's input
    // 117 reads the buffer, and the optional input buffer reads the pad's output 116.
    std::string atoms = std::string(k_source) + pad(2, 6, "  in 117 0 <- 3.114.0\n  p enum 17 0\n") +
                        "atom 3 189 top|obuf\n  in 9 0 <- 1.116.0\n  out 114 0\n  tv 23 " + c.out_rate + "\n";
    if (c.in_rate) {
      atoms += "atom 4 188 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n  tv 22 " + std::string(c.in_rate) + "\n" +
               reader(5, "4.114.0");
    }
    TORVEXV_HOST host(torvexv_design(atoms));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(2, 116);
    ASSERT_NE(node, nullptr);
    // The direction flags come from the pad's own bit 6, so both stay set even in the case without
    // an input buffer. The single fanin edge is the one from the output buffer.
    EXPECT_EQ(node->get_flags(), RBQ_NODE_FLAG_IO_PORT | RBQ_NODE_FLAG_IO_IN | RBQ_NODE_FLAG_IO_OUT);
    EXPECT_EQ(node->get_rate(), c.rate);
    EXPECT_EQ(node->fanin_edges_size(), 1u);
  }
}

TEST(TorvexVIo, ReservedPadsGetNoNodeAndTheirBuffersNone) {
  // Enum 17 set to 2 marks a pad as reserved. The chain is pad 1, input buffer 2, output buffer 3,
  // pad 4, so one design covers a reserved pad at both ends.
  TORVEXV_HOST host(torvexv_design(pad(1, 4, "  p enum 17 2\n") +
                                   "atom 2 188 top|ibuf\n  in 10 0 <- 1.116.0\n  out 114 0\n" +
                                   "atom 3 189 top|obuf\n  in 9 0 <- 2.114.0\n  out 114 0\n" +
                                   pad(4, 5, "  in 117 0 <- 3.114.0\n  p enum 17 2\n")));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(1, 116), nullptr);
  EXPECT_EQ(host.onode(4, 116), nullptr);
  EXPECT_EQ(host.onode(3, 114), nullptr);
  // Only the output buffer goes without a node. The input buffer still gets one, but its input pin
  // has no fanin because the pad that would drive it was never built.
  ASSERT_NE(host.onode(2, 114), nullptr);
  EXPECT_EQ(host.inode(2, 10)->fanin_edges_size(), 0u);
  // Leaving out reserved pads in a normal build is silent and leaves no dangling nodes behind; the
  // warning is provoked separately below.
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  // A waiting edge for the output buffer of a reserved pad stays without a node: the warning.
  const uint32_t edges = host.netlist().num_edges();
  RBQ_EDGE* waiting = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.build_torvexv_io_obuf(host.atom(3), host.oterm(3, 114), waiting);
  }), "");
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_114[0]").size(), 1u);
  // The count was taken before `waiting` was created, so equality means that the builder removed
  // the waiting edge from the netlist. The pointer must not be used after the call.
  EXPECT_EQ(host.netlist().num_edges(), edges);
}

TEST(TorvexVIo, PseudoDifferentialBufferBuildsEveryUsedOutputOnTheFirstVisit) {
  const std::string buffer = "atom 2 229 top|pdiff\n" + inputs({10, 840, 567}) +
                             "  out 114 0\n  out 115 0\n  out 718 0\n  out 717 0\n  out 4550 0\n  out 4551 0\n";
  std::string readers;
  uint32_t id = 10;
  for (int out : {114, 115, 718, 717, 4550}) {  // 4551 has no fanout
    readers += reader(id, "2." + std::to_string(out) + ".0");
    // Each reader takes two ids, buffer and pad, so the five readers use 10 to 19.
    id += 2;
  }
  TORVEXV_HOST host(torvexv_design(std::string(k_source) + buffer + readers));
  ASSERT_EQ(host.build(), "");
  struct PAIR {
    // Each input serves two outputs: 10 feeds 114 and 115, 840 feeds 718 and 717, 567 feeds 4550
    // and 4551. The rows follow the order in which the nodes are built, and that puts 718 before
    // 717.
    int32_t input, output, arc;
  } pairs[] = {{10, 114, 2201}, {10, 115, 2202}, {840, 718, 2203}, {840, 717, 2204}, {567, 4550, 2205}};
  // Zero stands for "no earlier node", so the order check is skipped for the first row.
  uint32_t previous_id = 0;
  for (const PAIR& p : pairs) {
    SCOPED_TRACE(p.output);
    RBQ_NODE* node = host.onode(2, p.output);
    ASSERT_NE(node, nullptr);
    // Built in pair order, all on the first visit.
    if (previous_id != 0) {
      EXPECT_GT(node->get_id(), previous_id);
    }
    previous_id = node->get_id();
    EXPECT_EQ(host.edge_types_into(node), std::vector<int32_t>{p.input});
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, p.input, node)), kaldo_arc(p.arc));
  }
  EXPECT_EQ(host.onode(2, 4551), nullptr);
  // An input that is not driven gives its outputs no edge.
  TORVEXV_HOST undriven(torvexv_design(std::string(k_source) + "atom 2 229 top|pdiff\n  in 10 0\n  out 114 0\n" +
                                       reader(10, "2.114.0")));
  // An input without a source is accepted: the output node exists and merely lacks an edge. This
  // differs from the next design, where input 10 is driven but its dependency line yields no edge,
  // and the build stops with an error.
  ASSERT_EQ(undriven.build(), "");
  ASSERT_NE(undriven.onode(2, 114), nullptr);
  EXPECT_EQ(undriven.onode(2, 114)->fanin_edges_size(), 0u);
  // A driven input that gives no edge.
  TORVEXV_HOST no_arc(torvexv_design(std::string(k_source) + "atom 2 229 top|pdiff\n  in 10 0 <- 1.116.0\n"
                                     "  dep 10 0 114 0 0\n  out 114 0\n" + reader(10, "2.114.0")));
  EXPECT_EQ(no_arc.build(), "The RBQ_EDGE could not be created.");
}

TEST(TorvexVIo, DdioInputHighAndLowRegisters) {
  for (const bool clock_from_550 : {false, true}) {
    SCOPED_TRACE(clock_from_550);
    // Both 7 and 550 are driven in both passes, so the clock of the capture register is chosen by
    // bool 229 alone and not by what is connected. Nothing reads output 511; its node is built
    // because the low register needs it.
    std::string atoms = std::string(k_source) + "atom 2 226 top|ddio\n" + inputs({7, 71, 19, 72, 8, 550});
    if (clock_from_550) atoms += "  p bool 229 1\n";
    atoms += "  out 509 0\n  out 510 0\n  out 511 0\n" + reader(3, "2.510.0") + reader(5, "2.509.0");
    TORVEXV_HOST host(torvexv_design(atoms));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* high = host.onode(2, 510);
    RBQ_NODE* low = host.onode(2, 509);
    RBQ_NODE* capture = host.onode(2, 511);
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(capture, nullptr);
    // The second argument is the buried type that selects the timing values. Type 158 gives 30000
    // + 15800 + id, that is 45800 + id, and type 28 gives 32800 + id.
    kaldo_expect_micro_delays(high, 158);
    kaldo_expect_micro_delays(low, 159);
    kaldo_expect_micro_delays(capture, 28);
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(high)->get_delay(RBQ_CELL, RBQ_MAX, 3), 10000 + 2306);
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(low)->get_delay(RBQ_CELL, RBQ_MAX, 3), 10000 + 2311);
    // The high and low registers carry their delay to the output on the node itself, while the
    // capture register has none; its delay onward lies on the edge to the low register.
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(capture), nullptr);
    // Clock, clear (filed as DB_CLEAR), then 19, 72 and the clock enable.
    EXPECT_EQ(host.edge_types_into(high), (std::vector<int32_t>{7, 6, 19, 72, 8}));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, high)), kaldo_arc(2303));
    // Data reaches the low register in two steps, input 19 to capture and capture to low, so the
    // low register has no edge of its own from 19.
    const std::vector<RBQ_EDGE*> capture_to_low = host.edges(capture, low);
    ASSERT_EQ(capture_to_low.size(), 1u);
    EXPECT_EQ(capture_to_low[0]->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(kaldo_cell_values(capture_to_low[0]), kaldo_arc(2318));
    // The capture register works on the inverted clock only when it shares input 7. A clock from
    // 550 is taken as it is, and the flag stays clear.
    EXPECT_EQ(capture->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), !clock_from_550);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, clock_from_550 ? 550 : 7, capture)),
              kaldo_arc(clock_from_550 ? 2313 : 2312));
    // The clock input that was not chosen must give no edge, even though it is connected.
    EXPECT_EQ(host.edge_from(2, clock_from_550 ? 7 : 550, capture), nullptr);
    EXPECT_EQ(host.edge_ids_into(capture).size(), 5u);  // clear, clock, 19, 72, 8
    EXPECT_EQ(host.edge_ids_into(low).size(), 5u);      // clock, clear, capture, 72, 8
  }
}

TEST(TorvexVIo, DdioOutputClocksOfTheOldAndTheNewUsage) {
  for (const bool old_usage : {true, false}) {
    SCOPED_TRACE(old_usage);
    // Inputs 579, 580 and 581 stay connected in both passes. Connecting input 7 is what makes the
    // usage old, and 7 then replaces all three as the clock source.
    std::string atoms = std::string(k_source) + "atom 2 228 top|ddio\n" + inputs({579, 580, 581, 71, 548, 549, 72, 8});
    if (old_usage) atoms += "  in 7 0 <- 1.116.0\n";
    TORVEXV_HOST host(torvexv_design(atoms + "  out 3 0\n  out 511 0\n  out 512 0\n" + reader(3, "2.3.0")));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.debug_lines_with("Old DDIO_OUT usage").size(), old_usage ? 1u : 0u);
    RBQ_NODE* out = host.onode(2, 3);
    RBQ_NODE* first = host.onode(2, 511);
    RBQ_NODE* second = host.onode(2, 512);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    kaldo_expect_micro_delays(first, 159);
    kaldo_expect_micro_delays(second, 158);
    // The data output is timed from a clock alone: one edge, from 581 or from 7, and none from
    // either register. The sum of two unsigned sizes is zero only if both are.
    EXPECT_EQ(host.edge_ids_into(out).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, old_usage ? 7 : 581, out)), kaldo_arc(old_usage ? 2402 : 2401));
    EXPECT_EQ(host.edges(first, out).size() + host.edges(second, out).size(), 0u);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, old_usage ? 7 : 580, first)), kaldo_arc(old_usage ? 2404 : 2403));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, old_usage ? 7 : 579, second)), kaldo_arc(old_usage ? 2410 : 2409));
    // Clock edges are filed as type 7 even when they start at pin 580 or 579, so the type list is
    // the same for both usages. Only `edge_from`, which looks at the source pin, tells them apart.
    EXPECT_EQ(host.edge_types_into(first), (std::vector<int32_t>{7, 6, 548, 72, 8}));
    EXPECT_EQ(host.edge_types_into(second), (std::vector<int32_t>{7, 6, 549, 72, 8}));
  }
}

TEST(TorvexVIo, DdioOutputEnableTimesItsDataOutFromBothRegisters) {
  TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 227 top|oe\n" + inputs({7, 71, 72, 8, 21}) +
                                   "  out 3 0\n  out 511 0\n  out 512 0\n" + reader(3, "2.3.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(2, 3);
  RBQ_NODE* first = host.onode(2, 511);
  RBQ_NODE* second = host.onode(2, 512);
  // Here the data output is fed by the registers, unlike the DDIO output above, whose data output
  // has only a clock edge.
  ASSERT_EQ(host.edges(first, out).size(), 1u);
  ASSERT_EQ(host.edges(second, out).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edges(first, out)[0]), kaldo_arc(2501));
  EXPECT_EQ(kaldo_cell_values(host.edges(second, out)[0]), kaldo_arc(2502));
  EXPECT_LT(host.edges(first, out)[0]->get_id(), host.edges(second, out)[0]->get_id());
  // Only the second register has a data edge, from input 21. The first has its clock, its clear
  // and inputs 72 and 8.
  EXPECT_EQ(host.edge_types_into(first), (std::vector<int32_t>{7, 6, 72, 8}));
  EXPECT_EQ(host.edge_types_into(second), (std::vector<int32_t>{7, 6, 21, 72, 8}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 21, second)), kaldo_arc(2509));
}

TEST(TorvexVIo, ErrorTexts) {
  // `build` must return exactly this text, so rewording a condition in the builder changes the
  // expected string as well. The two reserved-type cases differ in the variable named, gnr_node or
  // pad_node, which shows whether the pad was being built itself or was looked up from its output
  // buffer. Likewise, a missing input 550 and an unconnected one fail two separate checks.
  struct CASE {
    const char* what;
    std::string atoms;
    const char* error;
  } cases[] = {
      {"input buffer read through another output", "atom 2 188 top|ibuf\n  in 10 0 <- 1.116.0\n  out 9 0\n" +
                                                       reader(3, "2.9.0"),
       "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT"},
      {"output buffer read through another output", "atom 2 189 top|obuf\n  in 9 0 <- 1.116.0\n  out 3 0\n" +
                                                        reader(3, "2.3.0"),
       "Unable to find oterm for Torvexv IO OBUF"},
      {"pad without direction", pad(2, -1) + "atom 3 188 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n" +
                                    reader(4, "3.114.0"),
       "Unsupported IO mode"},
      {"pad without reserved type", pad(2, 4, "") + "atom 3 188 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n" +
                                        reader(4, "3.114.0"),
       "wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)"},
      {"output buffer's pad without reserved type",
       "atom 3 189 top|obuf\n  in 9 0 <- 1.116.0\n  out 114 0\n" + pad(4, 5, "  in 117 0 <- 3.114.0\n"),
       "wuh_current_interface()->get_enum_data(pad_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)"},
      {"DDIO low output without its buried register",
       "atom 2 226 top|ddio\n  in 7 0 <- 1.116.0\n  out 509 0\n  out 510 0\n" + reader(3, "2.509.0"),
       "The buried LOW register has to be present when the LOW output is used."},
      {"DDIO clock 550 missing",
       "atom 2 226 top|ddio\n  in 7 0 <- 1.116.0\n  p bool 229 1\n  out 509 0\n  out 511 0\n" + reader(3, "2.509.0"),
       "clkn_iterm != 0"},
      {"DDIO clock 550 not connected",
       "atom 2 226 top|ddio\n  in 7 0 <- 1.116.0\n  in 550 0\n  p bool 229 1\n  out 509 0\n  out 511 0\n" +
           reader(3, "2.509.0"),
       "zep_is_connected(clkn_iterm)"},
      {"DDIO input read through another output", "atom 2 226 top|ddio\n  in 7 0 <- 1.116.0\n  out 511 0\n" +
                                                     reader(3, "2.511.0"),
       "Unable to find oterm for Torvexv DDIO_IN"},
      {"DDIO output read through another output", "atom 2 228 top|ddio\n  in 7 0 <- 1.116.0\n  out 511 0\n" +
                                                      reader(3, "2.511.0"),
       "original_oterm->get_any_usage_as() == ::DB_DATA_OUT"},
      {"DDIO output enable read through another output", "atom 2 227 top|oe\n  in 7 0 <- 1.116.0\n  out 512 0\n" +
                                                             reader(3, "2.512.0"),
       "original_oterm->get_any_usage_as() == ::DB_DATA_OUT"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Atom 1 is the source in each case, so the atoms of a case start at id 2 or 3.
    TORVEXV_HOST host(torvexv_design(std::string(k_source) + c.atoms));
    EXPECT_EQ(host.build(), c.error);
  }
}
