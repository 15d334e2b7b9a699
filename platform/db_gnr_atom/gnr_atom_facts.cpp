// Atom facts and PLL loop parameters: the fact list's names and absent values, the per-atom
// store, and the loop parameters' output counters.
#include "db_gnr_atom/gnr_atom_facts.h"

#include <cstring>

#include "db_gnr_atom/gnr_atom.h"

namespace {

constexpr int32_t ILL = GNR_ILLEGAL_KVS_DELAY;

// The same .def list also builds the GNR_ATOM_FACT enumerators, so entry order matches their
// values and a fact can index this table directly.
const GNR_ATOM_FACT_INFO s_facts[GNR_FACT_COUNT] = {
#define GNR_FACT(id, name, keys, absent) {GNR_FACT_##id, name, keys, absent},
#include "db_gnr_atom/gnr_atom_facts.def"
};

}  // namespace

// A fact at or past GNR_FACT_COUNT gets entry 0, which keeps the index in bounds.
const GNR_ATOM_FACT_INFO& gnr_fact_info(GNR_ATOM_FACT fact) { return s_facts[fact < GNR_FACT_COUNT ? fact : 0]; }

const GNR_ATOM_FACT_INFO* gnr_find_fact(const char* name) {
  if (!name) return nullptr;
  for (const GNR_ATOM_FACT_INFO& f : s_facts) {
    if (std::strcmp(f.name, name) == 0) return &f;
  }
  return nullptr;
}

// A stored value equal to the absent value looks the same as no value here; find_fact tells them
// apart.
int32_t GNR_ATOM_NODE::get_fact(GNR_ATOM_FACT fact, uint32_t a, uint32_t b, uint32_t c) const {
  int32_t value = 0;
  return find_fact(fact, &value, a, b, c) ? value : gnr_fact_info(fact).absent;
}

bool GNR_ATOM_NODE::find_fact(GNR_ATOM_FACT fact, int32_t* value, uint32_t a, uint32_t b, uint32_t c) const {
  bool found = false;
  // The key keeps only the low 16 bits of a, b and c, so a = 65536 reads the same value as a = 0.
  const int32_t v = m_facts.get(gnr_fact_key(fact, a, b, c), &found);
  // On a miss the caller's variable stays untouched, which get_fact avoids relying on by choosing
  // the absent value itself.
  if (found && value) *value = v;
  return found;
}

void GNR_ATOM_NODE::set_fact(GNR_ATOM_FACT fact, int32_t value, uint32_t a, uint32_t b, uint32_t c) {
  m_facts.set(gnr_fact_key(fact, a, b, c), value);
}

GNR_ATOM_PLL_INTERNAL_PARAMETERS* GNR_ATOM_NODE::get_or_create_pll_internal_parameters() {
  if (!m_pll_int) m_pll_int = std::make_unique<GNR_ATOM_PLL_INTERNAL_PARAMETERS>();
  return m_pll_int.get();
}

int32_t GNR_ATOM_PLL_INTERNAL_PARAMETERS::get_clk_counter(int32_t usage, int32_t index) const {
  for (const COUNTER& c : m_counters) {
    if (c.usage == usage && c.index == index) return c.counter;
  }
  // An unset pair answers 0, just like a stored 0.
  return 0;
}

// Overwriting a match keeps one record per usage and index, so the first hit in get_clk_counter is
// the current one.
void GNR_ATOM_PLL_INTERNAL_PARAMETERS::set_clk_counter(int32_t usage, int32_t index, int32_t counter) {
  for (COUNTER& c : m_counters) {
    if (c.usage == usage && c.index == index) {
      c.counter = counter;
      return;
    }
  }
  m_counters.push_back({usage, index, counter});
}
