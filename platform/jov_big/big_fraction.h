// Exact fractions of two 64-bit integers: duty cycles, phase shifts and clock ratios.
// A fraction keeps the terms it was built from (50/100 stays 50/100); arithmetic results are
// reduced. A result that does not fit in 64 bits is an internal error, never a silent wrap.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

class BIG_FRACTION {
 public:
  // The largest denominator the conversion from a double chooses.
  static constexpr int64_t MAX_DOUBLE_DENOMINATOR = 2147483647;

  // 0/1.
  BIG_FRACTION() = default;

  // numerator/denominator as written, with the sign moved to the numerator. A zero
  // denominator is an internal error.
  BIG_FRACTION(int64_t numerator, int64_t denominator);

  // The fraction nearest to the value whose denominator is at most MAX_DOUBLE_DENOMINATOR
  // (0.25 -> 1/4, 30.0 / 360.0 -> 1/12), reduced. Integer parts above 2^32 lower that bound
  // so that the numerator fits. Computed in integers from the double's exact bits, so every
  // build gives the same fraction. A value that is not finite or whose integer part does not
  // fit in 62 bits is an internal error.
  explicit BIG_FRACTION(double value);

  int64_t get_numerator() const { return m_numerator; }
  int64_t get_denominator() const { return m_denominator; }

  // Divides both terms by their greatest common divisor (0/d becomes 0/1).
  void reduce();
  BIG_FRACTION reduced() const;

  bool is_zero() const { return m_numerator == 0; }
  bool is_negative() const { return m_numerator < 0; }
  double to_double() const;
  // "numerator/denominator", the terms as held.
  std::string to_string() const;

  // Exact arithmetic; every result is reduced. Division by zero and results whose reduced
  // terms do not fit in 64 bits are internal errors.
  BIG_FRACTION operator-() const;
  BIG_FRACTION& operator+=(const BIG_FRACTION& other);
  BIG_FRACTION& operator-=(const BIG_FRACTION& other);
  BIG_FRACTION& operator*=(const BIG_FRACTION& other);
  BIG_FRACTION& operator/=(const BIG_FRACTION& other);
  friend BIG_FRACTION operator+(BIG_FRACTION a, const BIG_FRACTION& b) { return a += b; }
  friend BIG_FRACTION operator-(BIG_FRACTION a, const BIG_FRACTION& b) { return a -= b; }
  friend BIG_FRACTION operator*(BIG_FRACTION a, const BIG_FRACTION& b) { return a *= b; }
  friend BIG_FRACTION operator/(BIG_FRACTION a, const BIG_FRACTION& b) { return a /= b; }

  // Comparison by value, exact for every pair of terms: 50/100 == 1/2.
  friend bool operator==(const BIG_FRACTION& a, const BIG_FRACTION& b);
  friend std::strong_ordering operator<=>(const BIG_FRACTION& a, const BIG_FRACTION& b);

  // The value rounded to the nearest integer, halves away from zero.
  int64_t round_to_integer() const;

 private:
  int64_t m_numerator = 0;
  int64_t m_denominator = 1;  // always > 0
};
