// The timing netlist's storage: node and edge pools with id tables, groups, node infos, term and
// atom bindings, registries, removal, cycle breaking and the fast/slow delay cache.
#include "kvs_rbq/rbq_netlist.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_managers.h"

namespace {

// The caller passes its own __LINE__, so the report names the failing check and not this helper.
// Callers go on to use what they have just tested, so they count on the report not returning.
void fail(const char* text, int line) { MSG_INTERNAL_ERROR::report(text, "ZEP", __FILE__, line); }

// The size a table by term id or atom id grows to: the whole id range of the current atom
// netlist at once (`design_ids`), so that building a netlist does not copy the table at every
// doubling; past that range, as much as asked.
size_t grown_table_size(size_t needed, size_t design_ids) { return needed > design_ids ? needed : design_ids; }

// Without a current atom netlist the count is 0, and grown_table_size then falls back to the size
// needed. The two functions below do the same.
size_t design_iterm_ids() {
  const GNR_ATOM_NETLIST* atoms = GNR_ATOM_LIBRARY::get().get_netlist();
  return atoms ? atoms->iterm_count() : 0;
}
size_t design_oterm_ids() {
  const GNR_ATOM_NETLIST* atoms = GNR_ATOM_LIBRARY::get().get_netlist();
  return atoms ? atoms->oterm_count() : 0;
}
size_t design_atom_ids() {
  const GNR_ATOM_NETLIST* atoms = GNR_ATOM_LIBRARY::get().get_netlist();
  return atoms ? atoms->atom_id_limit() : 0;
}

}  // namespace

// Port classes of a register's fanin.
namespace {

constexpr bool is_asynchronous_port_type(int32_t t) {
  switch (t) {
    case 0: case 1: case 6: case 26: case 37: case 38: case 84: case 85: case 96: case 97:
    case 181: case 207: case 373: case 374: case 380:
      return true;
    default:
      return false;
  }
}

constexpr bool is_clock_port_type(int32_t t) {
  switch (t) {
    case 7: case 20: case 32: case 33: case 34: case 44: case 65: case 66: case 69: case 82: case 83:
    case 94: case 95: case 109: case 120: case 180: case 198: case 201: case 272: case 357: case 360:
    case 365: case 366: case 381: case 382:
      return true;
    default:
      return false;
  }
}

// The group a register's fanin edge goes to, by port type: a table read where the two tests
// took a search each (add_fanin_for_reg files every edge into a register). Types past the table
// are data.
enum REG_PORT_CLASS : uint8_t { REG_PORT_SYNCH, REG_PORT_ASYNCH, REG_PORT_CLOCK };
// One past the highest index the table has. The largest type listed above is 382, and the
// assertion below fails to compile if the table no longer reaches it.
constexpr int32_t REG_PORT_CLASS_TYPES = 384;
struct REG_PORT_CLASS_TABLE {
  // Filled at compile time. The asynchronous test comes first, though no type is now in both
  // lists; a type in neither becomes synchronous data.
  constexpr REG_PORT_CLASS_TABLE() : of{} {
    for (int32_t t = 0; t < REG_PORT_CLASS_TYPES; ++t)
      of[t] = is_asynchronous_port_type(t) ? REG_PORT_ASYNCH : is_clock_port_type(t) ? REG_PORT_CLOCK : REG_PORT_SYNCH;
  }
  uint8_t of[REG_PORT_CLASS_TYPES];
};
constexpr REG_PORT_CLASS_TABLE reg_port_classes;
static_assert(reg_port_classes.of[382] == REG_PORT_CLOCK && reg_port_classes.of[380] == REG_PORT_ASYNCH,
              "the table covers every listed port type");

REG_PORT_CLASS reg_port_class(int32_t t) {
  // The unsigned comparison covers both ends of the range at once: -1 turns into 4294967295, fails
  // the test and is classed as data, just like 384.
  return static_cast<uint32_t>(t) < static_cast<uint32_t>(REG_PORT_CLASS_TYPES) ? static_cast<REG_PORT_CLASS>(reg_port_classes.of[t])
                                                                                 : REG_PORT_SYNCH;
}

}  // namespace

bool rbq_is_asynchronous_port_type(int32_t t) { return is_asynchronous_port_type(t); }
bool rbq_is_clock_port_type(int32_t t) { return is_clock_port_type(t); }

// ---- id lists ----

uintptr_t rbq_block_regions[RBQ_BLOCK_REGIONS] = {};

namespace {

// The region numbers given so far, by region address: an open-addressing table in place (no
// allocation, so that it lives as long as the process), under a lock. RBQ_BLOCK_REGIONS of them
// (blocks in 32 GB of the address space on 64-bit platforms); past that, an internal error.
std::mutex& block_regions_lock() {
  static std::mutex lock;
  return lock;
}
// With twice as many slots as regions the table is at most half full, so a probe meets either its
// key or an empty slot. The masking below needs this size to be a power of two.
constexpr uint32_t REGION_TABLE_SIZE = 2 * RBQ_BLOCK_REGIONS;
uintptr_t region_keys[REGION_TABLE_SIZE];  // the region's address + 1 (0: empty)
uint32_t region_values[REGION_TABLE_SIZE];
uint32_t regions_numbered = 0;

// Gives a region the next free number on first sight and the same number from then on. The lock
// covers the probe and the insertion together, so two threads cannot number one region twice.
[[gnu::noinline]] uint32_t number_block_region(uintptr_t base) {
  std::lock_guard<std::mutex> hold(block_regions_lock());
  uint32_t slot = static_cast<uint32_t>((base >> RBQ_BLOCK_REGION_SHIFT) * 2654435761u) & (REGION_TABLE_SIZE - 1);
  // Linear probing: step to the next slot, wrapping at the end, until the region or an empty slot
  // turns up. Keys are stored as the address plus 1 so that 0 can mean empty.
  while (region_keys[slot] && region_keys[slot] != base + 1)
    slot = (slot + 1) & (REGION_TABLE_SIZE - 1);
  if (!region_keys[slot]) {
    if (regions_numbered >= RBQ_BLOCK_REGIONS)
      fail("RBQ_ID_LIST: id blocks lie too far apart", __LINE__);
    // The forward table lets a block reference be turned back into an address: its index is the
    // region number given out below.
    rbq_block_regions[regions_numbered] = base;
    region_keys[slot] = base + 1;
    region_values[slot] = regions_numbered++;
  }
  return region_values[slot];
}

// Regions seen lately, by the low bits of their number in the address space: each entry the
// region's number in the address space (high bits) and its number here (low bits) in one word,
// read and written whole, so that threads share it without a lock.
constexpr uint32_t RECENT_REGIONS = 16;
std::atomic<uint64_t> recent_regions[RECENT_REGIONS];

}  // namespace

namespace {

// A 32-bit block reference holds the offset within the region and the region's number; these are
// the bits left for the number.
constexpr uint32_t REGION_NUMBER_BITS = 32 - RBQ_BLOCK_OFFSET_BITS;

// The recent entry of a region not seen lately: off the path of the others.
[[gnu::noinline]] uint64_t remember_block_region(uintptr_t address, std::atomic<uint64_t>& recent) {
  // Two regions with the same low bits share one recent entry and overwrite each other. That costs
  // another lookup in the numbered table but not a wrong answer, because the reader compares the
  // whole region.
  const uint64_t region = static_cast<uint64_t>(address >> RBQ_BLOCK_REGION_SHIFT);
  const uint64_t entry = (region << REGION_NUMBER_BITS) | number_block_region(address & ~((uintptr_t{1} << RBQ_BLOCK_REGION_SHIFT) - 1));
  recent.store(entry, std::memory_order_relaxed);
  return entry;
}

}  // namespace

// Packs a block's address into 32 bits. Where references do not go by region the address itself is
// the reference; otherwise the region is replaced by its small number, found through the recent
// entries first.
uint32_t rbq_block_ref(const uint32_t* block) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(block);
  if constexpr (!RBQ_BLOCK_REF_BY_REGION) {
    return static_cast<uint32_t>(address);
  } else {
    const uint64_t region = static_cast<uint64_t>(address >> RBQ_BLOCK_REGION_SHIFT);
    // The low four bits of the region choose the entry: regions 0x123 and 0x133 both use entry 3.
    std::atomic<uint64_t>& recent = recent_regions[region & (RECENT_REGIONS - 1)];
    // Entry 0 names no region: region 0 (the first megabyte) holds no block.
    uint64_t entry = recent.load(std::memory_order_relaxed);
    if (entry >> REGION_NUMBER_BITS != region)
      entry = remember_block_region(address, recent);
    // The low bits of the entry are the region's number; the high bits were just compared with the
    // region.
    const uint32_t number = static_cast<uint32_t>(entry & ((uint64_t{1} << REGION_NUMBER_BITS) - 1));
    return rbq_region_ref(number, address);
  }
}

template <uint32_t INLINE>
void RBQ_ID_LIST_T<INLINE>::push_back_past_inline(uint32_t id, MEM_SIZE_CLASS_POOL& pool) {
  // The count word holds the size in its low bits and, from CLASS_SHIFT up, the block's class plus
  // one, with 0 for an inline list. A full two-id inline list takes a block of four (class 0,
  // stored as 1); a fifth id moves it to a block of eight (class 1, stored as 2).
  const uint32_t count = size();
  if (count == capacity()) {
    if (count >= MAX_SIZE)
      throw std::bad_alloc();
    // Twice the capacity: an inline list's first block holds four ids (class 0), a block of
    // class k - 1 passes to class k.
    const uint32_t k = size_class_bits();
    uint32_t* grown = static_cast<uint32_t*>(pool.allocate(k));
    // The ids are copied before set_heap, which overwrites the words that hold either the inline
    // ids or the reference to the old block. The old block must likewise be released while heap()
    // still finds it.
    std::memcpy(grown, begin(), sizeof(uint32_t) * count);
    if (!is_inline())
      pool.release(heap(), size_class_bits() - 1);
    set_heap(grown);
    m_count = ((k + 1) << CLASS_SHIFT) | count;
  }
  data()[count] = id;
  // The size is in the lowest bits, so adding 1 to the whole word leaves the class alone; the
  // MAX_SIZE check above keeps the size from spilling into it.
  ++m_count;
}

template <uint32_t INLINE>
void RBQ_ID_LIST_T<INLINE>::release(MEM_SIZE_CLASS_POOL& pool) {
  // The stored class is one above the block's real class, hence the minus 1. Zeroing the count
  // word makes the list inline and empty, ready for use again.
  if (!is_inline())
    pool.release(heap(), size_class_bits() - 1);
  m_count = 0;
  std::memset(m_words, 0, sizeof(m_words));
}

template <uint32_t INLINE>
bool RBQ_ID_LIST_T<INLINE>::remove(uint32_t id) {
  uint32_t* d = data();
  const uint32_t count = size();
  for (uint32_t i = 0; i < count; ++i) {
    if (d[i] != id)
      continue;
    // Closes the gap by shifting, so the remaining ids keep their order. One occurrence goes per
    // call, and a heap block stays with the list even when the ids would fit inline again.
    std::memmove(d + i, d + i + 1, sizeof(uint32_t) * (count - i - 1));
    --m_count;
    return true;
  }
  return false;
}

template <uint32_t INLINE>
bool RBQ_ID_LIST_T<INLINE>::contains(uint32_t id) const {
  for (uint32_t v : *this)
    if (v == id)
      return true;
  return false;
}

template <uint32_t INLINE>
void RBQ_ID_LIST_T<INLINE>::clear() { m_count &= ~MAX_SIZE; }

// The member bodies above live in this source file, so the two inline sizes in use have to be
// instantiated here for other files to link.
template class RBQ_ID_LIST_T<1>;
template class RBQ_ID_LIST_T<2>;

// ---- groups ----

void RBQ_EDGE::refuse_type() { MSG_INTERNAL_ERROR::report("RBQ_EDGE::set_edge_type: unsupported edge type", "ZEP", __FILE__, __LINE__); }

void RBQ_EDGE_GROUP::refuse_null_edge() { MSG_INTERNAL_ERROR::report("edge != 0", "ZEP", __FILE__, __LINE__); }

bool RBQ_EDGE_GROUP::remove(RBQ_EDGE* edge) {
  if (!edge)
    fail("edge != 0", __LINE__);
  return m_ids.remove(edge->get_id());
}

// A null edge is simply not contained, whereas remove() treats null as an error.
bool RBQ_EDGE_GROUP::contains(const RBQ_EDGE* edge) const { return edge && m_ids.contains(edge->get_id()); }

RBQ_EDGE* RBQ_FANIN_EDGE_GROUP::find_edge_with_source(const RBQ_NODE* node) const {
  if (!node)
    return nullptr;
  for (uint32_t id : m_ids) {
    // The group stores ids without a netlist, so the given node's netlist resolves them. Ids whose
    // edge is gone give null and are passed over.
    RBQ_EDGE* edge = node->get_netlist()->get_edge_by_id(id);
    if (edge && edge->get_src_node_id() == node->get_id())
      return edge;
  }
  return nullptr;
}

RBQ_EDGE* RBQ_FANOUT_EDGE_GROUP::find_edge_with_destination(const RBQ_NODE* node) const {
  if (!node)
    return nullptr;
  // Both ends live in one netlist: the node's resolves the ids.
  for (uint32_t id : m_ids) {
    RBQ_EDGE* edge = node->get_netlist()->get_edge_by_id(id);
    if (edge && edge->get_dst_node_id() == node->get_id())
      return edge;
  }
  return nullptr;
}

void RBQ_FANOUT_EDGE_GROUP::remove_and_delete(RBQ_EDGE* edge) {
  if (!edge)
    fail("edge != 0", __LINE__);
  // The id is taken out of this group first, since the group need not be the one on the source
  // node. delete_edge then unlinks the edge from its end nodes, where a missing id does no harm.
  m_ids.remove(edge->get_id());
  edge->get_netlist()->delete_edge(edge);
}

// ---- node infos ----

void RBQ_NODE_INFO::take_oterm(RBQ_NODE* /*node*/, GNR_ATOM_OTERM* /*oterm*/) {
  fail("set_oterm: the node info has no output term", __LINE__);
}
void RBQ_NODE_INFO::take_iterm(RBQ_NODE* /*node*/, GNR_ATOM_ITERM* /*iterm*/) {
  fail("set_iterm: the node info has no input term", __LINE__);
}

void RBQ_NODE_INFO::refuse_node() { MSG_INTERNAL_ERROR::report("RBQ_NODE_INFO: the node is not the info's", "ZEP", __FILE__, __LINE__); }

// Stores an instance-name id in the word that can otherwise hold a name's handle. The tag bit
// tells them apart: id 5 becomes 10 with the tag added, while a handle has that bit clear. Id 0 is
// stored as plain 0.
void STA_NODE_INFO::set_lone_iname_id(int32_t id) {
  static_assert(alignof(MZO_INSTANCE_NAME) > ID_TAG, "a name's handle leaves the tag bit clear");
  const uint32_t bits = static_cast<uint32_t>(id);
  // Every id of 0 and above fits beside the tag.
  if (bits > (UINT32_MAX >> 1))
    fail("STA_NODE_INFO::set_iname_id: the id does not fit the info", __LINE__);
  // The bound above ensures that the shift loses no bit. A negative id turns into a large unsigned
  // value and is refused there.
  m_iname_word = id == 0 ? 0 : (bits << 1) | ID_TAG;
}

// The field changes before the netlist is told, and the old term goes along so that its binding
// can be undone. With a null node just the field changes; create_node binds the term later through
// bind_terms_of_new_node.
void STA_OPIN_NODE_INFO::take_oterm(RBQ_NODE* node, GNR_ATOM_OTERM* oterm) {
  require_own_node(node);
  GNR_ATOM_OTERM* old = m_oterm;
  m_oterm = oterm;
  if (node)
    node->get_netlist()->bind_oterm(node, old, oterm);
}

// Works as take_oterm does, but the netlist does not remember an input term that was let go.
void STA_IPIN_NODE_INFO::take_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* iterm) {
  require_own_node(node);
  GNR_ATOM_ITERM* old = m_iterm;
  m_iterm = iterm;
  if (node)
    node->get_netlist()->bind_iterm(node, old, iterm);
}

// create_node calls this once the info knows its node. There is no earlier binding to undo, hence
// the null old term.
void RBQ_NODE_INFO::bind_terms_of_new_node(RBQ_NODE* node) {
  if (GNR_ATOM_OTERM* oterm = get_oterm())
    node->get_netlist()->bind_oterm(node, nullptr, oterm);
  if (GNR_ATOM_ITERM* iterm = get_iterm())
    node->get_netlist()->bind_iterm(node, nullptr, iterm);
}

void STA_OPIN_NODE_INFO::bind_terms_of_new_node(RBQ_NODE* node) {
  if (m_oterm)
    node->get_netlist()->bind_oterm(node, nullptr, m_oterm);
}

void STA_IPIN_NODE_INFO::bind_terms_of_new_node(RBQ_NODE* node) {
  if (m_iterm)
    node->get_netlist()->bind_iterm(node, nullptr, m_iterm);
}

// Gives the port type and index, such as "PORT[3]". Without a term the text is empty, and without
// a port name just "[3]" remains.
void STA_IPIN_NODE_INFO::get_partial_name(std::string* out) const {
  if (!m_iterm) {
    out->clear();
    return;
  }
  const GNR_ATOM_NODE* atom = m_iterm->get_my_node();
  const char* port = atom ? atom->get_iport_type_name(m_iterm->get_any_usage_as()) : nullptr;
  *out = std::string(port ? port : "") + "[" + std::to_string(m_iterm->get_index()) + "]";
}

// ---- RBQ_NODE ----

GNR_ATOM_OTERM* RBQ_NODE::get_any_oterm(int32_t /*how*/) const { return get_netlist()->bound_oterm(this); }

RBQ_NODE::REG_EXT* RBQ_NODE::new_ext() {
  // The pool hands out an index, which the node keeps in 32 bits. Index 0 stands for no extension,
  // as release_node_storage relies on when it resets the field.
  auto& pool = get_netlist()->m_ext_pool;
  m_ext = pool.allocate();
  return new (pool.at(m_ext)) REG_EXT();
}

// Returns the node's micro delay record, making it on first use. Each value starts as
// RBQ_ILLEGAL_DELAY, so a kind not yet set reads the same as on a node without a record.
RBQ_NODE::MICRO_DELAYS* RBQ_NODE::micro() {
  REG_EXT* e = ext();
  auto& pool = get_netlist()->m_micro_pool;
  if (e->micro)
    return pool.at(e->micro);
  e->micro = pool.allocate();
  MICRO_DELAYS* micro = new (pool.at(e->micro)) MICRO_DELAYS();
  for (int32_t& v : micro->values)
    v = RBQ_ILLEGAL_DELAY;
  return micro;
}

RBQ_FANIN_EDGE_GROUP* RBQ_NODE::get_synch_edges() { return is_reg_or_latch() ? &ext()->synch : nullptr; }
RBQ_FANIN_EDGE_GROUP* RBQ_NODE::get_clock_edges() { return is_reg_or_latch() ? &ext()->clock : nullptr; }
const RBQ_FANIN_EDGE_GROUP* RBQ_NODE::get_synch_edges() const {
  // Reading must not create an extension, so a register that has none yet answers with one shared
  // empty group. Other node types answer null, which callers have to tell apart from empty.
  static const RBQ_FANIN_EDGE_GROUP empty;
  const REG_EXT* e = ext_if_any();
  return is_reg_or_latch() ? (e ? &e->synch : &empty) : nullptr;
}
const RBQ_FANIN_EDGE_GROUP* RBQ_NODE::get_clock_edges() const {
  static const RBQ_FANIN_EDGE_GROUP empty;
  const REG_EXT* e = ext_if_any();
  return is_reg_or_latch() ? (e ? &e->clock : &empty) : nullptr;
}

void RBQ_NODE::set_rate(int32_t rate) {
  RBQ_NETLIST* netlist = get_netlist();
  // Rates are kept in a table beside the nodes, and the illegal value means no entry. Setting it
  // therefore erases, and get_rate reads the same value back.
  if (rate == RBQ_ILLEGAL_DELAY)
    netlist->m_rates.erase(m_id);
  else
    netlist->m_rates[m_id] = rate;
}

int32_t RBQ_NODE::get_rate() const {
  const auto& rates = get_netlist()->m_rates;
  // Most lookups end here when a netlist has no rates, without hashing the id.
  if (rates.empty())
    return RBQ_ILLEGAL_DELAY;
  auto it = rates.find(m_id);
  return it == rates.end() ? RBQ_ILLEGAL_DELAY : it->second;
}

void RBQ_NODE::require_reg(const char* what) const {
  if (!is_reg_or_latch())
    MSG_INTERNAL_ERROR::report(what, "ZEP", __FILE__, __LINE__);
}

// Files an edge into one of three lists by port type: 380 goes to the node's ordinary fanin, 382
// to the clock group, and an unlisted type such as 2 to the synchronous group. Code that walks or
// unlinks a register's inputs must therefore visit all three, as delete_edge does.
void RBQ_NODE::add_fanin_for_reg(RBQ_EDGE* edge, int32_t port_type) {
  require_reg("add_fanin_for_reg: node->is_reg_or_latch()");
  if (!edge)
    fail("edge != 0", __LINE__);
  switch (reg_port_class(port_type)) {
    case REG_PORT_ASYNCH:
      m_fanin.add(edge);
      break;
    case REG_PORT_CLOCK:
      ext()->clock.add(edge);
      break;
    case REG_PORT_SYNCH:
      ext()->synch.add(edge);
      break;
  }
}

void RBQ_NODE::add_synch_edge_for_reg(RBQ_EDGE* edge) {
  require_reg("add_synch_edge_for_reg: node->is_reg_or_latch()");
  ext()->synch.add(edge);
}

void RBQ_NODE::add_clock_edge_for_reg(RBQ_EDGE* edge) {
  require_reg("add_clock_edge_for_reg: node->is_reg_or_latch()");
  ext()->clock.add(edge);
}

// Reads without creating an extension; a node with no clock edges gives null. With several, the
// one added earliest among those left is returned, because the list keeps its order.
RBQ_EDGE* RBQ_NODE::get_first_clock_edge() const {
  const REG_EXT* e = ext_if_any();
  if (!e || e->clock.empty())
    return nullptr;
  return get_netlist()->get_edge_by_id(*e->clock.begin());
}

void RBQ_NODE::set_micro_delay(int32_t kind, int32_t ps) {
  if (kind < 0 || kind >= RBQ_MICRO_DELAY_COUNT)
    fail("Unsupported micro delay", __LINE__);
  // The first write creates the record, whereas get_micro_delay looks for it and answers
  // RBQ_ILLEGAL_DELAY when there is none.
  MICRO_DELAYS* m = micro();
  m->values[kind] = ps;
}

int32_t RBQ_NODE::get_micro_delay(int32_t kind) const {
  if (kind < 0 || kind >= RBQ_MICRO_DELAY_COUNT)
    fail("Unsupported micro delay", __LINE__);
  const MICRO_DELAYS* micro = micro_if_any();
  return micro ? micro->values[kind] : RBQ_ILLEGAL_DELAY;
}

void RBQ_NODE::set_all_micro_delays(int32_t tco, int32_t tsu, int32_t th, int32_t tclkh, int32_t tclkl) {
  // The five kinds from RBQ_TCO on, in one visit of the record.
  static_assert(RBQ_TCO == 0 && RBQ_TSU == 1 && RBQ_TH == 2 && RBQ_TCLKH == 3 && RBQ_TCLKL == 4, "kinds in order");
  MICRO_DELAYS* m = micro();
  const int32_t values[] = {tco, tsu, th, tclkh, tclkl};
  for (uint32_t k = 0; k < 5; ++k)
    m->values[k] = values[k];
}

void RBQ_NODE::create_synthesized_name_from_path(const char* parent_path, const char* suffix) {
  if (!suffix)
    fail("suffix != 0", __LINE__);
  // The path "a|b" and the suffix "c" give "a|b|c"; a null or empty path gives just "c", without a
  // leading bar.
  std::string name = parent_path ? parent_path : "";
  if (!name.empty())
    name += '|';
  name += suffix;
  get_netlist()->set_node_name(this, name);
}

const char* RBQ_NODE::get_string_name() const { return get_netlist()->node_name_text(m_name); }

// Removing a node leaves its edges in place, so its former drivers still list edges that lead
// nowhere. This deletes them and returns how many edges it deleted.
uint32_t RBQ_NODE::clean_up_dangling_fanout_edges() {
  // The edges are gathered first because both remove_id and delete_edge change m_fanout, which may
  // not happen while it is being walked.
  std::vector<RBQ_EDGE*> dangling;
  for (uint32_t id : m_fanout) {
    RBQ_EDGE* edge = get_netlist()->get_edge_by_id(id);
    if (!edge) {
      dangling.push_back(nullptr);
      continue;
    }
    if (!get_netlist()->get_node_by_id(edge->get_dst_node_id()))
      dangling.push_back(edge);
  }
  // Ids of edges already gone are dropped too, without counting them.
  std::vector<uint32_t> stale;
  for (uint32_t id : m_fanout)
    if (!get_netlist()->get_edge_by_id(id))
      stale.push_back(id);
  for (uint32_t id : stale)
    m_fanout.remove_id(id);
  uint32_t count = 0;
  for (RBQ_EDGE* edge : dangling) {
    if (!edge)
      continue;
    get_netlist()->delete_edge(edge);
    ++count;
  }
  return count;
}

// ---- RBQ_EDGE ----

void RBQ_EDGE::clear_delay() {
  RBQ_DELAY* delay = get_delay();
  if (!delay) return;
  RBQ_DELAY::VALUES fresh{};
  // The element is set explicitly, so a cleared delay names no element whatever the default of the
  // record is.
  fresh.element = static_cast<int8_t>(RBQ_NO_ELEMENT);
  delay->set_values(fresh);
}

RBQ_NODE* RBQ_EDGE::get_src_node() const { return get_netlist()->get_node_by_id(m_src); }
RBQ_NODE* RBQ_EDGE::get_dst_node() const { return get_netlist()->get_node_by_id(m_dst); }

GNR_ATOM_ITERM* RBQ_EDGE::get_dst_iterm() const {
  // An auto-constraint edge answers null even when its destination node does have an input term.
  if (m_flags & RBQ_EDGE_FLAG_AUTO_CONSTRAINT)
    return nullptr;
  RBQ_NODE* dst = get_dst_node();
  if (!dst || !dst->get_node_info())
    return nullptr;
  return dst->get_node_info()->get_iterm();
}

// ---- RBQ_NETLIST ----

RBQ_NETLIST* rbq_netlist_slots[RBQ_NETLIST_SLOTS] = {};

// A node info is its vtable pointer, its node's id and its instance-name word (the two 32-bit
// words share the base's padding), and its term's pointer: 16 and 24 bytes on 64-bit platforms,
// 12 and 16 on 32-bit ones.
static_assert(sizeof(STA_NODE_INFO) == sizeof(void*) + 2 * sizeof(uint32_t), "named node info: vtable and two words");
static_assert(sizeof(STA_OPIN_NODE_INFO) == 2 * sizeof(void*) + 2 * sizeof(uint32_t), "output-term node info: one pointer more");
static_assert(sizeof(STA_IPIN_NODE_INFO) == 2 * sizeof(void*) + 2 * sizeof(uint32_t), "input-term node info: one pointer more");
static_assert(sizeof(void*) != 8 || (sizeof(STA_NODE_INFO) == 16 && sizeof(STA_OPIN_NODE_INFO) == 24 &&
                                     sizeof(STA_IPIN_NODE_INFO) == 24),
              "node infos of 16 and 24 bytes on 64-bit platforms");

namespace {
// Slots below this have held a netlist: an info looks for its node there.
std::atomic<uint32_t> s_netlist_slots_end{1};
}  // namespace

// An info stores its node's id but not its netlist, and ids repeat between netlists. Each slot is
// asked whether its info with that id is this very object; when none agrees the info belongs to no
// node here.
RBQ_NODE* RBQ_NODE_INFO::get_node() const {
  if (m_node_id == RBQ_NO_ID)
    return nullptr;
  // Pairs with the release store in the netlist constructor: a reader that sees the larger end
  // also sees the slot that was filled before it.
  const uint32_t end = s_netlist_slots_end.load(std::memory_order_acquire);
  for (uint32_t slot = 1; slot < end; ++slot) {
    const RBQ_NETLIST* netlist = rbq_netlist_slots[slot];
    if (netlist && netlist->get_node_info_by_id(m_node_id) == this)
      return netlist->get_node_by_id(m_node_id);
  }
  return nullptr;
}

// The records carry no padding: a node is 40 bytes of 4-byte fields, an edge 20 bytes and its
// delay (40 on every build).
static_assert(sizeof(RBQ_NODE) == 40, "node without padding");
static_assert(sizeof(RBQ_EDGE) == 20 + sizeof(RBQ_DELAY) && sizeof(RBQ_EDGE) == 40, "edge without padding");

namespace {
std::mutex& netlist_slots_lock() {
  // The mutex is allocated and never destroyed, so a netlist that dies during process exit can
  // still lock it.
  static std::mutex* const s_lock = new std::mutex;
  return *s_lock;
}
}  // namespace

RBQ_NETLIST::RBQ_NETLIST()
    : m_pll_mgr(new RBQ_PLL_CLOCK_INFO_MANAGER()),
      m_jitter_mgr(new RBQ_JITTER_INFO_MANAGER()),
      m_aci_mgr(new RBQ_AUTO_CONSTRAINT_INFO_MGR()),
      m_liberty_mgr(new RBQ_LIBERTY_CONSTRAINT_MANAGER()),
      m_re_hop_db(new RBQ_RE_HOP_DB_MANAGER()),
      m_hash_mgr(new RBQ_GNR_ATOM_HASH_MANAGER()) {
  {
    // The search for a free slot and its filling happen under one lock, so two netlists built at
    // once cannot take the same slot. Slot 0 is not given out.
    std::lock_guard<std::mutex> hold(netlist_slots_lock());
    uint32_t slot = 1;
    while (slot < RBQ_NETLIST_SLOTS && rbq_netlist_slots[slot]) ++slot;
    if (slot == RBQ_NETLIST_SLOTS)
      fail("RBQ_NETLIST: more netlists at once than slots", __LINE__);
    m_slot = static_cast<uint16_t>(slot);
    rbq_netlist_slots[slot] = this;
    // The end grows but does not shrink when a netlist goes; readers skip the empty slots below
    // it.
    if (slot >= s_netlist_slots_end.load(std::memory_order_relaxed))
      s_netlist_slots_end.store(slot + 1, std::memory_order_release);
  }
  // With entry 0 taken up here, a node's name index of 0 can mean that the node has no name.
  new (m_names.allocate()) NAME_ENTRY{NAME_OF_INAME, RBQ_NO_ID};  // index 0: no name
  RBQ_DELAY_OBSERVER::observe(this);
}

RBQ_NETLIST::~RBQ_NETLIST() {
  RBQ_DELAY_OBSERVER::forget(this);
  // Edges are freed without unlinking them from their nodes, since the nodes go as well. Going
  // through delete_edge would search the id lists for every edge.
  for (uint32_t id = 0; id < m_edge_pool.size(); ++id)
    if (RBQ_EDGE* edge = get_edge_by_id(id))
      free_edge(edge);
  for (uint32_t id = 0; id < m_node_pool.size(); ++id) {
    RBQ_NODE* node = get_node_by_id(id);
    if (!node)
      continue;
    // The netlist owns the node infos it was given in create_node; this frees those of the nodes
    // still live.
    mem_tracked_delete(m_node_infos.at(id));
    // Lists, extensions and cells go with their pools.
    if (RBQ_NODE::REG_EXT* ext = node->ext_if_any())
      ext->~REG_EXT();
  }
  for (RBQ_DELAY* delay : m_node_delays)
    RBQ_DELAY::destroy_delay(delay);
  for (RBQ_NETLIST_CELL* chunk : m_cell_chunks)
    ::operator delete(chunk);
  // These lists were constructed in place in pool memory, so their destructor is called by hand
  // and the memory goes with the pool.
  for (RBQ_ID_LIST* list : m_io_port_nodes)
    if (list)
      list->~RBQ_ID_LIST();
  std::lock_guard<std::mutex> hold(netlist_slots_lock());
  // Only now can another netlist take the slot number, after the nodes and edges that carry it are
  // done with.
  rbq_netlist_slots[m_slot] = nullptr;
}

// Returns a removed node's variable-sized parts to their pools for reuse. The micro record goes
// before the extension, since its index is stored there, and m_ext becomes 0 so that the node
// shows no extension afterwards.
void RBQ_NETLIST::release_node_storage(RBQ_NODE* node) {
  node->m_fanin.m_ids.release(m_id_pool);
  node->m_fanout.m_ids.release(m_id_pool);
  if (RBQ_NODE::REG_EXT* ext = node->ext_if_any()) {
    ext->synch.m_ids.release(m_id_pool);
    ext->clock.m_ids.release(m_id_pool);
    if (ext->micro)
      m_micro_pool.release(ext->micro);
    ext->~REG_EXT();
    m_ext_pool.release(node->m_ext);
    node->m_ext = 0;
  }
}

uint32_t RBQ_NODE_INFO_TABLE::region_number(uintptr_t base) {
  // A new region gets the current length of m_regions as its number, and the push below puts its
  // base at that index. The two must stay in step, as the number is what leads back to the base.
  auto [it, added] = m_region_numbers.try_emplace(base, static_cast<uint32_t>(m_regions.size()));
  if (added) {
    if (m_regions.size() >= MAX_REGIONS)
      fail("RBQ_NETLIST::create_node: node infos lie too far apart", __LINE__);
    mem_reserve_one_more(m_regions);
    m_regions.push_back(base);
  }
  // Remembers the region in a small direct-mapped cache. Another region with the same low bits
  // replaces it, which costs a map lookup and nothing else.
  const uint32_t way = static_cast<uint32_t>(base >> REGION_SHIFT) & (RECENT - 1);
  m_recent_base[way] = base;
  m_recent_number[way] = it->second;
  return it->second;
}

size_t RBQ_NODE_INFO_TABLE::bytes_reserved() const {
  // The map's share is an estimate: each entry counts as its key and value plus two pointers, 24
  // bytes on a 64-bit platform, and each bucket as one pointer.
  return m_refs.bytes_reserved() + m_regions.capacity() * sizeof(uintptr_t) +
         m_region_numbers.size() * (sizeof(uintptr_t) + 2 * sizeof(void*)) + m_region_numbers.bucket_count() * sizeof(void*);
}

// Adds a node and takes ownership of its info, which may be null. Each info may serve one node,
// because it records that node's id and is deleted with it.
RBQ_NODE* RBQ_NETLIST::create_node(int32_t type, RBQ_NODE_INFO* info, bool reserved_flag, int32_t reserved) {
  if (reserved_flag || reserved != 0)
    fail("RBQ_NETLIST::create_node: unsupported creation option", __LINE__);
  if (type < RBQ_COMB_NODE || type > RBQ_IO_NODE)
    fail("RBQ_NETLIST::create_node: unknown node type", __LINE__);
  if (info && info->m_node_id != RBQ_NO_ID)
    fail("RBQ_NETLIST::create_node: the node info belongs to another node", __LINE__);
  if (m_node_pool.size() >= RBQ_NO_ID)
    fail("RBQ_NETLIST::create_node: node ids exhausted", __LINE__);
  // The info's slot first: a node never exists without one.
  m_node_infos.push_back(info);
  RBQ_NODE* node = new (m_node_pool.allocate()) RBQ_NODE();
  // Node ids are pool positions. The info table grew by one entry just before, so node and info
  // share the same index, and ids of removed nodes are not given out again.
  node->m_id = m_node_pool.size() - 1;
  node->m_type = static_cast<int8_t>(type);
  node->m_netlist_slot = m_slot;
  if (type == RBQ_REG_NODE)
    node->m_flags = RBQ_NODE_FLAG_REGISTER;
  else if (type == RBQ_IO_NODE)
    node->m_flags = RBQ_NODE_FLAG_IO_PORT;
  ++m_live_nodes;
  if (info) {
    // The id is set before the terms are bound, so that the info already belongs to the node
    // during the binding.
    info->m_node_id = node->m_id;
    info->bind_terms_of_new_node(node);
  }
  return node;
}

// Makes an edge of the given type; its source and destination are not set here. A delay passed in
// is owned by the netlist from now on and destroyed by free_edge.
RBQ_EDGE* RBQ_NETLIST::create_edge(int32_t type, RBQ_DELAY* delay, bool reserved_flag, int32_t reserved) {
  if (reserved_flag || reserved != 0)
    fail("RBQ_NETLIST::create_edge: unsupported creation option", __LINE__);
  if (m_edge_pool.size() >= RBQ_NO_ID)
    fail("RBQ_NETLIST::create_edge: edge ids exhausted", __LINE__);
  // The unsigned comparison refuses negative types too. The type shares one 16-bit word with the
  // LIVE and GIVEN_DELAY bits, so a larger value could run into them.
  if (static_cast<uint32_t>(type) >= static_cast<uint32_t>(RBQ_EDGE::MAX_EDGE_TYPE))
    fail("RBQ_NETLIST::create_edge: unsupported edge type", __LINE__);
  const uint32_t id = m_edge_pool.size();
  // A given delay is kept in a side table under the edge's id, and the GIVEN_DELAY bit tells
  // readers to look there instead of at the delay inside the edge.
  if (delay)
    m_given_delays[id] = delay;
  RBQ_EDGE* edge = new (m_edge_pool.allocate()) RBQ_EDGE();
  edge->m_id = id;
  edge->m_type_bits = static_cast<uint16_t>(RBQ_EDGE::LIVE | (delay ? RBQ_EDGE::GIVEN_DELAY : 0u) | static_cast<uint32_t>(type));
  edge->m_netlist_slot = m_slot;
  ++m_live_edges;
  return edge;
}

// Releases what an edge holds but does not take it off its nodes' lists. delete_edge does that
// beforehand, and the netlist's destructor has no need to.
void RBQ_NETLIST::free_edge(RBQ_EDGE* edge) {
  if (edge->has_given_delay()) {
    auto it = m_given_delays.find(edge->m_id);
    RBQ_DELAY::destroy_delay(it->second);
    m_given_delays.erase(it);
  }
  // The edge's own delay lets its second element go; the record stays, marked gone.
  edge->m_delay.~RBQ_DELAY();
  // Clearing LIVE ends the edge while its record stays in the pool, so its id is not used again.
  edge->m_type_bits = static_cast<uint16_t>(edge->m_type_bits & ~RBQ_EDGE::LIVE);
}

void RBQ_NETLIST::remove_auto_constraint_info_mgr() { m_aci_mgr.reset(); }

void RBQ_NETLIST::remove_gnr_atom_hash_manager() { m_hash_mgr.reset(); }

void RBQ_NETLIST::delete_edge(RBQ_EDGE* edge) {
  if (!edge)
    fail("edge != 0", __LINE__);
  uint32_t id = edge->get_id();
  // Catches an edge of another netlist as well as one that was already deleted.
  if (get_edge_by_id(id) != edge)
    fail("RBQ_NETLIST::delete_edge: the edge is not in this netlist", __LINE__);
  // An end node that has been removed is skipped. At the destination the edge may sit in the
  // ordinary fanin or, for a register, in the synchronous or clock group, so all three are tried.
  if (RBQ_NODE* src = get_node_by_id(edge->m_src))
    src->m_fanout.remove_id(id);
  if (RBQ_NODE* dst = get_node_by_id(edge->m_dst)) {
    dst->m_fanin.remove_id(id);
    if (RBQ_NODE::REG_EXT* ext = dst->ext_if_any()) {
      ext->synch.remove_id(id);
      ext->clock.remove_id(id);
    }
  }
  --m_live_edges;
  free_edge(edge);
}

// Removes each record that leads to the node and then the node's own storage. Its edges stay and
// keep naming its id; the caller deletes them, or a source node does through
// clean_up_dangling_fanout_edges.
void RBQ_NETLIST::remove_node_from_netlist(RBQ_NODE* node, uint32_t atom_id) {
  if (!node)
    fail("node != 0", __LINE__);
  uint32_t id = node->get_id();
  if (get_node_by_id(id) != node)
    fail("RBQ_NETLIST::remove_node_from_netlist: the node is not in this netlist", __LINE__);
  // Term bindings (the info's current terms, and the term the node was bound to).
  RBQ_NODE_INFO* const info = m_node_infos.at(id);
  if (info) {
    if (info->get_oterm())
      bind_oterm(node, info->get_oterm(), nullptr);
    if (info->get_iterm())
      bind_iterm(node, info->get_iterm(), nullptr);
  }
  if (GNR_ATOM_OTERM* bound = bound_oterm(node))
    bind_oterm(node, bound, nullptr);
  // Must follow the unbinding above: bind_oterm with no new term notes the old one in
  // m_cleared_oterms, and that note would outlive the node.
  m_cleared_oterms.erase(id);
  m_rates.erase(id);
  // Cell lists and IO-port ranges of the given atom and of the atom it was registered with.
  for (uint32_t a : {atom_id, node->m_atom_id}) {
    if (a == RBQ_NO_ID)
      continue;
    if (RBQ_NETLIST_CELL* cell = get_cell_from_atom_node_id(a)) {
      cell->m_input.remove(id);
      cell->m_output.remove(id);
      cell->m_buried.remove(id);
    }
    if (a < m_io_port_nodes.size() && m_io_port_nodes[a])
      m_io_port_nodes[a]->remove(id);
  }
  if (id < m_bcm_port_of_node.size()) {
    // The entries stay linked in their atoms' chains but no longer name a node, so looking up such
    // a port gives null.
    for (uint32_t e = m_bcm_port_of_node[id]; e != RBQ_NO_ID; e = m_bcm_ports[e].next_of_node) {
      if (m_bcm_ports[e].node_id == id) m_bcm_ports[e].node_id = RBQ_NO_ID;
    }
    m_bcm_port_of_node[id] = RBQ_NO_ID;
  }
  auto gid = m_re_gid_of_node.find(id);
  if (gid != m_re_gid_of_node.end()) {
    // The reverse entry is erased first, because its key is read through the iterator that the
    // next line invalidates.
    m_node_of_re_gid.erase(gid->second);
    m_re_gid_of_node.erase(gid);
  }
  if (id < m_node_delay_place.size() && *m_node_delay_place.at(id) != 0) {
    // The place numbers start at 1, so the list index is one less. The place itself is kept and
    // now leads to a null delay.
    RBQ_DELAY*& delay = m_node_delays[*m_node_delay_place.at(id) - 1];
    RBQ_DELAY::destroy_delay(delay);
    delay = nullptr;
  }
  // Has to run while the node is still live: a deferred name is first turned into a table entry,
  // and make_deferred_entries passes over nodes that are not live.
  forget_node_name(node);
  m_pll_mgr->remove_node(id);
  m_jitter_mgr->remove_node(id);
  node->m_live = false;
  // The table lets go of the info before it is deleted, so a lookup by id cannot reach a freed
  // object.
  m_node_infos.clear(id);
  --m_live_nodes;
  mem_tracked_delete(info);
  release_node_storage(node);
}

void RBQ_NETLIST::remove_cell_from_netlist(RBQ_NETLIST_CELL* cell) {
  if (!cell)
    fail("cell != 0", __LINE__);
  if (get_cell_from_atom_node_id(cell->get_atom_id()) != cell)
    fail("RBQ_NETLIST::remove_cell_from_netlist: the cell is not in this netlist", __LINE__);
  // The id blocks go back to the pool before the cell is destroyed; this function releases them
  // itself.
  cell->m_input.release(m_id_pool);
  cell->m_output.release(m_id_pool);
  cell->m_buried.release(m_id_pool);
  cell->~RBQ_NETLIST_CELL();
  // Cells sit in chunks at places fixed by atom id, so the place is refilled with an empty cell
  // that get_or_create_cell can claim later.
  new (cell) RBQ_NETLIST_CELL();  // the place holds no cell again
}

uint32_t RBQ_NETLIST::remove_scc() {
  // Iterative depth-first walk in id order over edges out of non-keeper nodes; an edge to a node
  // on the walk's stack closes a cycle and is deleted. Paths through registers, latches and IO
  // ports are not combinational, so keepers (and ids without a node) start finished.
  //
  // The destinations of every walkable edge are first gathered in node order into one compact
  // table: those loads do not depend on each other, whereas the walk itself is a chain of
  // dependent loads that would otherwise miss the cache on every node and every edge.
  enum : uint8_t { WHITE, GREY, BLACK };
  // Marks an entry of dst that the walk ignores: a missing edge, a missing destination or a
  // keeper.
  constexpr uint32_t SKIP = RBQ_NO_ID;
  const uint32_t count = m_node_pool.size();
  std::vector<uint8_t> state(count, WHITE);
  // Pass 1 marks the keepers and lists the fanout edge ids of the nodes that walk, node by node;
  // pass 2 turns each into its destination, fetching the edges a few entries ahead.
  std::vector<uint32_t> first(static_cast<size_t>(count) + 1, 0);  // start of each node's run
  std::vector<uint32_t> dst;                                      // one entry per fanout id
  dst.reserve(m_edge_pool.size());
  for (uint32_t id = 0; id < count; ++id) {
    first[id] = static_cast<uint32_t>(dst.size());
    const RBQ_NODE* node = get_node_by_id(id);
    // A keeper gets an empty run and starts finished, so the walk neither starts from it nor
    // passes through it.
    if (!node || node->is_keeper())
      state[id] = BLACK;
    else
      dst.insert(dst.end(), node->m_fanout.begin(), node->m_fanout.end());
  }
  first[count] = static_cast<uint32_t>(dst.size());
  constexpr size_t EDGE_AHEAD = 8;
  const size_t n = dst.size();
  const size_t edge_ids = m_edge_pool.size();
  for (size_t i = 0; i < n; ++i) {
    // The id is checked against the pool size first, so that no address is formed for an id
    // outside it.
    if (i + EDGE_AHEAD < n && dst[i + EDGE_AHEAD] < edge_ids)
      __builtin_prefetch(m_edge_pool.at(dst[i + EDGE_AHEAD]));
    const RBQ_EDGE* e = get_edge_by_id(dst[i]);
    const uint32_t d = e ? e->m_dst : SKIP;
    // The edge id is replaced in place by the destination's node id. The walk has not begun, so
    // BLACK here can mean only a keeper or an id without a node.
    dst[i] = d < count && state[d] != BLACK ? d : SKIP;
  }

  std::vector<RBQ_EDGE*> back_edges;
  struct FRAME {
    uint32_t node;
    uint32_t next;  // index into dst
  };
  // An explicit stack in place of recursion, so a long combinational path cannot exhaust the call
  // stack.
  std::vector<FRAME> stack;
  // Starting from each node not yet visited reaches cycles in every separate part of the graph. Id
  // order makes the choice of deleted edges repeatable.
  for (uint32_t root = 0; root < count; ++root) {
    if (state[root] != WHITE)
      continue;
    state[root] = GREY;
    stack.push_back({root, first[root]});
    while (!stack.empty()) {
      FRAME& f = stack.back();
      const uint32_t end = first[f.node + 1];
      bool pushed = false;
      while (f.next < end) {
        // The position advances before the entry is examined, so when the walk returns to this
        // frame it goes on with the following edge.
        const uint32_t at = f.next++;
        const uint32_t d = dst[at];
        if (d == SKIP)
          continue;
        if (state[d] == GREY) {
          // The entries of dst run parallel to the node's fanout list, so the offset in the run
          // finds the edge. With 0 -> 1 -> 0, first is {0, 1, 2} and dst is {1, 0}; at node 1,
          // entry 1 leads to grey node 0 and offset 1 - 1 = 0 gives its first fanout edge. An edge
          // from a node to itself is caught the same way.
          back_edges.push_back(get_edge_by_id(m_node_pool.at(f.node)->m_fanout.ids()[at - first[f.node]]));
        } else if (state[d] == WHITE) {
          state[d] = GREY;
          // The push may move the stack and leave f dangling, so the inner loop is left at once
          // and the code below asks for stack.back() again.
          stack.push_back({d, first[d]});
          pushed = true;
          break;
        }
      }
      if (!pushed) {
        state[stack.back().node] = BLACK;
        stack.pop_back();
      }
    }
  }
  // Deletion waits for the end of the walk, since it shortens the fanout lists whose offsets the
  // walk uses.
  for (RBQ_EDGE* e : back_edges)
    delete_edge(e);
  return static_cast<uint32_t>(back_edges.size());
}

// Terms are bound by their dense term id; the output term's own node-id field follows.
void RBQ_NETLIST::bind_oterm(RBQ_NODE* node, GNR_ATOM_OTERM* old_term, GNR_ATOM_OTERM* new_term) {
  uint32_t id = node->get_id();
  if (old_term) {
    uint32_t t = old_term->get_term_id();
    // The old binding is cleared only if it still names this node; another node may have taken the
    // term over in the meantime, and its binding must survive.
    if (t < m_oterm_nodes.size() && m_oterm_nodes[t] == id) {
      m_oterm_nodes[t] = RBQ_NO_ID;
      if (old_term->get_rbq_node_id() == static_cast<int32_t>(id))
        old_term->set_rbq_node_id(GNR_NO_RBQ_NODE_ID);
    }
  }
  if (new_term) {
    uint32_t t = new_term->get_term_id();
    if (t >= m_oterm_nodes.size())
      m_oterm_nodes.resize(grown_table_size(static_cast<size_t>(t) + 1, design_oterm_ids()), RBQ_NO_ID);
    m_oterm_nodes[t] = id;
    new_term->set_rbq_node_id(static_cast<int32_t>(id));
    // A new term takes the place of any remembered one, which would otherwise come back when this
    // term is gone.
    if (!m_cleared_oterms.empty())
      m_cleared_oterms.erase(id);
  } else if (old_term) {
    // The info lets its term go: the node still answers it.
    m_cleared_oterms[id] = old_term;
  }
}

GNR_ATOM_OTERM* RBQ_NETLIST::bound_oterm(const RBQ_NODE* node) const {
  // The term in the node's info comes first; the remembered one answers only when the info has
  // none.
  if (GNR_ATOM_OTERM* oterm = node->get_oterm())
    return oterm;
  if (m_cleared_oterms.empty())
    return nullptr;
  auto it = m_cleared_oterms.find(node->get_id());
  return it == m_cleared_oterms.end() ? nullptr : it->second;
}

void RBQ_NETLIST::bind_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* old_term, GNR_ATOM_ITERM* new_term) {
  uint32_t id = node->get_id();
  if (old_term) {
    uint32_t t = old_term->get_term_id();
    // As for output terms, a binding that another node has taken over stays. Input terms have no
    // node-id field to update here.
    if (t < m_iterm_nodes.size() && m_iterm_nodes[t] == id)
      m_iterm_nodes[t] = RBQ_NO_ID;
  }
  if (new_term) {
    uint32_t t = new_term->get_term_id();
    if (t >= m_iterm_nodes.size())
      m_iterm_nodes.resize(grown_table_size(static_cast<size_t>(t) + 1, design_iterm_ids()), RBQ_NO_ID);
    m_iterm_nodes[t] = id;
  }
}

RBQ_NODE* RBQ_NETLIST::get_rbq_node_from_oterm(const GNR_ATOM_OTERM* oterm) const {
  if (!oterm)
    return nullptr;
  uint32_t t = oterm->get_term_id();
  // A term id past the table has not been bound. Entries that were never filled, or were cleared,
  // hold RBQ_NO_ID, for which there is no node.
  return t < m_oterm_nodes.size() ? get_node_by_id(m_oterm_nodes[t]) : nullptr;
}

RBQ_NODE* RBQ_NETLIST::get_rbq_node_from_iterm(const GNR_ATOM_ITERM* iterm) const {
  if (!iterm)
    return nullptr;
  uint32_t t = iterm->get_term_id();
  return t < m_iterm_nodes.size() ? get_node_by_id(m_iterm_nodes[t]) : nullptr;
}

// Returns the atom's cell and makes it if needed. Chunks do not move once allocated, so the
// pointer stays good while further cells are added.
RBQ_NETLIST_CELL* RBQ_NETLIST::get_or_create_cell(uint32_t atom_id) {
  if (atom_id == RBQ_NO_ID)
    fail("atom id != none", __LINE__);
  // The atom id shares a word with the PASS_THROUGH flag and so has to stay below that bit.
  if (atom_id >= RBQ_NETLIST_CELL::PASS_THROUGH)
    fail("RBQ_NETLIST: the atom id does not fit a cell", __LINE__);
  if (atom_id >= m_cell_table_size)
    m_cell_table_size = static_cast<uint32_t>(grown_table_size(static_cast<size_t>(atom_id) + 1, design_atom_ids()));
  RBQ_NETLIST_CELL* cell = cell_place(atom_id);
  if (!cell)
    cell = add_cell_chunk(atom_id);
  // Writing the atom id is what turns an empty place into a cell; an existing cell keeps its
  // lists.
  if (!cell->holds_cell())
    cell->m_atom_bits = atom_id;
  return cell;
}

RBQ_NETLIST_CELL* RBQ_NETLIST::add_cell_chunk(uint32_t atom_id) {
  const uint32_t c = atom_id >> CELL_CHUNK_SHIFT;
  if (c >= m_cell_chunks.size())
    m_cell_chunks.resize(static_cast<size_t>(c) + 1, nullptr);
  RBQ_NETLIST_CELL* chunk = static_cast<RBQ_NETLIST_CELL*>(::operator new(sizeof(RBQ_NETLIST_CELL) * CELL_CHUNK));
  // The memory is raw, so each place is constructed empty. The chunk also covers neighbouring
  // atoms, whose places must read as holding no cell until they are asked for.
  for (uint32_t i = 0; i < CELL_CHUNK; ++i)
    new (chunk + i) RBQ_NETLIST_CELL();
  m_cell_chunks[c] = chunk;
  // The high bits of the atom id chose the chunk, and the low bits choose the place within it.
  return chunk + (atom_id & (CELL_CHUNK - 1));
}

void RBQ_NETLIST::register_node_with_atom_id(RBQ_NODE* node, uint32_t atom_id) { register_in_cell(node, atom_id); }

RBQ_NETLIST_CELL* RBQ_NETLIST::register_in_cell(RBQ_NODE* node, uint32_t atom_id) {
  if (!node)
    fail("node != 0", __LINE__);
  RBQ_NETLIST_CELL* cell = get_or_create_cell(atom_id);
  uint32_t id = node->get_id();
  RBQ_NODE_INFO* info = node->get_node_info();
  // The input term is tested first, then the output term; a node with neither, or without an info,
  // counts as buried. The info must therefore have its term before registration.
  RBQ_ID_LIST& list = info && info->get_iterm() ? cell->m_input
                      : info && info->get_oterm() ? cell->m_output
                                                  : cell->m_buried;
  // Only a registration puts a node on a cell's lists, and it gives the node its atom: a node
  // without one is on none yet.
  if (node->m_atom_id == RBQ_NO_ID || !list.contains(id))
    list.push_back(id, m_id_pool);
  node->m_atom_id = atom_id;
  return cell;
}

void RBQ_NETLIST::register_io_port_node_with_atom_id(RBQ_NODE* node, uint32_t atom_id) {
  if (!node)
    fail("node != 0", __LINE__);
  if (atom_id == RBQ_NO_ID)
    fail("atom id != none", __LINE__);
  if (atom_id >= m_io_port_nodes.size())
    m_io_port_nodes.resize(static_cast<size_t>(atom_id) + 1, nullptr);
  if (!m_io_port_nodes[atom_id])
    m_io_port_nodes[atom_id] = new (m_io_list_pool.allocate()) RBQ_ID_LIST();
  // Guards against listing a node twice. The linear search is skipped for a node without an atom,
  // which no registration has listed yet.
  if (node->m_atom_id == RBQ_NO_ID || !m_io_port_nodes[atom_id]->contains(node->get_id()))
    m_io_port_nodes[atom_id]->push_back(node->get_id(), m_id_pool);
  node->m_atom_id = atom_id;
}

RBQ_NETLIST_CELL* RBQ_NETLIST::get_cell_from_rbq_node(const RBQ_NODE* node) const {
  return node ? get_cell_from_atom_node_id(node->m_atom_id) : nullptr;
}

RBQ_NODE_ID_RANGE RBQ_NETLIST::get_io_port_node_range_from_atom_node_id(uint32_t atom_id) const {
  RBQ_NODE_ID_RANGE range;
  if (atom_id < m_io_port_nodes.size() && m_io_port_nodes[atom_id]) {
    // The range points straight into the list's storage. A further registration for the atom can
    // move that storage, so the range should be used before the next one.
    range.first = m_io_port_nodes[atom_id]->begin();
    range.second = m_io_port_nodes[atom_id]->end();
  }
  return range;
}

// Each port entry is linked into two chains, one per atom and one per node. The atom's chain has
// the newest entry first, so a lookup meets the latest registration of a port before older ones.
void RBQ_NETLIST::register_node_with_bcm_port(uint32_t atom_id, RBQ_NODE* node, uint32_t port_id) {
  if (!node)
    fail("node != 0", __LINE__);
  const uint32_t node_id = node->get_id();
  if (atom_id >= m_bcm_port_of_atom.size()) m_bcm_port_of_atom.resize(static_cast<size_t>(atom_id) + 1, RBQ_NO_ID);
  if (node_id >= m_bcm_port_of_node.size()) m_bcm_port_of_node.resize(static_cast<size_t>(node_id) + 1, RBQ_NO_ID);
  uint32_t entry = m_bcm_port_of_atom[atom_id];
  while (entry != RBQ_NO_ID && m_bcm_ports[entry].port_id != port_id) entry = m_bcm_ports[entry].next_of_atom;
  if (entry != RBQ_NO_ID) {
    // Registering the same port with the same node again changes nothing. If port 4 moves from
    // node 7 to node 9, the old entry loses its node and a new entry naming node 9 goes ahead of
    // it.
    if (m_bcm_ports[entry].node_id == node_id) return;
    // The port moves: a fresh entry ahead of the old one in the atom's chain, and in the new
    // node's chain; the old entry answers for no node.
    m_bcm_ports[entry].node_id = RBQ_NO_ID;
  }
  const uint32_t fresh = static_cast<uint32_t>(m_bcm_ports.size());
  // Appended before the node's chain is walked, because the walk keeps a pointer into m_bcm_ports
  // that a growing vector would invalidate.
  m_bcm_ports.push_back({atom_id, port_id, node_id, m_bcm_port_of_atom[atom_id], RBQ_NO_ID});
  m_bcm_port_of_atom[atom_id] = fresh;
  // Appended to the node's chain, which keeps registration order.
  uint32_t* link = &m_bcm_port_of_node[node_id];
  while (*link != RBQ_NO_ID) link = &m_bcm_ports[*link].next_of_node;
  *link = fresh;
}

RBQ_NODE* RBQ_NETLIST::get_rbq_node_from_bcm_port(uint32_t atom_id, uint32_t port_id) const {
  if (atom_id >= m_bcm_port_of_atom.size()) return nullptr;
  for (uint32_t e = m_bcm_port_of_atom[atom_id]; e != RBQ_NO_ID; e = m_bcm_ports[e].next_of_atom) {
    // The first match decides, even when its node is gone: older entries of the port are not
    // consulted.
    if (m_bcm_ports[e].port_id == port_id) return m_bcm_ports[e].node_id == RBQ_NO_ID ? nullptr : get_node_by_id(m_bcm_ports[e].node_id);
  }
  return nullptr;
}

void RBQ_NETLIST::bcm_ports_of_node(const RBQ_NODE* node, std::vector<uint32_t>& ports) const {
  const uint32_t id = node->get_id();
  // Appends to the caller's vector without clearing it. Nodes past the table have no registered
  // port.
  if (id >= m_bcm_port_of_node.size()) return;
  for (uint32_t e = m_bcm_port_of_node[id]; e != RBQ_NO_ID; e = m_bcm_ports[e].next_of_node) {
    const BCM_PORT& p = m_bcm_ports[e];
    // Entries whose port has moved to another node remain in this chain and are passed over.
    if (p.node_id == id) ports.push_back(p.port_id);
  }
}

void RBQ_NETLIST::register_node_with_re_gid(RBQ_NODE* node, uint32_t gid) {
  if (!node)
    fail("node != 0", __LINE__);
  auto old = m_re_gid_of_node.find(node->get_id());
  // A node has one gid at a time, so the reverse entry of its previous gid goes before the new
  // pair is written.
  if (old != m_re_gid_of_node.end())
    m_node_of_re_gid.erase(old->second);
  m_re_gid_of_node[node->get_id()] = gid;
  m_node_of_re_gid[gid] = node->get_id();
}

uint32_t RBQ_NETLIST::get_re_gid_for_node(const RBQ_NODE* node) const {
  if (!node)
    return RBQ_NO_ID;
  auto it = m_re_gid_of_node.find(node->get_id());
  return it == m_re_gid_of_node.end() ? RBQ_NO_ID : it->second;
}

RBQ_NODE* RBQ_NETLIST::get_node_for_re_gid(uint32_t gid) const {
  auto it = m_node_of_re_gid.find(gid);
  return it == m_node_of_re_gid.end() ? nullptr : get_node_by_id(it->second);
}

// Takes ownership of the delay and destroys the one it replaces. The place table holds one word
// per node id, 0 for none and otherwise the list index plus 1: the first delay stored gets place 1
// and sits in m_node_delays[0].
void RBQ_NETLIST::add_node_delay_for_sta(RBQ_NODE* node, RBQ_DELAY* delay) {
  if (!node)
    fail("node != 0", __LINE__);
  uint32_t id = node->get_id();
  // The table grows up to this node's id, and nodes passed on the way are marked as having no
  // delay.
  while (m_node_delay_place.size() <= id)
    *static_cast<uint32_t*>(m_node_delay_place.allocate()) = 0;
  uint32_t& place = *m_node_delay_place.at(id);
  if (place == 0) {
    if (m_node_delays.size() >= RBQ_NO_ID - 1)
      fail("RBQ_NETLIST::add_node_delay_for_sta: node delays exhausted", __LINE__);
    mem_reserve_one_more(m_node_delays);
    m_node_delays.push_back(nullptr);
    place = static_cast<uint32_t>(m_node_delays.size());
  }
  RBQ_DELAY*& slot = m_node_delays[place - 1];
  // Storing the same pointer again must not destroy it.
  if (slot && slot != delay)
    RBQ_DELAY::destroy_delay(slot);
  slot = delay;
}

RBQ_DELAY* RBQ_NETLIST::get_node_delay_for_sta(const RBQ_NODE* node) const {
  if (!node || node->get_id() >= m_node_delay_place.size())
    return nullptr;
  const uint32_t place = *m_node_delay_place.at(node->get_id());
  return place ? m_node_delays[place - 1] : nullptr;
}

// The text word either refers to stored text or, with the NAME_OF_INAME bit set, carries an
// instance-name id. The entry names no node until take_name fills that in.
inline uint32_t RBQ_NETLIST::add_name_entry(uint32_t text) {
  if (m_names.size() >= NAME_OF_INAME)  // a node's name index leaves the tag bit clear
    fail("RBQ_NETLIST::add_name: name table exhausted", __LINE__);
  new (m_names.allocate()) NAME_ENTRY{text, RBQ_NO_ID};
  return m_names.size() - 1;
}

uint32_t RBQ_NETLIST::add_name(std::string_view name) {
  if (name.size() >= RBQ_NO_ID)
    fail("RBQ_NETLIST::add_name: name table exhausted", __LINE__);
  // Deferred names come first, so that their entries get lower indexes than the name added now.
  make_deferred_entries();
  // The tag with id 0 stands for the empty name; name_text turns it back into "".
  if (name.empty())
    return add_name_entry(NAME_OF_INAME);
  const uint32_t text = m_name_text.add_ref(name);
  if (text & NAME_OF_INAME)
    fail("RBQ_NETLIST::add_name: name table exhausted", __LINE__);
  return add_name_entry(text);
}

const char* RBQ_NETLIST::name_text(const NAME_ENTRY& entry) const {
  if (!(entry.text & NAME_OF_INAME))
    return m_name_text.text_of(entry.text);
  const int32_t id = static_cast<int32_t>(entry.text & ~NAME_OF_INAME);
  return id ? m_iname_mgr->name_of_id(id)->get_hierarchy_path() : "";
}

const char* RBQ_NETLIST::node_name_text(uint32_t name) const {
  // While names are deferred a node holds the tagged instance-name id itself in place of a table
  // index, so both forms have to be read here.
  if (name & NAME_OF_INAME)
    return m_iname_mgr->name_of_id(static_cast<int32_t>(name & ~NAME_OF_INAME))->get_hierarchy_path();
  return get_name(name);
}

const char* RBQ_NETLIST::name_past_table(uint32_t index) const {
  // An index past the table can be valid only if deferred names are still waiting for entries.
  // Making them may bring the index into range.
  if (!m_deferring || m_deferred_first == RBQ_NO_ID)
    return "";
  make_deferred_entries();
  return index < m_names.size() ? name_text(*m_names.at(index)) : "";
}

void RBQ_NETLIST::make_deferred_entries() const {
  if (!m_deferring)
    return;
  // The entries the deferred takes would have had, in their order (node-id order), so that every
  // index and every search answers as if they had been made at once.
  auto* self = const_cast<RBQ_NETLIST*>(this);
  self->m_deferring = false;
  if (m_deferred_first == RBQ_NO_ID)
    return;
  // If nodes 3 and 5 have deferred names and the table holds just entry 0, node 3 gets entry 1 and
  // node 5 entry 2. Nodes between them without a tagged name are skipped.
  for (uint32_t id = m_deferred_first; id <= m_deferred_last; ++id) {
    RBQ_NODE* node = m_node_pool.at(id);
    if (!node->m_live || !(node->m_name & NAME_OF_INAME))
      continue;
    const uint32_t index = self->add_name_entry(node->m_name);
    self->m_names.at(index)->node = id;
    node->m_name = index;
  }
}

inline void RBQ_NETLIST::take_name(RBQ_NODE* node, uint32_t index) {
  // The old entry is released before m_name is overwritten, since m_name is the one link from the
  // node to that entry.
  forget_node_name(node);
  m_names.at(index)->node = node->get_id();
  node->m_name = index;
}

void RBQ_NETLIST::set_node_name(RBQ_NODE* node, std::string_view name) { take_name(node, add_name(name)); }

// Names a node by an instance name without copying the text. The first name's manager is adopted
// for the netlist; a name from another manager is stored as text, because its id would mean a
// different name here.
void RBQ_NETLIST::set_node_name_of_iname(RBQ_NODE* node, const MZO_INSTANCE_NAME* name) {
  if (!m_iname_mgr)
    m_iname_mgr = name->get_name_mgr();
  if (name->get_name_mgr() != m_iname_mgr) {
    set_node_name(node, name->get_hierarchy_path());
    return;
  }
  const uint32_t text = NAME_OF_INAME | static_cast<uint32_t>(MZO_NAME_MGR::get_iname_id(name));
  const uint32_t id = node->get_id();
  // Deferring needs an unnamed node with an id above the last deferred one. The order of the calls
  // then equals id order, from which make_deferred_entries rebuilds the indexes; other cases end
  // the deferral.
  if (m_deferring && !node->m_name && (m_deferred_first == RBQ_NO_ID || id > m_deferred_last)) {
    node->m_name = text;
    if (m_deferred_first == RBQ_NO_ID)
      m_deferred_first = id;
    m_deferred_last = id;
    return;
  }
  make_deferred_entries();
  take_name(node, add_name_entry(text));
}

inline void RBQ_NETLIST::forget_node_name(RBQ_NODE* node) {
  if (!node->m_name)
    return;
  // A deferred name is given its entry even though it is dropped right away, so that the indexes
  // of later names do not shift.
  if (node->m_name & NAME_OF_INAME)
    make_deferred_entries();
  // The text's latest entry, if it is this one, now finds no node; a later entry keeps its own.
  m_names.at(node->m_name)->node = RBQ_NO_ID;
  node->m_name = 0;
}

namespace {

// Whether the stored name at an index reads `text`.
template <class NETLIST>
struct RBQ_NAME_MATCH {
  const NETLIST& netlist;
  std::string_view text;
  bool operator()(uint32_t index) const {
    const char* name = netlist.get_name(index);
    // The view need not end in a zero, so the length is checked separately: the text "ab" does not
    // match the name "abc", whose character at position 2 is 'c'.
    return std::strncmp(name, text.data(), text.size()) == 0 && name[text.size()] == '\0';
  }
};

}  // namespace

// Finds a node by its full name. The lookup is built up here and not when names are added, so a
// netlist that is not searched does not pay for hashing.
RBQ_NODE* RBQ_NETLIST::find_node_by_name(const char* name) const {
  if (!name)
    return nullptr;
  make_deferred_entries();
  // Entries made since the last search join the lookup in order: each text ends at its latest.
  for (; m_names_looked_up < m_names.size(); ++m_names_looked_up) {
    const std::string_view text(get_name(m_names_looked_up));
    m_name_lookup.assign(mem_hash_text(text), m_names_looked_up, RBQ_NAME_MATCH<RBQ_NETLIST>{*this, text});
  }
  const std::string_view text(name);
  const uint32_t index = m_name_lookup.find(mem_hash_text(text), RBQ_NAME_MATCH<RBQ_NETLIST>{*this, text});
  // If entries 4 and 6 both read "u1", entry 6 answers. Should its node have been removed or
  // renamed since, the result is null and entry 4 is not tried.
  return index == MEM_VIEW_INDEX::NONE ? nullptr : get_node_by_id(m_names.at(index)->node);
}

void RBQ_NETLIST::populate_rbq_fast_slow_delay_cache() {
  // One record per edge id, including ids whose edge is gone; those keep the default values and
  // are not read back.
  m_cache.assign(m_edge_pool.size(), RBQ_DELAY::VALUES{});
  for (uint32_t i = 0; i < m_edge_pool.size(); ++i)
    if (const RBQ_EDGE* edge = get_edge_by_id(i))
      m_cache[i] = edge->get_delay()->get_values();
  m_cache_populated = true;
}

// Exchanges each edge's delay values with the cached ones, so a second call puts the first state
// back: an edge at 100 with 80 in the cache goes to 80 and 100, then returns.
void RBQ_NETLIST::swap_rbq_fast_slow_edge_delays() {
  if (!m_cache_populated)
    fail("RBQ_NETLIST::swap_rbq_fast_slow_edge_delays: the delay cache is not populated", __LINE__);
  // Edges made after the cache was filled have no other corner yet: theirs is their own.
  size_t old_size = m_cache.size();
  m_cache.resize(m_edge_pool.size());
  for (uint32_t i = 0; i < m_edge_pool.size(); ++i) {
    const RBQ_EDGE* edge = get_edge_by_id(i);
    if (!edge)
      continue;
    // The current values are saved before set_values overwrites them, because the cache receives
    // them afterwards.
    RBQ_DELAY::VALUES current = edge->get_delay()->get_values();
    if (i < old_size)
      edge->get_delay()->set_values(m_cache[i]);
    m_cache[i] = current;
  }
}

// Adds up reserved memory, not memory in use, for the pools, the node info table and the cell
// chunks. Name tables, term tables and the record managers are not counted.
size_t RBQ_NETLIST::storage_bytes() const {
  size_t bytes = m_node_pool.bytes_reserved() + m_edge_pool.bytes_reserved() + m_node_infos.bytes_reserved();
  bytes += m_id_pool.bytes_reserved() + m_ext_pool.bytes_reserved() + m_micro_pool.bytes_reserved() +
           m_cell_chunks.capacity() * sizeof(RBQ_NETLIST_CELL*) +
           m_io_list_pool.bytes_reserved();
  for (const RBQ_NETLIST_CELL* chunk : m_cell_chunks)
    if (chunk)
      bytes += sizeof(RBQ_NETLIST_CELL) * CELL_CHUNK;

  return bytes;
}
