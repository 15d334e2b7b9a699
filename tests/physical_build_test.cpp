// Family 41 through the exports on the shipped example (examples/physical.fx): the full build
// checked at its key points against the arc values of the catalogue, worked out by hand; the
// update-only modes; the core's incremental rebuild; the interconnect update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "family_test_fixture.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_managers.h"

namespace {

const std::string kExample = std::string(ZEP_EXAMPLE_DIR) + "/physical.fx";

// The atoms of the example.
enum : uint32_t { CLK = 1, A = 2, B = 3, C = 4, CLKBUF = 10, ADD0 = 20, ADD1 = 21, LUT = 25, FF = 30, RAM = 35,
                  Q = 40, S = 41, R = 42, D = 43, DSP = 50 };

ZEP_CELL cell(std::initializer_list<int32_t> max, std::initializer_list<int32_t> min, int32_t unateness) {
  ZEP_CELL c{};
  std::copy(max.begin(), max.end(), c.max);
  std::copy(min.begin(), min.end(), c.min);
  c.unateness = unateness;
  return c;
}
const ZEP_CELL kZero = cell({0, 0, 0, 0}, {0, 0, 0, 0}, 1);

// The one edge from src to dst: its type and cell values.
struct EDGE_VIEW {
  int32_t type;
  ZEP_CELL cell;
};
EDGE_VIEW only_edge(ZEP_FAMILY_HOST& host, const RBQ_NODE* src, const RBQ_NODE* dst) {
  std::vector<RBQ_EDGE*> e = host.edges(src, dst);
  EXPECT_EQ(e.size(), 1u);
  if (e.size() != 1) return {-1, {}};
  return {e[0]->get_edge_type(), zep_cell_of(e[0]->get_delay(), ZEP_STORED_UNATENESS)};
}

int32_t constraint(ZEP_FAMILY_HOST& host, const RBQ_NODE* node, const RBQ_NODE* clock, int32_t type) {
  return host.netlist().get_liberty_constraint_manager()->get_liberty_constraint(
      node->get_id(), clock->get_id(), static_cast<RBQ_MICROPARAM_TYPE>(type));
}

std::vector<std::string> debug_texts() {
  std::vector<std::string> v;
  for (const MSG_DEBUG_LINE& l : msg_debug_lines()) v.push_back(l.text);
  return v;
}

// Every edge by id: (id, source, destination, type).
std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>> edge_ids(const RBQ_NETLIST& nl) {
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>> v;
  for (uint32_t id = 0; id < nl.edge_table_size(); ++id) {
    if (const RBQ_EDGE* e = nl.get_edge_by_id(id)) v.emplace_back(id, e->get_src_node_id(), e->get_dst_node_id(), e->get_edge_type());
  }
  return v;
}

// A combinational arc of the atom in seconds from picosecond values: min group, then max group.
GUMB_PHYSICAL_TIMING_EDGE_ARC comb_arc(int16_t from, uint32_t from_id, int16_t to, uint32_t to_id, const float (&ps)[8]) {
  GUMB_PHYSICAL_TIMING_EDGE_ARC arc;
  arc.src.direction = DB_PORT_DIRECTION_INPUT;
  arc.src.type = from;
  arc.src.local_port_id = from_id;
  arc.dst.direction = DB_PORT_DIRECTION_OUTPUT;
  arc.dst.type = to;
  arc.dst.local_port_id = to_id;
  arc.arc_type = 3;
  for (int k = 0; k < 8; ++k) arc.delays[k] = ps[k] * 1e-12f;
  return arc;
}

// Gives an input term an interconnect record of one maximum and one minimum value.
void set_ic(GNR_ATOM_ITERM* term, int32_t max, int32_t min) {
  GNR_ATOM_IC_DELAY ic = term->get_delay();
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = max;
    ic.min[k] = min;
  }
  term->set_delay(ic);
}

}  // namespace

TEST(PhysicalBuild, CombinationalArcsBecomeEdgesWithTheirDelaysAndUnateness) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  // Clock buffer: maximum from floats 4-7, minimum from 0-3, positive; the edge type is the
  // source port's type. Its arc from a port to itself is cut: one edge out of its input.
  EXPECT_EQ(only_edge(host, host.inode(CLKBUF, 7), host.onode(CLKBUF, 22)).cell,
            cell({121, 122, 123, 124}, {111, 112, 113, 114}, 1));
  EXPECT_EQ(host.inode(CLKBUF, 7)->fanout_edges_size(), 1u);
  // Logic cell: positive, negative, and non-unate with the undefined floats 1 and 6 taken from
  // their partners 3 and 4.
  EXPECT_EQ(only_edge(host, host.inode(ADD0, 3), host.onode(ADD0, 9)).cell,
            cell({141, 142, 143, 144}, {131, 132, 133, 134}, 1));
  const EDGE_VIEW negative = only_edge(host, host.inode(ADD0, 4), host.onode(ADD0, 9));
  EXPECT_EQ(negative.type, 4);
  EXPECT_EQ(negative.cell, cell({161, 162, 163, 164}, {151, 152, 153, 154}, 2));
  EXPECT_EQ(only_edge(host, host.inode(ADD0, 3), host.onode(ADD0, 0)).cell,
            cell({181, 182, 181, 184}, {171, 174, 173, 174}, 0));
  EXPECT_EQ(only_edge(host, host.inode(ADD0, 2), host.onode(ADD0, 8)).type, 2);
  // The carry: an arc edge from the first cell's carry output into the second cell's carry
  // input, and no interconnect edge besides it.
  const EDGE_VIEW carry = only_edge(host, host.onode(ADD0, 0), host.inode(ADD1, 2));
  EXPECT_EQ(carry.type, 0);
  EXPECT_EQ(carry.cell, cell({511, 512, 513, 514}, {501, 502, 503, 504}, 1));
  EXPECT_TRUE(host.edges_into(host.inode(ADD1, 2), 9662).empty());
  // The sum's dependence on the upstream cell's data input; an independent arc is unknown-unate.
  EXPECT_EQ(only_edge(host, host.inode(ADD0, 3), host.onode(ADD1, 8)).cell,
            cell({531, 532, 533, 534}, {521, 522, 523, 524}, 0));
  // Interconnect: the term's interconnect record, from the source's output node.
  std::vector<RBQ_EDGE*> ic = host.edges_into(host.inode(FF, 12), 9662);
  ASSERT_EQ(ic.size(), 1u);
  EXPECT_EQ(ic[0]->get_src_node_id(), host.onode(ADD1, 8)->get_id());
  EXPECT_EQ(ic[0]->get_max_ic_delay(), 69);
  EXPECT_EQ(ic[0]->get_min_ic_delay(), 51);
  // Every node: 8 virtual-pin IO nodes, 4 virtual-pin input nodes, the terms of the arcs (2 + 6
  // + 6 + 2 + 4 + 3) and 3 keepers.
  EXPECT_EQ(host.netlist().num_nodes(), 38u);
}

TEST(PhysicalBuild, ClockArcsBecomeKeepersWithLibertyConstraints) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* q = host.netlist().find_node_by_name("top|ff~q");
  RBQ_NODE* q_neg = host.netlist().find_node_by_name("top|ff~q__vmq");
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q_neg, nullptr);
  for (RBQ_NODE* keeper : {q, q_neg}) {
    EXPECT_TRUE(keeper->is_reg());
    for (int32_t k = 0; k < RBQ_MICRO_DELAY_COUNT; ++k) EXPECT_EQ(keeper->get_micro_delay(k), 0);
  }
  RBQ_NODE* data = host.inode(FF, 12);
  RBQ_NODE* clear = host.inode(FF, 6);
  RBQ_NODE* clock = host.inode(FF, 7);
  RBQ_NODE* out = host.onode(FF, 10);
  // Setup arc (type 0): data edge 10 and clock edge 7, all delays 0; constraints 0-3 from floats
  // 4, 6, 0, 2.
  EXPECT_EQ(only_edge(host, data, q).type, 10);
  EXPECT_EQ(only_edge(host, data, q).cell, kZero);
  EXPECT_EQ(only_edge(host, clock, q).type, 7);
  EXPECT_EQ(only_edge(host, clock, q).cell, kZero);
  EXPECT_EQ(std::vector<int32_t>({constraint(host, data, clock, 0), constraint(host, data, clock, 1),
                                  constraint(host, data, clock, 2), constraint(host, data, clock, 3)}),
            (std::vector<int32_t>{401, 403, 301, 303}));
  // Clear arc (type 6): the data edge has type 6; it shares the keeper and its clock edge.
  EXPECT_EQ(only_edge(host, clear, q).type, 6);
  EXPECT_EQ(std::vector<int32_t>({constraint(host, clear, clock, 0), constraint(host, clear, clock, 1),
                                  constraint(host, clear, clock, 2), constraint(host, clear, clock, 3)}),
            (std::vector<int32_t>{411, 413, 311, 313}));
  // The register files them by class: data in its synchronous group, the clear in its fanin
  // group, the clock in its clock group.
  EXPECT_EQ(q->get_synch_edges()->size(), 1u);
  EXPECT_EQ(q->get_fanin_edges().size(), 1u);
  EXPECT_EQ(q->get_clock_edges()->size(), 1u);
  // Non-unate clock-to-output (type 2): two keepers, the second clocked negative-unate, each
  // with an output edge of the output port's type. Both passes write the constraints of (output,
  // clock); the second pass (floats 2, 3, 6, 7) writes last.
  EXPECT_EQ(only_edge(host, q, out).type, 10);
  EXPECT_EQ(only_edge(host, q, out).cell, kZero);
  EXPECT_EQ(only_edge(host, q_neg, out).cell, kZero);
  EXPECT_EQ(only_edge(host, clock, q_neg).cell, cell({0, 0, 0, 0}, {0, 0, 0, 0}, 2));
  EXPECT_EQ(std::vector<int32_t>({constraint(host, out, clock, 4), constraint(host, out, clock, 5),
                                  constraint(host, out, clock, 6), constraint(host, out, clock, 7)}),
            (std::vector<int32_t>{323, 324, 423, 424}));
  // LUTRAM: the register of its setup and clock-to-output arcs; clock-to-output values are the
  // smaller of floats 0/2 and 1/3 and the larger of 4/6 and 5/7. Its address arc and its clock
  // arc to the output are cut: the address input has no node, the clock reaches only the keeper.
  RBQ_NODE* ram_q = host.netlist().find_node_by_name("top|ram~ram_q");
  ASSERT_NE(ram_q, nullptr);
  RBQ_NODE* ram_clock = host.inode(RAM, 33);
  RBQ_NODE* ram_out = host.onode(RAM, 42);
  EXPECT_EQ(only_edge(host, ram_q, ram_out).type, 42);
  EXPECT_EQ(only_edge(host, host.inode(RAM, 108), ram_q).type, 10);
  EXPECT_EQ(std::vector<int32_t>({constraint(host, ram_out, ram_clock, 4), constraint(host, ram_out, ram_clock, 5),
                                  constraint(host, ram_out, ram_clock, 6), constraint(host, ram_out, ram_clock, 7)}),
            (std::vector<int32_t>{251, 252, 263, 264}));
  EXPECT_EQ(host.inode(RAM, 107), nullptr);
  EXPECT_EQ(ram_clock->fanout_edges_size(), 1u);
  // 4 x 4 constraints of the register, 2 x 4 of the LUTRAM.
  EXPECT_EQ(host.netlist().get_liberty_constraint_manager()->size(), 20u);
  EXPECT_TRUE(host.netlist().get_liberty_constraint_manager()->get_in_use());
}

TEST(PhysicalBuild, UnsupportedAtomsAreReportedAndVirtualPinsBuilt) {
  ZEP_FAMILY_HOST host(kExample);
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  const std::vector<std::string> texts = debug_texts();
  const std::string unsupported =
      "Unsupported ATOM Type 431 (type: DSP) (id 50).  If Liberty data has been added for this type, then this "
      "should be considered an error!";
  // Reached from its own output term and from the pin it drives: reported each time.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), unsupported), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "This DSP mode is unsupported!"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "\tDescription: Need to re-enable check that all atoms have Liberty support."), 1);
  // The DSP block has no node; the pin it drives keeps an input node without interconnect.
  EXPECT_EQ(host.inode(DSP, 12), nullptr);
  EXPECT_EQ(host.onode(DSP, 9), nullptr);
  EXPECT_EQ(host.inode(D, 12)->fanin_edges_size(), 0u);
  // Virtual pins: IO nodes flagged input or output; an output pin's data edge (type 19).
  EXPECT_TRUE(host.onode(A, 9)->is_io_port());
  EXPECT_TRUE(host.onode(A, 9)->test_flag(1));
  EXPECT_TRUE(host.onode(Q, 9)->test_flag(2));
  EXPECT_EQ(only_edge(host, host.inode(Q, 12), host.onode(Q, 9)).type, 19);
}

TEST(PhysicalBuild, UpdateOnlyModesKeepEveryIdAndRewriteTheDelays) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  const auto ids = edge_ids(host.netlist());
  const uint32_t nodes = host.netlist().num_nodes();
  const size_t constraints = host.netlist().get_liberty_constraint_manager()->size();
  const float first[8] = {601, 602, 603, 604, 611, 612, 613, 614};
  const float second[8] = {621, 622, 623, 624, 631, 632, 633, 634};
  for (uint32_t mode : {2u, 3u}) {
    // New device data for one arc of the first cell: the later arc of the same ports writes last.
    host.design().timing_manager().add_physical_timing_edge_arc(ADD0, comb_arc(3, 1, 9, 5, mode == 2 ? first : second));
    ASSERT_EQ(host.run_update(mode), "") << mode;
    EXPECT_EQ(edge_ids(host.netlist()), ids) << mode;
    EXPECT_EQ(host.netlist().num_nodes(), nodes) << mode;
    EXPECT_EQ(host.netlist().get_liberty_constraint_manager()->size(), constraints) << mode;
    const ZEP_CELL expected = mode == 2 ? cell({611, 612, 613, 614}, {601, 602, 603, 604}, 1)
                                        : cell({631, 632, 633, 634}, {621, 622, 623, 624}, 1);
    EXPECT_EQ(only_edge(host, host.inode(ADD0, 3), host.onode(ADD0, 9)).cell, expected) << mode;
    // The other arcs are written again with their own values.
    EXPECT_EQ(only_edge(host, host.inode(ADD0, 4), host.onode(ADD0, 9)).cell,
              cell({161, 162, 163, 164}, {151, 152, 153, 154}, 2)) << mode;
  }
}

// The core's rebuild steps with the physical class: a rebuilt atom whose loads and sources have
// no arcs of their own to rebuild (the LUT between a virtual pin and a logic cell's input).
TEST(PhysicalBuild, CoreRebuildOfALutEqualsAFreshBuild) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  set_ic(host.atom(LUT)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(3), 0), 96, 94);
  ASSERT_EQ(host.run_rebuild({LUT}), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
  std::vector<RBQ_EDGE*> into_lut = host.edges_into(host.inode(LUT, 3), 9662);
  ASSERT_EQ(into_lut.size(), 1u);
  EXPECT_EQ(into_lut[0]->get_max_ic_delay(), 96);
}

TEST(PhysicalBuild, InterconnectUpdateRewritesTheInterconnectEdges) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  set_ic(host.atom(FF)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(12), 0), 97, 93);
  const auto ids = edge_ids(host.netlist());
  ASSERT_EQ(host.run_interconnects(), "");
  EXPECT_EQ(edge_ids(host.netlist()), ids);
  std::vector<RBQ_EDGE*> into_ff = host.edges_into(host.inode(FF, 12), 9662);
  ASSERT_EQ(into_ff.size(), 1u);
  EXPECT_EQ(into_ff[0]->get_max_ic_delay(), 97);
  EXPECT_EQ(into_ff[0]->get_min_ic_delay(), 93);
}
