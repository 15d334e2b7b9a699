// Helpers of the product-term family suites: a design loaded from a fixture and built through the
// exports, and lookups of the nodes and edges of its timing netlist by atom term.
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
#include "vke_dev/vke_dev.h"
#include "zep_4r_visitor.h"
#include "zep_call_args.h"
#include "zep_family_factory.h"

// The product-term class as the suites run it. While the core's class-code query is still a
// placeholder it answers the macrocell register's buried port (5) for atoms of the register kind;
// once the core has its own body this class adds nothing.
class PREBDL_TEST_VISITOR : public ZEP_PRE_BDL_VISITOR {
 public:
  using ZEP_PRE_BDL_VISITOR::ZEP_PRE_BDL_VISITOR;
  static bool class_code_is_placeholder() {
    return s_operation_bodies[ZEP_OP_get_atom_class_code] == ZEP_BODY_LATER;
  }
  DB_BURIED_PORT_TYPE get_atom_class_code(GNR_ATOM_NODE* atom) override {
    if (class_code_is_placeholder() && atom != nullptr && atom->is_register())
      return static_cast<DB_BURIED_PORT_TYPE>(5);
    return ZEP_PRE_BDL_VISITOR::get_atom_class_code(atom);
  }
};

// Runs one entry: through the export itself once the factory constructs the class and the core
// answers class codes, else through the same entry over a class table whose product-term row
// makes PREBDL_TEST_VISITOR.
inline void prebdl_call(ZEP_CALL_ARGS* args, ZEP_ENTRY_OPERATION entry) {
  const bool exports_ready = zep_family_classes[ZEP_CLASS_PRE_BDL].make != nullptr &&
                             !PREBDL_TEST_VISITOR::class_code_is_placeholder();
  if (exports_ready) {
    switch (entry) {
      case ZEP_ENTRY_BUILD: zep_call_recursive_visitor(args); return;
      case ZEP_ENTRY_REBUILD: zep_call_rebuild_rbq_netlist_for_atoms(args); return;
      case ZEP_ENTRY_UPDATE: zep_call_update_rbq_netlist_for_atoms(args); return;
      case ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS: zep_call_update_rbq_netlist_for_all_interconnects(args); return;
    }
  }
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[ZEP_CLASS_PRE_BDL].make = zep_make_visitor<PREBDL_TEST_VISITOR>;
  zep_call_entry(args, entry, s_classes);
}

// The text of the internal error a call reports, "" when it returns.
inline std::string prebdl_internal_error(const std::function<void()>& call) {
  try {
    call();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    return e.text();
  }
  return "";
}

// One design, its timing netlist and the argument block of a call.
class PREBDL_HOST {
 public:
  // A fixture file (a path when it names a folder), or .fx text when `is_text` (includes
  // resolve in the fixture folder).
  explicit PREBDL_HOST(const std::string& source, bool is_text = false) {
    std::string error;
    std::unique_ptr<FX_DESIGN> design =
        is_text ? fx_load_text(source.c_str(), "prebdl.fx", &error, ZEP_FIXTURE_DIR)
                : fx_load_file(source.find('/') != std::string::npos
                                   ? source.c_str()
                                   : (std::string(ZEP_FIXTURE_DIR) + "/" + source).c_str(),
                               &error);
    EXPECT_TRUE(design) << error;
    if (!design) design = std::make_unique<FX_DESIGN>();
    m_design = fx_install_design(std::move(design));
    // The product-term devices have the new device database: registers get micro delays.
    dev_set_new_vke_support(m_design->facade_family(), true);
    refill();
  }
  ~PREBDL_HOST() { fx_install_design(nullptr); }
  PREBDL_HOST(const PREBDL_HOST&) = delete;
  PREBDL_HOST& operator=(const PREBDL_HOST&) = delete;

  FX_DESIGN& design() { return *m_design; }
  RBQ_NETLIST& netlist() { return *m_netlist; }
  ZEP_CALL_ARGS& args() { return m_args; }
  std::vector<GNR_ATOM_NODE*>& atom_vec() { return m_atom_vec; }

  void refill() {
    m_args = ZEP_CALL_ARGS{};
    m_design->fill_call_args(m_args);
    m_args.netlist = m_netlist.get();
    m_args.segment = m_segment.get();
    m_args.atom_id_vec = &m_atom_ids;
    m_args.atom_vec = &m_atom_vec;
    m_args.revisit_node_id_vec = &m_revisit;
    m_netlist->set_family(m_design->netlist_family());
  }

  void build() { prebdl_call(&m_args, ZEP_ENTRY_BUILD); }
  std::string build_error() { return prebdl_internal_error([&] { build(); }); }

  GNR_ATOM_NODE* atom(uint32_t id) { return m_design->netlist().get_atom(id); }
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
  // Edges of a type that end in dst.
  std::vector<RBQ_EDGE*> edges_into(const RBQ_NODE* dst, int32_t type) {
    std::vector<RBQ_EDGE*> out;
    for (uint32_t id = 0; id < m_netlist->edge_table_size(); ++id) {
      RBQ_EDGE* e = m_netlist->get_edge_by_id(id);
      if (e && dst && e->get_dst_node_id() == dst->get_id() && e->get_edge_type() == type) out.push_back(e);
    }
    return out;
  }

 private:
  FX_DESIGN* m_design = nullptr;
  // The segment holds delay objects the netlist frees: it outlives the netlist.
  std::unique_ptr<MEM_SEGMENT> m_segment = std::make_unique<MEM_SEGMENT>();
  std::unique_ptr<RBQ_NETLIST> m_netlist = std::make_unique<RBQ_NETLIST>();
  std::vector<uint32_t> m_atom_ids;
  std::vector<uint32_t> m_revisit;
  std::vector<GNR_ATOM_NODE*> m_atom_vec;
  ZEP_CALL_ARGS m_args{};
};

// The eight cell values of an edge: maximum then minimum, transitions RR RF FR FF.
inline std::vector<int32_t> cell_values(const RBQ_EDGE* e) {
  std::vector<int32_t> v;
  for (int32_t corner : {RBQ_MAX, RBQ_MIN})
    for (int32_t sel = 3; sel <= 6; ++sel) v.push_back(e->get_delay()->get_delay(RBQ_CELL, corner, sel));
  return v;
}
inline std::vector<int32_t> same4(int32_t max, int32_t min) { return {max, max, max, max, min, min, min, min}; }
