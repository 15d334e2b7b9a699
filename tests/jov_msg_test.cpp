// Internal-error reports and the debug print of the message stand-in.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <string>

#include "jov_msg/jov_msg.h"

TEST(JovMsg, ReportThrowsWithEveryField) {
  msg_clear_internal_error_reports();
  try {
    MSG_INTERNAL_ERROR::report("m_netlist != 0", "ZEP", "zep_file.cpp", 42);
    FAIL() << "report returned";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "m_netlist != 0");
    EXPECT_EQ(e.module(), "ZEP");
    EXPECT_EQ(e.file(), "zep_file.cpp");
    EXPECT_EQ(e.line(), 42);
  }
  ASSERT_EQ(msg_internal_error_reports().size(), 1u);
  EXPECT_EQ(msg_internal_error_reports()[0].line, 42);
}

TEST(JovMsg, ReportKeepsPercentLiterally) {
  try {
    MSG_INTERNAL_ERROR::report("design %s%n%d", "ZEP", "f", 1);
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "design %s%n%d");
  }
}

TEST(JovMsg, DebugLinesAreFormattedAndCaptured) {
  msg_clear_debug_lines();
  msg_local_debug("ZEP", 2, "Time spent in ZEP: %s", "1.5 s");
  msg_local_debug("ZEP", 2, "%s", "100% of atoms");
  ASSERT_EQ(msg_debug_lines().size(), 2u);
  EXPECT_EQ(msg_debug_lines()[0].text, "Time spent in ZEP: 1.5 s");
  EXPECT_EQ(msg_debug_lines()[0].module, "ZEP");
  EXPECT_EQ(msg_debug_lines()[0].level, 2);
  EXPECT_EQ(msg_debug_lines()[1].text, "100% of atoms");
}

// 64-bit values and sizes format the same on every target (on Windows the C99 formatting of the
// MinGW runtime, not the Microsoft one, where %zu and %lld were unknown).
TEST(JovMsg, FixedWidthFormatsAreTheSameOnEveryTarget) {
  msg_clear_debug_lines();
  const int64_t picoseconds = -1234567890123;
  const uint64_t mask = UINT64_C(0xfedcba9876543210);
  const size_t count = 4000000000u;
  msg_local_debug("ZEP", 1, "%" PRId64 " %" PRIx64 " %zu %lld", picoseconds, mask, count, -5ll);
  ASSERT_EQ(msg_debug_lines().size(), 1u);
  EXPECT_EQ(msg_debug_lines()[0].text, "-1234567890123 fedcba9876543210 4000000000 -5");
}

// Capture keeps the line, echo prints it; each works without the other.
TEST(JovMsg, CaptureAndEchoAreIndependent) {
  struct CASE {
    bool capture;
    bool echo;
  };
  const CASE cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "capture " << c.capture << " echo " << c.echo);
    msg_clear_debug_lines();
    msg_set_debug_capture(c.capture);
    msg_set_debug_echo(c.echo);
    testing::internal::CaptureStderr();
    msg_local_debug("ZEP", 3, "node %d of %s", 7, "top|a");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, c.echo ? "ZEP(3): node 7 of top|a\n" : "");
    ASSERT_EQ(msg_debug_lines().size(), c.capture ? 1u : 0u);
    if (c.capture) {
      EXPECT_EQ(msg_debug_lines()[0].text, "node 7 of top|a");
    }
  }
}
