// The transceiver clock-constraint hooks of the 8G PCS blocks of both families, run by the
// clock-constraint pass on atoms that the model-arc flow built from their timing arcs, and the
// output nodes of the transceiver clock-output block (atom type 235) that its model-arc build
// makes itself. The hooks' switches are read once per process: each switch setting has its own
// test case (each runs in its own process).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "example_test_support.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_delay.h"
#include "torvexv_test_support.h"
#include "zep_torvexv_hssi_decode.h"

namespace {

// Timing arc n of the fixtures: maximum (200 + n) ps, minimum (100 + n) ps on all transitions.
std::string arc(uint32_t atom, const std::string& from, const std::string& to, int n) {
  const std::string max = std::to_string(200 + n) + "e-12", min = std::to_string(100 + n) + "e-12";
  return "tm arc " + std::to_string(atom) + " " + from + " " + to + " u 0 f " + min + " " + min + " " + min + " " +
         min + " " + max + " " + max + " " + max + " " + max + "\n";
}

// A design of the family with the transceiver catalogue: pins 1 and 2 drive the inputs.
std::string design(int family, const std::string& atoms, const std::string& header = "") {
  return "include torvexv_hssi_catalogue.fx\nfamily " + std::to_string(family) +
         "\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" + header +
         "atom 1 221 top|clk\n  out 116 0\natom 2 221 top|clk2\n  out 116 0\n" + atoms;
}

// QuendoV RX 8G PCS (atom 10, built from its arcs): clock inputs 6455 from pin 1 and 6505 from
// pin 2; its clock output 7486 from 6455 (the clock input's node is the internal clock node)
// read by pin 20.
std::string qd_rx(int byte_deserializer, int rx_clk2, const std::string& header = "", const std::string& more = "") {
  return design(8,
                "atom 10 535 top|rx8g\n  in 6455 0 <- 1.116.0\n  in 6505 0 <- 2.116.0\n  out 7486 0\n"
                "  p enum 4783 " + std::to_string(byte_deserializer) + "\n  p enum 4797 " + std::to_string(rx_clk2) +
                    "\n" + torvexv_pin(20, "10.7486.0") + "tm bcm 10\n" + arc(10, "in.6455.0", "out.7486.0", 1) + more,
                header);
}

// QuendoV TX 8G PCS (atom 11): PCS clock 6564 from pin 1 to the clock output 4510, read by pin 21.
std::string qd_tx(int byte_serializer, const std::string& header = "") {
  return design(8,
                "atom 11 536 top|tx8g\n  in 6564 0 <- 1.116.0\n  out 4510 0\n  p enum 4851 " +
                    std::to_string(byte_serializer) + "\n" + torvexv_pin(21, "11.4510.0") + "tm bcm 11\n" +
                    arc(11, "in.6564.0", "out.4510.0", 4),
                header);
}

// TorvexV 8G PCS of either direction (atom 12): its PCS clock input from pin 1 drives the PCS
// clock output 7503 and the clock output (7486 RX, 4510 TX); pins 22 and 23 read them. Without
// `pcs_clock_read` 7503 has neither reader nor arc.
std::string tv_pcs8g(bool rx, int setting, bool pcs_clock_read = true) {
  const std::string input = rx ? "6505" : "6564", output = rx ? "7486" : "4510";
  std::string atoms = std::string("atom 12 ") + (rx ? "742" : "743") + " top|pcs8g\n  in " + input +
                      " 0 <- 1.116.0\n  out 7503 0\n  out " + output + " 0\n  p enum " + (rx ? "4783 " : "4851 ") +
                      std::to_string(setting) + "\n  arc io " + input + " " + output + " = 15061 5061\n";
  atoms += torvexv_pin(23, "12." + output + ".0") + "tm bcm 12\n" + arc(12, "in." + input + ".0", "out." + output + ".0", 6);
  if (pcs_clock_read) atoms += torvexv_pin(22, "12.7503.0") + arc(12, "in." + input + ".0", "out.7503.0", 5);
  return design(48, atoms);
}

// The one clock description of a node: "mul/div" with its input clock, "edge:<id>" (the edge
// the clock comes over), "src:<atom>.<type>" (a linked source term) or "<period>ps" (an
// absolute clock); "none" without one.
std::string clock_of(TORVEXV_HOST& host, const RBQ_NODE* node) {
  if (node == nullptr) return "no node";
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_info_of(host.netlist(), node->get_id());
  if (infos.empty()) return "none";
  EXPECT_EQ(infos.size(), 1u);
  const RBQ_PLL_CLOCK_INFO* c = infos[0];
  EXPECT_EQ(c->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(c->clock_flag, 0);
  std::string s = std::to_string(c->multiply_period_by);
  s += "/";
  s += std::to_string(c->divide_period_by);
  s += " atom ";
  s += std::to_string(c->m_atom_id);
  if (const GNR_ATOM_OTERM* src = c->get_source_oterm()) {
    s += " src:";
    s += std::to_string(src->get_my_node()->get_id());
    s += ".";
    s += std::to_string(src->get_any_usage_as());
  }
  for (const RBQ_IN_CLK_PERIOD& p : c->get_in_clk_periods()) {
    if (p.edge_id != RBQ_NO_ID) {
      s += " edge:";
      s += std::to_string(p.edge_id);
    }
    if (p.period_ps != static_cast<int32_t>(0x80000001)) {
      s += " ";
      s += std::to_string(p.period_ps);
      s += "ps";
    }
  }
  return s;
}

std::string edge_id(const RBQ_EDGE* e) { return e ? std::to_string(e->get_id()) : "none"; }

size_t clock_count(TORVEXV_HOST& host) { return host.netlist().get_pll_clock_info_manager()->size(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Decoding: the two families read the same settings differently

TEST(HssiClockConstraints, SerializerFactorsOfBothFamilies) {
  struct CASE {
    uint32_t value;
    const char* quendov_rx;  // a factor, or the internal error
    const char* quendov_tx;
    int32_t torvexv_rx;
    int32_t torvexv_tx;
  } cases[] = {
      {0, "1", "1", 1, 1},
      {1, "2", "2", 2, 2},
      {2, "2", "Invalid BYTE_SERIALIZER setting", 2, 4},
      {3, "Invalid BYTE_DESERIALIZER setting", "Invalid BYTE_SERIALIZER setting", 4, 1},
      {4, "Invalid BYTE_DESERIALIZER setting", "Invalid BYTE_SERIALIZER setting", 1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.value);
    int32_t f = 0;
    std::string error = zep_internal_error_of([&] { f = zep_quendov_rx_pcs8g_deserializer_divide(c.value); });
    EXPECT_EQ(error.empty() ? std::to_string(f) : error, c.quendov_rx);
    error = zep_internal_error_of([&] { f = zep_quendov_tx_pcs8g_serializer_divide(c.value); });
    EXPECT_EQ(error.empty() ? std::to_string(f) : error, c.quendov_tx);
    EXPECT_EQ(zep_torvexv_rx_pcs8g_deserializer_divide(static_cast<int32_t>(c.value)), c.torvexv_rx);
    EXPECT_EQ(zep_torvexv_tx_pcs8g_serializer_divide(c.value), c.torvexv_tx);
  }
  // A setting below 0 is TorvexV RX's 1 too.
  EXPECT_EQ(zep_torvexv_rx_pcs8g_deserializer_divide(-1), 1);
}

// ---------------------------------------------------------------------------------------------
// QuendoV 8G PCS, input mode (the defaults)

TEST(HssiClockConstraints, QuendovReceiveClockOnTheSelectedInput) {
  // rx_clk2 selects the input (0: 6505, 1: 6455); byte deserializer 2 doubles the period.
  struct CASE {
    int rx_clk2;
    int32_t input;
    uint32_t source_pin;
  } cases[] = {{1, 6455, 1}, {0, 6505, 2}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.rx_clk2);
    TORVEXV_HOST host(qd_rx(2, c.rx_clk2, "", arc(10, "in.6505.0", "out.7486.0", 7)));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(clock_of(host, host.inode(10, c.input)), "2/1 atom 10 src:" + std::to_string(c.source_pin) + ".116");
    EXPECT_EQ(clock_of(host, host.onode(10, 7486)), "none");
    EXPECT_EQ(clock_count(host), 1u);
  }
}

TEST(HssiClockConstraints, QuendovInputModeCases) {
  struct CASE {
    const char* what;
    std::string design;
    const char* error;
    size_t clocks;
  } cases[] = {
      {"transmit: 6564 with byte serializer 1", qd_tx(1), "", 1},
      {"transmit: byte serializer 0", qd_tx(0), "", 1},
      {"byte deserializer 3", qd_rx(3, 1), "Invalid BYTE_DESERIALIZER setting", 0},
      {"byte serializer 2", qd_tx(2), "Invalid BYTE_SERIALIZER setting", 0},
      // rx_clk2 2 selects 6508, which the atom lacks: nothing.
      {"rx_clk2 2", qd_rx(1, 2), "", 0},
      {"rx_clk2 3: no input", qd_rx(1, 3), "", 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(c.design);
    ASSERT_EQ(host.build(), c.error);
    if (*c.error) continue;
    EXPECT_EQ(clock_count(host), c.clocks);
  }
  TORVEXV_HOST host(qd_tx(1));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(clock_of(host, host.inode(11, 6564)), "2/1 atom 11 src:1.116");
  EXPECT_EQ(clock_of(host, host.onode(11, 4510)), "none");
}

// An update-only run adds no clock, and a hook called in one attaches nothing.
TEST(HssiClockConstraints, UpdateOnlyRunsAddNoClockInfo) {
  TORVEXV_HOST host(qd_rx(2, 1) + "atom 11 536 top|tx8g\n  in 6564 0 <- 1.116.0\n  out 4510 0\n  p enum 4851 1\n" +
                    torvexv_pin(21, "11.4510.0") + "tm bcm 11\n" + arc(11, "in.6564.0", "out.4510.0", 8));
  ASSERT_EQ(host.build(), "");
  ASSERT_EQ(clock_count(host), 2u);
  const std::vector<std::string> shape = dump_without_values(host);
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(clock_count(host), 2u);
    EXPECT_EQ(dump_without_values(host), shape);
  }
  host.design().set_sync_mode(2);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.add_quendov_hssi_rx_pcs_clock_constraint(host.atom(10));
    v.add_quendov_hssi_tx_pcs_clock_constraint(host.atom(11));
  }),
            "");
  EXPECT_EQ(clock_count(host), 2u);
}

// ---------------------------------------------------------------------------------------------
// QuendoV 8G PCS, output mode (each switch setting in its own test process)

namespace {

const char* const k_output_mode =
    "switch zep_qd_hssi_rx_add_clock_constraint_to_iterm 0\nswitch zep_qd_hssi_rx_skip_clock_constraints 0\n"
    "switch zep_qd_hssi_tx_add_clock_constraint_to_iterm 0\nswitch zep_qd_hssi_tx_skip_clock_constraints 0\n";
const char* const k_internal_checks =
    "switch zep_qd_hssi_rx_skip_int_clock_constraints 0\nswitch zep_qd_hssi_tx_skip_int_clock_constraints 0\n";

// The clock output's node gets the clock over its one fanin edge, 1:1, whatever the factor.
void expect_output_mode_clocks(TORVEXV_HOST& host) {
  const RBQ_NODE* rx_out = host.onode(10, 7486);
  ASSERT_NE(rx_out, nullptr);
  ASSERT_EQ(rx_out->fanin_edges_size(), 1u);
  EXPECT_EQ(clock_of(host, rx_out), "1/1 atom 10 edge:" + std::to_string(*rx_out->begin_fanin()));
  EXPECT_EQ(clock_of(host, host.inode(10, 6455)), "none");
}

}  // namespace

TEST(HssiClockConstraints, QuendovOutputModeClocksTheOutputFromItsFaninEdge) {
  TORVEXV_HOST host(qd_rx(2, 1, k_output_mode));
  ASSERT_EQ(host.build(), "");
  expect_output_mode_clocks(host);
  EXPECT_EQ(clock_count(host), 1u);
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(clock_count(host), 1u);
  host.design().set_sync_mode(2);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_hssi_rx_pcs_clock_constraint(host.atom(10)); }),
            "");
  EXPECT_EQ(clock_count(host), 1u);
  // An output without a fanin edge of its own, and one with two, stop the hook.
  for (bool two : {false, true}) {
    SCOPED_TRACE(two);
    std::string d = design(8, "atom 10 535 top|rx8g\n  in 6455 0 <- 1.116.0\n  in 6505 0 <- 2.116.0\n  out 7486 0\n"
                              "  out 7486 1\n  p enum 4783 0\n  p enum 4797 1\n" + torvexv_pin(20, "10.7486.0") +
                                  "tm bcm 10\n" + arc(10, "in.6455.0", "out.7486.1", 1),
                           k_output_mode);
    if (two) d += arc(10, "in.6455.0", "out.7486.0", 2) + arc(10, "in.6505.0", "out.7486.0", 3);
    TORVEXV_HOST bad(d);
    EXPECT_EQ(bad.build(), "clk_out_rbq_node->fanin_edges_size() == 1");
  }
  // A connected clock output without a node.
  TORVEXV_HOST unbuilt(qd_rx(2, 1, k_output_mode));
  EXPECT_EQ(unbuilt.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.add_quendov_hssi_rx_pcs_clock_constraint(unbuilt.atom(10));
  }),
            "clk_out_rbq_node != NULL");
  // Not connected: nothing.
  TORVEXV_HOST unread(design(8, "atom 10 535 top|rx8g\n  in 6455 0 <- 1.116.0\n  out 7486 0\n  out 7486 1\n"
                                "  p enum 4783 0\n  p enum 4797 1\n" + torvexv_pin(20, "10.7486.1") + "tm bcm 10\n" +
                                    arc(10, "in.6455.0", "out.7486.1", 1),
                            k_output_mode));
  ASSERT_EQ(unread.build(), "");
  EXPECT_EQ(clock_count(unread), 0u);
}

TEST(HssiClockConstraints, QuendovOutputModeSkipSwitchAddsNothing) {
  TORVEXV_HOST host(qd_rx(2, 1, "switch zep_qd_hssi_rx_add_clock_constraint_to_iterm 0\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(clock_count(host), 0u);
}

TEST(HssiClockConstraints, QuendovInternalClockWithOneFaninIsWrittenWithTheAssertSwitch) {
  TORVEXV_HOST host(qd_rx(2, 1, std::string(k_output_mode) + k_internal_checks +
                                        "switch zep_qd_hssi_assert_clock_edge 1\n"));
  testing::internal::CaptureStdout();
  const std::string error = host.build();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(error, "");
  expect_output_mode_clocks(host);
  const RBQ_NODE* internal = host.netlist().get_edge_by_id(*host.onode(10, 7486)->begin_fanin())->get_src_node();
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(out, rbq_dump_node(host.netlist(), *internal) + "\n");
  EXPECT_TRUE(host.debug_lines_with("INT CLOCK FANIN SIZE").empty());
}

namespace {

// A second fanin edge into the internal clock node behind the clock output (from pin 1), so
// that a direct call of the hook finds it with two; the node.
RBQ_NODE* give_internal_clock_a_second_fanin(TORVEXV_HOST& host, uint32_t atom, int32_t clock_output) {
  RBQ_NODE* internal = host.netlist().get_edge_by_id(*host.onode(atom, clock_output)->begin_fanin())->get_src_node();
  EXPECT_NE(internal, nullptr);
  RBQ_EDGE* edge = host.netlist().create_edge(9662);
  ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, internal, ZEP_FANIN_PLAIN);
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, host.onode(1, 116));
  return internal;
}

}  // namespace

TEST(HssiClockConstraints, QuendovInternalClockFaninSizeIsADebugText) {
  TORVEXV_HOST host(qd_rx(2, 1, std::string(k_output_mode) + k_internal_checks));
  ASSERT_EQ(host.build(), "");
  expect_output_mode_clocks(host);
  EXPECT_TRUE(host.debug_lines_with("INT CLOCK FANIN SIZE").empty());
  const RBQ_NODE* internal = give_internal_clock_a_second_fanin(host, 10, 7486);
  testing::internal::CaptureStdout();
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_hssi_rx_pcs_clock_constraint(host.atom(10)); }),
            "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(host.debug_lines_with("INT CLOCK FANIN SIZE"),
            std::vector<std::string>{"RX PCS INT CLOCK FANIN SIZE: 2 (RBQ_NODE ID:" + std::to_string(internal->get_id()) +
                                     ")\n"});
  // The clock is attached all the same (a second one on the node, from the second call).
  EXPECT_EQ(clock_info_of(host.netlist(), host.onode(10, 7486)->get_id()).size(), 2u);
}

TEST(HssiClockConstraints, QuendovInternalClockFaninSizeIsAnInternalErrorWithItsSwitch) {
  TORVEXV_HOST host(qd_tx(1, std::string(k_output_mode) + k_internal_checks +
                                 "switch zep_qd_hssi_assert_clock_edge_fanin_size 1\n"));
  ASSERT_EQ(host.build(), "");
  const RBQ_NODE* internal = give_internal_clock_a_second_fanin(host, 11, 4510);
  testing::internal::CaptureStdout();
  const std::string error =
      host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_hssi_tx_pcs_clock_constraint(host.atom(11)); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), rbq_dump_node(host.netlist(), *internal) + "\n");
  EXPECT_EQ(error, "TX PCS INT CLOCK FANIN SIZE: 2 (RBQ_NODE ID:" + std::to_string(internal->get_id()) + ")\n");
  // Factor 1: the internal clock node is not looked at.
  TORVEXV_HOST one(qd_tx(0, std::string(k_output_mode) + k_internal_checks +
                                "switch zep_qd_hssi_assert_clock_edge_fanin_size 1\n"));
  ASSERT_EQ(one.build(), "");
  give_internal_clock_a_second_fanin(one, 11, 4510);
  EXPECT_EQ(one.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_hssi_tx_pcs_clock_constraint(one.atom(11)); }),
            "");
}

// ---------------------------------------------------------------------------------------------
// TorvexV 8G PCS

TEST(HssiClockConstraints, TorvexvPcs8gClocksBothClockOutputs) {
  struct CASE {
    bool rx;
    int setting;
    int32_t f;
  } cases[] = {{true, 3, 4}, {true, 2, 2}, {true, 4, 1}, {false, 2, 4}, {false, 3, 1}, {false, 1, 2}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.rx ? "rx " : "tx ") + std::to_string(c.setting));
    TORVEXV_HOST host(tv_pcs8g(c.rx, c.setting));
    ASSERT_EQ(host.build(), "");
    const int32_t input = c.rx ? 6505 : 6564, output = c.rx ? 7486 : 4510;
    const std::string f = std::to_string(c.f) + "/1 atom 12 edge:";
    EXPECT_EQ(clock_of(host, host.onode(12, 7503)), f + edge_id(host.edge_from(12, input, host.onode(12, 7503))));
    EXPECT_EQ(clock_of(host, host.onode(12, output)), f + edge_id(host.edge_from(12, input, host.onode(12, output))));
    EXPECT_EQ(clock_count(host), 2u);
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(clock_count(host), 2u);
  }
}

TEST(HssiClockConstraints, TorvexvPcs8gCases) {
  // The PCS clock output without node: only the clock output is clocked.
  TORVEXV_HOST unread(tv_pcs8g(true, 3, false));
  ASSERT_EQ(unread.build(), "");
  EXPECT_EQ(unread.onode(12, 7503), nullptr);
  EXPECT_EQ(clock_of(unread, unread.onode(12, 7486)),
            "4/1 atom 12 edge:" + edge_id(unread.edge_from(12, 6505, unread.onode(12, 7486))));
  EXPECT_EQ(clock_count(unread), 1u);
  // Missing parameters.
  for (bool rx : {true, false}) {
    std::string d = tv_pcs8g(rx, 1);
    const std::string line = rx ? "  p enum 4783 1\n" : "  p enum 4851 1\n";
    d.erase(d.find(line), line.size());
    TORVEXV_HOST host(d);
    EXPECT_EQ(host.build(), rx ? "Failed to get byte_deserializer parameter" : "Failed to get byte_serializer parameter");
  }
  // A clock output whose node is gone is an internal error; in an update-only visitor nothing.
  TORVEXV_HOST host(tv_pcs8g(false, 2));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.add_torvexv_hssi_tx_pcs8g_clock_constraint(nullptr); }),
            "gnr_node != 0");
  host.design().set_sync_mode(2);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.add_torvexv_hssi_tx_pcs8g_clock_constraint(host.atom(12));
  }),
            "");
  EXPECT_EQ(clock_count(host), 2u);
  TORVEXV_HOST unbuilt(tv_pcs8g(false, 2));
  EXPECT_EQ(unbuilt.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.add_torvexv_hssi_tx_pcs8g_clock_constraint(unbuilt.atom(12));
  }),
            "output_clock_rbq_node != NULL");
}

// ---------------------------------------------------------------------------------------------
// The clock-output block (atom type 235)

namespace {

// Atom 30: clock input 3381 from pin 1 (unless `clocked` is false), outputs 4619 index 7 (the
// clock out), 0 and 6 (data) and 8 (no clock-output index), each read by a pin; and output 4619
// index 5, unread. Its one arc (3359 to nothing read) keeps it a model-arc atom.
std::string clk_out_block(bool clocked = true) {
  std::string atom = "atom 30 235 top|clkout\n";
  if (clocked) atom += "  in 3381 0 <- 1.116.0\n";
  atom += "  in 3359 0 <- 2.116.0\n  out 4619 7\n  out 4619 0\n  out 4619 6\n  out 4619 8\n  out 4619 5\n";
  return design(48, atom + torvexv_pin(31, "30.4619.7") + torvexv_pin(32, "30.4619.0") + torvexv_pin(33, "30.4619.6") +
                        torvexv_pin(34, "30.4619.8") + "tm bcm 30\n" + arc(30, "in.3359.0", "out.4619.5", 9));
}

std::vector<int32_t> cell_values(const RBQ_DELAY* d) {
  const ZEP_CELL v = zep_cell_of(d);
  return {v.max[0], v.max[3], v.min[0], v.min[3]};
}

}  // namespace

TEST(HssiClockConstraints, ClockOutputBlockBuildsItsClockOutputAndDataRegisters) {
  TORVEXV_HOST host(clk_out_block());
  ASSERT_EQ(host.build(), "");
  // Clock out (index 7): a comb node behind a 500 ps positive edge of type 3381 from the clock
  // input's node, which carries the 10000 ps clock.
  RBQ_NODE* clock_out = host.onode(30, 4619, 7);
  RBQ_NODE* clock_in = host.inode(30, 3381);
  ASSERT_NE(clock_out, nullptr);
  ASSERT_NE(clock_in, nullptr);
  EXPECT_FALSE(clock_out->is_reg_or_latch());
  RBQ_EDGE* out_edge = host.edge_from(30, 3381, clock_out);
  ASSERT_NE(out_edge, nullptr);
  EXPECT_EQ(out_edge->get_edge_type(), 3381);
  EXPECT_EQ(out_edge->get_src_node(), clock_in);
  EXPECT_EQ(cell_values(out_edge->get_delay()), (std::vector<int32_t>{500, 500, 500, 500}));
  EXPECT_EQ(out_edge->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  EXPECT_EQ(clock_of(host, clock_in), "1/1 atom 30 10000ps");
  const RBQ_PLL_CLOCK_INFO* info = clock_info_of(host.netlist(), clock_in->get_id())[0];
  EXPECT_EQ(info->get_in_clk_periods()[0].frequency, BIG_FREQUENCY::compute_from_period(10000));
  EXPECT_EQ(clock_count(host), 1u);
  // Data (0 and 6): registers without micro delays, a 1000/0 node delay and a zero clock edge.
  for (int index : {0, 6}) {
    SCOPED_TRACE(index);
    RBQ_NODE* reg = host.onode(30, 4619, index);
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->is_reg());
    for (RBQ_REGISTER_MICRO_DELAY k : {RBQ_TCO, RBQ_TSU, RBQ_TH, RBQ_TCLKH, RBQ_TCLKL})
      EXPECT_EQ(reg->get_micro_delay(k), 0) << k;
    const RBQ_DELAY* node_delay = host.netlist().get_node_delay_for_sta(reg);
    ASSERT_NE(node_delay, nullptr);
    EXPECT_EQ(cell_values(node_delay), (std::vector<int32_t>{1000, 1000, 0, 0}));
    EXPECT_EQ(node_delay->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
    RBQ_EDGE* clock_edge = host.edge_from(30, 3381, reg);
    ASSERT_NE(clock_edge, nullptr);
    EXPECT_EQ(clock_edge->get_edge_type(), DB_CLOCK);
    EXPECT_EQ(cell_values(clock_edge->get_delay()), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(clock_edge->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  }
  // Index 8 (beyond the clock out) a bare node; 5 unread, from its arc only.
  EXPECT_FALSE(host.onode(30, 4619, 8)->is_reg_or_latch());
  EXPECT_EQ(host.onode(30, 4619, 8)->fanin_edges_size(), 0u);
  // The clock input's node came with its interconnect edge from pin 1.
  EXPECT_EQ(host.edges(host.onode(1, 116), clock_in).size(), 1u);
  // Update-only runs keep every node and edge and add no clock.
  const std::vector<std::string> shape = dump_without_values(host);
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), shape);
    EXPECT_EQ(clock_count(host), 1u);
    EXPECT_EQ(cell_values(host.edge_from(30, 3381, clock_out)->get_delay()), (std::vector<int32_t>{500, 500, 500, 500}));
  }
}

TEST(HssiClockConstraints, ClockOutputBlockWithoutItsClockGivesBareNodes) {
  TORVEXV_HOST host(clk_out_block(false));
  ASSERT_EQ(host.build(), "");
  for (int index : {7, 0, 6, 8}) {
    SCOPED_TRACE(index);
    RBQ_NODE* node = host.onode(30, 4619, index);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->is_reg_or_latch());
    EXPECT_EQ(node->fanin_edges_size(), 0u);
  }
  EXPECT_EQ(clock_count(host), 0u);
}

// The hooks' texts, exact.
TEST(HssiClockConstraints, InternalErrorTexts) {
  TORVEXV_HOST host(qd_rx(2, 1));
  ASSERT_EQ(host.build(), "");
  using HOOK = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*);
  for (HOOK hook : {&ZEP_RECURSIVE_VISITOR::add_quendov_hssi_rx_pcs_clock_constraint,
                    &ZEP_RECURSIVE_VISITOR::add_quendov_hssi_tx_pcs_clock_constraint,
                    &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_rx_pcs8g_clock_constraint,
                    &ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_tx_pcs8g_clock_constraint,
                    &ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_clk_out_reg_nodes}) {
    EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { (v.*hook)(nullptr); }), "gnr_node != 0");
  }
  // Parameters, in the order the hooks read them.
  struct CASE {
    std::string design;
    const char* line;
    const char* error;
  } cases[] = {
      {qd_rx(2, 1), "  p enum 4783 2\n", "Failed to get byte_deserializer parameter"},
      {qd_rx(2, 1), "  p enum 4797 1\n", "Failed to get rx_clk2 parameter"},
      {qd_tx(1), "  p enum 4851 1\n", "Failed to get byte_serializer parameter"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.error);
    std::string d = c.design;
    d.erase(d.find(c.line), std::string(c.line).size());
    TORVEXV_HOST h(d);
    EXPECT_EQ(h.build(), c.error);
  }
}

// ---------------------------------------------------------------------------------------------
// The shipped example's atoms built from their arcs (examples/torvexv_hssi.fx, atoms 400 to 404)

TEST(HssiClockConstraints, ExampleAtItsKeyPoints) {
  TORVEXV_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/torvexv_hssi.fx");
  ASSERT_EQ(host.build(), "");
  // QuendoV: refclk's clock on the PCS clock inputs, x 2.
  EXPECT_EQ(clock_of(host, host.inode(400, 6455)), "2/1 atom 400 src:1.116");
  EXPECT_EQ(clock_of(host, host.inode(401, 6564)), "2/1 atom 401 src:1.116");
  EXPECT_EQ(clock_of(host, host.onode(400, 7486)), "none");
  // TorvexV: both clock outputs x 4 over their arc edges (arcs 13 to 16: 213/113 ps and so on).
  for (const auto& [atom, input, output, n] :
       {std::tuple{402u, 6505, 7503, 13}, std::tuple{402u, 6505, 7486, 14}, std::tuple{403u, 6564, 7503, 15},
        std::tuple{403u, 6564, 4510, 16}}) {
    SCOPED_TRACE(output);
    RBQ_EDGE* edge = host.edge_from(atom, input, host.onode(atom, output));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(200 + n, 100 + n));
    EXPECT_EQ(clock_of(host, host.onode(atom, output)), "4/1 atom " + std::to_string(atom) + " edge:" + edge_id(edge));
  }
  // The clock-output block: 500 ps to its clock out, 10000 ps on its clock input.
  EXPECT_EQ(cell_values(host.edge_from(404, 3381, host.onode(404, 4619, 7))->get_delay()),
            (std::vector<int32_t>{500, 500, 500, 500}));
  EXPECT_EQ(clock_of(host, host.inode(404, 3381)), "1/1 atom 404 10000ps");
  EXPECT_TRUE(host.onode(404, 4619, 0)->is_reg());
  EXPECT_TRUE(host.onode(404, 4619, 6)->is_reg());
  // The channel's four and this section's seven.
  EXPECT_EQ(hssi_clock_records_in(host.netlist(), 1, 99) + hssi_clock_records_in(host.netlist(), 400, 499), 11u);
}

TEST(HssiClockConstraints, ExampleRebuildEqualsAFreshBuild) {
  // A reader goes: of the TorvexV RX block's PCS clock (pin 407), of a data register of the
  // clock-output block (pin 413).
  const auto remove = [](uint32_t id) { return [id](FX_DESIGN& d) { d.netlist().remove_atom(id); }; };
  expect_rebuild_equals_fresh_build(std::string(ZEP_EXAMPLE_DIR) + "/torvexv_hssi.fx",
                                    {{"rx 8G PCS clock reader", remove(407), {402, 407}},
                                     {"clock-output data reader", remove(413), {404, 413}}});
}

// The mode switch is read once: set off after the first hook ran, the next build keeps the
// input mode.
TEST(HssiClockConstraints, ModeSwitchIsReadOnce) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    TORVEXV_HOST host(qd_rx(2, 1));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(clock_of(host, host.inode(10, 6455)), "2/1 atom 10 src:1.116");
    EXPECT_EQ(clock_of(host, host.onode(10, 7486)), "none");
    cfg_set_value("zep_qd_hssi_rx_add_clock_constraint_to_iterm", "0");
    cfg_set_value("zep_qd_hssi_rx_skip_clock_constraints", "0");
  }
}
