// The Prevan family's building blocks called directly: the cell-delay writers (four values from
// the timing models, rise and fall from a physical model), the named and observable-register
// nodes, the physical-model creators, and the family's internal errors through small designs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_cut/db_cut.h"
#include "family_test_fixture.h"
#include "jov_msg/jov_msg.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_delay.h"
#include "vke_dev/vke_dev.h"
#include "visitor_test_support.h"
#include "zep_family_factory.h"
#include "zep_prevan_visitor.h"

namespace {

constexpr int32_t ILL = GNR_ILLEGAL_KVS_DELAY;
constexpr DB_INPUT_PORT_TYPE IN(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
constexpr DB_OUTPUT_PORT_TYPE OUT(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }
constexpr DB_BURIED_PORT_TYPE BUR(int32_t t) { return static_cast<DB_BURIED_PORT_TYPE>(t); }

// Two start points, a LUT cell (cell record 4, no latch), a combinational cell, and a block of a
// physical type (360) whose terms the physical-model creators use: outputs 9[0], 9[1], 9[3]
// (no 9[2]) and the register output 41, inputs 97 (a clear), 8[2] (named "ena") and 33.
const char* const kDesign = R"(include prevan_catalogue.fx
family 30
kz 4 1
name in 8 ena
atomtype 360 in 8 33 97 out 9 41 bur 28
  arc io 97 41 = 9801 9301
  arc io 33 41 = 9802 9302
  arc ib 97 28 = 9803 9303
atom 1 359 top|a
  out 3 0
atom 2 359 top|b
  out 3 0
atom 10 326 top|lut
  in 12 0 <- 1.3.0
  in 13 0 <- 2.3.0
  out 9 0
  p int 191 4
atom 12 327 top|comb
  in 14 0 <- 1.3.0
  out 9 0
atom 20 360 top|blk
  in 97 0 <- 1.3.0
  in 8 2 <- 2.3.0
  in 33 0 <- 2.3.0
  out 9 0
  out 9 1
  out 9 3
  out 41 0
atom 90 337 top|sink
  in 12 0 <- 10.9.0
  in 13 0 <- 12.9.0
)";

class PrevanOperations : public ::testing::Test {
 protected:
  PrevanOperations() : host(kDesign) {
    EXPECT_EQ(host.run_full(), "");
    visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  }
  ~PrevanOperations() override {
    zep_delete_visitor(visitor);
    RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(false);
  }
  GNR_ATOM_NODE* atom(uint32_t id) { return host.atom(id); }
  RBQ_EDGE* lut_edge() {
    std::vector<RBQ_EDGE*> found = host.edges(host.inode(10, 12), host.onode(10, 9));
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? nullptr : found[0];
  }
  RBQ_DELAY* fresh_delay() { return RBQ_DELAY::create_delay(host.args().segment, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE); }
  static std::vector<std::string> debug_since(size_t first) {
    std::vector<std::string> out;
    for (size_t i = first; i < msg_debug_lines().size(); ++i) out.push_back(msg_debug_lines()[i].text);
    return out;
  }
  ZEP_FAMILY_HOST host;
  ZEP_PREVAN_VISITOR* visitor = nullptr;
};

TEST_F(PrevanOperations, FourValueWriterByMode) {
  const struct {
    bool basic, min_delays;
    int32_t delays[4];
    int32_t expected[4];
  } cases[] = {
      // Each transition as given, on both corners; an illegal entry is written as it is.
      {false, false, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {false, false, {100, ILL, 250, 90}, {100, ILL, 250, 90}},
      // One value on all eight places: the largest legal one, or the smallest.
      {true, false, {100, ILL, 250, 90}, {250, 250, 250, 250}},
      {true, true, {100, ILL, 250, 90}, {90, 90, 90, 90}},
      {true, false, {ILL, ILL, ILL, ILL}, {ILL, ILL, ILL, ILL}},
  };
  RBQ_EDGE* edge = lut_edge();
  ASSERT_NE(edge, nullptr);
  for (const auto& c : cases) {
    RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(c.basic);
    mdv_set_use_min_delays(c.min_delays);
    set_prevan_cell_delay(atom(10), edge, IN(12), OUT(9), c.delays, false);
    const ZEP_CELL got = zep_cell_of(edge->get_delay());
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(got.max[k], c.expected[k]) << "basic " << c.basic << " min " << c.min_delays << " edge " << k + 3;
      EXPECT_EQ(got.min[k], c.expected[k]) << "basic " << c.basic << " min " << c.min_delays << " edge " << k + 3;
    }
  }
  // The buried-port writer the same way (and its unateness from the compiler utility).
  RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(false);
  const int32_t four[4] = {5, 6, 7, 8};
  cut_set_unateness(atom(10), CUT_ARC_IB, 13, 28, GNR_NEGATIVE_UNATE);
  set_prevan_cell_delay_to_buried_port(atom(10), edge, IN(13), BUR(28), four);
  EXPECT_EQ(zep_cell_of(edge->get_delay()), (ZEP_CELL{{5, 6, 7, 8}, {5, 6, 7, 8}, RBQ_NEG_UNATE}));
}

TEST_F(PrevanOperations, FourValueWriterUnateness) {
  RBQ_EDGE* edge = lut_edge();
  ASSERT_NE(edge, nullptr);
  const int32_t four[4] = {1, 2, 3, 4};
  GNR_ATOM_ITERM* in12 = atom(10)->get_input_term_by_type(IN(12), 0);
  GNR_ATOM_OTERM* out9 = atom(10)->get_output_term_by_type(OUT(9), 0);
  // The model's unknown answer leaves it to the compiler utility (the catalogue's positive row).
  mdv_set_unateness(in12, out9, MDV_UNATENESS_UNKNOWN);
  set_prevan_cell_delay(atom(10), edge, IN(12), OUT(9), four, false);
  EXPECT_EQ(edge->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  // A model answer wins over the compiler utility's, unless the caller asks for the latter.
  mdv_set_unateness(in12, out9, 1);
  set_prevan_cell_delay(atom(10), edge, IN(12), OUT(9), four, false);
  EXPECT_EQ(edge->get_delay()->get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  set_prevan_cell_delay(atom(10), edge, IN(12), OUT(9), four, true);
  EXPECT_EQ(edge->get_delay()->get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  // An independent arc (the 327 row 14 -> 9) is written as unknown, with the text once.
  const size_t first = msg_debug_lines().size();
  set_prevan_cell_delay(atom(12), edge, IN(14), OUT(9), four, false);
  EXPECT_EQ(edge->get_delay()->get_unateness(RBQ_CELL), RBQ_UNK_UNATE);
  EXPECT_EQ(debug_since(first), std::vector<std::string>{"Trying to add a INDEPENDENT_UNATE delay (assuming UNK_UNATE)"});
  // Port types out of range are fatal.
  EXPECT_EQ(zep_internal_error_of([&] { set_prevan_cell_delay(atom(10), edge, IN(9662), OUT(9), four, false); }),
            "itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_OUTPUT_PORT_TYPE");
}

TEST(PrevanDelays, MaxAndMinOfFourSkipTheIllegalValue) {
  const struct {
    int32_t delays[4];
    int32_t max, min;
  } cases[] = {
      {{100, ILL, 250, 90}, 250, 90},
      {{ILL, ILL, ILL, ILL}, ILL, ILL},
      {{ILL, 7, ILL, ILL}, 7, 7},
      {{-5, 3, 0, ILL}, 3, -5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zep_max_of_four_delays(c.delays), c.max);
    EXPECT_EQ(zep_min_of_four_delays(c.delays), c.min);
  }
}

TEST_F(PrevanOperations, ModelWriterRiseAndFallOrTheDumpAndTheAtomsOwnDelay) {
  MDV_PHYSICAL_ATOM_MODEL model(atom(10));
  RBQ_NODE* node = host.onode(10, 9);
  MDV_TABLES& t = mdv_tables();
  // Input 12 to output 9: rise 120, fall 130 on both corners, the compiler utility's unateness.
  t.arcs[{10, 9, 0, MDV_INPUT_PORT, 12, MDV_OUTPUT_PORT, 9}] = {120, 130};
  RBQ_DELAY* delay = fresh_delay();
  set_prevan_edge_cell_delay(&model, node, delay, IN(12), OUT(9));
  EXPECT_EQ(zep_cell_of(delay), (ZEP_CELL{{120, 130, 120, 130}, {120, 130, 120, 130}, RBQ_POS_UNATE}));
  // Input-to-register with an extra 40: 140 and 170.
  cut_set_unateness(atom(10), CUT_ARC_IB, 13, 28, GNR_POSITIVE_UNATE);
  t.arcs[{10, 9, 0, MDV_INPUT_PORT, 13, MDV_BURIED_PORT, 28}] = {100, 130};
  delay = fresh_delay();
  set_prevan_edge_cell_delay(&model, node, delay, IN(13), BUR(28), 40);
  EXPECT_EQ(zep_cell_of(delay).max[0], 140);
  EXPECT_EQ(zep_cell_of(delay).max[1], 170);
  // A fall the model lacks: three dump lines (no RAM block) and the catalogue's own 12 -> 9 row.
  t.arcs[{10, 9, 0, MDV_INPUT_PORT, 12, MDV_OUTPUT_PORT, 9}] = {120, -1};
  size_t first = msg_debug_lines().size();
  delay = fresh_delay();
  set_prevan_edge_cell_delay(&model, node, delay, IN(12), OUT(9));
  EXPECT_EQ(debug_since(first), (std::vector<std::string>{"Error in set_prevan_edge_cell_delay() atom info follows:",
                                                          "(Input type:Output type): (12:9)",
                                                          "Invalid delays (rise:fall): (120,-1)"}));
  EXPECT_EQ(zep_cell_of(delay), (ZEP_CELL{{9501, 9501, 9501, 9501}, {9001, 9001, 9001, 9001}, RBQ_POS_UNATE}));
  // The extra makes a negative rise invalid: the dump shows the sum.
  t.arcs[{10, 9, 0, MDV_INPUT_PORT, 13, MDV_BURIED_PORT, 28}] = {-50, 110};
  first = msg_debug_lines().size();
  set_prevan_edge_cell_delay(&model, node, fresh_delay(), IN(13), BUR(28), 40);
  const std::vector<std::string> dump = debug_since(first);
  ASSERT_EQ(dump.size(), 3u);
  EXPECT_EQ(dump[2], "Invalid delays (rise:fall): (-10,150)");
  // The checks, in order.
  EXPECT_EQ(zep_internal_error_of([&] { set_prevan_edge_cell_delay(nullptr, node, delay, IN(12), OUT(9)); }),
            "mdv_phys_model != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { set_prevan_edge_cell_delay(&model, node, nullptr, IN(12), OUT(9)); }),
            "delay != NULL");
}

TEST_F(PrevanOperations, ObservableRegisterOfAnInputTerm) {
  // The observable register of input 8[2], named by its port's name.
  RBQ_NODE* reg = visitor->create_observable_register_for_iterm(atom(20)->get_input_term_by_type(IN(8), 2));
  ASSERT_TRUE(reg && reg->is_reg());
  EXPECT_EQ(host.netlist().find_node_by_name("top|blk~DB_OBSERVABLE_ena_REGOUT[2]"), reg);
}

TEST_F(PrevanOperations, PhysicalModelNodesAndRegisterEdges) {
  MDV_PHYSICAL_ATOM_MODEL model(atom(20));
  MDV_TABLES& t = mdv_tables();
  // Four output nodes of type 9 with 9[2] missing.
  ZEP_NODE_VECTOR nodes;
  visitor->create_physical_output_nodes(atom(20), &model, OUT(9), 4, BUR(28), false, true, nodes);
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0], host.onode(20, 9, 0));
  EXPECT_NE(nodes[1], nullptr);
  EXPECT_EQ(nodes[2], nullptr);
  EXPECT_EQ(nodes[3], host.onode(20, 9, 3));

  // A register on output 41 with the model's micro delays; a missing tch is fatal.
  const int32_t micro[] = {7, 8, 9, 15, 16};
  for (int k = 0; k < 5; ++k) t.micro[{20, 41, 0, micro[k]}] = 701 + k;
  ZEP_NODE_VECTOR regs;
  visitor->create_physical_output_nodes(atom(20), &model, OUT(41), 1, BUR(28), true, true, regs);
  ASSERT_EQ(regs.size(), 1u);
  RBQ_NODE* reg = regs[0];
  ASSERT_TRUE(reg && reg->is_reg());
  for (int k = 0; k < 5; ++k) EXPECT_EQ(reg->get_micro_delay(k), 701 + k) << k;
  // The clear from 97: the model's input-to-register delay plus the clear parameter (10).
  t.micro[{20, 41, 0, 10}] = 33;
  t.arcs[{20, 41, 0, MDV_INPUT_PORT, 97, MDV_BURIED_PORT, 28}] = {200, 210};
  // The clear's input is queued for a walk that a direct call never runs: its interconnect edge
  // keeps waiting for a source.
  host.expect_edges_without_source(1);
  RBQ_EDGE* clear = visitor->create_physical_register_clear_edge(atom(20), &model, reg, IN(97), BUR(28), 0);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->get_edge_type(), DB_CLEAR);
  EXPECT_EQ(zep_cell_of(clear->get_delay()).max[0], 233);
  EXPECT_EQ(zep_cell_of(clear->get_delay()).max[1], 243);
  EXPECT_EQ(zep_internal_error_of(
                [&] { visitor->create_physical_register_clear_edge(atom(20), &model, reg, IN(8), BUR(28), 2); }),
            "(input_type == ::DB_CLEAR) || (input_type == ::DB_ARESET) || (input_type == ::DB_CLEAR0) || "
            "(input_type == ::DB_CLEAR1) || (input_type == ::DB_PORT_A_CLEAR0) || (input_type == "
            "::DB_PORT_A_CLEAR1) || (input_type == ::DB_PORT_B_CLEAR0) || (input_type == ::DB_PORT_B_CLEAR1) || "
            "(input_type == ::DB_SCAN_ASYNCH_CLEAR) || (input_type == ::DB_BIT_SLIP_RESET) || (input_type == "
            "::DB_DISABLE_CALIBRATION) || (input_type == ::DB_CLEAR0_EXTENSION) || (input_type == "
            "::DB_CLEAR1_EXTENSION)");
  t.micro[{20, 41, 0, 15}] = ILL;
  EXPECT_EQ(zep_internal_error_of([&] { visitor->set_physical_micro_delays(&model, reg); }),
            "tch_delay != GNR_ILLEGAL_KVS_DELAY");
}

// The physical-model creators' argument checks, called directly: a clock, clear or preset is no
// input-to-output or combinational input edge; a buried edge goes into registers only or into
// combinational nodes only; an output register of a RAM must be a register; a named node needs
// its term.
TEST_F(PrevanOperations, PhysicalCreatorsRejectTheWrongKind) {
  MDV_PHYSICAL_ATOM_MODEL model(atom(20));
  const std::string not_clock_clear_preset =
      "(input_type != ::DB_CLOCK) && (input_type != ::DB_CLEAR) && (input_type != ::DB_PRESET)";
  RBQ_NODE* comb = host.onode(10, 9);
  RBQ_NODE* reg = visitor->create_observable_register_for_iterm(atom(20)->get_input_term_by_type(IN(8), 2));
  ASSERT_TRUE(comb && !comb->is_reg());
  ASSERT_TRUE(reg && reg->is_reg());
  ZEP_NODE_VECTOR combs{comb};
  ZEP_NODE_VECTOR regs{reg};
  const struct {
    std::function<void()> call;
    std::string error;
  } cases[] = {
      {[&] { visitor->create_input_to_output_edge(atom(20), &model, comb, comb, DB_CLOCK, OUT(9)); },
       not_clock_clear_preset},
      {[&] { visitor->create_input_to_output_edge(atom(20), &model, comb, comb, DB_CLEAR, OUT(9)); },
       not_clock_clear_preset},
      {[&] { visitor->create_comb_input_edge(atom(20), &model, comb, DB_PRESET, OUT(9), 0); }, not_clock_clear_preset},
      {[&] { visitor->create_comb_input_edge(atom(20), &model, comb, DB_CLOCK, OUT(9), 0); }, not_clock_clear_preset},
      {[&] { visitor->create_buried_edge_into_register(atom(20), &model, comb, BUR(28), combs, BUR(28)); },
       "out_node->cast_to_reg() != NULL"},
      {[&] { visitor->create_buried_edge_into_comb(atom(20), &model, comb, BUR(28), regs, OUT(9)); },
       "out_node->cast_to_reg() == NULL"},
      {[&] { visitor->create_ec_output_register_edges(atom(20), &model, combs, BUR(28)); },
       "reg_node->cast_to_reg() != NULL"},
      {[&] { visitor->create_named_node_for_oterm(nullptr); }, "oterm != NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(zep_internal_error_of(c.call), c.error);
}

// A RAM input register's clock: the mapper's logical clock of the term's physical port; its clock
// enable follows the clock (33 -> 39, 34 -> 40, 365 -> 367, 366 -> 368) on the port-A and port-B
// inputs only; another clock is fatal; no clock at all leaves a warning.
TEST(PrevanRamControls, InputRegisterClockAndEnable) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
atom 1 359 top|a
  out 3 0
atom 60 351 top|ram_a
  in 89 0 <- 1.3.0
  in 88 0 <- 1.3.0
  in 33 0 <- 1.3.0
  out 41 0
atom 61 352 top|ram_b
  in 101 0 <- 1.3.0
  in 100 0 <- 1.3.0
  in 34 0 <- 1.3.0
  out 41 0
mdv port 60 in.89.0 = 500
mdv clock 60 in.500 = 33
mdv port 60 in.88.0 = 501
mdv clock 60 in.501 = 34
mdv port 60 in.33.0 = 504
mdv clock 60 in.504 = 33
mdv port 61 in.101.0 = 502
mdv clock 61 in.502 = 366
mdv port 61 in.100.0 = 503
mdv clock 61 in.503 = 7
)");
  constexpr int32_t NONE = 9662;
  const struct {
    uint32_t atom;
    int32_t type;
    int32_t clock, enable;
    std::string error;
  } cases[] = {
      {60, 89, 33, 39, ""},
      {60, 88, 34, 40, ""},
      {61, 101, 366, 368, ""},
      // Not an input of port A or B: no clock enable.
      {60, 33, 33, NONE, ""},
      {61, 100, 7, NONE,
       "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
       "*dff_clock == ::DB_CLOCK1_EXTENSION"},
  };
  for (const auto& c : cases) {
    DB_INPUT_PORT_TYPE clock = IN(0), enable = IN(0);
    GNR_ATOM_ITERM* iterm = host.atom(c.atom)->get_input_term_by_type(IN(c.type), 0);
    ASSERT_NE(iterm, nullptr) << c.type;
    EXPECT_EQ(zep_internal_error_of([&] { get_prevan_ec_input_register_controls(host.atom(c.atom), iterm, &clock, &enable); }),
              c.error)
        << c.type;
    if (!c.error.empty()) continue;
    EXPECT_EQ(clock, IN(c.clock)) << c.type;
    EXPECT_EQ(enable, IN(c.enable)) << c.type;
  }
  // No logical clock and no physical-port clock: a warning with the port type's name (the atom
  // library's default name of an unnamed type), both left at none.
  const size_t first = msg_debug_lines().size();
  DB_INPUT_PORT_TYPE clock = IN(0), enable = IN(0);
  get_prevan_ec_input_register_controls(host.atom(61), host.atom(61)->get_input_term_by_type(IN(34), 0), &clock, &enable);
  EXPECT_EQ(clock, IN(NONE));
  EXPECT_EQ(enable, IN(NONE));
  ASSERT_EQ(msg_debug_lines().size(), first + 1);
  EXPECT_EQ(msg_debug_lines()[first].text, "Warning: EC registered input IPORT_34 has no clock");
}

// A RAM output register's clock, enable and clear: the mapper's logical clock and clear of the
// term's physical port, the enable by the clock; a clear other than 37, 38, 373, 374 is fatal; no
// clock leaves a warning; a term without physical port takes the RAM block's answers unchecked.
TEST(PrevanRamControls, OutputRegisterClockEnableAndClear) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
atom 60 351 top|ram_a
  out 41 0
  out 42 0
  out 43 0
atom 61 351 top|ram_b
  out 41 0
  out 43 0
mdv port 60 out.41.0 = 600
mdv clock 60 out.600 = 33
mdv clear 60 out.600 = 37
mdv port 60 out.42.0 = 601
mdv clock 60 out.601 = 366
mdv clear 60 out.601 = 374
mdv port 60 out.43.0 = 602
mdv clock 60 out.602 = 34
mdv clear 60 out.602 = 5
mdv port 61 out.41.0 = 603
)");
  constexpr int32_t NONE = 9662;
  const struct {
    uint32_t atom;
    int32_t type;
    int32_t clock, enable, clear;
    std::string error, debug;
  } cases[] = {
      {60, 41, 33, 39, 37, "", ""},
      {60, 42, 366, 368, 374, "", ""},
      {60, 43, 34, 40, 5, "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR0_EXTENSION || "
       "*dff_clear == ::DB_CLEAR1_EXTENSION || *dff_clear == ::DB_MAX_INPUT_PORT_TYPE", ""},
      {61, 41, NONE, NONE, NONE, "", "Warning: EC registered output OPORT_41 has no clock"},
      {61, 43, NONE, NONE, NONE, "", ""},
  };
  for (const auto& c : cases) {
    DB_INPUT_PORT_TYPE clock = IN(0), enable = IN(0), clear = IN(0);
    GNR_ATOM_OTERM* oterm = host.atom(c.atom)->get_output_term_by_type(OUT(c.type), 0);
    ASSERT_NE(oterm, nullptr) << c.type;
    const size_t first = msg_debug_lines().size();
    EXPECT_EQ(zep_internal_error_of(
                  [&] { get_prevan_ec_output_register_controls(host.atom(c.atom), oterm, &clock, &enable, &clear); }),
              c.error)
        << c.atom << " " << c.type;
    std::vector<std::string> debug;
    for (size_t i = first; i < msg_debug_lines().size(); ++i) debug.push_back(msg_debug_lines()[i].text);
    EXPECT_EQ(debug, c.debug.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.debug}) << c.type;
    if (!c.error.empty()) continue;
    EXPECT_EQ(clock, IN(c.clock)) << c.atom << " " << c.type;
    EXPECT_EQ(enable, IN(c.enable)) << c.atom << " " << c.type;
    EXPECT_EQ(clear, IN(c.clear)) << c.atom << " " << c.type;
  }
}

// The family's internal errors through whole designs.
TEST(PrevanErrors, ThroughDesigns) {
  const std::string head = "include prevan_catalogue.fx\nfamily 30\natom 1 359 top|a\n  out 3 0\n";
  const std::string sink = "atom 90 337 top|sink\n  in 12 0 <- 10.9.0\n";
  const struct {
    std::string design;
    std::string error;
  } cases[] = {
      // A latch input that the record maps to a clock enable.
      {"kz 5 7 map 12 8\n", "unexpected port type 'IPORT_12' on DLATCH"},
      // A LUT cell without its stored cell id, latch or not.
      {"kz 5 1\n", "stored_id != DEV_ILLEGAL_KZ_ID"},
  };
  for (const auto& c : cases) {
    const bool with_id = c.error.find("stored_id") == std::string::npos;
    ZEP_FAMILY_HOST host(head + c.design + "atom 10 326 top|lut\n  in 12 0 <- 1.3.0\n  out 9 0\n" +
                         (with_id ? "  p int 191 5\n" : "") + sink);
    host.atom(10)->get_input_term_by_type(IN(12), 0)->set_wysiwyg_port_name("IPORT_12");
    EXPECT_EQ(host.run_full(), c.error);
  }
  // An atom type of another family.
  {
    ZEP_FAMILY_HOST host(head + "atomtype 242 in 12 out 9\natom 10 242 top|k\n  in 12 0 <- 1.3.0\n  out 9 0\n" + sink);
    EXPECT_EQ(host.run_full(), "unknown atom for this family");
  }
}

// Without the mapper's tables (the switch is read once per library life: a test of its own) a
// mapped physical atom has no logical atom.
TEST(PrevanErrors, MappedAtomWithoutMapperTables) {
  ZEP_FAMILY_HOST host(
      "include prevan_catalogue.fx\nfamily 30\nswitch USE_RAM_LIBERTY_MODELS 0\natom 1 359 top|a\n  out 3 0\n"
      "atom 10 329 top|plut\n  in 12 0 <- 1.3.0\n  out 9 0\natom 90 337 top|sink\n  in 12 0 <- 10.9.0\n");
  EXPECT_EQ(host.run_full(), "logical_node != NULL");
}

// The DSP registers' clock hook: the device timing model's rise and fall of the arc (selector 0
// without routing element) as (rise, fall, rise, fall); a clock input at index 1 inverted against
// index 0 turns a positive-unate arc negative; a missing fall is fatal after the warning.
TEST(PrevanDspHooks, ClockEdgeFromTheDeviceTimingModel) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
atom 1 359 top|a
  out 3 0
atom 2 359 top|b
  out 3 0
atom 30 335 top|mac
  in 7 0 <- 1.3.0
  in 7 1 <- 2.3.0 inv
  out 3 0
  arc ib 7 28 u 0 = 1 1
tm delay 30 7 28 0 61 = 300
tm delay 30 7 28 0 60 = 320
)");
  ZEP_PREVAN_VISITOR* visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  GNR_ATOM_NODE* mac = host.atom(30);
  RBQ_NODE* reg = visitor->get_or_create_reg_node_for_oterm(mac->get_output_term_by_type(OUT(3), 0), nullptr);
  ASSERT_NE(reg, nullptr);
  RBQ_EDGE* first = visitor->create_family_clock_edge(mac, reg, DB_CLOCK, BUR(28), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(zep_cell_of(first->get_delay()), (ZEP_CELL{{300, 320, 300, 320}, {300, 320, 300, 320}, RBQ_POS_UNATE}));
  EXPECT_EQ(first->get_dst_node_id(), reg->get_id());
  RBQ_EDGE* second = visitor->create_family_clock_edge(mac, reg, DB_CLOCK, BUR(28), 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(zep_cell_of(second->get_delay()), (ZEP_CELL{{300, 320, 300, 320}, {300, 320, 300, 320}, RBQ_NEG_UNATE}));
  EXPECT_EQ(zep_internal_error_of([&] { visitor->create_family_clock_edge(mac, reg, DB_CLEAR, BUR(28), 0); }),
            "input_type == ::DB_CLOCK");
  // No arc into buried type 21.
  EXPECT_EQ(zep_internal_error_of([&] { visitor->create_family_clock_edge(mac, reg, DB_CLOCK, BUR(21), 0); }),
            "delay_rise != GNR_ILLEGAL_KVS_DELAY && delay_fall != GNR_ILLEGAL_KVS_DELAY");
  zep_delete_visitor(visitor);
}

// Which routing-element input feeds a block input: the element's port type picks 0 to 3 (401 is
// the fourth of its group); another type, or an offset other than 0, is fatal.
TEST(PrevanRoutingElements, InputIndexFromTheElementsPort) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
element 5 port 401 0
element 6 port 394 0
element 7 port 406 0
element 8 port 395 1
atom 1 359 top|a
  out 3 0
atom 30 335 top|mac
  in 7 0 <- 1.3.0 re 5
  in 7 1 <- 1.3.0 re 6
  in 7 2 <- 1.3.0 re 7
  in 7 3 <- 1.3.0 re 8
  in 7 4 <- 1.3.0
  out 3 0
)");
  ZEP_PREVAN_VISITOR* visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  auto clock = [&](int index) { return host.atom(30)->get_input_term_by_type(DB_CLOCK, index); };
  EXPECT_EQ(visitor->get_re_input_index_for_iterm(clock(0)), 3);
  EXPECT_EQ(visitor->get_re_input_index_for_iterm(clock(1)), 0);
  EXPECT_EQ(zep_internal_error_of([&] { visitor->get_re_input_index_for_iterm(clock(2)); }), "Unexpected input");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->get_re_input_index_for_iterm(clock(3)); }), "offset == 0");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->get_re_input_index_for_iterm(clock(4)); }), "re_iterm != 0");
  zep_delete_visitor(visitor);
}

// A record port type listed twice, once inverted, counts as inverted; a type the record does not
// list is fatal.
TEST(PrevanCellRecords, InputPortInversion) {
  DEV_KZ_INFO kz;
  kz.set_cell_record_type(5, 7);
  kz.add_input_port(5, DB_CLOCK, false);
  kz.add_input_port(5, DB_CLOCK, true);
  kz.add_input_port(5, DB_CLEAR, false);
  EXPECT_TRUE(is_kz_input_port_inverted(&kz, 5, DB_CLOCK));
  EXPECT_FALSE(is_kz_input_port_inverted(&kz, 5, DB_CLEAR));
  EXPECT_EQ(zep_internal_error_of([&] { is_kz_input_port_inverted(&kz, 5, IN(14)); }), "found");
  EXPECT_EQ(zep_internal_error_of([&] { is_kz_input_port_inverted(&kz, -1, DB_CLOCK); }),
            "kz_info != 0 && id != DEV_ILLEGAL_KZ_ID");
}

}  // namespace
