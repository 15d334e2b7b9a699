// The Prevan family's internal-error and debug texts, exact, in one table: each row a design on
// the shipped catalogue that reaches the text through a full build (texts that carry a port name
// show the name the design gives the port).
#include <gtest/gtest.h>

#include "osk_test_support.h"

namespace {

// Atom 2 of the given type and lines on source atom 1, read by a load on `read`.
std::string block(int32_t type, const std::string& lines, const std::string& read) {
  return "atom 2 " + std::to_string(type) + " top|blk\n" + lines + prevan_sink(9, read);
}
// A receiver on source atom 1 whose bit-slip output is read; `more` completes it.
std::string rx(const std::string& more) { return block(353, "  in 33 0 <- 1.3.0\n  out 14 0\n" + more, "2.14.0"); }
// A transmitter on source atom 1 whose serial output is read; `more` completes it.
std::string tx(const std::string& more) { return block(356, "  in 33 0 <- 1.3.0\n  out 3 0\n" + more, "2.3.0"); }

struct TEXT_CASE {
  const char* what;
  std::string design;  // atoms after the source atom
  const char* error;   // the internal error, "" for none
  const char* debug;   // a debug line the build prints, "" for none
};

class PrevanTexts : public ::testing::TestWithParam<TEXT_CASE> {};

TEST_P(PrevanTexts, BuildReportsTheExactText) {
  const TEXT_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(prevan_design(c.design));
  msg_clear_debug_lines();
  EXPECT_EQ(host.run_full(), c.error);
  if (*c.debug) {
    EXPECT_GE(osk_debug_count(c.debug), 1u) << c.debug;
  }
}

const char* const kShiftRx = "Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_RX atom; synthesizing one for WEX.";
const char* const kShiftTx = "Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_TX atom; synthesizing one for WEX.";
const char* const kInputTx = "Warning: NULL observable oterm for DB_INPUT_DFF in OSK LVDS_TX atom; synthesizing one for WEX.";

INSTANTIATE_TEST_SUITE_P(
    Texts, PrevanTexts,
    ::testing::Values(
        // LVDS receiver
        TEXT_CASE{"rx output", rx("  out 5 0\n") + prevan_sink(8, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported LVDS_RX output type ODD", "ERROR: Unsupported LVDS_RX output type ODD"},
        TEXT_CASE{"rx clock edge", block(353, "  out 3 0\n", "2.3.0"), "enable_output_edge != NULL", ""},
        TEXT_CASE{"rx bit slip", rx(""), "bit_slip_oterm != NULL", kShiftRx},
        TEXT_CASE{"rx input register", rx("  out 43 118\n"), "input_oterm != NULL", ""},
        TEXT_CASE{"rx fifo", rx("  out 43 118\n  out 43 6\n  fact dpa 1\n"), "fifo_oterm != NULL", ""},
        TEXT_CASE{"rx shift register", rx("  out 43 118\n  out 43 6\n"), "", kShiftRx},
        TEXT_CASE{"rx unnamed",
                  block(353, "  unnamed\n  in 33 0 <- 1.3.0\n  out 3 0\n  out 43 118\n  out 43 6\n", "2.3.0"),
                  "gnr_node->get_instance_name() != NULL", kShiftRx},
        // LVDS transmitter
        TEXT_CASE{"tx output", block(356, "  out 5 0\n", "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported LVDS_TX output type ODD", "Found constant TCCS = 13990"},
        TEXT_CASE{"tx load point unateness", tx("  arc ib 33 97 u 1 = 13605 13105\n"),
                  "delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE", kInputTx},
        TEXT_CASE{"tx shift register", tx("  fact falling_clock_edge 1\n"), "", kShiftTx},
        TEXT_CASE{"tx unnamed", tx("  unnamed\n"), "gnr_node->get_instance_name() != NULL", kInputTx},
        // IO
        TEXT_CASE{"io mode", block(333, "  out 7 0\n  out 9 0\n", "2.9.0"), "Unsupported IO mode", ""},
        TEXT_CASE{"io observable with fanout", block(333, "  bit 4\n  out 7 0\n  out 43 0\n", "2.43.0"),
                  "!io_oterm->has_fanout()", ""},
        // DSP
        TEXT_CASE{"mult output", block(335, "  in 12 0 <- 1.3.0\n  out 5 0\n", "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported MAC_MULT output type ODD", "ERROR: Unsupported MAC_MULT output type ODD"},
        TEXT_CASE{"mac out output", block(336, "  in 12 0 <- 1.3.0\n  out 5 0\n", "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported MAC_OUT output type ODD", "ERROR: Unsupported MAC_OUT output type ODD"}));

}  // namespace
