// JTAG/ELA and IO-port atoms, the clock edge into a latch, the data rate of an IO-port node, the
// device queries over families and the argument-block flag test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvs_mdv/kvs_mdv.h"
#include "nodes_fixture.h"
#include "vke_dev/vke_dev.h"

namespace {

// ---- JTAG/ELA atoms ----

class NodesJtag : public NodesFixture {
 protected:
  void SetUp() override {
    // Type 130 is created ahead of 129, so a handler that went by ascending type would give used_b
    // the lower node id, the reverse of what the tests expect.
    jtag = atom(1, 307, "top|jtag");
    used_a = connected_out(jtag, 130);
    // The only output here made with out() instead of connected_out(): it drives nothing, and the
    // handler must give it no node.
    unused = out(jtag, 131);
    used_b = connected_out(jtag, 129);
    other = connected_out(jtag, 22);
  }
  // Looks for the exact line among the debug lines gathered so far, so a false answer says
  // something about one call only if the lines were cleared just before it.
  bool adding_text_printed() const {
    for (const MSG_DEBUG_LINE& l : msg_debug_lines())
      if (l.text == "Adding nodes for JTAG_ELA ATOM") return true;
    return false;
  }
  // Plays the edge a walk brings along to the output it visits. The handler has to fill in its
  // source, which the tests read back with get_src_node_id().
  RBQ_EDGE* incoming() { return netlist().create_edge(DB_MAX_INPUT_PORT_TYPE, nullptr, false, 0); }

  GNR_ATOM_NODE* jtag = nullptr;
  GNR_ATOM_OTERM* used_a = nullptr;
  GNR_ATOM_OTERM* unused = nullptr;
  GNR_ATOM_OTERM* used_b = nullptr;
  GNR_ATOM_OTERM* other = nullptr;
};

TEST_F(NodesJtag, UnusedVisitedOutputBuildsNothingSilently) {
  NODES_TEST_VISITOR& v = start(0);
  // Starting a visitor can print lines of its own, such as the one about the new VKE, so the list
  // is emptied after start() and before the call under test.
  msg_clear_debug_lines();
  v.build_jtag_ela_atom(jtag, unused, nullptr);
  EXPECT_EQ(netlist().num_nodes(), 0u);
  EXPECT_TRUE(msg_debug_lines().empty());
  // The silent return is allowed only without an incoming edge. An edge here would be left without
  // a source node, so the handler raises an internal error whose text is the failed condition.
  EXPECT_EQ(zep_internal_error_of([&] { v.build_jtag_ela_atom(jtag, unused, incoming()); }),
            "original_visitor_wex_edge == 0");
}

TEST_F(NodesJtag, UsedOutputsGetStartPointsAndTheIncomingEdge) {
  NODES_TEST_VISITOR& v = start(0);
  RBQ_EDGE* e = incoming();
  // One visit through used_b builds the nodes of both connected outputs, but the edge goes to the
  // visited output alone.
  v.build_jtag_ela_atom(jtag, used_b, e);
  EXPECT_TRUE(adding_text_printed());
  RBQ_NODE* a = netlist().get_rbq_node_from_oterm(used_a);
  RBQ_NODE* b = netlist().get_rbq_node_from_oterm(used_b);
  ASSERT_TRUE(a && b);
  EXPECT_LT(a->get_id(), b->get_id()) << "type 130 before type 129";
  EXPECT_EQ(netlist().get_rbq_node_from_oterm(unused), nullptr);
  EXPECT_EQ(netlist().num_nodes(), 2u);
  // The link is kept on both sides, as the source id in the edge and as an entry in the node's
  // fanout, so both are checked.
  EXPECT_EQ(e->get_src_node_id(), b->get_id());
  EXPECT_TRUE(b->get_fanout_edges().contains(e));
  EXPECT_EQ(a->fanin_edges_size() + b->fanin_edges_size(), 0u) << "no edges into start points";

  // A second visit of a built output only attaches its edge.
  RBQ_EDGE* e2 = incoming();
  msg_clear_debug_lines();
  v.build_jtag_ela_atom(jtag, used_a, e2);
  EXPECT_EQ(e2->get_src_node_id(), a->get_id());
  EXPECT_EQ(netlist().num_nodes(), 2u);
  EXPECT_FALSE(adding_text_printed());
}

TEST_F(NodesJtag, VisitThroughAnotherOutputBuildsTheNineOnly) {
  NODES_TEST_VISITOR& v = start(0);
  // This output is connected, yet its type is not among those the handler builds. The visit still
  // builds the others and accepts having no node for the visited output, because no edge waits for
  // one.
  v.build_jtag_ela_atom(jtag, other, nullptr);
  EXPECT_NE(netlist().get_rbq_node_from_oterm(used_a), nullptr);
  EXPECT_NE(netlist().get_rbq_node_from_oterm(used_b), nullptr);
  EXPECT_EQ(netlist().get_rbq_node_from_oterm(other), nullptr);

  NODES_TEST_VISITOR& fresh = start(2);  // the update finds the nodes again
  RBQ_NODE* a = netlist().get_rbq_node_from_oterm(used_a);
  fresh.build_jtag_ela_atom(jtag, used_a, nullptr);
  EXPECT_EQ(netlist().num_nodes(), 2u);
  EXPECT_EQ(netlist().get_rbq_node_from_oterm(used_a), a);

  // The same visit with an edge fails: type 22 never gets a node, so nothing could become the
  // edge's source.
  EXPECT_EQ(zep_internal_error_of([&] { fresh.build_jtag_ela_atom(jtag, other, incoming()); }), "new_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { fresh.build_jtag_ela_atom(jtag, nullptr, nullptr); }), "visitor_oterm != 0");
  EXPECT_EQ(zep_internal_error_of([&] { fresh.build_jtag_ela_atom(nullptr, used_a, nullptr); }), "gnr_node != 0");
}

// ---- IO-port atoms ----

class NodesIoPort : public NodesFixture {
 protected:
  void SetUp() override {
    drv = atom(2, 407, "top|drv");
    io = atom(1, 423, "top|io");
  }
  GNR_ATOM_NODE* drv = nullptr;
  GNR_ATOM_NODE* io = nullptr;
};

TEST_F(NodesIoPort, WithoutInputsOrFanoutBothFlags) {
  GNR_ATOM_OTERM* lonely = out(io, 116);
  NODES_TEST_VISITOR& v = start(0);
  v.build_io_port_atom(io, lonely, nullptr);
  RBQ_NODE* node = netlist().get_rbq_node_from_oterm(lonely);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_io_port());
  // Bit 0x1 stands for an atom without inputs, bit 0x2 for an output without fanout. This atom has
  // neither inputs nor fanout, so the result is 0x3.
  EXPECT_EQ(node->get_flags() & 0x3u, 0x3u);

  GNR_ATOM_OTERM* driving = connected_out(atom(3, 423, "top|io2"), 116);
  v.build_io_port_atom(driving->get_my_node(), driving, nullptr);
  // Still no inputs, but the output is connected, so only 0x1 remains.
  EXPECT_EQ(netlist().get_rbq_node_from_oterm(driving)->get_flags() & 0x3u, 0x1u);

  // An incoming edge: attached, and flag 2 is not considered.
  GNR_ATOM_OTERM* third = out(atom(4, 423, "top|io3"), 116);
  RBQ_EDGE* e = netlist().create_edge(DB_MAX_INPUT_PORT_TYPE, nullptr, false, 0);
  v.build_io_port_atom(third->get_my_node(), third, e);
  RBQ_NODE* n3 = netlist().get_rbq_node_from_oterm(third);
  EXPECT_EQ(n3->get_flags() & 0x3u, 0x1u);
  EXPECT_EQ(e->get_src_node_id(), n3->get_id());
}

TEST_F(NodesIoPort, EachInputGetsAnEdgeOfItsTypeAndIsVisitedAtOnce) {
  GNR_ATOM_ITERM* t1 = in(io, 12, 0, connected_out(drv, 116, 0));
  GNR_ATOM_ITERM* t2 = in(io, 69, 0, connected_out(drv, 116, 1));
  GNR_ATOM_OTERM* pad = connected_out(io, 116);
  NODES_TEST_VISITOR& v = start(0);
  v.build_io_port_atom(io, pad, nullptr);
  RBQ_NODE* node = netlist().get_rbq_node_from_oterm(pad);
  ASSERT_EQ(node->fanin_edges_size(), 2u);
  ASSERT_EQ(v.iterm_visits.size(), 2u);
  const GNR_ATOM_ITERM* expected[] = {t1, t2};
  // The fan-in list holds edge ids, not pointers, hence the lookup. Its order must match both the
  // order of the input terms and the order of the visits: entry 0 belongs to t1, entry 1 to t2.
  for (size_t i = 0; i < 2; ++i) {
    RBQ_EDGE* e = netlist().get_edge_by_id(node->begin_fanin()[i]);
    EXPECT_EQ(e->get_edge_type(), expected[i]->get_any_usage_as());
    EXPECT_EQ(e->get_dst_node_id(), node->get_id());
    EXPECT_EQ(v.iterm_visits[i].iterm, expected[i]);
    EXPECT_EQ(v.iterm_visits[i].edge, e);
    // The handler passes each new edge on to the input-term visit, which the test visitor records
    // instead of walking further. That is why these edges still have no source side here.
    EXPECT_TRUE(v.iterm_visits[i].assert_mode);
    EXPECT_FALSE(e->get_delay()->has_element(RBQ_CELL)) << "no delay from this handler";
  }
  // Two inputs and a connected output: neither bit applies.
  EXPECT_EQ(node->get_flags() & 0x3u, 0u);

  // Visited again in a build: only the incoming edge is attached.
  RBQ_EDGE* again = netlist().create_edge(DB_MAX_INPUT_PORT_TYPE, nullptr, false, 0);
  v.build_io_port_atom(io, pad, again);
  EXPECT_EQ(node->fanin_edges_size(), 2u);
  EXPECT_EQ(again->get_src_node_id(), node->get_id());
}

TEST_F(NodesIoPort, UpdateFindsEdgesAndStopsAtTheFirstMissingOne) {
  in(io, 12, 0, connected_out(drv, 116, 0));
  GNR_ATOM_ITERM* t2 = in(io, 13, 0, connected_out(drv, 116, 1));
  in(io, 14, 0, connected_out(drv, 116, 2));
  GNR_ATOM_OTERM* pad = connected_out(io, 116);
  NODES_TEST_VISITOR& build = start(0);
  build.build_io_port_atom(io, pad, nullptr);
  RBQ_NODE* node = netlist().get_rbq_node_from_oterm(pad);
  // The lookups need input-pin nodes as the edges' sources, as the walk makes them.
  for (uint32_t i = 0; i < 3; ++i) {
    RBQ_EDGE* e = netlist().get_edge_by_id(node->begin_fanin()[i]);
    RBQ_NODE* ip = build.create_ipin_node_for_iterm(build.iterm_visits[i].iterm, true);
    // Both directions have to be set by hand, since adding the edge to the pin's fanout and
    // writing the source id into the edge are separate steps.
    ip->get_fanout_edges().add(e);
    e->set_src_node_id(ip->get_id());
  }
  const uint32_t edges = netlist().num_edges();

  NODES_TEST_VISITOR& v = start(2);
  // An update must reuse the three edges: the edge count stays, no input term is visited again,
  // and the node is marked as seen.
  v.build_io_port_atom(io, pad, nullptr);
  EXPECT_EQ(netlist().num_edges(), edges);
  EXPECT_TRUE(v.iterm_visits.empty());
  EXPECT_TRUE(v.is_marked(node));

  // Without any input edge left the refresh stops at the first term: flag 1 is not set.
  netlist().delete_edge(netlist().get_edge_by_id(node->begin_fanin()[1]));
  (void)t2;
  while (node->fanin_edges_size() > 0) netlist().delete_edge(netlist().get_edge_by_id(node->begin_fanin()[0]));
  // Clears what earlier passes may have left, so that a set bit after the next call could only
  // come from that call.
  node->clear_flag(0x3u);
  NODES_TEST_VISITOR& u = start(3);
  u.build_io_port_atom(io, pad, nullptr);
  EXPECT_EQ(node->get_flags() & 0x1u, 0u);
  EXPECT_EQ(netlist().num_edges(), 0u);
}

// ---- Latch clock edges ----

class NodesLatch : public NodesFixture {
 protected:
  void SetUp() override {
    drv = atom(2, 407, "top|drv");
    blk = atom(1, 30, "top|latch");
    // Made directly in the netlist and not through the visitor, so that the clock edge handler is
    // tested alone.
    latch = netlist().create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    latch->set_flag(RBQ_NODE_FLAG_LATCH);
  }
  GNR_ATOM_NODE* drv = nullptr;
  GNR_ATOM_NODE* blk = nullptr;
  RBQ_NODE* latch = nullptr;
};

// Worked cases: polarity 1 and inversion 0 are not the same, so a request to invert (1) differs
// and the flag is set. Polarity 0 and inversion 0 are the same (1), so no request (0) differs too
// and the flag is set.
TEST_F(NodesLatch, InvertedClockFlagFollowsPolarityInversionAndRequest) {
  struct CASE {
    bool polarity;
    bool inverted;
    bool invert;
    bool flagged;
  };
  // same := polarity equals the term's inversion bit; flagged when same differs from invert.
  const CASE cases[] = {
      {true, true, false, true},   {true, true, true, false},  {true, false, false, false},
      {true, false, true, true},   {false, false, false, true}, {false, true, true, true},
  };
  uint16_t index = 0;
  for (const CASE& k : cases) {
    SCOPED_TRACE(testing::Message() << k.polarity << k.inverted << k.invert);
    // Polarity belongs to the atom type and inversion to the term, so each case gets its own type:
    // index 0 makes atom 10 of type 31, index 5 makes atom 15 of type 36.
    GNR_ATOM_NODE* a = atom(10 + index, 31 + index, ("top|l" + std::to_string(index)).c_str());
    atoms().get_or_create_type(31 + index)->set_input_polarity(DB_CLOCK0, k.polarity);
    GNR_ATOM_ITERM* clk = in(a, DB_CLOCK0, 0, connected_out(drv, 116, index));
    clk->set_flag(GNR_ITERM_INVERTED, k.inverted);
    RBQ_NODE* l = netlist().create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    NODES_TEST_VISITOR& v = start(0);
    v.create_latch_clock_edge(a, l, DB_CLOCK0, k.invert);
    EXPECT_EQ(l->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), k.flagged);
    ASSERT_EQ(l->get_clock_edges()->size(), 1u);
    RBQ_EDGE* e = l->get_first_clock_edge();
    // The term is of type DB_CLOCK0, but the edge is stored as plain DB_CLOCK.
    EXPECT_EQ(e->get_edge_type(), DB_CLOCK);
    EXPECT_EQ(e->get_dst_node_id(), l->get_id());
    ASSERT_EQ(v.iterm_visits.size(), 1u);
    EXPECT_EQ(v.iterm_visits[0].iterm, clk);
    EXPECT_EQ(v.iterm_visits[0].edge, e);
    EXPECT_TRUE(v.iterm_visits[0].assert_mode);
    ++index;
  }
}

TEST_F(NodesLatch, OnlyTheLatchClockTypesAndAnExistingTerm) {
  NODES_TEST_VISITOR& v = start(0);
  const std::string text = zep_internal_error_of([&] { v.create_latch_clock_edge(blk, latch, DB_CORE_CLK, false); });
  // rfind with position 0 matches only at the start of the text. The long condition is checked by
  // its beginning and one later part instead of in full.
  EXPECT_EQ(text.rfind("(input_type == ::DB_CLOCK) || (input_type == ::DB_CLOCK0)", 0), 0u) << text;
  EXPECT_NE(text.find("(input_type == ::DB_MASTER_CLK_BRIDGE)"), std::string::npos);
  EXPECT_EQ(zep_internal_error_of([&] { v.create_latch_clock_edge(blk, nullptr, DB_CLOCK, false); }),
            "(gnr_node != 0) && (latch_node != 0)");
  // This type passes the type check, unlike DB_CORE_CLK above, so a missing term is a quiet return
  // and not an internal error.
  v.create_latch_clock_edge(blk, latch, DB_PORT_B_CLOCK1, false);  // no such term: nothing
  EXPECT_EQ(netlist().num_edges(), 0u);
  EXPECT_FALSE(latch->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
}

TEST_F(NodesLatch, UpdateFindsTheClockEdgeAndRewritesOnlyTheFlag) {
  GNR_ATOM_ITERM* clk = in(blk, DB_CLOCK, 0, connected_out(drv, 116, 0));
  NODES_TEST_VISITOR& build = start(0);
  build.create_latch_clock_edge(blk, latch, DB_CLOCK, false);
  RBQ_EDGE* e = latch->get_first_clock_edge();
  // The update looks an existing edge up through the input pin's node, so that node must exist and
  // be the edge's source before the second visitor runs.
  RBQ_NODE* ip = build.create_ipin_node_for_iterm(clk, true);
  ip->get_fanout_edges().add(e);
  e->set_src_node_id(ip->get_id());
  EXPECT_FALSE(latch->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));

  NODES_TEST_VISITOR& v = start(2);
  // The build with false left the flag clear, so polarity and inversion differ here (same is 0).
  // Asking for true now differs from same, and the flag must turn on without a new edge or visit.
  v.create_latch_clock_edge(blk, latch, DB_CLOCK, true);
  EXPECT_TRUE(latch->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_EQ(netlist().num_edges(), 1u);
  EXPECT_EQ(latch->get_clock_edges()->size(), 1u);
  EXPECT_TRUE(v.iterm_visits.empty());

  // No edge to find: nothing happens.
  RBQ_NODE* other = netlist().create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  // The clock term exists on the atom, but this node has no clock edge. The handler leaves before
  // it writes the flag, which would otherwise be set as it was for latch.
  v.create_latch_clock_edge(blk, other, DB_CLOCK, true);
  EXPECT_FALSE(other->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
}

// ---- Node rate ----

TEST_F(NodesFixture, NodeRateOfIoPortNodes) {
  // With larger, the greater of the rates present is taken, and one missing rate leaves the other:
  // X and 500 give 500. Otherwise first picks r1 and wins over second, which picks r2. A picked
  // rate that is missing is not replaced: first with X and 400 writes nothing.
  struct CASE {
    bool first, second, larger;
    int32_t r1, r2;
    int32_t rate;  // RBQ_ILLEGAL_DELAY: none written
  };
  // Marks a rate that is absent on the atom and also the expected result when none is written, so
  // those cases rely on this constant being equal to the unwritten node rate. Negative rates are
  // valid: -5 and -9 give -5.
  const int32_t X = GNR_ILLEGAL_KVS_DELAY;
  const CASE cases[] = {
      {false, false, true, X, 500, 500},   {false, false, true, X, X, X},  {false, false, true, 700, 500, 700},
      {true, true, false, 300, 400, 300},  {false, true, false, 300, 400, 400},
      {false, false, false, 300, 400, X},  {true, false, false, X, 400, X}, {false, false, true, -5, -9, -5},
  };
  // Must come before start(), as the visitor keeps the answer in m_uses_new_vke.
  dev_set_new_vke_support(7, true);
  NODES_TEST_VISITOR& v = start(0);
  ASSERT_TRUE(v.m_uses_new_vke);
  uint32_t id = 10;
  for (const CASE& k : cases) {
    GNR_ATOM_NODE* a = atom(id, 423, ("top|io" + std::to_string(id)).c_str());
    // An absent rate is left unset on the atom instead of being stored as X, so the handler meets
    // a truly missing value.
    if (k.r1 != X) a->set_timing_value(22, k.r1);
    if (k.r2 != X) a->set_timing_value(23, k.r2);
    RBQ_NODE* io = netlist().create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO));
    RBQ_NODE* comb = netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    v.set_node_rate(a, io, k.first, k.second, k.larger);
    v.set_node_rate(a, comb, k.first, k.second, k.larger);
    EXPECT_EQ(io->get_rate(), k.rate) << "case " << id;
    EXPECT_EQ(comb->get_rate(), RBQ_ILLEGAL_DELAY) << "a combinational node never gets a rate";
    ++id;
  }
  EXPECT_EQ(zep_internal_error_of([&] { v.set_node_rate(nullptr, nullptr, true, false, false); }),
            "(node != 0) && (gnr_node != 0)");
  // Overrides the kept answer directly. The arguments below are valid, so the device check is what
  // raises the error.
  v.m_uses_new_vke = false;
  RBQ_NODE* io = netlist().create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO));
  EXPECT_EQ(zep_internal_error_of([&] { v.set_node_rate(atom(99, 423, "top|x"), io, true, false, false); }),
            "Unsupported device");
}

// ---- Device queries and flags ----

TEST_F(NodesFixture, DeviceQueriesOverFamilies) {
  struct CASE {
    int32_t family;
    bool new_vke;
    bool trait_94;
    bool timing;
    bool verbose;
  };
  const CASE cases[] = {
      {7, false, false, true, true},  {30, true, true, true, true},  {30, true, true, false, false},
      {12, true, false, true, true},  {41, false, true, true, false},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.family);
    // Device and timing state outlives a case: family 30 ends with a timing instance in place
    // while family 12, next in the table, expects none.
    dev_reset();
    mdv_reset();
    dev_set_new_vke_support(k.family, k.new_vke);
    dev_set_family_trait(k.family, 94, k.trait_94);
    mdv_set_timing_available(k.timing);
    host.design().facade().set_device_family(k.family);
    host.args().verbose = k.verbose ? 1 : 0;
    // The message is printed while the visitor starts, so the list is cleared before start() and
    // read right after it.
    msg_clear_debug_lines();
    NODES_TEST_VISITOR& v = start(0);
    bool printed = false;
    for (const MSG_DEBUG_LINE& l : msg_debug_lines()) printed |= l.text == "Using new VKE";
    EXPECT_EQ(v.m_uses_new_vke, k.new_vke);
    EXPECT_EQ(printed, k.new_vke && k.verbose);
    EXPECT_EQ(v.uses_new_vke(), k.new_vke);
    // The trait and the available timing are both needed for a true answer, but the instance
    // depends on the trait alone. The second case of family 30 has no timing: the query is false
    // and the instance exists all the same.
    EXPECT_EQ(v.has_mdv_prevan_timing(), k.trait_94 && k.timing);
    EXPECT_EQ(MDV_PREVAN_TIMING::instance_exists(), k.trait_94) << "made only for a family with the trait";
  }
}

TEST_F(NodesFixture, ArgumentFlagsOff) {
  struct CASE {
    uint8_t tdc, option, verbose;
    bool off;
  };
  // Either tdc_mode or option_flag is enough to make the answer false. The verbose flag is set
  // only in the first case, to show that it does not count.
  const CASE cases[] = {{0, 0, 1, true}, {1, 0, 0, false}, {0, 1, 0, false}, {1, 1, 0, false}};
  for (const CASE& k : cases) {
    host.args().tdc_mode = k.tdc;
    host.args().option_flag = k.option;
    host.args().verbose = k.verbose;
    // Destroys the old visitor first; a plain assignment would build the new one while the old one
    // was still alive.
    visitor.reset();
    visitor = std::make_unique<NODES_TEST_VISITOR>(&host.args());
    EXPECT_EQ(visitor->are_arg_flags_off(), k.off);
  }
}

TEST_F(NodesFixture, LocationFlagsOnRegisterNames) {
  MZO_NAME_MGR& names = host.design().names();
  GNR_ATOM_NODE* a = atom(1, 408, "top|blk");
  NODES_TEST_VISITOR& v = start(0);
  RBQ_NODE* reg = v.create_cell_reg_node(a, a->get_instance_name(), "q", false, false);
  RBQ_NODE* comb = v.create_io_port_nodes(a, a->get_instance_name(), "c", false, false);
  RBQ_NODE* loc = netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  MZO_INSTANCE_NAME* reg_name = names.find_path("top|blk~q");
  MZO_INSTANCE_NAME* comb_name = names.find_path("top|blk~c");
  ASSERT_TRUE(reg_name && comb_name);

  // The run with the netlist flag set comes first, while the names still have no flags. After the
  // second run, 0x2040 would already be there and this check could not tell whether the call did
  // nothing.
  netlist().set_netlist_flag(1);
  v.flag_location_register_nodes({reg, comb, nullptr}, loc);
  EXPECT_EQ(reg_name->get_flags(), 0u);
  netlist().set_netlist_flag(0);
  // The null entry is skipped. Only the register node's name gets the two bits 0x2000 and 0x40;
  // the combinational node in the same list keeps 0.
  v.flag_location_register_nodes({reg, comb, nullptr}, loc);
  EXPECT_EQ(reg_name->get_flags(), 0x2040u);
  EXPECT_EQ(comb_name->get_flags(), 0u);
  EXPECT_EQ(zep_internal_error_of([&] { v.flag_location_register_nodes({reg}, nullptr); }), "loc_node != 0");
}

}  // namespace
