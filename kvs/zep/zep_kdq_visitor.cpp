// The KDQ visitor (families 7 and 50): its forwarders to the shared block handlers, and the
// shared block handlers written with the KDQ family that are not transceiver blocks: the LUT RAM,
// the RAM block (the Kaldo RAM's steps with the KDQ differences) and the KDQ PLL, the Kaldo PLL's
// steps with the KDQ policy (the device timing model taken once for the VCO jitter and every
// compensation query, the VCO jitter from the model's parameters, no scan-register clear,
// switches of its own, internal errors named after this file). The transceiver blocks are in
// zep_kdq_visitor_hssi.cpp.
#include "zep_kdq_visitor.h"

#include <source_location>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_bool_vector_sys.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"

// ---------------------------------------------------------------------------------------------
// The class

ZEP_KDQ_VISITOR::~ZEP_KDQ_VISITOR() = default;

ZEP_RECURSIVE_VISITOR* zep_make_kdq_visitor(ZEP_CALL_ARGS* args) { return zep_make_visitor<ZEP_KDQ_VISITOR>(args); }

#define ZEP_KDQ_FORWARD(visit, atom_type, handler)                                                      \
  void ZEP_KDQ_VISITOR::visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,                      \
                              RBQ_EDGE* original_visitor_wex_edge) {                                    \
    handler(atom, original_oterm, original_visitor_wex_edge);                                           \
  }
#include "zep_kdq_routing.def"

void ZEP_KDQ_VISITOR::visit_atom_type_45(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {
  ZEP_INTERNAL_ERROR("Should not have this block in this netlist!");
}

namespace {

struct ZEP_KDQ_ROUTE {
  uint32_t atom_type;
  uint32_t visit_slot;
  uint32_t handler_slot;
};

constexpr ZEP_KDQ_ROUTE s_kdq_routes[] = {
#define ZEP_KDQ_FORWARD(visit, atom_type, handler) {atom_type, ZEP_OP_##visit, ZEP_OP_##handler},
#include "zep_kdq_routing.def"
};

// Every row's atom type reaches its visit operation through the dispatcher's routing.
constexpr bool kdq_routes_match_dispatch() {
  for (const ZEP_KDQ_ROUTE& r : s_kdq_routes) {
    const ZEP_ATOM_TYPE_ROUTE d = zep_route_of_atom_type(r.atom_type);
    if (d.kind != ZEP_ROUTE_TO_VISIT || d.slot != r.visit_slot) return false;
  }
  return true;
}
static_assert(kdq_routes_match_dispatch(), "a row of zep_kdq_routing.def names a visit operation the "
                                           "dispatcher does not send its atom type to");

}  // namespace

uint32_t zep_kdq_handler_slot_of_atom_type(uint32_t atom_type) {
  for (const ZEP_KDQ_ROUTE& r : s_kdq_routes) {
    if (r.atom_type == atom_type) return r.handler_slot;
  }
  return ZEP_OP_COUNT;
}

uint32_t zep_kdq_forwarder_count() { return sizeof(s_kdq_routes) / sizeof(s_kdq_routes[0]); }

// ---------------------------------------------------------------------------------------------
// LUT RAM and RAM

namespace {

constexpr uint32_t ZEP_OBSERVABLE_REGISTER_FLAG = 0x20;
constexpr uint32_t ZEP_FALLING_EDGE_REGISTER_FLAG = 0x10;
constexpr auto ZEP_NO_INPUT = DB_MAX_INPUT_PORT_TYPE;

DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// The feed-through mode (enumerated parameter 29) and the bit vector (parameter 0) of a LUT RAM;
// bit 1 of the vector: the write registers (inputs 19 and 35) are not there.
constexpr unsigned ZEP_LUTRAM_FEED_THROUGH_MODE = 29;
constexpr unsigned ZEP_LUTRAM_BITS = 0;
constexpr uint32_t ZEP_LUTRAM_BIT_COUNT = 87;
constexpr uint32_t ZEP_LUTRAM_SKIP_WRITE_REGISTERS_BIT = 1;

// The KDQ LUT RAM's inputs: the registered ones with their register type and observable term,
// whether the register feeds the data output (under the feed-through flag), and the direct data
// input 36.
enum class ZEP_KDQ_LUTRAM_INPUT : uint8_t { IGNORED, REGISTER, DATA, UNSUPPORTED };
struct ZEP_KDQ_LUTRAM_INPUT_ROW {
  int32_t input_type;
  ZEP_KDQ_LUTRAM_INPUT treatment;
  int32_t buried_type;
  int32_t observable_type;
  bool feeds_output;
};
constexpr ZEP_KDQ_LUTRAM_INPUT_ROW s_kdq_lutram_inputs[] = {
    {DB_CLOCK, ZEP_KDQ_LUTRAM_INPUT::IGNORED, 0, 0, false},
    {35, ZEP_KDQ_LUTRAM_INPUT::REGISTER, 148, 515, true},
    {535, ZEP_KDQ_LUTRAM_INPUT::REGISTER, 146, 514, true},
    {19, ZEP_KDQ_LUTRAM_INPUT::REGISTER, 145, 943, true},
    {DB_CLOCK_ENABLE, ZEP_KDQ_LUTRAM_INPUT::REGISTER, 160, 879, false},
    {36, ZEP_KDQ_LUTRAM_INPUT::DATA, 0, 0, false},
};
ZEP_KDQ_LUTRAM_INPUT_ROW kdq_lutram_input_row(int32_t input_type) {
  for (const ZEP_KDQ_LUTRAM_INPUT_ROW& row : s_kdq_lutram_inputs) {
    if (row.input_type == input_type) return row;
  }
  return {input_type, ZEP_KDQ_LUTRAM_INPUT::UNSUPPORTED, 0, 0, false};
}
// The write-address inputs, whose edges take the delay of their index; with 19 also the inputs
// whose new registers are clocked on the falling edge.
bool is_indexed_delay_input(int32_t input_type) { return input_type == 35 || input_type == 535; }

}  // namespace

RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_lutram_observable_input_dffs(
    GNR_ATOM_NODE* atom, RBQ_NODE* data_out_node, DB_INPUT_PORT_TYPE input_type, int32_t input_index,
    DB_BURIED_PORT_TYPE register_type, DB_OUTPUT_PORT_TYPE observable_type, int32_t observable_index,
    bool connect_to_output) {
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  if (iterm == nullptr || !zep_is_connected(iterm)) return nullptr;
  bool is_new = false;
  RBQ_NODE* node = zep_observable_register(*this, atom, observable_type, observable_index, &is_new);
  set_register_micro_delays(register_type, node, atom, false);
  node->set_flag(ZEP_OBSERVABLE_REGISTER_FLAG);
  if (is_indexed_delay_input(input_type)) {
    create_data_to_buried_edge_indexed(atom, node, input_type, register_type, input_index);
  } else {
    create_data_to_buried_edge(atom, node, input_type, register_type, input_index);
  }
  if (!is_new) return node;
  if (is_indexed_delay_input(input_type) || input_type == 19) node->set_flag(ZEP_FALLING_EDGE_REGISTER_FLAG);
  create_clock_to_buried_edge(atom, node, DB_CLOCK, register_type, 0);
  if (connect_to_output) {
    create_buried_to_output_delay_edge(atom, node, data_out_node, register_type, DB_DATA_OUT, DB_MAX_INPUT_PORT_TYPE);
  }
  return node;
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_ram_observable_input_dffs(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                                                  int32_t input_index,
                                                                  DB_BURIED_PORT_TYPE register_type,
                                                                  DB_OUTPUT_PORT_TYPE observable_type,
                                                                  int32_t observable_index) {
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  DB_INPUT_PORT_TYPE dff_clock = ZEP_NO_INPUT;
  DB_INPUT_PORT_TYPE dff_clock_enable = ZEP_NO_INPUT;
  DB_INPUT_PORT_TYPE dff_clear = ZEP_NO_INPUT;
  get_ec_input_register_controls(atom, input_type, &dff_clock, &dff_clock_enable, &dff_clear);
  if (iterm == nullptr || !zep_is_connected(iterm)) return nullptr;
  bool is_new = false;
  RBQ_NODE* node = zep_observable_input_register(*this, atom, input_type, input_index, register_type, observable_type,
                                                 observable_index, &is_new);
  if (!is_new) return node;
  if (dff_clock_enable != ZEP_NO_INPUT) create_data_to_buried_edge(atom, node, dff_clock_enable, register_type, 0);
  create_clock_to_buried_edge(atom, node, dff_clock, register_type, 0);
  if (dff_clear != ZEP_NO_INPUT) create_clear_edge(atom, node, dff_clear, register_type, 0);
  return node;
}

void ZEP_RECURSIVE_VISITOR::build_kdq_lutram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge).check_entry(ZEP_KALDO_CHECKS_A);
  // The block has one data output of the visited term's type; the frame runs on it.
  GNR_ATOM_OTERM* oterm = gnr_node->get_output_term_by_type(original_oterm->get_any_usage_as(), 0);
  ZEP_CHECK(oterm != 0, "oterm != 0");
  ZEP_KALDO_FRAME frame(*this, gnr_node, oterm, original_visitor_wex_edge);
  if (frame.should_build_with_term()) {
    const DB_OUTPUT_PORT_TYPE otype = oterm->get_any_usage_as();
    ZEP_CHECK(otype == ::DB_DATA_OUT, "otype == ::DB_DATA_OUT");
    RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(new_node != NULL, "new_node != NULL");
    NRV_ENUM_TYPE<GNR_RAM_FEED_THROUGH_MODE_ENUM> feed_through_mode;
    NRV_BOOL_VECTOR bits;
    bits.reserve(ZEP_LUTRAM_BIT_COUNT);
    bits.set_size(ZEP_LUTRAM_BIT_COUNT);
    if (WUH_INTERFACE* wuh = wuh_current_interface()) {
      wuh->get_enum_data(gnr_node, ZEP_LUTRAM_FEED_THROUGH_MODE, &feed_through_mode);
      wuh->get_bitvec_data(gnr_node, ZEP_LUTRAM_BITS, &bits);
    }
    const uint32_t mode = feed_through_mode.get_u32();
    const bool feed_through = mode == 0 || mode == 1 || mode == 3;
    const bool skip_write_registers =
        bits.size() > ZEP_LUTRAM_SKIP_WRITE_REGISTERS_BIT && bits.test(ZEP_LUTRAM_SKIP_WRITE_REGISTERS_BIT);
    for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (!zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
      const DB_INPUT_PORT_TYPE type = iterm->get_any_usage_as();
      const int32_t index = iterm->get_index();
      if (skip_write_registers && (type == 19 || type == 35)) continue;
      const ZEP_KDQ_LUTRAM_INPUT_ROW row = kdq_lutram_input_row(type);
      switch (row.treatment) {
        case ZEP_KDQ_LUTRAM_INPUT::IGNORED:
          break;
        case ZEP_KDQ_LUTRAM_INPUT::DATA:
          create_data_to_output_edge_indexed(gnr_node, new_node, type, otype, index);
          break;
        case ZEP_KDQ_LUTRAM_INPUT::REGISTER:
          if (create_lutram_observable_input_dffs(gnr_node, row.feeds_output ? new_node : nullptr, type, index,
                                                  buried(row.buried_type), out(row.observable_type), 0,
                                                  row.feeds_output && feed_through) == nullptr) {
            const std::string text = zep_format("ERROR: Unknown LUTRAM input type %s", gnr_node->get_iport_type_name(type));
            zep_debug("%s", text.c_str());
            ZEP_INTERNAL_ERROR(text.c_str());
          }
          break;
        case ZEP_KDQ_LUTRAM_INPUT::UNSUPPORTED:
          zep_debug("Warning: Unsupported lutram input type %s[%d]", gnr_node->get_iport_type_name(type), index);
          ZEP_INTERNAL_ERROR("Unsupported lutram input type");
      }
    }
  }
  frame.hand_over();
}

void ZEP_RECURSIVE_VISITOR::build_kdq_ram_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  zep_run_ram_block(*this, ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge),
                    ZEP_RAM_KDQ);
}

// ---------------------------------------------------------------------------------------------
// The KDQ PLL

namespace {

class ZEP_KDQ_PLL_POLICY : public ZEP_KALDO_PLL_POLICY {
 public:
  using ZEP_KALDO_PLL_POLICY::ZEP_KALDO_PLL_POLICY;
  TIMING_MODEL_USE timing_model_use() const override { return MODEL_ONCE; }
  bool scan_register_has_clear() const override { return false; }
};

// The device database's delays, with the internal errors of the steps named after this file.
class ZEP_KDQ_DEVICE_DELAYS : public ZEP_KALDO_DEVICE_DELAYS {
 public:
  using ZEP_KALDO_DEVICE_DELAYS::ZEP_KALDO_DEVICE_DELAYS;
  const char* report_file(const char*) override { return std::source_location::current().file_name(); }
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_kdq_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  static ZEP_PLL_SWITCHES s_switches;
  ZEP_KDQ_PLL_POLICY policy(s_switches);
  ZEP_KDQ_DEVICE_DELAYS delays(*this);
  zep_run_kaldo_pll(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), policy, delays);
}
