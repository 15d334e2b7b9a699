// The full PLL model of the base class, build_torvexv_pll_full. No family routes an atom type to
// it, so a test class routes the Kaldo PLL atom type (262) to it on a Kaldo design: the catalogue
// gives the VCO point's arc 1801 and the scan and phase registers' arcs and timing values, the
// atom's timing model the compensation delays. Expected values worked by hand from the design.
#include <gtest/gtest.h>

#include "kaldo_test_support.h"
#include "kvs_gumb/gumb_manager.h"

namespace {

class TEST_FULL_PLL_VISITOR : public ZEP_KALDO_VISITOR {
 public:
  using ZEP_KALDO_VISITOR::ZEP_KALDO_VISITOR;
  void visit_kaldo_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_torvexv_pll_full(atom, oterm, edge);
  }
};

const ZEP_FAMILY_CLASS* full_pll_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[zep_family_class_of(51)].make = zep_make_visitor<TEST_FULL_PLL_VISITOR>;
  return s_classes;
}

struct FULL_PLL_HOST : KALDO_HOST {
  explicit FULL_PLL_HOST(const std::string& text) : KALDO_HOST(text) { use_classes(full_pll_classes()); }
};

// Sources 1.3 and 1.9; the PLL (atom 10) clocked by both, index 1 primary (periods 10000 and
// 20000), two clock outputs 22 and the loop output 4139, each read; `pll_lines` and `more` add to it.
std::string pll_design(const std::string& pll_lines = "", const std::string& more = "") {
  return kaldo_design(
      "atom 1 261 top|src\n  out 3 0\n  out 9 0\n"
      "atom 10 262 top|pll\n  in 7 0 <- 1.3.0\n  in 7 1 <- 1.9.0\n  out 22 0\n  out 22 1\n  out 4139 0\n"
      "  fact primary_clock 1\n  fact inclk_period 0 10000\n  fact inclk_period 1 20000\n"
      "  fact max_lock_period 9000\n  fact min_lock_period 8000\n"
      "  pllout 22 0 div 2 mul 5 duty 40 phase 45\n  pllout 22 1 div 3 mul 7 duty 60 phase 90\n"
      "  pllint m 9 n 4\n" +
      pll_lines +
      "tm model_delay 10 bo 194 22 0 = 700 600\ntm model_delay 10 bo 194 22 1 = 710 610\n"
      "tm model_delay 10 bo 194 4139 0 = 720 620\n" +
      kaldo_reader(20, "10.22.0") + kaldo_reader(22, "10.22.1") + kaldo_reader(24, "10.4139.0") + more);
}

}  // namespace

TEST(TorvexVPllFull, ClockNodesVcoRecordsAndCompensationDelays) {
  FULL_PLL_HOST host(pll_design("", "tm parameter 10 1047 = 90\n"));
  const uint64_t requests = host.design().timing_manager().timing_model_requests();
  ASSERT_EQ(host.build(), "");
  // The timing model is taken once for the VCO jitter and all three compensation queries.
  EXPECT_EQ(host.design().timing_manager().timing_model_requests() - requests, 1u);
  // No observable VCO term: a node named after the instance, with this PLL's warning.
  EXPECT_EQ(host.debug_lines_with("Warning: NULL observable oterm for DB_OBSERVABLE_VCO_OUT in Torvexv PLL atom; "
                                  "synthesizing one for STA.")
                .size(),
            1u);
  EXPECT_TRUE(host.debug_lines_with("Kaldo PLL atom").empty());
  RBQ_NODE* vco = named_node(host, "top|pll~OBSERVABLEVCOOUT");
  ASSERT_NE(vco, nullptr);
  // Both input clocks into the VCO point (7 -> 194), the primary (index 1) first.
  RBQ_EDGE* primary = one_edge(host, host.inode(10, 7, 1), vco);
  RBQ_EDGE* second = one_edge(host, host.inode(10, 7, 0), vco);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_LT(primary->get_id(), second->get_id());
  EXPECT_EQ(kaldo_cell_values(primary), kaldo_arc(1801));
  EXPECT_EQ(kaldo_cell_values(second), kaldo_arc(1801));
  // The VCO's jitter: the model's upper value 90, the lower one missing so -53.
  EXPECT_EQ(kaldo_jitter_of(host, vco), std::vector<std::string>{"4/2/90/-53"});
  // Each record: the secondary clock's period on its VCO edge first, then the primary's.
  const std::vector<std::string> in_clocks = {std::to_string(second->get_id()) + ":10000",
                                              std::to_string(primary->get_id()) + ":20000"};
  struct OUTPUT {
    int32_t type;
    int index;
    int32_t max, min;
    int32_t multiply, divide;  // divide-by and multiply-by of the output; N and M of the loop
    BIG_FRACTION duty;
    int32_t min_lock, max_lock;
  } outputs[] = {
      {22, 0, 700, 600, 2, 5, BIG_FRACTION(40, 100), 8000, 9000},
      {22, 1, 710, 610, 3, 7, BIG_FRACTION(60, 100), 8000, 9000},
      {4139, 0, 720, 620, 4, 9, BIG_FRACTION(50, 100), RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY},
  };
  for (const OUTPUT& o : outputs) {
    SCOPED_TRACE(std::to_string(o.type) + "." + std::to_string(o.index));
    RBQ_NODE* clock = host.onode(10, o.type, o.index);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->get_node_type(), RBQ_COMB_NODE);
    // Its only fanin: the zero-delay VCO edge carrying the compensation delays.
    EXPECT_EQ(host.edge_ids_into(clock).size(), 1u);
    RBQ_EDGE* comp = one_edge(host, vco, clock);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->get_edge_type(), DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(kaldo_cell_values(comp), kaldo_same4(o.max, o.min));
    const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, clock);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_delay_value, RBQ_ILLEGAL_DELAY);
    EXPECT_EQ(info->m_atom_id, 10);
    EXPECT_EQ(info->multiply_period_by, o.multiply);
    EXPECT_EQ(info->divide_period_by, o.divide);
    EXPECT_EQ(info->duty_cycle, o.duty);
    EXPECT_EQ(info->min_lock_period, o.min_lock);
    EXPECT_EQ(info->max_lock_period, o.max_lock);
    EXPECT_EQ(kaldo_in_clocks(info), in_clocks);
  }
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 3u);
  // An update-only run adds no record and no jitter entry.
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 3u);
  EXPECT_EQ(kaldo_jitter_of(host, vco), std::vector<std::string>{"4/2/90/-53"});
}

TEST(TorvexVPllFull, ScanRegisterWithoutClearAndNoPhaseStepRegister) {
  const std::string lines =
      "  out 814 0\n  in 180 0 <- 1.3.0\n  in 182 0 <- 1.9.0\n  in 540 0 <- 1.9.0\n  in 181 0 <- 1.9.0\n"
      "  in 71 0 <- 1.9.0\n  out 250 0\n  out 257 0\n  out 565 0\n"
      "  in 537 0 <- 1.9.0\n  in 536 0 <- 1.9.0\n  in 538 0 <- 1.9.0\n  out 483 0\n  out 563 0\n  out 564 0\n";
  FULL_PLL_HOST host(pll_design(lines, kaldo_reader(30, "10.250.0") + kaldo_reader(32, "10.257.0") +
                                           kaldo_reader(34, "10.483.0")));
  // Even with the 40 nm phase-step flag on, this model has no phase-step register.
  host.design().set_switch("enable_40nm_pll_phasestep", "on");
  host.design().install();
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.debug_lines_with("Warning").empty());
  EXPECT_EQ(named_node(host, "top|pll~OBSERVABLEVCOOUT"), nullptr);
  ASSERT_NE(host.onode(10, 814), nullptr);
  // Scan register 101: clock 180, data 182 and 540, the self edge; no clear edge from 181.
  RBQ_NODE* scan = host.onode(10, 565);
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK);
  kaldo_expect_micro_delays(scan, 101);
  EXPECT_EQ(host.edge_types_into(scan), (std::vector<int32_t>{7, 182, 540, 19}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, scan)), kaldo_arc(1806));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 182, scan)), kaldo_arc(1807));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 540, scan)), kaldo_arc(1808));
  EXPECT_EQ(kaldo_cell_values(one_edge(host, scan, scan)), kaldo_arc(1810));
  EXPECT_EQ(host.inode(10, 181), nullptr);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, scan, host.onode(10, 250))), kaldo_arc(1803));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, host.onode(10, 257))), kaldo_arc(1804));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 71, host.onode(10, 257))), kaldo_arc(1805));
  // Phase registers 156 and 155, clocked by 180; the phase-done output fed by 180.
  RBQ_NODE* up_down = host.onode(10, 563);
  RBQ_NODE* select = host.onode(10, 564);
  kaldo_expect_micro_delays(up_down, 156);
  kaldo_expect_micro_delays(select, 155);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, up_down)), kaldo_arc(1811));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 537, up_down)), kaldo_arc(1812));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, select)), kaldo_arc(1813));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 536, select)), kaldo_arc(1814));
  EXPECT_EQ(named_node(host, "top|pll~PHASESTEP"), nullptr);
  EXPECT_EQ(host.inode(10, 538), nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, host.onode(10, 483))), kaldo_arc(1817));
}

TEST(TorvexVPllFull, UnsupportedOutputIsAnInternalError) {
  FULL_PLL_HOST host(pll_design("  out 9 0\n", kaldo_reader(26, "10.9.0")));
  EXPECT_EQ(host.build(), "ERROR: Unsupported PLL output type OPORT_9");
}
