// Routing-element hops: chains between a pad and a block's two inputs sharing their first
// element, the managers that hold them by usage, the hop count limit, the cycle guard, the
// refresh of an interconnect update with its fallback, and the hop dump file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_managers.h"
#include "rebuild_test_support.h"
#include "vke_dev/vke_dev.h"

namespace {

constexpr DB_INPUT_PORT_TYPE DATA = static_cast<DB_INPUT_PORT_TYPE>(12);
constexpr DB_OUTPUT_PORT_TYPE PAD = static_cast<DB_OUTPUT_PORT_TYPE>(116);

class RebuildReHops : public ::testing::Test {
 protected:
  RebuildReHops() : host(zep_fixture_text("rebuild_hops.fx").c_str()) {
    dev_set_family_trait(7, 131, true);
    dir = ::testing::TempDir() + "rebuild_hops_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    base = dir + "_design";
    host.design().facade().set_output_base_name(base.c_str());
  }

  GNR_ATOM_OTERM* pad() { return host.design().netlist().get_atom(1)->get_output_term_by_type(PAD, 0); }
  GNR_ATOM_ITERM* input(uint16_t index) {
    return host.design().netlist().get_atom(3)->get_input_term_by_type(DATA, index);
  }
  void hops(uint16_t index, int count, int usage) {
    host.design().timing_manager().set_re_hop_data(pad(), input(index), count, usage);
  }
  // The interconnect edge from the pad into the block's input.
  RBQ_EDGE* edge_into(uint16_t index) {
    RBQ_NODE* src = host.netlist().get_rbq_node_from_oterm(pad());
    RBQ_NODE* dst = host.netlist().get_rbq_node_from_iterm(input(index));
    return rbq_find_edge(host.netlist(), src->get_id(), dst->get_id());
  }
  // Which of the block's inputs the walk meets first (the pad's fanout order).
  uint16_t first_input() {
    RBQ_NODE* src = host.netlist().get_rbq_node_from_oterm(pad());
    return host.netlist().get_edge_by_id(*src->begin_fanout())->get_dst_iterm() == input(0) ? 0 : 1;
  }
  void build() {
    REBUILD_VISITOR v(&host.args());
    v.build_rbq_netlist();
  }
  RBQ_RE_HOP_MANAGER* ccpp() { return host.netlist().get_re_hop_db_manager()->get_ccpp_manager(); }
  RBQ_RE_HOP_MANAGER* crosstalk() { return host.netlist().get_re_hop_db_manager()->get_crosstalk_manager(); }
  // The chain of hops ending at the edge's last hop, from the driver's side: "gid:d0" each.
  static std::string chain(const RBQ_RE_HOP* hop) {
    std::string text;
    for (; hop; hop = hop->get_prev())
      text = std::to_string(hop->get_re_gid()) + ":" + std::to_string(hop->get_delays()[0]) + (text.empty() ? "" : " ") + text;
    return text;
  }

  ZEP_TEST_HOST host;
  std::string dir;
  std::string base;
};

TEST_F(RebuildReHops, EdgesThroughTheSameElementAfterTheSamePredecessorShareAHop) {
  // Probe the walk order once, then give the first edge crosstalk only and the second both.
  build();
  const uint16_t first = first_input();
  const uint16_t second = static_cast<uint16_t>(1 - first);
  hops(first, 5, RBQ_RE_HOP_USAGE_XTALK);
  hops(second, 5, RBQ_RE_HOP_USAGE_BOTH);
  build();

  const RBQ_RE_HOP* a = crosstalk()->get_re_hop_for_edge(edge_into(first));
  const RBQ_RE_HOP* b = crosstalk()->get_re_hop_for_edge(edge_into(second));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(chain(a), first == 0 ? "20:201 30:301" : "20:201 31:311");
  EXPECT_EQ(chain(b), first == 0 ? "20:201 31:311" : "20:201 30:301");
  EXPECT_EQ(a->get_prev(), b->get_prev());  // the hop of element 20 after the pad
  EXPECT_EQ(a->get_prev()->get_prev(), nullptr);
  EXPECT_EQ(crosstalk()->size(), 3u);
  // The later edge of both usages adds the shared hop and its own to the CCPP manager; the
  // first edge's last hop stays crosstalk-only.
  EXPECT_EQ(ccpp()->size(), 2u);
  EXPECT_EQ(ccpp()->get_re_hop_for_edge(edge_into(second)), b);
  EXPECT_EQ(ccpp()->get_re_hop_for_edge(edge_into(first)), nullptr);
  EXPECT_EQ(host.netlist().get_re_hop_db_manager()->live_hops(), 3u);
}

TEST_F(RebuildReHops, HopsOfClockPathPessimismOnlyAreSharedToo) {
  hops(0, 5, RBQ_RE_HOP_USAGE_CCPP);
  hops(1, 5, RBQ_RE_HOP_USAGE_CCPP);
  EXPECT_EQ(zep_internal_error_of([&] { build(); }), "");
  EXPECT_EQ(ccpp()->size(), 3u);
  EXPECT_EQ(crosstalk()->size(), 0u);
  EXPECT_EQ(ccpp()->get_re_hop_for_edge(edge_into(0))->get_prev(),
            ccpp()->get_re_hop_for_edge(edge_into(1))->get_prev());
}

TEST_F(RebuildReHops, AClockPathHopMetByACrosstalkEdgeJoinsTheCrosstalkManager) {
  build();
  const uint16_t first = first_input();
  hops(first, 5, RBQ_RE_HOP_USAGE_CCPP);
  hops(static_cast<uint16_t>(1 - first), 5, RBQ_RE_HOP_USAGE_XTALK);
  build();
  EXPECT_EQ(ccpp()->size(), 2u);
  EXPECT_EQ(crosstalk()->size(), 2u);  // the shared hop and the second edge's own
  const RBQ_RE_HOP* shared = ccpp()->get_re_hop_for_edge(edge_into(first))->get_prev();
  EXPECT_EQ(crosstalk()->get_re_hop_for_edge(edge_into(static_cast<uint16_t>(1 - first)))->get_prev(), shared);
}

TEST_F(RebuildReHops, ACountBelowTheChainKeepsTheElementsNextToTheDriver) {
  hops(0, 1, RBQ_RE_HOP_USAGE_BOTH);
  build();
  EXPECT_EQ(chain(ccpp()->get_re_hop_for_edge(edge_into(0))), "20:201");
  EXPECT_EQ(ccpp()->size(), 1u);
}

TEST_F(RebuildReHops, NoCountNoHops) {
  build();
  EXPECT_EQ(ccpp()->size(), 0u);
  EXPECT_EQ(crosstalk()->size(), 0u);
}

TEST_F(RebuildReHops, AFamilyWithoutTheTraitGetsNone) {
  dev_set_family_trait(7, 131, false);
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  build();
  EXPECT_EQ(ccpp()->size(), 0u);
}

TEST_F(RebuildReHops, ACycleOfRoutingElementsIsAnInternalError) {
  // Element 40 is driven from a ring of 60 and 61 that never reaches the pad's element.
  GNR_RE_NETLIST& re = host.design().re_netlist();
  GNR_RE_NODE* e60 = re.create_node(60);
  GNR_RE_NODE* e61 = re.create_node(61);
  GNR_RE_NODE* e62 = re.create_node(62);
  re.connect(e60, e61);
  re.connect(e61, e60);
  re.connect(e60, e62);
  input(0)->set_equivalent_re_iterm(e62->get_single_iterm());
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  const std::string text = zep_internal_error_of([&] { build(); });
  EXPECT_NE(text.find("Cycle in the routing elements driving atom 3"), std::string::npos) << text;
}

TEST_F(RebuildReHops, AChainThatDoesNotReachTheDriverGetsNoHops) {
  GNR_RE_NETLIST& re = host.design().re_netlist();
  GNR_RE_NODE* e70 = re.create_node(70);
  GNR_RE_NODE* e71 = re.create_node(71);
  re.connect(e70, e71);
  input(0)->set_equivalent_re_iterm(e71->get_single_iterm());
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  hops(1, 5, RBQ_RE_HOP_USAGE_BOTH);
  build();
  EXPECT_EQ(ccpp()->get_re_hop_for_edge(edge_into(0)), nullptr);
  EXPECT_EQ(chain(ccpp()->get_re_hop_for_edge(edge_into(1))), "20:201 31:311");
}

TEST_F(RebuildReHops, AnUpdateRefreshesTheDelaysAndFallsBackToABuild) {
  cfg_set_value("ZEP_DUMP_RBQ_RE_HOPS", "on");
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  build();  // dump 0
  GUMB_MANAGER& tm = host.design().timing_manager();
  const int32_t fresh[4] = {901, 902, 903, 904};
  tm.set_re_hop_delay_values(host.design().re_netlist().find_node(30)->get_single_iterm(), nullptr, fresh);
  {
    REBUILD_VISITOR v(&host.args());
    v.update_rbq_re_hops();  // dump 1
  }
  EXPECT_EQ(chain(ccpp()->get_re_hop_for_edge(edge_into(0))), "20:201 30:901");
  EXPECT_TRUE(zep_file_exists(base + ".re_hops.1.fast.dump"));

  // An element missing from the table: one fallback text, a full build of the hops and two dumps.
  RBQ_RE_HOP* last = ccpp()->get_re_hop_for_edge(edge_into(0));
  ccpp()->insert_gnr_re_node_for_id(last->get_id(), nullptr);
  const size_t lines_before = msg_debug_lines().size();
  {
    REBUILD_VISITOR v(&host.args());
    v.update_rbq_re_hops();  // dumps 2 and 3
  }
  size_t fallbacks = 0;
  for (size_t i = lines_before; i < msg_debug_lines().size(); ++i)
    if (msg_debug_lines()[i].text.find("RBQ_GID_TO_GNR_RE_NODE map is not complete.  Revert to full rebuild of RBQ_RE_HOPs") !=
        std::string::npos)
      ++fallbacks;
  EXPECT_EQ(fallbacks, 1u);
  EXPECT_EQ(chain(ccpp()->get_re_hop_for_edge(edge_into(0))), "20:201 30:901");
  EXPECT_TRUE(zep_file_exists(base + ".re_hops.2.fast.dump"));
  EXPECT_TRUE(zep_file_exists(base + ".re_hops.3.fast.dump"));
  EXPECT_FALSE(zep_file_exists(base + ".re_hops.4.fast.dump"));
}

TEST_F(RebuildReHops, TheDumpHoldsBothManagersAndIsNumberedPerDump) {
  cfg_set_value("ZEP_DUMP_RBQ_RE_HOPS", "on");
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  hops(1, 5, RBQ_RE_HOP_USAGE_XTALK);
  build();
  build();
  const std::string first = zep_read_file(base + ".re_hops.0.fast.dump");
  const std::string second = zep_read_file(base + ".re_hops.1.fast.dump");
  // The CCPP manager starts the file, the crosstalk manager appends.
  const size_t ccpp_at = first.find("hops ccpp count=2");
  const size_t crosstalk_at = first.find("hops crosstalk count=3");
  ASSERT_NE(ccpp_at, std::string::npos) << first;
  ASSERT_NE(crosstalk_at, std::string::npos) << first;
  EXPECT_LT(ccpp_at, crosstalk_at);
  EXPECT_NE(second.find("hops crosstalk count=3"), std::string::npos);
}

TEST_F(RebuildReHops, ATagWithPathPartsStaysInTheDesignsFolder) {
  cfg_set_value("ZEP_DUMP_RBQ_RE_HOPS", "on");
  host.design().timing_manager().set_dump_file_tag("../../x/y:z");
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  build();
  // Separators, colons and ".." become underscores; the file sits beside the design's others.
  EXPECT_TRUE(zep_file_exists(base + ".re_hops.0.______x_y_z.dump"));
}

TEST_F(RebuildReHops, NothingIsDumpedWithTheSwitchOff) {
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  build();
  EXPECT_EQ(ccpp()->size(), 2u);
  EXPECT_FALSE(zep_file_exists(base + ".re_hops.0.fast.dump"));
}

TEST(RebuildReHopsDisabled, ABuildLeavesTheManagersAsTheyWere) {
  ZEP_TEST_HOST host(zep_fixture_text("rebuild_hops.fx").c_str());
  dev_set_family_trait(7, 131, true);
  cfg_set_value("ZEP_ENABLE_RBQ_RE_HOPS", "off");
  RBQ_RE_HOP_DB_MANAGER* db = host.netlist().get_re_hop_db_manager();
  RBQ_RE_HOP* kept = db->create_re_hop(nullptr, -1, 0xFFFFFFFFu, 1, 2, 3, 4);
  db->get_ccpp_manager()->insert_re_hop_for_id(kept->get_id(), kept);
  GNR_ATOM_OTERM* pad = host.design().netlist().get_atom(1)->get_output_term_by_type(PAD, 0);
  host.design().timing_manager().set_re_hop_data(
      pad, host.design().netlist().get_atom(3)->get_input_term_by_type(DATA, 0), 5, RBQ_RE_HOP_USAGE_BOTH);
  REBUILD_VISITOR v(&host.args());
  v.build_rbq_netlist();
  EXPECT_EQ(db->get_ccpp_manager()->size(), 1u);
  EXPECT_EQ(db->get_ccpp_manager()->begin_id_to_re_hop_table()->second, kept);
  EXPECT_EQ(db->get_crosstalk_manager()->size(), 0u);
}

// The hops of a rebuilt netlist are made anew and match those of a full build.
TEST_F(RebuildReHops, ARebuildBuildsTheHopsAgain) {
  hops(0, 5, RBQ_RE_HOP_USAGE_BOTH);
  hops(1, 5, RBQ_RE_HOP_USAGE_XTALK);
  build();
  const std::string before = chain(ccpp()->get_re_hop_for_edge(edge_into(0)));
  std::vector<uint32_t> logged = {3};
  host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  host.args().atom_id_vec = &logged;
  {
    REBUILD_VISITOR v(&host.args());
    v.rebuild_rbq_netlist();
  }
  EXPECT_EQ(chain(ccpp()->get_re_hop_for_edge(edge_into(0))), before);
  EXPECT_EQ(chain(crosstalk()->get_re_hop_for_edge(edge_into(1))), "20:201 31:311");
  EXPECT_EQ(host.netlist().get_re_hop_db_manager()->live_hops(), 3u);
}

}  // namespace
