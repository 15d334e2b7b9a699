// The QuendoV visitor's texts in one table: the internal errors of its PLL bodies and IO blocks
// and the debug texts of the older PLL sub-atom codes, each from a small design built through
// the export, compared exactly.
#include <gtest/gtest.h>

#include <string>

#include "quendov_test_support.h"

namespace {

// Text of a type 221 atom that reads one output, where source is written as atom id, output term
// and index, so "10.4538.0" is output 4538, index 0, of atom 10. The id goes into both the atom
// number and the name (20 gives top|pin20), so each pin in a design needs its own id.
std::string pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

// Atom 10 of the type with the lines, its output read by a pin.
std::string block(int32_t type, const std::string& lines, const std::string& read) {
  // The pieces are joined with nothing between them, so lines must end in a newline or the pin's
  // first line would run into it. Ids 1, 10 and 20 are taken, and read has to name an output that
  // lines declares for atom 10.
  return std::string(QUENDOV_SOURCE) + "atom 10 " + std::to_string(type) + " top|b\n" + lines + pin(20, read);
}

// Shared by the four PLL rows. Each row then gives three of the parameters time 8, time 5, time 7
// and int 342, and the one left out decides which message is expected.
const std::string k_pll_in = "  in 3154 0 <- 1.116.0\n  out 4538 0\n";

}  // namespace

TEST(QuendoVTexts, InternalErrorsAndDebugTextsOfTheFamily) {
  const struct {
    const char* what;
    std::string design;
    // Placed before the atoms by quendov_design. Only the LVDS row fills it, to define the
    // location 7 that its atom is placed on.
    std::string header;
    // Compared on every row, so the debug text rows also require that the build ends without an
    // internal error.
    const char* error;       // the build's internal error, or ""
    const char* debug_text;  // a debug line the build writes, or null
  } cases[] = {
      {"PLL without reference period", block(424, k_pll_in + "  p time 5 1\n  p time 7 0\n  p int 342 50\n", "10.4538.0"),
       "", "Cannot find refclk freq for this PLL atom", nullptr},
      {"PLL without output period", block(424, k_pll_in + "  p time 8 1\n  p time 7 0\n  p int 342 50\n", "10.4538.0"),
       "", "Cannot find outclk freq for this PLL atom", nullptr},
      {"PLL without phase shift", block(424, k_pll_in + "  p time 8 1\n  p time 5 1\n  p int 342 50\n", "10.4538.0"),
       "", "Cannot find phase shift for this PLL atom", nullptr},
      {"PLL without duty cycle", block(424, k_pll_in + "  p time 8 1\n  p time 5 1\n  p time 7 0\n", "10.4538.0"), "",
       "Cannot find duty cycle for this PLL atom", nullptr},
      {"LVDS output placed without the die's grid",
       block(618, "  in 3309 0 <- 1.116.0\n  out 4356 0\n  loc 7\n", "10.4356.0"), "location 7 x_quad 0 y 0\n",
       "dbdl_die_info != 0", nullptr},
      {"clock delay chain 210 through another output", block(210, "  out 384 0\n  out 9 0\n", "10.9.0"), "",
       "Unsupported oterm", nullptr},
      {"output alignment through another output", block(215, "  out 3 0\n  out 9 0\n", "10.9.0"), "",
       "Unsupported oterm type", nullptr},
      {"fractional PLL, older code", block(506, "  out 4348 0\n", "10.4348.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_fpll dmf_flow|"},
      {"DLL output, older code", block(556, "  out 4510 0\n", "10.4510.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |dll_output dmf_flow|"},
      {"DPA output, older code", block(557, "  out 7898 0\n", "10.7898.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_dpa_output dmf_flow|"},
      {"DPA output, newer code", block(616, "  out 7898 0\n", "10.7898.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_dpa_output dmf_flow|"},
      {"external clock, older code", block(558, "  out 4436 0\n", "10.4436.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_extclk dmf_flow|"},
      {"LVDS output, older code", block(559, "  out 4356 0\n", "10.4356.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_lvds_output dmf_flow|"},
      {"output counter, older code", block(560, "  out 4837 0\n", "10.4837.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_ccnt dmf_flow|"},
      {"reconfiguration block, older code", block(561, "  out 4600 0\n", "10.4600.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_reconfig dmf_flow|"},
      {"reference-clock select, older code", block(562, "  out 4510 0\n", "10.4510.0"), "", "",
       "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_clkin_sw dmf_flow|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new host for each row, so no atoms carry over from one design to the next.
    QUENDOV_HOST host(quendov_design(c.design, c.header));
    // Has to come before the debug lines are read, since the build writes them. A mismatch doesn't
    // stop the remaining rows.
    EXPECT_EQ(host.build(), c.error);
    if (c.debug_text) {
      // One matching line is enough here; the exact count per atom is checked in the visitor
      // suite.
      EXPECT_FALSE(host.debug_lines_with(c.debug_text).empty());
    }
  }
}
