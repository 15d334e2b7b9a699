// The QuendoV memory-interface blocks with hand-written builds (the DLL phase block and the
// read-FIFO read-clock select), and the post-processors of QuendoV atoms that the model-arc flow
// built (the DQS delay chain's zero-delay path, the clock control's and the LUT RAM's jitter).
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_dyn/dyn_enum.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_torvexv_visitor.h"

namespace {

// The enumerations; their values belong to the atom library.
enum GNR_DLL_INVERT_PHASE_ENUM : int32_t {};
enum GNR_RB_FIFO_MODE_ENUM : int32_t {};
enum GNR_PHYSICAL_CLOCK_SOURCE_ENUM : int32_t {};
enum GNR_LUTRAM_CLOCK_ENUM : int32_t {};

// Parameters.
constexpr unsigned ZEP_PHASE_CONTROL_IN_USE = 234;  // bool
constexpr unsigned ZEP_DQS_SETTING = 559;           // bool: the output follows the DQS input
constexpr unsigned ZEP_INVERT_PHASE = 90;           // enum: 0 makes the delay negative unate
constexpr unsigned ZEP_RB_FIFO_MODE = 5019;         // enum, of the IR FIFO block
constexpr unsigned ZEP_PHYSICAL_CLOCK_SOURCE = 134; // enum, of an atom driving a read-FIFO clock
constexpr unsigned ZEP_LUTRAM_DATAA_CLOCK = 3477;   // enum: 0 DB_CLOCK0, 1 DB_CLOCK1
constexpr unsigned ZEP_LUTRAM_DATAB_CLOCK = 3496;

// Ports.
constexpr int32_t ZEP_DELAYED_IN = 3079;  // the DLL phase block's delayed signal; the read-FIFO clocks
constexpr int32_t ZEP_DQS_IN = 556;
constexpr int32_t ZEP_CLOCK_OUT = 384;
constexpr int32_t ZEP_DQS_CHAIN_OUT = 260;
constexpr int32_t ZEP_LUTRAM_PORT_A_OUT = 41;
constexpr int32_t ZEP_LUTRAM_PORT_B_OUT = 42;
constexpr int32_t ZEP_IR_FIFO_ATOM = 553;

constexpr int32_t ZEP_ROUTING_JITTER = 12;
constexpr uint32_t ZEP_JITTER_FAMILY = 17;
// Unateness of the fixed-delay edges: all four transitions, positive, negative.
constexpr int32_t ZEP_UNATE_ALL = 0;
constexpr int32_t ZEP_UNATE_POSITIVE = 1;
constexpr int32_t ZEP_UNATE_NEGATIVE = 2;

constexpr auto in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }

// A visited term of another usage: the text as debug text, then the report.
void check_visited_usage(GNR_ATOM_OTERM* oterm, int32_t usage, const char* text) {
  if (oterm->get_any_usage_as() == usage) return;
  zep_debug("%s", text);
  ZEP_INTERNAL_ERROR(text);
}

bool required_bool(GNR_ATOM_NODE* atom, unsigned id, const char* missing_text) {
  WUH_INTERFACE* wuh = wuh_current_interface();
  bool value = false;
  if (wuh == nullptr || !wuh->get_bool_data(atom, id, &value)) ZEP_INTERNAL_ERROR(missing_text);
  return value;
}

void check_postprocess_entry(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, RBQ_NETLIST* netlist) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(netlist != NULL, "this->m_netlist != NULL");
}

// The FIFO mode of the IR FIFO block the read-FIFO select drives through its first fanout, or -1.
int32_t driven_fifo_mode(GNR_ATOM_NODE* select) {
  GNR_ATOM_OTERM* out = select->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_CLOCK_OUT), 0);
  if (!zep_is_connected(out)) return -1;
  GNR_ATOM_ITERM* load = out->get_first_fanout();
  if (load == nullptr || !load->is_connected()) return -1;
  GNR_ATOM_NODE* dst_atom = load->get_my_node();
  ZEP_CHECK(dst_atom != nullptr, "dst_atom");
  if (static_cast<int32_t>(dst_atom->get_atom_type()) != ZEP_IR_FIFO_ATOM) return -1;
  WUH_INTERFACE* wuh_iface = wuh_current_interface();
  ZEP_CHECK(wuh_iface != nullptr, "wuh_iface");
  NRV_ENUM_TYPE<GNR_RB_FIFO_MODE_ENUM> rb_fifo_mode;
  ZEP_CHECK(wuh_iface->get_enum_data(dst_atom, ZEP_RB_FIFO_MODE, &rb_fifo_mode),
            "wuh_iface->get_enum_data(dst_atom, WUH_ENUM_A_RB_FIFO_MODE, &rb_fifo_mode)");
  const DYN_ENUM dyn_rb_fifo_mode("WUH_BITVEC_DATA_ENUM::A_RB_FIFO_MODE");
  ZEP_CHECK(dyn_rb_fifo_mode.is_valid(), "dyn_rb_fifo_mode.is_valid()");
  return static_cast<int32_t>(rb_fifo_mode.get_value());
}

// The LUT RAM clock input a clock select names: 0 the first, 1 the second; anything else is the
// error text.
GNR_ATOM_ITERM* lutram_clock(uint32_t select, GNR_ATOM_ITERM* clock0, GNR_ATOM_ITERM* clock1, const char* invalid_text) {
  if (select == 0) return clock0;
  if (select == 1) return clock1;
  ZEP_INTERNAL_ERROR(invalid_text);
}

uint32_t enum_or_zero(GNR_ATOM_NODE* atom, unsigned id) {
  NRV_ENUM_TYPE<GNR_LUTRAM_CLOCK_ENUM> value;
  WUH_INTERFACE* wuh = wuh_current_interface();
  if (wuh == nullptr || !wuh->get_enum_data(atom, id, &value)) return 0;
  return static_cast<uint32_t>(value.get_value());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The DLL phase block: one fixed delay from the phase setting and the DLL's clock period

void ZEP_RECURSIVE_VISITOR::build_quendov_dll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  check_visited_usage(original_oterm, ZEP_CLOCK_OUT, "Unsupported oterm");
  if (frame.should_build(ZEP_KALDO_BUILD_DEFAULT) && zep_is_connected(original_oterm)) {
    const bool phase_control_in_use =
        required_bool(gnr_node, ZEP_PHASE_CONTROL_IN_USE, "is_phasectrlin_setting_available");
    const bool dqs_setting = required_bool(gnr_node, ZEP_DQS_SETTING, "is_dqs_setting_available");
    RBQ_NODE* node = get_or_create_comb_node_for_oterm(original_oterm);
    if (dqs_setting) {
      create_data_edge_fixed_delay_unate(0, gnr_node, node, in(ZEP_DQS_IN), ZEP_CLOCK_OUT, 0, ZEP_UNATE_POSITIVE);
    } else {
      int32_t delay = 0;
      bool negative = false;
      if (!phase_control_in_use && zep_dll_phase_delay(gnr_node, delay)) {
        NRV_ENUM_TYPE<GNR_DLL_INVERT_PHASE_ENUM> invert_phase;
        ZEP_CHECK(wuh_current_interface()->get_enum_data(gnr_node, ZEP_INVERT_PHASE, &invert_phase),
                  "is_invert_phase_available");
        negative = invert_phase.get_value() == 0;
      }
      create_data_edge_fixed_delay_unate(delay, gnr_node, node, in(ZEP_DELAYED_IN), ZEP_CLOCK_OUT, 0,
                                         negative ? ZEP_UNATE_NEGATIVE : ZEP_UNATE_POSITIVE);
    }
  }
  frame.hand_over();
}

// ---------------------------------------------------------------------------------------------
// The read-FIFO read-clock select: the clock inputs that reach its output by the FIFO mode of the
// IR FIFO block it drives and the physical clock source of each driving atom

void ZEP_RECURSIVE_VISITOR::build_quendov_read_fifo_read_clk_select(GNR_ATOM_NODE* gnr_node,
                                                                    GNR_ATOM_OTERM* original_oterm,
                                                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  check_visited_usage(original_oterm, ZEP_CLOCK_OUT, "Unsupported oterm for READ_FIFO_READ_CLK_SELECT");
  const int32_t fifo_mode = driven_fifo_mode(gnr_node);
  if (frame.should_build(ZEP_KALDO_BUILD_DEFAULT) && zep_is_connected(original_oterm)) {
    RBQ_NODE* node = get_or_create_comb_node_for_oterm(original_oterm);
    const bool by_clock_source = fifo_mode == 0 || fifo_mode == 1;
    // The physical clock source that passes in this FIFO mode (and ends the pass).
    const uint32_t passing_source = fifo_mode == 1 ? 0 : 3;
    for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (iterm->get_any_usage_as() != ZEP_DELAYED_IN) continue;
      const int32_t i = iterm->get_index();
      if (!by_clock_source) {
        create_data_edge_fixed_delay_unate(0, gnr_node, node, in(ZEP_DELAYED_IN), ZEP_CLOCK_OUT, i, ZEP_UNATE_ALL);
        continue;
      }
      if (!iterm->is_connected()) continue;
      GNR_ATOM_OTERM* driving_oterm = iterm->get_source();
      ZEP_CHECK(driving_oterm != NULL, "driving_oterm != NULL");
      GNR_ATOM_NODE* driving_atom = driving_oterm->get_my_node();
      ZEP_CHECK(driving_atom != NULL, "driving_atom != NULL");
      if (!driving_atom->has_physical_clock_source()) {
        create_data_edge_fixed_delay_unate(0, gnr_node, node, in(ZEP_DELAYED_IN), ZEP_CLOCK_OUT, i, ZEP_UNATE_ALL);
        continue;
      }
      NRV_ENUM_TYPE<GNR_PHYSICAL_CLOCK_SOURCE_ENUM> enum_base;
      ZEP_CHECK(m_wuh_interface != nullptr && m_wuh_interface->get_enum_data(driving_atom, ZEP_PHYSICAL_CLOCK_SOURCE, &enum_base),
                "m_wuh_interface->get_enum_data(driving_atom, static_cast<WUH_ENUM_DATA_ENUM>(WUH_ENUM_PHYSICAL_CLOCK_SOURCE), "
                "&enum_base)");
      if (static_cast<uint32_t>(enum_base.get_value()) == passing_source) {
        create_data_edge_fixed_delay_unate(0, gnr_node, node, in(ZEP_DELAYED_IN), ZEP_CLOCK_OUT, i, ZEP_UNATE_ALL);
        break;
      }
    }
  }
  frame.hand_over();
}

// ---------------------------------------------------------------------------------------------
// Post-processors of model-built QuendoV atoms

void ZEP_RECURSIVE_VISITOR::postprocess_quendov_dqs_delay_chain(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_postprocess_entry(gnr_node, original_oterm, m_netlist);
  // The zero-delay path from the DQS input ends in the node of the chain's output term itself,
  // whichever of the atom's terms the visit came through.
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm) || oterm->get_any_usage_as() != ZEP_DQS_CHAIN_OUT) continue;
    RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
    create_data_edge_fixed_delay_unate(0, gnr_node, node, in(ZEP_DQS_IN), ZEP_DQS_CHAIN_OUT, 0, ZEP_UNATE_ALL);
  }
}

void ZEP_RECURSIVE_VISITOR::postprocess_quendov_clkctrl(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  if (m_family != ZEP_JITTER_FAMILY) return;
  check_postprocess_entry(gnr_node, original_oterm, m_netlist);
  zep_add_clock_out_jitter(*this, gnr_node, nullptr, 0);
}

void ZEP_RECURSIVE_VISITOR::postprocess_quendov_lutram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_postprocess_entry(gnr_node, original_oterm, m_netlist);
  if (!m_annotate_local_routing_jitter || m_family != ZEP_JITTER_FAMILY) return;
  const uint32_t dataa_clock = enum_or_zero(gnr_node, ZEP_LUTRAM_DATAA_CLOCK);
  const uint32_t datab_clock = enum_or_zero(gnr_node, ZEP_LUTRAM_DATAB_CLOCK);
  GNR_ATOM_ITERM* clock0 = gnr_node->get_input_term_by_type(DB_CLOCK0, 0);
  GNR_ATOM_ITERM* clock1 = gnr_node->get_input_term_by_type(DB_CLOCK1, 0);
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!gnr_is_connected(oterm)) continue;
    const int32_t usage = oterm->get_any_usage_as();
    if (usage != ZEP_LUTRAM_PORT_A_OUT && usage != ZEP_LUTRAM_PORT_B_OUT) continue;
    RBQ_NODE* rbq_node = m_netlist->get_rbq_node_from_oterm(oterm);
    ZEP_CHECK(rbq_node != NULL, "rbq_node != NULL");
    GNR_ATOM_ITERM* clock =
        usage == ZEP_LUTRAM_PORT_A_OUT
            ? lutram_clock(dataa_clock, clock0, clock1, "Inavlid lutram output dataa clock setting")
            : lutram_clock(datab_clock, clock0, clock1, "Inavlid lutram output datab clock setting");
    if (clock != nullptr) insert_iterm_jitter_for_node(rbq_node, clock, ZEP_ROUTING_JITTER);
  }
}
