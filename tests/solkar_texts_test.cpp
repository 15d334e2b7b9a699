// The error and debug texts of the Solkar class, exact, each from the smallest design that shows
// it, with the source file its internal errors name.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>

#include "jov_msg/jov_msg.h"
#include "solkar_test_support.h"

namespace {

// A block of `type` (atom 5) with `lines`, its inputs from a source block (atom 2).
std::string block(int32_t type, const std::string& lines, const std::string& read) {
  // An empty `read` adds no reader, so the design has no output pad from which the walk could
  // reach atom 5; such a case needs a direct call. With "5.882.0" atom 20 becomes a buffer reading
  // output 882 of atom 5, and atom 21 its pad.
  return solkar_design("atom 2 139 top|src\n  out 3 0\n  out 9 0\natom 5 " + std::to_string(type) + " top|blk\n" +
                       lines + (read.empty() ? "" : solkar_reader(20, read)));
}
// Both register outputs must be present for a case to get past the probe block's clock_out and
// data_out checks and reach the check it is about.
const char* const k_probe_registers = "  in 180 0 <- 2.3.0\n  in 385 0 <- 2.3.0\n  out 882 0\n  out 880 0\n";

// The rows below fill this struct by position, so a new field belongs at the end with a default
// value, or every row has to change.
struct TEXT_CASE {
  const char* what;
  std::string design;
  const char* error;       // "" for none
  const char* debug_line;  // a debug line the run prints, or null
  // A direct call instead of a full build; null: a full build.
  std::function<void(KALDO_HOST&, ZEP_RECURSIVE_VISITOR&)> call;
  // Edges the host is told to expect without a source. It is 1 where the call hands over a new
  // edge and the internal error stops the handler before that edge is used.
  uint32_t edges_without_source = 0;
};

// The internal error of `call` with the source file it names.
std::pair<std::string, std::string> error_and_file(const std::function<void()>& call) {
  // Only internal errors are turned into text here; any other exception passes through to the
  // caller. A pair of empty strings means that no internal error was raised.
  try {
    call();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    return {e.text(), e.file()};
  }
  return {"", ""};
}

}  // namespace

TEST(SolkarTexts, EveryErrorAndDebugTextOfTheClass) {
  // The first two rows each leave out one of outputs 882 and 880, so just one of the two checks
  // can fail and the text shows which.
  const TEXT_CASE cases[] = {
      {"probe block without clock_out", block(138, "  out 880 0\n  out 223 0\n", "5.223.0"), "clock_out_oterm != 0",
       nullptr, nullptr},
      {"probe block without data_out", block(138, "  out 882 0\n  out 223 0\n", "5.223.0"), "data_out_oterm != 0",
       nullptr, nullptr},
      {"probe block visited through a term that is not one of its seven",
       block(138, std::string(k_probe_registers) + "  out 3 0\n", "5.882.0"),
       "(original_oterm == clock_out_oterm) || (original_oterm == data_out_oterm) || "
       "(original_oterm == select_out_oterm) || (original_oterm == done_oterm) || "
       "(original_oterm == control_probe_oterm) || (original_oterm == comp_probe_oterm) || "
       "(original_oterm == scan_out_oterm)",
       nullptr, [](KALDO_HOST& h, ZEP_RECURSIVE_VISITOR& v) { v.visit_solkar_probe_block(h.atom(5), h.oterm(5, 3), nullptr); }},
      {"probe block entry check of set B", block(138, k_probe_registers, "5.882.0"), "gnr_node != NULL", nullptr,
       [](KALDO_HOST& h, ZEP_RECURSIVE_VISITOR& v) { v.visit_solkar_probe_block(nullptr, h.oterm(5, 882), nullptr); }},
      {"a waiting edge for an unused probe output: the frame's warning, the edge removed",
       block(138, "  out 882 0\n  out 880 0\n  out 883 0\n", "5.882.0"), "",
       "Warning: Unsupported output type OPORT_883[0]",
       [](KALDO_HOST& h, ZEP_RECURSIVE_VISITOR& v) {
         // This edge is removed by the handler, so the row keeps the default of 0 edges without a
         // source, unlike the nCEO and JTAG rows.
         v.visit_solkar_probe_block(h.atom(5), h.oterm(5, 883), v.create_edge(DB_MAX_INPUT_PORT_TYPE));
       }},
      {"atom type 45, inherited from the KDQ class", solkar_design("atomtype 45\natom 5 45 top|blk\n  out 3 0\n"),
       "Should not have this block in this netlist!", nullptr,
       [](KALDO_HOST& h, ZEP_RECURSIVE_VISITOR& v) { v.visit_atom(h.atom(5), h.oterm(5, 3), nullptr); }},
      {"nCEO block visited through another term", block(127, "  out 547 0\n  out 548 0\n", "5.547.0"),
       "original_oterm == nceout_oterm", nullptr,
       [](KALDO_HOST& h, ZEP_RECURSIVE_VISITOR& v) { v.visit_solkar_nceo_config(h.atom(5), h.oterm(5, 548), nullptr); }},
      {"unused nCEO with a waiting edge", block(127, "  out 547 0\n", ""), "original_visitor_wex_edge == 0", nullptr,
       [](KALDO_HOST& h, ZEP_RECURSIVE_VISITOR& v) {
         v.visit_solkar_nceo_config(h.atom(5), h.oterm(5, 547), v.create_edge(DB_MAX_INPUT_PORT_TYPE));
       },
       1},
      {"JTAG block through an unused term with a waiting edge",
       block(137, "  in 192 0 <- 2.3.0\n  out 923 0\n  out 131 0\n", "5.923.0"), "original_visitor_wex_edge == 0",
       nullptr,
       [](KALDO_HOST& h, ZEP_RECURSIVE_VISITOR& v) {
         v.visit_solkar_jtag(h.atom(5), h.oterm(5, 131), v.create_edge(DB_MAX_INPUT_PORT_TYPE));
       },
       1},
      {"clock output block without its observable term", block(295, "  in 364 0 <- 2.9.0\n  out 384 0\n", "5.384.0"),
       "", "Warning: NULL oterm for observable input DFF OPORT_384 with port index 0", nullptr},
      {"clock output block reached through its observable register",
       block(295, "  in 364 0 <- 2.9.0\n  out 384 0\n  out 567 0\n", "5.567.0"), "clkout_oterm == original_oterm",
       nullptr, nullptr},
  };
  for (const TEXT_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    KALDO_HOST host(c.design);
    host.expect_edges_without_source(c.edges_without_source);
    std::string file;
    std::string error;
    if (c.call) {
      // The inner error is caught inside the lambda, so a text returned by with_visitor itself
      // would be a different failure and must be empty.
      EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
        std::tie(error, file) = error_and_file([&] { c.call(host, v); });
      }), "");
    } else {
      // A full build returns the text alone and `file` stays empty, which is why the file check
      // below needs a direct call.
      error = host.build();
    }
    EXPECT_EQ(error, c.error);
    if (c.debug_line) {
      EXPECT_EQ(host.debug_lines_with(c.debug_line).size(), 1u) << c.debug_line;
    }
    // The class's own operations report in its own file.
    if (c.call && *c.error && std::string(c.what).find("45") == std::string::npos) {
      // The type 45 row is left out because its error comes from the inherited class. It is
      // recognised by "45" in its description, so another row with these digits there would skip
      // this check too.
      EXPECT_NE(file.find("zep_solkar_visitor"), std::string::npos) << file;
    }
  }
}
