// Records the timing netlist keeps beside nodes and edges: PLL clock information, jitter,
// routing-element hops and the atom connectivity hash. Auto-constraint records are in
// rbq_auto_constraint_info_export.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jov_big/jov_big.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_netlist.h"

class GNR_ATOM_OTERM;
class GNR_RE_NODE;

// A time delay as three 64-bit words: a fraction of a picosecond (numerator, denominator) and
// whole picoseconds. A zero denominator means no fraction (its numerator must be 0), so both
// (0, 1, 0) and (0, 0, d) read as plainly written: 0 and d picoseconds.
struct RBQ_FRACTIONAL_DELAY {
  int64_t fraction_numerator = 0;
  int64_t fraction_denominator = 1;
  int64_t picoseconds = 0;

  void assign(int64_t w0, int64_t w1, int64_t w2);
  // Whole picoseconds plus the fraction rounded toward zero.
  int64_t get_ps() const;
};

// One input clock of a PLL clock record: the clock edge (RBQ_NO_ID: none), its period and its
// frequency (BIG_INVALID_FREQUENCY when the caller gives none).
struct RBQ_IN_CLK_PERIOD {
  uint32_t edge_id;
  int32_t period_ps;  // RBQ_ILLEGAL_DELAY: none
  BIG_FREQUENCY frequency;
};

// The clock description attached to a clock-producing node; copyable.
class RBQ_PLL_CLOCK_INFO {
 public:
  int32_t m_delay_value = RBQ_ILLEGAL_DELAY;  // the leading delay of the record
  uint32_t m_lead_words[2] = {0, 0};          // the two leading words some blocks set
  int32_t m_atom_id = -1;
  int32_t multiply_period_by = 1;
  int32_t divide_period_by = 1;
  BIG_FRACTION duty_cycle;
  BIG_FRACTION phase_shift;
  RBQ_FRACTIONAL_DELAY time_delay;
  int32_t min_lock_period = RBQ_ILLEGAL_DELAY;
  int32_t max_lock_period = RBQ_ILLEGAL_DELAY;
  bool is_transceiver_clock = false;
  // The clock's flag byte, which the timing library interprets (m_flags is its other name).
  union {
    uint8_t clock_flag = 0;
    uint8_t m_flags;
  };
  // A deserializer's capture clock: its data width, a flag and its kind (0 when not set).
  int32_t serdes_data_width = 0;
  uint8_t serdes_flag = 0;
  int32_t serdes_kind = 0;

  // Appends one input clock; several for one edge (or none) are kept in order, and the one
  // added last is the edge's period.
  void add_in_clk_period(RBQ_EDGE* edge, int32_t period_ps,
                         const BIG_FREQUENCY& frequency = BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
  void add_in_clk_without_period(RBQ_EDGE* edge);
  // The period last recorded for the edge (null: the last without an edge); illegal if none.
  int32_t get_in_clk_period(const RBQ_EDGE* edge) const;
  const std::vector<RBQ_IN_CLK_PERIOD>& get_in_clk_periods() const { return m_in_clks; }

  void link_to_source_oterm(GNR_ATOM_OTERM* oterm) { m_source_oterm = oterm; }
  GNR_ATOM_OTERM* get_source_oterm() const { return m_source_oterm; }

 private:
  std::vector<RBQ_IN_CLK_PERIOD> m_in_clks;
  GNR_ATOM_OTERM* m_source_oterm = nullptr;
};

// Whether the timing library computes PLL duty cycles with more accuracy: the setting
// "zelkora_enable_more_accuracy", off unless set (read at each call).
bool zelkora_enable_more_accuracy();

// Clock records per node, several per node, in insertion order.
class RBQ_PLL_CLOCK_INFO_MANAGER {
 public:
  void add_pll_clk_info(RBQ_NODE* node, const RBQ_PLL_CLOCK_INFO& info);
  std::vector<const RBQ_PLL_CLOCK_INFO*> get_pll_clk_infos(const RBQ_NODE* node) const;
  // All records as (node id, record), in insertion order.
  const std::vector<std::pair<uint32_t, RBQ_PLL_CLOCK_INFO>>& get_all() const {
    compact();
    return m_infos;
  }
  void remove_node(uint32_t node_id);
  size_t size() const { return m_infos.size() - m_gone; }

 private:
  // Drops the records of removed nodes (marked RBQ_NO_ID) from the list.
  void compact() const;
  mutable std::vector<std::pair<uint32_t, RBQ_PLL_CLOCK_INFO>> m_infos;
  mutable size_t m_gone = 0;                                // records marked gone, still in the list
  mutable std::unordered_multimap<uint32_t, size_t> m_index;  // node id -> positions of its live records
};

// One jitter record: name, type and its two bounds in picoseconds.
struct RBQ_JITTER_INFO {
  RBQ_JITTER_INFO(int32_t name_, int32_t type_, int32_t upper_, int32_t lower_)
      : name(name_), type(type_), upper(upper_), lower(lower_) {}
  int32_t name;
  int32_t type;
  int32_t upper;
  int32_t lower;
};

// Jitter records per node, several per node. A node has no jitter yet when its lower-bound and
// upper-bound positions are equal.
class RBQ_JITTER_INFO_MANAGER {
 public:
  typedef std::multimap<uint32_t, RBQ_JITTER_INFO>::const_iterator const_iterator;
  void insert_jitter_for_node(const RBQ_NODE* node, const RBQ_JITTER_INFO& info);
  const_iterator get_lower_bound_jitter_for_node(const RBQ_NODE* node) const;
  const_iterator get_upper_bound_jitter_for_node(const RBQ_NODE* node) const;
  bool node_has_jitter(const RBQ_NODE* node) const {
    return get_lower_bound_jitter_for_node(node) != get_upper_bound_jitter_for_node(node);
  }
  void remove_node(uint32_t node_id) { m_map.erase(node_id); }
  const_iterator begin() const { return m_map.begin(); }
  const_iterator end() const { return m_map.end(); }
  size_t size() const { return m_map.size(); }

 private:
  std::multimap<uint32_t, RBQ_JITTER_INFO> m_map;
};

// The kinds of Liberty constraint: 0-3 the setup (maximum) and hold (minimum) values of a data
// input for a rising and a falling data transition (0 setup rise, 1 setup fall, 2 hold rise,
// 3 hold fall), 4-7 clock-to-output values (4 minimum rise, 5 minimum fall, 6 maximum rise,
// 7 maximum fall).
enum RBQ_MICROPARAM_TYPE : int32_t {
  RBQ_MICROPARAM_SETUP_RISE = 0,
  RBQ_MICROPARAM_SETUP_FALL = 1,
  RBQ_MICROPARAM_HOLD_RISE = 2,
  RBQ_MICROPARAM_HOLD_FALL = 3,
  RBQ_MICROPARAM_MIN_TCO_RISE = 4,
  RBQ_MICROPARAM_MIN_TCO_FALL = 5,
  RBQ_MICROPARAM_MAX_TCO_RISE = 6,
  RBQ_MICROPARAM_MAX_TCO_FALL = 7,
  RBQ_MICROPARAM_TYPE_COUNT = 8,
};

// Liberty constraints of keeper nodes: (node id, clock node id, kind) -> picoseconds. A second
// write of the same key replaces the value; an absent key reads RBQ_ILLEGAL_DELAY. The records
// outlive the visitors that write them, as the netlist does; they iterate in key order.
class RBQ_LIBERTY_CONSTRAINT_MANAGER {
 public:
  struct KEY {
    uint32_t node_id;
    uint32_t clock_node_id;
    int32_t type;
    bool operator<(const KEY& o) const {
      if (node_id != o.node_id) return node_id < o.node_id;
      if (clock_node_id != o.clock_node_id) return clock_node_id < o.clock_node_id;
      return type < o.type;
    }
  };
  // A kind outside 0 .. 7 is the internal error "Unsupported liberty constraint type".
  void set_liberty_constraint(uint32_t node_id, uint32_t clock_node_id, RBQ_MICROPARAM_TYPE type, int32_t ps);
  int32_t get_liberty_constraint(uint32_t node_id, uint32_t clock_node_id, RBQ_MICROPARAM_TYPE type) const;
  // Erases every kind of constraint of the pair (node, clock node).
  void erase_liberty_constraint_for_node_pair(uint32_t node_id, uint32_t clock_node_id) {
    m_values.erase(m_values.lower_bound(KEY{node_id, clock_node_id, INT32_MIN}),
                   m_values.upper_bound(KEY{node_id, clock_node_id, INT32_MAX}));
  }
  size_t size() const { return m_values.size(); }
  // Whether a builder keeps its keepers' timing here (the arc-model flow sets it for the life of
  // the netlist).
  void set_in_use() { m_in_use = true; }
  bool get_in_use() const { return m_in_use; }
  std::map<KEY, int32_t>::const_iterator begin() const { return m_values.begin(); }
  std::map<KEY, int32_t>::const_iterator end() const { return m_values.end(); }

 private:
  std::map<KEY, int32_t> m_values;
  bool m_in_use = false;
};

// Hop usage of an edge.
enum RBQ_RE_HOP_USAGE : int32_t {
  RBQ_RE_HOP_USAGE_CCPP = 0,
  RBQ_RE_HOP_USAGE_XTALK = 1,
  RBQ_RE_HOP_USAGE_BOTH = 2,
  RBQ_RE_HOP_USAGE_INVALID = 3,
};

// One routing element on the way of a signal, with its delays; shared by every edge that reaches
// the element from the same predecessor.
class RBQ_RE_HOP {
 public:
  RBQ_RE_HOP* get_prev() const { return m_prev; }
  void set_prev(RBQ_RE_HOP* prev) { m_prev = prev; }
  int32_t get_id() const { return m_id; }
  uint32_t get_re_gid() const { return m_re_gid; }
  void set_re_gid(uint32_t gid) { m_re_gid = gid; }
  int32_t* get_delays() { return m_delays; }
  const int32_t* get_delays() const { return m_delays; }

 private:
  friend class RBQ_RE_HOP_DB_MANAGER;
  friend class RBQ_RE_HOP_MANAGER;
  RBQ_RE_HOP* m_prev = nullptr;
  int32_t m_id = -1;
  uint32_t m_re_gid = RBQ_NO_ID;
  int32_t m_delays[4] = {RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY};
  uint32_t m_holders = 0;  // managers holding it by id
};

class RBQ_RE_HOP_DB_MANAGER;

// One view of the hops (common clock path pessimism, or crosstalk): hop id -> hop, hop id ->
// routing element, hop -> edges, edge -> its last hop. Tables iterate in hop-id order.
class RBQ_RE_HOP_MANAGER {
 public:
  typedef std::map<int32_t, RBQ_RE_HOP*>::const_iterator HOP_ITER;
  typedef std::map<int32_t, GNR_RE_NODE*>::const_iterator RE_NODE_ITER;

  RBQ_RE_HOP_MANAGER(RBQ_RE_HOP_DB_MANAGER* db, const char* title, bool appends) : m_db(db), m_title(title), m_appends(appends) {}
  void delete_all_re_hops();
  void insert_re_hop_for_id(int32_t id, RBQ_RE_HOP* hop);
  void insert_gnr_re_node_for_id(int32_t id, GNR_RE_NODE* re_node);
  void insert_edge_for_re_hop(RBQ_RE_HOP* hop, RBQ_EDGE* edge);
  void insert_re_hop_for_edge(RBQ_EDGE* edge, RBQ_RE_HOP* hop);
  HOP_ITER begin_id_to_re_hop_table() const { return m_hops.begin(); }
  HOP_ITER end_id_to_re_hop_table() const { return m_hops.end(); }
  RE_NODE_ITER find_gnr_re_node_for_id(int32_t id) const { return m_re_nodes.find(id); }
  RE_NODE_ITER end_id_to_gnr_re_node_table() const { return m_re_nodes.end(); }
  RBQ_RE_HOP* get_re_hop_for_edge(const RBQ_EDGE* edge) const;
  const std::vector<uint32_t>* get_edges_for_re_hop(const RBQ_RE_HOP* hop) const;
  size_t size() const { return m_hops.size(); }
  // Appends the manager's hops to the text: a title line, then one line per hop in id order.
  void dump(std::string& out) const;
  // Writes the dump to the file: the CCPP manager starts the file, the crosstalk manager
  // appends to it, so the two calls in that order leave both in one file. False when the file
  // does not open.
  bool dump_all_re_hops(const char* path) const;

 private:
  RBQ_RE_HOP_DB_MANAGER* m_db;
  const char* m_title;
  bool m_appends;
  std::map<int32_t, RBQ_RE_HOP*> m_hops;
  std::map<int32_t, GNR_RE_NODE*> m_re_nodes;
  std::unordered_map<const RBQ_RE_HOP*, std::vector<uint32_t>> m_edges_of_hop;
  std::unordered_map<uint32_t, RBQ_RE_HOP*> m_hop_of_edge;
};

// The hop database: creates hops (giving each its id) and holds both managers.
class RBQ_RE_HOP_DB_MANAGER {
 public:
  RBQ_RE_HOP_DB_MANAGER();
  ~RBQ_RE_HOP_DB_MANAGER();
  RBQ_RE_HOP_DB_MANAGER(const RBQ_RE_HOP_DB_MANAGER&) = delete;
  RBQ_RE_HOP_DB_MANAGER& operator=(const RBQ_RE_HOP_DB_MANAGER&) = delete;

  RBQ_RE_HOP* create_re_hop(RBQ_RE_HOP* prev, int32_t id, uint32_t re_gid, int32_t d0, int32_t d1, int32_t d2, int32_t d3);
  RBQ_RE_HOP_MANAGER* get_ccpp_manager() { return &m_ccpp; }
  RBQ_RE_HOP_MANAGER* get_crosstalk_manager() { return &m_xtalk; }
  const RBQ_RE_HOP_MANAGER* get_ccpp_manager() const { return &m_ccpp; }
  const RBQ_RE_HOP_MANAGER* get_crosstalk_manager() const { return &m_xtalk; }
  // The CCPP manager's hops and then the crosstalk manager's, to one file.
  bool dump_all_re_hops(const char* path) const;
  size_t live_hops() const { return m_live; }

 private:
  friend class RBQ_RE_HOP_MANAGER;
  void release(RBQ_RE_HOP* hop);
  void collect();
  std::vector<RBQ_RE_HOP*> m_hops;  // by id; ids are not reused
  size_t m_live = 0;
  RBQ_RE_HOP_MANAGER m_ccpp;
  RBQ_RE_HOP_MANAGER m_xtalk;
};

// The atom netlist's connectivity as it was at the end of the last build, per atom id, so that a
// rebuild can tell whether an atom outside the changed list changed.
class RBQ_GNR_ATOM_HASH_MANAGER {
 public:
  void clear_hash() { m_hash.clear(); }
  void add_gnr_atom_to_hash(GNR_ATOM_NODE* atom);
  bool is_atom_unchanged(GNR_ATOM_NODE* atom) const;
  // The same with a hash computed by the caller.
  void add_hash(uint32_t atom_id, uint64_t hash) { m_hash[atom_id] = hash; }
  bool is_hash_unchanged(uint32_t atom_id, uint64_t hash) const;
  size_t size() const { return m_hash.size(); }

 private:
  std::unordered_map<uint32_t, uint64_t> m_hash;
};
