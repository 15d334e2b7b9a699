// Clock relationships of TorvexV transceiver atoms that the model-arc flow built from their
// timing arcs: the 8G PCS clock outputs run at their input clock divided by the byte
// (de)serializer, added by the clock-constraint pass; and the output nodes of the transceiver
// clock-output block (atom type 235), which its model-arc build makes itself: a clock output
// behind a fixed delay from its clock input, which carries a 10000 ps clock, and data registers.
#include <cstdint>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_frequency.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_visitor.h"

void zep_hssi_attach_hook_clock(ZEP_RECURSIVE_VISITOR& visitor, const GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                RBQ_PLL_CLOCK_INFO info, int32_t multiply, int32_t divide) {
  info.m_atom_id = static_cast<int32_t>(atom->get_id());
  info.multiply_period_by = multiply;
  info.divide_period_by = divide;
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.clock_flag = 0;
  visitor.set_pll_clock_info(node, info);
}

RBQ_EDGE* zep_hssi_first_fanin_edge(const RBQ_NETLIST* netlist, const RBQ_NODE* node) {
  if (node == nullptr || node->fanin_edges_size() == 0) return nullptr;
  const uint32_t id = *node->begin_fanin();
  return id == RBQ_NO_ID ? nullptr : netlist->get_edge_by_id(id);
}

namespace {

DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }

// ---------------------------------------------------------------------------------------------
// 8G PCS

constexpr int32_t ZEP_PCS8G_CLOCK_OUTPUT = 7503;
constexpr int32_t ZEP_TX_PCS8G_CLOCK_OUTPUT = 4510;
constexpr int32_t ZEP_RX_PCS8G_CLOCK_OUTPUT = 7486;

// The clock over the node's first fanin edge divided by f; nothing without that edge, and
// nothing in an update-only run.
void forward_first_fanin_clock(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, RBQ_NODE* node, int32_t f) {
  RBQ_EDGE* edge = zep_hssi_first_fanin_edge(v.get_netlist(), node);
  if (edge == nullptr || v.update_rbq_only()) return;
  RBQ_PLL_CLOCK_INFO info;
  info.add_in_clk_without_period(edge);
  zep_hssi_attach_hook_clock(v, atom, node, info, f, 1);
}

// The PCS clock output 7503 (when it has a node) and the block's clock output (when connected,
// its node must exist), each divided by f.
void add_pcs8g_clocks(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t f, int32_t clock_output) {
  RBQ_NETLIST* netlist = v.get_netlist();
  if (GNR_ATOM_OTERM* pcs_clock = atom->get_output_term_by_type(out(ZEP_PCS8G_CLOCK_OUTPUT), 0)) {
    if (RBQ_NODE* node = netlist->get_rbq_node_from_oterm(pcs_clock)) forward_first_fanin_clock(v, atom, node, f);
  }
  GNR_ATOM_OTERM* output_clock = atom->get_output_term_by_type(out(clock_output), 0);
  if (!zep_is_connected(output_clock)) return;
  RBQ_NODE* output_clock_rbq_node = netlist->get_rbq_node_from_oterm(output_clock);
  ZEP_CHECK(output_clock_rbq_node != NULL, "output_clock_rbq_node != NULL");
  forward_first_fanin_clock(v, atom, output_clock_rbq_node, f);
}

// ---------------------------------------------------------------------------------------------
// Clock-output block (atom type 235)

constexpr int32_t ZEP_CLK_OUT_BLOCK_OUTPUT = 4619;
constexpr int32_t ZEP_CLK_OUT_BLOCK_CLOCK_INPUT = 3381;
constexpr int32_t ZEP_CLK_OUT_BLOCK_CLOCK_INDEX = 7;  // outputs 0 to 6 are data
constexpr int32_t ZEP_CLK_OUT_DELAY_PS = 500;         // clock input to clock output
constexpr int32_t ZEP_CLK_OUT_DATA_MAX_PS = 1000;     // the data registers' node delay
constexpr int32_t ZEP_CLK_OUT_INPUT_PERIOD_PS = 10000;

// A positive-unate cell delay of max and min on the two non-inverting transitions.
void set_positive_delay(RBQ_DELAY* delay, int32_t max, int32_t min) {
  RBQ_DELAY_LOCK lock(delay);
  delay->set_unateness(RBQ_CELL, RBQ_POS_UNATE);
  for (const int32_t edge : {RBQ_RR, RBQ_FF}) {
    delay->set_delay(RBQ_CELL, max, RBQ_MAX, edge);
    delay->set_delay(RBQ_CELL, min, RBQ_MIN, edge);
  }
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_rx_pcs8g_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  const int32_t f = zep_torvexv_rx_pcs8g_deserializer_divide(static_cast<int32_t>(zep_pcs8g_byte_deserializer(gnr_node)));
  add_pcs8g_clocks(*this, gnr_node, f, ZEP_RX_PCS8G_CLOCK_OUTPUT);
}

void ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_tx_pcs8g_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  const int32_t f = zep_torvexv_tx_pcs8g_serializer_divide(zep_pcs8g_byte_serializer(gnr_node));
  add_pcs8g_clocks(*this, gnr_node, f, ZEP_TX_PCS8G_CLOCK_OUTPUT);
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_clk_out_reg_nodes(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  static const BIG_FREQUENCY s_input_frequency(ZEP_CLK_OUT_INPUT_PERIOD_PS);
  GNR_ATOM_ITERM* clock = gnr_node->get_input_term_by_type(in(ZEP_CLK_OUT_BLOCK_CLOCK_INPUT), 0);
  const bool clocked = clock != nullptr && clock->is_connected();
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm) || !should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), oterm)) continue;
    const int32_t i = static_cast<int32_t>(oterm->get_index());
    if (oterm->get_any_usage_as() == ZEP_CLK_OUT_BLOCK_OUTPUT && i <= ZEP_CLK_OUT_BLOCK_CLOCK_INDEX && clocked) {
      if (i == ZEP_CLK_OUT_BLOCK_CLOCK_INDEX) {
        RBQ_NODE* clk_out_rbq_node = get_or_create_comb_node_for_oterm(oterm);
        ZEP_CHECK(clk_out_rbq_node != NULL, "clk_out_rbq_node != NULL");
        RBQ_EDGE* edge = create_iterm_edge(m_segment, gnr_node, clk_out_rbq_node, in(ZEP_CLK_OUT_BLOCK_CLOCK_INPUT), 0,
                                           in(ZEP_CLK_OUT_BLOCK_CLOCK_INPUT));
        if (edge != nullptr) {
          set_positive_delay(edge->get_delay(), ZEP_CLK_OUT_DELAY_PS, ZEP_CLK_OUT_DELAY_PS);
          if (!update_rbq_only()) {
            // Visited at once: the edge leaves with its source, the clock input's node.
            visit_iterm(clock, edge, true);
            if (RBQ_NODE* source = edge->get_src_node()) {
              RBQ_PLL_CLOCK_INFO info;
              info.add_in_clk_period(nullptr, ZEP_CLK_OUT_INPUT_PERIOD_PS, s_input_frequency);
              zep_hssi_attach_hook_clock(*this, gnr_node, source, info, 1, 1);
            }
          }
        }
      } else {
        RBQ_NODE* data_out_reg_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
        ZEP_CHECK(data_out_reg_node != NULL, "data_out_reg_node != NULL");
        data_out_reg_node->set_all_micro_delays(0, 0, 0, 0, 0);
        RBQ_DELAY* node_delay = RBQ_DELAY::create_delay(m_segment, 0, 0, 0);
        set_positive_delay(node_delay, ZEP_CLK_OUT_DATA_MAX_PS, 0);
        m_netlist->add_node_delay_for_sta(data_out_reg_node, node_delay);
        RBQ_EDGE* edge = create_iterm_edge(m_segment, gnr_node, data_out_reg_node, in(ZEP_CLK_OUT_BLOCK_CLOCK_INPUT), 0,
                                           DB_CLOCK);
        if (edge != nullptr) {
          set_positive_delay(edge->get_delay(), 0, 0);
          if (!update_rbq_only()) push_pending_iterm(clock, edge, true);
        }
      }
    }
    // Terms the steps above did not handle end with a bare node.
    if (should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), oterm)) get_or_create_comb_node_for_oterm(oterm);
  }
}
