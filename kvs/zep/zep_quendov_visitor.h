// ZEP_QUENDOV_VISITOR, the visitor of device family 8: a routing table with no state of its own
// (zep_quendov_routing.def). Each QuendoV atom type, and each TorvexV atom type that QuendoV
// designs contain, goes to a base-class builder (mostly the shared generation-five builders);
// the older PLL sub-atom codes write their "dmf_flow" text first. Its own bodies are the
// single-node PLL, the PLL DPA and LVDS outputs (zep_quendov_visitor_pll.cpp) and four IO blocks
// (zep_quendov_visitor_io.cpp).
#pragma once

#include <cstdint>

#include "zep_recursive_visitor.h"

class ZEP_QUENDOV_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_QUENDOV_VISITOR() override;

#define ZEP_QUENDOV_VISIT_OVERRIDE(visit) \
  void visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#define ZEP_QUENDOV_FORWARD(visit, atom_type, builder) ZEP_QUENDOV_VISIT_OVERRIDE(visit)
#define ZEP_QUENDOV_WARN_FORWARD(visit, atom_type, builder, text) ZEP_QUENDOV_VISIT_OVERRIDE(visit)
#define ZEP_QUENDOV_OWN(visit, atom_type) ZEP_QUENDOV_VISIT_OVERRIDE(visit)
#include "zep_quendov_routing.def"
#undef ZEP_QUENDOV_VISIT_OVERRIDE
};

// The routing as data: one row per override, in the order of the base class's operations.
struct ZEP_QUENDOV_ROUTE {
  uint32_t atom_type;
  uint32_t visit_slot;
  uint32_t builder_slot;  // ZEP_OP_COUNT: a body of the class
  const char* warning;    // the debug text written before forwarding, or null
};
const ZEP_QUENDOV_ROUTE* zep_quendov_routes();
uint32_t zep_quendov_route_count();
// The row of an atom type, or null for a type the class does not route.
const ZEP_QUENDOV_ROUTE* zep_quendov_route_of_atom_type(uint32_t atom_type);

// The placement position (x, y, z) of an atom on the die and, when asked for (width, height not
// null), the die's placement grid size. An atom without a location (or at an index the placement
// data has none for) sets every output to -1 and answers false. The third dimension is the
// location component the device's basic information names.
bool zep_get_atom_place_coordinates(const GNR_ATOM_NODE* atom, int32_t* x, int32_t* y, int32_t* z, int32_t* width,
                                    int32_t* height);
