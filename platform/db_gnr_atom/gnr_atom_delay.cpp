// Arc rows and their table: packed keys, sorted storage, the scalar value of a row.
#include "db_gnr_atom/gnr_atom_delay.h"

#include <algorithm>

void GNR_ATOM_ARC_ROW::set_all(int32_t max_ps, int32_t min_ps) {
  for (int k = 0; k < 4; ++k) {
    max[k] = max_ps;
    min[k] = min_ps;
  }
}

void GNR_ATOM_ARC_TABLE::set(const GNR_ATOM_ARC_ROW& row) {
  const uint64_t key = row.key();
  auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
  const size_t at = static_cast<size_t>(it - m_keys.begin());
  if (it != m_keys.end() && *it == key) {
    // Ports outside 20 bits share keys: the replaced row may differ in its index.
    if (m_rows[at].index != GNR_ARC_NO_INDEX) --m_indexed_rows;
    m_rows[at] = row;
  } else {
    m_rows.reserve(m_rows.size() + 1);
    m_keys.insert(it, key);
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    rebuild_index();
  }
  if (row.index != GNR_ARC_NO_INDEX) ++m_indexed_rows;
}

void GNR_ATOM_ARC_TABLE::rebuild_index() {
  uint32_t bits = 3;
  while ((uint64_t{1} << bits) < 2 * static_cast<uint64_t>(m_keys.size())) ++bits;
  m_slot_bits = bits;
  m_slots.assign(size_t{1} << bits, 0);
  const uint32_t mask = (uint32_t{1} << bits) - 1;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    uint32_t slot = home_slot(m_keys[i]);
    while (m_slots[slot] != 0) slot = (slot + 1) & mask;
    m_slots[slot] = static_cast<uint32_t>(i + 1);
  }
}

const GNR_ATOM_ARC_ROW* GNR_ATOM_ARC_TABLE::search(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                                   int32_t index) const {
  const uint64_t key = GNR_ATOM_ARC_ROW::gnr_arc_key(kind, from, to, index);
  // Keys are unique, so the probe ends at the key or at an empty slot (the index is at most half
  // full).
  const uint32_t mask = (uint32_t{1} << m_slot_bits) - 1;
  uint32_t slot = home_slot(key);
  size_t position = 0;
  for (;; slot = (slot + 1) & mask) {
    const uint32_t entry = m_slots[slot];
    if (entry == 0) return nullptr;
    if (m_keys[entry - 1] == key) {
      position = entry - 1;
      break;
    }
  }
  const GNR_ATOM_ARC_ROW& row = m_rows[position];
  // Ports outside 20 bits share keys: the row must be the one asked for.
  if (row.kind == kind && row.from == from && row.to == to && row.index == index) return &row;
  return nullptr;
}
