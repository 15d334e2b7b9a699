// The frame that every visit operation, block handler and edge creator shares: the opening of a
// visit (entry checks, "is the visited term's node built?", the hand-over of the waiting edge),
// and the wiring of an edge at its two ends.
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

// ======== The opening of a visit ========

bool ZEP_RECURSIVE_VISITOR::open_visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge,
                                       const ZEP_VISIT_OPENING& opening, std::source_location where) {
  check_visit_entry(atom, oterm, opening, where);
  return hand_over_if_built(oterm, waiting_edge, opening.built);
}

void ZEP_RECURSIVE_VISITOR::check_visit_entry(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                              const ZEP_VISIT_OPENING& opening, std::source_location where) {
  for (const ZEP_ENTRY_CHECK& check : opening.checks) {
    switch (check.what) {
      case ZEP_NO_MORE_CHECKS:
        return;
      case ZEP_GIVEN_ATOM:
        zep_check_at(atom != nullptr, check.text, where);
        break;
      case ZEP_GIVEN_TERM:
        zep_check_at(oterm != nullptr, check.text, where);
        break;
      case ZEP_GIVEN_TERM_AND_ATOM:
        zep_check_at(oterm != nullptr && atom != nullptr, check.text, where);
        break;
      case ZEP_GIVEN_NETLIST:
        zep_check_at(m_netlist != nullptr, check.text, where);
        break;
    }
  }
}

bool ZEP_RECURSIVE_VISITOR::hand_over_if_built(GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge, ZEP_BUILT_TEST built) {
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
  bool is_built = false;
  switch (built) {
    case ZEP_BUILT_IF_NODE:
      is_built = node != nullptr;
      break;
    case ZEP_BUILT_IF_NODE_OUTSIDE_UPDATE:
      is_built = node != nullptr && !update_rbq_only();
      break;
    case ZEP_BUILT_UNLESS_SHOULD_BUILD:
      // Without a term the answer is false only for a node that exists.
      is_built = !should_build_node(node, nullptr);
      break;
  }
  if (is_built) wire_edge_from_source(waiting_edge, node);
  return is_built;
}

// ======== Wiring ========

void ZEP_RECURSIVE_VISITOR::wire_edge_from_source(RBQ_EDGE* edge, RBQ_NODE* node) {
  if (edge == nullptr) return;
  node->get_fanout_edges().add(edge);
  edge->set_src_node_id(node->get_id());
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_edge(int32_t edge_type) {
  RBQ_EDGE* edge = m_netlist->create_edge(edge_type, nullptr, false, 0);
  ZEP_CHECK(edge != nullptr, "edge != 0");
  return edge;
}

void ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(RBQ_EDGE* edge, RBQ_NODE* node, ZEP_FANIN_GROUP group,
                                                     int32_t fanin_type) {
  edge->set_dst_node_id(node->get_id());
  if (group == ZEP_FANIN_PLAIN || !node->is_reg_or_latch()) {
    node->get_fanin_edges().add(edge);
    return;
  }
  switch (group) {
    case ZEP_FANIN_BY_TYPE:
      node->add_fanin_for_reg(edge, fanin_type);
      break;
    case ZEP_FANIN_SYNCH:
      node->add_synch_edge_for_reg(edge);
      break;
    case ZEP_FANIN_CLOCK:
      node->add_clock_edge_for_reg(edge);
      break;
    case ZEP_FANIN_PLAIN:
      break;
  }
}
