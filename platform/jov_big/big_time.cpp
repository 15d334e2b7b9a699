// Conversion of unit-tagged times to integer picosecond delays.
#include "jov_big/big_time.h"

#include "jov_msg/jov_msg.h"

namespace {

constexpr int64_t kPowersOfThousand[] = {1, 1000, 1000000, 1000000000, 1000000000000, 1000000000000000,
                                         1000000000000000000};

}  // namespace

BIG_TIME::BIG_TIME(int64_t value, TIME_UNIT unit) { set(value, unit); }

void BIG_TIME::set(int64_t value, TIME_UNIT unit) {
  if (unit < UNIT_AS || unit > UNIT_S) {
    MSG_INTERNAL_ERROR::report("BIG_TIME: unknown time unit", "BIG", __FILE__, __LINE__);
  }
  m_value = value;
  m_unit = unit;
}

int32_t BIG_TIME::convert_to_kvs_delay() const {
  int64_t ps = 0;
  if (m_unit >= UNIT_PS) {
    if (__builtin_mul_overflow(m_value, kPowersOfThousand[m_unit - UNIT_PS], &ps)) return ILLEGAL_KVS_DELAY;
  } else {
    const int64_t divisor = kPowersOfThousand[UNIT_PS - m_unit];
    ps = m_value / divisor;
    const int64_t rest = m_value % divisor;
    // |rest| < divisor <= 10^6, so doubling it cannot overflow.
    if (2 * (rest < 0 ? -rest : rest) >= divisor) ps += rest < 0 ? -1 : 1;
  }
  // Below the illegal value nothing is a delay either (INT32_MIN would read as a legal one).
  if (ps > INT32_MAX || ps <= ILLEGAL_KVS_DELAY) return ILLEGAL_KVS_DELAY;
  return static_cast<int32_t>(ps);
}
