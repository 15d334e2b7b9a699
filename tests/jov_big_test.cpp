// Exact arithmetic: fraction terms, reduction, overflow reports and conversion from doubles;
// times converted to picoseconds; frequencies from periods, times and integer division.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "jov_big/jov_big.h"
#include "jov_msg/jov_msg.h"

namespace {

// Checks exact rational arithmetic and the time and frequency types built on it, mostly by walking
// tables of literal inputs and expected results. Fractions are compared in two ways: by value with
// the operators, and term by term, since 50/100 and 1/2 are equal yet store different terms.
// Failures are tested by running a lambda here and comparing the text of the internal error it
// raises; other exception types pass through. Times are converted to 32-bit picosecond delays, and
// frequencies hold hertz as a fraction, so a period can be recovered after several divisions.
std::string internal_error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    return e.text();
  }
  // This text matches none of the expected messages, so an action that fails to throw shows up as
  // an ordinary mismatch with a readable reason.
  return "(no internal error)";
}

// Reads the stored terms through the accessors because operator== compares by value and would
// accept 2/4 where 1/2 is required.
void expect_terms(const BIG_FRACTION& f, int64_t num, int64_t den, const std::string& what) {
  EXPECT_EQ(f.get_numerator(), num) << what << " gave " << f.to_string();
  EXPECT_EQ(f.get_denominator(), den) << what << " gave " << f.to_string();
}

TEST(BigFraction, KeepsTermsAsWrittenAndComparesByValue) {
  const BIG_FRACTION duty(50, 100);
  expect_terms(duty, 50, 100, "50/100");
  EXPECT_EQ(duty.to_string(), "50/100");
  EXPECT_EQ(duty, BIG_FRACTION(1, 2));
  expect_terms(duty.reduced(), 1, 2, "reduced 50/100");
  // The sign moves to the numerator but nothing is reduced: 3/-6 is kept as -3/6, not -1/2.
  expect_terms(BIG_FRACTION(3, -6), -3, 6, "3/-6");
  expect_terms(BIG_FRACTION(0, -7).reduced(), 0, 1, "reduced 0/-7");
  expect_terms(BIG_FRACTION(), 0, 1, "default");
}

TEST(BigFraction, ZeroDenominatorAndUnrepresentableSignAreInternalErrors) {
  EXPECT_EQ(internal_error_of([] { BIG_FRACTION(1, 0); }), "BIG_FRACTION: zero denominator");
  // Moving the sign off this denominator would need +2^63, one more than int64_t can hold, so the
  // constructor reports it instead of wrapping.
  EXPECT_EQ(internal_error_of([] { BIG_FRACTION(1, INT64_MIN); }),
            "BIG_FRACTION: result does not fit in 64 bits");
  EXPECT_EQ(internal_error_of([] { BIG_FRACTION(1, 2) / BIG_FRACTION(0, 5); }),
            "BIG_FRACTION: division by zero");
}

TEST(BigFraction, ArithmeticIsExactAndReduced) {
  struct CASE {
    BIG_FRACTION a;
    char op;
    BIG_FRACTION b;
    int64_t num, den;
  };
  // 2^63 - 1, the largest term. In the rows using it a plain cross product would overflow: big/3
  // divided by big/6 passes through 6 * big before it becomes 2/1.
  const int64_t big = INT64_MAX;
  const CASE cases[] = {
      {{1, 2}, '+', {1, 3}, 5, 6},
      {{50, 100}, '+', {25, 100}, 3, 4},
      {{1, 6}, '-', {1, 3}, -1, 6},
      {{3, 4}, '-', {3, 4}, 0, 1},
      {{2, 3}, '*', {9, 4}, 3, 2},
      {{-2, 3}, '*', {0, 4}, 0, 1},
      {{1, 2}, '/', {-1, 4}, -2, 1},
      {{-6, 35}, '/', {-4, 15}, 9, 14},
      // Terms near the 64-bit limit whose results fit once reduced across.
      {{big, 1}, '*', {1, big}, 1, 1},
      {{big - 1, big}, '+', {1, big}, 1, 1},
      {{big, 3}, '/', {big, 6}, 2, 1},
      {{INT64_MIN, 1}, '/', {INT64_MIN, 1}, 1, 1},
  };
  for (const CASE& c : cases) {
    BIG_FRACTION r;
    switch (c.op) {
      case '+': r = c.a + c.b; break;
      case '-': r = c.a - c.b; break;
      case '*': r = c.a * c.b; break;
      default: r = c.a / c.b; break;
    }
    // Expected terms are fully reduced even when the operands are not: 50/100 + 25/100 is 75/100
    // and must come back as 3/4.
    expect_terms(r, c.num, c.den, c.a.to_string() + " " + c.op + " " + c.b.to_string());
  }
}

TEST(BigFraction, ResultsBeyond64BitsAreInternalErrors) {
  const std::string overflow = "BIG_FRACTION: result does not fit in 64 bits";
  EXPECT_EQ(internal_error_of([] { BIG_FRACTION(INT64_MAX, 1) + BIG_FRACTION(1, 1); }), overflow);
  // 2^62 * 4 is 2^64, and the 3 below shares no factor with it, so no reduction can bring the
  // numerator back into range.
  EXPECT_EQ(internal_error_of([] { BIG_FRACTION(int64_t{1} << 62, 1) * BIG_FRACTION(4, 3); }), overflow);
  // 1/(2^62 - 1) - 1/(2^62): the denominator needs 124 bits.
  const int64_t p = int64_t{1} << 62;
  EXPECT_EQ(internal_error_of([p] { BIG_FRACTION(1, p - 1) - BIG_FRACTION(1, p); }), overflow);
  // Negating -2^63 gives 2^63, which has no int64_t form.
  EXPECT_EQ(internal_error_of([] { -BIG_FRACTION(INT64_MIN, 1); }), overflow);
}

TEST(BigFraction, ComparisonIsExactWhereDoublesCannotTell) {
  const int64_t p = int64_t{1} << 62;
  // The gap between a and b is 1/((p+1)(p+2)), about 2^-124, while doubles just below 1 are 2^-53
  // apart. Cross-multiplied, p * (p+2) is exactly one less than (p+1)^2, so the comparison needs
  // products of about 124 bits.
  const BIG_FRACTION a(p, p + 1), b(p + 1, p + 2);
  ASSERT_NEAR(a.to_double(), b.to_double(), 1e-15);
  EXPECT_LT(a, b);
  EXPECT_GT(-a, -b);
  EXPECT_NE(a, b);
  EXPECT_LT(BIG_FRACTION(-1, 3), BIG_FRACTION(0, 1));
  EXPECT_LE(BIG_FRACTION(2, 4), BIG_FRACTION(1, 2));
  // Both values round to 2^63 as doubles, so a comparison through to_double() would call them
  // equal.
  EXPECT_GT(BIG_FRACTION(INT64_MAX, 1), BIG_FRACTION(INT64_MAX - 1, 1));
  EXPECT_LT(BIG_FRACTION(INT64_MIN, 1), BIG_FRACTION(INT64_MIN + 1, 1));
}

TEST(BigFraction, FromDoubleFindsTheSimpleFraction) {
  struct CASE {
    double value;
    int64_t num, den;
  };
  // Quotients such as 30.0 / 360.0 have no exact binary form. The conversion must return the small
  // fraction meant, 1/12, and not the double's own value over a large power of two.
  const CASE cases[] = {
      {0.0, 0, 1},
      {0.25, 1, 4},
      {90.0 / 360.0, 1, 4},
      {30.0 / 360.0, 1, 12},
      {-45.0 / 360.0, -1, 8},
      {270.0 / 360.0, 3, 4},
      {22.5 / 360.0, 1, 16},
      {1.0 / 3.0, 1, 3},
      {0.1, 1, 10},
      {1.5, 3, 2},
      {-2.75, -11, 4},
      {100.0 / 3.0, 100, 3},
      {7.0, 7, 1},
      {-1e15, -1000000000000000, 1},
      {1e-12, 0, 1},  // nearer to 0 than to any fraction with a bounded denominator
      // 2^-33 lies nearer to 0 than to 1/(2^31 - 1).
      {1.0 / 8589934592.0, 0, 1},
      // 2^-31 needs a denominator one above the bound; the nearest bounded one is 1/(2^31 - 1).
      {1.0 / 2147483648.0, 1, 2147483647},
  };
  for (const CASE& c : cases) {
    expect_terms(BIG_FRACTION(c.value), c.num, c.den, "double " + std::to_string(c.value));
  }
}

TEST(BigFraction, FromDoubleOfAnIrrationalIsABestBoundedApproximation) {
  const double pi = 3.14159265358979323846;
  const BIG_FRACTION f(pi);
  EXPECT_LE(f.get_denominator(), BIG_FRACTION::MAX_DOUBLE_DENOMINATOR);
  EXPECT_EQ(f, f.reduced());
  // Far better than the well-known 355/113, as close as a double can tell.
  EXPECT_LT(std::fabs(f.to_double() - pi), std::fabs(355.0 / 113.0 - pi) / 1000.0);
  // Doubles near pi are about 4.4e-16 apart, so this allows an error of roughly two steps.
  EXPECT_NEAR(f.to_double(), pi, 1e-15);
}

TEST(BigFraction, FromDoubleRejectsWhatItCannotHold) {
  EXPECT_EQ(internal_error_of([] { BIG_FRACTION(std::numeric_limits<double>::quiet_NaN()); }),
            "BIG_FRACTION: the value is not finite");
  // The int64_t range ends just above 9.22e18, so this finite value still cannot become a
  // numerator.
  EXPECT_EQ(internal_error_of([] { BIG_FRACTION(9.3e18); }), "BIG_FRACTION: the value is out of range");
}

TEST(BigFraction, RoundsHalvesAwayFromZero) {
  struct CASE {
    BIG_FRACTION f;
    int64_t rounded;
  };
  // 5/2 goes to 3 and -5/2 to -3, while 7/3 and -7/3 go to the nearer 2 and -2. For INT64_MAX/2,
  // adding half the denominator to the numerator before dividing would overflow 64 bits, yet the
  // rounded result fits.
  const CASE cases[] = {{{5, 2}, 3}, {{-5, 2}, -3}, {{7, 3}, 2}, {{-7, 3}, -2}, {{INT64_MIN, 1}, INT64_MIN},
                        {{INT64_MAX, 2}, INT64_MAX / 2 + 1}};
  for (const CASE& c : cases) EXPECT_EQ(c.f.round_to_integer(), c.rounded) << c.f.to_string();
}

TEST(BigTime, ConvertsToPicosecondDelays) {
  struct CASE {
    int64_t value;
    BIG_TIME::TIME_UNIT unit;
    int32_t ps;
  };
  // The marker for a time that does not fit is -INT32_MAX, so that value cannot be used as a delay
  // and the lowest usable one is -(INT32_MAX - 1). Sub-picosecond times round half away from zero:
  // 1499 fs gives 1, 1500 fs gives 2.
  const int32_t illegal = BIG_TIME::ILLEGAL_KVS_DELAY;
  const CASE cases[] = {
      {1234, BIG_TIME::UNIT_PS, 1234},
      {5, BIG_TIME::UNIT_NS, 5000},
      {-3, BIG_TIME::UNIT_NS, -3000},
      {2, BIG_TIME::UNIT_US, 2000000},
      {1499, BIG_TIME::UNIT_FS, 1},
      {1500, BIG_TIME::UNIT_FS, 2},
      {-1500, BIG_TIME::UNIT_FS, -2},
      {499999, BIG_TIME::UNIT_AS, 0},
      {500000, BIG_TIME::UNIT_AS, 1},
      {INT32_MAX, BIG_TIME::UNIT_PS, INT32_MAX},
      {int64_t{INT32_MAX} + 1, BIG_TIME::UNIT_PS, illegal},
      {-(int64_t{INT32_MAX} - 1), BIG_TIME::UNIT_PS, -(INT32_MAX - 1)},
      {-int64_t{INT32_MAX}, BIG_TIME::UNIT_PS, illegal},  // the illegal value itself
      {3, BIG_TIME::UNIT_S, illegal},
      {INT64_MAX, BIG_TIME::UNIT_MS, illegal},  // the product itself exceeds 64 bits
      {INT64_MIN, BIG_TIME::UNIT_AS, illegal},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(BIG_TIME(c.value, c.unit).convert_to_kvs_delay(), c.ps) << c.value << " unit " << c.unit;
  }
  EXPECT_EQ(BIG_TIME().convert_to_kvs_delay(), 0);
  // The device tables' values are in unit 2.
  EXPECT_EQ(BIG_TIME(int64_t{77}, static_cast<BIG_TIME::TIME_UNIT>(2)).convert_to_kvs_delay(), 77);
}

TEST(BigTime, UnknownUnitIsAnInternalError) {
  // The unit is checked on construction; the lambda never asks for a conversion.
  EXPECT_EQ(internal_error_of([] { BIG_TIME(1, static_cast<BIG_TIME::TIME_UNIT>(7)); }),
            "BIG_TIME: unknown time unit");
}

TEST(BigFrequency, FromPeriodAndFromTimeAgree) {
  // A bare integer is a period in picoseconds: 10^12 / 10000 gives 100000000 Hz.
  const BIG_FREQUENCY f100(10000);
  expect_terms(f100.get_hertz(), 100000000, 1, "10000 ps");
  EXPECT_EQ(f100.get_period_kvs_delay(), 10000);
  EXPECT_EQ(BIG_FREQUENCY(BIG_TIME(10, BIG_TIME::UNIT_NS)), f100);
  EXPECT_EQ(BIG_FREQUENCY::compute_from_big_time(BIG_TIME(10000000, BIG_TIME::UNIT_FS)), f100);
  EXPECT_EQ(BIG_FREQUENCY::compute_from_period(10000), f100);
  expect_terms(BIG_FREQUENCY(BIG_TIME(1, BIG_TIME::UNIT_S)).get_hertz(), 1, 1, "1 s");

  const BIG_FREQUENCY oscillator(181818);
  // 10^12 / 181818 is not a whole number, so hertz stays a fraction. The comparison is by value
  // because the stored terms may be reduced.
  EXPECT_EQ(oscillator.get_hertz(), BIG_FRACTION(1000000000000, 181818));
  EXPECT_EQ(oscillator.get_period_kvs_delay(), 181818);
  EXPECT_NE(oscillator, f100);
}

TEST(BigFrequency, PeriodsRoundToTheNearestPicosecondWithoutWrapping) {
  // 1.5 ps rounds up.
  EXPECT_EQ(BIG_FREQUENCY(BIG_TIME(1500, BIG_TIME::UNIT_FS)).get_period_kvs_delay(), 2);
  // 123.456789 ps: 10^12 times the reduced denominator 123456789 needs more than 64 bits.
  const BIG_FREQUENCY fine(BIG_TIME(123456789, BIG_TIME::UNIT_AS));
  // One second is 10^18 as, so the frequency is 10^18 / 123456789, already in lowest terms.
  expect_terms(fine.get_hertz(), 1000000000000000000, 123456789, "123456789 as");
  EXPECT_EQ(fine.get_period_kvs_delay(), 123);
  EXPECT_EQ((fine / 7).get_period_kvs_delay(), 864);  // 864.197523 ps
  // A period beyond a delay's range.
  EXPECT_EQ((BIG_FREQUENCY(1) / INT64_MAX).get_period_kvs_delay(), BIG_TIME::ILLEGAL_KVS_DELAY);
  // 3 ms is 3000000000 ps, above INT32_MAX (2147483647).
  EXPECT_EQ(BIG_FREQUENCY(BIG_TIME(3, BIG_TIME::UNIT_MS)).get_period_kvs_delay(), BIG_TIME::ILLEGAL_KVS_DELAY);
}

TEST(BigFrequency, DividingByFactorsScalesThePeriod) {
  struct CASE {
    int64_t p0, d, s;
  };
  const CASE cases[] = {{10000, 2, 3}, {181818, 1, 1}, {3, 4, 7}, {999983, 16, 5}};
  for (const CASE& c : cases) {
    const BIG_FREQUENCY derived = BIG_FREQUENCY::compute_from_period(c.p0) / c.d / c.s;
    // Dividing the frequency by d and then s multiplies the period by both: 10000 ps with 2 and 3
    // becomes 60000 ps, with no error gathered between the two steps.
    EXPECT_EQ(derived, BIG_FREQUENCY(c.p0 * c.d * c.s)) << c.p0 << " / " << c.d << " / " << c.s;
    EXPECT_EQ(derived.get_period_kvs_delay(), c.p0 * c.d * c.s);
  }
  BIG_FREQUENCY f(10000);
  f /= 4;
  EXPECT_EQ(f.get_hertz(), BIG_FRACTION(25000000, 1));
}

TEST(BigFrequency, InvalidFrequencyIsOneValue) {
  const BIG_FREQUENCY invalid = BIG_FREQUENCY::BIG_INVALID_FREQUENCY;
  EXPECT_FALSE(invalid.is_valid());
  EXPECT_EQ(BIG_FREQUENCY(), invalid);
  // Zero, negative periods and the illegal-delay marker all collapse into the one invalid value,
  // so a failed time conversion can be passed on and detected with is_valid().
  for (int64_t period : {int64_t{0}, int64_t{-5}, int64_t{BIG_TIME::ILLEGAL_KVS_DELAY}}) {
    EXPECT_EQ(BIG_FREQUENCY(period), invalid) << period;
  }
  EXPECT_EQ(BIG_FREQUENCY(BIG_TIME(0, BIG_TIME::UNIT_NS)), invalid);
  EXPECT_NE(BIG_FREQUENCY(10000), invalid);
  // Division keeps an invalid frequency invalid instead of raising an error, and its period is the
  // illegal delay. Asking for its hertz, further down, does raise one.
  EXPECT_EQ(invalid / 4, invalid);
  EXPECT_EQ(invalid.get_period_kvs_delay(), BIG_TIME::ILLEGAL_KVS_DELAY);
  EXPECT_EQ(invalid.to_string(), "invalid");
  EXPECT_EQ(BIG_FREQUENCY(10000).to_string(), "100000000/1 Hz");
  EXPECT_EQ(internal_error_of([&invalid] { invalid.get_hertz(); }), "BIG_FREQUENCY: the frequency is invalid");
}

TEST(BigFrequency, BadDivisorsAndOverflowAreInternalErrors) {
  for (int64_t divisor : {int64_t{0}, int64_t{-2}}) {
    EXPECT_EQ(internal_error_of([divisor] { BIG_FREQUENCY(10000) / divisor; }),
              "BIG_FREQUENCY: divisor must be positive");
  }
  // The first division fits, with denominator INT64_MAX. The second needs 3 * INT64_MAX, and 10^12
  // has no factor 3 to cancel, so the error comes from the fraction and not from the divisor
  // check.
  EXPECT_EQ(internal_error_of([] { BIG_FREQUENCY(1) / INT64_MAX / 3; }),
            "BIG_FRACTION: result does not fit in 64 bits");
}

}  // namespace
