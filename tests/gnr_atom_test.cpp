// Atom netlist stand-in: the delay rule (type rows, atom overrides, indexes, illegal rows), term
// lookup and order, fanout derived from sources, usages, term dependencies, timing values.
#include <gtest/gtest.h>

#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "db_owq/db_owq.h"
#include "fx_design/fx_design.h"
#include "kvs_gumb/gumb_manager.h"

namespace {

// Loads a design text and records a failed load with its error text. The check is an EXPECT
// because gtest's ASSERT macros need a function returning void, so on failure the caller gets a
// null pointer. That is why the tests follow the call with ASSERT_TRUE(d) before they use it.
std::unique_ptr<FX_DESIGN> load(const char* text) {
  std::string error;
  auto d = fx_load_text(text, "test.fx", &error, ZEP_FIXTURE_DIR);
  EXPECT_TRUE(d) << error;
  return d;
}

// The lookups return this one value both for a missing row and for a row that holds an illegal
// value, so a scalar result can't tell the two apart.
constexpr int32_t ILL = GNR_ILLEGAL_KVS_DELAY;

// Atom 1 overrides just the arc from 1 to 9, and atom 2 has no rows of its own, so atom 2 shows
// the type's values. In "= 101 91" the first number is the maximum and the second the minimum;
// "max" and "min" list the four transitions one by one.
const char* const k_delay_design = R"(
family 0
atomtype 20 in 1 2 3 out 9 10 bur 28
  arc io 1 9 = 101 91
  arc io 2 9 max illegal 102 103 104 min 92 93 94 95
  arc io 3 9 = illegal illegal
  arc io 1 10 idx 2 = 105 95
  arc ib 1 28 = 106 96
  arc bo 28 10 = 107 97
  arc bb 28 28 = 108 98
atom 1 20 top|a
  arc io 1 9 = 201 191
atom 2 20 top|b
)";

TEST(GnrAtomDelay, ScalarLookupsFollowTheRule) {
  auto d = load(k_delay_design);
  ASSERT_TRUE(d);
  const GNR_ATOM_NODE* a = d->netlist().get_atom(1);
  const GNR_ATOM_NODE* b = d->netlist().get_atom(2);
  // The casts turn plain port numbers into the distinct enum types that the delay getters take,
  // which keeps the table below short.
  auto in = [](int v) { return static_cast<DB_INPUT_PORT_TYPE>(v); };
  auto out = [](int v) { return static_cast<DB_OUTPUT_PORT_TYPE>(v); };
  auto bur = [](int v) { return static_cast<DB_BURIED_PORT_TYPE>(v); };
  // The getters run while this array is being filled. The trailing true asks for the maximum,
  // hence 201 and not 191. Row 2 to 9 answers illegal although its other maxima are 102 to 104, so
  // the scalar getter goes by the rise-rise slot. Index 5 on arc 1 to 9 falls back to the
  // unindexed 101, but a lookup without index doesn't reach the indexed row 1 to 10.
  struct CASE {
    const char* what;
    int32_t got;
    int32_t want;
  } cases[] = {
      {"atom row overrides the type row", a->get_input_output_delay(in(1), out(9), true), 201},
      {"type row without override", b->get_input_output_delay(in(1), out(9), true), 101},
      {"row with an illegal rise-rise maximum", b->get_input_output_delay(in(2), out(9), true), ILL},
      {"all-illegal row", b->get_input_output_delay(in(3), out(9), true), ILL},
      {"missing row", b->get_input_output_delay(in(2), out(10), true), ILL},
      {"unindexed lookup ignores indexed rows", b->get_input_output_delay(in(1), out(10), true), ILL},
      {"indexed row", b->get_input_output_delay(in(1), out(10), 2, true), 105},
      {"other index has no row", b->get_input_output_delay(in(1), out(10), 1, true), ILL},
      {"index falls back to the unindexed row", b->get_input_output_delay(in(1), out(9), 5, true), 101},
      {"input to buried", b->get_port_delay(in(1), bur(28), true), 106},
      {"input to buried, wrong kind", b->get_port_delay(in(28), bur(1), true), ILL},
      {"buried to output", b->get_buried_output_delay(bur(28), out(10), true), 107},
      {"buried to buried", b->get_buried_buried_delay(bur(28), bur(28), true), 108},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
  for (const CASE& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// The eight values all differ, so a slot stored in the wrong place, or a maximum swapped with a
// minimum, shows up.
TEST(GnrAtomDelay, FoundRowCarriesAllEightValuesAndUnateness) {
  auto d = load(R"(
family 0
atomtype 21 in 1 out 9
  arc io 1 9 u 1 max 11 12 13 14 min 1 2 3 4
atom 1 21 top|a
atom 2 21 top|b
  arc io 1 9 u 2 = 50 40
)");
  ASSERT_TRUE(d);
  // Atom 1 has no arc rows, so this pointer comes from the type's table through the atom.
  const GNR_ATOM_ARC_ROW* r = d->netlist().get_atom(1)->find_arc(GNR_ARC_IO, 1, 9);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->unateness, GNR_NEGATIVE_UNATE);
  // Slot k must hold 11 + k and 1 + k: the maxima read 11, 12, 13, 14 and the minima 1, 2, 3, 4,
  // in the order written in the design.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r->max[k], 11 + k);
    EXPECT_EQ(r->min[k], 1 + k);
  }
  // Atom 2's own row replaces the type's row as a whole, unateness included. Its short form "= 50
  // 40" fills all four slots, which the checks sample at the last maximum and the first minimum.
  const GNR_ATOM_ARC_ROW* o = d->netlist().get_atom(2)->find_arc(GNR_ARC_IO, 1, 9);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->unateness, GNR_NON_UNATE);
  EXPECT_EQ(o->max[3], 50);
  EXPECT_EQ(o->min[0], 40);
  // The type's row is untouched by the override of atom 2.
  EXPECT_EQ(d->netlist().find_type(21)->arcs().find(GNR_ARC_IO, 1, 9, GNR_ARC_NO_INDEX)->max[0], 11);
}

// A table past a few rows finds through its key index: every row of 40 set in scattered order
// (a replaced row keeps its place), no row for the keys in between, rows in key order.
TEST(GnrAtomDelay, LargeArcTableFindsEveryRowAndNoOther) {
  GNR_ATOM_ARC_TABLE table;
  // Ports arrive as 0, 7, 14, 21, 28, 35, 2 and so on, so rows have to be inserted between
  // existing ones and not just appended.
  for (int32_t i = 0; i < 40; ++i) {
    GNR_ATOM_ARC_ROW row;
    row.kind = (i % 2) ? GNR_ARC_IB : GNR_ARC_IO;
    row.from = (i * 7) % 40;  // 7 and 40 share no factor: every port once
    row.to = 3;
    // The maximum encodes the port, so a lookup that lands on a neighbouring row gives a wrong
    // number.
    row.set_all(1000 + row.from, 0);
    table.set(row);
  }
  GNR_ATOM_ARC_ROW again;
  // The kind has to match the row already stored. Port 14 was set by i = 2, which is even and so
  // of kind IO; with kind IB this would add a 41st row instead of replacing one.
  again.kind = GNR_ARC_IO;
  again.from = 14;
  again.to = 3;
  again.set_all(5, 0);
  table.set(again);
  ASSERT_EQ(table.size(), 40u);
  // 23 undoes the multiplication by 7 because 7 * 23 = 161 = 4 * 40 + 1. For port 14, 14 * 23 =
  // 322 and 322 % 40 = 2, which is the i that set it.
  for (int32_t from = 0; from < 40; ++from) {
    // Port from was set by i with (i * 7) % 40 == from, of kind IB when i is odd: i = from * 23 % 40.
    const GNR_ATOM_ARC_KIND kind = ((from * 23) % 40) % 2 ? GNR_ARC_IB : GNR_ARC_IO;
    const GNR_ATOM_ARC_KIND other = kind == GNR_ARC_IO ? GNR_ARC_IB : GNR_ARC_IO;
    const GNR_ATOM_ARC_ROW* row = table.find(kind, from, 3, GNR_ARC_NO_INDEX);
    ASSERT_NE(row, nullptr) << from;
    // Port 14 must show the replacement value 5; port 15, for example, still shows 1015.
    EXPECT_EQ(row->max[GNR_RR], from == 14 ? 5 : 1000 + from);
    // This and the next two lookups each change one part of a stored key (kind, destination port,
    // index), and each must miss.
    EXPECT_EQ(table.find(other, from, 3, GNR_ARC_NO_INDEX), nullptr) << from;
    EXPECT_EQ(table.find(kind, from, 4, GNR_ARC_NO_INDEX), nullptr) << from;
    EXPECT_EQ(table.find(kind, from, 3, 0), nullptr) << from;
  }
  // The strict comparison also rules out two rows with the same key.
  for (size_t i = 1; i < table.rows().size(); ++i) EXPECT_LT(table.rows()[i - 1].key(), table.rows()[i].key());
}

// Indexed keys: a table without indexed rows finds none, one with them finds exactly those; a
// key shared by a row without index and one with index 2^20 - 1 (20 bits each) finds the row set
// last, whichever it is.
TEST(GnrAtomDelay, IndexedRowsAreFoundOnlyWhereSet) {
  // The kind is left at its default, and the lookups below find these rows as GNR_ARC_IO.
  auto row_of = [](int32_t from, int32_t index, int32_t value) {
    GNR_ATOM_ARC_ROW row;
    row.from = from;
    row.to = 3;
    row.index = index;
    row.set_all(value, 0);
    return row;
  };
  // 1048575, the largest number that 20 bits can hold.
  constexpr int32_t kAliasOfNoIndex = (1 << 20) - 1;
  GNR_ATOM_ARC_TABLE table;
  // An empty table answers null for both forms of lookup.
  EXPECT_EQ(table.find(GNR_ARC_IO, 1, 3, GNR_ARC_NO_INDEX), nullptr);
  EXPECT_EQ(table.find(GNR_ARC_IO, 1, 3, 0), nullptr);
  table.set(row_of(1, GNR_ARC_NO_INDEX, 10));
  EXPECT_EQ(table.find(GNR_ARC_IO, 1, 3, GNR_ARC_NO_INDEX)->max[GNR_RR], 10);
  // The table itself has no fallback: an indexed lookup doesn't return the unindexed row. The
  // fallback seen in get_input_output_delay is applied outside this find.
  EXPECT_EQ(table.find(GNR_ARC_IO, 1, 3, 0), nullptr);
  // An ordinary index such as 2 gets its own key, so this row is added beside the unindexed one,
  // which still reads 10 afterwards.
  table.set(row_of(1, 2, 12));
  EXPECT_EQ(table.find(GNR_ARC_IO, 1, 3, 2)->max[GNR_RR], 12);
  EXPECT_EQ(table.find(GNR_ARC_IO, 1, 3, 1), nullptr);
  EXPECT_EQ(table.find(GNR_ARC_IO, 1, 3, GNR_ARC_NO_INDEX)->max[GNR_RR], 10);

  GNR_ATOM_ARC_TABLE aliased;
  aliased.set(row_of(4, GNR_ARC_NO_INDEX, 40));
  aliased.set(row_of(4, kAliasOfNoIndex, 41));
  // The second set replaced the first row because both have the same key.
  ASSERT_EQ(aliased.size(), 1u);
  EXPECT_EQ(aliased.find(GNR_ARC_IO, 4, 3, kAliasOfNoIndex)->max[GNR_RR], 41);
  // A matching key is not enough: the row found now has the other index, so the lookup must answer
  // null instead of 41.
  EXPECT_EQ(aliased.find(GNR_ARC_IO, 4, 3, GNR_ARC_NO_INDEX), nullptr);
  // Setting the unindexed row again checks the replacement in the opposite direction.
  aliased.set(row_of(4, GNR_ARC_NO_INDEX, 42));
  EXPECT_EQ(aliased.find(GNR_ARC_IO, 4, 3, GNR_ARC_NO_INDEX)->max[GNR_RR], 42);
  EXPECT_EQ(aliased.find(GNR_ARC_IO, 4, 3, kAliasOfNoIndex), nullptr);
}

// Declared port types of every range: small ones, ones past the bit range and negative ones.
TEST(GnrAtomTypes, DeclaredPortTypesOfEveryRange) {
  GNR_ATOM_TYPE_INFO info(30);
  // The values include both sides of two powers of two (63 and 64, 16383 and 16384), where an
  // off-by-one in a bit set would show, and a negative number, which can't serve as a bit
  // position.
  const int32_t declared[] = {0, 7, 63, 64, 9661, 16383, 16384, 70000, -5};
  for (int32_t t : declared) info.add_input(t);
  info.add_output(9);
  info.add_buried(20000);
  for (int32_t t : declared) EXPECT_TRUE(info.has_input(t)) << t;
  // Most of these are direct neighbours of declared values, such as 62 beside 63 and -4 beside -5.
  // The last one is far above them all and must simply answer false.
  const int32_t absent[] = {1, 62, 65, 128, 9660, 16382, 16385, 69999, -4, -1, 1 << 30};
  for (int32_t t : absent) EXPECT_FALSE(info.has_input(t)) << t;
  EXPECT_TRUE(info.has_output(9));
  // Port 7 is declared, but as an input. Each direction keeps its own set, and the buried check on
  // 9 below tests the same for an output.
  EXPECT_FALSE(info.has_output(7));
  EXPECT_TRUE(info.has_buried(20000));
  EXPECT_FALSE(info.has_buried(9));
}

// A term line reads port type, index, then the source as atom.type.index: "in 12 1 <- 1.9.1"
// connects input 12 index 1 to output 9 index 1 of atom 1.
TEST(GnrAtomTerms, LookupIterationOrderAndFanout) {
  auto d = load(R"(
family 0
atomtype 30 in 7 12 out 9 10
atom 1 30 top|drv
  out 10 0
  out 9 0
  out 9 1
atom 2 30 top|load
  in 12 1 <- 1.9.1
  in 7 0 <- 1.10.0 inv
  in 12 0 <- 1.9.1 use 13 14
  out 9 0
)");
  ASSERT_TRUE(d);
  GNR_ATOM_NODE* drv = d->netlist().get_atom(1);
  // From here on this name hides the load helper, so any further design would have to be loaded
  // above this line.
  GNR_ATOM_NODE* load = d->netlist().get_atom(2);
  // Iteration keeps the order of the design, not the key order.
  std::vector<std::pair<int, int>> order;
  for (auto it = load->begin_iterm(); it != load->end_iterm(); ++it) {
    order.emplace_back((*it)->get_any_usage_as(), (*it)->get_index());
  }
  // Key order would give 7 first, then 12 with index 0, then 12 with index 1. The last entry still
  // reports 12 although that term lists further usages.
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{12, 1}, {7, 0}, {12, 0}}));
  std::vector<std::pair<int, int>> oorder;
  for (auto it = drv->begin_oterm(); it != drv->end_oterm(); ++it) {
    oorder.emplace_back((*it)->get_any_usage_as(), (*it)->get_index());
  }
  EXPECT_EQ(oorder, (std::vector<std::pair<int, int>>{{10, 0}, {9, 0}, {9, 1}}));

  GNR_ATOM_OTERM* o91 = drv->get_output_term_by_type(DB_COMB_OUT, 1);
  ASSERT_NE(o91, nullptr);
  // A lookup needs both type and index to match: output 9 has indexes 0 and 1, while output 10 and
  // input 7 have just index 0.
  EXPECT_EQ(drv->get_output_term_by_type(DB_COMB_OUT, 2), nullptr);
  EXPECT_EQ(drv->get_output_term_by_type(DB_REG_OUT, 1), nullptr);
  EXPECT_EQ(load->get_input_term_by_type(DB_CLOCK, 1), nullptr);
  // Fanout is what the loads' sources say, in connection order.
  ASSERT_EQ(o91->get_number_of_fanout(), 2u);
  // Index 1 comes first because its line stands first in the design, although index 0 is the
  // smaller key.
  EXPECT_EQ(o91->get_first_fanout(), load->get_input_term_by_type(DB_DATA_A, 1));
  EXPECT_EQ(o91->get_last_fanout(), load->get_input_term_by_type(DB_DATA_A, 0));
  // Output 9 index 0 exists but nothing reads it, so it counts as unconnected; the null pointer
  // below is accepted and counts the same.
  EXPECT_FALSE(gnr_is_connected(drv->get_output_term_by_type(DB_COMB_OUT, 0)));
  EXPECT_TRUE(gnr_is_connected(o91));
  EXPECT_FALSE(gnr_is_connected(nullptr));
  GNR_ATOM_ITERM* clk = load->get_input_term_by_type(DB_CLOCK, 0);
  EXPECT_TRUE(clk->is_inverted());
  EXPECT_TRUE(clk->is_connected());
  EXPECT_EQ(clk->get_source(), drv->get_output_term_by_type(DB_REG_OUT, 0));
  EXPECT_EQ(clk->get_my_node(), load);
  // Usages: the port type first, then the listed ones.
  GNR_ATOM_ITERM* a0 = load->get_input_term_by_type(DB_DATA_A, 0);
  EXPECT_EQ(a0->get_usages(), (std::vector<DB_INPUT_PORT_TYPE>{DB_DATA_A, DB_DATA_B, DB_DATA_C}));
  EXPECT_TRUE(a0->is_used_as(DB_DATA_C));
  EXPECT_FALSE(a0->is_used_as(DB_DATA_D));
  // Two inputs have this type. The result is the one with index 0, although index 1 was declared
  // earlier.
  EXPECT_EQ(load->get_any_input_term_at_type(DB_DATA_A), a0);
  EXPECT_EQ(load->get_preferred_oterm(), load->get_output_term_by_type(DB_COMB_OUT, 0));
}

// The atoms form a chain, 1 to 2 to 3. Taking out the middle one must clear its link on both
// sides: the fanout of atom 1 and the source of atom 3.
TEST(GnrAtomTerms, RemovingAnAtomDropsItsConnections) {
  auto d = load(R"(
family 0
atomtype 30 in 12 out 9
atom 1 30 top|a
  out 9 0
atom 2 30 top|b
  in 12 0 <- 1.9.0
  out 9 0
atom 3 30 top|c
  in 12 0 <- 2.9.0
)");
  ASSERT_TRUE(d);
  GNR_ATOM_NETLIST& n = d->netlist();
  // Both pointers are taken before the removal and belong to atoms that stay, so they can be
  // checked afterwards.
  GNR_ATOM_ITERM* c_in = n.get_atom(3)->get_input_term_by_type(DB_DATA_A, 0);
  GNR_ATOM_OTERM* a_out = n.get_atom(1)->get_output_term_by_type(DB_COMB_OUT, 0);
  n.remove_atom(2);
  EXPECT_EQ(n.get_atom(2), nullptr);
  // size() counts the atoms still present, while the node list keeps its length of 3 with a null
  // in the removed slot. Code that walks the list has to skip nulls.
  EXPECT_EQ(n.size(), 2u);
  EXPECT_EQ(n.node_list_length(), 3u);
  EXPECT_EQ(*(n.begin_node_list() + 1), nullptr);
  EXPECT_FALSE(a_out->has_fanout());
  EXPECT_EQ(c_in->get_source(), nullptr);
  EXPECT_FALSE(c_in->is_connected());
  // Removing an atom must not bring the next id down to one that this design has used.
  EXPECT_GT(GNR_ATOM_NODE::s_next_id, 3u);
}

// Without a "dep" line, the type's arc rows from input to output decide the dependency.
TEST(GnrAtomTerms, OutputDependsOnInputByRowsUnlessDenied) {
  auto d = load(R"(
family 0
atomtype 31 in 12 13 7 out 9 10 bur 28
  arc io 12 9 = 1 1
  arc io 13 9 idx 1 = 2 2
  arc ib 7 28 = 3 3
atom 1 31 top|a
  in 12 0
  in 13 0
  in 13 1
  in 7 0
  out 9 0
  out 10 0
atom 2 31 top|b
  in 12 0
  out 9 0
  dep 12 0 9 0 0
)");
  ASSERT_TRUE(d);
  GNR_ATOM_NODE* a = d->netlist().get_atom(1);
  GNR_ATOM_NODE* b = d->netlist().get_atom(2);
  GNR_ATOM_OTERM* o9 = a->get_output_term_by_type(DB_COMB_OUT, 0);
  EXPECT_TRUE(a->oterm_depends_on_iterm(o9, a->get_input_term_by_type(DB_DATA_A, 0)));
  // The index of a row is compared with the index of the input term. The row for port 13 has idx
  // 1, so input 13 index 0 doesn't count and index 1 does.
  EXPECT_FALSE(a->oterm_depends_on_iterm(o9, a->get_input_term_by_type(DB_DATA_B, 0)));
  EXPECT_TRUE(a->oterm_depends_on_iterm(o9, a->get_input_term_by_type(DB_DATA_B, 1)));
  // Port 7 has a row to buried port 28, but no row leads from there to an output, so this output
  // does not depend on it.
  EXPECT_FALSE(a->oterm_depends_on_iterm(a->get_output_term_by_type(DB_REG_OUT, 0),
                                         a->get_input_term_by_type(DB_CLOCK, 0)));
  // A null output term gives false.
  EXPECT_FALSE(a->oterm_depends_on_iterm(nullptr, a->get_input_term_by_type(DB_DATA_A, 0)));
  // A term of another atom never depends.
  EXPECT_FALSE(a->oterm_depends_on_iterm(o9, b->get_input_term_by_type(DB_DATA_A, 0)));
  // Denied by the design although the type has the row.
  EXPECT_FALSE(b->has_timing_arc(b->get_output_term_by_type(DB_COMB_OUT, 0),
                                 b->get_input_term_by_type(DB_DATA_A, 0)));
}

// The order of precedence is the atom's own pair, then the type's "dep" rule, then the arc rows.
// "dep 7 43 1" allows a pair that has no row, and "dep 12 9 0" denies one that has.
TEST(GnrAtomTerms, TypeRuleForPortTypesSitsBetweenTheAtomsPairAndTheRows) {
  auto d = load(R"(
family 56
atomtype 32 in 12 7 out 9 43
  arc io 12 9 = 1 1
  dep 7 43 1
  dep 12 9 0
atom 1 32 top|a
  in 12 0
  in 7 0
  out 9 0
  out 43 17
  out 43 21
  dep 7 0 43 21 0
)");
  ASSERT_TRUE(d);
  GNR_ATOM_NODE* a = d->netlist().get_atom(1);
  GNR_ATOM_ITERM* clock = a->get_input_term_by_type(DB_CLOCK, 0);
  // Every index of the output type follows the type's rule, but the pair the atom sets.
  EXPECT_TRUE(a->oterm_depends_on_iterm(a->get_output_term_by_type(DB_OBSERVABLE_OUT, 17), clock));
  // Same clock input and same output type as above; the atom's line for index 21 ends in 0 and
  // wins over the type's 1.
  EXPECT_FALSE(a->oterm_depends_on_iterm(a->get_output_term_by_type(DB_OBSERVABLE_OUT, 21), clock));
  // The type's rule overrides the row.
  EXPECT_FALSE(a->oterm_depends_on_iterm(a->get_output_term_by_type(DB_COMB_OUT, 0),
                                         a->get_input_term_by_type(DB_DATA_A, 0)));
}

// Atom 1 overrides some values of its type and atom 2 none, so comparing them shows which level an
// answer came from.
TEST(GnrAtomValues, TimingValuesAtomOverTypeAndAbsent) {
  auto d = load(R"(
family 0
atomtype 40 in 7 bur 28 kind reg pin borrow
  ptv 28 7 151
  ptv 28 8 61
  tv 22 500
  pol 7 0
atom 1 40 top|a
  ptv 28 7 152
  tv 23 illegal
  impl 390
atom 2 40 top|b
)");
  ASSERT_TRUE(d);
  const GNR_ATOM_NODE* a = d->netlist().get_atom(1);
  const GNR_ATOM_NODE* b = d->netlist().get_atom(2);
  EXPECT_EQ(a->get_port_timing_value(28, 7), 152);
  EXPECT_EQ(b->get_port_timing_value(28, 7), 151);
  // An override replaces a single pair. Atom 1 sets 28/7, yet 28/8 still comes from the type.
  EXPECT_EQ(a->get_port_timing_value(28, 8), 61);
  EXPECT_EQ(a->get_port_timing_value(28, 9), ILL);
  EXPECT_EQ(a->get_port_timing_value(29, 7), ILL);
  EXPECT_EQ(a->get_timing_value(22), 500);
  // A value stored as illegal reads the same as one that was not given, like 24 on atom 2 below.
  EXPECT_EQ(a->get_timing_value(23), ILL);
  EXPECT_EQ(b->get_timing_value(24), ILL);
  EXPECT_TRUE(a->is_register());
  EXPECT_TRUE(a->is_pin());
  EXPECT_TRUE(a->allows_time_borrowing());
  EXPECT_FALSE(a->is_pll());
  EXPECT_EQ(a->get_implementation_type(), 390);
  EXPECT_EQ(b->get_implementation_type(), 0);
  // Polarity 0 means inverted, so the two getters give opposite answers. An input without a "pol"
  // line, such as DB_CLEAR, has polarity true.
  EXPECT_FALSE(a->get_input_polarity(DB_CLOCK));
  EXPECT_TRUE(a->is_input_inverted(DB_CLOCK));
  EXPECT_TRUE(a->get_input_polarity(DB_CLEAR));
  EXPECT_TRUE(a->implements(DB_CLOCK));
  EXPECT_FALSE(a->implements(DB_CLEAR));
  EXPECT_TRUE(a->implements(static_cast<DB_BURIED_PORT_TYPE>(28)));
}

// A set bit and a legal bit are separate questions: the type lists 41 as legal, and the atom sets
// 5 and 46.
TEST(GnrAtomValues, BitsAndBitLegality) {
  auto d = load(R"(
family 0
atomtype 41 bits 41
atomtype 42
atom 1 41 top|a
  bit 5 46
atom 2 42 top|b
)");
  ASSERT_TRUE(d);
  const GNR_ATOM_NODE* a = d->netlist().get_atom(1);
  const GNR_ATOM_NODE* b = d->netlist().get_atom(2);
  EXPECT_TRUE(a->test_bit(5));
  EXPECT_TRUE(a->test_bit(46));
  EXPECT_FALSE(a->test_bit(41));
  EXPECT_TRUE(a->bit_is_legal(41));
  // Bit 46 is not in the type's list; it counts as legal because the atom sets it.
  EXPECT_TRUE(a->bit_is_legal(46));
  EXPECT_FALSE(b->bit_is_legal(41));
  // Numbers above and below the bits in use, negative ones included, answer false.
  EXPECT_FALSE(a->test_bit(64));
  EXPECT_FALSE(a->test_bit(-1));
}

TEST(GnrAtomLibrary, TimingManagerAndNamesComeFromTheInstalledDesign) {
  // Expects that no design is installed when the test starts; loading alone doesn't install one.
  EXPECT_EQ(GNR_ATOM_NODE::get_timing_manager(), nullptr);
  auto d = load("family 0\nname out 10 REGOUT\nname atom 1 LUT\natomtype 1\natom 1 1 top|a\n");
  ASSERT_TRUE(d);
  // The address has to be taken before the move, since d is empty afterwards. The install keeps
  // the same design object, so the address must still match.
  GUMB_MANAGER* tm = &d->timing_manager();
  FX_DESIGN* installed = fx_install_design(std::move(d));
  EXPECT_EQ(GNR_ATOM_NODE::get_timing_manager(), tm);
  const GNR_ATOM_NODE* a = installed->netlist().get_atom(1);
  EXPECT_STREQ(a->get_oport_type_name(DB_REG_OUT), "REGOUT");
  // Ports without a "name" line get a generated name made of the direction and the number.
  EXPECT_STREQ(a->get_oport_type_name(DB_COMB_OUT), "OPORT_9");
  EXPECT_STREQ(a->get_iport_type_name(DB_CLOCK), "IPORT_7");
  EXPECT_EQ(a->get_string_hpath(), "top|a");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(DB_REG_OUT), "REGOUT");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(a->get_atom_type()), "LUT");
  // Uninstalling makes names fall back to generated ones and the timing manager to null. It also
  // restores the state that the first check of this test relies on.
  fx_install_design(nullptr);
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(DB_REG_OUT), "OPORT_10");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<GNR_ATOM_TYPE>(1)), "ATOM_TYPE_1");
  EXPECT_EQ(GNR_ATOM_NODE::get_timing_manager(), nullptr);
}

// The atom ids are 3 and 5, so a log that recorded positions instead of ids would be noticed.
TEST(GnrAtomLibrary, LutmaskCacheLogsItsCalls) {
  auto d = load("family 0\natomtype 1\natom 3 1 a\natom 5 1 b\n");
  ASSERT_TRUE(d);
  EXPECT_FALSE(GNR_ATOM_LUTMASK_CACHE::is_lutmask_cache_allocated());
  GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(nullptr, &d->netlist());
  EXPECT_TRUE(GNR_ATOM_LUTMASK_CACHE::is_lutmask_cache_allocated());
  std::vector<GNR_ATOM_NODE*> atoms{d->netlist().get_atom(5)};
  // A second init while the cache is allocated is accepted and logged as its own entry.
  GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(nullptr, atoms);
  GNR_ATOM_LUTMASK_CACHE::delete_lutmask_cache();
  EXPECT_FALSE(GNR_ATOM_LUTMASK_CACHE::is_lutmask_cache_allocated());
  const auto& log = GNR_ATOM_LUTMASK_CACHE::call_log();
  // The log is reached through the class and outlives the delete call, so the exact count also
  // depends on no earlier entries being in it.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, GNR_LUTMASK_CACHE_CALL::INIT_NETLIST);
  EXPECT_EQ(log[0].atom_ids, (std::vector<uint32_t>{3, 5}));
  EXPECT_EQ(log[1].kind, GNR_LUTMASK_CACHE_CALL::INIT_ATOMS);
  EXPECT_EQ(log[1].atom_ids, (std::vector<uint32_t>{5}));
  EXPECT_EQ(log[2].kind, GNR_LUTMASK_CACHE_CALL::DELETE);
}

TEST(GnrAtomLibrary, PllExternalParametersAbsentUnlessGiven) {
  auto d = load(R"(
family 0
atomtype 50 kind pll
atom 1 50 top|pll
  pllout 22 1 div 2 mul 5 duty 50 delay 125
  vco 8 1
atom 2 50 top|pll2
)");
  ASSERT_TRUE(d);
  const GNR_ATOM_PLL_EXTERNAL_PARAMETERS* p = d->netlist().get_atom(1)->get_pll_external_parameters();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->get_clk_time_delay(22, 1), 125);
  EXPECT_EQ(p->get_clk_divide_by(22, 1), 2);
  EXPECT_EQ(p->get_clk_multiply_by(22, 1), 5);
  EXPECT_EQ(p->get_clk_duty_cycle(22, 1), 50);
  // Values are kept per output type and index: 22 with index 1 was given, index 0 was not.
  EXPECT_EQ(p->get_clk_time_delay(22, 0), ILL);
  EXPECT_EQ(p->get_vco_multiply_by(), 8);
  // An atom without PLL lines yields null, so callers must check the pointer before reading
  // parameters.
  EXPECT_EQ(d->netlist().get_atom(2)->get_pll_external_parameters(), nullptr);
}

}  // namespace

namespace {

// The three inputs read the same output but differ in their interconnect record: the short form,
// all eight values, and none.
TEST(GnrAtomTerms, InterconnectRecords) {
  auto d = load(R"(
family 0
atomtype 30 in 12 13 7 out 9
atom 1 30 top|a
  out 9 0
atom 2 30 top|b
  in 12 0 <- 1.9.0 ic 31 29 u 1
  in 13 0 <- 1.9.0 ic max 41 42 43 44 min 1 2 3 4
  in 7 0 <- 1.9.0
)");
  ASSERT_TRUE(d);
  const GNR_ATOM_NODE* b = d->netlist().get_atom(2);
  const GNR_ATOM_IC_DELAY& a = b->get_input_term_by_type(DB_DATA_A, 0)->get_delay();
  EXPECT_TRUE(a.present);
  EXPECT_EQ(a.unateness, GNR_NEGATIVE_UNATE);
  EXPECT_EQ(a.max[2], 31);
  EXPECT_EQ(a.min[3], 29);
  const GNR_ATOM_IC_DELAY& bb = b->get_input_term_by_type(DB_DATA_B, 0)->get_delay();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(bb.max[k], 41 + k);
    EXPECT_EQ(bb.min[k], 1 + k);
  }
  const GNR_ATOM_IC_DELAY& c = b->get_input_term_by_type(DB_CLOCK, 0)->get_delay();
  // get_delay returns a record even when the design gives none. Its delay is then 0, so only the
  // present flag separates a missing record from a real zero.
  EXPECT_FALSE(c.present);
  EXPECT_EQ(c.max[0], 0);
}

}  // namespace

TEST(GnrAtomTerms, ViewSharesTheTermsAndConfigurationOfItsAtom) {
  auto d = load(R"(
family 0
atomtype 40 in 12 out 9
  arc io 12 9 = 5 4
atomtype 41
atom 1 40 top|drv
  out 9 0
atom 2 41 top|phys
  loc 77
  in 12 0 <- 1.9.0
  out 9 0
  p int 191 6
)");
  ASSERT_TRUE(d);
  GNR_ATOM_NODE* phys = d->netlist().get_atom(2);
  GNR_ATOM_ITERM* in = phys->get_input_term_by_type(DB_DATA_A, 0);
  GNR_ATOM_OTERM* out = phys->get_output_term_by_type(DB_COMB_OUT, 0);
  // The physical type has no arc: its own atom says the output does not depend on the input.
  EXPECT_FALSE(phys->oterm_depends_on_iterm(out, in));
  // The caller owns the view, which is why it goes into a unique_ptr. Being declared after d, it
  // is destroyed before the design whose terms it shares.
  std::unique_ptr<GNR_ATOM_NODE> view(d->netlist().create_view(phys, 40));
  ASSERT_TRUE(view);
  // The view takes its type from the argument, here 40, but its id, name, location and parameters
  // from the atom it stands for.
  EXPECT_EQ(view->get_atom_type(), 40);
  EXPECT_EQ(view->get_id(), 2u);
  EXPECT_EQ(view->get_viewed_atom(), phys);
  EXPECT_EQ(view->get_instance_name(), phys->get_instance_name());
  EXPECT_EQ(view->get_location_index(), 77u);
  ASSERT_NE(view->find_param(GNR_PARAM_INT, 191), nullptr);
  EXPECT_EQ(view->find_param(GNR_PARAM_INT, 191)->value, 6);
  // The same term objects, and they count as the view's own: its type's arc row decides.
  EXPECT_EQ(view->get_input_term_by_type(DB_DATA_A, 0), in);
  EXPECT_EQ(view->get_output_term_by_type(DB_COMB_OUT, 0), out);
  EXPECT_EQ(*view->begin_iterm(), in);
  // The same two terms gave false through the atom itself. Type 40 has the row from 12 to 9, so
  // the view gives true.
  EXPECT_TRUE(view->oterm_depends_on_iterm(out, in));
  // A term of another atom is not the view's.
  EXPECT_FALSE(view->oterm_depends_on_iterm(d->netlist().get_atom(1)->get_output_term_by_type(DB_COMB_OUT, 0), in));
  // The view is no atom of the netlist.
  EXPECT_EQ(d->netlist().get_atom(2), phys);
  EXPECT_EQ(d->netlist().size(), 2u);
}

TEST(GnrAtomTerms, ReconnectMovesALoadToAnotherSource) {
  auto d = load(R"(
family 0
atomtype 40 in 12 out 9
atom 1 40 top|drv
  out 9 0
  out 9 1
atom 2 40 top|load
  in 12 0 <- 1.9.0
)");
  ASSERT_TRUE(d);
  GNR_ATOM_NODE* drv = d->netlist().get_atom(1);
  GNR_ATOM_ITERM* in = d->netlist().get_atom(2)->get_input_term_by_type(DB_DATA_A, 0);
  GNR_ATOM_OTERM* o1 = drv->get_output_term_by_type(DB_COMB_OUT, 1);
  // Reconnecting has to update three places: the source of the input, the fanout of the old output
  // and the fanout of the new one. The checks below cover each.
  ASSERT_TRUE(d->netlist().reconnect(in, o1));
  EXPECT_EQ(in->get_source(), o1);
  EXPECT_TRUE(in->is_connected());
  EXPECT_FALSE(drv->get_output_term_by_type(DB_COMB_OUT, 0)->has_fanout());
  EXPECT_EQ(o1->get_first_fanout(), in);
  // A null source is refused with false.
  EXPECT_FALSE(d->netlist().reconnect(in, nullptr));
}
