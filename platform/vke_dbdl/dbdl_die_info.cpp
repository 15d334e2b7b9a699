// Die-database answers from the tables the design sets.
#include "vke_dbdl/dbdl_die_info.h"

uint16_t DBDL_DIE_INFO::get_counter_index(uint32_t location_index) const {
  const auto it = m_counter_indexes.find(location_index);
  return it == m_counter_indexes.end() ? DBDL_NO_COUNTER_INDEX : it->second;
}

void DBDL_DIE_INFO::set_counter_index(uint32_t location_index, uint16_t counter_index) {
  m_counter_indexes.insert_or_assign(location_index, counter_index);
}
