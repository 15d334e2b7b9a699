// The Kaldo configuration taps: the JTAG block that user logic taps, the configuration CRC and
// the remote-update block, with values worked out from the device catalogue.
#include <gtest/gtest.h>

#include "kaldo_test_support.h"

namespace {

// Builds small text designs around three configuration blocks and checks the timing nodes and
// edges made for them. Atom 1 supplies the signal the blocks read, and a LUT, output buffer and
// pad after them give the walk a path end from which it reaches them. Nodes are then looked up by
// atom id and term number and compared with values computed from catalogue numbers. Where a full
// build would not make the wanted visit, the handler is called directly through a visitor.
const char* const k_source = "atom 1 261 top|src\n  out 3 0\n";

// A LUT (atom `id`) reading the sources, and an output buffer and pad after it.
std::string lut_reader(uint32_t id, const std::vector<std::string>& sources) {
  // Source i goes to the term at position i, so a call may pass at most nine sources.
  static const int inputs[] = {12, 13, 14, 15, 16, 17, 18, 2, 271};
  const std::string a = std::to_string(id);
  std::string d = "atom " + a + " 242 top|lut" + a + "\n";
  for (size_t i = 0; i < sources.size(); ++i) d += "  in " + std::to_string(inputs[i]) + " 0 <- " + sources[i] + "\n";
  d += "  out 9 0\n";
  // A call uses up three atom ids: lut_reader(3, ...) makes LUT 3, buffer 4 and pad 5, so a
  // further atom would start at 6.
  const std::string b = std::to_string(id + 1);
  d += "atom " + b + " 255 top|obuf" + b + "\n  in 9 0 <- " + a + ".9.0\n  out 114 0\n";
  d += "atom " + std::to_string(id + 2) + " 257 top|pad" + b + "\n  bit 5\n  in 117 0 <- " + b +
       ".114.0\n  out 116 0\n  p enum 17 0\n";
  return d;
}

// The JTAG block with all nine terms; every one but tdo (129) is read.
std::string jtag_design() {
  std::string d = std::string(k_source) + "atom 2 245 top|jtag\n";
  for (int in : {191, 192, 193, 196}) d += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
  std::vector<std::string> read;
  for (int out = 129; out <= 137; ++out) {
    d += "  out " + std::to_string(out) + " 0\n";
    // Leaving tdo out keeps it declared but unread; the other eight terms fit the LUT's nine
    // inputs.
    if (out != 129) read.push_back("2." + std::to_string(out) + ".0");
  }
  return kaldo_design(d + lut_reader(3, read));
}

// The three numbers are catalogue indices, not delays: buried 196 must give a Tco of 30000 + 19600
// + 7 = 49607, and node_arc 410 a maximum of 10410. A failed ASSERT leaves just this helper, so
// the calling test goes on with its next check.
void expect_register(KALDO_HOST& host, RBQ_NODE* node, int32_t buried, int32_t node_arc, int32_t clock_arc,
                     bool falling) {
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->is_reg());
  EXPECT_EQ(node->get_micro_delay(RBQ_TCO), 30000 + 100 * buried + 7);
  const RBQ_DELAY* d = host.netlist().get_node_delay_for_sta(node);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->get_delay(RBQ_CELL, RBQ_MAX, 3), 10000 + node_arc);
  EXPECT_EQ(node->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), falling);
  // The size is asserted before begin() is dereferenced below, since an empty set has no first
  // element.
  ASSERT_EQ(node->get_clock_edges()->size(), 1u);
  const RBQ_EDGE* clock = host.netlist().get_edge_by_id(*node->get_clock_edges()->begin());
  EXPECT_EQ(kaldo_cell_values(clock), kaldo_arc(clock_arc));
}

}  // namespace

TEST(KaldoTaps, JtagBuildsEveryConnectedTermOnTheFirstVisitButTdo) {
  KALDO_HOST host(jtag_design());
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(2, 129), nullptr);
  // Input 192 feeds three outputs, 131, 134 and 135, so the arc numbers 403, 405 and 406 show
  // whether each output took its own row.
  struct COMB {
    int32_t out, in, arc;
  } combs[] = {{130, 191, 402}, {131, 192, 403}, {132, 193, 404}, {134, 192, 405}, {135, 192, 406}};
  for (const COMB& c : combs) {
    RBQ_NODE* n = host.onode(2, c.out);
    ASSERT_NE(n, nullptr) << c.out;
    EXPECT_EQ(n->get_node_type(), RBQ_COMB_NODE);
    ASSERT_EQ(n->fanin_edges_size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.in, n)), kaldo_arc(c.arc)) << c.out;
  }
  expect_register(host, host.onode(2, 133), 196, 410, 407, true);
  expect_register(host, host.onode(2, 136), 197, 411, 408, false);
  expect_register(host, host.onode(2, 137), 198, 412, 409, true);
  // Built in the table's order, all at once; every later visit only took its waiting edge.
  uint32_t last = 0;
  for (int out = 130; out <= 137; ++out) {
    EXPECT_GT(host.onode(2, out)->get_id(), last) << out;
    last = host.onode(2, out)->get_id();
    EXPECT_EQ(host.onode(2, out)->fanout_edges_size(), 1u) << out;
  }
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
}

// No build runs here, so a node count of zero after the first call shows that visiting tdo creates
// no node, not even for the block's connected terms.
TEST(KaldoTaps, JtagVisitedThroughATermThatDrivesNothing) {
  KALDO_HOST host(jtag_design());
  GNR_ATOM_NODE* jtag = host.atom(2);
  GNR_ATOM_OTERM* tdo = host.oterm(2, 129);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_jtag(jtag, tdo, nullptr); }), "");
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
  RBQ_EDGE* waiting = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_jtag(jtag, tdo, waiting); }),
            "original_visitor_wex_edge == 0");
  host.expect_edges_without_source(1);  // the test's own edge
  // A term that is none of the nine.
  GNR_ATOM_OTERM* other = host.design().netlist().add_oterm(jtag, static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
  // The edge is null, so the check on a waiting edge cannot be what stops this call.
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_jtag(jtag, other, nullptr); }),
            "(original_oterm == tmsutap_oterm) || (original_oterm == tckutap_oterm) || "
            "(original_oterm == tdiutap_oterm) || (original_oterm == shiftuser_oterm) || "
            "(original_oterm == clkdruser_oterm) || (original_oterm == updateuser_oterm) || "
            "(original_oterm == runidleuser_oterm) || (original_oterm == usr1user_oterm) || "
            "(original_oterm == tdo_oterm)");
}

TEST(KaldoTaps, CrcAndRemoteUpdateRegistersAndUntimedOutputs) {
  // One LUT reads both outputs of both blocks, so a single build visits all four terms.
  KALDO_HOST host(kaldo_design(std::string(k_source) +
                               "atom 2 246 top|crc\n  in 7 0 <- 1.3.0\n  in 262 0 <- 1.3.0\n  in 257 0 <- 1.3.0\n"
                               "  out 241 0\n  out 10 0\n"
                               "atom 3 247 top|ru\n  in 7 0 <- 1.3.0\n  in 259 0 <- 1.3.0\n  in 258 0 <- 1.3.0\n"
                               "  out 10 0\n  out 240 0\n" +
                               lut_reader(4, {"2.241.0", "2.10.0", "3.10.0", "3.240.0"})));
  ASSERT_EQ(host.build(), "");
  for (auto [atom, out] : {std::pair{2, 241}, std::pair{3, 240}}) {
    RBQ_NODE* n = host.onode(atom, out);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->get_node_type(), RBQ_COMB_NODE);
    EXPECT_EQ(n->fanin_edges_size(), 0u);
  }
  RBQ_NODE* crc = host.onode(2, 10);
  // Both registers use buried number 201, so both must show a Tco of 50107; the node arcs 504 and
  // 605 tell the blocks apart.
  expect_register(host, crc, 201, 504, 501, false);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 262, crc)), kaldo_arc(502));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 257, crc)), kaldo_arc(503));
  RBQ_NODE* ru = host.onode(3, 10);
  expect_register(host, ru, 201, 605, 601, false);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(3, 259, ru)), kaldo_arc(602));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(3, 258, ru)), kaldo_arc(604));
  // The two data edges above and the clock edge make three, so an extra edge from another input
  // would show up here.
  EXPECT_EQ(host.edge_ids_into(ru).size(), 3u);
}

TEST(KaldoTaps, CrcAndRemoteUpdateStopOnOtherOutputTypes) {
  struct CASE {
    int32_t type;
    const char* error;
  } cases[] = {{246, "ERROR: Unsupported CRCLOCK output type OPORT_9[0]"},
               {247, "ERROR: Unsupported RUBLOCK output type OPORT_9[0]"}};
  for (const CASE& c : cases) {
    KALDO_HOST host(kaldo_design("atom 2 " + std::to_string(c.type) + " top|blk\n  out 9 0\n" + lut_reader(3, {"2.9.0"})));
    EXPECT_EQ(host.build(), c.error);
    EXPECT_EQ(host.debug_lines_with(c.error).size(), 1u);
  }
}
