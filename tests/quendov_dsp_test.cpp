// The QuendoV DSP block on the QuendoV block catalogue: direct edges of unregistered inputs,
// input and output registers by the clock parameters, the chain-out outputs of the registered
// modes, the systolic mode's pipeline registers, clock-enable registers or enable edges, and an
// update-only run. Values are worked out from the catalogue (the DSP row numbers its arcs from
// 7001 in line order; an arc's maximum is 10000 + its number, its minimum the number).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "quendov_blocks_test_support.h"

namespace {

std::vector<int32_t> sorted(std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<int32_t> delay_values(const RBQ_DELAY* d) {
  if (d == nullptr) {
    ADD_FAILURE() << "no delay";
    return {};
  }
  const ZEP_CELL v = zep_cell_of(d);
  return {v.max[0], v.max[1], v.max[2], v.max[3], v.min[0], v.min[1], v.min[2], v.min[3]};
}

RBQ_NODE* node_named(QUENDOV_HOST& host, const std::string& suffix) {
  RBQ_NODE* found = nullptr;
  for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = host.netlist().get_node_by_id(id);
    if (n && n->get_string_name() && std::string(n->get_string_name()).find(suffix) != std::string::npos) found = n;
  }
  return found;
}

}  // namespace

TEST(QuendoVDsp, UnregisteredInputsFeedTheOutputsTheyReach) {
  QUENDOV_HOST host(quendov_design(mac({}, {{406, 0}, {407, 0}, {3041, 0}, {409, 0}, {3362, 0}, {242, 0}, {541, 0}},
                                       {{363, 0}, {223, 0}, {566, 0}})));
  ASSERT_EQ(host.build(), "");
  struct CASE {
    int output;
    std::vector<int32_t> inputs;
  } cases[] = {{363, {242, 406, 407, 409, 541, 3041, 3362}}, {223, {242, 407, 409}}, {566, {}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.output);
    RBQ_NODE* node = host.onode(2, c.output);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->is_reg_or_latch());
    EXPECT_EQ(sorted(host.edge_types_into(node)), c.inputs);
  }
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 407, host.onode(2, 223))), kaldo_arc(7059));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 541, host.onode(2, 363))), kaldo_arc(7129));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 3362, host.onode(2, 363))), kaldo_arc(7081));
  // Input 541 never has an input register.
  EXPECT_EQ(host.onode(2, 4541), nullptr);
}

TEST(QuendoVDsp, InputAndOutputRegistersAndTheChainOutputs) {
  // ax_clock 2 registers 406 on clock index 1; output_clock 1 registers 363 on clock index 0.
  // Mode 3 fails the mode test: 800 is built like any other output. Mode 4 passes it: 800 takes
  // only the edge from the result register of its index.
  for (const int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    QUENDOV_HOST host(quendov_design(mac({{131, mode}, {167, 1}, {149, 2}},
                                         {{406, 0}, {409, 0}, {7, 0}, {7, 1}, {6, 0}, {6, 1}},
                                         {{363, 0}, {363, 1}, {800, 0}}, {{140, 0}})));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* input_reg = host.onode(2, 140);
    ASSERT_NE(input_reg, nullptr);
    EXPECT_TRUE(input_reg->is_reg_or_latch());
    kaldo_expect_micro_delays(input_reg, 28);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, input_reg, 1)), kaldo_arc(7019));  // ib 7 240
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6, input_reg, 0)), kaldo_arc(7020));  // ib 6 240
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 406, input_reg)), kaldo_arc(7001));   // ib 406 240
    EXPECT_EQ(host.edge_types_into(input_reg).size(), 3u);

    RBQ_NODE* result = host.onode(2, 363, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->is_reg_or_latch());
    kaldo_expect_micro_delays(result, 28);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, result, 0)), kaldo_arc(7015));  // ib 7 21
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6, result, 1)), kaldo_arc(7016));  // ib 6 21
    EXPECT_EQ(kaldo_cell_values(one_edge(host, input_reg, result)), kaldo_arc(7134));  // bb 240 21
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 409, result)), kaldo_arc(7074));     // ib 409 21
    // The clock-to-output delay of each result register is the row of its own index.
    EXPECT_EQ(delay_values(host.netlist().get_node_delay_for_sta(result)), kaldo_arc(7233));  // bo 21 363
    EXPECT_EQ(delay_values(host.netlist().get_node_delay_for_sta(host.onode(2, 363, 1))), kaldo_arc(7238));

    RBQ_NODE* chain = host.onode(2, 800);
    ASSERT_NE(chain, nullptr);
    EXPECT_FALSE(chain->is_reg_or_latch());
    if (mode == 3) {
      EXPECT_EQ(kaldo_cell_values(one_edge(host, input_reg, chain)), kaldo_arc(7138));  // bo 240 800
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 409, chain)), kaldo_arc(7078));     // io 409 800
      EXPECT_EQ(chain->fanin_edges_size(), 2u);
    } else {
      EXPECT_EQ(kaldo_cell_values(one_edge(host, result, chain)), kaldo_arc(7236));  // bo 21 800
      EXPECT_EQ(chain->fanin_edges_size(), 1u);
    }
  }
}

TEST(QuendoVDsp, SystolicPipelineRegisters) {
  // output_clock 2: the three pipeline registers on clock index 1 with the clear of index 1;
  // ax_clock 1 registers 406, whose input register feeds the first pipeline register; 407 and
  // 3041 unregistered feed the second, 541 the third.
  QUENDOV_HOST host(quendov_design(mac({{131, 5}, {167, 2}, {149, 1}},
                                       {{406, 0}, {407, 0}, {3041, 0}, {541, 0}, {7, 0}, {7, 1}, {6, 0}, {6, 1}},
                                       {{363, 0}}, {{4546, 0}, {4548, 0}, {4541, 0}, {140, 0}})));
  ASSERT_EQ(host.build(), "");
  struct PIPE {
    int output, clock_arc, clear_arc;
    std::vector<int32_t> data_inputs;
  } pipes[] = {{4546, 7043, 7044, {}}, {4548, 7045, 7046, {407, 3041}}, {4541, 7047, 7048, {541}}};
  for (const PIPE& p : pipes) {
    SCOPED_TRACE(p.output);
    RBQ_NODE* reg = host.onode(2, p.output);
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->is_reg_or_latch());
    kaldo_expect_micro_delays(reg, 28);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, reg, 1)), kaldo_arc(p.clock_arc));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6, reg, 1)), kaldo_arc(p.clear_arc));
    for (int32_t t : p.data_inputs) EXPECT_NE(host.edge_from(2, t, reg), nullptr) << t;
  }
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 407, host.onode(2, 4548))), kaldo_arc(7230));   // ib 407 254
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 3041, host.onode(2, 4548))), kaldo_arc(7231));  // ib 3041 254
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 541, host.onode(2, 4541))), kaldo_arc(7014));   // ib 541 255
  RBQ_NODE* input_reg = host.onode(2, 140);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, input_reg, host.onode(2, 4546))), kaldo_arc(7224));  // bb 240 253
  EXPECT_EQ(host.edge_from(2, 406, host.onode(2, 4546)), nullptr);

  // The result register sees the pipeline registers as the drivers: one edge from each, only
  // the first of 407 and 3041 counting for the second; no edge from the input register or the
  // inputs themselves.
  RBQ_NODE* result = host.onode(2, 363);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(2, 4546), result)), kaldo_arc(7206));  // bb 253 21
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(2, 4548), result)), kaldo_arc(7212));  // bb 254 21
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(2, 4541), result)), kaldo_arc(7218));  // bb 255 21
  EXPECT_EQ(host.edges(input_reg, result).size(), 0u);
  // Clock, clear and the three edges from the pipeline registers (of no port type).
  EXPECT_EQ(sorted(host.edge_types_into(result)), (std::vector<int32_t>{6, 7, 9662, 9662, 9662}));
}

TEST(QuendoVDsp, ClockEnableRegistersOrEnableEdges) {
  for (const bool enable_registers : {false, true}) {
    SCOPED_TRACE(enable_registers);
    // Clock index 2 is selected by value 3, for the input register, the result register and the
    // pipeline registers of the systolic mode.
    QUENDOV_HOST host(quendov_design(mac({{131, 5}, {149, 3}, {167, 3}}, {{406, 0}, {8, 2}, {7, 2}, {6, 0}, {6, 1}},
                                         {{363, 0}}, {{4546, 0}, {4548, 0}, {4541, 0}, {140, 0}}),
                                     enable_registers ? "switch enable_dsp_ireg_oreg_ena_dffs on\n" : ""));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* named = node_named(host, "ENA_DFF2");
    RBQ_NODE* input_reg = host.onode(2, 140);
    RBQ_NODE* result = host.onode(2, 363);
    RBQ_NODE* pipe = host.onode(2, 4546);
    ASSERT_NE(input_reg, nullptr);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(host.edge_from(2, 8, pipe, 2), nullptr);
    kaldo_expect_micro_delays(pipe, 28);
    if (!enable_registers) {
      ASSERT_NE(named, nullptr);
      EXPECT_TRUE(named->is_reg_or_latch());
      kaldo_expect_micro_delays(named, 160);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 7, named, 2)), kaldo_arc(7017));  // ib 7 160
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, named, 2)), kaldo_arc(7049));  // ib 8 160
      EXPECT_EQ(host.edge_from(2, 8, input_reg, 2), nullptr);
      EXPECT_EQ(host.edge_from(2, 8, result, 2), nullptr);
      kaldo_expect_micro_delays(input_reg, 28);
    } else {
      EXPECT_EQ(named, nullptr);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, input_reg, 2)), kaldo_arc(7049));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, result, 2)), kaldo_arc(7049));
      kaldo_expect_micro_delays(input_reg, 160);
      kaldo_expect_micro_delays(result, 160);
    }
  }
}

TEST(QuendoVDsp, CompanionOperations) {
  QUENDOV_HOST host(quendov_design(mac({}, {}, {})));
  EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
    struct PORTS {
      int input, register_output, buried;
    } ports[] = {{406, 140, 240}, {3362, 4591, 245}, {242, 141, 241}, {541, 4541, 255}, {2, 10382, 287}, {7, 10382, 287}};
    for (const PORTS& p : ports) {
      SCOPED_TRACE(p.input);
      EXPECT_EQ(v.get_quendov_mac_register_output_port(static_cast<DB_INPUT_PORT_TYPE>(p.input)), p.register_output);
      EXPECT_EQ(v.get_quendov_mac_buried_port(static_cast<DB_INPUT_PORT_TYPE>(p.input)), p.buried);
    }
    const std::set<int> registered_modes = {4, 5, 7, 9};
    for (int mode = 0; mode <= 13; ++mode) {
      EXPECT_EQ(v.test_quendov_mac_operation_mode(mode, 1), registered_modes.count(mode) == 1) << mode;
    }
    struct VALID {
      int output, input;
      bool valid;
    } valid[] = {{363, 406, true}, {364, 3362, true}, {800, 541, true}, {566, 406, false}, {223, 407, true},
                 {223, 409, true}, {223, 242, true}, {223, 406, false}, {223, 3041, false}, {363, 7, false},
                 {223, 6, false}, {800, 8, false}};
    for (const VALID& c : valid) {
      EXPECT_EQ(v.is_valid_quendov_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(c.output),
                                            static_cast<DB_INPUT_PORT_TYPE>(c.input), 0),
                c.valid)
          << c.output << " " << c.input;
    }
  }),
            "");
}

TEST(QuendoVDsp, UpdateOnlyRunsKeepTheIdsAndRewriteTheDelays) {
  const std::string design = quendov_design(
      mac({{131, 5}, {167, 2}, {149, 1}}, {{406, 0}, {407, 0}, {409, 0}, {541, 0}, {8, 1}, {7, 0}, {7, 1}, {6, 0}, {6, 1}},
          {{363, 0}, {223, 0}}, {{4546, 0}, {4548, 0}, {4541, 0}, {140, 0}}));
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    QUENDOV_HOST host(design);
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> shape = dump_without_values(host);
    const uint32_t nodes = host.netlist().node_table_size();
    const uint32_t edges = host.netlist().edge_table_size();
    slow_down_device_data(host.design());
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), shape);
    EXPECT_EQ(host.netlist().node_table_size(), nodes);
    EXPECT_EQ(host.netlist().edge_table_size(), edges);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
    // Rewritten one picosecond slower: a pipeline edge, a direct edge, a register's micro delays.
    EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(2, 4546), host.onode(2, 363))), kaldo_same4(17207, 7207));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 409, host.onode(2, 223))), kaldo_same4(17078, 7078));
    EXPECT_EQ(host.onode(2, 140)->get_micro_delay(RBQ_TCO), 32808);
  }
}
