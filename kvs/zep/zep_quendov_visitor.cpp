// The QuendoV visitor (family 8): its forwarders, the routing queries and the DPA output of the
// newer code, which is built only under the visitor's enable_jt_pll_dpa_output value. The PLL
// bodies are in zep_quendov_visitor_pll.cpp, the IO blocks in zep_quendov_visitor_io.cpp.
#include "zep_quendov_visitor.h"

#include "db_gnr_atom/gnr_atom.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"

// ---------------------------------------------------------------------------------------------
// The class

ZEP_QUENDOV_VISITOR::~ZEP_QUENDOV_VISITOR() = default;

ZEP_RECURSIVE_VISITOR* zep_make_quendov_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_QUENDOV_VISITOR>(args);
}

#define ZEP_QUENDOV_FORWARD(visit, atom_type, builder)                                        \
  void ZEP_QUENDOV_VISITOR::visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,        \
                                  RBQ_EDGE* original_visitor_wex_edge) {                      \
    builder(atom, original_oterm, original_visitor_wex_edge);                                 \
  }
#define ZEP_QUENDOV_WARN_FORWARD(visit, atom_type, builder, text)                             \
  void ZEP_QUENDOV_VISITOR::visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,        \
                                  RBQ_EDGE* original_visitor_wex_edge) {                      \
    zep_debug("%s", text);                                                                    \
    builder(atom, original_oterm, original_visitor_wex_edge);                                 \
  }
#include "zep_quendov_routing.def"

// The newer DPA output code is built as the older one (its builder writes the "dmf_flow" text)
// only when the switch is on. Otherwise the visit builds nothing; the edge the walk made toward
// the term would stay without a source, so it is removed (with the frame's debug line).
void ZEP_QUENDOV_VISITOR::visit_merlokv_pll_dpa_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                       RBQ_EDGE* original_visitor_wex_edge) {
  if (m_enable_jt_pll_dpa_output) {
    build_quendov_pll_dpa_output(atom, original_oterm, original_visitor_wex_edge);
    return;
  }
  if (original_visitor_wex_edge != nullptr && original_oterm != nullptr) {
    ZEP_KALDO_FRAME(*this, atom, original_oterm, original_visitor_wex_edge).hand_over_silent();
  }
}

// ---------------------------------------------------------------------------------------------
// The routing as data

namespace {

constexpr ZEP_QUENDOV_ROUTE s_quendov_routes[] = {
#define ZEP_QUENDOV_FORWARD(visit, atom_type, builder) {atom_type, ZEP_OP_##visit, ZEP_OP_##builder, nullptr},
#define ZEP_QUENDOV_WARN_FORWARD(visit, atom_type, builder, text) {atom_type, ZEP_OP_##visit, ZEP_OP_##builder, text},
#define ZEP_QUENDOV_OWN(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_OP_COUNT, nullptr},
#include "zep_quendov_routing.def"
};

// Every row's atom type reaches its visit operation through the dispatcher, and the rows keep
// the order of the operations.
constexpr bool quendov_routes_match_dispatch() {
  uint32_t previous = 0;
  for (const ZEP_QUENDOV_ROUTE& r : s_quendov_routes) {
    const ZEP_ATOM_TYPE_ROUTE d = zep_route_of_atom_type(r.atom_type);
    if (d.kind != ZEP_ROUTE_TO_VISIT || d.slot != r.visit_slot || r.visit_slot <= previous) return false;
    previous = r.visit_slot;
  }
  return true;
}
static_assert(quendov_routes_match_dispatch(), "a row of zep_quendov_routing.def names a visit operation the "
                                               "dispatcher does not send its atom type to, or is out of order");

}  // namespace

const ZEP_QUENDOV_ROUTE* zep_quendov_routes() { return s_quendov_routes; }

uint32_t zep_quendov_route_count() { return sizeof(s_quendov_routes) / sizeof(s_quendov_routes[0]); }

const ZEP_QUENDOV_ROUTE* zep_quendov_route_of_atom_type(uint32_t atom_type) {
  for (const ZEP_QUENDOV_ROUTE& r : s_quendov_routes) {
    if (r.atom_type == atom_type) return &r;
  }
  return nullptr;
}
