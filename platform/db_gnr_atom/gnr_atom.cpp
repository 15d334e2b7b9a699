// Atom netlist stand-in: atoms, terms, per-type device data with per-atom overrides, lookups,
// parameters, the PLL output parameters, the lutmask-cache log and the library's process state.
#include "db_gnr_atom/gnr_atom.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <unordered_map>

#include "db_mzo/mzo_names.h"

// Builds and queries the atom netlist: atoms come from the netlist, terms from its chunked pools,
// and connections tie an input term to one source and a source to its fanout list. Most lookups
// run over vectors kept sorted by key, so each insertion must keep the order that the binary
// searches rely on. Values, arcs and dependencies are sought on the atom first and then on the
// type record shared by atoms of the same type. A process-wide library object holds the current
// netlist, the default family and the port names. The lutmask cache part only logs its calls and
// keeps an allocated flag.
uint32_t GNR_ATOM_NODE::s_next_id = 0;

namespace {

// Puts the type in the high 32 bits and the index in the low 32, so sorting groups all indexes of
// one type together: type 3, index 2 gives 0x0000000300000002. The casts through uint32_t stop a
// negative index from sign-extending over the type.
uint64_t term_key(int32_t type, int32_t index) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) | static_cast<uint32_t>(index);
}

// Keeps the vector ascending and free of duplicates, which sorted_has needs for its binary search.
template <class V>
void sorted_insert(std::vector<int32_t>& v, V value) {
  auto it = std::lower_bound(v.begin(), v.end(), static_cast<int32_t>(value));
  if (it == v.end() || *it != static_cast<int32_t>(value)) v.insert(it, static_cast<int32_t>(value));
}

bool sorted_has(const std::vector<int32_t>& v, int32_t value) {
  return std::binary_search(v.begin(), v.end(), value);
}

// Overwrites the value of a known key, else inserts at the lower bound so that find_pair can keep
// searching the vector by halves.
template <class KEY>
void set_pair(std::vector<std::pair<KEY, bool>>& v, KEY key, bool value) {
  auto it = std::lower_bound(v.begin(), v.end(), key,
                             [](const std::pair<KEY, bool>& p, KEY k) { return p.first < k; });
  if (it != v.end() && it->first == key) {
    it->second = value;
  } else {
    v.insert(it, {key, value});
  }
}

// Answers a pointer rather than a bool so that callers can tell an absent key from a stored false.
// The pointer goes into the vector and holds only until the next insertion.
template <class KEY>
const bool* find_pair(const std::vector<std::pair<KEY, bool>>& v, KEY key) {
  auto it = std::lower_bound(v.begin(), v.end(), key,
                             [](const std::pair<KEY, bool>& p, KEY k) { return p.first < k; });
  return (it != v.end() && it->first == key) ? &it->second : nullptr;
}

// The function-local static is built on first use, so factories can be registered during static
// initialization of other source files, whatever the order.
std::vector<GNR_ATOM_CLASS_FACTORY>& atom_class_factories() {
  static std::vector<GNR_ATOM_CLASS_FACTORY> factories;
  return factories;
}

// Orders parameters by kind, then id, then index. find_param and set_param must share this order,
// or the search would miss stored entries.
bool param_less(const GNR_ATOM_PARAM& a, GNR_ATOM_PARAM_KIND kind, uint32_t id, int32_t index) {
  if (a.kind != kind) return a.kind < kind;
  if (a.id != id) return a.id < id;
  return a.index < index;
}

}  // namespace

// ---- terms ----------------------------------------------------------------------------------

bool GNR_ATOM_ITERM::is_used_as(DB_INPUT_PORT_TYPE type) const {
  return std::find(m_usages.begin(), m_usages.end(), type) != m_usages.end();
}

void GNR_ATOM_ITERM::add_usage(DB_INPUT_PORT_TYPE type) {
  // Usages stay unique and in the order they were added. The sorted term keys of the atom are not
  // touched, so a usage added here is found by has_term_used_as but not by
  // get_any_input_term_at_type.
  if (!is_used_as(type)) m_usages.push_back(type);
}

void GNR_ATOM_ITERM::set_flag(uint32_t flag, bool on) {
  if (on) {
    m_flags |= flag;
  } else {
    m_flags &= ~flag;
  }
}

bool GNR_ATOM_OTERM::is_used_as(DB_OUTPUT_PORT_TYPE type) const {
  return std::find(m_usages.begin(), m_usages.end(), type) != m_usages.end();
}

void GNR_ATOM_OTERM::add_usage(DB_OUTPUT_PORT_TYPE type) {
  if (!is_used_as(type)) m_usages.push_back(type);
}

MZO_INSTANCE_NAME* GNR_ATOM_OTERM::get_instance_name() const {
  // A name set on the term itself wins over the name of its atom; null means that neither gives
  // one.
  if (m_iname) return m_iname;
  return m_node ? m_node->get_instance_name() : nullptr;
}

int32_t GNR_ATOM_OTERM::get_iname_id() const {
  MZO_INSTANCE_NAME* iname = get_instance_name();
  // An output term without any name answers id 0.
  return iname ? MZO_NAME_MGR::get_iname_id(iname) : 0;
}

bool gnr_is_connected(const GNR_ATOM_OTERM* oterm) { return oterm && oterm->has_fanout(); }

// ---- value tables and type info ---------------------------------------------------------------

void GNR_ATOM_VALUE_TABLE::set(uint64_t key, int32_t value) {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const std::pair<uint64_t, int32_t>& p, uint64_t k) { return p.first < k; });
  if (it != m_entries.end() && it->first == key) {
    it->second = value;
  } else {
    m_entries.insert(it, {key, value});
  }
}

int32_t GNR_ATOM_VALUE_TABLE::get(uint64_t key, bool* found) const {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const std::pair<uint64_t, int32_t>& p, uint64_t k) { return p.first < k; });
  // A missing key answers GNR_ILLEGAL_KVS_DELAY. A caller that must tell this from a stored value
  // equal to it has to pass found.
  const bool hit = it != m_entries.end() && it->first == key;
  if (found) *found = hit;
  return hit ? it->second : GNR_ILLEGAL_KVS_DELAY;
}

void GNR_ATOM_INDEXED_VALUE_TABLE::set(uint64_t key, int32_t value) {
  const size_t before = m_table.entries().size();
  m_table.set(key, value);
  const auto& entries = m_table.entries();
  // The index is built from the positions of the keys in the sorted table. Overwriting a value
  // moves nothing, so the index is rebuilt only when the table has grown; each new key therefore
  // costs a rebuild.
  if (entries.size() != before) m_index.rebuild(entries.size(), [&entries](size_t i) { return entries[i].first; });
}

bool GNR_PORT_SET::has_sorted(int32_t type) const { return sorted_has(m_sorted, type); }

void GNR_PORT_SET::add(int32_t type) {
  // The sorted vector takes every type, including negative ones and those from BIT_LIMIT up, which
  // the bit words leave out.
  sorted_insert(m_sorted, type);
  if (type < 0 || type >= BIT_LIMIT) return;
  const uint32_t t = static_cast<uint32_t>(type);
  // The bit words grow only as far as the highest type needs: type 70 needs word 1 and sets bit 6
  // there, so an empty set grows to two words.
  if (t / 64 >= m_bits.size()) m_bits.resize(t / 64 + 1, 0);
  m_bits[t / 64] |= uint64_t{1} << (t % 64);
}

void GNR_ATOM_TYPE_INFO::add_legal_bit(int bit) {
  // Bits outside 0 to 63 are ignored, because shifting a 64-bit value by such an amount is
  // undefined.
  if (bit >= 0 && bit < 64) m_legal_bits |= (uint64_t{1} << bit);
}

bool GNR_ATOM_TYPE_INFO::get_input_polarity(int32_t type) const {
  const bool* v = find_pair(m_polarity, type);
  // A port without a recorded polarity answers true, whereas one without a recorded default level
  // answers false.
  return v ? *v : true;
}

bool GNR_ATOM_TYPE_INFO::get_input_default(int32_t type) const {
  const bool* v = find_pair(m_default, type);
  return v ? *v : false;
}

void GNR_ATOM_TYPE_INFO::set_input_polarity(int32_t type, bool polarity) {
  set_pair(m_polarity, type, polarity);
}

void GNR_ATOM_TYPE_INFO::set_input_default(int32_t type, bool level) { set_pair(m_default, type, level); }

namespace {
// Packs the two port types into one key, input type high and output type low, so both directions
// of a pair of numbers stay distinct: (1, 2) and (2, 1) give different keys.
uint64_t dependency_key(int32_t in_type, int32_t out_type) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(in_type)) << 32) | static_cast<uint32_t>(out_type);
}
}  // namespace

void GNR_ATOM_TYPE_INFO::set_term_dependency(int32_t in_type, int32_t out_type, bool depends) {
  set_pair(m_deps, dependency_key(in_type, out_type), depends);
}

// Three answers: 1 depends, 0 declared independent, -1 nothing declared. oterm_depends_on_iterm
// needs the last one to know when to go on to the arcs.
int32_t GNR_ATOM_TYPE_INFO::get_term_dependency(int32_t in_type, int32_t out_type) const {
  const bool* v = find_pair(m_deps, dependency_key(in_type, out_type));
  return v ? (*v ? 1 : 0) : -1;
}

// ---- atoms -----------------------------------------------------------------------------------

GNR_ATOM_NODE::GNR_ATOM_NODE(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info)
    : m_id(id), m_tinfo(type_info) {}

GNR_ATOM_NODE::~GNR_ATOM_NODE() = default;

void GNR_ATOM_NODE::set_bit(int bit) {
  if (bit >= 0 && bit < 64) m_bits |= (uint64_t{1} << bit);
}

int32_t GNR_ATOM_NODE::get_device_family() const {
  // A negative family on the atom means that it has none of its own and follows the library's
  // current family.
  return m_family >= 0 ? m_family : GNR_ATOM_LIBRARY::get().get_family();
}

GNR_ATOM_ITERM* GNR_ATOM_NODE::get_any_input_term_at_type(DB_INPUT_PORT_TYPE type) const {
  // Searching for index 0 lands on the lowest index present for the type. The search may also stop
  // at a later type, hence the check of the high half: with keys (3,2) and (5,0), type 3 answers
  // the term at index 2, while type 4 lands on (5,0) and answers null.
  auto it = std::lower_bound(m_iterm_keys.begin(), m_iterm_keys.end(), term_key(type, 0),
                             [](const std::pair<uint64_t, GNR_ATOM_ITERM*>& p, uint64_t k) {
                               return p.first < k;
                             });
  if (it != m_iterm_keys.end() && (it->first >> 32) == static_cast<uint32_t>(type)) return it->second;
  return nullptr;
}

GNR_ATOM_OTERM* GNR_ATOM_NODE::get_preferred_oterm() const {
  // Without a preferred term the first output term added to the atom is used; an atom with no
  // outputs answers null.
  if (m_preferred) return m_preferred;
  return m_oterms.empty() ? nullptr : m_oterms.front();
}

// Walks the usage lists instead of the sorted keys, so it also sees usages added to a term after
// its creation.
bool GNR_ATOM_NODE::has_term_used_as(DB_INPUT_PORT_TYPE type) const {
  for (GNR_ATOM_ITERM* t : m_iterms) {
    if (t->is_used_as(type)) return true;
  }
  return false;
}

bool GNR_ATOM_NODE::has_term_used_as(DB_OUTPUT_PORT_TYPE type) const {
  for (GNR_ATOM_OTERM* t : m_oterms) {
    if (t->is_used_as(type)) return true;
  }
  return false;
}


const char* GNR_ATOM_NODE::get_iport_type_name(DB_INPUT_PORT_TYPE type) const {
  return GNR_ATOM_LIBRARY::get().get_port_type_name(DB_PORT_DIRECTION_INPUT, type);
}

const char* GNR_ATOM_NODE::get_oport_type_name(DB_OUTPUT_PORT_TYPE type) const {
  return GNR_ATOM_LIBRARY::get().get_port_type_name(DB_PORT_DIRECTION_OUTPUT, type);
}

const char* GNR_ATOM_NODE::get_bport_type_name(DB_BURIED_PORT_TYPE type) const {
  return GNR_ATOM_LIBRARY::get().get_port_type_name(DB_PORT_DIRECTION_BURIED, type);
}

bool GNR_ATOM_NODE::get_input_polarity(DB_INPUT_PORT_TYPE type) const {
  return m_tinfo->get_input_polarity(type);
}

bool GNR_ATOM_NODE::get_input_default(DB_INPUT_PORT_TYPE type) const {
  return m_tinfo->get_input_default(type);
}

void GNR_ATOM_NODE::set_term_dependency(const GNR_ATOM_TERM_DEPENDENCY& dep) {
  // The four port and index fields identify an entry. Setting the same pair again replaces its
  // answer, so the list has at most one entry per pair and the first match in
  // oterm_depends_on_iterm is the right one.
  for (GNR_ATOM_TERM_DEPENDENCY& d : m_deps) {
    if (d.in_type == dep.in_type && d.in_index == dep.in_index && d.out_type == dep.out_type &&
        d.out_index == dep.out_index) {
      d.depends = dep.depends;
      return;
    }
  }
  m_deps.push_back(dep);
}

// Asks three sources in falling order of precision: the atom's own entry for these exact terms,
// the type's declaration for the two ports, then the presence of a delay arc. The first to answer
// decides.
bool GNR_ATOM_NODE::oterm_depends_on_iterm(const GNR_ATOM_OTERM* oterm,
                                           const GNR_ATOM_ITERM* iterm) const {
  // Null terms, and terms the atom does not own, are never dependent.
  if (!oterm || !iterm || !owns_term(oterm->get_my_node()) || !owns_term(iterm->get_my_node())) return false;
  for (const GNR_ATOM_TERM_DEPENDENCY& d : m_deps) {
    if (d.in_type == iterm->get_any_usage_as() && d.in_index == iterm->get_index() &&
        d.out_type == oterm->get_any_usage_as() && d.out_index == oterm->get_index()) {
      return d.depends;
    }
  }
  // The type's declaration carries no indexes, so it covers all terms of the two ports. A declared
  // 0 ends the search even if an arc exists.
  const int32_t declared = m_tinfo->get_term_dependency(iterm->get_any_usage_as(), oterm->get_any_usage_as());
  if (declared >= 0) return declared != 0;
  // With nothing declared, one arc between any usage of the input and any usage of the output is
  // enough. Only the input's index takes part in the search.
  for (DB_INPUT_PORT_TYPE in : iterm->get_usages()) {
    for (DB_OUTPUT_PORT_TYPE out : oterm->get_usages()) {
      if (find_arc(GNR_ARC_IO, in, out, iterm->get_index())) return true;
    }
  }
  return false;
}

const GNR_ATOM_ARC_ROW* GNR_ATOM_NODE::find_arc_of_atom_or_type(GNR_ATOM_ARC_KIND kind, int32_t from,
                                                                int32_t to, int32_t index) const {
  // The exact index is tried on the atom and then on the type before either is asked for a row
  // without index. A type row for index 2 therefore wins over an atom row that names no index.
  if (const GNR_ATOM_ARC_ROW* r = m_arcs.find(kind, from, to, index)) return r;
  if (const GNR_ATOM_ARC_ROW* r = m_tinfo->arcs().find(kind, from, to, index)) return r;
  // A negative index names no particular term, so there is no less specific row to fall back to.
  if (index >= 0) {
    if (const GNR_ATOM_ARC_ROW* r = m_arcs.find(kind, from, to, GNR_ARC_NO_INDEX)) return r;
    if (const GNR_ATOM_ARC_ROW* r = m_tinfo->arcs().find(kind, from, to, GNR_ARC_NO_INDEX)) return r;
  }
  return nullptr;
}

int32_t GNR_ATOM_NODE::scalar(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t index) const {
  const GNR_ATOM_ARC_ROW* row = find_arc(kind, from, to, index);
  // Without a matching arc the delay is GNR_ILLEGAL_KVS_DELAY, which callers must test for before
  // adding it to a path.
  return row ? row->scalar() : GNR_ILLEGAL_KVS_DELAY;
}

// The unnamed bool does not affect the answer. The delay functions differ only in arc kind and in
// whether they pass an index.
int32_t GNR_ATOM_NODE::get_input_output_delay(DB_INPUT_PORT_TYPE in, DB_OUTPUT_PORT_TYPE out,
                                              bool) const {
  return scalar(GNR_ARC_IO, in, out, GNR_ARC_NO_INDEX);
}

int32_t GNR_ATOM_NODE::get_input_output_delay(DB_INPUT_PORT_TYPE in, DB_OUTPUT_PORT_TYPE out,
                                              int32_t index, bool) const {
  return scalar(GNR_ARC_IO, in, out, index);
}

int32_t GNR_ATOM_NODE::get_port_delay(DB_INPUT_PORT_TYPE in, DB_BURIED_PORT_TYPE bur, bool) const {
  return scalar(GNR_ARC_IB, in, bur, GNR_ARC_NO_INDEX);
}

int32_t GNR_ATOM_NODE::get_port_delay(DB_INPUT_PORT_TYPE in, DB_BURIED_PORT_TYPE bur, int32_t index,
                                      bool) const {
  return scalar(GNR_ARC_IB, in, bur, index);
}

int32_t GNR_ATOM_NODE::get_buried_output_delay(DB_BURIED_PORT_TYPE bur, DB_OUTPUT_PORT_TYPE out,
                                               bool) const {
  return scalar(GNR_ARC_BO, bur, out, GNR_ARC_NO_INDEX);
}

int32_t GNR_ATOM_NODE::get_buried_buried_delay(DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to,
                                               bool) const {
  return scalar(GNR_ARC_BB, from, to, GNR_ARC_NO_INDEX);
}

int32_t GNR_ATOM_NODE::get_timing_value(int32_t id) const {
  bool found = false;
  const uint64_t key = GNR_ATOM_VALUE_TABLE::tv_key(id);
  const int32_t v = m_tv.get(key, &found);
  // The found flag decides, not the value, so an atom can override its type even with
  // GNR_ILLEGAL_KVS_DELAY. If neither has the key, the type's table answers that same value.
  return found ? v : m_tinfo->timing_values().get(key, nullptr);
}

int32_t GNR_ATOM_NODE::get_port_timing_value(int32_t port, int32_t id) const {
  const uint64_t key = GNR_ATOM_VALUE_TABLE::ptv_key(port, id);
  // Most atoms have no values of their own: the type answers without a search of the atom's.
  if (!m_ptv.empty()) {
    bool found = false;
    const int32_t v = m_ptv.get(key, &found);
    if (found) return v;
  }
  return m_tinfo->port_timing_values().get(key, nullptr);
}

void GNR_ATOM_NODE::set_timing_value(int32_t id, int32_t value) {
  m_tv.set(GNR_ATOM_VALUE_TABLE::tv_key(id), value);
}

void GNR_ATOM_NODE::set_port_timing_value(int32_t port, int32_t id, int32_t value) {
  m_ptv.set(GNR_ATOM_VALUE_TABLE::ptv_key(port, id), value);
}

const GNR_ATOM_PARAM* GNR_ATOM_NODE::find_param(GNR_ATOM_PARAM_KIND kind, uint32_t id,
                                                int32_t index) const {
  // The 0 is only a placeholder for the search value: the comparator ignores it and compares with
  // the captured kind, id and index.
  auto it = std::lower_bound(m_params.begin(), m_params.end(), 0,
                             [&](const GNR_ATOM_PARAM& p, int) { return param_less(p, kind, id, index); });
  if (it != m_params.end() && it->kind == kind && it->id == id && it->index == index) return &*it;
  // The pointer found above leads into m_params, so it must not be kept across a set_param that
  // inserts.
  return nullptr;
}

void GNR_ATOM_NODE::set_param(const GNR_ATOM_PARAM& param) {
  // Replaces the parameter with the same kind, id and index, else inserts it where find_param will
  // look for it.
  auto it = std::lower_bound(m_params.begin(), m_params.end(), 0, [&](const GNR_ATOM_PARAM& p, int) {
    return param_less(p, param.kind, param.id, param.index);
  });
  if (it != m_params.end() && it->kind == param.kind && it->id == param.id &&
      it->index == param.index) {
    *it = param;
  } else {
    m_params.insert(it, param);
  }
}

std::string GNR_ATOM_NODE::get_string_hpath() const {
  return m_iname ? m_iname->get_hierarchy_path() : std::string();
}

GNR_ATOM_PLL_EXTERNAL_PARAMETERS* GNR_ATOM_NODE::get_or_create_pll_external_parameters() {
  // The parameters are made on the first call and owned by the atom; later calls answer the same
  // object.
  if (!m_pll_ext) m_pll_ext = std::make_unique<GNR_ATOM_PLL_EXTERNAL_PARAMETERS>();
  return m_pll_ext.get();
}

const GNR_PTERM& GNR_PTERM_VIEW::empty_pterm() {
  // One shared empty term lets callers receive a reference even where there is no product term to
  // refer to.
  static const GNR_PTERM s_empty;
  return s_empty;
}

void GNR_ATOM_NODE::get_pterms(std::vector<GNR_PTERM>& pterms) const {
  if (m_pterms) {
    // Copies the literals only; the constant bits set by set_pterm_constant are not part of the
    // result. An atom without product terms empties the caller's vector, so no old content
    // remains.
    pterms = m_pterms->terms;
  } else {
    pterms.clear();
  }
}

void GNR_ATOM_NODE::add_pterm_literal(int position, GNR_ATOM_ITERM* term, bool complemented) {
  if (position < 0 || position >= MAX_PTERMS) return;
  if (!m_pterms) m_pterms = std::make_unique<PTERMS>();
  // Positions may be filled in any order. A first literal at position 2 makes three terms, of
  // which 0 and 1 stay empty until they get literals.
  if (static_cast<size_t>(position) >= m_pterms->terms.size()) {
    m_pterms->terms.resize(static_cast<size_t>(position) + 1);
  }
  m_pterms->terms[static_cast<size_t>(position)].push_back(
      {term, static_cast<uint8_t>(complemented ? 1 : 0)});
}

void GNR_ATOM_NODE::set_pterm_constant(int position, bool constant) {
  if (position < 0 || position >= MAX_PTERMS) return;
  if (!m_pterms) m_pterms = std::make_unique<PTERMS>();
  // The term list grows even when the constant is being cleared, so its size covers each position
  // that was ever set.
  if (static_cast<size_t>(position) >= m_pterms->terms.size()) {
    m_pterms->terms.resize(static_cast<size_t>(position) + 1);
  }
  if (constant) {
    // One bit per position, in a 32-bit shift: MAX_PTERMS must not be raised above 32 without
    // widening the mask.
    m_pterms->constant |= (1u << position);
  } else {
    m_pterms->constant &= ~(1u << position);
  }
}

GUMB_MANAGER* GNR_ATOM_NODE::get_timing_manager() {
  return GNR_ATOM_LIBRARY::get().get_timing_manager();
}

// Registering a type again replaces its factory, and null brings back the plain atom class. Atoms
// that already exist keep the class they were built with.
void gnr_register_atom_class(int32_t atom_type, GNR_ATOM_CLASS_FACTORY factory) {
  if (atom_type < 0) return;
  auto& f = atom_class_factories();
  if (static_cast<size_t>(atom_type) >= f.size()) f.resize(static_cast<size_t>(atom_type) + 1, nullptr);
  f[static_cast<size_t>(atom_type)] = factory;
}

// ---- netlist ---------------------------------------------------------------------------------

GNR_ATOM_NETLIST::GNR_ATOM_NETLIST() = default;

GNR_ATOM_NETLIST::~GNR_ATOM_NETLIST() {
  GNR_ATOM_LIBRARY& lib = GNR_ATOM_LIBRARY::get();
  // Clears the library's pointer so that it does not dangle, but only if it still names this
  // netlist; another one may have been made current since.
  if (lib.get_netlist() == this) lib.set_netlist(nullptr);
}

GNR_ATOM_TYPE_INFO* GNR_ATOM_NETLIST::get_or_create_type(int32_t type) {
  if (type < 0) return nullptr;
  const size_t t = static_cast<size_t>(type);
  if (t >= m_types.size()) m_types.resize(t + 1);
  // Each type record is allocated on its own, so its address stays fixed when m_types grows. Atoms
  // keep that address in m_tinfo.
  if (!m_types[t]) m_types[t] = std::make_unique<GNR_ATOM_TYPE_INFO>(type);
  return m_types[t].get();
}

const GNR_ATOM_TYPE_INFO* GNR_ATOM_NETLIST::find_type(int32_t type) const {
  if (type < 0 || static_cast<size_t>(type) >= m_types.size()) return nullptr;
  // Also null for a type inside the range that has no record yet, since the vector can have gaps.
  // Unlike get_or_create_type, this never adds one.
  return m_types[static_cast<size_t>(type)].get();
}

template <class T>
GNR_TERM_POOL<T>::~GNR_TERM_POOL() {
  for (const CHUNK& chunk : m_chunks) {
    // Only the slots in use hold constructed terms. The storage came from aligned operator new, so
    // it must go back through the aligned delete with the alignment recorded for the chunk.
    for (size_t i = 0; i < chunk.used; ++i) chunk.terms[i].~T();
    ::operator delete(chunk.terms, std::align_val_t(chunk.alignment));
  }
}

// Adds storage without moving existing chunks, so pointers to terms held by atoms and fanout lists
// stay valid as the pool grows.
template <class T>
void GNR_TERM_POOL<T>::add_chunk() {
  constexpr size_t HUGE_PAGE = size_t{1} << 21;
  constexpr size_t FIRST_TERMS = 64;
  // As many terms as fit in 2 MB, rounded down. For a 96-byte term that is 21845, with 32 bytes
  // left over.
  constexpr size_t LARGEST_TERMS = HUGE_PAGE / sizeof(T);
  // Capacities run 64, 128, 256 and so on up to the limit. With 96-byte terms the step after 16384
  // would be 32768, so it is cut to 21845, and later chunks keep that size.
  const size_t terms = m_chunks.empty() ? FIRST_TERMS : std::min(2 * m_chunks.back().capacity, LARGEST_TERMS);
  // A chunk of the largest size is one whole 2 MB page, aligned to it.
  const bool whole_page = terms == LARGEST_TERMS;
  const size_t bytes = whole_page ? HUGE_PAGE : terms * sizeof(T);
  const size_t alignment = whole_page ? HUGE_PAGE : alignof(T);
  // Room for the chunk record is made before the storage is allocated, so that adding the record
  // cannot fail afterwards and lose the storage.
  mem_reserve_one_more(m_chunks);
  void* storage = ::operator new(bytes, std::align_val_t(alignment));
  if (whole_page) mem_advise_huge_pages(storage, bytes);
  m_chunks.push_back(CHUNK{static_cast<T*>(storage), 0, terms, alignment});
}

// The pool's destructor and add_chunk are defined only in this source file, so they must be
// instantiated here for both term types; a pool of another type needs its own line.
template class GNR_TERM_POOL<GNR_ATOM_ITERM>;
template class GNR_TERM_POOL<GNR_ATOM_OTERM>;

GNR_ATOM_NODE* GNR_ATOM_NETLIST::create_atom(uint32_t id, int32_t type) {
  // Refuses an id that is out of range or held by a live atom, before anything is changed.
  if (id >= GNR_MAX_ATOM_ID || get_atom(id)) return nullptr;
  GNR_ATOM_TYPE_INFO* info = get_or_create_type(type);
  if (!info) return nullptr;
  GNR_ATOM_NODE* atom = nullptr;
  const auto& f = atom_class_factories();
  // get_or_create_type has already refused negative types, so the cast is sound. A type without a
  // factory, or a factory that answers null, gets the plain class.
  if (static_cast<size_t>(type) < f.size() && f[static_cast<size_t>(type)]) {
    atom = f[static_cast<size_t>(type)](id, info);
  }
  if (!atom) atom = new GNR_ATOM_NODE(id, info);
  m_owned.emplace_back(atom);
  m_nodes.push_back(atom);
  // The id is a direct index into this vector, so its length follows the highest id rather than
  // the number of atoms.
  if (id >= m_by_id.size()) m_by_id.resize(static_cast<size_t>(id) + 1, nullptr);
  m_by_id[id] = atom;
  ++m_live;
  // Keeps the next id above all ids made so far: after atoms 7 and 3 it is 8, not 4.
  if (id >= GNR_ATOM_NODE::s_next_id) GNR_ATOM_NODE::s_next_id = id + 1;
  return atom;
}

// Makes a second atom object with the same id but the type record of another type. It is not
// entered in m_owned, m_nodes or m_by_id, so the netlist neither finds nor deletes it. The copied
// members are a snapshot: terms or values added to the viewed atom later do not appear in the
// view.
GNR_ATOM_NODE* GNR_ATOM_NETLIST::create_view(const GNR_ATOM_NODE* viewed, int32_t logical_type) {
  if (!viewed) return nullptr;
  GNR_ATOM_TYPE_INFO* info = get_or_create_type(logical_type);
  if (!info) return nullptr;
  GNR_ATOM_NODE* view = nullptr;
  const auto& f = atom_class_factories();
  if (static_cast<size_t>(logical_type) < f.size() && f[static_cast<size_t>(logical_type)]) {
    view = f[static_cast<size_t>(logical_type)](viewed->m_id, info);
  }
  if (!view) view = new GNR_ATOM_NODE(viewed->m_id, info);
  view->m_viewed = viewed;
  view->m_bits = viewed->m_bits;
  view->m_impl = viewed->m_impl;
  view->m_wysiwyg = viewed->m_wysiwyg;
  view->m_location = viewed->m_location;
  view->m_family = viewed->m_family;
  view->m_iname = viewed->m_iname;
  view->m_re = viewed->m_re;
  view->m_chip_entry = viewed->m_chip_entry;
  view->m_preferred = viewed->m_preferred;
  // Only the pointers are copied. The terms are shared with the viewed atom, and their node
  // pointer goes on naming that atom, not the view.
  view->m_iterms = viewed->m_iterms;
  view->m_oterms = viewed->m_oterms;
  view->m_iterm_keys = viewed->m_iterm_keys;
  view->m_oterm_keys = viewed->m_oterm_keys;
  view->m_arcs = viewed->m_arcs;
  view->m_tv = viewed->m_tv;
  view->m_ptv = viewed->m_ptv;
  view->m_params = viewed->m_params;
  view->m_deps = viewed->m_deps;
  view->m_facts = viewed->m_facts;
  return view;
}

GNR_ATOM_ITERM* GNR_ATOM_NETLIST::add_iterm(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type,
                                            uint16_t index) {
  if (!atom) return nullptr;
  const uint64_t key = term_key(type, index);
  auto& keys = atom->m_iterm_keys;
  auto it = std::lower_bound(keys.begin(), keys.end(), key,
                             [](const std::pair<uint64_t, GNR_ATOM_ITERM*>& p, uint64_t k) {
                               return p.first < k;
                             });
  // A type and index pair is unique within an atom; asking for it again answers null, not the
  // existing term.
  if (it != keys.end() && it->first == key) return nullptr;
  GNR_ATOM_ITERM& t = m_iterm_pool.emplace_back();
  t.m_node = atom;
  t.m_index = index;
  t.m_usages.push_back(type);
  t.m_first_usage = type;
  // The id is the term's position in the pool, counted over all atoms of the netlist and starting
  // at 0. Input and output terms have separate pools, so their ids overlap.
  t.m_term_id = static_cast<uint32_t>(m_iterm_pool.size() - 1);
  // The keys are sorted by type and index, while m_iterms keeps creation order.
  keys.insert(it, {key, &t});
  atom->m_iterms.push_back(&t);
  return &t;
}

GNR_ATOM_OTERM* GNR_ATOM_NETLIST::add_oterm(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type,
                                            uint16_t index) {
  if (!atom) return nullptr;
  const uint64_t key = term_key(type, index);
  auto& keys = atom->m_oterm_keys;
  auto it = std::lower_bound(keys.begin(), keys.end(), key,
                             [](const std::pair<uint64_t, GNR_ATOM_OTERM*>& p, uint64_t k) {
                               return p.first < k;
                             });
  if (it != keys.end() && it->first == key) return nullptr;
  GNR_ATOM_OTERM& t = m_oterm_pool.emplace_back();
  t.m_node = atom;
  t.m_index = index;
  t.m_usages.push_back(type);
  t.m_first_usage = type;
  t.m_term_id = static_cast<uint32_t>(m_oterm_pool.size() - 1);
  keys.insert(it, {key, &t});
  atom->m_oterms.push_back(&t);
  return &t;
}

bool GNR_ATOM_NETLIST::connect(GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* source) {
  // An input has at most one source, so one that is already driven is refused; reconnect is the
  // way to change it.
  if (!iterm || !source || iterm->m_source) return false;
  iterm->m_source = source;
  iterm->m_flags |= GNR_ITERM_CONNECTED;
  source->m_fanout.push_back(iterm);
  return true;
}

bool GNR_ATOM_NETLIST::reconnect(GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* source) {
  if (!iterm || !source) return false;
  // The old link must go first, since connect refuses a driven input. The other loads keep their
  // order, and reconnecting to the same source moves the input to the end of its fanout. The
  // connected flag needs no clearing here because connect sets it again.
  if (GNR_ATOM_OTERM* old = iterm->m_source) {
    auto& fo = old->m_fanout;
    fo.erase(std::remove(fo.begin(), fo.end(), iterm), fo.end());
    iterm->m_source = nullptr;
  }
  return connect(iterm, source);
}

void GNR_ATOM_NETLIST::remove_atom(uint32_t id) {
  GNR_ATOM_NODE* atom = get_atom(id);
  if (!atom) return;
  // Inputs are detached from their drivers before the outputs are handled, so an atom that feeds
  // itself is already gone from its own fanout by the second loop.
  for (GNR_ATOM_ITERM* t : atom->m_iterms) {
    if (GNR_ATOM_OTERM* src = t->m_source) {
      auto& fo = src->m_fanout;
      fo.erase(std::remove(fo.begin(), fo.end(), t), fo.end());
      t->m_source = nullptr;
      t->m_flags &= ~GNR_ITERM_CONNECTED;
    }
  }
  for (GNR_ATOM_OTERM* o : atom->m_oterms) {
    for (GNR_ATOM_ITERM* load : o->m_fanout) {
      load->m_source = nullptr;
      load->m_flags &= ~GNR_ITERM_CONNECTED;
    }
    // The loads have lost their source above, so the list is emptied to keep both ends of each
    // link in agreement.
    o->m_fanout.clear();
  }
  // The slot is set to null instead of being erased, so the other atoms keep their positions. Code
  // that walks the node list must therefore skip nulls, as init_lutmask_cache does.
  std::replace(m_nodes.begin(), m_nodes.end(), atom, static_cast<GNR_ATOM_NODE*>(nullptr));
  m_by_id[id] = nullptr;
  --m_live;
  // The object stays allocated until the netlist goes: pointers the caller still holds stay valid.
}

// ---- PLL output parameters -------------------------------------------------------------------

const GNR_ATOM_PLL_EXTERNAL_PARAMETERS::OUTPUT* GNR_ATOM_PLL_EXTERNAL_PARAMETERS::find_output(
    int32_t usage, int32_t index) const {
  for (const OUTPUT& o : m_outputs) {
    if (o.usage == usage && o.index == index) return &o;
  }
  return nullptr;
}

GNR_ATOM_PLL_EXTERNAL_PARAMETERS::OUTPUT& GNR_ATOM_PLL_EXTERNAL_PARAMETERS::get_or_create_output(
    int32_t usage, int32_t index) {
  // Usage and index together identify an output, and looking here first keeps one record per pair,
  // which find_output relies on when it answers the first match.
  for (OUTPUT& o : m_outputs) {
    if (o.usage == usage && o.index == index) return o;
  }
  OUTPUT& o = m_outputs.emplace_back();
  o.usage = usage;
  o.index = index;
  return o;
}

int32_t GNR_ATOM_PLL_EXTERNAL_PARAMETERS::get_clk_divide_by(int32_t usage, int32_t index) const {
  const OUTPUT* o = find_output(usage, index);
  // An output without a record answers 0 for the divider, the multiplier and the duty cycle.
  return o ? o->divide_by : 0;
}

int32_t GNR_ATOM_PLL_EXTERNAL_PARAMETERS::get_clk_multiply_by(int32_t usage, int32_t index) const {
  const OUTPUT* o = find_output(usage, index);
  return o ? o->multiply_by : 0;
}

int32_t GNR_ATOM_PLL_EXTERNAL_PARAMETERS::get_clk_duty_cycle(int32_t usage, int32_t index) const {
  const OUTPUT* o = find_output(usage, index);
  return o ? o->duty_cycle : 0;
}

int32_t GNR_ATOM_PLL_EXTERNAL_PARAMETERS::get_clk_time_delay(int32_t usage, int32_t index) const {
  const OUTPUT* o = find_output(usage, index);
  // A delay of 0 is a meaningful value, so a missing output answers GNR_ILLEGAL_KVS_DELAY here
  // instead of 0.
  return o ? o->time_delay : GNR_ILLEGAL_KVS_DELAY;
}

// ---- lutmask cache ---------------------------------------------------------------------------

namespace {
struct LUTMASK_STATE {
  bool allocated = false;
  std::vector<GNR_LUTMASK_CACHE_CALL> log;
};
LUTMASK_STATE& lutmask_state() {
  static LUTMASK_STATE s;
  return s;
}
}  // namespace

// Builds no masks: it records the ids of the atoms present at the time of the call and marks the
// cache as allocated. A null netlist is logged with an empty id list. The memory segment is not
// used.
void GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(MEM_SEGMENT*, GNR_ATOM_NETLIST* netlist) {
  GNR_LUTMASK_CACHE_CALL call{GNR_LUTMASK_CACHE_CALL::INIT_NETLIST, {}};
  if (netlist) {
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it) {
      // Removed atoms leave null slots in the node list.
      if (*it) call.atom_ids.push_back((*it)->get_id());
    }
  }
  lutmask_state().log.push_back(std::move(call));
  lutmask_state().allocated = true;
}

void GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(MEM_SEGMENT*, const std::vector<GNR_ATOM_NODE*>& atoms) {
  GNR_LUTMASK_CACHE_CALL call{GNR_LUTMASK_CACHE_CALL::INIT_ATOMS, {}};
  for (GNR_ATOM_NODE* a : atoms) {
    if (a) call.atom_ids.push_back(a->get_id());
  }
  lutmask_state().log.push_back(std::move(call));
  lutmask_state().allocated = true;
}

void GNR_ATOM_LUTMASK_CACHE::delete_lutmask_cache() {
  // The call is logged even if no cache was allocated, so the log shows the exact sequence of
  // calls.
  lutmask_state().log.push_back({GNR_LUTMASK_CACHE_CALL::DELETE, {}});
  lutmask_state().allocated = false;
}

bool GNR_ATOM_LUTMASK_CACHE::is_lutmask_cache_allocated() { return lutmask_state().allocated; }

// Answers the live log, not a copy: later calls extend it and clear_call_log empties it.
const std::vector<GNR_LUTMASK_CACHE_CALL>& GNR_ATOM_LUTMASK_CACHE::call_log() { return lutmask_state().log; }

// Empties only the log; whether the cache counts as allocated stays as it was.
void GNR_ATOM_LUTMASK_CACHE::clear_call_log() { lutmask_state().log.clear(); }

// ---- library state ---------------------------------------------------------------------------

struct GNR_ATOM_LIBRARY::NAMES {
  // Keyed by port direction and type through term_key. An unordered_map does not move its elements
  // when it grows, so the text pointers handed out survive the adding of further names.
  std::unordered_map<uint64_t, std::string> names;
};

namespace {
// Name tables replaced by clear_port_type_names: texts handed out from them stay valid.
std::vector<std::shared_ptr<GNR_ATOM_LIBRARY::NAMES>>& retired_name_tables() {
  static std::vector<std::shared_ptr<GNR_ATOM_LIBRARY::NAMES>> tables;
  return tables;
}
}  // namespace

GNR_ATOM_LIBRARY& GNR_ATOM_LIBRARY::get() {
  static GNR_ATOM_LIBRARY lib;
  return lib;
}

void GNR_ATOM_LIBRARY::set_port_type_name(DB_PORT_DIRECTION kind, int32_t type, const char* name) {
  if (!m_names) m_names = std::make_shared<NAMES>();
  // A null name is stored as empty text. It counts as a name, so get_port_type_name answers the
  // empty text and makes up none.
  m_names->names[term_key(static_cast<int32_t>(kind), type)] = name ? name : "";
}

const char* GNR_ATOM_LIBRARY::get_port_type_name(DB_PORT_DIRECTION kind, int32_t type) const {
  // The table is created and filled on demand although the method is const, so even a plain lookup
  // can change the library's state.
  if (!m_names) const_cast<GNR_ATOM_LIBRARY*>(this)->m_names = std::make_shared<NAMES>();
  const uint64_t key = term_key(static_cast<int32_t>(kind), type);
  auto it = m_names->names.find(key);
  if (it != m_names->names.end()) return it->second.c_str();
  static const char* const prefix[3] = {"IPORT_", "OPORT_", "BPORT_"};
  char buf[32];
  // A port without a name gets one from its direction and number: direction 0 with type 12 gives
  // IPORT_12. A direction above 2 takes the first prefix, which keeps the array access in range.
  std::snprintf(buf, sizeof buf, "%s%d", prefix[kind <= 2 ? static_cast<uint32_t>(kind) : 0u], static_cast<int>(type));
  // The made-up name is stored because the caller gets a bare pointer, which could not outlive the
  // local buffer. Later lookups find the stored text.
  return m_names->names.emplace(key, buf).first->second.c_str();
}

const char* DB_PORT_TYPE_STRING_TABLE::operator[](int32_t type) const {
  return GNR_ATOM_LIBRARY::get().get_port_type_name(kind, type);
}

void GNR_ATOM_LIBRARY::clear_port_type_names() {
  if (!m_names) return;
  auto fresh = std::make_shared<NAMES>();
  // Puts an empty table in place and retires the old one instead of freeing it. Names set before
  // are forgotten, so ports answer made-up names until they are named again.
  m_names.swap(fresh);
  retired_name_tables().push_back(std::move(fresh));
}
