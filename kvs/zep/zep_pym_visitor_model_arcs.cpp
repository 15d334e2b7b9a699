// The model twins of the core's node and edge creators: each makes its node or edge as the core
// creator does and takes the delay from the atom's timing model (GUMB_PYM_ATOM_MODEL), written
// by the Liberty writers, or the register micro delays and the clear and asynchronous addends
// from the model's parameters. In the update-only modes they find and rewrite what the full
// build made.
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_gumb/gumb_pym.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"
#include "zep_pym_visitor.h"
#include "zep_recursive_visitor_delays.h"

namespace {

// ======== Port lists the operations accept, each with its check's text ========

struct ZEP_PYM_PORT_LIST {
  // The arrays hold plain int32_t values rather than port enumerators, so contains() compares
  // after the implicit conversion of the port type. Order does not matter to the search.
  const int32_t* types;
  size_t count;
  // The text given to ZEP_CHECK when a type is not in the list. It spells out the accepted set by
  // name, so it has to change together with the array.
  const char* text;
  // A linear search that ends at the first match; the longest list has twenty entries. A type that
  // is not found gives false, which check_listed turns into a failed check.
  bool contains(int32_t type) const {
    for (size_t i = 0; i < count; ++i)
      if (types[i] == type) return true;
    return false;
  }
};

// Twenty values, matching the twenty comparisons in s_register_clock_list's text.
// add_register_clock_edge_from_model tests against this list before it looks at the atom.
constexpr int32_t s_register_clock_inputs[] = {7, 33, 34, 69, 66, 82, 83, 94, 95, 109,
                                               120, 180, 201, 272, 198, 357, 360, 185, 556, 74};
// Fifteen values for clocks that pass through to an output. Some values, such as 7, 33 and 201,
// are in the register clock list as well, because the two lists guard different operations and
// need not be disjoint.
constexpr int32_t s_clock_through_inputs[] = {7, 678, 27, 489, 455, 201, 762, 581, 33, 786, 688, 479, 690, 692, 685};
// Fourteen values accepted by add_register_clear_arc_from_model. Whichever of them comes in, the
// edge made for it has the type DB_CLEAR.
constexpr int32_t s_clear_inputs[] = {6, 71, 37, 38, 84, 85, 96, 97, 181, 257, 207, 380, 373, 374};
// Four values accepted by add_register_async_arc_from_model, which gives DB_ASYNCH_DATA an edge
// type of its own and puts the other three under DB_PRESET.
constexpr int32_t s_asynchronous_inputs[] = {26, 0, 1, 558};

// The count comes from the array's size, so a type added to the array is accepted without further
// change. The text is written by hand and does not follow.
constexpr ZEP_PYM_PORT_LIST s_register_clock_list = {
    s_register_clock_inputs, sizeof(s_register_clock_inputs) / sizeof(int32_t),
    "(input_type == ::DB_CLOCK) || (input_type == ::DB_CLOCK0) || (input_type == ::DB_CLOCK1) || "
    "(input_type == ::DB_IN_CLK) || (input_type == ::DB_OUT_CLK) || (input_type == ::DB_PORT_A_CLOCK0) || "
    "(input_type == DB_PORT_A_CLOCK1) || (input_type == ::DB_PORT_B_CLOCK0) || (input_type == DB_PORT_B_CLOCK1) || "
    "(input_type == ::DB_SLAVE_CLK_PLD) || (input_type == DB_MASTER_CLK_BRIDGE) || (input_type == ::DB_SCAN_CLOCK) || "
    "(input_type == ::DB_CORE_CLK) || (input_type == ::DB_CLOCK_SELECT) || (input_type == ::DB_CRU_CLK) || "
    "(input_type == ::DB_DR_CLK) || (input_type == ::DB_AR_CLK) || (input_type == ::DB_ENABLE0) || "
    "(input_type == ::DB_DQS_IN) || (input_type == ::DB_DQS_UPDATE_ENA)"};
constexpr ZEP_PYM_PORT_LIST s_clock_through_list = {
    s_clock_through_inputs, sizeof(s_clock_through_inputs) / sizeof(int32_t),
    "input_type == ::DB_CLOCK || input_type == ::DB_CLOCK_IN || input_type == ::DB_RECOVERED_CLK || "
    "input_type == ::DB_LOCAL_REF_CLK || input_type == ::DB_REF_CLK || input_type == ::DB_CORE_CLK || "
    "input_type == ::DB_CLK0_IN || input_type == ::DB_MUX_SELECT || input_type == ::DB_CLOCK0 || "
    "input_type == ::DB_PCLK || input_type == ::DB_ANALOG_X1_REFCLK || input_type == ::DB_ANALOG_X4_REFCLK || "
    "input_type == ::DB_ANALOG_X8_0_REFCLK || input_type == ::DB_ANALOG_X8_1_REFCLK || "
    "input_type == ::DB_ANALOG_REFCLK_SHIFTED"};
constexpr ZEP_PYM_PORT_LIST s_clear_list = {
    s_clear_inputs, sizeof(s_clear_inputs) / sizeof(int32_t),
    "(input_type == ::DB_CLEAR) || (input_type == ::DB_ARESET) || (input_type == ::DB_CLEAR0) || "
    "(input_type == ::DB_CLEAR1) || (input_type == ::DB_PORT_A_CLEAR0) || (input_type == ::DB_PORT_A_CLEAR1) || "
    "(input_type == ::DB_PORT_B_CLEAR0) || (input_type == ::DB_PORT_B_CLEAR1) || "
    "(input_type == ::DB_SCAN_ASYNCH_CLEAR) || (input_type == ::DB_SHIFTNLD) || "
    "(input_type == ::DB_BIT_SLIP_RESET) || (input_type == ::DB_DISABLE_CALIBRATION) || "
    "(input_type == ::DB_CLEAR0_EXTENSION) || (input_type == ::DB_CLEAR1_EXTENSION)"};
constexpr ZEP_PYM_PORT_LIST s_asynchronous_list = {
    s_asynchronous_inputs, sizeof(s_asynchronous_inputs) / sizeof(int32_t),
    "input_type == ::DB_PRESET || input_type == ::DB_ASYNCH_DATA || input_type == ::DB_ASYNCH_LOAD || "
    "input_type == ::DB_DQS_ENABLE"};
// The condition of check_data_input in words. It excludes three exact types; other clock or clear
// inputs, such as DB_CLOCK0, pass it.
constexpr const char* s_data_input_text =
    "(input_type != ::DB_CLOCK) && (input_type != ::DB_CLEAR) && (input_type != ::DB_PRESET)";

// Fails with the list's own text, so the message shows the full set of types the operation would
// have taken.
void check_listed(const ZEP_PYM_PORT_LIST& list, DB_INPUT_PORT_TYPE input_type) {
  ZEP_CHECK(list.contains(input_type), list.text);
}
void check_data_input(DB_INPUT_PORT_TYPE input_type) {
  ZEP_CHECK(input_type != DB_CLOCK && input_type != DB_CLEAR && input_type != DB_PRESET, s_data_input_text);
}

// ======== Model parameters ========

constexpr int32_t ZEP_PYM_TCO = 7;
// These ids select a value in the atom model's get_parameter, together with a buried port type.
// Setup and hold have a floor each, read under a separate id.
constexpr int32_t ZEP_PYM_TSU = 8;
constexpr int32_t ZEP_PYM_TH = 9;
constexpr int32_t ZEP_PYM_TCLKH = 15;
constexpr int32_t ZEP_PYM_TCLKL = 16;
// The minimum period is optional: it has no part in the legality test of the register's micro
// delays, and an illegal value just leaves it unset.
constexpr int32_t ZEP_PYM_TMIN_PERIOD = 24;
constexpr int32_t ZEP_PYM_TSU_FLOOR = 393;
constexpr int32_t ZEP_PYM_TH_FLOOR = 394;
// The two addends are read by add_model_parameter and go onto the cell delay of an edge, not into
// the register's micro delays.
constexpr int32_t ZEP_PYM_CLEAR_ADDEND = 10;
// This id has two uses in add_register_async_arc_from_model: for the model's addend, and for
// add_ff_node_delay when the device database's delay takes the model's place.
constexpr int32_t ZEP_PYM_ASYNCH_ADDEND = 17;

// GNR_ILLEGAL_KVS_DELAY marks a value that does not exist. It must be tested before any arithmetic
// or comparison, or the marker would be taken for a time.
bool is_legal(int32_t ps) { return ps != GNR_ILLEGAL_KVS_DELAY; }

// A floor raises a legal value; an illegal value stays illegal (it is then reported).
int32_t raised_to_floor(int32_t ps, int32_t floor) { return is_legal(ps) && is_legal(floor) && floor > ps ? floor : ps; }

// The setting is read on the first call and kept in a function static, so changing it later in the
// same process has no effect. Without the setting the minimum period is applied.
bool ignore_tmin_period() {
  static const bool on = cfg_is_on("zep_ignore_tmin_period", false);
  return on;
}

// Returns its argument so that the null check can sit inside the expression that first uses the
// model.
GUMB_PYM_ATOM_MODEL* checked(GUMB_PYM_ATOM_MODEL* model) {
  ZEP_CHECK(model != NULL, "atom_model != NULL");
  return model;
}

// A port type of the kind given: 9662 names none.
bool is_port(DB_INPUT_PORT_TYPE type) { return type != DB_MAX_INPUT_PORT_TYPE; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared steps

RBQ_EDGE* ZEP_PYM_VISITOR::hand_term_to_walk(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool equalize, bool visit_now) {
  // Checked in both modes, before the term is used for equalizing or for the walk.
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  // Equalizing comes after the caller has written the model's delay, since it works on the edge's
  // delays, and before the walk goes on through the term.
  if (equalize) equalize_clock_edge_delays_for_iterm(iterm, edge);
  // An update only rewrites delays on a netlist that is already built, so the walk must not go
  // past this edge again.
  if (!update_rbq_only()) {
    // The data-to-output and data-to-register arcs ask for the visit now, which walks the term
    // before the creator returns. The others queue the term, so its fanin is walked later, after
    // the remaining arcs of the node can be made.
    if (visit_now) {
      visit_iterm(iterm, edge, true);
    } else {
      push_pending_iterm(iterm, edge, true);
    }
  }
  return edge;
}

// Adds one model parameter to the cell delay of an edge. It has to run after the Liberty writer,
// because it touches just those corner and transition slots that already hold a legal value.
void ZEP_PYM_VISITOR::add_model_parameter(GUMB_PYM_ATOM_MODEL* model, RBQ_EDGE* edge, DB_BURIED_PORT_TYPE buried_type,
                                          int32_t id) {
  const int32_t addend = checked(model)->get_parameter(buried_type, id, 0);
  // An illegal addend means the model gives none for this buried type, and the edge keeps the
  // delay it has.
  if (!is_legal(addend)) return;
  RBQ_DELAY* delay = edge->get_delay();
  // The lock is held to the end of the function, so the reads and additions over all slots happen
  // under one lock.
  RBQ_DELAY_LOCK lock(delay);
  for (int32_t corner : {RBQ_MAX, RBQ_MIN}) {
    // The loop steps through the transitions as consecutive integers from RBQ_RR to RBQ_FF, and so
    // relies on the order of that enumeration.
    for (int32_t transition = RBQ_RR; transition <= RBQ_FF; ++transition) {
      // With an addend of 50, a legal cell delay of 300 becomes 350. An illegal slot is passed
      // over, since adding to the marker would make it look like a real delay.
      if (is_legal(delay->get_delay(RBQ_CELL, corner, transition)))
        delay->add_delay(RBQ_CELL, addend, corner, transition);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Edges from an input term into a node

RBQ_EDGE* ZEP_PYM_VISITOR::add_register_data_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                            RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                            DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  // The type is checked before the edge is made, so a clock, clear or preset type fails even when
  // the atom would give no edge for it.
  check_data_input(input_type);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  // No edge means there is nothing to time or to walk. The null goes back to the caller, and the
  // callers in this file that loop over nodes ignore it.
  if (edge == nullptr) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  // The record is looked up from the input term to the register's buried port, with the term taken
  // at the caller's index and the last argument fixed at 0.
  const GUMB_PYM_DELAYS* pym_delays = checked(model)->get_input_to_buried_delays(iterm, buried_type, 0);
  ZEP_CHECK(pym_delays != 0, "pym_delays != 0");
  zep_pym_add_liberty_edge_delay_input_to_buried(atom, edge, input_type, buried_type, pym_delays);
  // The delay is equalized and the term is queued, not visited at once.
  return hand_term_to_walk(iterm, edge, true, false);
}

// The counterpart of the register data arc for a path that ends at an output: the record runs from
// the input term to an output term instead of to a buried port. The two indices are separate, so
// input bit 3 can be timed to output bit 0.
RBQ_EDGE* ZEP_PYM_VISITOR::add_data_through_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                           RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                           DB_OUTPUT_PORT_TYPE output_type, int32_t index,
                                                           int32_t output_index) {
  check_data_input(input_type);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (edge == nullptr) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  const GUMB_PYM_DELAYS* pym_delays = checked(model)->get_input_to_output_delays(
      iterm, atom->get_output_term_by_type(output_type, output_index));
  ZEP_CHECK(pym_delays != 0, "pym_delays != 0");
  zep_pym_add_liberty_edge_delay(atom, edge, input_type, output_type, pym_delays);
  return hand_term_to_walk(iterm, edge, true, false);
}

// Clocks the register through create_clock_edge, which takes no edge type, unlike
// create_iterm_edge. The steps after that are those of a data arc: write the delay, equalize,
// queue the term.
RBQ_EDGE* ZEP_PYM_VISITOR::add_register_clock_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                             RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  RBQ_EDGE* edge = create_clock_edge(m_segment, atom, node, input_type, index);
  if (edge == nullptr) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  zep_pym_add_liberty_delay_input_to_buried(atom, input_type, buried_type, edge->get_delay(),
                                            checked(model)->get_input_to_buried_delays(iterm, buried_type, 0));
  return hand_term_to_walk(iterm, edge, true, false);
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_register_clear_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                             RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  check_listed(s_clear_list, input_type);
  // The edge is typed DB_CLEAR whatever the input is: a DB_ARESET term, for example, still gives a
  // DB_CLEAR edge. The model below is asked with the real input type and term.
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, DB_CLEAR);
  if (edge == nullptr) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  zep_pym_add_liberty_delay_input_to_buried(atom, input_type, buried_type, edge->get_delay(),
                                            checked(model)->get_input_to_buried_delays(iterm, buried_type, 0));
  // The addend goes on top of the delay just written, so this call cannot move above the writer.
  add_model_parameter(model, edge, buried_type, ZEP_PYM_CLEAR_ADDEND);
  // The clear arc passes false for equalizing, unlike the data and clock arcs here.
  return hand_term_to_walk(iterm, edge, false, false);
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_clock_through_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                            RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                            DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  // This list differs from the one for register clocks: it also takes reference clocks and the
  // like, which reach an output without a register.
  check_listed(s_clock_through_list, input_type);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (edge == nullptr) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  // The output term is fixed at index 0; the index parameter picks the input term alone. Without
  // that output term there is no record to ask for, so its absence fails the check.
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, 0);
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  zep_pym_add_liberty_delay(atom, input_type, output_type, edge->get_delay(),
                            checked(model)->get_input_to_output_delays(iterm, oterm));
  return hand_term_to_walk(iterm, edge, true, false);
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_data_to_output_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                             RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                             DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (edge == nullptr) return nullptr;
  // The type check follows the edge here. When the atom has no edge for the input, a clock, clear
  // or preset type returns null instead of failing the check.
  check_data_input(input_type);
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  zep_pym_add_liberty_edge_delay(atom, edge, input_type, output_type,
                                 checked(model)->get_input_to_output_delays(
                                     iterm, atom->get_output_term_by_type(output_type, 0)));
  // The last argument asks for an immediate visit, so the fanin of this term has been entered by
  // the time the edge is returned. In an update no visit takes place.
  return hand_term_to_walk(iterm, edge, true, true);
}

// The common body of the two data-to-register creators. The edge's type is separate from the
// input's type: edge_type labels the edge, while the term, the record and the writer go by
// input_type.
RBQ_EDGE* ZEP_PYM_VISITOR::data_to_register_arc(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                                                int32_t index, DB_INPUT_PORT_TYPE edge_type) {
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, edge_type);
  if (edge == nullptr) return nullptr;
  check_data_input(input_type);
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  zep_pym_add_liberty_edge_delay_input_to_buried(atom, edge, input_type, buried_type,
                                                 checked(model)->get_input_to_buried_delays(iterm, buried_type, 0));
  return hand_term_to_walk(iterm, edge, true, true);
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_data_to_register_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                               RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                               DB_BURIED_PORT_TYPE buried_type,
                                                               DB_INPUT_PORT_TYPE edge_type) {
  // The index is fixed at 0 here, and the caller chooses the edge type. The per-usage creator
  // below does the reverse: it takes an index and uses the input type as edge type.
  return data_to_register_arc(model, atom, node, input_type, buried_type, 0, edge_type);
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_data_arcs_per_usage_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                              RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                              DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  // The full build makes a single edge through the common body. The rest of the function serves
  // updates, where several edges may stand for the same input term under different usages.
  if (!update_rbq_only()) return data_to_register_arc(model, atom, node, input_type, buried_type, index, input_type);
  // The record of the term is the same for every usage.
  const GUMB_PYM_DELAYS* pym_delays = nullptr;
  // The record stays null when the atom does not implement the input or has no term at this index.
  // It is fetched before the rewriting so that the lookup is done once for all usages.
  if (atom->implements(input_type)) {
    if (GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index))
      pym_delays = checked(model)->get_input_to_buried_delays(iterm, buried_type, 0);
  }
  // The callback gets an edge and the usage it stands for. The writer is given that usage as its
  // input type, while the record remains the one of the original input type.
  return rewrite_edges_for_all_usages(atom, node, input_type, index, [&](RBQ_EDGE* edge, DB_INPUT_PORT_TYPE usage) {
    zep_pym_add_liberty_delay_input_to_buried(atom, usage, buried_type, edge->get_delay(), pym_delays);
  });
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_register_async_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                             RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type) {
  check_listed(s_asynchronous_list, input_type);
  // DB_ASYNCH_DATA keeps its own edge type, and the other accepted inputs become DB_PRESET. So
  // DB_ASYNCH_LOAD gives a DB_PRESET edge, though its delay is still looked up as DB_ASYNCH_LOAD.
  const DB_INPUT_PORT_TYPE edge_type = input_type == DB_ASYNCH_DATA ? DB_ASYNCH_DATA : DB_PRESET;
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, 0, edge_type);
  if (edge == nullptr) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, 0);
  zep_pym_add_liberty_delay_input_to_buried(atom, input_type, buried_type, edge->get_delay(),
                                            checked(model)->get_input_to_buried_delays(iterm, buried_type, 0));
  // Like the clear arc's addend, this needs the model's delay to be on the edge already.
  add_model_parameter(model, edge, buried_type, ZEP_PYM_ASYNCH_ADDEND);
  // A legal device-database delay replaces the model's, with the register's asynchronous path.
  if (zep_legal_delay(ZEP_DELAY_LEGALITY{m_check_delay_legality, m_show_illegal_delay_message}, atom, input_type,
                      buried_type)) {
    RBQ_DELAY* delay = edge->get_delay();
    // This sets the delay instead of adding to it, so the model's delay and its addend are both
    // replaced. That is why the asynchronous part has to be added again, now from the atom.
    delay->set_delay_with_unateness(input_type, buried_type, atom);
    // Tested only on the path that takes the device database's delay; an atom timed by the model
    // alone does not reach it.
    ZEP_CHECK(m_uses_new_vke, "Unsupported device");
    delay->add_ff_node_delay(buried_type, ZEP_PYM_ASYNCH_ADDEND, atom);
  }
  // The hand-over is done here and not through hand_term_to_walk: the term is queued without
  // equalizing, and its null check applies to the full build only.
  if (!update_rbq_only()) {
    ZEP_CHECK(iterm != NULL, "iterm != NULL");
    push_pending_iterm(iterm, edge, true);
  }
  return edge;
}

// Makes the clock edge step by step instead of through create_clock_edge: find or create the edge,
// write its delay, set the node's flag, then wire the edge and visit the term.
RBQ_EDGE* ZEP_PYM_VISITOR::add_register_clock_edge_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                              RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                              DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  ZEP_CHECK(atom != NULL && node != NULL, "gnr_node != 0 && node != 0");
  check_listed(s_register_clock_list, input_type);
  // An input the atom lacks, or an index with no term, is an ordinary case and gives null. A type
  // outside the list has already failed the check above.
  if (!atom->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  if (iterm == nullptr) return nullptr;
  // The record is fetched and checked before the edge exists, so a failed lookup does not leave a
  // half-made edge behind.
  const GUMB_PYM_DELAYS* pym_delays = checked(model)->get_input_to_buried_delays(iterm, buried_type, 0);
  ZEP_CHECK(pym_delays != 0, "pym_delays != 0");
  const bool update_only = update_rbq_only();
  RBQ_EDGE* edge;
  if (update_only) {
    // An update looks for the edge the full build made, by term and by the type DB_CLOCK, which is
    // the type the other branch creates it with. If none is found, there is nothing to rewrite.
    edge = find_fanin_edge_for_iterm(node, iterm, DB_CLOCK);
    if (edge == nullptr) return nullptr;
  } else {
    edge = create_edge(DB_CLOCK);
    // The term's own delay goes on when the edge is created, unless it is switched off for clock
    // edges. An update does not add it again.
    if (!skip_iterm_delay_on_clock_edge()) edge->get_delay()->add_delay_with_unateness(iterm);
  }
  // Both modes come together here: the model's delay is written to the new edge or over the one
  // that was found.
  zep_pym_add_liberty_delay_input_to_buried(atom, input_type, buried_type, edge->get_delay(), pym_delays);
  equalize_clock_edge_delays_for_iterm(iterm, edge);
  // The register takes the inverted-clock flag by the rule of the core's clock edges.
  if (atom->get_input_polarity(input_type) == iterm->is_inverted()) node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  if (!update_only) {
    // The edge is complete before it is wired to the register, and the term is visited after that,
    // so the walk starts from an edge that already has its destination.
    wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
    visit_iterm(iterm, edge, true);
  }
  // A clock term inverted against the term of index 0 flips the edge's unateness.
  if (!RBQ_DELAY::family_doesnt_support_unateness() && !update_only && index > 0) {
    // For example, with clock 0 not inverted and clock 1 inverted, the edge of clock 1 is flipped;
    // if both are inverted, neither is. Index 0 is left out because it is the reference. The step
    // belongs to the full build.
    const GNR_ATOM_ITERM* first = atom->get_input_term_by_type(input_type, 0);
    if (first != nullptr && first->is_inverted() != iterm->is_inverted()) zep_correct_clock_unateness(edge->get_delay());
  }
  return edge;
}

// ---------------------------------------------------------------------------------------------
// Edges between two nodes of the atom

RBQ_EDGE* ZEP_PYM_VISITOR::add_buried_to_buried_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                               RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                               DB_BURIED_PORT_TYPE src_buried_type,
                                                               DB_BURIED_PORT_TYPE dst_buried_type,
                                                               DB_INPUT_PORT_TYPE edge_type) {
  // Both ends are nodes that exist already, so there is no input term to hand to the walk. This
  // holds for the four node-to-node creators in this section.
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, edge_type);
  if (edge == nullptr) return nullptr;
  // The record is chosen by the two buried types, with 0 for both indices. The edge type labels
  // the edge and has no part in the lookup.
  zep_pym_add_liberty_delay_buried_to_buried(
      atom, src_buried_type, dst_buried_type, edge->get_delay(),
      checked(model)->get_buried_to_buried_delays(src_buried_type, dst_buried_type, 0, 0));
  return edge;
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_buried_to_output_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                               RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                               DB_BURIED_PORT_TYPE src_buried_type,
                                                               DB_OUTPUT_PORT_TYPE output_type,
                                                               DB_INPUT_PORT_TYPE edge_type) {
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, edge_type);
  if (edge == nullptr) return nullptr;
  // The record is looked up for the output term of the destination node itself, so with several
  // outputs of one type each node gets the delay of its own bit. The output type goes to the
  // writer only.
  zep_pym_add_liberty_delay_buried_to_output(
      atom, src_buried_type, output_type, edge->get_delay(),
      checked(model)->get_buried_to_output_delays(src_buried_type, dst_node->get_oterm(), 0));
  return edge;
}

// Used when the input is represented by a node of its own: the edge starts at that node, while the
// delay is still the model's record from the input term at index 0 to the buried port.
RBQ_EDGE* ZEP_PYM_VISITOR::add_input_to_buried_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                              RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                              DB_INPUT_PORT_TYPE input_type,
                                                              DB_BURIED_PORT_TYPE buried_type) {
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, input_type);
  if (edge == nullptr) return nullptr;
  zep_pym_add_liberty_delay_input_to_buried(
      atom, input_type, buried_type, edge->get_delay(),
      checked(model)->get_input_to_buried_delays(atom->get_input_term_by_type(input_type, 0), buried_type, 0));
  return edge;
}

RBQ_EDGE* ZEP_PYM_VISITOR::add_input_to_output_arc_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                              RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                              DB_INPUT_PORT_TYPE input_type,
                                                              DB_OUTPUT_PORT_TYPE output_type) {
  // The input type serves as the edge type too. Both terms of the record are taken at index 0,
  // whichever nodes are passed in.
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, input_type);
  if (edge == nullptr) return nullptr;
  zep_pym_add_liberty_delay(atom, input_type, output_type, edge->get_delay(),
                            checked(model)->get_input_to_output_delays(atom->get_input_term_by_type(input_type, 0),
                                                                       atom->get_output_term_by_type(output_type, 0)));
  return edge;
}

void ZEP_PYM_VISITOR::add_register_to_register_arcs_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                               RBQ_NODE* src_node, DB_BURIED_PORT_TYPE src_buried_type,
                                                               ZEP_NODE_VECTOR& nodes,
                                                               DB_BURIED_PORT_TYPE dst_buried_type) {
  for (RBQ_NODE* out_node : nodes) {
    // Slots are null where create_model_output_nodes found no term, or one without fanout, so the
    // vector can be passed on unfiltered.
    if (out_node == nullptr) continue;
    // The destinations here must be registers, and in add_buried_to_output_arcs_from_model they
    // must not be. A vector made with the registered setting fits this function and one made
    // without it fits the other.
    ZEP_CHECK(out_node->cast_to_reg() != NULL, "out_node->cast_to_reg() != NULL");
    // DB_MAX_INPUT_PORT_TYPE names no port, so these edges carry no input type.
    add_buried_to_buried_arc_from_model(model, atom, src_node, out_node, src_buried_type, dst_buried_type,
                                        DB_MAX_INPUT_PORT_TYPE);
  }
}

void ZEP_PYM_VISITOR::add_buried_to_output_arcs_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                           RBQ_NODE* src_node, DB_BURIED_PORT_TYPE src_buried_type,
                                                           ZEP_NODE_VECTOR& nodes, DB_OUTPUT_PORT_TYPE output_type) {
  for (RBQ_NODE* out_node : nodes) {
    if (out_node == nullptr) continue;
    // A register destination is refused, because its arc has to end at the register's buried port
    // and not at the output.
    ZEP_CHECK(out_node->cast_to_reg() == NULL, "out_node->cast_to_reg() == NULL");
    add_buried_to_output_arc_from_model(model, atom, src_node, out_node, src_buried_type, output_type,
                                        DB_MAX_INPUT_PORT_TYPE);
  }
}

// ---------------------------------------------------------------------------------------------
// Nodes and register timing

void ZEP_PYM_VISITOR::set_register_micro_delays_from_model(GUMB_PYM_ATOM_MODEL* model, DB_BURIED_PORT_TYPE buried_type,
                                                           RBQ_NODE* reg_node, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(reg_node != NULL && atom != NULL, "new_node != 0 && gnr_node != 0");
  // Micro delays belong to registers; a combinational node fails here before the model is read.
  ZEP_CHECK(reg_node->cast_to_reg() != NULL, "reg_node != 0");
  GUMB_PYM_ATOM_MODEL* m = checked(model);
  const int32_t tco = m->get_parameter(buried_type, ZEP_PYM_TCO, 0);
  int32_t tsu = m->get_parameter(buried_type, ZEP_PYM_TSU, 0);
  int32_t th = m->get_parameter(buried_type, ZEP_PYM_TH, 0);
  const int32_t tclkh = m->get_parameter(buried_type, ZEP_PYM_TCLKH, 0);
  const int32_t tclkl = m->get_parameter(buried_type, ZEP_PYM_TCLKL, 0);
  const int32_t tmin = m->get_parameter(buried_type, ZEP_PYM_TMIN_PERIOD, 0);
  // A setup of 100 with a floor of 120 becomes 120; with a floor of 80, or an illegal one, it
  // stays 100. The hold below follows the same rule.
  tsu = raised_to_floor(tsu, m->get_parameter(buried_type, ZEP_PYM_TSU_FLOOR, 0));
  th = raised_to_floor(th, m->get_parameter(buried_type, ZEP_PYM_TH_FLOOR, 0));
  // All five values must be legal together, and they are tested after the floors. A floor cannot
  // hide a missing value, since it leaves an illegal one as it is.
  if (!(is_legal(tco) && is_legal(tsu) && is_legal(th) && is_legal(tclkh) && is_legal(tclkl))) {
    ZEP_INTERNAL_ERROR(zep_invalid_flip_flop_text(buried_type, tco, tsu, th, tclkh, tclkl).c_str());
  }
  // The minimum period is set apart from the other five, when the model has one and the
  // configuration does not turn it off.
  if (is_legal(tmin) && !ignore_tmin_period()) reg_node->set_micro_delay(RBQ_TMIN_PERIOD, tmin);
  reg_node->set_all_micro_delays(tco, tsu, th, tclkh, tclkl);
}

void ZEP_PYM_VISITOR::add_node_delay_from_model(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom,
                                                GUMB_PYM_ATOM_MODEL* model, int32_t output_index) {
  ZEP_CHECK(node != NULL && atom != NULL, "node != 0 && gnr_node != 0");
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, output_index);
  if (!update_rbq_only()) {
    // The full build makes a new delay in the visitor's segment, fills it from the model and
    // attaches it to the node through the netlist, with no need for a fanout edge yet.
    RBQ_DELAY* delay = RBQ_DELAY::create_delay(m_segment, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
    zep_pym_add_liberty_delay_buried_to_output(atom, buried_type, output_type, delay,
                                               checked(model)->get_buried_to_output_delays(buried_type, oterm, 0));
    m_netlist->add_node_delay_for_sta(node, delay);
    return;
  }
  // An update rewrites the fanout edge that carries the node's delay. A destination that stands
  // for no output term of the atom (an input pin the register drives) takes the arc the full
  // build wrote as the node delay.
  RBQ_EDGE* edge = zep_cell_delay_fanout_edge(m_netlist, node);
  // A node without such a fanout edge has nothing to rewrite, and the update passes over it.
  if (edge == nullptr) return;
  RBQ_NODE* destination = m_netlist->get_node_by_id(edge->get_dst_node_id());
  GNR_ATOM_OTERM* destination_oterm = destination ? destination->get_oterm() : nullptr;
  // If the destination stands for an output term, the record for that term is used, even when it
  // differs from the one at output_index. Otherwise the term found from output_type and
  // output_index stands in.
  zep_pym_add_liberty_edge_delay_buried_to_output(
      atom, edge, buried_type, output_type,
      checked(model)->get_buried_to_output_delays(buried_type, destination_oterm ? destination_oterm : oterm, 0));
}

// Fills nodes so that slot i belongs to the output term at first_index + i. Registered outputs are
// timed from the model on the way; combinational ones are only created, so their model may be
// null.
uint32_t ZEP_PYM_VISITOR::create_model_output_nodes(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                    DB_OUTPUT_PORT_TYPE output_type, uint32_t count,
                                                    DB_BURIED_PORT_TYPE buried_type, bool registered,
                                                    bool include_without_fanout, ZEP_NODE_VECTOR& nodes,
                                                    uint32_t first_index) {
  // Drops whatever the vector held and starts with all slots null, so a skipped term leaves a gap
  // and does not shift the ones after it.
  nodes.assign(count, nullptr);
  for (uint32_t i = 0; i < count; ++i) {
    // With first_index 4 and count 2, the terms 4 and 5 go into slots 0 and 1.
    const int32_t index = static_cast<int32_t>(first_index + i);
    GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, index);
    // A missing term is skipped in any case; one without fanout is skipped unless the caller asks
    // for it.
    if (oterm == nullptr || (!include_without_fanout && !oterm->has_fanout())) continue;
    RBQ_NODE* out_node;
    if (registered) {
      out_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
      ZEP_CHECK(out_node != NULL, "out_node != NULL");
      ZEP_CHECK(model != NULL, "atom_model != NULL");
      set_register_micro_delays_from_model(model, buried_type, out_node, atom);
      // The term's real index is passed, not the slot number, so that the node delay is looked up
      // for the right output bit.
      add_node_delay_from_model(out_node, buried_type, output_type, atom, model, index);
    } else {
      out_node = get_or_create_comb_node_for_oterm(oterm);
      ZEP_CHECK(out_node != NULL, "out_node != NULL");
    }
    nodes[i] = out_node;
  }
  // The count asked for is returned, null slots included, so it is the size of the vector and not
  // the number of nodes made.
  return count;
}

void ZEP_PYM_VISITOR::add_register_input_arcs_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                         ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE buried_type,
                                                         DB_INPUT_PORT_TYPE clock_enable, DB_INPUT_PORT_TYPE clock,
                                                         DB_INPUT_PORT_TYPE clear) {
  for (RBQ_NODE* reg_node : nodes) {
    if (reg_node == nullptr) continue;
    ZEP_CHECK(reg_node->cast_to_reg() != NULL, "reg_node->cast_to_reg() != NULL");
    // The clock enable depends on the clock: without a clock type it gets no arc, even if one was
    // given. The clear is handled on its own below.
    if (is_port(clock)) {
      // The enable is timed as a data input of the register, against the same buried port as the
      // clock.
      if (is_port(clock_enable)) add_register_data_arc_from_model(model, atom, reg_node, clock_enable, buried_type, 0);
      add_register_clock_arc_from_model(model, atom, reg_node, clock, buried_type, 0);
    }
    if (is_port(clear)) add_register_clear_arc_from_model(model, atom, reg_node, clear, buried_type, 0);
  }
}

RBQ_NODE* ZEP_PYM_VISITOR::create_output_register_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                             DB_INPUT_PORT_TYPE clock, DB_INPUT_PORT_TYPE clock_enable,
                                                             DB_INPUT_PORT_TYPE clear, DB_BURIED_PORT_TYPE buried_type,
                                                             DB_OUTPUT_PORT_TYPE output_type) {
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, 0);
  // A clock alone does not make a register here: there must be an enable or a clear as well. With
  // a clock and a clear, for example, the register is made and gets those two arcs.
  if (oterm == nullptr || (!is_port(clock_enable) && !is_port(clear))) return nullptr;
  RBQ_NODE* out_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
  ZEP_CHECK(out_node != NULL, "out_node != NULL");
  out_node->set_flag(RBQ_NODE_FLAG_RAM);
  // The micro delays are set before the arcs are added, and the same buried type is used for both.
  set_register_micro_delays_from_model(model, buried_type, out_node, atom);
  if (is_port(clock)) {
    add_register_clock_arc_from_model(model, atom, out_node, clock, buried_type, 0);
    // As in add_register_input_arcs_from_model, the enable counts only together with a clock. Here
    // its arc is made after the clock's.
    if (is_port(clock_enable)) add_register_data_arc_from_model(model, atom, out_node, clock_enable, buried_type, 0);
  }
  if (is_port(clear)) add_register_clear_arc_from_model(model, atom, out_node, clear, buried_type, 0);
  return out_node;
}

RBQ_NODE* ZEP_PYM_VISITOR::create_observable_input_dffs_from_model(GUMB_PYM_ATOM_MODEL* model, GNR_ATOM_NODE* atom,
                                                                   DB_INPUT_PORT_TYPE input_type, int32_t input_index,
                                                                   DB_BURIED_PORT_TYPE buried_type,
                                                                   DB_OUTPUT_PORT_TYPE output_type,
                                                                   int32_t output_index) {
  // DB_MAX_INPUT_PORT_TYPE stands for no port, so a control that the lookup below does not fill in
  // is recognized by is_port.
  DB_INPUT_PORT_TYPE clock = DB_MAX_INPUT_PORT_TYPE;
  DB_INPUT_PORT_TYPE clock_enable = DB_MAX_INPUT_PORT_TYPE;
  DB_INPUT_PORT_TYPE clear = DB_MAX_INPUT_PORT_TYPE;
  get_ec_input_register_controls(atom, input_type, &clock, &clock_enable, &clear);
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  // An absent or unconnected input gets no register, and this is decided before any node is made.
  if (iterm == nullptr || !zep_is_connected(iterm)) return nullptr;
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, output_index);
  RBQ_NODE* reg_node;
  bool is_new = false;
  if (oterm != nullptr) {
    // The output term identifies the register, so calls for different input bits with the same
    // output term share one node. is_new tells the first of them from the later ones.
    reg_node = get_or_create_reg_node_for_oterm(oterm, &is_new);
  } else {
    const char* port_name = atom->get_oport_type_name(output_type);
    zep_debug("Warning: NULL oterm for observable input DFF %s with port index %d", port_name, output_index);
    // With no output term to name it, the register is named after the output type and index: index
    // 3 gives the port's name followed by 3.
    const std::string name = zep_format("%s%d", port_name, output_index);
    reg_node = create_buried_reg_node(atom, atom->get_instance_name(), name.c_str(), false, false);
  }
  set_register_micro_delays_from_model(model, buried_type, reg_node, atom);
  reg_node->set_flag(RBQ_NODE_FLAG_RAM);
  // Each call adds the data arc for its own input bit, also when the register already existed.
  add_register_data_arc_from_model(model, atom, reg_node, input_type, buried_type, input_index);
  // A register found again already has its control arcs from the call that made it; going on would
  // add them a second time.
  if (!is_new) return reg_node;
  if (is_port(clock_enable)) add_register_data_arc_from_model(model, atom, reg_node, clock_enable, buried_type, 0);
  add_register_clock_arc_from_model(model, atom, reg_node, clock, buried_type, 0);
  if (is_port(clear)) add_register_clear_arc_from_model(model, atom, reg_node, clear, buried_type, 0);
  return reg_node;
}
