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

// The host of the rebuild suites: its delays live in a memory segment that outlasts the timing
// netlist, whose destruction still reads the node delays it holds.
struct ZEP_LASTING_SEGMENT {
  MEM_SEGMENT lasting_segment;
};
class REBUILD_HOST : public ZEP_LASTING_SEGMENT, public ZEP_TEST_HOST {
 public:
  REBUILD_HOST() { args().segment = &lasting_segment; }
  explicit REBUILD_HOST(const char* fx_text) : ZEP_TEST_HOST(fx_text) { args().segment = &lasting_segment; }
  void refill() {
    ZEP_TEST_HOST::refill();
    args().segment = &lasting_segment;
  }
};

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
  ZEP_ATOM_VECTOR& atom_of_id() { return m_atom_of_id; }
  GNR_ATOM_NETLIST* atom_netlist() { return m_atom_netlist; }
};

// Text mode: debug files are text files, with the platform's line ends.
inline std::string zep_read_file(const std::string& path) {
  std::ifstream f(path);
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
  std::vector<std::string> keys(nl.node_table_size(), "none");
  for (uint32_t i = 0; i < nl.node_table_size(); ++i) {
    const RBQ_NODE* n = nl.get_node_by_id(i);
    if (!n) continue;
    keys[i] = zep_node_key(nl, n);
    lines.push_back("node " + keys[i] + " fanin=" + std::to_string(n->fanin_edges_size()) +
                    " fanout=" + std::to_string(n->fanout_edges_size()));
  }
  auto key = [&](uint32_t id) -> const std::string& {
    static const std::string none = "none";
    return id < keys.size() ? keys[id] : none;
  };
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (!e) continue;
    std::string line = rbq_dump_edge(nl, *e);
    line = line.substr(line.find(" type="));
    lines.push_back("edge {" + key(e->get_src_node_id()) + "} -> {" + key(e->get_dst_node_id()) + "}" + line);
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
