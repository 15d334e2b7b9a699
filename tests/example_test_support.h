// Helpers of the shipped examples' suites: the update-only runs after a change of device data,
// and a change of one arc for the rebuild oracle.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kaldo_test_support.h"

// An edge that the change of device data makes one picosecond slower: the atom and the input
// (with its term index) it comes from, the output (type, index) it ends at, and its catalogue
// values before the change.
struct ZEP_SLOWED_EDGE {
  uint32_t atom;
  int32_t input;
  int32_t out_type;
  int32_t max;
  int32_t min;
  int out_index = 0;
  int input_index = 0;
};

// For the update-only modes 2 and 3, each after a full build of the design at `path` and a change
// of device data (slow_down_device_data): the run keeps every node and edge id and every record,
// leaves no dangling id, and rewrites each listed edge one picosecond slower; `more` checks the
// host after the run.
inline void expect_update_only_runs_rewrite_the_delays(const std::string& path, const std::vector<ZEP_SLOWED_EDGE>& edges,
                                                       const std::function<void(KALDO_HOST&)>& more = nullptr) {
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    KALDO_HOST host(path);
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> shape = dump_without_values(host);
    const size_t records = record_count(host);
    slow_down_device_data(host.design());
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), shape);
    EXPECT_EQ(record_count(host), records);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
    for (const ZEP_SLOWED_EDGE& e : edges) {
      RBQ_EDGE* edge = host.edge_from(e.atom, e.input, host.onode(e.atom, e.out_type, e.out_index), e.input_index);
      ASSERT_NE(edge, nullptr) << e.atom << " " << e.input;
      EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(e.max + 1, e.min + 1)) << e.atom << " " << e.input;
    }
    if (more) more(host);
  }
}

// A change of device data for the rebuild oracle: one arc of one atom gets `max` and `min` on
// every transition.
inline std::function<void(FX_DESIGN&)> zep_set_arc(uint32_t atom, GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to,
                                                   int32_t max, int32_t min) {
  return [=](FX_DESIGN& d) {
    GNR_ATOM_ARC_ROW row;
    row.kind = kind;
    row.from = from;
    row.to = to;
    row.set_all(max, min);
    d.netlist().get_atom(atom)->set_arc(row);
  };
}

// An interconnect update after a full build of the design at `path`, with a new interconnect
// delay on one input term (atom, input type): the netlist keeps its shape and the term's edge
// takes the new delay.
inline void expect_interconnect_update_rewrites_the_interconnect_delays_only(const std::string& path, uint32_t atom,
                                                                            int32_t input) {
  KALDO_HOST host(path);
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> shape = dump_without_values(host);
  host.iterm(atom, input)->set_delay(same_ic_delay(91, 81));
  ASSERT_EQ(host.update_interconnects(), "");
  EXPECT_EQ(dump_without_values(host), shape);
  const RBQ_EDGE* e = host.netlist().get_edge_by_id(*host.inode(atom, input)->begin_fanin());
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 91);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, 5), 81);
}
