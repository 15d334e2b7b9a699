// The incremental rebuild against a fresh full build of the changed design, and its single
// steps: PLL atoms always rebuilt, the host's re-visit ids, removal of cells with their edges and
// the dangling fanout they leave, grouping of logged ids and the consistency check.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_managers.h"
#include "rebuild_test_support.h"

namespace {

constexpr DB_INPUT_PORT_TYPE DATA = static_cast<DB_INPUT_PORT_TYPE>(12);
constexpr DB_OUTPUT_PORT_TYPE COMB = static_cast<DB_OUTPUT_PORT_TYPE>(9);
constexpr DB_OUTPUT_PORT_TYPE PAD = static_cast<DB_OUTPUT_PORT_TYPE>(116);

void full_build(REBUILD_HOST& host) {
  host.args().sync_mode = RBQ_NETLIST_SYNC_FULL_BUILD;
  REBUILD_VISITOR v(&host.args());
  v.build_rbq_netlist();
}

void rebuild(REBUILD_HOST& host, std::vector<uint32_t>& logged, std::vector<uint32_t>* revisit = nullptr) {
  host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  host.args().atom_id_vec = &logged;
  host.args().revisit_node_id_vec = revisit;
  REBUILD_VISITOR v(&host.args());
  v.rebuild_rbq_netlist();
}

GNR_ATOM_ITERM* iterm_of(FX_DESIGN& d, uint32_t atom, uint16_t index) {
  return d.netlist().get_atom(atom)->get_input_term_by_type(DATA, index);
}

// A 409 block (one data input per source, one output).
GNR_ATOM_NODE* add_block(FX_DESIGN& d, uint32_t id, const char* path,
                         std::vector<std::pair<uint32_t, DB_OUTPUT_PORT_TYPE>> sources) {
  GNR_ATOM_NODE* a = d.add_atom(id, 409, path);
  d.netlist().add_oterm(a, COMB, 0);
  for (uint16_t i = 0; i < sources.size(); ++i) {
    d.netlist().add_iterm(a, DATA, i);
    EXPECT_TRUE(d.connect(id, DATA, i, sources[i].first, sources[i].second, 0));
  }
  return a;
}

void change_delay(FX_DESIGN& d, uint32_t atom, uint16_t index, int32_t max_ps, int32_t min_ps) {
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = max_ps;
    ic.min[k] = min_ps;
  }
  iterm_of(d, atom, index)->set_delay(ic);
}

struct CHANGE {
  const char* what;
  std::function<void(FX_DESIGN&)> apply;
  std::vector<uint32_t> logged;
};

// Atom 5 is replaced by atom 12 as the driver of atom 6's first input; atom 6 is not logged: its
// input is reconnected because it lost its driver.
void replace_driver(FX_DESIGN& d) {
  d.netlist().remove_atom(5);
  add_block(d, 12, "top|mid2", {{4, COMB}});
  EXPECT_TRUE(d.connect(6, DATA, 0, 12, COMB, 0));
}

const CHANGE s_changes[] = {
    {"an atom's delays changed", [](FX_DESIGN& d) { change_delay(d, 5, 0, 611, 591); }, {5}},
    {"an atom removed", [](FX_DESIGN& d) { d.netlist().remove_atom(8); }, {8}},
    {"an atom removed with its load", [](FX_DESIGN& d) { d.netlist().remove_atom(5); }, {5, 6}},
    {"atoms added",
     [](FX_DESIGN& d) {
       add_block(d, 10, "top|new", {{8, COMB}});
       add_block(d, 11, "top|new_load", {{10, COMB}});
     },
     {10, 11}},
    {"a driver replaced", replace_driver, {5, 12}},
    {"all together",
     [](FX_DESIGN& d) {
       change_delay(d, 3, 1, 411, 391);
       add_block(d, 10, "top|new", {{8, COMB}});
       add_block(d, 11, "top|new_load", {{10, COMB}});
       replace_driver(d);
     },
     {3, 10, 11, 5, 12}},
};

TEST(RebuildIncremental, MatchesAFullBuildOfTheChangedDesign) {
  const std::string fx = zep_fixture_text("rebuild_chain.fx");
  for (const CHANGE& c : s_changes) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    {
      REBUILD_HOST fresh(fx.c_str());
      c.apply(fresh.design());
      full_build(fresh);
      expected = zep_netlist_shape(fresh.netlist());
    }
    REBUILD_HOST host(fx.c_str());
    full_build(host);
    const std::vector<std::string> before = zep_netlist_shape(host.netlist());
    std::vector<std::string> keys_before;
    for (uint32_t i = 0; i < host.netlist().node_table_size(); ++i)
      keys_before.push_back(zep_node_key(host.netlist(), host.netlist().get_node_by_id(i)));

    c.apply(host.design());
    std::vector<uint32_t> logged = c.logged;
    rebuild(host, logged);

    EXPECT_NE(before, expected);  // the change is visible in a full build
    EXPECT_EQ(zep_netlist_shape(host.netlist()), expected);
    EXPECT_EQ(zep_dangling_edges(host.netlist()), std::vector<std::string>{});

    // Nodes of atoms that were neither logged nor PLL atoms keep their ids (the id-space steps
    // are not asked for).
    std::set<uint32_t> touched(c.logged.begin(), c.logged.end());
    touched.insert(7);
    for (uint32_t i = 0; i < keys_before.size(); ++i) {
      const RBQ_NODE* n = host.netlist().get_node_by_id(i);
      const std::string& key = keys_before[i];
      const size_t at = key.find(" atom=");
      const uint32_t atom = static_cast<uint32_t>(std::stoul(key.substr(at + 6)));
      if (touched.count(atom)) continue;
      ASSERT_NE(n, nullptr) << key;
      EXPECT_EQ(zep_node_key(host.netlist(), n), key);
    }
  }
}

TEST(RebuildIncremental, EveryPllAtomIsRebuiltAndTheCheckDoesNotFlagIt) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  cfg_set_value("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild", "on");
  full_build(host);
  RBQ_NODE* pll_out = host.netlist().get_rbq_node_from_oterm(
      host.design().netlist().get_atom(7)->get_output_term_by_type(COMB, 0));
  ASSERT_NE(pll_out, nullptr);
  const uint32_t old_id = pll_out->get_id();
  const std::vector<std::string> before = zep_netlist_shape(host.netlist());

  std::vector<uint32_t> logged;  // nothing logged
  rebuild(host, logged);
  EXPECT_EQ(logged, std::vector<uint32_t>{7});
  EXPECT_EQ(host.netlist().get_node_by_id(old_id), nullptr);
  RBQ_NODE* rebuilt = host.netlist().get_rbq_node_from_oterm(
      host.design().netlist().get_atom(7)->get_output_term_by_type(COMB, 0));
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_GT(rebuilt->get_id(), old_id);
  EXPECT_EQ(zep_netlist_shape(host.netlist()), before);
}

TEST(RebuildIncremental, HostReVisitIdsAreVisited) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  full_build(host);
  const std::vector<std::string> before = zep_netlist_shape(host.netlist());
  // Take away the interconnect edge into atom 6's first input; the host names that node.
  RBQ_NODE* input = host.netlist().get_rbq_node_from_iterm(iterm_of(host.design(), 6, 0));
  ASSERT_NE(input, nullptr);
  ASSERT_EQ(input->fanin_edges_size(), 1u);
  host.netlist().delete_edge(host.netlist().get_edge_by_id(*input->begin_fanin()));

  // Ids of a removed node or beyond the table are skipped.
  std::vector<uint32_t> revisit = {input->get_id(), host.netlist().node_table_size() + 5};
  std::vector<uint32_t> logged = {8};  // its input node goes away
  const uint32_t removed_input = host.netlist().get_rbq_node_from_iterm(iterm_of(host.design(), 8, 0))->get_id();
  revisit.push_back(removed_input);
  rebuild(host, logged, &revisit);
  EXPECT_EQ(input->fanin_edges_size(), 1u);
  EXPECT_EQ(zep_netlist_shape(host.netlist()), before);
}

TEST(RebuildIncremental, AReVisitIdWithoutInputTermIsAnInternalError) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  full_build(host);
  RBQ_NODE* output = host.netlist().get_rbq_node_from_oterm(
      host.design().netlist().get_atom(3)->get_output_term_by_type(COMB, 0));
  std::vector<uint32_t> revisit = {output->get_id()};
  std::vector<uint32_t> logged;
  EXPECT_EQ(zep_internal_error_of([&] { rebuild(host, logged, &revisit); }), "iterm != 0");
}

TEST(RebuildIncremental, RemovedAtomTakesItsNodesEdgesAndRecordsAndLeavesNoDanglingFanout) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  full_build(host);
  RBQ_NETLIST& nl = host.netlist();
  // The removed atom's cell, and every edge with an end in it.
  const RBQ_NETLIST_CELL* cell = nl.get_cell_from_atom_node_id(4);
  ASSERT_NE(cell, nullptr);
  std::set<uint32_t> cell_nodes;
  for (const uint32_t* it = cell->begin_input(); it != cell->end_input(); ++it) cell_nodes.insert(*it);
  for (const uint32_t* it = cell->begin_buried(); it != cell->end_buried(); ++it) cell_nodes.insert(*it);
  for (const uint32_t* it = cell->begin_output(); it != cell->end_output(); ++it) cell_nodes.insert(*it);
  uint32_t cell_edges = 0;
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (e && (cell_nodes.count(e->get_src_node_id()) || cell_nodes.count(e->get_dst_node_id()))) ++cell_edges;
  }
  RBQ_NODE* driver = nl.get_rbq_node_from_oterm(host.design().netlist().get_atom(3)->get_output_term_by_type(COMB, 0));
  ASSERT_EQ(driver->fanout_edges_size(), 2u);  // both into atom 4
  RBQ_AUTO_CONSTRAINT_INFO_MGR* aci = nl.get_auto_constraint_info_mgr();
  RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(aci, 4, MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO));
  RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(aci, 3, MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO));

  const uint32_t nodes_before = nl.num_nodes();
  const uint32_t edges_before = nl.num_edges();
  // Atom 4 is deleted together with the loads it drove (5 and 6 lose an input each).
  host.design().netlist().remove_atom(4);
  std::vector<uint32_t> logged = {4};
  {
    host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
    host.args().atom_id_vec = &logged;
    REBUILD_VISITOR v(&host.args());
    v.fill_atom_id_table();
    v.group_atom_ids();
    EXPECT_EQ(v.deleted_ids().size(), 1u);
    v.remove_changed_and_deleted_atoms();
    EXPECT_EQ(nl.num_nodes(), nodes_before - cell_nodes.size());
    EXPECT_EQ(nl.num_edges(), edges_before - cell_edges);
    // Every removal is counted: deleted edges and those the dangling clean-up took.
    EXPECT_EQ(v.get_removed_node_count(), cell_nodes.size());
    EXPECT_EQ(v.get_removed_edge_count(), cell_edges);
    EXPECT_EQ(nl.get_cell_from_atom_node_id(4), nullptr);
    EXPECT_EQ(driver->fanout_edges_size(), 0u);
    EXPECT_EQ(zep_dangling_edges(nl), std::vector<std::string>{});
    // The inputs atom 4 drove are to be visited again; they all survive.
    EXPECT_EQ(v.revisit_ids().size(), 2u);
    for (auto it = v.revisit_ids().begin(); it != v.revisit_ids().end(); ++it)
      EXPECT_NE(nl.get_node_by_id(static_cast<uint32_t>(*it)), nullptr);
  }
  EXPECT_EQ(aci->count(4), 0u);
  EXPECT_EQ(aci->count(3), 1u);
}

// A node of another atom that feeds a removed buried node keeps no edge without destination.
TEST(RebuildIncremental, EdgesFromOtherAtomsIntoRemovedNodesAreRemoved) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  full_build(host);
  RBQ_NETLIST& nl = host.netlist();
  const RBQ_NETLIST_CELL* cell = nl.get_cell_from_atom_node_id(5);
  RBQ_NODE* buried = nl.get_node_by_id(*cell->begin_buried());
  RBQ_NODE* pad = nl.get_rbq_node_from_oterm(host.design().netlist().get_atom(2)->get_output_term_by_type(PAD, 0));
  RBQ_EDGE* extra = nl.create_edge(12);
  extra->get_delay()->set_delay(::RBQ_CELL, 5, 5, 5, 5);
  extra->set_src_node_id(pad->get_id());
  extra->set_dst_node_id(buried->get_id());
  pad->get_fanout_edges().add(extra);
  buried->add_synch_edge_for_reg(extra);
  const uint32_t pad_fanout = pad->fanout_edges_size();

  std::vector<uint32_t> logged = {5};
  rebuild(host, logged);
  EXPECT_EQ(pad->fanout_edges_size(), pad_fanout - 1);
  EXPECT_EQ(zep_dangling_edges(nl), std::vector<std::string>{});
}

TEST(RebuildIncremental, LoggedIdsAreGroupedOnce) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  full_build(host);
  host.design().netlist().remove_atom(8);
  add_block(host.design(), 10, "top|new", {{6, COMB}});
  // changed, deleted, added, in neither netlist, logged twice
  std::vector<uint32_t> logged = {4, 8, 10, 500, 4, 10};
  host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  host.args().atom_id_vec = &logged;
  REBUILD_VISITOR v(&host.args());
  v.fill_atom_id_table();
  v.group_atom_ids();
  EXPECT_EQ(v.changed_ids().size(), 1u);
  EXPECT_TRUE(v.changed_ids().contains(4));
  EXPECT_EQ(v.deleted_ids().size(), 1u);
  EXPECT_TRUE(v.deleted_ids().contains(8));
  EXPECT_EQ(v.added_ids().size(), 1u);
  EXPECT_TRUE(v.added_ids().contains(10));
}

TEST(RebuildIncremental, IdTablesFollowTheNodes) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  full_build(host);
  GNR_ATOM_OTERM* oterm = host.design().netlist().get_atom(4)->get_output_term_by_type(COMB, 0);
  const int32_t id = oterm->get_rbq_node_id();
  oterm->set_rbq_node_id(-1);
  std::vector<uint32_t> logged;
  host.args().atom_id_vec = &logged;
  host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  REBUILD_VISITOR v(&host.args());
  v.refresh_oterm_rbq_node_ids();
  EXPECT_EQ(oterm->get_rbq_node_id(), id);
  v.rebuild_iterm_node_hash();
  GNR_ATOM_ITERM* iterm = iterm_of(host.design(), 6, 1);
  ASSERT_TRUE(v.iterm_hash().contains(iterm));
  EXPECT_EQ(v.iterm_hash()[iterm], static_cast<int>(host.netlist().get_rbq_node_from_iterm(iterm)->get_id()));
}

TEST(RebuildIncremental, ConsistencyCheckPassesOnASoundRebuildAndReportsAnUnloggedChange) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  cfg_set_value("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild", "on");
  full_build(host);
  EXPECT_EQ(host.netlist().get_gnr_atom_hash_manager()->size(), host.design().netlist().size());

  // Sound: everything changed is logged.
  host.design().netlist().remove_atom(8);
  std::vector<uint32_t> logged = {8, 9};  // 9 lost the source of an input
  EXPECT_EQ(zep_internal_error_of([&] { rebuild(host, logged); }), "");

  // Planted: atom 6 gains nothing but loses its second input's source without being logged.
  host.design().netlist().remove_atom(4);
  std::vector<uint32_t> only_four = {4, 5};
  EXPECT_EQ(zep_internal_error_of([&] { rebuild(host, only_four); }),
            "ZEP has detected a change in the untainted nodes of the GNR netlist for atom_id=6, its likely "
            "someone forgot to log an atom change correctly\n");
}

TEST(RebuildIncremental, WithTheCheckOffTheConnectivityHashIsNotTouched) {
  REBUILD_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  cfg_unset_value("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild");
  full_build(host);
  EXPECT_EQ(host.netlist().get_gnr_atom_hash_manager()->size(), 0u);
  host.design().netlist().remove_atom(4);
  std::vector<uint32_t> only_four = {4};
  EXPECT_EQ(zep_internal_error_of([&] { rebuild(host, only_four); }), "");
  EXPECT_EQ(host.netlist().get_gnr_atom_hash_manager()->size(), 0u);
}

}  // namespace
