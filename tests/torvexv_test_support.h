// Helpers of the TorvexV suites: a design of family 48 in text with the shipped device catalogue
// (examples/torvexv_catalogue.fx), and the host of the Kaldo suites, whose lookups, direct calls
// and debug-line queries serve every LUT-cell family. The catalogue follows the Kaldo catalogue's
// rule: an arc's maximum is 10000 + its number and its minimum the number (kaldo_arc), a register's
// timing value 30000 + 100 * buried type + id.
#pragma once

#include <string>
#include <vector>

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

// The source of the small designs: pin atom 1, whose output 116 drives every input.
inline constexpr const char* TORVEXV_SOURCE = "atom 1 221 top|src\n  out 116 0\n";

// A pin atom (type 221) that reads `source` ("<atom>.<type>.<index>"): an end of the walk.
inline std::string torvexv_pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

// Input lines of the types at one index, each driven by `source`.
inline std::string torvexv_inputs(std::initializer_list<int> types, int index = 0,
                                  const std::string& source = "1.116.0") {
  std::string s;
  for (int t : types) s += "  in " + std::to_string(t) + " " + std::to_string(index) + " <- " + source + "\n";
  return s;
}

inline RBQ_NODE* torvexv_named(TORVEXV_HOST& host, const std::string& name) {
  return host.netlist().find_node_by_name(name.c_str());
}

// The clock records of the atoms first_atom..last_atom: each section of the transceiver example
// counts its own, so that another section's clocks leave its count alone.
inline size_t hssi_clock_records_in(RBQ_NETLIST& netlist, int32_t first_atom, int32_t last_atom) {
  size_t n = 0;
  for (const auto& [node, info] : netlist.get_pll_clock_info_manager()->get_all())
    n += info.m_atom_id >= first_atom && info.m_atom_id <= last_atom;
  return n;
}

// The auto-constraint records of an atom as "kind node edge value", in the store's order (the
// transceiver blocks' asynchronous records).
inline std::vector<std::string> hssi_records_of(KALDO_HOST& host, uint32_t atom_id) {
  std::vector<std::string> out;
  auto range = host.netlist().get_auto_constraint_info_mgr()->get_infos(atom_id);
  for (auto it = range.first; it != range.second; ++it) {
    const RBQ_AUTO_CONSTRAINT_INFO* r = it->second;
    out.push_back(std::to_string(r->kind) + " " + std::to_string(r->node_id) + " " + std::to_string(r->edge_id) + " " +
                  std::to_string(r->gnr_kvs_delay_value));
  }
  return out;
}
