// The Prevan visitor (family 30): its routing of the Prevan atom types, the physical-atom visits
// (through a logical atom of the mapper, or with nodes of their own), the timing start point and
// the logic cells, latches and registers timed from the Prevan timing models.
//
// A mapped physical atom is visited through a logical atom that lives for that one visit: the
// mapper's logical atom shares the physical atom's term objects, so whatever the logical visit
// hands to the walk (queued input terms, waiting edges) stays valid after the logical atom is
// freed, and a scoped owner frees it also when the visit stops with an internal error.
#include "zep_prevan_visitor.h"

#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "db_mzo/mzo_names.h"
#include "jov_msg/jov_msg.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"

namespace {

constexpr DB_INPUT_PORT_TYPE IN(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE OUT(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }

constexpr DB_BURIED_PORT_TYPE ZEP_PREVAN_FF = static_cast<DB_BURIED_PORT_TYPE>(28);
constexpr uint32_t ZEP_FLAG_INVERTED_CLOCK = 0x10;
constexpr uint32_t ZEP_FLAG_REGISTER = 0x8000;
constexpr uint32_t ZEP_FLAG_LATCH = 0x10000;
// The cell-id parameter of a LUT cell and the record type of a latch.
constexpr unsigned ZEP_PARAM_KZ_ID = 191;
constexpr int32_t ZEP_KZ_LATCH = 7;
// The Prevan timing model's kind of cell delay.
constexpr int32_t ZEP_MDV_CELL_DELAYS = 2;

// The opening of the logic cells and the register: atom, visited term, timing netlist, and the
// build test without the term.
constexpr ZEP_VISIT_OPENING s_cell_opening = {
    {{ZEP_GIVEN_ATOM, "gnr_node != 0"}, {ZEP_GIVEN_TERM, "oterm != 0"}, {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
    ZEP_BUILT_UNLESS_SHOULD_BUILD};

// A fatal error whose text carries values: printed through the debug print, then reported.
[[noreturn]] void report_formatted(const std::string& text, const char* file, int line) {
  zep_debug("%s", text.c_str());
  MSG_INTERNAL_ERROR::report(text.c_str(), "ZEP", file, line);
}
#define ZEP_PREVAN_ERROR(...) report_formatted(zep_format(__VA_ARGS__), __FILE__, __LINE__)

// Used, and driven.
bool has_used_source(const GNR_ATOM_ITERM* iterm) { return zep_is_connected(iterm) && iterm->get_source() != nullptr; }

// The logical atom of one mapped visit: freed when the visit ends, however it ends.
class ZEP_LOGICAL_ATOM {
 public:
  ZEP_LOGICAL_ATOM(GNR_ATOM_NODE* physical, MEM_SEGMENT* segment)
      : m_physical(physical), m_logical(MDV_MAPPER::create_logical_atom(physical, segment)) {}
  ~ZEP_LOGICAL_ATOM() { MDV_MAPPER::delete_logical_atom(m_physical, m_logical); }
  ZEP_LOGICAL_ATOM(const ZEP_LOGICAL_ATOM&) = delete;
  ZEP_LOGICAL_ATOM& operator=(const ZEP_LOGICAL_ATOM&) = delete;
  // The logical atom when it is of the type, else null.
  GNR_ATOM_NODE* of_type(int32_t logical_type) const {
    return m_logical && static_cast<int32_t>(m_logical->get_atom_type()) == logical_type ? m_logical : nullptr;
  }

 private:
  GNR_ATOM_NODE* m_physical;
  GNR_ATOM_NODE* m_logical;
};

// The waiting edge of a visit that builds nothing for the visited term goes, with the debug
// line that names the term: no edge stays without a source.
void drop_waiting_edge(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  if (edge == nullptr) return;
  if (oterm == nullptr) {
    visitor.get_netlist()->delete_edge(edge);
    return;
  }
  ZEP_KALDO_FRAME(visitor, atom, oterm, edge).end_early();
}

}  // namespace

ZEP_PREVAN_VISITOR::~ZEP_PREVAN_VISITOR() = default;

ZEP_RECURSIVE_VISITOR* zep_make_prevan_visitor(ZEP_CALL_ARGS* args) { return zep_make_visitor<ZEP_PREVAN_VISITOR>(args); }

// ======== Forwarders and the visits of other Prevan parts ========

void ZEP_PREVAN_VISITOR::visit_prevan_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  forward_to_jtag_ela(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_PREVAN_VISITOR::visit_prevan_dll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  forward_to_dll(atom, original_oterm, original_visitor_wex_edge);
}

// ======== Physical atoms through their logical atom ========

void ZEP_PREVAN_VISITOR::visit_mapped(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                      RBQ_EDGE* original_visitor_wex_edge, int32_t logical_type, VISIT visit) {
  if (!atom->get_instance_name()) return drop_waiting_edge(*this, atom, original_oterm, original_visitor_wex_edge);
  const ZEP_LOGICAL_ATOM logical(atom, m_segment);
  GNR_ATOM_NODE* logical_node = logical.of_type(logical_type);
  ZEP_CHECK(logical_node != NULL, "logical_node != NULL");
  (this->*visit)(logical_node, original_oterm, original_visitor_wex_edge);
}

void ZEP_PREVAN_VISITOR::visit_prevan_physical_reg(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  visit_mapped(atom, original_oterm, original_visitor_wex_edge, 328, &ZEP_PREVAN_VISITOR::visit_prevan_ff);
}

void ZEP_PREVAN_VISITOR::visit_prevan_physical_lcell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  visit_mapped(atom, original_oterm, original_visitor_wex_edge, 326, &ZEP_PREVAN_VISITOR::visit_prevan_lcell_comb);
}

void ZEP_PREVAN_VISITOR::visit_prevan_physical_comb_cell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  visit_mapped(atom, original_oterm, original_visitor_wex_edge, 327, &ZEP_PREVAN_VISITOR::visit_prevan_comb_cell);
}

void ZEP_PREVAN_VISITOR::visit_prevan_physical_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                       RBQ_EDGE* original_visitor_wex_edge) {
  visit_mapped(atom, original_oterm, original_visitor_wex_edge, 343, &ZEP_PREVAN_VISITOR::visit_prevan_clkctrl);
}

void ZEP_PREVAN_VISITOR::visit_prevan_physical_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  if (!atom->get_instance_name()) return drop_waiting_edge(*this, atom, original_oterm, original_visitor_wex_edge);
  GNR_ATOM_OTERM* term_17 = atom->get_output_term_by_type(OUT(17), 0);
  GNR_ATOM_OTERM* term_16 = atom->get_output_term_by_type(OUT(16), 0);
  const size_t fanout_16 = term_16 ? term_16->get_number_of_fanout() : 0;
  const ZEP_LOGICAL_ATOM logical(atom, m_segment);
  GNR_ATOM_NODE* logical_node = logical.of_type(GNR_ATOM_PREVAN_IO::ATOM_TYPE);
  ZEP_CHECK(logical_node != NULL, "logical_node != NULL");
  if (logical_node->get_io_mapping_state() == 1)
    return drop_waiting_edge(*this, atom, original_oterm, original_visitor_wex_edge);
  // The mapping may move the fanout of term 16: the visit then goes through the term that has it.
  GNR_ATOM_OTERM* oterm = original_oterm;
  if (term_16 && term_16->get_number_of_fanout() != fanout_16) oterm = term_16->has_fanout() ? term_16 : term_17;
  visit_prevan_io(logical_node, oterm, original_visitor_wex_edge);
}

// ======== Physical PLLs that pass a clock through ========

namespace {

// The input term of a pass-through PLL output: by atom type and output usage, at the output's
// index; null for a combination that passes nothing.
GNR_ATOM_ITERM* pass_through_input(GNR_ATOM_NODE* atom, int32_t atom_type, int32_t usage, int32_t index) {
  auto at = [atom, index](int32_t type) { return atom->get_input_term_by_type(IN(type), index); };
  switch (atom_type) {
    case 340:
      if (usage == 371) return at(429);
      if (usage == 372) return at(430);
      if (usage == 373) return at(424);
      return nullptr;
    case 339:
      if (usage == 371) {
        if (GNR_ATOM_ITERM* core_clock = at(201)) return core_clock;
        if (GNR_ATOM_ITERM* in_clock = at(69)) return in_clock;
        return at(426);
      }
      if (usage == 373) return at(424);
      return nullptr;
    case 346:
      if (usage == 3) return at(424);
      if (usage == 364) return at(425);
      return nullptr;
    default:
      return nullptr;
  }
}

// The name the pass-through gives a PLL: "PLL_PASS_THROUGH<location index>" below its source's
// name. A PLL whose name ends so was named by an earlier build and is built again where its
// nodes are missing (a rebuild, or a second full build of the same atom netlist).
std::string pass_through_text(const GNR_ATOM_NODE* atom) {
  return zep_format("PLL_PASS_THROUGH%d", static_cast<int>(atom->get_location_index()));
}

bool has_pass_through_name(const GNR_ATOM_NODE* atom) {
  const MZO_INSTANCE_NAME* iname = atom->get_instance_name();
  if (!iname) return false;
  const std::string unit = iname->get_unit_name_str();
  const std::string text = pass_through_text(atom);
  return unit.size() >= text.size() && unit.compare(unit.size() - text.size(), text.size(), text) == 0;
}

}  // namespace

void ZEP_PREVAN_VISITOR::visit_prevan_physical_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  const int32_t atom_type = static_cast<int32_t>(gnr_node->get_atom_type());
  ZEP_CHECK(atom_type == 339 || atom_type == 340 || atom_type == 346,
            "atom_type == GNR_ATOM_PREVAN_PHYSICAL_FAST_PLL_ENUM || atom_type == "
            "GNR_ATOM_PREVAN_PHYSICAL_ENHANCED_PLL_ENUM || atom_type == GNR_ATOM_PREVAN_PHYSICAL_CLK_INTERFACE_ENUM");
  if (!original_visitor_wex_edge) return;
  // A PLL named by the design is no pass-through: nothing is built for it.
  if (gnr_node->get_instance_name() && !has_pass_through_name(gnr_node))
    return drop_waiting_edge(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), nullptr)) {
    // A term built by an earlier visit of the named PLL keeps its node.
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      if (zep_is_connected(*it) && !m_netlist->get_rbq_node_from_oterm(*it)) build_pll_pass_through_term(gnr_node, *it);
    }
  }
  // The waiting edge goes to the visited term's node (every qualifying output has one now).
  if (RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(original_oterm))
    return wire_edge_from_source(original_visitor_wex_edge, node);
  drop_waiting_edge(*this, gnr_node, original_oterm, original_visitor_wex_edge);
}

void ZEP_PREVAN_VISITOR::build_pll_pass_through_term(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  const int32_t usage = static_cast<int32_t>(oterm->get_any_usage_as());
  GNR_ATOM_ITERM* iterm = pass_through_input(atom, static_cast<int32_t>(atom->get_atom_type()), usage, oterm->get_index());
  if (!iterm || !zep_is_connected(iterm) || !iterm->get_source()) return;
  GNR_ATOM_OTERM* source_oterm = iterm->get_source();
  ZEP_CHECK(source_oterm != NULL, "source_oterm != NULL");
  GNR_ATOM_NODE* source_atom = source_oterm->get_my_node();
  ZEP_CHECK(source_atom != NULL, "source_atom != NULL");
  if (source_atom->get_atom_type() != 334) return;
  if (!atom->get_instance_name()) {
    atom->set_instance_name(MZO_INSTANCE_NAME::create_synthesized_name(source_atom->get_instance_name(),
                                                                       pass_through_text(atom).c_str(), false, true));
  }
  RBQ_NODE* node = create_named_node_for_oterm(oterm);
  create_unbound_iterm_edge(atom, node, iterm, false);
}

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_unbound_iterm_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, GNR_ATOM_ITERM* iterm,
                                                        bool clock) {
  RBQ_NODE_INFO* info = node->get_node_info();
  GNR_ATOM_OTERM* oterm = info->get_oterm();
  if (oterm) info->set_oterm_of(node, nullptr);
  const DB_INPUT_PORT_TYPE usage = iterm->get_any_usage_as();
  RBQ_EDGE* edge = clock ? create_clock_edge(m_segment, atom, node, usage, iterm->get_index())
                         : create_iterm_edge(m_segment, atom, node, usage, iterm->get_index(), usage);
  if (oterm) info->set_oterm_of(node, oterm);
  if (edge && !update_rbq_only()) push_pending_iterm(iterm, edge, true);
  return edge;
}

// ======== Physical RAM blocks and other physical atoms ========

void ZEP_PREVAN_VISITOR::hand_over_or_warn(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge) {
  ZEP_KALDO_FRAME(*this, atom, oterm, waiting_edge).hand_over();
}

void ZEP_PREVAN_VISITOR::visit_prevan_physical_ec(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* visitor_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  ZEP_CHECK(visitor_oterm != NULL, "visitor_oterm != NULL");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  ZEP_CHECK(gnr_node->get_atom_type() == 352 || gnr_node->get_atom_type() == 351,
            "gnr_node->get_atom_type() == GNR_ATOM_PREVAN_PHYSICAL_MRAM_EC_ENUM || gnr_node->get_atom_type() == "
            "GNR_ATOM_PREVAN_PHYSICAL_MEAB_EC_ENUM");
  if (!gnr_node->get_instance_name())
    return drop_waiting_edge(*this, gnr_node, visitor_oterm, original_visitor_wex_edge);
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(visitor_oterm), nullptr)) {
    auto is_clock = [](int32_t type) { return type == 33 || type == 34 || type == 365 || type == 366; };
    // The port-data-out registers and their clocks.
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      const int32_t usage = static_cast<int32_t>(oterm->get_any_usage_as());
      if ((usage != 41 && usage != 42) || !zep_is_connected(oterm)) continue;
      if (!should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), nullptr)) continue;
      RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
      for (auto in = gnr_node->begin_iterm(); in != gnr_node->end_iterm(); ++in) {
        if (is_clock(static_cast<int32_t>((*in)->get_any_usage_as()))) create_unbound_iterm_edge(gnr_node, reg_node, *in, true);
      }
    }
    // Every other used input has an observable register of its own. An earlier visit through
    // another output made it already: it is found by its name and built once.
    for (auto in = gnr_node->begin_iterm(); in != gnr_node->end_iterm(); ++in) {
      GNR_ATOM_ITERM* iterm = *in;
      const DB_INPUT_PORT_TYPE usage = iterm->get_any_usage_as();
      if (!zep_is_connected(iterm) || is_clock(static_cast<int32_t>(usage))) continue;
      if (!update_rbq_only() && m_netlist->get_cell_from_atom_node_id(gnr_node->get_id())) {
        const std::string name = zep_format("DB_OBSERVABLE_%s_REGOUT[%d]", gnr_node->get_iport_type_name(usage),
                                            static_cast<int>(iterm->get_index()));
        if (find_cell_node_by_name(gnr_node, name.c_str())) continue;
      }
      RBQ_NODE* node = create_observable_register_for_iterm(iterm);
      RBQ_EDGE* edge = create_iterm_edge(m_segment, gnr_node, node, usage, iterm->get_index(), usage);
      if (edge && !update_rbq_only()) push_pending_iterm(iterm, edge, true);
    }
  }
  hand_over_or_warn(gnr_node, visitor_oterm, original_visitor_wex_edge);
}

void ZEP_PREVAN_VISITOR::visit_prevan_physical_other(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  if (!gnr_node->get_instance_name())
    return drop_waiting_edge(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), nullptr)) {
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (!zep_is_connected(oterm) || m_netlist->get_rbq_node_from_oterm(oterm)) continue;
      RBQ_NODE* node = create_named_node_for_oterm(oterm);
      for (auto in = gnr_node->begin_iterm(); in != gnr_node->end_iterm(); ++in) {
        if (zep_is_connected(*in)) create_unbound_iterm_edge(gnr_node, node, *in, false);
      }
    }
  }
  hand_over_or_warn(gnr_node, original_oterm, original_visitor_wex_edge);
}

// ======== The timing start point ========

void ZEP_PREVAN_VISITOR::visit_prevan_source(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  const ZEP_KALDO_FRAME frame(*this, atom, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build_with_term()) create_named_node_for_oterm(original_oterm);
  frame.hand_over_required("new_node != NULL", "new_node->get_oterm() == original_oterm");
}

// ======== Logic cells, latches and registers ========

void ZEP_PREVAN_VISITOR::hand_over_required_node(GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge) {
  RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(oterm);
  ZEP_CHECK(new_node != NULL, "new_node != NULL");
  wire_edge_from_source(waiting_edge, new_node);
}

void ZEP_PREVAN_VISITOR::build_prevan_comb_cell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  RBQ_NODE* node = create_named_node_for_oterm(oterm);
  const DB_OUTPUT_PORT_TYPE otype = oterm->get_any_usage_as();
  const MDV_PREVAN_TIMING* timing = MDV_PREVAN_TIMING::get_instance();
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!has_used_source(iterm)) continue;
    const DB_INPUT_PORT_TYPE itype = iterm->get_any_usage_as();
    RBQ_EDGE* edge = create_data_edge_fixed_delay_unate(0, atom, node, itype, otype, 0, 0);
    if (!edge) continue;
    int32_t delays[4];
    timing->get_cell_delays(atom, iterm, oterm, delays, ZEP_MDV_CELL_DELAYS);
    set_prevan_cell_delay(atom, edge, itype, otype, delays, false);
  }
}

void ZEP_PREVAN_VISITOR::visit_prevan_comb_cell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_cell_opening)) return;
  build_prevan_comb_cell(atom, original_oterm);
  hand_over_required_node(original_oterm, original_visitor_wex_edge);
}

void ZEP_PREVAN_VISITOR::visit_prevan_lcell_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_cell_opening)) return;
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  DEV_KZ_INFO* kz_info = device ? device->get_kz_info() : nullptr;
  ZEP_CHECK(kz_info != 0, "kz_info != 0");
  int stored_id = DEV_ILLEGAL_KZ_ID;
  // Without a configuration interface the cell has no stored id either.
  if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_int_data(atom, ZEP_PARAM_KZ_ID, &stored_id);
  ZEP_CHECK(stored_id != DEV_ILLEGAL_KZ_ID, "stored_id != DEV_ILLEGAL_KZ_ID");
  if (kz_info->get_cell_record_type(stored_id) == ZEP_KZ_LATCH) {
    build_prevan_latch(atom, original_oterm, kz_info, stored_id);
  } else {
    build_prevan_comb_cell(atom, original_oterm);
  }
  print_atom_info(atom);
  hand_over_required_node(original_oterm, original_visitor_wex_edge);
}

void ZEP_PREVAN_VISITOR::build_prevan_latch(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, DEV_KZ_INFO* kz_info,
                                            int32_t id) {
  zep_debug("lcell_comb %s is a latch, and will be converted to a RBQ_REG_NODE", atom->get_string_hpath().c_str());
  RBQ_NODE* node = get_or_create_reg_node_for_oterm(oterm, nullptr);
  node->clear_flag(ZEP_FLAG_REGISTER);
  node->set_flag(ZEP_FLAG_LATCH);
  const DB_OUTPUT_PORT_TYPE otype = oterm->get_any_usage_as();
  ZEP_CHECK(otype == DB_COMB_OUT, "otype == ::DB_COMB_OUT");
  MDV_REGISTER r;
  r.init(atom, oterm);
  node->set_all_micro_delays(r.tco, r.tsu, r.th, 0, 0);
  const int32_t c = r.get_clk_to_dff_delay();
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!has_used_source(iterm)) continue;
    const DB_INPUT_PORT_TYPE itype = iterm->get_any_usage_as();
    const int32_t m = kz_info->get_mapped_input_port(id, itype);
    RBQ_EDGE* edge = nullptr;
    int32_t delays[4];
    if (m == DB_CLOCK) {
      edge = create_data_edge_fixed_delay_unate(0, atom, node, itype, DB_COMB_OUT, 0, 0);
      delays[0] = delays[1] = delays[2] = delays[3] = c;
      if (!is_kz_input_port_inverted(kz_info, id, DB_CLOCK)) node->set_flag(ZEP_FLAG_INVERTED_CLOCK);
    } else if (m == DB_CLEAR || m == 19 || m == DB_PRESET) {
      edge = create_data_edge_fixed_delay_unate(0, atom, node, itype, DB_COMB_OUT, 0, 0);
      delays[0] = delays[2] = r.get_port_to_dff_delay(iterm, true);
      delays[1] = delays[3] = r.get_port_to_dff_delay(iterm, false);
    } else if (m != 14 && m != 324) {
      ZEP_PREVAN_ERROR("unexpected port type '%s' on DLATCH", iterm->get_wysiwyg_port_name());
    }
    if (!edge) {
      ZEP_CHECK(itype == 14 || itype == 324, "edge != 0 || itype == ::DB_DATA_C || itype == ::DB_TEST_ENABLE");
      continue;
    }
    if (!update_rbq_only()) {
      // The edge moves to the group of the latch port it drives.
      for (RBQ_FANIN_EDGE_GROUP* group : {&node->get_fanin_edges(), node->get_synch_edges(), node->get_clock_edges()}) {
        if (group && group->remove(edge)) break;
      }
      node->add_fanin_for_reg(edge, m);
    }
    set_prevan_cell_delay(atom, edge, itype, DB_COMB_OUT, delays, false);
  }
}

void ZEP_PREVAN_VISITOR::visit_prevan_ff(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_cell_opening)) return;
  RBQ_NODE* node = get_or_create_reg_node_for_oterm(original_oterm, nullptr);
  ZEP_CHECK(original_oterm->get_any_usage_as() == DB_REG_OUT, "otype == ::DB_REG_OUT");
  MDV_REGISTER r;
  r.init(atom, original_oterm);
  node->set_all_micro_delays(r.tco, r.tsu, r.th, 0, 0);
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!has_used_source(iterm)) continue;
    const DB_INPUT_PORT_TYPE u = iterm->get_any_usage_as();
    int32_t delays[4];
    if (u == DB_CLOCK) {
      delays[0] = delays[1] = delays[2] = delays[3] = r.get_clk_to_dff_delay();
    } else {
      delays[0] = delays[2] = r.get_port_to_dff_delay(iterm, true);
      delays[1] = delays[3] = r.get_port_to_dff_delay(iterm, false);
    }
    // The delay writes of the edge, by the port types they take the unateness of.
    RBQ_EDGE* edge = nullptr;
    DB_INPUT_PORT_TYPE writes[2] = {u, DB_MAX_INPUT_PORT_TYPE};
    switch (static_cast<int32_t>(u)) {
      case DB_CLOCK:
        edge = create_clock_edge_fixed_delay(0, atom, node, DB_CLOCK, ZEP_PREVAN_FF, 0);
        break;
      case DB_ASYNCH_DATA:
        if (!atom->get_input_term_by_type(IN(30), 0)) break;
        edge = create_data_edge_fixed_delay(0, atom, node, IN(30), ZEP_PREVAN_FF, 0);
        writes[0] = IN(30);
        writes[1] = DB_ASYNCH_DATA;
        break;
      case DB_ASYNCH_LOAD:
        edge = create_preset_edge_fixed_delay(0, atom, node, DB_ASYNCH_LOAD);
        break;
      case DB_CLEAR:
        edge = create_clear_edge_fixed_delay(0, atom, node, DB_CLEAR, ZEP_PREVAN_FF, 0);
        break;
      case 242:
      case 244:
      case DB_TEST_ENABLE:
        break;
      default:
        edge = create_data_edge_fixed_delay(0, atom, node, u, ZEP_PREVAN_FF, 0);
        break;
    }
    if (!edge) continue;
    for (DB_INPUT_PORT_TYPE from : writes) {
      if (from != DB_MAX_INPUT_PORT_TYPE) set_prevan_cell_delay(atom, edge, from, DB_REG_OUT, delays, true);
    }
  }
  hand_over_required_node(original_oterm, original_visitor_wex_edge);
}
