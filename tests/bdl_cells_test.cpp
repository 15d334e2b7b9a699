// The BDL logic cell, IO, DDIO and Brimot IO pins in the cases their description singles out:
// the second visit that builds a cell's input edges, the packed register tied to VCC or left
// unconnected, the LUT feedback, the TDC switch; pins without outputs in use, the extended output
// enable of plain and DDIO pins, the DQS output without a device row, the Brimot pin.
#include <gtest/gtest.h>

#include "bdl_test_support.h"
#include "jov_cfg_ini/jov_cfg_ini.h"

namespace {

// Input pins 1 and 2 (output 9 drives the cells) and an output pin 9 reading `source`.
const std::string kPins = "atom 1 11 top|a\n  bit 4\n  out 7 0\n  out 9 0\natom 2 11 top|b\n  bit 4\n  out 7 0\n  out 9 0\n";
std::string out_pin(uint32_t id, const char* source) {
  return "atom " + std::to_string(id) + " 11 top|q" + std::to_string(id) + "\n  bit 5\n  out 7 0\n  in 19 0 <- " + source +
         "\n";
}

// ---- Logic cell

TEST(BdlLcell, FirstVisitMakesTheNodeTheSecondItsEdgesTheThirdNothing) {
  ZEP_FAMILY_HOST host(bdl_design(kPins + "atom 3 10 top|lut\n  in 12 0 <- 1.9.0\n  in 13 0 <- 2.9.0\n  out 9 0\n" +
                                  out_pin(9, "3.9.0")));
  BDL_VISITOR_HOLDER visitor(host);
  GNR_ATOM_NODE* lut = host.atom(3);
  GNR_ATOM_OTERM* comb = lut->get_output_term_by_type(DB_COMB_OUT, 0);
  visitor->visit_bdl_lcell(lut, comb, nullptr);
  RBQ_NODE* node = host.onode(3, DB_COMB_OUT);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->fanin_edges_size(), 0u);
  EXPECT_EQ(host.netlist().num_edges(), 0u);
  visitor->visit_bdl_lcell(lut, comb, nullptr);
  ASSERT_EQ(node->fanin_edges_size(), 2u);
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_B), node)), same4(10502, 10002));  // io 13 9
  const uint32_t edges = host.netlist().num_edges();
  visitor->visit_bdl_lcell(lut, comb, nullptr);
  EXPECT_EQ(node->fanin_edges_size(), 2u);
  EXPECT_EQ(host.netlist().num_edges(), edges);
}

// Both outputs registered share one register, bound to the output built first. Here the second
// output is built first (its load comes first in the walk); an update reaches the register through
// either output and rewrites it once.
TEST(BdlLcell, SharedRegisterOfTwoRegisteredOutputsIsFoundThroughEitherInAnUpdate) {
  ZEP_FAMILY_HOST host(bdl_design(out_pin(1, "5.10.0") + "atom 2 11 top|a\n  bit 4\n  out 7 0\n  out 9 0\n" +
                                  "atom 5 10 top|c\n  in 12 0 <- 2.9.0\n  in 7 0 <- 2.9.0\n  out 9 0 reg\n  out 10 0 reg\n" +
                                  out_pin(9, "5.9.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* reg = host.onode(5, DB_REG_OUT);
  ASSERT_TRUE(reg && reg->is_reg());
  EXPECT_EQ(host.onode(5, DB_COMB_OUT), nullptr);
  EXPECT_EQ(reg->fanout_edges_size(), 2u);  // both pins
  GNR_ATOM_ARC_ROW row;
  row.kind = GNR_ARC_IB;
  row.from = DB_CLOCK;
  row.to = 28;
  row.set_all(777, 666);
  host.atom(5)->set_arc(row);
  for (uint32_t mode : {2u, 3u}) {
    ASSERT_EQ(host.run_update(mode), "");
    EXPECT_EQ(cell_of(one_edge(host, host.inode(5, DB_CLOCK), reg)), same4(777, 666));
  }
}

TEST(BdlLcell, PackedRegisterTiedToVccHasNoSelfEdgeAndItsLutOutputStillGetsItsEdges) {
  ZEP_FAMILY_HOST host(bdl_design(kPins +
                                  "atom 3 10 top|c\n  bit 3\n  in 12 0 <- 1.9.0\n  in 7 0 <- 2.9.0\n  in 31 0 vcc\n"
                                  "  out 9 0\n  out 10 0 reg\n" +
                                  out_pin(9, "3.9.0") + out_pin(10, "3.10.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* comb = host.onode(3, DB_COMB_OUT);
  RBQ_NODE* reg = host.onode(3, DB_REG_OUT);
  ASSERT_TRUE(comb && reg);
  EXPECT_TRUE(host.edges(reg, reg).empty());
  EXPECT_EQ(cell_of(one_edge(host, reg, comb)), same4(10528, 10028));                 // bo 28 9
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_A), comb)).max[0], 10501);  // io 12 9
  EXPECT_EQ(comb->fanin_edges_size(), 2u);
}

TEST(BdlLcell, UnconnectedRegisteredOutputGetsItsRegisterFromTheLutOutputsVisit) {
  ZEP_FAMILY_HOST host(bdl_design(kPins +
                                  "atom 3 10 top|c\n  bit 3\n  in 12 0 <- 1.9.0\n  in 7 0 <- 2.9.0\n"
                                  "  out 9 0\n  out 10 0 reg\n" +
                                  out_pin(9, "3.9.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* comb = host.onode(3, DB_COMB_OUT);
  RBQ_NODE* reg = host.onode(3, DB_REG_OUT);
  ASSERT_TRUE(comb && reg && reg->is_reg());
  EXPECT_EQ(cell_of(one_edge(host, reg, comb)), same4(10528, 10028));                   // bo 28 9
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_CLOCK), reg)), same4(10526, 10026));  // ib 7 28
  EXPECT_EQ(cell_of(one_edge(host, reg, reg)), same4(10530, 10030));                      // bb 28 28
}

TEST(BdlLcell, LutFeedbackIntoTheRegisterTakesTheRegisterPathLessTheLutPath) {
  ZEP_FAMILY_HOST host(bdl_design(kPins +
                                  "atom 3 10 top|c\n  in 12 0 <- 1.9.0\n  in 14 0 <- 3.9.0\n  in 7 0 <- 2.9.0\n"
                                  "  out 9 0\n  out 10 0 reg\n"
                                  "  arc ib 12 28 max 500 600 700 800 min 100 200 300 400\n"
                                  "  arc io 12 9 max 50 60 70 80 min 10 20 30 40\n" +
                                  out_pin(9, "3.9.0") + out_pin(10, "3.10.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* reg = host.onode(3, DB_REG_OUT);
  ASSERT_NE(reg, nullptr);
  RBQ_EDGE* feedback = one_edge(host, host.inode(3, DB_DATA_C), reg);
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->get_edge_type(), 19);
  EXPECT_TRUE(reg->get_synch_edges()->contains(feedback));
  // Rise: max(500, 700) - max(50, 70) and min(100, 300) - min(10, 30); fall: from 600/800, 200/400.
  EXPECT_EQ(cell_of(feedback), (ZEP_CELL{{630, 720, 630, 720}, {90, 180, 90, 180}, RBQ_UNK_UNATE}));
  // The LUT inputs feed the register only through the feedback.
  EXPECT_TRUE(host.edges(host.inode(3, DB_DATA_A), reg).empty());
}

// The switch is read once per process: each test case runs in a process of its own.
TEST(BdlLcell, TdcModeWithoutTheConstantLutDelaySwitchKeepsEachInputsRow) {
  ZEP_FAMILY_HOST host(bdl_design("flag tdc 1\n" + kPins +
                                  "atom 3 10 top|c\n  in 13 0 <- 1.9.0\n  in 7 0 <- 2.9.0\n  out 10 0 reg\n" +
                                  out_pin(10, "3.10.0")));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_B), host.onode(3, DB_REG_OUT))), same4(10511, 10011));
}

TEST(BdlLcell, TdcConstantLutDelayWithItsSwitchTakesTheSlowestLutInputsRow) {
  cfg_set_value("wex_use_constant_lut_delay_for_tdc", "on");
  ZEP_FAMILY_HOST host(bdl_design("flag tdc 1\n" + kPins +
                                  "atom 3 10 top|c\n  in 13 0 <- 1.9.0\n  in 7 0 <- 2.9.0\n  out 10 0 reg\n" +
                                  out_pin(10, "3.10.0")));
  ASSERT_EQ(host.run_full(), "");
  // Data A's row into the register is the slowest of the four (70510 on fall to fall).
  EXPECT_EQ(cell_of(one_edge(host, host.inode(3, DB_DATA_B), host.onode(3, DB_REG_OUT))),
            (ZEP_CELL{{10510, 50510, 30510, 70510}, {10010, 50010, 30010, 70010}, RBQ_POS_UNATE}));
}

// ---- IO pins

TEST(BdlIo, DataOutputWithoutFanoutBuildsNothingAndCannotTakeAnEdge) {
  ZEP_FAMILY_HOST host(bdl_design("atom 1 11 top|p\n  bit 4\n  out 7 0\n  out 9 0\n  out 10 0\n" + out_pin(9, "1.9.0")));
  BDL_VISITOR_HOLDER visitor(host);
  GNR_ATOM_BDL_IO* pin = host.atom(1)->cast_to_atom_type_T<GNR_ATOM_BDL_IO>();
  GNR_ATOM_OTERM* data1 = pin->get_output_term_by_type(DB_REG_OUT, 0);
  visitor->visit_bdl_io(pin, data1, nullptr);
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
  RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_bdl_io(pin, data1, edge); }), "original_visitor_wex_edge == 0");
  host.netlist().delete_edge(edge);
}

TEST(BdlIo, InputPinGetsFlagOneAndNoOutputSide) {
  ZEP_FAMILY_HOST host(bdl_design("atom 1 11 top|p\n  bit 4\n  out 7 0\n  out 9 0\n  in 19 0 <- 2.9.0\n" +
                                  std::string("atom 2 11 top|b\n  bit 4\n  out 7 0\n  out 9 0\n") + out_pin(9, "1.9.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* pad = host.onode(1, 7);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->get_flags() & 0x3u, 0x1u);
  EXPECT_EQ(pad->fanin_edges_size(), 0u);  // its data input 19 feeds nothing
  EXPECT_EQ(host.inode(1, 19), nullptr);
}

// The extended output-enable register: a plain pin builds "oe1_" with its output-enable
// register, a DDIO pin "~oe1_" with its output register.
TEST(BdlIo, ExtendedOutputEnableRegisterByPinKindAndRegisters) {
  struct CASE {
    const char* name;
    const char* bits;
    bool out_reg, oe_reg;
    const char* expected;  // the node's name, or null for none
  } cases[] = {
      {"plain_with_oe_register", "5", false, true, "top|p~oe1_"},
      {"plain_with_output_register_only", "5", true, false, nullptr},
      {"ddio_with_output_register", "5 25", true, true, "top|p~~oe1_"},
      {"ddio_input_with_oe_register_only", "5 24", false, true, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pin = std::string("atom 1 11 top|p\n  bit ") + c.bits + "\n  fact extend_oe_disable 1\n  out 7 0\n";
    if (c.out_reg) pin += "  fact output_register_mode 1\n  out 43 21\n";
    if (c.out_reg && std::string(c.bits) != "5") pin += "  out 43 23\n";  // the DDIO output register
    if (c.oe_reg) pin += "  fact oe_register_mode 1\n  out 43 24\n";
    pin += "  in 19 0 <- 2.9.0\n  in 66 0 <- 2.9.0\n";
    ZEP_FAMILY_HOST host(bdl_design(pin + "atom 2 11 top|b\n  bit 4\n  out 7 0\n  out 9 0\n"));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* oe1 = nullptr;
    for (const char* name : {"top|p~oe1_", "top|p~~oe1_"})
      if (RBQ_NODE* n = named_node(host, name)) oe1 = n;
    if (c.expected == nullptr) {
      EXPECT_EQ(oe1, nullptr);
      continue;
    }
    ASSERT_NE(oe1, nullptr);
    EXPECT_STREQ(oe1->get_string_name(), c.expected);
    EXPECT_TRUE(oe1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
    EXPECT_EQ(cell_of(one_edge(host, oe1, host.onode(1, 7))), same4(11541, 11041));  // bo 26 7
  }
}

// An inverted clock marks the register; the DDIO pin's "~oe1_" and second input register turn
// that marking over after their clock edge, and keep it through an update.
TEST(BdlIo, DdioRegistersTurnTheInvertedClockMarkingOver) {
  ZEP_FAMILY_HOST host(bdl_design(
      "atom 1 11 top|p\n  bit 6 26\n  fact output_register_mode 1\n  fact oe_register_mode 1\n"
      "  fact extend_oe_disable 1\n  out 7 0\n  out 40 0 reg\n  out 43 21\n  out 43 23\n  out 43 24\n"
      "  in 66 0 <- 2.9.0 inv\n  in 69 0 <- 2.9.0 inv\n" +
      std::string("atom 2 11 top|b\n  bit 4\n  out 7 0\n  out 9 0\n") + "atom 3 10 top|l\n  in 12 0 <- 1.40.0\n  out 9 0\n" +
      out_pin(9, "3.9.0")));
  ASSERT_EQ(host.run_full(), "");
  for (const char* name : {"top|p~~oe1_", "top|p~ddio1_"}) {
    RBQ_NODE* reg = named_node(host, name);
    ASSERT_NE(reg, nullptr) << name;
    EXPECT_FALSE(reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK)) << name;
  }
  RBQ_NODE* out_reg = host.onode(1, DB_OBSERVABLE_OUT, 21);
  ASSERT_NE(out_reg, nullptr);
  EXPECT_TRUE(out_reg->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  ASSERT_EQ(host.run_update(2), "");
  EXPECT_FALSE(named_node(host, "top|p~~oe1_")->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
  EXPECT_FALSE(named_node(host, "top|p~ddio1_")->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
}

TEST(BdlIo, DqsOutputWithoutItsDeviceRowGetsTheWarningAndNoEdge) {
  ZEP_FAMILY_HOST host(bdl_design("atom 1 11 top|p\n  bit 4 24\n  out 7 0\n  out 256 0\n  arc io 23 256 = illegal illegal\n" +
                                  out_pin(9, "1.256.0")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* dqs = host.onode(1, 256);
  ASSERT_NE(dqs, nullptr);
  EXPECT_EQ(dqs->fanin_edges_size(), 0u);
  EXPECT_EQ(count_text(debug_texts(),
                       "Warning: DAT support for PAD_INPUT->DQS_UNDELAYED_OUT not detected!  No RBQ edge added for it."),
            1);
}

TEST(BdlIo, BrimotPinHasNoExtendedOutputEnableAndIgnoresTheDdioOutputs) {
  ZEP_FAMILY_HOST host(bdl_design("atom 1 12 top|p\n  bit 5\n  fact oe_register_mode 1\n  fact extend_oe_disable 1\n"
                                  "  out 7 0\n  out 43 24\n  in 21 0 <- 2.9.0\n  in 66 0 <- 2.9.0\n" +
                                  std::string("atom 2 11 top|b\n  bit 4\n  out 7 0\n  out 9 0\n")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* pad = host.onode(1, 7);
  RBQ_NODE* oe_reg = host.onode(1, DB_OBSERVABLE_OUT, 24);
  ASSERT_TRUE(pad && oe_reg);
  EXPECT_EQ(cell_of(one_edge(host, oe_reg, pad)), same4(12521, 12021));  // bo 25 7 of the Brimot pin
  EXPECT_EQ(named_node(host, "top|p~oe1_"), nullptr);
  EXPECT_EQ(pad->fanin_edges_size(), 1u);
}

}  // namespace
