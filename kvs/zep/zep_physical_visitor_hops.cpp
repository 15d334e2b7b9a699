// Routing-element hops of the physical visitor: for every edge from an output-term node to an
// input-term node, the chain of routing elements the atom timing manager names, as hops shared
// by the edges that leave through the same sequence, in the CCPP manager, the crosstalk manager
// or both as the manager's usage says; and their delay refresh.
#include <string>
#include <utility>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_nrv/jov_nrv.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_hash_lite_sys.h"
#include "vke_dev/vke_dev.h"
#include "zep_check.h"
#include "zep_physical_visitor.h"

namespace {

constexpr int32_t ZEP_RE_HOP_TRAIT = 131;
// Has two roles: in a hop key it stands for "no previous element", and on a hop it means no
// element has been set yet. The delay update takes the second meaning as a sign that the table
// can't be refreshed in place.
constexpr uint32_t ZEP_NO_RE_GID = 0xFFFFFFFFu;
constexpr int32_t ZEP_NO_INPUT_PORT_TYPE = 9662;  // DB_MAX_INPUT_PORT_TYPE


// The setting is read on the first call and kept in a static, so a later change to it has no
// effect in the same process.
bool enable_rbq_re_hops() {
  static const bool s_on = cfg_is_on("ZEP_ENABLE_RBQ_RE_HOPS", true);
  return s_on;
}

[[noreturn]] void unknown_usage() { ZEP_INTERNAL_ERROR("Unknown RBQ_RE_HOP usage"); }

// Runs when a hop first enters a manager, so the edge recorded here is the one that brought it in.
// The map entry lets later edges in the same build find the hop instead of creating another.
void register_hop(RBQ_RE_HOP_MANAGER* mgr, RE_HOP_MAP& map, const RE_HOP_KEY& key, RBQ_RE_HOP* hop, RBQ_EDGE* edge) {
  mgr->insert_re_hop_for_id(hop->get_id(), hop);
  mgr->insert_edge_for_re_hop(hop, edge);
  map[key] = hop;
}

// Refills a hop's four delays for its element.
void fill_hop_delays(GUMB_MANAGER* gumb_manager, RBQ_RE_HOP* hop, const GNR_ATOM_ITERM* iterm) {
  int32_t* d = hop->get_delays();
  // The delay call needs somewhere to put this value, but hops don't keep it.
  int32_t unateness = 0;
  gumb_manager->get_re_hop_delays(hop->get_re_gid(), iterm, ZEP_NO_INPUT_PORT_TYPE, 0, 0, &d[0], &d[1], &d[2], &d[3],
                                  &unateness);
}

}  // namespace

// A missing timing manager is an error, while a manager that reports its database missing just
// means no hops. The netlist is dereferenced here, so callers check it first.
bool ZEP_PHYSICAL_VISITOR::is_re_hop_supported() {
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  if (!gumb_manager) ZEP_INTERNAL_ERROR("Timing Database doesn't exist");
  if (gumb_manager->is_timing_database_missing()) return false;
  return DEV_FAMILY_MANAGER::test_trait_of(m_netlist->get_family(), ZEP_RE_HOP_TRAIT);
}

// A full rebuild, not an increment. When hops are switched off or unsupported it returns before
// the deletion below, leaving both managers as they were.
void ZEP_PHYSICAL_VISITOR::build_rbq_re_hops() {
  NRV_PROFILER profiler("ZEP", "zep_build_rbq_re_hops", 0xFFFFFFFF, true);
  if (!enable_rbq_re_hops()) return;
  if (!m_netlist) ZEP_INTERNAL_ERROR("RBQ_NETLIST is empty");
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  if (!gumb_manager) ZEP_INTERNAL_ERROR("Timing Database doesn't exist");
  if (!is_re_hop_supported()) return;

  RBQ_RE_HOP_DB_MANAGER* re_hop_db = m_netlist->get_re_hop_db_manager();
  ZEP_CHECK(re_hop_db != 0, "re_hop_db != 0");
  // The maps outlive the node loop, so edges from different nodes can share hops. They start
  // empty, which is why both managers are emptied as well before anything is registered.
  RE_HOP_MAPS maps{re_hop_db, RE_HOP_MAP(), RE_HOP_MAP()};
  re_hop_db->get_ccpp_manager()->delete_all_re_hops();
  re_hop_db->get_crosstalk_manager()->delete_all_re_hops();

  std::vector<uint32_t> path;
  const uint32_t node_count = m_netlist->node_table_size();
  for (uint32_t node_id = 0; node_id < node_count; ++node_id) {
    RBQ_NODE* node = m_netlist->get_node_by_id(node_id);
    GNR_ATOM_OTERM* oterm = node && node->get_node_info() ? node->get_node_info()->get_oterm() : nullptr;
    if (!oterm) continue;
    for (uint32_t edge_id : node->get_fanout_edges()) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(edge_id);
      RBQ_NODE* dst = edge ? edge->get_dst_node() : nullptr;
      GNR_ATOM_ITERM* iterm = dst && dst->get_node_info() ? dst->get_node_info()->get_iterm() : nullptr;
      if (!iterm) continue;
      int usage = RBQ_RE_HOP_USAGE_INVALID;
      const int n = gumb_manager->get_re_hop_data(oterm, iterm, &usage, m_tdc_mode, &path);
      // An edge with no routing elements simply gets no hop. This test comes before the usage
      // check, so an invalid usage matters only when there are hops to build.
      if (n <= 0) continue;
      if (usage == RBQ_RE_HOP_USAGE_INVALID) ZEP_INTERNAL_ERROR("rbq_re_hop_usage != RBQ_RE_HOP_USAGE_INVALID");
      // The count may not reach past the path the manager gave.
      ZEP_CHECK(static_cast<size_t>(n) <= path.size(), "rbq_re_hop_count <= rbq_re_hop_path.size()");
      build_edge_re_hops(maps, edge, iterm, usage, path, static_cast<size_t>(n));
    }
  }
  dump_rbq_re_hops();
}

// Walks the path from the driver end, reusing or creating one hop per element. With path {7, 5, 9}
// and n = 2 it visits 9 and then 5, under keys (none, 9) and (9, 5), and ignores 7. A later edge
// with path {4, 5, 9} and n = 3 finds both hops and creates only (5, 4).
void ZEP_PHYSICAL_VISITOR::build_edge_re_hops(RE_HOP_MAPS& maps, RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm, int usage,
                                              const std::vector<uint32_t>& path, size_t n) {
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  RBQ_RE_HOP_MANAGER* ccpp_mgr = maps.db->get_ccpp_manager();
  RBQ_RE_HOP_MANAGER* crosstalk_mgr = maps.db->get_crosstalk_manager();
  RBQ_RE_HOP* prev = nullptr;
  // The last n entries, from the last one (nearest the driver) back.
  for (size_t k = 0; k < n; ++k) {
    const uint32_t gid = path[path.size() - 1 - k];
    // The key includes the element before, so one element entered from two different neighbours
    // gets two hops.
    const RE_HOP_KEY key{prev ? prev->get_re_gid() : ZEP_NO_RE_GID, gid};
    auto ccpp_it = maps.ccpp.find(key);
    auto crosstalk_it = maps.crosstalk.find(key);
    RBQ_RE_HOP* const* in_ccpp = ccpp_it != maps.ccpp.end() ? &ccpp_it.value() : nullptr;
    RBQ_RE_HOP* const* in_crosstalk = crosstalk_it != maps.crosstalk.end() ? &crosstalk_it.value() : nullptr;
    RBQ_RE_HOP* hop = nullptr;
    if (in_ccpp && in_crosstalk) {
      // A hop used by both managers is one object registered twice, so the two maps must give the
      // same pointer.
      if (*in_ccpp != *in_crosstalk) ZEP_INTERNAL_ERROR("ccpp_re_hop_iter->second == crosstalk_re_hop_iter->second");
      hop = *in_ccpp;
    } else if (in_ccpp) {
      ZEP_INTERNAL_ERROR("RBQ_RE_HOP cannot exist only in CCPP Mgr and not Xtalk Mgr");
    } else if (in_crosstalk) {
      hop = *in_crosstalk;
      if (usage == RBQ_RE_HOP_USAGE_CCPP) {
        ZEP_INTERNAL_ERROR("CCPP RBQ_RE_HOP already used for Xtalk");
      } else if (usage == RBQ_RE_HOP_USAGE_BOTH) {
        // The existing crosstalk hop is added to the CCPP manager rather than copied, which keeps
        // the pointer equality checked above.
        register_hop(ccpp_mgr, maps.ccpp, key, hop, edge);
      } else if (usage != RBQ_RE_HOP_USAGE_XTALK) {
        unknown_usage();
      }
    } else {
      // The hop starts with placeholder values. Its element must be set before the delays are
      // filled, because the fill reads the element from the hop.
      hop = maps.db->create_re_hop(nullptr, -1, ZEP_NO_RE_GID, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY,
                                   RBQ_ILLEGAL_DELAY);
      ZEP_CHECK(hop != 0, "hop != 0");
      hop->set_prev(prev);
      hop->set_re_gid(gid);
      fill_hop_delays(gumb_manager, hop, iterm);
      if (usage == RBQ_RE_HOP_USAGE_CCPP || usage == RBQ_RE_HOP_USAGE_BOTH) register_hop(ccpp_mgr, maps.ccpp, key, hop, edge);
      if (usage == RBQ_RE_HOP_USAGE_XTALK || usage == RBQ_RE_HOP_USAGE_BOTH)
        register_hop(crosstalk_mgr, maps.crosstalk, key, hop, edge);
      if (usage < RBQ_RE_HOP_USAGE_CCPP || usage > RBQ_RE_HOP_USAGE_BOTH) unknown_usage();
    }
    prev = hop;
  }
  if (!prev) ZEP_INTERNAL_ERROR("Cannot make a RBQ_RE_HOP for a RBQ_EDGE");
  // The edge is tied to its last hop, the one farthest from the driver. The rest of the chain is
  // reached through the previous links.
  if (usage == RBQ_RE_HOP_USAGE_CCPP || usage == RBQ_RE_HOP_USAGE_BOTH) ccpp_mgr->insert_re_hop_for_edge(edge, prev);
  if (usage == RBQ_RE_HOP_USAGE_XTALK || usage == RBQ_RE_HOP_USAGE_BOTH) crosstalk_mgr->insert_re_hop_for_edge(edge, prev);
  if (usage < RBQ_RE_HOP_USAGE_CCPP || usage > RBQ_RE_HOP_USAGE_BOTH) unknown_usage();
}

// Refreshes delays in place and leaves the hop chains and edge links alone, unless a hop without
// an element forces a full rebuild.
void ZEP_PHYSICAL_VISITOR::update_rbq_re_hops() {
  if (!m_netlist) ZEP_INTERNAL_ERROR("RBQ_NETLIST is empty");
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  if (!gumb_manager) ZEP_INTERNAL_ERROR("Timing Database doesn't exist");
  if (!is_re_hop_supported()) return;
  RBQ_RE_HOP_MANAGER* ccpp_mgr = m_netlist->get_re_hop_db_manager()->get_ccpp_manager();
  bool complete = true;
  for (auto it = ccpp_mgr->begin_id_to_re_hop_table(); it != ccpp_mgr->end_id_to_re_hop_table(); ++it) {
    RBQ_RE_HOP* hop = it->second;
    if (hop->get_re_gid() == ZEP_NO_RE_GID) {
      // Only a flag is set here, because the rebuild deletes the hops of the table being iterated
      // and so has to wait until the loop has ended.
      complete = false;
      break;
    }
    fill_hop_delays(gumb_manager, hop, nullptr);
  }
  if (!complete) {
    zep_debug("RBQ_GID_TO_GNR_RE_NODE map is not complete.  Revert to full rebuild of RBQ_RE_HOPs");
    build_rbq_re_hops();
  }
  dump_rbq_re_hops();
}
