// The generation-five RAM block: the shared builder of the visit path (the RAM block steps the
// Kaldo and KDQ RAMs share, with the TorvexV register controls and input registers), and the
// post-process of a RAM built from the timing manager's arcs, which adds the arcs from the
// unregistered-output points to the upper half of the data outputs of wide configurations and,
// for netlist family 17, local-routing jitter on the data outputs.
#include <cstring>
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_port_id_sys.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"
#include "zep_torvexv_visitor.h"

namespace {

constexpr auto ZEP_NO_INPUT = DB_MAX_INPUT_PORT_TYPE;

// RAM modes and the flag of port A that the post-process reads.
constexpr int32_t ZEP_RAM_MODE_PORT_A_OUTPUT = 1;
constexpr int32_t ZEP_RAM_MODE_PORT_B_OUTPUT = 3;
constexpr int32_t ZEP_RAM_PORT_A_FLAG_80 = 80;
// Widths past this make a RAM without a routing element wide.
constexpr int32_t ZEP_RAM_WIDE_WIDTH = 20;

// Outputs and the buried points of the unregistered outputs.
constexpr int32_t ZEP_RAM_PORT_A_OUT = 41;
constexpr int32_t ZEP_RAM_PORT_B_OUT = 42;
constexpr int32_t ZEP_RAM_ECC_STATUS_OUT = 513;
constexpr int32_t ZEP_RAM_UNREG_A_LOW = 256;
constexpr int32_t ZEP_RAM_UNREG_A_HIGH = 257;
constexpr int32_t ZEP_RAM_UNREG_B_LOW = 258;
constexpr int32_t ZEP_RAM_UNREG_B_HIGH = 259;

// The atom parameters that name the clock of each port's output, and the jitter name.
constexpr unsigned ZEP_RAM_PORT_A_OUTPUT_CLOCK = 3477;
constexpr unsigned ZEP_RAM_PORT_B_OUTPUT_CLOCK = 3496;
constexpr int32_t ZEP_RAM_LOCAL_ROUTING_JITTER = 12;
constexpr uint32_t ZEP_JITTER_FAMILY = 17;

bool ram_flag(const GNR_ATOM_NODE* atom, int32_t port, int32_t flag) {
  return CUT_RAM_UTIL::ram_mode_is(atom, port, static_cast<GNR_RAM_FLAG_ENUM>(flag));
}

// The first arc of the list from buried point `from` to an output of type `to`, or null.
const GUMB_TIMING_EDGE_ARC* find_arc(const std::vector<GUMB_TIMING_EDGE_ARC>& arcs, int32_t from, int32_t to) {
  for (const GUMB_TIMING_EDGE_ARC& arc : arcs) {
    if (arc.src.direction == DB_PORT_DIRECTION_BURIED && arc.src.type == from &&
        arc.dst.direction == DB_PORT_DIRECTION_OUTPUT && arc.dst.type == to) {
      return &arc;
    }
  }
  return nullptr;
}

// The atom's arcs; a manager that cannot answer is the internal error "legal_gumb_call".
std::vector<GUMB_TIMING_EDGE_ARC> ram_arcs(GNR_ATOM_NODE* atom) {
  GUMB_MANAGER* manager = atom->get_timing_manager();
  ZEP_CHECK(manager != nullptr, "legal_gumb_call");
  std::vector<GUMB_TIMING_EDGE_ARC> arcs;
  manager->get_timing_edge_arcs(atom->get_id(), arcs);
  return arcs;
}

// The arc as an edge from its buried point to one output term: the output's node (existing, else
// a new combinational node) and the register of the buried point, then the edge unless one runs
// between them already; what cannot be made is a debug line naming the buried point.
void make_unregistered_output_edge(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* iname,
                                   const GUMB_TIMING_EDGE_ARC& arc, const float* delays, GNR_ATOM_OTERM* oterm,
                                   const char* tag) {
  RBQ_NODE* out_node = v.get_netlist()->get_rbq_node_from_oterm(oterm);
  if (out_node == nullptr) out_node = v.get_or_create_comb_node_for_oterm(oterm);
  DB_PORT_ID record;
  static_assert(sizeof(DB_PORT_ID) == sizeof(GUMB_ARC_PORT), "a port record is an arc end");
  std::memcpy(static_cast<void*>(&record), &arc.src, sizeof record);
  const auto buried_type = static_cast<DB_BURIED_PORT_TYPE>(arc.src.type);
  RBQ_NODE* buried_node = v.get_or_create_buried_reg_node(buried_type, arc.src.index, atom, iname, &record);
  RBQ_EDGE* edge = nullptr;
  if (buried_node != nullptr) {
    v.set_register_micro_delays_ex(buried_type, buried_node, atom, false);
    if (out_node != nullptr) {
      if (v.find_edge_between(buried_node, out_node) != nullptr) return;
      edge = v.connect_rbq_nodes_with_delay(v.get_segment(), atom, buried_node, out_node, DB_MAX_INPUT_PORT_TYPE);
      if (edge != nullptr) {
        const int32_t unateness = v.get_arc_unateness_buried(atom, buried_type, oterm->get_any_usage_as());
        v.set_rbq_delay_from_arc_values(atom, edge->get_delay(), delays, unateness);
        v.equalize_buried_clock_edge_delays(buried_type, edge, atom);
      }
    }
  }
  if (buried_node == nullptr || out_node == nullptr || edge == nullptr) {
    zep_debug("Buried to Output Port: %s to %s returned NULL", record.get_type_string(), tag);
  }
}

// Applies an arc (when there is one) to every connected output term the rule takes.
template <class TAKES>
void apply_arc(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* iname,
               const GUMB_TIMING_EDGE_ARC* arc, const char* tag, TAKES&& takes) {
  if (arc == nullptr) return;
  float delays[ZEP_ARC_DELAY_COUNT];
  std::memcpy(delays, arc->delays, sizeof delays);
  zep_fill_undefined_delay_corners(delays);
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (oterm == nullptr || !zep_is_connected(oterm)) continue;
    if (takes(static_cast<int32_t>(oterm->get_any_usage_as()), static_cast<int32_t>(oterm->get_index()))) {
      make_unregistered_output_edge(v, atom, iname, *arc, delays, oterm, tag);
    }
  }
}

// Local-routing jitter of the data outputs, from the clock term each port's output setting names.
void add_ram_output_jitter(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom) {
  NRV_ENUM_TYPE<GNR_RAM_FLAG_ENUM> setting_a;
  NRV_ENUM_TYPE<GNR_RAM_FLAG_ENUM> setting_b;
  if (WUH_INTERFACE* wuh = wuh_current_interface()) {
    wuh->get_enum_data(atom, ZEP_RAM_PORT_A_OUTPUT_CLOCK, &setting_a);
    wuh->get_enum_data(atom, ZEP_RAM_PORT_B_OUTPUT_CLOCK, &setting_b);
  }
  GNR_ATOM_ITERM* clocks[2] = {atom->get_input_term_by_type(DB_CLOCK0, 0), atom->get_input_term_by_type(DB_CLOCK1, 0)};
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (oterm == nullptr || !gnr_is_connected(oterm)) continue;
    const int32_t type = oterm->get_any_usage_as();
    if (type != ZEP_RAM_PORT_A_OUT && type != ZEP_RAM_PORT_B_OUT) continue;
    RBQ_NODE* rbq_node = v.get_netlist()->get_rbq_node_from_oterm(oterm);
    // Both ports stop here: the report never returns, so the port-B case, which would only end
    // the jitter step, ends the call as port A's does.
    ZEP_CHECK(rbq_node != NULL, "rbq_node != NULL");
    const uint32_t setting = type == ZEP_RAM_PORT_A_OUT ? setting_a.get_u32() : setting_b.get_u32();
    if (setting > 1) {
      ZEP_INTERNAL_ERROR(type == ZEP_RAM_PORT_A_OUT ? "Inavlid ram output dataa clock setting"
                                                    : "Inavlid ram output datab clock setting");
    }
    if (GNR_ATOM_ITERM* clock = clocks[setting]) {
      v.insert_iterm_jitter_for_node(rbq_node, clock, ZEP_RAM_LOCAL_ROUTING_JITTER);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Visit path

void ZEP_RECURSIVE_VISITOR::build_torvexv_ram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  zep_run_ram_block(*this, ZEP_TORVEXV_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge),
                    ZEP_RAM_TORVEXV);
}

void get_torvexv_ram_input_register_controls(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                             DB_INPUT_PORT_TYPE& dff_clock, DB_INPUT_PORT_TYPE& dff_clock_enable,
                                             DB_INPUT_PORT_TYPE& dff_clear) {
  dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, input_type);
  dff_clock_enable = CUT_RAM_UTIL::get_physical_port_clock_enable(atom, input_type);
  dff_clear = CUT_RAM_UTIL::get_physical_port_clear(atom, input_type);
  if (dff_clock == ZEP_NO_INPUT) {
    zep_debug("Warning: RAM registered input %s has no clock", atom->get_iport_type_name(input_type));
    ZEP_INTERNAL_ERROR("RAM registered input has no clock");
  }
  check_torvexv_ram_register_controls(dff_clock, dff_clock_enable, dff_clear);
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_torvexv_ram_observable_input_dffs(
    GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t input_index, DB_BURIED_PORT_TYPE register_type,
    DB_OUTPUT_PORT_TYPE observable_type, int32_t observable_index) {
  // The controls are read and checked whether or not the input is used.
  DB_INPUT_PORT_TYPE dff_clock = ZEP_NO_INPUT;
  DB_INPUT_PORT_TYPE dff_clock_enable = ZEP_NO_INPUT;
  DB_INPUT_PORT_TYPE dff_clear = ZEP_NO_INPUT;
  get_torvexv_ram_input_register_controls(atom, input_type, dff_clock, dff_clock_enable, dff_clear);
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  if (iterm == nullptr || !iterm->is_connected()) return nullptr;
  bool made = false;
  RBQ_NODE* reg =
      zep_torvexv_observable_input_register(*this, atom, input_index, register_type, observable_type, observable_index, &made);
  create_data_to_buried_edge(atom, reg, input_type, register_type, input_index);
  // A register that an earlier input bit made has its controls already.
  if (made) {
    if (dff_clock_enable != ZEP_NO_INPUT) create_data_to_buried_edge(atom, reg, dff_clock_enable, register_type, 0);
    create_clock_to_buried_edge(atom, reg, dff_clock, register_type, 0);
    if (dff_clear != ZEP_NO_INPUT) create_clear_edge(atom, reg, dff_clear, register_type, 0);
  }
  return reg;
}

// ---------------------------------------------------------------------------------------------
// Model-arc path

void ZEP_RECURSIVE_VISITOR::postprocess_torvexv_ram_bcm(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(this->m_netlist != NULL, "this->m_netlist != NULL");
  MZO_INSTANCE_NAME* iname = gnr_node->get_instance_name();
  ZEP_CHECK(iname != NULL, "iname != NULL");
  const bool bcm_flow_supported = zep_is_bcm_flow_supported(gnr_node);
  ZEP_CHECK(bcm_flow_supported, "bcm_flow_supported");

  const int32_t mode = CUT_RAM_UTIL::get_ram_mode(gnr_node);
  const bool port_a_flag_80 = ram_flag(gnr_node, GNR_RAM_PORT_A, ZEP_RAM_PORT_A_FLAG_80);
  const int32_t width_b = CUT_RAM_UTIL::get_data_width(gnr_node, GNR_RAM_PORT_B);
  const int32_t width_a = CUT_RAM_UTIL::get_data_width(gnr_node, GNR_RAM_PORT_A);
  // Wide: no routing element and either port wider than 20, for both modes.
  const bool wide =
      gnr_node->get_routing_element() == nullptr && (width_a > ZEP_RAM_WIDE_WIDTH || width_b > ZEP_RAM_WIDE_WIDTH);

  if (mode == ZEP_RAM_MODE_PORT_B_OUTPUT && (width_b == 32 || width_b == 40 || wide)) {
    const std::vector<GUMB_TIMING_EDGE_ARC> arcs = ram_arcs(gnr_node);
    const GUMB_TIMING_EDGE_ARC* arc = find_arc(arcs, ZEP_RAM_UNREG_B_HIGH, ZEP_RAM_PORT_B_OUT);
    if (arc == nullptr) arc = find_arc(arcs, ZEP_RAM_UNREG_B_LOW, ZEP_RAM_PORT_B_OUT);
    apply_arc(*this, gnr_node, iname, arc, "UNREG PORT B OUTPUT", [&](int32_t type, int32_t index) {
      if (type == ZEP_RAM_PORT_B_OUT) return index >= width_b / 2 || port_a_flag_80;
      return type == ZEP_RAM_ECC_STATUS_OUT;
    });
  } else if (mode == ZEP_RAM_MODE_PORT_A_OUTPUT && (width_a == 32 || width_a == 40 || wide)) {
    const std::vector<GUMB_TIMING_EDGE_ARC> arcs = ram_arcs(gnr_node);
    auto upper_half_of_a = [&](int32_t type, int32_t index) {
      return type == ZEP_RAM_PORT_A_OUT && index >= width_a / 2;
    };
    apply_arc(*this, gnr_node, iname, find_arc(arcs, ZEP_RAM_UNREG_A_HIGH, ZEP_RAM_PORT_A_OUT), "UNREG PORT A OUTPUT",
              upper_half_of_a);
    apply_arc(*this, gnr_node, iname, find_arc(arcs, ZEP_RAM_UNREG_A_LOW, ZEP_RAM_PORT_A_OUT), "UNREG PORT A OUTPUT",
              upper_half_of_a);
  }

  if (m_annotate_local_routing_jitter && m_family == ZEP_JITTER_FAMILY) add_ram_output_jitter(*this, gnr_node);
}
