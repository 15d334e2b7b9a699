// The TorvexV IO register blocks on the TorvexV catalogue: input phase alignment, the input and
// output register blocks, the output alignment, the in/out register block and the block of atom
// type 216. Values are worked out from the catalogue (an arc's maximum is 10000 + its number, its
// minimum the number; a register's timing value 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// The edge between two nodes (at most one), or null.
RBQ_EDGE* at_most_one_edge(TORVEXV_HOST& host, const RBQ_NODE* from, const RBQ_NODE* to) {
  // More than one edge is a non-fatal failure, and the first is still returned so that the test
  // can go on. No edge is not a failure here; the caller sees null.
  const std::vector<RBQ_EDGE*> e = host.edges(from, to);
  EXPECT_LE(e.size(), 1u);
  return e.empty() ? nullptr : e[0];
}

}  // namespace

TEST(TorvexVIoRegisters, InputPhaseAlignmentWithPhaseTransfer) {
  // Bool 239 turns phase transfer on, but the transfer register is built only when enum 88 is 4.
  // With 2 the output is fed by the other two registers alone.
  for (const int mode : {4, 2}) {
    SCOPED_TRACE(mode);
    TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 197 top|ipa\n" + torvexv_inputs({7, 6, 19}) +
                                     "  p bool 239 1\n  p enum 88 " + std::to_string(mode) + "\n  out 3 0\n" +
                                     torvexv_pin(3, "2.3.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(2, 3);
    ASSERT_NE(out, nullptr);
    // With phase transfer the output is a combinational node that collects the registers' edges.
    // Without it, in the next test, the same output is a register itself.
    EXPECT_FALSE(out->is_reg_or_latch());
    // The atom declares only output 3, so the internal registers have no output to be looked up
    // by. They are found by name: the atom's name, a tilde and a suffix.
    RBQ_NODE* dffin = torvexv_named(host, "top|ipa~DFFIN");
    RBQ_NODE* dff1t = torvexv_named(host, "top|ipa~DFF1T");
    RBQ_NODE* transfer = torvexv_named(host, "top|ipa~DFFPHASETRANSFER");
    ASSERT_NE(dffin, nullptr);
    ASSERT_NE(dff1t, nullptr);
    kaldo_expect_micro_delays(dffin, 18);
    kaldo_expect_micro_delays(dff1t, 19);
    // Input 19 reaches only DFFIN. The other registers get clock and clear edges, and no data
    // edge.
    EXPECT_EQ(host.edge_types_into(dffin), (std::vector<int32_t>{19, 7, 6}));
    EXPECT_EQ(host.edge_types_into(dff1t), (std::vector<int32_t>{7, 6}));
    // Each register has its own arc to the output, for example 3209 with a maximum of 13209 and a
    // minimum of 3209. The fanin counts below make sure that nothing else feeds the output.
    EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, dffin, out)), kaldo_arc(3209));
    EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, dff1t, out)), kaldo_arc(3210));
    if (mode == 4) {
      ASSERT_NE(transfer, nullptr);
      kaldo_expect_micro_delays(transfer, 166);
      EXPECT_EQ(host.edge_types_into(transfer), (std::vector<int32_t>{7, 6}));
      EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, transfer, out)), kaldo_arc(3208));
      EXPECT_EQ(out->fanin_edges_size(), 3u);
    } else {
      EXPECT_EQ(transfer, nullptr);
      EXPECT_EQ(out->fanin_edges_size(), 2u);
    }
  }
}

TEST(TorvexVIoRegisters, InputPhaseAlignmentWithoutPhaseTransfer) {
  // The observable DFFIN output is the capture register; the data out is a register of its own.
  TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 197 top|ipa\n" + torvexv_inputs({7, 6, 19}) +
                                   "  out 3 0\n  out 524 0\n  out 9 0\n" + torvexv_pin(3, "2.3.0") + torvexv_pin(4, "2.9.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(2, 3);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->is_reg_or_latch());
  kaldo_expect_micro_delays(out, 21);
  // There is no edge from DFFIN into the output register; it has just its clock and clear.
  EXPECT_EQ(host.edge_types_into(out), (std::vector<int32_t>{7, 6}));
  RBQ_NODE* dffin = host.onode(2, 524);
  ASSERT_NE(dffin, nullptr);
  EXPECT_EQ(host.edge_types_into(dffin), (std::vector<int32_t>{19, 7, 6}));
  // Since output 524 is declared, its node takes the place of the named register, and no second
  // one may appear under that name.
  EXPECT_EQ(torvexv_named(host, "top|ipa~DFFIN"), nullptr);
  // Output 9 is not the type's: the warning names the visited term, nothing is built for it.
  EXPECT_EQ(host.onode(2, 9), nullptr);
  // At least one line is required, not exactly one, so repeated visits may repeat the warning.
  EXPECT_GE(host.debug_lines_with("Warning: Unsupported output type OPORT_3[0]").size(), 1u);
}

TEST(TorvexVIoRegisters, InputRegisterBlockUsesTheObservableOutputOrANamedRegister) {
  for (const bool observable : {true, false}) {
    SCOPED_TRACE(observable);
    // The passes differ only in whether output 524 is declared. Nothing reads it, so the
    // declaration alone decides between the output's node and a named register.
    TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 206 top|dffin\n" + torvexv_inputs({369, 7}) +
                                     "  out 9 0\n" + (observable ? "  out 524 0\n" : "") + torvexv_pin(3, "2.9.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* start = host.onode(2, 9);
    ASSERT_NE(start, nullptr);
    // Output 9 is a pure starting point: no edge leads into it, not even from the capture
    // register.
    EXPECT_EQ(start->fanin_edges_size(), 0u);
    RBQ_NODE* dffin = observable ? host.onode(2, 524) : torvexv_named(host, "top|dffin~DFFIN");
    ASSERT_NE(dffin, nullptr);
    // Exactly one of the two forms exists. Both must have the same buried type, edges and arc,
    // which the checks below apply to whichever was found.
    EXPECT_EQ(torvexv_named(host, "top|dffin~DFFIN") != nullptr, !observable);
    kaldo_expect_micro_delays(dffin, 28);
    EXPECT_EQ(host.edge_types_into(dffin), (std::vector<int32_t>{369, 7}));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 369, dffin)), kaldo_arc(3301));
  }
}

TEST(TorvexVIoRegisters, OutputRegisterBlock) {
  for (const char* parameter : {"", "  p bool 244 0\n"}) {
    SCOPED_TRACE(parameter);
    // The edges from input 563 are expected unless the atom sets bool 244 to 0; leaving the
    // parameter out keeps them.
    const bool from_563 = *parameter == '\0';
    // Input 7 has only index 0 and clocks both halves, while 19 and 563 exist at index 0 and 1,
    // one for each half. Only output 3.0 is read, yet the nodes of the other outputs are expected
    // too, so one visit builds the whole block.
    TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 211 top|odff\n" + torvexv_inputs({7, 19, 563}) +
                                     torvexv_inputs({19, 563}, 1) + parameter +
                                     "  out 3 0\n  out 3 1\n  out 3 2\n  out 3 3\n  out 524 0\n  out 524 1\n" +
                                     torvexv_pin(3, "2.3.0")));
    ASSERT_EQ(host.build(), "");
    struct HALF {
      // In half 0 the output register has buried type 22 and its capture register 18, joined by
      // arc 3403; half 1 uses 23, 19 and 3407.
      int index, out_buried, in_buried, bb_arc;
    } halves[] = {{0, 22, 18, 3403}, {1, 23, 19, 3407}};
    for (const HALF& h : halves) {
      RBQ_NODE* r = host.onode(2, 3, h.index);
      RBQ_NODE* d = host.onode(2, 524, h.index);
      ASSERT_NE(r, nullptr);
      ASSERT_NE(d, nullptr);
      kaldo_expect_micro_delays(r, h.out_buried);
      kaldo_expect_micro_delays(d, h.in_buried);
      EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, d, r)), kaldo_arc(h.bb_arc));
      // The output register gets its data from the capture register, an edge without an input
      // number, so it is filed as DB_MAX_INPUT_PORT_TYPE. Input 19 stops at the capture register.
      EXPECT_EQ(host.edge_types_into(r), (std::vector<int32_t>{7, DB_MAX_INPUT_PORT_TYPE}));
      EXPECT_EQ(host.edge_types_into(d), (std::vector<int32_t>{7, 19}));
      // The capture register's data is input 19 of its own half.
      EXPECT_NE(host.edge_from(2, 19, d, h.index), nullptr);
      EXPECT_TRUE(d->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
    }
    // Outputs 3.2 and 3.3 are combinational, each behind a named register of its own. They share
    // the inputs of the two halves, hence index - 2: output 3.2 reads 19[0] and 563[0], output 3.3
    // reads 19[1] and 563[1].
    struct COMB {
      int index;
      const char* reg;
      int bo_arc;
    } combs[] = {{2, "top|odff~OUT2_DFF", 3412}, {3, "top|odff~OUT3_DFF", 3415}};
    for (const COMB& c : combs) {
      RBQ_NODE* node = host.onode(2, 3, c.index);
      RBQ_NODE* reg = torvexv_named(host, c.reg);
      ASSERT_NE(node, nullptr);
      ASSERT_NE(reg, nullptr);
      EXPECT_FALSE(node->is_reg_or_latch());
      EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, reg, node)), kaldo_arc(c.bo_arc));
      EXPECT_EQ(host.edge_types_into(reg), (std::vector<int32_t>{7, 19}));
      EXPECT_NE(host.edge_from(2, 19, reg, c.index - 2), nullptr);
      // The register's edge is always there; input 563 adds the second one. Both outputs use the
      // same arc, 3409, for it.
      EXPECT_EQ(node->fanin_edges_size(), from_563 ? 2u : 1u);
      if (from_563) {
        EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 563, node, c.index - 2)), kaldo_arc(3409));
      }
    }
  }
}

TEST(TorvexVIoRegisters, OutputAlignmentWithoutBypass) {
  // M1 = 1, M2 = M3 = 2: IN0 and IN2 feed the output, IN1 is not made, PT feeds it without edges
  // of its own.
  TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 215 top|oa\n" + torvexv_inputs({7, 6, 19}) +
                                   "  p enum 87 1\n  p enum 174 2\n  p enum 88 2\n"
                                   "  out 3 0\n  out 524 0\n  out 527 0\n  out 4280 0\n  out 568 0\n" +
                                   torvexv_pin(3, "2.3.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* n = host.onode(2, 3);
  RBQ_NODE* in0 = host.onode(2, 524);
  RBQ_NODE* in2 = host.onode(2, 4280);
  RBQ_NODE* pt = host.onode(2, 568);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(in0, nullptr);
  ASSERT_NE(in2, nullptr);
  ASSERT_NE(pt, nullptr);
  EXPECT_EQ(host.onode(2, 527), nullptr);
  kaldo_expect_micro_delays(in0, 18);
  kaldo_expect_micro_delays(in2, 20);
  kaldo_expect_micro_delays(pt, 166);
  // Input 19 enters at IN0 only. IN2 has clock and clear edges but no data edge.
  EXPECT_EQ(host.edge_types_into(in0), (std::vector<int32_t>{7, 6, 19}));
  EXPECT_EQ(host.edge_types_into(in2), (std::vector<int32_t>{7, 6}));
  EXPECT_EQ(pt->fanin_edges_size(), 0u);
  EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, in0, n)), kaldo_arc(3504));
  EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, in2, n)), kaldo_arc(3510));
  EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, pt, n)), kaldo_arc(3514));
  // The three edges just checked are all of them, so no direct edge from input 19 exists without
  // bypass.
  EXPECT_EQ(n->fanin_edges_size(), 3u);
}

TEST(TorvexVIoRegisters, OutputAlignmentWithBypass) {
  struct CASE {
    int m3;
    bool pt, direct;
  } cases[] = {{2, true, true}, {0, true, false}, {1, false, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.m3);
    TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 215 top|oa\n" + torvexv_inputs({7, 6, 19}) +
                                     "  p bool 274 1\n  p enum 88 " + std::to_string(c.m3) +
                                     "\n  out 3 0\n  out 568 0\n" + torvexv_pin(3, "2.3.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* n = host.onode(2, 3);
    RBQ_NODE* pt = host.onode(2, 568);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(pt != nullptr, c.pt);
    if (pt) {
      // With bypass the phase-transfer register has its own clock, clear and data edges, whereas
      // without bypass it has no fanin at all.
      EXPECT_EQ(host.edge_types_into(pt), (std::vector<int32_t>{7, 6, 19}));
      EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, pt, n)), kaldo_arc(3514));
    }
    // The direct path is an edge from input 19 straight to the output on arc 3515, passing no
    // register.
    EXPECT_EQ(host.edge_from(2, 19, n) != nullptr, c.direct);
    if (c.direct) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, n)), kaldo_arc(3515));
    }
  }
}

TEST(TorvexVIoRegisters, InOutRegisterBlock) {
  const std::string outputs =
      "  out 3 0\n  out 3 1\n  out 3 2\n  out 3 3\n  out 4560 0\n  out 4561 0\n  out 4562 0\n  out 4563 0\n"
      "  out 4564 0\n  out 4565 0\n";
  for (const bool low_outputs : {true, false}) {
    SCOPED_TRACE(low_outputs);
    TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 217 top|iodff\n" +
                                     torvexv_inputs({3204, 3200, 19, 32, 44}) + (low_outputs ? "  p bool 484 1\n" : "") +
                                     outputs + torvexv_pin(3, "2.3.2") + torvexv_pin(4, "2.3.0")));
    ASSERT_EQ(host.build(), "");
    for (int k = 0; k < 4; ++k) {
      RBQ_NODE* reg = host.onode(2, 3, k);
      // Outputs 3.0 and 3.1 exist only with bool 484; 3.2 and 3.3 are built either way.
      if (k < 2 && !low_outputs) {
        EXPECT_EQ(reg, nullptr) << k;
        continue;
      }
      ASSERT_NE(reg, nullptr) << k;
      kaldo_expect_micro_delays(reg, 21);
      // Clock edges are filed as DB_CLOCK.
      EXPECT_EQ(host.edge_types_into(reg), std::vector<int32_t>{7}) << k;
      EXPECT_NE(host.edge_from(2, 3204, reg), nullptr) << k;
      // The minimum of an arc is its number, so 3602 shows that the four output registers share
      // one arc.
      EXPECT_EQ(host.netlist().get_node_delay_for_sta(reg)->get_delay(RBQ_CELL, RBQ_MIN, 3), 3602) << k;
    }
    // The observable registers are built whatever bool 484 says, and nothing reads them. Each row
    // lists the buried type and the edge types: a clock, then one data input (19, 32 or 44).
    struct OBS {
      int output, buried;
      std::vector<int32_t> edges;
    } observables[] = {{4560, 17, {7, 19}}, {4561, 17, {7, 19}}, {4562, 17, {7, 19}},
                       {4563, 17, {7, 19}}, {4565, 148, {7, 32}}, {4564, 147, {7, 44}}};
    for (const OBS& o : observables) {
      RBQ_NODE* reg = host.onode(2, o.output);
      ASSERT_NE(reg, nullptr) << o.output;
      kaldo_expect_micro_delays(reg, o.buried);
      EXPECT_EQ(host.edge_types_into(reg), o.edges) << o.output;
      // Type 7 in the list does not say which clock pin is used. Output 4564 is clocked by 3204,
      // like the output registers; the others by 3200.
      EXPECT_NE(host.edge_from(2, o.output == 4564 ? 3204 : 3200, reg), nullptr) << o.output;
    }
  }
  // Output 3.2 not connected: nothing at all.
  TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 217 top|iodff\n" + torvexv_inputs({3204, 3200, 19}) +
                                   "  p bool 484 1\n" + outputs + torvexv_pin(3, "2.3.0")));
  ASSERT_EQ(host.build(), "");
  for (int output : {3, 4560, 4564}) EXPECT_EQ(host.onode(2, output), nullptr) << output;
}

TEST(TorvexVIoRegisters, BlockOfType216) {
  const std::string outputs =
      "  out 4559 0\n  out 4557 0\n  out 4566 0\n  out 4567 0\n  out 4568 0\n  out 4569 0\n  out 4570 0\n"
      "  out 4571 0\n";
  // Bool 485 affects only the first output, 4559: with it the path runs through registers, without
  // it input 44 goes directly to the output. The second output, 4557, must look the same in both
  // passes.
  for (const bool registered : {true, false}) {
    SCOPED_TRACE(registered);
    TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 216 top|b216\n" + torvexv_inputs({44, 3204, 3209}) +
                                     (registered ? "  p bool 485 1\n" : "") + outputs + torvexv_pin(3, "2.4559.0") +
                                     torvexv_pin(4, "2.4557.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* first = host.onode(2, 4559);
    ASSERT_NE(first, nullptr);
    if (registered) {
      EXPECT_EQ(host.edge_types_into(host.onode(2, 4566)), (std::vector<int32_t>{44, 7}));
      EXPECT_EQ(host.edge_types_into(host.onode(2, 4567)), std::vector<int32_t>{7});
      EXPECT_NE(host.edge_from(2, 3204, host.onode(2, 4567)), nullptr);
      EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, host.onode(2, 4567), first)), kaldo_arc(3705));
      EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, host.onode(2, 4568), first)), kaldo_arc(3706));
      // Just 4567 and 4568 feed the first output. Register 4566, which takes input 44, has no edge
      // to it.
      EXPECT_EQ(first->fanin_edges_size(), 2u);
    } else {
      EXPECT_EQ(host.onode(2, 4566), nullptr);
      EXPECT_EQ(host.edge_types_into(first), std::vector<int32_t>{44});
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 44, first)), kaldo_arc(3707));
    }
    RBQ_NODE* second = host.onode(2, 4557);
    ASSERT_NE(second, nullptr);
    kaldo_expect_micro_delays(host.onode(2, 4569), 18);
    EXPECT_EQ(host.edge_types_into(host.onode(2, 4569)), (std::vector<int32_t>{3209, 7}));
    EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, host.onode(2, 4570), second)), kaldo_arc(3712));
    EXPECT_EQ(kaldo_cell_values(at_most_one_edge(host, host.onode(2, 4571), second)), kaldo_arc(3713));
    // The second output is built alike: 4569 takes input 3209, and only 4570 and 4571 feed the
    // output.
    EXPECT_EQ(second->fanin_edges_size(), 2u);
  }
}

TEST(TorvexVIoRegisters, OutputAlignmentErrors) {
  struct CASE {
    const char* what;
    std::string atom;
    // The output that the pin reads, and so the one through which the block is visited. It is 3
    // except in the first case, where 3 is declared but 9 is read.
    const char* read;
    // Unlike the input blocks, which make a named register when the output is not declared, this
    // block fails. Each case gets just far enough to miss one register: the IN1 and IN2 cases
    // declare 524 so that IN0 succeeds, then M1 = 2 asks for IN1, and M1 = 1 with M2 = M3 = 2 asks
    // for IN2. With bypass and no M3 given, the phase-transfer register is required.
    const char* error;
  } cases[] = {
      {"visited through another output", "  out 3 0\n  out 9 0\n", "2.9.0", "Unsupported oterm type"},
      {"no IN0 register", "  out 3 0\n", "2.3.0", "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT IN0_DFF"},
      {"no IN1 register", "  p enum 87 2\n  p enum 174 2\n  p enum 88 2\n  out 3 0\n  out 524 0\n", "2.3.0",
       "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT IN1_DFF"},
      {"no IN2 register", "  p enum 87 1\n  p enum 174 2\n  p enum 88 2\n  out 3 0\n  out 524 0\n", "2.3.0",
       "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT IN2_DFF"},
      {"no phase-transfer register", "  p bool 274 1\n  out 3 0\n", "2.3.0",
       "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT PHASE_TRANSFER_DFF"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(torvexv_design(std::string(TORVEXV_SOURCE) + "atom 2 215 top|oa\n" + torvexv_inputs({7, 6, 19}) + c.atom +
                                     torvexv_pin(3, c.read)));
    EXPECT_EQ(host.build(), c.error);
  }
}
