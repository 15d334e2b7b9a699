// Helpers of the visitor suites: one call's worth of host state (an installed design, a timing
// netlist, a memory segment and the argument block that names them) and the text of the
// internal error a call reports.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_call_args.h"
#include "zep_recursive_visitor.h"

// The host side of one call. The design is built in code (`design()`) or loaded from text, and
// installed so that the process-wide calls answer from it.
class ZEP_TEST_HOST {
 public:
  explicit ZEP_TEST_HOST(int32_t family = 7, uint32_t sync_mode = 0) {
    auto design = std::make_unique<FX_DESIGN>();
    design->set_family(family);
    design->set_sync_mode(sync_mode);
    m_design = fx_install_design(std::move(design));
    refill();
  }
  // A design from .fx text.
  explicit ZEP_TEST_HOST(const char* fx_text) {
    std::string error;
    auto design = fx_load_text(fx_text, "test.fx", &error, ZEP_FIXTURE_DIR);
    EXPECT_TRUE(design) << error;
    if (!design) design = std::make_unique<FX_DESIGN>();
    m_design = fx_install_design(std::move(design));
    refill();
  }
  ~ZEP_TEST_HOST() { fx_install_design(nullptr); }

  ZEP_TEST_HOST(const ZEP_TEST_HOST&) = delete;
  ZEP_TEST_HOST& operator=(const ZEP_TEST_HOST&) = delete;

  FX_DESIGN& design() { return *m_design; }
  RBQ_NETLIST& netlist() { return m_netlist; }
  MEM_SEGMENT& segment() { return m_segment; }
  // The argument block as the design fills it, with this host's netlist and segment.
  ZEP_CALL_ARGS& args() { return m_args; }

  // Fills the argument block again from the design (after the design changed).
  void refill() {
    m_args = ZEP_CALL_ARGS{};
    m_design->fill_call_args(m_args);
    m_args.netlist = &m_netlist;
    m_args.segment = &m_segment;
    m_netlist.set_family(m_design->netlist_family());
  }

 private:
  FX_DESIGN* m_design = nullptr;
  // The segment outlives the netlist: node delays the netlist owns live in it.
  MEM_SEGMENT m_segment;
  RBQ_NETLIST m_netlist;
  ZEP_CALL_ARGS m_args{};
};

// A visitor for driving the base class: visit_atom records each visit and runs an optional hook
// instead of the dispatch; input-term nodes are plain combinational nodes bound to their term.
// The fields the suites read are public here.
class ZEP_TEST_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit ZEP_TEST_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}

  struct VISIT {
    uint32_t atom_id;
    GNR_ATOM_OTERM* oterm;
    RBQ_EDGE* edge;
  };
  std::vector<VISIT> visits;
  std::function<void(ZEP_TEST_VISITOR&, GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*)> on_visit;
  std::vector<std::string> calls;  // passes and steps in the order they ran
  std::vector<uint32_t> register_timing_atoms;

  void visit_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    visits.push_back({atom->get_id(), oterm, edge});
    if (on_visit) on_visit(*this, atom, oterm, edge);
  }
  RBQ_NODE* get_rbq_node_from_iterm(GNR_ATOM_ITERM* iterm) override {
    return m_netlist->get_rbq_node_from_iterm(iterm);
  }
  RBQ_NODE* create_ipin_node_for_iterm(GNR_ATOM_ITERM* iterm, bool) override {
    return m_netlist->create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, iterm));
  }
  bool post_process_register_timing(GNR_ATOM_NODE* atom) override {
    register_timing_atoms.push_back(atom->get_id());
    return ZEP_RECURSIVE_VISITOR::post_process_register_timing(atom);
  }
  void build_rbq_netlist_for_all_atoms() override {
    calls.push_back("build_rbq_netlist_for_all_atoms");
    ZEP_RECURSIVE_VISITOR::build_rbq_netlist_for_all_atoms();
  }
  void build_or_update_rbq_netlist_for_atoms(ZEP_ATOM_VECTOR* atoms) override {
    calls.push_back("build_or_update_rbq_netlist_for_atoms");
    ZEP_RECURSIVE_VISITOR::build_or_update_rbq_netlist_for_atoms(atoms);
  }
  void update_pll_timing_for_atoms(ZEP_ATOM_VECTOR* atoms) override {
    calls.push_back("update_pll_timing_for_atoms");
    ZEP_RECURSIVE_VISITOR::update_pll_timing_for_atoms(atoms);
  }
  void add_clock_constraint_flow() override {
    calls.push_back("add_clock_constraint_flow");
    ZEP_RECURSIVE_VISITOR::add_clock_constraint_flow();
  }
  void apply_user_auto_sdc_file() override {
    calls.push_back("apply_user_auto_sdc_file");
    ZEP_RECURSIVE_VISITOR::apply_user_auto_sdc_file();
  }
  void apply_wex_guard_band() override {
    calls.push_back("apply_wex_guard_band");
    ZEP_RECURSIVE_VISITOR::apply_wex_guard_band();
  }
  void build_rbq_re_hops() override {
    calls.push_back("build_rbq_re_hops");
    ZEP_RECURSIVE_VISITOR::build_rbq_re_hops();
  }
  void dump_used_delays() override {
    calls.push_back("dump_used_delays");
    ZEP_RECURSIVE_VISITOR::dump_used_delays();
  }
  void rebuild_connectivity_hash() override {
    calls.push_back("rebuild_connectivity_hash");
    ZEP_RECURSIVE_VISITOR::rebuild_connectivity_hash();
  }
  void update_interconnect_delays() override {
    calls.push_back("update_interconnect_delays");
    ZEP_RECURSIVE_VISITOR::update_interconnect_delays();
  }

  using ZEP_RECURSIVE_VISITOR::m_atom_of_id;
  using ZEP_RECURSIVE_VISITOR::m_check_consistency;
  using ZEP_RECURSIVE_VISITOR::m_check_delay_legality;
  using ZEP_RECURSIVE_VISITOR::m_clock_constraint_atoms;
  using ZEP_RECURSIVE_VISITOR::m_config_arc_flag_1;
  using ZEP_RECURSIVE_VISITOR::m_config_arc_flag_2;
  using ZEP_RECURSIVE_VISITOR::m_cut_util;
  using ZEP_RECURSIVE_VISITOR::m_family;
  using ZEP_RECURSIVE_VISITOR::m_pending_iterms;
  using ZEP_RECURSIVE_VISITOR::m_pll_atoms;
  using ZEP_RECURSIVE_VISITOR::m_time_borrowing;
  using ZEP_RECURSIVE_VISITOR::m_touched_nodes;
  using ZEP_RECURSIVE_VISITOR::m_uses_new_vke;
  using ZEP_RECURSIVE_VISITOR::m_wuh_interface;
};

// The cell element of a delay: its eight values (maximum, then minimum, of transitions RR RF FR
// FF) and its unateness, read by the own-element rule (what the library reads) or as stored.
struct ZEP_CELL {
  int32_t max[4];
  int32_t min[4];
  int32_t unateness;
  bool operator==(const ZEP_CELL&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ZEP_CELL& c) {
  os << "max{" << c.max[0] << "," << c.max[1] << "," << c.max[2] << "," << c.max[3] << "} min{" << c.min[0] << ","
     << c.min[1] << "," << c.min[2] << "," << c.min[3] << "} u=" << c.unateness;
  return os;
}

enum ZEP_UNATENESS_READ : uint8_t { ZEP_UNATENESS_OF_CELL, ZEP_STORED_UNATENESS };

// The one reader of a delay's cell values in the suites.
inline ZEP_CELL zep_cell_of(const RBQ_DELAY* delay, ZEP_UNATENESS_READ read = ZEP_UNATENESS_OF_CELL) {
  ZEP_CELL c{};
  for (int k = 0; k < 4; ++k) {
    c.max[k] = delay->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR + k);
    c.min[k] = delay->get_delay(RBQ_CELL, RBQ_MIN, RBQ_RR + k);
  }
  c.unateness = read == ZEP_STORED_UNATENESS ? delay->get_stored_unateness(RBQ_CELL) : delay->get_unateness(RBQ_CELL);
  return c;
}

// The text of the internal error `call` reports, "" when it reports none. Every suite of the
// library catches its reports with this one.
template <typename F>
std::string zep_internal_error_of(F&& call) {
  try {
    call();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.module(), "ZEP");
    return e.text();
  }
  return "";
}
