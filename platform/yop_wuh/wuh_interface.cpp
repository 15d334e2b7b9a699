// Typed parameter reads from the atom's own parameter table.
#include "yop_wuh/wuh_interface.h"

namespace {
// Reads an atom's parameters by kind and id and converts the stored value to the type asked for.
// The reads go through lookup, which turns a null atom into a missing parameter, and out values
// are written only once the read is known to succeed. The interface object stores debug texts, not
// parameters, and the current interface is a non-owning process-wide pointer.
WUH_INTERFACE*& current() {
  static WUH_INTERFACE* iface = nullptr;
  return iface;
}

const GNR_ATOM_PARAM* lookup(const GNR_ATOM_NODE* atom, GNR_ATOM_PARAM_KIND kind, unsigned id,
                             int32_t index = 0) {
  return atom ? atom->find_param(kind, id, index) : nullptr;
}
}  // namespace

WUH_INTERFACE* wuh_current_interface() { return current(); }
void wuh_set_current_interface(WUH_INTERFACE* iface) { current() = iface; }

bool WUH_INTERFACE::find_enum(const GNR_ATOM_NODE* atom, unsigned id, uint32_t* value) const {
  const GNR_ATOM_PARAM* p = lookup(atom, GNR_PARAM_ENUM, id);
  // Tested before the fallback because both successful paths below write through value.
  if (!value) return false;
  if (!p) {
    // Every atom has its type as enumerated parameter 0, unless the design gives another value.
    if (!atom || id != WUH_ENUM_ATOM_TYPE) return false;
    *value = static_cast<uint32_t>(atom->get_atom_type());
    return true;
  }
  *value = static_cast<uint32_t>(p->value);
  return true;
}

bool WUH_INTERFACE::find_time_ps(const GNR_ATOM_NODE* atom, unsigned id, int64_t* ps) const {
  const GNR_ATOM_PARAM* p = lookup(atom, GNR_PARAM_TIME, id);
  if (!p || !ps) return false;
  *ps = p->value;
  return true;
}

const GNR_ATOM_PARAM* WUH_INTERFACE::find_bits(const GNR_ATOM_NODE* atom, unsigned id) const {
  return lookup(atom, GNR_PARAM_BITS, id);
}

bool WUH_INTERFACE::get_int_data(const GNR_ATOM_NODE* atom, unsigned id, int* value) const {
  const GNR_ATOM_PARAM* p = lookup(atom, GNR_PARAM_INT, id);
  if (!p || !value) return false;
  *value = static_cast<int>(p->value);
  return true;
}

bool WUH_INTERFACE::get_uint_data(const GNR_ATOM_NODE* atom, unsigned id, unsigned* value) const {
  const GNR_ATOM_PARAM* p = lookup(atom, GNR_PARAM_UINT, id);
  if (!p || !value) return false;
  *value = static_cast<unsigned>(p->value);
  return true;
}

// Any nonzero stored value reads as true.
bool WUH_INTERFACE::get_bool_data(const GNR_ATOM_NODE* atom, unsigned id, bool* value) const {
  const GNR_ATOM_PARAM* p = lookup(atom, GNR_PARAM_BOOL, id);
  if (!p || !value) return false;
  *value = p->value != 0;
  return true;
}

bool WUH_INTERFACE::get_indexed_int_data(const GNR_ATOM_NODE* atom, unsigned id, int index,
                                         int* value) const {
  const GNR_ATOM_PARAM* p = lookup(atom, GNR_PARAM_INDEXED_INT, id, index);
  if (!p || !value) return false;
  *value = static_cast<int>(p->value);
  return true;
}

namespace {
// The id is widened before the shift, since shifting a 32-bit value by 32 is undefined. Id 17 with
// value 2 gives 0x0000001100000002, so equal values of different parameters do not collide.
uint64_t enum_text_key(unsigned id, uint32_t value) { return (static_cast<uint64_t>(id) << 32) | value; }
}  // namespace

const char* WUH_INTERFACE::get_enum_debug_text(unsigned id, uint32_t value) const {
  auto it = m_enum_texts.find(enum_text_key(id, value));
  return it == m_enum_texts.end() ? nullptr : it->second.c_str();
}

void WUH_INTERFACE::set_enum_debug_text(unsigned id, uint32_t value, const char* text) {
  // A null text is stored as an empty one, so get_enum_debug_text then answers an empty text
  // instead of null. Naming the same pair again replaces the text.
  m_enum_texts.insert_or_assign(enum_text_key(id, value), std::string(text ? text : ""));
}

const char* feln_get_enum_data_debug_string(const GNR_ATOM_NODE* atom, unsigned id) {
  const WUH_INTERFACE* iface = wuh_current_interface();
  uint32_t value = 0;
  // Because find_enum falls back to the atom's own type, WUH_ENUM_ATOM_TYPE gets past this test
  // for a non-null atom even when the parameter is not stored.
  if (!iface || !iface->find_enum(atom, id, &value)) return "";
  const char* text = iface->get_enum_debug_text(id, value);
  return text ? text : "";
}
