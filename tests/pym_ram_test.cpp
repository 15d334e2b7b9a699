// The PYM RAM block (atom type 32). With a timing model every node, register and arc comes from
// the model (record m: minimum m, maximum 2000 + m picoseconds; register parameters 70000 + 100 *
// buried type + id); an atom without one is the Kaldo RAM, timed from the device catalogue (arc
// n: maximum 10000 + n, minimum n).
#include <gtest/gtest.h>

#include <cstdio>

#include "pym_test_support.h"

namespace {

// The RAM (atom 2) in operation mode `mode_flag`: port A registered (width 1, clock 33), port B
// combinational (width 1), no ECC status; port A's core clock enable is 41, port B has none.
// Driven inputs: 89, 107 at indexes 0 and 1, 92, 81, 101 and 108 (port A inputs clocked by 33,
// port B inputs by 34), each register on its observable term. Readers of 41 and 42.
std::string ram_atom(int32_t mode_flag) {
  std::string d = "atom 1 110 top|src\n  out 3 0\natom 2 32 top|ram\n";
  for (const char* t : {"89 0", "107 0", "107 1", "92 0", "81 0", "101 0", "108 0", "104 0", "33 0", "34 0", "41 0"})
    d += std::string("  in ") + t + " <- 1.3.0\n";
  d += "  out 41 0\n  out 42 0\n  out 127 0\n  out 128 0\n  out 118 0\n  out 120 0\n  out 121 0\n  out 123 0\n  out 124 0\n";
  d += "  fact ram_flag 0 " + std::to_string(mode_flag) + " 1\n  fact ram_flag 0 9 1\n";
  d += "  fact ram_data_width 0 1\n  fact ram_data_width 1 1\n  fact ram_core_clock_enable 0 41\n";
  d += "  fact ram_out_clock 41 33\n";
  for (int in : {89, 107, 81}) d += "  fact ram_in_clock " + std::to_string(in) + " 33\n";
  for (int in : {101, 108}) d += "  fact ram_in_clock " + std::to_string(in) + " 34\n";
  d += "atom 3 38 top|reader_a\n  in 12 0 <- 2.41.0\n  out 9 0\natom 4 38 top|reader_b\n  in 12 0 <- 2.42.0\n  out 9 0\n";
  return d;
}

// The model of atom 2: register parameters of every buried type it builds and one record per arc.
std::string ram_model() {
  std::string d = "tm pym 2\n";
  for (int32_t b : {90, 86, 87, 88, 91, 93, 102}) {
    for (int32_t id : {7, 8, 9, 15, 16, 24}) {
      char line[64];
      std::snprintf(line, sizeof line, "tm pym_param 2 %d %d = %d\n", static_cast<int>(b), static_cast<int>(id),
                    static_cast<int>(70000 + 100 * b + id));
      d += line;
    }
  }
  const std::pair<const char*, int32_t> arcs[] = {
      {"bo 90 41.0", 901},  {"ib 33.0 90", 902},  {"ib 89.0 86", 911},  {"ib 33.0 86", 912},
      {"bb 86 90", 913},    {"ib 107.0 88", 921}, {"ib 107.1 88", 922}, {"ib 92.0 88", 923},
      {"ib 33.0 88", 924},  {"ib 81.0 87", 931},  {"ib 33.0 87", 932},  {"ib 101.0 91", 941},
      {"ib 34.0 91", 942},  {"bo 91 42.0", 943},  {"ib 108.0 93", 961}, {"ib 104.0 93", 962},
      {"ib 34.0 93", 963},  {"ib 41.0 102", 951}, {"ib 33.0 102", 952},
  };
  for (const auto& a : arcs) d += std::string("tm pym_model 2 ") + a.first + " " + pym_record(a.second) + "\n";
  return d;
}

// The register an input term of atom 2 feeds (the one edge from its input pin into a register).
RBQ_NODE* register_fed_by(PYM_HOST& host, int32_t input_type, int index = 0) {
  RBQ_NODE* pin = host.inode(2, input_type, index);
  if (pin == nullptr) return nullptr;
  for (const auto id : pin->get_fanout_edges()) {
    RBQ_NODE* dst = host.netlist().get_node_by_id(host.netlist().get_edge_by_id(id)->get_dst_node_id());
    if (dst != nullptr && dst->is_reg()) return dst;
  }
  return nullptr;
}

void expect_model_micro_delays(const RBQ_NODE* node, int32_t b) {
  ASSERT_NE(node, nullptr);
  const int32_t base = 70000 + 100 * b;
  EXPECT_EQ(node->get_micro_delay(RBQ_TCO), base + 7);
  EXPECT_EQ(node->get_micro_delay(RBQ_TSU), base + 8);
  EXPECT_EQ(node->get_micro_delay(RBQ_TH), base + 9);
}

}  // namespace

TEST(PymRam, ModelBuildsTheBlockWithEveryArcFromTheModel) {
  PYM_HOST host(pym_design(ram_atom(29) + ram_model()));
  ASSERT_EQ(host.build(), "");
  // Port A: a register on 41 with the model's timing, its node delay and its clock arc.
  RBQ_NODE* a = host.onode(2, 41);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->is_reg());
  EXPECT_EQ(a->get_flags() & 0x20u, 0x20u);
  expect_model_micro_delays(a, 90);
  EXPECT_EQ(pym_cell_values(host.netlist().get_node_delay_for_sta(a)), pym_values(901));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 33, a)), pym_values(902));
  // Port B: a combinational node fed by 101's register through the model's arc.
  RBQ_NODE* b = host.onode(2, 42);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->is_reg());
  RBQ_NODE* r101 = register_fed_by(host, 101);
  expect_model_micro_delays(r101, 91);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 101, r101)), pym_values(941));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 34, r101)), pym_values(942));
  ASSERT_EQ(host.edges(r101, b).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edges(r101, b)[0]), pym_values(943));
  // 89's register feeds the port-A register (buried to buried).
  RBQ_NODE* r89 = register_fed_by(host, 89);
  expect_model_micro_delays(r89, 86);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 89, r89)), pym_values(911));
  ASSERT_EQ(host.edges(r89, a).size(), 1u);
  EXPECT_EQ(kaldo_cell_values(host.edges(r89, a)[0]), pym_values(913));
  // The address register: both 107 bits and 92 (from index 0 only); no edges to the outputs
  // while 89 is connected.
  RBQ_NODE* addr = register_fed_by(host, 107);
  expect_model_micro_delays(addr, 88);
  EXPECT_EQ(register_fed_by(host, 107, 1), addr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 107, addr, 0)), pym_values(921));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 107, addr, 1)), pym_values(922));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 92, addr)), pym_values(923));
  EXPECT_EQ(host.edges(addr, a).size(), 0u);
  // 81 never connects to the outputs; 108's register gets 104's data arc and, with 101
  // connected, no edge to port B.
  RBQ_NODE* r81 = register_fed_by(host, 81);
  expect_model_micro_delays(r81, 87);
  EXPECT_EQ(r81->get_fanout_edges().size(), 0u);
  RBQ_NODE* r108 = register_fed_by(host, 108);
  expect_model_micro_delays(r108, 93);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 104, r108)), pym_values(962));
  EXPECT_EQ(r108->get_fanout_edges().size(), 0u);
  // Port A's core clock enable is a register on 127 (enable 41, clocked by 107's clock 33);
  // port B has no core clock enable: 128 gets no node.
  RBQ_NODE* ce = host.onode(2, 127);
  expect_model_micro_delays(ce, 102);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 41, ce)), pym_values(951));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 33, ce)), pym_values(952));
  EXPECT_EQ(host.onode(2, 128), nullptr);
}

TEST(PymRam, ModeOneRegistersNoPortBInputAndNoneOf81) {
  PYM_HOST host(pym_design(ram_atom(1) + ram_model()));
  ASSERT_EQ(host.build(), "");
  EXPECT_NE(register_fed_by(host, 89), nullptr);
  EXPECT_NE(register_fed_by(host, 107), nullptr);
  for (int32_t input : {81, 101, 108}) {
    SCOPED_TRACE(input);
    EXPECT_EQ(register_fed_by(host, input), nullptr);
  }
}

TEST(PymRam, WithoutAModelTheKaldoRamBuildsItFromTheDevice) {
  PYM_HOST host(pym_design(ram_atom(29)));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* a = host.onode(2, 41);
  ASSERT_NE(a, nullptr);
  kaldo_expect_micro_delays(a, 90);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 33, a)), kaldo_arc(3231));
  // The Kaldo RAM feeds the core clock enable into the input registers instead of registering it.
  EXPECT_EQ(host.onode(2, 127), nullptr);
  RBQ_NODE* r89 = register_fed_by(host, 89);
  ASSERT_NE(r89, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 41, r89)), kaldo_arc(3217));
}
