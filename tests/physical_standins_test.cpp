// Stand-ins of the arc-model flow (family 41): the physical arcs of the atom timing manager and
// their `.fx` lines, the model-port registry of the timing netlist with the model's own port maps
// and cell nodes, the device instances of atoms and the IP library's clock descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db_r7q9_gnr/r7q9_sta_interface.h"
#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_olvek/olvek_clk_constraint_gen.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_zorf/vke_zorf.h"

namespace {

// The text is parsed under the name design.fx, which is why that name and a line number lead the
// expected messages below. A null result means the text was refused, with the reason in error.
std::unique_ptr<FX_DESIGN> load(const std::string& text, std::string* error) {
  return fx_load_text(text.c_str(), "design.fx", error, ZEP_FIXTURE_DIR);
}

DB_INPUT_PORT_TYPE in(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

// Two atoms of type 432 (the second drives nothing), the first read by the second.
const char kTwoCells[] =
    "family 41\n"
    "atomtype 432 in 2 3 out 0 9 kind lcell needs_arcs\n"
    "atom 1 432 top|c1\n"
    "  in 3 0\n"
    "  out 0 0\n"
    "  out 9 0\n"
    "atom 2 432 top|c2\n"
    "  in 2 0 <- 1.0.0\n"
    "  in 3 0\n"
    "  out 9 0\n";

// Builds a combinational node whose info carries the input term. The info comes from MEM_NEW and
// goes straight to the netlist's create_node; the helper keeps no pointer to it and frees nothing.
RBQ_NODE* input_node(RBQ_NETLIST& nl, GNR_ATOM_ITERM* iterm) {
  STA_IPIN_NODE_INFO* info = MEM_NEW("ZEP", STA_IPIN_NODE_INFO, iterm);
  return nl.create_node(RBQ_COMB_NODE, info);
}
RBQ_NODE* output_node(RBQ_NETLIST& nl, GNR_ATOM_OTERM* oterm) {
  STA_OPIN_NODE_INFO* info = MEM_NEW("ZEP", STA_OPIN_NODE_INFO, oterm);
  return nl.create_node(RBQ_COMB_NODE, info);
}

}  // namespace

TEST(PhysicalStandIns, ArcsOfTheTypeComeBeforeTheAtomsOwn) {
  std::string error;
  // A port reads as direction.type.index, then # local id, ^ top-level id and : name, so
  // in.3.0#11^101:a is input type 3, index 0, local port 11, top-level port 101, named a. The last
  // two parts may be left out.
  auto d = load(std::string(kTwoCells) +
                    "tm typearc 432 in.3.0#11^101:a out.9.0#12^102 t 3 u 1 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 -\n"
                    "tm parc 2 out.0.0@1#4 in.2.0#3:cin t 2 f - - - - - - - 8e-12 name k0\n",
                &error);
  ASSERT_TRUE(d) << error;
  FX_DESIGN* design = fx_install_design(std::move(d));
  std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC> arcs;
  design->timing_manager().get_physical_timing_edge_arcs(1, arcs);
  ASSERT_EQ(arcs.size(), 1u);
  // The vector still holds atom 1's arc here. A size of 2 rather than 3 shows that the call
  // replaces the contents instead of appending to them.
  design->timing_manager().get_physical_timing_edge_arcs(2, arcs);
  ASSERT_EQ(arcs.size(), 2u);
  const GUMB_PHYSICAL_TIMING_EDGE_ARC& a = arcs[0];
  EXPECT_EQ(a.src.direction, static_cast<uint32_t>(DB_PORT_DIRECTION_INPUT));
  EXPECT_EQ(a.src.type, 3);
  // A port written without @ gets the marker for the atom being built, not a real id, since one
  // type arc serves each atom of the type.
  EXPECT_EQ(a.src.atom_id, GUMB_ARC_OWN_ATOM);
  EXPECT_EQ(a.src.local_port_id, 11u);
  EXPECT_TRUE(a.src.has_top_level_port);
  EXPECT_EQ(a.src.top_level_port_id, 101u);
  EXPECT_EQ(a.src.name, "a");
  EXPECT_EQ(a.dst.direction, static_cast<uint32_t>(DB_PORT_DIRECTION_OUTPUT));
  EXPECT_EQ(a.dst.name, "");
  EXPECT_EQ(a.arc_type, 3u);
  EXPECT_EQ(a.unateness, 1u);
  EXPECT_EQ(a.delays[0], 1e-12f);
  // A dash in the f list stands for an undefined delay, while the seven values before it are kept
  // as written.
  EXPECT_EQ(a.delays[7], GUMB_UNDEFINED_DELAY);
  const GUMB_PHYSICAL_TIMING_EDGE_ARC& b = arcs[1];
  // The @1 makes atom 1 the owner of the source port although the arc is listed for atom 2, which
  // is how an arc crosses between atoms.
  EXPECT_EQ(b.src.atom_id, 1u);
  EXPECT_EQ(b.src.index, 0u);
  EXPECT_FALSE(b.src.has_top_level_port);
  EXPECT_EQ(b.dst.name, "cin");
  EXPECT_EQ(b.arc_type, 2u);
  // The line for this arc has no u field, so unateness falls back to 0.
  EXPECT_EQ(b.unateness, 0u);
  EXPECT_EQ(b.delays[7], 8e-12f);
  EXPECT_EQ(b.name, "k0");
  EXPECT_TRUE(design->netlist().get_atom(1)->needs_timing_arcs());
  // Uninstalls the design so that the next test does not start with this one in place. Each test
  // that installs a design ends this way.
  fx_install_design(nullptr);
}

TEST(PhysicalStandIns, BadPhysicalLinesNameTheirLine) {
  struct CASE {
    const char* line;
    const char* error;
  } cases[] = {
      {"tm parc 1 in.3.0 out.9.0#2 t 3 f - - - - - - - -", "design.fx:11: malformed arc port 'in.3.0' (no '#' and local port id)"},
      {"tm parc 1 side.3.0#1 out.9.0#2 t 3 f - - - - - - - -", "design.fx:11: unknown port kind 'side'"},
      {"tm typearc 432 in.3.0@2#1 out.9.0#2 t 3 f - - - - - - - -",
       "design.fx:11: an arc of an atom type has no port of another atom"},
      {"tm parc 1 in.3.0@7#1 out.9.0#2 t 3 f - - - - - - - -", "design.fx:11: no atom 7"},
      {"tm parc 1 in.3.0#1 out.9.0#2 t 3 f - - - - - - - - name", "design.fx:11: missing keeper name"},
      {"tm ports in 2.3.0 5", "design.fx:11: expected '=' and the top-level port ids"},
      {"tm ports in 2.4.0 = 5", "design.fx:11: no input term 4[0] of atom 2"},
      {"tm choose 2 2.3.0 = 5 6", "design.fx:11: unexpected '6' after a complete 'tm choose' line"},
      {"tm cells up 1.3.0 = a", "design.fx:11: unknown port kind 'up'"},
  };
  for (const CASE& c : cases) {
    std::string error;
    EXPECT_FALSE(load(std::string(kTwoCells) + c.line + "\n", &error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

// The ports a node stands for: its registrations, unless the atom's timing model maps its term.
TEST(PhysicalStandIns, ModelPortsOfATermNode) {
  std::string error;
  // Three kinds of entry: an empty one for input 3 of atom 2, one for output 0 of atom 1 toward
  // input 2 of atom 2 only, with the flag, and one for output 9 of atom 1 that names no load.
  auto d = load(std::string(kTwoCells) + "tm ports in 2.3.0 =\ntm ports out 1.0.0 2.2.0 = 7 8 flag\ntm ports out 1.9.0 = 9\n",
                &error);
  ASSERT_TRUE(d) << error;
  FX_DESIGN* design = fx_install_design(std::move(d));
  GNR_ATOM_NODE* c1 = design->netlist().get_atom(1);
  GNR_ATOM_NODE* c2 = design->netlist().get_atom(2);
  {
    // The inner block destroys the netlist before the design is uninstalled, because its nodes
    // were made from terms that belong to the design.
    RBQ_NETLIST nl;
    RBQ_NODE* c1_in = input_node(nl, c1->get_input_term_by_type(in(3), 0));
    RBQ_NODE* c1_out = output_node(nl, c1->get_output_term_by_type(out(0), 0));
    RBQ_NODE* c2_in = input_node(nl, c2->get_input_term_by_type(in(3), 0));
    // The 99 is a leftover on purpose: the failed lookup must still empty the vector.
    std::vector<uint32_t> ports = {99};
    bool flag = false;
    EXPECT_FALSE(nl.get_input_bcm_nodes(c1_in, ports));
    EXPECT_TRUE(ports.empty());
    // Port 5 is registered twice on the same node, yet the lookup lists it once, in the order of
    // first registration: 5, 6.
    nl.register_node_with_bcm_port(1, c1_in, 5);
    nl.register_node_with_bcm_port(1, c1_in, 6);
    nl.register_node_with_bcm_port(1, c1_in, 5);
    EXPECT_TRUE(nl.get_input_bcm_nodes(c1_in, ports));
    EXPECT_EQ(ports, (std::vector<uint32_t>{5, 6}));
    // A port registered again moves to its new node.
    nl.register_node_with_bcm_port(1, c2_in, 6);
    EXPECT_EQ(nl.get_rbq_node_from_bcm_port(1, 6), c2_in);
    EXPECT_TRUE(nl.get_input_bcm_nodes(c1_in, ports));
    EXPECT_EQ(ports, (std::vector<uint32_t>{5}));
    // The model's entry, even an empty one, answers for the term.
    EXPECT_TRUE(nl.get_input_bcm_nodes(c2_in, ports));
    EXPECT_TRUE(ports.empty());
    // An output term's entry toward one load, then toward any load.
    EXPECT_TRUE(nl.get_output_bcm_nodes(c1_out, c2->get_input_term_by_type(in(2), 0), ports, flag));
    EXPECT_EQ(ports, (std::vector<uint32_t>{7, 8}));
    EXPECT_TRUE(flag);
    // Cleared by hand so that the true left by the previous lookup cannot leak into the checks
    // that follow.
    flag = false;
    // The entry for output 0 names input 2 as its load. Toward input 3 nothing matches, and c1_out
    // has no registrations to fall back on.
    EXPECT_FALSE(nl.get_output_bcm_nodes(c1_out, c2->get_input_term_by_type(in(3), 0), ports, flag));
    RBQ_NODE* c1_comb = output_node(nl, c1->get_output_term_by_type(out(9), 0));
    EXPECT_TRUE(nl.get_output_bcm_nodes(c1_comb, c2->get_input_term_by_type(in(3), 0), ports, flag));
    EXPECT_EQ(ports, (std::vector<uint32_t>{9}));
    EXPECT_FALSE(flag);
    // A removed node takes its registrations along.
    nl.remove_node_from_netlist(c1_in, 1);
    EXPECT_EQ(nl.get_rbq_node_from_bcm_port(1, 5), nullptr);
    EXPECT_EQ(nl.get_rbq_node_from_bcm_port(1, 6), c2_in);
  }
  fx_install_design(nullptr);
}

TEST(PhysicalStandIns, CellNodesAreFoundByTheirSynthesizedNames) {
  std::string error;
  // The name missing gets no node in this test, and the lookup is expected to pass over it without
  // an error. Output 9 has an entry with no names, output 0 has no entry.
  auto d = load(std::string(kTwoCells) + "tm cells in 1.3.0 = pad_in missing buf\ntm cells out 1.9.0 =\n", &error);
  ASSERT_TRUE(d) << error;
  FX_DESIGN* design = fx_install_design(std::move(d));
  GNR_ATOM_NODE* c1 = design->netlist().get_atom(1);
  {
    RBQ_NETLIST nl;
    RBQ_NODE* term_node = input_node(nl, c1->get_input_term_by_type(in(3), 0));
    RBQ_NODE* pad_in = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    // The synthesized name joins the atom's instance name and the cell name. It must be built from
    // the same instance as the queried term for the lookup to find the node.
    pad_in->create_synthesized_name(c1->get_instance_name(), "pad_in", false, false);
    RBQ_NODE* buf = nl.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    buf->create_synthesized_name(c1->get_instance_name(), "buf", false, false);
    // Starts with an unrelated node to show that the lookup replaces the contents. The expected
    // pair also mixes a combinational and a register node, so the node kind does not filter the
    // result.
    std::vector<RBQ_NODE*> cells = {term_node};
    nl.get_input_cell_nodes(term_node, cells);
    EXPECT_EQ(cells, (std::vector<RBQ_NODE*>{pad_in, buf}));
    nl.get_output_cell_nodes(output_node(nl, c1->get_output_term_by_type(out(9), 0)), cells);
    EXPECT_TRUE(cells.empty());
    nl.get_output_cell_nodes(output_node(nl, c1->get_output_term_by_type(out(0), 0)), cells);
    EXPECT_TRUE(cells.empty());
  }
  fx_install_design(nullptr);
}

TEST(PhysicalStandIns, ThePortOfSeveralThatLeadsToALoad) {
  std::string error;
  auto d = load(std::string(kTwoCells) + "tm choose 1 2.2.0 = 8\n", &error);
  ASSERT_TRUE(d) << error;
  FX_DESIGN* design = fx_install_design(std::move(d));
  GNR_ATOM_NODE* c1 = design->netlist().get_atom(1);
  GNR_ATOM_ITERM* load_term = design->netlist().get_atom(2)->get_input_term_by_type(in(2), 0);
  uint32_t port = 0;
  // The line picks port 8 for this load, and 8 is among the candidates 7 and 8, so it is returned
  // through port.
  EXPECT_TRUE(design->timing_manager().get_bcm_ports({7, 8}, c1, load_term, &port));
  EXPECT_EQ(port, 8u);
  port = 0;
  // The chosen port 8 is not among 7 and 9, so the call fails. The next call offers 8 but asks
  // about a load without a line. Neither may write to port, which stays 0.
  EXPECT_FALSE(design->timing_manager().get_bcm_ports({7, 9}, c1, load_term, &port));
  EXPECT_FALSE(design->timing_manager().get_bcm_ports({8}, c1, design->netlist().get_atom(2)->get_input_term_by_type(in(3), 0), &port));
  EXPECT_EQ(port, 0u);
  fx_install_design(nullptr);
}

TEST(PhysicalStandIns, DeviceInstancesOfAtoms) {
  std::string error;
  auto d = load("family 41\natomtype 429 kind ibuf\natom 1 429 top|i1\n  fact device_instance 3\n"
                "atom 2 429 top|i2\n  fact device_instance 3\n  fact device_instance_index 2\natom 3 429 top|i3\n",
                &error);
  ASSERT_TRUE(d) << error;
  // 77 is a value no atom here has, so the checks can tell an index that was written from one left
  // alone.
  unsigned index = 77;
  ZORF_INSTANCE* first = R7Q9_STA_INTERFACE::get_instance(d->netlist().get_atom(1), &index);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->get_instance_number(), 3u);
  EXPECT_EQ(index, 0u);
  // Both atoms name device instance 3 and must get the same object; only the index differs, 0 when
  // the fact is absent and 2 when it is given.
  EXPECT_EQ(R7Q9_STA_INTERFACE::get_instance(d->netlist().get_atom(2), &index), first);
  EXPECT_EQ(index, 2u);
  index = 77;
  // Without a device instance, or without an atom, the result is null and index keeps its 77.
  EXPECT_EQ(R7Q9_STA_INTERFACE::get_instance(d->netlist().get_atom(3), &index), nullptr);
  EXPECT_EQ(R7Q9_STA_INTERFACE::get_instance(nullptr, &index), nullptr);
  EXPECT_EQ(index, 77u);
}

TEST(PhysicalStandIns, ClockDescriptionsOfTheListedPlls) {
  GNR_ATOM_NETLIST netlist;
  netlist.get_or_create_type(707);
  std::vector<GNR_ATOM_NODE*> atoms = {netlist.create_atom(4, 707), netlist.create_atom(6, 707)};
  // The descriptions are set through a static call, before the generator exists. Atom 5 is not in
  // the list of atoms, and 6 appears twice.
  OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({{6}, {5}, {4}, {6}});
  OLVEK_CLK_CONSTRAINT_GEN gen;
  std::vector<OLVEK_CLOCK_INFO> infos = {{9}};
  gen.generate_clk_constraints(atoms, infos);
  // The preset entry 9 is gone and 5 is dropped. The rest follow the order of the descriptions,
  // not of the atoms, with the duplicate kept: 6, 4, 6.
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0].pll_atom_id, 6u);
  EXPECT_EQ(infos[1].pll_atom_id, 4u);
  EXPECT_EQ(infos[2].pll_atom_id, 6u);
  // Empties the shared descriptions so they do not reach other tests, and shows that a run without
  // them clears the three earlier results.
  OLVEK_CLK_CONSTRAINT_GEN::set_clock_infos({});
  gen.generate_clk_constraints(atoms, infos);
  EXPECT_TRUE(infos.empty());
}
