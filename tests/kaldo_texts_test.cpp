// The error and debug texts of the Kaldo family's logic, configuration-tap and IO handlers,
// exact, each from the smallest design that shows it.
#include <gtest/gtest.h>

#include "db_cut/db_cut.h"
#include "kaldo_test_support.h"

namespace {

// Runs a table of tiny designs, each of which must give one exact error text, one debug line, or
// both. The string helpers put the block under test at atom 2, with the source, where one is
// needed, at atom 1 and an output buffer and pad behind the block so that the walk reaches it. For
// each case the loop loads a new host and either does a full build or runs the case's own call,
// then compares the answer and searches the debug lines. Calls serve what a plain build of the
// text cannot show, such as a waiting edge handed to an unread term or a fact removed after
// loading.
const char* const k_source = "atom 1 261 top|src\n  out 3 0\n";

// An output buffer (atom `id`) reading `source` and its pad.
std::string reader(uint32_t id, const std::string& source) {
  // Takes two atom ids, the buffer at `id` and the pad at `id` + 1. The helpers below use
  // reader(3, ...), which fills atoms 3 and 4, so a second reader in the same design starts at 5.
  const std::string a = std::to_string(id);
  // The signal runs from `source` into the buffer's term 9, out of its term 114 and into the pad's
  // term 117. The pad's enum 17 is 0 here; the reserved-pad cases write their own pad with 2.
  return "atom " + a + " 255 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 257 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// A block of `type` with one output of `out` read by a reader.
std::string block(int32_t type, int32_t out, const std::string& lines = "") {
  // Atom 1 is not part of this text, so a case whose `lines` read 1.3.0 must put k_source in
  // front.
  const std::string t = std::to_string(type);
  // `lines` lands inside atom 2, before its read output. For example, block(266, 509, "  out 510
  // 0\n") gives atom 2 the outputs 510 and 509, and the reader takes 2.509.0, so 510 exists but
  // stays unread.
  return "atomtype " + t + "\natom 2 " + t + " top|blk\n" + lines + "  out " + std::to_string(out) + " 0\n" +
         reader(3, "2." + std::to_string(out) + ".0");
}

// A PLL (atom 2) with one clock output read by a reader; `lines` more of its lines.
std::string pll(const std::string& lines, const std::string& facts = "  fact primary_clock 0\n  fact inclk_period 0 1000\n") {
  // `lines` comes after atom 2's own lines and before reader 3, which opens a new atom. It may
  // therefore end with another whole reader, but lines meant for the PLL must come before that
  // reader. Passing `facts` replaces both default facts at once: "  fact primary_clock 0\n" keeps
  // the primary clock and leaves out the period, and "" leaves out both.
  return std::string(k_source) + "atom 2 262 top|pll\n  in 7 0 <- 1.3.0\n  out 22 0\n" + facts + lines +
         reader(3, "2.22.0") + "tm model_delay 2 bo 194 22 0 = 5 4\n";
}
// The factors change sides when they are applied to a period: the case without div trips the check
// on multiply_period_by, and the case without mul the one on divide_period_by.
const char* const k_pll_output = "  pllout 22 0 div 1 mul 1 duty 50 phase 0\n";

// An LVDS receiver or transmitter (atom 2, of `type`) clocked from the source; `lines` its own.
std::string lvds(int32_t type, const std::string& lines, int32_t out = 3) {
  // The source is already included, so cases must not add k_source again. With lvds(263, "  out 43
  // 6\n", 9) atom 2 has term 43 at index 6 unread and term 9 read by the reader; without `out` the
  // read term is 3.
  return std::string(k_source) + "atom 2 " + std::to_string(type) + " top|lvds\n  in 33 0 <- 1.3.0\n" + lines +
         "  out " + std::to_string(out) + " 0\n" + reader(3, "2." + std::to_string(out) + ".0");
}

// One row of the table. The error and the debug line are checked independently, so a row can ask
// for an error alone, a warning on a run that succeeds, or a failure that is also printed.
struct TEXT_CASE {
  const char* what;
  // Atom lines without a header: the loop passes them through kaldo_design, which puts the
  // catalogue and family lines in front.
  std::string atoms;
  // Compared for equality with the whole answer, so "" demands a run without an error and is not a
  // wildcard. It must not be null, because the loop dereferences it.
  const char* error;       // "" for none
  // Matched as a substring, so a row may give just the stable start of a longer line. Null skips
  // the check, while "" would match whatever line was printed.
  const char* debug_line;  // a debug line the run prints, or null
  // Gets the host after the design is loaded and before a build has run, and returns the text to
  // compare with `error`. A row's nullptr makes an empty function, which tests false in the loop.
  std::function<std::string(KALDO_HOST&)> call;  // instead of a full build
};

}  // namespace

// Each row isolates one condition by changing little from a neighbour. The register rows show the
// pattern: type 243 read through 9 fails on the output, read through 10 with impl 391 fails on the
// implementation, and with impl 397 it builds without an error but leaves a warning about the edge
// that found no node.
TEST(KaldoTexts, EveryErrorAndDebugTextOfTheHandlers) {
  // New rows can go at any place after the first. A row ahead of it that builds an output buffer
  // could make the process read the switch while it is still off, and the boundary-port row would
  // then no longer see it on.
  const TEXT_CASE cases[] = {
      // First: the switch that makes a boundary port count as a load is read once, on first use.
      {"output buffer driving a boundary port only",
       std::string(k_source) + "switch zep_bp_aware on\natom 2 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n",
       "pad_node_iterm != 0", nullptr,
       [](KALDO_HOST& h) {
         // The buffer's output has no pad behind it, so the mark as a boundary port is what makes
         // it count as a load and brings the build to the pad check. It has to be set before the
         // build.
         cut_set_boundary_port_index(h.oterm(2, 114), 0);
         // The answer is kept in a variable so that the reset can run after the build and before
         // the return.
         const std::string error = h.build();
         // The reset takes no host, so the marks are not tied to this one; left in place, they
         // could carry over into the rows that follow.
         cut_reset();
         return error;
       }},
      {"type 45", block(45, 3), "Should not have this block in this netlist!", nullptr, nullptr},
      {"a PYM type the class keeps", block(38, 3), "unknown atom for this family", nullptr, nullptr},
      {"register read through another output", block(243, 9, "  impl 390\n"), "otype == ::DB_REG_OUT", nullptr, nullptr},
      {"register implementation", block(243, 10, "  impl 391\n"), "Invalid physical implementation of the FF atom",
       nullptr, nullptr},
      {"register not timed", block(243, 10, "  impl 397\n"), "", "Warning: no timing node for OPORT_10[0] of top|blk: its waiting edge",
       nullptr},
      {"diode without calibration output", block(249, 552), "tsdcaldone_oterm != 0", nullptr, nullptr},
      {"diode clock without input term", block(249, 553, "  p bool 248 1\n"), "clk_iterm != 0", nullptr, nullptr},
      {"bias generator output", block(244, 9), "ERROR: Unsupported BIASGEN output type OPORT_9[0]",
       "ERROR: Unsupported BIASGEN output type OPORT_9[0]", nullptr},
      {"fixed-delay block output", block(248, 9), "ERROR: Unsupported CRCLOCK output type OPORT_9[0]",
       "ERROR: Unsupported CRCLOCK output type OPORT_9[0]", nullptr},
      {"two-register block output", block(260, 9), "", "Warning: no timing node for OPORT_9[0] of top|blk", nullptr},
      {"CRC output", block(246, 9), "ERROR: Unsupported CRCLOCK output type OPORT_9[0]",
       "ERROR: Unsupported CRCLOCK output type OPORT_9[0]", nullptr},
      {"remote-update output", block(247, 9), "ERROR: Unsupported RUBLOCK output type OPORT_9[0]",
       "ERROR: Unsupported RUBLOCK output type OPORT_9[0]", nullptr},
      {"JTAG through another output", block(245, 9),
       "(original_oterm == tmsutap_oterm) || (original_oterm == tckutap_oterm) || "
       "(original_oterm == tdiutap_oterm) || (original_oterm == shiftuser_oterm) || "
       "(original_oterm == clkdruser_oterm) || (original_oterm == updateuser_oterm) || "
       "(original_oterm == runidleuser_oterm) || (original_oterm == usr1user_oterm) || "
       "(original_oterm == tdo_oterm)",
       nullptr, nullptr},
      {"JTAG through an unused term with an edge", block(245, 131, "  out 129 0\n"), "original_visitor_wex_edge == 0",
       nullptr,
       [](KALDO_HOST& h) {
         // The edge stands in for a reader that waits for its source. Term 129 is declared but
         // unread in this design, so a full build would not bring an edge to it.
         RBQ_EDGE* edge = h.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
         // The handler must refuse the edge, which then still exists without a source; the loop
         // announces one such edge to the host because this row has both a call and an error.
         return h.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_jtag(h.atom(2), h.oterm(2, 129), edge); });
       }},
      {"input buffer through another output", block(254, 115),
       "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT", nullptr, nullptr},
      {"output buffer through another output", block(255, 9), "Unable to find oterm for Kaldo IO OBUF", nullptr, nullptr},
      {"output buffer without a pad", std::string(k_source) + "atom 2 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n" +
                                          reader(3, "2.114.0"),
       "pad_out_oterm != NULL", nullptr, nullptr},
      {"inverted output buffer without a pad", std::string(k_source) +
                                                   "atom 2 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 115 0\n" +
                                                   reader(3, "2.115.0"),
       "pad_outn_oterm != NULL", nullptr, nullptr},
      {"output buffer's pad without a reserved type",
       std::string(k_source) + "atom 2 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n"
                               "atom 3 257 top|pad\n  bit 5\n  in 117 0 <- 2.114.0\n  out 116 0\n",
       "wuh_current_interface()->get_enum_data(pad_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)", nullptr, nullptr},
      {"output buffer of a reserved pad with an edge",
       std::string(k_source) + "atom 2 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n"
                               "atom 3 257 top|pad\n  bit 5\n  in 117 0 <- 2.114.0\n  out 116 0\n  p enum 17 2\n",
       "", "Warning: Unsupported output type OPORT_114[0]",
       [](KALDO_HOST& h) {
         // Pad 3 has reserved type 2, so the buffer gets no timing node that could become the
         // source of this edge.
         RBQ_EDGE* edge = h.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
         // The call must answer no error and print the warning. As the row's error is "", the loop
         // announces no edge without a source, so the waiting edge has to be gone afterwards.
         return h.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_io_obuf(h.atom(2), h.oterm(2, 114), edge); });
       }},
      {"pseudo-differential buffer through another output", block(256, 9),
       "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT || original_oterm->get_any_usage_as() == ::DB_BUFFER_OUTN",
       nullptr, nullptr},
      {"pseudo-differential buffer without its edge",
       std::string(k_source) + block(256, 114, "  in 10 0 <- 1.3.0\n  dep 10 0 114 0 0\n  out 115 0\n"),
       "The RBQ_EDGE could not be created.", nullptr, nullptr},
      {"pad through another output", block(257, 9), "original_oterm->get_any_usage_as() == ::DB_PAD_OUT", nullptr, nullptr},
      {"pad without a reserved type", "atom 2 257 top|pad\n  bit 5\n  out 116 0\n",
       "wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)", nullptr, nullptr},
      {"pad without a direction",
       "atom 2 257 top|pad\n  out 116 0\n  p enum 17 0\natom 3 254 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n" +
           reader(4, "3.114.0"),
       "Unsupported IO mode", nullptr, nullptr},
      {"bidirectional pad without its output buffer",
       "atom 2 257 top|pad\n  bit 6\n  out 116 0\n  p enum 17 0\natom 3 254 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n" +
           reader(4, "3.114.0"),
       "obuf_node != NULL", nullptr, nullptr},
      {"bidirectional pad without its input buffer",
       std::string(k_source) +
           "atom 2 257 top|pad\n  bit 6\n  in 117 0 <- 3.114.0\n  out 116 0\n  p enum 17 0\n"
           "atom 3 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n",
       "ibuf_node != NULL", nullptr, nullptr},
      {"reserved input pad", "atom 2 257 top|pad\n  bit 4\n  out 116 0\n  p enum 17 2\n"
                             "atom 3 254 top|ibuf\n  in 10 0 <- 2.116.0\n  out 114 0\n" + reader(4, "3.114.0"),
       "", "Warning: no timing node for OPORT_116[0] of top|pad: its waiting edge", nullptr},
      {"DDIO input through another output", block(266, 9), "Unable to find oterm for Kaldo DDIO_IN", nullptr, nullptr},
      {"DDIO input without its capture register", block(266, 509, "  out 510 0\n"),
       "The buried LOW register has to be present when the LOW output is used.", nullptr, nullptr},
      {"DDIO input clocked from 550 without it", block(266, 509, "  p bool 229 1\n  out 511 0\n"), "clkn_iterm != 0",
       nullptr, nullptr},
      {"DDIO input clocked from an unused 550", block(266, 509, "  p bool 229 1\n  in 550 0\n  out 511 0\n"),
       "zep_is_connected(clkn_iterm)", nullptr, nullptr},
      {"DDIO output through another output", block(265, 9), "original_oterm->get_any_usage_as() == ::DB_DATA_OUT",
       nullptr, nullptr},
      {"DDIO output of the old usage", std::string(k_source) + block(265, 3, "  in 7 0 <- 1.3.0\n  out 511 0\n  out 512 0\n"),
       "", "Old DDIO_OUT usage", nullptr},
      {"DDIO output enable through another output", block(267, 9), "original_oterm->get_any_usage_as() == ::DB_DATA_OUT",
       nullptr, nullptr},
      // Clock buffer and clock output.
      {"clock buffer through another output", block(250, 43), "otype == DB_CLOCK_OUT || otype == DB_ENABLE_OUT",
       nullptr, nullptr},
      {"clock buffer enable mode", std::string(k_source) + block(250, 22, "  p enum 42 4\n  in 8 0 <- 1.3.0\n"),
       "Unknown CLKCTRL enable mode", nullptr, nullptr},
      {"clock buffer mode 1 without its register", std::string(k_source) + block(250, 22, "  p enum 42 1\n  in 8 0 <- 1.3.0\n"),
       "Cannot get observable oterm for Kaldo CLKBUF DB_ENA1_DFF in FALLING mode", nullptr, nullptr},
      {"clock buffer mode 2 without its first register",
       std::string(k_source) + block(250, 22, "  p enum 42 2\n  in 8 0 <- 1.3.0\n"), "observable_ena1_oterm != NULL",
       nullptr, nullptr},
      {"clock buffer mode 2 without its second register",
       std::string(k_source) + block(250, 22, "  p enum 42 2\n  in 8 0 <- 1.3.0\n  out 43 0\n"), "oterm != 0", nullptr,
       nullptr},
      {"clock buffer through an unread enable output", block(250, 22, "  out 378 0\n"), "",
       "Warning: Unsupported PLL output type OPORT_378[0]",
       [](KALDO_HOST& h) {
         // Output 378 has no reader, and the walk that starts at pad 4 comes in through output 22,
         // so the edge for 378 has to be made by hand.
         RBQ_EDGE* edge = h.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
         // The warning names index 0 because h.oterm looks the term up with its default index; the
         // edge is dropped without an error.
         return h.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_clkbuf(h.atom(2), h.oterm(2, 378), edge); });
       }},
      {"clock output through another output", block(251, 9), "otype == DB_CLOCK_OUT", nullptr, nullptr},
      // PLL.
      {"PLL without a primary clock", pll(k_pll_output, ""), "primary_clock == 0 || primary_clock == 1", nullptr,
       nullptr},
      {"PLL output", pll(k_pll_output + std::string("  out 9 0\n") + reader(5, "2.9.0")),
       "ERROR: Unsupported PLL output type OPORT_9", "ERROR: Unsupported PLL output type OPORT_9", nullptr},
      {"PLL clock output", pll(k_pll_output + std::string("  out 9 0 use 22\n") + reader(5, "2.9.0")),
       "ERROR: Unsupported PLL clock output type OPORT_9", "ERROR: Unsupported PLL clock output type OPORT_9", nullptr},
      {"PLL without its VCO output", pll(k_pll_output), "",
       "Warning: NULL observable oterm for DB_OBSERVABLE_VCO_OUT in Kaldo PLL atom; synthesizing one for STA.", nullptr},
      {"PLL without an instance name", pll(k_pll_output), "gnr_node->get_instance_name() != NULL", nullptr,
       [](KALDO_HOST& h) {
         // The text names atom 2 "top|pll", so the name is taken away once the design is loaded.
         // The same text with its name kept builds without an error in the row above.
         h.atom(2)->set_instance_name(nullptr);
         return h.build();
       }},
      {"PLL without its primary clock's period", pll(k_pll_output, "  fact primary_clock 0\n"),
       "pll_clk_info.get_in_clk_period(primary_input_edge) != GNR_ILLEGAL_KVS_DELAY", nullptr, nullptr},
      {"PLL output without its divide factor", pll("  pllout 22 0 mul 1 duty 50 phase 0\n"),
       "pll_clk_info.multiply_period_by != 0", nullptr, nullptr},
      {"PLL output without its multiply factor", pll("  pllout 22 0 div 1 duty 50 phase 0\n"),
       "pll_clk_info.divide_period_by != 0", nullptr, nullptr},
      {"PLL without its timing model", pll(k_pll_output), "timing_model != NULL", nullptr,
       [](KALDO_HOST& h) {
         // pll() ends with a tm line for atom 2, so the timing model is removed after loading.
         // Doing this after the build would be too late, since the check runs while the PLL is
         // built.
         h.design().timing_manager().remove_atom(2);
         return h.build();
       }},
      {"PLL scan register", pll(k_pll_output + std::string("  out 814 0\n  in 182 0 <- 1.3.0\n")),
       "Cannot find observable oterm for SCANDFF", nullptr, nullptr},
      {"PLL phase up-down register",
       pll(k_pll_output + std::string("  out 814 0\n  in 537 0 <- 1.3.0\n  out 483 0\n") + reader(5, "2.483.0")),
       "Cannot find observable oterms for PHASE_UP_DOWN_DFF", nullptr, nullptr},
      {"PLL phase counter-select register",
       pll(k_pll_output + std::string("  out 814 0\n  in 536 0 <- 1.3.0\n  out 483 0\n") + reader(5, "2.483.0")),
       "Cannot find observable oterms for PHASE_COUNTER_SELECT_DFF", nullptr, nullptr},
      {"PLL through an unread output",
       "atom 2 262 top|pll\n  out 22 0\n  out 814 0\n  out 250 0\n  fact primary_clock 0\n"
       "  fact inclk_period 0 1000\n" + std::string(k_pll_output) + reader(3, "2.22.0") +
           "tm model_delay 2 bo 194 22 0 = 5 4\n",
       "",
       "Warning: Unsupported PLL output type OPORT_250[0]",
       [](KALDO_HOST& h) {
         // 250 is an output term of the PLL here, not the atom type 250 of the clock buffer rows.
         // It is declared without a reader, so the test supplies the waiting edge itself.
         RBQ_EDGE* edge = h.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
         // Just the visit to output 250 is made, so the one matching warning comes from this call
         // and not from a walk through output 22.
         return h.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_pll(h.atom(2), h.oterm(2, 250), edge); });
       }},
      // LVDS.
      {"LVDS receiver output", lvds(263, "  out 43 6\n", 9), "ERROR: Unsupported LVDS_RX output type OPORT_9",
       "ERROR: Unsupported LVDS_RX output type OPORT_9", nullptr},
      {"LVDS receiver bit-slip register", lvds(263, "  out 43 6\n", 14),
       "Cannot find observable oterm for LVDS_RX BIT_SLIP_DFF", nullptr, nullptr},
      {"LVDS receiver capture register", lvds(263, "", 15), "Cannot find observable oterm for LVDS_RX input reg",
       nullptr, nullptr},
      {"LVDS transmitter input register", lvds(264, ""), "Cannot get observable oterm for LVDS_TX INPUT_DFF", nullptr,
       nullptr},
      {"LVDS transmitter input clock not positive",
       lvds(264, "  out 43 17\n  arc ib 33 97 u 1 = 12006 2006\n"),
       "delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE", nullptr, nullptr},
      {"LVDS transmitter TCCS", lvds(264, "  tv 575 125\n  p bool 48 1\n"), "", "Found constant TCCS = 125", nullptr},
      {"LVDS transmitter output", lvds(264, "", 9), "", "ERROR: Unsupported LVDS_TX output type OPORT_9",
       [](KALDO_HOST& h) {
         // The null edge separates this row from the next, which uses the same design. Here the
         // handler prints its ERROR line and yet answers no error; in the full build the reader
         // brings a waiting edge, and the row looks for the warning about that edge instead.
         return h.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_lvds_tx(h.atom(2), h.oterm(2, 9), nullptr); });
       }},
      {"LVDS transmitter output with an edge", lvds(264, "", 9), "", "Warning: Unsupported output type OPORT_9[0]",
       nullptr},
      {"LUT RAM read through another output", block(259, 9), "otype == ::DB_DATA_OUT", nullptr, nullptr},
      {"output stage output", block(253, 9), "ERROR: Unsupported MAC_OUT output type OPORT_9",
       "ERROR: Unsupported MAC_OUT output type OPORT_9", nullptr},
      {"output stage saturation outside the chain-out modes", block(253, 488),
       "Kaldo MAC_OUT: SATURATECHAINOUTOVERFLOW should only be used in the Chain Out modes", nullptr, nullptr},
      {"output stage in output-only mode read through its overflow", block(253, 102, "  bit 30\n"),
       "otype == ::DB_DATA_OUT", nullptr, nullptr},
      {"output stage in no mode it knows", block(253, 3, "  fact mac_out_width 3 1\n"), "",
       "Warning: This support for this mode of the DSP is apparently preliminary, we're using the default "
       "MAC_OUT RBQ edge creator. Atom ID 2",
       nullptr},
      {"DLL output", block(268, 9, "  out 524 0\n"), "Unknown DLL output port type OPORT_9",
       "Unknown DLL output port type OPORT_9", nullptr},
      {"DQS delay chain output", block(270, 9), "Unknown DQS_DELAY_CHAIN output port type OPORT_9",
       "Unknown DQS_DELAY_CHAIN output port type OPORT_9", nullptr},
      {"DQS delay chain timed register without its term", block(270, 260, "  p bool 120 1\n"),
       "Cannot find observable oterm for DB_DFF_IN", nullptr, nullptr},
      {"DQS enable without its register term", block(271, 260), "Cannot find observable oterm for DQS_ENABLE FF", nullptr,
       nullptr},
      {"DQS enable control without its input register term", block(272, 525, "  p bool 240 1\n"),
       "Cannot find observable oterm for DFF_IN", nullptr, nullptr},
      {"delay chain output", block(273, 9), "Unsupported oterm", nullptr, nullptr},
      {"clock delay block output", block(274, 3), "Unsupported oterm type", nullptr, nullptr},
      {"output phase alignment mode", block(275, 3, "  p enum 85 6\n"), "Unknown OUTPUT_PHASE_ALIGNMENT operation mode",
       nullptr, nullptr},
      {"output phase alignment second register", block(275, 3, "  p enum 85 1\n"), "No observable DFF_DDIODATAOUT",
       "Warning: NULL observable oterm for DB_DFF_DATA_OUT in Kaldo OUTPUT_PHASE_ALIGNMENT atom; synthesizing one for WEX.",
       nullptr},
      {"configuration block without its register term", block(278, 529), "",
       "Warning: Cannot get IO_CONFIG DB_DFF_IN observable oterm", nullptr},
      {"a term without a node", block(249, 553),
       "", "Warning: Unsupported output type OPORT_552[0]",
       [](KALDO_HOST& h) {
         // The text gives the diode block output 553 alone. Writing 552 there would put it in the
         // loaded design, so it is added afterwards, as a term that has no timing node.
         h.design().netlist().add_oterm(h.atom(2), static_cast<DB_OUTPUT_PORT_TYPE>(552), 0);
         // With a null edge there would be nothing waiting for a source, and so nothing for the
         // expected warning to report.
         RBQ_EDGE* edge = h.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
         // Calls the diode block's handler for the added term alone; no build has run, so there is
         // no earlier node for the edge to find.
         return h.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_tsdblock(h.atom(2), h.oterm(2, 552), edge); });
       }},
  };
  // The rows run in table order within one process, which the boundary-port row relies on.
  for (const TEXT_CASE& c : cases) {
    // Adds the row's name to a failure message, since all rows share the same few checks below.
    SCOPED_TRACE(c.what);
    // A new host per row keeps netlists apart, and its constructor clears the debug lines, so the
    // count below covers this row alone.
    KALDO_HOST host(kaldo_design(c.atoms));
    // The direct calls hand the handler an edge of the test's own, which keeps no source when
    // the call stops.
    if (c.call && *c.error) host.expect_edges_without_source(1);
    // EXPECT lets the remaining checks and rows run after a mismatch. An unexpected error in a row
    // that wants "" is reported with its text.
    EXPECT_EQ(c.call ? c.call(host) : host.build(), c.error);
    if (c.debug_line) {
      // Exactly one line must contain the text: zero means the message was lost or reworded, and
      // two mean that it was printed again, for example on a second visit to the same term.
      EXPECT_EQ(host.debug_lines_with(c.debug_line).size(), 1u);
    }
  }
}
