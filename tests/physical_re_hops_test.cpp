// Routing-element hops of the physical visitor: hops shared by edges that leave through the
// same elements, the managers by usage, the count against the path, the trait and database
// gates, and the delay refresh of the interconnect update.
#include <gtest/gtest.h>

#include <string>

#include "kvs_rbq/rbq_managers.h"
#include "physical_test_support.h"

namespace {

// Driver pin 1 (element 100) feeds loads 10 and 11 through 100 -> 101 -> 102 -> 103 / 104, and
// load 12 through 100 -> 105 -> 106. From each load the path back is (102, 101) for 10 and 11 and
// (105) for 12. Element delays: 101 = 11 12 13 14, 102 = 21 22 23 24, 105 = 51 52 53 54.
std::string hop_design(int usage_a, int usage_b, int count_c) {
  return std::string(kPhysicalTypes) + "trait 131 1\ntm db_state 1\n"
         "element 100\nelement 101 <- 100\nelement 102 <- 101\nelement 103 <- 102\nelement 104 <- 102\n"
         "element 105 <- 100\nelement 106 <- 105\n"
         "atom 1 427 top|a\n  bit 41\n  flags 4\n  re 100\n  out 9 0\n"
         "atom 10 427 top|x\n  bit 41\n  flags 8\n  in 12 0 <- 1.9.0 re 103\n  out 9 0\n"
         "atom 11 427 top|y\n  bit 41\n  flags 8\n  in 12 0 <- 1.9.0 re 104\n  out 9 0\n"
         "atom 12 427 top|z\n  bit 41\n  flags 8\n  in 12 0 <- 1.9.0 re 106\n  out 9 0\n"
         "tm redelay 101 = 11 12 13 14\ntm redelay 102 = 21 22 23 24\ntm redelay 105 = 51 52 53 54\n"
         "tm hops 1.9.0 10.12.0 2 " + std::to_string(usage_a) + "\n"
         "tm hops 1.9.0 11.12.0 2 " + std::to_string(usage_b) + "\n"
         "tm hops 1.9.0 12.12.0 " + std::to_string(count_c) + " 0\n";
}

RBQ_RE_HOP_MANAGER* ccpp(ZEP_FAMILY_HOST& host) { return host.netlist().get_re_hop_db_manager()->get_ccpp_manager(); }
RBQ_RE_HOP_MANAGER* crosstalk(ZEP_FAMILY_HOST& host) {
  return host.netlist().get_re_hop_db_manager()->get_crosstalk_manager();
}
RBQ_EDGE* edge_into(ZEP_FAMILY_HOST& host, uint32_t load) {
  std::vector<RBQ_EDGE*> e = host.edges_into(host.inode(load, 12), 9662);
  return e.size() == 1 ? e[0] : nullptr;
}

}  // namespace

TEST(PhysicalReHops, EdgesThroughTheSameElementsShareTheirHops) {
  // Both managers: a hop that only the CCPP manager holds is not shared (below).
  ZEP_FAMILY_HOST host(hop_design(2, 2, 1));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(ccpp(host)->size(), 3u);
  EXPECT_EQ(crosstalk(host)->size(), 2u);
  RBQ_RE_HOP* x = ccpp(host)->get_re_hop_for_edge(edge_into(host, 10));
  RBQ_RE_HOP* y = ccpp(host)->get_re_hop_for_edge(edge_into(host, 11));
  RBQ_RE_HOP* z = ccpp(host)->get_re_hop_for_edge(edge_into(host, 12));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x, y);
  EXPECT_EQ(x->get_re_gid(), 102u);
  ASSERT_NE(x->get_prev(), nullptr);
  EXPECT_EQ(x->get_prev()->get_re_gid(), 101u);
  EXPECT_EQ(x->get_prev()->get_prev(), nullptr);
  EXPECT_EQ(x->get_delays()[0], 21);
  EXPECT_EQ(x->get_delays()[3], 24);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->get_re_gid(), 105u);
  EXPECT_EQ(z->get_prev(), nullptr);
}

TEST(PhysicalReHops, UsagesChooseTheManagers) {
  struct ROW {
    int a, b;
    size_t ccpp, crosstalk;
  } rows[] = {{1, 1, 1, 2}, {2, 2, 3, 2}, {1, 2, 3, 2}};
  for (const ROW& row : rows) {
    ZEP_FAMILY_HOST host(hop_design(row.a, row.b, 1));
    ASSERT_EQ(host.run_full(), "") << row.a << row.b;
    EXPECT_EQ(ccpp(host)->size(), row.ccpp) << row.a << row.b;
    EXPECT_EQ(crosstalk(host)->size(), row.crosstalk) << row.a << row.b;
  }
}

TEST(PhysicalReHops, ErrorsAndGates) {
  {
    // A second CCPP-only edge meets the first one's hops in the CCPP manager alone.
    ZEP_FAMILY_HOST host(hop_design(0, 0, 1));
    EXPECT_EQ(host.run_full(), "RBQ_RE_HOP cannot exist only in CCPP Mgr and not Xtalk Mgr");
  }
  {
    // The count reaches past the path of one element.
    ZEP_FAMILY_HOST host(hop_design(2, 2, 2));
    EXPECT_EQ(host.run_full(), "rbq_re_hop_count <= rbq_re_hop_path.size()");
  }
  {
    ZEP_FAMILY_HOST host(hop_design(3, 3, 1));
    EXPECT_EQ(host.run_full(), "rbq_re_hop_usage != RBQ_RE_HOP_USAGE_INVALID");
  }
  for (const char* gate : {"trait 131 0\n", "tm db_state 0\n"}) {
    ZEP_FAMILY_HOST host(hop_design(2, 2, 1) + gate);
    ASSERT_EQ(host.run_full(), "") << gate;
    EXPECT_EQ(ccpp(host)->size(), 0u) << gate;
  }
}

TEST(PhysicalReHops, TheInterconnectUpdateRefreshesTheDelays) {
  ZEP_FAMILY_HOST host(hop_design(2, 2, 1));
  ASSERT_EQ(host.run_full(), "");
  const int32_t fresh[4] = {61, 62, 63, 64};
  GNR_ATOM_NODE::get_timing_manager()->set_re_hop_delay_values(
      host.design().re_netlist().find_node(105)->get_single_iterm(), nullptr, fresh);
  ASSERT_EQ(host.run_interconnects(), "");
  RBQ_RE_HOP* z = ccpp(host)->get_re_hop_for_edge(edge_into(host, 12));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->get_delays()[0], 61);
  EXPECT_EQ(z->get_delays()[3], 64);
  // A hop without element: the whole set is made again, with the text.
  z->set_re_gid(0xFFFFFFFFu);
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_interconnects(), "");
  EXPECT_EQ(zep_count_text("RBQ_GID_TO_GNR_RE_NODE map is not complete.  Revert to full rebuild of RBQ_RE_HOPs"), 1);
  EXPECT_EQ(ccpp(host)->size(), 3u);
}
