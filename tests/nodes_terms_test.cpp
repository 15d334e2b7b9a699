// Timing nodes for atom terms: binding, lookups, get-or-create in a build and in the update-only
// modes (found and marked, never created), the build test, PLL clock information, and named cell
// and buried-port nodes found again by name in an update.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "jov_big/big_fraction.h"
#include "nodes_fixture.h"

namespace {

// Exercises how a visitor ties timing nodes to the terms and names of a design. A mode 0 visitor
// creates and binds nodes; one of mode 2 or 3 over the same netlist finds them again and marks the
// output and named nodes it hands out. Calling start ends the visitor before, so references to
// that one are dead, but the nodes live in the netlist and their pointers stay good for
// comparison. Marks belong to one visitor and start out empty. Expected errors are compared by
// their text, which tells which check stopped the call.
constexpr int32_t COMB_OUT = 9;
constexpr int32_t REG_OUT = 10;
constexpr int32_t DATA_IN = 12;

// One atom with a combinational, a register and an IO output, each with a sink, and one data input
// fed by a second atom. The sinks matter to should_build_node, which turns down an output without
// fanout.
class NodesTerms : public NodesFixture {
 protected:
  void SetUp() override {
    a = atom(1, 408, "top|blk");
    comb = connected_out(a, COMB_OUT);
    reg = connected_out(a, REG_OUT);
    pad = connected_out(a, 116);
    data = in(a, DATA_IN, 0, connected_out(atom(2, 407, "top|pin"), 116));
  }
  GNR_ATOM_NODE* a = nullptr;
  GNR_ATOM_OTERM* comb = nullptr;
  GNR_ATOM_OTERM* reg = nullptr;
  GNR_ATOM_OTERM* pad = nullptr;
  GNR_ATOM_ITERM* data = nullptr;
};

TEST_F(NodesTerms, BuildCreatesEachKindBoundBothWays) {
  NODES_TEST_VISITOR& v = start(0);
  RBQ_NODE* c = v.get_or_create_comb_node_for_oterm(comb);
  bool created = false;
  RBQ_NODE* r = v.get_or_create_reg_node_for_oterm(reg, &created);
  RBQ_NODE* io = v.get_or_create_io_node(pad);
  RBQ_NODE* ip = v.create_ipin_node_for_iterm(data, true);

  EXPECT_TRUE(created);
  EXPECT_EQ(c->get_node_type(), RBQ_COMB_NODE);
  EXPECT_TRUE(r->is_reg_or_latch());
  EXPECT_TRUE(io->is_io_port());
  EXPECT_FALSE(ip->is_keeper());
  struct BOUND {
    RBQ_NODE* node;
    GNR_ATOM_OTERM* oterm;
  };
  // The same pair is read from every side: the netlist's and the visitor's lookup by term, the
  // node's own term, and the node id kept in the term.
  for (const BOUND& b : {BOUND{c, comb}, BOUND{r, reg}, BOUND{io, pad}}) {
    EXPECT_EQ(netlist().get_rbq_node_from_oterm(b.oterm), b.node);
    EXPECT_EQ(v.get_rbq_node_from_oterm(b.oterm), b.node);
    EXPECT_EQ(b.node->get_oterm(), b.oterm);
    EXPECT_EQ(b.node->get_node_info()->get_kind(), RBQ_NODE_INFO::OPIN);
    EXPECT_EQ(b.oterm->get_rbq_node_id(), static_cast<int32_t>(b.node->get_id()));
    EXPECT_EQ(static_cast<STA_NODE_INFO*>(b.node->get_node_info())->get_iname_id(), b.oterm->get_iname_id());
    EXPECT_EQ(b.node->get_atom_id(), 1u);
  }
  EXPECT_EQ(ip->get_node_info()->get_kind(), RBQ_NODE_INFO::IPIN);
  EXPECT_EQ(ip->get_iterm(), data);
  EXPECT_EQ(v.get_rbq_node_from_iterm(data), ip);

  // The combinational, register and input-pin nodes are in the atom's cell; the IO port in its range.
  RBQ_NETLIST_CELL* cell = netlist().get_cell_from_atom_node_id(1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(cell->begin_output(), cell->end_output()),
            (std::vector<uint32_t>{c->get_id(), r->get_id()}));
  EXPECT_EQ(std::vector<uint32_t>(cell->begin_input(), cell->end_input()), std::vector<uint32_t>{ip->get_id()});
  RBQ_NODE_ID_RANGE ios = netlist().get_io_port_node_range_from_atom_node_id(1);
  EXPECT_EQ(std::vector<uint32_t>(ios.begin(), ios.end()), std::vector<uint32_t>{io->get_id()});

  // A second request refuses an existing comb, IO or input-pin node; a register is answered again.
  EXPECT_EQ(zep_internal_error_of([&] { v.get_or_create_comb_node_for_oterm(comb); }), "update_rbq_only()");
  EXPECT_EQ(zep_internal_error_of([&] { v.get_or_create_io_node(pad); }), "update_rbq_only()");
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ipin_node_for_iterm(data, false); }), "update_rbq_only()");
  created = false;
  EXPECT_EQ(v.get_or_create_reg_node_for_oterm(reg, &created), r);
  EXPECT_FALSE(created);
  // The refused calls left no nodes behind: four requests created one each, and four nodes exist.
  EXPECT_EQ(netlist().num_nodes(), 4u);
}

TEST_F(NodesTerms, SecondBindingPrintsItsTextThenFails) {
  NODES_TEST_VISITOR& v = start(0);
  RBQ_NODE* c = v.get_or_create_comb_node_for_oterm(comb);
  RBQ_NODE* ip = v.create_ipin_node_for_iterm(data, true);
  // The spare nodes carry term info that is not bound yet, so with them a failure comes from the
  // other side, the term that already has a node.
  RBQ_NODE* spare = netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO));
  RBQ_NODE* spare_ipin = netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO));
  GNR_ATOM_ITERM* other_in = in(a, 13, 0);

  struct CASE {
    std::function<void()> call;
    const char* debug;  // null: none
    const char* error;
  };
  // The strings are named locals because the cases keep bare c_str() pointers into them, so they
  // must live until the loop ends.
  const std::string spare_id = std::to_string(spare->get_id());
  const std::string c_id = std::to_string(c->get_id());
  const std::string spare_ipin_id = std::to_string(spare_ipin->get_id());
  const std::string reset_oterm = "resetting oterm's rbq node, node_id = " + spare_id;
  const std::string reset_node = "Resetting node's oterm, node_id = " + c_id;
  const std::string reset_iterm = "resetting iterm's rbq node, node_id = " + spare_ipin_id;
  const CASE cases[] = {
      {[&] { v.register_node_with_oterm(spare, comb); }, reset_oterm.c_str(), "oterm already has RBQ node"},
      {[&] { v.register_node_with_oterm(c, reg); }, reset_node.c_str(), "RBQ node already has oterm"},
      {[&] { v.register_node_with_iterm(spare_ipin, data); }, reset_iterm.c_str(), "iterm already has RBQ node"},
      {[&] { v.register_node_with_iterm(ip, other_in); }, nullptr, "info->get_iterm() == 0"},
      {[&] { v.register_node_with_oterm(nullptr, reg); }, nullptr, "node != 0"},
      {[&] { v.register_node_with_oterm(spare, nullptr); }, nullptr, "oterm != 0"},
      {[&] { v.register_node_with_iterm(spare_ipin, nullptr); }, nullptr, "iterm != 0"},
      {[&] { v.register_node_with_atom(spare, nullptr); }, nullptr, "atom != 0"},
      {[&] { v.get_rbq_node_from_oterm(nullptr); }, nullptr, "oterm != NULL"},
      {[&] { v.get_rbq_node_from_iterm(nullptr); }, nullptr, "iterm != NULL"},
      {[&] { v.get_or_create_io_node(nullptr); }, nullptr, "oterm != 0"},
  };
  for (const CASE& k : cases) {
    // Debug lines pile up across calls, so each case starts from an empty list to count its own.
    msg_clear_debug_lines();
    EXPECT_EQ(zep_internal_error_of(k.call), k.error);
    if (k.debug) {
      ASSERT_EQ(msg_debug_lines().size(), 1u) << k.error;
      EXPECT_EQ(msg_debug_lines()[0].text, k.debug);
      EXPECT_EQ(msg_debug_lines()[0].module, "ZEP");
    } else {
      EXPECT_TRUE(msg_debug_lines().empty()) << k.error;
    }
  }
}

class NodesTermsUpdate : public NodesTerms, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(NodesTermsUpdate, FindsAndMarksAndNeverCreates) {
  NODES_TEST_VISITOR& build = start(0);
  RBQ_NODE* c = build.get_or_create_comb_node_for_oterm(comb);
  RBQ_NODE* r = build.get_or_create_reg_node_for_oterm(reg, nullptr);
  RBQ_NODE* io = build.get_or_create_io_node(pad);
  RBQ_NODE* ip = build.create_ipin_node_for_iterm(data, true);
  const uint32_t nodes = netlist().num_nodes();

  NODES_TEST_VISITOR& v = start(GetParam());
  EXPECT_EQ(v.get_or_create_comb_node_for_oterm(comb), c);
  EXPECT_EQ(v.get_or_create_reg_node_for_oterm(reg, nullptr), r);
  EXPECT_EQ(v.get_or_create_io_node_for_oterm(pad), io);
  EXPECT_TRUE(v.is_marked(c) && v.is_marked(r) && v.is_marked(io));
  // A fresh visitor of an update still finds the input-pin node of the build; it is not marked.
  EXPECT_EQ(v.create_ipin_node_for_iterm(data, true), ip);
  EXPECT_FALSE(v.is_marked(ip));
  EXPECT_EQ(netlist().num_nodes(), nodes);

  // Terms without a node: nothing is created.
  GNR_ATOM_OTERM* fresh = connected_out(a, 22);
  GNR_ATOM_ITERM* fresh_in = in(a, 13, 0, connected_out(atom(100, 407, "top|pin2"), 116));
  EXPECT_EQ(zep_internal_error_of([&] { v.get_or_create_comb_node_for_oterm(fresh); }), "!update_rbq_only()");
  EXPECT_EQ(zep_internal_error_of([&] { v.get_or_create_reg_node_for_oterm(fresh, nullptr); }), "!update_rbq_only()");
  EXPECT_EQ(zep_internal_error_of([&] { v.get_or_create_io_node_for_oterm(fresh); }), "!update_rbq_only()");
  // The failed condition has two halves: the error needs both an update and assert mode, which is
  // why the request with false further down gets through.
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ipin_node_for_iterm(fresh_in, true); }),
            "!update_rbq_only() || !assert_mode");
  // Binding is refused outright in an update, even for a node and an atom that belong together.
  EXPECT_EQ(zep_internal_error_of([&] { v.register_node_with_atom(c, a); }), "!update_rbq_only()");
  EXPECT_EQ(zep_internal_error_of([&] { v.register_io_port_node_with_atom(io, a); }), "!update_rbq_only()");
  EXPECT_EQ(zep_internal_error_of([&] { v.register_io_port_node_with_oterm(io, fresh); }), "!update_rbq_only()");
  EXPECT_EQ(netlist().num_nodes(), nodes);
  // Only an input-pin node asked for without assert mode is made.
  RBQ_NODE* made = v.create_ipin_node_for_iterm(fresh_in, false);
  EXPECT_EQ(netlist().num_nodes(), nodes + 1);
  EXPECT_EQ(made->get_iterm(), fresh_in);
}

INSTANTIATE_TEST_SUITE_P(Modes, NodesTermsUpdate, ::testing::Values(2u, 3u));

TEST_F(NodesTerms, CreatedFlagOnlyForARegisterNotYetTouchedInTheCall) {
  NODES_TEST_VISITOR& build = start(0);
  RBQ_NODE* r = build.get_or_create_reg_node_for_oterm(reg, nullptr);
  // The combinational output in front of the register, fed by it alone.
  RBQ_NODE* c = build.get_or_create_comb_node_for_oterm(comb);
  // This single edge lets a request for comb be answered with r: the search goes from the term to
  // c, then back along its one fanin edge to the register.
  edge(r, c, FANIN);

  NODES_TEST_VISITOR& v = start(2);
  bool created = false;
  // In an update the flag does not mean that a node was made. r has existed since the build, and
  // true reports that this visitor touches it for the first time.
  EXPECT_EQ(v.get_or_create_reg_node_for_oterm(reg, &created), r);
  EXPECT_TRUE(created) << "first touch of the register in this call";
  created = false;
  // The request reaches c, steps back to r and finds r marked by the request above, so the flag
  // stays false.
  EXPECT_EQ(v.get_or_create_reg_node_for_oterm(comb, &created), r) << "the register behind the output";
  EXPECT_FALSE(created) << "the register was touched already";
  EXPECT_TRUE(v.is_marked(c)) << "the term's own node is marked too";

  // Reached first through the output node in a new call: reported once.
  NODES_TEST_VISITOR& again = start(2);
  created = false;
  // The same two requests in reverse order: coming through c marks r as well, so the direct
  // request that follows reports nothing new.
  EXPECT_EQ(again.get_or_create_reg_node_for_oterm(comb, &created), r);
  EXPECT_TRUE(created);
  created = false;
  again.get_or_create_reg_node_for_oterm(reg, &created);
  EXPECT_FALSE(created);
}

TEST_F(NodesTerms, RegisterBehindAnOutputNodeNeedsExactlyOneFaninFromARegister) {
  NODES_TEST_VISITOR& v = start(0);
  RBQ_NODE* r = v.get_or_create_reg_node_for_oterm(reg, nullptr);
  RBQ_NODE* c = v.get_or_create_comb_node_for_oterm(comb);
  edge(r, c, FANIN);
  EXPECT_EQ(v.get_or_create_reg_node_for_oterm(comb, nullptr), r);
  // The second edge comes from the same register, yet the check counts edges and not distinct
  // sources, so two of them fail it.
  edge(r, c, FANIN);
  EXPECT_EQ(zep_internal_error_of([&] { v.get_or_create_reg_node_for_oterm(comb, nullptr); }),
            "node->fanin_edges_size() == 1");

  GNR_ATOM_OTERM* other = connected_out(a, 22);
  RBQ_NODE* o = v.get_or_create_comb_node_for_oterm(other);
  // One fanin edge passes the count, so this source, a combinational node, fails the check that
  // follows it.
  edge(netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO)), o, FANIN);
  EXPECT_EQ(zep_internal_error_of([&] { v.get_or_create_reg_node_for_oterm(other, nullptr); }),
            "temp_node->is_reg_or_latch()");
}

TEST_F(NodesTerms, UpdateAnswersTheLatchBehindASingleFaninOutputNode) {
  struct CASE {
    const char* what;
    bool latch;
    int fanins;
    bool answers_source;
  };
  const CASE cases[] = {
      {"one edge from a latch", true, 1, true},
      {"one edge from a register", false, 1, false},
      {"two edges from a latch", true, 2, false},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.what);
    // Gives the three cases the output types 41, 31 and 42, so no case meets the node of another.
    GNR_ATOM_OTERM* o = connected_out(a, 30 + k.fanins + (k.latch ? 10 : 0));
    NODES_TEST_VISITOR& build = start(0);
    RBQ_NODE* node = build.get_or_create_comb_node_for_oterm(o);
    RBQ_NODE* source = netlist().create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    if (k.latch) source->set_flag(RBQ_NODE_FLAG_LATCH);
    // Two fanins are two parallel edges from one latch. The output's own node is then the answer,
    // since only a single edge is followed back.
    for (int i = 0; i < k.fanins; ++i) edge(source, node, FANIN);

    NODES_TEST_VISITOR& v = start(2);
    RBQ_NODE* got = v.get_or_create_comb_node_for_oterm(o);
    EXPECT_EQ(got, k.answers_source ? source : node);
    // The mark goes on the node that is answered, so in the first case on the latch.
    EXPECT_TRUE(v.is_marked(got));
  }
}

TEST_F(NodesTerms, BuildTestOverModes) {
  GNR_ATOM_OTERM* unconnected = out(a, 22);
  NODES_TEST_VISITOR& build = start(0);
  RBQ_NODE* c = build.get_or_create_comb_node_for_oterm(comb);
  RBQ_NODE* u = build.get_or_create_comb_node_for_oterm(unconnected);
  EXPECT_TRUE(build.should_build_node(nullptr, nullptr));
  EXPECT_TRUE(build.should_build_node(nullptr, comb));
  EXPECT_FALSE(build.should_build_node(nullptr, unconnected));
  EXPECT_FALSE(build.should_build_node(c, comb)) << "an existing node ends the recursion";
  EXPECT_FALSE(build.should_build_node(u, unconnected));

  NODES_TEST_VISITOR& v = start(3);
  // The missing fanout decides here, not a mark: u has not been touched by this visitor, and the
  // equally untouched c gets a yes on the next line.
  EXPECT_FALSE(v.should_build_node(u, unconnected));
  EXPECT_TRUE(v.should_build_node(c, comb));
  EXPECT_TRUE(v.should_build_node(c, comb)) << "asking does not mark";
  v.get_or_create_comb_node_for_oterm(comb);
  EXPECT_FALSE(v.should_build_node(c, comb)) << "refreshed once per call";
  EXPECT_FALSE(v.should_build_node(c, nullptr));
}

TEST_F(NodesTerms, InputTermTableAnswersNoneBeyondTheNodeTable) {
  NODES_TEST_VISITOR& v = start(0);
  RBQ_NODE* ip = v.create_ipin_node_for_iterm(data, true);
  EXPECT_EQ(v.get_rbq_node_from_iterm(data), ip);
  // The size of the node table is the first id past its end, the smallest one that must give null.
  // The test visitor makes the hash public, so a bad id can be written straight into it.
  v.m_iterm_to_rbq_node_id_hash[data] = static_cast<int>(netlist().node_table_size());
  EXPECT_EQ(v.get_rbq_node_from_iterm(data), nullptr);
  v.m_iterm_to_rbq_node_id_hash[data] = -1;
  EXPECT_EQ(v.get_rbq_node_from_iterm(data), nullptr);
  GNR_ATOM_ITERM* unbound = in(a, 13, 0);
  EXPECT_EQ(v.get_rbq_node_from_iterm(unbound), nullptr);
}

// ---- PLL clock information ----

class NodesPll : public NodesFixture {
 protected:
  // The PLL kind is set on atom type 506, not on the atom. clk and lvds are outputs of the same
  // PLL, but only clk gets a phase shift here: 90 degrees, a quarter turn.
  void SetUp() override {
    atoms().get_or_create_type(506)->set_kind_flags(GNR_KIND_PLL);
    pll = atom(5, 506, "top|pll");
    clk = connected_out(pll, 22, 1);
    lvds = connected_out(pll, 4139, 0);
    cut_set_pll_phase_shift(pll, 22, 1, 90.0);
  }
  // The visitor ends before the cut_ settings are dropped. Those are made through free functions
  // and not held by the fixture, so without cut_reset they could reach the next test.
  void TearDown() override {
    NodesFixture::TearDown();
    cut_reset();
  }
  // The size check also catches a second record, so a test must give each node its information
  // just once. The reference is to the record itself, not to the local list.
  const RBQ_PLL_CLOCK_INFO& only_info(RBQ_NODE* node) {
    auto infos = netlist().get_pll_clock_info_manager()->get_pll_clk_infos(node);
    EXPECT_EQ(infos.size(), 1u);
    return *infos.at(0);
  }
  // The phase of 7/8 and the 55 ps differ from the values set for the PLL outputs, so a test can
  // tell whether set_pll_clock_info replaced them or passed them on.
  RBQ_PLL_CLOCK_INFO given() {
    RBQ_PLL_CLOCK_INFO info;
    info.m_atom_id = 5;
    info.multiply_period_by = 3;
    info.divide_period_by = 2;
    info.phase_shift = BIG_FRACTION(7, 8);
    info.time_delay.assign(0, 0, 55);
    return info;
  }
  GNR_ATOM_NODE* pll = nullptr;
  GNR_ATOM_OTERM* clk = nullptr;
  GNR_ATOM_OTERM* lvds = nullptr;
};

TEST_F(NodesPll, PhaseAndTimeDelayOfAPllOutput) {
  struct CASE {
    bool supported;
    int32_t delay;
    int64_t words[3];
  };
  const CASE cases[] = {
      {false, 0, {0, 1, 0}},
      {true, 0, {0, 1, 0}},
      {true, 250, {0, 0, 250}},
  };
  cut_set_pll_value(pll, CUT_PLL_TIME_DELAY_SUPPORTED, 0, 1);
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS parameters;
  // The settings keep the pointer, so entries added later in the loop take effect. The object must
  // stay alive while set_pll_clock_info is called.
  cut_set_pll_external_parameters(pll, &parameters);
  NODES_TEST_VISITOR& v = start(0);
  // Output 1 is clk from SetUp, so the cases take the outputs 2, 3 and 4. A new output for each
  // case means a new node, which only_info needs to find a single record.
  uint16_t index = 2;
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.delay);
    cut_set_pll_value(pll, CUT_PLL_TIME_DELAY_SUPPORTED, 0, k.supported ? 1 : 0);
    GNR_ATOM_OTERM* output = connected_out(pll, 22, index);
    // The angle becomes a fraction of a turn: index 2 is 180 degrees or 2/4, index 3 is 270 or
    // 3/4, index 4 is 360 or 4/4.
    cut_set_pll_phase_shift(pll, 22, index, 90.0 * index);
    parameters.get_or_create_output(22, index).time_delay = k.delay;

    RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(output);
    v.set_pll_clock_info(node, given());
    const RBQ_PLL_CLOCK_INFO& info = only_info(node);
    EXPECT_EQ(info.phase_shift, BIG_FRACTION(index, 4));
    // A zero delay is kept as the fraction 0/1. Another delay has denominator 0 and sits in the
    // third word, as in (0, 0, 250). Either form overwrites the 55 ps of the given record.
    EXPECT_EQ(info.time_delay.fraction_numerator, k.words[0]);
    EXPECT_EQ(info.time_delay.fraction_denominator, k.words[1]);
    EXPECT_EQ(info.time_delay.picoseconds, k.words[2]);
    EXPECT_EQ(info.time_delay.get_ps(), k.delay) << "(0, 0, d) reads as d picoseconds";
    EXPECT_EQ(info.multiply_period_by, 3);
    EXPECT_EQ(info.divide_period_by, 2);
    ++index;
  }
  // The quarter turn of output 1.
  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(clk);
  // Time delay support is still on from the last case, so the 40 is used.
  parameters.get_or_create_output(22, 1).time_delay = 40;
  v.set_pll_clock_info(node, given());
  EXPECT_EQ(only_info(node).phase_shift, BIG_FRACTION(1, 4));
  EXPECT_EQ(only_info(node).time_delay.get_ps(), 40);
}

TEST_F(NodesPll, IllegalTimeDelayIsAnInternalError) {
  cut_set_pll_value(pll, CUT_PLL_TIME_DELAY_SUPPORTED, 0, 1);
  // Parameters of another output only: this one's time delay is illegal.
  pll->get_or_create_pll_external_parameters()->get_or_create_output(22, 7).time_delay = 10;
  NODES_TEST_VISITOR& v = start(0);
  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(clk);
  EXPECT_EQ(zep_internal_error_of([&] { v.set_pll_clock_info(node, given()); }), "time_delay != GNR_ILLEGAL_KVS_DELAY");
  // The check comes before the record is stored, so a failed call leaves the manager empty.
  EXPECT_EQ(netlist().get_pll_clock_info_manager()->size(), 0u);
}

TEST_F(NodesPll, OtherOutputsAndNodesPassTheInfoUnchanged) {
  NODES_TEST_VISITOR& v = start(0);
  GNR_ATOM_OTERM* plain = connected_out(atom(6, 408, "top|blk"), COMB_OUT);
  // Three ways to miss the special handling: a PLL output of another port type, an output of an
  // atom that is not a PLL, and a register node of the PLL that is bound to no output term.
  RBQ_NODE* nodes[] = {v.get_or_create_comb_node_for_oterm(lvds), v.get_or_create_comb_node_for_oterm(plain),
                       v.create_buried_reg_node(pll, pll->get_instance_name(), "vco", false, false)};
  for (RBQ_NODE* node : nodes) {
    v.set_pll_clock_info(node, given());
    const RBQ_PLL_CLOCK_INFO& info = only_info(node);
    EXPECT_EQ(info.phase_shift, BIG_FRACTION(7, 8));
    EXPECT_EQ(info.time_delay.get_ps(), 55);
    EXPECT_EQ(info.m_atom_id, 5);
  }
  EXPECT_EQ(zep_internal_error_of([&] { v.set_pll_clock_info(nullptr, given()); }), "node != 0");
  NODES_TEST_VISITOR& update = start(2);
  EXPECT_EQ(zep_internal_error_of([&] { update.set_pll_clock_info(nodes[0], given()); }), "!update_rbq_only()");
}

// ---- Named cell nodes and buried-port nodes ----

class NodesNamed : public NodesFixture {
 protected:
  void SetUp() override {
    ram = atom(3, 258, "top|mem|ram");
    src = ram->get_instance_name();
  }
  GNR_ATOM_NODE* ram = nullptr;
  MZO_INSTANCE_NAME* src = nullptr;
};

TEST_F(NodesNamed, BuildReusesCellNodesAndAlwaysMakesBuriedOnes) {
  NODES_TEST_VISITOR& v = start(0);
  RBQ_NODE* r1 = v.create_cell_reg_node(ram, src, "dff_a", false, false);
  RBQ_NODE* r2 = v.create_cell_reg_node(ram, src, "dff_a", false, false);
  EXPECT_EQ(r1, r2);
  EXPECT_TRUE(r1->is_reg_or_latch());
  EXPECT_STREQ(r1->get_string_name(), "top|mem|ram~dff_a");
  EXPECT_EQ(netlist().find_node_by_name("top|mem|ram~dff_a"), r1);

  RBQ_NODE* b1 = v.create_buried_reg_node(ram, src, "fifo", false, false);
  RBQ_NODE* b2 = v.create_buried_reg_node(ram, src, "fifo", false, false);
  // In a build two buried nodes may share one name, so there the name alone does not identify
  // them.
  EXPECT_NE(b1, b2);
  EXPECT_TRUE(b1->is_reg_or_latch() && b2->is_reg_or_latch());

  // An empty text names the node after the source itself.
  RBQ_NODE* self = v.create_cell_reg_node(ram, src, "", false, false);
  EXPECT_EQ(static_cast<STA_NODE_INFO*>(self->get_node_info())->get_iname(), src);
  EXPECT_EQ(v.create_cell_reg_node(ram, src, "", false, false), self);

  // Named comb and IO-port nodes; the port search finds every kind, not only registers.
  RBQ_NODE* comb = v.find_cell_port_node(ram, src, "clkbuf", false, false);
  RBQ_NODE* io = v.find_cell_port_node(ram, src, "pad", false, true);
  EXPECT_EQ(comb->get_node_type(), RBQ_COMB_NODE);
  EXPECT_EQ(comb->get_node_info()->get_kind(), RBQ_NODE_INFO::NAMED);
  EXPECT_TRUE(io->is_io_port());
  EXPECT_EQ(io->get_node_info()->get_kind(), RBQ_NODE_INFO::OPIN);
  EXPECT_EQ(v.find_cell_port_node(ram, src, "clkbuf", false, false), comb);
  EXPECT_EQ(v.find_cell_port_node(ram, src, "dff_a", false, false), r1);
  EXPECT_EQ(netlist().num_nodes(), 6u);
  EXPECT_EQ(netlist().get_io_port_node_range_from_atom_node_id(3).size(), 1u);

  EXPECT_EQ(zep_internal_error_of([&] { v.create_cell_reg_node(nullptr, src, "x", false, false); }), "atom != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.create_cell_reg_node(ram, nullptr, "x", false, false); }), "src != 0");
  // A path of one level has no parent, and the search for the node's name needs one.
  MZO_INSTANCE_NAME* top = host.design().names().get_or_create_path("lonely");
  EXPECT_EQ(zep_internal_error_of([&] { v.create_cell_reg_node(ram, top, "x", false, false); }), "parent");
}

TEST_F(NodesNamed, UpdateFindsEveryNamedNodeAgainByName) {
  NODES_TEST_VISITOR& build = start(0);
  RBQ_NODE* cell = build.create_cell_reg_node(ram, src, "dff_a", false, false);
  RBQ_NODE* self = build.create_cell_reg_node(ram, src, "", false, false);
  RBQ_NODE* buried = build.create_buried_reg_node(ram, src, "fifo", false, false);
  RBQ_NODE* comb = build.create_io_port_nodes(ram, src, "clkbuf", false, false);
  RBQ_NODE* io = build.create_io_port_nodes(ram, src, "pad", false, true);
  const uint32_t nodes = netlist().num_nodes();

  for (uint32_t mode : {2u, 3u}) {
    NODES_TEST_VISITOR& v = start(mode);
    // From here on the calls return the very nodes of the build, the buried one included, although
    // a build would make a new buried node each time.
    EXPECT_EQ(v.create_cell_reg_node(ram, src, "dff_a", false, false), cell);
    EXPECT_EQ(v.create_cell_reg_node(ram, src, "", false, false), self);
    EXPECT_EQ(v.create_buried_reg_node(ram, src, "fifo", false, false), buried);
    EXPECT_EQ(v.find_cell_port_node(ram, src, "clkbuf", false, false), comb);
    EXPECT_EQ(v.create_io_port_nodes(ram, src, "pad", false, true), io);
    EXPECT_EQ(v.create_io_port_nodes(ram, src, "clkbuf", false, false), comb);
    // Each of the five was handed out above, so each must carry this visitor's mark. Marks from
    // the round in mode 2 do not carry over to mode 3.
    for (RBQ_NODE* n : {cell, self, buried, comb, io}) EXPECT_TRUE(v.is_marked(n));
    EXPECT_EQ(netlist().num_nodes(), nodes);

    // A name that no build made: no search id, or no node of that id.
    host.design().names().get_or_create_path("top|mem|ram~ghost");
    // ghost has a name in the design but no node; nothing has not even a name. The cell searches
    // fail alike on both, while the buried and IO-port calls first need a name id and so fail one
    // step earlier on nothing.
    EXPECT_EQ(zep_internal_error_of([&] { v.create_cell_reg_node(ram, src, "nothing", false, false); }), "node != 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.find_cell_port_node(ram, src, "ghost", false, false); }), "node != 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.create_buried_reg_node(ram, src, "nothing", false, false); }),
              "search_name_id > 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.create_buried_reg_node(ram, src, "ghost", false, false); }), "node != 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.create_io_port_nodes(ram, src, "nothing", false, true); }),
              "search_name_id > 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.create_io_port_nodes(ram, src, "ghost", false, true); }), "node != 0");
    // The id is 42 or 43, new in each round. No node was made for this atom, so it has no cell to
    // search, even though src and the names asked for exist.
    GNR_ATOM_NODE* bare = atom(40 + mode, 258, "top|mem|bare");
    EXPECT_EQ(zep_internal_error_of([&] { v.create_buried_reg_node(bare, src, "fifo", false, false); }), "cell != 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.create_io_port_nodes(bare, src, "clkbuf", false, false); }), "cell != 0");
    // The register search admits only registers.
    EXPECT_EQ(zep_internal_error_of([&] { v.create_cell_reg_node(ram, src, "clkbuf", false, false); }), "node != 0");
  }
}

TEST_F(NodesNamed, ChildNameSearch) {
  MZO_NAME_MGR& names = host.design().names();
  // This name ends in the separator, so the text is appended directly: top|mem|ram~ and q2 give
  // top|mem|ram~q2. From src the separator is put in between, so q gives top|mem|ram~q.
  MZO_INSTANCE_NAME* sep = names.get_or_create_path("top|mem|ram~");
  MZO_INSTANCE_NAME* plain = names.get_or_create_path("top|mem|ram~q");
  MZO_INSTANCE_NAME* after_sep = names.get_or_create_path("top|mem|ram~q2");
  EXPECT_EQ(zep_find_child_iname_id(src, "q"), plain->get_id());
  EXPECT_EQ(zep_find_child_iname_id(src, ""), src->get_id());
  EXPECT_EQ(zep_find_child_iname_id(src, nullptr), src->get_id());
  EXPECT_EQ(zep_find_child_iname_id(sep, "q2"), after_sep->get_id()) << "no second separator";
  // 0 stands for no such name, so a caller has to rule it out before using the id.
  EXPECT_EQ(zep_find_child_iname_id(src, "none"), 0);
  EXPECT_EQ(zep_internal_error_of([&] { zep_find_child_iname_id(names.get_or_create_path("top"), "x"); }), "parent");
}

}  // namespace
