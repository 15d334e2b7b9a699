// Arc rows and their table: packed keys, sorted storage, the scalar value of a row.
#include "db_gnr_atom/gnr_atom_delay.h"

#include <algorithm>

uint64_t GNR_ATOM_ARC_ROW::gnr_arc_key(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                       int32_t index) {
  // kind in the top bits, then the two ports and the index + 1 (0 = no index), each 20 bits.
  const uint64_t f = static_cast<uint32_t>(from) & 0xFFFFFu;
  const uint64_t t = static_cast<uint32_t>(to) & 0xFFFFFu;
  const uint64_t i = static_cast<uint32_t>(index + 1) & 0xFFFFFu;
  return (static_cast<uint64_t>(kind) << 60) | (f << 40) | (t << 20) | i;
}

int32_t GNR_ATOM_ARC_ROW::scalar() const { return max[GNR_RR]; }

void GNR_ATOM_ARC_ROW::set_all(int32_t max_ps, int32_t min_ps) {
  for (int k = 0; k < 4; ++k) {
    max[k] = max_ps;
    min[k] = min_ps;
  }
}

void GNR_ATOM_ARC_TABLE::set(const GNR_ATOM_ARC_ROW& row) {
  const uint64_t key = row.key();
  auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                             [](const GNR_ATOM_ARC_ROW& r, uint64_t k) { return r.key() < k; });
  if (it != m_rows.end() && it->key() == key) {
    *it = row;
  } else {
    m_rows.insert(it, row);
  }
}

const GNR_ATOM_ARC_ROW* GNR_ATOM_ARC_TABLE::find(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                                 int32_t index) const {
  if (m_rows.empty()) return nullptr;
  const uint64_t key = GNR_ATOM_ARC_ROW::gnr_arc_key(kind, from, to, index);
  auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                             [](const GNR_ATOM_ARC_ROW& r, uint64_t k) { return r.key() < k; });
  if (it != m_rows.end() && it->key() == key && it->kind == kind && it->from == from &&
      it->to == to && it->index == index) {
    return &*it;
  }
  return nullptr;
}
