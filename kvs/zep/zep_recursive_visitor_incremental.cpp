// The incremental rebuild: the atom-id table, the grouping of logged atom ids into changed, added
// and deleted atoms, the removal of their timing cells, nodes, edges and auto-constraint records,
// the reconnection of inputs that lost their driver, the id tables and the consistency check.
#include <cstdio>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_nrv/jov_nrv.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_incremental.h"

using namespace zep_incremental;

namespace {

bool condense_id_space_on() {
  static const bool s_on =
      cfg_is_on("zep_condense_rbq_id_space_during_incremental_rbq_netlist_rebuilds", true);
  return s_on;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The atom-id table and the grouping

// The table takes the size of the netlist's own largest id as the walk below meets it (with
// room for an entry per atom reserved first), not the atom library's next free id: that id is
// process-wide and never falls, so one large design would size the table of every later call.
void ZEP_RECURSIVE_VISITOR::fill_atom_id_table() {
  GNR_ATOM_NETLIST* netlist = m_atom_netlist;
  if (!netlist) {
    if (!m_atom_vec || m_atom_vec->empty()) return;
    GNR_ATOM_NODE* first = (*m_atom_vec)[0];
    GNR_CHIP_DB_ENTRY* chip_entry = first ? first->get_chip_db_entry() : nullptr;
    if (!chip_entry) ZEP_INTERNAL_ERROR("chip_entry");
    netlist = chip_entry->get_atom_netlist();
    // The later steps walk the same atom netlist.
    m_atom_netlist = netlist;
    if (!netlist) return;
  }
  if (m_atom_of_id.empty()) m_atom_of_id.reserve(static_cast<size_t>(netlist->end_node_list() - netlist->begin_node_list()));
  for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it) {
    GNR_ATOM_NODE* atom = *it;
    if (!atom) continue;
    const uint32_t id = atom->get_id();
    if (m_atom_of_id.size() < static_cast<size_t>(id) + 1) m_atom_of_id.resize(static_cast<size_t>(id) + 1, nullptr);
    m_atom_of_id[id] = atom;
  }
}

void ZEP_RECURSIVE_VISITOR::scan_atom_netlist() {
  if (!m_atom_netlist) return;
  ZEP_CHECK(m_atom_id_vec != 0, "m_atom_id_vec != 0");
  for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
    GNR_ATOM_NODE* atom = *it;
    if (atom && atom->is_pll()) m_atom_id_vec->push_back(atom->get_id());
  }
}

void ZEP_RECURSIVE_VISITOR::group_atom_ids() {
  NRV_PROFILER profiler("ZEP", "zep_group_atom_ids", 0xFFFFFFFF, true);
  zep_debug("Grouping atom node ids into changed, added or deleted groups");
  ZEP_CHECK(m_atom_id_vec != 0, "m_atom_id_vec != 0");
  for (size_t i = 0; i < m_atom_id_vec->size(); ++i) {
    const uint32_t id = (*m_atom_id_vec)[i];
    const bool in_rbq = is_atom_id_in_rbq_netlist(id);
    const bool in_gnr = is_atom_id_in_gnr_netlist(id);
    if (in_rbq && in_gnr) {
      m_changed_atom_ids.insert(id);
    } else if (in_rbq) {
      m_deleted_atom_ids.insert(id);
    } else if (in_gnr) {
      m_added_atom_ids.insert(id);
    }
  }
}

bool ZEP_RECURSIVE_VISITOR::is_atom_id_in_rbq_netlist(uint32_t atom_id) {
  if (m_netlist->get_cell_from_atom_node_id(atom_id)) return true;
  return !m_netlist->get_io_port_node_range_from_atom_node_id(atom_id).empty();
}

// ---------------------------------------------------------------------------------------------
// Removal of changed and deleted atoms

void ZEP_RECURSIVE_VISITOR::remove_changed_and_deleted_atoms() {
  for (auto it = m_changed_atom_ids.begin(); it != m_changed_atom_ids.end(); ++it)
    remove_atom_from_rbq_netlist(*it);
  for (auto it = m_deleted_atom_ids.begin(); it != m_deleted_atom_ids.end(); ++it)
    remove_atom_from_rbq_netlist(*it);
  remove_dangling_fanout_edges();
}

void ZEP_RECURSIVE_VISITOR::remove_atom_from_rbq_netlist(uint32_t atom_id) {
  ZEP_EDGE_VECTOR edges_to_delete;
  if (RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom_id))
    remove_atom_cell(cell, edges_to_delete);
  remove_io_port_nodes(atom_id, edges_to_delete);
  RBQ_AUTO_CONSTRAINT_INFO_MGR* aci_mgr = m_netlist->get_auto_constraint_info_mgr();
  ZEP_CHECK(aci_mgr != 0, "aci_mgr != 0");
  RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(aci_mgr, atom_id);
  delete_collected_edges(edges_to_delete);
}

void ZEP_RECURSIVE_VISITOR::remove_atom_cell(RBQ_NETLIST_CELL* cell, ZEP_EDGE_VECTOR& edges_to_delete) {
  if (!cell) ZEP_INTERNAL_ERROR("cell");
  ZEP_NODE_VECTOR input_nodes, buried_nodes, output_nodes;
  walk_cell_port_lists(cell, input_nodes, buried_nodes, output_nodes);
  m_netlist->remove_cell_from_netlist(cell);
  detach_input_ic_edges(input_nodes);
  remove_input_nodes(input_nodes, edges_to_delete);
  remove_buried_nodes(buried_nodes, edges_to_delete);
  remove_output_nodes(output_nodes, edges_to_delete);
}

void ZEP_RECURSIVE_VISITOR::remove_io_port_nodes(uint32_t atom_id, ZEP_EDGE_VECTOR& edges_to_delete) {
  ZEP_NODE_VECTOR nodes;
  const RBQ_NODE_ID_RANGE range = m_netlist->get_io_port_node_range_from_atom_node_id(atom_id);
  for (uint32_t id : range) {
    RBQ_NODE* node = m_netlist->get_node_by_id(id);
    if (!node) continue;
    ZEP_CHECK(node->cast_to_io() != 0, "node->cast_to_io() != 0");
    nodes.push_back(node);
  }
  remove_output_nodes(nodes, edges_to_delete);
}

void ZEP_RECURSIVE_VISITOR::delete_collected_edges(ZEP_EDGE_VECTOR& edges_to_delete) {
  for (RBQ_EDGE* edge : edges_to_delete) {
    if (!edge) continue;
    m_netlist->delete_edge(edge);
    add_removed_edges(1);
  }
  edges_to_delete.clear();
}

void ZEP_RECURSIVE_VISITOR::walk_cell_port_lists(RBQ_NETLIST_CELL* cell, ZEP_NODE_VECTOR& input_nodes,
                                                 ZEP_NODE_VECTOR& buried_nodes,
                                                 ZEP_NODE_VECTOR& output_nodes) {
  ZEP_CHECK(cell != 0, "cell != 0");
  for (const uint32_t* it = cell->begin_input(); it != cell->end_input(); ++it)
    if (RBQ_NODE* node = m_netlist->get_node_by_id(*it)) input_nodes.push_back(node);
  for (const uint32_t* it = cell->begin_buried(); it != cell->end_buried(); ++it)
    if (RBQ_NODE* node = m_netlist->get_node_by_id(*it)) buried_nodes.push_back(node);
  for (const uint32_t* it = cell->begin_output(); it != cell->end_output(); ++it)
    if (RBQ_NODE* node = m_netlist->get_node_by_id(*it)) output_nodes.push_back(node);
}

// Besides its interconnect edge, a carry-in node of an adder chain takes the cell edges of the
// carry-skip pass (from labport and data-input nodes of other adders): those leave with the node,
// and their sources' fanout is cleaned up with the other dangling edges.
static RBQ_EDGE* input_ic_edge(RBQ_NETLIST* netlist, RBQ_NODE* node) {
  constexpr DB_INPUT_PORT_TYPE CARRY_IN = static_cast<DB_INPUT_PORT_TYPE>(2);
  const GNR_ATOM_ITERM* iterm = node->get_iterm();
  const bool carry_in = iterm && iterm->get_any_usage_as() == CARRY_IN;
  RBQ_EDGE* ic_edge = nullptr;
  uint32_t ic_edges = 0;
  for (uint32_t id : node->get_fanin_edges()) {
    RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    ZEP_CHECK(edge != 0, "edge != 0");
    if (carry_in && edge->get_delay()->get_delay_element() == ::RBQ_CELL) continue;
    ic_edge = edge;
    ++ic_edges;
  }
  ZEP_CHECK(ic_edges <= 1, "node->fanin_edges_size() == 1");
  return ic_edge;
}

void ZEP_RECURSIVE_VISITOR::detach_input_ic_edges(ZEP_NODE_VECTOR& input_nodes) {
  for (RBQ_NODE* node : input_nodes) {
    if (node->get_fanin_edges().empty()) continue;
    RBQ_EDGE* edge = input_ic_edge(m_netlist, node);
    if (!edge) continue;
    ZEP_CHECK(edge->get_delay()->get_delay_element() == ::RBQ_IC, "edge->get_delay()->get_delay_element() == ::RBQ_IC");
    ZEP_CHECK(edge->get_src_node() != 0, "edge->get_src_node() != 0");
    ZEP_CHECK(edge->get_dst_node() == node, "edge->get_dst_node() == node");
    // The edge stays in its source's fanout until the dangling edges are cleaned up.
    node->get_fanin_edges().remove(edge);
    edge->set_dst_node_id(RBQ_NO_ID);
    m_dangling_source_node_ids.insert(static_cast<int>(edge->get_src_node_id()));
  }
}

void ZEP_RECURSIVE_VISITOR::remove_input_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR& edges_to_delete) {
  for (RBQ_NODE* node : nodes) {
    clear_node_info_terms(node);
    for (uint32_t id : node->get_fanout_edges()) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(id);
      if (!edge) continue;
      ZEP_CHECK(edge->get_delay()->get_delay_element() == ::RBQ_CELL,
                "edge->get_delay()->get_delay_element() == ::RBQ_CELL");
      ZEP_CHECK(edge->get_dst_node() != 0, "edge->get_dst_node() != 0");
      ZEP_CHECK(edge->get_src_node() == node, "edge->get_src_node() == node");
      remove_from_fanin_groups(edge->get_dst_node(), edge);
      edge->set_src_node_id(RBQ_NO_ID);
      edge->set_dst_node_id(RBQ_NO_ID);
      edges_to_delete.push_back(edge);
    }
    note_foreign_sources(m_netlist, node, m_dangling_source_node_ids);
    m_revisit_node_ids.erase(static_cast<int>(node->get_id()));
    m_netlist->remove_node_from_netlist(node, node->get_atom_id());
    add_removed_nodes(1);
  }
}

void ZEP_RECURSIVE_VISITOR::remove_buried_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR& edges_to_delete) {
  remove_output_nodes(nodes, edges_to_delete);
}

void ZEP_RECURSIVE_VISITOR::remove_output_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR& edges_to_delete) {
  for (RBQ_NODE* node : nodes) {
    remove_fanout_node(m_netlist, node, node->get_atom_id(), edges_to_delete, m_dangling_source_node_ids,
                       [this](RBQ_NODE* dst) { m_revisit_node_ids.insert(static_cast<int>(dst->get_id())); });
    add_removed_nodes(1);
  }
}

uint32_t ZEP_RECURSIVE_VISITOR::remove_dangling_fanout_edges() {
  uint32_t removed = 0;
  for (auto it = m_dangling_source_node_ids.begin(); it != m_dangling_source_node_ids.end(); ++it) {
    if (RBQ_NODE* node = m_netlist->get_node_by_id(static_cast<uint32_t>(*it)))
      removed += node->clean_up_dangling_fanout_edges();
  }
  add_removed_edges(removed);
  return removed;
}

// ---------------------------------------------------------------------------------------------
// Id tables

void ZEP_RECURSIVE_VISITOR::add_ids_to_revisit_set() {
  if (!m_revisit_node_id_vec) return;
  // An id that names no node now (removed, or beyond the table) is skipped here: the rebuild
  // would otherwise hand it to a node it creates later.
  for (uint32_t id : *m_revisit_node_id_vec)
    if (m_netlist->get_node_by_id(id)) m_revisit_node_ids.insert(static_cast<int>(id));
}

// Both passes visit the terms of every node in id order, read through the netlist's info table;
// the info a few nodes ahead is fetched early, since on a large netlist each info is a cache miss
// of its own. A node with both terms is the internal error `both_terms_error`.
namespace {
constexpr uint32_t INFO_PREFETCH_DISTANCE = 8;

template <class VISIT>
void for_each_node_terms(RBQ_NETLIST* netlist, const char* both_terms_error, VISIT visit) {
  const uint32_t count = netlist->node_table_size();
  for (uint32_t id = 0; id < count; ++id) {
    __builtin_prefetch(netlist->get_node_info_by_id(id + INFO_PREFETCH_DISTANCE));
    const RBQ_NODE_INFO* info = netlist->get_node_info_by_id(id);
    if (!info) continue;
    GNR_ATOM_OTERM* oterm = info->get_oterm();
    GNR_ATOM_ITERM* iterm = info->get_iterm();
    if (oterm && iterm) ZEP_INTERNAL_ERROR(both_terms_error);
    visit(id, oterm, iterm);
  }
}
}  // namespace

void ZEP_RECURSIVE_VISITOR::refresh_oterm_rbq_node_ids() {
  // The writes land in the output terms, spread over the atom netlist: they are gathered first and
  // then written in node order with the terms a few writes ahead fetched early.
  std::vector<std::pair<GNR_ATOM_OTERM*, int32_t>> writes;
  for_each_node_terms(m_netlist, "iterm == 0", [&](uint32_t id, GNR_ATOM_OTERM* oterm, GNR_ATOM_ITERM*) {
    if (oterm) writes.emplace_back(oterm, static_cast<int32_t>(id));
  });
  constexpr size_t WRITE_AHEAD = 16;
  const size_t n = writes.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + WRITE_AHEAD < n) __builtin_prefetch(writes[i + WRITE_AHEAD].first, 1);
    writes[i].first->set_rbq_node_id(writes[i].second);
  }
}

void ZEP_RECURSIVE_VISITOR::rebuild_iterm_node_hash() {
  std::vector<std::pair<GNR_ATOM_ITERM*, int>> entries;
  for_each_node_terms(m_netlist, "oterm == 0", [&](uint32_t id, GNR_ATOM_OTERM*, GNR_ATOM_ITERM* iterm) {
    if (iterm) entries.emplace_back(iterm, static_cast<int>(id));
  });
  refill_iterm_table(entries);
}

// ---------------------------------------------------------------------------------------------
// Rebuilding

void ZEP_RECURSIVE_VISITOR::rebuild_changed_atoms() {
  ZEP_ATOM_VECTOR atoms;
  atoms.reserve(m_changed_atom_ids.size() + m_added_atom_ids.size());
  const size_t max_atom_id = m_atom_of_id.size();
  NRV_HASH_SET_LITE<unsigned int>* groups[2] = {&m_changed_atom_ids, &m_added_atom_ids};
  for (NRV_HASH_SET_LITE<unsigned int>* group : groups) {
    for (auto it = group->begin(); it != group->end(); ++it) {
      const size_t atom_id = *it;
      ZEP_CHECK(atom_id < max_atom_id, "atom_id < max_atom_id");
      if (m_atom_of_id[atom_id]) atoms.push_back(m_atom_of_id[atom_id]);
    }
  }
  build_or_update_rbq_netlist_for_atoms(&atoms);
}

void ZEP_RECURSIVE_VISITOR::revisit_changed_iterms() {
  // Visiting may add ids to the set (a rebuilt driver's removed fanout never does here, but a
  // family's operation might): walk a copy.
  std::vector<int> ids;
  ids.reserve(m_revisit_node_ids.size());
  for (auto it = m_revisit_node_ids.begin(); it != m_revisit_node_ids.end(); ++it) ids.push_back(*it);
  for (int id : ids) {
    RBQ_NODE* node = m_netlist->get_node_by_id(static_cast<uint32_t>(id));
    if (!node) continue;
    GNR_ATOM_ITERM* iterm = node->get_node_info() ? node->get_node_info()->get_iterm() : nullptr;
    ZEP_CHECK(iterm != 0, "iterm != 0");
    // A node the host names may still hold its interconnect edge: it is replaced by the edge
    // from the term's current driver, so that the input never ends with two.
    while (!node->get_fanin_edges().empty()) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(*node->begin_fanin());
      if (!edge) {
        node->get_fanin_edges().remove_id(*node->begin_fanin());
        continue;
      }
      m_netlist->delete_edge(edge);
      add_removed_edges(1);
    }
    visit_iterm(iterm, nullptr, true);
    // A driver that builds only when it is reached with a waiting edge (a pass-through PLL) is
    // built here, not by the rebuild of the changed atoms: the inputs it queued are walked now.
    visit_pending_iterms();
  }
}

void ZEP_RECURSIVE_VISITOR::condense_rbq_id_space() {
  if (!condense_id_space_on() || !m_rerun_id_space_steps) return;
  rebuild_iterm_node_hash();
  refresh_oterm_rbq_node_ids();
}

// ---------------------------------------------------------------------------------------------
// Consistency check

void ZEP_RECURSIVE_VISITOR::hash_changed_atom_ids() {
  m_logged_atom_ids.clear();
  if (!m_atom_id_vec) return;
  for (uint32_t id : *m_atom_id_vec) m_logged_atom_ids.insert(id);
}

void ZEP_RECURSIVE_VISITOR::check_untainted_atoms() {
  if (m_check_consistency) {
    hash_changed_atom_ids();
    RBQ_GNR_ATOM_HASH_MANAGER* gnr_connectivity_hash_mgr = m_netlist->get_gnr_atom_hash_manager();
    ZEP_CHECK(gnr_connectivity_hash_mgr != NULL, "gnr_connectivity_hash_mgr != NULL");
    if (m_atom_netlist) {
      for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
        GNR_ATOM_NODE* atom = *it;
        if (!atom || m_logged_atom_ids.contains(atom->get_id())) continue;
        if (!gnr_connectivity_hash_mgr->is_atom_unchanged(atom)) {
          char text[256];
          std::snprintf(text, sizeof(text),
                        "ZEP has detected a change in the untainted nodes of the GNR netlist for "
                        "atom_id=%d, its likely someone forgot to log an atom change correctly\n",
                        static_cast<int>(atom->get_id()));
          ZEP_INTERNAL_ERROR(text);
        }
      }
    }
  }
  rebuild_connectivity_hash();
}

void ZEP_RECURSIVE_VISITOR::rebuild_connectivity_hash() {
  if (!m_check_consistency) return;
  RBQ_GNR_ATOM_HASH_MANAGER* gnr_connectivity_hash_mgr = m_netlist->get_gnr_atom_hash_manager();
  ZEP_CHECK(gnr_connectivity_hash_mgr != NULL, "gnr_connectivity_hash_mgr != NULL");
  gnr_connectivity_hash_mgr->clear_hash();
  if (!m_atom_netlist) return;
  for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
    if (*it) gnr_connectivity_hash_mgr->add_gnr_atom_to_hash(*it);
  }
}
