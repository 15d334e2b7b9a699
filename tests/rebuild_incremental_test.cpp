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

void full_build(ZEP_TEST_HOST& host) {
  host.args().sync_mode = RBQ_NETLIST_SYNC_FULL_BUILD;
  REBUILD_VISITOR v(&host.args());
  v.build_rbq_netlist();
}

void rebuild(ZEP_TEST_HOST& host, std::vector<uint32_t>& logged, std::vector<uint32_t>* revisit = nullptr) {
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
      ZEP_TEST_HOST fresh(fx.c_str());
      c.apply(fresh.design());
      full_build(fresh);
      expected = zep_netlist_shape(fresh.netlist());
    }
    ZEP_TEST_HOST host(fx.c_str());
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
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});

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
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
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

// After a full build: the node of atom 6's first input, which holds one interconnect edge.
RBQ_NODE* built_sink_input(ZEP_TEST_HOST& host) {
  full_build(host);
  RBQ_NODE* input = host.netlist().get_rbq_node_from_iterm(iterm_of(host.design(), 6, 0));
  EXPECT_NE(input, nullptr);
  EXPECT_EQ(input ? input->fanin_edges_size() : 0u, 1u);
  return input;
}

TEST(RebuildIncremental, HostReVisitIdsAreVisited) {
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  RBQ_NODE* input = built_sink_input(host);
  ASSERT_NE(input, nullptr);
  const std::vector<std::string> before = zep_netlist_shape(host.netlist());
  // Take away the interconnect edge into atom 6's first input; the host names that node.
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
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  full_build(host);
  RBQ_NODE* output = host.netlist().get_rbq_node_from_oterm(
      host.design().netlist().get_atom(3)->get_output_term_by_type(COMB, 0));
  std::vector<uint32_t> revisit = {output->get_id()};
  std::vector<uint32_t> logged;
  EXPECT_EQ(zep_internal_error_of([&] { rebuild(host, logged, &revisit); }), "iterm != 0");
}

TEST(RebuildIncremental, RemovedAtomTakesItsNodesEdgesAndRecordsAndLeavesNoDanglingFanout) {
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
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
    EXPECT_EQ(nl.dangling_ids(), std::vector<std::string>{});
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
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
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
  EXPECT_EQ(nl.dangling_ids(), std::vector<std::string>{});
}

TEST(RebuildIncremental, LoggedIdsAreGroupedOnce) {
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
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
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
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
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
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
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  cfg_unset_value("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild");
  full_build(host);
  EXPECT_EQ(host.netlist().get_gnr_atom_hash_manager()->size(), 0u);
  host.design().netlist().remove_atom(4);
  std::vector<uint32_t> only_four = {4};
  EXPECT_EQ(zep_internal_error_of([&] { rebuild(host, only_four); }), "");
  EXPECT_EQ(host.netlist().get_gnr_atom_hash_manager()->size(), 0u);
}

}  // namespace

namespace {

// The atom-id table of a rebuild: sized by the atom netlist's own largest id, even after a design
// with an atom id near the limit made the atom library's next free id huge; without an atom
// netlist in the block, the netlist of the chip entry that the first listed atom belongs to.
TEST(RebuildAtomIdTable, SizedByTheNetlistsOwnLargestId) {
  {
    ZEP_TEST_HOST big("family 7\natomtype 409\natom 16777215 409 top|far\n");
    EXPECT_EQ(GNR_ATOM_NODE::s_next_id, 16777216u);
  }
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  std::vector<uint32_t> logged;
  host.args().atom_id_vec = &logged;
  REBUILD_VISITOR v(&host.args());
  v.fill_atom_id_table();
  ASSERT_EQ(v.atom_of_id().size(), 10u);  // ids 1 to 9
  EXPECT_EQ(v.atom_of_id()[0], nullptr);
  for (uint32_t id = 1; id <= 9; ++id) EXPECT_EQ(v.atom_of_id()[id], host.design().netlist().get_atom(id)) << id;
}

TEST(RebuildAtomIdTable, WithoutAnAtomNetlistTheFirstListedAtomsChipEntryGivesIt) {
  ZEP_TEST_HOST host((zep_fixture_text("rebuild_chain.fx") + "chip_option 1 1\n").c_str());
  GNR_ATOM_NETLIST& atoms = host.design().netlist();
  std::vector<GNR_ATOM_NODE*> listed = {atoms.get_atom(5)};
  host.args().atom_netlist = nullptr;
  host.args().atom_vec = &listed;
  REBUILD_VISITOR v(&host.args());
  v.fill_atom_id_table();
  EXPECT_EQ(v.atom_netlist(), &atoms);
  ASSERT_EQ(v.atom_of_id().size(), 10u);
  EXPECT_EQ(v.atom_of_id()[9], atoms.get_atom(9));

  // No list: nothing to fill. A first atom without a chip entry: internal error.
  std::vector<GNR_ATOM_NODE*> none;
  host.args().atom_vec = &none;
  REBUILD_VISITOR empty(&host.args());
  empty.fill_atom_id_table();
  EXPECT_TRUE(empty.atom_of_id().empty());
  EXPECT_EQ(empty.atom_netlist(), nullptr);
  GNR_ATOM_NETLIST loose;
  GNR_ATOM_NODE* orphan = loose.create_atom(1, 409);
  std::vector<GNR_ATOM_NODE*> orphans = {orphan};
  host.args().atom_vec = &orphans;
  REBUILD_VISITOR lost(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { lost.fill_atom_id_table(); }), "chip_entry");
}

}  // namespace

namespace {

// A rebuild visitor that records its steps in the order they run.
class STEP_VISITOR : public REBUILD_VISITOR {
 public:
  using REBUILD_VISITOR::REBUILD_VISITOR;
  std::vector<std::string> steps;
#define ZEP_RECORDED_STEP(name)     \
  void name() override {            \
    steps.push_back(#name);         \
    REBUILD_VISITOR::name();        \
  }
  ZEP_RECORDED_STEP(fill_atom_id_table)
  ZEP_RECORDED_STEP(scan_atom_netlist)
  ZEP_RECORDED_STEP(group_atom_ids)
  ZEP_RECORDED_STEP(remove_changed_and_deleted_atoms)
  ZEP_RECORDED_STEP(add_ids_to_revisit_set)
  ZEP_RECORDED_STEP(refresh_oterm_rbq_node_ids)
  ZEP_RECORDED_STEP(rebuild_iterm_node_hash)
  ZEP_RECORDED_STEP(rebuild_changed_atoms)
  ZEP_RECORDED_STEP(revisit_changed_iterms)
  ZEP_RECORDED_STEP(condense_rbq_id_space)
  ZEP_RECORDED_STEP(update_interconnect_delays)
  ZEP_RECORDED_STEP(check_untainted_atoms)
#undef ZEP_RECORDED_STEP
  void update_pll_timing_for_atoms(ZEP_ATOM_VECTOR* atoms) override {
    steps.push_back("update_pll_timing_for_atoms");
    REBUILD_VISITOR::update_pll_timing_for_atoms(atoms);
  }
};

// Edges made by hand into a built netlist.
RBQ_EDGE* add_edge(RBQ_NETLIST& nl, RBQ_NODE* src, RBQ_NODE* dst, int32_t element) {
  RBQ_EDGE* e = nl.create_edge(9662);
  if (element != RBQ_NO_ELEMENT) e->get_delay()->set_delay(element, 5, 5, 5, 5);
  e->set_src_node_id(src->get_id());
  e->set_dst_node_id(dst->get_id());
  src->get_fanout_edges().add(e);
  dst->get_fanin_edges().add(e);
  return e;
}

// Two nodes that drive each other: a combinational cycle the rebuild's cycle removal breaks.
void add_cycle(RBQ_NETLIST& nl) {
  RBQ_NODE* a = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO), false, 0);
  RBQ_NODE* b = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO), false, 0);
  add_edge(nl, a, b, RBQ_CELL);
  add_edge(nl, b, a, RBQ_CELL);
}

std::vector<std::string> rebuild_steps(ZEP_TEST_HOST& host, std::vector<uint32_t> logged) {
  host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  host.args().atom_id_vec = &logged;
  STEP_VISITOR v(&host.args());
  v.rebuild_rbq_netlist_for_atoms();
  return v.steps;
}

// The steps in their order; the interconnect delays are annotated again only after the cycle
// removal broke a cycle, and the id-space steps run again only when both the switch and the
// block's flag ask for it.
TEST(RebuildSteps, RunInTheirOrder) {
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  host.design().set_flag("rerun_id_space", true);
  host.refill();
  full_build(host);
  add_cycle(host.netlist());
  EXPECT_EQ(rebuild_steps(host, {5}),
            (std::vector<std::string>{"fill_atom_id_table", "scan_atom_netlist", "group_atom_ids",
                                      "remove_changed_and_deleted_atoms", "add_ids_to_revisit_set",
                                      "refresh_oterm_rbq_node_ids", "rebuild_iterm_node_hash", "rebuild_changed_atoms",
                                      "revisit_changed_iterms", "condense_rbq_id_space", "rebuild_iterm_node_hash",
                                      "refresh_oterm_rbq_node_ids", "update_interconnect_delays",
                                      "update_pll_timing_for_atoms", "check_untainted_atoms"}));
}

TEST(RebuildSteps, InterconnectDelaysAgainOnlyAfterACycleWasBroken) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "with a cycle" : "without a cycle");
    ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
    full_build(host);
    if (loop) add_cycle(host.netlist());
    const uint32_t edges = host.netlist().num_edges();
    const std::vector<std::string> steps = rebuild_steps(host, {5});
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "update_interconnect_delays"), loop ? 1 : 0);
    EXPECT_EQ(host.netlist().num_edges(), loop ? edges - 1 : edges);  // the cycle lost one edge
  }
}

struct CONDENSE_CASE {
  const char* name;
  const char* condense_switch;
  bool rerun_flag;
  bool runs;
};
void PrintTo(const CONDENSE_CASE& c, std::ostream* os) { *os << c.name; }

class RebuildCondense : public ::testing::TestWithParam<CONDENSE_CASE> {};

// The switch is read once per library life: each case runs in a process of its own.
TEST_P(RebuildCondense, IdSpaceStepsRunAgainOnlyWithSwitchAndFlag) {
  const CONDENSE_CASE& c = GetParam();
  cfg_set_value("zep_condense_rbq_id_space_during_incremental_rbq_netlist_rebuilds", c.condense_switch);
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  host.design().set_flag("rerun_id_space", c.rerun_flag);
  host.refill();
  full_build(host);
  const std::vector<std::string> steps = rebuild_steps(host, {5});
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "rebuild_iterm_node_hash"), c.runs ? 2 : 1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "refresh_oterm_rbq_node_ids"), c.runs ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RebuildCondense,
                         ::testing::Values(CONDENSE_CASE{"switch_on_flag_on", "on", true, true},
                                           CONDENSE_CASE{"switch_on_flag_off", "on", false, false},
                                           CONDENSE_CASE{"switch_off_flag_on", "off", true, false},
                                           CONDENSE_CASE{"switch_off_flag_off", "off", false, false}),
                         [](const ::testing::TestParamInfo<CONDENSE_CASE>& i) { return std::string(i.param.name); });

// A node the host names for a re-visit that still holds its interconnect edge loses it before the
// term is visited again: the input ends with the one edge from its current driver.
TEST(RebuildSteps, AReVisitedNodeKeepsOneInterconnectEdge) {
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
  RBQ_NODE* input = built_sink_input(host);
  ASSERT_NE(input, nullptr);
  const std::vector<std::string> before = zep_netlist_shape(host.netlist());
  std::vector<uint32_t> revisit = {input->get_id()};
  std::vector<uint32_t> logged;
  rebuild(host, logged, &revisit);
  EXPECT_EQ(input->fanin_edges_size(), 1u);
  EXPECT_EQ(zep_netlist_shape(host.netlist()), before);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
}

// A node info that names both an output and an input term, which no node may.
struct BOTH_TERMS_INFO : RBQ_NODE_INFO {
  BOTH_TERMS_INFO(GNR_ATOM_OTERM* o, GNR_ATOM_ITERM* i) : oterm(o), iterm(i) {}
  KIND get_kind() const override { return OPIN; }
  GNR_ATOM_OTERM* get_oterm() const override { return oterm; }
  GNR_ATOM_ITERM* get_iterm() const override { return iterm; }
  GNR_ATOM_OTERM* oterm;
  GNR_ATOM_ITERM* iterm;
};

void add_node_with_both_terms(ZEP_TEST_HOST& h) {
  GNR_ATOM_NODE* end = h.design().netlist().get_atom(9);  // not built: its output has no fanout
  h.netlist().create_node(RBQ_COMB_NODE,
                          MEM_NEW("ZEP", BOTH_TERMS_INFO, end->get_output_term_by_type(COMB, 0),
                                  end->get_input_term_by_type(DATA, 0)),
                          false, 0);
}

// A timing netlist whose shape the rebuild cannot take, or a missing input: each stops the
// rebuild of atom 5 (or the step named) with its text.
TEST(RebuildErrors, ShapeAndMissingInputs) {
  struct NODES {
    RBQ_NODE* in5;    // atom 5's input node
    RBQ_NODE* out5;   // its output node
    RBQ_NODE* pad;    // a pad's output node
    RBQ_NODE* in6;    // atom 6's second input node
    RBQ_EDGE* ic5;    // the interconnect edge into in5
    RBQ_EDGE* cell5;  // the cell edge out of in5
    RBQ_EDGE* out5_fanout;
  };
  enum CALL { REBUILD, ITERM_HASH, CHANGED_ATOMS, CELL, CELL_LISTS, GROUP, CHECKED_BUILD };
  struct CASE {
    const char* text;
    CALL call;
    void (*mutate)(ZEP_TEST_HOST&, const NODES&);
  } cases[] = {
      {"node->fanin_edges_size() == 1", REBUILD,
       [](ZEP_TEST_HOST& h, const NODES& n) { add_edge(h.netlist(), n.pad, n.in5, RBQ_IC); }},
      {"edge->get_delay()->get_delay_element() == ::RBQ_IC", REBUILD,
       [](ZEP_TEST_HOST& h, const NODES& n) {
         h.netlist().delete_edge(n.ic5);
         add_edge(h.netlist(), n.pad, n.in5, RBQ_CELL);
       }},
      {"edge->get_src_node() != 0", REBUILD, [](ZEP_TEST_HOST&, const NODES& n) { n.ic5->set_src_node_id(RBQ_NO_ID); }},
      {"edge->get_dst_node() == node", REBUILD,
       [](ZEP_TEST_HOST&, const NODES& n) { n.ic5->set_dst_node_id(n.out5->get_id()); }},
      {"edge->get_delay()->get_delay_element() == ::RBQ_CELL", REBUILD,
       [](ZEP_TEST_HOST& h, const NODES& n) { add_edge(h.netlist(), n.in5, n.out5, RBQ_IC); }},
      {"edge->get_dst_node() != 0", REBUILD, [](ZEP_TEST_HOST&, const NODES& n) { n.cell5->set_dst_node_id(RBQ_NO_ID); }},
      {"edge->get_src_node() == node", REBUILD,
       [](ZEP_TEST_HOST&, const NODES& n) { n.cell5->set_src_node_id(n.pad->get_id()); }},
      {"edge->get_src_node() == node", REBUILD,
       [](ZEP_TEST_HOST&, const NODES& n) { n.out5_fanout->set_src_node_id(n.pad->get_id()); }},
      {"Invalid delay element type", REBUILD,
       [](ZEP_TEST_HOST& h, const NODES& n) { add_edge(h.netlist(), n.out5, n.in6, RBQ_NO_ELEMENT); }},
      {"node->cast_to_io() != 0", REBUILD,
       [](ZEP_TEST_HOST& h, const NODES&) {
         RBQ_NODE* comb = h.netlist().create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO), false, 0);
         h.netlist().register_io_port_node_with_atom_id(comb, 5);
       }},
      {"iterm == 0", REBUILD, [](ZEP_TEST_HOST& h, const NODES&) { add_node_with_both_terms(h); }},
      {"oterm == 0", ITERM_HASH, [](ZEP_TEST_HOST& h, const NODES&) { add_node_with_both_terms(h); }},
      {"aci_mgr != 0", REBUILD, [](ZEP_TEST_HOST& h, const NODES&) { h.netlist().remove_auto_constraint_info_mgr(); }},
      {"gnr_connectivity_hash_mgr != NULL", CHECKED_BUILD,
       [](ZEP_TEST_HOST& h, const NODES&) { h.netlist().remove_gnr_atom_hash_manager(); }},
      {"atom_id < max_atom_id", CHANGED_ATOMS, nullptr},
      {"cell", CELL, nullptr},
      {"cell != 0", CELL_LISTS, nullptr},
      {"m_atom_id_vec != 0", GROUP, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    ZEP_TEST_HOST host(zep_fixture_text("rebuild_chain.fx").c_str());
    full_build(host);
    RBQ_NETLIST& nl = host.netlist();
    NODES n{};
    n.in5 = nl.get_rbq_node_from_iterm(iterm_of(host.design(), 5, 0));
    n.out5 = nl.get_rbq_node_from_oterm(host.design().netlist().get_atom(5)->get_output_term_by_type(COMB, 0));
    n.pad = nl.get_rbq_node_from_oterm(host.design().netlist().get_atom(2)->get_output_term_by_type(PAD, 0));
    n.in6 = nl.get_rbq_node_from_iterm(iterm_of(host.design(), 6, 1));
    ASSERT_TRUE(n.in5 && n.out5 && n.pad && n.in6);
    ASSERT_EQ(n.in5->fanin_edges_size(), 1u);
    n.ic5 = nl.get_edge_by_id(*n.in5->begin_fanin());
    ASSERT_EQ(n.in5->fanout_edges_size(), 1u);
    n.cell5 = nl.get_edge_by_id(*n.in5->get_fanout_edges().begin());
    ASSERT_TRUE(n.ic5 && n.cell5 && n.out5->fanout_edges_size() > 0);
    n.out5_fanout = nl.get_edge_by_id(*n.out5->get_fanout_edges().begin());
    if (c.mutate) c.mutate(host, n);
    std::vector<uint32_t> logged = {5};
    host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
    host.args().atom_id_vec = c.call == GROUP ? nullptr : &logged;
    REBUILD_VISITOR v(&host.args());
    ZEP_EDGE_VECTOR edges;
    ZEP_NODE_VECTOR a, b, d;
    const std::string error = zep_internal_error_of([&] {
      switch (c.call) {
        case REBUILD: v.rebuild_rbq_netlist_for_atoms(); break;
        case ITERM_HASH: v.rebuild_iterm_node_hash(); break;
        case CHANGED_ATOMS:
          v.changed_ids().insert(500);
          v.rebuild_changed_atoms();
          break;
        case CELL: v.remove_atom_cell(nullptr, edges); break;
        case CELL_LISTS: v.walk_cell_port_lists(nullptr, a, b, d); break;
        case GROUP: v.group_atom_ids(); break;
        case CHECKED_BUILD: {
          cfg_set_value("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild", "on");
          host.args().sync_mode = RBQ_NETLIST_SYNC_FULL_BUILD;
          REBUILD_VISITOR checked(&host.args());
          cfg_unset_value("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild");
          checked.rebuild_connectivity_hash();
          break;
        }
      }
    });
    EXPECT_EQ(error, c.text);
  }
}

}  // namespace
