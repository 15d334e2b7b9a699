// The debug dump files: names after the design's output base name, the port-list and
// timing-graph formats, the connectivity file, and nothing written while the switches are off.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "rebuild_test_support.h"

namespace {

// Runs REBUILD_VISITOR with dump switches set through cfg_set_value and checks the files it leaves
// under a per-test base name. A test that needs a switch sets it before making a visitor, because
// constructing one already starts the port-list file. It then either calls a dump method directly
// on chosen atoms or runs a whole build. Type and port names in the expected text come from
// OWQ_TRANSLATOR, so the tests fix the layout and order of the lines, not the spelling of the
// names.
constexpr DB_INPUT_PORT_TYPE DATA = static_cast<DB_INPUT_PORT_TYPE>(12);
constexpr DB_INPUT_PORT_TYPE CLK = static_cast<DB_INPUT_PORT_TYPE>(7);
constexpr DB_INPUT_PORT_TYPE CLR = static_cast<DB_INPUT_PORT_TYPE>(6);
constexpr DB_OUTPUT_PORT_TYPE COMB = static_cast<DB_OUTPUT_PORT_TYPE>(9);
constexpr DB_OUTPUT_PORT_TYPE REG = static_cast<DB_OUTPUT_PORT_TYPE>(10);

// Gives each test its own host, loaded from the chain fixture, and its own output base name. Every
// dump file a test looks for is this base plus an extension.
class RebuildDumps : public ::testing::Test {
 protected:
  RebuildDumps() : host(zep_fixture_text("rebuild_chain.fx").c_str()) {
    // The running test's name is part of the path, so tests of this suite do not read each other's
    // files in the shared temporary directory.
    base = ::testing::TempDir() + "rebuild_dumps_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    host.design().facade().set_output_base_name(base.c_str());
  }
  GNR_ATOM_NODE* atom(uint32_t id) { return host.design().netlist().get_atom(id); }
  static std::string type_name(const GNR_ATOM_NODE* a) {
    return OWQ_TRANSLATOR::get_debug_string_name(a->get_atom_type());
  }
  // Port-type names as the translator gives them.
  static std::string in(DB_INPUT_PORT_TYPE t) { return OWQ_TRANSLATOR::get_debug_string_name(t); }
  static std::string out(DB_OUTPUT_PORT_TYPE t) { return OWQ_TRANSLATOR::get_debug_string_name(t); }
  // The visitor lives only for this call, so callers look at the dump files after it has been
  // destroyed.
  void full_build() {
    REBUILD_VISITOR v(&host.args());
    v.build_rbq_netlist();
  }

  ZEP_TEST_HOST host;
  std::string base;
};

TEST_F(RebuildDumps, PortListBlocksAreAppendedAndEachVisitorStartsTheFileAnew) {
  cfg_set_value("ZEP_DEBUG_DUMP_PORT_LIST", "on");
  const std::string path = base + ".zep_port_list_dump";
  {
    // Writes a block for atom 5 that must not show up later: the expected text below starts with
    // atom 3.
    REBUILD_VISITOR first(&host.args());
    first.debug_dump_port_list(atom(5));
  }
  REBUILD_VISITOR second(&host.args());
  // Nothing has been dumped through the second visitor yet, so its construction alone must have
  // emptied the file.
  EXPECT_EQ(zep_read_file(path), "");
  // Only input 0 and the output of atom 3 get a port name; input 1 stays unnamed and is expected
  // with empty parentheses.
  atom(3)->get_input_term_by_type(DATA, 0)->set_wysiwyg_port_name("dataa");
  atom(3)->get_output_term_by_type(COMB, 0)->set_wysiwyg_port_name("combout");
  second.debug_dump_port_list(atom(3));
  second.debug_dump_port_list(atom(9));  // an output without fanout
  const std::string expected = "- ATOM ------------------------\n"
                               "Atom Type: " + type_name(atom(3)) + "\n"
                               "Atom ID: 3\n"
                               "INPUTS (connected):\n"
                               "  " + in(DATA) + "[0] (dataa)\n"
                               "  " + in(DATA) + "[1] ()\n"
                               "OUTPUTS (connected):\n"
                               "  " + out(COMB) + "[0] (combout)\n"
                               "\n"
                               "- ATOM ------------------------\n"
                               "Atom Type: " + type_name(atom(9)) + "\n"
                               "Atom ID: 9\n"
                               "INPUTS (connected):\n"
                               "  " + in(DATA) + "[0] ()\n"
                               "  " + in(DATA) + "[1] ()\n"
                               "OUTPUTS (connected):\n"
                               "\n";
  // The second visitor is still alive here, so each dump call must have its text in the file by
  // the time it returns.
  EXPECT_EQ(zep_read_file(path), expected);
}

TEST_F(RebuildDumps, UnconnectedPortsAreListedWhenAsked) {
  cfg_set_value("ZEP_DEBUG_DUMP_PORT_LIST", "on");
  cfg_set_value("ZEP_DEBUG_DUMP_PORT_LIST_UNCONNECTED_PORTS_AS_WELL", "on");
  // The new atom has one input and one output term but no connect() call, so both belong in the
  // NOT connected sections while the connected headings stay, with no lines under them.
  GNR_ATOM_NODE* lonely = host.design().add_atom(20, 409, "top|lonely");
  host.design().netlist().add_iterm(lonely, DATA, 0);
  host.design().netlist().add_oterm(lonely, COMB, 0);
  REBUILD_VISITOR v(&host.args());
  v.debug_dump_port_list(lonely);
  EXPECT_EQ(zep_read_file(base + ".zep_port_list_dump"),
            "- ATOM ------------------------\n"
            "Atom Type: " + type_name(lonely) + "\n"
            "Atom ID: 20\n"
            "INPUTS (connected):\n"
            "OUTPUTS (connected):\n"
            "INPUTS (NOT connected):\n"
            "  " + in(DATA) + "[0] ()\n"
            "OUTPUTS (NOT connected):\n"
            "  " + out(COMB) + "[0] ()\n"
            "\n");
}

TEST_F(RebuildDumps, PortListNeedsAnAtom) {
  cfg_set_value("ZEP_DEBUG_DUMP_PORT_LIST", "on");
  REBUILD_VISITOR v(&host.args());
  // The expected string is the text of the failed condition itself, so rewording that check in the
  // visitor breaks this test.
  EXPECT_EQ(zep_internal_error_of([&] { v.debug_dump_port_list(nullptr); }), "gnr_node != NULL");
}

// Cell edges of recorded atoms, from input terms to output terms: a register output lists its
// clock edges, then its synchronous, then its other fanin edges; an edge from a node without a
// term is left out.
TEST_F(RebuildDumps, TimingGraphListsTheCellEdgesOfRecordedAtoms) {
  cfg_set_value("ZEP_DEBUG_DUMP_TIMING_GRAPH", "on");
  FX_DESIGN& d = host.design();
  GNR_ATOM_NODE* reg = d.add_atom(30, 408, "top|reg");
  GNR_ATOM_ITERM* clk = d.netlist().add_iterm(reg, CLK, 0);
  GNR_ATOM_ITERM* clr = d.netlist().add_iterm(reg, CLR, 0);
  GNR_ATOM_ITERM* data = d.netlist().add_iterm(reg, DATA, 0);
  GNR_ATOM_OTERM* q = d.netlist().add_oterm(reg, REG, 0);
  d.netlist().add_oterm(reg, COMB, 0);  // no timing node

  RBQ_NETLIST& nl = host.netlist();
  // Makes a node whose info names an input term, which is where the left side of a dump line comes
  // from.
  auto ipin = [&](GNR_ATOM_ITERM* t) { return nl.create_node(0, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, t)); };
  RBQ_NODE* clk_node = ipin(clk);
  RBQ_NODE* clr_node = ipin(clr);
  RBQ_NODE* data_node = ipin(data);
  RBQ_NODE* q_node = nl.create_node(1, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, q));
  q_node->set_flag(RBQ_NODE_FLAG_REGISTER);
  // Ties the output term to its handmade node by id; no full build runs in this test to do it.
  q->set_rbq_node_id(static_cast<int32_t>(q_node->get_id()));
  // Its info carries no term, so the edge from it must produce no line.
  RBQ_NODE* buried = nl.create_node(0, MEM_NEW("ZEP", STA_NODE_INFO));
  // Sets both ends but enters the edge only in the source's fanout; the caller chooses which of
  // q_node's fanin lists receives it.
  auto edge = [&](RBQ_NODE* src, int32_t type) {
    RBQ_EDGE* e = nl.create_edge(type);
    e->set_src_node_id(src->get_id());
    e->set_dst_node_id(q_node->get_id());
    src->get_fanout_edges().add(e);
    return e;
  };
  // The edges are added as data, clear, buried, clock, yet the file must read clock, data, clear.
  // This shows that the order comes from the lists and not from insertion, and that four edges
  // give three lines.
  q_node->add_synch_edge_for_reg(edge(data_node, DATA));
  q_node->get_fanin_edges().add(edge(clr_node, CLR));
  q_node->get_fanin_edges().add(edge(buried, CLR));
  q_node->add_clock_edge_for_reg(edge(clk_node, CLK));

  REBUILD_VISITOR v(&host.args());
  v.debug_record_atom_for_timing_graph_dump(reg);
  v.debug_record_atom_for_timing_graph_dump(atom(9));  // recorded, no timing node
  v.debug_dump_timing_graph_and_connectivity();
  EXPECT_EQ(zep_read_file(base + ".zep_timing_graph_dump"),
            "- ATOM ------------------------\n"
            "Atom Type: " + type_name(reg) + "\n"
            "Atom ID: 30\n"
            "  " + in(CLK) + "[0] --> " + out(REG) + "[0]\n"
            "  " + in(DATA) + "[0] --> " + out(REG) + "[0]\n"
            "  " + in(CLR) + "[0] --> " + out(REG) + "[0]\n"
            "\n"
            "- ATOM ------------------------\n"
            "Atom Type: " + type_name(atom(9)) + "\n"
            "Atom ID: 9\n"
            "\n");
  // The same call handles both dumps, but only the timing-graph switch is on.
  EXPECT_FALSE(zep_file_exists(base + ".rbq_connectivity"));
}

TEST_F(RebuildDumps, AnEdgeBetweenAtomsIsNotATimingGraphLine) {
  full_build();
  RBQ_NETLIST& nl = host.netlist();
  RBQ_NODE* src = nl.get_rbq_node_from_oterm(atom(3)->get_output_term_by_type(COMB, 0));
  RBQ_NODE* dst = nl.get_rbq_node_from_iterm(atom(4)->get_input_term_by_type(DATA, 0));
  REBUILD_VISITOR v(&host.args());
  std::ostringstream os;
  // The edge runs from atom 3's output to atom 4's input, so its ends lie in different atoms.
  // Writing to a string stream tests the line writer without any switch or file.
  v.write_timing_graph_edge_line(os, rbq_find_edge(nl, src->get_id(), dst->get_id()));
  EXPECT_EQ(os.str(), "");
}

TEST_F(RebuildDumps, TimingGraphFileIsMadeEvenWithoutRecordedAtoms) {
  cfg_set_value("ZEP_DEBUG_DUMP_TIMING_GRAPH", "on");
  full_build();
  EXPECT_TRUE(zep_file_exists(base + ".zep_timing_graph_dump"));
  EXPECT_EQ(zep_read_file(base + ".zep_timing_graph_dump"), "");
}

TEST_F(RebuildDumps, ConnectivityFileIsTheTimingNetlistsOwnText) {
  cfg_set_value("ZEP_DEBUG_DUMP_TIMING_CONNECTIVITY", "on");
  cfg_set_value("ZEP_DEBUG_DUMP_TIMING_CONNECTIVITY_DELAYS", "on");
  full_build();
  const std::string ours = base + ".own";
  // Reference text written by the netlist itself; the true argument matches the delays switch set
  // above.
  ASSERT_TRUE(host.netlist().dump_connectivity(ours.c_str(), true));
  const std::string text = zep_read_file(base + ".rbq_connectivity");
  // Rules out a match between two empty texts.
  EXPECT_NE(text, "");
  EXPECT_EQ(text, zep_read_file(ours));
  EXPECT_FALSE(zep_file_exists(base + ".zep_timing_graph_dump"));
}

TEST_F(RebuildDumps, UsedDelaysGoToTheDelaysFile) {
  cfg_set_value("zep_dump_used_delays", "on");
  full_build();
  // Checks only that something was written, not the format.
  EXPECT_NE(zep_read_file(base + ".delays"), "");
}

// Sets no switch itself, so it relies on none being left on by an earlier test in the same
// process. It covers a full build, direct dump calls and an incremental rebuild.
TEST_F(RebuildDumps, NothingIsWrittenWithTheSwitchesOff) {
  full_build();
  {
    REBUILD_VISITOR v(&host.args());
    v.debug_dump_port_list(atom(3));
    v.debug_record_atom_for_timing_graph_dump(atom(3));
    // Recording is governed by the switch too: with it off, the atom is not even remembered.
    EXPECT_TRUE(v.timing_graph_atoms().empty());
    v.debug_dump_timing_graph_and_connectivity();
    v.dump_rbq_re_hops();
  }
  // Atom 4 is logged so the rebuild has an atom to redo; the vector must outlive the visitor
  // because the arguments hold its address.
  std::vector<uint32_t> logged = {4};
  host.args().sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  host.args().atom_id_vec = &logged;
  {
    REBUILD_VISITOR v(&host.args());
    v.rebuild_rbq_netlist();
  }
  for (const char* ext : {".zep_port_list_dump", ".rbq_connectivity", ".zep_timing_graph_dump", ".delays",
                          ".re_hops.0..dump"})
    EXPECT_FALSE(zep_file_exists(base + ext)) << ext;
}

}  // namespace
