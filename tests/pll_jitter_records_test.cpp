// The jitter records of the OSK handlers against the timing netlist: default records on
// clock-control and input-pin nodes, and the five PLL records on the nodes that feed a PLL clock
// output, only on nodes that have none yet. Expected bounds are cells of the jitter tables.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_managers.h"
#include "visitor_test_support.h"
#include "zep_osk_visitor.h"

namespace {

typedef std::tuple<int32_t, int32_t, int32_t, int32_t> RECORD;  // name, type, two bounds

std::vector<RECORD> records_of(const RBQ_NETLIST& netlist, const RBQ_NODE* node) {
  std::vector<RECORD> v;
  const RBQ_JITTER_INFO_MANAGER* jitter = netlist.get_jitter_info_manager();
  for (auto it = jitter->get_lower_bound_jitter_for_node(node); it != jitter->get_upper_bound_jitter_for_node(node);
       ++it) {
    v.emplace_back(it->second.name, it->second.type, it->second.upper, it->second.lower);
  }
  return v;
}

// A PLL (atom 1, type 298) whose clock output (22, 0) has a node in the timing netlist, and
// nodes for the terms of a source atom 5 that feed it.
struct PLL_HOST : ZEP_TEST_HOST {
  explicit PLL_HOST(const std::string& pll_lines, const std::string& chip = "part 100 family 6\njunction 0 85\n")
      : ZEP_TEST_HOST(("family 6\ninclude early_family_types.fx\n" + chip + "temperature 6 2 0 85\natom 1 298 top|pll\n  out 22 0\n" + pll_lines +
                       "atom 5 901 top|src\n  out 3 0\n  out 3 1\n  out 3 2\n")
                          .c_str()) {}

  GNR_ATOM_OSK_PLL* pll() { return design().netlist().get_atom(1)->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>(); }
  GNR_ATOM_OTERM* oterm(uint32_t atom, int32_t type, int index) {
    return design().netlist().get_atom(atom)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }
  RBQ_NODE* node_for(GNR_ATOM_OTERM* t, int32_t kind = RBQ_COMB_NODE) {
    return netlist().create_node(kind, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, t));
  }
  // An edge from src into dst's fanin group (its synchronous group when dst is a register).
  void edge(RBQ_NODE* src, RBQ_NODE* dst) {
    RBQ_EDGE* e = netlist().create_edge(DB_CLOCK);
    e->set_dst_node_id(dst->get_id());
    if (src) {
      e->set_src_node_id(src->get_id());
      src->get_fanout_edges().add(e);
    }
    if (dst->is_reg()) {
      dst->add_synch_edge_for_reg(e);
    } else {
      dst->get_fanin_edges().add(e);
    }
  }
  void add_pll_jitter() { add_osk_pll_jitter(&design().facade(), &netlist(), pll(), oterm(1, 22, 0)); }
};

// M 4, Icp 148, R 19 kilo-ohms, Fvco 250 MHz and Fpfd 62.5 MHz: grid points of every table.
const char kLoopWithPostScale[] =
    "  pllint m 2 post_scale 2 icp 148 r 19000\n  fact vco_post_scale_supported 1\n"
    "  fact nominal_vco_period 8000\n  fact nominal_pfd_period 16000\n";
const char kLoopWithoutPostScale[] =
    "  pllint m 4 post_scale 2 icp 148 r 19000\n  fact nominal_vco_period 4000\n  fact nominal_pfd_period 16000\n";
// Table A (4, 148, 19) = 246.2; B, C, D, E at (148, 250, 62.5): 38, 34, 0, -112 (-111.5
// truncated); extended: 492.4; 64, 49, 0, -115.
const std::vector<RECORD> kNormalRecords = {
    {3, 1, 246, -246}, {5, 2, 38, 38}, {6, 2, 34, 34}, {7, 2, 0, 0}, {8, 2, -111, -111}};
const std::vector<RECORD> kExtendedRecords = {
    {3, 1, 492, -492}, {5, 2, 64, 64}, {6, 2, 49, 49}, {7, 2, 0, 0}, {8, 2, -114, -114}};

TEST(OskPllJitter, FiveRecordsOnEachSourceOnceFromTheLoopParameters) {
  struct CASE {
    const char* name;
    const char* loop;
    const char* chip;
    const std::vector<RECORD>* expected;
  } cases[] = {
      {"post_scale", kLoopWithPostScale, "part 100 family 6\njunction 0 85\n", &kNormalRecords},
      {"no_post_scale", kLoopWithoutPostScale, "part 100 family 6\njunction 0 85\n", &kNormalRecords},
      {"extended_part", kLoopWithPostScale, "part 100 family 6\njunction 0 86\n", &kExtendedRecords},
  };
  for (const CASE& c : cases) {
    PLL_HOST host(c.loop, c.chip);
    RBQ_NODE* clock = host.node_for(host.oterm(1, 22, 0));
    RBQ_NODE* a = host.node_for(host.oterm(5, 3, 0));
    RBQ_NODE* b = host.node_for(host.oterm(5, 3, 1));
    host.edge(a, clock);
    host.edge(nullptr, clock);  // no source: skipped
    host.edge(b, clock);
    host.edge(a, clock);  // a second edge from a: its records are not added again
    host.add_pll_jitter();
    EXPECT_EQ(records_of(host.netlist(), a), *c.expected) << c.name;
    EXPECT_EQ(records_of(host.netlist(), b), *c.expected) << c.name;
    EXPECT_TRUE(records_of(host.netlist(), clock).empty()) << c.name;
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 10u) << c.name;
    host.add_pll_jitter();
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 10u) << c.name;
  }
}

TEST(OskPllJitter, NodesWithJitterKeepTheirsAndRegistersAreReadThroughTheirSecondGroup) {
  PLL_HOST host(kLoopWithPostScale);
  RBQ_NODE* clock = host.node_for(host.oterm(1, 22, 0), RBQ_REG_NODE);
  RBQ_NODE* a = host.node_for(host.oterm(5, 3, 0));
  RBQ_NODE* b = host.node_for(host.oterm(5, 3, 1));
  host.edge(a, clock);
  host.edge(b, clock);
  host.netlist().get_jitter_info_manager()->insert_jitter_for_node(b, RBQ_JITTER_INFO(9, 0, 1, 2));
  // An edge in the register's first group is not one of the edges read.
  RBQ_NODE* c = host.node_for(host.oterm(5, 3, 2));
  RBQ_EDGE* e = host.netlist().create_edge(DB_CLOCK);
  e->set_src_node_id(c->get_id());
  e->set_dst_node_id(clock->get_id());
  clock->get_fanin_edges().add(e);
  host.add_pll_jitter();
  EXPECT_EQ(records_of(host.netlist(), a), kNormalRecords);
  EXPECT_EQ(records_of(host.netlist(), b), (std::vector<RECORD>{{9, 0, 1, 2}}));
  EXPECT_TRUE(records_of(host.netlist(), c).empty());
}

TEST(OskPllJitter, NothingWithoutAClockNodeOrANominalPeriod) {
  {
    PLL_HOST host(kLoopWithPostScale);
    host.add_pll_jitter();  // the clock output has no node
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 0u);
  }
  // A PLL without a nominal VCO period (or with one of 0) gets no PLL jitter, with a warning.
  for (const char* periods :
       {"  fact nominal_pfd_period 16000\n", "  fact nominal_vco_period 0\n  fact nominal_pfd_period 16000\n",
        "  fact nominal_vco_period 8000\n  fact nominal_pfd_period -5\n"}) {
    PLL_HOST host(std::string("  pllint m 4 icp 148 r 19000\n") + periods);
    RBQ_NODE* clock = host.node_for(host.oterm(1, 22, 0));
    RBQ_NODE* a = host.node_for(host.oterm(5, 3, 0));
    host.edge(a, clock);
    msg_clear_debug_lines();
    host.add_pll_jitter();
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 0u) << periods;
    ASSERT_EQ(msg_debug_lines().size(), 1u) << periods;
    EXPECT_EQ(msg_debug_lines()[0].text, "Warning: PLL 1 has no nominal VCO or PFD period: no PLL jitter added");
  }
}

TEST(OskPllJitter, APartAndThePllAreNeededOnceASourceNeedsRecords) {
  PLL_HOST host(kLoopWithPostScale, "junction 0 85\n");
  RBQ_NODE* clock = host.node_for(host.oterm(1, 22, 0));
  host.edge(host.node_for(host.oterm(5, 3, 0)), clock);
  EXPECT_EQ(zep_internal_error_of([&] { host.add_pll_jitter(); }), "Need a part to be selected first");
  EXPECT_EQ(zep_internal_error_of([&] {
              add_osk_pll_jitter(&host.design().facade(), &host.netlist(), nullptr, host.oterm(1, 22, 0));
            }),
            "pll != 0");
}

TEST(OskDefaultJitter, InputPinAndClockControlNodesGetTheirDefaultRecordsOnce) {
  PLL_HOST host("");
  RBQ_NODE* pin = host.node_for(host.oterm(5, 3, 0));
  RBQ_NODE* ctrl = host.node_for(host.oterm(5, 3, 1));
  add_osk_io_jitter(&host.netlist(), nullptr);
  add_osk_clock_control_jitter(&host.netlist(), host.oterm(5, 3, 2));  // a term without a node
  EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 0u);
  for (int round = 0; round < 2; ++round) {
    add_osk_io_jitter(&host.netlist(), pin);
    add_osk_clock_control_jitter(&host.netlist(), host.oterm(5, 3, 1));
  }
  EXPECT_EQ(records_of(host.netlist(), pin), (std::vector<RECORD>{{1, 0, 0, 0}, {1, 3, 0, 0}}));
  EXPECT_EQ(records_of(host.netlist(), ctrl), (std::vector<RECORD>{{12, 0, 0, 0}}));
}

}  // namespace
