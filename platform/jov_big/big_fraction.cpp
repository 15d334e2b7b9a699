// Exact fraction arithmetic: checked 64-bit terms, cross-reduction before products, exact
// comparison through 128-bit products, and the nearest fraction to a double.
#include "jov_big/big_fraction.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "jov_big/big_wide.h"
#include "jov_gen/jov_gen.h"
#include "jov_msg/jov_msg.h"

namespace {

[[noreturn]] void fraction_error(const char* text, int line) {
  MSG_INTERNAL_ERROR::report(text, "BIG", __FILE__, line);
}

int64_t checked_mul(int64_t a, int64_t b, int line) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) fraction_error("BIG_FRACTION: result does not fit in 64 bits", line);
  return r;
}

int64_t checked_add(int64_t a, int64_t b, int line) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) fraction_error("BIG_FRACTION: result does not fit in 64 bits", line);
  return r;
}

int64_t checked_neg(int64_t a, int line) {
  if (a == INT64_MIN) fraction_error("BIG_FRACTION: result does not fit in 64 bits", line);
  return -a;
}

// v / g for a divisor g of |v|, exact; fine for INT64_MIN as well.
int64_t divide_exact(int64_t v, uint64_t g) {
  const uint64_t q = big_magnitude(v) / g;
  if (v >= 0) return static_cast<int64_t>(q);
  return -static_cast<int64_t>(q - 1u) - 1;
}

// Of the fractions with a denominator of at most max_den, the one nearest to n/d (0 <= n < d
// <= 2^62): the last convergent of the continued fraction within the bound or the largest
// semiconvergent after it, whichever is nearer (the convergent on a tie).
void nearest_bounded(int64_t n, int64_t d, int64_t max_den, int64_t& out_p, int64_t& out_q) {
  int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  int64_t num = n, den = d;
  while (den != 0) {
    const int64_t a = num / den;
    int64_t aq, q2;
    if (__builtin_mul_overflow(a, q1, &aq) || __builtin_add_overflow(q0, aq, &q2) || q2 > max_den) {
      break;
    }
    const int64_t p2 = p0 + a * p1;  // p2 <= q2 because n < d
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    const int64_t r = num - a * den;
    num = den;
    den = r;
  }
  if (den == 0) {  // the continued fraction ended inside the bound: n/d itself
    out_p = p1;
    out_q = q1;
    return;
  }
  const int64_t k = (max_den - q0) / q1;
  const int64_t pb = p0 + k * p1, qb = q0 + k * q1;
  // |p/q - n/d| = |p d - n q| / (q d); compare the two errors without division.
  const auto error_times = [n, d](int64_t p, int64_t q, int64_t other_q) {
    const BIG_U128 diff = big_abs_diff(big_mul_64(static_cast<uint64_t>(p), static_cast<uint64_t>(d)),
                                       big_mul_64(static_cast<uint64_t>(n), static_cast<uint64_t>(q)));
    return big_mul_128_64(diff, static_cast<uint64_t>(other_q));
  };
  if (big_compare(error_times(p1, q1, qb), error_times(pb, qb, q1)) <= 0) {
    out_p = p1;
    out_q = q1;
  } else {
    out_p = pb;
    out_q = qb;
  }
}

}  // namespace

BIG_FRACTION::BIG_FRACTION(int64_t numerator, int64_t denominator)
    : m_numerator(numerator), m_denominator(denominator) {
  if (denominator == 0) fraction_error("BIG_FRACTION: zero denominator", __LINE__);
  if (denominator < 0) {
    m_numerator = checked_neg(numerator, __LINE__);
    m_denominator = checked_neg(denominator, __LINE__);
  }
}

BIG_FRACTION::BIG_FRACTION(double value) {
  if (!std::isfinite(value)) fraction_error("BIG_FRACTION: the value is not finite", __LINE__);
  // Work on the magnitude: its fractional part is exact, that of a negative value may not be.
  const double magnitude = std::fabs(value);
  const double whole = std::floor(magnitude);
  if (whole >= 4611686018427387904.0) {  // 2^62
    fraction_error("BIG_FRACTION: the value is out of range", __LINE__);
  }
  const int64_t integer = static_cast<int64_t>(whole);
  const double part = magnitude - whole;  // exact, in [0, 1)
  int64_t p = 0, q = 1;
  if (part != 0.0) {
    // part = mantissa * 2^(exponent - 53) exactly; scale it to a count of 2^-62 units,
    // rounding the bits below that unit (only parts below 2^-10 have any).
    int exponent = 0;
    const double mantissa_fraction = std::frexp(part, &exponent);
    const int64_t mantissa = static_cast<int64_t>(std::ldexp(mantissa_fraction, 53));
    const int shift = exponent + 9;
    int64_t n = 0;
    if (shift >= 0) {
      n = mantissa << shift;
    } else if (-shift < 63) {
      const int s = -shift;
      n = (mantissa + (int64_t{1} << (s - 1))) >> s;
    }
    int64_t d = int64_t{1} << 62;
    if (n != 0) {
      while ((n & 1) == 0) {
        n >>= 1;
        d >>= 1;
      }
      // The integer part is added back as integer * q: bound q so that the sum fits.
      int64_t max_den = MAX_DOUBLE_DENOMINATOR;
      const uint64_t limit = static_cast<uint64_t>(INT64_MAX) / (static_cast<uint64_t>(integer) + 1u);
      if (limit < static_cast<uint64_t>(max_den)) max_den = static_cast<int64_t>(limit);
      p = n;
      q = d;
      if (d > max_den) nearest_bounded(n, d, max_den, p, q);
    }
  }
  m_numerator = checked_add(checked_mul(integer, q, __LINE__), p, __LINE__);
  m_denominator = q;
  reduce();
  if (value < 0) m_numerator = -m_numerator;
}

void BIG_FRACTION::reduce() {
  const uint64_t g = GEN_MATH::gcd(big_magnitude(m_numerator), static_cast<uint64_t>(m_denominator));
  if (g <= 1) return;
  m_numerator = divide_exact(m_numerator, g);
  m_denominator = divide_exact(m_denominator, g);
}

BIG_FRACTION BIG_FRACTION::reduced() const {
  BIG_FRACTION r = *this;
  r.reduce();
  return r;
}

double BIG_FRACTION::to_double() const {
  // Stored as doubles so that builds computing in extended precision round as the others do.
  volatile double num = static_cast<double>(m_numerator);
  volatile double den = static_cast<double>(m_denominator);
  volatile double quotient = num / den;
  return quotient;
}

std::string BIG_FRACTION::to_string() const {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%" PRId64 "/%" PRId64, m_numerator, m_denominator);
  return buffer;
}

BIG_FRACTION BIG_FRACTION::operator-() const {
  BIG_FRACTION r = reduced();
  r.m_numerator = checked_neg(r.m_numerator, __LINE__);
  return r;
}

BIG_FRACTION& BIG_FRACTION::operator+=(const BIG_FRACTION& other) {
  // a/b + c/d with g = gcd (b, d): (a (d/g) + c (b/g)) / ((b/g) d), then reduced.
  const BIG_FRACTION x = reduced(), y = other.reduced();
  const uint64_t g = GEN_MATH::gcd(static_cast<uint64_t>(x.m_denominator),
                                   static_cast<uint64_t>(y.m_denominator));
  const int64_t xd = divide_exact(x.m_denominator, g), yd = divide_exact(y.m_denominator, g);
  m_numerator = checked_add(checked_mul(x.m_numerator, yd, __LINE__),
                            checked_mul(y.m_numerator, xd, __LINE__), __LINE__);
  m_denominator = checked_mul(xd, y.m_denominator, __LINE__);
  reduce();
  return *this;
}

BIG_FRACTION& BIG_FRACTION::operator-=(const BIG_FRACTION& other) { return *this += -other; }

BIG_FRACTION& BIG_FRACTION::operator*=(const BIG_FRACTION& other) {
  // Cross-reduced: with reduced operands the product is reduced as it stands, so an overflow
  // here means the exact result does not fit.
  const BIG_FRACTION x = reduced(), y = other.reduced();
  const uint64_t g1 = GEN_MATH::gcd(big_magnitude(x.m_numerator), static_cast<uint64_t>(y.m_denominator));
  const uint64_t g2 = GEN_MATH::gcd(big_magnitude(y.m_numerator), static_cast<uint64_t>(x.m_denominator));
  if (x.m_numerator == 0 || y.m_numerator == 0) {
    m_numerator = 0;
    m_denominator = 1;
    return *this;
  }
  m_numerator = checked_mul(divide_exact(x.m_numerator, g1), divide_exact(y.m_numerator, g2), __LINE__);
  m_denominator = checked_mul(divide_exact(x.m_denominator, g2), divide_exact(y.m_denominator, g1), __LINE__);
  return *this;
}

BIG_FRACTION& BIG_FRACTION::operator/=(const BIG_FRACTION& other) {
  if (other.m_numerator == 0) fraction_error("BIG_FRACTION: division by zero", __LINE__);
  // (a/b) / (c/d) = (a d) / (b c), cross-reduced as in the product.
  const BIG_FRACTION x = reduced(), y = other.reduced();
  if (x.m_numerator == 0) {
    m_numerator = 0;
    m_denominator = 1;
    return *this;
  }
  const uint64_t g1 = GEN_MATH::gcd(big_magnitude(x.m_numerator), big_magnitude(y.m_numerator));
  const uint64_t g2 = GEN_MATH::gcd(static_cast<uint64_t>(x.m_denominator), static_cast<uint64_t>(y.m_denominator));
  int64_t num = checked_mul(divide_exact(x.m_numerator, g1), divide_exact(y.m_denominator, g2), __LINE__);
  int64_t den = checked_mul(divide_exact(x.m_denominator, g2), divide_exact(y.m_numerator, g1), __LINE__);
  if (den < 0) {
    num = checked_neg(num, __LINE__);
    den = checked_neg(den, __LINE__);
  }
  m_numerator = num;
  m_denominator = den;
  return *this;
}

std::strong_ordering operator<=>(const BIG_FRACTION& a, const BIG_FRACTION& b) {
  const bool a_negative = a.m_numerator < 0, b_negative = b.m_numerator < 0;
  if (a_negative != b_negative) return a_negative ? std::strong_ordering::less : std::strong_ordering::greater;
  // Same sign: compare |a_n| b_d with |b_n| a_d, reversed for negative values.
  const int c = big_compare(big_mul_64(big_magnitude(a.m_numerator), static_cast<uint64_t>(b.m_denominator)),
                            big_mul_64(big_magnitude(b.m_numerator), static_cast<uint64_t>(a.m_denominator)));
  const int signed_c = a_negative ? -c : c;
  if (signed_c < 0) return std::strong_ordering::less;
  if (signed_c > 0) return std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

bool operator==(const BIG_FRACTION& a, const BIG_FRACTION& b) { return (a <=> b) == 0; }

int64_t BIG_FRACTION::round_to_integer() const {
  const int64_t q = m_numerator / m_denominator;
  const int64_t r = m_numerator % m_denominator;
  // 2 |r| >= d rounds away from zero; |r| < d <= INT64_MAX, so 2 |r| fits unsigned.
  if (2u * big_magnitude(r) >= static_cast<uint64_t>(m_denominator)) return r < 0 ? q - 1 : q + 1;
  return q;
}
