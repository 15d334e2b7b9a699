// Arc rows and their table: packed keys, sorted storage, the scalar value of a row.
#include "db_gnr_atom/gnr_atom_delay.h"

#include <algorithm>

int32_t GNR_ATOM_ARC_ROW::scalar() const { return max[GNR_RR]; }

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
  }
  if (row.index != GNR_ARC_NO_INDEX) ++m_indexed_rows;
}

const GNR_ATOM_ARC_ROW* GNR_ATOM_ARC_TABLE::search(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                                   int32_t index) const {
  const uint64_t key = GNR_ATOM_ARC_ROW::gnr_arc_key(kind, from, to, index);
  auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
  if (it == m_keys.end() || *it != key) return nullptr;
  const GNR_ATOM_ARC_ROW& row = m_rows[static_cast<size_t>(it - m_keys.begin())];
  // Ports outside 20 bits share keys: the row must be the one asked for.
  if (row.kind == kind && row.from == from && row.to == to && row.index == index) return &row;
  return nullptr;
}
