// Helpers of the Kaldo suites (and of the other LUT-cell families' suites): the family host with a
// design of family 51 (text that includes the shipped device catalogue, or the example's file),
// direct calls of the visitor's operations, lookups by atom term, the debug lines of the runs, a
// change of device data with what an update-only run must keep, and the cell values the
// catalogue gives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "family_test_fixture.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "kvs_rbq/rbq_managers.h"
#include "zep_kaldo_visitor.h"

// The catalogue and the header lines of a Kaldo design in text.
inline std::string kaldo_design(const std::string& atoms, const std::string& header = "") {
  return "include kaldo_catalogue.fx\nfamily 51\nnew_vke 1\n" + header + atoms;
}

class KALDO_HOST : public ZEP_FAMILY_HOST {
 public:
  // .fx text, or a path (see ZEP_FAMILY_HOST).
  explicit KALDO_HOST(const std::string& source) : ZEP_FAMILY_HOST(source) { msg_clear_debug_lines(); }

  // The exports. update (mode) runs over every atom.
  std::string build() { return run_full(); }
  std::string update(uint32_t mode) { return run_update(mode); }
  std::string rebuild(const std::vector<uint32_t>& changed) { return run_rebuild(changed); }
  std::string update_interconnects() { return run_interconnects(); }

  // A visitor of the design's family for a direct call of its operations (the design's sync
  // mode); answers the text of the internal error the call reports.
  std::string with_visitor(const std::function<void(ZEP_RECURSIVE_VISITOR&)>& fn) {
    ZEP_RECURSIVE_VISITOR* visitor = zep_create_recursive_visitor(&args());
    const std::string error = zep_internal_error_of([&] { fn(*visitor); });
    zep_delete_visitor(visitor);
    return error;
  }

  GNR_ATOM_OTERM* oterm(uint32_t atom_id, int32_t type, int index = 0) {
    return atom(atom_id)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }
  GNR_ATOM_ITERM* iterm(uint32_t atom_id, int32_t type, int index = 0) {
    return atom(atom_id)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), index);
  }
  // The one cell edge from an input term of an atom into a node (null when there is none).
  RBQ_EDGE* edge_from(uint32_t atom_id, int32_t input_type, const RBQ_NODE* dst, int index = 0) {
    std::vector<RBQ_EDGE*> e = edges(inode(atom_id, input_type, index), dst);
    EXPECT_LE(e.size(), 1u);
    return e.empty() ? nullptr : e[0];
  }
  // The ids of every edge that ends in dst, in id order.
  std::vector<uint32_t> edge_ids_into(const RBQ_NODE* dst) {
    std::vector<uint32_t> out;
    for (uint32_t id = 0; id < netlist().edge_table_size(); ++id) {
      RBQ_EDGE* e = netlist().get_edge_by_id(id);
      if (e && dst && e->get_dst_node_id() == dst->get_id()) out.push_back(id);
    }
    return out;
  }
  // The edge types of the edges into a node, in creation order.
  std::vector<int32_t> edge_types_into(const RBQ_NODE* dst) {
    std::vector<int32_t> types;
    for (uint32_t id : edge_ids_into(dst)) types.push_back(netlist().get_edge_by_id(id)->get_edge_type());
    return types;
  }
  // The debug lines of the runs so far that contain the text.
  std::vector<std::string> debug_lines_with(const std::string& text) {
    std::vector<std::string> out;
    for (const MSG_DEBUG_LINE& l : msg_debug_lines()) {
      if (l.text.find(text) != std::string::npos) out.push_back(l.text);
    }
    return out;
  }
};

// Every arc row and register timing value of the design's atom types, one picosecond slower: a
// change of device data for the update-only runs.
inline void slow_down_device_data(FX_DESIGN& d) {
  for (int32_t type = 0; type < 1024; ++type) {
    if (!d.netlist().find_type(type)) continue;
    GNR_ATOM_TYPE_INFO* info = d.netlist().get_or_create_type(type);
    std::vector<GNR_ATOM_ARC_ROW> rows = info->arcs().rows();
    for (GNR_ATOM_ARC_ROW& r : rows) {
      for (int k = 0; k < 4; ++k) {
        ++r.max[k];
        ++r.min[k];
      }
      info->arcs().set(r);
    }
    const std::vector<std::pair<uint64_t, int32_t>> values = info->port_timing_values().entries();
    for (const auto& [key, value] : values) info->port_timing_values().set(key, value + 1);
  }
}

// The dump without its delay values: what an update-only run must leave as it is.
inline std::vector<std::string> dump_without_values(KALDO_HOST& host) {
  std::vector<std::string> out;
  for (const std::string& line : rbq_dump_lines(host.netlist(), "")) {
    std::string l = line;
    for (const char* field : {" micro=", " sta=", " elem="}) {
      const size_t at = l.find(field);
      if (at == std::string::npos) continue;
      const size_t end = std::string(field) == " elem=" ? std::string::npos : l.find(" fanin=", at);
      l.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    out.push_back(l);
  }
  return out;
}

// The clock infos, jitter records and auto-constraint records of the netlist.
inline size_t record_count(KALDO_HOST& host) {
  return host.netlist().get_pll_clock_info_manager()->size() + host.netlist().get_jitter_info_manager()->size() +
         host.netlist().get_auto_constraint_info_mgr()->size();
}

// A change of a design for the rebuild oracle: what it is, what it does, the atom ids the rebuild
// is told of.
struct ZEP_DESIGN_CHANGE {
  const char* what;
  std::function<void(FX_DESIGN&)> apply;
  std::vector<uint32_t> logged;
};

// For each change of the design at `path`: an incremental rebuild after it changes the netlist
// and equals a fresh full build of the changed design, with as many clock, jitter and
// auto-constraint records.
inline void expect_rebuild_equals_fresh_build(const std::string& path, const std::vector<ZEP_DESIGN_CHANGE>& changes) {
  for (const ZEP_DESIGN_CHANGE& c : changes) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    size_t expected_records = 0;
    {
      KALDO_HOST fresh(path);
      c.apply(fresh.design());
      ASSERT_EQ(fresh.build(), "");
      expected = zep_netlist_shape(fresh.netlist());
      expected_records = record_count(fresh);
    }
    KALDO_HOST host(path);
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> before = zep_netlist_shape(host.netlist());
    c.apply(host.design());
    ASSERT_EQ(host.rebuild(c.logged), "");
    EXPECT_NE(before, expected);
    EXPECT_EQ(zep_netlist_shape(host.netlist()), expected);
    EXPECT_EQ(record_count(host), expected_records);
    EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  }
}

// An interconnect delay with one maximum and one minimum on all four transitions.
inline GNR_ATOM_IC_DELAY same_ic_delay(int32_t max, int32_t min) {
  GNR_ATOM_IC_DELAY ic;
  ic.present = true;
  for (int k = 0; k < 4; ++k) {
    ic.max[k] = max;
    ic.min[k] = min;
  }
  return ic;
}

// The eight cell values of an edge: maximum then minimum, transitions RR RF FR FF.
// A missing edge fails the test and answers no values.
inline std::vector<int32_t> kaldo_cell_values(const RBQ_EDGE* e) {
  if (e == nullptr) {
    ADD_FAILURE() << "no such edge";
    return {};
  }
  const ZEP_CELL v = zep_cell_of(e->get_delay());
  return {v.max[0], v.max[1], v.max[2], v.max[3], v.min[0], v.min[1], v.min[2], v.min[3]};
}
inline std::vector<int32_t> kaldo_same4(int32_t max, int32_t min) { return {max, max, max, max, min, min, min, min}; }
// The catalogue's arc number n: maximum 10000 + n, minimum n, on all four transitions.
inline std::vector<int32_t> kaldo_arc(int32_t n) { return kaldo_same4(10000 + n, n); }

// The end of a path: an output buffer (atom `id`) reading `source` ("<atom>.<type>.<index>") and
// the output pad it drives (`id` + 1), which the walk starts from.
inline std::string kaldo_reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 255 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 257 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// The register micro delays of buried type b in the catalogue: Tco, Tsu, Th, TCLKH, TCLKL and the
// minimum period, 30000 + 100 * b + 7, 8, 9, 15, 16, 24.
inline void kaldo_expect_micro_delays(const RBQ_NODE* node, int32_t b) {
  ASSERT_NE(node, nullptr);
  const int32_t base = 30000 + 100 * b;
  EXPECT_EQ(node->get_micro_delay(RBQ_TCO), base + 7);
  EXPECT_EQ(node->get_micro_delay(RBQ_TSU), base + 8);
  EXPECT_EQ(node->get_micro_delay(RBQ_TH), base + 9);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKH), base + 15);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKL), base + 16);
  EXPECT_EQ(node->get_micro_delay(RBQ_TMIN_PERIOD), base + 24);
}

// The clock record of a node (exactly one expected) and its in-clock periods as "edge:period".
inline const RBQ_PLL_CLOCK_INFO* kaldo_clock_info(KALDO_HOST& host, const RBQ_NODE* node) {
  EXPECT_NE(node, nullptr);
  if (!node) return nullptr;
  const std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_info_of(host.netlist(), node->get_id());
  EXPECT_EQ(infos.size(), 1u) << "clock records of node " << node->get_id();
  return infos.size() == 1 ? infos[0] : nullptr;
}
inline std::vector<std::string> kaldo_in_clocks(const RBQ_PLL_CLOCK_INFO* info) {
  std::vector<std::string> out;
  if (info == nullptr) return out;  // kaldo_clock_info has failed the test already
  for (const RBQ_IN_CLK_PERIOD& p : info->get_in_clk_periods()) {
    out.push_back((p.edge_id == RBQ_NO_ID ? std::string("-") : std::to_string(p.edge_id)) + ":" +
                  std::to_string(p.period_ps));
  }
  return out;
}

// The jitter records of a node as "name/type/upper/lower", in the manager's order.
inline std::vector<std::string> kaldo_jitter_of(KALDO_HOST& host, const RBQ_NODE* node) {
  std::vector<std::string> out;
  const RBQ_JITTER_INFO_MANAGER* m = host.netlist().get_jitter_info_manager();
  for (auto it = m->get_lower_bound_jitter_for_node(node); it != m->get_upper_bound_jitter_for_node(node); ++it) {
    const RBQ_JITTER_INFO& j = it->second;
    out.push_back(std::to_string(j.name) + "/" + std::to_string(j.type) + "/" + std::to_string(j.upper) + "/" +
                  std::to_string(j.lower));
  }
  return out;
}

// The auto-constraint records of an atom as "kind node edge setup hold", in the store's order.
inline std::vector<std::string> kaldo_records_of(KALDO_HOST& host, uint32_t atom_id) {
  std::vector<std::string> out;
  auto range = host.netlist().get_auto_constraint_info_mgr()->get_infos(atom_id);
  for (auto it = range.first; it != range.second; ++it) {
    const RBQ_AUTO_CONSTRAINT_INFO* r = it->second;
    out.push_back(std::to_string(r->kind) + " " + std::to_string(r->node_id) + " " + std::to_string(r->edge_id) + " " +
                  std::to_string(r->int_setup_value) + " " + std::to_string(r->int_hold_value));
  }
  return out;
}

// An input pad (atom 1) and an output pad (4), both of reserved type 2 (not timed), around an
// input buffer (2) and the output buffer (3) it feeds: the family's pad and buffer types.
inline std::string reserved_pads_design(int32_t pad, int32_t ibuf, int32_t obuf) {
  std::string d = "atom 1 ";
  d += std::to_string(pad);
  d += " top|pad1\n  bit 4\n  out 116 0\n  p enum 17 2\natom 2 ";
  d += std::to_string(ibuf);
  d += " top|ibuf\n  in 10 0 <- 1.116.0\n  out 114 0\natom 3 ";
  d += std::to_string(obuf);
  d += " top|obuf\n  in 9 0 <- 2.114.0\n  out 114 0\natom 4 ";
  d += std::to_string(pad);
  d += " top|pad4\n  bit 5\n  out 116 0\n  in 117 0 <- 3.114.0\n  p enum 17 2\n";
  return d;
}

// What that design builds: no node for either pad or the output buffer; the walk reaches the
// input buffer from its own output, and its pin keeps no source; no warning of an unsupported
// output and no dangling id. A waiting edge handed to the output buffer's build (`visit_obuf`)
// gets the frame's warning and is dropped.
inline void expect_reserved_pads_build_nothing(KALDO_HOST& host,
                                               const std::function<void(ZEP_RECURSIVE_VISITOR&, RBQ_EDGE*)>& visit_obuf) {
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(1, 116), nullptr);
  EXPECT_EQ(host.onode(4, 116), nullptr);
  EXPECT_EQ(host.onode(3, 114), nullptr);
  ASSERT_NE(host.onode(2, 114), nullptr);
  EXPECT_EQ(host.inode(2, 10)->fanin_edges_size(), 0u);
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  const uint32_t edges = host.netlist().num_edges();
  RBQ_EDGE* waiting = host.netlist().create_edge(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) { visit_obuf(v, waiting); }), "");
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_114[0]").size(), 1u);
  EXPECT_EQ(host.netlist().num_edges(), edges);
}

// The one edge from src to dst (null, with a failure, when there is not exactly one).
inline RBQ_EDGE* one_edge(KALDO_HOST& host, const RBQ_NODE* src, const RBQ_NODE* dst) {
  std::vector<RBQ_EDGE*> e = host.edges(src, dst);
  EXPECT_EQ(e.size(), 1u);
  return e.size() == 1 ? e[0] : nullptr;
}

// The first node in id order with the synthesized name; null when there is none.
inline RBQ_NODE* named_node(KALDO_HOST& host, const std::string& name) {
  for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = host.netlist().get_node_by_id(id);
    if (n && n->get_string_name() && name == n->get_string_name()) return n;
  }
  return nullptr;
}

// A DSP block's parameter lines: the family's enumerated parameters (`enum_ids`, each 0 unless
// `set` gives it), the sub-location 324 (uint, 0 unless set) and 465 (bool, false); `drop`
// leaves one of them out.
inline std::string mac_parameters(const std::vector<int>& enum_ids, const std::map<int, int>& set, int drop = -1) {
  std::map<int, int> enums;
  for (int id : enum_ids) enums[id] = 0;
  int sub_location = 0;
  for (const auto& [id, value] : set) {
    if (id == 324) {
      sub_location = value;
    } else {
      enums[id] = value;
    }
  }
  std::string s;
  for (const auto& [id, value] : enums) {
    if (id != drop) s += "  p enum " + std::to_string(id) + " " + std::to_string(value) + "\n";
  }
  if (drop != 324) s += "  p uint 324 " + std::to_string(sub_location) + "\n";
  if (drop != 465) s += "  p bool 465 0\n";
  return s;
}
