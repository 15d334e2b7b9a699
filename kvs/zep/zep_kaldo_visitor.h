// ZEP_KALDO_VISITOR, the visitor of device family 51, and the parts of the shared block handlers
// written with it that other families reuse:
//   - the class: no timing code of its own, one forwarder per atom type to a shared block handler
//     of the base visitor (zep_kaldo_routing.def);
//   - ZEP_KALDO_FRAME, the frame every shared block handler runs: entry checks, the question
//     whether to build, and the hand-over of the waiting interconnect edge, with their variants,
//     on the core's visit opening (check_visit_entry, hand_over_if_built, wire_edge_from_source);
//   - ZEP_KALDO_DELAY_SOURCE, where a handler's build steps take their delays from, and the few
//     steps a family that runs them with other delays changes;
//   - ZEP_KALDO_STEPS, the build steps of the handlers, run with a delay source.
// A handler is a frame around its steps run with the device database's delays; the PYM family
// runs the same steps with a source that answers from the atom's timing model.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <span>

#include "zep_recursive_visitor.h"

class ZEP_KALDO_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_KALDO_VISITOR() override;

  // Each forwards to its handler as a virtual operation, with its three arguments unchanged, so
  // a class that overrides a handler gets its own version through the same forwarder.
#define ZEP_KALDO_FORWARD(visit, atom_type, handler) \
  void visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#include "zep_kaldo_routing.def"

  // An atom of type 45 has no place in a Kaldo netlist.
  void visit_atom_type_45(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                          RBQ_EDGE* original_visitor_wex_edge) override;
};

// The routing as data: the handler's operation slot for an atom type the class forwards, or
// ZEP_OP_COUNT for any other type.
uint32_t zep_kaldo_handler_slot_of_atom_type(uint32_t atom_type);
// The number of forwarders.
uint32_t zep_kaldo_forwarder_count();

// ---------------------------------------------------------------------------------------------
// The frame

// The two wordings of the entry checks (atom, visited term, timing netlist).
enum ZEP_KALDO_ENTRY_CHECKS : uint8_t {
  ZEP_KALDO_CHECKS_A,  // "gnr_node != 0", "original_oterm != 0", "this->m_netlist != NULL"
  ZEP_KALDO_CHECKS_B,  // "gnr_node != NULL", "original_oterm != 0", "m_netlist != NULL"
};

// The warning of the hand-over when the visited term has no node.
inline constexpr const char* ZEP_KALDO_UNSUPPORTED_OUTPUT = "Warning: Unsupported output type %s[%d]";
// The same in the clock-buffer and PLL handlers.
inline constexpr const char* ZEP_KALDO_UNSUPPORTED_PLL_OUTPUT = "Warning: Unsupported PLL output type %s[%d]";

// The question whether to build (steps 2 and 3 of the frame).
enum ZEP_KALDO_BUILD_QUESTION : uint8_t {
  ZEP_KALDO_BUILD_DEFAULT,      // should_build_node (the visited term's node, no term)
  ZEP_KALDO_BUILD_WITH_TERM,    // should_build_node (the node, the visited term)
  ZEP_KALDO_BUILD_ALL_OUTPUTS,  // the visited term has no node yet (see should_build_all_outputs)
};

// The hand-over of the waiting edge when the visited term has no node (step 5).
enum ZEP_KALDO_HAND_OVER : uint8_t {
  ZEP_KALDO_HAND_OVER_WARNING,   // "Warning: Unsupported output type %s[%d]"
  ZEP_KALDO_HAND_OVER_SILENT,    // nothing printed
  ZEP_KALDO_HAND_OVER_REQUIRED,  // the internal error the row names
};

class ZEP_KALDO_STEPS;
class ZEP_KALDO_PLL_POLICY;
struct ZEP_JTAG_TERM;

// The frame of a handler as data: its entry checks (with the output types the visited term must
// be used as, checked between the term and the netlist when `usage_text` is given), its build
// question, its build steps and its hand-over. The handlers whose frame is no more than that are
// one row each (after ZEP_KALDO_STEPS below); a family that runs their steps with other delays
// runs the same row with its own source.
struct ZEP_KALDO_HANDLER_FRAME {
  ZEP_KALDO_ENTRY_CHECKS checks;
  int32_t usages[2];       // -1: none
  const char* usage_text;  // null: no usage check
  ZEP_KALDO_BUILD_QUESTION question;
  void (ZEP_KALDO_STEPS::*build)();
  ZEP_KALDO_HAND_OVER hand_over;
  const char* no_node_text;     // ZEP_KALDO_HAND_OVER_REQUIRED: no node for the visited term
  const char* other_term_text;  // ZEP_KALDO_HAND_OVER_REQUIRED: the node stands for another term
};
class ZEP_KALDO_DELAY_SOURCE;

// One visit of a handler: its three arguments and the frame's steps around the build. A failed
// check reports the internal error at the handler's place (where the frame was made).
class ZEP_KALDO_FRAME {
 public:
  ZEP_KALDO_FRAME(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                  RBQ_EDGE* original_visitor_wex_edge,
                  std::source_location where = std::source_location::current());

  // Steps 1 to 5 of a handler's row: its build steps run with the device database's delays, or
  // with the given source.
  void run(const ZEP_KALDO_HANDLER_FRAME& frame) const;
  void run(const ZEP_KALDO_HANDLER_FRAME& frame, ZEP_KALDO_DELAY_SOURCE& delays) const;

  // Step 1: atom, visited term, timing netlist, in the wording of the set. The second form
  // checks between the term and the netlist that the term is used as one of the output types.
  void check_entry(ZEP_KALDO_ENTRY_CHECKS set) const;
  void check_entry(ZEP_KALDO_ENTRY_CHECKS set, std::initializer_list<int32_t> usages,
                   const char* usage_text) const;
  void check_entry(const ZEP_KALDO_HANDLER_FRAME& frame) const;
  // Steps 2 and 3 as the row asks them.
  bool should_build(ZEP_KALDO_BUILD_QUESTION question) const;
  // Step 5 as the row hands over.
  void hand_over(const ZEP_KALDO_HANDLER_FRAME& frame) const;

  // Steps 2 and 3: the visited term's node and should_build_node with no term (the default) or
  // with the visited term (the with-term variant). The all-outputs variant builds when the term
  // has no node yet; in the update-only modes, where every term has its node, it asks
  // should_build_node so that the atom's delays are rewritten once per run.
  bool should_build() const;
  bool should_build_with_term() const;
  bool should_build_all_outputs() const;

  // Step 5, the hand-over of the waiting edge to the visited term's node (nothing without an
  // edge). Without a node: the warning (its format takes the term's port-type name and index),
  // nothing (silent), or the internal error `no_node_text`, and with `other_term_text` also when
  // the node stands for another term. An edge that is not handed over is deleted, so that no
  // edge stays without a source; end_early is the variant that hands nothing over.
  void hand_over(const char* warning_format = ZEP_KALDO_UNSUPPORTED_OUTPUT) const;
  void hand_over_silent() const;
  void hand_over_required(const char* no_node_text, const char* other_term_text = nullptr) const;
  void end_early() const;

  // The node the timing netlist holds for the visited term, or null.
  RBQ_NODE* visited_node() const;
  // A check of the handler's own, reported at the handler's place.
  void check(bool condition, const char* text) const {
    if (!condition) fail(text);
  }
  // Step 1 with a check list of the handler's own (the clock-select output, the PLL handlers).
  void check_opening(const ZEP_VISIT_OPENING& opening) const;
  ZEP_RECURSIVE_VISITOR& visitor() const { return m_visitor; }

  GNR_ATOM_NODE* atom() const { return m_atom; }
  GNR_ATOM_OTERM* visited_term() const { return m_oterm; }
  RBQ_EDGE* waiting_edge() const { return m_edge; }
  // The handler's place, where failed checks report.
  std::source_location where() const { return m_where; }

 private:
  [[noreturn]] void fail(const char* text) const;
  void check_entry(ZEP_KALDO_ENTRY_CHECKS set, const int32_t* usages, size_t usage_count,
                   const char* usage_text) const;
  // Deletes a waiting edge that gets no source; `announce`: with a debug line naming the visited
  // term (where the variant prints no warning of its own).
  void drop_waiting_edge(bool announce) const;

  ZEP_RECURSIVE_VISITOR& m_visitor;
  GNR_ATOM_NODE* m_atom;
  GNR_ATOM_OTERM* m_oterm;
  RBQ_EDGE* m_edge;
  std::source_location m_where;
};

// ---------------------------------------------------------------------------------------------
// Memory blocks (zep_kaldo_visitor_ram.cpp)

// The register of the atom's observable term (observable_type, observable_index) and whether it
// is new; without the term, a register synthesized as "<port name><index>" after the warning
// "Warning: NULL oterm for observable input DFF %s with port index %d", which is not new.
RBQ_NODE* zep_observable_register(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom,
                                  DB_OUTPUT_PORT_TYPE observable_type, int32_t observable_index, bool* is_new);
// The observable register of an input with its micro delays (derating false), the observable
// flag 0x20 and the data edge from (input_type, input_index).
RBQ_NODE* zep_observable_input_register(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom,
                                        DB_INPUT_PORT_TYPE input_type, int32_t input_index,
                                        DB_BURIED_PORT_TYPE register_type, DB_OUTPUT_PORT_TYPE observable_type,
                                        int32_t observable_index, bool* is_new);

// The LUT RAM's steps, shared by the Kaldo and KDQ LUT RAMs: the data output's node, an input's
// row deciding what it gets (nothing, a data edge to the output, an observable register, or the
// internal error "Unsupported lutram input type"); bit 1 of the bit vector leaves out the write
// registers of inputs 19 and 35. A variant gives its rows, whether the data output has an
// observable output register under feed-through (feed-through modes 0, 1 and 3), and its
// input-register creator (given the data node, the row and whether the block feeds through).
enum class ZEP_LUTRAM_INPUT : uint8_t { IGNORED, REGISTER, DATA, UNSUPPORTED };
struct ZEP_LUTRAM_INPUT_ROW {
  int32_t input_type;
  ZEP_LUTRAM_INPUT treatment;
  int32_t buried_type;
  int32_t observable_type;
  bool feeds_output;  // the register feeds the data output under feed-through
};
struct ZEP_LUTRAM_VARIANT {
  std::span<const ZEP_LUTRAM_INPUT_ROW> inputs;
  bool output_register;
  RBQ_NODE* (*create_input_register)(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, RBQ_NODE* data_node,
                                     const ZEP_LUTRAM_INPUT_ROW& row, int32_t index, bool feed_through);
};
void zep_run_lutram(const ZEP_KALDO_FRAME& frame, const ZEP_LUTRAM_VARIANT& variant);

// The RAM block's steps, shared by the Kaldo RAM, the KDQ RAM and the TorvexV RAM. The KDQ
// variant registers the core clock enables of both ports (outputs 127 and 128), makes its input
// registers with create_ram_observable_input_dffs, and lets the data registers of inputs 81 and 93
// (index 0) feed their port's outputs when that port returns the new data during a write. The
// TorvexV variant does the same with its own register controls (get_torvexv_ram_output_register_
// controls, create_torvexv_ram_observable_input_dffs), its register-port map, the special-term
// answer of family 48, and no register for input 43 either.
// The PYM variant registers the core clock enables whether or not their inputs are driven (the
// model's register builder decides), asks the special-term answer of family 31, and connects no
// data register of inputs 81 and 93 to the outputs.
enum ZEP_RAM_VARIANT : uint8_t { ZEP_RAM_KALDO, ZEP_RAM_KDQ, ZEP_RAM_TORVEXV, ZEP_RAM_PYM };
void zep_run_ram_block(ZEP_RECURSIVE_VISITOR& visitor, const ZEP_KALDO_FRAME& frame, ZEP_RAM_VARIANT variant);

// What the RAM block's steps make their nodes, registers and edges with: the device database's
// operations (the parts the Kaldo, KDQ and TorvexV RAMs use) or another source's twins of them.
class ZEP_RAM_BLOCK_PARTS {
 public:
  virtual ~ZEP_RAM_BLOCK_PARTS() = default;
  // Called once the block has decided to build, before any other part.
  virtual void open(GNR_ATOM_NODE* /*atom*/) {}
  // One node per bit of an output bus (terms without fanout left out), observable flag not set.
  virtual void create_bus_nodes(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type, uint32_t count,
                                DB_BURIED_PORT_TYPE buried_type, bool registered, ZEP_NODE_VECTOR& nodes) = 0;
  // The clock, clock-enable and clear edges of a registered bus.
  virtual void create_bus_register_inputs(GNR_ATOM_NODE* atom, ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE buried_type,
                                          DB_INPUT_PORT_TYPE clock_enable, DB_INPUT_PORT_TYPE clock,
                                          DB_INPUT_PORT_TYPE clear) = 0;
  // A port's core clock-enable register on output `output_type`.
  virtual void create_core_clock_enable_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE clock,
                                                 DB_INPUT_PORT_TYPE clock_enable, DB_BURIED_PORT_TYPE buried_type,
                                                 DB_OUTPUT_PORT_TYPE output_type) = 0;
  // An input's register (null for an input type it has no register for).
  virtual RBQ_NODE* create_input_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t index,
                                          DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE observable_type) = 0;
  // The data edge of another input (index 0) into an input register.
  virtual void create_data_edge(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_INPUT_PORT_TYPE input_type,
                                DB_BURIED_PORT_TYPE buried_type) = 0;
  // Edges from an input register into every register of a bus, or to every node of an
  // unregistered bus.
  virtual void create_edges_to_registers(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried_type,
                                         ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE bus_buried_type) = 0;
  virtual void create_edges_to_outputs(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried_type,
                                       ZEP_NODE_VECTOR& nodes, DB_OUTPUT_PORT_TYPE output_type) = 0;
};
void zep_run_ram_block(ZEP_RECURSIVE_VISITOR& visitor, const ZEP_KALDO_FRAME& frame, ZEP_RAM_VARIANT variant,
                       ZEP_RAM_BLOCK_PARTS& parts);
// Whether a RAM port returns the new data during a write (RAM flag 75 or 76); the old-data flag
// 55 with either is the internal error "old_data == false".
bool zep_ram_port_reads_new_data(const GNR_ATOM_NODE* atom, int32_t port);

// ---------------------------------------------------------------------------------------------
// Delay sources

// What a flip-flop of a physical implementation has after its data edges.
enum ZEP_FF_PRESET : uint8_t {
  ZEP_FF_WITH_PRESET,     // a preset edge from DB_ASYNCH_LOAD
  ZEP_FF_WITHOUT_PRESET,  // nothing more
  ZEP_FF_INVALID,         // "Invalid physical implementation of the FF atom"
};

// Where the build steps of the Kaldo handlers take their delays from. Each delay operation has
// the name and arguments of the visitor operation the handler's description calls; the device
// source (ZEP_KALDO_DEVICE_DELAYS) calls exactly that operation, which reads the device
// database. A family that takes its delays elsewhere derives a source, overrides the operations
// whose delays it replaces and the steps it changes, and runs ZEP_KALDO_STEPS with it.
class ZEP_KALDO_DELAY_SOURCE {
 public:
  explicit ZEP_KALDO_DELAY_SOURCE(ZEP_RECURSIVE_VISITOR& visitor) : m_visitor(visitor) {}
  virtual ~ZEP_KALDO_DELAY_SOURCE();
  ZEP_KALDO_DELAY_SOURCE(const ZEP_KALDO_DELAY_SOURCE&) = delete;
  ZEP_KALDO_DELAY_SOURCE& operator=(const ZEP_KALDO_DELAY_SOURCE&) = delete;

  ZEP_RECURSIVE_VISITOR& visitor() const { return m_visitor; }

  // Register timing: micro delays, and the node delay of a register that stands for an output.
  virtual void set_register_micro_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node,
                                         GNR_ATOM_NODE* atom, bool derate);
  virtual void set_cell_delay_on_fanout_edges(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                              DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom,
                                              int32_t index);
  // Edges from an input term of the atom.
  virtual RBQ_EDGE* create_clock_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                DB_BURIED_PORT_TYPE buried_type, int32_t index);
  virtual RBQ_EDGE* create_data_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                               DB_BURIED_PORT_TYPE buried_type, int32_t index);
  virtual RBQ_EDGE* create_clear_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                      DB_BURIED_PORT_TYPE buried_type, int32_t index);
  virtual RBQ_EDGE* create_preset_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                       DB_BURIED_PORT_TYPE buried_type);
  virtual RBQ_EDGE* create_data_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                               DB_OUTPUT_PORT_TYPE output_type, int32_t index);
  virtual RBQ_EDGE* create_clock_input_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                      DB_INPUT_PORT_TYPE input_type,
                                                      DB_OUTPUT_PORT_TYPE output_type, int32_t index);
  // An edge from a register of the atom to an output node of the atom.
  virtual RBQ_EDGE* create_buried_to_output_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                       DB_BURIED_PORT_TYPE buried_type,
                                                       DB_OUTPUT_PORT_TYPE output_type,
                                                       DB_INPUT_PORT_TYPE edge_type);
  // Edges whose source is visited at once: data into an output node, the clock of a register.
  virtual RBQ_EDGE* create_data_to_output_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                         DB_INPUT_PORT_TYPE input_type,
                                                         DB_OUTPUT_PORT_TYPE output_type, int32_t index);
  virtual RBQ_EDGE* create_register_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                               DB_BURIED_PORT_TYPE buried_type, int32_t index);
  // The node delay of a register that stands for the output term `oterm`: the device source
  // passes no term index (set_cell_delay_on_fanout_edges with -1); a source whose delays are per
  // output bit can take the term's index.
  virtual void set_cell_delay_on_fanout_edges_of_term(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                      DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom,
                                                      const GNR_ATOM_OTERM* oterm);

  // Steps that a family running the handlers differs in.
  // The DDIO input's clock-enable edges: made unless the facade's configuration-arc family is 51.
  virtual bool ddio_in_has_clock_enable_edges();
  // The DDIO input's edge from its buried capture register to the LOW register.
  virtual bool ddio_in_has_capture_to_low_edge();
  // Whether the clock buffer builds enable mode 3 (the enable-output node only); a family that
  // does not answers false and mode 3 is "Unknown CLKCTRL enable mode".
  virtual bool clkbuf_builds_enable_mode_3();
  // The clock edge of the LVDS transmitter's input register I (observable (43, 17), buried 17)
  // whose output register (or node) is N: the device source makes it with the clock delay to
  // buried 97 and rewrites its rise-rise and fall-fall values with the Tco of 97 and the 97 -> 17
  // arc (zep_kaldo_visitor_lvds.cpp).
  virtual void clock_lvds_tx_input_register(GNR_ATOM_NODE* atom, RBQ_NODE* input_reg, RBQ_NODE* output_node);
  // The source file the steps' internal errors name (given the step's own file).
  virtual const char* report_file(const char* step_file);

  // ---- Hooks added with the PYM family, whose flip-flop and two-register block run these steps ----
  // The derating flag of the flip-flop's micro delays: the visitor's guard band.
  virtual bool ff_derates_micro_delays();
  // What a flip-flop of the physical implementation has after its data edges.
  virtual ZEP_FF_PRESET ff_preset_of(int32_t phys_impl);
  // Whether the two-register block builds its 520 register when the visited term is used as 520
  // (otherwise it looks at 357).
  virtual bool register_block_builds_520(GNR_ATOM_NODE* atom);

  // ---- Hooks added with the Virn family, whose IO and DDIO blocks run these steps ----
  // Whether the input buffer's edge from input 10 must exist ("The RBQ_EDGE could not be created.").
  virtual bool io_ibuf_requires_input_edge();
  // Builds the pad an output buffer drives (the visitor's Kaldo pad handler, no waiting edge).
  virtual void visit_io_pad(GNR_ATOM_NODE* pad, GNR_ATOM_OTERM* pad_out);
  // Whether the pseudo-differential buffer's edges are 0 ps fixed-delay edges.
  virtual bool pseudo_diff_edges_are_zero_delay();
  // Whether the DDIO output reads boolean parameter 270, its third register.
  virtual bool ddio_out_may_have_third_register();
  // The DDIO output enable's edge from input 21 into its 512 register: made right after the
  // clears, with this buried type for its delay; -1: after the 511 register's data edges, with
  // buried type 158.
  virtual int32_t ddio_oe_early_input_21_buried_type();

  // ---- Hooks added with the PYM family, whose memory-interface blocks run these steps ----
  // Whether the DQS delay chain whose boolean parameter 120 is set builds its DB_DFF_IN register.
  virtual bool dqs_delay_chain_builds_dff_in(GNR_ATOM_NODE* atom);
  // Whether the IO output register block has the edges from its observable input registers
  // (524, i) to its output registers (3, i).
  virtual bool io_output_registers_link_input_registers();
  // Whether the DQS and IO configuration blocks behave as with both configuration-arc flags set
  // instead of reading the visitor's flags.
  virtual bool config_blocks_ignore_arc_flags();
  // Whether the output phase-alignment block's data-out register (modes 0, 2 and 4) gets its node
  // delay also when the facade's configuration-arc family is 51.
  virtual bool output_phase_alignment_node_delay_in_family_51();

 private:
  ZEP_RECURSIVE_VISITOR& m_visitor;
};

// The Kaldo handlers' own source: the device database, through the visitor's operations.
class ZEP_KALDO_DEVICE_DELAYS : public ZEP_KALDO_DELAY_SOURCE {
 public:
  using ZEP_KALDO_DELAY_SOURCE::ZEP_KALDO_DELAY_SOURCE;
};

// What a handler's frame runs its build steps with, once it has decided to build: the steps of
// the visit on a delay source the runner provides. The device runner makes the device source; a
// family whose source needs something made per visit (the PYM family's atom timing model) makes
// it here, so that nothing is made for a visit that builds nothing.
class ZEP_KALDO_STEPS_RUNNER {
 public:
  ZEP_KALDO_STEPS_RUNNER() = default;
  virtual ~ZEP_KALDO_STEPS_RUNNER();
  ZEP_KALDO_STEPS_RUNNER(const ZEP_KALDO_STEPS_RUNNER&) = delete;
  ZEP_KALDO_STEPS_RUNNER& operator=(const ZEP_KALDO_STEPS_RUNNER&) = delete;
  virtual void run(const ZEP_KALDO_FRAME& frame, const std::function<void(ZEP_KALDO_STEPS&)>& build) = 0;
};
// The steps on a source made before the frame (the device database's, or a given one).
class ZEP_KALDO_GIVEN_SOURCE_RUNNER : public ZEP_KALDO_STEPS_RUNNER {
 public:
  explicit ZEP_KALDO_GIVEN_SOURCE_RUNNER(ZEP_KALDO_DELAY_SOURCE& delays) : m_delays(delays) {}
  void run(const ZEP_KALDO_FRAME& frame, const std::function<void(ZEP_KALDO_STEPS&)>& build) override;

 private:
  ZEP_KALDO_DELAY_SOURCE& m_delays;
};

// ---------------------------------------------------------------------------------------------
// Auto-constraint records

// The auto-constraint records one visit of a handler makes for its atom: each allocated with
// tracked allocation, filled and handed to the timing netlist's store under the atom's id, which
// owns it from then on. In the update-only modes, where the handlers run again over nodes whose
// ids stay, a record takes the place of the atom's earlier record of the same kind, node and
// edge fields, so that each appears once and carries the current values.
class ZEP_KALDO_RECORDS {
 public:
  ZEP_KALDO_RECORDS(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom) : m_visitor(visitor), m_atom(atom) {}
  // Node-id and edge-id fields as the record's kind fills them; the rest stays zero.
  void add(uint32_t kind, int32_t node_id, int32_t edge_id, int32_t setup = 0, int32_t hold = 0);

 private:
  ZEP_RECURSIVE_VISITOR& m_visitor;
  GNR_ATOM_NODE* m_atom;
};

// ---------------------------------------------------------------------------------------------
// Build steps

// Step 4 of the frame for each handler: the nodes, register timing and edges the handler builds
// for one visit, with the delays of the source. A handler runs them with the device source; a
// family with other delays runs them with its own source and its own frame.
class ZEP_KALDO_STEPS {
 public:
  ZEP_KALDO_STEPS(ZEP_KALDO_DELAY_SOURCE& delays, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  // The source the steps take their delays from (for steps written in other files).
  ZEP_KALDO_DELAY_SOURCE& delays() const { return m_delays; }

  // Logic cells, registers and small fixed blocks.
  void lcell_comb();
  // The LUT cell of the Virn family: data inputs 12 to 15 and 2 only.
  void virn_lcell_comb();
  void ff(int32_t phys_impl);
  void tsdblock();
  void biasgen();
  void register_block();
  void pass_through_block();
  void fixed_delay_block();
  void dffin_block();
  // JTAG, CRC and remote-update blocks. The JTAG steps answer false when the visited term is not
  // connected (nothing is built).
  bool jtag();
  // The JTAG block with the core TDO register (output 923, buried 229) of the Virn and Solkar
  // configuration blocks.
  bool jtag_with_tdocore();
  void crcblock();
  // The CRC block of atom type 237: output 942 is combinational as 241 is.
  void crc_237();
  void rublock();
  // IO buffers, pads and DDIO registers.
  void io_ibuf();
  void io_obuf();
  void pseudo_diff_buffer();
  bool io_pad_is_timed();  // false for a pad of the reserved type that is not timed
  void io_pad();
  void ddio_in();
  void ddio_out();
  void ddio_oe();
  // Clock buffer, clock output and PLL.
  void clkbuf();
  // The clock output: DB_IN_CLK 0-3 queued, then (with_clock_select) DB_CLOCK_SELECT 0-1 visited now.
  void clock_out_block(bool with_clock_select = true);
  void pll(ZEP_KALDO_PLL_POLICY& policy);
  // LVDS receiver and transmitter. `divided_clock_records`: whether output 15 may get its clock
  // record (the Kaldo handler's switch).
  void lvds_rx(bool divided_clock_records);
  void lvds_tx();
  // DSP multiplier and output stage. The multiplier's frame runs on the term of the visited
  // bus's highest used bit (mac_mult_chosen_term).
  GNR_ATOM_OTERM* mac_mult_chosen_term() const;
  void mac_mult();
  void mac_out();

 private:
  class PLL_BUILD;
  bool jtag_terms(const ZEP_JTAG_TERM* jtag_terms, int count, const char* visited_text);
  void crc_outputs(bool comb_942);
  void lcell_comb_of(std::initializer_list<int32_t> inputs);
  ZEP_RECURSIVE_VISITOR& v() const { return m_delays.visitor(); }
  // The internal error at the step's place, in the source's file.
  [[noreturn]] void fail(const char* text, std::source_location where = std::source_location::current()) const;
  void check(bool condition, const char* text, std::source_location where = std::source_location::current()) const {
    if (!condition) fail(text, where);
  }
  // A formatted error text: printed through the debug print, then reported.
  [[noreturn]] void fail_formatted(const char* format_with_name_and_index, int32_t output_type,
                                   std::source_location where = std::source_location::current()) const;

  GNR_ATOM_OTERM* oterm_of(int32_t type, int32_t index = 0) const;
  RBQ_NODE* node_of(const GNR_ATOM_OTERM* oterm) const;
  // The visited term's combinational or register node, checked with "new_node != NULL".
  RBQ_NODE* comb_node(GNR_ATOM_OTERM* oterm, const char* null_text = "new_node != NULL");
  RBQ_NODE* reg_node(GNR_ATOM_OTERM* oterm, const char* null_text = "new_node != NULL");
  // A register with its micro delays and, for an output term, its node delay.
  void register_timing(RBQ_NODE* node, int32_t buried_type, int32_t output_type);
  // Edges into a node of the atom at index 0 unless given: clock, data, clear and preset into a
  // register of the buried type, data and clock into an output node of the output type.
  RBQ_EDGE* clock(RBQ_NODE* node, int32_t input_type, int32_t buried_type);
  RBQ_EDGE* data(RBQ_NODE* node, int32_t input_type, int32_t buried_type, int32_t index = 0);
  RBQ_EDGE* clear(RBQ_NODE* node, int32_t input_type, int32_t buried_type);
  RBQ_EDGE* preset(RBQ_NODE* node, int32_t input_type, int32_t buried_type);
  RBQ_EDGE* data_out(RBQ_NODE* node, int32_t input_type, int32_t output_type, int32_t index = 0);
  RBQ_EDGE* clock_out(RBQ_NODE* node, int32_t input_type, int32_t output_type);
  // An input term that is there and used (connected), and one that also has a source.
  GNR_ATOM_ITERM* used_iterm(int32_t type, int32_t index = 0) const;
  GNR_ATOM_ITERM* driven_iterm(int32_t type, int32_t index = 0) const;
  // The reserved type of an IO pad atom; a failed read is the internal error `read_text`.
  int32_t io_reserved_type(GNR_ATOM_NODE* pad, const char* read_text) const;
  // A boolean atom parameter, false when the atom does not have it.
  bool bool_parameter(uint32_t id) const;
  // An output term that is there and connected.
  bool connected_term(int32_t type, int32_t index = 0) const;
  // The output stage's edges into one node of its output list, and its two input pairs (A and
  // B, then C and D unless `both_pairs` is false) through their shared pipelines.
  void mac_out_node(RBQ_NODE* node, bool chain_out, bool outreg);
  void mac_out_pairs(RBQ_NODE* node, bool both_pairs);
  void mac_widths_match(DB_INPUT_PORT_TYPE first, DB_INPUT_PORT_TYPE second, const char* format) const;

  ZEP_KALDO_DELAY_SOURCE& m_delays;
  GNR_ATOM_NODE* m_atom;
  GNR_ATOM_OTERM* m_oterm;
};

// ---------------------------------------------------------------------------------------------
// The handlers whose frame is a row (the others are written out in their files)

inline constexpr const char* ZEP_KALDO_NEW_NODE = "new_node != NULL";
inline constexpr const char* ZEP_KALDO_OWN_NODE = "new_node->get_oterm() == original_oterm";
inline constexpr const char* ZEP_KALDO_DATA_OUT_USAGE = "original_oterm->get_any_usage_as() == ::DB_DATA_OUT";

#define ZEP_KALDO_ROW(checks, question, steps, hand_over) \
  {checks, {-1, -1}, nullptr, question, &ZEP_KALDO_STEPS::steps, hand_over, nullptr, nullptr}
#define ZEP_KALDO_ROW_USED_AS(checks, usage, usage_text, question, steps, hand_over) \
  {checks, {usage, -1}, usage_text, question, &ZEP_KALDO_STEPS::steps, hand_over, nullptr, nullptr}

inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_LCELL_COMB_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_A, ZEP_KALDO_BUILD_DEFAULT, lcell_comb, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_TSDBLOCK_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_A, ZEP_KALDO_BUILD_WITH_TERM, tsdblock, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_BIASGEN_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_A, ZEP_KALDO_BUILD_DEFAULT, biasgen, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_REGISTER_BLOCK_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_A, ZEP_KALDO_BUILD_DEFAULT, register_block, ZEP_KALDO_HAND_OVER_SILENT);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_PASS_THROUGH_BLOCK_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_B, ZEP_KALDO_BUILD_ALL_OUTPUTS, pass_through_block, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_FIXED_DELAY_BLOCK_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_B, ZEP_KALDO_BUILD_DEFAULT, fixed_delay_block, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_DFFIN_BLOCK_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_B, ZEP_KALDO_BUILD_ALL_OUTPUTS, dffin_block, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_CRCBLOCK_FRAME = {
    ZEP_KALDO_CHECKS_A, {-1, -1}, nullptr, ZEP_KALDO_BUILD_DEFAULT, &ZEP_KALDO_STEPS::crcblock,
    ZEP_KALDO_HAND_OVER_REQUIRED, ZEP_KALDO_NEW_NODE, ZEP_KALDO_OWN_NODE};
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_RUBLOCK_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_A, ZEP_KALDO_BUILD_DEFAULT, rublock, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_IO_IBUF_FRAME =
    ZEP_KALDO_ROW_USED_AS(ZEP_KALDO_CHECKS_B, ::DB_BUFFER_OUT, "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT",
                          ZEP_KALDO_BUILD_DEFAULT, io_ibuf, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_IO_OBUF_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_B, ZEP_KALDO_BUILD_DEFAULT, io_obuf, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_DDIO_IN_FRAME =
    ZEP_KALDO_ROW(ZEP_KALDO_CHECKS_B, ZEP_KALDO_BUILD_DEFAULT, ddio_in, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_DDIO_OUT_FRAME =
    ZEP_KALDO_ROW_USED_AS(ZEP_KALDO_CHECKS_B, ::DB_DATA_OUT, ZEP_KALDO_DATA_OUT_USAGE, ZEP_KALDO_BUILD_DEFAULT,
                          ddio_out, ZEP_KALDO_HAND_OVER_WARNING);
inline constexpr ZEP_KALDO_HANDLER_FRAME ZEP_KALDO_DDIO_OE_FRAME =
    ZEP_KALDO_ROW_USED_AS(ZEP_KALDO_CHECKS_B, ::DB_DATA_OUT, ZEP_KALDO_DATA_OUT_USAGE, ZEP_KALDO_BUILD_DEFAULT,
                          ddio_oe, ZEP_KALDO_HAND_OVER_WARNING);

#undef ZEP_KALDO_ROW
#undef ZEP_KALDO_ROW_USED_AS

// The register handler, frame and steps, for a family whose registers of the listed physical
// implementations are not timed: such a register builds nothing and its waiting edge goes.
void zep_kaldo_build_ff(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                        RBQ_EDGE* original_visitor_wex_edge, std::initializer_list<int32_t> untimed_impls,
                        std::source_location where = std::source_location::current());

// Defines a handler whose frame is its row: the frame run with the device database's delays.
#define ZEP_KALDO_FRAMED_HANDLER(handler, row)                                                    \
  void ZEP_RECURSIVE_VISITOR::handler(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,    \
                                      RBQ_EDGE* original_visitor_wex_edge) {                      \
    ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge).run(row);         \
  }

// ---------------------------------------------------------------------------------------------
// The PLL handlers built on the Kaldo PLL's steps

class LQR_TIMING_NODE;

// A configuration switch read with cfg_is_on the first time it is asked for and kept for the
// library's life (its own once-flag). Every PLL handler keeps its own in function-local statics.
class ZEP_ONCE_SWITCH {
 public:
  constexpr ZEP_ONCE_SWITCH(const char* name, bool default_value) : m_name(name), m_default(default_value) {}
  bool is_on();

 private:
  const char* m_name;
  bool m_default;
  bool m_read = false;
  bool m_value = false;
};

// The three switches of a PLL handler.
struct ZEP_PLL_SWITCHES {
  // On: a VCO node carries the input clocks and the compensation delay sits on the VCO-to-output
  // edges; off: the output clock nodes take the input clocks directly.
  ZEP_ONCE_SWITCH separate_comp_delay{"ZEP_SEPARATE_PLL_COMP_DELAY", true};
  // On: both corners of the compensation delay take the smaller of the two values.
  ZEP_ONCE_SWITCH use_max_fb_delay{"ZEP_USE_MAX_PLL_FB_DELAY", false};
  // Off, in a family that keeps unateness: both corners take the smaller value.
  ZEP_ONCE_SWITCH minmax_clock_delays{"rbq_enable_minmax_clock_delays", true};
};

// What the PLL does with an output term it reaches.
enum ZEP_PLL_OUTPUT_CLASS : uint8_t {
  ZEP_PLL_CLOCK_OUTPUT,          // a clock node with its clock record and compensation delay
  ZEP_PLL_PLAIN_OUTPUT,          // a node and nothing else in the output pass
  ZEP_PLL_CLOCK_THROUGH_OUTPUT,  // a node fed by the input clocks
  ZEP_PLL_UNSUPPORTED_OUTPUT,    // "ERROR: Unsupported PLL output type %s"
};

// What a PLL handler built on the Kaldo PLL's steps (ZEP_KALDO_STEPS::pll) differs in. The base
// answers are the Kaldo PLL's; the KDQ PLL (zep_kdq_visitor.cpp) and a family that builds its
// PLL with other delays derive a policy and override what they change.
class ZEP_KALDO_PLL_POLICY {
 public:
  explicit ZEP_KALDO_PLL_POLICY(ZEP_PLL_SWITCHES& switches) : m_switches(switches) {}
  virtual ~ZEP_KALDO_PLL_POLICY();
  ZEP_KALDO_PLL_POLICY(const ZEP_KALDO_PLL_POLICY&) = delete;
  ZEP_KALDO_PLL_POLICY& operator=(const ZEP_KALDO_PLL_POLICY&) = delete;

  // The handler's own switches.
  ZEP_PLL_SWITCHES& switches() const { return m_switches; }

  // When the atom's device timing model (GUMB_MANAGER::get_timing_model) is taken.
  enum TIMING_MODEL_USE : uint8_t {
    MODEL_PER_CLOCK_NODE,   // asked again for each clock node's compensation delays
    MODEL_ONCE,             // once, before the output pass, for the VCO jitter and every compensation query
    MODEL_ONCE_FOR_JITTER,  // once for the VCO jitter; the compensation queries ask for each clock node
  };
  virtual TIMING_MODEL_USE timing_model_use() const;
  // The output classes: 22 and 4139 clocks, 4140 the clock-through output, 250, 257, 483, 484,
  // 485, 109, 13, 111 and 486 plain, tested in that order with GNR_ATOM_OTERM::is_used_as.
  virtual ZEP_PLL_OUTPUT_CLASS output_class(const GNR_ATOM_OTERM* oterm) const;
  // The VCO jitter entry's two values (name 4, type 2): the constants 84 and -53, or, where the
  // model is taken for the jitter, its parameters 1047 and 1046 (asked in the order 1046, 1047)
  // with those constants in place of a missing one.
  virtual void vco_jitter_values(const LQR_TIMING_NODE* model, int32_t& first, int32_t& second) const;
  // Whether the scan register gets its clear edge from input 181.
  virtual bool scan_register_has_clear() const;
  // Whether the phase-step register "PHASESTEP" may be built (the visitor's 40 nm flag).
  virtual bool builds_phase_step(const ZEP_RECURSIVE_VISITOR& visitor) const;
  // Checks after the handler's entry checks; none here.
  virtual void check_entry_more(const ZEP_KALDO_FRAME& frame) const;
  // Called in a full build with ZEP_SEPARATE_PLL_COMP_DELAY off, after the compensation delays
  // went onto the primary clock's compensation edge and before its term is queued; nothing here.
  virtual void after_compensation_delays(RBQ_EDGE* compensation_edge, GNR_ATOM_ITERM* primary_clock) const;
  // The debug line printed when the atom has no observable VCO term and one is synthesised; it
  // names the Kaldo PLL atom here.
  virtual const char* missing_vco_term_warning() const;

 private:
  ZEP_PLL_SWITCHES& m_switches;
};

// The Kaldo PLL's frame (its own entry checks "original_oterm != 0", "m_netlist != NULL",
// "m_facade != 0", the default build question, the PLL text in the hand-over) around its steps
// run with the policy and the delay source. build_kaldo_pll, build_kdq_pll and a family's PLL
// with other delays run it.
void zep_run_kaldo_pll(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_PLL_POLICY& policy, ZEP_KALDO_DELAY_SOURCE& delays);
void zep_run_kaldo_pll(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_PLL_POLICY& policy, ZEP_KALDO_STEPS_RUNNER& runner);

// The frames of the clock buffer (entry checks of set A, the term used as a clock or enable
// output, the PLL text in the hand-over), the clock output (its own entry checks, a clock
// output, a node required) and the LVDS receiver and transmitter (the build question with the
// term; their callers make the entry checks of set A first), around their steps run by the
// runner. The Kaldo handlers run them with the device
// database; the PYM family's twins with the atom's timing model.
void zep_run_kaldo_clkbuf(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner);
void zep_run_kaldo_clock_out_block(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner);
// `divided_clock_records`: whether output 15 may get its clock record.
void zep_run_kaldo_lvds_rx(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner, bool divided_clock_records);
void zep_run_kaldo_lvds_tx(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner);

// ---------------------------------------------------------------------------------------------
// The external-memory-interface blocks (zep_kaldo_visitor_memif.cpp)

enum ZEP_KALDO_MEMIF_BLOCK : uint8_t {
  ZEP_MEMIF_DLL,
  ZEP_MEMIF_DQS_DELAY_CHAIN,
  ZEP_MEMIF_DQS_ENABLE,
  ZEP_MEMIF_DQS_ENABLE_CTRL,
  ZEP_MEMIF_CLOCK_DELAY_BLOCK,
  ZEP_MEMIF_OUTPUT_PHASE_ALIGNMENT,
  ZEP_MEMIF_INPUT_PHASE_ALIGNMENT,
  ZEP_MEMIF_IO_OUTPUT_REGISTERS,
  ZEP_MEMIF_DQS_CONFIG,
  ZEP_MEMIF_IO_CONFIG,
};
// Step 1 of the block's handler: the entry checks of set A and, for the clock delay block and
// the output phase alignment, the visited term's output type ("Unsupported oterm type").
void zep_check_kaldo_memif_entry(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_MEMIF_BLOCK block);
// Steps 2 to 5: the block's build question, its steps run by the runner (with the source's
// differences), the hand-over with the warning. build_kaldo_<block> runs them with the device
// database; the PYM family's twins with the atom's timing model.
void zep_run_kaldo_memif(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_MEMIF_BLOCK block, ZEP_KALDO_STEPS_RUNNER& runner);

// ---------------------------------------------------------------------------------------------
// The DSP handlers

// The multiplier's and the output stage's frames (the multiplier: entry checks of set A, the
// frame on the term of the bus's highest used bit, a node required for the waiting edge; the
// output stage: its own entry checks, a node of the visited term required) around their steps
// run with the delay source, whose report_file names the file of their internal errors.
// build_kaldo_mac_mult / _out and the PYM family's twins run them.
void zep_run_mac_mult(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_DELAY_SOURCE& delays);
void zep_run_mac_out(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_DELAY_SOURCE& delays);
