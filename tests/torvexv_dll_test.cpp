// The generation-five memory-interface blocks on the TorvexV catalogue: the DLL, the DQS delay
// chain with its test-select paths, the DQS enable control and the DQS and IO configuration
// registers. Values are worked out from the catalogue (an arc's maximum is 10000 + its number,
// its minimum the number; the rows of these blocks number their arcs from 5001 in line order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// Designs are text: an atom line with id, type and name, followed by the lines of that atom's own
// terminals and parameters. Atom 1 is here to drive inputs, which refer to it as "1.116.0": atom,
// output type, index.
const char* const k_source = "atom 1 221 top|src\n  out 116 0\n";

// Gives an output a reader: input 117 of the new atom takes the source, written as
// "atom.type.index". Callers must pass an id that the design does not use yet.
std::string pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

// One index serves all types of a call, so an input at another index, such as 269 at index 3, is
// written out separately.
std::string inputs(std::initializer_list<int> types, int index = 0) {
  std::string s;
  for (int t : types) s += "  in " + std::to_string(t) + " " + std::to_string(index) + " <- 1.116.0\n";
  return s;
}

// Reaches a register by its full node name where the tests have no output terminal to pass to
// onode(). The result can be null, so callers assert it before use.
RBQ_NODE* named(TORVEXV_HOST& host, const std::string& name) { return host.netlist().find_node_by_name(name.c_str()); }

}  // namespace

// Six output types on one atom cover three outcomes: a node without edges, a node fed by input 7,
// and a register. Parameter 30 changes what is expected of output 251 alone; the others must come
// out alike in both modes.
TEST(TorvexVDll, OutputsByType) {
  for (const int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    std::string atoms = std::string(k_source) + "atom 2 205 top|dll\n" + inputs({7}) + "  p enum 30 " +
                        std::to_string(mode) + "\n";
    uint32_t id = 10;
    std::string pins;
    for (int o : {13, 251, 344, 346, 521, 522}) {
      atoms += "  out " + std::to_string(o) + " 0\n";
      pins += pin(id++, "2." + std::to_string(o) + ".0");
    }
    TORVEXV_HOST host(torvexv_design(atoms + pins));
    ASSERT_EQ(host.build(), "");
    for (int o : {13, 344, 522}) {
      ASSERT_NE(host.onode(2, o), nullptr) << o;
      EXPECT_FALSE(host.onode(2, o)->is_reg_or_latch()) << o;
      EXPECT_EQ(host.onode(2, o)->fanin_edges_size(), 0u) << o;
    }
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, host.onode(2, 521))), kaldo_arc(5001));
    RBQ_NODE* reg = host.onode(2, 346);
    ASSERT_NE(reg, nullptr);
    kaldo_expect_micro_delays(reg, 163);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, reg)), kaldo_arc(5002));
    // Output 251: a register without edges in delay-control output mode 1.
    ASSERT_NE(host.onode(2, 251), nullptr);
    EXPECT_EQ(host.onode(2, 251)->is_reg_or_latch(), mode == 1);
    EXPECT_EQ(host.onode(2, 251)->fanin_edges_size(), 0u);
  }
  TORVEXV_HOST other(torvexv_design(std::string(k_source) + "atom 2 205 top|dll\n  out 9 0\n" + pin(3, "2.9.0")));
  EXPECT_EQ(other.build(), "Unknown DLL output port type OPORT_9");
  EXPECT_EQ(other.debug_lines_with("Unknown DLL output port type OPORT_9").size(), 1u);
}

TEST(TorvexVDll, DqsDelayChainTestSelect) {
  // Parameter 273 turns the test path on and 159 selects its source; with 273 at 0, or 159 left
  // out, the output keeps its single edge from input 556. Value 3 leads to input 269 index 3,
  // value 8 to 270 index 2, and 12 and 14 both to 74.
  struct CASE {
    const char* parameters;
    bool observable;
    int input, index;  // the zero-delay test edge's source input (-1: none; 0: the register)
  } cases[] = {
      {"  p bool 273 1\n  p uint 159 3\n", false, 269, 3},
      {"  p bool 273 1\n  p uint 159 3\n", true, 0, 0},
      {"  p bool 273 1\n  p uint 159 8\n", false, 270, 2},
      {"  p bool 273 1\n  p uint 159 14\n", false, 74, 0},
      {"  p bool 273 1\n  p uint 159 12\n", false, 74, 0},
      {"  p bool 273 0\n  p uint 159 3\n", false, -1, 0},
      {"  p bool 273 1\n", false, -1, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + (c.observable ? " observable" : ""));
    // Each terminal that a row can select is wired in all rows, so a missing edge comes from the
    // parameters and not from an undriven input. Output 524 is likewise always declared, yet gets
    // a node only when parameter 120 is set.
    std::string atoms = std::string(k_source) + "atom 2 208 top|dqs\n" + inputs({556, 269, 74}) +
                        "  in 269 3 <- 1.116.0\n  in 270 2 <- 1.116.0\n" + c.parameters +
                        (c.observable ? "  p bool 120 1\n" : "") + "  out 260 0\n  out 524 0\n" + pin(3, "2.260.0");
    TORVEXV_HOST host(torvexv_design(atoms));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(2, 260);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 556, out)), kaldo_arc(5004));
    RBQ_NODE* reg = host.onode(2, 524);
    EXPECT_EQ(reg != nullptr, c.observable);
    if (reg != nullptr) {
      kaldo_expect_micro_delays(reg, 28);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 269, reg)), kaldo_arc(5005));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 74, reg)), kaldo_arc(5006));
    }
    // The edge from 556 is always there and a selected test path adds one: 1 edge for the rows
    // with input -1, 2 for the others. The count also catches a stray edge that the lookups below
    // do not ask about.
    const size_t test_edges = c.input < 0 ? 0u : 1u;
    EXPECT_EQ(out->fanin_edges_size(), 1u + test_edges);
    // The observable register takes over the test path: its zero-delay edge replaces the direct
    // one from 269 index 3, although the select value is 3 as in the first row.
    if (c.input == 0) {
      ASSERT_EQ(host.edges(reg, out).size(), 1u);
      EXPECT_EQ(kaldo_cell_values(host.edges(reg, out)[0]), kaldo_same4(0, 0));
      EXPECT_EQ(host.edge_from(2, 269, out, 3), nullptr);
    } else if (c.input > 0) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.input, out, c.index)), kaldo_same4(0, 0));
    }
  }
  TORVEXV_HOST bad(torvexv_design(std::string(k_source) + "atom 2 208 top|dqs\n" + inputs({556}) +
                                  "  p bool 273 1\n  p uint 159 13\n  out 260 0\n" + pin(3, "2.260.0")));
  EXPECT_EQ(bad.build(), "Unknown test_select setting in DQS_DELAY_CHAIN.  Should be in [0-12].");
  EXPECT_EQ(bad.debug_lines_with("Test select = 13").size(), 1u);
  // Parameter 120 asks for the register of output 524; without that output the build fails instead
  // of leaving the register out.
  TORVEXV_HOST missing(torvexv_design(std::string(k_source) + "atom 2 208 top|dqs\n" + inputs({556}) +
                                      "  p bool 120 1\n  out 260 0\n" + pin(3, "2.260.0")));
  EXPECT_EQ(missing.build(), "Cannot find observable oterm for DB_DFF_IN");
}

TEST(TorvexVDll, DqsEnableRegisters) {
  struct CASE {
    bool falling, observable;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.falling) + std::to_string(c.observable));
    std::string atoms = std::string(k_source) + "atom 2 209 top|dqse\n" + inputs({7, 560}) +
                        (c.falling ? "  p bool 241 1\n" : "") + (c.observable ? "  p bool 240 1\n" : "") +
                        "  out 525 0\n  out 526 0\n  out 524 0\n" + pin(3, "2.525.0");
    TORVEXV_HOST host(torvexv_design(atoms));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(2, 525);
    RBQ_NODE* reg = named(host, "top|dqse~DQS_ENABLE_OUT_DFF");
    ASSERT_NE(out, nullptr);
    ASSERT_NE(reg, nullptr);
    kaldo_expect_micro_delays(reg, 164);
    EXPECT_EQ(kaldo_cell_values(host.edges(reg, out)[0]), kaldo_arc(5007));
    EXPECT_EQ(out->fanin_edges_size(), c.falling ? 2u : 1u);
    RBQ_NODE* falling = host.onode(2, 526);
    EXPECT_EQ(falling != nullptr, c.falling);
    if (falling != nullptr) {
      kaldo_expect_micro_delays(falling, 165);
      EXPECT_TRUE(falling->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));
      EXPECT_EQ(kaldo_cell_values(host.edges(falling, out)[0]), kaldo_arc(5009));
    }
    RBQ_NODE* input_reg = host.onode(2, 524);
    EXPECT_EQ(input_reg != nullptr, c.observable);
    // Input 560 ends at one register: at the observable input register if there is one (arc 5011),
    // otherwise directly at the output register (arc 5013).
    if (c.observable) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 560, input_reg)), kaldo_arc(5011));
      EXPECT_EQ(host.edge_from(2, 560, reg), nullptr);
    } else {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 560, reg)), kaldo_arc(5013));
    }
  }
}

TEST(TorvexVDll, ConfigurationRegisters) {
  // The checks add fixed offsets to first_arc: +1, +5 and +6 give 5015, 5019 and 5020 for type
  // 207, and 5022, 5026 and 5027 for type 212.
  struct CASE {
    int type, output, first_arc;
    const char* warning;
  } cases[] = {{207, 542, 5014, "Warning: Cannot get DQS_CONFIG DB_DFF_IN observable oterm"},
               {212, 529, 5021, "Warning: Cannot get IO_CONFIG DB_DFF_IN observable oterm"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string o = std::to_string(c.output);
    // No output is declared for the observable register. Unlike in the DQS delay chain, this costs
    // one warning and the build goes on.
    TORVEXV_HOST host(torvexv_design(std::string(k_source) + "atom 2 " + std::to_string(c.type) + " top|cfg\n" +
                                     inputs({7, 19, 8, 565}) + "  out " + o + " 0\n  out 3 0\n" + pin(3, "2." + o + ".0") +
                                     pin(4, "2.3.0")));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.debug_lines_with(c.warning).size(), 1u);
    RBQ_NODE* r1 = host.onode(2, c.output);
    RBQ_NODE* r2 = named(host, "top|cfg~FF");
    RBQ_NODE* data = host.onode(2, 3);
    ASSERT_NE(r1, nullptr);
    ASSERT_NE(r2, nullptr);
    ASSERT_NE(data, nullptr);
    kaldo_expect_micro_delays(r1, 21);
    kaldo_expect_micro_delays(r2, 28);
    // The lists are compared unsorted, so the order of the edges counts. DB_MAX_INPUT_PORT_TYPE
    // marks an edge that does not start at an input, here the one from r2.
    EXPECT_EQ(host.edge_types_into(r1), (std::vector<int32_t>{7, 565, DB_MAX_INPUT_PORT_TYPE}));
    EXPECT_EQ(host.edge_types_into(r2), (std::vector<int32_t>{7, 19, 8}));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 565, r1)), kaldo_arc(c.first_arc + 1));
    EXPECT_EQ(kaldo_cell_values(host.edges(r2, r1)[0]), kaldo_arc(c.first_arc + 5));
    ASSERT_EQ(host.edges(r2, data).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edges(r2, data)[0]), kaldo_arc(c.first_arc + 6));
    EXPECT_FALSE(data->is_reg_or_latch());
  }
}

TEST(TorvexVDll, DllPhaseOfAModelBuiltClockDelayChain) {
  // The chain's phase-control input comes from a DQS delay chain whose input 269 the DLL drives:
  // phase 3 of 8 steps of 2500 ps adds 937 ps to the clock output's edges.
  struct CASE {
    const char* parameters;
    int32_t added;
    // With parameter 234 at 1 nothing is added and the unateness is negative, whether parameter 90
    // is 0 or left out.
    int32_t unateness;
  } cases[] = {
      {"  p bool 234 0\n  p int 324 3\n  p enum 90 1\n", 937, RBQ_POS_UNATE},
      {"  p bool 234 1\n  p enum 90 0\n", 0, RBQ_NEG_UNATE},
      {"  p bool 234 1\n", 0, RBQ_NEG_UNATE},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.parameters);
    const std::string design = std::string(k_source) +
                               "atom 3 205 top|dll\n  in 7 0 <- 1.116.0\n  out 13 0\n  p time 2 2500ps\n"
                               "  p uint 55 8\natom 4 208 top|dqs\n  in 269 0 <- 3.13.0\n  out 260 0\n"
                               "atom 10 203 top|cdc\n  in 3079 0 <- 4.260.0\n  out 384 0\n" +
                               c.parameters + "tm bcm 10\ntm arc 10 in.3079.0 out.384.0 u 0 f 1e-10 1e-10 1e-10 1e-10 " +
                               "2e-10 2e-10 2e-10 2e-10\n" + pin(20, "10.384.0");
    TORVEXV_HOST host(torvexv_design(design));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(10, 384);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->fanin_edges_size(), 1u);
    const RBQ_DELAY* delay = host.netlist().get_edge_by_id(*out->begin_fanin())->get_delay();
    // 3 * 2500 / 8 is 937.5 and the fraction is dropped. The phase goes into the interconnect part
    // of the delay, maximum and minimum alike, while the cell part keeps the model arc's 2e-10 s,
    // which is 200 ps.
    EXPECT_EQ(delay->get_delay(RBQ_IC, RBQ_MAX, 3), c.added);
    EXPECT_EQ(delay->get_delay(RBQ_IC, RBQ_MIN, 6), c.added);
    EXPECT_EQ(delay->get_delay(RBQ_CELL, RBQ_MAX, 3), 200);
    EXPECT_EQ(delay->get_unateness(RBQ_CELL), c.unateness);
  }
  TORVEXV_HOST missing(torvexv_design(std::string(k_source) + "atom 10 203 top|cdc\n  in 3079 0 <- 1.116.0\n  out 384 0\n"
                                      "tm bcm 10\ntm arc 10 in.3079.0 out.384.0 u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 "
                                      "2e-10 2e-10 2e-10\n" + pin(20, "10.384.0")));
  // Input 3079 hangs on the plain source here, with no DQS chain and no phase parameters, and the
  // build stops with an error rather than taking the phase as 0.
  EXPECT_EQ(missing.build(), "is_phasectrlin_setting_available");
}
