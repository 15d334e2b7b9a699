// Primitive-information stand-in: port-type debug texts, set ones first, else the naming rule.
#include "db_voj/db_voj.h"

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

// Answers port-type texts per kind and value, and port-map widths per primitive, output type and
// implementation, from process-wide tables that the setters fill. The two tables are independent
// apart from the shared reset.
std::unordered_map<int32_t, std::string>* voj_names() {
  static std::unordered_map<int32_t, std::string> names[4];  // by kind
  return names;
}

const char* text_of(OWQ_NAME_KIND kind, int32_t value) {
  std::unordered_map<int32_t, std::string>& names = voj_names()[kind & 3u];
  auto it = names.find(value);
  // The rule's name is stored before it is returned because the caller gets a bare pointer, which
  // needs a string that outlives the call. Later insertions leave it valid, as unordered_map does
  // not move its elements.
  if (it == names.end()) it = names.emplace(value, owq_rule_name(kind, value)).first;
  return it->second.c_str();
}

using PORT_MAP_KEY = std::tuple<int32_t, int32_t, int32_t>;  // primitive, output type, implementation

std::map<PORT_MAP_KEY, int32_t>& voj_port_maps() {
  static std::map<PORT_MAP_KEY, int32_t> maps;
  return maps;
}

}  // namespace

VOJ_PORT_MAP VOJ_INFO::get_output_port_map_value(int32_t primitive_type, DB_OUTPUT_PORT_TYPE output_type,
                                                 int32_t physical_implementation) {
  const auto it = voj_port_maps().find(PORT_MAP_KEY(primitive_type, output_type, physical_implementation));
  // An absent key and a stored width of 0 read alike.
  return VOJ_PORT_MAP(it == voj_port_maps().end() ? 0 : it->second);
}

void voj_set_output_port_map(int32_t primitive_type, int32_t output_type, int32_t physical_implementation,
                             int32_t width) {
  const PORT_MAP_KEY key(primitive_type, output_type, physical_implementation);
  // Only a negative width removes the entry; 0 is stored as a width.
  if (width < 0) {
    voj_port_maps().erase(key);
  } else {
    voj_port_maps()[key] = width;
  }
}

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
  // Drops generated texts along with set ones; the bound matches the four maps in voj_names.
  for (int k = 0; k < 4; ++k) voj_names()[k].clear();
  voj_port_maps().clear();
}
