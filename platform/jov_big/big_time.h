// A time as a 64-bit count of a unit, as the atom configuration and the user options hand it
// over, and its conversion to the timing netlist's delay (integer picoseconds).
#pragma once

#include <cstdint>

class BIG_TIME {
 public:
  // Units by their decimal steps of a thousand; UNIT_PS (2) is the unit of the device tables.
  enum TIME_UNIT : int32_t {
    UNIT_AS = 0,
    UNIT_FS = 1,
    UNIT_PS = 2,
    UNIT_NS = 3,
    UNIT_US = 4,
    UNIT_MS = 5,
    UNIT_S = 6
  };

  // The delay value that stands for "no legal delay".
  static constexpr int32_t ILLEGAL_KVS_DELAY = static_cast<int32_t>(0x80000001u);

  // Zero picoseconds.
  BIG_TIME() = default;
  // A unit outside TIME_UNIT is an internal error.
  BIG_TIME(int64_t value, TIME_UNIT unit);

  void set(int64_t value, TIME_UNIT unit);
  // The raw count, in the time's own unit.
  int64_t get_value() const { return m_value; }
  TIME_UNIT get_unit() const { return m_unit; }

  // The time in integer picoseconds, finer units rounded to the nearest picosecond (halves
  // away from zero). A time that is no delay (above 2^31 - 1 ps, or at or below the illegal value
  // -(2^31 - 1) ps) gives ILLEGAL_KVS_DELAY.
  int32_t convert_to_kvs_delay() const;

 private:
  int64_t m_value = 0;  // the raw count comes first: some callers read it as such
  TIME_UNIT m_unit = UNIT_PS;
};
