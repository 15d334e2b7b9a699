// Virtual pins (atom bit 41): the input-pin and output-pin paths with their node flags, data edge
// and node rate, the choice of the destination term, the family without rates, the checks of
// the builder, and a chain of a million output pins whose visits recurse through each other.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "fx_design/fx_generate.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "vke_dev/vke_dev.h"
#include "visitor_test_support.h"

namespace {

class PLAIN_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit PLAIN_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
};

std::string fixture_text(const char* name) {
  std::ifstream in(std::string(ZEP_FIXTURE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string with_family(std::string text, const char* family) {
  const size_t at = text.find("family 7\n");
  EXPECT_NE(at, std::string::npos);
  text.replace(at, 9, std::string("family ") + family + "\n");
  return text;
}

constexpr DB_OUTPUT_PORT_TYPE OUT_COMB = static_cast<DB_OUTPUT_PORT_TYPE>(9);
constexpr DB_OUTPUT_PORT_TYPE OUT_REG = static_cast<DB_OUTPUT_PORT_TYPE>(10);
constexpr DB_OUTPUT_PORT_TYPE OUT_17 = static_cast<DB_OUTPUT_PORT_TYPE>(17);
constexpr DB_INPUT_PORT_TYPE IN_DATA = static_cast<DB_INPUT_PORT_TYPE>(12);

// The pad (atom 1) is a default type. The input pin (2) is an IO node with flag 1 and the rate
// of timing value 22; the output pin (3) an IO node with flag 2 and the rate of timing value 23,
// fed by a data edge of type 19 with zero delays from its input node (3), which the pad's
// interconnect edge reaches at once.
std::string expected_dump(bool rates) {
  const std::string r_in = rates ? "500" : "-", r_out = rates ? "601" : "-";
  std::string s;
  s += "netlist family=" + std::string(rates ? "7" : "30") + " tccs=illegal built=1 flag=0x00 nodes=4 edges=2\n";
  s += "node 0 reg flags=0x00008000 info=opin term=1.o.116[0] name=- atom=1 iname=2 micro=- rate=- sta={elem=cell cell{1000,1000,1000,1000/0,0,0,0} u(cell)=0} fanin=[] fanout=[1] synch=[] clock=[]\n";
  s += "node 1 io flags=0x00004001 info=opin term=2.o.9[0] name=- atom=2 iname=3 micro=- rate=" + r_in + " sta=- fanin=[] fanout=[]\n";
  s += "node 2 io flags=0x00004002 info=opin term=3.o.9[0] name=- atom=3 iname=4 micro=- rate=" + r_out + " sta=- fanin=[0] fanout=[]\n";
  s += "node 3 comb flags=0x00000000 info=ipin term=3.i.12[0] name=- atom=3 iname=0 micro=- rate=- sta=- fanin=[1] fanout=[0]\n";
  s += "edge 0 3->2 type=19 flags=0x0 elem=cell cell{0,0,0,0/0,0,0,0} u(cell)=0\n";
  s += "edge 1 0->3 type=9662 flags=0x0 elem=ic ic{31,31,31,31/29,29,29,29} u(ic)=1\n";
  s += "cell atom=1 pass=0 in=[] out=[0] bur=[]\n";
  s += "cell atom=3 pass=0 in=[3] out=[] bur=[]\n";
  s += "ioport atom=2 nodes=[1]\n";
  s += "ioport atom=3 nodes=[2]\n";
  return s;
}

TEST(DispatchVirtualPin, InputAndOutputPinsInAFullBuild) {
  dev_set_new_vke_support(7, true);
  ZEP_TEST_HOST host(fixture_text("dispatch_virtual_pins.fx").c_str());
  PLAIN_VISITOR v(&host.args());
  ASSERT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "");
  EXPECT_EQ(rbq_dump(host.netlist()), expected_dump(true));
}

TEST(DispatchVirtualPin, FamilyThirtySetsNoRate) {
  // Without the new device database a rate would be the internal error "Unsupported device".
  ZEP_TEST_HOST host(with_family(fixture_text("dispatch_virtual_pins.fx"), "30").c_str());
  PLAIN_VISITOR v(&host.args());
  ASSERT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "");
  EXPECT_EQ(rbq_dump(host.netlist()), expected_dump(false));
}

const char* const s_pins_text = R"(
family 7
atomtype 405 out 116
atomtype 410 in 12 out 9
atomtype 411 in 6 12 out 10 9
atomtype 412 in 12 out 16 17
atomtype 413 in 7 12 out 10 9
atomtype 414 out 9 kind pin
atom 1 405 top|pad
  out 116 0
# a clear but no clock: the registered output
atom 2 411 top|clr_pin
  bit 41
  flags 4
  in 6 0 <- 1.116.0
  out 9 0
  out 10 0
# output type 16 implemented, its term missing: term (17, 0)
atom 3 412 top|o17
  bit 41
  flags 4
  out 17 0
# a clock term: the registered output
atom 4 413 top|clk_pin
  bit 41
  flags 4
  in 7 0 <- 1.116.0
  out 10 0
  out 9 0
# neither flag
atom 5 410 top|plain
  bit 41
  out 9 0
# an output pin without a data input
atom 6 410 top|nodata
  bit 41
  flags 8
  out 9 0
# a pin atom
atom 7 414 top|real_pin
  bit 41
  out 9 0
)";

class DispatchVirtualPinCases : public ::testing::Test {
 protected:
  DispatchVirtualPinCases() {
    dev_set_new_vke_support(7, true);
    host = std::make_unique<ZEP_TEST_HOST>(s_pins_text);
    v = std::make_unique<PLAIN_VISITOR>(&host->args());
  }
  GNR_ATOM_NODE* atom(uint32_t id) { return host->design().netlist().get_atom(id); }
  RBQ_NODE* node_of(uint32_t id, DB_OUTPUT_PORT_TYPE type) {
    return host->netlist().get_rbq_node_from_oterm(atom(id)->get_output_term_by_type(type, 0));
  }
  std::unique_ptr<ZEP_TEST_HOST> host;
  std::unique_ptr<PLAIN_VISITOR> v;
};

TEST_F(DispatchVirtualPinCases, DestinationTermByPorts) {
  const struct {
    uint32_t atom;
    DB_OUTPUT_PORT_TYPE visited;
    DB_OUTPUT_PORT_TYPE destination;
  } cases[] = {
      {2, OUT_COMB, OUT_REG},  // clear only
      {3, OUT_17, OUT_17},     // 16 implemented, no term (16, 0)
      {4, OUT_REG, OUT_REG},   // clock
      {5, OUT_COMB, OUT_COMB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atom);
    GNR_ATOM_OTERM* visited = atom(c.atom)->get_output_term_by_type(c.visited, 0);
    ASSERT_EQ(zep_internal_error_of([&] { v->build_virtual_pin_atom(atom(c.atom), visited, nullptr); }), "");
    RBQ_NODE* n = node_of(c.atom, c.destination);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->is_io_port());
    if (c.visited != c.destination) {
      EXPECT_EQ(node_of(c.atom, c.visited), nullptr);
    }
  }
}

TEST_F(DispatchVirtualPinCases, PinWithoutFlagsSaysSoAndIsNeitherInputNorOutput) {
  msg_clear_debug_lines();
  v->build_virtual_pin_atom(atom(5), *atom(5)->begin_oterm(), nullptr);
  ASSERT_FALSE(msg_debug_lines().empty());
  EXPECT_EQ(msg_debug_lines().back().text, "Found a virtual pin without input/output flags on the preferred iname!!!");
  RBQ_NODE* n = node_of(5, OUT_COMB);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->get_flags() & 0x3u, 0u);
  EXPECT_EQ(n->get_rate(), RBQ_ILLEGAL_DELAY);
}

TEST_F(DispatchVirtualPinCases, IncomingEdgeNeedsANodeOnTheVisitedTerm) {
  // Atom 2 builds its registered output; the visited combinational term has no node.
  RBQ_EDGE* edge = host->netlist().create_edge(9662);
  EXPECT_EQ(zep_internal_error_of([&] {
              v->build_virtual_pin_atom(atom(2), atom(2)->get_output_term_by_type(OUT_COMB, 0), edge);
            }),
            "oterm_node != NULL");
}

TEST_F(DispatchVirtualPinCases, BuiltPinOnlyTakesTheIncomingEdge) {
  GNR_ATOM_OTERM* term = atom(4)->get_output_term_by_type(OUT_REG, 0);
  v->build_virtual_pin_atom(atom(4), term, nullptr);
  const uint32_t nodes = host->netlist().num_nodes();
  RBQ_EDGE* edge = host->netlist().create_edge(9662);
  v->build_virtual_pin_atom(atom(4), term, edge);
  EXPECT_EQ(host->netlist().num_nodes(), nodes);
  RBQ_NODE* n = node_of(4, OUT_REG);
  EXPECT_EQ(edge->get_src_node_id(), n->get_id());
  EXPECT_TRUE(n->get_fanout_edges().contains(edge));
}

TEST_F(DispatchVirtualPinCases, Checks) {
  EXPECT_EQ(zep_internal_error_of([&] { v->build_virtual_pin_atom(nullptr, nullptr, nullptr); }),
            "gnr_node != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v->build_virtual_pin_atom(atom(7), *atom(7)->begin_oterm(), nullptr); }),
            "!gnr_node->is_pin()");
  EXPECT_EQ(zep_internal_error_of([&] { v->build_virtual_pin_atom(atom(5), nullptr, nullptr); }), "oterm != NULL");
}

TEST_F(DispatchVirtualPinCases, OutputPinWithoutDataInputHasNoFanin) {
  // The data-edge creator makes no edge for a missing term; the pin is still an output pin.
  ASSERT_EQ(zep_internal_error_of([&] { v->build_virtual_pin_atom(atom(6), *atom(6)->begin_oterm(), nullptr); }), "");
  RBQ_NODE* n = node_of(6, OUT_COMB);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->get_flags() & 0x3u, 0x2u);
  EXPECT_EQ(n->fanin_edges_size(), 0u);
  EXPECT_EQ(host->netlist().num_edges(), 0u);
}

TEST_F(DispatchVirtualPinCases, DispatcherSendsVirtualPinsHere) {
  msg_clear_debug_lines();
  v->visit_atom(atom(5), *atom(5)->begin_oterm(), nullptr);
  EXPECT_NE(node_of(5, OUT_COMB), nullptr);
  EXPECT_EQ(msg_debug_lines().back().text, "Found a virtual pin without input/output flags on the preferred iname!!!");
}

// A chain of n virtual pins (type 410, "top|v<k>"), pin k fed by pin k + 1.
FX_GEN_REGULAR virtual_pin_chain(uint32_t n) {
  FX_GEN_REGULAR chain;
  chain.types = {{410, {IN_DATA}, {OUT_COMB}}};
  chain.type = 410;
  chain.count = n;
  chain.path = "top|v";
  chain.out = OUT_COMB;
  chain.inputs = {{IN_DATA, 0, FX_GEN_FROM_NEXT}};
  return chain;
}

TEST(DispatchVirtualPinChain, MillionOutputPinsEachFedByTheNext) {
  // Pin k is fed by pin k + 1 and the walk starts at pin 0: each data edge visits its source at
  // once, so the visits nest a million deep. The ids follow the walk: pin k's IO node is 2k,
  // its input node 2k + 1, its data edge 2k and the interconnect edge from pin k + 1 2k + 1.
  const uint32_t n = 1000000;
  ZEP_TEST_HOST host(30);
  FX_DESIGN& d = host.design();
  FX_GEN_REGULAR chain = virtual_pin_chain(n);
  chain.finish = [n](GNR_ATOM_NODE* a, uint32_t k) {
    a->set_bit(41);
    a->get_instance_name()->set_flag(k + 1 < n ? MZO_OUT_VIRTUAL_PIN : MZO_IN_VIRTUAL_PIN);
  };
  ASSERT_TRUE(fx_generate_regular(d, chain));
  host.refill();
  PLAIN_VISITOR v(&host.args());
  ASSERT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "");

  RBQ_NETLIST& netlist = host.netlist();
  EXPECT_EQ(netlist.num_nodes(), 2 * n - 1);
  EXPECT_EQ(netlist.num_edges(), 2 * (n - 1));
  uint32_t wrong = 0;
  for (uint32_t k = 0; k + 1 < n; ++k) {
    const RBQ_EDGE* data = netlist.get_edge_by_id(2 * k);
    const RBQ_EDGE* ic = netlist.get_edge_by_id(2 * k + 1);
    const RBQ_NODE* pin = netlist.get_rbq_node_from_oterm(*d.netlist().get_atom(k)->begin_oterm());
    if (!pin || pin->get_id() != 2 * k || data->get_dst_node_id() != 2 * k ||
        data->get_src_node_id() != 2 * k + 1 || ic->get_dst_node_id() != 2 * k + 1 ||
        ic->get_src_node_id() != 2 * k + 2) {
      ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0u);
  const RBQ_NODE* head = netlist.get_node_by_id(2 * (n - 1));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->get_flags() & 0x3u, 0x1u);  // the far end is an input pin
}

TEST(DispatchVirtualPinChain, ErrorAtTheFarEndReachesTheCaller) {
  // Deep enough for the visits to continue on further stack segments; the last atom is a pin,
  // which the builder refuses, and the report arrives at the caller as from a shallow walk.
  const uint32_t n = 50000;
  ZEP_TEST_HOST host(30);
  FX_GEN_REGULAR chain = virtual_pin_chain(n);
  chain.types.push_back({414, {IN_DATA}, {OUT_COMB}, {}, GNR_KIND_PIN});
  chain.last_type = 414;
  chain.finish = [](GNR_ATOM_NODE* a, uint32_t) {
    a->set_bit(41);
    a->get_instance_name()->set_flag(MZO_OUT_VIRTUAL_PIN);
  };
  ASSERT_TRUE(fx_generate_regular(host.design(), chain));
  host.refill();
  PLAIN_VISITOR v(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { v.build_rbq_netlist(); }), "!gnr_node->is_pin()");
  // Every pin before the far end was built on the way down.
  EXPECT_EQ(host.netlist().num_nodes(), 2 * (n - 1));
}

}  // namespace
