// The shipped default design (examples/default.fx) builds end to end: registers with a product-term
// clock, a global clock under a clock-enable term, clear and preset terms, the expander and pins.
#include <gtest/gtest.h>

#include "prebdl_test_support.h"

namespace {

constexpr uint32_t EXP = 10, Q0 = 11, Q1 = 12, Y = 13, Y_PIN = 22;

TEST(PrebdlExample, DefaultDesignBuildsEveryPartOfItsCircuit) {
  ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/default.fx");
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* q0 = host.onode(Q0, 3);
  RBQ_NODE* q1 = host.onode(Q1, 3);
  RBQ_NODE* y = host.onode(Y, 3);
  ASSERT_TRUE(q0 && q1 && y && host.onode(EXP, 6));
  EXPECT_TRUE(q0->is_reg());
  EXPECT_TRUE(q1->is_reg());
  EXPECT_FALSE(y->is_reg());

  // q0: clock from its product term (plain literal: not the inverted clock), clear and preset.
  EXPECT_EQ(host.edges_into(q0, DB_CLOCK).size(), 1u);
  EXPECT_FALSE(q0->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_EQ(host.edges_into(q0, DB_CLEAR).size(), 1u);
  EXPECT_EQ(host.edges_into(q0, DB_PRESET).size(), 1u);
  EXPECT_EQ(host.edges_into(q0, 45).size(), 2u);

  // q1: the global clock input and a clock-enable term into the synchronous group.
  std::vector<RBQ_EDGE*> clock = host.edges(host.inode(Q1, DB_CLOCK), q1);
  ASSERT_EQ(clock.size(), 1u);
  EXPECT_TRUE(q1->get_clock_edges()->contains(clock[0]));
  std::vector<RBQ_EDGE*> enable = host.edges_into(q1, DB_CLOCK_ENABLE);
  ASSERT_EQ(enable.size(), 1u);
  EXPECT_TRUE(q1->get_synch_edges()->contains(enable[0]));
  EXPECT_EQ(cell_values(enable[0]), same4(310, 210));  // ib 162 5
  EXPECT_EQ(host.edges(q1, q1).size(), 1u);

  // y drives its pin; the pin's pad node is an output.
  RBQ_NODE* pad = host.onode(Y_PIN, 7);
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->test_flag(RBQ_NODE_FLAG_IO_OUT));
  EXPECT_EQ(host.edges(host.inode(Y_PIN, 19), pad).size(), 1u);
  EXPECT_EQ(host.edges_into(y, 45).size(), 3u);
}

}  // namespace
