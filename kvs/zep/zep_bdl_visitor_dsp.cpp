// The BDL family's DSP block: the multiplier (atom type 13) and the output stage (type 14) in
// its four modes, built from the base visitor's DSP register models; the accumulator's feedback
// edges from each output register to itself and to the overflow register.
#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_bdl_visitor.h"
#include "zep_bdl_visitor_ports.h"
#include "zep_check.h"
#include "zep_recursive_visitor_delays.h"

using namespace zep_bdl;

namespace {

// Output and input types of the DSP atoms.
constexpr DB_INPUT_PORT_TYPE IN_SIGN_A = in(169);
constexpr DB_INPUT_PORT_TYPE IN_SIGN_B = in(170);
constexpr DB_INPUT_PORT_TYPE IN_ZERO_ACC = in(277);
constexpr DB_INPUT_PORT_TYPE IN_ADD_SUB = in(281);
constexpr DB_INPUT_PORT_TYPE IN_ADD_SUB_2 = in(282);

// Buried register types.
constexpr DB_BURIED_PORT_TYPE BUR_DATA_A = bur(0);
constexpr DB_BURIED_PORT_TYPE BUR_DATA_B = bur(1);
constexpr DB_BURIED_PORT_TYPE BUR_SIGN_A = bur(2);
constexpr DB_BURIED_PORT_TYPE BUR_SIGN_B = bur(3);
constexpr DB_BURIED_PORT_TYPE BUR_OUT = DB_OUTPUT_DFF;  // 21
constexpr DB_BURIED_PORT_TYPE BUR_OVERFLOW = bur(49);
// Passed where a call has no register type to name: the multiplier's scan outputs, which are built
// unregistered, and the output stage's data C and D buses.
constexpr DB_BURIED_PORT_TYPE BUR_NONE = DB_MAX_BURIED_PORT_TYPE;

// Observable terms (type, index 0) of the data buses' input registers.
constexpr DB_OUTPUT_PORT_TYPE OBS_DATA_A = out(138);
constexpr DB_OUTPUT_PORT_TYPE OBS_DATA_B = out(139);

// Atom bits of the output stage's modes.
constexpr int BIT_OUTPUT_ONLY = 30;
// These bits select the mode in visit_bdl_mac_out, which tests them in turn and takes the first
// one set. Each build method then checks its own bit again.
constexpr int BIT_ACCUMULATOR = 31;
constexpr int BIT_ONE_LEVEL_ADDER = 33;
constexpr int BIT_TWO_LEVEL_ADDER = 35;
constexpr int BIT_MULTIPLY_36_BIT = 37;

// An input stage of the output atom: its input, the input and pipeline registers' buried types
// and observable terms; the registers made for it.
struct STAGE {
  // The port is also the key for asking the atom whether this stage has an input register or a
  // pipeline register, so one description serves any atom.
  DB_INPUT_PORT_TYPE input;
  DB_BURIED_PORT_TYPE in_reg_buried, pipe_buried;
  DB_OUTPUT_PORT_TYPE in_reg_oterm, pipe_oterm;
  // Both pointers stay null until create_stage_registers fills them in, so a stage must go through
  // that call before it is connected to an output.
  RBQ_NODE* in_reg = nullptr;
  RBQ_NODE* pipe = nullptr;
  // Read from the atom on each call rather than stored, so the answer depends on the atom passed
  // in and not on whether in_reg is set.
  bool registered(GNR_ATOM_NODE* atom) const { return CUT_MAC_UTIL::is_input_port_registered(atom, input); }
  bool pipelined(GNR_ATOM_NODE* atom) const { return CUT_MAC_UTIL::is_pipeline_registered(atom, input); }
};

// The braces fill the fields in declaration order: input, input register, pipeline register, then
// the observable terms of those two registers. Here bur(45) pairs with out(148) and bur(46) with
// out(172). Each call returns a fresh stage with null registers, so nothing carries over from one
// visit to the next.
STAGE stage_169() { return {IN_SIGN_A, bur(45), bur(46), out(148), out(172)}; }
STAGE stage_170() { return {IN_SIGN_B, bur(47), bur(48), out(149), out(173)}; }
STAGE stage_281() { return {IN_ADD_SUB, bur(50), bur(51), out(154), out(163)}; }
STAGE stage_282() { return {IN_ADD_SUB_2, bur(52), bur(53), out(155), out(164)}; }
// Used in accumulator mode alone; the adder and 36-bit modes never create this stage.
STAGE stage_277() { return {IN_ZERO_ACC, bur(55), bur(56), out(153), out(162)}; }

uint32_t in_width(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  return static_cast<uint32_t>(CUT_MAC_UTIL::get_input_port_width(atom, type));
}
uint32_t out_width(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type) {
  return static_cast<uint32_t>(CUT_MAC_UTIL::get_output_port_width(atom, type));
}

// The accumulator's feedback from an output register into `dst_node`: the atom's delay from
// the output register to the destination's register less the delay the destination's node
// already adds for timing analysis. An update finds the edge again and rewrites its delay.
void add_mac_feedback_edge(ZEP_RECURSIVE_VISITOR* visitor, const ZEP_DELAY_LEGALITY& legality, GNR_ATOM_NODE* atom,
                           RBQ_NODE* src_node, RBQ_NODE* dst_node, DB_BURIED_PORT_TYPE dst_buried_type,
                           bool update_only) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(src_node != 0, "src_node != 0");
  ZEP_CHECK(dst_node != 0, "dst_node != 0");
  RBQ_NETLIST* netlist = visitor->get_netlist();
  ZEP_CHECK(netlist != 0, "netlist != 0");
  // Kept apart from value, because the illegal case further down must tell a delay the atom itself
  // reports as illegal from a difference that came out illegal.
  const int32_t register_delay = atom->get_buried_buried_delay(BUR_OUT, dst_buried_type, true);
  int32_t value = register_delay;
  // Analysis counts the destination's own cell delay on any path that ends there, so that part is
  // taken off to avoid counting it twice. With a register-to-register delay of 900 and a node
  // delay of 250, the edge gets 650. A node without such a delay leaves the full 900 on the edge.
  if (const RBQ_DELAY* sta_delay = netlist->get_node_delay_for_sta(dst_node))
    value = delay_difference(value, sta_delay->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES));
  RBQ_EDGE* edge = nullptr;
  if (update_only) {
    // For the self-feedback the source and the destination are the same node, so this looks for
    // the edge that loops back. When there is none, the update has nothing to rewrite and does not
    // create one.
    edge = src_node->get_fanout_edges().find_edge_with_destination(dst_node);
    if (edge == nullptr) return;
    // The new value is put in with add_delay, so the old one has to go first. The clearing comes
    // before the illegal test, so an illegal new value leaves the edge in place without a delay.
    edge->clear_delay();
  } else {
    // The edge is created and wired at both ends before the delay is judged, so the feedback
    // connection exists in the netlist even when no delay is written on it.
    edge = netlist->create_edge(EDGE_DATA, nullptr, false, 0);
    ZEP_CHECK(edge != 0, "data_in_edge != 0");
    ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, dst_node, ZEP_FANIN_SYNCH);
    ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, src_node);
  }
  // An illegal delay (the atom's, or a difference out of range) goes through the legality rule
  // and is written nowhere.
  if (value == GNR_ILLEGAL_KVS_DELAY) {
    // Only a delay that is illegal in the atom itself is handed to the legality rule; a difference
    // that came out illegal just returns without a delay.
    if (register_delay == GNR_ILLEGAL_KVS_DELAY) zep_legal_delay(legality, atom, BUR_OUT, dst_buried_type);
    return;
  }
  // The lock object lives until the function returns, so it covers the write below.
  RBQ_DELAY_LOCK lock(edge->get_delay());
  // The value is stored as the interconnect part, while the amount subtracted above was the
  // destination's cell part. Together they give back the atom's register-to-register delay, as in
  // 650 + 250 = 900.
  edge->get_delay()->add_delay(RBQ_IC, value);
}

// The opening of the output stage's mode operations: the common checks, then the mode's bit.
constexpr ZEP_VISIT_OPENING s_mac_out_opening = {
    {{ZEP_GIVEN_TERM, "oterm != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}, {ZEP_GIVEN_ATOM, "gnr_mac_out_node != 0"}},
    ZEP_BUILT_UNLESS_SHOULD_BUILD};

}  // namespace

// =============================================================================================
// Multiplier

void ZEP_BDL_VISITOR::visit_bdl_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM, "oterm != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}, {ZEP_GIVEN_ATOM, "gnr_mac_mult_node != 0"}},
      ZEP_BUILT_UNLESS_SHOULD_BUILD};
  // A true result means the visit is already settled, so none of the atom's nodes or edges are
  // made below.
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_opening)) return;
  // A visit may start from any of these three outputs, but it builds all of them at once. Which
  // one it was matters again only at the end, when the caller's edge is attached.
  const DB_OUTPUT_PORT_TYPE usage = original_oterm->get_any_usage_as();
  if (usage != DB_SCAN_OUT_A && usage != DB_SCAN_OUT_B && usage != DB_DATA_OUT)
    ZEP_INTERNAL_ERROR("Brandul Multiplier - Unsupported oterm");

  // These flags are read once and then steer both the creation of nodes and the wiring between
  // them. The two halves must agree, since a wiring call told that an input is registered is given
  // the registers made for it.
  const bool a_registered = CUT_MAC_UTIL::is_input_port_registered(atom, DB_DATA_A);
  const bool b_registered = CUT_MAC_UTIL::is_input_port_registered(atom, DB_DATA_B);
  const bool sign_a_registered = CUT_MAC_UTIL::is_input_port_registered(atom, IN_SIGN_A);
  const bool sign_b_registered = CUT_MAC_UTIL::is_input_port_registered(atom, IN_SIGN_B);
  const bool out_registered = CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT);
  const uint32_t width_a = in_width(atom, DB_DATA_A);
  const uint32_t width_b = in_width(atom, DB_DATA_B);

  ZEP_NODE_VECTOR out_nodes, scan_a_nodes, scan_b_nodes, a_regs, b_regs;
  // The flag decides whether the product bits become register nodes or combinational nodes. The
  // scan outputs pass false, so they are combinational whatever the product is.
  create_mac_output_comb_node(out_registered, DB_DATA_OUT, out_width(atom, DB_DATA_OUT), atom, out_nodes);
  create_mac_output_comb_node(false, DB_SCAN_OUT_A, out_width(atom, DB_SCAN_OUT_A), atom, scan_a_nodes);
  create_mac_output_comb_node(false, DB_SCAN_OUT_B, out_width(atom, DB_SCAN_OUT_B), atom, scan_b_nodes);
  // Needs the nodes made above, and applies only when they are registers, since combinational
  // nodes have no clock or clear.
  if (out_registered) create_output_register_clock_clear_for_nodes(BUR_OUT, atom, out_nodes, DB_DATA_OUT);

  // Stays null for an unregistered sign input. The chain call below gets the same flag along with
  // this pointer, so the null goes with a false flag.
  RBQ_NODE* sign_a_reg =
      sign_a_registered ? create_mac_register_for_oterm(BUR_SIGN_A, IN_SIGN_A, atom, oterm_of(atom, 148)) : nullptr;
  RBQ_NODE* sign_b_reg =
      sign_b_registered ? create_mac_register_for_oterm(BUR_SIGN_B, IN_SIGN_B, atom, oterm_of(atom, 149)) : nullptr;
  // Without input registers the vector stays empty, and the bus edges below are told so by
  // a_registered.
  if (a_registered) get_mac_observable_oterm(width_a, BUR_DATA_A, DB_DATA_A, OBS_DATA_A, atom, a_regs);
  if (b_registered) get_mac_observable_oterm(width_b, BUR_DATA_B, DB_DATA_B, OBS_DATA_B, atom, b_regs);

  // Each data bit feeds its scan output bit; the signs and every data bit feed the product.
  create_mac_input_bus_edges(true, a_registered, false, width_a, a_regs, scan_a_nodes, DB_DATA_A, BUR_DATA_A, BUR_NONE,
                             DB_SCAN_OUT_A, atom);
  // The leading true selects bit-to-bit pairing, and the false after b_registered says the scan
  // output has no register, which is why its register type is BUR_NONE.
  create_mac_input_bus_edges(true, b_registered, false, width_b, b_regs, scan_b_nodes, DB_DATA_B, BUR_DATA_B, BUR_NONE,
                             DB_SCAN_OUT_B, atom);
  create_mac_input_register_chain(sign_a_registered, out_registered, sign_a_reg, out_nodes, IN_SIGN_A, BUR_SIGN_A,
                                  BUR_OUT, DB_DATA_OUT, atom);
  create_mac_input_register_chain(sign_b_registered, out_registered, sign_b_reg, out_nodes, IN_SIGN_B, BUR_SIGN_B,
                                  BUR_OUT, DB_DATA_OUT, atom);
  // The leading false connects the whole bus to the product instead of pairing bits as for the
  // scan outputs. The registers in a_regs are the same nodes that feed the scan output, so a
  // registered data bit has one register with both kinds of fanout.
  create_mac_input_bus_edges(false, a_registered, out_registered, width_a, a_regs, out_nodes, DB_DATA_A, BUR_DATA_A,
                             BUR_OUT, DB_DATA_OUT, atom);
  create_mac_input_bus_edges(false, b_registered, out_registered, width_b, b_regs, out_nodes, DB_DATA_B, BUR_DATA_B,
                             BUR_OUT, DB_DATA_OUT, atom);

  // The building above must have given the requested term a node, whichever of the three outputs
  // it is. That node becomes the source of the edge the caller came in on, which completes the
  // caller's side of the connection.
  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

// =============================================================================================
// Output stage

void ZEP_BDL_VISITOR::visit_bdl_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  // Checked here as well as in the build methods, because the mode bits are read from the atom
  // before any of those methods runs.
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  if (atom->test_bit(BIT_OUTPUT_ONLY)) {
    build_mac_out_output_only(atom, original_oterm, original_visitor_wex_edge);
  } else if (atom->test_bit(BIT_ACCUMULATOR)) {
    build_mac_out_accumulator(atom, original_oterm, original_visitor_wex_edge);
  } else if (atom->test_bit(BIT_ONE_LEVEL_ADDER) || atom->test_bit(BIT_TWO_LEVEL_ADDER)) {
    // Both adder depths share one builder, which looks at the two-level bit again to decide on the
    // extra inputs.
    build_mac_out_adder(atom, original_oterm, original_visitor_wex_edge);
  } else if (atom->test_bit(BIT_MULTIPLY_36_BIT)) {
    build_mac_out_multiply_36bit(atom, original_oterm, original_visitor_wex_edge);
  } else {
    ZEP_INTERNAL_ERROR("Brandul Out - Unsupproted mode");
  }
}

namespace {

// The output register nodes (or combinational nodes) of the data output, with the clock and
// clear edges of the registers.
bool create_data_out_nodes(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, ZEP_NODE_VECTOR& out_nodes) {
  // The flag is returned so that the caller passes the same answer to every connect call that uses
  // these nodes.
  const bool out_registered = CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT);
  visitor->create_mac_output_comb_node(out_registered, DB_DATA_OUT, out_width(atom, DB_DATA_OUT), atom, out_nodes);
  if (out_registered) visitor->create_output_register_clock_clear_for_nodes(BUR_OUT, atom, out_nodes, DB_DATA_OUT);
  return out_registered;
}

// The stage is taken by reference because the registers are written back into it through the
// addresses of in_reg and pipe. Connecting a stage before this call would pass on null registers.
void create_stage_registers(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, STAGE& s) {
  visitor->create_mac_input_pipeline_registers(s.input, s.in_reg_buried, s.pipe_buried, atom, s.in_reg_oterm,
                                               s.pipe_oterm, &s.in_reg, &s.pipe);
}

// The stage feeds every node of the data output.
void connect_stage_to_out(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, const STAGE& s, bool out_registered,
                          ZEP_NODE_VECTOR& out_nodes) {
  // The flags tell the visitor which of the two register pointers to use; the last types name the
  // output register and output port that the stage leads to.
  visitor->connect_mac_input_stage_for_nodes(s.registered(atom), s.pipelined(atom), out_registered, s.in_reg, s.pipe,
                                              out_nodes, s.input, s.in_reg_buried, s.pipe_buried, BUR_OUT, DB_DATA_OUT,
                                              atom);
}

// A data bus straight into every node of the data output.
void connect_bus_to_out(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input,
                        DB_BURIED_PORT_TYPE in_buried, bool out_registered, ZEP_NODE_VECTOR& out_nodes) {
  // The second flag below says the bus has no input registers, so there are none to hand over and
  // an empty vector stands in for them.
  ZEP_NODE_VECTOR no_registers;
  visitor->create_mac_input_bus_edges(false, false, out_registered, in_width(atom, input), no_registers, out_nodes,
                                      input, in_buried, BUR_OUT, DB_DATA_OUT, atom);
}

// Guards the modes that wire their data buses through connect_bus_to_out, which treats the bus as
// unregistered. A registered bus is reported as an internal error that names the port.
void check_data_input_not_registered(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input) {
  if (!CUT_MAC_UTIL::is_input_port_registered(atom, input)) return;
  switch (input) {
    case DB_DATA_A: ZEP_INTERNAL_ERROR("!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_A))");
    case DB_DATA_B: ZEP_INTERNAL_ERROR("!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_B))");
    case DB_DATA_C: ZEP_INTERNAL_ERROR("!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_C))");
    // Stands for data D, the one remaining port that the callers in the output stage pass.
    default: ZEP_INTERNAL_ERROR("!(CUT_MAC_UTIL::is_input_port_registered(gnr_node, ::DB_DATA_D))");
  }
}

}  // namespace

void ZEP_BDL_VISITOR::build_mac_out_output_only(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  // The pointer checks come first because the mode check on the next line already uses the atom.
  check_visit_entry(atom, original_oterm, s_mac_out_opening);
  ZEP_CHECK(atom->test_bit(BIT_OUTPUT_ONLY), "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_OUTPUT_ONLY)");
  // The output stage runs the entry checks and this step separately, where the multiplier uses
  // open_visit, so that the mode bit can be checked between them. A true result ends the visit
  // before anything is built.
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_mac_out_opening.built)) return;
  if (original_oterm->get_any_usage_as() != DB_DATA_OUT)
    ZEP_INTERNAL_ERROR("Brandul Out in OUTPUT_ONLY mode, but oterm is different from DATA_OUT");

  ZEP_NODE_VECTOR out_nodes;
  const bool out_registered = create_data_out_nodes(this, atom, out_nodes);
  // The data A bus is the sole source in this mode: no sign, add/subtract or zero stage is created
  // or connected.
  connect_bus_to_out(this, atom, DB_DATA_A, BUR_DATA_A, out_registered, out_nodes);

  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

void ZEP_BDL_VISITOR::build_mac_out_accumulator(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_mac_out_opening);
  ZEP_CHECK(atom->test_bit(BIT_ACCUMULATOR), "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_ACCUMULATOR)");
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_mac_out_opening.built)) return;
  const DB_OUTPUT_PORT_TYPE usage = original_oterm->get_any_usage_as();
  // Either output may start the visit, and the one visit builds both as far as they are in use.
  if (usage != DB_DATA_OUT && usage != DB_OVERFLOW)
    ZEP_INTERNAL_ERROR("Brandul Out in ACCUMULATOR mode, but oterm is different from DATA_OUT or OVERFLOW");
  check_data_input_not_registered(atom, DB_DATA_A);

  // Independent of the data output's flag. With a registered data output and an unregistered
  // overflow, the self-feedback edges are made but none go to the overflow.
  const bool overflow_registered = CUT_MAC_UTIL::is_output_port_registered(atom, DB_OVERFLOW);
  ZEP_NODE_VECTOR out_nodes;
  const bool out_registered = CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT);
  create_mac_output_comb_node(out_registered, DB_DATA_OUT, out_width(atom, DB_DATA_OUT), atom, out_nodes);

  RBQ_NODE* overflow_reg_node = nullptr;
  RBQ_NODE* overflow_comb_node = nullptr;
  GNR_ATOM_OTERM* overflow_oterm = oterm_of(atom, DB_OVERFLOW);
  // An overflow term that is absent or drives nothing gets no node. Both pointers then stay null,
  // and each later overflow step tests for that. Otherwise one of the two is filled, according to
  // overflow_registered.
  if (overflow_oterm != nullptr && overflow_oterm->has_fanout()) {
    if (overflow_registered) {
      overflow_reg_node = get_or_create_reg_node_for_oterm(overflow_oterm, nullptr);
      ZEP_CHECK(overflow_reg_node != 0, "overflow_reg_node != 0");
      // The register's own timing is set here, but its clock and clear edges are added later,
      // after the feedback edges.
      set_register_micro_delays(BUR_OVERFLOW, overflow_reg_node, atom, false);
      set_cell_delay_on_fanout_edges(overflow_reg_node, BUR_OVERFLOW, DB_OVERFLOW, atom, -1);
    } else {
      overflow_comb_node = get_or_create_comb_node_for_oterm(overflow_oterm);
    }
  }

  if (out_registered) {
    // add_mac_feedback_edge is a free function, so the visitor's two legality settings are handed
    // to it in this bundle.
    const ZEP_DELAY_LEGALITY legality{m_check_delay_legality, m_show_illegal_delay_message};
    create_output_register_clock_clear_for_nodes(BUR_OUT, atom, out_nodes, DB_DATA_OUT);
    for (RBQ_NODE* node : out_nodes) {
      // The vector can hold null entries, and those bits get no feedback. With bits 0 and 2
      // present and bit 1 null, the loop makes 0 to 0 and 2 to 2, plus one edge from each of the
      // two into a registered overflow.
      if (node == nullptr) continue;
      ZEP_CHECK(node->cast_to_reg() != 0, "reg_node != 0");
      // Source and destination are the same node, so each bit feeds back to itself and not to its
      // neighbours.
      add_mac_feedback_edge(this, legality, atom, node, node, BUR_OUT, update_rbq_only());
      if (overflow_registered && overflow_reg_node != nullptr)
        add_mac_feedback_edge(this, legality, atom, node, overflow_reg_node, BUR_OVERFLOW, update_rbq_only());
    }
  }
  // Outside the block above, because a registered overflow needs its clock and clear even when the
  // data output is combinational.
  if (overflow_registered && overflow_reg_node != nullptr)
    create_mac_output_register_clock_clear(BUR_OVERFLOW, atom, overflow_reg_node, DB_OVERFLOW);

  STAGE s169 = stage_169(), s170 = stage_170(), s281 = stage_281(), s277 = stage_277();
  // The list holds pointers so that the new registers land in the four named stages; a list of
  // copies would leave those with null registers. All four are made even without an overflow node,
  // since the data output uses them too.
  for (STAGE* s : {&s169, &s170, &s281, &s277}) create_stage_registers(this, atom, *s);

  // The overflow output: the data A bus and three stages; the stage of 281 below, after the
  // data output's. Without an overflow node there is nothing to feed.
  const bool has_overflow_node = overflow_reg_node != nullptr || overflow_comb_node != nullptr;
  // Both overflow pointers are passed although at most one is set, so the same call serves a
  // registered and a combinational overflow.
  auto connect_stage_to_overflow = [&](const STAGE& s) {
    connect_mac_input_stage(s.registered(atom), s.pipelined(atom), s.in_reg, s.pipe, overflow_reg_node,
                            overflow_comb_node, s.input, s.in_reg_buried, s.pipe_buried, BUR_OVERFLOW, DB_OVERFLOW, atom);
  };
  if (has_overflow_node) {
    // The overflow is a single node, so the bus goes to one destination rather than to a vector.
    // The flag picks the pointer that was filled in above, and has_overflow_node guarantees it is
    // not null.
    create_input_bus_edges(overflow_registered, in_width(atom, DB_DATA_A),
                           overflow_registered ? overflow_reg_node : overflow_comb_node, DB_DATA_A, BUR_OVERFLOW,
                           DB_OVERFLOW, atom);
    for (const STAGE* s : {&s169, &s170, &s277}) connect_stage_to_overflow(*s);
  }

  connect_bus_to_out(this, atom, DB_DATA_A, BUR_DATA_A, out_registered, out_nodes);
  for (const STAGE* s : {&s169, &s170, &s281}) connect_stage_to_out(this, atom, *s, out_registered, out_nodes);
  if (has_overflow_node) connect_stage_to_overflow(s281);
  // Connected separately from the other three stages, so that it follows the overflow's connection
  // of the 281 stage.
  connect_stage_to_out(this, atom, s277, out_registered, out_nodes);

  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

void ZEP_BDL_VISITOR::build_mac_out_adder(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_mac_out_opening);
  ZEP_CHECK(atom->test_bit(BIT_ONE_LEVEL_ADDER) || atom->test_bit(BIT_TWO_LEVEL_ADDER),
            "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_ONE_LEVEL_ADDER)|| "
            "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_TWO_LEVEL_ADDER)");
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_mac_out_opening.built)) return;
  if (original_oterm->get_any_usage_as() != DB_DATA_OUT)
    ZEP_INTERNAL_ERROR("Brandul Out in ONE(TWO) LEVEL ADDER mode, but oterm is different from DATA_OUT");
  // When both adder bits are set, the atom is treated as two-level.
  const bool two_levels = atom->test_bit(BIT_TWO_LEVEL_ADDER);
  check_data_input_not_registered(atom, DB_DATA_A);
  check_data_input_not_registered(atom, DB_DATA_B);
  // With one level the C and D buses are neither checked nor connected, so a registered C or D
  // does not stop the visit.
  if (two_levels) {
    check_data_input_not_registered(atom, DB_DATA_C);
    check_data_input_not_registered(atom, DB_DATA_D);
  }

  ZEP_NODE_VECTOR out_nodes;
  const bool out_registered = create_data_out_nodes(this, atom, out_nodes);
  STAGE s169 = stage_169(), s170 = stage_170(), s281 = stage_281();
  // Must come before the connect loop further down, which reads the register pointers stored here.
  for (STAGE* s : {&s169, &s170, &s281}) create_stage_registers(this, atom, *s);
  connect_bus_to_out(this, atom, DB_DATA_A, BUR_DATA_A, out_registered, out_nodes);
  connect_bus_to_out(this, atom, DB_DATA_B, BUR_DATA_B, out_registered, out_nodes);
  for (const STAGE* s : {&s169, &s170, &s281}) connect_stage_to_out(this, atom, *s, out_registered, out_nodes);
  if (two_levels) {
    // This stage belongs to the second level alone, so it is created and connected within this
    // block. A one-level adder ends up with buses A and B and three stages; a two-level adder has
    // four buses and four stages.
    STAGE s282 = stage_282();
    create_stage_registers(this, atom, s282);
    connect_stage_to_out(this, atom, s282, out_registered, out_nodes);
    // C and D go in without a buried type of their own, unlike A and B, which name BUR_DATA_A and
    // BUR_DATA_B.
    connect_bus_to_out(this, atom, DB_DATA_C, BUR_NONE, out_registered, out_nodes);
    connect_bus_to_out(this, atom, DB_DATA_D, BUR_NONE, out_registered, out_nodes);
  }

  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}

void ZEP_BDL_VISITOR::build_mac_out_multiply_36bit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_mac_out_opening);
  ZEP_CHECK(atom->test_bit(BIT_MULTIPLY_36_BIT), "gnr_mac_out_node->test_bit(GNR_ATOM_BITS_MULTIPLY_36_BIT)");
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_mac_out_opening.built)) return;
  if (original_oterm->get_any_usage_as() != DB_DATA_OUT)
    ZEP_INTERNAL_ERROR("Brandul Out in MULTIPLY 36 BIT mode, but oterm is different from DATA_OUT");
  // All four buses are used in this mode, so each is checked without a condition.
  for (DB_INPUT_PORT_TYPE input : {DB_DATA_A, DB_DATA_B, DB_DATA_C, DB_DATA_D})
    check_data_input_not_registered(atom, input);

  ZEP_NODE_VECTOR out_nodes;
  const bool out_registered = create_data_out_nodes(this, atom, out_nodes);
  // Only the two sign stages take part here; the add/subtract and zero stages are not created,
  // whatever the atom has on those ports.
  STAGE s169 = stage_169(), s170 = stage_170();
  for (STAGE* s : {&s169, &s170}) create_stage_registers(this, atom, *s);
  connect_bus_to_out(this, atom, DB_DATA_A, BUR_DATA_A, out_registered, out_nodes);
  connect_bus_to_out(this, atom, DB_DATA_B, BUR_DATA_B, out_registered, out_nodes);
  connect_bus_to_out(this, atom, DB_DATA_C, BUR_NONE, out_registered, out_nodes);
  connect_bus_to_out(this, atom, DB_DATA_D, BUR_NONE, out_registered, out_nodes);
  for (const STAGE* s : {&s169, &s170}) connect_stage_to_out(this, atom, *s, out_registered, out_nodes);

  // As in the other modes, the data output nodes must exist by now, so that the requested term has
  // a node to act as the source of the caller's edge.
  RBQ_NODE* oterm_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(oterm_node != 0, "oterm_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, oterm_node);
}
