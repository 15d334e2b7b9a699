// Every internal error and debug text of family 41's physical visitor, exact, each reached the
// way the visitor reaches it (the texts of the load-time switches are in
// physical_load_time_switches_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvs_olvek/olvek_clk_constraint_gen.h"
#include "physical_test_support.h"

namespace {

// Supported: a block (5), a logic cell (6) with no arc to its output 9, a memory-interface atom
// (7) whose input is no top-level port, an atom that needs arcs and has none (9), a block (10)
// whose output has no node; unsupported: a DSP block (11). Output pins read them.
const std::string kDesign =
    std::string(kPhysicalTypes) + "atomtype 709 in 12 out 9\natomtype 625 in 12 out 9 kind needs_arcs\n" +
    "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n"
    "atom 5 437 top|x\n  in 12 0 <- 1.9.0\n  out 9 0\n"
    "atom 6 432 top|cell\n  in 3 0 <- 1.9.0\n  out 8 0\n  out 9 0\n"
    "atom 7 709 top|emif\n  in 12 0 <- 1.9.0\n  out 9 0\n"
    "atom 9 625 top|h\n  in 12 0 <- 1.9.0\n  out 9 0\n"
    "atom 10 437 top|x2\n  in 12 0 <- 1.9.0\n  out 9 0\n"
    "atom 11 431 top|dsp\n  in 12 0 <- 1.9.0\n  out 9 0\n"
    "atom 20 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n"
    "atom 21 427 top|o2\n  bit 41\n  flags 8\n  in 12 0 <- 6.9.0\n  out 9 0\n"
    "atom 22 427 top|o3\n  bit 41\n  flags 8\n  in 12 0 <- 7.9.0\n  out 9 0\n"
    "atom 23 427 top|o4\n  bit 41\n  flags 8\n  in 12 0 <- 9.9.0\n  out 9 0\n"
    "atom 24 427 top|o5\n  bit 41\n  flags 8\n  in 12 0 <- 10.9.0\n  out 9 0\n"
    "atom 25 427 top|o6\n  bit 41\n  flags 8\n  in 12 0 <- 6.8.0\n  out 9 0\n"
    "tm bcm 5 6 7 9 10\n"
    "tm parc 5 in.12.0#1^1 out.9.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
    "tm parc 6 in.3.0#1^1 out.8.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
    "tm parc 7 in.12.0#1 out.9.0#2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
    "tm parc 10 in.12.0#1^1 bur.5.0#2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n";

// Eight defined delays for rows that test something other than a missing delay. The
// clock-to-output rows below show how the positions are read: 0 and 2 serve min rise, 1 and 3 min
// fall, 4 and 6 max rise, 5 and 7 max fall. The row for MAX RISE therefore undefines positions 4
// and 6 and leaves the other six. An initializer_list does not own copies of its elements, but at
// namespace scope the array behind it lives as long as the program.
const std::initializer_list<double> kFloats = {101, 102, 103, 104, 201, 202, 203, 204};

// googletest builds a new fixture for each TEST_F, so the two tests below share no visitor or
// netlist. The rows inside one test do share them: nodes, edges and queued terms that a row leaves
// behind are still there for the next one. The ids passed to the helpers are the numbers after
// "atom" in kDesign.
class PhysicalTexts : public ZEP_PHYSICAL_FIXTURE {
 protected:
  PhysicalTexts() : ZEP_PHYSICAL_FIXTURE(kDesign) {}

  GNR_ATOM_NODE* atom(uint32_t id) { return host.atom(id); }
  // The trailing 0 is the term's index within its type, matching the second number of "out 9 0" in
  // kDesign.
  GNR_ATOM_OTERM* oterm(uint32_t id, int32_t type) { return atom(id)->get_output_term_by_type(zep_out(type), 0); }
  GNR_ATOM_ITERM* iterm(uint32_t id, int32_t type) { return atom(id)->get_input_term_by_type(zep_in(type), 0); }
  // The incoming edge of a visit, deleted again after it (a failed visit leaves it unattached).
  std::string visit_with_edge(uint32_t id, int32_t out, GNR_ATOM_ITERM* load) {
    // 9662 is the edge type by which the visit tests look up interconnect edges. The edge starts
    // with neither end attached; the visit is what gives it a source.
    RBQ_EDGE* edge = visitor->create_edge(9662);
    bool built = false;
    // Yields the internal error's text, or an empty string when the visit succeeds. The debug row
    // for block 10 relies on the empty result, because there the visit prints a warning instead of
    // failing.
    const std::string text = zep_internal_error_of([&] { visitor->visit_bcm_supported_atom(atom(id), oterm(id, out), edge, &built, load); });
    if (host.netlist().get_edge_by_id(edge->get_id()) == edge) host.netlist().delete_edge(edge);
    return text;
  }
  // Hands the arc straight to the visitor without visiting the atom, so the ports, arc type and
  // unateness are exactly those in the row. The rows show how the arc type steers the call: 2
  // reaches the clock-to-output checks, 1 and 7 are refused as hold paths, and 3 is refused as no
  // clock type.
  std::string register_arc(uint32_t id, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
    return zep_internal_error_of([&] { visitor->add_register_arc(atom(id), arc); });
  }
  // The counterpart for arcs that are not clocked. Here type 6 is refused as a clock edge, while
  // type 3 passes that check and goes on to the term lookups and then the unateness.
  std::string combinational_arc(uint32_t id, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
    return zep_internal_error_of([&] { visitor->add_combinational_arc(atom(id), arc); });
  }
};

// Matches the port in.12.0#1^1 of block 5 in kDesign, as kOut9 matches out.9.0#2^2. Rows that use
// these two find their terms and so get past the lookups to the check they are meant for.
const GUMB_PHYSICAL_TIMING_PORT kIn12 = zep_port(0, 12, 1, 1);
// Block 5 has input type 12 and output type 9 only. Putting this port at the source or the
// destination of an arc decides whether src_iterm or dst_iterm is the lookup that fails; kOut10
// does the same for the output terms.
const GUMB_PHYSICAL_TIMING_PORT kIn7 = zep_port(0, 7, 3, 3);     // the block has no such term
const GUMB_PHYSICAL_TIMING_PORT kOut9 = zep_port(1, 9, 2, 2);
const GUMB_PHYSICAL_TIMING_PORT kOut10 = zep_port(1, 10, 4, 4);  // nor this one

}  // namespace

// Several checks guard the same call one after another, so a row must satisfy the earlier ones to
// reach its own. Reordering checks in the visitor can therefore change which text a row gets, even
// when the conditions themselves stay the same.
TEST_F(PhysicalTexts, InternalErrors) {
  struct ROW {
    std::string text;
    // Returns the text actually raised, which is compared whole with the expected one, including
    // leading spaces and line breaks.
    std::function<std::string()> reach;
  };
  // The lambdas run later, in the loop at the end of the test. They capture by reference, which
  // works because they use only the fixture from outside; vectors and flags are declared inside
  // the lambda that needs them.
  const std::vector<ROW> rows = {
      // The driver and the input-term visit.
      {"atom_vec != 0", [&] { return zep_internal_error_of([&] { visitor->build_or_update_rbq_netlist_for_atoms(nullptr); }); }},
      {"iterm != 0", [&] { return zep_internal_error_of([&] { visitor->visit_iterm(nullptr, nullptr, true); }); }},
      {"!is_bcm_supported_atom(atom)", [&] { return zep_internal_error_of([&] { visitor->visit_iterm(iterm(5, 12), nullptr, true); }); }},
      {"Should not be used anymore", [&] { return zep_internal_error_of([&] { visitor->add_clock_constraint_flow(); }); }},
      {"unknown atom for pll timing",
       [&] {
         // Block 5 is of type 437, which the PLL pass does not know. An unsupported atom of type
         // 707 passes through the same call without an error in the visit tests.
         ZEP_ATOM_VECTOR atoms = {atom(5)};
         return zep_internal_error_of([&] { visitor->update_pll_timing_for_atoms(&atoms); });
       }},
      {"unknown atom for this family",
       [&] { return zep_internal_error_of([&] { visitor->visit_physical_spare(atom(5), oterm(5, 9), nullptr); }); }},
      // The visit of a supported atom and its incoming edge.
      {"gnr_node != NULL",
       [&] {
         bool built;
         return zep_internal_error_of([&] { visitor->visit_bcm_supported_atom(nullptr, oterm(5, 9), nullptr, &built, nullptr); });
       }},
      {"oterm != NULL",
       [&] {
         bool built;
         // The atom is valid this time, so the visit gets past its first check and stops at the
         // missing output term.
         return zep_internal_error_of([&] { visitor->visit_bcm_supported_atom(atom(5), nullptr, nullptr, &built, nullptr); });
       }},
      {"gumb_manager->is_bcm_flow_supported(gnr_node)",
       [&] {
         // Atom 1 is a pin and is not on the "tm bcm" line of kDesign, so it exists, has output 9,
         // and still fails the support check.
         bool built;
         return zep_internal_error_of([&] { visitor->visit_bcm_supported_atom(atom(1), oterm(1, 9), nullptr, &built, nullptr); });
       }},
      {"FOUND ATOM WITH ZERO TIMING ARCS\nATOM_TYPE = ATOM_TYPE_625\nATOM_NAME: top|h\n",
       [&] {
         // Atom 9 is on the "tm bcm" line but has no "tm parc" line. Its type is declared
         // needs_arcs, its input is driven by atom 1 and its output is read by atom 23, so none of
         // the exceptions for atoms without arcs applies.
         bool built;
         return zep_internal_error_of([&] { visitor->visit_bcm_supported_atom(atom(9), oterm(9, 9), nullptr, &built, nullptr); });
       }},
      {"iterm_from_original_visitor_wex_edge", [&] { return visit_with_edge(5, 9, nullptr); }},
      {" ATOM Type: ATOM_TYPE_432 (atom id 6) with OTERM type OPORT_9 which should feed ITERM type IPORT_12 of ATOM Type : "
       "ATOM_TYPE_427 (atom id 21) was not created in the Liberty",
       [&] { return visit_with_edge(6, 9, iterm(21, 12)); }},
      {" ATOM Type: ATOM_TYPE_709 (atom id 7) with OTERM type OPORT_9 does not lead to top-level port when it wants to reach "
       "ITERM type IPORT_12 of ATOM Type : ATOM_TYPE_427 (atom id 22)",
       [&] { return visit_with_edge(7, 9, iterm(22, 12)); }},
      {"atom != NULL", [&] { return zep_internal_error_of([&] { visitor->is_missing_output_node_acceptable(nullptr, oterm(5, 9)); }); }},
      {"src_oterm && dst_iterm", [&] { return zep_internal_error_of([&] { zep_is_same_instance_buffer_connection(nullptr, nullptr); }); }},
      {"port_atom != NULL", [&] { return zep_internal_error_of([&] { visitor->get_port_atom(atom(5), zep_port(0, 12, 1, -1, 99)); }); }},
      {" ATOM Type: ATOM_TYPE_437 (atom id 5) with node a has a combinational edge to itself",
       [&] {
         return zep_internal_error_of([&] {
           // Both ports have term type 12 and port number 1, so the arc ends where it starts. The
           // "a" given to the source port is the node name that appears in the text.
           visitor->cut_false_liberty_arc(atom(5), zep_arc(zep_port(0, 12, 1, -1, GUMB_ARC_OWN_ATOM, "a"), zep_port(1, 12, 1), 3, 0), false);
         });
       }},
      // Register and combinational arcs.
      {"src_iterm != NULL", [&] { return register_arc(5, zep_arc(kIn7, kIn12, 0, 0, kFloats, "k")); }},
      {"src_oterm != NULL", [&] { return register_arc(5, zep_arc(kOut10, kIn12, 0, 0, kFloats, "k")); }},
      {"dst_iterm != NULL", [&] { return register_arc(5, zep_arc(kIn12, kIn7, 0, 0, kFloats, "k")); }},
      {"dst_oterm != NULL", [&] { return register_arc(5, zep_arc(kIn12, kOut10, 2, 0, kFloats, "k")); }},
      {"Hold paths should never come through", [&] { return register_arc(5, zep_arc(kIn12, kIn12, 1, 0, kFloats, "h")); }},
      {"Hold paths should never come through", [&] { return register_arc(5, zep_arc(kIn12, kIn12, 7, 0, kFloats, "h")); }},
      {"Arc type is not a clock type", [&] { return register_arc(5, zep_arc(kIn12, kOut9, 3, 0, kFloats, "c")); }},
      {"Found NON UNATE arc type when setting constraints.", [&] { return register_arc(5, zep_arc(kIn12, kIn12, 0, 3, kFloats, "n")); }},
      {"Tried to set the MAX RISE TCO constraint, but the delay was not found in the liberty arc data.",
       [&] { return register_arc(5, zep_arc(kIn12, kOut9, 2, 0, {1, 2, 3, 4, ZEP_UNDEF, 6, ZEP_UNDEF, 8}, "t")); }},
      {"Tried to set the MAX FALL TCO constraint, but the delay was not found in the liberty arc data.",
       [&] { return register_arc(5, zep_arc(kIn12, kOut9, 2, 0, {1, 2, 3, 4, 5, ZEP_UNDEF, 7, ZEP_UNDEF}, "t")); }},
      {"Tried to set the MIN RISE TCO constraint, but the delay was not found in the liberty arc data.",
       [&] { return register_arc(5, zep_arc(kIn12, kOut9, 2, 0, {ZEP_UNDEF, 2, ZEP_UNDEF, 4, 5, 6, 7, 8}, "t")); }},
      {"Tried to set the MIN FALL TCO constraint, but the delay was not found in the liberty arc data.",
       [&] { return register_arc(5, zep_arc(kIn12, kOut9, 2, 0, {1, ZEP_UNDEF, 3, ZEP_UNDEF, 5, 6, 7, 8}, "t")); }},
      {"unateness == prev_unateness",
       [&] {
         // This call only prepares the state, and its result is dropped. It brings unateness 3,
         // the value reported as NON UNATE above; the next call repeats the ports and the name "u"
         // with unateness 0, and 0 against the remembered 3 raises the error.
         register_arc(5, zep_arc(kIn12, kOut9, 2, 3, kFloats, "u"));
         return register_arc(5, zep_arc(kIn12, kOut9, 2, 0, kFloats, "u"));
       }},
      {"!is_clock_edge_type(arc_type)", [&] { return combinational_arc(5, zep_arc(kIn12, kOut9, 6, 0, kFloats)); }},
      {"iterm != NULL", [&] { return combinational_arc(5, zep_arc(kIn7, kOut9, 3, 0, kFloats)); }},
      {"oterm != NULL", [&] { return combinational_arc(5, zep_arc(kIn12, kOut10, 3, 0, kFloats)); }},
      {"Unsupported unate result", [&] { return combinational_arc(5, zep_arc(kIn12, kOut9, 3, 7, kFloats)); }},
      // Nodes, edges and the cross-atom record.
      {"atom != 0", [&] { return zep_internal_error_of([&] { visitor->create_cell_node(nullptr, nullptr, "n", false, false); }); }},
      {"new_node != 0", [&] { return zep_internal_error_of([&] { visitor->reset_register_micro_delays(nullptr); }); }},
      {"reg_node != 0",
       [&] {
         // A real node that is no register is needed here: a null pointer would already stop at
         // new_node != 0, as the row above shows.
         RBQ_NODE* comb = visitor->create_cell_node(atom(5), atom(5)->get_instance_name(), "c", false, false);
         return zep_internal_error_of([&] { visitor->reset_register_micro_delays(comb); });
       }},
      {"gnr_node != NULL && src_rbq_node != NULL && dst_rbq_node != NULL",
       [&] { return zep_internal_error_of([&] { visitor->connect_rbq_nodes_with_delay(nullptr, atom(5), nullptr, nullptr, zep_in(3)); }); }},
      {"gnr_node != 0 && node != 0",
       [&] { return zep_internal_error_of([&] { visitor->create_iterm_edge(nullptr, atom(5), nullptr, zep_in(12), 0, zep_in(12)); }); }},
      {"iterm != NULL", [&] { return zep_internal_error_of([&] { visitor->get_rbq_node_from_iterm(nullptr); }); }},
      {"dst_node != NULL", [&] { return zep_internal_error_of([&] { visitor->record_cross_atom_edge(nullptr, nullptr); }); }},
      {"src_node != NULL",
       [&] {
         // The destination is checked before the source, since the row above passes two null nodes
         // and gets dst_node != NULL. Only with a real destination does the call reach the source
         // check.
         RBQ_NODE* n = visitor->create_cell_node(atom(5), atom(5)->get_instance_name(), "d", false, false);
         return zep_internal_error_of([&] { visitor->record_cross_atom_edge(nullptr, n); });
       }},
      {"dst_node != NULL", [&] { return zep_internal_error_of([&] { visitor->is_cross_atom_edge_destination(nullptr, nullptr); }); }},
      // Operations whose steps belong to the IO atoms, the PLLs and the physical rebuild.
      {"cell", [&] { return zep_internal_error_of([&] { visitor->delete_cell_edges_and_constraints(nullptr, nullptr); }); }},
      {"buried_list != 0",
       [&] { return zep_internal_error_of([&] { visitor->check_buried_input_ic_edges(nullptr, nullptr); }); }},
      {"input_list != 0", [&] { return zep_internal_error_of([&] { visitor->delete_input_list_nodes(nullptr, nullptr, 0); }); }},
      {"buried_list != 0",
       [&] { return zep_internal_error_of([&] { visitor->delete_buried_list_nodes(nullptr, nullptr, 0); }); }},
      {"output_list != 0",
       [&] { return zep_internal_error_of([&] { visitor->delete_output_list_nodes(nullptr, nullptr, 0); }); }},
      // The buffer steps check the visited term's usage (DB_BUFFER_OUT for the input buffer).
      {"original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT",
       [&] { return zep_internal_error_of([&] { visitor->add_input_buffer_arc_delays(atom(5), oterm(5, 9), {}); }); }},
      {"original_oterm != 0",
       [&] { return zep_internal_error_of([&] { visitor->add_output_buffer_arc_delays(atom(5), nullptr, {}); }); }},
      {"Cannot find RBQ node with synthesized name nope",
       [&] {
         OLVEK_CLOCK_INFO info;
         // The id has to match the atom in the list below, so that this description is taken up
         // for it.
         info.pll_atom_id = 5;
         info.name_atom_id = 5;
         // No node of this name is ever created, so the lookup by name fails and repeats the name
         // in its text.
         info.clk_out_node_name = "nope";
         OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({info});
         ZEP_ATOM_VECTOR atoms = {atom(5)};
         // The text is kept in a variable so that the clock descriptions can be emptied before
         // returning. The error arrives as a string, so the cleanup line runs after a failure too.
         const std::string text = zep_internal_error_of([&] { visitor->create_pll_clock_infos(&atoms); });
         // The descriptions are set through the class and not through this fixture, so they would
         // outlive the test and reach later ones if they were left in place.
         OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({});
         return text;
       }},
      {"original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT",
       [&] { return zep_internal_error_of([&] { visitor->visit_velmorin_ibuf(atom(5), oterm(5, 9), nullptr); }); }},
  };
  // EXPECT_EQ does not end the test, so one wrong text still lets the remaining rows run.
  for (const ROW& row : rows) EXPECT_EQ(row.reach(), row.text);
}

// In an update the visitor looks up existing nodes and edges instead of making them, so these
// texts stand for failed lookups. The host is built here and not by the fixture because a full run
// must come first.
TEST(PhysicalTextsUpdate, InternalErrorsOfTheUpdateOnlyModes) {
  ZEP_FAMILY_HOST host(std::string(kPhysicalTypes) + "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n"
                       "atom 5 437 top|x\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 20 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n"
                       "tm bcm 5\n"
                       "tm parc 5 in.12.0#1^1 out.9.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n");
  // Stops the test if the build fails, since the checks below need the nodes it creates.
  ASSERT_EQ(host.run_full(), "");
  // Set after the full run, which has to create what the update then searches for.
  host.design().set_sync_mode(2);
  ZEP_TEST_PHYSICAL_VISITOR update(&host.args());
  update.fill_atom_id_table();
  GNR_ATOM_NODE* x = host.atom(5);
  GNR_ATOM_NODE* a = host.atom(1);
  // Names that exist in the hierarchy, but no node of the atom's cell carries them.
  x->get_instance_name()->create_synthesized_name("gone");
  // Without these two calls the lookup would already stop at the name, as the "none" case below
  // does, and never get as far as the cell or the node.
  a->get_instance_name()->create_synthesized_name("gone");
  // Block 5 got a cell in the full run, so the search gets through the name and the cell and fails
  // at the node.
  EXPECT_EQ(zep_internal_error_of([&] { update.create_cell_node(x, x->get_instance_name(), "gone", false, false); }), "node != 0");
  // Atom 1 is a pin without such a cell, so the same name fails one step earlier.
  EXPECT_EQ(zep_internal_error_of([&] { update.create_cell_node(a, a->get_instance_name(), "gone", false, false); }), "cell != 0");
  EXPECT_EQ(zep_internal_error_of([&] { update.create_cell_node(x, x->get_instance_name(), "none", false, false); }),
            "search_name_id > 0");
  EXPECT_EQ(zep_internal_error_of([&] {
              // The full run connected input 12 to output 9. The nodes are passed the other way
              // round here, output first, so no existing edge matches.
              update.connect_rbq_nodes_with_delay(nullptr, x, host.onode(5, 9), host.inode(5, 12), zep_in(3));
            }),
            " ATOM Type: ATOM_TYPE_437 (atom id 5) does not have the same edge in update_timing_netlist");
  RBQ_NODE* input = host.inode(5, 12);
  // This changes the node in the host's netlist, not a copy. A check added after this point would
  // see the flag as well.
  input->set_flag(0x10000);
  EXPECT_EQ(zep_internal_error_of([&] { update.create_iterm_edge(nullptr, x, input, zep_in(12), 0, zep_in(3)); }), "oterm != 0");
}

// These paths print and carry on instead of raising an error, so the rows return nothing and the
// printed lines are examined afterwards.
TEST_F(PhysicalTexts, DebugTexts) {
  struct ROW {
    std::vector<std::string> texts;
    std::function<void()> reach;
  };
  const std::vector<ROW> rows = {
      {{"This DSP mode is unsupported!", "****** HACK WARNING ******",
        "\tDescription: Need to re-enable check that all atoms have Liberty support.", "**** END HACK WARNING ****",
        "Unsupported ATOM Type 431 (type: ATOM_TYPE_431) (id 11).  If Liberty data has been added for this type, then this should "
        "be considered an error!"},
       [&] { visitor->dispatch_physical_atom(atom(11), oterm(11, 9), nullptr, nullptr); }},
      {{"FFPLL: ZEP_PHYSICAL_VISITOR::build_or_update_rbq_netlist_for_atoms: add |30| for post processing"},
       [&] {
         // kDesign has no atom of type 707, so a small netlist is made just for this row.
         GNR_ATOM_NETLIST pll_netlist;
         pll_netlist.get_or_create_type(707);
         ZEP_ATOM_VECTOR atoms = {pll_netlist.create_atom(30, 707)};
         visitor->build_or_update_rbq_netlist_for_atoms(&atoms);
         // The visitor outlives this lambda, but the netlist above does not. A list left filled
         // would keep an entry for an atom of a netlist that is gone.
         visitor->m_pll_atoms.clear();
       }},
      // The block's output takes no node (its arc ends in a buried port): the edge goes.
      {{"Warning: Unsupported output type OPORT_9[0]"},
       [&] { EXPECT_EQ(visit_with_edge(10, 9, iterm(24, 12)), ""); }},
      {{"\tDescription: Hacking reference clock pin."},
       [&] {
         bool built = false;
         // Building the atom first creates its input node; visiting the input term of a supported
         // atom before that fails with !is_bcm_supported_atom(atom). The port in.12.0#1 of atom 7
         // has no ^ part, so it is no top-level port, and that leads to the reference clock text.
         // Terms queued on the way are discarded afterwards, so later rows do not find them.
         visitor->visit_bcm_supported_atom(atom(7), oterm(7, 9), nullptr, &built, nullptr);
         visitor->visit_iterm(iterm(7, 12), nullptr, true);
         while (!visitor->m_pending_iterms.empty()) visitor->m_pending_iterms.pop_back();
       }},
      {{"Multiple top-level BCM ports found for OTERM, couldn't determine which one leads to ITERM, picked one"},
       [&] {
         // Gives output 9 of block 5 two candidate ports. Nothing here lets the timing manager
         // choose between them, so the first, port 2, is taken and the text is printed.
         host.design().timing_manager().set_model_ports(oterm(5, 9), nullptr, GUMB_MODEL_PORTS{{2, 1}, false});
         // visit_with_edge is not used because it would delete the edge afterwards, while here the
         // edge stays in the netlist.
         RBQ_EDGE* edge = visitor->create_edge(9662);
         bool built = false;
         visitor->visit_bcm_supported_atom(atom(5), oterm(5, 9), edge, &built, iterm(20, 12));
         // The visit attached only the source. Wiring the destination to the pin's node completes
         // the edge, so it is not left with one end open.
         ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, visitor->create_ipin_node_for_iterm(iterm(20, 12), true), ZEP_FANIN_PLAIN);
         while (!visitor->m_pending_iterms.empty()) visitor->m_pending_iterms.pop_back();
       }},
  };
  for (const ROW& row : rows) {
    // Drops the lines of earlier rows, so the counts below cover this row alone.
    msg_clear_debug_lines();
    row.reach();
    const std::vector<std::string> texts = zep_debug_texts();
    // Exactly one occurrence is required: 0 means the text was not printed or differs, and 2 means
    // it was repeated. Other lines printed by the row are ignored.
    for (const std::string& text : row.texts) EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
  }
}
