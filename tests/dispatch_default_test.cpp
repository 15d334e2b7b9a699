// The default visitor in full builds: register nodes with the fixed delay for used outputs,
// named registers for driven inputs, clock and data edges with their values, the order in which
// the queued inputs are visited, what an existing node changes, and designs of 100,000 atoms and
// a chain of a million.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "fx_design/fx_generate.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "visitor_test_support.h"

namespace {

class PLAIN_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit PLAIN_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
  using ZEP_RECURSIVE_VISITOR::m_pending_iterms;
};

// For the large designs: the message stand-in keeps every debug line, two per default visit;
// dropping them now and then keeps the test's memory to the netlists.
class LARGE_DESIGN_VISITOR : public PLAIN_VISITOR {
 public:
  using PLAIN_VISITOR::PLAIN_VISITOR;
  void visit_default(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, int32_t delay) override {
    if (++m_visits % 65536 == 0) msg_clear_debug_lines();
    PLAIN_VISITOR::visit_default(atom, oterm, edge, delay);
  }

 private:
  uint32_t m_visits = 0;
};

std::string fixture_text(const char* name) {
  std::ifstream in(std::string(ZEP_FIXTURE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string cell_values(int32_t d) {
  return "cell{" + std::to_string(d) + "," + std::to_string(d) + "," + std::to_string(d) + "," +
         std::to_string(d) + "/0,0,0,0} u(cell)=0";
}

// The timing netlist of dispatch_default.fx, block delay d. The pads (atoms 1 to 3) and the
// output pins (5, 6) are default types of 1000 ps. The block (4) builds, in this order: a register
// for REGOUT (3) and COMBOUT (4), each with a clock edge (0, 1); named registers for DATAA[0] (5)
// and DATAB[1] (6), each with a data edge (2, 4) and a clock edge (3, 5). The queued inputs are
// visited last first: DATAB (input node 7, interconnect 6), the clock for edge 5 (node 8,
// interconnect 7), DATAA (node 9, interconnect 8), then the clock edges 3, 1, 0 join node 8.
// The clear without its connected flag and the grounded DATAB[0] get nothing.
std::string expected_dump(int32_t d) {
  const std::string pad = "sta={elem=cell " + cell_values(1000) + "}";
  const std::string blk = "sta={elem=cell " + cell_values(d) + "}";
  std::string s;
  s += "netlist family=7 tccs=illegal built=1 flag=0x00 nodes=14 edges=13\n";
  s += "node 0 reg flags=0x00008000 info=opin term=1.o.116[0] name=- atom=1 iname=2 micro=- rate=- " + pad + " fanin=[] fanout=[7] synch=[] clock=[]\n";
  s += "node 1 reg flags=0x00008000 info=opin term=2.o.116[0] name=- atom=2 iname=3 micro=- rate=- " + pad + " fanin=[] fanout=[8] synch=[] clock=[]\n";
  s += "node 2 reg flags=0x00008000 info=opin term=3.o.116[0] name=- atom=3 iname=4 micro=- rate=- " + pad + " fanin=[] fanout=[6] synch=[] clock=[]\n";
  s += "node 3 reg flags=0x00008000 info=opin term=4.o.10[0] name=- atom=4 iname=5 micro=- rate=- " + blk + " fanin=[] fanout=[10] synch=[] clock=[0]\n";
  s += "node 4 reg flags=0x00008000 info=opin term=4.o.9[0] name=- atom=4 iname=5 micro=- rate=- " + blk + " fanin=[] fanout=[12] synch=[] clock=[1]\n";
  s += "node 5 reg flags=0x00008000 info=named term=- name=top|blk~DATAA[0] atom=4 iname=8 micro=- rate=- sta=- fanin=[] fanout=[] synch=[2] clock=[3]\n";
  s += "node 6 reg flags=0x00008000 info=named term=- name=top|blk~DATAB[1] atom=4 iname=9 micro=- rate=- sta=- fanin=[] fanout=[] synch=[4] clock=[5]\n";
  s += "node 7 comb flags=0x00000000 info=ipin term=4.i.13[1] name=- atom=4 iname=0 micro=- rate=- sta=- fanin=[6] fanout=[4]\n";
  s += "node 8 comb flags=0x00000000 info=ipin term=4.i.7[0] name=- atom=4 iname=0 micro=- rate=- sta=- fanin=[7] fanout=[5,3,1,0]\n";
  s += "node 9 comb flags=0x00000000 info=ipin term=4.i.12[0] name=- atom=4 iname=0 micro=- rate=- sta=- fanin=[8] fanout=[2]\n";
  s += "node 10 reg flags=0x00008000 info=named term=- name=top|q_pin~DATAA[0] atom=5 iname=10 micro=- rate=- sta=- fanin=[] fanout=[] synch=[9] clock=[]\n";
  s += "node 11 comb flags=0x00000000 info=ipin term=5.i.12[0] name=- atom=5 iname=0 micro=- rate=- sta=- fanin=[10] fanout=[9]\n";
  s += "node 12 reg flags=0x00008000 info=named term=- name=top|c_pin~DATAA[0] atom=6 iname=11 micro=- rate=- sta=- fanin=[] fanout=[] synch=[11] clock=[]\n";
  s += "node 13 comb flags=0x00000000 info=ipin term=6.i.12[0] name=- atom=6 iname=0 micro=- rate=- sta=- fanin=[12] fanout=[11]\n";
  s += "edge 0 8->3 type=7 flags=0x0 elem=cell " + cell_values(d) + "\n";
  s += "edge 1 8->4 type=7 flags=0x0 elem=cell " + cell_values(d) + "\n";
  s += "edge 2 9->5 type=12 flags=0x0 elem=cell " + cell_values(d) + "\n";
  s += "edge 3 8->5 type=7 flags=0x0 elem=cell " + cell_values(d) + "\n";
  s += "edge 4 7->6 type=13 flags=0x0 elem=cell " + cell_values(d) + "\n";
  s += "edge 5 8->6 type=7 flags=0x0 elem=cell " + cell_values(d) + "\n";
  s += "edge 6 2->7 type=9662 flags=0x0 elem=ic ic{51,51,51,51/49,49,49,49} u(ic)=1\n";
  s += "edge 7 0->8 type=9662 flags=0x0 elem=ic ic{31,31,31,31/29,29,29,29} u(ic)=1\n";
  s += "edge 8 1->9 type=9662 flags=0x0 elem=ic ic{41,41,41,41/39,39,39,39} u(ic)=1\n";
  s += "edge 9 11->10 type=12 flags=0x0 elem=cell " + cell_values(1000) + "\n";
  s += "edge 10 3->11 type=9662 flags=0x0 elem=ic ic{61,61,61,61/59,59,59,59} u(ic)=1\n";
  s += "edge 11 13->12 type=12 flags=0x0 elem=cell " + cell_values(1000) + "\n";
  s += "edge 12 4->13 type=9662 flags=0x0 elem=ic ic{71,71,71,71/69,69,69,69} u(ic)=1\n";
  s += "cell atom=1 pass=0 in=[] out=[0] bur=[]\n";
  s += "cell atom=2 pass=0 in=[] out=[1] bur=[]\n";
  s += "cell atom=3 pass=0 in=[] out=[2] bur=[]\n";
  s += "cell atom=4 pass=0 in=[7,8,9] out=[3,4] bur=[5,6]\n";
  s += "cell atom=5 pass=0 in=[11] out=[] bur=[10]\n";
  s += "cell atom=6 pass=0 in=[13] out=[] bur=[12]\n";
  return s;
}

TEST(DispatchDefault, BlockWithClockTwoDataInputsAndTwoOutputsGivesTheCanonicalDump) {
  const struct {
    const char* type;
    int32_t delay;
  } cases[] = {{"406", 1000}, {"408", 750}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string text =
        replaced(fixture_text("dispatch_default.fx"), "atom 4 406", std::string("atom 4 ") + c.type);
    ZEP_TEST_HOST host(text.c_str());
    PLAIN_VISITOR v(&host.args());
    ASSERT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "");
    EXPECT_EQ(rbq_dump(host.netlist()), expected_dump(c.delay));
  }
}

// A derived visitor that counts the edge operations of the default model and may replace the
// delay write with one that writes nothing.
class EDGE_OPERATIONS_VISITOR : public PLAIN_VISITOR {
 public:
  EDGE_OPERATIONS_VISITOR(ZEP_CALL_ARGS* p, bool write_delays) : PLAIN_VISITOR(p), m_write_delays(write_delays) {}
  RBQ_EDGE* create_iterm_edge(MEM_SEGMENT* segment, GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                              int32_t index, DB_INPUT_PORT_TYPE edge_type) override {
    ++iterm_edges;
    return PLAIN_VISITOR::create_iterm_edge(segment, atom, node, input_type, index, edge_type);
  }
  RBQ_EDGE* create_clock_edge(MEM_SEGMENT* segment, GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                              int32_t index) override {
    ++clock_edges;
    return PLAIN_VISITOR::create_clock_edge(segment, atom, node, input_type, index);
  }
  void set_edge_delay_locked(RBQ_EDGE* edge, int32_t max_delay, int32_t min_delay) override {
    ++delay_writes;
    if (m_write_delays) PLAIN_VISITOR::set_edge_delay_locked(edge, max_delay, min_delay);
  }
  int iterm_edges = 0;
  int clock_edges = 0;
  int delay_writes = 0;

 private:
  bool m_write_delays;
};

// The dump with every cell edge (all of them made by the default model here) at zero.
std::string with_zero_cell_edges(const std::string& dump) {
  std::istringstream in(dump);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find("elem=cell ");
    if (line.rfind("edge ", 0) == 0 && at != std::string::npos) line = line.substr(0, at) + "elem=cell " + cell_values(0);
    out += line + "\n";
  }
  return out;
}

TEST(DispatchDefault, EveryEdgeGoesThroughTheOverridableEdgeOperations) {
  // Eight cell edges (the block's two data and four clock edges, one data edge per output pin),
  // each made by create_iterm_edge (the clock edges through create_clock_edge) and given its
  // delay by set_edge_delay_locked; a delay write that writes nothing leaves the edges at zero.
  const struct {
    bool write_delays;
    std::string dump;
  } cases[] = {{true, expected_dump(750)}, {false, with_zero_cell_edges(expected_dump(750))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.write_delays);
    const std::string text = replaced(fixture_text("dispatch_default.fx"), "atom 4 406", "atom 4 408");
    ZEP_TEST_HOST host(text.c_str());
    EDGE_OPERATIONS_VISITOR v(&host.args(), c.write_delays);
    ASSERT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "");
    EXPECT_EQ(v.iterm_edges, 8);
    EXPECT_EQ(v.clock_edges, 4);
    EXPECT_EQ(v.delay_writes, 8);
    EXPECT_EQ(rbq_dump(host.netlist()), c.dump);
  }
}

TEST(DispatchDefault, WarnsOncePerVisitWithTheBlockAndTerm) {
  ZEP_TEST_HOST host(fixture_text("dispatch_default.fx").c_str());
  PLAIN_VISITOR v(&host.args());
  msg_clear_debug_lines();
  v.build_rbq_netlist();
  std::vector<std::string> texts;
  for (const auto& line : msg_debug_lines()) texts.push_back(line.text);
  ASSERT_GE(texts.size(), 8u);
  // The walk's first four visits: the three pads, then the block from its first output.
  EXPECT_EQ(texts[0], "Warning: ZEP Default Visitor is used for unsupported block ATOM_TYPE_405");
  EXPECT_EQ(texts[1], "The OTERM is: top|clk_pad");
  EXPECT_EQ(texts[6], "Warning: ZEP Default Visitor is used for unsupported block ATOM_TYPE_406");
  EXPECT_EQ(texts[7], "The OTERM is: top|blk");
}

const char* const s_block_text = R"(
name in 7 CLK
name in 12 DATAA
name out 9 COMBOUT
name out 10 REGOUT
family 7
atomtype 405 out 116
atomtype 406 in 7 12 out 10 9
atom 1 405 top|clk
  out 116 0
atom 2 405 top|d
  out 116 0
atom 4 406 top|blk
  in 7 0 <- 1.116.0 nc
  in 12 0 <- 2.116.0
  out 10 0
  out 9 0
  dep 7 0 10 0 1
atom 5 406 top|sink
  in 12 0 <- 4.10.0
)";

TEST(DispatchDefault, NoConnectedClockGivesNoClockEdges) {
  ZEP_TEST_HOST host(s_block_text);
  PLAIN_VISITOR v(&host.args());
  GNR_ATOM_NODE* blk = host.design().netlist().get_atom(4);
  GNR_ATOM_OTERM* q = blk->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(10), 0);
  v.visit_default(blk, q, nullptr, 1000);
  // REGOUT is the only used output; DATAA ends in a register; the clock has no connected flag.
  EXPECT_EQ(rbq_dump_lines(host.netlist(), "node "),
            (std::vector<std::string>{
                "node 0 reg flags=0x00008000 info=opin term=4.o.10[0] name=- atom=4 iname=4 micro=- rate=- sta={elem=cell " + cell_values(1000) + "} fanin=[] fanout=[] synch=[] clock=[]",
                "node 1 reg flags=0x00008000 info=named term=- name=top|blk~DATAA[0] atom=4 iname=6 micro=- rate=- sta=- fanin=[] fanout=[] synch=[0] clock=[]",
            }));
  EXPECT_EQ(rbq_dump_lines(host.netlist(), "edge "),
            (std::vector<std::string>{"edge 0 -->1 type=12 flags=0x0 elem=cell " + cell_values(1000)}));
}

TEST(DispatchDefault, TermWithANodeOnlyTakesTheIncomingEdge) {
  ZEP_TEST_HOST host(s_block_text);
  PLAIN_VISITOR v(&host.args());
  GNR_ATOM_NODE* blk = host.design().netlist().get_atom(4);
  GNR_ATOM_OTERM* q = blk->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(10), 0);
  v.visit_default(blk, q, nullptr, 1000);
  const uint32_t nodes = host.netlist().num_nodes();
  const uint32_t edges = host.netlist().num_edges();
  const size_t pending = v.m_pending_iterms.size();

  RBQ_EDGE* edge = host.netlist().create_edge(9662);
  v.visit_default(blk, q, edge, 750);
  EXPECT_EQ(host.netlist().num_nodes(), nodes);
  EXPECT_EQ(host.netlist().num_edges(), edges + 1);
  EXPECT_EQ(v.m_pending_iterms.size(), pending);
  RBQ_NODE* node = host.netlist().get_rbq_node_from_oterm(q);
  EXPECT_EQ(edge->get_src_node_id(), node->get_id());
  EXPECT_EQ(rbq_dump_lines(host.netlist(), "node 0 "),
            (std::vector<std::string>{"node 0 reg flags=0x00008000 info=opin term=4.o.10[0] name=- atom=4 iname=4 micro=- rate=- sta={elem=cell " + cell_values(1000) + "} fanin=[] fanout=[1] synch=[] clock=[]"}));
}

TEST(DispatchDefault, IncomingEdgeOfAnUnmodelledOutputGetsASource) {
  // The visited term drives an input but does not count as connected (a term of a subclass's
  // walk, or a host whose connectivity says so): it becomes a register like every used output,
  // so that the edge has a source instead of dangling.
  ZEP_TEST_HOST host(s_block_text);
  PLAIN_VISITOR v(&host.args());
  GNR_ATOM_NODE* blk = host.design().netlist().get_atom(4);
  GNR_ATOM_OTERM* comb = blk->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
  ASSERT_FALSE(zep_is_connected(comb));
  RBQ_EDGE* edge = host.netlist().create_edge(9662);
  msg_clear_debug_lines();
  v.visit_default(blk, comb, edge, 1000);

  EXPECT_EQ(msg_debug_lines().back().text, "Warning: Unsupported output type COMBOUT[0]");
  RBQ_NODE* node = host.netlist().get_rbq_node_from_oterm(comb);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_reg());
  EXPECT_EQ(edge->get_src_node_id(), node->get_id());
  EXPECT_TRUE(node->get_fanout_edges().contains(edge));
  ASSERT_NE(host.netlist().get_node_delay_for_sta(node), nullptr);
}

TEST(DispatchDefault, ClockWithoutArcToAnOutputStopsTheBuild) {
  // The clock edge into an output register needs the output to depend on the clock.
  const std::string text = replaced(replaced(s_block_text, "in 7 0 <- 1.116.0 nc", "in 7 0 <- 1.116.0"),
                                    "  dep 7 0 10 0 1\n", "");
  ZEP_TEST_HOST host(text.c_str());
  PLAIN_VISITOR v(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "edge != 0");
}

TEST(DispatchDefault, ArgumentsMustBeGiven) {
  ZEP_TEST_HOST host(s_block_text);
  PLAIN_VISITOR v(&host.args());
  GNR_ATOM_NODE* blk = host.design().netlist().get_atom(4);
  GNR_ATOM_OTERM* q = *blk->begin_oterm();
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_default(nullptr, q, nullptr, 1000); }), "gnr_node != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_default(blk, nullptr, nullptr, 1000); }), "original_oterm != 0");
}

// ---- size ----

constexpr DB_INPUT_PORT_TYPE CLK = static_cast<DB_INPUT_PORT_TYPE>(7);
constexpr DB_INPUT_PORT_TYPE DATA = static_cast<DB_INPUT_PORT_TYPE>(12);
constexpr DB_OUTPUT_PORT_TYPE OUT = static_cast<DB_OUTPUT_PORT_TYPE>(9);

TEST(DispatchDefaultScale, HundredThousandAtomsOfATree) {
  // Atom 0 is the clock; atom i >= 1 is clocked by it and, from i >= 2, fed by atom i / 2. All
  // are pins with bit 5, so the leaves are visited too.
  const uint32_t n = 100000;
  ZEP_TEST_HOST host(7);
  FX_GEN_REGULAR tree;
  tree.types = {{406, {CLK, DATA}, {OUT}, {}, GNR_KIND_PIN}};
  tree.type = 406;
  tree.count = n;
  tree.out = OUT;
  tree.inputs = {{CLK, 0, FX_GEN_FROM_FIRST}, {DATA, 0, FX_GEN_FROM_HALF}};
  tree.finish = [](GNR_ATOM_NODE* a, uint32_t) {
    a->set_bit(5);
    a->set_term_dependency({7, 0, 9, 0, true});
  };
  ASSERT_TRUE(fx_generate_regular(host.design(), tree));
  host.refill();
  LARGE_DESIGN_VISITOR v(&host.args());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Registers: atom 0 and every atom with a child (i < n / 2); per data input a named register
  // and an input node; per clock input one input node.
  const uint32_t with_children = n / 2;  // atoms 0 .. n/2 - 1 drive atom 2i or 2i + 1
  const uint32_t data_inputs = n - 2, clock_inputs = n - 1;
  EXPECT_EQ(host.netlist().num_nodes(), with_children + 2 * data_inputs + clock_inputs);
  // Edges: a clock edge per register except atom 0's and per named register, a data edge per
  // data input, an interconnect edge per input.
  EXPECT_EQ(host.netlist().num_edges(),
            (with_children - 1) + data_inputs + data_inputs + data_inputs + clock_inputs);
  EXPECT_EQ(host.netlist().unjoined_edges().size(), 0u);  // every edge joins two nodes
  EXPECT_LT(seconds, 30.0);
}

TEST(DispatchDefaultScale, MillionAtomChainFromItsEnd) {
  // Atom k is fed by atom k + 1; the walk starts at atom 0, the far end, so each atom is reached
  // through the one it feeds.
  const uint32_t n = 1000000;
  ZEP_TEST_HOST host(7);
  FX_DESIGN& d = host.design();
  FX_GEN_REGULAR chain;
  chain.types = {{406, {DATA}, {OUT}, {}, GNR_KIND_PIN}};
  chain.type = 406;
  chain.count = n;
  chain.out = OUT;
  chain.inputs = {{DATA, 0, FX_GEN_FROM_NEXT}};
  chain.finish = [](GNR_ATOM_NODE* a, uint32_t k) {
    if (k == 0) a->set_bit(5);
  };
  ASSERT_TRUE(fx_generate_regular(d, chain));
  host.refill();
  LARGE_DESIGN_VISITOR v(&host.args());
  ASSERT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "");

  RBQ_NETLIST& netlist = host.netlist();
  // Per atom but the last a named register and an input node; a register per atom but atom 0.
  EXPECT_EQ(netlist.num_nodes(), 3 * (n - 1));
  EXPECT_EQ(netlist.num_edges(), 2 * (n - 1));
  EXPECT_EQ(netlist.unjoined_edges().size(), 0u);  // every edge joins two nodes
  // The walk reached the head of the chain through every atom.
  GNR_ATOM_NODE* head = d.netlist().get_atom(n - 1);
  RBQ_NODE* head_node = netlist.get_rbq_node_from_oterm(*head->begin_oterm());
  ASSERT_NE(head_node, nullptr);
  EXPECT_EQ(head_node->fanout_edges_size(), 1u);
}

}  // namespace
