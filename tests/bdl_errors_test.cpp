// The BDL family's internal errors and debug texts, exact: designs that reach each through the
// export, direct calls for the checks no design can reach (a missing argument, a pin dispatched
// past the routing), and the debug texts a run prints.
#include <gtest/gtest.h>

#include <functional>

#include "bdl_test_support.h"
#include "jov_cfg_ini/jov_cfg_ini.h"

namespace {

// Atoms 1 and 2 are the signal sources of every design here: an input is tied to one of them with
// `<- 1.9.0`, read as atom 1, output type 9, index 0. Atoms added by a test therefore take ids
// from 3 up.
const std::string kPins = "atom 1 11 top|a\n  bit 4\n  out 7 0\n  out 9 0\natom 2 11 top|b\n  bit 4\n  out 7 0\n  out 9 0\n";
// A load (atom 90, made first so that its visit reaches the atom under test with an edge) of
// the output `source`.
std::string load(const char* source) {
  // Atom 90 reads `source` and atom 91 reads output 9 of atom 90, so a chain runs from the atom
  // under test to a pin. For `3.102.0` the input line becomes `in 12 0 <- 3.102.0`. A case must
  // not reuse the ids 90 and 91 for its own atoms.
  return std::string("atom 90 10 top|load\n  in 12 0 <- ") + source + "\n  out 9 0\natom 91 11 top|q\n  bit 5\n  out 7 0\n"
         "  in 19 0 <- 90.9.0\n";
}

// One row of the error table: a design and the error its run has to end in. Neighbouring rows
// often differ by a single fact. The cdr rows, for example, set three of four facts and leave out
// the one under test: without second_clock_period the multiplier is zero, without divide_factor
// the divisor is.
struct ERROR_CASE {
  // Also the gtest name of the case, so it has to be unique in the table and made of letters,
  // digits and underscores; gtest aborts at start-up on a duplicate or on other characters.
  const char* name;
  // Appended after the load and the two pins. Lines such as `in`, `out` and `fact` belong to the
  // atom line above them, while a `name out` line may stand ahead of the atom.
  std::string atoms;
  // The output chosen decides which check is met. With the same kMacOut, reading 3.3.0 without a
  // mode bit stops at the missing mode, while bit 30 and 3.102.0 get past the mode and stop at the
  // wrong output.
  const char* driven;  // the output of atom 3 that the load reads
  // Compared whole, so spacing and punctuation count. Many of these texts are the failed condition
  // itself; renaming a variable or regrouping such a condition changes the text, and the row has
  // to follow.
  const char* text;
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ERROR_CASE. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const ERROR_CASE& c, std::ostream* os) { *os << c.name; }

// Holds no state. Each case builds its own host in the test body, so a run that ended in an error
// leaves nothing behind in the fixture for the next one.
class BdlError : public ::testing::TestWithParam<ERROR_CASE> {};

TEST_P(BdlError, IsReportedWithItsText) {
  // The load comes first in the text although it names atom 3, which is declared later; references
  // to atoms further down are thus part of what these designs rely on.
  ZEP_FAMILY_HOST host(bdl_design(load(GetParam().driven) + kPins + GetParam().atoms, true));
  // A run without an error returns an empty string, so a design that no longer reaches its check
  // fails here instead of passing unnoticed.
  EXPECT_EQ(host.run_full(), GetParam().text);
}

// This string and the two after it must stay above kErrors. They are initialised at run time in
// the order of definition, and kErrors concatenates them while it is being built; below it, they
// would be read before they are constructed. The string has outputs 3 and 102 but no 9, so its
// cases read 3.3.0 or 3.102.0, or add an output such as 148.
const std::string kMacOut = "  fact mac_in_width 12 1\n  fact mac_out_width 3 1\n  in 12 0 <- 1.9.0\n  out 3 0\n  out 102 0\n";
// Shared by two cases that both read output 9. Without a ram_flag the run stops at the missing
// mode; with `ram_flag 0 1 1` the mode is accepted and the same output is then rejected by its
// type.
const std::string kRam = "  fact ram_data_width 0 1\n  fact ram_address_width 0 1\n  out 41 0\n  out 9 0\n";
// Gives each period and factor a value other than zero, so that the clock checks pass and the run
// gets as far as the FIFO enables. The multiplier comes from the second period over the fast one,
// here 800 / 400 = 2. Outputs 237 and 238 are left out, which is what the two enable cases need.
const std::string kCdr = "  fact fast_clk_period 400\n  fact second_clock_period 800\n  fact divide_factor 1\n"
                         "  fact input_clock_period 8000\n  in 198 0 <- 1.9.0\n  out 243 0\n  out 9 0\n";

// Every case's atom 3 has the output 9 that the load reads.
const ERROR_CASE kErrors[] = {
    // IO, DDIO and Brimot pins
    {"io_without_direction", "atom 3 11 top|p\n  out 7 0\n  out 9 0\n", "3.9.0", "Unsupported IO"},
    {"io_output_register_without_its_term", "atom 3 11 top|p\n  bit 5\n  fact output_register_mode 1\n  out 7 0\n  out 9 0\n", "3.9.0",
     "(out_reg_used && (out_reg_oterm != 0)) || (!out_reg_used && (out_reg_oterm == 0))"},
    {"ddio_output_register_without_its_term",
     "atom 3 11 top|p\n  bit 5 25\n  fact output_register_mode 1\n  out 7 0\n  out 9 0\n", "3.9.0",
     "(out_reg_used && (out0_reg_oterm != 0)) || (!out_reg_used && (out0_reg_oterm == 0))"},
    {"io_input_register_term_without_its_mode", "atom 3 11 top|p\n  bit 4\n  out 7 0\n  out 9 0\n  out 43 17\n", "3.9.0",
     "(in_reg_used && (in_reg_oterm != 0)) || (!in_reg_used && (in_reg_oterm == 0))"},
    {"io_oe_register_without_its_term", "atom 3 11 top|p\n  bit 5\n  fact oe_register_mode 1\n  out 7 0\n  out 9 0\n", "3.9.0",
     "(oe_reg_used && (oe_reg_oterm != 0)) || (!oe_reg_used && (oe_reg_oterm == 0))"},
    {"io_without_pad", "atom 3 11 top|p\n  bit 4\n  out 9 0\n", "3.9.0", "pad_oterm != 0"},
    {"ddio_without_pad", "atom 3 11 top|p\n  bit 4 24\n  out 9 0\n", "3.9.0", "pin_node != 0"},
    {"ddio_registered_dqs_output", "atom 3 11 top|p\n  bit 4 24\n  out 7 0\n  out 9 0\n  out 256 0 reg\n", "3.9.0",
     "dqsundelayed_oterm == NULL || !dqsundelayed_oterm->is_registered()"},
    {"input_register_without_a_registered_output",
     "atom 3 11 top|p\n  bit 4\n  fact input_register_mode 1\n  out 7 0\n  out 9 0\n  out 43 17\n", "3.9.0",
     "data0_registered || data1_registered"},
    {"ddio_output_without_output_register", "atom 3 11 top|p\n  bit 5 25\n  out 7 0\n  out 9 0\n", "3.9.0", "out_reg_used"},
    {"ddio_extended_oe_without_oe_register",
     "atom 3 11 top|p\n  bit 5 25\n  fact output_register_mode 1\n  fact extend_oe_disable 1\n  out 7 0\n  out 9 0\n"
     "  out 43 21\n", "3.9.0",
     "oe_reg_oterm->get_instance_name() != 0"},
    {"oe_register_without_its_path_to_the_pad",
     "atom 3 11 top|p\n  bit 5\n  fact oe_register_mode 1\n  arc bo 25 7 = illegal illegal\n  out 7 0\n  out 9 0\n"
     "  out 43 24\n", "3.9.0",
     "new_oe_edge != NULL"},
    {"io_data_output_without_its_path", "atom 3 11 top|p\n  bit 4\n  arc io 23 9 = illegal illegal\n  out 7 0\n  out 9 0\n", "3.9.0",
     "data0_edge != 0"},
    {"brimot_data_output_without_its_path",
     "atom 3 12 top|p\n  bit 4\n  arc io 23 9 = illegal illegal\n  out 7 0\n  out 9 0\n", "3.9.0", "new_comb_out_edge != 0"},
    // DSP
    {"multiplier_observable_output_visited", "atom 3 13 top|m\n  out 138 0\n  out 9 0\n", "3.138.0",
     "Brandul Multiplier - Unsupported oterm"},
    {"output_stage_without_mode", "atom 3 14 top|m\n" + kMacOut, "3.3.0", "Brandul Out - Unsupproted mode"},
    {"output_only_other_output", "atom 3 14 top|m\n  bit 30\n" + kMacOut, "3.102.0",
     "Brandul Out in OUTPUT_ONLY mode, but oterm is different from DATA_OUT"},
    {"accumulator_other_output", "atom 3 14 top|m\n  bit 31\n" + kMacOut + "  out 148 0\n", "3.148.0",
     "Brandul Out in ACCUMULATOR mode, but oterm is different from DATA_OUT or OVERFLOW"},
    {"adder_other_output", "atom 3 14 top|m\n  bit 33\n" + kMacOut, "3.102.0",
     "Brandul Out in ONE(TWO) LEVEL ADDER mode, but oterm is different from DATA_OUT"},
    {"multiply_36_other_output", "atom 3 14 top|m\n  bit 37\n" + kMacOut, "3.102.0",
     "Brandul Out in MULTIPLY 36 BIT mode, but oterm is different from DATA_OUT"},
    {"accumulator_registered_data_a", "atom 3 14 top|m\n  bit 31\n  fact mac_in_registered 12 1\n  out 3 0\n", "3.3.0",
     "!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_A))"},
    {"adder_registered_data_b", "atom 3 14 top|m\n  bit 33\n  fact mac_in_registered 13 1\n  out 3 0\n", "3.3.0",
     "!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_B))"},
    {"two_level_adder_registered_data_c", "atom 3 14 top|m\n  bit 35\n  fact mac_in_registered 14 1\n  out 3 0\n", "3.3.0",
     "!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_C))"},
    {"multiply_36_registered_data_d", "atom 3 14 top|m\n  bit 37\n  fact mac_in_registered 15 1\n  out 3 0\n", "3.3.0",
     "!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_D))"},
    // RAM
    {"ram_without_mode", "atom 3 15 top|r\n" + kRam, "3.9.0", "Unsupported BRANDUL RAM"},
    {"ram_other_output", "atom 3 15 top|r\n  fact ram_flag 0 1 1\n" + kRam, "3.9.0", "Bad BRANDUL EC oterm type"},
    {"ram_output_beyond_its_width", "atom 3 15 top|r\n  fact ram_flag 0 1 1\n  fact ram_data_width 0 1\n  out 41 1\n", "3.41.1",
     "bit_index < nodes.size()"},
    {"ram_data_in_a_without_its_flag",
     "atom 3 15 top|r\n  fact ram_flag 0 1 1\n  fact ram_data_width 0 1\n  in 81 0 <- 1.9.0\n  out 41 0\n", "3.41.0",
     "gnr_node->ram_mode_is(::GNR_RAM_REG_DATA_IN, GNR_RAM_PORT_A)"},
    {"ram_data_in_b_without_its_flag",
     "atom 3 15 top|r\n  fact ram_flag 0 1 1\n  fact ram_data_width 0 1\n  in 93 0 <- 1.9.0\n  out 41 0\n", "3.41.0",
     "gnr_node->ram_mode_is(::GNR_RAM_REG_DATA_IN, GNR_RAM_PORT_B)"},
    {"ram_byte_enable_a_without_its_flag",
     "atom 3 15 top|r\n  fact ram_flag 0 1 1\n  fact ram_data_width 0 1\n  in 171 0 <- 1.9.0\n  out 41 0\n", "3.41.0",
     "gnr_node->ram_mode_is(::GNR_RAM_REG_BYTE_ENABLE, GNR_RAM_PORT_A)"},
    {"ram_byte_enable_b_without_its_flag",
     "atom 3 15 top|r\n  fact ram_flag 0 1 1\n  fact ram_data_width 0 1\n  in 172 0 <- 1.9.0\n  out 41 0\n", "3.41.0",
     "gnr_node->ram_mode_is(::GNR_RAM_REG_BYTE_ENABLE, GNR_RAM_PORT_B)"},
    {"ram_write_enable_a_without_its_flag",
     "atom 3 15 top|r\n  fact ram_flag 0 4 1\n  fact ram_data_width 0 1\n  in 88 0 <- 1.9.0\n  out 41 0\n", "3.41.0",
     "gnr_node->ram_mode_is(::GNR_RAM_REG_WRITE_ENABLE, GNR_RAM_PORT_A)"},
    {"ram_read_enable_b_without_its_flag",
     "atom 3 15 top|r\n  fact ram_flag 0 3 1\n  fact ram_data_width 0 1\n  in 101 0 <- 1.9.0\n  out 41 0\n", "3.41.0",
     "gnr_node->ram_mode_is(::GNR_RAM_REG_READ_ENABLE_WRITE_ENABLE, GNR_RAM_PORT_B)"},
    // PLL
    {"pll_without_its_primary_input_clock", "atom 3 16 top|p\n  fact primary_clock 1\n  in 7 0 <- 1.9.0\n  out 22 0\n", "3.22.0",
     "iterm != 0"},
    {"pll_output_divide_by_zero",
     "atom 3 16 top|p\n  fact primary_clock 0\n  pllout 22 0 div 0 mul 1 phase 0\n  in 7 0 <- 1.9.0\n  out 22 0\n", "3.22.0",
     "multiply_period_by != 0"},
    {"pll_output_multiply_by_zero",
     "atom 3 16 top|p\n  fact primary_clock 0\n  pllout 22 0 div 1 mul 0 phase 0\n  in 7 0 <- 1.9.0\n  out 22 0\n", "3.22.0",
     "divide_period_by != 0"},
    // LVDS
    {"lvds_tx_enable_not_connected", "atom 3 18 top|t\n  in 33 0 <- 1.9.0\n  in 186 0\n  out 3 0\n", "3.3.0",
     "enable_iterm_is_connected"},
    {"lvds_tx_enable_term_missing", "atom 3 18 top|t\n  in 33 0 <- 1.9.0\n  out 3 0\n", "3.3.0", "enable_iterm != 0"},
    {"lvds_tx_clock_term_missing", "atom 3 18 top|t\n  in 185 0 <- 2.9.0\n  out 3 0\n", "3.3.0", "clock0_iterm != 0"},
    {"lvds_rx_enable_not_connected", "atom 3 17 top|r\n  in 33 0 <- 1.9.0\n  in 185 0\n  in 186 0\n  out 13 0\n  out 3 0\n", "3.3.0",
     "enable_iterm->is_connected()"},
    {"lvds_rx_enable_term_missing", "atom 3 17 top|r\n  in 33 0 <- 1.9.0\n  out 13 0\n  out 3 0\n", "3.3.0",
     "enable_iterm != NULL"},
    // Transceiver receiver and FIFO
    {"cdr_without_recovered_clock", "atom 3 19 top|c\n  out 3 0\n", "3.3.0", "observable_oterm != 0"},
    {"cdr_fast_clock_period_zero", "atom 3 19 top|c\n  out 243 0\n  out 3 0\n", "3.3.0", "gnr_node->get_fast_clk_period() != 0"},
    {"cdr_input_clock_period_missing",
     "atom 3 19 top|c\n  fact fast_clk_period 400\n  fact divide_factor 1\n  fact second_clock_period 800\n"
     "  out 243 0\n  out 9 0\n", "3.9.0",
     "pll_clk_info.get_in_clk_period(new_clk_edge) != GNR_ILLEGAL_KVS_DELAY"},
    {"cdr_multiplier_zero",
     "atom 3 19 top|c\n  fact fast_clk_period 400\n  fact divide_factor 1\n  fact input_clock_period 8000\n"
     "  out 243 0\n  out 9 0\n", "3.9.0",
     "pll_clk_info.multiply_period_by != 0"},
    {"cdr_divide_factor_zero",
     "atom 3 19 top|c\n  fact fast_clk_period 400\n  fact second_clock_period 800\n  fact input_clock_period 8000\n"
     "  out 243 0\n  out 9 0\n", "3.9.0",
     "pll_clk_info.divide_period_by != 0"},
    {"cdr_rate_match_without_its_clock_input",
     "atom 3 19 top|c\n  fact flag_word 16\n  fact rate_matcher_word 1\n  out 243 0\n  out 22 0\n", "3.22.0", "iterm != 0"},
    {"cdr_read_enable_without_its_register_output", "atom 3 19 top|c\n  fact generic_fifo_mode 1\n  in 44 0 <- 2.9.0\n" + kCdr, "3.9.0",
     "re_observable_oterm != 0"},
    {"cdr_write_enable_without_its_register_output", "atom 3 19 top|c\n  fact generic_fifo_mode 1\n  in 32 0 <- 2.9.0\n" + kCdr, "3.9.0",
     "we_observable_oterm != 0"},
    {"fifo_input_without_its_register_output", "atom 3 20 top|f\n  in 19 0 <- 1.9.0\n  out 9 0\n", "3.9.0", "observable_oterm != 0"},
    // Galvorn
    {"galvorn_io_without_direction", "atom 3 8 top|p\n  out 7 0\n  out 9 0\n", "3.9.0", "Unsupported IO mode"},
    {"galvorn_output_pin_visited_through_its_combinational_output",
     "name out 9 COMB_OUT\natom 3 8 top|p\n  bit 5\n  out 7 0\n  out 9 0\n", "3.9.0", "ERROR: Unsupported I/O output type COMB_OUT[0]"},
    {"galvorn_second_pad_output", "atom 3 8 top|p\n  bit 4\n  out 7 0\n  out 7 1\n", "3.7.1", "pad_oterm == io_oterm"},
    {"galvorn_registered_combinational_output", "atom 3 8 top|p\n  bit 4\n  out 7 0\n  out 9 0 reg\n", "3.9.0",
     "!comb_out_oterm->is_registered()"},
    {"unvm_without_address_register", "atom 3 9 top|u\n  out 342 0\n", "3.342.0", "addr_reg_oterm != NULL"},
    {"unvm_address_register_output_connected", "atom 3 9 top|u\n  out 351 0\n", "3.351.0",
     "ERROR: Unsupported UNVM output type OPORT_351"},
};

// The lambda turns a row's name into the last part of the test name, as in
// Cases/BdlError.IsReportedWithItsText/io_without_pad, so one row can be run alone with a filter.
// Without it the cases would carry only their index.
INSTANTIATE_TEST_SUITE_P(Cases, BdlError, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ERROR_CASE>& i) { return std::string(i.param.name); });

// The texts that a formatted error prints before it reports it, and the debug texts of a run.
TEST(BdlDebugTexts, PrintedTextsOfARunAndOfTheFormattedErrors) {
  // Here `error` and `text` are separate because most rows print a message and still finish: they
  // expect an empty error. The first two rows expect the same words twice, once as the run's
  // result and once among the debug texts.
  struct CASE {
    const char* name;
    std::string atoms;
    const char* driven;
    const char* error;  // "" for none
    const char* text;   // printed
  } cases[] = {
      {"galvorn_unsupported_output", "name out 9 COMB_OUT\natom 3 8 top|p\n  bit 5\n  out 7 0\n  out 9 0\n",
       "3.9.0", "ERROR: Unsupported I/O output type COMB_OUT[0]", "ERROR: Unsupported I/O output type COMB_OUT[0]"},
      {"unvm_unsupported_output", "atom 3 9 top|u\n  out 351 0\n", "3.351.0", "ERROR: Unsupported UNVM output type OPORT_351",
       "ERROR: Unsupported UNVM output type OPORT_351"},
      {"tccs", "atom 3 18 top|t\n  tv 575 321\n  fact bypass_serializer 1\n  in 33 0 <- 1.9.0\n  out 3 0\n", "3.3.0", "",
       "Found constant TCCS = 321"},
      {"dqs_without_its_row", "atom 3 11 top|p\n  bit 4 24\n  arc io 23 256 = illegal illegal\n  out 7 0\n  out 256 0\n",
       "3.256.0", "", "Warning: DAT support for PAD_INPUT->DQS_UNDELAYED_OUT not detected!  No RBQ edge added for it."},
      {"read_during_write", "atom 3 15 top|r\n  fact ram_flag 0 4 1\n  fact ram_data_width 0 1\n  out 41 0\n", "3.41.0", "",
       "Connecting read during write edges"},
      {"data_out_register_without_clock",
       "flag verbose 1\natom 3 15 top|r\n  fact ram_flag 0 1 1\n  fact ram_flag 0 9 1\n  fact ram_data_width 0 1\n"
       "  out 41 0\n",
       "3.41.0", "", "Data out register has no clock"},
      {"re_register_without_clock",
       "flag verbose 1\natom 3 15 top|r\n  fact ram_flag 0 3 1\n  fact ram_flag 1 13 1\n  fact ram_data_width 0 1\n"
       "  in 101 0 <- 1.9.0\n  out 41 0\n  out 120 0\n",
       "3.41.0", "", "RE register has no clock"},
      {"we_register_without_clock",
       "flag verbose 1\natom 3 15 top|r\n  fact ram_flag 0 4 1\n  fact ram_flag 0 12 1\n  fact ram_data_width 0 1\n"
       "  in 88 0 <- 1.9.0\n  out 41 0\n  out 117 0\n",
       "3.41.0", "", "WE register has no clock"},
      {"untimed_output", "atom 3 26 top|u\n  out 9 0\n", "3.9.0", "",
       "Dropping the interconnect edge 1: output OPORT_9[0] of atom 3 has no timing node"},
  };
  // A new host for each row keeps atoms and flags apart; `flag verbose 1` in one design does not
  // carry over to the next through the host.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ZEP_FAMILY_HOST host(bdl_design(load(c.driven) + kPins + c.atoms, true));
    // The debug lines are not held by the host, so those of the previous row would still be there.
    // Clearing after the host is built and before the run limits the count to what this run
    // prints.
    msg_clear_debug_lines();
    EXPECT_EQ(host.run_full(), c.error);
    // Exactly one: a message that is missing fails, and so does one that is printed for each bit
    // or each visit.
    EXPECT_EQ(count_text(debug_texts(), c.text), 1);
  }
  // Without the verbose flag the no-clock texts stay silent.
  ZEP_FAMILY_HOST quiet(bdl_design(load("3.41.0") + kPins +
                                   "atom 3 15 top|r\n  fact ram_flag 0 1 1\n  fact ram_flag 0 9 1\n"
                                   "  fact ram_data_width 0 1\n  out 41 0\n"));
  msg_clear_debug_lines();
  // The empty result shows that the run went to its end, so the silence checked next is not the
  // effect of an early stop.
  EXPECT_EQ(quiet.run_full(), "");
  // The design is that of data_out_register_without_clock without its `flag verbose 1` line. Zero
  // is meaningful only because that row proves the same RAM prints the text once when the flag is
  // set.
  EXPECT_EQ(count_text(debug_texts(), "Data out register has no clock"), 0);
}

// Checks no design reaches through the export: a visit without its visited term, a DDIO visit
// of a pin without DDIO bits, a receiver without output terms, a virtual pin's direction flags.
TEST(BdlDirectCalls, ArgumentChecksAndPathsPastTheRouting) {
  // One atom for each kind of visit, prepared so that a single check fails. Atom 3 has bit 4 but
  // neither 24 nor 25, so it is no DDIO pin. Atom 4 has no outputs. Atom 7 has only the
  // accumulator's bit 31, so the builders for the other output-stage modes refuse it. run_full is
  // not called; the visitor works on the atoms directly.
  ZEP_FAMILY_HOST host(bdl_design(kPins +
                                  "atom 3 11 top|p\n  bit 4\n  out 7 0\n  out 9 0\n"
                                  "atom 4 17 top|r\n  in 33 0 <- 1.9.0\n"
                                  "atom 5 10 top|v\n  bit 41\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                                  "atom 6 13 top|m\natom 7 14 top|o\n  bit 31\natom 8 15 top|e\natom 9 16 top|l\n"
                                  "atom 10 18 top|t\natom 11 19 top|c\natom 12 20 top|f\natom 13 24 top|g\n"
                                  "atom 14 21 top|s21\natom 15 23 top|s23\n"
                                  "atom 16 8 top|i\natom 17 9 top|u\n",
                                  true));
  BDL_VISITOR_HOLDER v(host);
  auto as = [&](uint32_t id) { return host.atom(id); };
  // A term that is not null, for the calls that must get past the term check. It belongs to atom 3
  // but is passed along with atoms 4 and 7 too, which works because the expected check fails
  // before anything else about the term is reported.
  GNR_ATOM_OTERM* pad = as(3)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(7), 0);
  struct CALL {
    const char* name;
    // The lambdas capture the visitor, the `as` helper and `pad` by reference, so they may be
    // called only while this test's locals are alive, as the loop below does.
    std::function<void()> call;
    // The whole text of the condition, with its spacing: the adder row has no space before its
    // first `||`, and adding one would make the comparison fail.
    const char* text;
  } calls[] = {
      {"lcell", [&] { v->visit_bdl_lcell(as(5), nullptr, nullptr); }, "oterm != 0"},
      {"io", [&] { v->visit_bdl_io(as(3)->cast_to_atom_type_T<GNR_ATOM_BDL_IO>(), nullptr, nullptr); }, "visitor_oterm != 0"},
      {"ddio_without_ddio_bits", [&] { v->visit_bdl_ddio_io(as(3)->cast_to_atom_type_T<GNR_ATOM_BDL_IO>(), pad, nullptr); },
       "ddio_input || ddio_output || ddio_bidir"},
      {"brimot", [&] { v->visit_brimot_io(nullptr, pad, nullptr); }, "gnr_node != 0"},
      {"mac_mult", [&] { v->visit_bdl_mac_mult(as(6), nullptr, nullptr); }, "oterm != 0"},
      {"mac_out", [&] { v->visit_bdl_mac_out(nullptr, nullptr, nullptr); }, "gnr_node != 0"},
      {"accumulator", [&] { v->build_mac_out_accumulator(as(7), nullptr, nullptr); }, "oterm != 0"},
      {"accumulator_without_its_bit", [&] { v->build_mac_out_output_only(as(7), pad, nullptr); },
       "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_OUTPUT_ONLY)"},
      {"adder_without_its_bit", [&] { v->build_mac_out_adder(as(7), pad, nullptr); },
       "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_ONE_LEVEL_ADDER)|| gnr_mac_out_node->test_bit(GNR_ATOM_BITS_TWO_LEVEL_ADDER)"},
      {"multiply_36_without_its_bit", [&] { v->build_mac_out_multiply_36bit(as(7), pad, nullptr); },
       "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_MULTIPLY_36_BIT)"},
      {"ram", [&] { v->visit_bdl_ec(as(8)->cast_to_atom_type_T<GNR_ATOM_BDL_EC>(), nullptr, nullptr); },
       "(oterm != 0) && (gnr_node != 0)"},
      {"pll", [&] { v->visit_bdl_pll(as(9)->cast_to_atom_type_T<GNR_ATOM_BDL_PLL>(), nullptr, nullptr); },
       "original_oterm != 0"},
      {"lvds_tx", [&] { v->visit_bdl_lvds_tx(as(10)->cast_to_atom_type_T<GNR_ATOM_BDL_LVDS_TX>(), nullptr, nullptr); },
       "original_oterm != 0"},
      {"lvds_rx", [&] { v->visit_bdl_lvds_rx(nullptr, nullptr, nullptr); }, "gnr_node != 0"},
      {"lvds_rx_without_outputs",
       [&] { v->build_lvds_rx_no_dpa(as(4)->cast_to_atom_type_T<GNR_ATOM_BDL_LVDS_RX>(), pad, nullptr); },
       "shift_oterm != 0"},
      {"cdr", [&] { v->visit_bdl_cdr_rx(as(11)->cast_to_atom_type_T<GNR_ATOM_BDL_CDR_RX>(), nullptr, nullptr); },
       "(original_oterm != 0) && (gnr_node != 0)"},
      {"fifo", [&] { v->visit_bdl_phase_comp_fifo(as(12), nullptr, nullptr); }, "(original_oterm != 0) && (gnr_node != 0)"},
      {"register_block", [&] { v->visit_bdl_register_block(as(13), nullptr, nullptr); },
       "(original_oterm != 0) && (gnr_node != 0)"},
      {"source_21", [&] { v->visit_bdl_source_21(as(14), nullptr, nullptr); }, "(original_oterm != 0) && (gnr_node != 0)"},
      {"source_23", [&] { v->visit_bdl_source_23(as(15), nullptr, nullptr); }, "(original_oterm != 0) && (gnr_node != 0)"},
      {"galvorn_io", [&] { v->visit_galvorn_io(nullptr, pad, nullptr); }, "gnr_node != NULL"},
      {"galvorn_io_term", [&] { v->visit_galvorn_io(as(16), nullptr, nullptr); }, "io_oterm != NULL"},
      {"galvorn_unvm", [&] { v->visit_galvorn_unvm(as(17), nullptr, nullptr); }, "original_oterm != NULL"},
      {"register_inputs", [&] { v->build_lcell_register_inputs(as(5), nullptr, false); }, "new_node != 0"},
  };
  // The calls share one host and one visitor, so each of them must leave both usable after its
  // error. Streaming the name tells the rows apart, since several expect the same text, such as
  // `oterm != 0`.
  for (const CALL& c : calls) EXPECT_EQ(zep_internal_error_of(c.call), c.text) << c.name;

  // A virtual pin whose preferred output's name says neither direction: the text, no flag.
  msg_clear_debug_lines();
  // Atom 5 has bit 41, which makes it the virtual pin, and no `flags` line, so its output's name
  // carries no direction.
  GNR_ATOM_OTERM* vout = as(5)->get_output_term_by_type(DB_COMB_OUT, 0);
  // An empty result: the unknown direction is only reported as a debug text, and the visit goes on
  // to its end.
  EXPECT_EQ(zep_internal_error_of([&] { v->visit_bdl_lcell(as(5), vout, nullptr); }), "");
  EXPECT_EQ(count_text(debug_texts(), "Found a virtual pin without input/output flags on the preferred iname!!!"), 1);
  // The two lowest bits hold the direction: 0x1 for input, 0x2 for output, both for a
  // bidirectional pin. The mask leaves other node flags out of the comparison.
  EXPECT_EQ(host.onode(5, DB_COMB_OUT)->get_flags() & 0x3u, 0u);
}

// A virtual pin's direction comes from its preferred output's name flags.
TEST(BdlDirectCalls, VirtualPinDirectionFromTheNameFlags) {
  // The name flags and the node flags use different bits: 4 on the name becomes 0x1 on the node,
  // and 8 becomes 0x2. Without either, as for atom 5 in the test above, the node gets 0.
  for (uint32_t flags : {4u, 8u}) {
    ZEP_FAMILY_HOST host(bdl_design(kPins + "atom 5 10 top|v\n  bit 41\n  flags " + std::to_string(flags) +
                                    "\n  in 12 0 <- 1.9.0\n  out 9 0\n"));
    BDL_VISITOR_HOLDER v(host);
    // The output's node is looked up after this direct visit, without a run of the whole export,
    // so the flags come from visit_bdl_lcell alone.
    v->visit_bdl_lcell(host.atom(5), host.atom(5)->get_output_term_by_type(DB_COMB_OUT, 0), nullptr);
    EXPECT_EQ(host.onode(5, DB_COMB_OUT)->get_flags() & 0x3u, flags == 4u ? 0x1u : 0x2u);
  }
}

}  // namespace
