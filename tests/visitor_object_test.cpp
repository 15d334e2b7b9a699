// The visitor object: what the constructor reads and makes (legality flag, config-arc flags,
// touched-node set, mappers, time borrowing), what the destructor frees and reports, and a
// construction that stops half way.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "db_cut/db_cut.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_gen/jov_gen.h"
#include "kvs_mdv/kvs_mdv.h"
#include "vke_dev/vke_dev.h"
#include "visitor_test_support.h"

namespace {

// Families whose delays are not checked, as the device data defines them.
const std::set<uint32_t> kUncheckedFamilies = {1,  2,  3,  4,  5,  6,  11, 14, 15, 16, 18, 24,
                                               25, 27, 28, 30, 31, 32, 34, 35, 36, 37, 38, 40,
                                               42, 44, 45, 46, 47, 49, 51, 52, 53, 56, 58, 59};

// The flag is true only with the switch off and the family outside kUncheckedFamilies. Family 7 is
// outside the set, so it gives true with "off" and false with "on"; family 1 is in the set and
// gives false both ways.
TEST(VisitorObject, LegalityFlagOverFamiliesAndTheSwitch) {
  for (const bool disabled : {false, true}) {
    // Set before the visitor exists, because the flag is fixed during construction and checked
    // straight afterwards.
    cfg_set_value("zep_disable_delay_legality_check", disabled ? "on" : "off");
    for (uint32_t family = 1; family <= 60; ++family) {
      SCOPED_TRACE(testing::Message() << "family " << family << " disabled " << disabled);
      ZEP_TEST_HOST host(static_cast<int32_t>(family));
      ZEP_TEST_VISITOR v(&host.args());
      EXPECT_EQ(v.m_check_delay_legality, !disabled && kUncheckedFamilies.count(family) == 0);
      EXPECT_EQ(v.get_family(), family);
    }
  }
}

// The family of all visitor code is the timing netlist's, not the facade's.
TEST(VisitorObject, FamilyComesFromTheTimingNetlist) {
  ZEP_TEST_HOST host(42);
  // The host has already copied the design's family 42 into the netlist, so this must follow the
  // host's construction, and a later refill() would undo it. Family 42 is unchecked and 60 is not,
  // so a true legality flag below shows which of the two was read.
  host.netlist().set_family(60);
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_EQ(v.m_family, 60u);
  EXPECT_TRUE(v.m_check_delay_legality);
  EXPECT_EQ(v.m_cut_util->get_family(), 60);
}

// One row: the first three fields are the inputs, flag_1 and flag_2 the values expected after
// construction.
struct CONFIG_ARC_CASE {
  int32_t config_family;
  int32_t device;
  bool option_858;
  bool flag_1;
  bool flag_2;
};

TEST(VisitorObject, ConfigArcFlagsByConfigFamilyDeviceAndChipOption) {
  // Without the option, config family 7 sets flag 2 for devices 466, 470 and 475 to 479, and flag
  // 1 only for 476 and 479. Config family 50 sets both for 463 and 465 but neither for 455 and
  // 462, and family 8 sets neither even for 476. Option 858 sets both regardless, as 7/460 shows:
  // false, false without it and true, true with it.
  const CONFIG_ARC_CASE cases[] = {
      {7, 476, false, true, true},   {7, 470, false, false, true}, {7, 460, false, false, false},
      {50, 455, false, false, false}, {50, 462, false, false, false}, {50, 463, false, true, true},
      {50, 465, false, true, true},  {7, 466, false, false, true}, {7, 475, false, false, true},
      {7, 477, false, false, true},  {7, 478, false, false, true}, {7, 479, false, true, true},
      {8, 476, false, false, false}, {7, 460, true, true, true},   {8, 470, true, true, true},
  };
  for (const CONFIG_ARC_CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.config_family << " " << c.device << " " << c.option_858);
    // Ties part 900 to the row's device before the fixture text below names that part. The
    // design's own family stays 7 in every row, so only the config family, the device and the
    // option vary.
    dev_set_part(900, c.device, 7);
    const std::string fx = "family 7\npart 900\nconfig_arc_family " + std::to_string(c.config_family) +
                           "\n" + (c.option_858 ? "chip_option 858 1\n" : "");
    ZEP_TEST_HOST host(fx.c_str());
    ZEP_TEST_VISITOR v(&host.args());
    EXPECT_EQ(v.m_config_arc_flag_1, c.flag_1);
    EXPECT_EQ(v.m_config_arc_flag_2, c.flag_2);
  }
}

TEST(VisitorObject, ForcedConfigArcsSetBothFlags) {
  cfg_set_value("ZEP_FORCE_CREATE_CONFIG_ARC", "on");
  // Device 460 with config family 7 leaves both flags false in the table above, so true here can
  // only come from the switch.
  dev_set_part(900, 460, 7);
  ZEP_TEST_HOST host("family 7\npart 900\nconfig_arc_family 7\n");
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_TRUE(v.m_config_arc_flag_1);
  EXPECT_TRUE(v.m_config_arc_flag_2);
}

TEST(VisitorObject, TouchedNodeSetOnlyInTheUpdateOnlyModes) {
  for (uint32_t mode = 0; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    ZEP_TEST_HOST host(7, mode);
    // The nodes must exist before the visitor, whose set takes its size from the netlist at
    // construction.
    for (int i = 0; i < 70; ++i) host.netlist().create_node(RBQ_COMB_NODE, nullptr);
    ZEP_ATOM_VECTOR empty;  // an empty atom list still gets the set
    host.args().atom_vec = &empty;
    ZEP_TEST_VISITOR v(&host.args());
    if (mode < 2) {
      EXPECT_EQ(v.m_touched_nodes, nullptr);
    } else {
      // An assertion that stops the test, since the next lines dereference the pointer.
      ASSERT_NE(v.m_touched_nodes, nullptr);
      EXPECT_EQ(v.m_touched_nodes->size(), 70u);
      // Capacity counts words of 32 bits: 70 nodes need three, as two hold only 64.
      EXPECT_GE(v.m_touched_nodes->capacity() * 32, 70u);
      EXPECT_FALSE(v.m_touched_nodes->test(69));
    }
  }
}

// Nodes made during an update lie past the set made at construction: marking them grows the set
// instead of writing past its words.
TEST(VisitorObject, MarkingANodePastTheTouchedSetStaysInBounds) {
  ZEP_TEST_HOST host(7, 2);
  for (int i = 0; i < 3; ++i) host.netlist().create_node(RBQ_COMB_NODE, nullptr);
  ZEP_ATOM_VECTOR empty;
  host.args().atom_vec = &empty;
  ZEP_TEST_VISITOR v(&host.args());
  ASSERT_NE(v.m_touched_nodes, nullptr);
  for (int i = 0; i < 200; ++i) host.netlist().create_node(RBQ_COMB_NODE, nullptr);
  // The set was made for 3 nodes and the netlist now has 203, so 202 is the last id. Marking it
  // must grow the set to at least 203 entries and leave the neighbouring new bit 201 clear.
  v.m_touched_nodes->set(202);
  EXPECT_TRUE(v.m_touched_nodes->test(202));
  EXPECT_FALSE(v.m_touched_nodes->test(201));
  EXPECT_GE(v.m_touched_nodes->size(), 203u);
}

TEST(VisitorObject, MappersOfFamily30FromTheAtomNetlistOrTheAtomList) {
  {
    ZEP_TEST_HOST host(30);
    // The log runs on across visitors, so each check compares with a count taken just before
    // construction.
    const int32_t before = mdv_mapper_log().create_from_netlist;
    ZEP_TEST_VISITOR v(&host.args());
    EXPECT_EQ(mdv_mapper_log().create_from_netlist, before + 1);
    EXPECT_EQ(mdv_mapper_log().netlist, &host.design().netlist());
  }
  {
    ZEP_TEST_HOST host(30, 2);
    // With no atom netlist the mappers are made from the atom list, and an empty list is enough.
    host.args().atom_netlist = nullptr;
    ZEP_ATOM_VECTOR atoms;
    host.args().atom_vec = &atoms;
    const int32_t before = mdv_mapper_log().create_from_atoms;
    ZEP_TEST_VISITOR v(&host.args());
    EXPECT_EQ(mdv_mapper_log().create_from_atoms, before + 1);
    EXPECT_EQ(mdv_mapper_log().facade, &host.design().facade());
  }
  // Other families make none; every destructor deletes them.
  ZEP_TEST_HOST host(31);
  // A copy by value, so that it keeps the old counts while the log moves on.
  const MDV_MAPPER_LOG before = mdv_mapper_log();
  { ZEP_TEST_VISITOR v(&host.args()); }
  EXPECT_EQ(mdv_mapper_log().create_from_netlist, before.create_from_netlist);
  EXPECT_EQ(mdv_mapper_log().create_from_atoms, before.create_from_atoms);
  // The delete call is made even though family 31 created no mappers.
  EXPECT_EQ(mdv_mapper_log().delete_calls, before.delete_calls + 1);
}

TEST(VisitorObject, NoMappersWithTheLibertySwitchOff) {
  cfg_set_value("USE_RAM_LIBERTY_MODELS", "off");
  ZEP_TEST_HOST host(30);
  const MDV_MAPPER_LOG before = mdv_mapper_log();
  { ZEP_TEST_VISITOR v(&host.args()); }
  EXPECT_EQ(mdv_mapper_log().create_from_netlist, before.create_from_netlist);
  // With the switch off the destructor skips the delete call as well, unlike the family 31 case
  // above.
  EXPECT_EQ(mdv_mapper_log().delete_calls, before.delete_calls);
}

// A construction that stops with an internal error leaves no tracked allocation, no utility
// object and no mappers behind.
TEST(VisitorObject, ConstructionStoppedHalfWayLeavesNothingBehind) {
  ZEP_TEST_HOST host(30, 2);
  host.args().atom_netlist = nullptr;
  host.args().atom_vec = nullptr;
  // Counted after the host is set up, so that only the visitor's own allocations can change it.
  const uint64_t live = mem_live_count();
  // Both sources for the mappers are null, which stops the constructor. C++ runs no destructor for
  // an object whose constructor threw, so the cleanup checked below cannot rely on the visitor's
  // destructor.
  EXPECT_EQ(zep_internal_error_of([&] { ZEP_TEST_VISITOR v(&host.args()); }), "p->atom_vec != 0");
  EXPECT_EQ(mem_live_count(), live);
  EXPECT_EQ(CUT_UTIL::live_count(), 0);
  EXPECT_EQ(zep_boundary_port_manager(), nullptr);
}

TEST(VisitorObject, ConstructionNeedsATimingNetlistAndAFacade) {
  ZEP_TEST_HOST host;
  // Works on a copy, so the host's block stays complete and can restore the first pointer before
  // the second is cleared. Each check thus meets exactly one null.
  ZEP_CALL_ARGS args = host.args();
  args.netlist = nullptr;
  EXPECT_EQ(zep_internal_error_of([&] { ZEP_TEST_VISITOR v(&args); }), "m_netlist != 0");
  args = host.args();
  args.facade = nullptr;
  EXPECT_EQ(zep_internal_error_of([&] { ZEP_TEST_VISITOR v(&args); }), "m_facade != 0");
  EXPECT_EQ(CUT_UTIL::live_count(), 0);
}

TEST(VisitorObject, CopiesTheArgumentBlock) {
  ZEP_TEST_HOST host(7, 1);
  host.args().delay_cache = 1;
  host.args().tdc_mode = 1;
  dev_set_family_trait(7, 171, true);
  dev_set_new_vke_support(7, true);
  // Read before construction, to show that the visitor holds the interface current at that moment.
  const WUH_INTERFACE* wuh = wuh_current_interface();
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_TRUE(v.get_delay_cache());
  EXPECT_EQ(v.get_sync_mode(), 1u);
  EXPECT_EQ(v.get_netlist(), &host.netlist());
  EXPECT_EQ(v.m_wuh_interface, wuh);
  EXPECT_TRUE(v.m_uses_new_vke);
  EXPECT_TRUE(v.m_time_borrowing);  // switch on by default, and the family's trait 171
}

// Covers the trait missing, the trait present with the switch off, and both present; only the last
// enables borrowing. Each visitor is new because the flag is settled at construction.
TEST(VisitorObject, TimeBorrowingNeedsTheSwitchAndTheTrait) {
  ZEP_TEST_HOST host(7);
  { ZEP_TEST_VISITOR v(&host.args()); EXPECT_FALSE(v.m_time_borrowing); }
  dev_set_family_trait(7, 171, true);
  cfg_set_value("ZEP_ENABLE_TIME_BORROWING", "off");
  { ZEP_TEST_VISITOR v(&host.args()); EXPECT_FALSE(v.m_time_borrowing); }
  cfg_set_value("ZEP_ENABLE_TIME_BORROWING", "on");
  { ZEP_TEST_VISITOR v(&host.args()); EXPECT_TRUE(v.m_time_borrowing); }
}

TEST(VisitorObject, BoundaryPortManagerHeldForTheVisitorsLife) {
  ZEP_TEST_HOST host;
  cut_set_boundary_port_index(nullptr, 0);  // makes the manager exist
  BPM_BOUNDARY_PORT_MANAGER* manager = CUT_UTIL::get_boundary_port_manager(false);
  ASSERT_NE(manager, nullptr);
  {
    ZEP_TEST_VISITOR v(&host.args());
    // The constructor publishes the manager through this call, and the end of the inner scope
    // withdraws it again.
    EXPECT_EQ(zep_boundary_port_manager(), manager);
  }
  EXPECT_EQ(zep_boundary_port_manager(), nullptr);
}

// The destructor deletes the lutmask cache, frees what the visitor owns and reports the time
// since the most recent construction.
TEST(VisitorObject, DestructorFreesAndReportsTheTimeSpent) {
  GEN_MANUAL_CLOCK clock;
  gen_set_clock(&clock);
  // Mode 3 makes the visitor own a touched-node set, and the pending term pushed below gives it
  // more to free.
  ZEP_TEST_HOST host(7, 3);
  ZEP_ATOM_VECTOR empty;
  host.args().atom_vec = &empty;
  const uint64_t live = mem_live_count();
  GNR_ATOM_LUTMASK_CACHE::clear_call_log();
  {
    ZEP_TEST_VISITOR v(&host.args());
    v.push_pending_iterm(nullptr, nullptr, false);
    // The arguments are nanoseconds of elapsed and processor time: 1250000000 is reported as 1.250
    // s and 750000000 as 0.750 s.
    clock.advance(1250000000, 750000000);
    EXPECT_EQ(CUT_UTIL::live_count(), 1);
  }
  // The clock is a local object, so it is uninstalled before it goes out of scope, but only after
  // the visitor's destructor has read it.
  gen_set_clock(nullptr);
  EXPECT_EQ(mem_live_count(), live);
  EXPECT_EQ(CUT_UTIL::live_count(), 0);
  ASSERT_EQ(GNR_ATOM_LUTMASK_CACHE::call_log().size(), 1u);
  EXPECT_EQ(GNR_ATOM_LUTMASK_CACHE::call_log()[0].kind, GNR_LUTMASK_CACHE_CALL::DELETE);
  ASSERT_FALSE(msg_debug_lines().empty());
  const MSG_DEBUG_LINE& last = msg_debug_lines().back();
  EXPECT_EQ(last.module, "ZEP");
  EXPECT_EQ(last.level, 2);
  EXPECT_EQ(last.text, "Time spent in ZEP: elapsed 1.250 s, cpu 0.750 s, lap 1.250 s");
}

TEST(VisitorObject, EachConstructionEmptiesThePortListDump) {
  cfg_set_value("ZEP_DEBUG_DUMP_PORT_LIST", "on");
  const std::string base = testing::TempDir() + "visitor_port_list";
  // The visitor appends this suffix to the design's base name, so the path must match the
  // base_name line in the fixture.
  const std::string path = base + ".zep_port_list_dump";
  { std::ofstream(path) << "left over\n"; }
  const std::string fx = "family 7\nbase_name " + base + "\n";
  ZEP_TEST_HOST host(fx.c_str());
  { ZEP_TEST_VISITOR v(&host.args()); }
  std::ifstream in(path);
  // Separates a missing file from an empty one, since only an opened file makes the end-of-file
  // check below meaningful.
  ASSERT_TRUE(in.is_open());
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  std::remove(path.c_str());
}

TEST(VisitorObject, NetlistFlagQuery) {
  ZEP_TEST_HOST host;
  ZEP_TEST_VISITOR v(&host.args());
  EXPECT_TRUE(v.is_netlist_flag_clear());
  // Set after construction, so the changed answer shows that the query reads the netlist each time
  // and not a stored copy.
  host.netlist().set_netlist_flag(4);
  EXPECT_FALSE(v.is_netlist_flag_clear());
}

}  // namespace
