// The family factory and the exports: the class of every family value, construction and priming
// as each class's row says, priming per synchronisation mode, and exports that leave no tracked
// allocation behind, also when an internal error unwinds them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "rebuild_test_support.h"
#include "visitor_test_support.h"
#include "zep_family_factory.h"

namespace {

// The classes by family value, as the device families are assigned.
std::string expected_class(int32_t family) {
  if ((family >= 1 && family <= 5) || (family >= 24 && family <= 28) || (family >= 34 && family <= 39))
    return "ZEP_PRE_BDL_VISITOR";
  switch (family) {
    case 6: return "ZEP_OSK_VISITOR";
    case 7: case 50: return "ZEP_KDQ_VISITOR";
    case 8: return "ZEP_QUENDOV_VISITOR";
    case 14: case 44: case 57: return "ZEP_VIRN_VISITOR";
    case 15: return "ZEP_MERLOKII_VISITOR";
    case 30: return "ZEP_PREVAN_VISITOR";
    case 31: case 32: return "ZEP_PYM_VISITOR";
    case 41: return "ZEP_VELMORIN_VISITOR";  // zep_enable_zolp_vm_visitor is off at load
    case 42: return "ZEP_SOLKAR_VISITOR";
    case 48: return "ZEP_TORVEXV_VISITOR";
    case 51: return "ZEP_KALDO_VISITOR";
    case 56: return "ZEP_BDL_VISITOR";
    default: return "";
  }
}

bool expected_priming(int32_t family, bool delay_cache) {
  const std::string name = expected_class(family);
  if (name.empty() || name == "ZEP_PRE_BDL_VISITOR" || name == "ZEP_BDL_VISITOR" ||
      name == "ZEP_VELMORIN_VISITOR")
    return false;
  if (name == "ZEP_TORVEXV_VISITOR") return !delay_cache;
  return true;
}

const char kUnsupported[] = "Unknown/Unsupported device family specified for ZEP";
const char kNoChipEntry[] = "db_entries != NULL && db_entries->get_chip_db_entry() != NULL";

size_t priming_calls() {
  size_t n = 0;
  for (const GNR_LUTMASK_CACHE_CALL& c : GNR_ATOM_LUTMASK_CACHE::call_log())
    if (c.kind != GNR_LUTMASK_CACHE_CALL::DELETE) ++n;
  return n;
}

// A class table whose every row makes a test visitor and says which row made it.
int32_t g_made_row = -1;
std::vector<std::string> g_events;

template <int ROW>
ZEP_RECURSIVE_VISITOR* make_row(ZEP_CALL_ARGS* args) {
  g_made_row = ROW;
  return zep_make_visitor<ZEP_TEST_VISITOR>(args);
}

void note_after_priming(ZEP_RECURSIVE_VISITOR*) {
  g_events.push_back("after priming, primed " + std::to_string(priming_calls()));
}

template <size_t... ROWS>
std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> test_classes(std::index_sequence<ROWS...>) {
  std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> t = {zep_family_classes[ROWS]...};
  const std::array<ZEP_RECURSIVE_VISITOR* (*)(ZEP_CALL_ARGS*), ZEP_FAMILY_CLASS_COUNT> makers = {
      &make_row<static_cast<int>(ROWS)>...};
  for (size_t r = 1; r < t.size(); ++r) {
    t[r].make = makers[r];
    t[r].after_priming = &note_after_priming;
  }
  return t;
}

const std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> kTestClasses =
    test_classes(std::make_index_sequence<ZEP_FAMILY_CLASS_COUNT>{});

TEST(VisitorFactory, ClassOfEveryFamilyValue) {
  for (int32_t family = -1; family <= 60; ++family) {
    SCOPED_TRACE(family);
    EXPECT_EQ(zep_family_classes[zep_family_class_of(family)].name, expected_class(family));
  }
  EXPECT_EQ(zep_family_class_of(9), ZEP_NO_FAMILY_CLASS);
  EXPECT_EQ(zep_family_class_of(17), ZEP_NO_FAMILY_CLASS);
}

// A family whose class is built runs the export to its end over an empty design; every other
// value is refused before anything is allocated. Either way nothing tracked stays live.
TEST(VisitorFactory, EveryFamilyIsBuiltOrRefused) {
  for (int32_t family = 0; family <= 60; ++family) {
    SCOPED_TRACE(family);
    ZEP_TEST_HOST host(family);
    const uint64_t live = mem_live_count();
    const bool built = zep_family_classes[zep_family_class_of(family)].make != nullptr;
    // A build of family 48 or 8 ends with the carry-skip pass, which needs the compile entry's
    // chip entry: the empty design has none.
    const char* expected = !built ? kUnsupported : family == 48 || family == 8 ? kNoChipEntry : "";
    EXPECT_EQ(zep_internal_error_of([&] { zep_call_recursive_visitor(&host.args()); }), expected);
    EXPECT_EQ(mem_live_count(), live);
  }
}

TEST(VisitorFactory, TableDrivenConstructionAndPriming) {
  for (const bool delay_cache : {false, true}) {
    for (int32_t family = 0; family <= 60; ++family) {
      SCOPED_TRACE(testing::Message() << "family " << family << " delay cache " << delay_cache);
      ZEP_TEST_HOST host(family);
      host.args().delay_cache = delay_cache ? 1 : 0;
      GNR_ATOM_LUTMASK_CACHE::clear_call_log();
      g_made_row = -1;
      g_events.clear();
      if (expected_class(family).empty()) {
        EXPECT_EQ(zep_internal_error_of([&] { zep_create_visitor_from_classes(&host.args(), kTestClasses.data()); }),
                  kUnsupported);
        EXPECT_EQ(g_made_row, -1);
        continue;
      }
      ZEP_RECURSIVE_VISITOR* v = zep_create_visitor_from_classes(&host.args(), kTestClasses.data());
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(kTestClasses[g_made_row].name, expected_class(family));
      const size_t primed = expected_priming(family, delay_cache) ? 1 : 0;
      EXPECT_EQ(priming_calls(), primed);
      // The after-priming step (the PYM class's switches) runs once the priming is done.
      EXPECT_EQ(g_events, std::vector<std::string>{"after priming, primed " + std::to_string(primed)});
      zep_delete_visitor(v);
    }
  }
}

// A design of atoms 3, 5 and 7 (and 8, removed again).
void add_atoms(FX_DESIGN& d) {
  d.add_atom(3, 408, "top|a");
  d.add_atom(5, 408, "top|b");
  d.add_atom(7, 408, "top|c");
  d.add_atom(8, 408, "top|d");
  d.netlist().remove_atom(8);
}

std::vector<uint32_t> visitor_priming_of(ZEP_TEST_HOST& host) {
  GNR_ATOM_LUTMASK_CACHE::clear_call_log();
  ZEP_TEST_VISITOR v(&host.args());
  v.init_lutmask_cache_for_sync_mode();
  EXPECT_LE(priming_calls(), 1u);
  return priming_calls() == 0 ? std::vector<uint32_t>{} : GNR_ATOM_LUTMASK_CACHE::call_log()[0].atom_ids;
}

TEST(VisitorFactory, PrimingPerSynchronisationMode) {
  {
    ZEP_TEST_HOST host(7, 0);
    add_atoms(host.design());
    EXPECT_EQ(visitor_priming_of(host), (std::vector<uint32_t>{3, 5, 7}));
    EXPECT_EQ(GNR_ATOM_LUTMASK_CACHE::call_log()[0].kind, GNR_LUTMASK_CACHE_CALL::INIT_NETLIST);
  }
  {
    // Mode 1: the changed ids still in the netlist, in their order, duplicates kept.
    ZEP_TEST_HOST host(7, 1);
    add_atoms(host.design());
    std::vector<uint32_t> changed = {5, 3, 5, 99, 8, 7, 3};
    host.args().atom_id_vec = &changed;
    EXPECT_EQ(visitor_priming_of(host), (std::vector<uint32_t>{5, 3, 5, 7, 3}));
    EXPECT_EQ(GNR_ATOM_LUTMASK_CACHE::call_log()[0].kind, GNR_LUTMASK_CACHE_CALL::INIT_ATOMS);
  }
  {
    ZEP_TEST_HOST host(7, 2);
    add_atoms(host.design());
    ZEP_ATOM_VECTOR atoms = {host.design().netlist().get_atom(7), host.design().netlist().get_atom(3)};
    host.args().atom_vec = &atoms;
    EXPECT_EQ(visitor_priming_of(host), (std::vector<uint32_t>{7, 3}));
  }
  {
    ZEP_TEST_HOST host(7, 3);
    ZEP_ATOM_VECTOR atoms;
    host.args().atom_vec = &atoms;
    EXPECT_EQ(visitor_priming_of(host), std::vector<uint32_t>{});
    EXPECT_EQ(priming_calls(), 0u);
  }
}

TEST(VisitorFactory, CollectChangedAtomsNeedsAVectorAndLeavesTheTableEmpty) {
  ZEP_TEST_HOST host(7, 1);
  add_atoms(host.design());
  std::vector<uint32_t> changed = {7};
  host.args().atom_id_vec = &changed;
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { v.collect_changed_atoms(nullptr); }), "atom_vec != 0");
  ZEP_ATOM_VECTOR out;
  v.collect_changed_atoms(&out);
  EXPECT_EQ(out, ZEP_ATOM_VECTOR{host.design().netlist().get_atom(7)});
  EXPECT_TRUE(v.m_atom_of_id.empty());
  EXPECT_EQ(v.m_atom_of_id.capacity(), 0u);
}

// An unknown mode is an error of the primed classes only, and the visitor is deleted.
TEST(VisitorFactory, UnknownSyncModeWhenPriming) {
  ZEP_TEST_HOST host(7, 7);
  const uint64_t live = mem_live_count();
  EXPECT_EQ(zep_internal_error_of([&] { zep_create_visitor_from_classes(&host.args(), kTestClasses.data()); }),
            "Unknown RBQ netlist sync mode");
  EXPECT_EQ(mem_live_count(), live);
  ZEP_TEST_HOST unprimed(56, 7);
  ZEP_RECURSIVE_VISITOR* v = zep_create_visitor_from_classes(&unprimed.args(), kTestClasses.data());
  ASSERT_NE(v, nullptr);
  zep_delete_visitor(v);
}

TEST(VisitorFactory, SyncMode7WithTheCacheSwitchOff) {
  cfg_set_value("zep_enable_lutmask_cache", "off");
  ZEP_TEST_HOST host(7, 7);
  GNR_ATOM_LUTMASK_CACHE::clear_call_log();
  ZEP_RECURSIVE_VISITOR* v = zep_create_visitor_from_classes(&host.args(), kTestClasses.data());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(priming_calls(), 0u);
  // Read once: switching it on again changes nothing for this library's life.
  cfg_set_value("zep_enable_lutmask_cache", "on");
  v->init_lutmask_cache_for_sync_mode();
  EXPECT_EQ(priming_calls(), 0u);
  zep_delete_visitor(v);
}

// Family 48 with the delay-cache flag is left unprimed by the factory; the update's delay-cache
// step primes it when no cache is allocated.
TEST(VisitorFactory, Family48WithTheDelayCacheFlag) {
  cfg_set_value("do_carry_skip_post_processing", "off");  // the design has no chip entry for the pass
  ZEP_TEST_HOST host(48, 2);
  add_atoms(host.design());
  ZEP_ATOM_VECTOR atoms = {host.design().netlist().get_atom(5)};
  host.args().atom_vec = &atoms;
  host.args().delay_cache = 1;
  GNR_ATOM_LUTMASK_CACHE::delete_lutmask_cache();
  GNR_ATOM_LUTMASK_CACHE::clear_call_log();
  zep_call_entry(&host.args(), ZEP_ENTRY_UPDATE, kTestClasses.data());
  const auto& log = GNR_ATOM_LUTMASK_CACHE::call_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].kind, GNR_LUTMASK_CACHE_CALL::INIT_ATOMS);  // by the delay-cache step
  EXPECT_EQ(log[0].atom_ids, std::vector<uint32_t>{5});
  EXPECT_EQ(log[1].kind, GNR_LUTMASK_CACHE_CALL::DELETE);
}

// ---------------------------------------------------------------------------------------------
// Exports

TEST(VisitorExports, EachEntryLeavesNoTrackedAllocationBehind) {
  const ZEP_ENTRY_OPERATION entries[] = {ZEP_ENTRY_BUILD, ZEP_ENTRY_UPDATE};
  for (ZEP_ENTRY_OPERATION entry : entries) {
    SCOPED_TRACE(static_cast<int>(entry));
    ZEP_TEST_HOST host(7, entry == ZEP_ENTRY_UPDATE ? 3 : 0);
    add_atoms(host.design());
    ZEP_ATOM_VECTOR atoms = {host.design().netlist().get_atom(3)};
    host.args().atom_vec = &atoms;
    const uint64_t live = mem_live_count();
    zep_call_entry(&host.args(), entry, kTestClasses.data());
    EXPECT_EQ(mem_live_count(), live);
  }
}

// An internal error in the middle of an entry operation unwinds through the export, which
// deletes its visitor on the way.
TEST(VisitorExports, AnInternalErrorUnwindsAndDeletesTheVisitor) {
  ZEP_TEST_HOST host(8);  // the carry-skip step of family 8 finds no compile entry
  host.args().sync_mode = 0;
  const uint64_t live = mem_live_count();
  EXPECT_EQ(zep_internal_error_of([&] { zep_call_entry(&host.args(), ZEP_ENTRY_BUILD, kTestClasses.data()); }),
            "db_entries != NULL && db_entries->get_chip_db_entry() != NULL");
  EXPECT_EQ(mem_live_count(), live);
  EXPECT_EQ(zep_boundary_port_manager(), nullptr);

  ZEP_TEST_HOST rebuild(7, 1);  // no list of changed atoms
  EXPECT_EQ(zep_internal_error_of([&] { zep_call_entry(&rebuild.args(), ZEP_ENTRY_REBUILD, kTestClasses.data()); }),
            "m_atom_id_vec != 0");
  EXPECT_EQ(mem_live_count(), live);
}

TEST(VisitorExports, NoVisitorMadeIsReported) {
  ZEP_TEST_HOST host(7);
  std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> classes = kTestClasses;
  classes[ZEP_CLASS_KDQ].make = [](ZEP_CALL_ARGS*) -> ZEP_RECURSIVE_VISITOR* { return nullptr; };
  EXPECT_EQ(zep_internal_error_of([&] { zep_call_entry(&host.args(), ZEP_ENTRY_BUILD, classes.data()); }),
            "Unable to create an zep visitor for this family.");
}

// Switches read once keep their first value across exports; those read at construction follow
// each change.
bool g_flag_1 = false;
bool g_legality = false;
struct RECORDING_VISITOR : ZEP_TEST_VISITOR {
  explicit RECORDING_VISITOR(ZEP_CALL_ARGS* p) : ZEP_TEST_VISITOR(p) {
    g_flag_1 = m_config_arc_flag_1;
    g_legality = m_check_delay_legality;
  }
};

TEST(VisitorExports, OnceReadSwitchKeepsItsFirstValueBetweenExports) {
  std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> classes = kTestClasses;
  classes[ZEP_CLASS_KDQ].make = &zep_make_visitor<RECORDING_VISITOR>;
  ZEP_TEST_HOST host(7);
  zep_call_entry(&host.args(), ZEP_ENTRY_BUILD, classes.data());
  EXPECT_FALSE(g_flag_1);
  EXPECT_TRUE(g_legality);
  cfg_set_value("ZEP_FORCE_CREATE_CONFIG_ARC", "on");
  cfg_set_value("zep_disable_delay_legality_check", "on");
  zep_call_entry(&host.args(), ZEP_ENTRY_BUILD, classes.data());
  EXPECT_FALSE(g_flag_1);    // once: still the first value
  EXPECT_FALSE(g_legality);  // at construction: the new value
}

}  // namespace

namespace {

// An internal error at step `g_fail_at` of the walk (each visit of an atom or an input term is a
// step); 0 counts the steps only.
uint32_t g_fail_at = 0;
uint32_t g_steps = 0;
struct FAILING_VISITOR : ZEP_RECURSIVE_VISITOR {
  explicit FAILING_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
  void step() {
    if (++g_steps == g_fail_at) MSG_INTERNAL_ERROR::report("injected", "ZEP", __FILE__, __LINE__);
  }
  void visit_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    step();
    ZEP_RECURSIVE_VISITOR::visit_atom(atom, oterm, edge);
  }
  void visit_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool assert_mode) override {
    step();
    ZEP_RECURSIVE_VISITOR::visit_iterm(iterm, edge, assert_mode);
  }
};

std::vector<std::string> edges_without_both_ends(const RBQ_NETLIST& nl) {
  std::vector<std::string> found;
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (e && (!e->get_src_node() || !e->get_dst_node())) found.push_back("edge " + std::to_string(i));
  }
  return found;
}

// Runs the entry with the error at step `fail_at`; answers the steps counted.
uint32_t run_failing(ZEP_TEST_HOST& host, ZEP_ENTRY_OPERATION entry, uint32_t fail_at) {
  std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> classes = kTestClasses;
  classes[ZEP_CLASS_KDQ].make = &zep_make_visitor<FAILING_VISITOR>;
  g_fail_at = fail_at;
  g_steps = 0;
  const std::string error = zep_internal_error_of([&] { zep_call_entry(&host.args(), entry, classes.data()); });
  EXPECT_EQ(error, fail_at ? "injected" : "");
  return g_steps;
}

// A call that ends in an internal error, wherever in the walk it comes, leaves the timing netlist
// marked not built and holds no edge the walk made without tying both its ends, so that the next
// call starts from a netlist that says it needs a full build.
TEST(VisitorExports, AnInternalErrorAnywhereInTheWalkLeavesTheNetlistNotBuilt) {
  const std::string fx = zep_fixture_text("rebuild_chain.fx");
  uint32_t build_steps = 0, rebuild_steps = 0;
  {
    ZEP_TEST_HOST host(fx.c_str());
    build_steps = run_failing(host, ZEP_ENTRY_BUILD, 0);
    std::vector<uint32_t> logged = {3, 5};
    host.args().atom_id_vec = &logged;
    host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
    rebuild_steps = run_failing(host, ZEP_ENTRY_REBUILD, 0);
  }
  ASSERT_GT(build_steps, 10u);
  ASSERT_GT(rebuild_steps, 3u);
  const uint64_t live = mem_live_count("ZEP");
  for (uint32_t at = 1; at <= build_steps; ++at) {
    SCOPED_TRACE("build, step " + std::to_string(at));
    {
      ZEP_TEST_HOST host(fx.c_str());
      run_failing(host, ZEP_ENTRY_BUILD, at);
      EXPECT_FALSE(host.netlist().is_built());
      EXPECT_EQ(edges_without_both_ends(host.netlist()), std::vector<std::string>{});
    }
    EXPECT_EQ(mem_live_count("ZEP"), live);
  }
  for (uint32_t at = 1; at <= rebuild_steps; ++at) {
    SCOPED_TRACE("rebuild, step " + std::to_string(at));
    {
      ZEP_TEST_HOST host(fx.c_str());
      run_failing(host, ZEP_ENTRY_BUILD, 0);
      ASSERT_TRUE(host.netlist().is_built());
      std::vector<uint32_t> logged = {3, 5};
      host.args().atom_id_vec = &logged;
      host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
      run_failing(host, ZEP_ENTRY_REBUILD, at);
      EXPECT_FALSE(host.netlist().is_built());
      EXPECT_EQ(edges_without_both_ends(host.netlist()), std::vector<std::string>{});
    }
    EXPECT_EQ(mem_live_count("ZEP"), live);
  }
}

}  // namespace
