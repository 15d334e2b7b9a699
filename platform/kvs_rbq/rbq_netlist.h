// The timing netlist: nodes (timing points) and edges (delays between them) in stable, id-indexed
// storage, node infos binding nodes to atom terms, timing cells per atom, registries and managers.
//
// Node kinds: 0 combinational, 1 register (flag 0x8000; a latch carries 0x10000), 2 IO port
// (flag 0x4000). Every node has a fanin and a fanout group; a register or latch also has a
// synchronous group and a clock group. Groups are compact arrays of edge ids in insertion order.
// An edge holds its type (an input port type, 9662 for interconnect), the ids of its source and
// destination (0xFFFFFFFF: none), a flag word and its delay object. Ids are given in creation
// order and never reused; a removed node or edge leaves an empty table entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db_mzo/mzo_names.h"
#include "jov_mem/jov_mem_pool.h"
#include "kvs_rbq/rbq_delay.h"

class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
class GNR_ATOM_OTERM;
class MZO_INSTANCE_NAME;
class MZO_NAME_MGR;
class RBQ_EDGE;
class RBQ_NODE;
class STA_NODE_INFO;
class STA_IPIN_NODE_INFO;
class RBQ_NETLIST;
class RBQ_PLL_CLOCK_INFO_MANAGER;
class RBQ_JITTER_INFO_MANAGER;
class RBQ_AUTO_CONSTRAINT_INFO_MGR;
class RBQ_LIBERTY_CONSTRAINT_MANAGER;
class RBQ_RE_HOP_DB_MANAGER;
class RBQ_GNR_ATOM_HASH_MANAGER;

constexpr uint32_t RBQ_NO_ID = 0xFFFFFFFFu;

// Netlists by slot: a node or an edge names its netlist by a 16-bit slot, not a pointer, so that
// neither record carries a pointer's width and padding. Slot 0 is none; a netlist holds the lowest
// free slot while it lives.
constexpr uint32_t RBQ_NETLIST_SLOTS = 1u << 16;
extern RBQ_NETLIST* rbq_netlist_slots[RBQ_NETLIST_SLOTS];

// Node flag bits.
enum RBQ_NODE_FLAG : uint32_t {
  RBQ_NODE_FLAG_IO_IN = 0x1,
  RBQ_NODE_FLAG_IO_OUT = 0x2,
  RBQ_NODE_FLAG_INVERTED_CLOCK = 0x10,
  RBQ_NODE_FLAG_RAM = 0x20,
  RBQ_NODE_FLAG_IO_PORT = 0x4000,
  RBQ_NODE_FLAG_REGISTER = 0x8000,
  RBQ_NODE_FLAG_LATCH = 0x10000,
  RBQ_NODE_FLAG_FMAX_CAP = 0x20000,
};

enum RBQ_NODE_TYPE : int32_t { RBQ_COMB_NODE = 0, RBQ_REG_NODE = 1, RBQ_IO_NODE = 2 };

enum RBQ_REGISTER_MICRO_DELAY : int32_t {
  RBQ_TCO = 0,
  RBQ_TSU = 1,
  RBQ_TH = 2,
  RBQ_TCLKH = 3,
  RBQ_TCLKL = 4,
  RBQ_TMIN_PERIOD = 5,
  RBQ_MICRO_DELAY_COUNT = 6,
};

// Port types of the input ports that fill a register's groups by class (see add_fanin_for_reg).
bool rbq_is_asynchronous_port_type(int32_t port_type);
bool rbq_is_clock_port_type(int32_t port_type);

// Where an id list's block lies, in 32 bits: on 64-bit platforms the number of the 1 MB region
// of the address space the block lies in and its offset there in 8-byte steps (blocks of the
// size-class pools are aligned to the pointer size); on 32-bit platforms the address itself. A
// list with one inline word keeps its block so, where a pointer would take a second word. The
// regions are numbered once per process, in the order they are first seen.
constexpr bool RBQ_BLOCK_REF_BY_REGION = sizeof(void*) > sizeof(uint32_t);
constexpr uint32_t RBQ_BLOCK_REGION_SHIFT = 20;
constexpr uint32_t RBQ_BLOCK_STEP_SHIFT = 3;
constexpr uint32_t RBQ_BLOCK_OFFSET_BITS = RBQ_BLOCK_REGION_SHIFT - RBQ_BLOCK_STEP_SHIFT;
constexpr uint32_t RBQ_BLOCK_REGIONS = 1u << (32 - RBQ_BLOCK_OFFSET_BITS);
// A region reference's two halves: the region's number above the address's offset in it (its
// bits from RBQ_BLOCK_STEP_SHIFT up to the region's size). The node-info table keeps its infos so
// too, with regions numbered by each netlist (see RBQ_NODE_INFO_TABLE).
inline uint32_t rbq_region_ref(uint32_t region_number, uintptr_t address) {
  return (region_number << RBQ_BLOCK_OFFSET_BITS) |
         (static_cast<uint32_t>(address >> RBQ_BLOCK_STEP_SHIFT) & ((1u << RBQ_BLOCK_OFFSET_BITS) - 1));
}
// The address of a reference, given the regions' first addresses by number.
inline uintptr_t rbq_region_ref_address(const uintptr_t* regions, uint32_t ref) {
  return regions[ref >> RBQ_BLOCK_OFFSET_BITS] +
         (static_cast<uintptr_t>(ref & ((1u << RBQ_BLOCK_OFFSET_BITS) - 1)) << RBQ_BLOCK_STEP_SHIFT);
}
extern uintptr_t rbq_block_regions[RBQ_BLOCK_REGIONS];  // by number: the region's first address
uint32_t rbq_block_ref(const uint32_t* block);
inline uint32_t* rbq_block_at(uint32_t ref) {
  if constexpr (!RBQ_BLOCK_REF_BY_REGION)
    return reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(ref));
  return reinterpret_cast<uint32_t*>(rbq_region_ref_address(rbq_block_regions, ref));
}

// A compact list of 32-bit ids: INLINE of them in the list, then in a block of the owner's
// size-class pool (the netlist's), which also takes the block back. Keeps insertion order. With
// 4-byte alignment: the block's address is kept in the inline words where it fits (two words,
// or one on 32-bit platforms), else its reference (rbq_block_ref) in the one word; its size
// class in the top bits of the count.
template <uint32_t INLINE>
class RBQ_ID_LIST_T {
  static_assert(INLINE == 1 || INLINE == 2, "one or two inline ids");

 public:
  // Blocks of the pool: ID_POOL_UNIT bytes (four ids) << size class.
  static constexpr size_t ID_POOL_UNIT = 4 * sizeof(uint32_t);
  // Ids a list holds at most.
  static constexpr uint32_t MAX_SIZE = (1u << 26) - 1;

  RBQ_ID_LIST_T() : m_count(0), m_words{} {}
  RBQ_ID_LIST_T(const RBQ_ID_LIST_T&) = delete;
  RBQ_ID_LIST_T& operator=(const RBQ_ID_LIST_T&) = delete;

  // Appends in place while the inline words or the block have room; a full list grows.
  void push_back(uint32_t id, MEM_SIZE_CLASS_POOL& pool) {
    const uint32_t count = size();
    if (count < capacity()) {
      data()[count] = id;
      ++m_count;
      return;
    }
    push_back_past_inline(id, pool);
  }
  bool remove(uint32_t id);  // first occurrence; keeps the order of the rest
  bool contains(uint32_t id) const;
  void clear();
  // Gives the block back to the pool: the list is empty and inline again.
  void release(MEM_SIZE_CLASS_POOL& pool);
  uint32_t size() const { return m_count & MAX_SIZE; }
  bool empty() const { return size() == 0; }
  const uint32_t* begin() const { return is_inline() ? m_words : heap(); }
  const uint32_t* end() const { return begin() + size(); }
  uint32_t operator[](uint32_t i) const { return begin()[i]; }

 private:
  static constexpr uint32_t CLASS_SHIFT = 26;
  static constexpr bool ADDRESS_INLINE = sizeof(uint32_t*) <= INLINE * sizeof(uint32_t);
  uint32_t size_class_bits() const { return m_count >> CLASS_SHIFT; }
  bool is_inline() const { return size_class_bits() == 0; }
  // Capacity: INLINE inline, else 4 << (class bits - 1).
  uint32_t capacity() const { return is_inline() ? INLINE : 4u << (size_class_bits() - 1); }
  uint32_t* heap() const {
    if constexpr (!ADDRESS_INLINE) {
      return rbq_block_at(m_words[0]);
    } else {
      uint32_t* p;
      std::memcpy(&p, m_words, sizeof(p));
      return p;
    }
  }
  void set_heap(uint32_t* p) {
    if constexpr (!ADDRESS_INLINE)
      m_words[0] = rbq_block_ref(p);
    else
      std::memcpy(m_words, &p, sizeof(p));
  }
  uint32_t* data() { return is_inline() ? m_words : heap(); }
  // Moves the ids of a full list to a block twice its capacity, then appends.
  void push_back_past_inline(uint32_t id, MEM_SIZE_CLASS_POOL& pool);
  uint32_t m_count;  // size, and the block's size class + 1 in the top bits (0: inline)
  uint32_t m_words[INLINE];
};
// Lists of cells and IO ports: two ids inline.
using RBQ_ID_LIST = RBQ_ID_LIST_T<2>;
// The edge groups: one id inline, in eight bytes. Most nodes have at most one fanin and one
// fanout edge (a register's synchronous and clock groups at most one each), so a second inline
// id would mostly stay empty.
using RBQ_EDGE_ID_LIST = RBQ_ID_LIST_T<1>;
static_assert(sizeof(RBQ_ID_LIST) == 12 && sizeof(RBQ_EDGE_ID_LIST) == 8, "id lists of 4-byte words, no padding");

// Iteration over a group yields edge ids.
typedef const uint32_t* RBQ_EDGE_ITER;

class RBQ_EDGE_GROUP {
 public:
  inline void add(RBQ_EDGE* edge);
  bool remove(RBQ_EDGE* edge);
  bool contains(const RBQ_EDGE* edge) const;
  RBQ_EDGE_ITER begin() const { return m_ids.begin(); }
  RBQ_EDGE_ITER end() const { return m_ids.end(); }
  uint32_t size() const { return m_ids.size(); }
  bool empty() const { return m_ids.empty(); }
  const RBQ_EDGE_ID_LIST& ids() const { return m_ids; }
  void remove_id(uint32_t id) { m_ids.remove(id); }

 protected:
  friend class RBQ_NETLIST;
  [[noreturn]] static void refuse_null_edge();
  RBQ_EDGE_ID_LIST m_ids;
};

class RBQ_FANIN_EDGE_GROUP : public RBQ_EDGE_GROUP {
 public:
  // The first edge of the group whose source is the node, or null.
  RBQ_EDGE* find_edge_with_source(const RBQ_NODE* node) const;
};

class RBQ_FANOUT_EDGE_GROUP : public RBQ_EDGE_GROUP {
 public:
  // The first edge of the group whose destination is the node, or null.
  RBQ_EDGE* find_edge_with_destination(const RBQ_NODE* node) const;
  // Takes the edge out of the group and deletes it from its netlist.
  void remove_and_delete(RBQ_EDGE* edge);
};

// Node infos: what a node stands for. STA_OPIN_NODE_INFO binds an output term, STA_IPIN_NODE_INFO
// an input term, a plain STA_NODE_INFO a named or buried point. All carry an instance-name id.
// An info keeps its node's id and its instance name in 32 bits each, not as pointers: a named
// info is its vtable and two words (16 bytes on 64-bit platforms), a term's info one pointer more.
class RBQ_NODE_INFO {
 public:
  enum KIND : uint8_t { NAMED = 0, IPIN = 1, OPIN = 2 };
  virtual ~RBQ_NODE_INFO() = default;
  virtual KIND get_kind() const = 0;
  virtual GNR_ATOM_OTERM* get_oterm() const { return nullptr; }
  virtual GNR_ATOM_ITERM* get_iterm() const { return nullptr; }
  // Takes the term, and the node's netlist binds the node to it. A node info without a term of
  // that kind reports an internal error.
  void set_oterm(GNR_ATOM_OTERM* oterm) { take_oterm(get_node(), oterm); }
  void set_iterm(GNR_ATOM_ITERM* iterm) { take_iterm(get_node(), iterm); }
  // The same for a caller that holds the info's node, which then is not looked for; another node
  // is an internal error.
  void set_oterm_of(RBQ_NODE* node, GNR_ATOM_OTERM* oterm) { take_oterm(node, oterm); }
  void set_iterm_of(RBQ_NODE* node, GNR_ATOM_ITERM* iterm) { take_iterm(node, iterm); }
  // The info as an STA_NODE_INFO, or null: one virtual call where a cast searches the classes.
  virtual STA_NODE_INFO* as_sta_node_info() { return nullptr; }
  // The info as an input-pin info, or null.
  virtual STA_IPIN_NODE_INFO* get_ipin_info() { return nullptr; }
  // The node the info belongs to, or null: the node of the info's id in the netlist whose slot
  // of that id holds the info (a node reads its info from that slot; few callers go this way).
  RBQ_NODE* get_node() const;

 protected:
  friend class RBQ_NETLIST;
  // Stores the term and has the netlist of the info's node (null: the info has none) bind it; an
  // info without that kind of term reports an internal error.
  virtual void take_oterm(RBQ_NODE* node, GNR_ATOM_OTERM* oterm);
  virtual void take_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* iterm);
  // Reports a node other than the info's (by its id: null for an info without a node).
  inline void require_own_node(const RBQ_NODE* node) const;
  // Binds a new node to the terms the info holds: one call where asking for each kind of term
  // takes two.
  virtual void bind_terms_of_new_node(RBQ_NODE* node);
  [[noreturn]] static void refuse_node();
  uint32_t m_node_id = RBQ_NO_ID;  // RBQ_NO_ID: the info belongs to no node
};

class STA_NODE_INFO : public RBQ_NODE_INFO {
 public:
  KIND get_kind() const override { return NAMED; }
  STA_NODE_INFO* as_sta_node_info() override { return this; }
  // The instance-name id: the name's own id, or the id given alone; 0 for none.
  int32_t get_iname_id() const {
    if (m_iname_word & ID_TAG)
      return static_cast<int32_t>(m_iname_word >> 1);
    return MZO_NAME_MGR::get_iname_id(get_iname());
  }
  // An id other than the name's own replaces the name: the info keeps the id alone (0 and above).
  // The name's own id keeps the name.
  void set_iname_id(int32_t id) {
    if (id != get_iname_id())
      set_lone_iname_id(id);
  }
  MZO_INSTANCE_NAME* get_iname() const { return m_iname_word & ID_TAG ? nullptr : MZO_NAME_MGR::name_of_handle(m_iname_word); }
  // The info names its node so and answers the name's id.
  void set_iname(MZO_INSTANCE_NAME* iname) { m_iname_word = MZO_NAME_MGR::handle_of(iname); }

 protected:
  void bind_terms_of_new_node(RBQ_NODE* /*node*/) override {}  // a named info holds no term

 private:
  // One word holds the instance name's handle (its low bit clear) or, tagged in its low bit, an
  // id given without a name: an id beside the name took 8 bytes with its padding, and an id alone
  // is the rare case. It follows the node id in the base's padding.
  static constexpr uint32_t ID_TAG = 1;
  void set_lone_iname_id(int32_t id);
  uint32_t m_iname_word = 0;
};

class STA_OPIN_NODE_INFO : public STA_NODE_INFO {
 public:
  explicit STA_OPIN_NODE_INFO(GNR_ATOM_OTERM* oterm = nullptr) : m_oterm(oterm) {}
  KIND get_kind() const override { return OPIN; }
  GNR_ATOM_OTERM* get_oterm() const override { return m_oterm; }

 protected:
  void take_oterm(RBQ_NODE* node, GNR_ATOM_OTERM* oterm) override;
  void bind_terms_of_new_node(RBQ_NODE* node) override;

 private:
  GNR_ATOM_OTERM* m_oterm;
};

class STA_IPIN_NODE_INFO : public STA_NODE_INFO {
 public:
  explicit STA_IPIN_NODE_INFO(GNR_ATOM_ITERM* iterm = nullptr) : m_iterm(iterm) {}
  KIND get_kind() const override { return IPIN; }
  GNR_ATOM_ITERM* get_iterm() const override { return m_iterm; }
  STA_IPIN_NODE_INFO* get_ipin_info() override { return this; }
  // The term's name inside its atom's cell: its port type's name and index, "<name>[<index>]".
  void get_partial_name(std::string* out) const;

 protected:
  void take_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* iterm) override;
  void bind_terms_of_new_node(RBQ_NODE* node) override;

 private:
  GNR_ATOM_ITERM* m_iterm;
};

class RBQ_NODE {
 public:
  uint32_t get_id() const { return m_id; }
  int32_t get_node_type() const { return m_type; }
  RBQ_NETLIST* get_netlist() const { return rbq_netlist_slots[m_netlist_slot]; }

  uint32_t get_flags() const { return m_flags; }
  uint32_t& flags() { return m_flags; }
  void set_flags(uint32_t flags) { m_flags = flags; }
  void set_flag(uint32_t bits) { m_flags |= bits; }
  void clear_flag(uint32_t bits) { m_flags &= ~bits; }
  bool test_flag(uint32_t bits) const { return (m_flags & bits) != 0; }

  bool is_reg() const { return (m_flags & RBQ_NODE_FLAG_REGISTER) != 0; }
  bool is_latch() const { return (m_flags & RBQ_NODE_FLAG_LATCH) != 0; }
  bool is_reg_or_latch() const { return (m_flags & (RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_LATCH)) != 0; }
  bool is_io_port() const { return (m_flags & RBQ_NODE_FLAG_IO_PORT) != 0; }
  bool is_keeper() const { return is_io_port() || is_reg_or_latch(); }
  RBQ_NODE* cast_to_reg() { return is_reg_or_latch() ? this : nullptr; }
  RBQ_NODE* cast_to_io() { return is_io_port() ? this : nullptr; }

  // The node's info, kept by the netlist beside its node table.
  RBQ_NODE_INFO* get_node_info() const;
  // The output term as the node info answers it; none for a node without one.
  GNR_ATOM_OTERM* get_oterm() const;
  GNR_ATOM_ITERM* get_iterm() const;
  // The node info's output term or, once that was cleared, the term the node was bound to.
  GNR_ATOM_OTERM* get_any_oterm(int32_t how) const;

  RBQ_FANIN_EDGE_GROUP& get_fanin_edges() { return m_fanin; }
  RBQ_FANOUT_EDGE_GROUP& get_fanout_edges() { return m_fanout; }
  const RBQ_FANIN_EDGE_GROUP& get_fanin_edges() const { return m_fanin; }
  const RBQ_FANOUT_EDGE_GROUP& get_fanout_edges() const { return m_fanout; }
  // The synchronous and clock groups of a register or latch; null for other nodes.
  RBQ_FANIN_EDGE_GROUP* get_synch_edges();
  RBQ_FANIN_EDGE_GROUP* get_clock_edges();
  const RBQ_FANIN_EDGE_GROUP* get_synch_edges() const;
  const RBQ_FANIN_EDGE_GROUP* get_clock_edges() const;
  uint32_t fanin_edges_size() const { return m_fanin.size(); }
  uint32_t fanout_edges_size() const { return m_fanout.size(); }
  RBQ_EDGE_ITER begin_fanin() const { return m_fanin.begin(); }
  RBQ_EDGE_ITER end_fanin() const { return m_fanin.end(); }
  RBQ_EDGE_ITER begin_fanout() const { return m_fanout.begin(); }
  RBQ_EDGE_ITER end_fanout() const { return m_fanout.end(); }

  // Register fanin: add_fanin_for_reg files the edge by the class of the port type: an
  // asynchronous control into the fanin group, a clock into the clock group, data and
  // synchronous controls into the synchronous group. Internal error on a node that is neither
  // register nor latch.
  void add_fanin_for_reg(RBQ_EDGE* edge, int32_t port_type);
  void add_synch_edge_for_reg(RBQ_EDGE* edge);
  void add_clock_edge_for_reg(RBQ_EDGE* edge);
  RBQ_EDGE* get_first_clock_edge() const;

  // Micro delays in picoseconds; an unset kind reads RBQ_ILLEGAL_DELAY.
  void set_micro_delay(int32_t kind, int32_t ps);
  int32_t get_micro_delay(int32_t kind) const;
  void set_all_micro_delays(int32_t tco, int32_t tsu, int32_t th, int32_t tclkh, int32_t tclkl);
  bool has_micro_delays() const;

  // The data rate of an IO port (RBQ_ILLEGAL_DELAY: none), kept by the netlist beside the nodes:
  // only IO ports with a rate have one.
  void set_rate(int32_t rate);
  int32_t get_rate() const;

  // The atom the node is registered with (RBQ_NO_ID: none).
  uint32_t get_atom_id() const { return m_atom_id; }

  // Names the node after a child of the source's parent instance name: the hierarchy path of the
  // parent, '|', the suffix. The name is registered so that name searches find the node again.
  void create_synthesized_name(MZO_INSTANCE_NAME* source, const char* suffix, bool a, bool b);
  // The same from a parent path given as text.
  void create_synthesized_name_from_path(const char* parent_path, const char* suffix);
  // The node's synthesized name; empty when it has none.
  const char* get_string_name() const;

  // Deletes the fanout edges whose destination is gone; answers how many.
  uint32_t clean_up_dangling_fanout_edges();
  // Writes the node's line of the canonical dump (rbq_dump.h) to standard output.
  void dump_node() const;

 private:
  friend class RBQ_NETLIST;
  friend class RBQ_NODE_POOL;
  // Micro delays, apart from the groups: only some families' registers have them. A record is
  // made by the first kind set, so that one there means micro delays were given.
  struct MICRO_DELAYS {
    int32_t values[RBQ_MICRO_DELAY_COUNT];
  };
  static_assert(sizeof(MICRO_DELAYS) == 24, "micro delays: the six values alone");
  struct REG_EXT {
    RBQ_FANIN_EDGE_GROUP synch;
    RBQ_FANIN_EDGE_GROUP clock;
    uint32_t micro = 0;  // index in the netlist's micro-delay pool, 0: none
  };
  static_assert(sizeof(REG_EXT) == 20, "register extension: two groups and an index, no padding");
  // The extension, made on first use; the one there is, or null.
  inline REG_EXT* ext();
  [[gnu::noinline]] REG_EXT* new_ext();
  REG_EXT* ext_if_any() const;
  // The micro delays, made on first use (every kind unset).
  MICRO_DELAYS* micro();
  MICRO_DELAYS* micro_if_any() const;
  void require_reg(const char* what) const;

  // The extension by its index in the netlist's pool (0: none), not a pointer: a node is 40
  // bytes of 4-byte fields on every platform.
  uint32_t m_ext = 0;
  uint32_t m_id = RBQ_NO_ID;
  uint32_t m_flags = 0;
  uint32_t m_atom_id = RBQ_NO_ID;
  uint32_t m_name = 0;  // name index (0: none), or a deferred take (RBQ_NETLIST::m_deferring)
  int8_t m_type = 0;
  bool m_live = true;  // false once removed: the id stays, the node is gone
  uint16_t m_netlist_slot = 0;
  RBQ_FANIN_EDGE_GROUP m_fanin;
  RBQ_FANOUT_EDGE_GROUP m_fanout;
};

// Edge flag bits.
enum RBQ_EDGE_FLAG : uint32_t {
  RBQ_EDGE_FLAG_USER_OPTION = 0x1,
  RBQ_EDGE_FLAG_AUTO_CONSTRAINT = 0x2,
};

class RBQ_EDGE {
 public:
  uint32_t get_id() const { return m_id; }
  // Edge types are input port types (below MAX_EDGE_TYPE); another is an internal error.
  static constexpr int32_t MAX_EDGE_TYPE = 1 << 14;
  int32_t get_edge_type() const { return m_type_bits & TYPE_MASK; }
  void set_edge_type(int32_t type) {
    if (static_cast<uint32_t>(type) >= static_cast<uint32_t>(MAX_EDGE_TYPE)) refuse_type();
    m_type_bits = static_cast<uint16_t>((m_type_bits & ~TYPE_MASK) | static_cast<uint32_t>(type));
  }
  uint32_t get_src_node_id() const { return m_src; }
  uint32_t get_dst_node_id() const { return m_dst; }
  void set_src_node_id(uint32_t id) { m_src = id; }
  void set_dst_node_id(uint32_t id) { m_dst = id; }
  RBQ_NODE* get_src_node() const;
  RBQ_NODE* get_dst_node() const;
  // The edge's own delay object, or the one it was made with.
  RBQ_DELAY* get_delay() const;
  // Makes the edge's delay fresh again: no element, every value 0 (the next write decides its
  // own element, as on a new edge).
  void clear_delay();
  uint32_t get_flags() const { return m_flags; }
  uint32_t& flags() { return m_flags; }
  void set_flag(uint32_t bits) { m_flags |= bits; }
  // None when flag bit 1 is set or there is no destination node; else the destination's term.
  GNR_ATOM_ITERM* get_dst_iterm() const;
  RBQ_NETLIST* get_netlist() const { return rbq_netlist_slots[m_netlist_slot]; }

  // Four-value access of the cell and interconnect elements (maximum corner, rise to rise, and
  // minimum corner); the setters write all four transitions.
  int32_t get_max_cell_delay() const { return get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES); }
  int32_t get_min_cell_delay() const { return get_delay()->get_delay(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES); }
  int32_t get_max_ic_delay() const { return get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_ALL_EDGES); }
  int32_t get_min_ic_delay() const { return get_delay()->get_delay(RBQ_IC, RBQ_MIN, RBQ_ALL_EDGES); }
  void set_max_cell_delay(int32_t ps) { set_four_value_delay(RBQ_CELL, RBQ_MAX, ps); }
  void set_min_cell_delay(int32_t ps) { set_four_value_delay(RBQ_CELL, RBQ_MIN, ps); }
  void set_max_ic_delay(int32_t ps) { set_four_value_delay(RBQ_IC, RBQ_MAX, ps); }
  void set_min_ic_delay(int32_t ps) { set_four_value_delay(RBQ_IC, RBQ_MIN, ps); }

 private:
  friend class RBQ_NETLIST;
  void set_four_value_delay(int32_t element, int32_t maxmin, int32_t ps) {
    RBQ_DELAY_LOCK lock(get_delay());
    get_delay()->set_delay(element, ps, maxmin, RBQ_ALL_EDGES);
  }
  [[noreturn]] static void refuse_type();
  // m_type_bits: the type in the low 14 bits, then whether the edge lives (false once deleted:
  // the id stays, the edge is gone) and whether it was made with a delay of create_delay, which
  // the netlist keeps.
  static constexpr uint32_t TYPE_MASK = MAX_EDGE_TYPE - 1;
  static constexpr uint32_t LIVE = 1u << 14;
  static constexpr uint32_t GIVEN_DELAY = 1u << 15;
  bool is_live() const { return (m_type_bits & LIVE) != 0; }
  bool has_given_delay() const { return (m_type_bits & GIVEN_DELAY) != 0; }
  uint32_t m_id = RBQ_NO_ID;
  uint32_t m_src = RBQ_NO_ID;
  uint32_t m_dst = RBQ_NO_ID;
  uint32_t m_flags = 0;
  uint16_t m_type_bits = LIVE;
  uint16_t m_netlist_slot = 0;
  // The delay object of an edge made without one: the edge's own, in the same record.
  mutable RBQ_DELAY m_delay;
};

// The timing cell of an atom: its input, output and buried node ids in insertion order. Ids of
// removed nodes may remain; readers skip them.
class RBQ_NETLIST_CELL {
 public:
  uint32_t get_atom_id() const { return m_atom_bits & ~PASS_THROUGH; }
  // The atom a node of the cell was registered with (register_node_with_atom); null for a cell
  // whose nodes were registered by atom id only.
  GNR_ATOM_NODE* get_atom_node() const { return m_atom; }
  const uint32_t* begin_input() const { return m_input.begin(); }
  const uint32_t* end_input() const { return m_input.end(); }
  const uint32_t* begin_output() const { return m_output.begin(); }
  const uint32_t* end_output() const { return m_output.end(); }
  const uint32_t* begin_buried() const { return m_buried.begin(); }
  const uint32_t* end_buried() const { return m_buried.end(); }
  uint32_t input_size() const { return m_input.size(); }
  uint32_t output_size() const { return m_output.size(); }
  uint32_t buried_size() const { return m_buried.size(); }
  // Set by the builder for pass-through atoms.
  bool is_pass_through() const { return (m_atom_bits & PASS_THROUGH) != 0; }
  void set_pass_through(bool on) { m_atom_bits = (m_atom_bits & ~PASS_THROUGH) | (on ? PASS_THROUGH : 0u); }

 private:
  friend class RBQ_NETLIST;
  // The pass-through flag rides in the atom id's top bit (atom ids are below 1 << 31): a byte of
  // its own took eight with the padding.
  static constexpr uint32_t PASS_THROUGH = 0x80000000u;
  // A place of the netlist's cell table that holds no cell.
  static constexpr uint32_t NO_CELL = RBQ_NO_ID;
  bool holds_cell() const { return m_atom_bits != NO_CELL; }
  GNR_ATOM_NODE* m_atom = nullptr;
  uint32_t m_atom_bits = NO_CELL;  // the atom id and the pass-through flag
  RBQ_ID_LIST m_input;
  RBQ_ID_LIST m_output;
  RBQ_ID_LIST m_buried;
};
static_assert(sizeof(RBQ_NETLIST_CELL) == sizeof(void*) + sizeof(uint32_t) + 3 * sizeof(RBQ_ID_LIST),
              "a cell: the atom's pointer, its id and three id lists, no padding (48 bytes, 44 on 32-bit)");

// IO-port nodes of one atom.
struct RBQ_NODE_ID_RANGE {
  const uint32_t* first = nullptr;
  const uint32_t* second = nullptr;
  const uint32_t* begin() const { return first; }
  const uint32_t* end() const { return second; }
  bool empty() const { return first == second; }
  size_t size() const { return static_cast<size_t>(second - first); }
};

// Objects of one kind by a 32-bit index (0: none), in chunks of 1 << SHIFT that never move; the
// index of a released object is given out again. A record keeps the index where a pointer would
// take twice the bytes on 64-bit platforms.
template <class T, uint32_t SHIFT>
class RBQ_INDEX_POOL {
 public:
  static constexpr uint32_t CHUNK = 1u << SHIFT;
  RBQ_INDEX_POOL() = default;
  RBQ_INDEX_POOL(const RBQ_INDEX_POOL&) = delete;
  RBQ_INDEX_POOL& operator=(const RBQ_INDEX_POOL&) = delete;
  ~RBQ_INDEX_POOL() {
    for (SLOT* chunk : m_chunks)
      ::operator delete(chunk);
  }
  // The index of raw storage for one object (never 0); the caller constructs it in place.
  uint32_t allocate() {
    if (m_free) {
      const uint32_t index = m_free;
      m_free = slot(index)->next;
      return index;
    }
    if ((m_size >> SHIFT) == m_chunks.size()) {
      mem_reserve_one_more(m_chunks);
      m_chunks.push_back(static_cast<SLOT*>(::operator new(sizeof(SLOT) * CHUNK)));
      mem_populate(m_chunks.back(), sizeof(SLOT) * CHUNK);  // filled in order: no fault per page
    }
    return m_size++;
  }
  T* at(uint32_t index) const { return std::launder(reinterpret_cast<T*>(slot(index)->storage)); }
  // Gives back the storage of an object already destroyed.
  void release(uint32_t index) {
    slot(index)->next = m_free;
    m_free = index;
  }
  size_t bytes_reserved() const { return m_chunks.size() * sizeof(SLOT) * CHUNK + m_chunks.capacity() * sizeof(SLOT*); }

 private:
  union SLOT {
    uint32_t next;
    alignas(T) unsigned char storage[sizeof(T)];
  };
  SLOT* slot(uint32_t index) const { return m_chunks[index >> SHIFT] + (index & (CHUNK - 1)); }
  std::vector<SLOT*> m_chunks;
  uint32_t m_size = 1;  // index 0 is none
  uint32_t m_free = 0;  // first released index, 0: none
};

// Objects of one kind by id, in chunks that never move: id i is slot i % CHUNK of chunk
// i / CHUNK. Ids are given in order and never reused.
template <class T>
class RBQ_POOL {
 public:
  static constexpr uint32_t CHUNK_SHIFT = 12;
  static constexpr uint32_t CHUNK = 1u << CHUNK_SHIFT;
  RBQ_POOL() = default;
  RBQ_POOL(const RBQ_POOL&) = delete;
  RBQ_POOL& operator=(const RBQ_POOL&) = delete;
  ~RBQ_POOL() {
    for (size_t c = 0; c < m_chunks.size(); ++c)
      ::operator delete(m_chunks[c]);
  }
  // Raw storage for the object with the next id (size()); the caller constructs it in place.
  void* allocate() {
    if ((m_size & (CHUNK - 1)) == 0)
      add_chunk();
    const uint32_t id = m_size++;
    return m_chunks[id >> CHUNK_SHIFT] + (id & (CHUNK - 1));
  }
  // The object of an id below size().
  T* at(uint32_t id) const { return m_chunks[id >> CHUNK_SHIFT] + (id & (CHUNK - 1)); }
  uint32_t size() const { return m_size; }
  size_t bytes_reserved() const { return m_chunks.size() * sizeof(T) * CHUNK + m_chunks.capacity() * sizeof(T*); }

 private:
  // Once per CHUNK objects: kept off the path of the others.
  [[gnu::noinline]] void add_chunk() {
    mem_reserve_one_more(m_chunks);
    m_chunks.push_back(static_cast<T*>(::operator new(sizeof(T) * CHUNK)));
    mem_populate(m_chunks.back(), sizeof(T) * CHUNK);  // ids fill a chunk in order: no fault per page
  }
  std::vector<T*> m_chunks;
  uint32_t m_size = 0;
};

// The node infos by node id, each kept as a 32-bit reference: on 64-bit platforms the number of
// the 1 MB region of the address space the info lies in and the info's offset there in 8-byte
// steps (an info is aligned to 8 there), so that a node costs 4 bytes here, not a pointer's 8. On
// 32-bit platforms the reference is the pointer. Reference 0 is none: region 0 stands for the
// region at address 0, where no info lies.
class RBQ_NODE_INFO_TABLE {
 public:
  RBQ_NODE_INFO_TABLE() : m_regions(1, 0) {}
  RBQ_NODE_INFO_TABLE(const RBQ_NODE_INFO_TABLE&) = delete;
  RBQ_NODE_INFO_TABLE& operator=(const RBQ_NODE_INFO_TABLE&) = delete;
  uint32_t size() const { return m_refs.size(); }
  RBQ_NODE_INFO* at(uint32_t id) const { return decode(*m_refs.at(id)); }
  // The info of the next id.
  void push_back(RBQ_NODE_INFO* info) { *static_cast<uint32_t*>(m_refs.allocate()) = encode(info); }
  void clear(uint32_t id) { *m_refs.at(id) = 0; }
  size_t bytes_reserved() const;

 private:
  // The id lists' reference layout; the regions are numbered here, per netlist and without a
  // lock like the netlist's other tables, and go with the netlist. Number 0 is the region at
  // address 0, so that a null info is reference 0.
  static constexpr bool BY_REGION = RBQ_BLOCK_REF_BY_REGION;
  static constexpr uint32_t REGION_SHIFT = RBQ_BLOCK_REGION_SHIFT;
  static constexpr uintptr_t REGION_MASK = (uintptr_t{1} << REGION_SHIFT) - 1;
  // Regions a table can name: the high bits of a reference.
  static constexpr uint32_t MAX_REGIONS = RBQ_BLOCK_REGIONS;
  static_assert(!BY_REGION || alignof(RBQ_NODE_INFO) >= (1u << RBQ_BLOCK_STEP_SHIFT), "an info's offset is a multiple of the step");
  RBQ_NODE_INFO* decode(uint32_t ref) const {
    if constexpr (!BY_REGION)
      return reinterpret_cast<RBQ_NODE_INFO*>(static_cast<uintptr_t>(ref));
    return reinterpret_cast<RBQ_NODE_INFO*>(rbq_region_ref_address(m_regions.data(), ref));
  }
  uint32_t encode(RBQ_NODE_INFO* info) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(info);
    if constexpr (!BY_REGION)
      return static_cast<uint32_t>(address);
    if (!info)
      return 0;
    const uintptr_t base = address & ~REGION_MASK;
    // Regions seen lately first, by the low bits of their number in the address space: infos
    // come from a few slabs at a time.
    const uint32_t way = static_cast<uint32_t>(base >> REGION_SHIFT) & (RECENT - 1);
    const uint32_t number = m_recent_base[way] == base ? m_recent_number[way] : region_number(base);
    return rbq_region_ref(number, address);
  }
  // The region's number, given on first sight; it becomes a recent one.
  [[gnu::noinline]] uint32_t region_number(uintptr_t base);
  static constexpr uint32_t RECENT = 16;
  uintptr_t m_recent_base[RECENT] = {};
  uint32_t m_recent_number[RECENT] = {};
  RBQ_POOL<uint32_t> m_refs;
  std::vector<uintptr_t> m_regions;  // by number: the region's first address
  std::unordered_map<uintptr_t, uint32_t> m_region_numbers;
};

class RBQ_NETLIST {
 public:
  RBQ_NETLIST();
  ~RBQ_NETLIST();
  RBQ_NETLIST(const RBQ_NETLIST&) = delete;
  RBQ_NETLIST& operator=(const RBQ_NETLIST&) = delete;

  // A node of the type (0 comb, 1 register, 2 IO port) that takes ownership of the info (made
  // with the memory library's tracked allocation, MEM_NEW). The last two arguments are reserved
  // and must be false and 0.
  RBQ_NODE* create_node(int32_t type, RBQ_NODE_INFO* info, bool reserved_flag = false, int32_t reserved = 0);
  // An edge of the type with a fresh delay object when `delay` is null; a given delay (from
  // RBQ_DELAY::create_delay) passes to the netlist. Reserved arguments as for create_node.
  RBQ_EDGE* create_edge(int32_t type, RBQ_DELAY* delay = nullptr, bool reserved_flag = false, int32_t reserved = 0);
  // Takes the edge out of its source's and destination's groups and frees it.
  void delete_edge(RBQ_EDGE* edge);
  // Drops the node and every registration of it (term bindings, cell lists, IO-port ranges,
  // model-arc ports, routing-element ids, node delay, clock infos, jitter). Edges that still
  // name it keep the id; get_node_by_id answers none for it.
  void remove_node_from_netlist(RBQ_NODE* node, uint32_t atom_id);
  void remove_cell_from_netlist(RBQ_NETLIST_CELL* cell);
  // Breaks the combinational cycles: deletes the edges that close a cycle through non-keeper
  // nodes (the back edges of a walk in id order) and answers how many.
  uint32_t remove_scc();

  RBQ_NODE* get_node_by_id(uint32_t id) const {
    if (id >= m_node_pool.size()) return nullptr;
    RBQ_NODE* node = m_node_pool.at(id);
    return node->m_live ? node : nullptr;
  }
  // The info of the node with the id, none without a node: passes over every node read it here
  // without touching the node objects.
  RBQ_NODE_INFO* get_node_info_by_id(uint32_t id) const { return id < m_node_infos.size() ? m_node_infos.at(id) : nullptr; }
  RBQ_EDGE* get_edge_by_id(uint32_t id) const {
    if (id >= m_edge_pool.size()) return nullptr;
    RBQ_EDGE* edge = m_edge_pool.at(id);
    return edge->is_live() ? edge : nullptr;
  }
  uint32_t node_table_size() const { return m_node_pool.size(); }
  uint32_t edge_table_size() const { return m_edge_pool.size(); }
  uint32_t num_nodes() const { return m_live_nodes; }
  uint32_t num_edges() const { return m_live_edges; }

  // Term and atom bindings.
  RBQ_NODE* get_rbq_node_from_oterm(const GNR_ATOM_OTERM* oterm) const;
  RBQ_NODE* get_rbq_node_from_iterm(const GNR_ATOM_ITERM* iterm) const;
  void register_node_with_atom(RBQ_NODE* node, GNR_ATOM_NODE* atom);
  void register_io_port_node_with_atom(RBQ_NODE* node, GNR_ATOM_NODE* atom);
  // The same by atom id: the node enters the atom's cell (input list for an input-term node,
  // output list for an output-term node, buried list otherwise), or its IO-port range.
  void register_node_with_atom_id(RBQ_NODE* node, uint32_t atom_id);
  void register_io_port_node_with_atom_id(RBQ_NODE* node, uint32_t atom_id);
  RBQ_NETLIST_CELL* get_cell_from_atom_node_id(uint32_t atom_id) const {
    RBQ_NETLIST_CELL* cell = cell_place(atom_id);
    return cell && cell->holds_cell() ? cell : nullptr;
  }
  RBQ_NETLIST_CELL* get_cell_from_rbq_node(const RBQ_NODE* node) const;
  uint32_t get_atom_node_id_from_rbq_node(const RBQ_NODE* node) const { return node ? node->m_atom_id : RBQ_NO_ID; }
  RBQ_NODE_ID_RANGE get_io_port_node_range_from_atom_node_id(uint32_t atom_id) const;
  uint32_t cell_table_size() const { return m_cell_table_size; }
  uint32_t io_port_table_size() const { return static_cast<uint32_t>(m_io_port_nodes.size()); }

  // Model-arc ports: (atom id, top-level port id) -> node. A node may stand for several ports; a
  // port registered again moves to the new node.
  void register_node_with_bcm_port(uint32_t atom_id, RBQ_NODE* node, uint32_t port_id);
  RBQ_NODE* get_rbq_node_from_bcm_port(uint32_t atom_id, uint32_t port_id) const;
  // The top-level ports a term's node stands for (rbq_model_ports.cpp): the ports the atom
  // timing manager's model gives for the node's term (an output term's toward the load), else
  // the ports the node was registered under, in registration order. True when the model has an
  // entry for the term (which may list no port) or the node is registered under a port. The
  // output form's flag is the model entry's: the netlist attaches the load's edge itself.
  bool get_input_bcm_nodes(const RBQ_NODE* node, std::vector<uint32_t>& ports) const;
  bool get_output_bcm_nodes(const RBQ_NODE* node, const GNR_ATOM_ITERM* load, std::vector<uint32_t>& ports,
                            bool& flag) const;
  // The cell nodes that stand for a buffer term's node: the nodes named by the model's cell-node
  // names of the node's term (each the text a synthesized name adds to the atom's instance name),
  // those that exist, in the model's order. None unless the model names some.
  void get_input_cell_nodes(const RBQ_NODE* node, std::vector<RBQ_NODE*>& cells) const;
  void get_output_cell_nodes(const RBQ_NODE* node, std::vector<RBQ_NODE*>& cells) const;
  // Routing elements: node <-> global id.
  void register_node_with_re_gid(RBQ_NODE* node, uint32_t gid);
  uint32_t get_re_gid_for_node(const RBQ_NODE* node) const;
  RBQ_NODE* get_node_for_re_gid(uint32_t gid) const;

  // A node's own delay for timing analysis; the netlist owns it (a replaced one is freed).
  void add_node_delay_for_sta(RBQ_NODE* node, RBQ_DELAY* delay);
  RBQ_DELAY* get_node_delay_for_sta(const RBQ_NODE* node) const;

  // Node names: the synthesized names, found again by text. add_name keeps a copy of the text
  // and answers its index (texts are never dropped); a node that takes a name is what
  // find_node_by_name answers for that text until another node takes it or the node goes.
  // A name of the instance-name hierarchy is not copied: the netlist reads the hierarchy's
  // text, which lives as long as the design the netlist is built from.
  uint32_t add_name(std::string_view name);
  const char* get_name(uint32_t index) const { return index < m_names.size() ? name_text(*m_names.at(index)) : name_past_table(index); }
  RBQ_NODE* find_node_by_name(const char* name) const;

  int32_t get_family() const { return m_family; }
  void set_family(int32_t family) { m_family = family; }
  int32_t get_tccs() const { return m_tccs; }
  void set_tccs(int32_t tccs) { m_tccs = tccs; }
  bool is_built() const { return m_built; }
  void set_built(bool built) { m_built = built; }
  uint8_t get_netlist_flag() const { return m_netlist_flag; }
  void set_netlist_flag(uint8_t flag) { m_netlist_flag = flag; }
  std::vector<std::string>& get_auto_sdc_lines() { return m_auto_sdc_lines; }
  const std::vector<std::string>& get_auto_sdc_lines() const { return m_auto_sdc_lines; }
  void add_auto_sdc_line(const std::string& line) { m_auto_sdc_lines.push_back(line); }

  // The fast/slow delay cache: once populated it holds the other corner's edge delays, and a
  // swap exchanges them with the current ones.
  bool is_rbq_fast_slow_delay_cache_enabled() const { return m_cache_enabled; }
  void set_rbq_fast_slow_delay_cache_enabled(bool on) { m_cache_enabled = on; }
  bool is_rbq_fast_slow_delay_cache_populated() const { return m_cache_populated; }
  void populate_rbq_fast_slow_delay_cache();
  void swap_rbq_fast_slow_edge_delays();

  RBQ_PLL_CLOCK_INFO_MANAGER* get_pll_clock_info_manager() const { return m_pll_mgr.get(); }
  RBQ_JITTER_INFO_MANAGER* get_jitter_info_manager() const { return m_jitter_mgr.get(); }
  RBQ_AUTO_CONSTRAINT_INFO_MGR* get_auto_constraint_info_mgr() const { return m_aci_mgr.get(); }
  RBQ_LIBERTY_CONSTRAINT_MANAGER* get_liberty_constraint_manager() const { return m_liberty_mgr.get(); }
  RBQ_RE_HOP_DB_MANAGER* get_re_hop_db_manager() const { return m_re_hop_db.get(); }
  RBQ_GNR_ATOM_HASH_MANAGER* get_gnr_atom_hash_manager() const { return m_hash_mgr.get(); }
  // A netlist without one of these two managers (its getter answers null), as the library's
  // checks for them expect of some hosts.
  void remove_auto_constraint_info_mgr();
  void remove_gnr_atom_hash_manager();

  // The connectivity file: one line per node with its fanin and fanout edges (with delays when
  // asked). False when the file does not open.
  bool dump_connectivity(const char* path, bool with_delays) const;

  // Bytes held by the node, edge and delay storage, the id lists, register extensions and cells
  // (for measurements).
  size_t storage_bytes() const;

  // Checks of the storage, for tests and the demo (rbq_checks.cpp); each answers what it finds
  // in id order, nothing for a sound netlist.
  // Live edges without a source node: no source id, or the id of no live node.
  std::vector<uint32_t> edges_without_source() const;
  // Live edges that do not join two live nodes: no source or no destination.
  std::vector<uint32_t> unjoined_edges() const;
  // Ids that lead nowhere: a fanout entry naming no edge, or an edge without a destination or
  // with another source ("node <id> fanout edge <id>"); a fanin, synchronous or clock entry
  // naming no edge, or an edge without a source or with another destination ("node <id> fanin
  // edge <id>"); then every unjoined edge ("edge <id> open").
  std::vector<std::string> dangling_ids() const;

 private:
  friend class RBQ_NODE;
  friend class RBQ_EDGE;
  friend class RBQ_EDGE_GROUP;
  friend class RBQ_NODE_INFO;
  friend class STA_OPIN_NODE_INFO;
  friend class STA_IPIN_NODE_INFO;
  RBQ_NETLIST_CELL* get_or_create_cell(uint32_t atom_id);
  // register_node_with_atom_id, answering the cell.
  RBQ_NETLIST_CELL* register_in_cell(RBQ_NODE* node, uint32_t atom_id);
  // Makes the chunk of cell places that holds the atom id's; answers that place.
  [[gnu::noinline]] RBQ_NETLIST_CELL* add_cell_chunk(uint32_t atom_id);
  // Gives the node's id lists and register extension back to their pools.
  void release_node_storage(RBQ_NODE* node);
  void free_edge(RBQ_EDGE* edge);
  void bind_oterm(RBQ_NODE* node, GNR_ATOM_OTERM* old_term, GNR_ATOM_OTERM* new_term);
  void bind_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* old_term, GNR_ATOM_ITERM* new_term);
  // The node info's output term or, once the info let it go, the term the node was bound to.
  GNR_ATOM_OTERM* bound_oterm(const RBQ_NODE* node) const;
  // Gives the node the name (replacing its old one) and makes the text find it: a copy of the
  // text, or a text that outlives the netlist's readers (the instance-name hierarchy's).
  void set_node_name(RBQ_NODE* node, std::string_view name);
  void set_node_name_of_iname(RBQ_NODE* node, const MZO_INSTANCE_NAME* name);
  // Defined in the netlist's own file, where they are called.
  inline void take_name(RBQ_NODE* node, uint32_t index);
  inline uint32_t add_name_entry(uint32_t text);
  // Stops the node's name from finding it.
  inline void forget_node_name(RBQ_NODE* node);
  // The text of a node's name: an index, or an instance name's id taken without an entry.
  const char* node_name_text(uint32_t name) const;
  const char* name_past_table(uint32_t index) const;
  // Makes the entries of the deferred takes (below) and ends the deferral.
  void make_deferred_entries() const;

  // Nodes and edges by id (an edge holds its own delay object), node infos by node id.
  RBQ_POOL<RBQ_NODE> m_node_pool;
  RBQ_POOL<RBQ_EDGE> m_edge_pool;
  RBQ_NODE_INFO_TABLE m_node_infos;
  std::unordered_map<uint32_t, RBQ_DELAY*> m_given_delays;  // by edge id: delays edges were made with
  std::unordered_map<uint32_t, GNR_ATOM_OTERM*> m_cleared_oterms;  // by node id: terms infos let go
  // Id lists past their inline ids, register extensions, cells and IO-port lists: pooled, and
  // reused once their node or cell is gone.
  MEM_SIZE_CLASS_POOL m_id_pool{RBQ_ID_LIST::ID_POOL_UNIT};
  RBQ_INDEX_POOL<RBQ_NODE::REG_EXT, 9> m_ext_pool;
  RBQ_INDEX_POOL<RBQ_NODE::MICRO_DELAYS, 9> m_micro_pool;
  std::unordered_map<uint32_t, int32_t> m_rates;  // by node id: the IO ports' data rates
  MEM_CHUNK_POOL<RBQ_ID_LIST> m_io_list_pool;
  uint32_t m_live_nodes = 0;
  uint32_t m_live_edges = 0;

  std::vector<uint32_t> m_oterm_nodes;           // by output-term id
  std::vector<uint32_t> m_iterm_nodes;           // by input-term id
  // Cells in place by atom id, in chunks of CELL_CHUNK made on first use (a place without a cell
  // holds none): a table of pointers beside a pool took 8 bytes more per atom.
  static constexpr uint32_t CELL_CHUNK_SHIFT = 8;
  static constexpr uint32_t CELL_CHUNK = 1u << CELL_CHUNK_SHIFT;
  std::vector<RBQ_NETLIST_CELL*> m_cell_chunks;
  uint32_t m_cell_table_size = 0;  // atom ids the table covers
  RBQ_NETLIST_CELL* cell_place(uint32_t atom_id) const {
    const uint32_t c = atom_id >> CELL_CHUNK_SHIFT;
    return c < m_cell_chunks.size() && m_cell_chunks[c] ? m_cell_chunks[c] + (atom_id & (CELL_CHUNK - 1)) : nullptr;
  }
  std::vector<RBQ_ID_LIST*> m_io_port_nodes;     // by atom id
  // Model-arc ports: one entry per (atom, port) in registration order, chained per atom (from
  // the atom-indexed heads) and per node (from the node-indexed heads); an entry whose port moved
  // to another node, or whose node went, stays in the old node's chain and is skipped there.
  struct BCM_PORT {
    uint32_t atom_id, port_id, node_id;
    uint32_t next_of_atom, next_of_node;
  };
  std::vector<BCM_PORT> m_bcm_ports;
  std::vector<uint32_t> m_bcm_port_of_atom;   // by atom id: its first entry (RBQ_NO_ID: none)
  std::vector<uint32_t> m_bcm_port_of_node;   // by node id: its first entry
  // The ports a node stands for, in registration order.
  void bcm_ports_of_node(const RBQ_NODE* node, std::vector<uint32_t>& ports) const;
  std::unordered_map<uint32_t, uint32_t> m_re_gid_of_node;
  std::unordered_map<uint32_t, uint32_t> m_node_of_re_gid;
  // Node delays: by node id the place (+ 1, 0: none) in the list of the few nodes that have one.
  RBQ_POOL<uint32_t> m_node_delay_place;
  std::vector<RBQ_DELAY*> m_node_delays;
  // Names in the order nodes took them: a text finds the node of its latest entry (none when
  // that node let the name go). The lookup is made on the first search and brought up to date
  // by each later one, so that building a netlist spends nothing on it.
  // An entry is two 32-bit words, not a pointer: its text is a reference into m_name_text, or
  // (NAME_OF_INAME set) the id of an instance name of m_iname_mgr, whose path it reads (id 0:
  // the empty text). Names of another manager are copied.
  MEM_TEXT_ARENA m_name_text;
  struct NAME_ENTRY {
    uint32_t text;
    uint32_t node;  // the node named so (or none)
  };
  static constexpr uint32_t NAME_OF_INAME = 0x80000000u;
  const char* name_text(const NAME_ENTRY& entry) const;
  const MZO_NAME_MGR* m_iname_mgr = nullptr;
  RBQ_POOL<NAME_ENTRY> m_names;                  // by name index; 0: none
  mutable MEM_VIEW_INDEX m_name_lookup;          // text -> its latest name index
  mutable uint32_t m_names_looked_up = 1;        // name indexes below this are in the lookup
  // A build names most nodes after instance names, each node once, in node-id order. While every
  // take has been such (no other name, no node named twice or out of order, none let go, no
  // search, no add_name), a take makes no entry: the node keeps the name's id with NAME_OF_INAME
  // in its name index. The first other event makes the entries those takes would have made, in
  // node-id order (their order), and ends the deferral: same indexes, same answers.
  bool m_deferring = true;
  uint32_t m_deferred_first = RBQ_NO_ID;  // the first and last node ids that took a name so
  uint32_t m_deferred_last = 0;

  uint16_t m_slot = 0;  // in rbq_netlist_slots
  int32_t m_family = 0;
  int32_t m_tccs = RBQ_ILLEGAL_DELAY;
  bool m_built = false;
  uint8_t m_netlist_flag = 0;
  std::vector<std::string> m_auto_sdc_lines;

  bool m_cache_enabled = false;
  bool m_cache_populated = false;
  std::vector<RBQ_DELAY::VALUES> m_cache;  // by edge id

  std::unique_ptr<RBQ_PLL_CLOCK_INFO_MANAGER> m_pll_mgr;
  std::unique_ptr<RBQ_JITTER_INFO_MANAGER> m_jitter_mgr;
  std::unique_ptr<RBQ_AUTO_CONSTRAINT_INFO_MGR> m_aci_mgr;
  std::unique_ptr<RBQ_LIBERTY_CONSTRAINT_MANAGER> m_liberty_mgr;
  std::unique_ptr<RBQ_RE_HOP_DB_MANAGER> m_re_hop_db;
  std::unique_ptr<RBQ_GNR_ATOM_HASH_MANAGER> m_hash_mgr;
};

inline void RBQ_NODE_INFO::require_own_node(const RBQ_NODE* node) const {
  if ((node ? node->get_id() : RBQ_NO_ID) != m_node_id)
    refuse_node();
}
inline RBQ_NODE_INFO* RBQ_NODE::get_node_info() const { return get_netlist()->m_node_infos.at(m_id); }
inline RBQ_NODE::REG_EXT* RBQ_NODE::ext() { return m_ext ? get_netlist()->m_ext_pool.at(m_ext) : new_ext(); }
inline RBQ_NODE::REG_EXT* RBQ_NODE::ext_if_any() const { return m_ext ? get_netlist()->m_ext_pool.at(m_ext) : nullptr; }
inline RBQ_NODE::MICRO_DELAYS* RBQ_NODE::micro_if_any() const {
  const REG_EXT* e = ext_if_any();
  return e && e->micro ? get_netlist()->m_micro_pool.at(e->micro) : nullptr;
}
inline bool RBQ_NODE::has_micro_delays() const {
  const MICRO_DELAYS* micro = micro_if_any();
  return micro != nullptr;
}
inline GNR_ATOM_OTERM* RBQ_NODE::get_oterm() const {
  RBQ_NODE_INFO* info = get_node_info();
  return info ? info->get_oterm() : nullptr;
}
inline GNR_ATOM_ITERM* RBQ_NODE::get_iterm() const {
  RBQ_NODE_INFO* info = get_node_info();
  return info ? info->get_iterm() : nullptr;
}
inline void RBQ_EDGE_GROUP::add(RBQ_EDGE* edge) {
  if (!edge)
    refuse_null_edge();
  m_ids.push_back(edge->get_id(), edge->get_netlist()->m_id_pool);
}
inline RBQ_DELAY* RBQ_EDGE::get_delay() const {
  return has_given_delay() ? get_netlist()->m_given_delays.find(m_id)->second : &m_delay;
}

// The canonical text of the netlist: one line per object in id order with every field (see
// rbq_dump.cpp for the line formats).
std::string rbq_dump(const RBQ_NETLIST& netlist);
// Only the edge lines (the delay observer's file).
std::string rbq_dump_delays(const RBQ_NETLIST& netlist);
