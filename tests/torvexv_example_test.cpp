// The shipped TorvexV example (examples/torvexv.fx) through the four exports: a full build checked
// at its key points, update-only runs after a change of device data, an incremental rebuild that
// equals a full build of the changed design, and an interconnect update. Values are worked out
// from the catalogue: an arc's maximum is 10000 + its number and its minimum the number, a
// register's timing value 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "example_test_support.h"
#include "torvexv_test_support.h"

namespace {

std::string example_path() { return std::string(ZEP_EXAMPLE_DIR) + "/torvexv.fx"; }

// The one edge from one node to another.
RBQ_EDGE* edge_between(TORVEXV_HOST& host, const RBQ_NODE* src, const RBQ_NODE* dst) {
  std::vector<RBQ_EDGE*> e = host.edges(src, dst);
  EXPECT_EQ(e.size(), 1u);
  return e.empty() ? nullptr : e[0];
}

}  // namespace

TEST(TorvexVExample, FullBuildAtItsKeyPoints) {
  TORVEXV_HOST host(example_path());
  host.design().set_switch("zep_show_illegal_delay_debug_message", "on");
  host.design().install();
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.netlist().is_built());
  EXPECT_EQ(host.debug_lines_with("Illegal delay").size(), 0u);
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  EXPECT_EQ(host.debug_lines_with("Warning: no timing node for OPORT_10[0] of top|ff_off").size(), 1u);
  EXPECT_EQ(host.debug_lines_with("Warning: NULL oterm for observable input DFF OPORT_125 with port index 0").size(), 1u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});

  // The RAM block: the write enable's register (89) feeds port A's output register (bb 86 90);
  // the read enable's (101) port B's and the ECC status's; the core clock enable of port B.
  RBQ_NODE* ram_a = host.onode(270, 41);
  ASSERT_NE(ram_a, nullptr);
  EXPECT_TRUE(ram_a->is_reg_or_latch());
  EXPECT_EQ(kaldo_cell_values(edge_between(host, host.onode(270, 118), ram_a)), kaldo_arc(6045));
  EXPECT_EQ(kaldo_cell_values(edge_between(host, host.onode(270, 120), host.onode(270, 42))), kaldo_arc(6047));
  EXPECT_EQ(kaldo_cell_values(edge_between(host, host.onode(270, 120), host.onode(270, 513))), kaldo_arc(6048));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(270, 42, host.onode(270, 128))), kaldo_arc(6043));
  EXPECT_EQ(host.edges(host.onode(270, 121), ram_a).size(), 0u);  // port A returns the old data

  // The register reached by the clock pad through its interconnect (ic 44/14).
  RBQ_NODE* ff_q = host.onode(11, 10);
  ASSERT_NE(ff_q, nullptr);
  EXPECT_EQ(ff_q->get_micro_delay(RBQ_TCO), torvexv_ptv(28, 7));
  EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(ff_q)).min[0], 209);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(11, 7, ff_q)), kaldo_arc(201));
  const RBQ_EDGE* ic = host.netlist().get_edge_by_id(*host.inode(11, 7)->begin_fanin());
  EXPECT_EQ(ic->get_src_node_id(), host.onode(1, 116)->get_id());
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 44);
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MIN, 3), 14);
  // The LUT's negative-unate input, the preset register, the register that is not timed.
  const RBQ_EDGE* negative = host.edge_from(10, 13, host.onode(10, 9));
  EXPECT_EQ(kaldo_cell_values(negative), kaldo_arc(102));
  EXPECT_EQ(negative->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 1, host.onode(12, 10))),
            kaldo_same4(10208 + torvexv_ptv(28, 17), 208 + torvexv_ptv(28, 17)));
  EXPECT_EQ(host.onode(13, 10), nullptr);
  EXPECT_EQ(host.inode(14, 14)->fanin_edges_size(), 0u);
  // The registered LUT RAM: one feed-through edge per read bit, the synthesized byte-enable
  // register.
  RBQ_NODE* write_data = host.onode(20, 121);
  for (int bit = 0; bit < 2; ++bit) {
    EXPECT_EQ(kaldo_cell_values(edge_between(host, write_data, host.onode(20, 42, bit))), kaldo_arc(308)) << bit;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(20, 108, host.onode(20, 42, bit), 1)), kaldo_arc(305)) << bit;
  }
  RBQ_NODE* byte_enable = named_node(host, "top|ram_r~OPORT_1250");
  ASSERT_NE(byte_enable, nullptr);
  EXPECT_EQ(byte_enable->get_flags() & 32u, 32u);
  // The combinational LUT RAM: the read address per bit, the feed-through to the outputs.
  RBQ_NODE* c0 = host.onode(21, 42, 0);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(21, 108, c0, 0)), kaldo_arc(306));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(21, 108, c0, 1)), kaldo_arc(307));
  EXPECT_EQ(kaldo_cell_values(edge_between(host, host.onode(21, 121), c0)), kaldo_arc(309));
  // Delay chains: the clock-delay chain clocks ff_d; the chain of type 210 has the class's body.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(30, 19, host.onode(30, 3))), kaldo_arc(501));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(40, 3079, host.onode(40, 384))), kaldo_arc(601));
  const RBQ_EDGE* ff_d_clock = host.netlist().get_edge_by_id(*host.inode(15, 7)->begin_fanin());
  EXPECT_EQ(ff_d_clock->get_src_node_id(), host.onode(40, 384)->get_id());
  EXPECT_EQ(kaldo_cell_values(host.edge_from(41, 3079, host.onode(41, 384))), kaldo_arc(701));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(42, 3079, host.onode(42, 384))), kaldo_arc(801));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(43, 7, host.onode(43, 384))), kaldo_arc(901));
  EXPECT_NE(host.onode(43, 549), nullptr);
  // The jittered clock output: delay 0 from its own input index; no jitter for atom family 48.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(44, 69, host.onode(44, 22, 1), 1)), kaldo_same4(0, 0));
  // Clock records: the fractional PLL's three outputs, the output counter's 6983, 6984 and 832
  // edges into each of its two outputs, the DPA output and the single-node PLL: 3 + 6 + 1 + 1;
  // auto-constraint records: the LVDS receiver's output multicycle and capture false path, the
  // transmitter's input multicycle and output false path: 4.
  EXPECT_EQ(record_count(host), 15u);
  // The fractional PLL's main output: counters 2/5 re-derived from 10000 ps in and 4000 ps out.
  const std::vector<const RBQ_PLL_CLOCK_INFO*> fpll =
      host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(host.onode(200, 4347));
  ASSERT_EQ(fpll.size(), 1u);
  EXPECT_EQ(fpll[0]->multiply_period_by, 2);
  EXPECT_EQ(fpll[0]->divide_period_by, 5);
  RBQ_NODE* cap = named_node(host, "top|fpll~FMAX_CAP_FF1");
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->get_micro_delay(RBQ_TH), -3000);
  // The clock control's pair from the input buffer's cap.
  RBQ_NODE* cc_cap = named_node(host, "top|cc~FMAX_CAP_FF0");
  ASSERT_NE(cc_cap, nullptr);
  EXPECT_EQ(cc_cap->get_micro_delay(RBQ_TMIN_PERIOD), 2500);
  // Every atom but the register that is not timed built something: a cell, or for the IO pad
  // its IO port.
  for (auto it = host.design().netlist().begin_node_list(); it != host.design().netlist().end_node_list(); ++it) {
    const uint32_t id = (*it)->get_id();
    if (id == 302) {
      EXPECT_NE(host.onode(302, 116), nullptr);
      continue;
    }
    EXPECT_EQ(host.netlist().get_cell_from_atom_node_id(id) != nullptr, id != 13) << id;
  }
}

TEST(TorvexVExample, UpdateOnlyRunsKeepEveryIdAndRewriteTheDelays) {
  // One edge of every kind of block (atom, input, output, arc; output and input indices last),
  // one picosecond slower.
  auto slowed = [](uint32_t atom, int32_t input, int32_t out_type, int out_index, int input_index, int32_t arc) {
    return ZEP_SLOWED_EDGE{atom, input, out_type, 10000 + arc, arc, out_index, input_index};
  };
  expect_update_only_runs_rewrite_the_delays(
      example_path(),
      {slowed(10, 13, 9, 0, 0, 102),    slowed(11, 7, 10, 0, 0, 201),    slowed(11, 19, 10, 0, 0, 203),
       slowed(20, 40, 42, 1, 0, 301),   slowed(20, 108, 42, 0, 1, 305),  slowed(20, 81, 121, 0, 1, 310),
       slowed(20, 107, 123, 0, 1, 312), slowed(20, 39, 943, 0, 0, 323),  slowed(21, 108, 42, 1, 0, 306),
       slowed(30, 19, 3, 0, 0, 501),    slowed(40, 3079, 384, 0, 0, 601), slowed(42, 3079, 384, 0, 0, 801),
       slowed(43, 7, 384, 0, 0, 901),   slowed(270, 89, 118, 0, 0, 6001), slowed(270, 39, 41, 0, 0, 6029)},
      [](KALDO_HOST& host) {
        // Edges between two registers of the LUT RAMs, the synthesized register's data edge,
        // register timing and the register's node delay; the fixed delays stay.
        EXPECT_EQ(kaldo_cell_values(edge_between(host, host.onode(20, 121), host.onode(20, 42, 1))), kaldo_arc(309));
        EXPECT_EQ(kaldo_cell_values(edge_between(host, host.onode(21, 121), host.onode(21, 42, 0))), kaldo_arc(310));
        EXPECT_EQ(kaldo_cell_values(host.edge_from(20, 171, named_node(host, "top|ram_r~OPORT_1250"))), kaldo_arc(314));
        EXPECT_EQ(host.onode(11, 10)->get_micro_delay(RBQ_TCO), torvexv_ptv(28, 7) + 1);
        EXPECT_EQ(host.onode(20, 42)->get_micro_delay(RBQ_TSU), torvexv_ptv(95, 8) + 1);
        EXPECT_EQ(kaldo_cell_values(host.edge_from(44, 69, host.onode(44, 22, 0))), kaldo_same4(0, 0));
      });
}

TEST(TorvexVExample, IncrementalRebuildEqualsAFullBuildOfTheChangedDesign) {
  auto slower_ram = [](FX_DESIGN& d) {
    GNR_ATOM_ARC_ROW row;
    row.kind = GNR_ARC_BB;
    row.from = 87;
    row.to = 95;
    row.set_all(17777, 7777);
    d.netlist().get_atom(20)->set_arc(row);
  };
  expect_rebuild_equals_fresh_build(example_path(), {
      {"a LUT RAM's delays changed", slower_ram, {20}},
      {"a delay chain removed with its pin", [](FX_DESIGN& d) {
         d.netlist().remove_atom(30);
         d.netlist().remove_atom(55);
       }, {30, 55}},
      {"the clock-delay chain of a register removed", [](FX_DESIGN& d) { d.netlist().remove_atom(40); }, {40, 15}},
      {"all together",
       [&](FX_DESIGN& d) {
         slower_ram(d);
         d.netlist().remove_atom(30);
         d.netlist().remove_atom(55);
         d.netlist().remove_atom(40);
       },
       {20, 30, 55, 40, 15}},
  });
}

TEST(TorvexVExample, InterconnectUpdateRewritesTheInterconnectDelaysOnly) {
  TORVEXV_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> shape = dump_without_values(host);
  const GNR_ATOM_IC_DELAY ic = same_ic_delay(91, 81);
  host.iterm(21, 108, 1)->set_delay(ic);  // the combinational LUT RAM's second read-address bit
  ASSERT_EQ(host.update_interconnects(), "");
  EXPECT_EQ(dump_without_values(host), shape);
  const RBQ_EDGE* e = host.netlist().get_edge_by_id(*host.inode(21, 108, 1)->begin_fanin());
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 91);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, 6), 81);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(21, 108, host.onode(21, 42, 0), 1)), kaldo_arc(307));
}
