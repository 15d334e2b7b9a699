// Pooled storage of the memory stand-in: the text arena, the hash index under colliding hashes
// and removals, the chunked object pool and the size-class pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "jov_mem/jov_mem_pool.h"

TEST(JovMemPool, TextArenaKeepsEveryTextInPlace) {
  MEM_TEXT_ARENA arena;
  std::vector<std::string> texts = {"", "top|a", std::string(MEM_TEXT_ARENA::CHUNK_BYTES, 'x'), "b~out"};
  for (int i = 0; i < 5000; ++i) {
    std::string t = "top|blk_";
    t += std::to_string(i);
    t += "|q";
    texts.push_back(t);
  }
  std::vector<const char*> kept;
  for (const std::string& t : texts) kept.push_back(arena.add(t));
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(kept[i], texts[i]) << i;
  EXPECT_GT(arena.bytes_reserved(), MEM_TEXT_ARENA::CHUNK_BYTES);
}

// A reference finds its text wherever it lies: in a shared chunk, in a long text's own chunk of
// several pages, and in the shared chunk that keeps serving after it.
TEST(JovMemPool, TextArenaReferencesFindTheirTexts) {
  MEM_TEXT_ARENA arena;
  std::vector<std::string> texts = {"", "top|a", std::string(3 * MEM_TEXT_ARENA::CHUNK_BYTES + 5, 'x'), "b~out"};
  for (int i = 0; i < 9000; ++i) texts.push_back("top|blk_" + std::to_string(i) + "|q");
  texts.push_back(std::string(MEM_TEXT_ARENA::CHUNK_BYTES / 2, 'y'));
  texts.push_back("last");
  std::vector<uint32_t> refs;
  for (const std::string& t : texts) refs.push_back(arena.add_ref(t));
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(arena.text_of(refs[i]), texts[i]) << i;
  EXPECT_EQ(arena.text_of(arena.add_ref("z")), std::string("z"));
}

// Keys are texts kept by the test; the hash functions force long probe runs and wrap-around, so
// that removal has to shift entries back for the others to stay found.
TEST(JovMemPool, ViewIndexFindsWhatRemainsAfterRemovals) {
  struct CASE {
    const char* name;
    std::function<uint32_t(const std::string&)> hash;
  };
  const CASE cases[] = {
      {"text hash", [](const std::string& t) { return mem_hash_text(t); }},
      {"seven hashes", [](const std::string& t) { return static_cast<uint32_t>(t.size() % 7); }},
      {"one hash at the end", [](const std::string&) { return 0xFFFFFFFFu; }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.hash("") == 0xFFFFFFFFu ? 300 : 3000;
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
      std::string k(static_cast<size_t>(i % 11), '_');
      k += std::to_string(i);
      keys.push_back(k);
    }
    MEM_VIEW_INDEX index;
    auto find = [&](const std::string& k) {
      return index.find(c.hash(k), [&](uint32_t v) { return keys[v] == k; });
    };
    for (int i = 0; i < n; ++i) index.insert(c.hash(keys[static_cast<size_t>(i)]), static_cast<uint32_t>(i));
    for (int i = 0; i < n; i += 3) {
      const std::string& k = keys[static_cast<size_t>(i)];
      EXPECT_TRUE(index.erase(c.hash(k), [&](uint32_t v) { return keys[v] == k; }));
      EXPECT_FALSE(index.erase(c.hash(k), [&](uint32_t v) { return keys[v] == k; }));
    }
    EXPECT_EQ(index.size(), static_cast<uint32_t>(n - (n + 2) / 3));
    for (int i = 0; i < n; ++i) {
      const uint32_t expected = i % 3 == 0 ? MEM_VIEW_INDEX::NONE : static_cast<uint32_t>(i);
      ASSERT_EQ(find(keys[static_cast<size_t>(i)]), expected) << keys[static_cast<size_t>(i)];
    }
    // assign replaces the value of a present key (by a copy of the key) and adds an absent one.
    const std::string present = keys[1], absent = keys[0];
    keys.push_back(present);
    const uint32_t copy = static_cast<uint32_t>(keys.size() - 1);
    EXPECT_EQ(index.assign(c.hash(present), copy, [&](uint32_t v) { return keys[v] == present; }), 1u);
    EXPECT_EQ(index.assign(c.hash(absent), 0, [&](uint32_t v) { return keys[v] == absent; }), MEM_VIEW_INDEX::NONE);
    EXPECT_EQ(find(present), copy);
    EXPECT_EQ(find(absent), 0u);
  }
}

TEST(JovMemPool, ChunkPoolReusesReleasedSlots) {
  struct OBJECT {
    uint64_t a, b, c;
  };
  MEM_CHUNK_POOL<OBJECT> pool;
  std::vector<OBJECT*> objects;
  const size_t n = 2 * MEM_CHUNK_POOL<OBJECT>::CHUNK_OBJECTS + 3;
  for (size_t i = 0; i < n; ++i) objects.push_back(new (pool.allocate()) OBJECT{i, i, i});
  std::vector<OBJECT*> sorted = objects;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(objects[i]->b, i);
  const size_t reserved = pool.bytes_reserved();
  pool.release(objects[5]);
  pool.release(objects[7]);
  EXPECT_EQ(pool.allocate(), objects[7]);
  EXPECT_EQ(pool.allocate(), objects[5]);
  EXPECT_EQ(pool.bytes_reserved(), reserved);
}

// Blocks of every class are distinct and do not overlap; a released block serves its own class.
TEST(JovMemPool, SizeClassBlocksDoNotOverlapAndAreReused) {
  MEM_SIZE_CLASS_POOL pool(2 * sizeof(void*));
  const uint32_t classes[] = {0, 1, 4, 9, 13};  // 9 and 13: larger than a quarter chunk
  struct BLOCK {
    unsigned char* at;
    uint32_t size_class;
  };
  std::vector<BLOCK> blocks;
  for (int round = 0; round < 50; ++round) {
    for (uint32_t k : classes) {
      auto* b = static_cast<unsigned char*>(pool.allocate(k));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % sizeof(void*), 0u);
      std::memset(b, static_cast<int>(blocks.size() & 0xFF), pool.block_bytes(k));
      blocks.push_back({b, k});
    }
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    const BLOCK& b = blocks[i];
    const unsigned char v = static_cast<unsigned char>(i & 0xFF);
    EXPECT_TRUE(std::all_of(b.at, b.at + pool.block_bytes(b.size_class), [v](unsigned char x) { return x == v; })) << i;
  }
  for (uint32_t k : classes) {
    auto it = std::find_if(blocks.begin(), blocks.end(), [k](const BLOCK& b) { return b.size_class == k; });
    pool.release(it->at, k);
    EXPECT_EQ(pool.allocate(k), it->at);
  }
}

// Containers on the shared pool keep their contents through growth; a dropped container's block
// serves the next one of that size; sizes past the pool's limit come from the heap; once all are
// dropped the pool shrinks to one chunk.
TEST(JovMemPool, PoolAllocatorReusesTheBlocksOfDroppedContainers) {
  using VEC = std::vector<uint64_t, MEM_POOL_ALLOCATOR<uint64_t>>;
  const size_t sizes[] = {1, 5, 64, MEM_SHARED_POOL_MAX_BYTES / sizeof(uint64_t) + 1};
  for (size_t n : sizes) {
    SCOPED_TRACE(n);
    VEC grown;
    for (uint64_t i = 0; i < n; ++i) grown.push_back(i * 3);
    for (uint64_t i = 0; i < n; ++i) ASSERT_EQ(grown[i], i * 3);
    const uint64_t* first;
    {
      VEC a(n, 7);
      first = a.data();
    }
    VEC b(n, 9);
    if (n * sizeof(uint64_t) <= MEM_SHARED_POOL_MAX_BYTES) {
      EXPECT_EQ(b.data(), first);
    }
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](uint64_t v) { return v == 9; }));
  }
  // Nothing is live any more: one chunk is left.
  EXPECT_LE(mem_shared_pool_bytes(), MEM_SIZE_CLASS_POOL::CHUNK_BYTES);
}

// Populating a block leaves its bytes as they were, whether it spans whole pages, starts or ends
// inside a page, or is smaller than a page; the pages it made resident take writes.
TEST(JovMemPool, PopulateKeepsTheContents) {
  std::vector<unsigned char> block(5 * 4096 + 123);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7 + 1);
  const std::vector<unsigned char> before = block;
  const struct {
    size_t offset, bytes;
  } cases[] = {{0, block.size()}, {1, block.size() - 1}, {100, 3 * 4096}, {5, 10}, {0, 0}};
  for (const auto& c : cases) {
    mem_populate(block.data() + c.offset, c.bytes);
    EXPECT_EQ(block, before) << c.offset << " " << c.bytes;
  }
  std::fill(block.begin(), block.end(), 0x5A);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](unsigned char b) { return b == 0x5A; }));
}
