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
    m_rows[at] = row;
  } else {
    m_rows.reserve(m_rows.size() + 1);
    m_keys.insert(it, key);
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    if (m_rows.size() > SCAN_ROWS) index_rows();
  }
}

namespace {
constexpr uint64_t ARC_KEY_MULTIPLIER = 0x9E3779B97F4A7C15ull;
}  // namespace

void GNR_ATOM_ARC_TABLE::index_rows() {
  uint32_t bits = 4;
  while ((size_t{1} << bits) < 2 * m_rows.size()) ++bits;
  m_slots.assign(size_t{1} << bits, SLOT{0, 0});
  m_slot_shift = 64 - bits;
  const size_t mask = m_slots.size() - 1;
  for (size_t r = 0; r < m_keys.size(); ++r) {
    size_t at = static_cast<size_t>((m_keys[r] * ARC_KEY_MULTIPLIER) >> m_slot_shift);
    while (m_slots[at].row != 0) at = (at + 1) & mask;
    m_slots[at] = SLOT{m_keys[r], static_cast<uint32_t>(r + 1)};
  }
}

size_t GNR_ATOM_ARC_TABLE::find_row(uint64_t key) const {
  if (m_slots.empty()) {
    for (size_t r = 0; r < m_keys.size(); ++r)
      if (m_keys[r] == key) return r;
    return m_rows.size();
  }
  const size_t mask = m_slots.size() - 1;
  for (size_t at = static_cast<size_t>((key * ARC_KEY_MULTIPLIER) >> m_slot_shift);; at = (at + 1) & mask) {
    const SLOT& slot = m_slots[at];
    if (slot.row == 0) return m_rows.size();
    if (slot.key == key) return slot.row - 1;
  }
}

const GNR_ATOM_ARC_ROW* GNR_ATOM_ARC_TABLE::find(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                                 int32_t index) const {
  if (m_keys.empty()) return nullptr;
  const size_t at = find_row(GNR_ATOM_ARC_ROW::gnr_arc_key(kind, from, to, index));
  if (at == m_rows.size()) return nullptr;
  const GNR_ATOM_ARC_ROW& row = m_rows[at];
  // Ports outside 20 bits share keys: the row must be the one asked for.
  if (row.kind == kind && row.from == from && row.to == to && row.index == index) return &row;
  return nullptr;
}
