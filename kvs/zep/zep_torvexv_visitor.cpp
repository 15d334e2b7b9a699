// The TorvexV visitor (family 48): its forwarders to the shared generation-five builders, the
// bodies of its own that are not built yet, the routing queries and the builder frame. The
// builders are in zep_torvexv_visitor_<concern>.cpp.
#include "zep_torvexv_visitor.h"

#include "db_gnr_atom/gnr_atom.h"
#include "zep_check.h"
#include "zep_family_factory.h"

// ---------------------------------------------------------------------------------------------
// The class

ZEP_TORVEXV_VISITOR::~ZEP_TORVEXV_VISITOR() = default;

ZEP_RECURSIVE_VISITOR* zep_make_torvexv_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_TORVEXV_VISITOR>(args);
}

// Stamps out one visit override that passes its three arguments unchanged to the shared builder,
// so that preconditions and the hand-over of the edge stay with the builder. The atom type is
// unused here; the route table below takes it from the same rows.
#define ZEP_TORVEXV_FORWARD(visit, atom_type, builder)                                        \
  void ZEP_TORVEXV_VISITOR::visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,        \
                                  RBQ_EDGE* original_visitor_wex_edge) {                      \
    builder(atom, original_oterm, original_visitor_wex_edge);                                 \
  }
// The override still has to be defined because the class declares it for such a row. Its
// parameters are unnamed since nothing reads them, and #visit puts the operation's name into the
// error text.
#define ZEP_TORVEXV_OWN_LATER(visit, atom_type)                                               \
  void ZEP_TORVEXV_VISITOR::visit(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {               \
    ZEP_INTERNAL_ERROR("ZEP_TORVEXV_VISITOR::" #visit " is not built");                        \
  }
#include "zep_torvexv_routing.def"

// ---------------------------------------------------------------------------------------------
// The routing as data

namespace {

// Built from the same rows as the overrides, so a row changed there changes both. ZEP_OP_COUNT in
// the builder column means that no shared builder is involved; the last column then tells a
// finished body from one that only raises the error.
constexpr ZEP_TORVEXV_ROUTE s_torvexv_routes[] = {
#define ZEP_TORVEXV_FORWARD(visit, atom_type, builder) {atom_type, ZEP_OP_##visit, ZEP_OP_##builder, true},
#define ZEP_TORVEXV_OWN(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_OP_COUNT, true},
#define ZEP_TORVEXV_OWN_LATER(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_OP_COUNT, false},
#include "zep_torvexv_routing.def"
};

// Every row's atom type reaches its visit operation through the dispatcher, and the rows keep
// the order of the operations.
constexpr bool torvexv_routes_match_dispatch() {
  // Starting at 0 with a strict comparison means that slot 0 can't be routed and no slot can
  // repeat: slots 3, 7, 7 fail at the third row, because 7 <= 7.
  uint32_t previous = 0;
  for (const ZEP_TORVEXV_ROUTE& r : s_torvexv_routes) {
    const ZEP_ATOM_TYPE_ROUTE d = zep_route_of_atom_type(r.atom_type);
    if (d.kind != ZEP_ROUTE_TO_VISIT || d.slot != r.visit_slot || r.visit_slot <= previous) return false;
    previous = r.visit_slot;
  }
  return true;
}
static_assert(torvexv_routes_match_dispatch(), "a row of zep_torvexv_routing.def names a visit operation the "
                                               "dispatcher does not send its atom type to, or is out of order");

}  // namespace

const ZEP_TORVEXV_ROUTE* zep_torvexv_routes() { return s_torvexv_routes; }

uint32_t zep_torvexv_route_count() { return sizeof(s_torvexv_routes) / sizeof(s_torvexv_routes[0]); }

// The first match is the only one: the dispatcher gives an atom type a single slot, and slots
// strictly increase, so two rows can't share a type. The result points into the static table and
// must not be freed.
const ZEP_TORVEXV_ROUTE* zep_torvexv_route_of_atom_type(uint32_t atom_type) {
  for (const ZEP_TORVEXV_ROUTE& r : s_torvexv_routes) {
    if (r.atom_type == atom_type) return &r;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The builder frame

ZEP_TORVEXV_FRAME::ZEP_TORVEXV_FRAME(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node,
                                     GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                                     std::source_location where)
    : ZEP_KALDO_FRAME(visitor, gnr_node, original_oterm, original_visitor_wex_edge, where), m_builder_place(where) {}

// Reports at the location stored by the constructor, so the error names the builder and not this
// helper.
void ZEP_TORVEXV_FRAME::require(bool condition, const char* text) const {
  zep_check_at(condition, text, m_builder_place);
}

void ZEP_TORVEXV_FRAME::hand_over_as(ZEP_TORVEXV_HAND_OVER how) const {
  switch (how) {
    case ZEP_TORVEXV_HAND_OVER_STRICT:
      return hand_over_required(ZEP_KALDO_NEW_NODE, ZEP_KALDO_OWN_NODE);
    case ZEP_TORVEXV_HAND_OVER_QUIET:
      return hand_over_silent();
    case ZEP_TORVEXV_HAND_OVER_PLAIN:
      // Plain leaves the switch for the call below, as would a value outside the enumerators.
      break;
  }
  hand_over();
}
