// The shipped Velmorin example (examples/velmorin.fx) through the exports: the PLL's
// compensated reference edge, the IO handlers' nodes, every mode, and rebuilds that equal a
// fresh full build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physical_test_support.h"

namespace {

const std::string kExample = std::string(ZEP_EXAMPLE_DIR) + "/velmorin.fx";
constexpr uint32_t PIN_D = 5, IBUF = 6, PLL = 11, OBUF = 20, PIN_Q = 21, PIN_QN = 22, FF = 30;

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
