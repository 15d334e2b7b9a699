// Register slots of the Zolp variant of family 41, exported for the other libraries of the tool.
// A slot is a place of the timing netlist that can hold a register: the register output of a
// register atom (FF), an atom input term (ITERM), a routing element (RE) or a buried register
// of a non-register atom (BURIED). It is named by a key that survives a rebuild of the timing
// netlist: a term key (atom id, port type, index), a routing element's global id or a node name.
// Other libraries put register requests for slots into the process-wide ZEP_ZOLP_REG_INFO_MGR
// before the host builds the timing netlist; that build converts the requested slots.
//
// Only the members below that carry ZEP_EXPORT are exported; their decorated names and the
// layouts checked at the end of this header are the library's interface. Everything else here
// (the NRV_HASH_LITE tables and iterators, the vectors, the strings) is header code on both sides.
//
// Lifetimes: the slot operations that find a slot's timing node (get_rbq_slot_node,
// get_keeper_site, num_registers, the manager's dump) read the manager's copies of the atom
// table and input-term table of the last Zolp build, which point into that build's atom netlist:
// they are valid only while that atom netlist lives. The manager's node maps point into the
// timing netlist and are valid only while it lives unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "db_gnr_atom/db_port_types.h"
#include "jov_mem/jov_mem.h"
#include "nrv_hash_lite_sys.h"
#include "zep_export.h"

class GNR_ATOM_ITERM;
class GNR_ATOM_NODE;
class GNR_ATOM_OTERM;
class RBQ_NETLIST;
class RBQ_NODE;
struct ZEP_ZOLP_LAYOUT;

// The key of an atom input term: no pointer into the atom netlist.
class ZEP_INVARIANT_ITERM {
 public:
  // Zero fields.
  ZEP_EXPORT ZEP_INVARIANT_ITERM();
  // The term's atom id, port type (its first usage) and index; a null term is the internal error
  // "iterm", a term without atom "atom".
  ZEP_EXPORT ZEP_INVARIANT_ITERM(GNR_ATOM_ITERM* iterm);
  ZEP_INVARIANT_ITERM(const ZEP_INVARIANT_ITERM&) = default;
  ZEP_EXPORT ZEP_INVARIANT_ITERM& operator=(const ZEP_INVARIANT_ITERM& other);

  ZEP_EXPORT int get_atom_id();
  ZEP_EXPORT DB_INPUT_PORT_TYPE get_type();
  ZEP_EXPORT unsigned short get_index();

  // Lexicographic on (atom id, port type) as signed numbers, then the index.
  ZEP_EXPORT bool operator<(const ZEP_INVARIANT_ITERM& other) const;
  ZEP_EXPORT bool operator==(const ZEP_INVARIANT_ITERM& other) const;
  // index ^ port type ^ atom id, as unsigned 32-bit values.
  ZEP_EXPORT unsigned int hash() const;

 private:
  friend class ZEP_ZOLP_SLOT;
  friend struct ZEP_ZOLP_LAYOUT;
  int32_t m_atom_id = 0;
  DB_INPUT_PORT_TYPE m_type = static_cast<DB_INPUT_PORT_TYPE>(0);
  uint16_t m_index = 0;
};

// The key of an atom output term, as ZEP_INVARIANT_ITERM ("oterm" for a null term).
class ZEP_INVARIANT_OTERM {
 public:
  ZEP_EXPORT ZEP_INVARIANT_OTERM();
  ZEP_EXPORT ZEP_INVARIANT_OTERM(GNR_ATOM_OTERM* oterm);
  ZEP_INVARIANT_OTERM(const ZEP_INVARIANT_OTERM&) = default;
  ZEP_EXPORT ZEP_INVARIANT_OTERM& operator=(const ZEP_INVARIANT_OTERM& other);

  ZEP_EXPORT int get_atom_id();
  ZEP_EXPORT DB_OUTPUT_PORT_TYPE get_type();
  ZEP_EXPORT unsigned short get_index();

  ZEP_EXPORT bool operator<(const ZEP_INVARIANT_OTERM& other) const;
  ZEP_EXPORT bool operator==(const ZEP_INVARIANT_OTERM& other) const;
  ZEP_EXPORT unsigned int hash() const;

 private:
  friend class ZEP_ZOLP_SLOT;
  friend struct ZEP_ZOLP_LAYOUT;
  int32_t m_atom_id = 0;
  DB_OUTPUT_PORT_TYPE m_type = static_cast<DB_OUTPUT_PORT_TYPE>(0);
  uint16_t m_index = 0;
};

// A register slot. Only the key of the slot's own type is meaningful; order, equality and hash
// of two UNKNOWN slots, or of a type outside 0 to 4, are internal errors.
class ZEP_ZOLP_SLOT {
 public:
  enum NODE_TYPE : int32_t {
    NODE_TYPE_UNKNOWN = 0,  // no slot
    NODE_TYPE_FF = 1,       // the register output (DB_REG_OUT) of a register atom
    NODE_TYPE_ITERM = 2,    // an input term with a register capacity
    NODE_TYPE_RE = 3,       // a routing element with a register capacity
    NODE_TYPE_BURIED = 4    // a buried register of a non-register atom
  };
  using STRING = MEM_STRING;

  // An UNKNOWN slot with an empty name and zero keys.
  ZEP_EXPORT ZEP_ZOLP_SLOT();
  ZEP_EXPORT ZEP_ZOLP_SLOT(const ZEP_ZOLP_SLOT& other);
  // The slot of a timing node: its type by get_node_type, then the key of that type. A node
  // that is no slot is the internal error "Could not create SLOT for UNKNOWN NODE_TYPE, tid=<id>!".
  ZEP_EXPORT ZEP_ZOLP_SLOT(RBQ_NODE* node, RBQ_NETLIST* netlist);
  ZEP_EXPORT ~ZEP_ZOLP_SLOT();
  ZEP_EXPORT ZEP_ZOLP_SLOT& operator=(const ZEP_ZOLP_SLOT& other);

  ZEP_EXPORT NODE_TYPE get_type();
  ZEP_EXPORT ZEP_INVARIANT_ITERM& get_invariant_iterm();
  ZEP_EXPORT ZEP_INVARIANT_OTERM& invariant_oterm();
  ZEP_EXPORT unsigned int get_re_gid();
  ZEP_EXPORT STRING get_buried_name();

  // "UNKNOWN", "FF", "ITERM", "RE", "BURIED"; "INVALID" for any other value.
  ZEP_EXPORT const char* get_node_type_string();
  ZEP_EXPORT static const char* get_node_type_string(NODE_TYPE type);

  // Types order by value; equal types by their keys (term keys as the term key orders them,
  // global ids as unsigned numbers, names byte by byte as unsigned bytes, shorter first on a tie).
  ZEP_EXPORT bool operator<(const ZEP_ZOLP_SLOT& other) const;
  ZEP_EXPORT bool operator==(const ZEP_ZOLP_SLOT& other) const;
  // FF: the output key's hash ^ 1; ITERM: the input key's ^ 2; RE: the global id ^ 3; BURIED:
  // h = 0, then h ^= (h << 5) + (h >> 2) + c for each byte c of the name as a signed byte.
  ZEP_EXPORT unsigned int hash() const;
  ZEP_EXPORT operator unsigned int() const;

  // "<atom id>:<port type text>:<index> [FF]" (or [ITERM]), "<global id> [RE]", "[<name>]",
  // "??? [UNKNOWN]". The detailed form writes an RE slot as "<global id>:<element text> [RE]".
  ZEP_EXPORT STRING get_string();
  ZEP_EXPORT STRING get_detailed_string();

  // What a timing node is: ITERM or UNKNOWN for a node of an input term (by its register
  // capacity), FF for the DB_REG_OUT node of a register atom, RE or UNKNOWN for a routing
  // element's node (by its register capacity), else BURIED when is_buried_reg, else UNKNOWN.
  ZEP_EXPORT static NODE_TYPE get_node_type(RBQ_NODE* node, RBQ_NETLIST* netlist);
  // A register node in the cell of an atom that is neither a register atom nor a logic cell,
  // unless it drives exactly one node and that node is a routing element's.
  ZEP_EXPORT static bool is_buried_reg(RBQ_NODE* node, RBQ_NETLIST* netlist);

  // The timing node of the slot in the netlist (null for an RE slot whose element has none);
  // found through the manager's copied tables for FF and ITERM slots.
  ZEP_EXPORT RBQ_NODE* get_rbq_slot_node(RBQ_NETLIST* netlist);

  // Keepers: the register node that realises the register of a slot (the source of the slot
  // node's single fanin edge), or the slot node itself while an ITERM or RE slot has none.
  ZEP_EXPORT static bool is_node_keeper_site(RBQ_NODE* node);
  ZEP_EXPORT static RBQ_NODE* get_slot_site_from_keeper(RBQ_NODE* keeper);
  ZEP_EXPORT static RBQ_NODE* get_keeper_site_from_slot(RBQ_NODE* slot_node, NODE_TYPE type);
  ZEP_EXPORT static RBQ_NODE* get_keeper_site_from_slot(RBQ_NODE* slot_node, RBQ_NETLIST* netlist);
  ZEP_EXPORT RBQ_NODE* get_keeper_site(RBQ_NETLIST* netlist);
  // 1 when the keeper site is a register node, else 0.
  ZEP_EXPORT int num_registers(RBQ_NETLIST* netlist);

 private:
  friend struct ZEP_ZOLP_LAYOUT;
  NODE_TYPE m_type = NODE_TYPE_UNKNOWN;
  ZEP_INVARIANT_ITERM m_iterm;
  ZEP_INVARIANT_OTERM m_oterm;
  uint32_t m_re_gid = 0;
  STRING m_buried_name;
};

struct ZEP_ZOLP_SLOT_LESS {
  ZEP_EXPORT bool operator()(const ZEP_ZOLP_SLOT& a, const ZEP_ZOLP_SLOT& b) const;
};

// The request for one slot: four 32-bit words, the flags in the low byte of theirs.
struct ZEP_ZOLP_INFO {
  bool reg = false;     // true: the slot is to hold a register; false: to be combinational
  uint32_t clock = 0;   // global id of the routing element that carries the register's clock
  uint32_t spare = 0;   // the requester's word: carried and copied, never read here
  bool invert = false;  // the register is clocked on the inverted clock
};

// The process-wide register requests, the nodes the conversion made or displaced per slot, and
// copies of the last Zolp build's atom table and input-term table. One instance, made on first
// use and destroyed when the library is unloaded; used from one thread.
class ZEP_ZOLP_REG_INFO_MGR {
 public:
  using INFO_MAP = NRV_HASH_LITE<ZEP_ZOLP_SLOT, ZEP_ZOLP_INFO>;
  using NODE_MAP = NRV_HASH_LITE<ZEP_ZOLP_SLOT, RBQ_NODE*>;
  using ITERM_MAP = NRV_HASH_LITE<GNR_ATOM_ITERM*, int>;
  using ITERATOR = NRV_HASH_LITE_ITERATOR<ZEP_ZOLP_SLOT, ZEP_ZOLP_INFO, NRV_OPS<ZEP_ZOLP_SLOT>>;
  using CUMULATIVE_ENTRY = std::pair<ZEP_ZOLP_SLOT, ZEP_ZOLP_INFO>;
  using CUMULATIVE_LIST = std::vector<CUMULATIVE_ENTRY, MEM_STL_ALLOCATOR<CUMULATIVE_ENTRY>>;
  using CUMULATIVE_ITERATOR = CUMULATIVE_LIST::iterator;
  using ATOM_TABLE = std::vector<GNR_ATOM_NODE*>;

  ZEP_EXPORT static ZEP_ZOLP_REG_INFO_MGR* get_mgr();

  ZEP_EXPORT ZEP_ZOLP_REG_INFO_MGR();
  ZEP_EXPORT ZEP_ZOLP_REG_INFO_MGR(const ZEP_ZOLP_REG_INFO_MGR& other);
  ZEP_EXPORT ZEP_ZOLP_REG_INFO_MGR& operator=(const ZEP_ZOLP_REG_INFO_MGR& other);
  ZEP_EXPORT ~ZEP_ZOLP_REG_INFO_MGR();

  // The requests. add_info keeps an earlier request of the slot (remove it first to change it).
  ZEP_EXPORT ITERATOR begin_info();
  ZEP_EXPORT ITERATOR end_info();
  ZEP_EXPORT void add_info(ZEP_ZOLP_SLOT& slot, ZEP_ZOLP_INFO& info);
  ZEP_EXPORT ITERATOR get_info(ZEP_ZOLP_SLOT& slot);
  ZEP_EXPORT bool get_info(ZEP_ZOLP_SLOT& slot, ZEP_ZOLP_INFO& info);
  ZEP_EXPORT void remove_info(ITERATOR it);
  ZEP_EXPORT void remove_info(ZEP_ZOLP_SLOT& slot);
  // Empties the requests only.
  ZEP_EXPORT void clear();

  // Appends every request, in iteration order, to the cumulative list (which only grows).
  ZEP_EXPORT void add_info_to_cumulative();
  ZEP_EXPORT CUMULATIVE_ITERATOR begin_info_cumulative();
  ZEP_EXPORT CUMULATIVE_ITERATOR end_info_cumulative();

  // The nodes the conversion made (register) or displaced (combinational) per slot; an insert
  // keeps an earlier node of the slot.
  ZEP_EXPORT RBQ_NODE* get_reg_node_from_slot(ZEP_ZOLP_SLOT& slot);
  ZEP_EXPORT void insert_reg_node_from_slot(ZEP_ZOLP_SLOT& slot, RBQ_NODE* node);
  ZEP_EXPORT void clear_reg_node_from_slot();
  ZEP_EXPORT RBQ_NODE* get_comb_node_from_slot(ZEP_ZOLP_SLOT& slot);
  ZEP_EXPORT void insert_comb_node_from_slot(ZEP_ZOLP_SLOT& slot, RBQ_NODE* node);
  ZEP_EXPORT void clear_comb_node_from_slot();

  // Copies of a build's tables, and lookups through them.
  ZEP_EXPORT void set_iterm_to_rbq_node_id_hash(ITERM_MAP& iterm_to_rbq_node_id);
  ZEP_EXPORT void set_atom_id_to_gnr_atom_hash(ATOM_TABLE& atom_of_id);
  // The node of the term's copied node id in the netlist, or null; a null term is the internal
  // error "iterm != NULL".
  ZEP_EXPORT RBQ_NODE* get_rbq_node_from_iterm(GNR_ATOM_ITERM* term, RBQ_NETLIST* netlist);
  ZEP_EXPORT GNR_ATOM_NODE* get_atom_node_from_atom_id(unsigned int id);

  // The requests (and, with zep_zolp_cumulative_test_mode on, the cumulative list) to the debug
  // print; with a netlist, with each slot's node and clock node.
  ZEP_EXPORT void dump(RBQ_NETLIST* netlist);

 private:
  friend struct ZEP_ZOLP_LAYOUT;
  CUMULATIVE_LIST m_cumulative;
  INFO_MAP m_info;
  NODE_MAP m_reg_nodes;
  NODE_MAP m_comb_nodes;
  ITERM_MAP m_iterm_to_rbq_node_id;
  ATOM_TABLE m_atom_of_id;
};

// The layouts other libraries rely on, on the 64-bit and the 32-bit build.
struct ZEP_ZOLP_LAYOUT {
  static constexpr bool k_wide = sizeof(void*) == 8;
  static_assert(offsetof(ZEP_INVARIANT_ITERM, m_atom_id) == 0 && offsetof(ZEP_INVARIANT_ITERM, m_type) == 4 &&
                    offsetof(ZEP_INVARIANT_ITERM, m_index) == 8 && sizeof(ZEP_INVARIANT_ITERM) == 12,
                "input term key: atom id, port type, index");
  static_assert(offsetof(ZEP_INVARIANT_OTERM, m_atom_id) == 0 && offsetof(ZEP_INVARIANT_OTERM, m_type) == 4 &&
                    offsetof(ZEP_INVARIANT_OTERM, m_index) == 8 && sizeof(ZEP_INVARIANT_OTERM) == 12,
                "output term key: atom id, port type, index");
  static_assert(sizeof(ZEP_ZOLP_SLOT::NODE_TYPE) == 4, "slot type: 32 bits");
  static_assert(sizeof(MEM_STRING) == (k_wide ? 40 : 28), "string: its allocator and three words");
  static_assert(sizeof(ZEP_ZOLP_SLOT) == (k_wide ? 72 : 60) && alignof(ZEP_ZOLP_SLOT) == alignof(void*),
                "slot: type, two term keys, global id, name");
  static_assert(offsetof(ZEP_ZOLP_INFO, reg) == 0 && offsetof(ZEP_ZOLP_INFO, clock) == 4 &&
                    offsetof(ZEP_ZOLP_INFO, spare) == 8 && offsetof(ZEP_ZOLP_INFO, invert) == 12 &&
                    sizeof(ZEP_ZOLP_INFO) == 16,
                "request: four 32-bit words");
  static_assert(sizeof(ZEP_ZOLP_REG_INFO_MGR::ITERATOR) == (k_wide ? 32 : 20),
                "iterator: table, previous node, node, bucket, bucket count");
  static_assert(sizeof(ZEP_ZOLP_REG_INFO_MGR::INFO_MAP) == (k_wide ? 40 : 24) &&
                    sizeof(ZEP_ZOLP_REG_INFO_MGR::NODE_MAP) == sizeof(ZEP_ZOLP_REG_INFO_MGR::INFO_MAP) &&
                    sizeof(ZEP_ZOLP_REG_INFO_MGR::ITERM_MAP) == sizeof(ZEP_ZOLP_REG_INFO_MGR::INFO_MAP),
                "table: count, bucket count, threshold, buckets, free list, pool");
  static_assert(sizeof(ZEP_ZOLP_REG_INFO_MGR) == (k_wide ? 208 : 120),
                "manager: cumulative list, four tables, atom table");
};
