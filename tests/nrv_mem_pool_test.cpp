// The node pool of h/: rounding, the block-size sequence, where new and re-inserted blocks go,
// oversized requests, and that destroying a pool gives back every block.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "nrv_mem_pool_sys.h"

namespace {

std::vector<uint32_t> lefts(const NRV_MEM_POOL& pool) {
  std::vector<uint32_t> out;
  for (const NRV_MEM_BLOCK* b = pool.first_block(); b; b = b->next) out.push_back(b->left);
  return out;
}

}  // namespace

TEST(NrvMemPool, RequestsAreRoundedUpToEightBytes) {
  NRV_MEM_POOL pool(64);
  auto* a = static_cast<uint8_t*>(pool.allocate(5));
  auto* b = static_cast<uint8_t*>(pool.allocate(1));
  EXPECT_EQ(b - a, 8);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
  EXPECT_EQ(pool.first_block()->left, 64u - 16u);
}

TEST(NrvMemPool, BlockSizeDoublesAfterFourBlocksUpTo4096) {
  NRV_MEM_POOL pool(960);
  std::vector<uint32_t> sizes;
  const NRV_MEM_BLOCK* seen = nullptr;
  while (sizes.size() < 14) {
    pool.allocate(8);
    if (pool.first_block() != seen) {
      seen = pool.first_block();
      sizes.push_back(seen->size());
    }
  }
  std::vector<uint32_t> expected;
  for (uint32_t size : {960u, 1920u, 3840u}) expected.insert(expected.end(), 4, size);
  expected.insert(expected.end(), 2, 4096u);
  EXPECT_EQ(sizes, expected);
  // Full blocks sit behind the first one.
  EXPECT_EQ(pool.last_block()->left, 0u);
}

TEST(NrvMemPool, SecondBlockServesAndBlocksAfterTheFirstStayInDescendingOrder) {
  NRV_MEM_POOL pool(64);
  pool.allocate(40);                        // A: 24 left
  pool.allocate(32);                        // A too small: B (32 left) first, A re-inserted
  EXPECT_EQ(lefts(pool), (std::vector<uint32_t>{32, 24}));
  const NRV_MEM_BLOCK* a = pool.first_block()->next;
  pool.allocate(24);                        // from B: 8 left
  EXPECT_EQ(lefts(pool), (std::vector<uint32_t>{8, 24}));
  pool.allocate(16);                        // B too small, A (second) serves and becomes first
  EXPECT_EQ(pool.first_block(), a);
  EXPECT_EQ(lefts(pool), (std::vector<uint32_t>{8, 8}));
  pool.allocate(16);  // neither of the first two has 16: new block C (48 left) first,
                      // A re-inserted in front of B, the first with no more bytes left
  EXPECT_EQ(lefts(pool), (std::vector<uint32_t>{48, 8, 8}));
  EXPECT_EQ(pool.first_block()->next, a);
  EXPECT_EQ(pool.block_size(), 64u);
  pool.allocate(56);  // the fourth ordinary block (8 left); the next one is twice as large
  EXPECT_EQ(pool.block_size(), 128u);
  EXPECT_EQ(lefts(pool), (std::vector<uint32_t>{8, 48, 8, 8}));
}

TEST(NrvMemPool, FullBlockIsReinsertedAtTheTail) {
  NRV_MEM_POOL pool(64);
  pool.allocate(16);
  pool.allocate(40);  // A: 8 left
  pool.allocate(56);  // B: 8 left, first; A behind it
  pool.allocate(8);   // B: 0 left
  const NRV_MEM_BLOCK* b = pool.first_block();
  pool.allocate(16);  // C first, A stays second, the full B goes to the tail
  EXPECT_EQ(lefts(pool), (std::vector<uint32_t>{48, 8, 0}));
  EXPECT_EQ(pool.last_block(), b);
}

TEST(NrvMemPool, OversizedRequestGetsAnExactBlockAtTheTail) {
  NRV_MEM_POOL pool(64);
  pool.allocate(8);
  const NRV_MEM_BLOCK* first = pool.first_block();
  pool.allocate(100);  // rounded to 104, no bytes left: appended, first unchanged
  EXPECT_EQ(pool.first_block(), first);
  EXPECT_EQ(pool.last_block()->size(), 104u);
  EXPECT_EQ(pool.last_block()->left, 0u);
  EXPECT_EQ(pool.block_size(), 64u);
  EXPECT_EQ(pool.countdown(), 3);  // only the ordinary block counted
}

TEST(NrvMemPool, DestroyGivesBackBlocksAndThePool) {
  const uint64_t before = mem_live_count("NRV");
  NRV_MEM_POOL* pool = NRV_MEM_POOL::create(64);
  for (int i = 0; i < 100; ++i) pool->allocate(24);
  EXPECT_GT(mem_live_count_of("NRV", "NRV_MEM_BLOCK"), 1u);
  EXPECT_EQ(mem_live_count_of("NRV", "NRV_MEM_POOL"), 1u);
  pool->destroy();
  EXPECT_EQ(mem_live_count("NRV"), before);
}
