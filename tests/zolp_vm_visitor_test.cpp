// The Zolp class of family 41 on the shipped register-slot example (examples/zolp.fx): register
// requests of the register-info manager turn the flip-flop into a combinational point and back.
// This program turns zep_enable_zolp_vm_visitor on before any other static object starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_netlist.h"
#include "physical_test_support.h"
#include "zep_family_factory.h"
#include "zep_zolp_vm_visitor_export.h"

namespace {

struct SWITCHES_AT_LOAD {
  SWITCHES_AT_LOAD() { cfg_set_value("zep_enable_zolp_vm_visitor", "1"); }
};
SWITCHES_AT_LOAD s_switches_at_load __attribute__((init_priority(101)));

const std::string kExample = std::string(ZEP_EXAMPLE_DIR) + "/zolp.fx";
constexpr uint32_t FF = 30;

int32_t delay_of(RBQ_EDGE* e, int32_t maxmin, int32_t edge) { return e->get_delay()->get_delay(RBQ_CELL, maxmin, edge); }

// The register behind the flip-flop's output node, and the first fanin source of a node.
RBQ_NODE* keeper_of(ZEP_FAMILY_HOST& host) {
  return ZEP_ZOLP_SLOT::get_keeper_site_from_slot(host.onode(FF, 10), ZEP_ZOLP_SLOT::NODE_TYPE_FF);
}

// Asks for the flip-flop's slot (taken from a build of its own) to hold a register or not.
void request_ff(bool reg) {
  ZEP_FAMILY_HOST host(kExample);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
  ASSERT_EQ(slot.get_type(), ZEP_ZOLP_SLOT::NODE_TYPE_FF);
  ZEP_ZOLP_INFO info;
  info.reg = reg;
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->add_info(slot, info);
}

RBQ_NODE* node_named(ZEP_FAMILY_HOST& host, const std::string& ending) {
  for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = host.netlist().get_node_by_id(id);
    const std::string name = n ? n->get_string_name() : "";
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) return n;
  }
  return nullptr;
}

}  // namespace

TEST(ZolpVmVisitor, TheFactoryMakesTheZolpClassAndABuildWithoutRequestsKeepsTheRegister) {
  EXPECT_EQ(zep_family_class_of(41), ZEP_CLASS_ZOLP_VM);
  ZEP_FAMILY_HOST host(kExample);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* keeper = keeper_of(host);
  ASSERT_NE(keeper, nullptr);
  ASSERT_TRUE(keeper->is_reg_or_latch());
  EXPECT_EQ(keeper->get_synch_edges()->size(), 1u);
  EXPECT_EQ(node_named(host, ".comb"), nullptr);
}

// Turned combinational: the data edge runs into ".comb" with clock-to-output plus setup as its
// maximum and clock-to-output minus hold as its minimum. Constraints of the example (ps): setup
// rise 401, fall 403; hold rise 301, fall 303; clock-to-output maximum 423 / 424, minimum 321 / 322.
TEST(ZolpVmVisitor, AFlipFlopTurnedCombinationalTakesClockToOutputAndSetupOrHold) {
  request_ff(false);
  ZEP_FAMILY_HOST host(kExample);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
  RBQ_NODE* keeper = ZEP_ZOLP_REG_INFO_MGR::get_mgr()->get_reg_node_from_slot(slot);
  ASSERT_TRUE(keeper && keeper->is_reg_or_latch());
  RBQ_NODE* comb = node_named(host, ".comb");
  ASSERT_NE(comb, nullptr);
  EXPECT_EQ(ZEP_ZOLP_REG_INFO_MGR::get_mgr()->get_comb_node_from_slot(slot), comb);
  EXPECT_EQ(keeper_of(host), comb);  // the slot's keeper site is now the combinational point
  EXPECT_FALSE(comb->is_reg_or_latch());
  EXPECT_EQ(keeper->get_synch_edges()->size(), 0u);
  EXPECT_EQ(keeper->fanout_edges_size(), 0u);
  EXPECT_NE(keeper->get_first_clock_edge(), nullptr);  // the register keeps its clock edge
  ASSERT_EQ(comb->fanin_edges_size(), 1u);
  RBQ_EDGE* data = host.netlist().get_edge_by_id(*comb->begin_fanin());
  EXPECT_EQ(delay_of(data, RBQ_MAX, 3), 423 + 401);
  EXPECT_EQ(delay_of(data, RBQ_MAX, 6), 424 + 403);
  EXPECT_EQ(delay_of(data, RBQ_MIN, 3), 321 - 301);
  EXPECT_EQ(delay_of(data, RBQ_MIN, 6), 322 - 303);
  EXPECT_EQ(host.edges(comb, host.onode(FF, 10)).size(), 1u);
  // Without test mode the request stays as the caller set it.
  EXPECT_TRUE(ZEP_ZOLP_REG_INFO_MGR::get_mgr()->begin_info() != ZEP_ZOLP_REG_INFO_MGR::get_mgr()->end_info());
}

// A request for a register on a flip-flop that was never converted changes nothing.
TEST(ZolpVmVisitor, ARegisterRequestOnAnIntactFlipFlopChangesNothing) {
  request_ff(true);
  ZEP_FAMILY_HOST host(kExample);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
  EXPECT_EQ(node_named(host, ".comb"), nullptr);
}

// Test mode: the earlier request is replayed, then the current one turns the point back; the
// data and output edges return to the register with zero delays on the data edge.
TEST(ZolpVmVisitor, TestModeReplaysAndTurnsTheFlipFlopBack) {
  cfg_set_value("zep_zolp_cumulative_test_mode", "1");
  request_ff(false);
  request_ff(true);  // its own build moves the first request into the cumulative list
  ZEP_ZOLP_REG_INFO_MGR* mgr = ZEP_ZOLP_REG_INFO_MGR::get_mgr();
  ASSERT_EQ(mgr->end_info_cumulative() - mgr->begin_info_cumulative(), 1);
  ZEP_FAMILY_HOST host(kExample);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* keeper = keeper_of(host);
  ASSERT_TRUE(keeper && keeper->is_reg_or_latch());
  RBQ_NODE* comb = node_named(host, ".comb");
  ASSERT_NE(comb, nullptr);
  EXPECT_EQ(comb->fanin_edges_size(), 0u);
  EXPECT_EQ(comb->fanout_edges_size(), 0u);
  ASSERT_EQ(keeper->get_synch_edges()->size(), 1u);
  RBQ_EDGE* data = host.netlist().get_edge_by_id(*keeper->get_synch_edges()->begin());
  for (int32_t maxmin : {RBQ_MAX, RBQ_MIN})
    for (int32_t e : {3, 6}) EXPECT_EQ(delay_of(data, maxmin, e), 0) << maxmin << " " << e;
  EXPECT_EQ(host.edges(keeper, host.onode(FF, 10)).size(), 1u);
  // After the build the requests have joined the cumulative list and the map is empty.
  EXPECT_TRUE(mgr->begin_info() == mgr->end_info());
  EXPECT_EQ(mgr->end_info_cumulative() - mgr->begin_info_cumulative(), 2);
}

// The other modes run through the same build override: a rebuild of the flip-flop with a request
// to turn it combinational converts the rebuilt register, and updates of the netlist succeed.
TEST(ZolpVmVisitor, RebuildAndUpdateModes) {
  {
    ZEP_FAMILY_HOST host(kExample);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    for (uint32_t mode : {2u, 3u}) EXPECT_EQ(host.run_update(mode), "") << mode;
    EXPECT_EQ(host.run_interconnects(), "");
  }
  ZEP_FAMILY_HOST host(kExample);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(node_named(host, ".comb"), nullptr);
  ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
  ZEP_ZOLP_INFO info;
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->add_info(slot, info);
  ASSERT_EQ(host.run_rebuild({FF}), "");
  RBQ_NODE* comb = node_named(host, ".comb");
  ASSERT_NE(comb, nullptr);
  EXPECT_EQ(comb->fanin_edges_size(), 1u);
  EXPECT_EQ(host.edges(comb, host.onode(FF, 10)).size(), 1u);
}
