// Clock-network atoms of the generation-five families: the TorvexV clock control (the shared
// clock-buffer handler, then the FMAX-cap pair when an IO input buffer with a cap drives its
// clock) and the clock-output buffers.
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"
#include "zep_torvexv_visitor.h"

namespace {

// The clock output: the comb node with the DB_IN_CLK edges (and, with the clock select, the
// DB_CLOCK_SELECT edges); its node is required before the waiting edge is handed over.
void build_clock_out(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                     RBQ_EDGE* original_visitor_wex_edge, const ZEP_VISIT_OPENING& opening, bool with_clock_select,
                     std::source_location where = std::source_location::current()) {
  ZEP_KALDO_FRAME frame(v, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_opening(opening);
  frame.check(original_oterm->is_used_as(DB_CLOCK_OUT), "otype == DB_CLOCK_OUT");
  if (frame.should_build()) {
    ZEP_KALDO_DEVICE_DELAYS delays(v);
    ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).clock_out_block(with_clock_select);
  }
  // The node is required whether or not an edge waits.
  frame.check(frame.visited_node() != NULL, "clock_out != NULL");
  frame.hand_over();
}

}  // namespace

void ZEP_TORVEXV_VISITOR::visit_torvexv_clkctrl(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  // The question comes first: the handler builds the visited term's node. Without a term or a
  // netlist the handler reports its precondition.
  const bool build = original_oterm != nullptr && m_netlist != nullptr &&
                     should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), nullptr);
  build_kaldo_clkbuf(gnr_node, original_oterm, original_visitor_wex_edge);
  if (build) zep_add_torvexv_clkctrl_fmax_cap(*this, gnr_node);
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_clock_out_buffer(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                           RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_ATOM, "gnr_node != 0"},
                                                   {ZEP_GIVEN_TERM, "original_oterm != 0"},
                                                   {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
                                                  ZEP_BUILT_UNLESS_SHOULD_BUILD};
  build_clock_out(*this, gnr_node, original_oterm, original_visitor_wex_edge, s_opening, true);
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_clock_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_ATOM, "gnr_node != 0"},
                                                   {ZEP_GIVEN_TERM, "clock_out_oterm != 0"},
                                                   {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
                                                  ZEP_BUILT_UNLESS_SHOULD_BUILD};
  build_clock_out(*this, gnr_node, original_oterm, original_visitor_wex_edge, s_opening, false);
}
