// Compiler-utility library stand-in: process-wide tables keyed by (atom, query, port, index).
#include "db_cut/db_cut.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_msg/jov_msg.h"
#include "yop_wuh/wuh_interface.h"

namespace {

// Query groups of the one table; each group numbers its own queries.
enum CUT_GROUP : uint32_t { GROUP_MAC = 1, GROUP_PLL, GROUP_RAM, GROUP_UNATENESS, GROUP_RAM_FLAG, GROUP_ASM, GROUP_ZOLP };

// Identity of one table entry. The object is compared by address, so two atoms with equal content
// have separate entries, and a null object is allowed for entries that are named by number alone.
struct CUT_KEY {
  const void* object;
  uint32_t query;  // group << 16 | query of the group
  int32_t a;
  int32_t b;
  bool operator==(const CUT_KEY& o) const {
    return object == o.object && query == o.query && a == o.a && b == o.b;
  }
};

// Hash for CUT_KEY; it must use the same four fields as operator==, otherwise equal keys could
// land in different buckets and be missed.
struct CUT_KEY_HASH {
  size_t operator()(const CUT_KEY& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.object);
    h = h * 0x9E3779B97F4A7C15ull ^ k.query;
    // The cast to 32 bits keeps a negative port from sign-extending over the upper half of the
    // hash. Multiplying before each step makes order count, so (a=1, b=2) and (a=2, b=1) mix
    // differently.
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.a);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.b);
    // Folds high bits into the low ones, which matter most when the table picks a bucket.
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// All the answers set through the cut_set_ functions, plus the shared port manager. The objects
// used as keys are not owned, and cut_reset replaces the whole state at once.
struct CUT_STATE {
  std::unordered_map<CUT_KEY, int32_t, CUT_KEY_HASH> values;
  // Kept apart from the integer answers because phase shifts are real numbers of degrees.
  std::unordered_map<CUT_KEY, double, CUT_KEY_HASH> phase_shifts;
  // Borrowed records: clearing or replacing an entry does not free the one it pointed to.
  std::unordered_map<const void*, GNR_ATOM_PLL_EXTERNAL_PARAMETERS*> external_parameters;
  std::unordered_set<const void*> wire_luts;
  std::unordered_set<const void*> carry_chain_lcells;
  std::unordered_set<const void*> dqs_atoms;
  std::unordered_set<CUT_KEY, CUT_KEY_HASH> special_iterms;  // (iterm, family)
  std::unordered_map<CUT_KEY, std::vector<int32_t>, CUT_KEY_HASH> ram_flags;  // (atom, port): sorted flags
  // Owned here and made on demand by CUT_UTIL::get_boundary_port_manager; a pointer taken from it
  // dies with the next cut_reset.
  std::unique_ptr<BPM_BOUNDARY_PORT_MANAGER> boundary_port_manager;
  std::unordered_map<const void*, uint32_t> boundary_port_index;
  // Number of CUT_UTIL objects alive, which is why cut_reset carries it over instead of zeroing
  // it.
  int32_t live_cut_utils = 0;
};

// Kept past the end of main: a design installed in a static host uninstalls after the other
// statics are gone.
CUT_STATE& cut_state() {
  // Only the pointer is static, so no destructor runs for the state at exit. Creating it on the
  // first call also lets static initialisers of other files use the tables.
  static CUT_STATE* const state = new CUT_STATE();
  return *state;
}

// Puts the group in the upper 16 bits so that groups can share one map: query 2 of GROUP_RAM (3)
// becomes 0x30002. A query number must stay below 0x10000 or it would run into the group bits.
CUT_KEY key_of(const void* object, CUT_GROUP group, uint32_t query, int32_t a, int32_t b = 0) {
  return {object, (static_cast<uint32_t>(group) << 16) | query, a, b};
}

// Cannot tell a stored value equal to `absent` from a missing entry; callers that need the
// difference search the map themselves, as answer does.
int32_t lookup(const CUT_KEY& key, int32_t absent) {
  auto it = cut_state().values.find(key);
  return it == cut_state().values.end() ? absent : it->second;
}

void store(const CUT_KEY& key, int32_t value) { cut_state().values[key] = value; }

// The atom's own facts behind each query (gnr_atom_facts.def).
constexpr GNR_ATOM_FACT k_mac_facts[CUT_MAC_QUERY_COUNT] = {
    GNR_FACT_MAC_IN_REGISTERED,  GNR_FACT_MAC_PIPELINE_REGISTERED, GNR_FACT_MAC_SECOND_ADDER_REGISTERED,
    GNR_FACT_MAC_OUT_REGISTERED, GNR_FACT_MAC_IN_WIDTH,            GNR_FACT_MAC_OUT_WIDTH,
    GNR_FACT_MAC_OUT_ORIGINAL_WIDTH, GNR_FACT_MAC_IN_CLOCK,        GNR_FACT_MAC_IN_CLEAR,
    GNR_FACT_MAC_PIPELINE_CLOCK, GNR_FACT_MAC_PIPELINE_CLEAR,      GNR_FACT_MAC_SECOND_ADDER_CLOCK,
    GNR_FACT_MAC_SECOND_ADDER_CLEAR, GNR_FACT_MAC_OUT_CLOCK,       GNR_FACT_MAC_OUT_CLEAR,
    GNR_FACT_MAC_KZ_ID,          GNR_FACT_MAC_MODE,                GNR_FACT_MAC_BASE_WIDTH};
// Indexed by CUT_PLL_QUERY, so the order must follow that enum. The array size is fixed by the
// count: a forgotten last entry compiles and becomes a zero fact instead of giving an error.
constexpr GNR_ATOM_FACT k_pll_facts[CUT_PLL_QUERY_COUNT] = {
    GNR_FACT_PLL_TIME_DELAY_SUPPORTED, GNR_FACT_PLL_VCO_POST_SCALE_SUPPORTED, GNR_FACT_PLL_PRIMARY_CLOCK,
    GNR_FACT_PLL_INCLK_PERIOD,         GNR_FACT_PLL_MAX_LOCK_PERIOD,          GNR_FACT_PLL_MIN_LOCK_PERIOD,
    GNR_FACT_PLL_NOMINAL_VCO_PERIOD,   GNR_FACT_PLL_NOMINAL_PFD_PERIOD};
// Indexed by CUT_RAM_QUERY under the same order rule. Input and output clocks, enables and clears
// are separate facts, as the physical port getters need.
constexpr GNR_ATOM_FACT k_ram_facts[CUT_RAM_QUERY_COUNT] = {
    GNR_FACT_RAM_MODE,          GNR_FACT_RAM_PHYSICAL_PORT,  GNR_FACT_RAM_DATA_WIDTH,
    GNR_FACT_RAM_IN_CLOCK,      GNR_FACT_RAM_IN_CLOCK_ENABLE, GNR_FACT_RAM_IN_CLEAR,
    GNR_FACT_RAM_OUT_CLOCK,     GNR_FACT_RAM_OUT_CLOCK_ENABLE, GNR_FACT_RAM_OUT_CLEAR,
    GNR_FACT_RAM_BYTE_ENABLE_WIDTH, GNR_FACT_RAM_ECCSTATUS_WIDTH, GNR_FACT_RAM_CORE_CLOCK_ENABLE};

// A value set through the setter API first, else the atom's own fact, else `absent`.
int32_t answer(const GNR_ATOM_NODE* atom, const CUT_KEY& key, GNR_ATOM_FACT fact, int32_t a, int32_t absent) {
  // Tests for presence, not for a value, so a stored 0 wins over a fact of 1. That is how a setter
  // can turn a property off.
  auto it = cut_state().values.find(key);
  if (it != cut_state().values.end()) return it->second;
  int32_t value = absent;
  // A negative port would turn into a huge unsigned index, so it skips the facts and gives
  // `absent`. The result of find_fact is not checked: this relies on a miss leaving `value`
  // unchanged.
  if (atom && a >= 0) atom->find_fact(fact, &value, static_cast<uint32_t>(a));
  return value;
}

// Joins the two sources for a multiplier query: the port is both the key's `a` and the fact's
// first index. `query` indexes the fact table unchecked and must be below CUT_MAC_QUERY_COUNT.
int32_t mac(const GNR_ATOM_NODE* atom, CUT_MAC_QUERY query, int32_t port, int32_t absent) {
  return answer(atom, key_of(atom, GROUP_MAC, query, port), k_mac_facts[query], port, absent);
}

// Same scheme as mac, with a clock index in place of the port; queries about the whole PLL pass
// index 0.
int32_t pll(const GNR_ATOM_NODE* atom, CUT_PLL_QUERY query, int32_t index, int32_t absent) {
  return answer(atom, key_of(atom, GROUP_PLL, query, index), k_pll_facts[query], index, absent);
}

// Same scheme as mac for RAM queries; the port may be an input or output port type or a plain port
// number, depending on the query.
int32_t ram(const GNR_ATOM_NODE* atom, CUT_RAM_QUERY query, int32_t port, int32_t absent) {
  return answer(atom, key_of(atom, GROUP_RAM, query, port), k_ram_facts[query], port, absent);
}

// The RAM-mode flags of a port that the atom's facts set, ascending.
std::vector<int32_t> ram_fact_flags(const GNR_ATOM_NODE* atom, int32_t port) {
  std::vector<int32_t> flags;
  if (!atom || port < 0) return flags;
  // The two keys enclose the facts of this one port, with the flag number as the part that varies
  // between 0 and 0xFFFF.
  const uint64_t lo = gnr_fact_key(GNR_FACT_RAM_FLAG, static_cast<uint32_t>(port), 0);
  const uint64_t hi = gnr_fact_key(GNR_FACT_RAM_FLAG, static_cast<uint32_t>(port), 0xFFFF);
  const auto& entries = atom->facts().entries();
  // Binary search for the start of the port's range; it needs the entries to be sorted by key. The
  // same order makes the collected flags ascending, which ram_mode_is relies on.
  auto it = std::lower_bound(entries.begin(), entries.end(), lo,
                             [](const std::pair<uint64_t, int32_t>& p, uint64_t k) { return p.first < k; });
  for (; it != entries.end() && it->first <= hi; ++it) {
    // The flag number is read back from bits 16 to 31 of the key, so low bits 0x00050000 mean flag
    // 5. A fact with value 0 counts as a flag that is not set.
    if (it->second != 0) flags.push_back(static_cast<int32_t>((it->first >> 16) & 0xFFFFu));
  }
  return flags;
}

// The stored integer is the number of an input port type. Without an answer the caller gets
// CUT_NO_PHYSICAL_PORT in that type and has to compare against it before using the result as a
// port.
DB_INPUT_PORT_TYPE physical(const GNR_ATOM_NODE* atom, CUT_RAM_QUERY query, int32_t port) {
  return static_cast<DB_INPUT_PORT_TYPE>(ram(atom, query, port, CUT_NO_PHYSICAL_PORT));
}

// unateness casts the arc kind straight to the atom library's enum, so a renumbering on either
// side has to break the build here instead of searching the wrong kind of arc.
static_assert(static_cast<int>(CUT_ARC_IO) == GNR_ARC_IO && static_cast<int>(CUT_ARC_IB) == GNR_ARC_IB &&
                  static_cast<int>(CUT_ARC_BO) == GNR_ARC_BO && static_cast<int>(CUT_ARC_BB) == GNR_ARC_BB,
              "arc kinds of the unateness table are the atom library's");

// A set unateness first; else the unateness of the atom's device arc row without index.
GNR_UNATENESS_ENUM unateness(const GNR_ATOM_NODE* atom, CUT_ARC_KIND kind, int32_t from, int32_t to) {
  // A stored CUT_UNATENESS_NONE looks the same as no entry, so it falls through to the device's
  // arc row and cannot be used to hide it.
  int32_t set = lookup(key_of(atom, GROUP_UNATENESS, kind, from, to), CUT_UNATENESS_NONE);
  if (set != CUT_UNATENESS_NONE || !atom) return static_cast<GNR_UNATENESS_ENUM>(set);
  const GNR_ATOM_ARC_ROW* row = atom->find_arc(static_cast<GNR_ATOM_ARC_KIND>(kind), from, to);
  return static_cast<GNR_UNATENESS_ENUM>(row ? row->unateness : CUT_UNATENESS_NONE);
}

// Callers read a PLL parameter record at once: a missing one is reported, never handed out as
// null.
template <class T>
T* present_or_reported(T* record, const GNR_ATOM_NODE* atom, const char* query, const char* what) {
  if (!record) {
    // snprintf cuts the text to 159 characters plus the terminator. A null atom is printed as
    // 4294967295, the unsigned form of 0xFFFFFFFF.
    char text[160];
    std::snprintf(text, sizeof text, "%s: atom %u has no %s", query,
                  atom ? static_cast<unsigned>(atom->get_id()) : 0xFFFFFFFFu, what);
    MSG_INTERNAL_ERROR::report(text, "CUT", __FILE__, __LINE__);
  }
  return record;
}

// Adding twice or removing an absent object changes nothing, so the setters built on this can be
// repeated.
void set_member(std::unordered_set<const void*>& set, const void* object, bool on) {
  if (on)
    set.insert(object);
  else
    set.erase(object);
}

}  // namespace

// The manager holds no indexes for this answer; it reads the shared table filled by
// cut_set_boundary_port_index. A term without an entry gives CUT_NO_BOUNDARY_PORT, which keeps
// index 0 usable.
uint32_t BPM_BOUNDARY_PORT_MANAGER::get_port_index(const GNR_ATOM_OTERM* oterm) const {
  auto it = cut_state().boundary_port_index.find(oterm);
  return it == cut_state().boundary_port_index.end() ? CUT_NO_BOUNDARY_PORT : it->second;
}

CUT_UTIL::CUT_UTIL(int32_t family, MEM_SEGMENT* segment) : m_family(family), m_segment(segment) {
  // Counts across the process, paired with the decrement in the destructor; live_count reports the
  // balance.
  ++cut_state().live_cut_utils;
}

CUT_UTIL::~CUT_UTIL() { --cut_state().live_cut_utils; }

// With `create` false this is a pure query that may answer null. With true the first call makes
// the manager, and later calls return that same one until cut_reset.
BPM_BOUNDARY_PORT_MANAGER* CUT_UTIL::get_boundary_port_manager(bool create) {
  CUT_STATE& state = cut_state();
  if (!state.boundary_port_manager && create) state.boundary_port_manager = std::make_unique<BPM_BOUNDARY_PORT_MANAGER>();
  return state.boundary_port_manager.get();
}

bool CUT_UTIL::is_special_iterm_for_asm(const GNR_ATOM_ITERM* iterm) const {
  // The family is part of the key, so a term marked for one family is not special for another.
  if (cut_state().special_iterms.count(key_of(iterm, GROUP_ASM, 0, m_family)) != 0) return true;
  const GNR_ATOM_NODE* atom = iterm ? iterm->get_my_node() : nullptr;
  // The fact is indexed by family, port usage and term index. A negative family has no valid fact
  // index and can match through the table alone.
  return atom && m_family >= 0 &&
         atom->get_fact(GNR_FACT_ASM_SPECIAL_ITERM, static_cast<uint32_t>(m_family),
                        static_cast<uint32_t>(iterm->get_any_usage_as()), iterm->get_index()) != 0;
}

// Either source is enough. Taking an atom out of the table with cut_set_dqs does not hide its own
// fact.
bool CUT_UTIL::is_dqs(const GNR_ATOM_NODE* atom) {
  return cut_state().dqs_atoms.count(atom) != 0 || (atom && atom->get_fact(GNR_FACT_DQS) != 0);
}

int32_t CUT_UTIL::live_count() { return cut_state().live_cut_utils; }

// Follows the signal forward, from the pad's outputs to the atoms they drive, and returns the
// first input buffer met in term and fanout order; null when there is none.
GNR_ATOM_NODE* CUT_ATOM_IO::get_input_buffer(const GNR_ATOM_NODE* pad) {
  if (!pad) return nullptr;
  for (auto o = pad->begin_oterm(); o != pad->end_oterm(); ++o) {
    for (GNR_ATOM_ITERM* load : (*o)->get_fanouts()) {
      GNR_ATOM_NODE* atom = load->get_my_node();
      if (atom && atom->is_input_buffer()) return atom;
    }
  }
  return nullptr;
}

// The opposite direction to get_input_buffer: an output buffer drives the pad, so it is found at
// the source of one of the pad's input terms. Unconnected inputs are skipped.
GNR_ATOM_NODE* CUT_ATOM_IO::get_output_buffer(const GNR_ATOM_NODE* pad) {
  if (!pad) return nullptr;
  for (auto i = pad->begin_iterm(); i != pad->end_iterm(); ++i) {
    const GNR_ATOM_OTERM* source = (*i)->get_source();
    GNR_ATOM_NODE* atom = source ? source->get_my_node() : nullptr;
    if (atom && atom->is_output_buffer()) return atom;
  }
  return nullptr;
}

// Answered from the table alone: unlike the carry-chain query below, no atom fact is consulted, so
// an atom is a routing LUT only after cut_set_wire_lut_used_for_routing.
bool CUT_LCELL_UTIL::atom_is_wire_lut_used_for_routing(const GNR_ATOM_NODE* atom) {
  return cut_state().wire_luts.count(atom) != 0;
}

bool CUT_LCELL_UTIL::atom_is_lcell_in_carry_chain(const GNR_ATOM_NODE* atom) {
  return cut_state().carry_chain_lcells.count(atom) != 0 ||
         (atom && atom->get_fact(GNR_FACT_LCELL_IN_CARRY_CHAIN) != 0);
}

// This and the next three queries use 0 as the absent value, so a port with no stored value and no
// fact counts as unregistered.
bool CUT_MAC_UTIL::is_input_port_registered(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_INPUT_PORT_REGISTERED, type, 0) != 0;
}
bool CUT_MAC_UTIL::is_pipeline_registered(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_PIPELINE_REGISTERED, type, 0) != 0;
}
bool CUT_MAC_UTIL::is_second_adder_registered(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_SECOND_ADDER_REGISTERED, type, 0) != 0;
}
bool CUT_MAC_UTIL::is_output_port_registered(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_OUTPUT_PORT_REGISTERED, type, 0) != 0;
}
// An unknown width is 0, so callers cannot tell a port of width 0 from a port the atom does not
// describe.
int32_t CUT_MAC_UTIL::get_input_port_width(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_INPUT_PORT_WIDTH, type, 0);
}
int32_t CUT_MAC_UTIL::get_output_port_width(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_OUTPUT_PORT_WIDTH, type, 0);
}
int32_t CUT_MAC_UTIL::get_output_port_original_width(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_OUTPUT_PORT_ORIGINAL_WIDTH, type, 0);
}
// The clock and clear queries from here on answer -1 when nothing is known, which leaves 0 free as
// a real answer.
int32_t CUT_MAC_UTIL::get_input_port_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_INPUT_PORT_CLOCK, type, -1);
}
int32_t CUT_MAC_UTIL::get_input_port_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_INPUT_PORT_CLEAR, type, -1);
}
int32_t CUT_MAC_UTIL::get_pipeline_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_PIPELINE_CLOCK, type, -1);
}
int32_t CUT_MAC_UTIL::get_pipeline_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_PIPELINE_CLEAR, type, -1);
}
int32_t CUT_MAC_UTIL::get_second_adder_reg_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_SECOND_ADDER_CLOCK, type, -1);
}
int32_t CUT_MAC_UTIL::get_second_adder_reg_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_SECOND_ADDER_CLEAR, type, -1);
}
int32_t CUT_MAC_UTIL::get_output_port_clock(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_OUTPUT_PORT_CLOCK, type, -1);
}
int32_t CUT_MAC_UTIL::get_output_port_clear(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return mac(atom, CUT_MAC_OUTPUT_PORT_CLEAR, type, -1);
}
// Properties of the whole atom live under port 0. A value set with cut_set_mac_value must use port
// 0 too, or these three queries will not see it.
int32_t CUT_MAC_UTIL::get_kz_id(const GNR_ATOM_NODE* atom) { return mac(atom, CUT_MAC_KZ_ID, 0, -1); }
int32_t CUT_MAC_UTIL::get_mode(const GNR_ATOM_NODE* atom) { return mac(atom, CUT_MAC_MODE, 0, 0); }
int32_t CUT_MAC_UTIL::get_base_width(const GNR_ATOM_NODE* atom) { return mac(atom, CUT_MAC_BASE_WIDTH, 0, 0); }

double CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees(const GNR_ATOM_NODE* atom,
                                                                   DB_OUTPUT_PORT_TYPE usage, int32_t index) {
  // Query number 0 cannot clash with a real PLL query, because phase shifts have a map of their
  // own. Sources are tried in order: the value set by cut_set_pll_phase_shift, the atom's fact,
  // then its output parameters.
  auto it = cut_state().phase_shifts.find(key_of(atom, GROUP_PLL, 0, usage, index));
  int32_t degrees = 0;
  if (it == cut_state().phase_shifts.end() && atom &&
      atom->find_fact(GNR_FACT_PLL_PHASE_SHIFT, &degrees, static_cast<uint32_t>(usage), static_cast<uint32_t>(index)))
    return degrees;
  if (it == cut_state().phase_shifts.end()) {
    // The atom's own output parameters, where the design gives the output a phase shift.
    const GNR_ATOM_PLL_EXTERNAL_PARAMETERS* own = atom ? atom->get_pll_external_parameters() : nullptr;
    const GNR_ATOM_PLL_EXTERNAL_PARAMETERS::OUTPUT* output = own ? own->find_output(usage, index) : nullptr;
    // The has_phase_shift test keeps an output that was never given a shift from being reported as
    // one with a shift of 0 degrees.
    if (output != nullptr && output->has_phase_shift) return output->phase_shift_degrees;
    char text[160];
    std::snprintf(text, sizeof text,
                  "CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees: no phase shift for output %d index %d",
                  static_cast<int>(usage), static_cast<int>(index));
    MSG_INTERNAL_ERROR::report(text, "CUT", __FILE__, __LINE__);
  }
  return it->second;
}

bool CUT_PLL_UTIL::is_time_delay_supported(const GNR_ATOM_NODE* atom) {
  return pll(atom, CUT_PLL_TIME_DELAY_SUPPORTED, 0, 0) != 0;
}

// A record set through cut_set_pll_external_parameters replaces the atom's own record as a whole;
// the two are not merged field by field.
GNR_ATOM_PLL_EXTERNAL_PARAMETERS* CUT_PLL_UTIL::get_real_external_parameters(const GNR_ATOM_NODE* atom) {
  auto it = cut_state().external_parameters.find(atom);
  if (it != cut_state().external_parameters.end()) return it->second;
  return present_or_reported(atom ? atom->get_pll_external_parameters() : nullptr, atom,
                             "CUT_PLL_UTIL::get_real_external_parameters", "PLL parameters");
}

// Loop parameters have no setter table, so the atom's own record is the single source.
GNR_ATOM_PLL_INTERNAL_PARAMETERS* CUT_PLL_UTIL::get_real_internal_parameters(const GNR_ATOM_NODE* atom) {
  return present_or_reported(atom ? atom->get_pll_internal_parameters() : nullptr, atom,
                             "CUT_PLL_UTIL::get_real_internal_parameters", "PLL loop parameters");
}

bool CUT_PLL_UTIL::is_vco_post_scale_supported(const GNR_ATOM_NODE* atom) {
  return pll(atom, CUT_PLL_VCO_POST_SCALE_SUPPORTED, 0, 0) != 0;
}
int32_t CUT_PLL_UTIL::get_primary_clock(const GNR_ATOM_NODE* atom) {
  return pll(atom, CUT_PLL_PRIMARY_CLOCK, 0, CUT_ILLEGAL_VALUE);
}
// Takes its answer from the current WUH interface, not from the PLL tables, so cut_set_pll_value
// has no effect on it. Without an interface or a value for this id the answer is -1.
int32_t CUT_PLL_UTIL::get_pll_type_data(const GNR_ATOM_NODE* atom, uint32_t id) {
  uint32_t type = 0;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  if (wuh == nullptr || !wuh->find_enum(atom, id, &type)) return -1;
  return static_cast<int32_t>(type);
}
// The one period query that depends on the input clock index. A negative index skips the facts
// and, unless a value was stored under it, gives CUT_ILLEGAL_VALUE.
int32_t CUT_PLL_UTIL::get_inclk_input_period(const GNR_ATOM_NODE* atom, int32_t index) {
  return pll(atom, CUT_PLL_INCLK_INPUT_PERIOD, index, CUT_ILLEGAL_VALUE);
}
int32_t CUT_PLL_UTIL::get_max_lock_period(const GNR_ATOM_NODE* atom) {
  return pll(atom, CUT_PLL_MAX_LOCK_PERIOD, 0, CUT_ILLEGAL_VALUE);
}
int32_t CUT_PLL_UTIL::get_min_lock_period(const GNR_ATOM_NODE* atom) {
  return pll(atom, CUT_PLL_MIN_LOCK_PERIOD, 0, CUT_ILLEGAL_VALUE);
}
// The caller chooses the answer for an unknown period here, instead of the fixed CUT_ILLEGAL_VALUE
// of the lock periods.
int32_t CUT_PLL_UTIL::get_nominal_vco_period(const GNR_ATOM_NODE* atom, int32_t default_value) {
  return pll(atom, CUT_PLL_NOMINAL_VCO_PERIOD, 0, default_value);
}
int32_t CUT_PLL_UTIL::get_nominal_pfd_period(const GNR_ATOM_NODE* atom, int32_t default_value) {
  return pll(atom, CUT_PLL_NOMINAL_PFD_PERIOD, 0, default_value);
}

int32_t CUT_RAM_UTIL::get_ram_mode(const GNR_ATOM_NODE* atom) { return ram(atom, CUT_RAM_MODE, 0, CUT_ILLEGAL_VALUE); }
int32_t CUT_RAM_UTIL::get_physical_port(const GNR_ATOM_NODE* atom) {
  return ram(atom, CUT_RAM_PHYSICAL_PORT, 0, CUT_ILLEGAL_VALUE);
}
int32_t CUT_RAM_UTIL::get_data_width(const GNR_ATOM_NODE* atom, int32_t port) {
  return ram(atom, CUT_RAM_DATA_WIDTH, port, 0);
}

int32_t CUT_RAM_UTIL::get_byte_enable_mask_width(const GNR_ATOM_NODE* atom, int32_t port) {
  return ram(atom, CUT_RAM_BYTE_ENABLE_MASK_WIDTH, port, 0);
}

int32_t CUT_RAM_UTIL::get_eccstatus_width(const GNR_ATOM_NODE* atom) {
  return ram(atom, CUT_RAM_ECCSTATUS_WIDTH, 0, 0);
}

// Binary search is valid because both sources keep flags ascending: the setter inserts in order
// and the facts are read in key order.
bool CUT_RAM_UTIL::ram_mode_is(const GNR_ATOM_NODE* atom, int32_t port, GNR_RAM_FLAG_ENUM flag) {
  const std::vector<int32_t> flags = get_ram_mode_flags(atom, port);
  return std::binary_search(flags.begin(), flags.end(), static_cast<int32_t>(flag));
}

std::vector<int32_t> CUT_RAM_UTIL::get_ram_mode_flags(const GNR_ATOM_NODE* atom, int32_t port) {
  // An existing list wins even when it is empty, and hides all flag facts of that port. The two
  // sources are never combined.
  auto it = cut_state().ram_flags.find(key_of(atom, GROUP_RAM_FLAG, 0, port));
  return it == cut_state().ram_flags.end() ? ram_fact_flags(atom, port) : it->second;
}

// The overloads for input and output ports use different queries, so an input type and an output
// type with the same number do not share an entry.
DB_INPUT_PORT_TYPE CUT_RAM_UTIL::get_physical_port_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return physical(atom, CUT_RAM_INPUT_PHYSICAL_CLOCK, type);
}
DB_INPUT_PORT_TYPE CUT_RAM_UTIL::get_physical_port_clock(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return physical(atom, CUT_RAM_OUTPUT_PHYSICAL_CLOCK, type);
}
DB_INPUT_PORT_TYPE CUT_RAM_UTIL::get_physical_port_clock_enable(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return physical(atom, CUT_RAM_INPUT_PHYSICAL_CLOCK_ENABLE, type);
}
DB_INPUT_PORT_TYPE CUT_RAM_UTIL::get_physical_port_clock_enable(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return physical(atom, CUT_RAM_OUTPUT_PHYSICAL_CLOCK_ENABLE, type);
}
DB_INPUT_PORT_TYPE CUT_RAM_UTIL::get_physical_port_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return physical(atom, CUT_RAM_INPUT_PHYSICAL_CLEAR, type);
}
DB_INPUT_PORT_TYPE CUT_RAM_UTIL::get_physical_port_clear(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return physical(atom, CUT_RAM_OUTPUT_PHYSICAL_CLEAR, type);
}
// Keyed by a plain port number, not a port type, and with one query for both directions.
DB_INPUT_PORT_TYPE CUT_RAM_UTIL::get_physical_port_core_clock_enable(const GNR_ATOM_NODE* atom, int32_t port) {
  return physical(atom, CUT_RAM_CORE_CLOCK_ENABLE, port);
}

// The overload picks the arc kind from the types of the two ends. The kind is part of the key,
// since input, output and buried port types may share numbers.
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to) {
  return unateness(atom, CUT_ARC_IO, from, to);
}
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to) {
  return unateness(atom, CUT_ARC_IB, from, to);
}
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to) {
  return unateness(atom, CUT_ARC_BO, from, to);
}
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to) {
  return unateness(atom, CUT_ARC_BB, from, to);
}

void cut_set_wire_lut_used_for_routing(const GNR_ATOM_NODE* atom, bool on) { set_member(cut_state().wire_luts, atom, on); }
void cut_set_lcell_in_carry_chain(const GNR_ATOM_NODE* atom, bool on) {
  set_member(cut_state().carry_chain_lcells, atom, on);
}
void cut_set_dqs(const GNR_ATOM_NODE* atom, bool on) { set_member(cut_state().dqs_atoms, atom, on); }

// The key must be built exactly as in is_special_iterm_for_asm, with the family as the first
// number.
void cut_set_special_iterm_for_asm(int32_t family, const GNR_ATOM_ITERM* iterm, bool on) {
  CUT_KEY key = key_of(iterm, GROUP_ASM, 0, family);
  if (on)
    cut_state().special_iterms.insert(key);
  else
    cut_state().special_iterms.erase(key);
}

void cut_set_boundary_port_index(const GNR_ATOM_OTERM* oterm, uint32_t index) {
  // Makes sure the manager exists, so that code asking for it without `create` finds it once there
  // is an index to look up.
  CUT_UTIL::get_boundary_port_manager(true);
  cut_state().boundary_port_index[oterm] = index;
}

// Overrides the atom's fact from now on, also with a value such as 0 or -1 that a query would give
// for absent. No setter removes the entry; cut_reset does.
void cut_set_mac_value(const GNR_ATOM_NODE* atom, CUT_MAC_QUERY query, int32_t port, int32_t value) {
  store(key_of(atom, GROUP_MAC, query, port), value);
}
void cut_set_pll_value(const GNR_ATOM_NODE* atom, CUT_PLL_QUERY query, int32_t index, int32_t value) {
  store(key_of(atom, GROUP_PLL, query, index), value);
}
void cut_set_pll_phase_shift(const GNR_ATOM_NODE* atom, int32_t usage, int32_t index, double degrees) {
  cut_state().phase_shifts[key_of(atom, GROUP_PLL, 0, usage, index)] = degrees;
}
// Passing null removes the override, and the atom's own record answers again. The caller keeps
// ownership and must keep the record alive while it is set.
void cut_set_pll_external_parameters(const GNR_ATOM_NODE* atom, GNR_ATOM_PLL_EXTERNAL_PARAMETERS* parameters) {
  if (parameters)
    cut_state().external_parameters[atom] = parameters;
  else
    cut_state().external_parameters.erase(atom);
}
void cut_set_ram_value(const GNR_ATOM_NODE* atom, CUT_RAM_QUERY query, int32_t port, int32_t value) {
  store(key_of(atom, GROUP_RAM, query, port), value);
}
void cut_set_ram_mode_flag(const GNR_ATOM_NODE* atom, int32_t port, int32_t flag, bool on) {
  // operator[] creates an empty list on the first call for a port, even when `on` is false; from
  // then on get_ram_mode_flags answers from this list and no longer from the facts.
  std::vector<int32_t>& flags = cut_state().ram_flags[key_of(atom, GROUP_RAM_FLAG, 0, port)];
  // Keeps the list ascending and free of duplicates. With {2, 5} and flag 3 switched on, the
  // position found is that of 5 and the list becomes {2, 3, 5}; a second identical call finds 3
  // present and changes nothing.
  auto at = std::lower_bound(flags.begin(), flags.end(), flag);
  bool present = at != flags.end() && *at == flag;
  if (on && !present) flags.insert(at, flag);
  if (!on && present) flags.erase(at);
}
// For arcs without an index. Storing CUT_UNATENESS_NONE undoes an earlier override, because the
// lookup then goes on to the atom's arc row.
void cut_set_unateness(const GNR_ATOM_NODE* atom, CUT_ARC_KIND kind, int32_t from, int32_t to, int32_t unateness) {
  store(key_of(atom, GROUP_UNATENESS, kind, from, to), unateness);
}

// Register capacities: queries of the ZOLP group, an input term keyed by its pointer, a routing
// element by its global id (no object).
enum CUT_ZOLP_QUERY : uint32_t { CUT_ZOLP_ITERM = 0, CUT_ZOLP_RE = 1 };

int32_t CUT_ZOLP_UTIL::get_iterm_register_capacity(const GNR_ATOM_ITERM* iterm) {
  // Searches the map directly instead of through lookup, so that a stored capacity of 0 still
  // overrides the fact.
  auto it = cut_state().values.find(key_of(iterm, GROUP_ZOLP, CUT_ZOLP_ITERM, 0));
  if (it != cut_state().values.end()) return it->second;
  int32_t value = 0;
  if (iterm && iterm->get_my_node()) {
    // The capacity fact belongs to the term's atom and is indexed by port usage and term index; a
    // term without an atom gives 0.
    iterm->get_my_node()->find_fact(GNR_FACT_ZOLP_ITERM_CAPACITY, &value,
                                    static_cast<uint32_t>(iterm->get_any_usage_as()), iterm->get_index());
  }
  return value;
}

int32_t CUT_ZOLP_UTIL::get_re_register_capacity(uint32_t global_id) {
  // Routing elements have no object pointer, so the global id takes the place of `a`. Getter and
  // setter apply the same cast, so ids above 0x7FFFFFFF still match although they turn negative.
  return lookup(key_of(nullptr, GROUP_ZOLP, CUT_ZOLP_RE, static_cast<int32_t>(global_id)), 0);
}

void cut_set_iterm_register_capacity(const GNR_ATOM_ITERM* iterm, int32_t capacity) {
  store(key_of(iterm, GROUP_ZOLP, CUT_ZOLP_ITERM, 0), capacity);
}

void cut_set_re_register_capacity(uint32_t global_id, int32_t capacity) {
  store(key_of(nullptr, GROUP_ZOLP, CUT_ZOLP_RE, static_cast<int32_t>(global_id)), capacity);
}

void cut_reset() {
  CUT_STATE& state = cut_state();
  int32_t live = state.live_cut_utils;
  // Drops all overrides together and destroys the port manager, after which queries fall back to
  // the atoms' facts. Parameter records that were set are forgotten, not freed.
  state = CUT_STATE();
  state.live_cut_utils = live;  // objects still alive keep counting down
}

bool cut_wuh_get_bool_data(const GNR_ATOM_NODE* atom, unsigned id, bool default_value) {
  bool value = default_value;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  // Returns the default itself on failure, so whatever the interface may have written into `value`
  // before failing does not reach the caller. The int and unsigned versions follow the same rule.
  if (!wuh || !wuh->get_bool_data(atom, id, &value)) return default_value;
  return value;
}

int cut_wuh_get_int_data(const GNR_ATOM_NODE* atom, unsigned id, int default_value) {
  int value = default_value;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  if (!wuh || !wuh->get_int_data(atom, id, &value)) return default_value;
  return value;
}

unsigned cut_wuh_get_uint_data(const GNR_ATOM_NODE* atom, unsigned id, unsigned default_value) {
  unsigned value = default_value;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  if (!wuh || !wuh->get_uint_data(atom, id, &value)) return default_value;
  return value;
}

// Walks one connection backwards, from the input term to the output term that drives it and on to
// that term's atom. A missing atom, term or driver at any step ends in null.
GNR_ATOM_NODE* CUT_ATOM_UTIL::get_atom_via_atom_iterm(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type,
                                                      int32_t index) {
  const GNR_ATOM_ITERM* iterm = atom != nullptr ? atom->get_input_term_by_type(type, index) : nullptr;
  const GNR_ATOM_OTERM* source = iterm != nullptr ? iterm->get_source() : nullptr;
  return source != nullptr ? source->get_my_node() : nullptr;
}
