// Edges of the base visitor: the port-class sets, the edge primitives (new edges, edges between
// nodes, edges from an input term) and every creator of cell edges, which checks its port class,
// makes or finds the edge, writes its delay and hands the input term to the walk.
#include <array>
#include <string>
#include <vector>

#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_delays.h"

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"

namespace {

// ======== Port classes ========

struct ZEP_PORT_RANGE {
  // Both ends are inclusive, so a single port type is written as a range with equal ends, such as
  // {7, 7}, and {33, 34} covers exactly two types.
  int32_t first;
  int32_t last;
};

// Clock inputs (224 port types).
constexpr ZEP_PORT_RANGE s_clock_input_ranges[] = {
    {7, 7},       {27, 27},     {33, 34},     {65, 66},     {69, 69},     {74, 74},     {82, 83},
    {94, 95},     {109, 109},   {120, 120},   {180, 180},   {192, 192},   {198, 198},   {201, 201},
    {227, 227},   {272, 272},   {350, 350},   {357, 357},   {360, 360},   {365, 366},   {381, 382},
    {385, 385},   {435, 435},   {453, 453},   {455, 455},   {459, 459},   {479, 479},   {489, 489},
    {550, 550},   {556, 556},   {579, 581},   {596, 596},   {602, 602},   {678, 678},   {685, 685},
    {688, 688},   {690, 690},   {692, 692},   {714, 718},   {762, 763},   {786, 786},   {923, 923},
    {3012, 3012}, {3038, 3038}, {3049, 3049}, {3051, 3052}, {3075, 3076}, {3079, 3079}, {3154, 3154},
    {3200, 3200}, {3204, 3204}, {3259, 3259}, {3359, 3359}, {3363, 3363}, {3366, 3367}, {3376, 3376},
    {3399, 3399}, {3423, 3423}, {3426, 3426}, {3435, 3435}, {3439, 3439}, {4676, 4676}, {4679, 4679},
    {4694, 4694}, {4704, 4704}, {5979, 5979}, {5987, 5989}, {6103, 6103}, {6118, 6121}, {6136, 6139},
    {6158, 6158}, {6163, 6168}, {6174, 6174}, {6188, 6189}, {6191, 6192}, {6252, 6257}, {6264, 6267},
    {6272, 6275}, {6308, 6309}, {6340, 6340}, {6455, 6455}, {6498, 6498}, {6505, 6505}, {6508, 6508},
    {6538, 6538}, {6564, 6564}, {6661, 6662}, {6669, 6669}, {6673, 6673}, {6704, 6704}, {6708, 6731},
    {6766, 6766}, {6781, 6790}, {6795, 6798}, {6803, 6810}, {6815, 6815}, {6817, 6817}, {6824, 6824},
    {6849, 6849}, {6862, 6862}, {6870, 6870}, {6884, 6884}, {6889, 6889}, {6963, 6965}, {7187, 7189},
    {7204, 7205}, {7313, 7313}, {7333, 7335}, {7351, 7351}, {7371, 7371}, {7977, 7977}, {8351, 8351},
    {9249, 9249}, {9256, 9256}, {9258, 9258}, {9279, 9279}, {9313, 9313}, {9506, 9507}, {9512, 9512},
    {9569, 9570}, {9573, 9573}, {9576, 9576}, {9579, 9579}, {9617, 9617}, {9624, 9624}, {9644, 9644},
    {9657, 9658}, {9661, 9661}};

// Clear inputs of the model-arc flow (44 port types).
constexpr ZEP_PORT_RANGE s_clear_input_ranges[] = {
    {6, 6},       {37, 38},     {71, 71},     {84, 85},     {96, 97},     {181, 181},   {207, 207},
    {373, 374},   {380, 380},   {3050, 3050}, {3355, 3355}, {5907, 5907}, {5920, 5921}, {6104, 6105},
    {6112, 6117}, {6126, 6129}, {6160, 6160}, {6176, 6176}, {6493, 6493}, {6515, 6515}, {6521, 6521},
    {6547, 6547}, {6563, 6563}, {6903, 6903}, {6909, 6909}, {6967, 6967}, {9257, 9257}, {9280, 9280},
    {9325, 9326}};

// Input port types lie below DB_MAX_INPUT_PORT_TYPE (9662): one bit per type.
constexpr int32_t ZEP_PORT_TYPE_LIMIT = 9662;
using ZEP_PORT_BITS = std::array<uint32_t, (ZEP_PORT_TYPE_LIMIT + 31) / 32>;

// Expands a range table into one bit per port type during compilation, so a class test at run time
// is a single word lookup. Type t goes to word t / 32, bit t % 32: type 33 sets bit 1 of word 1.
// The array holds 302 words, which is 9664 bits; a table entry of 9664 or more would index past it
// and stop the constant evaluation.
template <size_t N>
constexpr ZEP_PORT_BITS make_port_bits(const ZEP_PORT_RANGE (&ranges)[N]) {
  // The braces zero every word. Without them the bits outside the ranges would have no defined
  // value, and the constant evaluation would not be allowed to read them.
  ZEP_PORT_BITS bits{};
  for (const ZEP_PORT_RANGE& r : ranges)
    for (int32_t t = r.first; t <= r.last; ++t) bits[static_cast<size_t>(t) / 32] |= 1u << (t % 32);
  return bits;
}

// Because these are constexpr, a bad table entry shows up as a build error, and no start-up order
// between source files can matter.
constexpr ZEP_PORT_BITS s_clock_input_bits = make_port_bits(s_clock_input_ranges);
constexpr ZEP_PORT_BITS s_clear_input_bits = make_port_bits(s_clear_input_ranges);

// Tests one type against a bit table. The bounds come first, so a negative type or one from 9662
// up answers false and is not used as an index. Type 34 in the clock table reads word 1 with mask
// 1 << 2, which the range {33, 34} has set.
bool has_port_bit(const ZEP_PORT_BITS& bits, int32_t type) {
  return type >= 0 && type < ZEP_PORT_TYPE_LIMIT && (bits[static_cast<size_t>(type) / 32] & (1u << (type % 32))) != 0;
}

// A fixed set of accepted input ports, named as its assertion text names them.
struct ZEP_NAMED_PORT {
  // The number decides whether a port is accepted; the name serves only the assertion text, so the
  // two must be kept in step by hand when an entry changes.
  int32_t type;
  const char* name;
};

// The clear ports that all the checked clear creators accept. This is not the same set as
// s_clear_input_ranges: 3050 is in the ranges but not here, so is_input_type_in_set can answer
// true for a type that check_port_class rejects.
constexpr ZEP_NAMED_PORT s_clear_ports[] = {
    {6, "DB_CLEAR"},          {71, "DB_ARESET"},
    {37, "DB_CLEAR0"},        {38, "DB_CLEAR1"},
    {84, "DB_PORT_A_CLEAR0"}, {85, "DB_PORT_A_CLEAR1"},
    {96, "DB_PORT_B_CLEAR0"}, {97, "DB_PORT_B_CLEAR1"},
    {181, "DB_SCAN_ASYNCH_CLEAR"}, {207, "DB_BIT_SLIP_RESET"},
    {380, "DB_DISABLE_CALIBRATION"}, {373, "DB_CLEAR0_EXTENSION"},
    {374, "DB_CLEAR1_EXTENSION"}};
// Accepted in addition by create_clear_edge alone; the visiting and the fixed-delay clear creators
// reject 257 and 5907.
constexpr ZEP_NAMED_PORT s_clear_ports_of_clear_edge[] = {{257, "DB_SHIFTNLD"}, {5907, "DB_IPORT_RSTN"}};
// Accepted in addition by create_clear_edge_fixed_delay alone. These two ports can get a clear
// edge with a delay given by the caller, but not one whose delay is looked up in the atom.
constexpr ZEP_NAMED_PORT s_clear_ports_of_fixed_delay[] = {{473, "DB_DIGITAL_RESET"}, {458, "DB_QUAD_RESET"}};
// Type 0 is a real member of this set, so a zero input type must not be treated as "no port" by
// the preset creators.
constexpr ZEP_NAMED_PORT s_preset_ports[] = {{26, "DB_PRESET"}, {0, "DB_ASYNCH_DATA"}, {1, "DB_ASYNCH_LOAD"}};
// Accepted by the two preset creators that look the delay up in the atom, and rejected by the
// fixed-delay one, which uses s_preset_fixed_class.
constexpr ZEP_NAMED_PORT s_preset_ports_with_dqs[] = {{558, "DB_DQS_ENABLE"}};
// The names listed for a register clock. The class also accepts the whole clock-input set, so most
// entries matter only for the assertion text; 185 is the exception, as it is not in
// s_clock_input_ranges and is accepted solely because it stands here.
constexpr ZEP_NAMED_PORT s_register_clock_ports[] = {
    {7, "DB_CLOCK"},           {33, "DB_CLOCK0"},          {34, "DB_CLOCK1"},
    {69, "DB_IN_CLK"},         {66, "DB_OUT_CLK"},         {82, "DB_PORT_A_CLOCK0"},
    {83, "DB_PORT_A_CLOCK1"},  {94, "DB_PORT_B_CLOCK0"},   {95, "DB_PORT_B_CLOCK1"},
    {109, "DB_SLAVE_CLK_PLD"}, {120, "DB_MASTER_CLK_BRIDGE"}, {180, "DB_SCAN_CLOCK"},
    {201, "DB_CORE_CLK"},      {272, "DB_CLOCK_SELECT"},   {198, "DB_CRU_CLK"},
    {357, "DB_DR_CLK"},        {360, "DB_AR_CLK"},         {185, "DB_ENABLE0"},
    {556, "DB_DQS_IN"},        {74, "DB_DQS_UPDATE_ENA"}};

// One port class: a base list, an extra list, and whether the clock-input set is accepted too.
struct ZEP_PORT_CLASS {
  // The pointers refer to the constant tables above and own nothing. A class without an extra list
  // holds a null pointer with a count of 0, so code that reads the list has to go by the count.
  const ZEP_NAMED_PORT* base;
  size_t base_count;
  const ZEP_NAMED_PORT* extra;
  size_t extra_count;
  bool or_clock_input;
};

// The list lengths are deduced from the array types, so adding a port to a table changes the count
// with no second edit.
template <size_t N, size_t M>
constexpr ZEP_PORT_CLASS port_class(const ZEP_NAMED_PORT (&base)[N], const ZEP_NAMED_PORT (&extra)[M],
                                    bool or_clock_input = false) {
  return {base, N, extra, M, or_clock_input};
}
// The form for a single list. It leaves the extra list null and its count 0, which in_named_ports
// and port_class_text turn into loops that do not run.
template <size_t N>
constexpr ZEP_PORT_CLASS port_class(const ZEP_NAMED_PORT (&base)[N], bool or_clock_input = false) {
  return {base, N, nullptr, 0, or_clock_input};
}

// The classes below pair each creator with its lists. This one belongs to
// create_clear_edge_and_visit and has no extra ports.
constexpr ZEP_PORT_CLASS s_clear_class = port_class(s_clear_ports);
constexpr ZEP_PORT_CLASS s_clear_edge_class = port_class(s_clear_ports, s_clear_ports_of_clear_edge);
constexpr ZEP_PORT_CLASS s_clear_fixed_class = port_class(s_clear_ports, s_clear_ports_of_fixed_delay);
constexpr ZEP_PORT_CLASS s_preset_class = port_class(s_preset_ports, s_preset_ports_with_dqs);
constexpr ZEP_PORT_CLASS s_preset_fixed_class = port_class(s_preset_ports);
// The second argument is a bool, not an array, so this picks the single-list form and turns on the
// clock-input set. Type 27, for instance, has no name in the list but is accepted through that
// set.
constexpr ZEP_PORT_CLASS s_register_clock_class = port_class(s_register_clock_ports, true);

// A plain scan, which is enough for lists of at most twenty entries. With a count of 0 the pointer
// is not read, so the null extra list of a class is a valid argument here.
bool in_named_ports(const ZEP_NAMED_PORT* ports, size_t count, int32_t type) {
  for (size_t i = 0; i < count; ++i)
    if (ports[i].type == type) return true;
  return false;
}

// The assertion text of a class: "(input_type == ::DB_CLEAR) || ... [|| is_clock_input_type(input_type)]".
std::string port_class_text(const ZEP_PORT_CLASS& c) {
  // Joins the class's terms in table order, base list first. For s_preset_fixed_class the result
  // is "(input_type == ::DB_PRESET) || (input_type == ::DB_ASYNCH_DATA) || (input_type ==
  // ::DB_ASYNCH_LOAD)".
  std::string text;
  auto add = [&text](const std::string& term) {
    // The separator goes in front of a term and only when something precedes it, so the text
    // neither starts nor ends with "||", whichever lists are empty.
    if (!text.empty()) text += " || ";
    text += term;
  };
  for (size_t i = 0; i < c.base_count; ++i) add(std::string("(input_type == ::") + c.base[i].name + ")");
  for (size_t i = 0; i < c.extra_count; ++i) add(std::string("(input_type == ::") + c.extra[i].name + ")");
  // The clock set is written as the call that tests it, since spelling out its 224 types would
  // make the message unreadable.
  if (c.or_clock_input) add("is_clock_input_type(input_type)");
  return text;
}

// Port types of the edges the preset creators make: 0 for DB_ASYNCH_DATA, DB_PRESET otherwise.
DB_INPUT_PORT_TYPE preset_edge_type(DB_INPUT_PORT_TYPE input_type) {
  // Several input ports share one edge type: DB_ASYNCH_LOAD (1) and DB_DQS_ENABLE (558) both give
  // DB_PRESET. The creators use this result both to make an edge and to find it again, so the
  // mapping has to stay the same for both.
  return input_type == DB_ASYNCH_DATA ? DB_ASYNCH_DATA : DB_PRESET;
}

// Rules out three exact types and nothing more. Another clock port such as DB_CLOCK0 (33) passes,
// so this is not the opposite of is_clock_input_type.
bool is_data_input(DB_INPUT_PORT_TYPE t) { return t != DB_CLOCK && t != DB_CLEAR && t != DB_PRESET; }

// Repeats the condition of is_data_input as message text. The two are separate, so a change to the
// predicate has to be made here as well.
const char* const s_data_input_text =
    "(input_type != ::DB_CLOCK) && (input_type != ::DB_CLEAR) && (input_type != ::DB_PRESET)";

// Exists, connected, and driven.
bool is_usable(const GNR_ATOM_ITERM* iterm) {
  // The null test must stay first, because the two calls after it go through the pointer.
  return iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr;
}

// The inverted-clock rule: polarity of the port equal to the term's inversion bit.
void mark_inverted_clock(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                         const GNR_ATOM_ITERM* iterm) {
  // The flag is set when the two values agree, whether both are true or both are false. When they
  // differ nothing is cleared, so a flag the node already carries stays. The term must not be
  // null.
  if (atom->get_input_polarity(input_type) == iterm->is_inverted()) node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
}

}  // namespace

// ======== Predicates ========

bool ZEP_RECURSIVE_VISITOR::is_clock_input_type(DB_INPUT_PORT_TYPE input_type) {
  // The answer depends on the type alone and not on the visitor's state, so the method gives the
  // same result in the building and the update-only modes.
  return has_port_bit(s_clock_input_bits, input_type);
}

// Tests the bit table of clear inputs, not the named classes that the clear creators check.
// DB_SHIFTNLD (257) is accepted by create_clear_edge and yet answers false here.
bool ZEP_RECURSIVE_VISITOR::is_input_type_in_set(DB_INPUT_PORT_TYPE input_type) {
  return has_port_bit(s_clear_input_bits, input_type);
}

bool ZEP_RECURSIVE_VISITOR::is_input_type_7503(DB_INPUT_PORT_TYPE input_type) {
  return static_cast<int32_t>(input_type) == 7503;
}

// Which buried ports count as clocks depends on the atom's type. The atom may be null: its type
// then becomes -1, which matches neither special type, and the general three ports apply.
bool ZEP_RECURSIVE_VISITOR::is_clock_buried_port_type(DB_BURIED_PORT_TYPE buried_type, GNR_ATOM_NODE* atom) {
  const int32_t b = buried_type;
  const int32_t type = atom ? static_cast<int32_t>(atom->get_atom_type()) : -1;
  // For these two atom types the answer is complete at this point: 128 is the sole clock, and 233,
  // 238 and 239 are refused although other atoms accept them.
  if (type == 193 || type == 378) return b == 128;  // the LUT-RAM atoms
  return b == 233 || b == 238 || b == 239;
}

// ======== Checks shared by the creators ========

namespace {

// Returns silently if the type is in either list or, where the class allows it, in the clock-input
// set. The message is built only after all three tests have failed, so accepted ports cost no
// string work.
void check_port_class(ZEP_RECURSIVE_VISITOR* visitor, const ZEP_PORT_CLASS& c, DB_INPUT_PORT_TYPE input_type) {
  if (in_named_ports(c.base, c.base_count, input_type) || in_named_ports(c.extra, c.extra_count, input_type)) return;
  if (c.or_clock_input && visitor->is_clock_input_type(input_type)) return;
  ZEP_INTERNAL_ERROR(port_class_text(c).c_str());
}

}  // namespace

// ======== Primitives ========

namespace {

// create_edge with the zero cell start value, filed at the destination by `fanin_type`.
RBQ_EDGE* create_edge_into(ZEP_RECURSIVE_VISITOR* visitor, RBQ_NODE* node, DB_INPUT_PORT_TYPE edge_type,
                           int32_t fanin_type, bool cell_delay_follows = false) {
  // Only the destination end is attached here. The edge type and the fanin type are separate
  // arguments because create_iterm_edge may file an edge under a type other than its own.
  RBQ_EDGE* edge = visitor->create_edge(edge_type);
  ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, node, ZEP_FANIN_BY_TYPE, fanin_type);
  // The start value is skipped when the node was flagged as having its cell delay written
  // afterwards; every other new edge gets it, so that an illegal delay lookup later still leaves
  // defined values.
  if (!cell_delay_follows) zep_write_start_cell_delay(edge->get_delay());
  return edge;
}

}  // namespace

// Outside the update-only modes each call makes a new edge and does not look for one that already
// joins the two nodes, so calling it twice gives two edges.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::connect_nodes_with_delay(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                          RBQ_NODE* dst_node, DB_INPUT_PORT_TYPE edge_type) {
  ZEP_CHECK(atom != nullptr && src_node != nullptr && dst_node != nullptr,
                   "gnr_node != 0 && src_node != 0 && dst_node != 0");
  // The update-only modes work on a graph that already stands, so nothing is created. The search
  // may find no edge, and callers must test the result before they write a delay.
  if (update_rbq_only()) return src_node->get_fanout_edges().find_edge_with_destination(dst_node);
  RBQ_EDGE* edge = create_edge(edge_type);
  wire_edge_from_source(edge, src_node);
  // Filed under the edge's own type, which makes the type part of how the destination node keeps
  // its fanin edges.
  wire_edge_to_destination(edge, dst_node, ZEP_FANIN_BY_TYPE, edge_type);
  zep_write_start_cell_delay(edge->get_delay());
  return edge;
}

// The strict counterpart of connect_nodes_with_delay: in the update-only modes an edge that cannot
// be found fails a check instead of coming back as null. The clock creators between nodes rely on
// this and use the result without a test. The segment argument is ignored.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::connect_rbq_nodes_with_delay(MEM_SEGMENT*, GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                              RBQ_NODE* dst_node, DB_INPUT_PORT_TYPE edge_type) {
  ZEP_CHECK(atom != nullptr && src_node != nullptr && dst_node != nullptr,
                   "gnr_node != NULL && src_rbq_node != NULL && dst_rbq_node != NULL");
  if (update_rbq_only()) {
    RBQ_EDGE* edge = find_edge_between(src_node, dst_node);
    ZEP_CHECK(edge != nullptr, "edge != NULL");
    return edge;
  }
  RBQ_EDGE* edge = create_edge(edge_type);
  wire_edge_from_source(edge, src_node);
  wire_edge_to_destination(edge, dst_node, ZEP_FANIN_BY_TYPE, edge_type);
  zep_write_start_cell_delay(edge->get_delay());
  return edge;
}

// The primitive behind most creators that start from an input term. It returns null, without an
// error, when the port is not implemented, the term is absent, unconnected or undriven, or the
// node's output does not depend on it. A new edge is attached to the node but its term is not
// walked yet; the caller writes the delay and then calls hand_term_to_walk.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_iterm_edge(MEM_SEGMENT*, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                   DB_INPUT_PORT_TYPE input_type, int32_t index,
                                                   DB_INPUT_PORT_TYPE edge_type) {
  // Taken before any return, so that the paths that end in null go through it as well. The
  // update-only path below does not use the value.
  const bool cell_delay_follows = take_cell_delay_follows(node);
  ZEP_CHECK(atom != nullptr && node != nullptr, "gnr_node != 0 && node != 0");
  // An atom without this port is a normal case, which lets callers ask for optional ports without
  // testing for them first.
  if (!atom->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  if (!is_usable(iterm)) return nullptr;
  GNR_ATOM_OTERM* oterm = node->get_oterm();
  // A node tied to an output term gets edges only from inputs that this output depends on. A node
  // without an output term skips the test at this point.
  if (oterm && !atom->oterm_depends_on_iterm(oterm, iterm)) return nullptr;

  if (update_rbq_only()) {
    // A found edge is returned with the delay it already has; the start value is not written
    // again, so a creator whose lookup is illegal leaves the earlier delay in place.
    if (RBQ_EDGE* found = find_fanin_edge_for_iterm(node, iterm, edge_type)) return found;
    // Only a latch gets its missing edge back, and its term is visited now.
    if (!node->is_latch()) return nullptr;
    // A latch node with no output term of its own passed the dependency test above untested, so
    // another output term is fetched and the test is made against that one before an edge is
    // added.
    if (!oterm) oterm = node->get_any_oterm(2);
    ZEP_CHECK(oterm != nullptr, "oterm != 0");
    if (!atom->oterm_depends_on_iterm(oterm, iterm)) return nullptr;
    // This edge always gets the start value, even if the node was flagged for a cell delay that
    // follows, because the flag is not passed on.
    RBQ_EDGE* edge = create_edge_into(this, node, edge_type, edge_type);
    // The walk has to happen here: hand_term_to_walk skips it in the update-only modes, so the
    // caller would not visit the term of this new edge.
    visit_iterm(iterm, edge, false);
    return edge;
  }

  // Edges of types 32 and 44 enter the register of a DSP atom as fanin type 19.
  int32_t fanin_type = edge_type;
  // The edge itself keeps type 32 or 44, and only its filing at the node changes. For edge type 44
  // on an atom where is_mac_out() holds, the edge is created as 44 and filed under 19; on other
  // atoms both are 44.
  if ((edge_type == 32 || edge_type == 44) && (atom->is_mac_mult() || atom->is_mac_out())) fanin_type = 19;
  return create_edge_into(this, node, edge_type, fanin_type, cell_delay_follows);
}

// For callers that already hold the term. It tests only that the term is usable: there is no port
// or output-dependency test, and the update-only modes do not restore an edge for a latch. A null
// term simply gives null.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_edge_for_iterm(MEM_SEGMENT*, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                       GNR_ATOM_ITERM* iterm, DB_INPUT_PORT_TYPE edge_type) {
  ZEP_CHECK(atom != nullptr && node != nullptr, "gnr_node != 0 && node != 0");
  if (!is_usable(iterm)) return nullptr;
  if (update_rbq_only()) return find_fanin_edge_for_iterm(node, iterm, edge_type);
  return create_edge_into(this, node, edge_type, edge_type);
}

// Any port of the clock-input set may be passed, but the edge is typed DB_CLOCK whichever it was,
// so port 33 and port 7 both give a DB_CLOCK edge. The original port survives only in the delay
// and the polarity lookup. The delay is left to the caller.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_edge(MEM_SEGMENT* segment, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                   DB_INPUT_PORT_TYPE input_type, int32_t index) {
  ZEP_CHECK(is_clock_input_type(input_type), "is_clock_input_type(input_type)");
  RBQ_EDGE* edge = create_iterm_edge(segment, atom, node, input_type, index, DB_CLOCK);
  if (!edge) return nullptr;
  // The primitive hands back just the edge, so the term is fetched again with the same type and
  // index; since an edge came back, it has to exist.
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != nullptr, "iterm != NULL");
  mark_inverted_clock(atom, node, input_type, iterm);
  return edge;
}

// The result is not null in the update-only modes either, as the primitive checks that the edge
// was found.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_edge_between_nodes(MEM_SEGMENT* segment, GNR_ATOM_NODE* atom,
                                                                 RBQ_NODE* src_node, RBQ_NODE* dst_node) {
  return connect_rbq_nodes_with_delay(segment, atom, src_node, dst_node, DB_CLOCK);
}

// A thin form of create_iterm_edge. It checks no port class, writes no looked-up delay and does
// not hand the term to the walk, so all three remain with the caller.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clear_iterm_edge(MEM_SEGMENT* segment, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                         DB_INPUT_PORT_TYPE input_type, int32_t index) {
  ZEP_CHECK(atom != nullptr && node != nullptr, "gnr_node != NULL && node != NULL");
  return create_iterm_edge(segment, atom, node, input_type, index, DB_CLEAR);
}

// ======== Creators from an input term ========

namespace {

// Decides when the walk continues through the term: at once, inside the creator's own call, or
// later, from the visitor's pending list. A visit at once nests the walk in the creator, while
// queueing lets the creator return first.
enum ZEP_HAND_OFF : uint8_t { ZEP_VISIT_NOW, ZEP_QUEUE };

// The last step of a creator from an input term: the clock-delay equalization where the creator
// has one, then, outside the update-only modes, the term goes to the walk.
RBQ_EDGE* hand_term_to_walk(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                            int32_t index, RBQ_EDGE* edge, bool equalize, ZEP_HAND_OFF how) {
  // Input type and index must be those the edge was made with. Creators come here only after a
  // term was found for them, so a null term means the two calls disagree.
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  ZEP_CHECK(iterm != nullptr, "iterm != NULL");
  // Equalization runs in all modes and before the walk, so the visit receives an edge whose delay
  // is already adjusted. Fixed-delay creators pass false, which leaves the caller's number
  // untouched here.
  if (equalize) visitor->equalize_clock_edge_delays_for_iterm(iterm, edge);
  // In the update-only modes the edge stands for a connection that was walked when it was built,
  // so its delay is refreshed and the walk stops here.
  if (!visitor->update_rbq_only()) {
    if (how == ZEP_VISIT_NOW)
      visitor->visit_iterm(iterm, edge, true);
    else
      visitor->push_pending_iterm(iterm, edge, true);
  }
  return edge;
}

// Looks the delay up and, when it is legal, writes the atom's values; an illegal one gets the
// legality rule and leaves the edge as it was. Answers whether it was legal.
template <class TO>
bool write_atom_delay(const ZEP_DELAY_LEGALITY& rule, GNR_ATOM_NODE* atom, RBQ_EDGE* edge,
                      DB_INPUT_PORT_TYPE from, TO to, int32_t index = -1) {
  // The same ports and index are used for the legality test and for the write, so the delay that
  // was judged is the one that is stored. Creators that do not select by index leave it at -1.
  if (!zep_legal_delay(rule, atom, from, to, index)) return false;
  edge->get_delay()->set_delay_with_unateness(from, to, atom, index);
  return true;
}

// The form for delays that start at a buried port. It takes no index, since the creators between
// nodes have no input term to select.
template <class TO>
bool write_atom_delay(const ZEP_DELAY_LEGALITY& rule, GNR_ATOM_NODE* atom, RBQ_EDGE* edge,
                      DB_BURIED_PORT_TYPE from, TO to) {
  if (!zep_legal_delay(rule, atom, from, to)) return false;
  edge->get_delay()->set_delay_with_unateness(from, to, atom);
  return true;
}

// Timing-model parameters of the flip-flop node delay of clear and preset edges.
constexpr int32_t ZEP_FF_CLEAR_DELAY = 10;
// Passed by all preset creators that look up a delay, where the clear creators pass 10; swapping
// the two would select a different flip-flop parameter.
constexpr int32_t ZEP_FF_PRESET_DELAY = 17;

}  // namespace

// The legality rule as the visitor decided it at construction (inside member functions only).
#define ZEP_LEGALITY (ZEP_DELAY_LEGALITY{m_check_delay_legality, m_show_illegal_delay_message})

namespace {

// The atom's delay and the flip-flop node delay of a clear or preset edge, after a legal lookup.
// `keep_unateness` is the unateness bracket of the clear edge that is visited at once.
void write_clear_or_preset_delay(bool uses_new_vke, bool update_only, RBQ_EDGE* edge, GNR_ATOM_NODE* atom,
                                     DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                                     int32_t ff_parameter, bool keep_unateness) {
  // The atom's delay is written first and the flip-flop node delay is added to it, so the order
  // matters: the write would otherwise come after the addition. The caller must have tested
  // legality already.
  RBQ_DELAY* delay = edge->get_delay();
  delay->set_delay_with_unateness(input_type, buried_type, atom);
  // Devices outside the newer delay model are refused here, after the first write but before the
  // flip-flop delay, whose parameters belong to that model.
  ZEP_CHECK(uses_new_vke, "Unsupported device");
  if (!keep_unateness) {
    delay->add_ff_node_delay(buried_type, ff_parameter, atom);
    return;
  }
  // Saves the unateness around the addition, with effect only in the update-only modes. If the
  // family does not support unateness and the edge is negative, it is set to positive, the
  // flip-flop delay is added, and the negative value is put back, so the addition sees a positive
  // edge but the stored polarity is unchanged.
  const int32_t unateness = delay->get_unateness(RBQ_CELL);
  if (RBQ_DELAY::family_doesnt_support_unateness() && update_only && unateness == RBQ_NEG_UNATE)
    delay->set_unateness(RBQ_CELL, RBQ_POS_UNATE);
  delay->add_ff_node_delay(buried_type, ff_parameter, atom);
  if (update_only) delay->set_unateness(RBQ_CELL, unateness);
}

}  // namespace

// Legality is tested before any edge exists, so an illegal delay gives null and no edge.
// create_clear_edge differs: it keeps the edge and goes on. This method also makes its edge
// directly, without the connection, source and output-dependency tests of create_iterm_edge; a
// term that merely exists is enough.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clear_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                             DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  check_port_class(this, s_clear_class, input_type);
  ZEP_CHECK(atom != nullptr && node != nullptr, "gnr_node != 0 && node != 0");
  if (!atom->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  if (!iterm) return nullptr;
  if (!zep_legal_delay(ZEP_LEGALITY, atom, input_type, buried_type)) return nullptr;
  // The update-only search uses the same type as the creation, DB_CLEAR, whichever clear port was
  // passed; otherwise the edge made earlier would not be found.
  RBQ_EDGE* edge = update_rbq_only() ? find_fanin_edge_for_iterm(node, iterm, DB_CLEAR) : create_edge(DB_CLEAR);
  if (!edge) return nullptr;
  write_clear_or_preset_delay(m_uses_new_vke, update_rbq_only(), edge, atom, input_type, buried_type,
                                  ZEP_FF_CLEAR_DELAY, true);
  // A found edge already hangs on the node, so only a new one is attached. This has to come before
  // the hand-off, which visits the term with this edge.
  if (!update_rbq_only()) wire_edge_to_destination(edge, node, ZEP_FANIN_PLAIN);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_VISIT_NOW);
}

// An illegal delay does not drop the edge here: a new edge keeps its start value, a found one its
// earlier delay, and the term is queued either way. Null is returned only if the primitive gives
// no edge.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clear_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                   DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  check_port_class(this, s_clear_edge_class, input_type);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, DB_CLEAR);
  if (!edge) return nullptr;
  if (zep_legal_delay(ZEP_LEGALITY, atom, input_type, buried_type))
    write_clear_or_preset_delay(m_uses_new_vke, update_rbq_only(), edge, atom, input_type, buried_type,
                                    ZEP_FF_CLEAR_DELAY, false);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_QUEUE);
}

// Writes the given number as both maximum and minimum and makes no delay lookup, so the legality
// rule is not consulted. The unnamed argument has no effect.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clear_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                               DB_INPUT_PORT_TYPE input_type, int32_t,
                                                               int32_t index) {
  check_port_class(this, s_clear_fixed_class, input_type);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, DB_CLEAR);
  if (!edge) return nullptr;
  zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_QUEUE);
}

// Follows the same path as the visiting clear creator, including null for an illegal delay, but
// takes the term at index 0 and does not bracket the unateness.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_preset_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                              DB_INPUT_PORT_TYPE input_type,
                                                              DB_BURIED_PORT_TYPE buried_type) {
  check_port_class(this, s_preset_class, input_type);
  ZEP_CHECK(atom != nullptr && node != nullptr, "gnr_node != 0 && node != 0");
  if (!atom->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, 0);
  if (!iterm) return nullptr;
  if (!zep_legal_delay(ZEP_LEGALITY, atom, input_type, buried_type)) return nullptr;
  // Computed once and used for both the search and the creation. For input type 1 both use
  // DB_PRESET; searching for type 1 itself would miss the edge.
  const DB_INPUT_PORT_TYPE edge_type = preset_edge_type(input_type);
  RBQ_EDGE* edge = update_rbq_only() ? find_fanin_edge_for_iterm(node, iterm, edge_type) : create_edge(edge_type);
  if (!edge) return nullptr;
  write_clear_or_preset_delay(m_uses_new_vke, update_rbq_only(), edge, atom, input_type, buried_type,
                                  ZEP_FF_PRESET_DELAY, false);
  if (!update_rbq_only()) wire_edge_to_destination(edge, node, ZEP_FANIN_PLAIN);
  return hand_term_to_walk(this, atom, input_type, 0, edge, false, ZEP_VISIT_NOW);
}

// Unlike the visiting form, it keeps the edge when the delay is illegal and queues the term. The
// delay is looked up by input_type while the edge carries the mapped type, so DB_ASYNCH_LOAD has
// its own delay on a DB_PRESET edge.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_preset_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                    DB_BURIED_PORT_TYPE buried_type) {
  check_port_class(this, s_preset_class, input_type);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, 0, preset_edge_type(input_type));
  if (!edge) return nullptr;
  if (zep_legal_delay(ZEP_LEGALITY, atom, input_type, buried_type))
    write_clear_or_preset_delay(m_uses_new_vke, update_rbq_only(), edge, atom, input_type, buried_type,
                                    ZEP_FF_PRESET_DELAY, false);
  return hand_term_to_walk(this, atom, input_type, 0, edge, false, ZEP_QUEUE);
}

// Checked against the smaller preset class, so DB_DQS_ENABLE is refused here although the two
// lookup-based creators accept it.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_preset_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                DB_INPUT_PORT_TYPE input_type) {
  check_port_class(this, s_preset_fixed_class, input_type);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, 0, preset_edge_type(input_type));
  if (!edge) return nullptr;
  zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return hand_term_to_walk(this, atom, input_type, 0, edge, false, ZEP_QUEUE);
}

// Builds the clock edge of a register directly instead of through create_clock_edge, because its
// port class is wider by the named list and an illegal delay must yield no edge. It then writes
// the delay, flags an inverted clock, attaches the edge, equalizes, visits, and last corrects the
// unateness.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_register_clock_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                            DB_INPUT_PORT_TYPE input_type,
                                                            DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  check_port_class(this, s_register_clock_class, input_type);
  ZEP_CHECK(atom != nullptr && node != nullptr, "gnr_node != 0 && node != 0");
  if (!atom->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  if (!iterm) return nullptr;
  if (!zep_legal_delay(ZEP_LEGALITY, atom, input_type, buried_type)) return nullptr;
  RBQ_EDGE* edge = update_rbq_only() ? find_fanin_edge_for_iterm(node, iterm, DB_CLOCK) : create_edge(DB_CLOCK);
  if (!edge) return nullptr;
  // Written without a second legality test, since the method has returned already for an illegal
  // delay.
  edge->get_delay()->set_delay_with_unateness(input_type, buried_type, atom);
  mark_inverted_clock(atom, node, input_type, iterm);
  // Filed as the node's clock fanin and not by type, unlike the clock edges that come from
  // create_clock_edge.
  if (!update_rbq_only()) wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
  // The returned pointer is the same edge, so it is dropped. The correction below runs after
  // equalization and visit; moving it up would hand both an edge with the changed unateness.
  hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_VISIT_NOW);
  // Index 0 is the reference itself and needs no comparison, and a family without unateness has
  // nothing to correct. A found edge is left alone in the update-only modes.
  if (update_rbq_only() || RBQ_DELAY::family_doesnt_support_unateness() || index <= 0) return edge;
  // A clock taken from an index whose inversion differs from index 0 flips the edge's unateness.
  const GNR_ATOM_ITERM* first = atom->get_input_term_by_type(input_type, 0);
  // With index 0 not inverted and index 1 inverted, the edge of index 1 is corrected; if both are
  // inverted or neither is, it stays as the atom's delay set it. With no term at index 0 there is
  // no reference and no correction.
  if (first && first->is_inverted() != iterm->is_inverted()) zep_correct_clock_unateness(edge->get_delay());
  return edge;
}

// The result of the delay write is ignored on purpose of the flow: an illegal delay leaves the
// edge's values alone, and the edge is still equalized and its term queued.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                             DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  RBQ_EDGE* edge = create_clock_edge(m_segment, atom, node, input_type, index);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, buried_type);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_QUEUE);
}

// Differs from create_clock_to_buried_edge only in visiting the term before it returns, so the
// walk beyond the clock input has run by the time the caller gets the edge.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_to_buried_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                       DB_INPUT_PORT_TYPE input_type,
                                                                       DB_BURIED_PORT_TYPE buried_type,
                                                                       int32_t index) {
  RBQ_EDGE* edge = create_clock_edge(m_segment, atom, node, input_type, index);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, buried_type);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_VISIT_NOW);
}

// The edge gets the DB_CLOCK type and the inverted-clock flag from create_clock_edge, but its
// number is not equalized.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                               DB_INPUT_PORT_TYPE input_type, int32_t,
                                                               int32_t index) {
  RBQ_EDGE* edge = create_clock_edge(m_segment, atom, node, input_type, index);
  if (!edge) return nullptr;
  zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_QUEUE);
}

// Here the edge keeps the input port's own type instead of DB_CLOCK, and the inverted-clock flag
// is not touched. Use create_clock_to_buried_edge where the node should be marked as clocked
// through an inversion.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_input_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                   DB_INPUT_PORT_TYPE input_type,
                                                                   DB_BURIED_PORT_TYPE buried_type,
                                                                   int32_t index) {
  ZEP_CHECK(is_clock_input_type(input_type), "is_clock_input_type(input_type)");
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, buried_type);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_QUEUE);
}

// Adds only the clock-input check; everything after it is shared with the variant that takes any
// input.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_input_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                   DB_INPUT_PORT_TYPE input_type,
                                                                   DB_OUTPUT_PORT_TYPE output_type,
                                                                   int32_t index) {
  ZEP_CHECK(is_clock_input_type(input_type), "is_clock_input_type(input_type)");
  return create_clock_input_to_output_edge_any_input(atom, node, input_type, output_type, index);
}

// Makes no check of the port type, so a caller may pass a port outside the clock-input set. An
// illegal delay still leaves an edge whose term is queued.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_input_to_output_edge_any_input(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                             DB_INPUT_PORT_TYPE input_type,
                                                                             DB_OUTPUT_PORT_TYPE output_type,
                                                                             int32_t index) {
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, output_type);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_QUEUE);
}

// Cannot forward to the any-input variant as its sibling does, because that one queues the term
// and this one has to visit it at once.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_input_to_output_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                             DB_INPUT_PORT_TYPE input_type,
                                                                             DB_OUTPUT_PORT_TYPE output_type,
                                                                             int32_t index) {
  ZEP_CHECK(is_clock_input_type(input_type), "is_clock_input_type(input_type)");
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, output_type);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_VISIT_NOW);
}

// The unnamed argument is ignored by both methods, so a plain 0 is forwarded in its place.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_input_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom,
                                                                     RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                                     int32_t, int32_t index) {
  ZEP_CHECK(is_clock_input_type(input_type), "is_clock_input_type(input_type)");
  return create_clock_input_edge_fixed_delay_any_input(delay, atom, node, input_type, 0, index);
}

// The same steps without the clock-input check; the number serves as both maximum and minimum and
// is not equalized.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_input_edge_fixed_delay_any_input(int32_t delay, GNR_ATOM_NODE* atom,
                                                                               RBQ_NODE* node,
                                                                               DB_INPUT_PORT_TYPE input_type, int32_t,
                                                                               int32_t index) {
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_QUEUE);
}

// The legality test comes first, so an illegal delay gives null without an edge. The data check
// runs only once an edge has been made, so a call that ends in null does not reach it.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_to_output_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                      DB_INPUT_PORT_TYPE input_type,
                                                                      DB_OUTPUT_PORT_TYPE output_type,
                                                                      int32_t index) {
  if (!zep_legal_delay(ZEP_LEGALITY, atom, input_type, output_type)) return nullptr;
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  edge->get_delay()->set_delay_with_unateness(input_type, output_type, atom);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_VISIT_NOW);
}

// The order is the reverse of the visiting form: the data check comes first and applies even if no
// edge results, and an illegal delay does not prevent the edge.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                            DB_INPUT_PORT_TYPE input_type,
                                                            DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, output_type);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_QUEUE);
}

// The index selects the input term but is not passed to the delay lookup, so all indexes of a port
// ask for the same port delay. The indexed form below passes it.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                            DB_INPUT_PORT_TYPE input_type,
                                                            DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, buried_type);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_QUEUE);
}

// The index is used twice, to pick the term and to pick the delay, so that two bits of one port
// can carry different delays. With index 3 both the legality test and the write ask for index 3.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_to_output_edge_indexed(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                    DB_INPUT_PORT_TYPE input_type,
                                                                    DB_OUTPUT_PORT_TYPE output_type,
                                                                    int32_t index) {
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, output_type, index);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_QUEUE);
}

// Same double use of the index as above, for a delay that ends at a buried port.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_to_buried_edge_indexed(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                    DB_INPUT_PORT_TYPE input_type,
                                                                    DB_BURIED_PORT_TYPE buried_type,
                                                                    int32_t index) {
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  write_atom_delay(ZEP_LEGALITY, atom, edge, input_type, buried_type, index);
  return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_QUEUE);
}

namespace {

// The typed data creators: the edge first, then the data check, then the delay without any
// message when it is illegal.
RBQ_EDGE* typed_data_edge(ZEP_RECURSIVE_VISITOR* visitor, MEM_SEGMENT* segment, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                          DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                          DB_INPUT_PORT_TYPE edge_type, ZEP_HAND_OFF how) {
  // The edge is typed by edge_type, while the delay below is looked up by input_type, so one
  // port's delay can sit on an edge filed under another type. The term is always the one at index
  // 0.
  RBQ_EDGE* edge = visitor->create_iterm_edge(segment, atom, node, input_type, 0, edge_type);
  if (!edge) return nullptr;
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  // Compares with the illegal value directly instead of going through zep_legal_delay, so the
  // visitor's legality settings play no part. An illegal delay leaves the edge's earlier values,
  // and the edge is still handed on.
  if (atom->get_port_delay(input_type, buried_type, true) != GNR_ILLEGAL_KVS_DELAY)
    edge->get_delay()->set_delay_with_unateness(input_type, buried_type, atom);
  return hand_term_to_walk(visitor, atom, input_type, 0, edge, true, how);
}

}  // namespace

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_to_buried_edge_typed(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                  DB_INPUT_PORT_TYPE input_type,
                                                                  DB_BURIED_PORT_TYPE buried_type,
                                                                  DB_INPUT_PORT_TYPE edge_type) {
  return typed_data_edge(this, m_segment, atom, node, input_type, buried_type, edge_type, ZEP_QUEUE);
}

// Shares every step with the queueing form and differs just in the hand-off, so a change to the
// delay handling belongs in typed_data_edge.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_to_buried_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                      DB_INPUT_PORT_TYPE input_type,
                                                                      DB_BURIED_PORT_TYPE buried_type,
                                                                      DB_INPUT_PORT_TYPE edge_type) {
  return typed_data_edge(this, m_segment, atom, node, input_type, buried_type, edge_type, ZEP_VISIT_NOW);
}

// The data check is the only restriction on the port; no atom delay is consulted, so the caller
// answers for the number being meaningful.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                              DB_INPUT_PORT_TYPE input_type, int32_t,
                                                              int32_t index) {
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_QUEUE);
}

// Takes one number and the unateness to store with it, for arcs whose polarity the caller knows;
// the plain fixed form passes no unateness.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_edge_fixed_delay_unate(int32_t delay, GNR_ATOM_NODE* atom,
                                                                    RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                                    int32_t, int32_t index, int32_t unateness) {
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  zep_write_fixed_unate_cell_delay(edge->get_delay(), delay, unateness);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_QUEUE);
}

// The maximum comes before the minimum, both in the arguments and in the call below. Both are
// plain integers, so swapped values would compile unnoticed.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_edge_fixed_min_max_delay(int32_t max_delay, int32_t min_delay,
                                                                      GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                      DB_INPUT_PORT_TYPE input_type, int32_t,
                                                                      int32_t index) {
  ZEP_CHECK(is_data_input(input_type), s_data_input_text);
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
  if (!edge) return nullptr;
  zep_write_fixed_cell_delay(edge->get_delay(), max_delay, min_delay);
  return hand_term_to_walk(this, atom, input_type, index, edge, false, ZEP_QUEUE);
}

// The caller supplies the term itself, so there is no input type and index from which
// hand_term_to_walk could fetch it again; the visit is made directly. The cell delays are zeroed
// in the update-only modes too, on the edge that was found.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_data_iterm_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                  GNR_ATOM_ITERM* data_iterm,
                                                                  DB_INPUT_PORT_TYPE edge_type) {
  RBQ_EDGE* edge = create_edge_for_iterm(m_segment, atom, node, data_iterm, edge_type);
  if (!edge) return nullptr;
  zep_write_zero_cell_delays(edge->get_delay());
  ZEP_CHECK(data_iterm != nullptr, "data_iterm != NULL");
  if (!update_rbq_only()) visit_iterm(data_iterm, edge, true);
  return edge;
}

// Works in two ways. While building, it makes one edge for the port and visits its term. In the
// update-only modes a term may have several fanin edges at the node, one for each of its uses, and
// rewrite_edges_for_all_usages goes through them. A null result in those modes does not mean that
// nothing was written.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_edges_for_all_usages(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                             DB_INPUT_PORT_TYPE input_type,
                                                             DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  if (!zep_legal_delay(ZEP_LEGALITY, atom, input_type, buried_type)) return nullptr;
  if (!update_rbq_only()) {
    RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
    if (!edge) return nullptr;
    ZEP_CHECK(is_data_input(input_type), s_data_input_text);
    edge->get_delay()->set_delay_with_unateness(input_type, buried_type, atom);
    return hand_term_to_walk(this, atom, input_type, index, edge, true, ZEP_VISIT_NOW);
  }

  // The lambda holds its captures by reference, which works because the callee calls it before
  // returning and does not store it.
  return rewrite_edges_for_all_usages(atom, node, input_type, index, [&](RBQ_EDGE* edge, DB_INPUT_PORT_TYPE usage) {
    edge->get_delay()->set_delay_with_unateness(usage, buried_type, atom);
  });
}

// Refreshes the delays of a term's existing edges through the caller's writer and does no walk. It
// returns the edge when the term has exactly one usage, and null in all other cases, including the
// one where several edges were rewritten.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::rewrite_edges_for_all_usages(
    GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type, int32_t index,
    const std::function<void(RBQ_EDGE*, DB_INPUT_PORT_TYPE)>& write) {
  if (!atom->implements(input_type)) return nullptr;
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  if (!iterm) return nullptr;
  const std::vector<DB_INPUT_PORT_TYPE>& usages = iterm->get_usages();
  // With a single usage the writer gets input_type, not the entry from the list. Equalization is
  // called directly here, since there is no hand-off to do it. An empty list skips this branch,
  // runs no loop turn and gives null.
  if (usages.size() == 1) {
    RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_type, index, input_type);
    if (!edge) return nullptr;
    write(edge, input_type);
    equalize_clock_edge_delays_for_iterm(iterm, edge);
    return edge;
  }
  // Several usages: each usage but 0, in order, rewrites one of the term's fanin edges of the
  // node, taken from the last to the first.
  ZEP_EDGE_VECTOR edges;
  collect_fanin_edges_for_iterm(node, iterm, edges);
  // Counts the edges not yet used. With usages {0, 5, 9} and two edges, 0 is skipped, 5 rewrites
  // edge 1 and 9 rewrites edge 0.
  size_t remaining = edges.size();
  for (DB_INPUT_PORT_TYPE usage : usages) {
    // Must come before an edge is taken, or usage 0 would use one up and shift the pairing of all
    // later usages.
    if (static_cast<int32_t>(usage) == 0) continue;
    // With more usages than edges the rest are dropped. The test also keeps the unsigned counter
    // from wrapping below zero.
    if (remaining == 0) break;
    // The counter drops before the null test, so an empty slot uses up its usage as well and the
    // later pairs stay aligned.
    RBQ_EDGE* edge = edges[--remaining];
    if (!edge) continue;
    write(edge, usage);
    equalize_clock_edge_delays_for_iterm(iterm, edge);
  }
  return nullptr;
}

// ======== Creators between two nodes of the atom ========

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_input_to_output_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                   RBQ_NODE* dst_node, DB_INPUT_PORT_TYPE input_type,
                                                                   DB_OUTPUT_PORT_TYPE output_type) {
  // Tested before the nodes are connected, so an illegal delay leaves the graph unchanged instead
  // of adding an edge with only a start value.
  if (!zep_legal_delay(ZEP_LEGALITY, atom, input_type, output_type)) return nullptr;
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, input_type);
  // The edge can be null only in the update-only modes, when the two nodes are not joined; for a
  // new edge this replaces the start value.
  if (edge) edge->get_delay()->set_delay_with_unateness(input_type, output_type, atom);
  return edge;
}

// The input type both types the edge and selects the delay, so the two cannot differ here as they
// can in the creators that start at a buried port.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_input_to_buried_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                   RBQ_NODE* dst_node, DB_INPUT_PORT_TYPE input_type,
                                                                   DB_BURIED_PORT_TYPE buried_type) {
  if (!zep_legal_delay(ZEP_LEGALITY, atom, input_type, buried_type)) return nullptr;
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, input_type);
  if (edge) edge->get_delay()->set_delay_with_unateness(input_type, buried_type, atom);
  return edge;
}

// A buried port has no input type of its own, so the caller names the type under which the edge is
// created and filed.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_buried_to_output_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                    RBQ_NODE* dst_node, DB_BURIED_PORT_TYPE buried_type,
                                                                    DB_OUTPUT_PORT_TYPE output_type,
                                                                    DB_INPUT_PORT_TYPE edge_type) {
  if (!zep_legal_delay(ZEP_LEGALITY, atom, buried_type, output_type)) return nullptr;
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, edge_type);
  if (edge) edge->get_delay()->set_delay_with_unateness(buried_type, output_type, atom);
  return edge;
}

// Both ends are buried ports, and their order matters: the delay is looked up from the first to
// the second, matching the direction from src_node to dst_node.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_buried_to_buried_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                    RBQ_NODE* dst_node,
                                                                    DB_BURIED_PORT_TYPE src_buried_type,
                                                                    DB_BURIED_PORT_TYPE dst_buried_type,
                                                                    DB_INPUT_PORT_TYPE edge_type) {
  if (!zep_legal_delay(ZEP_LEGALITY, atom, src_buried_type, dst_buried_type)) return nullptr;
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, edge_type);
  if (edge) edge->get_delay()->set_delay_with_unateness(src_buried_type, dst_buried_type, atom);
  return edge;
}

// The fixed-delay creators between nodes write nothing when the update-only modes find no edge.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_input_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                               RBQ_NODE* dst_node, DB_INPUT_PORT_TYPE input_type,
                                                               int32_t) {
  // No legality test comes first, because the number is the caller's and nothing is looked up in
  // the atom.
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, input_type);
  if (edge) zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return edge;
}

// The two buried types are unnamed and have no effect; only the nodes, the edge type and the delay
// decide the result.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_buried_to_buried_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom,
                                                                          RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                                          DB_BURIED_PORT_TYPE, DB_BURIED_PORT_TYPE,
                                                                          DB_INPUT_PORT_TYPE edge_type) {
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, edge_type);
  if (edge) zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return edge;
}

// As in the form between buried ports, the port types are ignored, so a wrong one passed here goes
// unnoticed.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_buried_to_output_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom,
                                                                          RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                                          DB_BURIED_PORT_TYPE, DB_OUTPUT_PORT_TYPE,
                                                                          DB_INPUT_PORT_TYPE edge_type) {
  RBQ_EDGE* edge = connect_nodes_with_delay(atom, src_node, dst_node, edge_type);
  if (edge) zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return edge;
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_buried_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                    RBQ_NODE* dst_node,
                                                                    DB_BURIED_PORT_TYPE src_buried_type,
                                                                    DB_BURIED_PORT_TYPE dst_buried_type) {
  // Used below without a null test: outside the update-only modes an edge is created, and inside
  // them the primitive checks that it was found.
  RBQ_EDGE* edge = create_clock_edge_between_nodes(m_segment, atom, src_node, dst_node);
  write_atom_delay(ZEP_LEGALITY, atom, edge, src_buried_type, dst_buried_type);
  // Equalization goes by the source buried port, as there is no input term to go by, and it runs
  // even if the delay was illegal and left as it was.
  equalize_buried_clock_edge_delays(src_buried_type, edge, atom);
  return edge;
}

// Checks that the source is a clock port of this atom, then writes the number as given, without
// equalizing it.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_buried_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom,
                                                                      RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                                                      DB_BURIED_PORT_TYPE src_buried_type) {
  ZEP_CHECK(is_clock_buried_port_type(src_buried_type, atom), "is_clock_buried_port_type(src_buried_type, gnr_node)");
  RBQ_EDGE* edge = create_clock_edge_between_nodes(m_segment, atom, src_node, dst_node);
  zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return edge;
}

namespace {

// The checks of the clock creators from a buried port to an output.
void check_clock_buried_to_output(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom,
                                  DB_BURIED_PORT_TYPE src_buried_type, DB_OUTPUT_PORT_TYPE output_type) {
  // A null atom is handled by this call, which then judges the port by the general rule; the next
  // check is the one that reports the null.
  ZEP_CHECK(visitor->is_clock_buried_port_type(src_buried_type, atom),
                   "is_clock_buried_port_type(src_buried_type, gnr_node)");
  // The output check needs the atom; without one the edge primitive reports it.
  ZEP_CHECK(atom != nullptr, "gnr_node != NULL && src_rbq_node != NULL && dst_rbq_node != NULL");
  // The common case ends here, so the name lookups and the string are needed only for an output
  // the atom does not have.
  if (atom->implements(output_type)) return;
  // "Error: %s, is not valid output port for %s."
  std::string text = "Error: ";
  text.append(OWQ_TRANSLATOR::get_debug_string_name(output_type))
      .append(", is not valid output port for ")
      .append(OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type()))
      .append(".");
  ZEP_INTERNAL_ERROR(text.c_str());
}

}  // namespace

// Runs the port checks before it connects anything. After that an illegal delay does not undo the
// edge, which keeps its earlier values and is still equalized.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_buried_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                    RBQ_NODE* dst_node,
                                                                    DB_BURIED_PORT_TYPE src_buried_type,
                                                                    DB_OUTPUT_PORT_TYPE output_type) {
  check_clock_buried_to_output(this, atom, src_buried_type, output_type);
  // The edge starts at a buried port and ends at an output, so it is given the limit value 9662,
  // which lies above all input types. has_port_bit answers false for it, so such an edge's type
  // does not count as a clock or clear input.
  RBQ_EDGE* edge = connect_rbq_nodes_with_delay(m_segment, atom, src_node, dst_node, DB_MAX_INPUT_PORT_TYPE);
  write_atom_delay(ZEP_LEGALITY, atom, edge, src_buried_type, output_type);
  equalize_buried_clock_edge_delays(src_buried_type, edge, atom);
  return edge;
}

// Makes the same checks and the same kind of edge as the looked-up form, but neither the legality
// rule nor the equalization touches the number.
RBQ_EDGE* ZEP_RECURSIVE_VISITOR::create_clock_buried_to_output_edge_fixed_delay(int32_t delay, GNR_ATOM_NODE* atom,
                                                                                RBQ_NODE* src_node,
                                                                                RBQ_NODE* dst_node,
                                                                                DB_BURIED_PORT_TYPE src_buried_type,
                                                                                DB_OUTPUT_PORT_TYPE output_type) {
  check_clock_buried_to_output(this, atom, src_buried_type, output_type);
  RBQ_EDGE* edge = connect_rbq_nodes_with_delay(m_segment, atom, src_node, dst_node, DB_MAX_INPUT_PORT_TYPE);
  zep_write_fixed_cell_delay(edge->get_delay(), delay, delay);
  return edge;
}
