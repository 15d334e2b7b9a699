// ZEP_SOLKAR_VISITOR, the visitor of device family 42: the KDQ visitor with the Solkar group's
// atom types 127 to 139 and the Virn clock-output block 295 routed on top of the KDQ routing it
// inherits (zep_solkar_routing.def). Its JTAG and nCEO blocks run the bodies the Virn class runs;
// the probe block is its own.
#pragma once

#include <cstdint>

#include "zep_kdq_visitor.h"

class ZEP_SOLKAR_VISITOR : public ZEP_KDQ_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_KDQ_VISITOR::ZEP_KDQ_VISITOR;
  ~ZEP_SOLKAR_VISITOR() override;

#define ZEP_SOLKAR_VISIT_OVERRIDE(visit) \
  void visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#define ZEP_SOLKAR_FORWARD(visit, atom_type, handler) ZEP_SOLKAR_VISIT_OVERRIDE(visit)
#define ZEP_SOLKAR_OWN(visit, atom_type) ZEP_SOLKAR_VISIT_OVERRIDE(visit)
#include "zep_solkar_routing.def"
#undef ZEP_SOLKAR_VISIT_OVERRIDE
};

// The routing as data: one row per override, in the order of the base class's operations.
struct ZEP_SOLKAR_ROUTE {
  uint32_t atom_type;
  uint32_t visit_slot;
  uint32_t handler_slot;  // ZEP_OP_COUNT: a body of the class
};
const ZEP_SOLKAR_ROUTE* zep_solkar_routes();
uint32_t zep_solkar_route_count();
// The row of an atom type the class changes, or null for a type it inherits or refuses.
const ZEP_SOLKAR_ROUTE* zep_solkar_route_of_atom_type(uint32_t atom_type);
