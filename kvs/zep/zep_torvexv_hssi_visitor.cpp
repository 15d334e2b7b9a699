// Shared block creators of the TorvexV transceiver atoms (the QuendoV family routes the blocks
// that share their hardware here too). Every creator builds the whole atom the first time one of
// its output terms is visited, on the transceiver block body (ZEP_HSSI_BLOCK) with the frame of
// these creators: the entry checks, the build question, the port-list dump, the block's
// parameters, its output and input terms, the timing-graph record and the hand-over of the
// waiting edge, which is removed with a warning when the visited term got no node. The creators
// that do not hard-code their terms ask a port map, kept as data, for what each term is.
#include "zep_torvexv_hssi_visitor.h"

#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_frame.h"
#include "zep_torvexv_visitor.h"

namespace {

// Builds the timing nodes and edges of the buried-register blocks, the PCS-PLD and PCS-PMA
// interfaces and the 8G PCS. A create method makes a short-lived creator and calls run(); the
// frame then reads parameters, does the work that must precede the terms, and builds the terms.
// For a term, output_map leaves its answer in members that the output hooks read, so it has to run
// first for that same term. The port tables hold ranges, and the map methods of the visitor wrap
// lookups in them, so creators and other callers get the same answers.
DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Port maps as data

const ZEP_HSSI_PORT_RANGE* zep_hssi_find_port(ZEP_HSSI_PORT_MAP map, int32_t port, int32_t& target) {
  // The scan is linear and the first matching row wins. The tables need not be sorted by port, but
  // an overlapping row further down would be hidden.
  for (const ZEP_HSSI_PORT_RANGE& row : map) {
    if (port < row.first || port > row.last) continue;
    // The none values must not be shifted. For a row over 10365 to 10367 without an input, port
    // 10366 would otherwise get the none value plus one, which no longer compares as none.
    const bool none = row.target == ZEP_HSSI_NO_INPUT || row.target == ZEP_HSSI_NO_OUTPUT;
    // Ports of a range map to consecutive targets: in the row {7825, 7826, 6872}, port 7826 gives
    // 6872 + 1 = 6873.
    target = none ? row.target : row.target + (port - row.first);
    return &row;
  }
  // On a miss `target` is left as it was, so callers set it to their own none value before the
  // call.
  return nullptr;
}

// Counts ports, not rows. Bounds are inclusive, so {7801, 7810} adds 10; a port covered by two
// rows would be counted twice.
int32_t zep_hssi_port_count(ZEP_HSSI_PORT_MAP map) {
  int32_t n = 0;
  for (const ZEP_HSSI_PORT_RANGE& row : map) n += row.last - row.first + 1;
  return n;
}

namespace {

// A full output map's answer for a port of `map`.
void full_output_port(ZEP_HSSI_PORT_MAP map, DB_OUTPUT_PORT_TYPE output_port, DB_INPUT_PORT_TYPE& input_port,
                      DB_INPUT_PORT_TYPE& clock_port, DB_BURIED_PORT_TYPE& register_type, bool& is_clock,
                      bool& is_generated_clock) {
  // This start value is the answer for an unmapped port, because the lookup does not write the
  // target on a miss.
  int32_t target = ZEP_HSSI_NO_INPUT;
  const ZEP_HSSI_PORT_RANGE* row = zep_hssi_find_port(map, output_port, target);
  input_port = in(target);
  // A null row is an ordinary result. The port then has no input, clock or register type and both
  // flags are false, which the creators turn into a bare combinational node.
  clock_port = in(row ? row->clock : ZEP_HSSI_NO_INPUT);
  register_type = buried(row ? row->buried : ZEP_HSSI_NO_BURIED);
  is_clock = row && row->is_clock;
  is_generated_clock = row && row->generated;
}

// A full input map's answer for a port of `map`.
void full_input_port(ZEP_HSSI_PORT_MAP map, DB_INPUT_PORT_TYPE input_port, DB_BURIED_PORT_TYPE& register_type,
                     DB_OUTPUT_PORT_TYPE& observable_port, DB_INPUT_PORT_TYPE& clock_port) {
  // The output-side none value is needed here, because the creators compare the observable port
  // with ZEP_HSSI_NO_OUTPUT to tell whether the input is mapped.
  int32_t target = ZEP_HSSI_NO_OUTPUT;
  const ZEP_HSSI_PORT_RANGE* row = zep_hssi_find_port(map, input_port, target);
  register_type = buried(row ? row->buried : ZEP_HSSI_NO_BURIED);
  observable_port = out(target);
  clock_port = in(row ? row->clock : ZEP_HSSI_NO_INPUT);
}

// The buried-register blocks map no port.
constexpr ZEP_HSSI_PORT_MAP ZEP_NO_PORTS{};

// ---------------------------------------------------------------------------------------------
// The frame and the generic build

// The generic build driven by a full output map and a full input map.
class ZEP_TORVEXV_HSSI_GENERIC : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  using OUTPUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&, DB_INPUT_PORT_TYPE&,
                                                     DB_BURIED_PORT_TYPE&, bool&, bool&);
  using INPUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_INPUT_PORT_TYPE, DB_BURIED_PORT_TYPE&, DB_OUTPUT_PORT_TYPE&,
                                                    DB_INPUT_PORT_TYPE&, bool&);
  // The two member pointers are the only difference between the blocks this class serves. They are
  // stored here and called once per term during the build.
  ZEP_TORVEXV_HSSI_GENERIC(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e,
                           OUTPUT_MAP output, INPUT_MAP input)
      : ZEP_TORVEXV_HSSI_FRAME(v, a, o, e), m_output(output), m_input(input) {}

 protected:
  // Besides the two results passed by reference, this fills m_in, m_is_clock and m_generated of
  // the frame. pass_through reads those members, so they must belong to the term being built.
  void output_map(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    (visitor().*m_output)(oterm->get_any_usage_as(), m_in, ck, b, m_is_clock, m_generated);
  }
  void input_map(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck,
                 GNR_ATOM_OTERM*& r) override {
    DB_OUTPUT_PORT_TYPE observable = DB_MAX_OUTPUT_PORT_TYPE;
    // The map's signature asks for this flag, but nothing here depends on it.
    bool unused = false;
    (visitor().*m_input)(iterm->get_any_usage_as(), b, observable, ck, unused);
    // A null r stands for an input without an observable output. It is set before the early return
    // so that no value of an earlier term is left in it.
    r = nullptr;
    if (observable == ZEP_HSSI_NO_OUTPUT) return;
    // Index 0 is used whatever the input's own index, so all bits of a mapped input end in one
    // observable term. A map that names an output the atom lacks stops at the check.
    r = atom()->get_output_term_by_type(observable, 0);
    ZEP_CHECK(r != NULL, "observable_oterm != NULL");
  }
  // A registered output: its register node with the fixed micro delays, clocked from (clock, 0).
  void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) override {
    // The result is dropped because the term's node is requested again as a register below. When
    // the map names no input, pass_through returns at once and adds nothing.
    pass_through(oterm);
    RBQ_NODE* node = visitor().get_or_create_reg_node_for_oterm(oterm, nullptr);
    ZEP_CHECK(node != NULL, "reg_out_node != NULL");
    clock_fixed_register(node, b, ck);
  }
  // A register input: the data edge into the observable term's register, which the first such
  // input makes (fixed micro delays, clock edge from (clock, 0)).
  void register_input(const ZEP_HSSI_INPUT& input) override {
    // Null means this pass must set up the register: either there is no node yet, or an
    // update-only run meets this node for the first time. A kept node skips the delays and the
    // clock edge.
    RBQ_NODE* node = observable_node_to_keep(input.existing, true);
    if (node == nullptr) {
      node = visitor().get_or_create_reg_node_for_oterm(input.r, nullptr);
      ZEP_CHECK(node != NULL, "reg_out_node != NULL");
      clock_fixed_register(node, input.b, input.ck);
    }
    // This stays outside the condition, since each input sharing the register needs its own data
    // edge even when an earlier one made the node.
    visitor().create_data_edge_fixed_delay(0, atom(), node, input.u, input.b, input.i);
  }

 private:
  // Shared by the output and the input side, so a register gets the same constant delays from
  // either. The clock edge comes from index 0 of the clock port, with zero fixed delay.
  void clock_fixed_register(RBQ_NODE* node, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) {
    node->set_all_micro_delays(ZEP_HSSI_REG_TCO, ZEP_HSSI_REG_TSU, ZEP_HSSI_REG_TH, ZEP_HSSI_REG_TCLKH,
                               ZEP_HSSI_REG_TCLKL);
    // The minimum period is not among the five values of the call above and needs its own.
    node->set_micro_delay(RBQ_TMIN_PERIOD, ZEP_HSSI_REG_TMIN_PERIOD);
    visitor().create_clock_edge_fixed_delay(0, atom(), node, ck, b, 0);
  }

  OUTPUT_MAP m_output;
  INPUT_MAP m_input;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Buried-register blocks: every port maps to none, so each connected output term is a timing
// start point with a combinational node and the walk does not continue through the inputs.

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                                 RBQ_EDGE* original_visitor_wex_edge) {
  // The creator is a temporary that lives until run() returns, so its members hold the state of
  // one build and nothing carries over to the next atom.
  ZEP_TORVEXV_HSSI_GENERIC(*this, atom, original_oterm, original_visitor_wex_edge,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_output_port,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_input_port)
      .run();
}

// Differs from the first block only in the pair of maps passed on. All three pairs answer none for
// every port, so the resulting graph has the same form.
void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block2(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_GENERIC(*this, atom, original_oterm, original_visitor_wex_edge,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_output_port,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_input_port)
      .run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block3(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_GENERIC(*this, atom, original_oterm, original_visitor_wex_edge,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_output_port,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_input_port)
      .run();
}

namespace {

// The empty map makes the lookup loop run zero times, so each result gets its none value or false
// without a table.
void no_output_port(DB_OUTPUT_PORT_TYPE output_port, DB_INPUT_PORT_TYPE& input_port, DB_INPUT_PORT_TYPE& clock_port,
                    DB_BURIED_PORT_TYPE& register_type, bool& is_clock, bool& is_generated_clock) {
  full_output_port(ZEP_NO_PORTS, output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

void no_input_port(DB_INPUT_PORT_TYPE input_port, DB_BURIED_PORT_TYPE& register_type,
                   DB_OUTPUT_PORT_TYPE& observable_port, DB_INPUT_PORT_TYPE& clock_port, bool& unused_flag) {
  full_input_port(ZEP_NO_PORTS, input_port, register_type, observable_port, clock_port);
  // Written although callers ignore it, so that the reference argument has a defined value on
  // return.
  unused_flag = false;
}

}  // namespace

// The parameter list must match OUTPUT_MAP exactly, since the creator takes this method's address
// as a member pointer of that type.
void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                          DB_INPUT_PORT_TYPE& input_port,
                                                                          DB_INPUT_PORT_TYPE& clock_port,
                                                                          DB_BURIED_PORT_TYPE& register_type,
                                                                          bool& is_clock, bool& is_generated_clock) {
  no_output_port(output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

// Must match INPUT_MAP, including the trailing flag that the input maps of the other blocks do not
// have.
void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                         DB_BURIED_PORT_TYPE& register_type,
                                                                         DB_OUTPUT_PORT_TYPE& observable_port,
                                                                         DB_INPUT_PORT_TYPE& clock_port,
                                                                         bool& unused_flag) {
  no_input_port(input_port, register_type, observable_port, clock_port, unused_flag);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                           DB_INPUT_PORT_TYPE& input_port,
                                                                           DB_INPUT_PORT_TYPE& clock_port,
                                                                           DB_BURIED_PORT_TYPE& register_type,
                                                                           bool& is_clock, bool& is_generated_clock) {
  no_output_port(output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                          DB_BURIED_PORT_TYPE& register_type,
                                                                          DB_OUTPUT_PORT_TYPE& observable_port,
                                                                          DB_INPUT_PORT_TYPE& clock_port,
                                                                          bool& unused_flag) {
  no_input_port(input_port, register_type, observable_port, clock_port, unused_flag);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                           DB_INPUT_PORT_TYPE& input_port,
                                                                           DB_INPUT_PORT_TYPE& clock_port,
                                                                           DB_BURIED_PORT_TYPE& register_type,
                                                                           bool& is_clock, bool& is_generated_clock) {
  no_output_port(output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                          DB_BURIED_PORT_TYPE& register_type,
                                                                          DB_OUTPUT_PORT_TYPE& observable_port,
                                                                          DB_INPUT_PORT_TYPE& clock_port,
                                                                          bool& unused_flag) {
  no_input_port(input_port, register_type, observable_port, clock_port, unused_flag);
}

// ---------------------------------------------------------------------------------------------
// Port maps of the PCS-PLD interfaces (interface maps: the output map's target is the
// corresponding input, the input map's the observable output)

namespace {

constexpr int32_t ZEP_ASYNC_DATA = 234;  // DB_BURIED_ASYNC_DATA
// All asynchronous inputs of the TX and RX interfaces point here. Their rows cover one port each;
// in a wider row the lookup would shift the second port to output 7611.
constexpr int32_t ZEP_ASYNC_OBSERVABLE = 7610;
// Covers a single port and marks it as a clock, so pass_through makes a clock edge for it instead
// of a data edge. The generated flag is not given, as the interface creators set m_generated to
// false themselves.
constexpr ZEP_HSSI_PORT_RANGE clock_row(int32_t port, int32_t input) { return {port, port, input, ZEP_HSSI_NO_BURIED, ZEP_HSSI_NO_INPUT, true}; }
// The same helper serves both directions: output rows pass no input as the target, input rows pass
// the observable output. The register type is what marks the port as asynchronous.
constexpr ZEP_HSSI_PORT_RANGE async_row(int32_t first, int32_t last, int32_t target) { return {first, last, target, ZEP_ASYNC_DATA}; }

// Several outputs may share an input, as 7774 and 10282 do with 6864. In a range the offset
// applies, so 10344 follows 9639 + 2 = 9641. The clock rows 7833 and 10355 must agree with the
// clock and output pairs that the TX creator uses for its cap.
constexpr ZEP_HSSI_PORT_RANGE ZEP_TX_PCS_PLD_IF_OUTPUTS[] = {
    {7774, 7774, 6864},   {10282, 10282, 6864}, {7820, 7820, 9629},   {7822, 7822, 6869},
    clock_row(7823, 6870), {7825, 7826, 6872},  {7828, 7828, 6875},   {7830, 7830, 6877},
    {7831, 7832, 6867},   clock_row(7833, 6824), {10342, 10346, 9639}, clock_row(10347, 9644),
    {10349, 10351, 9646}, {10353, 10353, 9649}, {10354, 10354, 9630}, clock_row(10355, 9579),
    {10356, 10363, 9631}, {10364, 10364, 9273}, async_row(10365, 10367, ZEP_HSSI_NO_INPUT),
};
// All four inputs lead to the same observable term, so they share one IO-port node and add one
// data edge each. Inputs absent from this table get no observable term.
constexpr ZEP_HSSI_PORT_RANGE ZEP_TX_PCS_PLD_IF_INPUTS[] = {
    async_row(6871, 6871, ZEP_ASYNC_OBSERVABLE), async_row(6874, 6874, ZEP_ASYNC_OBSERVABLE),
    async_row(6876, 6876, ZEP_ASYNC_OBSERVABLE), async_row(9645, 9645, ZEP_ASYNC_OBSERVABLE),
};
// Output 7782 is left out because it depends on two inputs and a row can name just one; the
// creator handles it separately. For a range, 7805 follows 6828 + 4 = 6832.
constexpr ZEP_HSSI_PORT_RANGE ZEP_RX_PCS_PLD_IF_OUTPUTS[] = {
    {7787, 7787, 6843},   {7789, 7790, 6845},   {7792, 7792, 6848},   clock_row(7793, 6849),
    {7795, 7796, 6851},   {7798, 7800, 6854},   {7801, 7810, 6828},   clock_row(7811, 6824),
    {7812, 7814, 6838},   {7815, 7816, 6857},   {10290, 10290, 9581}, {10291, 10296, 9611},
    clock_row(10297, 9617), {10299, 10300, 9619}, {10302, 10303, 9621}, {10305, 10306, 9583},
    clock_row(10307, 9579), {10308, 10333, 9585}, clock_row(10334, 9249),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_RX_PCS_PLD_IF_INPUTS[] = {
    async_row(6841, 6841, ZEP_ASYNC_OBSERVABLE), async_row(6842, 6842, ZEP_ASYNC_OBSERVABLE),
    async_row(6844, 6844, ZEP_ASYNC_OBSERVABLE), async_row(6847, 6847, ZEP_ASYNC_OBSERVABLE),
    async_row(6850, 6850, ZEP_ASYNC_OBSERVABLE), async_row(6853, 6853, ZEP_ASYNC_OBSERVABLE),
    async_row(9618, 9618, ZEP_ASYNC_OBSERVABLE),
};
// One input can drive several outputs here: 6676 feeds 7676, 7689 and 9991. Outputs 7699 and 7701
// are asynchronous while 7700 between them is plain, so they cannot be merged into one range.
constexpr ZEP_HSSI_PORT_RANGE ZEP_COM_PCS_PLD_IF_OUTPUTS[] = {
    {7666, 7666, 6670},   {9986, 9986, 6670},   {7668, 7668, 6497},   {9989, 9989, 6497},
    {7670, 7671, 6659},   {7672, 7672, 6674},   {9990, 9990, 6674},   clock_row(7673, 6661),
    {7674, 7675, 6662},   {7676, 7676, 6676},   {7689, 7689, 6676},   {9991, 9991, 6676},
    {7678, 7678, 6655},   {7679, 7683, 6664},   clock_row(7684, 6669), {7687, 7687, 6656},
    clock_row(7688, 6673), {7690, 7690, 6677},  {7692, 7692, 6658},   {7693, 7693, 6650},
    {7694, 7696, 6652},   {7697, 7698, 6678},   async_row(7699, 7699, ZEP_HSSI_NO_INPUT),
    async_row(7701, 7701, ZEP_HSSI_NO_INPUT),   {7700, 7700, 6672},   {9977, 9978, 9303},
    clock_row(9981, 9313), {9982, 9982, 9306},  {9984, 9985, 9314},   {9992, 9992, 9312},
    {9993, 9995, 9308},   {9996, 9997, 9317},
};
// The common interface's output 7702 follows testbus_sel 0 to 3; other values: no input.
constexpr int32_t ZEP_COM_TESTBUS_OUTPUT = 7702;
// Indexed directly by testbus_sel, so the order matters: selection 2 gives 9311.
constexpr int32_t ZEP_COM_TESTBUS_INPUTS[] = {6649, 6657, 9311, 9305};

// An interface output map's answer for a port of `map`.
void interface_output_port(ZEP_HSSI_PORT_MAP map, DB_OUTPUT_PORT_TYPE output_port, DB_INPUT_PORT_TYPE& input_port,
                           DB_BURIED_PORT_TYPE& async_buried_type, bool& is_clock) {
  // The answer of the interface maps is narrower than that of the full maps: it has no clock port
  // and no generated flag. An unmapped port ends as a plain data output without an input.
  int32_t target = ZEP_HSSI_NO_INPUT;
  const ZEP_HSSI_PORT_RANGE* row = zep_hssi_find_port(map, output_port, target);
  input_port = in(target);
  async_buried_type = buried(row ? row->buried : ZEP_HSSI_NO_BURIED);
  is_clock = row && row->is_clock;
}

// An interface input map's answer for a port of `map`.
void interface_input_port(ZEP_HSSI_PORT_MAP map, DB_INPUT_PORT_TYPE input_port, DB_BURIED_PORT_TYPE& async_buried_type,
                          DB_OUTPUT_PORT_TYPE& observable_port) {
  // Preset to the output-side none value, which input_map compares against to skip inputs without
  // an observable term.
  int32_t target = ZEP_HSSI_NO_OUTPUT;
  const ZEP_HSSI_PORT_RANGE* row = zep_hssi_find_port(map, input_port, target);
  async_buried_type = buried(row ? row->buried : ZEP_HSSI_NO_BURIED);
  observable_port = out(target);
}

}  // namespace

// The table has static storage duration, so the returned map can be kept after the call. The
// creators read the same table through the visitor's map method.
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs_pld_if_output_map() { return ZEP_TX_PCS_PLD_IF_OUTPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs_pld_if_input_map() { return ZEP_TX_PCS_PLD_IF_INPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs_pld_if_output_map() { return ZEP_RX_PCS_PLD_IF_OUTPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs_pld_if_input_map() { return ZEP_RX_PCS_PLD_IF_INPUTS; }
// Output 7702 is not in this map, because its input depends on testbus_sel. A port count taken
// from the map leaves it out.
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_com_pcs_pld_if_map() { return ZEP_COM_PCS_PLD_IF_OUTPUTS; }

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs_pld_if_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                       DB_INPUT_PORT_TYPE& input_port,
                                                                       DB_BURIED_PORT_TYPE& async_buried_type,
                                                                       bool& is_clock) {
  interface_output_port(ZEP_TX_PCS_PLD_IF_OUTPUTS, output_port, input_port, async_buried_type, is_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs_pld_if_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                      DB_BURIED_PORT_TYPE& async_buried_type,
                                                                      DB_OUTPUT_PORT_TYPE& observable_port) {
  interface_input_port(ZEP_TX_PCS_PLD_IF_INPUTS, input_port, async_buried_type, observable_port);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs_pld_if_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                       DB_INPUT_PORT_TYPE& input_port,
                                                                       DB_BURIED_PORT_TYPE& async_buried_type,
                                                                       bool& is_clock) {
  interface_output_port(ZEP_RX_PCS_PLD_IF_OUTPUTS, output_port, input_port, async_buried_type, is_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs_pld_if_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                      DB_BURIED_PORT_TYPE& async_buried_type,
                                                                      DB_OUTPUT_PORT_TYPE& observable_port) {
  interface_input_port(ZEP_RX_PCS_PLD_IF_INPUTS, input_port, async_buried_type, observable_port);
}

// Needs the parameter value as well as the port, unlike the TX and RX maps. The creator therefore
// has to read testbus_sel before the first output is mapped.
void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_com_pcs_pld_if_port(DB_OUTPUT_PORT_TYPE output_port, int32_t testbus_sel,
                                                                 DB_INPUT_PORT_TYPE& input_port,
                                                                 DB_BURIED_PORT_TYPE& async_buried_type,
                                                                 bool& is_clock) {
  // The test bus output is split off before the table lookup, since a table row has a fixed
  // target. The other ports ignore testbus_sel.
  if (output_port != ZEP_COM_TESTBUS_OUTPUT) {
    return interface_output_port(ZEP_COM_PCS_PLD_IF_OUTPUTS, output_port, input_port, async_buried_type, is_clock);
  }
  // Both bounds guard the array index. The creator casts an unsigned parameter to a signed one, so
  // a very large value turns negative and is rejected here; selection 1 gives 6657 and 4 gives no
  // input.
  const bool selected = testbus_sel >= 0 && testbus_sel < 4;
  input_port = in(selected ? ZEP_COM_TESTBUS_INPUTS[testbus_sel] : ZEP_HSSI_NO_INPUT);
  async_buried_type = buried(ZEP_HSSI_NO_BURIED);
  is_clock = false;
}

// ---------------------------------------------------------------------------------------------
// PCS-PLD and PCS-PMA interfaces: pass-through blocks whose crossing clock carries the device's
// FMAX cap as a register pair.

// Tags of the interfaces' enumerated parameters, read only for their values.
enum GNR_HD_SMRT_RX_PCS_PLD_IF_BLOCK_SEL_ENUM : uint32_t {};
enum GNR_HD_SMRT_COM_PCS_PLD_IF_TESTBUS_SEL_ENUM : uint32_t {};
enum GNR_HD_SMRT_TX_PCS_PMA_IF_BLOCK_SEL_ENUM : uint32_t {};
enum GNR_HD_SMRT_RX_PCS_PMA_IF_BLOCK_SEL_ENUM : uint32_t {};
enum GNR_HD_SMRT_RX_PCS_PMA_IF_CLKSLIP_SEL_ENUM : uint32_t {};

namespace {

// The cap's timing value of a port, and the connection kind (the low five bits of an input
// term's flag word) of a PCS-PMA clock that has one.
constexpr int32_t ZEP_FMAX_CAP_TIMING_VALUE = 24;
constexpr uint32_t ZEP_CONNECTION_KIND_MASK = 0x1f;
// Compared after masking, so higher flag bits do not matter: flags 0x2a masked with 0x1f give 10
// and count as capped.
constexpr uint32_t ZEP_CAPPED_CONNECTION_KIND = 10;
// The registers' port types of the pairs: PCS to fabric, fabric to PCS, PCS to PMA.
constexpr int32_t ZEP_CAP_PORT_PCS_TO_FABRIC = 21;  // DB_OUTPUT_DFF
constexpr int32_t ZEP_CAP_PORT_FABRIC_TO_PCS = 17;  // DB_INPUT_DFF
// The port type is used twice: to look up the cap on the atom and to create the register pair.
constexpr int32_t ZEP_CAP_PORT_PCS_PMA = 22;

// The PCS-PLD interfaces' inputs of output 7782 (RX), which takes both.
constexpr int32_t ZEP_RX_DOUBLE_OUTPUT = 7782;
constexpr int32_t ZEP_RX_DOUBLE_INPUTS[2] = {6825, 9580};

// The input term (type, 0) when it is present and connected; else the term of `fallback`.
GNR_ATOM_ITERM* connected_or(GNR_ATOM_NODE* atom, int32_t type, int32_t fallback, bool& fell_back) {
  // Looks only at index 0 of either port type.
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(in(type), 0);
  // A missing term is treated like an unconnected one. The flag tells the caller which port was
  // chosen, so that it can name the matching output.
  fell_back = iterm == nullptr || !zep_is_connected(iterm);
  // The fallback term is returned untested and may be null or unconnected, so the cap helpers
  // check their clock again.
  return fell_back ? atom->get_input_term_by_type(in(fallback), 0) : iterm;
}

// The pair of a capped clock: `text` with the cap, then the two registers on the clock.
void add_cap_pair(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* clock, int32_t port, bool second_pair,
                  bool hold, const char* text) {
  // The illegal delay value means the atom has no cap for this port type. Nothing is printed and
  // no registers are added in that case.
  const int32_t cap = atom->get_port_timing_value(port, ZEP_FMAX_CAP_TIMING_VALUE);
  if (cap == GNR_ILLEGAL_KVS_DELAY) return;
  // `text` is used as a format string and must hold exactly one %d for the cap.
  zep_debug(text, static_cast<int>(cap));
  // The second pair uses FF3 and FF4 instead of FF0 and FF1. One atom can thus carry a
  // PCS-to-fabric and a fabric-to-PCS pair without sharing registers.
  zep_add_fmax_cap_register_pair(v, atom, clock->get_any_usage_as(), clock, cap, port,
                                 second_pair ? ZEP_FMAX_CAP_FF3 : ZEP_FMAX_CAP_FF0,
                                 second_pair ? ZEP_FMAX_CAP_FF4 : ZEP_FMAX_CAP_FF1, hold);
}

// The PCS-to-fabric pair: the clock connected, its output term connected and not global.
void add_pcs_to_fabric_cap(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* clock, int32_t output,
                           const char* text) {
  const GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(out(output), 0);
  // The null test on the clock has to come first, because the tests behind it use the term. Here
  // the global test is on the output, not on the clock.
  if (clock == nullptr || !zep_is_connected(clock) || !zep_is_connected(oterm) || oterm->is_global()) return;
  add_cap_pair(v, atom, clock, ZEP_CAP_PORT_PCS_TO_FABRIC, false, true, text);
}

// The fabric-to-PCS pair: the clock connected and not global.
void add_fabric_to_pcs_cap(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* clock, bool hold,
                           const char* text) {
  // Here the clock term itself must not be global, as this direction has no output term to ask.
  if (clock == nullptr || !zep_is_connected(clock) || clock->is_global()) return;
  add_cap_pair(v, atom, clock, ZEP_CAP_PORT_FABRIC_TO_PCS, true, hold, text);
}

// The PCS-PMA pair: the clock connected with the capped connection kind.
void add_pcs_pma_cap(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* clock, const char* text) {
  // The connection is tested before the flag word is read. A connected clock of another kind gets
  // no pair.
  if (clock == nullptr || !zep_is_connected(clock) || (clock->get_flags() & ZEP_CONNECTION_KIND_MASK) != ZEP_CAPPED_CONNECTION_KIND) return;
  // Uses the first register pair with the hold flag set. An interface of this kind adds one pair
  // at most, so nothing competes for FF0 and FF1.
  add_cap_pair(v, atom, clock, ZEP_CAP_PORT_PCS_PMA, false, true, text);
}

// A PCS-PLD interface: every output by its interface map (the corresponding input, an
// asynchronous IO-port node), every input by its map (the IO-port node of the observable term).
class ZEP_TORVEXV_HSSI_PLD_IF : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  using ZEP_TORVEXV_HSSI_FRAME::ZEP_TORVEXV_HSSI_FRAME;

 protected:
  // An implementation has to write all three results, since output_map passes members straight in
  // and would otherwise keep the values of the previous term.
  virtual void interface_output(DB_OUTPUT_PORT_TYPE p, DB_INPUT_PORT_TYPE& in, DB_BURIED_PORT_TYPE& async,
                                bool& is_clock) = 0;
  // The default maps no input. The TX and RX interfaces override it; the common interface keeps it
  // and also switches the input pass off.
  virtual void interface_input(DB_INPUT_PORT_TYPE, DB_BURIED_PORT_TYPE& async, DB_OUTPUT_PORT_TYPE& observable) {
    async = buried(ZEP_HSSI_NO_BURIED);
    observable = out(ZEP_HSSI_NO_OUTPUT);
  }
  // RX: output 7782 takes its two inputs and nothing else.
  virtual bool has_double_output() const { return false; }

  void output_map(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    // Interface outputs have no clock port of their own, so none is reported. With the generated
    // flag false, pass_through adds a clock edge but gives no forwarded clock.
    ck = in(ZEP_HSSI_NO_INPUT);
    m_generated = false;
    // Worked out anew for each term because plain_output depends on it. A value left from output
    // 7782 would send the next output down the two-input path.
    m_double = has_double_output() && oterm->get_any_usage_as() == ZEP_RX_DOUBLE_OUTPUT;
    if (m_double) {
      // Clearing the input keeps the one of the previous term from being taken for this output.
      // m_is_clock can stay as it is, because the two-input path does not read it.
      m_in = in(ZEP_HSSI_NO_INPUT);
      b = buried(ZEP_HSSI_NO_BURIED);
      return;
    }
    interface_output(oterm->get_any_usage_as(), m_in, b, m_is_clock);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    // Other outputs take the frame's route: a pass-through when the map names an input, otherwise
    // a bare combinational node.
    if (!m_double) return ZEP_TORVEXV_HSSI_FRAME::plain_output(oterm);
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    for (int32_t input : ZEP_RX_DOUBLE_INPUTS) {
      // Both edges end in the same node and use the output's index, so bit i depends on bit i of
      // 6825 and of 9580.
      visitor().create_data_edge_fixed_delay_unate(0, atom(), node, in(input), oterm->get_any_usage_as(),
                                                   oterm->get_index(), 0);
    }
  }
  void input_map(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck,
                 GNR_ATOM_OTERM*& r) override {
    DB_OUTPUT_PORT_TYPE observable = DB_MAX_OUTPUT_PORT_TYPE;
    // The map overwrites both `b` and `observable`, also for an unmapped input, so the start value
    // above does not reach the test below.
    interface_input(iterm->get_any_usage_as(), b, observable);
    ck = in(ZEP_HSSI_NO_INPUT);
    r = nullptr;
    if (observable == ZEP_HSSI_NO_OUTPUT) return;
    // All asynchronous inputs of an interface meet at index 0 of the observable term, whichever
    // bit they come from. The term must exist once the map names it.
    r = atom()->get_output_term_by_type(observable, 0);
    ZEP_CHECK(r != NULL, "observable_oterm != NULL");
  }
  // Every mapped input is asynchronous.
  void register_input(const ZEP_HSSI_INPUT& input) override { async_input(input); }

 private:
  bool m_double = false;
};

// Chooses its clocks by which input is connected and reads no parameter, unlike the RX interface.
// Both directions get a cap, each on its own clock.
class ZEP_TORVEXV_HSSI_TX_PLD_IF : public ZEP_TORVEXV_HSSI_PLD_IF {
 public:
  using ZEP_TORVEXV_HSSI_PLD_IF::ZEP_TORVEXV_HSSI_PLD_IF;

 private:
  void before_terms() override {
    bool fell_back = false;
    // Input 6824 is preferred and 9579 used when 6824 is missing or unconnected. The flag then
    // selects the output that the port table ties to that clock: 7833 for 6824, 10355 for 9579.
    GNR_ATOM_ITERM* clock = connected_or(atom(), 6824, 9579, fell_back);
    add_pcs_to_fabric_cap(visitor(), atom(), clock, fell_back ? 10355 : 7833, "TX PCS-PLD INTERFACE: FMAX cap: |%d|");
    // The flag is written again here, but no longer matters: this direction looks at the clock
    // alone. The pair is made without hold, while the RX interface asks for hold.
    add_fabric_to_pcs_cap(visitor(), atom(), connected_or(atom(), 6870, 9644, fell_back), false,
                          "TX PLD-PCS INTERFACE: FMAX cap: |%d|");
  }
  // Goes through the visitor's map method rather than the table itself, so a change to that method
  // also takes effect in the build.
  void interface_output(DB_OUTPUT_PORT_TYPE p, DB_INPUT_PORT_TYPE& i, DB_BURIED_PORT_TYPE& a, bool& c) override {
    visitor().map_torvexv_hssi_tx_pcs_pld_if_output_port(p, i, a, c);
  }
  void interface_input(DB_INPUT_PORT_TYPE q, DB_BURIED_PORT_TYPE& a, DB_OUTPUT_PORT_TYPE& o) override {
    visitor().map_torvexv_hssi_tx_pcs_pld_if_input_port(q, a, o);
  }
};

// Chooses its clocks by the select_pcs parameter, without falling back to the other clock when the
// chosen one is unconnected. It is also the one interface with a two-input output.
class ZEP_TORVEXV_HSSI_RX_PLD_IF : public ZEP_TORVEXV_HSSI_PLD_IF {
 public:
  using ZEP_TORVEXV_HSSI_PLD_IF::ZEP_TORVEXV_HSSI_PLD_IF;

 private:
  void read_parameters() override {
    // The frame calls this before before_terms, which needs the value to pick the clocks.
    m_select_pcs = enum_parameter<GNR_HD_SMRT_RX_PCS_PLD_IF_BLOCK_SEL_ENUM>(12625, "Failed to get select_pcs parameter");
  }
  void before_terms() override {
    // Value 0 selects the first clock set and all other values the second. The pairs follow the
    // clock rows of the RX table: 6824 with 7811, or 9579 with 10307.
    const bool first = m_select_pcs == 0;
    add_pcs_to_fabric_cap(visitor(), atom(), atom()->get_input_term_by_type(in(first ? 6824 : 9579), 0),
                          first ? 7811 : 10307, "RX PCS-PLD INTERFACE: FMAX cap: |%d|");
    // When the chosen input is missing or unconnected the helper returns without a pair, so no
    // test is needed here. Value 0 uses 6849, other values use 9617.
    add_fabric_to_pcs_cap(visitor(), atom(), atom()->get_input_term_by_type(in(first ? 6849 : 9617), 0), true,
                          "RX PLD-PCS INTERFACE: FMAX cap: |%d|");
  }
  bool has_double_output() const override { return true; }
  void interface_output(DB_OUTPUT_PORT_TYPE p, DB_INPUT_PORT_TYPE& i, DB_BURIED_PORT_TYPE& a, bool& c) override {
    visitor().map_torvexv_hssi_rx_pcs_pld_if_output_port(p, i, a, c);
  }
  void interface_input(DB_INPUT_PORT_TYPE q, DB_BURIED_PORT_TYPE& a, DB_OUTPUT_PORT_TYPE& o) override {
    visitor().map_torvexv_hssi_rx_pcs_pld_if_input_port(q, a, o);
  }

  uint32_t m_select_pcs = 0;
};

// The common interface: outputs only, 7702 by testbus_sel; no cap.
class ZEP_TORVEXV_HSSI_COM_PLD_IF : public ZEP_TORVEXV_HSSI_PLD_IF {
 public:
  using ZEP_TORVEXV_HSSI_PLD_IF::ZEP_TORVEXV_HSSI_PLD_IF;

 private:
  void read_parameters() override {
    // The cast can make a large setting negative; the map's range test then answers with no input,
    // so it needs no check here.
    m_testbus_sel = static_cast<int32_t>(
        enum_parameter<GNR_HD_SMRT_COM_PCS_PLD_IF_TESTBUS_SEL_ENUM>(4912, "Failed to get testbus_sel parameter"));
  }
  // Without an input pass the default interface_input, which maps nothing, is sufficient for this
  // class.
  bool builds_inputs() const override { return false; }
  void interface_output(DB_OUTPUT_PORT_TYPE p, DB_INPUT_PORT_TYPE& i, DB_BURIED_PORT_TYPE& a, bool& c) override {
    visitor().map_torvexv_hssi_com_pcs_pld_if_port(p, m_testbus_sel, i, a, c);
  }

  int32_t m_testbus_sel = 0;
};

// A PCS-PMA interface: a combinational node per output, a clock edge into those the table
// clocks; no input pass, no dumps.
class ZEP_TORVEXV_HSSI_PMA_IF : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  // The false passed to the frame turns off the port-list dump and the timing-graph record. `rx`
  // selects the parameters, the cap clock and the clocked outputs.
  ZEP_TORVEXV_HSSI_PMA_IF(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool rx)
      : ZEP_TORVEXV_HSSI_FRAME(v, a, o, e, false), m_rx(rx) {}

 private:
  void read_parameters() override {
    // TX and RX keep their selection in the same member, although it comes from different
    // parameter ids. Values 0 and 2 are the ones clock_of recognises in both directions.
    if (!m_rx) {
      m_select = enum_parameter<GNR_HD_SMRT_TX_PCS_PMA_IF_BLOCK_SEL_ENUM>(5017, "Failed to get selectpcs parameter");
      return;
    }
    m_select = enum_parameter<GNR_HD_SMRT_RX_PCS_PMA_IF_BLOCK_SEL_ENUM>(5012, "Failed to get select_pcs parameter");
    // The value is not used; the call is there for the check that comes with reading the
    // parameter.
    enum_parameter<GNR_HD_SMRT_RX_PCS_PMA_IF_CLKSLIP_SEL_ENUM>(5013, "Failed to get clkslip_sel parameter");
  }
  void before_terms() override {
    GNR_ATOM_ITERM* clock = nullptr;
    if (m_rx) {
      // The selection is only compared with 0 here, so value 1 also takes 9573 for the cap, while
      // clock_of ties output 7777 to 9573 for value 2 alone.
      clock = atom()->get_input_term_by_type(in(m_select == 0 ? 6817 : 9573), 0);
    } else {
      bool fell_back = false;
      // TX picks the cap clock by connection, not by m_select: 6862 when it is connected, else
      // 9624. The flag is not needed, since no output is tested for this cap.
      clock = connected_or(atom(), 6862, 9624, fell_back);
    }
    add_pcs_pma_cap(visitor(), atom(), clock,
                    m_rx ? "RX PCS-PMA INTERFACE: FMAX cap: |%d|" : "TX PCS-PMA INTERFACE: FMAX cap: |%d|");
  }
  bool builds_inputs() const override { return false; }
  // Reporting no register type makes each output a plain one. m_in is not set, because the
  // plain_output of this class looks up the clock itself.
  void output_map(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    b = buried(ZEP_HSSI_NO_BURIED);
    ck = in(ZEP_HSSI_NO_INPUT);
  }
  void register_input(const ZEP_HSSI_INPUT&) override {}
  // The output's clock input by the selection table; none for the other ports.
  int32_t clock_of(int32_t p) const {
    // Only 7773 is clocked alike in both directions; the other listed ports belong to one of them.
    // With m_select 2, output 7777 gives 9573 on RX and none on TX.
    switch (p) {
      case 7773: return 6815;
      // Selection 1 has no clock here, so the output keeps its node without a clock edge.
      case 7819: return m_rx ? ZEP_HSSI_NO_INPUT : m_select == 0 ? 6862 : m_select == 2 ? 9624 : ZEP_HSSI_NO_INPUT;
      case 7777: return !m_rx ? ZEP_HSSI_NO_INPUT : m_select == 0 ? 6817 : m_select == 2 ? 9573 : ZEP_HSSI_NO_INPUT;
      case 10336: return m_rx ? ZEP_HSSI_NO_INPUT : 6815;
      case 10280: return m_rx ? 6815 : ZEP_HSSI_NO_INPUT;
      case 10288: return m_rx ? 9576 : ZEP_HSSI_NO_INPUT;
      default: return ZEP_HSSI_NO_INPUT;
    }
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    // The node is made before the clock is looked up, so an unclocked output still has one to take
    // the waiting edge.
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    const int32_t p = oterm->get_any_usage_as();
    const int32_t clock = clock_of(p);
    if (clock == ZEP_HSSI_NO_INPUT) return;
    const GNR_ATOM_ITERM* iterm = atom()->get_input_term_by_type(in(clock), oterm->get_index());
    // Stricter than the frame's pass_through, which asks only for a connected term: the clock term
    // must also have a source. Once these tests pass, the edge has to come back, hence the check
    // below.
    if (iterm == nullptr || !zep_is_connected(iterm) || iterm->get_source() == nullptr) return;
    RBQ_EDGE* clk_edge =
        visitor().create_clock_input_edge_fixed_delay(0, atom(), node, in(clock), p, oterm->get_index());
    ZEP_CHECK(clk_edge != NULL, "clk_edge != NULL");
  }

  bool m_rx;
  uint32_t m_select = 0;
};

}  // namespace

// The cap registers of this block are added before its terms, so they are made even if the visited
// output gets no clock edge.
void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_tx_pcs_pld_if(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_TX_PLD_IF(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_rx_pcs_pld_if(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_RX_PLD_IF(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_com_pcs_pld_if(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_COM_PLD_IF(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

// The last argument selects the direction: false is TX, and the RX creator passes true to the same
// class.
void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_tx_pcs_pma_if(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PMA_IF(*this, atom, original_oterm, original_visitor_wex_edge, false).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_rx_pcs_pma_if(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PMA_IF(*this, atom, original_oterm, original_visitor_wex_edge, true).run();
}

// ---------------------------------------------------------------------------------------------
// 8G PCS: the PCS clock node with a clock divided by the byte (de)serializer, the phase-
// compensation FIFO and synchronous data as registers on the synchronisation clock, and the
// inputs' shared register of output 7547.

// Tags of the 8G PCS parameters, read only for their values.
enum GNR_HD_PCS8G_DIGI_TX_PHFIFO_WRITE_CLK_SEL_ENUM : uint32_t {};
// This tag and those of rx_clk2 and byte_deserializer are also defined in the decode source. C++
// requires the definitions of one global enumeration to be identical in all translation units, so
// change them together.
enum GNR_HD_PCS8G_DIGI_TX_BYTE_SERIALIZER_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_TX_PROT_MODE_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_TX_PHASE_COMPENSATION_FIFO_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_RX_RX_RD_CLK_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_RX_RX_CLK2_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_RX_BYTE_DESERIALIZER_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_RX_PROT_MODE_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_RX_PHASE_COMPENSATION_FIFO_ENUM : uint32_t {};

namespace {

constexpr int32_t ZEP_PHASE_COMP_FIFO = 112;  // DB_PHASE_COMP_FIFO
constexpr int32_t ZEP_SYNC_DATA = 235;        // DB_BURIED_SYNC_DATA
// The PCS clock output term and the buried port its node stands for in clock edges.
constexpr int32_t ZEP_PCS_CLOCK_OUTPUT = 7503;
// The PCS clock is an output term with a combinational node, but registers and clock outputs fed
// by it name buried port 233 as the source of their edges.
constexpr int32_t ZEP_PCS_CLOCK_BURIED = 233;
// The output whose register the 8G inputs share.
constexpr int32_t ZEP_PCS8G_SHARED_OUTPUT = 7547;
// Fixed for TX, and equal to what the write clock decoder gives for selection 1. That match later
// makes registers take their clock from the PCS clock node.
constexpr int32_t ZEP_TX_PCS_CLOCK_INPUT = 6564;
constexpr int32_t ZEP_TX_CLOCK_OUTPUT = 4510;
constexpr int32_t ZEP_RX_CLOCK_OUTPUT = 7486;

// A clock without an input: with m_in none, build_output_term clocks it from the PCS clock node,
// and the generated flag gives it a forwarded clock in a build.
constexpr ZEP_HSSI_PORT_RANGE pcs_clock_row(int32_t port) {
  return {port, port, ZEP_HSSI_NO_INPUT, ZEP_HSSI_NO_BURIED, ZEP_HSSI_NO_INPUT, true, true};
}
// Names neither an input nor a clock port. Such an output becomes a register only because its type
// counts as synchronised, and its clock then comes from synchronisation_clock.
constexpr ZEP_HSSI_PORT_RANGE register_row(int32_t first, int32_t last, int32_t reg) {
  return {first, last, ZEP_HSSI_NO_INPUT, reg};
}
// Keep these rows to one port each: over a range the lookup would shift the target away from 7547,
// and the creator would no longer see the input as shared.
constexpr ZEP_HSSI_PORT_RANGE shared_row(int32_t first, int32_t last, int32_t reg) {
  return {first, last, ZEP_PCS8G_SHARED_OUTPUT, reg};
}

// Outputs not listed, 7503 among them, get the none answer. 7503 still ends up clocked, because
// the step before the terms builds it.
constexpr ZEP_HSSI_PORT_RANGE ZEP_TX_PCS8G_OUTPUTS[] = {
    pcs_clock_row(ZEP_TX_CLOCK_OUTPUT),
    register_row(7559, 7559, ZEP_SYNC_DATA),
    register_row(7563, 7563, ZEP_SYNC_DATA),
};
// Input 6335 is the one with the FIFO type, yet it shares a register with the five others. The
// register therefore takes its delays from whichever of them sets it up first.
constexpr ZEP_HSSI_PORT_RANGE ZEP_TX_PCS8G_INPUTS[] = {
    shared_row(6335, 6335, ZEP_PHASE_COMP_FIFO), shared_row(6548, 6548, ZEP_SYNC_DATA),
    shared_row(6550, 6550, ZEP_SYNC_DATA),       shared_row(6551, 6551, ZEP_SYNC_DATA),
    shared_row(6552, 6552, ZEP_SYNC_DATA),       shared_row(6554, 6554, ZEP_SYNC_DATA),
};
// Output 4775 becomes a register only because RX treats the FIFO type as synchronised. A range
// such as 7505 to 7506 is harmless here, as a none target is not shifted.
constexpr ZEP_HSSI_PORT_RANGE ZEP_RX_PCS8G_OUTPUTS[] = {
    pcs_clock_row(ZEP_RX_CLOCK_OUTPUT),       register_row(4775, 4775, ZEP_PHASE_COMP_FIFO),
    register_row(1100, 1100, ZEP_SYNC_DATA),  register_row(1628, 1628, ZEP_SYNC_DATA),
    register_row(7482, 7482, ZEP_SYNC_DATA),  register_row(7505, 7506, ZEP_SYNC_DATA),
    register_row(7528, 7528, ZEP_SYNC_DATA),  register_row(7530, 7530, ZEP_SYNC_DATA),
    register_row(7535, 7536, ZEP_SYNC_DATA),
};
// With this one input mapped, other RX inputs leave input_map without an observable term.
constexpr ZEP_HSSI_PORT_RANGE ZEP_RX_PCS8G_INPUTS[] = {
    shared_row(6492, 6492, ZEP_SYNC_DATA),
};

// The 8G PCS of either direction on the frame.
class ZEP_TORVEXV_HSSI_PCS8G : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  // One class serves both directions; `rx` decides which parameters are read, which maps are asked
  // and which output carries the forwarded clock.
  ZEP_TORVEXV_HSSI_PCS8G(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool rx)
      : ZEP_TORVEXV_HSSI_FRAME(v, a, o, e), m_rx(rx) {}

 private:
  void read_parameters() override {
    if (!m_rx) {
      // Selection 1 gives 6564, the same port as the PCS clock input set below, so registers use
      // the PCS clock node. Other values give 6538 and a direct clock edge.
      m_write_clock = zep_torvexv_tx_pcs8g_write_clock_input(enum_parameter<GNR_HD_PCS8G_DIGI_TX_PHFIFO_WRITE_CLK_SEL_ENUM>(
          4864, "Failed to get phfifo_write_clk_sel parameter"));
      m_divide = zep_torvexv_tx_pcs8g_serializer_divide(
          enum_parameter<GNR_HD_PCS8G_DIGI_TX_BYTE_SERIALIZER_ENUM>(4851, "Failed to get byte_serializer parameter"));
      // The results of this read and the next are dropped, as nothing in the build depends on
      // them; the calls remain as checks that the parameters can be read.
      enum_parameter<GNR_HD_PCS8G_DIGI_TX_PROT_MODE_ENUM>(4843, "Failed to get prot_mode parameter");
      enum_parameter<GNR_HD_PCS8G_DIGI_TX_PHASE_COMPENSATION_FIFO_ENUM>(
          4847, "Failed to get phase_compensation_fifo parameter");
      m_pcs_clock_input = ZEP_TX_PCS_CLOCK_INPUT;
      return;
    }
    const uint32_t rx_rd_clk =
        enum_parameter<GNR_HD_PCS8G_DIGI_RX_RX_RD_CLK_ENUM>(4798, "Failed to get rx_rd_clk parameter");
    // Has to precede the read clock decode, which takes this value as its answer for rx_rd_clk 1.
    // With rx_clk2 2 and rx_rd_clk 1 both become 6508; with rx_rd_clk 0 the read clock is 6498.
    m_pcs_clock_input = zep_torvexv_rx_pcs8g_pcs_clock_input(
        enum_parameter<GNR_HD_PCS8G_DIGI_RX_RX_CLK2_ENUM>(4797, "Failed to get rx_clk2 parameter"));
    m_write_clock = zep_torvexv_rx_pcs8g_read_clock_input(rx_rd_clk, m_pcs_clock_input);
    // Settings 1 and 2 both give 2 and setting 3 gives 4. The divide takes effect once, on the PCS
    // clock node.
    m_divide = zep_torvexv_rx_pcs8g_deserializer_divide(static_cast<int32_t>(
        enum_parameter<GNR_HD_PCS8G_DIGI_RX_BYTE_DESERIALIZER_ENUM>(4783, "Failed to get byte_deserializer parameter")));
    enum_parameter<GNR_HD_PCS8G_DIGI_RX_PROT_MODE_ENUM>(4760, "Failed to get prot_mode parameter");
    enum_parameter<GNR_HD_PCS8G_DIGI_RX_PHASE_COMPENSATION_FIFO_ENUM>(
        4786, "Failed to get phase_compensation_fifo parameter");
  }

  // The PCS clock node of output 7503 with its clock edge and, in a build, the divided clock.
  void before_terms() override {
    GNR_ATOM_OTERM* oterm = atom()->get_output_term_by_type(out(ZEP_PCS_CLOCK_OUTPUT), 0);
    ZEP_CHECK(oterm != NULL, "pcs_clk_oterm != NULL");
    m_pcs_clock = visitor().get_or_create_comb_node_for_oterm(oterm);
    // The input is the fixed port for TX and the decoded one for RX. The returned edge is needed
    // by the forwarded clock below.
    RBQ_EDGE* edge = visitor().create_clock_input_to_output_edge(atom(), m_pcs_clock, in(m_pcs_clock_input),
                                                                 out(ZEP_PCS_CLOCK_OUTPUT), 0);
    // An update-only run refreshes the edge but does not define the clock again. In a TX build
    // with byte_serializer 2, the forwarded clock is divided by 4.
    if (!visitor().update_rbq_only()) give_forwarded_clock(m_pcs_clock, edge, m_divide, 0);
  }

  // The synchronisation clock of a register: from the PCS clock node (buried port 233) when the
  // write (TX) or read (RX) clock is the PCS clock input, else from that clock input.
  void synchronisation_clock(RBQ_NODE* node, DB_BURIED_PORT_TYPE reg) {
    // Comparing the port numbers is enough to tell the two cases apart. If the PCS clock input
    // were used directly, the register would not see the clock divided by m_divide.
    if (m_write_clock == m_pcs_clock_input) {
      visitor().create_clock_buried_to_buried_edge(atom(), m_pcs_clock, node, buried(ZEP_PCS_CLOCK_BURIED), reg);
    } else {
      visitor().create_clock_to_buried_edge(atom(), node, in(m_write_clock), reg, 0);
    }
  }
  // The FIFO type counts on RX only. Shared inputs of TX with that type do not pass through this
  // test, because mapped_special_input calls synchronisation_clock for them directly.
  bool synchronised(int32_t reg) const {
    return reg == ZEP_SYNC_DATA || (m_rx && reg == ZEP_PHASE_COMP_FIFO);
  }

  void output_map(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    const DB_OUTPUT_PORT_TYPE p = oterm->get_any_usage_as();
    if (m_rx) {
      visitor().map_torvexv_hssi_rx_pcs8g_output_port(p, m_in, ck, b, m_is_clock, m_generated);
    } else {
      visitor().map_torvexv_hssi_tx_pcs8g_output_port(p, m_in, ck, b, m_is_clock, m_generated);
    }
    // Kept in members because plain_output and async_output receive only the term, while
    // build_output_term needs the register type and clock port in all three cases.
    m_reg = b;
    m_clk = ck;
  }
  // Every output term by its map (kept by output_map): clock outputs, data pass-through,
  // registers; the PCS clock term keeps the node the clock step made.
  void plain_output(GNR_ATOM_OTERM* oterm) override { build_output_term(oterm); }
  // The three output hooks end in one method, so how the base classifies a register type makes no
  // difference here; the stored map answer decides.
  void async_output(GNR_ATOM_OTERM* oterm) override { build_output_term(oterm); }
  void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE, DB_INPUT_PORT_TYPE) override {
    build_output_term(oterm);
  }
  void build_output_term(GNR_ATOM_OTERM* oterm) {
    const DB_BURIED_PORT_TYPE reg = m_reg;
    const DB_INPUT_PORT_TYPE clk = m_clk;
    const DB_OUTPUT_PORT_TYPE p = oterm->get_any_usage_as();
    // before_terms has already given this term its node, clock edge and divided clock. Going on
    // would request them again with the map's none answer.
    if (p == ZEP_PCS_CLOCK_OUTPUT) return;
    const int32_t i = oterm->get_index();
    // Stays null until a branch makes a node, which the last step uses to find outputs that
    // nothing has handled.
    RBQ_NODE* node = nullptr;
    if (m_is_clock) {
      node = visitor().get_or_create_comb_node_for_oterm(oterm);
      ZEP_CHECK(node != NULL, "out_node != NULL");
      RBQ_EDGE* edge = nullptr;
      if (m_in != ZEP_HSSI_NO_INPUT) {
        edge = visitor().create_clock_input_to_output_edge(atom(), node, m_in, p, i);
      } else if (p == (m_rx ? ZEP_RX_CLOCK_OUTPUT : ZEP_TX_CLOCK_OUTPUT)) {
        edge = visitor().create_clock_buried_to_output_edge(atom(), m_pcs_clock, node, buried(ZEP_PCS_CLOCK_BURIED), p);
      }
      // The divide is 1 because the byte (de)serializer's divide was already applied at the PCS
      // clock node; applying m_divide here would count it twice.
      if (m_generated && !visitor().update_rbq_only()) give_forwarded_clock(node, edge, 1, 0);
    } else if (m_in != ZEP_HSSI_NO_INPUT) {
      node = visitor().get_or_create_comb_node_for_oterm(oterm);
      ZEP_CHECK(node != NULL, "out_node != NULL");
      // Uses the delay call that is given the atom, while the interface blocks use fixed zero
      // delays.
      visitor().create_data_to_output_edge(atom(), node, m_in, p, i);
    }
    const bool clocked = synchronised(reg);
    // A register needs a clock: either its type is synchronised or the map names a clock port. A
    // register type with neither makes no register node.
    if (clocked || (reg != ZEP_HSSI_NO_BURIED && clk != ZEP_HSSI_NO_INPUT)) {
      node = visitor().get_or_create_reg_node_for_oterm(oterm, nullptr);
      ZEP_CHECK(node != NULL, "reg_out_node != NULL");
      visitor().set_register_micro_delays(reg, node, atom(), false);
      // Sets the cell delay on the edges leaving the register, which the micro delays of the node
      // do not cover.
      visitor().set_cell_delay_on_fanout_edges(node, reg, p, atom(), -1);
      if (clocked) {
        synchronisation_clock(node, reg);
      } else {
        visitor().create_clock_to_buried_edge(atom(), node, clk, reg, 0);
      }
    }
    // An output the map does not know still gets a node, so that the hand-over finds a source for
    // the waiting edge.
    if (node == nullptr) visitor().get_or_create_comb_node_for_oterm(oterm);
  }

  void input_map(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck,
                 GNR_ATOM_OTERM*& r) override {
    DB_OUTPUT_PORT_TYPE observable = DB_MAX_OUTPUT_PORT_TYPE;
    if (m_rx) {
      // These maps have no trailing flag, so they are called by direction here and do not fit the
      // INPUT_MAP pointer of the generic creator.
      visitor().map_torvexv_hssi_rx_pcs8g_input_port(iterm->get_any_usage_as(), b, observable, ck);
    } else {
      visitor().map_torvexv_hssi_tx_pcs8g_input_port(iterm->get_any_usage_as(), b, observable, ck);
    }
    r = nullptr;
    // Unmapped inputs stop here with a null term. The check below applies just to inputs for which
    // the map named an output.
    if (observable == ZEP_HSSI_NO_OUTPUT) return;
    r = atom()->get_output_term_by_type(observable, 0);
    ZEP_CHECK(r != NULL, "observable_oterm != NULL");
  }
  // The inputs' registers: the shared register of 7547 on the synchronisation clock, or a
  // register clocked from the map's clock port; then the data edge with the atom's delay.
  bool mapped_special_input(const ZEP_HSSI_INPUT& input) override {
    // Reads the observable term without a null test, so this method needs an input that input_map
    // gave a term. All paths return true and register_input is empty, so mapped inputs are built
    // entirely here.
    const bool shared = input.r->get_any_usage_as() == ZEP_PCS8G_SHARED_OUTPUT;
    if (shared && m_rx) {
      // Matches the RX table, whose single shared row has the synchronous type. A new RX row with
      // the FIFO type would stop at this check.
      ZEP_CHECK(input.b == ZEP_SYNC_DATA, "reg_type == ::DB_BURIED_SYNC_DATA");
    } else if (shared) {
      ZEP_CHECK(input.b == ZEP_PHASE_COMP_FIFO || input.b == ZEP_SYNC_DATA,
                "reg_type == ::DB_PHASE_COMP_FIFO || reg_type == ::DB_BURIED_SYNC_DATA");
    } else {
      // An unshared input without a clock port is finished at this point: it gets neither a
      // register nor a data edge.
      if (input.ck == ZEP_HSSI_NO_INPUT) return true;
      ZEP_CHECK(input.b != ZEP_HSSI_NO_BURIED, "reg_type != ::DB_MAX_BURIED_PORT_TYPE");
    }
    // A node that is kept has its delays and clock edge already. On an update-only run the first
    // input to reach it sets them again, and later inputs only add their data edge.
    RBQ_NODE* node = observable_node_to_keep(input.existing, true);
    if (node == nullptr) {
      node = visitor().get_or_create_reg_node_for_oterm(input.r, nullptr);
      // The type of the first input decides the delays. On TX that can be the FIFO type from 6335
      // or the synchronous type from another input.
      visitor().set_register_micro_delays(input.b, node, atom(), false);
      if (shared) {
        // A shared input needs no clock port in its row: the register follows the write clock on
        // TX and the read clock on RX.
        synchronisation_clock(node, input.b);
      } else {
        visitor().create_clock_to_buried_edge(atom(), node, input.ck, input.b, 0);
      }
    }
    // Runs for each input, new register or not, with that input's own type and index, so inputs of
    // different types can meet in one register.
    visitor().create_data_to_buried_edge(atom(), node, input.u, input.b, input.i);
    return true;
  }
  void register_input(const ZEP_HSSI_INPUT&) override {}

  bool m_rx;
  int32_t m_write_clock = ZEP_HSSI_NO_INPUT;  // TX: the write clock input; RX: the read clock input
  int32_t m_pcs_clock_input = ZEP_HSSI_NO_INPUT;
  int32_t m_divide = 1;
  // Belongs to the graph, not to this object, which only keeps the pointer from before_terms for
  // the terms that follow.
  RBQ_NODE* m_pcs_clock = nullptr;
  // The register type and clock port of the output being built, replaced by each output_map call;
  // the input side does not use them.
  DB_BURIED_PORT_TYPE m_reg = buried(ZEP_HSSI_NO_BURIED);
  DB_INPUT_PORT_TYPE m_clk = in(ZEP_HSSI_NO_INPUT);
};

}  // namespace

// Holds only the clock and register outputs. The PCS clock output 7503 is not among them, since
// the creator builds it outside the map.
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs8g_output_map() { return ZEP_TX_PCS8G_OUTPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs8g_input_map() { return ZEP_TX_PCS8G_INPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs8g_output_map() { return ZEP_RX_PCS8G_OUTPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs8g_input_map() { return ZEP_RX_PCS8G_INPUTS; }

// Makes a new creator per atom, so the PCS clock node and the decoded parameters are not shared
// between atoms.
void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_tx_pcs8g(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PCS8G(*this, atom, original_oterm, original_visitor_wex_edge, false).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_rx_pcs8g(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PCS8G(*this, atom, original_oterm, original_visitor_wex_edge, true).run();
}

// Answers from the table alone and reads no parameter, so the result does not depend on the chosen
// write clock. For 7559 it gives the synchronous register type and no clock port.
void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs8g_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                  DB_INPUT_PORT_TYPE& input_port,
                                                                  DB_INPUT_PORT_TYPE& clock_port,
                                                                  DB_BURIED_PORT_TYPE& register_type, bool& is_clock,
                                                                  bool& is_generated_clock) {
  full_output_port(ZEP_TX_PCS8G_OUTPUTS, output_port, input_port, clock_port, register_type, is_clock,
                   is_generated_clock);
}

// The clock port comes back as none for the listed inputs, because the shared rows name none; the
// creator then uses the synchronisation clock.
void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs8g_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                 DB_BURIED_PORT_TYPE& register_type,
                                                                 DB_OUTPUT_PORT_TYPE& observable_port,
                                                                 DB_INPUT_PORT_TYPE& clock_port) {
  full_input_port(ZEP_TX_PCS8G_INPUTS, input_port, register_type, observable_port, clock_port);
}

// For 7486 both clock flags are true and the input is none, which leads the creator to the edge
// from the PCS clock node.
void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs8g_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                  DB_INPUT_PORT_TYPE& input_port,
                                                                  DB_INPUT_PORT_TYPE& clock_port,
                                                                  DB_BURIED_PORT_TYPE& register_type, bool& is_clock,
                                                                  bool& is_generated_clock) {
  full_output_port(ZEP_RX_PCS8G_OUTPUTS, output_port, input_port, clock_port, register_type, is_clock,
                   is_generated_clock);
}

// Input 6492 gives the synchronous type and output 7547; other inputs give none in all three
// results.
void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs8g_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                 DB_BURIED_PORT_TYPE& register_type,
                                                                 DB_OUTPUT_PORT_TYPE& observable_port,
                                                                 DB_INPUT_PORT_TYPE& clock_port) {
  full_input_port(ZEP_RX_PCS8G_INPUTS, input_port, register_type, observable_port, clock_port);
}
