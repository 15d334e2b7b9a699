// The TorvexV 10G PCS, Gen3 PIPE interface and PCI Express Gen3 hard IP: their decode tables and
// port maps, the creators through the exports (clock selections, registers, the hard IP's core
// clock and derived clock output, update-only runs), the clock-constraint hooks of the same
// blocks built from their timing arcs, exact texts, and their section of the shipped transceiver
// example. Delays are worked from the transceiver catalogue: arc n has maximum 10000 + n and
// minimum n; a register value is 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "example_test_support.h"
#include "torvexv_test_support.h"
#include "zep_family_factory.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_visitor.h"

namespace {

// A design of the transceiver catalogue: pin 1 drives every input given.
std::string hssi_design(const std::string& atoms) {
  return "include torvexv_hssi_catalogue.fx\nfamily 48\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" +
         std::string(TORVEXV_SOURCE) + atoms;
}

std::string param(uint32_t id, uint32_t value) {
  return "  p enum " + std::to_string(id) + " " + std::to_string(value) + "\n";
}

// An RX 10G PCS (atom 2): read clocks 9256 and 3363, the clock 9258 of output 9916, the inputs
// 9250 and 9251 of the register of 7547; outputs 9916, 4599 and 7530 read by pins 3 to 5.
std::string rx10g(uint32_t rd_clk_sel, uint32_t master_clk_sel, const std::string& more = "") {
  return hssi_design("atom 2 739 top|rx10g\n" + torvexv_inputs({9256, 9258, 3363, 9250, 9251}) +
                     "  out 9916 0\n  out 4599 0\n  out 7530 0\n  out 7547 0\n" + param(7610, rd_clk_sel) +
                     param(7603, master_clk_sel) + param(11804, 0) + param(7623, 0) + torvexv_pin(3, "2.9916.0") +
                     torvexv_pin(4, "2.4599.0") + torvexv_pin(5, "2.7530.0") + more);
}

// A TX 10G PCS (atom 2): clock 6455 of output 9958, write clocks 9279 and 453, the FIFO input 3371
// and sync-data inputs 6560 and 9276 of the register of 7547; outputs 9958, 9960 and 4599 read.
std::string tx10g(uint32_t wr_clk_sel, const std::string& more = "") {
  return hssi_design("atom 2 740 top|tx10g\n" + torvexv_inputs({6455, 9279, 453, 3371, 6560, 9276}) +
                     "  out 9958 0\n  out 9960 0\n  out 7547 0\n  out 4599 0\n" + param(7699, wr_clk_sel) +
                     param(7672, 0) + param(7698, 0) + param(11821, 0) + torvexv_pin(3, "2.9958.0") +
                     torvexv_pin(4, "2.9960.0") + torvexv_pin(5, "2.4599.0") + more);
}

// The hard IP's seven parameters in their reading order.
struct HIP {
  uint32_t out_sel = 7, source = 0, ch0 = 0, ch01 = 1, divider = 2, lane_rate = 1;
};
std::string hip_params(const HIP& h) {
  return param(11872, h.out_sel) + param(11875, 0) + param(11874, h.source) + param(11876, h.ch0) +
         param(11877, h.ch01) + param(11873, h.divider) + param(11852, h.lane_rate);
}

// A Gen3 hard IP (atom 2): the core clock sources, the registers' clock 5979, the FIFO input 9443,
// the asynchronous inputs 5919 and 5920; outputs 6897 and 10115 read by pins 3 and 4.
std::string hip(const HIP& h, const std::string& more = "") {
  return hssi_design("atom 2 746 top|hip\n" + torvexv_inputs({5987, 5988, 5989, 717, 5979, 9443, 5919, 5920}) +
                     "  out 10066 0\n  out 6897 0\n  out 10115 0\n  out 10065 0\n  out 10069 0\n" + hip_params(h) +
                     torvexv_pin(3, "2.6897.0") + torvexv_pin(4, "2.10115.0") + more);
}

// The one clock record of a node as (multiply, divide, the edge of its one in-clock).
std::vector<int64_t> clock_record(TORVEXV_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  if (info == nullptr) return {};
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->m_atom_id, static_cast<int32_t>(node->get_atom_id()));
  EXPECT_EQ(info->get_in_clk_periods().size(), 1u);
  const int64_t edge = info->get_in_clk_periods().empty() ? -1 : info->get_in_clk_periods()[0].edge_id;
  return {info->multiply_period_by, info->divide_period_by, edge};
}

// The core clock record of a node: an absolute clock without edge, as "-:<period>" and its
// frequency's text; multiply and divide at 1.
std::pair<std::string, std::string> core_clock(TORVEXV_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  if (info == nullptr || info->get_in_clk_periods().size() != 1) return {};
  EXPECT_EQ(info->multiply_period_by, 1);
  EXPECT_EQ(info->divide_period_by, 1);
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->m_atom_id, 2);
  return {kaldo_in_clocks(info)[0], info->get_in_clk_periods()[0].frequency.to_string()};
}

// The block of a small design from its atom line on, as atom `id` (its pins 3 to 5 as id + 3 to
// id + 5), for designs that hold several blocks.
std::string renumbered(const std::string& design, const std::string& first_line, uint32_t id) {
  std::string s = design.substr(design.find(first_line));
  const std::string n = std::to_string(id);
  const std::pair<std::string, std::string> swaps[] = {{"atom 2 ", "atom " + n + " "},
                                                       {"<- 2.", "<- " + n + "."},
                                                       {"atom 3 221 top|pin3", "atom " + std::to_string(id + 3) + " 221 top|pin" + std::to_string(id + 3)},
                                                       {"atom 4 221 top|pin4", "atom " + std::to_string(id + 4) + " 221 top|pin" + std::to_string(id + 4)},
                                                       {"atom 5 221 top|pin5", "atom " + std::to_string(id + 5) + " 221 top|pin" + std::to_string(id + 5)}};
  for (const auto& [from, to] : swaps) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  }
  return s;
}

size_t clock_count(TORVEXV_HOST& host) { return host.netlist().get_pll_clock_info_manager()->size(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Decode tables and port maps

TEST(TorvexVHssiPcs10gDecode, ClockSelectionsAndDividesAsTheTablesGiveThem) {
  // RX read clock: rd_clk_sel 0 -> 9256 whatever master_clk_sel; 1 -> 9258, 6455, 3363 by master
  // 0, 1, 2, none beyond; rd_clk_sel 2 -> none.
  for (const auto& [rd, master, input] :
       {std::tuple{0u, 0u, 9256}, std::tuple{0u, 2u, 9256}, std::tuple{1u, 0u, 9258}, std::tuple{1u, 1u, 6455},
        std::tuple{1u, 2u, 3363}, std::tuple{1u, 3u, 9662}, std::tuple{2u, 0u, 9662}}) {
    EXPECT_EQ(zep_torvexv_rx_pcs10g_read_clock_input(rd, master), input) << rd << " " << master;
  }
  const int32_t write_clocks[] = {9279, 6455, 453, 9662};
  for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(zep_torvexv_tx_pcs10g_write_clock_input(v), write_clocks[v]) << v;
  // Core clock source: 0 with channel 0 out -> 5987, else 5988 / 5989 / none by the ch01 out; 2 -> 717.
  for (const auto& [source, ch0, ch01, input] :
       {std::tuple{0u, 1u, 7u, 5987}, std::tuple{0u, 0u, 0u, 5988}, std::tuple{0u, 0u, 1u, 5989},
        std::tuple{0u, 0u, 2u, 9662}, std::tuple{1u, 1u, 1u, 9662}, std::tuple{2u, 0u, 0u, 717},
        std::tuple{3u, 1u, 0u, 9662}}) {
    EXPECT_EQ(zep_torvexv_pcie_hip_core_clock_source_input(source, ch0, ch01), input) << source << ch0 << ch01;
  }
  // S: 4..7 -> 1, 2, 4, 8; 0..3 and 8 -> 1. D: 0..3 -> 1, 2, 4, 8; 4 -> 1.
  const int32_t s[] = {1, 1, 1, 1, 1, 2, 4, 8, 1};
  const int32_t d[] = {1, 2, 4, 8, 1, 1, 1, 1, 1};
  for (uint32_t v = 0; v < 9; ++v) {
    EXPECT_EQ(zep_torvexv_pcie_hip_core_clock_out_divide(v), s[v]) << v;
    EXPECT_EQ(zep_torvexv_pcie_hip_core_clock_divide(v), d[v]) << v;
  }
}

TEST(TorvexVHssiPcs10gDecode, CreatorAndHookReadTheLaneRateApart) {
  // lane rate:              -1    0     1     2     3     4
  const int32_t creator[] = {4000, 4000, 2000, 4000, 4000, 4000};
  const int32_t hook[] = {4000, 4000, 2000, 2000, 4000, 4000};
  for (int32_t v = -1; v <= 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(zep_torvexv_pcie_hip_creator_base_period(v), creator[v + 1]);
    EXPECT_EQ(zep_torvexv_pcie_hip_hook_base_period(v), hook[v + 1]);
  }
}

TEST(TorvexVHssiPcs10gMaps, EveryListedPortAndItsNeighboursAsTheTablesGiveThem) {
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_rx_pcs10g_output_map()), 9);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_rx_pcs10g_input_map()), 3);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_tx_pcs10g_output_map()), 5);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_tx_pcs10g_input_map()), 3);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_pcie_hip_output_map()), 2);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_pcie_hip_input_map()), 10);
  TORVEXV_HOST host(hssi_design(""));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    // Output maps: {input, clock port, register, is clock, generated}.
    using OUT = std::vector<int32_t>;
    using OUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&, DB_INPUT_PORT_TYPE&,
                                                    DB_BURIED_PORT_TYPE&, bool&, bool&);
    auto out_of = [&](OUT_MAP map, int32_t p) {
      DB_INPUT_PORT_TYPE i = DB_CLOCK, c = DB_CLOCK;
      DB_BURIED_PORT_TYPE b = static_cast<DB_BURIED_PORT_TYPE>(1);
      bool k = true, g = true;
      (v.*map)(static_cast<DB_OUTPUT_PORT_TYPE>(p), i, c, b, k, g);
      return OUT{i, c, b, k, g};
    };
    auto rx_out = [&](int32_t p) { return out_of(&ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs10g_output_port, p); };
    auto tx_out = [&](int32_t p) { return out_of(&ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs10g_output_port, p); };
    auto hip_out = [&](int32_t p) { return out_of(&ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_pcie_hip_output_port, p); };
    const OUT none{9662, 9662, 287, 0, 0};
    EXPECT_EQ(rx_out(9916), (OUT{9258, 9662, 287, 1, 1}));
    EXPECT_EQ(rx_out(4599), (OUT{9662, 9662, 112, 0, 0}));
    for (int32_t p : {7530, 9913, 9917, 9922, 9923, 9925, 9926}) EXPECT_EQ(rx_out(p), (OUT{9662, 9662, 235, 0, 0})) << p;
    for (int32_t p : {9915, 9914, 9918, 9921, 9924, 9927, 7547}) EXPECT_EQ(rx_out(p), none) << p;
    EXPECT_EQ(tx_out(9958), (OUT{6455, 9662, 287, 1, 1}));
    for (int32_t p : {9960, 9961, 9963, 9964}) EXPECT_EQ(tx_out(p), (OUT{9662, 9662, 235, 0, 0})) << p;
    for (int32_t p : {9959, 9962, 9965, 4599}) EXPECT_EQ(tx_out(p), none) << p;
    EXPECT_EQ(hip_out(6897), (OUT{9662, 9662, 287, 1, 1}));
    EXPECT_EQ(hip_out(10115), (OUT{9662, 9662, 112, 0, 0}));
    for (int32_t p : {10066, 10065, 10069, 6896, 10116}) EXPECT_EQ(hip_out(p), none) << p;
    // Input maps: {register, observable output, clock port (, flag)}.
    using IN_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_INPUT_PORT_TYPE, DB_BURIED_PORT_TYPE&, DB_OUTPUT_PORT_TYPE&,
                                                   DB_INPUT_PORT_TYPE&);
    auto in_of = [&](IN_MAP map, int32_t q) {
      DB_BURIED_PORT_TYPE b = static_cast<DB_BURIED_PORT_TYPE>(1);
      DB_OUTPUT_PORT_TYPE o = static_cast<DB_OUTPUT_PORT_TYPE>(1);
      DB_INPUT_PORT_TYPE c = DB_CLOCK;
      (v.*map)(static_cast<DB_INPUT_PORT_TYPE>(q), b, o, c);
      return OUT{b, o, c};
    };
    auto rx_in = [&](int32_t q) { return in_of(&ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs10g_input_port, q); };
    auto tx_in = [&](int32_t q) { return in_of(&ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs10g_input_port, q); };
    auto hip_in = [&](int32_t q) {
      DB_BURIED_PORT_TYPE b = static_cast<DB_BURIED_PORT_TYPE>(1);
      DB_OUTPUT_PORT_TYPE o = static_cast<DB_OUTPUT_PORT_TYPE>(1);
      DB_INPUT_PORT_TYPE c = DB_CLOCK;
      bool flag = true;
      v.map_torvexv_hssi_pcie_hip_input_port(static_cast<DB_INPUT_PORT_TYPE>(q), b, o, c, flag);
      return OUT{b, o, c, flag};
    };
    for (int32_t q : {9250, 9251, 9262}) EXPECT_EQ(rx_in(q), (OUT{235, 7547, 9662})) << q;
    for (int32_t q : {9249, 9252, 9261, 9263}) EXPECT_EQ(rx_in(q), (OUT{287, 10382, 9662})) << q;
    EXPECT_EQ(tx_in(3371), (OUT{112, 7547, 9662}));
    for (int32_t q : {6560, 9276}) EXPECT_EQ(tx_in(q), (OUT{235, 7547, 9662})) << q;
    for (int32_t q : {3370, 3372, 6561, 9275}) EXPECT_EQ(tx_in(q), (OUT{287, 10382, 9662})) << q;
    for (int32_t q : {5919, 5920, 5921, 5922, 5956, 5968, 5969, 5985, 5986}) {
      EXPECT_EQ(hip_in(q), (OUT{234, 10065, 9662, 0})) << q;
    }
    EXPECT_EQ(hip_in(9443), (OUT{112, 10069, 9662, 0}));
    for (int32_t q : {5918, 5923, 5955, 5970, 5984, 5987, 9442}) EXPECT_EQ(hip_in(q), (OUT{287, 10382, 9662, 0})) << q;
  }), "");
}

// ---------------------------------------------------------------------------------------------
// 10G PCS

TEST(TorvexVHssiPcs10g, RxRegistersFollowTheReadClockSelection) {
  // rd_clk_sel 0: read clock 9256 (rows 9256 -> 112 and 235: arcs 5802, 5803); rd_clk_sel 1 with
  // master_clk_sel 2: 3363 (arcs 5804, 5805).
  for (const auto& [rd, master, clock, fifo_arc, sync_arc] :
       {std::tuple{0u, 0u, 9256, 5802, 5803}, std::tuple{1u, 2u, 3363, 5804, 5805}}) {
    SCOPED_TRACE(clock);
    TORVEXV_HOST host(rx10g(rd, master));
    ASSERT_EQ(host.build(), "");
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
    // 4599 the FIFO register (112), 7530 sync data (235), both on the read clock.
    RBQ_NODE* fifo = host.onode(2, 4599);
    RBQ_NODE* sync = host.onode(2, 7530);
    kaldo_expect_micro_delays(fifo, 112);
    kaldo_expect_micro_delays(sync, 235);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, clock, fifo)), kaldo_arc(fifo_arc));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, clock, sync)), kaldo_arc(sync_arc));
    EXPECT_EQ(host.edge_ids_into(fifo).size(), 1u);
    // The inputs' shared register of 7547: one clock edge, the two data edges (arcs 5806, 5807).
    RBQ_NODE* shared = host.onode(2, 7547);
    kaldo_expect_micro_delays(shared, 235);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, clock, shared)), kaldo_arc(sync_arc));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9250, shared)), kaldo_arc(5806));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9251, shared)), kaldo_arc(5807));
    EXPECT_EQ(host.edge_ids_into(shared).size(), 3u);
    // The clock output 9916 from 9258 (arc 5801) with a 1:1 clock over that edge.
    RBQ_NODE* clock_out = host.onode(2, 9916);
    RBQ_EDGE* edge = host.edge_from(2, 9258, clock_out);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(5801));
    EXPECT_EQ(clock_record(host, clock_out), (std::vector<int64_t>{1, 1, edge->get_id()}));
    EXPECT_EQ(clock_count(host), 1u);
  }
  // A read clock of none reaches the clock-edge operation.
  for (const auto& [rd, master] : {std::pair{1u, 3u}, std::pair{2u, 0u}}) {
    TORVEXV_HOST host(rx10g(rd, master));
    EXPECT_EQ(host.build(), "is_clock_input_type(input_type)");
  }
}

TEST(TorvexVHssiPcs10g, TxRegistersFollowTheWriteClockSelection) {
  // wr_clk_sel 2: write clock 453 (rows 453 -> 235 and 112: arcs 5814, 5815); 0: 9279 (5812, 5813).
  for (const auto& [sel, clock, sync_arc, fifo_arc] :
       {std::tuple{2u, 453, 5814, 5815}, std::tuple{0u, 9279, 5812, 5813}}) {
    SCOPED_TRACE(clock);
    TORVEXV_HOST host(tx10g(sel));
    ASSERT_EQ(host.build(), "");
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
    RBQ_NODE* sync = host.onode(2, 9960);
    kaldo_expect_micro_delays(sync, 235);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, clock, sync)), kaldo_arc(sync_arc));
    // The shared register of 7547 is made by its first input, the FIFO input 3371 (112).
    RBQ_NODE* shared = host.onode(2, 7547);
    kaldo_expect_micro_delays(shared, 112);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, clock, shared)), kaldo_arc(fifo_arc));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 3371, shared)), kaldo_arc(5816));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6560, shared)), kaldo_arc(5817));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9276, shared)), kaldo_arc(5818));
    EXPECT_EQ(host.edge_ids_into(shared).size(), 4u);
    // TX has no FIFO output: 4599 is a bare node.
    ASSERT_NE(host.onode(2, 4599), nullptr);
    EXPECT_FALSE(host.onode(2, 4599)->is_reg());
    EXPECT_EQ(host.onode(2, 4599)->fanin_edges_size(), 0u);
    RBQ_NODE* clock_out = host.onode(2, 9958);
    RBQ_EDGE* edge = host.edge_from(2, 6455, clock_out);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_arc(5811));
    EXPECT_EQ(clock_record(host, clock_out), (std::vector<int64_t>{1, 1, edge->get_id()}));
  }
  TORVEXV_HOST none(tx10g(3));
  EXPECT_EQ(none.build(), "is_clock_input_type(input_type)");
}

TEST(TorvexVHssiPcs10g, ConnectedSharedRegisterTermBuildsAndUpdates) {
  // 7547 read by a pin: the output pass makes it combinational before the inputs come; the
  // inputs' data edges go into that node, and update-only runs keep it instead of failing.
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    TORVEXV_HOST host(rx10g(0, 0, torvexv_pin(6, "2.7547.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* shared = host.onode(2, 7547);
    EXPECT_FALSE(shared->is_reg());
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9250, shared)), kaldo_arc(5806));
    const std::vector<std::string> dump = dump_without_values(host);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), dump);
  }
}

// ---------------------------------------------------------------------------------------------
// PIPE interface

TEST(TorvexVHssiPipe, EveryModeGivesTheOutputsBareNodesAndVisitsNoInput) {
  for (const uint32_t mode : {0u, 1u, 2u}) {
    SCOPED_TRACE(mode);
    TORVEXV_HOST host(hssi_design("atom 2 752 top|pipe\n  in 6300 0 <- 1.116.0\n  out 7300 0\n  out 7301 0\n" +
                                  param(8098, mode) + torvexv_pin(3, "2.7300.0") + torvexv_pin(4, "2.7301.0")));
    ASSERT_EQ(host.build(), "");
    for (int32_t p : {7300, 7301}) {
      ASSERT_NE(host.onode(2, p), nullptr) << p;
      EXPECT_EQ(host.onode(2, p)->fanin_edges_size(), 0u) << p;
    }
    EXPECT_EQ(host.inode(2, 6300), nullptr);
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Gen3 hard IP

TEST(TorvexVHssiPcieHip, CoreClockRegistersAndTheDerivedClockOutput) {
  // Lane rate 1, core_clk_divider 2: period 4 x 2000 = 8000 ps at 500 MHz / 4 = 125 MHz; source
  // 0 with enable_ch0_pclk_out 0 and enable_ch01_pclk_out 1: input 5989 (arc 5823).
  TORVEXV_HOST host(hip(HIP{}));
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
  RBQ_NODE* core = host.onode(2, 10066);
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 5989, core)), kaldo_arc(5823));
  EXPECT_EQ(core->fanin_edges_size(), 1u);
  EXPECT_EQ(core_clock(host, core), (std::pair<std::string, std::string>{"-:8000", "125000000/1 Hz"}));
  // 6897 from the core clock node as buried clock 238 (arc 5825), divided by 8 (core_clk_out_sel 7).
  RBQ_NODE* clock_out = host.onode(2, 6897);
  const std::vector<RBQ_EDGE*> out_edges = host.edges(core, clock_out);
  ASSERT_EQ(out_edges.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(out_edges[0]), kaldo_arc(5825));
  EXPECT_EQ(clock_record(host, clock_out), (std::vector<int64_t>{8, 1, out_edges[0]->get_id()}));
  // 10115 a FIFO register on 5979 (arc 5826); the input 9443 into the FIFO register of 10069.
  RBQ_NODE* fifo = host.onode(2, 10115);
  kaldo_expect_micro_delays(fifo, 112);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 5979, fifo)), kaldo_arc(5826));
  RBQ_NODE* observable = host.onode(2, 10069);
  kaldo_expect_micro_delays(observable, 112);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 5979, observable)), kaldo_arc(5826));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9443, observable)), kaldo_arc(5828));
  // The asynchronous inputs end in the IO-port node of 10065 with zero-delay data edges and the
  // two records in the edge form.
  RBQ_NODE* async = host.onode(2, 10065);
  ASSERT_NE(async, nullptr);
  EXPECT_TRUE(async->is_io_port());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 5919, async)), kaldo_same4(0, 0));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 5920, async)), kaldo_same4(0, 0));
  const std::string id = std::to_string(async->get_id());
  EXPECT_EQ(hssi_records_of(host, 2), (std::vector<std::string>{"3 0 " + id + " 20000", "4 0 " + id + " -10000"}));
  EXPECT_EQ(clock_count(host), 2u);
}

TEST(TorvexVHssiPcieHip, CoreClockSourcesPeriodsAndDivides) {
  struct CASE {
    HIP h;
    int32_t source;  // 0: the build fails at the core clock edge
    int32_t arc;
    const char* period;
    const char* hertz;
    int32_t out_divide;
  };
  HIP ch0_out;
  ch0_out.ch0 = 1;
  HIP pll_source;
  pll_source.source = 2;
  pll_source.lane_rate = 2;  // the creator's 4000 ps (the hook takes 2000)
  pll_source.divider = 3;
  pll_source.out_sel = 6;
  HIP slow;
  slow.ch01 = 0;
  slow.lane_rate = 0;
  slow.divider = 0;
  slow.out_sel = 4;
  HIP unselected;
  unselected.source = 1;
  const CASE cases[] = {
      {ch0_out, 5987, 5821, "-:8000", "125000000/1 Hz", 8},
      {pll_source, 717, 5824, "-:32000", "31250000/1 Hz", 4},
      {slow, 5988, 5822, "-:4000", "250000000/1 Hz", 1},
      {unselected, 0, 0, "", "", 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.source);
    TORVEXV_HOST host(hip(c.h));
    if (c.source == 0) {
      EXPECT_EQ(host.build(), "is_clock_input_type(input_type)");
      continue;
    }
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* core = host.onode(2, 10066);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.source, core)), kaldo_arc(c.arc));
    EXPECT_EQ(core_clock(host, core), (std::pair<std::string, std::string>{c.period, c.hertz}));
    EXPECT_EQ(clock_record(host, host.onode(2, 6897)).at(0), c.out_divide);
  }
}

TEST(TorvexVHssiPcieHip, ConnectedCoreClockAndObservableTermsBuildAndUpdate) {
  // 10066 read by a pin: the output pass leaves it to the core clock step; 10069 read by a pin: a
  // combinational node that takes the FIFO input's data edge, kept by update-only runs.
  const std::string design = hip(HIP{}, torvexv_pin(6, "2.10066.0") + torvexv_pin(7, "2.10069.0"));
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    TORVEXV_HOST host(design);
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* core = host.onode(2, 10066);
    EXPECT_EQ(core->fanin_edges_size(), 1u);
    EXPECT_EQ(host.edges(core, host.inode(6, 117)).size(), 1u);
    RBQ_NODE* observable = host.onode(2, 10069);
    EXPECT_FALSE(observable->is_reg());
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 9443, observable)), kaldo_arc(5828));
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
    const std::vector<std::string> dump = dump_without_values(host);
    const size_t records = record_count(host);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), dump);
    EXPECT_EQ(record_count(host), records);
  }
}

TEST(TorvexVHssiPcs10g, UpdateOnlyRunsKeepTheIdsAndAttachNothingAgain) {
  // The three creators in one design: the TX block as atom 20, the hard IP as atom 30, each with
  // its pins renumbered.
  const std::string design = rx10g(0, 0) + renumbered(tx10g(2), "atom 2 740", 20) + renumbered(hip(HIP{}), "atom 2 746", 30);
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    TORVEXV_HOST host(design);
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(clock_count(host), 4u);  // 9916, 9958, 10066, 6897
    const std::vector<std::string> dump = dump_without_values(host);
    const size_t records = record_count(host);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), dump);
    EXPECT_EQ(record_count(host), records);
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Clock-constraint hooks of the blocks built from their timing arcs

namespace {

// A timing arc of the atom timing manager: 100 ps minimum, 200 ps maximum on every transition.
std::string tm_arc(uint32_t atom, const std::string& from, const std::string& to) {
  return "tm arc " + std::to_string(atom) + " " + from + " " + to +
         " u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10\n";
}

// A 10G PCS (atom 2) built from its arcs: the clock input to the clock output; `read` a pin on it.
std::string bcm_pcs10g(bool rx, bool read) {
  const std::string clock_in = rx ? "9258" : "6455";
  const std::string clock_out = rx ? "9916" : "9958";
  return hssi_design(std::string("atom 2 ") + (rx ? "739" : "740") + " top|pcs\n  in " + clock_in +
                     " 0 <- 1.116.0\n  out " + clock_out + " 0\n" + (read ? torvexv_pin(3, "2." + clock_out + ".0") : "") +
                     "tm bcm 2\n" + tm_arc(2, "in." + clock_in + ".0", "out." + clock_out + ".0"));
}

// A hard IP (atom 2) built from its arcs (717 to the read output 10115, its own device row), 6897
// read; with `core_arc` the arcs give 10066 a node of its own from 5988.
std::string bcm_hip(const HIP& h, bool core_arc) {
  return hssi_design("atom 2 746 top|hip\n" + torvexv_inputs({5988, 5989, 717}) +
                     "  out 10066 0\n  out 6897 0\n  out 10115 0\n  arc io 717 10115 = 15829 5829\n" + hip_params(h) +
                     torvexv_pin(3, "2.6897.0") + torvexv_pin(4, "2.10115.0") + "tm bcm 2\n" +
                     tm_arc(2, "in.717.0", "out.10115.0") + (core_arc ? tm_arc(2, "in.5988.0", "out.10066.0") : ""));
}

}  // namespace

TEST(TorvexVHssiPcs10gHooks, ConnectedClockOutputTakesAOneToOneClockOverItsFirstFaninEdge) {
  for (const bool rx : {true, false}) {
    SCOPED_TRACE(rx);
    const int32_t clock_in = rx ? 9258 : 6455;
    const int32_t clock_out = rx ? 9916 : 9958;
    TORVEXV_HOST host(bcm_pcs10g(rx, true));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(2, clock_out);
    RBQ_EDGE* edge = host.edge_from(2, clock_in, node);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(clock_record(host, node), (std::vector<int64_t>{1, 1, edge->get_id()}));
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
    // Update-only runs do not run the hooks again.
    const std::vector<std::string> dump = dump_without_values(host);
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(dump_without_values(host), dump);
    EXPECT_EQ(clock_count(host), 1u);
    // Not connected: nothing.
    TORVEXV_HOST unread(bcm_pcs10g(rx, false));
    ASSERT_EQ(unread.build(), "");
    EXPECT_EQ(clock_count(unread), 0u);
  }
}

TEST(TorvexVHssiPcs10gHooks, HardIpCoreClockAndItsDerivedClockOutput) {
  // Lane rate 2 and core_clk_divider 3: the hook's base period 2000 ps (the creator's is 4000),
  // so period 8 x 2000 = 16000 ps at 500 MHz / 8 = 62.5 MHz; core_clk_out_sel 6: 6897 x 4. Source
  // 0, 0, 1: input 5989 (arc 5823 of the device data).
  HIP h;
  h.lane_rate = 2;
  h.divider = 3;
  h.out_sel = 6;
  for (const bool core_arc : {true, false}) {
    SCOPED_TRACE(core_arc);
    TORVEXV_HOST host(bcm_hip(h, core_arc));
    ASSERT_EQ(host.build(), "");
    // The hook's clock edge got its source from the input term visited at once; the core clock
    // term keeps the node the arcs gave it.
    EXPECT_TRUE(host.netlist().edges_without_source().empty());
    RBQ_NODE* core = host.onode(2, 10066);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 5989, core)), kaldo_arc(5823));
    EXPECT_EQ(host.edge_ids_into(core).size(), core_arc ? 2u : 1u);
    EXPECT_EQ(core_clock(host, core), (std::pair<std::string, std::string>{"-:16000", "62500000/1 Hz"}));
    RBQ_NODE* clock_out = host.onode(2, 6897);
    const std::vector<RBQ_EDGE*> out_edges = host.edges(core, clock_out);
    ASSERT_EQ(out_edges.size(), 1u);
    EXPECT_EQ(kaldo_cell_values(out_edges[0]), kaldo_arc(5825));
    EXPECT_EQ(clock_record(host, clock_out), (std::vector<int64_t>{4, 1, out_edges[0]->get_id()}));
    EXPECT_EQ(clock_count(host), 2u);
    // Update-only runs keep every id and add no clock.
    const std::vector<std::string> dump = dump_without_values(host);
    for (const uint32_t mode : {2u, 3u}) {
      ASSERT_EQ(host.update(mode), "");
      EXPECT_EQ(dump_without_values(host), dump);
      EXPECT_EQ(clock_count(host), 2u);
    }
  }
}

TEST(TorvexVHssiPcs10gHooks, HardIpWithoutSelectedSourceOrUnreadClockOutput) {
  HIP unselected;
  unselected.source = 1;
  TORVEXV_HOST none(bcm_hip(unselected, false));
  EXPECT_EQ(none.build(), "is_clock_input_type(input_type)");
  // 6897 not read: the core clock only.
  std::string design = bcm_hip(HIP{}, false);
  design.replace(design.find(torvexv_pin(3, "2.6897.0")), torvexv_pin(3, "2.6897.0").size(), "");
  TORVEXV_HOST unread(design);
  ASSERT_EQ(unread.build(), "");
  EXPECT_EQ(core_clock(unread, unread.onode(2, 10066)),
            (std::pair<std::string, std::string>{"-:8000", "125000000/1 Hz"}));
  EXPECT_EQ(clock_count(unread), 1u);
}

// ---------------------------------------------------------------------------------------------
// Exact texts

namespace {

// Maps that answer what the shipped ones never do, one case at a time.
enum BREAK_CASE {
  RX_SHARED_FIFO,
  TX_SHARED_ASYNC,
  TX_CLOCKED_WITHOUT_REGISTER,
  HIP_FIFO_SYNC,
  HIP_CLOCKED_WITHOUT_REGISTER,
  HIP_ASYNC_OUTPUT,
};
BREAK_CASE g_break = RX_SHARED_FIFO;

class BREAKING_VISITOR : public ZEP_TORVEXV_VISITOR {
 public:
  using ZEP_TORVEXV_VISITOR::ZEP_TORVEXV_VISITOR;
  void map_torvexv_hssi_rx_pcs10g_input_port(DB_INPUT_PORT_TYPE q, DB_BURIED_PORT_TYPE& b, DB_OUTPUT_PORT_TYPE& o,
                                             DB_INPUT_PORT_TYPE& ck) override {
    ZEP_TORVEXV_VISITOR::map_torvexv_hssi_rx_pcs10g_input_port(q, b, o, ck);
    if (g_break == RX_SHARED_FIFO && q == 9250) b = static_cast<DB_BURIED_PORT_TYPE>(112);
  }
  void map_torvexv_hssi_tx_pcs10g_input_port(DB_INPUT_PORT_TYPE q, DB_BURIED_PORT_TYPE& b, DB_OUTPUT_PORT_TYPE& o,
                                             DB_INPUT_PORT_TYPE& ck) override {
    ZEP_TORVEXV_VISITOR::map_torvexv_hssi_tx_pcs10g_input_port(q, b, o, ck);
    if (g_break == TX_SHARED_ASYNC && q == 3371) b = static_cast<DB_BURIED_PORT_TYPE>(234);
    if (g_break == TX_CLOCKED_WITHOUT_REGISTER && q == 6560) {
      o = static_cast<DB_OUTPUT_PORT_TYPE>(9960);
      ck = static_cast<DB_INPUT_PORT_TYPE>(453);
      b = DB_MAX_BURIED_PORT_TYPE;
    }
  }
  void map_torvexv_hssi_pcie_hip_output_port(DB_OUTPUT_PORT_TYPE p, DB_INPUT_PORT_TYPE& i, DB_INPUT_PORT_TYPE& ck,
                                             DB_BURIED_PORT_TYPE& b, bool& is_clock, bool& gen) override {
    ZEP_TORVEXV_VISITOR::map_torvexv_hssi_pcie_hip_output_port(p, i, ck, b, is_clock, gen);
    if (g_break == HIP_ASYNC_OUTPUT && p == 10115) b = static_cast<DB_BURIED_PORT_TYPE>(234);
  }
  void map_torvexv_hssi_pcie_hip_input_port(DB_INPUT_PORT_TYPE q, DB_BURIED_PORT_TYPE& b, DB_OUTPUT_PORT_TYPE& o,
                                            DB_INPUT_PORT_TYPE& ck, bool& flag) override {
    ZEP_TORVEXV_VISITOR::map_torvexv_hssi_pcie_hip_input_port(q, b, o, ck, flag);
    if (g_break == HIP_FIFO_SYNC && q == 9443) b = static_cast<DB_BURIED_PORT_TYPE>(235);
    if (g_break == HIP_CLOCKED_WITHOUT_REGISTER && q == 5919) {
      ck = static_cast<DB_INPUT_PORT_TYPE>(5979);
      b = DB_MAX_BURIED_PORT_TYPE;
    }
  }
};

const ZEP_FAMILY_CLASS* breaking_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[zep_family_class_of(48)].make = zep_make_visitor<BREAKING_VISITOR>;
  return s_classes;
}

std::string without(std::string design, const std::string& line) {
  const size_t at = design.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) design.erase(at, line.size());
  return design;
}

}  // namespace

TEST(TorvexVHssiPcs10gTexts, EveryTextOfTheBlocksInItsWording) {
  const std::string pipe = hssi_design("atom 2 752 top|pipe\n  in 6300 0 <- 1.116.0\n  out 7300 0\n" + param(8098, 0) +
                                       torvexv_pin(3, "2.7300.0"));
  struct CASE {
    std::string design;
    const char* text;
  };
  const CASE cases[] = {
      {without(rx10g(0, 0), param(7610, 0)), "Failed to get rd_clk_sel parameter"},
      {without(rx10g(0, 0), param(7603, 0)), "Failed to get master_clk_sel parameter"},
      {without(rx10g(0, 0), param(11804, 0)), "Failed to get iqtxrx_clkout_sel parameter"},
      {without(rx10g(0, 0), param(7623, 0)), "Failed to get rxfifo_mode parameter"},
      {without(tx10g(2), param(7699, 2)), "Failed to get wr_clk_sel parameter"},
      {without(tx10g(2), param(7672, 0)), "Failed to get master_clk_sel parameter"},
      {without(tx10g(2), param(7698, 0)), "Failed to get txfifo_mode parameter"},
      {without(tx10g(2), param(11821, 0)), "Failed to get iqtxrx_clkout_sel parameter"},
      {without(pipe, param(8098, 0)), "Failed to get mode parameter"},
      {without(hip(HIP{}), param(11872, 7)), "Failed to get core_clk_out_sel parameter"},
      {without(hip(HIP{}), param(11875, 0)), "Failed to get core_clk_sel parameter"},
      {without(hip(HIP{}), param(11874, 0)), "Failed to get core_clk_source parameter"},
      {without(hip(HIP{}), param(11876, 0)), "Failed to get enable_ch0_pclk_out parameter"},
      {without(hip(HIP{}), param(11877, 1)), "Failed to get enable_ch01_pclk_out parameter"},
      {without(hip(HIP{}), param(11873, 2)), "Failed to get core_clk_divider parameter"},
      {without(hip(HIP{}), param(11852, 1)), "Failed to get gen123_lane_rate_mode parameter"},
      // The hook reads the same parameters.
      {without(bcm_hip(HIP{}, true), param(11852, 1)), "Failed to get gen123_lane_rate_mode parameter"},
      {without(bcm_hip(HIP{}, true), param(11872, 7)), "Failed to get core_clk_out_sel parameter"},
      // A map that names an output the atom lacks; a hard IP without its core clock term.
      {without(rx10g(0, 0), "  out 7547 0\n"), "observable_oterm != NULL"},
      {without(hip(HIP{}), "  out 10069 0\n"), "observable_oterm != NULL"},
      {without(hip(HIP{}), "  out 10066 0\n"), "core_clk_oterm != NULL"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    TORVEXV_HOST host(c.design);
    EXPECT_EQ(host.build(), c.text);
  }
  // The checks of the maps' answers.
  const struct {
    BREAK_CASE what;
    std::string design;
    const char* text;
  } broken[] = {
      {RX_SHARED_FIFO, rx10g(0, 0), "reg_type == ::DB_BURIED_SYNC_DATA"},
      {TX_SHARED_ASYNC, tx10g(2), "reg_type == DB_PHASE_COMP_FIFO || reg_type == DB_BURIED_SYNC_DATA"},
      {TX_CLOCKED_WITHOUT_REGISTER, tx10g(2), "reg_type != ::DB_MAX_BURIED_PORT_TYPE"},
      {HIP_FIFO_SYNC, hip(HIP{}),
       "buried_port_type == ::DB_PHASE_COMP_FIFO || buried_port_type == DB_BURIED_ASYNC_DATA"},
      {HIP_CLOCKED_WITHOUT_REGISTER, hip(HIP{}), "buried_port_type != ::DB_MAX_BURIED_PORT_TYPE"},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.text);
    g_break = c.what;
    TORVEXV_HOST host(c.design);
    host.use_classes(breaking_classes());
    EXPECT_EQ(host.build(), c.text);
  }
}

// ---------------------------------------------------------------------------------------------
// The shipped transceiver example's 10G PCS, PIPE and hard IP section (examples/torvexv_hssi.fx)

namespace {

std::string hssi_example() { return std::string(ZEP_EXAMPLE_DIR) + "/torvexv_hssi.fx"; }

}  // namespace

TEST(TorvexVHssiPcs10gExample, SectionAtItsKeyPoints) {
  TORVEXV_HOST host(hssi_example());
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  // RX: rd_clk_sel 1, master_clk_sel 2: the registers on 3363 (arcs 5804, 5805); 9916 from 9258.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(100, 3363, host.onode(100, 4599))), kaldo_arc(5804));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(100, 3363, host.onode(100, 7530))), kaldo_arc(5805));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(100, 9250, host.onode(100, 7547))), kaldo_arc(5806));
  RBQ_NODE* rx_clock = host.onode(100, 9916);
  EXPECT_EQ(clock_record(host, rx_clock),
            (std::vector<int64_t>{1, 1, host.edge_from(100, 9258, rx_clock)->get_id()}));
  // TX: its clock input 6455 from the RX clock output; write clock 453 (arcs 5814, 5815).
  EXPECT_EQ(host.edges(rx_clock, host.inode(101, 6455)).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(101, 453, host.onode(101, 9960))), kaldo_arc(5814));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(101, 453, host.onode(101, 7547))), kaldo_arc(5815));
  RBQ_NODE* tx_clock = host.onode(101, 9958);
  EXPECT_EQ(clock_record(host, tx_clock),
            (std::vector<int64_t>{1, 1, host.edge_from(101, 6455, tx_clock)->get_id()}));
  // PIPE: a bare node.
  EXPECT_EQ(host.onode(102, 7300)->fanin_edges_size(), 0u);
  EXPECT_EQ(host.inode(102, 6300), nullptr);
  // The hard IP built by its creator: 8000 ps core clock, 6897 divided by 8.
  RBQ_NODE* core = host.onode(103, 10066);
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, core);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(kaldo_in_clocks(info), std::vector<std::string>{"-:8000"});
  EXPECT_EQ(clock_record(host, host.onode(103, 6897)).at(0), 8);
  EXPECT_EQ(host.onode(103, 10065)->fanin_edges_size(), 1u);
  // The hard IP built from its arcs: the hook's 16000 ps core clock from 5989, 6897 divided by 4.
  RBQ_NODE* arcs_core = host.onode(104, 10066);
  ASSERT_NE(arcs_core, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(104, 5989, arcs_core)), kaldo_arc(5823));
  const RBQ_PLL_CLOCK_INFO* arcs_info = kaldo_clock_info(host, arcs_core);
  ASSERT_NE(arcs_info, nullptr);
  EXPECT_EQ(kaldo_in_clocks(arcs_info), std::vector<std::string>{"-:16000"});
  EXPECT_EQ(clock_record(host, host.onode(104, 6897)).at(0), 4);
  // The channel's four and this section's six.
  EXPECT_EQ(hssi_clock_records_in(host.netlist(), 1, 99) + hssi_clock_records_in(host.netlist(), 100, 199), 10u);
}

TEST(TorvexVHssiPcs10gExample, UpdateOnlyRunsRebuildAndInterconnects) {
  expect_update_only_runs_rewrite_the_delays(
      hssi_example(), {{100, 9258, 9916, 15801, 5801}, {103, 5989, 10066, 15823, 5823}}, [](KALDO_HOST& host) {
        EXPECT_EQ(hssi_clock_records_in(host.netlist(), 1, 99) + hssi_clock_records_in(host.netlist(), 100, 199), 10u);
        EXPECT_TRUE(host.netlist().edges_without_source().empty());
      });
  expect_rebuild_equals_fresh_build(
      hssi_example(), {{"rx 10G arc", zep_set_arc(100, GNR_ARC_IO, 9258, 9916, 777, 77), {100}},
                       {"hard IP arc", zep_set_arc(103, GNR_ARC_IO, 5989, 10066, 888, 88), {103}}});
  expect_interconnect_update_rewrites_the_interconnect_delays_only(hssi_example(), 101, 3371);
}

TEST(TorvexVHssiPcieHip, OutputRegisterTypeWithoutClockIsAnAsynchronousIoPort) {
  // A map that gives an output a register type other than the FIFO's and no clock: the IO-port
  // node with the two records in the node form.
  g_break = HIP_ASYNC_OUTPUT;
  TORVEXV_HOST host(hip(HIP{}));
  host.use_classes(breaking_classes());
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* node = host.onode(2, 10115);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_io_port());
  EXPECT_EQ(node->fanin_edges_size(), 0u);
  const std::string id = std::to_string(node->get_id());
  const std::vector<std::string> records = hssi_records_of(host, 2);
  ASSERT_EQ(records.size(), 4u);  // then the two of the asynchronous inputs' node
  EXPECT_EQ(std::vector<std::string>(records.begin(), records.begin() + 2),
            (std::vector<std::string>{"3 " + id + " 0 20000", "4 " + id + " 0 -10000"}));
}
