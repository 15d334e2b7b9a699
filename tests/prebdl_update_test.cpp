// Missing device delays in product terms, pins left to another flow, and update-only runs over a
// built product-term netlist.
#include <gtest/gtest.h>

#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "prebdl_test_support.h"

namespace {

constexpr uint32_t MC_REG = 5, MC_COMB = 6;

GNR_ATOM_ARC_ROW row(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t max, int32_t min) {
  GNR_ATOM_ARC_ROW r;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.unateness = GNR_POSITIVE_UNATE;
  r.set_all(max, min);
  return r;
}

// Families whose illegal delays are no error for the core (3) and one that is not exempt (39):
// the product-term builders treat a missing delay as no edge in both.
class PrebdlIllegalDelay : public ::testing::TestWithParam<int32_t> {};

TEST_P(PrebdlIllegalDelay, IllegalReferenceDelayLeavesTheWholeDataProductTermWithoutEdges) {
  ZEP_FAMILY_HOST host("prebdl_mcell.fx", GetParam());
  // Product term 0 of the register (two literals, input 46) has no input-to-register delay.
  host.atom(MC_REG)->set_arc(row(GNR_ARC_IB, 46, 5, GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY));
  EXPECT_EQ(host.run_full(), "");
  RBQ_NODE* reg = host.onode(MC_REG, 3);
  ASSERT_NE(reg, nullptr);
  // Only product term 1's literal remains among the data edges; 45[0] and 45[1] still feed the
  // preset and the clear.
  std::vector<RBQ_EDGE*> data = host.edges_into(reg, 45);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0]->get_src_node_id(), host.inode(MC_REG, 45, 3)->get_id());
  EXPECT_TRUE(host.edges(host.inode(MC_REG, 45, 0), reg).size() == 1u);
  EXPECT_TRUE(host.edges(host.inode(MC_REG, 45, 1), reg).size() == 1u);
}

TEST_P(PrebdlIllegalDelay, IllegalControlDelaySkipsEveryLiteralOfThatProductTerm) {
  ZEP_FAMILY_HOST host("prebdl_mcell.fx", GetParam());
  host.atom(MC_REG)->set_arc(row(GNR_ARC_IB, 160, 5, GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY));
  host.atom(MC_REG)->set_arc(row(GNR_ARC_IB, 159, 5, GNR_ILLEGAL_KVS_DELAY, GNR_ILLEGAL_KVS_DELAY));
  EXPECT_EQ(host.run_full(), "");
  RBQ_NODE* reg = host.onode(MC_REG, 3);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(host.edges_into(reg, DB_CLEAR).size(), 0u);
  EXPECT_EQ(host.edges_into(reg, DB_CLOCK).size(), 0u);
  EXPECT_EQ(host.edges_into(reg, DB_PRESET).size(), 1u);
  // The clock input term got no edge and was not visited: no node for it.
  EXPECT_EQ(host.inode(MC_REG, 45, 2), nullptr);
  // The flag comes from the literal, not from the edges.
  EXPECT_TRUE(reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
}

INSTANTIATE_TEST_SUITE_P(Families, PrebdlIllegalDelay, ::testing::Values(3, 39));

TEST(PrebdlIoMode, PinInAnotherModeBuildsNothingAndLeavesTheIncomingEdgeWithoutSource) {
  ZEP_FAMILY_HOST host(
      "include prebdl_catalogue.fx\nfamily 3\n"
      "atom 1 5 top|a\n  bit 4\n  mode 2\n  out 3 0\n  out 7 0\n"
      "atom 2 4 top|m\n  in 45 0 <- 1.3.0\n  out 3 0\n  pterm 0 45.0\n"
      "atom 3 5 top|q\n  bit 5\n  in 19 0 <- 2.3.0\n  out 7 0\n");
  // The incoming edge of the pin in another mode keeps no source.
  host.expect_edges_without_source(1);
  EXPECT_EQ(host.run_full(), "");
  EXPECT_EQ(host.onode(1, 3), nullptr);
  EXPECT_EQ(host.onode(1, 7), nullptr);
  RBQ_NODE* in = host.inode(2, 45, 0);
  ASSERT_NE(in, nullptr);
  ASSERT_EQ(in->fanin_edges_size(), 1u);
  RBQ_EDGE* ic = host.netlist().get_edge_by_id(*in->begin_fanin());
  EXPECT_EQ(ic->get_src_node_id(), RBQ_NO_ID);
}

// An update-only run finds every node built: the product-term visits attach and stop, so ids
// stay and nothing is rewritten, not even after the device delays changed.
class PrebdlUpdateOnly : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PrebdlUpdateOnly, KeepsEveryNodeAndEdgeAndLeavesTheirDelays) {
  ZEP_FAMILY_HOST host("prebdl_mcell.fx");
  ASSERT_EQ(host.run_full(), "");
  const std::string before = rbq_dump(host.netlist());
  const uint32_t nodes = host.netlist().num_nodes();
  const uint32_t edges = host.netlist().num_edges();
  RBQ_NODE* reg = host.onode(MC_REG, 3);
  RBQ_NODE* comb = host.onode(MC_COMB, 3);
  ASSERT_TRUE(reg && comb);
  const uint32_t reg_id = reg->get_id(), comb_id = comb->get_id();

  // New device delays for product terms, pins and micro delays.
  GNR_ATOM_TYPE_INFO* mcell = host.design().netlist().get_or_create_type(4);
  mcell->arcs().set(row(GNR_ARC_IB, 46, 5, 901, 801));
  mcell->arcs().set(row(GNR_ARC_IO, 46, 3, 902, 802));
  host.design().netlist().get_or_create_type(5)->arcs().set(row(GNR_ARC_IO, 23, 3, 903, 803));
  host.atom(MC_REG)->set_port_timing_value(5, 7, 904);

  EXPECT_EQ(host.run_update(GetParam()), "");

  EXPECT_EQ(host.netlist().num_nodes(), nodes);
  EXPECT_EQ(host.netlist().num_edges(), edges);
  EXPECT_EQ(host.onode(MC_REG, 3)->get_id(), reg_id);
  EXPECT_EQ(host.onode(MC_COMB, 3)->get_id(), comb_id);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCO), 41);
  std::vector<RBQ_EDGE*> literal = host.edges(host.inode(MC_REG, 45, 0), reg);
  ASSERT_FALSE(literal.empty());
  EXPECT_EQ(literal[0]->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, 3), 301);
  EXPECT_EQ(rbq_dump(host.netlist()), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrebdlUpdateOnly, ::testing::Values(2u, 3u));

// With the consistency check on, a rebuild stops at a macrocell whose control byte changed
// without being logged; logged, the same change is rebuilt.
TEST(PrebdlRebuildCheck, AnUnloggedControlByteChangeStopsTheRebuild) {
  cfg_set_value("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild", "on");
  for (const uint32_t logged_atom : {MC_COMB, MC_REG}) {
    SCOPED_TRACE(logged_atom);
    ZEP_FAMILY_HOST host("prebdl_mcell.fx");
    ASSERT_EQ(host.run_full(), "");
    auto* reg = host.atom(MC_REG)->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>();
    ASSERT_NE(reg, nullptr);
    reg->set_pterm_control(GNR_ZUMO_CLOCK_PTERM);  // clear and preset terms become data terms
    EXPECT_EQ(host.run_rebuild({logged_atom}),
              logged_atom == MC_REG ? ""
                                    : "ZEP has detected a change in the untainted nodes of the GNR netlist for "
                                      "atom_id=5, its likely someone forgot to log an atom change correctly\n");
  }
}

}  // namespace

namespace {

void set_ic(GNR_ATOM_ITERM* term, int32_t max_ps, int32_t min_ps) {
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = max_ps;
    ic.min[k] = min_ps;
  }
  term->set_delay(ic);
}

// The rebuild after an interconnect change of the combinational macrocell and the removal of
// the output pin gives the netlist of a fresh full build of the changed design.
TEST(PrebdlRebuild, ChangedAndRemovedAtomsGiveTheNetlistOfAFreshBuild) {
  ZEP_FAMILY_HOST host("prebdl_mcell.fx");
  ASSERT_EQ(host.run_full(), "");
  const std::vector<std::string> before = host.shape();
  set_ic(host.atom(MC_COMB)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(45), 1), 117, 104);
  host.design().netlist().remove_atom(7);
  EXPECT_EQ(host.run_rebuild({MC_COMB, 7}), "");
  const std::vector<std::string> fresh = host.fresh_build_shape();
  EXPECT_NE(fresh, before);
  EXPECT_EQ(host.shape(), fresh);
}

// The interconnect update writes the term's new interconnect record into its edge.
TEST(PrebdlInterconnects, UpdateRewritesTheInterconnectEdgeOfAChangedTerm) {
  ZEP_FAMILY_HOST host("prebdl_mcell.fx");
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* b_data = host.onode(2, 3);
  RBQ_NODE* comb_in = host.inode(MC_COMB, 45, 1);
  ASSERT_EQ(host.edges(b_data, comb_in).size(), 1u);
  RBQ_EDGE* ic = host.edges(b_data, comb_in)[0];
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_RR), 17);  // ic 17 4
  set_ic(host.atom(MC_COMB)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(45), 1), 117, 104);
  EXPECT_EQ(host.run_interconnects(), "");
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_RR), 117);
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MIN, RBQ_FF), 104);
}

}  // namespace
