// The TorvexIIGX transceiver atoms, built by the OSK visitor: the clock-producing blocks
// (reference-clock divider, CMU clock divider, CMU, CMU PLL), the pass-through block, and the
// transmitter and receiver, whose data ports sit behind buried registers of the atom.
//
// Every block follows one frame: the entry checks, the build test of the visited term's node
// (without the term), the block's connected output terms in the atom's order, an input pass where
// the block has one, and the hand-over of the waiting edge to the visited term's node, which must
// exist (else the block's unsupported-output text) and be bound to the term. A clock output is a
// combinational node whose clock record names its source output term and the factor between the
// source's period and its own; no record is made in the update-only modes. A port whose register
// is clocked through the core clock is a register node with a clock edge; a port clocked by the
// transceiver's internal clock is left untimed (a warning); asynchronous and observable ports
// are IO-port or combinational nodes.
#include <cstdint>
#include <iterator>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_clock_from_atom_generator.h"
#include "zep_osk_visitor.h"
#include "zep_osk_visitor_frame.h"

using namespace zep_osk;

namespace {

constexpr ZEP_VISIT_OPENING s_opening = opening("gnr_node != NULL", "original_oterm != NULL");

// Ports.
constexpr DB_INPUT_PORT_TYPE ZEP_CMU_REGISTER_CLOCK = IN(459);
constexpr DB_INPUT_PORT_TYPE ZEP_CMU_NAMED_REGISTER_INPUT = IN(450);
constexpr DB_INPUT_PORT_TYPE ZEP_CMU_DIVIDER_FROM_CMU = IN(452);
constexpr DB_INPUT_PORT_TYPE ZEP_RX_REGISTERED_INPUT = IN(494);
constexpr DB_OUTPUT_PORT_TYPE ZEP_REFCLK_DIVIDER_OUT = OUT(384);
constexpr DB_OUTPUT_PORT_TYPE ZEP_CMU_DIVIDER_393 = OUT(393);
constexpr DB_OUTPUT_PORT_TYPE ZEP_RX_REFCLK_PATH = OUT(440);
constexpr DB_OUTPUT_PORT_TYPE ZEP_RX_REGISTERED_INPUT_OBSERVABLE = OUT(455);
constexpr DB_BURIED_PORT_TYPE ZEP_CMU_NAMED_REGISTER = BUR(17);
constexpr DB_BURIED_PORT_TYPE ZEP_OBSERVABLE_INPUT = BUR(144);
constexpr DB_BURIED_PORT_TYPE ZEP_RX_REGISTERED_INPUT_REG = BUR(126);
// The register kind whose micro delays every transceiver register takes.
constexpr DB_BURIED_PORT_TYPE ZEP_MICRO_DELAY_KIND = BUR(28);
constexpr int32_t ZEP_BY_PROTOCOL = -1;  // a register type that the protocol parameter gives

// IO-port node flags written here.
constexpr uint32_t ZEP_FLAG_ASYNC_OUTPUT = 0x1;
constexpr uint32_t ZEP_FLAG_OBSERVABLE_INPUT = 0x2;

// Atom parameters.
constexpr unsigned ZEP_P_REFCLK_DOUBLES = 154;       // bool
constexpr unsigned ZEP_P_CMU_DIVIDER_DOUBLES = 155;  // bool
constexpr unsigned ZEP_P_CORECLK_DOUBLES = 156;      // bool
constexpr unsigned ZEP_P_CMU_DIVIDER = 193;          // int
constexpr unsigned ZEP_P_CMU_PLL_DIVIDER = 61;       // uint
constexpr unsigned ZEP_P_CMU_PLL_INCLK = 109;        // uint
constexpr unsigned ZEP_P_CMU_PLL_PERIOD = 12;        // indexed int
constexpr unsigned ZEP_P_TX_WR_CLK_MUX_SELECT = 50;  // enum
constexpr unsigned ZEP_P_TX_PROTOCOL = 24;           // enum
constexpr unsigned ZEP_P_SERIALIZER_CLK_SELECT = 51;  // enum
constexpr unsigned ZEP_P_REFCLK_SELECT = 49;         // enum
constexpr unsigned ZEP_P_CLOCK_DOUBLES = 57;         // bool
constexpr unsigned ZEP_P_SERIALIZER_DOUBLES = 171;   // bool
constexpr unsigned ZEP_P_SERIALIZER_FACTOR = 75;     // uint
constexpr unsigned ZEP_P_SERIALIZER_WIDTH = 121;     // uint, halved
constexpr unsigned ZEP_P_RX_CLK2_MUX_SELECT = 59;    // enum
constexpr unsigned ZEP_P_RX_CLOCK_MUX_SELECT = 60;   // enum
constexpr unsigned ZEP_P_RX_PROTOCOL = 52;           // enum
constexpr unsigned ZEP_P_RX_PERIOD = 119;            // uint

// Parameter reads: the "found" answer is not asked; an unread value keeps its start value.
WUH_INTERFACE* wuh() {
  WUH_INTERFACE* interface = wuh_current_interface();
  ZEP_CHECK(interface != NULL, "wuh_current_interface() != NULL");
  return interface;
}
bool read_bool(const GNR_ATOM_NODE* atom, unsigned id) {
  bool value = false;
  wuh()->get_bool_data(atom, id, &value);
  return value;
}
int32_t read_int(const GNR_ATOM_NODE* atom, unsigned id) {
  int value = 0;
  wuh()->get_int_data(atom, id, &value);
  return value;
}
uint32_t read_uint(const GNR_ATOM_NODE* atom, unsigned id) {
  unsigned value = 0;
  wuh()->get_uint_data(atom, id, &value);
  return value;
}
template <class E>
uint32_t read_enum(const GNR_ATOM_NODE* atom, unsigned id) {
  NRV_ENUM_TYPE<E> value;
  wuh()->get_enum_data(atom, id, &value);
  return value.get_u32();
}

// A factor times a parameter value, in 64 bits and then back to the record's width.
int32_t times(int32_t factor, int64_t value) { return static_cast<int32_t>(factor * value); }

// ---- The frame ----

// The entry checks; true when the block is to be built.
bool open_block(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm) {
  v->check_visit_entry(atom, original_oterm, s_opening);
  return v->should_build_node(v->get_netlist()->get_rbq_node_from_oterm(original_oterm), nullptr);
}

[[noreturn]] void unsupported_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, const char* block) {
  ZEP_OSK_ERROR("ERROR: Unsupported %s output type %s[%d]", block, atom->get_oport_type_name(oterm->get_any_usage_as()),
                static_cast<int>(oterm->get_index()));
}

void hand_over_block(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                     RBQ_EDGE* original_visitor_wex_edge, const char* block) {
  if (original_visitor_wex_edge == nullptr) return;
  RBQ_NODE* oterm_node = v->get_netlist()->get_rbq_node_from_oterm(original_oterm);
  if (oterm_node == nullptr) unsupported_output(atom, original_oterm, block);
  ZEP_CHECK(oterm_node->get_oterm() == original_oterm, "oterm_node->get_oterm() == original_oterm");
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

int32_t usage_of(const GNR_ATOM_OTERM* oterm) { return static_cast<int32_t>(oterm->get_any_usage_as()); }

// An IO-port node with its flag.
RBQ_NODE* io_port_node(ZEP_OSK_VISITOR* v, GNR_ATOM_OTERM* oterm, uint32_t flag, const char* missing_text) {
  RBQ_NODE* node = v->get_or_create_io_node(oterm);
  ZEP_CHECK(node != NULL, missing_text);
  node->set_flag(flag);
  return node;
}

// An output behind a register of the atom: the register node, its micro delays, its cell delay
// onto the fanout edges and its clock edge.
void build_registered_output(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                             DB_BURIED_PORT_TYPE reg_type, DB_INPUT_PORT_TYPE clock) {
  RBQ_NODE* reg = v->get_or_create_reg_node_for_oterm(oterm, nullptr);
  v->set_register_micro_delays(ZEP_MICRO_DELAY_KIND, reg, atom, false);
  v->set_cell_delay_on_fanout_edges(reg, reg_type, oterm->get_any_usage_as(), atom, -1);
  v->create_clock_to_buried_edge(atom, reg, clock, reg_type, 0);
}

// An output whose register is clocked by the transceiver's internal clock: untimed, a
// combinational node with the register's cell delay.
void build_internally_clocked_output(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                     DB_BURIED_PORT_TYPE reg_type, const char* warning) {
  zep_debug(warning, atom->get_oport_type_name(oterm->get_any_usage_as()));
  RBQ_NODE* node = v->get_or_create_comb_node_for_oterm(oterm);
  v->set_cell_delay_on_fanout_edges(node, reg_type, oterm->get_any_usage_as(), atom, -1);
}

// ---- Observable outputs of inputs ----

struct ZEP_OBSERVABLE {
  int32_t input;
  int32_t output;
  bool io_port;  // the observable output is an IO-port node (else a combinational node)
};

constexpr ZEP_OBSERVABLE s_cmu_observables[] = {{249, 477, true},  {250, 474, true},  {251, 475, true},
                                                {456, 476, true},  {458, 481, true},  {451, 479, false},
                                                {460, 478, false}, {529, 480, false}};
constexpr ZEP_OBSERVABLE s_tx_observables[] = {{474, 466, true}, {475, 461, true}, {476, 482, true}, {504, 469, true}};
constexpr ZEP_OBSERVABLE s_rx_observables[] = {
    {206, 458, true}, {218, 456, true}, {220, 471, true}, {221, 470, true}, {474, 466, true},  {475, 461, true},
    {488, 468, true}, {490, 457, true}, {491, 459, true}, {492, 460, true}, {493, 467, true},  {495, 463, true},
    {496, 462, true}, {497, 464, true}, {498, 465, true}, {504, 469, true}, {507, 472, true},  {455, 473, false},
    {494, 455, false}};

// The atom's output of the mapped type with the input's index; none for an input that is not
// usable or not in the table.
template <size_t N>
GNR_ATOM_OTERM* observable_of(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm, const ZEP_OBSERVABLE (&table)[N],
                              bool& io_port) {
  io_port = false;
  if (!is_usable(iterm)) return nullptr;
  for (const ZEP_OBSERVABLE& entry : table) {
    if (entry.input != static_cast<int32_t>(iterm->get_any_usage_as())) continue;
    GNR_ATOM_OTERM* observable_oterm = atom->get_output_term_by_type(OUT(entry.output), iterm->get_index());
    ZEP_CHECK(observable_oterm != NULL, "observable_oterm != NULL");
    io_port = entry.io_port;
    return observable_oterm;
  }
  return nullptr;
}

GNR_ATOM_OTERM* zep_torvexiigx_hssi_cmu_iterm_observable_oterm(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm,
                                                               bool& io_port) {
  return observable_of(atom, iterm, s_cmu_observables, io_port);
}
GNR_ATOM_OTERM* zep_torvexiigx_hssi_tx_iterm_observable_oterm(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm,
                                                              bool& io_port) {
  return observable_of(atom, iterm, s_tx_observables, io_port);
}
GNR_ATOM_OTERM* zep_torvexiigx_hssi_rx_iterm_observable_oterm(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm,
                                                              bool& io_port) {
  return observable_of(atom, iterm, s_rx_observables, io_port);
}

// An input seen at its observable output: that output's node and a data edge from the input
// into it with the buried type.
void build_observable_input(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm,
                            GNR_ATOM_OTERM* observable_oterm, bool io_port, DB_BURIED_PORT_TYPE buried_type) {
  RBQ_NODE* input_node = io_port ? v->get_or_create_io_node(observable_oterm)
                                 : v->get_or_create_comb_node_for_oterm(observable_oterm);
  ZEP_CHECK(input_node != NULL, "input_node != NULL");
  if (io_port) input_node->set_flag(ZEP_FLAG_OBSERVABLE_INPUT);
  v->create_data_to_buried_edge(atom, input_node, iterm->get_any_usage_as(), buried_type, iterm->get_index());
}

// ---- Buried registers of the transmitter and receiver ports ----

struct ZEP_PORT_REGISTER {
  int32_t port;
  int32_t reg_type;  // ZEP_BY_PROTOCOL: by the protocol parameter
  bool core_clocked;  // clocked through DB_CORE_CLK; else no clock port
};

constexpr ZEP_PORT_REGISTER s_tx_input_registers[] = {
    {19, ZEP_BY_PROTOCOL, true},  {223, ZEP_BY_PROTOCOL, true}, {472, ZEP_BY_PROTOCOL, true},
    {484, ZEP_BY_PROTOCOL, true}, {485, ZEP_BY_PROTOCOL, true}, {470, 140, true},
    {471, 141, true},             {477, 127, true},             {486, 142, true},
    {566, 112, true}};
constexpr ZEP_PORT_REGISTER s_rx_output_registers[] = {
    {3, ZEP_BY_PROTOCOL, true},   {186, ZEP_BY_PROTOCOL, true}, {187, ZEP_BY_PROTOCOL, true},
    {188, ZEP_BY_PROTOCOL, true}, {189, ZEP_BY_PROTOCOL, true}, {190, ZEP_BY_PROTOCOL, true},
    {207, ZEP_BY_PROTOCOL, true}, {424, ZEP_BY_PROTOCOL, true}, {425, ZEP_BY_PROTOCOL, true},
    {426, ZEP_BY_PROTOCOL, true}, {386, 138, true},             {387, 139, true},
    {418, 116, true},             {419, 135, true},             {420, 137, true},
    {421, 136, true},             {428, 134, true},             {546, 112, true},
    {414, 122, false},            {415, 123, false},            {416, 124, false},
    {417, 125, false},            {100, 143, false},            {205, 143, false},
    {206, 143, false},            {208, 143, false},            {209, 143, false},
    {410, 143, false},            {411, 143, false},            {412, 143, false},
    {413, 143, false},            {422, 143, false},            {423, 143, false},
    {430, 143, false}};

// The register type that a protocol value gives (2, 3: 112; 4: 134). `which` names the block
// and its parameter in the text of an unknown value.
DB_BURIED_PORT_TYPE protocol_register_type(const GNR_ATOM_NODE* atom, unsigned parameter, const char* which) {
  const uint32_t protocol = read_enum<GNR_CDR_MODE_ENUM>(atom, parameter);
  if (protocol == 2 || protocol == 3) return BUR(112);
  if (protocol == 4) return BUR(134);
  ZEP_OSK_ERROR("Unknown HSSI_%s value %d", which, static_cast<int>(protocol));
}

// A port's register type and clock port by the table (287 and 9662 for a port not listed).
template <size_t N>
void port_register_of(const GNR_ATOM_NODE* atom, int32_t port, const ZEP_PORT_REGISTER (&table)[N], unsigned protocol,
                      const char* which, DB_BURIED_PORT_TYPE& reg_type, DB_INPUT_PORT_TYPE& clock_port) {
  reg_type = ZEP_NO_REGISTER;
  clock_port = DB_MAX_INPUT_PORT_TYPE;
  for (const ZEP_PORT_REGISTER& entry : table) {
    if (entry.port != port) continue;
    reg_type = entry.reg_type == ZEP_BY_PROTOCOL ? protocol_register_type(atom, protocol, which) : BUR(entry.reg_type);
    if (entry.core_clocked) clock_port = DB_CORE_CLK;
    return;
  }
}

// A transmitter input's register type and clock port; an input that is missing, unconnected or
// without a source has none.
void zep_torvexiigx_hssi_tx_iterm_register_type(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                                DB_BURIED_PORT_TYPE& reg_type, DB_INPUT_PORT_TYPE& clock_port) {
  reg_type = ZEP_NO_REGISTER;
  clock_port = DB_MAX_INPUT_PORT_TYPE;
  if (!is_usable(iterm)) return;
  port_register_of(atom, static_cast<int32_t>(iterm->get_any_usage_as()), s_tx_input_registers, ZEP_P_TX_PROTOCOL,
                   "TX transmit_protocol", reg_type, clock_port);
}

// A receiver output's register type and clock port.
void zep_torvexiigx_hssi_rx_oterm_register_type(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                                DB_BURIED_PORT_TYPE& reg_type, DB_INPUT_PORT_TYPE& clock_port) {
  port_register_of(atom, static_cast<int32_t>(output_type), s_rx_output_registers, ZEP_P_RX_PROTOCOL,
                   "RX datapath_protocol", reg_type, clock_port);
}

// ---- Clock records ----

void link_source(RBQ_PLL_CLOCK_INFO& info, const GNR_ATOM_ITERM* iterm) {
  info.link_to_source_oterm(iterm ? iterm->get_source() : nullptr);
}

// What every transceiver clock record holds besides its source and factors; a factor of 0
// (a missing parameter) would give the clock no period.
void set_transceiver_clock_info(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, RBQ_NODE* node, RBQ_PLL_CLOCK_INFO& info) {
  info.m_atom_id = static_cast<int32_t>(atom->get_id());
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.is_transceiver_clock = true;
  ZEP_CHECK(info.multiply_period_by != 0, "pll_clk_info.multiply_period_by != 0");
  ZEP_CHECK(info.divide_period_by != 0, "pll_clk_info.divide_period_by != 0");
  v->set_pll_clock_info(node, info);
}

void set_refclk_divider_clock_info(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, RBQ_NODE* node, RBQ_EDGE* edge) {
  RBQ_PLL_CLOCK_INFO info;
  info.m_delay_value = atom->get_input_output_delay(DB_IN_CLK, ZEP_REFCLK_DIVIDER_OUT, true);
  GNR_ATOM_ITERM* inclk = nullptr;
  ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::get_primary_clock(
      atom->cast_to_atom_type_T<GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER>(), &inclk);
  link_source(info, inclk);
  info.divide_period_by = 1;
  info.multiply_period_by = read_bool(atom, ZEP_P_REFCLK_DOUBLES) ? 2 : 1;
  int32_t period = ZEP_ILLEGAL_DELAY;
  v->get_hssi_refclk_input_period(atom, atom->get_preferred_oterm(), info.multiply_period_by, period, 0);
  if (period != ZEP_ILLEGAL_DELAY) {
    info.add_in_clk_period(edge, period, BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
    zep_debug("Found pll.in_clk_period for torvexiigx_hssi_refclk_divider: %d", static_cast<int>(period));
  }
  set_transceiver_clock_info(v, atom, node, info);
}

void set_cmu_clock_divider_clock_info(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* current_oterm,
                                      RBQ_NODE* node) {
  RBQ_PLL_CLOCK_INFO info;
  GNR_ATOM_ITERM* inclk = nullptr;
  ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::get_primary_clock(
      atom->cast_to_atom_type_T<GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER>(), current_oterm, &inclk);
  link_source(info, inclk);
  info.divide_period_by = 1;
  info.multiply_period_by = current_oterm->is_used_as(DB_CORECLK_OUT) && read_bool(atom, ZEP_P_CORECLK_DOUBLES) ? 2 : 1;
  if (inclk != nullptr && inclk->is_used_as(ZEP_CMU_DIVIDER_FROM_CMU)) {
    // From the CMU: no further factor.
  } else if (inclk != nullptr && inclk->is_used_as(DB_CLOCK)) {
    info.multiply_period_by = times(info.multiply_period_by, read_int(atom, ZEP_P_CMU_DIVIDER));
    if (!current_oterm->is_used_as(ZEP_CMU_DIVIDER_393)) {
      ZEP_CHECK(current_oterm->is_used_as(::DB_CORECLK_OUT) || current_oterm->is_used_as(::DB_DIGITAL_REFCLK_OUT) ||
                    current_oterm->is_used_as(::DB_PCLKX8_OUT),
                "current_oterm->is_used_as(::DB_CORECLK_OUT) || current_oterm->is_used_as(::DB_DIGITAL_REFCLK_OUT) || "
                "current_oterm->is_used_as(::DB_PCLKX8_OUT)");
      if (read_bool(atom, ZEP_P_CMU_DIVIDER_DOUBLES)) info.multiply_period_by *= 2;
    }
  } else {
    ZEP_INTERNAL_ERROR("Unknown CMU clock divider input clock type");
  }
  set_transceiver_clock_info(v, atom, node, info);
}

void set_cmu_pll_clock_info(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, RBQ_NODE* node) {
  RBQ_PLL_CLOCK_INFO info;
  const uint16_t inclk_index = static_cast<uint16_t>(read_uint(atom, ZEP_P_CMU_PLL_INCLK));
  link_source(info, atom->get_input_term_by_type(DB_CLOCK, inclk_index));
  info.multiply_period_by = 1;
  info.divide_period_by = static_cast<int32_t>(read_uint(atom, ZEP_P_CMU_PLL_DIVIDER));
  set_transceiver_clock_info(v, atom, node, info);
}

// The transmitter's serializer factor by its serializer clock selection.
void apply_serializer_factor(const GNR_ATOM_NODE* atom, RBQ_PLL_CLOCK_INFO& info) {
  switch (read_enum<GNR_CDR_SERIALIZER_CLK_SELECT_ENUM>(atom, ZEP_P_SERIALIZER_CLK_SELECT)) {
    case 0:
      info.multiply_period_by = times(info.multiply_period_by, read_uint(atom, ZEP_P_SERIALIZER_FACTOR));
      info.multiply_period_by = times(info.multiply_period_by, read_uint(atom, ZEP_P_SERIALIZER_WIDTH) / 2);
      break;
    case 1:
    case 2:
      if (read_bool(atom, ZEP_P_SERIALIZER_DOUBLES)) info.multiply_period_by *= 2;
      break;
    default:
      ZEP_INTERNAL_ERROR("Unexpected serializer clock selection");
  }
}

void set_tx_clock_info(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* current_oterm, RBQ_NODE* node) {
  GNR_ATOM_ITERM* serializer = nullptr;
  ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_serializer_clock(atom->cast_to_atom_type_T<GNR_ATOM_TORVEXIIGX_HSSI_TX>(),
                                                    &serializer);
  const bool clock_out = current_oterm->is_used_as(DB_CLOCK_OUT);
  GNR_ATOM_ITERM* chosen = serializer;
  if (clock_out) {
    switch (read_enum<GNR_CDR_REFCLK_SELECT_ENUM>(atom, ZEP_P_REFCLK_SELECT)) {
      case 0:
        break;
      case 1:
        chosen = atom->get_input_term_by_type(DB_REF_CLK, 0);
        break;
      default:
        ZEP_INTERNAL_ERROR("Unknown refclk_select value for HSSI_TX");
    }
  } else {
    ZEP_CHECK(current_oterm->is_used_as(::DB_REFCLK_OUT), "current_oterm->is_used_as(::DB_REFCLK_OUT)");
  }
  RBQ_PLL_CLOCK_INFO info;
  link_source(info, chosen);
  info.divide_period_by = 1;
  info.multiply_period_by = 1;
  if (clock_out) {
    // Straight from the reference clock no serializer factor applies.
    if (!(chosen != nullptr && chosen->is_used_as(DB_REF_CLK))) apply_serializer_factor(atom, info);
    if (read_bool(atom, ZEP_P_CLOCK_DOUBLES)) info.multiply_period_by *= 2;
  } else {
    apply_serializer_factor(atom, info);
  }
  set_transceiver_clock_info(v, atom, node, info);
}

// A receiver clock output without a primary input clock takes its period from the atom, as the
// in-clock period of no edge; a clock output (DB_CLOCK_OUT) then adds that period again scaled by
// the record's factors, each step reading back the period last added.
void set_rx_clock_info(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* current_oterm, RBQ_NODE* node) {
  GNR_ATOM_ITERM* primary = nullptr;
  ZEP_TORVEXIIGX_HSSI_RX_UTIL::get_primary_clock(atom->cast_to_atom_type_T<GNR_ATOM_TORVEXIIGX_HSSI_RX>(),
                                                 current_oterm, &primary);
  RBQ_PLL_CLOCK_INFO info;
  if (primary == nullptr) {
    info.add_in_clk_period(nullptr, static_cast<int32_t>(read_uint(atom, ZEP_P_RX_PERIOD)),
                           BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
  } else {
    link_source(info, primary);
  }
  info.divide_period_by = 1;
  info.multiply_period_by = read_bool(atom, ZEP_P_CLOCK_DOUBLES) ? 2 : 1;
  if (primary == nullptr && current_oterm->is_used_as(DB_CLOCK_OUT)) {
    const int32_t period = info.get_in_clk_period(nullptr);
    info.add_in_clk_period(nullptr, times(info.multiply_period_by, period), BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
    const int32_t scaled = info.get_in_clk_period(nullptr);
    info.add_in_clk_period(nullptr, scaled / info.divide_period_by, BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
  }
  set_transceiver_clock_info(v, atom, node, info);
}

// ---- Transmitter ----

// The write side clocked from the core: the input register behind the observable output
// (43, 0), the registered inputs into it, the observable inputs, then the outputs.
void build_tx_core_clocked(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom) {
  GNR_ATOM_OTERM* observable_oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, 0);
  ZEP_CHECK(observable_oterm != NULL, "observable_oterm != NULL");
  const DB_BURIED_PORT_TYPE input_reg_type = protocol_register_type(atom, ZEP_P_TX_PROTOCOL, "TX transmit_protocol");
  RBQ_NODE* input_reg = v->get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
  v->set_register_micro_delays(ZEP_MICRO_DELAY_KIND, input_reg, atom, false);
  v->create_clock_to_buried_edge(atom, input_reg, DB_CORE_CLK, input_reg_type, 0);

  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    DB_BURIED_PORT_TYPE reg_type;
    DB_INPUT_PORT_TYPE clock_port;
    zep_torvexiigx_hssi_tx_iterm_register_type(atom, iterm, reg_type, clock_port);
    if (clock_port != DB_MAX_INPUT_PORT_TYPE) {
      v->create_data_to_buried_edge(atom, input_reg, iterm->get_any_usage_as(), reg_type, iterm->get_index());
      continue;
    }
    bool io_port = false;
    if (GNR_ATOM_OTERM* observable = zep_torvexiigx_hssi_tx_iterm_observable_oterm(atom, iterm, io_port))
      build_observable_input(v, atom, iterm, observable, io_port, ZEP_OBSERVABLE_INPUT);
  }

  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* current_oterm = *it;
    if (!zep_is_connected(current_oterm)) continue;
    ZEP_CHECK(current_oterm != observable_oterm, "current_oterm != observable_oterm");
    const int32_t usage = usage_of(current_oterm);
    if (usage == 386 || usage == 387) {
      build_registered_output(v, atom, current_oterm, BUR(usage == 386 ? 138 : 139), DB_CORE_CLK);
    } else if (ZEP_TORVEXIIGX_HSSI_TX_UTIL::is_clock_oterm(current_oterm)) {
      RBQ_NODE* node = v->get_or_create_comb_node_for_oterm(current_oterm);
      if (!v->update_rbq_only()) set_tx_clock_info(v, atom, current_oterm, node);
    } else {
      v->get_or_create_comb_node_for_oterm(current_oterm);
    }
  }
}

// The write side clocked by the internal clock: outputs only, none of them timed, no clock
// records and no input edges.
void build_tx_internally_clocked(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom) {
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* current_oterm = *it;
    if (!zep_is_connected(current_oterm)) continue;
    const int32_t usage = usage_of(current_oterm);
    if (usage == 386 || usage == 387) {
      build_internally_clocked_output(v, atom, current_oterm, BUR(usage == 386 ? 138 : 139),
                                      "Warning: %s input is clock by an internal clock and will not be timing analyzed");
      continue;
    }
    RBQ_NODE* out_node = v->get_or_create_comb_node_for_oterm(current_oterm);
    if (!ZEP_TORVEXIIGX_HSSI_TX_UTIL::is_clock_oterm(current_oterm)) ZEP_CHECK(out_node != NULL, "out_node != NULL");
  }
}

// ---- Receiver ----

// Whether the receiver's registers are clocked from the core: by its clock mux (enum 60) and,
// at 5, its second clock mux.
bool rx_core_clocking(const GNR_ATOM_NODE* atom) {
  const uint32_t clock_mux = read_enum<GNR_CDR_CLK_MUX_SELECT_ENUM>(atom, ZEP_P_RX_CLOCK_MUX_SELECT);
  const uint32_t clk2_mux = read_enum<GNR_CDR_CLK_MUX_SELECT_ENUM>(atom, ZEP_P_RX_CLK2_MUX_SELECT);
  if (clock_mux == 4 || (clock_mux == 5 && clk2_mux == 4)) return true;
  if (clock_mux == 5 && clk2_mux <= 2) return false;
  ZEP_OSK_ERROR("Unknown HSSI_RX clocking mode %d, %d", static_cast<int>(clock_mux), static_cast<int>(clk2_mux));
}

void build_rx_output(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* current_oterm, bool core_clocking) {
  DB_BURIED_PORT_TYPE reg_type;
  DB_INPUT_PORT_TYPE clock_port;
  zep_torvexiigx_hssi_rx_oterm_register_type(atom, current_oterm->get_any_usage_as(), reg_type, clock_port);
  if (clock_port == DB_CORE_CLK) {
    ZEP_CHECK(reg_type != ::DB_MAX_BURIED_PORT_TYPE, "reg_type != ::DB_MAX_BURIED_PORT_TYPE");
    if (core_clocking) {
      build_registered_output(v, atom, current_oterm, reg_type, DB_CORE_CLK);
    } else {
      build_internally_clocked_output(v, atom, current_oterm, reg_type,
                                      "Warning: %s output is clock by an internal clock and will not be timing analyzed");
    }
  } else if (reg_type != ZEP_NO_REGISTER) {
    io_port_node(v, current_oterm, ZEP_FLAG_ASYNC_OUTPUT, "async_out_node != NULL");
  } else if (current_oterm->get_any_usage_as() == ZEP_RX_REFCLK_PATH) {
    // The reference clock passes to this output; without a device delay for it, with none.
    RBQ_NODE* node = v->get_or_create_comb_node_for_oterm(current_oterm);
    const int32_t index = current_oterm->get_index();
    if (atom->get_input_output_delay(DB_REF_CLK, ZEP_RX_REFCLK_PATH, true) != ZEP_ILLEGAL_DELAY) {
      v->create_data_to_output_edge(atom, node, DB_REF_CLK, ZEP_RX_REFCLK_PATH, index);
    } else {
      v->create_data_edge_fixed_delay_unate(0, atom, node, DB_REF_CLK, ZEP_RX_REFCLK_PATH, index, RBQ_UNK_UNATE);
    }
  } else if (ZEP_TORVEXIIGX_HSSI_RX_UTIL::is_clock_oterm(current_oterm)) {
    RBQ_NODE* node = v->get_or_create_comb_node_for_oterm(current_oterm);
    if (!v->update_rbq_only()) set_rx_clock_info(v, atom, current_oterm, node);
  } else {
    v->get_or_create_comb_node_for_oterm(current_oterm);
  }
}

void build_rx_input(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm, bool core_clocking) {
  if (iterm != nullptr && iterm->is_used_as(ZEP_RX_REGISTERED_INPUT) && is_usable(iterm)) {
    GNR_ATOM_OTERM* observable_oterm =
        atom->get_output_term_by_type(ZEP_RX_REGISTERED_INPUT_OBSERVABLE, iterm->get_index());
    ZEP_CHECK(observable_oterm != NULL, "observable_oterm != NULL");
    RBQ_NODE* node = nullptr;
    if (core_clocking) {
      node = v->get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
      v->set_register_micro_delays(ZEP_MICRO_DELAY_KIND, node, atom, false);
    } else {
      node = io_port_node(v, observable_oterm, ZEP_FLAG_OBSERVABLE_INPUT, "input_node != NULL");
    }
    v->create_data_to_buried_edge(atom, node, iterm->get_any_usage_as(), ZEP_RX_REGISTERED_INPUT_REG,
                                  iterm->get_index());
    if (core_clocking) v->create_clock_to_buried_edge(atom, node, DB_CORE_CLK, ZEP_RX_REGISTERED_INPUT_REG, 0);
    return;
  }
  bool io_port = false;
  if (GNR_ATOM_OTERM* observable = zep_torvexiigx_hssi_rx_iterm_observable_oterm(atom, iterm, io_port))
    build_observable_input(v, atom, iterm, observable, io_port, ZEP_OBSERVABLE_INPUT);
}

// ---- CMU inputs ----

// The CMU inputs whose observable outputs take buried type 144; every other one takes 287.
bool is_cmu_observable_register_input(int32_t type) {
  static const int32_t s_types[] = {249, 250, 251, 456, 458, 460};
  for (int32_t t : s_types)
    if (t == type) return true;
  return false;
}

void build_cmu_input(ZEP_OSK_VISITOR* v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm) {
  const int32_t usage = static_cast<int32_t>(iterm->get_any_usage_as());
  if (usage == ZEP_CMU_NAMED_REGISTER_INPUT) {
    // A register of the atom named after the atom and the input.
    ZEP_CHECK(atom->get_instance_name() != NULL, "gnr_node->get_instance_name() != NULL");
    RBQ_NODE* reg = v->create_buried_reg_node(atom, atom->get_instance_name(),
                                              atom->get_iport_type_name(ZEP_CMU_NAMED_REGISTER_INPUT), false, false);
    v->set_register_micro_delays(ZEP_MICRO_DELAY_KIND, reg, atom, false);
    v->create_data_to_buried_edge(atom, reg, ZEP_CMU_NAMED_REGISTER_INPUT, ZEP_CMU_NAMED_REGISTER, iterm->get_index());
    v->create_clock_to_buried_edge(atom, reg, ZEP_CMU_REGISTER_CLOCK, ZEP_CMU_NAMED_REGISTER, 0);
    return;
  }
  const DB_BURIED_PORT_TYPE buried_type = is_cmu_observable_register_input(usage) ? ZEP_OBSERVABLE_INPUT : ZEP_NO_REGISTER;
  bool io_port = false;
  if (GNR_ATOM_OTERM* observable = zep_torvexiigx_hssi_cmu_iterm_observable_oterm(atom, iterm, io_port))
    build_observable_input(v, atom, iterm, observable, io_port, buried_type);
}

}  // namespace

// ======== The reference-clock search ========

bool ZEP_OSK_VISITOR::get_hssi_refclk_input_period(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                                   int32_t refclk_multiply_period_by, int32_t& period, int32_t depth) {
  if (!zep_is_connected(oterm)) return false;
  GNR_ATOM_ITERM* taken = nullptr;
  for (GNR_ATOM_ITERM* fanout : oterm->get_fanouts()) {
    GNR_ATOM_NODE* load = fanout->get_my_node();
    const int32_t type = static_cast<int32_t>(load->get_atom_type());
    if (type == GNR_ATOM_TORVEXIIGX_HSSI_CMU_PLL::ATOM_TYPE ||
        (type == GNR_ATOM_OSK_PLL::ATOM_TYPE && fanout->is_used_as(DB_CLOCK))) {
      taken = fanout;
      break;
    }
    // Through a clock-control block, two deep at most.
    if (type == 306 && depth < 2) {
      GNR_ATOM_OTERM* clock_out = load->get_output_term_by_type(DB_CLOCK_OUT, 0);
      if (zep_is_connected(clock_out) &&
          get_hssi_refclk_input_period(atom, clock_out, refclk_multiply_period_by, period, depth + 1))
        return true;
    }
  }
  if (taken == nullptr) return false;

  GNR_ATOM_NODE* pll = taken->get_my_node();
  switch (static_cast<int32_t>(pll->get_atom_type())) {
    case GNR_ATOM_OSK_PLL::ATOM_TYPE:
      period = pll->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>()->get_inclk_input_period(taken->get_index());
      break;
    case GNR_ATOM_TORVEXIIGX_HSSI_CMU_PLL::ATOM_TYPE: {
      int value = period;
      wuh()->get_indexed_int_data(pll, ZEP_P_CMU_PLL_PERIOD, taken->get_index(), &value);
      period = value;
      break;
    }
    default:
      ZEP_INTERNAL_ERROR("Unexpected atom type");
  }
  ZEP_CHECK(refclk_multiply_period_by > 0, "refclk_multiply_period_by > 0");
  // An illegal period (the PLL has none) stays illegal: divided it would pass for a period.
  if (period != ZEP_ILLEGAL_DELAY) period /= refclk_multiply_period_by;
  return true;
}

// ======== Clock blocks ========

void ZEP_OSK_VISITOR::visit_torvexiigx_hssi_refclk_divider(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                           RBQ_EDGE* original_visitor_wex_edge) {
  if (open_block(this, atom, original_oterm)) {
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* current_oterm = *it;
      if (!zep_is_connected(current_oterm)) continue;
      switch (usage_of(current_oterm)) {
        case ZEP_REFCLK_DIVIDER_OUT: {
          ZEP_CHECK(ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::is_clock_oterm(current_oterm),
                    "ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::is_clock_oterm(current_oterm)");
          RBQ_NODE* node = get_or_create_comb_node_for_oterm(current_oterm);
          RBQ_EDGE* edge = create_data_to_output_edge(atom, node, DB_IN_CLK, ZEP_REFCLK_DIVIDER_OUT, 0);
          if (!update_rbq_only()) set_refclk_divider_clock_info(this, atom, node, edge);
          break;
        }
        case 392:
          get_or_create_comb_node_for_oterm(current_oterm);
          break;
        default:
          unsupported_output(atom, current_oterm, "REFCLK_DIVIDER");
      }
    }
  }
  hand_over_block(this, atom, original_oterm, original_visitor_wex_edge, "REFCLK_DIVIDER");
}

// Its clock outputs are tied to their sources through their clock records alone: no input edges.
void ZEP_OSK_VISITOR::visit_torvexiigx_hssi_cmu_clock_divider(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  if (open_block(this, atom, original_oterm)) {
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* current_oterm = *it;
      if (!zep_is_connected(current_oterm)) continue;
      switch (usage_of(current_oterm)) {
        case 393:
        case DB_DIGITAL_REFCLK_OUT:
        case DB_PCLKX8_OUT:
        case DB_CORECLK_OUT: {
          ZEP_CHECK(ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::is_clock_oterm(current_oterm),
                    "ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::is_clock_oterm(current_oterm)");
          RBQ_NODE* node = get_or_create_comb_node_for_oterm(current_oterm);
          if (!update_rbq_only()) set_cmu_clock_divider_clock_info(this, atom, current_oterm, node);
          break;
        }
        case 394:
          ZEP_CHECK(!ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::is_clock_oterm(current_oterm),
                    "!ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::is_clock_oterm(current_oterm)");
          get_or_create_comb_node_for_oterm(current_oterm);
          break;
        case 223:
        case 392:
          get_or_create_comb_node_for_oterm(current_oterm);
          break;
        default:
          unsupported_output(atom, current_oterm, "CMU_CLK_DIVIDER");
      }
    }
  }
  hand_over_block(this, atom, original_oterm, original_visitor_wex_edge, "CMU_CLOCK_DIVIDER");
}

void ZEP_OSK_VISITOR::visit_torvexiigx_source(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_source_only_atom(this, atom, original_oterm, original_visitor_wex_edge, s_opening);
}

void ZEP_OSK_VISITOR::visit_torvexiigx_hssi_cmu(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  if (open_block(this, atom, original_oterm)) {
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* current_oterm = *it;
      if (!zep_is_connected(current_oterm)) continue;
      switch (usage_of(current_oterm)) {
        case 392:
          build_registered_output(this, atom, current_oterm, BUR(21), ZEP_CMU_REGISTER_CLOCK);
          break;
        case 399:
          build_registered_output(this, atom, current_oterm, BUR(24), ZEP_CMU_REGISTER_CLOCK);
          break;
        case 215:
        case 452:
          io_port_node(this, current_oterm, ZEP_FLAG_ASYNC_OUTPUT, "async_out_node != NULL");
          break;
        default:
          get_or_create_comb_node_for_oterm(current_oterm);
      }
    }
    for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
      if (is_usable(*it)) build_cmu_input(this, atom, *it);
    }
  }
  hand_over_block(this, atom, original_oterm, original_visitor_wex_edge, "CMU");
}

void ZEP_OSK_VISITOR::visit_torvexiigx_hssi_cmu_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  if (open_block(this, atom, original_oterm)) {
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* current_oterm = *it;
      if (!zep_is_connected(current_oterm)) continue;
      if (current_oterm->is_used_as(DB_CLOCK_OUT)) {
        RBQ_NODE* node = get_or_create_comb_node_for_oterm(current_oterm);
        if (!update_rbq_only()) set_cmu_pll_clock_info(this, atom, node);
      } else if (current_oterm->is_used_as(OUT(13))) {
        io_port_node(this, current_oterm, ZEP_FLAG_ASYNC_OUTPUT, "locked_node != NULL");
      } else if (current_oterm->is_used_as(OUT(392)) || current_oterm->is_used_as(OUT(454))) {
        get_or_create_comb_node_for_oterm(current_oterm);
      } else {
        unsupported_output(atom, current_oterm, "CMU_PLL");
      }
    }
  }
  hand_over_block(this, atom, original_oterm, original_visitor_wex_edge, "CMU_PLL");
}

// ======== Transmitter and receiver ========

void ZEP_OSK_VISITOR::visit_torvexiigx_hssi_tx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  if (open_block(this, atom, original_oterm)) {
    const uint32_t wr_clk_mux_select = read_enum<GNR_CDR_WR_CLK_MUX_SELECT_ENUM>(atom, ZEP_P_TX_WR_CLK_MUX_SELECT);
    if (wr_clk_mux_select == 1) {
      build_tx_core_clocked(this, atom);
    } else if (wr_clk_mux_select == 0) {
      build_tx_internally_clocked(this, atom);
    } else {
      ZEP_OSK_ERROR("Unknown HSSI_TX wr_clk_mux_select value %d", static_cast<int>(wr_clk_mux_select));
    }
  }
  hand_over_block(this, atom, original_oterm, original_visitor_wex_edge, "HSSI_TX");
}

void ZEP_OSK_VISITOR::visit_torvexiigx_hssi_rx(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  if (open_block(this, atom, original_oterm)) {
    const bool core_clocking = rx_core_clocking(atom);
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      if (zep_is_connected(*it)) build_rx_output(this, atom, *it, core_clocking);
    }
    for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) build_rx_input(this, atom, *it, core_clocking);
  }
  hand_over_block(this, atom, original_oterm, original_visitor_wex_edge, "HSSI_RX");
}
