// DSP register models: a small registered, pipelined multiplier built with the shared operations
// and checked edge by edge (registers per stage with their clock, enable and clear at the
// stage's index, a sign-mode operand, a bit without a register), the family edge hooks, the
// tie-off tests and the internal errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "edges_test_fixture.h"

using namespace edges_test;

namespace {

using TEXTS = std::multiset<std::string>;


// The number alone does not make a type a multiplier: MULT_DESIGN sets the kind flags on whichever
// type it is given. That is how the hook test can build the same multiplier as type 335 or 336.
constexpr int32_t MULT_TYPE = 299;  // a multiplier atom type
constexpr int32_t MAC_OUT_TYPE = 300;
constexpr int32_t PLAIN_TYPE = 150;
constexpr int32_t SOURCE_TYPE = 151;

// The expected texts below spell these numbers out, for example node_of(138, 0) for IREG_A and
// term(275, 0) for MODE_A. A number changed here must change there too.
const DB_INPUT_PORT_TYPE MODE_A = in(275), MODE_B = in(276), ALT_A = in(273), ALT_B = in(274);
const DB_OUTPUT_PORT_TYPE IREG_A = out(138), IREG_B = out(139), PIPE_B = out(141);
// The port number also feeds the register figures, 10 * port + id, so 0, 1, 2 and 21 give each
// stage its own set: id 7 is 7, 17, 27 and 217.
const DB_BURIED_PORT_TYPE BUR_IREG_A = bur(0), BUR_IREG_B = bur(1), BUR_PIPE = bur(2), BUR_OUT = bur(21);

// The multiplier: A and B two bits wide; A registered with its sign mode connected (mode 2), B
// registered and pipelined; data out three bits, the last without fanout. Every stage control
// has two indexes; each stage takes a different pair.
struct MULT_DESIGN {
  // Builds type tables, atoms and connections first, then the MAC settings that say which stages
  // have registers. Tests add arcs or override settings after construction and before they call
  // the visitor, since the design itself makes no timing nodes.
  explicit MULT_DESIGN(GNR_ATOM_NETLIST& netlist, int32_t type = MULT_TYPE) : atoms(netlist) {
    GNR_ATOM_TYPE_INFO* t = atoms.get_or_create_type(type);
    t->set_kind_flags(GNR_KIND_MAC_MULT);
    atoms.get_or_create_type(MAC_OUT_TYPE)->set_kind_flags(GNR_KIND_MAC_OUT);
    // Shared by both lambdas and raised by 10 after each arc, so no two of their arcs carry the
    // same value: the twelve control arcs into the buried ports take 100 to 210, the four enable
    // arcs to the outputs 220 to 250.
    int32_t base = 100;
    // Adds an arc from an input port to a buried register port, the kind looked up for edges that
    // end in a register.
    auto ib = [&](int32_t from, DB_BURIED_PORT_TYPE to) {
      t->arcs().set(arc(GNR_ARC_IB, from, to, base, GNR_POSITIVE_UNATE));
      base += 10;
    };
    // Adds an arc from an input port straight to an output port.
    auto io = [&](int32_t from, DB_OUTPUT_PORT_TYPE to) {
      t->arcs().set(arc(GNR_ARC_IO, from, to, base, GNR_POSITIVE_UNATE));
      base += 10;
    };
    for (DB_BURIED_PORT_TYPE b : {BUR_IREG_A, BUR_IREG_B, BUR_PIPE, BUR_OUT})
      for (DB_INPUT_PORT_TYPE c : {DB_CLOCK, DB_CLOCK_ENABLE, DB_CLEAR}) ib(c, b);
    // Of the three controls only the enable gets arcs to the output ports here. A test that needs
    // another control there adds it, as the register bus test does for the clear.
    for (DB_OUTPUT_PORT_TYPE o : {IREG_A, IREG_B, PIPE_B, DB_DATA_OUT}) io(DB_CLOCK_ENABLE, o);
    for (DB_INPUT_PORT_TYPE d : {DB_DATA_A, MODE_A, ALT_A}) {
      ib(d, BUR_IREG_A);
      io(d, IREG_A);
    }
    ib(DB_DATA_B, BUR_IREG_B);
    io(DB_DATA_B, IREG_B);
    // These rows mirror the two operand paths: A goes from its input register straight to the
    // output register, while B goes through the pipeline register. There is no row from BUR_IREG_B
    // to BUR_OUT, so a test that joins them directly has to set one.
    t->arcs().set(arc(GNR_ARC_BB, BUR_IREG_A, BUR_OUT, 701, GNR_POSITIVE_UNATE));
    t->arcs().set(arc(GNR_ARC_BB, BUR_IREG_B, BUR_PIPE, 801, GNR_POSITIVE_UNATE));
    t->arcs().set(arc(GNR_ARC_BB, BUR_PIPE, BUR_OUT, 901, GNR_POSITIVE_UNATE));
    // Register figures (tco, tsu, th, clock high and low) of every register port.
    for (DB_BURIED_PORT_TYPE b : {BUR_IREG_A, BUR_IREG_B, BUR_PIPE, BUR_OUT})
      for (int32_t id : {7, 8, 9, 15, 16}) t->port_timing_values().set(GNR_ATOM_VALUE_TABLE::ptv_key(b, id), 10 * b + id);

    source = atoms.create_atom(1, SOURCE_TYPE);
    // One output term drives all connected inputs of the multiplier, so the tests tell inputs
    // apart by port type and index, not by their driver.
    source_out = atoms.add_oterm(source, out(1), 0);
    sink = atoms.create_atom(2, SOURCE_TYPE);
    atom = atoms.create_atom(3, type);
    for (uint16_t k = 0; k < 2; ++k) {
      for (DB_INPUT_PORT_TYPE d : {DB_DATA_A, DB_DATA_B, ALT_A, ALT_B, DB_CLOCK, DB_CLOCK_ENABLE, DB_CLEAR})
        driven(d, k);
      for (DB_OUTPUT_PORT_TYPE o : {IREG_A, IREG_B, PIPE_B}) observed(o, k);
    }
    driven(MODE_A, 0);
    // With no connection the mode of B falls back to its port's polarity and default level. In the
    // full multiplier test that resolves to the plain bit, so a B register has one data edge where
    // an A register has three.
    atoms.add_iterm(atom, MODE_B, 0);  // unconnected
    for (uint16_t k = 0; k < 3; ++k) {
      GNR_ATOM_OTERM* o = atoms.add_oterm(atom, DB_DATA_OUT, k);
      // Sink indexes 100 and 101 stay clear of those made by observed(), which start at 1380 for
      // port 138. Bit 2 gets no reader, and that is what makes it the bit without a register.
      if (k < 2) atoms.connect(atoms.add_iterm(sink, in(12), static_cast<uint16_t>(100 + k)), o);
    }

    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_REGISTERED, DB_DATA_A, 1);
    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_REGISTERED, DB_DATA_B, 1);
    cut_set_mac_value(atom, CUT_MAC_PIPELINE_REGISTERED, DB_DATA_B, 1);
    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_WIDTH, DB_DATA_A, 2);
    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_WIDTH, DB_DATA_B, 2);
    // The four stages use the four possible (clock, clear) pairs: A input (0, 1), B input (1, 0),
    // B pipeline (0, 0), output (1, 1). A stage that read another stage's setting would therefore
    // show a wrong index in its control edges. A has no pipeline settings at all, which some
    // internal error cases rely on.
    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_CLOCK, DB_DATA_A, 0);
    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_CLEAR, DB_DATA_A, 1);
    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_CLOCK, DB_DATA_B, 1);
    cut_set_mac_value(atom, CUT_MAC_INPUT_PORT_CLEAR, DB_DATA_B, 0);
    cut_set_mac_value(atom, CUT_MAC_PIPELINE_CLOCK, DB_DATA_B, 0);
    cut_set_mac_value(atom, CUT_MAC_PIPELINE_CLEAR, DB_DATA_B, 0);
    cut_set_mac_value(atom, CUT_MAC_OUTPUT_PORT_CLOCK, DB_DATA_OUT, 1);
    cut_set_mac_value(atom, CUT_MAC_OUTPUT_PORT_CLEAR, DB_DATA_OUT, 1);
  }

  // Adds an input term and connects it to the common source. Tests also call it for bits beyond
  // the two the constructor makes.
  GNR_ATOM_ITERM* driven(DB_INPUT_PORT_TYPE type, uint16_t index) {
    GNR_ATOM_ITERM* t = atoms.add_iterm(atom, type, index);
    atoms.connect(t, source_out);
    return t;
  }
  // An observable output term, read by the sink so that it counts as connected.
  GNR_ATOM_OTERM* observed(DB_OUTPUT_PORT_TYPE type, uint16_t index) {
    // The sink index is 10 * type + index, so port 138 bit 1 lands on 1381 and port 139 bit 0 on
    // 1390. Indexes must stay below 10 or two ports would share a sink term.
    GNR_ATOM_OTERM* o = atoms.add_oterm(atom, type, index);
    atoms.connect(atoms.add_iterm(sink, in(12), static_cast<uint16_t>(10 * type + index)), o);
    return o;
  }

  // Held by reference, so the host that owns the netlist has to be declared before the design.
  GNR_ATOM_NETLIST& atoms;
  GNR_ATOM_NODE* source = nullptr;
  GNR_ATOM_OTERM* source_out = nullptr;
  GNR_ATOM_NODE* sink = nullptr;
  GNR_ATOM_NODE* atom = nullptr;
};

// Text of one fanin edge of a node: its group, its type and where it comes from (an input term
// handed to the walk, or the output term of another node of the atom).
std::string describe(const RBQ_NETLIST& netlist, const RECORDING_VISITOR& v, const RBQ_EDGE* e, const char* group) {
  // Stays empty if the edge matches neither a handoff nor a source node, which makes a comparison
  // fail visibly instead of hiding the edge.
  std::string from;
  for (const HANDOFF& h : v.handoffs)
    if (h.edge == e)
      from = "in " + std::to_string(h.iterm->get_any_usage_as()) + "[" + std::to_string(h.iterm->get_index()) + "]";
  // A source node takes precedence over a handoff. Edges from input terms have no source node yet,
  // because the recording visitor only notes the term, so they keep the "in" text.
  if (RBQ_NODE* src = netlist.get_node_by_id(e->get_src_node_id())) {
    const GNR_ATOM_OTERM* o = src->get_oterm();
    from = o ? "node " + std::to_string(o->get_any_usage_as()) + "[" + std::to_string(o->get_index()) + "]" : "node ?";
  }
  return std::string(group) + " " + std::to_string(e->get_edge_type()) + " " + from;
}

// Collects the edges of all three groups as text. A multiset ignores the order of creation but
// keeps duplicates, so an edge made twice fails an exact comparison.
std::multiset<std::string> fanin_of(const RBQ_NETLIST& netlist, const RECORDING_VISITOR& v, const RBQ_NODE* node) {
  std::multiset<std::string> s;
  auto add = [&](const RBQ_EDGE_GROUP* g, const char* name) {
    // The synch and clock groups come as pointers and may be null, for example on a combinational
    // node; a missing group counts as empty.
    if (!g) return;
    for (uint32_t id : *g) s.insert(describe(netlist, v, netlist.get_edge_by_id(id), name));
  };
  add(&node->get_fanin_edges(), "fanin");
  add(node->get_synch_edges(), "synch");
  add(node->get_clock_edges(), "clock");
  return s;
}

// term and node_of must produce exactly the endings that describe() writes, since the tests
// compare whole strings.
std::string term(int32_t type, int32_t index) { return "in " + std::to_string(type) + "[" + std::to_string(index) + "]"; }
std::string node_of(int32_t type, int32_t index) {
  return "node " + std::to_string(type) + "[" + std::to_string(index) + "]";
}

// The three control edges of a register at clock index c and clear index r.
std::multiset<std::string> controls(int32_t c, int32_t r) {
  // The enable has no index of its own and follows the clock's. Clock, enable and clear land in
  // three different groups: for controls(0, 1) the texts are "clock 7 in 7[0]", "synch 8 in 8[0]"
  // and "fanin 6 in 6[1]".
  return {"clock 7 " + term(7, c), "synch 8 " + term(8, c), "fanin 6 " + term(6, r)};
}

// The left side is taken by value, so the sum is built in the copy and neither operand changes.
std::multiset<std::string> operator+(std::multiset<std::string> a, const std::multiset<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The register figures a node of the buried port shows in the dump: tco, tsu, th, clock high,
// clock low as the design gives them (10 * port + id), no minimum period.
std::string micro_text(int32_t port) {
  // For BUR_PIPE, port 2, this gives "micro=27,28,29,35,36,illegal ". The closing word is the
  // missing minimum period, and the trailing space ends the field.
  std::string t = "micro=";
  for (int32_t id : {7, 8, 9, 15, 16}) t += std::to_string(10 * port + id) + ",";
  return t + "illegal ";
}

// The node's line of the netlist dump.
std::string dump_line(const RBQ_NETLIST& netlist, const RBQ_NODE* node) {
  const std::string dump = rbq_dump(netlist);
  // The space after the id keeps node 1 from matching node 10. The line break put before it in the
  // search keeps the text from matching inside another line, so the node's line must not be the
  // first of the dump.
  const std::string head = "node " + std::to_string(node->get_id()) + " ";
  size_t at = dump.find("\n" + head);
  if (at == std::string::npos) return "";
  at += 1;
  // When no line break follows, the length becomes a very large number and substr stops at the end
  // of the dump.
  return dump.substr(at, dump.find('\n', at) - at);
}

// A visitor that records the family edge hooks instead of reporting them.
class HOOK_VISITOR : public RECORDING_VISITOR {
 public:
  using RECORDING_VISITOR::RECORDING_VISITOR;
  // The three overrides differ only in the word they record. Their texts hold the input port, the
  // buried port and the control index, in that order.
  RBQ_EDGE* create_family_clock_edge(GNR_ATOM_NODE*, RBQ_NODE*, DB_INPUT_PORT_TYPE t, DB_BURIED_PORT_TYPE b,
                                     int32_t i) override {
    return hook("clock", t, b, i);
  }
  RBQ_EDGE* create_family_enable_edge(GNR_ATOM_NODE*, RBQ_NODE*, DB_INPUT_PORT_TYPE t, DB_BURIED_PORT_TYPE b,
                                      int32_t i) override {
    return hook("enable", t, b, i);
  }
  RBQ_EDGE* create_family_clear_edge(GNR_ATOM_NODE*, RBQ_NODE*, DB_INPUT_PORT_TYPE t, DB_BURIED_PORT_TYPE b,
                                     int32_t i) override {
    return hook("clear", t, b, i);
  }
  RBQ_EDGE* hook(const char* what, int32_t t, int32_t b, int32_t i) {
    hooks.push_back(std::string(what) + " " + std::to_string(t) + " " + std::to_string(b) + " " + std::to_string(i));
    // Returning no edge leaves the netlist untouched, so a test can tell from the edge count that
    // the base controls were not made as well.
    return nullptr;
  }
  std::vector<std::string> hooks;
};

}  // namespace

TEST(RegistersMac, RegisteredPipelinedMultiplierHasEachStageWithItsControls) {
  ZEP_TEST_HOST host;
  MULT_DESIGN d(host.design().netlist());
  RECORDING_VISITOR v(&host.args());
  RBQ_NETLIST& netlist = host.netlist();

  ZEP_NODE_VECTOR outs;
  // The count is 3 although bit 2 gets no node: the vector keeps a null entry in its place, so
  // positions still equal bit numbers.
  EXPECT_EQ(v.create_output_bus_nodes(d.atom, DB_DATA_OUT, 3, BUR_OUT, true, false, outs, 0, true), 3u);
  v.create_output_register_clock_clear_for_nodes(BUR_OUT, d.atom, outs, DB_DATA_OUT);
  for (RBQ_NODE* node : outs) {
    if (!node) continue;
    // The same input and pipeline registers are asked for once per output bit. The second pass has
    // to find those of the first: the exact fanin sets and the count of eight nodes below fail if
    // registers, controls or data edges are made twice.
    v.create_mac_mult_data_out(DB_DATA_A, 2, 0, node);
    for (int32_t j = 0; j < 2; ++j)
      v.create_mac_input_registers(d.atom, IREG_B, PIPE_B, BUR_IREG_B, BUR_PIPE, DB_DATA_B, j, node, DB_DATA_OUT, BUR_OUT);
  }

  // The output bit without fanout has no register and no vector entry's node.
  ASSERT_EQ(outs.size(), 3u);
  EXPECT_EQ(outs[2], nullptr);
  EXPECT_EQ(netlist.get_rbq_node_from_oterm(d.atom->get_output_term_by_type(DB_DATA_OUT, 2)), nullptr);

  for (int32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // Output register: output stage (1, 1), fed by both A input registers and both B pipeline
    // registers.
    RBQ_NODE* o = outs[static_cast<size_t>(k)];
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->is_reg());
    // Edges between registers come from no input port, so they carry the end value of the port
    // enumeration as their type.
    const std::string bb = std::to_string(DB_MAX_INPUT_PORT_TYPE);
    // The B input registers, port 139, must be absent here, because the pipeline registers stand
    // between them and the output.
    EXPECT_EQ(fanin_of(netlist, v, o), controls(1, 1) + TEXTS({
                                                          "synch " + bb + " " + node_of(138, 0),
                                                          "synch " + bb + " " + node_of(138, 1),
                                                          "synch " + bb + " " + node_of(141, 0),
                                                          "synch " + bb + " " + node_of(141, 1)}));
    // A input register: input stage of A (0, 1); the sign-mode operand in mode 2 has three data
    // edges: the bit, the mode input and the alternative bit.
    RBQ_NODE* ra = netlist.get_rbq_node_from_oterm(d.atom->get_output_term_by_type(IREG_A, k));
    ASSERT_NE(ra, nullptr);
    // The mode input is connected but tied to neither ground nor supply, hence mode 2. It has a
    // single term, so both bits name 275[0] while the data and alternative terms follow k.
    EXPECT_EQ(fanin_of(netlist, v, ra), controls(0, 1) + TEXTS({
                                                           "synch 12 " + term(12, k), "synch 275 " + term(275, 0),
                                                           "synch 273 " + term(273, k)}));
    // B input register: input stage of B (1, 0), one data edge.
    RBQ_NODE* rb = netlist.get_rbq_node_from_oterm(d.atom->get_output_term_by_type(IREG_B, k));
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(fanin_of(netlist, v, rb), controls(1, 0) + TEXTS({"synch 13 " + term(13, k)}));
    // B pipeline register: pipeline stage (0, 0), fed by the B input register.
    RBQ_NODE* pb = netlist.get_rbq_node_from_oterm(d.atom->get_output_term_by_type(PIPE_B, k));
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(fanin_of(netlist, v, pb),
              controls(0, 0) + TEXTS({"synch " + bb + " " + node_of(139, k)}));
    // Each stage's registers carry the figures of the stage's register port.
    EXPECT_NE(dump_line(netlist, o).find(micro_text(BUR_OUT)), std::string::npos) << dump_line(netlist, o);
    EXPECT_NE(dump_line(netlist, ra).find(micro_text(BUR_IREG_A)), std::string::npos) << dump_line(netlist, ra);
    EXPECT_NE(dump_line(netlist, rb).find(micro_text(BUR_IREG_B)), std::string::npos) << dump_line(netlist, rb);
    EXPECT_NE(dump_line(netlist, pb).find(micro_text(BUR_PIPE)), std::string::npos) << dump_line(netlist, pb);
  }
  // Delays between stages come from the atom's buried rows.
  RBQ_NODE* pb0 = netlist.get_rbq_node_from_oterm(d.atom->get_output_term_by_type(PIPE_B, 0));
  // The register feeds both output registers, and both edges use the row from BUR_PIPE to BUR_OUT.
  // Whichever edge comes first must therefore show 901.
  RBQ_EDGE* into_out = netlist.get_edge_by_id(*pb0->begin_fanout());
  EXPECT_EQ(cell_text(cell_of(into_out->get_delay())), cell_text(row_cell(901, RBQ_POS_UNATE)));
  // Register, output register, pipeline: 2 + 2 + 2 + 2 nodes; no node for the B mode input.
  EXPECT_EQ(netlist.num_nodes(), 8u);
}

// Runs the five ways a sign mode is resolved, with the operand going straight into the output
// register. The tie flags decide for a connected mode input, the type's polarity and default level
// for an unconnected one.
TEST(RegistersMac, UnregisteredOperandTakesItsSignModeInputs) {
  struct CASE {
    const char* what;
    bool connected, gnd, vcc, polarity, level;
    std::multiset<std::string> data;  // data edges into the output register, besides its controls
  };
  // The first and third cases set polarity and level equal, which would mean mode 1 if the input
  // were unconnected. Their modes 0 and 2 show that those two values are ignored once the input is
  // connected.
  const CASE cases[] = {
      {"mode 0: the bit", true, true, false, true, true, {"synch 12 " + term(12, 1)}},
      {"mode 1: the alternative bit", true, false, true, true, true, {"synch 273 " + term(273, 1)}},
      {"mode 2: both, and the mode input", true, false, false, true, true,
       {"synch 12 " + term(12, 1), "synch 273 " + term(273, 1), "synch 275 " + term(275, 0)}},
      {"unconnected, polarity and level agree: mode 1", false, false, false, false, false,
       {"synch 273 " + term(273, 1)}},
      {"unconnected, they differ: mode 0", false, false, false, true, false, {"synch 12 " + term(12, 1)}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ZEP_TEST_HOST host;
    MULT_DESIGN d(host.design().netlist());
    GNR_ATOM_TYPE_INFO* t = d.atoms.get_or_create_type(MULT_TYPE);
    // The design only has rows from these ports to the A input register. With that register
    // switched off the edges end at the output register and need rows of their own.
    for (DB_INPUT_PORT_TYPE in_t : {DB_DATA_A, MODE_A, ALT_A}) t->arcs().set(arc(GNR_ARC_IB, in_t, BUR_OUT, 1101, GNR_POSITIVE_UNATE));
    // Overrides the constructor's setting, so A has neither an input nor a pipeline register.
    cut_set_mac_value(d.atom, CUT_MAC_INPUT_PORT_REGISTERED, DB_DATA_A, 0);
    GNR_ATOM_ITERM* mode = d.atom->get_input_term_by_type(MODE_A, 0);
    if (!c.connected) {
      // A mode term of its own atom type's port, left unconnected.
      mode->set_flag(GNR_ITERM_CONNECTED, false);
    }
    mode->set_flag(GNR_ITERM_LOGICAL_GND, c.gnd);
    mode->set_flag(GNR_ITERM_LOGICAL_VCC, c.vcc);
    t->set_input_polarity(MODE_A, c.polarity);
    t->set_input_default(MODE_A, c.level);
    for (DB_INPUT_PORT_TYPE in_t : {DB_DATA_A, MODE_A, ALT_A}) t->arcs().set(arc(GNR_ARC_IO, in_t, DB_DATA_OUT, 1201, GNR_POSITIVE_UNATE));

    RECORDING_VISITOR v(&host.args());
    ZEP_NODE_VECTOR outs;
    v.create_output_bus_nodes(d.atom, DB_DATA_OUT, 1, BUR_OUT, true, false, outs, 0, false);
    // Arguments 2 and 1 cover only bit 1, where 2 and 0 in the full multiplier test cover bits 0
    // and 1. The mode term is still index 0 in the expected edges.
    v.create_mac_mult_data_out(DB_DATA_A, 2, 1, outs[0]);
    // No control edges are expected, because the clock and clear step for output registers is not
    // called in this test.
    EXPECT_EQ(fanin_of(host.netlist(), v, outs[0]), c.data);
    EXPECT_EQ(host.netlist().num_nodes(), 1u);  // no input register
  }
}

TEST(RegistersMac, ObservableInputRegistersSkipUnconnectedBits) {
  ZEP_TEST_HOST host;
  MULT_DESIGN d(host.design().netlist());
  // Bit 2 has an observable output but no driver, bit 3 has both. The skipped bit thus lies in the
  // middle, not at the end of the width of 4.
  GNR_ATOM_ITERM* bit = d.atoms.add_iterm(d.atom, DB_DATA_A, 2);  // unconnected
  d.observed(IREG_A, 2);
  GNR_ATOM_ITERM* bit3 = d.driven(DB_DATA_A, 3);
  d.observed(IREG_A, 3);
  ASSERT_TRUE(bit && bit3);
  RECORDING_VISITOR v(&host.args());
  ZEP_NODE_VECTOR regs;
  v.get_mac_observable_oterm(4, BUR_IREG_A, DB_DATA_A, IREG_A, d.atom, regs);
  // Unlike the output bus, this vector is packed: the skipped bit leaves no null entry, so
  // position 2 holds bit 3. The bits table below maps positions back to bit numbers.
  ASSERT_EQ(regs.size(), 3u);
  const int32_t bits[] = {0, 1, 3};
  for (size_t i = 0; i < regs.size(); ++i) {
    EXPECT_EQ(regs[i], host.netlist().get_rbq_node_from_oterm(d.atom->get_output_term_by_type(IREG_A, bits[i])));
    // Only the plain data bit is expected, even though the mode input of A is connected. This call
    // does not add the mode and alternative edges that the multiplier's data path does.
    EXPECT_EQ(fanin_of(host.netlist(), v, regs[i]),
              controls(0, 1) + TEXTS({"synch 12 " + term(12, bits[i])}));
  }
  EXPECT_EQ(host.netlist().get_rbq_node_from_oterm(d.atom->get_output_term_by_type(IREG_A, 2)), nullptr);
}

// The same call is made on three atom types. Types 335 and 336 must go through the overridable
// family hooks, and the ordinary multiplier type must get the base edges with no hook called.
TEST(RegistersMac, FamilyHooksReplaceTheBaseControlsForTheirAtomTypes) {
  for (int32_t type : {335, 336, MULT_TYPE}) {
    SCOPED_TRACE(type);
    ZEP_TEST_HOST host;
    MULT_DESIGN d(host.design().netlist(), type);
    HOOK_VISITOR v(&host.args());
    RBQ_NODE* reg = v.get_or_create_reg_node_for_oterm(d.atom->get_output_term_by_type(IREG_A, 0), nullptr);
    v.create_mac_input_register_clock_clear(BUR_IREG_A, d.atom, reg, DB_DATA_A);
    if (type == MULT_TYPE) {
      EXPECT_TRUE(v.hooks.empty());
      EXPECT_EQ(fanin_of(host.netlist(), v, reg), controls(0, 1));
    } else {
      // The values are those of the A input stage: clock and enable at index 0, clear at index 1,
      // all for buried port 0.
      EXPECT_EQ(v.hooks, (std::vector<std::string>{"clock 7 0 0", "enable 8 0 0", "clear 6 0 1"}));
      EXPECT_EQ(host.netlist().num_edges(), 0u);
    }
  }
  // The base visitor has no hooks of its own.
  ZEP_TEST_HOST host;
  MULT_DESIGN d(host.design().netlist(), 335);
  RECORDING_VISITOR v(&host.args());
  RBQ_NODE* reg = v.get_or_create_reg_node_for_oterm(d.atom->get_output_term_by_type(IREG_A, 0), nullptr);
  // The control edges are requested directly with clock index 0 and clear index 1. The base hook
  // answers with an internal error instead of leaving the register without controls.
  EXPECT_EQ(zep_internal_error_of([&] { v.create_register_clock_enable_clear_edges(BUR_IREG_A, d.atom, reg, 0, 1); }),
            "Unsupported edge creation for this family");
}

TEST(RegistersMac, RegisterBusWithoutClockMakesOnlyTheClearEdge) {
  ZEP_TEST_HOST host;
  MULT_DESIGN d(host.design().netlist());
  GNR_ATOM_TYPE_INFO* t = d.atoms.get_or_create_type(MULT_TYPE);
  // The registers made here stand on IREG_A output terms, for which the design has no row from the
  // clear.
  t->arcs().set(arc(GNR_ARC_IO, DB_CLEAR, IREG_A, 1301, GNR_POSITIVE_UNATE));
  RECORDING_VISITOR v(&host.args());
  ZEP_NODE_VECTOR regs;
  v.create_output_bus_nodes(d.atom, IREG_A, 2, BUR_OUT, true, false, regs, 0, false);
  regs.push_back(nullptr);  // a bit without a node is passed over
  // The end value in the clock position means that there is no clock. A data port is passed too,
  // yet the expected fanin has no data, clock or enable edge, only the clear at index 0 on both
  // registers.
  v.create_register_bus_input_edges(d.atom, regs, BUR_OUT, DB_DATA_A, DB_MAX_INPUT_PORT_TYPE, DB_CLEAR);
  for (size_t k = 0; k < 2; ++k)
    EXPECT_EQ(fanin_of(host.netlist(), v, regs[k]), TEXTS({"fanin 6 " + term(6, 0)}));
  // The vector still holds the null entry, so setting flags has to pass over it as well.
  v.set_flags_on_nodes(regs, 0x400);
  EXPECT_TRUE(regs[0]->test_flag(0x400) && regs[1]->test_flag(0x400));
}

TEST(RegistersMac, TieOffTests) {
  ZEP_TEST_HOST host;
  MULT_DESIGN d(host.design().netlist());
  RECORDING_VISITOR v(&host.args());
  // Sets the flags by hand without connecting a driver, so a term can count as connected and tied
  // at once, or tied without being connected.
  auto tied = [&](DB_INPUT_PORT_TYPE type, uint16_t index, uint32_t flags) {
    GNR_ATOM_ITERM* t = d.atoms.add_iterm(d.atom, type, index);
    for (uint32_t f : {GNR_ITERM_CONNECTED, GNR_ITERM_LOGICAL_GND, GNR_ITERM_LOGICAL_VCC})
      if (flags & f) t->set_flag(f, true);
    return t;
  };
  tied(in(500), 0, GNR_ITERM_CONNECTED | GNR_ITERM_LOGICAL_GND);
  tied(in(501), 0, GNR_ITERM_CONNECTED | GNR_ITERM_LOGICAL_VCC);
  tied(in(502), 0, GNR_ITERM_CONNECTED);
  tied(in(503), 0, GNR_ITERM_LOGICAL_GND);
  // The answers double as the sign modes: 0 for ground, 1 for supply, 2 for a connected input tied
  // to neither.
  EXPECT_EQ(v.is_mac_input_gnd_or_vcc(d.atom, in(500)), 0);
  EXPECT_EQ(v.is_mac_input_gnd_or_vcc(d.atom, in(501)), 1);
  EXPECT_EQ(v.is_mac_input_gnd_or_vcc(d.atom, in(502)), 2);
  EXPECT_EQ(v.is_mac_input_gnd_or_vcc(d.atom, in(503)), 0);  // unconnected: polarity true, level false
  EXPECT_TRUE(v.is_mac_input_gnd(d.atom, in(500), 0));
  EXPECT_FALSE(v.is_mac_input_gnd(d.atom, in(501), 0));
  EXPECT_FALSE(v.is_mac_input_gnd(d.atom, in(503), 0));  // not connected
  EXPECT_FALSE(v.is_mac_input_gnd(d.atom, in(504), 0));  // no term

  // A driven input is never a tied-off clear; a tied input is when its stage has no connected
  // clear, else by its own ground test.
  cut_set_mac_value(d.atom, CUT_MAC_INPUT_PORT_CLEAR, in(500), 0);
  cut_set_mac_value(d.atom, CUT_MAC_INPUT_PORT_CLEAR, in(501), 0);
  cut_set_mac_value(d.atom, CUT_MAC_INPUT_PORT_CLEAR, in(503), 0);
  // DB_DATA_A is driven by the source and tied to nothing, so the answer is false whatever its
  // clear setting.
  EXPECT_FALSE(v.is_mac_clear_gnd(d.atom, DB_DATA_A, 0));
  EXPECT_TRUE(v.is_mac_clear_gnd(d.atom, in(500), 0));
  // Clear 0 is still connected, so the input's own ground test decides, and an input tied to
  // supply fails it.
  EXPECT_FALSE(v.is_mac_clear_gnd(d.atom, in(501), 0));
  EXPECT_FALSE(v.is_mac_clear_gnd(d.atom, in(503), 0));
  EXPECT_TRUE(v.is_mac_clear_gnd(d.atom, in(502), 0));  // no clear index for its stage
  // Clear index 0 serves all three ports set above, so this has to come after the checks that need
  // it connected. Only the flag changes, and the answer for port 501 turns from false to true.
  d.atom->get_input_term_by_type(DB_CLEAR, 0)->set_flag(GNR_ITERM_CONNECTED, false);
  EXPECT_TRUE(v.is_mac_clear_gnd(d.atom, in(501), 0));  // its clear is not connected
}

namespace {

// Gives the register of output bit 0 without any edges. Repeated calls yield the same node, since
// it is looked up by its output term.
RBQ_NODE* s_out_reg(RECORDING_VISITOR& v, MULT_DESIGN& d) {
  return v.get_or_create_reg_node_for_oterm(d.atom->get_output_term_by_type(DB_DATA_OUT, 0), nullptr);
}

// A visitor whose mode test answers a mode no multiplier has.
class ODD_MODE_VISITOR : public RECORDING_VISITOR {
 public:
  using RECORDING_VISITOR::RECORDING_VISITOR;
  // All the error cases run with this visitor. Those that are not about the mode must reach their
  // own check before an unknown mode is reported.
  int32_t is_mac_input_gnd_or_vcc(GNR_ATOM_NODE*, DB_INPUT_PORT_TYPE) override { return 3; }
};

}  // namespace

// The texts are compared for equality, and many are the checked expression itself, down to its
// spelling. Rewording a condition in the visitor means changing its entry here.
TEST(RegistersMac, InconsistenciesAreInternalErrorsWithTheirTexts) {
  struct CASE {
    const char* text;
    // A plain function pointer, so the lambdas cannot capture and get all they need through the
    // parameters.
    void (*run)(ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST& netlist);
  };
  const CASE cases[] = {
      {"clear_offset >= 0",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // The clock index of the stage stays 0, so only the clear index is out of range.
         cut_set_mac_value(d.atom, CUT_MAC_INPUT_PORT_CLEAR, DB_DATA_A, -1);
         v.create_mac_input_register_clock_clear(BUR_IREG_A, d.atom, s_out_reg(v, d), DB_DATA_A);
       }},
      {"clock_enable_offset >= 0",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // A has neither a pipeline clock nor a pipeline clear. The expected text is the clock's,
         // so that index has to be checked first.
         v.create_mac_pipeline_register_clock_clear(BUR_PIPE, d.atom, s_out_reg(v, d), DB_DATA_A);
       }},
      {"Unknown data input type to MAC_MULT",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         v.create_mac_mult_data_inputs(DB_DATA_C, 0, s_out_reg(v, d), DB_DATA_OUT, BUR_OUT);
       }},
      {"Unknown MAC_MULT data input mode",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         v.create_mac_mult_data_inputs(DB_DATA_A, 0, s_out_reg(v, d), DB_DATA_OUT, BUR_OUT);
       }},
      {"input_port_index < CUT_MAC_UTIL::get_input_port_width(gnr_node, data_input_type)",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // B is two bits wide, so index 2 is the first one outside.
         v.create_mac_mult_data_inputs(DB_DATA_B, 2, s_out_reg(v, d), DB_DATA_OUT, BUR_OUT);
       }},
      {"oterm->is_used_as(::DB_DATA_OUT)",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         v.create_mac_mult_data_out(DB_DATA_A, 1, 0,
                                    v.get_or_create_reg_node_for_oterm(d.atom->get_output_term_by_type(IREG_A, 0), nullptr));
       }},
      {"gnr_node->is_mac_mult()",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // The node stands on a data output term, so it passes the test on the term and fails on
         // the kind of its atom.
         GNR_ATOM_NODE* mac_out = d.atoms.create_atom(9, MAC_OUT_TYPE);
         GNR_ATOM_OTERM* o = d.atoms.add_oterm(mac_out, DB_DATA_OUT, 0);
         v.create_mac_mult_data_out(DB_DATA_A, 1, 0, v.get_or_create_reg_node_for_oterm(o, nullptr));
       }},
      {"output_dff_type != ::DB_MAX_BURIED_PORT_TYPE",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         v.get_mac_output_dff_type(d.atom, s_out_reg(v, d), DB_DATA_A, 0, DB_DATA_OUT, DB_MAX_BURIED_PORT_TYPE);
       }},
      {"(is_pipelined && (pipeline_dff_observable_oterm != 0)) || (!is_pipelined && (pipeline_dff_observable_oterm == 0))",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // A is registered and IREG_A exists, so the input check holds. The pipeline check fails
         // because A has no pipeline, yet an observable pipeline term is found.
         RBQ_NODE* a = nullptr;
         RBQ_NODE* b = nullptr;
         v.create_mac_input_pipeline_registers(DB_DATA_A, BUR_IREG_A, BUR_PIPE, d.atom, IREG_A, PIPE_B, &a, &b);
       }},
      {"(is_registerd && (in_dff_observable_oterm != 0)) || (!is_registerd && (in_dff_observable_oterm == 0))",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // Port 777 has no term although A is registered. The pipeline mismatch of the case before
         // is present too, so this text also fixes the order: the input register is checked first.
         RBQ_NODE* a = nullptr;
         RBQ_NODE* b = nullptr;
         v.create_mac_input_pipeline_registers(DB_DATA_A, BUR_IREG_A, BUR_PIPE, d.atom, out(777), PIPE_B, &a, &b);
       }},
      {"out_node->cast_to_reg() != NULL",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST& n) {
         v.create_buried_edges_to_register_nodes(d.atom, s_out_reg(v, d), BUR_OUT, {make_node(n, RBQ_COMB_NODE)}, BUR_OUT);
       }},
      {"out_node->cast_to_reg() == NULL",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST& n) {
         // The reverse of the case before: here the list must hold combinational nodes, and it
         // gets a register.
         v.create_buried_output_edges_to_nodes(d.atom, make_node(n, RBQ_COMB_NODE), BUR_OUT, {s_out_reg(v, d)},
                                               DB_DATA_OUT);
       }},
      {"reg_node->cast_to_reg() != NULL",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST& n) {
         v.create_register_bus_input_edges(d.atom, {make_node(n, RBQ_COMB_NODE)}, BUR_OUT, DB_DATA_A, DB_CLOCK,
                                           DB_CLEAR);
       }},
      {"gnr_node->is_mac_mult() || gnr_node->is_mac_out()",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         ZEP_NODE_VECTOR nodes;
         v.get_mac_observable_oterm(1, BUR_IREG_A, DB_DATA_A, IREG_A, d.source, nodes);
       }},
      {"atom->is_mac_mult() || atom->is_mac_out()",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) { v.find_mac_atom_node(d.source_out, BUR_IREG_A, DB_DATA_A); }},
      {"observable_oterm != 0",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // Clock bits 0 and 1 are connected, so they are not skipped as unconnected bits, and the
         // lack of an observable term on port 777 is reported.
         ZEP_NODE_VECTOR nodes;
         v.get_mac_observable_oterm(2, BUR_IREG_A, DB_CLOCK, out(777), d.atom, nodes);
       }},
      {"current_oterm != 0",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // The atom has three data outputs, so a width of 4 runs into a missing term at index 3.
         ZEP_NODE_VECTOR nodes;
         v.create_mac_output_comb_node(false, DB_DATA_OUT, 4, d.atom, nodes);
       }},
      {"input_bus_length > output_id",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // The input register list stays empty while there is an output register for bit 0, so no
         // input register matches that bit.
         ZEP_NODE_VECTOR in_regs;
         ZEP_NODE_VECTOR outs{s_out_reg(v, d)};
         d.atoms.get_or_create_type(MULT_TYPE)->arcs().set(arc(GNR_ARC_IO, DB_DATA_A, DB_DATA_OUT, 1401, 0));
         v.create_mac_input_bus_edges(true, true, true, 2, in_regs, outs, DB_DATA_A, BUR_IREG_A, BUR_OUT, DB_DATA_OUT,
                                      d.atom);
       }},
      {"pipeline_reg_node != 0",
       [](ODD_MODE_VISITOR& v, MULT_DESIGN& d, RBQ_NETLIST&) {
         // The pipeline flag is set but the pipeline node is null. The output register also fills
         // the input register's place, so that only the pipeline node is missing.
         v.connect_mac_input_stage(true, true, s_out_reg(v, d), nullptr, s_out_reg(v, d), nullptr, DB_DATA_A,
                                   BUR_IREG_A, BUR_PIPE, BUR_OUT, DB_DATA_OUT, d.atom);
       }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case gets a fresh host and design, because several of them change settings, arcs or
    // atoms that the others depend on.
    ZEP_TEST_HOST host;
    MULT_DESIGN d(host.design().netlist());
    ODD_MODE_VISITOR v(&host.args());
    EXPECT_EQ(zep_internal_error_of([&] { c.run(v, d, host.netlist()); }), c.text);
  }
}

// Checks which node or term ends up feeding the destination and in which group: edges into a
// register go to the synch group, edges into a combinational node to the ordinary fanin.
TEST(RegistersMac, InputStageFeedsTheDestinationFromItsLastRegisterOrStraightFromTheInput) {
  struct CASE {
    const char* what;
    bool has_input_register, has_pipeline, into_register;
    std::string from;
  };
  const std::string bb = std::to_string(DB_MAX_INPUT_PORT_TYPE);
  // The last case sets the pipeline flag without an input register and still expects the input
  // term: the pipeline counts only behind an input register.
  const CASE cases[] = {
      {"input register into a register", true, false, true, "synch " + bb + " " + node_of(138, 0)},
      {"pipeline into a register", true, true, true, "synch " + bb + " " + node_of(141, 0)},
      {"input straight into a register", false, false, true, "synch 12 " + term(12, 0)},
      {"input register into a combinational node", true, false, false, "fanin " + bb + " " + node_of(138, 0)},
      {"pipeline into a combinational node", true, true, false, "fanin " + bb + " " + node_of(141, 0)},
      {"input straight into a combinational node", false, true, false, "fanin 12 " + term(12, 0)},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ZEP_TEST_HOST host;
    MULT_DESIGN d(host.design().netlist());
    GNR_ATOM_TYPE_INFO* t = d.atoms.get_or_create_type(MULT_TYPE);
    // These add the rows for input to register, input to output, and register to output. The two
    // register to register cases use the design's own rows to BUR_OUT.
    t->arcs().set(arc(GNR_ARC_IB, DB_DATA_A, BUR_OUT, 1501, GNR_POSITIVE_UNATE));
    t->arcs().set(arc(GNR_ARC_IO, DB_DATA_A, DB_DATA_OUT, 1511, GNR_POSITIVE_UNATE));
    t->arcs().set(arc(GNR_ARC_BO, BUR_IREG_A, DB_DATA_OUT, 1521, GNR_POSITIVE_UNATE));
    t->arcs().set(arc(GNR_ARC_BO, BUR_PIPE, DB_DATA_OUT, 1531, GNR_POSITIVE_UNATE));
    RECORDING_VISITOR v(&host.args());
    RBQ_NODE* in_reg = v.get_or_create_reg_node_for_oterm(d.atom->get_output_term_by_type(IREG_A, 0), nullptr);
    // The pipeline term belongs to operand B, although the stage is run for A. It only has to be a
    // register with another port number, so that 141 and 138 tell the two sources apart.
    RBQ_NODE* pipe = v.get_or_create_reg_node_for_oterm(d.atom->get_output_term_by_type(PIPE_B, 0), nullptr);
    GNR_ATOM_OTERM* dst_term = d.atom->get_output_term_by_type(DB_DATA_OUT, 0);
    // The second entry is null on purpose: the call over a list of destinations has to pass over
    // bits without a node.
    ZEP_NODE_VECTOR dst{c.into_register ? v.get_or_create_reg_node_for_oterm(dst_term, nullptr)
                                        : v.get_or_create_comb_node_for_oterm(dst_term),
                        nullptr};
    v.connect_mac_input_stage_for_nodes(c.has_input_register, c.has_pipeline, c.into_register, in_reg, pipe, dst,
                                        DB_DATA_A, BUR_IREG_A, BUR_PIPE, BUR_OUT, DB_DATA_OUT, d.atom);
    EXPECT_EQ(fanin_of(host.netlist(), v, dst[0]), TEXTS({c.from}));
  }
}

TEST(RegistersMac, BusEdgesFollowTheTermDependencies) {
  ZEP_TEST_HOST host;
  MULT_DESIGN d(host.design().netlist());
  GNR_ATOM_TYPE_INFO* t = d.atoms.get_or_create_type(MULT_TYPE);
  t->arcs().set(arc(GNR_ARC_IB, DB_DATA_B, BUR_OUT, 1601, GNR_POSITIVE_UNATE));
  // The design routes B through its pipeline register only, so a direct edge from input register
  // to output register needs this row.
  t->arcs().set(arc(GNR_ARC_BB, BUR_IREG_B, BUR_OUT, 1611, GNR_POSITIVE_UNATE));
  // Output bit k depends on input bit k only.
  for (int32_t k = 0; k < 2; ++k)
    for (int32_t j = 0; j < 2; ++j) d.atom->set_term_dependency({DB_DATA_B, j, DB_DATA_OUT, k, j == k});
  RECORDING_VISITOR v(&host.args());
  ZEP_NODE_VECTOR in_regs;
  for (int32_t k = 0; k < 2; ++k)
    in_regs.push_back(v.get_or_create_reg_node_for_oterm(d.atom->get_output_term_by_type(IREG_B, k), nullptr));
  ZEP_NODE_VECTOR outs;
  v.create_output_bus_nodes(d.atom, DB_DATA_OUT, 2, BUR_OUT, true, false, outs, 0, false);
  const std::string bb = std::to_string(DB_MAX_INPUT_PORT_TYPE);
  // Bit to bit from the registers; across the width straight from the inputs.
  v.create_mac_input_bus_edges(true, true, true, 2, in_regs, outs, DB_DATA_B, BUR_IREG_B, BUR_OUT, DB_DATA_OUT, d.atom);
  // Without the bit to bit flag each output is tried against every input bit. Of the four pairs
  // only (0, 0) and (1, 1) are marked as dependent, so each output gains one edge from its own
  // input, next to the one from its register.
  v.create_mac_input_bus_edges(false, false, true, 2, in_regs, outs, DB_DATA_B, BUR_IREG_B, BUR_OUT, DB_DATA_OUT,
                               d.atom);
  for (int32_t k = 0; k < 2; ++k)
    EXPECT_EQ(fanin_of(host.netlist(), v, outs[static_cast<size_t>(k)]),
              TEXTS({"synch " + bb + " " + node_of(139, k), "synch 13 " + term(13, k)}));
  // The input bus into one node takes every input bit that output 0 depends on.
  RBQ_NODE* sum = make_node(host.netlist(), RBQ_REG_NODE);
  // The node has no output term of its own, so the dependency is looked up for output 0. Of the
  // two input bits only bit 0 is marked for it.
  v.create_input_bus_edges(true, 2, sum, DB_DATA_B, BUR_OUT, DB_DATA_OUT, d.atom);
  EXPECT_EQ(fanin_of(host.netlist(), v, sum), TEXTS({"synch 13 " + term(13, 0)}));
}
