// The internal-error texts of the QuendoV DSP block, DLL phase block, read-FIFO select and the
// QuendoV post-processors, each from the smallest design or call that reaches it (exact text).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "jov_msg/jov_msg.h"
#include "quendov_blocks_test_support.h"

namespace {

// The DSP block reached through output 223 from input 407, with the pipeline registers' outputs;
// `atom_lines` go to the block itself.
std::string dsp(const std::map<int, int>& parameters, int drop = -1, const std::string& atom_lines = "") {
  // The block gets one data input and one output, so a single path drives the walk into it. `drop`
  // names the parameter to leave out: with 131 the build reports that operation_mode can't be had.
  // The default -1 matches no parameter id used here.
  std::string text = mac(parameters, {{407, 0}}, {{223, 0}}, {{4546, 0}, {4548, 0}, {4541, 0}}, drop);
  // This has to match the block's line as mac writes it, newline included, because the insertion
  // point is the end of this match. `atom_lines` then become the first lines under the block and
  // need their own newlines.
  const std::string header = "atom 2 379 top|mac\n";
  text.insert(text.find(header) + header.size(), atom_lines);
  return quendov_design(text);
}

// A DSP block of a type that also has input 2 and output 999 (the walk reaches it through `read`).
std::string odd_dsp(int input, const std::string& read) {
  // The type line goes ahead of the block and lists its ports, so odd_dsp(2, "223") starts with
  // `atomtype 379 in 2 407 out 223 999`. `read` must begin with a number, or std::stoi throws.
  return quendov_design("atomtype 379 in " + std::to_string(input) + " 407 out 223 999\n" +
                        mac({}, {{input, 0}, {407, 0}}, {{std::stoi(read), 0}}));
}

// The four parameters of a complete phase block. The rows for a missing parameter write out the
// other three by hand, so a value changed here has to be changed there too.
const std::string k_plain_phase = "  p bool 234 0\n  p bool 559 0\n  p int 324 16\n  p enum 90 1\n";

std::string fifo(const std::string& source, const std::string& fifo_lines, bool declared = true) {
  std::string d = fifo_design({source}, fifo_lines, {true});
  // Cuts the first `dynenum` through the end of its line. With the word at 100 and the newline at
  // 120, the count is 120 - 100 + 1 = 21, where the 1 takes the newline itself. If the word is
  // absent, erase throws std::out_of_range.
  if (!declared) d.erase(d.find("dynenum"), d.find('\n', d.find("dynenum")) - d.find("dynenum") + 1);
  return d;
}

// A direct call of the test class's operation on the design's atoms.
using CALL = std::function<void(ZEP_RECURSIVE_VISITOR&, QUENDOV_HOST&)>;

}  // namespace

TEST(QuendoVBlockTexts, EveryInternalError) {
  // Passed as the extra text of the dataa row; the datab row reaches its error without it.
  const std::string lutram = "atomtype 378 in 33 34 out 41 42\n";
  struct CASE {
    // Two post-processor rows change one value in the generated text. They replace 13 characters,
    // the length of `p enum 3477 1`, at a position found in a second call with the same arguments,
    // so both calls must yield identical text.
    std::string design;
    CALL call;  // null: a full build
    // Compared whole, so spelling and punctuation count, including the form `Inavlid`.
    std::string text;
  } cases[] = {
      // The DSP block.
      {dsp({}, 131), nullptr, "Failed to get operation_mode of Quendo V MAC atom"},
      {dsp({}, 149), nullptr, "Failed to get ax_clock of Quendo V MAC atom"},
      {dsp({}, 190), nullptr, "Failed to get bz_clock of Quendo V MAC atom"},
      {dsp({}, 158), nullptr, "Failed to get load_const_clock of Quendo V MAC atom"},
      {dsp({}, 167), nullptr, "Failed to get output_clock of Quendo V MAC atom"},
      {dsp({}, 324), nullptr, "Failed to get sub_location of Quendo V MAC atom"},
      {dsp({}, 465), nullptr, "Failed to get use_chain_adder of Quendo V MAC atom"},
      {dsp({{131, 5}}), nullptr,
       "Quendo V MAC atom configuration error: Output registers must be enabled in M18X18_SYSTOLIC mode."},
      {dsp({{131, 5}, {167, 4}}), nullptr, "Error: 4, is not valid output clock for ATOM_TYPE_379 in M18X18_SYSTOLIC mode."},
      {odd_dsp(2, "223"), nullptr, "Error: IPORT_2, is not valid input port for ATOM_TYPE_379."},
      {odd_dsp(406, "999"), nullptr, "Error: OPORT_999, is not valid output port for ATOM_TYPE_379."},
      {dsp({}), [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST&) {
         // Input 406 is accepted with other outputs, so 999 is what gets reported. The direct call
         // ends in `Quendo V MAC`, where the full build of the row above names ATOM_TYPE_379.
         v.is_valid_quendov_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(999), static_cast<DB_INPUT_PORT_TYPE>(406), 0);
       },
       "Error: OPORT_999, is not valid output port for Quendo V MAC."},
      {dsp({}), [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST&) {
         // Output 223 is a known one, which lets the check get as far as input 2.
         v.is_valid_quendov_mac_port(static_cast<DB_OUTPUT_PORT_TYPE>(223), static_cast<DB_INPUT_PORT_TYPE>(2), 0);
       },
       "Error: IPORT_2, is not valid input port for Quendo V MAC."},
      // A missing device row is an illegal delay in this family.
      {dsp({}, -1, "  arc io 407 223 = illegal illegal\n"), nullptr,
       "Illegal delay for ATOM_TYPE_379: IPORT_407 --> OPORT_223"},
      // The DLL phase block.
      {dll_design("  p time 2 2500ps\n", k_plain_phase),
       [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST& h) { v.build_quendov_dll(h.atom(5), h.oterm(4, 13), nullptr); },
       "Unsupported oterm"},
      {dll_design("  p time 2 2500ps\n", "  p bool 559 0\n  p int 324 16\n  p enum 90 1\n"), nullptr,
       "is_phasectrlin_setting_available"},
      {dll_design("  p time 2 2500ps\n", "  p bool 234 0\n  p int 324 16\n  p enum 90 1\n"), nullptr,
       "is_dqs_setting_available"},
      {dll_design("  p time 2 2500ps\n", "  p bool 234 0\n  p bool 559 0\n  p enum 90 1\n"), nullptr,
       "is_phase_setting_available"},
      {dll_design("", k_plain_phase), nullptr, "is_dll_frequency_available"},
      {dll_design("  p time 2 3000us\n", k_plain_phase), nullptr, "dll_clk_period != LQR_ILLEGAL_DELAY"},
      {dll_design("  p time 2 2500ps\n", "  p bool 234 0\n  p bool 559 0\n  p int 324 16\n"), nullptr,
       "is_invert_phase_available"},
      // The read-FIFO select.
      {fifo("", ""),
       [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST& h) {
         // The atom is 6 but the output term comes from atom 1, a pairing made by hand here. The
         // text expected is about the term, not about the null last argument.
         v.build_quendov_read_fifo_read_clk_select(h.atom(6), h.oterm(1, 116), nullptr);
       },
       "Unsupported oterm for READ_FIFO_READ_CLK_SELECT"},
      {fifo("", "  p enum 5019 1\n", false), nullptr, "dyn_rb_fifo_mode.is_valid()"},
      {fifo("", "  p enum 1 0\n"), nullptr, "wuh_iface->get_enum_data(dst_atom, WUH_ENUM_A_RB_FIFO_MODE, &rb_fifo_mode)"},
      {fifo("  fact physical_clock_source 1\n", "  p enum 5019 1\n"), nullptr,
       "m_wuh_interface->get_enum_data(driving_atom, static_cast<WUH_ENUM_DATA_ENUM>(WUH_ENUM_PHYSICAL_CLOCK_SOURCE), "
       "&enum_base)"},
      // The post-processors.
      {postprocess_design(17, {"22.41.0"}, lutram).replace(postprocess_design(17, {"22.41.0"}, lutram).find("p enum 3477 1"), 13,
                                                           "p enum 3477 2"),
       nullptr, "Inavlid lutram output dataa clock setting"},
      {postprocess_design(17, {"22.42.0"}).replace(postprocess_design(17, {"22.42.0"}).find("p enum 3496 0"), 13,
                                                  "p enum 3496 5"),
       nullptr, "Inavlid lutram output datab clock setting"},
      {postprocess_design(8, {}),
       [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST& h) { v.postprocess_quendov_lutram(h.atom(22), nullptr); },
       "original_oterm != 0"},
      {postprocess_design(17, {}),
       [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST& h) { v.postprocess_quendov_clkctrl(h.atom(21), nullptr); },
       "original_oterm != 0"},
      {postprocess_design(17, {}),
       [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST& h) { v.postprocess_quendov_dqs_delay_chain(nullptr, h.oterm(20, 260)); },
       "gnr_node != 0"},
      // The clock control's steps run only in family 17: before it, nothing is checked.
      {postprocess_design(8, {}),
       [](ZEP_RECURSIVE_VISITOR& v, QUENDOV_HOST& h) { v.postprocess_quendov_clkctrl(h.atom(21), nullptr); }, ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    // A new host for each row keeps a build that stopped on an error from affecting the next one.
    QUENDOV_HOST host(c.design);
    if (c.call) {
      // An empty std::function tests false, which sends the row to the full build instead. The
      // lambda captures the host as well, since the calls look up their atoms and terms in it.
      EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { c.call(v, host); }), c.text);
    } else {
      EXPECT_EQ(host.build(), c.text);
    }
  }
}

// Checks that the error text reaches the debug output as well as the caller, using the same call
// as the matching row of the table.
TEST(QuendoVBlockTexts, UnsupportedTermsAreDebugTextFirst) {
  QUENDOV_HOST host(dll_design("  p time 2 2500ps\n", k_plain_phase));
  // Cleared after the host is constructed and before the call, so lines left from earlier work
  // can't be counted below.
  msg_clear_debug_lines();
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_quendov_dll(host.atom(5), host.oterm(4, 13), nullptr); }),
            "Unsupported oterm");
  // Comparing with a one-element vector demands exactly one matching line, equal to the text in
  // full: a missing line, a repeated one or one with extra words fails.
  EXPECT_EQ(host.debug_lines_with("Unsupported oterm"), std::vector<std::string>{"Unsupported oterm"});
}
