// Shared builders of the generation-five IO cell: the input buffer, the output buffer with the pad
// it drives, the pseudo-differential buffer with its three output pairs, the pad, and the
// double-data-rate blocks (DDIO input, output and output enable) with their registers.
#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_torvexv_build_steps.h"
#include "zep_torvexv_visitor.h"

namespace {

// Input and output rates: timing values of the buffer atoms.
constexpr int32_t ZEP_INPUT_BUFFER_RATE = 22;
constexpr int32_t ZEP_OUTPUT_BUFFER_RATE = 23;
// The reserved type of a pad that is not timed.
constexpr int32_t ZEP_IO_RESERVED_NOT_TIMED = 2;
// Atom bits of a pad: its direction.
constexpr int ZEP_PAD_BIT_INPUT = 4;
constexpr int ZEP_PAD_BIT_OUTPUT = 5;
// build_pad_node tests this bit before the input and output bits, so a pad with it set counts as
// bidirectional whatever the other two hold.
constexpr int ZEP_PAD_BIT_BIDIR = 6;
// The DDIO input's buried low register takes its clock from input 550 when this is true.
constexpr uint32_t ZEP_DDIO_IN_CLOCK_FROM_550 = 229;

// The DDIO output terms.
constexpr int32_t ZEP_DDIO_LOW_OUT = 509;
constexpr int32_t ZEP_DDIO_HIGH_OUT = 510;
// This term has two roles: build_ddio_in uses it as the capture register behind buried 28, while
// ddio_nodes uses it as the first register behind buried 159.
constexpr int32_t ZEP_DDIO_FIRST_REGISTER = 511;
constexpr int32_t ZEP_DDIO_SECOND_REGISTER = 512;

constexpr const char* ZEP_DATA_OUT_USAGE = "original_oterm->get_any_usage_as() == ::DB_DATA_OUT";

// The pseudo-differential buffer's input-to-output pairs, in build order.
struct ZEP_PSEUDO_DIFF_PAIR {
  int32_t input, output;
};
// Each input feeds two outputs, and no output appears twice, so a node gets at most one data edge
// per pass over this table.
constexpr ZEP_PSEUDO_DIFF_PAIR s_pseudo_diff_pairs[] = {
    {10, ::DB_BUFFER_OUT}, {10, ::DB_BUFFER_OUTN}, {840, 718}, {840, 717}, {567, 4550}, {567, 4551},
};

// The reserved type of a pad atom; a failed read is the internal error `read_text`.
int32_t io_reserved_type(GNR_ATOM_NODE* pad, const char* read_text, std::source_location where) {
  NRV_ENUM_TYPE<GNR_IO_RESERVED_TYPE_ENUM> reserved_type;
  WUH_INTERFACE* wuh = wuh_current_interface();
  // A missing interface fails the same check as a failed read. Text and location come from the
  // caller, so the error shows the caller's own expression and position.
  zep_check_at(wuh != nullptr && wuh->get_enum_data(pad, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type), read_text, where);
  return static_cast<int32_t>(reserved_type.get_value());
}

// A parameter that cannot be read counts as false, just like one stored as false. For
// build_ddio_in this means that an atom without parameter 229 takes the inverted DB_CLOCK path.
bool bool_parameter(GNR_ATOM_NODE* atom, uint32_t id) {
  WUH_INTERFACE* wuh = wuh_current_interface();
  bool value = false;
  return wuh != nullptr && wuh->get_bool_data(atom, id, &value) && value;
}

// A null atom yields the illegal delay instead of being dereferenced, which lets the bidirectional
// case ask for both rates without first testing which buffers exist.
int32_t timing_value_or_illegal(const GNR_ATOM_NODE* atom, int32_t id) {
  return atom != nullptr ? atom->get_timing_value(id) : GNR_ILLEGAL_KVS_DELAY;
}

// The pad's IO node with its direction flags and rate.
void build_pad_node(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* pad, GNR_ATOM_OTERM* pad_out,
                    std::source_location where) {
  RBQ_NODE* new_node = v.get_or_create_io_node_for_oterm(pad_out);
  zep_check_at(new_node != NULL, "new_node != NULL", where);
  GNR_ATOM_NODE* ibuf_node = CUT_ATOM_IO::get_input_buffer(pad);
  GNR_ATOM_NODE* obuf_node = CUT_ATOM_IO::get_output_buffer(pad);
  if (pad->test_bit(ZEP_PAD_BIT_BIDIR)) {
    new_node->set_flag(RBQ_NODE_FLAG_IO_IN | RBQ_NODE_FLAG_IO_OUT);
    // The larger of the two rates; a buffer that is missing has no rate, like an illegal one.
    const int32_t in_rate = timing_value_or_illegal(ibuf_node, ZEP_INPUT_BUFFER_RATE);
    const int32_t out_rate = timing_value_or_illegal(obuf_node, ZEP_OUTPUT_BUFFER_RATE);
    // Without two legal rates there is nothing to compare, so the node keeps its two direction
    // flags and gets no rate here, even if one buffer has a legal one.
    if (in_rate == GNR_ILLEGAL_KVS_DELAY || out_rate == GNR_ILLEGAL_KVS_DELAY) return;
    // For example, an input rate of 800 against an output rate of 500 takes the rate from the
    // input buffer; 500 against 500 takes it from the output buffer, since a tie falls to the else
    // branch.
    if (in_rate > out_rate) {
      v.set_node_rate(ibuf_node, new_node, true, false, false);
    } else {
      v.set_node_rate(obuf_node, new_node, false, true, false);
    }
  } else if (pad->test_bit(ZEP_PAD_BIT_INPUT)) {
    new_node->set_flag(RBQ_NODE_FLAG_IO_IN);
    v.set_node_rate(ibuf_node, new_node, true, false, false);
  } else if (pad->test_bit(ZEP_PAD_BIT_OUTPUT)) {
    new_node->set_flag(RBQ_NODE_FLAG_IO_OUT);
    v.set_node_rate(obuf_node, new_node, false, true, false);
  } else {
    // Reached when none of the three direction bits is set.
    zep_check_at(false, "Unsupported IO mode", where);
  }
}

// The output buffer once the should-build check said yes.
void build_obuf(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* visited, std::source_location where) {
  GNR_ATOM_OTERM* out = s.oterm(::DB_BUFFER_OUT);
  GNR_ATOM_OTERM* outn = s.oterm(::DB_BUFFER_OUTN);
  // This only selects the failure texts below. Both outputs are built by the same steps, with the
  // visited term deciding which one is meant.
  const bool inverted = outn != nullptr && visited == outn;
  // The null test on the visited term comes first because an absent output is null too, and two
  // nulls would otherwise compare as a match.
  zep_check_at(visited != nullptr && (visited == out || visited == outn), "Unable to find oterm for Torvexv IO OBUF",
               where);
  if (!zep_is_connected(visited)) return;
  // Only the first fanout is followed, and its atom is taken as the pad. The check on DB_PAD_OUT
  // below fails if that atom has no such output.
  GNR_ATOM_ITERM* pad_node_iterm = visited->get_first_fanout();
  zep_check_at(pad_node_iterm != 0, "pad_node_iterm != 0", where);
  GNR_ATOM_NODE* pad_node = pad_node_iterm->get_my_node();
  GNR_ATOM_OTERM* pad_out_oterm = pad_node->get_output_term_by_type(::DB_PAD_OUT, 0);
  zep_check_at(pad_out_oterm != NULL, inverted ? "pad_outn_oterm != NULL" : "pad_out_oterm != NULL", where);
  // This must come before any node is made. build_torvexv_io_pad creates no node for a pad of this
  // reserved type, so going on would fail the pad node check further down; returning here leaves
  // the buffer output without a node as well.
  if (io_reserved_type(pad_node, "wuh_current_interface()->get_enum_data(pad_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)",
                       where) == ZEP_IO_RESERVED_NOT_TIMED) {
    return;
  }
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  RBQ_NODE* new_node = s.comb(visited, "new_node != NULL", where);
  // The pad first, through the visitor, so that a class's own pad builder builds it.
  v.build_torvexv_io_pad(pad_node, pad_out_oterm, nullptr);
  // The pad builder returns nothing, so its result is fetched from the netlist through the pad's
  // output term.
  RBQ_NODE* pad_out_node = v.get_netlist()->get_rbq_node_from_oterm(pad_out_oterm);
  zep_check_at(pad_out_node != nullptr, inverted ? "pad_outn_node" : "pad_out_node", where);
  v.connect_nodes_with_delay(s.atom(), new_node, pad_out_node, ::DB_MAX_INPUT_PORT_TYPE);
  // The edges from inputs 21 and 9 are created for the visited output's own type, so a visit
  // through DB_BUFFER_OUTN does not use the numbers of DB_BUFFER_OUT.
  const int32_t chosen_type = visited->get_any_usage_as();
  s.data_out(new_node, 21, chosen_type);
  s.data_out(new_node, 9, chosen_type);
  v.insert_oterm_jitter_for_node(new_node, visited, 2);
}

// The two outputs are built on separate visits. The high output is a single register that captures
// input 19 itself. The low output is a chain of two: the capture register (term 511, buried 28)
// takes input 19 and passes it to the low register (term 509, buried 159). The buried number given
// to each clock, clear and data step has to match the one used for that register's timing.
void build_ddio_in(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* visited, std::source_location where) {
  GNR_ATOM_OTERM* low = s.oterm(ZEP_DDIO_LOW_OUT);
  GNR_ATOM_OTERM* high = s.oterm(ZEP_DDIO_HIGH_OUT);
  // An atom may lack the high output, so null is ruled out before the comparison; every other
  // visited term falls through to the low output's check.
  if (high != nullptr && visited == high) {
    if (!zep_is_connected(high)) return;
    RBQ_NODE* high_reg = s.reg(high, "new_node != NULL", where);
    s.register_timing(high_reg, 158, ZEP_DDIO_HIGH_OUT);
    s.clock(high_reg, DB_CLOCK, 158);
    s.clear(high_reg, DB_ARESET, 158);
    s.data_each(high_reg, {19, 72, DB_CLOCK_ENABLE}, 158);
    return;
  }
  zep_check_at(low != nullptr && visited == low, "Unable to find oterm for Torvexv DDIO_IN", where);
  if (!zep_is_connected(low)) return;
  RBQ_NODE* low_reg = s.reg(low, "new_node != NULL", where);
  s.register_timing(low_reg, 159, ZEP_DDIO_LOW_OUT);
  GNR_ATOM_OTERM* capture_oterm = s.oterm(ZEP_DDIO_FIRST_REGISTER);
  zep_check_at(capture_oterm != nullptr, "The buried LOW register has to be present when the LOW output is used.",
               where);
  RBQ_NODE* capture_reg = s.reg(capture_oterm, "new_node != NULL", where);
  s.register_timing(capture_reg, 28);
  s.clock(low_reg, DB_CLOCK, 159);
  s.clear(low_reg, DB_ARESET, 159);
  s.clear(capture_reg, DB_ARESET, 28);
  // The capture register gets its clock in one of two ways, never both: from input 550 without the
  // inverted flag when parameter 229 is true, or from DB_CLOCK with the flag. The low register
  // stays on plain DB_CLOCK either way.
  int32_t capture_clock = DB_CLOCK;
  if (bool_parameter(s.atom(), ZEP_DDIO_IN_CLOCK_FROM_550)) {
    GNR_ATOM_ITERM* clkn_iterm = s.iterm(550);
    zep_check_at(clkn_iterm != 0, "clkn_iterm != 0", where);
    // Once the parameter selects input 550, an absent or unconnected term is an error; there is no
    // fallback to DB_CLOCK.
    zep_check_at(zep_is_connected(clkn_iterm), "zep_is_connected(clkn_iterm)", where);
    capture_clock = 550;
  } else {
    capture_reg->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  }
  s.clock(capture_reg, capture_clock, 28);
  // This edge is the low register's data path. That is why input 19 is attached to the capture
  // register alone below, while input 72 and the clock enable go to both.
  s.visitor().create_buried_to_buried_delay_edge(s.atom(), capture_reg, low_reg, s.bur(28), s.bur(159),
                                                 ::DB_MAX_INPUT_PORT_TYPE);
  s.data(low_reg, 72, 159);
  s.data(capture_reg, 19, 28);
  s.data(capture_reg, 72, 28);
  s.data(low_reg, DB_CLOCK_ENABLE, 159);
  s.data(capture_reg, DB_CLOCK_ENABLE, 28);
}

// The DDIO output and output enable: the output's node and its two registers, 511 behind buried
// 159 and 512 behind buried 158.
struct ZEP_DDIO_NODES {
  RBQ_NODE* out;
  RBQ_NODE* first;
  RBQ_NODE* second;
};
// Creates the three nodes and sets the registers' micro delays, but adds no edges. The callers add
// clock, clear and data edges and must keep to the same pairing, 159 for the first register and
// 158 for the second.
ZEP_DDIO_NODES ddio_nodes(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* visited, std::source_location where) {
  ZEP_DDIO_NODES n{};
  n.out = s.comb(visited, "new_node != NULL", where);
  n.first = s.reg(s.oterm(ZEP_DDIO_FIRST_REGISTER), "new_node != NULL", where);
  s.register_timing(n.first, 159);
  n.second = s.reg(s.oterm(ZEP_DDIO_SECOND_REGISTER), "new_node != NULL", where);
  s.register_timing(n.second, 158);
  return n;
}

// The output node is timed from a clock input directly; unlike in build_ddio_oe, no edge runs from
// the two registers to it. The registers serve as end points for the data inputs, 548 for the
// first and 549 for the second.
void build_ddio_out(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* visited, std::source_location where) {
  GNR_ATOM_ITERM* clock_iterm = s.iterm(DB_CLOCK);
  // A connected DB_CLOCK alone decides the usage. With it, the output and both registers are
  // clocked by DB_CLOCK; without it, the output uses input 581, the first register 580 and the
  // second 579.
  const bool old_usage = clock_iterm != nullptr && clock_iterm->is_connected();
  if (old_usage) zep_debug("Old DDIO_OUT usage");
  const ZEP_DDIO_NODES n = ddio_nodes(s, visited, where);
  // The clocks of the new usage, or DB_CLOCK for all of them in the old one.
  s.visitor().create_clock_input_to_output_edge(s.atom(), n.out, s.in(old_usage ? DB_CLOCK : 581), ::DB_DATA_OUT, 0);
  s.clock(n.first, old_usage ? DB_CLOCK : 580, 159);
  s.clear(n.first, DB_ARESET, 159);
  s.clock(n.second, old_usage ? DB_CLOCK : 579, 158);
  s.clear(n.second, DB_ARESET, 158);
  s.data_each(n.first, {548, 72, DB_CLOCK_ENABLE}, 159);
  s.data_each(n.second, {549, 72, DB_CLOCK_ENABLE}, 158);
}

// Here the path to the output runs through the registers: each is clocked by DB_CLOCK and has its
// own delay edge to the output node, so the output gets no clock edge of its own as it does in
// build_ddio_out.
void build_ddio_oe(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* visited, std::source_location where) {
  const ZEP_DDIO_NODES n = ddio_nodes(s, visited, where);
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  v.create_buried_to_output_delay_edge(s.atom(), n.first, n.out, s.bur(159), ::DB_DATA_OUT, ::DB_MAX_INPUT_PORT_TYPE);
  v.create_buried_to_output_delay_edge(s.atom(), n.second, n.out, s.bur(158), ::DB_DATA_OUT, ::DB_MAX_INPUT_PORT_TYPE);
  s.clock(n.first, DB_CLOCK, 159);
  s.clock(n.second, DB_CLOCK, 158);
  s.clear(n.first, DB_ARESET, 159);
  s.clear(n.second, DB_ARESET, 158);
  s.data_each(n.first, {72, DB_CLOCK_ENABLE}, 159);
  // Input 21 is captured by the second register only; the first has just input 72 and the clock
  // enable.
  s.data_each(n.second, {21, 72, DB_CLOCK_ENABLE}, 158);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

void ZEP_RECURSIVE_VISITOR::build_torvexv_io_ibuf(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_BUFFER_OUT}, "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT");
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    RBQ_NODE* new_node = s.comb(original_oterm, "new_node != NULL", frame.where());
    s.data_out(new_node, 10, ::DB_BUFFER_OUT);
    insert_oterm_jitter_for_node(new_node, original_oterm, 1);
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_io_obuf(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  // No output type is passed here because two are valid; build_obuf itself rejects a visited term
  // that is neither DB_BUFFER_OUT nor DB_BUFFER_OUTN.
  frame.check_entry(ZEP_KALDO_CHECKS_B);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    build_obuf(s, original_oterm, frame.where());
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_pseudo_diff_buffer(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                             RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B);
  ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
  // Every used output of the six pairs on each visit; each pair asks the should-build check for
  // its own output's node.
  for (const ZEP_PSEUDO_DIFF_PAIR& pair : s_pseudo_diff_pairs) {
    GNR_ATOM_OTERM* oterm = s.oterm(pair.output);
    RBQ_NODE* node = oterm != nullptr ? m_netlist->get_rbq_node_from_oterm(oterm) : nullptr;
    // The node lookup happens before this test because the should-build decision is made on the
    // output's existing node, or on null if there is none. A skipped pair does not stop the later
    // ones.
    if (!should_build_node(node, nullptr) || oterm == nullptr || !zep_is_connected(oterm)) continue;
    RBQ_NODE* i_rbq_node = s.comb(oterm, "i_rbq_node != NULL", frame.where());
    // The node is created before the input is tested, so a connected output whose input is unused
    // still has a node, only without a data edge.
    if (!ZEP_TORVEXV_BUILD_STEPS::is_used(s.iterm(pair.input))) continue;
    frame.require(s.data_out(i_rbq_node, pair.input, pair.output) != nullptr, "The RBQ_EDGE could not be created.");
  }
  // The hand-over stands after the loop, so it also runs on visits where every pair was skipped.
  frame.hand_over_as(ZEP_TORVEXV_HAND_OVER_PLAIN);
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_io_pad(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_PAD_OUT}, "original_oterm->get_any_usage_as() == ::DB_PAD_OUT");
  // The reserved type is read on every visit; a pad that is not timed gets no node.
  const bool timed =
      io_reserved_type(gnr_node, "wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)",
                       frame.where()) != ZEP_IO_RESERVED_NOT_TIMED;
  // An untimed pad never reaches the should-build check, yet the hand-over below still runs for
  // it. build_obuf relies on this function to leave a node behind for a timed pad.
  if (timed && frame.should_build(ZEP_KALDO_BUILD_DEFAULT)) build_pad_node(*this, gnr_node, original_oterm, frame.where());
  frame.hand_over_as(ZEP_TORVEXV_HAND_OVER_QUIET);
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_ddio_in(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  // Both the low and the high output may be visited, so the type is checked in build_ddio_in
  // rather than at entry.
  frame.check_entry(ZEP_KALDO_CHECKS_B);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    build_ddio_in(s, original_oterm, frame.where());
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_ddio_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  // Only DB_DATA_OUT is accepted, which is why build_ddio_out can turn the visited term into the
  // output node without checking it again.
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_DATA_OUT}, ZEP_DATA_OUT_USAGE);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    build_ddio_out(s, original_oterm, frame.where());
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_ddio_oe(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_DATA_OUT}, ZEP_DATA_OUT_USAGE);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    build_ddio_oe(s, original_oterm, frame.where());
  });
}
