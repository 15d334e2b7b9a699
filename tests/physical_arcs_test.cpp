// Arcs to timing-netlist content in family 41: the passes and keepers of register arcs with their
// Liberty constraints, edge reuse by type, the clock-to-output checks, combinational arcs with
// buried ports, the cross-atom record, and the physical forms of the three base operations, in
// a build and in the update-only modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_managers.h"
#include "physical_test_support.h"

namespace {

// A register (5), a plain block (6, not a register) and a logic cell (7), driven by virtual pins.
const std::string kDesign = std::string(kPhysicalTypes) +
                            "atom 1 427 top|clk\n  bit 41\n  flags 4\n  out 9 0\n"
                            "atom 2 427 top|d\n  bit 41\n  flags 4\n  out 9 0\n"
                            "atom 5 435 top|reg\n  in 6 0 <- 2.9.0\n  in 7 0 <- 1.9.0\n  in 12 0 <- 2.9.0\n  out 10 0\n"
                            "atom 6 437 top|blk\n  in 7 0 <- 1.9.0\n  in 12 0 <- 2.9.0\n  out 9 0\n"
                            "atom 7 432 top|cell\n  in 3 0 <- 2.9.0\n  out 9 0\n  arc io 3 9 u 1 = 1 1\n"
                            "tm bcm 5 6 7\n";

const GUMB_PHYSICAL_TIMING_PORT kData = zep_port(0, 12, 1, 1);
const GUMB_PHYSICAL_TIMING_PORT kClear = zep_port(0, 6, 3, 3);
const GUMB_PHYSICAL_TIMING_PORT kClock = zep_port(0, 7, 2, 2);

class PhysicalArcs : public ZEP_PHYSICAL_FIXTURE {
 protected:
  PhysicalArcs() : ZEP_PHYSICAL_FIXTURE(kDesign) {}

  RBQ_NODE* keeper(const char* name) { return host.netlist().find_node_by_name(name); }
  std::vector<int32_t> constraints(const RBQ_NODE* node, const RBQ_NODE* clock, int32_t first) {
    std::vector<int32_t> v;
    for (int32_t t = first; t < first + 4; ++t)
      v.push_back(host.netlist().get_liberty_constraint_manager()->get_liberty_constraint(
          node->get_id(), clock->get_id(), static_cast<RBQ_MICROPARAM_TYPE>(t)));
    return v;
  }
  std::string error_of_register_arc(uint32_t atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
    return zep_internal_error_of([&] { visitor->add_register_arc(host.atom(atom), arc); });
  }
};

const std::initializer_list<double> kFloats = {101, 102, 103, 104, 201, 202, 203, 204};

}  // namespace

// A negative-unate setup arc: on a register atom the keeper has the arc's name, on any other atom
// the name gains "__vmq"; the clock edge is negative-unate and the constraints come from floats
// 5, 7, 1, 3.
TEST_F(PhysicalArcs, NegativeSetupArcNamesItsKeeperByTheAtom) {
  struct ROW {
    uint32_t atom;
    const char* keeper;
  } rows[] = {{5, "top|reg~k"}, {6, "top|blk~k__vmq"}};
  for (const ROW& row : rows) {
    visitor->add_register_arc(host.atom(row.atom), zep_arc(kData, kClock, 0, 1, kFloats, "k"));
    RBQ_NODE* k = keeper(row.keeper);
    ASSERT_NE(k, nullptr) << row.keeper;
    RBQ_NODE* data = host.inode(row.atom, 12);
    RBQ_NODE* clock = host.inode(row.atom, 7);
    ASSERT_EQ(host.edges(clock, k).size(), 1u);
    EXPECT_EQ(host.edges(clock, k)[0]->get_delay()->get_stored_unateness(RBQ_CELL), 2);
    EXPECT_EQ(host.edges(data, k)[0]->get_delay()->get_stored_unateness(RBQ_CELL), 1);
    EXPECT_EQ(constraints(data, clock, 0), (std::vector<int32_t>{202, 204, 102, 104})) << row.keeper;
  }
  EXPECT_EQ(keeper("top|reg~k__vmq"), nullptr);
}

// A non-unate setup arc: keepers for both unatenesses, the first from floats 0, 2, 4, 6, the
// second from 1, 3, 5, 7; both write the constraints of (data, clock), the second last.
TEST_F(PhysicalArcs, NonUnateSetupArcMakesTwoKeepers) {
  visitor->add_register_arc(host.atom(6), zep_arc(kData, kClock, 0, 2, kFloats, "k"));
  RBQ_NODE* positive = keeper("top|blk~k");
  RBQ_NODE* negative = keeper("top|blk~k__vmq");
  ASSERT_NE(positive, nullptr);
  ASSERT_NE(negative, nullptr);
  RBQ_NODE* clock = host.inode(6, 7);
  EXPECT_EQ(host.edges(clock, positive)[0]->get_delay()->get_stored_unateness(RBQ_CELL), 1);
  EXPECT_EQ(host.edges(clock, negative)[0]->get_delay()->get_stored_unateness(RBQ_CELL), 2);
  EXPECT_EQ(constraints(host.inode(6, 12), clock, 0), (std::vector<int32_t>{202, 204, 102, 104}));
  // Each input term is queued once per new edge.
  EXPECT_EQ(visitor->m_pending_iterms.size(), 4u);
}

// A clear arc (type 6) and a setup arc (type 0) of the same ports make an edge each: the edge
// between the data node and the keeper is reused only by an arc of its own type.
TEST_F(PhysicalArcs, EdgesOfSetupAndClearArcsAreReusedOnlyByType) {
  struct ROW {
    uint32_t first, second;
    const char* name;
    std::vector<int32_t> types;
  } rows[] = {{0, 6, "a", {10, 6}}, {6, 0, "b", {6, 10}}, {0, 0, "c", {10}}, {6, 6, "d", {6}}};
  for (const ROW& row : rows) {
    visitor->add_register_arc(host.atom(5), zep_arc(kData, kClock, row.first, 0, kFloats, row.name));
    visitor->add_register_arc(host.atom(5), zep_arc(kData, kClock, row.second, 0, kFloats, row.name));
    RBQ_NODE* k = keeper((std::string("top|reg~") + row.name).c_str());
    std::vector<int32_t> types;
    for (RBQ_EDGE* e : host.edges(host.inode(5, 12), k)) types.push_back(e->get_edge_type());
    EXPECT_EQ(types, row.types) << row.name;
    EXPECT_EQ(host.edges(host.inode(5, 7), k).size(), 1u) << row.name;
  }
}

TEST_F(PhysicalArcs, ClockToOutputNeedsEveryValue) {
  const GUMB_PHYSICAL_TIMING_PORT out = zep_port(1, 10, 4, 4);
  struct ROW {
    std::initializer_list<double> floats;
    const char* error;
  } rows[] = {
      {{101, 102, 103, 104, ZEP_UNDEF, 202, ZEP_UNDEF, 204},
       "Tried to set the MAX RISE TCO constraint, but the delay was not found in the liberty arc data."},
      {{101, 102, 103, 104, 201, ZEP_UNDEF, 203, ZEP_UNDEF},
       "Tried to set the MAX FALL TCO constraint, but the delay was not found in the liberty arc data."},
      {{ZEP_UNDEF, 102, ZEP_UNDEF, 104, 201, 202, 203, 204},
       "Tried to set the MIN RISE TCO constraint, but the delay was not found in the liberty arc data."},
      {{101, ZEP_UNDEF, 103, ZEP_UNDEF, 201, 202, 203, 204},
       "Tried to set the MIN FALL TCO constraint, but the delay was not found in the liberty arc data."},
      // One candidate of each pair is enough; the others are the smaller / larger defined ones.
      {{ZEP_UNDEF, 102, 103, ZEP_UNDEF, 201, ZEP_UNDEF, ZEP_UNDEF, 204}, ""},
  };
  for (const ROW& row : rows) EXPECT_EQ(error_of_register_arc(5, zep_arc(kClock, out, 2, 0, row.floats, "k")), row.error);
  EXPECT_EQ(constraints(host.onode(5, 10), host.inode(5, 7), 4), (std::vector<int32_t>{103, 102, 201, 204}));
  // A non-unate arc: the first pass keeps floats 0, 1, 4, 5 only, so float 6 cannot stand in for
  // a missing float 4 there.
  EXPECT_EQ(error_of_register_arc(5, zep_arc(kClock, out, 2, 2, {101, 102, 103, 104, ZEP_UNDEF, 202, 203, 204}, "n")),
            "Tried to set the MAX RISE TCO constraint, but the delay was not found in the liberty arc data.");
}

// An independent arc maps to unknown unateness: a clock-to-output keeper accepts it, a setup arc
// has no constraint values for it.
TEST_F(PhysicalArcs, IndependentUnatenessIsAcceptedOnlyForClockToOutput) {
  visitor->add_register_arc(host.atom(5), zep_arc(kClock, zep_port(1, 10, 4, 4), 2, 3, kFloats, "t"));
  RBQ_NODE* t = keeper("top|reg~t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(host.edges(host.inode(5, 7), t)[0]->get_delay()->get_stored_unateness(RBQ_CELL), 0);
  EXPECT_EQ(error_of_register_arc(5, zep_arc(kData, kClock, 0, 3, kFloats, "s")),
            "Found NON UNATE arc type when setting constraints.");
}

// On a register atom a negative arc keeps the keeper's name: the keeper of a positive arc of that
// name cannot serve it.
TEST_F(PhysicalArcs, AKeeperIsAskedForWithOneUnatenessOnly) {
  visitor->add_register_arc(host.atom(5), zep_arc(kData, kClock, 0, 0, kFloats, "k"));
  EXPECT_EQ(error_of_register_arc(5, zep_arc(kClear, kClock, 6, 1, kFloats, "k")), "unateness == prev_unateness");
}

// A buried port's node is a combinational cell node named after the port, or after its local id
// when it has no name; it is made once per (atom, local id).
TEST_F(PhysicalArcs, BuriedPortsAreCellNodesNamedByNameOrLocalId) {
  const GUMB_PHYSICAL_TIMING_PORT out = zep_port(1, 9, 4, 4);
  visitor->add_combinational_arc(host.atom(6), zep_arc(zep_port(2, 5, 7), out, 3, 0, kFloats));
  visitor->add_combinational_arc(host.atom(6), zep_arc(zep_port(2, 5, 8, -1, GUMB_ARC_OWN_ATOM, "mid"), out, 3, 0, kFloats));
  visitor->add_combinational_arc(host.atom(6), zep_arc(zep_port(2, 5, 7, -1, GUMB_ARC_OWN_ATOM, "other"), out, 3, 0, kFloats));
  RBQ_NODE* by_id = keeper("top|blk~7");
  RBQ_NODE* by_name = keeper("top|blk~mid");
  ASSERT_NE(by_id, nullptr);
  ASSERT_NE(by_name, nullptr);
  EXPECT_EQ(keeper("top|blk~other"), nullptr);
  EXPECT_FALSE(by_id->is_reg_or_latch());
  EXPECT_EQ(host.netlist().get_cell_from_atom_node_id(6)->buried_size(), 2u);
  EXPECT_EQ(zep_cell_of(host.edges(by_id, host.onode(6, 9))[0]->get_delay()).max[0], 201);
}

// An edge from one atom's port to another atom's port is recorded: the destination takes no
// second edge from that source, and no interconnect edge.
TEST_F(PhysicalArcs, CrossAtomEdgesAreRecorded) {
  visitor->add_combinational_arc(host.atom(7), zep_arc(zep_port(0, 3, 1, 1), zep_port(0, 12, 1, 1, 6), 3, 0, kFloats));
  RBQ_NODE* src = host.inode(7, 3);
  RBQ_NODE* dst = host.inode(6, 12);
  ASSERT_EQ(host.edges(src, dst).size(), 1u);
  EXPECT_TRUE(visitor->is_cross_atom_edge_destination(dst, nullptr));
  EXPECT_TRUE(visitor->is_cross_atom_edge_destination(dst, src));
  EXPECT_FALSE(visitor->is_cross_atom_edge_destination(dst, dst));
  EXPECT_FALSE(visitor->is_cross_atom_edge_destination(src, nullptr));
  EXPECT_EQ(visitor->connect_rbq_nodes_with_delay(nullptr, host.atom(7), src, dst, zep_in(3)), nullptr);
  // Only the building atom's own input term is queued, with the edge.
  ASSERT_EQ(visitor->m_pending_iterms.size(), 1u);
  EXPECT_EQ(visitor->m_pending_iterms[0].iterm->get_my_node()->get_id(), 7u);
}

// The edge of an input term into a node: none unless the term is usable and the node's output
// term depends on it; a build's edge carries delay 0 and is filed by type.
TEST_F(PhysicalArcs, EdgesOfInputTermsInABuild) {
  RBQ_NODE* out = visitor->get_or_create_comb_node_for_oterm(host.atom(7)->get_output_term_by_type(zep_out(9), 0));
  EXPECT_EQ(visitor->create_iterm_edge(nullptr, host.atom(7), out, zep_in(4), 0, zep_in(4)), nullptr) << "no term";
  EXPECT_EQ(visitor->create_iterm_edge(nullptr, host.atom(7), out, zep_in(12), 0, zep_in(12)), nullptr) << "not a port";
  RBQ_EDGE* edge = visitor->create_iterm_edge(nullptr, host.atom(7), out, zep_in(3), 0, zep_in(3));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->get_dst_node_id(), out->get_id());
  EXPECT_EQ(edge->get_src_node_id(), RBQ_NO_ID);
  EXPECT_EQ(zep_cell_of(edge->get_delay()), (ZEP_CELL{{0, 0, 0, 0}, {0, 0, 0, 0}, 0}));
  EXPECT_TRUE(visitor->m_pending_iterms.empty());
  // The edge waits for its source, which the caller would queue: give it one.
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, visitor->get_or_create_io_node(host.atom(2)->get_output_term_by_type(zep_out(9), 0)));
  EXPECT_EQ(zep_internal_error_of([&] { visitor->create_iterm_edge(nullptr, nullptr, out, zep_in(3), 0, zep_in(3)); }),
            "gnr_node != 0 && node != 0");
}

// The LUT unateness rule: with zep_vm_ignore_liberty_unateness_for_luts on, a logic cell's arc
// between its own ports takes the atom library's unateness (the cell's row: negative).
TEST_F(PhysicalArcs, LutsMayTakeTheAtomLibrarysUnateness) {
  cfg_set_value("zep_vm_ignore_liberty_unateness_for_luts", "1");
  visitor->add_combinational_arc(host.atom(7), zep_arc(zep_port(0, 3, 1, 1), zep_port(1, 9, 2, 2), 3, 0, kFloats));
  EXPECT_EQ(host.edges(host.inode(7, 3), host.onode(7, 9))[0]->get_delay()->get_stored_unateness(RBQ_CELL), 2);
  // The switch was read once: turning it off now changes nothing.
  cfg_set_value("zep_vm_ignore_liberty_unateness_for_luts", "0");
  visitor->add_combinational_arc(host.atom(7), zep_arc(zep_port(0, 3, 1, 1), zep_port(1, 9, 2, 2), 3, 0, kFloats));
  EXPECT_EQ(host.edges(host.inode(7, 3), host.onode(7, 9))[1]->get_delay()->get_stored_unateness(RBQ_CELL), 2);
  // Only logic cells: another atom keeps its arc's unateness.
  visitor->add_combinational_arc(host.atom(6), zep_arc(zep_port(0, 12, 1, 1), zep_port(1, 9, 2, 2), 3, 0, kFloats));
  EXPECT_EQ(host.edges(host.inode(6, 12), host.onode(6, 9))[0]->get_delay()->get_stored_unateness(RBQ_CELL), 1);
}

// The update-only modes find what the build made: edges between nodes, input-term nodes in the
// atom's cell, named cell nodes; a missing edge stops the call.
class PhysicalArcsUpdate : public ::testing::Test {
 protected:
  PhysicalArcsUpdate() : host(kDesign) {}
  ZEP_FAMILY_HOST host;
};

TEST_F(PhysicalArcsUpdate, UpdateOnlyModesFindWhatTheBuildMade) {
  {
    ZEP_TEST_PHYSICAL_VISITOR build(&host.args());
    build.fill_atom_id_table();
    build.add_combinational_arc(host.atom(6), zep_arc(zep_port(2, 5, 7, -1, GUMB_ARC_OWN_ATOM, "mid"), zep_port(1, 9, 4, 4), 3, 0, kFloats));
    build.add_combinational_arc(host.atom(6), zep_arc(zep_port(0, 12, 1, 1), zep_port(2, 5, 7, -1, GUMB_ARC_OWN_ATOM, "mid"), 3, 0, kFloats));
    // The term's node is found by the visitor's own table during the build.
    EXPECT_EQ(build.get_rbq_node_from_iterm(host.atom(6)->get_input_term_by_type(zep_in(12), 0)), host.inode(6, 12));
  }
  RBQ_NODE* mid = host.netlist().find_node_by_name("top|blk~mid");
  ASSERT_NE(mid, nullptr);
  host.design().set_sync_mode(2);
  ZEP_TEST_PHYSICAL_VISITOR update(&host.args());
  update.fill_atom_id_table();
  // The table is empty in an update: the term's node comes from the atom's cell.
  EXPECT_EQ(update.get_rbq_node_from_iterm(host.atom(6)->get_input_term_by_type(zep_in(12), 0)), host.inode(6, 12));
  EXPECT_EQ(update.get_rbq_node_from_iterm(host.atom(6)->get_input_term_by_type(zep_in(7), 0)), nullptr);
  EXPECT_EQ(update.create_cell_node(host.atom(6), host.atom(6)->get_instance_name(), "mid", false, false), mid);
  EXPECT_EQ(zep_internal_error_of([&] {
              update.create_cell_node(host.atom(6), host.atom(6)->get_instance_name(), "nothing", false, false);
            }),
            "search_name_id > 0");
  RBQ_EDGE* existing = host.edges(mid, host.onode(6, 9))[0];
  EXPECT_EQ(update.connect_rbq_nodes_with_delay(nullptr, host.atom(6), mid, host.onode(6, 9), zep_in(3)), existing);
  EXPECT_EQ(zep_internal_error_of([&] {
              update.connect_rbq_nodes_with_delay(nullptr, host.atom(6), host.onode(6, 9), mid, zep_in(3));
            }),
            " ATOM Type: ATOM_TYPE_437 (atom id 6) does not have the same edge in update_timing_netlist");
  // A source flagged 0x10000 with a one-fanin destination: the edge into the destination from
  // the source's first fanout destination.
  RBQ_NODE* in12 = host.inode(6, 12);
  in12->set_flag(0x10000);
  EXPECT_EQ(update.connect_rbq_nodes_with_delay(nullptr, host.atom(6), in12, host.onode(6, 9), zep_in(3)), existing);
  // An update replays the arc: the build's edge gets the new values, nothing is added.
  const uint32_t edges = host.netlist().num_edges();
  update.add_combinational_arc(host.atom(6), zep_arc(zep_port(2, 5, 7, -1, GUMB_ARC_OWN_ATOM, "mid"), zep_port(1, 9, 4, 4), 3, 0,
                                                     {301, 302, 303, 304, 401, 402, 403, 404}));
  EXPECT_EQ(host.netlist().num_edges(), edges);
  EXPECT_EQ(zep_cell_of(existing->get_delay()).max[3], 404);
  EXPECT_TRUE(update.m_pending_iterms.empty());
}

// Arc values become picoseconds by the conversion's rule: the float widened, times 1e12, plus
// 0.5, truncated toward zero. A negative value therefore loses one picosecond: -100 ps, held as
// the float nearest to -1e-10 s, comes out -99.
TEST_F(PhysicalArcs, NegativeArcValuesComeOutOnePicosecondLess) {
  visitor->add_combinational_arc(host.atom(6), zep_arc(kData, zep_port(1, 9, 4, 4), 3, 0, {-100, -1, -12345, 100, -200, 2, 3, 4}));
  const ZEP_CELL c = zep_cell_of(host.edges(host.inode(6, 12), host.onode(6, 9))[0]->get_delay());
  EXPECT_EQ(std::vector<int32_t>(c.min, c.min + 4), (std::vector<int32_t>{-99, 0, -12344, 100}));
  EXPECT_EQ(std::vector<int32_t>(c.max, c.max + 4), (std::vector<int32_t>{-199, 2, 3, 4}));
}

// Both kinds of arc record the edges that leave the atom: a clock-to-output keeper driving another
// atom's output port, and a combinational arc into another atom's port. A combinational arc into
// a port of the atom itself queues that input term, with no edge.
TEST_F(PhysicalArcs, ArcsLeavingTheAtomAreRecordedAndOwnInputsQueued) {
  visitor->add_register_arc(host.atom(5), zep_arc(kClock, zep_port(1, 9, 4, 4, 6), 2, 0, kFloats, "t"));
  RBQ_NODE* keeper_t = keeper("top|reg~t");
  ASSERT_NE(keeper_t, nullptr);
  EXPECT_TRUE(visitor->is_cross_atom_edge_destination(host.onode(6, 9), keeper_t));
  visitor->m_pending_iterms.clear();
  visitor->add_combinational_arc(host.atom(6), zep_arc(kData, zep_port(0, 7, 5, 5), 3, 0, kFloats));
  ASSERT_EQ(visitor->m_pending_iterms.size(), 2u);
  EXPECT_EQ(visitor->m_pending_iterms[0].iterm, host.atom(6)->get_input_term_by_type(zep_in(12), 0));
  EXPECT_NE(visitor->m_pending_iterms[0].cell_edge, nullptr);
  EXPECT_EQ(visitor->m_pending_iterms[1].iterm, host.atom(6)->get_input_term_by_type(zep_in(7), 0));
  EXPECT_EQ(visitor->m_pending_iterms[1].cell_edge, nullptr);
}
