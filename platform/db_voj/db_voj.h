// Primitive-information stand-in: debug texts of port types.
//
// Unless a text was set for it, a port type answers the debug-name rule of db_owq
// ("IPORT_<v>", "OPORT_<v>", "BPORT_<v>"); texts set here are this library's own and do not
// change the translator's names.
// Output port maps: get_output_port_map_value (primitive type, output port type, physical
// implementation) answers the map the device data gives for that port of the primitive; one that
// was never set answers a map of width 0 (the primitive has no such port).
// Setter API: voj_set_port_type_debug_string (kind, value, text) (null text removes it);
//   voj_set_output_port_map (primitive, output type, implementation, width) (a negative width
//   removes it); voj_reset (). A returned text stays valid until that value's text is set again
//   or reset.
#pragma once

#include <cstdint>

#include "db_owq/db_owq.h"

// The map of one output port of a primitive: how many bits the port has.
class VOJ_PORT_MAP {
 public:
  explicit VOJ_PORT_MAP(int32_t width = 0) : m_width(width) {}
  int32_t get_width() const { return m_width; }

 private:
  int32_t m_width;
};

class VOJ_INFO {
 public:
  static VOJ_PORT_MAP get_output_port_map_value(int32_t primitive_type, DB_OUTPUT_PORT_TYPE output_type,
                                                int32_t physical_implementation);
  static const char* get_port_type_debug_string(DB_BURIED_PORT_TYPE type);
  static const char* get_port_type_debug_string(DB_INPUT_PORT_TYPE type);
  static const char* get_port_type_debug_string(DB_OUTPUT_PORT_TYPE type);
};

void voj_set_port_type_debug_string(OWQ_NAME_KIND kind, int32_t value, const char* text);
void voj_set_output_port_map(int32_t primitive_type, int32_t output_type, int32_t physical_implementation,
                             int32_t width);
void voj_reset();
