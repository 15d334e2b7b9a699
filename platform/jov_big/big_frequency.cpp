// Exact clock frequencies: hertz as a reduced fraction, period conversion through 128-bit
// products so that no intermediate wraps.
#include "jov_big/big_frequency.h"

#include "jov_big/big_wide.h"
#include "jov_msg/jov_msg.h"

namespace {

// 10^(18 - 3 u): hertz times a period of one count of unit u.
constexpr int64_t kHertzScale[] = {1000000000000000000, 1000000000000000, 1000000000000, 1000000000, 1000000,
                                   1000, 1};
constexpr int64_t kPicosecondsPerSecond = 1000000000000;

}  // namespace

BIG_FREQUENCY::BIG_FREQUENCY(int64_t period_ps) {
  if (period_ps <= 0) return;
  m_hertz = BIG_FRACTION(kPicosecondsPerSecond, period_ps).reduced();
  m_valid = true;
}

BIG_FREQUENCY::BIG_FREQUENCY(const BIG_TIME& period) {
  if (period.get_value() <= 0) return;
  m_hertz = BIG_FRACTION(kHertzScale[period.get_unit()], period.get_value()).reduced();
  m_valid = true;
}

const BIG_FRACTION& BIG_FREQUENCY::get_hertz() const {
  if (!m_valid) MSG_INTERNAL_ERROR::report("BIG_FREQUENCY: the frequency is invalid", "BIG", __FILE__, __LINE__);
  return m_hertz;
}

int32_t BIG_FREQUENCY::get_period_kvs_delay() const {
  if (!m_valid) return BIG_TIME::ILLEGAL_KVS_DELAY;
  // period = 10^12 den / num, exact in 128 bits; hertz are positive, so both terms are.
  const uint64_t num = static_cast<uint64_t>(m_hertz.get_numerator());
  const uint64_t den = static_cast<uint64_t>(m_hertz.get_denominator());
  uint64_t q = 0, r = 0;
  if (!big_div_128_64(big_mul_64(static_cast<uint64_t>(kPicosecondsPerSecond), den), num, q, r)) {
    return BIG_TIME::ILLEGAL_KVS_DELAY;
  }
  if (r >= num - r) ++q;  // 2r >= num without overflow
  if (q > static_cast<uint64_t>(INT32_MAX)) return BIG_TIME::ILLEGAL_KVS_DELAY;
  return static_cast<int32_t>(q);
}

std::string BIG_FREQUENCY::to_string() const {
  if (!m_valid) return "invalid";
  return m_hertz.to_string() + " Hz";
}

BIG_FREQUENCY& BIG_FREQUENCY::operator/=(int64_t divisor) {
  if (divisor <= 0) {
    MSG_INTERNAL_ERROR::report("BIG_FREQUENCY: divisor must be positive", "BIG", __FILE__, __LINE__);
  }
  if (m_valid) m_hertz /= BIG_FRACTION(divisor, 1);
  return *this;
}

BIG_FREQUENCY& BIG_FREQUENCY::operator*=(int64_t factor) {
  if (factor <= 0) {
    MSG_INTERNAL_ERROR::report("BIG_FREQUENCY: factor must be positive", "BIG", __FILE__, __LINE__);
  }
  if (m_valid) m_hertz *= BIG_FRACTION(factor, 1);
  return *this;
}

bool operator==(const BIG_FREQUENCY& a, const BIG_FREQUENCY& b) {
  if (a.m_valid != b.m_valid) return false;
  return !a.m_valid || a.m_hertz == b.m_hertz;
}
