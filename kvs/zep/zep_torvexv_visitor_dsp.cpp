// The DSP block of the generation-five families: the pass skeleton every family's builder runs
// over its own tables (zep_mac_block.h), and the TorvexV builder with its tables and companion
// operations (the clock maps, which outputs depend on which inputs, and the register ports of
// each input).
#include <map>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_mac_block.h"
#include "zep_torvexv_build_steps.h"
#include "zep_torvexv_visitor.h"

namespace {

// Sets a map's value for a key (a new entry or an overwrite) without operator[], whose
// piecewise construction would add a standard-library symbol to the library's exports.
template <class MAP>
void set_map_value(MAP& map, typename MAP::key_type key, typename MAP::mapped_type value) {
  // emplace leaves an existing entry alone and returns it with false, so the second line has to do
  // the overwrite; after both, the key holds the new value in either case.
  const auto entry = map.emplace(key, value);
  if (!entry.second) entry.first->second = value;
}

// The block's enumerations; their values belong to the atom library.
enum GNR_MAC_CLK_ENUM : int32_t {};
// The fixed int32_t base lets these enums carry any value the atom library returns although no
// enumerators are declared here; the code casts them to plain integers right after reading.
enum GNR_MAC_MODE_ENUM : int32_t {};

// These four are the ids handed to the interface's get_*_data calls to choose which parameter of
// the atom is read.
constexpr unsigned ZEP_MAC_OPERATION_MODE = 131;
constexpr unsigned ZEP_MAC_SUB_LOCATION = 324;
constexpr unsigned ZEP_MAC_USE_CHAIN_ADDER = 465;
constexpr unsigned ZEP_MAC_OUTPUT_CLOCK = 167;
// In this mode three extra registers sit between the inputs and the outputs: input_pass leads some
// inputs into them and source_buried makes output edges start from them.
constexpr int32_t ZEP_MAC_SYSTOLIC_MODE = 5;

constexpr int32_t ZEP_MAC_REGISTER_BURIED = 28;  // micro delays of every data register
constexpr int32_t ZEP_MAC_ENABLE_BURIED = 160;   // micro delays of registers with a clock enable

// Outputs every family's block has.
constexpr int32_t ZEP_MAC_RESULT = 363;
// Shares the output clock parameter with 363, so zep_read_mac_output_clock gives both the same
// register setting.
constexpr int32_t ZEP_MAC_RESULT_B = 364;
// On TorvexV only inputs 407, 409 and 242 reach this output; see is_valid_torvexv_mac_port.
constexpr int32_t ZEP_MAC_223 = 223;
constexpr int32_t ZEP_MAC_CHAIN_OUT = 800;
// On TorvexV no input is valid for this output, so its node is made but build_output adds no input
// edges to it.
constexpr int32_t ZEP_MAC_566 = 566;

// The three internal registers of the systolic mode: output terms and buried types.
constexpr int32_t s_systolic_outputs[] = {4546, 4548, 4541};
// Parallel to s_systolic_outputs: register k has output term s_systolic_outputs[k] and buried type
// s_systolic_buried[k]. The systolic numbers in the input rows index both arrays, so the two
// orders must change together.
constexpr int32_t s_systolic_buried[] = {253, 254, 255};
constexpr int8_t ZEP_MAC_ALWAYS_255 = 2;  // the systolic group whose buried type is used every time

// Callers depend on this not returning: they use the value just read, or end a non-void function,
// without a fallback after the call.
[[noreturn]] void fail_text(const std::string& text) { ZEP_INTERNAL_ERROR(text.c_str()); }

// Reads one clock enum of the atom; a missing interface or a failed read ends in fail_text. For
// the clock maps, 0 means no register and a value c above 0 means a register on clock input c - 1.
uint32_t read_enum(GNR_ATOM_NODE* atom, unsigned id, const char* name, const ZEP_MAC_TABLES& tables) {
  NRV_ENUM_TYPE<GNR_MAC_CLK_ENUM> value;
  WUH_INTERFACE* wuh = wuh_current_interface();
  if (wuh == nullptr || !wuh->get_enum_data(atom, id, &value)) {
    fail_text(zep_format("Failed to get %s of %s MAC atom", name, tables.block_name));
  }
  return static_cast<uint32_t>(value.get_value());
}

// For error texts; the cast only gives the integer the type that the translator expects.
const char* output_name(int32_t type) {
  return OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_OUTPUT_PORT_TYPE>(type));
}
const char* input_name(int32_t type) {
  return OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(type));
}

// One build of a DSP atom.
class ZEP_MAC_BUILD {
 public:
  // Keeps references to the tables and to the operations inside them, so the tables must outlive
  // the build. The family tables are constants of static storage, which meets this.
  ZEP_MAC_BUILD(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const ZEP_MAC_TABLES& tables, bool enable_registers)
      : m_v(v), m_s(v, atom), m_atom(atom), m_t(tables), m_ops(tables.operations), m_enable_registers(enable_registers) {}

  // The order matters. The parameters fix the mode and clocks that later passes read; the systolic
  // registers must exist before input_pass draws edges into them; input_pass fills the drivers and
  // the enable indices that the enable and output passes use; output_feeds_chain_out decides which
  // result terms output_pass builds; and chain_out_edges needs the result registers stored by
  // output_pass.
  void run(GNR_ATOM_OTERM* visited) {
    if (m_t.check_visited_output && !is_mac_output(visited->get_any_usage_as())) {
      report_invalid_output(visited->get_any_usage_as());
    }
    // An output the family does not have is reported above, before any parameter is read or node
    // made, when the table asks for that check. Connected outputs are checked again in
    // output_pass.
    read_parameters();
    if (m_mode == ZEP_MAC_SYSTOLIC_MODE) systolic_registers();
    input_pass();
    if (m_enable_registers) clock_enable_pass();
    output_feeds_chain_out();
    output_pass();
    if (m_feeds_chain_out) chain_out_edges();
  }

 private:
  bool is_mac_output(int32_t type) const {
    for (size_t k = 0; k < m_t.output_count; ++k) {
      if (m_t.outputs[k] == type) return true;
    }
    return false;
  }

  const char* atom_type_name() const { return OWQ_TRANSLATOR::get_debug_string_name(m_atom->get_atom_type()); }

  [[noreturn]] void report_invalid_output(int32_t type) const {
    fail_text(zep_format("Error: %s, is not valid output port for %s.", output_name(type), atom_type_name()));
  }

  // Reads the mode first because both clock operations take it as an argument; a family may let it
  // change its clock maps. A failed read is fatal, so later passes can rely on the members set
  // here.
  void read_parameters() {
    WUH_INTERFACE* wuh = wuh_current_interface();
    NRV_ENUM_TYPE<GNR_MAC_MODE_ENUM> mode;
    if (wuh == nullptr || !wuh->get_enum_data(m_atom, ZEP_MAC_OPERATION_MODE, &mode)) {
      fail_text(zep_format("Failed to get operation_mode of %s MAC atom", m_t.block_name));
    }
    m_mode = static_cast<int32_t>(mode.get_value());
    (m_v.*m_ops.input_clock)(m_input_clocks, m_atom, m_mode);
    (m_v.*m_ops.output_clock)(m_output_clocks, m_atom, m_mode);
    unsigned sub_location = 0;
    if (!wuh->get_uint_data(m_atom, ZEP_MAC_SUB_LOCATION, &sub_location)) {
      fail_text(zep_format("Failed to get sub_location of %s MAC atom", m_t.block_name));
    }
    m_sub_location = static_cast<int32_t>(sub_location);
    bool use_chain_adder = false;
    if (!wuh->get_bool_data(m_atom, ZEP_MAC_USE_CHAIN_ADDER, &use_chain_adder)) {
      fail_text(zep_format("Failed to get use_chain_adder of %s MAC atom", m_t.block_name));
    }
  }

  // A type with no map entry counts as unregistered. That covers the inputs without a clock
  // parameter, such as 2 and 541 on TorvexV.
  uint32_t input_clock(int32_t type) const {
    const auto it = m_input_clocks.find(static_cast<uint32_t>(type));
    return it == m_input_clocks.end() ? 0 : it->second;
  }
  // On TorvexV the map holds only 363 and 364, so the other outputs get 0 here and are built as
  // combinational nodes.
  uint32_t output_clock(int32_t type) const {
    const auto it = m_output_clocks.find(static_cast<uint32_t>(type));
    return it == m_output_clocks.end() ? 0 : it->second;
  }

  // A register is found by output type and index, which gives a bus one register per bit: bit 3 of
  // input 406 has its register at output 140, index 3.
  RBQ_NODE* register_of(int32_t output, int32_t index) const {
    RBQ_NODE* node = m_s.reg(m_s.oterm(output, index), "new_node != NULL");
    m_s.register_timing(node, ZEP_MAC_REGISTER_BURIED);
    return node;
  }

  // Makes the three internal registers, which take their clock from the output clock parameter.
  // They cannot work without a clock, so 0 is fatal, and values above 3 are rejected too.
  void systolic_registers() {
    const uint32_t c = output_clock(ZEP_MAC_RESULT);
    for (int k = 0; k < 3; ++k) m_systolic[k] = register_of(s_systolic_outputs[k], 0);
    if (c == 0) {
      fail_text(zep_format("%s MAC atom configuration error: Output registers must be enabled in M18X18_SYSTOLIC mode.",
                           m_t.block_name));
    }
    if (c > 3) {
      fail_text(zep_format("Error: %u, is not valid output clock for %s in %s mode.", static_cast<unsigned>(c),
                           atom_type_name(), "M18X18_SYSTOLIC"));
    }
    for (int k = 0; k < 3; ++k) {
      // The clock parameter counts from 1 and clock inputs from 0: a value of 2 attaches the
      // register to clock index 1. The clear is index 1, as for the output registers, while input
      // registers use index 0.
      m_s.clock(m_systolic[k], DB_CLOCK, s_systolic_buried[k], static_cast<int32_t>(c) - 1);
      m_s.clear(m_systolic[k], DB_CLEAR, s_systolic_buried[k], 1);
    }
  }

  // The systolic register the input feeds in the systolic mode, or null.
  RBQ_NODE* systolic_target(const ZEP_MAC_INPUT& row, bool registered, int32_t& buried) const {
    // Outside the systolic mode m_systolic holds null pointers, so the mode has to be tested
    // before any row index is used.
    if (m_mode != ZEP_MAC_SYSTOLIC_MODE) return nullptr;
    // A row may name different registers for its registered and its direct path; -1 means that
    // path does not lead into a systolic register. `buried` is written only when a register is
    // returned.
    const int8_t k = registered ? row.systolic_registered : row.systolic_plain;
    if (k < 0) return nullptr;
    buried = s_systolic_buried[k];
    return m_systolic[k];
  }

  // emplace ignores later terms of the same type, so a registered bus contributes one driver to
  // each output rather than one per bit.
  void record_driver(int32_t type, RBQ_NODE* node) { m_drivers.emplace(type, node); }

  // Handles each used input term and records where its type's signal starts for the outputs. There
  // are three cases: a registered input starts at its register, or at the systolic register behind
  // it; an unregistered input that feeds a systolic register starts there; any other input gets no
  // driver, and build_output connects its term straight to the outputs.
  void input_pass() {
    for (auto it = m_atom->begin_iterm(); it != m_atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (!ZEP_TORVEXV_BUILD_STEPS::is_used(iterm)) continue;
      const int32_t t = iterm->get_any_usage_as();
      const int32_t i = iterm->get_index();
      if (t == DB_CLOCK_ENABLE) {
        clock_enable_input(i);
        continue;
      }
      // Clock and clear terms are not data; the registers attach to them through the clock and
      // clear calls.
      if (t == DB_CLOCK || t == DB_CLEAR) continue;
      const ZEP_MAC_INPUT* row = zep_mac_input(m_t, t);
      if (row == nullptr) {
        fail_text(zep_format("Error: %s, is not valid input port for %s.", input_name(t), atom_type_name()));
      }
      const uint32_t c = input_clock(t);
      // The "none" value; systolic_target replaces it when it returns a register.
      int32_t target_buried = ::DB_MAX_BURIED_PORT_TYPE;
      // The clock depends only on the type, so all terms of one type take the same branch.
      if (c != 0) {
        // Types 407 and 242 on TorvexV name the same register output, 141, and the same buried
        // type, 241, and share one clock parameter.
        RBQ_NODE* reg = register_of(row->register_output, i);
        m_s.clock(reg, DB_CLOCK, row->buried, static_cast<int32_t>(c) - 1);
        m_s.clear(reg, DB_CLEAR, row->buried, 0);
        RBQ_NODE* recorded = reg;
        RBQ_NODE* target = systolic_target(*row, true, target_buried);
        if (target != nullptr) {
          // The input register feeds the systolic register, so the path is cut twice. The systolic
          // register becomes the driver, since the outputs see the signal only after it.
          m_v.create_buried_to_buried_delay_edge(m_atom, reg, target, m_s.bur(row->buried), m_s.bur(target_buried),
                                                 ::DB_MAX_INPUT_PORT_TYPE);
          recorded = target;
        }
        m_s.data(reg, t, row->buried, i);
        record_driver(t, recorded);
        continue;
      }
      RBQ_NODE* target = systolic_target(*row, false, target_buried);
      // No driver is recorded here on purpose: the missing entry tells build_output to make a
      // direct edge from this term.
      if (target == nullptr) continue;
      m_s.data(target, t, target_buried, i);
      record_driver(t, target);
    }
  }

  // A clock enable: its own register, or (with the enable registers of the input and output
  // registers) an edge into every register of its clock.
  void clock_enable_input(int32_t i) {
    // Edges cannot be drawn yet, because data inputs may come later in the term list and output
    // registers are not built. The index is kept for clock_enable_pass and build_output.
    if (m_enable_registers) {
      m_enable_indices.push_back(i);
      return;
    }
    // The index is part of the name, so enables 0 and 1 of one atom give |ENA_DFF0 and |ENA_DFF1.
    // The register takes its clock from the clock input of the same index.
    const std::string name = zep_format("|ENA_DFF%d", static_cast<int>(i));
    RBQ_NODE* reg = m_v.create_buried_reg_node(m_atom, m_atom->get_instance_name(), name.c_str(), false, false);
    m_s.register_timing(reg, ZEP_MAC_ENABLE_BURIED);
    m_s.clock(reg, DB_CLOCK, ZEP_MAC_ENABLE_BURIED, i);
    m_s.data(reg, DB_CLOCK_ENABLE, ZEP_MAC_ENABLE_BURIED, i);
  }

  // Enable e belongs to clock input e, so a register with clock value 2 gets an edge only from
  // enable 1. A register whose clock has no used enable keeps the timing it was given with
  // ZEP_MAC_REGISTER_BURIED.
  void enable_edges(RBQ_NODE* reg, uint32_t c) const {
    for (int32_t e : m_enable_indices) {
      if (e != static_cast<int32_t>(c) - 1) continue;
      m_s.register_timing(reg, ZEP_MAC_ENABLE_BURIED);
      m_s.data(reg, DB_CLOCK_ENABLE, ZEP_MAC_ENABLE_BURIED, e);
    }
  }

  // A second walk over the inputs, needed because the full list of enables is known only after
  // input_pass. It reaches each input register through the family's register_output_port
  // operation.
  void clock_enable_pass() {
    for (auto it = m_atom->begin_iterm(); it != m_atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (!ZEP_TORVEXV_BUILD_STEPS::is_used(iterm)) continue;
      const int32_t t = iterm->get_any_usage_as();
      // The table lookup comes first so that clock, clear and enable terms, which are not rows,
      // count as unregistered.
      const uint32_t c = zep_mac_input(m_t, t) != nullptr ? input_clock(t) : 0;
      if (c == 0) continue;
      const DB_OUTPUT_PORT_TYPE out = (m_v.*m_ops.register_output_port)(static_cast<DB_INPUT_PORT_TYPE>(t));
      RBQ_NODE* reg = m_s.reg(m_s.oterm(out, iterm->get_index()), "new_node != NULL");
      enable_edges(reg, c);
    }
  }

  // Decides whether the chain output is taken from the result register. That needs a registered
  // 363 and a mode and sub-location the family accepts. The connected chain indices are then
  // collected so output_pass can build the matching result registers.
  void output_feeds_chain_out() {
    m_feeds_chain_out =
        output_clock(ZEP_MAC_RESULT) != 0 && (m_v.*m_ops.test_operation_mode)(m_mode, m_sub_location);
    if (!m_feeds_chain_out) return;
    for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
      if ((*it)->get_any_usage_as() == ZEP_MAC_CHAIN_OUT && zep_is_connected(*it)) m_chain_out_indices.push_back((*it)->get_index());
    }
  }

  // The source buried type of the driver of an input for one output (none: 287); `met` marks the
  // systolic groups already met for this output.
  int32_t source_buried(const ZEP_MAC_INPUT& row, bool (&met)[2]) const {
    // Goes through the family's operation rather than reading row.buried, so a family can answer
    // differently from its table.
    const auto own = [&] { return (m_v.*m_ops.buried_port)(static_cast<DB_INPUT_PORT_TYPE>(row.type)); };
    if (m_mode != ZEP_MAC_SYSTOLIC_MODE || row.systolic_group < 0) return own();
    // This group is never marked as met, so each input in it gets its own edge from buried type
    // 255.
    if (row.systolic_group == ZEP_MAC_ALWAYS_255) return s_systolic_buried[ZEP_MAC_ALWAYS_255];
    bool& seen = met[row.systolic_group];
    // Inputs of one group end in the same systolic register, so one edge to the output is enough.
    // With 406 and 3043 both driving, 406 comes first in the table and gives 253; 3043 then gives
    // 287 and build_output skips it.
    if (seen) return ::DB_MAX_BURIED_PORT_TYPE;
    seen = true;
    return s_systolic_buried[row.systolic_group];
  }

  bool is_chain_out_index(int32_t j) const {
    for (int32_t k : m_chain_out_indices) {
      if (k == j) return true;
    }
    return false;
  }

  void output_pass() {
    for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      const int32_t o = oterm->get_any_usage_as();
      const int32_t j = oterm->get_index();
      // An unconnected result bit is still built when the chain output of the same index is
      // connected. If 800 index 7 is used and 363 index 7 is not, the register for index 7 must
      // exist for chain_out_edges to start from.
      const bool taken = zep_is_connected(oterm) || (o == ZEP_MAC_RESULT && is_chain_out_index(j));
      if (!taken) continue;
      if (!is_mac_output(o)) report_invalid_output(o);
      build_output(oterm, o, j);
    }
  }

  // Makes the output's node, then its incoming edges: first from the recorded drivers in table
  // order, then straight from input terms whose type has no driver.
  void build_output(GNR_ATOM_OTERM* oterm, int32_t o, int32_t j) {
    const uint32_t c = output_clock(o);
    const bool registered = c != 0;
    RBQ_NODE* node = nullptr;
    if (!registered) {
      node = m_v.get_or_create_comb_node_for_oterm(oterm);
      if (node == nullptr) fail_text(zep_format("Cannot create RBQ_NODE for given %s MAC oterm", m_t.block_name));
    } else {
      node = m_s.reg(oterm, "new_node != NULL");
      m_s.register_timing(node, ZEP_MAC_REGISTER_BURIED);
      // Output registers use DB_OUTPUT_DFF as their buried type, with the same count from 1 for
      // the clock value and clear index 1.
      m_s.clock(node, DB_CLOCK, DB_OUTPUT_DFF, static_cast<int32_t>(c) - 1);
      m_s.clear(node, DB_CLEAR, DB_OUTPUT_DFF, 1);
      if (m_enable_registers) enable_edges(node, c);
      // The last argument is the output index for families whose cell delay depends on it, and -1
      // for the others.
      m_v.set_cell_delay_on_fanout_edges(node, m_s.bur(DB_OUTPUT_DFF), static_cast<DB_OUTPUT_PORT_TYPE>(o), m_atom,
                                         m_t.cell_delay_by_index ? j : -1);
      // Kept by index for chain_out_edges, which pairs chain bit j with result bit j.
      if (o == ZEP_MAC_RESULT) set_map_value(m_result_registers, j, node);
    }
    // The node exists by now, but its only source is the result register, added in
    // chain_out_edges. Going on would also give it edges from the inputs, as if the register were
    // bypassed.
    if (o == ZEP_MAC_CHAIN_OUT && m_feeds_chain_out) return;
    const auto out_type = static_cast<DB_OUTPUT_PORT_TYPE>(o);
    // Starts fresh for each output, so every output gets its own edge from each systolic group.
    bool met[2] = {false, false};
    for (size_t k = 0; k < m_t.input_count; ++k) {
      const ZEP_MAC_INPUT& row = m_t.inputs[k];
      const auto t = static_cast<DB_INPUT_PORT_TYPE>(row.type);
      if (!(m_v.*m_ops.is_valid_port)(out_type, t, m_mode)) continue;
      const auto driver = m_drivers.find(row.type);
      // Must come before source_buried, which marks the group as met: a row without a driver would
      // otherwise use up the group's single edge.
      if (driver == m_drivers.end()) continue;
      const int32_t buried = source_buried(row, met);
      if (buried == ::DB_MAX_BURIED_PORT_TYPE) continue;
      // A registered output ends at the register's buried port, an unregistered one at the output
      // port itself, so the two need different delay edges.
      if (registered) {
        m_v.create_buried_to_buried_delay_edge(m_atom, driver->second, node, m_s.bur(buried), m_s.bur(DB_OUTPUT_DFF),
                                               ::DB_MAX_INPUT_PORT_TYPE);
      } else {
        m_v.create_buried_to_output_delay_edge(m_atom, driver->second, node, m_s.bur(buried), out_type,
                                               ::DB_MAX_INPUT_PORT_TYPE);
      }
    }
    for (auto it = m_atom->begin_iterm(); it != m_atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (!ZEP_TORVEXV_BUILD_STEPS::is_used(iterm)) continue;
      const int32_t t = iterm->get_any_usage_as();
      // Types with a recorded driver were handled above; a direct edge as well would add a path
      // around their register.
      if (zep_mac_input(m_t, t) == nullptr || m_drivers.count(t) != 0) continue;
      if (!(m_v.*m_ops.is_valid_port)(out_type, static_cast<DB_INPUT_PORT_TYPE>(t), m_mode)) continue;
      if (registered) {
        m_s.data(node, t, DB_OUTPUT_DFF, iterm->get_index());
      } else {
        m_s.data_out(node, t, o, iterm->get_index());
      }
    }
  }

  // Runs last because both ends come from output_pass: the chain node and the result register of
  // the same index. Each connected chain bit gets one edge from its register.
  void chain_out_edges() {
    for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (oterm->get_any_usage_as() != ZEP_MAC_CHAIN_OUT || !zep_is_connected(oterm)) continue;
      RBQ_NODE* node = m_v.get_netlist()->get_rbq_node_from_oterm(oterm);
      const auto result = m_result_registers.find(oterm->get_index());
      // A chain bit without a node or without a result register of its index is left with no edge
      // here.
      if (node == nullptr || result == m_result_registers.end()) continue;
      m_v.create_buried_to_output_delay_edge(m_atom, result->second, node, m_s.bur(DB_OUTPUT_DFF),
                                             static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_MAC_CHAIN_OUT), ::DB_MAX_INPUT_PORT_TYPE);
    }
  }

  ZEP_RECURSIVE_VISITOR& m_v;
  ZEP_TORVEXV_BUILD_STEPS m_s;
  GNR_ATOM_NODE* m_atom;
  const ZEP_MAC_TABLES& m_t;
  const ZEP_MAC_OPERATIONS& m_ops;
  bool m_enable_registers;
  int32_t m_mode = 0;
  int32_t m_sub_location = 0;
  ZEP_MAC_CLOCK_MAP m_input_clocks;
  ZEP_MAC_CLOCK_MAP m_output_clocks;
  std::map<int32_t, RBQ_NODE*> m_drivers;  // the first entered term of a type wins
  std::vector<int32_t> m_enable_indices;
  RBQ_NODE* m_systolic[3] = {nullptr, nullptr, nullptr};
  bool m_feeds_chain_out = false;
  // By output index, without a bound on the index: the 363 registers and the connected 800s.
  std::map<int32_t, RBQ_NODE*> m_result_registers;
  std::vector<int32_t> m_chain_out_indices;
};

// The TorvexV tables. Data inputs in table order (the order in which output edges are made).
constexpr ZEP_MAC_INPUT s_torvexv_mac_inputs[] = {
    {406, "ax_clock", 149, 140, 240, 0, 0, 0},
    {407, "ay_clock", 160, 141, 241, 1, 1, 1},
    {3041, "az_clock", 155, 4539, 242, -1, -1, -1},
    {408, "bx_clock", 153, 142, 243, -1, -1, -1},
    {409, "by_clock", 166, 143, 244, -1, -1, -1},
    {3043, "coef_sel_a_clock", 154, 4543, 246, 0, 0, 0},
    {3046, "coef_sel_b_clock", 148, 4542, 247, -1, -1, -1},
    {3196, "sub_clock", 162, 4540, 248, -1, -1, -1},
    {3045, "negate_clock", 151, 4545, 249, -1, -1, -1},
    {3195, "accumulate_clock", 161, 4544, 250, -1, -1, -1},
    {3194, "load_const_clock", 158, 4549, 251, -1, -1, -1},
    {3197, "complex_clock", 157, 4547, 252, -1, -1, -1},
    {242, "ay_clock", 160, 141, 241, -1, 1, 1},  // follows ay_clock; its parameter is read once
    {2, nullptr, 0, ::DB_MAX_OUTPUT_PORT_TYPE, ::DB_MAX_BURIED_PORT_TYPE, -1, -1, -1},
    {541, nullptr, 0, 4541, 255, -1, 2, 2},
};
// The outputs the builder accepts; a connected output term of another type ends the build with an
// error.
constexpr int32_t s_torvexv_mac_outputs[] = {ZEP_MAC_RESULT, ZEP_MAC_RESULT_B, ZEP_MAC_223, ::DB_CARRY_OUT,
                                             ZEP_MAC_CHAIN_OUT, ZEP_MAC_566};
// The 12 is the number of leading input rows whose clock parameters are read. Those rows have
// distinct clock ids; a row added after them must reuse one of these ids or have no clock name, or
// it gets no clock.
constexpr ZEP_MAC_TABLES s_torvexv_mac = {
    "Torvex V",
    s_torvexv_mac_inputs,
    std::size(s_torvexv_mac_inputs),
    12,
    s_torvexv_mac_outputs,
    std::size(s_torvexv_mac_outputs),
    {&ZEP_RECURSIVE_VISITOR::get_torvexv_mac_input_clock, &ZEP_RECURSIVE_VISITOR::get_torvexv_mac_output_clock,
     &ZEP_RECURSIVE_VISITOR::is_valid_torvexv_mac_port, &ZEP_RECURSIVE_VISITOR::get_torvexv_mac_register_output_port,
     &ZEP_RECURSIVE_VISITOR::get_torvexv_mac_buried_port, &ZEP_RECURSIVE_VISITOR::test_torvexv_mac_operation_mode},
    true,
    false,
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The skeleton

void zep_build_mac_block(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                         RBQ_EDGE* original_visitor_wex_edge, const ZEP_MAC_TABLES& tables, bool enable_registers) {
  // The frame wraps the build: entry checks first, then the decision whether the atom needs
  // building. The hand-over at the end runs in both cases, so a visit to an atom that is not built
  // again still hands over its output.
  ZEP_TORVEXV_FRAME frame(visitor, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build(ZEP_KALDO_BUILD_WITH_TERM)) {
    visitor.debug_dump_port_list(gnr_node);
    // The builder is a temporary, so drivers, clock maps and register lists start empty for each
    // atom.
    ZEP_MAC_BUILD(visitor, gnr_node, tables, enable_registers).run(original_oterm);
    visitor.debug_record_atom_for_timing_graph_dump(gnr_node);
  }
  frame.hand_over_required("oterm_node != NULL", "oterm_node->get_oterm() == original_oterm");
}

// Linear search returning a pointer into the family's table, or null for a type that is no data
// input. Callers use the null to tell data inputs from clock, clear and enable.
const ZEP_MAC_INPUT* zep_mac_input(const ZEP_MAC_TABLES& tables, int32_t type) {
  for (size_t k = 0; k < tables.input_count; ++k) {
    if (tables.inputs[k].type == type) return &tables.inputs[k];
  }
  return nullptr;
}

// Reads each parameter once, then spreads the values over the rows by clock id. On TorvexV 242 has
// id 160, as does 407 in row 1, so it receives values[1] without a second read.
void zep_read_mac_input_clocks(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom, const ZEP_MAC_TABLES& tables) {
  std::vector<uint32_t> values(tables.clock_parameters);
  for (size_t k = 0; k < tables.clock_parameters; ++k) {
    values[k] = read_enum(atom, tables.inputs[k].clock_id, tables.inputs[k].clock_name, tables);
  }
  for (size_t r = 0; r < tables.input_count; ++r) {
    const ZEP_MAC_INPUT& row = tables.inputs[r];
    // Rows without a clock name get no map entry, which input_clock later reads as 0.
    if (row.clock_name == nullptr) continue;
    for (size_t k = 0; k < tables.clock_parameters; ++k) {
      if (tables.inputs[k].clock_id == row.clock_id) {
        set_map_value(clock_map, static_cast<uint32_t>(row.type), values[k]);
        break;
      }
    }
  }
}

// One parameter serves both result outputs. The other outputs get no entry and so count as
// unregistered.
void zep_read_mac_output_clock(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom, const ZEP_MAC_TABLES& tables) {
  const uint32_t value = read_enum(atom, ZEP_MAC_OUTPUT_CLOCK, "output_clock", tables);
  set_map_value(clock_map, ZEP_MAC_RESULT, value);
  set_map_value(clock_map, ZEP_MAC_RESULT_B, value);
}

// ---------------------------------------------------------------------------------------------
// The TorvexV builder and its companion operations

void ZEP_RECURSIVE_VISITOR::build_torvexv_mac(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  // The member flag chooses how clock enables are modelled: set, they become edges into the input
  // and output registers of their clock; clear, each enable gets a register of its own.
  zep_build_mac_block(*this, gnr_node, original_oterm, original_visitor_wex_edge, s_torvexv_mac,
                      m_enable_dsp_ireg_oreg_ena_dffs);
}

// The mode argument is part of the signature shared by all families' operations; the TorvexV
// clocks do not depend on it.
void ZEP_RECURSIVE_VISITOR::get_torvexv_mac_input_clock(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom,
                                                        int32_t /*operation_mode*/) {
  zep_read_mac_input_clocks(clock_map, atom, s_torvexv_mac);
}

void ZEP_RECURSIVE_VISITOR::get_torvexv_mac_output_clock(ZEP_MAC_CLOCK_MAP& clock_map, GNR_ATOM_NODE* atom,
                                                         int32_t /*operation_mode*/) {
  zep_read_mac_output_clock(clock_map, atom, s_torvexv_mac);
}

// Tells whether an output depends on an input. build_output asks this for each pair, so a change
// here adds or removes timing edges.
bool ZEP_RECURSIVE_VISITOR::is_valid_torvexv_mac_port(DB_OUTPUT_PORT_TYPE output_type, DB_INPUT_PORT_TYPE input_type,
                                                      int32_t /*operation_mode*/) {
  // Control inputs act through registers and never count as data for an output, whichever output
  // is asked about.
  if (input_type == DB_CLOCK || input_type == DB_CLEAR || input_type == DB_CLOCK_ENABLE) return false;
  const bool data_input = zep_mac_input(s_torvexv_mac, input_type) != nullptr;
  auto one_of = [&](std::initializer_list<int32_t> inputs) {
    // For 223 and the carry output an input outside the table is an error, whereas the result and
    // chain outputs just answer false for it.
    if (!data_input) fail_text(zep_format("Error: %s, is not valid input port for Torvex V MAC.", input_name(input_type)));
    for (int32_t t : inputs) {
      if (t == input_type) return true;
    }
    return false;
  };
  switch (static_cast<int32_t>(output_type)) {
    case ZEP_MAC_RESULT:
    case ZEP_MAC_RESULT_B:
    case ZEP_MAC_CHAIN_OUT:
      return data_input;
    case ZEP_MAC_566:
      return false;
    case ZEP_MAC_223:
      return one_of({409, 242, 407});
    case ::DB_CARRY_OUT:
      return one_of({408, 409, 3046});
    default:
      fail_text(zep_format("Error: %s, is not valid output port for Torvex V MAC.", output_name(output_type)));
  }
}

// Returns the output term that stands for the input's register, or the "none" value for a type
// outside the table. Inputs 2 and 541 have no clock, so clock_enable_pass does not ask for theirs.
DB_OUTPUT_PORT_TYPE ZEP_RECURSIVE_VISITOR::get_torvexv_mac_register_output_port(DB_INPUT_PORT_TYPE input_type) {
  const ZEP_MAC_INPUT* row = zep_mac_input(s_torvexv_mac, input_type);
  return static_cast<DB_OUTPUT_PORT_TYPE>(row != nullptr ? row->register_output : ::DB_MAX_OUTPUT_PORT_TYPE);
}

// The buried port an output edge starts from when the input's driver is its own register; the
// "none" value for types outside the table makes build_output skip the edge.
DB_BURIED_PORT_TYPE ZEP_RECURSIVE_VISITOR::get_torvexv_mac_buried_port(DB_INPUT_PORT_TYPE input_type) {
  const ZEP_MAC_INPUT* row = zep_mac_input(s_torvexv_mac, input_type);
  return static_cast<DB_BURIED_PORT_TYPE>(row != nullptr ? row->buried : ::DB_MAX_BURIED_PORT_TYPE);
}

// Says whether the result register feeds the chain output. Modes 5, 7, 9 and 13 always do; 6, 10
// and 11 do only at a nonzero sub-location, so mode 6 gives false at 0 and true at 1. For any
// other mode the chain output keeps its edges from the inputs.
bool ZEP_RECURSIVE_VISITOR::test_torvexv_mac_operation_mode(int32_t operation_mode, int32_t sub_location) {
  switch (operation_mode) {
    case 5:
    case 7:
    case 9:
    case 13:
      return true;
    case 6:
    case 10:
    case 11:
      return sub_location != 0;
    default:
      return false;
  }
}
