// Clock relationships of the QuendoV 8G PCS atoms that the model-arc flow built from their timing
// arcs, added by the clock-constraint pass. In the input mode (the default) the PCS clock input's
// node carries the clock of its source divided by the byte (de)serializer; in the output mode
// the clock output gets the clock over its single fanin edge, after checks of the internal clock
// node behind it. Both hooks share one body; the switches are read once per process.
#include <cstdint>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_visitor.h"

namespace {

// What the receive and transmit hooks differ in.
struct ZEP_QD_PCS_SIDE {
  int32_t factor;        // the (de)serializer's divide
  int32_t clock_input;   // the input mode's clock input term (none: nothing to add)
  int32_t clock_output;  // the output mode's clock output term
  ZEP_ONCE_SWITCH& to_iterm;
  ZEP_ONCE_SWITCH& skip;
  ZEP_ONCE_SWITCH& skip_int;
  const char* fanin_format;  // the internal clock node's fanin count, then its id
};

// The switches of the output mode that both hooks read.
ZEP_ONCE_SWITCH& assert_clock_edge() {
  static ZEP_ONCE_SWITCH s_switch{"zep_qd_hssi_assert_clock_edge", false};
  return s_switch;
}
ZEP_ONCE_SWITCH& assert_clock_edge_fanin_size() {
  static ZEP_ONCE_SWITCH s_switch{"zep_qd_hssi_assert_clock_edge_fanin_size", false};
  return s_switch;
}

// Input mode: the clock input's node takes its source's clock, period times the factor.
void add_input_clock(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const ZEP_QD_PCS_SIDE& side) {
  if (v.update_rbq_only() || side.clock_input == ZEP_HSSI_DECODE_NO_INPUT) return;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(side.clock_input), 0);
  if (iterm == nullptr) return;
  RBQ_NODE* node = v.get_rbq_node_from_iterm(iterm);
  GNR_ATOM_OTERM* source = iterm->get_source();
  if (node == nullptr || source == nullptr) return;
  RBQ_PLL_CLOCK_INFO info;
  info.link_to_source_oterm(source);
  zep_hssi_attach_hook_clock(v, atom, node, info, side.factor, 1);
}

// Output mode: the clock output takes the clock over its one fanin edge, 1:1.
void add_output_clock(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const ZEP_QD_PCS_SIDE& side) {
  if (side.skip.is_on()) return;
  RBQ_NETLIST* netlist = v.get_netlist();
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(side.clock_output), 0);
  if (!zep_is_connected(oterm)) return;
  RBQ_NODE* clk_out_rbq_node = netlist->get_rbq_node_from_oterm(oterm);
  ZEP_CHECK(clk_out_rbq_node != NULL, "clk_out_rbq_node != NULL");
  ZEP_CHECK(clk_out_rbq_node->fanin_edges_size() == 1, "clk_out_rbq_node->fanin_edges_size() == 1");
  RBQ_EDGE* clk_edge = zep_hssi_first_fanin_edge(netlist, clk_out_rbq_node);
  ZEP_CHECK(clk_edge != NULL, "clk_edge != NULL");
  if (v.update_rbq_only()) return;
  if (!side.skip_int.is_on() && side.factor != 1) {
    RBQ_NODE* int_clk_rbq_node = clk_edge->get_src_node();
    ZEP_CHECK(int_clk_rbq_node != NULL, "int_clk_rbq_node != NULL");
    if (int_clk_rbq_node->fanin_edges_size() != 1) {
      const std::string text = zep_format(side.fanin_format, static_cast<int>(int_clk_rbq_node->fanin_edges_size()),
                                          static_cast<int>(int_clk_rbq_node->get_id()));
      if (assert_clock_edge_fanin_size().is_on()) {
        int_clk_rbq_node->dump_node();
        ZEP_INTERNAL_ERROR(text.c_str());
      }
      zep_debug("%s", text.c_str());
    } else {
      RBQ_EDGE* int_clk_edge = zep_hssi_first_fanin_edge(netlist, int_clk_rbq_node);
      ZEP_CHECK(int_clk_edge != NULL, "int_clk_edge != NULL");
      if (assert_clock_edge().is_on()) int_clk_rbq_node->dump_node();
    }
  }
  RBQ_PLL_CLOCK_INFO info;
  info.add_in_clk_without_period(clk_edge);
  zep_hssi_attach_hook_clock(v, atom, clk_out_rbq_node, info, 1, 1);
}

void add_pcs_clock(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const ZEP_QD_PCS_SIDE& side) {
  if (side.to_iterm.is_on()) {
    add_input_clock(v, atom, side);
  } else {
    add_output_clock(v, atom, side);
  }
}

constexpr int32_t ZEP_QD_TX_PCS_CLOCK_INPUT = 6564;
constexpr int32_t ZEP_QD_TX_CLOCK_OUTPUT = 4510;
constexpr int32_t ZEP_QD_RX_CLOCK_OUTPUT = 7486;

}  // namespace

void ZEP_RECURSIVE_VISITOR::add_quendov_hssi_rx_pcs_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  static ZEP_ONCE_SWITCH s_to_iterm{"zep_qd_hssi_rx_add_clock_constraint_to_iterm", true};
  static ZEP_ONCE_SWITCH s_skip{"zep_qd_hssi_rx_skip_clock_constraints", true};
  static ZEP_ONCE_SWITCH s_skip_int{"zep_qd_hssi_rx_skip_int_clock_constraints", true};
  const uint32_t byte_deserializer = zep_pcs8g_byte_deserializer(gnr_node);
  const uint32_t rx_clk2 = zep_pcs8g_rx_clk2(gnr_node);
  const ZEP_QD_PCS_SIDE side{zep_quendov_rx_pcs8g_deserializer_divide(byte_deserializer),
                             zep_torvexv_rx_pcs8g_pcs_clock_input(rx_clk2),
                             ZEP_QD_RX_CLOCK_OUTPUT,
                             s_to_iterm,
                             s_skip,
                             s_skip_int,
                             "RX PCS INT CLOCK FANIN SIZE: %d (RBQ_NODE ID:%d)\n"};
  add_pcs_clock(*this, gnr_node, side);
}

void ZEP_RECURSIVE_VISITOR::add_quendov_hssi_tx_pcs_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  static ZEP_ONCE_SWITCH s_to_iterm{"zep_qd_hssi_tx_add_clock_constraint_to_iterm", true};
  static ZEP_ONCE_SWITCH s_skip{"zep_qd_hssi_tx_skip_clock_constraints", true};
  static ZEP_ONCE_SWITCH s_skip_int{"zep_qd_hssi_tx_skip_int_clock_constraints", true};
  const ZEP_QD_PCS_SIDE side{zep_quendov_tx_pcs8g_serializer_divide(zep_pcs8g_byte_serializer(gnr_node)),
                             ZEP_QD_TX_PCS_CLOCK_INPUT,
                             ZEP_QD_TX_CLOCK_OUTPUT,
                             s_to_iterm,
                             s_skip,
                             s_skip_int,
                             "TX PCS INT CLOCK FANIN SIZE: %d (RBQ_NODE ID:%d)\n"};
  add_pcs_clock(*this, gnr_node, side);
}
