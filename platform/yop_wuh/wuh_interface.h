// Atom configuration interface of the host: typed reads of an atom's parameters by id. A read
// answers false and leaves the out value untouched when the atom does not have the parameter
// with that kind (no invented default); the one parameter every atom has is its type
// (WUH_ENUM_ATOM_TYPE). wuh_current_interface () is null until a design is
// loaded (or a test installs one).
//
// The holder types of the enumerated, time and bit-vector reads belong to other libraries of the
// host; the reads are templates over them and use only their public setters:
//   enum holder (NRV_ENUM_BASE and derived):  set_ordinal (uint32_t)
//   time (BIG_TIME):                          set (int64_t, BIG_TIME::UNIT_PS)
//   bit vector (NRV_BOOL_VECTOR):             reserve (bits), set_size (bits), set (index, bool)
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "db_gnr_atom/gnr_atom.h"

// Ids of the enumerated parameters that callers name.
enum WUH_ENUM_PARAMETER_ID : unsigned {
  WUH_ENUM_ATOM_TYPE = 0,          // GNR_ATOM_TYPE: every atom answers its own type
  WUH_ENUM_IO_RESERVED_TYPE = 17,  // GNR_IO_RESERVED_TYPE_ENUM of an IO cell
};
// Ids of the integer parameters that callers name.
enum WUH_INT_PARAMETER_ID : unsigned {
  WUH_INT_DEV_KZ_ID = 191,  // the device cell record (KZ id) of the atom
};

class WUH_INTERFACE {
 public:
  // The untyped reads the templates are made of. Each answers false for a null atom.
  bool find_enum(const GNR_ATOM_NODE* atom, unsigned id, uint32_t* value) const;
  bool find_time_ps(const GNR_ATOM_NODE* atom, unsigned id, int64_t* ps) const;
  const GNR_ATOM_PARAM* find_bits(const GNR_ATOM_NODE* atom, unsigned id) const;

  template <class HOLDER>
  bool get_enum_data(const GNR_ATOM_NODE* atom, unsigned id, HOLDER* holder) const {
    uint32_t v = 0;
    if (!holder || !find_enum(atom, id, &v)) return false;
    holder->set_ordinal(v);
    return true;
  }
  bool get_int_data(const GNR_ATOM_NODE* atom, unsigned id, int* value) const;
  bool get_uint_data(const GNR_ATOM_NODE* atom, unsigned id, unsigned* value) const;
  bool get_bool_data(const GNR_ATOM_NODE* atom, unsigned id, bool* value) const;
  bool get_indexed_int_data(const GNR_ATOM_NODE* atom, unsigned id, int index, int* value) const;
  template <class TIME>
  bool get_time_data(const GNR_ATOM_NODE* atom, unsigned id, TIME* value) const {
    int64_t ps = 0;
    if (!value || !find_time_ps(atom, id, &ps)) return false;
    value->set(ps, TIME::UNIT_PS);
    return true;
  }
  template <class BITS>
  bool get_bitvec_data(const GNR_ATOM_NODE* atom, unsigned id, BITS* value) const {
    const GNR_ATOM_PARAM* p = find_bits(atom, id);
    if (!value || !p) return false;
    value->reserve(p->bit_count);
    value->set_size(p->bit_count);
    for (uint32_t k = 0; k < p->bit_count; ++k) {
      value->set(k, ((p->bits[k / 32] >> (k % 32)) & 1u) != 0);
    }
    return true;
  }
  template <class BITS>
  bool get_bool_vector_data(const GNR_ATOM_NODE* atom, unsigned id, BITS* value) const {
    return get_bitvec_data(atom, id, value);
  }

  // Debug texts of the values of enumerated parameters (the debug library's names of the
  // values): the text named for (parameter id, value), or null.
  const char* get_enum_debug_text(unsigned id, uint32_t value) const;
  void set_enum_debug_text(unsigned id, uint32_t value, const char* text);

 private:
  std::unordered_map<uint64_t, std::string> m_enum_texts;  // by (id << 32) | value
};

// The debug text of the atom's value of enumerated parameter id, through the current
// configuration interface: "" when there is no interface, the atom has no such value or no text
// is named for it.
const char* feln_get_enum_data_debug_string(const GNR_ATOM_NODE* atom, unsigned id);

// The process's configuration interface, or null.
WUH_INTERFACE* wuh_current_interface();
void wuh_set_current_interface(WUH_INTERFACE* iface);
