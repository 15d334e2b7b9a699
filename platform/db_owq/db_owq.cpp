// Debug-name translator stand-in: set names first, else the rule's name, cached per value.
// Debug texts of edges ask for names per arc, so small values are found by index.
#include "db_owq/db_owq.h"

#include <unordered_map>
#include <vector>

namespace {

// Hands out C-string debug names for a kind and an integer value, building a missing one by the
// rule and keeping it so that a pointer can be returned. The map owns the texts and the vector
// only points into it, so a change to the map has to be followed by the matching index call. Set
// and generated names share this storage, so setting a name overwrites a generated one.
constexpr int32_t OWQ_INDEXED_LIMIT = 1 << 16;

struct OWQ_NAMES {
  std::unordered_map<int32_t, std::string> texts;  // node-based: texts stay put
  std::vector<const std::string*> by_value;        // values 0 .. OWQ_INDEXED_LIMIT - 1

  const std::string* find(int32_t value) const {
    if (value >= 0 && static_cast<size_t>(value) < by_value.size()) return by_value[static_cast<size_t>(value)];
    // Every small text is mirrored in the vector, so a small value past its end has no text and
    // the map need not be asked. With 409 entries, 500 ends here, while -1 and 65536 go on to the
    // map.
    if (value >= 0 && value < OWQ_INDEXED_LIMIT) return nullptr;
    auto it = texts.find(value);
    return it == texts.end() ? nullptr : &it->second;
  }
  void index(int32_t value, const std::string* text) {
    if (value < 0 || value >= OWQ_INDEXED_LIMIT) return;
    if (static_cast<size_t>(value) >= by_value.size()) {
      // Clearing a slot that was never made needs no growth. Storing does: a first name for 408
      // grows the vector to 409 entries.
      if (!text) return;
      by_value.resize(static_cast<size_t>(value) + 1, nullptr);
    }
    by_value[static_cast<size_t>(value)] = text;
  }
};

struct OWQ_STATE {
  OWQ_NAMES names[4];  // by kind
};

OWQ_STATE& owq_state() {
  static OWQ_STATE state;
  return state;
}

}  // namespace

std::string owq_rule_name(OWQ_NAME_KIND kind, int32_t value) {
  static const char* const prefixes[4] = {"ATOM_TYPE_", "IPORT_", "OPORT_", "BPORT_"};
  return std::string(prefixes[kind & 3u]) + std::to_string(value);
}

const char* OWQ_TRANSLATOR::get_debug_string_name(OWQ_NAME_KIND kind, int32_t value) {
  OWQ_NAMES& names = owq_state().names[kind & 3u];
  if (const std::string* text = names.find(value)) return text->c_str();
  const std::string* made = &names.texts.emplace(value, owq_rule_name(kind, value)).first->second;
  names.index(value, made);
  return made->c_str();
}

const char* OWQ_TRANSLATOR::get_debug_string_name(GNR_ATOM_TYPE type) { return get_debug_string_name(OWQ_ATOM_TYPE, type); }
const char* OWQ_TRANSLATOR::get_debug_string_name(DB_INPUT_PORT_TYPE type) {
  return get_debug_string_name(OWQ_INPUT_PORT, type);
}
const char* OWQ_TRANSLATOR::get_debug_string_name(DB_OUTPUT_PORT_TYPE type) {
  return get_debug_string_name(OWQ_OUTPUT_PORT, type);
}
const char* OWQ_TRANSLATOR::get_debug_string_name(DB_BURIED_PORT_TYPE type) {
  return get_debug_string_name(OWQ_BURIED_PORT, type);
}

void owq_set_debug_name(OWQ_NAME_KIND kind, int32_t value, const char* text) {
  OWQ_NAMES& names = owq_state().names[kind & 3u];
  if (text) {
    std::string& slot = names.texts[value];
    slot = text;
    names.index(value, &slot);
  } else {
    names.texts.erase(value);
    names.index(value, nullptr);
  }
}

void owq_reset() {
  for (OWQ_NAMES& names : owq_state().names) {
    // Both containers are cleared together, since the pointers would dangle once the texts are
    // gone.
    names.texts.clear();
    names.by_value.clear();
  }
}
