// The PLL pass over fractional PLLs and output counters built by the model-arc flow: the feedback
// compensation of the reference-to-output delays (delay-chain terms, feedback totals, the
// interconnect cache), its errors, and the output counter's boundary buffers, cascade edge and
// clock information. Expected delays are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

const char* const k_texts =
    "name enum 179 0 M_CNT\nname enum 179 1 FB_1\nname enum 179 2 NORMAL\n"
    "name enum 186 0 ZBD\nname enum 186 1 GLB\nname enum 186 2 LVDS\nname enum 186 3 FBCLK_FPLL\n"
    "name enum 186 4 EXTERNAL\n";

// Raw counts T15 5000, T12 8000, T11 2500, T10 4000, T20 30000, T14 20000 and the model's
// M(911,1) 2, M(911,2) 3, M(913,1) 4, M(914,1) 1: D1 = 2 x 100 + 3 x 40 = 320,
// D2 = 2 x 50 + 3 x 20 = 160, D3 = 4 x 30 = 120, D4 = 1 x 20 = 20.
const char* const k_chain_params =
    "  p time 15 5000\n  p time 12 8000\n  p time 11 2500\n  p time 10 4000\n  p time 20 30000\n  p time 14 20000\n";
const char* const k_chain_model =
    "tm parameter 10 911 1 = 2\ntm parameter 10 911 2 = 3\ntm parameter 10 913 1 = 4\ntm parameter 10 914 1 = 1\n";

// Eight values in seconds: four minimum, four maximum.
std::string f8(const std::string& min, const std::string& max) {
  return " f " + min + " " + min + " " + min + " " + min + " " + max + " " + max + " " + max + " " + max;
}

// Fractional PLL 10 of the model-arc flow on pad 1, its main output (reference arc 900 / 1000 ps)
// read by pin 20.
std::string fpll_design(const std::string& pll_lines, const std::string& more) {
  return torvexv_design(std::string(k_texts) + "atom 1 221 top|refclk\n  out 116 0\n" +
                        "atom 10 738 top|fpll\n  in 3259 0 <- 1.116.0\n  out 4347 0\n  p time 8 10000\n  p time 5 "
                        "10000\n" +
                        pll_lines + torvexv_pin(20, "10.4347.0") + "tm bcm 10\ntm arc 10 in.3259.0 out.4347.0" +
                        f8("9e-10", "1e-9") + "\n" + more);
}

// The feedback through the PLL's own core input: the feedback output 4513 (reference arc 1800 /
// 2000 ps) drives input 3308 over an interconnect of 300 / 200 ps; 3308 feeds the FBCLKID register.
std::string glb_design(const std::string& more) {
  return fpll_design(std::string(k_chain_params) +
                         "  p enum 179 1\n  p enum 186 1\n  in 3308 0 <- 10.4513.0 ic 300 200 u 0\n  out 4513 0\n",
                     std::string(k_chain_model) + "tm arc 10 in.3259.0 out.4513.0" + f8("1.8e-9", "2e-9") +
                         "\ntm arc 10 in.3308.0 bur.3.0" + f8("1e-10", "1e-10") + "\n" + more);
}

struct CELL {
  int32_t max_cell, min_cell, max_ic, min_ic;
  bool operator==(const CELL&) const = default;
};
std::ostream& operator<<(std::ostream& os, const CELL& c) {
  return os << "(" << c.max_cell << ", " << c.min_cell << ", " << c.max_ic << ", " << c.min_ic << ")";
}

// The four delays of the one edge from the atom's input into the node of its output.
CELL edge_delays(TORVEXV_HOST& host, uint32_t atom, int32_t input, int32_t output) {
  RBQ_EDGE* edge = host.edge_from(atom, input, host.onode(atom, output));
  EXPECT_NE(edge, nullptr) << input << " -> " << output;
  if (edge == nullptr) return {};
  return {edge->get_max_cell_delay(), edge->get_min_cell_delay(), edge->get_max_ic_delay(), edge->get_min_ic_delay()};
}

bool has_line(TORVEXV_HOST& host, const std::string& text) {
  for (const std::string& line : host.debug_lines_with(text)) {
    if (line == text) return true;
  }
  return false;
}

const std::string k_fpll = "QUENDOV_FFPLL: ZEP_RECURSIVE_VISITOR::update_quendov_pll_timing_for_atom: ";

}  // namespace

TEST(TorvexVPllTiming, DirectFeedbackAddsTheEngineeringDelay) {
  // E = D3 - D1 + D2 = 120 - 320 + 160 = -40; feedback totals 0: (1000, 900) -> (960, 860).
  TORVEXV_HOST host(fpll_design(std::string(k_chain_params) + "  p enum 179 0\n", k_chain_model));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(edge_delays(host, 10, 3259, 4347), (CELL{960, 860, 0, 0}));
  EXPECT_TRUE(has_line(host, k_fpll + "mode: |direct_feedback|"));
  EXPECT_TRUE(has_line(host, k_fpll + "|cell_delay_original| ->  max_cell:|1000| min_cell:|900| max_ic:|0| min_ic|0|"));
  EXPECT_TRUE(has_line(host, k_fpll + "|fb_total| ->  max:|0| min:|0|"));
  EXPECT_TRUE(has_line(host, k_fpll + "|engineering_delay_chain| -> |-40|"));
  EXPECT_TRUE(has_line(host, k_fpll + "|cell_delay_with_feedback| ->  max_cell:|960| min_cell:|860| max_ic:|0| min_ic|0|"));
  // The main output's fractional-PLL clock information.
  const auto infos = host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(host.onode(10, 4347));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->m_atom_id, 10);
}

TEST(TorvexVPllTiming, ScaleFactorsOutsideFamilies48And9) {
  // S(911) 0.5, S(912) 2.0; 913 and 914 give the two "no value" marks (1.0). Atom-library family
  // 20: D1 = 160, D2 = 320, D3 = 120, E = 280 -> (1280, 1180). Families 9 and 48 keep every scale
  // at 1.0: E = -40 -> (960, 860).
  const std::string scales = std::string(k_chain_model) +
                             "tm scale 10 673 911 = 0.5\ntm scale 10 673 912 = 2.0\ntm scale 10 673 913 = -2147483647\n"
                             "tm scale 10 673 914 = -123456789.9\n";
  struct CASE {
    int family;
    CELL expected;
  } cases[] = {{17, {1280, 1180, 0, 0}}, {9, {960, 860, 0, 0}}, {48, {960, 860, 0, 0}}};
  for (const CASE& c : cases) {
    TORVEXV_HOST host(fpll_design(std::string(k_chain_params) + "  p enum 179 0\n  devfam " +
                                      std::to_string(c.family) + "\n",
                                  scales));
    ASSERT_EQ(host.build(), "") << c.family;
    EXPECT_EQ(edge_delays(host, 10, 3259, 4347), c.expected) << c.family;
  }
}

TEST(TorvexVPllTiming, DelayChainSumsRunIn64Bits) {
  // M(911,1) 3 x (T15 50000000000 / 50) = 3000000000 does not fit 32 bits;
  // M(911,2) -1 x (T12 400000000000 / 200) = -2000000000; D1 = 1000000000, E = -D1:
  // (1000, 900) -> (-999999000, -999999100).
  const std::string model = "tm parameter 10 911 1 = 3\ntm parameter 10 911 2 = -1\n";
  TORVEXV_HOST host(fpll_design("  p enum 179 0\n  p time 15 50000000000\n  p time 12 400000000000\n", model));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(edge_delays(host, 10, 3259, 4347), (CELL{-999999000, -999999100, 0, 0}));
  // A term past 32 bits is reported: 3 x (5000000000000 / 50) = 300000000000.
  TORVEXV_HOST wide(fpll_design("  p enum 179 0\n  p time 15 5000000000000\n", model));
  EXPECT_EQ(wide.build(), "PLL delay-chain term out of range");
}

TEST(TorvexVPllTiming, GlobalFeedbackWithInterconnectCache) {
  // E = D3 - D4 - D1 + D2 = 120 - 20 - 320 + 160 = -60. Walked totals: the 4513 -> 3308 edge,
  // cell 0 / 0, interconnect 300 / 200. New maximum = max + E - min ic - min cell, new minimum =
  // min + E - max ic - max cell. The cache (0..3 minimum, 4..7 maximum) replaces the interconnect
  // totals where it is defined.
  struct CASE {
    std::string cache;
    CELL main, feedback;
  } cases[] = {
      // No cache: 1000 - 60 - 200 = 740, 900 - 60 - 300 = 540; 2000 - 260 = 1740, 1800 - 360 = 1440.
      {"", {740, 540, 0, 0}, {1740, 1440, 0, 0}},
      // Cache 100 (smallest of 100, 150) and 400 (largest of 400, 350): 840, 440; 1840, 1340.
      {"tm iterm_ic 10.3308.0 f 1e-10 1.5e-10 - - 4e-10 3.5e-10 - -\n", {840, 440, 0, 0}, {1840, 1340, 0, 0}},
      // No maximum in the cache: the walked 300 stays: 840, 540; 1840, 1440.
      {"tm iterm_ic 10.3308.0 f 1e-10 - - - - - - -\n", {840, 540, 0, 0}, {1840, 1440, 0, 0}},
  };
  for (const CASE& c : cases) {
    TORVEXV_HOST host(glb_design(c.cache));
    ASSERT_EQ(host.build(), "") << c.cache;
    EXPECT_EQ(edge_delays(host, 10, 3259, 4347), c.main) << c.cache;
    EXPECT_EQ(edge_delays(host, 10, 3259, 4513), c.feedback) << c.cache;
    EXPECT_TRUE(has_line(host, k_fpll + "mode: |normal/ss|"));
    EXPECT_TRUE(has_line(host, "TORVEXV_FFPLL: zep_update_pll_timing_print_delay_from_edge: |fbclk -> coreclkfb| ->  "
                               "max_cell:|0| min_cell:|0| max_ic:|300| min_ic|200|"));
  }
}

TEST(TorvexVPllTiming, InterconnectCacheSwitchedOff) {
  // The walked interconnect totals (300 / 200) are used although the database has others.
  TORVEXV_HOST host(glb_design("switch zep_disable_rk_pll_ic_cache on\ntm iterm_ic 10.3308.0 f 1e-10 1e-10 1e-10 1e-10 "
                               "4e-10 4e-10 4e-10 4e-10\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(edge_delays(host, 10, 3259, 4347), (CELL{740, 540, 0, 0}));
}

TEST(TorvexVPllTiming, LvdsFeedbackThroughTheLvdsInput) {
  // The LVDS feedback output 4402 (reference arc 1200 / 1500 ps) drives the PLL's own input 3281
  // over an interconnect of 250 / 150 ps. E = D3 - D4 - D1 + D2 = -60; totals: cell 0 / 0,
  // interconnect 250 / 150. Only the main output is compensated; the 4402 edge keeps its delays.
  struct CASE {
    std::string cache;
    CELL main;
  } cases[] = {
      // No cache: 1000 - 60 - 150 = 790, 900 - 60 - 250 = 590.
      {"", {790, 590, 0, 0}},
      // Cache 100 (smallest of 120, 100) and 300 (largest of 280, 300): 840, 540.
      {"tm iterm_ic 10.3281.0 f 1.2e-10 1e-10 - - 2.8e-10 3e-10 - -\n", {840, 540, 0, 0}},
  };
  for (const CASE& c : cases) {
    TORVEXV_HOST host(fpll_design(
        std::string(k_chain_params) + "  p enum 179 1\n  p enum 186 2\n  in 3281 0 <- 10.4402.0 ic 250 150 u 0\n"
                                      "  out 4402 0\n",
        std::string(k_chain_model) + "tm arc 10 in.3259.0 out.4402.0" + f8("1.2e-9", "1.5e-9") +
            "\ntm arc 10 in.3281.0 bur.3.0" + f8("1e-10", "1e-10") + "\n" + c.cache));
    ASSERT_EQ(host.build(), "") << c.cache;
    EXPECT_EQ(edge_delays(host, 10, 3259, 4347), c.main) << c.cache;
    EXPECT_EQ(edge_delays(host, 10, 3259, 4402), (CELL{1500, 1200, 0, 0})) << c.cache;
    EXPECT_TRUE(has_line(host, k_fpll + "mode: |lvdsfb|"));
    EXPECT_TRUE(has_line(host, "TORVEXV_FFPLL: zep_update_pll_timing_print_delay_from_edge: |fblvdsout -> lvdsfbin| ->  "
                               "max_cell:|0| min_cell:|0| max_ic:|250| min_ic|150|"));
    EXPECT_TRUE(has_line(host, k_fpll + "|engineering_delay_chain| -> |-60|"));
  }
}

// The start of a zero-delay-buffer path of PLL 10: feedback output 4513 -> external-clock
// sub-atom 11 (6972 -> 4436) -> output buffer 12 (9 -> 114), whose output drives a plain pin.
// Interconnect delays by the ic lines, cell delays by the arcs (maximum / minimum).
TEST(TorvexVPllTiming, ZeroDelayBufferWalkStopsAtItsFirstMissingEdge) {
  TORVEXV_HOST host(fpll_design(
      std::string(k_chain_params) + "  p enum 179 1\n  p enum 186 0\n  out 4513 0\n" +
          "atom 11 775 top|extclk\n  in 6972 0 <- 10.4513.0 ic 11 10 u 0\n  out 4436 0\n"
          "atom 12 189 top|obuf\n  in 9 0 <- 11.4436.0 ic 33 30 u 0\n  out 114 0\n" + torvexv_pin(30, "12.114.0"),
      std::string(k_chain_model) + "tm bcm 11 12\ntm arc 10 in.3259.0 out.4513.0" + f8("1.8e-9", "2e-9") +
          "\ntm arc 11 in.6972.0 out.4436.0" + f8("2e-11", "2.2e-11") + "\ntm arc 12 in.9.0 out.114.0" +
          f8("4e-11", "4.4e-11") + "\n"));
  EXPECT_EQ(host.build(), "edge_fbclk_routing != 0");
  EXPECT_TRUE(has_line(host, k_fpll + "mode: |zdb|"));
  const std::string edge = "TORVEXV_FFPLL: zep_update_pll_timing_print_delay_from_edge: ";
  EXPECT_TRUE(has_line(host, edge + "|fbclk -> extclk| ->  max_cell:|0| min_cell:|0| max_ic:|11| min_ic|10|"));
  EXPECT_TRUE(has_line(host, edge + "|extclk input-> extclk output| ->  max_cell:|22| min_cell:|20| max_ic:|0| min_ic|0|"));
  EXPECT_TRUE(has_line(host, edge + "|extclk output -> torvexv_io_obuf input| ->  max_cell:|0| min_cell:|0| "
                                    "max_ic:|33| min_ic|30|"));
  EXPECT_TRUE(has_line(host, edge + "|torvexv_io_obuf input -> torvexv_io_obuf output| ->  max_cell:|44| "
                                    "min_cell:|40| max_ic:|0| min_ic|0|"));
}

// The whole zero-delay-buffer path of PLL 10: feedback output 4513 -> external-clock sub-atom 11
// (model arc 6972 -> 4436) -> output buffer 12 -> pad 13 -> input buffer 14 -> the PLL's feedback
// input 5912 and its FBCLKID register. The buffers and the pad are built by the family's IO
// builders: the catalogue's arcs 2102 (9 -> 114) and 4781 (10 -> 114), maximum 10000 + number.
TEST(TorvexVPllTiming, ZeroDelayBufferFullPath) {
  TORVEXV_HOST host(fpll_design(
      std::string(k_chain_params) + "  p enum 179 1\n  p enum 186 0\n  out 4513 0\n  in 5912 0 <- 14.114.0 ic 7 6 u 0\n" +
          "atom 11 775 top|extclk\n  in 6972 0 <- 10.4513.0 ic 11 10 u 0\n  out 4436 0\n"
          "atom 12 189 top|obuf\n  in 9 0 <- 11.4436.0 ic 33 30 u 0\n  out 114 0\n"
          "atom 13 187 top|pad\n  bit 6\n  in 117 0 <- 12.114.0\n  out 116 0\n  p enum 17 0\n"
          "atom 14 188 top|ibuf\n  in 10 0 <- 13.116.0 ic 5 4 u 0\n  out 114 0\n",
      std::string(k_chain_model) + "tm bcm 11\ntm arc 10 in.3259.0 out.4513.0" + f8("1.8e-9", "2e-9") +
          "\ntm arc 10 in.5912.0 bur.3.0" + f8("1e-10", "1e-10") + "\ntm arc 11 in.6972.0 out.4436.0" +
          f8("2e-11", "2.2e-11") + "\n"));
  ASSERT_EQ(host.build(), "");
  // Each of the eight edges (maximum / minimum): interconnect 11 / 10, cell 22 / 20, interconnect
  // 33 / 30, cell 12102 / 2102, the buffer-to-pad edge 0 / 0, interconnect 5 / 4 and 7 / 6, cell
  // 14781 / 4781.
  const std::string edge = "TORVEXV_FFPLL: zep_update_pll_timing_print_delay_from_edge: ";
  const char* const steps[] = {
      "|fbclk -> extclk| ->  max_cell:|0| min_cell:|0| max_ic:|11| min_ic|10|",
      "|extclk input-> extclk output| ->  max_cell:|22| min_cell:|20| max_ic:|0| min_ic|0|",
      "|extclk output -> torvexv_io_obuf input| ->  max_cell:|0| min_cell:|0| max_ic:|33| min_ic|30|",
      "|torvexv_io_obuf input -> torvexv_io_obuf output| ->  max_cell:|12102| min_cell:|2102| max_ic:|0| min_ic|0|",
      "|torvexv_io_obuf -> iopad| ->  max_cell:|0| min_cell:|0| max_ic:|0| min_ic|0|",
      "|iopad -> torvexv_io_ibuf input| ->  max_cell:|0| min_cell:|0| max_ic:|5| min_ic|4|",
      "|torvexv_io_ibuf output -> zdbin| ->  max_cell:|0| min_cell:|0| max_ic:|7| min_ic|6|",
      "|torvexv_io_ibuf input -> torvexv_io_ibuf output| ->  max_cell:|14781| min_cell:|4781| max_ic:|0| min_ic|0|",
  };
  for (const char* step : steps) EXPECT_TRUE(has_line(host, edge + step)) << step;
  // Totals: cell 26905 / 6903, interconnect 56 / 50; E = -60 and no cache for 5912.
  EXPECT_TRUE(has_line(host, k_fpll + "|fb_total| ->  max:|26961| min:|6953|"));
  // 1000 - 60 - 50 - 6903 = -6013, 900 - 60 - 56 - 26905 = -26121; the feedback output's edge
  // from 2000 / 1800: -5013, -25221.
  EXPECT_EQ(edge_delays(host, 10, 3259, 4347), (CELL{-6013, -26121, 0, 0}));
  EXPECT_EQ(edge_delays(host, 10, 3259, 4513), (CELL{-5013, -25221, 0, 0}));
}

TEST(TorvexVPllTiming, FeedbackModeErrors) {
  struct CASE {
    std::string lines, more, error;
  } cases[] = {
      {"  p enum 179 2\n", k_chain_model, "value_string == \"FB_1\""},
      {"  p enum 179 1\n  p enum 186 3\n", k_chain_model, "Unsupported feedback port:FBCLK_FPLL"},
      {"  p enum 179 1\n  p enum 186 4\n", k_chain_model, "Unsupported mode"},
      // The global feedback without its routing edge, the zero-delay buffer without its output.
      {"  p enum 179 1\n  p enum 186 1\n  out 4513 0\n" + torvexv_pin(22, "10.4513.0"),
       std::string(k_chain_model) + "tm arc 10 in.3259.0 out.4513.0" + f8("1e-10", "1e-10") + "\n",
       "edge_fbclk_routing != 0"},
      {"  p enum 179 1\n  p enum 186 0\n", k_chain_model, "fbclk != 0"},
      // The LVDS feedback without its output, and with an output that drives nothing.
      {"  p enum 179 1\n  p enum 186 2\n", k_chain_model, "fblvdsout != 0"},
      {"  p enum 179 1\n  p enum 186 2\n  out 4402 0\n" + torvexv_pin(22, "10.4402.0"),
       std::string(k_chain_model) + "tm arc 10 in.3259.0 out.4402.0" + f8("1e-10", "1e-10") + "\n",
       "edge_fbclk_routing != 0"},
      // No timing model.
      {"  p enum 179 0\n", "", "timing_node"},
  };
  for (const CASE& c : cases) {
    TORVEXV_HOST host(fpll_design(c.lines, c.more));
    EXPECT_EQ(host.build(), c.error) << c.lines;
  }
  TORVEXV_HOST host(fpll_design("  p enum 179 1\n  p enum 186 4\n", k_chain_model));
  EXPECT_EQ(host.build(), "Unsupported mode");
  EXPECT_TRUE(has_line(host, k_fpll + "mode: |EXTERNAL|"));
}

// ---------------------------------------------------------------------------------------------
// Output counters

namespace {

// Counter 30 of the model-arc flow, fed by PLL 10's main output through 6983 (arc 400 / 500 ps),
// its divided clock read by pin 40; the counter names the PLL output that feeds it. The die has
// placement information (a grid) unless the die lines say otherwise.
std::string counter_design(const std::string& ccnt_lines, const std::string& pll_lines, const std::string& more,
                           bool names_source = true, const std::string& die_lines = "grid 4 4\n") {
  return torvexv_design("atom 1 221 top|refclk\n  out 116 0\natom 10 738 top|fpll\n  in 3259 0 <- 1.116.0\n"
                        "  out 4347 0\n  p time 8 10000\n  p time 5 10000\n" +
                        pll_lines +
                        "atom 30 777 top|ccnt\n  in 6983 0 <- 10.4347.0\n  out 4424 0\n  p time 5 20000\n"
                        "  p time 7 0\n  fact ffpll_phase_num 0\n  fact ffpll_phase_den 1\n" +
                        std::string(names_source ? "  fact ffpll_source_atom 10\n  fact ffpll_source_type 4347\n" : "") +
                        ccnt_lines + torvexv_pin(40, "30.4424.0") + "tm bcm 30\ntm arc 30 in.6983.0 out.4424.0" +
                        f8("4e-10", "5e-10") + "\n" + die_lines + more);
}

}  // namespace

TEST(TorvexVPllTiming, CounterBoundaryBuffers) {
  // 50 ps per boundary buffer on both corners of the divided clock's fanin edges (500 / 400).
  const std::string corner = "  loc 2\n  fact corner_core_pll 1\n";
  struct CASE {
    std::string ccnt, pll, more;
    int buffers;
  } cases[] = {
      {"", "", "", 1},                                                           // not placed
      {"  loc 5\n", "  loc 2\n", "subblock 5 PLL_OUTPUT_COUNTER_INST2\n", 1},    // not a corner PLL
      {"", corner, "", 1},                                                       // counter not placed
      {"  loc 5\n", corner, "subblock 5 PLL_OUTPUT_COUNTER_INST0\n", 2},
      {"  loc 5\n", corner, "subblock 5 PLL_OUTPUT_COUNTER_INST3\n", 2},
      {"  loc 5\n", corner, "subblock 5 PLL_OUTPUT_COUNTER_INST4\n", 3},
      {"  loc 5\n", corner, "subblock 5 PLL_OUTPUT_COUNTER_INST13\n", 3},
      {"  loc 5\n", corner, "subblock 5 PLL_OUTPUT_COUNTER_INST14\n", 4},
      {"  loc 5\n", corner, "subblock 5 PLL_OUTPUT_COUNTER_INST17\n", 4},
      {"  loc 5\n", corner, "subblock 5 PLL_OUTPUT_COUNTER_INST18\n", 3},
      {"  loc 5\n", corner, "subblock 6 PLL_OUTPUT_COUNTER_INST0\n", 3},       // no sub-block name
  };
  for (const CASE& c : cases) {
    TORVEXV_HOST host(counter_design(c.ccnt, c.pll, c.more));
    ASSERT_EQ(host.build(), "") << c.more;
    const int32_t delta = 50 * c.buffers;
    EXPECT_EQ(edge_delays(host, 30, 6983, 4424), (CELL{500 + delta, 400 + delta, 0, 0})) << c.ccnt << c.pll << c.more;
    EXPECT_TRUE(has_line(host, "QUENDOV_FFPLL: hs_outbuf_num |" + std::to_string(c.buffers) + "|")) << c.more;
  }
  // The counter's clock information from its 6983 edge.
  TORVEXV_HOST host(counter_design("", "", ""));
  ASSERT_EQ(host.build(), "");
  const auto infos = host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(host.onode(30, 4424));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->m_atom_id, 30);
}

TEST(TorvexVPllTiming, CounterOfCornerPllNeedsPlacementInformation) {
  // A placed counter of a placed corner PLL reads its sub-block name from the die's placement
  // information: a die without die-database data, or with one that has no placement information,
  // is an internal error.
  const std::string corner = "  loc 2\n  fact corner_core_pll 1\n";
  const struct {
    std::string more, error;
  } cases[] = {
      {"", "dbdl_die_info != 0"},
      {"ccnt_index 5 3\n", "place_info != 0"},
  };
  for (const auto& c : cases) {
    TORVEXV_HOST host(counter_design("  loc 5\n", corner, "", true, c.more));
    EXPECT_EQ(host.build(), c.error) << c.more;
  }
}

TEST(TorvexVPllTiming, CounterWithoutItsPllOutput) {
  TORVEXV_HOST host(counter_design("", "", "", false));
  EXPECT_EQ(host.build(), "CUT_FFPLL_INFO::get_pll_output_counter_fpll_source_oterm(ccnt_atom, &associated_fpll_oterm)");
}

TEST(TorvexVPllTiming, CascadedCounterGetsItsCascadeEdge) {
  // Input source 1 (cascade); the cascade input 832 has no model arc: a new edge of 1500 / 0 ps
  // from its new node, which gets one interconnect edge from the driver. The boundary buffer
  // (50 ps) went onto the 6983 edge before.
  TORVEXV_HOST host(counter_design("  p enum 5022 1\n  in 832 0 <- 1.116.0\n", "", ""));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* cascade_node = host.inode(30, 832);
  ASSERT_NE(cascade_node, nullptr);
  EXPECT_EQ(edge_delays(host, 30, 832, 4424), (CELL{1500, 0, 0, 0}));
  EXPECT_EQ(edge_delays(host, 30, 6983, 4424), (CELL{550, 450, 0, 0}));
  const std::vector<uint32_t> into = host.edge_ids_into(cascade_node);
  ASSERT_EQ(into.size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(into[0])->get_src_node_id(), host.onode(1, 116)->get_id());
  EXPECT_EQ(cascade_node->fanout_edges_size(), 1u);
  // The clock information comes from the cascade edge only.
  const auto infos = host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(host.onode(30, 4424));
  EXPECT_EQ(infos.size(), 1u);
}

TEST(TorvexVPllTiming, CascadeInputBuiltByTheModelKeepsOneInterconnectEdge) {
  // The model arc 832 -> 4424 (200 / 300 ps, + 50) made the cascade node and its interconnect
  // edge: no second interconnect edge, no second cascade edge, the edge joined once.
  TORVEXV_HOST host(counter_design("  p enum 5022 1\n  in 832 0 <- 1.116.0\n", "",
                                   "tm arc 30 in.832.0 out.4424.0" + f8("2e-10", "3e-10") + "\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* cascade_node = host.inode(30, 832);
  ASSERT_NE(cascade_node, nullptr);
  EXPECT_EQ(host.edges(cascade_node, host.onode(30, 4424)).size(), 1u);
  EXPECT_EQ(edge_delays(host, 30, 832, 4424), (CELL{350, 250, 0, 0}));
  EXPECT_EQ(host.edge_ids_into(cascade_node).size(), 1u);
  EXPECT_EQ(cascade_node->fanout_edges_size(), 1u);
}
