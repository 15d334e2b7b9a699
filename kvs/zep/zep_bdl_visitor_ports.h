// What the BDL visitor's source files share: port types and atom bits by value, the debug text
// formatter and the small term queries every handler asks.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "db_gnr_atom/gnr_atom.h"

namespace zep_bdl {

constexpr DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
constexpr DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// The edge type of an edge inside an atom that no input type names.
constexpr DB_INPUT_PORT_TYPE EDGE_INSIDE = DB_MAX_INPUT_PORT_TYPE;
// The edge type of data edges.
constexpr DB_INPUT_PORT_TYPE EDGE_DATA = in(19);

// Node flag bits written by the BDL handlers.
constexpr uint32_t FLAG_INPUT_PIN = 0x1;
constexpr uint32_t FLAG_OUTPUT_PIN = 0x2;
constexpr uint32_t FLAG_BIDIR_PIN = 0x3;
constexpr uint32_t FLAG_INVERTED_CLOCK = 0x10;
constexpr uint32_t FLAG_RAM = 0x20;
constexpr uint32_t FLAG_LVDS_RX_SHIFT = 0x400;
constexpr uint32_t FLAG_LVDS_TX_OUT = 0x1000;
constexpr uint32_t FLAG_LVDS_TX_OUTCLK = 0x2000;

// printf-style text (error texts that carry names of any length).
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The term exists and has a fanout.
inline bool has_fanout(const GNR_ATOM_OTERM* oterm) { return oterm != nullptr && oterm->get_first_fanout() != nullptr; }
// The term exists, is connected and has a source term.
inline bool is_usable(const GNR_ATOM_ITERM* iterm) {
  return iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr;
}
// The difference of two delay values; an illegal one on either side, or a result outside 32 bits,
// is illegal.
inline int32_t delay_difference(int32_t a, int32_t b) {
  if (a == GNR_ILLEGAL_KVS_DELAY || b == GNR_ILLEGAL_KVS_DELAY) return GNR_ILLEGAL_KVS_DELAY;
  const int64_t d = static_cast<int64_t>(a) - static_cast<int64_t>(b);
  if (d <= INT32_MIN || d > INT32_MAX) return GNR_ILLEGAL_KVS_DELAY;
  return static_cast<int32_t>(d);
}

inline GNR_ATOM_ITERM* iterm_of(const GNR_ATOM_NODE* atom, int32_t type, int index = 0) {
  return atom->get_input_term_by_type(in(type), index);
}
inline GNR_ATOM_OTERM* oterm_of(const GNR_ATOM_NODE* atom, int32_t type, int index = 0) {
  return atom->get_output_term_by_type(out(type), index);
}

}  // namespace zep_bdl
