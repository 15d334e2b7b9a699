// The build driver: the entry operations and their passes, the per-atom loop, the PLL pass, the
// walk over output and input terms with its pending list, the update-only and interconnect
// passes, the delay-cache step and the small operations the visit operations call for the walk.
#include <fstream>
#include <string>
#include <vector>

#include "cmp/cmp_facade.h"
#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_nrv/jov_nrv.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace {

// Atom bits the walk reads.
constexpr int ZEP_BIT_PIN_5 = 5;
constexpr int ZEP_BIT_PIN_6 = 6;
constexpr int ZEP_BIT_VIRTUAL_PIN = 41;

constexpr int32_t ZEP_INTERCONNECT_EDGE_TYPE = 9662;  // DB_MAX_INPUT_PORT_TYPE

bool is_pll_pass_type(int32_t type) {
  switch (type) {
    case 506: case 560: case 613: case 619: case 738: case 777:
      return true;
    default:
      return false;
  }
}

// Atom types whose first selected output term updates the whole atom.
bool update_stops_after_first_term(int32_t type) {
  switch (type) {
    case 15: case 16: case 17: case 19: case 20: case 23: case 24: case 25: case 262: case 289:
    case 298: case 320: case 338: case 339: case 340: case 346: case 351: case 352: case 363:
    case 364: case 366: case 367: case 368: case 369:
      return true;
    default:
      return false;
  }
}

// Atom types whose update stops after the first selected output term that has fanout.
bool update_stops_after_term_with_fanout(int32_t type) {
  switch (type) {
    case 9: case 253: case 258: case 283: case 300: case 305: case 336: case 350: case 353:
      return true;
    default:
      return false;
  }
}

// Whether the walk starts at this output term of the atom.
bool is_selected_oterm(const GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm) {
  if (atom->is_pin() && (atom->test_bit(ZEP_BIT_PIN_5) || atom->test_bit(ZEP_BIT_PIN_6))) return true;
  if (atom->bit_is_legal(ZEP_BIT_VIRTUAL_PIN) && atom->test_bit(ZEP_BIT_VIRTUAL_PIN)) return true;
  if (static_cast<int32_t>(atom->get_atom_type()) == 423) return true;
  return zep_is_connected(oterm);
}

bool enable_user_specified_auto_sdc_flow() {
  static const bool s_on = cfg_is_on("zep_enable_user_specified_auto_sdc_flow", false);
  return s_on;
}
bool dump_used_delays_on() {
  static const bool s_on = cfg_is_on("zep_dump_used_delays", false);
  return s_on;
}
bool bp_aware() {
  static const bool s_on = cfg_is_on("zep_bp_aware", false);
  return s_on;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry operations

void ZEP_RECURSIVE_VISITOR::build_rbq_netlist() {
  build_rbq_netlist_for_all_atoms();
  apply_user_auto_sdc_file();
  apply_wex_guard_band();
  build_rbq_re_hops();
  dump_used_delays();
  debug_dump_timing_graph_and_connectivity();
  rebuild_connectivity_hash();
  m_netlist->set_built(true);
}

void ZEP_RECURSIVE_VISITOR::rebuild_rbq_netlist() {
  rebuild_rbq_netlist_for_atoms();
  build_rbq_re_hops();
  dump_used_delays();
  m_netlist->set_built(true);
}

void ZEP_RECURSIVE_VISITOR::update_rbq_netlist() { update_rbq_netlist_for_atoms(); }

void ZEP_RECURSIVE_VISITOR::update_rbq_netlist_for_all_interconnects() {
  update_interconnect_delays();
  update_rbq_re_hops();
}

// ---------------------------------------------------------------------------------------------
// Passes

void ZEP_RECURSIVE_VISITOR::build_rbq_netlist_for_all_atoms() {
  NRV_PROFILER profiler("ZEP", "zep_build_rbq_netlist_for_all_atoms", 0xFFFFFFFF, true);
  ZEP_ATOM_VECTOR atoms;
  collect_atoms_of_full_build(atoms);
  build_or_update_rbq_netlist_for_atoms(&atoms);
  update_pll_timing_for_atoms(&m_pll_atoms);
}

void ZEP_RECURSIVE_VISITOR::collect_atoms_of_full_build(ZEP_ATOM_VECTOR& atoms) {
  ZEP_CHECK(m_atom_netlist != 0, "m_atom_netlist != 0");
  atoms.reserve(m_atom_netlist->size());
  for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
    if (*it) atoms.push_back(*it);
  }
  // At most one entry per input term of the design: the input-term table grows once, here,
  // instead of rehashing every entry at each step on the way.
  m_iterm_to_rbq_node_id_hash.reserve(static_cast<uint32_t>(m_atom_netlist->iterm_count()));
  // Terms already in the table (none in a fresh visitor) keep their entries: their bits are set.
  if (m_iterm_to_rbq_node_id_hash.empty()) size_iterm_entry_bits(m_atom_netlist->iterm_count());
}

void ZEP_RECURSIVE_VISITOR::debug_rebuild_share() const {
  const float changed = m_atom_id_vec ? static_cast<float>(m_atom_id_vec->size()) : 0.0f;
  const float total = m_atom_netlist ? static_cast<float>(m_atom_netlist->size()) : 0.0f;
  // An empty atom netlist has no finite share: it counts as 0 percent.
  const float share = total > 0.0f ? changed / total * 100.0f : 0.0f;
  const int32_t percent = share < 2147483520.0f ? static_cast<int32_t>(share) : INT32_MAX;
  zep_debug("Rebuilding %.0f / %.0f atoms in the atom_netlist (%d percent of atoms)",
            static_cast<double>(changed), static_cast<double>(total), percent);
}

void ZEP_RECURSIVE_VISITOR::rebuild_rbq_netlist_for_atoms() {
  NRV_PROFILER profiler("ZEP", "zep_rebuild_rbq_netlist_for_atoms", 0xFFFFFFFF, true);
  debug_rebuild_share();
  fill_atom_id_table();
  scan_atom_netlist();
  group_atom_ids();
  const uint32_t cycles_broken = m_netlist->remove_scc();
  add_removed_edges(cycles_broken);
  remove_changed_and_deleted_atoms();
  add_ids_to_revisit_set();
  refresh_oterm_rbq_node_ids();
  rebuild_iterm_node_hash();
  rebuild_changed_atoms();
  revisit_changed_iterms();
  // The per-atom loop of rebuild_changed_atoms ran the carry-skip pass before the inputs that
  // lost their driver were reconnected: the chains are complete only now.
  do_carry_skip_post_processing();
  condense_rbq_id_space();
  if (cycles_broken > 0) update_interconnect_delays();
  update_pll_timing_for_atoms(&m_pll_atoms);
  check_untainted_atoms();
}

void ZEP_RECURSIVE_VISITOR::build_or_update_rbq_netlist_for_atoms(ZEP_ATOM_VECTOR* atom_vec) {
  ZEP_CHECK(atom_vec != 0, "atom_vec != 0");
  const bool update_only = update_rbq_only();
  for (size_t i = 0; i < atom_vec->size(); ++i) {
    GNR_ATOM_NODE* atom = (*atom_vec)[i];
    if (!atom) continue;
    if (update_only) {
      update_atom_outputs(atom);
    } else {
      visit_atom_outputs(atom);
    }
    if (is_pll_pass_type(static_cast<int32_t>(atom->get_atom_type()))) {
      zep_debug("FFPLL: ZEP_RECURSIVE_VISITOR::build_or_update_rbq_netlist_for_atoms: add |%d| for post processing",
                static_cast<int>(atom->get_id()));
      m_pll_atoms.push_back(atom);
    }
    post_process_register_timing(atom);
  }
  add_clock_constraint_flow();
  do_carry_skip_post_processing();
}

void ZEP_RECURSIVE_VISITOR::update_pll_timing_for_atoms(ZEP_ATOM_VECTOR* atom_vec) {
  if (!atom_vec || atom_vec->empty()) return;
  for (size_t i = 0; i < atom_vec->size(); ++i) {
    GNR_ATOM_NODE* atom = (*atom_vec)[i];
    GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
    ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
    if (!gumb_manager->is_bcm_flow_supported(atom)) continue;
    switch (static_cast<int32_t>(atom->get_atom_type())) {
      case 506: case 613: case 738:
        zep_debug("TORVEXV_FFPLL: ZEP_RECURSIVE_VISITOR::update_pll_timing_for_atoms fpll_atom:|%d|",
                  static_cast<int>(atom->get_id()));
        update_quendov_pll_timing_for_atom(atom);
        break;
      case 560: case 619: case 777:
        zep_debug("TORVEXV_FFPLL: ZEP_RECURSIVE_VISITOR::update_pll_timing_for_atoms ccnt_atom:|%d|",
                  static_cast<int>(atom->get_id()));
        update_pll_output_counter_timing_for_atom(atom);
        break;
      default:
        ZEP_INTERNAL_ERROR("unknown atom for pll timing");
    }
  }
}

void ZEP_RECURSIVE_VISITOR::update_rbq_netlist_for_atoms() {
  if (swap_fast_slow_delay_cache()) return;
  build_or_update_rbq_netlist_for_atoms(m_atom_vec);
  update_pll_timing_for_atoms(&m_pll_atoms);
}

bool ZEP_RECURSIVE_VISITOR::swap_fast_slow_delay_cache() {
  ZEP_CHECK(m_netlist != 0, "m_netlist != 0");
  if (!m_delay_cache) return false;
  const bool enabled = m_netlist->is_rbq_fast_slow_delay_cache_enabled();
  const bool populated = m_netlist->is_rbq_fast_slow_delay_cache_populated();
  if (enabled && populated) {
    m_netlist->swap_rbq_fast_slow_edge_delays();
    return true;
  }
  if (enabled && !populated) m_netlist->populate_rbq_fast_slow_delay_cache();
  if (!GNR_ATOM_LUTMASK_CACHE::is_lutmask_cache_allocated()) init_lutmask_cache_for_sync_mode();
  return false;
}

void ZEP_RECURSIVE_VISITOR::update_interconnect_delays() {
  ZEP_CHECK(m_netlist != 0, "m_netlist != 0");
  const uint32_t table_size = m_netlist->node_table_size();
  for (uint32_t id = 0; id < table_size; ++id) {
    RBQ_NODE* node = m_netlist->get_node_by_id(id);
    if (!node) continue;
    RBQ_NODE_INFO* info = node->get_node_info();
    if (!info || !info->get_iterm()) continue;
    ZEP_CHECK(!node->is_keeper(), "!node->is_keeper()");
    for (RBQ_EDGE_ITER e = node->begin_fanin(); e != node->end_fanin(); ++e) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(*e);
      if (!edge) continue;
      GNR_ATOM_ITERM* iterm = info->get_iterm();
      ZEP_CHECK(iterm != 0, "iterm != 0");
      edge->get_delay()->set_delay_with_unateness(iterm);
    }
  }
}

void ZEP_RECURSIVE_VISITOR::apply_user_auto_sdc_file() {
  if (!enable_user_specified_auto_sdc_flow()) return;
  const char* name = cfg_get_value("zep_user_auto_sdc_file_with_rbq_node_id");
  // No name set is a file that cannot be opened.
  std::ifstream in;
  if (name) in.open(name);
  if (!name || !in.is_open()) {
    zep_debug("ASDC: Can't open user auto sdc file %s", name ? name : "");
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) m_netlist->add_auto_sdc_line(line);
  }
}

void ZEP_RECURSIVE_VISITOR::apply_wex_guard_band() {}

void ZEP_RECURSIVE_VISITOR::dump_used_delays() {
  if (!dump_used_delays_on()) return;
  RBQ_DELAY_OBSERVER* observer = RBQ_DELAY_OBSERVER::get_delay_observer();
  ZEP_CHECK(observer != 0, "observer != 0");
  observer->dump_delays_to_file(zep_debug_file_path(m_facade, ".delays").c_str());
}

// ---------------------------------------------------------------------------------------------
// The walk

void ZEP_RECURSIVE_VISITOR::visit_atom_outputs(GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom != 0, "atom != 0");
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!oterm) continue;
    if (is_selected_oterm(atom, oterm)) visit_oterm(oterm);
  }
}

void ZEP_RECURSIVE_VISITOR::update_atom_outputs(GNR_ATOM_NODE* atom) {
  ZEP_CHECK(update_rbq_only(), "update_rbq_only()");
  ZEP_CHECK(atom != 0, "atom != 0");
  const int32_t type = static_cast<int32_t>(atom->get_atom_type());
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!oterm || !is_selected_oterm(atom, oterm)) continue;
    visit_oterm(oterm);
    if (update_stops_after_first_term(type)) return;
    if (update_stops_after_term_with_fanout(type) && oterm->has_fanout()) return;
  }
}

void ZEP_RECURSIVE_VISITOR::visit_oterm(GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(oterm != 0, "oterm != 0");
  GNR_ATOM_NODE* atom = oterm->get_my_node();
  ZEP_CHECK(atom != 0, "atom != 0");
  visit_atom(atom, oterm, nullptr);
  if (update_rbq_only()) return;
  visit_pending_iterms();
}

void ZEP_RECURSIVE_VISITOR::visit_pending_iterms() {
  // Last in, first out; entries queued by these visits join the same loop.
  while (!m_pending_iterms.empty()) {
    const ZEP_VISITOR_INFO entry = m_pending_iterms.back();
    m_pending_iterms.pop_back();
    visit_iterm(entry.iterm, entry.cell_edge, entry.assert_mode);
  }
}

void ZEP_RECURSIVE_VISITOR::push_pending_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* cell_edge,
                                               bool assert_mode) {
  // Its visit looks the term up in the input-term table: the table's memory is fetched now.
  m_iterm_to_rbq_node_id_hash.prefetch(iterm);
  m_pending_iterms.push_back(ZEP_VISITOR_INFO{iterm, cell_edge, assert_mode});
}

namespace {

// The input term's node takes the cell edge into its fanout group and becomes its source. In a
// family without unateness, an edge into a register clocked by the inverted clock is negative.
void attach_cell_edge(RBQ_NETLIST* netlist, RBQ_NODE* node, RBQ_EDGE* cell_edge) {
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(cell_edge, node);
  if (!RBQ_DELAY::family_doesnt_support_unateness()) return;
  const uint32_t dst_id = cell_edge->get_dst_node_id();
  if (dst_id == RBQ_NO_ID || dst_id >= netlist->node_table_size()) return;
  RBQ_NODE* dst = netlist->get_node_by_id(dst_id);
  if (!dst || !dst->test_flag(RBQ_NODE_FLAG_INVERTED_CLOCK)) return;
  RBQ_DELAY_LOCK lock(cell_edge->get_delay());
  cell_edge->get_delay()->set_unateness(RBQ_CELL, RBQ_NEG_UNATE);
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::visit_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* cell_edge,
                                        bool assert_mode) {
  ZEP_CHECK(iterm != 0, "iterm != 0");
  GNR_ATOM_OTERM* source = iterm->get_source();
  if (!source) return;

  RBQ_NODE* node = get_rbq_node_from_iterm(iterm);
  if (!node) {
    node = create_ipin_node_for_iterm(iterm, assert_mode);
    if (cell_edge) attach_cell_edge(m_netlist, node, cell_edge);
  } else if (cell_edge) {
    attach_cell_edge(m_netlist, node, cell_edge);
    return;
  }

  // The interconnect edge from the source into the input term's node.
  RBQ_EDGE* edge = create_edge(ZEP_INTERCONNECT_EDGE_TYPE);
  edge->get_delay()->set_delay_with_unateness(iterm);
  wire_edge_to_destination(edge, node, ZEP_FANIN_SYNCH);
  if (update_rbq_only()) return;
  GNR_ATOM_NODE* atom = source->get_my_node();
  ZEP_CHECK(atom != 0, "atom != 0");
  visit_atom(atom, source, edge);
}

bool ZEP_RECURSIVE_VISITOR::update_rbq_only() { return m_sync_mode == 2 || m_sync_mode == 3; }

// ---------------------------------------------------------------------------------------------
// Connectivity, user options, gcd

// An output term without fanout that feeds a boundary port, with `zep_bp_aware` on.
bool zep_is_connected_by_boundary_port(const GNR_ATOM_OTERM* oterm) {
  const bool aware = bp_aware();
  if (!oterm) return false;
  BPM_BOUNDARY_PORT_MANAGER* manager = zep_boundary_port_manager();
  if (!aware || !manager || manager->get_port_index(oterm) == 0xFFFFFFFFu) return false;
  const GNR_ATOM_NODE* atom = oterm->get_my_node();
  const MZO_INSTANCE_NAME* iname = oterm->get_instance_name();
  zep_debug("KVR: treating oterm %s on atom %d as connected due to BP fanout (%s)",
            atom ? atom->get_oport_type_name(oterm->get_any_usage_as()) : "",
            atom ? static_cast<int>(atom->get_id()) : -1, iname ? iname->get_short_hpath() : "");
  return true;
}

namespace {

// A node's instance name: the one its info keeps, else the one of its instance-name id (a node
// bound to a term keeps only the id of the term's name).
MZO_INSTANCE_NAME* instance_name_of(const RBQ_NODE* node) {
  const STA_NODE_INFO* info = dynamic_cast<const STA_NODE_INFO*>(node->get_node_info());
  if (!info) return nullptr;
  if (info->get_iname()) return info->get_iname();
  const MZO_NAME_MGR* names = MZO_NAME_MGR::get_current();
  return names && info->get_iname_id() > 0 ? names->find_by_id(info->get_iname_id()) : nullptr;
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::apply_user_edge_options(RBQ_EDGE* edge) {
  if (!edge) return;
  RBQ_NODE* source_node = m_netlist->get_node_by_id(edge->get_src_node_id());
  ZEP_CHECK(source_node != NULL, "source_node != NULL");
  const MZO_INSTANCE_NAME* source_iname = instance_name_of(source_node);

  RBQ_NODE* dest_node = m_netlist->get_node_by_id(edge->get_dst_node_id());
  ZEP_CHECK(dest_node != NULL, "dest_node != NULL");
  const MZO_INSTANCE_NAME* dest_iname = instance_name_of(dest_node);
  ZEP_CHECK(dest_iname != NULL, "dest_iname != NULL");

  std::vector<MZO_BOOL_OPTION*> options;
  MZO_BOOL_OPTION::get_multi_bool_options(dest_iname, 183, options, 0);
  MZO_BOOL_OPTION* found = nullptr;
  for (MZO_BOOL_OPTION* option : options) {
    if (option && option->cast_source_to_iname() == source_iname) {
      found = option;
      break;
    }
  }
  if (!found || found->get_value()) {
    edge->set_flag(RBQ_EDGE_FLAG_USER_OPTION);
  } else {
    found->get_assignment()->set_flag(1, nullptr);
  }
}

// Euclid's algorithm: the same results as repeated subtraction, in few steps for any input.
uint32_t ZEP_RECURSIVE_VISITOR::gcd(uint32_t a, uint32_t b) {
  if (a == 0 || b == 0) return 0;
  while (b != 0) {
    const uint32_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// ---------------------------------------------------------------------------------------------
// Steps of other parts of the library, with the early-outs under which they do nothing; past
// them, a step not built yet reports that it is not built where its real work would start.

bool ZEP_RECURSIVE_VISITOR::is_re_hop_supported() {
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  if (!gumb_manager) ZEP_INTERNAL_ERROR("Timing Database doesn't exist");
  if (gumb_manager->get_timing_database_state() == 0) return false;
  if (!m_atom_netlist) return false;
  const GNR_ATOM_NODE* first = nullptr;
  for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
    if (*it) {
      first = *it;
      break;
    }
  }
  if (!first || !first->get_routing_element()) return false;
  return DEV_FAMILY_MANAGER::test_trait_of(m_netlist->get_family(), 131);
}

