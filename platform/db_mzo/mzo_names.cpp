// Instance-name hierarchy and user options: names in creation order with one child index for
// the whole hierarchy (keyed by parent id and unit name), options kept per destination name.
#include "db_mzo/mzo_names.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {
MZO_NAME_MGR*& current_mgr() {
  static MZO_NAME_MGR* mgr = nullptr;
  return mgr;
}

std::string child_key(int32_t parent_id, std::string_view unit) {
  std::string key(reinterpret_cast<const char*>(&parent_id), sizeof parent_id);
  key.append(unit.data(), unit.size());
  return key;
}
}  // namespace

struct MZO_NAME_MGR::INDEX {
  std::unordered_map<std::string, MZO_INSTANCE_NAME*> children;
};

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::find_in_children(const char* unit) const {
  return unit ? m_mgr->find_child(this, unit) : nullptr;
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::get_or_create_child(const char* unit) {
  if (!unit || !*unit) return nullptr;
  if (MZO_INSTANCE_NAME* c = m_mgr->find_child(this, unit)) return c;
  return m_mgr->make_child(this, unit);
}

MZO_INSTANCE_NAME* MZO_INSTANCE_NAME::create_synthesized_name(const char* text) {
  std::string unit = m_unit;
  if (text && *text) {
    if (!has_separator()) unit += "~";
    unit += text;
  }
  if (m_parent) return m_parent->get_or_create_child(unit.c_str());
  return m_mgr->get_or_create_top(unit.c_str());
}

MZO_NAME_MGR::MZO_NAME_MGR() : m_index(std::make_unique<INDEX>()) {}

MZO_NAME_MGR::~MZO_NAME_MGR() {
  if (current_mgr() == this) current_mgr() = nullptr;
}

MZO_NAME_MGR* MZO_NAME_MGR::get_current() { return current_mgr(); }
void MZO_NAME_MGR::set_current(MZO_NAME_MGR* mgr) { current_mgr() = mgr; }

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_child(const MZO_INSTANCE_NAME* parent, const char* unit) const {
  auto it = m_index->children.find(child_key(parent ? parent->m_id : 0, unit));
  return it == m_index->children.end() ? nullptr : it->second;
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::make_child(MZO_INSTANCE_NAME* parent, const char* unit) {
  auto name = std::make_unique<MZO_INSTANCE_NAME>();
  MZO_INSTANCE_NAME* n = name.get();
  n->m_mgr = this;
  n->m_parent = parent;
  n->m_unit = unit;
  n->m_path = parent ? parent->m_path + "|" + n->m_unit : n->m_unit;
  n->m_id = static_cast<int32_t>(m_names.size() + 1);
  m_names.push_back(std::move(name));
  m_index->children.emplace(child_key(parent ? parent->m_id : 0, n->m_unit), n);
  if (parent) parent->m_children.push_back(n);
  return n;
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::get_or_create_top(const char* unit) {
  if (!unit || !*unit) return nullptr;
  if (MZO_INSTANCE_NAME* n = find_child(nullptr, unit)) return n;
  return make_child(nullptr, unit);
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::get_or_create_path(const char* path) {
  if (!path || !*path) return nullptr;
  MZO_INSTANCE_NAME* cur = nullptr;
  std::string_view rest(path);
  while (true) {
    const size_t bar = rest.find('|');
    const std::string unit(rest.substr(0, bar));
    if (unit.empty()) return nullptr;
    cur = cur ? cur->get_or_create_child(unit.c_str()) : get_or_create_top(unit.c_str());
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
    const std::string unit(rest.substr(0, bar));
    MZO_INSTANCE_NAME* next = find_child(cur, unit.c_str());
    if (!next) return nullptr;
    if (bar == std::string_view::npos) return next;
    cur = next;
    rest.remove_prefix(bar + 1);
  }
}

MZO_INSTANCE_NAME* MZO_NAME_MGR::find_by_id(int32_t id) const {
  if (id <= 0 || static_cast<size_t>(id) > m_names.size()) return nullptr;
  return m_names[static_cast<size_t>(id) - 1].get();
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
