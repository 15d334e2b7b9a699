// NRV_ENUM_TYPE<E>, the holder of one enumerated atom parameter that the configuration interface
// fills, and NRV_ENUM_FLAG<E, N>, a set of up to N flags of an enumeration (the RAM-mode flags of
// a RAM port). Both are small values that handlers keep on the stack or copy.
#pragma once

#include <cstdint>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "jov_nrv/jov_nrv.h"

// One value of the enumeration E, held as an unsigned 32-bit ordinal; 0 after construction. The
// only virtual operation is the destructor; a holder made with new is freed through the memory
// library by NRV_ENUM_BASE.
template <class E>
class NRV_ENUM_TYPE : public NRV_ENUM_BASE {
 public:
  NRV_ENUM_TYPE() = default;
  explicit NRV_ENUM_TYPE(E value) { m_ordinal = static_cast<uint32_t>(value); }
  ~NRV_ENUM_TYPE() override = default;

  E get_value() const { return static_cast<E>(m_ordinal); }
  uint32_t get_u32() const { return m_ordinal; }
  void set_value(E value) { m_ordinal = static_cast<uint32_t>(value); }
  operator E() const { return get_value(); }
};

// Up to N flags of E: flag k is bit k mod 32 of word k / 32. The words live in tracked memory;
// a copy owns its own words, and destroying a holder frees them and leaves none and length 0.
template <class E, uint32_t N>
class NRV_ENUM_FLAG {
 public:
  static constexpr uint32_t WORD_COUNT = (N + 31) / 32;

  NRV_ENUM_FLAG() = default;
  // The set of the given flag values; values outside 0 .. N-1 are not flags of the set.
  explicit NRV_ENUM_FLAG(const std::vector<int32_t>& flags) {
    for (int32_t flag : flags) set(static_cast<E>(flag));
  }
  NRV_ENUM_FLAG(const NRV_ENUM_FLAG& other) { copy_from(other); }
  NRV_ENUM_FLAG& operator=(const NRV_ENUM_FLAG& other) {
    if (this != &other) {
      release();
      copy_from(other);
    }
    return *this;
  }
  ~NRV_ENUM_FLAG() { release(); }

  bool test(E flag) const {
    const int64_t k = static_cast<int64_t>(flag);
    if (k < 0 || k >= static_cast<int64_t>(N) || !m_words) return false;
    return ((m_words[k / 32] >> (k % 32)) & 1u) != 0;
  }
  void set(E flag, bool on = true) {
    const int64_t k = static_cast<int64_t>(flag);
    if (k < 0 || k >= static_cast<int64_t>(N)) return;
    if (!m_words) {
      if (!on) return;
      allocate();
    }
    const uint32_t mask = 1u << (k % 32);
    if (on) {
      m_words[k / 32] |= mask;
    } else {
      m_words[k / 32] &= ~mask;
    }
  }
  const uint32_t* words() const { return m_words; }
  uint32_t length() const { return m_length; }  // in words; 0 while no flag was ever set

 private:
  static MEM_TRACKER* tracker() {
    static MEM_TRACKER* const s_tracker =
        mem_get_tracker("NRV", "NRV_ENUM_FLAG words", sizeof(uint32_t), __FILE__, __LINE__);
    return s_tracker;
  }
  void allocate() {
    m_words = static_cast<uint32_t*>(mem_tracked_alloc(tracker(), sizeof(uint32_t) * WORD_COUNT));
    for (uint32_t w = 0; w < WORD_COUNT; ++w) m_words[w] = 0;
    m_length = WORD_COUNT;
  }
  void copy_from(const NRV_ENUM_FLAG& other) {
    if (!other.m_words) return;
    allocate();
    for (uint32_t w = 0; w < WORD_COUNT; ++w) m_words[w] = other.m_words[w];
  }
  void release() {
    mem_tracked_free(m_words);
    m_words = nullptr;
    m_length = 0;
  }

  uint32_t* m_words = nullptr;
  uint32_t m_length = 0;
};
