// Node and edge steps that the core's incremental rebuild and the physical visitor's share.
#pragma once

#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_hash_set_lite_sys.h"
#include "zep_check.h"

namespace zep_incremental {

// Clears the terms the node info binds, so that no term names the node any more.
inline void clear_node_info_terms(RBQ_NODE* node) {
  RBQ_NODE_INFO* info = node->get_node_info();
  if (!info) return;
  if (info->get_oterm()) info->set_oterm_of(node, nullptr);
  if (info->get_iterm()) info->set_iterm_of(node, nullptr);
}

// Takes the edge out of every fanin group of its destination (a register files its fanin in
// three groups).
inline void remove_from_fanin_groups(RBQ_NODE* dst, RBQ_EDGE* edge) {
  dst->get_fanin_edges().remove(edge);
  if (RBQ_FANIN_EDGE_GROUP* synch = dst->get_synch_edges()) synch->remove(edge);
  if (RBQ_FANIN_EDGE_GROUP* clock = dst->get_clock_edges()) clock->remove(edge);
}

template <class F>
inline void for_each_fanin_edge(RBQ_NETLIST* netlist, RBQ_NODE* node, F&& f) {
  const RBQ_FANIN_EDGE_GROUP* groups[3] = {&node->get_fanin_edges(), node->get_synch_edges(),
                                           node->get_clock_edges()};
  for (const RBQ_FANIN_EDGE_GROUP* group : groups) {
    if (!group) continue;
    for (uint32_t id : *group) {
      if (RBQ_EDGE* edge = netlist->get_edge_by_id(id)) f(edge);
    }
  }
}

// Every surviving node outside the removed ones that drives a removed node keeps an edge without
// destination in its fanout: it is cleaned up with the dangling edges. (Edges into buried,
// output and IO-port nodes from other atoms are not reached through the removed nodes' fanout.)
inline void note_foreign_sources(RBQ_NETLIST* netlist, RBQ_NODE* node,
                                 NRV_HASH_SET_LITE<int>& dangling_source_node_ids) {
  for_each_fanin_edge(netlist, node, [&](RBQ_EDGE* edge) {
    RBQ_NODE* src = edge->get_src_node();
    if (src && src != node) dangling_source_node_ids.insert(static_cast<int>(src->get_id()));
  });
}

// Takes a node of a removed atom out of the netlist: each fanout edge leaves its destination's
// fanin and is queued for deletion (an interconnect edge's destination goes to `revisit_ic_dst`,
// so that its input term is visited again), and the node leaves the dangling-source list.
template <class EDGES, class REVISIT>
inline void remove_fanout_node(RBQ_NETLIST* netlist, RBQ_NODE* node, uint32_t atom_id, EDGES& edges_to_delete,
                               NRV_HASH_SET_LITE<int>& dangling_source_node_ids, REVISIT&& revisit_ic_dst) {
  clear_node_info_terms(node);
  for (uint32_t id : node->get_fanout_edges()) {
    RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    if (!edge) continue;
    ZEP_CHECK(edge->get_src_node() == node, "edge->get_src_node() == node");
    RBQ_NODE* dst = edge->get_dst_node();
    const int32_t element = edge->get_delay()->get_delay_element();
    if (element == ::RBQ_CELL) {
      if (dst) remove_from_fanin_groups(dst, edge);
    } else if (element == ::RBQ_IC) {
      if (dst) {
        remove_from_fanin_groups(dst, edge);
        revisit_ic_dst(dst);
      }
    } else {
      ZEP_INTERNAL_ERROR("Invalid delay element type");
    }
    edge->set_src_node_id(RBQ_NO_ID);
    edge->set_dst_node_id(RBQ_NO_ID);
    edges_to_delete.push_back(edge);
  }
  note_foreign_sources(netlist, node, dangling_source_node_ids);
  dangling_source_node_ids.erase(static_cast<int>(node->get_id()));
  netlist->remove_node_from_netlist(node, atom_id);
}

}  // namespace zep_incremental
