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
  arc bo 28 41 u 0 = 9804 9304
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

// An output register in an update-only run: no node delay is made; of its two fanout edges the
// one into a node whose term is no combinational output (9) takes the model's new delay and
// keeps its own unateness, the one into the combinational output is left alone.
TEST_F(PrevanOperations, PhysicalOutputRegisterInAnUpdateRewritesOneFanoutEdge) {
  MDV_PHYSICAL_ATOM_MODEL model(atom(20));
  MDV_TABLES& t = mdv_tables();
  for (int32_t k : {7, 8, 9, 15, 16}) t.micro[{20, 41, 0, k}] = 1;
  ZEP_NODE_VECTOR regs;
  visitor->create_physical_output_nodes(atom(20), &model, OUT(41), 1, BUR(28), true, true, regs);
  ASSERT_NE(regs[0], nullptr);
  RBQ_NODE* comb = visitor->create_named_node_for_oterm(atom(20)->get_output_term_by_type(OUT(9), 0));
  RBQ_EDGE* to_comb = visitor->connect_nodes_with_delay(atom(20), regs[0], comb, IN(9662));
  RBQ_EDGE* to_other = visitor->connect_nodes_with_delay(atom(20), regs[0], host.onode(1, 3), IN(9662));
  ASSERT_TRUE(to_comb && to_other);
  for (RBQ_EDGE* edge : {to_comb, to_other}) {
    edge->get_delay()->set_delay(RBQ_CELL, 1, 1, 1, 1);
    edge->get_delay()->set_unateness(RBQ_CELL, RBQ_NEG_UNATE);
  }
  const uint32_t edges = host.netlist().num_edges();
  zep_delete_visitor(visitor);
  host.design().set_sync_mode(RBQ_NETLIST_SYNC_UPDATE_PRIMED);
  visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  t.arcs[{20, 41, 0, MDV_BURIED_PORT, 28, MDV_OUTPUT_PORT, 41}] = {500, 510};
  visitor->create_physical_output_nodes(atom(20), &model, OUT(41), 1, BUR(28), true, true, regs);
  EXPECT_EQ(regs[0], host.onode(20, 41));
  EXPECT_EQ(zep_cell_of(to_other->get_delay()), (ZEP_CELL{{500, 510, 500, 510}, {500, 510, 500, 510}, RBQ_NEG_UNATE}));
  EXPECT_EQ(zep_cell_of(to_comb->get_delay()), (ZEP_CELL{{1, 1, 1, 1}, {1, 1, 1, 1}, RBQ_NEG_UNATE}));
  EXPECT_EQ(host.netlist().num_edges(), edges);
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

// ======== Through design atoms: the port-type checks, the RAM registers, the hooks ========

// A cell delay of rise and fall values on both corners (rise-rise and fall-rise take the rise).
ZEP_CELL rise_fall(int32_t rise, int32_t fall, int32_t unateness) {
  return ZEP_CELL{{rise, fall, rise, fall}, {rise, fall, rise, fall}, unateness};
}

// The port-type checks of the logic cells and the register, reached through designs: a latch or
// a register visited through an output of another port type, and a latch input that its record
// maps to the data port while the input itself is neither the data nor the test-enable input.
TEST(PrevanErrors, PortTypeChecksThroughDesigns) {
  const std::string head = "include prevan_catalogue.fx\nfamily 30\natom 1 359 top|a\n  out 3 0\n";
  const std::string latch = "atom 10 326 top|latch\n  in 12 0 <- 1.3.0\n  p int 191 5\n";
  const struct {
    std::string design;
    std::string error;
  } cases[] = {
      {"kz 5 7 map 12 7\n" + latch + "  out 3 0\natom 90 337 top|sink\n  in 12 0 <- 10.3.0\n",
       "otype == ::DB_COMB_OUT"},
      {"kz 5 7 map 12 14\n" + latch + "  out 9 0\natom 90 337 top|sink\n  in 12 0 <- 10.9.0\n",
       "edge != 0 || itype == ::DB_DATA_C || itype == ::DB_TEST_ENABLE"},
      {"atom 13 328 top|ff\n  in 5 0 <- 1.3.0\n  out 9 0\natom 90 337 top|sink\n  in 12 0 <- 13.9.0\n",
       "otype == ::DB_REG_OUT"},
  };
  for (const auto& c : cases) {
    ZEP_FAMILY_HOST host(head + c.design);
    EXPECT_EQ(host.run_full(), c.error);
  }
}

// A RAM-like block for the RAM register operations, called on its own: port-A inputs 88 and 89,
// port-B input 101, clocks 33 and 34, clock enable 39, clear 37; data outputs 41 (port A) and 42
// (port B), observable outputs 43; the outputs depend on every input.
const char* const kRamType = R"(include prevan_catalogue.fx
family 30
name out 43 DB_PORT_A_DATA_IN_REG
atomtype 362 in 33 34 37 39 88 89 101 out 41 42 43 bur 28
  dep 33 41 1
  dep 37 41 1
  dep 39 41 1
  dep 33 43 1
  dep 39 43 1
  dep 89 43 1
  arc ib 33 28 u 1 = 1 1
  arc ib 37 28 u 1 = 1 1
  arc ib 39 28 u 0 = 1 1
  arc ib 89 28 u 0 = 1 1
atom 1 359 top|a
  out 3 0
atom 2 359 top|b
  out 3 0
)";

// The output-node checks reached through a design's atoms: a register output whose model lacks
// one of its micro parameters, and an output of an atom without instance name.
TEST(PrevanErrors, PhysicalOutputNodesOfDesignAtoms) {
  ZEP_FAMILY_HOST host(std::string(kRamType) +
                       "atom 60 362 top|ram\n  out 41 0\natom 61 362 top|unnamed_ram\n  unnamed\n  out 41 0\n");
  ZEP_PREVAN_VISITOR* visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  const struct {
    int32_t missing;
    std::string error;
  } cases[] = {
      {7, "tco_delay != GNR_ILLEGAL_KVS_DELAY"}, {8, "tsu_delay != GNR_ILLEGAL_KVS_DELAY"},
      {9, "th_delay != GNR_ILLEGAL_KVS_DELAY"},  {15, "tch_delay != GNR_ILLEGAL_KVS_DELAY"},
      {16, "tcl_delay != GNR_ILLEGAL_KVS_DELAY"},
  };
  MDV_PHYSICAL_ATOM_MODEL model(host.atom(60));
  ZEP_NODE_VECTOR nodes;
  for (const auto& c : cases) {
    for (int32_t k : {7, 8, 9, 15, 16}) mdv_tables().micro[{60, 41, 0, k}] = k == c.missing ? ILL : 1;
    EXPECT_EQ(zep_internal_error_of([&] {
                visitor->create_physical_output_nodes(host.atom(60), &model, OUT(41), 1, BUR(28), true, true, nodes);
              }),
              c.error);
  }
  MDV_PHYSICAL_ATOM_MODEL unnamed(host.atom(61));
  EXPECT_EQ(zep_internal_error_of([&] {
              visitor->create_physical_output_nodes(host.atom(61), &unnamed, OUT(41), 1, BUR(28), false, true, nodes);
            }),
            "gnr_node->get_instance_name() != NULL");
  zep_delete_visitor(visitor);
}

// The RAM input register as a whole: the register on the observable output term with the
// model's micro delays and the RAM flag, and its data, clock-enable and clock edges with the
// model's delays; a port whose input registers take no clock enable (flag 57) has no enable
// edge. A missing or unused term gives none; a missing observable term is fatal.
TEST(PrevanRamRegisters, InputRegisterWithItsEdges) {
  std::string design = kRamType;
  for (int id : {60, 61}) {
    const std::string a = std::to_string(id);
    design += "atom " + a + " 362 top|ram" + a + "\n  in 89 0 <- 1.3.0\n  in 88 0 nc\n  in 39 0 <- 2.3.0\n" +
              "  in 33 0 <- 2.3.0\n  out 43 0\n" + (id == 61 ? "  fact ram_flag 0 57 1\n" : "") +
              "mdv port " + a + " in.89.0 = 500\nmdv clock " + a + " in.500 = 33\n" +
              "mdv arc " + a + " 43.0 in.89 bur.28 = 100 110\nmdv arc " + a + " 43.0 in.39 bur.28 = 120 130\n" +
              "mdv arc " + a + " 43.0 in.33 bur.28 = 140 150\n";
    for (int k : {7, 8, 9, 15, 16})
      design += "mdv micro " + a + " 43.0 " + std::to_string(k) + " = 7" + std::to_string(k) + "\n";
  }
  design += "atom 62 362 top|ram62\n  in 89 0 <- 1.3.0\n  out 41 0\n"
            "mdv port 62 in.89.0 = 500\nmdv clock 62 in.500 = 33\n";
  ZEP_FAMILY_HOST host(design);
  ZEP_PREVAN_VISITOR* visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  for (uint32_t id : {60u, 61u}) {
    GNR_ATOM_NODE* ram = host.atom(id);
    MDV_PHYSICAL_ATOM_MODEL model(ram);
    RBQ_NODE* reg = visitor->create_ec_input_register(ram, &model, IN(89), 0, BUR(28), OUT(43));
    ASSERT_NE(reg, nullptr) << id;
    EXPECT_EQ(reg, host.onode(id, 43));
    EXPECT_TRUE(reg->is_reg() && reg->test_flag(0x20)) << id;
    const int32_t micro[] = {77, 78, 79, 715, 716};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(reg->get_micro_delay(k), micro[k]) << id << " micro " << k;
    const std::vector<RBQ_EDGE*> data = host.edges_into(reg, 89);
    ASSERT_EQ(data.size(), 1u) << id;
    EXPECT_EQ(zep_cell_of(data[0]->get_delay()), rise_fall(100, 110, RBQ_POS_UNATE));
    const std::vector<RBQ_EDGE*> clock = host.edges_into(reg, DB_CLOCK);
    ASSERT_EQ(clock.size(), 1u) << id;
    EXPECT_EQ(zep_cell_of(clock[0]->get_delay()), rise_fall(140, 150, RBQ_NEG_UNATE));
    EXPECT_TRUE(reg->get_clock_edges()->contains(clock[0]));
    const std::vector<RBQ_EDGE*> enable = host.edges_into(reg, 39);
    if (id == 60) {
      ASSERT_EQ(enable.size(), 1u);
      EXPECT_EQ(zep_cell_of(enable[0]->get_delay()), rise_fall(120, 130, RBQ_POS_UNATE));
    } else {
      EXPECT_TRUE(enable.empty()) << "flag 57 of port A: no clock enable";
    }
    // A missing term and an unused one: no register; the unused one's controls are still asked.
    EXPECT_EQ(visitor->create_ec_input_register(ram, &model, IN(89), 1, BUR(28), OUT(43)), nullptr);
    const size_t first = msg_debug_lines().size();
    EXPECT_EQ(visitor->create_ec_input_register(ram, &model, IN(88), 0, BUR(28), OUT(43)), nullptr);
    ASSERT_EQ(msg_debug_lines().size(), first + 1);
    EXPECT_EQ(msg_debug_lines()[first].text, "Warning: EC registered input IPORT_88 has no clock");
  }
  // The edges' sources come when the walk takes the queued terms, which a direct call never runs.
  host.expect_edges_without_source(3 + 2);
  MDV_PHYSICAL_ATOM_MODEL model(host.atom(62));
  EXPECT_EQ(zep_internal_error_of(
                [&] { visitor->create_ec_input_register(host.atom(62), &model, IN(89), 0, BUR(28), OUT(43)); }),
            "NULL oterm for observable input DFF DB_PORT_A_DATA_IN_REG0");
  zep_delete_visitor(visitor);
}

// The RAM output registers' edges as a whole: for each register of the vector (null entries
// skipped) the clock enable as a data edge, the clock, and the clear with the model's clear
// parameter added; a port whose output registers take no clock enable (flag 58) has none.
TEST(PrevanRamRegisters, OutputRegisterEdges) {
  std::string design = kRamType;
  for (int id : {60, 61}) {
    const std::string a = std::to_string(id);
    design += "atom " + a + " 362 top|ram" + a + "\n  in 33 0 <- 1.3.0\n  in 39 0 <- 2.3.0\n  in 37 0 <- 2.3.0\n" +
              "  out 41 0\n" + (id == 61 ? "  fact ram_flag 0 58 1\n" : "") + "mdv port " + a +
              " out.41.0 = 600\nmdv clock " + a + " out.600 = 33\nmdv clear " + a + " out.600 = 37\n" +
              "mdv arc " + a + " 41.0 in.39 bur.28 = 120 130\nmdv arc " + a + " 41.0 in.33 bur.28 = 140 150\n" +
              "mdv arc " + a + " 41.0 in.37 bur.28 = 160 170\nmdv micro " + a + " 41.0 10 = 30\n";
  }
  ZEP_FAMILY_HOST host(design);
  ZEP_PREVAN_VISITOR* visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  for (uint32_t id : {60u, 61u}) {
    GNR_ATOM_NODE* ram = host.atom(id);
    MDV_PHYSICAL_ATOM_MODEL model(ram);
    RBQ_NODE* reg = visitor->get_or_create_reg_node_for_oterm(ram->get_output_term_by_type(OUT(41), 0), nullptr);
    ZEP_NODE_VECTOR regs{nullptr, reg};
    visitor->create_ec_output_register_edges(ram, &model, regs, BUR(28));
    const std::vector<RBQ_EDGE*> enable = host.edges_into(reg, 39);
    const std::vector<RBQ_EDGE*> clock = host.edges_into(reg, DB_CLOCK);
    const std::vector<RBQ_EDGE*> clear = host.edges_into(reg, DB_CLEAR);
    ASSERT_EQ(clock.size(), 1u) << id;
    ASSERT_EQ(clear.size(), 1u) << id;
    EXPECT_EQ(zep_cell_of(clock[0]->get_delay()), rise_fall(140, 150, RBQ_NEG_UNATE));
    EXPECT_EQ(zep_cell_of(clear[0]->get_delay()), rise_fall(190, 200, RBQ_NEG_UNATE));
    EXPECT_EQ(host.edges_into(reg, 37).size(), 0u) << "the clear edge has the clear type";
    if (id == 60) {
      ASSERT_EQ(enable.size(), 1u);
      EXPECT_EQ(zep_cell_of(enable[0]->get_delay()), rise_fall(120, 130, RBQ_POS_UNATE));
    } else {
      EXPECT_TRUE(enable.empty()) << "flag 58 of port A: no clock enable";
    }
  }
  host.expect_edges_without_source(3 + 2);
  zep_delete_visitor(visitor);
}

// The RAM port flags 57 (input registers without clock enable) and 58 (output registers without
// clock enable) of port A and of port B, each alone: only the registers of that port and kind
// lose their enable (the port-A ones 39, the port-B ones 40).
TEST(PrevanRamControls, PortFlagsDropTheClockEnable) {
  constexpr int32_t NONE = 9662;
  const struct {
    const char* flag;  // the fact line, or none
    int32_t in_a, in_b, out_a, out_b;
  } cases[] = {
      {nullptr, 39, 40, 39, 40},
      {"fact ram_flag 0 57 1", NONE, 40, 39, 40},
      {"fact ram_flag 1 57 1", 39, NONE, 39, 40},
      {"fact ram_flag 0 58 1", 39, 40, NONE, 40},
      {"fact ram_flag 1 58 1", 39, 40, 39, NONE},
  };
  std::string design = kRamType;
  uint32_t id = 60;
  for (const auto& c : cases) {
    const std::string a = std::to_string(id++);
    design += "atom " + a + " 362 top|ram" + a + "\n  in 89 0 <- 1.3.0\n  in 101 0 <- 1.3.0\n  out 41 0\n  out 42 0\n" +
              (c.flag ? std::string("  ") + c.flag + "\n" : "");
    const char* terms[][3] = {{"in.89.0", "500", "33"}, {"in.101.0", "501", "34"}, {"out.41.0", "600", "33"},
                              {"out.42.0", "601", "34"}};
    for (const auto& t : terms) {
      const std::string dir = t[0][0] == 'i' ? "in." : "out.";
      design += "mdv port " + a + " " + t[0] + " = " + t[1] + "\n";
      design += "mdv clock " + a + " " + dir + t[1] + " = " + t[2] + "\n";
    }
  }
  ZEP_FAMILY_HOST host(design);
  id = 60;
  for (const auto& c : cases) {
    GNR_ATOM_NODE* ram = host.atom(id++);
    int32_t got[4];
    for (int k = 0; k < 2; ++k) {
      DB_INPUT_PORT_TYPE clock = IN(0), enable = IN(0);
      GNR_ATOM_ITERM* in = ram->get_input_term_by_type(IN(k == 0 ? 89 : 101), 0);
      get_prevan_ec_input_register_controls(ram, in, &clock, &enable);
      got[k] = enable;
      DB_INPUT_PORT_TYPE clear = IN(0);
      GNR_ATOM_OTERM* out = ram->get_output_term_by_type(OUT(41 + k), 0);
      get_prevan_ec_output_register_controls(ram, out, &clock, &enable, &clear);
      got[2 + k] = enable;
    }
    const std::string flag = c.flag ? c.flag : "no flag";
    EXPECT_EQ(got[0], c.in_a) << flag;
    EXPECT_EQ(got[1], c.in_b) << flag;
    EXPECT_EQ(got[2], c.out_a) << flag;
    EXPECT_EQ(got[3], c.out_b) << flag;
  }
}

// A RAM block's port clock edge: the model's input-to-register delay, filed with the register's
// clock edges, its term visited at once. The node is flagged as clocked by the inverted clock
// when the port type's inverted answer equals the term's inverted flag: with the type's default
// polarity (not inverted) a plain clock term flags it and an inverted one does not. An
// update-only run finds the edge and writes the model's new delay.
TEST(PrevanRamRegisters, PortClockEdge) {
  std::string design = kRamType;
  for (int id : {60, 61}) {
    const std::string a = std::to_string(id);
    design += "atom " + a + " 362 top|ram" + a + "\n  in 33 0 <- 1.3.0" + (id == 61 ? " inv" : "") +
              "\n  out 41 0\nmdv arc " + a + " 41.0 in.33 bur.28 = 140 150\n";
  }
  ZEP_FAMILY_HOST host(design);
  ZEP_PREVAN_VISITOR* visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  RBQ_EDGE* edges[2] = {};
  for (uint32_t id : {60u, 61u}) {
    GNR_ATOM_NODE* ram = host.atom(id);
    MDV_PHYSICAL_ATOM_MODEL model(ram);
    RBQ_NODE* reg = visitor->get_or_create_reg_node_for_oterm(ram->get_output_term_by_type(OUT(41), 0), nullptr);
    RBQ_EDGE* edge = visitor->create_physical_port_clock_edge(ram, &model, reg, IN(33), BUR(28), 0);
    ASSERT_NE(edge, nullptr) << id;
    edges[id - 60] = edge;
    EXPECT_EQ(edge->get_edge_type(), DB_CLOCK);
    EXPECT_TRUE(reg->get_clock_edges()->contains(edge));
    EXPECT_EQ(zep_cell_of(edge->get_delay()), rise_fall(140, 150, RBQ_NEG_UNATE));
    ASSERT_NE(host.inode(id, 33), nullptr);
    EXPECT_EQ(edge->get_src_node_id(), host.inode(id, 33)->get_id());
    EXPECT_EQ(reg->test_flag(0x10), id == 60) << id;
    // A port clock type without a term at the index.
    EXPECT_EQ(visitor->create_physical_port_clock_edge(ram, &model, reg, IN(34), BUR(28), 0), nullptr);
  }
  EXPECT_EQ(zep_internal_error_of([&] {
              MDV_PHYSICAL_ATOM_MODEL model(host.atom(60));
              visitor->create_physical_port_clock_edge(host.atom(60), &model, host.onode(60, 41), DB_CLOCK, BUR(28), 0);
            }),
            "(input_type == ::DB_CLOCK0) || (input_type == ::DB_CLOCK1) || (input_type == ::DB_PORT_A_CLOCK0) || "
            "(input_type == DB_PORT_A_CLOCK1) || (input_type == ::DB_PORT_B_CLOCK0) || (input_type == "
            "DB_PORT_B_CLOCK1)");
  zep_delete_visitor(visitor);

  mdv_tables().arcs[{60, 41, 0, MDV_INPUT_PORT, 33, MDV_BURIED_PORT, 28}] = {240, 250};
  host.design().set_sync_mode(2);
  visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  MDV_PHYSICAL_ATOM_MODEL model(host.atom(60));
  EXPECT_EQ(visitor->create_physical_port_clock_edge(host.atom(60), &model, host.onode(60, 41), IN(33), BUR(28), 0),
            edges[0]);
  EXPECT_EQ(zep_cell_of(edges[0]->get_delay()).max[0], 240);
  EXPECT_EQ(zep_cell_of(edges[0]->get_delay()).max[1], 250);
  zep_delete_visitor(visitor);
}

// A DSP block for the clear and clock-enable hooks: clear 6 and clock enable 8 (index 0 used as
// 8, 0 and 40; index 1 used as 8 only) with the device timing model's arcs into register 28, the
// block's clear parameter of that register (40) and the arcs' unateness.
const char* const kMacHooks = R"(include prevan_catalogue.fx
family 30
atom 1 359 top|a
  out 3 0
atom 2 359 top|b
  out 3 0
atom 30 335 top|mac
  in 6 0 <- 1.3.0
  in 8 0 <- 1.3.0 use 0 40
  in 8 1 <- 2.3.0
  out 3 0
  arc io 8 3 = 1 1
  arc ib 6 28 u 1 = 1 1
  arc ib 8 28 u 0 = 1 1
  arc ib 40 28 u 1 = 1 1
  ptv 28 10 40
tm delay 30 6 28 0 61 = 500
tm delay 30 6 28 0 60 = 520
tm delay 30 8 28 0 61 = 300
tm delay 30 8 28 0 60 = 320
)";

struct PREVAN_MAC_HOOKS {
  explicit PREVAN_MAC_HOOKS(const std::string& design) : host(design) {}
  ~PREVAN_MAC_HOOKS() { zep_delete_visitor(visitor); }
  // A visitor in the given mode and the block's register.
  void start(uint32_t sync_mode) {
    zep_delete_visitor(visitor);
    host.design().set_sync_mode(sync_mode);
    visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
    reg = visitor->get_or_create_reg_node_for_oterm(host.atom(30)->get_output_term_by_type(OUT(3), 0), nullptr);
  }
  GNR_ATOM_ITERM* term(int32_t type, int index) { return host.atom(30)->get_input_term_by_type(IN(type), index); }
  ZEP_FAMILY_HOST host;
  ZEP_PREVAN_VISITOR* visitor = nullptr;
  RBQ_NODE* reg = nullptr;
};

void clear_cell(RBQ_EDGE* edge) {
  edge->get_delay()->set_delay(RBQ_CELL, 0, 0, 0, 0);
  edge->get_delay()->set_unateness(RBQ_CELL, RBQ_UNK_UNATE);
}

// The clear hook: the device timing model's arc plus the block's clear parameter of the register,
// on an edge filed with the register's plain fanin edges and visited at once; an update-only run
// finds that edge and writes it again (nothing added twice). Without the device database's new
// support the hook stops.
TEST(PrevanDspHooks, ClearEdgeFromTheDeviceTimingModel) {
  const ZEP_CELL expected = rise_fall(540, 560, RBQ_NEG_UNATE);
  {
    PREVAN_MAC_HOOKS t(kMacHooks);
    t.start(RBQ_NETLIST_SYNC_FULL_BUILD);
    RBQ_EDGE* edge = t.visitor->create_family_clear_edge(t.host.atom(30), t.reg, DB_CLEAR, BUR(28), 0);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->get_edge_type(), DB_CLEAR);
    EXPECT_EQ(zep_cell_of(edge->get_delay()), expected);
    EXPECT_TRUE(t.reg->get_fanin_edges().contains(edge));
    EXPECT_FALSE(t.reg->get_synch_edges()->contains(edge));
    ASSERT_NE(t.host.inode(30, DB_CLEAR), nullptr);
    EXPECT_EQ(edge->get_src_node_id(), t.host.inode(30, DB_CLEAR)->get_id());
    EXPECT_EQ(zep_internal_error_of(
                  [&] { t.visitor->create_family_clear_edge(t.host.atom(30), t.reg, DB_CLOCK, BUR(28), 0); }),
              "input_type == ::DB_CLEAR");
    EXPECT_EQ(zep_internal_error_of(
                  [&] { t.visitor->create_family_clear_edge(t.host.atom(30), nullptr, DB_CLEAR, BUR(28), 0); }),
              "gnr_node != 0 && node != 0");

    clear_cell(edge);
    t.start(RBQ_NETLIST_SYNC_UPDATE_PRIMED);
    EXPECT_EQ(t.visitor->create_family_clear_edge(t.host.atom(30), t.reg, DB_CLEAR, BUR(28), 0), edge);
    EXPECT_EQ(zep_cell_of(edge->get_delay()), expected);
  }

  PREVAN_MAC_HOOKS old(std::string(kMacHooks) + "new_vke 0\n");
  old.start(RBQ_NETLIST_SYNC_FULL_BUILD);
  // The stop leaves the new edge without its destination's group and its source.
  old.host.expect_edges_without_source(1);
  EXPECT_EQ(zep_internal_error_of(
                [&] { old.visitor->create_family_clear_edge(old.host.atom(30), old.reg, DB_CLEAR, BUR(28), 0); }),
            "Unsupported device");
}

// The clock-enable hook: a full build makes one edge per term; an update-only run writes the
// edge of a term with one usage again, and for a term with several usages pairs them in order
// (usage 0 skipped) with the term's edges into the register from the last one backwards, each
// edge taking the arc unateness of its usage.
TEST(PrevanDspHooks, EnableEdgeAndItsUpdateByUsage) {
  auto cell = [](int32_t unateness) { return rise_fall(300, 320, unateness); };
  PREVAN_MAC_HOOKS t(kMacHooks);
  t.start(RBQ_NETLIST_SYNC_FULL_BUILD);
  GNR_ATOM_NODE* mac = t.host.atom(30);
  RBQ_EDGE* first = t.visitor->create_family_enable_edge(mac, t.reg, DB_CLOCK_ENABLE, BUR(28), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(zep_cell_of(first->get_delay()), cell(RBQ_POS_UNATE));
  EXPECT_EQ(first->get_src_node_id(), t.host.inode(30, DB_CLOCK_ENABLE, 0)->get_id());
  // A second edge of the same term into the register, as a block with one edge per usage has.
  RBQ_EDGE* second =
      t.visitor->create_iterm_edge(t.host.args().segment, mac, t.reg, DB_CLOCK_ENABLE, 0, DB_CLOCK_ENABLE);
  ASSERT_NE(second, nullptr);
  t.visitor->visit_iterm(t.term(8, 0), second, true);
  RBQ_EDGE* single = t.visitor->create_family_enable_edge(mac, t.reg, DB_CLOCK_ENABLE, BUR(28), 1);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(zep_internal_error_of([&] { t.visitor->create_family_enable_edge(mac, t.reg, DB_CLEAR, BUR(28), 0); }),
            "input_type == ::DB_CLOCK_ENABLE");

  for (RBQ_EDGE* edge : {first, second, single}) clear_cell(edge);
  t.start(RBQ_NETLIST_SYNC_UPDATE_PRIMED);
  EXPECT_EQ(t.visitor->create_family_enable_edge(mac, t.reg, DB_CLOCK_ENABLE, BUR(28), 0), nullptr);
  EXPECT_EQ(zep_cell_of(second->get_delay()), cell(RBQ_POS_UNATE)) << "usage 8 takes the last edge";
  EXPECT_EQ(zep_cell_of(first->get_delay()), cell(RBQ_NEG_UNATE)) << "usage 40 takes the one before";
  EXPECT_EQ(t.visitor->create_family_enable_edge(mac, t.reg, DB_CLOCK_ENABLE, BUR(28), 1), single);
  EXPECT_EQ(zep_cell_of(single->get_delay()), cell(RBQ_POS_UNATE));
}

// The model writer's dump for a RAM block (atom type 350) whose model lacks a delay: the header,
// the nine lines of the block's port A and port B configuration (the RAM-mode flags as bit
// strings, flag 0 last), the port types and the invalid pair; the block's own arc follows.
TEST(PrevanDelays, ModelWriterDumpsARamBlocksConfiguration) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
atom 1 359 top|a
  out 3 0
atom 65 350 top|ec
  in 33 0 <- 1.3.0
  out 41 0
  arc io 33 41 u 1 = 9700 9200
  fact ram_address_width 0 10
  fact ram_address_width 1 11
  fact ram_logical_width 0 12
  fact ram_logical_width 1 13
  fact ram_logical_depth 0 14
  fact ram_logical_depth 1 15
  fact ram_data_width 0 16
  fact ram_data_width 1 17
  fact ram_data_width_mode 0 18
  fact ram_data_width_mode 1 19
  fact ram_byte_enable_width 0 2
  fact ram_byte_enable_width 1 1
  fact ram_physical_port 1
  fact ram_flag 0 3 1
  fact ram_flag 1 0 1
  fact ram_flag 1 57 1
mdv arc 65 41.0 in.33 out.41 = 120 -1
)");
  ZEP_PREVAN_VISITOR* visitor = static_cast<ZEP_PREVAN_VISITOR*>(zep_make_prevan_visitor(&host.args()));
  GNR_ATOM_NODE* ec = host.atom(65);
  MDV_PHYSICAL_ATOM_MODEL model(ec);
  RBQ_NODE* node = visitor->get_or_create_reg_node_for_oterm(ec->get_output_term_by_type(OUT(41), 0), nullptr);
  RBQ_DELAY* delay = RBQ_DELAY::create_delay(host.args().segment, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
  const size_t first = msg_debug_lines().size();
  set_prevan_edge_cell_delay(&model, node, delay, IN(33), OUT(41));
  // 87 flags, flag k at position 86 - k.
  std::string mode_a(87, '0'), mode_b(87, '0');
  mode_a[83] = '1';
  mode_b[86] = '1';
  mode_b[29] = '1';
  const std::vector<std::string> expected = {
      "Error in set_prevan_edge_cell_delay() atom info follows:",
      "Address width (PortA:PortB): (10:11)",
      "Logical data width (PortA:PortB): (12:13)",
      "Logical data depth (PortA:PortB): (14:15)",
      "Data width (PortA:PortB): (16:17)",
      "Data width mode (PortA:PortB): (18:19)",
      "Byte enable width (PortA:PortB): (2:1)",
      "Physical port: 1",
      "Ram mode A: (" + mode_a + ")",
      "Ram mode B: (" + mode_b + ")",
      "(Input type:Output type): (33:41)",
      "Invalid delays (rise:fall): (120,-1)",
  };
  std::vector<std::string> got;
  for (size_t i = first; i < msg_debug_lines().size(); ++i) got.push_back(msg_debug_lines()[i].text);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(zep_cell_of(delay), (ZEP_CELL{{9700, 9700, 9700, 9700}, {9200, 9200, 9200, 9200}, RBQ_NEG_UNATE}));
  zep_delete_visitor(visitor);
}

// A register's asynchronous data (usage 0) is read through its input 30: the edge comes from
// term 30 with the usage-0 term's port-to-register delays, written first as an arc from 30
// (negative) and then from 0 (positive), so the second arc's unateness stays. Term 30, used
// itself, also has its own arc. Without a term 30 the asynchronous data makes no edge.
TEST(PrevanRegisters, AsynchronousDataThroughInput30) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
atom 1 359 top|clk
  out 3 0
atom 2 359 top|d
  out 3 0
atom 13 328 top|ff
  in 7 0 <- 1.3.0
  in 0 0 <- 2.3.0
  in 30 0 <- 2.3.0
  out 10 0
atom 14 328 top|ff_without_30
  in 7 0 <- 1.3.0
  in 0 0 <- 2.3.0
  out 10 0
atom 90 337 top|sink
  in 12 0 <- 13.10.0
  in 13 0 <- 14.10.0
mdv reg 13 10.0 = 411 412 413 414
mdv regport 13 10.0 0.0 = 431 432
mdv regport 13 10.0 30.0 = 433 434
mdv reg 14 10.0 = 411 412 413 414
mdv regport 14 10.0 0.0 = 431 432
)");
  ASSERT_EQ(host.run_full(), "");
  const std::vector<RBQ_EDGE*> from_30 = host.edges(host.inode(13, 30), host.onode(13, 10));
  ASSERT_EQ(from_30.size(), 2u);
  std::vector<ZEP_CELL> cells = {zep_cell_of(from_30[0]->get_delay()), zep_cell_of(from_30[1]->get_delay())};
  if (cells[0].max[0] != 431) std::swap(cells[0], cells[1]);
  EXPECT_EQ(cells[0], rise_fall(431, 432, RBQ_POS_UNATE));
  EXPECT_EQ(cells[1], rise_fall(433, 434, RBQ_NEG_UNATE));
  EXPECT_EQ(host.inode(13, 0), nullptr);
  EXPECT_EQ(host.inode(14, 0), nullptr);
  EXPECT_EQ(host.onode(14, 10)->get_synch_edges()->size(), 0u);
}

// Physical PLLs passing a clock through, visited once per connected output: the first visit
// names the PLL and builds the node of every output fed by the physical IO; the visit through
// the other output builds nothing more and hands its waiting edge to that output's node. A PLL
// the design names is no pass-through: nothing is built and its loads' edges are removed.
TEST(PrevanPhysicalPll, SecondVisitHandsOverToTheBuiltNode) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
atom 50 334 top|pin
  out 3 0
mdv map 50 io_state 1
atom 21 340 top|epll
  unnamed
  loc 6
  in 429 0 <- 50.3.0
  in 430 0 <- 50.3.0
  out 371 0
  out 372 0
atom 22 340 top|named_pll
  loc 8
  in 429 0 <- 50.3.0
  out 371 0
atom 90 337 top|sink
  in 12 0 <- 21.371.0
  in 13 0 <- 21.372.0
  out 9 0
atom 91 337 top|sink_of_named
  in 12 0 <- 22.371.0
  out 9 0
atom 92 337 top|end
  in 12 0 <- 90.9.0
  in 13 0 <- 91.9.0
)");
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.atom(21)->get_string_hpath(), "top|pin~PLL_PASS_THROUGH6");
  const struct {
    int32_t out, in, load;
  } outputs[] = {{371, 429, 12}, {372, 430, 13}};
  for (const auto& o : outputs) {
    RBQ_NODE* node = host.onode(21, o.out);
    ASSERT_NE(node, nullptr) << o.out;
    EXPECT_EQ(node->fanin_edges_size(), 1u) << o.out;
    EXPECT_EQ(host.edges_into(node, o.in).size(), 1u) << o.out;
    EXPECT_EQ(node->get_fanout_edges().size(), 1u) << o.out;
    EXPECT_EQ(host.edges(node, host.inode(90, o.load)).size(), 1u) << o.out;
  }
  EXPECT_EQ(host.atom(22)->get_string_hpath(), "top|named_pll");
  EXPECT_EQ(host.onode(22, 371), nullptr);
  EXPECT_EQ(host.inode(91, 12)->fanin_edges_size(), 0u);
  // Rebuilt, and built afresh on the atom netlist where the PLL now has its name: the same.
  ASSERT_EQ(host.run_rebuild({21}), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
}

// A load that a rebuild adds to another output of a pass-through PLL: the visit through that
// output builds its node and edge only; the output built before keeps its one edge.
TEST(PrevanPhysicalPll, NewLoadOfAnotherOutputBuildsOnlyThatOutput) {
  ZEP_FAMILY_HOST host(R"(include prevan_catalogue.fx
family 30
atom 50 334 top|pin
  out 3 0
mdv map 50 io_state 1
atom 21 340 top|epll
  unnamed
  loc 6
  in 429 0 <- 50.3.0
  in 430 0 <- 50.3.0
  out 371 0
  out 372 0
atom 90 337 top|sink
  in 12 0 <- 21.371.0
  in 13 0
  out 9 0
atom 92 337 top|end
  in 12 0 <- 90.9.0
)");
  ASSERT_EQ(host.run_full(), "");
  ASSERT_NE(host.onode(21, 371), nullptr);
  EXPECT_EQ(host.onode(21, 372), nullptr);
  GNR_ATOM_NODE* pll = host.atom(21);
  ASSERT_TRUE(host.design().netlist().connect(host.atom(90)->get_input_term_by_type(IN(13), 0),
                                              pll->get_output_term_by_type(OUT(372), 0)));
  ASSERT_EQ(host.run_rebuild({90}), "");
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
  EXPECT_EQ(host.edges_into(host.onode(21, 371), 429).size(), 1u);
  ASSERT_NE(host.onode(21, 372), nullptr);
  EXPECT_EQ(host.edges_into(host.onode(21, 372), 430).size(), 1u);
  EXPECT_EQ(host.edges(host.onode(21, 372), host.inode(90, 13)).size(), 1u);
}

}  // namespace
