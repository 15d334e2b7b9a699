// NRV_HASH_LITE: a chained hash map with nodes from an NRV_MEM_POOL, a free list of erased nodes
// and a deterministic order: buckets ascending, each chain from its head (most recently linked
// first). Also the key policy NRV_OPS shared with NRV_HASH_SET_LITE, and the map's iterator.
// The field order of the map, its node and its iterator is part of the library's interface.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "jov_mem/jov_mem_pool.h"
#include "jov_msg/jov_msg.h"
#include "jov_nrv/jov_nrv.h"
#include "nrv_mem_pool_sys.h"

// Key policy: a 32-bit hash and an equality. The primary template serves keys with their own
// hash() and operator== (the register slots).
template <class K>
struct NRV_OPS {
  static uint32_t hash(const K& key) { return static_cast<uint32_t>(key.hash()); }
  static bool equal(const K& a, const K& b) { return a == b; }
};

// Pointers: the low 32 bits of (p << 1) ^ (p >> 33), computed on the 64-bit value of p; for
// 32-bit pointers that is p << 1, since p >> 33 is 0.
template <class T>
struct NRV_OPS<T*> {
  static uint32_t hash(T* key) {
    const uint64_t p = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    return static_cast<uint32_t>((p << 1) ^ (p >> 33));
  }
  static bool equal(T* a, T* b) { return a == b; }
};

template <>
struct NRV_OPS<unsigned int> {
  static uint32_t hash(unsigned int key) { return static_cast<uint32_t>(key); }
  static bool equal(unsigned int a, unsigned int b) { return a == b; }
};

template <>
struct NRV_OPS<int> {
  static uint32_t hash(int key) { return static_cast<uint32_t>(key); }
  static bool equal(int a, int b) { return a == b; }
};

template <>
struct NRV_OPS<std::pair<unsigned int, unsigned int>> {
  static uint32_t hash(const std::pair<unsigned int, unsigned int>& key) {
    return static_cast<uint32_t>(key.first) * 7u + static_cast<uint32_t>(key.second);
  }
  static bool equal(const std::pair<unsigned int, unsigned int>& a,
                    const std::pair<unsigned int, unsigned int>& b) {
    return a.first == b.first && a.second == b.second;
  }
};

// First block of a table's pool: ten nodes' worth, at least `floor` (the pool rounds each node
// it hands out up to 8 bytes; the block size is ten unrounded nodes).
constexpr uint32_t nrv_hash_first_pool_block(size_t node_size, uint32_t floor) {
  const uint32_t ten = static_cast<uint32_t>(10 * node_size);
  return ten > floor ? ten : floor;
}

template <class K, class V>
struct NRV_HASH_LITE_NODE {
  K key;
  V value;
  NRV_HASH_LITE_NODE* next;
};

template <class K, class V, class OPS = NRV_OPS<K>>
class NRV_HASH_LITE;

template <class K, class V, class OPS = NRV_OPS<K>>
struct NRV_HASH_LITE_ITERATOR {
  using TABLE = NRV_HASH_LITE<K, V, OPS>;
  using NODE = NRV_HASH_LITE_NODE<K, V>;

  TABLE* m_hash = nullptr;
  NODE* m_prev = nullptr;  // none when m_node heads its chain
  NODE* m_node = nullptr;  // none at the end
  uint32_t m_bucket = 0;
  uint32_t m_bucket_cnt = 0;  // the table's bucket count when the iterator was made

  const K& key() const { return m_node->key; }
  V& value() const { return m_node->value; }
  NODE& operator*() const { return *m_node; }
  NODE* operator->() const { return m_node; }

  NRV_HASH_LITE_ITERATOR& operator++() {
    check();
    m_hash->advance(*this);
    return *this;
  }

  friend bool operator==(const NRV_HASH_LITE_ITERATOR& a, const NRV_HASH_LITE_ITERATOR& b) {
    return a.m_node == b.m_node;
  }
  friend bool operator!=(const NRV_HASH_LITE_ITERATOR& a, const NRV_HASH_LITE_ITERATOR& b) {
    return a.m_node != b.m_node;
  }

  // The iterator must belong to a table that has not grown since it was made.
  void check() const {
    if (!((m_hash != 0) && (m_bucket_cnt == m_hash->bucket_count()))) {
      MSG_INTERNAL_ERROR::report("(m_hash != 0) && (m_bucket_cnt == m_hash->bucket_count())", "ZEP",
                                 __FILE__, __LINE__);
    }
  }
};

template <class K, class V, class OPS>
class NRV_HASH_LITE {
 public:
  using NODE = NRV_HASH_LITE_NODE<K, V>;
  using iterator = NRV_HASH_LITE_ITERATOR<K, V, OPS>;
  static constexpr uint32_t FIRST_POOL_BLOCK = nrv_hash_first_pool_block(sizeof(NODE), 512);
  static_assert(alignof(NODE) <= 8, "pool pieces are 8-byte aligned");

  NRV_HASH_LITE()
      : m_bucket_cnt(nrv_hash_lite_get_next_prime(60)), m_threshold(threshold_of(m_bucket_cnt)) {}

  NRV_HASH_LITE(const NRV_HASH_LITE& other)
      : m_bucket_cnt(other.m_bucket_cnt), m_threshold(other.m_threshold) {
    copy_entries(other);
  }

  NRV_HASH_LITE& operator=(const NRV_HASH_LITE& other) {
    if (this == &other) return *this;
    clear();
    if (other.m_count == 0) return *this;
    m_bucket_cnt = other.m_bucket_cnt;
    m_threshold = other.m_threshold;
    copy_entries(other);
    return *this;
  }

  ~NRV_HASH_LITE() { release(); }

  // Adds the entry when the key is absent; false and no change when it is present.
  bool insert(const K& key, const V& value) {
    bool added = false;
    link_new(key, value, added);
    return added;
  }

  // The value of the key, inserted with a value-initialised value (0) when absent.
  V& operator[](const K& key) {
    bool added = false;
    return link_new(key, V(), added)->value;
  }

  // Adds an entry for a key the caller knows to be absent, without walking its chain: the table
  // comes out as insert() of that key would leave it.
  void insert_absent(const K& key, const V& value) {
    if (!m_buckets) make_storage();
    const uint32_t b = bucket_of(key);
    NODE* node = take_node(key, value);
    node->next = m_buckets[b];
    m_buckets[b] = node;
    if (++m_count > m_threshold) grow();
  }

  // Grows the table, by its usual steps, until `count` entries fit without a further growth.
  void reserve(uint32_t count) {
    while (count > m_threshold) grow();
  }

  // Sets each key to its value, in the given order, as operator[] would. The table grows once to
  // its final size, and the bucket heads and chains a few entries ahead are fetched early, so
  // that filling a large table anew waits on memory once for many entries instead of once each.
  void assign_all(const std::vector<std::pair<K, V>>& entries) {
    if (entries.empty()) return;
    reserve(static_cast<uint32_t>(m_count + entries.size()));
    if (!m_buckets) make_storage();
    constexpr size_t HEAD_AHEAD = 16, CHAIN_AHEAD = 8;
    const size_t n = entries.size();
    std::vector<uint32_t> buckets(n);
    for (size_t i = 0; i < n; ++i) buckets[i] = bucket_of(entries[i].first);
    for (size_t i = 0; i < n; ++i) {
      if (i + HEAD_AHEAD < n) __builtin_prefetch(&m_buckets[buckets[i + HEAD_AHEAD]]);
      if (i + CHAIN_AHEAD < n) {
        if (const NODE* head = m_buckets[buckets[i + CHAIN_AHEAD]]) __builtin_prefetch(head);
      }
      bool added = false;
      NODE* node = link_in_bucket(buckets[i], entries[i].first, entries[i].second, added);
      if (!added) node->value = entries[i].second;
    }
  }

  iterator find(const K& key) {
    iterator it;
    it.m_hash = this;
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

  // A hint that the key will be looked up soon: fetches the head of its chain early.
  void prefetch(const K& key) const {
    if (m_buckets) __builtin_prefetch(&m_buckets[bucket_of(key)]);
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
    // Fresh default key and value: what the old ones owned (a slot's name) goes now.
    node->key.~K();
    ::new (&node->key) K();
    node->value.~V();
    ::new (&node->value) V();
    node->next = m_free;
    m_free = node;
    --m_count;
  }

  iterator begin() {
    iterator it;
    if (m_count == 0) return it;
    it.m_hash = this;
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
  friend struct NRV_HASH_LITE_ITERATOR<K, V, OPS>;

  static uint32_t threshold_of(uint32_t buckets) {
    return static_cast<uint32_t>(static_cast<uint64_t>(buckets) * 4 / 5);
  }
  uint32_t bucket_of(const K& key) const { return OPS::hash(key) % m_bucket_cnt; }

  static MEM_TRACKER* tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_HASH_LITE_NODE", sizeof(NODE), __FILE__, __LINE__);
    return s_tracker;
  }

  NODE** new_bucket_array(uint32_t count) {
    auto** buckets = static_cast<NODE**>(mem_tracked_alloc(tracker(), sizeof(NODE*) * count));
    // Probed at random, a bucket per lookup: a large array asks for pages of 2 MB.
    mem_advise_huge_pages(buckets, sizeof(NODE*) * count);
    // Every bucket is written now: a large array's pages are made resident in one call.
    mem_populate(buckets, sizeof(NODE*) * count);
    for (uint32_t b = 0; b < count; ++b) buckets[b] = nullptr;
    return buckets;
  }

  void make_storage() {
    m_buckets = new_bucket_array(m_bucket_cnt);
    m_pool = NRV_MEM_POOL::create(FIRST_POOL_BLOCK);
  }

  NODE* take_node(const K& key, const V& value) {
    if (m_free) {
      NODE* node = m_free;
      m_free = node->next;
      node->key = key;
      node->value = value;
      return node;
    }
    return ::new (m_pool->allocate(static_cast<uint32_t>(sizeof(NODE)))) NODE{key, value, nullptr};
  }

  // Finds the key or links a new node for it at the front of its chain.
  NODE* link_new(const K& key, const V& value, bool& added) {
    if (!m_buckets) make_storage();
    NODE* node = link_in_bucket(bucket_of(key), key, value, added);
    if (added && m_count > m_threshold) grow();
    return node;
  }

  // The key's node in bucket b, or a new one linked at the front of that chain; never grows.
  NODE* link_in_bucket(uint32_t b, const K& key, const V& value, bool& added) {
    for (NODE* node = m_buckets[b]; node; node = node->next) {
      if (OPS::equal(node->key, key)) return node;
    }
    NODE* node = take_node(key, value);
    node->next = m_buckets[b];
    m_buckets[b] = node;
    added = true;
    ++m_count;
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
  void copy_entries(const NRV_HASH_LITE& other) {
    if (other.m_count == 0) return;
    make_storage();
    auto& source = const_cast<NRV_HASH_LITE&>(other);
    for (iterator it = source.begin(); it != source.end(); ++it) {
      NODE* node = take_node(it.m_node->key, it.m_node->value);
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
