// Routing-element hops: for every interconnect edge, the chain of routing elements between the
// driving atom and the input term, shared between edges that reach an element from the same
// predecessor, held by the CCPP and crosstalk managers; their refresh and their dump file.
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_re/db_gnr_re.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_fio/jov_fio.h"
#include "jov_nrv/jov_nrv.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_hash_lite_sys.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace {

using HOP_KEY = std::pair<unsigned int, unsigned int>;
using HOP_MAP = NRV_HASH_LITE<HOP_KEY, RBQ_RE_HOP*>;

// Stands in a hop key for the missing predecessor of the first element after the driving atom, so
// that chains starting at the same element share their first hop.
constexpr unsigned int NO_PREVIOUS_ELEMENT = 0xFFFFFFFFu;

// The setting is read at the first call and kept for the life of the process; a later change has
// no effect.
bool enable_rbq_re_hops() {
  static const bool s_on = cfg_is_on("ZEP_ENABLE_RBQ_RE_HOPS", true);
  return s_on;
}
bool dump_rbq_re_hops_on() {
  static const bool s_on = cfg_is_on("ZEP_DUMP_RBQ_RE_HOPS", false);
  return s_on;
}

// Numbers the dump files over the library's life, so successive dumps never share a name.
uint32_t s_dump_counter = 0;

// Being marked noreturn, it can end a switch default without a value having to be supplied
// afterwards.
[[noreturn]] void unknown_usage() {
  ZEP_INTERNAL_ERROR("Unknown RBQ_RE_HOP usage");
}

// Enters the hop in one manager and in that manager's key map, which must stay in step: the build
// decides from the map whether the manager already holds the hop. The element stored under the
// hop's id is what update_rbq_re_hops later reads the delays from.
void register_hop(RBQ_RE_HOP_MANAGER* mgr, HOP_MAP& map, const HOP_KEY& key, RBQ_RE_HOP* hop,
                  GNR_RE_NODE* element, RBQ_EDGE* edge) {
  mgr->insert_re_hop_for_id(hop->get_id(), hop);
  mgr->insert_gnr_re_node_for_id(hop->get_id(), element);
  mgr->insert_edge_for_re_hop(hop, edge);
  map[key] = hop;
}

// The tag of the timing database goes into a file name: a text that is not a plain name
// component has its separators, colons, control characters and ".." replaced, so that the file
// stays beside the design's other outputs.
std::string file_name_safe_tag(const char* tag) {
  std::string text = tag ? tag : "";
  // An empty tag, which also stands for a null one, is returned as it is and leaves an empty part
  // in the file name.
  if (text.empty() || FIO_PATH::is_plain_name(text)) return text;
  std::string safe;
  safe.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F) {
      safe += '_';
    } else if (c == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      // Two dots become two underscores and the second dot is skipped. "a/b..c" turns into
      // "a_b__c", of the same length as the input.
      safe += "__";
      ++i;
    } else {
      safe += static_cast<char>(c);
    }
  }
  return safe;
}

// The element that drives the routing-element object, or null.
GNR_RE_NODE* driving_element(const GNR_RE_OBJECT* input) {
  if (!input) return nullptr;
  GNR_RE_OBJECT* driver = input->get_driver();
  return driver ? driver->get_re_node() : nullptr;
}

}  // namespace

// Checks the preconditions and empties both managers, because the build starts with empty key maps
// and would not recognise hops left from an earlier run. Null means that hops are not supported,
// and then nothing has been deleted.
RBQ_RE_HOP_DB_MANAGER* ZEP_RECURSIVE_VISITOR::begin_rbq_re_hop_build() {
  if (!m_netlist) ZEP_INTERNAL_ERROR("RBQ_NETLIST is empty");
  if (!GNR_ATOM_NODE::get_timing_manager()) ZEP_INTERNAL_ERROR("Timing Database doesn't exist");
  if (!is_re_hop_supported()) return nullptr;
  RBQ_RE_HOP_DB_MANAGER* re_hop_db = m_netlist->get_re_hop_db_manager();
  ZEP_CHECK(re_hop_db != 0, "re_hop_db != 0");
  re_hop_db->get_ccpp_manager()->delete_all_re_hops();
  re_hop_db->get_crosstalk_manager()->delete_all_re_hops();
  return re_hop_db;
}

void ZEP_RECURSIVE_VISITOR::build_rbq_re_hops() {
  if (!enable_rbq_re_hops()) return;
  NRV_PROFILER profiler("ZEP", "zep_build_rbq_re_hops", 0xFFFFFFFF, true);
  RBQ_RE_HOP_DB_MANAGER* re_hop_db = begin_rbq_re_hop_build();
  if (!re_hop_db) return;
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  RBQ_RE_HOP_MANAGER* ccpp_mgr = re_hop_db->get_ccpp_manager();
  RBQ_RE_HOP_MANAGER* crosstalk_mgr = re_hop_db->get_crosstalk_manager();
  // These maps live for one build. A key is the pair of the previous element's id and the
  // element's own id: a chain 5, 9 gives the keys (0xFFFFFFFF, 5) and (5, 9).
  HOP_MAP ccpp_map;
  HOP_MAP crosstalk_map;

  std::vector<GNR_RE_NODE*> ring;
  std::unordered_set<const GNR_RE_NODE*> seen;
  const uint32_t node_count = m_netlist->node_table_size();
  for (uint32_t node_id = 0; node_id < node_count; ++node_id) {
    RBQ_NODE* node = m_netlist->get_node_by_id(node_id);
    GNR_ATOM_OTERM* oterm = node ? node->get_oterm() : nullptr;
    if (!oterm) continue;
    GNR_ATOM_NODE* driving_atom = oterm->get_my_node();
    GNR_RE_NODE* driving_atom_element = driving_atom ? driving_atom->get_routing_element() : nullptr;
    for (uint32_t edge_id : node->get_fanout_edges()) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(edge_id);
      RBQ_NODE* dst = edge ? edge->get_dst_node() : nullptr;
      GNR_ATOM_ITERM* iterm = dst ? dst->get_iterm() : nullptr;
      if (!iterm) continue;

      int usage = RBQ_RE_HOP_USAGE_INVALID;
      const int count = gumb_manager->get_re_hop_data_base(oterm, iterm, &usage, m_tdc_mode);
      // A count of zero or less means that no hops are wanted for this connection, so the usage is
      // checked only after this test.
      if (count <= 0) continue;
      if (usage == RBQ_RE_HOP_USAGE_INVALID)
        ZEP_INTERNAL_ERROR("rbq_re_hop_usage != RBQ_RE_HOP_USAGE_INVALID");
      const size_t slots = static_cast<size_t>(count);

      // The elements from the input term back toward the driving atom's element (not
      // collected); only the `count` nearest to the driving atom are kept. A chain that closes
      // on itself never reaches the driving atom.
      ring.assign(slots, nullptr);
      seen.clear();
      size_t collected = 0;
      bool reached = false;
      for (GNR_RE_NODE* e = driving_element(iterm->get_equivalent_re_iterm()); e;
           e = driving_element(e->get_single_iterm())) {
        // If the driving atom has no routing element this comparison never succeeds, and the walk
        // ends as not reached.
        if (e == driving_atom_element) {
          reached = true;
          break;
        }
        if (!seen.insert(e).second) {
          char text[160];
          std::snprintf(text, sizeof(text),
                        "Cycle in the routing elements driving atom %d: element 0x%08X is reached twice",
                        static_cast<int>(iterm->get_my_node()->get_id()),
                        static_cast<unsigned>(e->get_global_id()));
          zep_debug("%s", text);
          ZEP_INTERNAL_ERROR(text);
        }
        // Later elements overwrite the oldest. With 3 slots and elements e0 to e4, counted from
        // the input term, e3 replaces e0 and e4 replaces e1, which leaves e3, e4, e2 in the ring.
        ring[collected % slots] = e;
        ++collected;
      }
      // A chain that ends before the driving atom's element has no hops: its elements do not
      // lead to this driver.
      if (!reached) {
        if (collected > 0)
          zep_debug("Routing elements of atom %d do not reach the driving atom %d: no hops",
                    static_cast<int>(iterm->get_my_node()->get_id()),
                    static_cast<int>(driving_atom ? driving_atom->get_id() : 0));
        continue;
      }
      // The driving atom's element feeds the input term directly, so there is no element to make a
      // hop for.
      if (collected == 0) continue;

      // From the element nearest to the driving atom toward the input term.
      const size_t kept = collected < slots ? collected : slots;
      RBQ_RE_HOP* prev = nullptr;
      for (size_t k = 0; k < kept; ++k) {
        // Continuing the example with collected = 5, the indexes are 4 % 3 = 1, 3 % 3 = 0 and 2 %
        // 3 = 2, which yield e4, e3, e2. As k stays below collected, the unsigned subtraction
        // cannot wrap.
        GNR_RE_NODE* e = ring[(collected - 1 - k) % slots];
        const unsigned int gid = e->get_global_id();
        const HOP_KEY key(prev ? prev->get_re_gid() : NO_PREVIOUS_ELEMENT, gid);
        RBQ_RE_HOP* hop = nullptr;
        auto ccpp_it = ccpp_map.find(key);
        auto crosstalk_it = crosstalk_map.find(key);
        if (ccpp_it != ccpp_map.end()) {
          hop = ccpp_it.value();
          if (crosstalk_it != crosstalk_map.end()) {
            // A hop known to both managers must be one object, since its predecessor and delays
            // are shared by both uses.
            if (!(ccpp_it.value() == crosstalk_it.value()))
              ZEP_INTERNAL_ERROR("ccpp_re_hop_iter->second == crosstalk_re_hop_iter->second");
          } else if (usage == RBQ_RE_HOP_USAGE_XTALK || usage == RBQ_RE_HOP_USAGE_BOTH) {
            // A hop so far used only for clock-path pessimism: an edge that needs it for
            // crosstalk adds it to the crosstalk manager.
            register_hop(crosstalk_mgr, crosstalk_map, key, hop, e, edge);
          } else if (usage != RBQ_RE_HOP_USAGE_CCPP) {
            unknown_usage();
          }
        } else if (crosstalk_it != crosstalk_map.end()) {
          hop = crosstalk_it.value();
          // The two directions differ: a hop held for crosstalk alone may be added to the CCPP
          // manager by an edge that needs both, but an edge that needs CCPP alone is an error.
          switch (usage) {
            case RBQ_RE_HOP_USAGE_CCPP:
              ZEP_INTERNAL_ERROR("CCPP RBQ_RE_HOP already used for Xtalk");
              break;
            case RBQ_RE_HOP_USAGE_XTALK:
              break;
            case RBQ_RE_HOP_USAGE_BOTH:
              register_hop(ccpp_mgr, ccpp_map, key, hop, e, edge);
              break;
            default:
              unknown_usage();
          }
        } else {
          // Created with placeholder values; the predecessor, element id and delays are filled in
          // before the hop is registered with a manager.
          hop = re_hop_db->create_re_hop(nullptr, -1, 0xFFFFFFFFu, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY,
                                         RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY);
          ZEP_CHECK(hop != 0, "hop != 0");
          hop->set_prev(prev);
          hop->set_re_gid(gid);
          gumb_manager->get_re_hop_delay_values(e->get_single_iterm(), hop->get_delays(), iterm);
          switch (usage) {
            case RBQ_RE_HOP_USAGE_CCPP:
              register_hop(ccpp_mgr, ccpp_map, key, hop, e, edge);
              break;
            case RBQ_RE_HOP_USAGE_XTALK:
              register_hop(crosstalk_mgr, crosstalk_map, key, hop, e, edge);
              break;
            case RBQ_RE_HOP_USAGE_BOTH:
              register_hop(ccpp_mgr, ccpp_map, key, hop, e, edge);
              register_hop(crosstalk_mgr, crosstalk_map, key, hop, e, edge);
              break;
            default:
              unknown_usage();
          }
        }
        // After the loop prev is the hop nearest to the input term, and that is the one recorded
        // for the edge. The rest of the chain is reached through the predecessor links.
        prev = hop;
      }

      switch (usage) {
        case RBQ_RE_HOP_USAGE_CCPP:
          ccpp_mgr->insert_re_hop_for_edge(edge, prev);
          break;
        case RBQ_RE_HOP_USAGE_XTALK:
          crosstalk_mgr->insert_re_hop_for_edge(edge, prev);
          break;
        case RBQ_RE_HOP_USAGE_BOTH:
          ccpp_mgr->insert_re_hop_for_edge(edge, prev);
          crosstalk_mgr->insert_re_hop_for_edge(edge, prev);
          break;
        default:
          unknown_usage();
      }
    }
  }
  dump_rbq_re_hops();
}

// Refreshes the delays in place and keeps the hops, their links and their edges. It thus relies on
// an earlier build and on the elements stored for the hop ids.
void ZEP_RECURSIVE_VISITOR::update_rbq_re_hops() {
  if (!m_netlist) ZEP_INTERNAL_ERROR("RBQ_NETLIST is empty");
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  if (!gumb_manager) ZEP_INTERNAL_ERROR("Timing Database doesn't exist");
  if (!is_re_hop_supported()) return;
  RBQ_RE_HOP_DB_MANAGER* re_hop_db = m_netlist->get_re_hop_db_manager();
  ZEP_CHECK(re_hop_db != 0, "re_hop_db != 0");
  RBQ_RE_HOP_MANAGER* ccpp_mgr = re_hop_db->get_ccpp_manager();
  for (auto it = ccpp_mgr->begin_id_to_re_hop_table(); it != ccpp_mgr->end_id_to_re_hop_table(); ++it) {
    RBQ_RE_HOP* hop = it->second;
    auto re_it = ccpp_mgr->find_gnr_re_node_for_id(it->first);
    // A hop without its element cannot be refreshed, so everything is rebuilt instead. The return
    // is essential, since a rebuild may delete the hops of the table that this loop is walking.
    if (re_it == ccpp_mgr->end_id_to_gnr_re_node_table() || !re_it->second) {
      zep_debug("RBQ_GID_TO_GNR_RE_NODE map is not complete.  Revert to full rebuild of RBQ_RE_HOPs");
      build_rbq_re_hops();
      dump_rbq_re_hops();
      return;
    }
    if (hop) gumb_manager->get_re_hop_delay_values(re_it->second->get_single_iterm(), hop->get_delays(), nullptr);
  }
  dump_rbq_re_hops();
}

void ZEP_RECURSIVE_VISITOR::dump_rbq_re_hops() {
  if (!dump_rbq_re_hops_on()) return;
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  if (!gumb_manager) ZEP_INTERNAL_ERROR("Timing Database doesn't exist");
  ZEP_CHECK(m_netlist != 0, "m_netlist != 0");
  RBQ_RE_HOP_DB_MANAGER* re_hop_db = m_netlist->get_re_hop_db_manager();
  ZEP_CHECK(re_hop_db != 0, "re_hop_db != 0");

  std::string scratch;
  m_facade->prepare_output_base_name(scratch);
  FIO_PATH path;
  path.base(m_facade->get_output_base_name());
  char counter[16];
  // Ten digits are the most a 32-bit counter needs, so 16 characters suffice. The number is
  // printed before it is raised, which makes the first dump number 0.
  std::snprintf(counter, sizeof(counter), "%u", static_cast<unsigned>(s_dump_counter));
  ++s_dump_counter;
  // For the first dump and the tag "slow/85" the extension is ".re_hops.0.slow_85.dump".
  path.extension(std::string(".re_hops.") + counter + "." + file_name_safe_tag(gumb_manager->get_dump_file_tag()) +
                 ".dump");
  const std::string fullpath = path.fullpath();
  // One file: the CCPP manager starts it, the crosstalk manager appends its hops.
  re_hop_db->get_ccpp_manager()->dump_all_re_hops(fullpath.c_str());
  re_hop_db->get_crosstalk_manager()->dump_all_re_hops(fullpath.c_str());
}
