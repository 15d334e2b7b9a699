// The PYM model twins of the core's creators, called on the visitor: register micro delays from
// the model's parameters (with their floors), the clear and asynchronous arcs with their
// addends, the clock edge and its unateness flip, the output register, the port lists the
// operations accept, and their update-only forms. Values are worked from the design below:
// model record m has minimum m and maximum 2000 + m picoseconds, the catalogue's device row n
// maximum 10000 + n and minimum n, a register timing value 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "pym_test_support.h"

namespace {

constexpr DB_BURIED_PORT_TYPE k_reg = static_cast<DB_BURIED_PORT_TYPE>(28);
DB_INPUT_PORT_TYPE in(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

// A register (33) with a model: clock at index 0 and, inverted, at index 1; clear, data with a
// second usage (30), preset and clock enable; its parameters (Tco 7 .. the minimum period 24)
// are 70000 + 100 * 28 + id, the clear addend 10 is 50 and the asynchronous addend 17 is 60.
// A second register whose device row of the preset is illegal. A DDIO output enable (30) whose
// registers feed its combinational output.
std::string design(const std::string& header = "") {
  std::string d =
      "atom 1 110 top|src\n  out 3 0\n"
      "atom 2 33 top|ff\n  impl 394\n  in 7 0 <- 1.3.0\n  in 7 1 <- 1.3.0 inv\n  in 6 0 <- 1.3.0\n"
      "  in 19 0 <- 1.3.0 use 30\n  in 1 0 <- 1.3.0\n  in 8 0 <- 1.3.0\n  out 10 0\n"
      "  dep 7 1 10 0 1\n"
      "atom 3 38 top|reader\n  in 12 0 <- 2.10.0\n  in 13 0 <- 4.10.0\n  in 14 0 <- 5.3.0\n  out 9 0\n"
      "atom 4 33 top|ff_illegal\n  impl 394\n  in 7 0 <- 1.3.0\n  in 1 0 <- 1.3.0\n  out 10 0\n"
      "  arc ib 1 28 u 0 = illegal illegal\n"
      "atom 5 30 top|oe\n  in 7 0 <- 1.3.0\n  in 21 0 <- 1.3.0\n  out 3 0\n  out 511 0\n  out 512 0\n"
      "tm pym 2 4 5\n";
  const int32_t records[][2] = {{7, 801}, {6, 802}, {19, 803}, {1, 804}, {8, 805}};
  for (const auto& r : records) {
    d += "tm pym_model 2 ib " + std::to_string(r[0]) + ".0 28 " + pym_record(r[1]) + "\n";
  }
  // The clock of index 1: distinct values per transition, 1 to 4 (minimum) and 5 to 8 ps.
  d += "tm pym_model 2 ib 7.1 28 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n";
  d += "tm pym_model 2 bo 28 10.0 " + pym_record(806) + "\n";
  for (int32_t id : {7, 8, 9, 15, 16, 24}) {
    d += "tm pym_param 2 28 " + std::to_string(id) + " = " + std::to_string(72800 + id) + "\n";
  }
  d += "tm pym_param 2 28 10 = 50\ntm pym_param 2 28 17 = 60\n";
  d += "tm pym_model 4 ib 1.0 28 " + pym_record(811) + "\ntm pym_param 4 28 17 = 70\n";
  d += "tm pym_model 4 ib 7.0 28 " + pym_record(812) + "\ntm pym_model 4 bo 28 10.0 " + pym_record(813) + "\n";
  d += "tm pym_model 5 bo 159 3.0 " + pym_record(821) + "\ntm pym_model 5 bo 158 3.0 " + pym_record(822) + "\n";
  d += "tm pym_model 5 ib 7.0 159 " + pym_record(823) + "\ntm pym_model 5 ib 7.0 158 " + pym_record(824) + "\n";
  d += "tm pym_model 5 ib 21.0 158 " + pym_record(825) + "\n";
  // The other registers' figures, as the first's.
  for (const char* atom_and_register : {"4 28", "5 159", "5 158"}) {
    for (int32_t id : {7, 8, 9, 15, 16, 24}) {
      d += std::string("tm pym_param ") + atom_and_register + " " + std::to_string(id) + " = " +
           std::to_string(72800 + id) + "\n";
    }
  }
  return pym_design(d, header);
}

// A node made directly in the timing netlist, with a plain node info.
RBQ_NODE* make_node(PYM_HOST& host, int32_t type) {
  return host.netlist().create_node(type, MEM_NEW("TEST", STA_NODE_INFO), false, 0);
}

}  // namespace

TEST(PymModelArcs, RegisterMicroDelaysComeFromTheModelWithTheirFloors) {
  struct CASE {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> parameters;  // set over the design's (id, ps)
    const char* error;
    int32_t tsu, th, tmin;
  } cases[] = {
      {"Tsu below its floor", {{393, 72900}}, "", 72900, 72809, 72824},
      {"Tsu above its floor", {{393, 72700}}, "", 72808, 72809, 72824},
      {"Th below its floor", {{394, 72950}}, "", 72808, 72950, 72824},
      {"no minimum period", {{24, RBQ_ILLEGAL_DELAY}}, "", 72808, 72809, RBQ_ILLEGAL_DELAY},
      {"no TCLKL", {{16, RBQ_ILLEGAL_DELAY}}, "Invalid flip-flop parameter for BPORT_28: TCLKL", 0, 0, 0},
      {"no Tco and no Th", {{7, RBQ_ILLEGAL_DELAY}, {9, RBQ_ILLEGAL_DELAY}},
       "Invalid flip-flop parameter for BPORT_28: TcoTh", 0, 0, 0},
      // A floor raises a legal value only: a missing Tsu stays missing.
      {"no Tsu, but a floor", {{8, RBQ_ILLEGAL_DELAY}, {393, 72900}}, "Invalid flip-flop parameter for BPORT_28: Tsu",
       0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PYM_HOST host(design());
    for (const auto& p : c.parameters) host.tm().set_pym_model_parameter(2, 28, p.first, p.second);
    RBQ_NODE* fresh = make_node(host, RBQ_REG_NODE);
    EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
      v.set_register_micro_delays_from_model(m, k_reg, fresh, host.atom(2));
    }),
              c.error);
    if (*c.error) continue;
    EXPECT_EQ(fresh->get_micro_delay(RBQ_TCO), 72807);
    EXPECT_EQ(fresh->get_micro_delay(RBQ_TSU), c.tsu);
    EXPECT_EQ(fresh->get_micro_delay(RBQ_TH), c.th);
    EXPECT_EQ(fresh->get_micro_delay(RBQ_TCLKH), 72815);
    EXPECT_EQ(fresh->get_micro_delay(RBQ_TCLKL), 72816);
    EXPECT_EQ(fresh->get_micro_delay(RBQ_TMIN_PERIOD), c.tmin);
  }
}

TEST(PymModelArcs, MicroDelaysChecksAndTheMinimumPeriodSwitch) {
  PYM_HOST host(design("switch zep_ignore_tmin_period on\n"));
  RBQ_NODE* reg = make_node(host, RBQ_REG_NODE);
  RBQ_NODE* comb = make_node(host, RBQ_COMB_NODE);
  auto set_on = [&](RBQ_NODE* node) {
    return host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
      v.set_register_micro_delays_from_model(m, k_reg, node, host.atom(2));
    });
  };
  EXPECT_EQ(set_on(nullptr), "new_node != 0 && gnr_node != 0");
  EXPECT_EQ(set_on(comb), "reg_node != 0");
  EXPECT_EQ(set_on(reg), "");
  // The switch keeps the minimum period off the register; the other figures are set.
  EXPECT_EQ(reg->get_micro_delay(RBQ_TMIN_PERIOD), RBQ_ILLEGAL_DELAY);
  EXPECT_EQ(reg->get_micro_delay(RBQ_TCO), 72807);
  EXPECT_EQ(cfg_read_count("zep_ignore_tmin_period"), 1u);
}

TEST(PymModelArcs, ClearArcTakesTheRecordAndTheClearAddendOnLegalValues) {
  struct CASE {
    const char* what;
    int32_t addend;  // parameter 10, or none
    bool hole;       // the record has no minimum rise-to-rise value
    std::vector<int32_t> values;
  } cases[] = {
      {"record and addend", 50, false, kaldo_same4(2802 + 50, 802 + 50)},
      {"no addend", RBQ_ILLEGAL_DELAY, false, pym_values(802)},
      {"a value without value stays illegal", 50, true,
       {2852, 2852, 2852, 2852, RBQ_ILLEGAL_DELAY, 852, 852, 852}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PYM_HOST host(design());
    host.tm().set_pym_model_parameter(2, 28, 10, c.addend);
    if (c.hole) {
      host.tm().add_pym_model_row(2, {GUMB_PYM_IB, 6, 0, 28, 0, {GUMB_PYM_NO_DELAY, 802e-12f, 802e-12f, 802e-12f,
                                                                    2802e-12f, 2802e-12f, 2802e-12f, 2802e-12f}});
    }
    RBQ_NODE* reg = make_node(host, RBQ_REG_NODE);
    RBQ_EDGE* edge = nullptr;
    EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
      edge = v.add_register_clear_arc_from_model(m, host.atom(2), reg, DB_CLEAR, k_reg, 0);
    }),
              "");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->get_edge_type(), DB_CLEAR);
    EXPECT_EQ(kaldo_cell_values(edge), c.values);
    // The source is queued for the walk, which this direct call does not run: its input pin
    // never gets the edge.
    host.expect_edges_without_source(1);
  }
}

TEST(PymModelArcs, AsynchronousArcEndsWithTheDeviceDelayWhenThatIsLegal) {
  PYM_HOST host(design());
  RBQ_NODE* reg = make_node(host, RBQ_REG_NODE);
  RBQ_NODE* reg_illegal = make_node(host, RBQ_REG_NODE);
  RBQ_EDGE* legal = nullptr;
  RBQ_EDGE* illegal = nullptr;
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    legal = v.add_register_async_arc_from_model(m, host.atom(2), reg, DB_ASYNCH_LOAD, k_reg);
  }),
            "");
  EXPECT_EQ(host.with_model(4, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    illegal = v.add_register_async_arc_from_model(m, host.atom(4), reg_illegal, DB_ASYNCH_LOAD, k_reg);
  }),
            "");
  ASSERT_NE(legal, nullptr);
  ASSERT_NE(illegal, nullptr);
  EXPECT_EQ(legal->get_edge_type(), DB_PRESET);
  // The device row 7308 and the register's preset path (timing value 17: 32817).
  EXPECT_EQ(kaldo_cell_values(legal), kaldo_same4(17308 + 32817, 7308 + 32817));
  // An illegal device row keeps the model's record with the model's addend 70.
  EXPECT_EQ(kaldo_cell_values(illegal), kaldo_same4(2811 + 70, 811 + 70));
  host.expect_edges_without_source(2);
}

TEST(PymModelArcs, ClockEdgeOfAnInvertedSecondClockTermFlipsItsUnateness) {
  PYM_HOST host(design());
  RBQ_NODE* reg0 = make_node(host, RBQ_REG_NODE);
  RBQ_NODE* reg1 = make_node(host, RBQ_REG_NODE);
  RBQ_EDGE* e0 = nullptr;
  RBQ_EDGE* e1 = nullptr;
  // The visit of each clock term's source ends at the source block's built output.
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    e0 = v.add_register_clock_edge_from_model(m, host.atom(2), reg0, DB_CLOCK, k_reg, 0);
    e1 = v.add_register_clock_edge_from_model(m, host.atom(2), reg1, DB_CLOCK, k_reg, 1);
  }),
            "");
  ASSERT_NE(e0, nullptr);
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(kaldo_cell_values(e0), pym_values(801));
  EXPECT_EQ(e0->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  EXPECT_FALSE(reg0->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  // Rise-to-rise moves to fall-to-rise, fall-to-fall to rise-to-fall; the arc turns negative.
  EXPECT_EQ(kaldo_cell_values(e1), (std::vector<int32_t>{5, 8, 5, 8, 1, 4, 1, 4}));
  EXPECT_EQ(e1->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  EXPECT_TRUE(reg1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  // The register takes the edge as its clock, from the term's pin visited at once.
  EXPECT_EQ(reg1->get_clock_edges()->size(), 1u);
  EXPECT_EQ(host.netlist().get_node_by_id(e1->get_src_node_id()), host.inode(2, DB_CLOCK, 1));
}

TEST(PymModelArcs, OutputRegisterNeedsAClockEnableOrAClear) {
  PYM_HOST host(design());
  RBQ_NODE* none = reinterpret_cast<RBQ_NODE*>(1);
  RBQ_NODE* with_enable = nullptr;
  ASSERT_EQ(host.build(), "");
  const std::string error = host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    none = v.create_output_register_from_model(m, host.atom(2), DB_CLOCK, DB_MAX_INPUT_PORT_TYPE,
                                               DB_MAX_INPUT_PORT_TYPE, k_reg, ::DB_REG_OUT);
  });
  EXPECT_EQ(error, "");
  EXPECT_EQ(none, nullptr);
  // In an update of the built netlist, its register is found again and takes the arcs' delays.
  host.design().set_sync_mode(RBQ_NETLIST_SYNC_UPDATE_UNPRIMED);
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    with_enable = v.create_output_register_from_model(m, host.atom(2), DB_CLOCK, DB_CLOCK_ENABLE,
                                                      DB_MAX_INPUT_PORT_TYPE, k_reg, ::DB_REG_OUT);
  }),
            "");
  ASSERT_EQ(with_enable, host.onode(2, 10));
  EXPECT_TRUE(with_enable->test_flag(RBQ_NODE_FLAG_RAM));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, DB_CLOCK_ENABLE, with_enable)), pym_values(805));
}

TEST(PymModelArcs, PortListsTheOperationsAccept) {
  PYM_HOST host(design());
  RBQ_NODE* reg = make_node(host, RBQ_REG_NODE);
  const char* clock_text =
      "(input_type == ::DB_CLOCK) || (input_type == ::DB_CLOCK0) || (input_type == ::DB_CLOCK1) || "
      "(input_type == ::DB_IN_CLK) || (input_type == ::DB_OUT_CLK) || (input_type == ::DB_PORT_A_CLOCK0) || "
      "(input_type == DB_PORT_A_CLOCK1) || (input_type == ::DB_PORT_B_CLOCK0) || (input_type == DB_PORT_B_CLOCK1) || "
      "(input_type == ::DB_SLAVE_CLK_PLD) || (input_type == DB_MASTER_CLK_BRIDGE) || (input_type == ::DB_SCAN_CLOCK) || "
      "(input_type == ::DB_CORE_CLK) || (input_type == ::DB_CLOCK_SELECT) || (input_type == ::DB_CRU_CLK) || "
      "(input_type == ::DB_DR_CLK) || (input_type == ::DB_AR_CLK) || (input_type == ::DB_ENABLE0) || "
      "(input_type == ::DB_DQS_IN) || (input_type == ::DB_DQS_UPDATE_ENA)";
  const char* through_text =
      "input_type == ::DB_CLOCK || input_type == ::DB_CLOCK_IN || input_type == ::DB_RECOVERED_CLK || "
      "input_type == ::DB_LOCAL_REF_CLK || input_type == ::DB_REF_CLK || input_type == ::DB_CORE_CLK || "
      "input_type == ::DB_CLK0_IN || input_type == ::DB_MUX_SELECT || input_type == ::DB_CLOCK0 || "
      "input_type == ::DB_PCLK || input_type == ::DB_ANALOG_X1_REFCLK || input_type == ::DB_ANALOG_X4_REFCLK || "
      "input_type == ::DB_ANALOG_X8_0_REFCLK || input_type == ::DB_ANALOG_X8_1_REFCLK || "
      "input_type == ::DB_ANALOG_REFCLK_SHIFTED";
  const char* clear_text =
      "(input_type == ::DB_CLEAR) || (input_type == ::DB_ARESET) || (input_type == ::DB_CLEAR0) || "
      "(input_type == ::DB_CLEAR1) || (input_type == ::DB_PORT_A_CLEAR0) || (input_type == ::DB_PORT_A_CLEAR1) || "
      "(input_type == ::DB_PORT_B_CLEAR0) || (input_type == ::DB_PORT_B_CLEAR1) || "
      "(input_type == ::DB_SCAN_ASYNCH_CLEAR) || (input_type == ::DB_SHIFTNLD) || "
      "(input_type == ::DB_BIT_SLIP_RESET) || (input_type == ::DB_DISABLE_CALIBRATION) || "
      "(input_type == ::DB_CLEAR0_EXTENSION) || (input_type == ::DB_CLEAR1_EXTENSION)";
  const char* async_text =
      "input_type == ::DB_PRESET || input_type == ::DB_ASYNCH_DATA || input_type == ::DB_ASYNCH_LOAD || "
      "input_type == ::DB_DQS_ENABLE";
  const char* data_text = "(input_type != ::DB_CLOCK) && (input_type != ::DB_CLEAR) && (input_type != ::DB_PRESET)";
  using CALL = std::function<void(ZEP_PYM_VISITOR&, GUMB_PYM_ATOM_MODEL*, DB_INPUT_PORT_TYPE)>;
  GNR_ATOM_NODE* a = host.atom(2);
  struct CASE {
    const char* what;
    CALL call;
    int32_t accepted;  // an input outside the atom: the operation answers no edge
    int32_t refused;
    const char* text;
  } cases[] = {
      {"register clock", [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m, DB_INPUT_PORT_TYPE t) {
         v.add_register_clock_edge_from_model(m, a, reg, t, k_reg, 0); }, 74, 6, clock_text},
      {"clock through", [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m, DB_INPUT_PORT_TYPE t) {
         v.add_clock_through_arc_from_model(m, a, reg, t, out(10), 0); }, 685, 69, through_text},
      {"clear", [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m, DB_INPUT_PORT_TYPE t) {
         v.add_register_clear_arc_from_model(m, a, reg, t, k_reg, 0); }, 374, 7, clear_text},
      {"asynchronous", [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m, DB_INPUT_PORT_TYPE t) {
         v.add_register_async_arc_from_model(m, a, reg, t, k_reg); }, 558, 6, async_text},
      {"register data", [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m, DB_INPUT_PORT_TYPE t) {
         v.add_register_data_arc_from_model(m, a, reg, t, k_reg, 0); }, 30, 26, data_text},
      {"data through", [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m, DB_INPUT_PORT_TYPE t) {
         v.add_data_through_arc_from_model(m, a, reg, t, out(10), 0, 0); }, 31, 7, data_text},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) { c.call(v, m, in(c.accepted)); }), "");
    EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) { c.call(v, m, in(c.refused)); }),
              c.text);
  }
  // The data checks that come after the edge: an input without an edge passes.
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_data_to_output_arc_from_model(m, a, reg, in(26), out(10), 0);
  }),
            "");
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_data_to_register_arc_from_model(m, a, reg, DB_CLEAR, k_reg, DB_CLEAR);
  }),
            data_text);
  host.expect_edges_without_source(1);
}

TEST(PymModelArcs, RecordsThatMustExist) {
  PYM_HOST host(design());
  RBQ_NODE* reg = make_node(host, RBQ_REG_NODE);
  GNR_ATOM_NODE* a = host.atom(2);
  // The model has no record of the data input 19 into register 30, nor of the arc 19 -> 9.
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_register_data_arc_from_model(m, a, reg, in(19), static_cast<DB_BURIED_PORT_TYPE>(30), 0);
  }),
            "pym_delays != 0");
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_data_through_arc_from_model(m, a, reg, in(19), out(9), 0, 0);
  }),
            "pym_delays != 0");
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_register_clock_edge_from_model(m, a, reg, DB_CLOCK, static_cast<DB_BURIED_PORT_TYPE>(30), 0);
  }),
            "pym_delays != 0");
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_clock_through_arc_from_model(m, a, reg, DB_CLOCK, out(9), 0);
  }),
            "oterm != NULL");
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_register_clock_edge_from_model(m, nullptr, reg, DB_CLOCK, k_reg, 0);
  }),
            "gnr_node != 0 && node != 0");
  EXPECT_EQ(host.with_pym([&](ZEP_PYM_VISITOR& v) {
    v.add_register_clock_arc_from_model(nullptr, a, reg, DB_CLOCK, k_reg, 0);
  }),
            "atom_model != NULL");
  // The observable input register asks the RAM's register controls first: this atom gives its
  // registered input no clock.
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.create_observable_input_dffs_from_model(m, a, in(19), 0, k_reg, out(43), 19);
  }),
            "EC registered input has no clock");
  host.expect_edges_without_source(4);
}

TEST(PymModelArcs, OutputNodesOfABusTakeTheirRegisterTimingFromTheModel) {
  PYM_HOST host(design());
  ZEP_NODE_VECTOR nodes;
  uint32_t count = 0;
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    count = v.create_model_output_nodes(m, host.atom(2), ::DB_REG_OUT, 2, k_reg, true, false, nodes, 0);
  }),
            "");
  // Index 0 is read, the atom has no index 1.
  EXPECT_EQ(count, 2u);
  ASSERT_EQ(nodes.size(), 2u);
  ASSERT_NE(nodes[0], nullptr);
  EXPECT_EQ(nodes[1], nullptr);
  EXPECT_TRUE(nodes[0]->is_reg());
  EXPECT_EQ(nodes[0]->get_micro_delay(RBQ_TCO), 72807);
  EXPECT_EQ(pym_cell_values(host.netlist().get_node_delay_for_sta(nodes[0])), pym_values(806));
  // Registered entries need the model.
  EXPECT_EQ(host.with_pym([&](ZEP_PYM_VISITOR& v) {
    v.create_model_output_nodes(nullptr, host.atom(5), out(511), 1, static_cast<DB_BURIED_PORT_TYPE>(159), true, true,
                                nodes, 0);
  }),
            "atom_model != NULL");
}

TEST(PymModelArcs, UpdateRewritesTheFanoutEdgeInPlaceOfANodeDelay) {
  PYM_HOST host(design());
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* first = host.onode(5, 511);
  RBQ_NODE* data_out = host.onode(5, 3);
  ASSERT_NE(first, nullptr);
  const std::vector<RBQ_EDGE*> edges = host.edges(first, data_out);
  ASSERT_EQ(edges.size(), 1u);
  const uint32_t edge_count = host.netlist().num_edges();
  host.design().set_sync_mode(RBQ_NETLIST_SYNC_UPDATE_PRIMED);
  EXPECT_EQ(host.with_model(5, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    v.add_node_delay_from_model(first, static_cast<DB_BURIED_PORT_TYPE>(159), out(3), host.atom(5), m, 0);
  }),
            "");
  // The register's only fanout edge leads to the combinational output: it takes the record of
  // that output; no node delay is made.
  EXPECT_EQ(kaldo_cell_values(edges[0]), pym_values(821));
  EXPECT_EQ(host.netlist().get_node_delay_for_sta(first), nullptr);
  EXPECT_EQ(host.netlist().num_edges(), edge_count);
}

TEST(PymModelArcs, UpdateOfATermWithSeveralUsagesPairsThemWithItsEdgesWhileThereAreEdges) {
  PYM_HOST host(design());
  host.tm().add_pym_model_row(2, {GUMB_PYM_IB, 19, 0, 28, 0, {831e-12f, 831e-12f, 831e-12f, 831e-12f, 2831e-12f,
                                                              2831e-12f, 2831e-12f, 2831e-12f}});
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(2, 10);
  RBQ_EDGE* edge = host.edge_from(2, 19, reg);
  ASSERT_NE(edge, nullptr);
  host.design().set_sync_mode(RBQ_NETLIST_SYNC_UPDATE_PRIMED);
  RBQ_EDGE* answer = reinterpret_cast<RBQ_EDGE*>(1);
  // Usages 19 and 30, one edge: the first usage takes it, the second finds none left.
  EXPECT_EQ(host.with_model(2, [&](ZEP_PYM_VISITOR& v, GUMB_PYM_ATOM_MODEL* m) {
    answer = v.add_data_arcs_per_usage_from_model(m, host.atom(2), reg, in(19), k_reg, 0);
  }),
            "");
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(kaldo_cell_values(edge), pym_values(831));
}
