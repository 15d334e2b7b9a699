// The shipped OSK design (examples/osk.fx, on examples/osk_catalogue.fx) through the four
// exports: the full build at its key points, with values worked by hand from the catalogue's
// rows; update-only runs after the device data changed; an incremental rebuild after atoms
// changed and went; and the interconnect update.
#include <gtest/gtest.h>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_fraction.h"
#include "osk_test_support.h"

namespace {

// Atoms of the design.
constexpr uint32_t CLK_IN = 1, D_IN = 2, Q_OUT = 4, DQS_IN = 6, PLL = 10, CLKCTRL = 11, LCELL = 20, FF = 21, MULT = 30,
                   RAM = 40, RX = 50, TX = 51, RU = 81;

std::string example() { return std::string(ZEP_EXAMPLE_DIR) + "/osk.fx"; }

GNR_ATOM_ARC_ROW row(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t index, int32_t max, int32_t min) {
  GNR_ATOM_ARC_ROW r;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.index = index;
  r.unateness = GNR_POSITIVE_UNATE;
  r.set_all(max, min);
  return r;
}

TEST(OskExample, FullBuildAtItsKeyPoints) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();

  // PLL clock output (22, 0): divide-by 2 and multiply-by 1 make a period twice the input's;
  // its clock edge from the primary input carries the 7 -> 22[0] row (4501) on both corners.
  RBQ_NODE* clk0 = host.onode(PLL, 22, 0);
  RBQ_NODE* pll_in = host.inode(PLL, DB_CLOCK, 0);
  RBQ_EDGE* clock_edge = osk_edge(host, pll_in, clk0);
  ASSERT_NE(clock_edge, nullptr);
  EXPECT_EQ(osk_cell_of(clock_edge), osk_cell(4501, 4501, RBQ_UNK_UNATE));
  std::vector<const RBQ_PLL_CLOCK_INFO*> infos = osk_clock_infos_of(nl, clk0);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->multiply_period_by, 2);
  EXPECT_EQ(infos[0]->divide_period_by, 1);
  EXPECT_EQ(infos[0]->duty_cycle.to_string(), "50/100");
  EXPECT_EQ(infos[0]->m_delay_value, 4501);
  EXPECT_EQ(infos[0]->m_atom_id, static_cast<int32_t>(PLL));
  EXPECT_EQ(infos[0]->get_in_clk_period(clock_edge), 10000);
  EXPECT_EQ(infos[0]->min_lock_period, 8000);
  EXPECT_EQ(infos[0]->max_lock_period, 12000);
  // (22, 1): multiply-by 2 halves the period; 40 % duty; 90 degrees of phase.
  infos = osk_clock_infos_of(nl, host.onode(PLL, 22, 1));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->multiply_period_by, 1);
  EXPECT_EQ(infos[0]->divide_period_by, 2);
  EXPECT_EQ(infos[0]->duty_cycle.to_string(), "40/100");
  EXPECT_EQ(infos[0]->phase_shift, BIG_FRACTION(1, 4));
  // The PLL's input clock node carries the five analytic records (later visits of the outputs).
  std::vector<OSK_JITTER> jitter = osk_jitter_of(nl, pll_in);
  ASSERT_EQ(jitter.size(), 5u);
  const int32_t names[] = {3, 5, 6, 7, 8}, types[] = {1, 2, 2, 2, 2};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(std::get<0>(jitter[k]), names[k]);
    EXPECT_EQ(std::get<1>(jitter[k]), types[k]);
  }

  // The clock-control output: its default record, and the enable register's edge (user option
  // applied: flag bit 0) with the bo 28 -> 22 row.
  RBQ_NODE* gclk = host.onode(CLKCTRL, 22);
  EXPECT_EQ(osk_jitter_of(nl, gclk), (std::vector<OSK_JITTER>{{12, 0, 0, 0}}));
  RBQ_NODE* enable = host.onode(CLKCTRL, 43);
  ASSERT_TRUE(enable && enable->is_reg() && enable->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  RBQ_EDGE* gate = osk_edge(host, enable, gclk);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->get_flags() & RBQ_EDGE_FLAG_USER_OPTION, RBQ_EDGE_FLAG_USER_OPTION);
  EXPECT_EQ(osk_cell_of(gate), osk_cell(5503, 5003));

  // Input pin: the pad's combinational output is named after it and has the IO records.
  RBQ_NODE* comb = host.onode(D_IN, DB_COMB_OUT);
  EXPECT_STREQ(comb->get_string_name(), "top|d_in~combout");
  EXPECT_EQ(osk_jitter_of(nl, comb), (std::vector<OSK_JITTER>{{1, 0, 0, 0}, {1, 3, 0, 0}}));
  EXPECT_TRUE(host.onode(D_IN, 7)->test_flag(RBQ_NODE_FLAG_IO_IN));
  // DDIO input: the second register feeds the first (bb 19 -> 20) and is clocked on the other
  // edge of the input clock.
  RBQ_NODE* ddio = host.onode(D_IN, 40);
  RBQ_NODE* ddio1 = host.onode(D_IN, 264);
  RBQ_EDGE* ddio_edge = osk_edge(host, ddio1, ddio);
  ASSERT_NE(ddio_edge, nullptr);
  EXPECT_EQ(osk_cell_of(ddio_edge), osk_cell(3509, 3009));
  EXPECT_TRUE(ddio1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_FALSE(ddio->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));

  // DDIO output: each register's edge to the pad is clock-to-pad (7960) less its Tco and its
  // clock delay, in the interconnect element: 7960 - 3921 - 3538 and 7960 - 3928 - 3543.
  RBQ_NODE* pad = host.onode(Q_OUT, 7);
  EXPECT_TRUE(pad->test_flag(RBQ_NODE_FLAG_IO_OUT));
  RBQ_EDGE* out0 = osk_edge(host, host.onode(Q_OUT, 253), pad);
  ASSERT_NE(out0, nullptr);
  EXPECT_EQ(out0->get_max_ic_delay(), 501);
  EXPECT_EQ(out0->get_min_ic_delay(), 501);
  EXPECT_EQ(out0->get_max_cell_delay(), 0);
  RBQ_NODE* out1 = nl.find_node_by_name("top|q_out~out1");
  ASSERT_NE(out1, nullptr);
  RBQ_EDGE* out1_edge = osk_edge(host, out1, pad);
  ASSERT_NE(out1_edge, nullptr);
  EXPECT_EQ(out1_edge->get_max_ic_delay(), 489);
  // The extended output-enable register is clocked on the inverted output clock.
  EXPECT_TRUE(host.onode(Q_OUT, 263)->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_EQ(host.edges_into(pad, DB_OUT_CLK).size(), 1u);

  // Multiplier with A bit 0 tied low: product bit 0 is constant; bit 2 is fed by A1 (ib 12 ->
  // 21), B0 and B1 (ib 13 -> 21).
  EXPECT_EQ(host.onode(MULT, 3, 0)->get_synch_edges()->size(), 0u);
  RBQ_NODE* bit2 = host.onode(MULT, 3, 2);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MULT, 12, 1), bit2)), osk_cell(7501, 7001));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(MULT, 13, 0), bit2)), osk_cell(7502, 7002));
  EXPECT_EQ(host.edges(host.inode(MULT, 13, 1), bit2).size(), 1u);

  // RAM: data bit 0's register reads through to output bit 0 (bb 87 -> 90) and writes memory
  // register 127[0] (bb 87 -> 102) on clock 0 (ib 33 -> 102).
  RBQ_NODE* data0 = host.onode(RAM, 121, 0);
  RBQ_NODE* q0 = host.onode(RAM, 41, 0);
  RBQ_NODE* mem0 = host.onode(RAM, 127, 0);
  ASSERT_TRUE(data0 && q0 && mem0);
  EXPECT_TRUE(data0->test_flag(RBQ_NODE_FLAG_RAM) && q0->test_flag(RBQ_NODE_FLAG_RAM) &&
              mem0->test_flag(RBQ_NODE_FLAG_RAM));
  EXPECT_EQ(osk_cell_of(osk_edge(host, data0, q0)), osk_cell(9536, 9036));
  EXPECT_EQ(osk_cell_of(osk_edge(host, data0, mem0)), osk_cell(9550, 9050));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(RAM, 33), mem0)), osk_cell(9552, 9052));
  // Byte enable 0 of two over a 2-bit port covers output bit 0 only (bb 89 -> 90).
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(RAM, 125, 0), q0)), osk_cell(9540, 9040));
  EXPECT_EQ(host.onode(RAM, 125, 1)->fanout_edges_size(), 0u);

  // LVDS: the records of both blocks (the node ids sit where the handlers put them) and the
  // transmitter's input-register clock: Tco of the load point plus both rows on RR and FF only,
  // 11505 + 11921 + 11506 (maximum) and 11005 + 11921 + 11006 (minimum).
  RBQ_NODE* rx_out = host.onode(RX, 3);
  RBQ_NODE* rx_in = host.onode(RX, 43, 6);
  EXPECT_TRUE(rx_in->test_flag(0x400));
  EXPECT_EQ(rx_in->get_micro_delay(RBQ_TSU), 10990);
  const int32_t rx_out_id = static_cast<int32_t>(rx_out->get_id()), rx_in_id = static_cast<int32_t>(rx_in->get_id());
  EXPECT_EQ(osk_records_of(nl, RX), (std::vector<OSK_RECORD>{{1, rx_out_id, 0, 2, 1}, {2, 0, rx_in_id, 0, 0}}));
  RBQ_NODE* tx_out = host.onode(TX, 3);
  RBQ_NODE* tx_in = host.onode(TX, 43, 17);
  EXPECT_TRUE(tx_out->test_flag(0x1000));
  const int32_t tx_out_id = static_cast<int32_t>(tx_out->get_id()), tx_in_id = static_cast<int32_t>(tx_in->get_id());
  EXPECT_EQ(osk_records_of(nl, TX), (std::vector<OSK_RECORD>{{0, 0, tx_in_id, 1, 1}, {2, tx_out_id, 0, 0, 0}}));
  RBQ_EDGE* load = osk_edge(host, host.inode(TX, DB_CLOCK0), tx_in);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(osk_cell_of(load), (ZEP_CELL{{34932, 0, 0, 34932}, {33932, 0, 0, 33932}, RBQ_POS_UNATE}));
  EXPECT_EQ(host.edges_into(tx_in, 19).size(), 2u);
  EXPECT_EQ(nl.get_tccs(), 11990);
}

// After the device data changed, an update-only run keeps every node and edge where it was,
// rewrites the delays and adds no clock record, jitter or auto-constraint record; a second run
// changes nothing more.
class OskExampleUpdate : public ::testing::TestWithParam<uint32_t> {};

TEST_P(OskExampleUpdate, KeepsEveryIdAndRewritesTheDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  RBQ_NETLIST& nl = host.netlist();
  const auto ids = osk_edge_ids(nl);
  const uint32_t nodes = nl.num_nodes();
  const size_t infos = nl.get_pll_clock_info_manager()->size();
  const size_t jitter = nl.get_jitter_info_manager()->size();
  const size_t records = nl.get_auto_constraint_info_mgr()->size();

  host.atom(PLL)->set_arc(row(GNR_ARC_IO, DB_CLOCK, DB_CLOCK_OUT, 0, 4601, 4101));
  host.atom(Q_OUT)->set_port_timing_value(22, 7, 3821);
  host.atom(TX)->set_port_timing_value(97, 7, 11821);
  host.atom(FF)->set_arc(row(GNR_ARC_IB, 19, 28, GNR_ARC_NO_INDEX, 2601, 2101));
  host.atom(CLKCTRL)->set_arc(row(GNR_ARC_BO, 28, 22, GNR_ARC_NO_INDEX, 5603, 5103));
  host.atom(DQS_IN)->set_arc(row(GNR_ARC_IO, 23, 260, GNR_ARC_NO_INDEX, 3602, 3102));
  RBQ_NODE* comb_dqs = nl.find_node_by_name("top|dqs_in~comb_dqs");
  ASSERT_NE(comb_dqs, nullptr);

  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(host.run_update(GetParam()), "") << "run " << run;
    EXPECT_EQ(osk_edge_ids(nl), ids);
    EXPECT_EQ(nl.num_nodes(), nodes);
    EXPECT_EQ(nl.get_pll_clock_info_manager()->size(), infos);
    EXPECT_EQ(nl.get_jitter_info_manager()->size(), jitter);
    EXPECT_EQ(nl.get_auto_constraint_info_mgr()->size(), records);
    // The PLL's delay is cleared and written again: once, not added to the old one.
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(PLL, DB_CLOCK), host.onode(PLL, 22, 0))),
              osk_cell(4601, 4601, RBQ_UNK_UNATE));
    // 7960 - 3821 - 3538, written in place of the old value.
    EXPECT_EQ(osk_edge(host, host.onode(Q_OUT, 253), host.onode(Q_OUT, 7))->get_max_ic_delay(), 601);
    // 11505 + 11821 + 11506.
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(TX, DB_CLOCK0), host.onode(TX, 43, 17))).max[0], 34832);
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(FF, 19), host.onode(FF, DB_REG_OUT))), osk_cell(2601, 2101));
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(CLKCTRL, 43), host.onode(CLKCTRL, 22))), osk_cell(5603, 5103));
    // The DQS bus: the pad's edge into its named node rewritten, the named node's zero edge kept.
    EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(DQS_IN, 7), comb_dqs)), osk_cell(3602, 3102));
    EXPECT_EQ(osk_cell_of(osk_edge(host, comb_dqs, host.onode(DQS_IN, 260))), osk_cell(0, 0, RBQ_UNK_UNATE));
    // Toggled clock flags keep their value.
    EXPECT_TRUE(host.onode(D_IN, 264)->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
    EXPECT_TRUE(host.onode(Q_OUT, 263)->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, OskExampleUpdate, ::testing::Values(2u, 3u));

TEST(OskExample, RebuildAfterChangingAndRemovingAtomsEqualsAFreshBuild) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  host.atom(FF)->set_arc(row(GNR_ARC_IB, 19, 28, GNR_ARC_NO_INDEX, 2601, 2101));
  host.atom(LCELL)->set_arc(row(GNR_ARC_IO, 12, 9, GNR_ARC_NO_INDEX, 1601, 1101));
  // The remote-update block goes; the register and the RAM it fed change with it.
  host.design().netlist().remove_atom(RU);
  ASSERT_EQ(host.run_rebuild({FF, LCELL, RU, RAM}), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(LCELL, 12), host.onode(LCELL, 9))), osk_cell(1601, 1101));
}

TEST(OskExample, InterconnectUpdateRewritesTheInterconnectDelays) {
  ZEP_FAMILY_HOST host(example());
  ASSERT_EQ(host.run_full(), "");
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = 201;
    ic.min[k] = 151;
  }
  host.atom(FF)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(19), 0)->set_delay(ic);
  ASSERT_EQ(host.run_interconnects(), "");
  RBQ_NODE* in = host.inode(FF, 19);
  ASSERT_EQ(in->fanin_edges_size(), 1u);
  RBQ_EDGE* wire = host.netlist().get_edge_by_id(*in->begin_fanin());
  EXPECT_EQ(wire->get_max_ic_delay(), 201);
  EXPECT_EQ(wire->get_min_ic_delay(), 151);
  EXPECT_EQ(wire->get_src_node_id(), host.onode(LCELL, 9)->get_id());
}

}  // namespace
