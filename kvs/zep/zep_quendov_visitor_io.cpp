// QuendoV IO-side blocks of the TorvexV generation: the output alignment, the clock delay chain
// of atom type 210 and the block of atom type 216 build as in the TorvexV class; the in/out
// register block always builds its output registers 0 and 1, and 2 and 3 under its parameter.
#include "zep_quendov_visitor.h"
#include "zep_torvexv_visitor.h"

void ZEP_QUENDOV_VISITOR::visit_torvexv_output_alignment(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_output_alignment(*this, atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_QUENDOV_VISITOR::visit_torvexv_clock_delay_chain_210(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_clock_delay_chain_210(*this, atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_QUENDOV_VISITOR::visit_torvexv_in_out_dff_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_in_out_dff_block(*this, atom, original_oterm, original_visitor_wex_edge, ZEP_IN_OUT_DFF_QUENDOV_PAIR);
}

void ZEP_QUENDOV_VISITOR::visit_atom_type_216(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_atom_type_216(*this, atom, original_oterm, original_visitor_wex_edge);
}
