// Auto-constraint records of nodes and edges (flags, fields, validation, removal with the tracked
// memory back at zero), term jitter from the atom timing manager, the clock-constraint pass over
// the collected atoms, and the output-pin atom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_managers.h"
#include "model_arcs_support.h"

namespace {

// A chain of three atoms, with jitter answers for the middle one. A jitter line gives the term,
// the query number after "q" and four values: two candidates for the upper bound, then two for the
// lower. Input 7 answers queries 3 to 6, input 12 only query 6 and output 3 only query 5.
const char kDesign[] = R"(include default_types.fx
family 7
atomtype 198 in 7 12 out 3 bur 28
atom 1 407 top|pad
  out 116 0
atom 2 198 top|block
  in 7 0 <- 1.116.0
  in 12 0 <- 1.116.0
  out 3 0
atom 3 409 top|read
  in 12 0 <- 2.3.0
tm jitter 2 in 7 0 q 3 10 30 50 40
tm jitter 2 in 7 0 q 5 7 2 9 11
tm jitter 2 in 7 0 q 4 1 1 1 1
tm jitter 2 in 7 0 q 6 -5 -8 -3 -1
tm jitter 2 in 12 0 q 6 100 200 300 400
tm jitter 2 out 3 0 q 5 21 20 33 34
)";

GNR_ATOM_NODE* atom_of(ZEP_TEST_HOST& host, uint32_t id) { return host.design().netlist().get_atom(id); }

// Counts the tracked allocations by module and type name, so the names must match those used when
// a record is allocated. The tests compare it with an earlier reading instead of zero.
uint64_t live_records() { return mem_live_count_of("ZEP", "RBQ_AUTO_CONSTRAINT_INFO"); }

TEST(ModelArcsConstraints, RecordsForNodesAndEdgesAreAddedAndRemoved) {
  ZEP_TEST_HOST host(kDesign);
  RBQ_NETLIST& n = host.netlist();
  RBQ_AUTO_CONSTRAINT_INFO_MGR* mgr = n.get_auto_constraint_info_mgr();
  const uint64_t live_before = live_records();
  {
    // The visitor and the record pointers live only inside this block. The records belong to the
    // manager and outlast the visitor, and no pointer to them is left in scope when the removals
    // further down free them.
    MODEL_ARC_VISITOR v(&host.args());
    RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(atom_of(host, 2)->get_output_term_by_type(ma_otype(3), 0));
    RBQ_NODE* other = v.get_or_create_comb_node_for_oterm(atom_of(host, 1)->get_output_term_by_type(ma_otype(116), 0));
    RBQ_EDGE* edge = n.create_edge(12, nullptr, false, 0);
    // Taken before any record is added, so that the check below can show that bit 0x1 is the only
    // change to the node's flags.
    const uint32_t node_flags = node->get_flags();

    // The pair the transceiver handlers add for one owner and key.
    RBQ_AUTO_CONSTRAINT_INFO* first = v.add_auto_constraint_info_for_node(node, 3, 20000, 2);
    RBQ_AUTO_CONSTRAINT_INFO* second = v.add_auto_constraint_info_for_node(node, 4, 0, 2);
    v.add_auto_constraint_info_for_edge(edge, 3, 20000, 2);
    v.add_auto_constraint_info_for_node(other, 0, 0, 1);
    // Nodes are marked with bit 0x1 and edges with bit 0x2. Two records on the same node set the
    // same bit, while the manager counts by the last argument, the key: three under 2 and one
    // under 1.
    EXPECT_EQ(node->get_flags(), node_flags | 0x1u);
    EXPECT_EQ(edge->get_flags() & 0x2u, 0x2u);
    EXPECT_EQ(mgr->count(2), 3u);
    EXPECT_EQ(mgr->count(1), 1u);
    EXPECT_EQ(live_records(), live_before + 4);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, 3u);
    // A record names either a node or an edge and leaves the other id at 0, as the third record
    // shows the other way round.
    EXPECT_EQ(first->node_id, static_cast<int32_t>(node->get_id()));
    EXPECT_EQ(first->edge_id, 0);
    EXPECT_EQ(first->gnr_kvs_delay_value, 20000);
    EXPECT_EQ(first->int_setup_value, 0);
    EXPECT_EQ(first->int_hold_value, 0);
    EXPECT_EQ(second->kind, 4u);
    EXPECT_EQ(second->gnr_kvs_delay_value, 0);
    // The records of one key keep their order: the edge's record comes third.
    auto range = mgr->get_infos(2);
    std::vector<const RBQ_AUTO_CONSTRAINT_INFO*> records;
    for (auto it = range.first; it != range.second; ++it) records.push_back(it->second);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], first);
    EXPECT_EQ(records[1], second);
    EXPECT_EQ(records[2]->edge_id, static_cast<int32_t>(edge->get_id()));
    EXPECT_EQ(records[2]->node_id, 0);
  }
  // One removal drops every record of the key and frees it.
  RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(mgr, 2);
  EXPECT_EQ(mgr->count(2), 0u);
  EXPECT_EQ(mgr->count(1), 1u);
  RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(mgr, 2);  // a key without records: nothing changes
  RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(mgr, 1);
  EXPECT_EQ(mgr->size(), 0u);
  EXPECT_EQ(live_records(), live_before);
}

// One record to offer to the manager and the text of the check that refuses it. The record is held
// by value and copied into a tracked allocation for each attempt, because the manager keeps the
// ones it accepts.
struct VALIDATION_CASE {
  const char* what;
  RBQ_AUTO_CONSTRAINT_INFO record;
  const char* error;  // "" when accepted
};

TEST(ModelArcsConstraints, RecordsAreValidatedByKind) {
  auto rec = [](uint32_t kind, int32_t setup, int32_t hold, int32_t delay) {
    RBQ_AUTO_CONSTRAINT_INFO r;
    r.kind = kind;
    r.int_setup_value = setup;
    r.int_hold_value = hold;
    r.gnr_kvs_delay_value = delay;
    return r;
  };
  // The cases show which fields a kind may fill: kind 3 a delay but no setup value, kind 1 setup
  // and hold, kind 2 neither hold nor delay, and kind 5 all three.
  const VALIDATION_CASE cases[] = {
      {"kind 3 with a setup value", rec(3, 5, 0, 0), "info->int_setup_value == 0"},
      {"kind 4 with a hold value", rec(4, 0, 5, 0), "info->int_hold_value == 0"},
      {"kind 3 with a delay", rec(3, 0, 0, 20000), ""},
      {"kind 0 with a delay", rec(0, 1, 1, 5), "info->gnr_kvs_delay_value == 0"},
      {"kind 1 with setup and hold", rec(1, 7, 8, 0), ""},
      {"kind 2 with a hold value", rec(2, 0, 3, 0), "info->int_hold_value == 0"},
      {"kind 2 with a delay", rec(2, 0, 0, 3), "info->gnr_kvs_delay_value == 0"},
      {"kind 5 with everything", rec(5, 1, 2, 3), ""},
  };
  ZEP_TEST_HOST host(kDesign);
  RBQ_AUTO_CONSTRAINT_INFO_MGR* mgr = host.netlist().get_auto_constraint_info_mgr();
  for (const VALIDATION_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RBQ_AUTO_CONSTRAINT_INFO* info = MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO);
    *info = c.record;
    std::string error;
    std::string file;
    try {
      // Once this call returns, the manager owns the record. If it throws, ownership has not
      // moved, which is why only the handler deletes it.
      RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(mgr, 9, info);
    } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
      error = e.text();
      file = e.file();
      mem_tracked_delete(info);  // a refused record stays the caller's
    }
    EXPECT_EQ(error, c.error);
    if (!error.empty()) {
      EXPECT_NE(file.find("rbq_auto_constraint_info_export"), std::string::npos) << file;
    }
  }
  // Three of the eight cases are accepted: kind 3 with a delay, kind 1 with setup and hold, and
  // kind 5. The refused ones must not be counted under the key.
  EXPECT_EQ(mgr->count(9), 3u);
  // The visitor's node form goes through the same checks.
  MODEL_ARC_VISITOR v(&host.args());
  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(atom_of(host, 2)->get_output_term_by_type(ma_otype(3), 0));
  // Read after the loop, so the three accepted records are part of the baseline. Here the visitor
  // allocates the record, so it is also the one that has to free it when the check fails.
  const uint64_t live = live_records();
  EXPECT_EQ(zep_internal_error_of([&] { v.add_auto_constraint_info_for_node(node, 1, 7, 9); }),
            "info->gnr_kvs_delay_value == 0");
  EXPECT_EQ(live_records(), live);  // a refused record is freed, not leaked
  EXPECT_EQ(mgr->count(9), 3u);
}

struct JITTER {
  int32_t name, type, upper, lower;
};

// Collects the node's records in the order the manager stores them. Comparing the whole vector
// therefore checks the number and the order of the records as well as their values.
std::vector<JITTER> jitter_of(const RBQ_NETLIST& n, const RBQ_NODE* node) {
  std::vector<JITTER> out;
  RBQ_JITTER_INFO_MANAGER* mgr = n.get_jitter_info_manager();
  for (auto it = mgr->get_lower_bound_jitter_for_node(node); it != mgr->get_upper_bound_jitter_for_node(node); ++it)
    out.push_back({it->second.name, it->second.type, it->second.upper, it->second.lower});
  return out;
}

// The comparison of two vectors finds this operator through the namespace of JITTER, so it has to
// stay in the same namespace as the struct.
bool operator==(const JITTER& a, const JITTER& b) {
  return a.name == b.name && a.type == b.type && a.upper == b.upper && a.lower == b.lower;
}

TEST(ModelArcsConstraints, JitterFromTheTimingManager) {
  ZEP_TEST_HOST host(kDesign);
  MODEL_ARC_VISITOR v(&host.args());
  GNR_ATOM_NODE* block = atom_of(host, 2);
  GNR_ATOM_OTERM* out3 = block->get_output_term_by_type(ma_otype(3), 0);
  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(out3);
  RBQ_NODE* other = v.get_or_create_comb_node_for_oterm(atom_of(host, 1)->get_output_term_by_type(ma_otype(116), 0));

  // Queries 3, 5, 4, 6 in this order give types 3, 0, 2, 1; bounds: the larger of the first two
  // values, the smaller of the last two.
  v.insert_iterm_jitter_for_node(node, block->get_input_term_by_type(ma_itype(7), 0), 12);
  // Query 3 holds 10 30 50 40, so the upper bound is 30 and the lower 40. The comparison is
  // signed: query 6 holds -5 -8 -3 -1 and gives -5 and -3. The name 12 is the number passed in the
  // call.
  const std::vector<JITTER> expected = {{12, 3, 30, 40}, {12, 0, 7, 9}, {12, 2, 1, 1}, {12, 1, -5, -3}};
  EXPECT_EQ(jitter_of(host.netlist(), node), expected);

  // Only the queries the manager answers add records; the output form asks for clock jitter.
  v.insert_oterm_jitter_for_node(other, out3, 2);
  v.insert_iterm_jitter_for_node(other, block->get_input_term_by_type(ma_itype(12), 0), 3);
  // Output 3 answers with 21 20 33 34, which gives 21 and 33 as type 0. Input 12 answers only
  // query 6, so a single record of type 1 with 200 and 300 follows.
  const std::vector<JITTER> expected_other = {{2, 0, 21, 33}, {3, 1, 200, 300}};
  EXPECT_EQ(jitter_of(host.netlist(), other), expected_other);
  // Four records for the first node and two for the second.
  EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 6u);
}

TEST(ModelArcsConstraints, NoJitterInTheUpdateOnlyModes) {
  ZEP_TEST_HOST host(kDesign);
  GNR_ATOM_NODE* block = atom_of(host, 2);
  GNR_ATOM_OTERM* out3 = block->get_output_term_by_type(ma_otype(3), 0);
  RBQ_NODE* node = nullptr;
  {
    // The node has to come from a visitor in the normal mode. The update visitors below then work
    // on an existing node, as they would after a full build.
    MODEL_ARC_VISITOR v(&host.args());
    node = v.get_or_create_comb_node_for_oterm(out3);
  }
  for (uint32_t mode : {2u, 3u}) {
    // The mode is set in the shared arguments before the visitor is constructed from them.
    host.args().sync_mode = mode;
    MODEL_ARC_VISITOR v(&host.args());
    v.insert_iterm_jitter_for_node(node, block->get_input_term_by_type(ma_itype(7), 0), 12);
    v.insert_oterm_jitter_for_node(node, out3, 1);
  }
  EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 0u);
}

TEST(ModelArcsConstraints, ClockConstraintPass) {
  ZEP_TEST_HOST host(7);
  GNR_ATOM_NODE* serdes = host.design().add_atom(1, 385, "top|serdes");
  GNR_ATOM_NODE* lvds = host.design().add_atom(2, 223, "top|lvds");
  GNR_ATOM_NODE* plain = host.design().add_atom(4, 198, "top|plain");
  struct CASE {
    ZEP_ATOM_VECTOR atoms;
    const char* error;
  };
  const CASE cases[] = {
      {{}, ""},
      // Both builders run; without DPA or its fast clock each adds nothing.
      {{serdes, lvds}, ""},
      {{lvds, serdes}, ""},
      {{plain}, "Adding clock constraint flow is not supported for ATOM_TYPE_198 (ID: 4)."},
      {{nullptr, lvds}, "gnr_node != NULL"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.error);
    // Each case gets its own visitor, so atoms left in the list by a case that failed cannot reach
    // the next one.
    MODEL_ARC_VISITOR v(&host.args());
    v.m_clock_constraint_atoms = c.atoms;
    EXPECT_EQ(zep_internal_error_of([&] { v.add_clock_constraint_flow(); }), c.error);
    if (!*c.error) {
      EXPECT_TRUE(v.m_clock_constraint_atoms.empty());
    }
  }
  uint32_t id = 10;
  // The built builders: the PCI Express hard IP's reads its first parameter.
  GNR_ATOM_NODE* pcie = host.design().add_atom(id, 507, "top|pcie");
  MODEL_ARC_VISITOR v(&host.args());
  v.m_clock_constraint_atoms = {pcie};
  // The atom has no parameters, so the builder stops at the first one it reads. This text shows
  // that the pass really reached the builder for this atom type.
  EXPECT_EQ(zep_internal_error_of([&] { v.add_clock_constraint_flow(); }), "Failed to get core_clk_out_sel parameter");
}

// An update builds no clocks but still empties the list, whatever it holds.
TEST(ModelArcsConstraints, ClockConstraintPassInAnUpdate) {
  ZEP_TEST_HOST host(7, 2);
  GNR_ATOM_NODE* lvds = host.design().add_atom(2, 223, "top|lvds");
  GNR_ATOM_NODE* plain = host.design().add_atom(4, 198, "top|plain");
  MODEL_ARC_VISITOR v(&host.args());
  // The list holds an unsupported atom and a null pointer, both of which a full build refuses.
  // That no error is raised shows that an update does not look at the entries.
  v.m_clock_constraint_atoms = {lvds, plain, nullptr, lvds};
  v.add_clock_constraint_flow();
  EXPECT_TRUE(v.m_clock_constraint_atoms.empty());
  // The storage must be released too; clearing a vector would empty it but keep its capacity.
  EXPECT_EQ(v.m_clock_constraint_atoms.capacity(), 0u);
}

TEST(ModelArcsConstraints, OutputPinAtomLinksItsNode) {
  ZEP_TEST_HOST host(kDesign);
  MODEL_ARC_VISITOR v(&host.args());
  GNR_ATOM_NODE* block = atom_of(host, 2);
  GNR_ATOM_OTERM* out3 = block->get_output_term_by_type(ma_otype(3), 0);
  RBQ_NETLIST& n = host.netlist();
  // The edge starts without a source, so the source id checked later can only have been set by
  // build_opin_atom.
  RBQ_EDGE* edge = n.create_edge(12, nullptr, false, 0);

  // No node yet: an error, not a node creation.
  EXPECT_EQ(zep_internal_error_of([&] { v.build_opin_atom(block, out3, edge); }), "opin_node != NULL");
  EXPECT_EQ(n.num_nodes(), 0u);

  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(out3);
  // The counts are taken after the node exists: the call may only link the given edge to it,
  // without adding a node or an edge.
  const uint32_t nodes = n.num_nodes();
  const uint32_t edges = n.num_edges();
  v.build_opin_atom(block, out3, edge);
  // The link is checked from both ends, since the edge stores its source node and the node keeps
  // its own set of fan-out edges.
  EXPECT_EQ(edge->get_src_node_id(), node->get_id());
  EXPECT_TRUE(node->get_fanout_edges().contains(edge));
  EXPECT_EQ(n.num_nodes(), nodes);
  EXPECT_EQ(n.num_edges(), edges);

  // One argument at a time is null and the others are valid, so each text can be traced to the
  // check for that argument.
  EXPECT_EQ(zep_internal_error_of([&] { v.build_opin_atom(block, out3, nullptr); }), "original_visitor_wex_edge");
  EXPECT_EQ(zep_internal_error_of([&] { v.build_opin_atom(nullptr, out3, edge); }), "gnr_node != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v.build_opin_atom(block, nullptr, edge); }), "oterm != NULL");
}

}  // namespace
