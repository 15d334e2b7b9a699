// The memory stand-in: trackers and their counts, a balanced run that ends with nothing live,
// the container allocator, module registration, memory segments and formatting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "jov_nrv/jov_nrv.h"
#include "nrv_bool_vector_sys.h"
#include "nrv_hash_lite_sys.h"
#include "nrv_hash_set_lite_sys.h"

namespace {

// Counts its live objects, so a test can tell a constructed object from a block that was only
// allocated. Build it from an int: the implicit copy constructor does not raise the count, yet the
// copy's destructor would lower it.
struct COUNTED {
  static int s_alive;
  explicit COUNTED(int v) : value(v) { ++s_alive; }
  ~COUNTED() { --s_alive; }
  int value;
};
// Shared by the whole test program. Tests compare it with fixed numbers, so each one has to bring
// it back to 0.
int COUNTED::s_alive = 0;

// The virtual destructor is what lets a delete through a BASE pointer run the destructor of
// DERIVED and release its string.
struct BASE {
  virtual ~BASE() = default;
  int a = 1;
};
struct DERIVED : BASE {
  explicit DERIVED(std::string t) : text(std::move(t)) {}
  std::string text;
};

}  // namespace

TEST(JovMem, TrackerCountsLiveBlocksAndBytes) {
  MEM_TRACKER* t = MEM_TRACKER_HERE("ZEP", "COUNTED", sizeof(COUNTED));
  EXPECT_STREQ(t->module(), "ZEP");
  EXPECT_STREQ(t->type_name(), "COUNTED");
  EXPECT_EQ(t->type_size(), sizeof(COUNTED));
  EXPECT_GT(t->line(), 0);
  COUNTED* a = mem_tracked_new<COUNTED>(t, 4);
  COUNTED* b = mem_tracked_new<COUNTED>(t, 5);
  // Raw memory is counted on the same tracker as the objects, but runs no constructor: the tracker
  // reaches 3 live blocks while s_alive stays at 2.
  void* raw = mem_tracked_alloc(t, 100);
  EXPECT_EQ(t->live_count(), 3u);
  // With a 4-byte int the two objects take 8 bytes and the raw block 100, so 108 are live.
  EXPECT_EQ(t->live_bytes(), 2 * sizeof(COUNTED) + 100);
  EXPECT_EQ(COUNTED::s_alive, 2);
  EXPECT_EQ(mem_live_count_of("ZEP", "COUNTED"), 3u);
  mem_tracked_delete(a);
  mem_tracked_free(raw);
  EXPECT_EQ(t->live_count(), 1u);
  EXPECT_EQ(t->live_bytes(), sizeof(COUNTED));
  // The total counts allocations and does not fall with frees: 3 were made, 1 is still live.
  EXPECT_EQ(t->total_count(), 3u);
  EXPECT_EQ(COUNTED::s_alive, 1);
  mem_tracked_delete(b);
  // Null is accepted by both release calls and changes no count. The template argument is spelled
  // out because nullptr gives nothing to deduce it from.
  mem_tracked_delete<COUNTED>(nullptr);
  mem_tracked_free(nullptr);
  EXPECT_EQ(t->live_count(), 0u);
  EXPECT_EQ(COUNTED::s_alive, 0);
}

TEST(JovMem, OneTrackerPerTypeAndSite) {
  // The same five values have to give back the same tracker. Each variant below changes one of
  // them, first the line, then the module.
  MEM_TRACKER* a = mem_get_tracker("ZEP", "X", 8, "f.cpp", 10);
  MEM_TRACKER* b = mem_get_tracker("ZEP", "X", 8, "f.cpp", 10);
  MEM_TRACKER* other_line = mem_get_tracker("ZEP", "X", 8, "f.cpp", 11);
  MEM_TRACKER* other_module = mem_get_tracker("HOST", "X", 8, "f.cpp", 10);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other_line);
  EXPECT_NE(a, other_module);
  // Other trackers of ZEP may hold live blocks, so the module's count is compared with a snapshot;
  // the HOST checks below expect plain zero.
  const uint64_t zep_before = mem_live_count("ZEP");
  void* p = mem_tracked_alloc(a, 16);
  EXPECT_EQ(mem_live_count("ZEP"), zep_before + 1);
  EXPECT_EQ(mem_live_bytes("HOST"), 0u);
  EXPECT_EQ(mem_live_count_of("HOST", "X"), 0u);
  EXPECT_EQ(mem_live_count_of("ZEP", "X"), 1u);
  mem_tracked_free(p);
  const std::vector<const MEM_TRACKER*> all = mem_trackers();
  // Nothing was allocated on this tracker, yet the list has to contain it.
  EXPECT_NE(std::find(all.begin(), all.end(), other_module), all.end());
}

TEST(JovMem, DeletingThroughABasePointerFreesTheWholeObject) {
  MEM_TRACKER* t = MEM_TRACKER_HERE("ZEP", "DERIVED", sizeof(DERIVED));
  // 200 characters do not fit a string's inline buffer, so the object owns a second heap block.
  // That block comes from std::string's own allocator and does not show in the tracker's count.
  BASE* object = mem_tracked_new<DERIVED>(t, std::string(200, 'd'));
  EXPECT_EQ(t->live_count(), 1u);
  // The type deduced here is BASE, so the count must come back to zero although the pointer no
  // longer names the type that was allocated.
  mem_tracked_delete(object);
  EXPECT_EQ(t->live_count(), 0u);
}

TEST(JovMem, BalancedRunLeavesNothingLive) {
  // Taken before the inner scope opens and compared after it closes, when the containers have been
  // destroyed.
  const uint64_t before = mem_live_count();
  const uint64_t before_bytes = mem_live_bytes();
  {
    std::vector<int, MEM_STL_ALLOCATOR<int>> numbers;
    for (int i = 0; i < 1000; ++i) numbers.push_back(i);
    std::list<std::string, MEM_STL_ALLOCATOR<std::string>> names = {"a", "b"};
    NRV_HASH_LITE<void*, int> map;
    NRV_HASH_SET_LITE<int> set;
    for (int i = 0; i < 300; ++i) {
      // The keys are addresses of vector elements. They stay valid because the vector has stopped
      // growing by now.
      map.insert(&numbers[static_cast<size_t>(i)], i);
      set.insert(i);
    }
    NRV_BOOL_VECTOR bits;
    bits.set(5000);
    COUNTED* c = MEM_NEW("ZEP", COUNTED, 7);
    // These three checks prove that the run was tracked at all; without them, counts that never
    // moved would also pass the balance below.
    EXPECT_GT(mem_live_count(), before);
    EXPECT_GT(mem_live_count("MEM"), 0u);
    EXPECT_GT(mem_live_count("NRV"), 0u);
    // The one object in this scope that no destructor releases.
    mem_tracked_delete(c);
  }
  EXPECT_EQ(mem_live_count(), before);
  EXPECT_EQ(mem_live_bytes(), before_bytes);
}

TEST(JovMem, TrackedAllocatorCountsOnTheTrackerItCarries) {
  static_assert(sizeof(MEM_TRACKED_ALLOCATOR<char>) == sizeof(void*), "one pointer wide");
  MEM_TRACKER* own = MEM_TRACKER_HERE("ZEP", "NAMES", 1);
  // Too long for a string's inline buffer, so each string below needs one heap block and the
  // counts can be exact.
  const std::string text(100, 'n');
  const uint64_t by_default = mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR");
  {
    MEM_STRING counted(text.c_str(), MEM_TRACKED_ALLOCATOR<char>(own));
    MEM_STRING copy(counted);  // a copy keeps the tracker
    MEM_STRING plain(text.c_str());
    // Two blocks for counted and its copy; plain was given no tracker and is counted on the
    // default one.
    EXPECT_EQ(own->live_count(), 2u);
    EXPECT_EQ(mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR"), by_default + 1);
    EXPECT_EQ(counted.get_allocator().tracker(), own);
    plain = counted;  // assignment keeps the target's tracker
    EXPECT_NE(plain.get_allocator().tracker(), own);
    EXPECT_EQ(std::string(plain.c_str()), text);
  }
  EXPECT_EQ(own->live_count(), 0u);
  EXPECT_EQ(mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR"), by_default);
}

TEST(JovMem, ModuleRegistrationLastsWhileAnInitializerLives) {
  EXPECT_FALSE(mem_is_module_registered("ZEPT"));
  {
    MEM_INITIALIZER outer("ZEPT");
    EXPECT_TRUE(mem_is_module_registered("ZEPT"));
    {
      // The end of the inner initializer must not unregister the module while the outer one still
      // lives.
      MEM_INITIALIZER inner("ZEPT");
    }
    EXPECT_TRUE(mem_is_module_registered("ZEPT"));
  }
  EXPECT_FALSE(mem_is_module_registered("ZEPT"));
}

TEST(JovMem, SegmentAlignsCountsAndResets) {
  MEM_SEGMENT segment(1024);
  struct ALIGNMENT_CASE {
    size_t bytes;
    size_t alignment;
  };
  // The last case asks for an alignment of 4096, more than the 1024 given to the segment, so
  // alignment cannot rely on the size of an ordinary block.
  for (const ALIGNMENT_CASE& c : std::vector<ALIGNMENT_CASE>{{1, 1}, {3, 8}, {24, 16}, {10, 64}, {5, 4096}}) {
    void* p = segment.allocate(c.bytes, c.alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.alignment, 0u) << c.alignment;
  }
  // Only the requested bytes count, 43 in all; the padding spent on alignment is left out.
  EXPECT_EQ(segment.allocated_bytes(), 1u + 3 + 24 + 10 + 5);
  EXPECT_EQ(segment.live_allocations(), 5u);
  // A large request gets its own block; small ones go on in the current block.
  void* big = segment.allocate(5000);
  auto* small = static_cast<unsigned char*>(segment.allocate(8, 8));
  auto* next = static_cast<unsigned char*>(segment.allocate(8, 8));
  EXPECT_EQ(next - small, 8);
  EXPECT_GE(segment.reserved_bytes(), 5000u + 1024u);
  const uint32_t blocks = segment.block_count();
  EXPECT_GE(blocks, 2u);
  segment.deallocate(big, 5000);
  // Five aligned requests and three later ones make 8; releasing the large one leaves 7.
  EXPECT_EQ(segment.live_allocations(), 7u);
  // Drops the seven remaining allocations without releasing them one by one, so the pointers
  // obtained above are invalid from here on. The segment itself stays usable, as the next
  // allocation shows.
  segment.reset();
  EXPECT_EQ(segment.block_count(), 0u);
  EXPECT_EQ(segment.reserved_bytes(), 0u);
  EXPECT_EQ(segment.allocated_bytes(), 0u);
  EXPECT_EQ(segment.live_allocations(), 0u);
  COUNTED* c = segment.create<COUNTED>(3);
  EXPECT_EQ(c->value, 3);
  EXPECT_EQ(segment.block_count(), 1u);
  // Runs the destructor and lowers the segment's live count, the counterpart of create.
  segment.destroy(c);
  EXPECT_EQ(COUNTED::s_alive, 0);
  EXPECT_EQ(segment.live_allocations(), 0u);
}

TEST(JovMem, SegmentRejectsAnAlignmentThatIsNoPowerOfTwo) {
  MEM_SEGMENT segment;
  try {
    segment.allocate(8, 12);
    // Reached only if the call returns. The bad alignment has to be reported by an exception, not
    // rounded up.
    FAIL() << "no internal error";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "alignment is a power of two");
  }
}

TEST(JovMem, DefaultSegmentIsOneForTheProcess) {
  MEM_SEGMENT* segment = MEM_MANAGER::get_default_segment();
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(MEM_MANAGER::get_default_segment(), segment);
  EXPECT_NE(segment->allocate(16), nullptr);
}

TEST(JovMem, FormatIntoString) {
  EXPECT_EQ(mem_format("%s --> %s (%d)", "a|b", "c", 12), "a|b --> c (12)");
  // A percent sign inside an argument is plain text; the result must not pass through formatting a
  // second time.
  EXPECT_EQ(mem_format("%s", "100% of %d"), "100% of %d");
  const std::string long_text(5000, 'q');
  // The result has 5002 characters and must arrive whole, whatever buffer the formatter starts
  // with.
  EXPECT_EQ(mem_format("<%s>", long_text.c_str()), "<" + long_text + ">");
  EXPECT_EQ(mem_format("%s", ""), "");
}

// Blocks of a tracker's type size come from its slab: distinct, aligned, not overlapping, and a
// freed block is handed out again by the same tracker only; the counts are those of the heap; a
// slab whose blocks are all free gives all but one chunk back.
TEST(JovMem, FixedSizeBlocksAreReusedWithinTheirTracker) {
  struct CASE {
    size_t type_size;
    int line;
  };
  // Each size has its own line number and the sibling adds 100, so no two of the ten trackers
  // share a key.
  const CASE cases[] = {{1, 1}, {8, 2}, {24, 3}, {100, 4}, {MEM_SLAB_MAX_TYPE_SIZE, 5}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type_size);
    MEM_TRACKER* t = mem_get_tracker("ZEP", "SLAB", c.type_size, "slab.cpp", c.line);
    MEM_TRACKER* sibling = mem_get_tracker("ZEP", "SLAB", c.type_size, "slab.cpp", c.line + 100);
    constexpr int N = 300;  // more than one chunk
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < N; ++i) {
      auto* b = static_cast<unsigned char*>(mem_tracked_alloc(t, c.type_size));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
      // All blocks are filled before any is read back, so a block that overlaps an earlier one
      // spoils its pattern. The value repeats after 256 blocks, but neighbours always differ.
      std::memset(b, i & 0xFF, c.type_size);
      blocks.push_back(b);
    }
    for (int i = 0; i < N; ++i) {
      const unsigned char* b = blocks[static_cast<size_t>(i)];
      EXPECT_TRUE(std::all_of(b, b + c.type_size, [i](unsigned char v) { return v == (i & 0xFF); }));
    }
    EXPECT_EQ(t->live_count(), static_cast<uint64_t>(N));
    EXPECT_EQ(t->live_bytes(), N * c.type_size);

    unsigned char* freed = blocks[N / 2];
    mem_tracked_free(freed);
    // The sibling asks first, while the freed block is available, and must still get a different
    // one.
    void* other = mem_tracked_alloc(sibling, c.type_size);
    EXPECT_NE(other, freed);
    // Getting the same address back also keeps the list of blocks valid: entry 150 is live again
    // and can be freed with the others.
    EXPECT_EQ(mem_tracked_alloc(t, c.type_size), freed);
    mem_tracked_free(other);

    EXPECT_GE(t->slab_bytes(), N * c.type_size);
    for (unsigned char* b : blocks) mem_tracked_free(b);
    EXPECT_EQ(t->live_count(), 0u);
    EXPECT_EQ(t->live_bytes(), 0u);
    // 301 allocations: the first 300 and the one that reused the freed block. The sibling's block
    // counts on its own tracker.
    EXPECT_EQ(t->total_count(), static_cast<uint64_t>(N + 1));
    // Without live blocks the slab keeps one chunk, and serves the next round from it and more.
    EXPECT_GT(t->slab_bytes(), 0u);
    EXPECT_LE(t->slab_bytes(), MEM_SLAB_MAX_CHUNK_BYTES);
    std::vector<void*> again;
    for (int i = 0; i < N; ++i) again.push_back(mem_tracked_alloc(t, c.type_size));
    // Sorting puts equal addresses side by side, so the search for equal neighbours finds any
    // block that was handed out twice.
    std::sort(again.begin(), again.end());
    EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
    EXPECT_EQ(t->live_count(), static_cast<uint64_t>(N));
    for (void* b : again) mem_tracked_free(b);
  }
}

// A typed tracker (MEM_NEW) packs its slab at the type's alignment: blocks of a 40-byte type
// aligned to 8 lie 40 bytes apart (a tracker of raw blocks puts them 48 apart).
TEST(JovMem, TypedTrackerPacksBlocksAtTheTypeAlignment) {
  struct FORTY {
    alignas(8) unsigned char bytes[40];
  };
  static_assert(sizeof(FORTY) == 40 && alignof(FORTY) == 8, "40 bytes, 8-aligned");
  MEM_TRACKER* t = mem_get_tracker("ZEP", "FORTY", sizeof(FORTY), "typed.cpp", 1, alignof(FORTY));
  // The raw tracker of the same site aligns its blocks for any fundamental type: another tracker
  // with blocks 48 apart where that alignment is 16, the same one where it is 8 (32-bit Windows).
  MEM_TRACKER* raw = mem_get_tracker("ZEP", "FORTY", sizeof(FORTY), "typed.cpp", 1);
  {
    FORTY* a = mem_tracked_new<FORTY>(raw);
    FORTY* b = mem_tracked_new<FORTY>(raw);
    const uintptr_t apart = reinterpret_cast<uintptr_t>(b) - reinterpret_cast<uintptr_t>(a);
    // Both sides must agree: 40 bytes rounded up to a multiple of 16 give 48 and a separate
    // tracker, while an alignment of 8 leaves 40 and the shared one.
    EXPECT_EQ(raw == t, apart == sizeof(FORTY)) << apart;
    EXPECT_TRUE(apart == 40 || apart == 48) << apart;
    mem_tracked_delete(a);
    mem_tracked_delete(b);
  }
  constexpr int N = 300;
  std::vector<FORTY*> blocks;
  for (int i = 0; i < N; ++i) {
    blocks.push_back(mem_tracked_new<FORTY>(t));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back()) % alignof(FORTY), 0u);
  }
  EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[1]) - reinterpret_cast<uintptr_t>(blocks[0]), sizeof(FORTY));
  EXPECT_EQ(t->live_bytes(), N * sizeof(FORTY));
  for (FORTY* b : blocks) mem_tracked_delete(b);
  EXPECT_EQ(t->live_count(), 0u);
  // MEM_NEW makes such a tracker.
  FORTY* f = MEM_NEW("ZEP", FORTY);
  FORTY* g = MEM_NEW("ZEP", FORTY);
  // The two MEM_NEW calls stand on different lines; the count by module and type name covers both.
  // It is exactly 2 only because all earlier FORTY blocks have been freed.
  EXPECT_EQ(mem_live_count_of("ZEP", "FORTY"), 2u);
  mem_tracked_delete(f);
  mem_tracked_delete(g);
}
