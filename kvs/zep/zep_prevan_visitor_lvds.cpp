// The Prevan LVDS receiver and transmitter: the OSK blocks' shared bodies, with named
// combinational nodes.
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "zep_osk_visitor.h"
#include "zep_prevan_visitor.h"

// Hands both LVDS visits straight on to the shared builders, each with a small rule set of the
// expected atom type and the function that makes combinational nodes; no state is kept here.
void ZEP_PREVAN_VISITOR::visit_prevan_lvds_rx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_lvds_rx(this, atom, original_oterm, original_visitor_wex_edge,
                    {GNR_ATOM_PREVAN_LVDS_RX::ATOM_TYPE, zep_prevan_named_node});
}

void ZEP_PREVAN_VISITOR::visit_prevan_lvds_tx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  // The rules must carry the transmitter's own atom type, since the shared body learns the
  // family's type only from them.
  zep_build_lvds_tx(this, atom, original_oterm, original_visitor_wex_edge,
                    {GNR_ATOM_PREVAN_LVDS_TX::ATOM_TYPE, zep_prevan_named_node});
}
