// The exported register-slot classes of the Zolp variant: term keys, slots with their order,
// equality, hash and texts, the classification of timing nodes into slots and keepers, and the
// process-wide register-info manager with its dump.
#include "zep_zolp_vm_visitor_export.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace {

using STRING = ZEP_ZOLP_SLOT::STRING;

STRING slot_string(const std::string& text) { return STRING(text.data(), text.size()); }

// The three fields of a term key, for the order shared by both kinds of key.
struct TERM_KEY_FIELDS {
  // Port types of input and output terms are different enums; both convert to this plain integer,
  // so one order and one hash serve the two key classes.
  int32_t atom_id;
  int32_t type;
  uint16_t index;
};

// Lexicographic order: atom id first, then port type, then index. With keys written as (atom,
// type, index), (5,2,0) < (5,2,1) < (5,3,0) < (6,0,0). Keys of one atom are therefore neighbours
// in a sorted container.
bool term_key_less(const TERM_KEY_FIELDS& a, const TERM_KEY_FIELDS& b) {
  if (a.atom_id != b.atom_id) return a.atom_id < b.atom_id;
  if (a.type != b.type) return a.type < b.type;
  return a.index < b.index;
}

// Plain XOR, so swapped fields collide: atom 1, type 2, index 3 gives 0, and so does atom 2, type
// 1, index 3. The hash only narrows the search; equality has to decide.
uint32_t term_key_hash(const TERM_KEY_FIELDS& k) {
  return static_cast<uint32_t>(k.index) ^ static_cast<uint32_t>(k.type) ^ static_cast<uint32_t>(k.atom_id);
}

// Atom id, port type and index of an input or output term; `null_text` reports a null term.
template <class TERM, class TYPE>
void read_term_key(TERM* term, const char* null_text, int32_t& atom_id, TYPE& type, uint16_t& index) {
  // Both null checks stand ahead of the first use of the pointer they guard. The caller's text
  // tells an input term from an output term in the report.
  ZEP_CHECK(term != nullptr, null_text);
  GNR_ATOM_NODE* atom = term->get_my_node();
  ZEP_CHECK(atom != nullptr, "atom");
  // The key keeps ids instead of pointers. get_rbq_slot_node later goes the other way: id to atom
  // through the manager's table, then type and index to the term.
  atom_id = static_cast<int32_t>(atom->get_id());
  type = term->get_any_usage_as();
  index = term->get_index();
}

// Names compare byte by byte as unsigned bytes over the shorter length; on a tie the shorter
// name is less.
bool buried_name_less(const STRING& a, const STRING& b) {
  // For "ab" and "abc" the common length is 2, the bytes tie, and 2 < 3 makes "ab" the lesser.
  // With an empty name n is 0 and memcmp is skipped, so the result rests on the sizes alone.
  const size_t n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  return c != 0 ? c < 0 : a.size() < b.size();
}

// Each byte as a signed 8-bit value widened with its sign.
uint32_t buried_name_hash(const STRING& name) {
  // Unlike the XOR of the term keys, this depends on the order of the bytes. "a" gives 97; adding
  // "b" gives 97 ^ (3104 + 24 + 98) = 3323. An empty name gives 0.
  uint32_t h = 0;
  for (char ch : name) {
    // The explicit signed char fixes the result whether plain char is signed or not. Byte 0xFF is
    // added as 0xFFFFFFFF, not as 255, so dropping a cast changes the hashes of names with bytes
    // above 127.
    const uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(ch)));
    h ^= (h << 5) + (h >> 2) + c;
  }
  return h;
}

// Ends of an edge of a group, looked up in the netlist's tables: none for an id without an
// edge, or an edge whose end id names no node.
RBQ_NODE* source_of(const RBQ_NETLIST* netlist, uint32_t edge_id) {
  const RBQ_EDGE* edge = netlist ? netlist->get_edge_by_id(edge_id) : nullptr;
  return edge ? netlist->get_node_by_id(edge->get_src_node_id()) : nullptr;
}

RBQ_NODE* destination_of(const RBQ_NETLIST* netlist, uint32_t edge_id) {
  const RBQ_EDGE* edge = netlist ? netlist->get_edge_by_id(edge_id) : nullptr;
  return edge ? netlist->get_node_by_id(edge->get_dst_node_id()) : nullptr;
}

// The atom of the timing cell that holds the node, or null.
GNR_ATOM_NODE* cell_atom_of(const RBQ_NODE* node, const RBQ_NETLIST* netlist) {
  const RBQ_NETLIST_CELL* cell = netlist ? netlist->get_cell_from_rbq_node(node) : nullptr;
  return cell ? cell->get_atom_node() : nullptr;
}

// A register node, or a node in the cell of a register atom.
bool is_register_or_in_register_cell(const RBQ_NODE* node, const RBQ_NETLIST* netlist) {
  // The node's own flag is tried first, so a register node gets its answer without a cell lookup
  // and even without a netlist.
  if (node->is_reg_or_latch()) return true;
  const GNR_ATOM_NODE* atom = cell_atom_of(node, netlist);
  return atom && atom->is_register();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Term keys

ZEP_INVARIANT_ITERM::ZEP_INVARIANT_ITERM() = default;

// Reads the term once; the key does not follow later changes of the term's usage or index.
ZEP_INVARIANT_ITERM::ZEP_INVARIANT_ITERM(GNR_ATOM_ITERM* iterm) {
  read_term_key(iterm, "iterm", m_atom_id, m_type, m_index);
}

ZEP_INVARIANT_ITERM& ZEP_INVARIANT_ITERM::operator=(const ZEP_INVARIANT_ITERM& other) = default;

int ZEP_INVARIANT_ITERM::get_atom_id() { return m_atom_id; }
DB_INPUT_PORT_TYPE ZEP_INVARIANT_ITERM::get_type() { return m_type; }
unsigned short ZEP_INVARIANT_ITERM::get_index() { return m_index; }

bool ZEP_INVARIANT_ITERM::operator<(const ZEP_INVARIANT_ITERM& other) const {
  return term_key_less({m_atom_id, m_type, m_index}, {other.m_atom_id, other.m_type, other.m_index});
}

// Compares the same three fields as operator< and hash(). A field added to one has to be added to
// all three, or equal keys could hash apart or sort as different.
bool ZEP_INVARIANT_ITERM::operator==(const ZEP_INVARIANT_ITERM& other) const {
  return m_atom_id == other.m_atom_id && m_type == other.m_type && m_index == other.m_index;
}

unsigned int ZEP_INVARIANT_ITERM::hash() const { return term_key_hash({m_atom_id, m_type, m_index}); }

ZEP_INVARIANT_OTERM::ZEP_INVARIANT_OTERM() = default;

// Same reading as for input terms, but the type comes from the output port enum. The two kinds of
// key can hold equal numbers, so a slot relies on its own type to tell them apart.
ZEP_INVARIANT_OTERM::ZEP_INVARIANT_OTERM(GNR_ATOM_OTERM* oterm) {
  read_term_key(oterm, "oterm", m_atom_id, m_type, m_index);
}

ZEP_INVARIANT_OTERM& ZEP_INVARIANT_OTERM::operator=(const ZEP_INVARIANT_OTERM& other) = default;

int ZEP_INVARIANT_OTERM::get_atom_id() { return m_atom_id; }
DB_OUTPUT_PORT_TYPE ZEP_INVARIANT_OTERM::get_type() { return m_type; }
unsigned short ZEP_INVARIANT_OTERM::get_index() { return m_index; }

bool ZEP_INVARIANT_OTERM::operator<(const ZEP_INVARIANT_OTERM& other) const {
  return term_key_less({m_atom_id, m_type, m_index}, {other.m_atom_id, other.m_type, other.m_index});
}

bool ZEP_INVARIANT_OTERM::operator==(const ZEP_INVARIANT_OTERM& other) const {
  return m_atom_id == other.m_atom_id && m_type == other.m_type && m_index == other.m_index;
}

unsigned int ZEP_INVARIANT_OTERM::hash() const { return term_key_hash({m_atom_id, m_type, m_index}); }

// ---------------------------------------------------------------------------------------------
// Slots: construction, keys, order, equality, hash, texts

ZEP_ZOLP_SLOT::ZEP_ZOLP_SLOT() = default;
ZEP_ZOLP_SLOT::ZEP_ZOLP_SLOT(const ZEP_ZOLP_SLOT& other) = default;
ZEP_ZOLP_SLOT::~ZEP_ZOLP_SLOT() = default;
ZEP_ZOLP_SLOT& ZEP_ZOLP_SLOT::operator=(const ZEP_ZOLP_SLOT& other) = default;

// The type is settled first and decides which single key field is filled; the other fields keep
// their defaults. get_node_type also checks the node and, on the paths to RE and BURIED, the
// netlist, which is why the cases below use them without checks of their own.
ZEP_ZOLP_SLOT::ZEP_ZOLP_SLOT(RBQ_NODE* node, RBQ_NETLIST* netlist) : m_type(get_node_type(node, netlist)) {
  switch (m_type) {
    case NODE_TYPE_FF:
      // FF and ITERM are returned only after the term was reached through the node info, so the
      // info and the term exist here.
      m_oterm = ZEP_INVARIANT_OTERM(node->get_node_info()->get_oterm());
      return;
    case NODE_TYPE_ITERM:
      m_iterm = ZEP_INVARIANT_ITERM(node->get_node_info()->get_iterm());
      return;
    case NODE_TYPE_RE:
      m_re_gid = netlist->get_re_gid_for_node(node);
      return;
    case NODE_TYPE_BURIED:
      // A buried register is identified by its node name alone, so two nodes with the same name
      // make equal slots.
      m_buried_name = node->get_string_name();
      return;
    case NODE_TYPE_UNKNOWN:
      ZEP_INTERNAL_ERROR(mem_format("Could not create SLOT for UNKNOWN NODE_TYPE, tid=%u!", node->get_id()).c_str());
  }
  ZEP_INTERNAL_ERROR(mem_format("Could not create SLOT for 'unknown' NODE_TYPE, tid=%u!", node->get_id()).c_str());
}

ZEP_ZOLP_SLOT::NODE_TYPE ZEP_ZOLP_SLOT::get_type() { return m_type; }
// Returns a reference into the slot. Changing the key through it changes the slot's order and
// hash, so it must not be done while the slot is a key in a container. The value has meaning only
// for an ITERM slot; the same goes for the FF accessor below.
ZEP_INVARIANT_ITERM& ZEP_ZOLP_SLOT::get_invariant_iterm() { return m_iterm; }
ZEP_INVARIANT_OTERM& ZEP_ZOLP_SLOT::invariant_oterm() { return m_oterm; }
unsigned int ZEP_ZOLP_SLOT::get_re_gid() { return m_re_gid; }
ZEP_ZOLP_SLOT::STRING ZEP_ZOLP_SLOT::get_buried_name() { return m_buried_name; }

const char* ZEP_ZOLP_SLOT::get_node_type_string() { return get_node_type_string(m_type); }

// There is no default label: a value outside the enumerators leaves the switch and yields
// "INVALID", while NODE_TYPE_UNKNOWN has a text of its own.
const char* ZEP_ZOLP_SLOT::get_node_type_string(NODE_TYPE type) {
  switch (type) {
    case NODE_TYPE_UNKNOWN: return "UNKNOWN";
    case NODE_TYPE_FF: return "FF";
    case NODE_TYPE_ITERM: return "ITERM";
    case NODE_TYPE_RE: return "RE";
    case NODE_TYPE_BURIED: return "BURIED";
  }
  return "INVALID";
}

// Slots group by the numeric value of their type, then by the key field of that type. Two UNKNOWN
// slots have nothing to compare and raise an error, but an UNKNOWN slot against another type is
// settled by the first test.
bool ZEP_ZOLP_SLOT::operator<(const ZEP_ZOLP_SLOT& other) const {
  if (m_type != other.m_type) return m_type < other.m_type;
  switch (m_type) {
    case NODE_TYPE_FF: return m_oterm < other.m_oterm;
    case NODE_TYPE_ITERM: return m_iterm < other.m_iterm;
    case NODE_TYPE_RE: return m_re_gid < other.m_re_gid;
    case NODE_TYPE_BURIED: return buried_name_less(m_buried_name, other.m_buried_name);
    case NODE_TYPE_UNKNOWN: ZEP_INTERNAL_ERROR("NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::operator<");
  }
  // No return follows, so the function counts on the error macro not coming back. The same holds
  // at the end of the other value-returning switches that close this way.
  ZEP_INTERNAL_ERROR(mem_format("'unknown' node type in ZEP_ZOLP_SLOT::operator<: %d", m_type).c_str());
}

// Only the field chosen by the type is compared; leftovers in the other fields do not count. It
// has to stay in step with operator< and hash().
bool ZEP_ZOLP_SLOT::operator==(const ZEP_ZOLP_SLOT& other) const {
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case NODE_TYPE_FF: return m_oterm == other.m_oterm;
    case NODE_TYPE_ITERM: return m_iterm == other.m_iterm;
    case NODE_TYPE_RE: return m_re_gid == other.m_re_gid;
    case NODE_TYPE_BURIED: return m_buried_name == other.m_buried_name;
    case NODE_TYPE_UNKNOWN: ZEP_INTERNAL_ERROR("NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::operator==");
  }
  ZEP_INTERNAL_ERROR(mem_format("'unknown' node type in ZEP_ZOLP_SLOT::operator==: %d", m_type).c_str());
}

// The type is mixed in as a small constant so that equal numbers of different types part: a key
// hash of 4 becomes 5 for FF and 6 for ITERM, and gid 4 becomes 7 for RE. Names get no such
// constant. Collisions stay possible and are resolved by operator==, which tests the type.
unsigned int ZEP_ZOLP_SLOT::hash() const {
  switch (m_type) {
    case NODE_TYPE_FF: return m_oterm.hash() ^ 1u;
    case NODE_TYPE_ITERM: return m_iterm.hash() ^ 2u;
    case NODE_TYPE_RE: return m_re_gid ^ 3u;
    case NODE_TYPE_BURIED: return buried_name_hash(m_buried_name);
    case NODE_TYPE_UNKNOWN: ZEP_INTERNAL_ERROR("NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::hash");
  }
  ZEP_INTERNAL_ERROR(mem_format("'unknown' node type in ZEP_ZOLP_SLOT::hash: %d", m_type).c_str());
}

// Gives the hash, not an identity: two different slots may convert to the same number.
ZEP_ZOLP_SLOT::operator unsigned int() const { return hash(); }

// Texts have the form "atom:port:index [FF]" or "[ITERM]", "7 [RE]" for gid 7, and the bare name
// in brackets for a buried register. UNKNOWN gets a text here rather than an error, unlike in the
// comparisons.
ZEP_ZOLP_SLOT::STRING ZEP_ZOLP_SLOT::get_string() {
  switch (m_type) {
    case NODE_TYPE_FF:
      // The port type indexes a table of texts, so it has to be a valid enumerator. The atom id is
      // printed as unsigned; -1 would show as 4294967295.
      return slot_string(mem_format("%u:%s:%u [%s]", static_cast<unsigned>(m_oterm.m_atom_id),
                                    DB_OUTPUT_PORT_TYPE_STRING[m_oterm.m_type], static_cast<unsigned>(m_oterm.m_index),
                                    "FF"));
    case NODE_TYPE_ITERM:
      return slot_string(mem_format("%u:%s:%u [%s]", static_cast<unsigned>(m_iterm.m_atom_id),
                                    DB_INPUT_PORT_TYPE_STRING[m_iterm.m_type], static_cast<unsigned>(m_iterm.m_index),
                                    "ITERM"));
    case NODE_TYPE_RE:
      return slot_string(mem_format("%u [%s]", m_re_gid, "RE"));
    case NODE_TYPE_BURIED:
      return slot_string(mem_format("[%s]", m_buried_name.c_str()));
    case NODE_TYPE_UNKNOWN:
      return slot_string(mem_format("??? [%s]", "UNKNOWN"));
  }
  ZEP_INTERNAL_ERROR(mem_format("Could not create get_string for 'unknown' NODE_TYPE, %d!", m_type).c_str());
}

ZEP_ZOLP_SLOT::STRING ZEP_ZOLP_SLOT::get_detailed_string() {
  // Only RE slots have more to show. Leaving early for the others means they need no current
  // device.
  if (m_type != NODE_TYPE_RE) return get_string();
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  ZEP_CHECK(device != nullptr, "device != NULL");
  DEV_DIE_INFO* die_info = device->get_die_info();
  ZEP_CHECK(die_info != nullptr, "die_info != NULL");
  return slot_string(mem_format("%u:%s [%s]", m_re_gid, die_info->get_re_name(m_re_gid).c_str(), "RE"));
}

bool ZEP_ZOLP_SLOT_LESS::operator()(const ZEP_ZOLP_SLOT& a, const ZEP_ZOLP_SLOT& b) const { return a < b; }

// ---------------------------------------------------------------------------------------------
// Classification of timing nodes

ZEP_ZOLP_SLOT::NODE_TYPE ZEP_ZOLP_SLOT::get_node_type(RBQ_NODE* node, RBQ_NETLIST* netlist) {
  // The tests run in a fixed order and the first that applies decides: input term, register
  // output, gid, buried register. The netlist is needed only from the third on, so its check
  // stands there and term nodes can be classified without one.
  ZEP_CHECK(node != nullptr, "node != NULL");
  const RBQ_NODE_INFO* info = node->get_node_info();
  if (GNR_ATOM_ITERM* iterm = info ? info->get_iterm() : nullptr) {
    // A node with an input term ends here in either case; without register capacity it is UNKNOWN
    // and is not tried as RE or BURIED.
    return CUT_ZOLP_UTIL::get_iterm_register_capacity(iterm) >= 1 ? NODE_TYPE_ITERM : NODE_TYPE_UNKNOWN;
  }
  const GNR_ATOM_OTERM* oterm = info ? info->get_oterm() : nullptr;
  const GNR_ATOM_NODE* atom = oterm ? oterm->get_my_node() : nullptr;
  // An output term that fails this test is not rejected; the node goes on to the gid and buried
  // tests.
  if (atom && atom->is_register() && oterm->get_any_usage_as() == DB_REG_OUT) return NODE_TYPE_FF;
  ZEP_CHECK(netlist != nullptr, "netlist != NULL");
  const uint32_t gid = netlist->get_re_gid_for_node(node);
  // Having a gid is decisive too: with no register capacity the node is UNKNOWN, even if it would
  // pass the buried test.
  if (gid != RBQ_NO_ID) return CUT_ZOLP_UTIL::get_re_register_capacity(gid) > 0 ? NODE_TYPE_RE : NODE_TYPE_UNKNOWN;
  return is_buried_reg(node, netlist) ? NODE_TYPE_BURIED : NODE_TYPE_UNKNOWN;
}

bool ZEP_ZOLP_SLOT::is_buried_reg(RBQ_NODE* node, RBQ_NETLIST* netlist) {
  ZEP_CHECK(node != nullptr, "node != NULL");
  ZEP_CHECK(netlist != nullptr, "netlist != NULL");
  // Buried means a register node whose cell has an atom that is neither a register nor an lcell. A
  // node without such an atom is not buried.
  if (!node->is_reg_or_latch()) return false;
  const GNR_ATOM_NODE* atom = cell_atom_of(node, netlist);
  if (!atom || atom->is_register() || atom->is_lcell()) return false;
  // With no fanout or with several, the node counts as buried at once. With exactly one, it is
  // buried only if the destination has no gid; otherwise the destination is the candidate for the
  // slot.
  if (node->fanout_edges_size() != 1) return true;
  return netlist->get_re_gid_for_node(destination_of(netlist, *node->begin_fanout())) == RBQ_NO_ID;
}

// ---------------------------------------------------------------------------------------------
// Slot nodes and keepers

RBQ_NODE* ZEP_ZOLP_SLOT::get_rbq_slot_node(RBQ_NETLIST* netlist) {
  // Reverses the constructor: from the stored key back to a timing node. FF and ITERM slots need
  // the manager's atom table to be set beforehand, and ITERM slots also its map from terms to node
  // ids.
  ZEP_ZOLP_REG_INFO_MGR* mgr = ZEP_ZOLP_REG_INFO_MGR::get_mgr();
  switch (m_type) {
    case NODE_TYPE_FF: {
      GNR_ATOM_NODE* atom_node = mgr->get_atom_node_from_atom_id(static_cast<uint32_t>(m_oterm.m_atom_id));
      ZEP_CHECK(atom_node != nullptr, "atom_node != NULL");
      GNR_ATOM_OTERM* oterm = atom_node->get_output_term_by_type(m_oterm.m_type, m_oterm.m_index);
      ZEP_CHECK(oterm != nullptr, "oterm != NULL");
      ZEP_CHECK(netlist != nullptr, "netlist != NULL");
      RBQ_NODE* rbq_node = netlist->get_rbq_node_from_oterm(oterm);
      ZEP_CHECK(rbq_node != nullptr, "rbq_node != NULL");
      return rbq_node;
    }
    case NODE_TYPE_ITERM: {
      GNR_ATOM_NODE* atom_node = mgr->get_atom_node_from_atom_id(static_cast<uint32_t>(m_iterm.m_atom_id));
      ZEP_CHECK(atom_node != nullptr, "atom_node != NULL");
      GNR_ATOM_ITERM* iterm = atom_node->get_input_term_by_type(m_iterm.m_type, m_iterm.m_index);
      ZEP_CHECK(iterm != nullptr, "iterm != NULL");
      // Input terms are resolved through the manager's map, whose ids are looked up in this
      // netlist, so the map has to belong to the same netlist.
      RBQ_NODE* rbq_node = mgr->get_rbq_node_from_iterm(iterm, netlist);
      ZEP_CHECK(rbq_node != nullptr, "rbq_node != NULL");
      return rbq_node;
    }
    case NODE_TYPE_RE:
      ZEP_CHECK(netlist != nullptr, "netlist != NULL");
      // The result is not checked here, unlike in the two cases above; get_keeper_site checks it
      // and dump() accepts null.
      return netlist->get_node_for_re_gid(m_re_gid);
    case NODE_TYPE_BURIED:
      // The slot holds only a name and no lookup by name is done, so get_keeper_site and
      // num_registers cannot be used on a buried slot either.
      ZEP_INTERNAL_ERROR("Could not get rbq node for 'buried' NODE_TYPE!");
    case NODE_TYPE_UNKNOWN:
      ZEP_INTERNAL_ERROR("Could not get rbq node for UNKNOWN NODE_TYPE!");
  }
  ZEP_INTERNAL_ERROR("Could not get rbq node for 'unknown' NODE_TYPE!");
}

bool ZEP_ZOLP_SLOT::is_node_keeper_site(RBQ_NODE* node) {
  // The keeper is the node that stands for the register of a slot: the slot's node itself, or the
  // register that feeds it. For a register R with a single edge to an RE node S, S answers false
  // and R, of type UNKNOWN, answers true, so the pair yields one keeper.
  ZEP_CHECK(node != nullptr, "node != NULL");
  RBQ_NETLIST* netlist = node->get_netlist();
  switch (get_node_type(node, netlist)) {
    case NODE_TYPE_BURIED:
      return true;
    case NODE_TYPE_ITERM:
    case NODE_TYPE_RE: {
      // A slot node with no fanin or several has no single source to hand the role to, so it is
      // its own keeper.
      if (node->fanin_edges_size() != 1) return true;
      const RBQ_NODE* source = source_of(netlist, *node->begin_fanin());
      return !(source && source->is_reg_or_latch());
    }
    case NODE_TYPE_FF:
      return false;
    case NODE_TYPE_UNKNOWN:
      break;
  }
  // An UNKNOWN node is a keeper only as the register in front of a slot. It needs exactly one
  // fanout, since with more there would be no single slot to match it with.
  if (!is_register_or_in_register_cell(node, netlist) || node->fanout_edges_size() != 1) return false;
  RBQ_NODE* destination = destination_of(netlist, *node->begin_fanout());
  return destination && get_node_type(destination, netlist) != NODE_TYPE_UNKNOWN;
}

RBQ_NODE* ZEP_ZOLP_SLOT::get_slot_site_from_keeper(RBQ_NODE* keeper) {
  ZEP_CHECK(keeper != nullptr, "keeper");
  // Callers have to pass a node that is_node_keeper_site accepts. That rules out FF nodes and
  // leaves UNKNOWN as the only type to reach the lines after the next return.
  ZEP_CHECK(is_node_keeper_site(keeper), "is_node_keeper_site(keeper)");
  RBQ_NETLIST* netlist = keeper->get_netlist();
  const NODE_TYPE type = get_node_type(keeper, netlist);
  if (type == NODE_TYPE_BURIED || type == NODE_TYPE_RE || type == NODE_TYPE_ITERM) return keeper;
  if (!is_register_or_in_register_cell(keeper, netlist)) return nullptr;
  // For a keeper that passed the check, the first fanout edge is also its only one, so the
  // destination is unambiguous.
  return keeper->fanout_edges_size() ? destination_of(netlist, *keeper->begin_fanout()) : nullptr;
}

RBQ_NODE* ZEP_ZOLP_SLOT::get_keeper_site_from_slot(RBQ_NODE* slot_node, NODE_TYPE type) {
  ZEP_CHECK(slot_node != nullptr, "slot != NULL");
  // The source is looked up from the first fanin edge, so there must be exactly one. This holds
  // even when the result turns out to be the slot node itself.
  ZEP_CHECK(slot_node->fanin_edges_size() == 1, "slot->fanin_edges_size() == 1");
  RBQ_NODE* keeper = source_of(slot_node->get_netlist(), *slot_node->begin_fanin());
  ZEP_CHECK(keeper != nullptr, "keeper != NULL");
  // An FF slot takes its source whether or not that is a register; for other types the source has
  // to be one, or the slot node keeps the role.
  if (keeper->is_reg_or_latch() || type == NODE_TYPE_FF) return keeper;
  return slot_node;
}

RBQ_NODE* ZEP_ZOLP_SLOT::get_keeper_site_from_slot(RBQ_NODE* slot_node, RBQ_NETLIST* netlist) {
  // The netlist passed in serves the classification only; the fanin edge is looked up in the slot
  // node's own netlist.
  return get_keeper_site_from_slot(slot_node, get_node_type(slot_node, netlist));
}

RBQ_NODE* ZEP_ZOLP_SLOT::get_keeper_site(RBQ_NETLIST* netlist) {
  RBQ_NODE* slot = get_rbq_slot_node(netlist);
  ZEP_CHECK(slot != nullptr, "slot != NULL");
  // Passes the stored type, so the node is not classified again.
  return get_keeper_site_from_slot(slot, m_type);
}

// Gives 1 when the keeper is a register or latch and 0 otherwise, so an RE slot fed by a register
// counts 1. The requirements of get_keeper_site, a resolvable slot with one fanin, apply here as
// well.
int ZEP_ZOLP_SLOT::num_registers(RBQ_NETLIST* netlist) { return get_keeper_site(netlist)->is_reg_or_latch() ? 1 : 0; }

// ---------------------------------------------------------------------------------------------
// The register-info manager

namespace {

// The one instance: made on first use, destroyed by the library's unload step.
alignas(ZEP_ZOLP_REG_INFO_MGR) unsigned char s_reg_info_mgr_storage[sizeof(ZEP_ZOLP_REG_INFO_MGR)];
// Doubles as the sign that the storage holds a live object; null means nothing has been built
// there.
ZEP_ZOLP_REG_INFO_MGR* s_reg_info_mgr = nullptr;

char yes_no(bool on) { return on ? 'Y' : 'N'; }

// "/" and the node's name, or nothing without a node.
std::string node_text(const RBQ_NODE* node) { return node ? std::string("/") + node->get_string_name() : std::string(); }

}  // namespace

void zep_static_term_zolp_reg_info_mgr() {
  if (!s_reg_info_mgr) return;
  // The object sits in static storage, so its destructor is called directly and nothing is
  // deleted. Resetting the pointer makes a second call harmless and lets get_mgr build a new,
  // empty manager; pointers obtained earlier are no longer valid.
  s_reg_info_mgr->~ZEP_ZOLP_REG_INFO_MGR();
  s_reg_info_mgr = nullptr;
}

ZEP_ZOLP_REG_INFO_MGR* ZEP_ZOLP_REG_INFO_MGR::get_mgr() {
  if (!s_reg_info_mgr) s_reg_info_mgr = ::new (s_reg_info_mgr_storage) ZEP_ZOLP_REG_INFO_MGR();
  return s_reg_info_mgr;
}

ZEP_ZOLP_REG_INFO_MGR::ZEP_ZOLP_REG_INFO_MGR() = default;
ZEP_ZOLP_REG_INFO_MGR::ZEP_ZOLP_REG_INFO_MGR(const ZEP_ZOLP_REG_INFO_MGR& other) = default;
ZEP_ZOLP_REG_INFO_MGR& ZEP_ZOLP_REG_INFO_MGR::operator=(const ZEP_ZOLP_REG_INFO_MGR& other) = default;
ZEP_ZOLP_REG_INFO_MGR::~ZEP_ZOLP_REG_INFO_MGR() = default;

ZEP_ZOLP_REG_INFO_MGR::ITERATOR ZEP_ZOLP_REG_INFO_MGR::begin_info() { return m_info.begin(); }
ZEP_ZOLP_REG_INFO_MGR::ITERATOR ZEP_ZOLP_REG_INFO_MGR::end_info() { return m_info.end(); }

void ZEP_ZOLP_REG_INFO_MGR::add_info(ZEP_ZOLP_SLOT& slot, ZEP_ZOLP_INFO& info) { m_info.insert(slot, info); }

// A failed find has a null m_node. It is turned into end_info(), so callers can compare with the
// end as usual.
ZEP_ZOLP_REG_INFO_MGR::ITERATOR ZEP_ZOLP_REG_INFO_MGR::get_info(ZEP_ZOLP_SLOT& slot) {
  const ITERATOR it = m_info.find(slot);
  return it.m_node ? it : m_info.end();
}

// On a miss the caller's info is left untouched, so the return value has to be tested before using
// it.
bool ZEP_ZOLP_REG_INFO_MGR::get_info(ZEP_ZOLP_SLOT& slot, ZEP_ZOLP_INFO& info) {
  const ITERATOR it = m_info.find(slot);
  if (!it.m_node) return false;
  info = it.value();
  return true;
}

void ZEP_ZOLP_REG_INFO_MGR::remove_info(ITERATOR it) { m_info.erase(it); }
void ZEP_ZOLP_REG_INFO_MGR::remove_info(ZEP_ZOLP_SLOT& slot) { m_info.erase(slot); }
// Empties the current entries only. The cumulative list, the node maps and the term and atom
// tables stay as they are.
void ZEP_ZOLP_REG_INFO_MGR::clear() { m_info.clear(); }

// Appends the current entries without looking for duplicates: with 3 entries, two calls in a row
// add 6. Call it once per set of entries, and before clear(), or there is nothing left to add.
void ZEP_ZOLP_REG_INFO_MGR::add_info_to_cumulative() {
  for (ITERATOR it = m_info.begin(); it != m_info.end(); ++it) m_cumulative.emplace_back(it.key(), it.value());
}

ZEP_ZOLP_REG_INFO_MGR::CUMULATIVE_ITERATOR ZEP_ZOLP_REG_INFO_MGR::begin_info_cumulative() { return m_cumulative.begin(); }
ZEP_ZOLP_REG_INFO_MGR::CUMULATIVE_ITERATOR ZEP_ZOLP_REG_INFO_MGR::end_info_cumulative() { return m_cumulative.end(); }

namespace {

// Null means the slot is not in the map; a slot stored with a null node looks the same to the
// caller.
RBQ_NODE* node_of_slot(ZEP_ZOLP_REG_INFO_MGR::NODE_MAP& map, ZEP_ZOLP_SLOT& slot) {
  const auto it = map.find(slot);
  return it.m_node ? it.value() : nullptr;
}

}  // namespace

// Register and combinational nodes live in two separate maps, so one slot can have an entry in
// each and clearing one leaves the other. Both hold plain node pointers and must be cleared before
// those nodes go away.
RBQ_NODE* ZEP_ZOLP_REG_INFO_MGR::get_reg_node_from_slot(ZEP_ZOLP_SLOT& slot) { return node_of_slot(m_reg_nodes, slot); }
void ZEP_ZOLP_REG_INFO_MGR::insert_reg_node_from_slot(ZEP_ZOLP_SLOT& slot, RBQ_NODE* node) { m_reg_nodes.insert(slot, node); }
void ZEP_ZOLP_REG_INFO_MGR::clear_reg_node_from_slot() { m_reg_nodes.clear(); }
RBQ_NODE* ZEP_ZOLP_REG_INFO_MGR::get_comb_node_from_slot(ZEP_ZOLP_SLOT& slot) { return node_of_slot(m_comb_nodes, slot); }
void ZEP_ZOLP_REG_INFO_MGR::insert_comb_node_from_slot(ZEP_ZOLP_SLOT& slot, RBQ_NODE* node) { m_comb_nodes.insert(slot, node); }
void ZEP_ZOLP_REG_INFO_MGR::clear_comb_node_from_slot() { m_comb_nodes.clear(); }

void ZEP_ZOLP_REG_INFO_MGR::set_iterm_to_rbq_node_id_hash(ITERM_MAP& iterm_to_rbq_node_id) {
  // Replaces the earlier map as a whole. Until a filled one is set, get_rbq_node_from_iterm
  // returns null and ITERM slots cannot be resolved.
  m_iterm_to_rbq_node_id = iterm_to_rbq_node_id;
}

// The position in the table is the atom id, so the table has to be built in that layout.
void ZEP_ZOLP_REG_INFO_MGR::set_atom_id_to_gnr_atom_hash(ATOM_TABLE& atom_of_id) { m_atom_of_id = atom_of_id; }

RBQ_NODE* ZEP_ZOLP_REG_INFO_MGR::get_rbq_node_from_iterm(GNR_ATOM_ITERM* term, RBQ_NETLIST* netlist) {
  ZEP_CHECK(term != nullptr, "iterm != NULL");
  // An empty map and an unlisted term both give null. The netlist is needed, and checked, only
  // once an id has been found.
  if (m_iterm_to_rbq_node_id.empty()) return nullptr;
  const auto it = m_iterm_to_rbq_node_id.find(term);
  if (!it.m_node) return nullptr;
  ZEP_CHECK(netlist != nullptr, "netlist != NULL");
  return netlist->get_node_by_id(static_cast<uint32_t>(it.value()));
}

GNR_ATOM_NODE* ZEP_ZOLP_REG_INFO_MGR::get_atom_node_from_atom_id(unsigned int id) {
  // Ids past the end give null: with 10 entries, id 10 does. A key's id of -1 arrives as
  // 4294967295 and ends the same way.
  return id < m_atom_of_id.size() ? m_atom_of_id[id] : nullptr;
}

void ZEP_ZOLP_REG_INFO_MGR::dump(RBQ_NETLIST* netlist) {
  zep_debug("ZEP_ZOLP_REG_INFO_MGR::dump():");
  for (ITERATOR it = m_info.begin(); it != m_info.end(); ++it) {
    ZEP_ZOLP_SLOT& slot = it->key;
    const ZEP_ZOLP_INFO& info = it->value;
    // Both stay empty without a netlist, so the line below then prints just the slot text and the
    // clock number.
    std::string slot_node, clock_node;
    if (netlist) {
      slot_node = node_text(slot.get_rbq_slot_node(netlist));
      // The clock is a gid, looked up like that of an RE slot. With nodes named a and b, a line
      // reads "7 [RE]/a: reg=Y clock=3/b invert=N".
      clock_node = node_text(netlist->get_node_for_re_gid(info.clock));
    }
    zep_debug("%s%s: reg=%c clock=%u%s invert=%c", slot.get_string().c_str(), slot_node.c_str(), yes_no(info.reg),
              info.clock, clock_node.c_str(), yes_no(info.invert));
  }
  // Off unless configured. These entries are printed without node names even when a netlist was
  // passed.
  if (cfg_is_on("zep_zolp_cumulative_test_mode", false)) {
    zep_debug("[Cumulative]");
    for (CUMULATIVE_ENTRY& entry : m_cumulative) {
      zep_debug("%s: reg=%c clock=%u invert=%c", entry.first.get_string().c_str(), yes_no(entry.second.reg),
                entry.second.clock, yes_no(entry.second.invert));
    }
  }
  zep_debug("ZEP_ZOLP_REG_INFO_MGR::dump() end.");
}
