// Shared block handlers of the IO cell: the input buffer, the output buffer with the pad it
// drives, the pseudo-differential output buffer, the pad, and the double-data-rate blocks (DDIO
// input, output and output enable) with their capture and launch registers.
#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_kaldo_visitor.h"

namespace {

// Input and output buffer rates: the timing values of the buffer atoms.
constexpr int32_t ZEP_INPUT_BUFFER_RATE = 22;
constexpr int32_t ZEP_OUTPUT_BUFFER_RATE = 23;
// The reserved type of a pad that is not timed.
constexpr int32_t ZEP_IO_RESERVED_NOT_TIMED = 2;
// Atom bits of a pad: its direction.
constexpr int ZEP_PAD_BIT_INPUT = 4;
constexpr int ZEP_PAD_BIT_OUTPUT = 5;
// io_pad tests this bit before the input and the output bit, so a pad with several direction bits
// set is handled as bidirectional.
constexpr int ZEP_PAD_BIT_BIDIR = 6;
// Boolean parameters of the DDIO blocks.
constexpr uint32_t ZEP_DDIO_IN_CLOCK_FROM_550 = 229;
constexpr uint32_t ZEP_DDIO_OUT_THIRD_REGISTER = 270;

// The two casts change only the type and check no range, so the numbers in the build steps below
// have to be port types the atom really has.
constexpr DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handlers

ZEP_KALDO_FRAMED_HANDLER(build_kaldo_io_ibuf, ZEP_KALDO_IO_IBUF_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_io_obuf, ZEP_KALDO_IO_OBUF_FRAME)

void ZEP_RECURSIVE_VISITOR::build_kaldo_pseudo_diff_buffer(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                           RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_BUFFER_OUT, ::DB_BUFFER_OUTN},
                    "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT || "
                    "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUTN");
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  // No build question is asked here. The step asks it for each of the two outputs, since one visit
  // covers both whichever output it came in through.
  ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).pseudo_diff_buffer();
  frame.hand_over();
}

// Reached by a direct visit to the pad and also from io_obuf, which goes through visit_io_pad and
// brings no edge. The edge argument may therefore be null. The silent hand-over at the end runs
// whether or not a node was built.
void ZEP_RECURSIVE_VISITOR::build_kaldo_io_pad(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_PAD_OUT}, "original_oterm->get_any_usage_as() == ::DB_PAD_OUT");
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  ZEP_KALDO_STEPS steps(delays, gnr_node, original_oterm);
  // The reserved type is read before the build question; a pad that is not timed gets no node.
  if (steps.io_pad_is_timed() && frame.should_build()) steps.io_pad();
  frame.hand_over_silent();
}

ZEP_KALDO_FRAMED_HANDLER(build_kaldo_ddio_in, ZEP_KALDO_DDIO_IN_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_ddio_out, ZEP_KALDO_DDIO_OUT_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_ddio_oe, ZEP_KALDO_DDIO_OE_FRAME)

// ---------------------------------------------------------------------------------------------
// The IO and DDIO steps of the delay source

bool ZEP_KALDO_DELAY_SOURCE::io_ibuf_requires_input_edge() { return false; }

// No edge leads to this visit, hence the null. io_obuf finds the pad's node afterwards through the
// pad's output term and connects it itself.
void ZEP_KALDO_DELAY_SOURCE::visit_io_pad(GNR_ATOM_NODE* pad, GNR_ATOM_OTERM* pad_out) {
  m_visitor.build_kaldo_io_pad(pad, pad_out, nullptr);
}

// With false, pseudo_diff_buffer gets its edges from data_out. With true it would make them with a
// fixed delay of 0 instead.
bool ZEP_KALDO_DELAY_SOURCE::pseudo_diff_edges_are_zero_delay() { return false; }

// With true, the atom's parameter 270 alone decides whether ddio_out builds the third register.
// With false, that parameter would not even be read.
bool ZEP_KALDO_DELAY_SOURCE::ddio_out_may_have_third_register() { return true; }

// A negative value is a marker and no port type. ddio_oe tests for >= 0 at one place and < 0 at
// another, so the edge from input 21 is requested exactly once. With -1 it goes to buried type
// 158, after the first register's edges. A value such as 159 would move it before them and aim it
// at 159.
int32_t ZEP_KALDO_DELAY_SOURCE::ddio_oe_early_input_21_buried_type() { return -1; }

// ---------------------------------------------------------------------------------------------
// Build steps

void ZEP_KALDO_STEPS::io_ibuf() {
  RBQ_NODE* new_node = comb_node(m_oterm);
  // A null edge is tolerated here unless the delay source insists on one, and the node then stays
  // without this arc. The jitter is recorded in both cases.
  RBQ_EDGE* edge = data_out(new_node, 10, ::DB_BUFFER_OUT);
  if (m_delays.io_ibuf_requires_input_edge()) check(edge != nullptr, "The RBQ_EDGE could not be created.");
  v().insert_oterm_jitter_for_node(new_node, m_oterm, 1);
}

// Builds the one output that the visit is for and pulls the pad in with it: the buffer's node, the
// pad through its handler, the edge between them, then the buffer's input arcs. The other output
// needs a visit of its own.
void ZEP_KALDO_STEPS::io_obuf() {
  GNR_ATOM_OTERM* out = oterm_of(::DB_BUFFER_OUT);
  GNR_ATOM_OTERM* outn = oterm_of(::DB_BUFFER_OUTN);
  bool inverted = false;
  if (out != nullptr && m_oterm == out) {
    inverted = false;
  } else if (outn != nullptr && m_oterm == outn) {
    inverted = true;
  } else {
    fail("Unable to find oterm for Kaldo IO OBUF");
  }
  const int32_t chosen_type = inverted ? ::DB_BUFFER_OUTN : ::DB_BUFFER_OUT;
  // An unused output has no fanout that could lead to a pad, so it leaves before any node exists.
  if (!zep_is_connected(m_oterm)) return;
  // The pad the buffer drives.
  GNR_ATOM_ITERM* pad_node_iterm = m_oterm->get_first_fanout();
  check(pad_node_iterm != 0, "pad_node_iterm != 0");
  GNR_ATOM_NODE* pad_node = pad_node_iterm->get_my_node();
  GNR_ATOM_OTERM* pad_out_oterm = pad_node->get_output_term_by_type(::DB_PAD_OUT, 0);
  check(pad_out_oterm != NULL, inverted ? "pad_outn_oterm != NULL" : "pad_out_oterm != NULL");
  // Asked before comb_node, so that an untimed pad leaves no buffer node from this step either. A
  // node made earlier would hang without its pad.
  if (io_reserved_type(pad_node,
                       "wuh_current_interface()->get_enum_data(pad_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)") ==
      ZEP_IO_RESERVED_NOT_TIMED) {
    return;
  }
  RBQ_NODE* new_node = comb_node(m_oterm);
  // The pad first, through the visitor, so that a class's own pad handler builds it.
  m_delays.visit_io_pad(pad_node, pad_out_oterm);
  // The pad handler returns nothing, so its result is looked up by term. A handler that built no
  // node is caught by the check below, before the edge is made.
  RBQ_NODE* pad_out_node = node_of(pad_out_oterm);
  check(pad_out_node != nullptr, inverted ? "pad_outn_node" : "pad_out_node");
  v().connect_nodes_with_delay(m_atom, new_node, pad_out_node, ::DB_MAX_INPUT_PORT_TYPE);
  // Inputs 21 and 9 both lead to the output being visited. The returned edges are not examined, so
  // a null one does not stop the build.
  data_out(new_node, 21, chosen_type);
  data_out(new_node, 9, chosen_type);
  v().insert_oterm_jitter_for_node(new_node, m_oterm, 2);
}

void ZEP_KALDO_STEPS::pseudo_diff_buffer() {
  // Both outputs on every visit, each from input 10 when it is used.
  GNR_ATOM_ITERM* input = m_atom->get_input_term_by_type(in(10), 0);
  // An input counts as used only when the term exists, is connected and has a source. Otherwise
  // the output nodes are still created, but without an edge.
  const bool input_used = input != nullptr && zep_is_connected(input) && input->get_source() != nullptr;
  struct OUTPUT {
    int32_t type;
    const char* null_text;
  };
  for (const OUTPUT& o : {OUTPUT{::DB_BUFFER_OUT, "new_node_out != NULL"},
                          OUTPUT{::DB_BUFFER_OUTN, "new_node_outn != NULL"}}) {
    GNR_ATOM_OTERM* oterm = oterm_of(o.type);
    // Asked separately for each output, so a "no" for one does not hold back the other.
    if (!v().should_build_node(node_of(oterm), nullptr)) continue;
    RBQ_NODE* node = comb_node(oterm, o.null_text);
    if (!input_used) continue;
    RBQ_EDGE* edge = m_delays.pseudo_diff_edges_are_zero_delay()
                         ? v().create_data_edge_fixed_delay_unate(0, m_atom, node, in(10), o.type, 0, 0)
                         : data_out(node, 10, o.type);
    // Stricter than io_ibuf: once input 10 is used, a missing edge is an error for either output.
    check(edge != nullptr, "The RBQ_EDGE could not be created.");
  }
}

// Reads the reserved type from the pad itself. io_obuf asks the same of the pad it drives, and the
// two tests have to agree: if io_obuf went on with a pad that this one rejects, the pad's node
// could be missing there.
bool ZEP_KALDO_STEPS::io_pad_is_timed() {
  return io_reserved_type(m_atom,
                          "wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)") !=
         ZEP_IO_RESERVED_NOT_TIMED;
}

void ZEP_KALDO_STEPS::io_pad() {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  RBQ_NODE* new_node = visitor.get_or_create_io_node_for_oterm(m_oterm);
  check(new_node != NULL, "new_node != NULL");
  GNR_ATOM_NODE* ibuf_node = CUT_ATOM_IO::get_input_buffer(m_atom);
  GNR_ATOM_NODE* obuf_node = CUT_ATOM_IO::get_output_buffer(m_atom);
  if (m_atom->test_bit(ZEP_PAD_BIT_BIDIR)) {
    // Both flags are set before the rates are read, so they stay on the node even when the return
    // below leaves it without a rate.
    new_node->set_flag(RBQ_NODE_FLAG_IO_IN | RBQ_NODE_FLAG_IO_OUT);
    // The rates are read from both buffers: a pad without one of them cannot be bidirectional.
    check(ibuf_node != NULL, "ibuf_node != NULL");
    check(obuf_node != NULL, "obuf_node != NULL");
    const int32_t in_rate = ibuf_node->get_timing_value(ZEP_INPUT_BUFFER_RATE);
    const int32_t out_rate = obuf_node->get_timing_value(ZEP_OUTPUT_BUFFER_RATE);
    // The illegal value is a marker and must not enter the comparison below, where it would be
    // ranked like a real rate.
    if (in_rate == GNR_ILLEGAL_KVS_DELAY || out_rate == GNR_ILLEGAL_KVS_DELAY) return;
    // The buffer with the larger value supplies the rate: 5 for input against 3 for output takes
    // the input buffer, while 4 against 4 falls to the output buffer. The first two booleans tell
    // set_node_rate which side was taken.
    if (in_rate > out_rate) {
      visitor.set_node_rate(ibuf_node, new_node, true, false, false);
    } else {
      visitor.set_node_rate(obuf_node, new_node, false, true, false);
    }
  } else if (m_atom->test_bit(ZEP_PAD_BIT_INPUT)) {
    new_node->set_flag(RBQ_NODE_FLAG_IO_IN);
    visitor.set_node_rate(ibuf_node, new_node, true, false, false);
  } else if (m_atom->test_bit(ZEP_PAD_BIT_OUTPUT)) {
    new_node->set_flag(RBQ_NODE_FLAG_IO_OUT);
    visitor.set_node_rate(obuf_node, new_node, false, true, false);
  } else {
    fail("Unsupported IO mode");
  }
}

// Builds only the half whose output is visited. The high half, output 510, is a single register of
// type 158. The low half, output 509, is a pair: the buried capture register of type 28 and the
// low register of type 159 behind it.
void ZEP_KALDO_STEPS::ddio_in() {
  GNR_ATOM_OTERM* low = oterm_of(509);
  GNR_ATOM_OTERM* high = oterm_of(510);
  ZEP_RECURSIVE_VISITOR& visitor = v();
  // The clock-enable edges keep the device database's delays whatever the source.
  auto clock_enable = [&](RBQ_NODE* node, int32_t buried_type) {
    visitor.create_data_to_buried_edge(m_atom, node, DB_CLOCK_ENABLE, bur(buried_type), 0);
  };
  if (high != nullptr && m_oterm == high) {
    if (!zep_is_connected(high)) return;
    RBQ_NODE* high_reg = reg_node(high);
    // 510 is the output this node stands for. The buried registers, which have no such output,
    // pass -1 in this place.
    register_timing(high_reg, 158, 510);
    clock(high_reg, DB_CLOCK, 158);
    clear(high_reg, DB_ARESET, 158);
    data(high_reg, 19, 158);
    data(high_reg, 72, 158);
    if (m_delays.ddio_in_has_clock_enable_edges()) clock_enable(high_reg, 158);
    return;
  }
  if (low == nullptr || m_oterm != low) fail("Unable to find oterm for Kaldo DDIO_IN");
  if (!zep_is_connected(low)) return;
  RBQ_NODE* low_reg = reg_node(low);
  register_timing(low_reg, 159, 509);
  // The capture register has no output pin of its own and is found through term 511. A used low
  // output without it cannot be modelled, hence the check.
  GNR_ATOM_OTERM* capture_oterm = oterm_of(511);
  check(capture_oterm != nullptr, "The buried LOW register has to be present when the LOW output is used.");
  RBQ_NODE* capture_reg = reg_node(capture_oterm);
  register_timing(capture_reg, 28, -1);
  clock(low_reg, DB_CLOCK, 159);
  clear(low_reg, DB_ARESET, 159);
  clear(capture_reg, DB_ARESET, 28);
  int32_t capture_clock = DB_CLOCK;
  // Picks the capture register's clock. With parameter 229 on, it is input 550, which must exist
  // and be connected, and no inversion is marked. With it off, the register shares DB_CLOCK with
  // the low register but is flagged as inverted, so the two work on opposite edges.
  if (bool_parameter(ZEP_DDIO_IN_CLOCK_FROM_550)) {
    GNR_ATOM_ITERM* clkn_iterm = m_atom->get_input_term_by_type(in(550), 0);
    check(clkn_iterm != 0, "clkn_iterm != 0");
    check(zep_is_connected(clkn_iterm), "zep_is_connected(clkn_iterm)");
    capture_clock = 550;
  } else {
    capture_reg->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  }
  clock(capture_reg, capture_clock, 28);
  // The transfer from the capture register to the low register, types 28 to 159, is modelled only
  // when the source provides this arc.
  if (m_delays.ddio_in_has_capture_to_low_edge()) {
    visitor.create_buried_to_buried_delay_edge(m_atom, capture_reg, low_reg, bur(28), bur(159),
                                               ::DB_MAX_INPUT_PORT_TYPE);
  }
  // Input 72 reaches both registers, but data input 19 goes to the capture register alone, because
  // the low register takes its data from there.
  data(low_reg, 72, 159);
  data(capture_reg, 19, 28);
  data(capture_reg, 72, 28);
  if (m_delays.ddio_in_has_clock_enable_edges()) {
    clock_enable(low_reg, 159);
    clock_enable(capture_reg, 28);
  }
}

void ZEP_KALDO_STEPS::ddio_out() {
  GNR_ATOM_ITERM* clock_iterm = m_atom->get_input_term_by_type(DB_CLOCK, 0);
  // A connected DB_CLOCK marks the old usage, and that one test selects all the clocks further
  // down.
  const bool old_usage = clock_iterm != nullptr && zep_is_connected(clock_iterm);
  if (old_usage) zep_debug("Old DDIO_OUT usage");
  const bool third_present =
      m_delays.ddio_out_may_have_third_register() && bool_parameter(ZEP_DDIO_OUT_THIRD_REGISTER);
  RBQ_NODE* new_node = comb_node(m_oterm);
  RBQ_NODE* first = reg_node(oterm_of(511));
  register_timing(first, 159, -1);
  RBQ_NODE* second = reg_node(oterm_of(512));
  register_timing(second, 158, -1);
  RBQ_NODE* third = nullptr;
  if (third_present) {
    // The third register is the second instance, index 1, of term 512. When the atom has no such
    // term, a node named after the instance and DFFHI2 takes its place, so the steps below work
    // the same with either.
    GNR_ATOM_OTERM* third_oterm = oterm_of(512, 1);
    third = third_oterm != nullptr
                ? reg_node(third_oterm)
                : v().create_buried_reg_node(m_atom, m_atom->get_instance_name(), "DFFHI2", false, false);
    register_timing(third, 207, -1);
  }
  // The clocks of the new usage, or DB_CLOCK for all of them in the old one.
  const int32_t data_out_clock = old_usage ? DB_CLOCK : 581;
  const int32_t first_clock = old_usage ? DB_CLOCK : 580;
  const int32_t second_clock = old_usage ? DB_CLOCK : 579;
  // The output is timed from its clock. This step makes no arc from the registers to it, unlike
  // ddio_oe.
  clock_out(new_node, data_out_clock, ::DB_DATA_OUT);
  clock(first, first_clock, 159);
  clear(first, DB_ARESET, 159);
  clock(second, second_clock, 158);
  // The third register has no clock input of its own and shares the second one's, 579 in the new
  // usage.
  if (third) clock(third, second_clock, 207);
  clear(second, DB_ARESET, 158);
  if (third) clear(third, DB_ARESET, 207);
  // Data input 548 feeds the first register and 549 the second. The cast gives the braced list a
  // single element type, without which the loop would not compile.
  for (int32_t input : {548, 72, static_cast<int32_t>(DB_CLOCK_ENABLE)}) data(first, input, 159);
  for (int32_t input : {549, 72, static_cast<int32_t>(DB_CLOCK_ENABLE)}) data(second, input, 158);
  if (third) {
    // Only the shared controls are connected here; neither 548 nor 549 leads to the third
    // register.
    for (int32_t input : {72, static_cast<int32_t>(DB_CLOCK_ENABLE)}) data(third, input, 207);
  }
}

void ZEP_KALDO_STEPS::ddio_oe() {
  RBQ_NODE* new_node = comb_node(m_oterm);
  RBQ_NODE* first = reg_node(oterm_of(511));
  register_timing(first, 159, -1);
  RBQ_NODE* second = reg_node(oterm_of(512));
  register_timing(second, 158, -1);
  // Both registers reach the output through arcs of their own, so the output node depends on
  // register types 159 and 158 and has no clock arc from this step.
  m_delays.create_buried_to_output_delay_edge(m_atom, first, new_node, bur(159), ::DB_DATA_OUT,
                                              ::DB_MAX_INPUT_PORT_TYPE);
  m_delays.create_buried_to_output_delay_edge(m_atom, second, new_node, bur(158), ::DB_DATA_OUT,
                                              ::DB_MAX_INPUT_PORT_TYPE);
  clock(first, DB_CLOCK, 159);
  clear(first, DB_ARESET, 159);
  clock(second, DB_CLOCK, 158);
  clear(second, DB_ARESET, 158);
  const int32_t early_21 = m_delays.ddio_oe_early_input_21_buried_type();
  if (early_21 >= 0) data(second, 21, early_21);
  for (int32_t input : {72, static_cast<int32_t>(DB_CLOCK_ENABLE)}) data(first, input, 159);
  // The usual place of input 21, skipped when the source has already had the edge made above. The
  // first register gets no edge from input 21 here.
  if (early_21 < 0) data(second, 21, 158);
  for (int32_t input : {72, static_cast<int32_t>(DB_CLOCK_ENABLE)}) data(second, input, 158);
}
