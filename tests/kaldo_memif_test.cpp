// The Kaldo external-memory-interface blocks, built through the exports: the DLL's counter, the
// DQS delay chain's test-select bypass, the DQS enable blocks, the phase-alignment blocks, the IO
// output registers and the configuration blocks. Expected values are worked out by hand from the
// device catalogue (an arc's maximum is 10000 + its number, its minimum the number; a register's
// timing value is 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include "kaldo_test_support.h"

namespace {

// Output 3 of atom 1 is the only driver in these designs; input lines refer to it as 1.3.0, that
// is atom, output type, index.
const char* const k_source = "atom 1 261 top|src\n  out 3 0\n";

// Atom 2 of `type` with the inputs driven by the source, its own lines, and readers of `read`.
std::string block(int32_t type, std::initializer_list<const char*> ins, const std::string& lines,
                  std::initializer_list<const char*> read) {
  // The two lists spell a term differently: `ins` takes type and index with a space, so "7 0"
  // becomes "  in 7 0 <- 1.3.0", while `read` takes them with a dot, so "3.0" becomes the reader
  // source "2.3.0". `lines` is pasted in as it stands, so each of its lines needs its own indent
  // and newline.
  std::string d = k_source;
  d += "atom 2 " + std::to_string(type) + " top|blk\n";
  for (const char* t : ins) d += std::string("  in ") + t + " <- 1.3.0\n";
  d += lines;
  // Each reader uses two atom ids, so the ids run 3, 5, 7 and so on. Tests that look up a reader's
  // pin, such as `inode(3, 9)`, depend on the first reader being atom 3.
  uint32_t id = 3;
  for (const char* t : read) {
    d += kaldo_reader(id, std::string("2.") + t);
    id += 2;
  }
  return kaldo_design(d);
}

}  // namespace

TEST(KaldoMemif, DllCounterIsOutput251InDelayControlOutMode1ElseTheObservableRegister) {
  for (bool mode_1 : {true, false}) {
    SCOPED_TRACE(mode_1);
    // Terms 251, 346 and 521 get readers and 524 does not, so a register found on 524 comes from
    // the block's own build and not from a visit to that term. The false case leaves parameter 30
    // out altogether instead of giving it another value.
    KALDO_HOST host(block(268, {"7 0", "370 0", "371 0", "1 0"},
                          std::string("  out 251 0\n  out 346 0\n  out 521 0\n  out 524 0\n") +
                              (mode_1 ? "  p enum 30 1\n" : ""),
                          {"251.0", "346.0", "521.0"}));
    ASSERT_EQ(host.build(), "");
    // The same register is expected on whichever term carries it, so one set of checks serves both
    // modes. For buried type 133 the timing values are 43300 + id, and clock arc 2503 reads 12503
    // at maximum and 2503 at minimum.
    RBQ_NODE* counter = host.onode(2, mode_1 ? 251 : 524);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->is_reg());
    kaldo_expect_micro_delays(counter, 133);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, counter)), kaldo_arc(2503));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 370, counter)), kaldo_arc(2504));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 1, counter)), kaldo_arc(2506));
    // Output 251 is read in both modes and so has a node in both; only its being a register
    // depends on the mode.
    EXPECT_EQ(host.onode(2, 251)->is_reg(), mode_1);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, host.onode(2, 346))), kaldo_arc(2502));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, host.onode(2, 521))), kaldo_arc(2501));
  }
  // Here the mode parameter is absent and no term 524 is declared, so the counter has no term to
  // sit on and the build must stop with this error.
  KALDO_HOST host(block(268, {"7 0"}, "  out 344 0\n", {"344.0"}));
  EXPECT_EQ(host.build(), "Cannot find observable oterm for DLL UP_DN_COUNTER");
}

TEST(KaldoMemif, DqsDelayChainTestSelectBypass) {
  struct CASE {
    bool dff_in_timed;
    int test_select;
    int32_t bypass_input;  // 0: from the DB_DFF_IN register
    int bypass_index;
  };
  // Test select picks the pin that bypasses the chain: 3 takes input 269 index 3, 8 takes input
  // 270 index 2, and 12 and 14 take input 74. The first case repeats select 3 with parameter 120
  // set, and then the register on 524 stands in for the pin.
  const CASE cases[] = {{true, 3, 0, 0}, {false, 3, 269, 3}, {false, 8, 270, 2}, {false, 12, 74, 0}, {false, 14, 74, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.test_select);
    std::string lines = "  out 260 0\n  out 524 0\n  p bool 273 1\n  p uint 159 " + std::to_string(c.test_select) + "\n";
    if (c.dff_in_timed) lines += "  p bool 120 1\n";
    // All the candidate bypass pins are connected in each case, so a wrong choice would show up as
    // an edge from another pin and not as a missing one.
    KALDO_HOST host(block(270, {"556 0", "269 0", "269 3", "270 2", "74 0"}, lines, {"260.0"}));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* d = host.onode(2, 260);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 556, d)), kaldo_arc(2601));
    // The register case needs a lookup between two nodes, as its edge starts at the node of term
    // 524 and not at an input pin of the block.
    RBQ_EDGE* bypass = c.bypass_input == 0 ? one_edge(host, host.onode(2, 524), d)
                                           : host.edge_from(2, c.bypass_input, d, c.bypass_index);
    ASSERT_NE(bypass, nullptr);
    EXPECT_EQ(kaldo_cell_values(bypass), kaldo_same4(0, 0));
    // The two edges are the delay arc from 556 and the zero-delay bypass; a third would mean that
    // an unselected pin also got through.
    EXPECT_EQ(host.edge_ids_into(d).size(), 2u);
    if (c.dff_in_timed) {
      RBQ_NODE* r = host.onode(2, 524);
      kaldo_expect_micro_delays(r, 28);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 269, r)), kaldo_arc(2602));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 74, r)), kaldo_arc(2603));
    }
  }
  // Select 13 is refused. The error text does not carry the offending value, so the debug line is
  // checked for it as well.
  KALDO_HOST host(block(270, {"556 0"}, "  out 260 0\n  p bool 273 1\n  p uint 159 13\n", {"260.0"}));
  EXPECT_EQ(host.build(), "Unknown test_select setting in DQS_DELAY_CHAIN.  Should be in [0-12].");
  EXPECT_EQ(host.debug_lines_with("Test select = 13").size(), 1u);
}

TEST(KaldoMemif, DqsEnableAndItsControlBlock) {
  // Only output 260 is read, so the register on 524 has to be built during the visit to 260.
  KALDO_HOST enable(block(271, {"556 0", "558 0"}, "  out 260 0\n  out 524 0\n", {"260.0"}));
  ASSERT_EQ(enable.build(), "");
  RBQ_NODE* r = enable.onode(2, 524);
  kaldo_expect_micro_delays(r, 28);
  EXPECT_EQ(kaldo_cell_values(enable.edge_from(2, 556, r)), kaldo_arc(2702));
  EXPECT_EQ(enable.edges_into(r, 26).size(), 1u);  // the preset from DB_DQS_ENABLE
  // The register ends its path here: it takes data and a preset but drives nothing, not even
  // output 260.
  EXPECT_EQ(r->get_fanout_edges().size(), 0u);
}

TEST(KaldoMemif, DqsEnableControlVisitedThroughItsSecondRegisterBuildsTheOutput) {
  // Only 526 has a reader, so the visit enters at the second register. It must still create output
  // 525 and the first register, and join both registers to that output.
  KALDO_HOST host(block(272, {"7 0", "560 0"}, "  out 525 0\n  out 526 0\n  p bool 241 1\n", {"526.0"}));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* o = host.onode(2, 525);
  ASSERT_NE(o, nullptr);
  // The design declares no observable term for this register, so it can be found only by its
  // made-up name, the atom's name followed by a suffix.
  RBQ_NODE* r1 = host.netlist().find_node_by_name("top|blk~DQS_ENABLE_OUT_DFF");
  ASSERT_NE(r1, nullptr);
  kaldo_expect_micro_delays(r1, 164);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, r1, o)), kaldo_arc(2801));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 560, r1)), kaldo_arc(2807));
  RBQ_NODE* r2 = host.onode(2, 526);
  EXPECT_EQ(r2->get_flags() & 0x10u, 0x10u);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, r2, o)), kaldo_arc(2803));
}

TEST(KaldoMemif, OutputPhaseAlignmentMode1FeedsItsRegistersIntoTheOutputOnlyOnFamily51) {
  for (int32_t family : {51, 7}) {
    SCOPED_TRACE(family);
    const std::string d = block(275, {"7 0", "29 0", "6 0", "8 0", "19 0", "19 1"},
                                "  out 3 0\n  out 253 0\n  out 255 0\n  out 524 0\n  out 524 1\n  p enum 85 1\n",
                                {"3.0"});
    // The extra line goes straight after the design's family line, whose text "family 51\n" is 10
    // characters long. If `kaldo_design` stopped writing that exact text, `find` would return
    // npos, and adding 10 would wrap to 9 and split the design in the wrong place.
    KALDO_HOST host(d.substr(0, d.find("family 51\n") + 10) + "config_arc_family " + std::to_string(family) + "\n" +
                    d.substr(d.find("family 51\n") + 10));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* y = host.onode(2, 3);
    RBQ_NODE* out0 = host.onode(2, 253);
    RBQ_NODE* out1 = host.onode(2, 255);
    kaldo_expect_micro_delays(out0, 22);
    kaldo_expect_micro_delays(out1, 23);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 29, out1)), kaldo_arc(3107));
    // Both registers exist on either family, as the checks above show; the configuration arc
    // family decides only whether they are joined to the output.
    EXPECT_EQ(host.edges(out0, y).size(), family == 51 ? 1u : 0u);
    EXPECT_EQ(host.edges(out1, y).size(), family == 51 ? 1u : 0u);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, y)), kaldo_arc(3111));
    // The input registers of both bits.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, host.onode(2, 524, 1), 1)), kaldo_arc(3115));
  }
}

TEST(KaldoMemif, OutputPhaseAlignmentModes0235) {
  // Modes 0 and 2 time the output term as register 22 itself (its cell delay on the fanout edges
  // off family 51); modes 3 and 5 make it combinational, fed by the observable registers 253 (22)
  // and 255 (23), which take no clear, and by no clock arc.
  for (int32_t mode : {0, 2, 3, 5}) {
    SCOPED_TRACE(mode);
    const bool own_register = mode == 0 || mode == 2;
    const std::string d = block(275, {"7 0", "29 0", "6 0", "8 0", "19 0"},
                                "  out 3 0\n  out 253 0\n  out 255 0\n  out 524 0\n  p enum 85 " +
                                    std::to_string(mode) + "\n",
                                {"3.0"});
    const size_t after_family = d.find("family 51\n") + 10;
    KALDO_HOST host(d.substr(0, after_family) + "config_arc_family 7\n" + d.substr(after_family));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* y = host.onode(2, 3);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->is_reg(), own_register);
    // The reader's edge must start at this node in every mode tried, whether output 3 is the
    // register itself or a combinational node behind two registers.
    EXPECT_EQ(host.netlist().get_edge_by_id(*host.inode(3, 9)->begin_fanin())->get_src_node_id(), y->get_id());
    // In modes 0 and 2 the register is output 3 itself, in 3 and 5 it is the node of term 253. The
    // checks that follow then apply to both, since the register and its input arcs are the same.
    RBQ_NODE* out0 = own_register ? y : host.onode(2, 253);
    ASSERT_NE(out0, nullptr);
    kaldo_expect_micro_delays(out0, 22);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, out0)), kaldo_arc(3102));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 29, out0)), kaldo_arc(3103));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, out0)), kaldo_arc(3105));
    // Three of the edges are the ones just checked, from 7, 29 and 8; the fourth, present only
    // when the output is its own register, is the clear.
    EXPECT_EQ(host.edge_ids_into(out0).size(), own_register ? 4u : 3u);  // the clear only in 0 and 2
    if (own_register) {
      EXPECT_EQ(host.onode(2, 253), nullptr);
      EXPECT_EQ(host.onode(2, 255), nullptr);
      const RBQ_DELAY* cell = host.netlist().get_node_delay_for_sta(y);
      ASSERT_NE(cell, nullptr);
      // 13101 is 10000 + arc 3101. In modes 3 and 5 the same arc is the edge from register 253 to
      // the output, so the delay moves from an edge to the node but keeps its value.
      EXPECT_EQ(cell->get_delay(RBQ_CELL, RBQ_MAX, 3), 13101);
    } else {
      RBQ_NODE* second = host.onode(2, 255);
      ASSERT_NE(second, nullptr);
      kaldo_expect_micro_delays(second, 23);
      EXPECT_EQ(second->get_flags() & 0x10u, 0x10u);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, second)), kaldo_arc(3106));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 29, second)), kaldo_arc(3107));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, second)), kaldo_arc(3109));
      EXPECT_EQ(host.edge_ids_into(second).size(), 3u);
      EXPECT_EQ(kaldo_cell_values(one_edge(host, second, y)), kaldo_arc(3110));
      EXPECT_EQ(kaldo_cell_values(one_edge(host, out0, y)), kaldo_arc(3101));
      EXPECT_EQ(host.edge_ids_into(y).size(), 2u);
    }
    // The input register of bit 0 only (bit 1 belongs to mode 1).
    RBQ_NODE* in0 = host.onode(2, 524, 0);
    ASSERT_NE(in0, nullptr);
    kaldo_expect_micro_delays(in0, 18);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, in0)), kaldo_arc(3112));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, in0)), kaldo_arc(3113));
  }
}

TEST(KaldoMemif, InputPhaseAlignmentWithPhaseTransfer) {
  // The block declares no observable terms, so its three registers are looked up by their made-up
  // names.
  KALDO_HOST host(block(276, {"19 0", "7 0", "6 0"}, "  out 3 0\n  p bool 239 1\n", {"3.0"}));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* y = host.onode(2, 3);
  RBQ_NODE* in = host.netlist().find_node_by_name("top|blk~DFFIN");
  RBQ_NODE* r1 = host.netlist().find_node_by_name("top|blk~DFF1T");
  RBQ_NODE* p = host.netlist().find_node_by_name("top|blk~DFFPHASETRANSFER");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(r1, nullptr);
  ASSERT_NE(p, nullptr);
  // Cycle delay mode 0: the phase-transfer register feeds the output twice, DFF1T not at all.
  EXPECT_EQ(kaldo_cell_values(one_edge(host, in, y)), kaldo_arc(3209));
  // Two parallel edges join the same pair of nodes, so a lookup that expects one edge does not
  // fit. The checks below also fix their order, arc 3208 before 3210.
  const std::vector<RBQ_EDGE*> from_p = host.edges(p, y);
  ASSERT_EQ(from_p.size(), 2u);
  EXPECT_EQ(kaldo_cell_values(from_p[0]), kaldo_arc(3208));
  EXPECT_EQ(kaldo_cell_values(from_p[1]), kaldo_arc(3210));
  EXPECT_EQ(r1->get_fanout_edges().size(), 0u);
}

TEST(KaldoMemif, IoOutputRegistersWithTheBypassWhenTheParameterIsAbsent) {
  KALDO_HOST host(block(277, {"7 0", "19 0", "19 1", "563 0", "563 1"},
                        "  out 3 0\n  out 3 1\n  out 3 2\n  out 3 3\n  out 524 0\n  out 524 1\n",
                        {"3.0", "3.1", "3.2", "3.3"}));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(2, 524, 0), host.onode(2, 3, 0))), kaldo_arc(3303));
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(2, 524, 1), host.onode(2, 3, 1))), kaldo_arc(3307));
  EXPECT_EQ(host.onode(2, 524, 1)->get_flags() & 0x10u, 0x10u);
  // Output bit 3 is reached both ways: directly from input 563 bit 1, and through the OUT3_DFF
  // register fed by input 19 bit 1.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 563, host.onode(2, 3, 3), 1)), kaldo_arc(3309));
  RBQ_NODE* out3 = host.netlist().find_node_by_name("top|blk~OUT3_DFF");
  ASSERT_NE(out3, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, out3, 1)), kaldo_arc(3314));
  EXPECT_EQ(kaldo_cell_values(one_edge(host, out3, host.onode(2, 3, 3))), kaldo_arc(3315));
}

namespace {

// The IO configuration block with outputs 3 and its special output 529 read; `header` lines of
// the design (the switch that forces configuration arcs is read once per process).
void check_config_block(const std::string& header, bool arcs) {
  std::string d = block(278, {"7 0", "565 0", "19 0"}, "  out 3 0\n  out 529 0\n  out 524 0\n", {"3.0", "529.0"});
  // The header goes in after the family line, 10 being the length of "family 51\n"; an empty
  // header leaves the design unchanged.
  d.insert(d.find("family 51\n") + 10, header);
  KALDO_HOST host(d);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* r = host.onode(2, 524);
  ASSERT_NE(r, nullptr);
  kaldo_expect_micro_delays(r, 21);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 565, r)), kaldo_arc(3402));
  RBQ_NODE* ff = host.netlist().find_node_by_name("top|blk~FF");
  ASSERT_NE(ff, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, ff)), kaldo_arc(3404));
  // Data passes through two registers in a row: input 19 into FF, then FF into the register on
  // 524, which has input 565 as a pin of its own.
  EXPECT_EQ(kaldo_cell_values(one_edge(host, ff, r)), kaldo_arc(3406));
  // Output 3 is a plain node without configuration arcs; with them the FF register feeds it.
  RBQ_NODE* out = host.onode(2, 3);
  ASSERT_NE(out, nullptr);
  const std::vector<RBQ_EDGE*> e = host.edges(ff, out);
  // The count is asserted before `e[0]` is read, so a missing edge ends the check instead of
  // indexing an empty list.
  ASSERT_EQ(e.size(), arcs ? 1u : 0u);
  if (arcs) {
    EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_arc(3407));
  }
}

}  // namespace

TEST(KaldoMemif, ConfigurationBlockTimesItsSpecialOutputWithoutConfigurationArcs) { check_config_block("", false); }

TEST(KaldoMemif, ConfigurationBlockWithConfigurationArcsFeedsEveryOutput) {
  check_config_block("switch ZEP_FORCE_CREATE_CONFIG_ARC on\n", true);
}

TEST(KaldoMemif, ConfigurationBlockWithItsSpecialOutputFirstBuildsOutput3Once) {
  // With configuration arcs on, the special output's pass makes output 3's node; output 3's own
  // pass then keeps it. A connected observable term is the register's own term.
  std::string d = block(278, {"7 0", "565 0", "19 0"}, "  out 529 0\n  out 3 0\n  out 524 0\n",
                        {"529.0", "3.0", "524.0"});
  d.insert(d.find("family 51\n") + 10, "switch ZEP_FORCE_CREATE_CONFIG_ARC on\n");
  KALDO_HOST host(d);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* ff = host.netlist().find_node_by_name("top|blk~FF");
  ASSERT_NE(ff, nullptr);
  // Exactly one edge shows that the second pass over output 3 reused the node; building it again
  // would leave two edges or a second node.
  EXPECT_EQ(host.edges(ff, host.onode(2, 3)).size(), 1u);
  EXPECT_TRUE(host.onode(2, 524)->is_reg());
}
