// Measures the incremental rebuild after changing 1% of a 100,000-atom design against a full
// build of the same design, and checks that the rebuild gives a netlist of the same size.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_generate.h"
#include "rebuild_test_support.h"

namespace {

constexpr DB_INPUT_PORT_TYPE DATA = static_cast<DB_INPUT_PORT_TYPE>(12);
constexpr DB_OUTPUT_PORT_TYPE COMB = static_cast<DB_OUTPUT_PORT_TYPE>(9);
constexpr DB_OUTPUT_PORT_TYPE PAD = static_cast<DB_OUTPUT_PORT_TYPE>(116);
constexpr uint32_t ATOMS = 100000;
constexpr uint32_t CHANGED_EVERY = 100;  // 1%

// A pad feeding blocks in rows of 100: each block takes the previous block of its row and the
// pad; the last block of a row has no fanout.
void make_design(FX_DESIGN& d) {
  FX_GEN_REGULAR rows;
  rows.source = {1, 407, "top|pad", PAD, {4}};
  rows.type = 409;
  rows.count = ATOMS - 1;
  rows.first_id = 2;
  rows.path = "top|b";
  rows.out = COMB;
  rows.inputs = {{DATA, 0, FX_GEN_FROM_ROW_PREVIOUS}, {DATA, 1, FX_GEN_FROM_SOURCE}};
  rows.row = 100;
  EXPECT_TRUE(fx_generate_regular(d, rows));
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(RebuildBenchmark, OnePercentChangedAgainstAFullBuild) {
  ZEP_TEST_HOST host;
  make_design(host.design());
  host.refill();

  auto start = std::chrono::steady_clock::now();
  {
    REBUILD_VISITOR v(&host.args());
    v.build_rbq_netlist();
  }
  const double full = seconds_since(start);

  std::vector<uint32_t> logged;
  for (uint32_t id = 2; id <= ATOMS; id += CHANGED_EVERY) {
    GNR_ATOM_IC_DELAY ic;
    ic.present = true;
    for (int k = 0; k < 4; ++k) ic.max[k] = ic.min[k] = static_cast<int32_t>(id % 1000);
    host.design().netlist().get_atom(id)->get_input_term_by_type(DATA, 1)->set_delay(ic);
    logged.push_back(id);
  }
  host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  host.args().atom_id_vec = &logged;
  start = std::chrono::steady_clock::now();
  {
    REBUILD_VISITOR v(&host.args());
    v.rebuild_rbq_netlist();
  }
  const double incremental = seconds_since(start);

  std::printf("full build %.3f s, rebuild of %zu atoms %.3f s, ratio %.3f\n", full, logged.size(), incremental,
              incremental / full);
  ::testing::Test::RecordProperty("rebuild_to_full_ratio", std::to_string(incremental / full));
  EXPECT_LT(incremental, full);

  // The same design built from scratch.
  RBQ_NETLIST fresh;
  fresh.set_family(host.netlist().get_family());
  host.args().netlist = &fresh;
  host.args().sync_mode = RBQ_NETLIST_SYNC_FULL_BUILD;
  {
    REBUILD_VISITOR v(&host.args());
    v.build_rbq_netlist();
  }
  // The shape comparison of the rebuild suite covers the content; here the sizes must agree.
  EXPECT_EQ(fresh.num_nodes(), host.netlist().num_nodes());
  EXPECT_EQ(fresh.num_edges(), host.netlist().num_edges());
  host.args().netlist = &host.netlist();
}

}  // namespace
