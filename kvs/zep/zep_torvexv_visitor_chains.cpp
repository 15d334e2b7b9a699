// Shared builders of the generation-five IO-side blocks whose timing is one arc: the delay
// chain, the clock-delay chains (and the TorvexV class's own chain of atom type 210), the
// clock-delay block with its clock-driven output, and the clock output that adds fixed clock
// jitter.
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_torvexv_visitor.h"

namespace {

// The one arc of a single-arc block: its input and the output the visited term must be used as.
struct ZEP_SINGLE_ARC {
  DB_INPUT_PORT_TYPE input;
  DB_OUTPUT_PORT_TYPE output;
};
constexpr ZEP_SINGLE_ARC s_delay_chain = {static_cast<DB_INPUT_PORT_TYPE>(19), DB_DATA_OUT};
constexpr ZEP_SINGLE_ARC s_clock_delay_chain = {static_cast<DB_INPUT_PORT_TYPE>(3079),
                                                static_cast<DB_OUTPUT_PORT_TYPE>(384)};

// The clock-delay block's outputs: the delayed clock, and a start point.
constexpr DB_OUTPUT_PORT_TYPE ZEP_CLOCK_DELAY_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(384);
constexpr DB_OUTPUT_PORT_TYPE ZEP_CLOCK_DELAY_STATUS = static_cast<DB_OUTPUT_PORT_TYPE>(549);

// The fixed jitter of a jittered clock output, for the atom families that have it.
struct ZEP_FIXED_JITTER {
  int32_t name, type, upper, lower;
};
constexpr ZEP_FIXED_JITTER s_clock_out_jitter[] = {{12, 0, 20, -20}, {4, 3, 15, -15}};
bool has_clock_out_jitter(int32_t atom_family) { return atom_family == 8 || atom_family == 17; }

// A block reached again through an output that got no node (another type, or another index)
// builds again: in a full build the outputs that have their nodes keep them as they are. The
// update-only modes find every node and rewrite its delays.
bool is_built_in_this_build(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_OTERM* oterm) {
  return !v.update_rbq_only() && v.get_netlist()->get_rbq_node_from_oterm(oterm) != nullptr;
}

void build_single_arc_block(ZEP_RECURSIVE_VISITOR& v, const ZEP_SINGLE_ARC& arc, GNR_ATOM_NODE* gnr_node,
                            GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                            std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.require(original_oterm->is_used_as(arc.output), "Unsupported oterm");
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(original_oterm);
    v.create_data_to_output_edge(gnr_node, node, arc.input, arc.output, 0);
  });
}

}  // namespace

// A builder that is a single-arc block.
#define ZEP_TORVEXV_SINGLE_ARC_BUILDER(operation, arc)                                                  \
  void ZEP_RECURSIVE_VISITOR::operation(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,         \
                                        RBQ_EDGE* original_visitor_wex_edge) {                           \
    build_single_arc_block(*this, arc, gnr_node, original_oterm, original_visitor_wex_edge,              \
                           std::source_location::current());                                             \
  }

ZEP_TORVEXV_SINGLE_ARC_BUILDER(build_torvexv_block_204, s_delay_chain)
ZEP_TORVEXV_SINGLE_ARC_BUILDER(build_torvexv_block_214, s_clock_delay_chain)
ZEP_TORVEXV_SINGLE_ARC_BUILDER(build_torvexv_block_203, s_clock_delay_chain)

void zep_build_clock_delay_chain_210(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge, std::source_location where) {
  build_single_arc_block(v, s_clock_delay_chain, atom, original_oterm, original_visitor_wex_edge, where);
}

void ZEP_TORVEXV_VISITOR::visit_torvexv_clock_delay_chain_210(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_clock_delay_chain_210(*this, atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_block_213(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  const DB_OUTPUT_PORT_TYPE visited_type = original_oterm->get_any_usage_as();
  frame.require(visited_type == ZEP_CLOCK_DELAY_OUT || visited_type == ZEP_CLOCK_DELAY_STATUS,
                "Unsupported oterm type");
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    // Every connected clock output stands for the clock output of index 0.
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (!zep_is_connected(oterm)) continue;
      const DB_OUTPUT_PORT_TYPE type = oterm->get_any_usage_as();
      if (type == ZEP_CLOCK_DELAY_OUT) {
        GNR_ATOM_OTERM* clock_out = gnr_node->get_output_term_by_type(ZEP_CLOCK_DELAY_OUT, 0);
        if (is_built_in_this_build(*this, clock_out)) continue;
        RBQ_NODE* node = get_or_create_comb_node_for_oterm(clock_out);
        create_clock_input_to_output_edge(gnr_node, node, DB_CLOCK, ZEP_CLOCK_DELAY_OUT, 0);
      } else if (type == ZEP_CLOCK_DELAY_STATUS) {
        if (!is_built_in_this_build(*this, oterm)) get_or_create_comb_node_for_oterm(oterm);
      } else {
        ZEP_INTERNAL_ERROR("Unsupported type");
      }
    }
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_jitter_clock_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                           RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    const bool jitter = has_clock_out_jitter(gnr_node->get_device_family()) && !update_rbq_only();
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (!zep_is_connected(oterm) || oterm->get_any_usage_as() != DB_CLOCK_OUT) continue;
      if (is_built_in_this_build(*this, oterm)) continue;
      RBQ_NODE* node = get_or_create_comb_node_for_oterm(oterm);
      create_data_edge_fixed_delay_unate(0, gnr_node, node, DB_IN_CLK, DB_CLOCK_OUT, oterm->get_index(), 0);
      if (!jitter) continue;
      RBQ_NODE* rbq_node = m_netlist->get_rbq_node_from_oterm(oterm);
      ZEP_CHECK(rbq_node != 0, "rbq_node != 0");
      for (const ZEP_FIXED_JITTER& j : s_clock_out_jitter) {
        m_netlist->get_jitter_info_manager()->insert_jitter_for_node(rbq_node,
                                                                    RBQ_JITTER_INFO(j.name, j.type, j.upper, j.lower));
      }
    }
  });
}
