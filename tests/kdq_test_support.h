// Helpers of the KDQ suites: a design of family 7 on the shipped KDQ catalogue, the shipped
// example with some of its lines changed, the end of a path in KDQ atoms, and a visitor class
// whose transceiver clock-source answers are set by the test.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "kaldo_test_support.h"
#include "zep_kdq_visitor.h"

inline std::string kdq_design(const std::string& atoms, uint32_t family = 7) {
  return "include kdq_catalogue.fx\nfamily " + std::to_string(family) + "\nnew_vke 1\n" + atoms;
}

// An output buffer (175, atom `id`) reading `source` and the output pad (177, `id` + 1) the walk
// starts from.
inline std::string kdq_reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 175 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 177 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// The catalogue's KDQ copy of Kaldo arc n: 70000 added to both values.
inline std::vector<int32_t> kdq_arc(int32_t n) { return kaldo_same4(80000 + n, 70000 + n); }
// A transceiver arc n of the catalogue: maximum 90000 + n, minimum 80000 + n.
inline std::vector<int32_t> hssi_arc(int32_t n) { return kaldo_same4(90000 + n, 80000 + n); }

// The text of the shipped example with each edit made: `from` (which appears exactly once)
// becomes `to`.
inline std::string kdq_example_with(std::initializer_list<std::pair<const char*, const char*>> edits) {
  std::ifstream file(std::string(ZEP_EXAMPLE_DIR) + "/kdq.fx");
  std::stringstream text;
  text << file.rdbuf();
  std::string s = text.str();
  for (const auto& [from, to] : edits) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(s.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, std::string(from).size(), to);
  }
  return s;
}
