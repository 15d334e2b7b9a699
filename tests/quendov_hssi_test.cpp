// The QuendoV transceiver creators: the interface blocks 552, 550, 538, 551 and 549 with their port
// maps, the PCI Express hard IP with its core clock (the creator and the clock builder of the
// clock-constraint pass), the memory-mapped block's asynchronous register ports after its
// model-arc build, and the shipped channel (examples/quendov_hssi.fx) through the exports. Delays
// are worked from the transceiver catalogue: arc n has maximum 10000 + n and minimum n; a register
// value is 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "example_test_support.h"
#include "quendov_test_support.h"
#include "torvexv_test_support.h"
#include "zep_torvexv_hssi_decode.h"

namespace {

std::string example_path() { return std::string(ZEP_EXAMPLE_DIR) + "/quendov_hssi.fx"; }

// The example's text, for variants.
std::string example_text() {
  std::ifstream in(example_path());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text with `from` (which must be there) replaced by `to`.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The example with the hard IP's parameter `id` set to `value`.
std::string with_parameter(const std::string& text, int id, int from, int to) {
  return with(text, "  p enum " + std::to_string(id) + " " + std::to_string(from) + "\n",
              "  p enum " + std::to_string(id) + " " + std::to_string(to) + "\n");
}

RBQ_NODE* named(QUENDOV_HOST& host, const std::string& name) { return host.netlist().find_node_by_name(name.c_str()); }
std::string id(const RBQ_NODE* node) { return std::to_string(node->get_id()); }

// A core clock as "atom period hertz multiply divide duty", with its one in-clock and no edge.
std::string core_clock(QUENDOV_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  if (info == nullptr || info->get_in_clk_periods().size() != 1) return "none";
  const RBQ_IN_CLK_PERIOD& p = info->get_in_clk_periods()[0];
  EXPECT_EQ(p.edge_id, RBQ_NO_ID);
  return std::to_string(info->m_atom_id) + " " + std::to_string(p.period_ps) + " " +
         p.frequency.get_hertz().to_string() + " " + std::to_string(info->multiply_period_by) + " " +
         std::to_string(info->divide_period_by) + " " + info->duty_cycle.to_string();
}

// The clock records of the blocks of this suite (atoms below 200; the example's clock blocks from
// 201 on have their own suite).
size_t clock_count(QUENDOV_HOST& host) { return hssi_clock_records_in(host.netlist(), 0, 199); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Port maps

TEST(QuendoVHssi, OutputMapsAtTheEdgesOfTheirRanges) {
  using MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&, DB_BURIED_PORT_TYPE&, bool&);
  const MAP m552 = &ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_552_output_port;
  const MAP m550 = &ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_550_output_port;
  const MAP m538 = &ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_538_output_port;
  struct CASE {
    MAP map;
    int32_t port;
    int32_t input;
    int32_t buried;
    bool is_clock;
  };
  const CASE cases[] = {
      {m552, 7774, 6864, 287, false}, {m552, 7822, 6869, 287, false}, {m552, 7823, 6870, 287, true},
      {m552, 7824, 6871, 287, false}, {m552, 7830, 6877, 287, false}, {m552, 7831, 6867, 287, false},
      {m552, 7832, 6868, 287, false}, {m552, 7833, 6824, 287, true},  {m552, 7821, 9662, 287, false},
      {m552, 7782, 9662, 287, false}, {m550, 7782, 6825, 287, false}, {m550, 7783, 9662, 287, false},
      {m550, 7784, 9662, 287, false}, {m550, 7785, 6841, 287, false}, {m550, 7792, 6848, 287, false},
      {m550, 7793, 6849, 287, true},  {m550, 7794, 6850, 287, false}, {m550, 7800, 6856, 287, false},
      {m550, 7801, 6828, 287, false}, {m550, 7810, 6837, 287, false}, {m550, 7811, 6824, 287, true},
      {m550, 7812, 6838, 287, false}, {m550, 7814, 6840, 287, false}, {m550, 7815, 6857, 287, false},
      {m550, 7816, 6858, 287, false}, {m550, 7817, 9662, 287, false}, {m538, 7666, 6670, 287, false},
      {m538, 7667, 9662, 287, false}, {m538, 7668, 6497, 287, false}, {m538, 7670, 6659, 287, false},
      {m538, 7671, 6660, 287, false}, {m538, 7672, 6674, 287, false}, {m538, 7673, 6661, 287, true},
      {m538, 7674, 6662, 287, true},  {m538, 7675, 6663, 287, false}, {m538, 7676, 6676, 287, false},
      {m538, 7685, 6676, 287, false}, {m538, 7689, 6676, 287, false}, {m538, 7677, 6677, 287, false},
      {m538, 7686, 6677, 287, false}, {m538, 7690, 6677, 287, false}, {m538, 7678, 9662, 287, false},
      {m538, 7679, 6664, 287, false}, {m538, 7683, 6668, 287, false}, {m538, 7684, 6669, 287, true},
      {m538, 7687, 9662, 287, false}, {m538, 7688, 6673, 287, true},  {m538, 7693, 6650, 287, false},
      {m538, 7694, 6652, 287, false}, {m538, 7696, 6654, 287, false}, {m538, 7697, 6678, 287, false},
      {m538, 7698, 6679, 287, false}, {m538, 7700, 6672, 287, false}, {m538, 7699, 9662, 234, false},
      {m538, 7701, 9662, 234, false}, {m538, 7702, 9662, 234, false}, {m538, 7703, 9662, 287, false},
  };
  QUENDOV_HOST host(example_path());
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    for (const CASE& c : cases) {
      SCOPED_TRACE(c.port);
      DB_INPUT_PORT_TYPE input = DB_CLOCK;
      DB_BURIED_PORT_TYPE b = static_cast<DB_BURIED_PORT_TYPE>(1);
      bool is_clock = !c.is_clock;
      (v.*c.map)(static_cast<DB_OUTPUT_PORT_TYPE>(c.port), input, b, is_clock);
      EXPECT_EQ(std::make_tuple(static_cast<int32_t>(input), static_cast<int32_t>(b), is_clock),
                std::make_tuple(c.input, c.buried, c.is_clock));
    }
    // The observable block's input map: 6675 is asynchronous on 7610, nothing else is mapped.
    for (const auto& [port, b, observable] : {std::tuple{6675, 234, 7610}, std::tuple{6674, 287, 10382},
                                              std::tuple{6676, 287, 10382}}) {
      DB_BURIED_PORT_TYPE got_b = static_cast<DB_BURIED_PORT_TYPE>(1);
      DB_OUTPUT_PORT_TYPE got_o = static_cast<DB_OUTPUT_PORT_TYPE>(1);
      v.map_quendov_hssi_block_538_input_port(static_cast<DB_INPUT_PORT_TYPE>(port), got_b, got_o);
      EXPECT_EQ(std::make_pair(static_cast<int32_t>(got_b), static_cast<int32_t>(got_o)), std::make_pair(b, observable))
          << port;
    }
  }), "");
}

// ---------------------------------------------------------------------------------------------
// The shipped channel

TEST(QuendoVHssiExample, InterfaceBlocksAtTheirKeyPoints) {
  QUENDOV_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  // 552: 7774 and the clocks 7823 and 7833 carry the atom's arcs; 7824 a zero delay.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(3, 6864, host.onode(3, 7774))), kaldo_arc(5101));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(3, 6870, host.onode(3, 7823))), kaldo_arc(5102));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(3, 6824, host.onode(3, 7833))), kaldo_arc(5103));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(3, 6871, host.onode(3, 7824))), kaldo_same4(0, 0));
  // 550: 7782 from 6825 with the atom's arc, the clocks 7793 and 7811, 7785 zero, 7783 bare.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 6825, host.onode(6, 7782))), kaldo_arc(5111));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 6849, host.onode(6, 7793))), kaldo_arc(5112));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 6824, host.onode(6, 7811))), kaldo_arc(5113));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 6841, host.onode(6, 7785))), kaldo_same4(0, 0));
  ASSERT_NE(host.onode(6, 7783), nullptr);
  EXPECT_EQ(host.onode(6, 7783)->fanin_edges_size(), 0u);
  // 551 and 549: zero-delay clock edges 6815 -> 7773, 6862 -> 7819 and 6817 -> 7777.
  for (const auto& [atom, input, output] : {std::tuple{4u, 6815, 7773}, std::tuple{4u, 6862, 7819},
                                            std::tuple{5u, 6815, 7773}, std::tuple{5u, 6817, 7777}}) {
    SCOPED_TRACE(output);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(atom, input, host.onode(atom, output))), kaldo_same4(0, 0));
  }
  // 538: 6670 -> 7666 and the clock 6661 -> 7673 with zero delays; the asynchronous output 7699
  // an IO-port node with the node-form records (flag 0x1), the input 6675 into the IO-port node of
  // 7610 with the edge-form records (flag 0x2).
  EXPECT_EQ(kaldo_cell_values(host.edge_from(7, 6670, host.onode(7, 7666))), kaldo_same4(0, 0));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(7, 6661, host.onode(7, 7673))), kaldo_same4(0, 0));
  RBQ_NODE* async_out = host.onode(7, 7699);
  RBQ_NODE* observable = host.onode(7, 7610);
  ASSERT_TRUE(async_out != nullptr && observable != nullptr);
  EXPECT_TRUE(async_out->is_io_port());
  EXPECT_TRUE(observable->is_io_port());
  EXPECT_EQ(async_out->get_flags() & 0x3u, 0x1u);
  EXPECT_EQ(observable->get_flags() & 0x3u, 0x2u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(7, 6675, observable)), kaldo_same4(0, 0));
  EXPECT_EQ(hssi_records_of(host, 7),
            (std::vector<std::string>{"3 " + id(async_out) + " 0 20000", "4 " + id(async_out) + " 0 -10000",
                                      "3 0 " + id(observable) + " 20000", "4 0 " + id(observable) + " -10000"}));
}

TEST(QuendoVHssiExample, HardIpCoreClockRegistersAndBuriedRegister) {
  QUENDOV_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  // gen12_lane_rate_mode 1, core_clk_divider 0, core_clk_out_sel 1: 2000 x 4 x 2 = 16000 ps, and
  // 500 MHz (the frequency of 2000 ps) divided by 4 and by 2: 62.5 MHz. A clock source: no edge in.
  RBQ_NODE* core = host.onode(8, 6897);
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->fanin_edges_size(), 0u);
  EXPECT_EQ(core_clock(host, core), "8 16000 62500000/1 1 1 50/100");
  EXPECT_EQ(clock_count(host), 1u);
  // 6958 and 6959: registers of sync data 235 on the clock 5979 (row 5979 -> 235). Their cell
  // delays go on the fanout edges the registers have when they are built: none in a full build
  // (the readers' edges arrive later), the rows 235 -> 6958 and 235 -> 6959 in an update-only run.
  for (const auto& [output, arc] : {std::pair{6958, 5134}, std::pair{6959, 5135}}) {
    SCOPED_TRACE(output);
    RBQ_NODE* reg = host.onode(8, output);
    kaldo_expect_micro_delays(reg, 235);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 5979, reg)), kaldo_arc(5131));
    ASSERT_EQ(reg->fanout_edges_size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.netlist().get_edge_by_id(*reg->begin_fanout())), kaldo_same4(0, 0));
  }
  ASSERT_EQ(host.update(2), "");
  for (const auto& [output, arc] : {std::pair{6958, 5134}, std::pair{6959, 5135}}) {
    RBQ_NODE* reg = host.onode(8, output);
    EXPECT_EQ(kaldo_cell_values(host.netlist().get_edge_by_id(*reg->begin_fanout())), kaldo_arc(arc)) << output;
  }
  // The buried register: clocked from 5979, fed by 6084 and 6085 with their rows.
  RBQ_NODE* buried = named(host, "top|pcie~BURIED_SYNC_DATA1");
  kaldo_expect_micro_delays(buried, 235);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 5979, buried)), kaldo_arc(5131));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 6084, buried)), kaldo_arc(5132));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 6085, buried)), kaldo_arc(5133));
  EXPECT_EQ(host.onode(8, 6900)->fanin_edges_size(), 0u);
}

TEST(QuendoVHssiExample, MemoryMappedBlockGetsItsAsynchronousPortsAfterTheModelArcBuild) {
  QUENDOV_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* in = named(host, "top|zubt~BURIED_ASYNC_DATA_IN");
  RBQ_NODE* out = named(host, "top|zubt~BURIED_ASYNC_DATA_OUT");
  ASSERT_TRUE(in != nullptr && out != nullptr);
  EXPECT_TRUE(in->is_io_port());
  EXPECT_TRUE(out->is_io_port());
  // The edge form on the input node, the node form on the output node.
  EXPECT_EQ(hssi_records_of(host, 9),
            (std::vector<std::string>{"3 0 " + id(in) + " 20000", "4 0 " + id(in) + " -10000",
                                      "3 " + id(out) + " 0 20000", "4 " + id(out) + " 0 -10000"}));
  // The listed inputs 3363, 3350 and 3353 feed the input node with zero delays; 3351 does not.
  EXPECT_EQ(host.edge_types_into(in), (std::vector<int32_t>{3363, 3350, 3353}));
  for (int32_t q : {3363, 3350, 3353}) EXPECT_EQ(kaldo_cell_values(host.edge_from(9, q, in)), kaldo_same4(0, 0)) << q;
  EXPECT_EQ(host.inode(9, 3351), nullptr);
  // 3353 has no arc: only the queued edge reaches its source, the pin csr, which is built.
  ASSERT_NE(host.onode(10, 116), nullptr);
  EXPECT_EQ(host.edges(host.onode(10, 116), host.inode(9, 3353)).size(), 1u);
  // The output node feeds both listed outputs, next to their arcs (200/100 and 400/300 ps).
  for (const auto& [output, input, max, min] : {std::tuple{4577, 3363, 200, 100}, std::tuple{4619, 3350, 400, 300}}) {
    SCOPED_TRACE(output);
    RBQ_NODE* term = host.onode(9, output);
    ASSERT_EQ(host.edges(out, term).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edges(out, term)[0]), kaldo_same4(0, 0));
    EXPECT_EQ(host.edges(out, term)[0]->get_edge_type(), 9662);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(9, input, term)), kaldo_same4(max, min));
  }
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
}

TEST(QuendoVHssiExample, UpdateOnlyRunsKeepEveryIdAndAddNothing) {
  expect_update_only_runs_rewrite_the_delays(
      example_path(), {{3, 6864, 7774, 15101, 5101}, {6, 6825, 7782, 15111, 5111}, {3, 6870, 7823, 15102, 5102}},
      [](KALDO_HOST& host) {
        EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 1u + 9u);  // and the clock blocks (201-209)
        EXPECT_EQ(hssi_records_of(host, 7).size(), 4u);
        EXPECT_EQ(hssi_records_of(host, 9).size(), 4u);
        EXPECT_TRUE(host.netlist().edges_without_source().empty());
      });
}

TEST(QuendoVHssiExample, RebuildEqualsAFreshBuildAndInterconnectsUpdate) {
  expect_rebuild_equals_fresh_build(
      example_path(), {{"552 arc", zep_set_arc(3, GNR_ARC_IO, 6864, 7774, 777, 77), {3}},
                       {"hard IP clock row", zep_set_arc(8, GNR_ARC_IB, 5979, 235, 888, 88), {8}},
                       {"550 and 538", zep_set_arc(6, GNR_ARC_IO, 6849, 7793, 999, 99), {6, 7}}});
  expect_interconnect_update_rewrites_the_interconnect_delays_only(example_path(), 3, 6864);
}

// ---------------------------------------------------------------------------------------------
// The hard IP's decoding

TEST(QuendoVHssiPcie, CoreClockOfEachSetting) {
  // (gen12_lane_rate_mode, core_clk_divider, core_clk_out_sel) -> period and hertz: P0 of 4000 or
  // 2000 ps (250 or 500 MHz), D of 4, 8, 16, 1, 2, S of 1 or 2.
  struct CASE {
    int lane, divider, out_sel;
    const char* clock;
  };
  const CASE cases[] = {
      {1, 0, 1, "8 16000 62500000/1 1 1 50/100"},  {0, 3, 0, "8 4000 250000000/1 1 1 50/100"},
      {0, 2, 1, "8 128000 7812500/1 1 1 50/100"}, {1, 4, 0, "8 4000 250000000/1 1 1 50/100"},
      {0, 1, 0, "8 32000 31250000/1 1 1 50/100"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.clock);
    std::string text = with_parameter(example_text(), 3541, 1, c.lane);
    text = with_parameter(text, 3550, 0, c.divider);
    text = with_parameter(text, 3549, 1, c.out_sel);
    QUENDOV_HOST host(text);
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(core_clock(host, host.onode(8, 6897)), c.clock);
  }
}

TEST(QuendoVHssiPcie, DecodingAndSourceChecksInTheirWording) {
  struct CASE {
    int id, from, to;
    const char* text;
  };
  const CASE cases[] = {
      {3550, 0, 5, "Invalid CORE_CLK_DIVIDER setting."},
      {3549, 1, 2, "Invalid CORE_CLK_OUT_SEL setting."},
      {3541, 1, 2, "Invalid GEN12_LANE_RATE_MODE"},
      // Source 0 with the channel-0 clock off: the channel-01 setting must be 0 or 1.
      {3553, 1, 2, "Invalid HD_ORBPE2_HIP_TOP_ENABLE_CH01_PCLK_OUT parameter."},
      {3553, 1, 0, ""},
      {3551, 0, 1, ""},
      {3551, 0, 2, "PCLK is invalid clock source for coreclk."},
      {3551, 0, 3, "Unknown clock source for coreclk."},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    QUENDOV_HOST host(with_parameter(example_text(), c.id, c.from, c.to));
    EXPECT_EQ(host.build(), c.text);
  }
  // With the channel-0 clock on, the same channel-01 setting is accepted; so is source 1 with it.
  std::string ch0 = with_parameter(with_parameter(example_text(), 3552, 0, 1), 3553, 1, 2);
  QUENDOV_HOST accepted(ch0);
  EXPECT_EQ(accepted.build(), "");
  QUENDOV_HOST source1(with_parameter(with_parameter(example_text(), 3551, 0, 1), 3553, 1, 2));
  EXPECT_EQ(source1.build(), "");
  // The decode functions the creator and the clock builder share.
  EXPECT_EQ(zep_quendov_pcie_hip_base_period(0), 4000);
  EXPECT_EQ(zep_quendov_pcie_hip_base_period(1), 2000);
  const int32_t dividers[] = {4, 8, 16, 1, 2};
  for (uint32_t v = 0; v < 5; ++v) EXPECT_EQ(zep_quendov_pcie_hip_core_clock_divider(v), dividers[v]);
  EXPECT_EQ(zep_quendov_pcie_hip_output_divider(0), 1);
  EXPECT_EQ(zep_quendov_pcie_hip_output_divider(1), 2);
}

TEST(QuendoVHssiPcie, LaneRateModeIsCheckedOnlyForAConnectedCoreClockInABuild) {
  const std::string lane2 = with_parameter(example_text(), 3541, 1, 2);
  // The core clock's reader removed: 6897 is not connected, the invalid mode is not read.
  QUENDOV_HOST unread(with(lane2, "  in 117 0 <- 8.6897.0\n", "  in 117 0 <- 1.116.0\n"));
  EXPECT_EQ(unread.build(), "");
  EXPECT_EQ(clock_count(unread), 0u);
  // An update-only run after a valid build does not decode it either.
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    QUENDOV_HOST host(example_path());
    ASSERT_EQ(host.build(), "");
    GNR_ATOM_PARAM lane;
    lane.kind = GNR_PARAM_ENUM;
    lane.id = 3541;
    lane.value = 2;
    host.atom(8)->set_param(lane);
    EXPECT_EQ(host.update(mode), "");
    EXPECT_EQ(clock_count(host), 1u);
  }
}

TEST(QuendoVHssiPcie, ParameterTextsInTheirReadingOrder) {
  const std::pair<int, const char*> cases[] = {
      {3763, "Failed to get core_clk_sel parameter"},
      {3549, "Failed to get core_clk_out_sel parameter"},
      {3550, "Failed to get core_clk_divider parameter"},
      {3551, "Failed to get core_clk_source parameter"},
      {3552, "Failed to get enable_ch0_pclk_out parameter"},
      {3553, "Failed to get enable_ch01_pclk_out parameter"},
      {3541, "Failed to get gen12_lane_rate_mode parameter"},
  };
  const std::string text = example_text();
  for (const auto& [parameter, message] : cases) {
    SCOPED_TRACE(message);
    const size_t at = text.find("  p enum " + std::to_string(parameter) + " ");
    ASSERT_NE(at, std::string::npos);
    std::string dropped = text;
    dropped.erase(at, dropped.find('\n', at) - at + 1);
    QUENDOV_HOST host(dropped);
    EXPECT_EQ(host.build(), message);
  }
}

// ---------------------------------------------------------------------------------------------
// The hard IP built from its timing arcs: the clock builder of the clock-constraint pass

namespace {

// The hard IP (atom 8) built from the timing manager's arcs: 5979 to its core clock output 6897.
std::string bcm_pcie(const std::string& text) {
  return text + "tm bcm 8\ntm arc 8 in.5979.0 out.6897.0 u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10\n";
}

}  // namespace

TEST(QuendoVHssiPcie, ClockBuilderGivesTheModelledCoreClockOutputItsClock) {
  QUENDOV_HOST host(bcm_pcie(example_text()));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* core = host.onode(8, 6897);
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core_clock(host, core), "8 16000 62500000/1 1 1 50/100");
  EXPECT_EQ(named(host, "top|pcie~BURIED_SYNC_DATA1"), nullptr);  // not the creator's build
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
  // Update-only runs attach nothing.
  for (const uint32_t mode : {2u, 3u}) {
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(clock_count(host), 1u);
  }
}

TEST(QuendoVHssiPcie, ClockBuilderValidatesEveryTermBeforeLookingAtTheOutput) {
  // Unlike the creator, the builder reads the lane-rate mode even when 6897 is not connected.
  const std::string unread = with(with_parameter(example_text(), 3541, 1, 2), "  in 117 0 <- 8.6897.0\n",
                                  "  in 117 0 <- 1.116.0\n");
  QUENDOV_HOST host(bcm_pcie(unread));
  EXPECT_EQ(host.build(), "Invalid GEN12_LANE_RATE_MODE");
  // Connected and valid, but the node of 6897 missing: its own text.
  QUENDOV_HOST direct(example_path());
  EXPECT_EQ(direct.with_visitor(
                [&](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_pcie_hip_clock_constraint(direct.atom(8)); }),
            "clk_out_rbq_node != NULL");
  EXPECT_EQ(direct.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.add_quendov_pcie_hip_clock_constraint(nullptr); }),
            "gnr_node != 0");
}

// ---------------------------------------------------------------------------------------------
// Frame, edge cases and texts

TEST(QuendoVHssi, PcsPmaClockEdgesNeedADrivenInputAndFailWhenTheyCannotBeMade) {
  // 551 with 6815 unconnected: 7773 a node without an edge.
  QUENDOV_HOST unconnected(with(example_text(), "  in 6815 0 <- 3.7833.0\n", ""));
  ASSERT_EQ(unconnected.build(), "");
  ASSERT_NE(unconnected.onode(4, 7773), nullptr);
  EXPECT_EQ(unconnected.onode(4, 7773)->fanin_edges_size(), 0u);
  // 549 with 6817 connected but its dependency denied: the edge cannot be made.
  QUENDOV_HOST denied(
      with(example_text(), "atom 5 549 top|rx_pma\n", "atom 5 549 top|rx_pma\n  dep 6817 0 7777 0 0\n"));
  EXPECT_EQ(denied.build(), "clk_edge != NULL");
}

TEST(QuendoVHssi, WaitingEdgeTowardATermWithoutNodeIsRemovedWithTheWarning) {
  // 551's 7819 unread: the creator gives it no node; the waiting edge is removed. (Its clock
  // inputs are left out, so that the direct call queues no edge of its own.)
  std::string text = with(example_text(), "  in 117 0 <- 4.7819.0\n", "  in 117 0 <- 1.116.0\n");
  text = with(with(text, "  in 6815 0 <- 3.7833.0\n", ""), "  in 6862 0 <- 3.7823.0\n", "");
  QUENDOV_HOST host(text);
  const size_t edges = host.netlist().num_edges();
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    RBQ_EDGE* edge = v.get_netlist()->create_edge(DB_MAX_INPUT_PORT_TYPE);
    v.build_quendov_hssi_clock_block_551(host.atom(4), host.oterm(4, 7819), edge);
  }), "");
  EXPECT_EQ(host.onode(4, 7819), nullptr);
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_7819[0]").size(), 1u);
  EXPECT_EQ(host.netlist().num_edges(), edges);
}

TEST(QuendoVHssi, HardIpDataEdgeThatCannotBeMadeStopsTheRun) {
  // The data edge 6084 -> BURIED_SYNC_DATA1 gone after the build: the update-only run cannot find
  // it, and the missing edge is an internal error that ends the run.
  QUENDOV_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* buried = named(host, "top|pcie~BURIED_SYNC_DATA1");
  RBQ_EDGE* edge = host.edge_from(8, 6084, buried);
  ASSERT_NE(edge, nullptr);
  host.netlist().delete_edge(edge);
  EXPECT_EQ(host.update(2), "edge != NULL");
}

TEST(QuendoVHssi, EntryChecksAndPostProcessorTextsInTheirWording) {
  QUENDOV_HOST host(example_path());
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    using CREATOR = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*);
    for (CREATOR c : {&ZEP_RECURSIVE_VISITOR::build_quendov_hssi_block_552,
                      &ZEP_RECURSIVE_VISITOR::build_quendov_hssi_block_550,
                      &ZEP_RECURSIVE_VISITOR::build_quendov_hssi_observable_block_538,
                      &ZEP_RECURSIVE_VISITOR::build_quendov_hssi_clock_block_549,
                      &ZEP_RECURSIVE_VISITOR::build_quendov_hssi_clock_block_551,
                      &ZEP_RECURSIVE_VISITOR::build_quendov_pcie_hip}) {
      EXPECT_EQ(zep_internal_error_of([&] { (v.*c)(nullptr, nullptr, nullptr); }), "gnr_node != 0");
      EXPECT_EQ(zep_internal_error_of([&] { (v.*c)(host.atom(3), nullptr, nullptr); }), "original_oterm != 0");
    }
    EXPECT_EQ(zep_internal_error_of([&] { v.postprocess_quendov_hssi_zubt(nullptr); }), "gnr_node != 0");
  }), "");
}

TEST(QuendoVHssi, ConnectedObservableOutputKeepsItsNodeInEveryMode) {
  // 7610 read by a pin: the output pass gives it a combinational node (no map entry), which the
  // input 6675 feeds in a full build; an update-only run keeps that node instead of asking for an
  // IO-port node on it, and so succeeds where the build did.
  const std::string text = example_text() + "atom 60 221 top|pin60\n  bit 5\n  in 117 0 <- 7.7610.0\n  out 116 0\n";
  QUENDOV_HOST host(text);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* observable = host.onode(7, 7610);
  ASSERT_NE(observable, nullptr);
  EXPECT_FALSE(observable->is_io_port());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(7, 6675, observable)), kaldo_same4(0, 0));
  const RBQ_NODE* async_out = host.onode(7, 7699);
  EXPECT_EQ(hssi_records_of(host, 7),
            (std::vector<std::string>{"3 " + id(async_out) + " 0 20000", "4 " + id(async_out) + " 0 -10000"}));
  const std::vector<std::string> shape = dump_without_values(host);
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), shape);
    EXPECT_EQ(hssi_records_of(host, 7).size(), 2u);
  }
}

TEST(QuendoVHssi, ObservableInputWithoutItsOutputTermStopsTheRun) {
  QUENDOV_HOST host(with(example_text(), "  out 7610 0\n", ""));
  EXPECT_EQ(host.build(), "observable_oterm != NULL");
}
