// The physical visitor's incremental rebuild and delay update: the visited-atom marks that let
// the arc model build again exactly the atoms to rebuild, the deletion of their cells with their
// Liberty constraints, edges collected over all deleted atoms and deleted in one batch, the walk
// through routing-element chain nodes to the input-term node to re-visit, and the PLL steps.
#include <cstdint>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_nrv/jov_nrv.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_physical_visitor.h"
#include "zep_recursive_visitor_incremental.h"

using namespace zep_incremental;

namespace {
constexpr int32_t ZEP_ROUTING_EDGE_TYPE = 9662;  // DB_MAX_INPUT_PORT_TYPE: no input port

bool is_chain_edge(const RBQ_EDGE* edge) { return zep_is_routing_chain_edge(edge); }

// An edge that an atom's timing arcs made. Routing edges are not: the visit of their input term
// makes them again, so they join no atoms.
bool is_arc_edge(const RBQ_EDGE* edge) {
  return edge->get_delay()->get_delay_element() == ::RBQ_CELL && !is_chain_edge(edge);
}

bool has_term(const RBQ_NODE* node) {
  const RBQ_NODE_INFO* info = node->get_node_info();
  return info && (info->get_iterm() || info->get_oterm());
}
}  // namespace

bool zep_is_routing_chain_edge(const RBQ_EDGE* edge) {
  return edge->get_delay()->get_delay_element() == ::RBQ_CELL && edge->get_edge_type() == ZEP_ROUTING_EDGE_TYPE;
}

// ---------------------------------------------------------------------------------------------
// Rebuild and update

void ZEP_PHYSICAL_VISITOR::rebuild_rbq_netlist_for_atoms() {
  NRV_PROFILER profiler("ZEP", "zep_rebuild_rbq_netlist_for_atoms", 0xFFFFFFFF, true);
  debug_rebuild_share();
  fill_atom_id_table();
  scan_atom_netlist();
  group_atom_ids();
  add_arc_neighbours_to_changed_atoms();
  mark_atoms_for_rebuild();
  const uint32_t cycles_broken = m_netlist->remove_scc();
  add_removed_edges(cycles_broken);
  remove_changed_and_deleted_atoms();
  add_ids_to_revisit_set();
  refresh_oterm_rbq_node_ids();
  rebuild_iterm_node_hash();
  rebuild_changed_atoms();
  revisit_changed_iterms();
  condense_rbq_id_space();
  if (cycles_broken > 0) update_interconnect_delays();
  update_pll_timing_for_atoms(&m_pll_atoms);
  create_pll_clock_infos(m_atom_vec);
  check_untainted_atoms();
}

void ZEP_PHYSICAL_VISITOR::mark_atoms_for_rebuild() {
  for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
    if (*it) m_visited_atoms[(*it)->get_id()] = true;
  }
  for (NRV_HASH_SET_LITE<unsigned int>* group : {&m_changed_atom_ids, &m_deleted_atom_ids, &m_added_atom_ids}) {
    for (auto it = group->begin(); it != group->end(); ++it) m_visited_atoms[*it] = false;
  }
}

// A cell edge between two atoms (a carry arc) is made by the atom whose arcs hold it, and the
// deletion of either atom's cell takes it away. Every atom joined to a rebuilt or deleted atom by
// such an edge is rebuilt with it, and so on along the chain, so that the edge is made again as a
// full build makes it. A load of a deleted atom is rebuilt too: the input that lost its driver
// may no longer be built at all (an IO buffer builds only its connected inputs).
void ZEP_PHYSICAL_VISITOR::add_arc_neighbours_to_changed_atoms() {
  std::vector<uint32_t> pending;
  for (NRV_HASH_SET_LITE<unsigned int>* group : {&m_changed_atom_ids, &m_deleted_atom_ids})
    for (auto it = group->begin(); it != group->end(); ++it) pending.push_back(*it);
  auto join = [&](const RBQ_NODE* other, uint32_t atom_id) {
    const uint32_t neighbour = m_netlist->get_atom_node_id_from_rbq_node(other);
    if (neighbour == RBQ_NO_ID || neighbour == atom_id || !is_atom_id_in_rbq_netlist(neighbour)) return;
    if (m_changed_atom_ids.contains(neighbour) || m_deleted_atom_ids.contains(neighbour)) return;
    if (!is_atom_id_in_gnr_netlist(neighbour)) return;
    m_changed_atom_ids.insert(neighbour);
    pending.push_back(neighbour);
  };
  for (auto it = m_deleted_atom_ids.begin(); it != m_deleted_atom_ids.end(); ++it) {
    const uint32_t atom_id = *it;
    ZEP_NODE_VECTOR inputs, buried, outputs;
    if (RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom_id))
      walk_cell_port_lists(cell, inputs, buried, outputs);
    for (uint32_t id : m_netlist->get_io_port_node_range_from_atom_node_id(atom_id))
      if (RBQ_NODE* node = m_netlist->get_node_by_id(id)) outputs.push_back(node);
    for (ZEP_NODE_VECTOR* list : {&buried, &outputs}) {
      for (RBQ_NODE* node : *list) {
        for (uint32_t id : node->get_fanout_edges()) {
          RBQ_EDGE* edge = m_netlist->get_edge_by_id(id);
          if (edge && edge->get_delay()->get_delay_element() == ::RBQ_IC && edge->get_dst_node())
            join(downstream_iterm_node(edge->get_dst_node()), atom_id);
        }
      }
    }
  }
  while (!pending.empty()) {
    const uint32_t atom_id = pending.back();
    pending.pop_back();
    RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom_id);
    if (!cell) continue;
    ZEP_NODE_VECTOR inputs, buried, outputs;
    walk_cell_port_lists(cell, inputs, buried, outputs);
    for (ZEP_NODE_VECTOR* list : {&inputs, &buried, &outputs}) {
      for (RBQ_NODE* node : *list) {
        for_each_fanin_edge(m_netlist, node, [&](RBQ_EDGE* edge) {
          if (is_arc_edge(edge)) join(edge->get_src_node(), atom_id);
        });
        for (uint32_t id : node->get_fanout_edges()) {
          RBQ_EDGE* edge = m_netlist->get_edge_by_id(id);
          if (edge && is_arc_edge(edge)) join(edge->get_dst_node(), atom_id);
        }
      }
    }
  }
}

void ZEP_PHYSICAL_VISITOR::update_rbq_netlist_for_atoms() {
  if (swap_fast_slow_delay_cache()) return;
  mark_atoms_for_update();
  ZEP_ATOM_VECTOR none;
  build_or_update_rbq_netlist_for_atoms(m_atom_vec ? m_atom_vec : &none);
  update_pll_timing_for_atoms(&m_pll_atoms);
  create_pll_clock_infos(m_atom_vec);
}

void ZEP_PHYSICAL_VISITOR::mark_atoms_for_update() {
  if (!m_atom_netlist) return;
  for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
    if (*it) m_visited_atoms[(*it)->get_id()] = true;
  }
  if (!m_atom_vec) return;
  for (GNR_ATOM_NODE* atom : *m_atom_vec) {
    if (atom) m_visited_atoms[atom->get_id()] = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Deletion

void ZEP_PHYSICAL_VISITOR::remove_changed_and_deleted_atoms() {
  for (auto it = m_changed_atom_ids.begin(); it != m_changed_atom_ids.end(); ++it) remove_atom_from_rbq_netlist(*it);
  for (auto it = m_deleted_atom_ids.begin(); it != m_deleted_atom_ids.end(); ++it) remove_atom_from_rbq_netlist(*it);
  delete_collected_edges(m_edges_to_delete);
  remove_dangling_fanout_edges();
}

void ZEP_PHYSICAL_VISITOR::remove_atom_from_rbq_netlist(uint32_t atom_id) {
  if (RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom_id)) remove_atom_cell(cell, m_edges_to_delete);
  remove_io_port_nodes(atom_id, m_edges_to_delete);
  RBQ_AUTO_CONSTRAINT_INFO_MGR* aci_mgr = m_netlist->get_auto_constraint_info_mgr();
  ZEP_CHECK(aci_mgr != 0, "aci_mgr != 0");
  RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(aci_mgr, atom_id);
}

void ZEP_PHYSICAL_VISITOR::remove_atom_cell(RBQ_NETLIST_CELL* cell, ZEP_EDGE_VECTOR& edges_to_delete) {
  if (!cell) ZEP_INTERNAL_ERROR("cell");
  delete_cell_edges_and_constraints(cell, &edges_to_delete);
  ZEP_NODE_VECTOR inputs, buried, outputs;
  walk_cell_port_lists(cell, inputs, buried, outputs);
  const uint32_t atom_id = cell->get_atom_id();
  m_netlist->remove_cell_from_netlist(cell);
  detach_input_ic_edges(inputs);
  for (RBQ_NODE* node : inputs) remove_routing_chain_into(node, edges_to_delete);
  check_buried_input_ic_edges(&buried, &edges_to_delete);
  delete_input_list_nodes(&inputs, &edges_to_delete, atom_id);
  delete_buried_list_nodes(&buried, &edges_to_delete, atom_id);
  delete_output_list_nodes(&outputs, &edges_to_delete, atom_id);
}

void ZEP_PHYSICAL_VISITOR::delete_cell_edges_and_constraints(RBQ_NETLIST_CELL* cell, ZEP_EDGE_VECTOR*) {
  if (!cell) ZEP_INTERNAL_ERROR("cell");
  if (!m_liberty_constraint_mgr || !m_liberty_constraint_mgr->get_in_use()) return;
  for (const uint32_t* id = cell->begin_buried(); id != cell->end_buried(); ++id) {
    RBQ_NODE* reg = m_netlist->get_node_by_id(*id);
    if (!reg || !reg->is_reg()) continue;
    const RBQ_FANIN_EDGE_GROUP* clocks = reg->get_clock_edges();
    RBQ_EDGE* clock_edge = clocks && clocks->size() > 0 ? m_netlist->get_edge_by_id(*clocks->begin()) : nullptr;
    RBQ_NODE* clock_node = clock_edge ? clock_edge->get_src_node() : nullptr;
    if (!clock_node) continue;
    const uint32_t clock_id = clock_node->get_id();
    auto erase_sources = [&](const RBQ_FANIN_EDGE_GROUP* group) {
      if (!group) return;
      for (uint32_t edge_id : *group) {
        RBQ_EDGE* e = m_netlist->get_edge_by_id(edge_id);
        RBQ_NODE* s = e ? e->get_src_node() : nullptr;
        if (s) m_liberty_constraint_mgr->erase_liberty_constraint_for_node_pair(s->get_id(), clock_id);
      }
    };
    erase_sources(&reg->get_fanin_edges());
    erase_sources(reg->get_synch_edges());
    for (uint32_t edge_id : reg->get_fanout_edges()) {
      RBQ_EDGE* e = m_netlist->get_edge_by_id(edge_id);
      RBQ_NODE* d = e ? e->get_dst_node() : nullptr;
      if (d) m_liberty_constraint_mgr->erase_liberty_constraint_for_node_pair(d->get_id(), clock_id);
    }
  }
}

// The interconnect fanin edge of a node in a deleted cell leaves its source's fanout with the
// dangling edges; a cell edge (an arc from another atom) is left to the node's deletion.
void ZEP_PHYSICAL_VISITOR::detach_ic_fanin_edge(RBQ_NODE* node, RBQ_EDGE* edge) {
  if (edge->get_delay()->get_delay_element() != ::RBQ_IC) return;
  ZEP_CHECK(edge->get_src_node() != 0, "edge->get_src_node() != 0");
  ZEP_CHECK(edge->get_dst_node() == node, "edge->get_dst_node() == node");
  edge->set_dst_node_id(RBQ_NO_ID);
  m_dangling_source_node_ids.insert(static_cast<int>(edge->get_src_node_id()));
}

void ZEP_PHYSICAL_VISITOR::detach_input_ic_edges(ZEP_NODE_VECTOR& input_list) {
  for (RBQ_NODE* node : input_list) {
    if (node->fanin_edges_size() == 0) continue;
    ZEP_CHECK(node->fanin_edges_size() == 1, "node->fanin_edges_size() == 1");
    RBQ_EDGE* edge = m_netlist->get_edge_by_id(*node->get_fanin_edges().begin());
    ZEP_CHECK(edge != 0, "edge != 0");
    detach_ic_fanin_edge(node, edge);
  }
}

void ZEP_PHYSICAL_VISITOR::check_buried_input_ic_edges(ZEP_NODE_VECTOR* buried_list, ZEP_EDGE_VECTOR*) {
  ZEP_CHECK(buried_list != 0, "buried_list != 0");
  for (RBQ_NODE* node : *buried_list) {
    std::vector<RBQ_EDGE*> fanin;
    for_each_fanin_edge(m_netlist, node, [&](RBQ_EDGE* edge) { fanin.push_back(edge); });
    for (RBQ_EDGE* edge : fanin) detach_ic_fanin_edge(node, edge);
  }
}

void ZEP_PHYSICAL_VISITOR::delete_input_list_nodes(ZEP_NODE_VECTOR* input_list, ZEP_EDGE_VECTOR* edges, uint32_t atom_id) {
  ZEP_CHECK(input_list != 0, "input_list != 0");
  for (RBQ_NODE* node : *input_list) {
    if (!node) continue;
    clear_node_info_terms(node);
    for (uint32_t id : node->get_fanout_edges()) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(id);
      if (!edge) continue;
      ZEP_CHECK(edge->get_delay()->get_delay_element() == ::RBQ_CELL,
                "edge->get_delay()->get_delay_element() == ::RBQ_CELL");
      ZEP_CHECK(edge->get_src_node() == node, "edge->get_src_node() == node");
      // An arc into another atom's node leaves that node's fanin with the edge.
      if (RBQ_NODE* dst = edge->get_dst_node()) remove_from_fanin_groups(dst, edge);
      edge->set_src_node_id(RBQ_NO_ID);
      edge->set_dst_node_id(RBQ_NO_ID);
      edges->push_back(edge);
    }
    note_foreign_sources(m_netlist, node, m_dangling_source_node_ids);
    m_revisit_node_ids.erase(static_cast<int>(node->get_id()));
    m_netlist->remove_node_from_netlist(node, atom_id);
    add_removed_nodes(1);
  }
}

void ZEP_PHYSICAL_VISITOR::delete_buried_list_nodes(ZEP_NODE_VECTOR* buried_list, ZEP_EDGE_VECTOR* edges,
                                                    uint32_t atom_id) {
  ZEP_CHECK(buried_list != 0, "buried_list != 0");
  delete_fanout_list_nodes(*buried_list, edges, atom_id);
}

void ZEP_PHYSICAL_VISITOR::delete_output_list_nodes(ZEP_NODE_VECTOR* output_list, ZEP_EDGE_VECTOR* edges,
                                                    uint32_t atom_id) {
  ZEP_CHECK(output_list != 0, "output_list != 0");
  delete_fanout_list_nodes(*output_list, edges, atom_id);
}

void ZEP_PHYSICAL_VISITOR::delete_fanout_list_nodes(ZEP_NODE_VECTOR& nodes, ZEP_EDGE_VECTOR* edges, uint32_t atom_id) {
  for (RBQ_NODE* node : nodes) {
    if (!node) continue;
    // The terms behind a chain that loses its driver are visited again, which makes the chain anew.
    for (uint32_t id : node->get_fanout_edges()) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(id);
      if (edge && is_chain_edge(edge) && edge->get_dst_node()) revisit_iterm_nodes_past_chain(edge->get_dst_node());
    }
    // An interconnect edge's load is found past the routing chain it feeds.
    remove_fanout_node(m_netlist, node, atom_id, *edges, m_dangling_source_node_ids,
                       [this](RBQ_NODE* dst) { revisit_downstream_iterm_node(dst); });
    add_removed_nodes(1);
  }
}

void ZEP_PHYSICAL_VISITOR::revisit_iterm_nodes_past_chain(RBQ_NODE* node) {
  // A chain never holds more nodes than the netlist: a longer walk has met a loop.
  const uint32_t bound = m_netlist->node_table_size();
  uint32_t steps = 0;
  ZEP_NODE_VECTOR pending{node};
  while (!pending.empty()) {
    RBQ_NODE* current = pending.back();
    pending.pop_back();
    if (++steps > bound) {
      const std::string text = mem_format("The routing chain from node %d loops", static_cast<int>(node->get_id()));
      ZEP_INTERNAL_ERROR(text.c_str());
    }
    if (current->get_node_info() && current->get_node_info()->get_iterm()) {
      m_revisit_node_ids.insert(static_cast<int>(current->get_id()));
      continue;
    }
    for (uint32_t id : current->get_fanout_edges()) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(id);
      if (edge && is_chain_edge(edge) && edge->get_dst_node()) pending.push_back(edge->get_dst_node());
    }
  }
}

void ZEP_PHYSICAL_VISITOR::remove_routing_chain_into(RBQ_NODE* node, ZEP_EDGE_VECTOR& edges_to_delete) {
  // The chain's nodes above the term's node, nearest first, while each feeds only the chain.
  ZEP_NODE_VECTOR chain;
  RBQ_NODE* current = node;
  while (current->fanin_edges_size() == 1) {
    RBQ_EDGE* edge = m_netlist->get_edge_by_id(*current->begin_fanin());
    RBQ_NODE* src = edge && is_chain_edge(edge) ? edge->get_src_node() : nullptr;
    if (!src || src == node || has_term(src) || src->is_reg_or_latch() || src->fanout_edges_size() != 1) break;
    chain.push_back(src);
    current = src;
  }
  for (RBQ_NODE* chain_node : chain) {
    remove_fanout_node(m_netlist, chain_node, m_netlist->get_atom_node_id_from_rbq_node(chain_node), edges_to_delete,
                       m_dangling_source_node_ids, [](RBQ_NODE*) {});
    add_removed_nodes(1);
  }
}

void ZEP_PHYSICAL_VISITOR::revisit_downstream_iterm_node(RBQ_NODE* node) {
  if (RBQ_NODE* iterm_node = downstream_iterm_node(node)) m_revisit_node_ids.insert(static_cast<int>(iterm_node->get_id()));
}

RBQ_NODE* ZEP_PHYSICAL_VISITOR::downstream_iterm_node(RBQ_NODE* node) {
  // A chain never holds more nodes than the netlist: a longer walk has met a loop.
  const uint32_t bound = m_netlist->node_table_size();
  uint32_t steps = 0;
  RBQ_NODE* current = node;
  while (current && !(current->get_node_info() && current->get_node_info()->get_iterm())) {
    const uint32_t num_fanouts = current->fanout_edges_size();
    if (num_fanouts == 0) return nullptr;
    ZEP_CHECK(num_fanouts == 1 || num_fanouts == 0, "num_fanouts == 1 || num_fanouts == 0");
    if (++steps > bound) {
      const std::string text =
          mem_format("The routing chain from node %d loops", static_cast<int>(node->get_id()));
      ZEP_INTERNAL_ERROR(text.c_str());
    }
    RBQ_EDGE* edge = m_netlist->get_edge_by_id(*current->get_fanout_edges().begin());
    current = edge ? edge->get_dst_node() : nullptr;
  }
  return current;
}

void ZEP_PHYSICAL_VISITOR::remove_io_port_nodes(uint32_t atom_id, ZEP_EDGE_VECTOR& edges_to_delete) {
  ZEP_NODE_VECTOR nodes;
  for (uint32_t id : m_netlist->get_io_port_node_range_from_atom_node_id(atom_id)) {
    RBQ_NODE* node = m_netlist->get_node_by_id(id);
    if (!node) continue;
    ZEP_CHECK(node->cast_to_io() != 0, "node->cast_to_io() != 0");
    nodes.push_back(node);
  }
  delete_output_list_nodes(&nodes, &edges_to_delete, atom_id);
}

void ZEP_PHYSICAL_VISITOR::delete_collected_edges(ZEP_EDGE_VECTOR& edges_to_delete) {
  for (RBQ_EDGE* edge : edges_to_delete) {
    if (!edge) continue;
    m_netlist->delete_edge(edge);
    add_removed_edges(1);
  }
  ZEP_EDGE_VECTOR().swap(edges_to_delete);
}

void ZEP_PHYSICAL_VISITOR::remove_input_nodes(ZEP_NODE_VECTOR&, ZEP_EDGE_VECTOR&) {
  ZEP_INTERNAL_ERROR("Unsupported function");
}
void ZEP_PHYSICAL_VISITOR::remove_buried_nodes(ZEP_NODE_VECTOR&, ZEP_EDGE_VECTOR&) {
  ZEP_INTERNAL_ERROR("Unsupported function");
}
void ZEP_PHYSICAL_VISITOR::remove_output_nodes(ZEP_NODE_VECTOR&, ZEP_EDGE_VECTOR&) {
  ZEP_INTERNAL_ERROR("Unsupported function");
}
