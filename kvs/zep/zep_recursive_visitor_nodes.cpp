// Timing nodes of ZEP_RECURSIVE_VISITOR: binding nodes to atom terms and atoms, the get-or-create
// operations of every mode, the build test, PLL clock information, named cell and buried-port
// nodes found again by instance name, and the edge lookups of the update-only modes.
#include <cstddef>
#include <string>

#include "zep_check.h"
#include "zep_recursive_visitor.h"

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "jov_big/big_fraction.h"
#include "jov_mem/jov_mem.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_bool_vector_sys.h"
#include "nrv_hash_lite_sys.h"

namespace {

// Every node info of the timing netlist is an STA_NODE_INFO (plain, input pin or output pin).
STA_NODE_INFO* sta_info(const RBQ_NODE* node) { return static_cast<STA_NODE_INFO*>(node->get_node_info()); }

// The touched-node set of the update-only modes: one bit per node id, grown on demand.
void mark_node(NRV_BOOL_VECTOR* touched, const RBQ_NODE* node) {
  // The set may be null, in which case marking does nothing; callers pass m_touched_nodes on
  // without testing it first.
  if (touched) touched->set(node->get_id());
}
bool is_marked(const NRV_BOOL_VECTOR* touched, const RBQ_NODE* node) {
  // With a null set the answer is false for every node, so should_build_node in an update-only
  // call would then ask for the same node to be built on each request.
  return touched && touched->test(node->get_id());
}

// The first node of the atom's cell (buried, then input, then output list) whose instance-name
// id is the search id; `registers_only` admits only register and latch nodes.
RBQ_NODE* search_cell(const RBQ_NETLIST* netlist, const RBQ_NETLIST_CELL* cell, int32_t search_id,
                      bool registers_only) {
  // Zero is what search_id_of gives for a name that was not found. It must not reach the
  // comparison below, where a node whose info answers 0 would pass for a match.
  if (!cell || search_id == 0) return nullptr;
  const uint32_t* const lists[3][2] = {{cell->begin_buried(), cell->end_buried()},
                                       {cell->begin_input(), cell->end_input()},
                                       {cell->begin_output(), cell->end_output()}};
  // The order of the lists decides when two nodes of the cell carry the same name id: a buried
  // node wins over an input node, and an input node over an output node.
  for (const auto& list : lists) {
    for (const uint32_t* id = list[0]; id != list[1]; ++id) {
      RBQ_NODE* node = netlist->get_node_by_id(*id);
      // With registers_only a combinational node of the same name does not end the search, so a
      // register further on is still found.
      if (!node || (registers_only && !node->is_reg_or_latch())) continue;
      if (node->get_node_info() && sta_info(node)->get_iname_id() == search_id) return node;
    }
  }
  return nullptr;
}

// The search id of a named node: none without a source name.
int32_t search_id_of(MZO_INSTANCE_NAME* src, const char* name) {
  // The null test belongs here because zep_find_child_iname_id insists on a source name. It lets
  // create_cell_reg_node and find_cell_port_node search first and check their source name later.
  return src ? zep_find_child_iname_id(src, name) : 0;
}

// Port types whose edges a register files into its fanin (asynchronous) group.
bool is_asynchronous_lookup_type(int32_t type) {
  // find_fanin_edge_for_iterm asks this test first. The answer sets the order in which the groups
  // are searched and excludes none of them, so it changes the result only when the term has
  // matching edges in more than one group.
  switch (type) {
    case 0: case 1: case 6: case 26: case 37: case 38: case 84: case 85: case 96: case 97:
    case 181: case 207: case 373: case 374: case 380:
      return true;
    default:
      return false;
  }
}

// Port types whose edges a register files into its clock group.
bool is_clock_lookup_type(int32_t type) {
  // No value stands in both lists. A type added to both would be treated as asynchronous, since
  // that test comes first; a type in neither list is looked up in the synchronous group first.
  switch (type) {
    case 7: case 20: case 32: case 33: case 34: case 44: case 65: case 66: case 69: case 82:
    case 83: case 94: case 95: case 109: case 120: case 180: case 198: case 201: case 272:
    case 357: case 360: case 365: case 366: case 381: case 382:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ======== Binding and registration ========

// Binds a node and an output term both ways; neither may be bound already. The caller files the
// node in the atom's cell.
static void bind_node_to_oterm(RBQ_NETLIST* netlist, RBQ_NODE* node, GNR_ATOM_OTERM* oterm) {
  // Both sides are tested before either is written, so a refused binding leaves the earlier one
  // intact. Overwriting it would leave the old partner pointing at a node or term that no longer
  // points back.
  if (netlist->get_rbq_node_from_oterm(oterm)) {
    zep_debug("resetting oterm's rbq node, node_id = %d", static_cast<int>(node->get_id()));
    ZEP_INTERNAL_ERROR("oterm already has RBQ node");
  }
  RBQ_NODE_INFO* info = node->get_node_info();
  ZEP_CHECK(info != 0, "info != 0");
  if (info->get_oterm()) {
    zep_debug("Resetting node's oterm, node_id = %d", static_cast<int>(node->get_id()));
    ZEP_INTERNAL_ERROR("RBQ node already has oterm");
  }
  info->set_oterm_of(node, oterm);
  // The node info names the node as its term is named, and so answers that name's id
  // (GNR_ATOM_OTERM::get_iname_id).
  static_cast<STA_NODE_INFO*>(info)->set_iname(oterm->get_instance_name());
  // This is the reverse direction of the binding: the term keeps the node's id, not its address.
  oterm->set_rbq_node_id(static_cast<int32_t>(node->get_id()));
}

// The node must already carry its node info, because the binding is stored there. Binding comes
// before filing, so a node or term that is already bound is refused before the atom's cell is
// touched.
void ZEP_RECURSIVE_VISITOR::register_node_with_oterm(RBQ_NODE* node, GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(node != 0, "node != 0");
  ZEP_CHECK(oterm != 0, "oterm != 0");
  bind_node_to_oterm(m_netlist, node, oterm);
  m_netlist->register_node_with_atom(node, oterm->get_my_node());
}

// Binds like register_node_with_oterm but files the node as an I/O port node of the atom. Such
// nodes are read back by atom through get_io_port_node_range_from_atom_node_id, as the update
// branch of create_io_port_nodes does, and not through the cell lists.
void ZEP_RECURSIVE_VISITOR::register_io_port_node_with_oterm(RBQ_NODE* node, GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
  ZEP_CHECK(node != 0, "node != 0");
  ZEP_CHECK(oterm != 0, "oterm != 0");
  bind_node_to_oterm(m_netlist, node, oterm);
  m_netlist->register_io_port_node_with_atom(node, oterm->get_my_node());
}

// The node info points to the term, but the way back from term to node is kept in the visitor's
// own hash table and not on the term. The table entry is written last, after the checks and the
// filing under the atom.
void ZEP_RECURSIVE_VISITOR::register_node_with_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* iterm) {
  ZEP_CHECK(node != 0, "node != 0");
  ZEP_CHECK(iterm != 0, "iterm != 0");
  // In an update-only call this lookup falls back to the binding held by the timing netlist, so a
  // term bound there is refused as well, even when the visitor's table is empty.
  if (get_rbq_node_from_iterm(iterm)) {
    zep_debug("resetting iterm's rbq node, node_id = %d", static_cast<int>(node->get_id()));
    ZEP_INTERNAL_ERROR("iterm already has RBQ node");
  }
  RBQ_NODE_INFO* info = node->get_node_info();
  ZEP_CHECK(info != 0, "info != 0");
  ZEP_CHECK(info->get_iterm() == 0, "info->get_iterm() == 0");
  info->set_iterm_of(node, iterm);
  m_netlist->register_node_with_atom(node, iterm->get_my_node());
  bind_iterm_entry(iterm, static_cast<int>(node->get_id()));
}

// Rounds up to whole 64-bit words: 130 terms give (130 + 63) / 64 = 3 words, which cover ids 0 to
// 191. It also clears all bits, so entries already in the table must have their bits set again
// afterwards, or lookups would miss them.
void ZEP_RECURSIVE_VISITOR::size_iterm_entry_bits(size_t term_ids) {
  m_iterm_entry_bits.assign((term_ids + 63) / 64, 0);
}

// False is a firm answer that the table holds no entry; true only means that the table has to be
// searched. With 3 words, id 130 reads bit 2 of word 2, while id 200 falls in word 3, beyond the
// bitmap, and therefore answers true.
bool ZEP_RECURSIVE_VISITOR::may_have_iterm_entry(const GNR_ATOM_ITERM* iterm) const {
  const uint32_t t = iterm->get_term_id();
  const size_t word = t / 64;
  return word >= m_iterm_entry_bits.size() || ((m_iterm_entry_bits[word] >> (t % 64)) & 1u) != 0;
}

void ZEP_RECURSIVE_VISITOR::bind_iterm_entry(GNR_ATOM_ITERM* iterm, int node_id) {
  const uint32_t t = iterm->get_term_id();
  // An id beyond the bitmap has no bit to record it. The entry goes in through the general
  // operator, and may_have_iterm_entry sends later lookups for it to the table.
  if (t / 64 >= m_iterm_entry_bits.size()) {
    m_iterm_to_rbq_node_id_hash[iterm] = node_id;
    return;
  }
  uint64_t& word = m_iterm_entry_bits[t / 64];
  const uint64_t bit = uint64_t{1} << (t % 64);
  // A clear bit: no term of this id is in the table, so its chain need not be searched.
  if ((word & bit) == 0) {
    m_iterm_to_rbq_node_id_hash.insert_absent(iterm, node_id);
  } else {
    // The bit belongs to a term id while the table is keyed by the term's address, so a set bit
    // does not prove that this term is present. The operator covers both cases, and binding the
    // same term again replaces its node id.
    m_iterm_to_rbq_node_id_hash[iterm] = node_id;
  }
  // Without the bit, may_have_iterm_entry would deny the entry just written and the lookup would
  // skip the table.
  word |= bit;
}

// Replaces the table and its bitmap together, since a bitmap left from the old contents could hide
// new entries. The bitmap is resized, and so cleared, before the bits of the new entries are set.
void ZEP_RECURSIVE_VISITOR::refill_iterm_table(const std::vector<std::pair<GNR_ATOM_ITERM*, int>>& entries) {
  m_iterm_to_rbq_node_id_hash.clear();
  m_iterm_to_rbq_node_id_hash.assign_all(entries);
  // Without an atom netlist the bitmap gets no words. Every id then lies beyond it and each lookup
  // searches the table, which is slower but gives the same answers.
  size_iterm_entry_bits(m_atom_netlist ? m_atom_netlist->iterm_count() : 0);
  for (const auto& entry : entries) {
    const uint32_t t = entry.first->get_term_id();
    if (t / 64 < m_iterm_entry_bits.size()) m_iterm_entry_bits[t / 64] |= uint64_t{1} << (t % 64);
  }
}

// For nodes that have no atom term of their own, such as the named cell nodes below. Nothing is
// bound here, so such a node is found again by its instance name within the atom.
void ZEP_RECURSIVE_VISITOR::register_node_with_atom(RBQ_NODE* node, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
  ZEP_CHECK(node != 0, "node != 0");
  ZEP_CHECK(atom != 0, "atom != 0");
  m_netlist->register_node_with_atom(node, atom);
}

// The counterpart for named I/O port nodes, used by create_io_port_nodes when its io_port flag is
// set.
void ZEP_RECURSIVE_VISITOR::register_io_port_node_with_atom(RBQ_NODE* node, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
  ZEP_CHECK(node != 0, "node != 0");
  ZEP_CHECK(atom != 0, "atom != 0");
  m_netlist->register_io_port_node_with_atom(node, atom);
}

// ======== Lookup ========

RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_rbq_node_from_oterm(GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  return m_netlist->get_rbq_node_from_oterm(oterm);
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_rbq_node_from_iterm(GNR_ATOM_ITERM* iterm) {
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  // A clear bit spares the hash search. Taking end() instead leads into the same branch as a
  // search that found nothing, so the update-only fallback applies in both cases.
  auto it = may_have_iterm_entry(iterm) ? m_iterm_to_rbq_node_id_hash.find(iterm) : m_iterm_to_rbq_node_id_hash.end();
  if (it == m_iterm_to_rbq_node_id_hash.end()) {
    // The table holds what this call bound. An update-only call binds nothing and starts with an
    // empty table, so there the term's node is the one the timing netlist has bound to it.
    return update_rbq_only() ? m_netlist->get_rbq_node_from_iterm(iterm) : nullptr;
  }
  // Ids are compared unsigned: a negative id lies beyond the node table as well.
  return m_netlist->get_node_by_id(static_cast<uint32_t>(it.value()));
}

// ======== Get or create ========

RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_or_create_comb_node_for_oterm(GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(oterm != 0, "oterm != 0");
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
  if (node) {
    // In a build a term gets its combinational node once, and a second request for it fails here.
    // An update-only call expects the reverse: the node must exist, and the creation further down
    // is refused.
    ZEP_CHECK(update_rbq_only(), "update_rbq_only()");
    // An output node fed by a single edge from a latch stands for that latch.
    RBQ_NODE* result = node;
    // Example: latch node 12 feeds output node 13 through its one fanin edge. A request for the
    // term of node 13 returns node 12. With two fanin edges, or a source that is not a latch, node
    // 13 itself is returned.
    if (node->fanin_edges_size() == 1) {
      RBQ_EDGE* first = m_netlist->get_edge_by_id(*node->begin_fanin());
      RBQ_NODE* source = first ? first->get_src_node() : nullptr;
      if (source && source->is_latch()) result = source;
    }
    // The mark goes to the node handed out, so in the example the latch is marked and the output
    // node is not.
    mark_node(m_touched_nodes, result);
    return result;
  }
  ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
  // The info is made before the node because create_node takes it, and the binding that follows
  // reads it back from the node.
  STA_OPIN_NODE_INFO* info = MEM_NEW("ZEP", STA_OPIN_NODE_INFO);
  ZEP_CHECK(info != 0, "info != 0");
  node = m_netlist->create_node(RBQ_COMB_NODE, info, false, 0);
  ZEP_CHECK(node != 0, "node != 0");
  register_node_with_oterm(node, oterm);
  return node;
}

// Unlike the combinational variant, this may be called repeatedly for one term during a build and
// returns the existing register. The created flag is only ever set to true, so the caller has to
// clear it beforehand.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_or_create_reg_node_for_oterm(GNR_ATOM_OTERM* oterm, bool* created) {
  ZEP_CHECK(oterm != 0, "oterm != 0");
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
  if (node) {
    // A combinational output node fed by a single edge stands for the register behind it.
    RBQ_NODE* temp_node = node;
    // The term may be bound to an output node behind the register. That node must have exactly one
    // fanin edge, since with more there would be no single register to step back to.
    if (!node->is_reg_or_latch()) {
      ZEP_CHECK(node->fanin_edges_size() == 1, "node->fanin_edges_size() == 1");
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(*node->begin_fanin());
      temp_node = edge ? edge->get_src_node() : nullptr;
    }
    ZEP_CHECK(temp_node != 0 && temp_node->is_reg_or_latch(), "temp_node->is_reg_or_latch()");
    if (update_rbq_only()) {
      // Here created means the first visit in this update, not a new node. The test has to come
      // before the marking below, or it would find the node already marked and never report a
      // first visit.
      if (created && !is_marked(m_touched_nodes, temp_node)) *created = true;
      mark_node(m_touched_nodes, temp_node);
      // The node bound to the term is marked too, so that should_build_node answers false for it
      // as well as for the register.
      mark_node(m_touched_nodes, node);
    }
    return temp_node;
  }
  ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
  STA_OPIN_NODE_INFO* info = MEM_NEW("ZEP", STA_OPIN_NODE_INFO);
  ZEP_CHECK(info != 0, "info != 0");
  RBQ_NODE* reg_node = m_netlist->create_node(RBQ_REG_NODE, info, false, 0);
  ZEP_CHECK(reg_node != 0 && reg_node->is_reg_or_latch(), "reg_node != 0");
  register_node_with_oterm(reg_node, oterm);
  if (created) *created = true;
  return reg_node;
}

// Returns the node bound to the term as it is, without stepping back to a latch or register. As
// with combinational nodes, an existing node is accepted in update-only calls and refused in a
// build.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_or_create_io_node_for_oterm(GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(oterm != 0, "oterm != 0");
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
  if (node) {
    ZEP_CHECK(update_rbq_only(), "update_rbq_only()");
    mark_node(m_touched_nodes, node);
    return node;
  }
  ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
  STA_OPIN_NODE_INFO* info = MEM_NEW("ZEP", STA_OPIN_NODE_INFO);
  ZEP_CHECK(info != 0, "info != 0");
  node = m_netlist->create_node(RBQ_IO_NODE, info, false, 0);
  ZEP_CHECK(node != 0 && node->is_io_port(), "node != 0");
  register_io_port_node_with_oterm(node, oterm);
  return node;
}

// Forwards to get_or_create_io_node_for_oterm, so the same rules for builds and updates hold.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_or_create_io_node(GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(oterm != 0, "oterm != 0");
  return get_or_create_io_node_for_oterm(oterm);
}

// An existing node is accepted in update-only calls alone, and it is returned without being marked
// as touched. If the term has no node, assert_mode decides for an update-only call: set, the call
// fails; clear, a node is created as in a build.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_ipin_node_for_iterm(GNR_ATOM_ITERM* iterm, bool assert_mode) {
  ZEP_CHECK(iterm != 0, "iterm != 0");
  RBQ_NODE* node = get_rbq_node_from_iterm(iterm);
  if (node) {
    ZEP_CHECK(update_rbq_only(), "update_rbq_only()");
    return node;
  }
  ZEP_CHECK(!update_rbq_only() || !assert_mode, "!update_rbq_only() || !assert_mode");
  STA_IPIN_NODE_INFO* info = MEM_NEW("ZEP", STA_IPIN_NODE_INFO);
  ZEP_CHECK(info != 0, "info != 0");
  node = m_netlist->create_node(RBQ_COMB_NODE, info, false, 0);
  ZEP_CHECK(node != 0, "node != 0");
  register_node_with_iterm(node, iterm);
  return node;
}

// ======== Build test and clock information ========

bool ZEP_RECURSIVE_VISITOR::should_build_node(RBQ_NODE* node, GNR_ATOM_OTERM* oterm) {
  // An unconnected output is refused before the node is looked at, whatever the mode.
  if (oterm && !zep_is_connected(oterm)) return false;
  if (!node) return true;
  if (!update_rbq_only()) return false;
  // In an update an existing node is still worth processing until it has been touched once. In a
  // build its existence alone means that the work is done.
  return !is_marked(m_touched_nodes, node);
}

void ZEP_RECURSIVE_VISITOR::set_pll_clock_info(RBQ_NODE* node, const RBQ_PLL_CLOCK_INFO& pll_info) {
  ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
  ZEP_CHECK(node != 0, "node != 0");
  // A copy, because the phase shift and time delay are replaced below by the values read from the
  // atom, while the caller's structure is const.
  RBQ_PLL_CLOCK_INFO info = pll_info;
  GNR_ATOM_OTERM* oterm = node->get_oterm();
  if (oterm) {
    GNR_ATOM_NODE* pll = oterm->get_my_node();
    ZEP_CHECK(pll != 0, "pll != 0");
    const DB_OUTPUT_PORT_TYPE usage = oterm->get_any_usage_as();
    // For an output of this usage, or an atom that is not a PLL, the phase shift and time delay
    // passed in by the caller are kept.
    if (pll->is_pll() && usage != static_cast<DB_OUTPUT_PORT_TYPE>(4139)) {
      const double degrees =
          CUT_PLL_UTIL::get_real_output_clock_phase_shift_in_degrees(pll, usage, oterm->get_index());
      // The phase is stored as a fraction of the clock period: 90 degrees become 90 / 360 = 0.25.
      info.phase_shift = BIG_FRACTION(degrees / 360.0);
      int32_t time_delay = 0;
      if (CUT_PLL_UTIL::is_time_delay_supported(pll)) {
        GNR_ATOM_PLL_EXTERNAL_PARAMETERS* parameters = CUT_PLL_UTIL::get_real_external_parameters(pll);
        // Without parameters the atom has no time delay either.
        time_delay = parameters ? parameters->get_clk_time_delay(usage, oterm->get_index()) : GNR_ILLEGAL_KVS_DELAY;
        // The illegal value must not go on into the clock information, where it would be taken for
        // a real delay in picoseconds.
        ZEP_CHECK(time_delay != GNR_ILLEGAL_KVS_DELAY, "time_delay != GNR_ILLEGAL_KVS_DELAY");
      }
      // (fraction numerator, fraction denominator, picoseconds): (0, 1, 0) or (0, 0, d).
      info.time_delay.assign(0, time_delay == 0 ? 1 : 0, time_delay);
    }
  }
  // Reached for nodes without an output term too; those are recorded with the caller's information
  // unchanged.
  m_netlist->get_pll_clock_info_manager()->add_pll_clk_info(node, info);
}

// ======== Named cell nodes and buried-port nodes ========

int32_t zep_find_child_iname_id(MZO_INSTANCE_NAME* iname, const char* child_text) {
  // Despite its name the search runs among the children of the source's parent, so the name looked
  // for is a sibling of the source. The source must therefore have a parent.
  ZEP_CHECK(iname != 0, "iname != 0");
  MZO_INSTANCE_NAME* parent = iname->get_parent();
  ZEP_CHECK(parent, "parent");
  // One buffer for every search: the text is rebuilt in place, without an allocation per call.
  static std::string s_text;
  // A source unit "u1" with the child text "clk" gives "u1~clk", or "u1clk" if the source reports
  // a separator of its own. With a null or empty child text the search is for "u1" itself.
  s_text.assign(iname->get_unit_name_str());
  if (child_text && *child_text) {
    if (iname->has_separator() == 0) s_text.push_back('~');
    s_text.append(child_text);
  }
  MZO_INSTANCE_NAME* child = parent->find_in_children(s_text.c_str());
  // Zero reports a missing name and cannot be mistaken for a real id, since the check below
  // requires those to be positive.
  if (!child) return 0;
  const int32_t search_name_id = MZO_NAME_MGR::get_iname_id(child);
  ZEP_CHECK(search_name_id > 0, "search_name_id > 0");
  return search_name_id;
}

// A build creates a new register without searching the cell first, so the caller must ask once per
// name; create_cell_reg_node is the variant that reuses a node. An update-only call finds the
// register by name, and a missing cell, name or node is an error.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_buried_reg_node(GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* src_iname,
                                                        const char* name, bool flag_a, bool flag_b) {
  ZEP_CHECK(atom != 0, "atom != 0");
  if (!update_rbq_only()) {
    STA_NODE_INFO* node_info = MEM_NEW("ZEP", STA_NODE_INFO);
    ZEP_CHECK(node_info != 0, "node_info != 0");
    RBQ_NODE* node = m_netlist->create_node(RBQ_REG_NODE, node_info, false, 0);
    ZEP_CHECK(node != 0 && node->is_reg_or_latch(), "node != 0");
    ZEP_CHECK(src_iname != 0, "src != 0");
    node->create_synthesized_name(src_iname, name ? name : "", flag_a, flag_b);
    register_node_with_atom(node, atom);
    return node;
  }
  RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom->get_id());
  ZEP_CHECK(cell != 0, "cell != 0");
  const int32_t search_name_id = search_id_of(src_iname, name);
  ZEP_CHECK(search_name_id > 0, "search_name_id > 0");
  RBQ_NODE* node = search_cell(m_netlist, cell, search_name_id, true);
  ZEP_CHECK(node != 0, "node != 0");
  mark_node(m_touched_nodes, node);
  return node;
}

// Searches in both modes, so repeated requests for one name during a build share a register. In an
// update the search has to succeed. The source name is checked only when a node must be created,
// as a null source merely makes the search fail.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_cell_reg_node(GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* src_iname,
                                                      const char* name, bool flag_a, bool flag_b) {
  ZEP_CHECK(atom != 0, "atom != 0");
  RBQ_NODE* node = search_cell(m_netlist, m_netlist->get_cell_from_atom_node_id(atom->get_id()),
                               search_id_of(src_iname, name), true);
  if (update_rbq_only()) {
    ZEP_CHECK(node != 0, "node != 0");
    mark_node(m_touched_nodes, node);
    return node;
  }
  // A node reused in a build is returned as it stands; flag_a and flag_b take effect only on
  // creation.
  if (node) return node;
  STA_NODE_INFO* node_info = MEM_NEW("ZEP", STA_NODE_INFO);
  ZEP_CHECK(node_info != 0, "node_info != 0");
  node = m_netlist->create_node(RBQ_REG_NODE, node_info, false, 0);
  ZEP_CHECK(node != 0 && node->is_reg_or_latch(), "node != 0");
  ZEP_CHECK(src_iname != 0, "src != 0");
  if (!name || !*name) {
    // Named after the source itself; the name's id lets the search of an update find the node
    // again.
    node_info->set_iname(src_iname);
  } else {
    node->create_synthesized_name(src_iname, name, flag_a, flag_b);
  }
  register_node_with_atom(node, atom);
  return node;
}

// Works like create_cell_reg_node but accepts a node of any kind in the cell, and leaves creation
// to create_io_port_nodes.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::find_cell_port_node(GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* src_iname,
                                                     const char* name, bool flag_a, bool flag_b) {
  ZEP_CHECK(atom != 0, "atom != 0");
  RBQ_NODE* node = search_cell(m_netlist, m_netlist->get_cell_from_atom_node_id(atom->get_id()),
                               search_id_of(src_iname, name), false);
  if (update_rbq_only()) {
    ZEP_CHECK(node != 0, "node != 0");
    mark_node(m_touched_nodes, node);
    return node;
  }
  if (node) return node;
  // flag_b arrives there as io_port, so it decides whether an I/O node or a combinational node is
  // created.
  return create_io_port_nodes(atom, src_iname, name, flag_a, flag_b);
}

// A build creates a node on each call without a search. The io_port flag selects the node kind,
// the node info type and the way it is filed, and an update must pass the same flag, because it
// selects where the node is looked for.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_io_port_nodes(GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* src_iname,
                                                      const char* name, bool flag_a, bool io_port) {
  ZEP_CHECK(atom != 0, "atom != 0");
  if (!update_rbq_only()) {
    RBQ_NODE* node;
    if (io_port) {
      STA_OPIN_NODE_INFO* node_info = MEM_NEW("ZEP", STA_OPIN_NODE_INFO);
      ZEP_CHECK(node_info != 0, "node_info != 0");
      node = m_netlist->create_node(RBQ_IO_NODE, node_info, false, 0);
      ZEP_CHECK(node != 0 && node->is_io_port(), "node != 0");
      ZEP_CHECK(src_iname != 0, "src != 0");
      node->create_synthesized_name(src_iname, name ? name : "", flag_a, true);
      register_io_port_node_with_atom(node, atom);
    } else {
      STA_NODE_INFO* node_info = MEM_NEW("ZEP", STA_NODE_INFO);
      ZEP_CHECK(node_info != 0, "node_info != 0");
      node = m_netlist->create_node(RBQ_COMB_NODE, node_info, false, 0);
      ZEP_CHECK(node != 0, "node != 0");
      ZEP_CHECK(src_iname != 0, "src != 0");
      node->create_synthesized_name(src_iname, name ? name : "", flag_a, false);
      register_node_with_atom(node, atom);
    }
    return node;
  }
  if (io_port) {
    const int32_t search_name_id = search_id_of(src_iname, name);
    ZEP_CHECK(search_name_id > 0, "search_name_id > 0");
    // I/O port nodes are looked up in their own range for the atom and not with search_cell,
    // matching their registration through register_io_port_node_with_atom.
    for (uint32_t id : m_netlist->get_io_port_node_range_from_atom_node_id(atom->get_id())) {
      RBQ_NODE* node = m_netlist->get_node_by_id(id);
      if (node && node->get_node_info() && sta_info(node)->get_iname_id() == search_name_id) {
        mark_node(m_touched_nodes, node);
        return node;
      }
    }
    // The name exists but no I/O port node of this atom carries it. An update cannot create the
    // node, so this is an error.
    ZEP_INTERNAL_ERROR("node != 0");
  }
  RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom->get_id());
  ZEP_CHECK(cell != 0, "cell != 0");
  const int32_t search_name_id = search_id_of(src_iname, name);
  ZEP_CHECK(search_name_id > 0, "search_name_id > 0");
  // No restriction to registers here, since the build branch files a combinational node.
  RBQ_NODE* node = search_cell(m_netlist, cell, search_name_id, false);
  ZEP_CHECK(node != 0, "node != 0");
  mark_node(m_touched_nodes, node);
  return node;
}

// ======== Edge lookups of the update-only modes ========

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::find_edge_between(RBQ_NODE* src_node, RBQ_NODE* dst_node) {
  ZEP_CHECK(src_node != NULL && dst_node != NULL, "src_node != NULL && dst_node != NULL");
  const uint32_t src_id = src_node->get_id();
  // Compares source ids within one group and returns the first hit, so of several parallel edges
  // from the same source the earliest in the group is found.
  auto find_in = [this, src_id](const RBQ_FANIN_EDGE_GROUP& group) -> RBQ_EDGE* {
    for (uint32_t id : group) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(id);
      if (edge && edge->get_src_node_id() == src_id) return edge;
    }
    return nullptr;
  };
  // Read through the const node: a lookup never gives a register its group storage.
  const RBQ_NODE* dst = dst_node;
  if (RBQ_EDGE* edge = find_in(dst->get_fanin_edges())) return edge;
  // The clock and synchronous groups are consulted for registers and latches only; for other nodes
  // the fanin group is the whole search.
  if (!dst->is_reg_or_latch()) return nullptr;
  if (RBQ_EDGE* edge = find_in(*dst->get_clock_edges())) return edge;
  return find_in(*dst->get_synch_edges());
}

// The type puts the likeliest group first, and the other groups still follow. Type 0 searches
// fanin, clock, synchronous; type 7 searches clock, fanin, synchronous; type 2, which is in
// neither list, searches synchronous, fanin, clock.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::find_fanin_edge_for_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* iterm,
                                                           DB_INPUT_PORT_TYPE edge_type) {
  ZEP_CHECK(node != 0, "node != 0");
  const RBQ_NODE* reader = node;
  const RBQ_FANIN_EDGE_GROUP& fanin = reader->get_fanin_edges();
  if (!reader->is_reg_or_latch()) return find_edge_in_range_for_iterm(fanin.begin(), fanin.end(), iterm);
  const RBQ_FANIN_EDGE_GROUP& clock = *reader->get_clock_edges();
  const RBQ_FANIN_EDGE_GROUP& synch = *reader->get_synch_edges();
  const RBQ_FANIN_EDGE_GROUP* order[3];
  if (is_asynchronous_lookup_type(edge_type)) {
    order[0] = &fanin, order[1] = &clock, order[2] = &synch;
  } else if (is_clock_lookup_type(edge_type)) {
    order[0] = &clock, order[1] = &fanin, order[2] = &synch;
  } else {
    order[0] = &synch, order[1] = &fanin, order[2] = &clock;
  }
  for (const RBQ_FANIN_EDGE_GROUP* group : order) {
    if (RBQ_EDGE* edge = find_edge_in_range_for_iterm(group->begin(), group->end(), iterm)) return edge;
  }
  return nullptr;
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::find_edge_in_range_for_iterm(ZEP_EDGE_GROUP_ITERATOR first,
                                                              ZEP_EDGE_GROUP_ITERATOR end, GNR_ATOM_ITERM* iterm) {
  for (ZEP_EDGE_GROUP_ITERATOR it = first; it != end; ++it) {
    RBQ_EDGE* edge = m_netlist->get_edge_by_id(*it);
    ZEP_CHECK(edge, "edge");
    RBQ_NODE* src_node = edge->get_src_node();
    // The edge is recognised by the input term bound to its source node. The term must be a real
    // one, because null would match the first source that has no term.
    if (src_node && src_node->get_iterm() == iterm) return edge;
  }
  return nullptr;
}

void ZEP_RECURSIVE_VISITOR::collect_fanin_edges_for_iterm(RBQ_NODE* node, GNR_ATOM_ITERM* iterm,
                                                          ZEP_EDGE_VECTOR& edges) {
  ZEP_CHECK(node != 0, "node != 0");
  const RBQ_NODE* reader = node;
  // For a register only the synchronous group is collected, so its clock and asynchronous edges
  // are left out, unlike in find_fanin_edge_for_iterm.
  const RBQ_FANIN_EDGE_GROUP& group = reader->is_reg_or_latch() ? *reader->get_synch_edges() : reader->get_fanin_edges();
  collect_edges_in_range_for_iterm(group.begin(), group.end(), iterm, edges);
}

void ZEP_RECURSIVE_VISITOR::collect_edges_in_range_for_iterm(ZEP_EDGE_GROUP_ITERATOR first, ZEP_EDGE_GROUP_ITERATOR end,
                                                             GNR_ATOM_ITERM* iterm, ZEP_EDGE_VECTOR& edges) {
  for (ZEP_EDGE_GROUP_ITERATOR it = first; it != end; ++it) {
    RBQ_EDGE* edge = m_netlist->get_edge_by_id(*it);
    ZEP_CHECK(edge, "edge");
    RBQ_NODE* src_node = edge->get_src_node();
    ZEP_CHECK(src_node != 0, "src_node != 0");
    // Matches are appended in group order and the vector is not cleared, so the caller must empty
    // it unless results are to accumulate.
    if (src_node->get_iterm() == iterm) edges.push_back(edge);
  }
}
