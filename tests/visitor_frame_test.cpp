// The frame every visit and edge creator shares: when the opening counts the visited term's node
// as built and hands the waiting edge over, the order of its entry checks and the place their
// reports name, and the group in which the wiring files an edge at its destination.
#include <gtest/gtest.h>

#include <string>

#include "kvs_rbq/rbq_netlist.h"
#include "visitor_test_support.h"
#include "zep_recursive_visitor.h"

namespace {

const char* const DESIGN = R"(
family 7
atomtype 408 in 12 out 9
atom 1 408 top|a
  out 9 0
atom 2 408 top|b
  in 12 0 <- 1.9.0
  out 9 0
)";

class FRAME_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit FRAME_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
};

GNR_ATOM_OTERM* out_of(ZEP_TEST_HOST& host, uint32_t atom) {
  return host.design().netlist().get_atom(atom)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
}

constexpr ZEP_VISIT_OPENING opening_of(ZEP_BUILT_TEST built) { return {{}, built}; }

TEST(VisitOpening, DoneExactlyWhenItsTestCountsTheNodeAsBuilt) {
  struct CASE {
    ZEP_BUILT_TEST test;
    bool node;      // the term has a node from a full build
    uint32_t mode;  // the run of the visit
    bool touched;   // the update-only run has touched the node already
    bool built;
  } cases[] = {
      {ZEP_BUILT_IF_NODE, false, 0, false, false},
      {ZEP_BUILT_IF_NODE, true, 0, false, true},
      {ZEP_BUILT_IF_NODE, true, 2, false, true},
      {ZEP_BUILT_IF_NODE_OUTSIDE_UPDATE, false, 0, false, false},
      {ZEP_BUILT_IF_NODE_OUTSIDE_UPDATE, true, 0, false, true},
      {ZEP_BUILT_IF_NODE_OUTSIDE_UPDATE, true, 3, true, false},
      {ZEP_BUILT_UNLESS_SHOULD_BUILD, false, 0, false, false},
      {ZEP_BUILT_UNLESS_SHOULD_BUILD, true, 0, false, true},
      // An update-only run rebuilds a node until it has touched it.
      {ZEP_BUILT_UNLESS_SHOULD_BUILD, true, 2, false, false},
      {ZEP_BUILT_UNLESS_SHOULD_BUILD, true, 2, true, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "test " << c.test << " node " << c.node << " mode " << c.mode << " touched "
                                    << c.touched);
    ZEP_TEST_HOST host(DESIGN);
    GNR_ATOM_OTERM* term = out_of(host, 1);
    RBQ_NODE* node = nullptr;
    if (c.node) {
      FRAME_VISITOR builder(&host.args());
      node = builder.get_or_create_comb_node_for_oterm(term);
    }
    host.args().sync_mode = c.mode;
    FRAME_VISITOR v(&host.args());
    if (c.touched) {
      EXPECT_EQ(v.get_or_create_comb_node_for_oterm(term), node);
    }
    RBQ_EDGE* edge = host.netlist().create_edge(12);
    const uint32_t edges_before = node ? node->fanout_edges_size() : 0;

    EXPECT_EQ(v.open_visit(host.design().netlist().get_atom(1), term, edge, opening_of(c.test)), c.built);
    // Built: the node became the waiting edge's source; otherwise the edge still waits.
    EXPECT_EQ(edge->get_src_node_id(), c.built ? node->get_id() : RBQ_NO_ID);
    if (node) {
      EXPECT_EQ(node->fanout_edges_size(), edges_before + (c.built ? 1u : 0u));
    }
    // Without a waiting edge a built visit is done as well.
    EXPECT_EQ(v.open_visit(host.design().netlist().get_atom(1), term, nullptr, opening_of(c.test)), c.built);
  }
}

TEST(VisitOpening, EntryChecksRunInTheOpeningsOrderAndReportAtTheCaller) {
  ZEP_TEST_HOST host(DESIGN);
  FRAME_VISITOR v(&host.args());
  GNR_ATOM_NODE* atom = host.design().netlist().get_atom(1);
  GNR_ATOM_OTERM* term = out_of(host, 1);
  const ZEP_VISIT_OPENING term_first = {
      {{ZEP_GIVEN_TERM, "term"}, {ZEP_GIVEN_NETLIST, "netlist"}, {ZEP_GIVEN_ATOM, "atom"}}, ZEP_BUILT_IF_NODE};
  const ZEP_VISIT_OPENING together = {{{ZEP_GIVEN_TERM_AND_ATOM, "term and atom"}}, ZEP_BUILT_IF_NODE};
  struct CASE {
    const ZEP_VISIT_OPENING& opening;
    bool atom;
    bool term;
    const char* text;
  } cases[] = {
      {term_first, false, false, "term"}, {term_first, false, true, "atom"}, {term_first, true, true, ""},
      {together, true, false, "term and atom"}, {together, false, true, "term and atom"}, {together, true, true, ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "atom " << c.atom << " term " << c.term);
    EXPECT_EQ(zep_internal_error_of([&] {
                v.open_visit(c.atom ? atom : nullptr, c.term ? term : nullptr, nullptr, c.opening);
              }),
              c.text);
  }
  // The report names this file, where the opening was called, not the frame's own file.
  try {
    v.check_visit_entry(nullptr, term, term_first);
    FAIL() << "no report";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_NE(e.file().find("visitor_frame_test"), std::string::npos) << e.file();
  }
}

TEST(EdgeWiring, EachGroupFilesTheEdgeWhereTheNodeKindSays) {
  enum WHERE { FANIN, SYNCH, CLOCK };
  struct CASE {
    ZEP_FANIN_GROUP group;
    int32_t type;  // the fanin type of ZEP_FANIN_BY_TYPE
    WHERE in_comb, in_register, in_latch;
  } cases[] = {
      {ZEP_FANIN_PLAIN, 0, FANIN, FANIN, FANIN},
      {ZEP_FANIN_SYNCH, 0, FANIN, SYNCH, SYNCH},
      {ZEP_FANIN_CLOCK, 0, FANIN, CLOCK, CLOCK},
      {ZEP_FANIN_BY_TYPE, DB_CLEAR, FANIN, FANIN, FANIN},  // an asynchronous control
      {ZEP_FANIN_BY_TYPE, DB_CLOCK, FANIN, CLOCK, CLOCK},
      {ZEP_FANIN_BY_TYPE, 12, FANIN, SYNCH, SYNCH},  // data
  };
  ZEP_TEST_HOST host;
  RBQ_NETLIST& nl = host.netlist();
  RBQ_NODE* comb = nl.create_node(RBQ_COMB_NODE, MEM_NEW("TEST", STA_NODE_INFO));
  RBQ_NODE* reg = nl.create_node(RBQ_REG_NODE, MEM_NEW("TEST", STA_NODE_INFO));
  RBQ_NODE* latch = nl.create_node(RBQ_REG_NODE, MEM_NEW("TEST", STA_NODE_INFO));
  latch->clear_flag(RBQ_NODE_FLAG_REGISTER);
  latch->set_flag(RBQ_NODE_FLAG_LATCH);
  auto where_is = [](RBQ_NODE* n, const RBQ_EDGE* e) {
    if (n->get_fanin_edges().contains(e)) return FANIN;
    if (n->get_synch_edges() && n->get_synch_edges()->contains(e)) return SYNCH;
    EXPECT_TRUE(n->get_clock_edges() && n->get_clock_edges()->contains(e));
    return CLOCK;
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " type " << c.type);
    for (auto [node, expected] : {std::pair{comb, c.in_comb}, std::pair{reg, c.in_register}, std::pair{latch, c.in_latch}}) {
      RBQ_EDGE* e = nl.create_edge(12);
      ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(e, node, c.group, c.type);
      EXPECT_EQ(e->get_dst_node_id(), node->get_id());
      EXPECT_EQ(where_is(node, e), expected) << "node " << node->get_id();
    }
  }
}

}  // namespace
