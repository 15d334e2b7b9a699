// The BDL and Galvorn designs after their first build: update-only runs (modes 2 and 3) after a
// change of every device row keep every node and edge and rewrite every delay the handlers
// built (the RAM block's address, memory and read-enable edges among them) without a second
// clock record; an incremental rebuild after changed and removed atoms equals a fresh build;
// the interconnect update rewrites only interconnect delays.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bdl_test_support.h"
#include "kvs_rbq/rbq_dump.h"

namespace {

constexpr int32_t SHIFT = 100000;

// Every device row and register timing value of the design's atom types, moved by SHIFT.
void shift_device_data(FX_DESIGN& design) {
  for (int32_t type = 0; type < 64; ++type) {
    const GNR_ATOM_TYPE_INFO* known = design.netlist().find_type(type);
    if (known == nullptr) continue;
    GNR_ATOM_TYPE_INFO* info = design.netlist().get_or_create_type(type);
    std::vector<GNR_ATOM_ARC_ROW> rows = info->arcs().rows();
    for (GNR_ATOM_ARC_ROW& row : rows) {
      for (int k = 0; k < 4; ++k) {
        if (row.max[k] != GNR_ILLEGAL_KVS_DELAY) row.max[k] += SHIFT;
        if (row.min[k] != GNR_ILLEGAL_KVS_DELAY) row.min[k] += SHIFT;
      }
      info->arcs().set(row);
    }
    const std::vector<std::pair<uint64_t, int32_t>> values = info->port_timing_values().entries();
    for (const auto& v : values) info->port_timing_values().set(v.first, v.second + SHIFT);
  }
}

// The netlist without its delays: every node line up to its micro delays, every edge's id, ends
// and type, and the records' counts.
std::string structure(const RBQ_NETLIST& nl) {
  std::ostringstream s;
  for (uint32_t i = 0; i < nl.node_table_size(); ++i) {
    const RBQ_NODE* n = nl.get_node_by_id(i);
    if (!n) continue;
    std::string line = rbq_dump_node(nl, *n);
    s << line.substr(0, line.find(" micro=")) << " fanin=" << n->fanin_edges_size() << " fanout=" << n->fanout_edges_size()
      << "\n";
  }
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (e) s << "edge " << i << " " << e->get_src_node_id() << "->" << e->get_dst_node_id() << " " << e->get_edge_type() << "\n";
  }
  s << "clock infos " << nl.get_pll_clock_info_manager()->size() << " jitter " << nl.get_jitter_info_manager()->size()
    << " tccs " << nl.get_tccs() << "\n";
  return s.str();
}

struct EDGE_VALUES {
  bool has_cell, has_ic;
  std::vector<int32_t> cell, ic;
};

std::vector<EDGE_VALUES> edge_values(const RBQ_NETLIST& nl) {
  std::vector<EDGE_VALUES> values(nl.edge_table_size());
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (!e) continue;
    const RBQ_DELAY* d = e->get_delay();
    values[i].has_cell = d->has_element(RBQ_CELL);
    values[i].has_ic = d->has_element(RBQ_IC);
    for (int32_t corner : {RBQ_MAX, RBQ_MIN})
      for (int k = 0; k < 4; ++k) {
        values[i].cell.push_back(d->get_delay(RBQ_CELL, corner, RBQ_RR + k));
        values[i].ic.push_back(d->get_delay(RBQ_IC, corner, RBQ_RR + k));
      }
  }
  return values;
}

struct DESIGN_CASE {
  const char* file;
  uint32_t mode;
};

void PrintTo(const DESIGN_CASE& c, std::ostream* os) { *os << c.file << " mode " << c.mode; }

class BdlUpdateOnly : public ::testing::TestWithParam<DESIGN_CASE> {};

TEST_P(BdlUpdateOnly, KeepsEveryIdAndRewritesEveryDelayTheHandlersBuilt) {
  ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/" + GetParam().file);
  ASSERT_EQ(host.run_full(), "");
  const std::string before = structure(host.netlist());
  const std::vector<EDGE_VALUES> old_values = edge_values(host.netlist());

  shift_device_data(host.design());
  ASSERT_EQ(host.run_update(GetParam().mode), "");
  EXPECT_EQ(structure(host.netlist()), before);

  const std::vector<EDGE_VALUES> new_values = edge_values(host.netlist());
  uint32_t cell_edges = 0;
  for (uint32_t id = 0; id < new_values.size(); ++id) {
    const RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (!e) continue;
    SCOPED_TRACE(rbq_dump_edge(host.netlist(), *e));
    const bool interconnect = e->get_edge_type() == DB_MAX_INPUT_PORT_TYPE && e->get_dst_node()->get_iterm() != nullptr;
    if (old_values[id].has_cell) {
      ++cell_edges;
      for (size_t k = 0; k < 8; ++k) EXPECT_NE(new_values[id].cell[k], old_values[id].cell[k]) << "cell value " << k;
    }
    if (interconnect) {
      EXPECT_EQ(new_values[id].ic, old_values[id].ic);  // no interconnect data changed
    } else if (old_values[id].has_ic) {
      for (size_t k = 0; k < 8; ++k) EXPECT_NE(new_values[id].ic[k], old_values[id].ic[k]) << "ic value " << k;
    }
  }
  EXPECT_GT(cell_edges, 10u);

  // Each of those delays is what a fresh build of the changed design writes on the same edge.
  MEM_SEGMENT segment;
  RBQ_NETLIST fresh;
  {
    ZEP_CALL_ARGS args = host.args();
    args.netlist = &fresh;
    args.segment = &segment;
    args.sync_mode = 0;
    fresh.set_family(56);
    ASSERT_EQ(zep_internal_error_of([&] { zep_call_recursive_visitor(&args); }), "");
  }
  const std::vector<EDGE_VALUES> fresh_values = edge_values(fresh);
  ASSERT_EQ(fresh_values.size(), new_values.size());
  for (uint32_t id = 0; id < new_values.size(); ++id) {
    if (!old_values[id].has_cell) continue;
    EXPECT_EQ(new_values[id].cell, fresh_values[id].cell) << rbq_dump_edge(host.netlist(), *host.netlist().get_edge_by_id(id));
  }

  // A second update writes the same again: nothing accumulates.
  const std::string once = rbq_dump(host.netlist());
  ASSERT_EQ(host.run_update(GetParam().mode), "");
  EXPECT_EQ(rbq_dump(host.netlist()), once);
}

INSTANTIATE_TEST_SUITE_P(Designs, BdlUpdateOnly,
                         ::testing::Values(DESIGN_CASE{"bdl.fx", 2}, DESIGN_CASE{"bdl.fx", 3},
                                           DESIGN_CASE{"galvorn.fx", 2}, DESIGN_CASE{"galvorn.fx", 3}),
                         [](const ::testing::TestParamInfo<DESIGN_CASE>& i) {
                           return std::string(i.param.file[0] == 'b' ? "bdl" : "galvorn") + "_mode" +
                                  std::to_string(i.param.mode);
                         });

// The RAM block's edges that are made from its recorded registers take the new rows too.
TEST(BdlUpdateOnlyRam, AddressMemoryAndReadEnableEdgesTakeTheNewRows) {
  ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/bdl.fx");
  ASSERT_EQ(host.run_full(), "");
  shift_device_data(host.design());
  ASSERT_EQ(host.run_update(2), "");
  constexpr uint32_t RAM = 22;
  RBQ_NODE* dout = host.onode(RAM, 42, 1);
  ASSERT_NE(dout, nullptr);
  EXPECT_EQ(cell_of(one_edge(host, host.onode(RAM, 124), dout)), same4(SHIFT + 15588, SHIFT + 15088));  // bb 93 95
  EXPECT_EQ(cell_of(one_edge(host, host.onode(RAM, 120), dout)), same4(SHIFT + 15585, SHIFT + 15085));  // bb 91 95
  EXPECT_EQ(cell_of(one_edge(host, host.onode(RAM, 121, 1), host.onode(RAM, 127, 1))),
            same4(SHIFT + 15583, SHIFT + 15083));  // bb 87 102
  EXPECT_EQ(cell_of(one_edge(host, host.inode(RAM, 107), host.onode(RAM, 123))),
            same4(SHIFT + 15506, SHIFT + 15006));  // ib 107 88
}

// Changed device data of a few atoms, an atom removed: the rebuilt netlist equals a fresh build.
TEST(BdlRebuild, ChangedAndRemovedAtomsEqualAFreshBuild) {
  struct CASE {
    const char* file;
    std::vector<uint32_t> changed;  // atoms whose rows change
    uint32_t removed;
    std::vector<uint32_t> loads;  // the removed atom's loads
  } cases[] = {
      {"bdl.fx", {11, 21, 22, 23}, 29, {13}},
      {"bdl.fx", {25, 26}, 42, {}},
      {"galvorn.fx", {10}, 21, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.file + std::string(" without ") + std::to_string(c.removed));
    ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/" + c.file);
    ASSERT_EQ(host.run_full(), "");
    std::vector<uint32_t> logged = c.changed;
    for (uint32_t id : c.changed) {
      GNR_ATOM_NODE* atom = host.atom(id);
      for (const GNR_ATOM_ARC_ROW& type_row : atom->get_type_info()->arcs().rows()) {
        GNR_ATOM_ARC_ROW row = type_row;
        row.set_all(type_row.max[0] + 7, type_row.min[0] + 3);
        atom->set_arc(row);
      }
    }
    host.design().netlist().remove_atom(c.removed);
    logged.push_back(c.removed);
    logged.insert(logged.end(), c.loads.begin(), c.loads.end());
    ASSERT_EQ(host.run_rebuild(logged), "");
    EXPECT_EQ(host.shape(), host.fresh_build_shape());
  }
}

TEST(BdlInterconnects, UpdateRewritesTheInterconnectDelaysAndLeavesTheCellDelays) {
  ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/bdl.fx");
  ASSERT_EQ(host.run_full(), "");
  const std::vector<EDGE_VALUES> before = edge_values(host.netlist());
  // New interconnect delays on the RAM's port B address and the PLL's input clock.
  struct TERM {
    uint32_t atom;
    int32_t type;
    int32_t max, min;
  } terms[] = {{22, 108, 901, 801}, {23, DB_CLOCK, 902, 802}};
  for (const TERM& t : terms) {
    GNR_ATOM_IC_DELAY ic;
    ic.present = true;
    for (int k = 0; k < 4; ++k) {
      ic.max[k] = t.max;
      ic.min[k] = t.min;
    }
    host.atom(t.atom)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(t.type), 0)->set_delay(ic);
  }
  ASSERT_EQ(host.run_interconnects(), "");
  std::vector<uint32_t> rewritten;
  for (const TERM& t : terms) {
    RBQ_NODE* node = host.inode(t.atom, t.type);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->fanin_edges_size(), 1u);
    RBQ_EDGE* e = host.netlist().get_edge_by_id(*node->begin_fanin());
    EXPECT_EQ(ic_of(e), ic4(t.max, t.min));
    rewritten.push_back(e->get_id());
  }
  const std::vector<EDGE_VALUES> after = edge_values(host.netlist());
  for (uint32_t id = 0; id < after.size(); ++id) {
    EXPECT_EQ(after[id].cell, before[id].cell) << "edge " << id;
    if (id != rewritten[0] && id != rewritten[1]) {
      EXPECT_EQ(after[id].ic, before[id].ic) << "edge " << id;
    }
  }
}

}  // namespace
