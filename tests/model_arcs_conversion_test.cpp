// The free rules of arc delay records: seconds to picoseconds (single and double precision), the
// filling of undefined corners, the corner merges and the shift, and the unateness mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jov_msg/jov_msg.h"
#include "model_arcs_support.h"

namespace {

struct PS_CASE {
  float seconds;
  int32_t ps;
};

TEST(ModelArcsConversion, SecondsToPicosecondsOnTheStoredFloat) {
  const PS_CASE cases[] = {
      {-3e38f, static_cast<int32_t>(0x80000001u)},  // undefined
      {-1.7e-12f, -1},                               // -1.7 + 0.5 truncates toward zero
      {3e-10f, 300},
      {0.0f, 0},
      {4e-13f, 0},                                   // 0.4 + 0.5
      {6e-13f, 1},
      {-6e-13f, 0},                                  // -0.1 truncates to 0
      {1.5e-12f, 1},                                 // the float holds 1.4999999940e-12
      {1e-6f, 1000000},
  };
  for (const PS_CASE& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(zep_seconds_to_ps(c.seconds), c.ps);
  }
  // The stored value of 1.5e-12 really lies below 1.5 ps, which is why it gives 1.
  EXPECT_LT(static_cast<double>(1.5e-12f) * 1e12, 1.5);
}

TEST(ModelArcsConversion, SecondsToPicosecondsOnADouble) {
  EXPECT_EQ(zep_seconds_to_ps(1.5e-12), 2);
  EXPECT_EQ(zep_seconds_to_ps(-1.7e-12), -1);
  EXPECT_EQ(zep_seconds_to_ps(static_cast<double>(-3e38f)), static_cast<int32_t>(0x80000001u));
}

// Values without a 32-bit picosecond form are illegal rather than undefined behaviour.
TEST(ModelArcsConversion, OutOfRangeValuesAreIllegal) {
  const int32_t illegal = static_cast<int32_t>(0x80000001u);
  EXPECT_EQ(zep_seconds_to_ps(3e38f), illegal);
  EXPECT_EQ(zep_seconds_to_ps(-2e38f), illegal);
  EXPECT_EQ(zep_seconds_to_ps(std::numeric_limits<float>::quiet_NaN()), illegal);
  EXPECT_EQ(zep_seconds_to_ps(std::numeric_limits<float>::infinity()), illegal);
  EXPECT_EQ(zep_seconds_to_ps(2.2e-3f), illegal);  // 2.2e9 ps
  EXPECT_GT(zep_seconds_to_ps(2.1e-3f), 2099990000);  // 2.1e9 ps still fits
}

constexpr float U = -3e38f;

struct FILL_CASE {
  const char* what;
  float in[8];
  float out[8];
};

TEST(ModelArcsConversion, UndefinedCornersTakeTheirPartner) {
  const FILL_CASE cases[] = {
      {"all defined", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"first of each pair", {U, U, 3, 4, U, U, 7, 8}, {3, 4, 3, 4, 7, 8, 7, 8}},
      {"second of each pair", {1, 2, U, U, 5, 6, U, U}, {1, 2, 1, 2, 5, 6, 5, 6}},
      {"both sides stay undefined", {U, 2, U, U, U, U, 7, U}, {U, 2, U, 2, 7, U, 7, U}},
  };
  for (const FILL_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    float d[8];
    for (int k = 0; k < 8; ++k) d[k] = c.in[k];
    zep_fill_undefined_delay_corners(d);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(d[k], c.out[k]) << "float " << k;
  }
}

TEST(ModelArcsConversion, CornerMergesIgnoreMissingValues) {
  const float full[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(zep_arc_delay_min(full), 8);     // larger of 5 and 7
  EXPECT_EQ(zep_arc_delay_max(full), 7);     // larger of 4 and 6
  EXPECT_EQ(zep_arc_delay_offset(full), 2);  // smaller of 1 and 3
  EXPECT_EQ(zep_arc_delay_merge(full), 1);   // smaller of 0 and 2
  const float one_side[8] = {U, U, 3, 4, 5, U, U, 8};
  EXPECT_EQ(zep_arc_delay_min(one_side), 8);
  EXPECT_EQ(zep_arc_delay_max(one_side), 5);
  EXPECT_EQ(zep_arc_delay_offset(one_side), 4);
  EXPECT_EQ(zep_arc_delay_merge(one_side), 3);
  const float none[8] = {U, U, U, U, U, U, U, U};
  EXPECT_EQ(zep_arc_delay_min(none), U);
  EXPECT_EQ(zep_arc_delay_max(none), U);
  EXPECT_EQ(zep_arc_delay_offset(none), U);
  EXPECT_EQ(zep_arc_delay_merge(none), U);
}

TEST(ModelArcsConversion, ShiftMovesDefinedValuesOnly) {
  float d[8] = {1e-9f, U, 2e-9f, U, 3e-9f, 4e-9f, U, 5e-9f};
  zep_shift_arc_delays(d, -5e-10f);
  const float expected[8] = {1e-9f - 5e-10f, U, 2e-9f - 5e-10f, U, 3e-9f - 5e-10f, 4e-9f - 5e-10f, U, 5e-9f - 5e-10f};
  for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(d[k], expected[k]) << "float " << k;
}

TEST(ModelArcsConversion, UnatenessMappingAndNames) {
  EXPECT_EQ(zep_gnr_to_rbq_unateness(0), RBQ_POS_UNATE);
  EXPECT_EQ(zep_gnr_to_rbq_unateness(1), RBQ_NEG_UNATE);
  EXPECT_EQ(zep_gnr_to_rbq_unateness(2), RBQ_UNK_UNATE);
  // Independent unateness is taken as undetermined, never an error; its text waits for the
  // load-time message switch, which is off here.
  msg_clear_debug_lines();
  EXPECT_EQ(zep_gnr_to_rbq_unateness(3), RBQ_UNK_UNATE);
  EXPECT_TRUE(msg_debug_lines().empty());
  EXPECT_EQ(zep_internal_error_of([] { zep_gnr_to_rbq_unateness(4); }), "Unsupported unate result");
  EXPECT_EQ(zep_internal_error_of([] { zep_gnr_to_rbq_unateness(-1); }), "Unsupported unate result");
  EXPECT_STREQ(zep_gnr_unateness_name(0), "POSITIVE UNATE");
  EXPECT_STREQ(zep_gnr_unateness_name(1), "NEGATIVE UNATE");
  EXPECT_STREQ(zep_gnr_unateness_name(2), "NON-UNATE");
  EXPECT_STREQ(zep_gnr_unateness_name(3), "");
}

}  // namespace
