// Stopwatch texts under an injected clock, integer to text conversion at the edges of int64_t,
// and the gcd reduction of clock ratios.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "jov_gen/jov_gen.h"
#include "jov_msg/jov_msg.h"

namespace {

// Tests time texts, integer texts and ratio reduction against fixed expected results. The
// stopwatch tests replace the global clock with a manual one that moves only through advance(),
// which takes elapsed and CPU nanoseconds, so the texts are exact. This constant, one millisecond,
// scales those steps.
constexpr int64_t kMs = 1000000;  // nanoseconds

// The clock is installed by address and belongs to the fixture, so TearDown must take it out
// before the fixture is destroyed.
class StopwatchTest : public ::testing::Test {
 protected:
  void SetUp() override { gen_set_clock(&clock); }
  void TearDown() override { gen_set_clock(nullptr); }
  GEN_MANUAL_CLOCK clock;
};

TEST_F(StopwatchTest, LapReportsElapsedCpuAndSplit) {
  GEN_STOPWATCH watch(true, GEN_STOPWATCH::ALL_FIELDS);
  clock.advance(1250 * kMs, 750 * kMs);
  EXPECT_STREQ(watch.lap(7), "elapsed 1.250 s, cpu 0.750 s, lap 1.250 s");
  clock.advance(500 * kMs + 999999, 100 * kMs);  // below a millisecond is truncated
  // The split counts from the previous lap: 500.999999 ms prints as 0.500, and the total of
  // 1750.999999 ms as 1.750.
  EXPECT_STREQ(watch.lap(7), "elapsed 1.750 s, cpu 0.850 s, lap 0.500 s");
  EXPECT_STREQ(watch.lap(GEN_STOPWATCH::CPU), "cpu 0.850 s");
  EXPECT_STREQ(watch.lap(0), "");
  // Without an argument the fields given to the constructor apply. The split is zero because the
  // clock has not moved since the last full lap.
  EXPECT_STREQ(watch.lap(), "elapsed 1.750 s, cpu 0.850 s, lap 0.000 s");
}

TEST_F(StopwatchTest, StoppedTimeIsNotCountedAndStartResumes) {
  GEN_STOPWATCH watch(false, GEN_STOPWATCH::ELAPSED);
  clock.advance(9000 * kMs, 9000 * kMs);  // before the start
  watch.start();
  clock.advance(2000 * kMs, 1000 * kMs);
  watch.stop();
  watch.stop();
  clock.advance(5000 * kMs, 5000 * kMs);  // while stopped
  EXPECT_STREQ(watch.lap(), "elapsed 2.000 s");
  watch.start();
  watch.start();
  clock.advance(61001 * kMs, 0);
  // The two running spans add up, 2.000 + 61.001 s, and only the first used CPU time. Seconds are
  // not split into minutes.
  EXPECT_STREQ(watch.lap(GEN_STOPWATCH::ELAPSED | GEN_STOPWATCH::CPU),
               "elapsed 63.001 s, cpu 1.000 s");
}

TEST_F(StopwatchTest, ResetWhileRunningCountsFromTheReset) {
  GEN_STOPWATCH watch(true, 7);
  clock.advance(3000 * kMs, 3000 * kMs);
  watch.lap();
  watch.reset();
  EXPECT_TRUE(watch.is_running());
  clock.advance(40 * kMs, 20 * kMs);
  // Reset clears the totals and the split but leaves the watch running, so only the 40 ms after it
  // count.
  EXPECT_STREQ(watch.lap(7), "elapsed 0.040 s, cpu 0.020 s, lap 0.040 s");
}

// A stopwatch made at load reads the system clock; once a test clock is injected, the reset
// and start of a visitor's life make its text depend on the injected clock alone.
TEST(StopwatchLoadTime, ResetAfterInjectionGivesDeterministicText) {
  // Being constructed before gen_set_clock() below, it takes its first reading from another clock;
  // reset() must discard that before any time is measured.
  static GEN_STOPWATCH load_time_watch(true, 7);
  GEN_MANUAL_CLOCK clock;
  gen_set_clock(&clock);
  load_time_watch.reset();
  load_time_watch.start();
  clock.advance(12 * kMs, 7 * kMs);
  load_time_watch.stop();
  msg_clear_debug_lines();
  msg_local_debug("ZEP", 2, "Time spent in ZEP: %s", load_time_watch.lap(7));
  // Removed before the assertions, because a failing ASSERT leaves the test at once and would keep
  // a pointer to a dead local clock.
  gen_set_clock(nullptr);
  ASSERT_EQ(msg_debug_lines().size(), 1u);
  EXPECT_EQ(msg_debug_lines()[0].text, "Time spent in ZEP: elapsed 0.012 s, cpu 0.007 s, lap 0.012 s");
}

TEST(GenItoa, EdgeValuesAndRadixes) {
  struct CASE {
    int64_t value;
    int32_t radix;
    const char* text;
  };
  // INT64_MIN has no positive counterpart in int64_t, so its digits cannot come from simply
  // negating it; in radix 2 it is a one and 63 zeros.
  const CASE cases[] = {
      {0, 10, "0"},
      {-1, 10, "-1"},
      {7, 10, "7"},
      {INT64_MAX, 10, "9223372036854775807"},
      {INT64_MIN, 10, "-9223372036854775808"},
      {255, 16, "ff"},
      {-255, 16, "-ff"},
      {5, 2, "101"},
      {INT64_MIN, 2, "-1000000000000000000000000000000000000000000000000000000000000000"},
      {35, 36, "z"},
  };
  for (const CASE& c : cases) EXPECT_EQ(gen_itoa(c.value, c.radix), c.text) << c.value << " radix " << c.radix;
  EXPECT_EQ(gen_itoa(42), "42");
  EXPECT_EQ(gen_utoa(UINT64_MAX), "18446744073709551615");
  EXPECT_EQ(gen_utoa(UINT64_MAX, 16), "ffffffffffffffff");
}

TEST(GenItoa, RadixOutOfRangeIsAnInternalError) {
  for (int32_t radix : {0, 1, 37, -10}) {
    try {
      gen_itoa(10, radix);
      FAIL() << "radix " << radix << " accepted";
    } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.text(), "gen_itoa: radix must be from 2 to 36");
    }
  }
}

TEST(GenMath, GcdSimplifyKeepsSignsAndHandlesZeroAndExtremes) {
  struct CASE {
    int64_t a, b, want_a, want_b;
  };
  // Both numbers are divided by a positive gcd, so signs stay where they were. For 0 and 0 the gcd
  // is zero and nothing may be divided. INT64_MIN with 0 has gcd 2^63, which fits only an unsigned
  // type.
  const CASE cases[] = {
      {12, -18, 2, -3},
      {-12, -18, -2, -3},
      {7, 13, 7, 13},
      {0, 5, 0, 1},
      {0, -5, 0, -1},
      {0, 0, 0, 0},
      {INT64_MIN, 0, -1, 0},
      {INT64_MIN, INT64_MIN, -1, -1},
      {INT64_MIN, 6, INT64_MIN / 2, 3},
      {INT64_MAX, INT64_MAX, 1, 1},
      // A fractional feedback ratio: (12 << 24) + 8388608 over 1 << 24 is 25/2.
      {(int64_t{12} << 24) + 8388608, int64_t{1} << 24, 25, 2},
  };
  for (const CASE& c : cases) {
    // gcd_simplify() works in place, so copies keep the inputs for the failure text.
    int64_t a = c.a, b = c.b;
    GEN_MATH::gcd_simplify(a, b);
    EXPECT_EQ(a, c.want_a) << c.a << ", " << c.b;
    EXPECT_EQ(b, c.want_b) << c.a << ", " << c.b;
  }
  // The same edge for 32-bit arguments: the gcd of 2^31 and 4 is 4.
  int32_t a = INT32_MIN, b = 4;
  GEN_MATH::gcd_simplify(a, b);
  EXPECT_EQ(a, INT32_MIN / 4);
  EXPECT_EQ(b, 1);
}

}  // namespace
