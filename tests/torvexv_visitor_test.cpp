// The TorvexV visitor: the factory's class for family 48 and its priming rule, the routing of
// every atom type the class overrides (the table of the description, checked through the
// dispatcher with a class that records every builder it reaches), the types it leaves to the base
// class, and the builder frame: entry checks and the plain, strict and quiet hand-over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// Every builder the routing forwards to, recording its call instead of building.
class RECORDING_VISITOR : public ZEP_TORVEXV_VISITOR {
 public:
  using ZEP_TORVEXV_VISITOR::ZEP_TORVEXV_VISITOR;
  // One recorded call. The pointers are kept only to be compared with what the test passed to
  // `visit_atom`, so the record owns none of them.
  struct CALL {
    std::string builder;
    GNR_ATOM_NODE* atom;
    GNR_ATOM_OTERM* oterm;
    RBQ_EDGE* edge;
  };
  // The calls in the order they arrive. The dispatcher test clears the list before a visit, so its
  // size afterwards is the number of builders that one visit reached.
  std::vector<CALL> calls;
// `#b` turns the method's name into the recorded text, so the name in a record cannot drift from
// the method that made it. `override` stops the compilation if a builder is renamed or its
// parameters change. The body does not call the base builder: no node is made and the edge stays
// with the caller.
#define RECORD(b) \
  void b(GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t, RBQ_EDGE* e) override { calls.push_back({#b, a, t, e}); }
  // A builder left out of this list would run its real body and leave `calls` empty, which the
  // dispatcher test reports as a wrong size. The visit operations of `k_own` are deliberately
  // absent here, so their real bodies run in the same test.
  RECORD(build_torvexv_lcell_comb) RECORD(build_torvexv_ff) RECORD(build_torvexv_lutram) RECORD(build_torvexv_jtag)
  RECORD(build_torvexv_crc_block) RECORD(build_torvexv_chipid) RECORD(build_torvexv_dft_block)
  RECORD(build_torvexv_rublock) RECORD(build_torvexv_tsd_block) RECORD(build_torvexv_all_outputs_block)
  RECORD(build_torvexv_nceo_block) RECORD(build_torvexv_ram) RECORD(build_torvexv_clock_out_buffer)
  RECORD(build_torvexv_io_ibuf) RECORD(build_torvexv_io_obuf) RECORD(build_torvexv_pseudo_diff_buffer)
  RECORD(build_torvexv_io_pad) RECORD(build_torvexv_ddio_in) RECORD(build_torvexv_ddio_out)
  RECORD(build_torvexv_ddio_oe) RECORD(build_torvexv_mac) RECORD(build_torvexv_lvds_rx) RECORD(build_torvexv_lvds_tx)
  RECORD(build_torvexv_bias_block) RECORD(build_torvexv_input_phase_alignment) RECORD(build_torvexv_dll)
  RECORD(build_torvexv_io_pad_dffin) RECORD(build_torvexv_dqs_delay_chain) RECORD(build_torvexv_dqs_enable)
  RECORD(build_torvexv_out_dff_block) RECORD(build_torvexv_block_213) RECORD(build_torvexv_pll_block_780)
  RECORD(build_torvexv_pll_block_781) RECORD(build_torvexv_dqs_config) RECORD(build_torvexv_io_config)
  RECORD(build_torvexv_block_214) RECORD(build_torvexv_block_203) RECORD(build_torvexv_block_204)
  RECORD(create_torvexv_hssi_tx_pcs_pld_if) RECORD(create_torvexv_hssi_tx_pcs8g)
  RECORD(create_torvexv_hssi_tx_pcs_pma_if) RECORD(create_torvexv_hssi_buried_reg_block)
  RECORD(create_torvexv_hssi_cgb) RECORD(create_torvexv_hssi_serializer) RECORD(create_torvexv_hssi_clock_divider)
  RECORD(create_torvexv_hssi_refclk_user) RECORD(create_torvexv_hssi_refclk_user2) RECORD(create_torvexv_hssi_pll)
  RECORD(create_torvexv_hssi_lc_pll) RECORD(create_torvexv_hssi_rx_pcs_pld_if) RECORD(create_torvexv_hssi_rx_pcs8g)
  RECORD(create_torvexv_hssi_rx_pcs_pma_if) RECORD(create_torvexv_hssi_deserializer)
  RECORD(create_torvexv_hssi_buried_reg_block2) RECORD(create_torvexv_hssi_com_pcs_pld_if)
  RECORD(create_torvexv_hssi_buried_reg_block3) RECORD(create_torvexv_hssi_tx_pcs10g)
  RECORD(create_torvexv_hssi_rx_pcs10g) RECORD(create_torvexv_hssi_pipe_if) RECORD(create_torvexv_hssi_pcie_hip)
  RECORD(create_torvexv_hssi_pll_pfd) RECORD(create_torvexv_hssi_outreg_block) RECORD(create_torvexv_hssi_inreg_block)
  RECORD(build_pll_refclk_select) RECORD(build_pll_output_counter) RECORD(build_pll_dll_output) RECORD(build_pll_extclk)
  RECORD(build_torvexv_pll_lvds_output) RECORD(build_pll_reconfig) RECORD(build_virn_clkout_pair_block)
  RECORD(build_generic_block) RECORD(build_torvexv_jitter_clock_out)
#undef RECORD
};

// The forwarders as the description's routing table gives them: atom type -> builder.
const std::map<int32_t, std::string> k_forwarders = {
    {190, "build_torvexv_lcell_comb"}, {191, "build_torvexv_ff"}, {193, "build_torvexv_lutram"},
    {202, "build_torvexv_jtag"}, {200, "build_torvexv_crc_block"}, {232, "build_torvexv_chipid"},
    {233, "build_torvexv_dft_block"}, {199, "build_torvexv_rublock"}, {225, "build_torvexv_tsd_block"},
    {198, "build_torvexv_all_outputs_block"}, {231, "build_torvexv_nceo_block"}, {230, "build_torvexv_ram"},
    {196, "build_torvexv_clock_out_buffer"}, {188, "build_torvexv_io_ibuf"}, {189, "build_torvexv_io_obuf"},
    {229, "build_torvexv_pseudo_diff_buffer"}, {187, "build_torvexv_io_pad"}, {226, "build_torvexv_ddio_in"},
    {228, "build_torvexv_ddio_out"}, {227, "build_torvexv_ddio_oe"}, {192, "build_torvexv_mac"},
    {223, "build_torvexv_lvds_rx"}, {224, "build_torvexv_lvds_tx"}, {222, "build_torvexv_bias_block"},
    {197, "build_torvexv_input_phase_alignment"}, {205, "build_torvexv_dll"}, {206, "build_torvexv_io_pad_dffin"},
    {208, "build_torvexv_dqs_delay_chain"}, {209, "build_torvexv_dqs_enable"}, {211, "build_torvexv_out_dff_block"},
    {213, "build_torvexv_block_213"}, {780, "build_torvexv_pll_block_780"}, {781, "build_torvexv_pll_block_781"},
    {207, "build_torvexv_dqs_config"}, {212, "build_torvexv_io_config"}, {214, "build_torvexv_block_214"},
    {203, "build_torvexv_block_203"}, {204, "build_torvexv_block_204"}, {771, "create_torvexv_hssi_tx_pcs_pld_if"},
    {743, "create_torvexv_hssi_tx_pcs8g"}, {770, "create_torvexv_hssi_tx_pcs_pma_if"},
    {764, "create_torvexv_hssi_buried_reg_block"}, {765, "create_torvexv_hssi_cgb"},
    {766, "create_torvexv_hssi_serializer"}, {767, "create_torvexv_hssi_clock_divider"},
    {755, "create_torvexv_hssi_refclk_user"}, {758, "create_torvexv_hssi_refclk_user2"},
    {736, "create_torvexv_hssi_pll"}, {772, "create_torvexv_hssi_lc_pll"}, {769, "create_torvexv_hssi_rx_pcs_pld_if"},
    {742, "create_torvexv_hssi_rx_pcs8g"}, {768, "create_torvexv_hssi_rx_pcs_pma_if"},
    {761, "create_torvexv_hssi_deserializer"}, {760, "create_torvexv_hssi_buried_reg_block2"},
    {745, "create_torvexv_hssi_com_pcs_pld_if"}, {744, "create_torvexv_hssi_buried_reg_block3"},
    {740, "create_torvexv_hssi_tx_pcs10g"}, {739, "create_torvexv_hssi_rx_pcs10g"},
    {752, "create_torvexv_hssi_pipe_if"}, {746, "create_torvexv_hssi_pcie_hip"}, {754, "create_torvexv_hssi_pll_pfd"},
    {756, "create_torvexv_hssi_outreg_block"}, {762, "create_torvexv_hssi_inreg_block"},
    {779, "build_pll_refclk_select"}, {777, "build_pll_output_counter"}, {773, "build_pll_dll_output"},
    {775, "build_pll_extclk"}, {776, "build_torvexv_pll_lvds_output"}, {778, "build_pll_reconfig"},
    {220, "build_virn_clkout_pair_block"}, {219, "build_generic_block"}, {218, "build_torvexv_jitter_clock_out"},
};

// The rows with a body of the class: atom type -> visit operation; all but 210 are not built yet.
const std::map<int32_t, std::string> k_own = {
    {195, "visit_torvexv_clkctrl"},      {424, "visit_torvexv_pll"},
    {215, "visit_torvexv_output_alignment"}, {210, "visit_torvexv_clock_delay_chain_210"},
    {217, "visit_torvexv_in_out_dff_block"}, {216, "visit_atom_type_216"},
    {738, "visit_torvexv_fractional_pll"},   {774, "visit_torvexv_pll_dpa_output"},
};

// Finds an operation's slot by comparing its name with the visitor's name table from slot 0 up.
// The result is the index that the routes store in `visit_slot` and `builder_slot`.
uint32_t slot_of(const std::string& operation) {
  for (uint32_t s = 0; s < ZEP_OP_COUNT; ++s)
    if (operation == ZEP_RECURSIVE_VISITOR::s_operation_names[s]) return s;
  // An unknown name gives ZEP_OP_COUNT, which is one past the last slot and also the mark of a
  // route without a builder. A misspelt visit name therefore fails against the real slot in its
  // route.
  return ZEP_OP_COUNT;
}

// One atom of each type, each with one output term (type 3, or 384 for the clock-delay chain,
// which the test builds: its input is left out, so that no edge waits for the walk).
std::string one_atom_of_each(const std::vector<int32_t>& types) {
  std::string d;
  // The atom's id is its type number, so the tests can find an atom with `host.atom(type)`. Type
  // 190 gives "atomtype 190", then "atom 190 190 top|a190" with output 3.
  for (int32_t t : types) {
    const std::string n = std::to_string(t);
    if (t == 210) {
      d += "atom 210 210 top|a210\n  out 384 0\n";
      continue;
    }
    d += "atomtype " + n + "\natom " + n + " " + n + " top|a" + n + "\n  out 3 0\n";
  }
  // The source takes id 1, which cannot clash with the others, because the smallest type in the
  // two tables is 187.
  return torvexv_design("atom 1 221 top|src\n  out 116 0\n" + d);
}

}  // namespace

// Runs the factory once with the `delay_cache` flag and once without, and reads from the call log
// of the LUT-mask cache whether the netlist was primed. The two results must be opposite: primed
// exactly when the flag is missing.
TEST(TorvexVVisitor, FactoryMakesTheClassAndPrimesTheLutmaskCacheOnlyWithoutTheDelayCache) {
  for (const bool delay_cache : {false, true}) {
    SCOPED_TRACE(delay_cache);
    TORVEXV_HOST host(torvexv_design("", delay_cache ? "flag delay_cache 1\n" : ""));
    // The log belongs to the cache class and not to a host, so entries of the previous pass or of
    // another test would still be in it. It is cleared after the host is built and before the
    // visitor is made, so that what follows comes from `with_visitor`.
    GNR_ATOM_LUTMASK_CACHE::clear_call_log();
    EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
      EXPECT_NE(dynamic_cast<ZEP_TORVEXV_VISITOR*>(&v), nullptr);
    }), "");
    const auto& log = GNR_ATOM_LUTMASK_CACHE::call_log();
    // The emptiness test must come first, since `log[0]` does not exist when nothing was logged.
    // Only the first entry counts, so priming has to come before other use of the cache.
    const bool primed = !log.empty() && log[0].kind == GNR_LUTMASK_CACHE_CALL::INIT_NETLIST;
    EXPECT_EQ(primed, !delay_cache);
  }
}

// Counts the rows of the routing list by kind, checks both ends of it and then looks up types that
// must have no row. 72 forwarders and 8 own rows make the 80, the same sizes as `k_forwarders` and
// `k_own`. A new route has to be added to the counts here and to one of those maps.
TEST(TorvexVVisitor, RoutingListHasTheEightyRowsOfTheTableInOperationOrder) {
  // ASSERT and not EXPECT, because row 79 is read below and a shorter list would be read past its
  // end.
  ASSERT_EQ(zep_torvexv_route_count(), 80u);
  uint32_t forwarders = 0, own = 0, built_own = 0;
  for (uint32_t i = 0; i < zep_torvexv_route_count(); ++i) {
    const ZEP_TORVEXV_ROUTE& r = zep_torvexv_routes()[i];
    // ZEP_OP_COUNT in `builder_slot` marks a row whose visit operation does the work itself
    // instead of forwarding to a builder.
    if (r.builder_slot == ZEP_OP_COUNT) {
      ++own;
      built_own += r.built ? 1 : 0;
    } else {
      ++forwarders;
    }
  }
  EXPECT_EQ(forwarders, 72u);
  EXPECT_EQ(own, 8u);
  // Equal to the count of own rows, so each of them must carry the `built` flag.
  EXPECT_EQ(built_own, 8u);
  // The rows at the edges.
  const ZEP_TORVEXV_ROUTE& first = zep_torvexv_routes()[0];
  const ZEP_TORVEXV_ROUTE& last = zep_torvexv_routes()[79];
  // The rows do not follow the type numbers: type 190 stands first and 218 last, although the list
  // also holds types such as 187 and 781. A lookup by type must not assume a sorted list.
  EXPECT_EQ(first.atom_type, 190u);
  EXPECT_EQ(first.visit_slot, slot_of("visit_torvexv_lcell_comb"));
  EXPECT_EQ(first.builder_slot, slot_of("build_torvexv_lcell_comb"));
  EXPECT_EQ(last.atom_type, 218u);
  EXPECT_EQ(last.builder_slot, slot_of("build_torvexv_jitter_clock_out"));
  // Types the class leaves to the base class.
  for (uint32_t type : {385u, 553u, 194u, 235u, 236u, 242u}) {
    EXPECT_EQ(zep_torvexv_route_of_atom_type(type), nullptr) << type;
  }
}

// Sends one atom of each routed type through `visit_atom` and checks the result twice: what the
// dispatcher really called, and what the route list says about the same type. Forwarders must
// reach exactly their one builder with the arguments unchanged; own rows must reach none of the
// recorded builders.
TEST(TorvexVVisitor, EveryRowReachesItsTargetThroughTheDispatcher) {
  std::vector<int32_t> types;
  for (const auto& [type, builder] : k_forwarders) types.push_back(type);
  for (const auto& [type, visit] : k_own) types.push_back(type);
  TORVEXV_HOST host(one_atom_of_each(types));
  // Made directly from the host's arguments, since the factory would give the plain class, whose
  // builders build instead of recording.
  RECORDING_VISITOR v(&host.args());
  // One edge serves all the forwarders. The recorder never attaches it, so it is still free for
  // the next type, and the test has to delete it itself.
  RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  for (const auto& [type, builder] : k_forwarders) {
    SCOPED_TRACE(type);
    v.calls.clear();
    GNR_ATOM_OTERM* oterm = host.oterm(static_cast<uint32_t>(type), 3);
    v.visit_atom(host.atom(static_cast<uint32_t>(type)), oterm, edge);
    // Catches a visit that reaches no builder as well as one that reaches two, and protects the
    // reads of `calls[0]` below.
    ASSERT_EQ(v.calls.size(), 1u);
    EXPECT_EQ(v.calls[0].builder, builder);
    EXPECT_EQ(v.calls[0].atom, host.atom(static_cast<uint32_t>(type)));
    EXPECT_EQ(v.calls[0].oterm, oterm);
    EXPECT_EQ(v.calls[0].edge, edge);
    // The recorded call proves the dispatch; this proves that the list names the same builder, so
    // the two cannot drift apart unseen.
    const ZEP_TORVEXV_ROUTE* route = zep_torvexv_route_of_atom_type(static_cast<uint32_t>(type));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->builder_slot, slot_of(builder));
  }
  // Deleted before the own rows run: their real bodies work on this netlist and are given no edge.
  host.netlist().delete_edge(edge);
  for (const auto& [type, visit] : k_own) {
    SCOPED_TRACE(type);
    const ZEP_TORVEXV_ROUTE* route = zep_torvexv_route_of_atom_type(static_cast<uint32_t>(type));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->visit_slot, slot_of(visit));
    EXPECT_EQ(route->builder_slot, static_cast<uint32_t>(ZEP_OP_COUNT));
    v.calls.clear();
    const uint32_t id = static_cast<uint32_t>(type);
    // The term must match what `one_atom_of_each` declared: 384 for type 210 and 3 for the others.
    GNR_ATOM_OTERM* oterm = type == 210 ? host.oterm(id, 384) : host.oterm(id, 3);
    // The error is caught as text, so a body that ends in an internal error does not stop the
    // loop, and its wording can be compared below. With a null edge there is nothing to hand over.
    const std::string error = zep_internal_error_of([&] { v.visit_atom(host.atom(id), oterm, nullptr); });
    EXPECT_TRUE(v.calls.empty());
    if (type == 210) {
      EXPECT_EQ(error, "");
      // The only own row here whose node is checked to exist: output 384 is one the chain accepts,
      // so its body runs to the end.
      EXPECT_NE(host.onode(id, 384), nullptr);
    } else if (type == 215 || type == 216 || type == 217) {
      // The IO register blocks build nothing for an output without fanout.
      EXPECT_EQ(error, "");
      EXPECT_EQ(host.onode(id, 3), nullptr);
    } else if (type == 195) {
      // The clock control's own body hands the atom to the shared clock-buffer handler.
      EXPECT_EQ(error, "otype == DB_CLOCK_OUT || otype == DB_ENABLE_OUT");
    } else if (type == 424 || type == 738 || type == 774) {
      // The PLL bodies give the visited output its node (the PLL) or end with the waiting edge.
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error, "ZEP_TORVEXV_VISITOR::" + visit + " is not built");
    }
  }
}

// Visits four types that have no route and checks how the base class answers: 385 and 553 with one
// fixed text, 236 with a text that holds type and atom id, and 235 by building a node. Atom 6 is
// there to read output 3 of atom 5, so that this output has fanout.
TEST(TorvexVVisitor, AtomTypesTheClassLeavesToTheBaseClass) {
  TORVEXV_HOST host(torvexv_design("atomtype 385\natom 2 385 top|dpa\n  out 3 0\n"
                                   "atomtype 553\natom 3 553 top|fifo\n  out 3 0\n"
                                   "atomtype 236\natom 4 236 top|x\n  out 3 0\n"
                                   "atomtype 235\natom 5 235 top|d\n  out 3 0\n"
                                   "atom 6 221 top|pin\n  in 117 0 <- 5.3.0\n  out 116 0\n"));
  // The recorder is used here for its silence: an empty `calls` at the end shows that none of the
  // four visits strayed into a recorded builder.
  RECORDING_VISITOR v(&host.args());
  auto error_of = [&](uint32_t id) {
    return zep_internal_error_of([&] { v.visit_atom(host.atom(id), host.oterm(id, 3), nullptr); });
  };
  EXPECT_EQ(error_of(2), "unknown atom for this family");
  EXPECT_EQ(error_of(3), "unknown atom for this family");
  EXPECT_EQ(error_of(4), "Unsupported ATOM Type 236 (type: ATOM_TYPE_236) (id 4)");
  // 235 without a timing model: the default visitor, its output a register with 1000 ps.
  EXPECT_EQ(error_of(5), "");
  RBQ_NODE* node = host.onode(5, 3);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_reg_or_latch());
  EXPECT_TRUE(v.calls.empty());
}

namespace {

// A TorvexV visitor that can lose its timing netlist.
class NETLIST_LESS_VISITOR : public ZEP_TORVEXV_VISITOR {
 public:
  using ZEP_TORVEXV_VISITOR::ZEP_TORVEXV_VISITOR;
  // Clears this visitor's pointer only; the host's netlist is untouched. There is no way back, so
  // a visitor is of no use for other checks afterwards.
  void drop_netlist() { m_netlist = nullptr; }
};

using OPERATION = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*);

// One builder for the entry checks. `builder` points to a member of the base class, and calling it
// on a TorvexV visitor still reaches the override, as the builders are virtual. A null
// `usage_text` skips the check of the visited term.
struct ENTRY_CASE {
  const char* name;
  OPERATION builder;
  int32_t usage;           // an output type the builder accepts
  const char* usage_text;  // the builder's test of the visited term, after the preconditions
};

const ENTRY_CASE k_entry_cases[] = {
    {"lcell_comb", &ZEP_RECURSIVE_VISITOR::build_torvexv_lcell_comb, 9, nullptr},
    {"ff", &ZEP_RECURSIVE_VISITOR::build_torvexv_ff, 10, nullptr},
    {"lutram", &ZEP_RECURSIVE_VISITOR::build_torvexv_lutram, 42, nullptr},
    {"block_204", &ZEP_RECURSIVE_VISITOR::build_torvexv_block_204, 3, "Unsupported oterm"},
    {"block_214", &ZEP_RECURSIVE_VISITOR::build_torvexv_block_214, 384, "Unsupported oterm"},
    {"block_203", &ZEP_RECURSIVE_VISITOR::build_torvexv_block_203, 384, "Unsupported oterm"},
    {"chain_210", &ZEP_RECURSIVE_VISITOR::visit_torvexv_clock_delay_chain_210, 384, "Unsupported oterm"},
    {"block_213", &ZEP_RECURSIVE_VISITOR::build_torvexv_block_213, 549, "Unsupported oterm type"},
    {"jitter_clock_out", &ZEP_RECURSIVE_VISITOR::build_torvexv_jitter_clock_out, 22, nullptr},
};

}  // namespace

// Calls each builder directly, without the dispatcher, with one argument wrong at a time. The
// order of the checks shows where two faults are present at once and only one text comes back. The
// atom's type 900 belongs to no route, which does not matter since the builders are called by
// pointer.
TEST(TorvexVVisitor, EntryChecksOfEveryBuilderInTheirWordingAndOrder) {
  TORVEXV_HOST host(torvexv_design("atomtype 900\natom 1 900 top|a\n  out 12345 0\n"));
  for (const ENTRY_CASE& c : k_entry_cases) {
    SCOPED_TRACE(c.name);
    GNR_ATOM_NODE* atom = host.atom(1);
    GNR_ATOM_OTERM* accepted = host.oterm(1, c.usage);
    if (!accepted) accepted = host.design().netlist().add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(c.usage), 0);
    // A new visitor for each case, because `drop_netlist` at the end of the case before cannot be
    // undone.
    NETLIST_LESS_VISITOR v(&host.args());
    auto error_of = [&](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
      return zep_internal_error_of([&] { (v.*c.builder)(a, t, nullptr); });
    };
    // Atom and term are both null here, and the atom's text must win: the atom is checked first.
    EXPECT_EQ(error_of(nullptr, nullptr), "gnr_node != 0");
    EXPECT_EQ(error_of(atom, nullptr), "original_oterm != 0");
    if (c.usage_text) {
      // Output type 12345 is accepted by none of these builders, so the preconditions pass and the
      // builder's own test answers.
      EXPECT_EQ(error_of(atom, host.oterm(1, 12345)), c.usage_text);
    }
    // The timing netlist is checked before the builder's own test.
    v.drop_netlist();
    // The same call as above but without a netlist. The text changes from the builder's own to the
    // netlist's, which proves that the netlist check runs earlier.
    EXPECT_EQ(error_of(atom, host.oterm(1, 12345)), "this->m_netlist != NULL");
  }
}

// Drives the builder frame alone, with a small build step in place of a real builder, to show what
// happens to the waiting edge in each mode when the term has a node and when it has none.
TEST(TorvexVVisitor, HandOverOfTheWaitingEdgePlainStrictAndQuiet) {
  TORVEXV_HOST host(torvexv_design("atomtype 900\natom 1 900 top|a\n  out 3 0\n  out 9 0\n"));
  RBQ_NODE* node = nullptr;
  // Runs one frame in its usual order, entry checks and then the build, and returns the internal
  // error text, or "" if there was none. Output 3 gets a node and output 9 does not, so the choice
  // of term decides which side of the hand-over is tested.
  auto frame_call = [&](GNR_ATOM_OTERM* term, RBQ_EDGE* edge, ZEP_TORVEXV_HAND_OVER how) {
    return host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      ZEP_TORVEXV_FRAME frame(v, host.atom(1), term, edge);
      frame.check_entry(ZEP_KALDO_CHECKS_A);
      // The build makes the node of output 3 only.
      frame.build(ZEP_KALDO_BUILD_DEFAULT, how, [&] {
        if (term == host.oterm(1, 3)) node = v.get_or_create_comb_node_for_oterm(term);
      });
    });
  };
  // Plain: the node that was made takes the edge.
  RBQ_EDGE* edge = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(frame_call(host.oterm(1, 3), edge, ZEP_TORVEXV_HAND_OVER_PLAIN), "");
  ASSERT_NE(node, nullptr);
  // An edge holds the id of its source node, so the hand-over is seen by comparing ids and not
  // pointers.
  EXPECT_EQ(edge->get_src_node_id(), node->get_id());
  // A built term is not built again: the edge joins its node.
  RBQ_EDGE* second = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  // Reset so that it shows whether the build step ran: had it been called again, it would have set
  // `node` once more.
  node = nullptr;
  EXPECT_EQ(frame_call(host.oterm(1, 3), second, ZEP_TORVEXV_HAND_OVER_STRICT), "");
  EXPECT_EQ(node, nullptr);
  EXPECT_EQ(second->get_src_node_id(), host.onode(1, 3)->get_id());
  // A term that got no node: the plain warning, the quiet debug line, the strict error; the
  // edges of the first two go.
  msg_clear_debug_lines();
  // Taken before the next two edges are made. If the plain and the quiet hand-over each delete
  // theirs, the count returns to this value; a leaked edge would leave it higher.
  const uint32_t edges = host.netlist().num_edges();
  EXPECT_EQ(frame_call(host.oterm(1, 9), host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE), ZEP_TORVEXV_HAND_OVER_PLAIN),
            "");
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_9[0]").size(), 1u);
  EXPECT_EQ(frame_call(host.oterm(1, 9), host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE), ZEP_TORVEXV_HAND_OVER_QUIET),
            "");
  // The shorter text would match the plain warning for any output. The count is still 1 after the
  // quiet call, so that call did not add a warning of this kind.
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type").size(), 1u);
  EXPECT_EQ(host.debug_lines_with("Warning: no timing node for OPORT_9[0] of top|a: its waiting edge").size(), 1u);
  EXPECT_EQ(host.netlist().num_edges(), edges);
  // Kept in a variable, unlike the two before: the strict mode ends with an error and leaves the
  // edge in the netlist, so the test must delete it.
  RBQ_EDGE* strict = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(frame_call(host.oterm(1, 9), strict, ZEP_TORVEXV_HAND_OVER_STRICT), "new_node != NULL");
  host.netlist().delete_edge(strict);
}

// The TorvexV class's atom types 220 and 219 reach the clock-output pair and generic handlers
// written with the Virn family.
TEST(TorvexVVisitor, ClockOutputPairAndGenericBlocksBuildAsTheVirnHandlers) {
  // Atom 7 reads outputs 3 and 22 of atom 6 and leaves output 9 without a reader, which sets up
  // the last three checks. The pair block's input 364 is declared for the type but not connected
  // on atom 5.
  TORVEXV_HOST host(torvexv_design(
      "atomtype 220 in 364 out 384 944 567 bur 204\n  arc ib 364 204 u 0 = 10701 701\n"
      "  ptv 204 7 50407\n  ptv 204 8 50408\n  ptv 204 9 50409\n  ptv 204 15 50415\n  ptv 204 16 50416\n"
      "  ptv 204 24 50424\n"
      "atomtype 219 out 3 22 9\n"
      "atom 5 220 top|pair\n  out 384 0\n  out 944 0\n  out 567 0\n"
      "atom 6 219 top|src\n  out 3 0\n  out 22 0\n  out 9 0\n"
      "atom 7 190 top|lut\n  in 12 0 <- 6.3.0\n  in 13 0 <- 6.22.0\n  out 9 0\n"));
  // Each block is visited once, through one of its outputs and without an edge. The nodes of the
  // other outputs checked below, such as 384 and 567 after the visit of 944, must therefore come
  // from that single visit.
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    v.visit_torvexv_clkout_pair_block(host.atom(5), host.oterm(5, 944), nullptr);
    v.visit_torvexv_source_block_219(host.atom(6), host.oterm(6, 3), nullptr);
  }), "");
  RBQ_NODE* reg = host.onode(5, 567);
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->is_reg());
  for (int32_t clock_out : {384, 944}) {
    // Each of the two clock outputs must be joined to the register by exactly one edge, of type
    // DB_CLOCK. The size is asserted first because `e[0]` is read next.
    const std::vector<RBQ_EDGE*> e = host.edges(host.onode(5, clock_out), reg);
    ASSERT_EQ(e.size(), 1u) << clock_out;
    EXPECT_EQ(e[0]->get_edge_type(), DB_CLOCK);
  }
  // Every connected output of the generic block, and none for the unconnected one.
  EXPECT_NE(host.onode(6, 3), nullptr);
  EXPECT_NE(host.onode(6, 22), nullptr);
  EXPECT_EQ(host.onode(6, 9), nullptr);
}
