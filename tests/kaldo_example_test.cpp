// The shipped Kaldo example (examples/kaldo.fx) through the four exports: a full build checked at
// its key points, update-only runs after a change of device data, an incremental rebuild that
// equals a full build of the changed design, and an interconnect update. Values are worked out
// from the catalogue: an arc's maximum is 10000 + its number and its minimum the number, a
// register's timing value 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <set>

#include "kaldo_test_support.h"
#include "kvs_gumb/gumb_manager.h"

namespace {

std::string example_path() { return std::string(ZEP_EXAMPLE_DIR) + "/kaldo.fx"; }

}  // namespace

TEST(KaldoExample, FullBuildAtItsKeyPoints) {
  KALDO_HOST host(example_path());
  host.design().set_switch("zep_show_illegal_delay_debug_message", "on");
  host.design().install();
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.debug_lines_with("Illegal delay").size(), 0u);
  EXPECT_EQ(host.debug_lines_with("Warning").size(), 0u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});

  // Pads: input, output, bidirectional, with the buffers' rates.
  struct PAD {
    uint32_t atom;
    uint32_t flags;
    int32_t rate;
  } pads[] = {{1, 0x4001, 500}, {11, 0x4002, 410}, {12, 0x4003, 600}, {19, 0x4002, 420}, {21, 0x4002, 430},
              {28, 0x4002, 440}, {49, 0x4002, 450}, {51, 0x4001, 540}, {67, 0x4002, 470}};
  for (const PAD& p : pads) {
    RBQ_NODE* n = host.onode(p.atom, 116);
    ASSERT_NE(n, nullptr) << p.atom;
    EXPECT_EQ(n->get_flags(), p.flags) << p.atom;
    EXPECT_EQ(n->get_rate(), p.rate) << p.atom;
  }
  // The clock reaches the register through its pad, buffer and interconnect (ic 43/13).
  RBQ_NODE* ff_q = host.onode(6, 10);
  ASSERT_NE(ff_q, nullptr);
  RBQ_EDGE* clock = host.edge_from(6, 7, ff_q);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(kaldo_cell_values(clock), kaldo_arc(201));
  RBQ_NODE* clock_pin = host.inode(6, 7);
  const RBQ_EDGE* ic = host.netlist().get_edge_by_id(*clock_pin->begin_fanin());
  EXPECT_EQ(ic->get_src_node_id(), host.onode(2, 114)->get_id());
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 43);
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MIN, 3), 13);
  // The preset from the reset buffer (impl 394) and the wire LUT's pass-through cell.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 1, ff_q)), kaldo_same4(10208 + 32817, 208 + 32817));
  EXPECT_TRUE(host.netlist().get_cell_from_atom_node_id(9)->is_pass_through());
  // The DDIO input: the configuration-arc family is 7, so its registers have clock-enable edges.
  EXPECT_NE(host.edge_from(24, 8, host.onode(24, 510)), nullptr);
  // The DDIO output's third register behind (512, 1), clocked by 579.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(26, 579, host.onode(26, 512, 1))), kaldo_arc(1215));
  // The PYM-group atoms are built by the same handlers, from their own rows (number + 5000).
  EXPECT_EQ(kaldo_cell_values(host.edge_from(53, 19, host.onode(53, 510))), kaldo_arc(6303));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(64, 10, host.onode(64, 115))), kaldo_arc(6002));
  EXPECT_NE(host.onode(54, 131), nullptr);
  EXPECT_NE(host.onode(57, 3), nullptr);
  // Records: the diode's generated clock, the PLL's three clock outputs and the PYM-group PLL's
  // one; the two buffers' jitter, the PLL's clock-output jitter, the primary clock's jitter on its
  // VCO point and both PLLs' VCO entries.
  EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 5u);
  EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 6u);
  // Every atom of the example built something: nodes of its cell, or its IO-port node.
  for (auto it = host.design().netlist().begin_node_list(); it != host.design().netlist().end_node_list(); ++it) {
    const uint32_t id = (*it)->get_id();
    EXPECT_TRUE(host.netlist().get_cell_from_atom_node_id(id) != nullptr ||
                !host.netlist().get_io_port_node_range_from_atom_node_id(id).empty())
        << id;
  }
}

TEST(KaldoExample, MemoryAndDspBlocksAtTheirKeyPoints) {
  KALDO_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  // The RAM (100) and its PYM-group twin (112, arcs number + 5000): the registered port-A node,
  // the data register (118) feeding it, the write-enable register (117) without output edges
  // while the data input is connected, the port-B register (120) into the port-B node.
  struct RAM {
    uint32_t atom;
    int32_t offset;
  };
  for (const RAM& r : {RAM{100, 0}, RAM{112, 5000}}) {
    RBQ_NODE* a = host.onode(r.atom, 41);
    ASSERT_NE(a, nullptr) << r.atom;
    EXPECT_TRUE(a->is_reg());
    EXPECT_EQ(a->get_flags() & 0x20u, 0x20u);
    RBQ_NODE* data = host.onode(r.atom, 118);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(r.atom, 89, data)), kaldo_arc(2101 + r.offset));
    EXPECT_EQ(kaldo_cell_values(host.edges(data, a)[0]), kaldo_arc(2141 + r.offset));
    EXPECT_EQ(host.onode(r.atom, 117)->get_fanout_edges().size(), 0u);
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(r.atom, 120), host.onode(r.atom, 42))[0]),
              kaldo_arc(2145 + r.offset));
  }
  // The LUT RAM: its output register into the data node, the read path from 36.
  RBQ_NODE* lutram = host.onode(105, 3);
  EXPECT_EQ(host.edges(host.onode(105, 943), lutram).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(105, 36, lutram)), kaldo_arc(2208));
  // The multiplier's one node (its highest used bit) takes DB_DATA_A through the input register;
  // the output stage's pipeline register feeds its output register.
  struct DSP {
    uint32_t mult, out;
    int32_t offset;
  };
  for (const DSP& d : {DSP{108, 109, 0}, DSP{117, 118, 5000}}) {
    RBQ_NODE* product = host.onode(d.mult, 3, 1);
    ASSERT_NE(product, nullptr) << d.mult;
    EXPECT_EQ(host.onode(d.mult, 3, 0), nullptr);
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(d.mult, 138), product)[0]), kaldo_arc(2303 + d.offset));
    RBQ_NODE* pipe = host.onode(d.out, 489);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(d.out, 12, pipe)), kaldo_arc(2401 + d.offset));
    EXPECT_EQ(kaldo_cell_values(host.edges(pipe, host.onode(d.out, 3))[0]), kaldo_arc(2405 + d.offset));
  }
  // The memory interface: the DLL's counter behind its observable term; the DQS delay chain's
  // test select 12 bypass from its timed DB_DFF_IN register, with zero delay; the IO output
  // registers' third output behind OUT2_DFF; the configuration blocks (configuration arcs on,
  // the configuration-arc family being 7) feed output 3 from their FF registers.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(121, 370, host.onode(121, 524))), kaldo_arc(2504));
  EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(128, 524), host.onode(128, 260))[0]), kaldo_same4(0, 0));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(151, 563, host.onode(151, 3, 2))), kaldo_arc(3309));
  for (uint32_t atom : {160u, 165u}) {
    const RBQ_NODE* ff = host.netlist().find_node_by_name(atom == 160 ? "top|io_config~FF" : "top|dqs_config~FF");
    ASSERT_NE(ff, nullptr) << atom;
    EXPECT_EQ(host.edges(ff, host.onode(atom, 3)).size(), 1u) << atom;
    EXPECT_EQ(host.edges(ff, host.onode(atom, 524)).size(), 1u) << atom;
  }
}

TEST(KaldoExample, UpdateOnlyRunsKeepEveryIdAndRewriteTheDelays) {
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    KALDO_HOST host(example_path());
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> shape = dump_without_values(host);
    const size_t records = record_count(host);
    slow_down_device_data(host.design());
    GNR_ATOM_LUTMASK_CACHE::clear_call_log();
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(GNR_ATOM_LUTMASK_CACHE::call_log().size(), mode == 2 ? 2u : 1u);  // priming (mode 2), deletion
    EXPECT_EQ(dump_without_values(host), shape);
    EXPECT_EQ(record_count(host), records);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
    // One edge of every kind of block, one picosecond slower.
    struct EDGE {
      uint32_t atom;
      int32_t input;
      int32_t out_type;
      int out_index;
      int32_t arc;
    } edges[] = {
        {5, 12, 9, 0, 101},      {6, 7, 10, 0, 201},       {10, 9, 114, 0, 902},   {13, 10, 114, 0, 801},
        {17, 10, 115, 0, 1002},  {24, 19, 510, 0, 1303},   {26, 581, 3, 0, 1201},  {26, 579, 512, 1, 1215},
        {32, 21, 512, 0, 1409},  {33, 192, 131, 0, 403},   {39, 7, 552, 0, 702},   {41, 80, 3, 0, 302},
        {42, 386, 520, 0, 1102}, {45, 369, 524, 0, 1501},  {53, 19, 510, 0, 6303}, {36, 262, 10, 0, 502},
        {100, 89, 118, 0, 2101}, {105, 36, 3, 0, 2208},   {109, 12, 489, 0, 2401}, {112, 88, 117, 0, 7102},
    };
    for (const EDGE& e : edges) {
      RBQ_EDGE* edge = host.edge_from(e.atom, e.input, host.onode(e.atom, e.out_type, e.out_index));
      ASSERT_NE(edge, nullptr) << e.atom << " " << e.input;
      EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(10000 + e.arc + 1, e.arc + 1)) << e.atom << " " << e.input;
    }
    // Edges between two nodes of an atom and register timing are rewritten too; the built-in
    // delays stay.
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(24, 511), host.onode(24, 509))[0]), kaldo_same4(11319, 1319));
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(32, 511), host.onode(32, 3))[0]), kaldo_same4(11402, 1402));
    EXPECT_EQ(host.onode(6, 10)->get_micro_delay(RBQ_TCO), 32808);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(44, 268, host.onode(44, 556))), kaldo_same4(10161, 2332));
  }
}

namespace {

std::string id(const RBQ_NODE* node) { return std::to_string(node->get_id()); }
std::string id(const RBQ_EDGE* edge) { return std::to_string(edge->get_id()); }

// The dump line of a node's one clock record.
std::string clock_line(KALDO_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  return info ? rbq_dump_clock_info(node->get_id(), *info) : "none";
}

}  // namespace

// The clock network and the LVDS pair of the example: the PLL's records and delays from its
// design data (primary clock 7.0 of period 8000 from ref_ibuf, second clock 7.1 of period 10000,
// its outputs' factors, duty cycles and phases, its timing model's compensation delays), the
// clock buffers, and the LVDS blocks' registers, records and TCCS.
TEST(KaldoExample, ClockNetworkAndLvdsPairAtTheirKeyPoints) {
  KALDO_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  // The PLL: both input clocks into its VCO point (arc 1801), the primary first.
  RBQ_NODE* vco = host.onode(72, 814);
  ASSERT_NE(vco, nullptr);
  RBQ_EDGE* primary = one_edge(host, host.inode(72, 7, 0), vco);
  RBQ_EDGE* second = one_edge(host, host.inode(72, 7, 1), vco);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(kaldo_cell_values(primary), kaldo_arc(1801));
  EXPECT_EQ(kaldo_cell_values(second), kaldo_arc(1801));
  const std::string in = " src=- in=[" + id(second) + ":10000," + id(primary) + ":8000]";
  struct OUTPUT {
    int32_t type;
    int index;
    int32_t max, min;
    std::string record;
  } outputs[] = {
      {22, 0, 1300, 1200, "mul=1 div=2 duty=50/100 phase=1/4 tdelay=0,1,0 lock=7500..9500"},
      {22, 1, 1310, 1210, "mul=4 div=1 duty=25/100 phase=1/8 tdelay=0,1,0 lock=7500..9500"},
      {4139, 0, 1320, 1220, "mul=2 div=8 duty=50/100 phase=0/1 tdelay=0,1,0 lock=illegal..illegal"},
  };
  for (const OUTPUT& o : outputs) {
    SCOPED_TRACE(o.type);
    RBQ_NODE* clock = host.onode(72, o.type, o.index);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(kaldo_cell_values(one_edge(host, vco, clock)), kaldo_same4(o.max, o.min));
    EXPECT_EQ(clock_line(host, clock), "clk node=" + id(clock) + " atom=72 " + o.record +
                                           " hssi=0 delay=illegal lead=0,0 flags=0x00 serdes=0,0,0" + in);
  }
  EXPECT_EQ(kaldo_jitter_of(host, host.onode(72, 22, 0)), std::vector<std::string>{"3/3/31/-8"});
  EXPECT_EQ(kaldo_jitter_of(host, vco), (std::vector<std::string>{"3/3/41/-10", "4/2/84/-53"}));
  // The diode's generated clock at its clock input: 40 times the period of the clock that
  // clk_ibuf's output drives there, that output term its reference.
  const RBQ_PLL_CLOCK_INFO* generated = kaldo_clock_info(host, host.inode(39, 7));
  ASSERT_NE(generated, nullptr);
  EXPECT_EQ(generated->get_source_oterm(), host.oterm(2, 114));
  EXPECT_EQ(generated->multiply_period_by, 40);
  EXPECT_EQ(generated->divide_period_by, 1);
  EXPECT_EQ(generated->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_TRUE(generated->get_in_clk_periods().empty());
  // Its scan register, clocked by 180 and cleared by 181 (with the clear value 40110).
  RBQ_NODE* scan = host.onode(72, 565);
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(72, 181, scan)), kaldo_same4(11809 + 40110, 1809 + 40110));

  // The buffer with one enable register and an FMAX cap: the register gates the clock.
  RBQ_NODE* gated = host.onode(73, 22);
  RBQ_EDGE* gate = one_edge(host, host.onode(73, 43, 0), gated);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->get_flags(), RBQ_EDGE_FLAG_USER_OPTION);
  EXPECT_EQ(kaldo_cell_values(gate), kaldo_arc(1604));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(73, 69, gated)), kaldo_arc(1603));
  ASSERT_EQ(kaldo_records_of(host, 73).size(), 1u);
  // The two-register buffer, the clock output selecting between the two, and the PYM-group PLL.
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(74, 43, 0), host.onode(74, 43, 1))), kaldo_arc(1608));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(76, 69, host.onode(76, 22), 1)), kaldo_arc(1701));
  EXPECT_EQ(host.edge_from(76, 272, host.onode(76, 22))->get_flags(), RBQ_EDGE_FLAG_USER_OPTION);
  RBQ_NODE* pym_vco = host.onode(80, 814);
  RBQ_EDGE* pym_primary = one_edge(host, host.inode(80, 7), pym_vco);
  ASSERT_NE(pym_primary, nullptr);
  EXPECT_EQ(kaldo_cell_values(pym_primary), kaldo_arc(6801));
  EXPECT_EQ(kaldo_cell_values(one_edge(host, pym_vco, host.onode(80, 22))), kaldo_same4(1400, 1350));
  EXPECT_EQ(clock_line(host, host.onode(80, 22)),
            "clk node=" + id(host.onode(80, 22)) + " atom=80 mul=1 div=1 duty=50/100 phase=0/1 tdelay=0,1,0 "
            "lock=illegal..illegal hssi=0 delay=illegal lead=0,0 flags=0x00 serdes=0,0,0 src=- in=[" +
                id(pym_primary) + ":8000]");

  // The receiver: four output registers with records of kind 1 (width 4), the positive-edge
  // capture register with its record of kind 2; the bit slip feeding output 14.
  std::vector<std::string> rx_records;
  for (int i = 0; i < 4; ++i) rx_records.push_back("1 " + id(host.onode(89, 3, i)) + " 0 4 3");
  RBQ_NODE* capture = host.onode(89, 43, 6);
  rx_records.push_back("2 0 " + id(capture) + " 0 0");
  EXPECT_EQ(kaldo_records_of(host, 89), rx_records);
  EXPECT_EQ(capture->get_string_name(), std::string("top|lvds_rx~POS_CAP_DFF"));
  EXPECT_EQ(capture->get_micro_delay(RBQ_TSU), 1919);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(89, 43, 118), host.onode(89, 14))), kaldo_arc(1906));
  // The transmitter: the first one's TCCS, its input register's rewritten clock, its records.
  EXPECT_EQ(host.netlist().get_tccs(), 125);
  RBQ_NODE* input = host.onode(91, 43, 17);
  const int32_t max = 12006 + 39707 + 12007, min = 2006 + 39707 + 2007;
  EXPECT_EQ(kaldo_cell_values(host.edge_from(91, 33, input)),
            (std::vector<int32_t>{max, 12006, 12006, max, min, 2006, 2006, min}));
  EXPECT_EQ(kaldo_records_of(host, 91),
            (std::vector<std::string>{"0 0 " + id(input) + " 3 3", "2 " + id(host.onode(91, 3)) + " 0 0 0"}));
  // The PYM-group pair: clock records asked for (no records of kind 1), and a bypassed
  // transmitter that drives a clock, fed by the receiver's divided clock.
  EXPECT_EQ(kaldo_records_of(host, 94), std::vector<std::string>{"2 0 " + id(host.onode(94, 43, 6)) + " 0 0"});
  EXPECT_EQ(host.onode(95, 3)->get_flags(), 0x3000u);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(95, 33, host.onode(95, 3))), kaldo_arc(7001));
  EXPECT_EQ(kaldo_records_of(host, 95).size(), 0u);
}

TEST(KaldoExample, UpdateOnlyRunsRewriteTheClockAndLvdsDelaysOnce) {
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    KALDO_HOST host(example_path());
    ASSERT_EQ(host.build(), "");
    std::vector<std::vector<std::string>> records;
    for (uint32_t atom : {73u, 89u, 91u, 94u}) records.push_back(kaldo_records_of(host, atom));
    const size_t all_records = record_count(host);
    // Device data and the PLL's timing model one picosecond slower; two runs.
    slow_down_device_data(host.design());
    LQR_TIMING_NODE* model = host.design().timing_manager().get_timing_model(72);
    const int32_t selector = LQR_TIMING_NODE::get_lqr_enum_for_index(0);
    model->set_arc_delay(LQR_TIMING_NODE::BURIED_TO_OUTPUT, 194, 22, selector, LQR_TIMING_NODE::LQR_MAX_CORNER, 1301);
    model->set_arc_delay(LQR_TIMING_NODE::BURIED_TO_OUTPUT, 194, 22, selector, LQR_TIMING_NODE::LQR_MIN_CORNER, 1201);
    ASSERT_EQ(host.update(mode), "");
    ASSERT_EQ(host.update(mode), "");
    RBQ_NODE* vco = host.onode(72, 814);
    EXPECT_EQ(kaldo_cell_values(one_edge(host, vco, host.onode(72, 22, 0))), kaldo_same4(1301, 1201));
    EXPECT_EQ(kaldo_cell_values(one_edge(host, vco, host.onode(72, 22, 1))), kaldo_same4(1310, 1210));
    EXPECT_EQ(kaldo_cell_values(one_edge(host, host.inode(72, 7, 0), vco)), kaldo_same4(11802, 1802));
    EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(73, 43, 0), host.onode(73, 22))), kaldo_same4(11605, 1605));
    EXPECT_EQ(host.onode(72, 565)->get_micro_delay(RBQ_TCO), 40108);
    // The transmitter's input clock: each of its parts one slower (the arc 97 -> 17 now adds 1 on
    // rise-fall and fall-rise too).
    const int32_t max = 12007 + 39708 + 12008, min = 2007 + 39708 + 2008;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(91, 33, host.onode(91, 43, 17))),
              (std::vector<int32_t>{max, 12008, 12008, max, min, 2008, 2008, min}));
    std::vector<std::vector<std::string>> after;
    for (uint32_t atom : {73u, 89u, 91u, 94u}) after.push_back(kaldo_records_of(host, atom));
    EXPECT_EQ(after, records);
    EXPECT_EQ(record_count(host), all_records);
  }
}

TEST(KaldoExample, IncrementalRebuildEqualsAFullBuildOfTheChangedDesign) {
  auto slower_ddio_in = [](FX_DESIGN& d) {
    GNR_ATOM_ARC_ROW row;
    row.kind = GNR_ARC_IB;
    row.from = 19;
    row.to = 158;
    row.set_all(17777, 7777);
    d.netlist().get_atom(24)->set_arc(row);
  };
  auto slower_lvds_tx = [](FX_DESIGN& d) {
    GNR_ATOM_ARC_ROW row;
    row.kind = GNR_ARC_IB;
    row.from = 33;
    row.to = 97;
    row.set_all(17778, 7778);
    d.netlist().get_atom(91)->set_arc(row);
  };
  expect_rebuild_equals_fresh_build(example_path(), {
      {"a DDIO input's delays changed", slower_ddio_in, {24}},
      {"an LVDS transmitter's delays changed", slower_lvds_tx, {91}},
      {"a clock buffer removed with its load", [](FX_DESIGN& d) { d.netlist().remove_atom(74); }, {74, 76}},
      {"the PLL's compensation delay changed",
       [](FX_DESIGN& d) {
         d.timing_manager().get_timing_model(72)->set_arc_delay(LQR_TIMING_NODE::BURIED_TO_OUTPUT, 194, 22,
                                                                LQR_TIMING_NODE::get_lqr_enum_for_index(0),
                                                                LQR_TIMING_NODE::LQR_MAX_CORNER, 1350);
       },
       {72}},
      {"a source block removed with its load", [](FX_DESIGN& d) { d.netlist().remove_atom(43); }, {43, 46}},
      {"a configuration tap removed", [](FX_DESIGN& d) { d.netlist().remove_atom(36); }, {36, 37}},
      {"all together",
       [&](FX_DESIGN& d) {
         slower_ddio_in(d);
         d.netlist().remove_atom(43);
         d.netlist().remove_atom(36);
       },
       {24, 43, 46, 36, 37}},
  });
}

TEST(KaldoExample, InterconnectUpdateRewritesTheInterconnectDelaysOnly) {
  KALDO_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> shape = dump_without_values(host);
  const GNR_ATOM_IC_DELAY ic = same_ic_delay(91, 81);
  host.iterm(24, 19)->set_delay(ic);  // the DDIO input's data
  ASSERT_EQ(host.update_interconnects(), "");
  EXPECT_EQ(dump_without_values(host), shape);
  const RBQ_EDGE* e = host.netlist().get_edge_by_id(*host.inode(24, 19)->begin_fanin());
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 91);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, 5), 81);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(24, 19, host.onode(24, 510))), kaldo_arc(1303));
}
