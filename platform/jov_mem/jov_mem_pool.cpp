// Pooled storage: the text arena, the hash index (linear probing with backward-shift removal, so
// that no tombstones pile up) and the size-class pool.
#include "jov_mem/jov_mem_pool.h"

#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "jov_mem/jov_mem_poison.h"
#include "jov_msg/jov_msg.h"

#if defined(__linux__) && (defined(MADV_POPULATE_WRITE) || defined(MADV_HUGEPAGE))
namespace {

// The advice for the whole pages of `page` bytes within the block. A kernel without the advice
// refuses it: the pages then behave as before.
void advise_whole_pages(void* block, size_t bytes, uintptr_t page, int advice) {
  // The start is rounded up and the end down, so that memory next to the block gets no advice; the
  // masks need `page` to be a power of two. With 4096-byte pages, a block at 0x1010 of 0x3000
  // bytes gives 0x2000 to 0x4000, two pages.
  const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
  // A block inside a single page ends up with end below start, and the unsigned difference would
  // wrap to a huge length.
  if (end > start) (void)madvise(reinterpret_cast<void*>(start), end - start, advice);
}

}  // namespace
#endif

void mem_populate(void* block, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  advise_whole_pages(block, bytes, page, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

void mem_advise_huge_pages(void* block, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  advise_whole_pages(block, bytes, uintptr_t{1} << 21, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

MEM_TEXT_ARENA::~MEM_TEXT_ARENA() {
  for (char* chunk : m_chunks) ::operator delete(chunk);
}

char* MEM_TEXT_ARENA::allocate(size_t length) {
  // The bound keeps the +1 for the NUL and the rounding up to pages below from wrapping around.
  if (length >= static_cast<size_t>(-1) / 2) throw std::bad_alloc();
  const size_t need = length + 1;
  // Both pointers start out null, so the first text finds no room and comes in here.
  if (static_cast<size_t>(m_end - m_next) < need) {
    mem_reserve_one_more(m_chunks);
    // Above 16384 bytes. A shared chunk is thus given up only for a smaller need, which leaves
    // less than that unused at its end.
    if (need > CHUNK_BYTES / 4) {
      // A long text gets a chunk of its own, and as many pages as it spans; the current chunk
      // keeps serving.
      const size_t pages = (need + CHUNK_BYTES - 1) / CHUNK_BYTES;
      // Reserved before the chunk is taken, so that the page pushes cannot throw halfway. A need
      // of 70000 bytes takes (70000 + 65535) / 65536 = 2 pages.
      if (m_pages.capacity() - m_pages.size() < pages) m_pages.reserve(2 * m_pages.size() + pages);
      char* own = static_cast<char*>(::operator new(need));
      m_chunks.push_back(own);
      // The first of the new pages, so a reference to a long text has offset 0. m_current_page
      // stays with the chunk that m_next points into.
      m_last_page = m_pages.size();
      for (size_t p = 0; p < pages; ++p) m_pages.push_back(own + p * CHUNK_BYTES);
      m_reserved += need;
      return own;
    }
    mem_reserve_one_more(m_pages);
    m_next = static_cast<char*>(::operator new(CHUNK_BYTES));
    mem_populate(m_next, CHUNK_BYTES);
    m_end = m_next + CHUNK_BYTES;
    m_chunks.push_back(m_next);
    m_current_page = m_pages.size();
    m_pages.push_back(m_next);
    m_reserved += CHUNK_BYTES;
  }
  m_last_page = m_current_page;
  char* at = m_next;
  m_next += need;
  return at;
}

const char* MEM_TEXT_ARENA::add(std::string_view text) {
  char* at = allocate(text.size());
  // An empty view may carry a null pointer, which memcpy must not get even for zero bytes.
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  at[text.size()] = '\0';
  return at;
}

char* MEM_TEXT_ARENA::allocate_ref_slow(size_t length, uint32_t* ref) {
  char* at = allocate(length);
  // The page has to fit the upper 16 bits of the reference: page 3 with offset 5 gives 0x30005. A
  // page past 65535 would lose its high bits and name another text.
  if (m_last_page > MAX_PAGE) throw std::bad_alloc();
  *ref = static_cast<uint32_t>(m_last_page << PAGE_SHIFT) | static_cast<uint32_t>(at - m_pages[m_last_page]);
  return at;
}

uint32_t MEM_TEXT_ARENA::add_ref(std::string_view text) {
  uint32_t ref = 0;
  char* at = allocate_ref(text.size(), &ref);
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  at[text.size()] = '\0';
  return ref;
}

uint32_t mem_hash_bytes(const void* data, size_t size, uint64_t seed) {
  // Eight bytes a step, each mixed by a multiply and a shift; the tail is one zero-padded word.
  const auto* p = static_cast<const unsigned char*>(data);
  // The size goes into the start value because the tail is padded with zeros: "a" and "a" followed
  // by a zero byte would otherwise hash alike.
  uint64_t h = seed ^ (static_cast<uint64_t>(size) * 0x9E3779B97F4A7C15ull);
  for (; size >= 8; p += 8, size -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    // A multiply carries bits only upwards; the shift brings the high ones back down for the next
    // step.
    h ^= h >> 32;
  }
  if (size != 0) {
    uint64_t w = 0;
    std::memcpy(&w, p, size);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
  }
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// ---------------------------------------------------------------------------------------------

MEM_VIEW_INDEX::~MEM_VIEW_INDEX() { ::operator delete(m_slots); }

void MEM_VIEW_INDEX::insert(uint32_t hash, uint32_t value) {
  // NONE marks an empty slot, so storing it would cut probe runs short. The report throws, and the
  // table is unchanged.
  if (value == NONE) MSG_INTERNAL_ERROR::report("MEM_VIEW_INDEX::insert: value != NONE", "MEM", __FILE__, __LINE__);
  // Checked before probing, so that an empty slot remains to end each probe loop. 16 slots take 12
  // entries; the 13th gives 52 > 48 and grows the table to 24.
  if (4 * (static_cast<size_t>(m_size) + 1) > 3 * m_capacity) grow();
  size_t at = home_of(hash);
  while (m_slots[at].value != NONE) at = at + 1 == m_capacity ? 0 : at + 1;
  m_slots[at] = {hash, value};
  ++m_size;
}

// Closes the gap, since find_slot stops at the first empty slot and would miss entries behind it.
// With homes 3, 3, 4 in slots 3, 4, 5, erasing slot 3 moves both later entries down by one and
// empties slot 5.
void MEM_VIEW_INDEX::erase_slot(size_t at) {
  size_t hole = at;
  for (size_t j = at + 1 == m_capacity ? 0 : at + 1; m_slots[j].value != NONE; j = j + 1 == m_capacity ? 0 : j + 1) {
    const size_t home = home_of(m_slots[j].hash);
    // An entry whose home lies cyclically in (hole, j] stays; any other moves into the hole.
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    // With the hole at 15 and j at 1, an entry with home 0 stays, while one with home 15 moves, as
    // its probe would stop at the hole.
    if (stays) continue;
    m_slots[hole] = m_slots[j];
    hole = j;
  }
  m_slots[hole].value = NONE;
  --m_size;
}

void MEM_VIEW_INDEX::grow() {
  // By half: a large index holds between a half and three quarters of its slots.
  const size_t capacity = m_capacity ? m_capacity + m_capacity / 2 : 16;
  // The 32-bit limit keeps the product of hash and capacity in home_of within 64 bits.
  if (capacity > static_cast<size_t>(-1) / sizeof(SLOT) || capacity > 0xFFFFFFFFu) throw std::bad_alloc();
  SLOT* slots = static_cast<SLOT*>(::operator new(capacity * sizeof(SLOT)));
  for (size_t i = 0; i < capacity; ++i) slots[i].value = NONE;
  SLOT* const old = m_slots;
  const size_t old_capacity = m_capacity;
  // Both members are set before the rehash because home_of scales by m_capacity: hash 0x80000000
  // moves from home 8 of 16 to 12 of 24.
  m_slots = slots;
  m_capacity = capacity;
  for (size_t i = 0; i < old_capacity; ++i) {
    if (old[i].value == NONE) continue;
    size_t at = home_of(old[i].hash);
    while (m_slots[at].value != NONE) at = at + 1 == m_capacity ? 0 : at + 1;
    m_slots[at] = old[i];
  }
  ::operator delete(old);
}

// ---------------------------------------------------------------------------------------------

MEM_SIZE_CLASS_POOL::MEM_SIZE_CLASS_POOL(size_t unit) : m_unit(unit) {
  // A released block holds the free-list link in its own first bytes, so each block must have room
  // and alignment for a pointer.
  if (unit == 0 || unit % sizeof(void*) != 0) {
    MSG_INTERNAL_ERROR::report("MEM_SIZE_CLASS_POOL: unit is a multiple of the pointer size", "MEM",
                               __FILE__, __LINE__);
  }
}

MEM_SIZE_CLASS_POOL::~MEM_SIZE_CLASS_POOL() {
  for (unsigned char* chunk : m_chunks) ::operator delete(chunk);
}

void* MEM_SIZE_CLASS_POOL::allocate(uint32_t size_class) {
  if (size_class >= CLASS_COUNT || m_unit > (static_cast<size_t>(-1) >> size_class)) throw std::bad_alloc();
  const size_t bytes = m_unit << size_class;
  if (FREE_BLOCK* b = m_free[size_class]) {
    // Comes before the read of b->next, as the link lies inside the poisoned block.
    MEM_UNPOISON(b, bytes);
    m_free[size_class] = b->next;
    return b;
  }
  // With a unit of 16, class 10 (16384 bytes) is still cut from the shared chunk and class 11 gets
  // its own.
  if (bytes > CHUNK_BYTES / 4) {
    // A large block gets a chunk of its own; the current one keeps serving.
    mem_reserve_one_more(m_chunks);
    auto* own = static_cast<unsigned char*>(::operator new(bytes));
    m_chunks.push_back(own);
    m_reserved += bytes;
    return own;
  }
  if (static_cast<size_t>(m_end - m_next) < bytes) {
    mem_reserve_one_more(m_chunks);
    m_current = m_next = static_cast<unsigned char*>(::operator new(CHUNK_BYTES));
    mem_populate(m_next, CHUNK_BYTES);
    m_end = m_next + CHUNK_BYTES;
    m_chunks.push_back(m_next);
    m_reserved += CHUNK_BYTES;
    MEM_POISON(m_next, CHUNK_BYTES);
  }
  void* at = m_next;
  m_next += bytes;
  MEM_UNPOISON(at, bytes);
  return at;
}

// The size class must be the one the block was allocated with; it picks the free list and the
// length to poison, and only its range is checked.
void MEM_SIZE_CLASS_POOL::release(void* block, uint32_t size_class) {
  if (!block) return;
  if (size_class >= CLASS_COUNT) {
    MSG_INTERNAL_ERROR::report("MEM_SIZE_CLASS_POOL::release: size class out of range", "MEM", __FILE__, __LINE__);
  }
  auto* b = static_cast<FREE_BLOCK*>(block);
  b->next = m_free[size_class];
  m_free[size_class] = b;
  // Poisoned last, because the link has just been written into the block.
  MEM_POISON(b, m_unit << size_class);
}

void MEM_SIZE_CLASS_POOL::trim() {
  for (unsigned char* chunk : m_chunks)
    if (chunk != m_current) ::operator delete(chunk);
  m_chunks.clear();
  // The lists point into chunks just freed, and into the kept one, which is cut afresh from its
  // start.
  for (FREE_BLOCK*& f : m_free) f = nullptr;
  m_reserved = 0;
  if (m_current) {
    // Cannot allocate: clear() keeps the capacity. m_end still marks the end of this chunk and
    // needs no reset.
    m_chunks.push_back(m_current);
    m_next = m_current;
    m_reserved = CHUNK_BYTES;
    MEM_POISON(m_current, CHUNK_BYTES);
  }
}

// ---------------------------------------------------------------------------------------------

namespace {

constexpr size_t SHARED_UNIT = 16;

// Made on first use and never destroyed, so that containers freed while the process exits still
// find it.
struct MEM_SHARED_POOL {
  std::mutex lock;
  MEM_SIZE_CLASS_POOL pool{SHARED_UNIT};
  // Blocks handed out by the pool and not yet returned; heap requests are not counted.
  uint64_t live = 0;
};

MEM_SHARED_POOL& shared_pool() {
  static MEM_SHARED_POOL* const s_pool = new MEM_SHARED_POOL;
  return *s_pool;
}

// The size class of a request; CLASS_COUNT for one that goes to the heap.
uint32_t shared_class(size_t bytes) {
  if (bytes > MEM_SHARED_POOL_MAX_BYTES) return MEM_SIZE_CLASS_POOL::CLASS_COUNT;
  // Picks the smallest block that fits: 100 bytes give k = 3 (128 bytes), 0 bytes give k = 0, and
  // 4096 give k = 8.
  uint32_t k = 0;
  while ((SHARED_UNIT << k) < bytes) ++k;
  return k;
}

}  // namespace

void* mem_shared_pool_allocate(size_t bytes) {
  const uint32_t k = shared_class(bytes);
  if (k == MEM_SIZE_CLASS_POOL::CLASS_COUNT) return ::operator new(bytes);
  MEM_SHARED_POOL& shared = shared_pool();
  std::lock_guard<std::mutex> guard(shared.lock);
  void* block = shared.pool.allocate(k);
  // Counted after the allocation, so that a throw leaves the count right.
  ++shared.live;
  return block;
}

void mem_shared_pool_free(void* block, size_t bytes) {
  if (!block) return;
  // The size alone decides between heap and pool, so it must lead to the same class as at
  // allocation.
  const uint32_t k = shared_class(bytes);
  if (k == MEM_SIZE_CLASS_POOL::CLASS_COUNT) {
    ::operator delete(block);
    return;
  }
  MEM_SHARED_POOL& shared = shared_pool();
  std::lock_guard<std::mutex> guard(shared.lock);
  shared.pool.release(block, k);
  // trim() drops every block, so it may run only at zero, and under the same lock.
  if (--shared.live == 0) shared.pool.trim();
}

size_t mem_shared_pool_bytes() {
  MEM_SHARED_POOL& shared = shared_pool();
  std::lock_guard<std::mutex> guard(shared.lock);
  return shared.pool.bytes_reserved();
}
