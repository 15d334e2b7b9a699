// NRV_HASH: a chained hash map whose nodes sit in doubly linked bucket chains, each node in a
// tracked allocation of its own, with a collision count and a growth rule driven by the element
// count. The key policy is NRV_OPS (nrv_hash_lite_sys.h): a key type with hash() and ==, or an
// integer key that hashes to its value. The order of the chains is observable: a new node heads
// its chain, and growth relinks the nodes in walk order, so that each chain comes out reversed.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "jov_mem/jov_mem.h"
#include "jov_nrv/jov_nrv.h"
#include "nrv_hash_lite_sys.h"

template <class K, class V>
struct NRV_HASH_NODE {
  K key;
  V value;
  NRV_HASH_NODE* next;
  NRV_HASH_NODE* prev;
};

template <class K, class V, class OPS = NRV_OPS<K>>
class NRV_HASH {
 public:
  using NODE = NRV_HASH_NODE<K, V>;
  static constexpr uint32_t START_BUCKET_COUNT = 61;

  NRV_HASH() : m_buckets(new_bucket_array(START_BUCKET_COUNT)) {}
  // The map owns its nodes: it is neither copied nor moved.
  NRV_HASH(const NRV_HASH&) = delete;
  NRV_HASH& operator=(const NRV_HASH&) = delete;
  ~NRV_HASH() {
    clear();
    mem_tracked_free(m_buckets);
  }

  // The value under the key; an absent key is inserted first with a value-initialised value
  // (0, false, null, an empty container).
  V& operator[](const K& key) {
    const uint32_t b = bucket_of(key);
    for (NODE* node = m_buckets[b]; node; node = node->next) {
      if (OPS::equal(node->key, key)) return node->value;
    }
    if (m_buckets[b]) ++m_collision_count;
    NODE* node = mem_tracked_new<NODE>(node_tracker(), NODE{key, V(), m_buckets[b], nullptr});
    if (m_buckets[b]) m_buckets[b]->prev = node;
    m_buckets[b] = node;
    ++m_element_count;
    grow_if_needed();
    return node->value;
  }

  // The node of the key, or null; never inserts.
  NODE* find(const K& key) const {
    for (NODE* node = m_buckets[bucket_of(key)]; node; node = node->next) {
      if (OPS::equal(node->key, key)) return node;
    }
    return nullptr;
  }

  // Deletes every node (its key and value destroyed); the bucket array stays as it is.
  void clear() {
    for (uint32_t b = 0; b < m_bucket_count; ++b) {
      for (NODE* node = m_buckets[b]; node;) {
        NODE* next = node->next;
        mem_tracked_delete(node);
        node = next;
      }
      m_buckets[b] = nullptr;
    }
    m_element_count = 0;
  }

  uint32_t size() const { return m_element_count; }
  bool empty() const { return m_element_count == 0; }
  uint32_t bucket_count() const { return m_bucket_count; }
  uint32_t collision_count() const { return m_collision_count; }
  // Inspection: the head of a chain (none past the last bucket).
  const NODE* bucket_head(uint32_t bucket) const { return bucket < m_bucket_count ? m_buckets[bucket] : nullptr; }

 private:
  static MEM_TRACKER* node_tracker() {
    static MEM_TRACKER* const s_tracker = mem_get_tracker("NRV", "NRV_HASH_NODE", sizeof(NODE), "nrv_hash_sys", __LINE__);
    return s_tracker;
  }
  static MEM_TRACKER* bucket_tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_HASH_BUCKETS", sizeof(NODE*), "nrv_hash_sys", __LINE__);
    return s_tracker;
  }
  static NODE** new_bucket_array(uint32_t count) {
    auto** buckets = static_cast<NODE**>(mem_tracked_alloc(bucket_tracker(), sizeof(NODE*) * count));
    for (uint32_t b = 0; b < count; ++b) buckets[b] = nullptr;
    return buckets;
  }

  uint32_t bucket_of(const K& key) const { return OPS::hash(key) % m_bucket_count; }

  // Grows when (count div 4) x 5 is above the bucket count: the new count is the container
  // library's size for that threshold, and every node moves, in walk order, to the head of its
  // new chain.
  void grow_if_needed() {
    const uint32_t threshold = (m_element_count / 4) * 5;
    if (threshold <= m_bucket_count) return;
    const uint32_t new_count = nrv_hash_50_percent_increase_size(threshold);
    NODE** buckets = new_bucket_array(new_count);
    for (uint32_t b = 0; b < m_bucket_count; ++b) {
      for (NODE* node = m_buckets[b]; node;) {
        NODE* next = node->next;
        const uint32_t nb = OPS::hash(node->key) % new_count;
        node->prev = nullptr;
        node->next = buckets[nb];
        if (buckets[nb]) buckets[nb]->prev = node;
        buckets[nb] = node;
        node = next;
      }
    }
    mem_tracked_free(m_buckets);
    m_buckets = buckets;
    m_bucket_count = new_count;
    m_collision_count = 0;
  }

  uint32_t m_bucket_count = START_BUCKET_COUNT;
  uint32_t m_element_count = 0;
  NODE** m_buckets;
  uint32_t m_collision_count = 0;
};
