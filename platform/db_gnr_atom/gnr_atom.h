// Atom netlist of the host: atoms, their input and output terms, per-type device data (ports,
// arc rows, timing values) with per-atom overrides, atom parameters, and the builder calls the
// design loader and tests use. The delay rule is in gnr_atom_delay.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "db_gnr_atom/db_port_types.h"
#include "db_gnr_atom/gnr_atom_delay.h"
#include "db_gnr_atom/gnr_atom_facts.h"
#include "jov_mem/jov_mem_pool.h"

class GNR_ATOM_NODE;
class GNR_ATOM_OTERM;
class GNR_ATOM_NETLIST;
class GNR_ATOM_PLL_EXTERNAL_PARAMETERS;
class GNR_ATOM_PLL_INTERNAL_PARAMETERS;
class MZO_INSTANCE_NAME;
class GUMB_MANAGER;
class GNR_RE_NODE;
class GNR_RE_OBJECT;
class GNR_CHIP_DB_ENTRY;
class MEM_SEGMENT;

// Flag word of an input term.
enum GNR_ITERM_FLAG : uint32_t {
  GNR_ITERM_INVERTED = 0x1,
  GNR_ITERM_LOGICAL_GND = 0x2,
  GNR_ITERM_LOGICAL_VCC = 0x4,
  GNR_ITERM_GLOBAL = 0x8,
  GNR_ITERM_CONNECTED = 0x40
};

// The value of a timing-node id field that holds no node.
constexpr int32_t GNR_NO_RBQ_NODE_ID = -1;

class GNR_ATOM_ITERM {
 public:
  GNR_ATOM_NODE* get_my_node() const { return m_node; }
  // The term's port type: the first of its usages.
  DB_INPUT_PORT_TYPE get_any_usage_as() const { return m_first_usage; }
  // Every usage of the term, its port type first.
  const std::vector<DB_INPUT_PORT_TYPE>& get_usages() const { return m_usages; }
  bool is_used_as(DB_INPUT_PORT_TYPE type) const;
  uint16_t get_index() const { return m_index; }
  uint32_t get_flags() const { return m_flags; }
  bool is_connected() const { return (m_flags & GNR_ITERM_CONNECTED) != 0; }
  // The inversion bit.
  bool is_inverted() const { return (m_flags & GNR_ITERM_INVERTED) != 0; }
  bool is_logical_gnd() const { return (m_flags & GNR_ITERM_LOGICAL_GND) != 0; }
  bool is_logical_vcc() const { return (m_flags & GNR_ITERM_LOGICAL_VCC) != 0; }
  bool is_vcc_or_gnd() const { return (m_flags & (GNR_ITERM_LOGICAL_GND | GNR_ITERM_LOGICAL_VCC)) != 0; }
  bool is_global() const { return (m_flags & GNR_ITERM_GLOBAL) != 0; }
  // The driving output term, or null.
  GNR_ATOM_OTERM* get_source() const { return m_source; }
  // The interconnect delay record (all zero and not present unless the design gives one).
  const GNR_ATOM_IC_DELAY& get_delay() const { return m_ic; }
  // The primitive's name of the port ("" unless the design gives one).
  const char* get_wysiwyg_port_name() const { return m_port_name.c_str(); }
  // The routing-element input that stands for this term, or null.
  GNR_RE_OBJECT* get_equivalent_re_iterm() const { return m_re_iterm; }
  // Dense id of the term within its netlist (creation order).
  uint32_t get_term_id() const { return m_term_id; }

  // Builder side.
  void add_usage(DB_INPUT_PORT_TYPE type);
  void set_flag(uint32_t flag, bool on);
  void set_delay(const GNR_ATOM_IC_DELAY& ic) { m_ic = ic; }
  void set_wysiwyg_port_name(const char* name) { m_port_name = name ? name : ""; }
  void set_equivalent_re_iterm(GNR_RE_OBJECT* re) { m_re_iterm = re; }

 private:
  friend class GNR_ATOM_NETLIST;
  GNR_ATOM_NODE* m_node = nullptr;
  GNR_ATOM_OTERM* m_source = nullptr;
  std::vector<DB_INPUT_PORT_TYPE> m_usages;
  uint32_t m_term_id = 0;
  uint32_t m_flags = 0;
  uint16_t m_index = 0;
  // The port type, m_usages.front(), kept in the term as well: a walk asks it of every term it
  // visits, and the list lies in a block of its own (the field takes room that was padding).
  DB_INPUT_PORT_TYPE m_first_usage{};
  GNR_ATOM_IC_DELAY m_ic;
  std::string m_port_name;
  GNR_RE_OBJECT* m_re_iterm = nullptr;
};

class GNR_ATOM_OTERM {
 public:
  GNR_ATOM_NODE* get_my_node() const { return m_node; }
  DB_OUTPUT_PORT_TYPE get_any_usage_as() const { return m_first_usage; }
  const std::vector<DB_OUTPUT_PORT_TYPE>& get_usages() const { return m_usages; }
  bool is_used_as(DB_OUTPUT_PORT_TYPE type) const;
  uint16_t get_index() const { return m_index; }
  bool is_registered() const { return m_registered; }
  bool is_global() const { return m_global; }

  // Fanout: the input terms whose source is this term, in the order they were connected.
  bool has_fanout() const { return !m_fanout.empty(); }
  size_t get_number_of_fanout() const { return m_fanout.size(); }
  GNR_ATOM_ITERM* get_first_fanout() const { return m_fanout.empty() ? nullptr : m_fanout.front(); }
  GNR_ATOM_ITERM* get_last_fanout() const { return m_fanout.empty() ? nullptr : m_fanout.back(); }
  const std::vector<GNR_ATOM_ITERM*>& get_fanouts() const { return m_fanout; }
  std::vector<GNR_ATOM_ITERM*>::const_iterator begin_fanout() const { return m_fanout.begin(); }
  std::vector<GNR_ATOM_ITERM*>::const_iterator end_fanout() const { return m_fanout.end(); }

  // The term's instance name: its own when the design gives one, else the atom's.
  MZO_INSTANCE_NAME* get_instance_name() const;
  // Id of that instance name (MZO_NAME_MGR::get_iname_id), 0 when there is none.
  int32_t get_iname_id() const;
  const char* get_wysiwyg_port_name() const { return m_port_name.c_str(); }

  // The timing-node id field, written by the timing-netlist builder.
  int32_t get_rbq_node_id() const { return m_rbq_node_id; }
  void set_rbq_node_id(int32_t id) { m_rbq_node_id = id; }
  uint32_t get_term_id() const { return m_term_id; }

  // Builder side.
  void add_usage(DB_OUTPUT_PORT_TYPE type);
  void set_registered(bool on) { m_registered = on; }
  void set_global(bool on) { m_global = on; }
  void set_instance_name(MZO_INSTANCE_NAME* iname) { m_iname = iname; }
  void set_wysiwyg_port_name(const char* name) { m_port_name = name ? name : ""; }

 private:
  friend class GNR_ATOM_NETLIST;
  GNR_ATOM_NODE* m_node = nullptr;
  std::vector<DB_OUTPUT_PORT_TYPE> m_usages;
  std::vector<GNR_ATOM_ITERM*> m_fanout;
  MZO_INSTANCE_NAME* m_iname = nullptr;
  uint32_t m_term_id = 0;
  int32_t m_rbq_node_id = GNR_NO_RBQ_NODE_ID;
  uint16_t m_index = 0;
  bool m_registered = false;
  bool m_global = false;
  DB_OUTPUT_PORT_TYPE m_first_usage{};  // m_usages.front(), as in the input term
  std::string m_port_name;
};

// True when the output term exists and has fanout.
bool gnr_is_connected(const GNR_ATOM_OTERM* oterm);

// Reserved use of an IO cell, the value of the enumerated parameter WUH_ENUM_IO_RESERVED_TYPE.
// The values belong to the atom library; the timing code only compares them.
enum GNR_IO_RESERVED_TYPE_ENUM : int32_t {};
// The clock buffer's enable-register mode and clock type (its enumerated parameters 42 and 41);
// the values belong to the atom library.
enum GNR_CLKBUF_REGISTER_MODE_ENUM : int32_t {};
enum GNR_CLKBUF_CLOCK_TYPE_ENUM : int32_t {};

// Feed-through mode of a LUT RAM (its enumerated parameter 29): whether written data reaches the
// read outputs. The values belong to the atom library; the timing code only compares them.
enum GNR_RAM_FEED_THROUGH_MODE_ENUM : int32_t {};
// Fractional-PLL enumerations: the delta-sigma output select (not 0: fractional mode), an output
// counter's input source, and which counter pair of its PLL feeds the counter. The values belong
// to the atom library; the timing code only compares them.
enum GNR_PLL_DSM_OUT_SEL_ENUM : int32_t {};
enum GNR_C_CNT_IN_SRC_ENUM : int32_t {};
enum GNR_PLL_C_CNT_FPLL_SRC_ENUM : int32_t {};
// Transceiver parameters: the channel bonding of a PCS (enum 63) and the core clock source of the
// PCI Express hard IP (enum 100).
enum GNR_CDR_CHANNEL_BONDING_ENUM : uint32_t {};
enum GNR_PCIE_HIP_CORE_CLK_SOURCE_ENUM : uint32_t {};

// Kinds of atom parameter (the typed getters of the configuration interface).
enum GNR_ATOM_PARAM_KIND : uint8_t {
  GNR_PARAM_ENUM = 0,
  GNR_PARAM_INT = 1,
  GNR_PARAM_UINT = 2,
  GNR_PARAM_BOOL = 3,
  GNR_PARAM_TIME = 4,     // value in picoseconds
  GNR_PARAM_BITS = 5,     // bit vector: m_bits, m_bit_count
  GNR_PARAM_INDEXED_INT = 6
};

struct GNR_ATOM_PARAM {
  GNR_ATOM_PARAM_KIND kind = GNR_PARAM_INT;
  uint32_t id = 0;
  int32_t index = 0;           // only for GNR_PARAM_INDEXED_INT
  int64_t value = 0;
  uint32_t bit_count = 0;      // only for GNR_PARAM_BITS
  std::vector<uint32_t> bits;  // bit k is bit k % 32 of word k / 32
};

// Kind flags of an atom type (predicates of GNR_ATOM_NODE).
enum GNR_ATOM_KIND_FLAG : uint32_t {
  GNR_KIND_PIN = 0x1,
  GNR_KIND_PLL = 0x2,
  GNR_KIND_MAC_MULT = 0x4,
  GNR_KIND_MAC_OUT = 0x8,
  GNR_KIND_LCELL = 0x10,
  GNR_KIND_REGISTER = 0x20,
  GNR_KIND_INPUT_BUFFER = 0x40,
  GNR_KIND_OUTPUT_BUFFER = 0x80,
  GNR_KIND_TIME_BORROWING = 0x100,
  GNR_KIND_INVERTED_OUTPUT = 0x200,
  GNR_KIND_NEEDS_TIMING_ARCS = 0x400
};

// Timing values (atom, id) and port timing values (atom, port, id): a sorted vector of packed keys.
class GNR_ATOM_VALUE_TABLE {
 public:
  void set(uint64_t key, int32_t value);
  // The value, or GNR_ILLEGAL_KVS_DELAY with *found false when absent (found may be null).
  int32_t get(uint64_t key, bool* found) const;
  bool empty() const { return m_entries.empty(); }
  // The entries in key order.
  const std::vector<std::pair<uint64_t, int32_t>>& entries() const { return m_entries; }

  static uint64_t tv_key(int32_t id) { return static_cast<uint32_t>(id); }
  static uint64_t ptv_key(int32_t port, int32_t id) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(port)) << 32) | static_cast<uint32_t>(id);
  }

 private:
  std::vector<std::pair<uint64_t, int32_t>> m_entries;
};

// A type's value table: the same entries, with an index of their keys made when a key is added
// (only the design's loading adds keys), since the walk asks the type for port timing values
// once per register port it builds.
class GNR_ATOM_INDEXED_VALUE_TABLE {
 public:
  void set(uint64_t key, int32_t value);
  // The value, or GNR_ILLEGAL_KVS_DELAY with *found false when absent (found may be null).
  int32_t get(uint64_t key, bool* found) const {
    const auto& entries = m_table.entries();
    const size_t at = m_index.find(key, [&entries](size_t i) { return entries[i].first; });
    const bool hit = at != GNR_KEY_INDEX::NOT_FOUND;
    if (found) *found = hit;
    return hit ? entries[at].second : GNR_ILLEGAL_KVS_DELAY;
  }
  bool empty() const { return m_table.empty(); }
  // The entries in key order.
  const std::vector<std::pair<uint64_t, int32_t>>& entries() const { return m_table.entries(); }

 private:
  GNR_ATOM_VALUE_TABLE m_table;
  GNR_KEY_INDEX m_index;
};

// The port types of one direction that an atom type declares. The walk asks for every term it
// makes an edge from, so a port type below GNR_PORT_SET::BIT_LIMIT (every type the device data
// uses) is one bit; others are found in the sorted list.
class GNR_PORT_SET {
 public:
  static constexpr int32_t BIT_LIMIT = 16384;
  bool has(int32_t type) const {
    if (type < 0 || type >= BIT_LIMIT) return has_sorted(type);
    const uint32_t t = static_cast<uint32_t>(type);
    return t / 64 < m_bits.size() && ((m_bits[t / 64] >> (t % 64)) & 1u) != 0;
  }
  void add(int32_t type);

 private:
  bool has_sorted(int32_t type) const;
  std::vector<int32_t> m_sorted;
  std::vector<uint64_t> m_bits;  // bit t: type t (t below BIT_LIMIT) is in m_sorted
};

// Device data of one atom type, kept once for every atom of the type.
class GNR_ATOM_TYPE_INFO {
 public:
  explicit GNR_ATOM_TYPE_INFO(int32_t type) : m_type(type) {}
  int32_t get_type() const { return m_type; }

  bool has_input(int32_t type) const { return m_inputs.has(type); }
  bool has_output(int32_t type) const { return m_outputs.has(type); }
  bool has_buried(int32_t type) const { return m_buried.has(type); }
  void add_input(int32_t type) { m_inputs.add(type); }
  void add_output(int32_t type) { m_outputs.add(type); }
  void add_buried(int32_t type) { m_buried.add(type); }

  GNR_ATOM_ARC_TABLE& arcs() { return m_arcs; }
  const GNR_ATOM_ARC_TABLE& arcs() const { return m_arcs; }
  GNR_ATOM_INDEXED_VALUE_TABLE& timing_values() { return m_tv; }
  const GNR_ATOM_INDEXED_VALUE_TABLE& timing_values() const { return m_tv; }
  GNR_ATOM_INDEXED_VALUE_TABLE& port_timing_values() { return m_ptv; }
  const GNR_ATOM_INDEXED_VALUE_TABLE& port_timing_values() const { return m_ptv; }

  uint32_t kind_flags() const { return m_kinds; }
  void set_kind_flags(uint32_t flags) { m_kinds |= flags; }
  // Bits that atoms of this type may carry (bit_is_legal); bits an atom sets are legal too.
  uint64_t legal_bits() const { return m_legal_bits; }
  void add_legal_bit(int bit);

  // Whether outputs of a type depend on inputs of a type, for every term index (the device's
  // data of what drives what through the primitive's registers): 1 or 0, -1 when not declared.
  void set_term_dependency(int32_t in_type, int32_t out_type, bool depends);
  int32_t get_term_dependency(int32_t in_type, int32_t out_type) const;

  // Input polarity (default true) and default level (default false) per input type.
  bool get_input_polarity(int32_t type) const;
  bool get_input_default(int32_t type) const;
  void set_input_polarity(int32_t type, bool polarity);
  void set_input_default(int32_t type, bool level);

 private:
  int32_t m_type;
  GNR_PORT_SET m_inputs, m_outputs, m_buried;
  GNR_ATOM_ARC_TABLE m_arcs;
  GNR_ATOM_INDEXED_VALUE_TABLE m_tv, m_ptv;
  uint32_t m_kinds = 0;
  uint64_t m_legal_bits = 0;
  std::vector<std::pair<int32_t, bool>> m_polarity, m_default;  // sorted by type
  std::vector<std::pair<uint64_t, bool>> m_deps;                 // (in << 32 | out), sorted
};

// One literal of a product term: an input term of the atom and whether it is complemented.
struct GNR_PTERM_LITERAL_USAGE {
  GNR_ATOM_ITERM* term = nullptr;
  uint8_t flags = 0;  // bit 0: complemented

  bool is_complemented() const { return (flags & 0x1) != 0; }
};
// A product term's literals. Copies (get_pterms) take their blocks from the shared pool and give
// them back when dropped.
using GNR_PTERM = std::vector<GNR_PTERM_LITERAL_USAGE, MEM_POOL_ALLOCATOR<GNR_PTERM_LITERAL_USAGE>>;

// A read-only view of an atom's product terms by position (GNR_ATOM_NODE::get_pterm_view): the
// visits read the stored terms in place instead of copying them. A position past the stored ones
// reads as an empty product term, the answer of a copy padded to that position. Valid while the
// atom's product terms are not changed.
class GNR_PTERM_VIEW {
 public:
  GNR_PTERM_VIEW() = default;
  explicit GNR_PTERM_VIEW(const std::vector<GNR_PTERM>* terms) : m_terms(terms) {}

  // The number of stored positions.
  size_t size() const { return m_terms != nullptr ? m_terms->size() : 0; }
  const GNR_PTERM& operator[](size_t position) const {
    return m_terms != nullptr && position < m_terms->size() ? (*m_terms)[position] : empty_pterm();
  }

 private:
  static const GNR_PTERM& empty_pterm();

  const std::vector<GNR_PTERM>* m_terms = nullptr;
};

// Whether an output term depends on an input term, set explicitly for one pair of terms
// (overrides the rule derived from the arc rows).
struct GNR_ATOM_TERM_DEPENDENCY {
  int32_t in_type;
  int32_t in_index;
  int32_t out_type;
  int32_t out_index;
  bool depends;
};

class GNR_ATOM_NODE {
 public:
  GNR_ATOM_NODE(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info);
  virtual ~GNR_ATOM_NODE();
  GNR_ATOM_NODE(const GNR_ATOM_NODE&) = delete;
  GNR_ATOM_NODE& operator=(const GNR_ATOM_NODE&) = delete;

  // The next id the atom library hands out: above every id in use.
  static uint32_t s_next_id;

  uint32_t get_id() const { return m_id; }
  GNR_ATOM_TYPE get_atom_type() const { return static_cast<GNR_ATOM_TYPE>(m_tinfo->get_type()); }
  const GNR_ATOM_TYPE_INFO* get_type_info() const { return m_tinfo; }

  // Atom bits 0..63 (bit k of get_bits is bit k).
  bool test_bit(int bit) const {
    return bit >= 0 && bit < 64 && (m_bits & (uint64_t{1} << bit)) != 0;
  }
  uint64_t get_bits() const { return m_bits; }
  bool bit_is_legal(int bit) const {
    if (bit < 0 || bit >= 64) return false;
    return ((m_tinfo->legal_bits() | m_bits) & (uint64_t{1} << bit)) != 0;
  }
  void set_bit(int bit);

  // Kind predicates (from the atom type's kind flags).
  bool is_pin() const { return has_kind(GNR_KIND_PIN); }
  bool is_pll() const { return has_kind(GNR_KIND_PLL); }
  bool is_mac_mult() const { return has_kind(GNR_KIND_MAC_MULT); }
  bool is_mac_out() const { return has_kind(GNR_KIND_MAC_OUT); }
  bool is_lcell() const { return has_kind(GNR_KIND_LCELL); }
  bool is_register() const { return has_kind(GNR_KIND_REGISTER); }
  bool is_input_buffer() const { return has_kind(GNR_KIND_INPUT_BUFFER); }
  bool is_output_buffer() const { return has_kind(GNR_KIND_OUTPUT_BUFFER); }
  bool allows_time_borrowing() const { return has_kind(GNR_KIND_TIME_BORROWING); }
  // The atom drives its outputs inverted (product-term families).
  bool has_inverted_output() const { return has_kind(GNR_KIND_INVERTED_OUTPUT); }
  // The atom's timing model must have timing arcs (the arc-model flow accepts none otherwise only
  // where the atom is unconnected).
  bool needs_timing_arcs() const { return has_kind(GNR_KIND_NEEDS_TIMING_ARCS); }

  // Implementation type (also called physical implementation); 0 when the design gives none.
  int32_t get_implementation_type() const { return m_impl; }
  int32_t get_phys_impl() const { return m_impl; }
  int32_t get_physical_implementation() const { return m_impl; }
  void set_implementation_type(int32_t impl) { m_impl = impl; }
  // The primitive (WYSIWYG) type the atom was made from; 0 when the design gives none.
  int32_t get_wysiwyg_type() const { return m_wysiwyg; }
  void set_wysiwyg_type(int32_t type) { m_wysiwyg = type; }
  // Location index, 0xFFFFFFFF when the atom is not placed.
  uint32_t get_location_index() const { return m_location; }
  void set_location_index(uint32_t index) { m_location = index; }
  // The atom library's family value of this atom (the library's family unless set per atom).
  int32_t get_device_family() const;
  void set_device_family(int32_t family) { m_family = family; }

  // Terms by (port type, index): the term or null.
  GNR_ATOM_ITERM* get_input_term_by_type(DB_INPUT_PORT_TYPE type, int index) const {
    return index < 0 ? nullptr : find_term_by_key(m_iterm_keys, term_key(type, index));
  }
  GNR_ATOM_OTERM* get_output_term_by_type(DB_OUTPUT_PORT_TYPE type, int index) const {
    return index < 0 ? nullptr : find_term_by_key(m_oterm_keys, term_key(type, index));
  }
  // The first input term of the type (lowest index), or null.
  GNR_ATOM_ITERM* get_any_input_term_at_type(DB_INPUT_PORT_TYPE type) const;
  // Valid terms in the atom's order (the order they were added).
  using ITERM_ITERATOR = std::vector<GNR_ATOM_ITERM*>::const_iterator;
  using OTERM_ITERATOR = std::vector<GNR_ATOM_OTERM*>::const_iterator;
  ITERM_ITERATOR begin_iterm() const { return m_iterms.begin(); }
  ITERM_ITERATOR end_iterm() const { return m_iterms.end(); }
  OTERM_ITERATOR begin_oterm() const { return m_oterms.begin(); }
  OTERM_ITERATOR end_oterm() const { return m_oterms.end(); }
  size_t iterm_count() const { return m_iterms.size(); }
  size_t oterm_count() const { return m_oterms.size(); }
  // The preferred output term: the one the design names, else the first output term; null
  // when the atom has none.
  GNR_ATOM_OTERM* get_preferred_oterm() const;
  void set_preferred_oterm(GNR_ATOM_OTERM* oterm) { m_preferred = oterm; }

  // Ports of the atom: those of its type and those of its own terms.
  bool implements(DB_INPUT_PORT_TYPE type) const { return m_tinfo->has_input(type) || has_term_used_as(type); }
  bool implements(DB_OUTPUT_PORT_TYPE type) const { return m_tinfo->has_output(type) || has_term_used_as(type); }
  bool implements(DB_BURIED_PORT_TYPE type) const { return m_tinfo->has_buried(type); }
  bool implements_output(DB_OUTPUT_PORT_TYPE type) const { return implements(type); }
  // Whether the atom type declares the output type (its port list names it).
  bool accepts_output_type(DB_OUTPUT_PORT_TYPE type) const { return implements(type); }
  // Whether the atom type's own port list (the device data, not the atom's terms) names the
  // output type.
  bool check_output_type(DB_OUTPUT_PORT_TYPE type) const { return m_tinfo->has_output(type); }

  // Port-type names for messages: the names the design gives, else "IPORT_<n>", "OPORT_<n>",
  // "BPORT_<n>".
  const char* get_iport_type_name(DB_INPUT_PORT_TYPE type) const;
  const char* get_oport_type_name(DB_OUTPUT_PORT_TYPE type) const;
  const char* get_bport_type_name(DB_BURIED_PORT_TYPE type) const;

  // Input polarity of a port type (true unless the type says otherwise) and its default level.
  bool get_input_polarity(DB_INPUT_PORT_TYPE type) const;
  bool is_input_inverted(DB_INPUT_PORT_TYPE type) const { return !get_input_polarity(type); }
  bool get_input_default(DB_INPUT_PORT_TYPE type) const;

  // Whether the output term depends on the input term: an explicit pair setting of the atom when
  // there is one; else the atom type's dependency of the terms' port types when it declares one;
  // otherwise true exactly when an input->output row exists (atom or type) from one of the input
  // term's usages to one of the output term's usages, without index or with the input term's
  // index. Null terms, or terms of another atom, answer false.
  bool oterm_depends_on_iterm(const GNR_ATOM_OTERM* oterm, const GNR_ATOM_ITERM* iterm) const;
  bool has_timing_arc(const GNR_ATOM_OTERM* oterm, const GNR_ATOM_ITERM* iterm) const {
    return oterm_depends_on_iterm(oterm, iterm);
  }
  void set_term_dependency(const GNR_ATOM_TERM_DEPENDENCY& dep);

  // Arc rows (the rule of gnr_atom_delay.h). Inline for the common case of the walk, a row
  // without index of an atom without rows of its own: the type's row.
  const GNR_ATOM_ARC_ROW* find_arc(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                   int32_t index = GNR_ARC_NO_INDEX) const {
    if (index < 0 && m_arcs.empty()) return m_tinfo->arcs().find(kind, from, to, index);
    return find_arc_of_atom_or_type(kind, from, to, index);
  }
  void set_arc(const GNR_ATOM_ARC_ROW& row) { m_arcs.set(row); }
  const GNR_ATOM_ARC_TABLE& own_arcs() const { return m_arcs; }

  int32_t get_input_output_delay(DB_INPUT_PORT_TYPE in, DB_OUTPUT_PORT_TYPE out, bool = true) const;
  int32_t get_input_output_delay(DB_INPUT_PORT_TYPE in, DB_OUTPUT_PORT_TYPE out, int32_t index,
                                 bool) const;
  int32_t get_input_to_output_delay(DB_INPUT_PORT_TYPE in, DB_OUTPUT_PORT_TYPE out,
                                    bool b = true) const {
    return get_input_output_delay(in, out, b);
  }
  int32_t get_port_delay(DB_INPUT_PORT_TYPE in, DB_BURIED_PORT_TYPE bur, bool = true) const;
  int32_t get_port_delay(DB_INPUT_PORT_TYPE in, DB_BURIED_PORT_TYPE bur, int32_t index, bool) const;
  int32_t get_buried_output_delay(DB_BURIED_PORT_TYPE bur, DB_OUTPUT_PORT_TYPE out,
                                  bool = true) const;
  int32_t get_buried_buried_delay(DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to,
                                  bool = true) const;
  // The input->output lookup with the output term's index (PLL clock outputs).
  int32_t get_indexed_port_delay(DB_INPUT_PORT_TYPE in, DB_OUTPUT_PORT_TYPE out, int32_t index,
                                 bool b = true) const {
    return get_input_output_delay(in, out, index, b);
  }

  // Timing values: picoseconds, or GNR_ILLEGAL_KVS_DELAY when neither the atom nor its type
  // has the value.
  int32_t get_timing_value(int32_t id) const;
  int32_t get_port_timing_value(int32_t port, int32_t id) const;
  void set_timing_value(int32_t id, int32_t value);
  void set_port_timing_value(int32_t port, int32_t id, int32_t value);

  // Atom parameters, read through the configuration interface.
  const GNR_ATOM_PARAM* find_param(GNR_ATOM_PARAM_KIND kind, uint32_t id, int32_t index = 0) const;
  // Adds or replaces the parameter of the same (kind, id, index).
  void set_param(const GNR_ATOM_PARAM& param);

  // Names and routing.
  MZO_INSTANCE_NAME* get_instance_name() const { return m_iname; }
  void set_instance_name(MZO_INSTANCE_NAME* iname) { m_iname = iname; }
  // The hierarchy path of the instance name ("" when there is none).
  std::string get_string_hpath() const;
  GNR_RE_NODE* get_routing_element() const { return m_re; }
  // The kind of block the atom is placed in (fact location_element), 0x80000001 when unknown.
  int32_t get_location_element() const { return get_fact(GNR_FACT_LOCATION_ELEMENT); }
  // Whether the atom is a clock source of LVDS serializer blocks (fact lvds_clock_source).
  bool is_lvds_clock_source() const { return get_fact(GNR_FACT_LVDS_CLOCK_SOURCE) != 0; }
  // Whether the atom has a physical clock source, whose kind its parameter 134 gives (fact
  // physical_clock_source).
  bool has_physical_clock_source() const { return get_fact(GNR_FACT_HAS_PHYSICAL_CLOCK_SOURCE) != 0; }
  void set_routing_element(GNR_RE_NODE* re) { m_re = re; }
  GNR_CHIP_DB_ENTRY* get_chip_db_entry() const { return m_chip_entry; }
  void set_chip_db_entry(GNR_CHIP_DB_ENTRY* entry) { m_chip_entry = entry; }

  // PLL output parameters, null unless the design gives them.
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS* get_pll_external_parameters() const { return m_pll_ext.get(); }
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS* get_or_create_pll_external_parameters();
  // PLL loop parameters, null unless the design gives them.
  GNR_ATOM_PLL_INTERNAL_PARAMETERS* get_pll_internal_parameters() const { return m_pll_int.get(); }
  GNR_ATOM_PLL_INTERNAL_PARAMETERS* get_or_create_pll_internal_parameters();

  // Facts (gnr_atom_facts.h): the value the design gives for the fact and keys, else the fact's
  // absent value; find_fact answers whether there is one.
  int32_t get_fact(GNR_ATOM_FACT fact, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) const;
  bool find_fact(GNR_ATOM_FACT fact, int32_t* value, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) const;
  void set_fact(GNR_ATOM_FACT fact, int32_t value, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);
  const GNR_ATOM_VALUE_TABLE& facts() const { return m_facts; }

  // Product terms (product-term families): copies the atom's product terms, by position, into
  // pterms (empty for an atom without any; a macrocell always has five). A copy, not a view:
  // callers pad their own vector to the positions they read.
  virtual void get_pterms(std::vector<GNR_PTERM>& pterms) const;
  // The same product terms without a copy: position k answers what a copy padded past k holds.
  GNR_PTERM_VIEW get_pterm_view() const {
    return GNR_PTERM_VIEW(m_pterms != nullptr ? &m_pterms->terms : nullptr);
  }
  // Whether the product term at a position was set constant (positions outside
  // 0..MAX_PTERMS-1 answer true; an empty product term is not constant).
  bool is_pterm_vcc_or_gnd(int position) const;
  void add_pterm_literal(int position, GNR_ATOM_ITERM* term, bool complemented);
  void set_pterm_constant(int position, bool constant);
  static constexpr int MAX_PTERMS = 32;

  // The process's atom timing manager, or null.
  static GUMB_MANAGER* get_timing_manager();

  // Logical views (the timing-model mapper's logical atoms, GNR_ATOM_NETLIST::create_view): the
  // atom a view stands for, null for an atom of the netlist. A view's terms are the viewed atom's
  // own term objects, which count as the view's terms too (oterm_depends_on_iterm).
  const GNR_ATOM_NODE* get_viewed_atom() const { return m_viewed; }
  // Whether the term belongs to this atom or, for a view, to the atom it stands for.
  bool owns_term(const GNR_ATOM_NODE* term_atom) const {
    return term_atom != nullptr && (term_atom == this || term_atom == m_viewed);
  }
  // The mapping state of a logical IO view (the mapper's; 0 unless the mapper sets it).
  uint32_t get_io_mapping_state() const { return m_io_mapping_state; }
  void set_io_mapping_state(uint32_t state) { m_io_mapping_state = state; }

  // The atom as the class of its type T (T::ATOM_TYPE), or null.
  template <class T>
  T* cast_to_atom_type_T() {
    return static_cast<int32_t>(get_atom_type()) == T::ATOM_TYPE ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* cast_to_atom_type_T() const {
    return static_cast<int32_t>(get_atom_type()) == T::ATOM_TYPE ? static_cast<const T*>(this) : nullptr;
  }

 private:
  friend class GNR_ATOM_NETLIST;
  bool has_kind(uint32_t flag) const { return (m_tinfo->kind_flags() & flag) != 0; }
  // Whether one of the atom's own terms of the direction is used as the type.
  bool has_term_used_as(DB_INPUT_PORT_TYPE type) const;
  bool has_term_used_as(DB_OUTPUT_PORT_TYPE type) const;
  static uint64_t term_key(int32_t type, int32_t index) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) | static_cast<uint32_t>(index);
  }
  // The term of a key in keys sorted by key. An atom has a few terms: past a binary search of a
  // long list, the keys are scanned up to the first one not below the key asked for.
  template <class T>
  static T* find_term_by_key(const std::vector<std::pair<uint64_t, T*>>& keys, uint64_t key) {
    const std::pair<uint64_t, T*>* at = keys.data();
    const std::pair<uint64_t, T*>* const end = at + keys.size();
    if (keys.size() > 8) {
      at = std::lower_bound(at, end, key, [](const std::pair<uint64_t, T*>& p, uint64_t k) { return p.first < k; });
    }
    for (; at != end; ++at) {
      if (at->first >= key) return at->first == key ? at->second : nullptr;
    }
    return nullptr;
  }
  int32_t scalar(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t index) const;
  const GNR_ATOM_ARC_ROW* find_arc_of_atom_or_type(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                                   int32_t index) const;

  uint32_t m_id;
  const GNR_ATOM_TYPE_INFO* m_tinfo;
  uint64_t m_bits = 0;
  int32_t m_impl = 0;
  int32_t m_wysiwyg = 0;
  uint32_t m_location = 0xFFFFFFFFu;
  int32_t m_family = -1;  // -1: the atom library's family
  MZO_INSTANCE_NAME* m_iname = nullptr;
  GNR_RE_NODE* m_re = nullptr;
  GNR_CHIP_DB_ENTRY* m_chip_entry = nullptr;
  GNR_ATOM_OTERM* m_preferred = nullptr;
  std::vector<GNR_ATOM_ITERM*> m_iterms;  // atom order
  std::vector<GNR_ATOM_OTERM*> m_oterms;
  std::vector<std::pair<uint64_t, GNR_ATOM_ITERM*>> m_iterm_keys;  // sorted by (type, index)
  std::vector<std::pair<uint64_t, GNR_ATOM_OTERM*>> m_oterm_keys;
  GNR_ATOM_ARC_TABLE m_arcs;
  GNR_ATOM_VALUE_TABLE m_tv, m_ptv;
  std::vector<GNR_ATOM_PARAM> m_params;  // sorted by (kind, id, index)
  std::vector<GNR_ATOM_TERM_DEPENDENCY> m_deps;
  std::unique_ptr<GNR_ATOM_PLL_EXTERNAL_PARAMETERS> m_pll_ext;
  std::unique_ptr<GNR_ATOM_PLL_INTERNAL_PARAMETERS> m_pll_int;
  GNR_ATOM_VALUE_TABLE m_facts;
  const GNR_ATOM_NODE* m_viewed = nullptr;
  uint32_t m_io_mapping_state = 0;
  struct PTERMS {
    std::vector<GNR_PTERM> terms;
    uint32_t constant = 0;  // bit k: product term k is constant
  };
  std::unique_ptr<PTERMS> m_pterms;
};

// Asked once per product-term position of every visit.
inline bool GNR_ATOM_NODE::is_pterm_vcc_or_gnd(int position) const {
  if (position < 0 || position >= MAX_PTERMS) return true;
  return m_pterms && (m_pterms->constant & (1u << position)) != 0;
}

// Makes the atom object for an atom type (a class of a family atom library, or null for a plain
// GNR_ATOM_NODE). Family libraries register theirs once.
using GNR_ATOM_CLASS_FACTORY = GNR_ATOM_NODE* (*)(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info);
void gnr_register_atom_class(int32_t atom_type, GNR_ATOM_CLASS_FACTORY factory);

constexpr uint32_t GNR_MAX_ATOM_ID = 1u << 24;

// The netlist's terms, in chunks that never move (stable addresses; term ids in creation order).
// Chunks double from 64 terms up to one 2 MB page each: a walk visits terms in no order of their
// ids, and on Linux such chunks ask for pages of 2 MB, so that one address translation covers
// thousands of terms instead of about thirty.
template <class T>
class GNR_TERM_POOL {
 public:
  GNR_TERM_POOL() = default;
  GNR_TERM_POOL(const GNR_TERM_POOL&) = delete;
  GNR_TERM_POOL& operator=(const GNR_TERM_POOL&) = delete;
  ~GNR_TERM_POOL();
  T& emplace_back() {
    if (m_chunks.empty() || m_chunks.back().used == m_chunks.back().capacity) add_chunk();
    CHUNK& chunk = m_chunks.back();
    T* term = ::new (static_cast<void*>(chunk.terms + chunk.used)) T();
    ++chunk.used;
    ++m_size;
    return *term;
  }
  size_t size() const { return m_size; }

 private:
  struct CHUNK {
    T* terms;
    size_t used;
    size_t capacity;
    size_t alignment;
  };
  void add_chunk();
  std::vector<CHUNK> m_chunks;
  size_t m_size = 0;
};

class GNR_ATOM_NETLIST {
 public:
  GNR_ATOM_NETLIST();
  ~GNR_ATOM_NETLIST();
  GNR_ATOM_NETLIST(const GNR_ATOM_NETLIST&) = delete;
  GNR_ATOM_NETLIST& operator=(const GNR_ATOM_NETLIST&) = delete;

  // The node list in creation order; entries of removed atoms are null.
  using NODE_ITERATOR = std::vector<GNR_ATOM_NODE*>::const_iterator;
  NODE_ITERATOR begin_node_list() const { return m_nodes.begin(); }
  NODE_ITERATOR end_node_list() const { return m_nodes.end(); }
  // Number of atoms in the netlist (null entries not counted).
  size_t size() const { return m_live; }
  size_t node_list_length() const { return m_nodes.size(); }
  GNR_ATOM_NODE* get_atom(uint32_t id) const {
    return id < m_by_id.size() ? m_by_id[id] : nullptr;
  }

  // Builder. Each answers null when the object exists already (duplicate id, duplicate term);
  // create_atom also for an id of GNR_MAX_ATOM_ID or more (atoms are indexed by id).
  GNR_ATOM_TYPE_INFO* get_or_create_type(int32_t type);
  const GNR_ATOM_TYPE_INFO* find_type(int32_t type) const;
  GNR_ATOM_NODE* create_atom(uint32_t id, int32_t type);
  GNR_ATOM_ITERM* add_iterm(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, uint16_t index);
  GNR_ATOM_OTERM* add_oterm(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type, uint16_t index);
  // Makes source drive iterm and sets its connected flag; false when iterm has a source already.
  bool connect(GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* source);
  // Makes `source` drive iterm in place of its present source (which loses it from its fanout);
  // false for a null term or source.
  bool reconnect(GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* source);
  // Removes the atom: its entry in the node list becomes null, its input terms leave the fanout
  // of their sources and the input terms it drives lose their source and connected flag.
  void remove_atom(uint32_t id);

  // A logical view of an atom of the netlist, as an atom of `logical_type` (made of the class
  // registered for that type): the viewed atom's id, instance name, location, family, bits,
  // implementation and primitive types, routing element, chip entry, parameters, facts, own arc
  // rows, term dependencies and timing values, and as its terms the viewed atom's own term
  // objects under the same (port type, index). Not in the node list; the caller deletes it
  // (delete), and a view lives no longer than the atom it stands for. Null for an atom type
  // below 0 or a null atom.
  GNR_ATOM_NODE* create_view(const GNR_ATOM_NODE* viewed, int32_t logical_type);

  // One past the largest atom id the netlist has held.
  size_t atom_id_limit() const { return m_by_id.size(); }
  size_t iterm_count() const { return m_iterm_pool.size(); }
  size_t oterm_count() const { return m_oterm_pool.size(); }

 private:
  std::vector<GNR_ATOM_NODE*> m_nodes;
  std::vector<GNR_ATOM_NODE*> m_by_id;
  std::vector<std::unique_ptr<GNR_ATOM_NODE>> m_owned;
  std::vector<std::unique_ptr<GNR_ATOM_TYPE_INFO>> m_types;  // by type value
  GNR_TERM_POOL<GNR_ATOM_ITERM> m_iterm_pool;  // stable addresses, term ids in creation order
  GNR_TERM_POOL<GNR_ATOM_OTERM> m_oterm_pool;
  size_t m_live = 0;
};

// PLL output-clock parameters of a PLL atom, per (usage type, index) of its output terms.
class GNR_ATOM_PLL_EXTERNAL_PARAMETERS {
 public:
  struct OUTPUT {
    int32_t usage = 0;
    int32_t index = 0;
    int32_t divide_by = 0;
    int32_t multiply_by = 0;
    int32_t duty_cycle = 0;                     // percent
    int32_t time_delay = GNR_ILLEGAL_KVS_DELAY;  // picoseconds
    bool has_phase_shift = false;                 // the design gives the phase shift
    double phase_shift_degrees = 0.0;
  };
  // Each answers 0 (the time delay GNR_ILLEGAL_KVS_DELAY) for an output the atom does not have.
  int32_t get_clk_divide_by(int32_t usage, int32_t index) const;
  int32_t get_clk_multiply_by(int32_t usage, int32_t index) const;
  int32_t get_clk_duty_cycle(int32_t usage, int32_t index) const;
  int32_t get_clk_time_delay(int32_t usage, int32_t index) const;
  int32_t get_vco_divide_by() const { return m_vco_divide_by; }
  int32_t get_vco_multiply_by() const { return m_vco_multiply_by; }

  OUTPUT& get_or_create_output(int32_t usage, int32_t index);
  const OUTPUT* find_output(int32_t usage, int32_t index) const;
  void set_vco(int32_t multiply_by, int32_t divide_by) {
    m_vco_multiply_by = multiply_by;
    m_vco_divide_by = divide_by;
  }

 private:
  std::vector<OUTPUT> m_outputs;
  int32_t m_vco_divide_by = 0;
  int32_t m_vco_multiply_by = 0;
};

// PLL loop parameters of a PLL atom: the feedback counter M, the pre-divider N, the VCO post
// scale, the charge-pump current, the loop-filter resistance (ohms) and the output counters per
// (usage type, index) of its output terms. Each answers 0 when the design gives none.
class GNR_ATOM_PLL_INTERNAL_PARAMETERS {
 public:
  int32_t get_m() const { return m_m; }
  int32_t get_n() const { return m_n; }
  int32_t get_vco_post_scale() const { return m_vco_post_scale; }
  int32_t get_charge_pump_current() const { return m_charge_pump_current; }
  int32_t get_loop_filter_r() const { return m_loop_filter_r; }
  int32_t get_clk_counter(int32_t usage, int32_t index) const;

  void set_m(int32_t v) { m_m = v; }
  void set_n(int32_t v) { m_n = v; }
  void set_vco_post_scale(int32_t v) { m_vco_post_scale = v; }
  void set_charge_pump_current(int32_t v) { m_charge_pump_current = v; }
  void set_loop_filter_r(int32_t v) { m_loop_filter_r = v; }
  void set_clk_counter(int32_t usage, int32_t index, int32_t counter);

 private:
  int32_t m_m = 0;
  int32_t m_n = 0;
  int32_t m_vco_post_scale = 0;
  int32_t m_charge_pump_current = 0;
  int32_t m_loop_filter_r = 0;
  struct COUNTER {
    int32_t usage;
    int32_t index;
    int32_t counter;
  };
  std::vector<COUNTER> m_counters;
};

// The lutmask cache of the atom library. The stand-in keeps no masks; it records every call
// with the ids of the atoms it was given, so tests can check the priming.
struct GNR_LUTMASK_CACHE_CALL {
  enum KIND { INIT_NETLIST, INIT_ATOMS, DELETE } kind;
  std::vector<uint32_t> atom_ids;
};

class GNR_ATOM_LUTMASK_CACHE {
 public:
  static void init_lutmask_cache(MEM_SEGMENT* segment, GNR_ATOM_NETLIST* netlist);
  static void init_lutmask_cache(MEM_SEGMENT* segment, const std::vector<GNR_ATOM_NODE*>& atoms);
  static void delete_lutmask_cache();
  static bool is_lutmask_cache_allocated();

  static const std::vector<GNR_LUTMASK_CACHE_CALL>& call_log();
  static void clear_call_log();
};

// The atom database's port-type text tables, indexed by port type: DB_INPUT_PORT_TYPE_STRING[t],
// DB_OUTPUT_PORT_TYPE_STRING[t] and DB_BURIED_PORT_TYPE_STRING[t] answer
// GNR_ATOM_LIBRARY::get_port_type_name (the names the design gives, else "IPORT_<t>" /
// "OPORT_<t>" / "BPORT_<t>") for any value t.
struct DB_PORT_TYPE_STRING_TABLE {
  DB_PORT_DIRECTION kind;
  const char* operator[](int32_t type) const;
};
inline constexpr DB_PORT_TYPE_STRING_TABLE DB_INPUT_PORT_TYPE_STRING{DB_PORT_DIRECTION_INPUT};
inline constexpr DB_PORT_TYPE_STRING_TABLE DB_OUTPUT_PORT_TYPE_STRING{DB_PORT_DIRECTION_OUTPUT};
inline constexpr DB_PORT_TYPE_STRING_TABLE DB_BURIED_PORT_TYPE_STRING{DB_PORT_DIRECTION_BURIED};

// Process-wide state of the atom library: the family value, the timing manager handed out by
// GNR_ATOM_NODE::get_timing_manager, port-type names for messages.
class GNR_ATOM_LIBRARY {
 public:
  static GNR_ATOM_LIBRARY& get();

  int32_t get_family() const { return m_family; }
  void set_family(int32_t family) { m_family = family; }
  GUMB_MANAGER* get_timing_manager() const { return m_manager; }
  void set_timing_manager(GUMB_MANAGER* manager) { m_manager = manager; }
  GNR_ATOM_NETLIST* get_netlist() const { return m_netlist; }
  void set_netlist(GNR_ATOM_NETLIST* netlist) { m_netlist = netlist; }

  // Port-type names: kind 0 input, 1 output, 2 buried (DB_PORT_DIRECTION values).
  void set_port_type_name(DB_PORT_DIRECTION kind, int32_t type, const char* name);
  const char* get_port_type_name(DB_PORT_DIRECTION kind, int32_t type) const;
  // Forgets the names set (texts handed out before stay valid).
  void clear_port_type_names();

  struct NAMES;  // the name table (defined by the library's source)

 private:
  int32_t m_family = 0;
  GUMB_MANAGER* m_manager = nullptr;
  GNR_ATOM_NETLIST* m_netlist = nullptr;
  std::shared_ptr<NAMES> m_names;
};

