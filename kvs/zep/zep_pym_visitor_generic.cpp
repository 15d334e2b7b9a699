// The PYM family's generic atoms: the LUT cell (38) and the generic combinational atom (39),
// annotated from the timing manager's Liberty arcs or with a fixed delay; the register (33),
// the two-register block (109) and the single model register (45), built from the atom's timing
// model or the device database; and the fixed zero-delay atom. Each runs the handler frame of
// the Kaldo handlers (zep_kaldo_visitor.h).
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_gumb/gumb_pym.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_pym_visitor.h"
#include "zep_recursive_visitor_delays.h"

namespace {

// The generic combinational atom's delay without Liberty delays, on every transition.
constexpr int32_t ZEP_PYM_GENERIC_COMB_DELAY_PS = 200;
// The settings of the timing manager's Liberty arc query, passed as the query takes them.
constexpr float ZEP_PYM_ARC_QUERY_SETTINGS[3] = {-1.0f, -3e38f, -3e38f};

// The register's physical implementation that is built here without a model.
constexpr int32_t ZEP_PYM_FF_OWN_IMPL = 52;
// Ports of the register (33), the two-register block and the single model register (45).
constexpr DB_BURIED_PORT_TYPE ZEP_PYM_FF_REGISTER = static_cast<DB_BURIED_PORT_TYPE>(28);
// The single model register is built only when the visited term is used as this type; a visit on
// another output makes no node.
constexpr DB_OUTPUT_PORT_TYPE ZEP_TYPE_45_OUTPUT = static_cast<DB_OUTPUT_PORT_TYPE>(910);
constexpr DB_BURIED_PORT_TYPE ZEP_TYPE_45_REGISTER = static_cast<DB_BURIED_PORT_TYPE>(201);
// Each of these inputs gets its own data arc into the register, in this order and with index 0.
constexpr DB_INPUT_PORT_TYPE ZEP_TYPE_45_DATA[] = {static_cast<DB_INPUT_PORT_TYPE>(70),
                                                    static_cast<DB_INPUT_PORT_TYPE>(914)};

// The entry checks of the register and of the generic combinational atom, in their wordings.
constexpr ZEP_VISIT_OPENING s_ff_opening = {
    {{ZEP_GIVEN_ATOM, "gnr_node != NULL"}, {ZEP_GIVEN_TERM, "original_oterm != NULL"},
     {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
    ZEP_BUILT_UNLESS_SHOULD_BUILD};
constexpr ZEP_VISIT_OPENING s_generic_comb_opening = {
    {{ZEP_GIVEN_ATOM, "gnr_node != 0"}, {ZEP_GIVEN_TERM, "oterm != 0"}, {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
    ZEP_BUILT_UNLESS_SHOULD_BUILD};

// Whether an input term takes part: it exists, is connected and has a source.
bool is_driven(const GNR_ATOM_ITERM* iterm) {
  // The null test has to stay first, since the other two read the term. An input that fails any of
  // the three gets no edge and no delay; the atom is still built from its other inputs.
  return iterm != nullptr && zep_is_connected(iterm) && iterm->get_source() != nullptr;
}

// The manager is shared by the whole process rather than owned by the visitor, so callers never
// delete it. A missing manager is an internal error here, which lets callers use the result
// without a test.
GUMB_MANAGER* timing_manager() {
  GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(manager != NULL, "gumb_manager != NULL");
  return manager;
}

// The timing manager's annotation context while a generic atom is annotated: set with the
// atom's text, cleared again on every way out.
class ZEP_PYM_ANNOTATION_CONTEXT {
 public:
  // The text is read from the member, not from the parameter, because the parameter has already
  // been moved from when the body runs.
  ZEP_PYM_ANNOTATION_CONTEXT(GUMB_MANAGER* manager, std::string text) : m_manager(manager), m_text(std::move(text)) {
    m_manager->set_annotation_context(1, m_text.c_str());
  }
  ~ZEP_PYM_ANNOTATION_CONTEXT() { m_manager->set_annotation_context(0, nullptr); }
  // A copy's destructor would clear the context while the first object still counts on it, so the
  // guard can be neither copied nor assigned.
  ZEP_PYM_ANNOTATION_CONTEXT(const ZEP_PYM_ANNOTATION_CONTEXT&) = delete;
  ZEP_PYM_ANNOTATION_CONTEXT& operator=(const ZEP_PYM_ANNOTATION_CONTEXT&) = delete;

 private:
  GUMB_MANAGER* m_manager;
  std::string m_text;  // the manager may read it until the context is cleared
};

// The debug line of a failed Liberty arc query, with the atom's cell id.
void report_missing_arc(GNR_ATOM_NODE* gnr_node, const GNR_ATOM_ITERM* iterm, const GNR_ATOM_OTERM* oterm) {
  WUH_INTERFACE* wuh_iface = wuh_current_interface();
  ZEP_CHECK(wuh_iface != NULL, "wuh_iface != NULL");
  // The id starts out illegal, so a lookup that reports success without storing a real id is
  // caught by the second check below, just as a failed lookup is caught by the first.
  int cell_id = DEV_ILLEGAL_KZ_ID;
  const bool found = wuh_iface->get_int_data(gnr_node, WUH_INT_DEV_KZ_ID, &cell_id);
  ZEP_CHECK(found, "wuh_iface->get_int_data(gnr_node, WUH_INT_DEV_KZ_ID, &cell_id)");
  ZEP_CHECK(cell_id != DEV_ILLEGAL_KZ_ID, "cell_id != DEV_ILLEGAL_KZ_ID");
  zep_debug("Warning: Could not get %s[%d]->%s[%d] liberty delay for kz_id %d",
            gnr_node->get_iport_type_name(iterm->get_any_usage_as()), static_cast<int>(iterm->get_index()),
            gnr_node->get_oport_type_name(oterm->get_any_usage_as()), static_cast<int>(oterm->get_index()), cell_id);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Combinational atoms

template <class ON_EDGE>
void ZEP_PYM_VISITOR::for_each_driven_input_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_OUTPUT_PORT_TYPE otype,
                                                 ON_EDGE&& on_edge) {
  // An atom without driven inputs passes through with no callback at all; its node then simply has
  // no fanin from here.
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!is_driven(iterm)) continue;
    const DB_INPUT_PORT_TYPE itype = iterm->get_any_usage_as();
    // The edge is made with the term's own index and the usage it has on this atom, so two terms
    // of one type, say index 0 and index 1, get separate edges.
    RBQ_EDGE* edge = create_data_edge_fixed_delay_unate(0, atom, node, itype, otype, iterm->get_index(), RBQ_UNK_UNATE);
    // Callbacks may dereference the edge without a test, because a null one never reaches them.
    if (edge != nullptr) on_edge(edge, iterm, itype);
  }
}


void ZEP_PYM_VISITOR::annotate_generic_atom_with_liberty_delays(GNR_ATOM_NODE* gnr_node,
                                                                GNR_ATOM_OTERM* original_oterm,
                                                                RBQ_EDGE* original_visitor_wex_edge) {
  // Both LUT and generic combinational visits test the switch before they come here; the check
  // holds any other caller of this virtual operation to the same rule.
  ZEP_CHECK(m_use_liberty_delays, "m_use_liberty_delays");
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(original_oterm);
    ZEP_CHECK(new_node != NULL, "new_node != NULL");
    const DB_OUTPUT_PORT_TYPE otype = original_oterm->get_any_usage_as();
    GUMB_PYM_DELAYS delays;
    GUMB_MANAGER* manager = timing_manager();
    // The guard lives until the end of this block, so the context covers every arc query and the
    // atom printout and is cleared before the hand-over. The port type indexes the name table
    // directly and must therefore be a real output type.
    const ZEP_PYM_ANNOTATION_CONTEXT context(
        manager, zep_format("annotating generic PYM atom id=%d, type=%s[%d]", static_cast<int>(gnr_node->get_id()),
                            DB_OUTPUT_PORT_TYPE_STRING[otype], static_cast<int>(original_oterm->get_index())));
    for_each_driven_input_edge(gnr_node, new_node, otype, [&](RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm,
                                                              DB_INPUT_PORT_TYPE itype) {
      // The record starts empty for each arc: a failed query leaves no other arc's values in it.
      delays = GUMB_PYM_DELAYS();
      // The writer below receives the address of the local record, which is never null, so its
      // path for a missing record is not taken from here. After a failed query it writes the
      // record as the query left it, and the debug line appears only with the dump switch on.
      const bool found = manager->get_pym_arc_delay(&delays, gnr_node, iterm, original_oterm, ZEP_PYM_ARC_QUERY_SETTINGS[0],
                                                    ZEP_PYM_ARC_QUERY_SETTINGS[1], ZEP_PYM_ARC_QUERY_SETTINGS[2]);
      if (!found && m_dump_liberty_errors) report_missing_arc(gnr_node, iterm, original_oterm);
      zep_pym_add_liberty_delay(gnr_node, itype, otype, edge->get_delay(), &delays);
    });
    print_atom_info(gnr_node);
  }
  // This stands outside the block on purpose: a term that needed no building still has to be
  // handed over.
  frame.hand_over();
}

void ZEP_PYM_VISITOR::visit_pym_lcell_comb(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  // The switch alone decides for a LUT; the atom is not asked for a timing model, since the
  // Liberty path queries the manager arc by arc.
  if (m_use_liberty_delays) return annotate_generic_atom_with_liberty_delays(gnr_node, original_oterm,
                                                                             original_visitor_wex_edge);
  build_kaldo_lcell_comb(gnr_node, original_oterm, original_visitor_wex_edge);
}

void ZEP_PYM_VISITOR::visit_pym_generic_comb(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  // These checks run before the switch is looked at, so both paths share them; the Liberty path
  // then runs its frame's own entry checks as well.
  check_visit_entry(gnr_node, original_oterm, s_generic_comb_opening);
  if (m_use_liberty_delays) return annotate_generic_atom_with_liberty_delays(gnr_node, original_oterm,
                                                                             original_visitor_wex_edge);
  // Without Liberty delays the handler does the frame's work by hand: find the node, decide,
  // build, then wire the incoming edge. The node may be null at this point, and then the build has
  // to supply it.
  RBQ_NODE* new_node = node_of(original_oterm);
  if (should_build_node(new_node, nullptr)) {
    new_node = get_or_create_comb_node_for_oterm(original_oterm);
    const DB_OUTPUT_PORT_TYPE otype = original_oterm->get_any_usage_as();
    for_each_driven_input_edge(gnr_node, new_node, otype, [&](RBQ_EDGE* edge, GNR_ATOM_ITERM*, DB_INPUT_PORT_TYPE itype) {
      ZEP_CHECK(itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_OUTPUT_PORT_TYPE,
                "itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_OUTPUT_PORT_TYPE");
      edge->get_delay()->set_unateness(RBQ_CELL, RBQ_UNK_UNATE);
      // Both bounds get the same value, so an arc that was created with zero delay ends up with
      // 200 ps of cell delay whichever bound is analysed.
      zep_write_fixed_cell_delay(edge->get_delay(), ZEP_PYM_GENERIC_COMB_DELAY_PS, ZEP_PYM_GENERIC_COMB_DELAY_PS);
    });
  }
  // The node is required, built now or before.
  ZEP_CHECK(new_node != NULL, "new_node != NULL");
  // The edge this visit arrived with is wired even when the node already existed; otherwise a
  // second fanout of the same output would lose its connection.
  wire_edge_from_source(original_visitor_wex_edge, new_node);
}

// Builds the bare connectivity of an atom: one node for the visited term and a zero-delay edge of
// unknown unateness from each driven input. The single model register falls back to it when the
// atom has no timing model.
void ZEP_PYM_VISITOR::create_generic_atom_edges(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(original_oterm);
    ZEP_CHECK(new_node != NULL, "new_node != NULL");
    const DB_OUTPUT_PORT_TYPE otype = original_oterm->get_any_usage_as();
    // The callback is empty because the helper creates the edges itself; there is no delay to add
    // to them.
    for_each_driven_input_edge(gnr_node, new_node, otype, [](RBQ_EDGE*, GNR_ATOM_ITERM*, DB_INPUT_PORT_TYPE) {});
  }
  frame.hand_over();
}

// ---------------------------------------------------------------------------------------------
// Registers

void ZEP_PYM_VISITOR::visit_pym_ff(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(gnr_node, original_oterm, s_ff_opening);
  const int32_t impl = gnr_node->get_phys_impl();
  // Implementation 52 stays here with or without a model, while any other needs a model to stay.
  // So implementation 51 without a model goes to the Kaldo handler, and 51 with one goes on below.
  if (impl != ZEP_PYM_FF_OWN_IMPL && !has_model(gnr_node)) {
    return build_kaldo_ff(gnr_node, original_oterm, original_visitor_wex_edge);
  }
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  if (frame.should_build()) {
    // From here the switch picks the source of the delays, not the model test above. The model
    // path needs its register node made first, whereas the Kaldo steps are given only the atom and
    // its term.
    if (m_use_liberty_delays) {
      RBQ_NODE* new_node = get_or_create_reg_node_for_oterm(original_oterm, nullptr);
      ZEP_CHECK(new_node != NULL, "new_node != NULL");
      build_pym_ff_from_model(gnr_node, original_oterm, new_node);
    } else {
      // The Kaldo register's steps with the device database and the PYM register's differences.
      ZEP_PYM_DEVICE_DELAYS delays(*this);
      ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).ff(impl);
    }
  }
  frame.hand_over();
}

void ZEP_PYM_VISITOR::build_pym_ff_from_model(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_NODE* node) {
  // The model is owned by this call and deleted on return, so the records it hands out are used
  // only within the function and must not be stored on a node or edge.
  const ZEP_PYM_MODEL model = create_model(gnr_node, original_oterm);
  set_register_micro_delays_from_model(model.get(), ZEP_PYM_FF_REGISTER, node, gnr_node);
  // Only the registered output can be timed this way; a visit on another output of the atom is an
  // internal error, not a skipped build.
  ZEP_CHECK(original_oterm->get_any_usage_as() == ::DB_REG_OUT, "otype == DB_REG_OUT");
  // This record is fetched only to insist that the model has one. The node delay itself is written
  // by the next operation, which is given the model rather than the record.
  const GUMB_PYM_DELAYS* output_delays = model->get_buried_to_output_delays(ZEP_PYM_FF_REGISTER, original_oterm, 0);
  ZEP_CHECK(output_delays != NULL, "output_delays != NULL");
  add_node_delay_from_model(node, ZEP_PYM_FF_REGISTER, ::DB_REG_OUT, gnr_node, model.get(), 0);
  // Every driven input by its usage, with zero delay, then the model's input-to-register delay.
  for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!is_driven(iterm)) continue;
    const DB_INPUT_PORT_TYPE itype = iterm->get_any_usage_as();
    RBQ_EDGE* edge;
    // The usage selects the kind of edge. Only load, clear and clock are singled out; every other
    // driven input, whatever its type, becomes a data edge. The preset creator is the one that
    // takes no buried type or index.
    switch (itype) {
      case DB_ASYNCH_LOAD:
        edge = create_preset_edge_fixed_delay(0, gnr_node, node, itype);
        break;
      case DB_CLEAR:
        edge = create_clear_edge_fixed_delay(0, gnr_node, node, itype, ZEP_PYM_FF_REGISTER, 0);
        break;
      case DB_CLOCK:
        edge = create_clock_edge_fixed_delay(0, gnr_node, node, itype, ZEP_PYM_FF_REGISTER, 0);
        break;
      default:
        edge = create_data_edge_fixed_delay(0, gnr_node, node, itype, ZEP_PYM_FF_REGISTER, 0);
        break;
    }
    // The skip comes before the model is asked, so an input without an edge does not need a
    // record, while an input with an edge and no record is an internal error.
    if (edge == nullptr) continue;
    // The model is asked with the term itself, so the term's own index can count here even though
    // the edge creators above are given index 0.
    const GUMB_PYM_DELAYS* delays = model->get_input_to_buried_delays(iterm, ZEP_PYM_FF_REGISTER, 0);
    ZEP_CHECK(delays != NULL, "delays != NULL");
    zep_pym_add_liberty_edge_delay_input_to_buried(gnr_node, edge, itype, ZEP_PYM_FF_REGISTER, delays);
  }
}

void ZEP_PYM_VISITOR::visit_pym_register_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  // Unlike the flip-flop's visit, this one tests for a model before any entry check, so an atom
  // without a model meets only the Kaldo handler's checks.
  if (!has_model(gnr_node)) return build_kaldo_register_block(gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_REGISTER_BLOCK_FRAME);
  // The null term asks for a model of the atom alone. The build question and the hand-over both
  // happen inside this call, so neither may be repeated here; the entry checks are not part of it
  // and have to come first.
  run_row_with_model<ZEP_PYM_REGISTER_BLOCK_DELAYS>(frame, ZEP_KALDO_REGISTER_BLOCK_FRAME, nullptr);
}

void ZEP_PYM_VISITOR::visit_atom_type_45(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  // The fallback is the untimed one: without a model the atom gets zero-delay edges, not delays
  // from the device database.
  if (!has_model(gnr_node)) return create_generic_atom_edges(gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    const ZEP_PYM_MODEL model = create_model(gnr_node, nullptr);
    // Both conditions are needed, the right output and an existing clock term of index 0. If
    // either fails, the model made above is dropped unused and no node is created.
    if (original_oterm->is_used_as(ZEP_TYPE_45_OUTPUT) && gnr_node->get_input_term_by_type(DB_IN_CLK, 0) != nullptr) {
      RBQ_NODE* node = get_or_create_reg_node_for_oterm(original_oterm, nullptr);
      ZEP_CHECK(node != NULL, "new_node != NULL");
      // The node has to exist before the model's values go in: first its micro delays and node
      // delay, then the clock arc, then the data arcs that end at it.
      set_register_micro_delays_from_model(model.get(), ZEP_TYPE_45_REGISTER, node, gnr_node);
      add_node_delay_from_model(node, ZEP_TYPE_45_REGISTER, ZEP_TYPE_45_OUTPUT, gnr_node, model.get(), 0);
      add_register_clock_arc_from_model(model.get(), gnr_node, node, DB_IN_CLK, ZEP_TYPE_45_REGISTER, 0);
      for (DB_INPUT_PORT_TYPE input : ZEP_TYPE_45_DATA) {
        add_register_data_arc_from_model(model.get(), gnr_node, node, input, ZEP_TYPE_45_REGISTER, 0);
      }
    }
  }
  // The build above may end without a node, for example on a term that is not type 910, so this
  // handler ends with the silent hand-over where the others here use the plain one.
  frame.hand_over_silent();
}
