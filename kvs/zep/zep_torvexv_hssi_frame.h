// The frame of the TorvexV transceiver creators on the transceiver block body: the entry checks,
// the port-list dump and timing-graph record around the build, the hand-over of the waiting edge
// (removed with a warning when the visited term got no node) and the pass-through helpers of
// the port-map driven blocks. Shared by the creator files zep_torvexv_hssi_visitor*.cpp.
#pragma once

#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"
#include "zep_torvexv_hssi_visitor.h"

// The frame of every transceiver creator on the block body; `dumps`: the port-list dump and the
// timing-graph record around the build (all but the PCS-PMA interfaces).
class ZEP_TORVEXV_HSSI_FRAME : public ZEP_HSSI_BLOCK {
 public:
  ZEP_TORVEXV_HSSI_FRAME(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e,
                         bool dumps = true)
      : ZEP_HSSI_BLOCK(v, a, o, e, nullptr), m_oterm(o), m_edge(e), m_dumps(dumps) {}

 protected:
  void check_entry() override {
    ZEP_CHECK(atom() != 0, "gnr_node != 0");
    ZEP_CHECK(m_oterm != 0, "original_oterm != 0");
    ZEP_CHECK(visitor().get_netlist() != NULL, "this->m_netlist != NULL");
  }
  void build_block() override {
    if (m_dumps) visitor().debug_dump_port_list(atom());
    read_parameters();
    before_terms();
    build_terms();
    if (m_dumps) visitor().debug_record_atom_for_timing_graph_dump(atom());
  }
  // What a block builds after its parameters and before its terms.
  virtual void before_terms() {}

  // The visited term's node takes the waiting edge. Without one the edge is removed with the
  // warning, so that the finished netlist holds no edge without a source.
  void hand_over() override {
    if (m_edge == nullptr) return;
    if (RBQ_NODE* node = node_of(m_oterm)) return ZEP_RECURSIVE_VISITOR::wire_edge_from_source(m_edge, node);
    zep_debug("Warning: Unsupported output type %s[%d]", atom()->get_oport_type_name(m_oterm->get_any_usage_as()),
              static_cast<int>(m_oterm->get_index()));
    visitor().get_netlist()->delete_edge(m_edge);
  }
  int32_t async_record_value(size_t k) const override {
    return k == 0 ? ZEP_HSSI_ASYNC_KIND3_VALUE : ZEP_HSSI_ASYNC_KIND4_VALUE;
  }

  // The node an input-side pass builds on: the one the observable term has, except in an
  // update-only run, which requests it again. A node of another kind than the pass makes (the
  // combinational node of a connected observable term) is kept in both modes: requesting a
  // register or IO-port node on it would fail on update where the build succeeded.
  // Several inputs that share one observable node refresh it once, with the first of them, as
  // the build made it with the first: a later input of another register type would rewrite its
  // micro delays and clock edge with other rows.
  RBQ_NODE* observable_node_to_keep(RBQ_NODE* existing, bool want_register) {
    if (existing == nullptr) return nullptr;
    if (!visitor().update_rbq_only()) return existing;
    const bool is_wanted = want_register ? existing->is_reg() : existing->is_io_port();
    if (!is_wanted) return existing;
    for (const RBQ_NODE* n : m_refreshed) {
      if (n == existing) return existing;
    }
    m_refreshed.push_back(existing);
    return nullptr;
  }

  // The output of the term's map entry: the corresponding input (or none), the is-clock and
  // generated-clock flags. Set by output_map for the term being built.
  DB_INPUT_PORT_TYPE m_in = static_cast<DB_INPUT_PORT_TYPE>(ZEP_HSSI_NO_INPUT);
  bool m_is_clock = false;
  bool m_generated = false;

  // The pass-through of an output term whose map names an input: its combinational node and the
  // zero-delay edge from (input, index) when the atom has that term connected: a clock edge
  // (with the generated clock in a build, when the edge was made), or a data edge on all four
  // transitions. Null when the map names no input.
  RBQ_NODE* pass_through(GNR_ATOM_OTERM* oterm) {
    if (m_in == ZEP_HSSI_NO_INPUT) return nullptr;
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    const int32_t i = oterm->get_index();
    const GNR_ATOM_ITERM* source = atom()->get_input_term_by_type(m_in, i);
    if (source == nullptr || !zep_is_connected(source)) return node;
    const DB_OUTPUT_PORT_TYPE p = oterm->get_any_usage_as();
    if (!m_is_clock) {
      visitor().create_data_edge_fixed_delay_unate(0, atom(), node, m_in, p, i, 0);
      return node;
    }
    RBQ_EDGE* edge = visitor().create_clock_input_edge_fixed_delay(0, atom(), node, m_in, p, i);
    if (m_generated && !visitor().update_rbq_only()) give_forwarded_clock(node, edge, 1, 0);
    return node;
  }

  void plain_output(GNR_ATOM_OTERM* oterm) override {
    if (pass_through(oterm) == nullptr) visitor().get_or_create_comb_node_for_oterm(oterm);
  }
  // An asynchronous output: the IO-port node with the two records in the node form.
  void async_output(GNR_ATOM_OTERM* oterm) override {
    pass_through(oterm);
    RBQ_NODE* node = visitor().get_or_create_io_node(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    add_async_records(node, false);
  }
  // An asynchronous input: the data edge into the IO-port node of the observable term, which
  // gets the two records in the edge form when this pass makes it.
  void async_input(const ZEP_HSSI_INPUT& input) override {
    RBQ_NODE* node = observable_node_to_keep(input.existing, false);
    if (node == nullptr) {
      node = visitor().get_or_create_io_node(input.r);
      ZEP_CHECK(node != NULL, "observable_node != NULL");
      add_async_records(node, true);
    }
    visitor().create_data_edge_fixed_delay(0, atom(), node, input.u, input.b, input.i);
  }

 private:
  GNR_ATOM_OTERM* m_oterm;
  RBQ_EDGE* m_edge;
  bool m_dumps;
  std::vector<const RBQ_NODE*> m_refreshed;  // observable nodes an update-only run requested again
};
