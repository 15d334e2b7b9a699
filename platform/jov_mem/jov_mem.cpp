// Memory library stand-in: the tracker registry, tracked blocks (a header in front of a heap block
// names its tracker; fixed-size blocks come from the tracker's slab, whose chunks name it), module
// registrations, memory segments and string formatting.
#include "jov_mem/jov_mem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "jov_mem/jov_mem_poison.h"
#include "jov_mem/jov_mem_pool.h"
#include "jov_msg/jov_msg.h"

namespace {

// Made on first use and never destroyed, so that blocks freed while the process exits still find
// their trackers.
struct MEM_REGISTRY {
  std::vector<MEM_TRACKER*> trackers;
  std::vector<std::pair<std::string, uint32_t>> modules;  // tag, registrations
};

MEM_REGISTRY& registry() {
  static MEM_REGISTRY* const s_registry = new MEM_REGISTRY;
  return *s_registry;
}

const char* or_empty(const char* text) { return text ? text : ""; }

// Sits in front of every heap block (a tracked block not served by a slab); its size keeps the
// block aligned for any type.
union MEM_BLOCK_HEADER {
  struct {
    MEM_TRACKER* tracker;
    size_t bytes;
  } info;
  std::max_align_t align;
};

// A slab chunk lies at a multiple of MEM_SLAB_MAX_CHUNK_BYTES and starts with its header; its
// blocks follow, with nothing in front of them. A block finds its chunk by masking its address,
// and the set of chunk starts tells slab blocks from heap blocks.
constexpr size_t SLAB_CHUNK_ALIGN = MEM_SLAB_MAX_CHUNK_BYTES;
union MEM_SLAB_CHUNK_HEADER {
  struct {
    MEM_TRACKER* tracker;
    size_t bytes;  // of the chunk, header included
  } info;
  std::max_align_t align;
};

// Open addressing over chunk starts (never 0), backward-shift removal.
class MEM_SLAB_CHUNK_SET {
 public:
  bool contains(uintptr_t base) const {
    if (m_size == 0) return false;
    for (size_t at = slot_of(base);; at = (at + 1) & (m_slots.size() - 1)) {
      if (m_slots[at] == base) return true;
      if (m_slots[at] == 0) return false;
    }
  }
  void insert(uintptr_t base) {
    if (4 * (m_size + 1) > 3 * m_slots.size()) grow();
    size_t at = slot_of(base);
    while (m_slots[at] != 0) at = (at + 1) & (m_slots.size() - 1);
    m_slots[at] = base;
    ++m_size;
  }
  void erase(uintptr_t base) {
    const size_t mask = m_slots.size() - 1;
    size_t hole = slot_of(base);
    while (m_slots[hole] != base) hole = (hole + 1) & mask;
    for (size_t j = (hole + 1) & mask; m_slots[j] != 0; j = (j + 1) & mask) {
      const size_t home = slot_of(m_slots[j]);
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      m_slots[hole] = m_slots[j];
      hole = j;
    }
    m_slots[hole] = 0;
    --m_size;
  }

 private:
  size_t slot_of(uintptr_t base) const {
    return static_cast<size_t>((static_cast<uint64_t>(base / SLAB_CHUNK_ALIGN) * 0x9E3779B97F4A7C15ull) >> 20) &
           (m_slots.size() - 1);
  }
  void grow() {
    std::vector<uintptr_t> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : 2 * old.size(), 0);
    m_size = 0;
    for (uintptr_t base : old)
      if (base != 0) insert(base);
  }
  std::vector<uintptr_t> m_slots;
  size_t m_size = 0;
};

MEM_SLAB_CHUNK_SET& slab_chunks() {
  static MEM_SLAB_CHUNK_SET* const s_chunks = new MEM_SLAB_CHUNK_SET;
  return *s_chunks;
}

// The slab chunk header of a block, or null for a heap block.
const MEM_SLAB_CHUNK_HEADER* slab_chunk_of(const void* block) {
  const uintptr_t p = reinterpret_cast<uintptr_t>(block);
  const uintptr_t base = p & ~static_cast<uintptr_t>(SLAB_CHUNK_ALIGN - 1);
  if (!slab_chunks().contains(base)) return nullptr;
  const auto* header = reinterpret_cast<const MEM_SLAB_CHUNK_HEADER*>(base);
  return p < base + header->info.bytes ? header : nullptr;
}

size_t round_up(size_t n, size_t to) { return (n + to - 1) / to * to; }

bool module_matches(const MEM_TRACKER* tracker, const char* module) {
  return !module || std::strcmp(tracker->module(), module) == 0;
}

}  // namespace

MEM_TRACKER::MEM_TRACKER(const char* module, const char* type_name, size_t type_size,
                         const char* file, int line, size_t block_align)
    : m_module(or_empty(module)),
      m_type_name(or_empty(type_name)),
      m_type_size(type_size),
      m_file(or_empty(file)),
      m_line(line),
      m_block_align(block_align) {
  if (type_size > 0 && type_size <= MEM_SLAB_MAX_TYPE_SIZE) {
    // A free block holds the free list's link; the chunk header keeps the first block aligned.
    m_stride = round_up(std::max(type_size, sizeof(void*)), block_align);
    m_chunk_blocks = static_cast<uint32_t>((MEM_SLAB_MAX_CHUNK_BYTES - sizeof(MEM_SLAB_CHUNK_HEADER)) / m_stride);
  }
}

// A block of the slab: a freed one first, else the next of the newest chunk. Every chunk fills
// MEM_SLAB_MAX_CHUNK_BYTES: an allocation at that alignment takes a whole multiple of it anyway
// (the aligned operator new rounds the size up to the alignment), so a smaller chunk would only
// leave the rest of its span unused.
void* MEM_TRACKER::slab_alloc() {
  void* block;
  if (m_free) {
    block = m_free;
    MEM_UNPOISON(block, m_stride);
    std::memcpy(&m_free, block, sizeof(void*));
  } else {
    if (m_tail == m_tail_end) {
      const size_t blocks = m_chunk_blocks;
      const size_t bytes = sizeof(MEM_SLAB_CHUNK_HEADER) + blocks * m_stride;
      mem_reserve_one_more(m_chunks);
      unsigned char* chunk = static_cast<unsigned char*>(::operator new(bytes, std::align_val_t(SLAB_CHUNK_ALIGN)));
      mem_populate(chunk, bytes);
      try {
        slab_chunks().insert(reinterpret_cast<uintptr_t>(chunk));
      } catch (...) {
        ::operator delete(chunk, std::align_val_t(SLAB_CHUNK_ALIGN));
        throw;
      }
      auto* header = reinterpret_cast<MEM_SLAB_CHUNK_HEADER*>(chunk);
      header->info.tracker = this;
      header->info.bytes = bytes;
      m_chunks.push_back(chunk);
      m_slab_bytes += bytes;
      m_tail = chunk + sizeof(MEM_SLAB_CHUNK_HEADER);
      m_tail_end = chunk + bytes;
      MEM_POISON(m_tail, blocks * m_stride);
    }
    block = m_tail;
    MEM_UNPOISON(block, m_stride);
    m_tail += m_stride;
  }
  ++m_slab_live;
  return block;
}

void MEM_TRACKER::slab_free(void* block) {
  std::memcpy(block, &m_free, sizeof(void*));
  m_free = block;
  MEM_POISON(static_cast<unsigned char*>(block) + sizeof(void*), m_stride - sizeof(void*));
  if (--m_slab_live == 0) slab_trim();
}

// Every block is free: the newest chunk serves again from its start, the others go.
void MEM_TRACKER::slab_trim() {
  if (m_chunks.size() <= 1 && m_free == nullptr) return;
  unsigned char* newest = static_cast<unsigned char*>(m_chunks.back());
  const size_t newest_bytes = static_cast<size_t>(m_tail_end - newest);
  for (size_t i = 0; i + 1 < m_chunks.size(); ++i) {
    slab_chunks().erase(reinterpret_cast<uintptr_t>(m_chunks[i]));
    ::operator delete(m_chunks[i], std::align_val_t(SLAB_CHUNK_ALIGN));
  }
  m_chunks.assign(1, newest);
  m_slab_bytes = newest_bytes;
  m_free = nullptr;
  m_tail = newest + sizeof(MEM_SLAB_CHUNK_HEADER);
  MEM_POISON(m_tail, static_cast<size_t>(m_tail_end - m_tail));
}

MEM_TRACKER* mem_get_tracker(const char* module, const char* type_name, size_t type_size,
                             const char* file, int line, size_t block_align) {
  if (block_align == 0 || (block_align & (block_align - 1)) != 0)
    MSG_INTERNAL_ERROR::report("block alignment is a power of two", "MEM", __FILE__, __LINE__);
  // Blocks are aligned for any fundamental type at most, as this library sees it: a caller built
  // with other flags can see a larger alignof(std::max_align_t) (the 32-bit Windows build does).
  block_align = std::min(block_align, alignof(std::max_align_t));
  MEM_REGISTRY& reg = registry();
  for (MEM_TRACKER* t : reg.trackers) {
    if (t->m_line == line && t->m_type_size == type_size && t->m_block_align == block_align &&
        t->m_module == or_empty(module) &&
        t->m_type_name == or_empty(type_name) && t->m_file == or_empty(file)) {
      return t;
    }
  }
  MEM_TRACKER* tracker = new MEM_TRACKER(module, type_name, type_size, file, line, block_align);
  reg.trackers.push_back(tracker);
  return tracker;
}

void* mem_tracked_alloc(MEM_TRACKER* tracker, size_t bytes) {
  if (!tracker) MSG_INTERNAL_ERROR::report("tracker != 0", "MEM", __FILE__, __LINE__);
  if (bytes > static_cast<size_t>(-1) - sizeof(MEM_BLOCK_HEADER)) throw std::bad_alloc();
  void* block;
  if (tracker->serves_from_slab(bytes)) {
    block = tracker->slab_alloc();
  } else {
    auto* header = static_cast<MEM_BLOCK_HEADER*>(::operator new(sizeof(MEM_BLOCK_HEADER) + bytes));
    header->info.tracker = tracker;
    header->info.bytes = bytes;
    block = header + 1;
  }
  ++tracker->m_live_count;
  ++tracker->m_total_count;
  tracker->m_live_bytes += bytes;
  return block;
}

void mem_tracked_free(void* block) {
  if (!block) return;
  if (const MEM_SLAB_CHUNK_HEADER* chunk = slab_chunk_of(block)) {
    MEM_TRACKER* tracker = chunk->info.tracker;
    --tracker->m_live_count;
    tracker->m_live_bytes -= tracker->m_type_size;
    tracker->slab_free(block);
    return;
  }
  MEM_BLOCK_HEADER* header = static_cast<MEM_BLOCK_HEADER*>(block) - 1;
  MEM_TRACKER* tracker = header->info.tracker;
  --tracker->m_live_count;
  tracker->m_live_bytes -= header->info.bytes;
  ::operator delete(header);
}

uint64_t mem_live_count(const char* module) {
  uint64_t count = 0;
  for (const MEM_TRACKER* t : registry().trackers) {
    if (module_matches(t, module)) count += t->live_count();
  }
  return count;
}

uint64_t mem_live_bytes(const char* module) {
  uint64_t bytes = 0;
  for (const MEM_TRACKER* t : registry().trackers) {
    if (module_matches(t, module)) bytes += t->live_bytes();
  }
  return bytes;
}

uint64_t mem_live_count_of(const char* module, const char* type_name) {
  uint64_t count = 0;
  for (const MEM_TRACKER* t : registry().trackers) {
    if (module_matches(t, module) && std::strcmp(t->type_name(), or_empty(type_name)) == 0) {
      count += t->live_count();
    }
  }
  return count;
}

std::vector<const MEM_TRACKER*> mem_trackers() {
  const std::vector<MEM_TRACKER*>& all = registry().trackers;
  return std::vector<const MEM_TRACKER*>(all.begin(), all.end());
}

// ---------------------------------------------------------------------------------------------

MEM_INITIALIZER::MEM_INITIALIZER(const char* module) : m_module(or_empty(module)) {
  for (auto& entry : registry().modules) {
    if (entry.first == m_module) {
      ++entry.second;
      return;
    }
  }
  registry().modules.emplace_back(m_module, 1u);
}

MEM_INITIALIZER::~MEM_INITIALIZER() {
  auto& modules = registry().modules;
  for (size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].first == m_module) {
      if (--modules[i].second == 0) modules.erase(modules.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

bool mem_is_module_registered(const char* module) {
  for (const auto& entry : registry().modules) {
    if (entry.first == or_empty(module)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------

// Aligned so that the data right behind the header is aligned for any type.
struct alignas(std::max_align_t) MEM_SEGMENT::BLOCK {
  BLOCK* next;
  size_t size;  // data bytes after the header
  size_t used;
  unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

MEM_SEGMENT::MEM_SEGMENT(size_t block_size) : m_block_size(block_size ? block_size : 1) {}

MEM_SEGMENT::~MEM_SEGMENT() { reset(); }

MEM_SEGMENT::BLOCK* MEM_SEGMENT::new_block(size_t data_bytes) {
  if (data_bytes > static_cast<size_t>(-1) - sizeof(BLOCK)) throw std::bad_alloc();
  BLOCK* block = static_cast<BLOCK*>(::operator new(sizeof(BLOCK) + data_bytes));
  mem_populate(block, sizeof(BLOCK) + data_bytes);
  block->next = nullptr;
  block->size = data_bytes;
  block->used = 0;
  ++m_block_count;
  m_reserved_bytes += data_bytes;
  return block;
}

void* MEM_SEGMENT::allocate(size_t bytes, size_t alignment) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
    MSG_INTERNAL_ERROR::report("alignment is a power of two", "MEM", __FILE__, __LINE__);
  }
  // Room needed in a block whose data start is only max_align_t aligned.
  size_t slack = alignment > alignof(std::max_align_t) ? alignment - 1 : 0;
  if (bytes > static_cast<size_t>(-1) - slack - sizeof(BLOCK)) throw std::bad_alloc();

  auto carve = [&](BLOCK* block) -> void* {
    uintptr_t start = reinterpret_cast<uintptr_t>(block->data()) + block->used;
    uintptr_t aligned = (start + (alignment - 1)) & ~static_cast<uintptr_t>(alignment - 1);
    size_t offset = static_cast<size_t>(aligned - reinterpret_cast<uintptr_t>(block->data()));
    if (offset > block->size || block->size - offset < bytes) return nullptr;
    block->used = offset + bytes;
    return reinterpret_cast<void*>(aligned);
  };

  void* result = m_current ? carve(m_current) : nullptr;
  if (!result) {
    if (bytes + slack > m_block_size / 2) {
      // A large request gets a block of its own behind the current one, which keeps serving.
      BLOCK* block = new_block(bytes + slack);
      result = carve(block);
      if (m_current) {
        block->next = m_current->next;
        m_current->next = block;
      } else {
        m_current = block;
      }
    } else {
      BLOCK* block = new_block(m_block_size);
      block->next = m_current;
      m_current = block;
      result = carve(block);
    }
  }
  m_allocated_bytes += bytes;
  ++m_live_allocations;
  return result;
}

void MEM_SEGMENT::deallocate(void* block, size_t) {
  if (block && m_live_allocations > 0) --m_live_allocations;
}

void MEM_SEGMENT::reset() {
  while (m_current) {
    BLOCK* next = m_current->next;
    ::operator delete(m_current);
    m_current = next;
  }
  m_allocated_bytes = 0;
  m_live_allocations = 0;
  m_block_count = 0;
  m_reserved_bytes = 0;
}

MEM_SEGMENT* MEM_MANAGER::get_default_segment() {
  static MEM_SEGMENT* const s_segment = new MEM_SEGMENT;
  return s_segment;
}

// ---------------------------------------------------------------------------------------------

std::string mem_vformat(const char* format, va_list args) {
  std::string text;
  if (!format) return text;
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (size > 0) {
    text.resize(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(size));
  }
  return text;
}

std::string mem_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = mem_vformat(format, args);
  va_end(args);
  return text;
}
