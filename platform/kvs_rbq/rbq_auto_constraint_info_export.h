// Auto-constraint records: constraints that timing analysis derives for a node or an edge, kept
// by the timing netlist's manager under a 32-bit key (an atom id), several per key.
#pragma once

#include <cstdint>
#include <map>

#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"

// 28 bytes; every field starts at zero.
struct RBQ_AUTO_CONSTRAINT_INFO {
  uint32_t kind = 0;
  int32_t node_id = 0;
  int32_t edge_id = 0;
  int32_t int_setup_value = 0;
  int32_t int_hold_value = 0;
  int32_t gnr_kvs_delay_value = 0;
  uint32_t reserved = 0;
};
static_assert(sizeof(RBQ_AUTO_CONSTRAINT_INFO) == 28, "RBQ_AUTO_CONSTRAINT_INFO is a 28-byte record");

// Owns the records it holds (made with the memory library's tracked allocation, MEM_NEW); the
// records of one key stay in insertion order.
class RBQ_AUTO_CONSTRAINT_INFO_MGR {
 public:
  typedef std::multimap<uint32_t, RBQ_AUTO_CONSTRAINT_INFO*> MAP;
  typedef MAP::iterator iterator;
  typedef MAP::const_iterator const_iterator;

  RBQ_AUTO_CONSTRAINT_INFO_MGR() = default;
  RBQ_AUTO_CONSTRAINT_INFO_MGR(const RBQ_AUTO_CONSTRAINT_INFO_MGR&) = delete;
  RBQ_AUTO_CONSTRAINT_INFO_MGR& operator=(const RBQ_AUTO_CONSTRAINT_INFO_MGR&) = delete;
  ~RBQ_AUTO_CONSTRAINT_INFO_MGR() {
    for (auto& entry : m_map)
      mem_tracked_delete(entry.second);
  }

  // Validates the record by kind and takes it over.
  static iterator add_info(RBQ_AUTO_CONSTRAINT_INFO_MGR* mgr, uint32_t key, RBQ_AUTO_CONSTRAINT_INFO* info) {
    if (!mgr)
      MSG_INTERNAL_ERROR::report("aci_mgr != 0", "ZEP", __FILE__, __LINE__);
    if (!info)
      MSG_INTERNAL_ERROR::report("info != 0", "ZEP", __FILE__, __LINE__);
    if (info->kind == 3 || info->kind == 4 || info->kind == 2) {
      if (info->int_setup_value != 0)
        MSG_INTERNAL_ERROR::report("info->int_setup_value == 0", "ZEP", __FILE__, __LINE__);
      if (info->int_hold_value != 0)
        MSG_INTERNAL_ERROR::report("info->int_hold_value == 0", "ZEP", __FILE__, __LINE__);
    }
    if (info->kind == 0 || info->kind == 1 || info->kind == 2) {
      if (info->gnr_kvs_delay_value != 0)
        MSG_INTERNAL_ERROR::report("info->gnr_kvs_delay_value == 0", "ZEP", __FILE__, __LINE__);
    }
    return mgr->m_map.emplace(key, info);
  }

  // Destroys every record of the key; a key without records changes nothing.
  static void remove_infos(RBQ_AUTO_CONSTRAINT_INFO_MGR* mgr, uint32_t key) {
    if (!mgr)
      MSG_INTERNAL_ERROR::report("aci_mgr != 0", "ZEP", __FILE__, __LINE__);
    auto range = mgr->m_map.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      mem_tracked_delete(it->second);
    mgr->m_map.erase(range.first, range.second);
  }

  // Destroys the key's records of that kind whose node and edge fields are those given; answers
  // how many went.
  static size_t remove_info(RBQ_AUTO_CONSTRAINT_INFO_MGR* mgr, uint32_t key, uint32_t kind, int32_t node_id,
                            int32_t edge_id) {
    if (!mgr)
      MSG_INTERNAL_ERROR::report("aci_mgr != 0", "ZEP", __FILE__, __LINE__);
    size_t removed = 0;
    auto range = mgr->m_map.equal_range(key);
    for (auto it = range.first; it != range.second;) {
      const RBQ_AUTO_CONSTRAINT_INFO* info = it->second;
      if (info->kind != kind || info->node_id != node_id || info->edge_id != edge_id) {
        ++it;
        continue;
      }
      mem_tracked_delete(it->second);
      it = mgr->m_map.erase(it);
      ++removed;
    }
    return removed;
  }

  std::pair<const_iterator, const_iterator> get_infos(uint32_t key) const { return m_map.equal_range(key); }
  size_t count(uint32_t key) const { return m_map.count(key); }
  size_t size() const { return m_map.size(); }
  const_iterator begin() const { return m_map.begin(); }
  const_iterator end() const { return m_map.end(); }

 private:
  MAP m_map;
};
