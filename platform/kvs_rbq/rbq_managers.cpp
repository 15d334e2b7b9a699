// PLL clock records, jitter records, routing-element hops and the connectivity hash of the
// timing netlist.
#include "kvs_rbq/rbq_managers.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_msg/jov_msg.h"

void RBQ_FRACTIONAL_DELAY::assign(int64_t w0, int64_t w1, int64_t w2) {
  // With a zero denominator get_ps ignores the numerator, so a nonzero numerator is refused here
  // instead of vanishing from the result.
  if (w1 == 0 && w0 != 0)
    MSG_INTERNAL_ERROR::report("RBQ_FRACTIONAL_DELAY: a fraction needs a denominator", "ZEP", __FILE__, __LINE__);
  fraction_numerator = w0;
  fraction_denominator = w1;
  picoseconds = w2;
}

int64_t RBQ_FRACTIONAL_DELAY::get_ps() const {
  if (fraction_denominator == 0)
    return picoseconds;
  // Integer division drops the remainder toward zero: the words (7, 2, 10) give 10 + 3 = 13 ps,
  // and (-7, 2, 10) give 10 - 3 = 7 ps.
  return picoseconds + fraction_numerator / fraction_denominator;
}

void RBQ_PLL_CLOCK_INFO::add_in_clk_period(RBQ_EDGE* edge, int32_t period_ps, const BIG_FREQUENCY& frequency) {
  // An input clock without an edge is filed under RBQ_NO_ID, the same key that get_in_clk_period
  // looks up for a null edge.
  m_in_clks.push_back({edge ? edge->get_id() : RBQ_NO_ID, period_ps, frequency});
}

void RBQ_PLL_CLOCK_INFO::add_in_clk_without_period(RBQ_EDGE* edge) { add_in_clk_period(edge, RBQ_ILLEGAL_DELAY); }

int32_t RBQ_PLL_CLOCK_INFO::get_in_clk_period(const RBQ_EDGE* edge) const {
  uint32_t id = edge ? edge->get_id() : RBQ_NO_ID;
  for (const RBQ_IN_CLK_PERIOD& p : m_in_clks)
    if (p.edge_id == id)
      return p.period_ps;
  return RBQ_ILLEGAL_DELAY;
}

bool zelkora_enable_more_accuracy() { return cfg_is_on("zelkora_enable_more_accuracy", false); }

void RBQ_PLL_CLOCK_INFO_MANAGER::add_pll_clk_info(RBQ_NODE* node, const RBQ_PLL_CLOCK_INFO& info) {
  if (!node)
    MSG_INTERNAL_ERROR::report("node != 0", "ZEP", __FILE__, __LINE__);
  // The index is written first because the record's position is the list size before the append.
  // Records marked gone still count in that size, which keeps positions right until the next
  // compact().
  m_index.emplace(node->get_id(), m_infos.size());
  m_infos.emplace_back(node->get_id(), info);
}

// The pointers lead into m_infos, so a later add, or a remove or get_all that compacts the list,
// can leave them dangling. Use them before changing the manager.
std::vector<const RBQ_PLL_CLOCK_INFO*> RBQ_PLL_CLOCK_INFO_MANAGER::get_pll_clk_infos(const RBQ_NODE* node) const {
  std::vector<const RBQ_PLL_CLOCK_INFO*> out;
  if (!node)
    return out;
  auto range = m_index.equal_range(node->get_id());
  // An unordered multimap gives the records of one node in no useful order. Their positions grow
  // with insertion, so sorting the positions restores that order.
  std::vector<size_t> positions;
  for (auto it = range.first; it != range.second; ++it) positions.push_back(it->second);
  std::sort(positions.begin(), positions.end());  // insertion order
  for (size_t p : positions) out.push_back(&m_infos[p].second);
  return out;
}

void RBQ_PLL_CLOCK_INFO_MANAGER::remove_node(uint32_t node_id) {
  // A node's records are marked gone through the index, and the list is compacted once half of
  // it is gone: removing many nodes stays linear.
  auto range = m_index.equal_range(node_id);
  if (range.first == range.second)
    return;
  for (auto it = range.first; it != range.second; ++it) {
    m_infos[it->second].first = RBQ_NO_ID;
    ++m_gone;
  }
  m_index.erase(range.first, range.second);
  // With 5 records, 2 gone leaves the list alone (4 > 5 fails) and 3 gone compacts it (6 > 5).
  // Each compaction thus drops more than half of the list, which pays for the pass over it.
  if (m_gone * 2 > m_infos.size()) compact();
}

void RBQ_PLL_CLOCK_INFO_MANAGER::compact() const {
  if (m_gone == 0) return;
  m_infos.erase(std::remove_if(m_infos.begin(), m_infos.end(),
                               [](const std::pair<uint32_t, RBQ_PLL_CLOCK_INFO>& e) { return e.first == RBQ_NO_ID; }),
                m_infos.end());
  m_gone = 0;
  // Erasing shifts the surviving records down, so the old positions are wrong and the whole index
  // is built again.
  m_index.clear();
  for (size_t p = 0; p < m_infos.size(); ++p) m_index.emplace(m_infos[p].first, p);
}

void RBQ_JITTER_INFO_MANAGER::insert_jitter_for_node(const RBQ_NODE* node, const RBQ_JITTER_INFO& info) {
  if (!node)
    MSG_INTERNAL_ERROR::report("node != 0", "ZEP", __FILE__, __LINE__);
  m_map.emplace(node->get_id(), info);
}

RBQ_JITTER_INFO_MANAGER::const_iterator RBQ_JITTER_INFO_MANAGER::get_lower_bound_jitter_for_node(const RBQ_NODE* node) const {
  if (!node)
    MSG_INTERNAL_ERROR::report("node != 0", "ZEP", __FILE__, __LINE__);
  // Together with the upper bound this delimits the node's records in the multimap. For a node
  // without records both give the same position, which is what node_has_jitter tests.
  return m_map.lower_bound(node->get_id());
}

RBQ_JITTER_INFO_MANAGER::const_iterator RBQ_JITTER_INFO_MANAGER::get_upper_bound_jitter_for_node(const RBQ_NODE* node) const {
  if (!node)
    MSG_INTERNAL_ERROR::report("node != 0", "ZEP", __FILE__, __LINE__);
  return m_map.upper_bound(node->get_id());
}

// ---- routing-element hops ----

void RBQ_RE_HOP_MANAGER::delete_all_re_hops() {
  // The table is emptied before collect() runs, because collect() frees hops only when both
  // managers report size 0. The local copy still lists the hops whose holds must be given back.
  std::map<int32_t, RBQ_RE_HOP*> hops;
  hops.swap(m_hops);
  m_re_nodes.clear();
  m_edges_of_hop.clear();
  m_hop_of_edge.clear();
  for (auto& entry : hops)
    m_db->release(entry.second);
  m_db->collect();
}

void RBQ_RE_HOP_MANAGER::insert_re_hop_for_id(int32_t id, RBQ_RE_HOP* hop) {
  if (!hop)
    MSG_INTERNAL_ERROR::report("hop != 0", "ZEP", __FILE__, __LINE__);
  auto it = m_hops.find(id);
  if (it != m_hops.end()) {
    if (it->second == hop)
      return;
    // The new hop gains its hold and the old one loses its own. The old hop is not deleted here,
    // since other hops may name it as predecessor; it waits for collect().
    RBQ_RE_HOP* old = it->second;
    it->second = hop;
    ++hop->m_holders;
    m_db->release(old);
    return;
  }
  m_hops.emplace(id, hop);
  ++hop->m_holders;
}

void RBQ_RE_HOP_MANAGER::insert_gnr_re_node_for_id(int32_t id, GNR_RE_NODE* re_node) { m_re_nodes[id] = re_node; }

void RBQ_RE_HOP_MANAGER::insert_edge_for_re_hop(RBQ_RE_HOP* hop, RBQ_EDGE* edge) {
  if (!hop || !edge)
    MSG_INTERNAL_ERROR::report("hop != 0 && edge != 0", "ZEP", __FILE__, __LINE__);
  // This table and m_hop_of_edge are filled by separate calls and neither updates the other, so a
  // caller that wants both directions must insert both.
  m_edges_of_hop[hop].push_back(edge->get_id());
}

void RBQ_RE_HOP_MANAGER::insert_re_hop_for_edge(RBQ_EDGE* edge, RBQ_RE_HOP* hop) {
  if (!hop || !edge)
    MSG_INTERNAL_ERROR::report("hop != 0 && edge != 0", "ZEP", __FILE__, __LINE__);
  m_hop_of_edge[edge->get_id()] = hop;
}

RBQ_RE_HOP* RBQ_RE_HOP_MANAGER::get_re_hop_for_edge(const RBQ_EDGE* edge) const {
  if (!edge)
    return nullptr;
  auto it = m_hop_of_edge.find(edge->get_id());
  return it == m_hop_of_edge.end() ? nullptr : it->second;
}

const std::vector<uint32_t>* RBQ_RE_HOP_MANAGER::get_edges_for_re_hop(const RBQ_RE_HOP* hop) const {
  auto it = m_edges_of_hop.find(hop);
  return it == m_edges_of_hop.end() ? nullptr : &it->second;
}

void RBQ_RE_HOP_MANAGER::dump(std::string& out) const {
  char line[256];
  std::snprintf(line, sizeof(line), "hops %s count=%u\n", m_title, static_cast<unsigned>(m_hops.size()));
  out += line;
  for (const auto& entry : m_hops) {
    const RBQ_RE_HOP* h = entry.second;
    const int32_t* d = h->get_delays();
    // A hop without a predecessor prints prev=-1. The lines follow the key order of m_hops, while
    // the number printed is the hop's own id.
    std::snprintf(line, sizeof(line), "hop %" PRId32 " prev=%" PRId32 " gid=0x%08" PRIx32 " delays=%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32,
                  h->get_id(), h->get_prev() ? h->get_prev()->get_id() : -1, h->get_re_gid(), d[0], d[1], d[2], d[3]);
    out += line;
    if (const std::vector<uint32_t>* edges = get_edges_for_re_hop(h)) {
      out += " edges=";
      for (size_t i = 0; i < edges->size(); ++i) {
        std::snprintf(line, sizeof(line), "%s%" PRIu32, i ? "," : "", (*edges)[i]);
        out += line;
      }
    }
    out += '\n';
  }
}

bool RBQ_RE_HOP_MANAGER::dump_all_re_hops(const char* path) const {
  if (!path)
    return false;
  FILE* f = std::fopen(path, m_appends ? "a" : "w");
  if (!f)
    return false;
  std::string text;
  dump(text);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return true;
}

// Each manager gets a pointer back to this database for release() and collect(). The last argument
// makes the crosstalk manager append to a dump file that the CCPP manager starts afresh.
RBQ_RE_HOP_DB_MANAGER::RBQ_RE_HOP_DB_MANAGER() : m_ccpp(this, "ccpp", false), m_xtalk(this, "crosstalk", true) {}

RBQ_RE_HOP_DB_MANAGER::~RBQ_RE_HOP_DB_MANAGER() {
  // Entries that collect() already freed are null, and deleting null does nothing.
  for (RBQ_RE_HOP* hop : m_hops)
    delete hop;
}

RBQ_RE_HOP* RBQ_RE_HOP_DB_MANAGER::create_re_hop(RBQ_RE_HOP* prev, int32_t /*id*/, uint32_t re_gid, int32_t d0, int32_t d1,
                                                 int32_t d2, int32_t d3) {
  // Ids are int32_t and equal the position in m_hops, so the list may not grow past what that type
  // holds. The id passed by the caller is ignored.
  if (m_hops.size() >= 0x7FFFFFFFu)
    MSG_INTERNAL_ERROR::report("RBQ_RE_HOP_DB_MANAGER::create_re_hop: hop ids exhausted", "ZEP", __FILE__, __LINE__);
  RBQ_RE_HOP* hop = new RBQ_RE_HOP();
  hop->m_prev = prev;
  hop->m_id = static_cast<int32_t>(m_hops.size());
  hop->m_re_gid = re_gid;
  hop->m_delays[0] = d0;
  hop->m_delays[1] = d1;
  hop->m_delays[2] = d2;
  hop->m_delays[3] = d3;
  m_hops.push_back(hop);
  ++m_live;
  return hop;
}

void RBQ_RE_HOP_DB_MANAGER::release(RBQ_RE_HOP* hop) {
  // Counts the holds by id that insert_re_hop_for_id took. Going below zero would wrap the
  // unsigned counter, so it is an error instead.
  if (!hop || hop->m_holders == 0)
    MSG_INTERNAL_ERROR::report("RBQ_RE_HOP_DB_MANAGER: hop released more often than held", "ZEP", __FILE__, __LINE__);
  --hop->m_holders;
}

void RBQ_RE_HOP_DB_MANAGER::collect() {
  // Hops point at their predecessors, which another manager may still hold: they are freed
  // together, once neither manager holds any hop.
  if (m_ccpp.size() != 0 || m_xtalk.size() != 0)
    return;
  // The entries become null but keep their places, so ids go on from the old size: after hops 0 to
  // 2 are collected, the next hop gets id 3.
  for (RBQ_RE_HOP*& hop : m_hops) {
    delete hop;
    hop = nullptr;
  }
  m_live = 0;
}

bool RBQ_RE_HOP_DB_MANAGER::dump_all_re_hops(const char* path) const {
  if (!path)
    return false;
  FILE* f = std::fopen(path, "w");
  if (!f)
    return false;
  std::string text;
  m_ccpp.dump(text);
  m_xtalk.dump(text);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return true;
}

bool RBQ_GNR_ATOM_HASH_MANAGER::is_hash_unchanged(uint32_t atom_id, uint64_t hash) const {
  auto it = m_hash.find(atom_id);
  // An atom with no recorded hash counts as changed.
  return it != m_hash.end() && it->second == hash;
}

void RBQ_LIBERTY_CONSTRAINT_MANAGER::set_liberty_constraint(uint32_t node_id, uint32_t clock_node_id,
                                                            RBQ_MICROPARAM_TYPE type, int32_t ps) {
  // The enum has a fixed underlying type, so a cast can bring in any 32-bit value. The check keeps
  // such kinds out of the key.
  if (type < RBQ_MICROPARAM_SETUP_RISE || type >= RBQ_MICROPARAM_TYPE_COUNT)
    MSG_INTERNAL_ERROR::report("Unsupported liberty constraint type", "ZEP", __FILE__, __LINE__);
  m_values[KEY{node_id, clock_node_id, type}] = ps;
}

int32_t RBQ_LIBERTY_CONSTRAINT_MANAGER::get_liberty_constraint(uint32_t node_id, uint32_t clock_node_id,
                                                               RBQ_MICROPARAM_TYPE type) const {
  auto it = m_values.find(KEY{node_id, clock_node_id, type});
  return it == m_values.end() ? RBQ_ILLEGAL_DELAY : it->second;
}
