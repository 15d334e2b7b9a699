// ZEP_OSK_VISITOR, the visitor of the OSK device family (family value 6): logic cells, registers,
// IOs, DSP blocks, PLLs, LVDS receivers and transmitters, the remote-update block and the
// source-only atoms; its RAM block, clock control and DLL go to the shared handlers of the base
// class written with this family (build_ec_ram, build_clkctrl, build_dll). Also the jitter
// records that its IO, PLL and clock-control handlers (and those of the families that share
// them) attach to timing nodes; a node gets records only while it has none.
#pragma once

#include "zep_recursive_visitor.h"

class CMP_FACADE;
class RBQ_NETLIST;
class RBQ_NODE;
class GNR_ATOM_OTERM;
class GNR_ATOM_OSK_PLL;

class ZEP_OSK_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_OSK_VISITOR() override;

  void visit_osk_lcell_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_ff(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_ec(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_lvds_rx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_lvds_tx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_dll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_source_308(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_rublock(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_source_310(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_osk_source_311(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;

 private:
  // The body of the three source-only atoms.
  void visit_osk_source(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge);
  // The IO's sides, and the edge from a DDIO output register to the pad.
  void build_osk_io_input_side(GNR_ATOM_NODE* atom, RBQ_NODE* io);
  void build_osk_io_output_side(GNR_ATOM_NODE* atom, RBQ_NODE* io);
  void create_osk_ddio_register_edge(GNR_ATOM_NODE* atom, RBQ_NODE* reg, RBQ_NODE* io, DB_BURIED_PORT_TYPE buried_type);
  // The transmitter's serializer registers for its data output; answers the output's node.
  RBQ_NODE* build_osk_lvds_tx_serializer(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
  // The feedback edges of the DSP output stage into one result node.
  void create_osk_mac_feedback_edges(GNR_ATOM_NODE* atom, const ZEP_NODE_VECTOR& nodes, uint32_t width, RBQ_NODE* n,
                                     DB_BURIED_PORT_TYPE dff);
  // A PLL clock output's DB_CLOCK edge from one input clock, and its clock record.
  RBQ_EDGE* get_osk_pll_clock_edge(RBQ_NODE* node, GNR_ATOM_ITERM* clock);
  void fill_osk_pll_clock_info(GNR_ATOM_OSK_PLL* pll, RBQ_PLL_CLOCK_INFO& info, RBQ_EDGE* new_edge,
                               int32_t primary_period, DB_OUTPUT_PORT_TYPE otype, int32_t idx);
};

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_osk_visitor(ZEP_CALL_ARGS* args);

// The default record (name 12, type 0, bounds 0) on the node of a clock-control output term.
void add_osk_clock_control_jitter(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* clock_out);
// The default records (name 1, types 0 and 3, bounds 0) on the node; a null node is ignored.
void add_osk_io_jitter(RBQ_NETLIST* netlist, RBQ_NODE* node);
// The five analytic PLL records from the jitter tables on each node that feeds the node of the
// PLL clock output term, in the order of its fanin edges.
void add_osk_pll_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_OSK_PLL* pll, GNR_ATOM_OTERM* clock_out);
