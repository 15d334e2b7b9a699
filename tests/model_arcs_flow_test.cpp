// The model-arc flow on whole atoms: each arc kind's nodes, edges, edge types, eight delays and
// unateness against values worked out from the arc records, the pending list, register outputs as
// node delays, the zero-arc rule, the basic-delay mode, and an update-only run that keeps every
// id and rewrites the delays.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "kvs_rbq/rbq_netlist.h"
#include "model_arcs_support.h"

namespace {

const char kFlowDesign[] = "include model_arcs_flow.fx\n";

constexpr int32_t kIllegal = static_cast<int32_t>(0x80000001u);

MA_CELL cell(std::initializer_list<int32_t> max, std::initializer_list<int32_t> min, int32_t u) {
  MA_CELL c{};
  int k = 0;
  for (int32_t v : max) c.max[k++] = v;
  k = 0;
  for (int32_t v : min) c.min[k++] = v;
  c.unateness = u;
  return c;
}

GNR_ATOM_NODE* atom_of(ZEP_TEST_HOST& host, uint32_t id) { return host.design().netlist().get_atom(id); }
GNR_ATOM_OTERM* oterm_of(ZEP_TEST_HOST& host, uint32_t id, int32_t type, int index = 0) {
  return atom_of(host, id)->get_output_term_by_type(ma_otype(type), index);
}
GNR_ATOM_ITERM* iterm_of(ZEP_TEST_HOST& host, uint32_t id, int32_t type, int index = 0) {
  return atom_of(host, id)->get_input_term_by_type(ma_itype(type), index);
}

// The bank's five arcs: one node per port, one edge per arc, in arc order.
TEST(ModelArcsFlow, BankBuildsEveryArcKind) {
  ZEP_TEST_HOST host(kFlowDesign);
  MODEL_ARC_VISITOR v(&host.args());
  GNR_ATOM_NODE* bank = atom_of(host, 3);
  GNR_ATOM_OTERM* out3 = oterm_of(host, 3, 3);
  bool built = false;
  v.build_bcm_supported_atom(bank, out3, nullptr, built);
  EXPECT_TRUE(built);

  RBQ_NETLIST& n = host.netlist();
  ASSERT_EQ(n.num_nodes(), 3u);
  ASSERT_EQ(n.num_edges(), 5u);
  RBQ_NODE* out_node = n.get_rbq_node_from_oterm(out3);
  ASSERT_NE(out_node, nullptr);
  EXPECT_EQ(out_node->get_node_type(), RBQ_COMB_NODE);
  RBQ_NODE* ff0 = v.find_cell_node_by_name(bank, "FF_0");
  RBQ_NODE* ff1 = v.find_cell_node_by_name(bank, "FF_1");
  ASSERT_NE(ff0, nullptr);
  ASSERT_NE(ff1, nullptr);
  EXPECT_TRUE(ff0->is_reg_or_latch());
  EXPECT_TRUE(ff1->is_reg_or_latch());
  EXPECT_EQ(out_node->get_id(), 0u);
  EXPECT_EQ(ff0->get_id(), 1u);
  EXPECT_EQ(ff1->get_id(), 2u);

  struct EDGE_CASE {
    uint32_t src;  // RBQ_NO_ID: from an input term, attached by the walk
    uint32_t dst;
    int32_t type;
    MA_CELL cell;
  };
  const EDGE_CASE expected[] = {
      // in 12 -> out 3, positive (arc unateness 0)
      {RBQ_NO_ID, 0, 12, cell({111, 112, 113, 114}, {101, 102, 103, 104}, RBQ_POS_UNATE)},
      // clock in 7 -> FF_0, negative (1)
      {RBQ_NO_ID, 1, 7, cell({131, 132, 133, 134}, {121, 122, 123, 124}, RBQ_NEG_UNATE)},
      // in 12 -> FF_1, non-unate (2); undefined corners filled from their partners
      {RBQ_NO_ID, 2, 12, cell({151, 154, 151, 154}, {143, 142, 143, 142}, RBQ_UNK_UNATE)},
      // FF_1 -> out 3, independent (3) taken as undetermined
      {2, 0, 9662, cell({171, 172, 173, 174}, {161, 162, 163, 164}, RBQ_UNK_UNATE)},
      // FF_0 -> FF_1, positive
      {1, 2, 9662, cell({191, 192, 193, 194}, {181, 182, 183, 184}, RBQ_POS_UNATE)},
  };
  for (uint32_t id = 0; id < 5; ++id) {
    SCOPED_TRACE(id);
    const RBQ_EDGE* e = n.get_edge_by_id(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->get_src_node_id(), expected[id].src);
    EXPECT_EQ(e->get_dst_node_id(), expected[id].dst);
    EXPECT_EQ(e->get_edge_type(), expected[id].type);
    EXPECT_EQ(ma_cell_of(e->get_delay()), expected[id].cell);
  }
  // The clock edge sits in the register's clock group, the data edge in its synchronous group.
  EXPECT_TRUE(ff0->get_clock_edges()->contains(n.get_edge_by_id(1)));
  EXPECT_TRUE(ff1->get_synch_edges()->contains(n.get_edge_by_id(2)));
  EXPECT_TRUE(ff1->get_fanout_edges().contains(n.get_edge_by_id(3)));

  // The input arcs' source terms wait on the pending list with their edges.
  ASSERT_EQ(v.m_pending_iterms.size(), 3u);
  EXPECT_EQ(v.m_pending_iterms[0].iterm, iterm_of(host, 3, 12));
  EXPECT_EQ(v.m_pending_iterms[0].cell_edge, n.get_edge_by_id(0));
  EXPECT_EQ(v.m_pending_iterms[1].iterm, iterm_of(host, 3, 7));
  EXPECT_EQ(v.m_pending_iterms[1].cell_edge, n.get_edge_by_id(1));
  EXPECT_EQ(v.m_pending_iterms[2].iterm, iterm_of(host, 3, 12));
  EXPECT_EQ(v.m_pending_iterms[2].cell_edge, n.get_edge_by_id(2));
  for (const ZEP_VISITOR_INFO& p : v.m_pending_iterms) EXPECT_TRUE(p.assert_mode);

  // The cell holds the output node and both registers.
  const RBQ_NETLIST_CELL* c = n.get_cell_from_atom_node_id(3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(c->begin_output(), c->end_output()), std::vector<uint32_t>{0});
  EXPECT_EQ(std::vector<uint32_t>(c->begin_buried(), c->end_buried()), (std::vector<uint32_t>{1, 2}));
}

// A registered output: the clock-to-output arc is the register's node delay, not an edge.
TEST(ModelArcsFlow, RegisterOutputBecomesANodeDelay) {
  ZEP_TEST_HOST host(kFlowDesign);
  MODEL_ARC_VISITOR v(&host.args());
  GNR_ATOM_OTERM* out511 = oterm_of(host, 4, 511);
  bool built = false;
  v.build_bcm_supported_atom(atom_of(host, 4), out511, nullptr, built);
  EXPECT_TRUE(built);

  RBQ_NETLIST& n = host.netlist();
  ASSERT_EQ(n.num_nodes(), 1u);
  ASSERT_EQ(n.num_edges(), 2u);
  RBQ_NODE* reg = n.get_rbq_node_from_oterm(out511);
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->is_reg_or_latch());
  EXPECT_EQ(ma_cell_of(n.get_edge_by_id(0)->get_delay()), cell({211, 212, 213, 214}, {201, 202, 203, 204}, RBQ_POS_UNATE));
  EXPECT_EQ(n.get_edge_by_id(0)->get_edge_type(), 7);
  EXPECT_EQ(ma_cell_of(n.get_edge_by_id(1)->get_delay()), cell({231, 232, 233, 234}, {221, 222, 223, 224}, RBQ_NEG_UNATE));
  EXPECT_EQ(n.get_edge_by_id(1)->get_edge_type(), 12);
  // The node delay takes the compiler utility's unateness (the device row says negative).
  const RBQ_DELAY* sta = n.get_node_delay_for_sta(reg);
  ASSERT_NE(sta, nullptr);
  EXPECT_EQ(ma_cell_of(sta), cell({251, 252, 253, 254}, {241, 242, 243, 244}, RBQ_NEG_UNATE));
  // Micro delays of the register: its clock-width figures.
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCLKH), 40);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCLKL), 45);
}

// The lines of the dump that start with `prefix`.
std::vector<std::string> dump_lines(const RBQ_NETLIST& n, const char* prefix) {
  std::vector<std::string> lines;
  std::istringstream in(rbq_dump(n));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

// Every arc of both atoms again, 1000 ps later.
void replace_arcs_with_later_values(ZEP_TEST_HOST& host) {
  GUMB_MANAGER& tm = host.design().timing_manager();
  for (uint32_t id : {3u, 4u}) {
    std::vector<GUMB_TIMING_EDGE_ARC> arcs;
    tm.get_timing_edge_arcs(id, arcs);
    tm.remove_atom(id);
    tm.set_bcm_flow_supported(id, true);
    for (GUMB_TIMING_EDGE_ARC arc : arcs) {
      for (float& d : arc.delays)
        if (d != ZEP_UNDEFINED_ARC_DELAY) d += 1000e-12f;
      tm.add_timing_edge_arc(id, arc);
    }
  }
}

TEST(ModelArcsFlow, UpdateKeepsIdsAndRewritesDelays) {
  ZEP_TEST_HOST host(kFlowDesign);
  {
    MODEL_ARC_VISITOR v(&host.args());
    v.build_rbq_netlist();
  }
  RBQ_NETLIST& n = host.netlist();
  const uint32_t nodes = n.num_nodes();
  const uint32_t edges = n.num_edges();
  const std::vector<std::string> node_lines = dump_lines(n, "node ");
  RBQ_NODE* out3 = n.get_rbq_node_from_oterm(oterm_of(host, 3, 3));
  RBQ_NODE* reg = n.get_rbq_node_from_oterm(oterm_of(host, 4, 511));
  ASSERT_NE(out3, nullptr);
  ASSERT_NE(reg, nullptr);
  // The register drives one edge, towards the block that reads it.
  ASSERT_EQ(reg->fanout_edges_size(), 1u);
  const uint32_t reg_fanout = *reg->begin_fanout();
  // The io arc's edge into the bank's output node.
  RBQ_EDGE* io_edge = nullptr;
  for (RBQ_EDGE_ITER it = out3->begin_fanin(); it != out3->end_fanin(); ++it)
    if (n.get_edge_by_id(*it)->get_edge_type() == 12) io_edge = n.get_edge_by_id(*it);
  ASSERT_NE(io_edge, nullptr);
  EXPECT_EQ(ma_cell_of(io_edge->get_delay()), cell({111, 112, 113, 114}, {101, 102, 103, 104}, RBQ_POS_UNATE));
  const uint32_t io_edge_id = io_edge->get_id();

  replace_arcs_with_later_values(host);
  ZEP_ATOM_VECTOR changed = {atom_of(host, 3), atom_of(host, 4)};
  host.args().atom_vec = &changed;
  host.args().sync_mode = 2;
  {
    MODEL_ARC_VISITOR v(&host.args());
    v.update_rbq_netlist();
    EXPECT_TRUE(v.m_pending_iterms.empty());
  }
  EXPECT_EQ(n.num_nodes(), nodes);
  EXPECT_EQ(n.num_edges(), edges);
  EXPECT_EQ(dump_lines(n, "node "), node_lines);  // same ids, names, groups and node delays
  EXPECT_EQ(n.get_rbq_node_from_oterm(oterm_of(host, 3, 3)), out3);
  EXPECT_EQ(ma_cell_of(n.get_edge_by_id(io_edge_id)->get_delay()),
            cell({1111, 1112, 1113, 1114}, {1101, 1102, 1103, 1104}, RBQ_POS_UNATE));
  RBQ_NODE* ff1 = n.get_node_by_id(n.get_edge_by_id(io_edge_id)->get_dst_node_id());
  ASSERT_NE(ff1, nullptr);
  // The register's clock-to-output now lives on its fanout edge.
  EXPECT_EQ(ma_cell_of(n.get_edge_by_id(reg_fanout)->get_delay()),
            cell({1251, 1252, 1253, 1254}, {1241, 1242, 1243, 1244}, RBQ_NEG_UNATE));
  // Its clock edge took the new clock arc.
  RBQ_EDGE* clock = reg->get_first_clock_edge();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(ma_cell_of(clock->get_delay()), cell({1211, 1212, 1213, 1214}, {1201, 1202, 1203, 1204}, RBQ_POS_UNATE));
}

// An atom whose connected terms are all outputs (or all inputs) may come without arcs; with
// both it may not.
TEST(ModelArcsFlow, ZeroArcs) {
  ZEP_TEST_HOST host(R"(include default_types.fx
family 7
atomtype 198 in 12 out 3 4 bur 28
atom 1 407 top|pad
  out 116 0
atom 2 198 top|source
  out 3 0
  out 4 0
atom 3 198 top|block
  in 12 0 <- 2.3.0
  out 3 0
atom 4 409 top|read
  in 12 0 <- 3.3.0
  in 12 1 <- 2.4.0
tm bcm 2 3
)");
  {
    MODEL_ARC_VISITOR v(&host.args());
    bool built = false;
    v.build_bcm_supported_atom(atom_of(host, 2), oterm_of(host, 2, 3), nullptr, built);
    EXPECT_TRUE(built);
    // Both connected outputs get a combinational node and nothing else.
    EXPECT_EQ(host.netlist().num_nodes(), 2u);
    EXPECT_EQ(host.netlist().num_edges(), 0u);
    EXPECT_NE(host.netlist().get_rbq_node_from_oterm(oterm_of(host, 2, 3)), nullptr);
    EXPECT_NE(host.netlist().get_rbq_node_from_oterm(oterm_of(host, 2, 4)), nullptr);
    EXPECT_TRUE(v.all_oterms_are_visited(atom_of(host, 2)));
    EXPECT_FALSE(v.all_oterms_are_visited(atom_of(host, 3)));

    EXPECT_EQ(zep_internal_error_of([&] {
                v.build_bcm_supported_atom(atom_of(host, 3), oterm_of(host, 3, 3), nullptr, built);
              }),
              "FOUND ATOM WITH ZERO TIMING ARCS\nATOM_TYPE = ATOM_TYPE_198\nATOM_NAME: top|block\n");
  }
}

// An output term without fanout builds nothing; an incoming edge lands on the built node.
TEST(ModelArcsFlow, ConnectionAndIncomingEdge) {
  ZEP_TEST_HOST host(kFlowDesign);
  MODEL_ARC_VISITOR v(&host.args());
  RBQ_NETLIST& n = host.netlist();
  GNR_ATOM_NODE* bank = atom_of(host, 3);
  GNR_ATOM_OTERM* out3 = oterm_of(host, 3, 3);

  RBQ_EDGE* incoming = n.create_edge(12, nullptr, false, 0);
  bool built = false;
  v.build_bcm_supported_atom(bank, out3, incoming, built);
  EXPECT_TRUE(built);
  RBQ_NODE* node = n.get_rbq_node_from_oterm(out3);
  EXPECT_EQ(incoming->get_src_node_id(), node->get_id());
  EXPECT_TRUE(node->get_fanout_edges().contains(incoming));

  // Built once: the second visit of a full build only links its edge.
  const uint32_t edges = n.num_edges();
  RBQ_EDGE* second = n.create_edge(12, nullptr, false, 0);
  v.build_bcm_supported_atom(bank, out3, second, built);
  EXPECT_FALSE(built);
  EXPECT_EQ(n.num_edges(), edges + 1);
  EXPECT_TRUE(node->get_fanout_edges().contains(second));

  // The unconnected register output of a design where nothing reads it.
  ZEP_TEST_HOST lone(R"(family 7
atomtype 198 in 12 out 3 bur 28
atom 1 198 top|lone
  out 3 0
tm bcm 1
tm arc 1 bur.28.0 out.3.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12
)");
  MODEL_ARC_VISITOR w(&lone.args());
  RBQ_EDGE* dangling = lone.netlist().create_edge(12, nullptr, false, 0);
  w.build_bcm_supported_atom(atom_of(lone, 1), oterm_of(lone, 1, 3), dangling, built);
  EXPECT_FALSE(built);
  EXPECT_EQ(lone.netlist().num_nodes(), 0u);
  EXPECT_EQ(dangling->get_src_node_id(), RBQ_NO_ID);
}

// Errors of the flow's checks and of arc kinds that cannot be built.
TEST(ModelArcsFlow, InconsistentArcs) {
  struct CASE {
    const char* arc;
    const char* error;
  };
  const CASE cases[] = {
      {"tm arc 1 out.3.0 out.3.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12",
       "arc_src.get_port_type() == DB_PORT_DIRECTION_BURIED && arc_dst.get_port_type() == DB_PORT_DIRECTION_BURIED"},
      {"tm arc 1 in.12.0 out.4.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12", "!output_is_registered"},
      {"tm arc 1 in.12.0 out.5.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12", "dst_oterm != NULL"},
      // The unconnected input makes no edge although the output depends on it.
      {"tm arc 1 in.13.0 out.3.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12",
       "!gnr_node->oterm_depends_on_iterm(dst_oterm, dst_iterm)"},
      // Buried type 29 has no register name on this atom type.
      {"tm arc 1 in.12.0 bur.29.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12",
       "CANNOT CREATE BURIED PORT\nATOM_TYPE = ATOM_TYPE_198\nATOM_NAME: top|block\nBURIED_PORT: BPORT_29\nINDEX: 0\n"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.arc);
    const std::string text = std::string(R"(include default_types.fx
family 7
atomtype 198 in 12 13 out 3 4 bur 28 29
atom 1 198 top|block
  in 12 0 <- 2.116.0
  in 13 0 nc
  out 3 0
  out 4 0 reg
  dep 13 0 3 0 1
atom 2 407 top|pad
  out 116 0
atom 3 409 top|read
  in 12 0 <- 1.3.0
  in 12 1 <- 1.4.0
tm bcm 1
)") + c.arc + "\n";
    ZEP_TEST_HOST host(text.c_str());
    MODEL_ARC_VISITOR v(&host.args());
    bool built = false;
    EXPECT_EQ(zep_internal_error_of([&] { v.build_bcm_supported_atom(atom_of(host, 1), oterm_of(host, 1, 3), nullptr, built); }),
              c.error);
  }
}

// An input that the output does not depend on makes no edge and no error.
TEST(ModelArcsFlow, IndependentOutputMakesNoEdge) {
  ZEP_TEST_HOST host(R"(include default_types.fx
family 7
atomtype 198 in 12 13 out 3 bur 28
atom 1 198 top|block
  in 12 0 <- 2.116.0
  in 13 0 <- 2.116.0
  out 3 0
  dep 13 0 3 0 0
atom 2 407 top|pad
  out 116 0
atom 3 409 top|read
  in 12 0 <- 1.3.0
tm bcm 1
tm arc 1 in.13.0 out.3.0 f 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12 1e-12
)");
  MODEL_ARC_VISITOR v(&host.args());
  bool built = false;
  v.build_bcm_supported_atom(atom_of(host, 1), oterm_of(host, 1, 3), nullptr, built);
  EXPECT_EQ(host.netlist().num_nodes(), 1u);
  EXPECT_EQ(host.netlist().num_edges(), 0u);
  EXPECT_TRUE(v.m_pending_iterms.empty());
}

// The basic-delay mode writes one value to all eight positions.
TEST(ModelArcsFlow, BasicDelayMode) {
  ZEP_TEST_HOST host(kFlowDesign);
  MODEL_ARC_VISITOR v(&host.args());
  GNR_ATOM_NODE* bank = atom_of(host, 3);
  const float d[8] = {5e-12f, 3e-12f, ZEP_UNDEFINED_ARC_DELAY, 4e-12f, 7e-12f, ZEP_UNDEFINED_ARC_DELAY, 9e-12f, 8e-12f};
  const float none[8] = {ZEP_UNDEFINED_ARC_DELAY, ZEP_UNDEFINED_ARC_DELAY, ZEP_UNDEFINED_ARC_DELAY, ZEP_UNDEFINED_ARC_DELAY,
                         ZEP_UNDEFINED_ARC_DELAY, ZEP_UNDEFINED_ARC_DELAY, ZEP_UNDEFINED_ARC_DELAY, ZEP_UNDEFINED_ARC_DELAY};
  RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(true);
  struct CASE {
    int mode;
    const float* values;
    int32_t ps;
  };
  const CASE cases[] = {
      {1, d, 3},              // smallest defined minimum
      {0, d, 9},              // largest defined maximum
      {2, d, 9},              // any other mode: the maximum
      {0, none, kIllegal},    // nothing defined
      {1, none, kIllegal},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.mode);
    host.design().timing_manager().set_rf_unate_delay_mode(c.mode);
    RBQ_DELAY* delay = RBQ_DELAY::create_delay(&host.segment(), 0, 0, 0);
    v.set_rbq_delay_from_arc_values(bank, delay, c.values, RBQ_NEG_UNATE);
    EXPECT_EQ(ma_cell_of(delay), cell({c.ps, c.ps, c.ps, c.ps}, {c.ps, c.ps, c.ps, c.ps}, RBQ_NEG_UNATE));
    RBQ_DELAY::destroy_delay(delay);
  }
  RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(false);
}

// A filled record: an undefined first minimum takes the third (300 ps on transitions 3 and 5).
TEST(ModelArcsFlow, FilledRecordWritesBothMinimumTransitions) {
  ZEP_TEST_HOST host(kFlowDesign);
  MODEL_ARC_VISITOR v(&host.args());
  float d[8] = {ZEP_UNDEFINED_ARC_DELAY, 1e-10f, 3e-10f, 2e-10f, 4e-10f, 5e-10f, 6e-10f, 7e-10f};
  zep_fill_undefined_delay_corners(d);
  RBQ_DELAY* delay = RBQ_DELAY::create_delay(&host.segment(), 0, 0, 0);
  v.set_rbq_delay_from_arc_values(atom_of(host, 3), delay, d, RBQ_POS_UNATE);
  EXPECT_EQ(ma_cell_of(delay), cell({400, 500, 600, 700}, {300, 100, 300, 200}, RBQ_POS_UNATE));
  EXPECT_EQ(zep_internal_error_of([&] { v.set_rbq_delay_from_arc_values(atom_of(host, 3), nullptr, d, 0); }),
            "delay != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v.set_rbq_delay_from_arc_values(nullptr, delay, d, 0); }), "gnr_node != NULL");
  RBQ_DELAY::destroy_delay(delay);
}

// The transceiver clock-output block makes its own output nodes: an output that is none of its
// clock or data outputs gets a bare node.
TEST(ModelArcsFlow, ClockOutputBlockMakesItsOwnOutputNodes) {
  ZEP_TEST_HOST host(R"(family 7
atomtype 235 in 12 out 3
atom 1 235 top|hssi
  out 3 0
atom 2 235 top|read
  in 12 0 <- 1.3.0
tm bcm 1
)");
  MODEL_ARC_VISITOR v(&host.args());
  bool built = false;
  EXPECT_EQ(zep_internal_error_of([&] { v.build_bcm_supported_atom(atom_of(host, 1), oterm_of(host, 1, 3), nullptr, built); }),
            "");
  EXPECT_TRUE(built);
  RBQ_NODE* node = host.netlist().get_rbq_node_from_oterm(oterm_of(host, 1, 3));
  ASSERT_NE(node, nullptr);
  EXPECT_FALSE(node->is_reg_or_latch());
  EXPECT_EQ(node->fanin_edges_size(), 0u);
}

}  // namespace

namespace {

// Which buried-to-output arcs are a register's clock-to-output (by atom type, output usage and
// buried port), and which outputs bypass the register.
TEST(ModelArcsFlow, RegisterOutputAndBypassPredicates) {
  struct CASE {
    int32_t type;
    int32_t usage;
    int32_t buried;
    bool register_output;
    bool bypass;
  } cases[] = {
      {193, 42, 5, true, false},    {193, 42, 128, false, false}, {378, 42, 3, true, false},
      {378, 41, 3, false, false},   {217, 3, 28, true, false},    {217, 4, 28, false, false},
      {230, 513, 157, true, false}, {230, 513, 158, false, false}, {230, 512, 157, false, false},
      {215, 3, 28, false, true},    {215, 4, 28, false, false},   {226, 509, 28, false, true},
      {226, 510, 28, false, true},  {226, 511, 28, false, false}, {216, 3, 28, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " usage " + std::to_string(c.usage) + " buried " +
                 std::to_string(c.buried));
    GNR_ATOM_NETLIST atoms;
    GNR_ATOM_NODE* atom = atoms.create_atom(1, c.type);
    GNR_ATOM_OTERM* out = atoms.add_oterm(atom, ma_otype(c.usage), 0);
    EXPECT_EQ(zep_buried_to_output_is_register_output(atom, out, ma_btype(c.buried)), c.register_output);
    EXPECT_EQ(zep_is_register_bypass_output(atom, out), c.bypass);
  }
}

// A registered output's clock-to-output arc: an ordinary Torvex-V register (type 191 of no listed
// implementation) takes the device row onto its node as the delay of its fanout; any other
// register the arc's own values; an output that bypasses the register gets an edge instead.
TEST(ModelArcsFlow, RegisterOutputByAtomType) {
  struct CASE {
    const char* what;
    int32_t type;
    int32_t impl;
    int32_t buried;  // the register
    int32_t output;  // the registered output term
    bool edge;
    MA_CELL delay;
  } cases[] = {
      {"ordinary Torvex-V register", 191, 0, 28, 10, false,
       cell({701, 701, 701, 701}, {601, 601, 601, 601}, RBQ_POS_UNATE)},
      {"Torvex-V register of a listed implementation", 191, 394, 28, 10, false,
       cell({251, 252, 253, 254}, {241, 242, 243, 244}, RBQ_POS_UNATE)},
      {"register bypass output", 215, 0, 18, 3, true, cell({251, 252, 253, 254}, {241, 242, 243, 244}, RBQ_POS_UNATE)},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string t = std::to_string(c.type), b = std::to_string(c.buried), o = std::to_string(c.output);
    const std::string text =
        "include default_types.fx\nfamily 7\natomtype " + t + " in 7 out " + o + " bur " + b + "\n  arc bo " + b + " " +
        o + " u 0 = 701 601\n  arc ib 7 " + b + " u 0 = 501 401\n  ptv " + b + " 7 31\n  ptv " + b + " 8 32\n  ptv " + b +
        " 9 33\n  ptv " + b + " 15 34\n  ptv " + b + " 16 35\n"
        "atom 1 407 top|clk_pad\n  bit 5\n  out 116 0\n"
        "atom 2 " + t + " top|ff\n  impl " + std::to_string(c.impl) + "\n  in 7 0 <- 1.116.0\n  out " + o +
        " 0 reg\n  dep 7 0 " + o + " 0 1\n"
        "atom 3 409 top|read\n  in 12 0 <- 2." + o + ".0\n  out 9 0\n"
        "tm bcm 2\n"
        "tm arc 2 in.7.0 bur." + b + ".0 u 0 f 201e-12 202e-12 203e-12 204e-12 211e-12 212e-12 213e-12 214e-12\n"
        "tm arc 2 bur." + b + ".0 out." + o + ".0 u 0 f 241e-12 242e-12 243e-12 244e-12 251e-12 252e-12 253e-12 254e-12\n";
    ZEP_TEST_HOST host(text.c_str());
    MODEL_ARC_VISITOR v(&host.args());
    GNR_ATOM_OTERM* q = oterm_of(host, 2, c.output);
    bool built = false;
    v.build_bcm_supported_atom(atom_of(host, 2), q, nullptr, built);
    ASSERT_TRUE(built);
    RBQ_NETLIST& n = host.netlist();
    RBQ_NODE* out_node = n.get_rbq_node_from_oterm(q);
    ASSERT_NE(out_node, nullptr);
    if (c.edge) {
      // The output's own node, fed from the register by the arc's edge.
      RBQ_NODE* reg = v.find_cell_node_by_name(atom_of(host, 2), "IN0_DFF");
      ASSERT_NE(reg, nullptr);
      EXPECT_NE(reg, out_node);
      RBQ_EDGE* e = rbq_find_edge(n, reg->get_id(), out_node->get_id());
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(ma_cell_of(e->get_delay()), c.delay);
      EXPECT_EQ(n.get_node_delay_for_sta(reg), nullptr);
    } else {
      EXPECT_TRUE(out_node->is_reg_or_latch());
      EXPECT_EQ(n.num_edges(), 1u);  // only the clock edge
      const RBQ_DELAY* sta = n.get_node_delay_for_sta(out_node);
      ASSERT_NE(sta, nullptr);
      EXPECT_EQ(ma_cell_of(sta), c.delay);
    }
  }
}

// A visit whose atom ends with a connected output still wanting its node is an internal error,
// and so is an incoming edge for a connected output left without a node (here by a visitor that
// never asks for a new node).
class NO_NEW_NODES_VISITOR : public MODEL_ARC_VISITOR {
 public:
  using MODEL_ARC_VISITOR::MODEL_ARC_VISITOR;
  bool should_build_node(RBQ_NODE*, GNR_ATOM_OTERM*) override { return false; }
};

TEST(ModelArcsFlow, EveryConnectedOutputEndsWithItsNode) {
  const char* const design = R"(include default_types.fx
family 7
atomtype 198 in 12 out 3 4 bur 28
atom 1 198 top|source
  out 3 0
  out 4 0
atom 2 409 top|read
  in 12 0 <- 1.3.0
  in 12 1 <- 1.4.0
  out 9 0
tm bcm 1
)";
  {
    // Output 3's node is there already: the visit builds nothing, and output 4 has none.
    ZEP_TEST_HOST host(design);
    MODEL_ARC_VISITOR v(&host.args());
    v.get_or_create_comb_node_for_oterm(oterm_of(host, 1, 3));
    bool built = true;
    EXPECT_EQ(zep_internal_error_of([&] { v.build_bcm_supported_atom(atom_of(host, 1), oterm_of(host, 1, 3), nullptr, built); }),
              "all_oterms_are_visited(gnr_node)");
    EXPECT_FALSE(built);
  }
  {
    ZEP_TEST_HOST host(design);
    NO_NEW_NODES_VISITOR v(&host.args());
    RBQ_EDGE* incoming = host.netlist().create_edge(12, nullptr, false, 0);
    bool built = true;
    EXPECT_EQ(zep_internal_error_of([&] { v.build_bcm_supported_atom(atom_of(host, 1), oterm_of(host, 1, 3), incoming, built); }),
              "!zep_is_connected(oterm)");
    EXPECT_FALSE(built);
  }
}

}  // namespace
