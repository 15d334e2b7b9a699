// ZEP_RECURSIVE_VISITOR, the base visitor: its 827 virtual operations in slot order, generated
// from zep_operations.def, the slot enumeration and name table made from the same list, and the
// routing of atom types to visit operations (zep_atom_type_routing.def) as an id-indexed table.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class BIG_FREQUENCY;
class DB_PORT_ID;
class GNR_ATOM_ITERM;
class GNR_ATOM_NODE;
class GNR_ATOM_OTERM;
class GNR_ATOM_ZUMO_MCELL;
class MEM_SEGMENT;
class MZO_INSTANCE_NAME;
class NRV_BOOL_VECTOR;
class RBQ_DELAY;
class RBQ_EDGE;
class RBQ_NETLIST;
class RBQ_NETLIST_CELL;
class RBQ_NODE;
class RBQ_PLL_CLOCK_INFO;
struct ZEP_CALL_ARGS;

// The atom library's port enumerations; the full lists live with the atom library.
enum DB_INPUT_PORT_TYPE : int32_t;
enum DB_OUTPUT_PORT_TYPE : int32_t;
enum DB_BURIED_PORT_TYPE : int32_t;

// Containers in the operations' signatures, named once so that their form can change in one place.
using ZEP_ATOM_VECTOR = std::vector<GNR_ATOM_NODE*>;  // as ZEP_CALL_ARGS::atom_vec
using ZEP_NODE_VECTOR = std::vector<RBQ_NODE*>;
using ZEP_EDGE_VECTOR = std::vector<RBQ_EDGE*>;
using ZEP_EDGE_GROUP_ITERATOR = const uint32_t*;  // a range [first, end) of the edge ids of a group
using ZEP_MAC_CLOCK_MAP = std::map<uint32_t, uint32_t>;  // DSP port type -> clock selection value

// Slot of each base operation in the virtual table; family classes append from ZEP_OP_COUNT.
enum ZEP_OPERATION_SLOT : uint32_t {
#define ZEP_OP_DESTRUCTOR(slot) ZEP_OP_destructor,
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_OP_##name,
#include "zep_operations.def"
  ZEP_OP_COUNT
};

// What the base class does in each operation.
enum ZEP_OPERATION_BODY : uint8_t {
  ZEP_BODY_DTOR,   // the destructor
  ZEP_BODY_VISIT,  // "unknown atom for this family"
  ZEP_BODY_EDGE,   // "Unsupported edge creation for this family"
  ZEP_BODY_LATER,  // "ZEP_RECURSIVE_VISITOR::<name> is not built"
  ZEP_BODY_OWN,    // its own body
};

class ZEP_RECURSIVE_VISITOR {
 public:
  virtual ~ZEP_RECURSIVE_VISITOR();

  ZEP_RECURSIVE_VISITOR(const ZEP_RECURSIVE_VISITOR&) = delete;
  ZEP_RECURSIVE_VISITOR& operator=(const ZEP_RECURSIVE_VISITOR&) = delete;

#define ZEP_OP(slot, name, ret, params, body, signature) virtual ret name params;
#include "zep_operations.def"

  static constexpr uint32_t s_operation_count = ZEP_OP_COUNT;

  // Operation names in slot order.
  static constexpr const char* s_operation_names[ZEP_OP_COUNT] = {
#define ZEP_OP_DESTRUCTOR(slot) "~ZEP_RECURSIVE_VISITOR",
#define ZEP_OP(slot, name, ret, params, body, signature) #name,
#include "zep_operations.def"
  };

  // The base body of each operation, in slot order.
  static constexpr ZEP_OPERATION_BODY s_operation_bodies[ZEP_OP_COUNT] = {
#define ZEP_OP_DESTRUCTOR(slot) ZEP_BODY_DTOR,
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_BODY_##body,
#include "zep_operations.def"
  };

 protected:
  // ======== Fields and constructor of the visitor ========
  // (placeholder until the visitor object is built: a default constructor so that subclasses
  // can be instantiated)
  ZEP_RECURSIVE_VISITOR() = default;
  // ======== end of fields and constructor ========
};

// Where the dispatcher sends an atom type.
enum ZEP_ATOM_ROUTE_KIND : uint8_t {
  ZEP_ROUTE_TO_NONE,     // unsupported atom type: an internal error
  ZEP_ROUTE_TO_VISIT,    // the visit operation in `slot`
  ZEP_ROUTE_TO_DEFAULT,  // the default visitor with `default_delay_ps`
};

struct ZEP_ATOM_TYPE_ROUTE {
  ZEP_ATOM_ROUTE_KIND kind;
  uint16_t slot;
  uint16_t default_delay_ps;
};

// Atom types 0 .. ZEP_ROUTED_ATOM_TYPE_COUNT - 1 have an entry; every other type is unsupported.
inline constexpr uint32_t ZEP_ROUTED_ATOM_TYPE_COUNT = 782;

inline constexpr ZEP_ATOM_TYPE_ROUTE zep_atom_type_routes[ZEP_ROUTED_ATOM_TYPE_COUNT] = {
#define ZEP_ROUTE_VISIT(type, operation) {ZEP_ROUTE_TO_VISIT, ZEP_OP_##operation, 0},
#define ZEP_ROUTE_DEFAULT(type, delay_ps) {ZEP_ROUTE_TO_DEFAULT, 0, delay_ps},
#define ZEP_ROUTE_NONE(type) {ZEP_ROUTE_TO_NONE, 0, 0},
#include "zep_atom_type_routing.def"
};

constexpr ZEP_ATOM_TYPE_ROUTE zep_route_of_atom_type(uint32_t atom_type) {
  return atom_type < ZEP_ROUTED_ATOM_TYPE_COUNT ? zep_atom_type_routes[atom_type]
                                                : ZEP_ATOM_TYPE_ROUTE{ZEP_ROUTE_TO_NONE, 0, 0};
}

// The id of the instance name that a named node of `iname` with the text `child_text` carries:
// the child of iname's parent named iname's unit name, "~" (unless that ends with one) and the
// text; 0 when there is no such child.
int32_t zep_find_child_iname_id(MZO_INSTANCE_NAME* iname, const char* child_text);
