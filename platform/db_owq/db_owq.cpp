// Debug-name translator stand-in: set names first, else the rule's name, cached per value.
#include "db_owq/db_owq.h"

#include <unordered_map>

namespace {

struct OWQ_ENTRY {
  std::string text;
  bool is_set = false;  // set by owq_set_debug_name rather than made by the rule
};

struct OWQ_STATE {
  std::unordered_map<int32_t, OWQ_ENTRY> names[4];  // by kind; node-based, so texts stay put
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
  std::unordered_map<int32_t, OWQ_ENTRY>& names = owq_state().names[kind & 3u];
  auto it = names.find(value);
  if (it == names.end()) it = names.emplace(value, OWQ_ENTRY{owq_rule_name(kind, value), false}).first;
  return it->second.text.c_str();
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
  std::unordered_map<int32_t, OWQ_ENTRY>& names = owq_state().names[kind & 3u];
  if (text)
    names[value] = OWQ_ENTRY{text, true};
  else
    names.erase(value);
}

void owq_reset() {
  for (auto& names : owq_state().names) names.clear();
}
