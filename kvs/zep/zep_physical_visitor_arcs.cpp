// Arcs that survive the cut rules become timing-netlist content: a clock arc a keeper register in
// the atom's timing cell with its data (or output) and clock edges and four Liberty constraints,
// any other arc one edge with the arc's eight delays and unateness. Also the nodes of arc ports
// and named cell nodes, the physical forms of three base operations and the record of arc edges
// that cross from one atom to another.
#include <algorithm>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "db_owq/db_owq.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_physical_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"

namespace {

// In a split arc the second keeper takes the arc's name plus this suffix. Keepers are filed under
// atom id and name, so without it the second pass would find the first pass's keeper and stop on
// the unateness check in create_keeper_node.
constexpr const char* ZEP_NEGATIVE_KEEPER_SUFFIX = "__vmq";
constexpr int32_t ZEP_DATA_EDGE_TYPE = 10;
constexpr int32_t ZEP_CLEAR_EDGE_TYPE = 6;  // DB_CLEAR
constexpr int32_t ZEP_CLOCK_EDGE_TYPE = 7;  // DB_CLOCK
// In an update, a node with this flag may be wired differently from what the arcs ask for:
// connect_rbq_nodes_with_delay then looks one node further along, and create_iterm_edge may add an
// edge that is not there yet.
constexpr uint32_t ZEP_NODE_FLAG_0x10000 = 0x10000;

const char* atom_type_name(const GNR_ATOM_NODE* atom) {
  return OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type());
}

bool is_input(const GUMB_PHYSICAL_TIMING_PORT& p) { return p.direction == DB_PORT_DIRECTION_INPUT; }
bool is_output(const GUMB_PHYSICAL_TIMING_PORT& p) { return p.direction == DB_PORT_DIRECTION_OUTPUT; }

// The terms of an arc's two ports: an input or output port needs its atom's term of that type
// and index, a buried port has none.
struct ARC_TERMS {
  GNR_ATOM_ITERM* src_iterm = nullptr;
  GNR_ATOM_OTERM* src_oterm = nullptr;
  GNR_ATOM_ITERM* dst_iterm = nullptr;
  GNR_ATOM_OTERM* dst_oterm = nullptr;
};

// The results are written only for an input or output port, so the caller must set them to null
// first. A term that the port asks for and the atom lacks fails the check, with a text that names
// the end of the arc.
void term_of_port(const GUMB_PHYSICAL_TIMING_PORT& port, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM** iterm,
                  GNR_ATOM_OTERM** oterm, const char* iterm_text, const char* oterm_text) {
  if (is_input(port)) {
    *iterm = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(port.type), port.index);
    ZEP_CHECK(*iterm != NULL, iterm_text);
  } else if (is_output(port)) {
    *oterm = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(port.type), port.index);
    ZEP_CHECK(*oterm != NULL, oterm_text);
  }
}

// Each port is looked up in its own atom, as the two ends can lie in different atoms. After the
// call a null pointer means that the port has another direction, not that a lookup failed.
ARC_TERMS terms_of_arc(const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc, GNR_ATOM_NODE* src_atom, GNR_ATOM_NODE* dst_atom) {
  ARC_TERMS t;
  term_of_port(arc.src, src_atom, &t.src_iterm, &t.src_oterm, "src_iterm != NULL", "src_oterm != NULL");
  term_of_port(arc.dst, dst_atom, &t.dst_iterm, &t.dst_oterm, "dst_iterm != NULL", "dst_oterm != NULL");
  return t;
}

// A register arc's passes: the floats each one builds from, its keeper name and unateness.
struct KEEPER_PASS {
  float floats[8];
  std::string name;
  int32_t unateness;
};

// Keeps the listed floats of the arc and makes the others undefined.
void keep_floats(const float* from, float* to, std::initializer_list<int> kept) {
  // All eight are made undefined first, so the two arrays must not be the same one: the listed
  // values would be gone before they are copied.
  for (int k = 0; k < 8; ++k) to[k] = ZEP_UNDEFINED_ARC_DELAY;
  for (int k : kept) to[k] = from[k];
}

bool ignore_liberty_unateness_for_luts() {
  static const bool s_on = cfg_is_on("zep_vm_ignore_liberty_unateness_for_luts", false);
  return s_on;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Register arcs

void ZEP_PHYSICAL_VISITOR::add_register_arc(GNR_ATOM_NODE* atom, GUMB_PHYSICAL_TIMING_EDGE_ARC arc) {
  // Types 0 and 6 constrain an input against a clock, type 2 times an output from a clock, and 1
  // and 7 end in an error. Each pass gets or makes its keeper, then the port nodes and edges, then
  // sets four constraints, and last writes zero delays on the edges it has.
  const uint32_t t = arc.arc_type;
  const uint32_t u = arc.unateness;
  // The visited atom need not hold either port. The comparisons with atom further down keep clock
  // edges and queued terms to the ports that the visited atom does hold.
  GNR_ATOM_NODE* src_atom = get_port_atom(atom, arc.src);
  GNR_ATOM_NODE* dst_atom = get_port_atom(atom, arc.dst);
  MZO_INSTANCE_NAME* src_iname = src_atom->get_instance_name();
  MZO_INSTANCE_NAME* dst_iname = dst_atom->get_instance_name();
  const ARC_TERMS terms = terms_of_arc(arc, src_atom, dst_atom);
  std::string name;
  if (!get_keeper_name_from_arc(arc, atom, &name)) ZEP_INTERNAL_ERROR("found_name_for_keeper");

  // A non-unate arc is built as two keepers, one per unateness, each from half of the floats.
  KEEPER_PASS passes[2];
  int pass_count = 1;
  if (u == 2) {
    pass_count = 2;
    if (t == 2) {
      // Type 2 later reads the floats in the pairs 4/6, 5/7, 0/2 and 1/3, so each half must hold
      // one of each pair. With float 4 worth 100 ps and float 6 worth 120 ps, the first keeper's
      // maximum rise is 100 and the second's 120; without the split both would get 120.
      keep_floats(arc.delays, passes[0].floats, {0, 1, 4, 5});
      keep_floats(arc.delays, passes[1].floats, {2, 3, 6, 7});
    } else {
      // The even floats are exactly those that s_pos picks below and the odd ones those of s_neg.
      // If one of these lists changes, the other has to follow, or a keeper reads undefined
      // values.
      keep_floats(arc.delays, passes[0].floats, {0, 2, 4, 6});
      keep_floats(arc.delays, passes[1].floats, {1, 3, 5, 7});
    }
    passes[0].name = name;
    passes[0].unateness = RBQ_POS_UNATE;
    passes[1].name = name + ZEP_NEGATIVE_KEEPER_SUFFIX;
    passes[1].unateness = RBQ_NEG_UNATE;
  } else {
    std::copy(arc.delays, arc.delays + 8, passes[0].floats);
    passes[0].unateness = zep_gnr_to_rbq_unateness(static_cast<int32_t>(u));
    passes[0].name = name;
    // An arc with unateness 1 on an atom that is no register shares its key with the negative half
    // of a non-unate arc of the same name, and leaves the bare name to the positive keeper. A
    // register atom keeps the bare name.
    if (u == 1 && !atom->is_register()) passes[0].name += ZEP_NEGATIVE_KEEPER_SUFFIX;
  }

  const bool update_only = update_rbq_only();
  static const float s_zero_delays[8] = {};
  for (int p = 0; p < pass_count; ++p) {
    const KEEPER_PASS& pass = passes[p];
    // The keeper belongs to the atom that holds the clock port: the destination for types 0 and 6,
    // the source for type 2.
    GNR_ATOM_NODE* keeper_atom = (t == 0 || t == 6) ? dst_atom : src_atom;
    RBQ_NODE* keeper = create_keeper_node(arc, keeper_atom, keeper_atom->get_instance_name(), pass.name, pass.unateness);
    if (!keeper) ZEP_INTERNAL_ERROR("reg_node != NULL");
    // Types 0 and 6 connect their data edge with this type. Type 2 does not use it: its output
    // edge takes the type of the destination port.
    const int32_t edge_type = (t == 0 || t == 1 || t == 2) ? ZEP_DATA_EDGE_TYPE : ZEP_CLEAR_EDGE_TYPE;
    bool created = false;
    RBQ_EDGE* data_edge = nullptr;   // or the output edge
    RBQ_EDGE* clock_edge = nullptr;
    if (t == 0 || t == 6) {
      // The source port is the constrained input, the destination port the clock.
      RBQ_NODE* data_node = create_bcm_port_node(arc.src, src_atom, src_iname, &created, true);
      RBQ_EDGE* existing = find_edge_between(data_node, keeper);
      // An edge already there is reused only if both it and the new one are clear edges or neither
      // is. With a type 10 edge in place, a type 6 arc does not take it over and goes on to
      // connect_rbq_nodes_with_delay.
      if (existing && (existing->get_edge_type() == ZEP_CLEAR_EDGE_TYPE) == (edge_type == ZEP_CLEAR_EDGE_TYPE)) {
        data_edge = existing;
      } else {
        data_edge = connect_rbq_nodes_with_delay(m_segment, atom, data_node, keeper,
                                                 static_cast<DB_INPUT_PORT_TYPE>(edge_type));
        // A term is queued once, together with the edge made for it: a reused edge skips this
        // step, a buried port has no term, and an update queues nothing here.
        if (data_edge && terms.src_iterm && src_atom == atom && !update_only) push_pending_iterm(terms.src_iterm, data_edge, true);
      }
      RBQ_NODE* clock_node = create_bcm_port_node(arc.dst, dst_atom, dst_iname, &created, true);
      // If the clock port lies in another atom, clock_edge stays null and this visit adds only the
      // data edge and the constraints.
      if (dst_atom == atom) clock_edge = keeper_clock_edge(atom, clock_node, keeper, terms.dst_iterm);
      // The unateness alone decides which four floats are read, so a third value would have no set
      // of floats to go with it.
      if (pass.unateness != RBQ_POS_UNATE && pass.unateness != RBQ_NEG_UNATE) {
        ZEP_INTERNAL_ERROR("Found NON UNATE arc type when setting constraints.");
      }
      // The position in the table is the constraint type and the entry is the index of the float.
      // For a negative keeper, type 1 takes s_neg[1], which is float 7; for a positive one it
      // takes s_pos[1], float 6.
      static const int s_pos[4] = {4, 6, 0, 2};
      static const int s_neg[4] = {5, 7, 1, 3};
      const int* floats = pass.unateness == RBQ_POS_UNATE ? s_pos : s_neg;
      for (int32_t type = 0; type < 4; ++type) {
        set_liberty_constraint(data_node, clock_node, type, zep_seconds_to_ps(pass.floats[floats[type]]));
      }
    } else if (t == 1 || t == 7) {
      // is_clock_edge_type counts types 1 and 7 as clock arcs, so the arc loop would send them to
      // this method. They stop here, before a port node or an edge is made for them.
      ZEP_INTERNAL_ERROR("Hold paths should never come through");
    } else if (t == 2) {
      // The source port is the clock, the destination port the output.
      RBQ_NODE* clock_node = create_bcm_port_node(arc.src, src_atom, src_iname, &created, true);
      if (src_atom == atom) clock_edge = keeper_clock_edge(atom, clock_node, keeper, terms.src_iterm);
      RBQ_NODE* output_node = create_bcm_port_node(arc.dst, dst_atom, dst_iname, &created, true);
      data_edge = find_edge_between(keeper, output_node);
      // An edge from an earlier arc of the same keeper and output is kept. The constraints below
      // are still set from the present arc.
      if (!data_edge) {
        data_edge = connect_rbq_nodes_with_delay(m_segment, atom, keeper, output_node,
                                                 static_cast<DB_INPUT_PORT_TYPE>(arc.dst.type));
        // The record comes after the edge is made. Made earlier, it would cause
        // connect_rbq_nodes_with_delay to take the pair as done and return null.
        if (data_edge && src_atom != dst_atom) record_cross_atom_edge(keeper, output_node);
      }
      // The larger of floats 4 and 6 and of 5 and 7, the smaller of 0 and 2 and of 1 and 3; an
      // undefined value loses to a defined one.
      const int32_t max_rise = zep_seconds_to_ps(zep_arc_delay_max(pass.floats));
      const int32_t max_fall = zep_seconds_to_ps(zep_arc_delay_min(pass.floats));
      const int32_t min_rise = zep_seconds_to_ps(zep_arc_delay_merge(pass.floats));
      const int32_t min_fall = zep_seconds_to_ps(zep_arc_delay_offset(pass.floats));
      // A result is illegal only when neither float of its pair is defined. The undefined half of
      // a split arc therefore does no harm: in the positive pass floats 6 and 7 are undefined, and
      // 4 and 5 supply the two maxima.
      if (max_rise == RBQ_ILLEGAL_DELAY)
        ZEP_INTERNAL_ERROR("Tried to set the MAX RISE TCO constraint, but the delay was not found in the liberty arc data.");
      if (max_fall == RBQ_ILLEGAL_DELAY)
        ZEP_INTERNAL_ERROR("Tried to set the MAX FALL TCO constraint, but the delay was not found in the liberty arc data.");
      if (min_rise == RBQ_ILLEGAL_DELAY)
        ZEP_INTERNAL_ERROR("Tried to set the MIN RISE TCO constraint, but the delay was not found in the liberty arc data.");
      if (min_fall == RBQ_ILLEGAL_DELAY)
        ZEP_INTERNAL_ERROR("Tried to set the MIN FALL TCO constraint, but the delay was not found in the liberty arc data.");
      // Output constraints use types 4 to 7 and input constraints 0 to 3, so a node that is the
      // output of one arc and the input of another keeps both sets apart for the same clock.
      set_liberty_constraint(output_node, clock_node, 6, max_rise);
      set_liberty_constraint(output_node, clock_node, 7, max_fall);
      set_liberty_constraint(output_node, clock_node, 4, min_rise);
      set_liberty_constraint(output_node, clock_node, 5, min_fall);
    } else {
      ZEP_INTERNAL_ERROR("Arc type is not a clock type");
    }
    // A keeper's edges carry no delay: its timing is in the constraints. An edge that exists
    // already as a cross-atom edge was not made again, and there is none to write.
    if (data_edge) set_rbq_delay_from_arc_values(atom, data_edge->get_delay(), s_zero_delays, RBQ_POS_UNATE);
    // The clock edge carries the unateness of the pass, while the data edge is written as positive
    // for both keepers. In the edges, this is what tells the positive keeper from the negative
    // one.
    if (clock_edge) set_rbq_delay_from_arc_values(atom, clock_edge->get_delay(), s_zero_delays, pass.unateness);
  }
}

// All arcs of one keeper share a single clock edge, so only the first call makes it and queues the
// clock term. The result is null when the pair is already on record as a cross-atom edge, and the
// caller has to test for that.
RBQ_EDGE* ZEP_PHYSICAL_VISITOR::keeper_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* clock_node, RBQ_NODE* keeper,
                                                  GNR_ATOM_ITERM* clock_iterm) {
  if (RBQ_EDGE* existing = find_edge_between(clock_node, keeper)) return existing;
  RBQ_EDGE* edge = connect_rbq_nodes_with_delay(m_segment, atom, clock_node, keeper,
                                                static_cast<DB_INPUT_PORT_TYPE>(ZEP_CLOCK_EDGE_TYPE));
  if (edge && clock_iterm && !update_rbq_only()) push_pending_iterm(clock_iterm, edge, true);
  return edge;
}

void ZEP_PHYSICAL_VISITOR::set_liberty_constraint(RBQ_NODE* node, RBQ_NODE* clock_node, int32_t type, int32_t ps) {
  // The manager must be in place before the first register arc is added. A constraint is filed
  // under the ids of the port's node and the clock's node; the keeper's id takes no part.
  ZEP_CHECK(m_liberty_constraint_mgr != NULL, "m_liberty_constraint_mgr != NULL");
  m_liberty_constraint_mgr->set_liberty_constraint(node->get_id(), clock_node->get_id(),
                                                   static_cast<RBQ_MICROPARAM_TYPE>(type), ps);
}

// ---------------------------------------------------------------------------------------------
// Combinational arcs

void ZEP_PHYSICAL_VISITOR::add_combinational_arc(GNR_ATOM_NODE* atom, GUMB_PHYSICAL_TIMING_EDGE_ARC arc) {
  if (is_clock_edge_type(static_cast<int32_t>(arc.arc_type))) ZEP_INTERNAL_ERROR("!is_clock_edge_type(arc_type)");
  float floats[8];
  std::copy(arc.delays, arc.delays + 8, floats);
  int32_t unateness = zep_gnr_to_rbq_unateness(static_cast<int32_t>(arc.unateness));
  // The gaps are filled in the local copy before the edge gets its delays. Register arcs skip this
  // step, because there an undefined float marks the half that a keeper does not cover.
  zep_fill_undefined_delay_corners(floats);
  GNR_ATOM_NODE* src_atom = get_port_atom(atom, arc.src);
  GNR_ATOM_NODE* dst_atom = get_port_atom(atom, arc.dst);
  bool created = false;
  RBQ_NODE* src_node = create_bcm_port_node(arc.src, src_atom, src_atom->get_instance_name(), &created, true);
  RBQ_NODE* dst_node = create_bcm_port_node(arc.dst, dst_atom, dst_atom->get_instance_name(), &created, true);
  RBQ_EDGE* edge = connect_rbq_nodes_with_delay(m_segment, atom, src_node, dst_node,
                                                static_cast<DB_INPUT_PORT_TYPE>(arc.src.type));
  const ARC_TERMS terms = terms_of_arc(arc, src_atom, dst_atom);
  // LUTs may take the atom library's unateness in place of the arc's.
  const bool ignore_arc_unateness = ignore_liberty_unateness_for_luts() &&
                                    static_cast<int32_t>(atom->get_atom_type()) == 432 &&
                                    arc.src.atom_id == arc.dst.atom_id;
  // The direction tests stand first for a reason: for an input and an output port terms_of_arc has
  // checked the terms, so neither is null when has_timing_arc gets them.
  if (is_input(arc.src) && is_output(arc.dst) && ignore_arc_unateness &&
      atom->has_timing_arc(terms.dst_oterm, terms.src_iterm)) {
    unateness = get_arc_unateness(atom, static_cast<DB_INPUT_PORT_TYPE>(arc.src.type),
                                  static_cast<DB_OUTPUT_PORT_TYPE>(arc.dst.type));
  }
  // This must follow the call that makes the edge, which refuses a recorded pair. When the other
  // atom's arc list holds the same arc, its visit in a build finds the record, gets a null edge
  // and writes no delays. The source id is then listed twice, which the search tolerates.
  if (src_atom != dst_atom) record_cross_atom_edge(src_node, dst_node);
  if (edge) set_rbq_delay_from_arc_values(atom, edge->get_delay(), floats, unateness);
  if (update_rbq_only()) return;
  // Only terms of the visited atom are queued, and only in a build. The source term goes in with
  // the new edge, which can be null for a recorded cross-atom pair.
  if (terms.src_iterm && src_atom == atom) push_pending_iterm(terms.src_iterm, edge, true);
  if (terms.dst_iterm && dst_atom == atom) push_pending_iterm(terms.dst_iterm, nullptr, true);
}

// ---------------------------------------------------------------------------------------------
// Nodes

RBQ_NODE* ZEP_PHYSICAL_VISITOR::create_bcm_port_node(GUMB_PHYSICAL_TIMING_PORT port, GNR_ATOM_NODE* port_atom,
                                                     MZO_INSTANCE_NAME* iname, bool* created, bool assert_mode) {
  // Local port ids are unique only together with the atom id. The key uses the atom that owns the
  // port, so an arc listed by a neighbouring atom finds the same node.
  const ZEP_PHYSICAL_ATOM_ID_BCM_ID_KEY key{port_atom->get_id(), port.local_port_id};
  if (auto* found = m_port_nodes.find(key)) {
    *created = false;
    return found->value;
  }
  *created = false;
  RBQ_NODE* node = nullptr;
  if (is_input(port)) {
    GNR_ATOM_ITERM* iterm = port_atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(port.type), port.index);
    ZEP_CHECK(iterm != NULL, "iterm != NULL");
    node = create_ipin_node_for_iterm(iterm, assert_mode);
    note_iterm_node(iterm, node);
  } else if (is_output(port)) {
    GNR_ATOM_OTERM* oterm = port_atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(port.type), port.index);
    ZEP_CHECK(oterm != NULL, "oterm != NULL");
    node = get_or_create_comb_node_for_oterm(oterm);
    note_oterm_node(oterm, node);
  } else {
    std::string name;
    // A buried port has no term to hang a node on, so its node is made, or in an update found, by
    // name within the atom.
    get_keeper_name_from_port(port, port_atom, &name);
    node = create_cell_node(port_atom, iname, name, false, false);
  }
  // A missing node is reported before it could enter the map or the port registry.
  if (!node) {
    const std::string text = mem_format("CANNOT CREATE node\nATOM_TYPE = %s\nATOM_NAME: %s\n",
                                        atom_type_name(port_atom), port_atom->get_string_hpath().c_str());
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  // The lookup at the top found nothing, so a filled slot here means that making the node has
  // itself entered one for this port. Overwriting it would leave two nodes for one port.
  RBQ_NODE*& slot = m_port_nodes[key];
  if (slot) {
    const std::string text = mem_format("Trying to add %i to a map where it already exists", static_cast<int>(port.local_port_id));
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  slot = node;
  // attach_physical_edge later asks the netlist for a node by atom id and top-level port id. This
  // registration is made when the port's node is first created, as later calls return from the map
  // above.
  if (port.has_top_level_port) m_netlist->register_node_with_bcm_port(port_atom->get_id(), node, port.top_level_port_id);
  *created = true;
  return node;
}

RBQ_NODE* ZEP_PHYSICAL_VISITOR::create_cell_node(GNR_ATOM_NODE* atom, MZO_INSTANCE_NAME* iname, const std::string& name,
                                                 bool flag, bool io_port) {
  ZEP_CHECK(atom != 0, "atom != 0");
  // A build makes the node as the core's named-node maker does.
  if (!update_rbq_only()) return create_io_port_nodes(atom, iname, name.c_str(), flag, io_port);
  ZEP_CHECK(iname != 0, "src != 0");
  // An update makes no node here: it must find the one that the build made. A name without a
  // positive id among the instance's children therefore ends in an error.
  const int32_t search_name_id = zep_find_child_iname_id(iname, name.c_str());
  ZEP_CHECK(search_name_id > 0, "search_name_id > 0");
  auto named = [&](uint32_t id, bool registers_allowed) -> RBQ_NODE* {
    RBQ_NODE* node = m_netlist->get_node_by_id(id);
    // A register is turned down only in the buried list. There a register that bears the port's
    // name must not be taken for the port's own node.
    if (!node || (!registers_allowed && node->is_reg_or_latch())) return nullptr;
    const STA_NODE_INFO* info = static_cast<const STA_NODE_INFO*>(node->get_node_info());
    return info && info->get_iname_id() == search_name_id ? node : nullptr;
  };
  RBQ_NODE* found = nullptr;
  if (io_port) {
    // Nodes of I/O ports are listed by atom id and not through the atom's cell, so this branch
    // needs no cell.
    for (uint32_t id : m_netlist->get_io_port_node_range_from_atom_node_id(atom->get_id())) {
      if ((found = named(id, true))) break;
    }
  } else {
    RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom->get_id());
    ZEP_CHECK(cell != 0, "cell != 0");
    // The lists are searched in the order buried, input, output, and the first match ends all
    // three loops. The order decides which node is taken if two bear the same name.
    for (const uint32_t* id = cell->begin_buried(); !found && id != cell->end_buried(); ++id) found = named(*id, false);
    for (const uint32_t* id = cell->begin_input(); !found && id != cell->end_input(); ++id) found = named(*id, true);
    for (const uint32_t* id = cell->begin_output(); !found && id != cell->end_output(); ++id) found = named(*id, true);
  }
  ZEP_CHECK(found != 0, "node != 0");
  if (m_touched_nodes) m_touched_nodes->set(found->get_id());
  return found;
}

RBQ_NODE* ZEP_PHYSICAL_VISITOR::create_keeper_node(const GUMB_PHYSICAL_TIMING_EDGE_ARC&, GNR_ATOM_NODE* atom,
                                                   MZO_INSTANCE_NAME* iname, const std::string& name,
                                                   int32_t unateness) {
  // Arcs of one atom with the same name meet in one keeper. That is how the input and output arcs
  // of a register come to share a node.
  const ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY key{atom->get_id(), name};
  if (auto* found = m_keeper_nodes.find(key)) {
    auto* prev = m_keeper_unateness.find(key);
    // One keeper stands for one unateness. A second arc with the same name but another unateness
    // would mix the edges and constraints of both, so it stops here.
    if (!prev || prev->value != unateness) ZEP_INTERNAL_ERROR("unateness == prev_unateness");
    return found->value;
  }
  RBQ_NODE* node = create_cell_reg_node(atom, iname, name.c_str(), false, false);
  if (!node) {
    const std::string text = mem_format("CANNOT CREATE KEEPER node\nATOM_TYPE = %s\nATOM_NAME: %s\n", atom_type_name(atom),
                                        atom->get_string_hpath().c_str());
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  RBQ_NODE*& slot = m_keeper_nodes[key];
  if (slot) {
    const std::string text = mem_format("Trying to add %s to a map where it already exists", name.c_str());
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  slot = node;
  // Both maps are filled together under the same key. A keeper without an entry here would fail
  // the check above at its next use.
  m_keeper_unateness[key] = unateness;
  reset_register_micro_delays(node);
  return node;
}

bool ZEP_PHYSICAL_VISITOR::get_keeper_name_from_arc(const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc, GNR_ATOM_NODE*,
                                                    std::string* name) {
  *name = mem_format("%s", arc.name.c_str());
  return true;
}

// An unnamed port falls back on its local id as text: an empty name and id 37 give "37". Build and
// update must form the same name, since create_cell_node searches by it.
bool ZEP_PHYSICAL_VISITOR::get_keeper_name_from_port(const GUMB_PHYSICAL_TIMING_PORT& port, GNR_ATOM_NODE*,
                                                     std::string* name) {
  *name = port.name.empty() ? mem_format("%i", static_cast<int>(port.local_port_id)) : port.name;
  return true;
}

void ZEP_PHYSICAL_VISITOR::reset_register_micro_delays(RBQ_NODE* node) {
  ZEP_CHECK(node != 0, "new_node != 0");
  ZEP_CHECK(node->is_reg_or_latch(), "reg_node != 0");
  // With these values at zero, the keeper adds no time of its own to the constraints that
  // add_register_arc sets.
  node->set_micro_delay(RBQ_TMIN_PERIOD, 0);
  node->set_all_micro_delays(0, 0, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Edges and input-term nodes

RBQ_EDGE* ZEP_PHYSICAL_VISITOR::connect_rbq_nodes_with_delay(MEM_SEGMENT*, GNR_ATOM_NODE* atom, RBQ_NODE* src,
                                                             RBQ_NODE* dst, DB_INPUT_PORT_TYPE edge_type) {
  if (!atom || !src || !dst) ZEP_INTERNAL_ERROR("gnr_node != NULL && src_rbq_node != NULL && dst_rbq_node != NULL");
  // An update expects the edge to exist. It looks for a direct edge first, then for one behind a
  // node in between, and makes a new edge only in the detailed timing flow. The atom serves only
  // the null check and the error text.
  if (update_rbq_only()) {
    if (RBQ_EDGE* edge = find_edge_between(src, dst)) return edge;
    // The build may have left a node between the two. For src to via to dst, the edge from via to
    // dst is returned. Only the first fanout of src is tried, and dst must have a single fanin.
    if (src->test_flag(ZEP_NODE_FLAG_0x10000) && dst->fanin_edges_size() == 1 && src->fanout_edges_size() > 0) {
      RBQ_EDGE* first = m_netlist->get_edge_by_id(*src->begin_fanout());
      RBQ_NODE* via = first ? first->get_dst_node() : nullptr;
      if (via) {
        if (RBQ_EDGE* edge = find_edge_between(via, dst)) return edge;
      }
    }
    if (!zep_load_time_switches().enable_detailed_timing_flow) {
      const std::string text = mem_format(" ATOM Type: %s (atom id %d) does not have the same edge in update_timing_netlist",
                                          atom_type_name(atom), static_cast<int>(atom->get_id()));
      ZEP_INTERNAL_ERROR(text.c_str());
    }
  }
  // The test stands after the update's search, so an update still gets an edge that is found
  // between the nodes. A build gets null for a recorded pair, which callers must allow for.
  if (is_cross_atom_edge_destination(dst, src)) return nullptr;
  RBQ_EDGE* edge = create_edge(edge_type);
  wire_edge_from_source(edge, src);
  wire_edge_to_destination(edge, dst, ZEP_FANIN_BY_TYPE, edge_type);
  RBQ_DELAY_LOCK lock(edge->get_delay());
  // Zero is only the starting value for both corners. The arc methods write the real delays
  // through set_rbq_delay_from_arc_values after this call.
  edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MAX, RBQ_ALL_EDGES);
  edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MIN, RBQ_ALL_EDGES);
  return edge;
}

// The edge made here has a destination but no source yet; that comes with the visit of the term's
// driver. Null means that there is nothing to wait for: the port type is not implemented, the term
// is unconnected or undriven, or no timing arc leads from it to the node.
RBQ_EDGE* ZEP_PHYSICAL_VISITOR::create_iterm_edge(MEM_SEGMENT*, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                  DB_INPUT_PORT_TYPE input_type, int32_t index,
                                                  DB_INPUT_PORT_TYPE edge_type) {
  if (!atom || !node) ZEP_INTERNAL_ERROR("gnr_node != 0 && node != 0");
  if (!atom->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  if (!iterm || !iterm->is_connected() || !iterm->get_source()) return nullptr;
  GNR_ATOM_OTERM* node_oterm = node->get_oterm();
  if (node_oterm && !atom->has_timing_arc(node_oterm, iterm)) return nullptr;
  RBQ_EDGE* edge = nullptr;
  if (update_rbq_only()) {
    if (RBQ_EDGE* existing = find_fanin_edge_for_iterm(node, iterm, edge_type)) return existing;
    if (!node->test_flag(ZEP_NODE_FLAG_0x10000)) return nullptr;
    // A node without an output term of its own borrows one. The timing arc test is then repeated,
    // because the earlier one was skipped for such a node.
    GNR_ATOM_OTERM* oterm = node_oterm ? node_oterm : node->get_any_oterm(2);
    ZEP_CHECK(oterm != 0, "oterm != 0");
    if (!atom->has_timing_arc(oterm, iterm)) return nullptr;
  }
  edge = create_edge(edge_type);
  wire_edge_to_destination(edge, node, ZEP_FANIN_BY_TYPE, edge_type);
  {
    // The lock ends with this block, before visit_iterm carries the edge on to other atoms.
    RBQ_DELAY_LOCK lock(edge->get_delay());
    edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MAX, RBQ_ALL_EDGES);
    edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MIN, RBQ_ALL_EDGES);
  }
  // In an update the term is visited now; a build's caller queues it.
  if (update_rbq_only()) visit_iterm(iterm, edge, false);
  return edge;
}

// The hash holds node ids, not pointers, so an id that no longer leads to a node falls through to
// the search. Only an update searches the cell's input nodes; a build takes a term without an
// entry as one without a node and returns null.
RBQ_NODE* ZEP_PHYSICAL_VISITOR::get_rbq_node_from_iterm(GNR_ATOM_ITERM* iterm) {
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  auto it = m_iterm_to_rbq_node_id_hash.find(iterm);
  if (it != m_iterm_to_rbq_node_id_hash.end()) {
    if (RBQ_NODE* node = m_netlist->get_node_by_id(static_cast<uint32_t>(it.value()))) return node;
  }
  if (!update_rbq_only()) return nullptr;
  RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(iterm->get_my_node()->get_id());
  ZEP_CHECK(cell != 0, "cell != 0");
  for (const uint32_t* id = cell->begin_input(); id != cell->end_input(); ++id) {
    RBQ_NODE_INFO* info = m_netlist->get_node_info_by_id(*id);
    if (info && info->get_iterm() == iterm) return m_netlist->get_node_by_id(*id);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Cross-atom edges

void ZEP_PHYSICAL_VISITOR::record_cross_atom_edge(RBQ_NODE* src, RBQ_NODE* dst) {
  ZEP_CHECK(dst != NULL, "dst_node != NULL");
  ZEP_CHECK(src != NULL, "src_node != NULL");
  // The record is kept by destination, with a list of sources, because one node can be reached
  // from several atoms.
  m_cross_atom_edges[static_cast<int>(dst->get_id())].push_back(static_cast<int>(src->get_id()));
}

bool ZEP_PHYSICAL_VISITOR::is_cross_atom_edge_destination(RBQ_NODE* dst, RBQ_NODE* src) {
  ZEP_CHECK(dst != NULL, "dst_node != NULL");
  const auto* entry = m_cross_atom_edges.find(static_cast<int>(dst->get_id()));
  if (!entry) return false;
  // A null source asks a wider question: whether the destination has a recorded cross-atom edge
  // from anywhere.
  if (!src) return true;
  const ZEP_NODE_ID_LIST& sources = entry->value;
  return std::find(sources.begin(), sources.end(), static_cast<int>(src->get_id())) != sources.end();
}
