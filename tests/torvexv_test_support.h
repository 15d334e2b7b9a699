// Helpers of the TorvexV suites: a design of family 48 in text with the shipped device catalogue
// (examples/torvexv_catalogue.fx), and the host of the Kaldo suites, whose lookups, direct calls
// and debug-line queries serve every LUT-cell family. The catalogue follows the Kaldo catalogue's
// rule: an arc's maximum is 10000 + its number and its minimum the number (kaldo_arc), a register's
// timing value 30000 + 100 * buried type + id.
#pragma once

#include <string>

#include "kaldo_test_support.h"
#include "zep_torvexv_visitor.h"

// The catalogue and the header lines of a TorvexV design in text.
inline std::string torvexv_design(const std::string& atoms, const std::string& header = "") {
  return "include torvexv_catalogue.fx\nfamily 48\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" + header +
         atoms;
}

using TORVEXV_HOST = KALDO_HOST;

// A register's timing value in the catalogue.
inline int32_t torvexv_ptv(int32_t buried_type, int32_t id) { return 30000 + 100 * buried_type + id; }
