// nrv_radix_sort: a stable least-significant-digit radix sort of a vector by an unsigned key of
// a given number of bits. The whole-netlist passes use it to put millions of entries in address
// or bucket order before they write them, so that memory is touched in order instead of at random.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Sorts `items` by key_of(item) (an unsigned value below 2^key_bits), keeping the order of equal
// keys. Each pass sorts 11 bits with a counting table that stays in the first-level cache.
template <class T, class KEY_OF>
void nrv_radix_sort(std::vector<T>& items, KEY_OF key_of, uint32_t key_bits) {
  constexpr uint32_t DIGIT_BITS = 11;
  constexpr uint32_t DIGITS = 1u << DIGIT_BITS;
  if (items.size() < 2 || key_bits == 0) return;
  std::vector<T> scratch(items.size());
  for (uint32_t shift = 0; shift < key_bits; shift += DIGIT_BITS) {
    size_t start[DIGITS] = {};
    for (const T& item : items) ++start[(static_cast<uint64_t>(key_of(item)) >> shift) & (DIGITS - 1)];
    size_t sum = 0;
    for (size_t& s : start) {
      const size_t n = s;
      s = sum;
      sum += n;
    }
    for (T& item : items) scratch[start[(static_cast<uint64_t>(key_of(item)) >> shift) & (DIGITS - 1)]++] = std::move(item);
    items.swap(scratch);
  }
}

// The number of bits needed to write `value` (0 for 0).
inline uint32_t nrv_bit_width(uint64_t value) {
  uint32_t bits = 0;
  while (value) {
    ++bits;
    value >>= 1;
  }
  return bits;
}
