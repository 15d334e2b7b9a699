// The MerlokII family: the shipped design (examples/merlokii.fx, on examples/merlokii_catalogue.fx)
// through the four exports, with values worked by hand from the catalogue's rows; small designs
// for the cases the design does not hold; the family's exact texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_dump.h"
#include "osk_test_support.h"

namespace {

// Atoms of the shipped design.
constexpr uint32_t D_IN = 2, Q_OUT = 4, ALT_IN = 5, PLL = 10, CLKCTRL = 11, CLKCTRL0 = 12, LCELL = 20, FF = 21,
                   AND2 = 25, MULT = 30, MAC_OUT = 31, RAM = 40, SRC_A = 51, CLK_BUF = 53;

std::string example() { return std::string(ZEP_EXAMPLE_DIR) + "/merlokii.fx"; }
// Puts the catalogue and the family in front of the atoms, so a small design draws on the same
// catalogue as the shipped one and its text only has to list what the case is about.
std::string design(const std::string& atoms) { return "include merlokii_catalogue.fx\nfamily 15\n" + atoms; }

// An output pin (atom `id`) reading `source` on its data input.
std::string sink(uint32_t id, const std::string& source) {
  // A source is written as atom, output type and index: sink(9, "2.22.0") makes atom 9, whose
  // input 19 reads output 22, index 0, of atom 2. The id must differ from those of the other atoms
  // in the design.
  return "atom " + std::to_string(id) + " 315 top|sink" + std::to_string(id) + "\n  bit 5\n  in 19 0 <- " + source +
         "\n  out 7 0\n";
}
// Atom 1 is taken by this source wherever it is used. Its only output is what the designs below
// refer to as 1.3.0, and their own block is atom 2.
const std::string kSrc = "atom 1 322 top|src\n  out 3 0\n";

// Builds a replacement delay row for set_arc. The row carries no index, so it serves all bits of a
// bus: the multiplier's row from 12 to 3 is read back below on the edge from bit 2 to bit 4. Its
// unateness is positive, which a builder may override, as the PLL's does.
GNR_ATOM_ARC_ROW row(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t max, int32_t min) {
  GNR_ATOM_ARC_ROW r;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.index = GNR_ARC_NO_INDEX;
  r.unateness = GNR_POSITIVE_UNATE;
  r.set_all(max, min);
  return r;
}

// run_full answers with the error text, and an empty text means success. The test stops there on
// failure, because the checks below dereference nodes that only a complete build provides.
TEST(MerlokIIExample, FullBuildAtItsKeyPoints) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();

  // Logic cell: edges from 12, 13, 14 with their rows; the register's clock, data and clear,
  // and nothing from the asynchronous load.
  RBQ_NODE* lcell = host.onode(LCELL, DB_COMB_OUT);
  // The first number is the maximum and the second the minimum. In the rows used here they lie 500
  // apart, as with 40501 and 40001, and each row has its own numbers, so an edge that took the
  // wrong row or swapped the corners would not match.
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(LCELL, 12), lcell)), osk_cell(40501, 40001));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(LCELL, 14), lcell)), osk_cell(40503, 40003));
  RBQ_NODE* ff = host.onode(FF, DB_REG_OUT);
  ASSERT_TRUE(ff && ff->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(FF, DB_CLOCK), ff)), osk_cell(41501, 41001));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(FF, 19), ff)), osk_cell(41503, 41003));
  EXPECT_EQ(host.edges_into(ff, DB_CLEAR).size(), 1u);
  // The asynchronous load input gets no node at all, which is stricter than having a node without
  // edges.
  EXPECT_EQ(host.inode(FF, 1), nullptr);
  // The clock-to-output time is read from the register node as a micro delay, not from one of its
  // edges.
  EXPECT_EQ(ff->get_micro_delay(RBQ_TCO), 41900);
  // Two-input cell.
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(AND2, 382), host.onode(AND2, DB_COMB_OUT))), osk_cell(49502, 49002));

  // Input pins: d_in reads the pad (23) for its combinational output and its input register;
  // alt_in reads input 378 for both (parameter 127). The sneak pad output is named after the pad.
  RBQ_NODE* pad = host.onode(D_IN, 7);
  EXPECT_TRUE(pad->test_flag(RBQ_NODE_FLAG_IO_IN));
  EXPECT_EQ(osk_cell_of(osk_edge(host, pad, host.onode(D_IN, DB_COMB_OUT))), osk_cell(42501, 42001));
  EXPECT_EQ(osk_cell_of(osk_edge(host, pad, host.onode(D_IN, DB_REG_OUT))), osk_cell(42504, 42004));
  RBQ_NODE* sneak = host.onode(D_IN, 352);
  EXPECT_STREQ(sneak->get_string_name(), "top|d_in~lvdspadout");
  EXPECT_EQ(osk_cell_of(osk_edge(host, pad, sneak)), osk_cell(42502, 42002));
  RBQ_NODE* alt = host.inode(ALT_IN, 378);
  EXPECT_EQ(osk_cell_of(osk_edge(host, alt, host.onode(ALT_IN, DB_COMB_OUT))), osk_cell(42503, 42003));
  EXPECT_EQ(osk_cell_of(osk_edge(host, alt, host.onode(ALT_IN, DB_REG_OUT))), osk_cell(42505, 42005));
  // The pad of alt_in still has its node, but since both of its outputs read input 378, nothing
  // may leave the pad.
  EXPECT_EQ(host.onode(ALT_IN, 7)->fanout_edges_size(), 0u);
  // The input register: clock into buried 18 and its cell delay onto its fanout.
  RBQ_NODE* in_reg = host.onode(D_IN, DB_REG_OUT);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(D_IN, DB_IN_CLK), in_reg)), osk_cell(42507, 42007));
  // This delay belongs to the register node itself, so it is looked up by node in the netlist and
  // not on the clock edge checked above.
  EXPECT_EQ(zep_cell_of(nl.get_node_delay_for_sta(in_reg)).max[0], 42506);
  // Output pin: output-enable (25) and output (22) registers onto the pad.
  RBQ_NODE* q_pad = host.onode(Q_OUT, 7);
  EXPECT_TRUE(q_pad->test_flag(RBQ_NODE_FLAG_IO_OUT));
  // Both registers end at the same pad node, each by its own edge and row. Node 253 is also the
  // target of data input 19, so the way from data to pad is made of two edges, 42520 into the
  // register and 42519 out of it.
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(Q_OUT, 254), q_pad)), osk_cell(42513, 42013));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(Q_OUT, 253), q_pad)), osk_cell(42519, 42019));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(Q_OUT, 19), host.onode(Q_OUT, 253))), osk_cell(42520, 42020));

  // PLL: both input clocks give an edge into the clock output with the PLL's delay (47501) on
  // both corners; the record lists the second clock's period before the primary's; 348 is fed
  // by 372.
  RBQ_NODE* clk = host.onode(PLL, DB_CLOCK_OUT);
  // The two edges share their target and differ only in the index of the source clock. Their ids
  // are needed further down to tell which period belongs to which clock, hence the check that both
  // exist.
  RBQ_EDGE* e1 = osk_edge(host, host.inode(PLL, DB_CLOCK, 0), clk);
  RBQ_EDGE* e2 = osk_edge(host, host.inode(PLL, DB_CLOCK, 1), clk);
  ASSERT_TRUE(e1 && e2);
  // The minimum equals the maximum here, and the edge is of unknown unateness, unlike the logic
  // cell edges above, which are compared with the default.
  EXPECT_EQ(osk_cell_of(e1), osk_cell(47501, 47501, RBQ_UNK_UNATE));
  EXPECT_EQ(osk_cell_of(e2), osk_cell(47501, 47501, RBQ_UNK_UNATE));
  std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(nl, clk);
  ASSERT_EQ(infos.size(), 1u);
  const std::vector<RBQ_IN_CLK_PERIOD>& periods = infos[0]->get_in_clk_periods();
  ASSERT_EQ(periods.size(), 2u);
  // The entries are matched by edge id and not by value alone, so a record with the right periods
  // attached to the wrong clocks fails.
  EXPECT_EQ(periods[0].edge_id, e2->get_id());
  EXPECT_EQ(periods[0].period_ps, 20000);
  EXPECT_EQ(periods[1].edge_id, e1->get_id());
  EXPECT_EQ(periods[1].period_ps, 10000);
  // The dump is compared from " in=" to its end, which leaves the fields before it out of the
  // check. The order must be the same as in the vector: the second clock's edge with 20000, then
  // the first one's with 10000.
  const std::string dump = rbq_dump_clock_info(clk->get_id(), *infos[0]);
  EXPECT_EQ(dump.substr(dump.find(" in=")), " in=[" + std::to_string(e2->get_id()) + ":20000," +
                                                std::to_string(e1->get_id()) + ":10000]");
  // The factors apply to the period, not to the frequency: times 2 and divided by 1 turns the
  // primary clock's 10000 ps into 20000 ps at the output.
  EXPECT_EQ(infos[0]->multiply_period_by, 2);
  EXPECT_EQ(infos[0]->divide_period_by, 1);
  EXPECT_EQ(infos[0]->m_delay_value, 47501);
  // The primary clock's period of 10000 ps lies inside this lock range, while the second clock's
  // 20000 ps lies outside it. Both are recorded all the same.
  EXPECT_EQ(infos[0]->min_lock_period, 8000);
  EXPECT_EQ(infos[0]->max_lock_period, 12000);
  EXPECT_FALSE(infos[0]->is_transceiver_clock);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(PLL, 372), host.onode(PLL, 348))), osk_cell(47502, 47002));
  // Output 13 has a node but no edge leads into it, so it is a start point.
  EXPECT_EQ(host.onode(PLL, 13)->fanin_edges_size(), 0u);
  // No jitter records in this family.
  EXPECT_EQ(nl.get_jitter_info_manager()->size(), 0u);

  // Clock control, mode 1: the enable register (inverted clock) gates the clock output through
  // an edge that carries the user options; mode 0: the enable seen at an IO output node.
  RBQ_NODE* gclk = host.onode(CLKCTRL, DB_CLOCK_OUT);
  RBQ_NODE* enable = host.onode(CLKCTRL, DB_OBSERVABLE_OUT);
  ASSERT_TRUE(enable && enable->is_reg() && enable->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  RBQ_EDGE* gate = osk_edge(host, enable, gclk);
  ASSERT_NE(gate, nullptr);
  // Comparing the masked flags with the whole constant asks for all of its bits; a plain test for
  // non-zero could pass with only some of them set.
  EXPECT_EQ(gate->get_flags() & RBQ_EDGE_FLAG_USER_OPTION, RBQ_EDGE_FLAG_USER_OPTION);
  EXPECT_EQ(osk_cell_of(gate), osk_cell(43503, 43003));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CLKCTRL, DB_IN_CLK), enable)), osk_cell(43505, 43005));
  RBQ_NODE* enable0 = host.onode(CLKCTRL0, DB_OBSERVABLE_OUT);
  // Here the enable ends at an output port instead of a register, so it does not gate anything:
  // the clock goes straight from its input to the clock output with the 43501 row.
  ASSERT_TRUE(enable0 && enable0->is_io_port() && enable0->test_flag(RBQ_NODE_FLAG_IO_OUT));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CLKCTRL0, DB_CLOCK_ENABLE), enable0)), osk_cell(43507, 43007));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CLKCTRL0, DB_IN_CLK), host.onode(CLKCTRL0, DB_CLOCK_OUT))),
            osk_cell(43501, 43001));

  // Clock-output atom: the 7 -> 22 row in the cell element and its own 250 ps as interconnect.
  RBQ_EDGE* buf = osk_edge(host, host.inode(CLK_BUF, DB_CLOCK), host.onode(CLK_BUF, DB_CLOCK_OUT));
  ASSERT_NE(buf, nullptr);
  // Together the two parts make 48751 ps at the maximum corner. They are checked apart because an
  // update rewrites the cell part from the row while the 250 ps must stay as they are.
  EXPECT_EQ(buf->get_max_cell_delay(), 48501);
  EXPECT_EQ(buf->get_max_ic_delay(), 250);
  EXPECT_EQ(buf->get_min_ic_delay(), 250);

  // Multiplier with gA = 2 and gB = 1: bit 0 is constant; bit 3 takes 169, 170, A2 and B1;
  // bit 4 the same (A3 is grounded).
  EXPECT_EQ(host.onode(MULT, 3, 0)->fanin_edges_size(), 0u);
  // With the two lowest bits of A and the lowest bit of B at zero, the product is a multiple of 4
  // * 2 = 8, so bit 3 is the first that can change. The count of four shows that the edges looked
  // up below are the only ones into the bit.
  for (int bit : {3, 4}) {
    RBQ_NODE* product = host.onode(MULT, 3, bit);
    EXPECT_EQ(product->fanin_edges_size(), 4u) << bit;
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MULT, 12, 2), product)), osk_cell(44501, 44001));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MULT, 13, 1), product)), osk_cell(44502, 44002));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MULT, 169), product)), osk_cell(44503, 44003));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MULT, 170), product)), osk_cell(44504, 44004));
  }
  // Output stage, registered: clock and bit k of A into its buried 21.
  RBQ_NODE* out3 = host.onode(MAC_OUT, 3, 3);
  ASSERT_TRUE(out3 && out3->is_reg());
  // The output stage works bit by bit: output bit 3 takes bit 3 of input 12, unlike the
  // multiplier, where one product bit depends on several operand bits.
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MAC_OUT, 12, 3), out3)), osk_cell(45505, 45005));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MAC_OUT, DB_CLOCK), out3)), osk_cell(45501, 45001));

  // The RAM block through the shared handler: port A's output bit 0 on the RAM clock.
  RBQ_NODE* q0 = host.onode(RAM, 41, 0);
  ASSERT_NE(q0, nullptr);
  EXPECT_TRUE(q0->test_flag(RBQ_NODE_FLAG_RAM));
  // A source-only atom is a start point.
  EXPECT_EQ(host.onode(SRC_A, 3)->fanin_edges_size(), 0u);
}

// Update-only runs after the device data changed keep every id, rewrite the delays (the
// clock-output atom's own delay once, not added again) and add no clock record.
class MerlokIIExampleUpdate : public ::testing::TestWithParam<uint32_t> {};

// The parameter is the update mode. The ids, the node count and the clock records are compared
// with the state after the full build, so an update that deletes an edge and creates an equal one
// still fails.
TEST_P(MerlokIIExampleUpdate, KeepsEveryIdAndRewritesTheDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();
  const auto ids = osk_edge_ids(nl);
  const uint32_t nodes = nl.num_nodes();
  // Each new row is 100 above the one from the catalogue, for example 47601 instead of 47501. The
  // edges keep the old numbers until an update runs, so a value that is not rewritten shows up at
  // once.
  host.atom(PLL)->set_arc(row(GNR_ARC_IO, DB_CLOCK, DB_CLOCK_OUT, 47601, 47101));
  host.atom(CLK_BUF)->set_arc(row(GNR_ARC_IO, DB_CLOCK, DB_CLOCK_OUT, 48601, 48101));
  host.atom(FF)->set_arc(row(GNR_ARC_IB, 19, 28, 41603, 41103));
  host.atom(MULT)->set_arc(row(GNR_ARC_IO, 12, 3, 44601, 44101));
  // The second run works on delays that are already up to date. It catches whatever would pile up
  // from run to run, such as the buffer's 250 ps growing to 500 or a second clock record for the
  // PLL.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(host.run_update(GetParam()), "") << "run " << run;
    EXPECT_EQ(osk_edge_ids(nl), ids);
    EXPECT_EQ(nl.num_nodes(), nodes);
    EXPECT_EQ(nl.get_pll_clock_info_manager()->size(), 1u);
    // The new row has 47101 as its minimum and is positive unate, yet the edge carries 47601 on
    // both corners and unknown unateness: the PLL builder applies its own rule in an update as
    // well.
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(PLL, DB_CLOCK, 1), host.onode(PLL, DB_CLOCK_OUT))),
              osk_cell(47601, 47601, RBQ_UNK_UNATE));
    RBQ_EDGE* buf = osk_edge(host, host.inode(CLK_BUF, DB_CLOCK), host.onode(CLK_BUF, DB_CLOCK_OUT));
    EXPECT_EQ(buf->get_max_cell_delay(), 48601);
    EXPECT_EQ(buf->get_max_ic_delay(), 250);
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(FF, 19), host.onode(FF, DB_REG_OUT))), osk_cell(41603, 41103));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MULT, 12, 2), host.onode(MULT, 3, 4))), osk_cell(44601, 44101));
  }
}

// 2 and 3 are the two update-only modes, and both must behave alike.
INSTANTIATE_TEST_SUITE_P(Modes, MerlokIIExampleUpdate, ::testing::Values(2u, 3u));

// Changes the atoms of a netlist that is already built, rebuilds only the listed atoms and
// compares the outcome with a full build of the changed design.
TEST(MerlokIIExample, RebuildAfterChangingAndRemovingAtomsEqualsAFreshBuild) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  host.atom(LCELL)->set_arc(row(GNR_ARC_IO, 12, 9, 40601, 40101));
  host.atom(MAC_OUT)->set_arc(row(GNR_ARC_IB, 12, 21, 45605, 45105));
  // The two-input cell goes; the register it fed changes with it.
  host.design().netlist().remove_atom(AND2);
  // The list has to name the removed atom too, although the design no longer holds it, since its
  // old nodes and edges are still in the netlist at this point.
  ASSERT_EQ(host.run_rebuild({LCELL, MAC_OUT, AND2, 22, 62}), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
  // Equal shapes alone would not show that the new row was read, so its numbers are checked on the
  // edge as well.
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(LCELL, 12), host.onode(LCELL, DB_COMB_OUT))), osk_cell(40601, 40101));
}

TEST(MerlokIIExample, InterconnectUpdateRewritesTheInterconnectDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    // The delay has four entries for each bound. All are set alike, so the result does not depend
    // on which entry an accessor reads.
    ic.max[k] = 401;
    ic.min[k] = 351;
  }
  host.atom(FF)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(19), 0)->set_delay(ic);
  ASSERT_EQ(host.run_interconnects(), "");
  RBQ_NODE* in = host.inode(FF, 19);
  ASSERT_EQ(in->fanin_edges_size(), 1u);
  // The fan-in iterator yields edge ids, not edges, so the id is resolved through the netlist. The
  // size check above must come first, because an empty fan-in has nothing to dereference.
  RBQ_EDGE* wire = host.netlist().get_edge_by_id(*in->begin_fanin());
  EXPECT_EQ(wire->get_max_ic_delay(), 401);
  EXPECT_EQ(wire->get_min_ic_delay(), 351);
  // The wire still starts at the logic cell's output: this kind of update changes delays and
  // leaves the connection alone.
  EXPECT_EQ(wire->get_src_node_id(), host.onode(LCELL, DB_COMB_OUT)->get_id());
}

// ---- Cases the design does not hold ----

TEST(MerlokIIBlocks, ClockControlWithItsEnableTiedToGroundHasNoInputEdges) {
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 316 top|cc\n  p enum 42 1\n  in 8 0 gnd\n  in 69 0 <- 1.3.0\n"
                                     "  out 22 0\n  out 43 0\n" +
                              sink(9, "2.22.0")));
  ASSERT_EQ(host.run_full(), "");
  // Input 69 has a real source, yet with the enable at ground the clock does not reach the output.
  // The output node exists for its reader, but the clock input is not even given a node.
  EXPECT_EQ(host.onode(2, DB_CLOCK_OUT)->fanin_edges_size(), 0u);
  EXPECT_EQ(host.inode(2, DB_IN_CLK), nullptr);
}

TEST(MerlokIIBlocks, ClockOutputWithoutAUsableClockIsAStartPoint) {
  // Input 7 is present but has no source. The delay_value of 250 then has no edge to sit on, and
  // the output becomes a start point without an error.
  ZEP_FAMILY_HOST host(design("atom 2 324 top|buf\n  fact delay_value 250\n  in 7 0\n  out 22 0\n" + sink(9, "2.22.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* node = host.onode(2, DB_CLOCK_OUT);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->fanin_edges_size(), 0u);
}

TEST(MerlokIIBlocks, ClockOutputWhoseEdgeIsGoneInAnUpdateIsAnError) {
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 324 top|buf\n  in 7 0 <- 1.3.0\n  out 22 0\n" + sink(9, "2.22.0")));
  ASSERT_EQ(host.run_full(), "");
  // Takes the edge away between the two runs. An update only rewrites edges it finds and does not
  // create one, so it has to stop with the text of the failed check.
  host.netlist().delete_edge(osk_edge(host, host.inode(2, DB_CLOCK), host.onode(2, DB_CLOCK_OUT)));
  EXPECT_EQ(host.run_update(2), "edge != 0");
}

TEST(MerlokIIBlocks, PllWithOneUsableClockHasOneEdgePerClockOutput) {
  // The second clock input has no source, so only index 0 counts: one edge and one period. Output
  // 258 is not a clock output and gets a node without fan-in.
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 320 top|pll\n  in 7 0 <- 1.3.0\n  in 7 1\n  out 22 0\n  out 258 0\n"
                                     "  pllout 22 0 div 1 mul 4 duty 40\n  fact primary_clock 0\n"
                                     "  fact inclk_period 0 8000\n  fact phase_shift 22 0 0\n" +
                              sink(8, "2.22.0") + sink(9, "2.258.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* clk = host.onode(2, DB_CLOCK_OUT);
  EXPECT_EQ(clk->fanin_edges_size(), 1u);
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(host.netlist(), clk);
  ASSERT_EQ(infos.size(), 1u);
  ASSERT_EQ(infos[0]->get_in_clk_periods().size(), 1u);
  EXPECT_EQ(infos[0]->get_in_clk_periods()[0].period_ps, 8000);
  // A frequency multiplied by 4 means a period divided by 4, so the design's "mul 4" arrives as
  // divide_period_by: 8000 ps become 2000 ps.
  EXPECT_EQ(infos[0]->divide_period_by, 4);
  EXPECT_EQ(infos[0]->duty_cycle.to_string(), "40/100");
  EXPECT_EQ(host.onode(2, 258)->fanin_edges_size(), 0u);
}

TEST(MerlokIIBlocks, MultiplierBitsTakeOnlyTheOperandBitsThatReachThem) {
  // A of 4 bits and B of 2, none grounded: bit k takes A bits 0 to min(k, 3) and B bits 0 to
  // min(k, 1), besides 169 and 170.
  std::string atoms = kSrc + "atom 2 317 top|mult\n  fact mac_in_width 12 4\n  fact mac_in_width 13 2\n";
  for (int i = 0; i < 4; ++i) atoms += "  in 12 " + std::to_string(i) + " <- 1.3.0\n";
  for (int j = 0; j < 2; ++j) atoms += "  in 13 " + std::to_string(j) + " <- 1.3.0\n";
  atoms += "  in 169 0 <- 1.3.0\n  in 170 0 <- 1.3.0\n  out 3 0\n  out 3 1\n  out 3 5\n";
  atoms += sink(7, "2.3.0") + sink(8, "2.3.1") + sink(9, "2.3.5");
  ZEP_FAMILY_HOST host(design(atoms));
  ASSERT_EQ(host.run_full(), "");
  // The sums are 169 and 170, then the A bits, then the B bits. For bit 5, A gives bits 0 to 3 and
  // B bits 0 and 1, so 2 + 4 + 2 = 8; for bit 0 each operand gives one bit, so 4.
  const struct {
    int bit;
    size_t edges;
  } cases[] = {{0, 2 + 1 + 1}, {1, 2 + 2 + 2}, {5, 2 + 4 + 2}};
  for (const auto& c : cases) EXPECT_EQ(host.onode(2, 3, c.bit)->fanin_edges_size(), c.edges) << c.bit;
  // A1 has weight 2 and cannot change bit 0, while A3 has weight 8 and reaches bit 5. These two
  // lookups pin down which bits are connected, where the counts above only tell how many.
  EXPECT_EQ(host.edges(host.inode(2, 12, 1), host.onode(2, 3, 0)).size(), 0u);
  EXPECT_EQ(host.edges(host.inode(2, 12, 3), host.onode(2, 3, 5)).size(), 1u);
}

// ---- Texts ----

struct TEXT_CASE {
  const char* what;
  std::string atoms;
  const char* error;
};

class MerlokIITexts : public ::testing::TestWithParam<TEXT_CASE> {};

// The expected text is either the condition or message of an internal error or a line that starts
// with "ERROR:". The second kind must also show up in the debug output, exactly once.
TEST_P(MerlokIITexts, BuildReportsTheExactText) {
  const TEXT_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(design(c.atoms));
  // The debug lines are emptied first so that the count below covers this build only, not lines
  // left by an earlier case.
  msg_clear_debug_lines();
  EXPECT_EQ(host.run_full(), c.error);
  const std::string text = c.error;
  if (text.rfind("ERROR:", 0) == 0) {
    EXPECT_EQ(osk_debug_count(text), 1u);
  }
}

// Holds a PLL with one connected clock but neither outputs nor an input period, which each case
// adds as it needs. It is built from kSrc during static initialization, so it must stay below kSrc
// in this file.
const std::string kPll = kSrc + "atom 2 320 top|pll\n  in 7 0 <- 1.3.0\n  fact primary_clock 0\n  fact phase_shift 22 0 0\n";

// The designs differ from an accepted one in a small detail that trips one check. The PLL period
// case leaves out inclk_period; the factor case supplies it but sets div 0, which becomes a period
// multiplier of 0. Where a "name" line is given, the message must print that name.
INSTANTIATE_TEST_SUITE_P(
    Texts, MerlokIITexts,
    ::testing::Values(
        TEXT_CASE{"io mode", "atom 2 315 top|io\n  out 7 0\n  out 9 0\n" + sink(9, "2.9.0"), "Unsupported IO mode"},
        TEXT_CASE{"pad index", "atom 2 315 top|io\n  bit 4\n  out 7 0\n  out 7 1\n" + sink(9, "2.7.1"),
                  "pad_oterm == io_oterm"},
        TEXT_CASE{"pin built before", "atom 2 315 top|io\n  bit 5\n  out 7 0\n  out 9 0\n" + sink(8, "2.7.0") +
                                          sink(9, "2.9.0"),
                  "pin_node == NULL || update_rbq_only()"},
        TEXT_CASE{"registered sneak", "atom 2 315 top|io\n  bit 4\n  out 7 0\n  out 352 0 reg\n" + sink(9, "2.352.0"),
                  "!sneak_pad_out_oterm->is_registered()"},
        TEXT_CASE{"registered comb", "atom 2 315 top|io\n  bit 4\n  out 7 0\n  out 9 0 reg\n" + sink(9, "2.9.0"),
                  "!comb_out_oterm->is_registered()"},
        TEXT_CASE{"unregistered input register", "atom 2 315 top|io\n  bit 4\n  out 7 0\n  out 10 0\n" +
                                                     sink(9, "2.10.0"),
                  "reg_out_oterm->is_registered()"},
        TEXT_CASE{"oe register", "atom 2 315 top|io\n  bit 5\n  fact oe_register_mode 1\n  out 7 0\n" + sink(9, "2.7.0"),
                  "oe0_reg_oterm != NULL"},
        TEXT_CASE{"output register", "atom 2 315 top|io\n  bit 5\n  fact output_register_mode 1\n  out 7 0\n" +
                                         sink(9, "2.7.0"),
                  "out0_reg_oterm != NULL"},
        TEXT_CASE{"io output 262", "atom 2 315 top|io\n  bit 4\n  out 7 0\n  out 262 0\n" + sink(9, "2.262.0") +
                                       "name out 262 DLY\n",
                  "ERROR: Unsupported I/O output type DLY[0]"},
        TEXT_CASE{"ff output", "atom 2 314 top|ff\n  out 9 0\n" + sink(9, "2.9.0"), "otype == ::DB_REG_OUT"},
        TEXT_CASE{"clkctrl output", "atom 2 316 top|cc\n  out 43 0\n" + sink(9, "2.43.0"), "otype == DB_CLOCK_OUT"},
        TEXT_CASE{"clkctrl enable term", kSrc + "atom 2 316 top|cc\n  p enum 42 1\n  in 8 0 <- 1.3.0\n  out 22 0\n" +
                                             sink(9, "2.22.0"),
                  "oterm != NULL"},
        TEXT_CASE{"clkctrl enable mode", kSrc + "atom 2 316 top|cc\n  p enum 42 2\n  in 8 0 <- 1.3.0\n  out 22 0\n"
                                                "  out 43 0\n" +
                                             sink(9, "2.22.0"),
                  "Unknown CLKCTRL enable mode"},
        TEXT_CASE{"clock output term", "atom 2 324 top|buf\n  out 22 0 use 22\n  out 9 0\n" + sink(9, "2.9.0"),
                  "oterm->get_any_usage_as() == ::DB_CLOCK_OUT"},
        TEXT_CASE{"mult output", "atom 2 317 top|mult\n  out 138 0\n" + sink(9, "2.138.0"), "otype == ::DB_DATA_OUT"},
        TEXT_CASE{"mult registered", "atom 2 317 top|mult\n  fact mac_out_registered 3 1\n  out 3 0\n" + sink(9, "2.3.0"),
                  "!CUT_MAC_UTIL::is_output_port_registered(gnr_node, ::DB_DATA_OUT)"},
        TEXT_CASE{"mac out output", "atom 2 318 top|mo\n  out 9 0\n" + sink(9, "2.9.0"), "oterm_type == ::DB_DATA_OUT"},
        TEXT_CASE{"pll output", kPll + "  out 5 0\n" + sink(9, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported PLL output type ODD"},
        TEXT_CASE{"pll clock output", kPll + "  out 5 0 use 22\n  fact inclk_period 0 8000\n" + sink(9, "2.5.0") +
                                          "name out 5 ODD\n",
                  "ERROR: Unsupported PLL clock output type ODD"},
        TEXT_CASE{"pll period", kPll + "  out 22 0\n  pllout 22 0 div 1 mul 1 duty 50\n" + sink(9, "2.22.0"),
                  "pll_clk_info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY"},
        TEXT_CASE{"pll factor", kPll + "  out 22 0\n  pllout 22 0 div 0 mul 1 duty 50\n  fact inclk_period 0 8000\n" +
                                    sink(9, "2.22.0"),
                  "pll_clk_info.multiply_period_by != 0"}));

}  // namespace
