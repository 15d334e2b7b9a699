// Device-database arcs of atoms: the rows the delay lookups of GNR_ATOM_NODE answer from and the
// timing netlist's delay writers copy onto edges. The rule below is the contract every test and
// every writer relies on; keep it stable.
//
// THE DELAY RULE
// - An arc row is keyed by (kind, from port, to port, optional term index). Kinds:
//   GNR_ARC_IO input->output, GNR_ARC_IB input->buried, GNR_ARC_BO buried->output,
//   GNR_ARC_BB buried->buried. The index is GNR_ARC_NO_INDEX (-1) for a row without one.
// - A row holds a unateness (GNR_UNATENESS_ENUM) and a maximum and a minimum value for each of the
//   four transitions, in the order rise->rise, rise->fall, fall->rise, fall->fall (array slots
//   0..3, the delay-edge selectors 3..6 of the timing netlist). Values are integer picoseconds or
//   GNR_ILLEGAL_KVS_DELAY (0x80000001).
// - Rows are kept once per atom type (the device's data for that primitive); an atom may hold
//   rows of its own, and an atom row overrides the type row of the same key.
// - Finding a row for (kind, from, to, index): the atom's row with that exact key, else the type's
//   row with that exact key; for an index >= 0 with no such row, the same two steps with no index.
// - The scalar lookups (get_input_output_delay, get_port_delay, get_buried_output_delay,
//   get_buried_buried_delay and their indexed forms) answer the found row's maximum rise->rise
//   value, or GNR_ILLEGAL_KVS_DELAY when no row is found or the row is illegal (its maximum
//   rise->rise value is GNR_ILLEGAL_KVS_DELAY). They decide legality only; the third argument of
//   the lookups is accepted and has no effect.
// - RBQ_DELAY::set_delay_with_unateness (from, to, atom[, index]) copies the found row's eight
//   values and its unateness into the cell element; set_delay_with_unateness (iterm) copies the
//   input term's interconnect record (GNR_ATOM_ITERM::get_delay) into the interconnect element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db_gnr_atom/db_port_types.h"

enum GNR_ATOM_ARC_KIND : uint8_t { GNR_ARC_IO = 0, GNR_ARC_IB = 1, GNR_ARC_BO = 2, GNR_ARC_BB = 3 };

constexpr int32_t GNR_ARC_NO_INDEX = -1;

// Transition slots of a row, in selector order 3..6.
enum GNR_ARC_TRANSITION : uint8_t { GNR_RR = 0, GNR_RF = 1, GNR_FR = 2, GNR_FF = 3 };

struct GNR_ATOM_ARC_ROW {
  GNR_ATOM_ARC_KIND kind = GNR_ARC_IO;
  int32_t from = 0;                 // input or buried port type, by kind
  int32_t to = 0;                   // output or buried port type, by kind
  int32_t index = GNR_ARC_NO_INDEX;  // term index, or GNR_ARC_NO_INDEX
  int32_t unateness = GNR_POSITIVE_UNATE;
  int32_t max[4] = {GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY,
                    GNR_ILLEGAL_KVS_DELAY};
  int32_t min[4] = {GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY,
                    GNR_ILLEGAL_KVS_DELAY};

  // The value the scalar lookups answer for this row (see the rule above).
  int32_t scalar() const { return max[GNR_RR]; }
  // Same value on the four transitions: the "= max min" form.
  void set_all(int32_t max_ps, int32_t min_ps);
  uint64_t key() const { return gnr_arc_key(kind, from, to, index); }

  // kind in the top bits, then the two ports and the index + 1 (0 = no index), each 20 bits.
  static uint64_t gnr_arc_key(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t index) {
    const uint64_t f = static_cast<uint32_t>(from) & 0xFFFFFu;
    const uint64_t t = static_cast<uint32_t>(to) & 0xFFFFFu;
    const uint64_t i = static_cast<uint32_t>(index + 1) & 0xFFFFFu;
    return (static_cast<uint64_t>(kind) << 60) | (f << 40) | (t << 20) | i;
  }
};

// An open-addressed index of unique 64-bit keys kept by its owner in a vector: a slot holds a
// key's position + 1, 0 for an empty slot, and the index has at least twice as many slots as
// keys, so a probe ends at its key or at an empty slot. KEY_AT(position) answers the key there.
class GNR_KEY_INDEX {
 public:
  static constexpr size_t NOT_FOUND = ~size_t{0};

  template <class KEY_AT>
  void rebuild(size_t count, KEY_AT key_at) {
    uint32_t bits = 3;
    while ((uint64_t{1} << bits) < 2 * static_cast<uint64_t>(count)) ++bits;
    m_slot_bits = bits;
    m_slots.assign(size_t{1} << bits, 0);
    const uint32_t mask = (uint32_t{1} << bits) - 1;
    for (size_t i = 0; i < count; ++i) {
      uint32_t slot = home_slot(key_at(i));
      while (m_slots[slot] != 0) slot = (slot + 1) & mask;
      m_slots[slot] = static_cast<uint32_t>(i + 1);
    }
  }

  // The position of the key, or NOT_FOUND (also before the first rebuild).
  template <class KEY_AT>
  size_t find(uint64_t key, KEY_AT key_at) const {
    if (m_slots.empty()) return NOT_FOUND;
    const uint32_t mask = (uint32_t{1} << m_slot_bits) - 1;
    for (uint32_t slot = home_slot(key);; slot = (slot + 1) & mask) {
      const uint32_t entry = m_slots[slot];
      if (entry == 0) return NOT_FOUND;
      if (key_at(entry - 1) == key) return entry - 1;
    }
  }

 private:
  // The first slot of a key's probe sequence.
  uint32_t home_slot(uint64_t key) const {
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_slot_bits));
  }

  std::vector<uint32_t> m_slots;
  uint32_t m_slot_bits = 0;
};

// A set of rows with lookup by key: a sorted vector with the rows' keys beside it, no per-row
// allocation, and an open-addressed index of the keys (the walk looks rows up once or twice per
// edge; the index is remade when a row is added, which only the design's loading does). The
// lookup is inline: the walk makes it from the library, once or twice per edge.
class GNR_ATOM_ARC_TABLE {
 public:
  // Adds the row, replacing a row of the same key.
  void set(const GNR_ATOM_ARC_ROW& row);
  // The row of exactly this key, or null. An empty table, or an indexed key in a table without
  // indexed rows, answers without a search (most atoms have no rows of their own, and few rows
  // have an index).
  const GNR_ATOM_ARC_ROW* find(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                               int32_t index) const {
    if (index == GNR_ARC_NO_INDEX ? m_keys.empty() : m_indexed_rows == 0) return nullptr;
    return search(kind, from, to, index);
  }
  bool empty() const { return m_rows.empty(); }
  size_t size() const { return m_rows.size(); }
  // Rows in key order (kind, from, to, index).
  const std::vector<GNR_ATOM_ARC_ROW>& rows() const { return m_rows; }

 private:
  const GNR_ATOM_ARC_ROW* search(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t index) const {
    const size_t at = m_index.find(GNR_ATOM_ARC_ROW::gnr_arc_key(kind, from, to, index),
                                   [this](size_t i) { return m_keys[i]; });
    if (at == GNR_KEY_INDEX::NOT_FOUND) return nullptr;
    const GNR_ATOM_ARC_ROW& row = m_rows[at];
    // Ports outside 20 bits share keys: the row must be the one asked for. Where every row's
    // ports and index fit their fields, a key names one row and one question.
    if (m_exact_keys && key_is_exact(from, to, index)) return &row;
    if (row.kind == kind && row.from == from && row.to == to && row.index == index) return &row;
    return nullptr;
  }
  // Whether the packed key holds these values whole (20 bits each, the index + 1).
  static bool key_is_exact(int32_t from, int32_t to, int32_t index) {
    return ((static_cast<uint32_t>(from) | static_cast<uint32_t>(to) | static_cast<uint32_t>(index + 1)) >> 20) == 0;
  }

  std::vector<GNR_ATOM_ARC_ROW> m_rows;
  std::vector<uint64_t> m_keys;  // m_keys[i] == m_rows[i].key()
  GNR_KEY_INDEX m_index;
  uint32_t m_indexed_rows = 0;  // rows whose index is not GNR_ARC_NO_INDEX
  bool m_exact_keys = true;     // every row's ports and index fit their key fields
};

// The interconnect delay of an input term: max and min per transition (same slots as a row),
// and its unateness.
struct GNR_ATOM_IC_DELAY {
  bool present = false;
  int32_t unateness = GNR_POSITIVE_UNATE;
  int32_t max[4] = {0, 0, 0, 0};
  int32_t min[4] = {0, 0, 0, 0};
};
