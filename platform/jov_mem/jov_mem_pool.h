// Pooled storage for objects made per node or per name: an arena of texts, a hash index of 32-bit
// values keyed by whatever the owner stores (texts by view into its arena), chunked object pools
// with a free list, and power-of-two blocks in size classes. Each owner frees all at once.
//
//   MEM_TEXT_ARENA a;  const char* t = a.add("top|x");          // stable, NUL-terminated
//   MEM_VIEW_INDEX ix; ix.insert(h, v);  ix.find(h, [&](uint32_t v) { return key_of(v) == k; });
//   MEM_CHUNK_POOL<T> p;  T* o = new (p.allocate()) T;  o->~T(); p.release(o);
//   MEM_SIZE_CLASS_POOL s(16);  void* b = s.allocate(k);  s.release(b, k);   // 16 << k bytes
//   std::vector<T, MEM_POOL_ALLOCATOR<T>>: small short-lived containers from one shared pool
//
// Nothing here but the shared pool is thread-safe, and nothing is tracked: the owner's storage
// figures count it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

// Makes room for one more element ahead of a push_back, growing geometrically, so that the
// push cannot fail after the caller has taken memory it would otherwise lose.
template <class V>
void mem_reserve_one_more(V& v) {
  if (v.size() == v.capacity()) v.reserve(v.size() < 8 ? 8 : 2 * v.size());
}

// Makes the whole pages of a fresh block resident and writable in one call to the kernel, where
// the system offers that, instead of one page fault at the first touch of each page: for chunks
// that are filled from their start soon after they are made. The contents do not change.
void mem_populate(void* block, size_t bytes);
// Asks for pages of 2 MB for the whole such pages of a block, where the system gives them on
// request: for large blocks read at random, where pages of 4 KB cost an address translation per
// read. The contents do not change.
void mem_advise_huge_pages(void* block, size_t bytes);

// Texts copied into chunks that never move; they live until the arena is destroyed.
class MEM_TEXT_ARENA {
 public:
  static constexpr size_t CHUNK_BYTES = 64 * 1024;

  MEM_TEXT_ARENA() = default;
  ~MEM_TEXT_ARENA();
  MEM_TEXT_ARENA(const MEM_TEXT_ARENA&) = delete;
  MEM_TEXT_ARENA& operator=(const MEM_TEXT_ARENA&) = delete;

  // Room for a text of `length` characters and its NUL (written by the caller, the NUL too).
  char* allocate(size_t length);
  // A copy of the text with a NUL behind it.
  const char* add(std::string_view text);
  size_t bytes_reserved() const { return m_reserved; }

  // A text's 32-bit reference, for records that keep no pointer: the arena's chunks are counted
  // in pages of CHUNK_BYTES (a long text's chunk takes as many as it spans), and a reference is
  // the page and the offset in it. allocate_ref throws std::bad_alloc once the pages run out.
  char* allocate_ref(size_t length, uint32_t* ref) {
    // A text that fits the current chunk is the common case: no call.
    const size_t room = static_cast<size_t>(m_end - m_next);
    if (length < room && m_current_page <= MAX_PAGE) {
      *ref = static_cast<uint32_t>(m_current_page << PAGE_SHIFT) | static_cast<uint32_t>(CHUNK_BYTES - room);
      char* at = m_next;
      m_next += length + 1;
      m_last_page = m_current_page;
      return at;
    }
    return allocate_ref_slow(length, ref);
  }
  uint32_t add_ref(std::string_view text);
  const char* text_of(uint32_t ref) const { return m_pages[ref >> PAGE_SHIFT] + (ref & (CHUNK_BYTES - 1)); }

 private:
  static constexpr uint32_t PAGE_SHIFT = 16;
  static constexpr size_t MAX_PAGE = 0xFFFFFFFFu >> PAGE_SHIFT;
  char* allocate_ref_slow(size_t length, uint32_t* ref);
  static_assert(CHUNK_BYTES == size_t{1} << PAGE_SHIFT, "a page is a chunk");
  std::vector<char*> m_chunks;
  std::vector<char*> m_pages;   // per page: its start
  size_t m_current_page = 0;    // the page of m_next
  size_t m_last_page = 0;       // the page of the text allocated last
  char* m_next = nullptr;
  char* m_end = nullptr;
  size_t m_reserved = 0;
};

// A hash of the bytes, eight at a time, folded to 32 bits; `seed` chains several parts.
uint32_t mem_hash_bytes(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);
inline uint32_t mem_hash_text(std::string_view text) { return mem_hash_bytes(text.data(), text.size()); }

// An open-addressing table of 32-bit values with their hashes (8 bytes a slot, at most three
// quarters full).
// The owner keeps the keys: lookups pass the hash and a test of a stored value against the key.
// Values must differ from NONE. Equal keys are the owner's business (find before insert).
class MEM_VIEW_INDEX {
 public:
  static constexpr uint32_t NONE = 0xFFFFFFFFu;

  MEM_VIEW_INDEX() = default;
  ~MEM_VIEW_INDEX();
  MEM_VIEW_INDEX(const MEM_VIEW_INDEX&) = delete;
  MEM_VIEW_INDEX& operator=(const MEM_VIEW_INDEX&) = delete;

  template <class MATCH>
  uint32_t find(uint32_t hash, MATCH&& match) const {
    const size_t at = find_slot(hash, match);
    return at == NO_SLOT ? NONE : m_slots[at].value;
  }
  void insert(uint32_t hash, uint32_t value);
  // Replaces the value of a matching entry, or inserts it; answers the value replaced (NONE).
  template <class MATCH>
  uint32_t assign(uint32_t hash, uint32_t value, MATCH&& match) {
    const size_t at = find_slot(hash, match);
    if (at == NO_SLOT) {
      insert(hash, value);
      return NONE;
    }
    const uint32_t old = m_slots[at].value;
    m_slots[at].value = value;
    return old;
  }
  // Removes a matching entry; false when there is none.
  template <class MATCH>
  bool erase(uint32_t hash, MATCH&& match) {
    const size_t at = find_slot(hash, match);
    if (at == NO_SLOT) return false;
    erase_slot(at);
    return true;
  }
  // Room for `count` more entries: the index grows now, as the inserts would make it grow.
  void reserve(size_t count) {
    while (4 * (static_cast<size_t>(m_size) + count) > 3 * m_capacity) grow();
  }
  // Fetches the first slot a hash probes ahead of its insert or lookup.
  void prefetch(uint32_t hash) const {
    if (m_capacity != 0) __builtin_prefetch(m_slots + home_of(hash));
  }
  uint32_t size() const { return m_size; }
  size_t bytes_reserved() const { return m_capacity * sizeof(SLOT); }

 private:
  struct SLOT {
    uint32_t hash;
    uint32_t value;  // NONE: empty
  };
  static constexpr size_t NO_SLOT = static_cast<size_t>(-1);

  template <class MATCH>
  size_t find_slot(uint32_t hash, MATCH& match) const {
    if (m_size == 0) return NO_SLOT;
    for (size_t at = home_of(hash);; at = at + 1 == m_capacity ? 0 : at + 1) {
      const SLOT& s = m_slots[at];
      if (s.value == NONE) return NO_SLOT;
      if (s.hash == hash && match(s.value)) return at;
    }
  }
  void erase_slot(size_t at);
  void grow();

  SLOT* m_slots = nullptr;
  // The first slot a hash probes: the hash scaled to the capacity (any capacity will do).
  size_t home_of(uint32_t hash) const { return static_cast<size_t>((static_cast<uint64_t>(hash) * m_capacity) >> 32); }
  size_t m_capacity = 0;  // grows by half, from 16
  uint32_t m_size = 0;
};

// Objects of one type in chunks that never move; released slots are reused first. The owner
// runs constructors and destructors.
template <class T>
class MEM_CHUNK_POOL {
 public:
  static constexpr size_t CHUNK_OBJECTS = sizeof(T) >= 4096 ? 4 : 16384 / sizeof(T);

  MEM_CHUNK_POOL() = default;
  ~MEM_CHUNK_POOL() {
    for (SLOT* chunk : m_chunks) ::operator delete(chunk);
  }
  MEM_CHUNK_POOL(const MEM_CHUNK_POOL&) = delete;
  MEM_CHUNK_POOL& operator=(const MEM_CHUNK_POOL&) = delete;

  // Raw storage for one object.
  void* allocate() {
    if (m_free) {
      SLOT* s = m_free;
      m_free = s->next;
      return s;
    }
    if (m_chunks.empty() || m_used == CHUNK_OBJECTS) {
      mem_reserve_one_more(m_chunks);
      m_chunks.push_back(static_cast<SLOT*>(::operator new(sizeof(SLOT) * CHUNK_OBJECTS)));
      mem_populate(m_chunks.back(), sizeof(SLOT) * CHUNK_OBJECTS);
      m_used = 0;
    }
    return m_chunks.back() + m_used++;
  }
  // Gives back the storage of an object already destroyed.
  void release(void* object) {
    SLOT* s = static_cast<SLOT*>(object);
    s->next = m_free;
    m_free = s;
  }
  size_t bytes_reserved() const { return m_chunks.size() * sizeof(SLOT) * CHUNK_OBJECTS; }

 private:
  union SLOT {
    SLOT* next;
    alignas(T) unsigned char storage[sizeof(T)];
  };
  std::vector<SLOT*> m_chunks;
  size_t m_used = 0;
  SLOT* m_free = nullptr;
};

// Blocks of unit << k bytes (size class k < CLASS_COUNT) cut from shared chunks; a released
// block goes to the free list of its class. A block larger than a chunk gets a chunk of its own.
class MEM_SIZE_CLASS_POOL {
 public:
  static constexpr uint32_t CLASS_COUNT = 32;
  static constexpr size_t CHUNK_BYTES = 64 * 1024;

  // `unit`: a multiple of the pointer size.
  explicit MEM_SIZE_CLASS_POOL(size_t unit);
  ~MEM_SIZE_CLASS_POOL();
  MEM_SIZE_CLASS_POOL(const MEM_SIZE_CLASS_POOL&) = delete;
  MEM_SIZE_CLASS_POOL& operator=(const MEM_SIZE_CLASS_POOL&) = delete;

  void* allocate(uint32_t size_class);
  void release(void* block, uint32_t size_class);
  // With no block handed out: keeps the chunk that serves now (from its start) and frees the rest.
  void trim();
  size_t block_bytes(uint32_t size_class) const { return m_unit << size_class; }
  size_t bytes_reserved() const { return m_reserved; }

 private:
  struct FREE_BLOCK {
    FREE_BLOCK* next;
  };
  size_t m_unit;
  FREE_BLOCK* m_free[CLASS_COUNT] = {};
  std::vector<unsigned char*> m_chunks;
  unsigned char* m_current = nullptr;  // the shared chunk that serves now
  unsigned char* m_next = nullptr;
  unsigned char* m_end = nullptr;
  size_t m_reserved = 0;
};

// The process-wide size-class pool (guarded by a lock; never destroyed): requests up to
// MEM_SHARED_POOL_MAX_BYTES come from it, larger ones from the heap. Free with the same size.
// Once no block is live the pool keeps only one chunk.
constexpr size_t MEM_SHARED_POOL_MAX_BYTES = 4096;
void* mem_shared_pool_allocate(size_t bytes);
void mem_shared_pool_free(void* block, size_t bytes);

// Allocator for standard containers that are made and dropped often (a copy per visit): their
// blocks come back to the shared pool and serve the next container.
template <class T>
class MEM_POOL_ALLOCATOR {
 public:
  using value_type = T;

  MEM_POOL_ALLOCATOR() noexcept = default;
  template <class U>
  MEM_POOL_ALLOCATOR(const MEM_POOL_ALLOCATOR<U>&) noexcept {}

  T* allocate(size_t n) {
    static_assert(alignof(T) <= 16 && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "the shared pool aligns blocks to 16 bytes at most");
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(mem_shared_pool_allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { mem_shared_pool_free(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const MEM_POOL_ALLOCATOR<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const MEM_POOL_ALLOCATOR<U>&) const noexcept { return false; }
};
// Bytes the shared pool holds.
size_t mem_shared_pool_bytes();
