// Primitive-information stand-in: port-type debug texts, set ones first, else the naming rule.
#include "db_voj/db_voj.h"

#include <string>
#include <unordered_map>

namespace {

std::unordered_map<int32_t, std::string>* voj_names() {
  static std::unordered_map<int32_t, std::string> names[4];  // by kind
  return names;
}

const char* text_of(OWQ_NAME_KIND kind, int32_t value) {
  std::unordered_map<int32_t, std::string>& names = voj_names()[kind & 3u];
  auto it = names.find(value);
  if (it == names.end()) it = names.emplace(value, owq_rule_name(kind, value)).first;
  return it->second.c_str();
}

}  // namespace

const char* VOJ_INFO::get_port_type_debug_string(DB_BURIED_PORT_TYPE type) { return text_of(OWQ_BURIED_PORT, type); }
const char* VOJ_INFO::get_port_type_debug_string(DB_INPUT_PORT_TYPE type) { return text_of(OWQ_INPUT_PORT, type); }
const char* VOJ_INFO::get_port_type_debug_string(DB_OUTPUT_PORT_TYPE type) { return text_of(OWQ_OUTPUT_PORT, type); }

void voj_set_port_type_debug_string(OWQ_NAME_KIND kind, int32_t value, const char* text) {
  std::unordered_map<int32_t, std::string>& names = voj_names()[kind & 3u];
  if (text)
    names[value] = text;
  else
    names.erase(value);
}

void voj_reset() {
  for (int k = 0; k < 4; ++k) voj_names()[k].clear();
}
