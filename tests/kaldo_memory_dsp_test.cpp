// The Kaldo memory and DSP blocks, built through the exports: the RAM in its operation modes, the
// LUT RAM and its observable registers, the RAM's control checks, the visited-port mask, the
// multiplier and a registered, pipelined output stage. Expected values are worked out by hand
// from the device catalogue (an arc's maximum is 10000 + its number, its minimum the number; a
// register's timing value is 30000 + 100 * buried type + id; a clear edge adds the register's
// clear path, id 10).
#include <gtest/gtest.h>

#include "kaldo_test_support.h"

namespace {

// A source block (261) whose output 3 drives every input of the atom under test.
const char* const k_source = "atom 1 261 top|src\n  out 3 0\n";

std::string inputs(std::initializer_list<const char*> terms) {
  std::string d;
  for (const char* t : terms) d += std::string("  in ") + t + " <- 1.3.0\n";
  return d;
}

// Readers of terms of atom 2, each an output buffer and pad from atom id `first` on.
std::string readers(uint32_t first, std::initializer_list<const char*> terms) {
  std::string d;
  for (const char* t : terms) {
    d += kaldo_reader(first, std::string("2.") + t);
    first += 2;
  }
  return d;
}

// The RAM (258) with port A registered (width 2), port B combinational (width 2), no ECC status,
// in the operation mode `mode_flag`; the controls of port A are clock 33, enable 39, clear 37
// and its core clock enable 41, those of port B clock 34 alone.
std::string ram_design(int32_t mode_flag) {
  std::string d = k_source;
  d += "atom 2 258 top|ram\n";
  d += inputs({"89 0", "88 0", "81 0", "107 0", "107 1", "92 0", "101 0", "108 0", "104 0", "33 0", "34 0", "39 0",
               "41 0", "37 0"});
  d += "  out 41 0\n  out 41 1\n  out 42 0\n  out 42 1\n  out 117 0\n  out 123 0\n";
  d += "  fact ram_flag 0 " + std::to_string(mode_flag) + " 1\n  fact ram_flag 0 9 1\n";
  d += "  fact ram_data_width 0 2\n  fact ram_data_width 1 2\n  fact ram_core_clock_enable 0 41\n";
  d += "  fact ram_out_clock 41 33\n  fact ram_out_clock_enable 41 39\n  fact ram_out_clear 41 37\n";
  for (int port_a : {89, 88, 81, 107}) {
    const std::string p = std::to_string(port_a);
    d += "  fact ram_in_clock " + p + " 33\n  fact ram_in_clock_enable " + p + " 39\n  fact ram_in_clear " + p +
         " 37\n";
  }
  for (int port_b : {101, 108}) d += "  fact ram_in_clock " + std::to_string(port_b) + " 34\n";
  d += "  dep 33 0 123 0 1\n  dep 39 0 123 0 1\n  dep 41 0 123 0 1\n  dep 37 0 123 0 1\n";
  d += "  dep 107 0 123 0 1\n  dep 107 1 123 0 1\n  dep 92 0 123 0 1\n";
  return kaldo_design(d + readers(3, {"41.0", "41.1", "42.0", "42.1"}));
}

// The register an input term of atom 2 feeds (the one edge from its input pin into a register).
RBQ_NODE* register_fed_by(KALDO_HOST& host, int32_t input_type, int index = 0) {
  RBQ_NODE* pin = host.inode(2, input_type, index);
  if (pin == nullptr) return nullptr;
  RBQ_NODE* found = nullptr;
  for (uint32_t id = 0; id < host.netlist().edge_table_size(); ++id) {
    RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (e == nullptr || e->get_src_node_id() != pin->get_id()) continue;
    RBQ_NODE* dst = host.netlist().get_node_by_id(e->get_dst_node_id());
    if (dst != nullptr && dst->is_reg()) found = dst;
  }
  return found;
}

std::vector<int32_t> clear_of(int32_t n, int32_t b) { return kaldo_same4(10000 + n + 30010 + 100 * b, n + 30010 + 100 * b); }

}  // namespace

TEST(KaldoRam, Mode29RegistersEveryInputAndConnectsThemByPort) {
  KALDO_HOST host(ram_design(29));
  ASSERT_EQ(host.build(), "");
  // Port A: two registers (90) with the observable flag, their controls and node delay.
  for (int bit : {0, 1}) {
    RBQ_NODE* a = host.onode(2, 41, bit);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->is_reg());
    EXPECT_EQ(a->get_flags() & 0x20u, 0x20u);
    kaldo_expect_micro_delays(a, 90);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 33, a)), kaldo_arc(2131));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 39, a)), kaldo_arc(2132));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 37, a)), clear_of(2133, 90));
  }
  // Port B: combinational nodes with the observable flag.
  RBQ_NODE* b0 = host.onode(2, 42, 0);
  ASSERT_NE(b0, nullptr);
  EXPECT_FALSE(b0->is_reg());
  EXPECT_EQ(b0->get_flags() & 0x20u, 0x20u);

  // The write-enable register 88 (its observable term 117): data, enable, the core clock enable
  // (the device does not say that write enables gate it), clock and clear; no output edges while
  // 89 is connected.
  RBQ_NODE* we = host.onode(2, 117);
  ASSERT_NE(we, nullptr);
  kaldo_expect_micro_delays(we, 86);
  EXPECT_EQ(we->get_flags() & 0x20u, 0x20u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 88, we)), kaldo_arc(2102));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 39, we)), kaldo_arc(2114));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 41, we)), kaldo_arc(2117));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 33, we)), kaldo_arc(2111));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 37, we)), clear_of(2120, 86));
  EXPECT_EQ(we->get_fanout_edges().size(), 0u);

  // 89's register is synthesized (no term 118): micro delays and its data edge only, and an edge
  // into every port-A register.
  RBQ_NODE* wd = host.netlist().find_node_by_name("top|ram~OPORT_1180");
  ASSERT_NE(wd, nullptr);
  kaldo_expect_micro_delays(wd, 86);
  EXPECT_EQ(wd->get_flags() & 0x30u, 0x20u);
  EXPECT_EQ(host.edge_ids_into(wd).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 89, wd)), kaldo_arc(2101));
  for (int bit : {0, 1}) {
    const std::vector<RBQ_EDGE*> e = host.edges(wd, host.onode(2, 41, bit));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->get_edge_type(), 9662);
    EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(2141));
  }

  // The address register (term 123): both address bits feed it, the second finds it built and
  // adds its data edge only; 92 feeds it too; no output edges (89 is connected).
  RBQ_NODE* addr = host.onode(2, 123);
  ASSERT_NE(addr, nullptr);
  kaldo_expect_micro_delays(addr, 88);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 107, addr, 0)), kaldo_arc(2104));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 107, addr, 1)), kaldo_arc(2104));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 92, addr)), kaldo_arc(2105));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 33, addr)), kaldo_arc(2113));
  EXPECT_EQ(host.edge_ids_into(addr).size(), 7u);  // 107 twice, 92, enable, core enable, clock, clear
  EXPECT_EQ(addr->get_fanout_edges().size(), 0u);

  // 81 and 108 registers stand alone; 101's register feeds every port-B node.
  RBQ_NODE* r81 = register_fed_by(host, 81);
  ASSERT_NE(r81, nullptr);
  kaldo_expect_micro_delays(r81, 87);
  EXPECT_EQ(r81->get_fanout_edges().size(), 0u);
  RBQ_NODE* r108 = register_fed_by(host, 108);
  ASSERT_NE(r108, nullptr);
  kaldo_expect_micro_delays(r108, 93);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 104, r108)), kaldo_arc(2109));
  EXPECT_EQ(r108->get_fanout_edges().size(), 0u);
  RBQ_NODE* r101 = register_fed_by(host, 101);
  ASSERT_NE(r101, nullptr);
  for (int bit : {0, 1}) {
    const std::vector<RBQ_EDGE*> e = host.edges(r101, host.onode(2, 42, bit));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(2145));
  }
  // The waiting edges of the readers have the bus nodes as their sources.
  EXPECT_EQ(host.netlist().get_edge_by_id(*host.inode(3, 9)->begin_fanin())->get_src_node_id(),
            host.onode(2, 41, 0)->get_id());
  EXPECT_EQ(host.netlist().get_edge_by_id(*host.inode(7, 9)->begin_fanin())->get_src_node_id(), b0->get_id());
}

TEST(KaldoRam, Mode1RegistersNoPortBInputAndNoneOf81And88) {
  KALDO_HOST host(ram_design(1));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(2, 117), nullptr);
  EXPECT_EQ(register_fed_by(host, 81), nullptr);
  EXPECT_EQ(register_fed_by(host, 101), nullptr);
  EXPECT_EQ(register_fed_by(host, 108), nullptr);
  EXPECT_EQ(host.onode(2, 42, 0)->fanin_edges_size(), 0u);
  EXPECT_NE(host.netlist().find_node_by_name("top|ram~OPORT_1180"), nullptr);
  EXPECT_NE(host.onode(2, 123), nullptr);
}

// Modes 4 and 3 in one table: which of the mode-dependent inputs get registers, and the delays of
// those that do (the same catalogue arcs as in mode 29).
TEST(KaldoRam, Modes4And3RegisterThePortBInputsTheyKeep) {
  struct CASE {
    int32_t mode;
    bool port_b;  // 101 and 108 registered
  };
  for (const CASE& c : {CASE{4, false}, CASE{3, true}}) {
    SCOPED_TRACE(c.mode);
    KALDO_HOST host(ram_design(c.mode));
    ASSERT_EQ(host.build(), "");
    // Port A keeps 81 and 88 in both modes.
    RBQ_NODE* we = host.onode(2, 117);
    ASSERT_NE(we, nullptr);
    kaldo_expect_micro_delays(we, 86);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 88, we)), kaldo_arc(2102));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 37, we)), clear_of(2120, 86));
    RBQ_NODE* r81 = register_fed_by(host, 81);
    ASSERT_NE(r81, nullptr);
    kaldo_expect_micro_delays(r81, 87);
    ASSERT_NE(host.onode(2, 123), nullptr);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 107, host.onode(2, 123), 1)), kaldo_arc(2104));
    RBQ_NODE* r101 = register_fed_by(host, 101);
    RBQ_NODE* r108 = register_fed_by(host, 108);
    if (!c.port_b) {
      EXPECT_EQ(r101, nullptr);
      EXPECT_EQ(r108, nullptr);
      EXPECT_EQ(host.onode(2, 42, 0)->fanin_edges_size(), 0u);
      EXPECT_EQ(host.onode(2, 42, 1)->fanin_edges_size(), 0u);
      continue;
    }
    ASSERT_NE(r108, nullptr);
    kaldo_expect_micro_delays(r108, 93);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 104, r108)), kaldo_arc(2109));
    ASSERT_NE(r101, nullptr);
    kaldo_expect_micro_delays(r101, 91);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 101, r101)), kaldo_arc(2106));
    for (int bit : {0, 1}) {
      const std::vector<RBQ_EDGE*> e = host.edges(r101, host.onode(2, 42, bit));
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(2145));
    }
  }
}

TEST(KaldoRam, WriteEnablesGateTheCoreClockEnableWhereTheDeviceSaysSo) {
  // With device item 78 true and a write enable driven, the core clock enable does not reach the
  // port-A registers; false keeps it.
  for (int gates : {1, 0}) {
    KALDO_HOST host(ram_design(29) + "device bool 78 " + std::to_string(gates) + "\n");
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.edge_from(2, 41, host.onode(2, 117)) == nullptr, gates == 1) << gates;
  }
}

TEST(KaldoRam, WriteEnableFeedsPortAOnlyWithoutTheDataInputRegister) {
  std::string d = ram_design(29);
  d.replace(d.find("  in 89 0 <- 1.3.0\n"), std::string("  in 89 0 <- 1.3.0\n").size(), "");
  KALDO_HOST host(d);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* we = host.onode(2, 117);
  for (int bit : {0, 1}) {
    const std::vector<RBQ_EDGE*> e = host.edges(we, host.onode(2, 41, bit));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(2141));
  }
  // The address register stays without output edges: 88 is connected.
  EXPECT_EQ(host.onode(2, 123)->get_fanout_edges().size(), 0u);
}

TEST(KaldoRam, VisitThroughTheUnvisitedOutputBuildsNothing) {
  const std::string d = kaldo_design(std::string(k_source) + "atom 2 258 top|ram\n" + inputs({"89 0", "33 0"}) +
                                     "  out 566 0\n  fact ram_flag 0 29 1\n" + readers(3, {"566.0"}));
  KALDO_HOST host(d);
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(2, 566), nullptr);
  EXPECT_EQ(host.inode(2, 89), nullptr);
}

TEST(KaldoRam, ControlAndModeErrors) {
  struct CASE {
    const char* facts;
    const char* error;
    const char* debug;
  };
  const CASE cases[] = {
      // A registered port-A bus of width 0 still checks its controls.
      {"  fact ram_flag 0 29 1\n  fact ram_flag 0 9 1\n", "EC registered output has no clock",
       "Warning: EC registered output OPORT_41 has no clock"},
      {"  fact ram_flag 0 29 1\n  fact ram_flag 0 9 1\n  fact ram_out_clock 41 7\n",
       "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
       "*dff_clock == ::DB_CLOCK1_EXTENSION",
       nullptr},
      {"  fact ram_flag 0 29 1\n", "EC registered input has no clock", "Warning: EC registered input IPORT_89 has no clock"},
      {"  fact ram_flag 0 5 1\n", "Unknown RAM operation mode", nullptr},
  };
  for (const CASE& c : cases) {
    const std::string d = kaldo_design(std::string(k_source) + "atom 2 258 top|ram\n" + inputs({"89 0"}) +
                                       "  out 41 0\n" + c.facts + readers(3, {"41.0"}));
    KALDO_HOST host(d);
    EXPECT_EQ(host.build(), c.error);
    if (c.debug) {
      EXPECT_EQ(host.debug_lines_with(c.debug).size(), 1u) << c.debug;
    }
  }
}

TEST(KaldoRam, EcInputRegisterKinds) {
  KALDO_HOST host(ram_design(29));
  DB_BURIED_PORT_TYPE b{};
  DB_OUTPUT_PORT_TYPE o{};
  ZEP_RECURSIVE_VISITOR::get_ec_input_dff_types(static_cast<DB_INPUT_PORT_TYPE>(100), &b, &o);
  EXPECT_EQ(static_cast<int>(b), 91);
  EXPECT_EQ(static_cast<int>(o), 119);
  ZEP_RECURSIVE_VISITOR::get_ec_input_dff_types(static_cast<DB_INPUT_PORT_TYPE>(172), &b, &o);
  EXPECT_EQ(static_cast<int>(b), 94);
  EXPECT_EQ(static_cast<int>(o), 126);
  const std::string error = zep_internal_error_of(
      [&] { ZEP_RECURSIVE_VISITOR::get_ec_input_dff_types(static_cast<DB_INPUT_PORT_TYPE>(50), &b, &o); });
  EXPECT_EQ(error, "Unknown EC input type 50");
  EXPECT_EQ(static_cast<int>(b), 287);
  EXPECT_EQ(static_cast<int>(o), 10382);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The LUT RAM (259) read through output 3; input 514's register has no observable term.
std::string lutram_design(const std::string& more) {
  std::string d = k_source;
  d += "atom 2 259 top|lutram\n";
  d += inputs({"7 0", "19 0", "35 0", "35 1", "535 0", "36 0", "36 1", "8 0"});
  d += "  out 3 0\n  out 943 0\n  out 515 0\n  out 879 0\n" + more;
  return kaldo_design(d + readers(3, {"3.0"}));
}

}  // namespace

TEST(KaldoLutram, RegistersAroundTheReadPath) {
  KALDO_HOST host(lutram_design(""));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* data = host.onode(2, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->is_reg());
  // Without the feed-through parameter (mode 0): the output register 145 on the falling edge,
  // into the data node with a zero-delay edge of type 9662.
  RBQ_NODE* out_reg = host.onode(2, 943);
  ASSERT_NE(out_reg, nullptr);
  EXPECT_EQ(out_reg->get_flags() & 0x30u, 0x30u);
  kaldo_expect_micro_delays(out_reg, 145);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, out_reg)), kaldo_arc(2201));
  const std::vector<RBQ_EDGE*> to_data = host.edges(out_reg, data);
  ASSERT_EQ(to_data.size(), 1u);
  EXPECT_EQ(to_data[0]->get_edge_type(), 9662);
  EXPECT_EQ(kaldo_cell_values(to_data[0]), kaldo_same4(0, 0));
  // The read path: each bit of 36 with the arc of its index.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 36, data, 0)), kaldo_arc(2208));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 36, data, 1)), kaldo_arc(2209));
  // Write-address register 148 (515): falling edge, clocked once; the second bit adds its data.
  RBQ_NODE* wa = host.onode(2, 515);
  ASSERT_NE(wa, nullptr);
  EXPECT_EQ(wa->get_flags() & 0x30u, 0x30u);
  kaldo_expect_micro_delays(wa, 148);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 35, wa, 0)), kaldo_arc(2202));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 35, wa, 1)), kaldo_arc(2202));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, wa)), kaldo_arc(2203));
  EXPECT_EQ(host.edge_ids_into(wa).size(), 3u);
  // The enable register 160 (879): rising edge.
  RBQ_NODE* en = host.onode(2, 879);
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->get_flags() & 0x30u, 0x20u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, en)), kaldo_arc(2206));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, en)), kaldo_arc(2207));
  // 535's register is synthesized: micro delays and the data edge, no clock and no falling-edge
  // flag, after the warning.
  RBQ_NODE* syn = host.netlist().find_node_by_name("top|lutram~OPORT_5140");
  ASSERT_NE(syn, nullptr);
  kaldo_expect_micro_delays(syn, 146);
  EXPECT_EQ(syn->get_flags() & 0x30u, 0x20u);
  EXPECT_EQ(host.edge_ids_into(syn).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 535, syn)), kaldo_arc(2204));
  EXPECT_EQ(host.debug_lines_with("Warning: NULL oterm for observable input DFF OPORT_514 with port index 0").size(), 1u);
  // An update-only run finds every node again and writes the same values.
  const std::vector<std::string> built = host.shape();
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(host.shape(), built);
}

TEST(KaldoLutram, FeedThroughModeAndBitVector) {
  struct CASE {
    const char* params;
    bool output_register;
    bool write_address_register;
  };
  const CASE cases[] = {
      {"  p enum 29 2\n", false, true},
      {"  p enum 29 3\n", true, true},
      {"  p bits 0 87:1\n", true, false},
      {"  p bits 0 87:0,2\n", true, true},
  };
  for (const CASE& c : cases) {
    KALDO_HOST host(lutram_design(c.params));
    ASSERT_EQ(host.build(), "") << c.params;
    EXPECT_EQ(host.onode(2, 943) != nullptr, c.output_register) << c.params;
    EXPECT_EQ(host.onode(2, 515) != nullptr, c.write_address_register) << c.params;
  }
}

TEST(KaldoLutram, InputOutsideTheTableIsFatal) {
  KALDO_HOST host(lutram_design("  in 50 0 <- 1.3.0\n"));
  EXPECT_EQ(host.build(), "Unsupported lutram input type");
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported lutram input type IPORT_50[0]").size(), 1u);
}

// ---------------------------------------------------------------------------------------------

TEST(KaldoDspMask, PortBitsAndTheirSharedHighBits) {
  KALDO_HOST host(ram_design(29));
  EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
    const auto in = [](int t) { return static_cast<DB_INPUT_PORT_TYPE>(t); };
    const auto bur = [](int t) { return static_cast<DB_BURIED_PORT_TYPE>(t); };
    struct LOW {
      int type;
      uint32_t bit;
    };
    for (const LOW& c : {LOW{12, 0x1}, LOW{15, 0x8}, LOW{169, 0x10}, LOW{289, 0x80}, LOW{541, 0x100},
                         LOW{542, 0x800}, LOW{277, 0x2000}, LOW{545, 0x8000}, LOW{7, 0}}) {
      EXPECT_EQ(v.get_port_visit_bit(in(c.type)), c.bit) << c.type;
    }
    for (const LOW& c : {LOW{0, 0x10000}, LOW{183, 0x10000}, LOW{192, 0x20000}, LOW{187, 0x40000},
                         LOW{179, 0x80000}, LOW{21, 0}}) {
      EXPECT_EQ(v.get_port_visit_bit_high(bur(c.type)), c.bit) << c.type;
    }
    EXPECT_EQ(v.set_port_visited(in(13)), 0x2u);
    EXPECT_TRUE(v.is_port_visited(in(13)));
    EXPECT_FALSE(v.is_port_visited(in(12)));
    // An unmapped type is never marked.
    EXPECT_EQ(v.set_port_visited(in(7)), 0u);
    EXPECT_FALSE(v.is_port_visited(in(7)));
    // Buried types 0 and 183 share a bit.
    EXPECT_EQ(v.set_port_visited_high(bur(183)), 0x10000u);
    EXPECT_TRUE(v.is_port_visited_high(bur(0)));
    EXPECT_EQ(v.clear_port_visited_high(bur(0)), ~0x10000u);
    EXPECT_FALSE(v.is_port_visited_high(bur(183)));
    EXPECT_EQ(v.clear_port_visited(in(13)), ~0x2u);
    EXPECT_FALSE(v.is_port_visited(in(13)));
    v.set_port_visited(in(14));
    v.clear_flag();
    EXPECT_FALSE(v.is_port_visited(in(14)));
  }), "");
}

namespace {

// The multiplier (252): data-out bus of three bits (bits 0 and 2 read), DB_DATA_A registered
// (input register 0 behind term 138, clocked by 7), DB_DATA_B of two bits unregistered: bit 0
// reaches output bits 1 and 2, bit 1 none.
std::string mult_design(const std::string& more = "") {
  std::string d = k_source;
  d += "atom 2 252 top|mult\n";
  d += inputs({"12 0", "13 0", "13 1", "7 0"});
  d += "  out 3 0\n  out 3 1\n  out 3 2\n  out 138 0\n";
  d += "  fact mac_out_width 3 3\n  fact mac_in_width 12 1\n  fact mac_in_width 13 2\n";
  d += "  fact mac_in_registered 12 1\n  fact mac_in_clock 12 0\n  fact mac_in_clear 12 0\n";
  d += "  dep 13 0 3 0 0\n  dep 13 0 3 1 1\n  dep 13 0 3 2 1\n";
  d += "  dep 13 1 3 0 0\n  dep 13 1 3 1 0\n  dep 13 1 3 2 0\n" + more;
  return kaldo_design(d + readers(3, {"3.0", "3.2"}));
}

}  // namespace

TEST(KaldoDsp, MultiplierBuildsOneNodeForItsBusAndStopsAtTheFirstDependentBit) {
  KALDO_HOST host(mult_design());
  ASSERT_EQ(host.build(), "");
  // One node, on the highest used bit, takes both readers' edges.
  RBQ_NODE* node = host.onode(2, 3, 2);
  ASSERT_NE(node, nullptr);
  EXPECT_FALSE(node->is_reg());
  EXPECT_EQ(host.onode(2, 3, 0), nullptr);
  EXPECT_EQ(node->get_oterm(), host.oterm(2, 3, 2));
  for (uint32_t reader : {3u, 5u}) {
    EXPECT_EQ(host.netlist().get_edge_by_id(*host.inode(reader, 9)->begin_fanin())->get_src_node_id(), node->get_id());
  }
  // DB_DATA_B bit 0: one edge (output bit 1 is the first it reaches); bit 1: none.
  EXPECT_EQ(host.edges(host.inode(2, 13, 0), node).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 13, node, 0)), kaldo_arc(2302));
  EXPECT_EQ(host.edge_from(2, 13, node, 1), nullptr);
  // DB_DATA_A through its input register: data 12 and clock 7 into it, then into the node.
  RBQ_NODE* in_reg = host.onode(2, 138);
  ASSERT_NE(in_reg, nullptr);
  kaldo_expect_micro_delays(in_reg, 0);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 12, in_reg)), kaldo_arc(2305));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, in_reg)), kaldo_arc(2307));
  const std::vector<RBQ_EDGE*> e = host.edges(in_reg, node);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(2303));
  EXPECT_EQ(host.edge_ids_into(node).size(), 2u);
  // An update-only run keeps the shape.
  const std::vector<std::string> built = host.shape();
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(host.shape(), built);
}

TEST(KaldoDsp, MultiplierErrors) {
  struct CASE {
    const char* more;
    const char* error;
  };
  const CASE cases[] = {
      {"  fact mac_out_registered 3 1\n", "MAC_MULT doesn't implement registered output ports"},
  };
  for (const CASE& c : cases) {
    KALDO_HOST host(mult_design(c.more));
    EXPECT_EQ(host.build(), c.error);
  }
  // Visited through its scan-out bus with no used data-out bit: its inputs have no node to feed.
  {
    const std::string scan = kaldo_design(std::string(k_source) + "atom 2 252 top|mult\n" + inputs({"13 0"}) +
                                          "  out 3 0\n  out 106 0\n  fact mac_out_width 106 1\n" +
                                          readers(3, {"106.0"}));
    KALDO_HOST host(scan);
    EXPECT_EQ(host.build(), "dataout_node != 0");
  }
  // A bus without a used bit.
  const std::string d = kaldo_design(std::string(k_source) + "atom 2 252 top|mult\n" + inputs({"12 0"}) +
                                     "  out 3 0\n" + readers(3, {"3.0"}));
  KALDO_HOST host(d);
  EXPECT_EQ(host.build(), "valid_oterm_index != INVALID_PORT_INDEX");
}

namespace {

// The output stage (253) in the 36-bit multiply mode: output bus 3 of two registered bits
// (register 21, clocked by 7), DB_DATA_A and DB_DATA_B of two bits through the shared pipeline
// registers 0 (terms 489.0 and 489.1, clocked by 7).
std::string mac_out_design(const std::string& more = "") {
  std::string d = k_source;
  d += "atom 2 253 top|macout\n  bit 37\n";
  d += inputs({"12 0", "12 1", "13 0", "13 1", "7 0"});
  d += "  out 3 0\n  out 3 1\n  out 489 0\n  out 489 1\n";
  d += "  fact mac_out_width 3 2\n  fact mac_out_registered 3 1\n  fact mac_out_clock 3 0\n  fact mac_out_clear 3 0\n";
  d += "  fact mac_in_width 12 2\n  fact mac_in_width 13 2\n";
  d += "  fact mac_pipeline_registered 12 1\n  fact mac_pipeline_clock 12 0\n  fact mac_pipeline_clear 12 0\n" + more;
  return kaldo_design(d + readers(3, {"3.0", "3.1"}));
}

}  // namespace

TEST(KaldoDsp, RegisteredPipelinedOutputStage) {
  KALDO_HOST host(mac_out_design());
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* pipes[2] = {host.onode(2, 489, 0), host.onode(2, 489, 1)};
  for (RBQ_NODE* pipe : pipes) {
    ASSERT_NE(pipe, nullptr);
    ASSERT_TRUE(pipe->is_reg());
    kaldo_expect_micro_delays(pipe, 0);
    // Every bit of both inputs feeds each pipeline register, and its clock.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 12, pipe, 0)), kaldo_arc(2401));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 12, pipe, 1)), kaldo_arc(2401));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 13, pipe, 0)), kaldo_arc(2402));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 13, pipe, 1)), kaldo_arc(2402));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, pipe)), kaldo_arc(2403));
    EXPECT_EQ(host.edge_ids_into(pipe).size(), 5u);
  }
  for (int bit : {0, 1}) {
    RBQ_NODE* out = host.onode(2, 3, bit);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->is_reg());
    kaldo_expect_micro_delays(out, 21);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, out)), kaldo_arc(2407));
    // One edge from each pipeline register (0 -> 21), none straight from the inputs.
    for (RBQ_NODE* pipe : pipes) {
      const std::vector<RBQ_EDGE*> e = host.edges(pipe, out);
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(e[0]->get_edge_type(), 9662);
      EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(2405));
    }
    EXPECT_EQ(host.edge_ids_into(out).size(), 3u);
    const RBQ_DELAY* d = host.netlist().get_node_delay_for_sta(out);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->get_delay(RBQ_CELL, RBQ_MAX, 3), 12409);
  }
  // An update-only run finds every node and edge again: no new ones, the same edges into the
  // registers (the output registers' node delay then goes onto their fanout edges).
  const uint32_t nodes = host.netlist().node_table_size();
  const uint32_t edges = host.netlist().edge_table_size();
  const std::vector<uint32_t> into_out = host.edge_ids_into(host.onode(2, 3, 0));
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(host.netlist().node_table_size(), nodes);
  EXPECT_EQ(host.netlist().edge_table_size(), edges);
  EXPECT_EQ(host.edge_ids_into(host.onode(2, 3, 0)), into_out);
  EXPECT_EQ(kaldo_cell_values(host.edges(pipes[1], host.onode(2, 3, 1))[0]), kaldo_arc(2405));
}

TEST(KaldoDsp, OutputStageWithoutPipelineDrawsTheInputsStraightIn) {
  KALDO_HOST host(mac_out_design().replace(mac_out_design().find("  fact mac_pipeline_registered 12 1\n"),
                                           std::string("  fact mac_pipeline_registered 12 1\n").size(), ""));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(2, 489, 0), nullptr);
  RBQ_NODE* out = host.onode(2, 3, 0);
  // Bits 0 and 1 of A and B straight into the output register (to its register type 21).
  for (int bit : {0, 1}) {
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 12, out, bit)), kaldo_arc(2412));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 13, out, bit)), kaldo_arc(2413));
  }
}

TEST(KaldoDsp, RegisteredLoopbackBitsAreFedByTheTopDataOutRegisters) {
  // One loopback bit (487, width 1) beside the two registered data-out bits: its combinational
  // node takes the one edge 21 -> 487 from the register of the highest data-out bit (3.1), and
  // none of the pipeline edges (it is not an output node of the stage).
  std::string d = mac_out_design("  out 487 0\n  fact mac_out_width 487 1\n");
  d += kaldo_reader(7, "2.487.0");
  KALDO_HOST host(d);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* loop = host.onode(2, 487, 0);
  ASSERT_NE(loop, nullptr);
  EXPECT_FALSE(loop->is_reg());
  const std::vector<RBQ_EDGE*> e = host.edges(host.onode(2, 3, 1), loop);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(2420));
  EXPECT_TRUE(host.edges(host.onode(2, 3, 0), loop).empty());
  EXPECT_EQ(host.edge_ids_into(loop).size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(*host.inode(7, 9)->begin_fanin())->get_src_node_id(), loop->get_id());
}

TEST(KaldoDsp, SaturatedChainOutOverflowOutsideChainOutModeIsFatal) {
  std::string d = mac_out_design("  out 488 0\n");
  d += kaldo_reader(7, "2.488.0");
  KALDO_HOST host(d);
  EXPECT_EQ(host.build(), "Kaldo MAC_OUT: SATURATECHAINOUTOVERFLOW should only be used in the Chain Out modes");
}

TEST(KaldoDsp, OutputStageErrors) {
  struct CASE {
    const char* more;
    const char* error;
  };
  const CASE cases[] = {
      {"  fact mac_in_width 13 3\n",
       "The width of port A (2) is not the same as port B (3), this could cause problems"},
  };
  for (const CASE& c : cases) {
    std::string d = mac_out_design(c.more);
    d.replace(d.find("  fact mac_in_width 13 2\n"), std::string("  fact mac_in_width 13 2\n").size(), "");
    KALDO_HOST host(d);
    EXPECT_EQ(host.build(), c.error);
  }
}

namespace {

// A Kaldo class whose DSP atom types take the PYM family's twins of the DSP handlers.
class PYM_DSP_VISITOR : public ZEP_KALDO_VISITOR {
 public:
  using ZEP_KALDO_VISITOR::ZEP_KALDO_VISITOR;
  void build_kaldo_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_pym_mac_mult(atom, oterm, edge);
  }
  void build_kaldo_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_pym_mac_out(atom, oterm, edge);
  }
};

const ZEP_FAMILY_CLASS* pym_dsp_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[zep_family_class_of(51)].make = zep_make_visitor<PYM_DSP_VISITOR>;
  return s_classes;
}

// The file an internal error of the last run named.
std::string last_report_file() {
  const std::vector<MSG_INTERNAL_ERROR_RECORD>& reports = msg_internal_error_reports();
  return reports.empty() ? std::string() : reports.back().file;
}

}  // namespace

// One design installed at a time: each host is made and ended in its own scope.
std::vector<std::string> shape_of(const std::string& design, bool pym) {
  KALDO_HOST host(design);
  if (pym) host.use_classes(pym_dsp_classes());
  EXPECT_EQ(host.build(), "");
  return host.shape();
}

std::string report_file_of(const std::string& design, bool pym, const std::string& error) {
  KALDO_HOST host(design);
  if (pym) host.use_classes(pym_dsp_classes());
  EXPECT_EQ(host.build(), error);
  return last_report_file();
}

TEST(KaldoDsp, PymTwinsBuildTheSameNetlistAndNameTheirOwnFile) {
  for (const std::string& design : {mult_design(), mac_out_design()}) {
    EXPECT_EQ(shape_of(design, true), shape_of(design, false));
  }
  std::string bad = mac_out_design("  fact mac_in_width 13 3\n");
  bad.replace(bad.find("  fact mac_in_width 13 2\n"), std::string("  fact mac_in_width 13 2\n").size(), "");
  const std::string error = "The width of port A (2) is not the same as port B (3), this could cause problems";
  const std::string kaldo_file = report_file_of(bad, false, error);
  EXPECT_NE(kaldo_file.find("zep_kaldo_visitor"), std::string::npos) << kaldo_file;
  const std::string pym_file = report_file_of(bad, true, error);
  EXPECT_NE(pym_file.find("zep_pym_visitor"), std::string::npos) << pym_file;
}
