// The delay rules of the cell edges: legality by family and switch, clock-delay equalization on
// the transitions the unateness admits, the clock-unateness correction of an inverted clock
// index, the fixed unate delays, and the locks the fixed writers take.
#include "db_owq/db_owq.h"
#include "edges_test_fixture.h"

using namespace edges_test;

namespace {

// One visitor on a fresh host of the family, with the design of the fixture.
struct RUN {
  // Tests that loop build a new RUN on each turn, so the edges, arcs and handoffs of one case do
  // not reach the next.
  explicit RUN(int32_t family, uint32_t sync_mode = 0)
      : host(family, sync_mode), design(host.design().netlist()), visitor(&host.args()) {}
  RBQ_NETLIST& netlist() { return host.netlist(); }
  // Declaration order is construction order: design is built on the host's netlist and visitor on
  // the host's args, so host must stay first.
  ZEP_TEST_HOST host;
  DESIGN design;
  RECORDING_VISITOR visitor;
};

}  // namespace

// Family 57 checks, 59 does not and 60 does again, so the rule is not a single threshold.
// create_clear_edge suits this test because it makes its edge before the lookup: a family that
// does not check still ends with an edge and a queued term, while a checking one ends in the
// error.
TEST(DelayLegality, FamiliesThatCheckReportTheIllegalDelayOthersDoNot) {
  struct CASE {
    int32_t family;
    bool error;
  } cases[] = {{7, true}, {60, true}, {0, true}, {1, false}, {42, false}, {59, false}, {57, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.family);
    RUN run(c.family);
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    std::string error = zep_internal_error_of(
        [&] { run.visitor.create_clear_edge(run.design.illegal_atom, reg, IN_CLEAR, BUR_REG, 0); });
    EXPECT_EQ(error, c.error ? "Illegal delay for ATOM_TYPE_101: IPORT_6 --> BPORT_11" : "");
    // Without the check the clear edge stays with its zero delay and its term is queued.
    if (!c.error) {
      EXPECT_EQ(run.visitor.handoffs.size(), 1u);
    }
  }
}

// Families 7 and 60 raise the error in the test above; with the switch on they must behave like
// family 1. create_clear_edge_and_visit looks up before it makes an edge, so the result is a null
// answer, no error and no handoff.
TEST(DelayLegality, TheDisableSwitchTurnsTheCheckOffForEveryFamily) {
  cfg_set_value("zep_disable_delay_legality_check", "on");
  for (int32_t family : {7, 60, 1}) {
    SCOPED_TRACE(family);
    RUN run(family);
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    EXPECT_EQ(zep_internal_error_of([&] {
                EXPECT_EQ(run.visitor.create_clear_edge_and_visit(run.design.illegal_atom, reg, IN_CLEAR, BUR_REG, 0),
                          nullptr);
              }),
              "");
    EXPECT_TRUE(run.visitor.handoffs.empty());
  }
}

TEST(DelayLegality, PortNamesInTheTextAreDataNotAFormat) {
  RUN run(7);
  // Used as a printf format, %s would read an argument that was not passed and %n would write
  // through one. The expected text must therefore carry both unchanged.
  owq_set_debug_name(OWQ_BURIED_PORT, BUR_REG, "reg%s%n");
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.create_data_to_buried_edge(run.design.illegal_atom, reg, IN_DATA, BUR_REG, 0); }),
            "Illegal delay for ATOM_TYPE_101: IPORT_12 --> reg%s%n");
}

// ======== Equalization ========

namespace {

// One unateness in both enumerations, with the slots it admits. Selectors 3 to 6 are slots 0 to 3
// of a CELL, so rise_pair covers slots 0 and 3 and fall_pair covers slots 1 and 2.
struct EQUALIZE_CASE {
  int32_t gnr_unateness;
  int32_t rbq_unateness;
  bool rise_pair;  // selectors 3 and 6 equalized
  bool fall_pair;  // selectors 4 and 5 equalized
};

const EQUALIZE_CASE s_equalize_cases[] = {
    {GNR_POSITIVE_UNATE, RBQ_POS_UNATE, true, false},
    {GNR_NEGATIVE_UNATE, RBQ_NEG_UNATE, false, true},
    {GNR_NON_UNATE, RBQ_UNK_UNATE, true, true},
};

// Starts from the unequalized cell and copies max into min on the admitted slots only. In the
// positive case slots 0 and 3 get min equal to max, while slots 1 and 2 keep what row_cell gave
// them; in the non-unate case all four are equalized.
CELL equalized(int32_t base, const EQUALIZE_CASE& c) {
  CELL want = row_cell(base, c.rbq_unateness);
  for (int k = 0; k < 4; ++k) {
    bool non_inverting = k == 0 || k == 3;
    if (non_inverting ? c.rise_pair : c.fall_pair) want.min[k] = want.max[k];
  }
  return want;
}

}  // namespace

TEST(ClockEqualization, WithoutMinMaxClockDelaysTheMinimumTakesTheMaximumOnAdmittedTransitions) {
  cfg_set_value("rbq_enable_minmax_clock_delays", "off");
  for (const EQUALIZE_CASE& c : s_equalize_cases) {
    SCOPED_TRACE(c.rbq_unateness);
    RUN run(7);
    // The arcs must be set before the edges are made, since a creator takes the atom's values when
    // it runs. The bases 2001 and 2101 differ, so an edge that used the wrong arc would fail the
    // comparison.
    run.design.legal_atom->set_arc(arc(GNR_ARC_IB, IN_CLOCK, BUR_REG, 2001, c.gnr_unateness));
    run.design.legal_atom->set_arc(arc(GNR_ARC_BB, BUR_CLOCK, BUR_REG, 2101, c.gnr_unateness));
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    RBQ_NODE* a = make_node(run.netlist(), RBQ_COMB_NODE);
    RBQ_NODE* b = make_node(run.netlist(), RBQ_COMB_NODE);

    RBQ_EDGE* clock = run.visitor.create_clock_input_to_buried_edge(run.design.legal_atom, reg, IN_CLOCK, BUR_REG, 0);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(cell_text(cell_of(clock->get_delay())), cell_text(equalized(2001, c)));

    RBQ_EDGE* buried = run.visitor.create_clock_buried_to_buried_edge(run.design.legal_atom, a, b, BUR_CLOCK, BUR_REG);
    EXPECT_EQ(cell_text(cell_of(buried->get_delay())), cell_text(equalized(2101, c)));
  }
}

// Each part takes away one condition for equalization. All three arcs are non-unate, so if
// equalization did run, it would touch all four slots.
TEST(ClockEqualization, NothingChangesForDataInputsNonClockBuriedPortsOrFamiliesWithoutUnateness) {
  cfg_set_value("rbq_enable_minmax_clock_delays", "off");
  RUN run(7);
  run.design.legal_atom->set_arc(arc(GNR_ARC_IB, IN_DATA, BUR_REG, 2001, GNR_NON_UNATE));
  run.design.legal_atom->set_arc(arc(GNR_ARC_IB, IN_CLOCK, BUR_REG, 2101, GNR_NON_UNATE));
  run.design.legal_atom->set_arc(arc(GNR_ARC_BB, BUR_OTHER, BUR_REG, 2201, GNR_NON_UNATE));
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* a = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* b = make_node(run.netlist(), RBQ_COMB_NODE);

  RBQ_EDGE* data = run.visitor.create_data_to_buried_edge(run.design.legal_atom, reg, IN_DATA, BUR_REG, 0);
  EXPECT_EQ(cell_text(cell_of(data->get_delay())), cell_text(row_cell(2001, RBQ_UNK_UNATE)));
  // The creator is the one for clocks, but BUR_OTHER is not a clock port. The port decides, so min
  // and max stay as the arc gives them.
  RBQ_EDGE* buried = run.visitor.create_clock_buried_to_buried_edge(run.design.legal_atom, a, b, BUR_OTHER, BUR_REG);
  EXPECT_EQ(cell_text(cell_of(buried->get_delay())), cell_text(row_cell(2201, RBQ_UNK_UNATE)));

  // This flag is static and outlives the RUN, so it is put back at the end of the test; left on,
  // it would change what later tests see.
  RBQ_DELAY::set_family_doesnt_support_unateness(true);
  RBQ_EDGE* clock = run.visitor.create_clock_input_to_buried_edge(run.design.legal_atom, reg, IN_CLOCK, BUR_REG, 0);
  EXPECT_EQ(cell_text(cell_of(clock->get_delay())), cell_text(row_cell(2101, RBQ_UNK_UNATE)));
  RBQ_DELAY::set_family_doesnt_support_unateness(false);
}

TEST(ClockEqualization, MinMaxClockDelaysOnByDefaultKeepTheMinimum) {
  RUN run(7);
  run.design.legal_atom->set_arc(arc(GNR_ARC_IB, IN_CLOCK, BUR_REG, 2001, GNR_NON_UNATE));
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_EDGE* clock = run.visitor.create_clock_to_buried_edge(run.design.legal_atom, reg, IN_CLOCK, BUR_REG, 0);
  EXPECT_EQ(cell_text(cell_of(clock->get_delay())), cell_text(row_cell(2001, RBQ_UNK_UNATE)));
}

// What counts as a clock port depends on the atom. For the atom made with 193 only port 128 does;
// for the fixture's atom 233, 238 and 239 do and 128 does not. Port 127, just below 128, is a
// clock port for neither.
TEST(ClockEqualization, LutRamAtomsTakeOnlyBuriedPort128AsClock) {
  RUN run(7);
  GNR_ATOM_NETLIST& atoms = run.design.atoms;
  GNR_ATOM_NODE* lutram = atoms.create_atom(10, 193);
  GNR_ATOM_NODE* other = run.design.legal_atom;
  for (int32_t b : {128, 233, 238, 239, 127}) {
    SCOPED_TRACE(b);
    EXPECT_EQ(run.visitor.is_clock_buried_port_type(bur(b), lutram), b == 128);
    EXPECT_EQ(run.visitor.is_clock_buried_port_type(bur(b), other), b != 128 && b != 127);
  }
  EXPECT_TRUE(run.visitor.is_clock_buried_port_type(bur(128), atoms.create_atom(11, 378)));
}

TEST(ClockEqualization, MissingEdgeOrTermIsAnInternalError) {
  RUN run(7);
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.equalize_clock_edge_delays(IN_CLOCK, nullptr); }), "edge != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.equalize_buried_clock_edge_delays(BUR_CLOCK, nullptr, run.design.legal_atom); }),
            "edge != NULL");
  // Both arguments are null, yet the error names the term, so the term check has to come before
  // one on the edge.
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.equalize_clock_edge_delays_for_iterm(nullptr, nullptr); }), "iterm != 0");
}

// ======== Clock-unateness correction ========

namespace {

// Index 0 is the reference. A clock term at index 1 is corrected only when its inversion differs
// from that of index 0, whichever of the two is inverted.
struct CORRECTION_CASE {
  const char* name;
  bool index0_inverted;
  bool index1_inverted;
  int32_t gnr_unateness;
  int32_t want_unateness;
  // Where each selector's values come from after the correction (RR RF FR FF slots).
  int from[4];
};

// In the positive case {0, 3, 0, 3}, slot 1 (RF) takes the values of slot 3 (FF) and slot 2 (FR)
// those of slot 0 (RR): the first letter flips and the second stays, which turns positive into
// negative unate. The negative case mirrors this, with RR taken from FR and FF from RF. A
// non-unate edge keeps its slots, and so does a term with the same inversion as index 0.
const CORRECTION_CASE s_correction_cases[] = {
    {"positive, inverted index 1", false, true, GNR_POSITIVE_UNATE, RBQ_NEG_UNATE, {0, 3, 0, 3}},
    {"positive, inverted index 0", true, false, GNR_POSITIVE_UNATE, RBQ_NEG_UNATE, {0, 3, 0, 3}},
    {"negative, inverted index 1", false, true, GNR_NEGATIVE_UNATE, RBQ_POS_UNATE, {2, 1, 2, 1}},
    {"non-unate, inverted index 1", false, true, GNR_NON_UNATE, RBQ_UNK_UNATE, {0, 1, 2, 3}},
    {"positive, same inversion", true, true, GNR_POSITIVE_UNATE, RBQ_POS_UNATE, {0, 1, 2, 3}},
};

}  // namespace

TEST(ClockUnatenessCorrection, AnIndexWhoseInversionDiffersFromIndexZeroFlipsTheClockEdge) {
  for (const CORRECTION_CASE& c : s_correction_cases) {
    SCOPED_TRACE(c.name);
    RUN run(7);
    GNR_ATOM_NODE* atom = run.design.legal_atom;
    atom->set_arc(arc(GNR_ARC_IB, IN_CLOCK, BUR_REG, 3001, c.gnr_unateness));
    atom->get_input_term_by_type(IN_CLOCK, 0)->set_flag(GNR_ITERM_INVERTED, c.index0_inverted);
    atom->get_input_term_by_type(IN_CLOCK, 1)->set_flag(GNR_ITERM_INVERTED, c.index1_inverted);
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    RBQ_EDGE* edge = run.visitor.create_register_clock_edge(atom, reg, IN_CLOCK, BUR_REG, 1);
    ASSERT_NE(edge, nullptr);
    // Only the max and min values of this cell are used; its unateness is replaced by the one the
    // case expects.
    CELL row = row_cell(3001, RBQ_POS_UNATE);
    CELL want{};
    for (int k = 0; k < 4; ++k) {
      want.max[k] = row.max[c.from[k]];
      want.min[k] = row.min[c.from[k]];
    }
    want.unateness = c.want_unateness;
    EXPECT_EQ(cell_text(cell_of(edge->get_delay())), cell_text(want));
    // The clock edge enters the register's clock group and its term is visited at once.
    EXPECT_EQ(reg->get_first_clock_edge(), edge);
    ASSERT_EQ(run.visitor.handoffs.size(), 1u);
    EXPECT_TRUE(run.visitor.handoffs[0].now);
  }
}

TEST(ClockUnatenessCorrection, IndexZeroAndFamiliesWithoutUnatenessAreNotCorrected) {
  RUN run(7);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  atom->get_input_term_by_type(IN_CLOCK, 1)->set_flag(GNR_ITERM_INVERTED, true);
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_EDGE* first = run.visitor.create_register_clock_edge(atom, reg, IN_CLOCK, BUR_REG, 0);
  EXPECT_EQ(cell_text(cell_of(first->get_delay())), cell_text(row_cell(501, RBQ_POS_UNATE)));
  RBQ_DELAY::set_family_doesnt_support_unateness(true);
  RBQ_EDGE* second = run.visitor.create_register_clock_edge(atom, make_node(run.netlist(), RBQ_REG_NODE), IN_CLOCK, BUR_REG, 1);
  EXPECT_EQ(cell_text(cell_of(second->get_delay())), cell_text(row_cell(501, RBQ_POS_UNATE)));
  RBQ_DELAY::set_family_doesnt_support_unateness(false);
}

TEST(InvertedClockFlag, SetWhenThePortPolarityEqualsTheTermsInversionBit) {
  struct CASE {
    bool polarity;
    bool inverted;
  } cases[] = {{true, true}, {true, false}, {false, false}, {false, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.polarity) + std::to_string(c.inverted));
    RUN run(7);
    GNR_ATOM_NODE* atom = run.design.legal_atom;
    run.design.atoms.get_or_create_type(100)->set_input_polarity(IN_CLOCK, c.polarity);
    atom->get_input_term_by_type(IN_CLOCK, 0)->set_flag(GNR_ITERM_INVERTED, c.inverted);
    const bool want = c.polarity == c.inverted;
    RBQ_NODE* a = make_node(run.netlist(), RBQ_REG_NODE);
    RBQ_NODE* b = make_node(run.netlist(), RBQ_REG_NODE);
    RBQ_NODE* d = make_node(run.netlist(), RBQ_REG_NODE);
    // Each creator gets its own register because the flag is stored on the destination node. With
    // a shared one, the third check could not tell which creator had set it.
    run.visitor.create_register_clock_edge(atom, a, IN_CLOCK, BUR_REG, 0);
    run.visitor.create_clock_to_buried_edge(atom, b, IN_CLOCK, BUR_REG, 0);
    run.visitor.create_clock_input_to_buried_edge(atom, d, IN_CLOCK, BUR_REG, 0);
    EXPECT_EQ(a->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), want);
    EXPECT_EQ(b->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK), want);
    EXPECT_FALSE(d->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK));  // never set by this creator
  }
}

// ======== Fixed delays ========

TEST(FixedDelays, UnateFixedDelayWritesTheTransitionsOfItsUnateness) {
  // The first number is the code passed to the creator: 1 is positive, 2 is negative, and 5 is
  // handled like 0. With code 2, slots 1 and 2 hold 77 and slots 0 and 3 stay 0; with 0 or 5 all
  // four hold 77.
  struct CASE {
    int32_t unateness;
    int32_t want_unateness;
    bool rise_pair;
    bool fall_pair;
  } cases[] = {{1, RBQ_POS_UNATE, true, false}, {2, RBQ_NEG_UNATE, false, true}, {0, RBQ_UNK_UNATE, true, true},
               {5, RBQ_UNK_UNATE, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unateness);
    RUN run(7);
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    RBQ_EDGE* edge = run.visitor.create_data_edge_fixed_delay_unate(77, run.design.legal_atom, reg, IN_DATA, 11, 0, c.unateness);
    CELL want = fixed_cell(0, 0, c.want_unateness);
    for (int k = 0; k < 4; ++k)
      if ((k == 0 || k == 3) ? c.rise_pair : c.fall_pair) want.max[k] = want.min[k] = 77;
    EXPECT_EQ(cell_text(cell_of(edge->get_delay())), cell_text(want));
  }
}

TEST(FixedDelays, EveryFixedWriterTakesTheDelayLock) {
  RBQ_DELAY_LOCK::set_strict(true);
  RUN run(7);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* a = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* b = make_node(run.netlist(), RBQ_COMB_NODE);
  // Reset after the design and nodes are built, so the count covers only the writers called below.
  RBQ_DELAY_LOCK::reset_unlocked_write_count();
  EXPECT_EQ(zep_internal_error_of([&] {
              run.visitor.create_data_edge_fixed_min_max_delay(5, 4, atom, reg, IN_DATA, 11, 0);
              run.visitor.create_data_edge_fixed_delay_unate(5, atom, reg, IN_DATA, 11, 1, 2);
              run.visitor.create_clear_edge_fixed_delay(5, atom, reg, IN_CLEAR, 11, 0);
              run.visitor.create_data_iterm_edge_and_visit(atom, reg, atom->get_input_term_by_type(IN_DATA, 0), IN_DATA);
              RBQ_EDGE* e = run.visitor.create_input_edge_fixed_delay(5, atom, a, b, IN_DATA, 3);
              run.visitor.set_edge_delay_locked(e, 9, 8);
              run.visitor.create_clock_buried_edge_fixed_delay(5, atom, a, b, BUR_CLOCK);
            }),
            "");
  // Two sides of the same rule: no write happened outside a lock, and no lock was left open
  // afterwards.
  EXPECT_EQ(RBQ_DELAY_LOCK::unlocked_write_count(), 0u);
  EXPECT_EQ(RBQ_DELAY_LOCK::open_lock_count(), 0);
  // Strict mode is static as well and would otherwise stay on for tests that run later.
  RBQ_DELAY_LOCK::set_strict(false);
}
