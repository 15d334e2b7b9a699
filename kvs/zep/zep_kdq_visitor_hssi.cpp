// Shared block handlers of the transceiver atoms written with the KDQ family: the PCS, PMA,
// clock management unit, PCI Express hard IP, clock divider, transceiver PLL, calibration block
// and reference-clock divider. Every one builds the whole atom the first time one of its output
// terms is visited, through one body (ZEP_HSSI_BLOCK): entry checks, the build question, the
// block's parameters, every connected output term by the block's output map, every driven input
// term by its input map, and the hand-over of the waiting edge to the visited term's node, which
// must exist. A block states only what it adds to that body: its parameters, its clock outputs,
// its special inputs and how its register inputs are clocked.
#include <cmath>
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "jov_big/jov_big.h"
#include "kvs_rbq/rbq_auto_constraint_info_export.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"
#include "zep_recursive_visitor_model_arcs.h"

// The type of a transceiver clock divider (enum 92), read only for its value.
enum GNR_CLOCK_DIVIDER_TYPE_ENUM : uint32_t {};

namespace {

// The two end-of-enum values serve as "none" markers. A port map that returns them steers
// build_output and build_input away from the register path, so a map must set both outputs even
// for a term it doesn't know.
constexpr auto ZEP_NO_REGISTER = DB_MAX_BURIED_PORT_TYPE;
constexpr auto ZEP_NO_CLOCK = DB_MAX_INPUT_PORT_TYPE;
// The auto-constraint records of an asynchronous transceiver term.
constexpr uint32_t ZEP_ASYNC_RECORD_KINDS[2] = {3, 4};
// Paired by index with the kinds above: kind 3 is recorded with 20000 and kind 4 with 0. Keep both
// arrays the same length as the loop in add_async_records, which runs over two entries.
constexpr int32_t ZEP_ASYNC_RECORD_VALUES[2] = {20000, 0};

// Port types are kept as plain integers in the tables below. These three helpers turn them back
// into the enum a call expects, with no range check, so the number must be right at its source.
DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The block body

ZEP_HSSI_BLOCK::ZEP_HSSI_BLOCK(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                               RBQ_EDGE* waiting_edge, const char* hand_over_format)
    : m_visitor(visitor), m_atom(atom), m_oterm(original_oterm), m_edge(waiting_edge),
      m_hand_over_format(hand_over_format) {}

ZEP_HSSI_BLOCK::~ZEP_HSSI_BLOCK() = default;

// The build question is asked about the visited term's node. When the answer is no, nothing is
// built and the hand-over relies on a node that is already in the netlist. When it is yes, the
// node must be among those build_block makes.
void ZEP_HSSI_BLOCK::run() {
  check_entry();
  if (m_visitor.should_build_node(node_of(m_oterm), nullptr)) build_block();
  hand_over();
}

// These checks come first because the build question already looks the visited term up in the
// netlist, and the later steps use the atom without testing it again.
void ZEP_HSSI_BLOCK::check_entry() {
  ZEP_CHECK(m_atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(m_oterm != NULL, "original_oterm != NULL");
  ZEP_CHECK(m_visitor.get_netlist() != NULL, "m_netlist != NULL");
}

// The parameters must be read before any term is built: derived blocks pick their clock input and
// their modes there, and their maps and term handlers use the stored members.
void ZEP_HSSI_BLOCK::build_block() {
  read_parameters();
  build_terms();
}

// Outputs are built before inputs. An input whose result term is a connected output therefore
// usually finds that term's node in place and only adds its own edges to it. In the PCS blocks
// this order also gives the clock output the first chance at the doubled clock.
void ZEP_HSSI_BLOCK::build_terms() {
  for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (zep_is_connected(oterm)) build_output(oterm);
  }
  // Blocks that override builds_inputs to return false end here, so their input map and input
  // handlers are not reached from this walk.
  if (!builds_inputs()) return;
  for (auto it = m_atom->begin_iterm(); it != m_atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    // The source test is a precondition of the handlers below: the TX PMA, for one, follows the
    // input's source to the atom that drives it without testing for null.
    if (iterm != nullptr && zep_is_connected(iterm) && iterm->get_source() != nullptr) build_input(iterm);
  }
}

// The map's two answers choose one of three paths. In the RX PCS, output 418 maps to register 116
// with a clock and becomes a register; output 100 maps to 143 without a clock and is asynchronous;
// an output that is not in the table has no register type and is plain.
void ZEP_HSSI_BLOCK::build_output(GNR_ATOM_OTERM* oterm) {
  DB_BURIED_PORT_TYPE b = ZEP_NO_REGISTER;
  DB_INPUT_PORT_TYPE ck = ZEP_NO_CLOCK;
  output_map(oterm, b, ck);
  if (b == ZEP_NO_REGISTER) return plain_output(oterm);
  if (ck == ZEP_NO_CLOCK) return async_output(oterm);
  registered_output(oterm, b, ck);
}

// The tests run from the most special case to the general one. special_input sees the term before
// the map does, so clock inputs that carry records are taken out early. mapped_special_input comes
// after the map because it needs the result term and its node. What is left is asynchronous
// without a clock and a register with one.
void ZEP_HSSI_BLOCK::build_input(GNR_ATOM_ITERM* iterm) {
  if (special_input(iterm)) return;
  ZEP_HSSI_INPUT input{iterm, iterm->get_any_usage_as(), iterm->get_index(), ZEP_NO_REGISTER, ZEP_NO_CLOCK,
                       nullptr, nullptr};
  input_map(iterm, input.b, input.ck, input.r);
  // No result term means that the map doesn't list this input. Such an input gets a node only at
  // the boundary of a block that has one set.
  if (input.r == nullptr) return unmapped_input(iterm);
  // This is read before any handler runs, so a null value means that the result term had no node
  // when this input was reached. Handlers use it to tell the first input of a shared result term
  // from the later ones.
  input.existing = node_of(input.r);
  if (mapped_special_input(input)) return;
  if (input.ck == ZEP_NO_CLOCK) return async_input(input);
  // A row with a clock but no register type would be a contradiction: the clock and data edges
  // made for a register input both need the register type.
  ZEP_CHECK(input.b != ZEP_NO_REGISTER, "reg_type != ::DB_MAX_BURIED_PORT_TYPE");
  register_input(input);
}

// The steps common to registered outputs: node, micro delays, cell delays on the fanout edges,
// clock edge. Blocks that pick their clock from parameters override clock_registered_output and
// keep the other steps as they are.
void ZEP_HSSI_BLOCK::registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) {
  RBQ_NODE* node = m_visitor.get_or_create_reg_node_for_oterm(oterm, nullptr);
  // The micro delays are looked up by the type output_micro_type returns, which need not be the
  // register type itself. The cell delays on the next line use the real register type.
  m_visitor.set_register_micro_delays(output_micro_type(b, ck), node, m_atom, false);
  m_visitor.set_cell_delay_on_fanout_edges(node, b, oterm->get_any_usage_as(), m_atom, -1);
  clock_registered_output(node, b, ck);
}

// By default the clock is the one the port map gave. The PCS blocks ignore that argument and use
// the clock input they chose from their parameters.
void ZEP_HSSI_BLOCK::clock_registered_output(RBQ_NODE* node, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) {
  m_visitor.create_clock_to_buried_edge(m_atom, node, ck, b, 0);
}

void ZEP_HSSI_BLOCK::plain_output(GNR_ATOM_OTERM* oterm) { plain_output_node(oterm); }

namespace {

bool listed(std::span<const int32_t> types, int32_t type) {
  for (int32_t t : types) {
    if (t == type) return true;
  }
  return false;
}

}  // namespace

// Returns the node so that derived blocks can add edges and clock records to it. Without a
// boundary the result is a combinational node. With one, an output becomes an IO node with
// asynchronous records only if it is in neither exception list and zep_oterm_feeds_non_hssi holds
// for it.
RBQ_NODE* ZEP_HSSI_BLOCK::plain_output_node(GNR_ATOM_OTERM* oterm) {
  const int32_t u = oterm->get_any_usage_as();
  if (m_boundary == nullptr || listed(m_boundary->special_outputs, u) ||
      listed(m_boundary->plain_outputs_without_io_node, u) || !zep_oterm_feeds_non_hssi(oterm)) {
    return m_visitor.get_or_create_comb_node_for_oterm(oterm);
  }
  RBQ_NODE* node = m_visitor.get_or_create_io_node(oterm);
  // check_rule is used here, not ZEP_CHECK, so the error names the boundary's own report file. The
  // first branch has already dealt with a null boundary.
  check_rule(node != NULL, "async_out_node != NULL");
  add_async_records(node, false);
  return node;
}

// The default is the reverse of plain_output_node: without a boundary an asynchronous output is an
// IO node with records. A boundary narrows this, and an output for which zep_oterm_feeds_non_hssi
// is false falls back to a combinational node with no records.
void ZEP_HSSI_BLOCK::async_output(GNR_ATOM_OTERM* oterm) {
  if (m_boundary != nullptr && !zep_oterm_feeds_non_hssi(oterm)) {
    m_visitor.get_or_create_comb_node_for_oterm(oterm);
    return;
  }
  RBQ_NODE* node = m_visitor.get_or_create_io_node(oterm);
  ZEP_CHECK(node != NULL, "async_out_node != NULL");
  add_async_records(node, false);
}

// Gives an input that has no result term a node of its own to end on, so that the path into the
// block can be seen. This is done only with a boundary, for inputs that are not in its exception
// list and whose source zep_iterm_source_is_non_hssi accepts.
void ZEP_HSSI_BLOCK::unmapped_input(GNR_ATOM_ITERM* iterm) {
  const DB_INPUT_PORT_TYPE u = iterm->get_any_usage_as();
  if (m_boundary == nullptr || listed(m_boundary->inputs_without_observable_node, u) ||
      !zep_iterm_source_is_non_hssi(iterm)) {
    return;
  }
  const int32_t index = iterm->get_index();
  // The name is built from the port name and the bit, so the bits of one bus get different nodes:
  // port "abc" at index 3 gives OBSERVABLE_abc_3.
  const std::string name = zep_format("OBSERVABLE_%s_%d", iterm->get_wysiwyg_port_name(), index);
  RBQ_NODE* node = m_visitor.create_io_port_nodes(m_atom, m_atom->get_instance_name(), name.c_str(), false, true);
  check_rule(node != NULL, "buried_input_node != NULL");
  // An update-only run adds no records here, so the remove-and-add path of add_async_records is
  // not used for these nodes.
  if (!m_visitor.update_rbq_only()) add_async_records(node, true);
  // There is no map row to take a register type from, so 144 is given directly. It is the type
  // that most unclocked input rows in the tables below carry.
  m_visitor.create_data_edge_fixed_delay(0, m_atom, node, u, static_cast<DB_BURIED_PORT_TYPE>(144), index);
}

void ZEP_HSSI_BLOCK::check_rule(bool condition, const char* text, std::source_location where) const {
  // The boundary is read as soon as the condition fails, so this may be called only where
  // m_boundary is known to be set. The reported file comes from the boundary and the line from the
  // source location passed in.
  if (!condition) MSG_INTERNAL_ERROR::report(text, "ZEP", m_boundary->report_file, static_cast<int>(where.line()));
}

// An asynchronous input becomes a zero-delay data edge to its result term's node. If the boundary
// asks for the test, an input whose source is not outside the transceiver blocks gets neither node
// nor edge.
void ZEP_HSSI_BLOCK::async_input(const ZEP_HSSI_INPUT& input) {
  if (m_boundary != nullptr && m_boundary->async_inputs_tested && !zep_iterm_source_is_non_hssi(input.iterm)) return;
  RBQ_NODE* node = input.existing;
  // Records are added only along with a new node. In the RX PCS, inputs 473 and 3020 both map to
  // result 956: whichever comes second finds the node, adds its own data edge and leaves the
  // records alone, so they are not made twice.
  if (node == nullptr) {
    node = m_visitor.get_or_create_io_node(input.r);
    zep_check_at(node != NULL, async_input_text(), std::source_location::current());
    add_async_records(node, true);
  }
  m_visitor.create_data_edge_fixed_delay(0, m_atom, node, input.u, input.b, input.i);
}

// Adds both record kinds for a node, keyed by the atom's id. as_edge is true for inputs and false
// for outputs. It selects the call that adds the record and also which of the two id positions
// holds the node when a record is removed.
void ZEP_HSSI_BLOCK::add_async_records(RBQ_NODE* node, bool as_edge) {
  RBQ_AUTO_CONSTRAINT_INFO_MGR* store = m_visitor.get_netlist()->get_auto_constraint_info_mgr();
  const uint32_t key = m_atom->get_id();
  const int32_t id = static_cast<int32_t>(node->get_id());
  for (size_t k = 0; k < 2; ++k) {
    // An update-only run replaces the records an earlier run made, so that each appears once.
    if (m_visitor.update_rbq_only()) {
      // The node id goes into the second position for an edge record and the first for a node
      // record, with 0 in the other. This must match how the record was added, or the removal
      // would miss it and the add below would make a second one.
      RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_info(store, key, ZEP_ASYNC_RECORD_KINDS[k], as_edge ? 0 : id,
                                                as_edge ? id : 0);
    }
    if (as_edge) {
      m_visitor.add_auto_constraint_info_for_node_as_edge(node, ZEP_ASYNC_RECORD_KINDS[k], async_record_value(k), key);
    } else {
      m_visitor.add_auto_constraint_info_for_node(node, ZEP_ASYNC_RECORD_KINDS[k], async_record_value(k), key);
    }
  }
}

// The values go through this method and not straight from the table, so that a block can supply
// its own pair.
int32_t ZEP_HSSI_BLOCK::async_record_value(size_t k) const { return ZEP_ASYNC_RECORD_VALUES[k]; }

// Connects the edge that caused the visit to the node of the visited term. Without a waiting edge
// there is nothing to connect, and the node is then not required to exist.
void ZEP_HSSI_BLOCK::hand_over() {
  if (m_edge == nullptr) return;
  RBQ_NODE* node = node_of(m_oterm);
  if (node == nullptr) {
    // The block's format string must take a string and then an integer: the port type name and the
    // index. A format with other arguments would break the message just when it is needed.
    const std::string text = zep_format(m_hand_over_format, m_atom->get_oport_type_name(m_oterm->get_any_usage_as()),
                                        m_oterm->get_index());
    zep_debug("%s", text.c_str());
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  // The node was found through the visited term, so it must point back to that term. A mismatch
  // means that the netlist's two directions disagree, and wiring the edge would attach it to the
  // wrong output.
  ZEP_CHECK(node->get_oterm() == m_oterm, "oterm_node->get_oterm() == original_oterm");
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(m_edge, node);
}

// A null result means that the term has no node yet; build_input and hand_over both depend on that
// meaning.
RBQ_NODE* ZEP_HSSI_BLOCK::node_of(const GNR_ATOM_OTERM* oterm) const {
  return m_visitor.get_netlist()->get_rbq_node_from_oterm(oterm);
}

// An edge may exist before its source is known and then holds RBQ_NO_ID. Testing the id first
// keeps get_src_node from being asked for a node that isn't there, and callers see null in both
// cases.
RBQ_NODE* ZEP_HSSI_BLOCK::source_node_of(const RBQ_EDGE* edge) const {
  if (edge == nullptr || edge->get_src_node_id() == RBQ_NO_ID) return nullptr;
  return edge->get_src_node();
}

// Returns null when the atom has no such input term. A caller that must tell a missing term from
// an undriven one has to look the term up itself, as double_clock does.
GNR_ATOM_OTERM* ZEP_HSSI_BLOCK::source_of_input(DB_INPUT_PORT_TYPE type, int32_t index) const {
  const GNR_ATOM_ITERM* iterm = m_atom->get_input_term_by_type(type, index);
  return iterm != nullptr ? iterm->get_source() : nullptr;
}

// The last step for every clock record made in these blocks. The caller fills in the source and
// the factors; the atom id and the duty cycle are set here, so values a caller put there would be
// overwritten.
void ZEP_HSSI_BLOCK::give_clock(RBQ_NODE* node, RBQ_PLL_CLOCK_INFO& info) const {
  // Every generated clock scales its reference period: a zero factor has no meaning.
  ZEP_CHECK(info.multiply_period_by != 0, "multiply_period_by != 0");
  // Both factors are tested because they can come straight from atom parameters. A clock divider
  // whose divide_by is 0 gets the product 0 as its multiplier and stops at the check above.
  ZEP_CHECK(info.divide_period_by != 0, "divide_period_by != 0");
  info.m_atom_id = static_cast<int32_t>(m_atom->get_id());
  // A duty cycle of 50/100: the generated clock is high for half its period, whatever the duty
  // cycle of its source.
  info.duty_cycle = BIG_FRACTION(50, 100);
  m_visitor.set_pll_clock_info(node, info);
}

// Describes a clock relative to the output term that drives it. The factors apply to the period,
// not the frequency: multiply 2 and divide 1 turn a 4 ns source into an 8 ns clock.
void ZEP_HSSI_BLOCK::give_linked_clock(RBQ_NODE* node, GNR_ATOM_OTERM* source, int32_t multiply, int32_t divide,
                                       uint8_t flag) const {
  RBQ_PLL_CLOCK_INFO info;
  info.link_to_source_oterm(source);
  info.multiply_period_by = multiply;
  info.divide_period_by = divide;
  info.clock_flag = flag;
  give_clock(node, info);
}

// Describes a clock relative to an incoming edge and not to a source term. No period is stored
// with the edge; only the multiplier is given, and the divisor is fixed at 1.
void ZEP_HSSI_BLOCK::give_forwarded_clock(RBQ_NODE* node, RBQ_EDGE* edge, int32_t multiply, uint8_t flag) const {
  // Without the edge from the clock input there is nothing to forward.
  if (edge == nullptr) return;
  RBQ_PLL_CLOCK_INFO info;
  info.add_in_clk_without_period(edge);
  info.multiply_period_by = multiply;
  info.divide_period_by = 1;
  info.clock_flag = flag;
  give_clock(node, info);
}

// ---------------------------------------------------------------------------------------------
// Parameters

bool ZEP_HSSI_BLOCK::bool_parameter(unsigned id, const char* missing) const {
  // A null text marks the parameter as optional: when it can't be read the result is false without
  // an error. With a text the same case is an internal error. A missing interface counts as a
  // parameter that was not found.
  bool value = false;
  WUH_INTERFACE* wuh = wuh_current_interface();
  const bool found = wuh != nullptr && wuh->get_bool_data(m_atom, id, &value);
  if (!found && missing != nullptr) ZEP_INTERNAL_ERROR(missing);
  return found && value;
}

uint32_t ZEP_HSSI_BLOCK::uint_parameter(unsigned id, const char* missing) const {
  unsigned value = 0;
  WUH_INTERFACE* wuh = wuh_current_interface();
  const bool found = wuh != nullptr && wuh->get_uint_data(m_atom, id, &value);
  if (!found && missing != nullptr) ZEP_INTERNAL_ERROR(missing);
  // An optional parameter that is missing reads as 0. Where the value is used as a period factor,
  // that 0 is then stopped by give_clock.
  return found ? value : 0;
}

int32_t ZEP_HSSI_BLOCK::int_parameter(unsigned id, const char* missing) const {
  int value = 0;
  WUH_INTERFACE* wuh = wuh_current_interface();
  const bool found = wuh != nullptr && wuh->get_int_data(m_atom, id, &value);
  if (!found && missing != nullptr) ZEP_INTERNAL_ERROR(missing);
  return found ? value : 0;
}

// ---------------------------------------------------------------------------------------------
// PCS blocks

namespace {

// The parameters both PCS blocks read (their wording as each reads them).
constexpr const char* ZEP_PH_FIFO_REG_MODE_TEXT = "Failed to get ph_fifo_reg_mode parameter";
constexpr const char* ZEP_DOUBLE_DATA_MODE_TEXT = "Failed to get use_double_data_mode parameter";
constexpr const char* ZEP_CHANNEL_BONDING_TEXT = "Failed to get channel_bonding parameter";

// The body of both PCS blocks: the doubled clock (at most one per call), the core-clocked reset
// register of input 473, and the parameters both read.
class ZEP_HSSI_PCS : public ZEP_HSSI_BLOCK {
 public:
  using ZEP_HSSI_BLOCK::ZEP_HSSI_BLOCK;

 protected:
  // The parameters are read in two steps so that each PCS block reads its own clock select between
  // them. The order decides which error is reported first when several parameters are missing.
  void read_common_parameters() {
    m_ph_fifo_reg_mode = bool_parameter(375, ZEP_PH_FIFO_REG_MODE_TEXT);
  }
  void read_double_data_and_bonding() {
    m_double_data = bool_parameter(57, ZEP_DOUBLE_DATA_MODE_TEXT);
    // Any bonding value other than 0 counts as bonded; the kinds of bonding are not told apart
    // here.
    m_bonded = enum_parameter<GNR_CDR_CHANNEL_BONDING_ENUM>(63, ZEP_CHANNEL_BONDING_TEXT) != 0;
  }

  // The doubled clock for edge E built from clock input X: on the node that drives E.
  void double_clock(RBQ_EDGE* e, DB_INPUT_PORT_TYPE x) {
    // m_doubled limits this to one clock per block object. An update-only run makes no clock
    // records, so it leaves before setting the flag.
    if (m_doubled || !m_double_data || visitor().update_rbq_only()) return;
    RBQ_NODE* s = source_node_of(e);
    GNR_ATOM_OTERM* t_source = source_of_input(x, 0);
    const GNR_ATOM_ITERM* t = atom()->get_input_term_by_type(x, 0);
    // Nothing is marked as done when the input term or the edge's source node is missing, so a
    // later edge in the same block can still make the doubled clock.
    if (t == nullptr || s == nullptr) return;
    // What is doubled is the period. With factors 2 and 1, a 5 ns clock on the driver of input X
    // gives a 10 ns clock on the edge's source node.
    give_linked_clock(s, t_source, 2, 1, 1);
    m_doubled = true;
  }

  // A clock output: its node, the edge from clock input X (visiting the source), the doubled
  // clock and, in a full build, the forwarded clock over the edge.
  void clock_output(GNR_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE x, bool visit, bool may_double) {
    // visit is passed as true where the doubled clock may be needed: double_clock puts its record
    // on the edge's source node, and visiting is what brings that node into being.
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    const DB_OUTPUT_PORT_TYPE u = oterm->get_any_usage_as();
    RBQ_EDGE* e = visit ? visitor().create_clock_input_to_output_edge_and_visit(atom(), node, x, u, 0)
                        : visitor().create_clock_input_to_output_edge(atom(), node, x, u, 0);
    if (may_double) double_clock(e, x);
    // The output node gets a clock with the same period as the one arriving over the edge,
    // multiplier 1. If no edge was made, give_forwarded_clock does nothing.
    if (!visitor().update_rbq_only()) give_forwarded_clock(node, e, 1, 0);
  }

  // Input 473 while the core clock is used and the channel is bonded: a zero-delay reset of a
  // register on the result term, clocked from the core clock with zero delay and with micro
  // delays from the core clock's period.
  bool core_clocked_reset(const ZEP_HSSI_INPUT& input, bool core_clock) {
    // False sends the input on to the normal path, where the map gives 473 no clock, so it is
    // treated as asynchronous. True means that it has been dealt with here.
    if (input.u != 473 || !core_clock || !m_bonded) return false;
    RBQ_NODE* node = nullptr;
    if (input.existing == nullptr) {
      node = visitor().get_or_create_reg_node_for_oterm(input.r, nullptr);
      double period_ps = 0;
      BIG_FREQUENCY frequency;
      visitor().get_hssi_pcs_core_clock_source(atom(), period_ps, frequency);
      // Half the period, rounded up to whole picoseconds. A period of 5000 gives 2500 +
      // 0.499999985, which rounds to 2500; a period of 5001 gives 2500.5 + 0.499999985, which
      // rounds to 2501.
      node->set_micro_delay(1, static_cast<int32_t>(std::lround(period_ps * 0.5 + 0.499999985)));
      node->set_micro_delay(2, 0);
      visitor().create_clock_edge_fixed_delay(0, atom(), node, DB_CORE_CLK, input.b, 0);
    } else if (input.existing->is_reg()) {
      // A register that already exists keeps its micro delays and clock edge and gets just the
      // clear edge below. If the existing node is not a register, node stays null and no edge is
      // made, but the input still counts as handled.
      node = input.existing;
    }
    if (node != nullptr) visitor().create_clear_edge_fixed_delay(0, atom(), node, input.u, input.b, input.i);
    return true;
  }

  bool m_ph_fifo_reg_mode = false;
  bool m_double_data = false;
  bool m_bonded = false;
  bool m_doubled = false;
};

// Transmit side of the PCS. One write clock is chosen from the parameters, either the core clock
// or the selected reference clock, and clocks the registered outputs and the register inputs
// alike. The clock column of the port map then says only that a term is clocked, not by what.
class ZEP_HSSI_TX_PCS : public ZEP_HSSI_PCS {
 public:
  ZEP_HSSI_TX_PCS(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_PCS(v, a, o, e, "ERROR: Unsupported TX PCS output type %s[%d]") {}

 private:
  void read_parameters() override {
    m_core_write_clock = enum_parameter<GNR_CDR_WR_CLK_MUX_SELECT_ENUM>(50, "Failed to get wr_clk_mux_select parameter") == 1;
    read_common_parameters();
    const uint32_t refclk_select = enum_parameter<GNR_CDR_REFCLK_SELECT_ENUM>(49, "Failed to get refclk_select");
    read_double_data_and_bonding();
    // Selections 1 and 2 lead to the same reference input; any value above 2 is an internal error.
    switch (refclk_select) {
      case 0: m_refclk = DB_LOCAL_REF_CLK; break;
      case 1: case 2: m_refclk = DB_REF_CLK; break;
      default: ZEP_INTERNAL_ERROR("Unknown refclk_select value for HSSI_TX_PCS");
    }
    // This must follow the switch, since it copies m_refclk. The reference clock is kept
    // separately because the clock output uses it even when the core clock writes.
    m_write_clock = m_core_write_clock ? DB_CORE_CLK : m_refclk;
  }
  void output_map(GNR_ATOM_OTERM* o, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().get_hssi_tx_pcs_oterm_register_type(o, b, ck);
  }
  void input_map(GNR_ATOM_ITERM* i, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) override {
    visitor().get_hssi_tx_pcs_iterm_register_type(i, b, ck, r);
  }
  // The clock from the map is dropped in favour of the write clock: outputs 386 and 387 are listed
  // with the core clock but follow m_write_clock.
  void clock_registered_output(RBQ_NODE* node, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE) override {
    visitor().create_clock_to_buried_edge(atom(), node, m_write_clock, b, 0);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    const int32_t u = oterm->get_any_usage_as();
    // The clock output is built from the reference clock and not from the write clock. It visits
    // the source and may place the doubled clock.
    if (u == DB_CLOCK_OUT) return clock_output(oterm, m_refclk, true, true);
    // Output 848 is always clocked from the local reference clock, and never doubled.
    if (u == 848) return clock_output(oterm, DB_LOCAL_REF_CLK, false, false);
    ZEP_HSSI_BLOCK::plain_output(oterm);
  }
  // Input 473 is taken as a clocked reset only while the core clock writes; otherwise the base
  // class treats it as asynchronous.
  bool mapped_special_input(const ZEP_HSSI_INPUT& input) override {
    return core_clocked_reset(input, m_core_write_clock);
  }
  const char* async_input_text() const override { return "output_node != NULL"; }
  void register_input(const ZEP_HSSI_INPUT& input) override {
    // Micro delay type 129 needs both the register mode and the phase compensation FIFO register
    // type; every other combination uses 28.
    const DB_BURIED_PORT_TYPE m = m_ph_fifo_reg_mode && input.b == DB_PHASE_COMP_FIFO ? buried(129) : buried(28);
    RBQ_NODE* node = input.existing;
    // All clocked rows of the TX input table share result 43, so in a full build the first input
    // to reach it without a node sets the register up and later ones only add data edges. An
    // update-only run repeats the set-up even though the node exists, to refresh its delays and
    // clock edge.
    if (node == nullptr || visitor().update_rbq_only()) {
      node = visitor().get_or_create_reg_node_for_oterm(input.r, nullptr);
      visitor().set_register_micro_delays(m, node, atom(), false);
      // This branch is for the case where the clock output has not yet placed the doubled clock.
      // It visits the clock's source so that double_clock finds a node to put the record on. With
      // the core write clock there is nothing to double.
      if (!m_doubled && !m_core_write_clock && m_double_data && !visitor().update_rbq_only()) {
        ZEP_CHECK(m_write_clock == m_refclk, "fifo_wr_clk == refclk");
        RBQ_EDGE* e = visitor().create_clock_to_buried_edge_and_visit(atom(), node, m_write_clock, input.b, 0);
        double_clock(e, m_write_clock);
      } else {
        visitor().create_clock_to_buried_edge(atom(), node, m_write_clock, input.b, 0);
      }
    }
    // Made for every register input, whether its register is new or was there before.
    visitor().create_data_to_buried_edge(atom(), node, input.u, input.b, input.i);
  }

  bool m_core_write_clock = false;
  DB_INPUT_PORT_TYPE m_refclk = DB_LOCAL_REF_CLK;
  DB_INPUT_PORT_TYPE m_write_clock = DB_LOCAL_REF_CLK;
};

// Receive side of the PCS, built like the transmit side but with a read clock: the core clock or
// the input chosen for clk2. Unlike the TX PCS, its register inputs become registers only under
// the core read clock.
class ZEP_HSSI_RX_PCS : public ZEP_HSSI_PCS {
 public:
  ZEP_HSSI_RX_PCS(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_PCS(v, a, o, e, "ERROR: Unsupported RX PCS output type %s[%d]") {}

 private:
  void read_parameters() override {
    // Value 4 selects the core clock for reading. The other values are not tested here and lead to
    // the clk2 input.
    m_core_read_clock = enum_parameter<GNR_CDR_CLK_MUX_SELECT_ENUM>(60, "Failed to get rd_clk_mux_select parameter") == 4;
    read_common_parameters();
    const uint32_t clk2 = enum_parameter<GNR_CDR_CLK_MUX_SELECT_ENUM>(59, "Failed to get clk2_mux_select parameter");
    read_double_data_and_bonding();
    switch (clk2) {
      case 0: m_clk2 = DB_RECOVERED_CLK; break;
      case 1: m_clk2 = DB_LOCAL_REF_CLK; break;
      case 2: m_clk2 = DB_REF_CLK; break;
      default: ZEP_INTERNAL_ERROR("Unknown clk2_mux_select value for HSSI_RX_PCS clkout");
    }
    // Must follow the switch, because the fallback is the clk2 input it chose.
    m_read_clock = m_core_read_clock ? DB_CORE_CLK : m_clk2;
  }
  void output_map(GNR_ATOM_OTERM* o, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().get_hssi_rx_pcs_oterm_register_type(o, b, ck);
  }
  void input_map(GNR_ATOM_ITERM* i, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) override {
    visitor().get_hssi_rx_pcs_iterm_register_type(i, b, ck, r);
  }
  // The register mode wins over the register type. Without it, output 420 with type 137 takes 122,
  // while output 386 with type 138 falls through to 28.
  DB_BURIED_PORT_TYPE output_micro_type(DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE) const override {
    if (m_ph_fifo_reg_mode) return buried(129);
    if (b == 112 || b == 116 || (b >= 135 && b <= 137)) return buried(122);
    return buried(28);
  }
  void clock_registered_output(RBQ_NODE* node, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE) override {
    // The same late attempt at the doubled clock as in the TX register input, but made from an
    // output. It can run before the clock output is reached, since the order of the outputs is the
    // atom's own; m_doubled keeps the two from both placing it.
    if (!m_doubled && !m_core_read_clock && m_double_data && !visitor().update_rbq_only()) {
      ZEP_CHECK(m_read_clock == m_clk2, "fifo_rd_clk == int_clk");
      RBQ_EDGE* e = visitor().create_clock_to_buried_edge_and_visit(atom(), node, m_read_clock, b, 0);
      double_clock(e, m_read_clock);
    } else {
      visitor().create_clock_to_buried_edge(atom(), node, m_read_clock, b, 0);
    }
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    if (oterm->get_any_usage_as() == DB_CLOCK_OUT) return clock_output(oterm, m_clk2, true, true);
    ZEP_HSSI_BLOCK::plain_output(oterm);
  }
  bool mapped_special_input(const ZEP_HSSI_INPUT& input) override {
    return core_clocked_reset(input, m_core_read_clock);
  }
  void register_input(const ZEP_HSSI_INPUT& input) override {
    // Two rows of the RX input table carry a clock. Input 494 is listed with the core clock and
    // uses it as it is; input 696 is listed with the reference clock, which here stands for
    // whichever input clk2 selected. A row with another clock is an internal error.
    if (m_core_read_clock) {
      DB_INPUT_PORT_TYPE clock = ZEP_NO_CLOCK;
      if (input.ck == DB_CORE_CLK) {
        clock = DB_CORE_CLK;
      } else if (input.ck == DB_REF_CLK) {
        clock = m_clk2;
      } else {
        ZEP_INTERNAL_ERROR("Incorrect clock type to drive RX PCS input registers");
      }
      RBQ_NODE* node = visitor().get_or_create_reg_node_for_oterm(input.r, nullptr);
      visitor().set_register_micro_delays(buried(28), node, atom(), false);
      visitor().create_clock_to_buried_edge(atom(), node, clock, input.b, 0);
      visitor().create_data_to_buried_edge(atom(), node, input.u, input.b, input.i);
      return;
    }
    // Without the core read clock the input is a boundary of the block: no register.
    RBQ_NODE* node = input.existing != nullptr ? input.existing : visitor().get_or_create_io_node(input.r);
    ZEP_CHECK(node != NULL, "input_node != NULL");
    node->set_flag(0x2);
    // The data edge is made in this case too, but no clock edge and no micro delays, as the node
    // is an IO node or one that was already there.
    visitor().create_data_to_buried_edge(atom(), node, input.u, input.b, input.i);
  }

  bool m_core_read_clock = false;
  DB_INPUT_PORT_TYPE m_clk2 = DB_RECOVERED_CLK;
  DB_INPUT_PORT_TYPE m_read_clock = DB_RECOVERED_CLK;
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_hssi_tx_pcs(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  // Each call makes a new block object, so m_doubled and the parameter members start from their
  // defaults. No boundary is set on this route; zep_run_hssi_block is the one that sets it.
  ZEP_HSSI_TX_PCS(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::build_hssi_rx_pcs(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_RX_PCS(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

// ---------------------------------------------------------------------------------------------
// Calibration block and reference-clock divider

namespace {

// Calibration block. Neither map leaves a clock, so terms with a register type go through the
// asynchronous handlers and register_input has nothing to do.
class ZEP_HSSI_CALIBRATION_BLOCK : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_CALIBRATION_BLOCK(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_BLOCK(v, a, o, e, "ERROR: Unsupported Calibration Block output type %s[%d]") {}

 private:
  void output_map(GNR_ATOM_OTERM* o, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().get_cal_block_oterm_register_type(o, b, ck);
    // The block has no clocked register: every register output is asynchronous.
    ck = ZEP_NO_CLOCK;
  }
  void input_map(GNR_ATOM_ITERM* i, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) override {
    visitor().get_hssi_calibration_block_iterm_register_type(i, b, ck, r);
  }
  void register_input(const ZEP_HSSI_INPUT&) override {}
};

// Reference-clock divider. Outputs alone are built, and output 384 is the one that gets a timing
// edge and a clock.
class ZEP_HSSI_REFCLK_DIVIDER : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_REFCLK_DIVIDER(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_BLOCK(v, a, o, e, "ERROR: Unsupported HSSI_REFCLK_DIVIDER output type %s[%d]") {}

 private:
  bool builds_inputs() const override { return false; }
  void output_map(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    b = ZEP_NO_REGISTER;
    ck = ZEP_NO_CLOCK;
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = plain_output_node(oterm);
    // The other outputs end with just the node that plain_output_node made.
    if (!oterm->is_used_as(out(384))) return;
    visitor().create_data_edge_fixed_delay_unate(0, atom(), node, DB_IN_CLK, oterm->get_any_usage_as(), 0, 0);
    // The edge above is made in both kinds of run, the clock record in a full build only.
    if (visitor().update_rbq_only()) return;
    // Parameter 154 is optional. True gives a period of twice the input clock's; false or missing
    // gives the same period.
    give_linked_clock(node, source_of_input(DB_IN_CLK, 0), bool_parameter(154, nullptr) ? 2 : 1, 1, 0);
  }
  void register_input(const ZEP_HSSI_INPUT&) override {}
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::get_hssi_calibration_block_iterm_register_type(GNR_ATOM_ITERM* iterm,
                                                                           DB_BURIED_PORT_TYPE& register_type,
                                                                           DB_INPUT_PORT_TYPE& clock_port,
                                                                           GNR_ATOM_OTERM*& result_oterm) {
  // All three results are set before the early return, so an input other than 502 and 736 leaves
  // with a null result term and build_input treats it as unmapped.
  register_type = ZEP_NO_REGISTER;
  clock_port = ZEP_NO_CLOCK;
  result_oterm = nullptr;
  const int32_t u = iterm->get_any_usage_as();
  if (u != 502 && u != 736) return;
  register_type = buried(142);
  // Both inputs end on index 0 of output 707. With no clock type set they take the asynchronous
  // path, and the second one reuses the first one's node.
  result_oterm = iterm->get_my_node()->get_output_term_by_type(out(707), 0);
  ZEP_CHECK(result_oterm != NULL, "result_oterm != NULL");
}

void ZEP_RECURSIVE_VISITOR::build_hssi_calibration_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_CALIBRATION_BLOCK(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::build_hssi_refclk_divider(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                      RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_REFCLK_DIVIDER(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

// ---------------------------------------------------------------------------------------------
// Port maps

namespace {

// One row of a port map: the port types first..last, the register type, the clock type (9662:
// none) and, for an input map, the result output type.
struct ZEP_HSSI_MAP_ROW {
  // Both ends are included: {186, 190, 112, ...} covers the five types 186 to 190. A single type
  // has first equal to last.
  int32_t first;
  int32_t last;
  int32_t b;
  int32_t ck;
  // Output tables put 0 here; output_entry doesn't read it.
  int32_t r;
};
// The same value as ZEP_NO_CLOCK, so a row's clock can be cast and compared with the marker
// without a special case.
constexpr int32_t NONE = DB_MAX_INPUT_PORT_TYPE;

// The clock column marks these outputs as registered; the TX PCS replaces the clock itself with
// its write clock.
constexpr ZEP_HSSI_MAP_ROW s_tx_pcs_outputs[] = {
    {386, 386, 138, DB_CORE_CLK, 0},
    {387, 387, 139, DB_CORE_CLK, 0},
};
// Rows with a clock become registers on the read clock, whatever clock they name. The rows with
// NONE are asynchronous outputs.
constexpr ZEP_HSSI_MAP_ROW s_rx_pcs_outputs[] = {
    {3, 3, 112, DB_CORE_CLK, 0},     {186, 190, 112, DB_CORE_CLK, 0}, {207, 207, 112, DB_CORE_CLK, 0},
    {424, 426, 112, DB_CORE_CLK, 0}, {428, 428, 112, DB_CORE_CLK, 0}, {546, 546, 112, DB_CORE_CLK, 0},
    {386, 386, 138, DB_CORE_CLK, 0}, {387, 387, 139, DB_CORE_CLK, 0}, {418, 418, 116, DB_CORE_CLK, 0},
    {419, 419, 135, DB_CORE_CLK, 0}, {420, 420, 137, DB_CORE_CLK, 0}, {421, 421, 136, DB_CORE_CLK, 0},
    {100, 100, 143, NONE, 0},        {205, 206, 143, NONE, 0},        {410, 414, 143, NONE, 0},
    {416, 416, 143, NONE, 0},        {422, 422, 143, NONE, 0},        {843, 843, 143, NONE, 0},
};
// Every clocked row leads to result 43, so these inputs share one register node and differ in the
// register type on their edges. The rows with NONE each have a result term of their own.
constexpr ZEP_HSSI_MAP_ROW s_tx_pcs_inputs[] = {
    {19, 19, 112, DB_CORE_CLK, 43},   {223, 223, 112, DB_CORE_CLK, 43}, {472, 472, 112, DB_CORE_CLK, 43},
    {484, 485, 112, DB_CORE_CLK, 43}, {566, 566, 112, DB_CORE_CLK, 43}, {470, 470, 140, DB_CORE_CLK, 43},
    {471, 471, 141, DB_CORE_CLK, 43}, {477, 477, 127, DB_CORE_CLK, 43}, {486, 486, 142, DB_CORE_CLK, 43},
    {711, 711, 225, DB_CORE_CLK, 43}, {712, 712, 226, DB_CORE_CLK, 43}, {713, 713, 227, DB_CORE_CLK, 43},
    {458, 458, 144, NONE, 481},       {473, 473, 144, NONE, 956},       {474, 474, 144, NONE, 466},
    {475, 475, 144, NONE, 461},       {476, 476, 144, NONE, 482},       {510, 510, 144, NONE, 854},
    {668, 668, 144, NONE, 855},
};
// Just two rows, 494 and 696, have a clock and reach register_input. The reset input 473 has none,
// which is why the core-clocked reset has to be caught in mapped_special_input.
constexpr ZEP_HSSI_MAP_ROW s_rx_pcs_inputs[] = {
    {206, 206, 144, NONE, 458},  {218, 218, 144, NONE, 456},  {458, 458, 144, NONE, 481},
    {473, 473, 144, NONE, 956},  {3020, 3020, 144, NONE, 956}, {474, 474, 144, NONE, 466},
    {475, 475, 144, NONE, 461},  {490, 490, 144, NONE, 457},  {493, 493, 144, NONE, 467},
    {494, 494, 126, DB_CORE_CLK, 851}, {495, 495, 144, NONE, 463}, {496, 496, 144, NONE, 462},
    {497, 497, 144, NONE, 464},  {498, 498, 144, NONE, 465},  {530, 530, 144, NONE, 852},
    {696, 696, 144, DB_REF_CLK, 853},
};
constexpr ZEP_HSSI_MAP_ROW s_tx_pma_outputs[] = {{431, 431, 143, NONE, 0}, {437, 437, 143, NONE, 0}};
// The clock of row 19 only makes the input a register input; the TX PMA clocks it from the input
// its parameters select.
constexpr ZEP_HSSI_MAP_ROW s_tx_pma_inputs[] = {
    {19, 19, 129, DB_PCLK, DB_OBSERVABLE_OUT}, {471, 471, 144, NONE, 936}, {680, 680, 144, NONE, 937}};
constexpr ZEP_HSSI_MAP_ROW s_rx_pma_outputs[] = {{677, 677, 129, DB_CLOCK_IN, 0}};
constexpr ZEP_HSSI_MAP_ROW s_rx_pma_inputs[] = {
    {221, 221, 144, NONE, 470}, {488, 488, 144, NONE, 468}, {673, 673, 144, NONE, 938}};
// Row 450 is the clocked one, by input 459. The others are asynchronous, each with its own result
// term.
constexpr ZEP_HSSI_MAP_ROW s_cmu_inputs[] = {
    {249, 249, 144, NONE, 477}, {250, 250, 144, NONE, 474}, {251, 251, 144, NONE, 475},
    {450, 450, DB_INPUT_DFF, 459, 856}, {451, 451, 228, NONE, 479}, {456, 456, 144, NONE, 476},
    {458, 458, 144, NONE, 674}, {529, 529, 97, NONE, 480},
};
// Clock 717 stands for the hard IP's core clock input.
constexpr ZEP_HSSI_MAP_ROW s_pcie_hip_outputs[] = {
    {221, 221, 223, 596, 0}, {570, 570, 223, 596, 0}, {626, 626, 223, 596, 0}, {571, 571, 210, 602, 0},
    {627, 627, 210, 602, 0}, {572, 575, 120, 602, 0}, {576, 583, 208, 602, 0}, {587, 594, 208, 602, 0},
    {630, 634, 208, 602, 0}, {638, 642, 208, 602, 0}, {584, 586, 209, 602, 0}, {595, 597, 209, 602, 0},
    {635, 637, 209, 602, 0}, {643, 645, 209, 602, 0}, {599, 600, 215, 717, 0}, {646, 647, 215, 717, 0},
    {601, 602, 213, 602, 0}, {622, 622, 213, 602, 0}, {703, 703, 213, 602, 0}, {603, 605, 217, 602, 0},
    {608, 608, 217, 602, 0}, {610, 612, 217, 602, 0}, {614, 618, 217, 602, 0}, {649, 655, 217, 602, 0},
    {683, 684, 217, 602, 0}, {704, 704, 217, 602, 0}, {619, 619, 218, 602, 0}, {621, 621, 221, NONE, 0},
    {656, 656, 216, 717, 0}, {681, 682, 211, 602, 0}, {685, 685, 219, 602, 0}, {686, 686, 224, 718, 0},
    {687, 702, 222, 717, 0}, {711, 711, 222, 717, 0},
};
// Many data inputs share result 857 and are told apart by the register type and the bit on their
// edges. The rows with 717 get the core clock that the hard IP's parameters select.
constexpr ZEP_HSSI_MAP_ROW s_pcie_hip_inputs[] = {
    {247, 247, 223, 596, 859}, {597, 597, 223, 596, 859}, {286, 286, 61, NONE, 864},
    {582, 582, 120, 602, 857}, {585, 585, 120, 602, 857}, {601, 601, 120, 602, 857}, {604, 604, 120, 602, 857},
    {586, 586, 214, 602, 857}, {661, 661, 214, 602, 857}, {587, 593, 217, 602, 857}, {649, 659, 217, 602, 857},
    {594, 595, 210, 602, 857}, {634, 635, 210, 602, 857}, {605, 608, 208, 602, 857}, {609, 609, 97, NONE, 868},
    {612, 613, 213, 602, 857}, {643, 647, 213, 602, 857}, {614, 616, 212, 602, 857}, {642, 642, 212, 602, 857},
    {617, 617, 220, NONE, 863}, {618, 629, 209, 602, 857}, {638, 641, 209, 602, 857}, {630, 630, 130, NONE, 866},
    {631, 631, 130, NONE, 865}, {633, 633, 130, NONE, 867}, {636, 637, 211, 602, 857}, {660, 660, 216, 717, 858},
    {719, 721, 224, 718, 860}, {722, 729, 222, 717, 858}, {730, 730, 101, NONE, 862}, {751, 751, 101, NONE, 861},
};

template <size_t N>
const ZEP_HSSI_MAP_ROW* map_row(const ZEP_HSSI_MAP_ROW (&rows)[N], int32_t type) {
  // The first row that contains the type wins, so ranges within a table should not overlap. A null
  // return means that the port is not in the map.
  for (const ZEP_HSSI_MAP_ROW& row : rows) {
    if (type >= row.first && type <= row.last) return &row;
  }
  return nullptr;
}

template <size_t N>
void output_entry(const ZEP_HSSI_MAP_ROW (&rows)[N], const GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b,
                  DB_INPUT_PORT_TYPE& ck) {
  // A type with no row gets both markers, which makes the output plain. Either both results come
  // from the row or neither does.
  const ZEP_HSSI_MAP_ROW* row = map_row(rows, oterm->get_any_usage_as());
  b = row ? buried(row->b) : ZEP_NO_REGISTER;
  ck = row ? in(row->ck) : ZEP_NO_CLOCK;
}

template <size_t N>
void input_entry(const ZEP_HSSI_MAP_ROW (&rows)[N], const GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& b,
                 DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) {
  const ZEP_HSSI_MAP_ROW* row = map_row(rows, iterm->get_any_usage_as());
  b = row ? buried(row->b) : ZEP_NO_REGISTER;
  ck = row ? in(row->ck) : ZEP_NO_CLOCK;
  r = nullptr;
  // Leaving r null here is what tells build_input that the input is unmapped. A row that exists
  // but whose result term is missing is an error instead.
  if (row == nullptr) return;
  // The result is taken at index 0 for every bit of the input, so a whole bus ends on one node.
  // The bit is not lost: it is passed on when the data edge is made.
  r = iterm->get_my_node()->get_output_term_by_type(out(row->r), 0);
  ZEP_CHECK(r != NULL, "result_oterm != NULL");
}

}  // namespace

// Each use defines one member function of the visitor bound to one table. A new map needs a table
// and one line below; both macros are removed again after the list.
#define ZEP_HSSI_OUTPUT_MAP(operation, rows)                                                              \
  void ZEP_RECURSIVE_VISITOR::operation(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& register_type,       \
                                        DB_INPUT_PORT_TYPE& clock_port) {                                 \
    output_entry(rows, oterm, register_type, clock_port);                                                 \
  }
#define ZEP_HSSI_INPUT_MAP(operation, rows)                                                               \
  void ZEP_RECURSIVE_VISITOR::operation(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& register_type,       \
                                        DB_INPUT_PORT_TYPE& clock_port, GNR_ATOM_OTERM*& result_oterm) {  \
    input_entry(rows, iterm, register_type, clock_port, result_oterm);                                    \
  }
ZEP_HSSI_OUTPUT_MAP(get_hssi_tx_pcs_oterm_register_type, s_tx_pcs_outputs)
ZEP_HSSI_OUTPUT_MAP(get_hssi_rx_pcs_oterm_register_type, s_rx_pcs_outputs)
ZEP_HSSI_INPUT_MAP(get_hssi_tx_pcs_iterm_register_type, s_tx_pcs_inputs)
ZEP_HSSI_INPUT_MAP(get_hssi_rx_pcs_iterm_register_type, s_rx_pcs_inputs)
ZEP_HSSI_OUTPUT_MAP(get_hssi_tx_pma_oterm_register_type, s_tx_pma_outputs)
ZEP_HSSI_INPUT_MAP(get_hssi_tx_pma_iterm_register_type, s_tx_pma_inputs)
ZEP_HSSI_OUTPUT_MAP(get_hssi_rx_pma_oterm_register_type, s_rx_pma_outputs)
ZEP_HSSI_INPUT_MAP(get_hssi_rx_pma_iterm_register_type, s_rx_pma_inputs)
ZEP_HSSI_INPUT_MAP(get_hssi_cmu_iterm_register_type, s_cmu_inputs)
ZEP_HSSI_OUTPUT_MAP(get_hssi_pcie_hip_oterm_register_type, s_pcie_hip_outputs)
ZEP_HSSI_INPUT_MAP(get_hssi_pcie_hip_iterm_register_type, s_pcie_hip_inputs)
#undef ZEP_HSSI_OUTPUT_MAP
#undef ZEP_HSSI_INPUT_MAP

// ---------------------------------------------------------------------------------------------
// PMA, clock management unit and PCI Express hard IP

namespace {

// The clock-select inputs of the TX PMA, by clkin_select 0 to 4, and its parallel clock.
constexpr int32_t s_tx_pma_clock_selects[] = {688, 479, 690, 692, 685};
// Holds for every possible clock input of the TX PMA, not just the selected one, so that an
// unselected one is also kept away from the port map.
bool is_tx_pma_clock_input(int32_t type) {
  for (int32_t t : s_tx_pma_clock_selects) {
    if (t == type) return true;
  }
  return type == DB_PCLK;
}
constexpr const char* ZEP_SER_DOUBLE_DATA_TEXT = "Failed to get user_ser_double_data_mode parameter";

// The register input of a PMA, CMU or hard IP: register node (in every mode, or only when the
// result term has none yet in a full build), micro delays, clock edge, then the data edge.
void build_clocked_input(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const ZEP_HSSI_INPUT& input,
                         DB_BURIED_PORT_TYPE micro_type, DB_INPUT_PORT_TYPE clock, int32_t clock_index,
                         bool reuse_existing) {
  RBQ_NODE* node = input.existing;
  // With reuse_existing the register is set up by the first input that finds no node, and again in
  // an update-only run. Without it the set-up is repeated for every input. The data edge is added
  // in all cases.
  if (!reuse_existing || node == nullptr || v.update_rbq_only()) {
    node = v.get_or_create_reg_node_for_oterm(input.r, nullptr);
    v.set_register_micro_delays(micro_type, node, atom, false);
    v.create_clock_to_buried_edge(atom, node, clock, input.b, clock_index);
  }
  v.create_data_to_buried_edge(atom, node, input.u, input.b, input.i);
}

// The input-pin node of a clock input that carries a clock record, made before the walk reaches
// the term: it is wired to its driver at once (the walk finds the node there and only attaches
// the block's cell edges to it).
RBQ_NODE* clock_pin_node(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_ITERM* iterm) {
  RBQ_NODE* node = v.create_ipin_node_for_iterm(iterm, true);
  v.visit_iterm(iterm, nullptr, true);
  return node;
}

// The internal error of a term at index I > 0 whose index-0 twin is missing.
[[noreturn]] void fail_index_zero_missing(const char* format, const char* name, int32_t index) {
  // The name is passed twice, so the format must take a string, an integer and a string in that
  // order. For a port "abc" at index 2 the text reads "abc[2] is connected but abc[0] is not".
  const std::string text = zep_format(format, name, index, name);
  zep_debug("%s", text.c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}
[[noreturn]] void fail_not_connected(const char* format, const char* name, int32_t index) {
  // Here the format takes one string and one integer, unlike the function above.
  const std::string text = zep_format(format, name, index);
  zep_debug("%s", text.c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}

// Transmit PMA. Its parameters select one clock input, and m_tree decides where the clock record
// goes: on the clock output when the atom is a clock tree source, otherwise on the pins of the
// clock inputs. Data inputs become registers in direct mode only.
class ZEP_HSSI_TX_PMA : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_TX_PMA(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_BLOCK(v, a, o, e, "ERROR: Unsupported TX PMA output type %s[%d]") {}

 private:
  void read_parameters() override {
    m_direct = bool_parameter(371, "Failed to get use_pma_direct paramter");
    const uint32_t clkin_select = uint_parameter(228, "Failed to get clkin_select parameter");
    const bool use_pclk = bool_parameter(422, "Failed to get use_pclk parameter");
    m_tree = visitor().check_hssi_clock_tree_source(atom());
    // clkin_select has two meanings. With the parallel clock it is an index: 3 means DB_PCLK at
    // index 3. Without it, it picks the port type: 3 means input 692, at index 0. Only the second
    // use needs the limit of 5.
    if (use_pclk) {
      m_clock = DB_PCLK;
      m_clock_index = static_cast<int32_t>(clkin_select);
    } else if (clkin_select < 5) {
      m_clock = in(s_tx_pma_clock_selects[clkin_select]);
    } else {
      ZEP_INTERNAL_ERROR("Unknown clkin_select value for HSSI_TX_PMA");
    }
  }
  // The period is doubled by the serializer's double data mode, never on the parallel clock.
  int32_t multiply(bool double_data) const { return double_data && m_clock != DB_PCLK ? 2 : 1; }
  void output_map(GNR_ATOM_OTERM* o, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().get_hssi_tx_pma_oterm_register_type(o, b, ck);
  }
  void input_map(GNR_ATOM_ITERM* i, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) override {
    visitor().get_hssi_tx_pma_iterm_register_type(i, b, ck, r);
  }
  void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) override {
    if (!m_direct) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    ZEP_HSSI_BLOCK::registered_output(oterm, b, ck);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = plain_output_node(oterm);
    if (oterm->get_any_usage_as() != DB_CLOCK_OUT) return;
    // Outside the clock tree the output gets the usual clock edge and no record. In the tree the
    // edge has zero delay and the output node carries a clock linked to the input's driver.
    if (!m_tree) {
      visitor().create_clock_input_to_output_edge(atom(), node, m_clock, DB_CLOCK_OUT, m_clock_index);
      return;
    }
    visitor().create_clock_input_edge_fixed_delay(0, atom(), node, m_clock, DB_CLOCK_OUT, m_clock_index);
    if (visitor().update_rbq_only()) return;
    const GNR_ATOM_ITERM* t = atom()->get_input_term_by_type(m_clock, m_clock_index);
    if (t == nullptr) {
      fail_not_connected("ERROR: HSSI TX PMA input type %s[%d] is not connected!", atom()->get_iport_type_name(m_clock),
                         m_clock_index);
    }
    // The double data mode is required here, so a missing parameter is an error. It is read only
    // once a record is really going to be made.
    give_linked_clock(node, t->get_source(), multiply(bool_parameter(399, ZEP_SER_DOUBLE_DATA_TEXT)), 1, 1);
  }
  // True means that the input is finished and the port map is not asked. That is the answer for
  // every clock input, including those that get no record.
  bool special_input(GNR_ATOM_ITERM* iterm) override {
    const DB_INPUT_PORT_TYPE u = iterm->get_any_usage_as();
    if (!is_tx_pma_clock_input(u)) return false;
    // Pin nodes and clock records are made in a full build, so an update-only run leaves clock
    // inputs as they are.
    if (visitor().update_rbq_only()) return true;
    // For the select inputs only index 0 gets a record; a higher index is just checked for its
    // index-0 twin. The parallel clock is exempt, since any of its indices may be the selected
    // one.
    if (iterm->get_index() != 0 && u != DB_PCLK) {
      if (atom()->get_input_term_by_type(u, 0) == nullptr) {
        fail_index_zero_missing("ERROR: HSSI TX PMA %s[%d] is connected but %s[0] is not!",
                                atom()->get_iport_type_name(u), iterm->get_index());
      }
      return true;
    }
    // The divider type of the atom that drives the input (not tested).
    const uint32_t divider_type =
        zep_hssi_enum_parameter<GNR_CLOCK_DIVIDER_TYPE_ENUM>(iterm->get_source()->get_my_node(), 92, nullptr);
    // No record is placed on the pin when the driving atom's divider type is 1 or 3, or when this
    // atom is a tree source, whose record goes on the clock output instead.
    if (divider_type == 1 || divider_type == 3 || m_tree) return true;
    RBQ_NODE* node = clock_pin_node(visitor(), iterm);
    // The record refers to the selected clock input at index 0, which must be there.
    const GNR_ATOM_ITERM* t = atom()->get_input_term_by_type(m_clock, 0);
    if (t == nullptr) {
      fail_not_connected("ERROR: HSSI TX PMA input type %s[%d] is not connected!", atom()->get_iport_type_name(m_clock), 0);
    }
    // Here the double data parameter is optional and reads as false when missing, unlike in
    // plain_output.
    give_linked_clock(node, t->get_source(), multiply(bool_parameter(399, nullptr)), 1, 1);
    return true;
  }
  void register_input(const ZEP_HSSI_INPUT& input) override {
    // Outside direct mode the register input gets no node and no edge.
    if (!m_direct) return;
    build_clocked_input(visitor(), atom(), input, buried(28), m_clock, m_clock_index, true);
  }

  bool m_direct = false;
  bool m_tree = false;
  DB_INPUT_PORT_TYPE m_clock = DB_PCLK;
  int32_t m_clock_index = 0;
};

// Receive PMA. The clock record sits on the pin of the clock input at index 0, and the clock
// output follows that input. Direct mode decides whether output 677 is a register or a plain
// combinational node.
class ZEP_HSSI_RX_PMA : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_RX_PMA(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_BLOCK(v, a, o, e, "ERROR: Unsupported RX PMA output type %s[%d]") {}

 private:
  void read_parameters() override { m_direct = bool_parameter(371, "Failed to get use_pma_direct parameter"); }
  void output_map(GNR_ATOM_OTERM* o, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().get_hssi_rx_pma_oterm_register_type(o, b, ck);
  }
  void input_map(GNR_ATOM_ITERM* i, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) override {
    visitor().get_hssi_rx_pma_iterm_register_type(i, b, ck, r);
  }
  void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) override {
    // The map still lists the output as registered, so it arrives here in both modes. Outside
    // direct mode it gets a node without micro delays, cell delays or a clock edge.
    if (!m_direct) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    ZEP_HSSI_BLOCK::registered_output(oterm, b, ck);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = plain_output_node(oterm);
    if (oterm->get_any_usage_as() == DB_CLOCK_OUT) {
      visitor().create_clock_input_to_output_edge(atom(), node, DB_CLOCK_IN, DB_CLOCK_OUT, 0);
    }
  }
  bool special_input(GNR_ATOM_ITERM* iterm) override {
    if (iterm->get_any_usage_as() != DB_CLOCK_IN) return false;
    if (visitor().update_rbq_only()) return true;
    // Every index of the clock input gets a wired pin node; the clock record itself is made for
    // index 0 only.
    RBQ_NODE* node = clock_pin_node(visitor(), iterm);
    if (iterm->get_index() == 0) {
      // The deserializer's clock: half its factor (rounded down); a factor below 2 gives none.
      const uint32_t factor = uint_parameter(120, "Failed to get deser_factor") / 2;
      ZEP_CHECK(factor != 0, "deser_factor/2 != 0");
      // The halved factor multiplies the period: a deser_factor of 10 gives 5 and 9 gives 4, while
      // 1 gives 0 and is stopped by the check above.
      give_linked_clock(node, iterm->get_source(), static_cast<int32_t>(factor), 1, 1);
    } else if (atom()->get_input_term_by_type(DB_CLOCK_IN, 0) == nullptr) {
      fail_index_zero_missing("ERROR: HSSI RX PMA %s[%d] is connected but %s[0] is not!",
                              atom()->get_iport_type_name(DB_CLOCK_IN), iterm->get_index());
    }
    return true;
  }
  void register_input(const ZEP_HSSI_INPUT& input) override {
    build_clocked_input(visitor(), atom(), input, buried(28), input.ck, 0, false);
  }

  bool m_direct = false;
};

// Clock management unit. It has no parameters to read; what it adds is a set of zero-delay edges
// from certain inputs to their matching plain outputs, and register inputs clocked as the table
// says.
class ZEP_HSSI_CMU : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_CMU(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_BLOCK(v, a, o, e, "ERROR: Unsupported CMU output type %s[%d]") {}

 private:
  void output_map(GNR_ATOM_OTERM* o, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().get_cmu_oterm_register_type(o, b, ck);
  }
  void input_map(GNR_ATOM_ITERM* i, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) override {
    visitor().get_hssi_cmu_iterm_register_type(i, b, ck, r);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = plain_output_node(oterm);
    const int32_t u = oterm->get_any_usage_as();
    int32_t from = NONE;
    // Pairs an output with the input it follows, for instance output 226 with input 249. An output
    // outside the list keeps its node and gets no edge from the block.
    switch (u) {
      case 226: from = 249; break;
      case 227: from = 250; break;
      case 229: from = 251; break;
      case 443: from = 458; break;
      default: return;
    }
    visitor().create_data_edge_fixed_delay_unate(0, atom(), node, in(from), u, oterm->get_index(), 0);
  }
  void register_input(const ZEP_HSSI_INPUT& input) override {
    build_clocked_input(visitor(), atom(), input, buried(28), input.ck, 0, false);
  }
};

// PCI Express hard IP. Its tables name clock 717 for the core clock, and the block replaces this
// with the real input as soon as a map is read, so the later steps never need to know about the
// substitution.
class ZEP_HSSI_PCIE_HIP : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_PCIE_HIP(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_BLOCK(v, a, o, e, "ERROR: Unsupported HIP output type %s[%d]") {}

 private:
  void read_parameters() override {
    const uint32_t source =
        enum_parameter<GNR_PCIE_HIP_CORE_CLK_SOURCE_ENUM>(100, "Failed to get core_clk_source parameter");
    const bool loopback = bool_parameter(356, "Failed to get enable_hip_x1_loopback parameter");
    const bool ch0_pclk_out = bool_parameter(339, "Failed to get enable_ch0_pclk_out parameter");
    // Loopback is tested first and overrides the source. Otherwise source 0 gives input 716,
    // source 1 gives 714 or 715 depending on the channel 0 output, and all other sources give 717.
    if (loopback) {
      m_core_clock = in(717);
    } else if (source == 0) {
      m_core_clock = in(716);
    } else if (source == 1) {
      m_core_clock = in(ch0_pclk_out ? 714 : 715);
    } else {
      m_core_clock = in(717);
    }
  }
  // Only 717 is replaced. Other clocks, and the marker for no clock, pass through unchanged, so
  // asynchronous rows stay asynchronous.
  DB_INPUT_PORT_TYPE core(DB_INPUT_PORT_TYPE ck) const { return ck == 717 ? m_core_clock : ck; }
  // Registers clocked by 596 use micro delay type 223, all others 28. The replaced core clock is
  // one of 714 to 717, so it always leads to 28.
  static DB_BURIED_PORT_TYPE micro_type(DB_INPUT_PORT_TYPE ck) { return buried(ck == 596 ? 223 : 28); }
  void output_map(GNR_ATOM_OTERM* o, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().get_hssi_pcie_hip_oterm_register_type(o, b, ck);
    ck = core(ck);
  }
  void input_map(GNR_ATOM_ITERM* i, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) override {
    visitor().get_hssi_pcie_hip_iterm_register_type(i, b, ck, r);
    ck = core(ck);
  }
  DB_BURIED_PORT_TYPE output_micro_type(DB_BURIED_PORT_TYPE, DB_INPUT_PORT_TYPE ck) const override {
    return micro_type(ck);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = plain_output_node(oterm);
    if (oterm->get_any_usage_as() != 680) return;
    // The selected core clock must be connected once output 680 is, because both the edge and the
    // clock records start from it.
    if (atom()->get_input_term_by_type(m_core_clock, 0) == nullptr) {
      fail_not_connected("ERROR: HSSI PCIE HIP input type %s[%d] is not connected!",
                         atom()->get_iport_type_name(m_core_clock), 0);
    }
    // The source is visited as part of making the edge, since the first record below goes on the
    // node that drives it.
    RBQ_EDGE* e = visitor().create_clock_input_to_output_edge_and_visit(atom(), node, m_core_clock, out(680), 0);
    RBQ_NODE* s = source_node_of(e);
    if (visitor().update_rbq_only() || s == nullptr) return;
    const uint32_t divider = uint_parameter(255, "Failed to get core_clk_divider parameter");
    const bool half_rate = bool_parameter(340, "Failed to get enable_coreclk_out_half_rate");
    // Two records are made: the source node's period is multiplied by core_clk_divider, then the
    // output forwards the clock arriving over the edge, times 2 at half rate. With divider 4 and
    // half rate the two factors are 4 and 2. A divider of 0 fails in give_clock.
    give_linked_clock(s, source_of_input(m_core_clock, 0), static_cast<int32_t>(divider), 1, 1);
    give_forwarded_clock(node, e, half_rate ? 2 : 1, 1);
  }
  void register_input(const ZEP_HSSI_INPUT& input) override {
    // The clock is already the real one, as input_map has replaced 717. The register is reused
    // between inputs because so many of them share one result term.
    build_clocked_input(visitor(), atom(), input, micro_type(input.ck), input.ck, 0, true);
  }

  DB_INPUT_PORT_TYPE m_core_clock = in(717);
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_hssi_tx_pma(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_TX_PMA(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::build_hssi_rx_pma(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_RX_PMA(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::build_hssi_cmu(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_CMU(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::build_hssi_pcie_hip(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_PCIE_HIP(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

namespace {

template <class BLOCK>
void run_with_boundary(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge,
                       const ZEP_HSSI_BOUNDARY& boundary) {
  // The block lives only for this call and keeps a pointer to the boundary, not a copy. The
  // boundary must be set before run, because the output and input handlers test it to decide which
  // nodes to make.
  BLOCK block(v, atom, oterm, edge);
  block.set_boundary(&boundary);
  block.run();
}

}  // namespace

void zep_run_hssi_block(ZEP_HSSI_BLOCK_KIND kind, ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom,
                        GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* waiting_edge, const ZEP_HSSI_BOUNDARY& boundary) {
  // The route for callers that have a boundary. It covers the PCS, PMA, CMU and hard IP blocks;
  // the calibration block, the dividers and the PLL are run through their own build functions
  // without one.
  switch (kind) {
    case ZEP_HSSI_KIND_TX_PCS: return run_with_boundary<ZEP_HSSI_TX_PCS>(visitor, atom, original_oterm, waiting_edge, boundary);
    case ZEP_HSSI_KIND_RX_PCS: return run_with_boundary<ZEP_HSSI_RX_PCS>(visitor, atom, original_oterm, waiting_edge, boundary);
    case ZEP_HSSI_KIND_TX_PMA: return run_with_boundary<ZEP_HSSI_TX_PMA>(visitor, atom, original_oterm, waiting_edge, boundary);
    case ZEP_HSSI_KIND_RX_PMA: return run_with_boundary<ZEP_HSSI_RX_PMA>(visitor, atom, original_oterm, waiting_edge, boundary);
    case ZEP_HSSI_KIND_CMU: return run_with_boundary<ZEP_HSSI_CMU>(visitor, atom, original_oterm, waiting_edge, boundary);
    case ZEP_HSSI_KIND_PCIE_HIP:
      return run_with_boundary<ZEP_HSSI_PCIE_HIP>(visitor, atom, original_oterm, waiting_edge, boundary);
  }
}

// ---------------------------------------------------------------------------------------------
// Clock divider and transceiver PLL

namespace {

// Blocks that build output terms only, all plain.
class ZEP_HSSI_CLOCK_SOURCE : public ZEP_HSSI_BLOCK {
 public:
  using ZEP_HSSI_BLOCK::ZEP_HSSI_BLOCK;

 protected:
  bool builds_inputs() const override { return false; }
  void output_map(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    b = ZEP_NO_REGISTER;
    ck = ZEP_NO_CLOCK;
  }
  // Not called by the walk, which stops after the outputs because builds_inputs is false.
  void register_input(const ZEP_HSSI_INPUT&) override {}
};

// Clock divider. Each clock output is reduced to three choices: the input it comes from, that
// input's index, and the factor for its period. The edge and the record at the end are made from
// these.
class ZEP_HSSI_CLOCK_DIVIDER : public ZEP_HSSI_CLOCK_SOURCE {
 public:
  ZEP_HSSI_CLOCK_DIVIDER(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_CLOCK_SOURCE(v, a, o, e, "ERROR: Unsupported HSSI_CLOCK_DIVIDER output type %s[%d]") {}

 private:
  void read_parameters() override {
    m_tree = visitor().check_hssi_clock_tree_source(atom());
    m_select_refclk_dig = bool_parameter(161, "Failed to get select_refclk_dig parameter");
    m_divider_type = enum_parameter<GNR_CLOCK_DIVIDER_TYPE_ENUM>(92, "Failed to get divider_type parameter");
    m_local_rate_switch =
        bool_parameter(352, "Failed to get select_local_rate_switch_base_clock parameter");
    m_local_refclk = bool_parameter(354, "Failed to get select_local_refclk parameter");
    const uint32_t inclk_select = uint_parameter(163, "Failed to get inclk_select parameter");
    m_refclkin_select = int_parameter(293, "Failed to get refclkin_select parameter");
    m_rate_switch_index = int_parameter(295, "Failed to get rate_switch_base_clk_in_index parameter");
    m_divide_by = uint_parameter(62, "Failed to get divide_by parameter");
    m_pre_divide_by = uint_parameter(164, "Failed to get pre_divide_by parameter");
    m_refclk_post_divider = bool_parameter(278, "Failed to get use_refclk_post_divider parameter");
    m_coreclk_out_post_divider = bool_parameter(279, "Failed to get use_coreclk_out_post_divider parameter");
    // Anything other than 0 selects input 763; the value is not checked further.
    m_default_input = in(inclk_select == 0 ? 762 : 763);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = plain_output_node(oterm);
    const int32_t u = oterm->get_any_usage_as();
    DB_INPUT_PORT_TYPE y = m_default_input;
    int32_t j = 0;
    // The starting point is both dividers together: a pre-divider of 2 and a divider of 5 multiply
    // the period by 10. The cases below change this where an output bypasses one or both of them.
    uint32_t factor = m_pre_divide_by * m_divide_by;
    switch (u) {
      case 385: case 398:
        // With divider type 1 or 3 and no local reference clock, the output comes straight from
        // input 764 at the selected index, so the dividers and the reference post-divider don't
        // count. The core clock post-divider below still does.
        if (!m_local_refclk && (m_divider_type == 1 || m_divider_type == 3)) {
          y = in(764);
          j = m_refclkin_select;
          factor = 1;
        } else if (m_refclk_post_divider) {
          factor *= 2;
        }
        // Applied on top of either branch. With dividers 1 and 4 and both post-dividers on, output
        // 398 gets 4 x 2 x 2 = 16 and output 385 gets 8.
        if (u == 398 && m_coreclk_out_post_divider) factor *= 2;
        break;
      case 393: case 394: case 666: case 667: case 670: case 671:
        // For these outputs the clock is defined on index 0 only. A higher index is checked for
        // its twin and keeps just its node.
        if (oterm->get_index() != 0) {
          if (atom()->get_output_term_by_type(out(u), 0) == nullptr) {
            fail_index_zero_missing("ERROR: HSSI clock divider %s[%d] is connected but %s[0] is not!",
                                    atom()->get_oport_type_name(out(u)), oterm->get_index());
          }
          return;
        }
        // These two outputs leave out the main divider: with dividers 2 and 5, output 393 gets
        // factor 10 and output 394 gets 2.
        if (u == 394 || u == 671) factor = m_pre_divide_by;
        break;
      case 669:
        // With the local base clock the output keeps the default input and the full division.
        // Otherwise it passes on input 766 at the given index with its period unchanged.
        if (!m_local_rate_switch) {
          y = in(766);
          j = m_rate_switch_index;
          factor = 1;
        }
        break;
      default:
        return;
    }
    // This comes before the update-only return so that the edge is handled in both kinds of run.
    // Just these two outputs get it, and only in a clock tree source.
    if (m_tree && (u == 385 || u == 393)) clock_edge(node, y, u, j);
    // With select_refclk_dig set no clock record is made, and the chosen input then doesn't have
    // to be connected.
    if (visitor().update_rbq_only() || m_select_refclk_dig) return;
    const GNR_ATOM_ITERM* t = atom()->get_input_term_by_type(y, j);
    if (t == nullptr) {
      fail_not_connected("ERROR: HSSI clock divider input type %s[%d] is not connected!",
                         atom()->get_iport_type_name(y), j);
    }
    give_linked_clock(node, t->get_source(), static_cast<int32_t>(factor), 1, 1);
  }
  // The zero-delay clock edge from the chosen input. Inputs 764 and 766 are not clock inputs of
  // the core's clock-input set: they take the fixed-delay creator's body without its clock-type
  // check.
  void clock_edge(RBQ_NODE* node, DB_INPUT_PORT_TYPE y, int32_t u, int32_t j) {
    if (y == 764 || y == 766) {
      visitor().create_clock_input_edge_fixed_delay_any_input(0, atom(), node, y, u, j);
    } else {
      visitor().create_clock_input_edge_fixed_delay(0, atom(), node, y, u, j);
    }
  }

  bool m_tree = false;
  bool m_select_refclk_dig = false;
  uint32_t m_divider_type = 0;
  bool m_local_rate_switch = false;
  bool m_local_refclk = false;
  int32_t m_refclkin_select = 0;
  int32_t m_rate_switch_index = 0;
  uint32_t m_divide_by = 0;
  uint32_t m_pre_divide_by = 0;
  bool m_refclk_post_divider = false;
  bool m_coreclk_out_post_divider = false;
  DB_INPUT_PORT_TYPE m_default_input = in(762);
};

// Transceiver PLL. In a clock tree source the output clock is derived from the input by the PLL's
// n and m; otherwise the output is given the period and frequency that the visitor works out.
class ZEP_HSSI_PLL : public ZEP_HSSI_CLOCK_SOURCE {
 public:
  ZEP_HSSI_PLL(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_HSSI_CLOCK_SOURCE(v, a, o, e, "ERROR: Unsupported HSSI_PLL output type %s[%d]") {}

 private:
  void read_parameters() override { m_tree = visitor().check_hssi_clock_tree_source(atom()); }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = plain_output_node(oterm);
    if (!oterm->is_used_as(DB_CLOCK_OUT)) return;
    // As in the clock divider, one clock at index 0 stands for the whole bus, and higher indices
    // only need that twin to exist.
    if (oterm->get_index() != 0) {
      if (atom()->get_output_term_by_type(DB_CLOCK_OUT, 0) == nullptr) {
        fail_index_zero_missing("ERROR: HSSI PLL %s[%d] is connected but %s[0] is not!",
                                atom()->get_oport_type_name(DB_CLOCK_OUT), oterm->get_index());
      }
      return;
    }
    // The index of the input clock the PLL really runs from. The edge, the connection check and
    // the linked source all use it, so they have to agree on it.
    const int32_t p = CUT_PLL_UTIL::get_primary_clock(atom());
    if (m_tree) visitor().create_clock_input_to_output_edge(atom(), node, DB_CLOCK, DB_CLOCK_OUT, p);
    if (visitor().update_rbq_only()) return;
    const GNR_ATOM_ITERM* t = atom()->get_input_term_by_type(DB_CLOCK, p);
    if (t == nullptr) {
      fail_not_connected("ERROR: HSSI pll input type %s[%d] is not connected!", atom()->get_iport_type_name(DB_CLOCK),
                         p);
    }
    const GNR_ATOM_PLL_INTERNAL_PARAMETERS* params = CUT_PLL_UTIL::get_real_internal_parameters(atom());
    RBQ_PLL_CLOCK_INFO info;
    info.link_to_source_oterm(t->get_source());
    if (m_tree) {
      // The period is multiplied by n and divided by m: with n = 1 and m = 5, a 10 ns input gives
      // a 2 ns output.
      info.multiply_period_by = static_cast<int32_t>(params->get_n());
      info.divide_period_by = static_cast<int32_t>(params->get_m());
      info.clock_flag = 1;
      return give_clock(node, info);
    }
    const int32_t pll_type = CUT_PLL_UTIL::get_pll_type_data(atom(), 35);
    // Types 9 to 14 are accepted. Any other type leaves the output with its node but no clock, and
    // writes a debug message without stopping the build.
    if (pll_type < 9 || pll_type > 14) {
      zep_debug("ERROR: Unsupported HSSI PLL type");
      return;
    }
    double period_ps = 0;
    BIG_FREQUENCY frequency(0);
    visitor().get_hssi_input_clock_frequency(atom(), period_ps, frequency);
    // The period is rounded down to whole picoseconds, the reverse of the half period in the PCS
    // blocks: 2500.7 becomes 2500.200000015 and rounds to 2500, while exactly 2500 becomes
    // 2499.500000015 and also rounds to 2500.
    info.add_in_clk_period(nullptr, static_cast<int32_t>(std::lround(period_ps - 0.499999985)), frequency);
    give_clock(node, info);
  }

  bool m_tree = false;
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_hssi_clock_divider(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_CLOCK_DIVIDER(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::build_hssi_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_PLL(*this, gnr_node, original_oterm, original_visitor_wex_edge).run();
}
