// The PYM twins of the Kaldo clock buffer, clock output, PLL and LVDS receiver and transmitter:
// without a timing model each is the Kaldo handler itself; with one each runs the handler's
// steps with the model's delays, so that a model repeating the device database builds the Kaldo
// netlist but for the family's listed differences (the PLL's scan register has no clear edge and
// always has its phase-step register; the transmitter's input register is clocked by the model's
// arc 33 -> 17). Hand-worked model values (record m: minimum m, maximum 2000 + m picoseconds)
// show where each delay comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "pym_test_support.h"

namespace {

// The clock buffer (10) in enable mode `mode`, its two observable registers present.
std::string clkbuf(int mode) {
  return "atom 10 27 top|cb\n  p enum 42 " + std::to_string(mode) +
         "\n  in 69 0 <- 1.3.0\n  in 8 0 <- 1.9.0\n  out 22 0\n  out 378 0\n  out 43 0\n  out 43 1\n" +
         pym_reader(20, "10.22.0") + pym_reader(22, "10.378.0");
}
// The clock output (12): two input clocks and one clock select.
const std::string k_clock_out = "atom 12 28 top|co\n  in 69 0 <- 1.3.0\n  in 69 1 <- 1.9.0\n  in 272 0 <- 1.9.0\n"
                                "  out 22 0\n" + pym_reader(24, "12.22.0");
// The PLL (14): one input clock, a clock output, its VCO term, the scan and phase registers.
std::string pll(const std::string& more = "") {
  return "atom 14 106 top|pll\n  in 7 0 <- 1.3.0\n  out 22 0\n  out 814 0\n"
         "  fact primary_clock 0\n  fact inclk_period 0 10000\n  pllout 22 0 div 2 mul 5 duty 40 phase 45\n"
         "  in 180 0 <- 1.3.0\n  in 182 0 <- 1.9.0\n  in 540 0 <- 1.9.0\n  in 181 0 <- 1.9.0\n  in 71 0 <- 1.9.0\n"
         "  out 250 0\n  out 257 0\n  out 565 0\n"
         "  in 537 0 <- 1.9.0\n  in 536 0 <- 1.9.0\n  in 538 0 <- 1.9.0\n  out 483 0\n  out 563 0\n  out 564 0\n" +
         more + "tm model_delay 14 bo 194 22 0 = 700 600\n" + pym_reader(26, "14.22.0") + pym_reader(28, "14.250.0") +
         pym_reader(30, "14.257.0") + pym_reader(32, "14.483.0");
}
// The LVDS receiver (16): `outputs` parallel outputs, the bit-slip and divided clock outputs, the
// clock records of parameter 44.
std::string lvds_rx(int outputs) {
  std::string d = "atom 16 41 top|rx\n  p int 90 2\n  p bool 44 1\n  p bool 42 1\n  tv 191 1919\n"
                  "  in 33 0 <- 1.3.0\n  in 19 0 <- 1.9.0\n  in 207 0 <- 1.9.0\n";
  for (int i = 0; i < outputs; ++i) d += "  out 3 " + std::to_string(i) + "\n";
  d += "  out 14 0\n  out 15 0\n  out 43 118\n  out 43 6\n";
  for (int i = 0; i < outputs; ++i) d += pym_reader(34 + 2 * static_cast<uint32_t>(i), "16.3." + std::to_string(i));
  return d + pym_reader(40, "16.14.0") + pym_reader(42, "16.15.0");
}
// The LVDS transmitter (18): two data inputs, its input register, `lines` its parameters.
std::string lvds_tx(const std::string& lines = "") {
  return "atom 18 42 top|tx\n  p int 90 2\n  tv 575 125\n" + lines +
         "  in 33 0 <- 1.3.0\n  in 19 0 <- 1.9.0\n  in 19 1 <- 1.9.0\n  out 3 0\n  out 43 17\n" + pym_reader(44, "18.3.0");
}

std::string all_atoms() { return std::string(k_pym_sources) + clkbuf(1) + k_clock_out + pll() + lvds_rx(1) + lvds_tx(); }

// The register parameters of a model register: 7, 8, 9, 15, 16, 24 as `base` + id.
std::string model_register(uint32_t atom, int32_t buried, int32_t base) {
  std::ostringstream out;
  for (int32_t id : {7, 8, 9, 15, 16, 24}) {
    out << "tm pym_param " << atom << ' ' << buried << ' ' << id << " = " << base + id << '\n';
  }
  return out.str();
}
std::string record(uint32_t atom, const std::string& arc, int32_t m) {
  return "tm pym_model " + std::to_string(atom) + " " + arc + " " + pym_record(m) + "\n";
}

// The PLL's model: its four registers' parameters and a record (811 on) for each of its arcs
// that the model times.
std::string pll_model(const std::string& more = "") {
  static const char* const arcs[] = {"ib 180.0 101", "bo 101 250.0", "ib 182.0 101", "ib 538.0 166",
                                     "io 180.0 483.0", "ib 540.0 101", "io 180.0 257.0", "io 71.0 257.0",
                                     "ib 180.0 156", "ib 537.0 156", "ib 180.0 155", "ib 536.0 155",
                                     "ib 180.0 166"};
  std::string out = "tm pym 14\n" + more;
  for (const auto& [buried, base] : {std::pair{101, 80100}, {156, 85600}, {155, 85500}, {166, 86600}}) {
    out += model_register(14, buried, base);
  }
  int32_t m = 811;
  for (const char* arc : arcs) out += record(14, arc, m++);
  return out;
}

// Two netlist shapes are equal; otherwise the lines only one of them has.
void expect_same_shape(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  std::vector<std::string> only_actual, only_expected;
  std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(only_actual));
  std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(only_expected));
  EXPECT_EQ(only_actual, std::vector<std::string>{});
  EXPECT_EQ(only_expected, std::vector<std::string>{});
}

// Deletes the one edge from src to dst (a listed difference), so that the rest can be compared.
void drop_edge(KALDO_HOST& host, const RBQ_NODE* src, const RBQ_NODE* dst) {
  RBQ_EDGE* e = one_edge(host, src, dst);
  if (e) host.netlist().delete_edge(e);
}

}  // namespace

TEST(PymCoreOverrides, WithoutAModelEachTwinIsTheKaldoHandler) {
  std::vector<std::string> kaldo;
  {
    PYM_HOST host(pym_design(all_atoms()));
    host.design().set_family(51);
    host.design().install();
    ASSERT_EQ(host.build(), "");
    kaldo = host.shape();
  }
  PYM_HOST host(pym_design(all_atoms()));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.shape(), kaldo);
  EXPECT_TRUE(host.tm().pym_model_requests().empty());
}

TEST(PymCoreOverrides, AModelRepeatingTheDeviceDatabaseBuildsTheKaldoNetlistButForTheListedDifferences) {
  std::vector<std::string> kaldo;
  {
    PYM_HOST host(pym_design(all_atoms()));
    host.design().set_family(51);
    host.design().set_switch("enable_40nm_pll_phasestep", "on");
    host.design().install();
    ASSERT_EQ(host.build(), "");
    // The PLL scan register's clear edge, which the PYM PLL does not have, and so its input pin.
    RBQ_NODE* clear_pin = host.inode(14, 181);
    drop_edge(host, clear_pin, host.onode(14, 565));
    drop_edge(host, host.onode(1, 9), clear_pin);
    host.netlist().remove_node_from_netlist(clear_pin, 14);
    // The transmitter's input-register clock, timed otherwise with a model.
    drop_edge(host, host.inode(18, 33), host.onode(18, 43, 17));
    kaldo = host.shape();
  }
  // The repeated rows are those of index 0; the clock output's second input clock and the
  // transmitter's second data bit have the same rows.
  const std::string models =
      pym_models_repeating_the_catalogue({{10, 27}, {12, 28}, {14, 106}, {16, 41}, {18, 42}}) +
      "tm pym_model 12 io 69.1 22.0 f 6701e-12 6701e-12 6701e-12 6701e-12 16701e-12 16701e-12 16701e-12 16701e-12\n"
      "tm pym_model 18 ib 19.1 17 f 7008e-12 7008e-12 7008e-12 7008e-12 17008e-12 17008e-12 17008e-12 17008e-12\n";
  PYM_HOST host(pym_design(all_atoms() + models));
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.edges(host.inode(14, 181), host.onode(14, 565)).empty());
  drop_edge(host, host.inode(18, 33), host.onode(18, 43, 17));
  expect_same_shape(host.shape(), kaldo);
  // Every twin took the model branch: the clock atoms with a model of the atom alone, the LVDS
  // pair with one for the visited term.
  std::vector<uint32_t> modelled;
  for (const GUMB_PYM_MODEL_REQUEST& r : host.tm().pym_model_requests()) {
    EXPECT_EQ(r.oterm != nullptr, r.atom_id == 16 || r.atom_id == 18) << r.atom_id;
    if (std::find(modelled.begin(), modelled.end(), r.atom_id) == modelled.end()) modelled.push_back(r.atom_id);
  }
  std::sort(modelled.begin(), modelled.end());
  EXPECT_EQ(modelled, (std::vector<uint32_t>{10, 12, 14, 16, 18}));
  EXPECT_TRUE(host.debug_lines_with("Invalid Liberty delay").empty());
}

TEST(PymCoreOverrides, ClockBufferAndClockOutputTakeTheirArcsFromTheModel) {
  const std::string models = "tm pym 10 12\n" + model_register(10, 150, 71500) + record(10, "bo 150 22.0", 604) +
                             record(10, "bo 150 378.0", 605) + record(10, "ib 8.0 150", 609) +
                             record(10, "ib 69.0 150", 610) + record(10, "io 69.0 22.0", 603) +
                             record(12, "io 69.0 22.0", 701) + record(12, "io 69.1 22.0", 702) +
                             record(12, "io 272.0 22.0", 703);
  PYM_HOST host(pym_design(std::string(k_pym_sources) + clkbuf(1) + k_clock_out + models));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(10, 43, 0);
  pym_expect_register_micro_delays(reg, 71500);
  EXPECT_EQ(reg->get_flags(), RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK);
  RBQ_EDGE* gate = one_edge(host, reg, host.onode(10, 22));
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(pym_cell_values(gate->get_delay()), pym_values(604));
  EXPECT_EQ(gate->get_flags(), 1u);
  EXPECT_EQ(kaldo_cell_values(one_edge(host, reg, host.onode(10, 378))), pym_values(605));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 8, reg)), pym_values(609));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 69, reg)), pym_values(610));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 69, host.onode(10, 22))), pym_values(603));
  RBQ_NODE* out = host.onode(12, 22);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 69, out, 0)), pym_values(701));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 69, out, 1)), pym_values(702));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(12, 272, out, 0)), pym_values(703));
}

TEST(PymCoreOverrides, ClockBufferEnableModeThreeNeedsNoModel) {
  struct CASE {
    const char* models;
    const char* error;
  } cases[] = {{"", ""}, {"tm pym 10\n", "Unknown CLKCTRL enable mode"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.models);
    PYM_HOST host(pym_design(std::string(k_pym_sources) + clkbuf(3) + c.models));
    EXPECT_EQ(host.build(), c.error);
    if (*c.error == 0) {
      EXPECT_NE(host.onode(10, 378), nullptr);
    }
  }
}

TEST(PymCoreOverrides, PllWithAModel) {
  PYM_HOST host(pym_design(std::string(k_pym_sources) + pll() + pll_model()));
  ASSERT_EQ(host.build(), "");
  // The scan register from the model, without a clear edge.
  RBQ_NODE* scan = host.onode(14, 565);
  pym_expect_register_micro_delays(scan, 80100);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 180, scan)), pym_values(811));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 182, scan)), pym_values(813));
  EXPECT_EQ(kaldo_cell_values(one_edge(host, scan, host.onode(14, 250))), pym_values(812));
  EXPECT_TRUE(host.edges(host.inode(14, 181), scan).empty());
  // The scan register's edge to itself keeps the device row (16810).
  EXPECT_EQ(kaldo_cell_values(one_edge(host, scan, scan)), kaldo_arc(6810));
  // PHASESTEP without the 40 nm flag, from the model.
  RBQ_NODE* step = named_node(host, "top|pll~PHASESTEP");
  pym_expect_register_micro_delays(step, 86600);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 538, step)), pym_values(814));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 180, host.onode(14, 483))), pym_values(815));
  pym_expect_register_micro_delays(host.onode(14, 563), 85600);
  // The VCO edge keeps the device row (7 -> 194 = 6801).
  EXPECT_EQ(kaldo_cell_values(host.edge_from(14, 7, host.onode(14, 814))), kaldo_arc(6801));
}

TEST(PymCoreOverrides, PllVcoJitterFromTheDeviceTimingModelParameters) {
  struct CASE {
    const char* parameters;
    const char* jitter;
  } cases[] = {{"", "4/2/84/-53"},
               {"tm parameter 14 1047 = 90\ntm parameter 14 1046 = -60\n", "4/2/90/-60"},
               {"tm parameter 14 1046 = -60\n", "4/2/84/-60"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.parameters);
    PYM_HOST host(pym_design(std::string(k_pym_sources) + pll() + pll_model(c.parameters)));
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> jitter = kaldo_jitter_of(host, host.onode(14, 814));
    EXPECT_NE(std::find(jitter.begin(), jitter.end(), c.jitter), jitter.end());
  }
}

TEST(PymCoreOverrides, PllFailures) {
  struct CASE {
    const char* what;
    std::string design;
    const char* error;
  } cases[] = {
      {"a model without Liberty delays", pll() + "tm pym 14\nswitch ZEP_USE_PYM_LIBERTY_DELAYS off\n",
       "m_use_liberty_delays"},
      {"a connected second clock output", pll("  out 4139 0\n") + pym_reader(46, "14.4139.0") + "tm pym 14\n",
       "ERROR: Unsupported PLL output type "},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PYM_HOST host(pym_design(std::string(k_pym_sources) + c.design));
    const std::string error = host.build();
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // Without a model the Kaldo PLL builds the second clock output.
  PYM_HOST host(pym_design(std::string(k_pym_sources) + pll("  out 4139 0\n  pllint m 9 n 4\n  tm model_delay 14 bo 194 4139 0 = 1 1\n") +
                           pym_reader(46, "14.4139.0")));
  EXPECT_EQ(host.build(), "");
}

TEST(PymCoreOverrides, LvdsReceiverWithAModel) {
  const std::string models = "tm pym 16\n" + model_register(16, 21, 72100) + model_register(16, 118, 81800) +
                             model_register(16, 161, 86100) + record(16, "bo 21 3.0", 901) +
                             record(16, "bo 21 3.1", 902) + record(16, "io 33.0 15.0", 903) +
                             record(16, "ib 33.0 118", 904) + record(16, "ib 207.0 118", 905) +
                             record(16, "bo 118 14.0", 906) + record(16, "ib 19.0 161", 907) +
                             record(16, "ib 33.0 161", 908) + record(16, "ib 33.0 21", 909);
  PYM_HOST host(pym_design(std::string(k_pym_sources) + lvds_rx(2) + models));
  ASSERT_EQ(host.build(), "");
  // Each parallel register's node delay is the record of its own output bit.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    RBQ_NODE* reg = host.onode(16, 3, i);
    pym_expect_register_micro_delays(reg, 72100);
    EXPECT_EQ(pym_cell_values(host.netlist().get_node_delay_for_sta(reg)), pym_values(901 + i));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(16, 33, reg)), pym_values(909));
  }
  RBQ_NODE* divided = host.onode(16, 15);
  RBQ_EDGE* through = host.edge_from(16, 33, divided);
  EXPECT_EQ(kaldo_cell_values(through), pym_values(903));
  // Its clock record with parameter 44 alone: half a period late, 50 % duty.
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, divided);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->phase_shift, BIG_FRACTION(180, 360));
  RBQ_NODE* bit_slip = host.onode(16, 43, 118);
  pym_expect_register_micro_delays(bit_slip, 81800);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(16, 207, bit_slip)), pym_values(905));
  EXPECT_EQ(kaldo_cell_values(one_edge(host, bit_slip, host.onode(16, 14))), pym_values(906));
  RBQ_NODE* capture = host.onode(16, 43, 6);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(16, 19, capture)), pym_values(907));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(16, 33, capture)), pym_values(908));
  // The capture register's Tsu stays the atom's timing value 191.
  EXPECT_EQ(capture->get_micro_delay(RBQ_TSU), 1919);
}

TEST(PymCoreOverrides, LvdsTransmitterOutputRegisterEndsWithTheShiftRegistersMicroDelays) {
  struct CASE {
    const char* lines;
    uint32_t flags;
  } cases[] = {{"", RBQ_NODE_FLAG_REGISTER | 0x1000u},
               {"  p bool 51 1\n", RBQ_NODE_FLAG_REGISTER | RBQ_NODE_FLAG_INVERTED_CLOCK | 0x1000u}};
  const std::string models = "tm pym 18\n" + model_register(18, 21, 72100) + model_register(18, 96, 79600) +
                             model_register(18, 17, 71700) + record(18, "ib 33.0 17", 951) +
                             record(18, "ib 19.0 17", 952) + record(18, "ib 19.1 17", 953) +
                             record(18, "ib 33.0 21", 954) + record(18, "ib 33.0 96", 955) +
                             record(18, "bo 21 3.0", 956) + record(18, "bo 96 3.0", 957);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lines);
    const bool inverted = *c.lines != 0;
    PYM_HOST host(pym_design(std::string(k_pym_sources) + lvds_tx(c.lines) + models));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(18, 3);
    EXPECT_EQ(out->get_flags(), c.flags);
    // Buried 21 or 96 for its clock and node delay; the micro delays of 96 either way.
    pym_expect_register_micro_delays(out, 79600);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(18, 33, out)), pym_values(inverted ? 954 : 955));
    EXPECT_EQ(pym_cell_values(host.netlist().get_node_delay_for_sta(out)), pym_values(inverted ? 956 : 957));
    RBQ_NODE* input = host.onode(18, 43, 17);
    pym_expect_register_micro_delays(input, 71700);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(18, 33, input)), pym_values(951));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(18, 19, input, 0)), pym_values(952));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(18, 19, input, 1)), pym_values(953));
  }
}
