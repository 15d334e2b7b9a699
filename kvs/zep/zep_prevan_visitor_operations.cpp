// The Prevan family's own operations: named and observable-register nodes, the routing-element
// input index and the device-timing-model delays of DSP arcs, the node and edge creators whose
// delays come from a physical-atom model (the RAM block's), the clocking of RAM registers, the
// DSP registers' edge hooks and the inversion flags of a cell record's ports.
#include <cstdint>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_re/db_gnr_re.h"
#include "db_mzo/mzo_names.h"
#include "db_owq/db_owq.h"
#include "jov_msg/jov_msg.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "zep_check.h"
#include "zep_prevan_visitor.h"
#include "zep_recursive_visitor_delays.h"

namespace {

// Builds and refreshes timing-netlist nodes and edges for RAM and DSP atoms, with delays from a
// physical-atom model or the device timing model. The usual path is node first, then its edges,
// then the visit of the input term behind each edge. Under update_rbq_only() the same functions
// rewrite delays on what exists and visit no terms. RAM registers also need their clock, enable
// and clear derived from the term they stand for, so the node must carry its output term before
// its edges are made. Broken preconditions are fatal, while an absent input term gives a null
// result.
constexpr DB_INPUT_PORT_TYPE IN(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
// Doubles as the "no such control" answer for a RAM register's clock, enable and clear. Compare
// with it before creating an edge, as the register creators do.
constexpr DB_INPUT_PORT_TYPE ZEP_NO_INPUT = DB_MAX_INPUT_PORT_TYPE;  // 9662
// Marks a delay that a timing model could not supply. It has to be tested for before the value is
// stored, or it would enter the netlist as if it were a real delay.
constexpr int32_t ZEP_ILLEGAL_DELAY = GNR_ILLEGAL_KVS_DELAY;
constexpr uint32_t ZEP_FLAG_INVERTED_CLOCK = 0x10;
constexpr uint32_t ZEP_FLAG_RAM = 0x20;

// Micro parameters of a physical model.
constexpr int32_t ZEP_MICRO_TCO = 7;
constexpr int32_t ZEP_MICRO_TSU = 8;
constexpr int32_t ZEP_MICRO_TH = 9;
// Read for clear edges only, where it is added to the edge's delay. The other micro parameters
// listed here are stored on the register node itself.
constexpr int32_t ZEP_MICRO_CLEAR = 10;
constexpr int32_t ZEP_MICRO_TCH = 15;
constexpr int32_t ZEP_MICRO_TCL = 16;

// Transition codes of the device timing model's arc delays.
constexpr int32_t ZEP_LQR_RISE = 61;
constexpr int32_t ZEP_LQR_FALL = 60;

// A fatal error whose text carries values: printed through the debug print, then reported.
[[noreturn]] void report_formatted(const std::string& text, const char* file, int line) {
  // The print has to come first because the report does not return.
  zep_debug("%s", text.c_str());
  MSG_INTERNAL_ERROR::report(text.c_str(), "ZEP", file, line);
}
// A macro, so that __FILE__ and __LINE__ name the place of the error and not this helper.
#define ZEP_PREVAN_ERROR(...) report_formatted(zep_format(__VA_ARGS__), __FILE__, __LINE__)

// Port types are compared by their integer codes, which lets callers list bare numbers. The codes
// in a list must stay in step with the names in the check text beside it.
bool is_one_of(int32_t v, std::initializer_list<int32_t> values) {
  for (int32_t x : values)
    if (v == x) return true;
  return false;
}

// The clock-inversion rule of the family's clock edges: the node is flagged when the port type's
// inverted answer equals the term's inverted flag.
void mark_inverted_clock(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE type, const GNR_ATOM_ITERM* iterm) {
  // Equality sets the flag, not inversion as such: true and true sets it, false and false sets it
  // too, and a mixed pair leaves the node as it was. The flag is never cleared here.
  if (atom->is_input_inverted(type) == iterm->is_inverted()) node->set_flag(ZEP_FLAG_INVERTED_CLOCK);
}

// The clock enable of a RAM register clocked by `clock`: 33 -> 39, 34 -> 40, 365 -> 367,
// 366 -> 368, none for any other clock.
DB_INPUT_PORT_TYPE clock_enable_of(DB_INPUT_PORT_TYPE clock) {
  switch (static_cast<int32_t>(clock)) {
    case 33: return IN(39);
    case 34: return IN(40);
    case 365: return IN(367);
    case 366: return IN(368);
    // An unknown or absent clock therefore has no enable either, so a register without a clock
    // never ends up with an enable alone by this route.
    default: return ZEP_NO_INPUT;
  }
}

// RAM-mode flags: the input (57) and output (58) registers of the port take no clock enable.
constexpr GNR_RAM_FLAG_ENUM ZEP_RAM_INPUT_WITHOUT_ENABLE = static_cast<GNR_RAM_FLAG_ENUM>(57);
constexpr GNR_RAM_FLAG_ENUM ZEP_RAM_OUTPUT_WITHOUT_ENABLE = static_cast<GNR_RAM_FLAG_ENUM>(58);

// Call this only once a clock is known to exist: the absent value is accepted for the enable but
// not for the clock. That is why both control functions return before it when they find no clock.
void check_ram_clock(DB_INPUT_PORT_TYPE clock, DB_INPUT_PORT_TYPE enable) {
  ZEP_CHECK(is_one_of(clock, {33, 34, 365, 366}),
            "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
            "*dff_clock == ::DB_CLOCK1_EXTENSION");
  ZEP_CHECK(is_one_of(enable, {39, 40, 367, 368, ZEP_NO_INPUT}),
            "*dff_clock_enable == ::DB_CLOCK_ENABLE0 || *dff_clock_enable == ::DB_CLOCK_ENABLE1 || "
            "*dff_clock_enable == ::DB_CLOCK_ENABLE0_EXTENSION || *dff_clock_enable == "
            "::DB_CLOCK_ENABLE1_EXTENSION || *dff_clock_enable == ::DB_MAX_INPUT_PORT_TYPE");
}

}  // namespace

// ======== Names and nodes ========

RBQ_NODE* zep_prevan_named_node(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_OTERM* oterm) {
  // A plain function around the member, so that it can be handed to the shared block builders in
  // their rule sets. The cast is unchecked, so the visitor passed in must be a Prevan one.
  return static_cast<ZEP_PREVAN_VISITOR*>(v)->create_named_node_for_oterm(oterm);
}

// Gets or creates the term's combinational node and gives it a synthesized name if it has none. It
// can be called repeatedly for one term, since a node that already has a name is returned
// untouched.
RBQ_NODE* ZEP_PREVAN_VISITOR::create_named_node_for_oterm(GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  RBQ_NODE* node = get_or_create_comb_node_for_oterm(oterm);
  const STA_NODE_INFO* info = dynamic_cast<const STA_NODE_INFO*>(node->get_node_info());
  // A node without info, or with info of another kind, makes the cast null and is treated as
  // unnamed.
  if (info && info->get_iname()) return node;
  GNR_ATOM_NODE* gnr_node = oterm->get_my_node();
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  ZEP_CHECK(gnr_node->get_instance_name() != NULL, "gnr_node->get_instance_name() != NULL");
  // The name joins the instance name with the port type name and the index, so the term with index
  // 3 of a port ends in "[3]". The index keeps the bits of one bus apart.
  const std::string text = zep_format("%s[%d]", gnr_node->get_oport_type_name(oterm->get_any_usage_as()),
                                      static_cast<int>(oterm->get_index()));
  node->create_synthesized_name(gnr_node->get_instance_name(), text.c_str(), false, false);
  return node;
}

// Makes a register for an input term, which has no output term to hang a node on. The node is
// therefore created as a buried register under the instance name, with the input's port type name
// and index in the text to keep the registers of one atom distinct.
RBQ_NODE* ZEP_PREVAN_VISITOR::create_observable_register_for_iterm(GNR_ATOM_ITERM* iterm) {
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  GNR_ATOM_NODE* gnr_node = iterm->get_my_node();
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  ZEP_CHECK(gnr_node->get_instance_name() != NULL, "gnr_node->get_instance_name() != NULL");
  const std::string text = zep_format("DB_OBSERVABLE_%s_REGOUT[%d]", gnr_node->get_iport_type_name(iterm->get_any_usage_as()),
                                      static_cast<int>(iterm->get_index()));
  return create_buried_reg_node(gnr_node, gnr_node->get_instance_name(), text.c_str(), false, false);
}

// Turns the routing-element location of an input term into an index from 0 to 3. The term must
// have an equivalent routing-element term, so callers have to make sure the atom is on a routing
// element first.
int32_t ZEP_PREVAN_VISITOR::get_re_input_index_for_iterm(GNR_ATOM_ITERM* iterm) {
  ZEP_CHECK(iterm != 0, "iterm != 0");
  GNR_RE_OBJECT* re_iterm = iterm->get_equivalent_re_iterm();
  ZEP_CHECK(re_iterm != 0, "re_iterm != 0");
  const GNR_RE_NODE* element = re_iterm->get_re_node();
  const GNR_RE_LOCATION_DATA* location = element ? element->get_location_data() : nullptr;
  ZEP_CHECK(location != 0, "location != 0");
  // The index is read from the port type alone, so a non-zero offset would be lost without notice;
  // the check stops it.
  const int32_t offset = location->get_port_offset();
  ZEP_CHECK(offset == 0, "offset == 0");
  // The twelve codes form three runs of four, and the position within a run is the index: 399 is
  // the second of 398 to 401 and gives 1, 405 is the last of its run and gives 3.
  switch (location->get_port_type()) {
    case 394: case 398: case 402: return 0;
    case 395: case 399: case 403: return 1;
    case 396: case 400: case 404: return 2;
    case 397: case 401: case 405: return 3;
    default: break;
  }
  ZEP_INTERNAL_ERROR("Unexpected input");
}

// ======== Device-timing-model delays of DSP arcs ========

bool ZEP_PREVAN_VISITOR::get_mac_lqr_arc_delay(GNR_ATOM_NODE* gnr_node, DB_INPUT_PORT_TYPE input_type,
                                               DB_BURIED_PORT_TYPE to_type, int32_t index, int32_t delays[4]) {
  // Fills the four delays of an arc from a control input to a buried port of a DSP atom. Only the
  // clock, clear and clock enable of the two listed atom types are accepted, and the atom must
  // have a timing model.
  ZEP_CHECK(gnr_node->get_atom_type() == 335 || gnr_node->get_atom_type() == 336,
            "gnr_node->get_atom_type() == GNR_ATOM_PREVAN_MAC_MULT_ENUM || gnr_node->get_atom_type() == "
            "GNR_ATOM_PREVAN_MAC_OUT_ENUM");
  ZEP_CHECK(input_type == DB_CLOCK || input_type == DB_CLEAR || input_type == DB_CLOCK_ENABLE,
            "input_type == ::DB_CLOCK || input_type == ::DB_CLEAR || input_type == ::DB_CLOCK_ENABLE");
  ZEP_CHECK(delays != 0, "delays != 0");
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != 0, "gumb_manager != 0");
  LQR_NODE* timing_node = gumb_manager->get_timing_model(gnr_node->get_id());
  ZEP_CHECK(timing_node != 0, "timing_node != 0");

  GNR_ATOM_ITERM* iterm = gnr_node->get_input_term_by_type(input_type, index);
  // These values stay when the atom has no routing element or the input has no source: the arc is
  // then looked up with selector 0, and -1 shows in the warning that no index was found.
  int32_t k = -1;
  int32_t selector = 0;
  // All three conditions guard the index lookup, which ends in a fatal error for a term without a
  // routing-element counterpart. The term itself may be absent at this point.
  if (gnr_node->get_routing_element() && iterm && iterm->get_source()) {
    k = get_re_input_index_for_iterm(iterm);
    selector = LQR_NODE::get_lqr_enum_for_index(k);
  }
  const int32_t delay_rise = timing_node->get_arc_delay(input_type, to_type, selector, ZEP_LQR_RISE);
  const int32_t delay_fall = timing_node->get_arc_delay(input_type, to_type, selector, ZEP_LQR_FALL);
  // Both transitions must be known; one legal value is not enough. With a rise of 120 and a fall
  // of 135 the array becomes 120, 135, 120, 135, so the first and second pair are alike.
  if (delay_rise != ZEP_ILLEGAL_DELAY && delay_fall != ZEP_ILLEGAL_DELAY) {
    delays[0] = delay_rise;
    delays[1] = delay_fall;
    delays[2] = delay_rise;
    delays[3] = delay_fall;
    return true;
  }
  // From here on there is only the report of a missing arc. The device and its record are looked
  // up for the text alone, hence a missing device is tolerated and just drops the word SIMPLE.
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  const DEV_KZ_INFO* kz_info = device ? device->get_kz_info() : nullptr;
  const bool simple = kz_info && kz_info->get_record_value(CUT_MAC_UTIL::get_kz_id(gnr_node), 18) != nullptr;
  // The values are printed separately because the error that follows carries a fixed text and does
  // not return.
  zep_debug("WARNING: Cannot find LQR data for arc %s %d (%d) to %s on block type %s %s mode (mode %d, width %d)!",
            gnr_node->get_iport_type_name(input_type), static_cast<int>(index), static_cast<int>(k),
            OWQ_TRANSLATOR::get_debug_string_name(to_type), OWQ_TRANSLATOR::get_debug_string_name(gnr_node->get_atom_type()),
            simple ? "SIMPLE" : "", static_cast<int>(CUT_MAC_UTIL::get_mode(gnr_node)),
            static_cast<int>(CUT_MAC_UTIL::get_base_width(gnr_node)));
  ZEP_INTERNAL_ERROR("delay_rise != GNR_ILLEGAL_KVS_DELAY && delay_fall != GNR_ILLEGAL_KVS_DELAY");
}

// ======== Nodes from a physical model ========

void ZEP_PREVAN_VISITOR::create_physical_output_nodes(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                      DB_OUTPUT_PORT_TYPE output_type, int32_t count,
                                                      DB_BURIED_PORT_TYPE buried_type, bool is_register,
                                                      bool include_unconnected, ZEP_NODE_VECTOR& nodes) {
  // The vector is indexed by the bit of the port, with null for each bit that gets no node. For a
  // count of 4 with bit 2 skipped it holds node, node, null, node. A count of zero or less leaves
  // it empty, and earlier contents are dropped.
  nodes.assign(count > 0 ? static_cast<size_t>(count) : 0, nullptr);
  for (uint16_t i = 0; static_cast<int32_t>(i) < count; ++i) {
    GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, i);
    // The include_unconnected flag admits terms without fanout only; a term that does not exist is
    // skipped in both cases.
    if (!oterm || (!oterm->has_fanout() && !include_unconnected)) continue;
    RBQ_NODE* out_node;
    if (!is_register) {
      out_node = create_named_node_for_oterm(oterm);
    } else {
      // A register's micro delays are refreshed in both modes. The arc from the buried port to the
      // output is handled separately below, as its delay object is reached differently in each
      // mode.
      out_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
      set_physical_micro_delays(model, out_node);
      if (!update_rbq_only()) {
        // The delay starts at zero and gets its real values from the model two steps later. It
        // belongs to the node, as no edge is passed in here.
        RBQ_DELAY* delay = RBQ_DELAY::create_delay(m_segment, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
        m_netlist->add_node_delay_for_sta(out_node, delay);
        // In an update the delay is found through the node's fanout edge instead. If there is no
        // such edge, only the micro delays have been renewed.
        set_prevan_edge_cell_delay(model, out_node, delay, buried_type, output_type);
      } else if (RBQ_EDGE* edge = zep_cell_delay_fanout_edge(m_netlist, out_node)) {
        // The rewrite keeps the edge's cell unateness.
        RBQ_DELAY* delay = edge->get_delay();
        const int32_t unateness = delay->get_unateness(RBQ_CELL);
        set_prevan_edge_cell_delay(model, out_node, delay, buried_type, output_type);
        delay->set_unateness(RBQ_CELL, unateness);
      }
    }
    ZEP_CHECK(out_node != NULL, "out_node != NULL");
    nodes[i] = out_node;
  }
}

// Copies the five register parameters from the model to the node. The lookup goes through the
// node's output term, so this works for registers made from a term, as both callers do.
void ZEP_PREVAN_VISITOR::set_physical_micro_delays(MDV_PHYSICAL_ATOM_MODEL* model, RBQ_NODE* node) {
  GNR_ATOM_OTERM* oterm = node->get_any_oterm(2);
  const int32_t tco_delay = model->get_micro_param(oterm, ZEP_MICRO_TCO);
  const int32_t tsu_delay = model->get_micro_param(oterm, ZEP_MICRO_TSU);
  const int32_t th_delay = model->get_micro_param(oterm, ZEP_MICRO_TH);
  const int32_t tch_delay = model->get_micro_param(oterm, ZEP_MICRO_TCH);
  const int32_t tcl_delay = model->get_micro_param(oterm, ZEP_MICRO_TCL);
  // All five values are checked before any is stored, so the node is never left with a mix of new
  // and illegal delays.
  ZEP_CHECK(tco_delay != ZEP_ILLEGAL_DELAY, "tco_delay != GNR_ILLEGAL_KVS_DELAY");
  ZEP_CHECK(tsu_delay != ZEP_ILLEGAL_DELAY, "tsu_delay != GNR_ILLEGAL_KVS_DELAY");
  ZEP_CHECK(th_delay != ZEP_ILLEGAL_DELAY, "th_delay != GNR_ILLEGAL_KVS_DELAY");
  ZEP_CHECK(tch_delay != ZEP_ILLEGAL_DELAY, "tch_delay != GNR_ILLEGAL_KVS_DELAY");
  ZEP_CHECK(tcl_delay != ZEP_ILLEGAL_DELAY, "tcl_delay != GNR_ILLEGAL_KVS_DELAY");
  node->set_all_micro_delays(tco_delay, tsu_delay, th_delay, tch_delay, tcl_delay);
}

// ======== Edges between two nodes ========

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_buried_to_output_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                           RBQ_NODE* source, RBQ_NODE* destination,
                                                           DB_BURIED_PORT_TYPE buried_type,
                                                           DB_OUTPUT_PORT_TYPE output_type,
                                                           DB_INPUT_PORT_TYPE edge_type) {
  // The edge type only classifies the edge. Which delay it gets is decided by the buried and
  // output port types, so the two can differ, as when the type is DB_MAX_INPUT_PORT_TYPE for an
  // arc that starts at no input.
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, source, destination, edge_type);
  if (edge) set_prevan_edge_cell_delay(model, destination, edge->get_delay(), buried_type, output_type);
  return edge;
}

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_input_to_output_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                          RBQ_NODE* source, RBQ_NODE* destination,
                                                          DB_INPUT_PORT_TYPE input_type,
                                                          DB_OUTPUT_PORT_TYPE output_type) {
  // The input type serves here as edge type and as start of the delay arc at once. Clock, clear
  // and preset are refused because they are not combinational paths through the cell.
  ZEP_CHECK((input_type != DB_CLOCK) && (input_type != DB_CLEAR) && (input_type != DB_PRESET),
            "(input_type != ::DB_CLOCK) && (input_type != ::DB_CLEAR) && (input_type != ::DB_PRESET)");
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, source, destination, input_type);
  if (edge) set_prevan_edge_cell_delay(model, destination, edge->get_delay(), input_type, output_type);
  return edge;
}

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_buried_to_buried_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                           RBQ_NODE* source, RBQ_NODE* destination,
                                                           DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to,
                                                           DB_INPUT_PORT_TYPE edge_type) {
  // Both ends are buried ports, so this suits arcs that stay inside the atom. As in the other
  // creators, a null edge is passed back and no delay is written.
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, source, destination, edge_type);
  if (edge) set_prevan_edge_cell_delay(model, destination, edge->get_delay(), from, to);
  return edge;
}

void ZEP_PREVAN_VISITOR::create_buried_edge_into_register(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                          RBQ_NODE* source, DB_BURIED_PORT_TYPE from,
                                                          ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE to) {
  // Fans one source out to each bit of a register bank. The null entries are the bits that
  // create_physical_output_nodes skipped: for node, null, node two edges are made.
  for (RBQ_NODE* out_node : nodes) {
    if (!out_node) continue;
    // The arc ends at the register's buried port, so a vector filled with is_register false must
    // not come here; create_buried_edge_into_comb takes those.
    ZEP_CHECK(out_node->cast_to_reg() != NULL, "out_node->cast_to_reg() != NULL");
    create_buried_to_buried_edge(atom, model, source, out_node, from, to, DB_MAX_INPUT_PORT_TYPE);
  }
}

void ZEP_PREVAN_VISITOR::create_buried_edge_into_comb(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                      RBQ_NODE* source, DB_BURIED_PORT_TYPE from,
                                                      ZEP_NODE_VECTOR& nodes, DB_OUTPUT_PORT_TYPE output_type) {
  // The counterpart for unregistered outputs: the arc runs on to the output port type, and a
  // register node among the destinations is fatal.
  for (RBQ_NODE* out_node : nodes) {
    if (!out_node) continue;
    ZEP_CHECK(out_node->cast_to_reg() == NULL, "out_node->cast_to_reg() == NULL");
    create_buried_to_output_edge(atom, model, source, out_node, from, output_type, DB_MAX_INPUT_PORT_TYPE);
  }
}

// ======== Edges from input terms ========

namespace {

constexpr const char* ZEP_NOT_CLOCK_CLEAR_PRESET =
    "(input_type != ::DB_CLOCK) && (input_type != ::DB_CLEAR) && (input_type != ::DB_PRESET)";

// Used by the creators for data-like inputs. Clocks and clears have creators of their own, with
// another edge type or an added delay.
bool is_clock_clear_or_preset(DB_INPUT_PORT_TYPE type) {
  return type == DB_CLOCK || type == DB_CLEAR || type == DB_PRESET;
}

}  // namespace

// Connects an input term to a combinational node and, in a full build, visits that term at once,
// unlike the register creators, which queue theirs.
RBQ_EDGE* ZEP_PREVAN_VISITOR::create_comb_input_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                     RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                     DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  ZEP_CHECK(!is_clock_clear_or_preset(input_type), ZEP_NOT_CLOCK_CLEAR_PRESET);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  set_prevan_edge_cell_delay(model, node, edge->get_delay(), input_type, output_type);
  // An update ends after the new delay, because the logic behind the input was walked when the
  // edge was built.
  if (!update_rbq_only()) {
    GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
    ZEP_CHECK(iterm != NULL, "iterm != NULL");
    visit_iterm(iterm, edge, true);
  }
  return edge;
}

namespace {

// The last step of the register creators: a full build queues the input term.
RBQ_EDGE* queue_register_input(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                               int32_t index, RBQ_EDGE* edge) {
  // Runs after the delay has been set and returns the edge as it came, so that a creator can end
  // with this call. The term must exist, since the edge was made from it. In an update nothing is
  // queued.
  if (!visitor->update_rbq_only()) {
    GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
    ZEP_CHECK(iterm != NULL, "iterm != NULL");
    visitor->push_pending_iterm(iterm, edge, true);
  }
  return edge;
}

}  // namespace

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_physical_register_data_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                                 RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                                 DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  // Serves data inputs and clock enables alike; the RAM code passes the enable's port type here.
  // Clock, clear and preset ports are rejected.
  ZEP_CHECK(!is_clock_clear_or_preset(input_type), ZEP_NOT_CLOCK_CLEAR_PRESET);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  // The last argument is an extra delay. It is 0 here and for clocks, while the clear creator
  // passes the model's clear parameter.
  set_prevan_edge_cell_delay(model, node, edge->get_delay(), input_type, buried_type, 0);
  return queue_register_input(this, atom, input_type, index, edge);
}

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_physical_register_clock_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                                  RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                                  DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  // There is no check of the port type here. For RAM registers the clock has been tested by the
  // control functions, and callers skip this step when there is none.
  RBQ_EDGE* edge = create_clock_edge(m_segment, atom, node, input_type, index);
  if (!edge) return nullptr;
  set_prevan_edge_cell_delay(model, node, edge->get_delay(), input_type, buried_type, 0);
  return queue_register_input(this, atom, input_type, index, edge);
}

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_physical_register_clear_edge(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                                  RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                                  DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  ZEP_CHECK(is_one_of(input_type, {6, 71, 37, 38, 84, 85, 96, 97, 181, 207, 380, 373, 374}),
            "(input_type == ::DB_CLEAR) || (input_type == ::DB_ARESET) || (input_type == ::DB_CLEAR0) || "
            "(input_type == ::DB_CLEAR1) || (input_type == ::DB_PORT_A_CLEAR0) || (input_type == "
            "::DB_PORT_A_CLEAR1) || (input_type == ::DB_PORT_B_CLEAR0) || (input_type == ::DB_PORT_B_CLEAR1) || "
            "(input_type == ::DB_SCAN_ASYNCH_CLEAR) || (input_type == ::DB_BIT_SLIP_RESET) || (input_type == "
            "::DB_DISABLE_CALIBRATION) || (input_type == ::DB_CLEAR0_EXTENSION) || (input_type == "
            "::DB_CLEAR1_EXTENSION)");
  // The edge is typed DB_CLEAR whatever clear port feeds it, while the delay lookup keeps the real
  // port. Port 38, for example, gives a DB_CLEAR edge with the delay of port 38.
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, DB_CLEAR);
  if (!edge) return nullptr;
  // Read through the node's output term, so the node has to have been created from a term.
  const int32_t extra = model->get_micro_param(node->get_any_oterm(2), ZEP_MICRO_CLEAR);
  set_prevan_edge_cell_delay(model, node, edge->get_delay(), input_type, buried_type, extra);
  return queue_register_input(this, atom, input_type, index, edge);
}

// Makes the clock edge of a port-specific clock and visits its term directly instead of queueing
// it. It returns null if the atom lacks the port or the term, or if an update finds no edge.
RBQ_EDGE* ZEP_PREVAN_VISITOR::create_physical_port_clock_edge(GNR_ATOM_NODE* gnr_node, MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model,
                                                              RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                              DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  ZEP_CHECK(mdv_phys_model != 0 && gnr_node != 0 && node != 0, "mdv_phys_model != 0 && gnr_node != 0 && node != 0");
  ZEP_CHECK(is_one_of(input_type, {33, 34, 82, 83, 94, 95}),
            "(input_type == ::DB_CLOCK0) || (input_type == ::DB_CLOCK1) || (input_type == ::DB_PORT_A_CLOCK0) || "
            "(input_type == DB_PORT_A_CLOCK1) || (input_type == ::DB_PORT_B_CLOCK0) || (input_type == "
            "DB_PORT_B_CLOCK1)");
  if (!gnr_node->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = gnr_node->get_input_term_by_type(input_type, index);
  if (!iterm) return nullptr;
  // The edge was built with type DB_CLOCK, not with the port's own type, so the search has to use
  // DB_CLOCK as well. The inversion flag is left as the full build set it.
  if (update_rbq_only()) {
    RBQ_EDGE* edge = find_fanin_edge_for_iterm(node, iterm, DB_CLOCK);
    if (edge) set_prevan_edge_cell_delay(mdv_phys_model, node, edge->get_delay(), input_type, buried_type, 0);
    return edge;
  }
  // The edge is wired to its register and given its delay before the visit, so the walk behind the
  // term receives a complete edge.
  RBQ_EDGE* edge = create_edge(DB_CLOCK);
  wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
  set_prevan_edge_cell_delay(mdv_phys_model, node, edge->get_delay(), input_type, buried_type, 0);
  mark_inverted_clock(gnr_node, node, input_type, iterm);
  visit_iterm(iterm, edge, true);
  return edge;
}

// ======== RAM registers ========

void get_prevan_ec_input_register_controls(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm, DB_INPUT_PORT_TYPE* dff_clock,
                                           DB_INPUT_PORT_TYPE* dff_clock_enable) {
  // Finds the clock and the clock enable of a registered RAM input from the term's usage and
  // index. Both results are written on each path, with ZEP_NO_INPUT for what is absent.
  const MDV_MAPPER mapper(atom);
  const DB_INPUT_PORT_TYPE usage = iterm->get_any_usage_as();
  *dff_clock = mapper.get_logical_clock_enum(mapper.get_physical_port_enum(usage, iterm->get_index()));
  // The lookup by port usage is a fallback for atoms without a routing element only. With one, the
  // mapper's answer stands even if it is "no clock".
  if (*dff_clock == ZEP_NO_INPUT && !atom->get_routing_element())
    *dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, usage);
  *dff_clock_enable = ZEP_NO_INPUT;
  // The usage decides which port's mode flag applies. Usage 89 belongs to port A: if flag 57 is
  // not set there and the clock is 34, the enable is 40. A usage in neither list gets no enable.
  const bool port_a = is_one_of(usage, {89, 88, 92, 81, 107, 171});
  const bool port_b = is_one_of(usage, {101, 100, 104, 93, 108, 172});
  if ((port_a && !CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_A, ZEP_RAM_INPUT_WITHOUT_ENABLE)) ||
      (port_b && !CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_B, ZEP_RAM_INPUT_WITHOUT_ENABLE))) {
    *dff_clock_enable = clock_enable_of(*dff_clock);
  }
  // A missing clock is only warned about. The return is needed because check_ram_clock would treat
  // it as fatal.
  if (*dff_clock == ZEP_NO_INPUT) {
    zep_debug("Warning: EC registered input %s has no clock", atom->get_iport_type_name(usage));
    return;
  }
  check_ram_clock(*dff_clock, *dff_clock_enable);
}

void get_prevan_ec_output_register_controls(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE* dff_clock,
                                            DB_INPUT_PORT_TYPE* dff_clock_enable, DB_INPUT_PORT_TYPE* dff_clear) {
  // Does the same for a registered RAM output and adds the clear. The physical port comes first,
  // since the mapper's clock and clear lookups depend on it.
  const MDV_MAPPER mapper(atom);
  const DB_OUTPUT_PORT_TYPE usage = oterm->get_any_usage_as();
  const DB_OUTPUT_PORT_TYPE physical = mapper.get_physical_port_enum(usage, oterm->get_index());
  // Without a physical port the mapper has nothing to look up, so all three controls are taken
  // from the port usage, and the range checks further down are not applied.
  if (physical == DB_MAX_OUTPUT_PORT_TYPE) {
    *dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, usage);
    *dff_clock_enable = CUT_RAM_UTIL::get_physical_port_clock_enable(atom, usage);
    *dff_clear = CUT_RAM_UTIL::get_physical_port_clear(atom, usage);
    return;
  }
  *dff_clock = mapper.get_logical_clock_enum(physical);
  if (*dff_clock == ZEP_NO_INPUT && !atom->get_routing_element())
    *dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, usage);
  // Only usages 41 and 42 have the flag that drops the enable. Subtracting 41 turns them into port
  // numbers 0 and 1 for the mode query; another usage would give a number outside that pair, so
  // the test must come first.
  const bool data_out = usage == 41 || usage == 42;
  if (data_out && CUT_RAM_UTIL::ram_mode_is(atom, static_cast<int32_t>(usage) - 41, ZEP_RAM_OUTPUT_WITHOUT_ENABLE)) {
    *dff_clock_enable = ZEP_NO_INPUT;
  } else {
    *dff_clock_enable = clock_enable_of(*dff_clock);
  }
  *dff_clear = mapper.get_logical_clear_enum(physical);
  // The clear has its own fallback, independent of the clock's, so one may come from the mapper
  // and the other from the port usage.
  if (*dff_clear == ZEP_NO_INPUT && !atom->get_routing_element())
    *dff_clear = CUT_RAM_UTIL::get_physical_port_clear(atom, usage);
  // The clear found above stays valid on this return, so a register without a clock can still get
  // its clear edge.
  if (*dff_clock == ZEP_NO_INPUT) {
    zep_debug("Warning: EC registered output %s has no clock", atom->get_oport_type_name(usage));
    return;
  }
  check_ram_clock(*dff_clock, *dff_clock_enable);
  ZEP_CHECK(is_one_of(*dff_clear, {37, 38, 373, 374, ZEP_NO_INPUT}),
            "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR0_EXTENSION || "
            "*dff_clear == ::DB_CLEAR1_EXTENSION || *dff_clear == ::DB_MAX_INPUT_PORT_TYPE");
}

// Builds the register behind one RAM input bit with its data, enable and clock edges. It returns
// null for an input that is absent or not connected.
RBQ_NODE* ZEP_PREVAN_VISITOR::create_ec_input_register(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                       DB_INPUT_PORT_TYPE input_type, int32_t index,
                                                       DB_BURIED_PORT_TYPE buried_type,
                                                       DB_OUTPUT_PORT_TYPE observable_type) {
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  if (!iterm) return nullptr;
  DB_INPUT_PORT_TYPE dff_clock = ZEP_NO_INPUT;
  DB_INPUT_PORT_TYPE dff_clock_enable = ZEP_NO_INPUT;
  // This runs before the connection test, so the warning about a missing clock can appear for an
  // unconnected input too.
  get_prevan_ec_input_register_controls(atom, iterm, &dff_clock, &dff_clock_enable);
  if (!zep_is_connected(iterm)) return nullptr;
  // The register is represented by the observable output term with the same index as the input, so
  // input bit 5 needs observable bit 5. Without that term there is nothing to attach the node to,
  // which is fatal.
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(observable_type, index);
  if (!oterm) {
    ZEP_PREVAN_ERROR("NULL oterm for observable input DFF %s%d", atom->get_oport_type_name(observable_type),
                     static_cast<int>(index));
  }
  RBQ_NODE* node = get_or_create_reg_node_for_oterm(oterm, nullptr);
  // Has to follow the creation of the node, as the parameters are looked up through its output
  // term.
  set_physical_micro_delays(model, node);
  node->set_flag(ZEP_FLAG_RAM);
  // The data edge uses the bit's own index, whereas the enable and clock edges use index 0,
  // because those controls are shared by the bits of a port.
  create_physical_register_data_edge(atom, model, node, input_type, buried_type, index);
  if (dff_clock_enable != ZEP_NO_INPUT) create_physical_register_data_edge(atom, model, node, dff_clock_enable, buried_type, 0);
  // A register without clock has only the warning of the controls: no clock edge.
  if (dff_clock != ZEP_NO_INPUT) create_physical_register_clock_edge(atom, model, node, dff_clock, buried_type, 0);
  return node;
}

void ZEP_PREVAN_VISITOR::create_ec_output_register_edges(GNR_ATOM_NODE* atom, MDV_PHYSICAL_ATOM_MODEL* model,
                                                         ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE buried_type) {
  // Adds the control edges to output registers that create_physical_output_nodes has already made
  // and given their micro delays. The controls are worked out for each bit anew, and null entries
  // are skipped.
  for (RBQ_NODE* reg_node : nodes) {
    if (!reg_node) continue;
    GNR_ATOM_OTERM* oterm = reg_node->get_any_oterm(2);
    ZEP_CHECK(oterm != NULL, "oterm != NULL");
    ZEP_CHECK(reg_node->cast_to_reg() != NULL, "reg_node->cast_to_reg() != NULL");
    DB_INPUT_PORT_TYPE dff_clock = ZEP_NO_INPUT;
    DB_INPUT_PORT_TYPE dff_clock_enable = ZEP_NO_INPUT;
    DB_INPUT_PORT_TYPE dff_clear = ZEP_NO_INPUT;
    get_prevan_ec_output_register_controls(atom, oterm, &dff_clock, &dff_clock_enable, &dff_clear);
    // An enable is connected only together with a clock, because without one it has nothing to
    // gate. The clear below does not depend on either.
    if (dff_clock != ZEP_NO_INPUT) {
      if (dff_clock_enable != ZEP_NO_INPUT)
        create_physical_register_data_edge(atom, model, reg_node, dff_clock_enable, buried_type, 0);
      create_physical_register_clock_edge(atom, model, reg_node, dff_clock, buried_type, 0);
    }
    if (dff_clear != ZEP_NO_INPUT) create_physical_register_clear_edge(atom, model, reg_node, dff_clear, buried_type, 0);
  }
}

// ======== Edge hooks of the DSP registers ========

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_family_clock_edge(GNR_ATOM_NODE* gnr_node, RBQ_NODE* node,
                                                       DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                                                       int32_t index) {
  // Makes or refreshes the clock edge of a DSP register, with delays from the device timing model
  // in place of a physical model. Null means that the port, the term or, in an update, the edge is
  // absent.
  ZEP_CHECK(gnr_node != 0 && node != 0, "gnr_node != 0 && node != 0");
  ZEP_CHECK(input_type == DB_CLOCK, "input_type == ::DB_CLOCK");
  if (!gnr_node->implements(DB_CLOCK)) return nullptr;
  GNR_ATOM_ITERM* iterm = gnr_node->get_input_term_by_type(DB_CLOCK, index);
  if (!iterm) return nullptr;
  RBQ_EDGE* edge = nullptr;
  int32_t delays[4];
  if (get_mac_lqr_arc_delay(gnr_node, DB_CLOCK, buried_type, index, delays)) {
    if (update_rbq_only()) {
      // The search needs the same DB_CLOCK type that the full build gives the edge.
      edge = find_fanin_edge_for_iterm(node, iterm, DB_CLOCK);
      if (!edge) return nullptr;
    } else {
      edge = create_edge(DB_CLOCK);
    }
    set_prevan_cell_delay_to_buried_port(gnr_node, edge, DB_CLOCK, buried_type, delays);
    // Set in both modes, unlike in create_physical_port_clock_edge, where an update leaves the
    // flag alone.
    mark_inverted_clock(gnr_node, node, DB_CLOCK, iterm);
    if (!update_rbq_only()) {
      wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
      visit_iterm(iterm, edge, true);
    }
  }
  // A clock input inverted against input 0 turns the arc over.
  if (!RBQ_DELAY::family_doesnt_support_unateness() && edge && index > 0 && !update_rbq_only()) {
    const GNR_ATOM_ITERM* first = gnr_node->get_input_term_by_type(DB_CLOCK, 0);
    if (first && first->is_inverted() != iterm->is_inverted()) zep_correct_clock_unateness(edge->get_delay());
  }
  return edge;
}

RBQ_EDGE* ZEP_PREVAN_VISITOR::create_family_clear_edge(GNR_ATOM_NODE* gnr_node, RBQ_NODE* node,
                                                       DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                                                       int32_t index) {
  ZEP_CHECK(gnr_node != 0 && node != 0, "gnr_node != 0 && node != 0");
  ZEP_CHECK(input_type == DB_CLEAR, "input_type == ::DB_CLEAR");
  if (!gnr_node->implements(DB_CLEAR)) return nullptr;
  GNR_ATOM_ITERM* iterm = gnr_node->get_input_term_by_type(DB_CLEAR, index);
  if (!iterm) return nullptr;
  int32_t delays[4];
  // The delays are fetched before an edge is created, so no edge is left without them.
  if (!get_mac_lqr_arc_delay(gnr_node, DB_CLEAR, buried_type, index, delays)) return nullptr;
  RBQ_EDGE* edge = update_rbq_only() ? find_fanin_edge_for_iterm(node, iterm, DB_CLEAR) : create_edge(DB_CLEAR);
  if (!edge) return nullptr;
  set_prevan_cell_delay_to_buried_port(gnr_node, edge, DB_CLEAR, buried_type, delays);
  ZEP_CHECK(m_uses_new_vke, "Unsupported device");
  // The register's clear parameter is added on top of the arc delays just written, so it has to
  // come after them, in an update as well as in a full build.
  edge->get_delay()->add_ff_node_delay(buried_type, ZEP_MICRO_CLEAR, gnr_node);
  if (update_rbq_only()) return edge;
  // Only a new edge needs wiring and a visit; an existing one already has both ends and was
  // returned above.
  wire_edge_to_destination(edge, node, ZEP_FANIN_PLAIN);
  visit_iterm(iterm, edge, true);
  return edge;
}

// Makes the clock-enable edge of a DSP register. The two modes are separate here because one
// enable term may stand for several usages, whose existing edges then all need the new delays.
RBQ_EDGE* ZEP_PREVAN_VISITOR::create_family_enable_edge(GNR_ATOM_NODE* gnr_node, RBQ_NODE* node,
                                                        DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                                                        int32_t index) {
  ZEP_CHECK(input_type == DB_CLOCK_ENABLE, "input_type == ::DB_CLOCK_ENABLE");
  int32_t delays[4];
  const bool found = get_mac_lqr_arc_delay(gnr_node, DB_CLOCK_ENABLE, buried_type, index, delays);
  if (!update_rbq_only()) {
    if (!found) return nullptr;
    RBQ_EDGE* edge = create_iterm_edge(m_segment, gnr_node, node, DB_CLOCK_ENABLE, index, DB_CLOCK_ENABLE);
    if (!edge) return nullptr;
    set_prevan_cell_delay_to_buried_port(gnr_node, edge, DB_CLOCK_ENABLE, buried_type, delays);
    GNR_ATOM_ITERM* iterm = gnr_node->get_input_term_by_type(DB_CLOCK_ENABLE, index);
    ZEP_CHECK(iterm != NULL, "iterm != NULL");
    visit_iterm(iterm, edge, true);
    return edge;
  }
  if (!found || !gnr_node->implements(DB_CLOCK_ENABLE)) return nullptr;
  GNR_ATOM_ITERM* iterm = gnr_node->get_input_term_by_type(DB_CLOCK_ENABLE, index);
  if (!iterm) return nullptr;
  const std::vector<DB_INPUT_PORT_TYPE>& usages = iterm->get_usages();
  // With a single usage there is one edge to refresh, so it goes through the same creator as in
  // the full build.
  if (usages.size() == 1) {
    RBQ_EDGE* edge = create_iterm_edge(m_segment, gnr_node, node, DB_CLOCK_ENABLE, index, DB_CLOCK_ENABLE);
    if (!edge) return nullptr;
    set_prevan_cell_delay_to_buried_port(gnr_node, edge, DB_CLOCK_ENABLE, buried_type, delays);
    return edge;
  }
  // One edge per usage, the usages in order against the collected edges from the last one back.
  ZEP_EDGE_VECTOR edges;
  collect_fanin_edges_for_iterm(node, iterm, edges);
  // Usages a and b against edges e0 and e1 pair up as a with e1 and b with e0. A usage of 0 is
  // passed over without using up an edge, and the loop stops when the edges run out.
  size_t remaining = edges.size();
  for (DB_INPUT_PORT_TYPE usage : usages) {
    if (usage == 0) continue;
    if (remaining == 0) break;
    RBQ_EDGE* edge = edges[--remaining];
    // Each edge gets the same four delays, but under its own usage as the input port.
    if (edge) set_prevan_cell_delay_to_buried_port(gnr_node, edge, usage, buried_type, delays);
  }
  // No single edge can stand for the group, so null here does not mean that nothing was rewritten.
  return nullptr;
}

// ======== Cell records ========

bool is_kz_input_port_inverted(DEV_KZ_INFO* kz_info, int32_t id, DB_INPUT_PORT_TYPE port) {
  // Tells whether a port type of a cell record is inverted, by looking through the record's input
  // ports. The record must exist and must have the port.
  ZEP_CHECK(kz_info != 0 && id != DEV_ILLEGAL_KZ_ID, "kz_info != 0 && id != DEV_ILLEGAL_KZ_ID");
  std::vector<DEV_KZ_IPORT*> kz_iport_vec;
  ZEP_CHECK(kz_info->get_input_ports(id, &kz_iport_vec), "kz_info->get_input_ports(id, &kz_iport_vec)");
  bool found = false;
  bool inverted = false;
  // The loop does not stop at the first match, since the ports in the vector belong to this
  // function and each one has to be deleted.
  for (DEV_KZ_IPORT* kz_iport : kz_iport_vec) {
    if (kz_iport->db_port_type() == port) {
      found = true;
      // Several entries may share the port type, and one inverted entry is enough: false then true
      // gives true.
      inverted = inverted || kz_iport->is_inverted();
    }
    delete kz_iport;
  }
  // An absent port is fatal and not reported as "not inverted". The check stands after the loop,
  // when the ports have been released.
  ZEP_CHECK(found, "found");
  return inverted;
}
