// The Prevan DSP block: the multiplier (335) and the output stage (336). Their register clocks,
// clock enables and clears go through the Prevan edge hooks (the device timing model's arcs).
// The multiplier connects a product bit only to the operand bits that can change it, skipping
// grounded low bits; the output stage's control inputs depend on the block's mode and base
// width, and in the accumulating modes every result register feeds each result node back with
// a delay that carries the feedback term's load.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_msg/jov_msg.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_osk_visitor.h"
#include "zep_prevan_visitor.h"

namespace {

constexpr DB_INPUT_PORT_TYPE IN(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE OUT(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
constexpr DB_BURIED_PORT_TYPE BUR(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SCAN_A = IN(273);
constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SCAN_B = IN(274);
constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SELECT_A = IN(275);
constexpr DB_INPUT_PORT_TYPE ZEP_MAC_SELECT_B = IN(276);
constexpr DB_BURIED_PORT_TYPE ZEP_MAC_RESULT_REG = DB_OUTPUT_DFF;  // 21
constexpr DB_BURIED_PORT_TYPE ZEP_MAC_OVERFLOW_REG = BUR(49);
constexpr DB_BURIED_PORT_TYPE ZEP_NO_REGISTER = DB_MAX_BURIED_PORT_TYPE;
constexpr DB_INPUT_PORT_TYPE ZEP_NO_EDGE_TYPE = DB_MAX_INPUT_PORT_TYPE;
// The atom's timing value that scales a feedback term's capacitance into a delay.
constexpr int32_t ZEP_MAC_FEEDBACK_LOAD_VALUE = 698;
constexpr int32_t ZEP_BASE_WIDTH_18 = 18;

constexpr ZEP_VISIT_OPENING opening(const char* term_text) {
  return {{{ZEP_GIVEN_ATOM, "gnr_node != 0"}, {ZEP_GIVEN_TERM, term_text}, {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
          ZEP_BUILT_UNLESS_SHOULD_BUILD};
}

[[noreturn]] void report_formatted(const std::string& text, const char* file, int line) {
  zep_debug("%s", text.c_str());
  MSG_INTERNAL_ERROR::report(text.c_str(), "ZEP", file, line);
}
#define ZEP_PREVAN_DSP_ERROR(...) report_formatted(zep_format(__VA_ARGS__), __FILE__, __LINE__)

// A control input of the output stage: observable terms of its input and pipeline registers,
// their register types, the input type, and the modes it applies in.
enum ZEP_MAC_MODES : uint8_t {
  ZEP_ALWAYS,             // every mode
  ZEP_MODE_1_3_5,         // modes 1, 3 and 5
  ZEP_MODE_5,             // mode 5
  ZEP_MODE_1,             // mode 1
  ZEP_MODE_1_OR_3_5_18,   // mode 1, or modes 3 and 5 with base width 18
  ZEP_MODE_5_18,          // mode 5 with base width 18
};
struct ZEP_MAC_OUT_INPUT {
  int32_t in_reg_term, pipe_term, in_reg_buried, pipe_buried, input_type;
  ZEP_MAC_MODES modes;
};
constexpr ZEP_MAC_OUT_INPUT s_mac_out_inputs[] = {
    {148, 172, 45, 46, 169, ZEP_ALWAYS},           {149, 173, 47, 48, 170, ZEP_ALWAYS},
    {154, 163, 50, 51, 281, ZEP_MODE_1_3_5},       {155, 164, 52, 53, 282, ZEP_MODE_5},
    {153, 162, 55, 56, 277, ZEP_MODE_1},           {156, 165, 82, 83, 284, ZEP_MODE_1_OR_3_5_18},
    {157, 166, 84, 85, 285, ZEP_MODE_5_18},        {150, 167, 69, 70, 289, ZEP_MODE_1},
    {158, 168, 75, 76, 292, ZEP_MODE_1_OR_3_5_18}, {159, 169, 77, 78, 293, ZEP_MODE_5_18}};

bool applies(ZEP_MAC_MODES modes, int32_t mode, bool base_18) {
  switch (modes) {
    case ZEP_ALWAYS: return true;
    case ZEP_MODE_1_3_5: return mode == 1 || mode == 3 || mode == 5;
    case ZEP_MODE_5: return mode == 5;
    case ZEP_MODE_1: return mode == 1;
    case ZEP_MODE_1_OR_3_5_18: return mode == 1 || ((mode == 3 || mode == 5) && base_18);
    case ZEP_MODE_5_18: return mode == 5 && base_18;
  }
  return false;
}

// The end of both visits: the visited term's node takes the waiting edge.
void hand_over(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, const char* node_text,
               const char* term_text) {
  if (edge == nullptr) return;
  RBQ_NODE* node = netlist->get_rbq_node_from_oterm(oterm);
  ZEP_CHECK(node != NULL, node_text);
  ZEP_CHECK(node->get_oterm() == oterm, term_text);
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, node);
}

}  // namespace

void ZEP_PREVAN_VISITOR::visit_prevan_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* oterm = original_oterm;
  check_visit_entry(atom, oterm, opening("oterm != 0"));
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), oterm)) {
    const DB_OUTPUT_PORT_TYPE usage = oterm->get_any_usage_as();
    if (usage == DB_SCAN_OUT_A || usage == DB_SCAN_OUT_B) {
      // A scan output passes one bit of its operand on, and its sign when that is a signal.
      RBQ_NODE* node = create_named_node_for_oterm(oterm);
      const DB_INPUT_PORT_TYPE data = usage == DB_SCAN_OUT_A ? DB_DATA_A : DB_DATA_B;
      const DB_INPUT_PORT_TYPE select = usage == DB_SCAN_OUT_A ? ZEP_MAC_SELECT_A : ZEP_MAC_SELECT_B;
      create_mac_mult_data_inputs(data, oterm->get_index(), node, usage, ZEP_NO_REGISTER);
      if (!CUT_MAC_UTIL::is_input_port_registered(atom, data) && is_mac_input_gnd_or_vcc(atom, select) == 2)
        get_mac_output_dff_type(atom, node, select, 0, DB_DATA_OUT, ZEP_MAC_RESULT_REG);
    } else if (usage == DB_DATA_OUT) {
      RBQ_NODE* node = nullptr;
      if (CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT)) {
        node = get_or_create_reg_node_for_oterm(oterm, nullptr);
        set_register_micro_delays(ZEP_MAC_RESULT_REG, node, atom, false);
        set_cell_delay_on_fanout_edges(node, ZEP_MAC_RESULT_REG, DB_DATA_OUT, atom, -1);
        create_mac_output_register_clock_clear(ZEP_MAC_RESULT_REG, atom, node, DB_DATA_OUT);
      } else {
        node = create_named_node_for_oterm(oterm);
      }
      // Product bit k depends only on the operand bits that can reach it; bits below the grounded
      // low bits of both operands are constant.
      const uint16_t wa = static_cast<uint16_t>(CUT_MAC_UTIL::get_input_port_width(atom, DB_DATA_A));
      const uint16_t wb = static_cast<uint16_t>(CUT_MAC_UTIL::get_input_port_width(atom, DB_DATA_B));
      const uint16_t za = zep_count_grounded_low_bits(this, atom, DB_DATA_A, ZEP_MAC_SCAN_A, ZEP_MAC_SELECT_A, wa);
      const uint16_t zb = zep_count_grounded_low_bits(this, atom, DB_DATA_B, ZEP_MAC_SCAN_B, ZEP_MAC_SELECT_B, wb);
      const uint16_t k = oterm->get_index();
      if (static_cast<uint32_t>(za) + zb <= k) {
        check_mac_input_port_width(atom, OUT(148), 0, BUR(2), IN(169), 0, node, DB_DATA_OUT, ZEP_MAC_RESULT_REG);
        check_mac_input_port_width(atom, OUT(149), 0, BUR(3), IN(170), 0, node, DB_DATA_OUT, ZEP_MAC_RESULT_REG);
        const int32_t mode = CUT_MAC_UTIL::get_mode(atom);
        const bool base_18 = CUT_MAC_UTIL::get_base_width(atom) == ZEP_BASE_WIDTH_18;
        if (mode == 1 || ((mode == 0 || mode == 3 || mode == 5) && base_18)) {
          check_mac_input_port_width(atom, OUT(150), 0, BUR(68), IN(289), 0, node, DB_DATA_OUT, ZEP_MAC_RESULT_REG);
          check_mac_input_port_width(atom, OUT(151), 0, BUR(79), IN(283), 0, node, DB_DATA_OUT, ZEP_MAC_RESULT_REG);
        }
        const uint16_t end_a = static_cast<uint16_t>(std::min<uint32_t>(static_cast<uint32_t>(k - zb) + 1, wa));
        const uint16_t end_b = static_cast<uint16_t>(std::min<uint32_t>(static_cast<uint32_t>(k - za) + 1, wb));
        create_mac_mult_data_out(DB_DATA_A, end_a, za, node);
        create_mac_mult_data_out(DB_DATA_B, end_b, zb, node);
      }
    } else {
      ZEP_PREVAN_DSP_ERROR("ERROR: Unsupported MAC_MULT output type %s", atom->get_oport_type_name(usage));
    }
  }
  hand_over(m_netlist, oterm, original_visitor_wex_edge, "new_node->get_oterm() == oterm",
            "new_node->get_oterm() == oterm");
}

void ZEP_PREVAN_VISITOR::visit_prevan_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* mac_out_oterm = original_oterm;
  check_visit_entry(atom, mac_out_oterm, opening("mac_out_oterm != 0"));
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(mac_out_oterm), mac_out_oterm)) {
    const DB_OUTPUT_PORT_TYPE usage = mac_out_oterm->get_any_usage_as();
    if (usage != DB_OVERFLOW && usage != DB_DATA_OUT)
      ZEP_PREVAN_DSP_ERROR("ERROR: Unsupported MAC_OUT output type %s", atom->get_oport_type_name(usage));
    const uint32_t width = static_cast<uint32_t>(CUT_MAC_UTIL::get_output_port_width(atom, DB_DATA_OUT));
    const bool registered = CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT);
    const bool feedback = registered && (atom->test_bit(31) || atom->test_bit(38));

    ZEP_NODE_VECTOR nodes;
    create_output_bus_nodes(atom, DB_DATA_OUT, width, ZEP_MAC_RESULT_REG, registered, feedback, nodes, 0, true);
    // The result registers' clocks and clears before the overflow joins the list: a registered
    // overflow gets its own (as buried type 49), once.
    if (registered) create_output_register_clock_clear_for_nodes(ZEP_MAC_RESULT_REG, atom, nodes, DB_DATA_OUT);
    GNR_ATOM_OTERM* overflow_oterm = atom->get_output_term_by_type(DB_OVERFLOW, 0);
    if (zep_is_connected(overflow_oterm)) {
      RBQ_NODE* overflow = nullptr;
      if (CUT_MAC_UTIL::is_output_port_registered(atom, DB_OVERFLOW)) {
        overflow = get_or_create_reg_node_for_oterm(overflow_oterm, nullptr);
        set_register_micro_delays(ZEP_MAC_OVERFLOW_REG, overflow, atom, false);
        set_cell_delay_on_fanout_edges(overflow, ZEP_MAC_OVERFLOW_REG, DB_OVERFLOW, atom, -1);
        create_mac_output_register_clock_clear(ZEP_MAC_OVERFLOW_REG, atom, overflow, DB_OVERFLOW);
      } else {
        overflow = create_named_node_for_oterm(overflow_oterm);
      }
      nodes.push_back(overflow);
    }

    const int32_t mode = CUT_MAC_UTIL::get_mode(atom);
    const bool base_18 = CUT_MAC_UTIL::get_base_width(atom) == ZEP_BASE_WIDTH_18;
    for (RBQ_NODE* n : nodes) {
      if (n == nullptr) continue;
      GNR_ATOM_OTERM* out_oterm = n->get_oterm();
      if (out_oterm == nullptr && update_rbq_only()) out_oterm = n->get_any_oterm(2);
      ZEP_CHECK(out_oterm != NULL, "out_oterm != NULL");
      const DB_OUTPUT_PORT_TYPE otype = out_oterm->get_any_usage_as();
      DB_BURIED_PORT_TYPE dff = ZEP_NO_REGISTER;
      if (n->is_reg()) {
        if (otype == DB_DATA_OUT) {
          dff = ZEP_MAC_RESULT_REG;
        } else {
          ZEP_CHECK(otype == DB_OVERFLOW, "otype == DB_OVERFLOW");
          dff = ZEP_MAC_OVERFLOW_REG;
        }
      }
      for (const ZEP_MAC_OUT_INPUT& in : s_mac_out_inputs) {
        if (!applies(in.modes, mode, base_18)) continue;
        create_mac_input_registers(atom, OUT(in.in_reg_term), OUT(in.pipe_term), BUR(in.in_reg_buried),
                                   BUR(in.pipe_buried), IN(in.input_type), 0, n, otype, dff);
      }
      static const DB_INPUT_PORT_TYPE s_data[] = {DB_DATA_A, DB_DATA_B, DB_DATA_C, DB_DATA_D};
      for (DB_INPUT_PORT_TYPE data : s_data) {
        const int32_t data_width = CUT_MAC_UTIL::get_input_port_width(atom, data);
        for (int32_t i = 0; i < data_width; ++i) get_mac_output_dff_type(atom, n, data, i, otype, dff);
      }
      if (feedback) create_prevan_mac_feedback_edges(atom, nodes, width, n, dff);
    }
  }
  hand_over(m_netlist, mac_out_oterm, original_visitor_wex_edge, "oterm_node != NULL",
            "oterm_node->get_oterm() == mac_out_oterm");
}

// Every result register feeds the result node `n` back: the edge's cell delay takes the load of
// the feedback term (its capacitance times the atom's timing value 698, truncated) less `n`'s own
// cell delay. A feedback term without fanout carries no load. An illegal timing value leaves the
// edge as the device data gives it.
void ZEP_PREVAN_VISITOR::create_prevan_mac_feedback_edges(GNR_ATOM_NODE* atom, const ZEP_NODE_VECTOR& nodes,
                                                          uint32_t width, RBQ_NODE* n, DB_BURIED_PORT_TYPE dff) {
  for (uint32_t i = 0; i < width; ++i) {
    RBQ_NODE* feedback_node = i < nodes.size() ? nodes[i] : nullptr;
    ZEP_CHECK(feedback_node != NULL && feedback_node->is_reg(), "feedback_node != NULL && feedback_node->is_reg()");
    GNR_ATOM_OTERM* feedback_oterm = feedback_node->get_oterm();
    if (feedback_oterm == nullptr && update_rbq_only()) feedback_oterm = feedback_node->get_any_oterm(2);
    ZEP_CHECK(feedback_oterm != 0, "feedback_oterm != 0");
    ZEP_CHECK(feedback_oterm->get_any_usage_as() == ::DB_DATA_OUT,
              "feedback_oterm->get_any_usage_as() == ::DB_DATA_OUT");
    RBQ_EDGE* edge = create_buried_to_buried_delay_edge(atom, feedback_node, n, ZEP_MAC_RESULT_REG, dff, ZEP_NO_EDGE_TYPE);
    if (edge == nullptr) continue;  // no device delay: no edge to adjust
    float oterm_cap = 0.0f;
    if (feedback_oterm->has_fanout()) {
      ZEP_CHECK(MDV_PREVAN_TIMING::get_instance()->get_capacitance(feedback_oterm, &oterm_cap),
                "MDV_PREVAN_TIMING::get_instance()->get_capacitance(feedback_oterm, &oterm_cap)");
    }
    const int32_t load_value = atom->get_timing_value(ZEP_MAC_FEEDBACK_LOAD_VALUE);
    if (load_value == GNR_ILLEGAL_KVS_DELAY) continue;
    const double load = std::trunc(static_cast<double>(static_cast<float>(load_value) * oterm_cap));
    if (!(load >= INT32_MIN + 2.0 && load <= INT32_MAX)) continue;
    const int32_t x = static_cast<int32_t>(load);
    int32_t s[2] = {0, 0};
    if (const RBQ_DELAY* own = m_netlist->get_node_delay_for_sta(n)) {
      s[0] = own->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES);
      s[1] = own->get_delay(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES);
    }
    RBQ_DELAY* delay = edge->get_delay();
    RBQ_DELAY_LOCK lock(delay);
    delay->add_delay(RBQ_CELL, x - s[0], RBQ_MAX, RBQ_ALL_EDGES);
    delay->add_delay(RBQ_CELL, x - s[1], RBQ_MIN, RBQ_ALL_EDGES);
  }
}
