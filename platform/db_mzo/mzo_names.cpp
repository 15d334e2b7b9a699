// Instance-name hierarchy and user options: names in chunks in creation (id) order with one
// child index for the whole hierarchy (keyed by parent id and unit name), children linked from
// their parent by id, options kept per destination name. Making a name allocates nothing of its
// own: its record, its text and its index entry are pooled.
#include "db_mzo/mzo_names.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>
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
  MEM_VIEW_INDEX children;  // name ids
  std::string scratch;      // a synthesized unit name while it is looked up
  std::string hashed;       // the unit of a name in pieces while it is hashed
  MEM_VIEW_INDEX kept;      // the own parts of synthesized names, by text: their arena references
  // The kept texts met last, by a cheap slot of the text: the same few texts come again and
  // again (a design's registers take the same port texts), so most requests end here.
  static constexpr size_t RECENT = 64;
  uint32_t recent[RECENT];
  INDEX() { std::fill(recent, recent + RECENT, MEM_VIEW_INDEX::NONE); }
  int32_t first_unindexed = 1;   // the names with a lower id are in `children`
  bool tilde_elsewhere = false;  // a name with a "~" in its unit was made another way
  // The children lists handed out by get_children, by parent id (made on request).
  std::unordered_map<int32_t, std::vector<MZO_INSTANCE_NAME*>> children_lists;
};

const MZO_INSTANCE_NAME* mzo_name_chunks[MZO_NAME_CHUNK_NUMBERS] = {};

namespace {
std::mutex& name_chunks_lock() {
  static std::mutex* const s_lock = new std::mutex;
  return *s_lock;
}
uint32_t s_lowest_free_chunk_number = 1;
}  // namespace

uint32_t MZO_NAME_MGR::take_chunk_number(const void* chunk) {
  std::lock_guard<std::mutex> hold(name_chunks_lock());
  uint32_t number = s_lowest_free_chunk_number;
  while (number < MZO_NAME_CHUNK_NUMBERS && mzo_name_chunks[number]) ++number;
  if (number == MZO_NAME_CHUNK_NUMBERS)
    MSG_INTERNAL_ERROR::report("MZO_NAME_MGR: more name chunks than handles", "MZO", __FILE__, __LINE__);
  mzo_name_chunks[number] = static_cast<const MZO_INSTANCE_NAME*>(chunk);
  s_lowest_free_chunk_number = number + 1;
  return number;
}

void MZO_NAME_MGR::give_back_chunk_number(uint32_t number) {
  std::lock_guard<std::mutex> hold(name_chunks_lock());
  mzo_name_chunks[number] = nullptr;
  if (number < s_lowest_free_chunk_number) s_lowest_free_chunk_number = number;
}

inline MZO_INSTANCE_NAME* MZO_NAME_MGR::new_record(int32_t parent_id) {
  if (m_count >= 0x7FFFFFFEu) MSG_INTERNAL_ERROR::report("MZO_NAME_MGR: name ids exhausted", "MZO", __FILE__, __LINE__);
  if (m_next_slot == m_slots_end) {
    mem_reserve_one_more(m_chunks);
    void* chunk = ::operator new(CHUNK_BYTES, std::align_val_t(CHUNK_BYTES));
    mem_populate(chunk, CHUNK_BYTES);
    new (chunk) CHUNK_HEAD{this, static_cast<int32_t>(m_count + 1), take_chunk_number(chunk)};
    m_chunks.push_back(static_cast<MZO_INSTANCE_NAME*>(chunk));
    m_next_slot = m_chunks.back() + 1;
    m_slots_end = m_next_slot + CHUNK_NAMES;
  }
  auto* n = new (m_next_slot++) MZO_INSTANCE_NAME();
  ++m_count;
  n->m_parent_id = parent_id;
  return n;
}

inline MZO_INSTANCE_NAME* MZO_NAME_MGR::synthesized_child(MZO_INSTANCE_NAME* source, std::string_view text) {
  if (text.size() >= MZO_INSTANCE_NAME::IN_PIECES) throw std::bad_alloc();
  // Every name in the list was made here with its text kept, and a text is kept once: a name
  // still in pieces reads `text` exactly when it keeps the same reference. A name whose path was
  // written reads the source's unit and "~" before its text.
  const uint32_t kept = kept_text(text);
  size_t own = std::string_view::npos;
  for (int32_t c = source->m_synthesized; c != 0;) {
    MZO_INSTANCE_NAME* n = name_of_id(c);
    if (n->in_pieces()) {
      if (n->m_text == kept) return n;
    } else {
      if (own == std::string_view::npos) own = unit_of(source).size();
      const char* tail = m_text.text_of(n->m_text) + n->m_unit_offset + own + 1;
      if (std::strncmp(tail, text.data(), text.size()) == 0 && tail[text.size()] == '\0') return n;
    }
    c = ~n->m_synthesized;
  }
  MZO_INSTANCE_NAME* n = new_record(source->m_parent_id);
  n->m_text = kept;
  n->m_unit_offset = MZO_INSTANCE_NAME::IN_PIECES | static_cast<uint32_t>(source->get_id());
  n->m_synthesized = ~source->m_synthesized;
  source->m_synthesized = static_cast<int32_t>(m_count);
  return n;
}

int MZO_INSTANCE_NAME::has_separator() const {
  if (in_pieces()) return 0;
  const std::string_view unit = get_name_mgr()->unit_of(this);
  return !unit.empty() && unit.back() == '~';
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::get_parent() const {
  return m_parent_id ? get_name_mgr()->name_of_id(m_parent_id) : nullptr;
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::find_in_children(const char* unit) const {
  return unit ? get_name_mgr()->find_child(this, unit) : nullptr;
}

const std::vector<MZO_INSTANCE_NAME*>& MZO_INSTANCE_NAME::get_children() const { return get_name_mgr()->children_of(this); }

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::get_or_create_child(const char* unit) {
  if (!unit || !*unit) return nullptr;
  return get_name_mgr()->get_or_create_child_of(this, unit);
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::create_synthesized_name(const char* text) {
  MZO_NAME_MGR* mgr = get_name_mgr();
  // While no name with a "~" in its unit was made another way, this unit holds one exactly when
  // synthesized_child made this name.
  if (text && *text && !mgr->m_index->tilde_elsewhere && m_synthesized >= 0) {
    const size_t plain = std::strcspn(text, "~");
    if (text[plain] == '\0') return mgr->synthesized_child(this, std::string_view(text, plain));
  }
  // The unit is built in the manager's scratch text, which keeps its room from call to call.
  std::string& unit = mgr->m_index->scratch;
  unit.assign(mgr->unit_str(this));
  if (text && *text) {
    if (!has_separator()) unit += "~";
    unit += text;
  }
  return mgr->get_or_create_child_of(get_parent(), unit);
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::create_synthesized_name(MZO_INSTANCE_NAME* source, const char* text, bool,
                                                              bool) {
  return source ? source->create_synthesized_name(text) : nullptr;
}

uint32_t MZO_INSTANCE_NAME::get_flags() const {
  const auto& flags = get_name_mgr()->m_flags;
  if (flags.empty()) return 0;
  const auto it = flags.find(get_id());
  return it == flags.end() ? 0 : it->second;
}

uint32_t& MZO_INSTANCE_NAME::flag_word() { return get_name_mgr()->m_flags[get_id()]; }

bool MZO_INSTANCE_NAME::has_name_text() const { return get_name_mgr()->find_name_text(this) != nullptr; }

const char* MZO_INSTANCE_NAME::get_name_text() const {
  const char* text = get_name_mgr()->find_name_text(this);
  return text ? text : "";
}

void MZO_NAME_MGR::set_name_text(const MZO_INSTANCE_NAME* name, const char* text) {
  if (!name) return;
  for (auto& entry : m_name_texts) {
    if (entry.first == name->get_id()) {
      entry.second = text ? text : "";
      return;
    }
  }
  m_name_texts.emplace_back(name->get_id(), text ? text : "");
}

const char* MZO_NAME_MGR::find_name_text(const MZO_INSTANCE_NAME* name) const {
  if (!name) return nullptr;
  for (const auto& entry : m_name_texts) {
    if (entry.first == name->get_id()) return entry.second.c_str();
  }
  return nullptr;
}

MZO_NAME_MGR::MZO_NAME_MGR() : m_index(std::make_unique<INDEX>()) {}

MZO_NAME_MGR::~MZO_NAME_MGR() {
  if (current_mgr() == this) current_mgr() = nullptr;
  static_assert(std::is_trivially_destructible<MZO_INSTANCE_NAME>::value, "records are dropped with their chunk");
  for (MZO_INSTANCE_NAME* chunk : m_chunks) {
    give_back_chunk_number(head_of(chunk).number);
    ::operator delete(chunk, std::align_val_t(CHUNK_BYTES));
  }
}

MZO_NAME_MGR* MZO_NAME_MGR::get_current() { return current_mgr(); }
void MZO_NAME_MGR::set_current(MZO_NAME_MGR* mgr) { current_mgr() = mgr; }

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_child(int32_t parent_id, std::string_view unit, uint32_t hash) const {
  index_pending();
  const uint32_t id = m_index->children.find(hash, [&](uint32_t v) {
    const MZO_INSTANCE_NAME* n = name_of_id(static_cast<int32_t>(v));
    return n->m_parent_id == parent_id && unit_is(n, unit);
  });
  return id == MEM_VIEW_INDEX::NONE ? nullptr : name_of_id(static_cast<int32_t>(id));
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_child(const MZO_INSTANCE_NAME* parent, std::string_view unit) const {
  const int32_t parent_id = parent ? parent->get_id() : 0;
  return find_child(parent_id, unit, child_hash(parent_id, unit));
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::get_or_create_child_of(MZO_INSTANCE_NAME* parent, std::string_view unit) {
  if (unit.empty()) return nullptr;
  const int32_t parent_id = parent ? parent->get_id() : 0;
  const uint32_t hash = child_hash(parent_id, unit);
  if (MZO_INSTANCE_NAME* c = find_child(parent_id, unit, hash)) return c;
  return make_child(parent, unit, hash);
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::make_child(MZO_INSTANCE_NAME* parent, std::string_view unit, uint32_t hash) {
  if (unit.find('~') != std::string_view::npos) m_index->tilde_elsewhere = true;
  index_pending();
  m_index->children.reserve(1);
  MZO_INSTANCE_NAME* n = new_name(parent, unit);
  m_index->children.insert(hash, static_cast<uint32_t>(m_count));
  m_index->first_unindexed = static_cast<int32_t>(m_count + 1);
  return n;
}

namespace {
// The recent slot of a text: its last eight bytes (all of a shorter one) and its length mixed.
size_t recent_slot(std::string_view text) {
  uint64_t w = text.size();
  if (text.size() >= 8) {
    uint64_t tail;
    std::memcpy(&tail, text.data() + text.size() - 8, 8);
    w ^= tail;
  } else {
    for (char c : text) w = (w << 8) | static_cast<unsigned char>(c);
  }
  return static_cast<size_t>((w * 0x9E3779B97F4A7C15ull) >> 58);
}
}  // namespace

uint32_t MZO_NAME_MGR::kept_text(std::string_view text) {
  auto same = [&](uint32_t ref) {
    const char* kept = m_text.text_of(ref);
    return std::memcmp(kept, text.data(), text.size()) == 0 && kept[text.size()] == '\0';
  };
  static_assert(INDEX::RECENT == 64, "a slot is six bits");
  uint32_t& recent = m_index->recent[recent_slot(text)];
  if (recent != MEM_VIEW_INDEX::NONE && same(recent)) return recent;
  const uint32_t hash = mem_hash_text(text);
  uint32_t ref = m_index->kept.find(hash, same);
  if (ref == MEM_VIEW_INDEX::NONE) {
    ref = m_text.add_ref(text);
    m_index->kept.insert(hash, ref);
  }
  recent = ref;
  return ref;
}

bool MZO_NAME_MGR::unit_is(const MZO_INSTANCE_NAME* n, std::string_view unit) const {
  if (!n->in_pieces()) return unit_of(n) == unit;
  const std::string_view own = unit_of(name_of_id(n->source_id()));
  if (unit.size() <= own.size() || unit.substr(0, own.size()) != own || unit[own.size()] != '~') return false;
  const std::string_view tail = unit.substr(own.size() + 1);
  const char* text = m_text.text_of(n->m_text);
  return std::strncmp(text, tail.data(), tail.size()) == 0 && text[tail.size()] == '\0';
}

const char* MZO_NAME_MGR::path_of(const MZO_INSTANCE_NAME* n) const {
  if (!n->in_pieces()) return m_text.text_of(n->m_text);
  // "<parent path>|<source unit>~<text>", or the unit alone at the top.
  const MZO_INSTANCE_NAME* parent = n->m_parent_id ? name_of_id(n->m_parent_id) : nullptr;
  const char* parent_path = parent ? path_of(parent) : "";
  const size_t prefix = parent ? std::strlen(parent_path) + 1 : 0;
  const std::string_view own = unit_of(name_of_id(n->source_id()));
  const char* text = m_text.text_of(n->m_text);
  const size_t length = own.size() + 1 + std::strlen(text);
  if (prefix + length >= MZO_INSTANCE_NAME::IN_PIECES) throw std::bad_alloc();
  uint32_t ref = 0;
  char* path = m_text.allocate_ref(prefix + length, &ref);
  if (parent) {
    std::memcpy(path, parent_path, prefix - 1);
    path[prefix - 1] = '|';
  }
  std::memcpy(path + prefix, own.data(), own.size());
  path[prefix + own.size()] = '~';
  std::memcpy(path + prefix + own.size() + 1, text, length - own.size());  // with the NUL
  auto* named = const_cast<MZO_INSTANCE_NAME*>(n);
  named->m_text = ref;
  named->m_unit_offset = static_cast<uint32_t>(prefix);
  return path;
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
    if (!n->in_pieces()) return child_hash(n->m_parent_id, unit_of(n));
    std::string& unit = m_index->hashed;
    unit.assign(unit_of(name_of_id(n->source_id())));
    unit += '~';
    unit += m_text.text_of(n->m_text);
    return child_hash(n->m_parent_id, unit);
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
  // The path "parent|unit" (or the unit alone at the top), written once into the arena.
  const char* parent_path = parent ? path_of(parent) : "";
  const size_t prefix = parent ? std::strlen(parent_path) + 1 : 0;
  if (unit.size() >= MZO_INSTANCE_NAME::IN_PIECES || prefix + unit.size() >= MZO_INSTANCE_NAME::IN_PIECES) throw std::bad_alloc();
  uint32_t ref = 0;
  char* path = m_text.allocate_ref(prefix + unit.size(), &ref);
  if (parent) {
    std::memcpy(path, parent_path, prefix - 1);
    path[prefix - 1] = '|';
  }
  std::memcpy(path + prefix, unit.data(), unit.size());
  path[prefix + unit.size()] = '\0';

  MZO_INSTANCE_NAME* n = new_record(parent ? parent->get_id() : 0);
  n->m_text = ref;
  n->m_unit_offset = static_cast<uint32_t>(prefix);
  return n;
}

// Children are found by scanning the names for their parent (only tests ask for lists).
const std::vector<MZO_INSTANCE_NAME*>& MZO_NAME_MGR::children_of(const MZO_INSTANCE_NAME* parent) const {
  const int32_t parent_id = parent->get_id();
  std::vector<MZO_INSTANCE_NAME*>& list = m_index->children_lists[parent_id];
  list.clear();
  for (size_t id = static_cast<size_t>(parent_id) + 1; id <= m_count; ++id) {
    MZO_INSTANCE_NAME* n = name_of_id(static_cast<int32_t>(id));
    if (n->m_parent_id == parent_id) list.push_back(n);
  }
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
