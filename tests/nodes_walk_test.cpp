// IO-port and JTAG/ELA atoms through the walk: a full build from a .fx design, then update-only
// calls over the same atoms that find every node and edge again and change nothing in the
// timing netlist.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvs_rbq/rbq_netlist.h"
#include "visitor_test_support.h"
#include "zep_recursive_visitor.h"

namespace {

// The dispatch of the two atom types these handlers serve.
class WALK_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // The visitor holds the caller's argument pointer, so the arguments have to outlive it. The
  // tests pass host.args(), and the host is a fixture member that lives for the whole test.
  explicit WALK_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
  void visit_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    switch (static_cast<int32_t>(atom->get_atom_type())) {
      case 423: build_io_port_atom(atom, oterm, edge); break;
      case 307: build_jtag_ela_atom(atom, oterm, edge); break;
      // FAIL records a fatal failure and returns from this call alone, so the walk goes on with
      // the next atom.
      default: FAIL() << "no handler for atom type " << atom->get_atom_type();
    }
  }
  // A visitor without a set of touched nodes reports each node as unmarked instead of
  // dereferencing null.
  bool is_marked(const RBQ_NODE* node) const { return m_touched_nodes && m_touched_nodes->test(node->get_id()); }
};

// An input line names its driver as atom.type.index followed by the interconnect delays: "in 12 0
// <- 2.116.0 ic 301 201" is fed by output 116 of atom 2, and 301 comes back below as the maximum
// delay. Output 131 of atom 3 has no reader, which is what makes it the unused one.
const char* const DESIGN = R"(
family 7
atomtype 423 in 12 13 out 116
atomtype 307 out 129 130 131
atom 1 423 top|io_a
  in 12 0 <- 2.116.0 ic 301 201
  in 13 0 <- 3.130.0 ic 302 202
  out 116 0
atom 2 423 top|io_b
  out 116 0
atom 3 307 top|jtag
  out 130 0
  out 131 0
atom 4 423 top|io_c
  in 12 0 <- 3.130.0 ic 303 203
  out 116 0
)";

class NodesWalk : public ::testing::Test {
 protected:
  // The visitor is gone when this returns; the nodes and edges it made stay in the host's netlist,
  // where the tests look them up.
  void build() {
    WALK_VISITOR v(&host.args());
    // The atom list can hold null entries, so each one is checked before the visit.
    for (auto it = atoms().begin_node_list(); it != atoms().end_node_list(); ++it)
      if (*it) v.visit_atom_outputs(*it);
  }
  GNR_ATOM_NETLIST& atoms() { return host.design().netlist(); }
  // Gives null when the output term has no node, which the test of the unused output 131 relies
  // on.
  RBQ_NODE* node_of(uint32_t atom, int32_t type) {
    return host.netlist().get_rbq_node_from_oterm(
        atoms().get_atom(atom)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), 0));
  }
  ZEP_TEST_HOST host{DESIGN};
};

TEST_F(NodesWalk, BuildMakesIoPortNodesWithInputEdgesAndJtagStartPoints) {
  build();
  RBQ_NETLIST& nl = host.netlist();
  RBQ_NODE* a = node_of(1, 116);
  RBQ_NODE* b = node_of(2, 116);
  RBQ_NODE* c = node_of(4, 116);
  RBQ_NODE* j = node_of(3, 130);
  // This has to be an ASSERT: the lines after it dereference all four pointers.
  ASSERT_TRUE(a && b && c && j);
  EXPECT_EQ(node_of(3, 131), nullptr) << "an unused JTAG/ELA output is not built";
  EXPECT_TRUE(a->is_io_port() && b->is_io_port() && c->is_io_port());
  // The low two flag bits are compared together: 0x2 stands for fanin and 0x1 for fanout, so 0x2
  // also proves that the fanout bit is clear.
  EXPECT_EQ(a->get_flags() & 0x3u, 0x2u) << "fanin, no fanout";
  EXPECT_EQ(b->get_flags() & 0x3u, 0x1u) << "no input, feeds io_a";
  EXPECT_EQ(c->get_flags() & 0x3u, 0x2u);
  ASSERT_EQ(a->fanin_edges_size(), 2u);
  // Each input edge comes from the input term's node, which the interconnect edge from the
  // driving node feeds.
  RBQ_NODE* drivers[] = {b, j};
  // Delays and drivers are matched by position with the fanin edges of io_a, so the check also
  // fixes their order: input 12 first, then input 13.
  const int32_t ic[] = {301, 302};
  for (uint32_t i = 0; i < 2; ++i) {
    // Fanin lists hold edge ids, which the netlist turns into edges.
    RBQ_EDGE* cell = nl.get_edge_by_id(a->begin_fanin()[i]);
    RBQ_NODE* ipin = cell->get_src_node();
    ASSERT_NE(ipin, nullptr);
    EXPECT_EQ(ipin->get_iterm()->get_my_node(), atoms().get_atom(1));
    ASSERT_EQ(ipin->fanin_edges_size(), 1u);
    RBQ_EDGE* wire = nl.get_edge_by_id(ipin->begin_fanin()[0]);
    EXPECT_EQ(wire->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(wire->get_src_node(), drivers[i]);
    EXPECT_EQ(wire->get_max_ic_delay(), ic[i]);
  }
  EXPECT_EQ(j->get_fanout_edges().size(), 2u) << "the JTAG/ELA output drives io_a and io_c";
  EXPECT_EQ(j->fanin_edges_size(), 0u);
}

TEST_F(NodesWalk, UpdateOnlyCallsFindEverythingAndChangeNothing) {
  build();
  // The text dump is kept besides the counts because an update could alter an edge and leave both
  // counts the same.
  const std::string built = rbq_dump(host.netlist());
  const uint32_t nodes = host.netlist().num_nodes();
  const uint32_t edges = host.netlist().num_edges();
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    // The mode is set before the visitor is constructed from the same arguments. Both modes run on
    // one netlist, so mode 3 starts from what mode 2 left behind.
    host.args().sync_mode = mode;
    WALK_VISITOR v(&host.args());
    for (auto it = atoms().begin_node_list(); it != atoms().end_node_list(); ++it)
      if (*it) v.update_atom_outputs(*it);
    EXPECT_EQ(host.netlist().num_nodes(), nodes);
    EXPECT_EQ(host.netlist().num_edges(), edges);
    EXPECT_EQ(rbq_dump(host.netlist()), built);
    // Equal dumps alone would also result from a walk that did nothing; the marks show that the
    // update reached these nodes.
    for (uint32_t atom : {1u, 2u, 4u}) EXPECT_TRUE(v.is_marked(node_of(atom, 116))) << "atom " << atom;
  }
}

}  // namespace
