// The Prevan PLL and clock control, and the jitter records of the Prevan clock sources and pins.
// The PLL shares its output nodes, clock records and scan register with the OSK PLL; what sets
// it apart: named nodes for its non-clock outputs, clock-edge delays and the record's value from
// the atom's timing model, periods from the compiler utility, and the accuracy switch read the
// other way round for the duty cycle of an enable output.
#include <cstdint>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "jov_big/big_time.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_clock_from_atom_generator.h"
#include "zep_osk_visitor.h"
#include "zep_prevan_jitter_tables.h"
#include "zep_prevan_visitor.h"

namespace {

// Jitter record names and types of the fixed records.
constexpr int32_t ZEP_JITTER_IO = 1;
constexpr int32_t ZEP_JITTER_OUTPUT_PIN = 2;
constexpr int32_t ZEP_JITTER_CLOCK_CONTROL = 12;
constexpr int32_t ZEP_JITTER_TYPE_DEFAULT = 0;
constexpr int32_t ZEP_JITTER_TYPE_IO_3 = 3;

// A fixed jitter value in picoseconds, by the part's temperature range.
int32_t fixed_jitter(CMP_FACADE* facade, int32_t normal_ps, int32_t extended_ps) {
  const int32_t ps = zep_prevan_is_extended_temperature_part(facade) ? extended_ps : normal_ps;
  return BIG_TIME(ps, BIG_TIME::UNIT_PS).convert_to_kvs_delay();
}

bool is_prevan_clock_oterm(GNR_ATOM_PLL_NODE* pll, GNR_ATOM_OTERM* oterm) {
  ZEP_PREVAN_PLL_UTIL util;
  return util.is_clock_oterm(static_cast<GNR_ATOM_PREVAN_PLL*>(pll), oterm);
}

RBQ_NODE* named_node_for(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_OTERM* oterm) {
  return static_cast<ZEP_PREVAN_VISITOR*>(v)->create_named_node_for_oterm(oterm);
}

}  // namespace

void ZEP_PREVAN_VISITOR::visit_prevan_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  GNR_ATOM_PREVAN_PLL* pll = atom ? atom->cast_to_atom_type_T<GNR_ATOM_PREVAN_PLL>() : nullptr;
  RBQ_NODE* start_node = m_netlist->get_rbq_node_from_oterm(original_oterm);

  if (should_build_node(start_node, nullptr)) {
    // The input clocks: the primary one, and the other one when it is used.
    ZEP_PREVAN_PLL_UTIL util;
    ZEP_PLL_CLOCK_INPUTS inputs;
    util.get_primary_clock_and_iterm(pll, inputs.p, inputs.primary);
    inputs.second = pll->get_input_term_by_type(DB_CLOCK, 1 - inputs.p);
    inputs.second_used = zep_is_connected(inputs.second) && inputs.second->get_source() != nullptr;

    ZEP_NODE_VECTOR clock_nodes;
    zep_build_pll_output_nodes(this, pll, inputs.p, is_prevan_clock_oterm, named_node_for, clock_nodes);
    ZEP_PLL_CLOCK_RULES rules = {true, true, false};
    rules.delays_from_timing_model = true;
    rules.exact_duty_when_accurate = true;
    zep_build_pll_clock_outputs(this, pll, clock_nodes, inputs, rules);
    zep_build_pll_scan_register(this, pll);
  }

  // The jitter of a clock output is added when a later visit finds its node built.
  if (start_node != nullptr && !update_rbq_only()) add_prevan_pll_jitter(m_facade, m_netlist, pll, original_oterm);

  zep_hand_over_pll_edge(this, pll, original_oterm, original_visitor_wex_edge);
}

void ZEP_PREVAN_VISITOR::visit_prevan_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  build_clkctrl(atom, original_oterm, original_visitor_wex_edge);
  if (!update_rbq_only()) add_prevan_clock_control_jitter(m_facade, m_netlist, original_oterm);
}

// ======== Jitter records ========

void add_prevan_clock_control_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_OTERM* clock_out) {
  RBQ_NODE* node = netlist->get_rbq_node_from_oterm(clock_out);
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  if (node == nullptr || !zep_node_has_no_jitter(jitter, node)) return;
  const int32_t j = fixed_jitter(facade, 25, 30);
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_CLOCK_CONTROL, ZEP_JITTER_TYPE_DEFAULT, j, -j));
}

void add_prevan_io_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, RBQ_NODE* node) {
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  if (node == nullptr || !zep_node_has_no_jitter(jitter, node)) return;
  const int32_t j = fixed_jitter(facade, 100, 115);
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_IO, ZEP_JITTER_TYPE_DEFAULT, j, -j));
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_IO, ZEP_JITTER_TYPE_IO_3, 0, 0));
}

void add_prevan_output_pin_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, RBQ_NODE* node) {
  RBQ_JITTER_INFO_MANAGER* jitter = netlist->get_jitter_info_manager();
  if (node == nullptr || !zep_node_has_no_jitter(jitter, node)) return;
  const int32_t j = fixed_jitter(facade, 100, 115);
  jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(ZEP_JITTER_OUTPUT_PIN, ZEP_JITTER_TYPE_DEFAULT, j, -j));
}

void add_prevan_pll_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_PLL_NODE* pll, GNR_ATOM_OTERM* clock_out) {
  // The same analytic records as the OSK PLL's, from the same tables.
  add_osk_pll_jitter(facade, netlist, pll, clock_out);
}
