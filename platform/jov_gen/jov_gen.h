// General utility library stand-in: the stopwatch that times a visitor's life, integer to text
// conversion, and the greatest-common-divisor reduction used for clock ratios.
#pragma once

#include <cstdint>
#include <string>

// A source of time for stopwatches: a monotonic wall time and the process's processor time,
// both in nanoseconds from an arbitrary origin.
class GEN_CLOCK {
 public:
  virtual ~GEN_CLOCK() = default;
  virtual int64_t wall_ns() = 0;
  virtual int64_t cpu_ns() = 0;
};

// A clock that moves only when told to, so that stopwatch texts are deterministic.
class GEN_MANUAL_CLOCK : public GEN_CLOCK {
 public:
  int64_t wall_ns() override { return m_wall_ns; }
  int64_t cpu_ns() override { return m_cpu_ns; }
  void advance(int64_t wall_ns, int64_t cpu_ns) {
    m_wall_ns += wall_ns;
    m_cpu_ns += cpu_ns;
  }

 private:
  int64_t m_wall_ns = 0;
  int64_t m_cpu_ns = 0;
};

// The clock every stopwatch of the process reads (not owned). Null, the default, is the
// system clock: std::chrono::steady_clock and std::clock.
void gen_set_clock(GEN_CLOCK* clock);
GEN_CLOCK& gen_current_clock();

// Accumulates wall and processor time between start and stop. The lap text reports the fields
// chosen by a mask of ELAPSED, CPU and SPLIT, in that order, each in seconds with three
// decimals (truncated): lap (7) gives "elapsed 1.250 s, cpu 0.750 s, lap 0.500 s".
class GEN_STOPWATCH {
 public:
  enum : int32_t {
    ELAPSED = 1,  // wall time accumulated since the reset
    CPU = 2,      // processor time accumulated since the reset
    SPLIT = 4,    // wall time accumulated since the previous lap (or the reset)
    ALL_FIELDS = 7
  };

  // start_now: start at once; fields: the mask lap () uses when given none.
  GEN_STOPWATCH(bool start_now, int32_t fields);

  // Forgets all accumulated time; a running stopwatch keeps running from now.
  void reset();
  // Starting a running stopwatch or stopping a stopped one changes nothing.
  void start();
  void stop();
  bool is_running() const { return m_running; }

  int64_t elapsed_wall_ns() const;
  int64_t elapsed_cpu_ns() const;

  // The text of the chosen fields (unknown bits are ignored, no field gives ""), and the start
  // of the next split. The text stays valid until the next lap of this stopwatch.
  const char* lap(int32_t fields);
  const char* lap() { return lap(m_default_fields); }

 private:
  int32_t m_default_fields;
  bool m_running = false;
  int64_t m_wall_mark = 0;  // clock readings at the last start
  int64_t m_cpu_mark = 0;
  int64_t m_wall_total = 0;  // accumulated up to the last stop
  int64_t m_cpu_total = 0;
  int64_t m_wall_at_lap = 0;  // elapsed wall time at the previous lap
  std::string m_text;
};

// value in the radix (2 to 36, lower-case digits, a leading '-' for negative values); any other
// radix is an internal error. Every int64_t value converts, INT64_MIN included.
std::string gen_itoa(int64_t value, int32_t radix = 10);
std::string gen_utoa(uint64_t value, int32_t radix = 10);

class GEN_MATH {
 public:
  // Greatest common divisor; gcd (0, 0) is 0.
  static uint64_t gcd(uint64_t a, uint64_t b);
  // Divides both by their greatest common divisor (of their magnitudes), keeping their signs:
  // (12, -18) becomes (2, -3). (0, 0) stays as it is; (0, b) becomes (0, sign of b).
  static void gcd_simplify(int64_t& a, int64_t& b);
  static void gcd_simplify(int32_t& a, int32_t& b);
};
