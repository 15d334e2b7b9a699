// Die information stand-in: data kinds with their load state, and the placement table.
#include "vke_dev/dev_die_info.h"

namespace {
// Keeps one die's load states, placed locations and routing element texts. Component and kind
// numbers are range checked before they index the fixed arrays, so a bad number reads as no value
// or not loaded, and a write with one is dropped. Loading only changes a kind's state; locations
// come from set_location alone.
bool valid_component(int32_t c) { return c >= 0 && c < DEV_LOCATION_COMPONENT_COUNT; }
bool valid_kind(int32_t k) { return k >= 0 && k < DEV_DIE_INFO_TYPE_COUNT; }
}  // namespace

DEV_LOCATION::DEV_LOCATION() {
  for (int32_t& v : m_values) v = DEV_LOCATION_NO_VALUE;
}

int32_t DEV_LOCATION::get_component(int32_t component) const {
  return valid_component(component) ? m_values[component] : DEV_LOCATION_NO_VALUE;
}

bool DEV_LOCATION::set_component(int32_t component, int32_t value) {
  if (!valid_component(component)) return false;
  m_values[component] = value;
  return true;
}

bool DEV_DIE_INFO::is_data_loaded(int32_t kind) const {
  return valid_kind(kind) && m_state[kind] == DEV_DIE_DATA_LOADED;
}

bool DEV_DIE_INFO::load_data(int32_t kind) {
  if (!valid_kind(kind)) return false;
  if (m_state[kind] == DEV_DIE_DATA_ON_REQUEST) m_state[kind] = DEV_DIE_DATA_LOADED;
  return m_state[kind] == DEV_DIE_DATA_LOADED;
}

const DEV_LOCATION* DEV_DIE_INFO::get_location(uint32_t location_index) const {
  auto it = m_locations.find(location_index);
  // Points into the table: adding other indexes leaves it valid, but setting this index again
  // overwrites the location it points to.
  return it == m_locations.end() ? nullptr : &it->second;
}

void DEV_DIE_INFO::set_data_state(int32_t kind, DEV_DIE_DATA_STATE state) {
  if (valid_kind(kind)) m_state[kind] = state;
}

void DEV_DIE_INFO::set_location(uint32_t location_index, const DEV_LOCATION& location) {
  if (location_index == DEV_ILLEGAL_GLOBAL_ID) return;
  m_locations[location_index] = location;
}

std::string DEV_DIE_INFO::get_re_name(uint32_t global_id) const {
  auto it = m_re_names.find(global_id);
  return it != m_re_names.end() ? it->second : "RE_" + std::to_string(global_id);
}

// A null name is stored as an empty text, and get_re_name then answers that empty text rather than
// falling back to the "RE_" form.
void DEV_DIE_INFO::set_re_name(uint32_t global_id, const char* name) { m_re_names[global_id] = name ? name : ""; }

DBDL_DIE_INFO* DEV_DIE_INFO::create_dbdl_die_info() {
  if (!m_dbdl) m_dbdl = std::make_unique<DBDL_DIE_INFO>();
  return m_dbdl.get();
}
