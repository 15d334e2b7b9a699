// Memory library stand-in: tracked allocation with one tracker per allocated type and site, the
// module registration, memory segments (arenas), the allocator for standard containers, and
// printf-style formatting into std::string.
//
// Tracked allocation
//   MEM_TRACKER* t = MEM_TRACKER_HERE("ZEP", "RBQ_DELAY", sizeof(RBQ_DELAY));   // one per site
//   T* p = mem_tracked_new<T>(t, args...);   mem_tracked_delete(p);
//   void* b = mem_tracked_alloc(t, bytes);   mem_tracked_free(b);
//   MEM_NEW("ZEP", T, args...) is the one-line form for a type name without commas.
//   Every block remembers its tracker, so it may be freed anywhere (even in another library).
//   Trackers are owned by the registry and live until the process ends. A request of exactly the
//   tracker's type size (up to MEM_SLAB_MAX_TYPE_SIZE) comes from the tracker's own slab: chunks
//   of many blocks, a freed block is reused by the next request; other sizes use the heap.
//   A tracker of MEM_NEW knows its type's alignment, so its slab packs blocks at that alignment
//   (a 40-byte type of 8-byte alignment takes 40 bytes, not 48); other trackers' blocks are
//   aligned for any fundamental type.
// Queries (tests): mem_live_count(module), mem_live_bytes(module) (null module: every tracker),
//   mem_live_count_of(module, type_name) summed over sites, mem_trackers() for per-tracker counts.
//   Module tags: "ZEP" for the library's own objects, "NRV" for the container templates of h/
//   (used on both sides of the library's interface), "MEM" for MEM_STL_ALLOCATOR and for the
//   default MEM_TRACKED_ALLOCATOR (the allocator of MEM_STRING).
// Module registration: MEM_INITIALIZER("ZEP") registers while it lives; mem_is_module_registered.
// Segments: MEM_SEGMENT is an arena. allocate(bytes, alignment) carves from blocks; deallocate
//   only counts (memory comes back when the segment is reset or destroyed). Destructors of objects
//   in a segment run only through destroy(). MEM_MANAGER::get_default_segment() is process-wide.
// Formatting: mem_format("%s: %d", name, n) returns a std::string; mem_vformat takes a va_list.
//
// Nothing here is thread-safe: the library runs on the host's calling thread only.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Tracked allocation

class MEM_TRACKER {
 public:
  const char* module() const { return m_module.c_str(); }
  const char* type_name() const { return m_type_name.c_str(); }
  size_t type_size() const { return m_type_size; }
  const char* file() const { return m_file.c_str(); }
  int line() const { return m_line; }

  uint64_t live_count() const { return m_live_count; }
  uint64_t live_bytes() const { return m_live_bytes; }
  uint64_t total_count() const { return m_total_count; }
  // Bytes of the chunks the tracker's slab holds (live and free blocks).
  uint64_t slab_bytes() const { return m_slab_bytes; }

  MEM_TRACKER(const MEM_TRACKER&) = delete;
  MEM_TRACKER& operator=(const MEM_TRACKER&) = delete;

 private:
  friend MEM_TRACKER* mem_get_tracker(const char*, const char*, size_t, const char*, int, size_t);
  friend void* mem_tracked_alloc(MEM_TRACKER*, size_t);
  friend void mem_tracked_free(void*);

  MEM_TRACKER(const char* module, const char* type_name, size_t type_size, const char* file,
              int line, size_t block_align);
  // Whether a block of that many bytes comes from (and goes back to) the slab.
  bool serves_from_slab(size_t bytes) const { return m_stride != 0 && bytes == m_type_size; }
  void* slab_alloc();
  void slab_free(void* block);
  void slab_trim();

  std::string m_module;
  std::string m_type_name;
  size_t m_type_size;
  std::string m_file;
  int m_line;
  size_t m_block_align;
  uint64_t m_live_count = 0;
  uint64_t m_live_bytes = 0;
  uint64_t m_total_count = 0;
  // The slab: freed blocks (linked through their first word), the unused tail of the
  // newest chunk, and every chunk. Once no block is live, all chunks but the newest go back to
  // the heap, so that a netlist that is gone leaves at most one chunk behind.
  size_t m_stride = 0;  // bytes of one block; 0: no slab for this type size
  uint64_t m_slab_live = 0;
  uint64_t m_slab_bytes = 0;
  void* m_free = nullptr;
  unsigned char* m_tail = nullptr;
  unsigned char* m_tail_end = nullptr;
  uint32_t m_chunk_blocks = 0;  // blocks of one chunk
  std::vector<void*> m_chunks;
};

// Fixed-size types up to this size are served from their tracker's slab, in chunks of
// MEM_SLAB_MAX_CHUNK_BYTES.
constexpr size_t MEM_SLAB_MAX_TYPE_SIZE = 1024;
constexpr size_t MEM_SLAB_MAX_CHUNK_BYTES = 64 * 1024;

// The tracker of (module, type name, type size, file, line): made on the first request, the same
// one afterwards. Sites cache the pointer (MEM_TRACKER_HERE). Its slab blocks are aligned to
// block_align (a power of two; this library's alignof(std::max_align_t) at most, larger values
// are taken as that); a typed site passes its type's.
MEM_TRACKER* mem_get_tracker(const char* module, const char* type_name, size_t type_size,
                             const char* file, int line, size_t block_align = alignof(std::max_align_t));

// A block of `bytes` bytes, counted on the tracker: aligned for any fundamental type, or for the
// tracker's type when it is a slab block of a typed tracker. Exhausted memory throws
// std::bad_alloc.
void* mem_tracked_alloc(MEM_TRACKER* tracker, size_t bytes);
// Frees a block of mem_tracked_alloc and uncounts it on its own tracker; null does nothing.
void mem_tracked_free(void* block);

template <class T, class... A>
T* mem_tracked_new(MEM_TRACKER* tracker, A&&... args) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types are not tracked");
  void* block = mem_tracked_alloc(tracker, sizeof(T));
  try {
    return ::new (block) T(std::forward<A>(args)...);
  } catch (...) {
    mem_tracked_free(block);
    throw;
  }
}

// Runs the destructor (virtual when T's is) and frees the block. For a polymorphic T the block
// is found from the most derived object.
template <class T>
void mem_tracked_delete(T* object) {
  if (!object) return;
  void* block;
  if constexpr (std::is_polymorphic_v<T>) {
    block = dynamic_cast<void*>(object);
  } else {
    block = object;
  }
  object->~T();
  mem_tracked_free(block);
}

// The tracker of this source line, looked up once.
#define MEM_TRACKER_HERE(module, type_name, type_size)                                      \
  ([]() -> MEM_TRACKER* {                                                                   \
    static MEM_TRACKER* const s_tracker =                                                   \
        mem_get_tracker((module), (type_name), (type_size), __FILE__, __LINE__);            \
    return s_tracker;                                                                       \
  }())

// The tracker of this source line for objects of type T, looked up once.
#define MEM_TYPED_TRACKER_HERE(module, T)                                                   \
  ([]() -> MEM_TRACKER* {                                                                   \
    static MEM_TRACKER* const s_tracker =                                                   \
        mem_get_tracker((module), #T, sizeof(T), __FILE__, __LINE__, alignof(T));           \
    return s_tracker;                                                                       \
  }())

#define MEM_NEW(module, T, ...) mem_tracked_new<T>(MEM_TYPED_TRACKER_HERE(module, T) __VA_OPT__(, ) __VA_ARGS__)

// Live allocations and bytes of every tracker of `module` (of all trackers when null).
uint64_t mem_live_count(const char* module = nullptr);
uint64_t mem_live_bytes(const char* module = nullptr);
// Live allocations of the trackers of `module` (all modules when null) for one type name.
uint64_t mem_live_count_of(const char* module, const char* type_name);
// Every tracker made so far, oldest first.
std::vector<const MEM_TRACKER*> mem_trackers();

// ---------------------------------------------------------------------------------------------
// Module registration: the library registers its module tag while it is loaded.

class MEM_INITIALIZER {
 public:
  explicit MEM_INITIALIZER(const char* module);
  ~MEM_INITIALIZER();
  MEM_INITIALIZER(const MEM_INITIALIZER&) = delete;
  MEM_INITIALIZER& operator=(const MEM_INITIALIZER&) = delete;

 private:
  std::string m_module;
};

bool mem_is_module_registered(const char* module);

// ---------------------------------------------------------------------------------------------
// Memory segments

class MEM_SEGMENT {
 public:
  static constexpr size_t DEFAULT_BLOCK_SIZE = 64 * 1024;

  explicit MEM_SEGMENT(size_t block_size = DEFAULT_BLOCK_SIZE);
  ~MEM_SEGMENT();
  MEM_SEGMENT(const MEM_SEGMENT&) = delete;
  MEM_SEGMENT& operator=(const MEM_SEGMENT&) = delete;

  // `bytes` bytes at a multiple of `alignment` (a power of two). Never null.
  void* allocate(size_t bytes, size_t alignment = alignof(std::max_align_t));
  // Counts a block as given back; its memory is reused only after reset.
  void deallocate(void* block, size_t bytes);

  template <class T, class... A>
  T* create(A&&... args) {
    return ::new (allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
  }
  template <class T>
  void destroy(T* object) {
    if (!object) return;
    object->~T();
    deallocate(object, sizeof(T));
  }

  // Frees every block: everything allocated in the segment is gone (no destructors run).
  void reset();

  // Since the last reset: bytes handed out, allocations not given back, blocks held, and the
  // bytes those blocks hold.
  uint64_t allocated_bytes() const { return m_allocated_bytes; }
  uint64_t live_allocations() const { return m_live_allocations; }
  uint32_t block_count() const { return m_block_count; }
  uint64_t reserved_bytes() const { return m_reserved_bytes; }

 private:
  struct BLOCK;
  BLOCK* new_block(size_t data_bytes);

  size_t m_block_size;
  BLOCK* m_current = nullptr;  // blocks, the one that serves small requests first
  uint64_t m_allocated_bytes = 0;
  uint64_t m_live_allocations = 0;
  uint32_t m_block_count = 0;
  uint64_t m_reserved_bytes = 0;
};

class MEM_MANAGER {
 public:
  // The process-wide segment for scratch objects; it is never destroyed.
  static MEM_SEGMENT* get_default_segment();
};

// ---------------------------------------------------------------------------------------------
// Allocator for standard containers, tracked under ("MEM", "MEM_STL_ALLOCATOR", sizeof(T)), or
// under the module and type name of a tag type (TAG::module, TAG::type_name).

struct MEM_STL_TAG {
  static constexpr const char* module = "MEM";
  static constexpr const char* type_name = "MEM_STL_ALLOCATOR";
};

template <class T, class TAG = MEM_STL_TAG>
class MEM_STL_ALLOCATOR {
 public:
  using value_type = T;

  MEM_STL_ALLOCATOR() noexcept = default;
  template <class U>
  MEM_STL_ALLOCATOR(const MEM_STL_ALLOCATOR<U, TAG>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(mem_tracked_alloc(tracker(), n * sizeof(T)));
  }
  void deallocate(T* p, size_t) noexcept { mem_tracked_free(p); }

  template <class U>
  bool operator==(const MEM_STL_ALLOCATOR<U, TAG>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const MEM_STL_ALLOCATOR<U, TAG>&) const noexcept { return false; }

 private:
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types are not tracked");
  static MEM_TRACKER* tracker() {
    static MEM_TRACKER* const s_tracker = mem_get_tracker(TAG::module, TAG::type_name, sizeof(T), __FILE__, __LINE__);
    return s_tracker;
  }
};

// ---------------------------------------------------------------------------------------------
// Allocator that carries the tracker its blocks are counted on: one pointer wide, so records that
// hold a MEM_STRING and are shared with other libraries count it in their layout. A default one
// counts on ("MEM", "MEM_TRACKED_ALLOCATOR", sizeof(T)). Blocks remember their tracker, so any
// allocator of the kind frees any block (they all compare equal); copies keep the tracker.

template <class T>
class MEM_TRACKED_ALLOCATOR {
 public:
  using value_type = T;
  using is_always_equal = std::true_type;

  MEM_TRACKED_ALLOCATOR() noexcept : m_tracker(default_tracker()) {}
  explicit MEM_TRACKED_ALLOCATOR(MEM_TRACKER* tracker) noexcept : m_tracker(tracker) {}
  template <class U>
  MEM_TRACKED_ALLOCATOR(const MEM_TRACKED_ALLOCATOR<U>& other) noexcept : m_tracker(other.tracker()) {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(mem_tracked_alloc(m_tracker, n * sizeof(T)));
  }
  void deallocate(T* p, size_t) noexcept { mem_tracked_free(p); }
  MEM_TRACKER* tracker() const noexcept { return m_tracker; }

  template <class U>
  bool operator==(const MEM_TRACKED_ALLOCATOR<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const MEM_TRACKED_ALLOCATOR<U>&) const noexcept { return false; }

 private:
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types are not tracked");
  static MEM_TRACKER* default_tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("MEM", "MEM_TRACKED_ALLOCATOR", sizeof(T), __FILE__, __LINE__);
    return s_tracker;
  }
  MEM_TRACKER* m_tracker;
};

// The memory library's string.
using MEM_STRING = std::basic_string<char, std::char_traits<char>, MEM_TRACKED_ALLOCATOR<char>>;

// ---------------------------------------------------------------------------------------------
// Formatting

std::string mem_vformat(const char* format, va_list args);
std::string mem_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
