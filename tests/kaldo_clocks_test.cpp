// The Kaldo clock network through the exports: the clock buffer in its enable modes with its
// FMAX cap, the clock output, and the PLL with its clock nodes, clock records, VCO point, jitter,
// compensation delays and scan and phase registers, in a full build and in the update-only
// modes. Values are worked out from the device catalogue (an arc's maximum is 10000 + its number
// and its minimum the number; a register's timing value is 30000 + 100 * buried type + id) and
// from the design's own PLL data. The PLL's switches keep their defaults here; each other value
// has its case in kaldo_pll_switches_test.cpp.
#include <gtest/gtest.h>

#include "kaldo_test_support.h"
#include "kvs_gumb/gumb_manager.h"

namespace {

// A source block whose two outputs drive the inputs of the atom under test.
const char* const k_sources = "atom 1 261 top|src\n  out 3 0\n  out 9 0\n";

// The clock buffer (atom 10) in an enable mode, its clock and enable inputs driven, both outputs
// and both observable registers present, each output read.
std::string clkbuf_design(const std::string& lines) {
  return kaldo_design(std::string(k_sources) + "atom 10 250 top|cb\n" + lines +
                      "  in 69 0 <- 1.3.0\n  out 22 0\n  out 378 0\n  out 43 0\n  out 43 1\n" +
                      kaldo_reader(20, "10.22.0") + kaldo_reader(22, "10.378.0"));
}

// The PLL (atom 10): input clocks 7.0 and 7.1 from the sources, the second of them primary (or the
// one `primary` names); two
// clock outputs 22 and the VCO output 4139, each read; their data: periods 10000 and 20000 of the
// input clocks, lock periods, per-output factors, duty cycles and phases, loop factors n 4 and
// m 9, and the compensation delays of the timing model.
std::string pll_design(const std::string& pll_lines = "", const std::string& more = "", int primary = 1) {
  return kaldo_design(std::string(k_sources) +
                      "atom 10 262 top|pll\n"
                      "  in 7 0 <- 1.3.0 ic 11 1\n  in 7 1 <- 1.9.0 ic 12 2\n"
                      "  out 22 0\n  out 22 1\n  out 4139 0\n"
                      "  fact primary_clock " + std::to_string(primary) + "\n  fact inclk_period 0 10000\n  fact inclk_period 1 20000\n"
                      "  fact max_lock_period 9000\n  fact min_lock_period 8000\n"
                      "  pllout 22 0 div 2 mul 5 duty 40 phase 45\n"
                      "  pllout 22 1 div 3 mul 7 duty 60 phase 90\n"
                      "  pllint m 9 n 4\n" +
                      pll_lines +
                      "tm model_delay 10 bo 194 22 0 = 700 600\n"
                      "tm model_delay 10 bo 194 22 1 = 710 610\n"
                      "tm model_delay 10 bo 194 4139 0 = 720 620\n" +
                      kaldo_reader(20, "10.22.0") + kaldo_reader(22, "10.22.1") + kaldo_reader(24, "10.4139.0") +
                      more);
}

// A Kaldo visitor that can lose its timing netlist or its facade.
class STRIPPED_VISITOR : public ZEP_KALDO_VISITOR {
 public:
  using ZEP_KALDO_VISITOR::ZEP_KALDO_VISITOR;
  void drop_netlist() { m_netlist = nullptr; }
  void drop_facade() { m_facade = nullptr; }
};

}  // namespace

// The clock output and the PLL check a list of their own, in this order; the PLL not its atom.
TEST(KaldoClocks, EntryChecksOfTheClockOutputAndThePll) {
  KALDO_HOST host(kaldo_design("atom 1 251 top|co\n  out 22 0\natom 2 262 top|pll\n  out 22 0\n"));
  using HANDLER = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*);
  auto error_of = [&](ZEP_RECURSIVE_VISITOR& v, HANDLER h, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
    return zep_internal_error_of([&] { (v.*h)(a, t, nullptr); });
  };
  {
    STRIPPED_VISITOR v(&host.args());
    const HANDLER out = &ZEP_RECURSIVE_VISITOR::build_kaldo_clock_out_block;
    EXPECT_EQ(error_of(v, out, nullptr, nullptr), "gnr_node != 0");
    EXPECT_EQ(error_of(v, out, host.atom(1), nullptr), "clock_out_oterm != 0");
    v.drop_netlist();
    EXPECT_EQ(error_of(v, out, host.atom(1), host.oterm(1, 22)), "this->m_netlist != NULL");
  }
  for (const HANDLER pll : {&ZEP_RECURSIVE_VISITOR::build_kaldo_pll, &ZEP_RECURSIVE_VISITOR::build_kdq_pll}) {
    STRIPPED_VISITOR v(&host.args());
    EXPECT_EQ(error_of(v, pll, nullptr, nullptr), "original_oterm != 0");
    v.drop_facade();
    EXPECT_EQ(error_of(v, pll, host.atom(2), host.oterm(2, 22)), "m_facade != 0");
    v.drop_netlist();
    EXPECT_EQ(error_of(v, pll, nullptr, host.oterm(2, 22)), "m_netlist != NULL");
  }
}

// ---------------------------------------------------------------------------------------------
// Clock buffer and clock output

TEST(KaldoClocks, ClockBufferEnableModes) {
  // Edges into the clock output (22) and the enable output (378), each with its catalogue arc
  // and its gating flag; registers 150 (43.0) and 151 (43.1) on the falling edge.
  struct EDGE {
    const char* from;  // "in <type>" or "reg <buried type>"
    const char* to;    // "22", "378", "reg 151"
    int32_t arc;
    uint32_t flags;
  };
  struct CASE {
    int mode;
    std::vector<int32_t> registers;
    std::vector<EDGE> edges;
  } cases[] = {
      {0, {}, {{"in 8", "22", 1601, 0}, {"in 69", "22", 1603, 0}, {"in 8", "378", 1602, 0}}},
      {1,
       {150},
       {{"reg 150", "22", 1604, 1}, {"in 69", "22", 1603, 0}, {"reg 150", "378", 1605, 0},
        {"in 8", "reg 150", 1609, 0}, {"in 69", "reg 150", 1610, 0}}},
      {2,
       {150, 151},
       {{"reg 151", "22", 1606, 1}, {"in 69", "22", 1603, 0}, {"reg 151", "378", 1607, 0},
        {"reg 150", "reg 151", 1608, 1}, {"in 8", "reg 150", 1609, 0}, {"in 69", "reg 150", 1610, 0},
        {"in 69", "reg 151", 1611, 0}}},
      {3, {}, {{"in 69", "22", 1603, 0}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.mode);
    KALDO_HOST host(clkbuf_design("  p enum 42 " + std::to_string(c.mode) + "\n  in 8 0 <- 1.9.0\n"));
    ASSERT_EQ(host.build(), "");
    auto node = [&](const std::string& what) -> RBQ_NODE* {
      if (what == "22") return host.onode(10, 22);
      if (what == "378") return host.onode(10, 378);
      if (what == "in 8") return host.inode(10, 8);
      if (what == "in 69") return host.inode(10, 69);
      return host.onode(10, 43, what == "reg 150" ? 0 : 1);
    };
    size_t edge_count = 0;
    for (const EDGE& e : c.edges) {
      SCOPED_TRACE(std::string(e.from) + " -> " + e.to);
      RBQ_EDGE* edge = one_edge(host, node(e.from), node(e.to));
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(e.arc));
      EXPECT_EQ(edge->get_flags(), e.flags);
    }
    for (const char* n : {"22", "378", "reg 150", "reg 151"}) {
      if (node(n)) edge_count += host.edge_ids_into(node(n)).size();
    }
    EXPECT_EQ(edge_count, c.edges.size()) << "no other edge into the buffer's nodes";
    for (int index = 0; index < 2; ++index) {
      RBQ_NODE* reg = host.onode(10, 43, index);
      const bool expected = index < static_cast<int>(c.registers.size());
      EXPECT_EQ(reg != nullptr, expected) << index;
      if (!reg || !expected) continue;
      EXPECT_EQ(reg->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK);
      kaldo_expect_micro_delays(reg, c.registers[static_cast<size_t>(index)]);
    }
    EXPECT_NE(host.onode(10, 378), nullptr);
  }
  KALDO_HOST host(clkbuf_design("  p enum 42 5\n  in 8 0 <- 1.9.0\n"));
  EXPECT_EQ(host.build(), "Unknown CLKCTRL enable mode");
}

TEST(KaldoClocks, ClockBufferEnableTiedToGroundStopsTheClock) {
  struct CASE {
    const char* enable;
    bool clock_passes;
  } cases[] = {{"  in 8 0 gnd\n", false}, {"  in 8 0 vcc\n", true}, {"", true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.enable);
    KALDO_HOST host(clkbuf_design(c.enable));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.edge_from(10, 69, host.onode(10, 22)) != nullptr, c.clock_passes);
    // Without a driven enable the enable output, read, gets its node and no edge.
    ASSERT_NE(host.onode(10, 378), nullptr);
    EXPECT_EQ(host.edge_ids_into(host.onode(10, 378)).size(), 0u);
    EXPECT_EQ(host.onode(10, 43, 0), nullptr);
  }
}

TEST(KaldoClocks, ClockBufferFmaxCapRegister) {
  struct CASE {
    const char* lines;
    bool capped;
  } cases[] = {
      {"  p enum 41 6\n", true},
      {"  p enum 41 5\n", false},
      {"", false},
      {"  p enum 41 6\n  ptv 145 24 illegal\n", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lines);
    KALDO_HOST host(clkbuf_design(c.lines));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* fmax = named_node(host, "top|cb~FMAX_CAP_FF");
    EXPECT_EQ(fmax != nullptr, c.capped);
    EXPECT_EQ(kaldo_records_of(host, 10).size(), c.capped ? 1u : 0u);
    if (!fmax) continue;
    EXPECT_EQ(fmax->get_flags() & ~RBQ_NODE_FLAG_INVERTED_CLOCK, RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_FMAX_CAP);
    // Its minimum period is the capped clock's: the timing value (145, 24) = 44524.
    EXPECT_EQ(fmax->get_micro_delay(RBQ_TMIN_PERIOD), 44524);
    EXPECT_EQ(fmax->get_micro_delay(RBQ_TCO), RBQ_ILLEGAL_DELAY);
    // The input clock into it and from it to the clock output, both without delay.
    RBQ_EDGE* in = one_edge(host, host.inode(10, 69), fmax);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->get_edge_type(), DB_CLOCK);
    EXPECT_EQ(kaldo_cell_values(in), kaldo_same4(0, 0));
    RBQ_EDGE* out = one_edge(host, fmax, host.onode(10, 22));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_edge_type(), DB_IN_CLK);
    EXPECT_EQ(kaldo_cell_values(out), kaldo_same4(0, 0));
    // A record of kind 2 naming the register in its node field.
    EXPECT_EQ(kaldo_records_of(host, 10), std::vector<std::string>{"2 " + std::to_string(fmax->get_id()) + " 0 0 0"});
    // The update-only runs replace it: one record, still naming the register.
    for (uint32_t mode : {2u, 3u}) {
      ASSERT_EQ(host.update(mode), "");
      EXPECT_EQ(kaldo_records_of(host, 10), std::vector<std::string>{"2 " + std::to_string(fmax->get_id()) + " 0 0 0"});
    }
    // Its clock edge got its source through the walk.
    EXPECT_EQ(in->get_src_node_id(), host.inode(10, 69)->get_id());
  }
}

TEST(KaldoClocks, ClockBufferJitterOnItsClockOutput) {
  KALDO_HOST host(clkbuf_design("") + "tm jitter 10 out 22 0 q 4 9 7 -1 -3\n");
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_jitter_of(host, host.onode(10, 22)), std::vector<std::string>{"12/2/9/-3"});
}

TEST(KaldoClocks, ClockOutputSelectsAmongItsInputClocks) {
  std::string atoms = std::string(k_sources) + "atom 10 251 top|co\n";
  for (int i = 0; i < 4; ++i) atoms += "  in 69 " + std::to_string(i) + " <- 1.3.0\n";
  atoms += "  in 272 0 <- 1.9.0\n  in 272 1 <- 1.9.0\n  out 22 0\n" + kaldo_reader(20, "10.22.0");
  KALDO_HOST host(kaldo_design(atoms));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(10, 22);
  ASSERT_NE(out, nullptr);
  // The four clocks, then the two selects; only the selects take the user-edge options (no
  // option: flag 1).
  EXPECT_EQ(host.edge_types_into(out), (std::vector<int32_t>{69, 69, 69, 69, 272, 272}));
  for (int i = 0; i < 4; ++i) {
    RBQ_EDGE* e = host.edge_from(10, 69, out, i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(kaldo_cell_values(e), kaldo_arc(1701));
    EXPECT_EQ(e->get_flags(), 0u);
  }
  for (int i = 0; i < 2; ++i) {
    RBQ_EDGE* e = host.edge_from(10, 272, out, i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(kaldo_cell_values(e), kaldo_arc(1702));
    EXPECT_EQ(e->get_flags(), RBQ_EDGE_FLAG_USER_OPTION);
  }
}

// ---------------------------------------------------------------------------------------------
// PLL

TEST(KaldoClocks, PllClockNodesRecordsVcoAndCompensationDelays) {
  KALDO_HOST host(pll_design("", "tm jitter 10 out 22 1 q 3 30 28 -5 -6\ntm jitter 10 in 7 1 q 3 21 20 -2 -4\n"));
  ASSERT_EQ(host.build(), "");
  // Without a term 814 the VCO point is a synthesized node, with the warning.
  EXPECT_EQ(host.debug_lines_with("Warning: NULL observable oterm for DB_OBSERVABLE_VCO_OUT in Kaldo PLL atom; "
                                  "synthesizing one for STA.")
                .size(),
            1u);
  RBQ_NODE* vco = named_node(host, "top|pll~OBSERVABLEVCOOUT");
  ASSERT_NE(vco, nullptr);
  EXPECT_EQ(vco->get_node_type(), RBQ_COMB_NODE);
  // Both input clocks reach it with the VCO point's arc (7 -> 194).
  RBQ_EDGE* primary = one_edge(host, host.inode(10, 7, 1), vco);
  RBQ_EDGE* second = one_edge(host, host.inode(10, 7, 0), vco);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(primary->get_edge_type(), DB_CLOCK);
  EXPECT_EQ(kaldo_cell_values(primary), kaldo_arc(1801));
  EXPECT_EQ(kaldo_cell_values(second), kaldo_arc(1801));
  EXPECT_LT(primary->get_id(), second->get_id());
  const std::vector<std::string> in_clocks = {std::to_string(second->get_id()) + ":10000",
                                              std::to_string(primary->get_id()) + ":20000"};

  struct OUTPUT {
    int32_t type;
    int index;
    int32_t max, min;  // the model's compensation delays
    int32_t multiply, divide;
    BIG_FRACTION duty, phase;
    int32_t min_lock, max_lock;
  } outputs[] = {
      {22, 0, 700, 600, 2, 5, BIG_FRACTION(40, 100), BIG_FRACTION(1, 8), 8000, 9000},
      {22, 1, 710, 610, 3, 7, BIG_FRACTION(60, 100), BIG_FRACTION(1, 4), 8000, 9000},
      {4139, 0, 720, 620, 4, 9, BIG_FRACTION(50, 100), BIG_FRACTION(), RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY},
  };
  for (const OUTPUT& o : outputs) {
    SCOPED_TRACE(std::to_string(o.type) + "." + std::to_string(o.index));
    RBQ_NODE* clock = host.onode(10, o.type, o.index);
    ASSERT_NE(clock, nullptr);
    RBQ_EDGE* comp = one_edge(host, vco, clock);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(kaldo_cell_values(comp), kaldo_same4(o.max, o.min));
    EXPECT_EQ(host.edge_ids_into(clock).size(), 1u);
    const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, clock);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_atom_id, 10);
    EXPECT_EQ(info->multiply_period_by, o.multiply);
    EXPECT_EQ(info->divide_period_by, o.divide);
    EXPECT_EQ(info->duty_cycle, o.duty);
    EXPECT_EQ(info->phase_shift, o.phase);
    EXPECT_EQ(info->min_lock_period, o.min_lock);
    EXPECT_EQ(info->max_lock_period, o.max_lock);
    EXPECT_EQ(info->m_delay_value, RBQ_ILLEGAL_DELAY);
    EXPECT_EQ(kaldo_in_clocks(info), in_clocks);
  }
  // Jitter: the clock output's of kind 3, the primary clock's routing jitter on the VCO and the
  // VCO's own entry.
  EXPECT_EQ(kaldo_jitter_of(host, host.onode(10, 22, 1)), std::vector<std::string>{"3/3/30/-6"});
  EXPECT_EQ(kaldo_jitter_of(host, host.onode(10, 22, 0)), std::vector<std::string>{});
  EXPECT_EQ(kaldo_jitter_of(host, vco), (std::vector<std::string>{"3/3/21/-4", "4/2/84/-53"}));
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 3u);
}

TEST(KaldoClocks, PllVcoOnItsObservableTermAndTheClockThroughOutput) {
  KALDO_HOST host(pll_design("  out 814 0\n  out 4140 0\n", kaldo_reader(26, "10.4140.0"), 0));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.debug_lines_with("Warning").size(), 0u);
  RBQ_NODE* vco = host.onode(10, 814);
  ASSERT_NE(vco, nullptr);
  EXPECT_EQ(named_node(host, "top|pll~OBSERVABLEVCOOUT"), nullptr);
  RBQ_EDGE* primary = one_edge(host, host.inode(10, 7, 0), vco);
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, vco, host.onode(10, 22, 1))), kaldo_same4(710, 610));
  // Primary index 0 now: its period 10000 is registered for the edge from 7.0.
  EXPECT_EQ(kaldo_in_clocks(kaldo_clock_info(host, host.onode(10, 22, 0))).back(),
            std::to_string(primary->get_id()) + ":10000");
  // 4140: both input clocks straight to it, primary first.
  RBQ_NODE* through = host.onode(10, 4140);
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.inode(10, 7, 0), through)), kaldo_arc(1802));
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.inode(10, 7, 1), through)), kaldo_arc(1802));
  EXPECT_EQ(clock_info_of(host.netlist(), through->get_id()).size(), 0u);
}

TEST(KaldoClocks, PllWithoutItsSecondClock) {
  KALDO_HOST host(pll_design("  out 814 0\n", "", 0));
  host.design().netlist().get_atom(10)->get_input_term_by_type(DB_CLOCK, 1)->set_flag(GNR_ITERM_CONNECTED, false);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* vco = host.onode(10, 814);
  EXPECT_EQ(host.edge_ids_into(vco).size(), 1u);
  RBQ_EDGE* primary = one_edge(host, host.inode(10, 7, 0), vco);
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(kaldo_in_clocks(kaldo_clock_info(host, host.onode(10, 22, 0))),
            std::vector<std::string>{std::to_string(primary->get_id()) + ":10000"});
}

TEST(KaldoClocks, PllUpdateOnlyRunsRewriteTheCompensationDelaysAndAddNoRecord) {
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    KALDO_HOST host(pll_design("  out 814 0\n", "tm jitter 10 out 22 0 q 3 30 28 -5 -6\n"));
    ASSERT_EQ(host.build(), "");
    const size_t nodes = host.netlist().num_nodes(), edges = host.netlist().num_edges();
    const size_t infos = host.netlist().get_pll_clock_info_manager()->size();
    const size_t jitter = host.netlist().get_jitter_info_manager()->size();
    RBQ_NODE* vco = host.onode(10, 814);
    RBQ_EDGE* comp = one_edge(host, vco, host.onode(10, 22, 0));
    ASSERT_NE(comp, nullptr);
    // The same values again after a run without a change, new values after a change.
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(kaldo_cell_values(comp), kaldo_same4(700, 600));
    LQR_TIMING_NODE* model = host.design().timing_manager().get_timing_model(10);
    model->set_arc_delay(LQR_TIMING_NODE::BURIED_TO_OUTPUT, 194, 22, LQR_TIMING_NODE::get_lqr_enum_for_index(0),
                         LQR_TIMING_NODE::LQR_MAX_CORNER, 750);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(kaldo_cell_values(comp), kaldo_same4(750, 600));
    EXPECT_EQ(kaldo_cell_values(one_edge(host, vco, host.onode(10, 22, 1))), kaldo_same4(710, 610));
    EXPECT_EQ(host.netlist().num_nodes(), nodes);
    EXPECT_EQ(host.netlist().num_edges(), edges);
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), infos);
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), jitter);
  }
}

// An update-only run finds the compensation edges the build made; one that is gone is neither
// cleared nor made again, and the other clock outputs still get their new delays.
TEST(KaldoClocks, PllUpdateOnlyRunWithoutOneCompensationEdgeRewritesTheOthers) {
  KALDO_HOST host(pll_design("  out 814 0\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* vco = host.onode(10, 814);
  RBQ_EDGE* lost = one_edge(host, vco, host.onode(10, 22, 0));
  ASSERT_NE(lost, nullptr);
  host.netlist().delete_edge(lost);
  const size_t edges = host.netlist().num_edges();
  host.design().timing_manager().get_timing_model(10)->set_arc_delay(
      LQR_TIMING_NODE::BURIED_TO_OUTPUT, 194, 22, LQR_TIMING_NODE::get_lqr_enum_for_index(1),
      LQR_TIMING_NODE::LQR_MAX_CORNER, 760);
  ASSERT_EQ(host.update(3), "");
  EXPECT_TRUE(host.edges(vco, host.onode(10, 22, 0)).empty());
  EXPECT_EQ(kaldo_cell_values(one_edge(host, vco, host.onode(10, 22, 1))), kaldo_same4(760, 610));
  EXPECT_EQ(host.netlist().num_edges(), edges);
}

TEST(KaldoClocks, PllScanAndPhaseRegisters) {
  const std::string scan = "  in 180 0 <- 1.3.0\n  in 182 0 <- 1.9.0\n  in 540 0 <- 1.9.0\n  in 181 0 <- 1.9.0\n"
                           "  in 71 0 <- 1.9.0\n  out 250 0\n  out 257 0\n  out 565 0\n";
  const std::string phase = "  in 537 0 <- 1.9.0\n  in 536 0 <- 1.9.0\n  in 538 0 <- 1.9.0\n  out 483 0\n"
                            "  out 563 0\n  out 564 0\n";
  KALDO_HOST host(pll_design("  out 814 0\n" + scan + phase,
                             kaldo_reader(30, "10.250.0") + kaldo_reader(32, "10.257.0") +
                                 kaldo_reader(34, "10.483.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(10, 565);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK);
  kaldo_expect_micro_delays(reg, 101);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, reg, host.onode(10, 250))), kaldo_arc(1803));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, host.onode(10, 257))), kaldo_arc(1804));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 71, host.onode(10, 257))), kaldo_arc(1805));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, reg)), kaldo_arc(1806));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 182, reg)), kaldo_arc(1807));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 540, reg)), kaldo_arc(1808));
  // The clear edge takes the register's clear value (ptv 101 10 = 40110) too.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 181, reg)), kaldo_same4(11809 + 40110, 1809 + 40110));
  RBQ_EDGE* self = one_edge(host, reg, reg);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->get_edge_type(), 19);
  EXPECT_EQ(kaldo_cell_values(self), kaldo_arc(1810));
  // Phase registers: up-down (156) and counter select (155); no phase step without the 40 nm flag.
  RBQ_NODE* up_down = host.onode(10, 563);
  RBQ_NODE* select = host.onode(10, 564);
  EXPECT_EQ(up_down->get_flags(), RBQ_NODE_FLAG_REGISTER);
  kaldo_expect_micro_delays(up_down, 156);
  kaldo_expect_micro_delays(select, 155);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, up_down)), kaldo_arc(1811));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 537, up_down)), kaldo_arc(1812));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, select)), kaldo_arc(1813));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 536, select)), kaldo_arc(1814));
  EXPECT_EQ(named_node(host, "top|pll~PHASESTEP"), nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, host.onode(10, 483))), kaldo_arc(1817));
}

TEST(KaldoClocks, PllPhaseStepRegisterNeedsTheFlagItsInputAndThePhaseOutput) {
  struct CASE {
    const char* flag;
    bool step_used;
    bool phase_read;
    bool built;
  } cases[] = {
      {"on", true, true, true},  {"off", true, true, false}, {"on", false, true, false}, {"on", true, false, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + std::to_string(c.step_used) + " " + std::to_string(c.phase_read));
    const std::string lines = std::string("  out 814 0\n  in 180 0 <- 1.3.0\n  out 483 0\n") +
                              (c.step_used ? "  in 538 0 <- 1.9.0\n" : "");
    KALDO_HOST host(pll_design(lines, c.phase_read ? kaldo_reader(34, "10.483.0") : ""));
    host.design().set_switch("enable_40nm_pll_phasestep", c.flag);
    host.design().install();
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* step = named_node(host, "top|pll~PHASESTEP");
    EXPECT_EQ(step != nullptr, c.built);
    if (!step) continue;
    EXPECT_EQ(step->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK);
    kaldo_expect_micro_delays(step, 166);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, step)), kaldo_arc(1815));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 538, step)), kaldo_arc(1816));
    // An update-only run finds it again by its name.
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(named_node(host, "top|pll~PHASESTEP"), step);
  }
}

TEST(KaldoClocks, PllWithoutItsTimingModelOrManagerIsAnInternalError) {
  {
    KALDO_HOST host(pll_design("  out 814 0\n"));
    host.design().timing_manager().remove_atom(10);
    EXPECT_EQ(host.build(), "timing_model != NULL");
  }
  {
    KALDO_HOST host(pll_design("  out 814 0\n"));
    GNR_ATOM_LIBRARY::get().set_timing_manager(nullptr);
    EXPECT_EQ(host.build(), "gumb_manager != NULL");
  }
}

TEST(KaldoClocks, PllAsksTheTimingModelForEachClockNode) {
  KALDO_HOST host(pll_design("  out 814 0\n"));
  const uint64_t before = host.design().timing_manager().timing_model_requests();
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.design().timing_manager().timing_model_requests() - before, 3u);
}
