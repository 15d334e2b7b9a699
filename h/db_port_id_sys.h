// DB_PORT_ID: a port of an atom named by its kind (input, output or buried) and its port-type
// value. The model-arc flow rewrites port identifiers through set_port_enum, which keeps the value
// inside the range of the identifier's kind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_msg/jov_msg.h"

class DB_PORT_ID {
 public:
  enum KIND : uint32_t { INPUT = 0, OUTPUT = 1, BURIED = 2 };

  // Limits of the three port-type enumerations (DB_MAX_INPUT_PORT_TYPE and its siblings).
  static constexpr int32_t MAX_INPUT_PORT_TYPE = 9662;
  static constexpr int32_t MAX_OUTPUT_PORT_TYPE = 10382;
  static constexpr int32_t MAX_BURIED_PORT_TYPE = 287;

  DB_PORT_ID() = default;
  DB_PORT_ID(uint32_t kind_, int16_t port_) : kind(kind_), port(port_) {}

  uint32_t get_kind() const { return kind; }
  int16_t get_port_enum() const { return port; }

  // Stores the port-type value when it lies below the limit of the identifier's kind (signed
  // comparison); a value at or above it is an internal error. An identifier of any other kind
  // keeps its value and nothing is reported.
  void set_port_enum(int16_t port_enum) {
    switch (kind) {
      case INPUT:
        if (!(port_enum < MAX_INPUT_PORT_TYPE))
          MSG_INTERNAL_ERROR::report("port_enum < DB_MAX_INPUT_PORT_TYPE", "ZEP", __FILE__, __LINE__);
        break;
      case OUTPUT:
        if (!(port_enum < MAX_OUTPUT_PORT_TYPE))
          MSG_INTERNAL_ERROR::report("port_enum < DB_MAX_OUTPUT_PORT_TYPE", "ZEP", __FILE__, __LINE__);
        break;
      case BURIED:
        if (!(port_enum < MAX_BURIED_PORT_TYPE))
          MSG_INTERNAL_ERROR::report("port_enum < DB_MAX_BURIED_PORT_TYPE", "ZEP", __FILE__, __LINE__);
        break;
      default:
        return;
    }
    port = port_enum;
  }

  // The port type's name from the atom database's table of the identifier's kind; null for any
  // other kind. A type at or above the kind's limit is a fatal internal error.
  const char* get_type_string() const {
    switch (kind) {
      case INPUT:
        if (!(port < MAX_INPUT_PORT_TYPE))
          MSG_INTERNAL_ERROR::report("m_port_enum < DB_MAX_INPUT_PORT_TYPE", "ZEP", __FILE__, __LINE__);
        return DB_INPUT_PORT_TYPE_STRING[port];
      case OUTPUT:
        if (!(port < MAX_OUTPUT_PORT_TYPE))
          MSG_INTERNAL_ERROR::report("m_port_enum < DB_MAX_OUTPUT_PORT_TYPE", "ZEP", __FILE__, __LINE__);
        return DB_OUTPUT_PORT_TYPE_STRING[port];
      case BURIED:
        if (!(port < MAX_BURIED_PORT_TYPE))
          MSG_INTERNAL_ERROR::report("m_port_enum < DB_MAX_BURIED_PORT_TYPE", "ZEP", __FILE__, __LINE__);
        return DB_BURIED_PORT_TYPE_STRING[port];
      default:
        return nullptr;
    }
  }

  friend bool operator==(const DB_PORT_ID& a, const DB_PORT_ID& b) {
    return a.kind == b.kind && a.port == b.port;
  }

  // Fields in this order: the kind (0 input, 1 output, 2 buried), then the port-type value.
  uint32_t kind = INPUT;
  int16_t port = 0;
  // The last two bytes: a timing arc's port record carries its term index here. A named field,
  // so that copies keep it (a copy need not keep padding).
  uint16_t record_index = 0;
};

static_assert(sizeof(DB_PORT_ID) == 8, "DB_PORT_ID is a 32-bit kind and a 16-bit port");
static_assert(offsetof(DB_PORT_ID, kind) == 0 && offsetof(DB_PORT_ID, port) == 4 &&
                  offsetof(DB_PORT_ID, record_index) == 6,
              "DB_PORT_ID field order");
