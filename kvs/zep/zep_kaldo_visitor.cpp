// The Kaldo visitor (family 51): its forwarders to the shared block handlers, the frame every
// shared block handler runs around its build steps, the device-database delay source and the
// helpers the build steps share. The handlers themselves are in zep_kaldo_visitor_<concern>.cpp.
#include "zep_kaldo_visitor.h"

#include <string>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_family_factory.h"

// ---------------------------------------------------------------------------------------------
// The class

ZEP_KALDO_VISITOR::~ZEP_KALDO_VISITOR() = default;

ZEP_RECURSIVE_VISITOR* zep_make_kaldo_visitor(ZEP_CALL_ARGS* args) { return zep_make_visitor<ZEP_KALDO_VISITOR>(args); }

// Expands each row of the .def into one forwarder; atom_type is unused here but the route table
// below needs it. The handler is called by its plain name, so the call stays virtual. The .def is
// included again later under a different ZEP_KALDO_FORWARD, which compiles only as long as the
// earlier definition has been undefined by then.
#define ZEP_KALDO_FORWARD(visit, atom_type, handler)                                                    \
  void ZEP_KALDO_VISITOR::visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,                    \
                                RBQ_EDGE* original_visitor_wex_edge) {                                  \
    handler(atom, original_oterm, original_visitor_wex_edge);                                           \
  }
#include "zep_kaldo_routing.def"

// Written out by hand because a table row would define this method as a forwarder. The arguments
// are unnamed since nothing is read from them before the error.
void ZEP_KALDO_VISITOR::visit_atom_type_45(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {
  ZEP_INTERNAL_ERROR("Should not have this block in this netlist!");
}

namespace {

// One row of the routing table as numbers: the atom type, the operation slot the dispatcher should
// choose for it, and the slot of the handler the forwarder calls.
struct ZEP_KALDO_ROUTE {
  uint32_t atom_type;
  uint32_t visit_slot;
  uint32_t handler_slot;
};

// Built from the same rows as the forwarders, so the data cannot drift from the code. The names
// are pasted onto ZEP_OP_, so a row whose visit or handler has no such enumerator fails to
// compile.
constexpr ZEP_KALDO_ROUTE s_kaldo_routes[] = {
#define ZEP_KALDO_FORWARD(visit, atom_type, handler) {atom_type, ZEP_OP_##visit, ZEP_OP_##handler},
#include "zep_kaldo_routing.def"
};

// Every row's atom type reaches its visit operation through the dispatcher's routing.
constexpr bool kaldo_routes_match_dispatch() {
  for (const ZEP_KALDO_ROUTE& r : s_kaldo_routes) {
    const ZEP_ATOM_TYPE_ROUTE d = zep_route_of_atom_type(r.atom_type);
    // Both parts matter: the dispatcher must send the type to a visit operation at all, and it
    // must be the very operation this row defines. One mismatch fails the whole table.
    if (d.kind != ZEP_ROUTE_TO_VISIT || d.slot != r.visit_slot) return false;
  }
  return true;
}
// Checked while compiling, so a wrong row stops the build instead of sending atoms to the wrong
// handler. It goes from rows to dispatcher only: a type the dispatcher knows but the table lacks
// is not reported here.
static_assert(kaldo_routes_match_dispatch(), "a row of zep_kaldo_routing.def names a visit operation the "
                                             "dispatcher does not send its atom type to");

}  // namespace

uint32_t zep_kaldo_handler_slot_of_atom_type(uint32_t atom_type) {
  // Linear search in table order; if two rows had the same type, the earlier one would answer.
  for (const ZEP_KALDO_ROUTE& r : s_kaldo_routes) {
    if (r.atom_type == atom_type) return r.handler_slot;
  }
  return ZEP_OP_COUNT;
}

// A row is three uint32_t values, 12 bytes, so a table of 120 bytes would give 10.
uint32_t zep_kaldo_forwarder_count() { return sizeof(s_kaldo_routes) / sizeof(s_kaldo_routes[0]); }

// ---------------------------------------------------------------------------------------------
// The frame

ZEP_KALDO_FRAME::ZEP_KALDO_FRAME(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node,
                                 GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                                 std::source_location where)
    : m_visitor(visitor), m_atom(gnr_node), m_oterm(original_oterm), m_edge(original_visitor_wex_edge),
      m_where(where) {}

// Reports at the place stored when the frame was made, so the error names the handler and not this
// helper. It does not return, which is why callers go on to use a pointer right after testing it
// and calling this.
void ZEP_KALDO_FRAME::fail(const char* text) const {
  MSG_INTERNAL_ERROR::report(text, "ZEP", m_where.file_name(), static_cast<int>(m_where.line()));
}

// The device source is a local that lives for the whole run. The steps keep a reference to it, so
// it must outlast them.
void ZEP_KALDO_FRAME::run(const ZEP_KALDO_HANDLER_FRAME& frame) const {
  ZEP_KALDO_DEVICE_DELAYS delays(m_visitor);
  run(frame, delays);
}

// Runs the whole visit in a fixed order: entry checks, build question, build steps, hand-over. The
// steps object is a temporary made for the single call through the row's member pointer, so
// nothing in it survives the build.
void ZEP_KALDO_FRAME::run(const ZEP_KALDO_HANDLER_FRAME& frame, ZEP_KALDO_DELAY_SOURCE& delays) const {
  // Must come first: the later steps dereference the visited term and the netlist without testing
  // them again.
  check_entry(frame);
  // The core's opening answers the default question and hands over to a node that is built; a
  // row whose hand-over checks the node goes through its own hand-over.
  if (frame.question == ZEP_KALDO_BUILD_DEFAULT && frame.hand_over != ZEP_KALDO_HAND_OVER_REQUIRED) {
    // A true answer ends the visit, because the core has then already dealt with the waiting edge.
    // Going on would hand the same edge over a second time. A false answer means the node has to
    // be built, and the hand-over follows below.
    if (m_visitor.hand_over_if_built(m_oterm, m_edge, ZEP_BUILT_UNLESS_SHOULD_BUILD)) return;
    (ZEP_KALDO_STEPS(delays, m_atom, m_oterm).*frame.build)();
  } else if (should_build(frame.question)) {
    (ZEP_KALDO_STEPS(delays, m_atom, m_oterm).*frame.build)();
  }
  // Reached after a build, and also when the build question answered no on the other path, so an
  // edge waiting on an already built node is still wired. The node is looked up again here because
  // the build may have just created it.
  hand_over(frame);
}

namespace {

// The entry checks of the two sets, split where a handler checks the visited term's usage.
constexpr ZEP_VISIT_OPENING s_atom_and_term[2] = {
    {{{ZEP_GIVEN_ATOM, "gnr_node != 0"}, {ZEP_GIVEN_TERM, "original_oterm != 0"}, {ZEP_NO_MORE_CHECKS, nullptr}},
     ZEP_BUILT_UNLESS_SHOULD_BUILD},
    {{{ZEP_GIVEN_ATOM, "gnr_node != NULL"}, {ZEP_GIVEN_TERM, "original_oterm != 0"}, {ZEP_NO_MORE_CHECKS, nullptr}},
     ZEP_BUILT_UNLESS_SHOULD_BUILD},
};
// Indexed by ZEP_KALDO_ENTRY_CHECKS, like the table above, so the order must stay set A, then set
// B, and a new set needs an entry in both tables. Unused places are filled with
// ZEP_NO_MORE_CHECKS.
constexpr ZEP_VISIT_OPENING s_netlist[2] = {
    {{{ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}, {ZEP_NO_MORE_CHECKS, nullptr}, {ZEP_NO_MORE_CHECKS, nullptr}},
     ZEP_BUILT_UNLESS_SHOULD_BUILD},
    {{{ZEP_GIVEN_NETLIST, "m_netlist != NULL"}, {ZEP_NO_MORE_CHECKS, nullptr}, {ZEP_NO_MORE_CHECKS, nullptr}},
     ZEP_BUILT_UNLESS_SHOULD_BUILD},
};

}  // namespace

// The common form behind the public overloads. Atom and term are checked first, then the usage,
// then the netlist, and the first failure is the one reported, so changing the order would change
// which error a bad visit gives.
void ZEP_KALDO_FRAME::check_entry(ZEP_KALDO_ENTRY_CHECKS set, const int32_t* usages, size_t usage_count,
                                  const char* usage_text) const {
  m_visitor.check_visit_entry(m_atom, m_oterm, s_atom_and_term[set], m_where);
  // The text decides whether usage is checked, not the count: a text with an empty list would fail
  // on whatever usage the term has. The term is known to be non-null here because the check above
  // has passed.
  if (usage_text != nullptr) {
    const int32_t usage = m_oterm->get_any_usage_as();
    bool found = false;
    for (size_t i = 0; i < usage_count; ++i) found |= usages[i] == usage;
    if (!found) fail(usage_text);
  }
  m_visitor.check_visit_entry(m_atom, m_oterm, s_netlist[set], m_where);
}

void ZEP_KALDO_FRAME::check_opening(const ZEP_VISIT_OPENING& opening) const {
  m_visitor.check_visit_entry(m_atom, m_oterm, opening, m_where);
}

// The null text turns the usage check off, so the null list is not read.
void ZEP_KALDO_FRAME::check_entry(ZEP_KALDO_ENTRY_CHECKS set) const { check_entry(set, nullptr, 0, nullptr); }

void ZEP_KALDO_FRAME::check_entry(ZEP_KALDO_ENTRY_CHECKS set, std::initializer_list<int32_t> usages,
                                  const char* usage_text) const {
  check_entry(set, usages.begin(), usages.size(), usage_text);
}

void ZEP_KALDO_FRAME::check_entry(const ZEP_KALDO_HANDLER_FRAME& frame) const {
  // Counts the types before the first negative entry: {-1, -1} gives 0, {5, -1} gives 1, {5, 7}
  // gives 2. A row must fill the first place first, since {-1, 7} also gives 0 and the 7 would be
  // ignored.
  const size_t count = frame.usages[0] < 0 ? 0 : frame.usages[1] < 0 ? 1 : 2;
  check_entry(frame.checks, frame.usages, count, frame.usage_text);
}

// Asks the netlist on each call and keeps nothing, so the answer differs before and after the
// build steps. The term and the netlist must have passed the entry checks.
RBQ_NODE* ZEP_KALDO_FRAME::visited_node() const { return m_visitor.get_netlist()->get_rbq_node_from_oterm(m_oterm); }

// The default question leaves the switch and is answered by the last line, as would be a value
// outside the enumeration.
bool ZEP_KALDO_FRAME::should_build(ZEP_KALDO_BUILD_QUESTION question) const {
  switch (question) {
    case ZEP_KALDO_BUILD_WITH_TERM:
      return should_build_with_term();
    case ZEP_KALDO_BUILD_ALL_OUTPUTS:
      return should_build_all_outputs();
    case ZEP_KALDO_BUILD_DEFAULT:
      break;
  }
  return should_build();
}

bool ZEP_KALDO_FRAME::should_build() const { return m_visitor.should_build_node(visited_node(), nullptr); }

bool ZEP_KALDO_FRAME::should_build_with_term() const {
  return m_visitor.should_build_node(visited_node(), m_oterm);
}

bool ZEP_KALDO_FRAME::should_build_all_outputs() const {
  RBQ_NODE* node = visited_node();
  // In a full build the missing node alone decides: null means build, and a node made by an
  // earlier visit means the work is done. The same test would answer no throughout an update run,
  // where the nodes already exist.
  if (!m_visitor.update_rbq_only()) return node == nullptr;
  return m_visitor.should_build_node(node, nullptr);
}

// Needs a non-null edge, which the callers test. The frame still holds the pointer after the
// deletion, so this has to be the last thing a visit does with the edge.
void ZEP_KALDO_FRAME::drop_waiting_edge(bool announce) const {
  if (announce) {
    const MZO_INSTANCE_NAME* iname = m_atom->get_instance_name();
    // Printed before the deletion because the line reads the edge's id. An atom without an
    // instance name prints an empty path.
    zep_debug("Warning: no timing node for %s[%d] of %s: its waiting edge %u is removed",
              m_atom->get_oport_type_name(m_oterm->get_any_usage_as()), static_cast<int>(m_oterm->get_index()),
              iname ? iname->get_hierarchy_path() : "", m_edge->get_id());
  }
  m_visitor.get_netlist()->delete_edge(m_edge);
}

// The format must take a string and then an integer, since the port-type name and the term index
// are passed to it in that order.
void ZEP_KALDO_FRAME::hand_over(const char* warning_format) const {
  if (m_edge == nullptr) return;
  if (RBQ_NODE* node = visited_node()) return ZEP_RECURSIVE_VISITOR::wire_edge_from_source(m_edge, node);
  zep_debug(warning_format, m_atom->get_oport_type_name(m_oterm->get_any_usage_as()),
            static_cast<int>(m_oterm->get_index()));
  // No announcement: the warning just printed already names the term.
  drop_waiting_edge(false);
}

// Prints no unsupported-output warning, but a dropped edge still leaves the debug line of
// drop_waiting_edge, which names the term, the instance and the edge.
void ZEP_KALDO_FRAME::hand_over_silent() const {
  if (m_edge == nullptr) return;
  if (RBQ_NODE* node = visited_node()) return ZEP_RECURSIVE_VISITOR::wire_edge_from_source(m_edge, node);
  drop_waiting_edge(true);
}

void ZEP_KALDO_FRAME::hand_over_required(const char* no_node_text, const char* other_term_text) const {
  // Without a waiting edge neither requirement is tested, so a missing node is an error only when
  // something waits for it.
  if (m_edge == nullptr) return;
  RBQ_NODE* node = visited_node();
  if (node == nullptr) fail(no_node_text);
  // The netlist can answer with a node whose own term is not the visited one. Handlers that pass a
  // text, such as the CRC block's row, refuse to wire the edge to such a node.
  if (other_term_text != nullptr && node->get_oterm() != m_oterm) fail(other_term_text);
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(m_edge, node);
}

// The warning variant leaves the switch and uses the default format. The two texts of the row are
// read by the required variant only.
void ZEP_KALDO_FRAME::hand_over(const ZEP_KALDO_HANDLER_FRAME& frame) const {
  switch (frame.hand_over) {
    case ZEP_KALDO_HAND_OVER_SILENT:
      return hand_over_silent();
    case ZEP_KALDO_HAND_OVER_REQUIRED:
      return hand_over_required(frame.no_node_text, frame.other_term_text);
    case ZEP_KALDO_HAND_OVER_WARNING:
      break;
  }
  hand_over();
}

// For a visit that stops without a node to offer. It does not look for one, so an edge is deleted
// even if the term has a node.
void ZEP_KALDO_FRAME::end_early() const {
  if (m_edge != nullptr) drop_waiting_edge(true);
}

// ---------------------------------------------------------------------------------------------
// The device-database delay source

ZEP_KALDO_DELAY_SOURCE::~ZEP_KALDO_DELAY_SOURCE() = default;

// This and the following create and set operations pass their arguments unchanged to the visitor
// operation of the same name. A derived source can therefore replace a single delay and keep the
// device database for the others.
void ZEP_KALDO_DELAY_SOURCE::set_register_micro_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node,
                                                       GNR_ATOM_NODE* atom, bool derate) {
  m_visitor.set_register_micro_delays(buried_type, reg_node, atom, derate);
}

void ZEP_KALDO_DELAY_SOURCE::set_cell_delay_on_fanout_edges(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                            DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom,
                                                            int32_t index) {
  m_visitor.set_cell_delay_on_fanout_edges(node, buried_type, output_type, atom, index);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_clock_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                              DB_INPUT_PORT_TYPE input_type,
                                                              DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  return m_visitor.create_clock_to_buried_edge(atom, node, input_type, buried_type, index);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_data_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                             DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  return m_visitor.create_data_to_buried_edge(atom, node, input_type, buried_type, index);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_clear_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                    DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                                                    int32_t index) {
  return m_visitor.create_clear_edge(atom, node, input_type, buried_type, index);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_preset_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                     DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type) {
  return m_visitor.create_preset_edge(atom, node, input_type, buried_type);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_data_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                             DB_INPUT_PORT_TYPE input_type,
                                                             DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  return m_visitor.create_data_to_output_edge(atom, node, input_type, output_type, index);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_clock_input_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                    DB_INPUT_PORT_TYPE input_type,
                                                                    DB_OUTPUT_PORT_TYPE output_type,
                                                                    int32_t index) {
  return m_visitor.create_clock_input_to_output_edge(atom, node, input_type, output_type, index);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_buried_to_output_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                     RBQ_NODE* dst_node,
                                                                     DB_BURIED_PORT_TYPE buried_type,
                                                                     DB_OUTPUT_PORT_TYPE output_type,
                                                                     DB_INPUT_PORT_TYPE edge_type) {
  return m_visitor.create_buried_to_output_delay_edge(atom, src_node, dst_node, buried_type, output_type, edge_type);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_data_to_output_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                       DB_INPUT_PORT_TYPE input_type,
                                                                       DB_OUTPUT_PORT_TYPE output_type,
                                                                       int32_t index) {
  return m_visitor.create_data_to_output_edge_and_visit(atom, node, input_type, output_type, index);
}

RBQ_EDGE* ZEP_KALDO_DELAY_SOURCE::create_register_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                             DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  return m_visitor.create_register_clock_edge(atom, node, input_type, buried_type, index);
}

// Drops the term and calls the virtual operation with index -1, so a source that overrides only
// set_cell_delay_on_fanout_edges is reached through here too. A source with delays per output bit
// overrides this one instead, because the term is lost after this call.
void ZEP_KALDO_DELAY_SOURCE::set_cell_delay_on_fanout_edges_of_term(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                                    DB_OUTPUT_PORT_TYPE output_type,
                                                                    GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM*) {
  set_cell_delay_on_fanout_edges(node, buried_type, output_type, atom, -1);
}

bool ZEP_KALDO_DELAY_SOURCE::clkbuf_builds_enable_mode_3() { return true; }

bool ZEP_KALDO_DELAY_SOURCE::ddio_in_has_clock_enable_edges() {
  CMP_FACADE* facade = m_visitor.get_facade();
  // Tested before the family is read, so a visitor without a facade gives an internal error and
  // not a null dereference.
  ZEP_CHECK(facade != 0, "m_facade != 0");
  return facade->get_config_arc_family() != 51;
}

bool ZEP_KALDO_DELAY_SOURCE::ddio_in_has_capture_to_low_edge() { return true; }

// Replaces only the file name in a step's error; the line number still comes from the step itself.
const char* ZEP_KALDO_DELAY_SOURCE::report_file(const char* step_file) { return step_file; }

ZEP_KALDO_STEPS_RUNNER::~ZEP_KALDO_STEPS_RUNNER() = default;

// Decides nothing itself: the frame must have answered the build question before calling it. The
// steps object ends with this call, so the callback must not keep a reference to it.
void ZEP_KALDO_GIVEN_SOURCE_RUNNER::run(const ZEP_KALDO_FRAME& frame,
                                        const std::function<void(ZEP_KALDO_STEPS&)>& build) {
  ZEP_KALDO_STEPS steps(m_delays, frame.atom(), frame.visited_term());
  build(steps);
}

// ---------------------------------------------------------------------------------------------
// What the build steps share

ZEP_KALDO_STEPS::ZEP_KALDO_STEPS(ZEP_KALDO_DELAY_SOURCE& delays, GNR_ATOM_NODE* gnr_node,
                                 GNR_ATOM_OTERM* original_oterm)
    : m_delays(delays), m_atom(gnr_node), m_oterm(original_oterm) {}

// The place is a default argument and is therefore taken where the step calls, giving the step's
// own line. Unlike the frame's errors, the file name goes through the delay source, which may put
// another in its place.
void ZEP_KALDO_STEPS::fail(const char* text, std::source_location where) const {
  MSG_INTERNAL_ERROR::report(text, "ZEP", m_delays.report_file(where.file_name()), static_cast<int>(where.line()));
}

// The format must take a string and then an integer. The name comes from the given output type but
// the index from the visited term, so the two agree only when the type passed is the one that term
// is used as.
void ZEP_KALDO_STEPS::fail_formatted(const char* format_with_name_and_index, int32_t output_type,
                                     std::source_location where) const {
  const std::string text = zep_format(format_with_name_and_index,
                                      m_atom->get_oport_type_name(static_cast<DB_OUTPUT_PORT_TYPE>(output_type)),
                                      static_cast<int>(m_oterm->get_index()));
  zep_debug("%s", text.c_str());
  fail(text.c_str(), where);
}

GNR_ATOM_OTERM* ZEP_KALDO_STEPS::oterm_of(int32_t type, int32_t index) const {
  return m_atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
}

// Accepts null so that it can be chained onto oterm_of. A null answer can mean that the term is
// absent or that it has no node yet; a step that must tell them apart has to test the term itself.
RBQ_NODE* ZEP_KALDO_STEPS::node_of(const GNR_ATOM_OTERM* oterm) const {
  return oterm ? v().get_netlist()->get_rbq_node_from_oterm(oterm) : nullptr;
}

RBQ_NODE* ZEP_KALDO_STEPS::comb_node(GNR_ATOM_OTERM* oterm, const char* null_text) {
  RBQ_NODE* node = v().get_or_create_comb_node_for_oterm(oterm);
  // A null node ends the visit as an internal error, so steps can use the result without a test of
  // their own. The same holds for reg_node.
  check(node != nullptr, null_text);
  return node;
}

RBQ_NODE* ZEP_KALDO_STEPS::reg_node(GNR_ATOM_OTERM* oterm, const char* null_text) {
  RBQ_NODE* node = v().get_or_create_reg_node_for_oterm(oterm, nullptr);
  check(node != nullptr, null_text);
  return node;
}

// A negative output type marks a register that does not stand for an output: register_timing(node,
// 17, -1) sets the micro delays of buried 17 and stops there. With a type of 0 or more, the fanout
// edges get the cell delay as well. Micro delays set through here are not derated.
void ZEP_KALDO_STEPS::register_timing(RBQ_NODE* node, int32_t buried_type, int32_t output_type) {
  const auto b = static_cast<DB_BURIED_PORT_TYPE>(buried_type);
  m_delays.set_register_micro_delays(b, node, m_atom, false);
  if (output_type >= 0) {
    // The -1 passes no term index, and the call does not go through
    // set_cell_delay_on_fanout_edges_of_term, so a source that overrides only that hook is not
    // asked here.
    m_delays.set_cell_delay_on_fanout_edges(node, b, static_cast<DB_OUTPUT_PORT_TYPE>(output_type), m_atom, -1);
  }
}

// This and the edge helpers below turn the plain port numbers of the steps into the database's
// enumerations and add the visited atom. They go through the delay source, so the same step gives
// different delays with a different source.
RBQ_EDGE* ZEP_KALDO_STEPS::clock(RBQ_NODE* node, int32_t input_type, int32_t buried_type) {
  return m_delays.create_clock_to_buried_edge(m_atom, node, static_cast<DB_INPUT_PORT_TYPE>(input_type),
                                              static_cast<DB_BURIED_PORT_TYPE>(buried_type), 0);
}

RBQ_EDGE* ZEP_KALDO_STEPS::data(RBQ_NODE* node, int32_t input_type, int32_t buried_type, int32_t index) {
  return m_delays.create_data_to_buried_edge(m_atom, node, static_cast<DB_INPUT_PORT_TYPE>(input_type),
                                             static_cast<DB_BURIED_PORT_TYPE>(buried_type), index);
}

RBQ_EDGE* ZEP_KALDO_STEPS::clear(RBQ_NODE* node, int32_t input_type, int32_t buried_type) {
  return m_delays.create_clear_edge(m_atom, node, static_cast<DB_INPUT_PORT_TYPE>(input_type),
                                    static_cast<DB_BURIED_PORT_TYPE>(buried_type), 0);
}

RBQ_EDGE* ZEP_KALDO_STEPS::preset(RBQ_NODE* node, int32_t input_type, int32_t buried_type) {
  return m_delays.create_preset_edge(m_atom, node, static_cast<DB_INPUT_PORT_TYPE>(input_type),
                                     static_cast<DB_BURIED_PORT_TYPE>(buried_type));
}

RBQ_EDGE* ZEP_KALDO_STEPS::data_out(RBQ_NODE* node, int32_t input_type, int32_t output_type, int32_t index) {
  return m_delays.create_data_to_output_edge(m_atom, node, static_cast<DB_INPUT_PORT_TYPE>(input_type),
                                             static_cast<DB_OUTPUT_PORT_TYPE>(output_type), index);
}

RBQ_EDGE* ZEP_KALDO_STEPS::clock_out(RBQ_NODE* node, int32_t input_type, int32_t output_type) {
  return m_delays.create_clock_input_to_output_edge(m_atom, node, static_cast<DB_INPUT_PORT_TYPE>(input_type),
                                                    static_cast<DB_OUTPUT_PORT_TYPE>(output_type), 0);
}

// Reads the pad it is given and not the atom of the visit, so steps for one atom can ask about
// another, for example a buffer about its pad.
int32_t ZEP_KALDO_STEPS::io_reserved_type(GNR_ATOM_NODE* pad, const char* read_text) const {
  NRV_ENUM_TYPE<GNR_IO_RESERVED_TYPE_ENUM> reserved_type;
  WUH_INTERFACE* wuh = wuh_current_interface();
  // Without a configuration interface the read fails as well.
  if (wuh == nullptr || !wuh->get_enum_data(pad, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)) fail(read_text);
  return static_cast<int32_t>(reserved_type.get_value());
}

// Three cases give false: no configuration interface, a failed read, and a parameter stored as
// false. A caller cannot tell them apart and must not use this for a parameter that has to exist.
bool ZEP_KALDO_STEPS::bool_parameter(uint32_t id) const {
  WUH_INTERFACE* wuh = wuh_current_interface();
  bool value = false;
  return wuh != nullptr && wuh->get_bool_data(m_atom, id, &value) && value;
}

// Null stands both for a term that does not exist and for one that is not connected, so a single
// test is enough before an edge is made.
GNR_ATOM_ITERM* ZEP_KALDO_STEPS::used_iterm(int32_t type, int32_t index) const {
  GNR_ATOM_ITERM* iterm = m_atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), index);
  return iterm != nullptr && zep_is_connected(iterm) ? iterm : nullptr;
}

// Stricter than used_iterm: a connected input without a source also gives null. Steps that go on
// to follow the source need this form.
GNR_ATOM_ITERM* ZEP_KALDO_STEPS::driven_iterm(int32_t type, int32_t index) const {
  GNR_ATOM_ITERM* iterm = used_iterm(type, index);
  return iterm != nullptr && iterm->get_source() != nullptr ? iterm : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Auto-constraint records and once-read switches

namespace {

// Holds a new record until the store has taken it: a record the store refuses is freed while
// the error unwinds.
struct ZEP_KALDO_RECORD_GUARD {
  // Null means there is nothing left to free, either because the allocation gave nothing or
  // because the store has taken the record. The guard must not be copied, since both copies would
  // free the same record.
  RBQ_AUTO_CONSTRAINT_INFO* info;
  ~ZEP_KALDO_RECORD_GUARD() {
    if (info) mem_tracked_delete(info);
  }
};

}  // namespace

void ZEP_KALDO_RECORDS::add(uint32_t kind, int32_t node_id, int32_t edge_id, int32_t setup, int32_t hold) {
  RBQ_AUTO_CONSTRAINT_INFO_MGR* store = m_visitor.get_netlist()->get_auto_constraint_info_mgr();
  const uint32_t key = m_atom->get_id();
  // The old record goes before the new one is added; the other way round, the removal would match
  // the new record too. Setup and hold are not part of the match, so a record whose values have
  // changed is still found and replaced.
  if (m_visitor.update_rbq_only()) RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_info(store, key, kind, node_id, edge_id);
  // Guarded from the moment it exists, so an error on any line up to the hand-over frees it.
  ZEP_KALDO_RECORD_GUARD guard{MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO)};
  ZEP_CHECK(guard.info != 0, "info != 0");
  guard.info->kind = kind;
  guard.info->node_id = node_id;
  guard.info->edge_id = edge_id;
  guard.info->int_setup_value = setup;
  guard.info->int_hold_value = hold;
  // The fields are filled before this call because the store owns the record afterwards.
  RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(store, key, guard.info);
  // Released only after the store has returned. Clearing it earlier would leak a refused record,
  // and not clearing it would free one that the store still holds.
  guard.info = nullptr;
}

// Only the first call reads the configuration, so a later change of the setting has no effect on
// this switch. The flag is set after the read has returned, so a read that throws is tried again
// on the next call.
bool ZEP_ONCE_SWITCH::is_on() {
  if (!m_read) {
    m_value = cfg_is_on(m_name, m_default);
    m_read = true;
  }
  return m_value;
}
