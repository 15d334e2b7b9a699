// Helpers of the family-41 suites: the atom types of their small designs, arc records written in
// picoseconds, a visitor whose state the suites read, and the captured debug texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "family_test_fixture.h"
#include "jov_msg/jov_msg.h"
#include "kvs_gumb/gumb_manager.h"
#include "zep_physical_visitor.h"

// Atom types of the small designs (no arcs of their own type: each atom gets its arcs): virtual
// pin 427, logic cell 432 (in 2 carry in, 3, 4; out 0 carry out, 8, 9), LUT 433, LUTRAM 434,
// register 435, clock buffer 436, a plain block 437 and the DSP block 431.
inline const char kPhysicalTypes[] =
    "family 41\n"
    "new_vke 1\n"
    "atomtype 427 in 12 out 9 bits 41\n"
    "atomtype 431 in 12 out 9\n"
    "atomtype 432 in 2 3 4 out 0 8 9 kind lcell\n"
    "atomtype 433 in 3 4 out 9\n"
    "atomtype 434 in 33 107 108 out 42\n"
    "atomtype 435 in 6 7 12 out 10 kind reg\n"
    "atomtype 436 in 7 out 22\n"
    "atomtype 437 in 12 out 9 bur 5\n";

// An arc port: direction (0 in, 1 out, 2 buried), port type, local id, top-level id (none below
// 0), owning atom (GUMB_ARC_OWN_ATOM: the atom being built) and name.
inline GUMB_PHYSICAL_TIMING_PORT zep_port(uint32_t direction, int16_t type, uint32_t local, int64_t top = -1,
                                          uint32_t atom = GUMB_ARC_OWN_ATOM, const char* name = "") {
  GUMB_PHYSICAL_TIMING_PORT p;
  p.direction = direction;
  p.type = type;
  p.local_port_id = local;
  p.has_top_level_port = top >= 0;
  p.top_level_port_id = top >= 0 ? static_cast<uint32_t>(top) : 0;
  p.atom_id = atom;
  p.name = name;
  return p;
}

// An arc with its eight values in picoseconds (minimum group, then maximum group; a negative
// value of -1000000 or below is undefined).
inline GUMB_PHYSICAL_TIMING_EDGE_ARC zep_arc(const GUMB_PHYSICAL_TIMING_PORT& src, const GUMB_PHYSICAL_TIMING_PORT& dst,
                                             uint32_t type, uint32_t unateness, std::initializer_list<double> ps = {},
                                             const char* name = "") {
  GUMB_PHYSICAL_TIMING_EDGE_ARC arc;
  arc.src = src;
  arc.dst = dst;
  arc.arc_type = type;
  arc.unateness = unateness;
  arc.name = name;
  int k = 0;
  for (double v : ps) arc.delays[k++] = v <= -1e6 ? GUMB_UNDEFINED_DELAY : static_cast<float>(v * 1e-12);
  for (; k < 8; ++k) arc.delays[k] = GUMB_UNDEFINED_DELAY;
  return arc;
}
constexpr double ZEP_UNDEF = -1e6;

// The Velmorin class with the state the suites read.
class ZEP_TEST_PHYSICAL_VISITOR : public ZEP_VELMORIN_VISITOR {
 public:
  using ZEP_VELMORIN_VISITOR::ZEP_VELMORIN_VISITOR;
  using ZEP_PHYSICAL_VISITOR::m_cross_atom_edges;
  using ZEP_PHYSICAL_VISITOR::m_keeper_nodes;
  using ZEP_PHYSICAL_VISITOR::m_port_nodes;
  using ZEP_PHYSICAL_VISITOR::m_visited_atoms;
  using ZEP_RECURSIVE_VISITOR::m_pending_iterms;
  using ZEP_RECURSIVE_VISITOR::m_pll_atoms;
};

// A design and a visitor made on it directly, its atom-id table filled, the debug lines cleared.
class ZEP_PHYSICAL_FIXTURE : public ::testing::Test {
 protected:
  explicit ZEP_PHYSICAL_FIXTURE(const std::string& design) : host(design) {}
  void SetUp() override {
    visitor = std::make_unique<ZEP_TEST_PHYSICAL_VISITOR>(&host.args());
    visitor->fill_atom_id_table();
    msg_clear_debug_lines();
  }
  void TearDown() override { visitor.reset(); }

  ZEP_FAMILY_HOST host;
  std::unique_ptr<ZEP_TEST_PHYSICAL_VISITOR> visitor;
};

inline std::vector<std::string> zep_debug_texts() {
  std::vector<std::string> v;
  for (const MSG_DEBUG_LINE& l : msg_debug_lines()) v.push_back(l.text);
  return v;
}

inline int zep_count_text(const std::string& text) {
  const std::vector<std::string> v = zep_debug_texts();
  return static_cast<int>(std::count(v.begin(), v.end(), text));
}

// The four lines of a banner with its description and case.
inline bool zep_banner_printed(const char* description, int tracking_case) {
  const std::vector<std::string> v = zep_debug_texts();
  const std::string case_tail = " and is tracked by case " + std::to_string(tracking_case);
  for (size_t i = 0; i + 3 < v.size(); ++i) {
    if (v[i] == "****** HACK WARNING ******" && v[i + 1].find(" contains a hack by ") != std::string::npos &&
        v[i + 1].size() > case_tail.size() && v[i + 1].compare(v[i + 1].size() - case_tail.size(), case_tail.size(), case_tail) == 0 &&
        v[i + 2] == std::string("\tDescription: ") + description + "." && v[i + 3] == "**** END HACK WARNING ****")
      return true;
  }
  return false;
}

// Gives the input term the same interconnect delay on every transition.
inline void zep_set_ic(GNR_ATOM_ITERM* term, int32_t max, int32_t min) {
  GNR_ATOM_IC_DELAY ic = term->get_delay();
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = max;
    ic.min[k] = min;
  }
  term->set_delay(ic);
}

inline DB_INPUT_PORT_TYPE zep_in(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
inline DB_OUTPUT_PORT_TYPE zep_out(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }
