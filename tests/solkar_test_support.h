// Helpers of the Solkar suites: a design of family 42 on the shipped Solkar catalogue, the end of
// a path in Solkar atoms, and the catalogue's values of the Solkar group's types.
#pragma once

#include <string>
#include <vector>

#include "kaldo_test_support.h"
#include "zep_solkar_visitor.h"

inline std::string solkar_design(const std::string& atoms) {
  return "include solkar_catalogue.fx\nfamily 42\nnew_vke 1\n" + atoms;
}

// An output buffer (135, atom `id`) reading `source` and the output pad (136, `id` + 1) the walk
// starts from.
inline std::string solkar_reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 135 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 136 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// The catalogue's Solkar copy of Kaldo (or Virn) arc n: 50000 added to both values.
inline std::vector<int32_t> solkar_arc(int32_t n) { return kaldo_same4(60000 + n, 50000 + n); }
