// A timing netlist of one million nodes and two million edges with delays: ids stay dense,
// lookups stay direct, and the time and bytes per object are printed for the record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "kvs_rbq/rbq_netlist.h"

TEST(RbqScale, MillionNodesTwoMillionEdgesWithDelays) {
  const uint32_t nodes = 1000000;
  const uint32_t edges = 2 * nodes;
  auto start = std::chrono::steady_clock::now();
  RBQ_NETLIST nl;
  for (uint32_t i = 0; i < nodes; ++i)
    nl.create_node(i % 8 == 0 ? RBQ_REG_NODE : RBQ_COMB_NODE, nullptr);
  auto nodes_done = std::chrono::steady_clock::now();
  for (uint32_t i = 0; i < edges; ++i) {
    // Node k drives k+1 and k+7 (wrapping): two fanouts and two fanins per node.
    uint32_t src = i / 2;
    uint32_t dst = (src + (i % 2 ? 7u : 1u)) % nodes;
    RBQ_EDGE* e = nl.create_edge(i % 2 ? 9662 : 2);
    e->set_src_node_id(src);
    e->set_dst_node_id(dst);
    nl.get_node_by_id(src)->get_fanout_edges().add(e);
    nl.get_node_by_id(dst)->get_fanin_edges().add(e);
    RBQ_DELAY* d = e->get_delay();
    RBQ_DELAY_LOCK lock(d);
    for (int32_t k = 0; k < 4; ++k) {
      d->set_delay(RBQ_CELL, static_cast<int32_t>(100 + k + (i & 63)), RBQ_MAX, RBQ_RR + k);
      d->set_delay(RBQ_CELL, static_cast<int32_t>(50 + k), RBQ_MIN, RBQ_RR + k);
    }
  }
  auto edges_done = std::chrono::steady_clock::now();
  ASSERT_EQ(nl.num_nodes(), nodes);
  ASSERT_EQ(nl.num_edges(), edges);
  EXPECT_EQ(nl.get_edge_by_id(edges - 1)->get_id(), edges - 1);
  EXPECT_EQ(nl.get_node_by_id(nodes - 1)->fanin_edges_size(), 2u);
  EXPECT_EQ(nl.get_edge_by_id(12345)->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_FF), 103 + (12345 & 63));

  double node_s = std::chrono::duration<double>(nodes_done - start).count();
  double edge_s = std::chrono::duration<double>(edges_done - nodes_done).count();
  double bytes = static_cast<double>(nl.storage_bytes());
  std::printf("rbq scale: %u nodes in %.3f s (%.0f ns/node), %u edges with delays in %.3f s (%.0f ns/edge)\n", nodes,
              node_s, node_s * 1e9 / nodes, edges, edge_s, edge_s * 1e9 / edges);
  std::printf("rbq scale: sizeof node %u, edge %u, delay %u bytes; storage %.1f MB (%.1f bytes per node + 2 edges)\n",
              static_cast<unsigned>(sizeof(RBQ_NODE)), static_cast<unsigned>(sizeof(RBQ_EDGE)),
              static_cast<unsigned>(sizeof(RBQ_DELAY)), bytes / 1e6, bytes / nodes);
}
