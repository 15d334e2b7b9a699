// The Virn transceiver blocks (RX and TX PMA, calibration block, clock management unit), one
// pattern over a pair of port maps, and the port maps of the Virn transceiver blocks: for one
// term of a block, the buried register behind
// it and the input that clocks it (DB_MAX_BURIED_PORT_TYPE: no register; DB_MAX_INPUT_PORT_TYPE:
// no clock, an asynchronous port), and for an input the output term of the same atom that stands
// for its register or asynchronous input. The calibration-block and clock-management-unit output
// maps serve the other transceiver families' blocks too; the TX PCS input map is the Virn class's
// own.
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_fraction.h"
#include "jov_mem/jov_mem.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"
#include "zep_virn_visitor.h"

namespace {

// One row of a map: the term's port type, the register type, the clock port, and for an input
// map the output type of the term that stands for it (-1 for an output map).
struct ZEP_HSSI_PORT_ROW {
  int32_t port_type;
  int32_t register_type;
  int32_t clock_port;
  int32_t result_type;
};

// Where the result term is taken: at the input term's own index, or always at index 0.
enum ZEP_HSSI_RESULT_INDEX : uint8_t { ZEP_HSSI_RESULT_AT_TERM_INDEX, ZEP_HSSI_RESULT_AT_INDEX_0 };

constexpr int32_t ZEP_NO_CLOCK = DB_MAX_INPUT_PORT_TYPE;

constexpr ZEP_HSSI_PORT_ROW s_cal_block_outputs[] = {{231, 143, ZEP_NO_CLOCK, -1}};
constexpr ZEP_HSSI_PORT_ROW s_cal_block_inputs[] = {{502, 142, ZEP_NO_CLOCK, 4144}, {736, 144, ZEP_NO_CLOCK, 4145}};
constexpr ZEP_HSSI_PORT_ROW s_cmu_outputs[] = {{392, DB_OUTPUT_DFF, 459, -1}, {399, 24, 459, -1}};
constexpr ZEP_HSSI_PORT_ROW s_cmu_inputs[] = {
    {249, 144, ZEP_NO_CLOCK, 477}, {250, 144, ZEP_NO_CLOCK, 474}, {251, 144, ZEP_NO_CLOCK, 475},
    {450, DB_INPUT_DFF, 459, 856}, {451, 228, ZEP_NO_CLOCK, 479}, {456, 144, ZEP_NO_CLOCK, 476},
    {458, 144, ZEP_NO_CLOCK, 674},  {529, 97, ZEP_NO_CLOCK, 480},
};
constexpr ZEP_HSSI_PORT_ROW s_tx_pcs_inputs[] = {
    {19, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},  {223, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {472, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {484, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {485, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {566, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {470, 140, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {471, 141, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {477, 127, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {486, 142, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {711, 225, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {712, 226, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {713, 227, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {458, 144, ZEP_NO_CLOCK, 481},
    {473, 144, ZEP_NO_CLOCK, 956},              {474, 144, ZEP_NO_CLOCK, 466},
    {475, 144, ZEP_NO_CLOCK, 461},              {476, 144, ZEP_NO_CLOCK, 482},
    {510, 144, ZEP_NO_CLOCK, 854},              {865, 144, ZEP_NO_CLOCK, 4143},
    {880, 144, ZEP_NO_CLOCK, 4142},
};

template <size_t N>
const ZEP_HSSI_PORT_ROW* row_of(const ZEP_HSSI_PORT_ROW (&rows)[N], int32_t port_type) {
  for (const ZEP_HSSI_PORT_ROW& r : rows) {
    if (r.port_type == port_type) return &r;
  }
  return nullptr;
}

// An output map: the row of the term's port type, else no register and no clock.
template <size_t N>
void answer_output(const ZEP_HSSI_PORT_ROW (&rows)[N], const GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& register_type,
                   DB_INPUT_PORT_TYPE& clock_port) {
  ZEP_CHECK(oterm != nullptr, "oterm != NULL");
  const ZEP_HSSI_PORT_ROW* r = row_of(rows, oterm->get_any_usage_as());
  register_type = static_cast<DB_BURIED_PORT_TYPE>(r ? r->register_type : DB_MAX_BURIED_PORT_TYPE);
  clock_port = static_cast<DB_INPUT_PORT_TYPE>(r ? r->clock_port : DB_MAX_INPUT_PORT_TYPE);
}

// An input map: as an output map, and the result term of the row, which the atom must have.
template <size_t N>
void answer_input(const ZEP_HSSI_PORT_ROW (&rows)[N], ZEP_HSSI_RESULT_INDEX at, const GNR_ATOM_ITERM* iterm,
                  DB_BURIED_PORT_TYPE& register_type, DB_INPUT_PORT_TYPE& clock_port, GNR_ATOM_OTERM*& result_oterm) {
  ZEP_CHECK(iterm != nullptr, "iterm != NULL");
  const ZEP_HSSI_PORT_ROW* r = row_of(rows, iterm->get_any_usage_as());
  register_type = static_cast<DB_BURIED_PORT_TYPE>(r ? r->register_type : DB_MAX_BURIED_PORT_TYPE);
  clock_port = static_cast<DB_INPUT_PORT_TYPE>(r ? r->clock_port : DB_MAX_INPUT_PORT_TYPE);
  result_oterm = nullptr;
  if (r == nullptr) return;
  const int index = at == ZEP_HSSI_RESULT_AT_TERM_INDEX ? iterm->get_index() : 0;
  result_oterm = iterm->get_my_node()->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(r->result_type), index);
  ZEP_CHECK(result_oterm != NULL, "result_oterm != NULL");
}

// The PMA maps have no rows.
constexpr ZEP_HSSI_PORT_ROW s_no_rows[] = {{-1, DB_MAX_BURIED_PORT_TYPE, ZEP_NO_CLOCK, -1}};

}  // namespace

void ZEP_RECURSIVE_VISITOR::get_virn_cal_block_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                                   DB_BURIED_PORT_TYPE& register_type,
                                                                   DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cal_block_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_cal_block_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                              DB_BURIED_PORT_TYPE& register_type,
                                                              DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cal_block_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_cal_block_iterm_register_type(GNR_ATOM_ITERM* iterm,
                                                                   DB_BURIED_PORT_TYPE& register_type,
                                                                   DB_INPUT_PORT_TYPE& clock_port,
                                                                   GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_cal_block_inputs, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_RECURSIVE_VISITOR::get_virn_cmu_oterm_register_type(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& register_type,
                                                             DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cmu_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_cmu_oterm_register_type(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& register_type,
                                                        DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cmu_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_cmu_iterm_register_type(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& register_type,
                                                             DB_INPUT_PORT_TYPE& clock_port,
                                                             GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_cmu_inputs, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_no_rows, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_iterm_register_type(GNR_ATOM_ITERM* iterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port,
                                                                GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_no_rows, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_no_rows, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_iterm_register_type(GNR_ATOM_ITERM* iterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port,
                                                                GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_no_rows, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_VIRN_VISITOR::get_hssi_tx_pcs_iterm_register_type(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& register_type,
                                                           DB_INPUT_PORT_TYPE& clock_port,
                                                           GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_tx_pcs_inputs, ZEP_HSSI_RESULT_AT_INDEX_0, iterm, register_type, clock_port, result_oterm);
}

// ---------------------------------------------------------------------------------------------
// The transceiver block pattern

namespace {

using ZEP_HSSI_OTERM_MAP = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE&, DB_INPUT_PORT_TYPE&);
using ZEP_HSSI_ITERM_MAP = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_ITERM*, DB_BURIED_PORT_TYPE&, DB_INPUT_PORT_TYPE&,
                                                         GNR_ATOM_OTERM*&);
// A block's rule for an output without a register: answers false when it has none for the term
// (the term then gets a plain combinational node). `clock_tree_source`: the block's clock tree
// ends at a qualifying PLL (asked once per visit, by the blocks that need it).
using ZEP_HSSI_DIRECT_RULE = bool (*)(ZEP_KALDO_FRAME& frame, GNR_ATOM_OTERM* oterm, bool clock_tree_source);

struct ZEP_VIRN_HSSI_BLOCK {
  ZEP_HSSI_OTERM_MAP outputs;
  ZEP_HSSI_ITERM_MAP inputs;
  ZEP_HSSI_DIRECT_RULE direct;  // null: none
  bool asks_clock_tree_source;
  const char* unsupported_format;  // no node for the visited term: its port-type name and index
};

// Asynchronous terms: an auto-constraint record of kind 3 with 20000 and one of kind 4 with 0,
// under the atom's id.
constexpr uint32_t ZEP_HSSI_ASYNC_KINDS[2] = {3, 4};
constexpr int32_t ZEP_HSSI_ASYNC_VALUES[2] = {20000, 0};
constexpr DB_BURIED_PORT_TYPE ZEP_HSSI_MICRO_TYPE = static_cast<DB_BURIED_PORT_TYPE>(28);

// Holds a new record until the store has taken it.
struct ZEP_HSSI_RECORD_GUARD {
  RBQ_AUTO_CONSTRAINT_INFO* info;
  ~ZEP_HSSI_RECORD_GUARD() {
    if (info) mem_tracked_delete(info);
  }
};

// The edge form of an asynchronous input's records, kept on the node that stands for the input:
// the node carries the edge form's flag and the record its id in the edge field.
void add_node_as_edge_records(ZEP_RECURSIVE_VISITOR& v, RBQ_NODE* node, uint32_t key) {
  node->set_flag(RBQ_EDGE_FLAG_AUTO_CONSTRAINT);
  for (int k = 0; k < 2; ++k) {
    ZEP_HSSI_RECORD_GUARD guard{MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO)};
    ZEP_CHECK(guard.info != 0, "info != 0");
    guard.info->kind = ZEP_HSSI_ASYNC_KINDS[k];
    guard.info->gnr_kvs_delay_value = ZEP_HSSI_ASYNC_VALUES[k];
    guard.info->edge_id = static_cast<int32_t>(node->get_id());
    RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(v.get_netlist()->get_auto_constraint_info_mgr(), key, guard.info);
    guard.info = nullptr;
  }
}

void build_hssi_outputs(ZEP_KALDO_FRAME& frame, const ZEP_VIRN_HSSI_BLOCK& block, bool clock_tree_source) {
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  GNR_ATOM_NODE* atom = frame.atom();
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (oterm == nullptr || !zep_is_connected(oterm)) continue;
    DB_BURIED_PORT_TYPE reg_type = DB_MAX_BURIED_PORT_TYPE;
    DB_INPUT_PORT_TYPE clock_port = DB_MAX_INPUT_PORT_TYPE;
    (v.*block.outputs)(oterm, reg_type, clock_port);
    if (reg_type == DB_MAX_BURIED_PORT_TYPE) {
      if (block.direct == nullptr || !block.direct(frame, oterm, clock_tree_source)) {
        v.get_or_create_comb_node_for_oterm(oterm);
      }
    } else if (clock_port == DB_MAX_INPUT_PORT_TYPE) {
      RBQ_NODE* node = v.get_or_create_io_node(oterm);
      frame.check(node != NULL, "async_out_node != NULL");
      // The records of a full build stay through the update-only runs, which rebuild the node.
      if (!v.update_rbq_only()) {
        for (int k = 0; k < 2; ++k) {
          v.add_auto_constraint_info_for_node(node, ZEP_HSSI_ASYNC_KINDS[k], ZEP_HSSI_ASYNC_VALUES[k], atom->get_id());
        }
      }
    } else {
      RBQ_NODE* node = v.get_or_create_reg_node_for_oterm(oterm, nullptr);
      v.set_register_micro_delays(ZEP_HSSI_MICRO_TYPE, node, atom, false);
      v.set_cell_delay_on_fanout_edges(node, reg_type, oterm->get_any_usage_as(), atom, -1);
      v.create_clock_to_buried_edge(atom, node, clock_port, reg_type, 0);
    }
  }
}

void build_hssi_inputs(ZEP_KALDO_FRAME& frame, const ZEP_VIRN_HSSI_BLOCK& block) {
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  GNR_ATOM_NODE* atom = frame.atom();
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (iterm == nullptr || !zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
    DB_BURIED_PORT_TYPE reg_type = DB_MAX_BURIED_PORT_TYPE;
    DB_INPUT_PORT_TYPE clock_port = DB_MAX_INPUT_PORT_TYPE;
    GNR_ATOM_OTERM* result = nullptr;
    (v.*block.inputs)(iterm, reg_type, clock_port, result);
    if (result == nullptr) continue;
    RBQ_NODE* node = v.get_netlist()->get_rbq_node_from_oterm(result);
    const DB_INPUT_PORT_TYPE input_type = iterm->get_any_usage_as();
    if (clock_port == DB_MAX_INPUT_PORT_TYPE) {
      if (node == nullptr) {
        node = v.get_or_create_io_node(result);
        frame.check(node != NULL, "input_node != NULL");
        add_node_as_edge_records(v, node, atom->get_id());
      }
      v.create_data_edge_fixed_delay(0, atom, node, input_type, reg_type, iterm->get_index());
    } else {
      frame.check(reg_type != DB_MAX_BURIED_PORT_TYPE, "reg_type != ::DB_MAX_BURIED_PORT_TYPE");
      node = v.get_or_create_reg_node_for_oterm(result, nullptr);
      v.set_register_micro_delays(ZEP_HSSI_MICRO_TYPE, node, atom, false);
      v.create_clock_to_buried_edge(atom, node, clock_port, reg_type, 0);
      v.create_data_to_buried_edge(atom, node, input_type, reg_type, iterm->get_index());
    }
  }
}

// The TX PMA's clock tree is asked about only when refclk0in (3012) has a source: without one
// the tree has no source to end at, and the clock output's own check names the missing input.
constexpr DB_INPUT_PORT_TYPE ZEP_HSSI_REFCLK0IN = static_cast<DB_INPUT_PORT_TYPE>(3012);
bool has_driven_refclk(const GNR_ATOM_NODE* atom) {
  const GNR_ATOM_ITERM* refclk = atom->get_input_term_by_type(ZEP_HSSI_REFCLK0IN, 0);
  return refclk != nullptr && refclk->get_source() != nullptr;
}

void run_hssi_block(ZEP_KALDO_FRAME& frame, const ZEP_VIRN_HSSI_BLOCK& block) {
  frame.check_opening(ZEP_VIRN_SET_V);
  if (frame.should_build()) {
    const bool clock_tree_source = block.asks_clock_tree_source && has_driven_refclk(frame.atom()) &&
                                   frame.visitor().check_hssi_clock_tree_source(frame.atom());
    build_hssi_outputs(frame, block, clock_tree_source);
    build_hssi_inputs(frame, block);
  }
  if (frame.waiting_edge() == nullptr) return;
  GNR_ATOM_OTERM* oterm = frame.visited_term();
  if (frame.visited_node() == nullptr) {
    const std::string text = zep_format(block.unsupported_format, frame.atom()->get_oport_type_name(oterm->get_any_usage_as()),
                                        oterm->get_index());
    zep_debug("%s", text.c_str());
    frame.check(false, text.c_str());
  }
  frame.hand_over_required("oterm_node != NULL", "oterm_node->get_oterm() == original_oterm");
}

// The clock record of a transceiver clock output: the period of the clock behind `source_input`
// times `multiply`, half duty, a transceiver clock. Never in an update-only run.
void set_hssi_clock_info(ZEP_KALDO_FRAME& frame, RBQ_NODE* node, GNR_ATOM_ITERM* source_input, int32_t multiply) {
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = static_cast<int32_t>(frame.atom()->get_id());
  info.multiply_period_by = multiply;
  info.divide_period_by = 1;
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.is_transceiver_clock = true;
  info.link_to_source_oterm(source_input->get_source());
  frame.visitor().set_pll_clock_info(node, info);
}

unsigned uint_parameter(const GNR_ATOM_NODE* atom, unsigned id) {
  unsigned value = 0;
  if (const WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_uint_data(atom, id, &value);
  return value;
}
bool bool_parameter(const GNR_ATOM_NODE* atom, unsigned id) {
  bool value = false;
  if (const WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_bool_data(atom, id, &value);
  return value;
}

// The RX PMA's clock output: the receive clock, its input clock's period times half the
// deserialization width (parameter 120).
bool rx_pma_clock_output(ZEP_KALDO_FRAME& frame, GNR_ATOM_OTERM* oterm, bool) {
  if (oterm->get_any_usage_as() != DB_CLOCK_OUT) return false;
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(oterm);
  if (v.update_rbq_only()) return true;
  GNR_ATOM_ITERM* clock_in = frame.atom()->get_input_term_by_type(DB_CLOCK_IN, 0);
  frame.check(clock_in != nullptr, "Error: CLOCKIN of HSSI RX PMA is not connected!");
  set_hssi_clock_info(frame, node, clock_in, static_cast<int32_t>(uint_parameter(frame.atom(), 120) >> 1));
  return true;
}

// The TX PMA's clock output: a 0 ps clock edge from refclk0in (3012) when its clock tree ends at a
// qualifying PLL, and the clock of refclk0in.
bool tx_pma_clock_output(ZEP_KALDO_FRAME& frame, GNR_ATOM_OTERM* oterm, bool clock_tree_source) {
  if (oterm->get_any_usage_as() != DB_CLOCK_OUT) return false;
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(oterm);
  if (clock_tree_source) v.create_clock_input_edge_fixed_delay(0, frame.atom(), node, ZEP_HSSI_REFCLK0IN, DB_CLOCK_OUT, 0);
  if (v.update_rbq_only()) return true;
  GNR_ATOM_ITERM* refclk = frame.atom()->get_input_term_by_type(ZEP_HSSI_REFCLK0IN, 0);
  frame.check(refclk != nullptr, "Error: REFCLK0IN of HSSI TX PMA is not connected!");
  set_hssi_clock_info(frame, node, refclk, 1);
  return true;
}

// The CMU's outputs without registers: four fed by one input each at the output's index with
// 0 ps, and the two transmit clocks of txclk (233), output 398 doubled by parameter 279.
bool cmu_direct_output(ZEP_KALDO_FRAME& frame, GNR_ATOM_OTERM* oterm, bool) {
  static constexpr int32_t s_fed[][2] = {{226, 249}, {227, 250}, {229, 251}, {443, 458}};
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  GNR_ATOM_NODE* atom = frame.atom();
  const int32_t type = oterm->get_any_usage_as();
  for (const auto& f : s_fed) {
    if (f[0] != type) continue;
    RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(oterm);
    v.create_data_edge_fixed_delay_unate(0, atom, node, static_cast<DB_INPUT_PORT_TYPE>(f[1]), type, oterm->get_index(), 0);
    return true;
  }
  if (type != DB_CORECLK_OUT && type != DB_REFCLK_OUT) return false;
  RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(oterm);
  if (v.update_rbq_only()) return true;
  GNR_ATOM_ITERM* txclk = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(233), 0);
  frame.check(txclk != nullptr, "Error: TXCLK is not connected!");
  // Without parameter 279 the clock is not doubled.
  const bool doubled = bool_parameter(atom, 279) && type == DB_CORECLK_OUT;
  set_hssi_clock_info(frame, node, txclk, doubled ? 2 : 1);
  return true;
}

constexpr ZEP_VIRN_HSSI_BLOCK s_rx_pma = {&ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_oterm_register_type,
                                          &ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_iterm_register_type,
                                          rx_pma_clock_output, false, "ERROR: Unsupported RX PMA output type %s[%d]"};
constexpr ZEP_VIRN_HSSI_BLOCK s_tx_pma = {&ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_oterm_register_type,
                                          &ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_iterm_register_type,
                                          tx_pma_clock_output, true, "ERROR: Unsupported TX PMA output type %s[%d]"};
constexpr ZEP_VIRN_HSSI_BLOCK s_cal_block = {&ZEP_RECURSIVE_VISITOR::get_virn_cal_block_oterm_register_type,
                                             &ZEP_RECURSIVE_VISITOR::get_virn_cal_block_iterm_register_type, nullptr,
                                             false, "ERROR: Unsupported Calibration Block output type %s[%d]"};
constexpr ZEP_VIRN_HSSI_BLOCK s_cmu = {&ZEP_RECURSIVE_VISITOR::get_virn_cmu_oterm_register_type,
                                       &ZEP_RECURSIVE_VISITOR::get_virn_cmu_iterm_register_type, cmu_direct_output,
                                       false, "ERROR: Unsupported CMU output type %s[%d]"};

}  // namespace

#define ZEP_VIRN_HSSI_VISIT(visit, block)                                                                  \
  void ZEP_VIRN_VISITOR::visit(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,                   \
                               RBQ_EDGE* original_visitor_wex_edge) {                                     \
    ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);                     \
    run_hssi_block(frame, block);                                                                          \
  }
ZEP_VIRN_HSSI_VISIT(visit_virn_hssi_rx_pma, s_rx_pma)
ZEP_VIRN_HSSI_VISIT(visit_virn_hssi_tx_pma, s_tx_pma)
ZEP_VIRN_HSSI_VISIT(visit_virn_hssi_calibration_block, s_cal_block)
ZEP_VIRN_HSSI_VISIT(visit_virn_hssi_cmu, s_cmu)
#undef ZEP_VIRN_HSSI_VISIT
