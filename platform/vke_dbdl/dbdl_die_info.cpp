// Die-database answers from the tables the design sets.
#include "vke_dbdl/dbdl_die_info.h"

uint16_t DBDL_DIE_INFO::get_counter_index(uint32_t location_index) const {
  const auto it = m_counter_indexes.find(location_index);
  // Storing 0xFFFF for a location reads back the same as never setting it.
  return it == m_counter_indexes.end() ? DBDL_NO_COUNTER_INDEX : it->second;
}

void DBDL_DIE_INFO::set_counter_index(uint32_t location_index, uint16_t counter_index) {
  m_counter_indexes.insert_or_assign(location_index, counter_index);
}

DBDL_PLACE_INFO* DBDL_DIE_INFO::create_place_info() {
  // Allocates once; later calls return the same object, so earlier grid and names survive.
  if (!m_place) m_place = std::make_unique<DBDL_PLACE_INFO>();
  return m_place.get();
}

const char* DBDL_PLACE_INFO::get_subblock_info(uint32_t location_index) const {
  const auto it = m_subblocks.find(location_index);
  // Points into the map's own string, so setting this index again can invalidate it.
  return it != m_subblocks.end() ? it->second.c_str() : nullptr;
}

void DBDL_PLACE_INFO::set_subblock_info(uint32_t location_index, const char* name) {
  // A null name is stored as "", so lookup then returns an empty string, not null.
  m_subblocks.insert_or_assign(location_index, std::string(name ? name : ""));
}
