// The clock-constraint pass over the atoms the walk collected, the output-pin atom, the
// auto-constraint records of nodes and edges, and term jitter from the atom timing manager.
#include <cstdio>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "jov_mem/jov_mem.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace {

// The clock builder of each collected atom type; the builders belong to the families of the
// generation-five blocks.
struct ZEP_CLOCK_BUILDER {
  int32_t atom_type;
  void (ZEP_RECURSIVE_VISITOR::*build)(GNR_ATOM_NODE*);
};

// The lookup scans this table from the top, so the order of entries is free. A type the walk
// collects without an entry here makes the pass raise an internal error.
constexpr ZEP_CLOCK_BUILDER s_clock_builders[] = {
    {223, &ZEP_RECURSIVE_VISITOR::add_torvexv_lvds_rx_clock_constraint},
    {385, &ZEP_RECURSIVE_VISITOR::add_quendov_serdes_dpa_clock_constraint},
    {507, &ZEP_RECURSIVE_VISITOR::add_quendov_pcie_hip_clock_constraint},
    {535, &ZEP_RECURSIVE_VISITOR::add_quendov_hssi_rx_pcs_clock_constraint},
    {536, &ZEP_RECURSIVE_VISITOR::add_quendov_hssi_tx_pcs_clock_constraint},
    {544, &ZEP_RECURSIVE_VISITOR::add_quendov_hssi_mode_clock_constraint},
    {739, &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_rx_pcs10g_clock_constraint},
    {740, &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_tx_pcs10g_clock_constraint},
    {742, &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_rx_pcs8g_clock_constraint},
    {743, &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_tx_pcs8g_clock_constraint},
    {746, &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_pcie_hip_clock_constraint},
    {761, &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_deserializer_clock_constraint},
};

// Gives null for a type without an entry; otherwise the pointer refers to the static table and
// stays valid.
const ZEP_CLOCK_BUILDER* clock_builder_of(int32_t atom_type) {
  for (const ZEP_CLOCK_BUILDER& b : s_clock_builders)
    if (b.atom_type == atom_type) return &b;
  return nullptr;
}

// The record of one owner, zero but for the kind and the value.
RBQ_AUTO_CONSTRAINT_INFO* new_record(uint32_t kind, int32_t value) {
  RBQ_AUTO_CONSTRAINT_INFO* info = MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO);
  ZEP_CHECK(info != 0, "info != 0");
  info->kind = kind;
  info->gnr_kvs_delay_value = value;
  return info;
}

// Holds a new record until the manager has taken it: a record the manager refuses is freed
// while the error unwinds.
struct ZEP_RECORD_GUARD {
  RBQ_AUTO_CONSTRAINT_INFO* info;
  ~ZEP_RECORD_GUARD() {
    if (info) mem_tracked_delete(info);
  }
};

// Takes ownership of info as soon as it is called. After success the manager holds the record, so
// the returned pointer must not be deleted by the caller.
RBQ_AUTO_CONSTRAINT_INFO* add_record(RBQ_NETLIST* netlist, uint32_t key, RBQ_AUTO_CONSTRAINT_INFO* info) {
  ZEP_RECORD_GUARD guard{info};
  RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(netlist->get_auto_constraint_info_mgr(), key, info);
  // Must follow add_info: cleared earlier, a refused record would leak; not cleared at all, the
  // destructor would delete a record the manager now holds.
  guard.info = nullptr;
  return info;
}

// The four jitter queries in order and the jitter type each one gives.
constexpr int32_t s_jitter_queries[4][2] = {{3, 3}, {5, 0}, {4, 2}, {6, 1}};

}  // namespace

// ======== Clock-constraint pass ========

void ZEP_RECURSIVE_VISITOR::add_clock_constraint_flow() {
  // An update leaves out the builders but still empties the list below, so the atoms collected so
  // far do not carry over into a later pass.
  if (!update_rbq_only()) {
    // By index: a builder may not add to the list, but the pass must not depend on that.
    for (size_t k = 0; k < m_clock_constraint_atoms.size(); ++k) {
      GNR_ATOM_NODE* gnr_node = m_clock_constraint_atoms[k];
      ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
      const ZEP_CLOCK_BUILDER* builder = clock_builder_of(gnr_node->get_atom_type());
      if (!builder) {
        char text[512];
        std::snprintf(text, sizeof text, "Adding clock constraint flow is not supported for %s (ID: %d).",
                      OWQ_TRANSLATOR::get_debug_string_name(gnr_node->get_atom_type()),
                      static_cast<int>(gnr_node->get_id()));
        ZEP_INTERNAL_ERROR(text);
      } else {
        (this->*builder->build)(gnr_node);
      }
    }
  }
  // Swapping with an empty temporary also gives back the storage, which clear() would not promise.
  // The list holds plain pointers, so the atoms themselves live on.
  ZEP_ATOM_VECTOR().swap(m_clock_constraint_atoms);
}

// ======== Output-pin atom ========

void ZEP_RECURSIVE_VISITOR::build_opin_atom(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* oterm,
                                            RBQ_EDGE* original_visitor_wex_edge) {
  // No node is made here: the term's node must already exist, and the sole effect is to give the
  // waiting edge its source. Unlike in build_virtual_pin, a null edge is an error.
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");
  ZEP_CHECK(original_visitor_wex_edge, "original_visitor_wex_edge");
  RBQ_NODE* opin_node = m_netlist->get_rbq_node_from_oterm(oterm);
  ZEP_CHECK(opin_node != NULL, "opin_node != NULL");
  // Checks the link from the other side: the netlist led from term to node, and the node must name
  // the same term, or the edge would start at the wrong source.
  ZEP_CHECK(opin_node->get_oterm() == oterm, "opin_node->get_oterm() == oterm");
  wire_edge_from_source(original_visitor_wex_edge, opin_node);
}

// ======== Auto-constraint records ========

RBQ_AUTO_CONSTRAINT_INFO* ZEP_RECURSIVE_VISITOR::add_auto_constraint_info_for_node(RBQ_NODE* node, uint32_t kind,
                                                                                   int32_t value, uint32_t key) {
  ZEP_CHECK(node != 0, "node != 0");
  node->set_flag(0x1);
  RBQ_AUTO_CONSTRAINT_INFO* info = new_record(kind, value);
  info->node_id = static_cast<int32_t>(node->get_id());
  return add_record(m_netlist, key, info);
}

// Same steps as for a node, but the flag is 0x2 instead of 0x1, the id goes into edge_id, and the
// record is not handed back to the caller.
void ZEP_RECURSIVE_VISITOR::add_auto_constraint_info_for_edge(RBQ_EDGE* edge, uint32_t kind, int32_t value,
                                                              uint32_t key) {
  ZEP_CHECK(edge != 0, "edge != 0");
  edge->set_flag(0x2);
  RBQ_AUTO_CONSTRAINT_INFO* info = new_record(kind, value);
  info->edge_id = static_cast<int32_t>(edge->get_id());
  add_record(m_netlist, key, info);
}

void ZEP_RECURSIVE_VISITOR::add_auto_constraint_info_for_node_as_edge(RBQ_NODE* node, uint32_t kind, int32_t value,
                                                                     uint32_t key) {
  ZEP_CHECK(node != 0, "node != 0");
  node->set_flag(0x2);
  RBQ_AUTO_CONSTRAINT_INFO* info = new_record(kind, value);
  // A node's id goes into the edge field here, in line with the 0x2 flag, so a reader of edge_id
  // must not assume that it names an RBQ_EDGE.
  info->edge_id = static_cast<int32_t>(node->get_id());
  add_record(m_netlist, key, info);
}

// ======== Jitter from the timing manager ========

void ZEP_RECURSIVE_VISITOR::insert_iterm_jitter_for_node(RBQ_NODE* node, GNR_ATOM_ITERM* iterm, int32_t jitter_name) {
  // An update returns before the checks, so it gets by without a timing manager or a node.
  if (update_rbq_only()) return;
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
  ZEP_CHECK(node != 0, "node != 0");
  RBQ_JITTER_INFO_MANAGER* jitter = m_netlist->get_jitter_info_manager();
  for (const auto& q : s_jitter_queries) {
    int a = 0, b = 0, c = 0, d = 0;
    // A query without an answer is skipped on its own and the others still run, so one call
    // inserts between zero and four entries.
    if (!gumb_manager->get_routing_jitter(iterm, q[0], &a, &b, &c, &d)) continue;
    // Keeps the larger of the first two figures and the smaller of the last two. If query 5
    // answers 12, 15, 4 and 3, the entry has type 0 with 15 and 3.
    jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(jitter_name, q[1], a > b ? a : b, c < d ? c : d));
  }
}

// Mirrors the input-term version, with the same query table and the same merge, but takes its
// figures from get_clock_jitter instead of get_routing_jitter.
void ZEP_RECURSIVE_VISITOR::insert_oterm_jitter_for_node(RBQ_NODE* node, GNR_ATOM_OTERM* oterm, int32_t jitter_name) {
  if (update_rbq_only()) return;
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
  ZEP_CHECK(node != 0, "node != 0");
  RBQ_JITTER_INFO_MANAGER* jitter = m_netlist->get_jitter_info_manager();
  for (const auto& q : s_jitter_queries) {
    int a = 0, b = 0, c = 0, d = 0;
    if (!gumb_manager->get_clock_jitter(oterm, q[0], &a, &b, &c, &d)) continue;
    jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(jitter_name, q[1], a > b ? a : b, c < d ? c : d));
  }
}
