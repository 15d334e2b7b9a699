// The bit vector of h/: reserve, bits by index, marks past the end, and copies that own their
// words.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include <utility>

#include "jov_mem/jov_mem.h"
#include "nrv_bool_vector_sys.h"

// Capacity counts 32-bit words, not bits: 33 bits need 2 words, and all 64 bits of those words
// must read clear although the size is still 0.
TEST(NrvBoolVector, ReserveRoundsUpToWordsAllClear) {
  NRV_BOOL_VECTOR bits;
  bits.reserve(33);
  EXPECT_EQ(bits.capacity(), 2u);
  EXPECT_EQ(bits.size(), 0u);  // the user sets the size
  for (uint32_t i = 0; i < 64; ++i) EXPECT_FALSE(bits.test(i)) << i;
  const uint32_t* words = bits.words();
  // 64 bits fit the 2 words exactly and 10 bits need fewer, so neither call may reallocate or
  // shrink; the unchanged word pointer shows it.
  bits.reserve(64);
  bits.reserve(10);
  EXPECT_EQ(bits.words(), words);
  EXPECT_EQ(bits.capacity(), 2u);
}

TEST(NrvBoolVector, BitsLiveInWordsAndSurviveGrowth) {
  NRV_BOOL_VECTOR bits;
  bits.reserve(64);
  bits.set_size(64);
  bits.set(0);
  bits.set(33);
  bits.set(63);
  EXPECT_EQ(bits.words()[0], 1u);
  // Bit 33 is bit 1 of word 1 (33 - 32), and bit 63 is its bit 31.
  EXPECT_EQ(bits.words()[1], (1u << 1) | (1u << 31));
  bits.reserve(200);
  // Six words hold only 192 bits, so 200 bits take a seventh. Old bits are carried over and the
  // added words start clear.
  EXPECT_EQ(bits.capacity(), 7u);
  EXPECT_TRUE(bits.test(0));
  EXPECT_TRUE(bits.test(33));
  EXPECT_TRUE(bits.test(63));
  EXPECT_FALSE(bits.test(64));
  EXPECT_FALSE(bits.test(199));
  bits.reset(33);
  EXPECT_FALSE(bits.test(33));
}

TEST(NrvBoolVector, MarksPastTheEndGrowAndTestsPastTheEndAreClear) {
  // A set sized for the nodes that existed at the start, marked with ids made later.
  NRV_BOOL_VECTOR touched;
  touched.reserve(10);
  touched.set_size(10);
  EXPECT_FALSE(touched.test(1000));
  EXPECT_FALSE(touched.test(UINT32_MAX));
  touched.set(1000);
  EXPECT_TRUE(touched.test(1000));
  // Bit 1000 lies in word 31, so at least 32 words are needed. The check is a lower bound because
  // growth may take more, while the size is exactly one past the marked bit.
  EXPECT_GE(touched.capacity(), 1001u / 32 + 1);
  EXPECT_EQ(touched.size(), 1001u);
  touched.reset(5000);  // clearing a bit that does not exist grows nothing
  EXPECT_LT(touched.capacity(), 5000u / 32 + 1);
  // Setting a bit must also work on a vector that has never reserved a word.
  NRV_BOOL_VECTOR empty;
  empty.set(0);
  EXPECT_TRUE(empty.test(0));
}

TEST(NrvBoolVector, CopiesOwnTheirWords) {
  // The count is taken outside the inner scope and compared after every vector in it is destroyed,
  // so a block lost by a copy, assignment or move would show.
  const uint64_t before = mem_live_count("NRV");
  {
    NRV_BOOL_VECTOR flags;
    flags.reserve(40);
    flags.set_size(40);
    flags.set(9);
    // The by-value parameter forces a copy construction; bit 12 set in the copy must not appear in
    // flags.
    auto by_value = [](NRV_BOOL_VECTOR copy) {
      copy.set(12);
      return copy.test(9) && copy.test(12);
    };
    EXPECT_TRUE(by_value(flags));
    EXPECT_FALSE(flags.test(12));
    NRV_BOOL_VECTOR assigned;
    assigned = flags;
    EXPECT_NE(assigned.words(), flags.words());
    EXPECT_EQ(assigned.size(), 40u);
    EXPECT_TRUE(assigned.test(9));
    NRV_BOOL_VECTOR moved(std::move(assigned));
    EXPECT_TRUE(moved.test(9));
    // The moved-from vector is read on purpose: capacity 0 shows that it gave up its words,
    // leaving one owner to free them.
    EXPECT_EQ(assigned.capacity(), 0u);
  }
  EXPECT_EQ(mem_live_count("NRV"), before);
}

TEST(NrvBoolVector, BitStringPutsTheMostSignificantBitFirst) {
  struct Case {
    uint32_t size;
    std::vector<uint32_t> set;
    std::string text;
  };
  // Digits run from the highest bit down to bit 0: size 5 with bits 0 and 3 set reads 0, 1, 0, 0,
  // 1.
  const Case cases[] = {
      {5, {0, 3}, "01001"},
      {0, {}, ""},
      {3, {}, "000"},
      {33, {32}, "1" + std::string(32, '0')},
  };
  for (const Case& c : cases) {
    NRV_BOOL_VECTOR v;
    v.reserve(c.size);
    v.set_size(c.size);
    for (uint32_t bit : c.set) v.set(bit);
    // The old text must be replaced, not appended to, even when the size is 0 and the result is
    // empty.
    std::string out = "stale";
    EXPECT_EQ(&NRV_BOOL_VECTOR::to_bit_string(v, out), &out);
    EXPECT_EQ(out, c.text) << c.size;
  }
  // The 87 RAM-mode flags give 87 digits.
  NRV_BOOL_VECTOR flags;
  flags.reserve(87);
  flags.set_size(87);
  // Bit 86 is the highest of 87, so it becomes the first digit and no other 1 may follow.
  flags.set(86);
  std::string out;
  NRV_BOOL_VECTOR::to_bit_string(flags, out);
  ASSERT_EQ(out.size(), 87u);
  EXPECT_EQ(out[0], '1');
  EXPECT_EQ(out.find('1', 1), std::string::npos);
}
