// The TorvexIIGX transceiver atoms of the OSK visitor: the shipped design (examples/torvexiigx.fx)
// through the four exports, with values worked by hand from its catalogue rows and parameters;
// small designs for the reference-clock search and the block variants; the exact texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_dump.h"
#include "osk_test_support.h"

namespace {

// Atoms of the shipped design.
constexpr uint32_t REF_PIN = 1, DATA = 3, DIVIDER = 10, CMU = 11, CMU_DIV = 12, CMU_PLL = 13, PASS = 14,
                   TX = 15, RX = 16, PASS_SINK = 49;

std::string example() { return std::string(ZEP_EXAMPLE_DIR) + "/torvexiigx.fx"; }

std::string design(const std::string& atoms) {
  return "include osk_catalogue.fx\ninclude torvexiigx_catalogue.fx\nfamily 6\n" + atoms;
}

// A source-only atom (1) whose output 3 drives the blocks under test.
const std::string kSrc = "atom 1 308 top|src\n  out 3 0\n";

GNR_ATOM_ARC_ROW row(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t max, int32_t min) {
  GNR_ATOM_ARC_ROW r;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.index = GNR_ARC_NO_INDEX;
  r.unateness = GNR_POSITIVE_UNATE;
  r.set_all(max, min);
  return r;
}

// The one clock record of a node.
const RBQ_PLL_CLOCK_INFO* info_of(ZEP_FAMILY_HOST& host, const RBQ_NODE* node) {
  std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(host.netlist(), node);
  EXPECT_EQ(infos.size(), 1u);
  return infos.size() == 1 ? infos[0] : nullptr;
}
GNR_ATOM_OTERM* source_term(ZEP_FAMILY_HOST& host, uint32_t atom, int32_t type) {
  return host.atom(atom)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), 0);
}

TEST(TorvexIIGXExample, FullBuildAtItsKeyPoints) {
  ZEP_FAMILY_HOST host(example());
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();

  // Reference-clock divider: the edge from its input clock carries the 69 -> 384 row; its record
  // doubles the period (154), names the pad's combinational output, carries the row's delay and
  // the CMU PLL's input period 8000 halved, for that edge.
  RBQ_NODE* div_out = host.onode(DIVIDER, 384);
  RBQ_EDGE* div_edge = osk_edge(host, host.inode(DIVIDER, 69), div_out);
  ASSERT_NE(div_edge, nullptr);
  EXPECT_EQ(osk_cell_of(div_edge), osk_cell(20501, 20001));
  const RBQ_PLL_CLOCK_INFO* info = info_of(host, div_out);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->multiply_period_by, 2);
  EXPECT_EQ(info->divide_period_by, 1);
  EXPECT_EQ(info->m_delay_value, 20501);
  EXPECT_EQ(info->m_atom_id, static_cast<int32_t>(DIVIDER));
  EXPECT_EQ(info->duty_cycle.to_string(), "50/100");
  EXPECT_TRUE(info->is_transceiver_clock);
  EXPECT_EQ(info->get_source_oterm(), source_term(host, REF_PIN, DB_COMB_OUT));
  EXPECT_EQ(info->get_in_clk_period(div_edge), 4000);
  EXPECT_EQ(osk_debug_count("Found pll.in_clk_period for torvexiigx_hssi_refclk_divider: 4000"), 1u);

  // CMU PLL: divided by uint 61 = 2, fed by (7, 0); its lock output an asynchronous IO port.
  info = info_of(host, host.onode(CMU_PLL, DB_CLOCK_OUT));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->multiply_period_by, 1);
  EXPECT_EQ(info->divide_period_by, 2);
  EXPECT_EQ(info->get_source_oterm(), source_term(host, DIVIDER, 384));
  EXPECT_TRUE(info->get_in_clk_periods().empty());
  EXPECT_TRUE(host.onode(CMU_PLL, 13)->is_io_port() && host.onode(CMU_PLL, 13)->test_flag(RBQ_NODE_FLAG_IO_IN));

  // CMU clock divider from the CMU PLL (DB_CLOCK, 192 = 0): 393 times 193 = 4; 398 times 2
  // (156), 4 and 2 (155) = 16; 395 times 4 and 2 = 8. No input edges.
  const struct {
    int32_t output;
    int32_t multiply;
  } divider_cases[] = {{393, 4}, {398, 16}, {395, 8}};
  for (const auto& c : divider_cases) {
    RBQ_NODE* node = host.onode(CMU_DIV, c.output);
    ASSERT_NE(node, nullptr) << c.output;
    EXPECT_EQ(node->fanin_edges_size(), 0u) << c.output;
    info = info_of(host, node);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->multiply_period_by, c.multiply) << c.output;
    EXPECT_EQ(info->divide_period_by, 1);
    EXPECT_EQ(info->get_source_oterm(), source_term(host, CMU_PLL, DB_CLOCK_OUT));
  }
  EXPECT_TRUE(osk_clock_infos_of(nl, host.onode(CMU_DIV, 394)).empty());

  // CMU: 392 a register (buried 21) clocked from 459 with its Tco and cell delay; the named
  // register behind 450; 249 observed at an IO port (buried 144), 451 at a combinational node
  // with buried 287.
  RBQ_NODE* cmu_q = host.onode(CMU, 392);
  ASSERT_TRUE(cmu_q && cmu_q->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CMU, 459), cmu_q)), osk_cell(22501, 22001));
  EXPECT_EQ(cmu_q->get_micro_delay(RBQ_TCO), 22900);
  RBQ_NODE* named = nl.find_node_by_name("top|cmu~IPORT_450");
  ASSERT_TRUE(named && named->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CMU, 450), named)), osk_cell(22505, 22005));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CMU, 459), named)), osk_cell(22506, 22006));
  RBQ_NODE* obs249 = host.onode(CMU, 477);
  EXPECT_TRUE(obs249->is_io_port() && obs249->test_flag(RBQ_NODE_FLAG_IO_OUT));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CMU, 249), obs249)), osk_cell(22507, 22007));
  RBQ_NODE* obs451 = host.onode(CMU, 479);
  EXPECT_FALSE(obs451->is_io_port());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CMU, 451), obs451)), osk_cell(22508, 22008));
  EXPECT_TRUE(host.onode(CMU, 215)->is_io_port() && host.onode(CMU, 215)->test_flag(RBQ_NODE_FLAG_IO_IN));

  // Pass-through block: a start point.
  EXPECT_EQ(host.onode(PASS, DB_CLOCK_OUT)->fanin_edges_size(), 0u);

  // Transmitter on the core clock, protocol 4: the input register at (43, 0) is clocked through
  // 201 into buried 134 and fed by 470 (buried 140) and 19 (by protocol: 134); 474 is observed
  // at 466; 386 is a register (138) on the core clock.
  RBQ_NODE* tx_in = host.onode(TX, DB_OBSERVABLE_OUT);
  ASSERT_TRUE(tx_in && tx_in->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(TX, DB_CORE_CLK), tx_in)), osk_cell(24501, 24001));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(TX, 470), tx_in)), osk_cell(24504, 24004));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(TX, 19), tx_in)), osk_cell(24503, 24003));
  RBQ_NODE* tx_obs = host.onode(TX, 466);
  EXPECT_TRUE(tx_obs->is_io_port() && tx_obs->test_flag(RBQ_NODE_FLAG_IO_OUT));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(TX, 474), tx_obs)), osk_cell(24505, 24005));
  RBQ_NODE* tx_q = host.onode(TX, 386);
  ASSERT_TRUE(tx_q && tx_q->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(TX, DB_CORE_CLK), tx_q)), osk_cell(24506, 24006));
  // Clock output on the reference clock (refclk_select 1): no serializer factor, doubled by 57.
  info = info_of(host, host.onode(TX, DB_CLOCK_OUT));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->multiply_period_by, 2);
  EXPECT_EQ(info->get_source_oterm(), source_term(host, DIVIDER, 384));
  // Reference-clock output on the serializer clock (478, 0): 4 * (5 / 2) = 8.
  info = info_of(host, host.onode(TX, DB_REFCLK_OUT));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->multiply_period_by, 8);
  EXPECT_EQ(info->get_source_oterm(), source_term(host, CMU_DIV, 393));

  // Receiver clocked internally: data output 3 is untimed (a combinational node with the
  // register's cell delay and the warning); 100 an asynchronous IO port; 440 passes the
  // reference clock; 494 is observed at an IO port (455) with buried 126; 455 at 473.
  RBQ_NODE* rx_data = host.onode(RX, 3);
  EXPECT_FALSE(rx_data->is_reg());
  EXPECT_EQ(osk_debug_count("Warning: OPORT_3 output is clock by an internal clock and will not be timing analyzed"),
            1u);
  EXPECT_TRUE(host.onode(RX, 100)->is_io_port() && host.onode(RX, 100)->test_flag(RBQ_NODE_FLAG_IO_IN));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(RX, DB_REF_CLK), host.onode(RX, 440))), osk_cell(26503, 26003));
  RBQ_NODE* rx_obs = host.onode(RX, 455);
  EXPECT_TRUE(rx_obs->is_io_port() && rx_obs->test_flag(RBQ_NODE_FLAG_IO_OUT));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(RX, 494), rx_obs)), osk_cell(26504, 26004));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(RX, DB_REF_CLK), host.onode(RX, 473))), osk_cell(26507, 26007));
  // Clock output without an input clock (clk2_mux_select 0): no source; the period 1250 of no
  // edge, then that period times 2 (57), then that divided by 1, in that order.
  RBQ_NODE* rx_clk = host.onode(RX, DB_CLOCK_OUT);
  info = info_of(host, rx_clk);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->get_source_oterm(), nullptr);
  EXPECT_EQ(info->get_in_clk_period(nullptr), 2500);
  const std::string dump = rbq_dump_clock_info(rx_clk->get_id(), *info);
  EXPECT_NE(dump.find(" mul=2 div=1 "), std::string::npos) << dump;
  EXPECT_EQ(dump.substr(dump.find(" in=")), " in=[-:1250,-:2500,-:2500]");
  EXPECT_EQ(nl.get_pll_clock_info_manager()->size(), 8u);
}

// Update-only runs after the device data changed keep every id, rewrite the delays and add no
// clock record; a second run changes nothing more.
class TorvexIIGXExampleUpdate : public ::testing::TestWithParam<uint32_t> {};

TEST_P(TorvexIIGXExampleUpdate, KeepsEveryIdAndRewritesTheDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();
  const auto ids = osk_edge_ids(nl);
  const uint32_t nodes = nl.num_nodes();
  host.atom(TX)->set_arc(row(GNR_ARC_IB, 470, 140, 24604, 24104));
  host.atom(CMU)->set_arc(row(GNR_ARC_IB, 459, 21, 22601, 22101));
  host.atom(DIVIDER)->set_arc(row(GNR_ARC_IO, 69, 384, 20601, 20101));
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(host.run_update(GetParam()), "") << "run " << run;
    EXPECT_EQ(osk_edge_ids(nl), ids);
    EXPECT_EQ(nl.num_nodes(), nodes);
    EXPECT_EQ(nl.get_pll_clock_info_manager()->size(), 8u);
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(TX, 470), host.onode(TX, DB_OBSERVABLE_OUT))),
              osk_cell(24604, 24104));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(CMU, 459), host.onode(CMU, 392))), osk_cell(22601, 22101));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(DIVIDER, 69), host.onode(DIVIDER, 384))), osk_cell(20601, 20101));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TorvexIIGXExampleUpdate, ::testing::Values(2u, 3u));

TEST(TorvexIIGXExample, RebuildAfterChangingAndRemovingAtomsEqualsAFreshBuild) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  host.atom(RX)->set_arc(row(GNR_ARC_IB, 494, 126, 26604, 26104));
  // The pass-through block goes; the pin it fed changes with it.
  host.design().netlist().remove_atom(PASS);
  ASSERT_EQ(host.run_rebuild({RX, PASS, CMU, PASS_SINK}), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(RX, 494), host.onode(RX, 455))), osk_cell(26604, 26104));
}

TEST(TorvexIIGXExample, InterconnectUpdateRewritesTheInterconnectDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = 301;
    ic.min[k] = 251;
  }
  host.atom(TX)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(470), 0)->set_delay(ic);
  ASSERT_EQ(host.run_interconnects(), "");
  RBQ_NODE* in = host.inode(TX, 470);
  ASSERT_EQ(in->fanin_edges_size(), 1u);
  RBQ_EDGE* wire = host.netlist().get_edge_by_id(*in->begin_fanin());
  EXPECT_EQ(wire->get_max_ic_delay(), 301);
  EXPECT_EQ(wire->get_min_ic_delay(), 251);
  EXPECT_EQ(wire->get_src_node_id(), host.onode(DATA, DB_COMB_OUT)->get_id());
}

// ---- The reference-clock search ----

struct SEARCH_CASE {
  const char* what;
  int chained_clock_controls;  // between the divider and the PLL
  bool doubles;                // parameter 154
  const char* pll_period;      // the OSK PLL's input period fact, "" for none
  int32_t expected;            // the in-clock period recorded, 0 for none
};

class TorvexIIGXRefclkSearch : public ::testing::TestWithParam<SEARCH_CASE> {};

// A divider (2) on a pin (1), its clock through clock-control blocks (3, 4, ...) to the clock
// input of an OSK PLL (9).
TEST_P(TorvexIIGXRefclkSearch, FindsThePllPeriodThroughTwoClockControlsAtMost) {
  const SEARCH_CASE& c = GetParam();
  std::string atoms = "atom 1 304 top|ref\n  bit 4\n  out 7 0\n  out 9 0\n";
  atoms += std::string("atom 2 363 top|div\n") + (c.doubles ? "  p bool 154 1\n" : "") +
           "  in 69 0 <- 1.9.0\n  out 384 0 pref\n";
  std::string feed = "2.384.0";
  for (int k = 0; k < c.chained_clock_controls; ++k) {
    const std::string id = std::to_string(3 + k);
    atoms += "atom " + id + " 306 top|cc" + id + "\n  in 69 0 <- " + feed + "\n  out 22 0\n";
    feed = id + ".22.0";
  }
  atoms += "atom 9 298 top|pll\n  in 7 0 <- " + feed + "\n" +
           (*c.pll_period ? std::string("  fact inclk_period 0 ") + c.pll_period + "\n" : "");
  ZEP_FAMILY_HOST host(design(atoms));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(2, 384);
  const RBQ_PLL_CLOCK_INFO* info = info_of(host, out);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->multiply_period_by, c.doubles ? 2 : 1);
  if (c.expected == 0) {
    EXPECT_TRUE(info->get_in_clk_periods().empty());
  } else {
    ASSERT_EQ(info->get_in_clk_periods().size(), 1u);
    EXPECT_EQ(info->get_in_clk_period(osk_edge(host, host.inode(2, 69), out)), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TorvexIIGXRefclkSearch,
    ::testing::Values(SEARCH_CASE{"direct", 0, false, "10000", 10000}, SEARCH_CASE{"direct halved", 0, true, "10000", 5000},
                      SEARCH_CASE{"one clock control", 1, false, "10000", 10000},
                      SEARCH_CASE{"two clock controls halved", 2, true, "10000", 5000},
                      SEARCH_CASE{"three clock controls", 3, false, "10000", 0},
                      // A PLL without a period leaves none, halved or not.
                      SEARCH_CASE{"pll without period", 0, true, "", 0}));

// ---- Block variants ----

TEST(TorvexIIGXBlocks, CmuDividerFromTheCmuTakesNoDividerFactor) {
  // 159 set: 398 and 395 take (452, 0); 398 keeps only the doubling of 156.
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 364 top|div\n  p bool 159 1\n  p bool 156 1\n  p int 193 4\n"
                                     "  p bool 155 1\n  in 452 0 <- 1.3.0\n  out 398 0\n  out 395 0\n" +
                              osk_sink(8, "2.398.0") + osk_sink(9, "2.395.0")));
  ASSERT_EQ(host.run_full(), "");
  for (int32_t output : {398, 395}) {
    const RBQ_PLL_CLOCK_INFO* info = info_of(host, host.onode(2, output));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->multiply_period_by, output == 398 ? 2 : 1);
    EXPECT_EQ(info->get_source_oterm(), source_term(host, 1, 3));
  }
}

TEST(TorvexIIGXBlocks, CmuPllTakesTheInputClockItsParameterNames) {
  ZEP_FAMILY_HOST host(design(kSrc + "atom 3 308 top|src2\n  out 3 0\n"
                                     "atom 2 367 top|pll\n  p uint 61 3\n  p uint 109 65537\n  in 7 0 <- 1.3.0\n"
                                     "  in 7 1 <- 3.3.0\n  out 22 0\n" +
                              osk_sink(9, "2.22.0")));
  ASSERT_EQ(host.run_full(), "");
  const RBQ_PLL_CLOCK_INFO* info = info_of(host, host.onode(2, DB_CLOCK_OUT));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->divide_period_by, 3);
  // 65537 taken as 16 bits is 1.
  EXPECT_EQ(info->get_source_oterm(), source_term(host, 3, 3));
}

TEST(TorvexIIGXBlocks, TransmitterOnTheInternalClockTimesNothing) {
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 368 top|tx\n  p enum 50 0\n  in 201 0 <- 1.3.0\n  in 470 0 <- 1.3.0\n"
                                     "  out 43 0\n  out 386 0\n  out 387 0\n  out 22 0\n" +
                              osk_sink(7, "2.386.0") + osk_sink(8, "2.387.0") + osk_sink(9, "2.22.0")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  for (int32_t output : {386, 387}) {
    RBQ_NODE* node = host.onode(2, output);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->is_reg());
    EXPECT_EQ(osk_debug_count("Warning: OPORT_" + std::to_string(output) +
                              " input is clock by an internal clock and will not be timing analyzed"),
              1u);
  }
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(host.onode(2, 386))).max[0], 24507);
  EXPECT_NE(host.onode(2, DB_CLOCK_OUT), nullptr);
  EXPECT_EQ(host.onode(2, DB_OBSERVABLE_OUT), nullptr);
  EXPECT_EQ(host.inode(2, DB_CORE_CLK), nullptr);
  EXPECT_EQ(host.inode(2, 470), nullptr);
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
}

TEST(TorvexIIGXBlocks, TransmitterWithAnUnconnectedSerializerClockKeepsItsFactors) {
  // Serializer clock (478, 1) (214 clear) is not connected: the warning, no source, and the
  // DB_CLOCK_OUT factors 3 * (4 / 2) doubled by 57 = 12.
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 368 top|tx\n  p enum 50 1\n  p enum 24 2\n  p enum 51 0\n"
                                     "  p enum 49 0\n  p bool 57 1\n  p uint 75 3\n  p uint 121 4\n  in 478 1\n"
                                     "  out 43 0\n  out 22 0\n" +
                              osk_sink(9, "2.22.0")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Warning: Unconnected serializer clock input IPORT_478 in atom 2"), 1u);
  const RBQ_PLL_CLOCK_INFO* info = info_of(host, host.onode(2, DB_CLOCK_OUT));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->get_source_oterm(), nullptr);
  EXPECT_EQ(info->multiply_period_by, 12);
}

TEST(TorvexIIGXBlocks, ReceiverOnTheCoreClockRegistersItsPorts) {
  // enum 60 = 4: core clocking; protocol 4 puts data output 3 behind register 134.
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 369 top|rx\n  p enum 60 4\n  p enum 52 4\n  in 201 0 <- 1.3.0\n"
                                     "  in 494 0 <- 1.3.0\n  out 3 0\n  out 455 0\n" +
                              osk_sink(9, "2.3.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* data = host.onode(2, 3);
  ASSERT_TRUE(data && data->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CORE_CLK), data)), osk_cell(26509, 26009));
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(data)).max[0], 26508);
  RBQ_NODE* reg = host.onode(2, 455);
  ASSERT_TRUE(reg && reg->is_reg());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 494), reg)), osk_cell(26504, 26004));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_CORE_CLK), reg)), osk_cell(26505, 26005));
}

TEST(TorvexIIGXBlocks, ReceiverReferenceClockPathWithoutDeviceDelayHasAZeroEdge) {
  ZEP_FAMILY_HOST host(design(kSrc + "atom 2 369 top|rx\n  p enum 60 4\n  in 455 0 <- 1.3.0\n  out 440 0\n"
                                     "  out 473 0\n  arc io 455 440 = illegal illegal\n" +
                              osk_sink(9, "2.440.0")));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_REF_CLK), host.onode(2, 440))), osk_cell(0, 0, RBQ_UNK_UNATE));
}

// ---- Texts ----

struct TEXT_CASE {
  const char* what;
  std::string atoms;
  const char* error;
};

class TorvexIIGXTexts : public ::testing::TestWithParam<TEXT_CASE> {};

TEST_P(TorvexIIGXTexts, BuildReportsTheExactText) {
  const TEXT_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(design(c.atoms));
  msg_clear_debug_lines();
  EXPECT_EQ(host.run_full(), c.error);
  // The texts that carry values or names are printed before they are reported.
  const std::string text = c.error;
  if (text.rfind("ERROR:", 0) == 0 || text.rfind("Unknown HSSI_", 0) == 0) {
    EXPECT_EQ(osk_debug_count(text), 1u);
  }
}

const std::string kTx = kSrc + "atom 2 368 top|tx\n  p enum 24 2\n  out 43 0\n  out 22 0\n";
const std::string kRx = kSrc + "atom 2 369 top|rx\n  out 3 0\n  out 22 0\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, TorvexIIGXTexts,
    ::testing::Values(
        TEXT_CASE{"rx clocking mode", kRx + "  p enum 60 5\n  p enum 59 3\n" + osk_sink(9, "2.22.0"),
                  "Unknown HSSI_RX clocking mode 5, 3"},
        TEXT_CASE{"rx protocol", kRx + "  p enum 60 4\n  p enum 52 9\n" + osk_sink(9, "2.3.0"),
                  "Unknown HSSI_RX datapath_protocol value 9"},
        TEXT_CASE{"tx protocol", kSrc + "atom 2 368 top|tx\n  p enum 50 1\n  p enum 24 7\n  out 43 0\n  out 22 0\n" +
                                     osk_sink(9, "2.22.0"),
                  "Unknown HSSI_TX transmit_protocol value 7"},
        TEXT_CASE{"tx write clock", kTx + "  p enum 50 2\n" + osk_sink(9, "2.22.0"),
                  "Unknown HSSI_TX wr_clk_mux_select value 2"},
        TEXT_CASE{"tx no observable", kSrc + "atom 2 368 top|tx\n  p enum 50 1\n  out 22 0\n" + osk_sink(9, "2.22.0"),
                  "observable_oterm != NULL"},
        TEXT_CASE{"tx observable used", kTx + "  p enum 50 1\n" + osk_sink(9, "2.43.0"),
                  "current_oterm != observable_oterm"},
        TEXT_CASE{"tx serializer selection", kTx + "  p enum 50 1\n  p enum 51 3\n" + osk_sink(9, "2.22.0"),
                  "Unexpected serializer clock selection"},
        TEXT_CASE{"tx refclk selection", kTx + "  p enum 50 1\n  p enum 49 2\n" + osk_sink(9, "2.22.0"),
                  "Unknown refclk_select value for HSSI_TX"},
        TEXT_CASE{"refclk divider output",
                  "atom 2 363 top|div\n  out 5 0\n" + osk_sink(9, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported REFCLK_DIVIDER output type ODD[0]"},
        TEXT_CASE{"cmu divider output",
                  "atom 2 364 top|div\n  out 5 0\n" + osk_sink(9, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported CMU_CLK_DIVIDER output type ODD[0]"},
        TEXT_CASE{"cmu divider input", "atom 2 364 top|div\n  out 393 0\n" + osk_sink(9, "2.393.0"),
                  "Unknown CMU clock divider input clock type"},
        TEXT_CASE{"cmu divider index", "atom 2 364 top|div\n  p int 192 -1\n  out 393 0\n" + osk_sink(9, "2.393.0"),
                  "inclk_index >= 0"},
        TEXT_CASE{"cmu divider factor", kSrc + "atom 2 364 top|div\n  in 7 0 <- 1.3.0\n  out 393 0\n" +
                                            osk_sink(9, "2.393.0"),
                  "pll_clk_info.multiply_period_by != 0"},
        TEXT_CASE{"cmu pll factor", "atom 2 367 top|pll\n  out 22 0\n" + osk_sink(9, "2.22.0"),
                  "pll_clk_info.divide_period_by != 0"},
        TEXT_CASE{"cmu pll output", "atom 2 367 top|pll\n  out 5 0\n" + osk_sink(9, "2.5.0") +
                                        "name out 5 ODD\n",
                  "ERROR: Unsupported CMU_PLL output type ODD[0]"}));

}  // namespace
