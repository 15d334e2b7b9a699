// The chained map NRV_HASH: its start size, the growth rule with its relinking order, the
// collision count, lookups that never insert, default values, clear and its tracked blocks; the
// physical visitor's keys in it.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "nrv_hash_sys.h"
#include "zep_physical_visitor.h"

namespace {

using MAP = NRV_HASH<unsigned int, int>;

template <class TABLE>
std::vector<unsigned int> chain(const TABLE& map, uint32_t bucket) {
  std::vector<unsigned int> keys;
  for (auto* node = map.bucket_head(bucket); node; node = node->next) keys.push_back(node->key);
  return keys;
}

// 5, 5 + 61 x 101 and 5 + 2 x 61 x 101 share bucket 5 before and after the first growth (61
// buckets, then 101); the filler keys 6 and up each have a bucket of their own in both.
constexpr unsigned int A = 5, B = 5 + 6161, C = 5 + 2 * 6161;

}  // namespace

static_assert(!std::is_copy_constructible_v<MAP> && !std::is_copy_assignable_v<MAP>,
              "a map that owns its nodes is not copied");

TEST(NrvHash, StartsWith61EmptyBuckets) {
  MAP map;
  EXPECT_EQ(map.bucket_count(), 61u);
  EXPECT_EQ(map.size(), 0u);
  EXPECT_EQ(map.collision_count(), 0u);
  for (uint32_t b = 0; b < 61; ++b) EXPECT_EQ(map.bucket_head(b), nullptr);
}

TEST(NrvHash, NewKeysHeadTheirChainAndCountCollisions) {
  MAP map;
  map[A] = 1;
  map[B] = 2;
  map[C] = 3;
  EXPECT_EQ(chain(map, 5), (std::vector<unsigned int>{C, B, A}));
  EXPECT_EQ(map.collision_count(), 2u);
  const auto* head = map.bucket_head(5);
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(head->next->prev, head);
  EXPECT_EQ(head->next->next->prev, head->next);
  // An existing key is found, not inserted again.
  EXPECT_EQ(map[B], 2);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.collision_count(), 2u);
}

TEST(NrvHash, The52ndKeyGrowsTheMapAndReversesEachChain) {
  MAP map;
  map[A] = 1;
  map[B] = 2;
  map[C] = 3;
  for (unsigned int k = 6; k < 54; ++k) map[k] = static_cast<int>(k);
  ASSERT_EQ(map.size(), 51u);
  // (51 div 4) x 5 = 60 is not above 61.
  EXPECT_EQ(map.bucket_count(), 61u);
  EXPECT_EQ(map.collision_count(), 2u);
  map[54] = 54;
  // (52 div 4) x 5 = 65 is: the new size is the smallest prime above 65 + 65 / 2, 101.
  EXPECT_EQ(map.bucket_count(), 101u);
  EXPECT_EQ(map.collision_count(), 0u);
  EXPECT_EQ(chain(map, 5), (std::vector<unsigned int>{A, B, C}));
  const auto* head = map.bucket_head(5);
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(head->next->prev, head);
  EXPECT_EQ(head->next->next->prev, head->next);
  for (unsigned int k = 6; k <= 54; ++k) {
    ASSERT_NE(map.find(k), nullptr) << k;
    EXPECT_EQ(map.find(k)->value, static_cast<int>(k));
  }
  EXPECT_EQ(map.find(C)->value, 3);
}

TEST(NrvHash, FindNeverInserts) {
  MAP map;
  map[7] = 70;
  EXPECT_EQ(map.find(8), nullptr);
  EXPECT_EQ(map.find(7 + 61), nullptr);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.collision_count(), 0u);
  EXPECT_EQ(map.find(7)->value, 70);
}

TEST(NrvHash, IndexingInsertsADefaultValue) {
  NRV_HASH<unsigned int, bool> flags;
  EXPECT_FALSE(flags[3]);
  NRV_HASH<int, std::vector<int>> lists;
  EXPECT_TRUE(lists[-4].empty());
  lists[-4].push_back(9);
  EXPECT_EQ(lists.find(-4)->value, (std::vector<int>{9}));
  NRV_HASH<int, int*> pointers;
  EXPECT_EQ(pointers[12], nullptr);
  EXPECT_EQ(flags.size() + lists.size() + pointers.size(), 3u);
}

TEST(NrvHash, ClearKeepsTheBucketArray) {
  MAP map;
  for (unsigned int k = 0; k < 60; ++k) map[k] = 1;
  ASSERT_EQ(map.bucket_count(), 101u);
  map.clear();
  EXPECT_EQ(map.size(), 0u);
  EXPECT_EQ(map.bucket_count(), 101u);
  EXPECT_EQ(map.find(3), nullptr);
  map[3] = 4;
  EXPECT_EQ(map.find(3)->value, 4);
}

TEST(NrvHash, EveryNodeIsATrackedBlockGivenBack) {
  const uint64_t nodes_before = mem_live_count_of("NRV", "NRV_HASH_NODE");
  const uint64_t before = mem_live_count("NRV");
  {
    NRV_HASH<int, std::vector<int>> map;
    for (int k = 0; k < 100; ++k) map[k].push_back(k);
    EXPECT_EQ(mem_live_count_of("NRV", "NRV_HASH_NODE"), nodes_before + 100);
    map.clear();
    EXPECT_EQ(mem_live_count_of("NRV", "NRV_HASH_NODE"), nodes_before);
    map[1].push_back(1);
  }
  EXPECT_EQ(mem_live_count("NRV"), before);
}

// A keeper key hashes by its atom id alone: two names of one atom share a chain and are told
// apart by the name. The node holds a copy of the key, not the caller's.
TEST(NrvHash, KeeperKeysOfOneAtomShareAChainAndKeepTheirOwnCopy) {
  NRV_HASH<ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY, int> map;
  ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY key{7, "q"};
  map[key] = 1;
  key.name = "q__vmq";
  map[key] = 2;
  EXPECT_EQ(map.collision_count(), 1u);
  ASSERT_NE(map.bucket_head(7), nullptr);
  EXPECT_EQ(map.bucket_head(7)->key.name, "q__vmq");
  EXPECT_EQ(map.bucket_head(7)->next->key.name, "q");
  key.name = "q";
  EXPECT_EQ(map.find(key)->value, 1);
  EXPECT_EQ(map.find({7 + 61, "q"}), nullptr);
  EXPECT_EQ(map.find({7, "d"}), nullptr);
}

// The port key hashes atom id XOR local port id, the input-term key the XOR of its three fields;
// keys of equal hash are still told apart field by field.
TEST(NrvHash, PortAndInputTermKeysHashByXor) {
  EXPECT_EQ((ZEP_PHYSICAL_ATOM_ID_BCM_ID_KEY{12, 5}.hash()), 9u);
  EXPECT_EQ((ZEP_PHYSICAL_ITERM_KEY{12, 5, 3}.hash()), 10u);
  NRV_HASH<ZEP_PHYSICAL_ATOM_ID_BCM_ID_KEY, int> ports;
  ports[{12, 5}] = 1;
  ports[{5, 12}] = 2;
  EXPECT_EQ(ports.collision_count(), 1u);
  EXPECT_EQ((ports.find({12, 5})->value), 1);
  EXPECT_EQ((ports.find({5, 12})->value), 2);
  NRV_HASH<ZEP_PHYSICAL_ITERM_KEY, bool> terms;
  terms[{12, 5, 3}] = true;
  EXPECT_EQ((terms.find({12, 3, 5})), nullptr);
  EXPECT_TRUE((terms[{12, 5, 3}]));
  EXPECT_EQ(terms.size(), 1u);
}
