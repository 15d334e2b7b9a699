// ZEP_OSK_VISITOR, the visitor of the OSK device family (family value 6): logic cells, registers,
// IOs, DSP blocks, PLLs, LVDS receivers and transmitters, the remote-update block and the
// source-only atoms, and in the same class the TorvexIIGX transceiver atoms
// (zep_torvexiigx_visitor.cpp); its RAM block, clock control and DLL go to the shared handlers of the base
// class written with this family (build_ec_ram, build_clkctrl, build_dll). Also the jitter
// records that its IO, PLL and clock-control handlers (and those of the families that share
// them) attach to timing nodes; a node gets records only while it has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>

#include "zep_recursive_visitor.h"

class CMP_FACADE;
class RBQ_NETLIST;
class RBQ_NODE;
class GNR_ATOM_OTERM;
class GNR_ATOM_OSK_PLL;
class GNR_ATOM_ITERM;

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

  // The TorvexIIGX transceiver atoms (zep_torvexiigx_visitor.cpp).
  void visit_torvexiigx_hssi_refclk_divider(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                            RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_torvexiigx_hssi_cmu_clock_divider(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_torvexiigx_source(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                               RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_torvexiigx_hssi_cmu(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_torvexiigx_hssi_cmu_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_torvexiigx_hssi_tx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_torvexiigx_hssi_rx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge) override;

  // The input period of the PLL that a reference clock feeds: searched in the fanout of `oterm`
  // for a CMU PLL, an OSK PLL's clock input, or (below depth 2) through a clock-control block;
  // the period found is divided by the divider's factor (an illegal one stays illegal). False
  // when no such PLL is found.
  bool get_hssi_refclk_input_period(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, int32_t refclk_multiply_period_by,
                                    int32_t& period, int32_t depth);

 private:
  // The transmitter's serializer registers for its data output; answers the output's node.
  RBQ_NODE* build_osk_lvds_tx_serializer(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
  // The feedback edges of the DSP output stage into one result node.
  void create_osk_mac_feedback_edges(GNR_ATOM_NODE* atom, const ZEP_NODE_VECTOR& nodes, uint32_t width, RBQ_NODE* n,
                                     DB_BURIED_PORT_TYPE dff);
};

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_osk_visitor(ZEP_CALL_ARGS* args);

// ---- Bodies of this family's handlers that other families reuse (the MerlokII and TorvexIIGX
// handlers); each takes the visitor it runs on. ----

// A combinational cell: the visit opening, a combinational node for the visited term, a data
// edge from each input type in order into it, the pass-through mark of a logic cell when asked,
// and the hand-over of the waiting edge.
struct ZEP_COMB_CELL {
  ZEP_VISIT_OPENING opening;
  const int32_t* inputs;
  size_t input_count;
  bool mark_pass_through;
};
void zep_build_comb_cell(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge, const ZEP_COMB_CELL& cell);
// A register cell (buried register 28 behind DB_REG_OUT): clock, clear, four data inputs, clock
// enable and the DB_ASYNCH_DATA preset, and the DB_ASYNCH_LOAD preset where the family has it.
void zep_build_register_cell(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge, const ZEP_VISIT_OPENING& opening,
                             bool asynch_load_preset);
// A source-only atom: a combinational node without input edges for a connected visited term.
void zep_build_source_only_atom(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge, const ZEP_VISIT_OPENING& opening);

// The input side of an IO pin (OSK and Prevan): the combinational input with its pin jitter, the
// input register (or the gated-DQS register behind the registered output), the two DDIO input
// registers, the DQS bus (through a node named after a DQS atom), the DFT delay-control output
// and the registers' controls. The family's rules make the combinational nodes and the jitter.
// Internal errors report at the caller's place.
class GNR_ATOM_IO_NODE;
using ZEP_NODE_FOR_OTERM = RBQ_NODE* (*)(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_OTERM* oterm);
struct ZEP_IO_INPUT_RULES {
  ZEP_NODE_FOR_OTERM comb_node;                               // the node of a combinational output
  void (*io_jitter)(ZEP_RECURSIVE_VISITOR* v, RBQ_NODE* node);  // the combinational input's jitter
};
void zep_build_io_input_side(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, const GNR_ATOM_IO_NODE* modes, RBQ_NODE* io,
                             const ZEP_IO_INPUT_RULES& rules,
                             std::source_location where = std::source_location::current());
// The unbroken run of grounded low bits of a DSP multiplier's operand `data` (`width` bits), by
// the data-source mode of its sign control `select`: 0 tests `data`, 1 tests `scan`, 2 counts a
// bit only when both are grounded; any other mode is an internal error at the caller's place.
uint16_t zep_count_grounded_low_bits(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE data,
                                     DB_INPUT_PORT_TYPE scan, DB_INPUT_PORT_TYPE select, uint16_t width,
                                     std::source_location where = std::source_location::current());
// The register type and observable output type of a RAM block's input register by its input
// type; any other input type prints "Unknown EC input type %d" and reports it at the caller's
// place (the outputs first set to 287 and 10382).
void zep_get_ec_input_dff_types(DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE& buried,
                                DB_OUTPUT_PORT_TYPE& observable,
                                std::source_location where = std::source_location::current());
// The output side of an IO pin: output-enable and output-data paths, each straight or through
// its register; with `ddio_and_extended_oe`, the DDIO output registers (atom bits 25, 26) and
// the extended output-enable register where the atom asks for them.
void zep_build_io_output_side(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, const GNR_ATOM_IO_NODE* modes, RBQ_NODE* io,
                              bool ddio_and_extended_oe, std::source_location where = std::source_location::current());
// The end of an IO visit: the waiting edge goes to the visited term's node, which must exist
// ("ERROR: Unsupported I/O output type %s[%d]") and be bound to the term.
void zep_hand_over_io_edge(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* io_oterm,
                           RBQ_EDGE* original_visitor_wex_edge,
                           std::source_location where = std::source_location::current());

// Clock control: the clock output fed by four input clocks and two clock-select lines, unless
// the enable is tied to 0, and a driven enable's path: always its register on the inverted
// clock (the OSK block), or as the enable mode parameter (42) says (the MerlokII block: 0 an
// output node at the enable's observable term, 1 the register).
enum ZEP_CLKCTRL_ENABLE : uint8_t { ZEP_CLKCTRL_ENABLE_REGISTER, ZEP_CLKCTRL_ENABLE_BY_MODE_PARAMETER };
void zep_build_clock_control(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge, ZEP_CLKCTRL_ENABLE enable);

// A PLL's clock outputs: for each clock output node, its DB_CLOCK edges from the primary input
// clock and (when used) the other one, its clock record (the other clock's period first) and the
// PLL's delay on both edges, then the input terms queued. The family's rules say which outputs
// have records and where the periods come from.
class GNR_ATOM_PLL_NODE;
struct ZEP_PLL_CLOCK_INPUTS {
  int p = 0;                        // index of the primary input clock
  GNR_ATOM_ITERM* primary = nullptr;
  GNR_ATOM_ITERM* second = nullptr;  // (DB_CLOCK, 1 - p)
  bool second_used = false;
};
struct ZEP_PLL_CLOCK_RULES {
  bool enable_and_vco_outputs;  // enable and VCO outputs have records of their own (OSK)
  bool periods_from_cut;        // input and lock periods from CUT_PLL_UTIL (MerlokII), else the atom's
  bool tdc_note;                // the TDC mode's note on the primary clock's delay
  // The clock edges' rise and fall delays and the record's value from the atom's timing model,
  // by the output's model port (Prevan), else the atom's one indexed port delay.
  bool delays_from_timing_model = false;
  // The accuracy switch on gives an enable output the exact duty ratio (Prevan), else the
  // truncated percentage.
  bool exact_duty_when_accurate = false;
};
void zep_build_pll_clock_outputs(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_PLL_NODE* pll, const ZEP_NODE_VECTOR& clock_nodes,
                                 const ZEP_PLL_CLOCK_INPUTS& inputs, const ZEP_PLL_CLOCK_RULES& rules,
                                 std::source_location where = std::source_location::current());
// The nodes of a PLL's connected output terms, in term order: clock outputs (as `is_clock`
// says) are appended to `clock_nodes`; enable outputs 110, 112, 113 get a clock edge from the
// primary input clock `p`; 250, 257 to 259 a node only; 13, 109, 111 a node and a "not timing
// analyzed" warning; any other is an internal error. `node_for` makes the node of a non-clock
// output.
using ZEP_PLL_IS_CLOCK = bool (*)(GNR_ATOM_PLL_NODE* pll, GNR_ATOM_OTERM* oterm);
void zep_build_pll_output_nodes(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_PLL_NODE* pll, int p, ZEP_PLL_IS_CLOCK is_clock,
                                ZEP_NODE_FOR_OTERM node_for, ZEP_NODE_VECTOR& clock_nodes,
                                std::source_location where = std::source_location::current());
// The PLL's scan register "SCAN_DFF" (buried 101) when scan data input 182 is used: its edge to a
// connected scan output 250, clock 180, data 182 to 184 and its self edge of type 19.
void zep_build_pll_scan_register(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_PLL_NODE* pll);
// The end of a PLL visit: the waiting edge goes to the visited term's node; without a node it is
// deleted with the warning "Warning: Unsupported PLL output type %s[%d]".
void zep_hand_over_pll_edge(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* pll, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge);

// The default record (name 12, type 0, bounds 0) on the node of a clock-control output term.
void add_osk_clock_control_jitter(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* clock_out);
// The default records (name 1, types 0 and 3, bounds 0) on the node; a null node is ignored.
void add_osk_io_jitter(RBQ_NETLIST* netlist, RBQ_NODE* node);
// The five analytic PLL records from the jitter tables on each node that feeds the node of the
// PLL clock output term, in the order of its fanin edges.
void add_osk_pll_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_PLL_NODE* pll, GNR_ATOM_OTERM* clock_out);
// Whether the node has no jitter record yet (its range in the manager is empty).
class RBQ_JITTER_INFO_MANAGER;
bool zep_node_has_no_jitter(const RBQ_JITTER_INFO_MANAGER* jitter, const RBQ_NODE* node);
