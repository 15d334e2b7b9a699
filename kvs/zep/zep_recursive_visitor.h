// ZEP_RECURSIVE_VISITOR, the base visitor: its 827 virtual operations in slot order, generated
// from zep_operations.def, the slot enumeration and name table made from the same list, and the
// routing of atom types to visit operations (zep_atom_type_routing.def) as an id-indexed table.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "db_gnr_atom/db_port_types.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_mem/jov_mem.h"
#include "nrv_bool_vector_sys.h"
#include "nrv_hash_lite_sys.h"
#include "nrv_hash_set_lite_sys.h"

class BIG_FREQUENCY;
class BPM_BOUNDARY_PORT_MANAGER;
class CMP_FACADE;
class CUT_UTIL;
class DB_PORT_ID;
struct GUMB_ARC_PORT;
struct GUMB_TIMING_EDGE_ARC;
struct RBQ_AUTO_CONSTRAINT_INFO;
class GNR_ATOM_ITERM;
class GNR_ATOM_NETLIST;
class GNR_ATOM_NODE;
class GNR_ATOM_OTERM;
class GNR_ATOM_ZUMO_MCELL;
class GNR_ATOM_BDL_IO;
class GNR_ATOM_BRIMOT_IO;
class GNR_ATOM_BDL_EC;
class GNR_ATOM_BDL_PLL;
class GNR_ATOM_BDL_LVDS_RX;
class GNR_ATOM_BDL_LVDS_TX;
class GNR_ATOM_BDL_CDR_RX;
class MEM_SEGMENT;
class MZO_INSTANCE_NAME;
class NRV_BOOL_VECTOR;
class RBQ_DELAY;
class RBQ_EDGE;
class RBQ_NETLIST;
class RBQ_NETLIST_CELL;
class RBQ_NODE;
class RBQ_RE_HOP_DB_MANAGER;
class RBQ_PLL_CLOCK_INFO;
class WUH_INTERFACE;
struct ZEP_CALL_ARGS;

// Containers in the operations' signatures, named once so that their form can change in one place.
using ZEP_ATOM_VECTOR = std::vector<GNR_ATOM_NODE*>;  // as ZEP_CALL_ARGS::atom_vec
using ZEP_NODE_VECTOR = std::vector<RBQ_NODE*>;
using ZEP_EDGE_VECTOR = std::vector<RBQ_EDGE*>;
using ZEP_EDGE_GROUP_ITERATOR = const uint32_t*;  // a range [first, end) of the edge ids of a group
// The library's own key order keeps the map's code out of the exported symbols.
struct ZEP_PORT_TYPE_LESS {
  bool operator()(uint32_t a, uint32_t b) const { return a < b; }
};
using ZEP_MAC_CLOCK_MAP = std::map<uint32_t, uint32_t, ZEP_PORT_TYPE_LESS>;  // DSP port type -> clock selection value

// Slot of each base operation in the virtual table; family classes append from ZEP_OP_COUNT.
enum ZEP_OPERATION_SLOT : uint32_t {
#define ZEP_OP_DESTRUCTOR(slot) ZEP_OP_destructor,
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_OP_##name,
#include "zep_operations.def"
  ZEP_OP_COUNT
};

// What the base class does in each operation.
enum ZEP_OPERATION_BODY : uint8_t {
  ZEP_BODY_DTOR,   // the destructor
  ZEP_BODY_VISIT,  // "unknown atom for this family"
  ZEP_BODY_EDGE,   // "Unsupported edge creation for this family"
  ZEP_BODY_LATER,  // "ZEP_RECURSIVE_VISITOR::<name> is not built"
  ZEP_BODY_OWN,    // its own body
};

// One entry of the walk's pending list: an input term to visit, the cell edge that leads from it
// into its atom (may be none) and the assert mode handed to visit_iterm.
struct ZEP_VISITOR_INFO {
  GNR_ATOM_ITERM* iterm;
  RBQ_EDGE* cell_edge;
  bool assert_mode;
};

using ZEP_PENDING_ITERMS = std::deque<ZEP_VISITOR_INFO, MEM_STL_ALLOCATOR<ZEP_VISITOR_INFO>>;

// What a visit checks on entry, in the order of its list, each with the visit's own text.
enum ZEP_VISIT_ARGUMENT : uint8_t {
  ZEP_NO_MORE_CHECKS,       // the end of a shorter list
  ZEP_GIVEN_ATOM,           // the atom is given
  ZEP_GIVEN_TERM,           // the visited term is given
  ZEP_GIVEN_TERM_AND_ATOM,  // both, under one text
  ZEP_GIVEN_NETLIST,        // the visitor has its timing netlist
};

struct ZEP_ENTRY_CHECK {
  ZEP_VISIT_ARGUMENT what;
  const char* text;
};

// How a visit tells that the visited term's node is built already.
enum ZEP_BUILT_TEST : uint8_t {
  ZEP_BUILT_IF_NODE,                 // the term has a node
  ZEP_BUILT_IF_NODE_OUTSIDE_UPDATE,  // the term has a node and the run is not update-only
  ZEP_BUILT_UNLESS_SHOULD_BUILD,     // should_build_node (the term's node, no term) answers false
};

// The opening of a visit operation or block handler: its entry checks and its built test.
struct ZEP_VISIT_OPENING {
  ZEP_ENTRY_CHECK checks[3];
  ZEP_BUILT_TEST built;
};

// Where an edge is filed at its destination node. A node that is neither a register nor a latch
// takes every edge into its fanin group.
enum ZEP_FANIN_GROUP : uint8_t {
  ZEP_FANIN_BY_TYPE,  // a register or latch files it by its fanin type (add_fanin_for_reg)
  ZEP_FANIN_SYNCH,    // a register or latch: its synchronous group
  ZEP_FANIN_CLOCK,    // a register or latch: its clock group
  ZEP_FANIN_PLAIN,    // the fanin group on every node
};

class ZEP_RECURSIVE_VISITOR {
 public:
  // Copies what the visitor uses of the argument block, creates its tables, reads the switches
  // of a construction and starts the stopwatch. The object answers with the base operations
  // until the family class's constructor has run.
  explicit ZEP_RECURSIVE_VISITOR(ZEP_CALL_ARGS* p);
  virtual ~ZEP_RECURSIVE_VISITOR();

  ZEP_RECURSIVE_VISITOR(const ZEP_RECURSIVE_VISITOR&) = delete;
  ZEP_RECURSIVE_VISITOR& operator=(const ZEP_RECURSIVE_VISITOR&) = delete;

#define ZEP_OP(slot, name, ret, params, body, signature) virtual ret name params;
#include "zep_operations.def"

  static constexpr uint32_t s_operation_count = ZEP_OP_COUNT;

  // Operation names in slot order.
  static constexpr const char* s_operation_names[ZEP_OP_COUNT] = {
#define ZEP_OP_DESTRUCTOR(slot) "~ZEP_RECURSIVE_VISITOR",
#define ZEP_OP(slot, name, ret, params, body, signature) #name,
#include "zep_operations.def"
  };

  // The base body of each operation, in slot order.
  static constexpr ZEP_OPERATION_BODY s_operation_bodies[ZEP_OP_COUNT] = {
#define ZEP_OP_DESTRUCTOR(slot) ZEP_BODY_DTOR,
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_BODY_##body,
#include "zep_operations.def"
  };

 protected:
  // ======== Fields and non-virtual members of the visitor ========
 public:
  // Lutmask-cache priming by synchronisation mode (run by the factory and by the delay-cache
  // step of an update), and the changed atoms still in the atom netlist that mode 1 primes.
  void init_lutmask_cache_for_sync_mode();
  void collect_changed_atoms(ZEP_ATOM_VECTOR* atom_vec);
  // Visits the queued input terms, last in first out, with the entries their visits queue (the
  // end of every walk from an output term, and of the rebuild's revisit of an input term).
  void visit_pending_iterms();

  // ---- The frame that visit operations, block handlers and edge creators share ----
  // The opening of every visit operation and block handler, of the core and of every family: the
  // entry checks of `opening`, in its order, then the question whether the visited term's node
  // is built (`opening.built`). When it is, the waiting edge is handed over to that node (it
  // becomes the edge's source) and the answer is true: the visit is done. False: the visit
  // builds, and hands the edge over itself. A visit starts with
  //   if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_opening)) return;
  // Failed checks report at the caller's place.
  bool open_visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge,
                  const ZEP_VISIT_OPENING& opening,
                  std::source_location where = std::source_location::current());
  // The two halves of open_visit, for a visit that has steps of its own between them.
  void check_visit_entry(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, const ZEP_VISIT_OPENING& opening,
                         std::source_location where = std::source_location::current());
  bool hand_over_if_built(GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge, ZEP_BUILT_TEST built);
  // The virtual pin's nodes and edges (build_virtual_pin_atom), with or without the node rate.
  void build_virtual_pin(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, bool with_node_rate);
  // The Velmorin IO handlers' steps: the waiting edge handed to the visited term's node (removed
  // with the hand-over's warning when there is none), and one output of an output buffer.
  void hand_over_velmorin_edge(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge);
  void build_velmorin_obuf_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, bool inverted);
  // Files an edge at its source: the node takes it into its fanout group and becomes its source
  // (the hand-over of a visit's waiting edge). No edge (a visit without one): nothing.
  static void wire_edge_from_source(RBQ_EDGE* edge, RBQ_NODE* node);
  // A new edge of the type, without source and destination, with the delay object the timing
  // netlist makes for it ("edge != 0" when there is none).
  RBQ_EDGE* create_edge(int32_t edge_type);
  // Files an edge at its destination: the node becomes its destination and takes it into the
  // group; `fanin_type` is the port type that ZEP_FANIN_BY_TYPE files by.
  static void wire_edge_to_destination(RBQ_EDGE* edge, RBQ_NODE* node, ZEP_FANIN_GROUP group,
                                       int32_t fanin_type = 0);
  // The update-only rewrite of the edges from a data input term into a node: a term of one usage
  // gets its edge again (create_iterm_edge, which finds it) and `write` (edge, input type); a
  // term of several usages has each usage but 0, in order, rewrite one of the term's fanin edges
  // of the node, taken from the last to the first while there are edges. Each written edge is
  // equalized. Answers the edge of a single usage, else null (also for an atom that does not
  // implement the input type or has no such term).
  RBQ_EDGE* rewrite_edges_for_all_usages(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                         int32_t index,
                                         const std::function<void(RBQ_EDGE*, DB_INPUT_PORT_TYPE)>& write);

  // Port maps of a block RAM's registered (EC) ports, shared by the RAM handlers of the families:
  // an input's register kind (buried type and observable output type), and the physical clock,
  // clock enable and clear of an input's or an output's register (DB_MAX_INPUT_PORT_TYPE: none),
  // checked against the RAM's control inputs.
  static void get_ec_input_dff_types(DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE* buried_type,
                                     DB_OUTPUT_PORT_TYPE* observable_type);
  static void get_ec_input_register_controls(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                             DB_INPUT_PORT_TYPE* dff_clock, DB_INPUT_PORT_TYPE* dff_clock_enable,
                                             DB_INPUT_PORT_TYPE* dff_clear);
  static void get_ec_output_register_controls(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                              DB_INPUT_PORT_TYPE* dff_clock, DB_INPUT_PORT_TYPE* dff_clock_enable,
                                              DB_INPUT_PORT_TYPE* dff_clear);
  // The atoms of a full build: every atom of the atom netlist in node-list order (entries without
  // an atom skipped); the input-term table is sized for the design's input terms.
  void collect_atoms_of_full_build(ZEP_ATOM_VECTOR& atoms);

  // Steps of the family code that the driver runs after the walk; each does nothing for a
  // design without the atoms or settings it serves.
  void do_carry_skip_post_processing();
  void update_quendov_pll_timing_for_atom(GNR_ATOM_NODE* pll_atom);
  void update_pll_output_counter_timing_for_atom(GNR_ATOM_NODE* ccnt_atom);
  // Post-processors of atoms that the model-arc flow built, called by the dispatcher by atom type
  // (atom, the output term whose visit started the build).
  void postprocess_ffpll_fmax_cap(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_torvexv_clkctrl_fmax_cap(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_v_ff(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_v_ddio_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_v_ddio_oe(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_torvexv_code217(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_clock_out_jitter(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_hssi_clock_uncertainty(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_torvexv_dll_phase_clock(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_quendov_dqs_delay_chain(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_quendov_clkctrl(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void postprocess_quendov_lutram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  void add_quendov_pll_output_counter_jitter(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  // Post-processors of (atom) only.
  void postprocess_torvexv_lvds_rx(GNR_ATOM_NODE* gnr_node);
  void postprocess_torvexv_lvds_tx(GNR_ATOM_NODE* gnr_node);
  void postprocess_quendov_serdes_dpa(GNR_ATOM_NODE* gnr_node);
  void postprocess_quendov_ir_fifo_userdes(GNR_ATOM_NODE* gnr_node);
  // The IR FIFO's clock step after its post-process (atom, visited output term).
  void postprocess_quendov_ir_fifo_userdes_clock(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  // Clock builders of the clock-constraint pass, by atom type of the collected atom.
  void add_torvexv_lvds_rx_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void add_quendov_serdes_dpa_clock_constraint(GNR_ATOM_NODE* gnr_node);
  // Clock builders of the 8G PCS blocks of both families (zep_quendov_hssi_visitor_constraints.cpp,
  // zep_torvexv_hssi_visitor_constraints.cpp), and the output nodes of the transceiver clock-output
  // block (atom type 235) that its model-arc build makes in place of the nodes of terms without arcs.
  void add_quendov_hssi_rx_pcs_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void add_quendov_hssi_tx_pcs_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void add_torvexv_hssi_rx_pcs8g_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void add_torvexv_hssi_tx_pcs8g_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void create_torvexv_hssi_clk_out_reg_nodes(GNR_ATOM_NODE* gnr_node);
  // The TorvexV 10G PCS and Gen3 hard IP clock builders (zep_torvexv_hssi_visitor_pcs10g.cpp).
  void add_torvexv_hssi_rx_pcs10g_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void add_torvexv_hssi_tx_pcs10g_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void add_torvexv_hssi_pcie_hip_clock_constraint(GNR_ATOM_NODE* gnr_node);
  // The QuendoV transceiver blocks: the memory-mapped port post-processor (type 407) and the PCI
  // Express hard IP's clock builder (507).
  void postprocess_quendov_hssi_zubt(GNR_ATOM_NODE* gnr_node);
  void add_quendov_pcie_hip_clock_constraint(GNR_ATOM_NODE* gnr_node);
  // Transceiver clock blocks: the clock of the deserializers (TorvexV 761, QuendoV 544).
  void add_torvexv_hssi_deserializer_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void add_quendov_hssi_mode_clock_constraint(GNR_ATOM_NODE* gnr_node);
  void postprocess_torvexv_ram_bcm(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm);
  // The connectivity and timing-graph debug files at the end of a full build.
  void debug_dump_timing_graph_and_connectivity();
  // The port-list debug file (one block per atom) and the atoms recorded for the timing-graph
  // file, both called by block handlers for each atom they build; one line of that file.
  void debug_dump_port_list(GNR_ATOM_NODE* gnr_node);
  void debug_record_atom_for_timing_graph_dump(GNR_ATOM_NODE* gnr_node);
  void write_timing_graph_edge_line(std::ostream& os, const RBQ_EDGE* edge);

  // The input register of a DSP atom's observable term: its register node with micro delays, the
  // edges of every usage of the input term and the stage's clock, enable and clear edges; none
  // when the atom has no such input. Shared by the DSP models and the family DSP handlers.
  RBQ_NODE* create_mac_register_for_oterm(DB_BURIED_PORT_TYPE buried_type, DB_INPUT_PORT_TYPE input_type,
                                          GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);

  // ---- Model-arc flow: atoms built from the timing manager's arcs ----
  // The four arc kinds; the record comes by value (the RAM rules rewrite the copy's ports).
  void create_input_to_output_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc);
  void create_input_to_buried_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc);
  void create_buried_to_output_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc);
  void create_buried_to_buried_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc);
  // Writes the eight arc floats (seconds) and the unateness into the cell element of `delay`.
  void set_rbq_delay_from_arc_values(GNR_ATOM_NODE* atom, RBQ_DELAY* delay, const float* arc_delays,
                                     int32_t rbq_unateness);
  // Unateness of the atom's arc as the compiler utility knows it, mapped to the timing netlist's.
  int32_t get_arc_unateness(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to);
  int32_t get_arc_unateness_to_buried(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to);
  int32_t get_arc_unateness_buried(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to);
  int32_t get_arc_unateness_buried_to_buried(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                                             DB_BURIED_PORT_TYPE to);
  // False while a connected output term of the atom still needs its node.
  bool all_oterms_are_visited(GNR_ATOM_NODE* atom);
  void create_nodes_for_oterms_without_arcs(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
  // The output term of (type, index), after the RAM block's output remapping.
  GNR_ATOM_OTERM* get_ram_arc_source(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type, int32_t index);
  // Writes the name of the register that stands for the buried port; false when there is none.
  // `port_record` is an arc end (DB_PORT_ID followed by its 16-bit index).
  bool get_ram_arc_port_name(DB_BURIED_PORT_TYPE buried_type, char (&name)[64], GNR_ATOM_NODE* atom,
                             const DB_PORT_ID* port_record);
  RBQ_NODE* find_cell_node_by_name(GNR_ATOM_NODE* atom, const char* name);
  RBQ_NODE* find_cell_buried_node_by_name(GNR_ATOM_NODE* atom, const char* name);
  // Arc rules of RAM, LUT-RAM and clock blocks.
  bool skip_timing_arc(GNR_ATOM_NODE* atom, const GUMB_TIMING_EDGE_ARC& arc);
  void swap_ram_arc_ports(GNR_ATOM_NODE* atom, GUMB_ARC_PORT& src, GUMB_ARC_PORT& dst);
  void adjust_ram_input_arc_delays(GNR_ATOM_NODE* atom, const GUMB_ARC_PORT& src, const GUMB_ARC_PORT& dst,
                                   float* arc_delays);
  // Auto-constraint records: flag the owner, add a record (kind, value) under the key; the node
  // form answers the record the manager now holds.
  RBQ_AUTO_CONSTRAINT_INFO* add_auto_constraint_info_for_node(RBQ_NODE* node, uint32_t kind, int32_t value,
                                                              uint32_t key);
  void add_auto_constraint_info_for_edge(RBQ_EDGE* edge, uint32_t kind, int32_t value, uint32_t key);
  // The edge form for a node that stands where the record expects an edge (the transceiver
  // blocks' input nodes): flag bit 1 of the node, and the node's id in the record's edge field.
  void add_auto_constraint_info_for_node_as_edge(RBQ_NODE* node, uint32_t kind, int32_t value, uint32_t key);
  // create_clock_input_edge_fixed_delay without its clock-type check: the transceiver clock
  // divider's inputs 764 and 766, which the core's clock-input set does not hold.
  RBQ_EDGE* create_clock_input_edge_fixed_delay_any_input(int32_t delay, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                          DB_INPUT_PORT_TYPE input_type, int32_t to_type,
                                                          int32_t index);
  // create_clock_input_to_output_edge without its clock-type check: the SERDES DPA receiver's
  // clock inputs 3372 and 3378, which the core's clock-input set does not hold.
  RBQ_EDGE* create_clock_input_to_output_edge_any_input(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                        DB_INPUT_PORT_TYPE input_type, DB_OUTPUT_PORT_TYPE output_type,
                                                        int32_t index);

  // What the visitor removed from the timing netlist during its call: every edge deletion adds
  // one edge, cycle removal and the dangling-edge clean-up add their counts.
  uint32_t get_removed_node_count() const { return m_removed_node_count; }
  uint32_t get_removed_edge_count() const { return m_removed_edge_count; }
  void add_removed_nodes(uint32_t count) { m_removed_node_count += count; }
  void add_removed_edges(uint32_t count) { m_removed_edge_count += count; }
  // Visit bodies that family classes share: each passes its three arguments on, unchanged, to
  // one base operation (build_ec_ram, build_dll, build_jtag_ela_atom) and does nothing else.
  void forward_to_ec_ram(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge);
  void forward_to_dll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge);
  void forward_to_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge);

  uint32_t get_family() const { return m_family; }
  uint32_t get_sync_mode() const { return m_sync_mode; }
  bool get_delay_cache() const { return m_delay_cache; }
  RBQ_NETLIST* get_netlist() const { return m_netlist; }
  CMP_FACADE* get_facade() const { return m_facade; }
  // The derating flag the Kaldo register passes to its micro delays.
  bool get_apply_guard_band() const { return m_apply_guard_band; }
  // The configuration-arc flags: whether configuration arcs are built, and with the clock-enable arc.
  bool builds_config_arcs() const { return m_config_arc_flag_1; }
  bool builds_config_arc_clock_enable() const { return m_config_arc_flag_2; }
  // The memory segment of the argument block (delay objects), and whether the PLL handlers build
  // their phase-step register (the switch enable_40nm_pll_phasestep, read at construction).
  MEM_SEGMENT* get_segment() const { return m_segment; }
  // Whether the family has the new device database (operations that need it report "Unsupported
  // device" without it).
  bool get_uses_new_vke() const { return m_uses_new_vke; }
  bool get_enable_40nm_pll_phasestep() const { return m_enable_40nm_pll_phasestep; }

 protected:
  // Steps the core's rebuild and hop build share with the physical visitor's. The opening debug
  // line of a rebuild: how many of the atom netlist's atoms changed.
  void debug_rebuild_share() const;
  // The opening of a hop build: the netlist and the timing database must exist; null when the
  // family or the database has no hops, else the netlist's hop managers, emptied.
  RBQ_RE_HOP_DB_MANAGER* begin_rbq_re_hop_build();
  MEM_SEGMENT* m_segment = nullptr;
  RBQ_NETLIST* m_netlist = nullptr;
  CMP_FACADE* m_facade = nullptr;
  CUT_UTIL* m_cut_util = nullptr;  // owned
  WUH_INTERFACE* m_wuh_interface = nullptr;
  uint32_t m_family = 0;  // the timing netlist's family value: every family test uses it
  std::vector<uint32_t>* m_revisit_node_id_vec = nullptr;
  std::vector<uint32_t>* m_atom_id_vec = nullptr;
  ZEP_ATOM_VECTOR* m_atom_vec = nullptr;
  GNR_ATOM_NETLIST* m_atom_netlist = nullptr;
  NRV_HASH_LITE<GNR_ATOM_ITERM*, int> m_iterm_to_rbq_node_id_hash;
  NRV_HASH_SET_LITE<unsigned int> m_logged_atom_ids;
  bool m_uses_new_vke = false;
  bool m_verbose = false;
  bool m_tdc_mode = false;
  bool m_re_fanin_chains = false;
  bool m_option_flag = false;
  bool m_skip_ram_edges = false;
  bool m_rerun_id_space_steps = false;
  bool m_check_delay_legality = true;
  bool m_show_illegal_delay_message = false;
  bool m_do_carry_skip_post_processing = false;
  bool m_enable_dsp_ireg_oreg_ena_dffs = false;
  bool m_mlab_cut_duplicate_clock_arc = false;
  bool m_annotate_ccnt_jitter = false;
  bool m_annotate_local_routing_jitter = false;
  bool m_enable_jt_pll_dpa_output = false;
  bool m_adjust_tbff = false;
  bool m_adjust_ram_input_delays = false;
  ZEP_PENDING_ITERMS m_pending_iterms;
  uint32_t m_visited_port_mask = 0;
  ZEP_ATOM_VECTOR m_timing_graph_dump_atoms;
  ZEP_ATOM_VECTOR m_pll_atoms;
  uint32_t m_sync_mode = 0;
  NRV_BOOL_VECTOR* m_touched_nodes = nullptr;  // owned; only in the update-only modes
  NRV_HASH_SET_LITE<unsigned int> m_added_atom_ids;
  NRV_HASH_SET_LITE<unsigned int> m_changed_atom_ids;
  NRV_HASH_SET_LITE<unsigned int> m_deleted_atom_ids;
  ZEP_ATOM_VECTOR m_atom_of_id;  // indexed by atom id
  NRV_HASH_SET_LITE<int> m_dangling_source_node_ids;
  NRV_HASH_SET_LITE<int> m_revisit_node_ids;
  bool m_check_consistency = false;
  bool m_delay_cache = false;
  bool m_config_arc_flag_1 = false;
  bool m_config_arc_flag_2 = false;
  bool m_time_borrowing = false;
  bool m_enable_40nm_pll_phasestep = false;
  bool m_apply_guard_band = false;  // written by the constructor only, with false
  ZEP_ATOM_VECTOR m_clock_constraint_atoms;
  // Only the constructor writes it (false); builders pass it as the derate flag.
  bool m_guard_band = false;
  uint32_t m_removed_node_count = 0;
  uint32_t m_removed_edge_count = 0;
  // The atoms the transceiver clock-source walks are on (walk, atom), innermost last.
  std::vector<std::pair<int32_t, const GNR_ATOM_NODE*>> m_hssi_clock_chain;
  // ======== end of fields ========

  // Which input terms may have an entry in the input-term table, one bit per term id below the
  // size the table was made for (a term beyond it may always have one): a term whose bit is
  // clear is not looked up in the table, which saves a probe of a table far larger than the
  // caches for every term visited for the first time. Entries join the table through
  // bind_iterm_entry or refill_iterm_table, which keep the bits.
  std::vector<uint64_t> m_iterm_entry_bits;
  void size_iterm_entry_bits(size_t term_ids);
  bool may_have_iterm_entry(const GNR_ATOM_ITERM* iterm) const;
  void bind_iterm_entry(GNR_ATOM_ITERM* iterm, int node_id);
  void refill_iterm_table(const std::vector<std::pair<GNR_ATOM_ITERM*, int>>& entries);
  // A hint that the term is looked up or bound soon: the head of its chain in the input-term
  // table (a table far larger than the caches) is fetched now.
  void prefetch_iterm_entry(GNR_ATOM_ITERM* iterm) const { m_iterm_to_rbq_node_id_hash.prefetch(iterm); }

  // The default model's register names "<port name>[<index>]" by input port type (below
  // ZEP_NAMED_PORT_TYPES) and index (below ZEP_NAMED_PORT_INDEXES), each made at its first use in
  // the call (port-type names do not change while a call runs) and kept where it was made; the
  // vectors grow to the largest type and index used. Other names are written into `scratch`.
  static constexpr int32_t ZEP_NAMED_PORT_TYPES = 16384;
  static constexpr int32_t ZEP_NAMED_PORT_INDEXES = 64;
  std::vector<std::vector<std::unique_ptr<std::string>>> m_port_register_names;
  const char* port_register_name(std::string& scratch, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, int32_t index);

  // The default model's edges into `node`: from the input term (type, index) through
  // create_iterm_edge, or from the clock term through create_clock_edge, then set_edge_delay_locked
  // with the model's delay (max `delay_ps`, min 0). That write covers the whole cell element, so
  // the base creator leaves out its zero start write for the edge (written once, not twice).
  RBQ_EDGE* create_default_model_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, GNR_ATOM_ITERM* iterm,
                                      bool clock, int32_t delay_ps);
  // One output of the default model: a register node with the node delay (0, d), clocked by the
  // clock input when there is one.
  void build_default_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, GNR_ATOM_ITERM* clock_iterm,
                            int32_t default_cell_delay);
  // The node whose next edge made by the base create_iterm_edge gets its whole cell delay from its
  // caller right after (null: none). Taken, and cleared, on entry of every base create_iterm_edge
  // and cleared again by create_default_model_edge once its creator returns, so that no other
  // edge is left without its start write.
  RBQ_NODE* m_cell_delay_follows_into = nullptr;
  bool take_cell_delay_follows(const RBQ_NODE* node) {
    const bool follows = m_cell_delay_follows_into == node;
    m_cell_delay_follows_into = nullptr;
    return follows;
  }
};

// Where the dispatcher sends an atom type.
enum ZEP_ATOM_ROUTE_KIND : uint8_t {
  ZEP_ROUTE_TO_NONE,     // unsupported atom type: an internal error
  ZEP_ROUTE_TO_VISIT,    // the visit operation in `slot`
  ZEP_ROUTE_TO_DEFAULT,  // the default visitor with `default_delay_ps`
};

struct ZEP_ATOM_TYPE_ROUTE {
  ZEP_ATOM_ROUTE_KIND kind;
  uint16_t slot;
  uint16_t default_delay_ps;
};

// Atom types 0 .. ZEP_ROUTED_ATOM_TYPE_COUNT - 1 have an entry; every other type is unsupported.
inline constexpr uint32_t ZEP_ROUTED_ATOM_TYPE_COUNT = 782;

inline constexpr ZEP_ATOM_TYPE_ROUTE zep_atom_type_routes[ZEP_ROUTED_ATOM_TYPE_COUNT] = {
#define ZEP_ROUTE_VISIT(type, operation) {ZEP_ROUTE_TO_VISIT, ZEP_OP_##operation, 0},
#define ZEP_ROUTE_DEFAULT(type, delay_ps) {ZEP_ROUTE_TO_DEFAULT, 0, delay_ps},
#define ZEP_ROUTE_NONE(type) {ZEP_ROUTE_TO_NONE, 0, 0},
#include "zep_atom_type_routing.def"
};

constexpr ZEP_ATOM_TYPE_ROUTE zep_route_of_atom_type(uint32_t atom_type) {
  return atom_type < ZEP_ROUTED_ATOM_TYPE_COUNT ? zep_atom_type_routes[atom_type]
                                                : ZEP_ATOM_TYPE_ROUTE{ZEP_ROUTE_TO_NONE, 0, 0};
}

// Debug text of the library: printf-style, to the local debug print under "ZEP" at level 2. A
// text that carries design data goes in as an argument of "%s", never as the format.
void zep_debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether a debug text goes anywhere: hot paths skip working out the arguments of one that does not.
bool zep_debug_is_wanted();
// printf-style text into a string (error texts that carry names of any length).
std::string zep_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether an output term counts as connected: it has fanout or, with `zep_bp_aware` on, it feeds
// a boundary port. The input-term form answers the term's connected flag (false for none).
// Both are inline: the walk asks once or twice per term it visits. The switch is read when the
// first output term without fanout is asked about.
bool zep_is_connected_by_boundary_port(const GNR_ATOM_OTERM* oterm);
inline bool zep_is_connected(const GNR_ATOM_OTERM* oterm) {
  return (oterm != nullptr && oterm->has_fanout()) || zep_is_connected_by_boundary_port(oterm);
}
inline bool zep_is_connected(const GNR_ATOM_ITERM* iterm) { return iterm != nullptr && iterm->is_connected(); }

// Process-wide state a visitor's life leaves behind: switches read when the library is loaded.
struct ZEP_LOAD_TIME_SWITCHES {
  bool dump_bcm_supported_atom_messages;           // model-arc flow texts
  bool enable_velmorin_tborrow;
  bool enable_zolp_vm_visitor;                     // family-41 class
  bool dump_bcm_supported_atom_messages_physical;  // physical visitor texts
  bool enable_detailed_timing_flow;
};
const ZEP_LOAD_TIME_SWITCHES& zep_load_time_switches();
// Unload step: destroys the register-info manager of the register slots (when it was made).
void zep_static_term_zolp_reg_info_mgr();

// The boundary-port manager of the compiler utility, held while a visitor lives (none between
// visitors).
BPM_BOUNDARY_PORT_MANAGER* zep_boundary_port_manager();

// The path of a debug file: the design's output base name from the facade with the extension.
std::string zep_debug_file_path(CMP_FACADE* facade, const char* extension);

// The id of the instance name that a named node of `iname` with the text `child_text` carries:
// the child of iname's parent named iname's unit name, "~" (unless that ends with one) and the
// text; 0 when there is no such child.
int32_t zep_find_child_iname_id(MZO_INSTANCE_NAME* iname, const char* child_text);
