// ZEP_PYM_VISITOR, the visitor of device families 31 and 32, which takes its delays from per-atom
// timing models (kvs_gumb) where the atom timing manager has one and hands the atom to the Kaldo
// or KDQ block handler where it has none:
//   - the Liberty delay writers: GUMB_PYM_DELAYS records (eight floats in seconds) into
//     timing-netlist delays, with the arc's unateness and the device-database fallback;
//   - the class: its two switches, its routing (zep_pym_routing.def), its operations appended to
//     the virtual table (zep_pym_operations.def): the generic atoms and the model twins of the
//     core's node and edge creators;
//   - the delay sources the Kaldo build steps run with for the PYM twins of the Kaldo handlers.
// Files: zep_pym_visitor.cpp (writers, class, routing), zep_pym_visitor_generic.cpp (the
// generic atoms), zep_pym_visitor_model_arcs.cpp (the model twins), zep_pym_visitor_overrides.cpp
// (delay sources and the twins of the Kaldo handlers), zep_pym_visitor_clocks.cpp (the twins of
// the clock buffer, clock output and PLL), zep_pym_visitor_lvds.cpp (the LVDS twins).
#pragma once

#include <cstdint>
#include <memory>

#include "kvs_rbq/rbq_delay.h"
#include "zep_kaldo_visitor.h"
#include "zep_recursive_visitor.h"

class GUMB_PYM_ATOM_MODEL;
class GUMB_PYM_DELAYS;

// ---------------------------------------------------------------------------------------------
// Liberty delay writers

// The record into the cell element of the delay: the unateness first (before the lock), then under
// the lock the eight values (0..3 the minimum, 4..7 the maximum of transitions 3..6), each in
// picoseconds on its own, or, when the timing netlist keeps one basic delay per arc, one value
// for all eight: the smallest valid minimum (the timing manager's rise/fall mode 1) or the
// largest valid maximum, 0x80000001 when the group has none.
void zep_pym_set_rbq_delay_from_liberty(RBQ_DELAY* delay, RBQ_UNATENESS unateness, const GUMB_PYM_DELAYS* record);
// The unateness of the atom's arc (input type, index 0) -> (output type, index 0): the timing
// manager's answer when both terms are connected and the atom is neither a register (33) nor of
// type 65, else the compiler utility's.
RBQ_UNATENESS zep_pym_get_arc_unateness(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                        DB_OUTPUT_PORT_TYPE output_type);
// The atom-library unateness as the timing netlist's (0 -> 1, 1 -> 2, 2 and 3 -> 0; 3 with a
// debug line); any other value is the internal error "Unsupported unate result".
RBQ_UNATENESS zep_pym_gnr_to_rbq_unateness(int32_t gnr_unateness);

// Each writes the record of one arc of the atom into the delay with the arc's unateness. Without
// a record: with `zep_allow_kdq_tnode_fallback` on (each writer reads it once, on its first
// missing record) a warning and the atom's device-database delay of the arc; off, an internal
// error.
void zep_pym_add_liberty_delay(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to,
                               RBQ_DELAY* delay, const GUMB_PYM_DELAYS* record);
void zep_pym_add_liberty_delay_buried_to_output(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                                                DB_OUTPUT_PORT_TYPE to, RBQ_DELAY* delay,
                                                const GUMB_PYM_DELAYS* record);
void zep_pym_add_liberty_delay_input_to_buried(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from,
                                               DB_BURIED_PORT_TYPE to, RBQ_DELAY* delay,
                                               const GUMB_PYM_DELAYS* record);
void zep_pym_add_liberty_delay_buried_to_buried(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                                                DB_BURIED_PORT_TYPE to, RBQ_DELAY* delay,
                                                const GUMB_PYM_DELAYS* record);
// The same on an edge's delay; nothing at all for a null edge.
void zep_pym_add_liberty_edge_delay(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE from,
                                    DB_OUTPUT_PORT_TYPE to, const GUMB_PYM_DELAYS* record);
void zep_pym_add_liberty_edge_delay_input_to_buried(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE from,
                                                    DB_BURIED_PORT_TYPE to, const GUMB_PYM_DELAYS* record);
void zep_pym_add_liberty_edge_delay_buried_to_output(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_BURIED_PORT_TYPE from,
                                                     DB_OUTPUT_PORT_TYPE to, const GUMB_PYM_DELAYS* record);

// ---------------------------------------------------------------------------------------------
// The class

// An atom's timing model, owned for the one visit that made it.
struct ZEP_PYM_MODEL_DELETER {
  void operator()(GUMB_PYM_ATOM_MODEL* model) const;
};
using ZEP_PYM_MODEL = std::unique_ptr<GUMB_PYM_ATOM_MODEL, ZEP_PYM_MODEL_DELETER>;

// Slots of the operations the class appends, from ZEP_OP_COUNT on.
enum ZEP_PYM_OPERATION_SLOT : uint32_t {
  ZEP_PYM_OP_FIRST = ZEP_OP_COUNT - 1,
#define ZEP_PYM_OP(slot, name, ret, params) ZEP_PYM_OP_##name,
#include "zep_pym_operations.def"
  ZEP_PYM_OP_END
};

class ZEP_PYM_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit ZEP_PYM_VISITOR(ZEP_CALL_ARGS* p);
  ~ZEP_PYM_VISITOR() override;

  // The operations the class appends, in slot order.
#define ZEP_PYM_OP(slot, name, ret, params) virtual ret name params;
#include "zep_pym_operations.def"

  // The visit operations of its routing.
#define ZEP_PYM_FORWARD(visit, atom_type, handler)                                            \
  void visit(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#define ZEP_PYM_OWN(visit, atom_type)                                                         \
  void visit(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#include "zep_pym_routing.def"

  // The two switches, read by the factory after the lutmask priming (at every construction).
  void read_switches();
  bool uses_liberty_delays() const { return m_use_liberty_delays; }
  bool dumps_liberty_errors() const { return m_dump_liberty_errors; }

  // The LUT RAM (atom type 40), timed from the device database: the block on the visited type's
  // term of index 0, its input registers (null without a connected input term), its virtual
  // register for the memory cells and its enable register (null when the configuration has
  // none).
  void build_pym_hram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge);
  RBQ_NODE* create_hram_input_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t input_index,
                                       DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE output_type,
                                       int32_t output_index);
  RBQ_NODE* create_hram_virtual_dff(GNR_ATOM_NODE* atom);
  RBQ_NODE* create_hram_enable_dff(GNR_ATOM_NODE* atom);

  // Whether the process's timing manager has a model for the atom.
  static bool has_model(GNR_ATOM_NODE* atom);
  // The atom's model for the visited term (or the atom alone); an atom without one is the
  // internal error "atom_model != NULL".
  static ZEP_PYM_MODEL create_model(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);

 private:
  // Runs a Kaldo handler's row after its entry checks with the delays of the atom's model (made
  // for `model_term`, or the atom alone) and the source's differences: the build question, the
  // build steps with the source, the hand-over.
  template <class SOURCE>
  void run_row_with_model(const ZEP_KALDO_FRAME& frame, const ZEP_KALDO_HANDLER_FRAME& row,
                          GNR_ATOM_OTERM* model_term);
  // The LUT RAM's nodes and edges once its frame builds.
  void build_pym_hram_nodes(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* oterm);
  // The node of a term, or null.
  RBQ_NODE* node_of(const GNR_ATOM_OTERM* oterm) const;
  // For each input term of the atom that exists, is connected and has a source (term order):
  // the zero-delay edge of unknown unateness into the node (create_data_edge_fixed_delay_unate,
  // which queues the source), then `on_edge` (edge, term, its usage) when there is one.
  template <class ON_EDGE>
  void for_each_driven_input_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_OUTPUT_PORT_TYPE otype, ON_EDGE&& on_edge);
  // The flip-flop's model path: register timing and input arcs from the model.
  void build_pym_ff_from_model(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, RBQ_NODE* node);
  // The end of an edge creator from an input term: equalization, then the term to the walk
  // (queued or visited now) outside the update-only modes.
  RBQ_EDGE* hand_term_to_walk(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool equalize, bool visit_now);
  // The input-to-buried arc from an input term written from the model (the data-to-register
  // operation with a term index).
  RBQ_EDGE* data_to_register_arc(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                 DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type, int32_t index,
                                 DB_INPUT_PORT_TYPE edge_type);
  // Adds a model parameter of the buried type to the eight cell values of the edge's delay; an
  // illegal parameter adds nothing, an illegal value stays illegal.
  void add_model_parameter(GUMB_PYM_ATOM_MODEL* model, RBQ_EDGE* edge, DB_BURIED_PORT_TYPE buried_type, int32_t id);

  bool m_use_liberty_delays = true;
  bool m_dump_liberty_errors = false;
};

// The clock, clock-enable and clear inputs of a LUT RAM register (DB_MAX_INPUT_PORT_TYPE: none):
// of the register of an input (107, 81 and 171 on DB_CLOCK0; 108 as its configuration says;
// another input is the internal error "Unhandled PYM HRAM input type\n"), and of the port-B read
// registers (one without a clock is the internal error "EC registered output has no clock").
struct ZEP_HRAM_REGISTER_PORTS {
  DB_INPUT_PORT_TYPE clock = DB_MAX_INPUT_PORT_TYPE;
  DB_INPUT_PORT_TYPE clock_enable = DB_MAX_INPUT_PORT_TYPE;
  DB_INPUT_PORT_TYPE clear = DB_MAX_INPUT_PORT_TYPE;
};
ZEP_HRAM_REGISTER_PORTS zep_pym_get_hram_input_register_ports(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type);
ZEP_HRAM_REGISTER_PORTS zep_pym_get_hram_output_register_ports(const GNR_ATOM_NODE* atom);

// The routing as data: how the class handles an atom type.
enum ZEP_PYM_HANDLING : uint8_t {
  ZEP_PYM_NOT_ROUTED,  // the base class's "unknown atom for this family"
  ZEP_PYM_FORWARDED,   // a shared block handler
  ZEP_PYM_OWN_BUILT,   // an operation of the class
  ZEP_PYM_OWN_LATER,   // an operation of the class built with the family's block overrides
};
struct ZEP_PYM_ROUTE {
  uint32_t atom_type;
  uint32_t visit_slot;
  ZEP_PYM_HANDLING handling;
  uint32_t handler_slot;  // forwarded rows; ZEP_OP_COUNT otherwise
};
// The row of an atom type (handling ZEP_PYM_NOT_ROUTED for a type without one).
ZEP_PYM_ROUTE zep_pym_route_of_atom_type(uint32_t atom_type);
uint32_t zep_pym_route_count();
// The names of the appended operations, by slot from ZEP_OP_COUNT; null past the last.
const char* zep_pym_operation_name(uint32_t slot);

// ---------------------------------------------------------------------------------------------
// Delay sources of the PYM twins of the Kaldo handlers

// The atom's model in place of the device database: each delay operation of the Kaldo steps
// becomes its model twin, with the PYM family's differences in the DDIO input's steps.
class ZEP_PYM_MODEL_DELAYS : public ZEP_KALDO_DELAY_SOURCE {
 public:
  ZEP_PYM_MODEL_DELAYS(ZEP_PYM_VISITOR& visitor, GUMB_PYM_ATOM_MODEL* model)
      : ZEP_KALDO_DELAY_SOURCE(visitor), m_pym(visitor), m_model(model) {}

  void set_register_micro_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node, GNR_ATOM_NODE* atom,
                                 bool derate) override;
  void set_cell_delay_on_fanout_edges(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                      DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom, int32_t index) override;
  RBQ_EDGE* create_clock_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                        DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  RBQ_EDGE* create_data_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                       DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  RBQ_EDGE* create_clear_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                              DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  RBQ_EDGE* create_preset_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                               DB_BURIED_PORT_TYPE buried_type) override;
  RBQ_EDGE* create_data_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                       DB_OUTPUT_PORT_TYPE output_type, int32_t index) override;
  RBQ_EDGE* create_clock_input_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                              DB_OUTPUT_PORT_TYPE output_type, int32_t index) override;
  RBQ_EDGE* create_buried_to_output_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                               DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE output_type,
                                               DB_INPUT_PORT_TYPE edge_type) override;
  RBQ_EDGE* create_data_to_output_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                 DB_OUTPUT_PORT_TYPE output_type, int32_t index) override;
  RBQ_EDGE* create_register_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                       DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  // The model's node delay is per output bit: the term's own index.
  void set_cell_delay_on_fanout_edges_of_term(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                              DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom,
                                              const GNR_ATOM_OTERM* oterm) override;
  // The DDIO input's clock-enable edges are made whatever the facade's family; it has no edge
  // from the capture register to the LOW register.
  bool ddio_in_has_clock_enable_edges() override { return true; }
  bool ddio_in_has_capture_to_low_edge() override { return false; }
  // The clock buffer knows enable modes 0 to 2 only.
  bool clkbuf_builds_enable_mode_3() override { return false; }
  // The LVDS transmitter's input register: the model's micro delays of buried type 96 go onto
  // the output register (again, or in place of its type-21 ones), then the register's clock arc
  // 33 -> 17 from the model.
  void clock_lvds_tx_input_register(GNR_ATOM_NODE* atom, RBQ_NODE* input_reg, RBQ_NODE* output_node) override;
  // The memory-interface blocks: the DQS delay chain's DB_DFF_IN register needs input 74 too;
  // the IO output registers have no edges from their input registers; the configuration blocks
  // build as with both configuration-arc flags set; the output phase alignment's data-out
  // register always has its node delay.
  bool dqs_delay_chain_builds_dff_in(GNR_ATOM_NODE* atom) override;
  bool io_output_registers_link_input_registers() override;
  bool config_blocks_ignore_arc_flags() override;
  bool output_phase_alignment_node_delay_in_family_51() override;
  const char* report_file(const char* step_file) override;

 protected:
  ZEP_PYM_VISITOR& pym() const { return m_pym; }
  GUMB_PYM_ATOM_MODEL* model() const { return m_model; }

 private:
  ZEP_PYM_VISITOR& m_pym;
  GUMB_PYM_ATOM_MODEL* m_model;
};

// The device database with the PYM flip-flop's differences: its micro delays are not derated
// and its physical implementations are those of the PYM register.
class ZEP_PYM_DEVICE_DELAYS : public ZEP_KALDO_DEVICE_DELAYS {
 public:
  using ZEP_KALDO_DEVICE_DELAYS::ZEP_KALDO_DEVICE_DELAYS;
  bool ff_derates_micro_delays() override { return false; }
  ZEP_FF_PRESET ff_preset_of(int32_t phys_impl) override;
  const char* report_file(const char* step_file) override;
};

// The two-register block with a model: its 520 register (built only when the atom has input 385)
// takes its micro delays and input arcs from the model and its node delay from the device
// database; its 357 register is the device database's.
class ZEP_PYM_REGISTER_BLOCK_DELAYS : public ZEP_PYM_MODEL_DELAYS {
 public:
  using ZEP_PYM_MODEL_DELAYS::ZEP_PYM_MODEL_DELAYS;
  void set_register_micro_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node, GNR_ATOM_NODE* atom,
                                 bool derate) override;
  void set_cell_delay_on_fanout_edges(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                      DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom, int32_t index) override;
  RBQ_EDGE* create_clock_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                        DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  RBQ_EDGE* create_data_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                       DB_BURIED_PORT_TYPE buried_type, int32_t index) override;
  bool register_block_builds_520(GNR_ATOM_NODE* atom) override;
};

// Runs a Kaldo handler's steps with the delay source SOURCE on the atom's timing model, made once
// the frame has decided to build (for the atom and its visited term, or for the atom alone) and
// deleted after the steps.
template <class SOURCE>
class ZEP_PYM_MODEL_RUNNER : public ZEP_KALDO_STEPS_RUNNER {
 public:
  ZEP_PYM_MODEL_RUNNER(ZEP_PYM_VISITOR& visitor, bool for_visited_term)
      : m_visitor(visitor), m_for_visited_term(for_visited_term) {}
  void run(const ZEP_KALDO_FRAME& frame, const std::function<void(ZEP_KALDO_STEPS&)>& build) override {
    const ZEP_PYM_MODEL model =
        ZEP_PYM_VISITOR::create_model(frame.atom(), m_for_visited_term ? frame.visited_term() : nullptr);
    SOURCE delays(m_visitor, model.get());
    ZEP_KALDO_STEPS steps(delays, frame.atom(), frame.visited_term());
    build(steps);
  }

 private:
  ZEP_PYM_VISITOR& m_visitor;
  bool m_for_visited_term;
};

// ---------------------------------------------------------------------------------------------

template <class SOURCE>
void ZEP_PYM_VISITOR::run_row_with_model(const ZEP_KALDO_FRAME& frame, const ZEP_KALDO_HANDLER_FRAME& row,
                                         GNR_ATOM_OTERM* model_term) {
  if (frame.should_build(row.question)) {
    const ZEP_PYM_MODEL model = create_model(frame.atom(), model_term);
    SOURCE delays(*this, model.get());
    (ZEP_KALDO_STEPS(delays, frame.atom(), frame.visited_term()).*row.build)();
  }
  frame.hand_over(row);
}
