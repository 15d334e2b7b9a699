// The Prevan IO pin through the exports: direction flags and the Prevan pin jitter by direction
// and temperature range, the DQS bus with its zero-delay fallback, the DDIO output registers'
// pad edges, the second DDIO input register's clock, and the visits that build nothing. Delays
// are the catalogue's device rows of type 333 (7xxx).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jov_msg/jov_msg.h"
#include "osk_test_support.h"
#include "zep_family_factory.h"
#include "zep_prevan_visitor.h"

namespace {

std::string prevan(const std::string& atoms, bool extended = false) {
  return std::string("include prevan_catalogue.fx\nfamily 30\npart 100 family 30\njunction 0 ") +
         (extended ? "86" : "85") + "\ntemperature 30 2 0 85\natom 1 359 top|a\n  out 3 0\n" + atoms;
}

std::string sink(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 337 top|sink" + std::to_string(id) + "\n  in 12 0 <- " + source + "\n";
}

// An IO (atom 2) of direction bit `bit` with a data input and, unless output-only, a used
// combinational output.
std::string pin(int bit, bool extended = false) {
  const bool input = bit != 5;
  return prevan("atom 2 333 top|io\n  bit " + std::to_string(bit) + "\n  in 19 0 <- 1.3.0\n  out 7 0\n" +
                    (input ? "  out 9 0\n" + sink(9, "2.9.0") : std::string()) + sink(8, "2.7.0"),
                extended);
}

TEST(PrevanIo, DirectionFlagsAndPinJitter) {
  struct CASE {
    int bit;
    bool extended;
    uint32_t flags;
    std::vector<OSK_JITTER> combout, pad;
  } cases[] = {
      {4, false, 0x1, {{1, 0, 100, -100}, {1, 3, 0, 0}}, {}},
      {4, true, 0x1, {{1, 0, 115, -115}, {1, 3, 0, 0}}, {}},
      {5, false, 0x2, {}, {{2, 0, 100, -100}}},
      {5, true, 0x2, {}, {{2, 0, 115, -115}}},
      {6, false, 0x3, {{1, 0, 100, -100}, {1, 3, 0, 0}}, {}},
  };
  for (const CASE& c : cases) {
    ZEP_FAMILY_HOST host(pin(c.bit, c.extended));
    ASSERT_EQ(host.run_full(), "") << c.bit;
    RBQ_NODE* pad = host.onode(2, 7);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->get_flags() & 0x3u, c.flags) << c.bit;
    EXPECT_EQ(osk_jitter_of(host.netlist(), pad), c.pad) << c.bit << c.extended;
    RBQ_NODE* comb = host.onode(2, DB_COMB_OUT);
    if (c.flags & 0x1) {
      ASSERT_NE(comb, nullptr);
      EXPECT_EQ(osk_jitter_of(host.netlist(), comb), c.combout) << c.bit << c.extended;
      EXPECT_EQ(osk_cell_of(osk_edge(host, pad, comb)), osk_cell(7501, 7001));  // io 23 -> 9
    }
    if (c.flags & 0x2) {
      EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 19), pad)), osk_cell(7506, 7006));  // io 19 -> 7
    }
    // An update-only run adds no record.
    const size_t records = host.netlist().get_jitter_info_manager()->size();
    ASSERT_EQ(host.run_update(2), "");
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), records) << c.bit;
  }
}

TEST(PrevanIo, IllegalPadToDqsDelayGivesZeroEdgesThroughTheDqsNode) {
  ZEP_FAMILY_HOST host(prevan("atom 2 333 top|dqs\n  bit 4\n  fact dqs 1\n  out 7 0\n  out 260 0\n"
                              "  arc io 23 260 = illegal illegal\n" +
                              sink(9, "2.260.0")));
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* comb_dqs = host.netlist().find_node_by_name("top|dqs~comb_dqs");
  ASSERT_NE(comb_dqs, nullptr);
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.onode(2, 7), comb_dqs)), osk_cell(0, 0, RBQ_UNK_UNATE));
  EXPECT_EQ(osk_cell_of(osk_edge(host, comb_dqs, host.onode(2, 260))), osk_cell(0, 0, RBQ_UNK_UNATE));
}

// A DDIO output drives the pad from both output registers: each edge's delay is the clock-to-pad
// delay (io 66 -> 7: 7960) less the register's Tco (ptv 22 7: 7921, ptv 23 7: 7928) and its clock
// delay (ib 66 -> 22: 7538, ib 66 -> 23: 7543), as the interconnect part; the clock also reaches
// the pad directly. Without term 255 the second register is named from term 253's.
TEST(PrevanIo, DdioOutputRegistersDriveThePad) {
  ZEP_FAMILY_HOST host(prevan("atom 2 333 top|io\n  bit 5\n  bit 25\n  fact output_register_mode 1\n"
                              "  in 19 0 <- 1.3.0\n  in 64 0 <- 1.3.0\n  in 66 0 <- 1.3.0\n  out 7 0\n  out 253 0 reg\n" +
                              sink(8, "2.7.0")));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(osk_debug_count("Warning: NULL observable oterm for DB_OUTPUT1_DFF in OSK IO atom; synthesizing one for "
                            "WEX."),
            1u);
  RBQ_NODE* pad = host.onode(2, 7);
  RBQ_NODE* out0 = host.onode(2, 253);
  RBQ_NODE* out1 = host.netlist().find_node_by_name("top|io~out1");
  ASSERT_TRUE(out0 && out0->is_reg() && out1 && out1->is_reg());
  for (const auto& [reg, d] : {std::pair{out0, 7960 - 7921 - 7538}, std::pair{out1, 7960 - 7928 - 7543}}) {
    RBQ_EDGE* e = osk_edge(host, reg, pad);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_RR), d);
    EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, RBQ_FF), d);
    EXPECT_EQ(e->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 0);
  }
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, DB_OUT_CLK), pad)), osk_cell(7960, 7460));
  EXPECT_EQ(osk_cell_of(osk_edge(host, host.inode(2, 64), out1)), osk_cell(7542, 7042));  // ib 64 -> 23
  EXPECT_FALSE(out1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
}

TEST(PrevanIo, SecondDdioInputRegisterClockedByItsSource) {
  for (int from_dqs_bus = 0; from_dqs_bus < 2; ++from_dqs_bus) {
    ZEP_FAMILY_HOST host(prevan("atom 2 333 top|d\n  bit 4\n  fact ddioinclk_from_ndqsbus " +
                                std::to_string(from_dqs_bus) +
                                "\n  in 65 0 <- 1.3.0\n  in 69 0 <- 1.3.0\n  out 7 0\n  out 40 0 reg\n  out 264 0 reg\n" +
                                sink(9, "2.40.0")));
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* ddio1 = host.onode(2, 264);
    EXPECT_EQ(ddio1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), from_dqs_bus == 0) << from_dqs_bus;
    const std::vector<RBQ_EDGE*> clocks = host.edges_into(ddio1, DB_CLOCK);
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_EQ(clocks[0]->get_src_node_id(), host.inode(2, from_dqs_bus ? 65 : DB_IN_CLK)->get_id());
    // An update-only run keeps the inversion as it is.
    ASSERT_EQ(host.run_update(2), "");
    EXPECT_EQ(ddio1->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), from_dqs_bus == 0) << from_dqs_bus;
  }
}

TEST(PrevanIo, TermsThatBuildNothing) {
  // A visit of term 262 builds nothing.
  ZEP_FAMILY_HOST none(prevan("atom 2 333 top|io\n  bit 4\n  out 7 0\n  out 9 0\n  out 262 0\n" + sink(9, "2.262.0")));
  ZEP_RECURSIVE_VISITOR* visitor = zep_make_prevan_visitor(&none.args());
  EXPECT_EQ(zep_internal_error_of([&] {
              visitor->visit_oterm(none.atom(2)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(262), 0));
            }),
            "");
  zep_delete_visitor(visitor);
  EXPECT_EQ(none.netlist().node_table_size(), 0u);
  // An observable term with fanout is fatal.
  ZEP_FAMILY_HOST observable(prevan("atom 2 333 top|io\n  bit 4\n  out 7 0\n  out 43 0\n" + sink(9, "2.43.0")));
  EXPECT_EQ(observable.run_full(), "!io_oterm->has_fanout()");
  ZEP_FAMILY_HOST no_mode(prevan("atom 2 333 top|io\n  out 7 0\n  out 9 0\n" + sink(9, "2.9.0")));
  EXPECT_EQ(no_mode.run_full(), "Unsupported IO mode");
}

TEST(PrevanIo, SharedStepsReportAtThePrevanHandler) {
  // A registered output enable without its observable term: the shared output side's check,
  // reported at the Prevan IO's own file.
  ZEP_FAMILY_HOST host(prevan("atom 2 333 top|io\n  bit 5\n  fact oe_register_mode 1\n  out 7 0\n" + sink(8, "2.7.0")));
  ZEP_RECURSIVE_VISITOR* visitor = zep_make_prevan_visitor(&host.args());
  std::string file, text;
  try {
    visitor->visit_oterm(host.atom(2)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(7), 0));
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    text = e.text();
    file = e.file();
  }
  zep_delete_visitor(visitor);
  EXPECT_EQ(text, "oe0_reg_oterm != NULL");
  EXPECT_NE(file.find("zep_prevan_visitor_io.cpp"), std::string::npos) << file;
}

}  // namespace
