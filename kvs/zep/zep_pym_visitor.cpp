// The PYM visitor (families 31 and 32): the Liberty delay writers that put an arc record of a
// per-atom timing model into a timing-netlist delay, the class with its switches and maker, and
// its routing of atom types. The generic atoms, the model twins of the core's creators and the
// twins of the Kaldo handlers are in zep_pym_visitor_<concern>.cpp.
#include "zep_pym_visitor.h"

#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_gumb/gumb_pym.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_recursive_visitor_model_arcs.h"

// ---------------------------------------------------------------------------------------------
// Liberty delay writers

namespace {

// Atom types whose arc unateness the timing manager is not asked for: the PYM register and 65.
constexpr int32_t ZEP_PYM_FF_ATOM_TYPE = 33;
constexpr int32_t ZEP_PYM_ATOM_TYPE_65 = 65;

// The test is exact equality with the marker, so it must be made on the raw seconds of the record,
// before zep_seconds_to_ps changes the number.
bool has_value(float seconds) { return seconds != GUMB_PYM_NO_DELAY; }

// One comparison of the basic-delay selection: a value without value never wins over one with,
// two without give none.
float smaller_valid(float a, float b) {
  // When a has no value, b is returned untested. It may be the marker too, which is how "none"
  // travels through nested calls.
  if (!has_value(a)) return b;
  if (!has_value(b)) return a;
  return b < a ? b : a;
}
// The mirror of smaller_valid. The marker is tested before the comparison here too, so its own
// numeric size never decides which delay is the larger.
float larger_valid(float a, float b) {
  if (!has_value(a)) return b;
  if (!has_value(b)) return a;
  return b > a ? b : a;
}

// The manager is fetched anew at each call and not kept, and a null one fails the check here, so
// callers use the result without testing it.
GUMB_MANAGER* timing_manager() {
  GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(manager != NULL, "gumb_manager != NULL");
  return manager;
}

// A writer without a record: the warning and the atom's device-database delay of the arc, or the
// internal error, as the writer's copy of the switch says.
template <class FROM, class TO>
void fall_back_to_device_delay(bool allowed, GNR_ATOM_NODE* atom, FROM from, TO to, RBQ_DELAY* delay) {
  // The text names the atom type and both ports, and is built before the switch is tested because
  // the error and the warning both end with it.
  const std::string arc = zep_format("(Atom %s %s->%s)", OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type()),
                                     OWQ_TRANSLATOR::get_debug_string_name(from),
                                     OWQ_TRANSLATOR::get_debug_string_name(to));
  if (!allowed) {
    const std::string text = "Error: Invalid Liberty delay supplied.  " + arc;
    zep_debug("%s", text.c_str());
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  zep_debug("%s", ("Warning: Invalid Liberty delay supplied.  Falling back to KDQ Tnodes.  " + arc).c_str());
  // Only the ports and the atom are passed on. The unateness that the writer worked out for the
  // record is not used on this path.
  delay->set_delay_with_unateness(from, to, atom);
}

}  // namespace

// Fills the cell part of a delay from one record: the unateness first, then eight numbers, maximum
// and minimum for each of four edges. The lock object lives until the function returns, so it
// spans every set_delay call on both paths. Both pointers must be non-null; a missing record is
// handled earlier, in write_liberty_delay.
void zep_pym_set_rbq_delay_from_liberty(RBQ_DELAY* delay, RBQ_UNATENESS unateness, const GUMB_PYM_DELAYS* record) {
  ZEP_CHECK(delay != NULL, "delay != NULL");
  ZEP_CHECK(record != NULL, "pym_delays != 0");
  delay->set_unateness(RBQ_CELL, unateness);
  RBQ_DELAY_LOCK lock(delay);
  const float* d = record->delays;
  if (!RBQ_DELAY::is_rf_unate_delay_used_as_basic_delay()) {
    // Entries 4 to 7 of the record are the maximum delays and 0 to 3 the minimum ones, both in
    // edge order from RBQ_RR. Entry 6, for example, becomes the maximum of edge RBQ_RR + 2, and
    // entry 2 the minimum of the same edge.
    for (int32_t k = 0; k < 4; ++k) delay->set_delay(RBQ_CELL, zep_seconds_to_ps(d[4 + k]), RBQ_MAX, RBQ_RR + k);
    for (int32_t k = 0; k < 4; ++k) delay->set_delay(RBQ_CELL, zep_seconds_to_ps(d[k]), RBQ_MIN, RBQ_RR + k);
    return;
  }
  // One basic delay for the eight places, chosen in pairs.
  const float basic = timing_manager()->is_rf_unate_delay_mode() == 1
                          ? smaller_valid(smaller_valid(d[3], d[2]), smaller_valid(d[1], d[0]))
                          : larger_valid(larger_valid(d[7], d[6]), larger_valid(d[5], d[4]));
  const int32_t ps = zep_seconds_to_ps(basic);
  // Maximum and minimum receive the same number on each edge, so a delay written this way has no
  // spread between them. The loop counts through the edge constants, which must stay consecutive
  // from RBQ_RR to RBQ_FF.
  for (int32_t edge = RBQ_RR; edge <= RBQ_FF; ++edge) {
    delay->set_delay(RBQ_CELL, ps, RBQ_MAX, edge);
    delay->set_delay(RBQ_CELL, ps, RBQ_MIN, edge);
  }
}

RBQ_UNATENESS zep_pym_gnr_to_rbq_unateness(int32_t gnr_unateness) {
  switch (gnr_unateness) {
    case GNR_POSITIVE_UNATE:
      return RBQ_POS_UNATE;
    case GNR_NEGATIVE_UNATE:
      return RBQ_NEG_UNATE;
    case GNR_NON_UNATE:
      return RBQ_UNK_UNATE;
    // The timing netlist delay gets no separate value for an independent arc: it is stored as
    // unknown, like a non-unate one, and the debug message is the only trace of the difference.
    case GNR_INDEPENDENT_UNATE:
      zep_debug("Trying to add a INDEPENDENT_UNATE delay (assuming UNK_UNATE)");
      return RBQ_UNK_UNATE;
    default:
      // No return follows, so this function relies on the macro not coming back.
      ZEP_INTERNAL_ERROR("Unsupported unate result");
  }
}

// Finds the unateness of an input-to-output arc from one of two sources: the timing manager, which
// needs real terminals, or the compiler utility, which needs only the atom and the port types.
RBQ_UNATENESS zep_pym_get_arc_unateness(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                        DB_OUTPUT_PORT_TYPE output_type) {
  ZEP_CHECK(input_type < DB_MAX_INPUT_PORT_TYPE && output_type < DB_MAX_OUTPUT_PORT_TYPE,
            "itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_OUTPUT_PORT_TYPE");
  // Index 0 stands for the whole port. The caller passes no index, so the arcs of a wider port
  // share the answer found for its first terminal.
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, 0);
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, 0);
  const int32_t type = atom->get_atom_type();
  // Both ends must be connected before the manager is asked. The null test on the input terminal
  // has to stay ahead of is_connected, which is called through that pointer.
  const bool ask_manager = iterm != nullptr && iterm->is_connected() && zep_is_connected(oterm) &&
                           type != ZEP_PYM_FF_ATOM_TYPE && type != ZEP_PYM_ATOM_TYPE_65;
  const int32_t gnr_unateness = ask_manager ? timing_manager()->get_arc_unateness(atom, iterm, oterm)
                                            : cut_get_unateness(atom, input_type, output_type);
  return zep_pym_gnr_to_rbq_unateness(gnr_unateness);
}

namespace {

// The body of the four writers: the record with the arc's unateness, or the fallback. Each writer
// is one instance (its own pair of port kinds) and so keeps its own copy of the fallback switch,
// read when it first meets a missing record.
template <class FROM, class TO>
void write_liberty_delay(GNR_ATOM_NODE* atom, FROM from, TO to, RBQ_UNATENESS unateness, RBQ_DELAY* delay,
                         const GUMB_PYM_DELAYS* record) {
  // The unateness arrives already computed, so its lookup, with any check or error it raises, runs
  // even when the record is missing.
  if (record != nullptr) return zep_pym_set_rbq_delay_from_liberty(delay, unateness, record);
  // Being static, the switch is read once per pair of port kinds. A configuration change after
  // that first missing record no longer affects writers of the same pair.
  static const bool s_fallback = cfg_is_on("zep_allow_kdq_tnode_fallback", true);
  fall_back_to_device_delay(s_fallback, atom, from, to, delay);
}

// The compiler utility's unateness of an arc that has a buried end.
template <class FROM, class TO>
RBQ_UNATENESS cut_arc_unateness(GNR_ATOM_NODE* atom, FROM from, TO to) {
  return zep_pym_gnr_to_rbq_unateness(cut_get_unateness(atom, from, to));
}

}  // namespace

// Of the four writers, this is the one whose unateness can come from the timing manager. The
// others have a buried end, for which there is no terminal pair to hand over, and use the compiler
// utility.
void zep_pym_add_liberty_delay(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to,
                               RBQ_DELAY* delay, const GUMB_PYM_DELAYS* record) {
  write_liberty_delay(atom, from, to, zep_pym_get_arc_unateness(atom, from, to), delay, record);
}

void zep_pym_add_liberty_delay_buried_to_output(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                                                DB_OUTPUT_PORT_TYPE to, RBQ_DELAY* delay,
                                                const GUMB_PYM_DELAYS* record) {
  write_liberty_delay(atom, from, to, cut_arc_unateness(atom, from, to), delay, record);
}

void zep_pym_add_liberty_delay_input_to_buried(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from,
                                               DB_BURIED_PORT_TYPE to, RBQ_DELAY* delay,
                                               const GUMB_PYM_DELAYS* record) {
  write_liberty_delay(atom, from, to, cut_arc_unateness(atom, from, to), delay, record);
}

void zep_pym_add_liberty_delay_buried_to_buried(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                                                DB_BURIED_PORT_TYPE to, RBQ_DELAY* delay,
                                                const GUMB_PYM_DELAYS* record) {
  write_liberty_delay(atom, from, to, cut_arc_unateness(atom, from, to), delay, record);
}

// A null edge is skipped entirely, without even the fallback or its warning, so callers may pass
// on an edge that was not created. Otherwise the delay inside the edge is written in place.
void zep_pym_add_liberty_edge_delay(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE from,
                                    DB_OUTPUT_PORT_TYPE to, const GUMB_PYM_DELAYS* record) {
  if (edge != nullptr) zep_pym_add_liberty_delay(atom, from, to, edge->get_delay(), record);
}

void zep_pym_add_liberty_edge_delay_input_to_buried(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE from,
                                                    DB_BURIED_PORT_TYPE to, const GUMB_PYM_DELAYS* record) {
  if (edge != nullptr) zep_pym_add_liberty_delay_input_to_buried(atom, from, to, edge->get_delay(), record);
}

void zep_pym_add_liberty_edge_delay_buried_to_output(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_BURIED_PORT_TYPE from,
                                                     DB_OUTPUT_PORT_TYPE to, const GUMB_PYM_DELAYS* record) {
  if (edge != nullptr) zep_pym_add_liberty_delay_buried_to_output(atom, from, to, edge->get_delay(), record);
}

// ---------------------------------------------------------------------------------------------
// The class

#define ZEP_PYM_OP(slot, name, ret, params) \
  static_assert(static_cast<uint32_t>(ZEP_PYM_OP_##name) == (slot), "zep_pym_operations.def: a slot number does not follow the order");
#include "zep_pym_operations.def"
// The name lookup subtracts ZEP_OP_COUNT from a slot to index its table, so the first operation of
// this class must sit at exactly that slot or the names would shift.
static_assert(static_cast<uint32_t>(ZEP_PYM_OP_annotate_generic_atom_with_liberty_delays) ==
                  static_cast<uint32_t>(ZEP_OP_COUNT),
              "the class's operations follow the base class's last one");

namespace {

constexpr const char* s_pym_operation_names[] = {
#define ZEP_PYM_OP(slot, name, ret, params) #name,
#include "zep_pym_operations.def"
};

}  // namespace

const char* zep_pym_operation_name(uint32_t slot) {
  // Slots are unsigned, so the lower bound must be tested before the subtraction below, which
  // would otherwise wrap to a huge index. Slot ZEP_OP_COUNT + 2 yields entry 2; a base class slot
  // yields null.
  if (slot < ZEP_OP_COUNT || slot >= ZEP_PYM_OP_END) return nullptr;
  return s_pym_operation_names[slot - ZEP_OP_COUNT];
}

void ZEP_PYM_MODEL_DELETER::operator()(GUMB_PYM_ATOM_MODEL* model) const { delete model; }

// The switches are not read here but in read_switches, which has to run before their configured
// values count.
ZEP_PYM_VISITOR::ZEP_PYM_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}

ZEP_PYM_VISITOR::~ZEP_PYM_VISITOR() = default;

void ZEP_PYM_VISITOR::read_switches() {
  m_use_liberty_delays = cfg_is_on("ZEP_USE_PYM_LIBERTY_DELAYS", true);
  m_dump_liberty_errors = cfg_is_on("ZEP_DUMP_PYM_LIBERTY_ERRORS", false);
}

ZEP_RECURSIVE_VISITOR* zep_make_pym_visitor(ZEP_CALL_ARGS* args) { return zep_make_visitor<ZEP_PYM_VISITOR>(args); }

void zep_pym_read_switches(ZEP_RECURSIVE_VISITOR* visitor) {
  // A null visitor and a visitor of another class both give a null cast, so the check below
  // catches either.
  auto* pym = dynamic_cast<ZEP_PYM_VISITOR*>(visitor);
  ZEP_CHECK(pym != NULL, "pym_visitor != NULL");
  pym->read_switches();
}

bool ZEP_PYM_VISITOR::has_model(GNR_ATOM_NODE* atom) { return timing_manager()->has_pym_atom_model(atom); }

// The factory's raw pointer goes straight into the ZEP_PYM_MODEL that the caller receives. A null
// model is an error here, whereas has_model answers the question without failing.
ZEP_PYM_MODEL ZEP_PYM_VISITOR::create_model(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  ZEP_PYM_MODEL model(GUMB_PYM_ATOM_MODEL_FACTORY::create_atom_model(atom, oterm));
  ZEP_CHECK(model != nullptr, "atom_model != NULL");
  return model;
}

// Null can mean that there is no terminal or that no node has been built for it, so callers cannot
// tell the two apart from the result.
RBQ_NODE* ZEP_PYM_VISITOR::node_of(const GNR_ATOM_OTERM* oterm) const {
  return oterm ? m_netlist->get_rbq_node_from_oterm(oterm) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Routing

#define ZEP_PYM_FORWARD(visit, atom_type, handler)                                                  \
  void ZEP_PYM_VISITOR::visit(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,              \
                              RBQ_EDGE* original_visitor_wex_edge) {                                \
    handler(gnr_node, original_oterm, original_visitor_wex_edge);                                   \
  }
#include "zep_pym_routing.def"

namespace {

// A forwarded row stores the slot of its handler. The other two kinds have no handler and store
// ZEP_OP_COUNT, one past the last base operation, in its place.
constexpr ZEP_PYM_ROUTE s_pym_routes[] = {
#define ZEP_PYM_FORWARD(visit, atom_type, handler) {atom_type, ZEP_OP_##visit, ZEP_PYM_FORWARDED, ZEP_OP_##handler},
#define ZEP_PYM_OWN(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_PYM_OWN_BUILT, ZEP_OP_COUNT},
#define ZEP_PYM_OWN_NEXT(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_PYM_OWN_LATER, ZEP_OP_COUNT},
#include "zep_pym_routing.def"
};

// Every row's atom type reaches its visit operation through the dispatcher's routing, once.
constexpr bool pym_routes_match_dispatch() {
  for (const ZEP_PYM_ROUTE& r : s_pym_routes) {
    const ZEP_ATOM_TYPE_ROUTE d = zep_route_of_atom_type(r.atom_type);
    if (d.kind != ZEP_ROUTE_TO_VISIT || d.slot != r.visit_slot) return false;
    // The count includes the row itself, so 1 means unique and a repeated type gives 2 or more.
    // Uniqueness matters because zep_pym_route_of_atom_type stops at the first match.
    uint32_t rows = 0;
    for (const ZEP_PYM_ROUTE& other : s_pym_routes) rows += other.atom_type == r.atom_type;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(pym_routes_match_dispatch(), "a row of zep_pym_routing.def names a visit operation the dispatcher "
                                           "does not send its atom type to, or an atom type twice");

}  // namespace

ZEP_PYM_ROUTE zep_pym_route_of_atom_type(uint32_t atom_type) {
  for (const ZEP_PYM_ROUTE& r : s_pym_routes) {
    if (r.atom_type == atom_type) return r;
  }
  // An unknown type is not an error: the caller gets its type back with ZEP_PYM_NOT_ROUTED and
  // must test that kind before using either slot.
  return {atom_type, ZEP_OP_COUNT, ZEP_PYM_NOT_ROUTED, ZEP_OP_COUNT};
}

uint32_t zep_pym_route_count() { return sizeof(s_pym_routes) / sizeof(s_pym_routes[0]); }



// This is a member of the base class, so it needs nothing from ZEP_PYM_VISITOR. The shared
// multiplier routine does the building, and the local delays object, bound to this visitor, is
// what it is given for delays; that object lives only for the call.
void ZEP_RECURSIVE_VISITOR::build_pym_mac_mult(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_PYM_DEVICE_DELAYS delays(*this);
  zep_run_mac_mult(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), delays);
}

void ZEP_RECURSIVE_VISITOR::build_pym_mac_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  // The same arrangement as for the multiplier, with the output routine run instead, so a change
  // to how delays are supplied normally belongs in both.
  ZEP_PYM_DEVICE_DELAYS delays(*this);
  zep_run_mac_out(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), delays);
}
