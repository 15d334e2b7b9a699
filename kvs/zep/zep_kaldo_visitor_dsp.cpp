// Shared block handlers of the DSP block: the multiplier and the output stage, the operations that
// draw the register chains of one input lane of the output stage, and the visited-port mask with
// which those draw each lane's input-side edges once per output stage. The handlers are frames
// (zep_kaldo_visitor.cpp) around their build steps, which the PYM family runs too.
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"

namespace {

// The tables below keep port and register types as plain int32_t, since they mix named enumerators
// with bare numbers. These three casts turn an entry back into the enum type that the visitor's
// methods take.
DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// Every edge drawn between two nodes of the DSP atom.
constexpr DB_INPUT_PORT_TYPE ZEP_MAC_INNER_EDGE = DB_MAX_INPUT_PORT_TYPE;
// The enum maxima serve as "none" for a term or a register. The lane tables use them for a stage a
// lane does not have, and an output register type equal to the maximum means the destination is
// not a register.
constexpr int32_t ZEP_NO_TERM = DB_MAX_OUTPUT_PORT_TYPE;
constexpr int32_t ZEP_NO_REGISTER = DB_MAX_BURIED_PORT_TYPE;
// mac_mult and mac_mult_chosen_term compare the result of get_mac_output_port_width with this
// value to learn that a bus has no usable bit. It has to be tested before the result is used as an
// index.
constexpr uint16_t ZEP_INVALID_PORT_INDEX = 0xFFFF;

// Atom bits of the DSP modes.
constexpr int ZEP_MAC_OUTPUT_ONLY = 30;
constexpr int ZEP_MAC_ACCUMULATOR = 31;
constexpr int ZEP_MAC_ACCUMULATOR_CHAIN_OUT = 32;
constexpr int ZEP_MAC_ONE_LEVEL_ADDER = 33;
constexpr int ZEP_MAC_LOOPBACK = 34;
constexpr int ZEP_MAC_TWO_LEVEL_ADDER = 35;
constexpr int ZEP_MAC_TWO_LEVEL_ADDER_CHAIN_OUT = 36;
constexpr int ZEP_MAC_MULTIPLY_36_BIT = 37;

// Either chain-out bit is enough. The result selects the lane drawing in mac_out_node and is a
// precondition for the second-adder registers and the saturated chain-out overflow.
bool is_chain_out_mode(const GNR_ATOM_NODE* atom) {
  return atom->test_bit(ZEP_MAC_TWO_LEVEL_ADDER_CHAIN_OUT) || atom->test_bit(ZEP_MAC_ACCUMULATOR_CHAIN_OUT);
}

// Condition texts handed to ZEP_CHECK beside the condition itself. They are separate strings, so a
// changed condition needs its text changed by hand.
const char* const s_width_text = "input_port_index < CUT_MAC_UTIL::get_input_port_width(gnr_node, input_type)";
const char* const s_width1_text = "input_port_index < CUT_MAC_UTIL::get_input_port_width(gnr_node, input1_type)";
const char* const s_width2_text = "input_port_index < CUT_MAC_UTIL::get_input_port_width(gnr_node, input2_type)";
const char* const s_output_dff_text = "output_dff_type != ::DB_MAX_BURIED_PORT_TYPE";
const char* const s_chain_out_text =
    "gnr_node->test_bit(GNR_ATOM_BITS_TWO_LEVEL_ADDER_CHAIN_OUT) || "
    "gnr_node->test_bit(GNR_ATOM_BITS_ACCUMULATOR_CHAIN_OUT)";
const char* const s_second_adder_mode_text =
    "gnr_node->test_bit(GNR_ATOM_BITS_TWO_LEVEL_ADDER_CHAIN_OUT) || "
    "gnr_node->test_bit(GNR_ATOM_BITS_ACCUMULATOR_CHAIN_OUT) || gnr_node->test_bit(GNR_ATOM_BITS_LOOPBACK)";

// The visited-port mask's two maps: input port types to the low 16 bits, buried register types
// to bits 16 to 19.
struct ZEP_PORT_BIT {
  int32_t type;
  uint32_t bit;
};
// One bit for each of the 16 input types, so marking one input leaves the others alone. The low
// half is full: a further type would need a wider mask or a shared bit.
constexpr ZEP_PORT_BIT s_port_bits[] = {
    {12, 0x1},    {13, 0x2},    {14, 0x4},    {15, 0x8},     {169, 0x10},   {170, 0x20},
    {283, 0x40},  {289, 0x80},  {541, 0x100}, {546, 0x200},  {547, 0x400},  {542, 0x800},
    {543, 0x1000}, {277, 0x2000}, {544, 0x4000}, {545, 0x8000},
};
// Two register types share each bit here, so marking or clearing one does the same to its partner.
// For example, clearing 183 clears 0x10000 and thereby also unmarks type 0. Check the partner
// before adding a set or clear call.
constexpr ZEP_PORT_BIT s_port_bits_high[] = {
    {0, 0x10000},   {183, 0x10000}, {186, 0x20000}, {192, 0x20000},
    {50, 0x40000},  {187, 0x40000}, {179, 0x80000}, {188, 0x80000},
};
// Linear search where the first matching row wins. An unlisted type yields 0, which makes it
// untracked: setting it changes nothing, clearing it keeps the whole mask, and the visited test
// answers false.
template <size_t N>
uint32_t bit_of(const ZEP_PORT_BIT (&map)[N], int32_t type) {
  for (const ZEP_PORT_BIT& row : map) {
    if (row.type == type) return row.bit;
  }
  return 0;
}

// "Register node for (t, i)": the term's register node and its micro delays when should_build_node
// (no term) asks for it (`built`), else the node the term has.
RBQ_NODE* stage_register(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t term_type, int32_t index,
                         DB_BURIED_PORT_TYPE buried_type, bool* built) {
  // A missing term gives a null node, and the decision is then left to should_build_node. Callers
  // use `built` to draw clock, clear and often the data edges just when the register is new, so
  // that a second destination reuses the register without repeating its inputs.
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(out(term_type), index);
  RBQ_NODE* node = oterm ? v.get_netlist()->get_rbq_node_from_oterm(oterm) : nullptr;
  *built = v.should_build_node(node, nullptr);
  if (!*built) return node;
  node = v.get_or_create_reg_node_for_oterm(oterm, nullptr);
  // The delays are set here, on the path that has just obtained the node, so callers that find an
  // existing register do not set them again.
  v.set_register_micro_delays(buried_type, node, atom, false);
  return node;
}

// Data edges from every bit of an input into a register of the buried type.
void input_bits_feed(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, RBQ_NODE* node,
                     DB_BURIED_PORT_TYPE buried_type) {
  // All bits of the input go to the one given register, whatever its own index. An input of width
  // 18 gives 18 edges, and a width of 0 gives none.
  const int32_t width = CUT_MAC_UTIL::get_input_port_width(atom, input_type);
  for (int32_t bit = 0; bit < width; ++bit) v.create_data_to_buried_edge(atom, node, input_type, buried_type, bit);
}

// A register of the atom into another node of it: buried to buried, or buried to output.
RBQ_EDGE* register_to_register(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, RBQ_NODE* src, RBQ_NODE* dst,
                               DB_BURIED_PORT_TYPE src_type, DB_BURIED_PORT_TYPE dst_type) {
  // Both ends are inside the atom, so no input port is involved, and the maximum input type is
  // passed in that place.
  return v.create_buried_to_buried_delay_edge(atom, src, dst, src_type, dst_type, ZEP_MAC_INNER_EDGE);
}
RBQ_EDGE* register_to_output(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, RBQ_NODE* src, RBQ_NODE* dst,
                             DB_BURIED_PORT_TYPE src_type, DB_OUTPUT_PORT_TYPE output_type) {
  return v.create_buried_to_output_delay_edge(atom, src, dst, src_type, output_type, ZEP_MAC_INNER_EDGE);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Visited-port mask

uint32_t ZEP_RECURSIVE_VISITOR::get_port_visit_bit(DB_INPUT_PORT_TYPE port_type) {
  return bit_of(s_port_bits, static_cast<int32_t>(port_type));
}
// Buried types have their own lookup because their numbers overlap with the input types' numbers
// in meaning. A buried type must go through the _high methods, or it would be searched in the
// wrong table.
uint32_t ZEP_RECURSIVE_VISITOR::get_port_visit_bit_high(DB_BURIED_PORT_TYPE buried_type) {
  return bit_of(s_port_bits_high, static_cast<int32_t>(buried_type));
}
// Returns the bit of the type, not the new mask. A result of 0 means that the type is not tracked
// and nothing was marked.
uint32_t ZEP_RECURSIVE_VISITOR::set_port_visited(DB_INPUT_PORT_TYPE port_type) {
  const uint32_t bit = get_port_visit_bit(port_type);
  m_visited_port_mask |= bit;
  return bit;
}
uint32_t ZEP_RECURSIVE_VISITOR::set_port_visited_high(DB_BURIED_PORT_TYPE buried_type) {
  const uint32_t bit = get_port_visit_bit_high(buried_type);
  m_visited_port_mask |= bit;
  return bit;
}
// Returns the inverted bit that was applied, not the resulting mask. For an untracked type this is
// all ones and the mask stays as it was.
uint32_t ZEP_RECURSIVE_VISITOR::clear_port_visited(DB_INPUT_PORT_TYPE port_type) {
  const uint32_t inverted = ~get_port_visit_bit(port_type);
  m_visited_port_mask &= inverted;
  return inverted;
}
uint32_t ZEP_RECURSIVE_VISITOR::clear_port_visited_high(DB_BURIED_PORT_TYPE buried_type) {
  const uint32_t inverted = ~get_port_visit_bit_high(buried_type);
  m_visited_port_mask &= inverted;
  return inverted;
}
// False has two meanings: not yet marked, or not tracked at all. create_mac_input_register_edges
// tells them apart by testing the visit bit for 0 first where it matters.
bool ZEP_RECURSIVE_VISITOR::is_port_visited(DB_INPUT_PORT_TYPE port_type) {
  return (m_visited_port_mask & get_port_visit_bit(port_type)) != 0;
}
bool ZEP_RECURSIVE_VISITOR::is_port_visited_high(DB_BURIED_PORT_TYPE buried_type) {
  return (m_visited_port_mask & get_port_visit_bit_high(buried_type)) != 0;
}

// ---------------------------------------------------------------------------------------------
// Register chains of the output stage

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_mac_pipeline_edges(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                                           uint16_t input_index, DB_OUTPUT_PORT_TYPE pipe_oterm_type,
                                                           DB_BURIED_PORT_TYPE pipe_buried_type,
                                                           DB_OUTPUT_PORT_TYPE output_type,
                                                           DB_BURIED_PORT_TYPE out_reg_buried_type, RBQ_NODE* dst_node) {
  // A null result means that nothing was drawn because the input bit is tied to ground or the
  // input has no pipeline register. The direct, unpipelined edges are not drawn here; mac_out_node
  // and mac_out_pairs add them when the pipeline flag is off.
  if (is_mac_clear_gnd(atom, input_type, input_index)) return nullptr;
  if (!CUT_MAC_UTIL::is_pipeline_registered(atom, input_type)) return nullptr;
  bool built = false;
  // One pipeline register exists per input index. On first use it receives its clock and clear and
  // an edge from every input bit, so a width of 18 leads to 18 registers with 18 data edges each.
  // For later destinations the final edge alone is added.
  RBQ_NODE* pipe = stage_register(*this, atom, pipe_oterm_type, input_index, pipe_buried_type, &built);
  if (built) {
    create_mac_pipeline_register_clock_clear(pipe_buried_type, atom, pipe, input_type);
    input_bits_feed(*this, atom, input_type, pipe, pipe_buried_type);
  }
  // The final edge depends on what dst_node is: a register-to-register edge when the output port
  // is registered, otherwise a register-to-output edge. The pipeline register is the source in
  // both cases.
  if (CUT_MAC_UTIL::is_output_port_registered(atom, output_type)) {
    ZEP_CHECK(input_index < CUT_MAC_UTIL::get_input_port_width(atom, input_type), s_width_text);
    return register_to_register(*this, atom, pipe, dst_node, pipe_buried_type, out_reg_buried_type);
  }
  return register_to_output(*this, atom, pipe, dst_node, pipe_buried_type, output_type);
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_mac_two_input_pipeline_edges(
    GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE first_input_type, DB_INPUT_PORT_TYPE second_input_type,
    uint16_t input_index, DB_OUTPUT_PORT_TYPE pipe_oterm_type, DB_BURIED_PORT_TYPE pipe_buried_type,
    DB_OUTPUT_PORT_TYPE output_type, DB_BURIED_PORT_TYPE out_reg_buried_type, RBQ_NODE* dst_node) {
  // With the first input grounded at this index, the second one alone drives the pipeline
  // register, and its own pipeline flag decides whether anything is drawn. Otherwise the flag of
  // the first input speaks for both.
  if (is_mac_clear_gnd(atom, first_input_type, input_index)) {
    return create_mac_pipeline_edges(atom, second_input_type, input_index, pipe_oterm_type, pipe_buried_type,
                                     output_type, out_reg_buried_type, dst_node);
  }
  if (!CUT_MAC_UTIL::is_pipeline_registered(atom, first_input_type)) return nullptr;
  bool built = false;
  RBQ_NODE* pipe = stage_register(*this, atom, pipe_oterm_type, input_index, pipe_buried_type, &built);
  if (built) {
    create_mac_pipeline_register_clock_clear(pipe_buried_type, atom, pipe, first_input_type);
    // The width of the first input counts the bits of both, so the two must be equally wide.
    // mac_out_pairs compares the widths before it calls this method.
    const int32_t width = CUT_MAC_UTIL::get_input_port_width(atom, first_input_type);
    // Both inputs feed the same register. With two inputs of width 18, each new pipeline register
    // gets 36 data edges.
    for (int32_t bit = 0; bit < width; ++bit) {
      create_data_to_buried_edge(atom, pipe, first_input_type, pipe_buried_type, bit);
      create_data_to_buried_edge(atom, pipe, second_input_type, pipe_buried_type, bit);
    }
  }
  if (CUT_MAC_UTIL::is_output_port_registered(atom, output_type)) {
    ZEP_CHECK(input_index < CUT_MAC_UTIL::get_input_port_width(atom, first_input_type), s_width1_text);
    ZEP_CHECK(input_index < CUT_MAC_UTIL::get_input_port_width(atom, second_input_type), s_width2_text);
    // A registered output needs a real register type for the delay lookup between the two
    // registers; the "none" value passed by a caller with an unregistered destination would not
    // fit here.
    ZEP_CHECK(out_reg_buried_type != DB_MAX_BURIED_PORT_TYPE, s_output_dff_text);
    return register_to_register(*this, atom, pipe, dst_node, pipe_buried_type, out_reg_buried_type);
  }
  return register_to_output(*this, atom, pipe, dst_node, pipe_buried_type, output_type);
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_mac_chainout_pipeline_edges(
    GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE pipe_oterm_type, DB_OUTPUT_PORT_TYPE chainout_oterm_type,
    DB_BURIED_PORT_TYPE pipe_buried_type, DB_BURIED_PORT_TYPE chainout_buried_type,
    DB_BURIED_PORT_TYPE out_reg_buried_type, DB_INPUT_PORT_TYPE input_type, uint16_t input_index,
    DB_OUTPUT_PORT_TYPE output_type, RBQ_NODE* dst_node) {
  // Draws one input bit's path through the pipeline register, then through the chain-out register
  // if its term is connected, and on to dst_node. Null means that the bit is grounded or that the
  // shared register already feeds dst_node.
  if (is_mac_clear_gnd(atom, input_type, input_index)) return nullptr;
  // B and D share the pipeline register of A and C.
  const bool second_of_pair = input_type == DB_DATA_B || input_type == DB_DATA_D;
  // The pipeline flag of the first input of a pair also counts for the second one. Subtracting 1
  // relies on the enumerators of A and B, and of C and D, being neighbours in that order.
  if (!CUT_MAC_UTIL::is_pipeline_registered(atom, input_type) &&
      !(second_of_pair && CUT_MAC_UTIL::is_pipeline_registered(atom, in(input_type - 1)))) {
    // Without a pipeline register the bit goes to the destination directly. The "none" term and
    // register type tell the call that there is no register on the way.
    return check_mac_input_port_width(atom, out(ZEP_NO_TERM), 0, bur(ZEP_NO_REGISTER), input_type, input_index,
                                      dst_node, output_type, out_reg_buried_type);
  }
  bool built = false;
  RBQ_NODE* pipe = stage_register(*this, atom, pipe_oterm_type, input_index, pipe_buried_type, &built);
  if (built) {
    if (!second_of_pair) create_mac_pipeline_register_clock_clear(pipe_buried_type, atom, pipe, input_type);
    input_bits_feed(*this, atom, input_type, pipe, pipe_buried_type);
  } else if (atom->test_bit(ZEP_MAC_ONE_LEVEL_ADDER) && input_type == DB_DATA_B) {
    ZEP_CHECK(pipe != nullptr, "RBQ_NODE for Pipeline register doesn't exist!");
    input_bits_feed(*this, atom, DB_DATA_B, pipe, bur(0));
  }
  GNR_ATOM_OTERM* chainout_oterm = atom->get_output_term_by_type(chainout_oterm_type, input_index);
  // A connected chain-out term puts a further register between pipeline and destination. In that
  // case the edge returned is the one from the pipeline into the chain-out register, not the one
  // into dst_node.
  if (chainout_oterm != nullptr && zep_is_connected(chainout_oterm)) {
    ZEP_CHECK(is_chain_out_mode(atom), s_chain_out_text);
    bool chainout_built = false;
    RBQ_NODE* chainout =
        stage_register(*this, atom, chainout_oterm_type, input_index, chainout_buried_type, &chainout_built);
    // Drawn together with the creation of the chain-out register, so other inputs that reach the
    // same register at this index do not repeat its edge to the destination.
    if (chainout_built) register_to_register(*this, atom, chainout, dst_node, chainout_buried_type, out_reg_buried_type);
    return register_to_register(*this, atom, pipe, chainout, pipe_buried_type, chainout_buried_type);
  }
  const bool registered = CUT_MAC_UTIL::is_output_port_registered(atom, output_type);
  if (registered) {
    ZEP_CHECK(input_index < CUT_MAC_UTIL::get_input_port_width(atom, input_type), s_width_text);
    ZEP_CHECK(out_reg_buried_type != DB_MAX_BURIED_PORT_TYPE, s_output_dff_text);
  }
  // The shared pipeline register of a pair feeds the destination once.
  if (pipe->get_fanout_edges().find_edge_with_destination(dst_node) != nullptr && !update_rbq_only()) return nullptr;
  // Also reached with an edge already present when update_rbq_only() holds, so in that mode the
  // create call is repeated for the existing connection.
  return registered ? register_to_register(*this, atom, pipe, dst_node, pipe_buried_type, out_reg_buried_type)
                    : register_to_output(*this, atom, pipe, dst_node, pipe_buried_type, output_type);
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_mac_input_register_edges(
    GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, DB_OUTPUT_PORT_TYPE in_reg_oterm_type,
    DB_BURIED_PORT_TYPE in_reg_buried_type, DB_INPUT_PORT_TYPE pipe_check_input_type,
    DB_OUTPUT_PORT_TYPE pipe_oterm_type, DB_BURIED_PORT_TYPE pipe_buried_type,
    DB_OUTPUT_PORT_TYPE second_adder_oterm_type, DB_BURIED_PORT_TYPE second_adder_buried_type,
    DB_OUTPUT_PORT_TYPE output_type, DB_BURIED_PORT_TYPE out_reg_buried_type, RBQ_NODE* dst_node) {
  // The four flags choose the chain: input bits, input register, pipeline register, second-adder
  // register, destination, with the unused stages left out. The pipeline flag is asked of
  // pipe_check_input_type, since a lane may run through a pipeline that belongs to another input.
  const bool inreg = CUT_MAC_UTIL::is_input_port_registered(atom, input_type);
  const bool pipe = CUT_MAC_UTIL::is_pipeline_registered(atom, pipe_check_input_type);
  const bool sadd = CUT_MAC_UTIL::is_second_adder_registered(atom, input_type);
  // The port is not asked for DB_OVERFLOW, so its last edge is drawn as a register-to-output edge.
  const bool outreg = output_type != DB_OVERFLOW && CUT_MAC_UTIL::is_output_port_registered(atom, output_type);
  // Bit 0 stands for the whole input here: if it is grounded, the lane draws nothing.
  if (is_mac_clear_gnd(atom, input_type, 0)) return nullptr;
  // With no register on the way, each bit goes straight to the destination. This path leaves
  // before the visited mask is read or written, so it runs again for every destination node. The
  // edge of the last bit is returned, or null for a width of 0.
  if (!inreg && !pipe && !sadd) {
    RBQ_EDGE* last = nullptr;
    const int32_t width = CUT_MAC_UTIL::get_input_port_width(atom, input_type);
    for (int32_t bit = 0; bit < width; ++bit) {
      last = get_mac_output_dff_type(atom, dst_node, input_type, bit, output_type, out_reg_buried_type);
    }
    return last;
  }
  // A lane draws its input-side edges once per output stage; a shared register reached through
  // another lane still owes the destination its edge.
  const bool first = !is_port_visited(input_type);
  // True while a tracked register type of this lane is unmarked. mac_out_node clears such marks
  // between destinations, so for the second data-out node lane 12 is no longer first but still
  // pending, and it gets as far as the final edge without drawing its input side again.
  const bool pending =
      (get_port_visit_bit_high(pipe_buried_type) != 0 && !is_port_visited_high(pipe_buried_type)) ||
      (get_port_visit_bit_high(second_adder_buried_type) != 0 && !is_port_visited_high(second_adder_buried_type));
  if (!first && !pending) return nullptr;
  // mac_out_node passes these two inputs three times per destination, each time with another
  // pipeline. Marking them here would make `first` false in the second and third call, and those
  // pipelines would miss the input.
  const bool marked_after_calls = input_type == 169 || input_type == 170;
  if (!marked_after_calls) set_port_visited(input_type);

  // Pipeline types 0 and 192 are the pipelines that lanes share: their edge into the second adder
  // is drawn only while the pipeline is not marked.
  const bool shared_pipeline = pipe_buried_type == 0 || pipe_buried_type == 192;
  // The second-adder register exists in chain-out and loopback modes, which is checked before it
  // is looked up. Index 0 is used, so one node stands for the register of the whole lane, and
  // clock and clear are drawn when it is new.
  auto second_adder = [&](bool* built) {
    ZEP_CHECK(is_chain_out_mode(atom) || atom->test_bit(ZEP_MAC_LOOPBACK), s_second_adder_mode_text);
    RBQ_NODE* node = stage_register(*this, atom, second_adder_oterm_type, 0, second_adder_buried_type, built);
    if (*built) create_mac_second_adder_register_clock_clear(second_adder_buried_type, atom, node, input_type);
    return node;
  };
  // Looks up the pipeline register even when `first` is false, because it may be the source of the
  // final edge to a further destination. Its clock and clear follow from it being new, not from
  // the visited mask.
  auto pipeline = [&]() {
    bool built = false;
    RBQ_NODE* node = stage_register(*this, atom, pipe_oterm_type, 0, pipe_buried_type, &built);
    if (built) create_mac_pipeline_register_clock_clear(pipe_buried_type, atom, node, input_type);
    return node;
  };
  // The last register reached so far, with its type. Each stage below overwrites the pair, so that
  // after the branches it names the source of the edge into dst_node.
  RBQ_NODE* current = nullptr;
  DB_BURIED_PORT_TYPE current_type = DB_MAX_BURIED_PORT_TYPE;
  bool built = false;
  if (inreg) {
    RBQ_NODE* in_reg = stage_register(*this, atom, in_reg_oterm_type, 0, in_reg_buried_type, &built);
    if (built) create_mac_input_register_clock_clear(in_reg_buried_type, atom, in_reg, input_type);
    // The edges depend on `first` and not on `built`: an input register that already exists still
    // gets its data edges if this output stage has not yet drawn the input.
    if (first) input_bits_feed(*this, atom, input_type, in_reg, in_reg_buried_type);
    current = in_reg;
    current_type = in_reg_buried_type;
    if (pipe) {
      RBQ_NODE* pipe_reg = pipeline();
      if (first) {
        register_to_register(*this, atom, in_reg, pipe_reg, in_reg_buried_type, pipe_buried_type);
        set_port_visited_high(pipe_buried_type);
      }
      current = pipe_reg;
      current_type = pipe_buried_type;
      if (sadd) {
        RBQ_NODE* sadd_reg = second_adder(&built);
        if (first && !(shared_pipeline && is_port_visited_high(pipe_buried_type))) {
          register_to_register(*this, atom, pipe_reg, sadd_reg, pipe_buried_type, second_adder_buried_type);
          set_port_visited_high(pipe_buried_type);
        }
        current = sadd_reg;
        current_type = second_adder_buried_type;
      }
    } else if (sadd) {
      RBQ_NODE* sadd_reg = second_adder(&built);
      // With no pipeline register in use, the input register feeds the second adder directly, once
      // per output stage.
      if (first) register_to_register(*this, atom, in_reg, sadd_reg, in_reg_buried_type, second_adder_buried_type);
      current = sadd_reg;
      current_type = second_adder_buried_type;
    }
  } else if (pipe) {
    RBQ_NODE* pipe_reg = pipeline();
    // Lanes 12 and 13 share the pipeline register 489. Lane 13 finds it built, yet is first for
    // its own input, and so adds its bits to the same register.
    if (first) input_bits_feed(*this, atom, input_type, pipe_reg, pipe_buried_type);
    current = pipe_reg;
    current_type = pipe_buried_type;
    if (sadd) {
      RBQ_NODE* sadd_reg = second_adder(&built);
      // Keeps a shared pipeline from feeding the second adder twice. Lane 12 finds type 0
      // unmarked, draws the edge from 489 to 491 and marks it; lane 13 then finds the mark and
      // skips the edge. Lane 14 uses type 192, which has another bit, and draws its own edge.
      if (first && !(shared_pipeline && is_port_visited_high(pipe_buried_type))) {
        register_to_register(*this, atom, pipe_reg, sadd_reg, pipe_buried_type, second_adder_buried_type);
        set_port_visited_high(pipe_buried_type);
      }
      current = sadd_reg;
      current_type = second_adder_buried_type;
    }
  } else {
    RBQ_NODE* sadd_reg = second_adder(&built);
    if (first) input_bits_feed(*this, atom, input_type, sadd_reg, second_adder_buried_type);
    // Needed for 169 and 170, which were not marked above. Their three lanes name the same
    // second-adder register 491, so without this mark the later calls would feed the same bits
    // into it again. For other inputs the mark is already set.
    set_port_visited(input_type);
    current = sadd_reg;
    current_type = second_adder_buried_type;
  }
  // Lanes that end in the same tracked register give the destination one edge between them. When
  // lanes 12 to 15 all end in type 50, lane 12 draws the edge and marks 0x40000, and the other
  // three return null. An untracked type such as 46 passes this test each time.
  if (is_port_visited_high(current_type)) return nullptr;
  set_port_visited_high(current_type);
  return outreg ? register_to_register(*this, atom, current, dst_node, current_type, out_reg_buried_type)
                : register_to_output(*this, atom, current, dst_node, current_type, output_type);
}

// ---------------------------------------------------------------------------------------------
// Multiplier

namespace {

// The multiplier's data inputs with their input registers (observable term and buried type).
struct ZEP_MULT_INPUT {
  int32_t input_type;
  int32_t in_reg_term;
  int32_t in_reg_buried;
};
// These numbers belong to the multiplier alone. Buried type 0 is the input register of port A
// here, while the output stage's tables use 0 for a pipeline register.
constexpr ZEP_MULT_INPUT s_mult_inputs[] = {{169, 148, 2}, {170, 149, 3}, {DB_DATA_A, 138, 0}, {DB_DATA_B, 139, 1}};
// Null for an input that is not one of the four data inputs; mac_mult skips such pins.
const ZEP_MULT_INPUT* mult_input(int32_t input_type) {
  for (const ZEP_MULT_INPUT& row : s_mult_inputs) {
    if (row.input_type == input_type) return &row;
  }
  return nullptr;
}

constexpr int32_t ZEP_MULT_SCAN_OUT_REGISTER = 101;

}  // namespace

// Despite its name, get_mac_output_port_width delivers a bit index here, which is used directly to
// fetch the term. A bus without a used bit, or an index without a term, fails a check, so the
// result is not null for the caller.
GNR_ATOM_OTERM* ZEP_KALDO_STEPS::mac_mult_chosen_term() const {
  const uint16_t valid_oterm_index = v().get_mac_output_port_width(m_atom, m_oterm->get_any_usage_as());
  check(valid_oterm_index != ZEP_INVALID_PORT_INDEX, "valid_oterm_index != INVALID_PORT_INDEX");
  GNR_ATOM_OTERM* oterm = oterm_of(m_oterm->get_any_usage_as(), valid_oterm_index);
  check(oterm != 0, "oterm != 0");
  return oterm;
}

// Builds at most one node for data-out and one for scan-out, then walks the input pins and draws
// their edges to these nodes. During the walk the nodes are given the terms of other bits, so
// their original terms are saved first and put back at the end.
void ZEP_KALDO_STEPS::mac_mult() {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  const uint16_t dataout_bit = visitor.get_mac_output_port_width(m_atom, DB_DATA_OUT);
  const uint16_t scanout_bit = visitor.get_mac_output_port_width(m_atom, DB_SCAN_OUT_A);
  const bool scanout_registered = CUT_MAC_UTIL::is_output_port_registered(m_atom, DB_SCAN_OUT_A);
  // The data-out node is created below without a register type, so a registered data-out port is
  // refused before anything is built.
  if (CUT_MAC_UTIL::is_output_port_registered(m_atom, DB_DATA_OUT)) {
    fail("MAC_MULT doesn't implement registered output ports");
  }
  // One node stands for each bus: that of its highest used bit.
  const uint32_t dataout_width = dataout_bit != ZEP_INVALID_PORT_INDEX ? 1 : 0;
  // These two are node counts of 0 or 1, not bus widths. The real data-out width is fetched
  // separately as w.
  const uint32_t scanouta_width = scanout_bit != ZEP_INVALID_PORT_INDEX ? 1 : 0;
  ZEP_NODE_VECTOR dataout_bus;
  ZEP_NODE_VECTOR scanouta_bus;
  // Asks for one node, starting at the highest used bit. If that bit is 35, a single node for bit
  // 35 is created, and it stands for bits 0 to 35. An unused bus asks for zero nodes and leaves
  // the vector empty.
  visitor.create_output_bus_nodes(m_atom, DB_DATA_OUT, dataout_width, DB_MAX_BURIED_PORT_TYPE, false, false,
                                  dataout_bus, dataout_width ? dataout_bit : 0, true);
  visitor.create_output_bus_nodes(m_atom, DB_SCAN_OUT_A, scanouta_width, bur(ZEP_MULT_SCAN_OUT_REGISTER),
                                  scanout_registered, false, scanouta_bus, scanouta_width ? scanout_bit : 0, true);
  check(dataout_bus.size() == dataout_width, "dataout_bus.size() == dataout_width");
  check(scanouta_bus.size() == scanouta_width, "scanouta_bus.size() == scanouta_width");
  RBQ_NODE* dataout_node = nullptr;
  GNR_ATOM_OTERM* original_dataout_oterm = nullptr;
  if (!dataout_bus.empty()) {
    dataout_node = dataout_bus.front();
    check(dataout_node != 0, "dataout_node != 0");
    // The loop below overwrites the term stored in the node, so the term it was created for is
    // kept here for the restore at the end.
    original_dataout_oterm = dataout_node->get_node_info()->get_oterm();
    check(original_dataout_oterm != 0, "original_dataout_oterm != 0");
  }
  RBQ_NODE* scanout_node = !scanouta_bus.empty() ? scanouta_bus.front() : nullptr;
  GNR_ATOM_OTERM* original_scanout_oterm = scanout_node ? scanout_node->get_node_info()->get_oterm() : nullptr;
  // The number of output bits that an unregistered input bit may be tried against.
  const int32_t w = CUT_MAC_UTIL::get_output_port_width(m_atom, DB_DATA_OUT);
  if (scanout_registered) {
    visitor.create_output_register_clock_clear_for_nodes(bur(ZEP_MULT_SCAN_OUT_REGISTER), m_atom, scanouta_bus,
                                                         DB_SCAN_OUT_A);
  }
  // Control pins are left out because clock and clear are handled with the registers. A pin with
  // no source has nothing to draw an edge from and is skipped too.
  for (auto it = m_atom->begin_iterm(); it != m_atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
    if (iterm->is_used_as(DB_CLOCK) || iterm->is_used_as(DB_CLOCK_ENABLE) || iterm->is_used_as(DB_CLEAR)) continue;
    const DB_INPUT_PORT_TYPE u = iterm->get_any_usage_as();
    const ZEP_MULT_INPUT* input = mult_input(u);
    if (input == nullptr) continue;
    // A data-out bus without a used bit has no node for the input's edges.
    check(dataout_node != 0, "dataout_node != 0");
    const int32_t index = iterm->get_index();
    // An unregistered input bit feeds the first output bit that depends on it.
    const int32_t bits = CUT_MAC_UTIL::is_input_port_registered(m_atom, u) ? 1 : w;
    // The node takes on the term of output bit j before each try. For an unregistered input with w
    // = 36, j runs from 0 until a call returns an edge, and then stops, so the input gets one edge
    // to the bus node. A registered input tries bit 0 alone.
    for (int32_t j = 0; j < bits; ++j) {
      GNR_ATOM_OTERM* bit_dataout_oterm = oterm_of(DB_DATA_OUT, j);
      check(bit_dataout_oterm != 0, "bit_dataout_oterm != 0");
      dataout_node->get_node_info()->set_oterm_of(dataout_node, bit_dataout_oterm);
      if (visitor.check_mac_input_port_width(m_atom, out(input->in_reg_term), index, bur(input->in_reg_buried), u,
                                             index, dataout_node, DB_DATA_OUT, DB_MAX_BURIED_PORT_TYPE) != nullptr) {
        break;
      }
    }
    // Port A also supplies the scan-out bus, bit for bit: input bit 5 is drawn with the term of
    // scan-out bit 5. The register pair 138 and 0 is the one in port A's row of s_mult_inputs and
    // must match it.
    if (u == DB_DATA_A && scanout_node != nullptr) {
      GNR_ATOM_OTERM* bit_scanout_oterm = oterm_of(DB_SCAN_OUT_A, index);
      check(bit_scanout_oterm != 0, "bit_scanout_oterm != 0");
      scanout_node->get_node_info()->set_oterm_of(scanout_node, bit_scanout_oterm);
      visitor.check_mac_input_port_width(m_atom, out(138), index, bur(0), DB_DATA_A, index, scanout_node,
                                         DB_SCAN_OUT_A, bur(ZEP_MULT_SCAN_OUT_REGISTER));
    }
  }
  // Without this the node would keep the term of the last bit tried, and later code that asks the
  // node for its term would get a bit it was not built for.
  if (dataout_node != nullptr) {
    check(original_dataout_oterm != 0, "original_dataout_oterm != 0");
    dataout_node->get_node_info()->set_oterm_of(dataout_node, original_dataout_oterm);
  }
  if (scanout_node != nullptr) scanout_node->get_node_info()->set_oterm_of(scanout_node, original_scanout_oterm);
}

// ---------------------------------------------------------------------------------------------
// Output stage

namespace {

// One input lane of the output stage: its input, input register, the input whose pipeline flag
// counts, pipeline and second-adder registers (term and buried type each).
struct ZEP_MAC_LANE {
  // Terms and buried types go in pairs that describe one register: the term finds its node, the
  // buried type selects its delays and its visit bit. A lane without a stage holds the "none"
  // values in both.
  int32_t input;
  int32_t in_reg_term, in_reg_buried;
  int32_t pipe_check_input;
  int32_t pipe_term, pipe_buried;
  int32_t sadd_term, sadd_buried;
};
// Short forms that keep the lane rows on one line.
constexpr int32_t NT = ZEP_NO_TERM;
constexpr int32_t NR = ZEP_NO_REGISTER;
constexpr ZEP_MAC_LANE s_lane_12 = {12, NT, NR, 12, 489, 0, 491, 50};
// Shares everything with lane 12, including the input whose pipeline flag is asked. Lanes 14 and
// 15 form the same kind of pair around register 490, and all four end in the second-adder register
// 491.
constexpr ZEP_MAC_LANE s_lane_13 = {13, NT, NR, 12, 489, 0, 491, 50};
constexpr ZEP_MAC_LANE s_lane_14 = {14, NT, NR, 14, 490, 192, 491, 50};
constexpr ZEP_MAC_LANE s_lane_15 = {15, NT, NR, 14, 490, 192, 491, 50};
// 541 and 542 name no registers at all. Their bits go directly to the destination when none of the
// three register flags is set.
constexpr ZEP_MAC_LANE s_lane_541 = {541, NT, NR, 541, NT, NR, NT, NR};
constexpr ZEP_MAC_LANE s_lane_542 = {542, NT, NR, 542, NT, NR, NT, NR};
constexpr ZEP_MAC_LANE s_lane_277 = {277, 153, 55, 277, 162, 56, 491, 50};
// Three routes for one input behind the same input register 148: through its own pipeline 172,
// through 489 if input 12 is pipelined, and through 490 if input 14 is pipelined. The three rows
// for 170 follow the same scheme behind register 149.
constexpr ZEP_MAC_LANE s_lanes_169[] = {
    {169, 148, 45, 169, 172, 46, 491, 50}, {169, 148, 45, 12, 489, 0, 491, 50}, {169, 148, 45, 14, 490, 192, 491, 50}};
constexpr ZEP_MAC_LANE s_lanes_170[] = {
    {170, 149, 47, 170, 173, 48, 491, 50}, {170, 149, 47, 12, 489, 0, 491, 50}, {170, 149, 47, 14, 490, 192, 491, 50}};
constexpr ZEP_MAC_LANE s_lane_283 = {283, 151, 80, 283, 495, 81, 491, 50};
constexpr ZEP_MAC_LANE s_lane_289 = {289, 150, 69, 289, 167, 70, 491, 50};
// 546 and 547 have second-adder registers of their own instead of 491. Their types 179 and 183
// therefore have to be cleared between destinations along with 50.
constexpr ZEP_MAC_LANE s_lane_546 = {546, 499, 177, 546, 501, 178, 503, 179};
constexpr ZEP_MAC_LANE s_lane_547 = {547, 500, 181, 547, 502, 182, 504, 183};
constexpr ZEP_MAC_LANE s_lane_loopback = {543, 492, 186, 543, 496, 187, 506, 188};

// Outside chain-out mode: the input registers that feed their own pipelines (input register
// term, pipeline term, their buried types, input).
struct ZEP_MAC_INPUT_REGISTERS {
  int32_t in_reg_term, pipe_term, in_reg_buried, pipe_buried, input;
};
// The numbers repeat those of the matching rows in the lane tables, for 169 and 170 in their first
// row. mac_out_node uses this table outside chain-out mode and the lanes inside it, so a changed
// number belongs in both places.
constexpr ZEP_MAC_INPUT_REGISTERS s_input_registers[] = {
    {148, 172, 45, 46, 169}, {149, 173, 47, 48, 170}, {153, 162, 55, 56, 277},
    {151, 495, 80, 81, 283}, {150, 167, 69, 70, 289},
};

constexpr int32_t ZEP_MAC_OUTPUT_DFF = 21;
constexpr int32_t ZEP_MAC_OVERFLOW_REGISTER = 189;
constexpr int32_t ZEP_MAC_SATURATE_REGISTER = 191;
constexpr int32_t ZEP_MAC_LOOPBACK_OUT = 487;
constexpr int32_t ZEP_MAC_SATURATE_CHAIN_OUT_OVERFLOW = 488;
constexpr int32_t ZEP_MAC_EXTRA_OUT = 566;

// Spreads a table row over the long parameter list. The order of arguments matters, because terms
// and buried types alternate and the casts would hide a swap from the compiler.
RBQ_EDGE* draw_lane(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const ZEP_MAC_LANE& lane,
                    DB_OUTPUT_PORT_TYPE output_type, DB_BURIED_PORT_TYPE out_reg_type, RBQ_NODE* node) {
  return v.create_mac_input_register_edges(atom, in(lane.input), out(lane.in_reg_term), bur(lane.in_reg_buried),
                                           in(lane.pipe_check_input), out(lane.pipe_term), bur(lane.pipe_buried),
                                           out(lane.sadd_term), bur(lane.sadd_buried), output_type, out_reg_type,
                                           node);
}

}  // namespace

// A term that does not exist counts as unconnected, so callers may ask for an optional output
// without a null test.
bool ZEP_KALDO_STEPS::connected_term(int32_t type, int32_t index) const {
  const GNR_ATOM_OTERM* oterm = oterm_of(type, index);
  return oterm != nullptr && zep_is_connected(oterm);
}

void ZEP_KALDO_STEPS::mac_widths_match(DB_INPUT_PORT_TYPE first, DB_INPUT_PORT_TYPE second,
                                       const char* format) const {
  // The format must hold two %d, filled with the first and then the second width. Unequal widths
  // are reported through fail().
  const int32_t first_width = CUT_MAC_UTIL::get_input_port_width(m_atom, first);
  const int32_t second_width = CUT_MAC_UTIL::get_input_port_width(m_atom, second);
  if (first_width != second_width) fail(zep_format(format, first_width, second_width).c_str());
}

void ZEP_KALDO_STEPS::mac_out_pairs(RBQ_NODE* node, bool both_pairs) {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  struct PAIR {
    DB_INPUT_PORT_TYPE first, second;
    int32_t pipe_term, pipe_buried;
    const char* width_text;
  };
  static constexpr PAIR s_pairs[] = {
      {DB_DATA_A, DB_DATA_B, 489, 0,
       "The width of port A (%d) is not the same as port B (%d), this could cause problems"},
      {DB_DATA_C, DB_DATA_D, 490, 192,
       "The width of port C (%d) is not the same as port D (%d), this could cause problems"},
  };
  // Draws the pairs into one output node: A with B, and C with D if both_pairs is set.
  for (const PAIR& pair : s_pairs) {
    if (&pair != &s_pairs[0] && !both_pairs) break;
    mac_widths_match(pair.first, pair.second, pair.width_text);
    const bool pipelined = CUT_MAC_UTIL::is_pipeline_registered(m_atom, pair.first);
    const int32_t width = CUT_MAC_UTIL::get_input_port_width(m_atom, pair.first);
    // With pipelined inputs of width 18, the first node leads to 18 pipeline registers and 18
    // edges into the node; a later node finds the registers and adds its own 18 edges. Without a
    // pipeline the call adds the direct edges of both inputs for each bit instead.
    for (int32_t i = 0; i < width; ++i) {
      visitor.create_mac_two_input_pipeline_edges(m_atom, pair.first, pair.second, static_cast<uint16_t>(i),
                                                  out(pair.pipe_term), bur(pair.pipe_buried), DB_DATA_OUT,
                                                  bur(ZEP_MAC_OUTPUT_DFF), node);
      if (!pipelined) {
        visitor.get_mac_output_dff_type(m_atom, node, pair.first, i, DB_DATA_OUT, bur(ZEP_MAC_OUTPUT_DFF));
        visitor.get_mac_output_dff_type(m_atom, node, pair.second, i, DB_DATA_OUT, bur(ZEP_MAC_OUTPUT_DFF));
      }
    }
  }
}

// First creates all nodes of the output stage and collects those that need input edges in `nodes`,
// then hands them one by one to mac_out_node. The nodes are built for the whole atom, whichever of
// its output terms was visited.
void ZEP_KALDO_STEPS::mac_out() {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  const DB_OUTPUT_PORT_TYPE visited_type = m_oterm->get_any_usage_as();
  // Outputs outside this list are refused before any node is created.
  switch (static_cast<int32_t>(visited_type)) {
    case DB_OVERFLOW: case DB_DATA_OUT: case ZEP_MAC_SATURATE_CHAIN_OUT_OVERFLOW: case ZEP_MAC_LOOPBACK_OUT:
    case ZEP_MAC_EXTRA_OUT:
      break;
    default: {
      const std::string text =
          zep_format("ERROR: Unsupported MAC_OUT output type %s", m_atom->get_oport_type_name(visited_type));
      zep_debug("%s", text.c_str());
      fail(text.c_str());
    }
  }
  const bool acc = m_atom->test_bit(ZEP_MAC_ACCUMULATOR) || m_atom->test_bit(ZEP_MAC_ACCUMULATOR_CHAIN_OUT);
  const bool chain_out = is_chain_out_mode(m_atom);
  const int32_t w = CUT_MAC_UTIL::get_output_port_width(m_atom, DB_DATA_OUT);
  const bool outreg = CUT_MAC_UTIL::is_output_port_registered(m_atom, DB_DATA_OUT);

  ZEP_NODE_VECTOR nodes;
  // Unlike the multiplier, this stage gets a node for each data-out bit, starting at bit 0. A
  // negative width becomes 0 before the cast, which would otherwise turn it into a huge count.
  visitor.create_output_bus_nodes(m_atom, DB_DATA_OUT, static_cast<uint32_t>(w > 0 ? w : 0), bur(ZEP_MAC_OUTPUT_DFF),
                                  outreg, outreg && acc, nodes, 0, true);
  if (outreg) visitor.create_output_register_clock_clear_for_nodes(bur(ZEP_MAC_OUTPUT_DFF), m_atom, nodes, DB_DATA_OUT);

  // The loopback bus: fed by the data-out registers, or a node of the list itself.
  if (connected_term(ZEP_MAC_LOOPBACK_OUT)) {
    const int32_t n = CUT_MAC_UTIL::get_output_port_width(m_atom, out(ZEP_MAC_LOOPBACK_OUT));
    ZEP_NODE_VECTOR loopback_nodes;
    for (int32_t i = 0; i < n; ++i) {
      GNR_ATOM_OTERM* loopback_oterm = oterm_of(ZEP_MAC_LOOPBACK_OUT, i);
      // Bits that drive nothing get no loopback node and no edges.
      if (loopback_oterm == nullptr || !loopback_oterm->has_fanout()) continue;
      RBQ_NODE* loopbackout_rbq_node = comb_node(loopback_oterm, "loopbackout_rbq_node != NULL");
      if (outreg) {
        // The loopback bus takes the top n bits of data-out. With w = 36 and n = 18, loopback bit
        // 0 comes from data-out bit 18 and bit 17 from bit 35.
        GNR_ATOM_OTERM* dataout_oterm = oterm_of(DB_DATA_OUT, w - n + i);
        check(dataout_oterm != NULL, "dataout_oterm != NULL");
        if (RBQ_NODE* dataout_node = node_of(dataout_oterm)) {
          register_to_output(visitor, m_atom, dataout_node, loopbackout_rbq_node, bur(ZEP_MAC_OUTPUT_DFF),
                             out(ZEP_MAC_LOOPBACK_OUT));
        }
      } else {
        // With no data-out register to feed it, the loopback node is an output like the others,
        // and mac_out_node must draw its input edges.
        nodes.push_back(loopbackout_rbq_node);
      }
      loopback_nodes.push_back(loopbackout_rbq_node);
    }
    for (RBQ_NODE* node : loopback_nodes) {
      draw_lane(visitor, m_atom, s_lane_loopback, out(ZEP_MAC_LOOPBACK_OUT), DB_MAX_BURIED_PORT_TYPE, node);
    }
  }
  // The overflow and the saturated chain-out overflow: a register or a combinational node each.
  auto flag_node = [&](int32_t output_type, int32_t buried_type) {
    // A registered flag needs three steps: the register node, its timing, and its clock and clear.
    // An unregistered one is finished once the combinational node exists.
    GNR_ATOM_OTERM* oterm = oterm_of(output_type);
    if (!CUT_MAC_UTIL::is_output_port_registered(m_atom, out(output_type))) return comb_node(oterm);
    RBQ_NODE* node = reg_node(oterm);
    register_timing(node, buried_type, output_type);
    visitor.create_mac_output_register_clock_clear(bur(buried_type), m_atom, node, out(output_type));
    return node;
  };
  if (connected_term(DB_OVERFLOW)) nodes.push_back(flag_node(DB_OVERFLOW, ZEP_MAC_OVERFLOW_REGISTER));
  if (connected_term(ZEP_MAC_SATURATE_CHAIN_OUT_OVERFLOW)) {
    check(chain_out, "Kaldo MAC_OUT: SATURATECHAINOUTOVERFLOW should only be used in the Chain Out modes");
    nodes.push_back(flag_node(ZEP_MAC_SATURATE_CHAIN_OUT_OVERFLOW, ZEP_MAC_SATURATE_REGISTER));
  }
  // This node is created but not added to the list, so mac_out_node draws no input edges for it.
  if (connected_term(ZEP_MAC_EXTRA_OUT)) comb_node(oterm_of(ZEP_MAC_EXTRA_OUT));

  visitor.clear_flag();
  // The order of the list matters in chain-out mode: the first node draws the input side of each
  // lane, and the later ones mostly add the final edge from the shared registers. Data-out bits
  // come first, the flags last.
  for (RBQ_NODE* node : nodes) {
    if (node == nullptr) continue;
    mac_out_node(node, chain_out, outreg);
  }
}

void ZEP_KALDO_STEPS::mac_out_node(RBQ_NODE* node, bool chain_out, bool outreg) {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  GNR_ATOM_OTERM* out_oterm = node->get_any_oterm(2);
  check(out_oterm != NULL, "out_oterm != NULL");
  // From here on the node is handled by the type of its own term, which may differ from the output
  // that started the build.
  const DB_OUTPUT_PORT_TYPE t = out_oterm->get_any_usage_as();
  const DB_BURIED_PORT_TYPE x = bur(chain_out ? 50 : ZEP_NO_REGISTER);
  // Stays at the maximum for a combinational node, which tells the edge builders that there is no
  // register at the destination.
  DB_BURIED_PORT_TYPE r = DB_MAX_BURIED_PORT_TYPE;
  if (node->cast_to_reg() != nullptr) {
    switch (static_cast<int32_t>(t)) {
      case DB_DATA_OUT: case ZEP_MAC_LOOPBACK_OUT: r = bur(ZEP_MAC_OUTPUT_DFF); break;
      case DB_OVERFLOW: r = bur(ZEP_MAC_OVERFLOW_REGISTER); break;
      case ZEP_MAC_SATURATE_CHAIN_OUT_OVERFLOW: r = bur(ZEP_MAC_SATURATE_REGISTER); break;
      default:
        zep_debug("oterm type %d is invalid on this atom", static_cast<int>(t));
        fail("Invalid oterm type!");
    }
  }
  // In chain-out mode the same input registers are covered by the lanes below, so drawing them
  // here as well would double their edges.
  if (!chain_out) {
    for (const ZEP_MAC_INPUT_REGISTERS& row : s_input_registers) {
      visitor.create_mac_input_registers(m_atom, out(row.in_reg_term), out(row.pipe_term), bur(row.in_reg_buried),
                                         bur(row.pipe_buried), in(row.input), 0, node, t, r);
    }
  }
  const auto output_dff = bur(ZEP_MAC_OUTPUT_DFF);
  // The mode bits are tested in this order and the first match decides, so an atom with several
  // bits set takes the earliest branch.
  if (m_atom->test_bit(ZEP_MAC_OUTPUT_ONLY)) {
    check(r == ::DB_OUTPUT_DFF || r == ::DB_MAX_BURIED_PORT_TYPE,
          "output_dff_type == ::DB_OUTPUT_DFF || output_dff_type == ::DB_MAX_BURIED_PORT_TYPE");
    check(t == ::DB_DATA_OUT, "otype == ::DB_DATA_OUT");
    const bool pipelined = CUT_MAC_UTIL::is_pipeline_registered(m_atom, DB_DATA_A);
    const int32_t width = CUT_MAC_UTIL::get_input_port_width(m_atom, DB_DATA_A);
    for (int32_t i = 0; i < width; ++i) {
      visitor.create_mac_pipeline_edges(m_atom, DB_DATA_A, static_cast<uint16_t>(i), out(489), bur(0), DB_DATA_OUT,
                                        output_dff, node);
      // Complements the call above, which draws nothing when port A has no pipeline register.
      // Either way each bit of port A is handled once per node.
      if (!pipelined) visitor.get_mac_output_dff_type(m_atom, node, DB_DATA_A, i, DB_DATA_OUT, output_dff);
    }
  } else if (m_atom->test_bit(ZEP_MAC_MULTIPLY_36_BIT) || m_atom->test_bit(ZEP_MAC_TWO_LEVEL_ADDER) ||
             m_atom->test_bit(ZEP_MAC_ACCUMULATOR) || m_atom->test_bit(39) || m_atom->test_bit(40)) {
    mac_out_pairs(node, true);
  } else if (chain_out) {
    // Unmarks the registers that feed the destination, so that this node gets its own final edges
    // while the input marks stay. With a second-adder register these are types 50, 179 and 183;
    // without one, the shared pipelines 0 and 192 come last.
    if (CUT_MAC_UTIL::is_second_adder_registered(m_atom, DB_DATA_A)) {
      for (int32_t b : {50, 179, 183}) visitor.clear_port_visited_high(bur(b));
    } else {
      for (int32_t b : {0, 192}) visitor.clear_port_visited_high(bur(b));
    }
    // Lane 12 comes before 13, and 14 before 15. The first lane of a pair that is not grounded
    // draws the shared register's onward edge, and its partner then skips it.
    for (const ZEP_MAC_LANE* lane : {&s_lane_12, &s_lane_13, &s_lane_14, &s_lane_15}) {
      draw_lane(visitor, m_atom, *lane, t, r, node);
    }
    // Input 541 does not reach the overflow, and 542 reaches neither the overflow nor the
    // saturated chain-out overflow.
    if (t != DB_OVERFLOW) draw_lane(visitor, m_atom, s_lane_541, t, r, node);
    if (t != DB_OVERFLOW && t != ZEP_MAC_SATURATE_CHAIN_OUT_OVERFLOW) draw_lane(visitor, m_atom, s_lane_542, t, r, node);
    draw_lane(visitor, m_atom, s_lane_277, t, r, node);
    // 169 and 170 are marked after their three calls, so that each call draws its own edges.
    for (const ZEP_MAC_LANE& lane : s_lanes_169) draw_lane(visitor, m_atom, lane, t, r, node);
    visitor.set_port_visited(in(169));
    for (const ZEP_MAC_LANE& lane : s_lanes_170) draw_lane(visitor, m_atom, lane, t, r, node);
    visitor.set_port_visited(in(170));
    for (const ZEP_MAC_LANE* lane : {&s_lane_283, &s_lane_289, &s_lane_546, &s_lane_547}) {
      draw_lane(visitor, m_atom, *lane, t, r, node);
    }
  } else if (m_atom->test_bit(ZEP_MAC_ONE_LEVEL_ADDER) || m_atom->test_bit(ZEP_MAC_LOOPBACK)) {
    // These modes use ports A and B alone. A registered loopback bus already has its edges from
    // the data-out registers, and an overflow node gets nothing from this branch.
    if (t == DB_DATA_OUT || (t == ZEP_MAC_LOOPBACK_OUT && !outreg)) mac_out_pairs(node, false);
  } else {
    zep_debug(
        "Warning: This support for this mode of the DSP is apparently preliminary, we're using the default "
        "MAC_OUT RBQ edge creator. Atom ID %d",
        static_cast<int>(m_atom->get_id()));
    struct CHAIN_INPUT {
      DB_INPUT_PORT_TYPE input;
      int32_t pipe_term, pipe_buried;
    };
    // A stands before B and C before D on purpose of the shared register:
    // create_mac_chainout_pipeline_edges draws its clock and clear for the first input of a pair
    // and not for the second.
    static constexpr CHAIN_INPUT s_inputs[] = {
        {DB_DATA_A, 489, 0}, {DB_DATA_B, 489, 0}, {DB_DATA_C, 490, 192}, {DB_DATA_D, 490, 192}};
    for (const CHAIN_INPUT& c : s_inputs) {
      const int32_t width = CUT_MAC_UTIL::get_input_port_width(m_atom, c.input);
      for (int32_t i = 0; i < width; ++i) {
        visitor.create_mac_chainout_pipeline_edges(m_atom, out(c.pipe_term), out(491), bur(c.pipe_buried), x, r,
                                                   c.input, static_cast<uint16_t>(i), t, node);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Handlers

void zep_run_mac_mult(const ZEP_KALDO_FRAME& entry, ZEP_KALDO_DELAY_SOURCE& delays) {
  entry.check_entry(ZEP_KALDO_CHECKS_A);
  // The frame runs on the term of the bus's highest used bit: every bit shares its node.
  GNR_ATOM_OTERM* chosen = ZEP_KALDO_STEPS(delays, entry.atom(), entry.visited_term()).mac_mult_chosen_term();
  // A second frame around the chosen term, with the same atom, waiting edge and origin. The test
  // for an existing node and the handover then both look at the term that carries the bus node,
  // even if another bit was visited.
  const ZEP_KALDO_FRAME frame(entry.visitor(), entry.atom(), chosen, entry.waiting_edge(), entry.where());
  if (frame.should_build_with_term()) ZEP_KALDO_STEPS(delays, entry.atom(), chosen).mac_mult();
  std::string no_node_text;
  // The text is prepared only for a waiting edge that has found no node after the build. In the
  // other cases the string stays empty. It is declared outside the block because its characters
  // are still needed in the handover call.
  if (frame.waiting_edge() != nullptr && frame.visited_node() == nullptr) {
    no_node_text = zep_format(ZEP_KALDO_UNSUPPORTED_OUTPUT, entry.atom()->get_oport_type_name(chosen->get_any_usage_as()),
                              static_cast<int>(chosen->get_index()));
    zep_debug("%s", no_node_text.c_str());
  }
  frame.hand_over_required(no_node_text.c_str());
}

void zep_run_mac_out(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_DELAY_SOURCE& delays) {
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_ATOM, "gnr_node != 0"},
                                                   {ZEP_GIVEN_TERM, "mac_out_oterm != 0"},
                                                   {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
                                                  ZEP_BUILT_IF_NODE};
  frame.check_opening(s_opening);
  // Building is skipped when the visited term does not call for it, for example on a later visit
  // to another bit whose node was made by the first build. The handover runs in both cases.
  if (frame.should_build_with_term()) ZEP_KALDO_STEPS(delays, frame.atom(), frame.visited_term()).mac_out();
  frame.hand_over_required("oterm_node != NULL", "oterm_node->get_oterm() == mac_out_oterm");
}

void ZEP_RECURSIVE_VISITOR::build_kaldo_mac_mult(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  // The delay source lives on the stack for this one build; the steps get a reference to it, so it
  // must outlast the call below.
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  zep_run_mac_mult(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), delays);
}

void ZEP_RECURSIVE_VISITOR::build_kaldo_mac_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  zep_run_mac_out(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), delays);
}
