// The operation table of the base visitor: slot order, names, the base bodies of the visit
// operations and family edge hooks, overriding by a family class, and the routing of atom types
// to visit operations.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

#include "jov_msg/jov_msg.h"
#include "visitor_test_support.h"
#include "zep_recursive_visitor.h"

namespace {

// Overrides nothing, so a call through it ends in the base body of the operation.
class BARE_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit BARE_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
};

// Searches the name table from slot 0 and gives ZEP_OP_COUNT, one past the last slot, when no name
// matches.
uint32_t slot_of(const char* name) {
  for (uint32_t s = 0; s < ZEP_OP_COUNT; ++s) {
    if (std::strcmp(ZEP_RECURSIVE_VISITOR::s_operation_names[s], name) == 0) return s;
  }
  return ZEP_OP_COUNT;
}

// The call is a plain function pointer, so the table entries have to be lambdas without captures.
// Both tables below come from zep_operations.def: the body column of each ZEP_OP row picks a macro
// that either emits an entry or expands to nothing, so a new row of the right body joins its table
// by itself.
struct OP_CALL {
  uint32_t slot;
  const char* name;
  void (*call)(ZEP_RECURSIVE_VISITOR&);
};

// Every visit operation, called with no atom, term or edge.
const OP_CALL s_visit_calls[] = {
#define ZEP_TEST_CALL_VISIT(slot, name) \
  {slot, #name, [](ZEP_RECURSIVE_VISITOR& v) { v.name(nullptr, nullptr, nullptr); }},
#define ZEP_TEST_CALL_EDGE(slot, name)
#define ZEP_TEST_CALL_LATER(slot, name)
#define ZEP_TEST_CALL_OWN(slot, name)
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_TEST_CALL_##body(slot, name)
#include "zep_operations.def"
};

// Every family edge hook.
const OP_CALL s_edge_calls[] = {
#undef ZEP_TEST_CALL_VISIT
#undef ZEP_TEST_CALL_EDGE
#define ZEP_TEST_CALL_VISIT(slot, name)
#define ZEP_TEST_CALL_EDGE(slot, name)                                                    \
  {slot, #name, [](ZEP_RECURSIVE_VISITOR& v) {                                          \
     v.name(nullptr, nullptr, DB_INPUT_PORT_TYPE{7}, DB_BURIED_PORT_TYPE{5}, 0);        \
   }},
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_TEST_CALL_##body(slot, name)
#include "zep_operations.def"
};

TEST(OperationTable, HasTheBaseOperationsInSlotOrder) {
  // These are ASSERTs because the cases below index the name table up to slot 826.
  ASSERT_EQ(ZEP_OP_COUNT, 827u);
  ASSERT_EQ(ZEP_RECURSIVE_VISITOR::s_operation_count, 827u);
  struct CASE {
    uint32_t slot;
    const char* name;
  };
  // The cases sit mostly at the borders between groups of operations, such as 5 and 6 or 391 and
  // 392, where an inserted or dropped row would shift every later slot.
  const CASE cases[] = {
      {0, "~ZEP_RECURSIVE_VISITOR"},
      {1, "build_rbq_netlist"},
      {4, "update_rbq_netlist_for_all_interconnects"},
      {5, "visit_default"},
      {6, "visit_zumo_mcell"},
      {391, "visit_solkar_dqs_enable_ctrl"},
      {392, "equalize_buried_clock_edge_delays"},
      {413, "should_build_node"},
      {507, "create_family_clock_edge"},
      {509, "create_family_enable_edge"},
      {578, "set_fractional_pll_clock_info"},
      {579, "build_virtual_pin_atom"},
      {580, "build_jtag_ela_atom"},
      {581, "build_ec_ram"},
      {811, "build_io_port_atom"},
      {812, "build_opin_atom"},
      {813, "clear_flag"},
      {822, "get_mac_output_port_width"},
      {823, "build_bcm_supported_atom"},
      {825, "init_config_arc_settings"},
      {826, "create_node_for_oterm_by_type"},
  };
  for (const CASE& c : cases) {
    EXPECT_STREQ(ZEP_RECURSIVE_VISITOR::s_operation_names[c.slot], c.name) << "slot " << c.slot;
  }
  // The slot constants are checked apart from the names, because callers index the table with
  // them.
  EXPECT_EQ(ZEP_OP_visit_default, 5u);
  EXPECT_EQ(ZEP_OP_should_build_node, 413u);
  EXPECT_EQ(ZEP_OP_create_node_for_oterm_by_type, 826u);

  // A set drops duplicates, so it reaches 827 entries only if no name repeats. The name search
  // above depends on this, as it stops at the first match.
  std::set<std::string> names;
  for (const char* n : ZEP_RECURSIVE_VISITOR::s_operation_names) names.insert(n);
  EXPECT_EQ(names.size(), 827u) << "operation names must be unique";
}

TEST(OperationTable, GroupsTheBaseBodies) {
  // The array is indexed by body kind, so ZEP_BODY_OWN has to stay the highest value of that
  // enumeration; a kind added after it would index past the end.
  uint32_t counts[ZEP_BODY_OWN + 1] = {};
  for (uint32_t s = 0; s < ZEP_OP_COUNT; ++s) ++counts[ZEP_RECURSIVE_VISITOR::s_operation_bodies[s]];
  EXPECT_EQ(counts[ZEP_BODY_DTOR], 1u);
  EXPECT_EQ(counts[ZEP_BODY_VISIT], 386u);
  EXPECT_EQ(counts[ZEP_BODY_EDGE], 3u);
  // The visit operations are exactly slots 6 to 391.
  for (uint32_t s = 0; s < ZEP_OP_COUNT; ++s) {
    // Comparing the two conditions for equality checks both directions: no visit body outside the
    // range and no other body inside it. Slots 6 to 391 are 386 slots, which agrees with the count
    // above.
    EXPECT_EQ(ZEP_RECURSIVE_VISITOR::s_operation_bodies[s] == ZEP_BODY_VISIT, s >= 6 && s <= 391)
        << ZEP_RECURSIVE_VISITOR::s_operation_names[s];
  }
}

#if defined(__GNUC__)
// With the Itanium C++ ABI a pointer to a virtual member holds 1 + its byte offset in the virtual
// table; the destructor takes two entries there (complete and deleting), every operation one.
TEST(OperationTable, VirtualTableFollowsSlotOrder) {
  // Mirrors the two words of a member pointer. The bytes are copied with memcpy because C++ has no
  // cast from a member pointer to an integer.
  struct PMF_WORDS {
    uintptr_t ptr;
    ptrdiff_t adj;
  };
  std::vector<uintptr_t> vtable_index(ZEP_OP_COUNT, 0);
#define ZEP_OP(slot, name, ret, params, body, signature)                     \
  {                                                                          \
    auto pmf = &ZEP_RECURSIVE_VISITOR::name;                                 \
    static_assert(sizeof(pmf) == sizeof(PMF_WORDS));                         \
    PMF_WORDS w;                                                             \
    std::memcpy(&w, &pmf, sizeof(w));                                        \
    vtable_index[slot] = (w.ptr - 1) / sizeof(void*);                        \
  }
#include "zep_operations.def"
  // The loop starts at 1 because a destructor has no member pointer, so entry 0 is never filled
  // in. The destructor's two table entries push each operation up by one: with 8-byte pointers
  // slot 1 holds 17, and (17 - 1) / 8 is index 2.
  for (uint32_t s = 1; s < ZEP_OP_COUNT; ++s) {
    EXPECT_EQ(vtable_index[s], s + 1) << ZEP_RECURSIVE_VISITOR::s_operation_names[s];
  }
}
#endif

// The calls pass null for atom, term and edge, so a base body has to report its error without
// reading its arguments.
TEST(OperationTable, EveryBaseVisitOperationReportsUnknownAtom) {
  // Guards against a table that came out too short, which would let the loop pass while testing
  // less.
  ASSERT_EQ(sizeof(s_visit_calls) / sizeof(s_visit_calls[0]), 386u);
  ZEP_TEST_HOST host;
  BARE_VISITOR visitor(&host.args());
  for (const OP_CALL& c : s_visit_calls) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(ZEP_RECURSIVE_VISITOR::s_operation_names[c.slot], c.name);
    EXPECT_EQ(zep_internal_error_of([&] { c.call(visitor); }), "unknown atom for this family");
  }
  // One report per call is expected, and the total is exact, so the report list has to be empty
  // when the loop starts.
  EXPECT_EQ(msg_internal_error_reports().size(), 386u);
}

TEST(OperationTable, FamilyEdgeHooksReportUnsupportedEdgeCreation) {
  // The three entries are the family edge hooks for clock, clear and enable; like the visit
  // operations they get a null atom and node.
  ASSERT_EQ(sizeof(s_edge_calls) / sizeof(s_edge_calls[0]), 3u);
  ZEP_TEST_HOST host;
  BARE_VISITOR visitor(&host.args());
  for (const OP_CALL& c : s_edge_calls) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zep_internal_error_of([&] { c.call(visitor); }),
              "Unsupported edge creation for this family");
  }
}

// Every operation of the table has its body: none is left reporting that it is not built.
TEST(OperationTable, EveryOperationIsBuilt) {
  // Checks the body kind recorded in the table and calls nothing, so it covers operations that
  // cannot be run without a real atom.
  for (uint32_t slot = 0; slot < ZEP_OP_COUNT; ++slot) {
    EXPECT_NE(ZEP_RECURSIVE_VISITOR::s_operation_bodies[slot], ZEP_BODY_LATER)
        << ZEP_RECURSIVE_VISITOR::s_operation_names[slot];
  }
}

// A family class that owns atom types: its operations replace the base bodies.
class FAMILY_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit FAMILY_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
  // Records the overrides in the order they run, so the test can tell that each was reached
  // exactly once.
  std::vector<std::string> calls;
  void visit_kaldo_ff(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) override {
    calls.push_back("visit_kaldo_ff");
  }
  RBQ_EDGE* create_family_clock_edge(GNR_ATOM_NODE*, RBQ_NODE*, DB_INPUT_PORT_TYPE,
                                     DB_BURIED_PORT_TYPE, int32_t) override {
    calls.push_back("create_family_clock_edge");
    return nullptr;
  }
  // Deliberately not a real gcd: it returns the smaller argument. For 4 and 6 that is 4 where the
  // greatest common divisor is 2, so the result shows which body ran.
  uint32_t gcd(uint32_t a, uint32_t b) override {
    calls.push_back("gcd");
    return a < b ? a : b;
  }
};

TEST(OperationTable, FamilyOverrideReplacesTheBaseBody) {
  ZEP_TEST_HOST host;
  FAMILY_VISITOR family(&host.args());
  // Calls go through a base reference so that they are dispatched virtually, as calls from base
  // class code are.
  ZEP_RECURSIVE_VISITOR& base = family;
  // An empty string means that no internal error was raised during the call.
  EXPECT_EQ(zep_internal_error_of([&] { base.visit_kaldo_ff(nullptr, nullptr, nullptr); }), "");
  EXPECT_EQ(zep_internal_error_of([&] {
              (void)base.create_family_clock_edge(nullptr, nullptr, DB_INPUT_PORT_TYPE{7},
                                                  DB_BURIED_PORT_TYPE{5}, 0);
            }),
            "");
  EXPECT_EQ(base.gcd(4, 6), 4u);
  EXPECT_EQ(family.calls,
            (std::vector<std::string>{"visit_kaldo_ff", "create_family_clock_edge", "gcd"}));
  // What the family did not replace keeps the base body.
  EXPECT_EQ(zep_internal_error_of([&] { base.visit_kaldo_lcell_comb(nullptr, nullptr, nullptr); }),
            "unknown atom for this family");
  EXPECT_EQ(zep_internal_error_of([&] {
              (void)base.create_family_clear_edge(nullptr, nullptr, DB_INPUT_PORT_TYPE{6},
                                                  DB_BURIED_PORT_TYPE{5}, 0);
            }),
            "Unsupported edge creation for this family");
  // Only the two calls that fell through to base bodies leave a report; the overridden ones add
  // none.
  EXPECT_EQ(msg_internal_error_reports().size(), 2u);
}

TEST(AtomTypeRouting, SplitsTypes0To781) {
  // Each route is counted in one group, and the groups must add up to the 782 types from 0 to 781:
  // 389 + 111 + 1 + 281.
  uint32_t to_visit = 0, to_default_1000 = 0, to_default_750 = 0, unsupported = 0;
  for (const ZEP_ATOM_TYPE_ROUTE& r : zep_atom_type_routes) {
    switch (r.kind) {
      case ZEP_ROUTE_TO_VISIT: ++to_visit; break;
      // A default route with a delay other than 1000 or 750 is counted nowhere, so the sum at the
      // end would fall short and expose it.
      case ZEP_ROUTE_TO_DEFAULT:
        if (r.default_delay_ps == 1000) ++to_default_1000;
        if (r.default_delay_ps == 750) ++to_default_750;
        break;
      case ZEP_ROUTE_TO_NONE: ++unsupported; break;
    }
  }
  EXPECT_EQ(to_visit, 389u);
  EXPECT_EQ(to_default_1000, 111u);
  EXPECT_EQ(to_default_750, 1u);
  EXPECT_EQ(unsupported, 281u);
  EXPECT_EQ(to_visit + to_default_1000 + to_default_750 + unsupported, 782u);
}

TEST(AtomTypeRouting, EntriesAtTheEdges) {
  struct CASE {
    uint32_t type;
    ZEP_ATOM_ROUTE_KIND kind;
    const char* operation;  // for a visit
    uint16_t delay_ps;      // for the default visitor
  };
  // The cases include both ends of the table and one step past it: 781 is the last entry, while
  // 782 and the largest 32-bit value must come back as unsupported instead of indexing beyond the
  // table. Type 408 is the single 750 ps default, checked between two neighbours of 1000 ps.
  const CASE cases[] = {
      {0, ZEP_ROUTE_TO_VISIT, "visit_osk_lcell_comb", 0},
      {4, ZEP_ROUTE_TO_VISIT, "visit_zumo_mcell", 0},
      {6, ZEP_ROUTE_TO_VISIT, "visit_zumo_pterm", 0},
      {7, ZEP_ROUTE_TO_NONE, nullptr, 0},
      {11, ZEP_ROUTE_TO_VISIT, "visit_bdl_io", 0},
      {45, ZEP_ROUTE_TO_VISIT, "visit_atom_type_45", 0},
      {46, ZEP_ROUTE_TO_NONE, nullptr, 0},
      {105, ZEP_ROUTE_TO_NONE, nullptr, 0},
      {194, ZEP_ROUTE_TO_DEFAULT, nullptr, 1000},
      {312, ZEP_ROUTE_TO_VISIT, "build_opin_atom", 0},
      {332, ZEP_ROUTE_TO_VISIT, "visit_prevan_physical_other", 0},
      {407, ZEP_ROUTE_TO_DEFAULT, nullptr, 1000},
      {408, ZEP_ROUTE_TO_DEFAULT, nullptr, 750},
      {409, ZEP_ROUTE_TO_DEFAULT, nullptr, 1000},
      {423, ZEP_ROUTE_TO_VISIT, "build_io_port_atom", 0},
      {424, ZEP_ROUTE_TO_VISIT, "visit_torvexv_pll", 0},
      {763, ZEP_ROUTE_TO_DEFAULT, nullptr, 1000},
      {780, ZEP_ROUTE_TO_VISIT, "visit_torvexv_pll_register_block", 0},
      {781, ZEP_ROUTE_TO_VISIT, "visit_torvexv_pll_source_block", 0},
      {782, ZEP_ROUTE_TO_NONE, nullptr, 0},
      {0xFFFFFFFFu, ZEP_ROUTE_TO_NONE, nullptr, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    const ZEP_ATOM_TYPE_ROUTE r = zep_route_of_atom_type(c.type);
    EXPECT_EQ(r.kind, c.kind);
    // The slot is compared only for visits and the delay only for defaults; the null or 0 in the
    // other column is filler and is not checked.
    if (c.operation != nullptr) {
      EXPECT_STREQ(ZEP_RECURSIVE_VISITOR::s_operation_names[r.slot], c.operation);
    }
    if (c.kind == ZEP_ROUTE_TO_DEFAULT) {
      EXPECT_EQ(r.default_delay_ps, c.delay_ps);
    }
  }
}

TEST(AtomTypeRouting, AgreesWithTheVisitOperations) {
  // Every routed type names a visit operation (or the two core visit operations of types 312
  // and 423). Thirteen visit operations have no atom type, and visit_bdl_ddio_io is reached
  // only through the atom bits of type 11, which the table lists with visit_bdl_io.
  std::set<uint32_t> reached;
  for (const ZEP_ATOM_TYPE_ROUTE& r : zep_atom_type_routes) {
    if (r.kind != ZEP_ROUTE_TO_VISIT) continue;
    const bool visit = ZEP_RECURSIVE_VISITOR::s_operation_bodies[r.slot] == ZEP_BODY_VISIT;
    // The two core operations are allowed by slot because their body kind is not the visit kind.
    EXPECT_TRUE(visit || r.slot == ZEP_OP_build_opin_atom || r.slot == ZEP_OP_build_io_port_atom)
        << ZEP_RECURSIVE_VISITOR::s_operation_names[r.slot];
    // Several atom types can share one operation, so the set holds fewer slots than there are
    // visit routes: 374 against 389.
    reached.insert(r.slot);
  }
  uint32_t unreached = 0;
  // Walks the visit slots alone, so the two core operations, which lie above 391, cannot affect
  // the count.
  for (uint32_t s = 6; s <= 391; ++s) unreached += reached.count(s) == 0 ? 1 : 0;
  EXPECT_EQ(unreached, 13u + 1u);
  // Of the 386 visit operations 14 are not reached, which leaves 372; the two core operations
  // bring the set to 374.
  EXPECT_EQ(reached.size(), 386u - 14u + 2u);
  EXPECT_EQ(reached.count(slot_of("visit_bdl_ddio_io")), 0u);
}

}  // namespace
