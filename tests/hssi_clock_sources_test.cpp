// The transceiver clock-source walks on small hand-made chains. The transceiver PLL (atom 1)
// has a 10 ns input clock and loop parameters m 4, n 2: its clock is 5000 ps (200 MHz); every
// expected value below is that clock scaled by hand.
#include <gtest/gtest.h>

#include <string>

#include "jov_big/big_frequency.h"
#include "jov_msg/jov_msg.h"
#include "visitor_test_support.h"

namespace {

class PLAIN_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit PLAIN_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
};

const char* const k_catalogue =
    "family 7\n"
    "atomtype 1 out 3 22 385 669\n"  // a plain source
    "atomtype 2 in 12 out 3\n"       // a type the core-clock walk does not know
    "atomtype 147 in 3012 out 3\n"
    "atomtype 150 out 22\n"
    "atomtype 159 in 69 out 22\n"
    "atomtype 165 in 762 763 764 766 out 385 394 398 669\n"
    "atomtype 168 out 22\n"
    "atomtype 170 in 27 489 455 out 3\n"
    "atomtype 171 in 678 out 3\n"
    "atomtype 172 in 489 455 out 3\n"
    "atomtype 173 in 688 479 690 692 685 786 out 3\n";

// The transceiver PLL, atom 1, with its lines (input clock and loop parameters by default).
std::string pll(const std::string& lines = "  p time 4 10ns\n  pllint m 4 n 2\n") {
  return "atom 1 168 top|pll\n  out 22 0\n" + lines;
}

// A clock divider with its outputs; `lines` its inputs and parameters.
std::string divider(int id, const std::string& lines) {
  return "atom " + std::to_string(id) + " 165 top|div" + std::to_string(id) +
         "\n  out 385 0\n  out 394 0\n  out 398 0\n  out 669 0\n" + lines;
}

class HssiClockSources : public ::testing::Test {
 protected:
  void load(const std::string& atoms) {
    const std::string text = std::string(k_catalogue) + atoms;
    // One design at a time: the old host uninstalls what is installed when it goes.
    visitor.reset();
    host.reset();
    host = std::make_unique<ZEP_TEST_HOST>(text.c_str());
    visitor = std::make_unique<PLAIN_VISITOR>(&host->args());
    msg_clear_debug_lines();
  }
  GNR_ATOM_NODE* atom(uint32_t id) { return host->design().netlist().get_atom(id); }
  bool printed(const std::string& text) {
    for (const MSG_DEBUG_LINE& l : msg_debug_lines()) {
      if (l.text == text) return true;
    }
    return false;
  }
  // The clock at a divider output, with the input it selected.
  void divider_clock(uint32_t id, int32_t output) {
    selected = DB_MAX_INPUT_PORT_TYPE;
    visitor->get_hssi_clock_divider_input(atom(id), static_cast<DB_OUTPUT_PORT_TYPE>(output), selected, period,
                                          frequency);
  }
  void expect_clock(double expected_ps) {
    EXPECT_DOUBLE_EQ(period, expected_ps);
    EXPECT_EQ(frequency, BIG_FREQUENCY(static_cast<int64_t>(expected_ps)));
  }

  std::unique_ptr<ZEP_TEST_HOST> host;
  std::unique_ptr<PLAIN_VISITOR> visitor;
  DB_INPUT_PORT_TYPE selected = DB_MAX_INPUT_PORT_TYPE;
  double period = -1;
  BIG_FREQUENCY frequency = BIG_FREQUENCY(1);
};

TEST_F(HssiClockSources, InputClockIsScaledByNOverMOnlyWhenBothAreAtLeastOne) {
  // m 2 n 3: two thirds of 100 MHz, which no integer period gives exactly.
  const struct {
    const char* loop;
    double period;
    BIG_FRACTION hertz;
  } cases[] = {{"m 4 n 2", 5000, BIG_FRACTION(200000000, 1)},
               {"m 2 n 3", 15000, BIG_FRACTION(200000000, 3)},
               {"m 0 n 2", 10000, BIG_FRACTION(100000000, 1)},
               {"m 4 n 0", 10000, BIG_FRACTION(100000000, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loop);
    load(pll(std::string("  p time 4 10ns\n  pllint ") + c.loop + "\n"));
    visitor->get_hssi_input_clock_frequency(atom(1), period, frequency);
    EXPECT_DOUBLE_EQ(period, c.period);
    EXPECT_TRUE(frequency.get_hertz() == c.hertz) << frequency.to_string();
  }
  load(pll("  pllint m 4 n 2\n"));
  EXPECT_EQ(zep_internal_error_of([&] { visitor->get_hssi_input_clock_frequency(atom(1), period, frequency); }),
            "Failed to get input_clock_frequency");
}

TEST_F(HssiClockSources, DividerFactorsAndDoublersByOutput) {
  // Factor 62 is 2, factor 164 is 3, both doublers on; inclk_select kept for every output.
  const std::string lines =
      "  in 762 0 <- 1.22.0\n  p uint 62 2\n  p uint 164 3\n  p bool 278 1\n  p bool 279 1\n"
      "  p bool 352 1\n  p bool 354 1\n";
  const struct {
    int32_t output;
    double period;
  } cases[] = {
      {385, 5000 * 2 * 3 * 2},      // one doubler
      {398, 5000 * 2 * 3 * 2 * 2},  // both doublers
      {394, 5000 * 3},              // no factor 62, no doubler
      {669, 5000 * 2 * 3},          // no doubler
  };
  load(pll() + divider(2, lines));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    divider_clock(2, c.output);
    EXPECT_EQ(selected, DB_CLK0_IN);
    expect_clock(c.period);
  }
  // Zero factors are left out.
  load(pll() + divider(2, "  in 762 0 <- 1.22.0\n  p uint 62 0\n  p bool 352 1\n  p bool 354 1\n"));
  divider_clock(2, 385);
  expect_clock(5000);
}

TEST_F(HssiClockSources, DividerInputSelection) {
  const struct {
    const char* what;
    const char* lines;
    int32_t output;
    int32_t selected;
  } cases[] = {
      {"inclk_select 1", "  in 763 0 <- 1.22.0\n  p uint 163 1\n  p bool 354 1\n", 385, 763},
      {"type 1 takes 764 at index 293",
       "  in 764 1 <- 1.22.0\n  p enum 92 1\n  p int 293 1\n", 385, 764},
      {"type 3 takes 764", "  in 764 0 <- 1.22.0\n  p enum 92 3\n", 398, 764},
      {"type 2 keeps inclk_select", "  in 762 0 <- 1.22.0\n  p enum 92 2\n", 385, 762},
      {"669 takes 766 at index 295", "  in 766 2 <- 1.22.0\n  p int 295 2\n", 669, 766},
      {"an illegal inclk_select with an alternative", "  in 766 0 <- 1.22.0\n  p uint 163 2\n", 669, 766},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(pll() + divider(2, c.lines));
    divider_clock(2, c.output);
    EXPECT_EQ(selected, c.selected);
    expect_clock(5000);
  }
  EXPECT_TRUE(printed("ERROR: HSSI_CLOCK_DIVIDER parameter inclk_select has an illegal value 2"));
}

TEST_F(HssiClockSources, IllegalInclkSelectWithoutAlternativeIsAnInternalError) {
  load(pll() + divider(2, "  in 762 0 <- 1.22.0\n  p uint 163 5\n  p bool 354 1\n"));
  EXPECT_EQ(zep_internal_error_of([&] { divider_clock(2, 385); }),
            "ERROR: HSSI_CLOCK_DIVIDER parameter inclk_select has an illegal value 5");
  EXPECT_TRUE(printed("ERROR: HSSI_CLOCK_DIVIDER parameter inclk_select has an illegal value 5"));
}

TEST_F(HssiClockSources, DividerChainsAndOtherSources) {
  // Divider 3 behind divider 2's output 385 (factor 2 there), and its own factor 164 of 5.
  load(pll() + divider(2, "  in 762 0 <- 1.22.0\n  p uint 62 2\n  p bool 354 1\n") +
       divider(3, "  in 762 0 <- 2.385.0\n  p uint 164 5\n  p bool 354 1\n"));
  divider_clock(3, 394);
  expect_clock(5000 * 2);  // divider 3's factors apply only to a PLL source
  EXPECT_EQ(selected, DB_CLK0_IN);
  // A source that is neither a PLL clock output nor a divider output.
  load("atom 5 1 top|src\n  out 3 0\n" + divider(2, "  in 762 0 <- 5.3.0\n  p bool 354 1\n"));
  divider_clock(2, 385);
  EXPECT_DOUBLE_EQ(period, 0);
  EXPECT_FALSE(frequency.is_valid());
  // An input without a source.
  load(divider(2, "  in 762 0\n  p bool 354 1\n"));
  EXPECT_EQ(zep_internal_error_of([&] { divider_clock(2, 385); }),
            "Unhandled case for determining automatic HSSI clock settings");
}

TEST_F(HssiClockSources, LoopingChainsAreInternalErrorsNamingTheAtom) {
  load(divider(2, "  in 762 0 <- 3.669.0\n  p bool 354 1\n") +
       divider(3, "  in 762 0 <- 2.385.0\n  p bool 352 1\n"));
  EXPECT_EQ(zep_internal_error_of([&] { divider_clock(2, 385); }), "The transceiver clock chain loops at atom 2");
  // A clock buffer driving itself, and a tree that loops through two dividers.
  load("atom 4 159 top|buf\n  in 69 0 <- 4.22.0\n  out 22 0\n");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->get_hssi_pcs_core_clock_source(atom(4), period, frequency); }),
            "The transceiver clock chain loops at atom 4");
  load(divider(2, "  in 762 0 <- 3.385.0\n") + divider(3, "  in 762 0 <- 2.385.0\n"));
  EXPECT_EQ(zep_internal_error_of([&] { visitor->check_hssi_clock_tree_source(atom(3)); }),
            "The transceiver clock chain loops at atom 3");
  // A walk that ended in an error leaves nothing behind: the next one starts clean.
  load(pll() + divider(2, "  in 762 0 <- 1.22.0\n  p bool 354 1\n"));
  divider_clock(2, 385);
  expect_clock(5000);
}

// Divider 2 (factor 62 of 2) feeds the TX PMA's reference clocks and its PCLK inputs.
std::string tx_pma(const std::string& lines) {
  return pll() + divider(2, "  in 762 0 <- 1.22.0\n  p uint 62 2\n  p bool 354 1\n") +
         "atom 6 173 top|txpma\n  out 3 0\n  in 688 0 <- 2.385.0\n  in 479 0 <- 2.385.0\n"
         "  in 690 0 <- 2.385.0\n  in 692 0 <- 2.385.0\n  in 685 0 <- 2.385.0\n  in 786 2 <- 2.385.0\n" +
         lines;
}

TEST_F(HssiClockSources, TxPmaClockSource) {
  const struct {
    const char* lines;
    double period;
  } cases[] = {
      {"  p uint 228 0\n", 10000},
      {"  p uint 228 4\n  p bool 399 1\n", 20000},            // doubled
      {"  p uint 228 2\n  p bool 422 1\n  p bool 399 1\n", 10000},  // PCLK index 2, no doubling
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    load(tx_pma(c.lines));
    visitor->get_hssi_tx_pma_clock_source(atom(6), nullptr, period, frequency);
    expect_clock(c.period);
  }
  // A given input term is the input, and a PCLK input is never doubled.
  load(tx_pma("  p bool 399 1\n"));
  visitor->get_hssi_tx_pma_clock_source(atom(6), atom(6)->get_input_term_by_type(DB_PCLK, 2), period, frequency);
  expect_clock(10000);
  load(tx_pma("  p uint 228 5\n"));
  EXPECT_EQ(zep_internal_error_of([&] { visitor->get_hssi_tx_pma_clock_source(atom(6), nullptr, period, frequency); }),
            "Unknown clkin_select value for HSSI_TX_PMA");
}

// The PCS atoms behind the TX PMA chain: the RX PMA (width 10) clocked from the PLL, a TX PCS and
// an RX PCS with all three sources, a clock buffer on divider 2.
std::string pcs(const std::string& tx_lines, const std::string& rx_lines, const std::string& rx_pma = "  p uint 120 10\n") {
  return tx_pma("  p uint 228 0\n") + "atom 7 171 top|rxpma\n  out 3 0\n  in 678 0 <- 1.22.0\n" + rx_pma +
         "atom 8 172 top|txpcs\n  out 3 0\n  in 489 0 <- 6.3.0\n  in 455 0 <- 2.385.0\n" + tx_lines +
         "atom 9 170 top|rxpcs\n  out 3 0\n  in 27 0 <- 7.3.0\n  in 489 0 <- 6.3.0\n  in 455 0 <- 2.385.0\n" +
         rx_lines + "atom 10 159 top|buf\n  in 69 0 <- 2.398.0\n  out 22 0\n";
}

TEST_F(HssiClockSources, PcsCoreClockSources) {
  const struct {
    const char* what;
    std::string tx_lines, rx_lines;
    uint32_t atom;
    double period;
  } cases[] = {
      {"TX PCS from the TX PMA", "  p enum 49 0\n", "", 8, 10000},
      {"TX PCS from the divider, doubled", "  p enum 49 1\n  p bool 57 1\n", "", 8, 20000},
      {"RX PCS from the RX PMA", "", "  p enum 59 0\n", 9, 5000 * 5},
      {"RX PCS from the TX PMA", "", "  p enum 59 1\n", 9, 10000},
      {"RX PCS from the divider, doubled", "", "  p enum 59 2\n  p bool 57 1\n", 9, 20000},
      {"a clock buffer on divider output 398", "", "", 10, 10000},
      {"a clock divider, output 398", "", "", 2, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(pcs(c.tx_lines, c.rx_lines));
    visitor->get_hssi_pcs_core_clock_source(atom(c.atom), period, frequency);
    expect_clock(c.period);
  }
  // Another type warns and answers no clock.
  load(pcs("", "") + "atom 11 2 top|other\n  in 12 0 <- 2.385.0\n  out 3 0\n");
  visitor->get_hssi_pcs_core_clock_source(atom(11), period, frequency);
  EXPECT_DOUBLE_EQ(period, 0);
  EXPECT_FALSE(frequency.is_valid());
  EXPECT_TRUE(printed("WARNING: Not supported core_clk source for hssi pcs atoms."));
}

TEST_F(HssiClockSources, IllegalSelectionsAndZeroFactorsAreInternalErrors) {
  const struct {
    std::string tx_lines, rx_lines, rx_pma;
    uint32_t atom;
    const char* error;
  } cases[] = {
      {"  p enum 49 2\n", "", "  p uint 120 10\n", 8, "Unknown refclk_select value for HSSI_TX_PCS"},
      {"", "  p enum 59 3\n", "  p uint 120 10\n", 9, "Unknown clk2_mux_select value for HSSI_RX_PCS clkout"},
      {"", "  p enum 59 0\n", "  p uint 120 1\n", 9, "pma_factor / 2 != 0"},
      {"", "  p enum 59 0\n", "", 9, "pma_factor / 2 != 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    load(pcs(c.tx_lines, c.rx_lines, c.rx_pma));
    EXPECT_EQ(zep_internal_error_of([&] { visitor->get_hssi_pcs_core_clock_source(atom(c.atom), period, frequency); }),
              c.error);
  }
}

TEST_F(HssiClockSources, DividedClockOfOutput669) {
  const std::string chain = pll() + divider(2, "  in 762 0 <- 1.22.0\n  p uint 62 2\n  p bool 352 1\n");
  load(chain + "atom 12 2 top|user\n  in 12 0 <- 2.669.0\n  out 3 0\n  p uint 255 3\n  p bool 340 1\n");
  visitor->get_hssi_divided_clock(atom(12), atom(12)->get_input_term_by_type(DB_DATA_A, 0), period, frequency);
  expect_clock(5000 * 2 * 3 * 2);
  load(chain + "atom 12 2 top|user\n  in 12 0 <- 2.669.0\n  out 3 0\n");
  EXPECT_EQ(zep_internal_error_of([&] {
              visitor->get_hssi_divided_clock(atom(12), atom(12)->get_input_term_by_type(DB_DATA_A, 0), period,
                                              frequency);
            }),
            "divide_factor != 0");
}

TEST_F(HssiClockSources, ClockTreeSource) {
  // PLL 1 selects its feedback; divider 2 on it; the Virn PLL of the second group, atom 13.
  const std::string chain = pll("  p enum 123 1\n") + divider(2, "  in 762 0 <- 1.22.0\n") +
                            "atom 13 150 top|vpll\n  out 22 0\n  p enum 34 17\n";
  const struct {
    const char* what;
    std::string atoms;
    uint32_t atom;
    bool result;
  } cases[] = {
      {"transceiver PLL, feedback 1", chain, 1, true},
      {"transceiver PLL, feedback 0", "atom 1 168 top|pll\n  out 22 0\n  p enum 123 0\n", 1, false},
      {"Virn PLL, clock type 17", chain, 13, true},
      {"Virn PLL, clock type 3", "atom 13 150 top|vpll\n  out 22 0\n  p enum 34 3\n", 13, false},
      {"divider on the PLL", chain, 2, true},
      {"divider with inclk_select 1 on the Virn PLL",
       chain + divider(3, "  in 762 0 <- 1.22.0\n  in 763 0 <- 13.22.0\n  p uint 163 1\n"), 3, true},
      {"divider with the selected input unconnected", chain + divider(3, "  in 762 0\n"), 3, false},
      {"divider without the selected input", chain + divider(3, "  p uint 163 1\n"), 3, false},
      {"Virn TX PMA on the divider", chain + "atom 14 147 top|vtx\n  in 3012 0 <- 2.385.0\n  out 3 0\n", 14, true},
      {"TX PCS, refclk_select 1", chain + "atom 8 172 top|txpcs\n  out 3 0\n  in 455 0 <- 2.385.0\n  p enum 49 1\n",
       8, true},
      {"TX PMA, clkin_select 3", chain + "atom 6 173 top|txpma\n  out 3 0\n  in 692 0 <- 13.22.0\n  p uint 228 3\n",
       6, true},
      {"another type", chain + "atom 11 2 top|other\n  in 12 0 <- 1.22.0\n  out 3 0\n", 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.atoms);
    EXPECT_EQ(visitor->check_hssi_clock_tree_source(atom(c.atom)), c.result);
  }
  // A transceiver PLL without the parameter after one with feedback 1.
  load(chain + "atom 15 168 top|pll2\n  out 22 0\n");
  EXPECT_TRUE(visitor->check_hssi_clock_tree_source(atom(1)));
  EXPECT_FALSE(visitor->check_hssi_clock_tree_source(atom(15)));
  // Illegal selections of the PCS and PMA.
  load(chain + "atom 8 172 top|txpcs\n  out 3 0\n  p enum 49 4\natom 6 173 top|txpma\n  out 3 0\n  p uint 228 9\n");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->check_hssi_clock_tree_source(atom(8)); }),
            "Unknown refclk_select value for HSSI_TX_PCS");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->check_hssi_clock_tree_source(atom(6)); }),
            "Unknown clkin_select value for HSSI_TX_PMA");
}

TEST_F(HssiClockSources, AutomaticClockSourceChecksItsArguments) {
  load(pll() + divider(2, "  in 762 0 <- 1.22.0\n  in 763 0\n"));
  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  visitor->get_hssi_automatic_clock_source(atom(2), atom(2)->get_input_term_by_type(DB_CLK0_IN, 0), source_atom,
                                           source_oterm);
  EXPECT_EQ(source_atom, atom(1));
  EXPECT_EQ(source_oterm, atom(1)->get_output_term_by_type(DB_CLOCK_OUT, 0));
  const struct {
    GNR_ATOM_NODE* atom;
    GNR_ATOM_ITERM* iterm;
    const char* error;
  } cases[] = {
      {nullptr, atom(2)->get_input_term_by_type(DB_CLK0_IN, 0), "gnr_node != NULL"},
      {atom(2), nullptr, "iterm != NULL"},
      {atom(2), atom(2)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(763), 0),
       "Unhandled case for determining automatic HSSI clock settings"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zep_internal_error_of([&] {
                visitor->get_hssi_automatic_clock_source(c.atom, c.iterm, source_atom, source_oterm);
              }),
              c.error);
  }
}

}  // namespace
