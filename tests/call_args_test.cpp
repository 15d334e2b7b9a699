// The argument block is the host interface: its layout and the exported entry points.
#include <gtest/gtest.h>

#include "zep_call_args.h"

#include "jov_msg/jov_msg.h"

TEST(CallArgs, SizeMatchesTheHostLayout) {
  EXPECT_EQ(sizeof(ZEP_CALL_ARGS), sizeof(void*) == 8 ? 72u : 44u);
  EXPECT_EQ(offsetof(ZEP_CALL_ARGS, re_fanin_chains), sizeof(void*) == 8 ? 68u : 40u);
}
