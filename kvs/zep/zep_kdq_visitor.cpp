// The KDQ visitor (families 7 and 50): its forwarders to the shared block handlers, and the
// shared block handlers written with the KDQ family that are not transceiver blocks: the LUT RAM,
// the RAM block (the Kaldo RAM's steps with the KDQ differences) and the KDQ PLL, the Kaldo PLL's
// steps with the KDQ policy (the device timing model taken once for the VCO jitter and every
// compensation query, the VCO jitter from the model's parameters, no scan-register clear,
// switches of its own, internal errors named after this file). The transceiver blocks are in
// zep_kdq_visitor_hssi.cpp.
#include "zep_kdq_visitor.h"

#include <source_location>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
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

// The KDQ LUT RAM's inputs: the registered ones with their register type and observable term,
// whether the register feeds the data output (under the feed-through flag), and the direct data
// input 36. Bit 1 of the bit vector leaves out the write registers of 19 and 35.
constexpr ZEP_LUTRAM_INPUT_ROW s_kdq_lutram_inputs[] = {
    {DB_CLOCK, ZEP_LUTRAM_INPUT::IGNORED, 0, 0, false},
    {35, ZEP_LUTRAM_INPUT::REGISTER, 148, 515, true},
    {535, ZEP_LUTRAM_INPUT::REGISTER, 146, 514, true},
    {19, ZEP_LUTRAM_INPUT::REGISTER, 145, 943, true},
    {DB_CLOCK_ENABLE, ZEP_LUTRAM_INPUT::REGISTER, 160, 879, false},
    {36, ZEP_LUTRAM_INPUT::DATA, 0, 0, false},
};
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

namespace {

// The input registers of the KDQ LUT RAM: those that feed the data output are connected to it
// when the block feeds through.
RBQ_NODE* create_kdq_lutram_input_register(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, RBQ_NODE* data_node,
                                           const ZEP_LUTRAM_INPUT_ROW& row, int32_t index, bool feed_through) {
  return visitor.create_lutram_observable_input_dffs(atom, row.feeds_output ? data_node : nullptr,
                                                     static_cast<DB_INPUT_PORT_TYPE>(row.input_type), index,
                                                     buried(row.buried_type), out(row.observable_type), 0,
                                                     row.feeds_output && feed_through);
}

// No output register: the registers feed the data output themselves.
constexpr ZEP_LUTRAM_VARIANT s_kdq_lutram{s_kdq_lutram_inputs, false, create_kdq_lutram_input_register};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_kdq_lutram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  zep_run_lutram(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), s_kdq_lutram);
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
