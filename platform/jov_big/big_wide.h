// Unsigned 128-bit values built from two 64-bit words, for exact comparisons of products of
// 64-bit terms. One portable form for every build, so 32-bit and 64-bit results agree.
#pragma once

#include <cstdint>

struct BIG_U128 {
  uint64_t hi = 0;
  uint64_t lo = 0;
};

// a * b, exact.
inline BIG_U128 big_mul_64(uint64_t a, uint64_t b) {
  const uint64_t a_lo = a & 0xffffffffu, a_hi = a >> 32;
  const uint64_t b_lo = b & 0xffffffffu, b_hi = b >> 32;
  const uint64_t ll = a_lo * b_lo, lh = a_lo * b_hi, hl = a_hi * b_lo, hh = a_hi * b_hi;
  const uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
  BIG_U128 r;
  r.lo = (mid << 32) | (ll & 0xffffffffu);
  r.hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
  return r;
}

// a * b, exact while the product stays below 2^128 (the callers' terms keep it there).
inline BIG_U128 big_mul_128_64(BIG_U128 a, uint64_t b) {
  BIG_U128 r = big_mul_64(a.lo, b);
  r.hi += a.hi * b;
  return r;
}

inline BIG_U128 big_add(BIG_U128 a, BIG_U128 b) {
  BIG_U128 r;
  r.lo = a.lo + b.lo;
  r.hi = a.hi + b.hi + (r.lo < a.lo ? 1 : 0);
  return r;
}

// |a - b|.
inline BIG_U128 big_abs_diff(BIG_U128 a, BIG_U128 b) {
  if (a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo)) {
    const BIG_U128 t = a;
    a = b;
    b = t;
  }
  BIG_U128 r;
  r.lo = a.lo - b.lo;
  r.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
  return r;
}

// -1, 0 or 1 as a is below, equal to or above b.
inline int big_compare(BIG_U128 a, BIG_U128 b) {
  if (a.hi != b.hi) return a.hi < b.hi ? -1 : 1;
  if (a.lo != b.lo) return a.lo < b.lo ? -1 : 1;
  return 0;
}

// |v| without overflow, also for INT64_MIN.
inline uint64_t big_magnitude(int64_t v) {
  return v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1u : static_cast<uint64_t>(v);
}

// q = a / b and r = a % b for b > 0; false when the quotient needs more than 64 bits.
inline bool big_div_128_64(BIG_U128 a, uint64_t b, uint64_t& q, uint64_t& r) {
  if (a.hi >= b) return false;
  uint64_t rem = a.hi, quo = 0;
  for (int bit = 63; bit >= 0; --bit) {
    // rem < b before the shift; the bit shifted out stands for 2^64, so the subtraction
    // below wraps to the true remainder.
    const bool carry = (rem >> 63) != 0;
    rem = (rem << 1) | ((a.lo >> bit) & 1u);
    quo <<= 1;
    if (carry || rem >= b) {
      rem -= b;
      quo |= 1u;
    }
  }
  q = quo;
  r = rem;
  return true;
}
