// Helpers of the OSK family suites: designs on the shipped OSK catalogue, run on the family
// host, and readers of the records the OSK handlers leave (clock records, jitter, auto-constraint
// records) and of single edges.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "family_test_fixture.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_managers.h"

// The head of an OSK test design: the device catalogue and the family.
inline std::string osk_design(const std::string& atoms) { return "include osk_catalogue.fx\nfamily 6\n" + atoms; }

// An output pin (atom `id`) that reads `source` ("<atom>.<out type>.<index>") on its data input:
// the walk visits it and so reaches the source.
inline std::string osk_sink(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 304 top|sink" + std::to_string(id) + "\n  bit 5\n  in 19 0 <- " + source +
         "\n  out 7 0\n";
}

// The head of a Prevan test design on its shipped catalogue, with a timing start point (atom 1);
// and a load (atom `id`, a Prevan other-atom) on `source`.
inline std::string prevan_design(const std::string& atoms) {
  return "include prevan_catalogue.fx\nfamily 30\natom 1 359 top|src\n  out 3 0\n" + atoms;
}
inline std::string prevan_sink(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 337 top|sink" + std::to_string(id) + "\n  in 12 0 <- " + source + "\n";
}

// A cell element that holds the same maximum and the same minimum on every transition.
inline ZEP_CELL osk_cell(int32_t max, int32_t min, int32_t unateness = RBQ_POS_UNATE) {
  return ZEP_CELL{{max, max, max, max}, {min, min, min, min}, unateness};
}
inline ZEP_CELL osk_cell_of(const RBQ_EDGE* edge) { return zep_cell_of(edge->get_delay()); }

// The one edge from src to dst; null (and a failure) when there is none or more than one.
inline RBQ_EDGE* osk_edge(ZEP_FAMILY_HOST& host, const RBQ_NODE* src, const RBQ_NODE* dst) {
  std::vector<RBQ_EDGE*> edges = host.edges(src, dst);
  EXPECT_EQ(edges.size(), 1u) << "edges from " << (src ? src->get_id() : RBQ_NO_ID) << " to "
                              << (dst ? dst->get_id() : RBQ_NO_ID);
  return edges.size() == 1 ? edges[0] : nullptr;
}

// Jitter records of a node as (name, type, upper, lower), in order.
typedef std::tuple<int32_t, int32_t, int32_t, int32_t> OSK_JITTER;
inline std::vector<OSK_JITTER> osk_jitter_of(const RBQ_NETLIST& netlist, const RBQ_NODE* node) {
  std::vector<OSK_JITTER> v;
  const RBQ_JITTER_INFO_MANAGER* jitter = netlist.get_jitter_info_manager();
  for (auto it = jitter->get_lower_bound_jitter_for_node(node); it != jitter->get_upper_bound_jitter_for_node(node);
       ++it) {
    v.emplace_back(it->second.name, it->second.type, it->second.upper, it->second.lower);
  }
  return v;
}

// Auto-constraint records of a key as (kind, node id, edge id, setup, hold), in order.
typedef std::tuple<uint32_t, int32_t, int32_t, int32_t, int32_t> OSK_RECORD;
inline std::vector<OSK_RECORD> osk_records_of(const RBQ_NETLIST& netlist, uint32_t key) {
  std::vector<OSK_RECORD> v;
  auto range = netlist.get_auto_constraint_info_mgr()->get_infos(key);
  for (auto it = range.first; it != range.second; ++it) {
    const RBQ_AUTO_CONSTRAINT_INFO& r = *it->second;
    v.emplace_back(r.kind, r.node_id, r.edge_id, r.int_setup_value, r.int_hold_value);
  }
  return v;
}

// The clock records of a node.
inline std::vector<const RBQ_PLL_CLOCK_INFO*> osk_clock_infos_of(const RBQ_NETLIST& netlist, const RBQ_NODE* node) {
  return netlist.get_pll_clock_info_manager()->get_pll_clk_infos(node);
}

// Every edge of the netlist as (id, source, destination, type): what an update-only run keeps.
inline std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>> osk_edge_ids(const RBQ_NETLIST& netlist) {
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>> v;
  for (uint32_t id = 0; id < netlist.edge_table_size(); ++id) {
    if (const RBQ_EDGE* e = netlist.get_edge_by_id(id))
      v.emplace_back(id, e->get_src_node_id(), e->get_dst_node_id(), e->get_edge_type());
  }
  return v;
}

// How many debug lines read exactly `text`.
inline size_t osk_debug_count(const std::string& text) {
  size_t n = 0;
  for (const MSG_DEBUG_LINE& line : msg_debug_lines())
    if (line.text == text) ++n;
  return n;
}

// Input terms of a DSP multiplier operand: one letter per bit, 'g' tied low, 's' driven by the
// source atom 1, '-' absent.
inline std::string mac_operand(int32_t type, const std::string& bits) {
  std::string text;
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '-') continue;
    text += "  in " + std::to_string(type) + " " + std::to_string(i) + (bits[i] == 'g' ? " gnd\n" : " <- 1.3.0\n");
  }
  return text;
}

// The (input type, index) of every input term with an edge into the node.
inline std::set<std::pair<int32_t, int32_t>> mac_sources_of(ZEP_FAMILY_HOST& host, const RBQ_NODE* node) {
  std::set<std::pair<int32_t, int32_t>> out;
  for (uint32_t id = 0; id < host.netlist().edge_table_size(); ++id) {
    const RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (!e || e->get_dst_node_id() != node->get_id()) continue;
    const RBQ_NODE* src = host.netlist().get_node_by_id(e->get_src_node_id());
    if (src && src->get_iterm()) out.emplace(src->get_iterm()->get_any_usage_as(), src->get_iterm()->get_index());
  }
  return out;
}
