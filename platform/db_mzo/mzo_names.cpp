// Instance-name hierarchy and user options: names in chunks in creation (id) order with one
// child index for the whole hierarchy (keyed by parent id and unit name), children linked from
// their parent by id, options kept per destination name. Making a name allocates nothing of its
// own: its record, its text and its index entry are pooled.
#include "db_mzo/mzo_names.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

#include "jov_mem/jov_mem_pool.h"
#include "jov_msg/jov_msg.h"

namespace {
MZO_NAME_MGR*& current_mgr() {
  static MZO_NAME_MGR* mgr = nullptr;
  return mgr;
}

uint32_t child_hash(int32_t parent_id, std::string_view unit) {
  const uint64_t seed = (static_cast<uint64_t>(static_cast<uint32_t>(parent_id)) + 1) * 0x9E3779B97F4A7C15ull;
  return mem_hash_bytes(unit.data(), unit.size(), seed);
}
}  // namespace

// A synthesized name "<unit>~<text>" whose source unit and text hold no "~" has one possible
// source: the sibling named by the text before its "~". While every name with a "~" in its unit
// was made that way, the source's list of synthesized names holds every name such a request can
// find, so the request reads that list instead of the child index, and the names it makes wait
// for the index until the next lookup through it (filed together, their slots fetched ahead).
// Every other way of making a name looks through the index first, so the names not yet in it
// are the newest ones, from first_unindexed on.
struct MZO_NAME_MGR::INDEX {
  MEM_TEXT_ARENA text;
  MEM_VIEW_INDEX children;  // name ids
  std::string scratch;      // a synthesized unit name while it is looked up
  int32_t first_unindexed = 1;   // the names with a lower id are in `children`
  bool tilde_elsewhere = false;  // a name with a "~" in its unit was made another way
  // The children lists handed out by get_children, by parent id (made on request).
  std::unordered_map<int32_t, std::vector<MZO_INSTANCE_NAME*>> children_lists;
};

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::get_parent() const {
  return m_parent_id ? m_mgr->name_of_id(m_parent_id) : nullptr;
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::find_in_children(const char* unit) const {
  return unit ? m_mgr->find_child(this, unit) : nullptr;
}

const std::vector<MZO_INSTANCE_NAME*>& MZO_INSTANCE_NAME::get_children() const { return m_mgr->children_of(this); }

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::get_or_create_child(const char* unit) {
  if (!unit || !*unit) return nullptr;
  return m_mgr->get_or_create_child_of(this, unit);
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::create_synthesized_name(const char* text) {
  const std::string_view suffix = text ? std::string_view(text) : std::string_view();
  constexpr std::string_view::size_type none = std::string_view::npos;
  if (!suffix.empty() && !m_mgr->m_index->tilde_elsewhere && unit().find('~') == none && suffix.find('~') == none)
    return m_mgr->synthesized_child(this, suffix);
  // The unit is built in the manager's scratch text, which keeps its room from call to call.
  std::string& unit = m_mgr->m_index->scratch;
  unit.assign(this->unit());
  if (text && *text) {
    if (!has_separator()) unit += "~";
    unit += text;
  }
  return m_mgr->get_or_create_child_of(get_parent(), unit);
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::create_synthesized_name(MZO_INSTANCE_NAME* source, const char* text, bool,
                                                              bool) {
  return source ? source->create_synthesized_name(text) : nullptr;
}

bool MZO_INSTANCE_NAME::has_name_text() const { return m_mgr->find_name_text(this) != nullptr; }

const char* MZO_INSTANCE_NAME::get_name_text() const {
  const char* text = m_mgr->find_name_text(this);
  return text ? text : "";
}

void MZO_NAME_MGR::set_name_text(const MZO_INSTANCE_NAME* name, const char* text) {
  if (!name) return;
  for (auto& entry : m_name_texts) {
    if (entry.first == name->m_id) {
      entry.second = text ? text : "";
      return;
    }
  }
  m_name_texts.emplace_back(name->m_id, text ? text : "");
}

const char* MZO_NAME_MGR::find_name_text(const MZO_INSTANCE_NAME* name) const {
  if (!name) return nullptr;
  for (const auto& entry : m_name_texts) {
    if (entry.first == name->m_id) return entry.second.c_str();
  }
  return nullptr;
}

MZO_NAME_MGR::MZO_NAME_MGR() : m_index(std::make_unique<INDEX>()) {}

MZO_NAME_MGR::~MZO_NAME_MGR() {
  if (current_mgr() == this) current_mgr() = nullptr;
  for (size_t id = 1; id <= m_count; ++id) name_of_id(static_cast<int32_t>(id))->~MZO_INSTANCE_NAME();
  for (MZO_INSTANCE_NAME* chunk : m_chunks) ::operator delete(chunk);
}

MZO_NAME_MGR* MZO_NAME_MGR::get_current() { return current_mgr(); }
void MZO_NAME_MGR::set_current(MZO_NAME_MGR* mgr) { current_mgr() = mgr; }

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_child(int32_t parent_id, std::string_view unit, uint32_t hash) const {
  index_pending();
  const uint32_t id = m_index->children.find(hash, [&](uint32_t v) {
    const MZO_INSTANCE_NAME* n = name_of_id(static_cast<int32_t>(v));
    return n->m_parent_id == parent_id && n->unit() == unit;
  });
  return id == MEM_VIEW_INDEX::NONE ? nullptr : name_of_id(static_cast<int32_t>(id));
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_child(const MZO_INSTANCE_NAME* parent, std::string_view unit) const {
  const int32_t parent_id = parent ? parent->m_id : 0;
  return find_child(parent_id, unit, child_hash(parent_id, unit));
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::get_or_create_child_of(MZO_INSTANCE_NAME* parent, std::string_view unit) {
  if (unit.empty()) return nullptr;
  const int32_t parent_id = parent ? parent->m_id : 0;
  const uint32_t hash = child_hash(parent_id, unit);
  if (MZO_INSTANCE_NAME* c = find_child(parent_id, unit, hash)) return c;
  return make_child(parent, unit, hash);
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::make_child(MZO_INSTANCE_NAME* parent, std::string_view unit, uint32_t hash) {
  if (unit.find('~') != std::string_view::npos) m_index->tilde_elsewhere = true;
  index_pending();
  m_index->children.reserve(1);
  MZO_INSTANCE_NAME* n = new_name(parent, unit);
  m_index->children.insert(hash, static_cast<uint32_t>(n->m_id));
  m_index->first_unindexed = n->m_id + 1;
  return n;
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::synthesized_child(MZO_INSTANCE_NAME* source, std::string_view text) {
  std::string& unit = m_index->scratch;
  unit.assign(source->unit());
  unit += '~';
  unit += text;
  for (int32_t c = source->m_synthesized; c != 0;) {
    MZO_INSTANCE_NAME* n = name_of_id(c);
    if (n->unit() == unit) return n;
    c = n->m_synthesized;
  }
  MZO_INSTANCE_NAME* n = new_name(source->get_parent(), unit);
  n->m_synthesized = source->m_synthesized;
  source->m_synthesized = n->m_id;
  return n;
}

void MZO_NAME_MGR::index_pending() const {
  const size_t first = static_cast<size_t>(m_index->first_unindexed);
  if (first > m_count) return;
  const size_t count = m_count + 1 - first;
  MEM_VIEW_INDEX& children = m_index->children;
  children.reserve(count);
  // Each name's hash is worked out AHEAD names before its insert, and its slot fetched then.
  constexpr size_t AHEAD = 16;
  uint32_t hashes[AHEAD];
  auto hash_of = [this](int32_t id) {
    const MZO_INSTANCE_NAME* n = name_of_id(id);
    return child_hash(n->m_parent_id, n->unit());
  };
  auto id_at = [first](size_t i) { return static_cast<int32_t>(first + i); };
  for (size_t i = 0; i < count && i < AHEAD; ++i) {
    hashes[i] = hash_of(id_at(i));
    children.prefetch(hashes[i]);
  }
  for (size_t i = 0; i < count; ++i) {
    const uint32_t hash = hashes[i % AHEAD];
    if (i + AHEAD < count) {
      hashes[i % AHEAD] = hash_of(id_at(i + AHEAD));
      children.prefetch(hashes[i % AHEAD]);
    }
    children.insert(hash, static_cast<uint32_t>(id_at(i)));
  }
  m_index->first_unindexed = static_cast<int32_t>(m_count + 1);
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::new_name(MZO_INSTANCE_NAME* parent, std::string_view unit) {
  if (m_count >= 0x7FFFFFFEu) MSG_INTERNAL_ERROR::report("MZO_NAME_MGR: name ids exhausted", "MZO", __FILE__, __LINE__);
  // The path "parent|unit" (or the unit alone at the top), written once into the arena.
  const size_t prefix = parent ? parent->path_length() + 1 : 0;
  if (prefix > 0xFFFFFFFFu || unit.size() > 0xFFFFFFFFu) throw std::bad_alloc();
  if (m_count == m_chunks.size() * CHUNK_NAMES) {
    mem_reserve_one_more(m_chunks);
    m_chunks.push_back(static_cast<MZO_INSTANCE_NAME*>(::operator new(sizeof(MZO_INSTANCE_NAME) * CHUNK_NAMES)));
  }
  char* path = m_index->text.allocate(prefix + unit.size());
  if (parent) {
    std::memcpy(path, parent->m_path, prefix - 1);
    path[prefix - 1] = '|';
  }
  std::memcpy(path + prefix, unit.data(), unit.size());
  path[prefix + unit.size()] = '\0';

  const int32_t id = static_cast<int32_t>(m_count + 1);
  auto* n = new (m_chunks.back() + m_count % CHUNK_NAMES) MZO_INSTANCE_NAME();
  ++m_count;
  n->m_mgr = this;
  n->m_path = path;
  n->m_unit_offset = static_cast<uint32_t>(prefix);
  n->m_unit_length = static_cast<uint32_t>(unit.size());
  n->m_id = id;
  if (parent) {
    n->m_parent_id = parent->m_id;
    n->m_next_sibling = parent->m_first_child;
    parent->m_first_child = id;
  }
  return n;
}

const std::vector<MZO_INSTANCE_NAME*>& MZO_NAME_MGR::children_of(const MZO_INSTANCE_NAME* parent) const {
  std::vector<MZO_INSTANCE_NAME*>& list = m_index->children_lists[parent->m_id];
  list.clear();
  // Newest first in the links; the list is in creation order.
  for (int32_t c = parent->m_first_child; c != 0; c = name_of_id(c)->m_next_sibling) list.push_back(name_of_id(c));
  std::reverse(list.begin(), list.end());
  return list;
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::get_or_create_top(const char* unit) {
  if (!unit || !*unit) return nullptr;
  return get_or_create_child_of(nullptr, unit);
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::get_or_create_path(const char* path) {
  if (!path || !*path) return nullptr;
  MZO_INSTANCE_NAME* cur = nullptr;
  std::string_view rest(path);
  while (true) {
    const size_t bar = rest.find('|');
    const std::string_view unit = rest.substr(0, bar);
    if (unit.empty()) return nullptr;
    cur = get_or_create_child_of(cur, unit);
    if (bar == std::string_view::npos) return cur;
    rest.remove_prefix(bar + 1);
  }
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_path(const char* path) const {
  if (!path || !*path) return nullptr;
  const MZO_INSTANCE_NAME* cur = nullptr;
  std::string_view rest(path);
  while (true) {
    const size_t bar = rest.find('|');
    MZO_INSTANCE_NAME* next = find_child(cur, rest.substr(0, bar));
    if (!next) return nullptr;
    if (bar == std::string_view::npos) return next;
    cur = next;
    rest.remove_prefix(bar + 1);
  }
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_by_id(int32_t id) const {
  if (id <= 0 || static_cast<size_t>(id) > m_count) return nullptr;
  return name_of_id(id);
}

void MZO_NAME_MGR::set_bool_option(const MZO_INSTANCE_NAME* name, uint32_t option_id, bool value) {
  if (!name) return;
  MZO_BOOL_OPTION* o = find_bool_option(name, option_id);
  if (!o) {
    m_single.push_back({name->get_id(), std::make_unique<MZO_BOOL_OPTION>()});
    o = m_single.back().option.get();
    o->m_id = option_id;
  }
  o->m_value = value;
}

MZO_BOOL_OPTION* MZO_NAME_MGR::find_bool_option(const MZO_INSTANCE_NAME* name,
                                                uint32_t option_id) const {
  if (!name) return nullptr;
  for (const MULTI& s : m_single) {
    if (s.destination == name->get_id() && s.option->get_option_id() == option_id) {
      return s.option.get();
    }
  }
  return nullptr;
}

MZO_BOOL_OPTION* MZO_NAME_MGR::add_multi_bool_option(MZO_INSTANCE_NAME* destination,
                                                    uint32_t option_id, MZO_INSTANCE_NAME* source,
                                                    bool value) {
  if (!destination) return nullptr;
  auto o = std::make_unique<MZO_BOOL_OPTION>();
  o->m_id = option_id;
  o->m_source = source;
  o->m_value = value;
  MZO_BOOL_OPTION* raw = o.get();
  m_multi.push_back({destination->get_id(), std::move(o)});
  return raw;
}

void MZO_NAME_MGR::collect_multi_bool_options(const MZO_INSTANCE_NAME* destination,
                                              uint32_t option_id,
                                              std::vector<MZO_BOOL_OPTION*>& out) const {
  if (!destination) return;
  for (const MULTI& m : m_multi) {
    if (m.destination == destination->get_id() && m.option->get_option_id() == option_id) {
      out.push_back(m.option.get());
    }
  }
}

MZO_BOOL_OPTION* MZO_BOOL_OPTION::get_bool_option(const MZO_INSTANCE_NAME* chip,
                                                  uint32_t option_id) {
  return chip ? chip->get_name_mgr()->find_bool_option(chip, option_id) : nullptr;
}

void MZO_BOOL_OPTION::get_multi_bool_options(const MZO_INSTANCE_NAME* destination,
                                             uint32_t option_id, std::vector<MZO_BOOL_OPTION*>& out,
                                             int /*flags*/) {
  if (!destination) return;
  destination->get_name_mgr()->collect_multi_bool_options(destination, option_id, out);
}

void MZO_NAME_MGR::set_time_option(const MZO_INSTANCE_NAME* name, uint32_t option_id, const BIG_TIME& value) {
  if (!name) return;
  MZO_TIME_OPTION* o = const_cast<MZO_TIME_OPTION*>(find_time_option(name, option_id));
  if (!o) {
    m_time_options.push_back({name->get_id(), std::make_unique<MZO_TIME_OPTION>()});
    o = m_time_options.back().option.get();
    o->m_id = option_id;
  }
  o->m_value = value;
}

const MZO_TIME_OPTION* MZO_NAME_MGR::find_time_option(const MZO_INSTANCE_NAME* name, uint32_t option_id) const {
  if (!name) return nullptr;
  for (const TIMED& t : m_time_options) {
    if (t.name == name->get_id() && t.option->get_option_id() == option_id) return t.option.get();
  }
  return nullptr;
}

const MZO_TIME_OPTION* MZO_TIME_OPTION::get_time_option(const MZO_INSTANCE_NAME* name, uint32_t option_id) {
  return name ? name->get_name_mgr()->find_time_option(name, option_id) : nullptr;
}
