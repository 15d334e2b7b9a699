// The error and debug texts of the TorvexV class and of the generation-five builders it has so
// far (logic cells, LUT RAM and its RAM helpers, delay chains, clock-delay block, jittered clock
// output), exact, each from the smallest design that shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "torvexv_test_support.h"

namespace {

const std::string k_pads = "atom 1 221 top|clk\n  out 116 0\natom 2 221 top|d\n  out 116 0\n";

// A block of `type` (atom 10) with the given lines and one output of `out`, read by a pin.
std::string block(int32_t type, int32_t out, const std::string& lines = "") {
  const std::string o = std::to_string(out);
  return k_pads + "atomtype " + std::to_string(type) + "\natom 10 " + std::to_string(type) + " top|blk\n" + lines +
         "  out " + o + " 0\natom 20 221 top|pin\n  bit 5\n  in 117 0 <- 10." + o + ".0\n  out 116 0\n";
}

// The single-node PLL (atom 10) on the clock pad with its parameter lines, its output read.
std::string pll_424(const std::string& lines) {
  return k_pads + "atom 10 424 top|pll\n  in 3154 0 <- 1.116.0\n  out 4538 0\n" + lines +
         "atom 20 221 top|pin\n  bit 5\n  in 117 0 <- 10.4538.0\n  out 116 0\n";
}

// An output counter (atom 10) fed by the clock pad in cascade, with its lines.
std::string counter_777(const std::string& lines) {
  return k_pads + "atom 10 777 top|ccnt\n  in 832 0 <- 1.116.0\n  out 4424 0\n  p enum 5022 1\n" + lines +
         "atom 20 221 top|pin\n  bit 5\n  in 117 0 <- 10.4424.0\n  out 116 0\n";
}

// A fractional PLL (atom 10) that the timing manager builds from its arc; `visited`: its own
// visit operation builds it instead (periods 10000 and 4000 ps).
std::string fpll_bcm(const std::string& lines, bool visited = false) {
  return k_pads + "atom 10 738 top|fpll\n  in 3259 0 <- 1.116.0\n  out 4347 0\n  p time 8 10000\n  p time 5 4000\n" +
         lines + (visited ? "" : "tm bcm 10\ntm arc 10 in.3259.0 out.4347.0 u 0 f 1e-10 1e-10 1e-10 1e-10 2e-10 "
                                 "2e-10 2e-10 2e-10\n") +
         "atom 20 221 top|pin\n  bit 5\n  in 117 0 <- 10.4347.0\n  out 116 0\n";
}

struct TEXT_CASE {
  const char* what;
  std::string atoms;
  const char* error;       // "" for none
  const char* debug_line;  // a debug line the run prints, or null
  std::function<std::string(TORVEXV_HOST&)> call;  // instead of a full build
};

}  // namespace

TEST(TorvexVTexts, EveryErrorAndDebugTextOfTheBuilders) {
  const TEXT_CASE cases[] = {
      {"an own operation: the output alignment without its IN0 register", block(215, 3),
       "Cannot create RBQ_NODE for OUTPUT_ALIGNMENT IN0_DFF", nullptr, nullptr},
      {"a type the class keeps", block(385, 3), "unknown atom for this family", nullptr, nullptr},
      {"register read through another output", block(191, 9, "  impl 390\n"), "otype == ::DB_REG_OUT", nullptr,
       nullptr},
      {"register implementation", block(191, 10, "  impl 391\n"), "Invalid physical implementation of the FF atom",
       nullptr, nullptr},
      {"register timing value", block(191, 10, "  impl 390\n  ptv 28 16 illegal\n"),
       "Invalid flip-flop parameter for BPORT_28: TCLKL", nullptr, nullptr},
      {"register not timed", block(191, 10, "  impl 398\n"), "",
       "Warning: no timing node for OPORT_10[0] of top|blk: its waiting edge", nullptr},
      {"LUT RAM enable without its clock", block(193, 943, "  in 39 0 <- 2.116.0\n"),
       "zep_is_connected(clk_iterm) && !clk_iterm->is_vcc_or_gnd()", nullptr, nullptr},
      {"LUT RAM enable with its clock tied to ground", block(193, 879, "  in 41 0 <- 2.116.0\n  in 33 0 gnd\n"),
       "zep_is_connected(clk_iterm) && !clk_iterm->is_vcc_or_gnd()", nullptr, nullptr},
      {"LUT RAM input outside the register map", block(193, 121, "  in 12 0 <- 2.116.0\n"), "Unknown EC input type 12",
       "Unknown EC input type 12", nullptr},
      {"LUT RAM input with a register and nothing more",
       block(193, 117, "  in 88 0 <- 2.116.0\n  ptv 86 7 1\n  ptv 86 8 2\n  ptv 86 9 3\n  ptv 86 15 4\n  ptv 86 16 5\n"),
       "Warning: Unsupported lutram input type IPORT_88", nullptr, nullptr},
      {"LUT RAM input register without its observable output", block(193, 42, "  p uint 38 1\n  in 81 0 <- 2.116.0\n"), "",
       "Warning: NULL oterm for observable input DFF OPORT_121 with port index 0", nullptr},
      {"RAM output register without a clock", block(193, 42), "RAM registered output has no clock",
       "Warning: RAM registered output OPORT_42 has no clock",
       [](TORVEXV_HOST& h) {
         return zep_internal_error_of([&] {
           DB_INPUT_PORT_TYPE clock = DB_MAX_INPUT_PORT_TYPE, enable = DB_MAX_INPUT_PORT_TYPE,
                              clear = DB_MAX_INPUT_PORT_TYPE;
           get_torvexv_ram_output_register_controls(h.atom(10), DB_PORT_B_DATA_OUT, clock, enable, clear);
         });
       }},
      {"delay chain through another output", block(204, 9), "Unsupported oterm", nullptr, nullptr},
      {"clock-delay chain through another output", block(214, 3), "Unsupported oterm", nullptr, nullptr},
      {"clock-delay chain of type 210 through another output", block(210, 3), "Unsupported oterm", nullptr, nullptr},
      {"clock-delay block through another output", block(213, 3), "Unsupported oterm type", nullptr, nullptr},
      {"clock-delay block with another connected output",
       block(213, 549) + "atom 11 213 top|blk2\n  out 549 0\n  out 3 0\n"
                         "atom 21 221 top|pin21\n  bit 5\n  in 117 0 <- 11.549.0\n  out 116 0\n"
                         "atom 22 221 top|pin22\n  bit 5\n  in 117 0 <- 11.3.0\n  out 116 0\n",
       "Unsupported type", nullptr, nullptr},
      {"a term that gets no node", block(218, 9), "", "Warning: Unsupported output type OPORT_9[0]", nullptr},
      // PLLs.
      {"single-node PLL without phase", pll_424("  p time 8 2000\n  p time 5 3000\n  p int 342 50\n"),
       "Cannot find phase shift for this PLL atom", nullptr, nullptr},
      {"single-node PLL without duty cycle", pll_424("  p time 8 2000\n  p time 5 3000\n  p time 7 0\n"),
       "Cannot find duty cycle for this PLL atom", nullptr, nullptr},
      {"single-node PLL without reference clock", pll_424("  p time 5 3000\n"),
       "Cannot find refclk freq for this PLL atom", nullptr, nullptr},
      {"output counter without phase", counter_777("  p time 5 4000\n"), "Cannot find phase shift for this PLL atom",
       nullptr, nullptr},
      {"output counter without output clock", counter_777(""), "Cannot find outclk freq for this PLL atom", nullptr,
       nullptr},
      // The PLL pass's timing update of a fractional PLL built from arcs needs the PLL's timing
      // model: without one the run ends there, after the post-processor.
      {"fractional PLL built from arcs with its cap", fpll_bcm("  ptv 145 24 3000\n  devfam 48\n"), "timing_node",
       "FFPLL: FMAX cap: |3000|", nullptr},
      {"fractional PLL built from arcs in another atom family", fpll_bcm("  devfam 6\n"), "Unsupported family",
       nullptr, nullptr},
      {"fractional PLL counters against the periods", fpll_bcm("  devfam 48\n", true), "",
       "FRACTIONAL_PLL counter settings doesn't match outclk_freq / refclk_freq.  Use freq to derive multiply-by and "
       "divide-by clock settings",
       nullptr},
  };
  for (const TEXT_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(torvexv_design(c.atoms));
    EXPECT_EQ(c.call ? c.call(host) : host.build(), c.error);
    if (c.debug_line) {
      EXPECT_EQ(host.debug_lines_with(c.debug_line).size(), 1u);
    }
  }
}
