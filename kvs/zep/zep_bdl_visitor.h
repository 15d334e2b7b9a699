// ZEP_BDL_VISITOR, the visitor of the BDL device family (family value 56): logic cells, IO and
// DDIO pins, the DSP multiplier and output stage, the RAM block, the PLL, LVDS transmitters and
// receivers, the transceiver receiver and its phase-compensation FIFO, source-only and register
// blocks, and two atoms of other device lines the family's devices carry: the Brimot IO and the
// Galvorn IO and user flash memory (zep_galvorn_visitor.cpp).
//
// Sources by concern: zep_bdl_visitor.cpp (the class, logic cell, IO, DDIO and Brimot IO),
// zep_bdl_visitor_dsp.cpp, zep_bdl_visitor_ram.cpp, zep_bdl_visitor_clocks.cpp (PLL, LVDS,
// transceiver receiver, FIFO, source-only and register blocks), zep_galvorn_visitor.cpp.
#pragma once

#include <cstdint>

#include "db_gnr_atom/gnr_atom.h"
#include "zep_recursive_visitor.h"

class GNR_ATOM_BDL_IO;
class GNR_ATOM_BRIMOT_IO;
class GNR_ATOM_BDL_EC;
class GNR_ATOM_BDL_PLL;
class GNR_ATOM_BDL_LVDS_RX;
class GNR_ATOM_BDL_LVDS_TX;
class GNR_ATOM_BDL_CDR_RX;

class ZEP_BDL_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_BDL_VISITOR() override;

  // ---- Visit operations of the base table that the family replaces ----
  void visit_galvorn_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                        RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_galvorn_unvm(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_lcell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                       RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_io(GNR_ATOM_BDL_IO* atom, GNR_ATOM_OTERM* original_oterm,
                    RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_ddio_io(GNR_ATOM_BDL_IO* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_brimot_io(GNR_ATOM_BRIMOT_IO* atom, GNR_ATOM_OTERM* original_oterm,
                       RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_ec(GNR_ATOM_BDL_EC* atom, GNR_ATOM_OTERM* original_oterm,
                    RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_pll(GNR_ATOM_BDL_PLL* atom, GNR_ATOM_OTERM* original_oterm,
                     RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_lvds_tx(GNR_ATOM_BDL_LVDS_TX* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_lvds_rx(GNR_ATOM_BDL_LVDS_RX* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_source_23(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                           RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_register_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_untimed(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_source_25(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                           RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_cdr_rx(GNR_ATOM_BDL_CDR_RX* atom, GNR_ATOM_OTERM* original_oterm,
                        RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_phase_comp_fifo(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_bdl_source_21(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                           RBQ_EDGE* original_visitor_wex_edge) override;

  // ---- Appended after the base operations, in this order ----

  // Every input edge of a logic cell's register node: the LUT feedback or the LUT data inputs,
  // then the register's own inputs; `use_constant_lut_delay` adds the TDC delays of the LUT inputs.
  virtual void build_lcell_register_inputs(GNR_ATOM_NODE* atom, RBQ_NODE* reg_node, bool use_constant_lut_delay);
  // The four modes of the DSP output stage (atom bits 30, 31, 33/35, 37).
  virtual void build_mac_out_output_only(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge);
  virtual void build_mac_out_accumulator(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge);
  virtual void build_mac_out_adder(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge);
  virtual void build_mac_out_multiply_36bit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                            RBQ_EDGE* original_visitor_wex_edge);
  // The LVDS receiver with and without dynamic phase alignment.
  virtual void build_lvds_rx_dpa(GNR_ATOM_BDL_LVDS_RX* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge);
  virtual void build_lvds_rx_no_dpa(GNR_ATOM_BDL_LVDS_RX* atom, GNR_ATOM_OTERM* original_oterm,
                                    RBQ_EDGE* original_visitor_wex_edge);
  // An edge from the input term (edge_input_type, 0) into `node` whose delay is the atom's delay
  // from delay_input_type to buried_type; null when that delay is illegal or the term unusable.
  virtual RBQ_EDGE* add_input_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE edge_input_type,
                                         DB_INPUT_PORT_TYPE delay_input_type, DB_BURIED_PORT_TYPE buried_type);

  // Which pin atom the shared IO body builds (the three differ in a few listed steps).
  enum IO_KIND : uint8_t { BDL_IO, BDL_DDIO_IO, BRIMOT_IO };

 protected:
  // The body shared by the BDL IO, the DDIO IO and the Brimot IO.
  void build_bdl_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                    IO_KIND kind);
  // The hand-over at the end of a visit whose visited term may have no node: the node takes the
  // waiting edge; without a node the edge goes (it would have no source), with a debug line.
  void hand_over_or_drop(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge);
};
