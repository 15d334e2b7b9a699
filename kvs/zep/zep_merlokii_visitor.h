// ZEP_MERLOKII_VISITOR, the visitor of the MerlokII device family (family value 15): logic
// cells, registers, IOs, clock control, DSP multiplier and output stage, PLL, the source-only,
// clock-output and two-input combinational atoms. Its RAM block and JTAG/ELA atom go to the
// shared handlers of the base class; the cells, IO output side, clock control and PLL clock
// outputs are the OSK family's bodies (zep_osk_visitor.h). It adds no jitter records.
#pragma once

#include "zep_recursive_visitor.h"

class GNR_ATOM_OTERM;
class RBQ_EDGE;

class ZEP_MERLOKII_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;

  void visit_merlokii_lcell_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_ff(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                               RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_ec(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                               RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_source_322(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_source_323(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_clock_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_merlokii_two_input_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge) override;

 private:
  // The IO's input side: the sneak pad output, the combinational output and the input register.
  void build_merlokii_io_input_side(GNR_ATOM_NODE* atom, RBQ_NODE* io);
};

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_merlokii_visitor(ZEP_CALL_ARGS* args);
