// ZEP_PREVAN_VISITOR, the visitor of the Prevan device family (family value 30). Its logical
// atoms (logic cells, registers, IO, DSP, RAM, PLL, clock control, LVDS, DLL, JTAG) take their
// delays from the Prevan timing models (kvs_mdv) rather than from the atoms' own delay lookups;
// its physical atoms (the placed form of the same primitives) are either timed through a logical
// atom that the mapper builds for one visit, or get nodes of their own without timing models.
// The class appends 18 operations of its own (ZEP_PREVAN_APPENDED_OPERATIONS, in slot order):
// named nodes, observable registers, the routing-element input index and device-timing-model
// delays of DSP arcs, and node and edge creators whose delays come from a physical-atom model.
// Beside the class: the cell-delay writers (zep_prevan_visitor_delays.cpp) and the clocking of
// RAM registers (zep_prevan_visitor_operations.cpp).
#pragma once

#include <cstdint>

#include "zep_recursive_visitor.h"

class CUT_UTIL;
class DEV_KZ_INFO;
class MDV_PHYSICAL_ATOM_MODEL;
class MDV_RAM;

// The appended operations in slot order (the first takes slot ZEP_OP_COUNT).
#define ZEP_PREVAN_APPENDED_OPERATIONS(X)                                                            \
  X(create_named_node_for_oterm) X(create_observable_register_for_iterm) X(get_re_input_index_for_iterm) \
  X(get_mac_lqr_arc_delay) X(create_physical_output_nodes) X(create_ec_output_register_edges)          \
  X(create_ec_input_register) X(set_physical_micro_delays) X(create_buried_edge_into_register)         \
  X(create_buried_edge_into_comb) X(create_buried_to_output_edge) X(create_input_to_output_edge)       \
  X(create_buried_to_buried_edge) X(create_comb_input_edge) X(create_physical_port_clock_edge)         \
  X(create_physical_register_data_edge) X(create_physical_register_clock_edge)                          \
  X(create_physical_register_clear_edge)

class ZEP_PREVAN_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_PREVAN_VISITOR() override;

  // ---- Visit operations of the Prevan atom types ----
  // Logic cells and the register (types 328, 326, 327).
  void visit_prevan_ff(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_lcell_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                               RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_comb_cell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge) override;
  // IO, DSP, RAM, PLL, LVDS and clock control (types 333, 335, 336, 350, 338, 353, 356, 343).
  void visit_prevan_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_ec(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  // JTAG (361) and DLL (341): the base handlers, unchanged.
  void visit_prevan_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_lvds_rx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_lvds_tx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_dll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge) override;
  // A timing start point (359).
  void visit_prevan_source(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                           RBQ_EDGE* original_visitor_wex_edge) override;
  // Physical atoms timed through the logical atom the mapper builds (334, 331, 329, 330, 344).
  void visit_prevan_physical_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_physical_reg(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_physical_lcell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_physical_comb_cell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                       RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_physical_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge) override;
  // Physical atoms with nodes of their own: PLL pass-through (339, 340, 346), RAM (351, 352)
  // and every other physical atom.
  void visit_prevan_physical_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                 RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_physical_ec(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_prevan_physical_other(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) override;

  // ---- Edge hooks of the DSP registers (clock, clock enable, clear) ----
  RBQ_EDGE* create_family_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                     DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  RBQ_EDGE* create_family_clear_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                     DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  RBQ_EDGE* create_family_enable_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                      DB_BURIED_PORT_TYPE buried_type, int32_t index) override;

  // ---- The appended operations, in slot order ----
  // The combinational node of the output term, named "<output port-type name>[<index>]" under
  // the atom's instance name unless its node info has a name already.
  virtual RBQ_NODE* create_named_node_for_oterm(GNR_ATOM_OTERM* oterm);
  // A register node without output term for the input term, named
  // "DB_OBSERVABLE_<input port-type name>_REGOUT[<index>]" under the atom's instance name.
  virtual RBQ_NODE* create_observable_register_for_iterm(GNR_ATOM_ITERM* iterm);
  // Which of the four routing-element inputs of its block port (0 to 3) feeds the input term.
  virtual int32_t get_re_input_index_for_iterm(GNR_ATOM_ITERM* iterm);
  // The device timing model's delays of a DSP clock, clear or clock-enable arc into a register:
  // (rise, fall, rise, fall). A missing delay is fatal after a warning.
  virtual bool get_mac_lqr_arc_delay(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE to_type,
                                     int32_t index, int32_t delays[4]);
  // The nodes of output terms (type, 0 .. count - 1): entry i null for a missing term or (unless
  // `include_unconnected`) one without fanout; registers take the model's micro delays and node
  // delay (an update-only run rewrites one fanout edge instead).
  virtual void create_physical_output_nodes(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                            DB_OUTPUT_PORT_TYPE output_type, int32_t count,
                                            DB_BURIED_PORT_TYPE buried_type, bool is_register,
                                            bool include_unconnected, ZEP_NODE_VECTOR& nodes);
  // The clock-enable, clock and clear edges of the RAM's output registers.
  virtual void create_ec_output_register_edges(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                               ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE buried_type);
  // The register of a RAM input term, on its observable output term, with its data,
  // clock-enable and clock edges; null for a missing or unused term.
  virtual RBQ_NODE* create_ec_input_register(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                             DB_INPUT_PORT_TYPE input_type, int32_t index,
                                             DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE observable_type);
  // The model's tco, tsu, th, tch and tcl of the node's output term; each must be legal.
  virtual void set_physical_micro_delays(MDV_PHYSICAL_ATOM_MODEL* model, RBQ_NODE* node);
  // Edges from one node to every register (non-register) node of the vector.
  virtual void create_buried_edge_into_register(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                RBQ_NODE* source, DB_BURIED_PORT_TYPE from, ZEP_NODE_VECTOR& nodes,
                                                DB_BURIED_PORT_TYPE to);
  virtual void create_buried_edge_into_comb(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model, RBQ_NODE* source,
                                            DB_BURIED_PORT_TYPE from, ZEP_NODE_VECTOR& nodes,
                                            DB_OUTPUT_PORT_TYPE output_type);
  // Edges between two nodes of the atom with the model's delay; null when none is made.
  virtual RBQ_EDGE* create_buried_to_output_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                 RBQ_NODE* source, RBQ_NODE* destination,
                                                 DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE output_type,
                                                 DB_INPUT_PORT_TYPE edge_type);
  virtual RBQ_EDGE* create_input_to_output_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                RBQ_NODE* source, RBQ_NODE* destination,
                                                DB_INPUT_PORT_TYPE input_type, DB_OUTPUT_PORT_TYPE output_type);
  virtual RBQ_EDGE* create_buried_to_buried_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                 RBQ_NODE* source, RBQ_NODE* destination, DB_BURIED_PORT_TYPE from,
                                                 DB_BURIED_PORT_TYPE to, DB_INPUT_PORT_TYPE edge_type);
  // Edges from an input term of the atom with the model's delay; the term is visited at once
  // (combinational) or queued (registers) in a full build. Null when none is made.
  virtual RBQ_EDGE* create_comb_input_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model, RBQ_NODE* node,
                                           DB_INPUT_PORT_TYPE input_type, DB_OUTPUT_PORT_TYPE output_type,
                                           int32_t index);
  virtual RBQ_EDGE* create_physical_port_clock_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                    RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                    DB_BURIED_PORT_TYPE buried_type, int32_t index);
  virtual RBQ_EDGE* create_physical_register_data_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                       RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                       DB_BURIED_PORT_TYPE buried_type, int32_t index);
  virtual RBQ_EDGE* create_physical_register_clock_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                        RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                        DB_BURIED_PORT_TYPE buried_type, int32_t index);
  virtual RBQ_EDGE* create_physical_register_clear_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                        RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                        DB_BURIED_PORT_TYPE buried_type, int32_t index);

 private:
  // A physical atom visited through its logical atom: `logical_type` is the type the mapper's
  // atom must have, `visit` the logical visit operation (called virtually).
  using VISIT = void (ZEP_PREVAN_VISITOR::*)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*);
  void visit_mapped(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                    int32_t logical_type, VISIT visit);
  // Step 4 of the combinational cell (also the LUT cell that is no latch).
  void build_prevan_comb_cell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
  // The LUT cell that its cell record makes a latch.
  void build_prevan_latch(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, DEV_KZ_INFO* kz_info, int32_t id);
  // The end of the cells' visits: the visited term's node must exist; it takes the waiting edge.
  void hand_over_required_node(GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge);
  // The hand-over of the physical RAM and other visits (warning when the term has no node).
  void hand_over_or_warn(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge);
  // An edge from an input term into a node whose output-term binding is cleared around the
  // creation (the atom is then not asked whether the input reaches the term); queued outside
  // the update-only modes.
  RBQ_EDGE* create_unbound_iterm_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, GNR_ATOM_ITERM* iterm, bool clock);
  // The pass-through node and edge of one output term of a physical PLL.
  void build_pll_pass_through_term(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
  // The RAM block from its physical-atom timing model, and its register-to-port edges.
  struct ZEP_EC_PORT_NODES {
    ZEP_NODE_VECTOR out;
    bool registered;
    DB_OUTPUT_PORT_TYPE out_type;
    DB_BURIED_PORT_TYPE out_reg;
    int32_t width;
  };
  void build_prevan_ec(GNR_ATOM_NODE* atom, const CUT_UTIL& cut_util);
  void feed_prevan_ec_port(GNR_ATOM_NODE* atom, MDV_RAM* ram, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried,
                           ZEP_EC_PORT_NODES& port);
  void feed_prevan_ec_bit(GNR_ATOM_NODE* atom, MDV_RAM* ram, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried,
                          ZEP_EC_PORT_NODES& port, int32_t bit);
  // The accumulator feedback edges of the DSP output stage into one result node.
  void create_prevan_mac_feedback_edges(GNR_ATOM_NODE* atom, const ZEP_NODE_VECTOR& nodes, uint32_t width, RBQ_NODE* n,
                                        DB_BURIED_PORT_TYPE dff);
};

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_prevan_visitor(ZEP_CALL_ARGS* args);

// ---- Cell-delay writers (zep_prevan_visitor_delays.cpp) ----
// Four-value arrays: entry i is the delay of transition i + 3 (rise-rise, rise-fall, fall-rise,
// fall-fall), written to both corners of the cell element.
// An input-to-output edge: unateness from the Prevan timing model (the compiler utility's when
// the model does not know it, or when `use_compiler_unateness`).
void set_prevan_cell_delay(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE itype, DB_OUTPUT_PORT_TYPE otype,
                           const int32_t delays[4], bool use_compiler_unateness);
// An input-to-register edge: unateness from the compiler utility.
void set_prevan_cell_delay_to_buried_port(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE itype,
                                          DB_BURIED_PORT_TYPE btype, const int32_t delays[4]);
// The rise and fall delays the physical model gives the output term of `node` (the delay's
// destination) for the arc, on both corners; an invalid one prints the atom's configuration and
// falls back to the atom's own delay. The input-to-register form adds `extra` to both values.
void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to);
void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to);
void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to);
void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to, int32_t extra);
// The largest (smallest) of the four values that are not 0x80000001; 0x80000001 when all are.
int32_t zep_max_of_four_delays(const int32_t delays[4]);
int32_t zep_min_of_four_delays(const int32_t delays[4]);

// ---- Cell records and RAM register clocking (zep_prevan_visitor_operations.cpp) ----
// Whether a port of the record's input ports of that port type is inverted.
bool is_kz_input_port_inverted(DEV_KZ_INFO* kz_info, int32_t id, DB_INPUT_PORT_TYPE port);
// The register type and observable output type of a RAM input register by its input type
// (zep_prevan_visitor_ram.cpp); another input type is fatal ("Unknown EC input type %d").
void get_prevan_ec_input_dff_types(DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE* buried_type,
                                   DB_OUTPUT_PORT_TYPE* observable_type);
// The clock and clock-enable input types of the register of a RAM input term (9662: none).
void get_prevan_ec_input_register_controls(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm, DB_INPUT_PORT_TYPE* dff_clock,
                                           DB_INPUT_PORT_TYPE* dff_clock_enable);
// The clock, clock-enable and clear input types of the register of a RAM output term.
void get_prevan_ec_output_register_controls(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE* dff_clock,
                                            DB_INPUT_PORT_TYPE* dff_clock_enable, DB_INPUT_PORT_TYPE* dff_clear);

// ---- Jitter records of the clock sources and pins (zep_prevan_visitor_pll.cpp) ----
// Each adds records only to a node that has none yet; fixed values take the extended-temperature
// value when the part's range asks for it (asked again for each value).
class CMP_FACADE;
class GNR_ATOM_PLL_NODE;
// (12, 0, +25, -25) (extended: 30) on the node of a clock-control output term; no node: nothing.
void add_prevan_clock_control_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_OTERM* clock_out);
// (1, 0, +100, -100) (extended: 115), then (1, 3, 0, 0) on an input pin's node; null: nothing.
void add_prevan_io_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, RBQ_NODE* node);
// (2, 0, +100, -100) (extended: 115) on an output pin's node; null: nothing.
void add_prevan_output_pin_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, RBQ_NODE* node);
// The five analytic records from the jitter tables on each source node of the PLL clock output
// term's node, in the order of its fanin edges.
void add_prevan_pll_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_PLL_NODE* pll, GNR_ATOM_OTERM* clock_out);
