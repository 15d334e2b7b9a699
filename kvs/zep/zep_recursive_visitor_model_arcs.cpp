// The model-arc flow: an atom that the atom timing manager models is built from its timing arcs
// (four arc kinds by the directions of their ends), with arc seconds turned into picoseconds,
// register outputs kept as node delays, and the buried-port nodes and register names arcs need.
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_cut/db_cut.h"
#include "db_owq/db_owq.h"
#include "db_port_id_sys.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"

namespace {

// The casts do no range check: the integer comes straight from an arc record, a table row or a
// constant, and is reinterpreted in the enumeration its direction calls for.
DB_INPUT_PORT_TYPE in_type(int32_t v) { return static_cast<DB_INPUT_PORT_TYPE>(v); }
DB_OUTPUT_PORT_TYPE out_type(int32_t v) { return static_cast<DB_OUTPUT_PORT_TYPE>(v); }
DB_BURIED_PORT_TYPE bur_type(int32_t v) { return static_cast<DB_BURIED_PORT_TYPE>(v); }

// An arc record stores a port type as a plain number, and the direction code says which of the
// three port enumerations it belongs to. The same number means different ports under different
// directions, so the two must be read together.
constexpr uint32_t ZEP_DIR_INPUT = 0;
constexpr uint32_t ZEP_DIR_OUTPUT = 1;
constexpr uint32_t ZEP_DIR_BURIED = 2;
// Edges that start at a buried port have no input term to take a type from, so this value is
// passed in place of an input port type when two nodes are connected directly.
constexpr int32_t ZEP_EDGE_TYPE_INTERCONNECT = 9662;

bool bcm_messages_on() { return zep_load_time_switches().dump_bcm_supported_atom_messages; }

// A text formatted from design data, for internal errors that carry values.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string format_text(const char* format, ...) {
  // Texts longer than 1023 characters are cut by vsnprintf, not overrun. The return statement
  // copies the buffer into a std::string, so nothing points at the stack afterwards.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

const char* atom_type_name(const GNR_ATOM_NODE* atom) { return OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type()); }

// The debug name of an arc end's port type in its own enumeration.
const char* port_name(const GUMB_ARC_PORT& port) {
  // Any direction other than input or output is read as buried, so this switch does not detect an
  // unknown direction. The arc dispatch in build_bcm_supported_atom does that.
  switch (port.direction) {
    case ZEP_DIR_INPUT: return OWQ_TRANSLATOR::get_debug_string_name(in_type(port.type));
    case ZEP_DIR_OUTPUT: return OWQ_TRANSLATOR::get_debug_string_name(out_type(port.type));
    default: return OWQ_TRANSLATOR::get_debug_string_name(bur_type(port.type));
  }
}

// The arc end as a port record: its DB_PORT_ID with the 16-bit index right behind it.
DB_PORT_ID port_record_of(const GUMB_ARC_PORT& port) {
  // The byte copy below is valid only while both types have the same size and layout. A field
  // added to either one has to stop the build here, because zep_port_record_index later reads the
  // index back at the offset it has in GUMB_ARC_PORT.
  static_assert(sizeof(DB_PORT_ID) == sizeof(GUMB_ARC_PORT), "a port record is an arc end");
  DB_PORT_ID record;
  std::memcpy(static_cast<void*>(&record), &port, sizeof record);
  return record;
}

// Both buried-node getters end here when neither an output term nor a register name leads to a
// node. Since it does not return, their callers get a non-null node or nothing at all.
[[noreturn]] void cannot_create_buried_port(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  const std::string text =
      format_text("CANNOT CREATE BURIED PORT\nATOM_TYPE = %s\nATOM_NAME: %s\nBURIED_PORT: %s\nINDEX: %d\n",
                  atom_type_name(atom), atom->get_string_hpath().c_str(),
                  OWQ_TRANSLATOR::get_debug_string_name(buried_type), static_cast<int>(index));
  ZEP_INTERNAL_ERROR(text.c_str());
  // Keeps the noreturn promise as far as the compiler can tell, whatever the macro expands to.
  std::abort();  // report does not return
}

// An exact comparison is enough because the mark is stored and copied, not computed. Code that
// does arithmetic on delays has to skip marked entries so that this test keeps working.
bool is_defined(float v) { return v != ZEP_UNDEFINED_ARC_DELAY; }

// The larger (or smaller) of two values where -3e38 counts as missing.
float defined_max(float a, float b) {
  // With one value missing the other wins; with both missing the result is still the missing mark,
  // so it can be passed on to another call or to zep_seconds_to_ps. For example, missing and 2e-10
  // give 2e-10.
  if (!is_defined(a)) return b;
  if (!is_defined(b)) return a;
  return a > b ? a : b;
}
float defined_min(float a, float b) {
  if (!is_defined(a)) return b;
  if (!is_defined(b)) return a;
  return a < b ? a : b;
}

bool type_in(int32_t type, std::initializer_list<int32_t> types) {
  for (int32_t t : types)
    if (t == type) return true;
  return false;
}
// Both ends are included.
bool type_in_range(int32_t type, int32_t first, int32_t last) { return type >= first && type <= last; }

}  // namespace

// ======== Conversions and corner rules ========

int32_t zep_seconds_to_ps(double seconds) {
  // The missing mark is tested before scaling and becomes the illegal delay, so an undefined
  // corner stays recognisable on the picosecond side.
  if (seconds == static_cast<double>(ZEP_UNDEFINED_ARC_DELAY)) return RBQ_ILLEGAL_DELAY;
  // Adding one half before the truncating cast rounds a non-negative delay to the nearest
  // picosecond: 1.234e-10 s gives 123.9 and so 123, while 1.236e-10 s gives 124.1 and so 124.
  const double ps = seconds * 1e12 + 0.5;
  // Beyond 32 bits (or not a number) the value has no picosecond form: it is illegal.
  if (!(ps > -2147483649.0 && ps < 2147483648.0)) return RBQ_ILLEGAL_DELAY;
  // The range test has to come before this cast, because converting a double that does not fit the
  // integer type is undefined behaviour in C++.
  return static_cast<int32_t>(ps);
}

int32_t zep_seconds_to_ps(float seconds) {
  // The mark is compared in float, the type the arc tables use, and then the value is widened so
  // that both overloads share one rounding and one range check.
  if (seconds == ZEP_UNDEFINED_ARC_DELAY) return RBQ_ILLEGAL_DELAY;
  return zep_seconds_to_ps(static_cast<double>(seconds));
}

// Fills gaps within fixed pairs: 0 with 2, 1 with 3, 4 with 6 and 5 with 7, in both directions.
// Positions 0 to 3 are the minimum delays and 4 to 7 the maximum ones, so a gap is not filled
// across the two halves. If d[0] is missing and d[2] is 1e-10, d[0] becomes 1e-10; if both are
// missing, both stay missing.
void zep_fill_undefined_delay_corners(float* d) {
  static const int8_t s_order[8][2] = {{0, 2}, {2, 0}, {3, 1}, {1, 3}, {4, 6}, {6, 4}, {7, 5}, {5, 7}};
  for (const auto& step : s_order)
    if (!is_defined(d[step[0]])) d[step[0]] = d[step[1]];
}

// This and the next helper take the larger value of a pair in the upper half of the array, while
// the two after them take the smaller value of a pair in the lower half. Each gives the missing
// mark only when both of its entries are missing.
float zep_arc_delay_min(const float* d) { return defined_max(d[5], d[7]); }
float zep_arc_delay_max(const float* d) { return defined_max(d[4], d[6]); }
float zep_arc_delay_offset(const float* d) { return defined_min(d[1], d[3]); }
float zep_arc_delay_merge(const float* d) { return defined_min(d[0], d[2]); }

// Missing entries are left alone, so is_defined still recognises them after the shift.
void zep_shift_arc_delays(float* d, float offset) {
  for (int32_t k = 0; k < ZEP_ARC_DELAY_COUNT; ++k)
    if (is_defined(d[k])) d[k] += offset;
}

// Translates both sources of unateness, the value stored in the arc and the answer of
// cut_get_unateness. An independent arc has no counterpart among the results here and is treated
// as unknown, with a debug message when those are switched on.
int32_t zep_gnr_to_rbq_unateness(int32_t u) {
  switch (u) {
    case GNR_POSITIVE_UNATE: return RBQ_POS_UNATE;
    case GNR_NEGATIVE_UNATE: return RBQ_NEG_UNATE;
    case GNR_NON_UNATE: return RBQ_UNK_UNATE;
    case GNR_INDEPENDENT_UNATE:
      if (bcm_messages_on()) zep_debug("Trying to add a INDEPENDENT_UNATE delay (assuming UNK_UNATE)");
      return RBQ_UNK_UNATE;
    default:
      ZEP_INTERNAL_ERROR("Unsupported unate result");
      return RBQ_UNK_UNATE;
  }
}

// Serves the debug banner only. Unlike the conversion above, it answers an empty text for an
// independent or unknown value and reports nothing.
const char* zep_gnr_unateness_name(int32_t u) {
  switch (u) {
    case GNR_POSITIVE_UNATE: return "POSITIVE UNATE";
    case GNR_NEGATIVE_UNATE: return "NEGATIVE UNATE";
    case GNR_NON_UNATE: return "NON-UNATE";
    default: return "";
  }
}

// For these atom types the unateness stored in the timing arc is used; for the others the create
// functions ask the cut database by port types. The ranges have deliberate-looking holes that
// matter when a type is added: 401 and 223, for instance, are not covered.
bool zep_arc_unateness_from_model(GNR_ATOM_NODE* atom) {
  const int32_t t = atom->get_atom_type();
  return type_in_range(t, 198, 202) || type_in_range(t, 219, 222) || t == 225 || type_in_range(t, 231, 233) ||
         t == 373 || t == 385 || type_in_range(t, 388, 400) || type_in_range(t, 402, 406) ||
         type_in(t, {508, 553, 554, 587, 614});
}

// ======== Small predicates ========

bool zep_atom_may_have_no_arcs(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  // Only the first connected output is needed for the answer; the term itself is kept for the
  // debug message below.
  GNR_ATOM_OTERM* connected_oterm = nullptr;
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    if (zep_is_connected(*it)) {
      connected_oterm = *it;
      break;
    }
  }
  GNR_ATOM_ITERM* connected_iterm = nullptr;
  for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
    // An input counts only when it is both connected and has a source term, which is stricter than
    // the test on outputs.
    if ((*it)->is_connected() && (*it)->get_source()) {
      connected_iterm = *it;
      break;
    }
  }
  if (bcm_messages_on()) {
    if (connected_oterm)
      zep_debug("\n\t*****************\n\tOTERM_TYPE = %s\n\t*****************\n",
                OWQ_TRANSLATOR::get_debug_string_name(connected_oterm->get_any_usage_as()));
    if (connected_iterm)
      zep_debug("\n\t*****************\n\tOTERM_TYPE = %s\n\t*****************\n",
                OWQ_TRANSLATOR::get_debug_string_name(connected_iterm->get_any_usage_as()));
  }
  // An empty arc list is acceptable when nothing connected leaves the atom or nothing drives it.
  // With at least one of each, build_bcm_supported_atom reports the missing arcs as an error.
  return connected_oterm == nullptr || connected_iterm == nullptr;
}

// Decides which kind of node stands for a buried port: true leads to get_or_create_buried_node,
// false to get_or_create_buried_reg_node with register micro delays. Every create function for
// arcs with a buried end has to ask this, so that all arcs touching one port agree on its node.
bool zep_is_buried_port_on_oterm(DB_BURIED_PORT_TYPE buried_type, int32_t index, GNR_ATOM_NODE* atom) {
  const int32_t t = atom->get_atom_type();
  if (type_in(t, {506, 613, 738})) return true;
  // Port 128 of these atoms is split by index: index 0 is the memory register and takes a register
  // node, while indexes from 1 up are clock multiplexer points and do not.
  if (t == 193 || t == 378) return buried_type == 128 && index != 0;
  return buried_type == 233 || buried_type == 239;
}

// Covers outputs that end a clock-to-output arc although is_registered may not say so. A true
// answer makes the arc a delay of the register node and not an edge to a separate output node.
bool zep_buried_to_output_is_register_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                             DB_BURIED_PORT_TYPE buried_type) {
  ZEP_CHECK(atom != 0, "atom != 0");
  const int32_t u = oterm->get_any_usage_as();
  switch (static_cast<int32_t>(atom->get_atom_type())) {
    // Output 42 qualifies from any buried port but 128, whose arcs to the output are built as real
    // edges unless the term itself is registered.
    case 193: case 378: return u == 42 && buried_type != 128;
    case 217: return u == 3;
    case 230: return u == 513 && buried_type == 157;
    default: return false;
  }
}

// Takes precedence over both register tests in create_buried_to_output_arc_edge: these outputs get
// a node of their own and a normal edge from the register, even if they are flagged as registered.
bool zep_is_register_bypass_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(atom != 0, "atom != 0");
  const int32_t u = oterm->get_any_usage_as();
  const int32_t t = atom->get_atom_type();
  return (t == 215 && u == 3) || (t == 226 && (u == 509 || u == 510));
}

// Atoms that pass this test have their clock-to-output placed by set_cell_delay_on_fanout_edges;
// other registers go through set_node_delay_for_sta.
bool zep_is_plain_torvexv_register(GNR_ATOM_NODE* atom) {
  return atom->get_atom_type() == 191 &&
         !type_in(atom->get_implementation_type(), {394, 395, 396, 397, 398, 553});
}

bool zep_is_hssi_atom_type(int32_t atom_type) { return atom_type >= 164 && atom_type <= 173; }

bool zep_iterm_source_is_non_hssi(GNR_ATOM_ITERM* iterm) {
  // A missing term, a term without a source and a source without an atom all answer false, so
  // false does not prove that the source is a transceiver atom.
  GNR_ATOM_OTERM* source = iterm ? iterm->get_source() : nullptr;
  GNR_ATOM_NODE* atom = source ? source->get_my_node() : nullptr;
  return atom != nullptr && !zep_is_hssi_atom_type(atom->get_atom_type());
}

bool zep_oterm_feeds_non_hssi(GNR_ATOM_OTERM* oterm) {
  if (!oterm) return false;
  // One reader outside the transceiver types is enough. Null fanout entries and terms without an
  // atom are passed over, and an output with no readers answers false.
  for (GNR_ATOM_ITERM* fanout : oterm->get_fanouts()) {
    GNR_ATOM_NODE* atom = fanout ? fanout->get_my_node() : nullptr;
    if (!atom) continue;
    const int32_t t = atom->get_atom_type();
    if (!zep_is_hssi_atom_type(t) && t != 168) return true;
  }
  return false;
}

// ======== The flow ========

void zep_report_atom_without_timing_arcs(GNR_ATOM_NODE* atom) {
  const std::string text = format_text("FOUND ATOM WITH ZERO TIMING ARCS\nATOM_TYPE = %s\nATOM_NAME: %s\n",
                                       atom_type_name(atom), atom->get_string_hpath().c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}

void zep_debug_bcm_atom_visit(GNR_ATOM_NODE* atom, bool begin) {
  if (!begin) {
    zep_debug("\n*****************\nEND VISITING TIMING FOR BCM SUPPORTED ATOM\n*****************\n");
    return;
  }
  zep_debug("\n*****************\nVISITING TIMING FOR BCM SUPPORTED ATOM:\nATOM_TYPE = %s\nATOM_NAME: %s\nATOM_ID: "
            "%d\n*****************\n",
            atom_type_name(atom), atom->get_string_hpath().c_str(), static_cast<int>(atom->get_id()));
}

// Builds the arcs of the whole atom in one go, not only those that reach the given output, and
// then connects the edge the visitor came along. The flag comes back true only when this call did
// the building; on a repeated visit to a finished atom only the final check and the wiring are
// left.
void ZEP_RECURSIVE_VISITOR::build_bcm_supported_atom(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge, bool& built) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  ZEP_CHECK(m_netlist != NULL, "this->m_netlist != NULL");
  built = false;
  const bool connected = zep_is_connected(oterm);
  // The node lookup decides whether the atom still needs work, so the arcs are not fetched and
  // built again for each output that is visited. An unconnected output does not trigger a build.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), nullptr) && connected) {
    built = true;
    GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
    ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
    ZEP_CHECK(gumb_manager->is_bcm_flow_supported(gnr_node), "gumb_manager->is_bcm_flow_supported(gnr_node)");
    std::vector<GUMB_TIMING_EDGE_ARC> arcs;
    gumb_manager->get_timing_edge_arcs(gnr_node->get_id(), arcs);
    if (arcs.empty() && !zep_atom_may_have_no_arcs(gnr_node)) zep_report_atom_without_timing_arcs(gnr_node);
    if (bcm_messages_on()) zep_debug_bcm_atom_visit(gnr_node, true);
    for (const GUMB_TIMING_EDGE_ARC& arc : arcs) {
      const GUMB_TIMING_EDGE_ARC record = arc;
      // The filter sees the arc as the timing manager delivered it. For atom type 230 the port
      // swap happens later, inside the create functions, so a rule added to the filter must be
      // written for the unswapped ports.
      if (skip_timing_arc(gnr_node, record)) continue;
      const uint32_t src = record.src.direction;
      const uint32_t dst = record.dst.direction;
      // Four of the nine direction pairs are buildable. An arc that starts at an output or ends at
      // an input falls through to the internal error.
      if (src == ZEP_DIR_INPUT && dst == ZEP_DIR_OUTPUT) {
        create_input_to_output_arc_edge(gnr_node, record);
      } else if (src == ZEP_DIR_INPUT && dst == ZEP_DIR_BURIED) {
        create_input_to_buried_arc_edge(gnr_node, record);
      } else if (src == ZEP_DIR_BURIED && dst == ZEP_DIR_OUTPUT) {
        create_buried_to_output_arc_edge(gnr_node, record);
      } else if (src == ZEP_DIR_BURIED && dst == ZEP_DIR_BURIED) {
        create_buried_to_buried_arc_edge(gnr_node, record);
      } else {
        ZEP_INTERNAL_ERROR(
            "arc_src.get_port_type() == DB_PORT_DIRECTION_BURIED && arc_dst.get_port_type() == DB_PORT_DIRECTION_BURIED");
      }
    }
    print_atom_info(gnr_node);
    // Has to follow the arc loop, because only then is it known which connected outputs are still
    // without a node, and has to precede the check below, which would fail on them.
    create_nodes_for_oterms_without_arcs(gnr_node, oterm);
    if (bcm_messages_on()) zep_debug_bcm_atom_visit(gnr_node, false);
  }
  // Runs even when nothing was built in this call, so an earlier incomplete build of the same atom
  // is caught here too.
  if (connected) ZEP_CHECK(all_oterms_are_visited(gnr_node), "all_oterms_are_visited(gnr_node)");
  if (original_visitor_wex_edge) {
    // Looked up again because the node may have been created by the arc loop above.
    RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
    if (node) {
      wire_edge_from_source(original_visitor_wex_edge, node);
    } else if (connected) {
      // A connected output without a node is an error; for an unconnected one the edge is simply
      // left unwired.
      ZEP_INTERNAL_ERROR("!zep_is_connected(oterm)");
    }
  }
}

namespace {

void debug_edge_banner(const GUMB_TIMING_EDGE_ARC& arc) {
  // The early return also avoids the name lookups for the banner when messages are off.
  if (!bcm_messages_on()) return;
  zep_debug("\n\t*****************\n\tCREATING EDGE:\n\tSRC_TYPE = %s\n\tDST_TYPE = %s\n\tUNATENESS= %s\n\t*****************\n",
            port_name(arc.src), port_name(arc.dst), zep_gnr_unateness_name(static_cast<int32_t>(arc.unateness)));
}

void debug_no_dependency() {
  if (bcm_messages_on())
    zep_debug("\n\t*****************\n\tFOR THIS EDGE, OTERM DOES NOT DEPEND ON ITERM\n\t*****************\n");
}

}  // namespace

// The output term's node for an arc end: the existing node in a build, the looked-up (and marked)
// node in an update, a new combinational node otherwise.
static RBQ_NODE* arc_output_node(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_OTERM* oterm) {
  RBQ_NODE* node = visitor->get_netlist()->get_rbq_node_from_oterm(oterm);
  // In an update the call is made even if the node was found, because of the marking it does; the
  // lookup alone would not be enough.
  if (!node || visitor->update_rbq_only()) node = visitor->get_or_create_comb_node_for_oterm(oterm);
  ZEP_CHECK(node != NULL, "dst_node != NULL");
  return node;
}

// The edge from an input term into the node, by the class of the input port.
static RBQ_EDGE* arc_iterm_edge(ZEP_RECURSIVE_VISITOR* visitor, MEM_SEGMENT* segment, GNR_ATOM_NODE* atom,
                                RBQ_NODE* node, DB_INPUT_PORT_TYPE type, int32_t index) {
  // The clock test comes first, so a type that belonged to both classes would get a clock edge.
  // Any of the three calls may answer null, and the callers then check that the output really does
  // not depend on the input.
  if (visitor->is_clock_input_type(type)) return visitor->create_clock_edge(segment, atom, node, type, index);
  if (visitor->is_input_type_in_set(type)) return visitor->create_clear_iterm_edge(segment, atom, node, type, index);
  return visitor->create_iterm_edge(segment, atom, node, type, index, type);
}

// The arc is taken by value since the swap below changes its ports, and the caller's record should
// stay as it was. The steps are shared by all four create functions: swap, fill the delay gaps,
// find the nodes, connect them, then write delays and unateness.
void ZEP_RECURSIVE_VISITOR::create_input_to_output_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc) {
  // Must come before any port is read from the arc, or the nodes would be built for the unswapped
  // ends.
  if (atom->get_atom_type() == 230) swap_ram_arc_ports(atom, arc.src, arc.dst);
  float d[ZEP_ARC_DELAY_COUNT];
  std::memcpy(d, arc.delays, sizeof d);
  // Without this step, a corner given for only one half of a pair would reach the netlist as an
  // illegal delay.
  zep_fill_undefined_delay_corners(d);
  debug_edge_banner(arc);

  const DB_INPUT_PORT_TYPE src_type = in_type(arc.src.type);
  const int32_t src_index = arc.src.index;
  const DB_OUTPUT_PORT_TYPE dst_type = out_type(arc.dst.type);
  // Used for every atom type here, not just the RAM block, and gives the output term the arc ends
  // on.
  GNR_ATOM_OTERM* dst_oterm = get_ram_arc_source(atom, dst_type, arc.dst.index);
  GNR_ATOM_ITERM* src_iterm = atom->get_input_term_by_type(src_type, src_index);
  // An arc onto an output the atom does not have cannot be built.
  ZEP_CHECK(dst_oterm != NULL, "dst_oterm != NULL");
  const bool output_is_registered = dst_oterm->is_registered();
  // A path from an input straight to an output is combinational. A registered output is reached
  // through its buried register instead, by an input-to-buried arc and a buried-to-output arc.
  ZEP_CHECK(!output_is_registered, "!output_is_registered");
  RBQ_NODE* dst_node = arc_output_node(this, dst_oterm);

  RBQ_EDGE* edge = arc_iterm_edge(this, m_segment, atom, dst_node, src_type, src_index);
  if (edge) {
    const int32_t unateness = zep_arc_unateness_from_model(atom) ? zep_gnr_to_rbq_unateness(arc.unateness)
                                                                 : get_arc_unateness(atom, src_type, dst_type);
    set_rbq_delay_from_arc_values(atom, edge->get_delay(), d, unateness);
    // Comes after the delay values are written, because set_rbq_delay_from_arc_values fills all
    // minimum and maximum positions and would overwrite an earlier adjustment.
    equalize_clock_edge_delays(src_type, edge);
    // An update rewrites delays on edges that already exist, so the source input is not queued
    // again. In a build it is handed on with its new edge, so that the edge can later be connected
    // to whatever drives the input.
    if (!update_rbq_only()) {
      ZEP_CHECK(src_iterm != NULL, "src_iterm != NULL");
      push_pending_iterm(src_iterm, edge, true);
    }
    return;
  }
  // No edge is acceptable only if the atom agrees that this output does not depend on the input.
  // If it does depend, a timing path would be lost, hence the internal error.
  if (atom->oterm_depends_on_iterm(dst_oterm, src_iterm))
    ZEP_INTERNAL_ERROR("!gnr_node->oterm_depends_on_iterm(dst_oterm, dst_iterm)");
  debug_no_dependency();
}

void ZEP_RECURSIVE_VISITOR::create_input_to_buried_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc) {
  const bool ram = atom->get_atom_type() == 230;
  if (ram) swap_ram_arc_ports(atom, arc.src, arc.dst);
  float d[ZEP_ARC_DELAY_COUNT];
  std::memcpy(d, arc.delays, sizeof d);
  zep_fill_undefined_delay_corners(d);
  // Works on the swapped ports and on the filled array, so it has to stay after both steps and
  // before the delays go into the edge.
  if (ram) adjust_ram_input_arc_delays(atom, arc.src, arc.dst, d);
  MZO_INSTANCE_NAME* iname = atom->get_instance_name();
  ZEP_CHECK(iname != NULL, "iname != NULL");
  debug_edge_banner(arc);

  // Not const, since the register branch below may remap the source port. The unateness query and
  // the input term lookups that follow then use the remapped pair.
  DB_INPUT_PORT_TYPE src_type = in_type(arc.src.type);
  int32_t src_index = arc.src.index;
  const DB_BURIED_PORT_TYPE dst_type = bur_type(arc.dst.type);
  const int32_t dst_index = arc.dst.index;
  // Taken after the swap, so that the index used for the register name belongs to the port the
  // node is built for.
  const DB_PORT_ID dst_record = port_record_of(arc.dst);

  RBQ_NODE* dst_node = nullptr;
  RBQ_EDGE* edge = nullptr;
  if (zep_is_buried_port_on_oterm(dst_type, dst_index, atom)) {
    dst_node = get_or_create_buried_node(dst_type, dst_index, atom, iname, &dst_record);
    ZEP_CHECK(dst_node != NULL, "dst_node != NULL");
    // A port that is not a register gets a plain input edge; the split into clock, clear and data
    // edges is made only for registers below.
    edge = create_iterm_edge(m_segment, atom, dst_node, src_type, src_index, src_type);
  } else {
    dst_node = get_or_create_buried_reg_node(dst_type, dst_index, atom, iname, &dst_record);
    ZEP_CHECK(dst_node != NULL, "dst_node != NULL");
    // Repeated for each arc that reaches the register, since any one of them may be the first to
    // create its node.
    set_register_micro_delays_ex(dst_type, dst_node, atom, false);
    // Called for all atom types and given pointers so that it can replace type and index. It must
    // run before the edge is made, because the edge is looked up by the mapped input.
    zep_map_ram_input_port(atom, &src_type, &src_index);
    edge = arc_iterm_edge(this, m_segment, atom, dst_node, src_type, src_index);
  }

  if (edge) {
    const int32_t unateness = zep_arc_unateness_from_model(atom) ? zep_gnr_to_rbq_unateness(arc.unateness)
                                                                 : get_arc_unateness_to_buried(atom, src_type, dst_type);
    set_rbq_delay_from_arc_values(atom, edge->get_delay(), d, unateness);
    equalize_clock_edge_delays(src_type, edge);
    if (!update_rbq_only()) {
      GNR_ATOM_ITERM* src_iterm = atom->get_input_term_by_type(src_type, src_index);
      ZEP_CHECK(src_iterm != NULL, "src_iterm != NULL");
      push_pending_iterm(src_iterm, edge, true);
    }
    return;
  }
  // An update may leave an arc without an edge. Only a build goes on to test whether the missing
  // edge hides a real dependency.
  if (update_rbq_only()) return;
  // A remapped source the atom does not have makes no edge and answers no dependency.
  GNR_ATOM_ITERM* src_iterm = atom->get_input_term_by_type(src_type, src_index);
  if (atom->oterm_depends_on_iterm(dst_node->get_oterm(), src_iterm))
    ZEP_INTERNAL_ERROR("!gnr_node->oterm_depends_on_iterm(dst_oterm, dst_iterm)");
  debug_no_dependency();
}

// Two outcomes are possible. If the output is the register's own, the arc becomes a
// clock-to-output delay and no output node is built; otherwise the output gets its own node and an
// edge from the buried port. For atom type 217, an arc from a register port to output 3 takes the
// first way.
void ZEP_RECURSIVE_VISITOR::create_buried_to_output_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc) {
  if (atom->get_atom_type() == 230) swap_ram_arc_ports(atom, arc.src, arc.dst);
  float d[ZEP_ARC_DELAY_COUNT];
  std::memcpy(d, arc.delays, sizeof d);
  zep_fill_undefined_delay_corners(d);
  MZO_INSTANCE_NAME* iname = atom->get_instance_name();
  ZEP_CHECK(iname != NULL, "iname != NULL");
  debug_edge_banner(arc);

  const DB_BURIED_PORT_TYPE src_type = bur_type(arc.src.type);
  const int32_t src_index = arc.src.index;
  const DB_PORT_ID src_record = port_record_of(arc.src);
  const DB_OUTPUT_PORT_TYPE dst_type = out_type(arc.dst.type);
  // May be null at this point. A null term skips the register case and is stopped by the check
  // after it.
  GNR_ATOM_OTERM* dst_oterm = get_ram_arc_source(atom, dst_type, arc.dst.index);
  const bool src_on_oterm = zep_is_buried_port_on_oterm(src_type, src_index, atom);

  // The register's clock-to-output: a node delay of the register, no edge.
  if (!src_on_oterm && dst_oterm &&
      (dst_oterm->is_registered() || zep_buried_to_output_is_register_output(atom, dst_oterm, src_type)) &&
      !zep_is_register_bypass_output(atom, dst_oterm)) {
    // The source must be fetched as a register node even though no edge follows, because the delay
    // is attached to it and the register's micro delays have to be set.
    RBQ_NODE* src_node = get_or_create_buried_reg_node(src_type, src_index, atom, iname, &src_record);
    ZEP_CHECK(src_node != NULL, "src_node != NULL");
    set_register_micro_delays_ex(src_type, src_node, atom, false);
    if (zep_is_plain_torvexv_register(atom)) {
      // The arc's own delay array is not passed here: this path gets only the port types and the
      // atom to work from.
      set_cell_delay_on_fanout_edges(src_node, src_type, dst_type, atom, -1);
    } else {
      set_node_delay_for_sta(src_node, src_type, dst_type, atom, d);
    }
    return;
  }

  // An arc onto an output the atom does not have cannot be built.
  ZEP_CHECK(dst_oterm != NULL, "dst_oterm != NULL");
  RBQ_NODE* src_node = nullptr;
  RBQ_NODE* dst_node = nullptr;
  if (!src_on_oterm) {
    dst_node = arc_output_node(this, dst_oterm);
    src_node = get_or_create_buried_reg_node(src_type, src_index, atom, iname, &src_record);
    ZEP_CHECK(src_node != NULL, "src_node != NULL");
    set_register_micro_delays_ex(src_type, src_node, atom, false);
  } else {
    src_node = get_or_create_buried_node(src_type, src_index, atom, iname, &src_record);
    ZEP_CHECK(src_node != NULL, "src_node != NULL");
    // A buried port that is not a register cannot launch a registered output, so this combination
    // points to inconsistent arc data.
    ZEP_CHECK(!dst_oterm->is_registered(), "!dst_oterm->is_registered()");
    dst_node = arc_output_node(this, dst_oterm);
  }
  // Both ends lie inside the atom, so there is no input term and nothing is queued for later
  // wiring, unlike the arcs that start at an input.
  RBQ_EDGE* edge = connect_rbq_nodes_with_delay(m_segment, atom, src_node, dst_node, in_type(ZEP_EDGE_TYPE_INTERCONNECT));
  ZEP_CHECK(edge != NULL, "edge != NULL");
  const int32_t unateness = zep_arc_unateness_from_model(atom) ? zep_gnr_to_rbq_unateness(arc.unateness)
                                                               : get_arc_unateness_buried(atom, src_type, dst_type);
  set_rbq_delay_from_arc_values(atom, edge->get_delay(), d, unateness);
  // Takes the buried source type to decide on the adjustment and, as with input edges, must follow
  // the writing of the delays.
  equalize_buried_clock_edge_delays(src_type, edge, atom);
}

// The nodes depend on what the two ends are. A register source leads to register nodes at both
// ends; two non-register ends give two plain nodes; a non-register source with a register
// destination may be a clock and can get a clock edge.
void ZEP_RECURSIVE_VISITOR::create_buried_to_buried_arc_edge(GNR_ATOM_NODE* atom, GUMB_TIMING_EDGE_ARC arc) {
  if (atom->get_atom_type() == 230) swap_ram_arc_ports(atom, arc.src, arc.dst);
  float d[ZEP_ARC_DELAY_COUNT];
  std::memcpy(d, arc.delays, sizeof d);
  zep_fill_undefined_delay_corners(d);
  MZO_INSTANCE_NAME* iname = atom->get_instance_name();
  ZEP_CHECK(iname != NULL, "iname != NULL");
  debug_edge_banner(arc);

  const DB_BURIED_PORT_TYPE src_type = bur_type(arc.src.type);
  const int32_t src_index = arc.src.index;
  const DB_PORT_ID src_record = port_record_of(arc.src);
  const DB_BURIED_PORT_TYPE dst_type = bur_type(arc.dst.type);
  const int32_t dst_index = arc.dst.index;
  const DB_PORT_ID dst_record = port_record_of(arc.dst);
  const bool s = zep_is_buried_port_on_oterm(src_type, src_index, atom);
  const bool dd = zep_is_buried_port_on_oterm(dst_type, dst_index, atom);
  const DB_INPUT_PORT_TYPE interconnect = in_type(ZEP_EDGE_TYPE_INTERCONNECT);

  RBQ_EDGE* edge = nullptr;
  // The source decides alone here: the destination is fetched as a register too, and dd is not
  // consulted.
  if (!s) {
    RBQ_NODE* src_node = get_or_create_buried_reg_node(src_type, src_index, atom, iname, &src_record);
    ZEP_CHECK(src_node != NULL, "src_node != NULL");
    set_register_micro_delays_ex(src_type, src_node, atom, false);
    RBQ_NODE* dst_node = get_or_create_buried_reg_node(dst_type, dst_index, atom, iname, &dst_record);
    ZEP_CHECK(dst_node != NULL, "dst_node != NULL");
    set_register_micro_delays_ex(dst_type, dst_node, atom, false);
    edge = connect_rbq_nodes_with_delay(m_segment, atom, src_node, dst_node, interconnect);
  } else if (dd) {
    RBQ_NODE* src_node = get_or_create_buried_node(src_type, src_index, atom, iname, &src_record);
    RBQ_NODE* dst_node = get_or_create_buried_node(dst_type, dst_index, atom, iname, &dst_record);
    ZEP_CHECK(src_node != NULL && dst_node != NULL, "src_node != NULL && dst_node != NULL");
    edge = connect_rbq_nodes_with_delay(m_segment, atom, src_node, dst_node, interconnect);
  } else {
    RBQ_NODE* dst_node = get_or_create_buried_reg_node(dst_type, dst_index, atom, iname, &dst_record);
    ZEP_CHECK(dst_node != NULL, "dst_node != NULL");
    set_register_micro_delays_ex(dst_type, dst_node, atom, false);
    RBQ_NODE* src_node = get_or_create_buried_node(src_type, src_index, atom, iname, &src_record);
    ZEP_CHECK(src_node != NULL, "src_node != NULL");
    // Only this combination can clock a register, for example port 128 with index 1 of atom type
    // 193 driving one of its registers. As a plain connection, the edge would count as a data
    // path.
    if (is_clock_buried_port_type(src_type, atom)) {
      edge = create_clock_edge_between_nodes(m_segment, atom, src_node, dst_node);
    } else {
      edge = connect_rbq_nodes_with_delay(m_segment, atom, src_node, dst_node, interconnect);
    }
  }
  ZEP_CHECK(edge != NULL, "edge != NULL");
  const int32_t unateness = zep_arc_unateness_from_model(atom) ? zep_gnr_to_rbq_unateness(arc.unateness)
                                                               : get_arc_unateness_buried_to_buried(atom, src_type, dst_type);
  set_rbq_delay_from_arc_values(atom, edge->get_delay(), d, unateness);
  equalize_buried_clock_edge_delays(src_type, edge, atom);
}

// ======== Delays and unateness ========

void ZEP_RECURSIVE_VISITOR::set_rbq_delay_from_arc_values(GNR_ATOM_NODE* gnr_node, RBQ_DELAY* delay,
                                                          const float* d, int32_t unateness) {
  // Writes one arc into a delay object in one of two forms. In the detailed form d[0] to d[3] go
  // to the minimum and d[4] to d[7] to the maximum delay of the four transitions counted from
  // RBQ_RR. In the basic form a single value fills all eight places.
  ZEP_CHECK(delay != NULL, "delay != NULL");
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  // Held until the function returns, so the unateness and all delay positions are written under
  // one lock on either path.
  RBQ_DELAY_LOCK lock(delay);
  delay->set_unateness(RBQ_CELL, unateness);
  if (!RBQ_DELAY::is_rf_unate_delay_used_as_basic_delay()) {
    // Relies on the four transition codes being consecutive from RBQ_RR and on the arc array using
    // the same order. Corners still missing after the gap filling are stored as RBQ_ILLEGAL_DELAY.
    for (int32_t k = 0; k < 4; ++k) delay->set_delay(RBQ_CELL, zep_seconds_to_ps(d[4 + k]), RBQ_MAX, RBQ_RR + k);
    for (int32_t k = 0; k < 4; ++k) delay->set_delay(RBQ_CELL, zep_seconds_to_ps(d[k]), RBQ_MIN, RBQ_RR + k);
    return;
  }
  // The basic delay: one value for every position.
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
  float value = ZEP_UNDEFINED_ARC_DELAY;
  // Mode 1 takes the smallest defined minimum delay, any other mode the largest defined maximum.
  // With minimum delays of 100, 120, 100 and 120 ps, mode 1 writes 100 to every position. If all
  // four are missing, the illegal delay is written.
  if (gumb_manager->is_rf_unate_delay_mode() == 1) {
    for (int32_t k = 0; k < 4; ++k) value = defined_min(value, d[k]);
  } else {
    for (int32_t k = 4; k < 8; ++k) value = defined_max(value, d[k]);
  }
  const int32_t ps = zep_seconds_to_ps(value);
  for (int32_t edge = RBQ_RR; edge <= RBQ_FF; ++edge) {
    delay->set_delay(RBQ_CELL, ps, RBQ_MAX, edge);
    delay->set_delay(RBQ_CELL, ps, RBQ_MIN, edge);
  }
}

// The four variants differ only in the port enumerations of the two ends, which select the
// matching overload of cut_get_unateness. Passing plain integers instead would lose that choice.
int32_t ZEP_RECURSIVE_VISITOR::get_arc_unateness(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to) {
  return zep_gnr_to_rbq_unateness(cut_get_unateness(atom, from, to));
}
int32_t ZEP_RECURSIVE_VISITOR::get_arc_unateness_to_buried(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from,
                                                           DB_BURIED_PORT_TYPE to) {
  return zep_gnr_to_rbq_unateness(cut_get_unateness(atom, from, to));
}
int32_t ZEP_RECURSIVE_VISITOR::get_arc_unateness_buried(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                                                        DB_OUTPUT_PORT_TYPE to) {
  return zep_gnr_to_rbq_unateness(cut_get_unateness(atom, from, to));
}
int32_t ZEP_RECURSIVE_VISITOR::get_arc_unateness_buried_to_buried(GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                                                                  DB_BURIED_PORT_TYPE to) {
  return zep_gnr_to_rbq_unateness(cut_get_unateness(atom, from, to));
}

// Stores a register's clock-to-output in the place that suits the phase: in a build as a new delay
// attached to the node, in an update by rewriting the delay of a fanout edge of that node.
void ZEP_RECURSIVE_VISITOR::set_node_delay_for_sta(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                   DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* gnr_node,
                                                   const float* arc_delays) {
  ZEP_CHECK(node != 0 && gnr_node != 0, "node != 0 && gnr_node != 0");
  if (!update_rbq_only()) {
    // Starts with zeros and is filled before it is attached, so the node is not seen with an empty
    // delay.
    RBQ_DELAY* delay = RBQ_DELAY::create_delay(m_segment, 0, 0, 0);
    set_rbq_delay_from_arc_values(gnr_node, delay, arc_delays, get_arc_unateness_buried(gnr_node, buried_type, output_type));
    m_netlist->add_node_delay_for_sta(node, delay);
    return;
  }
  // In an update the clock-to-output lives on the register's fanout edge.
  RBQ_EDGE* chosen = nullptr;
  // A single fanout edge is taken without looking at where it leads.
  if (node->fanout_edges_size() == 1) {
    chosen = m_netlist->get_edge_by_id(*node->begin_fanout());
  } else {
    // With several edges the first one that ends on an output term of a usage other than 9 is
    // chosen. Destinations without an output term are passed over, and the loop stops at the first
    // hit.
    for (RBQ_EDGE_ITER it = node->begin_fanout(); it != node->end_fanout() && !chosen; ++it) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(*it);
      RBQ_NODE* dst = edge ? edge->get_dst_node() : nullptr;
      GNR_ATOM_OTERM* dst_oterm = dst ? dst->get_oterm() : nullptr;
      if (dst_oterm && dst_oterm->get_any_usage_as() != 9) chosen = edge;
    }
  }
  // Without a suitable edge there is no place to keep the value in an update, and the call changes
  // nothing.
  if (!chosen) return;
  RBQ_DELAY* delay = chosen->get_delay();
  ZEP_CHECK(delay, "delay");
  set_rbq_delay_from_arc_values(gnr_node, delay, arc_delays, get_arc_unateness_buried(gnr_node, buried_type, output_type));
}

// ======== Checks of the flow ========

bool ZEP_RECURSIVE_VISITOR::all_oterms_are_visited(GNR_ATOM_NODE* atom) {
  // Succeeds when no connected output still asks for a node. It uses the same should_build_node
  // test as the creation step, so the two agree on what counts as finished.
  ZEP_CHECK(atom != NULL, "atom != NULL");
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm)) continue;
    RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
    bool needs_node = should_build_node(node, oterm);
    // An output node fed by a single edge may sit right behind a latch. In that case the latch
    // node is the one to judge, and the output counts as visited if the latch does.
    if (needs_node && node && node->fanin_edges_size() == 1) {
      RBQ_EDGE* edge = m_netlist->get_edge_by_id(*node->begin_fanin());
      RBQ_NODE* source = edge ? edge->get_src_node() : nullptr;
      if (source && source->is_latch()) needs_node = should_build_node(source, oterm);
    }
    if (needs_node) return false;
  }
  return true;
}

void ZEP_RECURSIVE_VISITOR::create_nodes_for_oterms_without_arcs(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(atom != NULL, "atom != NULL");
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  if (atom->get_atom_type() == 235) {
    // The transceiver clock-output block builds its own output nodes.
    create_torvexv_hssi_clk_out_reg_nodes(atom);
    return;
  }
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* term = *it;
    // Outputs that the arcs already served are skipped, so only those left over get a node, and it
    // has no edges from inside the atom.
    if (!zep_is_connected(term) || !should_build_node(m_netlist->get_rbq_node_from_oterm(term), term)) continue;
    get_or_create_comb_node_for_oterm(term);
    if (bcm_messages_on()) {
      zep_debug("\n*****************\nWARNING: CREATING A NODE FOR AN OTERM WITH NO LIBERTY ARC:\nATOM_TYPE = %s\nATOM_NAME: "
                "%s\nOTERM_TYPE: %s\nOTERM_INDEX: %d\n*****************\n",
                atom_type_name(atom), atom->get_string_hpath().c_str(),
                OWQ_TRANSLATOR::get_debug_string_name(term->get_any_usage_as()), static_cast<int>(term->get_index()));
    }
  }
}

// ======== Buried-port nodes ========

uint16_t zep_port_record_index(const DB_PORT_ID* port_record) {
  uint16_t index = 0;
  // Reads the index by its offset in the arc-end layout, the counterpart of the byte copy in
  // port_record_of. A record built in another way must keep that layout. Copying the bytes avoids
  // assumptions about alignment.
  std::memcpy(&index, reinterpret_cast<const unsigned char*>(port_record) + offsetof(GUMB_ARC_PORT, index),
              sizeof index);
  return index;
}

// Finds the output term that carries a buried register to the outside. If there is one, register
// and output can share a node; the answer DB_MAX_OUTPUT_PORT_TYPE means the port must be named
// instead. On atom type 230, port 95 is carried by output 42, while port 128 has no row.
void zep_get_buried_port_output_type(DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE& out, GNR_ATOM_NODE* atom) {
  struct PAIR {
    int16_t buried;
    int16_t output;
  };
  static const PAIR s_190[] = {{28, 10}};
  static const PAIR s_193[] = {{87, 121}, {88, 123}, {89, 125}, {95, 42}, {149, 943}, {150, 879}};
  static const PAIR s_217[] = {{21, 3}};
  static const PAIR s_228[] = {{158, 512}, {159, 511}};
  static const PAIR s_230[] = {{87, 121}, {88, 123}, {89, 125}, {90, 41},   {92, 122},  {93, 124},  {94, 126},
                               {95, 42},  {157, 513}, {256, 117}, {257, 118}, {258, 119}, {259, 120}};
  static const PAIR s_373[] = {{28, 511}, {158, 510}, {159, 509}};
  static const PAIR s_739[] = {{112, 7547}};
  static const PAIR s_742[] = {{112, 7547}, {233, 7503}};
  // Set before the switch, so atom types without a table and ports without a row both come back
  // with a defined answer.
  out = DB_MAX_OUTPUT_PORT_TYPE;
  const PAIR* first = nullptr;
  size_t count = 0;
  switch (static_cast<int32_t>(atom->get_atom_type())) {
    case 190: case 191: case 377: first = s_190; count = std::size(s_190); break;
    case 193: case 378: first = s_193; count = std::size(s_193); break;
    case 217: first = s_217; count = std::size(s_217); break;
    case 228: case 375: first = s_228; count = std::size(s_228); break;
    case 230: first = s_230; count = std::size(s_230); break;
    case 373: first = s_373; count = std::size(s_373); break;
    case 739: case 740: first = s_739; count = std::size(s_739); break;
    case 742: case 743: first = s_742; count = std::size(s_742); break;
    default: return;
  }
  // The scan does not stop at a match. Each table lists a buried type once at most, so this makes
  // no difference; with a repeated entry the last one would win.
  for (size_t k = 0; k < count; ++k)
    if (first[k].buried == buried_type) out = out_type(first[k].output);
}

// Tries two ways in order: the register node of the carrying output term, then a register of the
// cell found by its name. The second way is also used when a carrying type exists but the atom has
// no such term at this index.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_or_create_buried_reg_node(DB_BURIED_PORT_TYPE buried_type, int32_t index,
                                                                GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* src_iname,
                                                                const DB_PORT_ID* port_record) {
  DB_OUTPUT_PORT_TYPE carrying = DB_MAX_OUTPUT_PORT_TYPE;
  zep_get_buried_port_output_type(buried_type, carrying, atom);
  RBQ_NODE* node = nullptr;
  if (carrying != DB_MAX_OUTPUT_PORT_TYPE) {
    if (GNR_ATOM_OTERM* oterm = get_ram_arc_source(atom, carrying, index)) node = get_or_create_reg_node_for_oterm(oterm, nullptr);
  }
  if (!node) {
    char name[64];
    // The name takes its index from the port record and not from the index argument. The callers
    // fill both from the same arc end, and they have to stay equal.
    if (get_ram_arc_port_name(buried_type, name, atom, port_record)) node = create_cell_reg_node(atom, src_iname, name, false, false);
  }
  if (!node) cannot_create_buried_port(atom, buried_type, index);
  return node;
}

// The counterpart for ports that are not registers. Here the two ways exclude each other: a port
// with a carrying output type is not searched by name if the term is missing, and the failure is
// reported.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::get_or_create_buried_node(DB_BURIED_PORT_TYPE buried_type, int32_t index,
                                                            GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* src_iname,
                                                            const DB_PORT_ID* port_record) {
  DB_OUTPUT_PORT_TYPE carrying = DB_MAX_OUTPUT_PORT_TYPE;
  zep_get_buried_port_output_type(buried_type, carrying, atom);
  RBQ_NODE* node = nullptr;
  if (carrying == DB_MAX_OUTPUT_PORT_TYPE) {
    char name[64];
    // The same name tables serve both kinds of port: for atom type 506, for instance, ports 2 and
    // 3 are clock inputs that get their nodes by name this way.
    if (get_ram_arc_port_name(buried_type, name, atom, port_record)) node = find_cell_port_node(atom, src_iname, name, false, false);
  } else if (GNR_ATOM_OTERM* oterm = get_ram_arc_source(atom, carrying, index)) {
    // The carrying term's own node, as it is (an update does not mark it here).
    node = m_netlist->get_rbq_node_from_oterm(oterm);
    if (!node) node = get_or_create_comb_node_for_oterm(oterm);
  }
  if (!node) cannot_create_buried_port(atom, buried_type, index);
  return node;
}

// ======== Node searches by name ========

namespace {

RBQ_NODE* search_by_iname_id(RBQ_NETLIST* netlist, const uint32_t* first, const uint32_t* end, int32_t id,
                             bool registers) {
  // Walks a half-open range of node ids. Ids without a node, nodes of the other kind and nodes
  // without node info are skipped before the name is compared, so the cast below works on a
  // non-null pointer.
  for (const uint32_t* it = first; it != end; ++it) {
    RBQ_NODE* node = netlist->get_node_by_id(*it);
    if (!node || node->is_reg_or_latch() != registers || !node->get_node_info()) continue;
    if (static_cast<const STA_NODE_INFO*>(node->get_node_info())->get_iname_id() == id) return node;
  }
  return nullptr;
}

}  // namespace

// Looks for a register or latch of the cell by its name below the atom's instance name. The name
// is turned into an id once, and nodes are then compared by number and not by text.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::find_cell_node_by_name(GNR_ATOM_NODE* atom, const char* name) {
  ZEP_CHECK(atom != 0, "atom != 0");
  MZO_INSTANCE_NAME* src = atom->get_instance_name();
  ZEP_CHECK(src != NULL, "src != NULL");
  RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom->get_id());
  ZEP_CHECK(cell != 0, "cell != 0");
  const int32_t id = zep_find_child_iname_id(src, name);
  // Zero means that no such child name is known, so no node can carry it and the search is spared.
  if (id == 0) return nullptr;
  // Buried nodes are searched before output nodes, because a register may be kept in either list:
  // one carried by an output term need not be among the buried ones.
  if (RBQ_NODE* node = search_by_iname_id(m_netlist, cell->begin_buried(), cell->end_buried(), id, true)) return node;
  return search_by_iname_id(m_netlist, cell->begin_output(), cell->end_output(), id, true);
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::find_cell_buried_node_by_name(GNR_ATOM_NODE* atom, const char* name) {
  ZEP_CHECK(atom != 0, "atom != 0");
  MZO_INSTANCE_NAME* src = atom->get_instance_name();
  ZEP_CHECK(src != NULL, "src != NULL");
  RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom->get_id());
  ZEP_CHECK(cell != 0, "cell != 0");
  const int32_t id = zep_find_child_iname_id(src, name);
  if (id == 0) return nullptr;
  // Accepts only nodes that are neither register nor latch, and does not go on to the output list.
  return search_by_iname_id(m_netlist, cell->begin_buried(), cell->end_buried(), id, false);
}

// ======== Register names of buried ports ========

namespace {

// Has no enumerators but a fixed underlying type, so it can hold any 32-bit value. The mode is
// compared as a number in ir_fifo_name.
enum ZEP_RB_FIFO_MODE : uint32_t {};
constexpr unsigned ZEP_PARAM_RB_FIFO_MODE = 5019;  // WUH_ENUM_A_RB_FIFO_MODE

// These atom types need no table: their one named buried port is 28, numbered by the port's index,
// as in FF_3 for index 3.
bool is_register_bank_type(int32_t t) {
  return t == 195 || t == 196 || type_in_range(t, 198, 202) || type_in_range(t, 219, 222) || t == 225 ||
         type_in_range(t, 231, 233) || t == 380 || t == 381 || type_in_range(t, 393, 400) ||
         type_in_range(t, 402, 406) || t == 409 || type_in_range(t, 411, 419) || type_in_range(t, 508, 532) ||
         t == 554 || t == 614;
}

// The name of one table entry: `text` alone, or with "%d" taking `value`.
struct NAME_OUT {
  // A reference to the caller's whole array, not a pointer, so sizeof gives 64 and the formatting
  // below cannot run past it. Longer texts would be cut.
  char (&name)[64];
  bool fixed(const char* text) {
    // Goes through "%s" so that the text is copied as it is, not read as a format.
    std::snprintf(name, sizeof name, "%s", text);
    return true;
  }
  // The format must hold exactly one "%d" and no other conversion, as it is not checked by the
  // compiler here. Like fixed, it answers true so that callers can return the result directly.
  bool numbered(const char* format_with_d, int32_t value) {
    std::snprintf(name, sizeof name, format_with_d, static_cast<int>(value));
    return true;
  }
};

// The register names of the buried ports, by atom type: for a buried type, the first row whose
// index range holds the term index gives the name; a "%d" in it takes the index less the
// range's first index. A port without a row has no register name.
constexpr int32_t ZEP_EVERY_INDEX_FROM = 0;
// The index comes from a 16-bit field, so this upper end covers every possible value.
constexpr int32_t ZEP_EVERY_INDEX_TO = 0xFFFF;

// Rows without a range apply to all indexes. A row that gives only a first index stays open at the
// top: {128, "CLKMUX_%d", 1} covers 1 and up, and index 1 is named CLKMUX_0.
struct ZEP_REGISTER_NAME {
  int32_t buried;
  const char* text;
  int32_t first = ZEP_EVERY_INDEX_FROM;
  int32_t last = ZEP_EVERY_INDEX_TO;
};

struct ZEP_REGISTER_NAMES {
  std::initializer_list<int32_t> atom_types;
  std::initializer_list<ZEP_REGISTER_NAME> names;
};

// Row order matters where ranges overlap. For port 88 of type 230 the fixed rows for indexes 100
// and 101 stand before the open one, so 100 gives PORT_A_ADDRESS_STALL and 5 gives
// PORT_A_ADDRESS_5; in the opposite order 100 would become PORT_A_ADDRESS_100. For port 28 of type
// 505, index 1 gives ENA[1] and index 3 gives BURSTCNT[1].
const ZEP_REGISTER_NAMES s_register_names[] = {
    {{191}, {{28, "FF"}}},
    {{193, 378},
     {{87, "PORTADATAINREGOUT"},
      {88, "PORTAADDRESSREGOUT"},
      {89, "PORTABYTENAREGOUT"},
      {128, "MEMORYREGOUT", 0, 0},
      {128, "CLKMUX_%d", 1},
      {149, "VIRTUALREGOUT"},
      {150, "ENAREGOUT"},
      {151, "ENA1REGOUT"}}},
    {{197}, {{18, "IN0_DFF"}, {21, "OUT_DFF"}}},
    {{207, 212},
     {{17, "MULTIRANK_ENABLE_DELAY_DFF_%d"}, {21, "CONFIG_OUT_DFF"}, {28, "CONFIG_FF"}, {129, "MULTIRANK_FF"}}},
    {{209, 389},
     {{18, "IN0_DFF"},
      {19, "DQS_ENABLE_DELAY_DFF_%d"},
      {20, "DQS_DISABLEN_DELAY_DFF_%d"},
      {164, "DQSENABLEOUT_DFF"},
      {165, "DFFEXTENDDQSENABLE"},
      {166, "PHASE_TRANSFER_DFF"}}},
    {{211},
     {{18, "IN0_DFF"}, {19, "IN1_DFF"}, {22, "OUT0_DFF"}, {23, "OUT1_DFF"}, {167, "OUT2_DFF"}, {168, "OUT3_DFF"}}},
    {{215}, {{18, "IN0_DFF"}, {19, "IN1_DFF"}, {20, "IN2_DFF"}, {166, "PHASE_TRANSFER_DFF"}}},
    {{216},
     {{18, "IN0_DFF"}, {19, "IN1_DFF"}, {20, "IN2_DFF"}, {149, "ENA0_DFF"}, {150, "ENA1_DFF"}, {151, "ENA2_DFF"}}},
    {{217},
     {{17, "INPUT_DFF_%d"},
      {97, "WRITE_LOAD_DFF_%d"},
      {98, "READ_LOAD_DFF_%d"},
      {99, "READ_ADDRESS_OUTPUT_DFF_%d"},
      {129, "PLUS2_DFF"},
      {147, "READ_ADDRESS_DFF_%d"},
      {148, "WRITE_ADDRESS_DFF_%d"},
      {149, "WRITE_ENABLE_DFF"},
      {150, "READ_ENABLE_DFF"},
      {230, "RESET_DFF_%d"}}},
    {{223},
     {{18, "RX_FAST_INPUT_DFF"},
      {21, "RX_OUTPUT_DFF_%d"},
      {99, "RX_LOAD_DFF"},
      {118, "BIT_SLIP_OUT_DFF", 0, 0},
      {118, "BIT_SLIP_MAX_DFF", 1, 1},
      {118, "BIT_SLIP_IN_DFF", 2, 2},
      {120, "RESET_DFF"},
      {129, "FIFO_DFF"},
      {161, "RX_CAP_DFF"}}},
    {{224}, {{17, "TX_INPUT_DFF_%d"}, {22, "TX_OUTPUT_DFF"}}},
    {{226}, {{28, "FF"}, {158, "HIGH_DFF"}, {159, "LOW_DFF"}}},
    {{227}, {{158, "HIGH_DFF"}, {159, "LOW_DFF"}}},
    // The RAM block.
    {{230},
     {{87, "PORT_A_DATA_IN_%d"},
      {88, "PORT_A_ADDRESS_STALL", 100, 100},
      {88, "PORT_A_ADDRESS_CLEAR", 101, 101},
      {88, "PORT_A_ADDRESS_%d"},
      {89, "PORT_A_BYTE_ENA_MASK_%d"},
      {90, "PORT_A_DATA_OUT_DFF"},
      {92, "PORT_B_DATA_IN_%d"},
      {93, "PORT_B_ADDRESS_STALL", 100, 100},
      {93, "PORT_B_ADDRESS_CLEAR", 101, 101},
      {93, "PORT_B_ADDRESS_%d"},
      {94, "PORT_B_BYTE_ENA_MASK_%d"},
      {95, "PORT_B_DATA_OUT_DFF"},
      {256, "PORT_A_WRITE_ENABLE_REG"},
      {257, "PORT_A_READ_ENABLE_REG_DFF"},
      {258, "PORT_B_WRITE_ENABLE_REG"},
      {259, "PORT_B_READ_ENABLE_REG_DFF"},
      {264, "CLOCK0_ENABLE0_0"},
      {265, "CLOCK0_ENABLE0_1"},
      {266, "CLOCK0_ENABLE0_2"},
      {267, "CLOCK0_ENABLE2_0"},
      {268, "CLOCK0_ENABLE2_1"},
      {269, "CLOCK0_ENABLE2_2"},
      {270, "CLOCK1_ENABLE1_0"},
      {271, "CLOCK1_ENABLE1_1"},
      {272, "CLOCK1_ENABLE1_2"},
      {273, "CLOCK1_ENABLE3_0"},
      {274, "CLOCK1_ENABLE3_1"},
      {275, "CLOCK1_ENABLE3_2"},
      {276, "NERROR_0"},
      {277, "NERROR_1"},
      {278, "NERROR_2"},
      {279, "NERROR_3"}}},
    {{235, 739, 740, 742, 743}, {{235, "SYNC_DATA_REG%d"}}},
    {{374}, {{28, "DFF", 0, 0}, {28, "NEG_DFF", 1, 1}}},
    {{385}, {{161, "POS_CAP_DFF"}, {162, "NEG_CAP_DFF"}}},
    {{390}, {{28, "POSTAMBLE_DFF", 0, 0}, {28, "POS_POSTAMBLE_DFF", 1, 1}}},
    {{392},
     {{17, "LFIFO_IN_READ_EN_FULL_DFF", 0, 0},
      {17, "LFIFO_IN_READ_EN_DFF", 1, 1},
      {21, "LFIFO_OUT_RDEN_DFF", 0, 0},
      {21, "LFIFO_OUT_RDATA_VALID_DFF", 1, 1},
      {21, "LFIFO_OUT_OCT_LFIFO_DFF", 2, 2},
      {203, "RD_LATENCY_DFF_%d"}}},
    {{407, 535, 536, 544, 547, 761, 766}, {{235, "BURIED_SYNC_DATA%d"}, {239, "BURIED_INTCLK%d"}}},
    {{505}, {{28, "ENA[%d]", 0, 1}, {28, "BURSTCNT[%d]", 2}}},
    // Both enable registers share one name here, and so one node.
    {{737}, {{28, "ENA[0]", 0, 1}, {28, "BURSTCNT[%d]", 2}}},
    {{506, 613, 738}, {{2, "REFCLKID"}, {3, "FBCLKID"}}},
    {{507}, {{235, "BURIED_SYNC_DATA%d"}, {236, "BURIED_AVMM_DATA%d"}, {237, "BURIED_CORECLK_DATA%d"}}},
    {{587}, {{17, "QVLD_IN_DFF", 0, 0}, {17, "INC_WR_PTR_DFF", 1, 1}, {21, "QVLD_OUT_DFF"}}},
    {{746}, {{112, "O_OBSERVABLESYNCPLD%d"}, {235, "SYNC_DATA_REG%d"}}},
};

// The name the table gives the buried port of the atom type at the index; false for none.
bool name_from_table(NAME_OUT& out, int32_t atom_type, int32_t b, int32_t i) {
  for (const ZEP_REGISTER_NAMES& entry : s_register_names) {
    // The first entry that lists the atom type settles the answer, so a type must not be spread
    // over two entries: rows in the second would not be reached.
    if (std::find(entry.atom_types.begin(), entry.atom_types.end(), atom_type) == entry.atom_types.end()) continue;
    for (const ZEP_REGISTER_NAME& n : entry.names) {
      if (n.buried != b || i < n.first || i > n.last) continue;
      // The percent sign alone tells numbered names from fixed ones. The index is counted from the
      // start of the row's range, not from zero.
      return std::strchr(n.text, '%') ? out.numbered(n.text, i - n.first) : out.fixed(n.text);
    }
    return false;
  }
  return false;
}

// Names of one index from a short list; an index past the list has none.
bool by_index(NAME_OUT& out, int32_t i, std::initializer_list<const char*> names) {
  // The position in the list is the port index, so reordering the names renames registers.
  if (i < 0 || static_cast<size_t>(i) >= names.size()) return false;
  return out.fixed(names.begin()[i]);
}

// The same buried port has different names in different modes: port 21 is OUTPUT_DFF_2 for index 2
// in modes 0 and 1, RX_OUTPUT_DFF_2 in mode 3 and TX_OUTPUT_DFF in mode 4. A failure to read the
// mode is an error, not a missing name.
bool ir_fifo_name(NAME_OUT& out, GNR_ATOM_NODE* gnr_node, int32_t b, int32_t i) {
  WUH_INTERFACE* wuh_iface = wuh_current_interface();
  ZEP_CHECK(wuh_iface, "wuh_iface");
  NRV_ENUM_TYPE<ZEP_RB_FIFO_MODE> rb_fifo_mode;
  ZEP_CHECK(wuh_iface->get_enum_data(gnr_node, ZEP_PARAM_RB_FIFO_MODE, &rb_fifo_mode),
                "wuh_iface->get_enum_data(gnr_node, WUH_ENUM_A_RB_FIFO_MODE, &rb_fifo_mode)");
  switch (rb_fifo_mode.get_u32()) {
    case 0: case 1:
      switch (b) {
        case 17: return out.numbered("INPUT_DFF_%d", i);
        case 21: return out.numbered("OUTPUT_DFF_%d", i);
        case 147: return out.fixed("READ_ADDRESS_DFF");
        case 148: return out.fixed("WRITE_ADDRESS_DFF");
        default: return false;
      }
    case 2:
      if (b == 6) return out.fixed("RESET_DFF");
      // Only indexes 0 to 3 are named; higher ones give no name.
      if (b == 118) return by_index(out, i, {"BIT_SLIP_IN_DFF", "BIT_SLIP_OUT_DFF", "BIT_SLIP_CTL_DFF", "BIT_SLIP_MAX_DFF"});
      return false;
    case 3:
      switch (b) {
        case 6: return out.fixed("RESET_DFF");
        case 17: return out.fixed("RX_INPUT_DFF");
        case 21: return out.numbered("RX_OUTPUT_DFF_%d", i);
        case 97: return out.fixed("LOAD_DFF");
        default: return false;
      }
    case 4:
      switch (b) {
        case 6: return out.fixed("RESET_DFF");
        case 17: return out.numbered("TX_INPUT_DFF_%d", i);
        case 21: return out.fixed("TX_OUTPUT_DFF");
        case 97: return out.fixed("LOAD_DFF");
        default: return false;
      }
    default:
      // An unknown mode names nothing, which the node getters report as a buried port that cannot
      // be created.
      return false;
  }
}

}  // namespace

bool ZEP_RECURSIVE_VISITOR::get_ram_arc_port_name(DB_BURIED_PORT_TYPE buried_type, char (&name)[64],
                                                  GNR_ATOM_NODE* atom, const DB_PORT_ID* port_record) {
  ZEP_CHECK(atom != 0, "atom != 0");
  ZEP_CHECK(port_record != 0, "port_record != 0");
  // Nothing is written to the name on the paths that answer false, so a failed lookup leaves an
  // empty text and not stale characters.
  name[0] = '\0';
  NAME_OUT out{name};
  const int32_t b = buried_type;
  const int32_t i = zep_port_record_index(port_record);
  const int32_t t = atom->get_atom_type();
  // Register banks are settled before the table is consulted, so a table row added for one of
  // these types would have no effect.
  if (is_register_bank_type(t)) return b == 28 && out.numbered("FF_%d", i);
  // The IO FIFO names its registers by its mode.
  if (t == 553) return ir_fifo_name(out, atom, b, i);
  return name_from_table(out, t, b, i);
}
