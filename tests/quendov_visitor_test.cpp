// The QuendoV visitor: the factory's class for family 8 and its priming, the routing of every
// atom type the class overrides (the table of the description, checked through the dispatcher
// with a class that records every builder it reaches), the "dmf_flow" texts of the older PLL
// sub-atom codes, the newer DPA output code under its switch, and the types left to the base
// class.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "quendov_test_support.h"
#include "torvexv_test_support.h"

namespace {

// Every builder the routing forwards to, recording its call instead of building.
class RECORDING_VISITOR : public ZEP_QUENDOV_VISITOR {
 public:
  using ZEP_QUENDOV_VISITOR::ZEP_QUENDOV_VISITOR;
  // One recorded call. The pointers are borrowed from the host's netlist and kept only to be
  // compared by identity, never to be freed here.
  struct CALL {
    std::string builder;
    GNR_ATOM_NODE* atom;
    GNR_ATOM_OTERM* oterm;
    RBQ_EDGE* edge;
  };
  // Grows with each builder reached and is never emptied by the class itself, so a test that looks
  // at one atom at a time clears it first.
  std::vector<CALL> calls;
// Overrides one builder so that it only logs. The name is stored as spelled, so
// RECORD(build_quendov_mac) logs "build_quendov_mac", the same string the tables below use. The
// override keyword makes the compiler reject a name or signature that the base class doesn't have
// as a virtual. The base builder isn't called, so the edge passed in is left untouched.
#define RECORD(b) \
  void b(GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t, RBQ_EDGE* e) override { calls.push_back({#b, a, t, e}); }
  // Each builder named in k_forwarders needs an entry here; without one the real builder would run
  // and the call would be missing from the log. The list is shorter than the table because types
  // can share a builder: 506 and 613 both reach build_quendov_fpll.
  RECORD(build_torvexv_ram) RECORD(build_torvexv_pseudo_diff_buffer) RECORD(build_quendov_serdes_dpa)
  RECORD(build_quendov_ir_fifo_userdes) RECORD(build_torvexv_input_phase_alignment) RECORD(build_torvexv_io_pad_dffin)
  RECORD(build_torvexv_out_dff_block) RECORD(build_torvexv_block_213) RECORD(create_torvexv_hssi_lc_pll)
  RECORD(build_torvexv_lcell_comb) RECORD(build_torvexv_ff) RECORD(build_torvexv_lutram) RECORD(build_torvexv_jtag)
  RECORD(build_torvexv_all_outputs_block) RECORD(build_kaldo_clkbuf) RECORD(build_torvexv_clock_out_buffer)
  RECORD(build_torvexv_io_ibuf) RECORD(build_torvexv_io_obuf) RECORD(build_torvexv_io_pad) RECORD(build_torvexv_ddio_in)
  RECORD(build_torvexv_ddio_out) RECORD(build_torvexv_ddio_oe) RECORD(build_quendov_read_fifo_read_clk_select)
  RECORD(build_quendov_mac) RECORD(build_torvexv_dll) RECORD(build_torvexv_dqs_delay_chain)
  RECORD(build_torvexv_dqs_enable) RECORD(build_torvexv_dqs_config) RECORD(build_torvexv_io_config)
  RECORD(build_torvexv_block_214) RECORD(build_quendov_dll) RECORD(build_torvexv_block_204)
  RECORD(build_quendov_hssi_block_552) RECORD(create_torvexv_hssi_tx_pcs8g) RECORD(build_quendov_hssi_clock_block_551)
  RECORD(create_torvexv_hssi_buried_reg_block) RECORD(create_torvexv_hssi_cgb) RECORD(create_torvexv_hssi_serializer)
  RECORD(create_torvexv_hssi_clock_divider) RECORD(create_torvexv_hssi_refclk_user) RECORD(create_torvexv_hssi_pll)
  RECORD(build_quendov_hssi_block_550) RECORD(create_torvexv_hssi_rx_pcs8g) RECORD(build_quendov_hssi_clock_block_549)
  RECORD(create_torvexv_hssi_deserializer) RECORD(create_torvexv_hssi_buried_reg_block2)
  RECORD(build_quendov_hssi_observable_block_538) RECORD(create_torvexv_hssi_buried_reg_block3)
  RECORD(build_quendov_pcie_hip) RECORD(build_quendov_fpll) RECORD(build_pll_refclk_select)
  RECORD(build_pll_output_counter) RECORD(build_pll_dll_output) RECORD(build_quendov_pll_dpa_output)
  RECORD(build_pll_extclk) RECORD(build_pll_reconfig) RECORD(build_torvexv_jitter_clock_out)
  RECORD(build_virn_clkout_pair_block) RECORD(build_torvexv_pll_block_780) RECORD(build_torvexv_pll_block_781)
#undef RECORD
};

// What one routed type must lead to. The builder has to be spelled exactly like the operation
// name, as it is compared both with the recorded name and, through slot_of, with the routing row.
// The warning covers only text written on the way to the builder: 557 has null here although a
// full build of it writes a "pll_dpa_output dmf_flow" line, because the recording class replaces
// the builder.
struct FORWARD {
  std::string builder;
  const char* warning;  // the older code's text, or null
};

// The forwarders as the description's routing table gives them: atom type -> builder.
const std::map<int32_t, FORWARD> k_forwarders = {
    {230, {"build_torvexv_ram", nullptr}},
    {229, {"build_torvexv_pseudo_diff_buffer", nullptr}},
    {385, {"build_quendov_serdes_dpa", nullptr}},
    {553, {"build_quendov_ir_fifo_userdes", nullptr}},
    {197, {"build_torvexv_input_phase_alignment", nullptr}},
    {206, {"build_torvexv_io_pad_dffin", nullptr}},
    {211, {"build_torvexv_out_dff_block", nullptr}},
    {213, {"build_torvexv_block_213", nullptr}},
    {772, {"create_torvexv_hssi_lc_pll", nullptr}},
    {376, {"build_torvexv_lcell_comb", nullptr}},
    {377, {"build_torvexv_ff", nullptr}},
    {378, {"build_torvexv_lutram", nullptr}},
    {397, {"build_torvexv_jtag", nullptr}},
    {393, {"build_torvexv_all_outputs_block", nullptr}},
    {380, {"build_kaldo_clkbuf", nullptr}},
    {381, {"build_torvexv_clock_out_buffer", nullptr}},
    {371, {"build_torvexv_io_ibuf", nullptr}},
    {372, {"build_torvexv_io_obuf", nullptr}},
    {370, {"build_torvexv_io_pad", nullptr}},
    {373, {"build_torvexv_ddio_in", nullptr}},
    {375, {"build_torvexv_ddio_out", nullptr}},
    {374, {"build_torvexv_ddio_oe", nullptr}},
    {391, {"build_quendov_read_fifo_read_clk_select", nullptr}},
    {379, {"build_quendov_mac", nullptr}},
    {386, {"build_torvexv_dll", nullptr}},
    {390, {"build_torvexv_dqs_delay_chain", nullptr}},
    {389, {"build_torvexv_dqs_enable", nullptr}},
    {383, {"build_torvexv_dqs_config", nullptr}},
    {384, {"build_torvexv_io_config", nullptr}},
    {387, {"build_torvexv_block_214", nullptr}},
    {388, {"build_quendov_dll", nullptr}},
    {382, {"build_torvexv_block_204", nullptr}},
    {552, {"build_quendov_hssi_block_552", nullptr}},
    {536, {"create_torvexv_hssi_tx_pcs8g", nullptr}},
    {551, {"build_quendov_hssi_clock_block_551", nullptr}},
    {545, {"create_torvexv_hssi_buried_reg_block", nullptr}},
    {546, {"create_torvexv_hssi_cgb", nullptr}},
    {547, {"create_torvexv_hssi_serializer", nullptr}},
    {548, {"create_torvexv_hssi_clock_divider", nullptr}},
    {541, {"create_torvexv_hssi_refclk_user", nullptr}},
    {504, {"create_torvexv_hssi_pll", nullptr}},
    {550, {"build_quendov_hssi_block_550", nullptr}},
    {535, {"create_torvexv_hssi_rx_pcs8g", nullptr}},
    {549, {"build_quendov_hssi_clock_block_549", nullptr}},
    {544, {"create_torvexv_hssi_deserializer", nullptr}},
    {543, {"create_torvexv_hssi_buried_reg_block2", nullptr}},
    {538, {"build_quendov_hssi_observable_block_538", nullptr}},
    {537, {"create_torvexv_hssi_buried_reg_block3", nullptr}},
    {507, {"build_quendov_pcie_hip", nullptr}},
    {506, {"build_quendov_fpll", "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_fpll dmf_flow|"}},
    {562, {"build_pll_refclk_select", "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_clkin_sw dmf_flow|"}},
    {560, {"build_pll_output_counter", "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_ccnt dmf_flow|"}},
    {556, {"build_pll_dll_output", "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |dll_output dmf_flow|"}},
    {557, {"build_quendov_pll_dpa_output", nullptr}},
    {558, {"build_pll_extclk", "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_extclk dmf_flow|"}},
    {561, {"build_pll_reconfig", "QUENDOV_FFPLL: WARNING ZEP_QUENDOV_VISITOR |pll_reconfig dmf_flow|"}},
    {401, {"build_torvexv_jitter_clock_out", nullptr}},
    {403, {"build_virn_clkout_pair_block", nullptr}},
    {585, {"build_torvexv_pll_block_780", nullptr}},
    {586, {"build_torvexv_pll_block_781", nullptr}},
    {613, {"build_quendov_fpll", nullptr}},
    {615, {"build_pll_dll_output", nullptr}},
    {617, {"build_pll_extclk", nullptr}},
    {619, {"build_pll_output_counter", nullptr}},
    {621, {"build_pll_refclk_select", nullptr}},
    {620, {"build_pll_reconfig", nullptr}},
    {622, {"build_torvexv_pll_block_780", nullptr}},
    {623, {"build_torvexv_pll_block_781", nullptr}},
};

// The rows with a body of the class: atom type -> visit operation.
const std::map<int32_t, std::string> k_own = {
    {424, "visit_torvexv_pll"},
    {215, "visit_torvexv_output_alignment"},
    {210, "visit_torvexv_clock_delay_chain_210"},
    {217, "visit_torvexv_in_out_dff_block"},
    {216, "visit_atom_type_216"},
    {559, "visit_quendov_pll_lvds_output"},
    {616, "visit_merlokv_pll_dpa_output"},
    {618, "visit_merlokv_pll_lvds_output"},
};

// Looks an operation up by name in the visitor's name table and gives its slot number.
uint32_t slot_of(const std::string& operation) {
  for (uint32_t s = 0; s < ZEP_OP_COUNT; ++s)
    if (operation == ZEP_RECURSIVE_VISITOR::s_operation_names[s]) return s;
  // An unknown name gives a value that is no valid slot. For a forwarder row this can't match by
  // accident, since that branch is entered only when builder_slot differs from ZEP_OP_COUNT.
  return ZEP_OP_COUNT;
}

// Types the catalogues declare: the design does not declare them again.
const std::set<int32_t> k_catalogue_types = {230, 229, 197, 206, 211, 213, 215, 210, 217, 216,
                                             424, 506, 613, 557, 616, 559, 618};

// One atom of each forwarded type, each with one unconnected output term 3.
std::string one_atom_of_each() {
  // The atom type doubles as the atom id, so a test can fetch the atom for type 376 as atom 376.
  // That type adds "atomtype 376", then "atom 376 376 top|a376" with output 3. The ids can't clash
  // because the map's keys are unique.
  std::string d;
  for (const auto& [t, f] : k_forwarders) {
    const std::string n = std::to_string(t);
    // For example, 230 comes from the catalogue and gets no declaration, while 385 needs one
    // before its atom line.
    if (!k_catalogue_types.count(t)) d += "atomtype " + n + "\n";
    d += "atom " + n + " " + n + " top|a" + n + "\n  out 3 0\n";
  }
  // The source pin has id 1, which is below the smallest forwarded type, 197, so it doesn't
  // collide with the generated atoms.
  return quendov_design(std::string(QUENDOV_SOURCE) + d);
}

}  // namespace

TEST(QuendoVVisitor, FactoryMakesTheClassAndAlwaysPrimesTheLutmaskCache) {
  // Runs with the delay cache flag absent and then set to 1, expecting the same result from both.
  for (const bool delay_cache : {false, true}) {
    SCOPED_TRACE(delay_cache);
    QUENDOV_HOST host(quendov_design("", delay_cache ? "flag delay_cache 1\n" : ""));
    // Emptied after the host exists and before the visitor is made, so that the first entry read
    // below can't stem from an earlier run or from setting up the host.
    GNR_ATOM_LUTMASK_CACHE::clear_call_log();
    // The cast succeeds only if the factory made this class or one derived from it; the returned
    // text being empty shows that no internal error was raised meanwhile.
    EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
      EXPECT_NE(dynamic_cast<ZEP_QUENDOV_VISITOR*>(&v), nullptr);
    }), "");
    const auto& log = GNR_ATOM_LUTMASK_CACHE::call_log();
    // The emptiness test comes first and short-circuits, so log[0] is read only when there is an
    // entry.
    EXPECT_TRUE(!log.empty() && log[0].kind == GNR_LUTMASK_CACHE_CALL::INIT_NETLIST);
  }
}

TEST(QuendoVVisitor, RoutingListHasTheSeventySixRowsOfTheTableInOperationOrder) {
  // Fatal on a mismatch, because the fixed index 75 further down relies on this count. The 76 rows
  // are the 68 entries of k_forwarders plus the 8 of k_own.
  ASSERT_EQ(zep_quendov_route_count(), 76u);
  uint32_t own = 0, warned = 0;
  for (uint32_t i = 0; i < zep_quendov_route_count(); ++i) {
    const ZEP_QUENDOV_ROUTE& r = zep_quendov_routes()[i];
    // ZEP_OP_COUNT in builder_slot marks a row without a builder to forward to, whose visit
    // operation has its own body.
    if (r.builder_slot == ZEP_OP_COUNT) {
      ++own;
      // Ends the test on an unknown type before k_own.at would throw for it.
      ASSERT_TRUE(k_own.count(static_cast<int32_t>(r.atom_type))) << r.atom_type;
      EXPECT_EQ(r.visit_slot, slot_of(k_own.at(static_cast<int32_t>(r.atom_type))));
    } else {
      const auto it = k_forwarders.find(static_cast<int32_t>(r.atom_type));
      // Must be fatal, as the lines below dereference the iterator.
      ASSERT_NE(it, k_forwarders.end()) << r.atom_type;
      EXPECT_EQ(r.builder_slot, slot_of(it->second.builder)) << r.atom_type;
      // Checks that both sides agree on having a text at all, so a row that lost its warning fails
      // here even though the text comparison is then skipped.
      EXPECT_EQ(r.warning != nullptr, it->second.warning != nullptr) << r.atom_type;
      if (r.warning) {
        EXPECT_STREQ(r.warning, it->second.warning);
      }
    }
    // Counted outside both branches, so a warning on one of the class's own rows would also raise
    // the total.
    warned += r.warning ? 1 : 0;
  }
  EXPECT_EQ(own, 8u);
  // The six older codes with a text in k_forwarders: 506, 556, 558, 560, 561 and 562.
  EXPECT_EQ(warned, 6u);
  // First and last row only; these two spot checks pin the ends of the list, while the loop above
  // accepts the rows in any order.
  EXPECT_EQ(zep_quendov_routes()[0].atom_type, 230u);
  EXPECT_EQ(zep_quendov_routes()[75].atom_type, 623u);
  // Types of the family without a visit operation of the class.
  for (uint32_t type : {392u, 394u, 407u, 505u, 554u, 614u, 190u}) {
    // A null route means that the class adds nothing for the type. What then happens to an atom of
    // type 392 is followed in the last test.
    EXPECT_EQ(zep_quendov_route_of_atom_type(type), nullptr) << type;
  }
}

TEST(QuendoVVisitor, EveryForwarderReachesItsBuilderThroughTheDispatcherWithItsText) {
  // The design isn't built. The host supplies the netlist and arguments, and the visitor below is
  // called directly, one atom at a time.
  QUENDOV_HOST host(one_atom_of_each());
  RECORDING_VISITOR v(&host.args());
  // One edge serves all the types, because the recording builders neither connect nor remove it.
  // The test therefore owns it until the end.
  RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  for (const auto& [type, f] : k_forwarders) {
    SCOPED_TRACE(type);
    // The calls and the debug lines are both emptied for each type, otherwise the counts below
    // would add up over the loop.
    v.calls.clear();
    msg_clear_debug_lines();
    const uint32_t id = static_cast<uint32_t>(type);
    GNR_ATOM_OTERM* oterm = host.oterm(id, 3);
    EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(host.atom(id), oterm, edge); }), "");
    // Fatal on a mismatch, so calls[0] below is read only when an entry exists. It also catches a
    // type that reaches two builders.
    ASSERT_EQ(v.calls.size(), 1u);
    EXPECT_EQ(v.calls[0].builder, f.builder);
    // The three pointers must arrive unchanged, which shows that the forwarder passes its
    // arguments in the right order and replaces none of them.
    EXPECT_EQ(v.calls[0].atom, host.atom(id));
    EXPECT_EQ(v.calls[0].oterm, oterm);
    EXPECT_EQ(v.calls[0].edge, edge);
    // Each older code's text once; no "dmf_flow" text of this class for the others.
    EXPECT_EQ(host.debug_lines_with("ZEP_QUENDOV_VISITOR |").size(), f.warning ? 1u : 0u);
    // The check before this counts lines by the class's prefix, and this one by the full text.
    // With both at 1, the single line written is the expected one.
    if (f.warning) {
      EXPECT_EQ(host.debug_lines_with(f.warning).size(), 1u);
    }
  }
  // Still without a source or a builder that took it over, so it is removed by hand.
  host.netlist().delete_edge(edge);
}

TEST(QuendoVVisitor, NewerDpaOutputCodeIsBuiltOnlyUnderItsSwitch) {
  // The switch line appears only in the off pass; the on pass relies on the default.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    QUENDOV_HOST host(quendov_design(std::string(QUENDOV_SOURCE) + "atom 2 616 top|dpa\n  out 7898 0\n",
                                     on ? "" : "switch enable_jt_pll_dpa_output off\n"));
    // The builder for 616 is the one the older code 557 also reaches, so the recorder needs no
    // separate entry for the newer code.
    RECORDING_VISITOR v(&host.args());
    // Taken before the edge is created, so the final comparison holds only if that edge is gone
    // again in either pass.
    const uint32_t edges = host.netlist().num_edges();
    RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
    // Kept because the off pass removes the edge, after which the pointer must not be used; a
    // lookup by id still works.
    const uint32_t edge_id = edge->get_id();
    EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(host.atom(2), host.oterm(2, 7898), edge); }), "");
    if (on) {
      ASSERT_EQ(v.calls.size(), 1u);
      EXPECT_EQ(v.calls[0].builder, "build_quendov_pll_dpa_output");
      // The recorder left the edge alone, so the test deletes it. In the off pass the visitor has
      // already done so, and a second delete would act on a dead pointer.
      host.netlist().delete_edge(edge);
    } else {
      // Nothing is built, and the edge the walk made toward the term does not stay without a
      // source: it is removed.
      EXPECT_TRUE(v.calls.empty());
      // No node was made for the output term either, so the skipped atom leaves no trace in the
      // netlist.
      EXPECT_EQ(host.onode(2, 7898), nullptr);
      EXPECT_EQ(host.netlist().get_edge_by_id(edge_id), nullptr);
      // The removal is reported once in the debug lines.
      EXPECT_EQ(host.debug_lines_with("its waiting edge").size(), 1u);
    }
    // With n edges at the start, both passes go to n + 1 and must come back to n.
    EXPECT_EQ(host.netlist().num_edges(), edges);
  }
}

TEST(QuendoVVisitor, AtomTypesTheClassLeavesToTheBaseClassAndModelledAtoms) {
  // Atom 2 has an unrouted type and a reader. Atoms 4 and 5 have types 385 and 553, which
  // k_forwarders sends to builders, but the "tm bcm" line marks these two as modelled.
  QUENDOV_HOST host(quendov_design("atomtype 392\natom 2 392 top|x\n  out 3 0\n"
                                   "atom 3 221 top|pin\n  in 117 0 <- 2.3.0\n  out 116 0\n"
                                   "atomtype 385\natom 4 385 top|dpa\n  out 3 0\n"
                                   "atomtype 553\natom 5 553 top|fifo\n  out 3 0\n"
                                   "tm bcm 4 5\n"));
  RECORDING_VISITOR v(&host.args());
  // 392 has no visit operation: the default visitor, its output a register with 1000 ps.
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(host.atom(2), host.oterm(2, 3), nullptr); }), "");
  // Looked up only after the visit, which is what creates the node for output 3.
  RBQ_NODE* node = host.onode(2, 3);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_reg_or_latch());
  // Atoms the timing manager models go to the model-arc flow and its post-processors, never to
  // the builders the class routes their types to.
  for (uint32_t id : {4u, 5u}) {
    // The returned error text is dropped on purpose: this test asks only which path is taken, not
    // whether the model-arc flow completes on such bare atoms.
    zep_internal_error_of([&] { v.visit_atom(host.atom(id), host.oterm(id, 3), nullptr); });
  }
  // The log was never cleared, so this covers the visit to atom 2 as well as those to atoms 4 and
  // 5.
  EXPECT_TRUE(v.calls.empty());
}
