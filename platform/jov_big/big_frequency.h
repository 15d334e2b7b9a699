// A clock frequency held exactly as a fraction of hertz, made from a period in picoseconds or
// from a time, and scaled down by integer factors. One value stands for "no frequency".
#pragma once

#include <cstdint>
#include <string>

#include "jov_big/big_fraction.h"
#include "jov_big/big_time.h"

class BIG_FREQUENCY {
 public:
  // The frequency that is none; a default-constructed frequency equals it.
  static const BIG_FREQUENCY BIG_INVALID_FREQUENCY;

  constexpr BIG_FREQUENCY() = default;
  // The frequency of a clock with this period in picoseconds (BIG_FREQUENCY (10000) is
  // 100 MHz). A period that is not positive gives the invalid frequency.
  explicit BIG_FREQUENCY(int64_t period_ps);
  // The frequency of a clock with this period; not positive gives the invalid frequency.
  explicit BIG_FREQUENCY(const BIG_TIME& period);

  static BIG_FREQUENCY compute_from_period(int64_t period_ps) { return BIG_FREQUENCY(period_ps); }
  static BIG_FREQUENCY compute_from_big_time(const BIG_TIME& period) { return BIG_FREQUENCY(period); }

  bool is_valid() const { return m_valid; }
  // Hertz, exact and reduced; asking an invalid frequency is an internal error.
  const BIG_FRACTION& get_hertz() const;
  // The period in integer picoseconds (rounded to the nearest, halves up), or
  // BIG_TIME::ILLEGAL_KVS_DELAY when invalid or beyond a delay's range.
  int32_t get_period_kvs_delay() const;
  // "<numerator>/<denominator> Hz", or "invalid".
  std::string to_string() const;

  // Scales the clock's period by the divisor (a slower clock). The divisor must be positive
  // (internal error otherwise); the invalid frequency stays invalid.
  BIG_FREQUENCY& operator/=(int64_t divisor);
  friend BIG_FREQUENCY operator/(BIG_FREQUENCY f, int64_t divisor) { return f /= divisor; }
  // Scales the clock's period down by the factor (a faster clock). The factor must be positive
  // (internal error otherwise); the invalid frequency stays invalid.
  BIG_FREQUENCY& operator*=(int64_t factor);
  friend BIG_FREQUENCY operator*(BIG_FREQUENCY f, int64_t factor) { return f *= factor; }

  // Equal values, or both invalid.
  friend bool operator==(const BIG_FREQUENCY& a, const BIG_FREQUENCY& b);

 private:
  BIG_FRACTION m_hertz;
  bool m_valid = false;
};

inline constexpr BIG_FREQUENCY BIG_FREQUENCY::BIG_INVALID_FREQUENCY{};
