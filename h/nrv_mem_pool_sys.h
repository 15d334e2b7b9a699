// NRV_MEM_POOL: the node pool of the hash tables. It hands out pieces of blocks by pointer bump,
// never frees a piece on its own, and returns its blocks only as a whole. Blocks start at the
// size given at creation and double after every four blocks, up to 4096 bytes.
#pragma once

#include <cstdint>
#include <new>

#include "jov_mem/jov_mem.h"

// A block header, allocated apart from its data.
struct NRV_MEM_BLOCK {
  NRV_MEM_BLOCK* next;
  uint8_t* data;
  uint8_t* free_pos;  // first free byte
  uint32_t left;      // bytes left after free_pos

  uint32_t size() const { return static_cast<uint32_t>(free_pos - data) + left; }
};

class NRV_MEM_POOL {
 public:
  explicit NRV_MEM_POOL(uint32_t first_block_size) : m_block_size(first_block_size ? first_block_size : 8) {}
  ~NRV_MEM_POOL() { free_blocks(); }
  NRV_MEM_POOL(const NRV_MEM_POOL&) = delete;
  NRV_MEM_POOL& operator=(const NRV_MEM_POOL&) = delete;

  // A pool in tracked memory; give it back with destroy().
  static NRV_MEM_POOL* create(uint32_t first_block_size) {
    return mem_tracked_new<NRV_MEM_POOL>(tracker(), first_block_size);
  }
  // Frees every block and then the pool itself (a pool made by create).
  void destroy() { mem_tracked_delete(this); }

  // `size` bytes rounded up to a multiple of 8, aligned to 8.
  void* allocate(uint32_t size) {
    if (size > UINT32_MAX - 7) throw std::bad_alloc();
    const uint32_t n = (size + 7u) & ~7u;
    NRV_MEM_BLOCK* first = m_first;
    if (first && first->left >= n) return carve(first, n);
    NRV_MEM_BLOCK* second = first ? first->next : nullptr;
    if (second && second->left >= n) {
      void* piece = carve(second, n);
      m_first = second;
      reinsert(first);
      return piece;
    }

    uint32_t block_bytes = n;
    if (n < m_block_size) {
      block_bytes = m_block_size;
      if (--m_countdown == 0) {
        m_countdown = m_countdown_start;
        if (m_block_size < m_largest_block_size) {
          uint64_t doubled = static_cast<uint64_t>(m_block_size) * 2;
          m_block_size = doubled < m_largest_block_size ? static_cast<uint32_t>(doubled) : m_largest_block_size;
        }
      }
    }
    NRV_MEM_BLOCK* block = new_block(block_bytes);
    void* piece = carve(block, n);
    if (!first) {
      m_first = m_last = block;
    } else if (block->left <= m_full_limit) {
      m_last->next = block;
      m_last = block;
    } else {
      block->next = second;
      if (!second) m_last = block;
      m_first = block;
      reinsert(first);
    }
    return piece;
  }

  // Inspection (tests, statistics).
  const NRV_MEM_BLOCK* first_block() const { return m_first; }
  const NRV_MEM_BLOCK* last_block() const { return m_last; }
  uint32_t block_size() const { return m_block_size; }
  uint8_t countdown() const { return m_countdown; }

 private:
  static MEM_TRACKER* tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_MEM_POOL", sizeof(NRV_MEM_POOL), __FILE__, __LINE__);
    return s_tracker;
  }
  static MEM_TRACKER* block_tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_MEM_BLOCK", sizeof(NRV_MEM_BLOCK), __FILE__, __LINE__);
    return s_tracker;
  }
  static MEM_TRACKER* data_tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_MEM_BLOCK data", 1, __FILE__, __LINE__);
    return s_tracker;
  }

  NRV_MEM_BLOCK* new_block(uint32_t bytes) {
    auto* block = static_cast<NRV_MEM_BLOCK*>(mem_tracked_alloc(block_tracker(), sizeof(NRV_MEM_BLOCK)));
    block->next = nullptr;
    block->data = bytes ? static_cast<uint8_t*>(mem_tracked_alloc(data_tracker(), bytes)) : nullptr;
    block->free_pos = block->data;
    block->left = bytes;
    return block;
  }

  static void* carve(NRV_MEM_BLOCK* block, uint32_t n) {
    uint8_t* piece = block->free_pos;
    block->free_pos += n;
    block->left -= n;
    return piece;
  }

  // Puts a block that is in no list back: behind the first block, in front of the first
  // following block with no more bytes left, when it still has room; else at the tail.
  void reinsert(NRV_MEM_BLOCK* block) {
    block->next = nullptr;
    if (block->left > m_full_limit) {
      NRV_MEM_BLOCK* prev = m_first;
      for (NRV_MEM_BLOCK* cur = m_first->next; cur; prev = cur, cur = cur->next) {
        if (cur->left <= block->left) {
          prev->next = block;
          block->next = cur;
          return;
        }
      }
    }
    m_last->next = block;
    m_last = block;
  }

  void free_blocks() {
    NRV_MEM_BLOCK* block = m_first;
    while (block) {
      NRV_MEM_BLOCK* next = block->next;
      mem_tracked_free(block->data);
      mem_tracked_free(block);
      block = next;
    }
    m_first = m_last = nullptr;
  }

  uint8_t m_countdown = 4;
  uint8_t m_countdown_start = 4;
  uint32_t m_block_size;
  uint32_t m_largest_block_size = 4096;
  uint32_t m_full_limit = 7;
  NRV_MEM_BLOCK* m_first = nullptr;
  NRV_MEM_BLOCK* m_last = nullptr;
};
