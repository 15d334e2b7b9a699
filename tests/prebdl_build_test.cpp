// Full builds of product-term designs through the exports: register and combinational
// macrocells with every kind of product term, IO pins and an expander, checked edge by edge
// against the device rows of the product-term catalogue (examples/prebdl_catalogue.fx).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "prebdl_test_support.h"

namespace {

constexpr uint32_t A = 1, B = 2, CLK = 3, EXP = 4, MC_REG = 5, MC_COMB = 6, Q = 7;

class PrebdlMcellBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.run_full(), "");
    reg = host.onode(MC_REG, 3);
    comb = host.onode(MC_COMB, 3);
    ASSERT_NE(reg, nullptr);
    ASSERT_NE(comb, nullptr);
  }
  // The single edge from the product-term input (45, index) of an atom into dst.
  RBQ_EDGE* literal_edge(uint32_t atom, int index, const RBQ_NODE* dst, int32_t type) {
    RBQ_NODE* src = host.inode(atom, 45, index);
    EXPECT_NE(src, nullptr) << "no node for " << atom << ".i.45[" << index << "]";
    std::vector<RBQ_EDGE*> found;
    for (RBQ_EDGE* e : host.edges(src, dst))
      if (e->get_edge_type() == type) found.push_back(e);
    EXPECT_EQ(found.size(), 1u) << "edges of type " << type << " from " << atom << ".i.45[" << index << "]";
    return found.empty() ? nullptr : found.front();
  }
  ZEP_FAMILY_HOST host{"prebdl_mcell.fx"};
  RBQ_NODE* reg = nullptr;
  RBQ_NODE* comb = nullptr;
};

TEST_F(PrebdlMcellBuild, RegisterNodeCarriesMicroDelaysAndTheRegisterToOutputNodeDelay) {
  EXPECT_TRUE(reg->is_reg());
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCO), 41);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TSU), 42);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TH), 43);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCLKH), 44);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCLKL), 45);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TMIN_PERIOD), 46);
  const RBQ_DELAY* sta = host.netlist().get_node_delay_for_sta(reg);
  ASSERT_NE(sta, nullptr);
  EXPECT_EQ(sta->get_delay(RBQ_CELL, RBQ_MAX, 3), 331);  // bo 5 3
  EXPECT_EQ(sta->get_delay(RBQ_CELL, RBQ_MIN, 6), 231);
  EXPECT_FALSE(comb->is_reg());
  EXPECT_EQ(host.netlist().get_node_delay_for_sta(comb), nullptr);
}

TEST_F(PrebdlMcellBuild, DataLiteralsIntoTheRegisterTakeTheInputToRegisterRowAndPolarity) {
  struct CASE {
    int index;
    std::vector<int32_t> values;
    int32_t unateness;
  } cases[] = {
      {0, same4(301, 201), RBQ_UNK_UNATE},  // ib 46 5 is non-unate, literal plain
      {1, same4(301, 201), RBQ_NEG_UNATE},  // complemented literal: negative
      {3, same4(302, 202), RBQ_POS_UNATE},  // complemented, but the expander inverts: plain
  };
  for (const CASE& c : cases) {
    RBQ_EDGE* e = literal_edge(MC_REG, c.index, reg, 45);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(cell_values(e), c.values) << "45[" << c.index << "]";
    EXPECT_EQ(e->get_delay()->get_unateness(RBQ_CELL), c.unateness) << "45[" << c.index << "]";
    // Data into a register goes to its synchronous group.
    EXPECT_TRUE(reg->get_synch_edges()->contains(e));
    EXPECT_FALSE(reg->get_fanin_edges().contains(e));
  }
  EXPECT_EQ(host.edges_into(reg, 45).size(), 3u);
}

TEST_F(PrebdlMcellBuild, ClearPresetAndClockProductTermsAddTheirEdgesToTheRegister) {
  RBQ_EDGE* clear = literal_edge(MC_REG, 1, reg, DB_CLEAR);
  RBQ_EDGE* preset = literal_edge(MC_REG, 0, reg, DB_PRESET);
  RBQ_EDGE* clock = literal_edge(MC_REG, 2, reg, DB_CLOCK);
  ASSERT_TRUE(clear && preset && clock);
  EXPECT_EQ(cell_values(clear), same4(308 + 51, 208 + 51));    // ib 160 5 plus the clear ff delay
  EXPECT_EQ(cell_values(preset), same4(309 + 52, 209 + 52));   // ib 161 5 plus the preset ff delay
  EXPECT_EQ(cell_values(clock), same4(307, 207));              // ib 159 5
  EXPECT_EQ(clock->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  EXPECT_TRUE(reg->get_fanin_edges().contains(clear));
  EXPECT_TRUE(reg->get_fanin_edges().contains(preset));
  EXPECT_TRUE(reg->get_clock_edges()->contains(clock));
  // The one-literal clock is complemented and the pin does not invert: inverted clock.
  EXPECT_TRUE(reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_EQ(host.edges_into(reg, DB_CLOCK_ENABLE).size(), 0u);
}

TEST_F(PrebdlMcellBuild, TheBuriedSelfEdgeGoesFromTheRegisterToItself) {
  std::vector<RBQ_EDGE*> self = host.edges(reg, reg);
  ASSERT_EQ(self.size(), 1u);
  EXPECT_EQ(self[0]->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(cell_values(self[0]), same4(332, 232));  // bb 5 5
}

TEST_F(PrebdlMcellBuild, CombinationalMacrocellTakesTheInputToOutputRowAndSkipsConstantTerms) {
  RBQ_EDGE* plain = literal_edge(MC_COMB, 0, comb, 45);
  RBQ_EDGE* inverted = literal_edge(MC_COMB, 1, comb, 45);
  ASSERT_TRUE(plain && inverted);
  EXPECT_EQ(cell_values(plain), same4(321, 221));  // io 46 3
  EXPECT_EQ(plain->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  EXPECT_EQ(inverted->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  EXPECT_TRUE(comb->get_fanin_edges().contains(plain));
  // Product terms 1 to 4 are constant: the two literal edges are all the node's fanin.
  EXPECT_EQ(comb->fanin_edges_size(), 2u);
  // The register's output reached the combinational macrocell through one interconnect edge, and
  // visiting the existing register again only attached that edge.
  RBQ_NODE* comb_in = host.inode(MC_COMB, 45, 0);
  std::vector<RBQ_EDGE*> ic = host.edges(reg, comb_in);
  ASSERT_EQ(ic.size(), 1u);
  EXPECT_EQ(ic[0]->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 16);
  EXPECT_EQ(reg->fanout_edges_size(), 2u);  // the self edge and that edge
}

TEST_F(PrebdlMcellBuild, ExpanderNodeTakesItsProductTermThroughInput153) {
  RBQ_NODE* exp = host.onode(EXP, 6);
  ASSERT_NE(exp, nullptr);
  EXPECT_FALSE(exp->is_reg());
  RBQ_EDGE* e = literal_edge(EXP, 0, exp, 45);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(cell_values(e), same4(351, 251));  // io 153 6
  EXPECT_EQ(e->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);  // complemented, pin a plain
  // Its output feeds the register's product-term input 45[3].
  EXPECT_EQ(host.edges(exp, host.inode(MC_REG, 45, 3)).size(), 1u);
}

TEST_F(PrebdlMcellBuild, InputPinsHaveAPadNodeAndANamedDataNodeJoinedByThe23To3Edge) {
  for (uint32_t pin : {A, B, CLK}) {
    RBQ_NODE* pad = host.onode(pin, 7);
    RBQ_NODE* data = host.onode(pin, 3);
    ASSERT_TRUE(pad && data) << "pin " << pin;
    EXPECT_TRUE(pad->is_io_port());
    EXPECT_EQ(pad->get_flags() & (RBQ_NODE_FLAG_IO_IN | RBQ_NODE_FLAG_IO_OUT), RBQ_NODE_FLAG_IO_IN);
    EXPECT_FALSE(data->is_keeper());
    std::vector<RBQ_EDGE*> e = host.edges(pad, data);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->get_edge_type(), 23);
    EXPECT_EQ(cell_values(e[0]), same4(343, 243));  // io 23 3
    const std::string expected = std::string("top|") + (pin == A ? "a" : pin == B ? "b" : "clk") + "~out";
    EXPECT_EQ(data->get_string_name(), expected);
  }
}

TEST_F(PrebdlMcellBuild, OutputPinHasOnlyItsPadNodeFedFromInput19) {
  RBQ_NODE* pad = host.onode(Q, 7);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->get_flags() & (RBQ_NODE_FLAG_IO_IN | RBQ_NODE_FLAG_IO_OUT), RBQ_NODE_FLAG_IO_OUT);
  EXPECT_EQ(host.onode(Q, 3), nullptr);  // the data output has no fanout
  RBQ_NODE* in19 = host.inode(Q, 19);
  ASSERT_NE(in19, nullptr);
  std::vector<RBQ_EDGE*> e = host.edges(in19, pad);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->get_edge_type(), 19);
  EXPECT_EQ(cell_values(e[0]), same4(341, 241));  // io 19 7
  EXPECT_EQ(host.edges(comb, in19).size(), 1u);
}

TEST_F(PrebdlMcellBuild, TheNetlistHasExactlyTheseNodesAndEdges) {
  // Nodes: 3 x (pad, data) for the input pins, the pad of q, the expander, two macrocells, and
  // one input-term node per used input term: exp 45[0], mc_reg 45[0..3], mc_comb 45[0..1], q 19.
  EXPECT_EQ(host.netlist().num_nodes(), 6u + 1u + 1u + 2u + 8u);
  // Edges: 3 pin edges 23->3, 1 edge 19->7, 8 interconnect edges, 1 expander literal, 3 data and
  // 3 control literals of the register, its self edge, 2 literals of the combinational cell.
  EXPECT_EQ(host.netlist().num_edges(), 3u + 1u + 8u + 1u + 6u + 1u + 2u);
  EXPECT_TRUE(host.netlist().is_built());
}

// One-literal clock product terms: the inverted-clock flag follows the literal's complement,
// flipped when the driving atom inverts its output, compared with the clock input's polarity.
struct CLOCK_CASE {
  const char* name;
  const char* driver;  // the term that drives the clock literal
  bool complemented;
  bool polarity;       // polarity of input 159
  bool inverted_clock;
};

void PrintTo(const CLOCK_CASE& c, std::ostream* os) { *os << c.name; }

class PrebdlClockFlag : public ::testing::TestWithParam<CLOCK_CASE> {};

TEST_P(PrebdlClockFlag, FollowsComplementInversionAndPolarity) {
  const CLOCK_CASE& c = GetParam();
  std::string text = std::string("include prebdl_catalogue.fx\nfamily 3\n") +
                     "atom 1 5 top|a\n  bit 4\n  out 3 0\n  out 7 0\n"
                     "atom 2 6 top|x\n  in 45 0 <- 1.3.0\n  out 6 0\n  pterm 0 45.0\n"
                     "atom 3 4 top|r\n  in 45 0 <- " + c.driver + "\n  out 3 0 reg\n  ctrl 1\n"
                     "  pterm 3 45.0" + (c.complemented ? "!" : "") + "\n"
                     "atom 4 5 top|q\n  bit 5\n  in 19 0 <- 3.3.0\n  out 7 0\n";
  ZEP_FAMILY_HOST host(text);
  if (!c.polarity) {
    host.design().netlist().get_or_create_type(4)->set_input_polarity(159, false);
  }
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* reg = host.onode(3, 3);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), c.inverted_clock);
  EXPECT_EQ(host.edges_into(reg, DB_CLOCK).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrebdlClockFlag,
    ::testing::Values(CLOCK_CASE{"plain_from_pin", "1.3.0", false, true, false},
                      CLOCK_CASE{"complemented_from_pin", "1.3.0", true, true, true},
                      CLOCK_CASE{"plain_from_inverting_expander", "2.6.0", false, true, true},
                      CLOCK_CASE{"complemented_from_inverting_expander", "2.6.0", true, true, false},
                      CLOCK_CASE{"plain_from_pin_low_polarity", "1.3.0", false, false, true}),
    [](const ::testing::TestParamInfo<CLOCK_CASE>& i) { return std::string(i.param.name); });

TEST(PrebdlClockFlag, ClockWithTwoLiteralsNeverMarksTheRegister) {
  ZEP_FAMILY_HOST host(
      "include prebdl_catalogue.fx\nfamily 3\n"
      "atom 1 5 top|a\n  bit 4\n  out 3 0\n  out 7 0\n"
      "atom 3 4 top|r\n  in 45 0 <- 1.3.0\n  in 45 1 <- 1.3.0\n  out 3 0 reg\n  ctrl 1\n"
      "  pterm 3 45.0! 45.1!\n"
      "atom 4 5 top|q\n  bit 5\n  in 19 0 <- 3.3.0\n  out 7 0\n");
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* reg = host.onode(3, 3);
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_EQ(host.edges_into(reg, DB_CLOCK).size(), 2u);
}

}  // namespace

namespace {

// The edges into a macrocell's node, by the input term they come from: "<input>[<index>] type
// <edge type> <max>/<min>" (maximum and minimum of transition 3).
std::multiset<std::string> macrocell_fanin(ZEP_FAMILY_HOST& host, const RBQ_NODE* node) {
  std::multiset<std::string> found;
  for (uint32_t id = 0; id < host.netlist().edge_table_size(); ++id) {
    const RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (!e || e->get_dst_node_id() != node->get_id()) continue;
    const RBQ_NODE* src = host.netlist().get_node_by_id(e->get_src_node_id());
    const GNR_ATOM_ITERM* t = src ? src->get_iterm() : nullptr;
    const std::string from = t ? std::to_string(t->get_any_usage_as()) + "[" + std::to_string(t->get_index()) + "]" : "-";
    found.insert(from + " type " + std::to_string(e->get_edge_type()) + " " +
                 std::to_string(e->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, 3)) + "/" +
                 std::to_string(e->get_delay()->get_delay(RBQ_CELL, RBQ_MIN, 3)));
  }
  return found;
}

struct MCELL_CASE {
  const char* name;
  const char* bits;  // atom bits besides the driving pin's
  int32_t output;    // the visited output term's type
  bool reg;
  int ctrl;
  std::multiset<std::string> fanin;
};
void PrintTo(const MCELL_CASE& c, std::ostream* os) { *os << c.name; }

class PrebdlMcellBranches : public ::testing::TestWithParam<MCELL_CASE> {};

// Every product term of the macrocell has one literal, 45[k] for product term k; inputs 25 and
// 148 are driven too. The values are the rows of prebdl_catalogue.fx (the clear and preset edges add
// the flip-flop node delays 51 and 52).
TEST_P(PrebdlMcellBranches, ProductTermsAndInputs25And148ByAtomBitsAndOutput) {
  const MCELL_CASE& c = GetParam();
  const std::string out = std::to_string(c.output);
  std::string text = std::string("include prebdl_catalogue.fx\nfamily 3\n") +
                     "atom 1 5 top|a\n  bit 4\n  out 3 0\n  out 7 0\n"
                     "atom 2 4 top|m\n  bit " + c.bits + "\n";
  for (int k = 0; k < 5; ++k) text += "  in 45 " + std::to_string(k) + " <- 1.3.0\n";
  // No input-to-output row names input 148: the output is said to depend on it.
  text += "  in 25 0 <- 1.3.0\n  in 148 0 <- 1.3.0\n  out " + out + " 0" + (c.reg ? " reg" : "") + "\n";
  text += "  dep 148 0 " + out + " 0 1\n";
  text += "  ctrl " + std::to_string(c.ctrl) + "\n";
  for (int k = 0; k < 5; ++k) text += "  pterm " + std::to_string(k) + " 45." + std::to_string(k) + "\n";
  text += "atom 3 5 top|q\n  bit 5\n  in 19 0 <- 2." + out + ".0\n  out 7 0\n";
  ZEP_FAMILY_HOST host(text);
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* node = host.onode(2, c.output);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->is_reg(), c.reg);
  EXPECT_EQ(macrocell_fanin(host, node), c.fanin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrebdlMcellBranches,
    ::testing::Values(
        // Bit 12 clear: all five data terms into the register, input 25 into the register.
        MCELL_CASE{"register", "0", 3, true, 0,
                   {"148[0] type 148 312/212", "45[0] type 45 301/201", "45[1] type 45 302/202", "45[2] type 45 304/204",
                    "45[3] type 45 305/205", "45[4] type 45 306/206", "25[0] type 25 311/211"}},
        // ... and into a combinational node with the rows to output 3, input 25 too.
        MCELL_CASE{"combinational", "0", 3, false, 0,
                   {"148[0] type 148 312/212", "45[0] type 45 321/221", "45[1] type 45 322/222", "45[2] type 45 323/223",
                    "45[3] type 45 324/224", "45[4] type 45 325/225", "25[0] type 25 326/226"}},
        // Bit 12 on a data output: no product term 0 (kind 4), product term 1 through 47, the
        // others only as controls, no input 25.
        MCELL_CASE{"bit12_data_output", "12", 3, true, 0, {"148[0] type 148 312/212", "45[1] type 45 302/202"}},
        // Kind 2 (bit 11): product term 0 through 46 and product term 1 through 154.
        MCELL_CASE{"bit12_kind2", "11 12", 3, true, 0,
                   {"148[0] type 148 312/212", "45[0] type 45 301/201", "45[1] type 45 303/203"}},
        // ... with the clear, clock and preset terms of the control byte.
        MCELL_CASE{"bit12_kind2_controls", "11 12", 3, true, 7,
                   {"148[0] type 148 312/212", "45[0] type 45 301/201", "45[1] type 45 303/203",
                    "45[2] type 6 359/259", "45[3] type 7 307/207", "45[4] type 26 361/261"}},
        // Bit 12 on the expander output: all five terms with the rows to output 6, input 25 to 6.
        MCELL_CASE{"bit12_expander_output", "12", 6, false, 0,
                   {"148[0] type 148 312/212", "45[0] type 45 327/227", "45[1] type 45 328/228", "45[2] type 45 329/229",
                    "45[3] type 45 330/230", "45[4] type 45 333/233", "25[0] type 25 334/234"}}),
    [](const ::testing::TestParamInfo<MCELL_CASE>& i) { return std::string(i.param.name); });

}  // namespace
