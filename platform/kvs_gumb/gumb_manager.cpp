// Atom timing manager tables: per-atom support flags, arc lists and models in id-indexed
// vectors; jitter and hop data in hash tables keyed by the term and the query.
#include "kvs_gumb/gumb_manager.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_re/db_gnr_re.h"
#include "kvs_gumb/gumb_pym.h"

namespace {
// Answers timing queries about atoms, terms and routing elements from tables that setters fill
// beforehand. Per-atom data sits in vectors indexed by atom id, connection data in hash tables
// keyed by object address, and the values inside a timing model in vectors kept sorted for binary
// search. The getter and setter of a table must therefore build the same key. A lookup does not
// create entries; a missing one yields false, zero, null, an empty list, a sentinel value or
// untouched outputs, depending on the query. Only the hop path query walks the netlist itself.
struct PAIR_HASH {
  size_t operator()(const std::pair<const void*, const void*>& p) const {
    return std::hash<const void*>()(p.first) * 31u + std::hash<const void*>()(p.second);
  }
};
struct JITTER_HASH {
  size_t operator()(const std::pair<const void*, int>& p) const {
    return std::hash<const void*>()(p.first) * 31u + static_cast<size_t>(p.second);
  }
};
}  // namespace

// The vectors grow when a setter meets a new atom id, so an id past the end simply means nothing
// was set. The hash tables compare terms and inputs by address, not by content.
struct GUMB_MANAGER::TABLES {
  std::vector<uint8_t> bcm;                                          // by atom id
  std::vector<std::vector<GUMB_TIMING_EDGE_ARC>> arcs;               // by atom id
  std::vector<std::unique_ptr<LQR_TIMING_NODE>> models;              // by atom id
  std::unordered_map<std::pair<const void*, int>, std::array<int, 4>, JITTER_HASH> iterm_jitter;
  std::unordered_map<std::pair<const void*, int>, std::array<int, 4>, JITTER_HASH> oterm_jitter;
  std::unordered_map<std::pair<const void*, const void*>, std::pair<int, int>, PAIR_HASH> hops;
  std::unordered_map<std::pair<const void*, const void*>, std::array<int32_t, 4>, PAIR_HASH> hop_delays;
  std::unordered_map<const void*, int32_t> iterm_delays;
  std::unordered_map<const void*, std::array<float, 8>> iterm_ic_delays;
};

int32_t LQR_TIMING_NODE::get_timing_value(int32_t id, int32_t setting, int32_t, int32_t, int32_t,
                                          int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                          int32_t) const {
  // The id fills the upper 32 bits and the setting the lower: id 2, setting 3 gives
  // 0x0000000200000003. Going through uint32_t stops a negative setting from sign-extending over
  // the id.
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) |
                       static_cast<uint32_t>(setting);
  auto it = std::lower_bound(m_values.begin(), m_values.end(), key,
                             [](const std::pair<uint64_t, int32_t>& p, uint64_t k) { return p.first < k; });
  // lower_bound returns the first key not less than the wanted one, which may be a different key,
  // so equality has to be checked too.
  return (it != m_values.end() && it->first == key) ? it->second : GNR_ILLEGAL_KVS_DELAY;
}

void LQR_TIMING_NODE::set_timing_value(int32_t id, int32_t setting, int32_t value) {
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) |
                       static_cast<uint32_t>(setting);
  auto it = std::lower_bound(m_values.begin(), m_values.end(), key,
                             [](const std::pair<uint64_t, int32_t>& p, uint64_t k) { return p.first < k; });
  if (it != m_values.end() && it->first == key) {
    it->second = value;
  } else {
    // Inserting at the lower_bound position keeps the vector sorted, which every later search
    // depends on. Existing keys are overwritten above, so keys stay unique.
    m_values.insert(it, {key, value});
  }
}

namespace {

// The key of a model delay: four 16-bit fields; false for a value that does not fit.
bool delay_key(int32_t from, int32_t to, int32_t selector, int32_t selector2, uint64_t* key) {
  // An absent second selector is stored as 0xFFFF. Real values stop at 0xFFFE, so a delay with one
  // selector cannot collide with a delay that has two.
  const int32_t fields[4] = {from, to, selector, selector2 == GUMB_NO_SELECTOR ? 0xFFFF : selector2};
  uint64_t k = 0;
  for (int i = 0; i < 4; ++i) {
    // Only the fourth field may be absent. GUMB_NO_SELECTOR passed as the first selector is
    // negative and fails the range check, and so does a literal 65535 in any field.
    const bool none_allowed = i == 3 && selector2 == GUMB_NO_SELECTOR;
    if (!none_allowed && (fields[i] < 0 || fields[i] >= 0xFFFF)) return false;
    // From 1, to 2, selector 61 and no second selector give 0x00010002003DFFFF. With the first
    // field highest, keys sort by from, to, selector, selector2.
    k = (k << 16) | static_cast<uint16_t>(fields[i]);
  }
  *key = k;
  return true;
}

bool key_less(const std::pair<uint64_t, int32_t>& p, uint64_t k) { return p.first < k; }

}  // namespace

int32_t LQR_TIMING_NODE::get_delay(int32_t from_port, int32_t to_port, int32_t selector,
                                   int32_t selector2) const {
  uint64_t key = 0;
  // Out-of-range arguments get the same answer as a delay that was not set, so callers cannot tell
  // the two apart here; set_delay does report them.
  if (!delay_key(from_port, to_port, selector, selector2, &key)) return LQR_ILLEGAL_DELAY;
  auto it = std::lower_bound(m_delays.begin(), m_delays.end(), key, key_less);
  return (it != m_delays.end() && it->first == key) ? it->second : LQR_ILLEGAL_DELAY;
}

bool LQR_TIMING_NODE::set_delay(int32_t from_port, int32_t to_port, int32_t selector, int32_t selector2,
                                int32_t value) {
  uint64_t key = 0;
  if (!delay_key(from_port, to_port, selector, selector2, &key)) return false;
  auto it = std::lower_bound(m_delays.begin(), m_delays.end(), key, key_less);
  if (it != m_delays.end() && it->first == key) {
    it->second = value;
  } else {
    m_delays.insert(it, {key, value});
  }
  return true;
}

int32_t LQR_TIMING_NODE::get_lqr_enum_for_index(int32_t index) {
  // Index 0 gives 1 and 999 gives 1000, while 1000 and -1 both give LQR_NO_INDEX_SELECTOR. The
  // offset keeps index 0 distinct from selector 0.
  return index >= 0 && index <= LQR_MAX_INDEX_SELECTOR ? LQR_INDEX_SELECTOR_BASE + index : LQR_NO_INDEX_SELECTOR;
}

// Lexicographic order over five fields, which are too wide to pack into 64 bits like the other
// keys. It must cover the same fields as operator==, or a search could stop at the wrong entry.
bool LQR_TIMING_NODE::ARC_KEY::operator<(const ARC_KEY& o) const {
  if (kind != o.kind) return kind < o.kind;
  if (from != o.from) return from < o.from;
  if (to != o.to) return to < o.to;
  if (selector != o.selector) return selector < o.selector;
  return corner < o.corner;
}

bool LQR_TIMING_NODE::ARC_KEY::operator==(const ARC_KEY& o) const {
  return kind == o.kind && from == o.from && to == o.to && selector == o.selector && corner == o.corner;
}

// Reads m_arc_delays, whereas the public overload taking ports goes through get_delay to m_delays;
// a value set in one table is not seen in the other. Selector and corner must match exactly, with
// no fallback to another corner.
int32_t LQR_TIMING_NODE::get_arc_delay(const ARC_KEY& key) const {
  auto it = std::lower_bound(m_arc_delays.begin(), m_arc_delays.end(), key,
                             [](const std::pair<ARC_KEY, int32_t>& p, const ARC_KEY& k) { return p.first < k; });
  return (it != m_arc_delays.end() && it->first == key) ? it->second : LQR_ILLEGAL_DELAY;
}

int32_t LQR_TIMING_NODE::get_buried_to_output_delay(int32_t buried_port, int32_t output_port, int32_t selector,
                                                    int32_t corner, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                    int32_t, int32_t, int32_t, int32_t) const {
  // The kind is part of the key, so a buried port and an input port with the same number keep
  // separate delays.
  return get_arc_delay({BURIED_TO_OUTPUT, buried_port, output_port, selector, corner});
}

int32_t LQR_TIMING_NODE::get_input_to_output_delay(int32_t input_port, int32_t output_port, int32_t selector,
                                                   int32_t corner, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                   int32_t, int32_t, int32_t, int32_t) const {
  return get_arc_delay({INPUT_TO_OUTPUT, input_port, output_port, selector, corner});
}

// Replaces the delay of an equal key or inserts at the sorted position. Unlike set_delay it
// rejects no port or selector values, because the key holds full 32-bit fields.
void LQR_TIMING_NODE::set_arc_delay(ARC_KIND kind, int32_t from_port, int32_t output_port, int32_t selector,
                                    int32_t corner, int32_t value) {
  const ARC_KEY key{kind, from_port, output_port, selector, corner};
  auto it = std::lower_bound(m_arc_delays.begin(), m_arc_delays.end(), key,
                             [](const std::pair<ARC_KEY, int32_t>& p, const ARC_KEY& k) { return p.first < k; });
  if (it != m_arc_delays.end() && it->first == key) {
    it->second = value;
  } else {
    m_arc_delays.insert(it, {key, value});
  }
}

namespace {

// The order of the arguments matters: (1, 2) and (2, 1) are different keys. Negative values sort
// after positive ones because they are compared as unsigned, which does not disturb exact lookups.
uint64_t pair_key(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The value of a key in a vector sorted by key, or `absent`.
template <class V>
V sorted_find(const std::vector<std::pair<uint64_t, V>>& rows, uint64_t key, V absent) {
  auto it = std::lower_bound(rows.begin(), rows.end(), key,
                             [](const std::pair<uint64_t, V>& p, uint64_t k) { return p.first < k; });
  return (it != rows.end() && it->first == key) ? it->second : absent;
}

// Needs rows already sorted by key and leaves them so, with one row per key. Filling rows by any
// other route would break sorted_find.
template <class V>
void sorted_set(std::vector<std::pair<uint64_t, V>>& rows, uint64_t key, V value) {
  auto it = std::lower_bound(rows.begin(), rows.end(), key,
                             [](const std::pair<uint64_t, V>& p, uint64_t k) { return p.first < k; });
  if (it != rows.end() && it->first == key) {
    it->second = value;
  } else {
    rows.insert(it, {key, value});
  }
}

}  // namespace

int32_t LQR_TIMING_NODE::get_parameter(int32_t id, int32_t index, int32_t, int32_t, int32_t, int32_t, int32_t,
                                       int32_t, int32_t, int32_t) const {
  return sorted_find(m_parameters, pair_key(id, index), LQR_ILLEGAL_DELAY);
}

void LQR_TIMING_NODE::set_parameter(int32_t id, int32_t index, int32_t value) {
  sorted_set(m_parameters, pair_key(id, index), value);
}

double LQR_TIMING_NODE::get_scale_factor(int32_t table, int32_t id) const {
  return sorted_find(m_scale_factors, pair_key(table, id), LQR_NO_SCALE_FACTOR);
}

void LQR_TIMING_NODE::set_scale_factor(int32_t table, int32_t id, double value) {
  sorted_set(m_scale_factors, pair_key(table, id), value);
}

GUMB_MANAGER::GUMB_MANAGER() : m_t(std::make_unique<TABLES>()), m_pym(std::make_unique<GUMB_PYM_TABLES>()) {}

GUMB_MANAGER::~GUMB_MANAGER() {
  GNR_ATOM_LIBRARY& lib = GNR_ATOM_LIBRARY::get();
  // Unregisters only itself, so the library is not left with a dangling pointer, and a different
  // manager registered meanwhile stays in place.
  if (lib.get_timing_manager() == this) lib.set_timing_manager(nullptr);
}

bool GUMB_MANAGER::is_bcm_flow_supported(const GNR_ATOM_NODE* atom) const {
  if (!atom) return false;
  const uint32_t id = atom->get_id();
  return id < m_t->bcm.size() && m_t->bcm[id] != 0;
}

void GUMB_MANAGER::get_timing_edge_arcs(uint32_t atom_id,
                                        std::vector<GUMB_TIMING_EDGE_ARC>& arcs) const {
  // Cleared first so that an unknown atom leaves an empty list instead of the caller's earlier
  // contents.
  arcs.clear();
  if (atom_id < m_t->arcs.size()) arcs = m_t->arcs[atom_id];
}

bool GUMB_MANAGER::get_routing_jitter(const GNR_ATOM_ITERM* iterm, int query, int* a, int* b,
                                      int* c, int* d) const {
  auto it = m_t->iterm_jitter.find({iterm, query});
  // Testing for null after the lookup is fine, since find only hashes and compares the address. On
  // a hit all four outputs are written, so none of them may be null; on a miss they stay
  // untouched.
  if (!iterm || it == m_t->iterm_jitter.end()) return false;
  *a = it->second[0];
  *b = it->second[1];
  *c = it->second[2];
  *d = it->second[3];
  return true;
}

bool GUMB_MANAGER::get_clock_jitter(const GNR_ATOM_OTERM* oterm, int query, int* a, int* b, int* c,
                                    int* d) const {
  auto it = m_t->oterm_jitter.find({oterm, query});
  if (!oterm || it == m_t->oterm_jitter.end()) return false;
  *a = it->second[0];
  *b = it->second[1];
  *c = it->second[2];
  *d = it->second[3];
  return true;
}

int32_t GUMB_MANAGER::get_iterm_delay(const GNR_ATOM_ITERM* iterm) const {
  auto it = m_t->iterm_delays.find(iterm);
  // 0x80000001 as a signed value is -2147483647, so a stored delay of 0 remains distinct from no
  // delay.
  return it == m_t->iterm_delays.end() ? static_cast<int32_t>(0x80000001u) : it->second;
}

void GUMB_MANAGER::set_iterm_delay(const GNR_ATOM_ITERM* iterm, int32_t delay) { m_t->iterm_delays[iterm] = delay; }

bool GUMB_MANAGER::get_iterm_ic_delays(const GNR_ATOM_ITERM* iterm, float delays[8], int) const {
  auto it = m_t->iterm_ic_delays.find(iterm);
  if (it == m_t->iterm_ic_delays.end() || delays == nullptr) return false;
  std::copy(it->second.begin(), it->second.end(), delays);
  return true;
}

void GUMB_MANAGER::set_iterm_ic_delays(const GNR_ATOM_ITERM* iterm, const float delays[8]) {
  std::array<float, 8> values;
  std::copy(delays, delays + 8, values.begin());
  // The eight values are copied into the table, so the caller's array need not outlive the call.
  m_t->iterm_ic_delays.insert_or_assign(iterm, values);
}

LQR_TIMING_NODE* GUMB_MANAGER::get_timing_model(uint32_t atom_id) const {
  // Counted before the bounds check, so requests for atoms without a model count as well. The
  // counter is mutable because the query is const.
  ++m_model_requests;
  // The table keeps ownership. The pointer stays valid while the vector grows, because only the
  // unique_ptrs move, and it ends with remove_atom or the manager.
  return atom_id < m_t->models.size() ? m_t->models[atom_id].get() : nullptr;
}

int GUMB_MANAGER::get_re_hop_data_base(const GNR_ATOM_OTERM* driver, const GNR_ATOM_ITERM* load,
                                       int* usage, bool) const {
  auto it = m_t->hops.find({driver, load});
  if (it == m_t->hops.end()) return 0;
  if (usage) *usage = it->second.second;
  return it->second.first;
}

void GUMB_MANAGER::get_re_hop_delay_values(const GNR_RE_OBJECT* re_input, int32_t delays[4],
                                           const GNR_ATOM_ITERM* load) const {
  auto it = m_t->hop_delays.find({re_input, load});
  // Without a row for this load, the input's own row, stored under a null load, is used. When load
  // is null the first lookup has already asked for that row.
  if (it == m_t->hop_delays.end() && load) it = m_t->hop_delays.find({re_input, nullptr});
  if (it == m_t->hop_delays.end()) return;
  for (int k = 0; k < 4; ++k) delays[k] = it->second[static_cast<size_t>(k)];
}

// The count comes from the hop table while the path is walked through the netlist, so the path
// length need not equal the returned count. A non-null path is always cleared, even when there is
// no load to start from.
int GUMB_MANAGER::get_re_hop_data(const GNR_ATOM_OTERM* driver, const GNR_ATOM_ITERM* load, int* usage,
                                  bool tdc_mode, std::vector<uint32_t>* path) const {
  const int count = get_re_hop_data_base(driver, load, usage, tdc_mode);
  if (!path) return count;
  path->clear();
  if (!load) return count;
  const GNR_ATOM_NODE* driving_atom = driver ? driver->get_my_node() : nullptr;
  // The driving atom's own element ends the walk and is left out of the path. With no driver this
  // is null, and the walk runs until the chain ends by itself.
  const GNR_RE_NODE* stop = driving_atom ? driving_atom->get_routing_element() : nullptr;
  std::unordered_set<const GNR_RE_NODE*> seen;
  for (const GNR_RE_OBJECT* input = load->get_equivalent_re_iterm(); input;) {
    const GNR_RE_OBJECT* source = input->get_driver();
    const GNR_RE_NODE* element = source ? source->get_re_node() : nullptr;
    // A failed insert means the element was visited before, which ends a loop in the chain. If the
    // walk meets elements 3, 2 and then 3 again, the path is 3, 2.
    if (!element || element == stop || !seen.insert(element).second) break;
    path->push_back(element->get_global_id());
    // Steps one element back toward the driver; a null input here ends the loop.
    input = element->get_single_iterm();
  }
  return count;
}

bool GUMB_MANAGER::get_re_hop_delays(uint32_t re_gid, const GNR_ATOM_ITERM* load, int32_t, int32_t, int32_t,
                                     int32_t* max1, int32_t* max2, int32_t* min1, int32_t* min2,
                                     int32_t* unateness) const {
  const std::array<int32_t, 4>* found = nullptr;
  // The table is keyed by input object but the query names the element's global id, so every row
  // is checked. Each non-null input key is dereferenced here, so those objects must still exist.
  for (const auto& [key, delays] : m_t->hop_delays) {
    const GNR_RE_OBJECT* input = static_cast<const GNR_RE_OBJECT*>(key.first);
    const GNR_RE_NODE* element = input ? input->get_re_node() : nullptr;
    if (!element || element->get_global_id() != re_gid) continue;
    if (key.second == load) {
      found = &delays;
      break;
    }
    // Remembers the element's own row but keeps scanning, since the map has no order and the row
    // for this load may come later. That row replaces this one and ends the scan.
    if (!key.second) found = &delays;
  }
  if (!found) return false;
  *max1 = (*found)[0];
  *max2 = (*found)[1];
  *min1 = (*found)[2];
  *min2 = (*found)[3];
  // Unateness is reported as 0 whatever the row holds, and it is the one output that may be null.
  if (unateness) *unateness = 0;
  return true;
}

void GUMB_MANAGER::set_bcm_flow_supported(uint32_t atom_id, bool on) {
  // Widening before adding 1 keeps the largest id from wrapping to size 0. Id 7 on an empty table
  // makes 8 slots, with the skipped ones reading as unsupported.
  if (atom_id >= m_t->bcm.size()) m_t->bcm.resize(static_cast<size_t>(atom_id) + 1, 0);
  m_t->bcm[atom_id] = on ? 1 : 0;
}

void GUMB_MANAGER::add_timing_edge_arc(uint32_t atom_id, const GUMB_TIMING_EDGE_ARC& arc) {
  if (atom_id >= m_t->arcs.size()) m_t->arcs.resize(static_cast<size_t>(atom_id) + 1);
  // Appends without looking for duplicates, so adding the same arc twice returns it twice.
  m_t->arcs[atom_id].push_back(arc);
}

void GUMB_MANAGER::set_routing_jitter(const GNR_ATOM_ITERM* iterm, int query, int a, int b, int c,
                                      int d) {
  m_t->iterm_jitter[{iterm, query}] = {a, b, c, d};
}

void GUMB_MANAGER::set_clock_jitter(const GNR_ATOM_OTERM* oterm, int query, int a, int b, int c,
                                    int d) {
  m_t->oterm_jitter[{oterm, query}] = {a, b, c, d};
}

LQR_TIMING_NODE* GUMB_MANAGER::get_or_create_timing_model(uint32_t atom_id) {
  if (atom_id >= m_t->models.size()) m_t->models.resize(static_cast<size_t>(atom_id) + 1);
  // An existing model is kept with its values, so repeated calls for one atom return the same
  // object.
  if (!m_t->models[atom_id]) m_t->models[atom_id] = std::make_unique<LQR_TIMING_NODE>();
  return m_t->models[atom_id].get();
}

void GUMB_MANAGER::set_re_hop_data(const GNR_ATOM_OTERM* driver, const GNR_ATOM_ITERM* load,
                                   int count, int usage) {
  // The order is count, then usage; get_re_hop_data_base returns the first and writes the second.
  m_t->hops[{driver, load}] = {count, usage};
}

void GUMB_MANAGER::set_re_hop_delay_values(const GNR_RE_OBJECT* re_input, const GNR_ATOM_ITERM* load,
                                           const int32_t delays[4]) {
  // A null load stores the input's own delays, the fallback that both hop delay queries use. The
  // order is first and second maximum, then first and second minimum.
  m_t->hop_delays[{re_input, load}] = {delays[0], delays[1], delays[2], delays[3]};
}

// Slots are emptied and not erased, because the position is the atom id and erasing would shift
// every later atom. Pointers obtained earlier to this atom's model become invalid.
void GUMB_MANAGER::remove_atom(uint32_t atom_id) {
  if (atom_id < m_t->bcm.size()) m_t->bcm[atom_id] = 0;
  if (atom_id < m_t->arcs.size()) m_t->arcs[atom_id].clear();
  if (atom_id < m_t->models.size()) m_t->models[atom_id].reset();
  m_pym->atoms.erase(atom_id);
  // m_phys starts out null, so there may be no physical tables to clear.
  if (m_phys) remove_physical_atom(atom_id);
}
