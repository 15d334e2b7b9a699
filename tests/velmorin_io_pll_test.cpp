// The Velmorin IO handlers (input buffer, output buffer with both outputs, pad by mode and
// reservation), the buffer steps after an arc-built buffer, the physical virtual pin and the PLL
// feedback compensation.
#include <gtest/gtest.h>

#include <string>

#include "kvs_olvek/olvek_clk_constraint_gen.h"
#include "kvs_rbq/rbq_managers.h"
#include "physical_test_support.h"

namespace {

// An input pin drives an input buffer (not supported by the timing manager) and its pad; an
// output buffer (20) drives two pads through 114 and 115. Buffer rows of the atom library:
// 10 -> 114 = 41/31, 21 -> 114 = 52/42, 9 -> 114 = 53/43, 21 -> 115 = 54/44, 9 -> 115 = 55/45.
const std::string kIo = std::string(kPhysicalTypes) +
                        "atomtype 428 in 12 out 116\n"
                        "atomtype 429 in 10 out 114 kind ibuf\n"
                        "atomtype 430 in 9 21 out 114 115 kind obuf\n"
                        "atom 1 427 top|a\n  fact device_instance 1\n  bit 41\n  flags 4\n  out 9 0\n"
                        "atom 2 427 top|b\n  fact device_instance 1\n  bit 41\n  flags 4\n  out 9 0\n"
                        "atom 5 428 top|pin_in\n  fact device_instance 1\n  bit 4\n  in 12 0 <- 1.9.0 ic 11 10\n  out 116 0\n  p enum 17 0\n"
                        "atom 6 429 top|ibuf\n  fact device_instance 1\n  in 10 0 <- 5.116.0 ic 12 9\n  out 114 0\n  tv 22 300\n"
                        "  arc io 10 114 = 41 31\n"
                        "atom 7 427 top|q\n  fact device_instance 1\n  bit 41\n  flags 8\n  in 12 0 <- 6.114.0 ic 13 8\n  out 9 0\n"
                        "atom 20 430 top|obuf\n  fact device_instance 1\n  in 9 0 <- 1.9.0 ic 14 7\n  in 21 0 <- 2.9.0 ic 15 6\n"
                        "  out 114 0\n  out 115 0\n  tv 23 400\n"
                        "  arc io 21 114 = 52 42\n  arc io 9 114 = 53 43\n  arc io 21 115 = 54 44\n  arc io 9 115 = 55 45\n"
                        "atom 21 428 top|pin_p\n  fact device_instance 1\n  bit 5\n  in 12 0 <- 20.114.0\n  out 116 0\n  p enum 17 0\n"
                        "atom 22 428 top|pin_n\n  fact device_instance 1\n  bit 5\n  in 12 0 <- 20.115.0\n  out 116 0\n  p enum 17 0\n";

int32_t max_cell(RBQ_EDGE* e) { return e->get_max_cell_delay(); }
int32_t min_cell(RBQ_EDGE* e) { return e->get_min_cell_delay(); }

}  // namespace

TEST(VelmorinIo, BuffersAndPadsWithoutArcs) {
  ZEP_FAMILY_HOST host(kIo);
  ASSERT_EQ(host.run_full(), "");
  // The input buffer: its node, the atom's row on 10 -> 114, jitter kind 1.
  RBQ_NODE* ibuf = host.onode(6, 114);
  ASSERT_NE(ibuf, nullptr);
  std::vector<RBQ_EDGE*> in = host.edges(host.inode(6, 10), ibuf);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(max_cell(in[0]), 41);
  EXPECT_EQ(min_cell(in[0]), 31);
  // Both outputs of the output buffer, each with the edges of inputs 21 and 9 and one edge to
  // its pad; the pads are output pads (flag 2).
  struct ROW {
    int32_t out;
    uint32_t pad;
    int32_t max21, max9;
  } rows[] = {{114, 21, 52, 53}, {115, 22, 54, 55}};
  for (const ROW& row : rows) {
    RBQ_NODE* out = host.onode(20, row.out);
    ASSERT_NE(out, nullptr) << row.out;
    ASSERT_EQ(host.edges(host.inode(20, 21), out).size(), 1u) << row.out;
    EXPECT_EQ(max_cell(host.edges(host.inode(20, 21), out)[0]), row.max21);
    EXPECT_EQ(max_cell(host.edges(host.inode(20, 9), out)[0]), row.max9);
    RBQ_NODE* pad = host.onode(row.pad, 116);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->get_flags() & 3u, 2u);
    ASSERT_EQ(host.edges(out, pad).size(), 1u);
    EXPECT_EQ(max_cell(host.edges(out, pad)[0]), 0);
  }
  // The input pad takes flag 1.
  ASSERT_NE(host.onode(5, 116), nullptr);
  EXPECT_EQ(host.onode(5, 116)->get_flags() & 3u, 1u);
}

TEST(VelmorinIo, AReservedPadGetsNoNodeAndABidirectionalPadWithoutValuesNoRate) {
  std::string reserved = kIo;
  reserved.replace(reserved.find("p enum 17 0\natom 22"), 11, "p enum 17 2");
  ZEP_FAMILY_HOST host(reserved);
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.onode(21, 116), nullptr);
  EXPECT_EQ(host.onode(20, 114), nullptr) << "the output toward a reserved pad builds nothing";
  ASSERT_NE(host.onode(20, 115), nullptr);

  ZEP_FAMILY_HOST unreadable(std::string(kPhysicalTypes) + "atomtype 428 in 12 out 116\n"
                             "atom 5 428 top|p\n  bit 4\n  out 116 0\n");
  ZEP_TEST_PHYSICAL_VISITOR v(&unreadable.args());
  GNR_ATOM_NODE* pad = unreadable.atom(5);
  EXPECT_EQ(zep_internal_error_of([&] { v.create_velmorin_io_pad(pad, pad->get_output_term_by_type(zep_out(116), 0), nullptr); }),
            "wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)");
}

// After an arc-built input buffer the atom's own delay (41/31) is added to the edge's arc delay;
// without arcs it is set. Run twice on one edge: 82 with arcs, 41 without. The input term is
// queued with the edge each time.
TEST(VelmorinIo, TheInputBufferStepAddsTheAtomDelayWithArcs) {
  const GUMB_PHYSICAL_TIMING_EDGE_ARC arc =
      zep_arc(zep_port(DB_PORT_DIRECTION_INPUT, 10, 1), zep_port(DB_PORT_DIRECTION_OUTPUT, 114, 2), 3, 0);
  struct ROW {
    bool with_arc;
    int32_t max, min;
  } rows[] = {{true, 82, 62}, {false, 41, 31}};
  for (const ROW& row : rows) {
    ZEP_FAMILY_HOST host(kIo);
    ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
    v.fill_atom_id_table();
    GNR_ATOM_NODE* ibuf = host.atom(6);
    GNR_ATOM_OTERM* out = ibuf->get_output_term_by_type(zep_out(114), 0);
    std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC> arcs;
    if (row.with_arc) arcs.push_back(arc);
    for (int k = 0; k < 2; ++k) ASSERT_EQ(zep_internal_error_of([&] { v.add_input_buffer_arc_delays(ibuf, out, arcs); }), "");
    std::vector<RBQ_EDGE*> e = host.edges(host.inode(6, 10), host.onode(6, 114));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(max_cell(e[0]), row.max) << row.with_arc;
    EXPECT_EQ(min_cell(e[0]), row.min) << row.with_arc;
    EXPECT_EQ(v.m_pending_iterms.size(), 2u);
    // The queued term is never visited here: its edge goes, and so do the nodes' edges.
    v.m_pending_iterms.clear();
    host.netlist().delete_edge(e[0]);
  }
}

TEST(VelmorinIo, AnOutputBufferWithTwoOwnArcsStops) {
  ZEP_FAMILY_HOST host(kIo);
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  GNR_ATOM_NODE* obuf = host.atom(20);
  auto own = [](int16_t in, int16_t out) {
    return zep_arc(zep_port(DB_PORT_DIRECTION_INPUT, in, 1, -1, 20), zep_port(DB_PORT_DIRECTION_OUTPUT, out, 2, -1, 20), 3, 0);
  };
  EXPECT_EQ(zep_internal_error_of([&] {
              v.add_output_buffer_arc_delays(obuf, obuf->get_output_term_by_type(zep_out(114), 0), {own(9, 114), own(21, 114)});
            }),
            "num_iterm_to_oterm_arc == 1");
}

TEST(VelmorinIo, AVirtualPinGetsNoNodeRate) {
  ZEP_FAMILY_HOST host(kIo);
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* in_pin = host.onode(1, 9);
  ASSERT_NE(in_pin, nullptr);
  EXPECT_EQ(in_pin->get_flags() & 3u, 1u);
  EXPECT_TRUE(host.edges_into(in_pin, 19).empty());
  RBQ_NODE* out_pin = host.onode(7, 9);
  ASSERT_NE(out_pin, nullptr);
  EXPECT_EQ(out_pin->get_flags() & 3u, 2u);
  EXPECT_EQ(host.edges_into(out_pin, 19).size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// PLL feedback compensation

namespace {

// A supported PLL whose arcs make its named buried nodes: the reference input (3154, 0) to
// vco_refclk, vco_refclk -> vcoph_0, the feedback path vcoph_0 -> a -> vco_fbclk with cell delays
// (max 20, min 15) and (max 10, min 8), fb_clkout -> vco_fbclk, and vcoph_0 to the output.
std::string pll_design(const std::string& params) {
  return std::string(kPhysicalTypes) +
         "atomtype 707 in 3154 7367 out 9\n"
         "atom 1 427 top|ref\n  bit 41\n  flags 4\n  out 9 0\n"
         "atom 11 707 top|pll\n  in 3154 0 <- 1.9.0\n  in 7367 0 <- 1.9.0\n  out 9 0\n" + params +
         "atom 12 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 11.9.0\n  out 9 0\n"
         "tm bcm 11\n"
         "tm parc 11 in.3154.0#1^1 bur.1.0#2:vco_refclk t 3 f 0 0 0 0 0 0 0 0\n"
         "tm parc 11 in.7367.0#9^3 bur.1.0#2:vco_refclk t 3 f 0 0 0 0 0 0 0 0\n"
         "tm parc 11 bur.1.0#2:vco_refclk bur.2.0#3:vcoph_0 t 3 f 1e-12 1e-12 1e-12 1e-12 2e-12 2e-12 2e-12 2e-12\n"
         "tm parc 11 bur.2.0#3:vcoph_0 bur.3.0#4:a t 3 f 15e-12 15e-12 15e-12 15e-12 20e-12 20e-12 20e-12 20e-12\n"
         "tm parc 11 bur.3.0#4:a bur.4.0#5:vco_fbclk t 3 f 8e-12 8e-12 8e-12 8e-12 10e-12 10e-12 10e-12 10e-12\n"
         "tm parc 11 bur.5.0#6:fb_clkout bur.4.0#5:vco_fbclk t 3 f 0 0 0 0 0 0 0 0\n"
         "tm parc 11 bur.2.0#3:vcoph_0 out.9.0#7^2 t 3 f 0 0 0 0 0 0 0 0\n";
}

const char kCompensation[] =
    "ZEP_RECURSIVE_VISITOR::update_velmorin_pll_timing_for_atom: feeback_comp_delay-> max|-23| min|-30|";

}  // namespace

TEST(VelmorinPll, TheFeedbackDelayCompensatesTheReferenceEdge) {
  // Mux select 1 with mode 5: the reference input is (7367, 0). Sums: max 20 + 10 = 30, min
  // 15 + 8 = 23: the vco_refclk -> vcoph_0 edge gets maximum -23 and minimum -30.
  ZEP_FAMILY_HOST host(pll_design("  p enum 8819 1\n  p enum 8817 5\n"));
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(zep_count_text(kCompensation), 1);
  // The written edge: the only one with those values (the arc gave it 2 and 1).
  int compensated = 0;
  for (uint32_t id = 0; id < host.netlist().edge_table_size(); ++id) {
    RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    if (e && max_cell(e) == -23 && min_cell(e) == -30) ++compensated;
  }
  EXPECT_EQ(compensated, 1);
}

TEST(VelmorinPll, ModesThatChangeNothingOrStop) {
  struct ROW {
    const char* params;
    const char* error;
    bool compensated;
  } rows[] = {
      {"  p enum 8819 0\n  p enum 8816 6\n", "", false},
      {"  p enum 8819 2\n", "Cannot determine the input signal to the PLL", false},
      {"  p enum 8816 7\n", "PLL refclk mux is set to an unknown mode.", false},
      {"  p enum 8816 1\n", "refclkin", false},
      {"  p enum 7468 7\n", "fbclk_oterm != 0", false},
      {"", "", true},
  };
  for (const ROW& row : rows) {
    ZEP_FAMILY_HOST host(pll_design(row.params));
    msg_clear_debug_lines();
    EXPECT_EQ(host.run_full(), row.error) << row.params;
    EXPECT_EQ(zep_count_text(kCompensation), row.compensated ? 1 : 0) << row.params;
  }
}

TEST(VelmorinPll, APllThatNothingReadsIsNotBuiltAndNotCompensated) {
  ZEP_FAMILY_HOST host(pll_design(""));
  host.design().netlist().remove_atom(12);
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.netlist().get_cell_from_atom_node_id(11), nullptr);
  EXPECT_EQ(host.inode(11, 3154), nullptr);
  EXPECT_EQ(zep_count_text(kCompensation), 0);
}

// The clock descriptions of the PLL: (a) on the output term's node, with the reference-clock edge
// from the reference input to the buried node vco_refclk; (b) without output term, on the buried
// node vcoph_0, without reference input: its input clock has no edge.
TEST(VelmorinPll, ClockDescriptionsGoToTheirNodes) {
  ZEP_FAMILY_HOST host(pll_design(""));
  OLVEK_CLOCK_INFO a;
  a.pll_atom_id = 11;
  a.clk_out_oterm = host.atom(11)->get_output_term_by_type(zep_out(9), 0);
  a.ref_clk_iterm = host.atom(11)->get_input_term_by_type(zep_in(3154), 0);
  a.dst_name_atom_id = 11;
  a.ref_clk_edge_dst_name = "vco_refclk";
  a.values[0] = 7;
  a.values[1] = 8;
  a.flag = 5;
  a.in_clk_int = 10000;
  OLVEK_CLOCK_INFO b;
  b.pll_atom_id = 11;
  b.name_atom_id = 11;
  b.clk_out_node_name = "vcoph_0";
  b.in_clk_int = 20000;
  OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({a, b});
  const std::string error = host.run_full();
  OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({});
  ASSERT_EQ(error, "");
  RBQ_PLL_CLOCK_INFO_MANAGER* mgr = host.netlist().get_pll_clock_info_manager();
  ASSERT_EQ(mgr->size(), 2u);
  std::vector<const RBQ_PLL_CLOCK_INFO*> on_out = mgr->get_pll_clk_infos(host.onode(11, 9));
  ASSERT_EQ(on_out.size(), 1u);
  EXPECT_EQ(on_out[0]->m_lead_words[0], 7u);
  EXPECT_EQ(on_out[0]->m_lead_words[1], 8u);
  EXPECT_EQ(on_out[0]->clock_flag, 5);
  ASSERT_EQ(on_out[0]->get_in_clk_periods().size(), 1u);
  const RBQ_EDGE* ref = host.netlist().get_edge_by_id(on_out[0]->get_in_clk_periods()[0].edge_id);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->get_src_node(), host.inode(11, 3154));
  EXPECT_EQ(on_out[0]->get_in_clk_period(ref), 10000);
  // The other description is on a buried node of the PLL, without edge.
  const auto& all = mgr->get_all();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(all[1].first, host.onode(11, 9)->get_id());
  EXPECT_EQ(all[1].second.get_in_clk_period(nullptr), 20000);
}
