// The OSK family's internal-error and debug texts, exact, in one table: each row a design that
// reaches the text through a full build (the texts carrying names show the name the design
// gives the port), and the entry checks that only a direct call reaches.
#include <gtest/gtest.h>

#include "osk_test_support.h"
#include "zep_osk_visitor.h"

namespace {

// Source atom shared by many designs below. An input written "<- 1.3.0" reads atom 1, output type
// 3, index 0, so the id and the out line here must stay in step with those references.
const std::string kSrc = "atom 1 308 top|src\n  out 3 0\n";
// A PLL (atom 2) on atom 1 with one enable output that is also a clock output; `more` completes it.
std::string pll(const std::string& more) {
  // `more` goes between atom 2's own lines and the sink, so it can only hold lines that belong to
  // the PLL; extra sinks and name lines are appended by the caller after the result. A repeated
  // line replaces the earlier one. The "pll counter" row adds "pllint counter 112 0 7" after the 3
  // given here, and its expected text reports type 7. The "pll factor" row likewise replaces div 2
  // with div 0 to reach the zero check.
  return kSrc + "atom 2 298 top|pll\n  in 7 0 <- 1.3.0\n  out 112 0 use 112 22\n  pllout 22 0 div 2 mul 1 duty 50\n" +
         "  pllint counter 22 0 3 counter 112 0 3\n  fact primary_clock 0\n  fact phase_shift 112 0 0\n" + more +
         osk_sink(9, "2.112.0");
}
// Atom 2 with one input from atom 1 and output 14 read by atom 9. The rows step through its checks
// by adding terms: with nothing added the build stops at bit_slip_oterm, "out 43 118" moves it on
// to input_oterm, and "out 43 6" with the dpa fact moves it on to fifo_oterm.
std::string rx(const std::string& more) {
  return kSrc + "atom 2 301 top|rx\n  in 33 0 <- 1.3.0\n  out 14 0\n" + more + osk_sink(9, "2.14.0");
}
// Leaves the operation mode unset on purpose: ram("") is the row that expects "Unknown RAM
// operation mode". Every other row built with this helper adds a ram_flag fact (0 4 1 or 0 29 1)
// to get past that check and reach its own text.
std::string ram(const std::string& more) {
  // The width fact gives port A one bit. The port A byte-enable row needs another width and spells
  // out its whole design: 30 % 4 leaves 2, which breaks the divisibility rule. The port B row
  // keeps this helper and sets its own port to 6, where 6 % 4 also leaves 2.
  return kSrc + "atom 2 305 top|ram\n  out 41 0\n  fact ram_data_width 0 1\n" + more + osk_sink(9, "2.41.0");
}

// One design with the two outputs checked for it. The empty string means different things in the
// two text fields: an empty `error` is still compared, while an empty `debug` switches its check
// off.
struct TEXT_CASE {
  const char* what;
  std::string design;  // atoms on the OSK catalogue
  // Compared with the whole result of the build, not searched for within it. A row with ""
  // therefore demands that the build ends without an internal error, as the rows for synthesized
  // registers do.
  const char* error;   // the internal error, "" for none
  // May be set together with `error`: the "rx bit slip" row expects a warning printed before the
  // build stops on its internal error.
  const char* debug;   // a debug line the build prints, "" for none
};

class OskTexts : public ::testing::TestWithParam<TEXT_CASE> {};

// Runs one row as a complete build, so the text has to be reached through the normal walk over the
// design and not by calling a handler. Both checks are EXPECTs, so a row with a wrong error still
// reports whether its debug line appeared.
TEST_P(OskTexts, BuildReportsTheExactText) {
  const TEXT_CASE& c = GetParam();
  ZEP_FAMILY_HOST host(osk_design(c.design));
  // Clears after the host is constructed and before the build, so that lines from an earlier row
  // or from setting up the host can't satisfy the debug check.
  msg_clear_debug_lines();
  EXPECT_EQ(host.run_full(), c.error);
  // Tests the first character, so "" skips the check; the pointer itself must not be null.
  if (*c.debug) {
    // At least one, not exactly one: the row only claims that the text is printed, and a build may
    // print it more than once.
    EXPECT_GE(osk_debug_count(c.debug), 1u) << c.debug;
  }
}

// Atom 2 as an I/O atom whose output 7 has no reader. It sets no mode bit, which the "io mode" row
// relies on; the other rows add "bit 4" or "bit 5" to get past the mode check. The rows with "bit
// 5" add no sink and still reach their register texts.
const std::string kIo = "atom 2 304 top|io\n  out 7 0\n";

// A build stops at its first internal error, so each failing design must satisfy the checks that
// come before the one it aims at. The ddio rows show this: "out 40 0" fails is_registered(), and
// the same line with "reg" passes it and fails on the missing second register. When a handler
// gains an earlier check or its checks change order, rows may report a different text and need
// more lines in their design. Name lines supply the port names that appear in the texts, such as
// ODD or DLY.
INSTANTIATE_TEST_SUITE_P(
    Texts, OskTexts,
    ::testing::Values(
        // IO
        TEXT_CASE{"io mode", kIo + "  out 9 0\n" + osk_sink(9, "2.9.0"), "Unsupported IO mode", ""},
        TEXT_CASE{"observable with fanout", kIo + "  bit 4\n  out 43 0\n" + osk_sink(9, "2.43.0"),
                  "!io_oterm->has_fanout()", ""},
        TEXT_CASE{"io output 262", kIo + "  bit 4\n  out 262 0\n" + osk_sink(9, "2.262.0") + "name out 262 DLY\n",
                  "ERROR: Unsupported I/O output type DLY[0]", "ERROR: Unsupported I/O output type DLY[0]"},
        TEXT_CASE{"registered comb", kIo + "  bit 4\n  out 9 0 reg\n" + osk_sink(9, "2.9.0"),
                  "!comb_out_oterm->is_registered()", ""},
        TEXT_CASE{"gated dqs without register term", kIo + "  bit 4\n  fact gated_dqs 1\n  out 9 0\n" + osk_sink(9, "2.9.0"),
                  "reg_out_oterm != NULL", ""},
        TEXT_CASE{"unregistered input register", kIo + "  bit 4\n  out 10 0\n" + osk_sink(9, "2.10.0"),
                  "reg_out_oterm->is_registered()", ""},
        TEXT_CASE{"unregistered ddio", kIo + "  bit 4\n  out 40 0\n" + osk_sink(9, "2.40.0"),
                  "ddio_reg_out_oterm->is_registered()", ""},
        TEXT_CASE{"ddio without second register", kIo + "  bit 4\n  out 40 0 reg\n" + osk_sink(9, "2.40.0"),
                  "ddio_register_oterm != NULL", ""},
        TEXT_CASE{"registered dqs bus", kIo + "  bit 4\n  out 260 0 reg\n" + osk_sink(9, "2.260.0"),
                  "!dqs_bus_oterm->is_registered()", ""},
        TEXT_CASE{"oe register without term", kIo + "  bit 5\n  fact oe_register_mode 1\n", "oe0_reg_oterm != NULL", ""},
        TEXT_CASE{"output register without term", kIo + "  bit 5\n  fact output_register_mode 1\n",
                  "out0_reg_oterm != NULL", ""},
        TEXT_CASE{"second output register synthesized",
                  kIo + "  bit 5 26\n  fact output_register_mode 1\n  out 253 0 reg\n", "",
                  "Warning: NULL observable oterm for DB_OUTPUT1_DFF in OSK IO atom; synthesizing one for WEX."},
        TEXT_CASE{"oe1 register synthesized",
                  kIo + "  bit 5\n  fact oe_register_mode 1\n  fact extend_oe_disable 1\n  out 254 0 reg\n", "",
                  "Warning: NULL observable oterm for DB_OE1_DFF in OSK IO atom; synthesizing one for WEX."},
        // Register, DSP
        TEXT_CASE{"register output", "atom 2 1 top|ff\n  out 3 0 reg\n" + osk_sink(9, "2.3.0"), "otype == ::DB_REG_OUT",
                  ""},
        TEXT_CASE{"mult output", "atom 2 299 top|m\n  out 5 0\n" + osk_sink(9, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported MAC_MULT output type ODD", "ERROR: Unsupported MAC_MULT output type ODD"},
        TEXT_CASE{"mac out output", "atom 2 300 top|m\n  out 5 0\n" + osk_sink(9, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported MAC_OUT output type ODD", "ERROR: Unsupported MAC_OUT output type ODD"},
        TEXT_CASE{"feedback without a result bit",
                  "atom 2 300 top|m\n  bit 38\n  out 3 0\n  fact mac_out_width 3 2\n  fact mac_out_registered 3 1\n"
                  "  fact mac_out_clock 3 0\n  fact mac_out_clear 3 0\n" +
                      osk_sink(9, "2.3.0"),
                  "feedback_node != NULL && feedback_node->is_reg()", ""},
        // EC RAM
        TEXT_CASE{"ram input 89", ram("  fact ram_flag 0 4 1\n  in 89 0 <- 1.3.0\n"), "Unknown EC input type 89",
                  "Unknown EC input type 89"},
        TEXT_CASE{"ram mode", ram(""), "Unknown RAM operation mode", ""},
        TEXT_CASE{"byte enables of port A",
                  kSrc + "atom 2 305 top|ram\n  out 41 0\n  fact ram_data_width 0 30\n  fact ram_flag 0 4 1\n"
                         "  fact ram_byte_enable_width 0 4\n  in 171 0 <- 1.3.0\n" +
                      osk_sink(9, "2.41.0"),
                  "port_a_data_width % byte_enable_width == 0", ""},
        TEXT_CASE{"byte enables of port B",
                  ram("  fact ram_data_width 1 6\n  fact ram_flag 0 29 1\n  fact ram_byte_enable_width 1 4\n"
                      "  in 172 0 <- 1.3.0\n"),
                  "port_b_data_width % byte_enable_width == 0", ""},
        TEXT_CASE{"ram clock", ram("  fact ram_flag 0 4 1\n  fact ram_in_clock 81 7\n  in 81 0 <- 1.3.0\n"),
                  "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
                  "*dff_clock == ::DB_CLOCK1_EXTENSION",
                  ""},
        TEXT_CASE{"ram clock enable",
                  ram("  fact ram_flag 0 4 1\n  fact ram_in_clock 81 33\n  fact ram_in_clock_enable 81 8\n"
                      "  in 81 0 <- 1.3.0\n"),
                  "*dff_clock_enable == ::DB_CLOCK_ENABLE0 || *dff_clock_enable == ::DB_CLOCK_ENABLE1 || "
                  "*dff_clock_enable == ::DB_CLOCK_ENABLE0_EXTENSION || *dff_clock_enable == "
                  "::DB_CLOCK_ENABLE1_EXTENSION || *dff_clock_enable == ::DB_MAX_INPUT_PORT_TYPE",
                  ""},
        TEXT_CASE{"ram clear", ram("  fact ram_flag 0 4 1\n  fact ram_in_clear 81 6\n  in 81 0 <- 1.3.0\n"),
                  "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR0_EXTENSION || "
                  "*dff_clear == ::DB_CLEAR1_EXTENSION || *dff_clear == ::DB_MAX_INPUT_PORT_TYPE",
                  ""},
        TEXT_CASE{"ram output without clock", ram("  fact ram_flag 0 4 1\n  fact ram_flag 0 9 1\n") + "name out 41 Q\n",
                  "", "Warning: EC registered output Q has no clock"},
        TEXT_CASE{"ram observable register synthesized", ram("  fact ram_flag 0 4 1\n  in 81 0 <- 1.3.0\n") +
                                                             "name out 121 DATA_REG_\n",
                  "", "Warning: NULL oterm for observable input DFF DATA_REG_0"},
        // PLL
        TEXT_CASE{"pll without input clocks", kSrc + "atom 2 298 top|pll\n  out 22 0\n  fact primary_clock 0\n" +
                                                   osk_sink(9, "2.22.0"),
                  "primary_iterm != NULL", ""},
        TEXT_CASE{"pll output", pll("  out 5 0\n  fact inclk_period 0 10000\n") + osk_sink(8, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported PLL output type ODD", "ERROR: Unsupported PLL output type ODD"},
        TEXT_CASE{"pll counter", pll("  pllint counter 112 0 7\n  vco 4 1\n  fact inclk_period 0 10000\n"),
                  "ERROR: Unknown counter for ENABLE_OUT type 7", "ERROR: Unknown counter for ENABLE_OUT type 7"},
        TEXT_CASE{"pll factor", pll("  pllout 22 0 div 0 mul 1\n  vco 4 1\n  fact inclk_period 0 10000\n"),
                  "pll_clk_info.multiply_period_by != 0", ""},
        TEXT_CASE{"vco factor", pll("  vco 4 0\n  fact inclk_period 0 10000\n"),
                  "pll_external_params.get_vco_divide_by() != 0", ""},
        TEXT_CASE{"vco period", pll("  vco 1 4\n  fact inclk_period 0 10000\n"), "sclkout_period <= clkout_period", ""},
        TEXT_CASE{"pll clock output type",
                  kSrc + "atom 2 298 top|pll\n  in 7 0 <- 1.3.0\n  out 110 0 use 110 22\n  fact primary_clock 0\n"
                         "  fact inclk_period 0 10000\n" +
                      osk_sink(9, "2.110.0") + "name out 110 ENA\n",
                  "ERROR: Unsupported PLL clock output type ENA", "ERROR: Unsupported PLL clock output type ENA"},
        TEXT_CASE{"pll input period",
                  kSrc + "atom 2 298 top|pll\n  in 7 0 <- 1.3.0\n  out 22 0\n  pllout 22 0 div 1 mul 1 duty 50\n"
                         "  fact primary_clock 0\n" +
                      osk_sink(9, "2.22.0"),
                  "pll_clk_info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY", ""},
        TEXT_CASE{"pll output not analyzed",
                  pll("  vco 4 1\n  fact inclk_period 0 10000\n  out 13 0\n") + osk_sink(8, "2.13.0") + "name out 13 LOCK\n",
                  "", "Warning: PLL output port LOCK not timing analyzed"},
        // LVDS, remote update
        TEXT_CASE{"rx output", rx("  out 5 0\n") + osk_sink(8, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported LVDS_RX output type ODD", "ERROR: Unsupported LVDS_RX output type ODD"},
        TEXT_CASE{"rx clock edge", kSrc + "atom 2 301 top|rx\n  out 3 0\n" + osk_sink(9, "2.3.0"),
                  "enable_output_edge != NULL", ""},
        TEXT_CASE{"rx bit slip", rx(""), "bit_slip_oterm != NULL",
                  "Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_RX atom; synthesizing one for WEX."},
        TEXT_CASE{"rx input register", rx("  out 43 118\n"), "input_oterm != NULL", ""},
        TEXT_CASE{"rx fifo", rx("  out 43 118\n  out 43 6\n  fact dpa 1\n"), "fifo_oterm != NULL", ""},
        TEXT_CASE{"tx output", kSrc + "atom 2 302 top|tx\n  out 5 0\n" + osk_sink(9, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported LVDS_TX output type ODD", "Found constant TCCS = 11990"},
        TEXT_CASE{"tx load point unateness",
                  kSrc + "atom 2 302 top|tx\n  in 33 0 <- 1.3.0\n  out 3 0\n  arc ib 33 97 u 1 = 11605 11105\n" +
                      osk_sink(9, "2.3.0"),
                  "delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE",
                  "Warning: NULL observable oterm for DB_INPUT_DFF in OSK LVDS_TX atom; synthesizing one for WEX."},
        TEXT_CASE{"tx shift register synthesized",
                  kSrc + "atom 2 302 top|tx\n  in 33 0 <- 1.3.0\n  out 3 0\n  fact falling_clock_edge 1\n" +
                      osk_sink(9, "2.3.0"),
                  "", "Warning: NULL observable oterm for DB_SHIFT_DFF in OSK LVDS_TX atom; synthesizing one for WEX."},
        TEXT_CASE{"rublock output", "atom 2 309 top|ru\n  out 5 0\n" + osk_sink(9, "2.5.0") + "name out 5 ODD\n",
                  "ERROR: Unsupported RUBLOCK output type ODD[0]", "ERROR: Unsupported RUBLOCK output type ODD[0]"},
        // Clock control, DLL
        TEXT_CASE{"clkctrl output", "atom 2 306 top|cc\n  out 3 0\n" + osk_sink(9, "2.3.0"), "otype == DB_CLOCK_OUT", ""},
        TEXT_CASE{"clkctrl enable register", kSrc + "atom 2 306 top|cc\n  in 8 0 <- 1.3.0\n  out 22 0\n" +
                                                 osk_sink(9, "2.22.0"),
                  "oterm != NULL", ""},
        TEXT_CASE{"dll register", "atom 2 303 top|dll\n  out 346 0\n" + osk_sink(9, "2.346.0"), "ff_oterm != NULL", ""},
        TEXT_CASE{"dll observable with edge", "atom 2 303 top|dll\n  out 344 0\n  out 43 28\n" + osk_sink(9, "2.344.0"),
                  "original_visitor_wex_edge == NULL", ""},
        TEXT_CASE{"dll mode", "atom 2 303 top|dll\n  out 251 0\n  out 43 28\n  p enum 30 5\n" + osk_sink(9, "2.251.0"),
                  "Unsupported DLL delayctrlout_mode setting", ""},
        TEXT_CASE{"dll output", "atom 2 303 top|dll\n  out 5 0\n  out 43 28\n" + osk_sink(9, "2.5.0") + "name out 5 ODD\n",
                  "Unknown DLL output port type ODD", "Unknown DLL output port type ODD"}));

// Checks that only a direct call reaches: every handler's entry checks, and a PLL output visited
// with an edge but left without a node.
class OskDirect : public ::testing::Test {
 protected:
  // Only loads the design; no build is run, so the netlist starts without nodes and a test sees
  // just what its own calls create. Atom 2 has two outputs of type 22, of which index 0 feeds the
  // sink and index 1 feeds nothing. Atom 3 is an I/O atom with no reader on either output. The
  // period, factor and phase facts let a direct PLL visit run to its end instead of stopping on a
  // check from the table.
  OskDirect()
      : host(osk_design(kSrc + "atom 2 298 top|pll\n  in 7 0 <- 1.3.0\n  out 22 0\n  out 22 1\n"
                               "  pllout 22 0 div 1 mul 1 duty 50\n  vco 1 1\n  fact primary_clock 0\n"
                               "  fact inclk_period 0 10000\n  fact phase_shift 22 0 0\n" +
                        osk_sink(9, "2.22.0") + "atom 3 304 top|io\n  bit 4\n  out 7 0\n  out 9 0\n")) {
    // The handlers under test are members of ZEP_OSK_VISITOR, hence the downcast. It isn't checked
    // at run time, so the factory must really return that type.
    visitor = static_cast<ZEP_OSK_VISITOR*>(zep_make_osk_visitor(&host.args()));
  }
  // The destructor body runs before the members are destroyed, so the visitor goes while the host
  // whose args it was given still exists.
  ~OskDirect() override { zep_delete_visitor(visitor); }
  // Takes the same numbers as the design text: term(2, 22, 1) is the line "out 22 1" of atom 2.
  // The cast is needed because the lookup wants the enum type.
  GNR_ATOM_OTERM* term(uint32_t atom, int32_t type, int index = 0) {
    return host.atom(atom)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }
  ZEP_FAMILY_HOST host;
  ZEP_OSK_VISITOR* visitor = nullptr;
};

// Passes one null argument at a time, so the returned text shows which check fired. The edge is
// null throughout.
TEST_F(OskDirect, EntryChecksOfEveryHandler) {
  // This PLL atom and its term are also handed to the handlers of other atom kinds. That works
  // only while the null checks come before anything that depends on the kind of atom.
  GNR_ATOM_NODE* a = host.atom(2);
  GNR_ATOM_OTERM* t = term(2, 22);
  // One member-pointer type lets a single table drive all handlers with this signature. The
  // expected texts differ by row because each quotes the handler's own condition, with its
  // parameter name and its spelling of null.
  typedef void (ZEP_OSK_VISITOR::*VISIT)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*);
  const struct {
    VISIT visit;
    const char* no_atom;
    const char* no_term;
  } cases[] = {{&ZEP_OSK_VISITOR::visit_osk_lcell_comb, "gnr_node != 0", "oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_ff, "gnr_node != 0", "oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_io, "gnr_node != NULL", "io_oterm != NULL"},
               {&ZEP_OSK_VISITOR::visit_osk_mac_mult, "gnr_node != 0", "oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_mac_out, "gnr_node != 0", "mac_out_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_ec, "gnr_node != 0", "ec_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_clkctrl, "gnr_node != 0", "clock_out_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_lvds_rx, "gnr_node != 0", "original_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_lvds_tx, "gnr_node != 0", "original_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_dll, "gnr_node != 0", "original_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_rublock, "gnr_node != 0", "original_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_source_308, "gnr_node != 0", "original_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_source_310, "gnr_node != 0", "original_oterm != 0"},
               {&ZEP_OSK_VISITOR::visit_osk_source_311, "gnr_node != 0", "original_oterm != 0"}};
  for (const auto& c : cases) {
    ZEP_OSK_VISITOR* v = visitor;
    const VISIT visit = c.visit;
    // The parentheses around v->*visit are required, since a function call binds more tightly than
    // ->*.
    auto call = [v, visit](GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) { (v->*visit)(atom, oterm, nullptr); };
    EXPECT_EQ(zep_internal_error_of([&] { call(nullptr, t); }), c.no_atom);
    EXPECT_EQ(zep_internal_error_of([&] { call(a, nullptr); }), c.no_term);
  }
  // The PLL checks its term first and asks for its atom only in the primary-clock rule.
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_osk_pll(a, nullptr, nullptr); }), "original_oterm != 0");
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_osk_pll(nullptr, t, nullptr); }), "gnr_node != 0");
  // The checks must fire before anything is built; a node left over from any of the calls above
  // would show here.
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
}

TEST_F(OskDirect, PllOutputLeftWithoutNodeDropsItsEdge) {
  // Output (22, 1) has no fanout: building the PLL makes no node for it, and the edge waiting
  // on it goes with a warning, so that none is left without a source.
  RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  // Kept before the visit because the visit removes the edge. Afterwards the pointer must not be
  // used, and only a lookup by id can show that the edge is gone.
  const uint32_t id = edge->get_id();
  msg_clear_debug_lines();
  visitor->visit_osk_pll(host.atom(2), term(2, 22, 1), edge);
  // Exactly one warning, for index 1 only. The design has no name line for this output, so the
  // text carries the name OPORT_22 with the index behind it.
  EXPECT_EQ(osk_debug_count("Warning: Unsupported PLL output type OPORT_22[1]"), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(id), nullptr);
  // The visit was for index 1, yet the node of index 0 exists: one call builds the PLL's outputs
  // together, not just the term it was given.
  EXPECT_NE(host.onode(2, 22, 0), nullptr);
  host.expect_edges_without_source(1);  // the clock edge queued for the walk, not drained here
}

// The two calls differ only in the edge. Without one, a term that nobody reads needs no node and
// the handler returns quietly. With one, the edge would need a source node that isn't built, and
// the handler raises an internal error, where the PLL handler drops the edge with a warning.
TEST_F(OskDirect, IoTermWithoutFanoutBuildsNothingWithoutAnEdgeAndFailsWithOne) {
  visitor->visit_osk_io(host.atom(3), term(3, DB_COMB_OUT), nullptr);
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
  RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  host.expect_edges_without_source(1);  // the edge this test made for the call
  EXPECT_EQ(zep_internal_error_of([&] { visitor->visit_osk_io(host.atom(3), term(3, DB_COMB_OUT), edge); }),
            "original_visitor_wex_edge == NULL");
  // The failing call must not leave a partly built atom behind either.
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
}

}  // namespace
