// Where visit_atom sends an atom: a recorder visitor replaces every operation the dispatcher may
// call and records the call, so each rule (virtual pins, model-arc flow with its post-processing,
// visit operation by atom type, default visitor, unsupported types) is seen without building.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "db_owq/db_owq.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_msg/jov_msg.h"
#include "visitor_test_support.h"
#include "zep_recursive_visitor.h"

namespace {

// Overload resolution picks the name from the declared type of the argument, so a call from an
// override reports the parameter class of that override. The runtime class of the atom plays no
// part.
const char* class_of(GNR_ATOM_NODE*) { return "GNR_ATOM_NODE"; }
const char* class_of(GNR_ATOM_ZUMO_MCELL*) { return "GNR_ATOM_ZUMO_MCELL"; }
const char* class_of(GNR_ATOM_BDL_IO*) { return "GNR_ATOM_BDL_IO"; }
const char* class_of(GNR_ATOM_BRIMOT_IO*) { return "GNR_ATOM_BRIMOT_IO"; }
const char* class_of(GNR_ATOM_BDL_EC*) { return "GNR_ATOM_BDL_EC"; }
const char* class_of(GNR_ATOM_BDL_PLL*) { return "GNR_ATOM_BDL_PLL"; }
const char* class_of(GNR_ATOM_BDL_LVDS_RX*) { return "GNR_ATOM_BDL_LVDS_RX"; }
const char* class_of(GNR_ATOM_BDL_LVDS_TX*) { return "GNR_ATOM_BDL_LVDS_TX"; }
const char* class_of(GNR_ATOM_BDL_CDR_RX*) { return "GNR_ATOM_BDL_CDR_RX"; }

// The atom class a visit operation takes for an atom type: the family class where the
// description names one, else GNR_ATOM_NODE.
std::string visit_class_of(uint32_t type) {
  // This expectation is kept apart from class_of: the switch says which class a type should arrive
  // as, class_of says which one the override took, and the sweep over the types compares the two.
  switch (type) {
    case 4: return "GNR_ATOM_ZUMO_MCELL";
    case 11: return "GNR_ATOM_BDL_IO";
    case 12: return "GNR_ATOM_BRIMOT_IO";
    case 15: return "GNR_ATOM_BDL_EC";
    case 16: return "GNR_ATOM_BDL_PLL";
    case 17: return "GNR_ATOM_BDL_LVDS_RX";
    case 18: return "GNR_ATOM_BDL_LVDS_TX";
    case 19: return "GNR_ATOM_BDL_CDR_RX";
    default: return "GNR_ATOM_NODE";
  }
}

class RECORDER : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit RECORDER(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}

  // One dispatched operation with the arguments it received. The atom is held as a const void* so
  // that pointers of the different family classes fit one field and can be compared by address.
  // The term and the edge are kept as bare pointers and are not dereferenced here, so a test may
  // pass a dummy address.
  struct CALL {
    std::string operation;
    std::string atom_class;
    const void* atom;
    GNR_ATOM_OTERM* oterm;
    RBQ_EDGE* edge;
    // Only visit_default passes a delay. The other operations leave the 0 that record supplies.
    int32_t delay;
  };
  // Calls in the order they arrived. Visits append and nothing here empties the list, so a test
  // that reuses the visitor clears it before each visit whose calls it counts from zero.
  std::vector<CALL> calls;
  // With false the dispatcher is told that the model-arc build made nothing, and post-processing
  // and collection must not follow. A test sets it to true to reach those steps.
  bool bcm_builds = false;  // what build_bcm_supported_atom reports

  void record(uint32_t slot, const char* atom_class, const void* atom, GNR_ATOM_OTERM* oterm,
              RBQ_EDGE* edge, int32_t delay = 0) {
    // The slot is a ZEP_OP_ constant or the slot column of the operation table, and it indexes the
    // name array, so recorded names come from the same table the dispatcher's operations are
    // declared with.
    calls.push_back({s_operation_names[slot], atom_class, atom, oterm, edge, delay});
  }

// Generates one override for each table row whose body kind is VISIT. The body uses the names
// atom, original_oterm and original_visitor_wex_edge, so the params column of such a row must
// declare its parameters under exactly these names.
#define ZEP_RECORD_VISIT(slot, name, params)                                            \
  void name params override {                                                           \
    record(slot, class_of(atom), atom, original_oterm, original_visitor_wex_edge);      \
  }
// Rows of the kinds EDGE, LATER and OWN expand to nothing. Such an operation keeps its inherited
// behaviour unless it is overridden by hand below.
#define ZEP_RECORD_EDGE(slot, name, params)
#define ZEP_RECORD_LATER(slot, name, params)
#define ZEP_RECORD_OWN(slot, name, params)
// The body column is pasted onto ZEP_RECORD_ to choose the macro, so a row with VISIT becomes
// ZEP_RECORD_VISIT(slot, name, params). A new body kind in the table needs a matching macro here,
// or this class no longer compiles.
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_RECORD_##body(slot, name, params)
#include "zep_operations.def"

  // This and the following overrides are written by hand because the table expansion above yields
  // none for them. They replace the real builders, so no node is made when the dispatcher calls
  // them.
  void build_opin_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* t, RBQ_EDGE* e) override {
    record(ZEP_OP_build_opin_atom, class_of(atom), atom, t, e);
  }
  void build_io_port_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* t, RBQ_EDGE* e) override {
    record(ZEP_OP_build_io_port_atom, class_of(atom), atom, t, e);
  }
  void visit_default(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* t, RBQ_EDGE* e, int32_t delay) override {
    record(ZEP_OP_visit_default, class_of(atom), atom, t, e, delay);
  }
  void build_virtual_pin_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* t, RBQ_EDGE* e) override {
    record(ZEP_OP_build_virtual_pin_atom, class_of(atom), atom, t, e);
  }
  void build_bcm_supported_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* t, RBQ_EDGE* e, bool& built) override {
    record(ZEP_OP_build_bcm_supported_atom, class_of(atom), atom, t, e);
    // The result goes back through the reference parameter, and the dispatcher reads it to decide
    // whether the type's post-processing and collection run.
    built = bcm_builds;
  }

  using ZEP_RECURSIVE_VISITOR::m_clock_constraint_atoms;
};

// The lists of the dispatcher's contract, written out apart from the routing table.
bool in_ranges(uint32_t t, std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
  // Both ends of a range belong to it, so a single type is written as a pair of equal numbers,
  // such as {194, 194}. A list without a match, or an empty one, gives false.
  for (const auto& r : ranges) {
    if (t >= r.first && t <= r.second) return true;
  }
  return false;
}

bool is_default_type(uint32_t t) {
  // The ranges hold 111 types. Type 408 also goes to visit_default but with a delay of 750 instead
  // of 1000, so it is left out here and callers test for it separately.
  return in_ranges(t, {{194, 194}, {201, 201}, {221, 221}, {234, 235}, {392, 392}, {394, 396},
                       {398, 400}, {402, 402}, {404, 407}, {409, 422}, {461, 476}, {505, 505},
                       {508, 534}, {539, 540}, {554, 555}, {565, 584}, {587, 587}, {614, 614},
                       {723, 723}, {728, 728}, {737, 737}, {741, 741}, {747, 748}, {751, 751},
                       {753, 753}, {759, 759}, {763, 763}});
}

bool is_unsupported_type(uint32_t t) {
  // The ranges hold 281 types up to 781, and everything above 781 is unsupported as well. A type
  // added to the dispatcher has to leave this list, or the bound has to move, together with the
  // counts checked further down.
  return t > 781 ||
         in_ranges(t, {{7, 7}, {46, 105}, {112, 126}, {236, 236}, {297, 297}, {425, 459},
                       {477, 503}, {542, 542}, {563, 564}, {588, 612}, {624, 722}, {724, 727},
                       {729, 735}, {749, 750}, {757, 757}});
}

// The visit operations with the atom types that reach each, as the operation table lists them
// (tests/fixtures/visit_types.txt): type -> the operations that name it.
std::map<uint32_t, std::vector<std::string>> visit_types() {
  std::map<uint32_t, std::vector<std::string>> by_type;
  std::ifstream in(std::string(ZEP_FIXTURE_DIR) + "/visit_types.txt");
  std::string line;
  // Each line holds an operation followed by types or ranges separated by blanks. If the file
  // can't be opened, the loop doesn't run and the map stays empty, which the count checks of the
  // table test then report.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string operation, types;
    words >> operation;
    while (words >> types) {
      // An operation marked "none" gets no entry in the map. It therefore doesn't appear in the
      // set of operations that the table test collects.
      if (types == "none") break;
      const size_t dash = types.find('-');
      const uint32_t first = static_cast<uint32_t>(std::stoul(types.substr(0, dash)));
      // Without a dash the whole word is the first number and also the last. The word "5-7" gives
      // first 5 and last 7, so types 5, 6 and 7 are entered, while "5" enters type 5 alone.
      const uint32_t last = dash == std::string::npos ? first : static_cast<uint32_t>(std::stoul(types.substr(dash + 1)));
      // Operations are appended, not replaced, so a type named on two lines keeps both names and
      // the duplicate stays visible to the callers.
      for (uint32_t t = first; t <= last; ++t) by_type[t].push_back(operation);
    }
  }
  return by_type;
}

// The one operation the table gives the type ("" when it names none or several).
std::string visit_operation_of(uint32_t type) {
  // The function-local static reads the fixture once, on the first call, and the sweep over all
  // types then only looks up the map.
  static const std::map<uint32_t, std::vector<std::string>> s_by_type = visit_types();
  const auto it = s_by_type.find(type);
  // Type 11 has two operations and so yields "", which is why the sweep names its expected
  // operation explicitly.
  return it != s_by_type.end() && it->second.size() == 1 ? it->second.front() : "";
}

std::string unsupported_text(uint32_t type, uint32_t id) {
  // The fixed text and three numbers of ten digits come to fewer than 80 characters, so the buffer
  // doesn't truncate. Type 782 with id 783 gives "Unsupported ATOM Type 782 (type: ATOM_TYPE_782)
  // (id 783)".
  char text[128];
  std::snprintf(text, sizeof(text), "Unsupported ATOM Type %u (type: ATOM_TYPE_%u) (id %u)", type,
                type, id);
  return text;
}

class DispatchRouting : public ::testing::Test {
 protected:
  DispatchRouting() {
    // The atom classes are registered before the host exists, and so before a test can add an atom
    // to its design.
    gnr_zumo_register_atom_classes();
    host = std::make_unique<ZEP_TEST_HOST>();
  }
  GNR_ATOM_NODE* atom(uint32_t id, int32_t type) {
    GNR_ATOM_NODE* a = host->design().add_atom(id, type, ("top|a" + std::to_string(id)).c_str());
    // EXPECT is used because the ASSERT macros return without a value and can't stand in a
    // function that returns a pointer. After a failure the test goes on with the null pointer.
    EXPECT_NE(a, nullptr);
    return a;
  }
  RECORDER& visitor() {
    // The visitor is made on first use, so a test can add atoms, set bits and mark model-arc
    // support before it exists. Later calls return the same recorder, with its calls and settings
    // kept.
    if (!rec) rec = std::make_unique<RECORDER>(&host->args());
    return *rec;
  }
  // The recorder is built from the host's arguments. Members are destroyed in reverse order, so
  // declaring the host first makes it outlive the recorder.
  std::unique_ptr<ZEP_TEST_HOST> host;
  std::unique_ptr<RECORDER> rec;
};

TEST_F(DispatchRouting, EveryAtomTypeFromZeroTo782) {
  // The id is the type plus one, so type 0 gets id 1. The bound is inclusive: 782 is the first
  // type past the supported range.
  for (uint32_t t = 0; t <= 782; ++t) atom(t + 1, static_cast<int32_t>(t));
  RECORDER& v = visitor();

  uint32_t visits = 0, defaults_1000 = 0, defaults_750 = 0, unsupported = 0;
  for (uint32_t t = 0; t <= 782; ++t) {
    SCOPED_TRACE("atom type " + std::to_string(t));
    GNR_ATOM_NODE* a = host->design().netlist().get_atom(t + 1);
    v.calls.clear();
    // The helper returns the text of the internal error raised in the lambda, or "" when there was
    // none, so one string covers both outcomes.
    const std::string error = zep_internal_error_of([&] { v.visit_atom(a, nullptr, nullptr); });
    if (is_unsupported_type(t)) {
      EXPECT_EQ(error, unsupported_text(t, t + 1));
      // The error has to come before any operation is called, not after a partial visit.
      EXPECT_TRUE(v.calls.empty());
      ++unsupported;
      continue;
    }
    ASSERT_EQ(error, "");
    // Type 10 is visited twice because the edge passed here is null. This has to be an ASSERT,
    // since the next line reads the first call.
    ASSERT_EQ(v.calls.size(), t == 10 ? 2u : 1u);
    const RECORDER::CALL& c = v.calls[0];
    EXPECT_EQ(c.atom, static_cast<const void*>(a));
    if (is_default_type(t) || t == 408) {
      EXPECT_EQ(c.operation, "visit_default");
      EXPECT_EQ(c.delay, t == 408 ? 750 : 1000);
      // The conditional yields one of the two counters itself, not a copy, so the increment lands
      // in the chosen one.
      ++(t == 408 ? defaults_750 : defaults_1000);
    } else {
      // The operation the operation table gives the type (type 11 without its DDIO bits takes
      // visit_bdl_io); 312 and 423 go to the builders of output-pin and IO-port atoms.
      const std::string expected = t == 312 ? "build_opin_atom"
                                   : t == 423 ? "build_io_port_atom"
                                   : t == 11  ? "visit_bdl_io"
                                              : visit_operation_of(t);
      EXPECT_EQ(c.operation, expected);
      // Types 312 and 423 are checked here too; their builders take a GNR_ATOM_NODE, which is the
      // fallback of visit_class_of.
      EXPECT_EQ(c.atom_class, visit_class_of(t));
      ++visits;
    }
  }
  // The four counts partition the 783 types: 389 + 111 + 1 + 282 = 783. The 389 are the 387 types
  // named in the operation table plus 312 and 423. A type that moves between the groups changes
  // two of these numbers.
  EXPECT_EQ(visits, 389u);
  EXPECT_EQ(defaults_1000, 111u);
  EXPECT_EQ(defaults_750, 1u);
  EXPECT_EQ(unsupported, 282u);  // 281 listed types and 782
}

// The operation table names 386 visit operations; every atom type it names is neither a default
// nor an unsupported type, and only type 11 is named twice (its DDIO operation).
TEST(DispatchRoutingLists, TheOperationTableNamesEachVisitTypeOnce) {
  const std::map<uint32_t, std::vector<std::string>> by_type = visit_types();
  std::set<std::string> operations;
  for (const auto& [type, ops] : by_type) {
    SCOPED_TRACE(type);
    // The groups must not overlap, since the sum below adds their sizes and proves full coverage
    // only if no type is counted twice.
    EXPECT_FALSE(is_default_type(type) || type == 408 || is_unsupported_type(type));
    EXPECT_EQ(ops.size(), type == 11 ? 2u : 1u);
    operations.insert(ops.begin(), ops.end());
  }
  // With 312 and 423 and the default and unsupported types, every type from 0 to 781 is covered.
  EXPECT_EQ(by_type.size() + 2 + 112 + 281, 782u);
  EXPECT_EQ(operations.size(), 386u - 13u);  // 13 operations that no atom type reaches
}

TEST_F(DispatchRouting, VisitOperationsOfNamedTypes) {
  const struct {
    int32_t type;
    const char* operation;
  } cases[] = {
      {0, "visit_osk_lcell_comb"},          {4, "visit_zumo_mcell"},
      {11, "visit_bdl_io"},                 {312, "build_opin_atom"},
      {423, "build_io_port_atom"},          {332, "visit_prevan_physical_other"},
      {362, "visit_prevan_physical_other"}, {339, "visit_prevan_physical_pll"},
      {346, "visit_prevan_physical_pll"},   {351, "visit_prevan_physical_ec"},
      {352, "visit_prevan_physical_ec"},    {616, "visit_merlokv_pll_dpa_output"},
      {781, "visit_torvexv_pll_source_block"},
  };
  uint32_t id = 1;
  for (const auto& c : cases) atom(id++, c.type);
  RECORDER& v = visitor();
  // Ids were handed out in case order from 1, so restarting the counter pairs each case with its
  // own atom again.
  id = 1;
  for (const auto& c : cases) {
    v.calls.clear();
    v.visit_atom(host->design().netlist().get_atom(id++), nullptr, nullptr);
    ASSERT_EQ(v.calls.size(), 1u) << c.type;
    EXPECT_EQ(v.calls[0].operation, c.operation) << c.type;
  }
}

TEST_F(DispatchRouting, Type11TakesTheDdioVisitWithAnyOfBits24To26) {
  const struct {
    std::vector<int> bits;
    const char* operation;
  } cases[] = {
      {{}, "visit_bdl_io"},
      {{24}, "visit_bdl_ddio_io"},
      {{25}, "visit_bdl_ddio_io"},
      {{26}, "visit_bdl_ddio_io"},
      {{23, 27}, "visit_bdl_io"},
  };
  uint32_t id = 1;
  for (const auto& c : cases) {
    GNR_ATOM_NODE* a = atom(id++, 11);
    for (int b : c.bits) a->set_bit(b);
  }
  RECORDER& v = visitor();
  id = 1;
  for (const auto& c : cases) {
    v.calls.clear();
    v.visit_atom(host->design().netlist().get_atom(id++), nullptr, nullptr);
    ASSERT_EQ(v.calls.size(), 1u);
    EXPECT_EQ(v.calls[0].operation, c.operation);
  }
}

TEST_F(DispatchRouting, Type10IsVisitedTwiceWithoutAnIncomingEdge) {
  GNR_ATOM_NODE* a = atom(1, 10);
  RECORDER& v = visitor();
  RBQ_EDGE* edge = host->netlist().create_edge(9662);
  GNR_ATOM_OTERM* term = reinterpret_cast<GNR_ATOM_OTERM*>(&v);  // passed through, never read

  v.visit_atom(a, term, edge);
  ASSERT_EQ(v.calls.size(), 1u);
  // With an incoming edge there is a single visit, and the edge reaches it unchanged.
  EXPECT_EQ(v.calls[0].edge, edge);

  v.calls.clear();
  v.visit_atom(a, term, nullptr);
  ASSERT_EQ(v.calls.size(), 2u);
  for (const auto& c : v.calls) {
    EXPECT_EQ(c.operation, "visit_bdl_lcell");
    EXPECT_EQ(c.oterm, term);
    EXPECT_EQ(c.edge, nullptr);
  }
}

TEST_F(DispatchRouting, OldFlowWarningsOfTheMerlokVPllTypes) {
  const struct {
    int32_t type;
    const char* warning;  // null: none
  } cases[] = {
      {613, "WARNING: GNR_ATOM_MERLOKV_FRACTIONAL_PLL_ENUM is using old dmf flow"},
      {615, "WARNING: GNR_ATOM_MERLOKV_PLL_DLL_OUTPUT_ENUM is using old dmf flow"},
      {616, nullptr},
      {617, "WARNING: GNR_ATOM_MERLOKV_PLL_EXTCLK_OUTPUT_ENUM is using old dmf flow"},
      {618, "WARNING: GNR_ATOM_MERLOKV_PLL_LVDS_OUTPUT_ENUM is using old dmf flow"},
      {619, "WARNING:  GNR_ATOM_MERLOKV_PLL_OUTPUT_COUNTER_ENUM is using old dmf flow"},
      {620, "WARNING: GNR_ATOM_MERLOKV_PLL_RECONFIG_ENUM is using old dmf flow"},
      {621, "WARNING: GNR_ATOM_MERLOKV_PLL_REFCLK_SELECT_ENUM is using old dmf flow"},
      {622, nullptr},
  };
  uint32_t id = 1;
  for (const auto& c : cases) atom(id++, c.type);
  RECORDER& v = visitor();
  id = 1;
  for (const auto& c : cases) {
    // The debug lines are cleared for each case, so the texts collected below belong to this visit
    // alone.
    msg_clear_debug_lines();
    v.calls.clear();
    v.visit_atom(host->design().netlist().get_atom(id++), nullptr, nullptr);
    ASSERT_EQ(v.calls.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& line : msg_debug_lines()) texts.push_back(line.text);
    if (c.warning) {
      // Comparing whole vectors requires exactly one line with exactly this text, including the
      // two blanks after "WARNING:" for type 619.
      EXPECT_EQ(texts, std::vector<std::string>{c.warning}) << c.type;
    } else {
      EXPECT_TRUE(texts.empty()) << c.type;
    }
  }
}

TEST_F(DispatchRouting, UnsupportedTypeTextCarriesTheDebugNameAsData) {
  // The name contains %s and %d on purpose. They must appear unchanged in the error, which fails
  // if the name is ever used as part of a format string.
  owq_set_debug_name(OWQ_ATOM_TYPE, 782, "NEW_%s_%d_TYPE");
  GNR_ATOM_NODE* a = atom(40, 782);
  EXPECT_EQ(zep_internal_error_of([&] { visitor().visit_atom(a, nullptr, nullptr); }),
            "Unsupported ATOM Type 782 (type: NEW_%s_%d_TYPE) (id 40)");
}

// ---- Precedence of the rules ----

TEST_F(DispatchRouting, VirtualPinGoesToItsOperationEvenWhenModelled) {
  // Three rules could claim this atom: 406 is a default type, bit 41 makes it a virtual pin, and
  // the timing manager marks it as modelled. The single recorded call shows that the virtual pin
  // rule is tested first.
  GNR_ATOM_NODE* a = atom(1, 406);
  a->set_bit(41);
  host->design().timing_manager().set_bcm_flow_supported(1, true);
  RECORDER& v = visitor();
  v.visit_atom(a, nullptr, nullptr);
  ASSERT_EQ(v.calls.size(), 1u);
  EXPECT_EQ(v.calls[0].operation, "build_virtual_pin_atom");
}

TEST_F(DispatchRouting, ModelledAtomNotBuiltIsNeitherPostProcessedNorCollected) {
  // Types with a post-processing step, a collection, both, and a default type.
  const int32_t types[] = {191, 223, 507, 746, 406};
  uint32_t id = 1;
  for (int32_t t : types) {
    atom(id, t);
    host->design().timing_manager().set_bcm_flow_supported(id++, true);
  }
  RECORDER& v = visitor();
  v.bcm_builds = false;
  id = 1;
  for (int32_t t : types) {
    v.calls.clear();
    // The term is null, and the post-processor of type 191 raises an error for that when it runs.
    // The empty error text therefore shows that it was skipped.
    EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(host->design().netlist().get_atom(id++), nullptr, nullptr); }), "")
        << t;
    // There is also no fallback: an atom whose model-arc build reports false isn't passed on to
    // its visit operation or to visit_default.
    ASSERT_EQ(v.calls.size(), 1u);
    EXPECT_EQ(v.calls[0].operation, "build_bcm_supported_atom");
  }
  EXPECT_TRUE(v.m_clock_constraint_atoms.empty());
}

TEST_F(DispatchRouting, ModelledAtomBuiltIsPostProcessedAndCollectedByType) {
  // Collection only: the atoms are appended in visiting order; a default type gets nothing.
  const int32_t types[] = {406, 507, 535, 536, 544, 739, 740, 742, 743, 406};
  uint32_t id = 1;
  for (int32_t t : types) {
    atom(id, t);
    host->design().timing_manager().set_bcm_flow_supported(id++, true);
  }
  RECORDER& v = visitor();
  v.bcm_builds = true;
  std::vector<GNR_ATOM_NODE*> expected;
  // The counter has ended one past the last id, 11 for the ten atoms, so the loop covers ids 1 to
  // 10.
  for (uint32_t i = 1; i < id; ++i) {
    GNR_ATOM_NODE* a = host->design().netlist().get_atom(i);
    v.visit_atom(a, nullptr, nullptr);
    // Type 406 stands first and last in the list, so the expected collection is the eight atoms
    // with ids 2 to 9, in that order.
    if (a->get_atom_type() != 406) expected.push_back(a);
  }
  EXPECT_EQ(v.m_clock_constraint_atoms, expected);
  EXPECT_EQ(v.calls.size(), static_cast<size_t>(id - 1));
}

TEST_F(DispatchRouting, MemoryMappedBlockReachesItsPostProcessorAfterTheModelArcBuild) {
  // Type 407's step is built: after the build its two asynchronous port nodes exist.
  GNR_ATOM_NODE* a = atom(1, 407);
  host->design().netlist().add_oterm(a, static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
  host->design().timing_manager().set_bcm_flow_supported(1, true);
  RECORDER& v = visitor();
  v.bcm_builds = true;
  // The term added above is passed as the visited one, because post-processing steps may refuse a
  // null term.
  GNR_ATOM_OTERM* term = *a->begin_oterm();
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(a, term, nullptr); }), "");
  const std::string name = std::string(a->get_instance_name()->get_hierarchy_path());
  for (const char* port : {"~BURIED_ASYNC_DATA_IN", "~BURIED_ASYNC_DATA_OUT"}) {
    EXPECT_NE(v.get_netlist()->find_node_by_name((name + port).c_str()), nullptr) << port;
  }
  EXPECT_TRUE(v.m_clock_constraint_atoms.empty());
}

TEST_F(DispatchRouting, BuiltPostProcessorsRunAfterTheModelArcBuild) {
  // The fractional PLL's post-processor requires the node of its main output (4347), which the
  // recorder's model-arc build does not make; the register (impl 0, family 0) and the
  // deserializer (family 0) end quietly, and the deserializer is collected.
  const struct {
    int32_t type;
    int32_t output;
    const char* error;
    bool collected;
  } cases[] = {
      {191, 10, "", false},
      {613, 4347, "rbq_vcoout_node != 0", false},
      {761, 7747, "", true},
      // The receiver without DPA ends quietly and is collected; the IR FIFO needs its FIFO mode.
      {385, 4605, "", true},
      {553, 4195, "wuh_iface->get_enum_data(gnr_node, WUH_ENUM_A_RB_FIFO_MODE, &rb_fifo_mode)", false},
  };
  uint32_t id = 1;
  for (const auto& c : cases) {
    GNR_ATOM_NODE* a = atom(id, c.type);
    host->design().netlist().add_oterm(a, static_cast<DB_OUTPUT_PORT_TYPE>(c.output), 0);
    host->design().timing_manager().set_bcm_flow_supported(id++, true);
  }
  RECORDER& v = visitor();
  v.bcm_builds = true;
  id = 1;
  std::vector<GNR_ATOM_NODE*> collected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    GNR_ATOM_NODE* a = host->design().netlist().get_atom(id++);
    // Each atom gets its own output term, so the outcome depends on the post-processor's later
    // checks and not on a missing term.
    EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(a, *a->begin_oterm(), nullptr); }), c.error);
    // An atom whose step raises an error isn't expected in the collection, and neither is type
    // 191, which ends quietly. That leaves the atoms of types 761 and 385, in visiting order.
    if (c.collected) collected.push_back(a);
  }
  EXPECT_EQ(v.m_clock_constraint_atoms, collected);
}

TEST_F(DispatchRouting, JitterPostProcessingOnlyWithItsSwitchInFamily17) {
  // The LUT-RAM (378) and PLL output counter (619) steps do nothing unless their jitter switch
  // is on and the family is 17; the LUT-RAM post-processor checks its arguments before that.
  const struct {
    int32_t family;
    const char* lutram_switch;
    const char* ccnt_switch;
    bool work;
  } cases[] = {
      {7, "on", "on", false},
      {17, "off", "off", false},
      {17, "on", "on", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    // The recorder goes first because it was built from the old host's arguments. The old host is
    // then released before the new one is made; a plain assignment would construct the new host
    // while the old one still existed.
    rec.reset();
    host.reset();
    host = std::make_unique<ZEP_TEST_HOST>(c.family);
    cfg_set_value("sta_annotate_local_routing_jitter", c.lutram_switch);
    cfg_set_value("sta_annotate_ccnt_jitter", c.ccnt_switch);
    GNR_ATOM_NODE* lutram = atom(1, 378);
    GNR_ATOM_NODE* ccnt = atom(2, 619);
    host->design().timing_manager().set_bcm_flow_supported(1, true);
    host->design().timing_manager().set_bcm_flow_supported(2, true);
    visitor().bcm_builds = true;
    // The LUT-RAM reports the null term in all three cases, since its argument check precedes the
    // switch and family test. Only the PLL counter below tells the cases apart.
    EXPECT_EQ(zep_internal_error_of([&] { visitor().visit_atom(lutram, nullptr, nullptr); }), "original_oterm != 0");
    EXPECT_EQ(zep_internal_error_of([&] { visitor().visit_atom(ccnt, nullptr, nullptr); }),
              c.work ? "original_oterm != 0" : "");  // the step runs and checks its term
  }
}

TEST_F(DispatchRouting, PostProcessingChecksItsArguments) {
  GNR_ATOM_NODE* ff = atom(1, 191);
  // Type 235 is a default type, yet it has a post-processing step once it is modelled and built.
  // Being a default type doesn't exempt an atom from that, although 406 has no such step.
  GNR_ATOM_NODE* hssi = atom(2, 235);
  host->design().timing_manager().set_bcm_flow_supported(1, true);
  host->design().timing_manager().set_bcm_flow_supported(2, true);
  RECORDER& v = visitor();
  v.bcm_builds = true;
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(ff, nullptr, nullptr); }), "original_oterm != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(hssi, nullptr, nullptr); }),
            "HSSI Atom being postprocessed for clock uncertainty without setting an oterm");
}

TEST_F(DispatchRouting, ModelArcTestNeedsTheTimingManager) {
  GNR_ATOM_NODE* a = atom(1, 406);
  RECORDER& v = visitor();
  // The manager is removed only after the atom and the visitor exist, so the error comes from the
  // visit itself.
  GNR_ATOM_LIBRARY::get().set_timing_manager(nullptr);
  EXPECT_EQ(zep_internal_error_of([&] { v.visit_atom(a, nullptr, nullptr); }), "gumb_manager != NULL");
  // The check fails before any operation is chosen: the atom doesn't fall through to
  // visit_default, although 406 is a default type.
  EXPECT_TRUE(v.calls.empty());
}

}  // namespace
