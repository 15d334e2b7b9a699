// The QuendoV DLL phase block and read-FIFO read-clock select, and the post-processors of
// model-built QuendoV atoms (DQS delay chain, clock control, LUT RAM) run end to end through the
// model-arc flow. Delays are worked out by hand from the parameters; jitter values come from the
// timing manager's rows, a row (a, b, c, d) giving the bounds max (a, b) and min (c, d).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "kvs_rbq/rbq_managers.h"
#include "quendov_blocks_test_support.h"

namespace {

// A fixed delay written by unateness: 1 the same-direction transitions, 2 the opposite ones, 0
// all four.
ZEP_CELL unate_cell(int32_t delay, int32_t unateness) {
  ZEP_CELL c{};
  for (int k = 0; k < 4; ++k) {
    const bool same_direction = k == 0 || k == 3;
    if (unateness == 0 || (unateness == 1) == same_direction) c.max[k] = c.min[k] = delay;
  }
  c.unateness = unateness == 1 ? RBQ_POS_UNATE : unateness == 2 ? RBQ_NEG_UNATE : RBQ_UNK_UNATE;
  return c;
}

}  // namespace

TEST(QuendoVDllPhaseBlock, DelayFromThePhaseSettingAndTheDllPeriod) {
  const std::string plain = "  p bool 234 0\n  p bool 559 0\n";
  struct CASE {
    const char* what;
    std::string dll, block;
    bool linked;
    int32_t from;  // the input of the edge
    ZEP_CELL delay;
  } cases[] = {
      // 16 / 8 x 2500 (no parameter 55: 8 steps).
      {"phase 16 of 8", "  p time 2 2500ps\n", plain + "  p int 324 16\n  p enum 90 1\n", true, 3079, unate_cell(5000, 1)},
      {"inverted phase", "  p time 2 2500ps\n", plain + "  p int 324 16\n  p enum 90 0\n", true, 3079, unate_cell(5000, 2)},
      // 3 / 4 x 2500 = 1875; 1 / 3 x 1000 = 333.3, truncated.
      {"4 steps", "  p time 2 2500ps\n  p uint 55 4\n", plain + "  p int 324 3\n  p enum 90 1\n", true, 3079,
       unate_cell(1875, 1)},
      {"truncated", "  p time 2 1ns\n  p uint 55 3\n", plain + "  p int 324 1\n  p enum 90 1\n", true, 3079,
       unate_cell(333, 1)},
      // A DLL without phase steps adds no phase.
      {"no steps", "  p time 2 2500ps\n  p uint 55 0\n", plain + "  p int 324 16\n  p enum 90 1\n", true, 3079,
       unate_cell(0, 1)},
      // The phase-control input sets the phase: neither the phase nor the DLL is read.
      {"phase control", "", "  p bool 234 1\n  p bool 559 0\n", true, 3079, unate_cell(0, 1)},
      // No DLL behind the delay block: no delay, and the edge stays positive whatever parameter 90
      // says.
      {"no DLL", "", plain + "  p int 324 16\n  p enum 90 0\n", false, 3079, unate_cell(0, 1)},
      {"DQS setting", "", "  p bool 234 0\n  p bool 559 1\n", true, 556, unate_cell(0, 1)},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    QUENDOV_HOST host(dll_design(c.dll, c.block, c.linked));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(5, 384);
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(out->is_reg_or_latch());
    ASSERT_EQ(host.edge_types_into(out), std::vector<int32_t>{c.from});
    EXPECT_EQ(zep_cell_of(host.netlist().get_edge_by_id(host.edge_ids_into(out)[0])->get_delay()), c.delay);
  }
}

TEST(QuendoVReadFifoSelect, ClockInputsByFifoModeAndPhysicalClockSource) {
  const std::string none;  // no physical clock source
  struct CASE {
    const char* what;
    std::vector<std::string> sources;
    std::string fifo;
    std::vector<bool> connected;
    std::vector<int> edges;  // indices of the clock inputs with an edge
  } cases[] = {
      {"no IR FIFO", {clock_source(3), clock_source(0), none, clock_source(1)}, "", {true, true, true, true}, {0, 1, 2, 3}},
      {"mode 2", {clock_source(3), clock_source(0), none, clock_source(1)}, "  p enum 5019 2\n", {true, true, true, true},
       {0, 1, 2, 3}},
      // Mode 1: a source without a physical clock source passes; the first of kind 0 passes and
      // ends the pass.
      {"mode 1", {none, clock_source(3), clock_source(0), clock_source(0)}, "  p enum 5019 1\n", {true, true, true, true},
       {0, 2}},
      {"mode 0", {clock_source(0), none, clock_source(3), none}, "  p enum 5019 0\n", {true, true, true, true}, {1, 2}},
      {"mode 1, unconnected input", {none, none, clock_source(0), none}, "  p enum 5019 1\n", {true, false, true, true},
       {0, 2}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    QUENDOV_HOST host(fifo_design(c.sources, c.fifo, c.connected));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(6, 384);
    ASSERT_NE(out, nullptr);
    std::vector<int> edges;
    for (int i = 0; i < 4; ++i) {
      RBQ_EDGE* e = host.edge_from(6, 3079, out, i);
      if (e == nullptr) continue;
      edges.push_back(i);
      EXPECT_EQ(zep_cell_of(e->get_delay()), unate_cell(0, 0)) << i;
    }
    EXPECT_EQ(edges, c.edges);
  }
}

namespace {

using JITTER = std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>;

JITTER jitter_of(QUENDOV_HOST& host, const RBQ_NODE* node) {
  JITTER out;
  if (node == nullptr) return out;
  const RBQ_JITTER_INFO_MANAGER* m = host.netlist().get_jitter_info_manager();
  for (auto it = m->get_lower_bound_jitter_for_node(node); it != m->get_upper_bound_jitter_for_node(node); ++it) {
    out.emplace_back(it->second.name, it->second.type, it->second.upper, it->second.lower);
  }
  return out;
}

}  // namespace

TEST(QuendoVPostprocess, DqsDelayChainZeroDelayPathIntoTheChainOutput) {
  // Read through its output 260, or first through the observable output 524: the path from the
  // DQS input always ends in the node of output 260.
  for (const bool observable_first : {false, true}) {
    SCOPED_TRACE(observable_first);
    QUENDOV_HOST host(postprocess_design(8, observable_first ? std::vector<std::string>{"20.524.0", "20.260.0"}
                                                             : std::vector<std::string>{"20.260.0"}));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* chain = host.onode(20, 260);
    ASSERT_NE(chain, nullptr);
    RBQ_EDGE* e = host.edge_from(20, 556, chain);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(zep_cell_of(e->get_delay()), unate_cell(0, 0));
    // The observable output keeps the one edge of its arc.
    if (observable_first) {
      EXPECT_EQ(host.edges(host.inode(20, 556), host.onode(20, 524)).size(), 1u);
    }
  }
}

TEST(QuendoVPostprocess, ClockControlAndLutRamJitterInFamily17) {
  struct CASE {
    const char* what;
    int32_t netlist;
    std::string more;
    JITTER clock_out, port_a, port_b;
  } cases[] = {
      {"family 17", 17, "", {{12, 3, 30, 40}}, {{12, 3, 32, 42}}, {{12, 3, 31, 41}}},
      {"family 8", 8, "", {}, {}, {}},
      {"no local-routing jitter", 17, "switch sta_annotate_local_routing_jitter off\n", {{12, 3, 30, 40}}, {}, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    QUENDOV_HOST host(postprocess_design(c.netlist, {"21.22.0", "22.41.0", "22.42.0"}, c.more));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(jitter_of(host, host.onode(21, 22)), c.clock_out);
    EXPECT_EQ(jitter_of(host, host.onode(22, 41)), c.port_a);
    EXPECT_EQ(jitter_of(host, host.onode(22, 42)), c.port_b);
  }
}
