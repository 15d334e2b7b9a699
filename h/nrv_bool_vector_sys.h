// NRV_BOOL_VECTOR: a bit vector of 32-bit words (bit i in word i / 32 at position i mod 32) with
// a size that its user sets and a capacity that reserve grows. Copies own their words.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "jov_mem/jov_mem.h"

class NRV_BOOL_VECTOR {
 public:
  NRV_BOOL_VECTOR() = default;
  ~NRV_BOOL_VECTOR() { release(); }

  NRV_BOOL_VECTOR(const NRV_BOOL_VECTOR& other) : m_size(other.m_size) { copy_words(other); }
  NRV_BOOL_VECTOR& operator=(const NRV_BOOL_VECTOR& other) {
    if (this != &other) {
      release();
      m_size = other.m_size;
      copy_words(other);
    }
    return *this;
  }
  NRV_BOOL_VECTOR(NRV_BOOL_VECTOR&& other) noexcept
      : m_words(std::exchange(other.m_words, nullptr)),
        m_size(std::exchange(other.m_size, 0u)),
        m_capacity(std::exchange(other.m_capacity, 0u)) {}
  NRV_BOOL_VECTOR& operator=(NRV_BOOL_VECTOR&& other) noexcept {
    if (this != &other) {
      release();
      m_words = std::exchange(other.m_words, nullptr);
      m_size = std::exchange(other.m_size, 0u);
      m_capacity = std::exchange(other.m_capacity, 0u);
    }
    return *this;
  }

  // Makes room for `bits` bits; new words start clear. Fewer bits than the capacity changes
  // nothing. The size is left alone.
  void reserve(uint32_t bits) {
    const uint32_t words = words_for(bits);
    if (words <= m_capacity) return;
    auto* fresh = static_cast<uint32_t*>(mem_tracked_alloc(tracker(), sizeof(uint32_t) * words));
    for (uint32_t w = 0; w < m_capacity; ++w) fresh[w] = m_words[w];
    for (uint32_t w = m_capacity; w < words; ++w) fresh[w] = 0;
    mem_tracked_free(m_words);
    m_words = fresh;
    m_capacity = words;
  }

  uint32_t size() const { return m_size; }
  void set_size(uint32_t bits) { m_size = bits; }
  uint32_t capacity() const { return m_capacity; }  // in words
  const uint32_t* words() const { return m_words; }

  // Sets or clears bit `index`. An index past the capacity grows the vector (and its size) so
  // that the bit exists: ids handed to a set made before their objects existed stay in bounds.
  void set(uint32_t index, bool value = true) {
    if (index / 32 >= m_capacity) {
      if (!value) return;
      const uint64_t doubled = static_cast<uint64_t>(m_capacity) * 64;
      const uint64_t needed = static_cast<uint64_t>(index) + 1;
      const uint64_t bits = needed > doubled ? needed : doubled;
      reserve(bits > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bits));
    }
    if (value && index >= m_size) m_size = index == UINT32_MAX ? UINT32_MAX : index + 1;
    const uint32_t mask = 1u << (index % 32);
    if (value) {
      m_words[index / 32] |= mask;
    } else {
      m_words[index / 32] &= ~mask;
    }
  }
  void reset(uint32_t index) { set(index, false); }

  // The vector as text, most significant bit first: one digit per bit of the size, '1' for a
  // set bit i at position size - 1 - i, '0' for the others (empty for an empty vector). Writes
  // `out` and answers it.
  static std::string& to_bit_string(const NRV_BOOL_VECTOR& vector, std::string& out) {
    out.assign(vector.size(), '0');
    for (uint32_t i = 0; i < vector.size(); ++i)
      if (vector.test(i)) out[vector.size() - 1 - i] = '1';
    return out;
  }

  // Whether bit `index` is set; false past the capacity.
  bool test(uint32_t index) const {
    if (index / 32 >= m_capacity) return false;
    return (m_words[index / 32] >> (index % 32)) & 1u;
  }

 private:
  static uint32_t words_for(uint32_t bits) { return static_cast<uint32_t>((static_cast<uint64_t>(bits) + 31) / 32); }

  static MEM_TRACKER* tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_BOOL_VECTOR words", sizeof(uint32_t), __FILE__, __LINE__);
    return s_tracker;
  }

  void copy_words(const NRV_BOOL_VECTOR& other) {
    if (other.m_capacity == 0) return;
    m_words = static_cast<uint32_t*>(mem_tracked_alloc(tracker(), sizeof(uint32_t) * other.m_capacity));
    for (uint32_t w = 0; w < other.m_capacity; ++w) m_words[w] = other.m_words[w];
    m_capacity = other.m_capacity;
  }

  void release() {
    mem_tracked_free(m_words);
    m_words = nullptr;
    m_size = 0;
    m_capacity = 0;
  }

  uint32_t* m_words = nullptr;
  uint32_t m_size = 0;      // in bits, set by the user
  uint32_t m_capacity = 0;  // in words
};
