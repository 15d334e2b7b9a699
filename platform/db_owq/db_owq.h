// Debug-name translator stand-in: the debug name of an atom type and of input, output and buried
// port types, overloaded by the kind of value.
//
// THE NAME RULE: unless a name was set for it, a value v answers
//   atom type "ATOM_TYPE_<v>", input port "IPORT_<v>", output port "OPORT_<v>", buried port "BPORT_<v>"
// with v in decimal (e.g. "ATOM_TYPE_408", "IPORT_12", "BPORT_-1").
// Setter API: owq_set_debug_name (kind, value, text) sets a name (null text removes it);
//   owq_reset () removes every set name. A returned text stays valid until that value's name is
//   set again or the names are reset.
#pragma once

#include <cstdint>
#include <string>

enum GNR_ATOM_TYPE : int32_t;
enum DB_INPUT_PORT_TYPE : int32_t;
enum DB_OUTPUT_PORT_TYPE : int32_t;
enum DB_BURIED_PORT_TYPE : int32_t;

enum OWQ_NAME_KIND : uint32_t { OWQ_ATOM_TYPE = 0, OWQ_INPUT_PORT = 1, OWQ_OUTPUT_PORT = 2, OWQ_BURIED_PORT = 3 };

class OWQ_TRANSLATOR {
 public:
  static const char* get_debug_string_name(GNR_ATOM_TYPE type);
  static const char* get_debug_string_name(DB_INPUT_PORT_TYPE type);
  static const char* get_debug_string_name(DB_OUTPUT_PORT_TYPE type);
  static const char* get_debug_string_name(DB_BURIED_PORT_TYPE type);
  // The same by kind and plain value (for code that holds the value as an integer).
  static const char* get_debug_string_name(OWQ_NAME_KIND kind, int32_t value);
};

// The rule's name of a value, ignoring set names.
std::string owq_rule_name(OWQ_NAME_KIND kind, int32_t value);
void owq_set_debug_name(OWQ_NAME_KIND kind, int32_t value, const char* text);
void owq_reset();
