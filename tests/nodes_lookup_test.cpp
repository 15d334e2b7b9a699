// Edge lookups of the update-only modes: by the two end nodes, and by the input term whose node
// is the edge's source, over the fanin, clock and synchronous groups in the order the port type
// chooses.
#include <gtest/gtest.h>

#include <vector>

#include "nodes_fixture.h"

namespace {

// Checks the visitor's edge searches by hanging hand-made edges in chosen groups of a node and
// comparing the edge that comes back by pointer. SetUp runs a mode 0 visitor, which creates the
// input-pin nodes, so that ipins[i] is the node of terms[i]. The tests then lead edges from those
// nodes into reg, which has three groups to search, or into comb, where the fanin group alone
// counts. A search by term goes from the term to its node and matches that node against the source
// of an edge, so the nodes must exist first.
class NodesLookup : public NodesFixture {
 protected:
  void SetUp() override {
    GNR_ATOM_NODE* blk = atom(1, 408, "top|blk");
    GNR_ATOM_NODE* drv = atom(2, 407, "top|pin");
    // The port type doubles as the index of the driver's output, so each term gets a source of its
    // own.
    for (int32_t type : {7, 6, 12, 13}) terms.push_back(in(blk, type, 0, connected_out(drv, 116, static_cast<uint16_t>(type))));
    NODES_TEST_VISITOR& v = start(0);
    for (GNR_ATOM_ITERM* t : terms) ipins.push_back(v.create_ipin_node_for_iterm(t, true));
    reg = netlist().create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    comb = netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  }
  std::vector<GNR_ATOM_ITERM*> terms;  // clock, clear, data a, data b
  std::vector<RBQ_NODE*> ipins;
  RBQ_NODE* reg = nullptr;
  RBQ_NODE* comb = nullptr;
};

TEST_F(NodesLookup, GroupOrderFollowsThePortType) {
  // The same input term feeds the register through all three groups.
  RBQ_EDGE* in_fanin = edge(ipins[0], reg, FANIN);
  RBQ_EDGE* in_clock = edge(ipins[0], reg, CLOCK);
  RBQ_EDGE* in_synch = edge(ipins[0], reg, SYNCH);
  struct CASE {
    int32_t type;
    RBQ_EDGE* expected;
  };
  // Every group holds a match, so the edge that comes back tells which group was tried first. The
  // term stays terms[0]; the type argument alone steers the order: 20 gives the clock edge, 8 the
  // synchronous one.
  const CASE cases[] = {
      {0, in_fanin},   {6, in_fanin},   {26, in_fanin},  {181, in_fanin}, {380, in_fanin},
      {7, in_clock},   {20, in_clock},  {44, in_clock},  {201, in_clock}, {382, in_clock},
      {12, in_synch},  {8, in_synch},   {185, in_synch}, {9661, in_synch},
  };
  for (const CASE& k : cases) {
    EXPECT_EQ(visitor->find_fanin_edge_for_iterm(reg, terms[0], static_cast<DB_INPUT_PORT_TYPE>(k.type)), k.expected)
        << "type " << k.type;
  }
}

TEST_F(NodesLookup, EachOrderStillSearchesTheOtherGroups) {
  // A clear edge that sits, unusually, in the synchronous group; a data edge in the clock group.
  RBQ_EDGE* clear = edge(ipins[1], reg, SYNCH);
  RBQ_EDGE* data = edge(ipins[2], reg, CLOCK);
  RBQ_EDGE* clock = edge(ipins[0], reg, FANIN);
  EXPECT_EQ(visitor->find_fanin_edge_for_iterm(reg, terms[1], DB_CLEAR), clear);
  EXPECT_EQ(visitor->find_fanin_edge_for_iterm(reg, terms[2], DB_DATA_A), data);
  EXPECT_EQ(visitor->find_fanin_edge_for_iterm(reg, terms[0], DB_CLOCK), clock);
  EXPECT_EQ(visitor->find_fanin_edge_for_iterm(reg, terms[3], DB_DATA_B), nullptr);
}

TEST_F(NodesLookup, NonRegisterSearchesOnlyItsFaninGroup) {
  RBQ_EDGE* e = edge(ipins[0], comb, FANIN);
  EXPECT_EQ(visitor->find_fanin_edge_for_iterm(comb, terms[0], DB_CLOCK), e);
  EXPECT_EQ(visitor->find_fanin_edge_for_iterm(comb, terms[2], DB_CLOCK), nullptr);
  // Edges without a source are passed over.
  edge(nullptr, comb, FANIN);
  RBQ_EDGE* late = edge(ipins[2], comb, FANIN);
  EXPECT_EQ(visitor->find_fanin_edge_for_iterm(comb, terms[2], DB_DATA_A), late);
}

TEST_F(NodesLookup, EdgeBetweenNodesSearchesFaninThenClockThenSynch) {
  RBQ_EDGE* synch = edge(ipins[3], reg, SYNCH);
  RBQ_EDGE* clock = edge(ipins[3], reg, CLOCK);
  // The synchronous edge was created first, so the clock edge wins by group order and not by age.
  EXPECT_EQ(visitor->find_edge_between(ipins[3], reg), clock);
  RBQ_EDGE* fanin = edge(ipins[3], reg, FANIN);
  EXPECT_EQ(visitor->find_edge_between(ipins[3], reg), fanin) << "the whole fanin group first";
  EXPECT_EQ(visitor->find_edge_between(ipins[0], reg), nullptr);
  (void)synch;
  // reg now has an edge from ipins[3] in each group, and the search must pass over them to reach
  // this one.
  RBQ_EDGE* only_synch = edge(ipins[1], reg, SYNCH);
  EXPECT_EQ(visitor->find_edge_between(ipins[1], reg), only_synch);
  RBQ_EDGE* c = edge(ipins[1], comb, FANIN);
  EXPECT_EQ(visitor->find_edge_between(ipins[1], comb), c);
  EXPECT_EQ(zep_internal_error_of([&] { visitor->find_edge_between(nullptr, reg); }),
            "src_node != NULL && dst_node != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->find_edge_between(reg, nullptr); }),
            "src_node != NULL && dst_node != NULL");
}

TEST_F(NodesLookup, CollectKeepsGroupOrderFromTheSynchronousGroupOfARegister) {
  RBQ_EDGE* s1 = edge(ipins[2], reg, SYNCH);
  edge(ipins[3], reg, SYNCH);
  RBQ_EDGE* s2 = edge(ipins[2], reg, SYNCH);
  edge(ipins[2], reg, FANIN);
  edge(ipins[2], reg, CLOCK);
  ZEP_EDGE_VECTOR found;
  visitor->collect_fanin_edges_for_iterm(reg, terms[2], found);
  // The edge from ipins[3] is dropped for its source. The fanin and clock edges from ipins[2] are
  // left out although their source matches, as a register's collection reads just the synchronous
  // group.
  EXPECT_EQ(found, (ZEP_EDGE_VECTOR{s1, s2}));

  // Nothing found: the list keeps what it had.
  ZEP_EDGE_VECTOR kept{s1};
  visitor->collect_fanin_edges_for_iterm(reg, terms[0], kept);
  EXPECT_EQ(kept, ZEP_EDGE_VECTOR{s1});

  RBQ_EDGE* c = edge(ipins[0], comb, FANIN);
  ZEP_EDGE_VECTOR from_comb;
  visitor->collect_fanin_edges_for_iterm(comb, terms[0], from_comb);
  EXPECT_EQ(from_comb, ZEP_EDGE_VECTOR{c});
}

TEST_F(NodesLookup, RangesMustHoldEdgesAndCollectedEdgesASource) {
  // An id past the end of the edge table has no edge. The pointers missing and missing + 1 delimit
  // a half-open range with that one id.
  const uint32_t missing[] = {netlist().edge_table_size() + 5};
  ZEP_EDGE_VECTOR out;
  EXPECT_EQ(zep_internal_error_of([&] { visitor->find_edge_in_range_for_iterm(missing, missing + 1, terms[0]); }), "edge");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->collect_edges_in_range_for_iterm(missing, missing + 1, terms[0], out); }),
            "edge");
  edge(nullptr, comb, FANIN);
  // The single-edge search skips an edge without a source, but collecting treats one as an
  // internal error.
  EXPECT_EQ(zep_internal_error_of([&] { visitor->collect_fanin_edges_for_iterm(comb, terms[0], out); }), "src_node != 0");
  EXPECT_TRUE(out.empty());
}

}  // namespace
