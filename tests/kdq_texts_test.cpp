// The error and debug texts of the KDQ family's transceiver blocks, exact, each from the shipped
// example with the fewest lines changed that show it.
#include <gtest/gtest.h>

#include "kdq_test_support.h"

namespace {

struct TEXT_CASE {
  const char* what;
  std::initializer_list<std::pair<const char*, const char*>> edits;
  const char* error;       // "" for none
  const char* debug_line;  // a debug line the run prints, or null
};

}  // namespace

TEST(KdqTexts, EveryErrorAndDebugTextOfTheTransceiverBlocks) {
  const TEXT_CASE cases[] = {
      {"type 45 in the netlist", {{"atom 10 152 top|lut", "atomtype 45\natom 10 45 top|lut"}},
       "Should not have this block in this netlist!", nullptr},
      // Parameters the configuration interface does not answer, one per block.
      {"TX PCS without wr_clk_mux_select", {{"  p enum 50 0\n", ""}}, "Failed to get wr_clk_mux_select parameter",
       nullptr},
      {"RX PCS without rd_clk_mux_select", {{"  p enum 60 0\n", ""}}, "Failed to get rd_clk_mux_select parameter",
       nullptr},
      {"TX PMA without clkin_select", {{"  p uint 228 0\n", ""}}, "Failed to get clkin_select parameter", nullptr},
      {"RX PMA without deser_factor", {{"  p uint 120 20\n", ""}}, "Failed to get deser_factor", nullptr},
      {"hard IP without core_clk_divider", {{"  p uint 255 4\n", ""}}, "Failed to get core_clk_divider parameter",
       nullptr},
      {"divider without divide_by", {{"  p uint 62 5\n", ""}}, "Failed to get divide_by parameter", nullptr},
      // Selections outside their range.
      {"TX PCS refclk_select 7", {{"  p enum 49 0\n", "  p enum 49 7\n"}},
       "Unknown refclk_select value for HSSI_TX_PCS", nullptr},
      {"RX PCS clk2_mux_select 9", {{"  p enum 59 0\n", "  p enum 59 9\n"}},
       "Unknown clk2_mux_select value for HSSI_RX_PCS clkout", nullptr},
      {"TX PMA clkin_select 9", {{"  p uint 228 0\n", "  p uint 228 9\n"}},
       "Unknown clkin_select value for HSSI_TX_PMA", nullptr},
      // Selected clock inputs that are not there: the error and a debug line of the same text.
      {"hard IP selecting input 715", {{"  p enum 100 0\n", "  p enum 100 1\n"}},
       "ERROR: HSSI PCIE HIP input type IPORT_715[0] is not connected!",
       "ERROR: HSSI PCIE HIP input type IPORT_715[0] is not connected!"},
      {"divider selecting input 764", {{"  p enum 92 0\n", "  p enum 92 1\n"}, {"  p bool 354 1\n", "  p bool 354 0\n"}},
       "ERROR: HSSI clock divider input type IPORT_764[0] is not connected!",
       "ERROR: HSSI clock divider input type IPORT_764[0] is not connected!"},
      {"RX PMA clock at index 1 only", {{"  in 678 0 <- 4.393.0\n", "  in 678 1 <- 4.393.0\n"}},
       "ERROR: HSSI RX PMA IPORT_678[1] is connected but IPORT_678[0] is not!",
       "ERROR: HSSI RX PMA IPORT_678[1] is connected but IPORT_678[0] is not!"},
      // A transceiver PLL whose clock tree is not accepted and whose type is none of 9 to 14 makes
      // no clock record and says so.
      {"PLL type unknown", {{"  p enum 123 1\n", "  p enum 123 0\n"}}, "", "ERROR: Unsupported HSSI PLL type"},
  };
  for (const TEXT_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    KALDO_HOST host(kdq_example_with(c.edits));
    EXPECT_EQ(host.build(), c.error);
    if (c.debug_line) {
      EXPECT_EQ(host.debug_lines_with(c.debug_line).size(), 1u);
    }
  }
}
