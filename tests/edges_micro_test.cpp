// Register micro delays (both forms, with their port remaps and zeroing rules) and node cell
// delays: node delays in a build, one chosen fanout edge rewritten in an update, read back value
// by value.
#include <algorithm>

#include "edges_test_fixture.h"
#include "zep_recursive_visitor_delays.h"

using namespace edges_test;

namespace {

// Plays two parts: in the input it tells set_figures to leave a figure unset, and in the expected
// lists it is what an unset or dropped minimum period reads back as.
constexpr int32_t ILLEGAL = GNR_ILLEGAL_KVS_DELAY;

// One independent test bed for one call sequence. The members are initialised in declaration
// order, so host must stay first: design takes its netlist and visitor keeps to its arguments.
// Mode 0 builds delays, while the tests that update pass 2 or 3.
struct RUN {
  explicit RUN(uint32_t sync_mode = 0)
      : host(7, sync_mode), design(host.design().netlist()), visitor(&host.args()) {}
  RBQ_NETLIST& netlist() { return host.netlist(); }
  ZEP_TEST_HOST host;
  DESIGN design;
  RECORDING_VISITOR visitor;
};

// The six figures of a register port: Tco, Tsu, Th, TCLKH, TCLKL, minimum period (ids 7, 8, 9,
// 15, 16, 24); ILLEGAL leaves one unset.
struct FIGURES {
  // Same order as s_figure_ids, so v[k] belongs to the id at position k; v[5], for instance, is
  // stored under id 24.
  int32_t v[6];
};
constexpr int32_t s_figure_ids[6] = {7, 8, 9, 15, 16, 24};

void set_figures(GNR_ATOM_NODE* atom, int32_t port, const FIGURES& f) {
  // An ILLEGAL entry makes no call at all, so the port holds what it held before. A figure
  // therefore counts as unset only on an atom whose port was not filled earlier.
  for (int k = 0; k < 6; ++k)
    if (f.v[k] != ILLEGAL) atom->set_port_timing_value(port, s_figure_ids[k], f.v[k]);
}

// The micro delays of a node in the order Tco, Tsu, Th, TCLKH, TCLKL, minimum period.
std::vector<int32_t> micro_delays(const RBQ_NODE* node) {
  std::vector<int32_t> v;
  // Relies on the six micro delay kinds being consecutive from RBQ_TCO to RBQ_TMIN_PERIOD and in
  // the order of FIGURES. A kind inserted between them would shift or lengthen the list and break
  // the comparisons.
  for (int32_t k = RBQ_TCO; k <= RBQ_TMIN_PERIOD; ++k) v.push_back(node->get_micro_delay(k));
  return v;
}

}  // namespace

// ======== set_register_micro_delays ========

TEST(RegisterMicroDelays, FiguresOfTheBuriedPortOrTheComposedError) {
  // A row expects either a full list with an empty error or an error with an empty list.
  struct CASE {
    const char* name;
    FIGURES figures;
    // Derating touches setup and hold only and scales them by 1.3, cutting the fraction toward
    // zero: 1000 gives 1300, 101 gives 131 (from 131.3), -7 gives -9 (from -9.1) and 3 stays 3
    // (from 3.9).
    bool derate;
    // The names of the illegal figures are joined without separators in the fixed order Tco, Tsu,
    // Th, TCLKH, TCLKL. The minimum period is not among them: it may be illegal without causing an
    // error, and is then passed through as it is.
    const char* error;
    std::vector<int32_t> want;
  } cases[] = {
      {"all legal", {{101, 102, 103, 104, 105, 106}}, false, "", {101, 102, 103, 104, 105, 106}},
      {"derated setup and hold", {{101, 1000, 101, 104, 105, 106}}, true, "", {101, 1300, 131, 104, 105, 106}},
      {"negative setup derated toward zero", {{101, -7, 3, 104, 105, 106}}, true, "", {101, -9, 3, 104, 105, 106}},
      {"only the minimum period illegal", {{101, 102, 103, 104, 105, ILLEGAL}}, false, "", {101, 102, 103, 104, 105, ILLEGAL}},
      {"Tco and TCLKH illegal", {{ILLEGAL, 102, 103, ILLEGAL, 105, 106}}, false,
       "Invalid flip-flop parameter for BPORT_11: TcoTCLKH", {}},
      {"all illegal", {{ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL}}, false,
       "Invalid flip-flop parameter for BPORT_11: TcoTsuThTCLKHTCLKL", {}},
      {"TCLKL illegal", {{101, 102, 103, 104, ILLEGAL, 106}}, false, "Invalid flip-flop parameter for BPORT_11: TCLKL", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new design for each case, because set_figures skips ILLEGAL entries and would let a legal
    // figure from the previous case show through.
    RUN run;
    set_figures(run.design.legal_atom, BUR_REG, c.figures);
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_register_micro_delays(BUR_REG, reg, run.design.legal_atom, c.derate); }),
              c.error);
    if (c.want.empty()) {
      EXPECT_FALSE(reg->has_micro_delays());  // nothing written before the error
    } else {
      EXPECT_EQ(micro_delays(reg), c.want);
    }
  }
}

// Each call spoils one precondition and leaves the others met, so the returned text identifies the
// check that stopped it.
TEST(RegisterMicroDelays, RequiresANodeAnAtomARegisterAndTheNewDeviceDatabase) {
  RUN run;
  // With all six figures legal, the composed flip-flop error cannot take the place of the
  // assertion under test.
  set_figures(run.design.legal_atom, BUR_REG, {{1, 2, 3, 4, 5, 6}});
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* comb = make_node(run.netlist(), RBQ_COMB_NODE);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_register_micro_delays(BUR_REG, nullptr, atom, false); }),
            "new_node != 0 && gnr_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_register_micro_delays(BUR_REG, reg, nullptr, false); }),
            "new_node != 0 && gnr_node != 0");
  // A combinational node passes the null check and is stopped by the register check that follows,
  // in both forms of the method.
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_register_micro_delays(BUR_REG, comb, atom, false); }), "reg_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_register_micro_delays_ex(BUR_REG, comb, atom, false); }), "reg_node != 0");
  // Comes last because the visitor keeps this state; the calls above are meant to run with the new
  // database enabled.
  run.visitor.set_uses_new_vke(false);
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_register_micro_delays(BUR_REG, reg, atom, false); }), "Unsupported device");
}

TEST(RegisterMicroDelays, TheIgnoreSwitchDropsTheMinimumPeriodInBothForms) {
  // Set before RUN constructs the visitor, so the option is in force for the whole life of the
  // object that obeys it.
  cfg_set_value("zep_ignore_tmin_period", "on");
  RUN run;
  // Type 191 without an implementation type is read in full by the second form. An atom of type
  // 100 would give zeros for Tco, Tsu and Th and could not match the list of the first form.
  GNR_ATOM_NODE* ram = run.design.atoms.create_atom(20, 191);
  set_figures(run.design.legal_atom, BUR_REG, {{1, 2, 3, 4, 5, 6}});
  set_figures(ram, BUR_REG, {{1, 2, 3, 4, 5, 6}});
  RBQ_NODE* a = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* b = make_node(run.netlist(), RBQ_REG_NODE);
  run.visitor.set_register_micro_delays(BUR_REG, a, run.design.legal_atom, false);
  run.visitor.set_register_micro_delays_ex(BUR_REG, b, ram, false);
  // The port does hold a legal minimum period of 6, so ILLEGAL in the last place shows that the
  // switch discards the figure rather than that it was missing.
  EXPECT_EQ(micro_delays(a), (std::vector<int32_t>{1, 2, 3, 4, 5, ILLEGAL}));
  EXPECT_EQ(micro_delays(b), (std::vector<int32_t>{1, 2, 3, 4, 5, ILLEGAL}));
}

// ======== set_register_micro_delays_ex ========

TEST(RegisterMicroDelaysEx, AtomKindDecidesWhichFiguresAreReadAndWhichAreZero) {
  struct CASE {
    const char* name;
    int32_t type;
    // Matters for the MLAB rows, types 191 and 377: 396 keeps the clock figures and zeroes the
    // first three, 398 zeroes all six, and the other values tried read all six.
    int32_t impl;
    int32_t port;        // given
    // Differs from the given port where the visitor remaps it: 257 goes to 86 and 265 to 91, while
    // 260 is left alone. For types 193 and 378 the ports 128 and 150 both lead to 87.
    int32_t read_port;   // whose figures are read
    FIGURES figures;     // set on read_port
    bool derate;
    // The message names the port after remapping, so a call with 257 complains about BPORT_86.
    const char* error;
    std::vector<int32_t> want;
  } cases[] = {
      {"MLAB with implementation 396: clock figures only", 191, 396, 11, 11, {{101, 102, 103, 104, 105, 106}}, false, "",
       {0, 0, 0, 104, 105, 106}},
      {"MLAB with implementation 398: nothing read", 191, 398, 11, 11, {{ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL}},
       false, "", {0, 0, 0, 0, 0, 0}},
      {"MLAB with another implementation: all read and derated", 377, 12, 11, 11, {{101, 1000, 101, 104, 105, 106}}, true,
       "", {101, 1300, 131, 104, 105, 106}},
      {"MLAB with another implementation: an illegal Tco", 191, 0, 11, 11, {{ILLEGAL, 102, 103, 104, ILLEGAL, 106}}, false,
       "Invalid flip-flop parameter for BPORT_11: TcoTCLKL", {}},
      {"port 257 reads port 86", 100, 0, 257, 86, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"port 257 is named as 86", 100, 0, 257, 86, {{101, 102, 103, ILLEGAL, 105, 106}}, false,
       "Invalid flip-flop parameter for BPORT_86: TCLKH", {}},
      {"port 265 reads port 91", 100, 0, 265, 91, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"port 260 stays", 100, 0, 260, 260, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"LUT-RAM port 128 reads 87", 193, 0, 128, 87, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"LUT-RAM port 150 reads 87", 378, 0, 150, 87, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"type 209 port 19 reads 164", 209, 0, 19, 164, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"type 209 port 166 reads 164", 209, 0, 166, 164, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"type 207 port 17: all zero", 207, 0, 17, 17, {{ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL}}, false, "",
       {0, 0, 0, 0, 0, 0}},
      {"type 207 port 11: clock figures", 207, 0, 11, 11, {{101, 102, 103, 104, 105, 106}}, false, "", {0, 0, 0, 104, 105, 106}},
      {"type 235: only zeros", 235, 0, 11, 11, {{ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL, ILLEGAL}}, false, "",
       {0, 0, 0, 0, 0, 0}},
      {"minimum period illegal", 100, 0, 11, 11, {{101, 102, 103, 104, 105, ILLEGAL}}, false, "", {0, 0, 0, 104, 105, ILLEGAL}},
  };
  uint32_t id = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RUN run;
    GNR_ATOM_NODE* atom = run.design.atoms.create_atom(id++, c.type);
    atom->set_implementation_type(c.impl);
    set_figures(atom, c.read_port, c.figures);
    // The decoy has no TCLKH or TCLKL. A visitor that skipped the remap would fail with an error
    // naming both instead of delivering 104 and 105.
    if (c.read_port != c.port) set_figures(atom, c.port, {{1, 2, 3, ILLEGAL, ILLEGAL, ILLEGAL}});  // never read
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_register_micro_delays_ex(bur(c.port), reg, atom, c.derate); }), c.error);
    // Rows that expect an error are judged by its text alone; there is no list to compare.
    if (!c.want.empty()) {
      EXPECT_EQ(micro_delays(reg), c.want);
    }
  }
}

// Runs types 0 to 799 through one visitor and uses the missing TCLKH as a probe: a type that reads
// clock figures raises an error, and one that writes zeros instead returns without one.
TEST(RegisterMicroDelaysEx, EightySixAtomTypesHaveNoClockFigures) {
  // With every figure but TCLKH legal, only the types that read no clock figures pass.
  RUN run;
  std::vector<int32_t> passed;
  // The atoms all live in one netlist here, so each gets its own id, from 2000 to 2799.
  uint32_t id = 2000;
  for (int32_t type = 0; type < 800; ++type) {
    GNR_ATOM_NODE* atom = run.design.atoms.create_atom(id++, type);
    set_figures(atom, BUR_REG, {{101, 102, 103, ILLEGAL, 105, 106}});
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    if (zep_internal_error_of([&] { run.visitor.set_register_micro_delays_ex(BUR_REG, reg, atom, false); }).empty())
      passed.push_back(type);
  }
  // The total catches a type added or lost outside the samples below, and the samples catch an
  // exchange that leaves the total at 86.
  EXPECT_EQ(passed.size(), 86u);
  auto has = [&](int32_t t) { return std::find(passed.begin(), passed.end(), t) != passed.end(); };
  for (int32_t t : {195, 196, 198, 202, 217, 219, 225, 231, 233, 235, 374, 380, 381, 389, 390, 392, 400, 402, 407,
                    409, 411, 419, 505, 507, 516, 518, 532, 535, 536, 544, 547, 553, 554, 587, 614, 737, 761, 766})
    EXPECT_TRUE(has(t)) << t;
  // Each of these is a direct neighbour of an accepted type, such as 194 and 197 around 195 and
  // 196, or 401 between 400 and 402, so a range made one too wide is noticed.
  for (int32_t t : {194, 197, 203, 218, 226, 230, 234, 373, 382, 391, 401, 408, 410, 420, 506, 517, 533, 534, 767})
    EXPECT_FALSE(has(t)) << t;
}

// ======== Node cell delays ========

namespace {

// An edge from `src` to `dst` made as the build makes it (fanout and fanin groups).
RBQ_EDGE* link(RBQ_NETLIST& netlist, RBQ_NODE* src, RBQ_NODE* dst) {
  // The edge belongs to no input term, hence the maximum port type and the null argument. It has
  // to be entered on both sides: the ids let it lead to its nodes, and the groups let the nodes
  // lead to it.
  RBQ_EDGE* e = netlist.create_edge(DB_MAX_INPUT_PORT_TYPE, nullptr, false, 0);
  e->set_src_node_id(src->get_id());
  e->set_dst_node_id(dst->get_id());
  src->get_fanout_edges().add(e);
  dst->get_fanin_edges().add(e);
  return e;
}

// A node standing for an output term used as `usage`.
RBQ_NODE* output_node(RUN& run, int32_t usage, uint16_t index) {
  // The term hangs on the source atom, not on the atom under test. Callers pass a new index each
  // time so that two terms of the same usage stay distinct.
  GNR_ATOM_OTERM* oterm = run.design.atoms.add_oterm(run.design.source, out(usage), index);
  return run.netlist().create_node(RBQ_COMB_NODE, MEM_NEW("TEST", STA_OPIN_NODE_INFO, oterm), false, 0);
}

void set_cell_unateness(RBQ_EDGE* e, int32_t unateness) {
  // Writes to a delay made without this lock are counted, and strict mode is there for tests that
  // insist on it, so even the test's own preparation takes the lock.
  RBQ_DELAY_LOCK lock(e->get_delay());
  e->get_delay()->set_unateness(RBQ_CELL, unateness);
  lock.unlock();
}

}  // namespace

TEST(CellDelays, ABuildGivesTheNodeItsOwnDelayForTimingAnalysis) {
  RUN run;
  // Adds a second row from the same buried port to the same output, told apart by index 1 and by
  // the opposite unateness from the row at 701.
  run.design.legal_atom->set_arc(arc(GNR_ARC_BO, BUR_REG, OUT_Q, 751, GNR_POSITIVE_UNATE, 1));
  RBQ_NODE* plain = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* indexed = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* fixed = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* locked = make_node(run.netlist(), RBQ_COMB_NODE);
  // Index -1 selects the row that has no index, at 701 and negative unate; the next call with 1
  // selects 751.
  run.visitor.set_cell_delay_on_fanout_edges(plain, BUR_REG, OUT_Q, run.design.legal_atom, -1);
  run.visitor.set_cell_delay_on_fanout_edges(indexed, BUR_REG, OUT_Q, run.design.legal_atom, 1);
  run.visitor.set_cell_delay_on_fanout_edges_fixed(61, fixed, 0, 0, run.design.legal_atom);
  // The two values are given in the reverse of fixed_cell's order: 62, 63 is expected as
  // fixed_cell(63, 62). The one-value form above fills both places with 61.
  run.visitor.set_cell_delay_on_fanout_edges_locked(62, 63, locked, 0, 0, run.design.legal_atom);
  EXPECT_EQ(cell_text(cell_of(run.netlist().get_node_delay_for_sta(plain))), cell_text(row_cell(701, RBQ_NEG_UNATE)));
  EXPECT_EQ(cell_text(cell_of(run.netlist().get_node_delay_for_sta(indexed))), cell_text(row_cell(751, RBQ_POS_UNATE)));
  EXPECT_EQ(cell_text(cell_of(run.netlist().get_node_delay_for_sta(fixed))), cell_text(fixed_cell(61, 61, RBQ_UNK_UNATE)));
  EXPECT_EQ(cell_text(cell_of(run.netlist().get_node_delay_for_sta(locked))), cell_text(fixed_cell(63, 62, RBQ_UNK_UNATE)));
  // In a build the delay hangs on the node itself, so none of the four calls needs or makes an
  // edge.
  EXPECT_EQ(run.netlist().num_edges(), 0u);
}

TEST(CellDelays, AnUpdateRewritesOneChosenFanoutEdgeAndKeepsItsUnateness) {
  struct CASE {
    const char* name;
    std::vector<int32_t> destinations;  // usage of each destination's output term; -1: a node without one
    // With a single edge the usage is not looked at, so {9} gives 0. Otherwise the first
    // destination with a term not used as 9 wins: {9, 3, 4} gives 1 and leaves the edge to 4
    // alone, and {-1, 9, 4} gives 2.
    int chosen;                         // index of the rewritten edge, -1 none
  } cases[] = {
      {"one fanout edge, whatever its destination", {9}, 0},
      {"the first destination not used as 9", {9, 3, 4}, 1},
      {"a destination without output term is passed over", {-1, 9, 4}, 2},
      {"every destination used as 9", {9, 9}, -1},
      {"no fanout", {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RUN run(2);
    RBQ_NODE* node = make_node(run.netlist(), RBQ_REG_NODE);
    std::vector<RBQ_EDGE*> edges;
    uint16_t index = 0;
    for (int32_t usage : c.destinations) {
      RBQ_NODE* dst = usage < 0 ? make_node(run.netlist(), RBQ_COMB_NODE) : output_node(run, usage, index++);
      edges.push_back(link(run.netlist(), node, dst));
      // A recognisable old value, so an edge that should stay untouched can be told from one that
      // was rewritten.
      zep_write_fixed_cell_delay(edges.back()->get_delay(), 5, 4);
      set_cell_unateness(edges.back(), RBQ_POS_UNATE);
    }
    run.visitor.set_cell_delay_on_fanout_edges(node, BUR_REG, OUT_Q, run.design.legal_atom, -1);
    // For a chosen index of -1 no k matches, and every edge must still show 5 and 4.
    for (size_t k = 0; k < edges.size(); ++k) {
      // The row is negative unate; the rewritten edge keeps its positive unateness.
      CELL want = static_cast<int>(k) == c.chosen ? row_cell(701, RBQ_POS_UNATE) : fixed_cell(5, 4, RBQ_POS_UNATE);
      EXPECT_EQ(cell_text(cell_of(edges[k]->get_delay())), cell_text(want)) << k;
    }
    EXPECT_EQ(run.netlist().get_node_delay_for_sta(node), nullptr);  // no node delay in an update
  }
}

TEST(CellDelays, AnUpdateWritesFixedValuesIntoTheChosenEdgeUnderItsLock) {
  // The strict setting is static and outlives this test, which is why the last statement switches
  // it off again for the tests that follow.
  RBQ_DELAY_LOCK::set_strict(true);
  RUN run(3);
  RBQ_NODE* node = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_EDGE* e = link(run.netlist(), node, output_node(run, 3, 0));
  // Again the values arrive swapped, 21 and 22 becoming fixed_cell(22, 21). The direct edge setter
  // further down takes them in fixed_cell's own order, 25 before 24.
  run.visitor.set_cell_delay_on_fanout_edges_locked(21, 22, node, 0, 0, run.design.legal_atom);
  EXPECT_EQ(cell_text(cell_of(e->get_delay())), cell_text(fixed_cell(22, 21, RBQ_UNK_UNATE)));
  run.visitor.set_cell_delay_on_fanout_edges_fixed(23, node, 0, 0, run.design.legal_atom);
  EXPECT_EQ(cell_text(cell_of(e->get_delay())), cell_text(fixed_cell(23, 23, RBQ_UNK_UNATE)));
  run.visitor.set_edge_delay_locked(e, 25, 24);
  EXPECT_EQ(cell_text(cell_of(e->get_delay())), cell_text(fixed_cell(25, 24, RBQ_UNK_UNATE)));
  EXPECT_EQ(run.netlist().get_node_delay_for_sta(node), nullptr);
  RBQ_DELAY_LOCK::set_strict(false);
}

// The fanout methods share one assertion for node and atom, so their text does not tell which was
// null. The edge setter takes no node and asserts on the edge instead.
TEST(CellDelays, MissingNodeAtomOrEdgeIsAnInternalError) {
  RUN run;
  RBQ_NODE* node = make_node(run.netlist(), RBQ_COMB_NODE);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_cell_delay_on_fanout_edges(nullptr, BUR_REG, OUT_Q, atom, -1); }),
            "node != 0 && gnr_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_cell_delay_on_fanout_edges(node, BUR_REG, OUT_Q, nullptr, -1); }),
            "node != 0 && gnr_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_cell_delay_on_fanout_edges_locked(1, 2, nullptr, 0, 0, atom); }),
            "node != 0 && gnr_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor.set_edge_delay_locked(nullptr, 1, 2); }), "edge != 0");
}
