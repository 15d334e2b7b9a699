// The hash map and hash set of h/: sizing and growth, key hashes, iteration order, erasing,
// clearing, copies, and the internal error of an iterator that outlived a growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "jov_nrv/jov_nrv.h"
#include "nrv_hash_lite_sys.h"
#include "nrv_hash_set_lite_sys.h"

namespace {

using MAP = NRV_HASH_LITE<unsigned int, int>;
using SET = NRV_HASH_SET_LITE<unsigned int>;

// The tests that pick colliding keys by hand assert that this is 61. The matching threshold is 61
// * 4 / 5 = 48 in integer arithmetic, so a new table takes 48 entries and grows on the 49th.
const uint32_t START_BUCKETS = nrv_hash_lite_get_next_prime(60);

// Steps the iterator by hand because key() belongs to the iterator, which lets one helper serve
// both the map and the set.
template <class TABLE>
std::vector<unsigned int> keys_in_order(TABLE& table) {
  std::vector<unsigned int> keys;
  for (auto it = table.begin(); it != table.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Keys of one chain, from its head.
template <class TABLE>
std::vector<unsigned int> chain(const TABLE& table, uint32_t bucket) {
  // Follows the raw next links instead of the iterator, so a test can check the link order of a
  // single bucket. A null head, as in an empty bucket or a table without storage, gives an empty
  // vector.
  std::vector<unsigned int> keys;
  for (auto* node = table.bucket_head(bucket); node; node = node->next) keys.push_back(node->key);
  return keys;
}

// Runs `body`, which must report an internal error, and returns the report.
template <class F>
MSG_INTERNAL_ERROR_EXCEPTION expect_internal_error(F body) {
  // An exception of another type is not caught here and fails the calling test by itself.
  try {
    body();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    // Returned by value, since the caught object is gone once the handler ends.
    return e;
  }
  // ADD_FAILURE records the failure and goes on; the fatal FAIL would not compile in a function
  // that returns a value. The blank report below then lets the caller finish its comparisons.
  ADD_FAILURE() << "no internal error";
  return MSG_INTERNAL_ERROR_EXCEPTION("", "", "", 0);
}

}  // namespace

TEST(NrvHashLite, NewTableHasStartSizeAndNoStorage) {
  MAP map;
  EXPECT_EQ(map.bucket_count(), START_BUCKETS);
  // The multiplication comes first: 61 * 4 = 244, and 244 / 5 = 48.
  EXPECT_EQ(map.threshold(), START_BUCKETS * 4 / 5);
  EXPECT_EQ(map.size(), 0u);
  EXPECT_EQ(map.pool(), nullptr);
  EXPECT_EQ(map.bucket_head(0), nullptr);
  // Lookups on a table that never had an entry do not touch a bucket array.
  EXPECT_FALSE(map.contains(7));
  // A failed lookup must equal end(), so its node is null and its bucket is 0, not the bucket that
  // key 7 would hash to.
  MAP::iterator it = map.find(7);
  EXPECT_EQ(it.m_node, nullptr);
  EXPECT_EQ(it.m_bucket, 0u);
  EXPECT_TRUE(it == map.end());
  EXPECT_TRUE(map.begin() == map.end());
}

// Fills the table to exactly its threshold, checks that nothing grew, then adds one more entry.
// With 61 buckets, entries 1 to 48 fit and entry 49 triggers the growth.
TEST(NrvHashLite, GrowsOnTheInsertionPastTheThreshold) {
  MAP map;
  const uint32_t threshold = map.threshold();
  std::vector<int*> values;
  for (unsigned int k = 0; k < threshold; ++k) {
    ASSERT_TRUE(map.insert(k * 1000u, static_cast<int>(k)));
    // Keeps the address of the stored value, not the value, so that the loop after the growth can
    // tell a relinked node from a copied one.
    values.push_back(&map.find(k * 1000u).value());
  }
  EXPECT_EQ(map.bucket_count(), START_BUCKETS);
  ASSERT_TRUE(map.insert(threshold * 1000u, static_cast<int>(threshold)));
  // The expected size comes from the table's own growth function, applied once to the start size.
  // The test therefore pins one growth step and not a particular number.
  const uint32_t grown = nrv_hash_lite_50_percent_increase_size(START_BUCKETS);
  EXPECT_EQ(map.bucket_count(), grown);
  EXPECT_EQ(map.threshold(), grown * 4 / 5);
  // Nodes moved, not copied: every entry is found where it was.
  for (unsigned int k = 0; k < threshold; ++k) {
    MAP::iterator it = map.find(k * 1000u);
    ASSERT_NE(it.m_node, nullptr);
    EXPECT_EQ(&it.value(), values[k]);
    EXPECT_EQ(it.value(), static_cast<int>(k));
  }
  EXPECT_EQ(map.size(), threshold + 1);
}

TEST(NrvHashLite, InsertKeepsTheFirstValueAndIndexingInsertsZero) {
  MAP map;
  EXPECT_TRUE(map.insert(3, 30));
  // The return value tells whether the key was new. A duplicate is refused, and the stored 30
  // stays.
  EXPECT_FALSE(map.insert(3, 31));
  EXPECT_EQ(map[3], 30);
  EXPECT_EQ(map.size(), 1u);
  // Indexing is not a pure read: the absent key 9 is added with the value 0, which is why the size
  // is 2 right after this line.
  EXPECT_EQ(map[9], 0);
  EXPECT_EQ(map.size(), 2u);
  map[9] = 90;
  EXPECT_EQ(map.find(9).value(), 90);
}

TEST(NrvHashLite, IteratesBucketsAscendingAndChainsNewestFirst) {
  // 5, 66 and 127 share bucket 5 of 61; 3 and 64 share bucket 3.
  ASSERT_EQ(START_BUCKETS, 61u);
  MAP map;
  for (unsigned int k : {5u, 66u, 3u, 127u, 64u}) map.insert(k, static_cast<int>(k) + 1);
  // Bucket 3 is walked first and gives 64 before 3, because 64 went in later and sits at the head.
  // Bucket 5 follows with 127, 66, 5 for the same reason.
  EXPECT_EQ(keys_in_order(map), (std::vector<unsigned int>{64, 3, 127, 66, 5}));
  for (auto it = map.begin(); it != map.end(); ++it) EXPECT_EQ(it.value(), static_cast<int>(it.key()) + 1);
}

namespace {
// Every pointer in one bucket: the order is then the chain's alone.
struct ONE_BUCKET_OPS {
  // With one hash for all keys, insert and find can rely on equal alone to pick the right node.
  static uint32_t hash(int*) { return 0; }
  static bool equal(int* a, int* b) { return a == b; }
};
}  // namespace

TEST(NrvHashLite, EqualHashesAreToldApartByEquality) {
  // Only the addresses of the cells matter; they serve as four distinct keys.
  int cells[4] = {};
  NRV_HASH_LITE<int*, int, ONE_BUCKET_OPS> map;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(map.insert(&cells[i], i));
  // At this point the chain is cells 3, 2, 1, 0, so the duplicate is found only by walking past
  // the head.
  EXPECT_FALSE(map.insert(&cells[2], 99));
  std::vector<int> order;
  for (auto it = map.begin(); it != map.end(); ++it) order.push_back(it.value());
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(map.find(&cells[1]).value(), 1);
}

TEST(NrvHashSetLite, SmallIdsComeOutAscending) {
  SET set;
  // All ten ids are below 61 and an unsigned key hashes to itself, so each id has the bucket of
  // its own number. Walking the buckets upwards then yields sorted ids. An id of 61 or more would
  // wrap, and more than 48 ids would change the bucket count.
  std::vector<unsigned int> ids = {40, 2, 17, 0, 33, 59, 8, 21, 1, 46};
  for (unsigned int id : ids) EXPECT_TRUE(set.insert(id));
  EXPECT_FALSE(set.insert(17));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(keys_in_order(set), ids);
  std::vector<unsigned int> by_range;
  // Dereferencing a set iterator gives the key, so a range-for must visit the same ids in the same
  // order as the explicit walk.
  for (unsigned int id : set) by_range.push_back(id);
  EXPECT_EQ(by_range, ids);
}

TEST(NrvHashLite, KeyHashes) {
  using PAIR = std::pair<unsigned int, unsigned int>;
  // Both pair results fit 7 * first + second: 7 * 1 + 2 = 9, and 7 * 0x40000000 = 0x1C0000000,
  // which wraps to 0xC0000000 before 5 is added.
  EXPECT_EQ(NRV_OPS<PAIR>::hash(PAIR(1, 2)), 9u);
  EXPECT_EQ(NRV_OPS<PAIR>::hash(PAIR(0x40000000u, 5)), 0xC0000005u);  // modulo 2^32
  EXPECT_EQ(NRV_OPS<int>::hash(-1), 0xFFFFFFFFu);
  EXPECT_EQ(NRV_OPS<unsigned int>::hash(123u), 123u);
  struct CASE {
    // Kept in 64 bits on both platforms, so the table can hold addresses above 4 GiB.
    uint64_t pointer;
    uint32_t hash;
  };
  // (p << 1) ^ (p >> 33), low 32 bits; on 32-bit pointers the second term is 0.
  const std::vector<CASE> cases =
      sizeof(void*) == 8 ? std::vector<CASE>{{0x10, 0x20}, {0x300000010ull, 0x21}, {0x80000000ull, 0}}
                         : std::vector<CASE>{{0x10, 0x20}, {0x80000010ull, 0x20}, {0xFFFFFFFFull, 0xFFFFFFFEu}};
  for (const CASE& c : cases) {
    // The pointer is made from a number only to be hashed. For 0x300000010 the shift left leaves
    // 0x20 in the low 32 bits, the shift right by 33 gives 1, and their exclusive or is 0x21.
    int* p = reinterpret_cast<int*>(static_cast<uintptr_t>(c.pointer));
    EXPECT_EQ(NRV_OPS<int*>::hash(p), c.hash) << std::hex << c.pointer;
  }
}

TEST(NrvHashLite, EraseAtAnIterator) {
  ASSERT_EQ(START_BUCKETS, 61u);
  MAP map;
  for (unsigned int k : {5u, 66u, 127u, 7u}) map.insert(k, 1);
  // Chain of bucket 5 is 127, 66, 5: erase the middle, then the head.
  MAP::iterator middle = map.find(66);
  // The node before 66 is 127, so find must have recorded a predecessor; without one this would
  // not be the middle-of-chain case.
  ASSERT_NE(middle.m_prev, nullptr);
  map.erase(middle);
  EXPECT_EQ(chain(map, 5), (std::vector<unsigned int>{127, 5}));
  // Each erase gets an iterator from a new find, so its predecessor matches the chain as the
  // previous erase left it.
  map.erase(map.find(127));
  EXPECT_EQ(chain(map, 5), (std::vector<unsigned int>{5}));
  // Erasing the only entry of a chain empties that bucket.
  map.erase(map.find(7));
  EXPECT_EQ(map.bucket_head(7), nullptr);
  EXPECT_EQ(map.size(), 1u);
  // Absent keys and end iterators change nothing.
  map.erase(1000u);
  map.erase(map.find(1000u));
  map.erase(map.end());
  EXPECT_EQ(keys_in_order(map), (std::vector<unsigned int>{5}));
}

TEST(NrvHashLite, ErasedNodeIsTheNextOneReused) {
  MAP map;
  map.insert(1, 10);
  map.insert(2, 20);
  // The address is kept as a plain pointer for comparison only, since the entry is erased on the
  // next line.
  const void* erased = &*map.find(1);
  map.erase(1u);
  EXPECT_FALSE(map.contains(1));
  // Keys 1 and 40 belong to different buckets, so getting the same address back shows that freed
  // nodes are shared by the whole table.
  map.insert(40, 400);
  EXPECT_EQ(static_cast<const void*>(&*map.find(40)), erased);
  EXPECT_EQ(map.find(40).value(), 400);
}

TEST(NrvHashLite, ErasingEverythingLeavesLookupsAtBucketZero) {
  MAP map;
  map.insert(12, 1);
  map.erase(12u);
  // Key 12 would hash to bucket 12, yet a table emptied by erasing answers with bucket 0, just
  // like one that never held an entry.
  MAP::iterator it = map.find(12);
  EXPECT_EQ(it.m_node, nullptr);
  EXPECT_EQ(it.m_bucket, 0u);
  EXPECT_TRUE(map.begin() == map.end());
}

TEST(NrvHashLite, EraseValueReleasesWhatItOwns) {
  NRV_HASH_LITE<unsigned int, std::string> map;
  // A string of 100 characters is too long for the in-place buffer of the common std::string
  // implementations, so the erased node owns heap memory. Key 2 then reuses that node and must
  // find a properly constructed string in it.
  map.insert(1, std::string(100, 'x'));
  map.erase(1u);
  map.insert(2, "two");
  EXPECT_EQ(map.find(2).value(), "two");
}

TEST(NrvHashLite, IteratorHeldAcrossGrowthIsAnInternalError) {
  MAP map;
  // Stops exactly at the threshold, so the table is full but has not grown and the next insertion
  // must grow it.
  for (unsigned int k = 0; k < map.threshold(); ++k) map.insert(k, 0);
  MAP::iterator it = map.begin();
  // Taken before the growth as well, to try the erase path with a stale iterator later.
  MAP::iterator held = map.find(3);
  map.insert(10000u, 0);  // grows
  MSG_INTERNAL_ERROR_EXCEPTION e = expect_internal_error([&] { ++it; });
  // The text is the failed condition itself. The iterator remembers the bucket count it was made
  // with and compares it with the table's, so an insertion that does not grow the table does not
  // trip this check.
  EXPECT_EQ(e.text(), "(m_hash != 0) && (m_bucket_cnt == m_hash->bucket_count())");
  EXPECT_EQ(e.module(), "ZEP");
  EXPECT_NE(e.file().find("nrv_hash_lite_sys"), std::string::npos) << e.file();
  // Erasing through a stale iterator, and stepping an iterator of no table, report the same.
  EXPECT_EQ(expect_internal_error([&] { map.erase(held); }).text(), e.text());
  // The check comes before any unlinking, so the refused erase leaves the entry in place.
  EXPECT_TRUE(map.contains(3));
  // A default iterator has no table and fails the first half of the condition.
  MAP::iterator none;
  EXPECT_EQ(expect_internal_error([&] { ++none; }).text(), e.text());
}

TEST(NrvHashSetLite, IteratorHeldAcrossGrowthIsAnInternalError) {
  SET set;
  for (unsigned int k = 0; k < set.threshold(); ++k) set.insert(k);
  SET::iterator it = set.begin();
  set.insert(10000u);
  MSG_INTERNAL_ERROR_EXCEPTION e = expect_internal_error([&] { ++it; });
  // The set has its own iterator with its own check, hence m_set instead of m_hash in the text.
  EXPECT_EQ(e.text(), "(m_set != 0) && (m_bucket_cnt == m_set->bucket_count())");
  EXPECT_EQ(e.module(), "ZEP");
  EXPECT_NE(e.file().find("nrv_hash_set_lite_sys"), std::string::npos) << e.file();
}

TEST(NrvHashLite, ReserveReachesTheSizeThatInsertingWouldReach) {
  // 48 and 49 lie on both sides of the first threshold: 48 entries keep 61 buckets, 49 need a
  // growth. The larger counts need several growth steps, whose rounding reserve has to reproduce.
  for (uint32_t count : {0u, 1u, 48u, 49u, 500u, 10000u}) {
    MAP grown, reserved;
    // Multiples of 7 are all distinct here, so the loop adds exactly count entries.
    for (uint32_t k = 0; k < count; ++k) grown[k * 7u] = 1;
    reserved.reserve(count);
    EXPECT_EQ(reserved.bucket_count(), grown.bucket_count()) << count;
    EXPECT_GE(reserved.threshold(), count);
  }
}

// Filling a table in one call gives the chains of setting the entries one by one into a table of
// the final size: later values of a key win, keys already present are overwritten in place.
TEST(NrvHashLite, AssignAllMatchesSettingOneByOne) {
  std::vector<std::pair<unsigned int, int>> entries;
  // The product wraps modulo 2^32 and is then cut to 100000 values, which scatters the keys; some
  // may repeat.
  for (unsigned int k = 0; k < 3000; ++k) entries.push_back({(k * 2654435761u) % 100000u, static_cast<int>(k)});
  // Guarantees one duplicate inside the batch. It comes last, so -5 must replace the earlier value
  // 5.
  entries.push_back({entries[5].first, -5});
  MAP expected, assigned;
  // Both tables start with one key of the batch, so overwriting an existing entry is covered too:
  // 99 must become 9.
  expected[entries[9].first] = 99;
  assigned[entries[9].first] = 99;
  // Sized up front so that no growth relinks the chains halfway. The bound counts the entry
  // already present and the duplicates: 1 + 3001 = 3002.
  expected.reserve(static_cast<uint32_t>(1 + entries.size()));
  for (const auto& e : entries) expected[e.first] = e.second;
  assigned.assign_all(entries);
  ASSERT_EQ(assigned.size(), expected.size());
  ASSERT_EQ(assigned.bucket_count(), expected.bucket_count());
  for (uint32_t b = 0; b < expected.bucket_count(); ++b) ASSERT_EQ(chain(assigned, b), chain(expected, b)) << b;
  EXPECT_EQ(assigned.find(entries[5].first).value(), -5);
  EXPECT_EQ(assigned.find(entries[9].first).value(), 9);
}

// Adding keys known to be absent gives the table inserting them gives, through every growth
// (from the first insertion on) and with erased nodes reused first.
TEST(NrvHashLite, InsertAbsentMatchesInsert) {
  MAP inserted, linked;
  for (MAP* table : {&inserted, &linked}) {
    // Leaves one freed node in each table, so the first insertion below has to reuse it.
    table->insert(3u, 30);
    table->erase(3u);
  }
  for (unsigned int k = 0; k < 2000; ++k) {
    const unsigned int key = (k * 2654435761u) % 50000u;
    // insert_absent requires that the key is not in the table. Skipping repeats for both tables
    // also keeps their contents in step.
    if (inserted.contains(key)) continue;
    inserted.insert(key, static_cast<int>(k));
    linked.insert_absent(key, static_cast<int>(k));
    // Compared after each insertion, so a growth that comes one entry early or late is reported
    // with its k.
    ASSERT_EQ(linked.bucket_count(), inserted.bucket_count()) << k;
  }
  ASSERT_EQ(linked.size(), inserted.size());
  for (uint32_t b = 0; b < inserted.bucket_count(); ++b) ASSERT_EQ(chain(linked, b), chain(inserted, b)) << b;
  EXPECT_EQ(linked.find(0u).value(), 0);
  // The table above already had storage from inserting key 3; this one makes insert_absent set up
  // the very first entry.
  MAP fresh;
  fresh.insert_absent(7u, 70);
  EXPECT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh.find(7u).value(), 70);
}

TEST(NrvHashLite, ClearReturnsToTheStartState) {
  MAP map;
  // 200 entries are well past the first threshold of 48, so clear has a grown bucket array to give
  // up.
  for (unsigned int k = 0; k < 200; ++k) map.insert(k, 1);
  ASSERT_GT(map.bucket_count(), START_BUCKETS);
  map.clear();
  EXPECT_EQ(map.size(), 0u);
  EXPECT_EQ(map.bucket_count(), START_BUCKETS);
  EXPECT_EQ(map.threshold(), START_BUCKETS * 4 / 5);
  // clear gives up the pool as well as the entries, so the insertion below has to build the
  // storage anew.
  EXPECT_EQ(map.pool(), nullptr);
  EXPECT_FALSE(map.contains(5));
  EXPECT_TRUE(map.insert(5, 50));
  EXPECT_EQ(map.find(5).value(), 50);
  EXPECT_EQ(keys_in_order(map), (std::vector<unsigned int>{5}));
}

TEST(NrvHashLite, CopyOfAnEmptyTableKeepsTheBucketCountAndOwnsNothing) {
  MAP map;
  for (unsigned int k = 0; k < 100; ++k) map.insert(k, 1);
  // Erasing does not shrink the table: it is empty now but keeps its grown bucket count, as the
  // next line asserts.
  for (unsigned int k = 0; k < 100; ++k) map.erase(k);
  ASSERT_GT(map.bucket_count(), START_BUCKETS);
  MAP copy(map);
  EXPECT_EQ(copy.size(), 0u);
  EXPECT_EQ(copy.bucket_count(), map.bucket_count());
  EXPECT_EQ(copy.pool(), nullptr);
  EXPECT_EQ(copy.bucket_head(0), nullptr);
}

TEST(NrvHashLite, CopyHasEqualContentsReversedChainsAndItsOwnStorage) {
  ASSERT_EQ(START_BUCKETS, 61u);
  // Held by pointer so that the source can be destroyed before the copy is read for the last time.
  auto source = std::make_unique<MAP>();
  // Modulo 61 these keys make chains of three (5, 66, 127) and of two (3, 64 and 10, 71).
  const std::vector<unsigned int> keys = {5, 66, 127, 3, 64, 10, 71};
  for (unsigned int k : keys) source->insert(k, static_cast<int>(k) * 2);
  MAP copy(*source);
  EXPECT_EQ(copy.size(), source->size());
  EXPECT_EQ(copy.bucket_count(), source->bucket_count());
  for (uint32_t b = 0; b < copy.bucket_count(); ++b) {
    // Reading a chain from its head and adding each node at the head of the new one turns it
    // round: 127, 66, 5 becomes 5, 66, 127. Chains of one entry or none look the same.
    std::vector<unsigned int> reversed = chain(*source, b);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(chain(copy, b), reversed) << "bucket " << b;
  }
  EXPECT_EQ(chain(copy, 5), (std::vector<unsigned int>{5, 66, 127}));
  copy[5] = -1;
  EXPECT_EQ(source->find(5).value(), 10);
  EXPECT_NE(copy.pool(), source->pool());
  // With the source gone, any node or bucket still shared with it would show up in the reads
  // below.
  source.reset();
  for (unsigned int k : keys) EXPECT_EQ(copy.find(k).value(), k == 5 ? -1 : static_cast<int>(k) * 2);
}

TEST(NrvHashLite, CopyAssignment) {
  MAP source;
  for (unsigned int k : {5u, 66u, 9u}) source.insert(k, 1);
  MAP target;
  // Keys 500 to 599 do not occur in the source, so a leftover would be noticed. The target has
  // also grown and must come back to the source's bucket count.
  for (unsigned int k = 0; k < 100; ++k) target.insert(k + 500, 2);
  target = source;
  EXPECT_EQ(target.bucket_count(), source.bucket_count());
  EXPECT_EQ(chain(target, 5), (std::vector<unsigned int>{5, 66}));
  EXPECT_FALSE(target.contains(500));
  MAP& same = target;
  // Self-assignment must change nothing. Clearing first would lose the entries, and a real copy
  // would turn the chain 5, 66 round to 66, 5.
  target = same;
  EXPECT_EQ(target.size(), 3u);
  EXPECT_EQ(chain(target, 5), (std::vector<unsigned int>{5, 66}));
  // An empty source leaves the cleared target at the start size.
  MAP grown;
  for (unsigned int k = 0; k < 100; ++k) grown.insert(k, 3);
  grown = MAP();
  EXPECT_EQ(grown.size(), 0u);
  EXPECT_EQ(grown.bucket_count(), START_BUCKETS);
}

TEST(NrvHashSetLite, CopyAndEraseFollowTheMapRules) {
  ASSERT_EQ(START_BUCKETS, 61u);
  SET set;
  for (unsigned int k : {5u, 66u, 127u}) set.insert(k);
  SET copy(set);
  EXPECT_EQ(chain(copy, 5), (std::vector<unsigned int>{5, 66, 127}));
  copy.erase(copy.find(66));
  EXPECT_EQ(chain(copy, 5), (std::vector<unsigned int>{5, 127}));
  // Erasing from the copy leaves the source with all three keys in their first order.
  EXPECT_EQ(chain(set, 5), (std::vector<unsigned int>{127, 66, 5}));
  set.clear();
  EXPECT_EQ(set.size(), 0u);
  EXPECT_TRUE(set.insert(66));
}

TEST(NrvHashLite, FirstPoolBlockIsTenNodesWithAFloor) {
  struct WIDE {
    char bytes[40];
  };
  NRV_HASH_LITE<void*, int> pointers;
  NRV_HASH_SET_LITE<unsigned int> ids;
  NRV_HASH_LITE<unsigned int, WIDE> wide;
  pointers.insert(nullptr, 1);
  ids.insert(1);
  wide.insert(1, WIDE());
  // A node of pointer, int and link takes 24 bytes on 64-bit, so ten need 240 and the floor of 512
  // applies. The set has a lower floor: ten nodes of 16 bytes need 160, and the block is 256.
  EXPECT_EQ(pointers.pool()->first_block()->size(), 512u);
  EXPECT_EQ(ids.pool()->first_block()->size(), 256u);
  // Rounds the node size up to a multiple of 8. On 64-bit a node is 56 bytes, so ten take 560 and
  // exceed the floor; on 32-bit it is 48, and 480 falls back to 512.
  const uint32_t wide_node = (sizeof(NRV_HASH_LITE_NODE<unsigned int, WIDE>) + 7) / 8 * 8;
  EXPECT_EQ(wide.pool()->first_block()->size(), std::max(10 * wide_node, 512u));
}

TEST(NrvHashLite, TablesGiveBackEveryTrackedBlock) {
  // A baseline is taken because other live blocks may carry the same tag; only the difference
  // counts.
  const uint64_t before = mem_live_count("NRV");
  {
    MAP map;
    SET set;
    for (unsigned int k = 0; k < 500; ++k) {
      map.insert(k, 1);
      set.insert(k);
    }
    // Freed nodes mixed with live ones must not keep a block from being returned.
    for (unsigned int k = 0; k < 500; k += 3) map.erase(k);
    MAP copy(map);
    SET set_copy(set);
    // Shows that the tables do allocate tracked blocks; otherwise the final comparison would hold
    // without proving anything.
    EXPECT_GT(mem_live_count("NRV"), before);
  }
  EXPECT_EQ(mem_live_count("NRV"), before);
}

// The table, its iterator and the pool cross library boundaries: their layout is fixed.
namespace {
constexpr size_t PTR = sizeof(void*);
using MAP_ITER = NRV_HASH_LITE_ITERATOR<unsigned int, int>;
// Three pointers are followed by two 32-bit fields. That gives offsets 0, 8, 16, 24, 28 and size
// 32 on 64-bit, and 0, 4, 8, 12, 16 and size 20 on 32-bit. A mismatch stops the build.
static_assert(offsetof(MAP_ITER, m_hash) == 0 && offsetof(MAP_ITER, m_prev) == PTR &&
              offsetof(MAP_ITER, m_node) == 2 * PTR && offsetof(MAP_ITER, m_bucket) == 3 * PTR &&
              offsetof(MAP_ITER, m_bucket_cnt) == 3 * PTR + 4 && sizeof(MAP_ITER) == 3 * PTR + 8);
using SET_ITER = NRV_HASH_SET_LITE_ITERATOR<int>;
static_assert(offsetof(SET_ITER, m_set) == 0 && sizeof(SET_ITER) == 3 * PTR + 8);
static_assert(sizeof(NRV_HASH_LITE<unsigned int, int>) == (PTR == 8 ? 40 : 24));
static_assert(sizeof(NRV_HASH_SET_LITE<unsigned int>) == (PTR == 8 ? 40 : 24));
using POINTER_NODE = NRV_HASH_LITE_NODE<void*, int>;
// On 64-bit the key takes 8 bytes and the int 4, and 4 bytes of padding align the link to 16. On
// 32-bit no padding is needed, so the link is at 8.
static_assert(offsetof(POINTER_NODE, next) == (PTR == 8 ? 16 : 8));
static_assert(offsetof(NRV_HASH_SET_LITE_NODE<unsigned int>, next) == (PTR == 8 ? 8 : 4));
static_assert(offsetof(NRV_MEM_BLOCK, left) == 3 * PTR);
static_assert(sizeof(NRV_MEM_POOL) == 16 + 2 * PTR);
}  // namespace
