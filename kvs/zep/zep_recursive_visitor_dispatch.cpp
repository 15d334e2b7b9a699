// Atom dispatch of ZEP_RECURSIVE_VISITOR: visit_atom sends each atom to the virtual-pin builder,
// to the model-arc flow (with the family post-processing after it) or to the visit operation of
// its atom type; also the pass-through test, the DSP bus-width query and a register-node builder.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "db_mzo/mzo_names.h"
#include "db_owq/db_owq.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_stack.h"

// Whether the atom timing manager models the atom (the model-arc flow builds it).
bool zep_is_bcm_flow_supported(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
  return gumb_manager->is_bcm_flow_supported(gnr_node);
}

std::string zep_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  text.resize(text.size() - 1);
  return text;
}

namespace {

// Atom bits the dispatcher tests.
constexpr int ZEP_ATOM_BIT_VIRTUAL_PIN = 41;
constexpr int ZEP_ATOM_BIT_DDIO_FIRST = 24;
constexpr int ZEP_ATOM_BIT_DDIO_LAST = 26;

// Calls a visit operation with the atom cast to the class the operation takes.
template <class ATOM>
void zep_call_visit(ZEP_RECURSIVE_VISITOR* visitor,
                    void (ZEP_RECURSIVE_VISITOR::*operation)(ATOM*, GNR_ATOM_OTERM*, RBQ_EDGE*),
                    GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  if constexpr (std::is_same_v<ATOM, GNR_ATOM_NODE>) {
    (visitor->*operation)(atom, oterm, edge);
  } else {
    (visitor->*operation)(atom->template cast_to_atom_type_T<ATOM>(), oterm, edge);
  }
}

// The visit operation in a slot of the operation table.
void zep_call_visit_slot(ZEP_RECURSIVE_VISITOR* visitor, uint32_t slot, GNR_ATOM_NODE* atom,
                         GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  switch (slot) {
#define ZEP_DISPATCH_VISIT(name)                                                   \
  case ZEP_OP_##name:                                                              \
    zep_call_visit(visitor, &ZEP_RECURSIVE_VISITOR::name, atom, oterm, edge);      \
    return;
#define ZEP_DISPATCH_EDGE(name)
#define ZEP_DISPATCH_LATER(name)
#define ZEP_DISPATCH_OWN(name)
#define ZEP_OP(slot, name, ret, params, body, signature) ZEP_DISPATCH_##body(name)
#include "zep_operations.def"
#undef ZEP_DISPATCH_VISIT
#undef ZEP_DISPATCH_EDGE
#undef ZEP_DISPATCH_LATER
#undef ZEP_DISPATCH_OWN
    // Routed operations that are not visit operations of the table.
    case ZEP_OP_build_opin_atom:
      visitor->build_opin_atom(atom, oterm, edge);
      return;
    case ZEP_OP_build_io_port_atom:
      visitor->build_io_port_atom(atom, oterm, edge);
      return;
    default:
      break;
  }
  ZEP_INTERNAL_ERROR("routed operation is not a visit operation");
}

// The warning printed before the visit of an atom type that still takes the old flow; null for
// the other types.
const char* zep_old_flow_warning(uint32_t atom_type) {
  switch (atom_type) {
    case 613: return "WARNING: GNR_ATOM_MERLOKV_FRACTIONAL_PLL_ENUM is using old dmf flow";
    case 615: return "WARNING: GNR_ATOM_MERLOKV_PLL_DLL_OUTPUT_ENUM is using old dmf flow";
    case 617: return "WARNING: GNR_ATOM_MERLOKV_PLL_EXTCLK_OUTPUT_ENUM is using old dmf flow";
    case 618: return "WARNING: GNR_ATOM_MERLOKV_PLL_LVDS_OUTPUT_ENUM is using old dmf flow";
    case 619: return "WARNING:  GNR_ATOM_MERLOKV_PLL_OUTPUT_COUNTER_ENUM is using old dmf flow";
    case 620: return "WARNING: GNR_ATOM_MERLOKV_PLL_RECONFIG_ENUM is using old dmf flow";
    case 621: return "WARNING: GNR_ATOM_MERLOKV_PLL_REFCLK_SELECT_ENUM is using old dmf flow";
    default: return nullptr;
  }
}

// ---- Family post-processing after the model-arc flow ----

// One row of the post-processing table by atom type.
enum ZEP_POSTPROCESS_KIND : uint8_t {
  ZEP_PP_NONE,         // nothing runs
  ZEP_PP_WITH_TERM,    // the operation with (atom, visited term)
  ZEP_PP_ATOM_ONLY,    // the operation with (atom)
  ZEP_PP_HSSI,         // postprocess_hssi_clock_uncertainty: a term is required
  ZEP_PP_IR_FIFO,      // postprocess_quendov_ir_fifo_userdes, then its clock step with the term
  ZEP_PP_CCNT_JITTER,  // add_quendov_pll_output_counter_jitter: only with counter jitter in family 17
};

// What the post-processing steps read of the visitor.
struct ZEP_POSTPROCESS_CONTEXT {
  ZEP_RECURSIVE_VISITOR* visitor;
  RBQ_NETLIST* netlist;
  uint32_t family;
  bool annotate_ccnt_jitter;
};

// A post-processor of (atom, visited output term).
using ZEP_POSTPROCESS_OP = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*);
// A post-processor of the atom alone.
using ZEP_POSTPROCESS_ATOM_OP = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*);

struct ZEP_POSTPROCESS_ROW {
  ZEP_POSTPROCESS_KIND kind;
  const char* name;
  bool collect;  // appended to m_clock_constraint_atoms
  ZEP_POSTPROCESS_OP op = nullptr;           // the operation of the rows that take the term
  ZEP_POSTPROCESS_ATOM_OP atom_op = nullptr;  // the operation of ZEP_PP_ATOM_ONLY rows
};

ZEP_POSTPROCESS_ROW zep_postprocess_row(uint32_t atom_type) {
  switch (atom_type) {
    case 191: case 377: return {ZEP_PP_WITH_TERM, "postprocess_v_ff", false, &ZEP_RECURSIVE_VISITOR::postprocess_v_ff};
    case 195:
      return {ZEP_PP_WITH_TERM, "postprocess_torvexv_clkctrl_fmax_cap", false,
              &ZEP_RECURSIVE_VISITOR::postprocess_torvexv_clkctrl_fmax_cap};
    case 203:
      return {ZEP_PP_WITH_TERM, "postprocess_torvexv_dll_phase_clock", false,
              &ZEP_RECURSIVE_VISITOR::postprocess_torvexv_dll_phase_clock};
    case 217:
      return {ZEP_PP_WITH_TERM, "postprocess_torvexv_code217", false, &ZEP_RECURSIVE_VISITOR::postprocess_torvexv_code217};
    case 218: case 401:
      return {ZEP_PP_WITH_TERM, "postprocess_clock_out_jitter", false, &ZEP_RECURSIVE_VISITOR::postprocess_clock_out_jitter};
    case 223:
      return {ZEP_PP_ATOM_ONLY, "postprocess_torvexv_lvds_rx", true, nullptr,
              &ZEP_RECURSIVE_VISITOR::postprocess_torvexv_lvds_rx};
    case 224:
      return {ZEP_PP_ATOM_ONLY, "postprocess_torvexv_lvds_tx", false, nullptr,
              &ZEP_RECURSIVE_VISITOR::postprocess_torvexv_lvds_tx};
    case 227: case 374:
      return {ZEP_PP_WITH_TERM, "postprocess_v_ddio_oe", false, &ZEP_RECURSIVE_VISITOR::postprocess_v_ddio_oe};
    case 228: case 375:
      return {ZEP_PP_WITH_TERM, "postprocess_v_ddio_out", false, &ZEP_RECURSIVE_VISITOR::postprocess_v_ddio_out};
    case 230:
      return {ZEP_PP_WITH_TERM, "postprocess_torvexv_ram_bcm", false, &ZEP_RECURSIVE_VISITOR::postprocess_torvexv_ram_bcm};
    case 235: case 756: case 762: case 766:
      return {ZEP_PP_HSSI, "postprocess_hssi_clock_uncertainty", false,
              &ZEP_RECURSIVE_VISITOR::postprocess_hssi_clock_uncertainty};
    case 746: case 761:
      return {ZEP_PP_HSSI, "postprocess_hssi_clock_uncertainty", true,
              &ZEP_RECURSIVE_VISITOR::postprocess_hssi_clock_uncertainty};
    case 378:
      return {ZEP_PP_WITH_TERM, "postprocess_quendov_lutram", false, &ZEP_RECURSIVE_VISITOR::postprocess_quendov_lutram};
    case 380:
      return {ZEP_PP_WITH_TERM, "postprocess_quendov_clkctrl", false, &ZEP_RECURSIVE_VISITOR::postprocess_quendov_clkctrl};
    case 385:
      return {ZEP_PP_ATOM_ONLY, "postprocess_quendov_serdes_dpa", true, nullptr,
              &ZEP_RECURSIVE_VISITOR::postprocess_quendov_serdes_dpa};
    case 390:
      return {ZEP_PP_WITH_TERM, "postprocess_quendov_dqs_delay_chain", false,
              &ZEP_RECURSIVE_VISITOR::postprocess_quendov_dqs_delay_chain};
    case 407:
      return {ZEP_PP_ATOM_ONLY, "postprocess_quendov_hssi_zubt", false, nullptr,
              &ZEP_RECURSIVE_VISITOR::postprocess_quendov_hssi_zubt};
    case 506: case 613: case 738:
      return {ZEP_PP_WITH_TERM, "postprocess_ffpll_fmax_cap", false, &ZEP_RECURSIVE_VISITOR::postprocess_ffpll_fmax_cap};
    case 553: return {ZEP_PP_IR_FIFO, "postprocess_quendov_ir_fifo_userdes", false};
    case 619:
      return {ZEP_PP_CCNT_JITTER, "add_quendov_pll_output_counter_jitter", false,
              &ZEP_RECURSIVE_VISITOR::add_quendov_pll_output_counter_jitter};
    case 507: case 535: case 536: case 544: case 739: case 740: case 742: case 743:
      return {ZEP_PP_NONE, nullptr, true};
    default: return {ZEP_PP_NONE, nullptr, false};
  }
}

}  // namespace

// Runs the post-processing of a modelled atom that the model-arc flow built and collects it for
// the clock-constraint pass where its type asks for it.
[[gnu::noinline]] static void zep_postprocess_built_atom(ZEP_POSTPROCESS_CONTEXT context,
                                       ZEP_ATOM_VECTOR& clock_constraint_atoms, GNR_ATOM_NODE* atom,
                                       GNR_ATOM_OTERM* original_oterm) {
  constexpr uint32_t ZEP_JITTER_FAMILY = 17;
  const ZEP_POSTPROCESS_ROW row = zep_postprocess_row(static_cast<uint32_t>(atom->get_atom_type()));
  switch (row.kind) {
    case ZEP_PP_NONE:
      break;
    case ZEP_PP_WITH_TERM:
      (context.visitor->*row.op)(atom, original_oterm);
      break;
    case ZEP_PP_CCNT_JITTER:
      if (context.annotate_ccnt_jitter && context.family == ZEP_JITTER_FAMILY) {
        (context.visitor->*row.op)(atom, original_oterm);
      }
      break;
    case ZEP_PP_ATOM_ONLY:
      (context.visitor->*row.atom_op)(atom);
      break;
    case ZEP_PP_HSSI:
      if (original_oterm == nullptr) {
        ZEP_INTERNAL_ERROR("HSSI Atom being postprocessed for clock uncertainty without setting an oterm");
      }
      (context.visitor->*row.op)(atom, original_oterm);
      break;
    case ZEP_PP_IR_FIFO:
      context.visitor->postprocess_quendov_ir_fifo_userdes(atom);
      context.visitor->postprocess_quendov_ir_fifo_userdes_clock(atom, original_oterm);
      break;
  }
  if (row.collect) clock_constraint_atoms.push_back(atom);
}

// The frames of visit_atom and the visit operations it calls are the machine stack of the walk,
// one set per chain level: the paths that few visits take live out of line, so that their
// locals do not enlarge every level.

// The rest of a visit, on a fresh stack segment.
[[gnu::noinline]] static void zep_visit_atom_on_fresh_segment(ZEP_RECURSIVE_VISITOR* visitor,
                                                              GNR_ATOM_NODE* atom,
                                                              GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  auto rest_of_visit = [=]() {
    visitor->ZEP_RECURSIVE_VISITOR::visit_atom(atom, original_oterm, original_visitor_wex_edge);
  };
  zep_run_on_fresh_stack_segment(rest_of_visit);
}

// An atom type without a visit operation or a default model.
[[noreturn, gnu::noinline, gnu::cold]] static void zep_report_unsupported_atom_type(GNR_ATOM_NODE* atom) {
  const std::string text = zep_format("Unsupported ATOM Type %d (type: %s) (id %d)",
                                      static_cast<int>(atom->get_atom_type()),
                                      OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type()),
                                      static_cast<int>(atom->get_id()));
  ZEP_INTERNAL_ERROR(text.c_str());
}

void ZEP_RECURSIVE_VISITOR::visit_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                       RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(atom != 0, "atom != 0");

  // A chain of atoms visited from its far end recurses once per atom (visit_iterm, visit_atom,
  // visit operation, visit_iterm, ...). Past a stack budget the rest of the chain continues on a
  // fresh stack segment: the same calls in the same order, so the same node and edge ids.
  ZEP_WALK_STACK_SCOPE stack_scope;
  if (stack_scope.needs_fresh_segment()) {
    zep_visit_atom_on_fresh_segment(this, atom, original_oterm, original_visitor_wex_edge);
    return;
  }

  // 1. Virtual pins.
  if (atom->bit_is_legal(ZEP_ATOM_BIT_VIRTUAL_PIN) && atom->test_bit(ZEP_ATOM_BIT_VIRTUAL_PIN)) {
    build_virtual_pin_atom(atom, original_oterm, original_visitor_wex_edge);
    return;
  }

  // 2. Atoms the atom timing manager models: the model-arc flow and nothing else.
  if (zep_is_bcm_flow_supported(atom)) {
    bool built = false;
    build_bcm_supported_atom(atom, original_oterm, original_visitor_wex_edge, built);
    if (built) {
      const ZEP_POSTPROCESS_CONTEXT context{this, m_netlist, m_family, m_annotate_ccnt_jitter};
      zep_postprocess_built_atom(context, m_clock_constraint_atoms, atom, original_oterm);
    }
    return;
  }

  // 3. By atom type.
  const uint32_t atom_type = static_cast<uint32_t>(atom->get_atom_type());
  const ZEP_ATOM_TYPE_ROUTE route = zep_route_of_atom_type(atom_type);
  switch (route.kind) {
    case ZEP_ROUTE_TO_VISIT: {
      uint32_t slot = route.slot;
      if (atom_type == 11) {
        for (int bit = ZEP_ATOM_BIT_DDIO_FIRST; bit <= ZEP_ATOM_BIT_DDIO_LAST; ++bit) {
          if (atom->test_bit(bit)) {
            slot = ZEP_OP_visit_bdl_ddio_io;
            break;
          }
        }
      }
      if (const char* warning = zep_old_flow_warning(atom_type)) zep_debug("%s", warning);
      zep_call_visit_slot(this, slot, atom, original_oterm, original_visitor_wex_edge);
      if (atom_type == 10 && original_visitor_wex_edge == nullptr) {
        zep_call_visit_slot(this, slot, atom, original_oterm, nullptr);
      }
      return;
    }
    case ZEP_ROUTE_TO_DEFAULT:
      visit_default(atom, original_oterm, original_visitor_wex_edge, route.default_delay_ps);
      return;
    case ZEP_ROUTE_TO_NONE:
      break;
  }
  zep_report_unsupported_atom_type(atom);
}

bool ZEP_RECURSIVE_VISITOR::is_pass_through_node(GNR_ATOM_NODE* atom) {
  static const bool s_dont_allow = cfg_is_on("zep_dont_allow_pass_through_nodes", false);
  if (s_dont_allow) return false;
  if (CUT_LCELL_UTIL::atom_is_wire_lut_used_for_routing(atom)) return true;
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  DEV_KZ_INFO* kz_info = device ? device->get_kz_info() : nullptr;
  if (kz_info == nullptr) return false;
  WUH_INTERFACE* wuh = wuh_current_interface();
  int kz_id = 0;
  if (wuh == nullptr || !wuh->get_int_data(atom, 191u, &kz_id)) return false;
  const int32_t record_type = kz_info->get_cell_record_type(kz_id);
  return record_type == 9 || record_type == 5 || record_type == 8;
}

void ZEP_RECURSIVE_VISITOR::print_atom_info(GNR_ATOM_NODE* atom) {
  if (!is_pass_through_node(atom)) return;
  RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom->get_id());
  if (cell != nullptr) {
    cell->set_pass_through(true);
    return;
  }
  // The name is the preferred output term's; an atom without one (or a term without a name)
  // is named by its own instance name so that the report itself cannot fail.
  const MZO_INSTANCE_NAME* iname = nullptr;
  if (GNR_ATOM_OTERM* preferred = atom->get_preferred_oterm()) iname = preferred->get_instance_name();
  if (iname == nullptr) iname = atom->get_instance_name();
  const char* name = iname ? iname->get_short_hpath() : "";
  const std::string text = zep_format("Atom Info:\n\tatom id %d\n\tatom name %s\n\tatom type %d\n",
                                      static_cast<int>(atom->get_id()), name,
                                      static_cast<int>(atom->get_atom_type()));
  zep_debug("%s", text.c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}

uint16_t ZEP_RECURSIVE_VISITOR::get_mac_output_port_width(GNR_ATOM_NODE* atom,
                                                          DB_OUTPUT_PORT_TYPE output_type) {
  const uint16_t width =
      static_cast<uint16_t>(CUT_MAC_UTIL::get_output_port_width(atom, output_type) & 0xFFFF);
  if (width == 0) return 0xFFFF;
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, width - 1);
  ZEP_CHECK(oterm != 0, "oterm != 0");
  if (oterm->has_fanout()) return static_cast<uint16_t>(width - 1);
  const uint16_t original = static_cast<uint16_t>(
      CUT_MAC_UTIL::get_output_port_original_width(atom, output_type) & 0xFFFF);
  // Bits below 0 do not exist: an original width above the width searches down to bit 0.
  int32_t lowest = static_cast<int32_t>(width) - static_cast<int32_t>(original);
  if (lowest < 0) lowest = 0;
  for (int32_t i = static_cast<int32_t>(width) - 2; i >= lowest; --i) {
    oterm = atom->get_output_term_by_type(output_type, i);
    ZEP_CHECK(oterm != 0, "oterm != 0");
    if (oterm->has_fanout()) return static_cast<uint16_t>(i);
  }
  return 0xFFFF;
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_node_for_oterm_by_type(GNR_ATOM_NODE* atom,
                                                               DB_OUTPUT_PORT_TYPE output_type,
                                                               int32_t index,
                                                               DB_BURIED_PORT_TYPE micro_delay_type) {
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, index);
  if (oterm == nullptr) return nullptr;
  RBQ_NODE* node = get_or_create_reg_node_for_oterm(oterm, nullptr);
  set_register_micro_delays(micro_delay_type, node, atom, false);
  return node;
}
