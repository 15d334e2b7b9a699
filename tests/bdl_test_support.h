// Helpers of the BDL family suites: designs on the BDL or Galvorn catalogue (the numbering of the
// device rows is in examples/bdl_catalogue.fx), a BDL visitor made directly on a family host for
// single visits, the debug texts of a run, and cell and interconnect values of an edge.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "family_test_fixture.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_managers.h"
#include "zep_bdl_visitor.h"

// A design of family 56 on the BDL catalogue (and the Galvorn one when `galvorn`).
inline std::string bdl_design(const std::string& atoms, bool galvorn = false) {
  return std::string("include bdl_catalogue.fx\n") + (galvorn ? "include galvorn_catalogue.fx\n" : "") + "family 56\n" +
         atoms;
}

// The cell element of an edge: maximum and minimum of every transition, and its unateness.
inline ZEP_CELL cell_of(const RBQ_EDGE* e) { return zep_cell_of(e->get_delay()); }
inline ZEP_CELL same4(int32_t max, int32_t min, int32_t unateness = RBQ_POS_UNATE) {
  return ZEP_CELL{{max, max, max, max}, {min, min, min, min}, unateness};
}
// The interconnect element of an edge: maximum then minimum of every transition.
inline std::vector<int32_t> ic_of(const RBQ_EDGE* e) {
  std::vector<int32_t> v;
  for (int32_t corner : {RBQ_MAX, RBQ_MIN})
    for (int k = 0; k < 4; ++k) v.push_back(e->get_delay()->get_delay(RBQ_IC, corner, RBQ_RR + k));
  return v;
}
inline std::vector<int32_t> ic4(int32_t max, int32_t min) { return {max, max, max, max, min, min, min, min}; }

// The one edge from src to dst (null, with a failure, when there is not exactly one).
inline RBQ_EDGE* one_edge(ZEP_FAMILY_HOST& host, const RBQ_NODE* src, const RBQ_NODE* dst) {
  std::vector<RBQ_EDGE*> e = host.edges(src, dst);
  EXPECT_EQ(e.size(), 1u) << "edges " << (src ? src->get_id() : 0) << " -> " << (dst ? dst->get_id() : 0);
  return e.size() == 1 ? e[0] : nullptr;
}

// A register node of the netlist by its synthesized name; null when there is none.
inline RBQ_NODE* named_node(ZEP_FAMILY_HOST& host, const char* name) { return host.netlist().find_node_by_name(name); }

// The clock records of a node, in the order they were set.
inline std::vector<const RBQ_PLL_CLOCK_INFO*> clock_infos(ZEP_FAMILY_HOST& host, const RBQ_NODE* node) {
  return host.netlist().get_pll_clock_info_manager()->get_pll_clk_infos(node);
}

// The debug texts printed so far, in order.
inline std::vector<std::string> debug_texts() {
  std::vector<std::string> texts;
  for (const MSG_DEBUG_LINE& l : msg_debug_lines()) texts.push_back(l.text);
  return texts;
}
inline int count_text(const std::vector<std::string>& texts, const std::string& text) {
  int n = 0;
  for (const std::string& t : texts) n += t == text ? 1 : 0;
  return n;
}

// A BDL visitor on the host's netlist for visits called one by one; deleted with the holder.
class BDL_VISITOR_HOLDER {
 public:
  explicit BDL_VISITOR_HOLDER(ZEP_FAMILY_HOST& host)
      : m_visitor(static_cast<ZEP_BDL_VISITOR*>(zep_make_bdl_visitor(&host.args()))) {}
  ~BDL_VISITOR_HOLDER() { zep_delete_visitor(m_visitor); }
  BDL_VISITOR_HOLDER(const BDL_VISITOR_HOLDER&) = delete;
  BDL_VISITOR_HOLDER& operator=(const BDL_VISITOR_HOLDER&) = delete;
  ZEP_BDL_VISITOR* operator->() { return m_visitor; }
  ZEP_BDL_VISITOR* get() { return m_visitor; }

 private:
  ZEP_BDL_VISITOR* m_visitor;
};
