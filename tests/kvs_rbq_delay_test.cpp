// Delay objects of the timing netlist: element and unateness rules, selectors, the write lock
// and its check.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_delay.h"

namespace {

std::string error_of(void (*fn)(RBQ_DELAY&), RBQ_DELAY& d) {
  try {
    fn(d);
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    return e.text();
  }
  return "";
}

}  // namespace

TEST(RbqDelay, FreshDelayHasNoElementAndReadsZero) {
  RBQ_DELAY d;
  EXPECT_EQ(d.get_delay_element(), RBQ_NO_ELEMENT);
  for (int32_t el : {RBQ_IC, RBQ_CELL})
    for (int32_t corner : {RBQ_MAX, RBQ_MIN})
      for (int32_t sel = 0; sel <= 6; ++sel)
        EXPECT_EQ(d.get_delay(el, corner, sel), 0);
  // Without an own element every element below 4 answers positive unate, the total too.
  EXPECT_EQ(d.get_unateness(RBQ_IC), RBQ_POS_UNATE);
  EXPECT_EQ(d.get_unateness(RBQ_CELL), RBQ_POS_UNATE);
  EXPECT_EQ(d.get_unateness(RBQ_TOTAL), RBQ_POS_UNATE);
}

TEST(RbqDelay, OwnElementIsTheFirstWrite) {
  RBQ_DELAY d;
  {
    RBQ_DELAY_LOCK lock(&d);
    d.set_unateness(RBQ_CELL, RBQ_NEG_UNATE);
    d.set_delay(RBQ_IC, 40, RBQ_MAX, RBQ_ALL_EDGES);
    d.set_unateness(RBQ_IC, RBQ_NEG_UNATE);
  }
  EXPECT_EQ(d.get_delay_element(), RBQ_CELL);
  // Both elements keep their values on the same object.
  EXPECT_EQ(d.get_delay(RBQ_IC, RBQ_MAX, RBQ_RF), 40);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RF), 0);
}

// Values of both elements on one object, in either order of first write, survive a copy and a
// round trip through the value block the delay cache swaps.
TEST(RbqDelay, BothElementsKeepTheirValuesThroughCopiesAndTheValueBlock) {
  for (int32_t first : {RBQ_IC, RBQ_CELL}) {
    SCOPED_TRACE(first);
    const int32_t second = 1 - first;
    RBQ_DELAY d;
    {
      RBQ_DELAY_LOCK lock(&d);
      d.set_delay(first, 11, RBQ_MAX, RBQ_RR);
      d.set_delay(second, 22, RBQ_MAX, RBQ_FF);
      d.set_delay(second, 7, RBQ_MIN, RBQ_TO_RISE);
      d.set_delay(first, 33, RBQ_MIN, RBQ_RF);
    }
    auto check = [&](const RBQ_DELAY& x) {
      EXPECT_EQ(x.get_delay_element(), first);
      EXPECT_EQ(x.get_delay(first, RBQ_MAX, RBQ_RR), 11);
      EXPECT_EQ(x.get_delay(first, RBQ_MIN, RBQ_RF), 33);
      EXPECT_EQ(x.get_delay(first, RBQ_MAX, RBQ_FF), 0);
      EXPECT_EQ(x.get_delay(second, RBQ_MAX, RBQ_FF), 22);
      EXPECT_EQ(x.get_delay(second, RBQ_MIN, RBQ_FR), 7);
      EXPECT_EQ(x.get_delay(second, RBQ_MAX, RBQ_RR), 0);
      EXPECT_TRUE(x.has_element(RBQ_IC) && x.has_element(RBQ_CELL));
    };
    check(d);
    const RBQ_DELAY copy(d);
    check(copy);
    RBQ_DELAY block;
    block.set_values(d.get_values());
    check(block);
    {
      RBQ_DELAY_LOCK lock(&d);
      d.clear_delay(second);
    }
    EXPECT_EQ(d.get_delay(second, RBQ_MAX, RBQ_FF), 0);
    check(copy);
  }
}

struct UNATE_CASE {
  int32_t own;        // element of the first write
  int32_t unateness;  // stored for it
  int32_t asked;
  int32_t expected;   // -1: "Unsupported delay element"
};

std::ostream& operator<<(std::ostream& os, const UNATE_CASE& c) {
  return os << "own " << c.own << " u " << c.unateness << " asked " << c.asked;
}

class RbqDelayUnateness : public ::testing::TestWithParam<UNATE_CASE> {};

TEST_P(RbqDelayUnateness, AnswersByTheOwnElement) {
  const UNATE_CASE& c = GetParam();
  RBQ_DELAY d;
  {
    RBQ_DELAY_LOCK lock(&d);
    d.set_unateness(c.own, c.unateness);
  }
  if (c.expected < 0) {
    try {
      d.get_unateness(c.asked);
      FAIL() << "element " << c.asked << " was accepted";
    } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.text(), "Unsupported delay element");
      EXPECT_NE(e.file().find("rbq_delay_sys"), std::string::npos);
    }
  } else {
    EXPECT_EQ(d.get_unateness(c.asked), c.expected);
    EXPECT_EQ(d.get_value_for_element(c.asked), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, RbqDelayUnateness,
                         ::testing::Values(UNATE_CASE{RBQ_CELL, RBQ_NEG_UNATE, RBQ_CELL, RBQ_NEG_UNATE},
                                           UNATE_CASE{RBQ_CELL, RBQ_NEG_UNATE, RBQ_IC, RBQ_POS_UNATE},
                                           UNATE_CASE{RBQ_CELL, RBQ_UNK_UNATE, RBQ_CELL, RBQ_UNK_UNATE},
                                           UNATE_CASE{RBQ_IC, RBQ_NEG_UNATE, RBQ_IC, RBQ_NEG_UNATE},
                                           UNATE_CASE{RBQ_IC, RBQ_NEG_UNATE, RBQ_CELL, RBQ_POS_UNATE},
                                           UNATE_CASE{RBQ_CELL, RBQ_NEG_UNATE, 2, RBQ_POS_UNATE},
                                           UNATE_CASE{RBQ_CELL, RBQ_NEG_UNATE, 3, RBQ_POS_UNATE},
                                           // The total answers for the own element.
                                           UNATE_CASE{RBQ_CELL, RBQ_NEG_UNATE, RBQ_TOTAL, RBQ_NEG_UNATE},
                                           UNATE_CASE{RBQ_IC, RBQ_UNK_UNATE, RBQ_TOTAL, RBQ_UNK_UNATE},
                                           UNATE_CASE{RBQ_CELL, RBQ_POS_UNATE, 5, -1},
                                           UNATE_CASE{RBQ_IC, RBQ_POS_UNATE, -2, -1}));

TEST(RbqDelay, WritesToElementsOtherThanIcAndCellAreRejected) {
  RBQ_DELAY d;
  RBQ_DELAY_LOCK lock(&d);
  auto total = [](RBQ_DELAY& x) { x.set_delay(RBQ_TOTAL, 1, RBQ_MAX, RBQ_RR); };
  auto two = [](RBQ_DELAY& x) { x.set_unateness(2, 1); };
  EXPECT_EQ(error_of(total, d), "Unsupported delay element");
  EXPECT_EQ(error_of(two, d), "Unsupported delay element");
  EXPECT_EQ(d.get_delay_element(), RBQ_NO_ELEMENT);
}

TEST(RbqDelay, SelectorTwoWritesAllFourTransitions) {
  RBQ_DELAY d;
  RBQ_DELAY_LOCK lock(&d);
  d.set_delay(RBQ_CELL, 101, RBQ_MAX, RBQ_ALL_EDGES);
  d.set_delay(RBQ_CELL, 51, RBQ_MIN, RBQ_ALL_EDGES);
  for (int32_t sel = RBQ_RR; sel <= RBQ_FF; ++sel) {
    EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, sel), 101) << sel;
    EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MIN, sel), 51) << sel;
  }
  // An add through selector 2 reaches every transition too.
  d.add_delay(RBQ_CELL, 7, RBQ_MAX, RBQ_ALL_EDGES);
  for (int32_t sel = RBQ_RR; sel <= RBQ_FF; ++sel)
    EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, sel), 108) << sel;
}

TEST(RbqDelay, AggregateSelectorsReadLargestMaxAndSmallestMin) {
  RBQ_DELAY d;
  RBQ_DELAY_LOCK lock(&d);
  // RR RF FR FF = 103 104 105 106 for max, 13 14 15 16 for min, written one by one.
  for (int32_t k = 0; k < 4; ++k) {
    d.set_delay(RBQ_CELL, 103 + k, RBQ_MAX, RBQ_RR + k);
    d.set_delay(RBQ_CELL, 13 + k, RBQ_MIN, RBQ_RR + k);
  }
  struct { int32_t sel, max, min; } rows[] = {
      {RBQ_TO_RISE, 105, 13},   // 3 and 5
      {RBQ_TO_FALL, 106, 14},   // 4 and 6
      {RBQ_ALL_EDGES, 106, 13},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, r.sel), r.max) << r.sel;
    EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MIN, r.sel), r.min) << r.sel;
  }
  // Selector 0 writes only the transitions ending in a rise.
  d.set_delay(RBQ_CELL, 900, RBQ_MAX, RBQ_TO_RISE);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 900);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_FR), 900);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RF), 104);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_FF), 106);
}

TEST(RbqDelay, FourValueFormWritesRiseAndFallPairs) {
  RBQ_DELAY d;
  RBQ_DELAY_LOCK lock(&d);
  d.set_delay(RBQ_CELL, 201, 202, 203, 204);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 201);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_FR), 201);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MIN, RBQ_RR), 202);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RF), 203);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_FF), 203);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MIN, RBQ_FF), 204);
}

TEST(RbqDelayLock, CountsWritesThatMustLockAndDidNot) {
  RBQ_DELAY d;
  RBQ_DELAY_LOCK::reset_unlocked_write_count();
  {
    RBQ_DELAY_LOCK lock(&d);
    d.set_delay(RBQ_CELL, 1, RBQ_MAX, RBQ_ALL_EDGES);
    d.set_unateness(RBQ_CELL, RBQ_POS_UNATE);
    EXPECT_EQ(RBQ_DELAY_LOCK::open_lock_count(), 1);
    lock.unlock();
    EXPECT_EQ(RBQ_DELAY_LOCK::open_lock_count(), 0);
    d.add_delay(RBQ_CELL, 5, RBQ_MAX, RBQ_RR);  // after unlock: counted
  }
  EXPECT_EQ(RBQ_DELAY_LOCK::open_lock_count(), 0);
  EXPECT_EQ(RBQ_DELAY_LOCK::unlocked_write_count(), 1u);
  d.clear_delay(RBQ_CELL);
  EXPECT_EQ(RBQ_DELAY_LOCK::unlocked_write_count(), 2u);
  // The library's own writers copy a whole row without a lock.
  RBQ_ARC_VALUES row{{1, 2, 3, 4}, {5, 6, 7, 8}, RBQ_NEG_UNATE};
  d.set_arc_values(RBQ_CELL, row);
  EXPECT_EQ(RBQ_DELAY_LOCK::unlocked_write_count(), 2u);
}

TEST(RbqDelayLock, StrictModeReportsTheUnlockedWrite) {
  RBQ_DELAY d;
  RBQ_DELAY_LOCK::set_strict(true);
  auto write = [](RBQ_DELAY& x) { x.set_delay(RBQ_CELL, 3, RBQ_MIN, RBQ_FF); };
  EXPECT_EQ(error_of(write, d), "RBQ_DELAY_LOCK not held");
  {
    RBQ_DELAY_LOCK lock(&d);
    EXPECT_EQ(error_of(write, d), "");
  }
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MIN, RBQ_FF), 3);
}

TEST(RbqDelay, CreateDelayPlacesItInTheSegment) {
  MEM_SEGMENT segment;
  RBQ_DELAY* d = RBQ_DELAY::create_delay(&segment, 0, 0, 0);
  EXPECT_EQ(segment.live_allocations(), 1u);
  EXPECT_EQ(d->get_delay_type(), RBQ_DELAY::MAXMIN_RF_UNATE);
  EXPECT_EQ(d->get_delay_element(), RBQ_NO_ELEMENT);
  RBQ_DELAY* n = RBQ_DELAY::create_min_max_cell_delay(&segment, 12, 345, 0);
  EXPECT_EQ(n->get_delay_element(), RBQ_CELL);
  EXPECT_EQ(n->get_delay(RBQ_CELL, RBQ_MAX, RBQ_FR), 345);
  EXPECT_EQ(n->get_delay(RBQ_CELL, RBQ_MIN, RBQ_RF), 12);
  RBQ_DELAY::destroy_delay(d);
  RBQ_DELAY::destroy_delay(n);
  EXPECT_EQ(segment.live_allocations(), 0u);
}

// Values of any width read back as written, by every writer, through a copy and the value
// block: device delays take 16 bits, others (an illegal value, a long path) more.
TEST(RbqDelay, ValuesOfEveryWidthReadBackAsWritten) {
  const int32_t values[] = {32767, -32768, 32768, -32769, 1000000, RBQ_ILLEGAL_DELAY};
  for (int32_t value : values) {
    SCOPED_TRACE(value);
    RBQ_DELAY by_selector;
    {
      RBQ_DELAY_LOCK lock(&by_selector);
      by_selector.set_delay(RBQ_IC, 5, RBQ_MIN, RBQ_FF);
      by_selector.set_delay(RBQ_IC, value, RBQ_MAX, RBQ_RR);
    }
    RBQ_DELAY by_row;
    by_row.set_arc_values(RBQ_IC, RBQ_ARC_VALUES{{value, 0, 0, 0}, {0, 0, 0, 5}, RBQ_NEG_UNATE});
    for (const RBQ_DELAY* d : {static_cast<const RBQ_DELAY*>(&by_selector), static_cast<const RBQ_DELAY*>(&by_row)}) {
      const RBQ_DELAY copy(*d);
      RBQ_DELAY block;
      block.set_values(d->get_values());
      for (const RBQ_DELAY* x : {d, static_cast<const RBQ_DELAY*>(&copy), static_cast<const RBQ_DELAY*>(&block)}) {
        EXPECT_EQ(x->get_delay(RBQ_IC, RBQ_MAX, RBQ_RR), value);
        EXPECT_EQ(x->get_delay(RBQ_IC, RBQ_MAX, RBQ_RF), 0);
        EXPECT_EQ(x->get_delay(RBQ_IC, RBQ_MIN, RBQ_FF), 5);
        EXPECT_EQ(x->get_delay_element(), RBQ_IC);
      }
    }
    EXPECT_EQ(by_row.get_unateness(RBQ_IC), RBQ_NEG_UNATE);
  }
  // An add that leaves 16 bits, and the other element's values beside a wide one.
  RBQ_DELAY d;
  {
    RBQ_DELAY_LOCK lock(&d);
    d.set_delay(RBQ_CELL, 32767, RBQ_MAX, RBQ_ALL_EDGES);
    d.add_delay(RBQ_CELL, 1, RBQ_MAX, RBQ_FR);
    d.set_delay(RBQ_IC, -40000, RBQ_MIN, RBQ_RF);
  }
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_FR), 32768);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 32767);
  EXPECT_EQ(d.get_delay(RBQ_IC, RBQ_MIN, RBQ_RF), -40000);
  EXPECT_EQ(d.get_delay(RBQ_IC, RBQ_MAX, RBQ_RF), 0);
}

// A wide delay whose segment was reset went without its destructor: a new delay made where it
// was reads zero.
TEST(RbqDelay, NewDelayInAResetSegmentForgetsTheWideValuesBefore) {
  MEM_SEGMENT segment;
  RBQ_DELAY* d = RBQ_DELAY::create_delay(&segment, 0, 0, 0);
  d->set_arc_values(RBQ_CELL, RBQ_ARC_VALUES{{70000, 70000, 70000, 70000}, {1, 1, 1, 1}, RBQ_POS_UNATE});
  segment.reset();
  RBQ_DELAY* again = RBQ_DELAY::create_delay(&segment, 0, 0, 0);
  EXPECT_EQ(again->get_delay_element(), RBQ_NO_ELEMENT);
  EXPECT_EQ(again->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES), 0);
  EXPECT_EQ(again->get_delay(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES), 0);
  RBQ_DELAY::destroy_delay(again);
}

// The eight values of a row share one window of 65,536 ps around a multiple of 65,536 (16 bits
// each, -32768 marking the illegal value), windows -16 to 15; a row that shares none is kept at
// full width while they share none. Each row reads back as written, by the row writer and by the
// selector writer, through a copy and the value block.
TEST(RbqDelay, RowsReadBackAsWrittenNarrowInTheirWindowOrWide) {
  const int32_t I = RBQ_ILLEGAL_DELAY;
  struct CASE {
    const char* name;
    int32_t max[4];
    int32_t min[4];
    bool wide;
  };
  const CASE cases[] = {
      {"plain_bounds", {32767, -32767, 0, 1}, {-32767, 32767, 5, 0}, false},
      {"illegal_everywhere", {I, I, I, I}, {I, I, I, I}, false},
      {"illegal_beside_values", {I, 120, I, 7}, {-3, I, 0, 0}, false},
      {"tens_of_ns_window_1", {80101, 80101, 80101, 80101}, {70101, 70101, 70101, 70101}, false},
      {"window_2", {113012, 113012, 113012, 113012}, {103012, 103012, 103012, 103012}, false},
      {"window_1_with_illegal", {I, 50201, 60201, I}, {50201, I, 60201, 40000}, false},
      {"negative_window", {-40000, -40000, -65536, -98303}, {-40000, -40000, -40000, -40000}, false},
      {"top_window_edge", {15 * 65536 + 32767, 15 * 65536, 15 * 65536, 15 * 65536}, {15 * 65536 - 32767, 15 * 65536, 15 * 65536, 15 * 65536}, false},
      {"bottom_window_edge", {-16 * 65536 - 32767, -16 * 65536, -16 * 65536, -16 * 65536}, {-16 * 65536, -16 * 65536, -16 * 65536, -16 * 65536}, false},
      {"minus_32768_with_zero", {-32768, 0, 0, 0}, {0, 0, 0, 0}, true},
      {"between_two_windows", {32768, 32768, 32768, 32768}, {32768, 32768, 32768, 32768}, true},
      {"zero_and_tens_of_ns", {80101, 80101, 80101, 80101}, {0, 0, 0, 0}, true},
      {"across_a_window_edge", {30000, 40000, 30000, 30000}, {30000, 30000, 30000, 30000}, true},
      {"beyond_the_top_window", {16 * 65536, 16 * 65536, 16 * 65536, 16 * 65536}, {16 * 65536, 16 * 65536, 16 * 65536, 16 * 65536}, true},
      {"beyond_the_bottom_window", {-16 * 65536 - 32768, 0, 0, 0}, {-16 * 65536, -16 * 65536, -16 * 65536, -16 * 65536}, true},
      {"extremes", {INT32_MAX, INT32_MIN, I, 0}, {1, 2, 3, 4}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RBQ_DELAY by_row;
    by_row.set_arc_values(RBQ_CELL, RBQ_ARC_VALUES{{c.max[0], c.max[1], c.max[2], c.max[3]}, {c.min[0], c.min[1], c.min[2], c.min[3]}, RBQ_NEG_UNATE});
    RBQ_DELAY by_selector;
    {
      RBQ_DELAY_LOCK lock(&by_selector);
      for (int k = 0; k < 4; ++k) {
        by_selector.set_delay(RBQ_CELL, c.max[k], RBQ_MAX, RBQ_RR + k);
        by_selector.set_delay(RBQ_CELL, c.min[k], RBQ_MIN, RBQ_RR + k);
      }
    }
    EXPECT_EQ(by_row.has_wide_values(), c.wide);
    // Written one value at a time, a delay may be wide on the way and narrow again at the end.
    EXPECT_EQ(by_selector.has_wide_values(), c.wide);
    const RBQ_DELAY copy(by_row);
    RBQ_DELAY block;
    block.set_values(by_row.get_values());
    EXPECT_EQ(copy.has_wide_values(), c.wide);
    const RBQ_DELAY* const readers[] = {&by_row, &by_selector, &copy, &block};
    for (const RBQ_DELAY* d : readers) {
      int32_t max[4], min[4];
      d->values(RBQ_CELL, RBQ_MAX, max);
      d->values(RBQ_CELL, RBQ_MIN, min);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(max[k], c.max[k]) << k;
        EXPECT_EQ(min[k], c.min[k]) << k;
      }
      EXPECT_EQ(d->get_delay_element(), RBQ_CELL);
      int32_t ic[4];
      d->values(RBQ_IC, RBQ_MAX, ic);
      EXPECT_EQ(ic[0] | ic[1] | ic[2] | ic[3], 0);
    }
    EXPECT_EQ(by_row.get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  }
}

// A narrow delay turns wide on the first value outside its window, under nested locks, and keeps
// its other values, both elements' unateness, its own element, the other element's values and its
// lock count; the wide copy is its own.
TEST(RbqDelay, NarrowDelayTurnsWideKeepingEverythingElse) {
  RBQ_DELAY d;
  d.set_arc_values(RBQ_CELL, RBQ_ARC_VALUES{{80101, 80102, 80103, 80104}, {70101, 70102, 70103, 70104}, RBQ_NEG_UNATE});
  {
    RBQ_DELAY_LOCK outer(&d);
    d.set_unateness(RBQ_IC, RBQ_UNK_UNATE);
    d.set_delay(RBQ_IC, 9, RBQ_MAX, RBQ_FR);
    {
      RBQ_DELAY_LOCK inner(&d);
      EXPECT_FALSE(d.has_wide_values());
      d.add_delay(RBQ_CELL, 40000, RBQ_MIN, RBQ_RF);  // 110102 leaves window 1
      EXPECT_TRUE(d.has_wide_values());
      EXPECT_TRUE(d.is_locked());
    }
    EXPECT_TRUE(d.is_locked());
    d.set_delay(RBQ_CELL, 1, RBQ_MAX, RBQ_RR);  // a small value into the wide delay
  }
  EXPECT_FALSE(d.is_locked());
  EXPECT_TRUE(d.has_wide_values());
  const int32_t want_max[4] = {1, 80102, 80103, 80104};
  const int32_t want_min[4] = {70101, 110102, 70103, 70104};
  RBQ_DELAY copy(d);
  {
    RBQ_DELAY_LOCK lock(&copy);
    copy.set_delay(RBQ_CELL, 5, RBQ_MIN, RBQ_ALL_EDGES);
  }
  EXPECT_EQ(copy.get_delay(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES), 5);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR + k), want_max[k]) << k;
    EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MIN, RBQ_RR + k), want_min[k]) << k;
  }
  EXPECT_EQ(d.get_delay(RBQ_IC, RBQ_MAX, RBQ_FR), 9);
  EXPECT_EQ(d.get_delay(RBQ_IC, RBQ_MAX, RBQ_RR), 0);
  EXPECT_EQ(d.get_delay_element(), RBQ_CELL);
  EXPECT_EQ(d.get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  EXPECT_EQ(d.get_stored_unateness(RBQ_IC), RBQ_UNK_UNATE);
  EXPECT_EQ(d.get_unateness(RBQ_TOTAL), RBQ_NEG_UNATE);
  // A fresh value block makes the delay narrow again.
  d.set_values(RBQ_DELAY().get_values());
  EXPECT_FALSE(d.has_wide_values());
  EXPECT_EQ(d.get_delay_element(), RBQ_NO_ELEMENT);
  EXPECT_EQ(d.get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES), 0);
}

// Delays made in a segment take 16-bit places too; a wide one gives its record back when it goes.
TEST(RbqDelay, SegmentDelaysTurnWideAndGoWithTheirRecords) {
  MEM_SEGMENT segment;
  RBQ_DELAY* narrow = RBQ_DELAY::create_min_max_cell_delay(&segment, 70000, 80000, 0);
  RBQ_DELAY* wide = RBQ_DELAY::create_min_max_cell_delay(&segment, 0, 80000, 0);
  EXPECT_FALSE(narrow->has_wide_values());
  EXPECT_TRUE(wide->has_wide_values());
  EXPECT_EQ(narrow->get_delay(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES), 70000);
  EXPECT_EQ(wide->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES), 80000);
  EXPECT_EQ(wide->get_delay(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES), 0);
  RBQ_DELAY::destroy_delay(wide);
  RBQ_DELAY* again = RBQ_DELAY::create_min_max_cell_delay(&segment, 0, 90000, 0);
  EXPECT_EQ(again->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES), 90000);
  EXPECT_EQ(narrow->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES), 80000);
  RBQ_DELAY::destroy_delay(again);
  RBQ_DELAY::destroy_delay(narrow);
  EXPECT_EQ(segment.live_allocations(), 0u);
}
