// The two visit operations that are not tied to one atom type: the default visitor, a plain
// register model with one fixed delay for atom types without a model of their own, and the
// builder of virtual pins (atom bit 41), one IO node marked as an input or an output pin.
#include <memory>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "db_owq/db_owq.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_delays.h"

namespace {

// Ports and values of the two operations.
constexpr DB_INPUT_PORT_TYPE ZEP_IN_CLOCK = static_cast<DB_INPUT_PORT_TYPE>(7);   // DB_CLOCK
constexpr DB_INPUT_PORT_TYPE ZEP_IN_CLEAR = static_cast<DB_INPUT_PORT_TYPE>(6);   // DB_CLEAR
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_COMB = static_cast<DB_OUTPUT_PORT_TYPE>(9);  // DB_COMB_OUT
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_REG = static_cast<DB_OUTPUT_PORT_TYPE>(10);  // DB_REG_OUT
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_16 = static_cast<DB_OUTPUT_PORT_TYPE>(16);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_17 = static_cast<DB_OUTPUT_PORT_TYPE>(17);
constexpr DB_INPUT_PORT_TYPE ZEP_VIRTUAL_PIN_DATA_EDGE = static_cast<DB_INPUT_PORT_TYPE>(19);
constexpr uint32_t ZEP_NODE_FLAG_INPUT_PIN = 0x1;
constexpr uint32_t ZEP_NODE_FLAG_OUTPUT_PIN = 0x2;
constexpr uint32_t ZEP_INAME_INPUT_VIRTUAL_PIN = 4;
constexpr uint32_t ZEP_INAME_OUTPUT_VIRTUAL_PIN = 8;
constexpr int32_t ZEP_FAMILY_WITHOUT_PIN_RATE = 30;

// A usable input term: its connected flag is set and it has a driving output term.
inline bool zep_is_usable(const GNR_ATOM_ITERM* iterm) {
  return zep_is_connected(iterm) && iterm->get_source() != nullptr;
}

// "<port name>[<index>]", written into `text`.
void zep_write_port_register_name(std::string& text, const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type,
                                  int32_t index) {
  char digits[13];
  char* end = digits + sizeof(digits);
  char* at = end;
  *--at = ']';
  uint32_t magnitude = index < 0 ? 0u - static_cast<uint32_t>(index) : static_cast<uint32_t>(index);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (index < 0) *--at = '-';
  text.assign(atom->get_iport_type_name(type));
  text.push_back('[');
  text.append(at, end);
}

}  // namespace

// The name of the register that ends a data input.
const char* ZEP_RECURSIVE_VISITOR::port_register_name(std::string& scratch, GNR_ATOM_NODE* atom,
                                                      DB_INPUT_PORT_TYPE type, int32_t index) {
  const int32_t t = static_cast<int32_t>(type);
  if (t < 0 || t >= ZEP_NAMED_PORT_TYPES || index < 0 || index >= ZEP_NAMED_PORT_INDEXES) {
    zep_write_port_register_name(scratch, atom, type, index);
    return scratch.c_str();
  }
  if (static_cast<size_t>(t) >= m_port_register_names.size()) m_port_register_names.resize(static_cast<size_t>(t) + 1);
  std::vector<std::unique_ptr<std::string>>& names = m_port_register_names[static_cast<size_t>(t)];
  if (static_cast<size_t>(index) >= names.size()) names.resize(static_cast<size_t>(index) + 1);
  std::unique_ptr<std::string>& name = names[static_cast<size_t>(index)];
  if (!name) {
    name = std::make_unique<std::string>();
    zep_write_port_register_name(*name, atom, type, index);
  }
  return name->c_str();
}

// Inline: made for every edge of the model, and used only by the two operations below.
inline RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_default_model_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                           GNR_ATOM_ITERM* iterm, bool clock,
                                                           int32_t delay_ps) {
  const DB_INPUT_PORT_TYPE type = iterm->get_any_usage_as();
  m_cell_delay_follows_into = node;
  RBQ_EDGE* edge = clock ? create_clock_edge(m_segment, atom, node, type, iterm->get_index())
                         : create_iterm_edge(m_segment, atom, node, type, iterm->get_index(), type);
  m_cell_delay_follows_into = nullptr;
  set_edge_delay_locked(edge, delay_ps, 0);
  // An override that does not reach the base write may leave the cell element unwritten: the
  // edge then keeps the start values, as when the creator wrote them (set_edge_delay_locked
  // refuses a null edge).
  if (!edge->get_delay()->has_element(RBQ_CELL)) zep_write_start_cell_delay(edge->get_delay());
  return edge;
}

void ZEP_RECURSIVE_VISITOR::build_default_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                                 GNR_ATOM_ITERM* clock_iterm, int32_t default_cell_delay) {
  RBQ_NODE* node = get_or_create_reg_node_for_oterm(oterm, nullptr);
  m_netlist->add_node_delay_for_sta(
      node, RBQ_DELAY::create_min_max_cell_delay(m_segment, 0, default_cell_delay, 0));
  if (clock_iterm == nullptr) return;
  RBQ_EDGE* edge = create_default_model_edge(atom, node, clock_iterm, true, default_cell_delay);
  if (!update_rbq_only()) push_pending_iterm(clock_iterm, edge, true);
}

void ZEP_RECURSIVE_VISITOR::visit_default(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge,
                                          int32_t default_cell_delay) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");

  if (zep_debug_is_wanted()) {
    zep_debug("Warning: ZEP Default Visitor is used for unsupported block %s",
              OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type()));
    const MZO_INSTANCE_NAME* oterm_iname = original_oterm->get_instance_name();
    zep_debug("The OTERM is: %s", oterm_iname ? oterm_iname->get_hierarchy_path() : "");
  }

  GNR_ATOM_ITERM* clock_iterm = nullptr;
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  if (node == nullptr) {
    for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (zep_is_usable(iterm) && is_clock_input_type(iterm->get_any_usage_as())) {
        clock_iterm = iterm;
        break;
      }
    }

    // Every connected output is a register.
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      if (zep_is_connected(*it)) {
        build_default_output(atom, *it, clock_iterm, default_cell_delay);
      }
    }

    // Every other driven input ends in a register named after its port.
    std::string scratch;  // the names port_register_name does not keep
    for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (iterm == clock_iterm || !zep_is_usable(iterm)) continue;
      const DB_INPUT_PORT_TYPE type = iterm->get_any_usage_as();
      const char* reg_name = port_register_name(scratch, atom, type, iterm->get_index());
      RBQ_NODE* reg = create_buried_reg_node(atom, atom->get_instance_name(), reg_name, false, false);
      RBQ_EDGE* edge = create_default_model_edge(atom, reg, iterm, false, default_cell_delay);
      if (clock_iterm != nullptr) {
        RBQ_EDGE* clock_edge = create_default_model_edge(atom, reg, clock_iterm, true, default_cell_delay);
        if (!update_rbq_only()) push_pending_iterm(clock_iterm, clock_edge, true);
      }
      if (!update_rbq_only()) push_pending_iterm(iterm, edge, true);
    }
  }

  if (original_visitor_wex_edge == nullptr) return;
  // A term that had no node may have got one above.
  if (node == nullptr) node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  if (node == nullptr) {
    const DB_OUTPUT_PORT_TYPE type = original_oterm->get_any_usage_as();
    zep_debug("Warning: Unsupported output type %s[%d]", atom->get_oport_type_name(type),
              static_cast<int>(original_oterm->get_index()));
    // The term drives the input term the edge leads to, so it is a used output although it does
    // not count as connected: it gets the register of every used output, and the edge a source.
    build_default_output(atom, original_oterm, clock_iterm, default_cell_delay);
    node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  }
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(original_visitor_wex_edge, node);
}

void ZEP_RECURSIVE_VISITOR::build_virtual_pin_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  build_virtual_pin(atom, original_oterm, original_visitor_wex_edge, true);
}

void ZEP_RECURSIVE_VISITOR::build_virtual_pin(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge, bool with_node_rate) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(!atom->is_pin(), "!gnr_node->is_pin()");
  ZEP_CHECK(original_oterm != NULL, "oterm != NULL");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");

  // A built node only takes the waiting edge.
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, ZEP_BUILT_UNLESS_SHOULD_BUILD)) return;

  GNR_ATOM_ITERM* clock_iterm =
      atom->implements(ZEP_IN_CLOCK) ? atom->get_input_term_by_type(ZEP_IN_CLOCK, 0) : nullptr;
  GNR_ATOM_ITERM* clear_iterm =
      atom->implements(ZEP_IN_CLEAR) ? atom->get_input_term_by_type(ZEP_IN_CLEAR, 0) : nullptr;

  GNR_ATOM_OTERM* destination_oterm = nullptr;
  if (atom->implements(ZEP_OUT_16)) {
    destination_oterm = atom->get_output_term_by_type(ZEP_OUT_16, 0);
    if (destination_oterm == nullptr) destination_oterm = atom->get_output_term_by_type(ZEP_OUT_17, 0);
  } else {
    destination_oterm = atom->get_output_term_by_type(
        clock_iterm != nullptr || clear_iterm != nullptr ? ZEP_OUT_REG : ZEP_OUT_COMB, 0);
  }
  ZEP_CHECK(destination_oterm != NULL, "destination_oterm != NULL");

  RBQ_NODE* destination_node = m_netlist->get_rbq_node_from_oterm(destination_oterm);
  if (destination_node == nullptr) destination_node = get_or_create_io_node(destination_oterm);
  ZEP_CHECK(destination_node != NULL, "destination_node != NULL");

  GNR_ATOM_ITERM* data_iterm = nullptr;
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (iterm != clock_iterm && iterm != clear_iterm && zep_is_usable(iterm)) {
      data_iterm = iterm;
      break;
    }
  }

  GNR_ATOM_OTERM* preferred_oterm = atom->get_preferred_oterm();
  ZEP_CHECK(preferred_oterm != NULL, "preferred_oterm != NULL");
  MZO_INSTANCE_NAME* iname = preferred_oterm->get_instance_name();
  ZEP_CHECK(iname != NULL, "iname != NULL");
  bool input_pin = false;
  bool output_pin = false;
  if (iname->check_flag(ZEP_INAME_INPUT_VIRTUAL_PIN)) {
    input_pin = true;
    destination_node->set_flag(ZEP_NODE_FLAG_INPUT_PIN);
  } else if (iname->check_flag(ZEP_INAME_OUTPUT_VIRTUAL_PIN)) {
    output_pin = true;
    destination_node->set_flag(ZEP_NODE_FLAG_OUTPUT_PIN);
    create_data_iterm_edge_and_visit(atom, destination_node, data_iterm, ZEP_VIRTUAL_PIN_DATA_EDGE);
  } else {
    zep_debug("Found a virtual pin without input/output flags on the preferred iname!!!");
  }

  if (with_node_rate && m_netlist->get_family() != ZEP_FAMILY_WITHOUT_PIN_RATE) {
    set_node_rate(atom, destination_node, input_pin, output_pin, false);
  }

  if (original_visitor_wex_edge == nullptr) return;
  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != NULL, "oterm_node != NULL");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}
