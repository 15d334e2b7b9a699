// The physical visitor's driver and walk: the input-term visit with its interconnect edge and the
// choice of the node that takes it, the per-atom loop with its PLL list, the PLL pass, the
// dispatch by atom type, the visit of a supported atom (built once, the rule for atoms without
// arcs) and the attachment of the incoming edge to the node its output term leads to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvs_olvek/olvek_clk_constraint_gen.h"
#include "physical_test_support.h"

namespace {

// Two input pins; a supported block (5) whose input reaches its output directly and through a
// buried port (its input term is queued twice); a LUT (6) the timing manager does not support,
// driving a second supported block (7); output pins on both blocks.
const std::string kDesign = std::string(kPhysicalTypes) +
                            "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n"
                            "atom 5 437 top|x\n  in 12 0 <- 1.9.0 ic 31 29\n  out 9 0\n"
                            "atom 6 433 top|lut\n  in 3 0 <- 1.9.0 ic 32 28\n  out 9 0\n"
                            "atom 7 437 top|y\n  in 12 0 <- 6.9.0 ic 33 27\n  out 9 0\n"
                            "atom 8 427 top|o1\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0 ic 34 26\n  out 9 0\n"
                            "atom 9 427 top|o2\n  bit 41\n  flags 8\n  in 12 0 <- 7.9.0 ic 35 25\n  out 9 0\n"
                            "tm bcm 5 7\n"
                            "tm parc 5 in.12.0#1^1 out.9.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                            "tm parc 5 in.12.0#1^1 bur.5.0#3 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                            "tm parc 5 bur.5.0#3 out.9.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                            "tm parc 7 in.12.0#1^1 out.9.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n";

const char kUnsupportedLut[] =
    "Unsupported ATOM Type 433 (type: ATOM_TYPE_433) (id 6).  If Liberty data has been added for this type, then this "
    "should be considered an error!";

}  // namespace

TEST(PhysicalVisit, AnInputTermIsVisitedOncePerCall) {
  ZEP_FAMILY_HOST host(kDesign);
  msg_clear_debug_lines();
  ASSERT_EQ(host.run_full(), "");
  // Queued by two arcs: one interconnect edge, with the term's interconnect record.
  std::vector<RBQ_EDGE*> ic = host.edges_into(host.inode(5, 12), 9662);
  ASSERT_EQ(ic.size(), 1u);
  EXPECT_EQ(ic[0]->get_src_node_id(), host.onode(1, 9)->get_id());
  EXPECT_EQ(ic[0]->get_max_ic_delay(), 31);
  EXPECT_EQ(ic[0]->get_min_ic_delay(), 29);
  // The LUT is reported from its own output term and from the block it drives; its edge toward
  // the block goes, since nothing would be its source.
  EXPECT_EQ(zep_count_text(kUnsupportedLut), 2);
  EXPECT_TRUE(host.edges_into(host.inode(7, 12), 9662).empty());
  EXPECT_EQ(host.inode(6, 3), nullptr);
}

TEST(PhysicalVisit, ATermWithoutSourceIsMarkedAndGetsNothing) {
  ZEP_FAMILY_HOST host(kDesign);
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  v.fill_atom_id_table();
  GNR_ATOM_ITERM* term = host.atom(8)->get_input_term_by_type(zep_in(12), 0);
  host.design().netlist().remove_atom(5);
  v.visit_iterm(term, nullptr, true);
  EXPECT_EQ(host.netlist().num_nodes(), 0u);
  EXPECT_EQ(host.netlist().num_edges(), 0u);
}

// A supported atom's input nodes are made when the atom is built; a virtual pin's are made when
// its term is visited, also when the timing manager supports it.
TEST(PhysicalVisit, OnlyVirtualPinsOfSupportedAtomsGetInputNodesHere) {
  ZEP_FAMILY_HOST host(kDesign + "tm bcm 8\n");
  {
    ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
    v.fill_atom_id_table();
    EXPECT_EQ(zep_internal_error_of([&] { v.visit_iterm(host.atom(5)->get_input_term_by_type(zep_in(12), 0), nullptr, true); }),
              "!is_bcm_supported_atom(atom)");
    EXPECT_EQ(zep_internal_error_of([&] { v.visit_iterm(nullptr, nullptr, true); }), "iterm != 0");
  }
  ASSERT_EQ(host.run_full(), "");
  ASSERT_NE(host.inode(8, 12), nullptr);
  // A supported atom's term that stands for no top-level port takes no interconnect edge.
  EXPECT_TRUE(host.edges_into(host.inode(8, 12), 9662).empty());
}

// An edge handed to a term that was visited already still gets the term's node as its source.
TEST(PhysicalVisit, ATermVisitedAgainTakesTheEdgeItIsHanded) {
  ZEP_FAMILY_HOST host(kDesign);
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  v.fill_atom_id_table();
  GNR_ATOM_ITERM* term = host.atom(8)->get_input_term_by_type(zep_in(12), 0);
  RBQ_NODE* pin = v.get_or_create_io_node(host.atom(8)->get_output_term_by_type(zep_out(9), 0));
  RBQ_EDGE* first = v.create_edge(19);
  ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(first, pin, ZEP_FANIN_PLAIN);
  RBQ_EDGE* second = v.create_edge(19);
  ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(second, pin, ZEP_FANIN_PLAIN);
  v.visit_iterm(term, first, true);
  while (!v.m_pending_iterms.empty()) {
    const ZEP_VISITOR_INFO next = v.m_pending_iterms.back();
    v.m_pending_iterms.pop_back();
    v.visit_iterm(next.iterm, next.cell_edge, next.assert_mode);
  }
  const uint32_t edges = host.netlist().num_edges();
  v.visit_iterm(term, second, true);
  EXPECT_EQ(second->get_src_node_id(), host.inode(8, 12)->get_id());
  EXPECT_EQ(first->get_src_node_id(), host.inode(8, 12)->get_id());
  EXPECT_EQ(host.netlist().num_edges(), edges) << "no second interconnect edge";
}

// In the update-only modes the source is not visited: the interconnect edge that would wait for it
// is not left behind.
TEST(PhysicalVisit, AnUpdateLeavesNoInterconnectEdgeWithoutSource) {
  ZEP_FAMILY_HOST host(kDesign);
  ASSERT_EQ(host.run_full(), "");
  const uint32_t edges = host.netlist().num_edges();
  host.design().set_sync_mode(2);
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  v.fill_atom_id_table();
  msg_clear_debug_lines();
  v.visit_iterm(host.atom(8)->get_input_term_by_type(zep_in(12), 0), nullptr, false);
  EXPECT_EQ(host.netlist().num_edges(), edges);
  EXPECT_EQ(zep_count_text("Warning: no source for the interconnect edge into IPORT_12[0] of atom 8 in an update"), 1);
  EXPECT_EQ(v.get_removed_edge_count(), 1u);
}

// Which node receives the interconnect edge of a supported atom's input term: the node of the
// port the model maps the term to (one id, repeated or not), never an unknown port.
TEST(PhysicalVisit, TheModelPortsOfAnInputTermChooseItsNode) {
  struct ROW {
    const char* line;
    const char* error;
  } rows[] = {
      {"tm ports in 5.12.0 = 1\n", ""},
      {"tm ports in 5.12.0 = 1 1 1\n", ""},
      {"tm ports in 5.12.0 = 1 2\n", "Not ready yet"},
      {"tm ports in 5.12.0 =\n", "bcm_ports.size() != 0"},
      {"tm ports in 5.12.0 = 9\n", "node != 0"},
  };
  for (const ROW& row : rows) {
    ZEP_FAMILY_HOST host(kDesign + row.line);
    EXPECT_EQ(host.run_full(), row.error) << row.line;
    if (*row.error == 0) {
      EXPECT_EQ(host.edges_into(host.inode(5, 12), 9662).size(), 1u) << row.line;
    }
  }
}

TEST(PhysicalVisit, PerAtomLoopQueuesPllsForThePllPass) {
  const std::string pll = "atomtype 707 in 12 out 9\natom 11 707 top|pll\n  in 12 0 <- 1.9.0\n  out 9 0\n";
  {
    ZEP_FAMILY_HOST host(kDesign + pll);
    msg_clear_debug_lines();
    ASSERT_EQ(host.run_full(), "") << "an unsupported PLL is skipped";
    EXPECT_EQ(zep_count_text("FFPLL: ZEP_PHYSICAL_VISITOR::build_or_update_rbq_netlist_for_atoms: add |11| for post processing"), 1);
  }
  {
    ZEP_FAMILY_HOST host(kDesign + pll + "tm bcm 11\n");
    // A supported PLL goes to the feedback compensation, which needs its reference input.
    EXPECT_EQ(host.run_full(), "refclkin");
  }
  {
    ZEP_FAMILY_HOST host(kDesign + pll);
    // The clock description of the PLL's output: the unsupported PLL has no node for it.
    OLVEK_CLOCK_INFO info;
    info.pll_atom_id = 11;
    info.clk_out_oterm = host.atom(11)->get_output_term_by_type(zep_out(9), 0);
    OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({info});
    EXPECT_EQ(host.run_full(), "Missing RBQ node for oterm top|pll");
    ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
    ZEP_ATOM_VECTOR atoms = {host.atom(11)};
    EXPECT_EQ(zep_internal_error_of([&] { v.update_pll_timing_for_atoms(&atoms); }), "");
    atoms = {host.atom(5)};
    EXPECT_EQ(zep_internal_error_of([&] { v.update_pll_timing_for_atoms(&atoms); }), "unknown atom for pll timing");
    EXPECT_EQ(zep_internal_error_of([&] { v.update_pll_timing_for_atoms(nullptr); }), "");
    OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({});
  }
}

TEST(PhysicalVisit, TheLoopTakesAnyListAndTheClockConstraintPassIsRetired) {
  ZEP_FAMILY_HOST host(kDesign + "remove 9\n");
  {
    ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
    ZEP_ATOM_VECTOR none;
    EXPECT_EQ(zep_internal_error_of([&] { v.build_or_update_rbq_netlist_for_atoms(&none); }), "");
    EXPECT_EQ(host.netlist().num_nodes(), 0u);
    EXPECT_EQ(zep_internal_error_of([&] { v.build_or_update_rbq_netlist_for_atoms(nullptr); }), "atom_vec != 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.add_clock_constraint_flow(); }), "Should not be used anymore");
  }
  // The removed atom leaves an empty entry in the node list: the all-atoms pass skips it.
  ASSERT_EQ(host.run_full(), "");
  ASSERT_NE(host.inode(5, 12), nullptr);
  EXPECT_EQ(host.inode(5, 12)->fanout_edges_size(), 2u);
}

namespace {

// The physical class as the final class: its IO visits and the spare are not routed anywhere.
class PHYSICAL_ONLY : public ZEP_PHYSICAL_VISITOR {
 public:
  using ZEP_PHYSICAL_VISITOR::ZEP_PHYSICAL_VISITOR;
};

}  // namespace

TEST(PhysicalVisit, DispatchByAtomType) {
  ZEP_FAMILY_HOST host(kDesign);
  {
    PHYSICAL_ONLY v(&host.args());
    for (auto visit : {&ZEP_PHYSICAL_VISITOR::visit_velmorin_ibuf, &ZEP_PHYSICAL_VISITOR::visit_velmorin_obuf,
                       &ZEP_PHYSICAL_VISITOR::visit_velmorin_io_pad, &ZEP_PHYSICAL_VISITOR::visit_physical_spare}) {
      EXPECT_EQ(zep_internal_error_of([&] { (v.*visit)(host.atom(6), nullptr, nullptr); }), "unknown atom for this family");
    }
  }
  // The Velmorin class forwards the IO atoms to the family's IO handlers, after the banner of the
  // buffers.
  struct ROW {
    int32_t type;
    const char* error;
    bool banner;
  } rows[] = {{428, "original_oterm->get_any_usage_as() == ::DB_PAD_OUT", false},
              {429, "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT", true},
              {430, "Unable to find oterm for Torvexv IO OBUF", true}};
  for (const ROW& row : rows) {
    const std::string t = std::to_string(row.type);
    ZEP_FAMILY_HOST io(kDesign + "atomtype " + t + " in 12 out 9\natom 12 " + t + " top|io\n  in 12 0 <- 1.9.0\n  out 9 0\n" +
                       "atom 13 427 top|o3\n  bit 41\n  flags 8\n  in 12 0 <- 12.9.0\n  out 9 0\n");
    msg_clear_debug_lines();
    EXPECT_EQ(io.run_full(), row.error);
    EXPECT_EQ(zep_banner_printed("Some IBUFs/OBUFs don't have port-mappings yet", 126653), row.banner) << row.type;
  }
}

// A supported atom is built once whichever output term reaches it; every incoming edge is
// attached to the node of the term it came through.
TEST(PhysicalVisit, ASupportedAtomIsBuiltOnceAndTakesEveryIncomingEdge) {
  ZEP_FAMILY_HOST host(kDesign + "atom 14 427 top|o4\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n");
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* out = host.onode(5, 9);
  EXPECT_EQ(out->fanin_edges_size(), 2u) << "one edge per arc into the output";
  std::vector<RBQ_EDGE*> to_o1 = host.edges_into(host.inode(8, 12), 9662);
  std::vector<RBQ_EDGE*> to_o4 = host.edges_into(host.inode(14, 12), 9662);
  ASSERT_EQ(to_o1.size(), 1u);
  ASSERT_EQ(to_o4.size(), 1u);
  EXPECT_EQ(to_o1[0]->get_src_node_id(), out->get_id());
  EXPECT_EQ(to_o4[0]->get_src_node_id(), out->get_id());
}

// Atoms without timing arcs: accepted when nothing reaches them or nothing leaves them; otherwise
// after the banner of their type group, exactly when they need no arcs.
TEST(PhysicalVisit, AtomsWithoutTimingArcs) {
  ZEP_FAMILY_HOST host(std::string(kPhysicalTypes) + "atomtype 624 in 12 out 9\natomtype 625 in 12 out 9 kind needs_arcs\n" +
                       "atomtype 709 in 12 out 9\natomtype 440 in 12 out 9 kind needs_arcs\n"
                       "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n"
                       "atom 2 625 top|open_in\n  in 12 0\n  out 9 0\n"
                       "atom 3 625 top|open_out\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 4 624 top|hssi\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 5 625 top|hssi_arcs\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 6 709 top|emif\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 7 431 top|mac\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 8 440 top|emif_arcs\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 9 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 2.9.0\n  out 9 0\n"
                       "atom 10 427 top|o2\n  bit 41\n  flags 8\n  in 12 0 <- 4.9.0\n  out 9 0\n"
                       "atom 11 427 top|o3\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n"
                       "atom 12 427 top|o4\n  bit 41\n  flags 8\n  in 12 0 <- 6.9.0\n  out 9 0\n"
                       "atom 13 427 top|o5\n  bit 41\n  flags 8\n  in 12 0 <- 7.9.0\n  out 9 0\n"
                       "atom 14 427 top|o6\n  bit 41\n  flags 8\n  in 12 0 <- 8.9.0\n  out 9 0\n");
  msg_clear_debug_lines();
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  struct ROW {
    uint32_t atom;
    bool accepted;
  } rows[] = {{2, true}, {3, true}, {4, true}, {5, false}, {6, true}, {7, true}, {8, false}};
  for (const ROW& row : rows) EXPECT_EQ(v.is_zero_arc_atom_acceptable(host.atom(row.atom)), row.accepted) << row.atom;
  EXPECT_TRUE(zep_banner_printed("HSSI Atoms don't currently have timing arcs", 118272));
  EXPECT_TRUE(zep_banner_printed("EMIF related atoms don't currently having timing arcs", 118271));
  EXPECT_TRUE(zep_banner_printed("MAC doesn't have timing arcs", 118273));
  // One flag per site: the second atom of the group prints the banner no more.
  EXPECT_EQ(zep_count_text("\tDescription: HSSI Atoms don't currently have timing arcs."), 1);
}

TEST(PhysicalVisit, AMissingOutputNodeIsAcceptedOffLogicCells) {
  ZEP_FAMILY_HOST host(std::string(kPhysicalTypes) + "atomtype 438 in 12 out 9 252 kind lcell\n"
                       "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n"
                       "atom 2 437 top|blk\n  in 12 0 <- 1.9.0\n  out 9 0\n"
                       "atom 3 438 top|open\n  in 12 0\n  out 9 0\n  out 252 0\n"
                       "atom 4 438 top|used\n  in 12 0 <- 1.9.0\n  out 9 0\n  out 252 0\n"
                       "atom 5 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 3.9.0\n  out 9 0\n"
                       "atom 6 427 top|o2\n  bit 41\n  flags 8\n  in 12 0 <- 4.9.0\n  out 9 0\n"
                       "atom 7 427 top|o3\n  bit 41\n  flags 8\n  in 12 0 <- 4.252.0\n  out 9 0\n"
                       "atom 8 427 top|o4\n  bit 41\n  flags 8\n  in 12 0 <- 2.9.0\n  out 9 0\n");
  ZEP_TEST_PHYSICAL_VISITOR v(&host.args());
  struct ROW {
    uint32_t atom;
    int32_t out;
    bool accepted;
  } rows[] = {{2, 9, true}, {3, 9, true}, {4, 9, false}, {4, 252, true}};
  for (const ROW& row : rows) {
    EXPECT_EQ(v.is_missing_output_node_acceptable(host.atom(row.atom), host.atom(row.atom)->get_output_term_by_type(zep_out(row.out), 0)),
              row.accepted)
        << row.atom << " " << row.out;
  }
  EXPECT_EQ(zep_internal_error_of([&] { v.is_missing_output_node_acceptable(nullptr, nullptr); }), "atom != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v.is_missing_output_node_acceptable(host.atom(2), nullptr); }), "oterm != NULL");
}

// Where the edge of a supported atom's output term goes: the node of the top-level port the
// model gives for the term (one, the one the timing manager chooses, or the first of several),
// a buffer's cell node, an input buffer's output itself; nowhere when the model says the netlist
// attaches it; an error when the term has no node or leads to no port.
TEST(PhysicalVisit, TheIncomingEdgeGoesToTheNodeTheOutputTermLeadsTo) {
  const std::string base = std::string(kPhysicalTypes) + "atomtype 426 in 12 out 9 bits 41 kind obuf\natomtype 429 in 12 out 9\n" +
                           "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n";
  const std::string arcs = "tm parc 5 in.12.0#1^1 out.9.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                           "tm parc 5 in.12.0#1^1 bur.5.0#3^3:mid t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n";
  auto x = [](const char* instance) {
    return std::string("atom 5 437 top|x\n  in 12 0 <- 1.9.0\n  out 9 0\n") + instance + "tm bcm 5\n";
  };
  const std::string pin = "atom 8 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n";
  const std::string buffer_pin = "atom 8 426 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n  fact device_instance 4\n";
  const std::string no_top = "tm parc 5 in.12.0#1^1 out.9.0#2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                             "tm parc 5 in.12.0#1^1 bur.5.0#3:mid t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                             "tm parc 5 in.12.0#1^1 bur.5.0#4:mid2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n";
  const char* in4 = "  fact device_instance 4\n";
  const std::string connectivity =
      " ATOM Type: ATOM_TYPE_437 (atom id 5) with OTERM type OPORT_9 does not lead to top-level port when it wants to reach "
      "ITERM type IPORT_12 of ATOM Type : ATOM_TYPE_427 (atom id 8)";
  const std::string buffer_connectivity =
      " ATOM Type: ATOM_TYPE_437 (atom id 5) with OTERM type OPORT_9 does not lead to top-level port when it wants to reach "
      "ITERM type IPORT_12 of ATOM Type : ATOM_TYPE_426 (atom id 8)";
  struct ROW {
    std::string design;
    std::string error;
    const char* source;  // the node the edge leaves, by name ("" for the output term's node; null: none)
    uint32_t without_source;
    const char* text;    // a debug text the attachment prints
  } rows[] = {
      {base + x("") + arcs + pin, "", "", 0, ""},
      {base + x("") + arcs + pin + "tm ports out 5.9.0 = 3\n", "", "top|x~mid", 0, ""},
      {base + x("") + arcs + pin + "tm ports out 5.9.0 = 3 2\ntm db_state 1\ntm choose 5 8.12.0 = 2\n", "", "", 0, ""},
      {base + x("") + arcs + pin + "tm ports out 5.9.0 = 3 2\n", "", "top|x~mid", 0,
       "Multiple top-level BCM ports found for OTERM, couldn't determine which one leads to ITERM, picked one"},
      // Without a timing database the manager's choice is not asked for.
      {base + x("") + arcs + pin + "tm ports out 5.9.0 = 3 2\ntm choose 5 8.12.0 = 2\n", "", "top|x~mid", 0,
       "Multiple top-level BCM ports found for OTERM, couldn't determine which one leads to ITERM, picked one"},
      {base + x("") + arcs + pin + "tm ports out 5.9.0 =\n", "bcm_ports.size() != 0", "", 0, ""},
      {base + x("") + arcs + pin + "tm ports out 5.9.0 = 7\n", "output_node", "", 0, ""},
      {base + x("") + arcs + pin + "tm ports out 5.9.0 8.12.0 = 2 flag\n", "", nullptr, 1, ""},
      {base + x(in4) + no_top + buffer_pin + "tm cells out 5.9.0 = mid\n", "", "top|x~mid", 0, ""},
      {base + x(in4) + no_top + buffer_pin + "tm cells out 5.9.0 = mid mid2\n", "cell_nodes.size() == 1", "", 0, ""},
      {base + x("  fact device_instance 3\n") + no_top + buffer_pin, buffer_connectivity, "", 0, ""},
      {base + x("") + no_top + buffer_pin, "instance != NULL", "", 0, ""},
      {base + x("") + no_top + pin, connectivity, "", 0, ""},
      {base + "atom 5 429 top|x\n  in 12 0 <- 1.9.0\n  out 9 0\ntm bcm 5\n" + no_top + pin, "", "", 0,
       "\tDescription: Some timing port mappings do not exist for IBUF."},
  };
  int row_number = 0;
  for (const ROW& row : rows) {
    ++row_number;
    ZEP_FAMILY_HOST host(row.design);
    host.expect_edges_without_source(row.without_source);
    msg_clear_debug_lines();
    EXPECT_EQ(host.run_full(), row.error) << row_number;
    if (*row.text) {
      EXPECT_EQ(zep_count_text(row.text), 1) << row_number;
    }
    if (!row.error.empty() || !host.inode(8, 12)) continue;
    std::vector<RBQ_EDGE*> ic = host.edges_into(host.inode(8, 12), 9662);
    ASSERT_EQ(ic.size(), 1u) << row_number;
    if (!row.source) {
      EXPECT_EQ(ic[0]->get_src_node_id(), RBQ_NO_ID) << row_number;
      continue;
    }
    const RBQ_NODE* src = *row.source ? host.netlist().find_node_by_name(row.source) : host.onode(5, 9);
    ASSERT_NE(src, nullptr) << row_number;
    EXPECT_EQ(ic[0]->get_src_node_id(), src->get_id()) << row_number;
  }
}

// An input term fed by an input buffer of the same device instance reaches the atom through its
// cell node: exactly one.
TEST(PhysicalVisit, AnInputBuffersLoadTakesItsEdgeAtItsCellNode) {
  const std::string design = std::string(kPhysicalTypes) + "atomtype 439 in 12 out 9 bits 41 kind ibuf\n"
                             "atom 1 439 top|buf\n  bit 41\n  flags 4\n  out 9 0\n  fact device_instance 4\n"
                             "atom 5 437 top|x\n  in 12 0 <- 1.9.0\n  out 9 0\n  fact device_instance 4\n"
                             "atom 8 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 5.9.0\n  out 9 0\n"
                             "tm bcm 5\n"
                             "tm parc 5 in.12.0#1 bur.5.0#3:mid t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                             "tm parc 5 bur.5.0#3:mid out.9.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                             "tm parc 5 in.12.0#1 bur.5.0#4:mid2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n";
  {
    ZEP_FAMILY_HOST host(design + "tm cells in 5.12.0 = mid\n");
    ASSERT_EQ(host.run_full(), "");
    std::vector<RBQ_EDGE*> ic = host.edges_into(host.netlist().find_node_by_name("top|x~mid"), 9662);
    ASSERT_EQ(ic.size(), 1u);
    EXPECT_EQ(ic[0]->get_src_node_id(), host.onode(1, 9)->get_id());
    EXPECT_EQ(host.inode(5, 12)->fanin_edges_size(), 0u);
  }
  ZEP_FAMILY_HOST host(design + "tm cells in 5.12.0 = mid mid2\n");
  EXPECT_EQ(host.run_full(), "cell_nodes.size() == 1");
}
