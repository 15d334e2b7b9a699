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
