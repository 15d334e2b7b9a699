// The Velmorin family's internal error and debug texts in one table: the IO handlers, the buffer
// steps, the PLL compensation, the routing-element hops and the physical rebuild, each reached
// through a build of a small design or by calling the step where a build cannot reach it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physical_test_support.h"

namespace {

// IO atoms: pads (428: in 12, out 116) by mode bit (4 input, 5 output, 6 both) with and without
// the reservation enumeration 17, an input buffer (429) and an output buffer (430).
const std::string kIoTypes = std::string(kPhysicalTypes) +
                             "atomtype 428 in 12 out 116\n"
                             "atomtype 429 in 10 out 114 kind ibuf\n"
                             "atomtype 430 in 9 21 out 114 115 kind obuf\n";
const std::string kPin = "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n";

// A pad of the mode bit (none: 0), reserved-type enumeration when `reserved`.
std::string pad(uint32_t id, int bit, bool reserved = true) {
  return "atom " + std::to_string(id) + " 428 top|pad" + std::to_string(id) + "\n" +
         (bit ? "  bit " + std::to_string(bit) + "\n" : std::string()) + "  in 12 0\n  out 116 0\n" +
         (reserved ? "  p enum 17 0\n" : "");
}

// A virtual output pin that reads the pad's output, so that a build visits the pad.
std::string read_pad(uint32_t id) {
  return "atom 30 427 top|reader\n  bit 41\n  flags 8\n  in 12 0 <- " + std::to_string(id) + ".116.0\n  out 9 0\n";
}

// The output buffer 20 whose outputs drive `load_114` and `load_115` (atom text each).
std::string obuf_design(const std::string& loads) {
  return kIoTypes + kPin + "atom 20 430 top|obuf\n  in 9 0 <- 1.9.0\n  out 114 0\n  out 115 0\n" + loads;
}

// A supported PLL (as in the compensation tests) with its configuration lines.
std::string pll_design(const std::string& params) {
  return std::string(kPhysicalTypes) +
         "atomtype 707 in 3154 7367 7359 8704 out 9 8209\n" + kPin +
         "atom 11 707 top|pll\n  in 3154 0 <- 1.9.0\n  in 7367 0 <- 1.9.0\n  out 9 0\n" + params +
         "atom 12 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 11.9.0\n  out 9 0\n"
         "tm bcm 11\n"
         "tm parc 11 in.3154.0#1^1 bur.1.0#2:vco_refclk t 3 f 0 0 0 0 0 0 0 0\n"
         "tm parc 11 bur.1.0#2:vco_refclk bur.2.0#3:vcoph_0 t 3 f 0 0 0 0 0 0 0 0\n"
         "tm parc 11 bur.2.0#3:vcoph_0 out.9.0#7^2 t 3 f 0 0 0 0 0 0 0 0\n";
}

// Driver pin 1 (element 100) feeds pin 10 through 100 -> 101 -> 102 -> 103; the hop line's count
// and usage are the row's.
std::string hop_design(const std::string& count_usage) {
  return std::string(kPhysicalTypes) + "trait 131 1\ntm db_state 1\n"
         "element 100\nelement 101 <- 100\nelement 102 <- 101\nelement 103 <- 102\n"
         "atom 1 427 top|a\n  bit 41\n  flags 4\n  re 100\n  out 9 0\n"
         "atom 10 427 top|x\n  bit 41\n  flags 8\n  in 12 0 <- 1.9.0 re 103\n  out 9 0\n"
         "tm hops 1.9.0 10.12.0 " + count_usage + "\n";
}

std::string build(const std::string& design) {
  ZEP_FAMILY_HOST host(design);
  return host.run_full();
}

// A step called on a visitor of the design (its atom-id table filled).
std::string call(const std::string& design, const std::function<void(ZEP_FAMILY_HOST&, ZEP_TEST_PHYSICAL_VISITOR&)>& step) {
  ZEP_FAMILY_HOST host(design);
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  v.fill_atom_id_table();
  return zep_internal_error_of([&] { step(host, v); });
}

GNR_ATOM_OTERM* out_of(ZEP_FAMILY_HOST& host, uint32_t id, int32_t type) {
  return host.atom(id)->get_output_term_by_type(zep_out(type), 0);
}

}  // namespace

TEST(VelmorinTexts, InternalErrors) {
  using V = ZEP_TEST_PHYSICAL_VISITOR;
  using H = ZEP_FAMILY_HOST;
  const std::string ibuf = kIoTypes + kPin + pad(5, 4) + "atom 6 429 top|ibuf\n  in 10 0 <- 5.116.0\n  out 114 0\n";
  auto remover = [&](void (V::*remove)(ZEP_NODE_VECTOR&, ZEP_EDGE_VECTOR&)) {
    return call(ibuf, [remove](H&, V& v) {
      ZEP_NODE_VECTOR nodes;
      ZEP_EDGE_VECTOR edges;
      (v.*remove)(nodes, edges);
    });
  };
  struct ROW {
    std::string text;
    std::function<std::string()> reach;
  };
  const std::vector<ROW> rows = {
      // IO handlers.
      {"gnr_node != NULL", [&] { return call(ibuf, [](H&, V& v) { v.create_velmorin_ibuf(nullptr, nullptr, nullptr); }); }},
      {"original_oterm != 0", [&] { return call(ibuf, [](H& h, V& v) { v.create_velmorin_ibuf(h.atom(6), nullptr, nullptr); }); }},
      {"original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT",
       [&] { return call(ibuf, [](H& h, V& v) { v.create_velmorin_ibuf(h.atom(5), out_of(h, 5, 116), nullptr); }); }},
      {"Unable to find oterm for Torvexv IO OBUF",
       [&] {
         return call(obuf_design(pad(21, 5)), [](H& h, V& v) { v.create_velmorin_obuf(h.atom(20), out_of(h, 21, 116), nullptr); });
       }},
      {"original_oterm->get_any_usage_as() == ::DB_PAD_OUT",
       [&] { return call(ibuf, [](H& h, V& v) { v.create_velmorin_io_pad(h.atom(6), out_of(h, 6, 114), nullptr); }); }},
      {"wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)",
       [&] { return build(kIoTypes + kPin + pad(5, 4, false) + read_pad(5)); }},
      {"ibuf != NULL && obuf != NULL", [&] { return build(kIoTypes + kPin + pad(5, 6) + read_pad(5)); }},
      {"ibuf != NULL", [&] { return build(kIoTypes + kPin + pad(5, 4) + read_pad(5)); }},
      {"obuf != NULL", [&] { return build(kIoTypes + kPin + pad(5, 5) + read_pad(5)); }},
      {"Unsupported IO mode", [&] { return build(kIoTypes + kPin + pad(5, 0) + read_pad(5)); }},
      // An output buffer's output that drives no pad, or an unreadable pad.
      {"pad_out_oterm != NULL",
       [&] { return build(obuf_design("atom 21 427 top|p\n  bit 41\n  flags 8\n  in 12 0 <- 20.114.0\n  out 9 0\n")); }},
      {"pad_outn_oterm != NULL",
       [&] { return build(obuf_design("atom 22 427 top|n\n  bit 41\n  flags 8\n  in 12 0 <- 20.115.0\n  out 9 0\n")); }},
      {"wuh_current_interface()->get_enum_data(pad_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)",
       [&] {
         return build(obuf_design("atom 21 428 top|p\n  bit 5\n  in 12 0 <- 20.114.0\n  out 116 0\n"));
       }},
      // Buffer steps after an arc-built buffer.
      {"iterm != NULL",
       [&] {
         return call(kIoTypes + kPin + "atom 6 429 top|ibuf\n  out 114 0\n",
                     [](H& h, V& v) { v.add_input_buffer_arc_delays(h.atom(6), out_of(h, 6, 114), {}); });
       }},
      {"gnr_node != NULL",
       [&] { return call(ibuf, [](H& h, V& v) { v.add_output_buffer_arc_delays(nullptr, out_of(h, 6, 114), {}); }); }},
      // The PLL compensation.
      {"pll_atom != 0", [&] { return call(ibuf, [](H&, V& v) { v.update_velmorin_pll_timing_for_atom(nullptr); }); }},
      {"Cannot determine the input signal to the PLL", [&] { return build(pll_design("  p enum 8819 2\n")); }},
      {"PLL refclk mux is set to an unknown mode.", [&] { return build(pll_design("  p enum 8816 7\n")); }},
      {"refclkin", [&] { return build(pll_design("  p enum 8816 1\n")); }},
      {"fbclk_oterm != 0", [&] { return build(pll_design("  p enum 7468 7\n")); }},
      {"fbclk_node != 0", [&] { return build(pll_design("  out 8209 0\n  p enum 7468 7\n")); }},
      {"vco_fbclk_node != 0", [&] { return build(pll_design("")); }},
      // Routing-element hops: a usage outside the managers', and a count past the path (2).
      {"Unknown RBQ_RE_HOP usage", [&] { return build(hop_design("2 5")); }},
      {"rbq_re_hop_count <= rbq_re_hop_path.size()", [&] { return build(hop_design("3 2")); }},
      // The physical rebuild: the core's node removers are not this flow's.
      {"Unsupported function", [&] { return remover(&V::remove_input_nodes); }},
      {"Unsupported function", [&] { return remover(&V::remove_buried_nodes); }},
      {"Unsupported function", [&] { return remover(&V::remove_output_nodes); }},
  };
  for (const ROW& row : rows) EXPECT_EQ(row.reach(), row.text);
}

TEST(VelmorinTexts, DebugTexts) {
  struct ROW {
    std::string text;
    std::function<void()> reach;
  };
  const std::vector<ROW> rows = {
      // A rebuild's share of the atoms (2 of 3, 66 percent).
      {"Rebuilding 2 / 3 atoms in the atom_netlist (66 percent of atoms)",
       [] {
         ZEP_FAMILY_HOST host(kIoTypes + kPin + pad(5, 4) + "atom 6 429 top|ibuf\n  in 10 0 <- 5.116.0\n  out 114 0\n");
         ASSERT_EQ(host.run_full(), "");
         msg_clear_debug_lines();
         ASSERT_EQ(host.run_rebuild({5, 6}), "");
       }},
      // The compensation of the example PLL (sums 20 + 10 and 15 + 8).
      {"ZEP_RECURSIVE_VISITOR::update_velmorin_pll_timing_for_atom: feeback_comp_delay-> max|-23| min|-30|",
       [] {
         ZEP_FAMILY_HOST host(std::string(ZEP_EXAMPLE_DIR) + "/velmorin.fx");
         msg_clear_debug_lines();
         ASSERT_EQ(host.run_full(), "");
       }},
      // A waiting edge on the output buffer's unconnected output finds no node: it goes.
      {"Warning: Unsupported output type OPORT_115[0]",
       [] {
         ZEP_FAMILY_HOST host(obuf_design("atom 21 428 top|p\n  bit 5\n  in 12 0 <- 20.114.0\n  out 116 0\n  p enum 17 0\n"));
         ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
         v.fill_atom_id_table();
         const uint32_t edges = host.netlist().num_edges();
         v.create_velmorin_obuf(host.atom(20), out_of(host, 20, 115), v.create_edge(9662));
         EXPECT_EQ(host.netlist().num_edges(), edges);
       }},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.text);
    msg_clear_debug_lines();
    row.reach();
    EXPECT_EQ(zep_count_text(row.text), 1);
  }
}
