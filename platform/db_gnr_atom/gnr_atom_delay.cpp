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
    m_index.rebuild(m_keys.size(), [this](size_t i) { return m_keys[i]; });
  }
  if (!GNR_ATOM_ARC_TABLE::key_is_exact(row.from, row.to, row.index)) m_exact_keys = false;
  if (row.index != GNR_ARC_NO_INDEX) ++m_indexed_rows;
}
