// Facts of an atom (gnr_atom_facts.def): named values the family atom classes and the compiler
// utilities answer per atom, set by the design (`fact <name> <key>... <value>`). A fact is keyed
// by its enumerator and up to three keys; a getter answers the fact's absent value when the
// design gives none. Also the small enumerations the family atom classes answer in.
#pragma once

#include <cstdint>

enum GNR_ATOM_FACT : uint16_t {
#define GNR_FACT(id, name, keys, absent) GNR_FACT_##id,
#include "db_gnr_atom/gnr_atom_facts.def"
  GNR_FACT_COUNT
};

struct GNR_ATOM_FACT_INFO {
  GNR_ATOM_FACT fact;
  const char* name;  // the `.fx` name
  int keys;          // 0 to 3
  int32_t absent;
};

// The fact's entry of the list, and the entry of a `.fx` name (null for an unknown name).
const GNR_ATOM_FACT_INFO& gnr_fact_info(GNR_ATOM_FACT fact);
const GNR_ATOM_FACT_INFO* gnr_find_fact(const char* name);

// The packed key of a fact: enumerator and three 16-bit keys.
inline uint64_t gnr_fact_key(GNR_ATOM_FACT fact, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
  return (static_cast<uint64_t>(fact) << 48) | (static_cast<uint64_t>(a & 0xFFFFu) << 32) |
         (static_cast<uint64_t>(b & 0xFFFFu) << 16) | static_cast<uint64_t>(c & 0xFFFFu);
}

// Register modes of IO atoms.
enum GNR_IO_REGISTER_MODE_ENUM : int32_t { GNR_IO_REGISTER_MODE_NONE = 0, GNR_IO_REGISTER_MODE_USED = 1 };

// Ports of a RAM block and its mode flags (GNR_RAM_FLAG_ENUM values are used as casts).
enum GNR_RAM_PORT_ENUM : int32_t { GNR_RAM_PORT_A = 0, GNR_RAM_PORT_B = 1 };
enum GNR_RAM_FLAG_ENUM : int32_t;
constexpr int32_t GNR_RAM_FLAG_COUNT = 87;
