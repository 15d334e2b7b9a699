// Post-processors of model-arc-built atoms of the generation-five families, end to end: the atom
// is built from the timing manager's arcs (`tm bcm`, `tm arc`) and the dispatcher runs its
// post-processor. Jitter values come from the manager's rows: a row (a, b, c, d) gives the bounds
// max (a, b) and min (c, d), so each input's row below names the input it was taken from.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "torvexv_test_support.h"

namespace {

const char* const k_arc = " u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 2e-10 2e-10\n";

// A design of netlist family `netlist` (the visitor's class is TorvexV's): pads 1 and 2, the
// atom 10 under test with its lines, each of `outputs` read by a pin and built from an arc of the
// first input `from`.
std::string bcm_design(int32_t netlist, const std::string& atom, const std::vector<std::string>& outputs,
                       const std::string& from, const std::string& more = "") {
  std::string d = "include torvexv_catalogue.fx\nfamily 48 netlist " + std::to_string(netlist) +
                  "\nnew_vke 1\ndevice int 50 17\ndevice location 17\n"
                  "atom 1 221 top|a\n  out 116 0\natom 2 221 top|b\n  out 116 0\n" + atom + "tm bcm 10\n";
  uint32_t pin = 20;
  for (const std::string& o : outputs) {
    d += "tm arc 10 in." + from + " out." + o + k_arc;
    d += "atom " + std::to_string(pin) + " 221 top|pin" + std::to_string(pin) + "\n  bit 5\n  in 117 0 <- 10." + o +
         "\n  out 116 0\n";
    ++pin;
  }
  return d + more;
}

// The jitter records of a node as (name, type, upper, lower).
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> jitter_of(TORVEXV_HOST& host, const RBQ_NODE* node) {
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> out;
  if (node == nullptr) return out;
  const RBQ_JITTER_INFO_MANAGER* m = host.netlist().get_jitter_info_manager();
  for (auto it = m->get_lower_bound_jitter_for_node(node); it != m->get_upper_bound_jitter_for_node(node); ++it) {
    out.emplace_back(it->second.name, it->second.type, it->second.upper, it->second.lower);
  }
  return out;
}

using JITTER = std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>;

}  // namespace

TEST(TorvexVPostprocess, SingleJitterLinks) {
  // Rows per input: 7 gives (30, 40), 581 (31, 41), 579 (32, 42), 580 (33, 43), 3204 (34, 44).
  const std::string rows = "tm jitter 10 in 7 0 q 3 10 30 50 40\ntm jitter 10 in 581 0 q 3 31 1 41 50\n"
                           "tm jitter 10 in 579 0 q 3 32 1 42 50\ntm jitter 10 in 580 0 q 3 33 1 43 50\n"
                           "tm jitter 10 in 3204 0 q 3 34 1 44 50\n";
  struct CASE {
    const char* what;
    int32_t netlist;
    std::string atom;
    std::vector<std::string> outputs;
    std::string from;
    std::string measured;  // the output whose node gets the record
    JITTER expected;
  } cases[] = {
      {"register, impl 390", 48, "atom 10 191 top|ff\n  impl 390\n  arc io 7 10 u 0 = 10 5\n  in 7 0 <- 1.116.0\n  out 10 0\n", {"10.0"}, "7.0",
       "10.0", {}},
      {"register, impl 390, family 17", 17, "atom 10 191 top|ff\n  impl 390\n  arc io 7 10 u 0 = 10 5\n  in 7 0 <- 1.116.0\n  out 10 0\n",
       {"10.0"}, "7.0", "10.0", {{12, 3, 30, 40}}},
      {"register, impl 551", 48, "atom 10 191 top|ff\n  impl 551\n  arc io 7 10 u 0 = 10 5\n  in 7 0 <- 1.116.0\n  out 10 0\n", {"10.0"}, "7.0",
       "10.0", {{12, 3, 30, 40}}},
      {"DDIO output, 581", 48,
       "atomtype 228 in 581 579 580 out 3\natom 10 228 top|do\n  in 581 0 <- 1.116.0\n  in 579 0 <- 1.116.0\n"
       "  in 580 0 <- 1.116.0\n  out 3 0\n",
       {"3.0"}, "581.0", "3.0", {{12, 3, 31, 41}}},
      {"DDIO output, 579", 48,
       "atomtype 228 in 581 579 580 out 3\natom 10 228 top|do\n  in 579 0 <- 1.116.0\n  in 580 0 <- 1.116.0\n"
       "  out 3 0\n",
       {"3.0"}, "579.0", "3.0", {{12, 3, 32, 42}}},
      {"DDIO output, 580", 48, "atomtype 228 in 581 579 580 out 3\natom 10 228 top|do\n  in 580 0 <- 1.116.0\n  out 3 0\n",
       {"3.0"}, "580.0", "3.0", {{12, 3, 33, 43}}},
      {"DDIO output enable", 48, "atomtype 227 in 7 out 3\natom 10 227 top|oe\n  in 7 0 <- 1.116.0\n  out 3 0\n",
       {"3.0"}, "7.0", "3.0", {{12, 3, 30, 40}}},
      // Output (3, 0) absent: (3, 2), never (3, 1).
      {"IO register block", 48,
       "atomtype 217 in 3204 out 3\natom 10 217 top|rb\n  in 3204 0 <- 1.116.0\n  out 3 1\n  out 3 2\n",
       {"3.1", "3.2"}, "3204.0", "3.2", {{12, 3, 34, 44}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows of the inputs the atom has.
    std::string present;
    for (size_t at = 0; at < rows.size();) {
      const size_t end = rows.find('\n', at) + 1;
      const std::string line = rows.substr(at, end - at);
      const std::string type = line.substr(line.find(" in ") + 4, line.find(" 0 q") - line.find(" in ") - 4);
      if (c.atom.find("  in " + type + " 0") != std::string::npos) present += line;
      at = end;
    }
    TORVEXV_HOST host(bcm_design(c.netlist, c.atom, c.outputs, c.from, present));
    ASSERT_EQ(host.build(), "");
    const size_t dot = c.measured.find('.');
    RBQ_NODE* node = host.onode(10, std::stoi(c.measured.substr(0, dot)), std::stoi(c.measured.substr(dot + 1)));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(jitter_of(host, node), c.expected);
    EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), c.expected.size());
  }
}

TEST(TorvexVPostprocess, ClockOutputJitterOnEveryClockOutput) {
  TORVEXV_HOST host(bcm_design(48, "atom 10 218 top|jco\n  arc io 69 22 u 0 = 10 5\n  in 69 0 <- 1.116.0\n  out 22 0\n  out 22 1\n",
                               {"22.0", "22.1"}, "69.0",
                               "tm jitter 10 out 22 0 q 3 10 30 50 40\ntm jitter 10 out 22 1 q 3 11 31 51 41\n"
                               "tm jitter 10 in 69 0 q 3 12 32 52 42\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(jitter_of(host, host.onode(10, 22, 0)), (JITTER{{12, 3, 30, 40}, {4, 3, 32, 42}}));
  EXPECT_EQ(jitter_of(host, host.onode(10, 22, 1)), (JITTER{{12, 3, 31, 41}, {4, 3, 32, 42}}));
}

TEST(TorvexVPostprocess, TransceiverClockUncertainty) {
  // The deserializer (761) is collected for the clock-constraint pass, whose hook finds no
  // input 6766 and adds no clock.
  for (const int32_t family : {8, 48, 9}) {
    SCOPED_TRACE(family);
    TORVEXV_HOST host(bcm_design(family,
                                 "atomtype 761 in 7 out 7747 10251\natom 10 761 top|des\n  in 7 0 <- 1.116.0\n"
                                 "  out 7747 0\n  out 10251 0\n  p uint 322 20\n  p bool 494 0\n",
                                 {"7747.0", "10251.0"}, "7.0"));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.netlist().get_pll_clock_info_manager()->size(), 0u);
    const JITTER expected = family == 8 ? JITTER{} : JITTER{{12, 3, 35, -35}};
    EXPECT_EQ(jitter_of(host, host.onode(10, 7747)), expected);
    EXPECT_EQ(jitter_of(host, host.onode(10, 10251)), expected);
  }
  // The output register block (756), not collected.
  TORVEXV_HOST host(bcm_design(48, "atomtype 756 in 7 out 7747\natom 10 756 top|orb\n  in 7 0 <- 1.116.0\n"
                                   "  out 7747 0\n", {"7747.0"}, "7.0"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(jitter_of(host, host.onode(10, 7747)), (JITTER{{12, 3, 35, -35}}));
  // An update-only run adds nothing.
  ASSERT_EQ(host.update(2), "");
  EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 1u);
}

TEST(TorvexVPostprocess, PcieHardIpJitterAndFmaxCapPairs) {
  // The hard IP is collected for the clock-constraint pass, whose step for it stops at the first
  // parameter, which these designs do not set: the run ends there, after the post-processor.
  const char* const k_hip_not_built = "Failed to get core_clk_out_sel parameter";
  const std::string hip = "atomtype 746 in 3359 5979 out 6897\natom 10 746 top|hip\n  in 3359 0 <- 1.116.0\n";
  struct CASE {
    const char* what;
    std::string lines;
    const char* error;
    bool second_pair;
  } cases[] = {
      {"one clock", "  ptv 145 24 4000\n  ptv 17 24 5000\n  in 5979 0\n  out 6897 0\n", k_hip_not_built, false},
      {"both clocks", "  ptv 145 24 4000\n  ptv 17 24 5000\n  in 5979 0 <- 2.116.0\n  out 6897 0\n", k_hip_not_built,
       true},
      {"no cap", "  in 5979 0\n  out 6897 0\n", "tmin_delay != LQR_ILLEGAL_DELAY", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(bcm_design(48, hip + c.lines, {"6897.0"}, "3359.0"));
    ASSERT_EQ(host.build(), c.error);
    if (std::string(c.error) != k_hip_not_built) continue;
    EXPECT_EQ(jitter_of(host, host.onode(10, 6897)), (JITTER{{12, 3, 35, -35}, {3, 1, 20, -20}, {4, 3, 50, -50}}));
    auto named = [&](const std::string& name) -> RBQ_NODE* {
      for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
        RBQ_NODE* n = host.netlist().get_node_by_id(id);
        if (n && n->get_string_name() && name == n->get_string_name()) return n;
      }
      return nullptr;
    };
    RBQ_NODE* ff0 = named("top|hip~FMAX_CAP_FF0");
    RBQ_NODE* ff1 = named("top|hip~FMAX_CAP_FF1");
    ASSERT_NE(ff0, nullptr);
    ASSERT_NE(ff1, nullptr);
    EXPECT_EQ(ff1->get_micro_delay(RBQ_TMIN_PERIOD), 4000);
    EXPECT_EQ(ff1->get_micro_delay(RBQ_TH), -4000);
    EXPECT_EQ(host.debug_lines_with("GEN3_PCIE_HIP: FMAX cap for").size(), c.second_pair ? 2u : 1u);
    RBQ_NODE* ff4 = named("top|hip~FMAX_CAP_FF4");
    EXPECT_EQ(ff4 != nullptr, c.second_pair);
    if (ff4) {
      EXPECT_EQ(ff4->get_micro_delay(RBQ_TH), -5000);
    }
  }
}
