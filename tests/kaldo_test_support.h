// Helpers of the Kaldo suites: a design of family 51 (text that includes the shipped device
// catalogue, or a file) built through the exports, lookups of its nodes and edges by atom term,
// and the checks every export of the family must pass: no edge without a source, no tracked
// object of the library left behind but the timing netlist's own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_dump.h"
#include "kvs_rbq/rbq_netlist.h"
#include "rebuild_test_support.h"
#include "zep_call_args.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"

// The catalogue and the header lines of a Kaldo design in text.
inline std::string kaldo_design(const std::string& atoms, const std::string& header = "") {
  return "include kaldo_catalogue.fx\nfamily 51\nnew_vke 1\n" + header + atoms;
}

// The tracked objects of the library that are live and not owned by a timing netlist (its node
// infos): each is "type xN".
inline std::vector<std::string> kaldo_live_library_objects() {
  std::vector<std::string> live;
  for (const MEM_TRACKER* t : mem_trackers()) {
    const std::string type = t->type_name();
    if (std::string(t->module()) != "ZEP" || t->live_count() == 0) continue;
    if (type == "STA_NODE_INFO" || type == "STA_OPIN_NODE_INFO" || type == "STA_IPIN_NODE_INFO") continue;
    live.push_back(type + " x" + std::to_string(t->live_count()));
  }
  return live;
}

class KALDO_HOST {
 public:
  // .fx text (includes resolve in the examples folder), or a path when `is_file`.
  explicit KALDO_HOST(const std::string& source, bool is_file = false) {
    std::string error;
    std::unique_ptr<FX_DESIGN> design =
        is_file ? fx_load_file(source.c_str(), &error) : fx_load_text(source.c_str(), "kaldo.fx", &error, ZEP_EXAMPLE_DIR);
    EXPECT_TRUE(design) << error;
    if (!design) design = std::make_unique<FX_DESIGN>();
    m_design = fx_install_design(std::move(design));
    msg_clear_debug_lines();
    refill();
  }
  ~KALDO_HOST() {
    m_netlist.reset();
    fx_install_design(nullptr);
  }
  KALDO_HOST(const KALDO_HOST&) = delete;
  KALDO_HOST& operator=(const KALDO_HOST&) = delete;

  FX_DESIGN& design() { return *m_design; }
  RBQ_NETLIST& netlist() { return *m_netlist; }
  ZEP_CALL_ARGS& args() { return m_args; }

  void refill() {
    m_args = ZEP_CALL_ARGS{};
    m_design->fill_call_args(m_args);
    m_args.netlist = m_netlist.get();
    m_args.segment = &m_segment;
    m_args.atom_id_vec = &m_atom_ids;
    m_args.atom_vec = &m_atom_vec;
    m_args.revisit_node_id_vec = &m_revisit;
    m_netlist->set_family(m_design->netlist_family());
  }

  // The four exports; each answers the text of the internal error it reports ("" for none) and
  // checks what every export leaves: no library object live but the netlist's.
  std::string build() { return call(ZEP_ENTRY_BUILD, 0); }
  // An update-only run (mode 2 or 3) over the given atoms, every atom when none is given.
  std::string update(uint32_t mode, std::vector<uint32_t> atom_ids = {}) {
    m_atom_vec.clear();
    for (auto it = m_design->netlist().begin_node_list(); it != m_design->netlist().end_node_list(); ++it) {
      if (!*it) continue;
      bool listed = atom_ids.empty();
      for (uint32_t id : atom_ids) listed |= id == (*it)->get_id();
      if (listed) m_atom_vec.push_back(*it);
    }
    return call(ZEP_ENTRY_UPDATE, mode);
  }
  std::string rebuild(std::vector<uint32_t> changed) {
    m_atom_ids = std::move(changed);
    return call(ZEP_ENTRY_REBUILD, 1);
  }
  std::string update_interconnects() { return call(ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS, 0); }
  // A visitor of the design's family for a direct call of its operations (a full build unless
  // `mode` says otherwise); answers the text of the internal error the call reports.
  std::string with_visitor(const std::function<void(ZEP_RECURSIVE_VISITOR&)>& fn, uint32_t mode = 0) {
    m_design->set_sync_mode(mode);
    refill();
    std::string error;
    ZEP_RECURSIVE_VISITOR* visitor = zep_create_recursive_visitor(&m_args);
    try {
      fn(*visitor);
    } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
      error = e.text();
    }
    zep_delete_visitor(visitor);
    return error;
  }

  GNR_ATOM_NODE* atom(uint32_t id) { return m_design->netlist().get_atom(id); }
  GNR_ATOM_OTERM* oterm(uint32_t atom_id, int32_t type, int index = 0) {
    return atom(atom_id)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }
  GNR_ATOM_ITERM* iterm(uint32_t atom_id, int32_t type, int index = 0) {
    return atom(atom_id)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), index);
  }
  // The node of an atom's output term, or of its input term; null when there is none.
  RBQ_NODE* onode(uint32_t atom_id, int32_t type, int index = 0) {
    GNR_ATOM_OTERM* t = oterm(atom_id, type, index);
    return t ? m_netlist->get_rbq_node_from_oterm(t) : nullptr;
  }
  RBQ_NODE* inode(uint32_t atom_id, int32_t type, int index = 0) {
    GNR_ATOM_ITERM* t = iterm(atom_id, type, index);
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
  // The one cell edge from an input term of an atom into a node (null when there is none).
  RBQ_EDGE* edge_from(uint32_t atom_id, int32_t input_type, const RBQ_NODE* dst, int index = 0) {
    std::vector<RBQ_EDGE*> e = edges(inode(atom_id, input_type, index), dst);
    EXPECT_LE(e.size(), 1u);
    return e.empty() ? nullptr : e[0];
  }
  // Edge ids of all edges that end in dst, in id order.
  std::vector<uint32_t> edges_into(const RBQ_NODE* dst) {
    std::vector<uint32_t> out;
    for (uint32_t id = 0; id < m_netlist->edge_table_size(); ++id) {
      RBQ_EDGE* e = m_netlist->get_edge_by_id(id);
      if (e && dst && e->get_dst_node_id() == dst->get_id()) out.push_back(id);
    }
    return out;
  }
  // Debug lines of the calls so far that contain the text.
  std::vector<std::string> debug_lines_with(const std::string& text) {
    std::vector<std::string> out;
    for (const MSG_DEBUG_LINE& l : msg_debug_lines()) {
      if (l.text.find(text) != std::string::npos) out.push_back(l.text);
    }
    return out;
  }
  std::string dump() { return rbq_dump(*m_netlist); }

 private:
  std::string call(ZEP_ENTRY_OPERATION entry, uint32_t mode) {
    m_design->set_sync_mode(mode);
    const std::vector<uint32_t> ids = m_atom_ids;
    refill();
    m_atom_ids = ids;
    std::string error;
    try {
      switch (entry) {
        case ZEP_ENTRY_BUILD: zep_call_recursive_visitor(&m_args); break;
        case ZEP_ENTRY_REBUILD: zep_call_rebuild_rbq_netlist_for_atoms(&m_args); break;
        case ZEP_ENTRY_UPDATE: zep_call_update_rbq_netlist_for_atoms(&m_args); break;
        case ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS: zep_call_update_rbq_netlist_for_all_interconnects(&m_args); break;
      }
    } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.module(), "ZEP");
      error = e.text();
    }
    EXPECT_EQ(kaldo_live_library_objects(), std::vector<std::string>{}) << "after entry " << entry;
    return error;
  }

  FX_DESIGN* m_design = nullptr;
  // The segment holds delay objects the netlist frees: it outlives the netlist.
  MEM_SEGMENT m_segment;
  std::unique_ptr<RBQ_NETLIST> m_netlist = std::make_unique<RBQ_NETLIST>();
  std::vector<uint32_t> m_atom_ids;
  std::vector<uint32_t> m_revisit;
  std::vector<GNR_ATOM_NODE*> m_atom_vec;
  ZEP_CALL_ARGS m_args{};
};

// The eight cell values of an edge: maximum then minimum, transitions RR RF FR FF.
inline std::vector<int32_t> kaldo_cell_values(const RBQ_EDGE* e) {
  std::vector<int32_t> v;
  for (int32_t corner : {RBQ_MAX, RBQ_MIN})
    for (int32_t sel = 3; sel <= 6; ++sel) v.push_back(e->get_delay()->get_delay(RBQ_CELL, corner, sel));
  return v;
}
inline std::vector<int32_t> kaldo_same4(int32_t max, int32_t min) { return {max, max, max, max, min, min, min, min}; }
// The catalogue's arc number n: maximum 10000 + n, minimum n, on all four transitions.
inline std::vector<int32_t> kaldo_arc(int32_t n) { return kaldo_same4(10000 + n, n); }
