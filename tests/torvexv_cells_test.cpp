// The generation-five logic array through the exports: the LUT cell's edges and pass-through
// cell, the register by physical implementation, the LUT RAM (read outputs, write enables,
// observable input registers, feed-through and read-address edges) with its configuration
// variants, and the two helpers the RAM builders share: the register ports of RAM inputs and the
// controls of RAM output registers. Values are worked out from the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// Pads (atom type 221) 1 clk, 2 rst, 3 d, 4 a.
const std::string k_pads =
    "atom 1 221 top|clk\n  out 116 0\natom 2 221 top|rst\n  out 116 0\n"
    "atom 3 221 top|d\n  out 116 0\natom 4 221 top|a\n  out 116 0\n";

// A pin (atom `id`) reading an output term.
std::string pin(uint32_t id, const std::string& source) {
  // `source` is written as atom.port.index, so "10.42.1" ties input 117 to output 42, index 1, of
  // atom 10. Besides being checked itself, the pin gives that output a load, and a block is
  // reached from its loads during a build.
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

// The register of the catalogue's type 191 with implementation `impl`, read by a pin; input 30
// is there but has no source.
std::string ff_design(int32_t impl, const std::string& extra = "", int32_t out = 10) {
  // The same number goes into the atom's `out` line and into the pin's source, so the pin cannot
  // end up reading a port the register does not declare.
  const std::string o = std::to_string(out);
  // `extra` lands before the `out` line and before the pin's `atom` line, so whatever it holds
  // still belongs to atom 10. Text added after the pin would belong to atom 20.
  return torvexv_design(k_pads + "atom 10 191 top|ff\n  impl " + std::to_string(impl) +
                        "\n  in 7 0 <- 1.116.0\n  in 6 0 <- 2.116.0\n  in 19 0 <- 3.116.0\n  in 30 0\n"
                        "  in 29 0 <- 3.116.0\n  in 31 0 <- 4.116.0\n  in 8 0 <- 4.116.0\n  in 1 0 <- 2.116.0\n" +
                        extra + "  out " + o + " 0\n" + pin(20, "10." + o + ".0"));
}

}  // namespace

TEST(TorvexVCells, LutCellEdgesInTheirOrderAndItsPassThroughCell) {
  for (const bool wire : {false, true}) {
    SCOPED_TRACE(wire);
    std::string lut = "atom 10 190 top|lut\n";
    // This line is the only difference between the two runs, as the kz line is in both designs.
    // The pass-through flag checked at the end therefore depends on it, while the edges and their
    // delays must not.
    if (wire) lut += "  p int 191 5\n";
    // The list serves both as the order of declaration and as the expected order of the edges. It
    // is not ascending (2 follows 18), so code that sorted the inputs by number would fail.
    const int32_t inputs[] = {12, 13, 14, 15, 16, 17, 18, 2, 271};
    for (int32_t in : inputs) lut += "  in " + std::to_string(in) + " 0 <- 3.116.0\n";
    lut += "  out 9 0\n";
    TORVEXV_HOST host(torvexv_design(k_pads + lut + pin(20, "10.9.0"), "kz 5 9\n"));
    // `build` returns the error text and an empty string on success; stopping here keeps the
    // lookups below from running on a failed build.
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(10, 9);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->is_reg_or_latch());
    // Comparing whole vectors catches a missing, extra or misplaced edge in one check.
    EXPECT_EQ(host.edge_types_into(node), std::vector<int32_t>(std::begin(inputs), std::end(inputs)));
    // The catalogue numbers the arcs by position in the list, not by port: 12 at k = 0 gets arc
    // 101 and 271 at k = 8 gets arc 109. Arc n stands for a maximum of 10000 + n and a minimum of
    // n.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(kaldo_cell_values(host.edge_from(10, inputs[k], node)), kaldo_arc(101 + k));
    EXPECT_EQ(host.netlist().get_cell_from_atom_node_id(10)->is_pass_through(), wire);
  }
}

TEST(TorvexVCells, RegisterByPhysicalImplementation) {
  struct CASE {
    int32_t impl;
    // Whether an edge from input 1 is expected. That input is connected in every design, so its
    // absence for 390 and 392 is the effect of the implementation alone.
    bool preset;
  } cases[] = {{390, false}, {392, false}, {394, true}, {395, true}, {396, true}, {553, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.impl);
    TORVEXV_HOST host(ff_design(c.impl));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* ff = host.onode(10, 10);
    ASSERT_NE(ff, nullptr);
    EXPECT_TRUE(ff->is_reg_or_latch());
    // The first argument of `torvexv_ptv` is the buried register, 28 here, and the second selects
    // the value: 7, 8 and 9 give Tco, Tsu and Th. The values 10 and 17 are no micro delays; they
    // are added to the clear and preset edges below.
    EXPECT_EQ(ff->get_micro_delay(RBQ_TCO), torvexv_ptv(28, 7));
    EXPECT_EQ(ff->get_micro_delay(RBQ_TSU), torvexv_ptv(28, 8));
    EXPECT_EQ(ff->get_micro_delay(RBQ_TH), torvexv_ptv(28, 9));
    EXPECT_EQ(ff->get_micro_delay(5), torvexv_ptv(28, 24));
    // The node's own delay is arc 209, whose maximum is 10000 + 209.
    EXPECT_EQ(zep_cell_of(host.netlist().get_node_delay_for_sta(ff)).max[0], 10209);
    // Clock, clear, the data inputs in their order (30 has no source), then the preset.
    std::vector<int32_t> types = {7, 6, 19, 29, 31, 8};
    // The edge from port 1 is listed under type 26, although `edge_from` below still finds it by
    // port 1.
    if (c.preset) types.push_back(26);
    EXPECT_EQ(host.edge_types_into(ff), types);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 7, ff)), kaldo_arc(201));
    // The clear edge is more than its arc: the register's value 10 is added to the maximum and the
    // minimum alike, on top of arc 202. The preset edge does the same with arc 208 and value 17.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 6, ff)), kaldo_same4(10202 + torvexv_ptv(28, 10), 202 + torvexv_ptv(28, 10)));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 31, ff)), kaldo_arc(206));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 8, ff)), kaldo_arc(207));
    if (c.preset) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 1, ff)), kaldo_same4(10208 + torvexv_ptv(28, 17), 208 + torvexv_ptv(28, 17)));
    }
  }
}

TEST(TorvexVCells, RegisterThatIsNotTimedBuildsNothingAndItsLoadKeepsNoEdge) {
  for (const int32_t impl : {397, 398}) {
    SCOPED_TRACE(impl);
    TORVEXV_HOST host(ff_design(impl));
    // An implementation that is not timed is no error: the build succeeds and simply leaves the
    // register out.
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.onode(10, 10), nullptr);
    EXPECT_EQ(host.netlist().get_cell_from_atom_node_id(10), nullptr);
    RBQ_NODE* pin_input = host.inode(20, 117);
    ASSERT_NE(pin_input, nullptr);
    // The load is built although its driver has no node. Its input must end up with no incoming
    // edge at all, rather than one that refers to a missing source.
    EXPECT_EQ(pin_input->fanin_edges_size(), 0u);
    EXPECT_EQ(host.debug_lines_with("Warning: no timing node for OPORT_10[0] of top|ff: its waiting edge").size(), 1u);
  }
}

namespace {

// The LUT RAM: ram (atom 10) with the given parameter lines and write-side inputs, its two read
// bits read by pins.
std::string lutram_design(const std::string& lines, const std::string& outputs = "  out 121 0\n  out 123 0\n  out 943 0\n") {
  // `lines` follows the atom's header, so it may hold parameters as well as inputs. `outputs`
  // replaces the default list as a whole: a caller passing only 879 also drops 121, 123 and 943.
  // Both clocks, 33 and 34, come from pad 1, so the tests tell them apart by their arcs.
  return torvexv_design(k_pads + "atom 10 193 top|ram\n" + lines +
                        "  in 33 0 <- 1.116.0\n  in 34 0 <- 1.116.0\n  in 40 0 <- 4.116.0\n  in 41 0 <- 3.116.0\n"
                        "  in 6 0 <- 2.116.0\n  out 42 0\n  out 42 1\n" +
                        outputs + pin(20, "10.42.0") + pin(21, "10.42.1"));
}

// Kept apart from `lutram_design` so that a variant can leave these inputs out. The buses have two
// bits each, fed from different pads, while 39 has a single bit.
const std::string k_write_side =
    "  in 81 0 <- 3.116.0\n  in 81 1 <- 4.116.0\n  in 107 0 <- 3.116.0\n  in 107 1 <- 4.116.0\n"
    "  in 108 0 <- 3.116.0\n  in 108 1 <- 4.116.0\n  in 171 0 <- 4.116.0\n  in 171 1 <- 3.116.0\n"
    "  in 39 0 <- 3.116.0\n";

// The buried register of the LUT RAM named top|ram~<suffix>, or null.
RBQ_NODE* named_register(TORVEXV_HOST& host, const std::string& suffix) {
  // Needed for registers without an output term, which `onode` cannot find. The bit follows the
  // port name without a separator, so bit 1 of OPORT_125 is "top|ram~OPORT_1251".
  const std::string name = "top|ram~" + suffix;
  // An id in the table need not have a node, so the loop runs to the table's size and skips nulls;
  // the number of nodes would be the wrong bound if there were gaps.
  for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = host.netlist().get_node_by_id(id);
    if (n && n->get_string_name() == name) return n;
  }
  return nullptr;
}

}  // namespace

TEST(TorvexVCells, RegisteredLutRamAtItsKeyPoints) {
  // Parameter 38 gives two read bits, and bit 9 of parameter 0 turns them into registers: the same
  // design without the bits line is combinational in the next test.
  TORVEXV_HOST host(lutram_design("  p uint 38 2\n  p bits 0 87:9\n" + k_write_side));
  ASSERT_EQ(host.build(), "");
  // Read registers, flag 32, their controls (40, 34, 6), the read address per bit and the
  // feed-through edge from the write-data register (87 -> 95), once.
  RBQ_NODE* write_data = host.onode(10, 121);
  ASSERT_NE(write_data, nullptr);
  for (int bit = 0; bit < 2; ++bit) {
    SCOPED_TRACE(bit);
    RBQ_NODE* r = host.onode(10, 42, bit);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->is_reg_or_latch());
    EXPECT_EQ(r->get_flags() & 32u, 32u);
    EXPECT_EQ(r->get_micro_delay(RBQ_TCO), torvexv_ptv(95, 7));
    // The flip-flop of type 191 has a node delay (10209); a registered read bit has none, so the
    // lookup returns null.
    EXPECT_EQ(host.netlist().get_node_delay_for_sta(r), nullptr);
    // Clock 34 is listed as type 7. The 9662 is the edge from the write-data register, and it goes
    // away when that register is configured out. The two 108 entries are the two read-address
    // bits.
    EXPECT_EQ(host.edge_types_into(r), (std::vector<int32_t>{40, 7, 6, 9662, 108, 108}));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 40, r)), kaldo_arc(301));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 34, r)), kaldo_arc(302));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 6, r)), kaldo_same4(10303 + torvexv_ptv(95, 10), 303 + torvexv_ptv(95, 10)));
    // A registered read bit takes arcs 304 and 305 for the address and 308 for the feed-through; a
    // combinational one takes 306, 307 and 309.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 108, r, 0)), kaldo_arc(304));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 108, r, 1)), kaldo_arc(305));
    // Both data bits share one write-data register, so each read bit gets one feed-through edge,
    // not one per data bit.
    ASSERT_EQ(host.edges(write_data, r).size(), 1u);
    EXPECT_EQ(kaldo_cell_values(host.edges(write_data, r)[0]), kaldo_arc(308));
  }
  // The write-data register takes both data bits; its clock, enable and clear once.
  EXPECT_EQ(write_data->get_flags() & 32u, 32u);
  // Data bit 0 comes first, followed by the controls, and bit 1 then adds nothing but its own data
  // edge. That is why 81 stands at both ends and the controls appear once.
  EXPECT_EQ(host.edge_types_into(write_data), (std::vector<int32_t>{81, 41, 7, 6, 81}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 81, write_data, 1)), kaldo_arc(310));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 41, write_data)), kaldo_arc(314));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, write_data)), kaldo_arc(315));
  // The write address, its delay per bit.
  RBQ_NODE* address = host.onode(10, 123);
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 107, address, 0)), kaldo_arc(311));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 107, address, 1)), kaldo_arc(312));
  // The byte enable has no observable output: a register per bit, each with its data edge only.
  EXPECT_EQ(host.debug_lines_with("Warning: NULL oterm for observable input DFF OPORT_125 with port index 0").size(), 2u);
  for (int bit = 0; bit < 2; ++bit) {
    // With no output term to look up, the registers are found by name: OPORT_1250 for bit 0 and
    // OPORT_1251 for bit 1.
    RBQ_NODE* be = named_register(host, "OPORT_125" + std::to_string(bit));
    ASSERT_NE(be, nullptr) << bit;
    EXPECT_EQ(be->get_micro_delay(RBQ_TSU), torvexv_ptv(89, 8));
    EXPECT_EQ(host.edge_types_into(be), std::vector<int32_t>{171});
    // The arcs of the two bits are not consecutive (313 and 327), so a delay derived by adding the
    // bit to the first arc would show up here.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 171, be, bit)), kaldo_arc(bit == 0 ? 313 : 327));
  }
  // The write enable 39's register behind 943 (no fanout), clocked by 33; enable 41 has no
  // register output in this atom.
  RBQ_NODE* enable = host.onode(10, 943);
  ASSERT_NE(enable, nullptr);
  EXPECT_EQ(enable->get_micro_delay(RBQ_TCO), torvexv_ptv(145, 7));
  EXPECT_EQ(host.edge_types_into(enable), (std::vector<int32_t>{39, 7}));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 39, enable)), kaldo_arc(323));
  // The read address gets no register.
  EXPECT_EQ(named_register(host, "OPORT_1240"), nullptr);
  // Output 124 belongs to the read address 108. No line may mention it, which shows that the
  // register is never attempted, unlike 125, which is attempted and warns.
  EXPECT_EQ(host.debug_lines_with("OPORT_124").size(), 0u);
}

TEST(TorvexVCells, CombinationalLutRamWithFeedThroughAndReadAddressEdges) {
  struct CASE {
    const char* what;
    const char* feed_through;  // parameter line, or ""
    // Whether the feed-through edge from the write-data register is expected. The read-address
    // edges are expected in every case.
    bool edges;
  } cases[] = {{"mode absent", "", true},          {"mode 0", "  p enum 29 0\n", true},
               {"mode 1", "  p enum 29 1\n", true}, {"mode 3", "  p enum 29 3\n", true},
               {"mode 2", "  p enum 29 2\n", false}, {"mode 4", "  p enum 29 4\n", false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // No bits line is given, so the read outputs stay combinational whatever the feed-through
    // mode.
    TORVEXV_HOST host(lutram_design(std::string("  p uint 38 2\n") + c.feed_through + k_write_side));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* write_data = host.onode(10, 121);
    ASSERT_NE(write_data, nullptr);
    for (int bit = 0; bit < 2; ++bit) {
      RBQ_NODE* out = host.onode(10, 42, bit);
      ASSERT_NE(out, nullptr);
      EXPECT_FALSE(out->is_reg_or_latch());
      EXPECT_EQ(out->get_flags() & 32u, 32u);
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 108, out, 0)), kaldo_arc(306));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 108, out, 1)), kaldo_arc(307));
      const std::vector<RBQ_EDGE*> fed = host.edges(write_data, out);
      // The size has to be asserted, not just expected, because `fed[0]` is read next.
      ASSERT_EQ(fed.size(), c.edges ? 1u : 0u);
      if (c.edges) {
        EXPECT_EQ(kaldo_cell_values(fed[0]), kaldo_arc(309));
      }
    }
  }
}

TEST(TorvexVCells, LutRamConfigurationVariants) {
  // Configuration bit 1: inputs 81, 107 and 171 get no register at all.
  {
    TORVEXV_HOST host(lutram_design("  p uint 38 2\n  p bits 0 87:1,9\n" + k_write_side));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.onode(10, 121), nullptr);
    EXPECT_EQ(host.onode(10, 123), nullptr);
    // The registers are skipped by configuration before their output terms are looked up, so the
    // warning seen for 125 in the registered test must not appear.
    EXPECT_EQ(host.debug_lines_with("Warning: NULL oterm").size(), 0u);
    EXPECT_NE(host.onode(10, 943), nullptr);
    // The list equals that of the registered test without 9662: with no write-data register there
    // is nothing to feed through.
    EXPECT_EQ(host.edge_types_into(host.onode(10, 42)), (std::vector<int32_t>{40, 7, 6, 108, 108}));
  }
  // Width 0 (no parameter): no read nodes; the input registers are still made (the RAM is
  // reached through its write-data register's output).
  {
    TORVEXV_HOST host(torvexv_design(k_pads + "atom 10 193 top|ram\n" + k_write_side +
                                     "  in 33 0 <- 1.116.0\n  out 42 0\n  out 121 0\n  out 123 0\n" +
                                     pin(20, "10.121.0")));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.onode(10, 42, 0), nullptr);
    EXPECT_EQ(host.onode(10, 42, 1), nullptr);
    RBQ_NODE* write_data = host.onode(10, 121);
    ASSERT_NE(write_data, nullptr);
    EXPECT_EQ(write_data->fanout_edges_size(), 1u);  // its load's interconnect edge: no feed-through
    // This design connects neither enable 41 nor clear 6, so the clock is the only control between
    // the two data edges.
    EXPECT_EQ(host.edge_types_into(write_data), (std::vector<int32_t>{81, 7, 81}));
    EXPECT_NE(host.onode(10, 123), nullptr);
  }
  // Write enable 41 with its register output 879 (buried 160), clocked by 33.
  {
    // The write-side inputs are left out; enable 41 comes from `lutram_design` itself. It has two
    // uses with separate arcs: 314 into the write-data register and 325 into its own register,
    // which exists only when 879 is declared.
    TORVEXV_HOST host(lutram_design("  p uint 38 2\n", "  out 879 0\n"));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* enable = host.onode(10, 879);
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable->get_micro_delay(RBQ_TCO), torvexv_ptv(160, 7));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 41, enable)), kaldo_arc(325));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, enable)), kaldo_arc(326));
  }
}

TEST(TorvexVCells, LutRamUpdateRewritesEveryRegisterOfABus) {
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    TORVEXV_HOST host(lutram_design("  p uint 38 2\n  p bits 0 87:9\n" + k_write_side));
    ASSERT_EQ(host.build(), "");
    // Taken before the update, which must rewrite delays in place: a node or edge built a second
    // time would raise these counts.
    const uint32_t nodes = host.netlist().num_nodes(), edges = host.netlist().num_edges();
    // Every arc of the LUT RAM one picosecond slower.
    GNR_ATOM_TYPE_INFO* info = host.design().netlist().get_or_create_type(193);
    // The loop changes a copy of the rows and writes each one back through `set`, so the table is
    // not modified while it is being walked.
    std::vector<GNR_ATOM_ARC_ROW> rows = info->arcs().rows();
    for (GNR_ATOM_ARC_ROW& r : rows) {
      for (int k = 0; k < 4; ++k) ++r.max[k], ++r.min[k];
      info->arcs().set(r);
    }
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(host.netlist().num_nodes(), nodes);
    EXPECT_EQ(host.netlist().num_edges(), edges);
    for (int bit = 0; bit < 2; ++bit) {
      RBQ_NODE* r = host.onode(10, 42, bit);
      ASSERT_NE(r, nullptr) << bit;
      // Arc 308 was 10308/308 and becomes 10309/309 after the increment. Both bits are checked,
      // since an update that stopped at the first register of the bus would leave bit 1 at the old
      // values.
      const std::vector<RBQ_EDGE*> fed_through = host.edges(host.onode(10, 121), r);
      ASSERT_EQ(fed_through.size(), 1u) << bit;
      EXPECT_EQ(kaldo_cell_values(fed_through[0]), kaldo_same4(10309, 309)) << bit;
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 108, r, 1)), kaldo_same4(10306, 306)) << bit;
      // These registers have no output term, so the update has to reach them in another way than
      // through `onode`; both bits must still be found and rewritten.
      RBQ_NODE* be = named_register(host, "OPORT_125" + std::to_string(bit));
      ASSERT_NE(be, nullptr) << bit;
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 171, be, bit)), kaldo_same4(bit == 0 ? 10314 : 10328, bit == 0 ? 314 : 328))
          << bit;
    }
    // Bit 1 is the second data edge into the shared register, the one missed if only the first
    // edge were rewritten (arc 310 becomes 10311/311).
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 81, host.onode(10, 121), 1)), kaldo_same4(10311, 311));
  }
}

namespace {

struct OUTPUT_CONTROLS {
  DB_INPUT_PORT_TYPE clock, enable, clear;
};

}  // namespace

TEST(TorvexVCells, OutputRegisterControls) {
  // As an argument this value asks for the physical control to be looked up. As a result it is
  // allowed for the enable and the clear, but not for the clock.
  constexpr DB_INPUT_PORT_TYPE NONE = DB_MAX_INPUT_PORT_TYPE;
  const auto T = [](int t) { return static_cast<DB_INPUT_PORT_TYPE>(t); };
  // The three texts are the exact conditions checked in
  // `get_torvexv_ram_output_register_controls`, so rewording a condition there means changing its
  // text here. Only the enable and clear conditions admit DB_MAX_INPUT_PORT_TYPE.
  const char* const k_clock =
      "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
      "*dff_clock == ::DB_CLOCK1_EXTENSION";
  const char* const k_enable =
      "*dff_clock_enable == ::DB_CLOCK_ENABLE0 || *dff_clock_enable == ::DB_CLOCK_ENABLE1 || "
      "*dff_clock_enable == ::DB_CLOCK_ENABLE2 || *dff_clock_enable == ::DB_CLOCK_ENABLE3 || "
      "*dff_clock_enable == ::DB_CLOCK_ENABLE0_EXTENSION || *dff_clock_enable == ::DB_CLOCK_ENABLE1_EXTENSION || "
      "*dff_clock_enable == ::DB_MAX_INPUT_PORT_TYPE";
  const char* const k_clear =
      "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR || "
      "*dff_clear == ::DB_CLEAR0_EXTENSION || *dff_clear == ::DB_CLEAR1_EXTENSION || "
      "*dff_clear == ::DB_MAX_INPUT_PORT_TYPE";
  struct CASE {
    const char* what;
    const char* facts;  // the RAM utility's physical controls of output 42
    // In the first case the facts name clock 33 but 34 is given and stays: facts only fill in what
    // is missing. Error cases leave `expected` empty, as it is not compared for them.
    OUTPUT_CONTROLS given, expected;
    // The last three cases fix the order of the checks. With 7, 8 and 26 all three controls are
    // wrong and the clock is reported; a valid clock 33 brings out the enable, and a valid enable
    // 39 the clear.
    const char* error;
  } cases[] = {
      {"given ones stay", "  fact ram_out_clock 42 33\n", {T(34), T(40), T(6)}, {T(34), T(40), T(6)}, ""},
      {"none become the physical ones",
       "  fact ram_out_clock 42 366\n  fact ram_out_clock_enable 42 368\n  fact ram_out_clear 42 374\n",
       {NONE, NONE, NONE}, {T(366), T(368), T(374)}, ""},
      {"no enable and no clear", "  fact ram_out_clock 42 365\n", {NONE, NONE, NONE}, {T(365), NONE, NONE}, ""},
      {"no clock", "", {NONE, T(42), T(37)}, {}, "RAM registered output has no clock"},
      {"a clock that is none of the four", "", {T(7), T(8), T(26)}, {}, k_clock},
      {"an enable that is none of the six", "", {T(33), T(8), T(26)}, {}, k_enable},
      {"a clear that is none of the five", "", {T(33), T(39), T(26)}, {}, k_clear},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(torvexv_design(std::string("atom 10 193 top|ram\n") + c.facts + "  out 42 0\n"));
    // The controls are passed by reference and overwritten, so the call works on a copy and leaves
    // the case as it was.
    OUTPUT_CONTROLS got = c.given;
    const std::string error = zep_internal_error_of(
        [&] { get_torvexv_ram_output_register_controls(host.atom(10), DB_PORT_B_DATA_OUT, got.clock, got.enable, got.clear); });
    EXPECT_EQ(error, c.error);
    if (*c.error == '\0') {
      EXPECT_EQ(got.clock, c.expected.clock);
      EXPECT_EQ(got.enable, c.expected.enable);
      EXPECT_EQ(got.clear, c.expected.clear);
    }
    if (std::string(c.error) == "RAM registered output has no clock") {
      EXPECT_EQ(host.debug_lines_with("Warning: RAM registered output OPORT_42 has no clock").size(), 1u);
    }
  }
}

TEST(TorvexVCells, RegisterPortsOfRamInputs) {
  const struct {
    // Inputs 88 and 89 share buried register 86, and 100 and 101 share 91, but each has its own
    // observable output. The buried type alone therefore does not identify the input.
    int32_t input, buried, observable;
  } rows[] = {{81, 87, 121},  {88, 86, 117},  {89, 86, 118},  {93, 92, 122},   {100, 91, 119},
              {101, 91, 120}, {107, 88, 123}, {108, 93, 124}, {171, 89, 125}, {172, 94, 126}};
  for (const auto& r : rows) {
    const ZEP_TORVEXV_EC_REGISTER_PORTS p = get_torvexv_ec_register_ports(static_cast<DB_INPUT_PORT_TYPE>(r.input));
    EXPECT_EQ(p.buried_type, r.buried) << r.input;
    EXPECT_EQ(p.observable_type, r.observable) << r.input;
  }
  msg_clear_debug_lines();
  // These are neighbours of valid inputs (81, 108, 171 and 172), so a range test in place of exact
  // matches would be caught.
  for (int32_t outside : {80, 82, 109, 170, 173}) {
    const std::string text = "Unknown EC input type " + std::to_string(outside);
    EXPECT_EQ(zep_internal_error_of([&] { get_torvexv_ec_register_ports(static_cast<DB_INPUT_PORT_TYPE>(outside)); }),
              text);
    bool printed = false;
    // Lines pile up over the loop, which does no harm as each text contains its own input number.
    for (const MSG_DEBUG_LINE& l : msg_debug_lines()) printed |= l.text == text;
    EXPECT_TRUE(printed) << outside;
  }
}

TEST(TorvexVCells, ObservableInputRegisterNeedsAConnectedInput) {
  TORVEXV_HOST host(torvexv_design(k_pads + "atom 10 193 top|ram\n  in 81 0 nc\n  out 121 0\n"));
  // The two calls cover different gaps: index 0 is declared but not connected, and index 1 is not
  // declared at all. Both must return null without raising an error, which the empty text at the
  // end confirms.
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    EXPECT_EQ(v.create_torvexv_lutram_observable_input_dffs(host.atom(10), static_cast<DB_INPUT_PORT_TYPE>(81), 0,
                                                             static_cast<DB_BURIED_PORT_TYPE>(87),
                                                             static_cast<DB_OUTPUT_PORT_TYPE>(121), 0),
              nullptr);
    EXPECT_EQ(v.create_torvexv_lutram_observable_input_dffs(host.atom(10), static_cast<DB_INPUT_PORT_TYPE>(81), 1,
                                                             static_cast<DB_BURIED_PORT_TYPE>(87),
                                                             static_cast<DB_OUTPUT_PORT_TYPE>(121), 0),
              nullptr);
  }), "");
  EXPECT_EQ(host.onode(10, 121), nullptr);
}

TEST(TorvexVCells, LutRamReachedThroughAnUnconnectedTermBuildsNothing) {
  TORVEXV_HOST host(torvexv_design(k_pads + "atom 10 193 top|ram\n  p uint 38 1\n  in 81 0 <- 3.116.0\n"
                                             "  in 33 0 <- 1.116.0\n  out 42 0\n  out 121 0\n"));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    // The builder is called directly because output 42 has no load here, so a normal build would
    // not arrive at it.
    v.build_torvexv_lutram(host.atom(10), host.oterm(10, 42), nullptr);
  }), "");
  // Even the write-data register is not made, although input 81, clock 33 and output 121 are all
  // there for it.
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
}
