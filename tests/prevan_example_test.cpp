// The shipped Prevan design (examples/prevan.fx, on examples/prevan_catalogue.fx) through the
// four exports: the full build at its key points, with values worked by hand from the design's
// Prevan timing-model lines (3xx cells, 4xx registers; the catalogue's 9xxx device rows must not
// show); update-only runs after the model changed; an incremental rebuild; the interconnect
// update.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "family_test_fixture.h"
#include "jov_msg/jov_msg.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_dump.h"
#include "visitor_test_support.h"

namespace {

// Atoms of the design.
constexpr uint32_t LUT = 10, LATCH = 11, COMB = 12, FF = 13, FPLL = 20, CLKIF = 22, PREG = 30, UNNAMED_REG = 33,
                   POTHER = 40, POTHER2 = 41, MEAB = 60;

std::string example() { return std::string(ZEP_EXAMPLE_DIR) + "/prevan.fx"; }

ZEP_CELL cell(int32_t rr, int32_t rf, int32_t fr, int32_t ff, int32_t unateness) {
  return ZEP_CELL{{rr, rf, fr, ff}, {rr, rf, fr, ff}, unateness};
}

RBQ_EDGE* only_edge(ZEP_FAMILY_HOST& host, const RBQ_NODE* src, const RBQ_NODE* dst) {
  std::vector<RBQ_EDGE*> found = host.edges(src, dst);
  EXPECT_EQ(found.size(), 1u);
  return found.size() == 1 ? found[0] : nullptr;
}

ZEP_CELL cell_between(ZEP_FAMILY_HOST& host, uint32_t atom, int32_t in, const RBQ_NODE* dst) {
  RBQ_EDGE* edge = only_edge(host, host.inode(atom, in), dst);
  return edge ? zep_cell_of(edge->get_delay()) : ZEP_CELL{};
}

size_t nodes_named(const RBQ_NETLIST& nl, const std::string& text) {
  size_t count = 0;
  for (uint32_t i = 0; i < nl.node_table_size(); ++i) {
    const RBQ_NODE* n = nl.get_node_by_id(i);
    if (n && rbq_dump_node(nl, *n).find(text) != std::string::npos) ++count;
  }
  return count;
}

size_t debug_count(const std::string& text) {
  size_t count = 0;
  for (const MSG_DEBUG_LINE& line : msg_debug_lines()) count += line.text == text;
  return count;
}

TEST(PrevanExample, LogicCellsLatchAndRegisterTakeTheTimingModelsDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");

  // LUT cell: a named combinational node; the model's four values on both corners. Input 12's
  // arc has no model unateness (the catalogue's positive row decides); input 13's model says
  // positive where the catalogue row says negative.
  RBQ_NODE* lut = host.onode(LUT, DB_COMB_OUT);
  ASSERT_NE(lut, nullptr);
  EXPECT_EQ(cell_between(host, LUT, 12, lut), cell(301, 302, 303, 304, RBQ_POS_UNATE));
  EXPECT_EQ(cell_between(host, LUT, 13, lut), cell(305, 306, 307, 308, RBQ_POS_UNATE));

  // The latch (cell record 5, type 7): a register node flagged as latch only, clocked on the
  // inverted clock as its record's clock port is not inverted; micro delays (tco, tsu, th, 0, 0).
  RBQ_NODE* latch = host.onode(LATCH, DB_COMB_OUT);
  ASSERT_NE(latch, nullptr);
  EXPECT_TRUE(latch->test_flag(0x10000));
  EXPECT_FALSE(latch->test_flag(0x8000));
  EXPECT_TRUE(latch->test_flag(0x10));
  const int32_t micro[] = {401, 402, 403, 0, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(latch->get_micro_delay(k), micro[k]) << "micro delay " << k;
  // Input 12 drives the latch's clock port: the clock-to-register delay on every place, filed
  // with the clock edges. Input 13 drives its clear port: (rise, fall, rise, fall). Input 14
  // maps to a data port that takes no edge.
  RBQ_EDGE* clock = only_edge(host, host.inode(LATCH, 12), latch);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(zep_cell_of(clock->get_delay()), cell(404, 404, 404, 404, RBQ_POS_UNATE));
  ASSERT_NE(latch->get_clock_edges(), nullptr);
  EXPECT_TRUE(latch->get_clock_edges()->contains(clock));
  EXPECT_EQ(cell_between(host, LATCH, 13, latch), cell(405, 406, 405, 406, RBQ_NEG_UNATE));
  EXPECT_EQ(host.inode(LATCH, 14), nullptr);
  EXPECT_EQ(debug_count("lcell_comb top|latch is a latch, and will be converted to a RBQ_REG_NODE"), 1u);

  // The combinational cell reads its arcs from the model too.
  RBQ_NODE* comb = host.onode(COMB, DB_COMB_OUT);
  EXPECT_EQ(cell_between(host, COMB, 12, comb), cell(311, 312, 313, 314, RBQ_POS_UNATE));
  EXPECT_EQ(cell_between(host, COMB, 13, comb), cell(315, 316, 317, 318, RBQ_NEG_UNATE));

  // The register: clock, data, clear and asynchronous load from the register model, with the
  // compiler utility's unateness; input 242 builds nothing.
  RBQ_NODE* ff = host.onode(FF, DB_REG_OUT);
  ASSERT_TRUE(ff && ff->test_flag(0x8000));
  const int32_t ff_micro[] = {411, 412, 413, 0, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(ff->get_micro_delay(k), ff_micro[k]) << "micro delay " << k;
  EXPECT_EQ(cell_between(host, FF, DB_CLOCK, ff), cell(414, 414, 414, 414, RBQ_POS_UNATE));
  EXPECT_EQ(cell_between(host, FF, 5, ff), cell(415, 416, 415, 416, RBQ_NEG_UNATE));
  EXPECT_EQ(cell_between(host, FF, DB_CLEAR, ff), cell(417, 418, 417, 418, RBQ_NEG_UNATE));
  EXPECT_EQ(cell_between(host, FF, DB_ASYNCH_LOAD, ff), cell(419, 420, 419, 420, RBQ_POS_UNATE));
  EXPECT_EQ(host.inode(FF, 242), nullptr);
}

TEST(PrevanExample, PhysicalAtomsThroughTheMapperAndOnTheirOwn) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();

  // A physical register timed through its logical register: the physical term's node has the
  // logical model's delays, and no logical atom outlives the export.
  RBQ_NODE* preg = host.onode(PREG, DB_REG_OUT);
  ASSERT_NE(preg, nullptr);
  EXPECT_EQ(preg->get_micro_delay(0), 421);
  EXPECT_EQ(cell_between(host, PREG, DB_CLOCK, preg), cell(424, 424, 424, 424, RBQ_POS_UNATE));
  EXPECT_EQ(cell_between(host, PREG, 5, preg), cell(425, 426, 425, 426, RBQ_NEG_UNATE));
  EXPECT_EQ(MDV_MAPPER::live_logical_atom_count(), 0u);
  // The physical register without an instance name builds nothing; the edge that waited for it
  // is gone with it (the host checks that no edge is left without a source).
  EXPECT_EQ(host.onode(UNNAMED_REG, DB_REG_OUT), nullptr);
  EXPECT_EQ(host.inode(POTHER, 13)->fanin_edges_size(), 0u);

  // The physical IO whose logical atom is in mapping state 1 is mapped and freed without a node.
  EXPECT_EQ(host.onode(50, 3), nullptr);
  // The start point hands every waiting edge to its one node: the latch, the physical register,
  // the physical RAM and the DLL read it (the register without a name never asks).
  EXPECT_EQ(host.onode(1, 3)->get_fanout_edges().size(), 4u);

  // Another physical atom: each of its two used inputs feeds each of its two outputs.
  for (int32_t out : {9, 10}) {
    RBQ_NODE* node = host.onode(POTHER, out);
    ASSERT_NE(node, nullptr);
    for (int32_t in : {12, 13}) EXPECT_EQ(host.edges(host.inode(POTHER, in), node).size(), 1u) << in << "->" << out;
  }

  // Pass-through PLLs fed by the physical IO take a name below it; the fast PLL's output 371
  // without input 201 takes input 69. The waiting edge of the clock interface reaches its node.
  EXPECT_EQ(host.atom(FPLL)->get_string_hpath(), "top|pin~PLL_PASS_THROUGH5");
  EXPECT_EQ(host.atom(CLKIF)->get_string_hpath(), "top|pin~PLL_PASS_THROUGH7");
  ASSERT_NE(host.onode(FPLL, 371), nullptr);
  EXPECT_EQ(host.edges_into(host.onode(FPLL, 371), 69).size(), 1u);
  RBQ_NODE* clkif = host.onode(CLKIF, 3);
  ASSERT_NE(clkif, nullptr);
  EXPECT_EQ(host.edges(clkif, host.inode(POTHER2, 12)).size(), 1u);

  // The physical RAM: the port-data-out register clocked from input 33, and one observable
  // register per other used input, however many of its outputs the walk reached it through.
  RBQ_NODE* data_out = host.onode(MEAB, 41);
  ASSERT_TRUE(data_out && data_out->is_reg());
  EXPECT_EQ(host.edges(host.inode(MEAB, 33), data_out).size(), 1u);
  for (int32_t in : {88, 89}) {
    const std::string name = "top|meab~DB_OBSERVABLE_IPORT_" + std::to_string(in) + "_REGOUT[0]";
    EXPECT_EQ(nodes_named(nl, name), 1u) << name;
    RBQ_NODE* reg = nl.find_node_by_name(name.c_str());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(host.edges_into(reg, in).size(), 1u);
  }
}

class PrevanExampleUpdate : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PrevanExampleUpdate, KeepsEveryIdAndRewritesTheDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();
  const std::vector<std::string> before = host.shape();
  const uint32_t nodes = nl.num_nodes();
  const uint32_t edges = nl.num_edges();

  MDV_TABLES& mdv = mdv_tables();
  mdv.cells[{LUT, 12, 0, 9, 0}].delays[0] = 601;
  mdv.registers[{FF, 10, 0}].clk = 614;
  mdv.register_ports[{LATCH, 9, 0, 13, 0}] = {605, 606};
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(host.run_update(GetParam()), "") << "run " << run;
    EXPECT_EQ(nl.num_nodes(), nodes);
    EXPECT_EQ(nl.num_edges(), edges);
    EXPECT_EQ(cell_between(host, LUT, 12, host.onode(LUT, 9)), cell(601, 302, 303, 304, RBQ_POS_UNATE));
    EXPECT_EQ(cell_between(host, FF, DB_CLOCK, host.onode(FF, 10)), cell(614, 614, 614, 614, RBQ_POS_UNATE));
    EXPECT_EQ(cell_between(host, LATCH, 13, host.onode(LATCH, 9)), cell(605, 606, 605, 606, RBQ_NEG_UNATE));
    EXPECT_TRUE(host.onode(LATCH, 9)->test_flag(0x10));
  }
  // Only the three arcs changed.
  const std::vector<std::string> after = host.shape();
  ASSERT_EQ(after.size(), before.size());
  size_t changed = 0;
  for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_EQ(changed, 3u);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrevanExampleUpdate, ::testing::Values(2u, 3u));

TEST(PrevanExample, RebuildAfterChangingAndRemovingAtomsEqualsAFreshBuild) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  mdv_tables().cells[{COMB, 12, 0, 9, 0}].delays[3] = 719;
  host.design().netlist().remove_atom(POTHER2);
  ASSERT_EQ(host.run_rebuild({COMB, POTHER2, CLKIF}), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
  EXPECT_EQ(cell_between(host, COMB, 12, host.onode(COMB, 9)), cell(311, 312, 313, 719, RBQ_POS_UNATE));
}

TEST(PrevanExample, InterconnectUpdateRewritesTheInterconnectDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = 201;
    ic.min[k] = 151;
  }
  host.atom(FF)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(5), 0)->set_delay(ic);
  ASSERT_EQ(host.run_interconnects(), "");
  RBQ_NODE* in = host.inode(FF, 5);
  ASSERT_EQ(in->fanin_edges_size(), 1u);
  RBQ_EDGE* wire = host.netlist().get_edge_by_id(*in->begin_fanin());
  EXPECT_EQ(wire->get_max_ic_delay(), 201);
  EXPECT_EQ(wire->get_min_ic_delay(), 151);
  EXPECT_EQ(wire->get_src_node_id(), host.onode(COMB, 9)->get_id());
}

// The clock sources, pins, DSP and RAM of the design: the PLL's clock edges carry its timing
// model's rise and fall delays (501, 601) and its clock record the model's value (701); the clock
// control and the pins carry their fixed jitter; the RAM's memory register its model's Tco.
TEST(PrevanExample, ClockSourcesPinsDspAndRam) {
  constexpr uint32_t PLL = 202, CC = 203, PIN_IN = 204, PIN_OUT = 205, MULT = 206, MAC_OUT = 208, RAM = 209;
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* clock = host.onode(PLL, 22);
  ASSERT_NE(clock, nullptr);
  for (int k : {0, 1}) {
    RBQ_EDGE* e = only_edge(host, host.inode(PLL, 7, k), clock);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(zep_cell_of(e->get_delay()), (ZEP_CELL{{501, 601, 501, 601}, {501, 601, 501, 601}, RBQ_UNK_UNATE}));
  }
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(clock);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->m_delay_value, 701);
  const RBQ_JITTER_INFO_MANAGER* jitter = host.netlist().get_jitter_info_manager();
  auto records = [&](const RBQ_NODE* node) {
    return static_cast<size_t>(std::distance(jitter->get_lower_bound_jitter_for_node(node),
                                             jitter->get_upper_bound_jitter_for_node(node)));
  };
  EXPECT_EQ(records(host.onode(CC, 22)), 1u);
  EXPECT_EQ(records(host.onode(PIN_IN, 9)), 2u);
  EXPECT_EQ(records(host.onode(PIN_OUT, 7)), 1u);
  EXPECT_NE(host.onode(MULT, 3), nullptr);
  EXPECT_NE(host.onode(MAC_OUT, 3), nullptr);
  RBQ_NODE* memory = host.onode(RAM, 127);
  ASSERT_TRUE(memory && memory->is_reg());
  EXPECT_EQ(memory->get_micro_delay(RBQ_TCO), 441);
  EXPECT_TRUE(memory->test_flag(0x20));
}

}  // namespace
