// Primitive-information stand-in: debug texts of port types.
//
// Unless a text was set for it, a port type answers the debug-name rule of db_owq
// ("IPORT_<v>", "OPORT_<v>", "BPORT_<v>"); texts set here are this library's own and do not
// change the translator's names.
// Setter API: voj_set_port_type_debug_string (kind, value, text) (null text removes it);
//   voj_reset (). A returned text stays valid until that value's text is set again or reset.
#pragma once

#include <cstdint>

#include "db_owq/db_owq.h"

class VOJ_INFO {
 public:
  static const char* get_port_type_debug_string(DB_BURIED_PORT_TYPE type);
  static const char* get_port_type_debug_string(DB_INPUT_PORT_TYPE type);
  static const char* get_port_type_debug_string(DB_OUTPUT_PORT_TYPE type);
};

void voj_set_port_type_debug_string(OWQ_NAME_KIND kind, int32_t value, const char* text);
void voj_reset();
