// One design per early family value through all four exports on one timing netlist: the
// product-term class (value 1, on the default design), OSK with its TorvexIIGX transceiver atoms
// (6), MerlokII (15) and BDL with its Galvorn atoms (56). Each export succeeds; after the device
// data changed the update-only runs keep every node and edge and rewrite delays without adding
// clock records or jitter; the interconnect update keeps every edge; a rebuild of every atom
// equals a fresh full build. The family host checks after each export that nothing tracked stays
// live and, at the end, that no edge is left without a source.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "family_test_fixture.h"
#include "kvs_rbq/rbq_managers.h"

namespace {

struct FAMILY_CASE {
  const char* name;
  const char* design;  // in the examples folder
  int32_t family;      // the family value the design runs as
};

std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>> edge_ids(const RBQ_NETLIST& netlist) {
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>> v;
  for (uint32_t id = 0; id < netlist.edge_table_size(); ++id) {
    if (const RBQ_EDGE* e = netlist.get_edge_by_id(id))
      v.emplace_back(id, e->get_src_node_id(), e->get_dst_node_id(), e->get_edge_type());
  }
  return v;
}

// Every device arc row of every atom a little larger, as the device data of a new speed grade.
void shift_device_data(FX_DESIGN& design) {
  GNR_ATOM_NETLIST& atoms = design.netlist();
  for (auto it = atoms.begin_node_list(); it != atoms.end_node_list(); ++it) {
    GNR_ATOM_NODE* atom = *it;
    if (atom == nullptr) continue;
    for (const GNR_ATOM_ARC_ROW& type_row : atom->get_type_info()->arcs().rows()) {
      if (type_row.max[0] == GNR_ILLEGAL_KVS_DELAY) continue;
      GNR_ATOM_ARC_ROW row = type_row;
      row.set_all(type_row.max[0] + 7, type_row.min[0] + 3);
      atom->set_arc(row);
    }
  }
}

std::vector<uint32_t> every_atom(FX_DESIGN& design) {
  std::vector<uint32_t> ids;
  GNR_ATOM_NETLIST& atoms = design.netlist();
  for (auto it = atoms.begin_node_list(); it != atoms.end_node_list(); ++it)
    if (*it != nullptr) ids.push_back((*it)->get_id());
  return ids;
}

class EarlyFamilyConformance : public ::testing::TestWithParam<FAMILY_CASE> {};

TEST_P(EarlyFamilyConformance, EveryExportOnOneNetlist) {
  const FAMILY_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/" + c.design, c.family);
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();
  EXPECT_EQ(nl.get_family(), c.family);
  ASSERT_GT(nl.num_nodes(), 0u);
  const auto ids = edge_ids(nl);
  const uint32_t nodes = nl.num_nodes();
  const size_t infos = nl.get_pll_clock_info_manager()->size();
  const size_t jitter = nl.get_jitter_info_manager()->size();

  shift_device_data(host.design());
  for (uint32_t mode : {2u, 3u}) {
    ASSERT_EQ(host.run_update(mode), "") << "mode " << mode;
    EXPECT_EQ(edge_ids(nl), ids) << "mode " << mode;
    EXPECT_EQ(nl.num_nodes(), nodes);
    EXPECT_EQ(nl.get_pll_clock_info_manager()->size(), infos);
    EXPECT_EQ(nl.get_jitter_info_manager()->size(), jitter);
  }

  ASSERT_EQ(host.run_interconnects(), "");
  EXPECT_EQ(edge_ids(nl), ids);

  ASSERT_EQ(host.run_rebuild(every_atom(host.design())), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
}

INSTANTIATE_TEST_SUITE_P(Families, EarlyFamilyConformance,
                         ::testing::Values(FAMILY_CASE{"pre_bdl", "default.fx", 1},
                                           FAMILY_CASE{"osk_with_transceivers", "torvexiigx.fx", 6},
                                           FAMILY_CASE{"merlokii", "merlokii.fx", 15},
                                           FAMILY_CASE{"bdl_with_galvorn", "galvorn.fx", 56}),
                         [](const ::testing::TestParamInfo<FAMILY_CASE>& i) { return std::string(i.param.name); });

}  // namespace
