// Family 41 under the switches read when the library is loaded: the Zolp class, which the
// factory makes with zep_enable_zolp_vm_visitor on; update-only runs that make a missing edge
// with dcalc_enable_detailed_timing_flow on; the model-arc texts with
// zep_dump_bcm_supported_atom_messages on. This program sets the three before any other static
// object starts.
#include <gtest/gtest.h>

#include <string>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "physical_test_support.h"
#include "zep_family_factory.h"

namespace {

struct SWITCHES_AT_LOAD {
  SWITCHES_AT_LOAD() {
    cfg_set_value("zep_enable_zolp_vm_visitor", "1");
    cfg_set_value("dcalc_enable_detailed_timing_flow", "1");
    cfg_set_value("zep_dump_bcm_supported_atom_messages", "1");
  }
};
SWITCHES_AT_LOAD s_switches_at_load __attribute__((init_priority(101)));

const std::string kDesign = std::string(kPhysicalTypes) +
                            "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n"
                            "atom 5 437 top|x\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                            "atom 8 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n"
                            "tm bcm 5\n"
                            "tm parc 5 in.12.0#1^1 out.9.0#2^2 t 3 u 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n";

}  // namespace

TEST(PhysicalLoadTimeSwitches, TheFactoryMakesTheZolpClass) {
  ASSERT_TRUE(zep_load_time_switches().enable_zolp_vm_visitor);
  EXPECT_EQ(zep_family_class_of(41), ZEP_CLASS_ZOLP_VM);
  ZEP_FAMILY_HOST host(kDesign);
  host.allow_process_wide_allocations();
  EXPECT_EQ(host.run_full(), "");
}

// Without the routing-element chains the Zolp class's interconnect edge is the physical one.
TEST(PhysicalLoadTimeSwitches, TheZolpInterconnectEdgeWithoutRoutingChains) {
  ZEP_FAMILY_HOST host(kDesign);
  GNR_ATOM_ITERM* term = host.atom(8)->get_input_term_by_type(zep_in(12), 0);
  {
    ZEP_ZOLP_VM_VISITOR v(&host.args());
    RBQ_NODE* node = v.create_ipin_node_for_iterm(term, true);
    RBQ_EDGE* edge = v.create_iterm_fanin_edge(term, node);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->get_edge_type(), 9662);
    EXPECT_EQ(edge->get_dst_node_id(), node->get_id());
    ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, v.get_or_create_io_node(host.atom(1)->get_output_term_by_type(zep_out(9), 0)));
  }
}

// With the chains and an empty routing path the chain is the term's own hop: one node into the
// term's node, and the returned edge, without a source yet, feeds that node.
TEST(PhysicalLoadTimeSwitches, TheZolpChainOfAnEmptyRoutingPathIsOneNode) {
  ZEP_FAMILY_HOST host(kDesign);
  host.design().set_flag("re_fanin_chains", true);
  GNR_ATOM_ITERM* term = host.atom(8)->get_input_term_by_type(zep_in(12), 0);
  ZEP_ZOLP_VM_VISITOR v(&host.args());
  RBQ_NODE* node = v.create_ipin_node_for_iterm(term, true);
  RBQ_EDGE* edge = v.create_iterm_fanin_edge(term, node);
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(node->fanin_edges_size(), 1u);
  RBQ_EDGE* hop_edge = host.netlist().get_edge_by_id(*node->begin_fanin());
  RBQ_NODE* hop = hop_edge->get_src_node();
  ASSERT_NE(hop, nullptr);
  EXPECT_EQ(hop_edge->get_edge_type(), 9662);
  EXPECT_EQ(edge->get_dst_node_id(), hop->get_id());
  EXPECT_EQ(edge->get_src_node(), nullptr);
  EXPECT_EQ(edge->get_edge_type(), 9662);
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, v.get_or_create_io_node(host.atom(1)->get_output_term_by_type(zep_out(9), 0)));
}

TEST(PhysicalLoadTimeSwitches, TheModelArcTextsAreWritten) {
  ZEP_FAMILY_HOST host(kDesign);
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  v.fill_atom_id_table();
  msg_clear_debug_lines();
  bool built = false;
  v.visit_bcm_supported_atom(host.atom(5), host.atom(5)->get_output_term_by_type(zep_out(9), 0), nullptr, &built, nullptr);
  EXPECT_TRUE(built);
  EXPECT_EQ(zep_debug_texts(),
            (std::vector<std::string>{
                "\n*****************\nVISITING TIMING FOR BCM SUPPORTED ATOM:\nATOM_TYPE = ATOM_TYPE_437\nATOM_NAME: top|x\nATOM_ID: "
                "5\n*****************\n",
                "Trying to add a INDEPENDENT_UNATE delay (assuming UNK_UNATE)",
                "\n*****************\nEND VISITING TIMING FOR BCM SUPPORTED ATOM\n*****************\n"}));
  msg_clear_debug_lines();
  EXPECT_TRUE(v.is_zero_arc_atom_acceptable(host.atom(5)));
  EXPECT_EQ(zep_debug_texts(), (std::vector<std::string>{"\n\t*****************\n\tOTERM_TYPE = OPORT_9\n\t*****************\n",
                                                         "\n\t*****************\n\tOTERM_TYPE = IPORT_12\n\t*****************\n"}));
}

// An update-only run meets an edge the build did not make: with the detailed timing flow the
// edge is made, as in a build.
TEST(PhysicalLoadTimeSwitches, TheDetailedTimingFlowMakesAMissingEdgeInAnUpdate) {
  ZEP_FAMILY_HOST host(kDesign);
  {
    ZEP_TEST_PHYSICAL_VISITOR build(&host.args());
    build.fill_atom_id_table();
    bool built = false;
    build.visit_bcm_supported_atom(host.atom(5), host.atom(5)->get_output_term_by_type(zep_out(9), 0), nullptr, &built, nullptr);
  }
  host.design().set_sync_mode(2);
  ZEP_TEST_PHYSICAL_VISITOR update(&host.args());
  const uint32_t edges = host.netlist().num_edges();
  RBQ_EDGE* edge = update.connect_rbq_nodes_with_delay(nullptr, host.atom(5), host.onode(5, 9), host.inode(5, 12), zep_in(3));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(host.netlist().num_edges(), edges + 1);
  EXPECT_EQ(edge->get_src_node_id(), host.onode(5, 9)->get_id());
}
