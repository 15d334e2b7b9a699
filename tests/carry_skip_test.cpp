// Carry-skip post-processing of placed adder chains through the exports: the units, labport nodes,
// skip edges and their delays of a chain across three LABs, the update that only rewrites delays,
// incremental rebuilds that equal a fresh build, the designs left alone, and the error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "carry_chain_design.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "rebuild_test_support.h"
#include "vke_kwol/vke_kwol.h"
#include "zep_call_args.h"
#include "zep_carry_skip.h"
#include "zep_family_factory.h"

namespace {

using namespace carry_chain;

// Family 48 has no class of its own in this library yet: the base visitor builds its atoms (the
// adders through the model-arc flow) and runs the pass; it keeps the removal counts of its call.
uint32_t g_removed_edges = 0;
class CS_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit CS_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
  ~CS_VISITOR() override { g_removed_edges = get_removed_edge_count(); }
};

const ZEP_FAMILY_CLASS* cs_classes() {
  static std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> classes = [] {
    std::array<ZEP_FAMILY_CLASS, ZEP_FAMILY_CLASS_COUNT> c{};
    for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) c[i] = zep_family_classes[i];
    c[ZEP_CLASS_TORVEXV].make = zep_make_visitor<CS_VISITOR>;
    c[ZEP_CLASS_KDQ].make = zep_make_visitor<CS_VISITOR>;  // family 7 for the other-family case
    return c;
  }();
  return classes.data();
}

// One installed design and its timing netlist; the segment outlives the netlist. When it goes it
// checks what every finished netlist must hold (as the family host does): no edge without a
// source after a run that reported no internal error, and every tracked allocation of its runs
// back where it started once the netlist is gone.
class CS_HOST {
 public:
  // `classes`: the class table the exports run with (the suite's own by default).
  explicit CS_HOST(std::unique_ptr<FX_DESIGN> design, const ZEP_FAMILY_CLASS* classes = cs_classes())
      : m_netlist(std::make_unique<RBQ_NETLIST>()), m_classes(classes) {
    m_design = fx_install_design(std::move(design));
    m_live_at_start = mem_live_count();
  }
  ~CS_HOST() {
    if (m_finished) {
      EXPECT_EQ(m_netlist->edges_without_source(), std::vector<uint32_t>{}) << "edges without a source";
    }
    m_netlist.reset();
    EXPECT_EQ(mem_live_count(), m_live_at_start) << "tracked allocations still live after the netlist went";
    fx_install_design(nullptr);
  }
  FX_DESIGN& design() { return *m_design; }
  RBQ_NETLIST& netlist() { return *m_netlist; }
  std::vector<uint32_t>& atom_ids() { return m_atom_ids; }
  std::vector<GNR_ATOM_NODE*>& atom_vec() { return m_atom_vec; }

  void run(ZEP_ENTRY_OPERATION entry, uint32_t sync_mode) {
    m_args = ZEP_CALL_ARGS{};
    m_design->set_sync_mode(sync_mode);
    m_design->fill_call_args(m_args);
    m_args.netlist = m_netlist.get();
    m_args.segment = &m_segment;
    m_args.atom_id_vec = &m_atom_ids;
    m_args.atom_vec = &m_atom_vec;
    m_args.revisit_node_id_vec = &m_revisit;
    m_netlist->set_family(m_design->netlist_family());
    m_finished = false;
    zep_call_entry(&m_args, entry, m_classes);
    m_finished = true;
  }
  void build() { run(ZEP_ENTRY_BUILD, 0); }

  GNR_ATOM_NODE* atom(uint32_t id) { return m_design->netlist().get_atom(id); }
  RBQ_NODE* oterm_node(uint32_t id, int32_t type) {
    return m_netlist->get_rbq_node_from_oterm(atom(id)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), 0));
  }
  RBQ_NODE* iterm_node(uint32_t id, int32_t type) {
    return m_netlist->get_rbq_node_from_iterm(atom(id)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), 0));
  }
  std::vector<RBQ_NODE*> labports() {
    std::vector<RBQ_NODE*> found;
    for (uint32_t i = 0; i < m_netlist->node_table_size(); ++i) {
      RBQ_NODE* n = m_netlist->get_node_by_id(i);
      if (n && std::string(n->get_string_name()).find("labport") != std::string::npos) found.push_back(n);
    }
    return found;
  }

 private:
  FX_DESIGN* m_design = nullptr;
  MEM_SEGMENT m_segment;
  std::unique_ptr<RBQ_NETLIST> m_netlist;
  const ZEP_FAMILY_CLASS* m_classes;
  ZEP_CALL_ARGS m_args{};
  std::vector<uint32_t> m_atom_ids;
  std::vector<GNR_ATOM_NODE*> m_atom_vec;
  std::vector<uint32_t> m_revisit;
  uint64_t m_live_at_start = 0;
  bool m_finished = true;
};

// The eight values of a carry-skip edge (element 0), in the walk's order MAX RR RF FF FR, MIN ...
using VALUES = std::array<int32_t, 8>;
VALUES values_of(const RBQ_EDGE* e) {
  VALUES v{};
  const int32_t kinds[4] = {RBQ_RR, RBQ_RF, RBQ_FF, RBQ_FR};
  for (int k = 0; k < 4; ++k) {
    v[k] = e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, kinds[k]);
    v[4 + k] = e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, kinds[k]);
  }
  return v;
}
// The arc transition of each of the eight values.
constexpr int kTransition[4] = {RR, RF, FF, FR};

// Start values: the four model values of a pair, grouped as the walks group them.
enum GROUPING { ZERO, RR_WITH_FR, RR_WITH_RF };
VALUES start_of(uint32_t k, int pair, GROUPING g) {
  VALUES v{};
  if (g == ZERO) return v;
  for (int corner = 0; corner < 2; ++corner) {
    const int32_t rise = model_value(k, pair, 2 * corner), fall = model_value(k, pair, 2 * corner + 1);
    v[4 * corner + 0] = rise;                            // RR
    v[4 * corner + 2] = fall;                            // FF
    v[4 * corner + 3] = g == RR_WITH_FR ? rise : fall;   // FR
    v[4 * corner + 1] = g == RR_WITH_FR ? fall : rise;   // RF
  }
  return v;
}

// Start values plus the path from data input d of adder a through the ripple arcs of the adders
// after it up to adder `last` (the unit's carry-out).
VALUES path_of(const VALUES& start, uint32_t a, uint32_t d, uint32_t last) {
  VALUES v = start;
  for (int k = 0; k < 4; ++k) {
    const int t = kTransition[k];
    v[k] += data_max(a, d, t) + static_cast<int32_t>(last - a) * ripple_max(t);
    v[4 + k] += data_min(a, d, t) + static_cast<int32_t>(last - a) * ripple_min(t);
  }
  return v;
}

// Every edge of the pass: edge type 2 out of a node that is not a carry-in (the adders' own
// carry-in -> output arcs have that type too): (source id, destination id) -> values.
std::map<std::pair<uint32_t, uint32_t>, VALUES> skip_edges(RBQ_NETLIST& nl) {
  std::map<std::pair<uint32_t, uint32_t>, VALUES> edges;
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (!e || e->get_edge_type() != CIN) continue;
    const GNR_ATOM_ITERM* from = e->get_src_node() ? e->get_src_node()->get_iterm() : nullptr;
    if (from && from->get_any_usage_as() == CIN) continue;
    edges[{e->get_src_node_id(), e->get_dst_node_id()}] = values_of(e);
  }
  return edges;
}

// What a call may leave behind of its working storage: the unit records, the containers' blocks.
uint64_t working_storage_live() {
  return mem_live_count("NRV") + mem_live_count("MEM") + mem_live_count_of("ZEP", "CARRY_SKIP_UNIT") +
         mem_live_count_of("ZEP", "ZEP_RECURSIVE_VISITOR");
}

// The structure a chain of the shape must have, by the pass's rules, in node ids of the host.
std::map<std::pair<uint32_t, uint32_t>, VALUES> expected_skip_edges(CS_HOST& h, const CHAIN_SHAPE& s,
                                                                   const std::vector<RBQ_NODE*>& labport_of_unit) {
  std::map<std::pair<uint32_t, uint32_t>, VALUES> want;
  const uint32_t units = (s.adders + 9) / 10;
  auto id = [&](uint32_t k) { return adder_id(s, k); };
  auto data_edges = [&](uint32_t unit, RBQ_NODE* dst, const VALUES& start) {
    const uint32_t first = unit * 10, last = first + 9;
    for (uint32_t a = first; a <= last; ++a)
      for (uint32_t d = 0; d < s.data_inputs; ++d)
        want[{h.iterm_node(id(a), DATA + static_cast<int32_t>(d))->get_id(), dst->get_id()}] = path_of(start, a, d, last);
  };
  for (uint32_t u = 1; u < units; ++u) {
    const bool same_lab = y_of(s, 10 * u) == y_of(s, 10 * (u - 1));
    if (same_lab) data_edges(u - 1, h.iterm_node(id(10 * u), CIN), start_of(0, 0, ZERO));  // in the LAB
    RBQ_NODE* lab = labport_of_unit[u];
    if (!lab) continue;
    const uint32_t first = 10 * u;
    if (half_of(s, 10 * (u - 1)) == 0) {
      data_edges(u - 1, lab, start_of(first, HALF_ENTRY, RR_WITH_FR));
    } else {
      data_edges(u - 1, lab, start_of(first, LAB_ENTRY, RR_WITH_RF));
      if (u >= 2 && y_of(s, 10 * (u - 2)) == y_of(s, 10 * (u - 1)))
        data_edges(u - 2, lab, start_of(first, HALF_ENTRY, RR_WITH_RF));
    }
    // Zero edges from the labport into the carry-ins of its LAB.
    VALUES zero{};
    want[{lab->get_id(), h.iterm_node(id(first), CIN)->get_id()}] = zero;
    if (u + 1 < units && y_of(s, 10 * (u + 1)) == y_of(s, first))
      want[{lab->get_id(), h.iterm_node(id(first + 10), CIN)->get_id()}] = zero;
  }
  return want;
}

std::unique_ptr<FX_DESIGN> design_of(const CHAIN_SHAPE& s) { return make_design(s); }

// The lines of one sorted list that the other lacks, marked with the side they are on.
std::vector<std::string> differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> only_a, only_b, out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only_a));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(only_b));
  for (const std::string& l : only_a) out.push_back("< " + l);
  for (const std::string& l : only_b) out.push_back("> " + l);
  return out;
}


// ---------------------------------------------------------------------------------------------

// 45 adders from the top of LAB 10: units LAB 10 top and bottom, LAB 11 top and bottom, LAB 12
// top (five adders); two data inputs each.
TEST(CarrySkip, ChainAcrossThreeLabsGetsItsSkipStructure) {
  const CHAIN_SHAPE s;
  CS_HOST h(design_of(s));
  const uint64_t live = working_storage_live();
  h.build();
  EXPECT_EQ(working_storage_live(), live);
  // The unit records were tracked under their own type name.
  uint64_t unit_blocks = 0;
  for (const MEM_TRACKER* t : mem_trackers())
    if (std::string(t->module()) == "ZEP" && std::string(t->type_name()) == "CARRY_SKIP_UNIT") unit_blocks += t->total_count();
  EXPECT_GT(unit_blocks, 0u);
  RBQ_NETLIST& nl = h.netlist();

  // One labport node for each LAB entered after the first, named after the adder at position 9
  // before it and registered with that adder.
  const std::vector<RBQ_NODE*> labports = h.labports();
  ASSERT_EQ(labports.size(), 2u);
  std::vector<RBQ_NODE*> labport_of_unit(5, nullptr);
  labport_of_unit[2] = labports[0];
  labport_of_unit[4] = labports[1];
  EXPECT_STREQ(labports[0]->get_string_name(), "top|add|a19~labport");
  EXPECT_STREQ(labports[1]->get_string_name(), "top|add|a39~labport");
  EXPECT_EQ(labports[0]->get_atom_id(), adder_id(s, 19));
  EXPECT_EQ(labports[1]->get_atom_id(), adder_id(s, 39));
  EXPECT_EQ(labports[0]->get_node_type(), RBQ_COMB_NODE);

  // The direct edges between units are gone (four deleted), those inside a unit stay.
  for (uint32_t k = 0; k + 1 < s.adders; ++k) {
    const bool boundary = k % 10 == 9;
    EXPECT_EQ(has_edge(nl, h.oterm_node(adder_id(s, k), COUT)->get_id(), h.iterm_node(adder_id(s, k + 1), CIN)->get_id()),
              !boundary)
        << k;
  }
  EXPECT_EQ(g_removed_edges, 4u);

  // Every skip edge with its delay, and nothing else of the pass's edge type.
  auto want = expected_skip_edges(h, s, labport_of_unit);
  // The LAB-to-LAB edge: the labport pass minus the LAB entry of the first adder of unit 3.
  VALUES lab_to_lab{};
  for (int corner = 0; corner < 2; ++corner) {
    const int32_t rise = model_value(30, LAB_PASS, 2 * corner) - model_value(30, LAB_ENTRY, 2 * corner);
    const int32_t fall = model_value(30, LAB_PASS, 2 * corner + 1) - model_value(30, LAB_ENTRY, 2 * corner + 1);
    lab_to_lab[4 * corner + 0] = lab_to_lab[4 * corner + 3] = rise;  // RR, FR
    lab_to_lab[4 * corner + 2] = lab_to_lab[4 * corner + 1] = fall;  // FF, RF
  }
  want[{labports[0]->get_id(), labports[1]->get_id()}] = lab_to_lab;
  const auto got = skip_edges(nl);
  EXPECT_EQ(got.size(), want.size());
  EXPECT_EQ(want.size(), 10 * 2 * 6 + 3 + 1u);  // 120 skip edges, three zero edges, one LAB-to-LAB
  for (const auto& w : want) {
    auto it = got.find(w.first);
    ASSERT_NE(it, got.end()) << "edge " << w.first.first << "->" << w.first.second;
    EXPECT_EQ(it->second, w.second) << "edge " << w.first.first << "->" << w.first.second;
  }

  // Worked by hand: data 0 of adder 10 into the labport of LAB 11 starts at the LAB entry of
  // adder 20 (50201 rise, 50202 fall, 50203 / 50204 minimum) and passes nine ripple arcs.
  const RBQ_EDGE* e = rbq_find_edge(nl, h.iterm_node(adder_id(s, 10), DATA)->get_id(), labports[0]->get_id());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_RR), 50201 + 11000 + 9 * 10);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_FR), 50202 + 11002 + 9 * 12);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, RBQ_FF), 50204 + 6003 + 9 * 8);
  EXPECT_EQ(e->get_delay()->get_stored_unateness(RBQ_CELL), RBQ_POS_UNATE);
  EXPECT_EQ(e->get_delay()->get_delay_element(), RBQ_CELL);
  // The LAB-to-LAB edge: (60607 - 50301) rise, (60614 - 50302) fall.
  const RBQ_EDGE* l2l = rbq_find_edge(nl, labports[0]->get_id(), labports[1]->get_id());
  ASSERT_NE(l2l, nullptr);
  EXPECT_EQ(l2l->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_RR), 10306);
  EXPECT_EQ(l2l->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_FF), 10312);

  EXPECT_EQ(nl.dangling_ids(), std::vector<std::string>{});
}

// The library's own class of family 48 builds the adders through the model-arc flow as the base
// visitor does, and the pass gives the chain the same structure, node for node.
TEST(CarrySkip, TheTorvexVClassGivesAChainItsSkipStructure) {
  const CHAIN_SHAPE s;
  std::map<std::pair<uint32_t, uint32_t>, VALUES> want;
  std::vector<std::string> shape;
  {
    CS_HOST base(design_of(s));
    base.build();
    want = skip_edges(base.netlist());
    shape = zep_netlist_shape(base.netlist());
  }
  ASSERT_EQ(want.size(), 10 * 2 * 6 + 3 + 1u);
  CS_HOST h(design_of(s), zep_family_classes);
  h.build();
  EXPECT_EQ(skip_edges(h.netlist()), want);
  EXPECT_EQ(h.labports().size(), 2u);
  EXPECT_EQ(differences(zep_netlist_shape(h.netlist()), shape), std::vector<std::string>{});
}

// The same chain written as a design file gives the netlist the builder calls give: ten adders in
// the top half of one LAB and one in the bottom half, so no labport, the direct edge between the
// two units gone and a skip edge from every data input of the top unit into the bottom carry-in.
TEST(CarrySkip, DesignFileOfOneLabChain) {
  CHAIN_SHAPE s;
  s.adders = 11;
  s.data_inputs = 1;
  std::vector<std::string> from_builder;
  {
    CS_HOST h(design_of(s));
    h.build();
    from_builder = zep_netlist_shape(h.netlist());
  }
  std::string error;
  auto design = fx_load_file((std::string(ZEP_FIXTURE_DIR) + "/carry_chain_one_lab.fx").c_str(), &error);
  ASSERT_TRUE(design) << error;
  CS_HOST h(std::move(design));
  h.build();
  EXPECT_TRUE(h.labports().empty());
  EXPECT_FALSE(has_edge(h.netlist(), h.oterm_node(adder_id(s, 9), COUT)->get_id(),
                        h.iterm_node(adder_id(s, 10), CIN)->get_id()));
  EXPECT_EQ(skip_edges(h.netlist()), expected_skip_edges(h, s, {nullptr, nullptr}));
  EXPECT_EQ(skip_edges(h.netlist()).size(), 10u);
  EXPECT_EQ(differences(zep_netlist_shape(h.netlist()), from_builder), std::vector<std::string>{});
}

// A chain that fills only the top half of each LAB: the walk into the next LAB's labport starts at
// the half entry with FR paired with RR; no LAB has two units, so there is no in-LAB edge.
TEST(CarrySkip, TopHalvesOnlyPairFallRiseWithRiseRise) {
  CHAIN_SHAPE s;
  s.adders = 25;
  s.halves_per_lab = 1;
  CS_HOST h(design_of(s));
  h.build();
  const std::vector<RBQ_NODE*> labports = h.labports();
  ASSERT_EQ(labports.size(), 2u);
  std::vector<RBQ_NODE*> labport_of_unit = {nullptr, labports[0], labports[1]};
  auto want = expected_skip_edges(h, s, labport_of_unit);
  // Unit 1's labport feeds unit 2's: the pass of unit 1's first adder.
  VALUES lab_to_lab{};
  for (int corner = 0; corner < 2; ++corner) {
    const int32_t rise = model_value(10, LAB_PASS, 2 * corner) - model_value(10, LAB_ENTRY, 2 * corner);
    const int32_t fall = model_value(10, LAB_PASS, 2 * corner + 1) - model_value(10, LAB_ENTRY, 2 * corner + 1);
    lab_to_lab[4 * corner + 0] = lab_to_lab[4 * corner + 3] = rise;
    lab_to_lab[4 * corner + 2] = lab_to_lab[4 * corner + 1] = fall;
  }
  want[{labports[0]->get_id(), labports[1]->get_id()}] = lab_to_lab;
  EXPECT_EQ(skip_edges(h.netlist()), want);
  // Worked by hand: data 1 of adder 3 into unit 1's labport: half entry of adder 10 (40101 rise,
  // 40102 fall), data arc 10000 + 300 + 10, six ripple arcs; FR takes the rise value.
  const RBQ_EDGE* e = rbq_find_edge(h.netlist(), h.iterm_node(adder_id(s, 3), DATA + 1)->get_id(), labports[0]->get_id());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_FR), 40101 + 10312 + 6 * 12);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MAX, RBQ_RF), 40102 + 10311 + 6 * 11);
}

// Edge cases of chain shape, by the count of labports, deleted direct edges and skip edges.
TEST(CarrySkip, ChainShapes) {
  struct CASE {
    const char* what;
    uint32_t adders;
    int32_t first_position;
    size_t labports;
    uint32_t removed;
    size_t skip_edges;  // edges of the pass's type, two data inputs per adder
    const char* labport_name;
  } cases[] = {
      {"inside one half LAB", 10, 0, 0, 0, 0, nullptr},
      {"two units of one LAB", 12, 0, 0, 1, 20, nullptr},
      // Bottom half of LAB 10, then LAB 11 top: the labport is named after the first unit's
      // adder at position 9 (adder 9); walk from the bottom half only, one zero edge.
      {"bottom half then a new LAB", 15, 10, 1, 1, 20 + 1, "top|add|a9~labport"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    CHAIN_SHAPE s;
    s.adders = c.adders;
    s.first_position = c.first_position;
    CS_HOST h(design_of(s));
    h.build();
    const std::vector<RBQ_NODE*> labports = h.labports();
    ASSERT_EQ(labports.size(), c.labports);
    if (c.labport_name) {
      EXPECT_STREQ(labports[0]->get_string_name(), c.labport_name);
    }
    EXPECT_EQ(g_removed_edges, c.removed);
    std::vector<RBQ_NODE*> labport_of_unit(3, nullptr);
    if (c.labports) labport_of_unit[1] = labports[0];
    EXPECT_EQ(skip_edges(h.netlist()), expected_skip_edges(h, s, labport_of_unit));
    EXPECT_EQ(skip_edges(h.netlist()).size(), c.skip_edges);
    EXPECT_EQ(h.netlist().dangling_ids(), std::vector<std::string>{});
  }
}

// (source id, destination id) -> edge id of the pass's edges.
std::map<std::pair<uint32_t, uint32_t>, uint32_t> skip_edge_ids(RBQ_NETLIST& nl) {
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> ids;
  for (const auto& e : skip_edges(nl)) ids[e.first] = rbq_find_edge(nl, e.first.first, e.first.second)->get_id();
  return ids;
}

// A second run over a netlist that has the structure re-finds it and rewrites delays only: the
// same nodes and edges, and after a change of one model value exactly the edges that read it.
TEST(CarrySkip, UpdateRefindsTheStructureAndRewritesOnlyDelays) {
  const CHAIN_SHAPE s;
  for (uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    CS_HOST h(design_of(s));
    h.build();
    const std::vector<std::string> built = rbq_dump_lines(h.netlist(), "");
    const auto built_edges = skip_edges(h.netlist());
    const auto built_ids = skip_edge_ids(h.netlist());
    const uint64_t live = working_storage_live();

    // Nothing changed: the update, over every adder, leaves the dump as it was.
    for (uint32_t k = 0; k < s.adders; ++k) h.atom_vec().push_back(h.atom(adder_id(s, k)));
    h.run(ZEP_ENTRY_UPDATE, mode);
    EXPECT_EQ(rbq_dump_lines(h.netlist(), ""), built);
    EXPECT_EQ(working_storage_live(), live);
    EXPECT_EQ(g_removed_edges, 0u);

    // The LAB entry of adder 20 (maximum rise) moves by 7: the walks out of unit 1 into the
    // labport of LAB 11 start from it, in their RR and RF values; nothing else changes.
    h.design().timing_manager().get_timing_model(adder_id(s, 20))->set_delay(638, 637, 61, GUMB_NO_SELECTOR,
                                                                             model_value(20, LAB_ENTRY, 0) + 7);
    h.atom_vec().clear();
    h.run(ZEP_ENTRY_UPDATE, mode);
    EXPECT_EQ(skip_edge_ids(h.netlist()), built_ids);
    const auto updated = skip_edges(h.netlist());
    const uint32_t labport = h.labports()[0]->get_id();
    size_t changed = 0;
    for (const auto& b : built_edges) {
      VALUES want = b.second;
      const GNR_ATOM_ITERM* term = h.netlist().get_node_by_id(b.first.first)->get_iterm();
      const uint32_t adder = term ? term->get_my_node()->get_id() - s.first_atom_id : 0;
      if (term && b.first.second == labport && adder >= 10 && adder < 20) {
        want[0] += 7;  // RR
        want[1] += 7;  // RF
        ++changed;
      }
      EXPECT_EQ(updated.at(b.first), want) << b.first.first << "->" << b.first.second;
    }
    EXPECT_EQ(changed, 20u);
    // Every line but those of the 20 edges is the line of the build.
    const std::vector<std::string> after = rbq_dump_lines(h.netlist(), "");
    ASSERT_EQ(after.size(), built.size());
    size_t differing = 0;
    for (size_t i = 0; i < after.size(); ++i) differing += after[i] != built[i];
    EXPECT_EQ(differing, 20u);
  }
}

// Slower data arcs of adder k: every value of its first data input's arcs up by 5 ps.
void slow_down_adder(FX_DESIGN& d, const CHAIN_SHAPE& s, uint32_t k) {
  GUMB_MANAGER& tm = d.timing_manager();
  std::vector<GUMB_TIMING_EDGE_ARC> arcs;
  tm.get_timing_edge_arcs(adder_id(s, k), arcs);
  tm.remove_atom(adder_id(s, k));
  tm.set_bcm_flow_supported(adder_id(s, k), true);
  for (GUMB_TIMING_EDGE_ARC a : arcs) {
    if (a.src.type == DATA)
      for (float& v : a.delays) v += 5e-12f;
    tm.add_timing_edge_arc(adder_id(s, k), a);
  }
  add_adder_model(d, s, k);
}

// An incremental rebuild of one adder (its data arcs changed) ends with the netlist a fresh build
// of the changed design makes: at a unit's middle, at position 9 (the labport's adder), at position
// 0 of a unit that opens a LAB and of one that does not, and the chain's last adder.
TEST(CarrySkip, IncrementalRebuildOfOneAdderEqualsAFreshBuild) {
  const CHAIN_SHAPE s;
  for (uint32_t k : {5u, 19u, 20u, 30u, 44u}) {
    SCOPED_TRACE(k);
    std::vector<std::string> rebuilt;
    {
      CS_HOST h(design_of(s));
      h.build();
      slow_down_adder(h.design(), s, k);
      h.atom_ids() = {adder_id(s, k)};
      EXPECT_EQ(zep_internal_error_of([&] { h.run(ZEP_ENTRY_REBUILD, 1); }), "");
      EXPECT_EQ(h.netlist().dangling_ids(), std::vector<std::string>{});
      rebuilt = zep_netlist_shape(h.netlist());
    }
    CS_HOST fresh(design_of(s));
    slow_down_adder(fresh.design(), s, k);
    fresh.build();
    EXPECT_EQ(differences(rebuilt, zep_netlist_shape(fresh.netlist())), std::vector<std::string>{});
  }
}

// Designs the pass leaves alone, without a message: the same netlist as with the switch off.
TEST(CarrySkip, DesignsLeftAlone) {
  struct CASE {
    const char* what;
    std::function<void(FX_DESIGN&, const CHAIN_SHAPE&)> edit;
    uint32_t family;
  } cases[] = {
      {"another device family", [](FX_DESIGN&, const CHAIN_SHAPE&) {}, 7},
      {"adders not placed", [](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         for (uint32_t k = 0; k < s.adders; ++k) d.netlist().get_atom(adder_id(s, k))->set_location_index(DEV_ILLEGAL_GLOBAL_ID);
       }, 48},
      {"an atom without bit 46", [](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         GNR_ATOM_NODE* sink = d.netlist().create_atom(sink_id(s, s.adders) + 1, SINK_TYPE);
         (void)sink;
       }, 48},
      {"every adder at z 0", [](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         for (uint32_t k = 0; k < s.adders; ++k) {
           DEV_LOCATION loc;
           loc.set_component(DEV_LOCATION_X_QUAD, s.x_quad);
           loc.set_component(DEV_LOCATION_Y, 10 + static_cast<int32_t>(k));
           loc.set_component(DEV_LOCATION_SUB_LOC, 0);
           d.set_location(LOCATION_BASE + k, loc);
         }
       }, 48},
      {"two adders in a row share their z", [](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         DEV_LOCATION loc;
         loc.set_component(DEV_LOCATION_X_QUAD, s.x_quad);
         loc.set_component(DEV_LOCATION_Y, y_of(s, 0));
         loc.set_component(DEV_LOCATION_SUB_LOC, z_of(s, 0));
         d.set_location(LOCATION_BASE + 1, loc);
       }, 48},
      {"an adder without routing element", [](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         d.netlist().get_atom(adder_id(s, 30))->set_routing_element(nullptr);
       }, 48},
  };
  const CHAIN_SHAPE s;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> dumps[2];
    for (int on = 0; on < 2; ++on) {
      auto design = design_of(s);
      design->set_family(c.family);
      c.edit(*design, s);
      design->set_switch("do_carry_skip_post_processing", on ? "on" : "off");
      CS_HOST h(std::move(design));
      EXPECT_EQ(zep_internal_error_of([&] { h.build(); }), "");
      dumps[on] = rbq_dump_lines(h.netlist(), "");
      EXPECT_TRUE(h.labports().empty());
    }
    EXPECT_EQ(dumps[1], dumps[0]);
  }
  // Without the routing-element netlist (the chip entry has none) the pass returns as well.
  CS_HOST h(design_of(s));
  h.design().facade().get_db_cmp_entry()->get_db_entries()->get_chip_db_entry()->set_re_netlist(nullptr);
  h.build();
  EXPECT_TRUE(h.labports().empty());
  EXPECT_TRUE(skip_edges(h.netlist()).empty());
}

// The internal errors of inconsistent device data or chains, each text exact, and nothing of the
// call's tracked memory left behind.
TEST(CarrySkip, ErrorTexts) {
  struct CASE {
    std::function<void(FX_DESIGN&, const CHAIN_SHAPE&)> edit;
    const char* error;
  } cases[] = {
      {[](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         DEV_LOCATION loc;
         loc.set_component(DEV_LOCATION_X_QUAD, s.x_quad + 1);
         loc.set_component(DEV_LOCATION_Y, y_of(s, 30));
         loc.set_component(DEV_LOCATION_SUB_LOC, z_of(s, 30));
         d.set_location(LOCATION_BASE + 30, loc);
       }, "cur_x_quad == x_quad"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE&) { d.set_device_int(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM, 16); },
       "result == DEV_LOCATION_SUB_LOC || result == DEV_LOCATION_Z"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE&) { d.set_device_int(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM, DEV_LOCATION_Z); },
       "basic_info->get_location_by_enum( result ) != 0"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE&) { d.set_die_data_state(DEV_DIE_INFO_TYPE_PLACE, DEV_DIE_DATA_ABSENT); },
       "dev_die_info->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE)"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         d.timing_manager().get_timing_model(adder_id(s, 20))->set_delay(638, 637, 168, 60, LQR_ILLEGAL_DELAY);
       }, "min_ff_delay != LQR_ILLEGAL_DELAY"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         d.timing_manager().get_timing_model(adder_id(s, 30))->set_delay(638, 645, 61, GUMB_NO_SELECTOR, LQR_ILLEGAL_DELAY);
       }, "max_rr_delay != LQR_ILLEGAL_DELAY"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         // An adder at a position the chain does not reach: position 9 moves to 8 in LAB 10 bottom.
         DEV_LOCATION loc;
         loc.set_component(DEV_LOCATION_X_QUAD, s.x_quad);
         loc.set_component(DEV_LOCATION_Y, y_of(s, 19));
         loc.set_component(DEV_LOCATION_SUB_LOC, 30 + 3 * 8 + 2);  // adder 18 is at 30 + 3 * 8
         d.set_location(LOCATION_BASE + 19, loc);
       }, "source_adder == prev_unit.m_atom_nodes[MAX_ADDERS_PER_HALF_LAB-1]"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         DEV_LOCATION loc;
         loc.set_component(DEV_LOCATION_X_QUAD, s.x_quad);
         loc.set_component(DEV_LOCATION_Y, y_of(s, 12));
         loc.set_component(DEV_LOCATION_SUB_LOC, -3);  // half 0, sub -1
         d.set_location(LOCATION_BASE + 12, loc);
       }, "sub >= 0 && sub < MAX_ADDERS_PER_HALF_LAB"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         // A placed index the die has no location for.
         d.netlist().get_atom(adder_id(s, 7))->set_location_index(LOCATION_BASE + 999);
       }, "dev_location != NULL"},
      {[](FX_DESIGN& d, const CHAIN_SHAPE& s) {
         // The carry-out of adder 5 also drives a sink: it feeds more than the next carry-in.
         GNR_ATOM_NODE* extra = d.add_atom(sink_id(s, s.adders), SINK_TYPE, "top|extra");
         extra->set_bit(46);
         d.netlist().add_iterm(extra, static_cast<DB_INPUT_PORT_TYPE>(DATA), 0);
         d.connect(extra->get_id(), static_cast<DB_INPUT_PORT_TYPE>(DATA), 0, adder_id(s, 5),
                   static_cast<DB_OUTPUT_PORT_TYPE>(COUT), 0);
       }, "cout->get_last_fanout() == cin"},
  };
  const CHAIN_SHAPE s;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.error);
    auto design = design_of(s);
    c.edit(*design, s);
    CS_HOST h(std::move(design));
    const uint64_t live = working_storage_live();
    EXPECT_EQ(zep_internal_error_of([&] { h.build(); }), c.error);
    EXPECT_EQ(working_storage_live(), live);
  }
}

// A carry-in driven from outside the chain (an LCELL that is no carry-chain adder): the chain
// starts at the adder it drives, and the walks out of the first unit stop at that carry-in, so
// the driver's own data input gets no skip edge.
TEST(CarrySkip, CarryInDrivenFromOutsideTheChain) {
  const CHAIN_SHAPE s;
  auto design = design_of(s);
  GNR_ATOM_NETLIST& nl = design->netlist();
  const uint32_t driver_id = sink_id(s, s.adders), pad = driver_id + 1;
  GNR_ATOM_NODE* driver = design->add_atom(driver_id, ADDER_TYPE, "top|driver");
  driver->set_bit(46);
  nl.add_iterm(driver, static_cast<DB_INPUT_PORT_TYPE>(DATA), 0);
  nl.add_oterm(driver, static_cast<DB_OUTPUT_PORT_TYPE>(COUT), 0);
  GNR_ATOM_NODE* pad_atom = design->add_atom(pad, PAD_TYPE, "top|driver_pad");
  pad_atom->set_bit(46);
  nl.add_oterm(pad_atom, static_cast<DB_OUTPUT_PORT_TYPE>(PAD_OUT), 0);
  design->connect(driver_id, static_cast<DB_INPUT_PORT_TYPE>(DATA), 0, pad, static_cast<DB_OUTPUT_PORT_TYPE>(PAD_OUT), 0);
  GNR_ATOM_NODE* first = nl.get_atom(adder_id(s, 0));
  nl.add_iterm(first, static_cast<DB_INPUT_PORT_TYPE>(CIN), 0);
  design->connect(first->get_id(), static_cast<DB_INPUT_PORT_TYPE>(CIN), 0, driver_id, static_cast<DB_OUTPUT_PORT_TYPE>(COUT), 0);
  const int32_t ripple[4] = {ripple_max(0), ripple_max(1), ripple_max(2), ripple_max(3)};
  const int32_t ripple_low[4] = {ripple_min(0), ripple_min(1), ripple_min(2), ripple_min(3)};
  design->timing_manager().add_timing_edge_arc(first->get_id(), arc(CIN, COUT, ripple, ripple_low));
  const int32_t d_max[4] = {900, 901, 902, 903}, d_min[4] = {800, 801, 802, 803};
  design->timing_manager().set_bcm_flow_supported(driver_id, true);
  design->timing_manager().add_timing_edge_arc(driver_id, arc(DATA, COUT, d_max, d_min));

  CS_HOST h(std::move(design));
  EXPECT_EQ(zep_internal_error_of([&] { h.build(); }), "");
  const std::vector<RBQ_NODE*> labports = h.labports();
  ASSERT_EQ(labports.size(), 2u);
  std::vector<RBQ_NODE*> labport_of_unit = {nullptr, nullptr, labports[0], nullptr, labports[1]};
  auto want = expected_skip_edges(h, s, labport_of_unit);
  auto got = skip_edges(h.netlist());
  got.erase({labports[0]->get_id(), labports[1]->get_id()});  // the LAB-to-LAB edge, tested above
  EXPECT_EQ(got, want);
  const RBQ_NODE* driver_data = h.iterm_node(driver_id, DATA);
  ASSERT_NE(driver_data, nullptr);
  for (uint32_t id : driver_data->get_fanout_edges())
    EXPECT_NE(h.netlist().get_edge_by_id(id)->get_edge_type(), CIN);
}

// The delay walk on a netlist where a carry-in's incoming edge carries cell values (as an edge the
// host delays in its cell element would): that edge's values add to the path, and so does the
// skip adjustment of its source adder (skip minus ripple of maximum rise on RR and FR, of maximum
// fall on FF and RF). A zero maximum RR on the edge skips the adjustment.
struct WALK {
  std::unique_ptr<CS_HOST> h;
  RBQ_NODE* cout1 = nullptr;
  RBQ_NODE* cin1 = nullptr;
  RBQ_NODE* end = nullptr;
  RBQ_EDGE* carry = nullptr;  // adder 0's carry-out -> adder 1's carry-in
};
WALK two_adders() {
  CHAIN_SHAPE s;
  s.adders = 2;
  s.data_inputs = 1;
  WALK w;
  w.h = std::make_unique<CS_HOST>(make_design(s));
  w.h->build();
  RBQ_NETLIST& nl = w.h->netlist();
  w.cout1 = w.h->oterm_node(adder_id(s, 1), COUT);
  w.cin1 = w.h->iterm_node(adder_id(s, 1), CIN);
  w.carry = rbq_find_edge(nl, w.h->oterm_node(adder_id(s, 0), COUT)->get_id(), w.cin1->get_id());
  w.end = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  return w;
}
void set_cell(RBQ_EDGE* e, const int32_t (&max)[4], const int32_t (&min)[4]) {
  RBQ_DELAY_LOCK lock(e->get_delay());
  for (int k = 0; k < 4; ++k) {
    e->get_delay()->set_delay(RBQ_CELL, max[k], RBQ_MAX, RBQ_RR + k);  // RR RF FR FF
    e->get_delay()->set_delay(RBQ_CELL, min[k], RBQ_MIN, RBQ_RR + k);
  }
}
const CARRY_SKIP_DELAYS kStart = {{1000, 2000, 3000, 4000, 100, 200, 300, 400}};

TEST(CarrySkipWalk, CarryInCellDelaysAndTheSkipAdjustment) {
  struct CASE {
    int32_t carry_max_rr;
    VALUES from_adder_0;
  } cases[] = {
      // RR: 1000 + ripple 10 + carry 101 + (skip 80003 - ripple 70001) + data 10000.
      // RF: 2000 + 11 + 102 + (80006 - 70002) + 10001; FF: 3000 + 13 + 104 + 10004 + 10003;
      // FR: 4000 + 12 + 103 + 10002 + 10002; the minimum values without adjustment.
      {101, {21113, 22118, 23124, 24119, 5200, 5303, 5409, 5506}},
      {0, {1000 + 10 + 0 + 10000, 22118 - 10004, 23124 - 10004, 4000 + 12 + 103 + 10002, 5200, 5303, 5409, 5506}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.carry_max_rr);
    WALK w = two_adders();
    set_cell(w.carry, {c.carry_max_rr, 102, 103, 104}, {95, 96, 97, 98});
    zep_carry_skip_propagate_chain_delays(&w.h->netlist(), w.cout1, w.end, kStart, nullptr, 0, CARRY_SKIP_NEW_BUILD);
    const RBQ_NODE* data0 = w.h->iterm_node(1, DATA);
    const RBQ_NODE* data1 = w.h->iterm_node(2, DATA);
    const RBQ_EDGE* e0 = rbq_find_edge(w.h->netlist(), data0->get_id(), w.end->get_id());
    const RBQ_EDGE* e1 = rbq_find_edge(w.h->netlist(), data1->get_id(), w.end->get_id());
    ASSERT_NE(e0, nullptr);
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(values_of(e0), c.from_adder_0);
    // Adder 1's own data input: the start values plus its data arc (10100 + transition).
    EXPECT_EQ(values_of(e1), (VALUES{11100, 12101, 13103, 14102, 5200, 5301, 5403, 5502}));
    EXPECT_EQ(w.end->fanin_edges_size(), 2u);
  }
}

// The checks of the walk, each text exact and in order.
TEST(CarrySkipWalk, ErrorTexts) {
  struct CASE {
    int32_t max[4];
    int32_t min[4];
    const char* error;
  } cases[] = {
      {{101, 0, 103, 104}, {95, 96, 97, 98}, "max_rf_edge_delay != 0"},
      {{101, 102, 103, 0}, {95, 96, 97, 98}, "max_ff_edge_delay != 0"},
      {{101, 102, 0, 104}, {0, 96, 97, 98}, "max_fr_edge_delay != 0"},
      {{101, 102, 103, 104}, {0, 96, 97, 98}, "min_rr_edge_delay != 0"},
      {{101, 102, 103, 104}, {95, 0, 97, 0}, "min_rf_edge_delay != 0"},
      {{101, 102, 103, 104}, {95, 96, 97, 0}, "min_ff_edge_delay != 0"},
      {{101, 102, 103, 104}, {95, 96, 0, 98}, "min_fr_edge_delay != 0"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.error);
    WALK w = two_adders();
    set_cell(w.carry, c.max, c.min);
    EXPECT_EQ(zep_internal_error_of([&] {
                zep_carry_skip_propagate_chain_delays(&w.h->netlist(), w.cout1, w.end, kStart, nullptr, 0,
                                                      CARRY_SKIP_NEW_BUILD);
              }),
              c.error);
  }
  WALK w = two_adders();
  RBQ_NETLIST& nl = w.h->netlist();
  auto walk = [&](RBQ_NODE* from, RBQ_NODE* to, uint32_t depth) {
    return zep_internal_error_of(
        [&] { zep_carry_skip_propagate_chain_delays(&nl, from, to, kStart, nullptr, depth, CARRY_SKIP_NEW_BUILD); });
  };
  EXPECT_EQ(walk(nullptr, w.end, 0), "cur_node != NULL");
  EXPECT_EQ(walk(w.h->iterm_node(2, DATA), w.end, 22), "recursion_depth <= MAX_ADDERS_PER_HALF_LAB * 2 + 1");
  EXPECT_EQ(walk(w.h->iterm_node(2, DATA), w.end, 21), "");  // the deepest level a unit needs
  // No end node: a debug line naming the node the walk is at, and no edge.
  msg_clear_debug_lines();
  EXPECT_EQ(walk(w.cout1, nullptr, 0), "");
  ASSERT_FALSE(msg_debug_lines().empty());
  EXPECT_EQ(msg_debug_lines().back().text, "Could not find CIN node for \"top|add|a1\"");
  // An edge into the carry-in from a node of another output, or of no output term at all.
  const int32_t max[4] = {101, 102, 103, 104}, min[4] = {95, 96, 97, 98};
  RBQ_EDGE* from_sum = zep_carry_skip_create_edge(&nl, w.h->oterm_node(1, SUM), w.cin1, kStart);
  set_cell(from_sum, max, min);
  EXPECT_EQ(walk(w.cout1, w.end, 0), "otype == DB_CARRY_OUT");
  nl.delete_edge(from_sum);
  RBQ_EDGE* from_named = zep_carry_skip_create_edge(&nl, w.end, w.cin1, kStart);
  set_cell(from_named, max, min);
  EXPECT_EQ(walk(w.cout1, w.end, 0), "output != NULL");
}

}  // namespace
