// Compiler-utility stand-in for the output counters of fractional PLLs: the counter's output
// clock, phase shift and duty cycle, from the atom's facts (ffpll_out_period, ffpll_phase_num /
// _den, ffpll_duty_num / _den), and the PLL output that feeds the counter (ffpll_source_atom,
// _type, _index). Each answers false, leaving the out values untouched, when the
// atom does not give the value (both parts for a fraction; a zero denominator gives none).
// The counter index -1 stands for the counter of the atom itself, the only one the facts
// describe; another index answers false.
#pragma once

#include <cstdint>

#include "jov_big/big_fraction.h"
#include "jov_big/big_time.h"

class GNR_ATOM_NODE;
class GNR_ATOM_OTERM;
class DBDL_DIE_INFO;

class CUT_FFPLL_INFO {
 public:
  // The counter's output clock, as its period.
  static bool get_pll_output_counter_output_frequency(const GNR_ATOM_NODE* atom, BIG_TIME* period);
  static bool get_pll_output_counter_phase_shift(const GNR_ATOM_NODE* atom, BIG_FRACTION* phase,
                                                 int32_t counter_index);
  static bool get_pll_output_counter_duty_cycle(const GNR_ATOM_NODE* atom, int32_t* numerator,
                                                int32_t* denominator, int32_t counter_index);
  // The PLL output term that feeds the counter: the output (type, index) of the PLL atom the
  // facts name, in the atom library's netlist; false, leaving *oterm untouched, when the facts
  // name none or the netlist has no such term.
  static bool get_pll_output_counter_fpll_source_oterm(const GNR_ATOM_NODE* counter, GNR_ATOM_OTERM** oterm);
};

// Where fractional PLLs and their output counters sit on the die.
class CUT_FFPLL_LOC_INFO {
 public:
  // Whether the PLL is a core PLL at a corner of the die (the atom's fact corner_core_pll).
  static bool is_corner_core_pll(const GNR_ATOM_NODE* pll);
  // The counter index of the counter placed at a location, from the die's table
  // (DBDL_DIE_INFO::get_counter_index); DBDL_NO_COUNTER_INDEX for a location without one or
  // without die information.
  static uint16_t get_pll_output_counter_index(const DBDL_DIE_INFO* die_info, uint32_t location_index);
};
