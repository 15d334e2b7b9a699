// The serializer/deserializer blocks of the QuendoV family: the SERDES DPA receiver (atom type
// 385) and the IR FIFO / user SERDES block (553). Each has a hand-written build and, where the
// atom timing manager models the atom, post-processes that find the registers the model-arc flow
// built by name. Both record the netlist's TCCS once, describe the serial-to-parallel relation in
// auto-constraint records (multicycles and false paths) and put the fast clock's description on
// the receiver clock; the receiver's clock-constraint hook does so for a model-arc build.
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_fraction.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_lvds_steps.h"
#include "zep_torvexv_build_steps.h"
#include "zep_torvexv_visitor.h"

namespace {

// ---- SERDES DPA receiver (385)
// Inputs: serial data (the clock without DPA clocking), the DPA clock, the inputs of the clock
// outputs 4597/4598 and of output 4604, the capture register's data, the alternative input.
constexpr int32_t ZEP_DPA_SERIAL_IN = 3367, ZEP_DPA_CLOCK_IN = 3376;
constexpr int32_t ZEP_DPA_CLOCK_A_IN = 3372, ZEP_DPA_CLOCK_B_IN = 3378;
constexpr int32_t ZEP_DPA_DATA_IN = 3366, ZEP_DPA_CAPTURE_IN = 3375, ZEP_DPA_ALT_IN = 225;
// Outputs: four clock outputs, the capture register's observable term (index 6), output 4604
// (optionally registered), the plain outputs.
constexpr int32_t ZEP_DPA_CLOCK_A_OUT = 4597, ZEP_DPA_CLOCK_B_OUT = 4598, ZEP_DPA_DATA_CLOCK_OUT = 4602;
constexpr int32_t ZEP_DPA_CLOCK_OUT = 4603, ZEP_DPA_FAST_CLOCK_OUT = 4605;
constexpr int32_t ZEP_DPA_CAPTURE_OUT = 4600, ZEP_DPA_DATA_OUT = 4604;
constexpr int32_t ZEP_DPA_PLAIN_OUTPUTS[] = {4599, 4601, 244, 245, 246, 247, 4349};
constexpr int32_t ZEP_DPA_DATA_OUT_DFF = 22;
// Parameters (beside the shared 42 and 36): DPA clocking, output 4604's shape, J, the DPA mode,
// the clock division factor of a driving PLL DPA output.
constexpr unsigned ZEP_DPA_CLOCKING = 44;
constexpr unsigned ZEP_DPA_KEEP_CAPTURE = 36;
constexpr unsigned ZEP_DPA_DATA_OUT_DIRECT = 48, ZEP_DPA_DATA_OUT_REGISTERED = 51, ZEP_DPA_DATA_OUT_CLOCK = 52;
constexpr unsigned ZEP_DPA_FACTOR = 406;
constexpr unsigned ZEP_DPA_MODE = 207;
constexpr unsigned ZEP_DPA_OUTPUT_DIVISION = 424;
constexpr uint32_t ZEP_DPA_MODE_OFF = 0, ZEP_DPA_MODE_NO_TCCS = 1;
// The older PLL DPA output code, whose division factor multiplies the receiver clock.
constexpr int32_t ZEP_PLL_DPA_OUTPUT_ATOM = 557;

// ---- IR FIFO / user SERDES (553)
constexpr int32_t ZEP_FIFO_CLOCK_IN = 6889, ZEP_FIFO_DATA_IN = 6888, ZEP_FIFO_BIT_SLIP_CLEAR = 5907;
constexpr int32_t ZEP_FIFO_JITTER_CLOCK_IN = 6884;
constexpr int32_t ZEP_FIFO_PLAIN_OUTPUTS[] = {7834, 7835, 7836, 4195, 6558};
constexpr int32_t ZEP_FIFO_BIT_SLIP_OUT = 4601, ZEP_FIFO_RX_OUT = 7844, ZEP_FIFO_TX_OUT = 7845;
constexpr int32_t ZEP_FIFO_TX_INPUT_OBSERVABLE = 7841, ZEP_FIFO_BIT_SLIP_OBSERVABLE = 6558;
constexpr int32_t ZEP_FIFO_JITTER_OUT = 4195;
// Buried types: the receiver and transmitter output registers, the transmitter's input register
// and its load register (the clock point of its delay), the bit-slip register.
constexpr int32_t ZEP_FIFO_RX_DFF = 23, ZEP_FIFO_TX_DFF = 173, ZEP_FIFO_INPUT_DFF = 17, ZEP_FIFO_LOAD_DFF = 98;
constexpr unsigned ZEP_FIFO_DATA_WIDTH = 518;                                    // uint
constexpr unsigned ZEP_FIFO_MODE = 5019;                                         // enum
constexpr unsigned ZEP_FIFO_SOFT_CDR = 633, ZEP_FIFO_BYPASS = 632, ZEP_FIFO_TX_OUTCLK = 631;  // bool
constexpr uint32_t ZEP_FIFO_MODE_BIT_SLIP = 2, ZEP_FIFO_MODE_RX = 3, ZEP_FIFO_MODE_TX = 4;
// The device family whose IR FIFO post-processes its bit-slip and TCCS steps.
constexpr int32_t ZEP_FIFO_BIT_SLIP_FAMILY = 17;
constexpr int32_t ZEP_FIFO_CLOCK_JITTER = 12;

enum ZEP_SERDES_DPA_MODE : uint32_t {};
enum ZEP_RB_FIFO_MODE : uint32_t {};

int32_t id_of(const RBQ_NODE* node) { return static_cast<int32_t>(node->get_id()); }

bool one_of(int32_t usage, const int32_t* begin, const int32_t* end) {
  for (const int32_t* p = begin; p != end; ++p)
    if (*p == usage) return true;
  return false;
}
template <size_t N>
bool one_of(int32_t usage, const int32_t (&list)[N]) {
  return one_of(usage, list, list + N);
}

// The DPA mode, 0 (no DPA) when the atom has none.
uint32_t dpa_mode(const GNR_ATOM_NODE* atom) {
  NRV_ENUM_TYPE<ZEP_SERDES_DPA_MODE> mode;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  return wuh != nullptr && wuh->get_enum_data(atom, ZEP_DPA_MODE, &mode) ? mode.get_u32() : ZEP_DPA_MODE_OFF;
}

// The input term (type, 0) exists with its connected flag set.
bool connected_input(const ZEP_TORVEXV_BUILD_STEPS& s, int32_t type) {
  const GNR_ATOM_ITERM* iterm = s.iterm(type);
  return iterm != nullptr && iterm->is_connected();
}

void debug_unsupported_output(const GNR_ATOM_NODE* atom, const char* block, int32_t usage) {
  zep_debug("ERROR: Unsupported %s output type %s", block,
            atom->get_oport_type_name(static_cast<DB_OUTPUT_PORT_TYPE>(usage)));
}

// The receiver clock's description: the atom, the source of the DPA clock input, 50/100, the
// period multiplied by `multiply`.
RBQ_PLL_CLOCK_INFO dpa_clock_info(const GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* source, int32_t multiply) {
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = static_cast<int32_t>(atom->get_id());
  info.link_to_source_oterm(source);
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.multiply_period_by = multiply;
  info.divide_period_by = 1;
  info.clock_flag = 0;
  return info;
}

// ---- SERDES DPA, hand-written

class DPA_BUILD {
 public:
  DPA_BUILD(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom)
      : m_v(v), m_s(v, atom), m_records(v, atom),
        m_dpa_clocking(cut_wuh_get_bool_data(atom, ZEP_DPA_CLOCKING, false)),
        m_clock(m_dpa_clocking ? ZEP_DPA_CLOCK_IN : ZEP_DPA_SERIAL_IN) {}

  void run() {
    zep_record_lvds_tccs(m_v.get_netlist(), atom(), true);
    for (auto it = atom()->begin_oterm(); it != atom()->end_oterm(); ++it) {
      if (zep_is_connected(*it)) build_output(*it);
    }
  }

 private:
  GNR_ATOM_NODE* atom() const { return m_s.atom(); }

  void build_output(GNR_ATOM_OTERM* oterm) {
    const int32_t usage = oterm->get_any_usage_as();
    switch (usage) {
      case ZEP_DPA_CLOCK_A_OUT: return clock_output(oterm, ZEP_DPA_CLOCK_A_IN);
      case ZEP_DPA_CLOCK_B_OUT: return clock_output(oterm, ZEP_DPA_CLOCK_B_IN);
      case ZEP_DPA_DATA_CLOCK_OUT: return clock_output(oterm, ZEP_DPA_DATA_IN);
      case ZEP_DPA_CLOCK_OUT: return clock_output(oterm, m_clock);
      case ZEP_DPA_CAPTURE_OUT: return capture_output(oterm);
      case ZEP_DPA_DATA_OUT: return data_output(oterm);
      case ZEP_DPA_FAST_CLOCK_OUT: return fast_clock_output(oterm);
      default: break;
    }
    if (one_of(usage, ZEP_DPA_PLAIN_OUTPUTS)) {
      m_s.comb(oterm);
    } else {
      debug_unsupported_output(atom(), "SERDES_DPA", usage);
    }
  }

  // A comb node with the clock edge from the input. The receiver's clock inputs 3372 and 3378
  // lie outside the core's clock-input set: their edges are made without that check.
  void clock_output(GNR_ATOM_OTERM* oterm, int32_t input) {
    RBQ_NODE* node = m_s.comb(oterm);
    m_v.create_clock_input_to_output_edge_any_input(atom(), node, m_s.in(input),
                                                           static_cast<DB_OUTPUT_PORT_TYPE>(oterm->get_any_usage_as()), 0);
  }

  // The capture register behind observable term (4600, 6), once per build however many 4600
  // terms are connected (each would add its edges and its record again).
  void capture_output(GNR_ATOM_OTERM* oterm) {
    if (connected_input(m_s, ZEP_DPA_ALT_IN)) {
      m_s.comb(oterm);
      return;
    }
    if (m_capture_built) return;
    m_capture_built = true;
    const bool rising = zep_lvds_bool_parameter(atom(), ZEP_LVDS_RX_POS_CAPTURE);
    const int32_t buried = rising ? ZEP_LVDS_POS_CAPTURE_DFF : ZEP_LVDS_NEG_CAPTURE_DFF;
    RBQ_NODE* capture = m_s.reg(m_s.oterm(ZEP_DPA_CAPTURE_OUT, ZEP_LVDS_CAPTURE_OBSERVABLE));
    capture->create_synthesized_name(atom()->get_instance_name(), rising ? "POS_CAP_DFF" : "NEG_CAP_DFF", false, false);
    if (!rising) capture->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    m_s.register_timing(capture, buried);
    m_s.data(capture, ZEP_DPA_CAPTURE_IN, buried);
    capture->set_flag(ZEP_LVDS_CAPTURE_FLAG);
    m_v.create_register_clock_edge(atom(), capture, m_s.in(m_clock), m_s.bur(buried), 0);
    capture->set_micro_delay(RBQ_TSU, atom()->get_timing_value(ZEP_LVDS_RX_CAPTURE_TSU));
    m_records.add(ZEP_LVDS_REGISTER_RECORD, 0, id_of(capture));
  }

  void data_output(GNR_ATOM_OTERM* oterm) {
    const bool direct = zep_lvds_bool_parameter(atom(), ZEP_DPA_DATA_OUT_DIRECT);
    const bool registered = !direct && zep_lvds_bool_parameter(atom(), ZEP_DPA_DATA_OUT_REGISTERED);
    RBQ_NODE* node;
    if (registered) {
      node = m_s.reg(oterm);
      m_s.register_timing(node, ZEP_DPA_DATA_OUT_DFF);
      m_s.clock(node, ZEP_DPA_DATA_IN, ZEP_DPA_DATA_OUT_DFF);
      node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
      m_v.set_cell_delay_on_fanout_edges(node, m_s.bur(ZEP_DPA_DATA_OUT_DFF),
                                         static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_DPA_DATA_OUT), atom(), -1);
    } else {
      node = m_s.comb(oterm);
      m_s.data_out(node, ZEP_DPA_DATA_IN, ZEP_DPA_DATA_OUT);
    }
    node->set_flag(ZEP_LVDS_TX_OUTPUT_FLAG);
    if (node->is_reg_or_latch()) m_records.add(ZEP_LVDS_REGISTER_RECORD, id_of(node), 0);
    if (zep_lvds_bool_parameter(atom(), ZEP_DPA_DATA_OUT_CLOCK)) node->set_flag(ZEP_LVDS_TX_CLOCK_OUTPUT_FLAG);
  }

  // The fast clock output: with DPA clocking, the clock's description (J times the period of
  // the DPA clock) on its node.
  void fast_clock_output(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* node = m_s.comb(oterm);
    RBQ_EDGE* edge = m_v.create_clock_input_to_output_edge(atom(), node, m_s.in(m_clock),
                                                           static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_DPA_FAST_CLOCK_OUT), 0);
    if (!m_dpa_clocking || edge == nullptr || m_v.update_rbq_only()) return;
    const GNR_ATOM_ITERM* clock = m_s.iterm(ZEP_DPA_CLOCK_IN);
    RBQ_PLL_CLOCK_INFO info = dpa_clock_info(atom(), clock != nullptr ? clock->get_source() : nullptr,
                                             cut_wuh_get_int_data(atom(), ZEP_DPA_FACTOR, 0));
    info.add_in_clk_without_period(edge);
    info.serdes_flag = 1;  // the description's second flag byte: a deserializer's clock
    m_v.set_pll_clock_info(node, info);
  }

  ZEP_RECURSIVE_VISITOR& m_v;
  ZEP_TORVEXV_BUILD_STEPS m_s;
  ZEP_KALDO_RECORDS m_records;
  const bool m_dpa_clocking;
  const int32_t m_clock;
  bool m_capture_built = false;
};

// ---- IR FIFO / user SERDES, hand-written

class FIFO_BUILD {
 public:
  FIFO_BUILD(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom) : m_v(v), m_s(v, atom), m_records(v, atom) {}

  void run() {
    for (auto it = atom()->begin_oterm(); it != atom()->end_oterm(); ++it) {
      if (!zep_is_connected(*it)) continue;
      GNR_ATOM_OTERM* oterm = *it;
      const int32_t usage = oterm->get_any_usage_as();
      if (usage == ZEP_FIFO_BIT_SLIP_OUT) {
        bit_slip_output(oterm);
      } else if (usage == ZEP_FIFO_RX_OUT) {
        rx_output(oterm);
      } else if (usage == ZEP_FIFO_TX_OUT) {
        tx_output(oterm);
      } else if (one_of(usage, ZEP_FIFO_PLAIN_OUTPUTS)) {
        m_s.comb(oterm);
      } else {
        debug_unsupported_output(atom(), "IR_FIFO_USERDES", usage);
      }
    }
  }

 private:
  GNR_ATOM_NODE* atom() const { return m_s.atom(); }
  int32_t width() const { return static_cast<int32_t>(cut_wuh_get_uint_data(atom(), ZEP_FIFO_DATA_WIDTH, 0)); }

  void rx_output(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* node = m_s.reg(oterm);
    m_s.register_timing(node, ZEP_FIFO_RX_DFF, ZEP_FIFO_RX_OUT);
    m_s.clock(node, ZEP_FIFO_CLOCK_IN, ZEP_FIFO_RX_DFF);
    const int32_t w = width();
    m_records.add(ZEP_LVDS_OUTPUT_RECORD, id_of(node), 0, w, w - 1);
  }

  // The output register and the parallel input register behind it, whose clock edge runs
  // through the load register's clock point.
  void tx_output(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* node = m_s.reg(oterm);
    m_s.register_timing(node, ZEP_FIFO_TX_DFF);
    m_s.clock(node, ZEP_FIFO_CLOCK_IN, ZEP_FIFO_TX_DFF);
    m_v.set_cell_delay_on_fanout_edges(node, m_s.bur(ZEP_FIFO_TX_DFF), static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_FIFO_TX_OUT),
                                       atom(), -1);
    GNR_ATOM_OTERM* input_oterm = m_s.oterm(ZEP_FIFO_TX_INPUT_OBSERVABLE);
    ZEP_CHECK(input_oterm != NULL, "Cannot get observable oterm for IR_FIFO_USERDES INPUT_DFF");
    RBQ_NODE* input_reg = m_s.reg(input_oterm);
    m_s.register_timing(input_reg, ZEP_FIFO_INPUT_DFF);
    zep_extend_lvds_tx_input_clock_delay(m_s.clock(input_reg, ZEP_FIFO_CLOCK_IN, ZEP_FIFO_LOAD_DFF), atom(),
                                         ZEP_FIFO_LOAD_DFF, ZEP_FIFO_INPUT_DFF, m_v.get_uses_new_vke());
    const int32_t w = width();
    m_records.add(ZEP_LVDS_INPUT_RECORD, 0, id_of(input_reg), w - 1, w - 1);
    for (int32_t i = 0; i < w; ++i) m_s.data(input_reg, ZEP_FIFO_DATA_IN, ZEP_FIFO_INPUT_DFF, i);
  }

  // The bit-slip target, then (once per build) the bit-slip register feeding it.
  void bit_slip_output(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* target = m_s.comb(oterm);
    if (m_bit_slip_built) return;
    m_bit_slip_built = true;
    GNR_ATOM_OTERM* observable = m_s.oterm(ZEP_FIFO_BIT_SLIP_OBSERVABLE, ZEP_LVDS_BIT_SLIP_DFF);
    ZEP_CHECK(observable != NULL, "Cannot find observable oterm for IR FIFO USERDES BIT_SLIP_DFF");
    RBQ_NODE* bit_slip = m_s.reg(observable);
    m_s.register_timing(bit_slip, ZEP_LVDS_BIT_SLIP_DFF);
    m_s.clock(bit_slip, ZEP_FIFO_CLOCK_IN, ZEP_LVDS_BIT_SLIP_DFF);
    m_s.clear(bit_slip, ZEP_FIFO_BIT_SLIP_CLEAR, ZEP_LVDS_BIT_SLIP_DFF);
    m_v.create_buried_to_output_delay_edge(atom(), bit_slip, target, m_s.bur(ZEP_LVDS_BIT_SLIP_DFF),
                                           static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_FIFO_BIT_SLIP_OUT),
                                           DB_MAX_INPUT_PORT_TYPE);
  }

  ZEP_RECURSIVE_VISITOR& m_v;
  ZEP_TORVEXV_BUILD_STEPS m_s;
  ZEP_KALDO_RECORDS m_records;
  bool m_bit_slip_built = false;
};

// ---- IR FIFO model-arc steps by FIFO mode

// The data width through the interface; the parameter must be there.
int32_t required_width(const WUH_INTERFACE* wuh, const GNR_ATOM_NODE* atom) {
  unsigned data_width = 0;
  ZEP_CHECK(wuh->get_uint_data(atom, ZEP_FIFO_DATA_WIDTH, &data_width),
            "wuh_current_interface()->get_uint_data(gnr_node, WUH_UINT_IR_FIFO_USERDES_A_RB_DATA_WIDTH, &data_width)");
  return static_cast<int32_t>(data_width);
}

bool required_bool(const WUH_INTERFACE* wuh, const GNR_ATOM_NODE* atom, unsigned id, const char* text) {
  bool value = false;
  ZEP_CHECK(wuh->get_bool_data(atom, id, &value), text);
  return value;
}

// Whether a full build has built the atom already: one of its output terms has a node. A
// connected term that the build leaves without a node (an output type the block does not know,
// a capture output other than the observable one) is visited again after the build; the steps
// must not run a second time (they would make every comb node again, an internal error, and
// every edge and record again).
bool built_before(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom) {
  if (v.update_rbq_only()) return false;
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    if (v.get_netlist()->get_rbq_node_from_oterm(*it) != nullptr) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hand-written builds

void ZEP_RECURSIVE_VISITOR::build_quendov_serdes_dpa(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_WITH_TERM, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    if (!built_before(*this, gnr_node)) DPA_BUILD(*this, gnr_node).run();
  });
}

void ZEP_RECURSIVE_VISITOR::build_quendov_ir_fifo_userdes(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_WITH_TERM, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    if (!built_before(*this, gnr_node)) FIFO_BUILD(*this, gnr_node).run();
  });
}

// ---------------------------------------------------------------------------------------------
// Post-processes of the model-arc build

void ZEP_RECURSIVE_VISITOR::postprocess_quendov_serdes_dpa(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  const bool keep_capture = cut_wuh_get_bool_data(gnr_node, ZEP_DPA_KEEP_CAPTURE, false);
  const bool rising = cut_wuh_get_bool_data(gnr_node, ZEP_LVDS_RX_POS_CAPTURE, false);
  const uint32_t mode = dpa_mode(gnr_node);
  if (mode != ZEP_DPA_MODE_NO_TCCS) zep_record_lvds_tccs(m_netlist, gnr_node, true);
  ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
  if (mode == ZEP_DPA_MODE_OFF || connected_input(s, ZEP_DPA_ALT_IN) || keep_capture) return;
  RBQ_NODE* capture = find_cell_node_by_name(gnr_node, rising ? "POS_CAP_DFF" : "NEG_CAP_DFF");
  ZEP_CHECK(capture != NULL, "input_node != NULL");
  zep_mark_lvds_capture_register(capture, gnr_node);
  if (zep_lvds_false_paths_capture(gnr_node, ZEP_DPA_SERIAL_IN)) {
    ZEP_KALDO_RECORDS(*this, gnr_node).add(ZEP_LVDS_REGISTER_RECORD, 0, id_of(capture));
  }
}

void ZEP_RECURSIVE_VISITOR::postprocess_quendov_ir_fifo_userdes(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  const WUH_INTERFACE* wuh_iface = wuh_current_interface();
  ZEP_CHECK(wuh_iface, "wuh_iface");
  NRV_ENUM_TYPE<ZEP_RB_FIFO_MODE> rb_fifo_mode;
  ZEP_CHECK(wuh_iface->get_enum_data(gnr_node, ZEP_FIFO_MODE, &rb_fifo_mode),
            "wuh_iface->get_enum_data(gnr_node, WUH_ENUM_A_RB_FIFO_MODE, &rb_fifo_mode)");
  const DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  ZEP_CHECK(device != NULL, "device != NULL");
  const DEV_BASIC_INFO* device_basic_info = device->get_basic_info();
  ZEP_CHECK(device_basic_info != NULL, "device_basic_info != NULL");
  const int32_t device_family = device_basic_info->get_family_enum();

  ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
  ZEP_KALDO_RECORDS records(*this, gnr_node);
  switch (rb_fifo_mode.get_u32()) {
    case ZEP_FIFO_MODE_RX: {
      const int32_t w = required_width(wuh_iface, gnr_node);
      const bool soft_cdr = required_bool(
          wuh_iface, gnr_node, ZEP_FIFO_SOFT_CDR,
          "wuh_current_interface()->get_bool_data(gnr_node, WUH_BOOL_IR_FIFO_USERDES_A_ENABLE_SOFT_CDR, &soft_cdr)");
      if (soft_cdr) return;
      for (int32_t i = 0; i < w; ++i) {
        if (!zep_is_connected(s.oterm(ZEP_FIFO_RX_OUT, i))) continue;
        RBQ_NODE* reg = find_cell_node_by_name(gnr_node, zep_format("RX_OUTPUT_DFF_%d", i).c_str());
        ZEP_CHECK(reg != NULL, "output_reg_node != NULL");
        records.add(ZEP_LVDS_OUTPUT_RECORD, id_of(reg), 0, w, w - 1);
      }
      return;
    }
    case ZEP_FIFO_MODE_TX: {
      const int32_t w = required_width(wuh_iface, gnr_node);
      const bool bypass_serializer = required_bool(
          wuh_iface, gnr_node, ZEP_FIFO_BYPASS,
          "wuh_current_interface()->get_bool_data(gnr_node, WUH_BOOL_IR_FIFO_USERDES_A_RB_BYPASS_SERIALIZER, "
          "&bypass_serializer)");
      const bool is_used_as_outclk = required_bool(
          wuh_iface, gnr_node, ZEP_FIFO_TX_OUTCLK,
          "wuh_current_interface()->get_bool_data(gnr_node, WUH_BOOL_IR_FIFO_USERDES_A_RB_TX_OUTCLK, "
          "&is_used_as_outclk)");
      for (int32_t i = 0; i < w; ++i) {
        if (!ZEP_TORVEXV_BUILD_STEPS::is_used(s.iterm(ZEP_FIFO_DATA_IN, i))) continue;
        RBQ_NODE* reg = find_cell_node_by_name(gnr_node, zep_format("TX_INPUT_DFF_%d", i).c_str());
        ZEP_CHECK(reg != NULL, "input_reg_node != NULL");
        records.add(ZEP_LVDS_INPUT_RECORD, 0, id_of(reg), w - 1, w - 1);
      }
      if (!is_used_as_outclk && !bypass_serializer && !zep_do_not_false_path_lvds_input_and_output()) {
        RBQ_NODE* output = find_cell_node_by_name(gnr_node, "TX_OUTPUT_DFF");
        ZEP_CHECK(output != NULL, "output_reg_node");
        records.add(ZEP_LVDS_REGISTER_RECORD, id_of(output), 0);
      }
      if (device_family == ZEP_FIFO_BIT_SLIP_FAMILY) zep_record_lvds_tccs(m_netlist, gnr_node, true);
      return;
    }
    case ZEP_FIFO_MODE_BIT_SLIP: {
      if (device_family != ZEP_FIFO_BIT_SLIP_FAMILY) return;
      RBQ_NODE* bit_slip = find_cell_node_by_name(gnr_node, "BIT_SLIP_IN_DFF");
      ZEP_CHECK(bit_slip != NULL, "input_node != NULL");
      zep_mark_lvds_capture_register(bit_slip, gnr_node);
      if (zep_lvds_false_paths_capture(gnr_node, ZEP_FIFO_CLOCK_IN)) {
        records.add(ZEP_LVDS_REGISTER_RECORD, 0, id_of(bit_slip));
      }
      return;
    }
    default:
      return;
  }
}

void ZEP_RECURSIVE_VISITOR::postprocess_quendov_ir_fifo_userdes_clock(GNR_ATOM_NODE* gnr_node,
                                                                      GNR_ATOM_OTERM* original_oterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");
  ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
  RBQ_NODE* node = nullptr;
  for (const int32_t index : {0, 2}) {
    const GNR_ATOM_OTERM* oterm = s.oterm(ZEP_FIFO_JITTER_OUT, index);
    if (oterm != nullptr && (node = m_netlist->get_rbq_node_from_oterm(oterm)) != nullptr) break;
  }
  if (node == nullptr) return;
  GNR_ATOM_ITERM* clock = s.iterm(ZEP_FIFO_JITTER_CLOCK_IN);
  if (clock == nullptr) return;
  insert_iterm_jitter_for_node(node, clock, ZEP_FIFO_CLOCK_JITTER);
}

// ---------------------------------------------------------------------------------------------
// Clock-constraint hook

void ZEP_RECURSIVE_VISITOR::add_quendov_serdes_dpa_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  const int32_t j = cut_wuh_get_int_data(gnr_node, ZEP_DPA_FACTOR, 0);
  const bool dpa_clocking = cut_wuh_get_bool_data(gnr_node, ZEP_DPA_CLOCKING, false);
  if (dpa_mode(gnr_node) == ZEP_DPA_MODE_OFF || !dpa_clocking || update_rbq_only()) return;
  GNR_ATOM_ITERM* inclk_iterm = gnr_node->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(ZEP_DPA_CLOCK_IN), 0);
  ZEP_CHECK(inclk_iterm != NULL, "inclk_iterm != NULL");
  RBQ_NODE* inclk_node = get_rbq_node_from_iterm(inclk_iterm);
  ZEP_CHECK(inclk_node != NULL, "inclk_node != NULL");
  GNR_ATOM_OTERM* inclk_src_oterm = inclk_iterm->get_source();
  ZEP_CHECK(inclk_src_oterm != NULL, "inclk_src_oterm != NULL");
  // The older PLL DPA output divides the clock it drives by its own factor.
  static ZEP_ONCE_SWITCH s_use_division_factor{"zep_use_dpa_output_atom_clock_division_factor", true};
  int32_t f = 1;
  const GNR_ATOM_NODE* source_atom = inclk_src_oterm->get_my_node();
  if (s_use_division_factor.is_on() && source_atom != nullptr &&
      static_cast<int32_t>(source_atom->get_atom_type()) == ZEP_PLL_DPA_OUTPUT_ATOM) {
    f = cut_wuh_get_int_data(source_atom, ZEP_DPA_OUTPUT_DIVISION, 0);
  }
  set_pll_clock_info(inclk_node, dpa_clock_info(gnr_node, inclk_src_oterm, f * j));
}
