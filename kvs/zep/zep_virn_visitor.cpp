// The Virn visitor (families 14, 44 and 57): its forwarders, the routing queries, its logic cell,
// register, JTAG, configuration and CRC blocks, and the shared block handlers written with it
// (the user-mode block, the two clock-output blocks and the block whose outputs are timing start
// points). IO, DDIO, clock control and DSP output are in zep_virn_visitor_io.cpp.
#include "zep_virn_visitor.h"

#include <source_location>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"

// ---------------------------------------------------------------------------------------------
// The class

ZEP_VIRN_VISITOR::~ZEP_VIRN_VISITOR() = default;

// ---------------------------------------------------------------------------------------------
// The Virn delay source

const char* ZEP_VIRN_DEVICE_DELAYS::report_file(const char*) { return std::source_location::current().file_name(); }

bool ZEP_VIRN_DEVICE_DELAYS::ff_derates_micro_delays() { return false; }

// The accepted numbers are 390 and 394 to 396. Those in between, such as 391 to 393, fall to
// ZEP_FF_INVALID just like an unknown number, so a new implementation number needs its own case
// here before it counts as a register kind.
ZEP_FF_PRESET ZEP_VIRN_DEVICE_DELAYS::ff_preset_of(int32_t phys_impl) {
  switch (phys_impl) {
    case 394:
    case 395:
    case 396:
      return ZEP_FF_WITH_PRESET;
    case 390:
      return ZEP_FF_WITHOUT_PRESET;
    default:
      return ZEP_FF_INVALID;
  }
}

bool ZEP_VIRN_DEVICE_DELAYS::io_ibuf_requires_input_edge() { return true; }

// The pad is visited for its own sake: the null edge says that no edge waits for a source, so the
// visit has nothing to hand over.
void ZEP_VIRN_DEVICE_DELAYS::visit_io_pad(GNR_ATOM_NODE* pad, GNR_ATOM_OTERM* pad_out) {
  visitor().visit_virn_io_pad(pad, pad_out, nullptr);
}

bool ZEP_VIRN_DEVICE_DELAYS::pseudo_diff_edges_are_zero_delay() { return true; }

bool ZEP_VIRN_DEVICE_DELAYS::ddio_out_may_have_third_register() { return false; }

// The family is read from the netlist at each call. Family 14 gives 159; every other family, 44
// and 57 included, gives 158.
int32_t ZEP_VIRN_DEVICE_DELAYS::ddio_oe_early_input_21_buried_type() {
  return visitor().get_netlist()->get_family() == 14 ? 159 : 158;
}

ZEP_RECURSIVE_VISITOR* zep_make_virn_visitor(ZEP_CALL_ARGS* args) { return zep_make_visitor<ZEP_VIRN_VISITOR>(args); }

// The routing list is included twice, here for the method bodies and below for the table, and each
// inclusion gives these macro names another meaning. The list therefore has to undefine them at
// its end, since nothing here does it between the two. `atom_type` goes unused in this expansion;
// the table needs it.
#define ZEP_VIRN_FORWARD(visit, atom_type, handler)                                                            \
  void ZEP_VIRN_VISITOR::visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,                           \
                               RBQ_EDGE* original_visitor_wex_edge) {                                         \
    handler(atom, original_oterm, original_visitor_wex_edge);                                                 \
  }
#define ZEP_VIRN_OWN_LATER(visit, atom_type)                                                                   \
  void ZEP_VIRN_VISITOR::visit(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {                                   \
    ZEP_INTERNAL_ERROR("ZEP_VIRN_VISITOR::" #visit " is not built");                                           \
  }
#include "zep_virn_routing.def"

// ---------------------------------------------------------------------------------------------
// The routing as data

namespace {

// The rows stand in the order of the routing list, which the check below relies on. ZEP_OP_COUNT
// in the third field means that no handler is named because the visit operation does its own work,
// and the last field is false for the rows whose visit only raises the internal error.
constexpr ZEP_VIRN_ROUTE s_virn_routes[] = {
#define ZEP_VIRN_FORWARD(visit, atom_type, handler) {atom_type, ZEP_OP_##visit, ZEP_OP_##handler, true},
#define ZEP_VIRN_OWN(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_OP_COUNT, true},
#define ZEP_VIRN_OWN_LATER(visit, atom_type) {atom_type, ZEP_OP_##visit, ZEP_OP_COUNT, false},
#include "zep_virn_routing.def"
};

// Every row's atom type reaches its visit operation through the dispatcher, and the rows keep
// the order of the operations.
constexpr bool virn_routes_match_dispatch() {
  // Starting from 0 with a strict comparison means that slot 0 is refused and so is a repeated
  // slot: slots 5, 9, 9 fail at the third row because 9 <= 9.
  uint32_t previous = 0;
  for (const ZEP_VIRN_ROUTE& r : s_virn_routes) {
    const ZEP_ATOM_TYPE_ROUTE d = zep_route_of_atom_type(r.atom_type);
    if (d.kind != ZEP_ROUTE_TO_VISIT || d.slot != r.visit_slot || r.visit_slot <= previous) return false;
    previous = r.visit_slot;
  }
  return true;
}
// The check runs while compiling, so a wrong or misplaced row stops the build instead of sending
// an atom to the wrong visit at run time.
static_assert(virn_routes_match_dispatch(), "a row of zep_virn_routing.def names a visit operation the "
                                            "dispatcher does not send its atom type to, or is out of order");

// A term counts as used when the atom has it and it drives an input term.
bool is_used(const GNR_ATOM_OTERM* oterm) { return oterm != nullptr && oterm->get_first_fanout() != nullptr; }

// The configuration-block steps: the visited term must be one of `terms` (`visited_text`
// otherwise); a visit through a term that drives nothing builds nothing and carries no edge; else
// a combinational node for each used term, no edges. Answers whether the visit went on.
bool build_start_point_terms(ZEP_KALDO_FRAME& frame, std::initializer_list<GNR_ATOM_OTERM*> terms,
                             const char* visited_text) {
  // Absent terms are skipped in the comparison, so an output that the atom lacks can't match a
  // null visited term.
  bool visited_is_a_term = false;
  for (GNR_ATOM_OTERM* t : terms) visited_is_a_term |= t != nullptr && t == frame.visited_term();
  frame.check(visited_is_a_term, visited_text);
  // Only the visited term decides whether the visit goes on. When false is returned the callers
  // leave without their hand-over, so a waiting edge would be left without a source; the check
  // makes sure that there is none.
  if (!is_used(frame.visited_term())) {
    frame.check(frame.waiting_edge() == 0, "original_visitor_wex_edge == 0");
    return false;
  }
  // One visit covers all the outputs of the block: entering through one of two used terms makes
  // the nodes of both. An unused or absent companion is passed over without an error.
  for (GNR_ATOM_OTERM* t : terms) {
    if (is_used(t)) frame.visitor().get_or_create_comb_node_for_oterm(t);
  }
  return true;
}

// The clock-output blocks' observable input register: the register of output 567 when the atom
// has it, else one synthesized under the atom's name, named after output 384 and the index of
// input 364 (0 when the atom has no input 364 either).
RBQ_NODE* clkout_observable_register(ZEP_KALDO_FRAME& frame) {
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  GNR_ATOM_NODE* atom = frame.atom();
  RBQ_NODE* reg_node = nullptr;
  if (GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(567), 0)) {
    reg_node = v.get_or_create_reg_node_for_oterm(oterm, nullptr);
  } else {
    // The term is looked up only to number the name. Port name and index are joined without a
    // separator, so a port called P with index 0 names the register P0.
    const GNR_ATOM_ITERM* input = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(364), 0);
    const int32_t index = input != nullptr ? input->get_index() : 0;
    const char* port_name = atom->get_oport_type_name(static_cast<DB_OUTPUT_PORT_TYPE>(384));
    zep_debug("Warning: NULL oterm for observable input DFF %s with port index %d", port_name, index);
    // The string must stay alive while its c_str() pointer is in use, hence the named local rather
    // than a bare pointer.
    const std::string name = zep_format("%s%d", port_name, index);
    reg_node = v.create_buried_reg_node(atom, atom->get_instance_name(), name.c_str(), false, false);
  }
  // Covers both ways of getting the register, since the callers use the node without testing it
  // again.
  frame.check(reg_node != 0, "reg_node != 0");
  return reg_node;
}

// The register's micro delays and its data edge from input 364, then a zero-delay clock edge
// from each clock output into it.
void clock_observable_register(ZEP_KALDO_FRAME& frame, std::initializer_list<RBQ_NODE*> clock_outputs) {
  // The clock outputs must already have their nodes, checked as non-null by the caller, because
  // they become the sources of the clock edges here.
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  GNR_ATOM_NODE* atom = frame.atom();
  RBQ_NODE* reg_node = clkout_observable_register(frame);
  // The same buried port serves for the micro delays and as the end of the data edge; the two
  // calls have to name the same port to describe one register.
  constexpr auto buried = static_cast<DB_BURIED_PORT_TYPE>(204);
  v.set_register_micro_delays(buried, reg_node, atom, false);
  v.create_data_to_buried_edge(atom, reg_node, static_cast<DB_INPUT_PORT_TYPE>(364), buried, 0);
  // DB_CLOCK as the input port is what makes this a clock edge, in contrast to the data edge
  // above. Two clock outputs give the register two such edges.
  for (RBQ_NODE* clock_node : clock_outputs) v.connect_nodes_with_delay(atom, clock_node, reg_node, DB_CLOCK);
}

constexpr auto ZEP_VIRN_CLKOUT = static_cast<DB_OUTPUT_PORT_TYPE>(384);
constexpr auto ZEP_VIRN_CLKOUT1 = static_cast<DB_OUTPUT_PORT_TYPE>(944);

}  // namespace

// The table has static storage: the pointer stays valid for the whole run and is not the caller's
// to free. Its length comes from zep_virn_route_count().
const ZEP_VIRN_ROUTE* zep_virn_routes() { return s_virn_routes; }

uint32_t zep_virn_route_count() { return sizeof(s_virn_routes) / sizeof(s_virn_routes[0]); }

// The first match is the only one: two rows of one atom type would need the same visit slot, which
// the compile-time order check refuses. An atom type outside the table gives null, so the caller
// must test the result.
const ZEP_VIRN_ROUTE* zep_virn_route_of_atom_type(uint32_t atom_type) {
  for (const ZEP_VIRN_ROUTE& r : s_virn_routes) {
    if (r.atom_type == atom_type) return &r;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The class's own core operations

void ZEP_VIRN_VISITOR::visit_virn_lcell_comb(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  // The visits of this class share one order: checks first, then building if should_build()
  // agrees, then the hand-over. The last step stands outside the condition, because a waiting edge
  // needs its source even when the node was built by an earlier visit.
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_opening(ZEP_VIRN_SET_V);
  if (frame.should_build()) {
    // The delay source is a named local so that it outlives the temporary steps object that works
    // with it.
    ZEP_VIRN_DEVICE_DELAYS delays(*this);
    ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).virn_lcell_comb();
  }
  frame.hand_over();
}

void ZEP_VIRN_VISITOR::visit_virn_ff(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_opening(ZEP_VIRN_SET_V);
  if (frame.should_build()) {
    ZEP_VIRN_DEVICE_DELAYS delays(*this);
    // The register steps also take the atom's physical implementation number, the kind of number
    // that ff_preset_of sorts into registers with and without preset.
    ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).ff(gnr_node->get_phys_impl());
  }
  frame.hand_over();
}

// Keeps the order of the logic cell and register visits, but opens with the entry checks of set A
// and closes with the required form of the hand-over, as the JTAG block does.
void ZEP_VIRN_VISITOR::visit_virn_crc_237(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    ZEP_VIRN_DEVICE_DELAYS delays(*this);
    ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).crc_237();
  }
  frame.hand_over_required(ZEP_KALDO_NEW_NODE, ZEP_KALDO_OWN_NODE);
}

// A free function over any recursive visitor, so that it isn't tied to this class. `where` is
// passed on to the frame; visit_solkar_jtag leaves it out, so its value then comes from the
// default in the declaration.
void zep_build_jtag_with_tdocore(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node,
                                 GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                                 std::source_location where) {
  ZEP_KALDO_FRAME frame(visitor, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    ZEP_VIRN_DEVICE_DELAYS delays(visitor);
    if (!ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).jtag_with_tdocore()) {
      // A visit through a term that drives nothing builds nothing and carries no edge.
      frame.check(original_visitor_wex_edge == 0, "original_visitor_wex_edge == 0");
      // Leaving here skips the required hand-over, which is possible only because the check above
      // has established that no edge is waiting.
      return;
    }
  }
  frame.hand_over_required(ZEP_KALDO_NEW_NODE, ZEP_KALDO_OWN_NODE);
}

void ZEP_VIRN_VISITOR::visit_solkar_jtag(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_jtag_with_tdocore(*this, gnr_node, original_oterm, original_visitor_wex_edge);
}

// Does for one output, 547, what the user-mode block does for two. An atom without that output
// fails the visited-term check, since a null term never matches.
void zep_build_nceo_config_block(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node,
                                 GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                                 std::source_location where) {
  ZEP_KALDO_FRAME frame(visitor, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    GNR_ATOM_OTERM* nceout_oterm = gnr_node->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(547), 0);
    // A false answer ends the visit before the hand-over; by then the helper has checked that no
    // edge waits.
    if (!build_start_point_terms(frame, {nceout_oterm}, "original_oterm == nceout_oterm")) return;
  }
  frame.hand_over();
}

void ZEP_VIRN_VISITOR::visit_solkar_nceo_config(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_nceo_config_block(*this, gnr_node, original_oterm, original_visitor_wex_edge);
}

// ---------------------------------------------------------------------------------------------
// Shared block handlers written with the Virn family

void ZEP_RECURSIVE_VISITOR::build_virn_usermode_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                      RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    // Either output may be null. That is accepted as long as the visited term is the other one, so
    // an atom with only one of them still builds.
    GNR_ATOM_OTERM* usermode_oterm = gnr_node->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(548), 0);
    GNR_ATOM_OTERM* nceout_oterm = gnr_node->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(547), 0);
    if (!build_start_point_terms(frame, {usermode_oterm, nceout_oterm},
                                 "original_oterm == usermode_oterm || original_oterm == nceout_oterm")) {
      return;
    }
  }
  frame.hand_over();
}

void ZEP_RECURSIVE_VISITOR::build_virn_clkout_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    GNR_ATOM_OTERM* clkout_oterm = gnr_node->get_output_term_by_type(ZEP_VIRN_CLKOUT, 0);
    // Comes before the node is made, so that a visit through another output stops without adding
    // anything to the netlist. It also catches an atom that lacks output 384 when a real term was
    // visited.
    frame.check(clkout_oterm == original_oterm, "clkout_oterm == original_oterm");
    RBQ_NODE* clkout_node = get_or_create_comb_node_for_oterm(clkout_oterm);
    frame.check(clkout_node != nullptr, "clkout_node");
    // The register and its edges are made together with the clock output's node. Once
    // should_build() declines, later visits only hand over their edge and don't add the register's
    // edges a second time.
    clock_observable_register(frame, {clkout_node});
  }
  frame.hand_over();
}

void ZEP_RECURSIVE_VISITOR::build_virn_clkout_pair_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build()) {
    // Both clock outputs get their nodes in the same visit, whichever was entered, because the
    // shared register needs a clock edge from each. Making only the visited one would leave the
    // register with half of its clocking.
    RBQ_NODE* clkout_node = get_or_create_comb_node_for_oterm(gnr_node->get_output_term_by_type(ZEP_VIRN_CLKOUT, 0));
    RBQ_NODE* clkout1_node =
        get_or_create_comb_node_for_oterm(gnr_node->get_output_term_by_type(ZEP_VIRN_CLKOUT1, 0));
    // Both nodes are tested before they go into the list, as the loop that draws the clock edges
    // doesn't look for null.
    frame.check(clkout_node != nullptr, "clkout_node");
    frame.check(clkout1_node != nullptr, "clkout1_node");
    clock_observable_register(frame, {clkout_node, clkout1_node});
  }
  frame.hand_over();
}

void ZEP_RECURSIVE_VISITOR::build_generic_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  // The frame is a temporary that lives until the end of this statement, so run() must finish the
  // whole visit, with the steps chosen by the constant it is given.
  ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge).run(ZEP_KALDO_PASS_THROUGH_BLOCK_FRAME);
}
