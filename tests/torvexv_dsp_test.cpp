// The TorvexV DSP block on the TorvexV catalogue: input registers by the clocks of the input
// groups, output registers, clock-enable registers, the chain-out outputs fed from the result
// registers, the systolic mode's internal registers, and the companion operations. Values are
// worked out from the catalogue (an arc's maximum is 10000 + its number, its minimum the number;
// the DSP row numbers its arcs from 4001 in line order).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

const char* const k_source = "atom 1 221 top|src\n  out 116 0\n";

// The clock parameters of the input groups, the output clock, the mode and the other parameters
// the block reads.
const std::vector<int> k_mac_enums = {149, 160, 155, 153, 166, 154, 148, 162, 151, 161, 158, 157, 167, 131};

struct TERM {
  int type, index;
};

// A DSP atom (id 2) with the parameters, its inputs driven by the source, its outputs each read
// by a pin (ids from 10) unless listed as unread.
std::string mac(const std::map<int, int>& parameters, const std::vector<TERM>& inputs, const std::vector<TERM>& read,
                const std::vector<TERM>& unread = {}) {
  // Terminal lines belong to the atom opened last, so everything of atom 2 is written before the
  // first pin opens a new one. Unread outputs are declared but get no pin, which lets a test look
  // for a register that no other atom reads.
  std::string s = std::string(k_source) + "atom 2 192 top|mac\n" + mac_parameters(k_mac_enums, parameters);
  for (const TERM& t : inputs) s += "  in " + std::to_string(t.type) + " " + std::to_string(t.index) + " <- 1.116.0\n";
  for (const TERM& t : read) s += "  out " + std::to_string(t.type) + " " + std::to_string(t.index) + "\n";
  for (const TERM& t : unread) s += "  out " + std::to_string(t.type) + " " + std::to_string(t.index) + "\n";
  uint32_t id = 10;
  for (const TERM& t : read) {
    s += "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- 2." +
         std::to_string(t.type) + "." + std::to_string(t.index) + "\n  out 116 0\n";
    ++id;
  }
  return s;
}

// For checks where the set of edges matters and not the order they were built in. Duplicates stay,
// so the number of edges is still compared.
std::vector<int32_t> sorted(std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

// All six inputs are driven, so a type missing from a row's list means that this input must not
// reach the output. No input reaches 566, and it still has to get a node.
TEST(TorvexVDsp, UnregisteredInputsFeedTheOutputsTheyReach) {
  TORVEXV_HOST host(torvexv_design(mac({}, {{406, 0}, {407, 0}, {408, 0}, {409, 0}, {3046, 0}, {242, 0}},
                                       {{363, 0}, {223, 0}, {0, 0}, {566, 0}})));
  ASSERT_EQ(host.build(), "");
  struct CASE {
    int output;
    std::vector<int32_t> inputs;
  } cases[] = {
      {363, {242, 406, 407, 408, 409, 3046}}, {223, {242, 407, 409}}, {0, {408, 409, 3046}}, {566, {}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.output);
    RBQ_NODE* node = host.onode(2, c.output);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->is_reg_or_latch());
    EXPECT_EQ(sorted(host.edge_types_into(node)), c.inputs);
  }
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 406, host.onode(2, 363))), kaldo_arc(4051));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 409, host.onode(2, 223))), kaldo_arc(4081));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 408, host.onode(2, 0))), kaldo_arc(4075));
}

TEST(TorvexVDsp, RegisteredInputGroups) {
  // ay_clock 1 registers 407 and 242 on clock 0 behind register output 141; ax_clock 2 registers
  // both 406 terms on clock 1, and only the first drives the output.
  TORVEXV_HOST host(torvexv_design(mac({{160, 1}, {149, 2}}, {{407, 0}, {242, 1}, {406, 0}, {406, 1}, {7, 0}, {7, 1}, {6, 0}},
                                       {{363, 0}}, {{141, 0}, {141, 1}, {140, 0}, {140, 1}})));
  ASSERT_EQ(host.build(), "");
  for (const TERM& t : std::vector<TERM>{{141, 0}, {141, 1}, {140, 0}, {140, 1}}) {
    SCOPED_TRACE(std::to_string(t.type) + "." + std::to_string(t.index));
    RBQ_NODE* reg = host.onode(2, t.type, t.index);
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->is_reg_or_latch());
    kaldo_expect_micro_delays(reg, 28);
    // Clock, clear, then the data of its own term.
    EXPECT_EQ(host.edge_types_into(reg).size(), 3u);
  }
  // The parameter's value is the clock index plus one: 160 at 1 puts the registers of 141 on clock
  // 0, and 149 at 2 puts those of 140 on clock 1.
  EXPECT_NE(host.edge_from(2, 7, host.onode(2, 141, 0), 0), nullptr);
  EXPECT_NE(host.edge_from(2, 7, host.onode(2, 140, 1), 1), nullptr);
  // A register takes the index of the input term it holds, so 242 at index 1 is found behind 141
  // at index 1, next to 407 at index 0.
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 242, host.onode(2, 141, 1), 1)), kaldo_arc(4013));
  RBQ_NODE* out = host.onode(2, 363);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(host.edges(host.onode(2, 140, 0), out).size(), 1u);
  EXPECT_EQ(host.edges(host.onode(2, 140, 1), out).size(), 0u);
  EXPECT_EQ(host.edges(host.onode(2, 141, 0), out).size(), 1u);
  EXPECT_EQ(host.edges(host.onode(2, 141, 1), out).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(2, 140, 0), out)[0]), kaldo_arc(4156));
  EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(2, 141, 1), out)[0]), kaldo_arc(4163));
  // The three edges come from 140 index 0 and both terms of 141. A registered input has no direct
  // edge to the output any more; its path ends at its register.
  EXPECT_EQ(out->fanin_edges_size(), 3u);
}

TEST(TorvexVDsp, RegisteredOutputsTakeTheRemainingInputsIntoTheirRegister) {
  TORVEXV_HOST host(torvexv_design(mac({{167, 1}}, {{406, 0}, {7, 0}, {6, 1}}, {{363, 0}, {223, 0}})));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(2, 363);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->is_reg_or_latch());
  kaldo_expect_micro_delays(out, 28);
  // The register sits at the output itself, so 406 ends there as its data, under arc 4050 where
  // the combinational output of the first test has 4051. Clock and clear arrive as inputs 7 and 6,
  // the clear at index 1.
  EXPECT_EQ(sorted(host.edge_types_into(out)), (std::vector<int32_t>{6, 7, 406}));
  EXPECT_NE(host.edge_from(2, 6, out, 1), nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 406, out)), kaldo_arc(4050));
  // Output 223 has no clock entry: combinational, and 406 does not reach it.
  ASSERT_NE(host.onode(2, 223), nullptr);
  EXPECT_EQ(host.onode(2, 223)->fanin_edges_size(), 0u);
}

TEST(TorvexVDsp, ClockEnableRegistersOrClockEnableEdges) {
  // The clock enable is modelled in one of two ways. With the switch off, a register of its own
  // takes clock 2 and enable 2, and the input register keeps the timing of type 28. With the
  // switch on there is no such register: input 8 runs straight into the input and output
  // registers, which then carry the timing of type 160.
  for (const bool enable_registers : {false, true}) {
    SCOPED_TRACE(enable_registers);
    // Clock 2 is selected by value 3.
    TORVEXV_HOST host(torvexv_design(mac({{149, 3}, {167, 3}}, {{406, 0}, {8, 2}, {7, 2}}, {{363, 0}}, {{140, 0}}),
                                     enable_registers ? "switch enable_dsp_ireg_oreg_ena_dffs on\n" : ""));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* named = nullptr;
    // The search goes by a part of the name over the whole node table. An id may have no node,
    // hence the null test, and with several matches the last one wins. The pointer stays null if
    // nothing matches, which is what the pass with the switch on expects.
    for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
      RBQ_NODE* n = host.netlist().get_node_by_id(id);
      if (n && std::string(n->get_string_name()).find("ENA_DFF2") != std::string::npos) named = n;
    }
    RBQ_NODE* input_reg = host.onode(2, 140);
    RBQ_NODE* output_reg = host.onode(2, 363);
    ASSERT_NE(input_reg, nullptr);
    ASSERT_NE(output_reg, nullptr);
    if (!enable_registers) {
      ASSERT_NE(named, nullptr);
      kaldo_expect_micro_delays(named, 160);
      EXPECT_NE(host.edge_from(2, 7, named, 2), nullptr);
      EXPECT_NE(host.edge_from(2, 8, named, 2), nullptr);
      EXPECT_EQ(host.edge_from(2, 8, input_reg, 2), nullptr);
      kaldo_expect_micro_delays(input_reg, 28);
    } else {
      EXPECT_EQ(named, nullptr);
      EXPECT_NE(host.edge_from(2, 8, input_reg, 2), nullptr);
      EXPECT_NE(host.edge_from(2, 8, output_reg, 2), nullptr);
      kaldo_expect_micro_delays(input_reg, 160);
      kaldo_expect_micro_delays(output_reg, 160);
    }
  }
}

TEST(TorvexVDsp, ChainOutputsFedFromTheResultRegisters) {
  // Mode 7 feeds the chain at sub-location 0, while mode 6 does so at 1 and not at 0. The
  // companion operation test_torvexv_mac_operation_mode gives the same answers for modes 7 and 6
  // at sub-location 0.
  struct CASE {
    int mode, sub_location;
    bool fed;
  } cases[] = {{7, 0, true}, {6, 0, false}, {6, 1, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.sub_location));
    // Index 70 lies beyond 64: the block's outputs have no bound on their index.
    TORVEXV_HOST host(torvexv_design(mac({{167, 1}, {131, c.mode}, {324, c.sub_location}}, {{406, 0}},
                                         {{800, 0}, {800, 70}}, {{363, 0}, {363, 70}})));
    ASSERT_EQ(host.build(), "");
    for (int index : {0, 70}) {
      SCOPED_TRACE(index);
      RBQ_NODE* chain = host.onode(2, 800, index);
      ASSERT_NE(chain, nullptr);
      RBQ_NODE* result = host.onode(2, 363, index);
      // Without the feed, output 363 is declared but gets no node, and the chain output takes
      // input 406 directly.
      if (!c.fed) {
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(host.edge_types_into(chain), std::vector<int32_t>{406});
        continue;
      }
      // No pin reads 363 here either, but the chain output needs its register, so it is built.
      // Each index has its own pair, 0 with 0 and 70 with 70, and the single edge shows that 406
      // no longer reaches the chain output directly.
      ASSERT_NE(result, nullptr);
      EXPECT_TRUE(result->is_reg_or_latch());
      EXPECT_EQ(chain->fanin_edges_size(), 1u);
      ASSERT_EQ(host.edges(result, chain).size(), 1u);
      EXPECT_EQ(kaldo_cell_values(host.edges(result, chain)[0]), kaldo_arc(4272));
    }
  }
}

// Value 5 of parameter 131 selects the systolic mode. Outputs 4546, 4548 and 4541 are the internal
// registers called R1, R2 and R3 below; they are declared as unread, so their nodes can be looked
// up by terminal.
TEST(TorvexVDsp, SystolicMode) {
  // Output registers off: the configuration error.
  TORVEXV_HOST off(torvexv_design(mac({{131, 5}}, {{406, 0}}, {{363, 0}}, {{4546, 0}, {4548, 0}, {4541, 0}})));
  EXPECT_EQ(off.build(),
            "Torvex V MAC atom configuration error: Output registers must be enabled in M18X18_SYSTOLIC mode.");
  // 406 and 3043 registered: both input registers feed R1, the output gets one edge from it.
  TORVEXV_HOST both(torvexv_design(mac({{131, 5}, {167, 1}, {149, 1}, {154, 1}}, {{406, 0}, {3043, 0}, {7, 0}, {6, 0}, {6, 1}}, {{363, 0}},
                                       {{4546, 0}, {4548, 0}, {4541, 0}, {140, 0}, {4543, 0}})));
  ASSERT_EQ(both.build(), "");
  RBQ_NODE* r1 = both.onode(2, 4546);
  RBQ_NODE* out = both.onode(2, 363);
  ASSERT_NE(r1, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(kaldo_cell_values(both.edges(both.onode(2, 140), r1)[0]), kaldo_arc(4260));
  EXPECT_EQ(kaldo_cell_values(both.edges(both.onode(2, 4543), r1)[0]), kaldo_arc(4261));
  // Two input registers meet in R1, but the output must hold one edge from it and not one for each
  // input behind it.
  ASSERT_EQ(both.edges(r1, out).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(both.edges(r1, out)[0]), kaldo_arc(4239));
  // R1's clock is the output clock's, its clear DB_CLEAR index 1.
  EXPECT_EQ(kaldo_cell_values(both.edge_from(2, 7, r1, 0)), kaldo_arc(4043));
  EXPECT_NE(both.edge_from(2, 6, r1, 1), nullptr);
  // 406, 407 and 541 unregistered: R1, R2 and R3 take them, and the output one edge from each.
  TORVEXV_HOST plain(torvexv_design(mac({{131, 5}, {167, 1}}, {{406, 0}, {407, 0}, {541, 0}, {7, 0}, {6, 1}}, {{363, 0}},
                                        {{4546, 0}, {4548, 0}, {4541, 0}})));
  ASSERT_EQ(plain.build(), "");
  RBQ_NODE* result = plain.onode(2, 363);
  ASSERT_NE(result, nullptr);
  struct FROM {
    int output, arc;
  } froms[] = {{4546, 4239}, {4548, 4246}, {4541, 4253}};
  for (const FROM& f : froms) {
    ASSERT_EQ(plain.edges(plain.onode(2, f.output), result).size(), 1u) << f.output;
    EXPECT_EQ(kaldo_cell_values(plain.edges(plain.onode(2, f.output), result)[0]), kaldo_arc(f.arc)) << f.output;
  }
  // The three DB_MAX_INPUT_PORT_TYPE entries are the edges from R1, R2 and R3; 6 and 7 are the
  // output register's own clear and clock. Inputs 406, 407 and 541 must not appear, because they
  // end at the internal registers.
  EXPECT_EQ(sorted(plain.edge_types_into(result)),
            sorted({6, 7, DB_MAX_INPUT_PORT_TYPE, DB_MAX_INPUT_PORT_TYPE, DB_MAX_INPUT_PORT_TYPE}));
}

TEST(TorvexVDsp, CompanionOperations) {
  TORVEXV_HOST host(torvexv_design(""));
  EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
    // Modes 5, 7, 9 and 13 answer true even at sub-location 0. Modes 6 and 10 need a sub-location
    // other than 0, and modes 0 and 8 stay false at 1 as well.
    struct MODE {
      int mode, sub_location;
      bool answer;
    } modes[] = {{5, 0, true}, {7, 0, true}, {9, 0, true}, {13, 0, true}, {6, 0, false}, {6, 2, true},
                 {10, 0, false}, {10, 1, true}, {11, 1, true}, {0, 1, false}, {8, 1, false}};
    for (const MODE& m : modes) EXPECT_EQ(v.test_torvexv_mac_operation_mode(m.mode, m.sub_location), m.answer) << m.mode;
    // Input 242 maps to 141, the register output it sits behind in the RegisteredInputGroups test.
    // An input without such a port yields the DB_MAX value of the port type, which callers must
    // test for before using the result as a port.
    EXPECT_EQ(v.get_torvexv_mac_register_output_port(static_cast<DB_INPUT_PORT_TYPE>(242)), 141);
    EXPECT_EQ(v.get_torvexv_mac_register_output_port(static_cast<DB_INPUT_PORT_TYPE>(2)), DB_MAX_OUTPUT_PORT_TYPE);
    EXPECT_EQ(v.get_torvexv_mac_register_output_port(static_cast<DB_INPUT_PORT_TYPE>(7)), DB_MAX_OUTPUT_PORT_TYPE);
    EXPECT_EQ(v.get_torvexv_mac_buried_port(static_cast<DB_INPUT_PORT_TYPE>(3197)), 252);
    EXPECT_EQ(v.get_torvexv_mac_buried_port(static_cast<DB_INPUT_PORT_TYPE>(8)), DB_MAX_BURIED_PORT_TYPE);
    EXPECT_FALSE(v.is_valid_torvexv_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(363), DB_CLOCK, 0));
    EXPECT_TRUE(v.is_valid_torvexv_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(800), static_cast<DB_INPUT_PORT_TYPE>(2), 0));
    EXPECT_FALSE(v.is_valid_torvexv_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(566), static_cast<DB_INPUT_PORT_TYPE>(406), 0));
    // A port the block does not know raises an internal error instead of answering false, for the
    // input and the output alike. False is kept for known ports that have no path between them,
    // such as 406 to 566 above.
    EXPECT_EQ(zep_internal_error_of([&] {
      v.is_valid_torvexv_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(223), static_cast<DB_INPUT_PORT_TYPE>(12), 0);
    }), "Error: IPORT_12, is not valid input port for Torvex V MAC.");
    EXPECT_EQ(zep_internal_error_of([&] {
      v.is_valid_torvexv_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(9), static_cast<DB_INPUT_PORT_TYPE>(406), 0);
    }), "Error: OPORT_9, is not valid output port for Torvex V MAC.");
  }), "");
}

TEST(TorvexVDsp, ErrorTexts) {
  struct CASE {
    // The two designs with a missing parameter are written out by hand, since mac() passes the
    // full list of enums on. The first gives the mode but no clock, the second gives neither and
    // has to fail on the mode.
    const char* what;
    std::string design;
    const char* error;
  } cases[] = {
      {"missing clock parameter",
       std::string(k_source) + "atom 2 192 top|mac\n  p enum 131 0\n  in 406 0 <- 1.116.0\n  out 363 0\n" +
           "atom 10 221 top|pin\n  bit 5\n  in 117 0 <- 2.363.0\n  out 116 0\n",
       "Failed to get ax_clock of Torvex V MAC atom"},
      {"missing mode", std::string(k_source) + "atom 2 192 top|mac\n  out 363 0\n" +
                           "atom 10 221 top|pin\n  bit 5\n  in 117 0 <- 2.363.0\n  out 116 0\n",
       "Failed to get operation_mode of Torvex V MAC atom"},
      {"input outside the block's", mac({}, {{12, 0}}, {{363, 0}}), "Error: IPORT_12, is not valid input port for "},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(torvexv_design(c.design));
    const std::string error = host.build();
    // rfind with position 0 can match only at the start, so this is a prefix test. It lets the
    // last row leave out the end of its message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}
