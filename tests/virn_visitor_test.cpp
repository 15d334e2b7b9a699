// The Virn visitor (families 14, 44 and 57) on small designs over the shipped catalogue
// (examples/virn_catalogue.fx): an arc's maximum is 10000 + its number and its minimum the number,
// a register's timing value 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kaldo_test_support.h"
#include "zep_virn_visitor.h"

namespace {

// The catalogue, the family line and the clock source every design shares: a clock pad and its
// input buffer (atoms 1 and 2).
std::string virn_design(const std::string& atoms, int32_t family = 14) {
  return "include virn_catalogue.fx\nfamily " + std::to_string(family) +
         "\nnew_vke 1\n"
         "atom 1 287 top|clk_pad\n  bit 4\n  out 116 0\n  p enum 17 0\n"
         "atom 2 284 top|clk_ibuf\n  in 10 0 <- 1.116.0\n  out 114 0\n" +
         atoms;
}

// An output buffer (atom `id`) reading `source` and the output pad it drives (`id` + 1).
std::string virn_reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 285 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 287 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// A register of physical implementation `impl` clocked by the clock buffer, its data from a LUT
// (atom 5) of the clock, and its preset from the clock buffer.
std::string ff_design(int32_t impl) {
  return virn_design("atom 5 2 top|lut\n  in 12 0 <- 2.114.0\n  out 9 0\n"
                     "atom 6 3 top|ff\n  impl " +
                     std::to_string(impl) +
                     "\n  in 7 0 <- 2.114.0\n  in 19 0 <- 5.9.0\n  in 1 0 <- 2.114.0\n  out 10 0\n" +
                     virn_reader(20, "6.10.0"));
}

}  // namespace

TEST(VirnVisitor, FamiliesMakeTheVirnClassAndOtherFamiliesAtomsAreUnknown) {
  for (int32_t family : {14, 44, 57}) {
    SCOPED_TRACE(family);
    KALDO_HOST host(virn_design(virn_reader(20, "2.114.0"), family));
    EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
      EXPECT_NE(dynamic_cast<ZEP_VIRN_VISITOR*>(&v), nullptr);
    }), "");
    EXPECT_EQ(host.build(), "");
  }
  // A Kaldo LUT (type 242) in a Virn netlist.
  KALDO_HOST host(virn_design("atomtype 242 in 12 out 9 kind lcell\natom 5 242 top|kaldo_lut\n  in 12 0 <- 2.114.0\n"
                              "  out 9 0\n" + virn_reader(20, "5.9.0")));
  EXPECT_EQ(host.build(), "unknown atom for this family");
}

TEST(VirnVisitor, RoutingForwardsToTheSharedHandlers) {
  const struct {
    uint32_t atom_type;
    uint32_t handler;
  } cases[] = {
      {167, ZEP_OP_build_hssi_pcie_hip},      {292, ZEP_OP_build_kaldo_jtag},
      {141, ZEP_OP_build_kaldo_crcblock},     {296, ZEP_OP_build_virn_usermode_block},
      {149, ZEP_OP_build_virn_clkout_block},  {239, ZEP_OP_build_virn_clkout_pair_block},
      {238, ZEP_OP_build_generic_block},      {150, ZEP_OP_build_kaldo_pll},
      {3, ZEP_OP_COUNT},                      {137, ZEP_OP_COUNT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atom_type);
    const ZEP_VIRN_ROUTE* r = zep_virn_route_of_atom_type(c.atom_type);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->handler_slot, c.handler);
  }
  EXPECT_EQ(zep_virn_route_count(), 40u);
  EXPECT_EQ(zep_virn_route_of_atom_type(242), nullptr);
}

TEST(VirnVisitor, RegisterPresetByPhysicalImplementation) {
  const struct {
    int32_t impl;
    bool preset;
  } cases[] = {{394, true}, {395, true}, {396, true}, {390, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.impl);
    KALDO_HOST host(ff_design(c.impl));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* q = host.onode(6, 10);
    // No derating: the catalogue's timing values as they are.
    kaldo_expect_micro_delays(q, 28);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 7, q)), kaldo_arc(201));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 19, q)), kaldo_arc(203));
    EXPECT_EQ(host.edge_from(6, 1, q) != nullptr, c.preset);
  }
  for (int32_t impl : {392, 397, 553}) {
    SCOPED_TRACE(impl);
    KALDO_HOST host(ff_design(impl));
    EXPECT_EQ(host.build(), "Invalid physical implementation of the FF atom");
    // Called on its own: the node and the edges before the preset exist when it stops.
    KALDO_HOST direct(ff_design(impl));
    EXPECT_EQ(direct.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      v.visit_virn_ff(direct.atom(6), direct.oterm(6, 10), nullptr);
    }),
              "Invalid physical implementation of the FF atom");
    RBQ_NODE* q = direct.onode(6, 10);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(direct.edge_types_into(q), (std::vector<int32_t>{DB_CLOCK, 19}));
    direct.expect_edges_without_source(2);  // their sources were never visited
  }
}

TEST(VirnVisitor, LutReadsOnlyItsFiveInputs) {
  KALDO_HOST host(virn_design("atom 5 2 top|lut\n  in 12 0 <- 2.114.0\n  in 2 0 <- 2.114.0\n  in 16 0 <- 2.114.0\n"
                              "  in 17 0 <- 2.114.0\n  in 18 0 <- 2.114.0\n  in 271 0 <- 2.114.0\n  out 9 0\n" +
                              virn_reader(20, "5.9.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* lut = host.onode(5, 9);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 12, lut)), kaldo_arc(101));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 2, lut)), kaldo_arc(105));
  for (int32_t input : {16, 17, 18, 271}) EXPECT_EQ(host.edge_from(5, input, lut), nullptr) << input;
  EXPECT_EQ(lut->fanin_edges_size(), 2u);
}

TEST(VirnVisitor, JtagWithTheCoreTdoRegister) {
  const std::string jtag =
      "atom 5 137 top|jtag\n  in 192 0 <- 2.114.0\n  in 923 0 <- 2.114.0\n  in 925 0 <- 2.114.0\n"
      "  out 923 0\n  out 136 0\n  out 131 0\n";
  KALDO_HOST host(virn_design(jtag + virn_reader(20, "5.923.0") + virn_reader(22, "5.136.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* tdocore = host.onode(5, 923);
  kaldo_expect_micro_delays(tdocore, 229);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 923, tdocore)), kaldo_arc(413));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 925, tdocore)), kaldo_arc(414));
  kaldo_expect_micro_delays(host.onode(5, 136), 197);
  // The unconnected tckutap gets no node.
  EXPECT_EQ(host.onode(5, 131), nullptr);

  // Visited through a term that drives nothing: nothing is built; with a waiting edge it stops.
  KALDO_HOST idle(virn_design(jtag + virn_reader(20, "5.136.0")));
  EXPECT_EQ(idle.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_solkar_jtag(idle.atom(5), idle.oterm(5, 131), nullptr);
  }), "");
  EXPECT_EQ(idle.onode(5, 136), nullptr);
  // Nothing printed but the visitor's own time line.
  for (const std::string& line : idle.debug_lines_with("")) {
    if (line.rfind("Time spent in ZEP", 0) != 0) ADD_FAILURE() << line;
  }
  EXPECT_EQ(idle.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    RBQ_EDGE* edge = v.create_edge(DB_MAX_INPUT_PORT_TYPE);
    v.visit_solkar_jtag(idle.atom(5), idle.oterm(5, 131), edge);
  }), "original_visitor_wex_edge == 0");
  idle.expect_edges_without_source(1);  // the waiting edge of the call that stopped
  // Through no term of the block.
  KALDO_HOST other(virn_design("atom 5 137 top|jtag\n  out 129 0\n  out 3 0\n" + virn_reader(20, "5.129.0")));
  EXPECT_NE(other.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_solkar_jtag(other.atom(5), other.oterm(5, 3), nullptr);
  }).find("|| (original_oterm == tdocore_oterm)"), std::string::npos);
}

TEST(VirnVisitor, CrcBlockOfType237) {
  KALDO_HOST host(virn_design("atom 5 237 top|crc\n  in 7 0 <- 2.114.0\n  in 262 0 <- 2.114.0\n  in 257 0 <- 2.114.0\n"
                              "  out 942 0\n  out 10 0\n" +
                              virn_reader(20, "5.942.0") + virn_reader(22, "5.10.0")));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(5, 942)->fanin_edges_size(), 0u);
  RBQ_NODE* reg = host.onode(5, 10);
  kaldo_expect_micro_delays(reg, 201);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 7, reg)), kaldo_arc(501));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 262, reg)), kaldo_arc(502));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 257, reg)), kaldo_arc(503));
}

TEST(VirnVisitor, ConfigurationBlocksBuildTheirUsedStartPoints) {
  // Reached through usermode while nCEO drives nothing: one node.
  for (int32_t type : {296, 140}) {
    SCOPED_TRACE(type);
    KALDO_HOST host(virn_design("atom 5 " + std::to_string(type) + " top|cfg\n  out 548 0\n  out 547 0\n" +
                                virn_reader(20, "5.548.0")));
    ASSERT_EQ(host.build(), "");
    EXPECT_NE(host.onode(5, 548), nullptr);
    EXPECT_EQ(host.onode(5, 547), nullptr);
  }
  KALDO_HOST nceo(virn_design("atom 5 127 top|nceo\n  out 547 0\n  out 548 0\n" + virn_reader(20, "5.547.0")));
  ASSERT_EQ(nceo.build(), "");
  EXPECT_EQ(nceo.onode(5, 547)->fanin_edges_size(), 0u);
  EXPECT_EQ(nceo.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_solkar_nceo_config(nceo.atom(5), nceo.oterm(5, 548), nullptr);
  }), "original_oterm == nceout_oterm");
}

TEST(VirnVisitor, ClockOutputBlocks) {
  // Without output 567: a synthesized register named after output 384 and input 364's index.
  KALDO_HOST single(virn_design("name out 384 CLKOUT\natom 5 295 top|clkout\n  in 364 0 <- 2.114.0\n  out 384 0\n" +
                                virn_reader(20, "5.384.0")));
  ASSERT_EQ(single.build(), "");
  EXPECT_EQ(single.debug_lines_with("Warning: NULL oterm for observable input DFF CLKOUT with port index 0").size(), 1u);
  RBQ_NODE* clkout = single.onode(5, 384);
  RBQ_NODE* reg = nullptr;
  for (uint32_t id = 0; id < single.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = single.netlist().get_node_by_id(id);
    if (n && std::string(n->get_string_name()) == "top|clkout~CLKOUT0") reg = n;
  }
  ASSERT_NE(reg, nullptr);
  kaldo_expect_micro_delays(reg, 204);
  EXPECT_EQ(kaldo_cell_values(single.edge_from(5, 364, reg)), kaldo_arc(701));
  const std::vector<RBQ_EDGE*> clock = single.edges(clkout, reg);
  ASSERT_EQ(clock.size(), 1u);
  EXPECT_EQ(clock[0]->get_edge_type(), DB_CLOCK);
  EXPECT_EQ(kaldo_cell_values(clock[0]), kaldo_same4(0, 0));
  // Reached through its observable register instead of clkout.
  KALDO_HOST through_reg(virn_design("atom 5 149 top|clkout\n  in 364 0 <- 2.114.0\n  out 384 0\n  out 567 0\n" +
                                     virn_reader(20, "5.567.0")));
  EXPECT_EQ(through_reg.build(), "clkout_oterm == original_oterm");
  // The two-output block, reached through its register: both clocks into it, in order.
  KALDO_HOST pair(virn_design("atom 5 239 top|pair\n  in 364 0 <- 2.114.0\n  out 384 0\n  out 944 0\n  out 567 0\n" +
                              virn_reader(20, "5.567.0")));
  ASSERT_EQ(pair.build(), "");
  RBQ_NODE* pair_reg = pair.onode(5, 567);
  EXPECT_EQ(pair.edges(pair.onode(5, 384), pair_reg).size(), 1u);
  EXPECT_EQ(pair.edges(pair.onode(5, 944), pair_reg).size(), 1u);
  KALDO_HOST no_944(virn_design("atom 5 239 top|pair\n  in 364 0 <- 2.114.0\n  out 384 0\n  out 567 0\n" +
                                virn_reader(20, "5.384.0")));
  EXPECT_EQ(no_944.build(), "oterm != 0");
}

TEST(VirnVisitor, SourceBlockBuildsEveryConnectedOutput) {
  KALDO_HOST host(virn_design("atom 5 241 top|src\n  out 3 0\n  out 22 0\n" + virn_reader(20, "5.3.0") +
                              "atom 6 2 top|lut\n  in 12 0 <- 5.22.0\n  out 9 0\n"));
  ASSERT_EQ(host.build(), "");
  for (int32_t out : {3, 22}) {
    ASSERT_NE(host.onode(5, out), nullptr) << out;
    EXPECT_EQ(host.onode(5, out)->fanin_edges_size(), 0u);
  }
}

TEST(VirnVisitor, DdioOutputEnableTakesInput21FirstWithTheFamilyBuriedType) {
  const struct {
    int32_t family;
    int32_t arc_21;
  } cases[] = {{14, 1207}, {44, 1208}, {57, 1208}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    KALDO_HOST host(virn_design("atom 5 291 top|oe\n  in 7 0 <- 2.114.0\n  in 71 0 <- 2.114.0\n  in 21 0 <- 2.114.0\n"
                                "  in 72 0 <- 2.114.0\n  out 3 0\n  out 511 0\n  out 512 0\n" +
                                    virn_reader(20, "5.3.0"),
                                c.family));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* high = host.onode(5, 511);
    RBQ_NODE* low = host.onode(5, 512);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 7, high)), kaldo_arc(1203));
    // The clear path adds the register's clear timing value (id 10).
    const int32_t clear_159 = 30000 + 100 * 159 + 10;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 71, high)), kaldo_same4(11204 + clear_159, 1204 + clear_159));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(5, 21, low)), kaldo_arc(c.arc_21));
    // After the clears, before the data edges of the 511 register.
    const std::vector<uint32_t> into_low = host.edge_ids_into(low);
    const std::vector<uint32_t> into_high = host.edge_ids_into(high);
    ASSERT_EQ(into_low.size(), 4u);
    EXPECT_LT(host.edge_from(5, 21, low)->get_id(), host.edge_from(5, 72, high)->get_id());
    EXPECT_GT(host.edge_from(5, 21, low)->get_id(), host.edge_from(5, 71, low)->get_id());
    EXPECT_EQ(into_high.size(), 3u);
  }
}

TEST(VirnVisitor, TransceiverPortMaps) {
  KALDO_HOST host(virn_design(
      "atom 5 143 top|cmu\n  in 249 0\n  in 450 2\n  in 451 0\n  out 392 0\n  out 399 0\n  out 226 0\n  out 477 0\n"
      "  out 856 2\n"
      "atom 6 142 top|cal\n  in 736 0\n  out 231 0\n  out 3 0\n  out 4145 0\n"
      "atom 7 146 top|txpcs\n  in 880 1\n  in 668 0\n  in 19 0\n  out 43 0\n  out 4142 0\n" +
      virn_reader(20, "2.114.0")));
  struct ANSWER {
    int32_t register_type, clock_port;
    GNR_ATOM_OTERM* result;
    bool operator==(const ANSWER&) const = default;
  };
  using OTERM_MAP = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE&, DB_INPUT_PORT_TYPE&);
  using ITERM_MAP =
      void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_ITERM*, DB_BURIED_PORT_TYPE&, DB_INPUT_PORT_TYPE&, GNR_ATOM_OTERM*&);
  const struct {
    const char* what;
    OTERM_MAP map;
    GNR_ATOM_OTERM* term;
    ANSWER answer;
  } outputs[] = {
      {"CMU 392", &ZEP_RECURSIVE_VISITOR::get_virn_cmu_oterm_register_type, host.oterm(5, 392), {21, 459, nullptr}},
      {"CMU 399", &ZEP_RECURSIVE_VISITOR::get_cmu_oterm_register_type, host.oterm(5, 399), {24, 459, nullptr}},
      {"CMU 226", &ZEP_RECURSIVE_VISITOR::get_cmu_oterm_register_type, host.oterm(5, 226), {287, 9662, nullptr}},
      {"cal 231", &ZEP_RECURSIVE_VISITOR::get_cal_block_oterm_register_type, host.oterm(6, 231), {143, 9662, nullptr}},
      {"cal 231, Virn", &ZEP_RECURSIVE_VISITOR::get_virn_cal_block_oterm_register_type, host.oterm(6, 231),
       {143, 9662, nullptr}},
      {"cal 3", &ZEP_RECURSIVE_VISITOR::get_virn_cal_block_oterm_register_type, host.oterm(6, 3), {287, 9662, nullptr}},
      {"RX PMA", &ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_oterm_register_type, host.oterm(5, 392), {287, 9662, nullptr}},
      {"TX PMA", &ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_oterm_register_type, host.oterm(6, 231), {287, 9662, nullptr}},
  };
  const struct {
    const char* what;
    ITERM_MAP map;
    GNR_ATOM_ITERM* term;
    ANSWER answer;
  } inputs[] = {
      {"CMU 249", &ZEP_RECURSIVE_VISITOR::get_virn_cmu_iterm_register_type, host.iterm(5, 249),
       {144, 9662, host.oterm(5, 477)}},
      {"CMU 450 at index 2", &ZEP_RECURSIVE_VISITOR::get_virn_cmu_iterm_register_type, host.iterm(5, 450, 2),
       {17, 459, host.oterm(5, 856, 2)}},
      {"cal 736", &ZEP_RECURSIVE_VISITOR::get_virn_cal_block_iterm_register_type, host.iterm(6, 736),
       {144, 9662, host.oterm(6, 4145)}},
      {"TX PCS 880 at index 1: the result at index 0", &ZEP_RECURSIVE_VISITOR::get_hssi_tx_pcs_iterm_register_type,
       host.iterm(7, 880, 1), {144, 9662, host.oterm(7, 4142)}},
      {"TX PCS 19", &ZEP_RECURSIVE_VISITOR::get_hssi_tx_pcs_iterm_register_type, host.iterm(7, 19),
       {112, 201, host.oterm(7, 43)}},
      {"TX PCS 668", &ZEP_RECURSIVE_VISITOR::get_hssi_tx_pcs_iterm_register_type, host.iterm(7, 668),
       {287, 9662, nullptr}},
      {"RX PMA", &ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_iterm_register_type, host.iterm(5, 249), {287, 9662, nullptr}},
      {"TX PMA", &ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_iterm_register_type, host.iterm(6, 736), {287, 9662, nullptr}},
  };
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    for (const auto& c : outputs) {
      ANSWER a{-1, -1, nullptr};
      DB_BURIED_PORT_TYPE r{};
      DB_INPUT_PORT_TYPE k{};
      (v.*c.map)(c.term, r, k);
      a.register_type = r;
      a.clock_port = k;
      EXPECT_TRUE(a == c.answer) << c.what << ": " << a.register_type << " " << a.clock_port;
    }
    for (const auto& c : inputs) {
      ANSWER a{-1, -1, host.oterm(5, 392)};
      DB_BURIED_PORT_TYPE r{};
      DB_INPUT_PORT_TYPE k{};
      (v.*c.map)(c.term, r, k, a.result);
      a.register_type = r;
      a.clock_port = k;
      EXPECT_TRUE(a == c.answer) << c.what << ": " << a.register_type << " " << a.clock_port;
    }
  }), "");
  // A row whose result term the atom does not have.
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    DB_BURIED_PORT_TYPE r{};
    DB_INPUT_PORT_TYPE k{};
    GNR_ATOM_OTERM* result = nullptr;
    v.get_virn_cmu_iterm_register_type(host.iterm(5, 451), r, k, result);
  }), "result_oterm != NULL");
}

namespace {

// The one edge of a type into a node (the direct calls leave the input terms' nodes unmade).
RBQ_EDGE* edge_into(KALDO_HOST& host, const RBQ_NODE* dst, int32_t type) {
  RBQ_EDGE* found = nullptr;
  for (uint32_t id : host.edge_ids_into(dst)) {
    RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (e->get_edge_type() != type) continue;
    EXPECT_EQ(found, nullptr) << "two edges of type " << type;
    found = e;
  }
  EXPECT_NE(found, nullptr) << "no edge of type " << type;
  return found;
}

// The clock record of a node, or null.
const RBQ_PLL_CLOCK_INFO* clock_record(KALDO_HOST& host, const RBQ_NODE* node) { return kaldo_clock_info(host, node); }

// A transceiver design whose blocks a test visits itself: a Virn PLL of clock type 17 (atom 3)
// and the source term of every clock input (the clock buffer, atom 2).
std::string hssi_design(const std::string& atoms) {
  return virn_design("atomtype 150 out 22\natom 3 150 top|vpll\n  out 22 0\n  p enum 34 17\n" + atoms);
}

}  // namespace

TEST(VirnVisitor, PmaClockOutputsCarryTheirClockRecords) {
  // RX PMA: half the deserialization width, linked to the term driving input 678.
  for (const auto& [width, multiply] : {std::pair{20, 10}, std::pair{9, 4}}) {
    SCOPED_TRACE(width);
    KALDO_HOST host(hssi_design("atom 5 145 top|rxpma\n  in 678 0 <- 2.114.0\n  out 22 0\n  p uint 120 " +
                                std::to_string(width) + "\n" + virn_reader(20, "5.22.0")));
    EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      v.visit_virn_hssi_rx_pma(host.atom(5), host.oterm(5, 22), nullptr);
    }), "");
    const RBQ_PLL_CLOCK_INFO* info = clock_record(host, host.onode(5, 22));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->multiply_period_by, multiply);
    EXPECT_EQ(info->divide_period_by, 1);
    EXPECT_TRUE(info->is_transceiver_clock);
    EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  }
  // TX PMA: with refclk0in from the Virn PLL of clock type 17 a 0 ps clock edge; from the clock
  // buffer none; both get the clock record of factor 1.
  for (const auto& [source, edge] : {std::pair{"3.22.0", true}, std::pair{"2.114.0", false}}) {
    SCOPED_TRACE(source);
    KALDO_HOST host(hssi_design("atom 5 147 top|txpma\n  in 3012 0 <- " + std::string(source) + "\n  out 22 0\n" +
                                virn_reader(20, "5.22.0")));
    EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      v.visit_virn_hssi_tx_pma(host.atom(5), host.oterm(5, 22), nullptr);
    }), "");
    RBQ_NODE* clock = host.onode(5, 22);
    EXPECT_EQ(clock->fanin_edges_size(), edge ? 1u : 0u);
    if (edge) {
      EXPECT_EQ(kaldo_cell_values(host.netlist().get_edge_by_id(*clock->begin_fanin())), kaldo_same4(0, 0));
      host.expect_edges_without_source(1);  // its source is not visited by the direct call
    }
    const RBQ_PLL_CLOCK_INFO* info = clock_record(host, clock);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->multiply_period_by, 1);
  }
  KALDO_HOST bare(hssi_design("atom 5 147 top|txpma\n  out 22 0\n" + virn_reader(20, "5.22.0")));
  EXPECT_EQ(bare.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_virn_hssi_tx_pma(bare.atom(5), bare.oterm(5, 22), nullptr);
  }), "Error: REFCLK0IN of HSSI TX PMA is not connected!");
}

TEST(VirnVisitor, ClockManagementUnitByItsPortMaps) {
  KALDO_HOST host(hssi_design(
      "atom 5 143 top|cmu\n  in 459 0 <- 2.114.0\n  in 450 2 <- 2.114.0\n  in 249 0 <- 2.114.0\n  in 249 1 <- 2.114.0\n"
      "  in 233 0 <- 2.114.0\n  out 392 0\n  out 856 2\n  out 477 0\n  out 477 1\n  out 226 1\n  out 398 0\n  out 385 0\n"
      "  p bool 279 1\n" +
      virn_reader(20, "5.392.0") + virn_reader(22, "5.226.1") + virn_reader(24, "5.398.0") +
      virn_reader(26, "5.385.0")));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_virn_hssi_cmu(host.atom(5), host.oterm(5, 392), nullptr);
  }), "");
  // Output 392: register 21 for its cell delay and clock, micro delays of buried type 28.
  RBQ_NODE* reg = host.onode(5, 392);
  kaldo_expect_micro_delays(reg, 28);
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(reg)).min[0], 1501);
  EXPECT_EQ(kaldo_cell_values(edge_into(host, reg, DB_CLOCK)), kaldo_arc(1502));
  // Input 450 at index 2: the register of output 856 index 2, clocked from 459, fed from 450.2.
  RBQ_NODE* in_reg = host.onode(5, 856, 2);
  kaldo_expect_micro_delays(in_reg, 28);
  EXPECT_EQ(kaldo_cell_values(edge_into(host, in_reg, DB_CLOCK)), kaldo_arc(1505));
  EXPECT_EQ(kaldo_cell_values(edge_into(host, in_reg, 450)), kaldo_arc(1506));
  // Input 249 (indexes 0 and 1): an asynchronous node on output 477 at each index, each with its
  // two records, and a 0 ps edge into it.
  RBQ_NODE* async = host.onode(5, 477);
  EXPECT_TRUE(async->is_io_port());
  EXPECT_EQ(kaldo_cell_values(edge_into(host, async, 249)), kaldo_same4(0, 0));
  EXPECT_EQ(kaldo_records_of(host, 5).size(), 4u);
  // Output 226 index 1: a 0 ps edge from input 249 index 1.
  EXPECT_EQ(kaldo_cell_values(edge_into(host, host.onode(5, 226, 1), 249)), kaldo_same4(0, 0));
  // The transmit clocks: 398 doubled by parameter 279, 385 not.
  EXPECT_EQ(clock_record(host, host.onode(5, 398))->multiply_period_by, 2);
  EXPECT_EQ(clock_record(host, host.onode(5, 385))->multiply_period_by, 1);
  host.expect_edges_without_source(6);  // the direct call visits no source
}

TEST(VirnVisitor, CalibrationBlockAndUnsupportedOutputs) {
  KALDO_HOST host(hssi_design("atom 5 142 top|cal\n  out 231 0\n  out 3 0\n" + virn_reader(20, "5.231.0") +
                              virn_reader(22, "5.3.0")));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_virn_hssi_calibration_block(host.atom(5), host.oterm(5, 3), nullptr);
  }), "");
  EXPECT_TRUE(host.onode(5, 231)->is_io_port());
  EXPECT_EQ(kaldo_records_of(host, 5).size(), 2u);
  EXPECT_FALSE(host.onode(5, 3)->is_io_port());
  // A waiting edge through an output that got no node (an RX PMA's unconnected output).
  KALDO_HOST rx(hssi_design("atom 5 145 top|rxpma\n  in 678 0 <- 2.114.0\n  out 22 0\n  out 3 0\n"
                            "  p uint 120 4\n" + virn_reader(20, "5.22.0")));
  EXPECT_EQ(rx.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_virn_hssi_rx_pma(rx.atom(5), rx.oterm(5, 3), v.create_edge(DB_MAX_INPUT_PORT_TYPE));
  }), "ERROR: Unsupported RX PMA output type OPORT_3[0]");
  EXPECT_EQ(rx.debug_lines_with("ERROR: Unsupported RX PMA output type OPORT_3[0]").size(), 1u);
  rx.expect_edges_without_source(1);
}
