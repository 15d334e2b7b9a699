// The QuendoV DSP block: the generation-five DSP skeleton (zep_mac_block.h) over the QuendoV
// tables, and its companion operations (the clock maps, which outputs depend on which inputs,
// the register ports of each input and the modes whose outputs count as registered).
#include <iterator>
#include <string>

#include "db_owq/db_owq.h"
#include "zep_check.h"
#include "zep_mac_block.h"
#include "zep_recursive_visitor.h"

namespace {

// Data inputs in table order (the order in which output edges are made). In the systolic mode
// 406 and 3043 feed the register behind 253, 407, 3041 and (unregistered) 242 the one behind 254,
// 541 the one behind 255.
constexpr ZEP_MAC_INPUT s_quendov_mac_inputs[] = {
    {406, "ax_clock", 149, 140, 240, 0, 0, 0},
    {407, "ay_clock", 160, 141, 241, 1, 1, 1},
    {3041, "az_clock", 155, 4539, 242, 1, 1, 1},
    {408, "bx_clock", 153, 142, 243, -1, -1, -1},
    {409, "by_clock", 166, 143, 244, -1, -1, -1},
    {3362, "bz_clock", 190, 4591, 245, -1, -1, -1},
    {3043, "coef_sel_a_clock", 154, 4543, 246, 0, 0, 0},
    {3046, "coef_sel_b_clock", 148, 4542, 247, -1, -1, -1},
    {3196, "sub_clock", 162, 4540, 248, -1, -1, -1},
    {3045, "negate_clock", 151, 4545, 249, -1, -1, -1},
    {3195, "accumulate_clock", 161, 4544, 250, -1, -1, -1},
    {3194, "load_const_clock", 158, 4549, 251, -1, -1, -1},
    {242, "ay_clock", 160, 141, 241, -1, 1, 1},  // follows ay_clock; its parameter is read once
    {541, nullptr, 0, 4541, 255, -1, 2, 2},      // never registered
};
// The inputs that reach output 223.
constexpr int32_t s_quendov_mac_223_inputs[] = {407, 409, 242};
constexpr int32_t s_quendov_mac_outputs[] = {363, 364, 223, 800, 566};
// The operation modes whose outputs count as registered for the chain-out outputs.
constexpr int32_t s_quendov_mac_registered_modes[] = {4, 5, 7, 9};

constexpr ZEP_MAC_TABLES s_quendov_mac = {
    "Quendo V",
    s_quendov_mac_inputs,
    std::size(s_quendov_mac_inputs),
    12,
    s_quendov_mac_outputs,
    std::size(s_quendov_mac_outputs),
    {&ZEP_RECURSIVE_VISITOR::get_quendov_mac_input_clock, &ZEP_RECURSIVE_VISITOR::get_quendov_mac_output_clock,
     &ZEP_RECURSIVE_VISITOR::is_valid_quendov_mac_port, &ZEP_RECURSIVE_VISITOR::get_quendov_mac_register_output_port,
     &ZEP_RECURSIVE_VISITOR::get_quendov_mac_buried_port, &ZEP_RECURSIVE_VISITOR::test_quendov_mac_operation_mode},
    false,
    true,
};

template <class RANGE>
bool contains(const RANGE& range, int32_t value) {
  for (int32_t v : range) {
    if (v == value) return true;
  }
  return false;
}

[[noreturn]] void fail_text(const std::string& text) { ZEP_INTERNAL_ERROR(text.c_str()); }

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_quendov_mac(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_mac_block(*this, gnr_node, original_oterm, original_visitor_wex_edge, s_quendov_mac,
                      m_enable_dsp_ireg_oreg_ena_dffs);
}

void ZEP_RECURSIVE_VISITOR::get_quendov_mac_input_clock(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom,
                                                        int32_t /*operation_mode*/) {
  zep_read_mac_input_clocks(clock_map, atom, s_quendov_mac);
}

void ZEP_RECURSIVE_VISITOR::get_quendov_mac_output_clock(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom,
                                                         int32_t /*operation_mode*/) {
  zep_read_mac_output_clock(clock_map, atom, s_quendov_mac);
}

bool ZEP_RECURSIVE_VISITOR::is_valid_quendov_mac_port(DB_OUTPUT_PORT_TYPE output_type, DB_INPUT_PORT_TYPE input_type,
                                                      int32_t /*operation_mode*/) {
  if (input_type == DB_CLOCK || input_type == DB_CLEAR || input_type == DB_CLOCK_ENABLE) return false;
  switch (static_cast<int32_t>(output_type)) {
    case 363:
    case 364:
    case 800:
      return true;
    case 566:
      return false;
    case 223:
      if (zep_mac_input(s_quendov_mac, input_type) == nullptr) {
        fail_text(zep_format("Error: %s, is not valid input port for Quendo V MAC.",
                             OWQ_TRANSLATOR::get_debug_string_name(input_type)));
      }
      return contains(s_quendov_mac_223_inputs, input_type);
    default:
      fail_text(zep_format("Error: %s, is not valid output port for Quendo V MAC.",
                           OWQ_TRANSLATOR::get_debug_string_name(output_type)));
  }
}

DB_OUTPUT_PORT_TYPE ZEP_RECURSIVE_VISITOR::get_quendov_mac_register_output_port(DB_INPUT_PORT_TYPE input_type) {
  const ZEP_MAC_INPUT* row = zep_mac_input(s_quendov_mac, input_type);
  return static_cast<DB_OUTPUT_PORT_TYPE>(row != nullptr ? row->register_output : ::DB_MAX_OUTPUT_PORT_TYPE);
}

DB_BURIED_PORT_TYPE ZEP_RECURSIVE_VISITOR::get_quendov_mac_buried_port(DB_INPUT_PORT_TYPE input_type) {
  const ZEP_MAC_INPUT* row = zep_mac_input(s_quendov_mac, input_type);
  return static_cast<DB_BURIED_PORT_TYPE>(row != nullptr ? row->buried : ::DB_MAX_BURIED_PORT_TYPE);
}

bool ZEP_RECURSIVE_VISITOR::test_quendov_mac_operation_mode(int32_t operation_mode, int32_t /*sub_location*/) {
  return contains(s_quendov_mac_registered_modes, operation_mode);
}
