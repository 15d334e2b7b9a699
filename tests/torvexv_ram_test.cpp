// The generation-five RAM block: the builder of the visit path (output groups, output-register
// controls, core clock-enable registers, the observable input registers and their connections by
// operation mode), its errors, and the post-process of a RAM built from the timing manager's arcs
// (the unregistered-output arcs of wide configurations, local-routing jitter for family 17), with
// the port-id name lookup it uses. Delays are worked out from the catalogue's RAM row (arcs
// 6001-6060: ib 89 86 is 6001, bb 86 90 is 6045, ... in the row's order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_port_id_sys.h"
#include "torvexv_test_support.h"

namespace {

// Pads (atom type 221) 1 clocks, 2 enables and clears, 3 data, 4 addresses.
const std::string k_pads =
    "atom 1 221 top|clk\n  out 116 0\natom 2 221 top|ctl\n  out 116 0\n"
    "atom 3 221 top|d\n  out 116 0\natom 4 221 top|a\n  out 116 0\n";

std::string pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

// The physical controls of the RAM's ports: port A registers clock 33, enable 39, clear 37; port
// B's 34, 40, 38; the core clock enables 41 (A) and 42 (B).
const std::string k_controls =
    "  fact ram_out_clock 41 33\n  fact ram_out_clock_enable 41 39\n  fact ram_out_clear 41 37\n"
    "  fact ram_out_clock 42 34\n  fact ram_out_clock_enable 42 40\n  fact ram_out_clear 42 38\n"
    "  fact ram_out_clock 513 34\n  fact ram_out_clock_enable 513 40\n  fact ram_out_clear 513 38\n"
    "  fact ram_in_clock 81 33\n  fact ram_in_clock_enable 81 39\n  fact ram_in_clock 88 33\n"
    "  fact ram_in_clock_enable 88 39\n  fact ram_in_clock 89 33\n  fact ram_in_clock_enable 89 39\n"
    "  fact ram_in_clock 107 33\n  fact ram_in_clock_enable 107 39\n  fact ram_in_clock 93 34\n"
    "  fact ram_in_clock_enable 93 40\n  fact ram_in_clock 100 34\n  fact ram_in_clock_enable 100 40\n"
    "  fact ram_in_clock 101 34\n  fact ram_in_clock_enable 101 40\n  fact ram_in_clock 108 34\n"
    "  fact ram_in_clock_enable 108 40\n  fact ram_core_clock_enable 0 41\n  fact ram_core_clock_enable 1 42\n";

// Every input of the block driven (81, 107 and 108 with two bits), the observable terms 117-124
// and the core clock-enable terms; data outputs 41 and 42 two bits, ECC status one, read by pins.
const std::string k_terms =
    "  in 81 0 <- 3.116.0\n  in 81 1 <- 3.116.0\n  in 88 0 <- 2.116.0\n  in 89 0 <- 2.116.0\n"
    "  in 92 0 <- 3.116.0\n  in 93 0 <- 3.116.0\n  in 100 0 <- 2.116.0\n  in 101 0 <- 2.116.0\n"
    "  in 104 0 <- 3.116.0\n  in 107 0 <- 4.116.0\n  in 107 1 <- 4.116.0\n  in 108 0 <- 4.116.0\n"
    "  in 108 1 <- 4.116.0\n  in 33 0 <- 1.116.0\n  in 34 0 <- 1.116.0\n  in 37 0 <- 2.116.0\n"
    "  in 38 0 <- 2.116.0\n  in 39 0 <- 2.116.0\n  in 40 0 <- 2.116.0\n  in 41 0 <- 2.116.0\n"
    "  in 42 0 <- 2.116.0\n  in 43 0 <- 2.116.0\n"
    "  out 41 0\n  out 41 1\n  out 42 0\n  out 42 1\n  out 513 0\n  out 117 0\n  out 118 0\n  out 119 0\n"
    "  out 120 0\n  out 121 0\n  out 122 0\n  out 123 0\n  out 124 0\n  out 127 0\n  out 128 0\n  out 566 0\n";

// The RAM (atom 10) with the given flag lines; both ports two bits wide, one ECC status bit.
std::string ram_design(const std::string& flags, const std::string& more = "") {
  return torvexv_design(k_pads + "atom 10 230 top|ram\n" + flags +
                        "  fact ram_data_width 0 2\n  fact ram_data_width 1 2\n  fact ram_eccstatus_width 1\n" +
                        k_controls + more + k_terms + pin(20, "10.41.0") + pin(21, "10.41.1") + pin(22, "10.42.0") +
                        pin(23, "10.42.1") + pin(24, "10.513.0"));
}

// Mode 29, both ports registered, port A returns the new data during a write.
const std::string k_mode29 = "  fact ram_flag 0 29 1\n  fact ram_flag 0 9 1\n  fact ram_flag 1 9 1\n  fact ram_flag 0 75 1\n";

}  // namespace

TEST(TorvexVRam, RegisteredRamAtItsKeyPoints) {
  TORVEXV_HOST host(ram_design(k_mode29));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.netlist().edges_without_source().size(), 0u);
  RBQ_NODE* a[2] = {host.onode(10, 41, 0), host.onode(10, 41, 1)};
  RBQ_NODE* b[2] = {host.onode(10, 42, 0), host.onode(10, 42, 1)};
  RBQ_NODE* e = host.onode(10, 513);
  for (RBQ_NODE* n : {a[0], a[1], b[0], b[1], e}) {
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->is_reg_or_latch());
    EXPECT_EQ(n->get_flags() & 32u, 32u);
  }
  // Output registers: enable, clock and clear of their port; Tco of their buried type.
  EXPECT_EQ(a[0]->get_micro_delay(RBQ_TCO), torvexv_ptv(90, 7));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 39, a[1])), kaldo_arc(6029));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, a[1])), kaldo_arc(6030));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 38, b[0]))[0] > 16034, true);  // the clear path adds Tclr
  EXPECT_NE(host.edge_from(10, 40, e), nullptr);
  EXPECT_NE(host.edge_from(10, 34, e), nullptr);

  // The observable input registers (117-124); 89 shadows 88 on port A, 101 shadows 100 on B.
  RBQ_NODE* we_a = host.onode(10, 118);  // 89
  RBQ_NODE* we_a2 = host.onode(10, 117);  // 88
  RBQ_NODE* data_a = host.onode(10, 121);  // 81, both bits
  RBQ_NODE* data_b = host.onode(10, 122);  // 93
  RBQ_NODE* re_b2 = host.onode(10, 119);  // 100
  RBQ_NODE* re_b = host.onode(10, 120);  // 101
  RBQ_NODE* addr_a = host.onode(10, 123);  // 107
  RBQ_NODE* addr_b = host.onode(10, 124);  // 108
  for (RBQ_NODE* r : {we_a, we_a2, data_a, data_b, re_b2, re_b, addr_a, addr_b}) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->get_flags() & 32u, 32u);
  }
  EXPECT_EQ(we_a->get_micro_delay(RBQ_TSU), torvexv_ptv(86, 8));
  EXPECT_EQ(host.edge_types_into(we_a), (std::vector<int32_t>{89, 39, 7}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 89, we_a)), kaldo_arc(6001));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 39, we_a)), kaldo_arc(6013));
  // The two bits of 81 share their register: two data edges, the controls once.
  EXPECT_EQ(host.edge_types_into(data_a), (std::vector<int32_t>{81, 39, 7, 81}));
  // 107's register: both address bits, then bit 0's edge from 92.
  EXPECT_EQ(host.edge_types_into(addr_a), (std::vector<int32_t>{107, 39, 7, 92, 107}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 92, addr_a)), kaldo_arc(6011));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 104, addr_b)), kaldo_arc(6012));

  // Connections into the output groups, one edge per register and output bit.
  struct LINK {
    const char* what;
    RBQ_NODE* reg;
    size_t into_a, into_b, into_e;
  } links[] = {
      {"89 to A", we_a, 1, 0, 0},      {"88 shadowed by 89", we_a2, 0, 0, 0},
      {"81 bit 0, new data", data_a, 1, 0, 0}, {"93 without new data", data_b, 0, 0, 0},
      {"101 to B and E", re_b, 0, 1, 1}, {"100 shadowed by 101", re_b2, 0, 0, 0},
      {"107 with 89 used", addr_a, 0, 0, 0}, {"108 with 101 used", addr_b, 0, 0, 0},
  };
  for (const LINK& l : links) {
    SCOPED_TRACE(l.what);
    for (int bit = 0; bit < 2; ++bit) {
      EXPECT_EQ(host.edges(l.reg, a[bit]).size(), l.into_a);
      EXPECT_EQ(host.edges(l.reg, b[bit]).size(), l.into_b);
    }
    EXPECT_EQ(host.edges(l.reg, e).size(), l.into_e);
  }
  EXPECT_EQ(kaldo_cell_values(host.edges(we_a, a[0])[0]), kaldo_arc(6045));
  EXPECT_EQ(kaldo_cell_values(host.edges(data_a, a[1])[0]), kaldo_arc(6046));
  EXPECT_EQ(kaldo_cell_values(host.edges(re_b, e)[0]), kaldo_arc(6048));

  // Core clock-enable registers: the port's core enable and the clock of 107 / 108.
  RBQ_NODE* cce_a = host.onode(10, 127);
  RBQ_NODE* cce_b = host.onode(10, 128);
  ASSERT_NE(cce_a, nullptr);
  ASSERT_NE(cce_b, nullptr);
  EXPECT_EQ(cce_a->get_flags() & 32u, 32u);
  EXPECT_EQ(host.edge_types_into(cce_a), (std::vector<int32_t>{41, 7}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 41, cce_a)), kaldo_arc(6041));
  EXPECT_EQ(host.edge_types_into(cce_b), (std::vector<int32_t>{42, 7}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 34, cce_b)), kaldo_arc(6044));
}

TEST(TorvexVRam, OperationModeChoosesTheRegisteredInputs) {
  // Port A flags decide the mode; the first of 1, 4, 3, 29 set wins. Which of the observable
  // registers 117 (88), 118 (89), 119 (100), 120 (101), 121 (81), 122 (93), 123 (107), 124 (108)
  // the build makes, and whether 89 still feeds port A (unregistered: buried-to-output edges).
  struct CASE {
    const char* flags;
    std::vector<int32_t> made;
    std::vector<int32_t> skipped;
  } cases[] = {
      {"  fact ram_flag 0 1 1\n  fact ram_flag 0 29 1\n", {118, 123}, {117, 119, 120, 121, 122, 124}},
      {"  fact ram_flag 0 4 1\n", {117, 118, 121, 123}, {119, 120, 122, 124}},
      {"  fact ram_flag 0 3 1\n", {117, 118, 120, 121, 123, 124}, {119, 122}},
      {"  fact ram_flag 0 29 1\n", {117, 118, 119, 120, 121, 122, 123, 124}, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.flags);
    TORVEXV_HOST host(ram_design(c.flags));
    ASSERT_EQ(host.build(), "");
    for (int32_t t : c.made) EXPECT_NE(host.onode(10, t), nullptr) << t;
    for (int32_t t : c.skipped) EXPECT_EQ(host.onode(10, t), nullptr) << t;
    RBQ_NODE* a0 = host.onode(10, 41, 0);
    ASSERT_NE(a0, nullptr);
    EXPECT_FALSE(a0->is_reg_or_latch());
    ASSERT_EQ(host.edges(host.onode(10, 118), a0).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(10, 118), a0)[0]), kaldo_arc(6053));
    EXPECT_EQ(host.netlist().edges_without_source().size(), 0u);
  }
}

TEST(TorvexVRam, Errors) {
  struct CASE {
    const char* what;
    std::string design;
    const char* error;
    const char* debug;
  } cases[] = {
      {"no operation mode", ram_design("  fact ram_flag 0 9 1\n"), "Unknown RAM operation mode", nullptr},
      {"input without a clock", ram_design("  fact ram_flag 0 29 1\n", "  in 172 0 <- 3.116.0\n"),
       "RAM registered input has no clock", "Warning: RAM registered input IPORT_172 has no clock"},
      {"old and new data", ram_design(k_mode29 + "  fact ram_flag 0 55 1\n"), "old_data == false", nullptr},
      {"input clear outside the set",
       ram_design("  fact ram_flag 0 29 1\n", "  fact ram_in_clear 89 107\n"),
       "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR || "
       "*dff_clear == ::DB_CLEAR0_EXTENSION || *dff_clear == ::DB_CLEAR1_EXTENSION || "
       "*dff_clear == ::DB_MAX_INPUT_PORT_TYPE",
       nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(c.design);
    EXPECT_EQ(host.build(), c.error);
    if (c.debug) {
      EXPECT_EQ(host.debug_lines_with(c.debug).size(), 1u);
    }
  }
}

TEST(TorvexVRam, TermUsedAs566BuildsNothingAndLeavesTheEdgeUnattached) {
  TORVEXV_HOST host(ram_design(k_mode29));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.build_torvexv_ram(host.atom(10), host.oterm(10, 566), nullptr);
  }), "");
  EXPECT_EQ(host.netlist().node_table_size(), 0u);
}

TEST(TorvexVRam, ObservableInputRegisterOfAnAbsentInputIsNoneAfterItsControlsAreChecked) {
  TORVEXV_HOST host(ram_design("  fact ram_flag 0 29 1\n"));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    // 171 has controls of port A's but no term: none.
    EXPECT_EQ(v.create_torvexv_ram_observable_input_dffs(host.atom(10), static_cast<DB_INPUT_PORT_TYPE>(89), 3,
                                                         static_cast<DB_BURIED_PORT_TYPE>(86),
                                                         static_cast<DB_OUTPUT_PORT_TYPE>(118), 0),
              nullptr);
    // 172 has no clock: the check comes first, though the term is absent too.
    v.create_torvexv_ram_observable_input_dffs(host.atom(10), static_cast<DB_INPUT_PORT_TYPE>(172), 0,
                                               static_cast<DB_BURIED_PORT_TYPE>(94),
                                               static_cast<DB_OUTPUT_PORT_TYPE>(126), 0);
  }), "RAM registered input has no clock");
}

// ---------------------------------------------------------------------------------------------
// Post-process of the model-arc RAM

namespace {

// The RAM the timing manager models, in mode `mode`, with port widths `width_a` and `width_b`,
// the timing manager's arcs `arcs`, and the outputs 41.k and 42.k for k below the widths and
// 513.0, all read by pins; the registers of the buried points 256-259 stand on the observable
// terms 117-120.
std::string bcm_ram(int32_t mode, int32_t width_a, int32_t width_b, const std::string& arcs,
                    const std::string& more = "", const std::string& header = "") {
  std::string atom = "atom 10 230 top|ram\n  fact ram_mode " + std::to_string(mode) + "\n  fact ram_data_width 0 " +
                     std::to_string(width_a) + "\n  fact ram_data_width 1 " + std::to_string(width_b) + "\n" + more +
                     "  arc io 33 41 u 0 = 10 5\n  arc io 34 42 u 0 = 10 5\n"
                     "  in 33 0 <- 1.116.0\n  in 34 0 <- 1.116.0\n  out 117 0\n  out 118 0\n  out 119 0\n  out 120 0\n";
  std::string pins;
  uint32_t id = 30;
  auto add = [&](int32_t type, int32_t index) {
    atom += "  out " + std::to_string(type) + " " + std::to_string(index) + "\n";
    pins += pin(id++, "10." + std::to_string(type) + "." + std::to_string(index));
  };
  for (int32_t k = 0; k < width_a; ++k) add(41, k);
  for (int32_t k = 0; k < width_b; ++k) add(42, k);
  add(513, 0);
  return torvexv_design(k_pads + atom + pins + "tm bcm 10\n" + arcs, header);
}

// An arc of the timing manager from buried point `from` to output (to, 0), delays (max, min) in
// ps on all transitions.
std::string unreg_arc(int32_t from, int32_t to, int32_t max_ps, int32_t min_ps) {
  const std::string mn = std::to_string(min_ps) + "e-12 ";
  const std::string mx = std::to_string(max_ps) + "e-12 ";
  return "tm arc 10 bur." + std::to_string(from) + ".0 out." + std::to_string(to) + ".0 u 0 f " + mn + mn + mn + mn +
         mx + mx + mx + mx + "\n";
}

// The post-process called on its own (no model-arc build before it), visited through 41.0.
std::string run_postprocess(TORVEXV_HOST& host, int times = 1) {
  return host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    for (int k = 0; k < times; ++k) v.postprocess_torvexv_ram_bcm(host.atom(10), host.oterm(10, 41));
  });
}

}  // namespace

TEST(TorvexVRam, PostProcessAddsTheUnregisteredArcOfPortB) {
  // Mode 3, port B 40 wide: outputs 42.20-39 and every 513 take the 259 arc (else 258's);
  // 42.0-19 only with flag 80 of port A.
  struct CASE {
    const char* what;
    std::string arcs;
    std::string more;
    int32_t point;  // observable term of the buried point used
    int32_t first;  // first index of 42 that gets the edge
    int32_t max_ps, min_ps;
  } cases[] = {
      {"259 arc", unreg_arc(259, 42, 101, 51) + unreg_arc(258, 42, 201, 61), "", 120, 20, 101, 51},
      {"258 arc only", unreg_arc(258, 42, 201, 61), "", 119, 20, 201, 61},
      {"flag 80", unreg_arc(259, 42, 101, 51), "  fact ram_flag 0 80 1\n", 120, 0, 101, 51},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(bcm_ram(3, 2, 40, c.arcs, c.more));
    ASSERT_EQ(run_postprocess(host), "");
    RBQ_NODE* point = host.onode(10, c.point);
    ASSERT_NE(point, nullptr);
    for (int32_t k = 0; k < 40; ++k) {
      EXPECT_EQ(host.edges(point, host.onode(10, 42, k)).size(), k >= c.first ? 1u : 0u) << k;
    }
    ASSERT_EQ(host.edges(point, host.onode(10, 513)).size(), 1u);
    const RBQ_EDGE* edge = host.edges(point, host.onode(10, 42, 39))[0];
    EXPECT_EQ(edge->get_edge_type(), 9662);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(c.max_ps, c.min_ps));
    EXPECT_EQ(host.onode(10, 41, 0), nullptr);
  }
}

TEST(TorvexVRam, PostProcessAddsBothUnregisteredArcsOfPortAAndOnlyForWideRams) {
  const std::string arcs = unreg_arc(257, 41, 111, 11) + unreg_arc(256, 41, 122, 22);
  struct CASE {
    const char* what;
    int32_t mode, width_a, width_b;
    std::string more;
    bool edges;
  } cases[] = {
      {"mode 1, A 32", 1, 32, 2, "", true},
      {"mode 1, A 40", 1, 40, 2, "", true},
      {"mode 1, A 36 B 36 without a routing element: wide", 1, 36, 36, "", true},
      {"mode 1, A 36 B 36 with a routing element", 1, 36, 36, "  re 900\n", false},
      {"mode 1, A 16", 1, 16, 2, "", false},
      {"mode 29, A 32", 29, 32, 2, "", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(bcm_ram(c.mode, c.width_a, c.width_b, arcs, c.more, "element 900\n"));
    ASSERT_EQ(run_postprocess(host), "");
    for (int32_t k = 0; k < c.width_a; ++k) {
      const size_t expected = c.edges && k >= c.width_a / 2 ? 1u : 0u;
      EXPECT_EQ(host.edges(host.onode(10, 118), host.onode(10, 41, k)).size(), expected) << k;
      EXPECT_EQ(host.edges(host.onode(10, 117), host.onode(10, 41, k)).size(), expected) << k;
    }
    if (!c.edges) continue;
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(10, 118), host.onode(10, 41, c.width_a - 1))[0]),
              kaldo_same4(111, 11));
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(10, 117), host.onode(10, 41, c.width_a - 1))[0]),
              kaldo_same4(122, 22));
  }
}

TEST(TorvexVRam, PostProcessKeepsAnEdgeThatIsThereAndFillsUndefinedCorners) {
  // The second run finds every edge the first one made; the arc's undefined fall-fall corners
  // take the rise-fall values.
  TORVEXV_HOST host(bcm_ram(3, 2, 40, "tm arc 10 bur.259.0 out.42.0 u 0 f 5e-12 6e-12 7e-12 - 8e-12 9e-12 10e-12 -\n"));
  ASSERT_EQ(run_postprocess(host, 2), "");
  const std::vector<RBQ_EDGE*> e = host.edges(host.onode(10, 120), host.onode(10, 42, 39));
  ASSERT_EQ(e.size(), 1u);
  const RBQ_DELAY* d = e[0]->get_delay();
  EXPECT_EQ(d->get_delay(RBQ_CELL, RBQ_MAX, 3), 8);
  EXPECT_EQ(d->get_delay(RBQ_CELL, RBQ_MAX, 6), 9);
  EXPECT_EQ(d->get_delay(RBQ_CELL, RBQ_MIN, 6), 6);
}

TEST(TorvexVRam, PostProcessJitterForFamily17) {
  // Built by the model-arc flow and post-processed by the dispatcher. Rows: DB_CLOCK0 (30, 40),
  // DB_CLOCK1 (31, 41); 3477 / 3496 pick the clock of each port's output.
  const std::string rows = "tm arc 10 in.33.0 out.41.0 u 0 f 1e-12 1e-12 1e-12 1e-12 2e-12 2e-12 2e-12 2e-12\n"
                           "tm arc 10 in.34.0 out.42.0 u 0 f 1e-12 1e-12 1e-12 1e-12 2e-12 2e-12 2e-12 2e-12\n"
                           "tm jitter 10 in 33 0 q 3 10 30 50 40\ntm jitter 10 in 34 0 q 3 10 31 50 41\n";
  struct CASE {
    const char* what;
    int32_t netlist;
    std::string more;
    int32_t a_upper;  // jitter upper bound on 41.0 (0: none)
    int32_t b_upper;
    const char* error;
  } cases[] = {
      {"family 17, A on clock 1, B on clock 0", 17, "  p enum 3477 1\n  p enum 3496 0\n", 31, 30, ""},
      {"family 17, no settings: clock 0", 17, "", 30, 30, ""},
      {"family 48", 48, "  p enum 3477 1\n", 0, 0, ""},
      {"A setting 2", 17, "  p enum 3477 2\n", 0, 0, "Inavlid ram output dataa clock setting"},
      {"B setting 3", 17, "  p enum 3496 3\n", 0, 0, "Inavlid ram output datab clock setting"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::string design = bcm_ram(29, 1, 1, rows, c.more);
    design.replace(design.find("family 48"), 9, "family 48 netlist " + std::to_string(c.netlist));
    TORVEXV_HOST host(design);
    ASSERT_EQ(host.build(), c.error);
    if (*c.error) continue;
    const RBQ_JITTER_INFO_MANAGER* m = host.netlist().get_jitter_info_manager();
    for (auto [node, upper] : {std::pair{host.onode(10, 41), c.a_upper}, std::pair{host.onode(10, 42), c.b_upper}}) {
      ASSERT_NE(node, nullptr);
      std::vector<int32_t> uppers;
      for (auto it = m->get_lower_bound_jitter_for_node(node); it != m->get_upper_bound_jitter_for_node(node); ++it) {
        EXPECT_EQ(it->second.name, 12);
        uppers.push_back(it->second.upper);
      }
      EXPECT_EQ(uppers, upper ? std::vector<int32_t>{upper} : std::vector<int32_t>{});
    }
  }
}

TEST(TorvexVRam, PostProcessJitterNeedsTheOutputNodesAndAddsNoneWithoutTheClock) {
  {
    // Called on its own, the outputs have no nodes: port A's and port B's are both fatal.
    std::string design = bcm_ram(29, 1, 1, "", "  p enum 3477 1\n");
    design.replace(design.find("family 48"), 9, "family 48 netlist 17");
    TORVEXV_HOST host(design);
    EXPECT_EQ(run_postprocess(host), "rbq_node != NULL");
  }
  std::string design = bcm_ram(29, 1, 1,
                               "tm arc 10 in.33.0 out.41.0 u 0 f 1e-12 1e-12 1e-12 1e-12 2e-12 2e-12 2e-12 2e-12\n"
                               "tm jitter 10 in 33 0 q 3 10 30 50 40\n",
                               "  p enum 3477 1\n");
  design.replace(design.find("  in 34 0 <- 1.116.0\n"), 21, "");
  design.replace(design.find("family 48"), 9, "family 48 netlist 17");
  TORVEXV_HOST host(design);
  ASSERT_EQ(host.build(), "");
  const RBQ_JITTER_INFO_MANAGER* m = host.netlist().get_jitter_info_manager();
  RBQ_NODE* a = host.onode(10, 41);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(m->get_lower_bound_jitter_for_node(a), m->get_upper_bound_jitter_for_node(a));
  // Port B's output (setting 0) still gets its clock's record.
  RBQ_NODE* b = host.onode(10, 42);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(m->get_lower_bound_jitter_for_node(b), m->get_upper_bound_jitter_for_node(b));
  EXPECT_EQ(m->get_lower_bound_jitter_for_node(b)->second.upper, 30);
}

TEST(TorvexVRam, PostProcessChecks) {
  TORVEXV_HOST host(bcm_ram(3, 2, 40, "") + "");
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.postprocess_torvexv_ram_bcm(nullptr, nullptr); }),
            "gnr_node != 0");
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.postprocess_torvexv_ram_bcm(host.atom(10), nullptr); }),
            "original_oterm != 0");
  TORVEXV_HOST plain(ram_design(k_mode29));
  EXPECT_EQ(plain.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.postprocess_torvexv_ram_bcm(plain.atom(10), plain.oterm(10, 41));
  }), "bcm_flow_supported");
}

TEST(TorvexVRam, PortIdNames) {
  TORVEXV_HOST host(torvexv_design(k_pads, "name in 33 CLK0\nname out 42 PORTBDATAOUT\nname bur 259 UNREG_B\n"));
  host.design().install();
  struct CASE {
    uint32_t kind;
    int16_t type;
    const char* name;  // null: no name
    const char* error;
  } cases[] = {
      {0, 33, "CLK0", ""},
      {1, 42, "PORTBDATAOUT", ""},
      {2, 259, "UNREG_B", ""},
      {2, 5, "BPORT_5", ""},
      {3, 5, nullptr, ""},
      {0, 9662, nullptr, "m_port_enum < DB_MAX_INPUT_PORT_TYPE"},
      {1, 10382, nullptr, "m_port_enum < DB_MAX_OUTPUT_PORT_TYPE"},
      {2, 287, nullptr, "m_port_enum < DB_MAX_BURIED_PORT_TYPE"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    DB_PORT_ID id;
    id.kind = c.kind;
    id.port = c.type;
    const char* name = nullptr;
    EXPECT_EQ(zep_internal_error_of([&] { name = id.get_type_string(); }), c.error);
    if (c.name) {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, c.name);
    } else if (!*c.error) {
      EXPECT_EQ(name, nullptr);
    }
  }
}
