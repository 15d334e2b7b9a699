// ZEP_VIRN_VISITOR, the visitor of device families 14, 44 and 57: forwarders to shared block
// handlers (zep_virn_routing.def), bodies of its own for the logic cell, the register, the
// configuration blocks, IO, DDIO, clock control, DSP output and the transceiver blocks, and the
// TX PCS input-port map. The two configuration-block bodies that the Solkar class has as well
// are free functions here, so both classes run the same code.
#pragma once

#include <source_location>

#include "zep_kaldo_visitor.h"
#include "zep_recursive_visitor.h"

class ZEP_VIRN_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_VIRN_VISITOR() override;

#define ZEP_VIRN_VISIT_OVERRIDE(visit) \
  void visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#define ZEP_VIRN_FORWARD(visit, atom_type, handler) ZEP_VIRN_VISIT_OVERRIDE(visit)
#define ZEP_VIRN_OWN(visit, atom_type) ZEP_VIRN_VISIT_OVERRIDE(visit)
#define ZEP_VIRN_OWN_LATER(visit, atom_type) ZEP_VIRN_VISIT_OVERRIDE(visit)
#include "zep_virn_routing.def"
#undef ZEP_VIRN_VISIT_OVERRIDE

  // The TX PCS input-port map of the Virn transceivers (zep_virn_visitor_hssi.cpp).
  void get_hssi_tx_pcs_iterm_register_type(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& register_type,
                                           DB_INPUT_PORT_TYPE& clock_port, GNR_ATOM_OTERM*& result_oterm) override;
};

// The device database's delays with the Virn family's differences in the shared steps: a register
// without derating, with a preset edge for physical implementations 394 to 396, none for 390 and
// every other implementation invalid; an input buffer whose input edge must exist; the output
// buffer's pad built by the Virn pad operation; 0 ps pseudo-differential edges; no third DDIO
// output register; the DDIO output enable's edge from input 21 first, with buried type 159 in
// family 14. Internal errors name this family's file.
class ZEP_VIRN_DEVICE_DELAYS : public ZEP_KALDO_DEVICE_DELAYS {
 public:
  using ZEP_KALDO_DEVICE_DELAYS::ZEP_KALDO_DEVICE_DELAYS;
  const char* report_file(const char* step_file) override;
  bool ff_derates_micro_delays() override;
  ZEP_FF_PRESET ff_preset_of(int32_t phys_impl) override;
  bool io_ibuf_requires_input_edge() override;
  void visit_io_pad(GNR_ATOM_NODE* pad, GNR_ATOM_OTERM* pad_out) override;
  bool pseudo_diff_edges_are_zero_delay() override;
  bool ddio_out_may_have_third_register() override;
  int32_t ddio_oe_early_input_21_buried_type() override;
};

// The entry checks of the Virn core and transceiver operations.
inline constexpr ZEP_VISIT_OPENING ZEP_VIRN_SET_V = {{{ZEP_GIVEN_ATOM, "gnr_node != NULL"},
                                                     {ZEP_GIVEN_TERM, "original_oterm != NULL"},
                                                     {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
                                                    ZEP_BUILT_UNLESS_SHOULD_BUILD};

// The routing as data: one row per override, in the order of the base class's operations.
struct ZEP_VIRN_ROUTE {
  uint32_t atom_type;
  uint32_t visit_slot;
  uint32_t handler_slot;  // ZEP_OP_COUNT: a body of the class
  bool built;             // false: a body of the class that is not built yet
};
const ZEP_VIRN_ROUTE* zep_virn_routes();
uint32_t zep_virn_route_count();
// The row of an atom type, or null for a type the class does not route.
const ZEP_VIRN_ROUTE* zep_virn_route_of_atom_type(uint32_t atom_type);

// The JTAG block with the core TDO register, and the configuration block timed only at nCEO:
// the bodies of the Virn and Solkar classes' visit operations of atom types 137 and 127.
void zep_build_jtag_with_tdocore(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node,
                                 GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                                 std::source_location where = std::source_location::current());
void zep_build_nceo_config_block(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node,
                                 GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                                 std::source_location where = std::source_location::current());
