// Checks of the timing netlist's storage: edges without a source, edges that do not join two
// nodes, and group entries whose ids lead nowhere. Tests run them on every finished netlist.
#include <string>
#include <vector>

#include "kvs_rbq/rbq_netlist.h"

// Each check walks a table by id from zero and skips ids whose lookup gives null, so unused slots
// are not findings. An edge reported here also appears in unjoined_edges, whose result
// dangling_ids appends to its own.
std::vector<uint32_t> RBQ_NETLIST::edges_without_source() const {
  std::vector<uint32_t> found;
  for (uint32_t id = 0; id < edge_table_size(); ++id) {
    const RBQ_EDGE* e = get_edge_by_id(id);
    if (e && !e->get_src_node()) found.push_back(id);
  }
  return found;
}

std::vector<uint32_t> RBQ_NETLIST::unjoined_edges() const {
  std::vector<uint32_t> found;
  for (uint32_t id = 0; id < edge_table_size(); ++id) {
    const RBQ_EDGE* e = get_edge_by_id(id);
    if (e && (!e->get_src_node() || !e->get_dst_node())) found.push_back(id);
  }
  return found;
}

std::vector<std::string> RBQ_NETLIST::dangling_ids() const {
  std::vector<std::string> found;
  for (uint32_t i = 0; i < node_table_size(); ++i) {
    RBQ_NODE* n = get_node_by_id(i);
    if (!n) continue;
    for (uint32_t id : n->get_fanout_edges()) {
      const RBQ_EDGE* e = get_edge_by_id(id);
      // The edge must also name this node as its source, so a complete edge listed under the wrong
      // node is reported.
      if (!e || !e->get_dst_node() || e->get_src_node() != n)
        found.push_back("node " + std::to_string(i) + " fanout edge " + std::to_string(id));
    }
    const RBQ_FANIN_EDGE_GROUP* groups[3] = {&n->get_fanin_edges(), n->get_synch_edges(), n->get_clock_edges()};
    for (const RBQ_FANIN_EDGE_GROUP* g : groups) {
      // Synch and clock groups may be null; findings from all three groups read "fanin edge".
      if (!g) continue;
      for (uint32_t id : *g) {
        const RBQ_EDGE* e = get_edge_by_id(id);
        if (!e || !e->get_src_node() || e->get_dst_node() != n)
          found.push_back("node " + std::to_string(i) + " fanin edge " + std::to_string(id));
      }
    }
  }
  // Catches open edges that no group lists. A listed one appears twice: edge 7 without a
  // destination in node 3's fanout gives "node 3 fanout edge 7" and "edge 7 open".
  for (uint32_t id : unjoined_edges()) found.push_back("edge " + std::to_string(id) + " open");
  return found;
}
