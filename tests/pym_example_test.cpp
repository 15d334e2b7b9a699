// The shipped PYM example (examples/pym.fx) through the four exports: a full build checked at its
// key points, update-only runs after a change of model and device data, an incremental rebuild
// that equals a full build of the changed design, and an interconnect update. Values are worked
// out from the design: record m of a model or Liberty arc has minimum m and maximum 2000 + m ps,
// a model parameter is 70000 + 100 * buried type + id; the catalogue's row n has maximum
// 10000 + n and minimum n, its register timing values are 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <algorithm>

#include "pym_test_support.h"

namespace {

std::string example_path() { return std::string(ZEP_EXAMPLE_DIR) + "/pym.fx"; }

// The dump without its delay values: what an update-only run must leave as it is.
std::vector<std::string> dump_without_values(PYM_HOST& host) {
  std::vector<std::string> out;
  for (std::string line : rbq_dump_lines(host.netlist(), "")) {
    for (const char* field : {" micro=", " sta=", " elem="}) {
      const size_t at = line.find(field);
      if (at == std::string::npos) continue;
      const size_t end = std::string(field) == " elem=" ? std::string::npos : line.find(" fanin=", at);
      line.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    out.push_back(line);
  }
  return out;
}

GUMB_PYM_ARC_ROW model_row(GUMB_PYM_ARC_KIND kind, int32_t from, int32_t to, int32_t record) {
  const float lo = static_cast<float>(record) * 1e-12f;
  const float hi = static_cast<float>(2000 + record) * 1e-12f;
  return {kind, from, 0, to, 0, {lo, lo, lo, lo, hi, hi, hi, hi}};
}

void set_pym_arc(PYM_HOST& host, uint32_t atom, int32_t input, int32_t record) {
  const float lo = static_cast<float>(record) * 1e-12f;
  const float hi = static_cast<float>(2000 + record) * 1e-12f;
  const float delays[8] = {lo, lo, lo, lo, hi, hi, hi, hi};
  host.tm().add_pym_arc(atom, input, 0, 9, 0, delays);
}

void expect_micro_delays(const RBQ_NODE* node, int32_t base) {
  ASSERT_NE(node, nullptr);
  const int32_t kinds[] = {RBQ_TCO, RBQ_TSU, RBQ_TH, RBQ_TCLKH, RBQ_TCLKL, RBQ_TMIN_PERIOD};
  const int32_t ids[] = {7, 8, 9, 15, 16, 24};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(node->get_micro_delay(kinds[k]), base + ids[k]) << ids[k];
}

std::vector<int32_t> node_delay(PYM_HOST& host, const RBQ_NODE* node) {
  const RBQ_DELAY* d = host.netlist().get_node_delay_for_sta(node);
  return d ? pym_cell_values(d) : std::vector<int32_t>{};
}

}  // namespace

TEST(PymExample, FullBuildAtItsKeyPoints) {
  PYM_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.debug_lines_with("Warning").size(), 0u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});

  // The register with a model: its parameters, its Tsu floor 73000 above Tsu 72808, its node
  // delay and its inputs from the model's records.
  RBQ_NODE* ff_q = host.onode(8, 10);
  ASSERT_NE(ff_q, nullptr);
  EXPECT_EQ(ff_q->get_micro_delay(RBQ_TCO), 72807);
  EXPECT_EQ(ff_q->get_micro_delay(RBQ_TSU), 73000);
  EXPECT_EQ(ff_q->get_micro_delay(RBQ_TMIN_PERIOD), 72824);
  EXPECT_EQ(node_delay(host, ff_q), pym_values(715));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 7, ff_q)), pym_values(711));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 6, ff_q)), pym_values(713));
  RBQ_EDGE* preset = host.edge_from(8, 1, ff_q);
  EXPECT_EQ(preset->get_edge_type(), DB_PRESET);
  EXPECT_EQ(kaldo_cell_values(preset), pym_values(714));
  // The clock reaches it through its pad, buffer and interconnect (ic 43/13).
  const RBQ_EDGE* ic = host.netlist().get_edge_by_id(*host.inode(8, 7)->begin_fanin());
  EXPECT_EQ(ic->get_src_node_id(), host.onode(2, 114)->get_id());
  EXPECT_EQ(ic->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 43);

  // LUTs and the generic atom from the manager's Liberty arcs, with the arcs' unateness; an arc
  // the manager has not is illegal.
  RBQ_NODE* lut_a = host.onode(7, 9);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(7, 12, lut_a)), pym_values(701));
  RBQ_EDGE* inverting = host.edge_from(7, 13, lut_a);
  EXPECT_EQ(kaldo_cell_values(inverting), pym_values(702));
  EXPECT_EQ(inverting->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(9, 12, host.onode(9, 9))), pym_values(721));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(9, 14, host.onode(9, 9))), k_pym_all_illegal);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(19, 15, host.onode(19, 9))), pym_values(794));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(19, 271, host.onode(19, 9))), k_pym_all_illegal);

  // Without a model, the Kaldo handlers with the device database.
  RBQ_NODE* ff_dev = host.onode(12, 10);
  expect_micro_delays(ff_dev, 32800);
  EXPECT_EQ(node_delay(host, ff_dev), kaldo_arc(7309));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 6, ff_dev)), kaldo_same4(17302 + 32810, 7302 + 32810));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 7, host.onode(14, 10))), kaldo_arc(7601));
  // The Kaldo-group register (243) as in a Kaldo netlist: rows 201, 203 and 209 of its type.
  RBQ_NODE* kaldo_ff = host.onode(41, 10);
  expect_micro_delays(kaldo_ff, 32800);
  EXPECT_EQ(node_delay(host, kaldo_ff), kaldo_arc(209));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(41, 7, kaldo_ff)), kaldo_arc(201));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(41, 19, kaldo_ff)), kaldo_arc(203));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(13, 16, host.onode(13, 9))), kaldo_arc(105));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(15, 12, host.onode(15, 9))), kaldo_arc(7501));
  EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(24, 511), host.onode(24, 3))[0]), kaldo_arc(6401));

  // The model registers: the two-register block's node delay is the device database's.
  RBQ_NODE* regblk = host.onode(16, 520);
  expect_micro_delays(regblk, 86000);
  EXPECT_EQ(node_delay(host, regblk), kaldo_arc(6105));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(16, 386, regblk)), pym_values(732));
  RBQ_NODE* blk45 = host.onode(17, 910);
  expect_micro_delays(blk45, 90100);
  EXPECT_EQ(node_delay(host, blk45), pym_values(743));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(17, 69, blk45)), pym_values(741));
  RBQ_NODE* blk45z = host.onode(18, 910);
  EXPECT_EQ(blk45z->get_node_type(), RBQ_COMB_NODE);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(18, 914, blk45z)), kaldo_same4(0, 0));

  // The DDIO input with a model: no edge from its capture register to LOW, the device
  // database's clock-enable edges, the clear arc with its model addend 85910.
  RBQ_NODE* low = host.onode(25, 509);
  RBQ_NODE* high = host.onode(25, 510);
  expect_micro_delays(high, 85800);
  EXPECT_EQ(node_delay(host, high), pym_values(754));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(25, 19, high)), pym_values(753));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(25, 8, high)), kaldo_arc(6305));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(25, 71, low)), kaldo_same4(2756 + 85910, 756 + 85910));
  EXPECT_TRUE(host.edges(host.onode(25, 511), low).empty());
  EXPECT_TRUE(host.onode(25, 511)->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  // The DDIO output with a model: its clock path and its third register.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(27, 581, host.onode(27, 3))), pym_values(771));
  RBQ_NODE* third = host.onode(27, 512, 1);
  expect_micro_delays(third, 90700);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(27, 579, third)), pym_values(778));
  // The observable input register with a model.
  RBQ_NODE* dffin = host.onode(30, 524);
  expect_micro_delays(dffin, 72800);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(30, 369, dffin)), pym_values(781));

  // The Kaldo group, as in a Kaldo netlist.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(31, 192, host.onode(31, 131))), kaldo_arc(5403));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(34, 19, host.onode(34, 3))), kaldo_same4(3550, 844));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(36, 10, host.onode(36, 115))), kaldo_arc(6002));
  EXPECT_EQ(host.onode(39, 116)->get_rate(), 470);

  // The RAM block with a model: the write-data register of 89 on its observable term feeds the
  // combinational port-A node, every arc from the model.
  RBQ_NODE* ram_a = host.onode(64, 41);
  RBQ_NODE* ram_wd = host.onode(64, 118);
  ASSERT_NE(ram_a, nullptr);
  EXPECT_FALSE(ram_a->is_reg());
  expect_micro_delays(ram_wd, 78600);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(64, 89, ram_wd)), pym_values(641));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(64, 33, ram_wd)), pym_values(642));
  ASSERT_EQ(host.edges(ram_wd, ram_a).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edges(ram_wd, ram_a)[0]), pym_values(643));

  // A model for every atom with one, none left.
  EXPECT_EQ(mem_live_count_of("GUMB", "GUMB_PYM_ATOM_MODEL"), 0u);
  for (auto it = host.design().netlist().begin_node_list(); it != host.design().netlist().end_node_list(); ++it) {
    const uint32_t id = (*it)->get_id();
    EXPECT_TRUE(host.netlist().get_cell_from_atom_node_id(id) != nullptr ||
                !host.netlist().get_io_port_node_range_from_atom_node_id(id).empty())
        << id;
  }
}

TEST(PymExample, UpdateOnlyRunsKeepEveryIdAndRewriteTheDelays) {
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    PYM_HOST host(example_path());
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> shape = dump_without_values(host);
    const uint32_t models_made = static_cast<uint32_t>(host.tm().pym_model_requests().size());
    // New model records and parameters, Liberty arcs and a device row.
    host.tm().add_pym_model_row(8, model_row(GUMB_PYM_IB, 7, 28, 1711));
    host.tm().add_pym_model_row(25, model_row(GUMB_PYM_IB, 19, 158, 1753));
    host.tm().add_pym_model_row(17, model_row(GUMB_PYM_BO, 201, 910, 1743));
    host.tm().set_pym_model_parameter(16, 160, 7, 96007);
    set_pym_arc(host, 7, 12, 1701);
    set_pym_arc(host, 9, 14, 1722);
    GNR_ATOM_ARC_ROW row;
    row.kind = GNR_ARC_IB;
    row.from = 7;
    row.to = 28;
    row.set_all(17777, 7777);
    host.atom(12)->set_arc(row);
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), shape);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
    EXPECT_EQ(kaldo_cell_values(host.edge_from(8, 7, host.onode(8, 10))), pym_values(1711));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(25, 19, host.onode(25, 510))), pym_values(1753));
    EXPECT_EQ(host.onode(16, 520)->get_micro_delay(RBQ_TCO), 96007);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(7, 12, host.onode(7, 9))), pym_values(1701));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(9, 14, host.onode(9, 9))), pym_values(1722));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 7, host.onode(12, 10))), kaldo_same4(17777, 7777));
    // A node delay is rewritten on the register's fanout edge: the single model register's one
    // load takes its new output record.
    const std::vector<RBQ_EDGE*> fanout = host.edges(host.onode(17, 910), host.inode(19, 14));
    ASSERT_EQ(fanout.size(), 1u);
    EXPECT_EQ(zep_cell_of(fanout[0]->get_delay()).max[0], 3743);
    EXPECT_EQ(zep_cell_of(fanout[0]->get_delay()).min[3], 1743);
    // Each atom with a model took a model again, and every one went.
    EXPECT_GT(host.tm().pym_model_requests().size(), models_made);
    EXPECT_EQ(mem_live_count_of("GUMB", "GUMB_PYM_ATOM_MODEL"), 0u);
  }
}

TEST(PymExample, IncrementalRebuildEqualsAFullBuildOfTheChangedDesign) {
  struct CHANGE {
    const char* what;
    std::function<void(PYM_HOST&)> apply;
    std::vector<uint32_t> logged;
  };
  auto new_model_record = [](PYM_HOST& h) { h.tm().add_pym_model_row(8, model_row(GUMB_PYM_IB, 7, 28, 1711)); };
  const CHANGE changes[] = {
      {"a register's model changed", new_model_record, {8}},
      {"a source block removed with its load", [](PYM_HOST& h) { h.design().netlist().remove_atom(33); }, {33, 13}},
      {"a model register removed with its load", [](PYM_HOST& h) { h.design().netlist().remove_atom(17); }, {17, 19}},
      {"all together",
       [&](PYM_HOST& h) {
         new_model_record(h);
         h.design().netlist().remove_atom(33);
         h.design().netlist().remove_atom(17);
       },
       {8, 33, 13, 17, 19}},
  };
  for (const CHANGE& c : changes) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    {
      PYM_HOST fresh(example_path());
      c.apply(fresh);
      ASSERT_EQ(fresh.build(), "");
      expected = zep_netlist_shape(fresh.netlist());
    }
    PYM_HOST host(example_path());
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> before = zep_netlist_shape(host.netlist());
    c.apply(host);
    ASSERT_EQ(host.rebuild(c.logged), "");
    EXPECT_NE(before, expected);
    EXPECT_EQ(zep_netlist_shape(host.netlist()), expected);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  }
}

TEST(PymExample, InterconnectUpdateRewritesTheInterconnectDelaysOnly) {
  PYM_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> shape = dump_without_values(host);
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = 91;
    ic.min[k] = 81;
  }
  host.iterm(25, 19)->set_delay(ic);  // the DDIO input's data
  ASSERT_EQ(host.update_interconnects(), "");
  EXPECT_EQ(dump_without_values(host), shape);
  const RBQ_EDGE* e = host.netlist().get_edge_by_id(*host.inode(25, 19)->begin_fanin());
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, 3), 91);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, 5), 81);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(25, 19, host.onode(25, 510))), pym_values(753));
}

TEST(PymExample, ClocksAndLvdsFromTheirModels) {
  PYM_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  // The PLL's VCO jitter: parameter 1047 of its device timing model, 1046 missing (-53).
  const std::vector<std::string> jitter = kaldo_jitter_of(host, host.onode(50, 814));
  EXPECT_NE(std::find(jitter.begin(), jitter.end(), "4/2/90/-53"), jitter.end());
  // The clock buffer's falling-edge enable register from its model; the clock output without a
  // model from the catalogue (row 6701).
  RBQ_NODE* enable = host.onode(51, 43, 0);
  expect_micro_delays(enable, 85000);
  const std::vector<RBQ_EDGE*> gate = host.edges(enable, host.onode(51, 22));
  ASSERT_EQ(gate.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(gate[0]), pym_values(803));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(51, 69, host.onode(51, 22))), pym_values(804));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(52, 69, host.onode(52, 22))), kaldo_arc(6701));
  // The receiver: per-bit node delays, the clock record of its divided clock.
  EXPECT_EQ(node_delay(host, host.onode(56, 3, 0)), pym_values(812));
  EXPECT_EQ(node_delay(host, host.onode(56, 3, 1)), pym_values(813));
  const RBQ_PLL_CLOCK_INFO* divided = kaldo_clock_info(host, host.onode(56, 15));
  ASSERT_NE(divided, nullptr);
  EXPECT_EQ(divided->phase_shift, BIG_FRACTION(180, 360));
  // The transmitter: its output register of buried type 21 ends with the micro delays of 96.
  RBQ_NODE* out = host.onode(57, 3);
  expect_micro_delays(out, 79600);
  EXPECT_NE(out->get_flags() & RBQ_NODE_FLAG_INVERTED_CLOCK, 0u);
  EXPECT_EQ(node_delay(host, out), pym_values(822));
  RBQ_NODE* input = host.onode(57, 43, 17);
  expect_micro_delays(input, 71700);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(57, 33, input)), pym_values(823));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(57, 19, input, 1)), pym_values(825));

  // The LUT RAM from the catalogue: each registered read bit (95) behind the virtual register
  // (145, row 7805), which the write-data registers (87, row 7813) feed.
  RBQ_NODE* cells = host.onode(60, 943);
  expect_micro_delays(cells, 44500);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    expect_micro_delays(host.onode(60, 42, i), 39500);
    ASSERT_EQ(host.edges(cells, host.onode(60, 42, i)).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edges(cells, host.onode(60, 42, i))[0]), kaldo_arc(7805));
    ASSERT_EQ(host.edges(host.onode(60, 121, i), cells).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(60, 121, i), cells)[0]), kaldo_arc(7813));
  }

  // An update-only run rewrites the model arcs in place.
  const std::vector<std::string> shape = dump_without_values(host);
  host.tm().add_pym_model_row(57, model_row(GUMB_PYM_IB, 33, 17, 1823));
  host.tm().add_pym_model_row(51, model_row(GUMB_PYM_IO, 69, 22, 1804));
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(dump_without_values(host), shape);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(57, 33, input)), pym_values(1823));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(51, 69, host.onode(51, 22))), pym_values(1804));
  EXPECT_EQ(mem_live_count_of("GUMB", "GUMB_PYM_ATOM_MODEL"), 0u);
}

TEST(PymExample, MemoryInterfaceAndTransceiverBlocksAtTheirKeyPoints) {
  PYM_HOST host(example_path());
  ASSERT_EQ(host.build(), "");
  // The DQS enable with a model: its register's micro delays from the model's parameters of
  // buried type 28, its clock arc and its data-out arc from records 901 and 903.
  RBQ_NODE* dqs_ff = host.onode(83, 524);
  ASSERT_NE(dqs_ff, nullptr);
  EXPECT_TRUE(dqs_ff->is_reg());
  expect_micro_delays(dqs_ff, 72800);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(83, 556, dqs_ff)), pym_values(901));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(83, 556, host.onode(83, 260))), pym_values(903));
  // The IO output registers without a model: the Kaldo handler's edges from the input registers
  // (row 3303: 18 -> 22), micro delays from the catalogue (22: 32200).
  RBQ_NODE* out0 = host.onode(88, 3, 0);
  expect_micro_delays(out0, 32200);
  const std::vector<RBQ_EDGE*> link = host.edges(host.onode(88, 524, 0), out0);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(kaldo_cell_values(link[0]), kaldo_arc(3303));
  // The TX PCS: input 458 from the core meets its IO node on 481 with the two records in the
  // edge form; the clock output 22, which the core reads, stays the block's clock output.
  RBQ_NODE* async = host.onode(106, 481);
  ASSERT_NE(async, nullptr);
  EXPECT_TRUE(async->is_io_port());
  const std::string id = std::to_string(async->get_id());
  EXPECT_EQ(kaldo_records_of(host, 106), (std::vector<std::string>{"3 0 " + id + " 0 0", "4 0 " + id + " 0 0"}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(106, 458, async)), kaldo_same4(0, 0));
  EXPECT_FALSE(host.onode(106, 22)->is_io_port());
  // The calibration block's asynchronous output 231 feeds the core: its IO node with the records
  // in the node form.
  RBQ_NODE* cal = host.onode(113, 231);
  ASSERT_NE(cal, nullptr);
  EXPECT_TRUE(cal->is_io_port());
  const std::string cal_id = std::to_string(cal->get_id());
  EXPECT_EQ(kaldo_records_of(host, 113),
            (std::vector<std::string>{"3 " + cal_id + " 0 0 0", "4 " + cal_id + " 0 0 0"}));
}
