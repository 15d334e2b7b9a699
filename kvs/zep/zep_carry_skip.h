// Carry-skip modelling of placed adder chains: the adders of each carry chain are grouped into
// half-LAB units, each LAB that a chain enters gets a "labport" node standing for its carry input,
// and the ripple edges between units give way to skip edges that carry the delay of the path they
// bypass. The pass is ZEP_RECURSIVE_VISITOR::do_carry_skip_post_processing; its steps are the
// functions below, each over the unit vector of one chain.
#pragma once

#include <cstdint>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "nrv_hash_lite_sys.h"

class DEV_DIE_INFO;
class GNR_ATOM_ITERM;
class GNR_ATOM_NETLIST;
class GNR_ATOM_NODE;
class GNR_ATOM_OTERM;
class RBQ_EDGE;
class RBQ_NETLIST;
class RBQ_NODE;
class ZEP_RECURSIVE_VISITOR;

constexpr uint32_t MAX_ADDERS_PER_HALF_LAB = 10;

enum CARRY_SKIP_HALF_LAB_PATTERN : int32_t {
  E_CHAIN_IS_IN_TOP_HALF = 0,
  E_CHAIN_IS_IN_BOT_HALF = 1,
};

// The adders of one chain inside one half LAB.
struct CARRY_SKIP_UNIT {
  GNR_ATOM_NODE* m_atom_nodes[MAX_ADDERS_PER_HALF_LAB];  // by position in the half LAB
  uint32_t m_num_adders;
  CARRY_SKIP_HALF_LAB_PATTERN m_half_lab_pattern;
  int32_t m_y_pos;                   // y of the unit's LAB
  GNR_ATOM_ITERM* m_cin_iterm;       // carry-in of the first adder; every unit but the first
  GNR_ATOM_OTERM* m_cs_cout_oterm;   // carry-out of the adder at position 9; every unit but the last
  RBQ_NODE* m_cs_cout_node;          // node of m_cs_cout_oterm
  RBQ_NODE* m_cin_node;              // node of m_cin_iterm
  RBQ_EDGE* m_cout_to_cin_edge;      // the previous unit's m_cs_cout_node -> m_cin_node, while it exists
  RBQ_NODE* m_lab_cin_node;          // the labport node of the LAB this unit opens, or null
};

// A unit as a new one starts: no adders, no terms.
CARRY_SKIP_UNIT zep_carry_skip_cleared_unit();

// Unit storage, tracked under the record's own type name.
struct CARRY_SKIP_UNIT_TAG {
  static constexpr const char* module = "ZEP";
  static constexpr const char* type_name = "CARRY_SKIP_UNIT";
};

using CARRY_SKIP_UNIT_VECTOR = std::vector<CARRY_SKIP_UNIT, MEM_STL_ALLOCATOR<CARRY_SKIP_UNIT, CARRY_SKIP_UNIT_TAG>>;
using CARRY_SKIP_ATOM_VECTOR = std::vector<GNR_ATOM_NODE*, MEM_STL_ALLOCATOR<GNR_ATOM_NODE*>>;
using CARRY_SKIP_NODE_VECTOR = std::vector<RBQ_NODE*, MEM_STL_ALLOCATOR<RBQ_NODE*>>;

// What a chain's steps do with the carry-skip nodes and edges.
enum CARRY_SKIP_RUN : uint8_t {
  CARRY_SKIP_NEW_BUILD,  // the chain still has its direct edges between units: make everything
  CARRY_SKIP_UPDATE,     // update-only modes: re-find everything and rewrite the delays
  CARRY_SKIP_COMPLETE,   // a build or rebuild of a chain that has the structure: re-find and
                         // rewrite, and make again what the rebuild of its atoms removed
};
inline bool zep_carry_skip_is_update(CARRY_SKIP_RUN run) { return run != CARRY_SKIP_NEW_BUILD; }

// The eight values of a carry-skip edge, in the order the delay walk accumulates them.
enum CARRY_SKIP_VALUE : uint32_t {
  CS_MAX_RR, CS_MAX_RF, CS_MAX_FF, CS_MAX_FR, CS_MIN_RR, CS_MIN_RF, CS_MIN_FF, CS_MIN_FR, CS_VALUE_COUNT
};
struct CARRY_SKIP_DELAYS {
  int32_t v[CS_VALUE_COUNT];
};

// One adder delay read: the four values of a pair of timing-model ports.
struct CARRY_SKIP_ADDER_DELAYS {
  int32_t max_rr;
  int32_t max_ff;
  int32_t min_rr;
  int32_t min_ff;
};

// The timing-model port pairs the pass reads.
constexpr int32_t CS_PORT_RIPPLE_FROM = 646, CS_PORT_SKIP_FROM = 75, CS_PORT_CARRY_TO = 237;
constexpr int32_t CS_PORT_HALF_ENTRY_FROM = 639, CS_PORT_LAB_FROM = 638, CS_PORT_ENTRY_TO = 637,
                  CS_PORT_LAB_PASS_TO = 645;

// Scratch of the update runs, kept for the whole pass: the adders of the current chain (atom id
// -> unit index), the visited flags by node id with the ids set for the current chain (cleared
// before the next one), and the walk's stack.
struct CARRY_SKIP_SCRATCH {
  NRV_HASH_LITE<unsigned int, unsigned int> unit_of_atom;
  std::vector<uint8_t, MEM_STL_ALLOCATOR<uint8_t>> visited;
  std::vector<uint32_t, MEM_STL_ALLOCATOR<uint32_t>> visited_ids;
  CARRY_SKIP_NODE_VECTOR stack;
};

// ---- Steps ----
int32_t zep_carry_skip_get_third_dimension();
bool zep_carry_skip_collect_carry_chains(CARRY_SKIP_ATOM_VECTOR& chain_ends, GNR_ATOM_NETLIST* atom_netlist,
                                         DEV_DIE_INFO* dev_die_info);
void zep_carry_skip_collect_chain(CARRY_SKIP_ATOM_VECTOR& chain, GNR_ATOM_NODE* last_adder);
void zep_carry_skip_split_into_half_lab_units(CARRY_SKIP_UNIT_VECTOR& units, const CARRY_SKIP_ATOM_VECTOR& chain,
                                              DEV_DIE_INFO* dev_die_info);
bool zep_carry_skip_link_units(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist);
void zep_carry_skip_create_labport_nodes(ZEP_RECURSIVE_VISITOR* visitor, CARRY_SKIP_UNIT_VECTOR& units);
void zep_carry_skip_add_lab_to_lab_edges(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, CARRY_SKIP_RUN run);
void zep_carry_skip_remove_cout_edges(ZEP_RECURSIVE_VISITOR* visitor, CARRY_SKIP_UNIT_VECTOR& units,
                                      CARRY_SKIP_RUN run);
// first_cin: the carry-in term of the chain's first adder, where the walks from the first unit stop.
void zep_carry_skip_add_skip_edges_to_labport(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist,
                                              CARRY_SKIP_RUN run, GNR_ATOM_ITERM* first_cin);
void zep_carry_skip_add_labport_to_cin_edges(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist,
                                             CARRY_SKIP_RUN run);
void zep_carry_skip_add_in_lab_skip_edges(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, CARRY_SKIP_RUN run,
                                          GNR_ATOM_ITERM* first_cin);
void zep_carry_skip_propagate_chain_delays(RBQ_NETLIST* netlist, RBQ_NODE* cur_node, RBQ_NODE* end_node,
                                           const CARRY_SKIP_DELAYS& accumulated, const GNR_ATOM_ITERM* stop_iterm,
                                           uint32_t recursion_depth, CARRY_SKIP_RUN run);
CARRY_SKIP_ADDER_DELAYS zep_carry_skip_get_adder_delays(GNR_ATOM_NODE* gnr_node, int32_t from_port, int32_t to_port);
void zep_carry_skip_find_cin_nodes(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, CARRY_SKIP_SCRATCH& scratch);
void zep_carry_skip_find_cin_nodes_from(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, RBQ_NODE* node,
                                        CARRY_SKIP_SCRATCH& scratch);
// The visitor makes the labport nodes that a completing run does not find.
void zep_carry_skip_find_labport_nodes(ZEP_RECURSIVE_VISITOR* visitor, CARRY_SKIP_UNIT_VECTOR& units,
                                       RBQ_NETLIST* netlist, CARRY_SKIP_RUN run);
RBQ_NODE* zep_carry_skip_collect_labport_candidates(RBQ_NETLIST* netlist, RBQ_NODE* cin_node);

// ---- Small operations ----
RBQ_EDGE* zep_carry_skip_create_edge(RBQ_NETLIST* netlist, RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                     const CARRY_SKIP_DELAYS& delays);
// The one fanin edge of end_node from src_node: none or a second one is an internal error.
RBQ_EDGE* zep_carry_skip_find_edge(RBQ_NETLIST* netlist, RBQ_NODE* src_node, RBQ_NODE* end_node);
// The same, answering null when there is none.
RBQ_EDGE* zep_carry_skip_find_edge_if_any(RBQ_NETLIST* netlist, RBQ_NODE* src_node, RBQ_NODE* end_node);
// The eight values into element 0 under one delay lock; with set_unateness, unateness 1 on
// element 1 first.
void zep_carry_skip_set_edge_delays(RBQ_EDGE* edge, const CARRY_SKIP_DELAYS& delays, bool set_unateness);
bool zep_carry_skip_units_contain_atom(const CARRY_SKIP_SCRATCH& scratch, const GNR_ATOM_NODE* atom);
// Fills scratch.unit_of_atom with the units' adders.
void zep_carry_skip_index_units(const CARRY_SKIP_UNIT_VECTOR& units, CARRY_SKIP_SCRATCH& scratch);
