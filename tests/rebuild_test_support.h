// Helpers of the rebuild suites: a visitor that shows the rebuild's sets, loading the rebuild
// fixture, and a form of the timing netlist that does not depend on node and edge ids, so that a
// rebuilt netlist can be compared with a fresh full build of the same design.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvs_rbq/rbq_dump.h"
#include "visitor_test_support.h"

class REBUILD_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit REBUILD_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
  NRV_HASH_SET_LITE<int>& revisit_ids() { return m_revisit_node_ids; }
  NRV_HASH_SET_LITE<int>& dangling_ids() { return m_dangling_source_node_ids; }
  NRV_HASH_SET_LITE<unsigned int>& changed_ids() { return m_changed_atom_ids; }
  NRV_HASH_SET_LITE<unsigned int>& added_ids() { return m_added_atom_ids; }
  NRV_HASH_SET_LITE<unsigned int>& deleted_ids() { return m_deleted_atom_ids; }
  NRV_HASH_LITE<GNR_ATOM_ITERM*, int>& iterm_hash() { return m_iterm_to_rbq_node_id_hash; }
  ZEP_ATOM_VECTOR& timing_graph_atoms() { return m_timing_graph_dump_atoms; }
};

inline std::string zep_read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline bool zep_file_exists(const std::string& path) {
  std::ifstream f(path);
  return f.good();
}

inline std::string zep_fixture_text(const char* name) {
  return zep_read_file(std::string(ZEP_FIXTURE_DIR) + "/" + name);
}

// A node without its ids: the dump line from its kind on, with the id lists of its groups cut.
inline std::string zep_node_key(const RBQ_NETLIST& nl, const RBQ_NODE* node) {
  if (!node) return "none";
  std::string line = rbq_dump_node(nl, *node);
  line = line.substr(line.find(' ', 5) + 1);  // drop "node <id> "
  const size_t groups = line.find(" fanin=");
  if (groups != std::string::npos) line = line.substr(0, groups);
  // Instance-name ids are handed out in creation order too: a rebuilt named node has a new one.
  const size_t iname = line.find(" iname=");
  if (iname != std::string::npos) line.erase(iname, line.find(' ', iname + 1) - iname);
  return line;
}

// Every node and edge of the netlist as sorted text without ids: an edge is named by its two
// end nodes' texts, its type, flags and delays.
inline std::vector<std::string> zep_netlist_shape(const RBQ_NETLIST& nl) {
  std::vector<std::string> lines;
  for (uint32_t i = 0; i < nl.node_table_size(); ++i) {
    const RBQ_NODE* n = nl.get_node_by_id(i);
    if (!n) continue;
    lines.push_back("node " + zep_node_key(nl, n) + " fanin=" + std::to_string(n->fanin_edges_size()) +
                    " fanout=" + std::to_string(n->fanout_edges_size()));
  }
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (!e) continue;
    std::string line = rbq_dump_edge(nl, *e);
    line = line.substr(line.find(" type="));
    lines.push_back("edge {" + zep_node_key(nl, e->get_src_node()) + "} -> {" + zep_node_key(nl, e->get_dst_node()) +
                    "}" + line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Fanout edges of live nodes whose destination is gone, and group entries naming missing edges.
inline std::vector<std::string> zep_dangling_edges(const RBQ_NETLIST& nl) {
  std::vector<std::string> found;
  for (uint32_t i = 0; i < nl.node_table_size(); ++i) {
    RBQ_NODE* n = nl.get_node_by_id(i);
    if (!n) continue;
    for (uint32_t id : n->get_fanout_edges()) {
      const RBQ_EDGE* e = nl.get_edge_by_id(id);
      if (!e || !e->get_dst_node() || e->get_src_node() != n)
        found.push_back("node " + std::to_string(i) + " fanout edge " + std::to_string(id));
    }
    const RBQ_FANIN_EDGE_GROUP* groups[3] = {&n->get_fanin_edges(), n->get_synch_edges(), n->get_clock_edges()};
    for (const RBQ_FANIN_EDGE_GROUP* g : groups) {
      if (!g) continue;
      for (uint32_t id : *g) {
        const RBQ_EDGE* e = nl.get_edge_by_id(id);
        if (!e || !e->get_src_node() || e->get_dst_node() != n)
          found.push_back("node " + std::to_string(i) + " fanin edge " + std::to_string(id));
      }
    }
  }
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (e && (!e->get_src_node() || !e->get_dst_node())) found.push_back("edge " + std::to_string(i) + " open");
  }
  return found;
}
