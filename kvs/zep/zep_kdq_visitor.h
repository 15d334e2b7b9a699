// ZEP_KDQ_VISITOR, the visitor of device families 7 and 50: a routing table and nothing more.
// Each visit operation hands its call, unchanged, to one shared block handler of the base visitor
// (zep_kdq_routing.def): the Kaldo handlers and the handlers written with this family (its LUT
// RAM, RAM and PLL, and the transceiver blocks). An atom of type 45 is rejected.
#pragma once

#include <cstdint>

#include "zep_recursive_visitor.h"

class ZEP_KDQ_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_KDQ_VISITOR() override;

  // Each forwards to its handler as a virtual operation, with its three arguments unchanged, so
  // that a class derived from this one may replace a handler.
#define ZEP_KDQ_FORWARD(visit, atom_type, handler) \
  void visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#include "zep_kdq_routing.def"

  // An atom of type 45 has no place in a KDQ netlist.
  void visit_atom_type_45(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
};

// The routing as data: the handler's operation slot for an atom type the class forwards, or
// ZEP_OP_COUNT for any other type.
uint32_t zep_kdq_handler_slot_of_atom_type(uint32_t atom_type);
// The number of forwarders.
uint32_t zep_kdq_forwarder_count();
