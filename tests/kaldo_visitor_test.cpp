// The Kaldo visitor: the factory's class for family 51, the routing of every atom type the class
// forwards (the table of the description, checked through the dispatcher), the types it refuses,
// and the frame every shared block handler runs: entry checks in their wordings, the build
// question and the hand-over of the waiting edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "kaldo_test_support.h"

namespace {

// The handlers of the routing, each recording its name instead of building.
class RECORDING_VISITOR : public ZEP_KALDO_VISITOR {
 public:
  using ZEP_KALDO_VISITOR::ZEP_KALDO_VISITOR;
  // Handler names in the order they ran. The routing test clears it before each atom, so one entry
  // means exactly one handler call.
  std::vector<std::string> calls;
// `#handler` turns the method's name into the recorded string, so it can be compared directly with
// the names in k_routing and s_operation_names. The body never calls the base class, so terms of
// any shape and a null edge are fine here, and `override` stops compilation if a listed name has
// no matching virtual method.
#define RECORD(handler)                                                   \
  void handler(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) override { calls.push_back(#handler); }
  RECORD(build_kaldo_lcell_comb) RECORD(build_kaldo_ff) RECORD(build_kaldo_lutram) RECORD(build_kaldo_jtag)
  RECORD(build_kaldo_crcblock) RECORD(build_kaldo_rublock) RECORD(build_kaldo_tsdblock) RECORD(build_kaldo_biasgen)
  RECORD(build_kaldo_register_block) RECORD(build_kaldo_pass_through_block) RECORD(build_kaldo_fixed_delay_block)
  RECORD(build_kaldo_dffin_block) RECORD(build_kaldo_ram) RECORD(build_kaldo_clkbuf) RECORD(build_kaldo_clock_out_block)
  RECORD(build_kaldo_pll) RECORD(build_kaldo_io_ibuf) RECORD(build_kaldo_io_obuf)
  RECORD(build_kaldo_pseudo_diff_buffer) RECORD(build_kaldo_io_pad) RECORD(build_kaldo_ddio_in)
  RECORD(build_kaldo_ddio_out) RECORD(build_kaldo_ddio_oe) RECORD(build_kaldo_mac_out) RECORD(build_kaldo_mac_mult)
  RECORD(build_kaldo_lvds_rx) RECORD(build_kaldo_lvds_tx) RECORD(build_kaldo_dll) RECORD(build_kaldo_dqs_delay_chain)
  RECORD(build_kaldo_dqs_enable) RECORD(build_kaldo_dqs_enable_ctrl) RECORD(build_kaldo_delay_chain)
  RECORD(build_kaldo_clock_delay_block) RECORD(build_kaldo_output_phase_alignment)
  RECORD(build_kaldo_input_phase_alignment) RECORD(build_kaldo_io_output_registers) RECORD(build_kaldo_dqs_config)
  RECORD(build_kaldo_io_config)
#undef RECORD
};

// The routing as the description's table gives it: atom type -> handler.
const std::map<int32_t, std::string> k_routing = {
    {242, "build_kaldo_lcell_comb"}, {243, "build_kaldo_ff"}, {259, "build_kaldo_lutram"},
    {245, "build_kaldo_jtag"}, {246, "build_kaldo_crcblock"}, {247, "build_kaldo_rublock"},
    {249, "build_kaldo_tsdblock"}, {244, "build_kaldo_biasgen"}, {260, "build_kaldo_register_block"},
    {261, "build_kaldo_pass_through_block"}, {248, "build_kaldo_fixed_delay_block"},
    {269, "build_kaldo_dffin_block"}, {258, "build_kaldo_ram"}, {250, "build_kaldo_clkbuf"},
    {251, "build_kaldo_clock_out_block"}, {262, "build_kaldo_pll"}, {254, "build_kaldo_io_ibuf"},
    {255, "build_kaldo_io_obuf"}, {256, "build_kaldo_pseudo_diff_buffer"}, {257, "build_kaldo_io_pad"},
    {266, "build_kaldo_ddio_in"}, {265, "build_kaldo_ddio_out"}, {267, "build_kaldo_ddio_oe"},
    {253, "build_kaldo_mac_out"}, {252, "build_kaldo_mac_mult"}, {263, "build_kaldo_lvds_rx"},
    {264, "build_kaldo_lvds_tx"}, {268, "build_kaldo_dll"}, {270, "build_kaldo_dqs_delay_chain"},
    {271, "build_kaldo_dqs_enable"}, {272, "build_kaldo_dqs_enable_ctrl"}, {273, "build_kaldo_delay_chain"},
    {274, "build_kaldo_clock_delay_block"}, {275, "build_kaldo_output_phase_alignment"},
    {276, "build_kaldo_input_phase_alignment"}, {277, "build_kaldo_io_output_registers"},
    {279, "build_kaldo_dqs_config"}, {278, "build_kaldo_io_config"},
    {37, "build_kaldo_jtag"}, {111, "build_kaldo_tsdblock"}, {109, "build_kaldo_register_block"},
    {110, "build_kaldo_pass_through_block"}, {108, "build_kaldo_fixed_delay_block"}, {32, "build_kaldo_ram"},
    {27, "build_kaldo_clkbuf"}, {28, "build_kaldo_clock_out_block"}, {106, "build_kaldo_pll"},
    {34, "build_kaldo_io_ibuf"}, {35, "build_kaldo_io_obuf"}, {107, "build_kaldo_pseudo_diff_buffer"},
    {36, "build_kaldo_io_pad"}, {29, "build_kaldo_ddio_in"}, {31, "build_kaldo_ddio_out"},
    {30, "build_kaldo_ddio_oe"}, {44, "build_kaldo_mac_out"}, {43, "build_kaldo_mac_mult"},
    {41, "build_kaldo_lvds_rx"}, {42, "build_kaldo_lvds_tx"},
};

// One atom of each type, each with one output term.
std::string one_atom_of_each(const std::vector<int32_t>& types) {
  std::string d;
  for (int32_t t : types) {
    const std::string n = std::to_string(t);
    // The atom's id is set equal to its type, so a test can find it with host.atom(type). For 242
    // the text is "atomtype 242", "atom 242 242 top|a242" and an output of type 3 at index 0.
    d += "atomtype " + n + "\natom " + n + " " + n + " top|a" + n + "\n  out 3 0\n";
  }
  return kaldo_design(d);
}

}  // namespace

TEST(KaldoVisitor, FactoryMakesTheKaldoClassForFamily51AndPrimesTheLutmaskCache) {
  KALDO_HOST host(kaldo_design("atom 1 261 top|src\n  out 3 0\n"));
  // Cleared after the host is built, so that the log holds only what making the visitor causes.
  GNR_ATOM_LUTMASK_CACHE::clear_call_log();
  EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
    EXPECT_NE(dynamic_cast<ZEP_KALDO_VISITOR*>(&v), nullptr);
  }), "");
  // Fatal on failure, because the next line reads entry 0.
  ASSERT_FALSE(GNR_ATOM_LUTMASK_CACHE::call_log().empty());
  EXPECT_EQ(GNR_ATOM_LUTMASK_CACHE::call_log()[0].kind, GNR_LUTMASK_CACHE_CALL::INIT_NETLIST);
}

// The 58 types are the unbroken range 242 to 279 (38 types) plus 20 lower ones: 27 to 32, 34 to
// 37, 41 to 44 and 106 to 111.
TEST(KaldoVisitor, RoutingListHasTheFiftyEightForwardersOfTheTable) {
  EXPECT_EQ(zep_kaldo_forwarder_count(), 58u);
  EXPECT_EQ(zep_kaldo_handler_slot_of_atom_type(242), static_cast<uint32_t>(ZEP_OP_build_kaldo_lcell_comb));
  EXPECT_EQ(zep_kaldo_handler_slot_of_atom_type(42), static_cast<uint32_t>(ZEP_OP_build_kaldo_lvds_tx));
  // These values sit in the gaps and just past the ends of the ranges: 241 and 280 around 242 to
  // 279, 105 and 112 around 106 to 111, and 33, 38, 39, 40 and 45 beside the low groups.
  // ZEP_OP_COUNT is the answer for a type without a handler.
  for (uint32_t refused : {45u, 33u, 38u, 39u, 40u, 241u, 280u, 105u, 112u}) {
    EXPECT_EQ(zep_kaldo_handler_slot_of_atom_type(refused), static_cast<uint32_t>(ZEP_OP_COUNT)) << refused;
  }
}

// Two routes are compared with the table for each type: the handler that visit_atom really calls,
// and the slot that the lookup function reports. A change to one of them alone fails here.
TEST(KaldoVisitor, EveryRoutedAtomTypeReachesItsHandlerThroughTheDispatcher) {
  std::vector<int32_t> types;
  for (const auto& [type, handler] : k_routing) types.push_back(type);
  KALDO_HOST host(one_atom_of_each(types));
  RECORDING_VISITOR v(&host.args());
  for (const auto& [type, handler] : k_routing) {
    v.calls.clear();
    v.visit_atom(host.atom(static_cast<uint32_t>(type)), host.oterm(static_cast<uint32_t>(type), 3), nullptr);
    // Comparing the whole vector also catches a visit that reaches the right handler and then a
    // second one.
    EXPECT_EQ(v.calls, std::vector<std::string>{handler}) << type;
    // The expected slot is the position of the handler's name in s_operation_names, so the order
    // of that array must match the ZEP_OP numbering.
    EXPECT_EQ(zep_kaldo_handler_slot_of_atom_type(static_cast<uint32_t>(type)),
              static_cast<uint32_t>(std::find(std::begin(ZEP_RECURSIVE_VISITOR::s_operation_names),
                                              std::end(ZEP_RECURSIVE_VISITOR::s_operation_names), handler) -
                                    std::begin(ZEP_RECURSIVE_VISITOR::s_operation_names)))
        << type;
  }
}

// Type 45 has a message of its own, while the other four share the general one. The empty call
// list at the end shows that no handler ran before any of the refusals.
TEST(KaldoVisitor, AtomTypesTheClassRefuses) {
  KALDO_HOST host(one_atom_of_each({45, 33, 38, 39, 40}));
  RECORDING_VISITOR v(&host.args());
  auto error_of = [&](uint32_t type) {
    return zep_internal_error_of([&] { v.visit_atom(host.atom(type), host.oterm(type, 3), nullptr); });
  };
  EXPECT_EQ(error_of(45), "Should not have this block in this netlist!");
  for (uint32_t type : {33u, 38u, 39u, 40u}) EXPECT_EQ(error_of(type), "unknown atom for this family") << type;
  EXPECT_TRUE(v.calls.empty());
}

namespace {

// A class whose own pad handler counts its calls: the forwarder of the pad atom type and the
// output buffer both reach it.
class OWN_PAD_VISITOR : public ZEP_KALDO_VISITOR {
 public:
  using ZEP_KALDO_VISITOR::ZEP_KALDO_VISITOR;
  // Static because the visitor is created inside zep_call_entry through the class table, so the
  // test never holds the object and could not read a member of it.
  static int s_pad_calls;
  void build_kaldo_io_pad(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    ++s_pad_calls;
    // The base handler still has to run, since the test also expects the pad's node to exist after
    // the build.
    ZEP_KALDO_VISITOR::build_kaldo_io_pad(atom, oterm, edge);
  }
};
int OWN_PAD_VISITOR::s_pad_calls = 0;

}  // namespace

TEST(KaldoVisitor, AClassThatOverridesAHandlerChangesEveryRouteToIt) {
  // A chain of three atoms: output 3 of atom 1 drives input 9 of the buffer, and its output 114
  // drives input 117 of the pad. In "<- 2.114.0" the numbers are the driving atom, its output type
  // and the index.
  KALDO_HOST host(kaldo_design("atom 1 261 top|src\n  out 3 0\n"
                               "atom 2 255 top|obuf\n  in 9 0 <- 1.3.0\n  out 114 0\n"
                               "atom 3 257 top|pad\n  bit 5\n  in 117 0 <- 2.114.0\n  out 116 0\n  p enum 17 0\n"));
  ZEP_FAMILY_CLASS classes[ZEP_FAMILY_CLASS_COUNT];
  // The test edits a copy, so the shared zep_family_classes table keeps its own entry for family
  // 51 and other tests are not affected.
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) classes[i] = zep_family_classes[i];
  // Only the make function of this one entry changes; the rest of the entry stays as copied.
  classes[zep_family_class_of(51)].make = zep_make_visitor<OWN_PAD_VISITOR>;
  zep_call_entry(&host.args(), ZEP_ENTRY_BUILD, classes);
  // Once from the output buffer, once from the walk through the pad's own term.
  EXPECT_EQ(OWN_PAD_VISITOR::s_pad_calls, 2);
  // The counting override passed its calls on, so the pad's output has its node.
  EXPECT_NE(host.onode(3, 116), nullptr);
}

namespace {

using HANDLER = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*);

// A Kaldo visitor that can lose its timing netlist.
class NETLIST_LESS_VISITOR : public ZEP_KALDO_VISITOR {
 public:
  using ZEP_KALDO_VISITOR::ZEP_KALDO_VISITOR;
  // Clears only this visitor's pointer; the host keeps its netlist. Nothing restores the pointer,
  // so a visitor is of no further use for a case that needs the netlist.
  void drop_netlist() { m_netlist = nullptr; }
};

struct ENTRY_CASE {
  const char* name;
  // Typed on the base class so that handlers of one signature fit in one table; called on a
  // derived visitor, a virtual member runs its override.
  HANDLER handler;
  // Selects between two sets of wording. True expects "gnr_node != 0" and "this->m_netlist !=
  // NULL"; false expects "gnr_node != NULL" and "m_netlist != NULL". The text for a missing term
  // is the same in both.
  bool set_a;
  int32_t usage;             // an output type the handler accepts
  const char* usage_text;    // the check of the visited term's usage, or null
};

// These strings are compared in full with the reported error, so spacing and the "::" prefixes
// count.
const char* const k_ibuf_usage = "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT";
// The table pairs this text with output type 115, whereas the input buffer's single condition is
// paired with 114, so the accepted term here exercises the second half of the condition.
const char* const k_pdiff_usage =
    "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT || original_oterm->get_any_usage_as() == ::DB_BUFFER_OUTN";
const char* const k_pad_usage = "original_oterm->get_any_usage_as() == ::DB_PAD_OUT";
const char* const k_data_out_usage = "original_oterm->get_any_usage_as() == ::DB_DATA_OUT";

// A null usage text skips the wrong-usage step for that handler, leaving the atom, term and
// netlist checks.
const ENTRY_CASE k_entry_cases[] = {
    {"lcell_comb", &ZEP_RECURSIVE_VISITOR::build_kaldo_lcell_comb, true, 9, nullptr},
    {"ff", &ZEP_RECURSIVE_VISITOR::build_kaldo_ff, true, 10, nullptr},
    {"tsdblock", &ZEP_RECURSIVE_VISITOR::build_kaldo_tsdblock, true, 553, nullptr},
    {"biasgen", &ZEP_RECURSIVE_VISITOR::build_kaldo_biasgen, true, 3, nullptr},
    {"register_block", &ZEP_RECURSIVE_VISITOR::build_kaldo_register_block, true, 520, nullptr},
    {"pass_through_block", &ZEP_RECURSIVE_VISITOR::build_kaldo_pass_through_block, false, 3, nullptr},
    {"fixed_delay_block", &ZEP_RECURSIVE_VISITOR::build_kaldo_fixed_delay_block, false, 3, nullptr},
    {"dffin_block", &ZEP_RECURSIVE_VISITOR::build_kaldo_dffin_block, false, 3, nullptr},
    {"jtag", &ZEP_RECURSIVE_VISITOR::build_kaldo_jtag, true, 131, nullptr},
    {"crcblock", &ZEP_RECURSIVE_VISITOR::build_kaldo_crcblock, true, 241, nullptr},
    {"rublock", &ZEP_RECURSIVE_VISITOR::build_kaldo_rublock, true, 240, nullptr},
    {"io_ibuf", &ZEP_RECURSIVE_VISITOR::build_kaldo_io_ibuf, false, 114, k_ibuf_usage},
    {"io_obuf", &ZEP_RECURSIVE_VISITOR::build_kaldo_io_obuf, false, 114, nullptr},
    {"pseudo_diff_buffer", &ZEP_RECURSIVE_VISITOR::build_kaldo_pseudo_diff_buffer, false, 115, k_pdiff_usage},
    {"io_pad", &ZEP_RECURSIVE_VISITOR::build_kaldo_io_pad, false, 116, k_pad_usage},
    {"ddio_in", &ZEP_RECURSIVE_VISITOR::build_kaldo_ddio_in, false, 509, nullptr},
    {"ddio_out", &ZEP_RECURSIVE_VISITOR::build_kaldo_ddio_out, false, 3, k_data_out_usage},
    {"ddio_oe", &ZEP_RECURSIVE_VISITOR::build_kaldo_ddio_oe, false, 3, k_data_out_usage},
    // The clock buffer checks its term's usage after the netlist (kaldo_texts_test).
    {"clkbuf", &ZEP_RECURSIVE_VISITOR::build_kaldo_clkbuf, true, 22, nullptr},
    {"lvds_rx", &ZEP_RECURSIVE_VISITOR::build_kaldo_lvds_rx, true, 3, nullptr},
    {"lvds_tx", &ZEP_RECURSIVE_VISITOR::build_kaldo_lvds_tx, true, 3, nullptr},
};

}  // namespace

// The order is proved by breaking several things at once and seeing which message wins: atom
// first, then term, then usage where the handler has such a check, then netlist. One atom of type
// 242 serves all handlers, because each call is expected to stop at an entry check.
TEST(KaldoVisitor, EntryChecksOfEveryHandlerInTheirWordingAndOrder) {
  // Output 12345 is the term that every usage check in the table must reject.
  KALDO_HOST host(kaldo_design("atom 1 242 top|a\n  out 9 0\n  out 12345 0\n"));
  for (const ENTRY_CASE& c : k_entry_cases) {
    GNR_ATOM_NODE* atom = host.atom(1);
    GNR_ATOM_OTERM* accepted = host.oterm(1, c.usage);
    // Terms are added on demand and stay on the atom, so a type used by several cases, such as 3,
    // is added once and then found by the lookup above.
    if (!accepted) accepted = host.design().netlist().add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(c.usage), 0);
    // A new visitor for each case, because drop_netlist further down cannot be undone.
    NETLIST_LESS_VISITOR v(&host.args());
    auto error_of = [&](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
      return zep_internal_error_of([&] { (v.*c.handler)(a, t, nullptr); });
    };
    // Both arguments are null, so the atom's message shows that the atom is checked before the
    // term.
    EXPECT_EQ(error_of(nullptr, nullptr), c.set_a ? "gnr_node != 0" : "gnr_node != NULL") << c.name;
    EXPECT_EQ(error_of(atom, nullptr), "original_oterm != 0") << c.name;
    v.drop_netlist();
    // The usage check comes before the netlist check.
    if (c.usage_text) {
      // Usage and netlist are both wrong at this point, so getting the usage text fixes the order
      // of the two checks.
      EXPECT_EQ(error_of(atom, host.oterm(1, 12345)), c.usage_text) << c.name;
    }
    EXPECT_EQ(error_of(atom, accepted), c.set_a ? "this->m_netlist != NULL" : "m_netlist != NULL") << c.name;
  }
}

TEST(KaldoVisitor, HandOverOfTheWaitingEdge) {
  // Output 3 of the bias atom and output 553 of atom 3 each have a reader, while output 552 has
  // none. The first is visited again as a built term, and 552 serves as the term that gets no
  // node.
  KALDO_HOST host(kaldo_design("atom 1 261 top|src\n  out 3 0\n"
                               "atom 2 244 top|bias\n  in 7 0 <- 1.3.0\n  out 3 0\n"
                               "atom 3 249 top|tsd\n  out 552 0\n  out 553 0\n"
                               "atom 4 255 top|obuf\n  in 9 0 <- 2.3.0\n  in 21 0 <- 3.553.0\n  out 114 0\n"
                               "atom 5 257 top|pad\n  bit 5\n  in 117 0 <- 4.114.0\n  out 116 0\n  p enum 17 0\n"));
  ASSERT_EQ(host.build(), "");
  // Baselines taken after the full build; the later checks count changes against them.
  const uint32_t nodes = host.netlist().num_nodes();
  const uint32_t edges = host.netlist().num_edges();
  RBQ_NODE* bias = host.onode(2, 3);
  ASSERT_NE(bias, nullptr);
  const uint32_t fanout = bias->fanout_edges_size();
  msg_clear_debug_lines();
  // A second visit of a built term in a full build builds nothing; the edge joins the node.
  RBQ_EDGE* waiting = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_biasgen(host.atom(2), host.oterm(2, 3), waiting); }), "");
  EXPECT_EQ(host.netlist().num_nodes(), nodes);
  // The one extra edge is the waiting edge itself, so the second visit made none of its own.
  EXPECT_EQ(host.netlist().num_edges(), edges + 1);
  EXPECT_EQ(waiting->get_src_node_id(), bias->get_id());
  EXPECT_EQ(bias->fanout_edges_size(), fanout + 1);
  // Without an edge: nothing printed but the visitor's time line.
  msg_clear_debug_lines();
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_biasgen(host.atom(2), host.oterm(2, 3), nullptr); }), "");
  // The total equals the number of time lines, so any other printed line breaks the equality.
  EXPECT_EQ(msg_debug_lines().size(), host.debug_lines_with("Time spent in ZEP").size());
  // A term that gets no node (the diode reached through an unconnected bit) prints the warning
  // once, and its edge goes.
  RBQ_EDGE* lost = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  // The id is saved before the visit because the visit removes the edge, after which the pointer
  // must not be used.
  const uint32_t lost_id = lost->get_id();
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { v.build_kaldo_tsdblock(host.atom(3), host.oterm(3, 552), lost); }), "");
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_552[0]").size(), 1u);
  // Only the specific warning may appear; the general one must not be printed on top of it.
  EXPECT_EQ(host.debug_lines_with("Warning: no timing node").size(), 0u);
  // Still one above the baseline because of the earlier waiting edge, now attached to the bias
  // node; the lost edge no longer counts.
  EXPECT_EQ(host.netlist().num_edges(), edges + 1);
  EXPECT_EQ(host.netlist().get_edge_by_id(lost_id), nullptr);
}
