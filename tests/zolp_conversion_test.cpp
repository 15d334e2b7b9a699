// The Zolp class's input-term and routing-element slots on a design whose input terms are
// reached through chains of routing-element nodes: a register put into a slot, taken out and
// put back; the chains themselves; and the class's texts. This program turns
// zep_enable_zolp_vm_visitor on before any other static object starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "physical_test_support.h"
#include "zep_zolp_vm_visitor_export.h"
#include "zolp_test_support.h"

namespace {

struct SWITCHES_AT_LOAD {
  SWITCHES_AT_LOAD() { cfg_set_value("zep_enable_zolp_vm_visitor", "1"); }
};
SWITCHES_AT_LOAD s_switches_at_load __attribute__((init_priority(101)));

// The register-slot example's clock pin 1, data pin 2, register 30 and output pin 40, each input
// term behind two routing elements: element 202 stands for the register's clock input and is
// driven by 201, which the clock pin's own element 200 drives, so the term's path is (201); the
// same for the data input (302 <- 301 <- 300) and the output pin's input (402 <- 401 <- 400, the
// register's element). Element 401 and the output pin's input term can take a register.
constexpr uint32_t CLK = 1, D = 2, FF = 30, Q = 40;
constexpr uint32_t CLOCK_RE = 201, Q_RE = 401;
const std::string kDesign =
    "include zolp_catalogue.fx\n"
    "family 41\n"
    "flag re_fanin_chains 1\n"
    "element 200\nelement 201 <- 200\nelement 202 <- 201\n"
    "element 300\nelement 301 <- 300\nelement 302 <- 301\n"
    "element 400\nelement 401 <- 400\nelement 402 <- 401\n"
    "re_name 201 CLKRE\nre_name 301 DRE\nre_name 401 QRE\n"
    "re_capacity 401 1\n"
    "tm redelay 401 = 11 12 13 14\n"
    "atom 1 427 top|clk\n  bit 41\n  flags 4\n  re 200\n  out 9 0\n"
    "atom 2 427 top|d\n  bit 41\n  flags 4\n  re 300\n  out 9 0\n"
    "atom 30 443 top|ff\n  re 400\n  in 7 0 <- 1.9.0 re 202\n  in 12 0 <- 2.9.0 re 302\n  out 10 0\n"
    "atom 40 427 top|q\n  bit 41\n  flags 8\n  in 12 0 <- 30.10.0 re 402\n  fact zolp_capacity 12 0 1\n  out 9 0\n"
    "tm bcm 30\n";

int32_t delay_of(RBQ_EDGE* e, int32_t maxmin, int32_t edge) { return e->get_delay()->get_delay(RBQ_CELL, maxmin, edge); }
int32_t unateness_of(RBQ_EDGE* e) { return e->get_delay()->get_unateness(RBQ_CELL); }

RBQ_NODE* node_named(ZEP_FAMILY_HOST& host, const std::string& name) {
  for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = host.netlist().get_node_by_id(id);
    if (n && name == n->get_string_name()) return n;
  }
  return nullptr;
}

RBQ_EDGE* only_fanin(ZEP_FAMILY_HOST& host, RBQ_NODE* node) {
  EXPECT_EQ(node->fanin_edges_size(), 1u) << node->get_string_name();
  return node->fanin_edges_size() == 1 ? host.netlist().get_edge_by_id(*node->begin_fanin()) : nullptr;
}

// The input-term slot of the output pin, or the routing-element slot of element 401.
ZEP_ZOLP_SLOT slot_of(ZEP_FAMILY_HOST& host, bool iterm) {
  RBQ_NODE* node = iterm ? host.inode(Q, 12) : host.netlist().get_node_for_re_gid(Q_RE);
  EXPECT_NE(node, nullptr);
  return ZEP_ZOLP_SLOT(node, &host.netlist());
}

// Asks for the slot (taken from a build of its own) to hold a register or not.
void request(bool iterm, bool reg, bool invert = false) {
  ZEP_FAMILY_HOST host(kDesign);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  ZEP_ZOLP_SLOT slot = slot_of(host, iterm);
  ASSERT_EQ(slot.get_type(), iterm ? ZEP_ZOLP_SLOT::NODE_TYPE_ITERM : ZEP_ZOLP_SLOT::NODE_TYPE_RE);
  ZEP_ZOLP_INFO info;
  info.reg = reg;
  info.clock = CLOCK_RE;
  info.invert = invert;
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->add_info(slot, info);
}

// Asks for the flip-flop (its slot taken from a build of its own) to turn combinational.
void request_comb_flip_flop() {
  ZEP_FAMILY_HOST first(kDesign);
  first.allow_process_wide_allocations();
  ASSERT_EQ(first.run_full(), "");
  ZEP_ZOLP_SLOT ff(first.onode(FF, 10), &first.netlist());
  ASSERT_EQ(ff.get_type(), ZEP_ZOLP_SLOT::NODE_TYPE_FF);
  ZEP_ZOLP_INFO comb_info;  // reg false
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->add_info(ff, comb_info);
}

}  // namespace

// Each input term's chain: the term's own hop node (named by the atom's location, none here),
// then one node per element of the path, named by the element's text in the driving atom's cell
// and registered with its element; the source's edge feeds the last node. Edges carry the
// element's hop delays: maximum rise on delay edges 3 and 5, fall on 4 and 6, the same for the
// minimum (element 401: 11 12 / 13 14).
TEST(ZolpConversion, EachInputTermIsReachedThroughItsRoutingElements) {
  ZEP_FAMILY_HOST host(kDesign);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* term = host.inode(Q, 12);
  RBQ_EDGE* into_term = only_fanin(host, term);
  ASSERT_NE(into_term, nullptr);
  RBQ_NODE* own_hop = into_term->get_src_node();
  ASSERT_NE(own_hop, nullptr);
  EXPECT_STREQ(own_hop->get_string_name(), "top|ff~RE_4294967295");
  RBQ_EDGE* into_hop = only_fanin(host, own_hop);
  ASSERT_NE(into_hop, nullptr);
  RBQ_NODE* element = into_hop->get_src_node();
  ASSERT_EQ(element, host.netlist().get_node_for_re_gid(Q_RE));
  EXPECT_STREQ(element->get_string_name(), "top|ff~QRE");
  EXPECT_EQ(into_hop->get_edge_type(), 9662);
  EXPECT_EQ(unateness_of(into_hop), RBQ_POS_UNATE);
  for (int32_t e : {3, 5}) {
    EXPECT_EQ(delay_of(into_hop, RBQ_MAX, e), 11);
    EXPECT_EQ(delay_of(into_hop, RBQ_MIN, e), 13);
  }
  for (int32_t e : {4, 6}) {
    EXPECT_EQ(delay_of(into_hop, RBQ_MAX, e), 12);
    EXPECT_EQ(delay_of(into_hop, RBQ_MIN, e), 14);
  }
  RBQ_EDGE* from_source = only_fanin(host, element);
  ASSERT_NE(from_source, nullptr);
  EXPECT_EQ(from_source->get_src_node(), host.onode(FF, 10));
  for (int32_t maxmin : {RBQ_MAX, RBQ_MIN})
    for (int32_t e : {3, 4, 5, 6}) EXPECT_EQ(delay_of(from_source, maxmin, e), 0);
  // The register's clock term in the same way, through the clock pin's element 201.
  RBQ_NODE* clock_element = host.netlist().get_node_for_re_gid(CLOCK_RE);
  ASSERT_NE(clock_element, nullptr);
  EXPECT_STREQ(clock_element->get_string_name(), "top|clk~CLKRE");
  EXPECT_EQ(only_fanin(host, clock_element)->get_src_node(), host.onode(CLK, 9));
  EXPECT_EQ(host.netlist().get_node_for_re_gid(202), nullptr);  // the term's own element is no path node
  EXPECT_EQ(host.shape(), host.fresh_build_shape());
}

// A load whose path meets an element that has a node already joins the existing routing: the
// walk stops there and no edge from the source is made. Second load 41 of the register through
// element 403 <- 401.
TEST(ZolpConversion, AChainThatMeetsAnExistingElementJoinsIt) {
  ZEP_FAMILY_HOST host(kDesign + "element 403 <- 401\n"
                     "atom 41 427 top|q2\n  bit 41\n  flags 8\n  in 12 0 <- 30.10.0 re 403\n  out 9 0\n");
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* element = host.netlist().get_node_for_re_gid(Q_RE);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->fanout_edges_size(), 2u);
  EXPECT_EQ(element->fanin_edges_size(), 1u);  // one edge from the register's output
  EXPECT_EQ(host.onode(FF, 10)->fanout_edges_size(), 1u);
  RBQ_NODE* own_hop = only_fanin(host, host.inode(41, 12))->get_src_node();
  ASSERT_NE(own_hop, nullptr);
  EXPECT_EQ(only_fanin(host, own_hop)->get_src_node(), element);
}

// A register put into the output pin's input term: "IPORT_12[0]_dff" in the pin's cell with its
// clock node "IPORT_12[0]_dff.clk", clocked from the routing that element 201 feeds (the clock
// term's own hop); the term's fanin moves into the register, which drives the term. Setup, hold
// and clock-to-output are 0. With invert the clock edge is negative unate.
TEST(ZolpConversion, ARegisterPutIntoAnInputTerm) {
  for (bool invert : {false, true}) {
    SCOPED_TRACE(invert);
    request(true, true, invert);
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* reg = node_named(host, "top|q~IPORT_12[0]_dff");
    RBQ_NODE* clock = node_named(host, "top|q~IPORT_12[0]_dff.clk");
    ASSERT_TRUE(reg && clock);
    EXPECT_TRUE(reg->is_reg_or_latch());
    EXPECT_FALSE(clock->is_reg_or_latch());
    RBQ_NODE* term = host.inode(Q, 12);
    ZEP_ZOLP_SLOT slot = slot_of(host, true);
    EXPECT_EQ(ZEP_ZOLP_REG_INFO_MGR::get_mgr()->get_reg_node_from_slot(slot), reg);
    EXPECT_EQ(ZEP_ZOLP_SLOT::get_keeper_site_from_slot(term, ZEP_ZOLP_SLOT::NODE_TYPE_ITERM), reg);

    RBQ_EDGE* clock_edge = reg->get_first_clock_edge();
    ASSERT_NE(clock_edge, nullptr);
    EXPECT_EQ(clock_edge->get_src_node(), clock);
    EXPECT_EQ(clock_edge->get_edge_type(), 7);
    EXPECT_EQ(unateness_of(clock_edge), invert ? 2 : 1);
    RBQ_NODE* clock_hop = only_fanin(host, host.inode(FF, 7))->get_src_node();
    RBQ_EDGE* clock_source = only_fanin(host, clock);
    ASSERT_NE(clock_source, nullptr);
    EXPECT_EQ(clock_source->get_src_node(), clock_hop);
    EXPECT_EQ(clock_source->get_edge_type(), 9662);

    ASSERT_EQ(reg->get_synch_edges()->size(), 1u);
    RBQ_EDGE* data = host.netlist().get_edge_by_id(*reg->get_synch_edges()->begin());
    RBQ_NODE* data_source = data->get_src_node();
    ASSERT_NE(data_source, nullptr);
    EXPECT_STREQ(data_source->get_string_name(), "top|ff~RE_4294967295");
    RBQ_EDGE* out = only_fanin(host, term);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_src_node(), reg);
    EXPECT_EQ(out->get_edge_type(), 10);
    for (int32_t maxmin : {RBQ_MAX, RBQ_MIN})
      for (int32_t e : {3, 4, 5, 6}) {
        EXPECT_EQ(delay_of(out, maxmin, e), 0);
        EXPECT_EQ(delay_of(clock_edge, maxmin, e), 0);
      }
    RBQ_LIBERTY_CONSTRAINT_MANAGER* lib = host.netlist().get_liberty_constraint_manager();
    // The register's own four and its output's four, against its clock node, all 0 (the example's
    // flip-flop keeps its eight).
    int found = 0;
    for (auto it = lib->begin(); it != lib->end(); ++it) {
      if (it->first.clock_node_id != clock->get_id()) continue;
      const bool data_kind = it->first.type <= 3;
      EXPECT_EQ(it->first.node_id, data_kind ? data_source->get_id() : term->get_id()) << it->first.type;
      EXPECT_EQ(it->second, 0);
      ++found;
    }
    EXPECT_EQ(found, 8);
    EXPECT_EQ(lib->size(), 16u);
    ZEP_ZOLP_REG_INFO_MGR::get_mgr()->clear();
  }
}

// The same for routing element 401: its register is "QRE_dff" in the cell of the atom whose
// chain made the element's node (the register).
TEST(ZolpConversion, ARegisterPutIntoARoutingElement) {
  request(false, true);
  ZEP_FAMILY_HOST host(kDesign);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* reg = node_named(host, "top|ff~QRE_dff");
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->is_reg_or_latch());
  ASSERT_NE(node_named(host, "top|ff~QRE_dff.clk"), nullptr);
  RBQ_NODE* element = host.netlist().get_node_for_re_gid(Q_RE);
  EXPECT_EQ(only_fanin(host, element)->get_src_node(), reg);
  ASSERT_EQ(reg->get_synch_edges()->size(), 1u);
  EXPECT_EQ(host.netlist().get_edge_by_id(*reg->get_synch_edges()->begin())->get_src_node(), host.onode(FF, 10));
}

// Test mode: the register is put in (first request), taken out (second), and put back by the
// current request, which reuses the same keeper: it still has its clock edge. Taking it out
// hands the keeper's data edge back to the term with its delays and deletes the keeper's output.
TEST(ZolpConversion, TestModeTakesTheRegisterOutAndPutsTheSameOneBack) {
  cfg_set_value("zep_zolp_cumulative_test_mode", "1");
  request(true, true);
  request(true, false);
  {
    // Two requests replayed: the register was put in and taken out again.
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* reg = node_named(host, "top|q~IPORT_12[0]_dff");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->fanout_edges_size(), 0u);
    EXPECT_EQ(reg->get_synch_edges()->size(), 0u);
    EXPECT_NE(reg->get_first_clock_edge(), nullptr);
    RBQ_EDGE* into_term = only_fanin(host, host.inode(Q, 12));
    ASSERT_NE(into_term, nullptr);
    EXPECT_STREQ(into_term->get_src_node()->get_string_name(), "top|ff~RE_4294967295");
    EXPECT_EQ(into_term->get_edge_type(), 9662);
  }
  request(true, true);  // the current request of the build below
  ZEP_ZOLP_REG_INFO_MGR* mgr = ZEP_ZOLP_REG_INFO_MGR::get_mgr();
  ASSERT_EQ(mgr->end_info_cumulative() - mgr->begin_info_cumulative(), 2);
  ZEP_FAMILY_HOST host(kDesign);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* reg = node_named(host, "top|q~IPORT_12[0]_dff");
  ASSERT_NE(reg, nullptr);
  RBQ_NODE* term = host.inode(Q, 12);
  ZEP_ZOLP_SLOT slot = slot_of(host, true);
  EXPECT_EQ(mgr->get_reg_node_from_slot(slot), reg);
  EXPECT_EQ(only_fanin(host, term)->get_src_node(), reg);
  EXPECT_NE(reg->get_first_clock_edge(), nullptr);
  ASSERT_EQ(reg->get_synch_edges()->size(), 1u);
  EXPECT_EQ(reg->fanout_edges_size(), 1u);
  EXPECT_EQ(node_named(host, "top|q~IPORT_12[0]_dff.clk")->fanin_edges_size(), 1u);
}

// Every internal error and debug text of the class, each reached through a build or, where a
// build cannot reach it, by calling the step on a built netlist.
TEST(ZolpConversion, Texts) {
  ZEP_ZOLP_REG_INFO_MGR* mgr = ZEP_ZOLP_REG_INFO_MGR::get_mgr();
  auto ff_request = [mgr](bool reg) {
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
    ZEP_ZOLP_INFO info;
    info.reg = reg;
    mgr->add_info(slot, info);
  };
  // A build after the requests that `prepare` makes.
  auto build_after = [mgr](const std::function<void()>& prepare, const std::string& extra = "") {
    mgr->clear();
    prepare();
    ZEP_FAMILY_HOST host(kDesign + extra);
    host.allow_process_wide_allocations();
    const std::string text = host.run_full();
    mgr->clear();
    return text;
  };
  // A step called on a freshly built netlist (no requests).
  auto on_built = [mgr](const std::function<void(ZEP_FAMILY_HOST&, ZEP_ZOLP_VM_VISITOR&)>& step) {
    mgr->clear();
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    EXPECT_EQ(host.run_full(), "");
    ZEP_ZOLP_VM_VISITOR v(&host.args());
    return zep_internal_error_of([&] { step(host, v); });
  };
  std::string name;
  struct ROW {
    std::string text;
    std::function<std::string()> reach;
  };
  const std::vector<ROW> errors = {
      // A slot that never received a register cannot lose it.
      {"keeper->is_reg_or_latch()", [&] { return build_after([] { request(true, false); }); }},
      {"No timing node for clock routing element 999",
       [&] {
         return build_after([mgr] {
           ZEP_FAMILY_HOST host(kDesign);
           host.allow_process_wide_allocations();
           ASSERT_EQ(host.run_full(), "");
           ZEP_ZOLP_SLOT slot = slot_of(host, true);
           ZEP_ZOLP_INFO info;
           info.reg = true;
           info.clock = 999;
           mgr->add_info(slot, info);
         });
       }},
      // Without the chains routing element 401 has no node.
      {"rbq_node != NULL", [&] { return build_after([] { request(false, true); }, "flag re_fanin_chains 0\n"); }},
      {"slot != NULL", [&] { return build_after([] { request(false, false); }, "flag re_fanin_chains 0\n"); }},
      {"get_partial_name does not support FFs yet",
       [&] {
         return on_built([&](ZEP_FAMILY_HOST& host, ZEP_ZOLP_VM_VISITOR& v) {
           ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
           v.get_partial_name(slot, host.onode(FF, 10), &name);
         });
       }},
      {"NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::operator<",
       [&] {
         return on_built([&](ZEP_FAMILY_HOST& host, ZEP_ZOLP_VM_VISITOR& v) {
           ZEP_ZOLP_SLOT slot = zolp_slot_of_type(ZEP_ZOLP_SLOT::NODE_TYPE_UNKNOWN);
           v.get_partial_name(slot, host.inode(Q, 12), &name);
         });
       }},
      {"'unknown' node type in ZEP_ZOLP_SLOT::operator<: 9",
       [&] {
         return on_built([&](ZEP_FAMILY_HOST& host, ZEP_ZOLP_VM_VISITOR& v) {
           ZEP_ZOLP_SLOT slot = zolp_slot_of_type(9);
           v.get_partial_name(slot, host.inode(Q, 12), &name);
         });
       }},
      // Register requests that find no register known for the slot.
      {"keeper_node != NULL",
       [&] {
         return on_built([](ZEP_FAMILY_HOST& host, ZEP_ZOLP_VM_VISITOR& v) {
           ZEP_ZOLP_SLOT slot = slot_of(host, true);
           v.reuse_slot_register(slot);
         });
       }},
      {"keeper != NULL",
       [&] {
         return on_built([mgr](ZEP_FAMILY_HOST& host, ZEP_ZOLP_VM_VISITOR& v) {
           ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
           v.turn_reg_into_comb(slot);
           mgr->clear_reg_node_from_slot();
           v.turn_comb_back_into_reg(slot);
         });
       }},
  };
  for (const ROW& row : errors) EXPECT_EQ(row.reach(), row.text);

  // Debug texts: the build's and each step's, with the node's name and id.
  struct DEBUG_ROW {
    std::function<std::string(ZEP_FAMILY_HOST&)> text;  // of the built netlist
    std::function<void()> prepare;
  };
  auto id_of = [](RBQ_NODE* n) { return std::to_string(n ? n->get_id() : 0); };
  const std::vector<DEBUG_ROW> rows = {
      {[](ZEP_FAMILY_HOST&) { return std::string("build_or_update zolp netlist"); }, [] {}},
      {[](ZEP_FAMILY_HOST&) { return std::string("zolp_convert"); }, [] {}},
      {[&](ZEP_FAMILY_HOST& host) {
         return "Turning reg top|ff~q/" + id_of(node_named(host, "top|ff~q")) + " into comb";
       },
       [&] { ff_request(false); }},
      {[&](ZEP_FAMILY_HOST& host) {
         return std::string("Turning node into reg: ") + host.inode(Q, 12)->get_string_name() + "/" + id_of(host.inode(Q, 12));
       },
       [] { request(true, true); }},
  };
  for (const DEBUG_ROW& row : rows) {
    mgr->clear();
    row.prepare();
    msg_clear_debug_lines();
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    const std::vector<std::string> texts = zep_debug_texts();
    const std::string text = row.text(host);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
  }

  // A register whose clock edge is gone is skipped with a warning and keeps its edges.
  mgr->clear();
  ZEP_FAMILY_HOST host(kDesign);
  host.allow_process_wide_allocations();
  ASSERT_EQ(host.run_full(), "");
  RBQ_NODE* keeper = node_named(host, "top|ff~q");
  RBQ_EDGE* clock_edge = keeper->get_first_clock_edge();
  ASSERT_NE(clock_edge, nullptr);
  keeper->get_clock_edges()->remove(clock_edge);
  clock_edge->get_src_node()->get_fanout_edges().remove_and_delete(clock_edge);
  ZEP_ZOLP_VM_VISITOR v(&host.args());
  ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
  msg_clear_debug_lines();
  v.turn_reg_into_comb(slot);
  EXPECT_EQ(zep_debug_texts(),
            (std::vector<std::string>{"Turning reg top|ff~q/" + id_of(keeper) + " into comb",
                                      "Warning: No clock input found on FF when trying to convert to comb.  Skipping..."}));
  EXPECT_EQ(keeper->get_synch_edges()->size(), 1u);
  EXPECT_EQ(keeper->fanout_edges_size(), 1u);
  EXPECT_EQ(mgr->get_comb_node_from_slot(slot), nullptr);
  EXPECT_EQ(mgr->get_reg_node_from_slot(slot), nullptr);
}

// A rebuild of the chains' atoms equals a fresh build of the changed design.
TEST(ZolpConversion, ARebuildOfChainedAtomsEqualsAFreshBuild) {
  for (const std::vector<uint32_t>& changed : {std::vector<uint32_t>{FF}, {Q}, {CLK, D}}) {
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    ASSERT_EQ(host.run_rebuild(changed), "");
    EXPECT_EQ(host.shape(), host.fresh_build_shape()) << changed[0];
  }
}

// Rebuild rounds of one atom: each round takes away and makes again only that atom with the
// chains into its input terms and out of its output (the chains hold cell edges between the
// atoms, which are not timing arcs and join no other atom to the rebuild), so the netlist stays as
// large as the full build made it, equals a fresh build, and the register of the flip-flop, which
// is no neighbour of the clock pin by any arc, keeps its edges.
TEST(ZolpConversion, RebuildRoundsLeaveTheNetlistFlatAndTheOtherAtomsInPlace) {
  for (const std::vector<uint32_t>& changed : {std::vector<uint32_t>{CLK}, {Q}}) {
    SCOPED_TRACE(changed[0]);
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    const uint32_t nodes = host.netlist().num_nodes(), edges = host.netlist().num_edges();
    RBQ_NODE* keeper = node_named(host, "top|ff~q");
    ASSERT_NE(keeper, nullptr);
    RBQ_EDGE* keeper_out = host.netlist().get_edge_by_id(*keeper->begin_fanout());
    RBQ_EDGE* keeper_clock = keeper->get_first_clock_edge();
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(round);
      ASSERT_EQ(host.run_rebuild(changed), "");
      EXPECT_EQ(host.netlist().num_nodes(), nodes);
      EXPECT_EQ(host.netlist().num_edges(), edges);
      EXPECT_EQ(node_named(host, "top|ff~q"), keeper);
      EXPECT_EQ(host.netlist().get_edge_by_id(*keeper->begin_fanout()), keeper_out);
      EXPECT_EQ(keeper->get_first_clock_edge(), keeper_clock);
    }
    EXPECT_EQ(host.shape(), host.fresh_build_shape());
  }
}

// An update-only run makes no routing chain (it visits no source term, and the chain the build
// made is found by its names): the term's node keeps the chain it has, and one without a chain
// stays unconnected, with the warning; no node or edge is added either way.
TEST(ZolpConversion, AnUpdateMakesNoRoutingChain) {
  for (bool detached : {false, true}) {
    SCOPED_TRACE(detached);
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* node = host.inode(Q, 12);
    ASSERT_NE(node, nullptr);
    RBQ_EDGE* fanin = only_fanin(host, node);
    ASSERT_NE(fanin, nullptr);
    if (detached) {
      node->get_fanin_edges().remove(fanin);
      fanin->get_src_node()->get_fanout_edges().remove_and_delete(fanin);
    }
    const uint32_t nodes = host.netlist().num_nodes(), edges = host.netlist().num_edges();
    ZEP_CALL_ARGS args = host.args();
    args.sync_mode = RBQ_NETLIST_SYNC_UPDATE_UNPRIMED;
    ZEP_ZOLP_VM_VISITOR v(&args);
    GNR_ATOM_ITERM* iterm = host.atom(Q)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(12), 0);
    ASSERT_NE(iterm, nullptr);
    msg_clear_debug_lines();
    EXPECT_EQ(v.create_iterm_fanin_edge(iterm, node), nullptr);
    EXPECT_EQ(host.netlist().num_nodes(), nodes);
    EXPECT_EQ(host.netlist().num_edges(), edges);
    EXPECT_EQ(node->fanin_edges_size(), detached ? 0u : 1u);
    const std::vector<std::string> warning{"Warning: no routing chain into IPORT_12[0] of atom 40 in an update"};
    EXPECT_EQ(zep_debug_texts(), detached ? warning : std::vector<std::string>{});
  }
}

namespace {

// Every node and edge by id: a node's name, an edge's ends and its place in its destination.
std::vector<std::string> ids_of(ZEP_FAMILY_HOST& host) {
  std::vector<std::string> out;
  for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = host.netlist().get_node_by_id(id);
    std::ostringstream line;
    line << id << ' ' << (n ? n->get_string_name() : "-");
    out.push_back(line.str());
  }
  for (uint32_t id = 0; id < host.netlist().edge_table_size(); ++id) {
    RBQ_EDGE* e = host.netlist().get_edge_by_id(id);
    std::ostringstream line;
    line << 'e' << id << ' ';
    if (e) line << e->get_src_node_id() << '>' << e->get_dst_node_id();
    out.push_back(line.str());
  }
  return out;
}

void scramble(RBQ_EDGE* e) {
  RBQ_DELAY_LOCK lock(e->get_delay());
  for (int32_t maxmin : {RBQ_MAX, RBQ_MIN}) e->get_delay()->set_delay(RBQ_CELL, 777, maxmin, RBQ_ALL_EDGES);
}

}  // namespace

// An update-only run after conversions (the flip-flop turned combinational, a register put into
// the output pin's input term) keeps every node and edge where the build left them and writes
// the delays anew: the combinational data edge gets clock-to-output plus setup / minus hold
// again (423 + 401, 424 + 403, 321 - 301, 322 - 303).
TEST(ZolpConversion, AnUpdateAfterConversionsRewritesDelaysAndKeepsTheNetlist) {
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    ZEP_ZOLP_REG_INFO_MGR::get_mgr()->clear();
    request(true, true);
    request_comb_flip_flop();
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    RBQ_NODE* comb = node_named(host, "top|ff~.comb");
    RBQ_NODE* reg = node_named(host, "top|q~IPORT_12[0]_dff");
    ASSERT_TRUE(comb && reg);
    RBQ_EDGE* data = only_fanin(host, comb);
    ASSERT_NE(data, nullptr);
    const std::vector<std::string> before = ids_of(host);
    scramble(data);

    EXPECT_EQ(host.run_update(mode), "");
    EXPECT_EQ(ids_of(host), before);
    EXPECT_EQ(only_fanin(host, comb), data);
    EXPECT_EQ(delay_of(data, RBQ_MAX, 3), 423 + 401);
    EXPECT_EQ(delay_of(data, RBQ_MAX, 6), 424 + 403);
    EXPECT_EQ(delay_of(data, RBQ_MIN, 3), 321 - 301);
    EXPECT_EQ(delay_of(data, RBQ_MIN, 6), 322 - 303);
    // The register in the input term keeps its clock, its data edge and its output.
    EXPECT_NE(reg->get_first_clock_edge(), nullptr);
    EXPECT_EQ(reg->get_synch_edges()->size(), 1u);
    EXPECT_EQ(only_fanin(host, host.inode(Q, 12))->get_src_node(), reg);
  }
}

// A register put into an input term or a routing element, then rebuild rounds: whatever atoms
// are rebuilt (the slot's own, the driver whose chain holds the element, the clock's source),
// the rebuilt netlist equals a fresh build of the design with the same requests, and the slot
// holds one register again (the rebuild takes the old one out and the conversion makes it anew).
TEST(ZolpConversion, ARebuildAfterASlotRegisterEqualsAFreshBuildWithTheSameRequests) {
  for (bool iterm : {true, false}) {
    for (const std::vector<uint32_t>& changed : {std::vector<uint32_t>{Q}, {FF}, {CLK}, {FF, Q}}) {
      SCOPED_TRACE(testing::Message() << (iterm ? "iterm " : "re ") << changed[0] << " of " << changed.size());
      ZEP_ZOLP_REG_INFO_MGR::get_mgr()->clear();
      request(iterm, true);
      ZEP_FAMILY_HOST host(kDesign);
      host.allow_process_wide_allocations();
      ASSERT_EQ(host.run_full(), "");
      for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(host.run_rebuild(changed), "");
        ZEP_ZOLP_SLOT slot = slot_of(host, iterm);
        EXPECT_EQ(slot.num_registers(&host.netlist()), 1);
        // The flip-flop's eight constraints and the slot register's eight, none left behind.
        EXPECT_EQ(host.netlist().get_liberty_constraint_manager()->size(), 16u);
        const std::vector<std::string> rebuilt = host.shape();
        EXPECT_EQ(rebuilt, host.fresh_build_shape());
      }
    }
  }
}

// Device data changed after the build, then an update-only run (modes 2 and 3) or the
// interconnect update (0 below): the hops of every chain take the new delays, also behind a
// register the output pin's input term holds, and the netlist keeps every node and edge id. New
// data: element 401 21 22 / 23 24, element 201 for the register's clock input only 31 32 / 33 34.
TEST(ZolpConversion, AnUpdateRewritesTheChainHopDelaysFromChangedDeviceData) {
  for (bool slot_register : {false, true}) {
    for (uint32_t mode : {2u, 3u, 0u}) {
      SCOPED_TRACE(testing::Message() << "register " << slot_register << " mode " << mode);
      ZEP_ZOLP_REG_INFO_MGR::get_mgr()->clear();
      if (slot_register) request(true, true);
      ZEP_FAMILY_HOST host(kDesign);
      host.allow_process_wide_allocations();
      ASSERT_EQ(host.run_full(), "");
      RBQ_NODE* clock_hop = only_fanin(host, host.inode(FF, 7))->get_src_node();
      RBQ_NODE* q_hop = nullptr;
      if (slot_register) {
        RBQ_NODE* reg = node_named(host, "top|q~IPORT_12[0]_dff");
        ASSERT_NE(reg, nullptr);
        ASSERT_EQ(reg->get_synch_edges()->size(), 1u);
        q_hop = host.netlist().get_edge_by_id(*reg->get_synch_edges()->begin())->get_src_node();
      } else {
        q_hop = only_fanin(host, host.inode(Q, 12))->get_src_node();
      }
      ASSERT_TRUE(clock_hop && q_hop);
      RBQ_EDGE* q_element_edge = only_fanin(host, q_hop);
      RBQ_EDGE* clock_element_edge = only_fanin(host, clock_hop);
      ASSERT_TRUE(q_element_edge && clock_element_edge);
      const std::vector<std::string> before = ids_of(host);

      GUMB_MANAGER& tm = host.design().timing_manager();
      const int32_t q_values[4] = {21, 22, 23, 24}, clock_values[4] = {31, 32, 33, 34};
      tm.set_re_hop_delay_values(host.design().re_netlist().find_node(Q_RE)->get_single_iterm(), nullptr, q_values);
      tm.set_re_hop_delay_values(host.design().re_netlist().find_node(CLOCK_RE)->get_single_iterm(),
                                 host.atom(FF)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(7), 0),
                                 clock_values);
      ASSERT_EQ(mode == 0 ? host.run_interconnects() : host.run_update(mode), "");
      EXPECT_EQ(ids_of(host), before);
      for (auto [edge, v] : {std::pair{q_element_edge, q_values}, std::pair{clock_element_edge, clock_values}}) {
        for (int32_t e : {3, 5}) {
          EXPECT_EQ(delay_of(edge, RBQ_MAX, e), v[0]);
          EXPECT_EQ(delay_of(edge, RBQ_MIN, e), v[2]);
        }
        for (int32_t e : {4, 6}) {
          EXPECT_EQ(delay_of(edge, RBQ_MAX, e), v[1]);
          EXPECT_EQ(delay_of(edge, RBQ_MIN, e), v[3]);
        }
      }
      // The interconnect update also writes each term's interconnect record into the edge that
      // feeds the term, which a build leaves unwritten: that part of the lines is not compared.
      auto without_ic = [mode](std::vector<std::string> lines) {
        if (mode != 0) return lines;
        for (std::string& line : lines) {
          const size_t at = line.find(" ic{");
          if (at != std::string::npos) line.erase(at, line.find(" cell{", at) - at);
        }
        return lines;
      };
      const std::vector<std::string> updated = without_ic(host.shape());
      EXPECT_EQ(updated, without_ic(host.fresh_build_shape()));
    }
  }
}

// The flip-flop turned combinational, then rebuild rounds of any atoms, the flip-flop's own among
// them or not (its data driver, its load, both, the clock pin): the rebuilt netlist equals a
// fresh build with the same request, the slot holds no register, the flip-flop's data edge runs
// into its combinational node with clock-to-output plus setup / minus hold (423 + 401,
// 424 + 403, 321 - 301, 322 - 303), and an untouched flip-flop keeps its register node.
TEST(ZolpConversion, ARebuildAfterAFlipFlopTurnedCombinationalEqualsAFreshBuild) {
  for (const std::vector<uint32_t>& changed : {std::vector<uint32_t>{D}, {Q}, {D, Q}, {CLK}, {FF}, {FF, Q}}) {
    SCOPED_TRACE(testing::Message() << changed[0] << " of " << changed.size());
    ZEP_ZOLP_REG_INFO_MGR::get_mgr()->clear();
    request_comb_flip_flop();
    ZEP_FAMILY_HOST host(kDesign);
    host.allow_process_wide_allocations();
    ASSERT_EQ(host.run_full(), "");
    const bool ff_untouched = std::find(changed.begin(), changed.end(), FF) == changed.end();
    RBQ_NODE* reg = node_named(host, "top|ff~q");
    ASSERT_NE(reg, nullptr);
    const uint32_t reg_id = reg->get_id();
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      ASSERT_EQ(host.run_rebuild(changed), "");
      ZEP_ZOLP_SLOT slot(host.onode(FF, 10), &host.netlist());
      EXPECT_EQ(slot.num_registers(&host.netlist()), 0);
      RBQ_NODE* comb = node_named(host, "top|ff~.comb");
      ASSERT_NE(comb, nullptr);
      EXPECT_EQ(only_fanin(host, host.onode(FF, 10))->get_src_node(), comb);
      RBQ_EDGE* data = only_fanin(host, comb);
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(delay_of(data, RBQ_MAX, 3), 423 + 401);
      EXPECT_EQ(delay_of(data, RBQ_MAX, 6), 424 + 403);
      EXPECT_EQ(delay_of(data, RBQ_MIN, 3), 321 - 301);
      EXPECT_EQ(delay_of(data, RBQ_MIN, 6), 322 - 303);
      if (ff_untouched) {
        EXPECT_EQ(node_named(host, "top|ff~q")->get_id(), reg_id);
      }
      EXPECT_EQ(host.shape(), host.fresh_build_shape());
    }
  }
}
