// The host every family's suites build on: one design (a fixture file, .fx text or a design
// built in code) run as one family value, its timing netlist and the argument block of the four
// exports; lookups of nodes, edges and delays; the rebuild oracle; and the checks every finished
// netlist must pass, run when the host goes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "kvs_rbq/rbq_dump.h"
#include "kvs_rbq/rbq_netlist.h"
#include "visitor_test_support.h"
#include "zep_call_args.h"
#include "zep_family_factory.h"

// A node without its ids: the dump line from its kind on, with the id lists of its groups cut.
inline std::string zep_node_key(const RBQ_NETLIST& nl, const RBQ_NODE* node) {
  if (!node) return "none";
  std::string line = rbq_dump_node(nl, *node);
  line = line.substr(line.find(' ', 5) + 1);  // drop "node <id> "
  const size_t groups = line.find(" fanin=");
  if (groups != std::string::npos) line = line.substr(0, groups);
  // Instance-name ids are handed out in creation order too: a rebuilt named node has a new one.
  const size_t iname = line.find(" iname=");
  if (iname != std::string::npos) line.erase(iname, line.find(' ', iname + 1) - iname);
  return line;
}

// Every node and edge of the netlist as sorted text without ids: an edge is named by its two
// end nodes' texts, its type, flags and delays. A rebuilt netlist must equal a fresh full build
// of the same design in this form.
inline std::vector<std::string> zep_netlist_shape(const RBQ_NETLIST& nl) {
  std::vector<std::string> lines;
  std::vector<std::string> keys(nl.node_table_size(), "none");
  for (uint32_t i = 0; i < nl.node_table_size(); ++i) {
    const RBQ_NODE* n = nl.get_node_by_id(i);
    if (!n) continue;
    keys[i] = zep_node_key(nl, n);
    lines.push_back("node " + keys[i] + " fanin=" + std::to_string(n->fanin_edges_size()) +
                    " fanout=" + std::to_string(n->fanout_edges_size()));
  }
  auto key = [&](uint32_t id) -> const std::string& {
    static const std::string none = "none";
    return id < keys.size() ? keys[id] : none;
  };
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    const RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (!e) continue;
    std::string line = rbq_dump_edge(nl, *e);
    line = line.substr(line.find(" type="));
    lines.push_back("edge {" + key(e->get_src_node_id()) + "} -> {" + key(e->get_dst_node_id()) + "}" + line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

class ZEP_FAMILY_HOST {
 public:
  // `source`: .fx text when it holds a line break, else a file: a path when it holds a '/', else
  // a fixture name (tests/fixtures). Includes resolve in the file's folder, then in the fixture
  // and the example folders. `family`: the family value the design runs as (all four of them);
  // 0 keeps the design's own.
  explicit ZEP_FAMILY_HOST(const std::string& source, int32_t family = 0) { start(load(source), family); }
  // A design built in code (the builder API, the design generator).
  explicit ZEP_FAMILY_HOST(std::unique_ptr<FX_DESIGN> design, int32_t family = 0) { start(std::move(design), family); }

  // The checks of every finished netlist: no edge without a source (but those the test expects;
  // a netlist whose last run reported an internal error is not finished), and, once the netlist
  // is gone, every tracked allocation of the runs back where it started.
  ~ZEP_FAMILY_HOST() {
    if (m_last_error.empty()) {
      EXPECT_EQ(m_netlist->edges_without_source().size(), m_expected_edges_without_source)
          << "edges without a source in the finished netlist";
    }
    m_netlist.reset();
    m_segment.reset();
    if (m_check_live_allocations) {
      EXPECT_EQ(mem_live_count(), m_live_at_start) << "tracked allocations still live after the netlist went";
    }
    fx_install_design(nullptr);
  }
  ZEP_FAMILY_HOST(const ZEP_FAMILY_HOST&) = delete;
  ZEP_FAMILY_HOST& operator=(const ZEP_FAMILY_HOST&) = delete;

  FX_DESIGN& design() { return *m_design; }
  RBQ_NETLIST& netlist() { return *m_netlist; }
  // Runs whose class fills a process-wide object (the register-info manager keeps copies of the
  // build's tables past the call) leave tracked allocations by design: the check is off then.
  void allow_process_wide_allocations() { m_check_live_allocations = false; }
  // The argument block as the design fills it now, for a visitor made directly. Every run fills
  // it again from the design and sets its own mode and lists: a test changes the design, not
  // the block.
  ZEP_CALL_ARGS& args() {
    m_args = fill(*m_netlist, *m_segment, m_design->sync_mode());
    return m_args;
  }
  GNR_ATOM_NODE* atom(uint32_t id) { return m_design->netlist().get_atom(id); }

  // The four entry points, each through its export. Each answers the text of the internal error
  // it reported ("" when none) and checks that its visitor is gone, also after an error.
  [[nodiscard]] std::string run_full() { return run(ZEP_ENTRY_BUILD, RBQ_NETLIST_SYNC_FULL_BUILD); }
  // An incremental rebuild for the atoms the test changed, added or removed in the design.
  [[nodiscard]] std::string run_rebuild(const std::vector<uint32_t>& changed_ids) {
    m_atom_ids = changed_ids;
    return run(ZEP_ENTRY_REBUILD, RBQ_NETLIST_SYNC_REBUILD);
  }
  // A delay update (mode 2 primed, 3 unprimed) of the listed atoms; every atom without a list.
  [[nodiscard]] std::string run_update(uint32_t mode) {
    std::vector<uint32_t> all;
    for (auto it = m_design->netlist().begin_node_list(); it != m_design->netlist().end_node_list(); ++it)
      if (*it) all.push_back((*it)->get_id());
    return run_update(mode, all);
  }
  [[nodiscard]] std::string run_update(uint32_t mode, const std::vector<uint32_t>& atom_ids) {
    m_atom_vec.clear();
    for (uint32_t id : atom_ids) m_atom_vec.push_back(atom(id));
    return run(ZEP_ENTRY_UPDATE, mode);
  }
  // The interconnect delays and routing-element hops of the built netlist.
  [[nodiscard]] std::string run_interconnects() {
    return run(ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS, RBQ_NETLIST_SYNC_UPDATE_UNPRIMED);
  }

  // The node of an atom's output term, or of its input term; null when there is none.
  RBQ_NODE* onode(uint32_t atom_id, int32_t type, int index = 0) {
    GNR_ATOM_OTERM* t = atom(atom_id)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
    return t ? m_netlist->get_rbq_node_from_oterm(t) : nullptr;
  }
  RBQ_NODE* inode(uint32_t atom_id, int32_t type, int index = 0) {
    GNR_ATOM_ITERM* t = atom(atom_id)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), index);
    return t ? m_netlist->get_rbq_node_from_iterm(t) : nullptr;
  }
  // Every edge from src to dst, in id order.
  std::vector<RBQ_EDGE*> edges(const RBQ_NODE* src, const RBQ_NODE* dst) {
    std::vector<RBQ_EDGE*> out;
    if (!src || !dst) return out;
    for (uint32_t id = 0; id < m_netlist->edge_table_size(); ++id) {
      RBQ_EDGE* e = m_netlist->get_edge_by_id(id);
      if (e && e->get_src_node_id() == src->get_id() && e->get_dst_node_id() == dst->get_id()) out.push_back(e);
    }
    return out;
  }
  // The edges of a type that end in dst, in id order.
  std::vector<RBQ_EDGE*> edges_into(const RBQ_NODE* dst, int32_t type) {
    std::vector<RBQ_EDGE*> out;
    for (uint32_t id = 0; id < m_netlist->edge_table_size(); ++id) {
      RBQ_EDGE* e = m_netlist->get_edge_by_id(id);
      if (e && dst && e->get_dst_node_id() == dst->get_id() && e->get_edge_type() == type) out.push_back(e);
    }
    return out;
  }

  // The rebuild oracle: this netlist without ids, and a fresh full build of the design as it is
  // now in the same form; after a rebuild the two are equal.
  std::vector<std::string> shape() const { return zep_netlist_shape(*m_netlist); }
  std::vector<std::string> fresh_build_shape() {
    MEM_SEGMENT segment;
    RBQ_NETLIST fresh;
    ZEP_CALL_ARGS args = fill(fresh, segment, RBQ_NETLIST_SYNC_FULL_BUILD);
    EXPECT_EQ(zep_internal_error_of([&] { zep_call_recursive_visitor(&args); }), "") << "the fresh full build";
    EXPECT_EQ(fresh.edges_without_source().size(), m_expected_edges_without_source) << "the fresh full build";
    return zep_netlist_shape(fresh);
  }

  // A netlist that the family leaves with edges without a source, as its design says.
  void expect_edges_without_source(uint32_t count) { m_expected_edges_without_source = count; }
  // Runs go through a class table of the test's own (a family class the test makes, before the
  // family's own one exists) instead of the exports; null: the exports again.
  void use_classes(const ZEP_FAMILY_CLASS* classes) { m_classes = classes; }

 private:
  static std::unique_ptr<FX_DESIGN> load(const std::string& source) {
    const std::vector<std::string> includes = {ZEP_FIXTURE_DIR, ZEP_EXAMPLE_DIR};
    std::string error;
    std::unique_ptr<FX_DESIGN> design;
    if (source.find('\n') != std::string::npos) {
      design = fx_load_text(source.c_str(), "test.fx", &error, ZEP_FIXTURE_DIR, includes);
    } else {
      const std::string path =
          source.find('/') != std::string::npos ? source : std::string(ZEP_FIXTURE_DIR) + "/" + source;
      design = fx_load_file(path.c_str(), &error, includes);
    }
    EXPECT_TRUE(design) << error;
    return design ? std::move(design) : std::make_unique<FX_DESIGN>();
  }

  void start(std::unique_ptr<FX_DESIGN> design, int32_t family) {
    if (family != 0) design->set_family(family);
    m_design = fx_install_design(std::move(design));
    m_live_at_start = mem_live_count();
    m_segment = std::make_unique<MEM_SEGMENT>();
    m_netlist = std::make_unique<RBQ_NETLIST>();
  }

  ZEP_CALL_ARGS fill(RBQ_NETLIST& netlist, MEM_SEGMENT& segment, uint32_t sync_mode) {
    ZEP_CALL_ARGS args{};
    m_design->fill_call_args(args);
    args.sync_mode = sync_mode;
    args.netlist = &netlist;
    args.segment = &segment;
    args.atom_id_vec = &m_atom_ids;
    args.atom_vec = &m_atom_vec;
    args.revisit_node_id_vec = &m_revisit;
    netlist.set_family(m_design->netlist_family());
    return args;
  }

  std::string run(ZEP_ENTRY_OPERATION entry, uint32_t sync_mode) {
    m_args = fill(*m_netlist, *m_segment, sync_mode);
    m_revisit.clear();
    const std::string error = zep_internal_error_of([&] {
      if (m_classes) return zep_call_entry(&m_args, entry, m_classes);
      switch (entry) {
        case ZEP_ENTRY_BUILD: zep_call_recursive_visitor(&m_args); break;
        case ZEP_ENTRY_REBUILD: zep_call_rebuild_rbq_netlist_for_atoms(&m_args); break;
        case ZEP_ENTRY_UPDATE: zep_call_update_rbq_netlist_for_atoms(&m_args); break;
        case ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS: zep_call_update_rbq_netlist_for_all_interconnects(&m_args); break;
      }
    });
    EXPECT_EQ(mem_live_count_of("ZEP", "ZEP_RECURSIVE_VISITOR"), 0u) << "a visitor outlived its export";
    EXPECT_EQ(CUT_UTIL::live_count(), 0) << "a compiler utility outlived its export";
    m_last_error = error;
    return error;
  }

  FX_DESIGN* m_design = nullptr;
  uint64_t m_live_at_start = 0;
  bool m_check_live_allocations = true;
  // The segment holds node delays that the netlist frees: it goes after the netlist.
  std::unique_ptr<MEM_SEGMENT> m_segment;
  std::unique_ptr<RBQ_NETLIST> m_netlist;
  std::vector<uint32_t> m_atom_ids;
  std::vector<uint32_t> m_revisit;
  std::vector<GNR_ATOM_NODE*> m_atom_vec;
  ZEP_CALL_ARGS m_args{};
  uint32_t m_expected_edges_without_source = 0;
  std::string m_last_error;
  const ZEP_FAMILY_CLASS* m_classes = nullptr;
};
