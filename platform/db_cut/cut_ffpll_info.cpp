// Fractional-PLL output-counter answers from the atom's facts.
#include "db_cut/cut_ffpll_info.h"

#include "db_gnr_atom/gnr_atom.h"
#include "vke_dbdl/dbdl_die_info.h"

namespace {

// Reads both parts into locals and writes the outputs only once both are good, so a failure
// halfway, such as a numerator without a denominator, leaves the caller's values as they were. The
// facts are passed as parameters so that phase shift and duty cycle share the same checks.
bool fraction_of(const GNR_ATOM_NODE* atom, GNR_ATOM_FACT num_fact, GNR_ATOM_FACT den_fact, int32_t counter_index,
                 int32_t* num, int32_t* den) {
  if (atom == nullptr || counter_index != -1) return false;
  int32_t n = 0, d = 0;
  if (!atom->find_fact(num_fact, &n) || !atom->find_fact(den_fact, &d) || d == 0) return false;
  *num = n;
  *den = d;
  return true;
}

}  // namespace

bool CUT_FFPLL_INFO::get_pll_output_counter_output_frequency(const GNR_ATOM_NODE* atom, BIG_TIME* period) {
  int32_t ps = 0;
  if (atom == nullptr || period == nullptr || !atom->find_fact(GNR_FACT_FFPLL_OUT_PERIOD, &ps)) return false;
  // The fact holds whole picoseconds, so a value of 10000 gives a period of 10 ns, which is a 100
  // MHz clock.
  period->set(ps, BIG_TIME::UNIT_PS);
  return true;
}

bool CUT_FFPLL_INFO::get_pll_output_counter_phase_shift(const GNR_ATOM_NODE* atom, BIG_FRACTION* phase,
                                                        int32_t counter_index) {
  int32_t num = 0, den = 0;
  if (phase == nullptr ||
      !fraction_of(atom, GNR_FACT_FFPLL_PHASE_NUM, GNR_FACT_FFPLL_PHASE_DEN, counter_index, &num, &den)) {
    return false;
  }
  *phase = BIG_FRACTION(num, den);
  return true;
}

bool CUT_FFPLL_INFO::get_pll_output_counter_duty_cycle(const GNR_ATOM_NODE* atom, int32_t* numerator,
                                                       int32_t* denominator, int32_t counter_index) {
  if (numerator == nullptr || denominator == nullptr) return false;
  return fraction_of(atom, GNR_FACT_FFPLL_DUTY_NUM, GNR_FACT_FFPLL_DUTY_DEN, counter_index, numerator, denominator);
}

bool CUT_FFPLL_INFO::get_pll_output_counter_fpll_source_oterm(const GNR_ATOM_NODE* counter, GNR_ATOM_OTERM** oterm) {
  int32_t atom_id = 0, type = 0, index = 0;
  // Atom and type are required, and atom id 0 is accepted; a negative id must stop here because it
  // is cast to unsigned below.
  if (counter == nullptr || oterm == nullptr || !counter->find_fact(GNR_FACT_FFPLL_SOURCE_ATOM, &atom_id) ||
      !counter->find_fact(GNR_FACT_FFPLL_SOURCE_TYPE, &type) || atom_id < 0) {
    return false;
  }
  // The index fact is optional: its result is ignored, and the initial 0 then selects the first
  // term of that type.
  counter->find_fact(GNR_FACT_FFPLL_SOURCE_INDEX, &index);
  const GNR_ATOM_NETLIST* netlist = GNR_ATOM_LIBRARY::get().get_netlist();
  const GNR_ATOM_NODE* pll = netlist ? netlist->get_atom(static_cast<uint32_t>(atom_id)) : nullptr;
  // Term indexes outside 0 to 0xFFFF are refused before the lookup.
  if (pll == nullptr || index < 0 || index > 0xFFFF) return false;
  GNR_ATOM_OTERM* found = pll->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  if (found == nullptr) return false;
  *oterm = found;
  return true;
}

bool CUT_FFPLL_LOC_INFO::is_corner_core_pll(const GNR_ATOM_NODE* pll) {
  int32_t corner = 0;
  // The fact must be present and exactly 1; another nonzero value answers false.
  return pll != nullptr && pll->find_fact(GNR_FACT_FFPLL_CORNER_CORE_PLL, &corner) && corner == 1;
}

uint16_t CUT_FFPLL_LOC_INFO::get_pll_output_counter_index(const DBDL_DIE_INFO* die_info, uint32_t location_index) {
  return die_info == nullptr ? DBDL_NO_COUNTER_INDEX : die_info->get_counter_index(location_index);
}
