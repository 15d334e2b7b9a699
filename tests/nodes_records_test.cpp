// Small shared records: the port identifier and its limits per kind, the enumerated-parameter
// holder, the flag set of an enumeration, and the owner of a scratch delay object.
#include <gtest/gtest.h>

#include <vector>

#include "db_port_id_sys.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_delay.h"
#include "nrv_enum_type_sys.h"
#include "zep_scratch_delay.h"

namespace {

// Pins down the limits and the ownership of small value holders. Port numbers and flags are tried
// on both sides of their limits, and a refused port number must leave the old one in place.
// Ownership is checked by counting live allocations: a test takes the count first and compares
// against it later, so memory held elsewhere does not matter, and inner scopes end the objects
// before the last count.
enum TEST_ENUM : int32_t { TEST_ENUM_ZERO = 0, TEST_ENUM_FIVE = 5, TEST_ENUM_BIG = 70000 };

struct PORT_CASE {
  uint32_t kind;
  int16_t value;
  const char* error;  // null: stored
};

TEST(NodesRecords, PortIdKeepsEachKindBelowItsLimit) {
  const PORT_CASE cases[] = {
      {DB_PORT_ID::INPUT, 9661, nullptr},
      {DB_PORT_ID::INPUT, 9662, "port_enum < DB_MAX_INPUT_PORT_TYPE"},
      {DB_PORT_ID::INPUT, -3, nullptr},  // the comparison is signed
      {DB_PORT_ID::OUTPUT, 10381, nullptr},
      {DB_PORT_ID::OUTPUT, 10382, "port_enum < DB_MAX_OUTPUT_PORT_TYPE"},
      {DB_PORT_ID::BURIED, 286, nullptr},
      {DB_PORT_ID::BURIED, 287, "port_enum < DB_MAX_BURIED_PORT_TYPE"},
  };
  for (const PORT_CASE& c : cases) {
    // The port starts at 11, a value that no case stores, so an untouched port can be told from a
    // written one.
    DB_PORT_ID id(c.kind, 11);
    if (c.error) {
      try {
        id.set_port_enum(c.value);
        // Reached just when set_port_enum returned instead of throwing.
        ADD_FAILURE() << "no error for kind " << c.kind << " value " << c.value;
      } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
        EXPECT_EQ(e.text(), c.error);
        EXPECT_EQ(e.module(), "ZEP");
        EXPECT_NE(e.file().find("db_port_id_sys"), std::string::npos);
      }
      EXPECT_EQ(id.port, 11) << "nothing is stored on an error";
    } else {
      id.set_port_enum(c.value);
      EXPECT_EQ(id.port, c.value);
    }
    EXPECT_EQ(id.kind, c.kind);
  }
}

TEST(NodesRecords, PortIdOfAnotherKindStoresNothingSilently) {
  // Kind 3 is none of the kinds with a limit: 20000, above all three limits, raises no error, and
  // 5, below them, is not stored either.
  DB_PORT_ID id(3, 11);
  const size_t reports = msg_internal_error_reports().size();
  id.set_port_enum(20000);
  id.set_port_enum(5);
  EXPECT_EQ(id.port, 11);
  EXPECT_EQ(msg_internal_error_reports().size(), reports);
}

TEST(NodesRecords, EnumHolderStartsAtZeroAndFreesThroughItsBase) {
  NRV_ENUM_TYPE<TEST_ENUM> on_stack;
  EXPECT_EQ(on_stack.get_u32(), 0u);
  EXPECT_EQ(on_stack.get_value(), TEST_ENUM_ZERO);
  // The configuration interface fills the holder through its base.
  NRV_ENUM_BASE& base = on_stack;
  // 70000 does not fit in 16 bits, so this also shows that the holder keeps the full width.
  base.set_ordinal(70000);
  EXPECT_EQ(on_stack.get_value(), TEST_ENUM_BIG);

  const uint64_t live = mem_live_count("NRV");
  NRV_ENUM_BASE* heap = new NRV_ENUM_TYPE<TEST_ENUM>(TEST_ENUM_FIVE);
  EXPECT_EQ(mem_live_count("NRV"), live + 1);
  EXPECT_EQ(heap->get_ordinal(), 5u);
  delete heap;  // the deleting destructor of the holder, through the base pointer
  EXPECT_EQ(mem_live_count("NRV"), live);
}

TEST(NodesRecords, FlagSetCopiesOwnTheirWordsAndEndEmpty) {
  const uint64_t live = mem_live_count("NRV");
  {
    // The set takes the flags 0 to 86, so 87 and -1 are dropped. 87 flags need three words, as 2 *
    // 32 = 64 is too few and 3 * 32 = 96 is enough.
    NRV_ENUM_FLAG<TEST_ENUM, 87> flags(std::vector<int32_t>{0, 5, 33, 86, 87, -1});
    EXPECT_EQ(flags.length(), 3u);
    EXPECT_TRUE(flags.test(static_cast<TEST_ENUM>(0)));
    EXPECT_TRUE(flags.test(TEST_ENUM_FIVE));
    EXPECT_TRUE(flags.test(static_cast<TEST_ENUM>(33)));
    EXPECT_TRUE(flags.test(static_cast<TEST_ENUM>(86)));
    EXPECT_FALSE(flags.test(static_cast<TEST_ENUM>(87)));  // beyond the set
    EXPECT_FALSE(flags.test(static_cast<TEST_ENUM>(6)));
    // Flag k is bit k % 32 of word k / 32.
    EXPECT_EQ(flags.words()[0], (1u << 0) | (1u << 5));
    EXPECT_EQ(flags.words()[1], 1u << 1);
    // 86 = 2 * 32 + 22.
    EXPECT_EQ(flags.words()[2], 1u << 22);

    NRV_ENUM_FLAG<TEST_ENUM, 87> copy = flags;
    EXPECT_NE(copy.words(), flags.words());
    copy.set(TEST_ENUM_FIVE, false);
    EXPECT_TRUE(flags.test(TEST_ENUM_FIVE));
    EXPECT_FALSE(copy.test(TEST_ENUM_FIVE));
    // One block of words for flags and one for copy.
    EXPECT_EQ(mem_live_count("NRV"), live + 2);

    NRV_ENUM_FLAG<TEST_ENUM, 87> empty;
    EXPECT_EQ(empty.words(), nullptr);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_FALSE(empty.test(TEST_ENUM_FIVE));
    // Assigning an empty set releases the words that copy had, which leaves just the block of
    // flags.
    copy = empty;
    EXPECT_EQ(copy.words(), nullptr);
    EXPECT_EQ(copy.length(), 0u);
    EXPECT_EQ(mem_live_count("NRV"), live + 1);
  }
  EXPECT_EQ(mem_live_count("NRV"), live);
}

TEST(NodesRecords, ScratchDelayOwnerDestroysOnlyWhatItHolds) {
  MEM_SEGMENT* segment = MEM_MANAGER::get_default_segment();
  const uint64_t live = segment->live_allocations();
  {
    ZEP_SCRATCH_DELAY empty;
    EXPECT_FALSE(empty);
  }
  EXPECT_EQ(segment->live_allocations(), live);
  {
    ZEP_SCRATCH_DELAY scratch;
    RBQ_DELAY* delay = scratch.create();
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(segment->live_allocations(), live + 1);
    EXPECT_EQ(delay->get_delay_element(), RBQ_NO_ELEMENT);
    // The count stays at one because the first object is destroyed, so the pointer in delay must
    // not be used from here on.
    scratch.create();  // a second candidate replaces the first
    EXPECT_EQ(segment->live_allocations(), live + 1);
  }
  EXPECT_EQ(segment->live_allocations(), live);
}

}  // namespace
