// FMAX caps of the generation-five blocks: the register pair that models a clock limit (two
// synthetic registers on the block's clock, both with the cap as minimum period, joined by a
// zero-delay edge, the second with the negated cap as hold time), and the two post-processors of
// model-arc-built atoms whose main work it is (the fractional PLL, the TorvexV clock control).
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_torvexv_visitor.h"

namespace {

// The fractional PLL: its reference clock, its main (VCO) output and its cap (port, value id).
constexpr DB_INPUT_PORT_TYPE ZEP_FFPLL_REFCLK = static_cast<DB_INPUT_PORT_TYPE>(3259);
constexpr DB_OUTPUT_PORT_TYPE ZEP_FFPLL_VCO_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(4347);
constexpr int32_t ZEP_FFPLL_CAP_PORT = 145;
constexpr int32_t ZEP_FMAX_CAP_VALUE = 24;
constexpr int32_t ZEP_FFPLL_REFCLK_JITTER = 3;
// The fixed VCO jitter record of the fractional PLL.
constexpr int32_t ZEP_FFPLL_VCO_JITTER_NAME = 4;
constexpr int32_t ZEP_FFPLL_VCO_JITTER_TYPE = 3;
constexpr int32_t ZEP_FFPLL_VCO_JITTER_BOUND = 50;
// The clock control's clock-output jitter.
constexpr int32_t ZEP_CLKCTRL_CLOCK_OUT_JITTER = 12;

constexpr int32_t ZEP_TORVEXV_IO_IBUF_ATOM_TYPE = 188;  // GNR_ATOM_TORVEXV_IO_IBUF_ENUM

void check_postprocess_entry(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, RBQ_NETLIST* netlist) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(netlist != NULL, "this->m_netlist != NULL");
}

}  // namespace

void zep_add_fmax_cap_register_pair(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE clock_type,
                                    GNR_ATOM_ITERM* clock_iterm, int32_t cap, int32_t edge_port_type,
                                    const char* first_suffix, const char* second_suffix, bool hold) {
  MZO_INSTANCE_NAME* iname = atom->get_instance_name();
  // In an update-only run these find the registers of these names.
  RBQ_NODE* first = visitor.create_buried_reg_node(atom, iname, first_suffix, false, false);
  RBQ_NODE* second = visitor.create_buried_reg_node(atom, iname, second_suffix, false, false);
  first->set_flag(RBQ_NODE_FLAG_FMAX_CAP);
  second->set_flag(RBQ_NODE_FLAG_FMAX_CAP);
  RBQ_EDGE* clock_edges[2] = {visitor.create_clock_edge(visitor.get_segment(), atom, first, clock_type, 0),
                              visitor.create_clock_edge(visitor.get_segment(), atom, second, clock_type, 0)};
  visitor.create_buried_to_output_edge_fixed_delay(0, atom, first, second,
                                                   static_cast<DB_BURIED_PORT_TYPE>(edge_port_type),
                                                   static_cast<DB_OUTPUT_PORT_TYPE>(edge_port_type),
                                                   DB_MAX_INPUT_PORT_TYPE);
  first->set_micro_delay(RBQ_TMIN_PERIOD, cap);
  second->set_micro_delay(RBQ_TMIN_PERIOD, cap);
  if (hold) second->set_micro_delay(RBQ_TH, -cap);
  // The walk builds the clock path into the registers; it drains its pending list in a build only.
  if (clock_iterm == nullptr || visitor.update_rbq_only()) return;
  for (RBQ_EDGE* edge : clock_edges) {
    if (edge != nullptr) visitor.push_pending_iterm(clock_iterm, edge, true);
  }
}

int32_t zep_torvexv_clkctrl_fmax_cap(GNR_ATOM_NODE* clkctrl) {
  GNR_ATOM_ITERM* clock = clkctrl->get_input_term_by_type(DB_IN_CLK, 0);
  if (clock == nullptr || clock->get_source() == nullptr) return GNR_ILLEGAL_KVS_DELAY;
  GNR_ATOM_NODE* driver = clock->get_source()->get_my_node();
  if (driver == nullptr || static_cast<int32_t>(driver->get_atom_type()) != ZEP_TORVEXV_IO_IBUF_ATOM_TYPE) {
    return GNR_ILLEGAL_KVS_DELAY;
  }
  return driver->get_timing_value(ZEP_FMAX_CAP_VALUE);
}

void zep_add_torvexv_clkctrl_fmax_cap(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* clkctrl) {
  const int32_t cap = zep_torvexv_clkctrl_fmax_cap(clkctrl);
  if (cap == GNR_ILLEGAL_KVS_DELAY) return;
  zep_add_fmax_cap_register_pair(visitor, clkctrl, DB_IN_CLK, clkctrl->get_input_term_by_type(DB_IN_CLK, 0), cap,
                                 ZEP_FFPLL_CAP_PORT, ZEP_FMAX_CAP_FF0, ZEP_FMAX_CAP_FF1, true);
}

void zep_add_ffpll_fmax_cap(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* pll, bool announce) {
  const int32_t cap = pll->get_port_timing_value(ZEP_FFPLL_CAP_PORT, ZEP_FMAX_CAP_VALUE);
  if (cap == GNR_ILLEGAL_KVS_DELAY) return;
  if (announce) zep_debug("FFPLL: FMAX cap: |%d|", static_cast<int>(cap));
  zep_add_fmax_cap_register_pair(visitor, pll, ZEP_FFPLL_REFCLK, pll->get_input_term_by_type(ZEP_FFPLL_REFCLK, 0), cap,
                                 ZEP_FFPLL_CAP_PORT,
                                 ZEP_FMAX_CAP_FF0, ZEP_FMAX_CAP_FF1, true);
}

// ---------------------------------------------------------------------------------------------
// Post-processors of model-arc-built atoms

void ZEP_RECURSIVE_VISITOR::postprocess_ffpll_fmax_cap(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_postprocess_entry(gnr_node, original_oterm, m_netlist);
  zep_add_ffpll_fmax_cap(*this, gnr_node, true);
  GNR_ATOM_OTERM* vco_out = gnr_node->get_output_term_by_type(ZEP_FFPLL_VCO_OUT, 0);
  if (vco_out == nullptr) return;
  RBQ_NODE* rbq_vcoout_node = m_netlist->get_rbq_node_from_oterm(vco_out);
  ZEP_CHECK(rbq_vcoout_node != 0, "rbq_vcoout_node != 0");
  if (GNR_ATOM_ITERM* refclk = gnr_node->get_input_term_by_type(ZEP_FFPLL_REFCLK, 0)) {
    insert_iterm_jitter_for_node(rbq_vcoout_node, refclk, ZEP_FFPLL_REFCLK_JITTER);
  }
  if (update_rbq_only()) return;
  const int32_t family = gnr_node->get_device_family();
  if (family != 48 && family != 9 && family != 8 && family != 17) ZEP_INTERNAL_ERROR("Unsupported family");
  m_netlist->get_jitter_info_manager()->insert_jitter_for_node(
      rbq_vcoout_node, RBQ_JITTER_INFO(ZEP_FFPLL_VCO_JITTER_NAME, ZEP_FFPLL_VCO_JITTER_TYPE, ZEP_FFPLL_VCO_JITTER_BOUND,
                                       -ZEP_FFPLL_VCO_JITTER_BOUND));
}

void ZEP_RECURSIVE_VISITOR::postprocess_torvexv_clkctrl_fmax_cap(GNR_ATOM_NODE* gnr_node,
                                                                 GNR_ATOM_OTERM* original_oterm) {
  check_postprocess_entry(gnr_node, original_oterm, m_netlist);
  zep_add_torvexv_clkctrl_fmax_cap(*this, gnr_node);
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm) || !oterm->is_used_as(DB_CLOCK_OUT)) continue;
    RBQ_NODE* rbq_node = m_netlist->get_rbq_node_from_oterm(oterm);
    ZEP_CHECK(rbq_node != 0, "rbq_node != 0");
    insert_oterm_jitter_for_node(rbq_node, oterm, ZEP_CLKCTRL_CLOCK_OUT_JITTER);
  }
}
