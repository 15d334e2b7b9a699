// Stopwatch, integer to text conversion and gcd reduction of the general utility stand-in.
#include "jov_gen/jov_gen.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "jov_msg/jov_msg.h"

namespace {

// Stopwatches add up differences between readings of one process-wide clock, either an injected
// one or the system fallback defined here. Starting records marks, stopping folds the time since
// those marks into totals, and the elapsed queries add the still running part without changing
// anything, so a lap can be taken while time runs. The text conversion and the gcd reduction share
// no state with the stopwatch; for signed input both work on unsigned magnitudes.
class GEN_SYSTEM_CLOCK : public GEN_CLOCK {
 public:
  int64_t wall_ns() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  int64_t cpu_ns() override {
    const std::clock_t ticks = std::clock();
    if (ticks == static_cast<std::clock_t>(-1)) return 0;
    // The product is formed in double because ticks * 1e9 in 64-bit integers would overflow beyond
    // about 9.2e9 ticks.
    return static_cast<int64_t>(static_cast<double>(ticks) * 1e9 / CLOCKS_PER_SEC);
  }
};

GEN_CLOCK*& injected_clock() {
  static GEN_CLOCK* clock = nullptr;
  return clock;
}

// A clock that runs backwards must not make a duration negative.
int64_t duration(int64_t from, int64_t to) { return to > from ? to - from : 0; }

void append_seconds(std::string& text, const char* label, int64_t ns) {
  char buffer[64];
  // Expects ns >= 0, which duration() ensures. Integer division drops the rest: 1250999999 ns
  // gives 1250 ms, printed as 1.250.
  const int64_t ms = ns / 1000000;
  std::snprintf(buffer, sizeof buffer, "%s%s %" PRId64 ".%03d s", text.empty() ? "" : ", ",
                label, ms / 1000, static_cast<int>(ms % 1000));
  text += buffer;
}

}  // namespace

// A running stopwatch keeps marks from the previous clock, so a swap in mid-run would subtract
// readings of unrelated origins.
void gen_set_clock(GEN_CLOCK* clock) { injected_clock() = clock; }

GEN_CLOCK& gen_current_clock() {
  static GEN_SYSTEM_CLOCK system_clock;
  GEN_CLOCK* clock = injected_clock();
  return clock ? *clock : system_clock;
}

GEN_STOPWATCH::GEN_STOPWATCH(bool start_now, int32_t fields) : m_default_fields(fields) {
  if (start_now) start();
}

void GEN_STOPWATCH::reset() {
  m_wall_total = 0;
  m_cpu_total = 0;
  // The lap mark is a position within the wall total, so it must return to zero with it.
  m_wall_at_lap = 0;
  if (m_running) {
    GEN_CLOCK& clock = gen_current_clock();
    m_wall_mark = clock.wall_ns();
    m_cpu_mark = clock.cpu_ns();
  }
}

void GEN_STOPWATCH::start() {
  if (m_running) return;
  GEN_CLOCK& clock = gen_current_clock();
  m_wall_mark = clock.wall_ns();
  m_cpu_mark = clock.cpu_ns();
  m_running = true;
}

void GEN_STOPWATCH::stop() {
  if (!m_running) return;
  GEN_CLOCK& clock = gen_current_clock();
  m_wall_total += duration(m_wall_mark, clock.wall_ns());
  m_cpu_total += duration(m_cpu_mark, clock.cpu_ns());
  m_running = false;
}

int64_t GEN_STOPWATCH::elapsed_wall_ns() const {
  if (!m_running) return m_wall_total;
  return m_wall_total + duration(m_wall_mark, gen_current_clock().wall_ns());
}

int64_t GEN_STOPWATCH::elapsed_cpu_ns() const {
  if (!m_running) return m_cpu_total;
  return m_cpu_total + duration(m_cpu_mark, gen_current_clock().cpu_ns());
}

const char* GEN_STOPWATCH::lap(int32_t fields) {
  // Read once, so that the elapsed and lap fields agree and the next split begins exactly where
  // this one ends.
  const int64_t wall = elapsed_wall_ns();
  m_text.clear();
  if (fields & ELAPSED) append_seconds(m_text, "elapsed", wall);
  if (fields & CPU) append_seconds(m_text, "cpu", elapsed_cpu_ns());
  if (fields & SPLIT) append_seconds(m_text, "lap", duration(m_wall_at_lap, wall));
  // Moves even when SPLIT was not asked for: every call ends a split.
  m_wall_at_lap = wall;
  return m_text.c_str();
}

std::string gen_utoa(uint64_t value, int32_t radix) {
  if (radix < 2 || radix > 36) {
    MSG_INTERNAL_ERROR::report("gen_itoa: radix must be from 2 to 36", "GEN", __FILE__, __LINE__);
  }
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  char buffer[65];  // 64 binary digits at most
  char* end = buffer + sizeof buffer;
  char* p = end;
  const uint64_t base = static_cast<uint64_t>(radix);
  // Digits come out lowest first, hence the filling from the back; testing after the first digit
  // makes 0 give "0". 255 in radix 16 yields 'f' twice.
  do {
    *--p = digits[value % base];
    value /= base;
  } while (value != 0);
  return std::string(p, end);
}

std::string gen_itoa(int64_t value, int32_t radix) {
  // The magnitude is taken in unsigned arithmetic, so INT64_MIN needs no special case.
  const uint64_t magnitude =
      value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1u : static_cast<uint64_t>(value);
  std::string digits = gen_utoa(magnitude, radix);
  return value < 0 ? "-" + digits : digits;
}

uint64_t GEN_MATH::gcd(uint64_t a, uint64_t b) {
  // If a < b, the first round merely swaps them: (12, 18), (18, 12), (12, 6), (6, 0) gives 6.
  while (b != 0) {
    const uint64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

namespace {

template <typename INT, typename UINT>
void gcd_simplify_signed(INT& a, INT& b) {
  const UINT ma = a < 0 ? static_cast<UINT>(-(a + 1)) + 1u : static_cast<UINT>(a);
  const UINT mb = b < 0 ? static_cast<UINT>(-(b + 1)) + 1u : static_cast<UINT>(b);
  const UINT g = static_cast<UINT>(GEN_MATH::gcd(ma, mb));
  // g is 0 only when both values are 0, and dividing by it would be undefined; with 1 nothing
  // changes.
  if (g <= 1) return;
  // Quotients have a smaller magnitude than the inputs, so they fit; the negation goes
  // through (q - 1) to stay defined when the quotient is the most negative value.
  const auto apply = [g](INT v, UINT m) -> INT {
    const UINT q = static_cast<UINT>(m / g);
    if (v >= 0) return static_cast<INT>(q);
    // For -18 with g = 6, q is 3 and the result is -2 - 1 = -3.
    return static_cast<INT>(-static_cast<INT>(q - 1u) - 1);
  };
  a = apply(a, ma);
  b = apply(b, mb);
}

}  // namespace

void GEN_MATH::gcd_simplify(int64_t& a, int64_t& b) { gcd_simplify_signed<int64_t, uint64_t>(a, b); }

void GEN_MATH::gcd_simplify(int32_t& a, int32_t& b) { gcd_simplify_signed<int32_t, uint32_t>(a, b); }
