// NRV_HASH_SET_LITE: the set twin of NRV_HASH_LITE (same fields, rules and order: buckets
// ascending, each chain from its head), with its iterator. Key policies are the NRV_OPS of
// nrv_hash_lite_sys.h.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "jov_nrv/jov_nrv.h"
#include "nrv_hash_lite_sys.h"
#include "nrv_mem_pool_sys.h"

template <class K>
struct NRV_HASH_SET_LITE_NODE {
  K key;
  NRV_HASH_SET_LITE_NODE* next;
};

template <class K, class OPS = NRV_OPS<K>>
class NRV_HASH_SET_LITE;

template <class K, class OPS = NRV_OPS<K>>
struct NRV_HASH_SET_LITE_ITERATOR {
  using TABLE = NRV_HASH_SET_LITE<K, OPS>;
  using NODE = NRV_HASH_SET_LITE_NODE<K>;

  TABLE* m_set = nullptr;
  NODE* m_prev = nullptr;  // none when m_node heads its chain
  NODE* m_node = nullptr;  // none at the end
  uint32_t m_bucket = 0;
  uint32_t m_bucket_cnt = 0;  // the table's bucket count when the iterator was made

  const K& key() const { return m_node->key; }
  const K& operator*() const { return m_node->key; }
  const K* operator->() const { return &m_node->key; }

  NRV_HASH_SET_LITE_ITERATOR& operator++() {
    check();
    m_set->advance(*this);
    return *this;
  }

  friend bool operator==(const NRV_HASH_SET_LITE_ITERATOR& a, const NRV_HASH_SET_LITE_ITERATOR& b) {
    return a.m_node == b.m_node;
  }
  friend bool operator!=(const NRV_HASH_SET_LITE_ITERATOR& a, const NRV_HASH_SET_LITE_ITERATOR& b) {
    return a.m_node != b.m_node;
  }

  // The iterator must belong to a table that has not grown since it was made.
  void check() const {
    if (!((m_set != 0) && (m_bucket_cnt == m_set->bucket_count()))) {
      MSG_INTERNAL_ERROR::report("(m_set != 0) && (m_bucket_cnt == m_set->bucket_count())", "ZEP",
                                 __FILE__, __LINE__);
    }
  }
};

template <class K, class OPS>
class NRV_HASH_SET_LITE {
 public:
  using NODE = NRV_HASH_SET_LITE_NODE<K>;
  using iterator = NRV_HASH_SET_LITE_ITERATOR<K, OPS>;
  static constexpr uint32_t FIRST_POOL_BLOCK = nrv_hash_first_pool_block(sizeof(NODE), 256);
  static_assert(alignof(NODE) <= 8, "pool pieces are 8-byte aligned");

  NRV_HASH_SET_LITE()
      : m_bucket_cnt(nrv_hash_lite_get_next_prime(60)), m_threshold(threshold_of(m_bucket_cnt)) {}

  NRV_HASH_SET_LITE(const NRV_HASH_SET_LITE& other)
      : m_bucket_cnt(other.m_bucket_cnt), m_threshold(other.m_threshold) {
    copy_entries(other);
  }

  NRV_HASH_SET_LITE& operator=(const NRV_HASH_SET_LITE& other) {
    if (this == &other) return *this;
    clear();
    if (other.m_count == 0) return *this;
    m_bucket_cnt = other.m_bucket_cnt;
    m_threshold = other.m_threshold;
    copy_entries(other);
    return *this;
  }

  ~NRV_HASH_SET_LITE() { release(); }

  // Adds the key when it is absent; false and no change when it is present.
  bool insert(const K& key) {
    bool added = false;
    link_new(key, added);
    return added;
  }

  iterator find(const K& key) {
    iterator it;
    it.m_set = this;
    it.m_bucket_cnt = m_bucket_cnt;
    if (m_count == 0) return it;
    it.m_bucket = bucket_of(key);
    for (NODE* node = m_buckets[it.m_bucket]; node; it.m_prev = node, node = node->next) {
      if (OPS::equal(node->key, key)) {
        it.m_node = node;
        return it;
      }
    }
    it.m_prev = nullptr;
    return it;
  }

  bool contains(const K& key) const {
    if (m_count == 0) return false;
    for (NODE* node = m_buckets[bucket_of(key)]; node; node = node->next) {
      if (OPS::equal(node->key, key)) return true;
    }
    return false;
  }

  void erase(const K& key) {
    iterator it = find(key);
    if (it.m_node) erase(it);
  }

  // Removes the entry at the iterator; an iterator at no entry does nothing.
  void erase(iterator it) {
    if (!it.m_node) return;
    it.check();
    NODE* node = it.m_node;
    if (it.m_prev) {
      it.m_prev->next = node->next;
    } else {
      m_buckets[it.m_bucket] = node->next;
    }
    node->key = K();
    node->next = m_free;
    m_free = node;
    --m_count;
  }

  iterator begin() {
    iterator it;
    if (m_count == 0) return it;
    it.m_set = this;
    it.m_bucket_cnt = m_bucket_cnt;
    for (uint32_t b = 0; b < m_bucket_cnt; ++b) {
      if (m_buckets[b]) {
        it.m_bucket = b;
        it.m_node = m_buckets[b];
        return it;
      }
    }
    return iterator();
  }
  iterator end() { return iterator(); }

  void clear() {
    const bool had_buckets = m_buckets != nullptr;
    release();
    if (had_buckets) {
      m_bucket_cnt = nrv_hash_lite_get_next_prime(60);
      m_threshold = threshold_of(m_bucket_cnt);
    }
  }

  uint32_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  uint32_t bucket_count() const { return m_bucket_cnt; }
  uint32_t threshold() const { return m_threshold; }
  // Inspection: the head of a chain (none without a bucket array), and the node pool.
  const NODE* bucket_head(uint32_t bucket) const {
    return m_buckets && bucket < m_bucket_cnt ? m_buckets[bucket] : nullptr;
  }
  const NRV_MEM_POOL* pool() const { return m_pool; }

 private:
  friend struct NRV_HASH_SET_LITE_ITERATOR<K, OPS>;

  static uint32_t threshold_of(uint32_t buckets) {
    return static_cast<uint32_t>(static_cast<uint64_t>(buckets) * 4 / 5);
  }
  uint32_t bucket_of(const K& key) const { return OPS::hash(key) % m_bucket_cnt; }

  static MEM_TRACKER* tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_HASH_SET_LITE_NODE", sizeof(NODE), __FILE__, __LINE__);
    return s_tracker;
  }

  NODE** new_bucket_array(uint32_t count) {
    auto** buckets = static_cast<NODE**>(mem_tracked_alloc(tracker(), sizeof(NODE*) * count));
    for (uint32_t b = 0; b < count; ++b) buckets[b] = nullptr;
    return buckets;
  }

  void make_storage() {
    m_buckets = new_bucket_array(m_bucket_cnt);
    m_pool = NRV_MEM_POOL::create(FIRST_POOL_BLOCK);
  }

  NODE* take_node(const K& key) {
    if (m_free) {
      NODE* node = m_free;
      m_free = node->next;
      node->key = key;
      return node;
    }
    return ::new (m_pool->allocate(static_cast<uint32_t>(sizeof(NODE)))) NODE{key, nullptr};
  }

  // Finds the key or links a new node for it at the front of its chain.
  NODE* link_new(const K& key, bool& added) {
    if (!m_buckets) make_storage();
    const uint32_t b = bucket_of(key);
    for (NODE* node = m_buckets[b]; node; node = node->next) {
      if (OPS::equal(node->key, key)) return node;
    }
    NODE* node = take_node(key);
    node->next = m_buckets[b];
    m_buckets[b] = node;
    added = true;
    if (++m_count > m_threshold) grow();
    return node;
  }

  void grow() {
    const uint32_t new_cnt = nrv_hash_lite_50_percent_increase_size(m_bucket_cnt);
    if (m_buckets) {
      NODE** buckets = new_bucket_array(new_cnt);
      for (uint32_t b = 0; b < m_bucket_cnt; ++b) {
        NODE* node = m_buckets[b];
        while (node) {
          NODE* next = node->next;
          const uint32_t nb = OPS::hash(node->key) % new_cnt;
          node->next = buckets[nb];
          buckets[nb] = node;
          node = next;
        }
      }
      mem_tracked_free(m_buckets);
      m_buckets = buckets;
    }
    m_bucket_cnt = new_cnt;
    m_threshold = threshold_of(new_cnt);
  }

  // Moves an iterator to the next node of its chain or the head of the next non-empty bucket.
  void advance(iterator& it) const {
    if (!it.m_node) return;
    if (it.m_node->next) {
      it.m_prev = it.m_node;
      it.m_node = it.m_node->next;
      return;
    }
    for (uint32_t b = it.m_bucket + 1; b < m_bucket_cnt; ++b) {
      if (m_buckets[b]) {
        it.m_prev = nullptr;
        it.m_node = m_buckets[b];
        it.m_bucket = b;
        return;
      }
    }
    it = iterator();
  }

  // Copies every entry of `other` (same bucket count) to the front of the same bucket, so each
  // chain of the copy is the reverse of the source's.
  void copy_entries(const NRV_HASH_SET_LITE& other) {
    if (other.m_count == 0) return;
    make_storage();
    auto& source = const_cast<NRV_HASH_SET_LITE&>(other);
    for (iterator it = source.begin(); it != source.end(); ++it) {
      NODE* node = take_node(it.m_node->key);
      node->next = m_buckets[it.m_bucket];
      m_buckets[it.m_bucket] = node;
      ++m_count;
    }
  }

  // Destroys every node on the chains and the free list, the pool and the bucket array.
  void release() {
    constexpr bool trivial = std::is_trivially_destructible_v<NODE>;
    if (m_buckets) {
      for (uint32_t b = 0; !trivial && b < m_bucket_cnt; ++b) {
        for (NODE* node = m_buckets[b]; node;) {
          NODE* next = node->next;
          node->~NODE();
          node = next;
        }
      }
      mem_tracked_free(m_buckets);
      m_buckets = nullptr;
    }
    for (NODE* node = m_free; !trivial && node;) {
      NODE* next = node->next;
      node->~NODE();
      node = next;
    }
    m_free = nullptr;
    if (m_pool) {
      m_pool->destroy();
      m_pool = nullptr;
    }
    m_count = 0;
  }

  uint32_t m_count = 0;
  uint32_t m_bucket_cnt;
  uint32_t m_threshold;
  NODE** m_buckets = nullptr;
  NODE* m_free = nullptr;
  NRV_MEM_POOL* m_pool = nullptr;
};
