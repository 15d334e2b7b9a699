// The physical visitor's incremental rebuild on the shipped example: rebuilding changed atoms
// (keepers with Liberty constraints among them) equals a fresh full build; the
// visited-atom marks of the rebuild and the update; the walk through routing-element chain nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvs_rbq/rbq_managers.h"
#include "physical_test_support.h"

namespace {

const std::string kExample = std::string(ZEP_EXAMPLE_DIR) + "/physical.fx";
constexpr uint32_t CLKBUF = 10, LUT = 25, FF = 30, RAM = 35;

size_t constraints(ZEP_FAMILY_HOST& host) { return host.netlist().get_liberty_constraint_manager()->size(); }

}  // namespace

TEST(PhysicalRebuild, RebuildingKeepersEqualsAFreshBuild) {
  // Each row: the atoms changed (their input delays).
  struct ROW {
    std::vector<uint32_t> changed;
  } rows[] = {{{FF}}, {{FF, RAM, CLKBUF}}, {{LUT, RAM}}};
  for (const ROW& row : rows) {
    ZEP_FAMILY_HOST host(kExample);
    ASSERT_EQ(host.run_full(), "");
    std::vector<uint32_t> ids;
    for (uint32_t id : row.changed) {
      GNR_ATOM_NODE* atom = host.atom(id);
      for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it)
        if ((*it)->get_source()) zep_set_ic(*it, 90 + static_cast<int32_t>(id), 10);
      ids.push_back(id);
    }
    msg_clear_debug_lines();
    ASSERT_EQ(host.run_rebuild(ids), "") << ids.size();
    EXPECT_EQ(host.shape(), host.fresh_build_shape()) << ids.size();
    EXPECT_TRUE(host.netlist().dangling_ids().empty()) << ids.size();
    EXPECT_TRUE(host.netlist().unjoined_edges().empty()) << ids.size();
  }
}

TEST(PhysicalRebuild, TheKeepersConstraintsAreMadeAgain) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  const size_t before = constraints(host);
  ASSERT_GT(before, 0u);
  ASSERT_EQ(host.run_rebuild({FF}), "");
  EXPECT_EQ(constraints(host), before);
}

TEST(PhysicalRebuild, TheShareOfChangedAtomsIsPrinted) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  const size_t atoms = host.design().netlist().size();
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_rebuild({FF, LUT, RAM}), "");
  const std::string text = mem_format("Rebuilding 3 / %d atoms in the atom_netlist (%d percent of atoms)",
                                      static_cast<int>(atoms), static_cast<int>(300.0f / static_cast<float>(atoms)));
  EXPECT_EQ(zep_count_text(text), 1);
}

TEST(PhysicalRebuild, AnUpdateMarksOnlyTheListedAtomsForBuilding) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  ZEP_ATOM_VECTOR listed = {host.atom(FF), host.atom(LUT), host.atom(FF)};
  ZEP_CALL_ARGS args = host.args();
  args.atom_vec = &listed;
  ZEP_TEST_PHYSICAL_VISITOR v(&args);
  v.mark_atoms_for_update();
  for (auto it = host.design().netlist().begin_node_list(); it != host.design().netlist().end_node_list(); ++it) {
    if (!*it) continue;
    const uint32_t id = (*it)->get_id();
    auto* mark = v.m_visited_atoms.find(id);
    ASSERT_NE(mark, nullptr) << id;
    EXPECT_EQ(mark->value, id != FF && id != LUT) << id;
  }
}

TEST(PhysicalRebuild, TheRemoversOfTheCoreAreReplaced) {
  ZEP_FAMILY_HOST host(kExample);
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  ZEP_NODE_VECTOR nodes;
  ZEP_EDGE_VECTOR edges;
  EXPECT_EQ(zep_internal_error_of([&] { v.remove_input_nodes(nodes, edges); }), "Unsupported function");
  EXPECT_EQ(zep_internal_error_of([&] { v.remove_buried_nodes(nodes, edges); }), "Unsupported function");
  EXPECT_EQ(zep_internal_error_of([&] { v.remove_output_nodes(nodes, edges); }), "Unsupported function");
  EXPECT_EQ(zep_internal_error_of([&] { v.delete_input_list_nodes(nullptr, &edges, 0); }), "input_list != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.delete_buried_list_nodes(nullptr, &edges, 0); }), "buried_list != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.delete_output_list_nodes(nullptr, &edges, 0); }), "output_list != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.check_buried_input_ic_edges(nullptr, &edges); }), "buried_list != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.remove_atom_cell(nullptr, edges); }), "cell");
}

TEST(PhysicalRebuild, RebuildingAfterAnAtomIsRemovedEqualsAFreshBuild) {
  // Each row: a design, the atom removed from it and the atoms logged (the removed atom alone,
  // or with the atoms that drove it or that it drove).
  const std::string velmorin = std::string(ZEP_EXAMPLE_DIR) + "/velmorin.fx";
  struct ROW {
    const std::string* design;
    uint32_t removed;
    std::vector<uint32_t> logged;
  } rows[] = {
      {&kExample, 41, {41}},      // a virtual output pin of a logic cell
      {&kExample, 41, {41, 20}},  // ... with that cell, whose carry arc another cell holds
      {&kExample, 2, {2, 20, 35}},  // a virtual input pin with its loads
      {&kExample, 4, {4}},          // a virtual input pin of a LUT
      {&kExample, 1, {1, 10}},      // the clock pin with the clock buffer
      {&velmorin, 40, {40, 6}},     // a virtual output pin with the input buffer that drove it
      {&velmorin, 1, {1, 11}},      // the reference clock pin with the PLL
      {&velmorin, 2, {2}},          // a virtual input pin of the output buffer
      {&velmorin, 2, {2, 20}},
      {&velmorin, 22, {22, 20}},    // an output pad with its output buffer
      {&velmorin, 5, {5, 6}},       // an input pad with its input buffer
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(testing::Message() << *row.design << " without atom " << row.removed << ", " << row.logged.size()
                                     << " atoms logged");
    ZEP_FAMILY_HOST host(*row.design);
    ASSERT_EQ(host.run_full(), "");
    host.design().netlist().remove_atom(row.removed);
    const std::string error = host.run_rebuild(row.logged);
    EXPECT_EQ(error, "");
    if (!error.empty()) continue;
    EXPECT_EQ(host.shape(), host.fresh_build_shape());
    EXPECT_EQ(host.netlist().get_cell_from_atom_node_id(row.removed), nullptr);
    EXPECT_TRUE(host.netlist().get_io_port_node_range_from_atom_node_id(row.removed).empty());
    EXPECT_TRUE(host.netlist().dangling_ids().empty());
    EXPECT_TRUE(host.netlist().unjoined_edges().empty());
  }
}

TEST(PhysicalRebuild, RebuildingOneCellOfACarryChainEqualsAFreshBuild) {
  // The carry arc into the second cell is the first cell's, the sum arc from the first cell's
  // input the second cell's: either cell alone is rebuilt with the other.
  for (uint32_t cell : {20u, 21u}) {
    ZEP_FAMILY_HOST host(kExample);
    ASSERT_EQ(host.run_full(), "");
    ASSERT_EQ(host.run_rebuild({cell}), "") << cell;
    EXPECT_EQ(host.shape(), host.fresh_build_shape()) << cell;
    EXPECT_EQ(host.edges(host.onode(20, 0), host.inode(21, 2)).size(), 1u) << cell;
    EXPECT_EQ(host.edges(host.inode(20, 3), host.onode(21, 8)).size(), 1u) << cell;
    EXPECT_TRUE(host.netlist().unjoined_edges().empty()) << cell;
  }
}
