// Helpers of the product-term family suites: the family host of every family's suites, and the
// eight cell values of an edge as the product-term rows give them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family_test_fixture.h"
#include "zep_4r_visitor.h"

// The eight cell values of an edge: maximum then minimum, transitions RR RF FR FF.
inline std::vector<int32_t> cell_values(const RBQ_EDGE* e) {
  const ZEP_CELL v = zep_cell_of(e->get_delay());
  return {v.max[0], v.max[1], v.max[2], v.max[3], v.min[0], v.min[1], v.min[2], v.min[3]};
}
inline std::vector<int32_t> same4(int32_t max, int32_t min) { return {max, max, max, max, min, min, min, min}; }
