// ZEP_PHYSICAL_VISITOR, the visitor of device family 41: every atom that the atom timing manager
// supports is built from its physical timing arcs (clock arcs become keeper registers with
// Liberty constraints, the others combinational edges), IO pads and buffers go through three
// handlers of their own, every other atom type is only reported. The class is never the final
// one: the factory makes ZEP_VELMORIN_VISITOR, or ZEP_ZOLP_VM_VISITOR with the load-time switch
// zep_enable_zolp_vm_visitor on; both are declared here.
//
// Files: zep_physical_visitor.cpp (construction, the build driver, the input-term visit),
// zep_physical_visitor_dispatch.cpp (the dispatcher, the visit of a supported atom, the cut
// rules, the banners), zep_physical_visitor_arcs.cpp (arcs to nodes, edges and constraints).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "nrv_hash_lite_sys.h"
#include "nrv_hash_sys.h"
#include "zep_recursive_visitor.h"

class OLVEK_CLK_CONSTRAINT_GEN;
struct OLVEK_CLOCK_INFO;
class RBQ_LIBERTY_CONSTRAINT_MANAGER;
class RBQ_RE_HOP;
class RBQ_RE_HOP_DB_MANAGER;
struct GUMB_PHYSICAL_TIMING_EDGE_ARC;
struct GUMB_PHYSICAL_TIMING_PORT;

// Keys of the physical visitor's maps.

// A keeper register: (atom id, keeper name); hashed by the atom id alone.
struct ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY {
  uint32_t atom_id = 0;
  std::string name;
  uint32_t hash() const { return atom_id; }
  bool operator==(const ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY& o) const { return atom_id == o.atom_id && name == o.name; }
};

// An arc port: (atom id, the port's local id in the atom's arc model).
struct ZEP_PHYSICAL_ATOM_ID_BCM_ID_KEY {
  uint32_t atom_id = 0;
  uint32_t bcm_id = 0;
  uint32_t hash() const { return atom_id ^ bcm_id; }
  bool operator==(const ZEP_PHYSICAL_ATOM_ID_BCM_ID_KEY& o) const { return atom_id == o.atom_id && bcm_id == o.bcm_id; }
};

// An input term: (atom id, the term's port type, its index).
struct ZEP_PHYSICAL_ITERM_KEY {
  uint32_t atom_id = 0;
  uint32_t port_type = 0;
  uint32_t index = 0;
  uint32_t hash() const { return atom_id ^ port_type ^ index; }
  bool operator==(const ZEP_PHYSICAL_ITERM_KEY& o) const {
    return atom_id == o.atom_id && port_type == o.port_type && index == o.index;
  }
};

using ZEP_NODE_ID_LIST = std::vector<int, MEM_STL_ALLOCATOR<int>>;

// The work-arounds of the arc-model flow, each announced once per process by a four-line banner
// with its description and tracking case.
enum ZEP_PHYSICAL_BANNER : uint8_t {
  ZEP_BANNER_IBUF_PORT_MAPPINGS,       // an input buffer the timing manager does not support
  ZEP_BANNER_OBUF_PORT_MAPPINGS,       // an output buffer the timing manager does not support
  ZEP_BANNER_LIBERTY_SUPPORT,          // an atom type without Liberty support
  ZEP_BANNER_HSSI_NO_ARCS,             // zero-arc atoms by type group
  ZEP_BANNER_EMIF_NO_ARCS,
  ZEP_BANNER_MAC_NO_ARCS,
  ZEP_BANNER_LUT_CUT_INI,              // the LUT-mask cut rule
  ZEP_BANNER_LUT_CUT,
  ZEP_BANNER_ARITH_CUT,                // the arithmetic cut rule
  ZEP_BANNER_CLOCK_CUT,                // the clock-buffer cut rule, on its first cut
  ZEP_BANNER_LUTRAM_ADDRESS_CUT,       // the two LUTRAM cuts
  ZEP_BANNER_LUTRAM_CLOCK_CUT,
  ZEP_BANNER_CLKBUF_SELF_ARC,          // a clock buffer's arc from a port to itself
  ZEP_BANNER_IBUF_TIMING_PORT,         // an input buffer output without a top-level port
  ZEP_BANNER_REFERENCE_CLOCK_PIN,      // a reference clock pin without a top-level port
  ZEP_BANNER_COUNT
};
// Prints the site's banner unless it was printed before in this process, naming the source file
// and line of the work-around (ZEP_PHYSICAL_BANNER_HERE gives the caller's).
void zep_physical_banner(ZEP_PHYSICAL_BANNER site, const char* file, int line);
#define ZEP_PHYSICAL_BANNER_HERE(site) zep_physical_banner((site), __FILE_NAME__, __LINE__)

// A routing-element hop by (previous hop's element or none, this hop's element); its bucket is
// previous * 7 + element.
struct RE_HOP_KEY {
  uint32_t prev_gid = 0xFFFFFFFFu;
  uint32_t gid = 0xFFFFFFFFu;
  uint32_t hash() const { return prev_gid * 7u + gid; }
  bool operator==(const RE_HOP_KEY& o) const { return prev_gid == o.prev_gid && gid == o.gid; }
};
using RE_HOP_MAP = NRV_HASH_LITE<RE_HOP_KEY, RBQ_RE_HOP*>;
// The hop database and the two maps of one hop build, one per manager.
struct RE_HOP_MAPS {
  RBQ_RE_HOP_DB_MANAGER* db;
  RE_HOP_MAP ccpp;
  RE_HOP_MAP crosstalk;
};

// Whether an output term and an input term connect an input buffer, or an output buffer, to an
// atom of the same device instance.
bool zep_is_same_instance_buffer_connection(GNR_ATOM_OTERM* src_oterm, GNR_ATOM_ITERM* dst_iterm);
// An edge of an input term's chain of routing-element nodes: no input port, cell delays (the
// plain interconnect edge has no port either, but interconnect delays).
bool zep_is_routing_chain_edge(const RBQ_EDGE* edge);

class ZEP_PHYSICAL_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit ZEP_PHYSICAL_VISITOR(ZEP_CALL_ARGS* p);
  ~ZEP_PHYSICAL_VISITOR() override;

  // ---- Base operations this class replaces, in slot order ----
  void build_or_update_rbq_netlist_for_atoms(ZEP_ATOM_VECTOR* atoms) override;
  void update_pll_timing_for_atoms(ZEP_ATOM_VECTOR* atoms) override;
  void build_rbq_netlist_for_all_atoms() override;
  // Retired in this class: always the internal error "Should not be used anymore".
  void add_clock_constraint_flow() override;
  void visit_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
  void visit_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* cell_edge, bool assert_mode) override;
  RBQ_EDGE* connect_rbq_nodes_with_delay(MEM_SEGMENT* segment, GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                         RBQ_NODE* dst_node, DB_INPUT_PORT_TYPE edge_type) override;
  RBQ_EDGE* create_iterm_edge(MEM_SEGMENT* segment, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                              DB_INPUT_PORT_TYPE input_type, int32_t index, DB_INPUT_PORT_TYPE edge_type) override;
  RBQ_NODE* get_rbq_node_from_iterm(GNR_ATOM_ITERM* iterm) override;
  // The incremental rebuild and the update of listed atoms, with the deletion of the changed and
  // deleted atoms (their edges collected, and deleted together at the end).
  void rebuild_rbq_netlist_for_atoms() override;
  void remove_changed_and_deleted_atoms() override;
  void remove_atom_from_rbq_netlist(uint32_t atom_id) override;
  void remove_atom_cell(RBQ_NETLIST_CELL* cell, ZEP_EDGE_VECTOR& edges_to_delete) override;
  void remove_io_port_nodes(uint32_t atom_id, ZEP_EDGE_VECTOR& edges_to_delete) override;
  void delete_collected_edges(ZEP_EDGE_VECTOR& edges_to_delete) override;
  void detach_input_ic_edges(ZEP_NODE_VECTOR& input_nodes) override;
  // Replaced by the list deleters below: each is the internal error "Unsupported function".
  void remove_input_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR& edges_to_delete) override;
  void remove_buried_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR& edges_to_delete) override;
  void remove_output_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR& edges_to_delete) override;
  void update_rbq_netlist_for_atoms() override;
  // Routing-element hops: the family's trait and the timing database decide; the chains of every
  // edge from an output-term node to an input-term node, and their delay refresh.
  bool is_re_hop_supported() override;
  void build_rbq_re_hops() override;
  void update_rbq_re_hops() override;
  // The base operation's nodes and edges without a node rate.
  void build_virtual_pin_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge) override;

  // ---- Operations appended after the base class's, in this order ----
  // The interconnect edge into an input term's node (type 9662, the term's interconnect delay);
  // its source is set when the source atom is visited. Null: no edge (the Zolp routing chains).
  virtual RBQ_EDGE* create_iterm_fanin_edge(GNR_ATOM_ITERM* iterm, RBQ_NODE* node);
  // Builds a supported atom from its arcs once per call and attaches the incoming edge;
  // `*built` tells whether this call built it. `iterm` is the input term the walk came from.
  virtual void visit_bcm_supported_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, bool* built,
                                        GNR_ATOM_ITERM* iterm);
  // A clock arc (types 0, 2, 6; 1 and 7 are rejected): a keeper register with its edges and
  // Liberty constraints. A non-clock arc: one edge between its ports' nodes.
  virtual void add_register_arc(GNR_ATOM_NODE* atom, GUMB_PHYSICAL_TIMING_EDGE_ARC arc);
  virtual void add_combinational_arc(GNR_ATOM_NODE* atom, GUMB_PHYSICAL_TIMING_EDGE_ARC arc);
  // Arc types 0, 1, 2, 6 and 7.
  virtual bool is_clock_edge_type(int32_t arc_type);
  // The node of an arc port, made once per (atom id, local port id).
  virtual RBQ_NODE* create_bcm_port_node(GUMB_PHYSICAL_TIMING_PORT port, GNR_ATOM_NODE* port_atom,
                                         MZO_INSTANCE_NAME* iname, bool* created, bool assert_mode);
  // A named node in the atom's timing cell (an IO port node with `io_port`); found by name in the
  // update-only modes.
  virtual RBQ_NODE* create_cell_node(GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* iname, const std::string& name,
                                     bool flag, bool io_port);
  // The keeper register of (atom, name), made once; asked for with one unateness only.
  virtual RBQ_NODE* create_keeper_node(const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc, GNR_ATOM_NODE* atom,
                                       MZO_INSTANCE_NAME* iname, const std::string& name, int32_t unateness);
  virtual bool get_keeper_name_from_arc(const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc, GNR_ATOM_NODE* atom,
                                        std::string* name);
  // The port's name, or its local id in decimal when it has none.
  virtual bool get_keeper_name_from_port(const GUMB_PHYSICAL_TIMING_PORT& port, GNR_ATOM_NODE* atom,
                                         std::string* name);
  // A keeper's timing comes from its Liberty constraints: every micro delay is 0.
  virtual void reset_register_micro_delays(RBQ_NODE* node);
  // The deletion steps of the physical incremental rebuild.
  virtual void delete_cell_edges_and_constraints(RBQ_NETLIST_CELL* cell, ZEP_EDGE_VECTOR* edges);
  virtual void check_buried_input_ic_edges(ZEP_NODE_VECTOR* buried_list, ZEP_EDGE_VECTOR* edges);
  virtual void delete_input_list_nodes(ZEP_NODE_VECTOR* input_list, ZEP_EDGE_VECTOR* edges, uint32_t atom_id);
  virtual void delete_buried_list_nodes(ZEP_NODE_VECTOR* buried_list, ZEP_EDGE_VECTOR* edges, uint32_t atom_id);
  virtual void delete_output_list_nodes(ZEP_NODE_VECTOR* output_list, ZEP_EDGE_VECTOR* edges, uint32_t atom_id);
  // The IO visits: "unknown atom for this family" here; the Velmorin class forwards them to the
  // IO handlers. The spare is reached by no dispatch rule.
  virtual void visit_velmorin_ibuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge);
  virtual void visit_velmorin_obuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge);
  virtual void visit_velmorin_io_pad(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge);
  virtual void visit_physical_spare(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge);
  // Called right after a node was made for a term; nothing in the three classes.
  virtual void note_iterm_node(GNR_ATOM_ITERM* iterm, RBQ_NODE* node);
  virtual void note_oterm_node(GNR_ATOM_OTERM* oterm, RBQ_NODE* node);

  // ---- Members ----
  // The clock information of the PLL outputs among the atoms (not built yet past its early-outs).
  void create_pll_clock_infos(ZEP_ATOM_VECTOR* atoms);
  // The node a clock description goes to: its clock output term's, or the named buried node.
  RBQ_NODE* pll_clock_info_node(const OLVEK_CLOCK_INFO& info);
  // A buried node by name in the cell of the atom of the id.
  RBQ_NODE* find_named_buried_node(uint32_t atom_id, const std::string& name);
  // The dispatch of an atom (virtual pin, supported atom, IO atoms, the rest), with the input
  // term the walk came from (none from an output term).
  void dispatch_physical_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm);
  // The two halves of visit_bcm_supported_atom: the atom built from its arcs, and the incoming
  // edge attached to the node of the output term it reached (through the model's top-level ports
  // or the buffers' cell nodes).
  void build_physical_atom_from_arcs(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
  void attach_physical_edge(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm);
  // The steps after an arc-built input or output buffer: the atom library's own buffer delays on
  // the edges through the buffer and the buffer's pad (not built yet).
  void add_input_buffer_arc_delays(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                   const std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>& arcs);
  void add_output_buffer_arc_delays(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                    const std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>& arcs);
  // The edge from a buffer input term's node to a buffer output term's node, each made when
  // missing (outside the update-only modes), with the nodes it joins.
  void create_buffer_edge(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* oterm, RBQ_NODE** src_node,
                          RBQ_NODE** dst_node, RBQ_EDGE** edge);
  // The cell element's eight values as arc floats in seconds: minimum then maximum, delay edges
  // 3 to 6; an illegal value is -3e38.
  void read_edge_delays(RBQ_DELAY* delay, float* values);
  // The output-buffer step's state over the buffer's two outputs.
  struct OBUF_STEP {
    GNR_ATOM_NODE* atom = nullptr;
    GNR_ATOM_ITERM* in9 = nullptr;
    GNR_ATOM_ITERM* in21 = nullptr;
    bool with_arcs = false;
    bool queue_in9 = false;
    bool f_read = false;  // whether `f` holds the first edge's values
    float f[8] = {};
  };
  void add_obuf_output_delays(OBUF_STEP& step, GNR_ATOM_OTERM* oterm, bool inverted);
  RBQ_EDGE* add_obuf_input_delays(OBUF_STEP& step, GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* oterm, bool first,
                                  bool queue, RBQ_NODE** dst);
  // The hops of one edge: the last n elements of the path, from the last one back.
  void build_edge_re_hops(RE_HOP_MAPS& maps, RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm, int usage,
                          const std::vector<uint32_t>& path, size_t n);
  // The visited-atom marks of a rebuild (every atom but the changed, deleted and added ones) and
  // of an update (every atom but the listed ones).
  virtual void mark_atoms_for_rebuild();
  // Joins to the changed atoms every atom tied to a changed or deleted atom by a cell edge
  // between the two (transitively).
  void add_arc_neighbours_to_changed_atoms();
  virtual void mark_atoms_for_update();
  // Walks from the node along single fanout edges (routing-element chain nodes) to the first node
  // with an input term, which joins the nodes to re-visit.
  virtual void revisit_downstream_iterm_node(RBQ_NODE* node);
  // That first node with an input term; null when the chain ends before one.
  RBQ_NODE* downstream_iterm_node(RBQ_NODE* node);
  // An interconnect fanin edge of a deleted node: its destination goes, its source is cleaned up
  // with the dangling edges.
  void detach_ic_fanin_edge(RBQ_NODE* node, RBQ_EDGE* edge);
  // The buried and output list deleters' shared steps.
  void delete_fanout_list_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR* edges, uint32_t atom_id);
  // The routing-element chain nodes that reach a deleted input-term node and feed nothing else
  // go with it; the chain ends at the driver's node or at an element other chains share.
  void remove_routing_chain_into(RBQ_NODE* node, ZEP_EDGE_VECTOR& edges_to_delete);
  // Every input-term node that a chain edge out of a deleted node reaches (through the chain
  // nodes behind it) joins the nodes to re-visit.
  void revisit_iterm_nodes_past_chain(RBQ_NODE* node);
  // Whether an atom without timing arcs is accepted.
  bool is_zero_arc_atom_acceptable(GNR_ATOM_NODE* atom);
  // Whether a supported atom's output term may have no node.
  bool is_missing_output_node_acceptable(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
  // The cut rules: true when the arc is cut.
  bool cut_false_liberty_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc, bool is_clock_arc);
  bool cut_lutmask_ignorant_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc);
  bool cut_false_arith_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc);
  bool cut_false_clock_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc);
  bool cut_lutram_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc, bool is_clock_arc);
  bool cut_self_arc(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc);
  // The atom of an arc port: the atom being built for GUMB_ARC_OWN_ATOM or its own id, else the
  // atom-id table's entry.
  GNR_ATOM_NODE* get_port_atom(GNR_ATOM_NODE* atom, const GUMB_PHYSICAL_TIMING_PORT& port);
  // Deletes an edge that nothing will give a source (counted as a removed edge).
  void delete_edge_without_source(RBQ_EDGE* edge);
  // The clock edge of a keeper: the existing edge from the clock node, or a new one (type 7) whose
  // clock input term is queued.
  RBQ_EDGE* keeper_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* clock_node, RBQ_NODE* keeper, GNR_ATOM_ITERM* clock_iterm);
  // A Liberty constraint of (node, clock node) in the timing netlist's constraint manager.
  void set_liberty_constraint(RBQ_NODE* node, RBQ_NODE* clock_node, int32_t type, int32_t ps);
  // Edges of arcs that run from one atom's port to another atom's port.
  void record_cross_atom_edge(RBQ_NODE* src, RBQ_NODE* dst);
  bool is_cross_atom_edge_destination(RBQ_NODE* dst, RBQ_NODE* src);

 protected:
  // Fields in the order of the class's data model.
  RBQ_LIBERTY_CONSTRAINT_MANAGER* m_liberty_constraint_mgr = nullptr;  // the netlist's, not owned
  NRV_HASH<ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY, RBQ_NODE*> m_keeper_nodes;
  NRV_HASH<ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY, int32_t> m_keeper_unateness;
  NRV_HASH<ZEP_PHYSICAL_ATOM_ID_BCM_ID_KEY, RBQ_NODE*> m_port_nodes;
  NRV_HASH<ZEP_PHYSICAL_ITERM_KEY, bool> m_visited_iterms;
  NRV_HASH<int, ZEP_NODE_ID_LIST> m_cross_atom_edges;
  NRV_HASH<unsigned int, bool> m_visited_atoms;
  ZEP_EDGE_VECTOR m_edges_to_delete;
  OLVEK_CLK_CONSTRAINT_GEN* m_clk_constraint_gen = nullptr;  // owned
};

// The default class of family 41: the physical visitor with its IO visits forwarded to the IO
// handlers.
class ZEP_VELMORIN_VISITOR : public ZEP_PHYSICAL_VISITOR {
 public:
  using ZEP_PHYSICAL_VISITOR::ZEP_PHYSICAL_VISITOR;
  ~ZEP_VELMORIN_VISITOR() override;
  void visit_velmorin_ibuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override;
  void visit_velmorin_obuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override;
  void visit_velmorin_io_pad(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override;
};

// The class of family 41 with zep_enable_zolp_vm_visitor on: the Velmorin build followed by the
// conversion of the register slots the register-info manager requests, and optionally input terms
// reached through chains of routing-element nodes.
class RBQ_EDGE_GROUP;
class ZEP_ZOLP_SLOT;
struct ZEP_ZOLP_INFO;
class ZEP_ZOLP_VM_VISITOR : public ZEP_VELMORIN_VISITOR {
 public:
  using ZEP_VELMORIN_VISITOR::ZEP_VELMORIN_VISITOR;
  ~ZEP_ZOLP_VM_VISITOR() override;
  void rebuild_rbq_netlist_for_atoms() override;
  void build_or_update_rbq_netlist_for_atoms(ZEP_ATOM_VECTOR* atoms) override;
  RBQ_EDGE* create_iterm_fanin_edge(GNR_ATOM_ITERM* iterm, RBQ_NODE* node) override;
  void update_rbq_re_hops() override;

  // The conversion steps.
  void zolp_convert();
  void zolp_convert_cumulative();
  void turn_reg_into_comb(ZEP_ZOLP_SLOT& slot);
  void remove_slot_register(ZEP_ZOLP_SLOT& slot);
  void turn_comb_back_into_reg(ZEP_ZOLP_SLOT& slot);
  void reuse_slot_register(ZEP_ZOLP_SLOT& slot);
  void turn_node_into_reg(ZEP_ZOLP_SLOT& slot, const ZEP_ZOLP_INFO& info);
  void get_partial_name(ZEP_ZOLP_SLOT& slot, RBQ_NODE* slot_node, std::string* out);
  std::string make_clock_node_name(const std::string& name);
  GNR_ATOM_NODE* get_atom_node(uint32_t atom_id);

 protected:
  ZEP_EDGE_VECTOR m_scratch_edges;  // the edges a conversion step is about to move

 private:
  void convert_one(ZEP_ZOLP_SLOT& slot, const ZEP_ZOLP_INFO& info);
  RBQ_NODE* slot_node_of(ZEP_ZOLP_SLOT& slot, const char* missing_text);
  // Moves the scratch edges into `dst` (a register's synchronous group, or through
  // add_fanin_for_reg when `by_port_type`), or out of their source into `src`.
  void move_scratch_edges_into(RBQ_NODE* dst, bool by_port_type);
  void move_scratch_edges_out_of(RBQ_NODE* src);
  void collect_edges(const RBQ_EDGE_GROUP& group);
  RBQ_EDGE* create_chain_edge(RBQ_NODE* src, RBQ_NODE* dst);
  void update_converted_netlist(ZEP_ATOM_VECTOR* atoms);
  // The requests applied to a built netlist: the tables handed to the manager, test-mode replay.
  void convert_built_netlist(bool hand_over_tables);
  // Takes every register a slot holds out of the netlist (before a rebuild).
  void take_out_slot_registers();
  void take_out_slot_register(ZEP_ZOLP_SLOT& slot);
  RBQ_NODE* own_slot_node(ZEP_ZOLP_SLOT& slot);
  // A flip-flop turned combinational back into its register; the emptied combinational node.
  RBQ_NODE* own_comb_node(ZEP_ZOLP_SLOT& slot);
  RBQ_NODE* fold_comb_back(ZEP_ZOLP_SLOT& slot);
  void fold_comb_into(RBQ_NODE* comb, RBQ_NODE* reg);
  // The hop delays of step `step` of an input term's chain, written into `edge`.
  void write_chain_hop_delays(RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm, const std::vector<uint32_t>& path, size_t step);
  RBQ_EDGE* chain_edge_into(RBQ_NODE* node);
  bool refresh_chain_delays(GNR_ATOM_ITERM* iterm, RBQ_NODE* node);
  // The chains into the input terms of the atoms (every atom without a list).
  void refresh_chains_into(const ZEP_ATOM_VECTOR* atoms);
  bool m_rebuilding = false;  // a rebuild converts once, when its netlist is complete
};
