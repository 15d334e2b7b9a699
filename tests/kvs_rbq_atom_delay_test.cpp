// The delay writers that read the atom: device arc rows by kind and index into the cell element,
// the input term's interconnect record into the interconnect element, clear/preset node delays,
// registration with atoms and synthesized names.
#include <gtest/gtest.h>

#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom/gnr_atom_delay.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "fx_design/fx_design.h"
#include "db_mzo/mzo_names.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"

namespace {

// The distinct enum types matter as much as the numbers: the delay writer is overloaded on them,
// and the pair of types passed decides whether an input/output, input/buried, buried/output or
// buried/buried row is read.
const DB_INPUT_PORT_TYPE IN_D = static_cast<DB_INPUT_PORT_TYPE>(2);
const DB_INPUT_PORT_TYPE IN_CLR = static_cast<DB_INPUT_PORT_TYPE>(6);
const DB_OUTPUT_PORT_TYPE OUT_Q = static_cast<DB_OUTPUT_PORT_TYPE>(3);
const DB_BURIED_PORT_TYPE BUR_A = static_cast<DB_BURIED_PORT_TYPE>(11);
const DB_BURIED_PORT_TYPE BUR_B = static_cast<DB_BURIED_PORT_TYPE>(12);

// Builds an arc row whose numbers tell where they came from. Base 101 gives max 101 102 103 104
// and min 51 52 53 54; the fixture's bases lie 100 apart, so a value read back identifies its row,
// corner and transition. Without an index argument the row is the general one for its pair of
// ports.
GNR_ATOM_ARC_ROW row(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t base, int32_t unate,
                     int32_t index = GNR_ARC_NO_INDEX) {
  GNR_ATOM_ARC_ROW r;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.index = index;
  r.unateness = unate;
  for (int k = 0; k < 4; ++k) {
    r.max[k] = base + k;       // base, base+1, ... distinct per transition
    r.min[k] = base - 50 + k;
  }
  return r;
}

// Googletest builds a new fixture for each test, so the netlist, the atom and the delay `d` start
// fresh and no test sees another's writes.
class RbqAtomDelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GNR_ATOM_TYPE_INFO* type = atoms.get_or_create_type(100);
    type->arcs().set(row(GNR_ARC_IO, IN_D, OUT_Q, 101, GNR_POSITIVE_UNATE));
    // Same ports as the row before but with index 1. It must not replace the general row: both are
    // read back later, 101 without an index and 301 with index 1.
    type->arcs().set(row(GNR_ARC_IO, IN_D, OUT_Q, 301, GNR_NEGATIVE_UNATE, 1));
    type->arcs().set(row(GNR_ARC_IB, IN_D, BUR_A, 201, GNR_NON_UNATE));
    type->arcs().set(row(GNR_ARC_BO, BUR_A, OUT_Q, 401, GNR_NEGATIVE_UNATE));
    type->arcs().set(row(GNR_ARC_BB, BUR_A, BUR_B, 501, GNR_INDEPENDENT_UNATE));
    atom = atoms.create_atom(4, 100);
    // The atom's own row overrides the type's.
    atom->set_arc(row(GNR_ARC_IB, IN_CLR, BUR_A, 601, GNR_POSITIVE_UNATE));
    // Kept apart from the arc rows, under port and parameter number: 37 for BUR_A and 10. Only the
    // node delay test reads it.
    atom->set_port_timing_value(BUR_A, 10, 37);
  }

  int32_t value(int32_t element, int32_t corner, int32_t sel) const { return d.get_delay(element, corner, sel); }

  GNR_ATOM_NETLIST atoms;
  // Owned by the netlist that created it, so the fixture does not free it.
  GNR_ATOM_NODE* atom = nullptr;
  RBQ_DELAY d;
};

}  // namespace

TEST_F(RbqAtomDelayTest, EachArcKindCopiesItsRowIntoTheCellElement) {
  // One call of the writer with the row it should find. The lambdas capture nothing, which lets
  // them be stored as plain function pointers; the atom is therefore passed in as an argument.
  struct CASE {
    void (*write)(RBQ_DELAY&, GNR_ATOM_NODE*);
    int32_t base;
    int32_t unateness;
  } cases[] = {
      {[](RBQ_DELAY& x, GNR_ATOM_NODE* a) { x.set_delay_with_unateness(IN_D, OUT_Q, a); }, 101, RBQ_POS_UNATE},
      {[](RBQ_DELAY& x, GNR_ATOM_NODE* a) { x.set_delay_with_unateness(IN_D, OUT_Q, a, 1); }, 301, RBQ_NEG_UNATE},
      {[](RBQ_DELAY& x, GNR_ATOM_NODE* a) { x.set_delay_with_unateness(IN_D, BUR_A, a); }, 201, RBQ_UNK_UNATE},
      {[](RBQ_DELAY& x, GNR_ATOM_NODE* a) { x.set_delay_with_unateness(IN_CLR, BUR_A, a); }, 601, RBQ_POS_UNATE},
      {[](RBQ_DELAY& x, GNR_ATOM_NODE* a) { x.set_delay_with_unateness(BUR_A, OUT_Q, a); }, 401, RBQ_NEG_UNATE},
      {[](RBQ_DELAY& x, GNR_ATOM_NODE* a) { x.set_delay_with_unateness(BUR_A, BUR_B, a); }, 501, RBQ_UNK_UNATE},
      // An index without its own row falls back to the row without an index.
      {[](RBQ_DELAY& x, GNR_ATOM_NODE* a) { x.set_delay_with_unateness(IN_D, BUR_A, a, 3); }, 201, RBQ_UNK_UNATE},
  };
  int n = 0;
  for (const CASE& c : cases) {
    // A new delay for each case, because the own element is fixed by the first write and old
    // values would hide a write that did not happen.
    RBQ_DELAY x;
    c.write(x, atom);
    SCOPED_TRACE(n++);
    EXPECT_EQ(x.get_delay_element(), RBQ_CELL);
    // Three answers cover four row values: the non-unate and the independent rows both read back
    // as unknown.
    EXPECT_EQ(x.get_unateness(RBQ_CELL), c.unateness);
    for (int k = 0; k < 4; ++k) {
      // RBQ_RR + k steps through RR, RF, FR and FF, the order of the row's arrays. For base 201
      // and k = 2 this expects max 203 and min 153.
      EXPECT_EQ(x.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR + k), c.base + k);
      EXPECT_EQ(x.get_delay(RBQ_CELL, RBQ_MIN, RBQ_RR + k), c.base - 50 + k);
    }
    // The arc writer leaves the interconnect half of the delay untouched.
    EXPECT_FALSE(x.has_element(RBQ_IC));
  }
}

TEST_F(RbqAtomDelayTest, MissingArcLeavesTheDelayUnchanged) {
  // No row leads from BUR_B to OUT_Q. Looking at the own element tells a missing row from a row of
  // zeros, since a write would have made it RBQ_CELL.
  d.set_delay_with_unateness(BUR_B, OUT_Q, atom);
  EXPECT_EQ(d.get_delay_element(), RBQ_NO_ELEMENT);
  EXPECT_EQ(value(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES), 0);
}

TEST_F(RbqAtomDelayTest, InterconnectRecordGoesToTheInterconnectElement) {
  GNR_ATOM_ITERM* t = atoms.add_iterm(atom, IN_D, 0);
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  ic.unateness = GNR_NEGATIVE_UNATE;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = 41 + k;
    ic.min[k] = 31 + k;
  }
  t->set_delay(ic);
  // With a term as the sole argument the values come from the record stored on that term, not from
  // the arc rows of its atom.
  d.set_delay_with_unateness(t);
  EXPECT_EQ(d.get_delay_element(), RBQ_IC);
  EXPECT_EQ(d.get_unateness(RBQ_IC), RBQ_NEG_UNATE);
  // FF is the fourth transition, so max is 41 + 3 = 44; RF is the second, so min is 31 + 1 = 32.
  EXPECT_EQ(value(RBQ_IC, RBQ_MAX, RBQ_FF), 44);
  EXPECT_EQ(value(RBQ_IC, RBQ_MIN, RBQ_RF), 32);
  // A cell write afterwards keeps both elements on the one object.
  d.set_delay_with_unateness(IN_D, OUT_Q, atom);
  // The first write chose the interconnect element, and the later cell write adds its values
  // without taking over that role.
  EXPECT_EQ(d.get_delay_element(), RBQ_IC);
  EXPECT_EQ(value(RBQ_CELL, RBQ_MAX, RBQ_RR), 101);
  EXPECT_EQ(d.get_unateness(RBQ_CELL), RBQ_POS_UNATE);  // not its own element
}

TEST_F(RbqAtomDelayTest, ClearNodeDelayAddsThePortTimingValue) {
  d.set_delay_with_unateness(IN_CLR, BUR_A, atom);
  // The single value 37 is added to both corners and, as the two checks show for RR and FF, across
  // transitions: max RR 601 becomes 638, min FF 554 becomes 591.
  d.add_ff_node_delay(BUR_A, 10, atom);
  EXPECT_EQ(value(RBQ_CELL, RBQ_MAX, RBQ_RR), 601 + 37);
  EXPECT_EQ(value(RBQ_CELL, RBQ_MIN, RBQ_FF), 601 - 50 + 3 + 37);
  // A value the atom does not have adds nothing.
  d.add_ff_node_delay(BUR_A, 17, atom);
  EXPECT_EQ(value(RBQ_CELL, RBQ_MAX, RBQ_RR), 638);
  // The buried-to-buried add sums the row and takes its unateness.
  d.add_delay_with_unateness(BUR_A, BUR_B, atom);
  // The sum is 1139. The unateness is replaced rather than combined: the delay was positive after
  // the clear row and is unknown after the independent one.
  EXPECT_EQ(value(RBQ_CELL, RBQ_MAX, RBQ_RR), 638 + 501);
  EXPECT_EQ(d.get_unateness(RBQ_CELL), RBQ_UNK_UNATE);
}

TEST(RbqAtomUnateness, MapsTheAtomLibraryValues) {
  EXPECT_EQ(RBQ_DELAY::unateness_from_atom(GNR_POSITIVE_UNATE), RBQ_POS_UNATE);
  EXPECT_EQ(RBQ_DELAY::unateness_from_atom(GNR_NEGATIVE_UNATE), RBQ_NEG_UNATE);
  EXPECT_EQ(RBQ_DELAY::unateness_from_atom(GNR_NON_UNATE), RBQ_UNK_UNATE);
  EXPECT_EQ(RBQ_DELAY::unateness_from_atom(GNR_INDEPENDENT_UNATE), RBQ_UNK_UNATE);
  try {
    // 7 is none of the four values above. The call has to throw; if it returned, FAIL() would
    // leave the test at once.
    RBQ_DELAY::unateness_from_atom(7);
    FAIL();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "Unsupported unate result");
  }
}

TEST(RbqAtomRegistration, NodesJoinTheCellOfTheirAtomAndSynthesizedNamesAreFound) {
  GNR_ATOM_NETLIST atoms;
  MZO_NAME_MGR names;
  GNR_ATOM_NODE* atom = atoms.create_atom(6, 100);
  MZO_INSTANCE_NAME* iname = names.get_or_create_path("top|ram");
  atom->set_instance_name(iname);
  GNR_ATOM_OTERM* q = atoms.add_oterm(atom, OUT_Q, 0);
  RBQ_NETLIST nl;
  // The kind of info decides where the node is filed: one made with an output term goes to the
  // cell's outputs, the plain info below to the buried nodes.
  RBQ_NODE* out = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, q));
  RBQ_NODE* bur = nl.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  bur->create_synthesized_name(iname, "DFFIN", false, false);
  nl.register_node_with_atom(out, atom);
  nl.register_node_with_atom(bur, atom);
  // No cell was created by hand. Registering the nodes made it, and it is found by the atom's id,
  // 6.
  RBQ_NETLIST_CELL* cell = nl.get_cell_from_atom_node_id(6);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(*cell->begin_output(), out->get_id());
  EXPECT_EQ(*cell->begin_buried(), bur->get_id());
  // The name is the synthesized sibling of the source, registered in the hierarchy.
  MZO_INSTANCE_NAME* made = iname->create_synthesized_name("DFFIN");
  STA_NODE_INFO* info = static_cast<STA_NODE_INFO*>(bur->get_node_info());
  EXPECT_EQ(info->get_iname(), made);
  EXPECT_EQ(info->get_iname_id(), MZO_NAME_MGR::get_iname_id(made));
  EXPECT_STREQ(bur->get_string_name(), made->get_hierarchy_path());
  EXPECT_EQ(nl.find_node_by_name(made->get_hierarchy_path()), bur);
  // The output node was created first and is node 0. Its term reads as atom 6, output, type 3,
  // index 0.
  EXPECT_EQ(rbq_dump_lines(nl, "node 0 ")[0].find("term=6.o.3[0]") != std::string::npos, true);
  // A node without a named info cannot be named.
  RBQ_NODE* bare = nl.create_node(RBQ_COMB_NODE, nullptr);
  try {
    bare->create_synthesized_name(iname, "X", false, false);
    FAIL();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "node_info != 0");
  }
}

// A node named after an instance name reads the name's path; names of a second manager are
// found as well as those of the first, and the empty text names no node.
TEST(RbqAtomRegistration, SynthesizedNamesOfTwoManagersAreFound) {
  // Both managers stay alive for the whole test, as the nodes refer to names that belong to them.
  MZO_NAME_MGR first;
  MZO_NAME_MGR second;
  MZO_INSTANCE_NAME* a = first.get_or_create_path("top|a");
  MZO_INSTANCE_NAME* b = second.get_or_create_path("top|b");
  RBQ_NETLIST nl;
  RBQ_NODE* na = nl.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  RBQ_NODE* nb = nl.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  RBQ_NODE* nc = nl.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  na->create_synthesized_name(a, "q", false, false);
  nb->create_synthesized_name(b, "q", false, false);
  nc->create_synthesized_name_from_path("", "");
  // The node's text is the source path, a tilde and the suffix: `top|a` with `q` gives `top|a~q`.
  EXPECT_STREQ(na->get_string_name(), "top|a~q");
  EXPECT_STREQ(nb->get_string_name(), "top|b~q");
  EXPECT_STREQ(nc->get_string_name(), "");
  EXPECT_EQ(nl.find_node_by_name("top|a~q"), na);
  EXPECT_EQ(nl.find_node_by_name("top|b~q"), nb);
  // The new name is registered with the manager of its source name, so each manager finds its own.
  EXPECT_EQ(first.find_path("top|a~q"), static_cast<STA_NODE_INFO*>(na->get_node_info())->get_iname());
  EXPECT_EQ(second.find_path("top|b~q"), static_cast<STA_NODE_INFO*>(nb->get_node_info())->get_iname());
}

TEST(RbqAtomHash, DetectsAChangedConnection) {
  GNR_ATOM_NETLIST atoms;
  GNR_ATOM_NODE* drv = atoms.create_atom(1, 100);
  GNR_ATOM_NODE* other = atoms.create_atom(2, 100);
  GNR_ATOM_NODE* rcv = atoms.create_atom(3, 100);
  GNR_ATOM_OTERM* q1 = atoms.add_oterm(drv, OUT_Q, 0);
  GNR_ATOM_OTERM* q2 = atoms.add_oterm(other, OUT_Q, 0);
  GNR_ATOM_ITERM* d = atoms.add_iterm(rcv, IN_D, 0);
  // Fatal on failure, because without this first connection there would be no change of source to
  // detect.
  ASSERT_TRUE(atoms.connect(d, q1));
  RBQ_NETLIST nl;
  RBQ_GNR_ATOM_HASH_MANAGER* h = nl.get_gnr_atom_hash_manager();
  // The hashes are taken while the receiver is fed by atom 1; later questions compare against this
  // state.
  for (GNR_ATOM_NODE* a : {drv, other, rcv})
    h->add_gnr_atom_to_hash(a);
  EXPECT_TRUE(h->is_atom_unchanged(rcv));
  // The first driver goes before the input is connected again, which frees the input for a new
  // source. `drv` and `q1` must not be used from here on.
  atoms.remove_atom(1);
  ASSERT_TRUE(atoms.connect(d, q2));
  // The receiver's own ports are the same as before; only the source moved from atom 1 to atom 2,
  // so the hash must cover what drives an input.
  EXPECT_FALSE(h->is_atom_unchanged(rcv));
  // Atom 2 gained a fanout through the new connection and still counts as unchanged: the loads of
  // an output are not part of the hash.
  EXPECT_TRUE(h->is_atom_unchanged(other));
  h->clear_hash();
  // An atom with no stored hash is reported as changed, so after a clear callers treat it as
  // needing work.
  EXPECT_FALSE(h->is_atom_unchanged(other));
}

// Every field a product-term visit reads for the shape of the timing cell is in the hash: a
// change of any of them marks the atom changed.
TEST(RbqAtomHash, DetectsAChangeOfEveryFieldTheVisitsRead) {
  // Atom 1 feeds atoms 2 and 3, and atom 2 also feeds atom 3. Atom 3 has product terms 0, 1 and 3
  // but no 2, so the first case below can put a literal into an unused one.
  const char* const design =
      "include zumo_types.fx\nfamily 3\n"
      "atom 1 5 top|a\n  bit 4\n  out 3 0\n  out 7 0\n"
      "atom 2 6 top|x\n  in 153 0 <- 1.3.0\n  in 153 1 <- 1.3.0\n  out 6 0\n  pterm 0 153.0\n"
      "atom 3 4 top|m\n  in 45 0 <- 1.3.0\n  in 45 1 <- 2.6.0\n  out 3 0 reg\n  ctrl 1\n"
      "  pterm 0 45.0 45.1!\n  pterm 1 const\n  pterm 3 45.0\n";
  // These two numbers have to match the `in 45` and `in 153` lines of the text, or the lookups in
  // the cases would not find their terms.
  const DB_INPUT_PORT_TYPE LIT = static_cast<DB_INPUT_PORT_TYPE>(45);
  const DB_INPUT_PORT_TYPE EXP_IN = static_cast<DB_INPUT_PORT_TYPE>(153);
  // One edit and the id of the atom it touches; `what` labels a failure.
  struct CASE {
    const char* what;
    uint32_t atom;
    void (*change)(FX_DESIGN&);
  } cases[] = {
      {"a literal added", 3,
       [](FX_DESIGN& d) { d.netlist().get_atom(3)->add_pterm_literal(2, d.netlist().get_atom(3)->get_input_term_by_type(LIT, 1), false); }},
      {"a product term made constant", 3, [](FX_DESIGN& d) { d.netlist().get_atom(3)->set_pterm_constant(0, true); }},
      {"a constant product term made plain", 3, [](FX_DESIGN& d) { d.netlist().get_atom(3)->set_pterm_constant(1, false); }},
      {"the expander's product term", 2,
       [](FX_DESIGN& d) { d.netlist().get_atom(2)->add_pterm_literal(0, d.netlist().get_atom(2)->get_input_term_by_type(EXP_IN, 1), true); }},
      {"the control byte", 3,
       [](FX_DESIGN& d) { d.netlist().get_atom(3)->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>()->set_pterm_control(3); }},
      {"an output no longer registered", 3,
       [](FX_DESIGN& d) { d.netlist().get_atom(3)->get_output_term_by_type(DB_DATA_OUT, 0)->set_registered(false); }},
      {"an atom bit", 3, [](FX_DESIGN& d) { d.netlist().get_atom(3)->set_bit(12); }},
      {"an output usage", 3,
       [](FX_DESIGN& d) { d.netlist().get_atom(3)->get_output_term_by_type(DB_DATA_OUT, 0)->add_usage(DB_PARALLEL_EXPANDER_OUT); }},
      {"the IO mode word", 1, [](FX_DESIGN& d) { d.netlist().get_atom(1)->cast_to_atom_type_T<GNR_ATOM_ZUMO_IO>()->set_mode(2); }},
  };
  for (const CASE& c : cases) {
    std::string error;
    // Loaded anew for each case so that edits do not pile up. The directory is needed to find the
    // file named on the text's `include` line.
    std::unique_ptr<FX_DESIGN> d = fx_load_text(design, "hash.fx", &error, ZEP_FIXTURE_DIR);
    ASSERT_TRUE(d) << error;
    RBQ_NETLIST nl;
    RBQ_GNR_ATOM_HASH_MANAGER* h = nl.get_gnr_atom_hash_manager();
    for (uint32_t id : {1u, 2u, 3u}) h->add_gnr_atom_to_hash(d->netlist().get_atom(id));
    // Checked before the edit too; otherwise an atom that is always reported as changed would pass
    // the check after it.
    EXPECT_TRUE(h->is_atom_unchanged(d->netlist().get_atom(c.atom))) << c.what;
    c.change(*d);
    EXPECT_FALSE(h->is_atom_unchanged(d->netlist().get_atom(c.atom))) << c.what;
    // The edit must stay local. Changing the product term of atom 2, for example, leaves atom 3
    // unchanged although atom 2 drives one of its inputs.
    for (uint32_t id : {1u, 2u, 3u}) {
      if (id == c.atom) continue;
      EXPECT_TRUE(h->is_atom_unchanged(d->netlist().get_atom(id))) << c.what << ", atom " << id;
    }
  }
}
