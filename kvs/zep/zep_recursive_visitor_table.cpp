// Base bodies of ZEP_RECURSIVE_VISITOR generated from the operation table: the visit operations
// and family edge hooks report their internal errors, operations not built yet report that they
// are not built. Also checks at compile time that the table and the routing are in slot order.
#include "zep_recursive_visitor.h"

#include "zep_check.h"

// Slots: every entry of the list sits at the slot it names.
#define ZEP_OP_DESTRUCTOR(slot) static_assert(ZEP_OP_destructor == (slot), "the destructor is slot 0");
#define ZEP_OP(slot, name, ret, params, body, signature) \
  static_assert(ZEP_OP_##name == (slot), "operation " #name " is not in slot " #slot);
#include "zep_operations.def"
static_assert(ZEP_OP_COUNT == 827, "the base table holds 827 operations");

// Routing: one entry per atom type, in type order.
namespace {
constexpr uint32_t s_routed_types[] = {
#define ZEP_ROUTE_VISIT(type, operation) type,
#define ZEP_ROUTE_DEFAULT(type, delay_ps) type,
#define ZEP_ROUTE_NONE(type) type,
#include "zep_atom_type_routing.def"
};

constexpr bool routing_is_in_type_order() {
  for (uint32_t i = 0; i < sizeof(s_routed_types) / sizeof(s_routed_types[0]); ++i) {
    if (s_routed_types[i] != i) return false;
  }
  return sizeof(s_routed_types) / sizeof(s_routed_types[0]) == ZEP_ROUTED_ATOM_TYPE_COUNT;
}
static_assert(routing_is_in_type_order(), "zep_atom_type_routing.def must list types 0..781 in order");
}  // namespace

// The generated bodies name every parameter and use none of them.
#pragma GCC diagnostic ignored "-Wunused-parameter"

#define ZEP_DEFINE_VISIT(name, ret, params) \
  ret ZEP_RECURSIVE_VISITOR::name params { ZEP_INTERNAL_ERROR("unknown atom for this family"); }
#define ZEP_DEFINE_EDGE(name, ret, params) \
  ret ZEP_RECURSIVE_VISITOR::name params { ZEP_INTERNAL_ERROR("Unsupported edge creation for this family"); }
#define ZEP_DEFINE_LATER(name, ret, params) \
  ret ZEP_RECURSIVE_VISITOR::name params { ZEP_INTERNAL_ERROR("ZEP_RECURSIVE_VISITOR::" #name " is not built"); }
#define ZEP_DEFINE_OWN(name, ret, params)

#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_DEFINE_##body(name, ret, params)
#include "zep_operations.def"
