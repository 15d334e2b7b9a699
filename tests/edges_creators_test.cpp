// Every cell-edge creator with a legal and with an illegal atom delay: whether the edge is made,
// the internal error, debug text or silence of the legality rule, whether the input term is
// visited at once, queued or not handed on, and the eight cell values and unateness of the edge.
#include <cstdio>

#include "edges_test_fixture.h"

using namespace edges_test;

namespace {

// When a creator asks the atom for its delay decides what an illegal delay leaves behind. FIRST
// asks before it makes the edge, so none results. AFTER makes the edge first, so one is in the
// netlist even when the lookup fails. SILENT goes on with a zero edge and reports nothing, even
// under CHECK. NO_LOOKUP writes a delay that does not come from the atom, so both atoms give the
// same cell.
enum LOOKUP { FIRST, AFTER, SILENT, NO_LOOKUP };
// NOW and QUEUE both expect exactly one handoff and differ in its now flag. NOT_HANDED marks the
// creators that link two given nodes, which must leave the handoff list empty.
enum HAND { NOW, QUEUE, NOT_HANDED };

struct NODES {
  RBQ_NODE* reg;  // destination of the creators from an input term
  RBQ_NODE* src;  // the two nodes of the creators between nodes
  RBQ_NODE* dst;
};

using RUN = RBQ_EDGE* (*)(RECORDING_VISITOR&, GNR_ATOM_NODE*, const NODES&);

// One row holds the call and what the tests below expect of it for both atoms. Rows are filled by
// position, so moving a field means reordering every row.
struct CREATOR_CASE {
  const char* name;
  RUN run;
  LOOKUP lookup;
  HAND hand;
  // expect_handoff reads this and the index only after its early return for NOT_HANDED, so in
  // those rows IN_DATA and 0 just fill the place.
  DB_INPUT_PORT_TYPE term_type;  // the term handed to the walk
  uint16_t term_index;
  // Compared only in the legal run. Where a creator takes the edge type as an argument, the row
  // repeats that value: in(44) in create_data_to_buried_edge_typed gives 44, where
  // create_data_to_buried_edge gives 12.
  int32_t edge_type;
  // For NO_LOOKUP rows this is also the expected cell with the illegal atom:
  // create_clear_edge_fixed_delay must give the 37 it was passed either way.
  CELL legal;           // the cell on the edge with the legal atom
  // Used only to build the illegal-delay text, so both names are empty in SILENT and NO_LOOKUP
  // rows, which expect no text.
  const char* from;     // debug names of the looked-up pair
  const char* to;
};

// Expected cell of a fixed delay on an edge with a definite unateness: ps on the two transitions
// it admits, zero on the other two. For example, unate_fixed(42, RBQ_NEG_UNATE) leaves slots 0 and
// 3 at 0 and puts 42 into max and min of slots 1 and 2. A value other than RBQ_POS_UNATE takes the
// negative branch, so do not pass RBQ_UNK_UNATE here.
CELL unate_fixed(int32_t ps, int32_t unateness) {
  CELL c = fixed_cell(0, 0, unateness);
  for (int k = 0; k < 4; ++k) {
    // Slots run RR, RF, FR, FF, so 0 and 3 keep the direction of the transition while 1 and 2
    // reverse it.
    bool non_inverting = k == 0 || k == 3;
    if ((unateness == RBQ_POS_UNATE) == non_inverting) c.max[k] = c.min[k] = ps;
  }
  return c;
}

// Neighbouring rows often share an arc and differ only in the order of steps.
// create_clear_edge_and_visit and create_clear_edge both expect the cell of base 301 and edge type
// 6, but the first looks up before making the edge and visits at once, while the second makes the
// edge first and queues the term. Rows that pass a fixed delay use different numbers, 37 to 48, so
// a mixed-up expectation shows in the cell.
const CREATOR_CASE s_cases[] = {
    {"create_clear_edge_and_visit",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clear_edge_and_visit(a, n.reg, IN_CLEAR, BUR_REG, 0); },
     FIRST, NOW, IN_CLEAR, 0, 6, row_cell(301, RBQ_POS_UNATE, FF_CLEAR_PS), "IPORT_6", "BPORT_11"},
    {"create_clear_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clear_edge(a, n.reg, IN_CLEAR, BUR_REG, 0); },
     AFTER, QUEUE, IN_CLEAR, 0, 6, row_cell(301, RBQ_POS_UNATE, FF_CLEAR_PS), "IPORT_6", "BPORT_11"},
    {"create_clear_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clear_edge_fixed_delay(37, a, n.reg, IN_CLEAR, 11, 0); },
     NO_LOOKUP, QUEUE, IN_CLEAR, 0, 6, fixed_cell(37, 37, RBQ_UNK_UNATE), "", ""},
    {"create_preset_edge_and_visit",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_preset_edge_and_visit(a, n.reg, IN_PRESET, BUR_REG); },
     FIRST, NOW, IN_PRESET, 0, 26, row_cell(401, RBQ_NEG_UNATE, FF_PRESET_PS), "IPORT_26", "BPORT_11"},
    {"create_preset_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_preset_edge(a, n.reg, IN_PRESET, BUR_REG); },
     AFTER, QUEUE, IN_PRESET, 0, 26, row_cell(401, RBQ_NEG_UNATE, FF_PRESET_PS), "IPORT_26", "BPORT_11"},
    {"create_preset_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_preset_edge_fixed_delay(38, a, n.reg, IN_PRESET); },
     NO_LOOKUP, QUEUE, IN_PRESET, 0, 26, fixed_cell(38, 38, RBQ_UNK_UNATE), "", ""},
    {"create_register_clock_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_register_clock_edge(a, n.reg, IN_CLOCK, BUR_REG, 0); },
     FIRST, NOW, IN_CLOCK, 0, 7, row_cell(501, RBQ_POS_UNATE), "IPORT_7", "BPORT_11"},
    {"create_clock_to_buried_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_to_buried_edge(a, n.reg, IN_CLOCK, BUR_REG, 0); },
     AFTER, QUEUE, IN_CLOCK, 0, 7, row_cell(501, RBQ_POS_UNATE), "IPORT_7", "BPORT_11"},
    {"create_clock_to_buried_edge_and_visit",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_to_buried_edge_and_visit(a, n.reg, IN_CLOCK, BUR_REG, 0); },
     AFTER, NOW, IN_CLOCK, 0, 7, row_cell(501, RBQ_POS_UNATE), "IPORT_7", "BPORT_11"},
    {"create_clock_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_edge_fixed_delay(39, a, n.reg, IN_CLOCK, 11, 0); },
     NO_LOOKUP, QUEUE, IN_CLOCK, 0, 7, fixed_cell(39, 39, RBQ_UNK_UNATE), "", ""},
    {"create_clock_input_to_buried_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_input_to_buried_edge(a, n.reg, IN_CLOCK, BUR_REG, 0); },
     AFTER, QUEUE, IN_CLOCK, 0, 7, row_cell(501, RBQ_POS_UNATE), "IPORT_7", "BPORT_11"},
    {"create_clock_input_to_output_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_input_to_output_edge(a, n.reg, IN_CLOCK, OUT_Q, 0); },
     AFTER, QUEUE, IN_CLOCK, 0, 7, row_cell(601, RBQ_NEG_UNATE), "IPORT_7", "OPORT_3"},
    {"create_clock_input_to_output_edge_and_visit",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_input_to_output_edge_and_visit(a, n.reg, IN_CLOCK, OUT_Q, 0); },
     AFTER, NOW, IN_CLOCK, 0, 7, row_cell(601, RBQ_NEG_UNATE), "IPORT_7", "OPORT_3"},
    {"create_clock_input_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_input_edge_fixed_delay(40, a, n.reg, IN_CLOCK, 3, 0); },
     NO_LOOKUP, QUEUE, IN_CLOCK, 0, 7, fixed_cell(40, 40, RBQ_UNK_UNATE), "", ""},
    {"create_data_to_output_edge_and_visit",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_to_output_edge_and_visit(a, n.reg, IN_DATA, OUT_Q, 0); },
     FIRST, NOW, IN_DATA, 0, 12, row_cell(201, RBQ_NEG_UNATE), "IPORT_12", "OPORT_3"},
    {"create_data_to_output_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_to_output_edge(a, n.reg, IN_DATA, OUT_Q, 0); },
     AFTER, QUEUE, IN_DATA, 0, 12, row_cell(201, RBQ_NEG_UNATE), "IPORT_12", "OPORT_3"},
    {"create_data_to_buried_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_to_buried_edge(a, n.reg, IN_DATA, BUR_REG, 0); },
     AFTER, QUEUE, IN_DATA, 0, 12, row_cell(101, RBQ_POS_UNATE), "IPORT_12", "BPORT_11"},
    {"create_data_to_output_edge_indexed",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_to_output_edge_indexed(a, n.reg, IN_DATA, OUT_Q, 1); },
     AFTER, QUEUE, IN_DATA, 1, 12, row_cell(251, RBQ_POS_UNATE), "IPORT_12", "OPORT_3"},
    {"create_data_to_buried_edge_indexed",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_to_buried_edge_indexed(a, n.reg, IN_DATA, BUR_REG, 1); },
     AFTER, QUEUE, IN_DATA, 1, 12, row_cell(151, RBQ_NEG_UNATE), "IPORT_12", "BPORT_11"},
    {"create_data_to_buried_edge_typed",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_to_buried_edge_typed(a, n.reg, IN_DATA, BUR_REG, in(44)); },
     SILENT, QUEUE, IN_DATA, 0, 44, row_cell(101, RBQ_POS_UNATE), "", ""},
    {"create_data_to_buried_edge_and_visit",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_to_buried_edge_and_visit(a, n.reg, IN_DATA, BUR_REG, in(44)); },
     SILENT, NOW, IN_DATA, 0, 44, row_cell(101, RBQ_POS_UNATE), "", ""},
    {"create_data_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_edge_fixed_delay(41, a, n.reg, IN_DATA, 11, 0); },
     NO_LOOKUP, QUEUE, IN_DATA, 0, 12, fixed_cell(41, 41, RBQ_UNK_UNATE), "", ""},
    {"create_data_edge_fixed_delay_unate",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_edge_fixed_delay_unate(42, a, n.reg, IN_DATA, 11, 0, 2); },
     NO_LOOKUP, QUEUE, IN_DATA, 0, 12, unate_fixed(42, RBQ_NEG_UNATE), "", ""},
    {"create_data_edge_fixed_min_max_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_edge_fixed_min_max_delay(43, 33, a, n.reg, IN_DATA, 11, 0); },
     NO_LOOKUP, QUEUE, IN_DATA, 0, 12, fixed_cell(43, 33, RBQ_UNK_UNATE), "", ""},
    {"create_data_iterm_edge_and_visit",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_data_iterm_edge_and_visit(a, n.reg, a->get_input_term_by_type(IN_DATA, 0), IN_DATA); },
     NO_LOOKUP, NOW, IN_DATA, 0, 12, fixed_cell(0, 0, RBQ_UNK_UNATE), "", ""},
    {"create_edges_for_all_usages",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_edges_for_all_usages(a, n.reg, IN_DATA, BUR_REG, 0); },
     FIRST, NOW, IN_DATA, 0, 12, row_cell(101, RBQ_POS_UNATE), "IPORT_12", "BPORT_11"},
    // Between two nodes of the atom.
    {"create_input_to_output_delay_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_input_to_output_delay_edge(a, n.src, n.dst, IN_DATA, OUT_Q); },
     FIRST, NOT_HANDED, IN_DATA, 0, 12, row_cell(201, RBQ_NEG_UNATE), "IPORT_12", "OPORT_3"},
    {"create_input_to_buried_delay_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_input_to_buried_delay_edge(a, n.src, n.dst, IN_DATA, BUR_REG); },
     FIRST, NOT_HANDED, IN_DATA, 0, 12, row_cell(101, RBQ_POS_UNATE), "IPORT_12", "BPORT_11"},
    {"create_buried_to_output_delay_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_buried_to_output_delay_edge(a, n.src, n.dst, BUR_REG, OUT_Q, in(5)); },
     FIRST, NOT_HANDED, IN_DATA, 0, 5, row_cell(701, RBQ_NEG_UNATE), "BPORT_11", "OPORT_3"},
    {"create_buried_to_buried_delay_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_buried_to_buried_delay_edge(a, n.src, n.dst, BUR_REG, BUR_OTHER, in(5)); },
     FIRST, NOT_HANDED, IN_DATA, 0, 5, row_cell(801, RBQ_POS_UNATE), "BPORT_11", "BPORT_13"},
    {"create_input_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_input_edge_fixed_delay(44, a, n.src, n.dst, IN_DATA, 3); },
     NO_LOOKUP, NOT_HANDED, IN_DATA, 0, 12, fixed_cell(44, 44, RBQ_UNK_UNATE), "", ""},
    {"create_buried_to_buried_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_buried_to_buried_edge_fixed_delay(45, a, n.src, n.dst, BUR_REG, BUR_OTHER, in(5)); },
     NO_LOOKUP, NOT_HANDED, IN_DATA, 0, 5, fixed_cell(45, 45, RBQ_UNK_UNATE), "", ""},
    {"create_buried_to_output_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_buried_to_output_edge_fixed_delay(46, a, n.src, n.dst, BUR_REG, OUT_Q, in(5)); },
     NO_LOOKUP, NOT_HANDED, IN_DATA, 0, 5, fixed_cell(46, 46, RBQ_UNK_UNATE), "", ""},
    {"create_clock_buried_to_buried_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_buried_to_buried_edge(a, n.src, n.dst, BUR_CLOCK, BUR_REG); },
     AFTER, NOT_HANDED, IN_DATA, 0, 7, row_cell(901, RBQ_NEG_UNATE), "BPORT_233", "BPORT_11"},
    {"create_clock_buried_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_buried_edge_fixed_delay(47, a, n.src, n.dst, BUR_CLOCK); },
     NO_LOOKUP, NOT_HANDED, IN_DATA, 0, 7, fixed_cell(47, 47, RBQ_UNK_UNATE), "", ""},
    {"create_clock_buried_to_output_edge",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_buried_to_output_edge(a, n.src, n.dst, BUR_CLOCK, OUT_Q); },
     AFTER, NOT_HANDED, IN_DATA, 0, 9662, row_cell(1001, RBQ_POS_UNATE), "BPORT_233", "OPORT_3"},
    {"create_clock_buried_to_output_edge_fixed_delay",
     [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, const NODES& n) { return v.create_clock_buried_to_output_edge_fixed_delay(48, a, n.src, n.dst, BUR_CLOCK, OUT_Q); },
     NO_LOOKUP, NOT_HANDED, IN_DATA, 0, 9662, fixed_cell(48, 48, RBQ_UNK_UNATE), "", ""},
};

// How the legality rule is set for one run.
enum RULE { CHECK, SHOW, QUIET };

// What one run left behind (its netlist is gone when the run ends).
struct RESULT {
  bool made = false;  // the creator answered an edge
  int32_t edge_type = -1;
  int32_t element = RBQ_NO_ELEMENT;
  std::string error;
  std::vector<std::string> debug;
  struct HANDED {
    uint32_t atom_id;
    DB_INPUT_PORT_TYPE term_type;
    uint16_t term_index;
    bool with_the_edge;  // handed with the edge the creator answered
    bool assert_mode;
    bool now;
  };
  std::vector<HANDED> handoffs;
  // Counted whether or not the creator succeeded. This is how the tests tell FIRST (0 edges) from
  // AFTER (1 edge) when both report the same error.
  uint32_t edges_in_netlist = 0;
  bool in_destination = false;
  CELL cell{};
};

// A node keeps incoming edges in separate groups, and the group depends on the kind of edge; a
// register clock edge, for instance, goes into the clock group. All three are searched so that one
// check fits every row. The synch and clock groups can be null and are tested for that first.
bool edge_enters(const RBQ_NODE* node, const RBQ_EDGE* edge) {
  if (node->get_fanin_edges().contains(edge)) return true;
  const RBQ_FANIN_EDGE_GROUP* synch = node->get_synch_edges();
  const RBQ_FANIN_EDGE_GROUP* clock = node->get_clock_edges();
  return (synch && synch->contains(edge)) || (clock && clock->contains(edge));
}

// Runs one creator once on a fresh host, so the edge count belongs to that creator alone. The
// order matters: set up, clear the debug lines, call the creator, then copy the result out while
// host and netlist still live.
RESULT run_case(const CREATOR_CASE& c, bool legal_atom, RULE rule) {
  // Family 7 checks delay legality, family 1 does not.
  ZEP_TEST_HOST host(rule == CHECK ? 7 : 1);
  DESIGN design(host.design().netlist());
  // Set to true or false on each run, so the choice of an earlier SHOW run does not carry over. It
  // matters in the family that does not check; under CHECK an illegal delay is an error instead.
  set_show_illegal_delays(rule == SHOW);
  RECORDING_VISITOR visitor(&host.args());
  RBQ_NETLIST& netlist = host.netlist();
  NODES nodes{make_node(netlist, RBQ_REG_NODE), make_node(netlist, RBQ_COMB_NODE), make_node(netlist, RBQ_COMB_NODE)};
  // Drops whatever the setup may have logged, so that r.debug holds only lines written from here
  // on.
  msg_clear_debug_lines();
  RESULT r;
  RBQ_EDGE* edge = nullptr;
  // On an internal error the assignment inside the lambda does not complete and edge stays null.
  // The result then keeps made false and its other edge fields at their defaults, even if the
  // creator had already put an edge into the netlist. An empty string means no error.
  r.error = zep_internal_error_of([&] { edge = c.run(visitor, design.atom(legal_atom), nodes); });
  r.debug = debug_texts();
  // The test for a non-null edge comes first because a handoff with a null edge would otherwise
  // equal a null answer and count as handed with the edge.
  for (const HANDOFF& h : visitor.handoffs) r.handoffs.push_back({h.iterm->get_my_node()->get_id(), h.iterm->get_any_usage_as(), h.iterm->get_index(),
                                                        edge && h.edge == edge, h.assert_mode, h.now});
  r.edges_in_netlist = netlist.num_edges();
  if (edge) {
    r.made = true;
    r.edge_type = edge->get_edge_type();
    r.element = edge->get_delay()->get_delay_element();
    r.cell = cell_of(edge->get_delay());
    // The destination is found through the edge's own node id, so this checks that the edge and
    // the lists of its node agree.
    RBQ_NODE* dst = netlist.get_node_by_id(edge->get_dst_node_id());
    r.in_destination = dst && edge_enters(dst, edge);
  }
  return r;
}

// The type is fixed in the text because it is the illegal atom's, the one atom that should produce
// it. The create_clear_edge row gives "Illegal delay for ATOM_TYPE_101: IPORT_6 --> BPORT_11".
std::string illegal_text(const CREATOR_CASE& c) {
  return std::string("Illegal delay for ATOM_TYPE_101: ") + c.from + " --> " + c.to;
}

// Checks that the term went on once, from the right atom and together with the answered edge.
// Unless the row is NOT_HANDED, call it only after a run that made an edge, because with_the_edge
// is false otherwise.
void expect_handoff(const RESULT& r, const CREATOR_CASE& c, bool legal_atom) {
  if (c.hand == NOT_HANDED) {
    EXPECT_TRUE(r.handoffs.empty());
    return;
  }
  // Guards the [0] below against an empty list. ASSERT leaves only this helper, so the calling
  // test goes on with its next row.
  ASSERT_EQ(r.handoffs.size(), 1u);
  // 2 and 3 are the ids of the legal and the illegal atom in the test design.
  EXPECT_EQ(r.handoffs[0].atom_id, legal_atom ? 2u : 3u);
  EXPECT_EQ(r.handoffs[0].term_type, c.term_type);
  EXPECT_EQ(r.handoffs[0].term_index, c.term_index);
  EXPECT_TRUE(r.handoffs[0].with_the_edge);
  EXPECT_TRUE(r.handoffs[0].assert_mode);
  EXPECT_EQ(r.handoffs[0].now, c.hand == NOW);
}

void expect_cell(const CELL& got, const CELL& want) { EXPECT_EQ(cell_text(got), cell_text(want)); }

}  // namespace

TEST(EdgeCreators, TableCoversEveryCreator) {
  // Pins the number of rows, so a dropped one fails here. Adding a creator means adding its row
  // and raising this number.
  EXPECT_EQ(sizeof(s_cases) / sizeof(s_cases[0]), 37u);
  // Each creator in the table is one the operation table says is built here.
  for (const CREATOR_CASE& c : s_cases) {
    bool found = false;
    for (uint32_t slot = 0; slot < ZEP_RECURSIVE_VISITOR::s_operation_count; ++slot)
      if (std::string(ZEP_RECURSIVE_VISITOR::s_operation_names[slot]) == c.name) {
        found = true;
        EXPECT_EQ(ZEP_RECURSIVE_VISITOR::s_operation_bodies[slot], ZEP_BODY_OWN) << c.name;
      }
    EXPECT_TRUE(found) << c.name;
  }
}

TEST(EdgeCreators, LegalDelayMakesTheEdgeWithTheAtomsValuesAndHandsTheTermOn) {
  for (const CREATOR_CASE& c : s_cases) {
    SCOPED_TRACE(c.name);
    RESULT r = run_case(c, true, CHECK);
    // ASSERT inside the loop ends the whole test at the first bad row, and the trace above names
    // it. Without an edge the checks below would only compare default values.
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.made);
    EXPECT_EQ(r.edges_in_netlist, 1u);
    EXPECT_EQ(r.edge_type, c.edge_type);
    EXPECT_TRUE(r.in_destination);
    EXPECT_EQ(r.element, RBQ_CELL);
    expect_cell(r.cell, c.legal);
    EXPECT_TRUE(r.debug.empty());
    expect_handoff(r, c, true);
  }
}

TEST(EdgeCreators, IllegalDelayWithTheLegalityCheckIsAnInternalErrorWhereTheCreatorLooksUp) {
  for (const CREATOR_CASE& c : s_cases) {
    SCOPED_TRACE(c.name);
    RESULT r = run_case(c, false, CHECK);
    EXPECT_TRUE(r.debug.empty());
    switch (c.lookup) {
      case FIRST:
        EXPECT_EQ(r.error, illegal_text(c));
        EXPECT_EQ(r.edges_in_netlist, 0u);  // looked up before any edge exists
        EXPECT_TRUE(r.handoffs.empty());
        break;
      case AFTER:
        EXPECT_EQ(r.error, illegal_text(c));
        EXPECT_EQ(r.edges_in_netlist, 1u);  // the edge existed when the lookup failed
        EXPECT_TRUE(r.handoffs.empty());
        break;
      // SILENT looks the delay up but raises nothing even in a checking family, so here it behaves
      // like a creator with a fixed delay. The two differ in the cell, which the next test
      // compares.
      case SILENT:
      case NO_LOOKUP:
        EXPECT_EQ(r.error, "");
        ASSERT_TRUE(r.made);
        expect_handoff(r, c, false);
        break;
    }
  }
}

TEST(EdgeCreators, IllegalDelayWithoutTheCheckIsADebugTextOrSilence) {
  for (RULE rule : {SHOW, QUIET}) {
    for (const CREATOR_CASE& c : s_cases) {
      SCOPED_TRACE(std::string(c.name) + (rule == SHOW ? " shown" : " quiet"));
      RESULT r = run_case(c, false, rule);
      ASSERT_EQ(r.error, "");
      // Only SHOW together with a creator that reports gives text: create_clear_edge yields one
      // line under SHOW and none under QUIET, while create_data_to_buried_edge_typed yields none
      // in either.
      bool messages = (c.lookup == FIRST || c.lookup == AFTER) && rule == SHOW;
      EXPECT_EQ(r.debug, messages ? std::vector<std::string>{illegal_text(c)} : std::vector<std::string>{});
      switch (c.lookup) {
        case FIRST:
          // Without the error a FIRST creator answers null, so its caller must be ready to get no
          // edge. The term is not handed on either.
          EXPECT_FALSE(r.made);
          EXPECT_EQ(r.edges_in_netlist, 0u);
          EXPECT_TRUE(r.handoffs.empty());
          break;
        case AFTER:
        case SILENT:
          // The edge stays with its zero start value and the creator goes on.
          ASSERT_TRUE(r.made);
          EXPECT_TRUE(r.in_destination);
          expect_cell(r.cell, fixed_cell(0, 0, RBQ_UNK_UNATE));
          expect_handoff(r, c, false);
          break;
        case NO_LOOKUP:
          ASSERT_TRUE(r.made);
          expect_cell(r.cell, c.legal);
          expect_handoff(r, c, false);
          break;
      }
    }
  }
}
