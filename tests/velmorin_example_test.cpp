// The shipped Velmorin example (examples/velmorin.fx) through the exports: the PLL's
// compensated reference edge, the IO handlers' nodes, every mode, and rebuilds that equal a
// fresh full build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvs_rbq/rbq_managers.h"
#include "physical_test_support.h"

namespace {

const std::string kExample = std::string(ZEP_EXAMPLE_DIR) + "/velmorin.fx";
constexpr uint32_t PIN_D = 5, IBUF = 6, PLL = 11, OBUF = 20, PIN_Q = 21, PIN_QN = 22, FF = 30, D_SEEN = 40;

}  // namespace

TEST(VelmorinExample, FullBuild) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  // Feedback sums: maximum 20 + 10, minimum 15 + 8: the reference edge gets -23 / -30.
  int compensated = 0;
  for (uint32_t id = 0; id < host.netlist().edge_table_size(); ++id) {
    RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (e && e->get_max_cell_delay() == -23 && e->get_min_cell_delay() == -30) ++compensated;
  }
  EXPECT_EQ(compensated, 1);
  ASSERT_NE(host.onode(PLL, 9), nullptr);
  // The input buffer's edge carries its own row (141 / 131); the pads' flags say their mode.
  std::vector<RBQ_EDGE*> in = host.edges(host.inode(IBUF, 10), host.onode(IBUF, 114));
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0]->get_max_cell_delay(), 141);
  EXPECT_EQ(in[0]->get_min_cell_delay(), 131);
  EXPECT_EQ(host.onode(PIN_D, 116)->get_flags() & 3u, 1u);
  EXPECT_EQ(host.onode(PIN_Q, 116)->get_flags() & 3u, 2u);
  EXPECT_EQ(host.onode(PIN_QN, 116)->get_flags() & 3u, 2u);
  EXPECT_EQ(host.edges(host.inode(OBUF, 9), host.onode(OBUF, 115))[0]->get_max_cell_delay(), 153);
}

TEST(VelmorinExample, EveryModeAndRebuildsEqualAFreshBuild) {
  {
    ZEP_FAMILY_HOST host(kExample);
    ASSERT_EQ(host.run_full(), "");
    for (uint32_t mode : {2u, 3u}) EXPECT_EQ(host.run_update(mode), "") << mode;
    EXPECT_EQ(host.run_interconnects(), "");
  }
  for (const std::vector<uint32_t>& changed : {std::vector<uint32_t>{FF}, std::vector<uint32_t>{PLL, FF}}) {
    ZEP_FAMILY_HOST host(kExample);
    ASSERT_EQ(host.run_full(), "");
    ASSERT_EQ(host.run_rebuild(changed), "") << changed.size();
    EXPECT_EQ(host.shape(), host.fresh_build_shape()) << changed.size();
  }
}

// The example's clock descriptions and routing-element hops: the PLL's output clock with its
// reference edge (from the PLL's input into vco_refclk, period 10000 ps, lead words 1 and 1, flag
// 1) and its VCO phase point; both loads of the input buffer leave through elements 102 and 101
// (hop delays 21..24 and 11..14), so they share one hop chain, which a rebuild of the register
// and an interconnect update make again.
TEST(VelmorinExample, ClockDescriptionsAndHops) {
  ZEP_FAMILY_HOST host(kExample);
  ASSERT_EQ(host.run_full(), "");
  RBQ_PLL_CLOCK_INFO_MANAGER* clocks = host.netlist().get_pll_clock_info_manager();
  ASSERT_EQ(clocks->size(), 2u);
  std::vector<const RBQ_PLL_CLOCK_INFO*> on_out = clocks->get_pll_clk_infos(host.onode(PLL, 9));
  ASSERT_EQ(on_out.size(), 1u);
  EXPECT_EQ(on_out[0]->m_lead_words[0], 1u);
  EXPECT_EQ(on_out[0]->m_lead_words[1], 1u);
  EXPECT_EQ(on_out[0]->clock_flag, 1);
  ASSERT_EQ(on_out[0]->get_in_clk_periods().size(), 1u);
  const RBQ_EDGE* ref = host.netlist().get_edge_by_id(on_out[0]->get_in_clk_periods()[0].edge_id);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->get_src_node(), host.inode(PLL, 3154));
  EXPECT_STREQ(ref->get_dst_node()->get_string_name(), "top|pll~vco_refclk");
  EXPECT_EQ(on_out[0]->get_in_clk_period(ref), 10000);

  auto hop_of = [&](uint32_t load) -> RBQ_RE_HOP* {
    std::vector<RBQ_EDGE*> e = host.edges(host.onode(IBUF, 114), host.inode(load, 12));
    return e.size() == 1 ? host.netlist().get_re_hop_db_manager()->get_ccpp_manager()->get_re_hop_for_edge(e[0])
                         : nullptr;
  };
  auto check_hops = [&](const char* when) {
    RBQ_RE_HOP* a = hop_of(FF);
    RBQ_RE_HOP* b = hop_of(D_SEEN);
    ASSERT_NE(a, nullptr) << when;
    EXPECT_EQ(a, b) << when;
    EXPECT_EQ(a->get_re_gid(), 102u) << when;
    EXPECT_EQ(a->get_delays()[0], 21) << when;
    EXPECT_EQ(a->get_delays()[3], 24) << when;
    ASSERT_NE(a->get_prev(), nullptr) << when;
    EXPECT_EQ(a->get_prev()->get_re_gid(), 101u) << when;
    EXPECT_EQ(a->get_prev()->get_delays()[0], 11) << when;
    EXPECT_EQ(host.netlist().get_re_hop_db_manager()->get_ccpp_manager()->size(), 2u) << when;
  };
  check_hops("full build");
  ASSERT_EQ(host.run_rebuild({FF}), "");
  check_hops("rebuild");
  EXPECT_EQ(clocks->size(), 2u);
  ASSERT_EQ(host.run_interconnects(), "");
  check_hops("interconnect update");
}
