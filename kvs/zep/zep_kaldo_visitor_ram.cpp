// Shared block handlers of the Kaldo memory blocks: the LUT RAM and the block RAM, timed as
// registers around combinational read paths. The registers inside a block are observable
// registers: the register node of the atom's observable output term, or one synthesized under
// the atom's instance name when the atom does not expose it. The RAM's registered ports are its
// EC ports; the three port maps are static so that the RAM handlers of other families use them.
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_bool_vector_sys.h"
#include "nrv_enum_type_sys.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"
#include "zep_torvexv_visitor.h"

namespace {

// Both flags are single bits, so a node can carry the two at once: 0x20 | 0x10 gives 0x30, which
// is what the LUT RAM's output register gets.
constexpr uint32_t ZEP_OBSERVABLE_REGISTER_FLAG = 0x20;
constexpr uint32_t ZEP_FALLING_EDGE_REGISTER_FLAG = 0x10;
// The end value of the input port enumeration serves as "this register has no such control". Code
// that adds optional control edges compares against it first, because it names no real port.
constexpr auto ZEP_NO_INPUT = DB_MAX_INPUT_PORT_TYPE;

// The tables and switches below hold port types as plain integers, and these three helpers turn
// them back into the database's enumerations. They are bare casts without a range check, so a
// wrong number in a table passes through unnoticed.
DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// ---- LUT RAM

// The feed-through mode (enumerated parameter 29) and the bit vector (parameter 0) of a LUT RAM.
constexpr unsigned ZEP_LUTRAM_FEED_THROUGH_MODE = 29;
constexpr unsigned ZEP_LUTRAM_BITS = 0;
// The vector is sized to this many bits before it is filled, so that a bit can still be asked when
// no parameter interface is there to fill it.
constexpr uint32_t ZEP_LUTRAM_BIT_COUNT = 87;
// Bit 1 of the bit vector: the write registers of inputs 19 and 35 are not there (the Kaldo LUT
// RAM has none for input 19 in any case).
constexpr uint32_t ZEP_LUTRAM_SKIP_WRITE_REGISTERS_BIT = 1;
// The output register: observable term 943, buried type 145.
constexpr int32_t ZEP_LUTRAM_OUTPUT_REGISTER_TERM = 943;
constexpr int32_t ZEP_LUTRAM_OUTPUT_REGISTER = 145;

// Each row gives the input type, its treatment, and, for a REGISTER row, the buried register type
// and the observable output type. IGNORED differs from leaving the row out: an ignored input is
// passed over silently, while a type without a row ends in an internal error. Type 36 is the one
// input that reaches the output without a register.
constexpr ZEP_LUTRAM_INPUT_ROW s_lutram_inputs[] = {
    {19, ZEP_LUTRAM_INPUT::IGNORED, 0, 0, false},
    {DB_CLOCK, ZEP_LUTRAM_INPUT::IGNORED, 0, 0, false},
    {35, ZEP_LUTRAM_INPUT::REGISTER, 148, 515, false},
    {535, ZEP_LUTRAM_INPUT::REGISTER, 146, 514, false},
    {36, ZEP_LUTRAM_INPUT::DATA, 0, 0, false},
    {DB_CLOCK_ENABLE, ZEP_LUTRAM_INPUT::REGISTER, 160, 879, false},
};
// Inputs whose observable register is clocked on the falling edge.
bool is_falling_edge_input(int32_t input_type) { return input_type == 35 || input_type == 535; }

// ---- RAM

// The RAM's input registers: input type -> buried register type and observable output type.
struct ZEP_EC_INPUT_ROW {
  // The key that get_ec_input_dff_types searches for; the input types must stay distinct, since
  // the search stops at the first match.
  int32_t input_type;
  // Selects the register's micro delays and the type its edges are made with. Two inputs may share
  // it, as 100 and 101 share 91.
  int32_t buried_type;
  // Identifies the register node itself. It differs in each row, so inputs 100 and 101 keep
  // separate registers (119 and 120) although their buried type is the same.
  int32_t observable_type;
};
// An input type that gets past the skip tests of the RAM handler and has no row here raises an
// internal error in get_ec_input_dff_types. A newly supported input therefore needs either a row
// here or an entry in is_never_registered.
constexpr ZEP_EC_INPUT_ROW s_ec_inputs[] = {
    {81, 87, 121},  {DB_PORT_A_WRITE_ENABLE, 86, 117}, {89, 86, 118},  {93, 92, 122},  {100, 91, 119},
    {101, 91, 120}, {107, 88, 123},                    {108, 93, 124}, {171, 89, 125}, {172, 94, 126},
};

// Decides which port's write enables and core clock enable apply to an input register. A type that
// is not listed counts as port B, so a new port A input has to be added here as well as to the
// register table.
bool is_port_a_input(int32_t input_type) {
  switch (input_type) {
    case 89: case 88: case 92: case 81: case 107: case 171: return true;
    default: return false;
  }
}

// Inputs the RAM handler never registers: data inputs read by other registers, the clocks,
// clock enables and clears.
bool is_never_registered(int32_t input_type) {
  // Being listed here does not mean that an input is lost: 92 and 104 are attached as further data
  // edges to the registers of 107 and 108, and the control ports arrive through the register
  // control lookups.
  switch (input_type) {
    case 92: case 104:
    case 33: case 34: case 365: case 366:
    case 39: case 40: case 41: case 42: case 367: case 368:
    case 37: case 38: case 373: case 374:
      return true;
    default:
      return false;
  }
}

// The operation modes (port-A mode flags, asked in this order) and the inputs each ignores.
struct ZEP_RAM_MODE_ROW {
  // Asked of port A, also for the modes whose ignored inputs belong to port B.
  int32_t flag;
  // Unused places are filled with 0, which mode_ignores passes over, so 0 cannot be used to ignore
  // an input type of that value.
  int32_t ignored[8];
};
// The order matters because the first flag that holds decides. Under flag 1, for example, 101,
// 100, 108, 81, 88 and 93 are all ignored, so of the cases in the RAM handler's switch only 89 and
// 107 still act. Flag 29 ignores nothing.
constexpr ZEP_RAM_MODE_ROW s_ram_modes[] = {
    {1, {81, 88, 171, 93, 100, 108, 101, 172}},
    {4, {93, 100, 108, 101, 172, 0, 0, 0}},
    {3, {93, 100, 172, 0, 0, 0, 0, 0}},
    {29, {0, 0, 0, 0, 0, 0, 0, 0}},
};
// Asked separately for port A and port B. It decides whether a port's output bus is made of
// registers or of combinational nodes, and with that the kind of edges that lead into it.
constexpr int32_t ZEP_RAM_REGISTERED_FLAG = 9;
// When the visited term is used as this output, the RAM handler ends early and builds nothing for
// that visit.
constexpr int32_t ZEP_RAM_NOT_VISITED_OUTPUT = 566;
// The device's boolean item: a RAM port's write enables gate its core clock enable.
constexpr int32_t ZEP_DEVICE_WRITE_ENABLE_GATES_CORE_CLOCK_ENABLE = 78;
// The family whose answer the special-address-term test asks for (the TorvexV RAM asks for its
// own family, whichever class builds it).
constexpr int32_t ZEP_RAM_ASM_FAMILY = 51;
// Chosen by variant when the RAM handler makes its CUT_UTIL; variants other than TorvexV and PYM
// use ZEP_RAM_ASM_FAMILY.
constexpr int32_t ZEP_TORVEXV_RAM_ASM_FAMILY = 48;
constexpr int32_t ZEP_PYM_RAM_ASM_FAMILY = 31;
// The TorvexV RAM registers no input of this type either.
constexpr int32_t ZEP_TORVEXV_RAM_UNREGISTERED_INPUT = 43;

// Wraps the cast so that the mode flags can be kept as integers in s_ram_modes and in the
// constants.
bool ram_flag(const GNR_ATOM_NODE* atom, int32_t port, int32_t flag) {
  return CUT_RAM_UTIL::ram_mode_is(atom, port, static_cast<GNR_RAM_FLAG_ENUM>(flag));
}

// Whether an input term of the atom is present, used and has a source.
bool is_driven(const GNR_ATOM_NODE* atom, int32_t input_type, int32_t index = 0) {
  // Only the given index is looked at, and callers that leave it out ask about index 0. A term
  // that is connected but has no source counts as not driven, the same test the input loops use to
  // skip a term.
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(in(input_type), index);
  return iterm != nullptr && zep_is_connected(iterm) && iterm->get_source() != nullptr;
}

// One output bus of the RAM with its ports.
struct ZEP_RAM_BUS {
  // Used for the edges into the bus when its nodes are combinational.
  int32_t output_type;
  // Used for the edges into the bus when its nodes are registers.
  int32_t buried_type;
  // Must agree with the way the nodes were created, since connect_to_bus picks the kind of edge
  // from it alone.
  bool registered;
  ZEP_NODE_VECTOR nodes;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Port maps

void ZEP_RECURSIVE_VISITOR::get_ec_input_dff_types(DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE* buried_type,
                                                   DB_OUTPUT_PORT_TYPE* observable_type) {
  // A linear search over the ten rows. Input 107, for instance, yields buried type 88 and
  // observable type 123.
  for (const ZEP_EC_INPUT_ROW& row : s_ec_inputs) {
    if (row.input_type == static_cast<int32_t>(input_type)) {
      *buried_type = buried(row.buried_type);
      *observable_type = out(row.observable_type);
      return;
    }
  }
  // The message is formatted once so that the debug log and the internal error carry the same
  // text.
  const std::string text = zep_format("Unknown EC input type %d", static_cast<int>(input_type));
  zep_debug("%s", text.c_str());
  *buried_type = DB_MAX_BURIED_PORT_TYPE;
  *observable_type = DB_MAX_OUTPUT_PORT_TYPE;
  ZEP_INTERNAL_ERROR(text.c_str());
}

namespace {

// The checks both control maps make on the physical clock, clock enable and clear of a port;
// `kind` is "input" or "output", `port_name` the port's type name.
void check_ec_register_controls(const char* kind, const char* port_name, DB_INPUT_PORT_TYPE dff_clock,
                                DB_INPUT_PORT_TYPE dff_clock_enable, DB_INPUT_PORT_TYPE dff_clear) {
  // A clock is mandatory for a registered port, while clock enable and clear may be absent; that
  // is why the two later checks accept DB_MAX_INPUT_PORT_TYPE and the clock check does not.
  if (dff_clock == ZEP_NO_INPUT) {
    // The log line names the port, whereas the error text gives only its kind, so the log is the
    // place to find out which port was meant.
    zep_debug("Warning: EC registered %s %s has no clock", kind, port_name);
    const std::string text = zep_format("EC registered %s has no clock", kind);
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  // The lookups return a physical port, and only the two clocks and their extension ports are
  // accepted. Anything else would later become the start of a clock edge.
  ZEP_CHECK(dff_clock == ::DB_CLOCK0 || dff_clock == ::DB_CLOCK1 || dff_clock == ::DB_CLOCK0_EXTENSION ||
                dff_clock == ::DB_CLOCK1_EXTENSION,
            "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
            "*dff_clock == ::DB_CLOCK1_EXTENSION");
  // Of the clock enables, 0 to 3 and the extensions of 0 and 1 are accepted, or none at all.
  ZEP_CHECK(dff_clock_enable == ::DB_CLOCK_ENABLE0 || dff_clock_enable == ::DB_CLOCK_ENABLE1 ||
                dff_clock_enable == ::DB_CLOCK_ENABLE2 || dff_clock_enable == ::DB_CLOCK_ENABLE3 ||
                dff_clock_enable == ::DB_CLOCK_ENABLE0_EXTENSION || dff_clock_enable == ::DB_CLOCK_ENABLE1_EXTENSION ||
                dff_clock_enable == ::DB_MAX_INPUT_PORT_TYPE,
            "*dff_clock_enable == ::DB_CLOCK_ENABLE0 || *dff_clock_enable == ::DB_CLOCK_ENABLE1 || "
            "*dff_clock_enable == ::DB_CLOCK_ENABLE2 || *dff_clock_enable == ::DB_CLOCK_ENABLE3 || "
            "*dff_clock_enable == ::DB_CLOCK_ENABLE0_EXTENSION || *dff_clock_enable == ::DB_CLOCK_ENABLE1_EXTENSION "
            "|| *dff_clock_enable == ::DB_MAX_INPUT_PORT_TYPE");
  ZEP_CHECK(dff_clear == ::DB_CLEAR0 || dff_clear == ::DB_CLEAR1 || dff_clear == ::DB_CLEAR0_EXTENSION ||
                dff_clear == ::DB_CLEAR1_EXTENSION || dff_clear == ::DB_MAX_INPUT_PORT_TYPE,
            "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR0_EXTENSION || "
            "*dff_clear == ::DB_CLEAR1_EXTENSION || *dff_clear == ::DB_MAX_INPUT_PORT_TYPE");
}

}  // namespace

// Writes all three results before checking them. Absent clock enable or clear comes back as
// DB_MAX_INPUT_PORT_TYPE, and the caller must test for that before making an edge from it.
void ZEP_RECURSIVE_VISITOR::get_ec_input_register_controls(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                                           DB_INPUT_PORT_TYPE* dff_clock,
                                                           DB_INPUT_PORT_TYPE* dff_clock_enable,
                                                           DB_INPUT_PORT_TYPE* dff_clear) {
  *dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, input_type);
  *dff_clock_enable = CUT_RAM_UTIL::get_physical_port_clock_enable(atom, input_type);
  *dff_clear = CUT_RAM_UTIL::get_physical_port_clear(atom, input_type);
  check_ec_register_controls("input", atom->get_iport_type_name(input_type), *dff_clock, *dff_clock_enable,
                             *dff_clear);
}

// The same lookup for an output port, used by the RAM handler for registered output buses of the
// variants other than TorvexV.
void ZEP_RECURSIVE_VISITOR::get_ec_output_register_controls(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                                            DB_INPUT_PORT_TYPE* dff_clock,
                                                            DB_INPUT_PORT_TYPE* dff_clock_enable,
                                                            DB_INPUT_PORT_TYPE* dff_clear) {
  *dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, output_type);
  *dff_clock_enable = CUT_RAM_UTIL::get_physical_port_clock_enable(atom, output_type);
  *dff_clear = CUT_RAM_UTIL::get_physical_port_clear(atom, output_type);
  check_ec_register_controls("output", atom->get_oport_type_name(output_type), *dff_clock, *dff_clock_enable,
                             *dff_clear);
}

// ---------------------------------------------------------------------------------------------
// Observable registers

// The register of observable term (observable_type, observable_index): its node and whether it
// is new (made now, or touched for the first time in an update-only run); without the term, a
// register synthesized as "<port name><index>", which is not new.
RBQ_NODE* zep_observable_register(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom,
                                  DB_OUTPUT_PORT_TYPE observable_type, int32_t observable_index, bool* is_new) {
  *is_new = false;
  // An exposed register is found through its output term, so calls with the same observable type
  // and index address the same term. This lets the bits of one input gather on one register.
  if (GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(observable_type, observable_index)) {
    return visitor.get_or_create_reg_node_for_oterm(oterm, is_new);
  }
  const char* port_name = atom->get_oport_type_name(observable_type);
  zep_debug("Warning: NULL oterm for observable input DFF %s with port index %d", port_name, observable_index);
  const std::string name = zep_format("%s%d", port_name, observable_index);
  return visitor.create_buried_reg_node(atom, atom->get_instance_name(), name.c_str(), false, false);
}

// Steps shared by the two input-register operations: the register, its micro delays and flag,
// and its data edge from (input_type, input_index).
RBQ_NODE* zep_observable_input_register(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom,
                                        DB_INPUT_PORT_TYPE input_type, int32_t input_index,
                                        DB_BURIED_PORT_TYPE register_type, DB_OUTPUT_PORT_TYPE observable_type,
                                        int32_t observable_index, bool* is_new) {
  RBQ_NODE* node = zep_observable_register(visitor, atom, observable_type, observable_index, is_new);
  // Delays, flag and data edge are applied on each call, whether or not the register is new. Clock
  // and control edges are left to the callers, which add them only for a new register.
  visitor.set_register_micro_delays(register_type, node, atom, false);
  node->set_flag(ZEP_OBSERVABLE_REGISTER_FLAG);
  // The data edge depends on input_index while the register depends on observable_index. With
  // inputs 535[0] and 535[1] and observable index 0, the second call adds its own data edge to the
  // register the first one used.
  visitor.create_data_to_buried_edge(atom, node, input_type, register_type, input_index);
  return node;
}

// Input register of the LUT RAM: data edge first, then falling-edge flag and clock edge if the
// register is new. Returns null, having created nothing, when the input term is missing or not
// connected.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_observable_input_dff(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                                             int32_t input_index, DB_BURIED_PORT_TYPE register_type,
                                                             DB_OUTPUT_PORT_TYPE observable_type,
                                                             int32_t observable_index) {
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  if (iterm == nullptr || !zep_is_connected(iterm)) return nullptr;
  bool is_new = false;
  RBQ_NODE* node = zep_observable_input_register(*this, atom, input_type, input_index, register_type, observable_type,
                                             observable_index, &is_new);
  // Further bits of the same input arrive here with a register that already has its clock edge;
  // going on would add that edge once per bit.
  if (!is_new) return node;
  if (is_falling_edge_input(input_type)) node->set_flag(ZEP_FALLING_EDGE_REGISTER_FLAG);
  create_clock_to_buried_edge(atom, node, DB_CLOCK, register_type, 0);
  return node;
}

// Makes the register that stands in front of the LUT RAM's data output. The output node must exist
// already, because the last step connects the register to it.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_observable_dff_for_output(GNR_ATOM_NODE* atom, RBQ_NODE* output_node) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(output_node != 0, "output_node != 0");
  bool is_new = false;
  // The is_new result is not used here: flags, delays, clock edge and output connection are made
  // on each call. zep_run_lutram calls this once per build of the block.
  RBQ_NODE* reg_node = zep_observable_register(*this, atom, out(ZEP_LUTRAM_OUTPUT_REGISTER_TERM), 0, &is_new);
  ZEP_CHECK(reg_node != NULL, "reg_node != NULL");
  reg_node->set_flag(ZEP_OBSERVABLE_REGISTER_FLAG | ZEP_FALLING_EDGE_REGISTER_FLAG);
  set_register_micro_delays(buried(ZEP_LUTRAM_OUTPUT_REGISTER), reg_node, atom, false);
  create_clock_to_buried_edge(atom, reg_node, DB_CLOCK, buried(ZEP_LUTRAM_OUTPUT_REGISTER), 0);
  // The edge starts at a register inside the block, not at an input port, so the sentinel is
  // passed as the input type.
  connect_nodes_with_delay(atom, reg_node, output_node, DB_MAX_INPUT_PORT_TYPE);
  return reg_node;
}

// Input register of the block RAM. It extends the LUT RAM scheme with the controls of the physical
// port: clock enable, core clock enable, clock and clear, each added only for a new register and,
// apart from the clock, only where the port has one.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_observable_ec_input_dff(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                                                int32_t input_index,
                                                                DB_BURIED_PORT_TYPE register_type,
                                                                DB_OUTPUT_PORT_TYPE observable_type,
                                                                int32_t observable_index) {
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  DB_INPUT_PORT_TYPE dff_clock = ZEP_NO_INPUT;
  DB_INPUT_PORT_TYPE dff_clock_enable = ZEP_NO_INPUT;
  DB_INPUT_PORT_TYPE dff_clear = ZEP_NO_INPUT;
  // The controls are looked up before the input term is tested, so a port without a valid clock
  // raises its error even if this input is not connected.
  get_ec_input_register_controls(atom, input_type, &dff_clock, &dff_clock_enable, &dff_clear);
  if (iterm == nullptr || !zep_is_connected(iterm)) return nullptr;
  bool is_new = false;
  RBQ_NODE* node = zep_observable_input_register(*this, atom, input_type, input_index, register_type, observable_type,
                                             observable_index, &is_new);
  // The control edges belong to the register, not to the bit. With 107[0] and 107[1] on one
  // observable term, the second call stops here after adding its data edge.
  if (!is_new) return node;
  if (dff_clock_enable != ZEP_NO_INPUT) create_data_to_buried_edge(atom, node, dff_clock_enable, register_type, 0);
  // The port's write enables: where one is driven and the device lets it gate the port, the
  // core clock enable does not reach the register.
  const bool port_a = is_port_a_input(input_type);
  // Either of a port's two write enable inputs is enough, and both are asked at index 0. Port A
  // has 89 and 88, port B has 101 and 100.
  const bool write_enable_driven =
      port_a ? is_driven(atom, 89) || is_driven(atom, 88) : is_driven(atom, 101) || is_driven(atom, 100);
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  ZEP_CHECK(device != 0, "device != 0");
  const DEV_BASIC_INFO* dev_basic_info = device->get_basic_info();
  ZEP_CHECK(dev_basic_info != 0, "dev_basic_info != 0");
  // The item's validity is asked first, so the value is read only where the device defines it. A
  // device without the item counts as not gating.
  const bool gates = dev_basic_info->is_valid_bool_enum(ZEP_DEVICE_WRITE_ENABLE_GATES_CORE_CLOCK_ENABLE) &&
                     dev_basic_info->get_bool_data(ZEP_DEVICE_WRITE_ENABLE_GATES_CORE_CLOCK_ENABLE);
  // Both conditions are needed to leave the core clock enable out. For input 81 with 89 driven on
  // a gating device no such edge is made; with 89 and 88 both undriven it is made even there.
  if (!write_enable_driven || !gates) {
    const DB_INPUT_PORT_TYPE core_clock_enable =
        CUT_RAM_UTIL::get_physical_port_core_clock_enable(atom, port_a ? GNR_RAM_PORT_A : GNR_RAM_PORT_B);
    // When core clock enable and clock enable are the same physical port, its edge was already
    // made above, and a second one would duplicate it.
    if (core_clock_enable != ZEP_NO_INPUT && core_clock_enable != dff_clock_enable) {
      create_data_to_buried_edge(atom, node, core_clock_enable, register_type, 0);
    }
  }
  create_clock_to_buried_edge(atom, node, dff_clock, register_type, 0);
  if (dff_clear != ZEP_NO_INPUT) create_clear_edge(atom, node, dff_clear, register_type, 0);
  return node;
}

// ---------------------------------------------------------------------------------------------
// LUT RAM

namespace {

// Returns the row by value because the fallback for an unlisted type is a temporary. The fallback
// keeps the asked type and is marked UNSUPPORTED, which turns into an internal error in
// zep_run_lutram.
ZEP_LUTRAM_INPUT_ROW lutram_input_row(const ZEP_LUTRAM_VARIANT& variant, int32_t input_type) {
  for (const ZEP_LUTRAM_INPUT_ROW& row : variant.inputs) {
    if (row.input_type == input_type) return row;
  }
  return {input_type, ZEP_LUTRAM_INPUT::UNSUPPORTED, 0, 0, false};
}

// Matches the callback signature of ZEP_LUTRAM_VARIANT. The output node and the feed-through flag
// go unused here, since this variant's input registers depend on neither. The observable index is
// fixed at 0, so all bits of an input share one register.
RBQ_NODE* create_kaldo_lutram_input_register(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, RBQ_NODE*,
                                             const ZEP_LUTRAM_INPUT_ROW& row, int32_t index, bool) {
  return visitor.create_observable_input_dff(atom, static_cast<DB_INPUT_PORT_TYPE>(row.input_type), index,
                                             buried(row.buried_type), out(row.observable_type), 0);
}

// The second value turns on the output register, which is still built only in the feed-through
// modes.
constexpr ZEP_LUTRAM_VARIANT s_kaldo_lutram{s_lutram_inputs, true, create_kaldo_lutram_input_register};

}  // namespace

// Builds a LUT RAM for whichever family the variant describes: the output node, an optional
// register before it, then one pass over the input terms in which the variant's table decides
// between nothing, a direct data edge and a register.
void zep_run_lutram(const ZEP_KALDO_FRAME& entry, const ZEP_LUTRAM_VARIANT& variant) {
  ZEP_RECURSIVE_VISITOR& visitor = entry.visitor();
  GNR_ATOM_NODE* gnr_node = entry.atom();
  entry.check_entry(ZEP_KALDO_CHECKS_A);
  // The block has one data output of the visited term's type; the frame runs on it.
  GNR_ATOM_OTERM* oterm = gnr_node->get_output_term_by_type(entry.visited_term()->get_any_usage_as(), 0);
  ZEP_CHECK(oterm != 0, "oterm != 0");
  // The term is fetched again at index 0 and a second frame is set up around it, with the atom,
  // waiting edge and location of the first. From here on the new frame decides about building and
  // does the hand-over.
  ZEP_KALDO_FRAME frame(visitor, gnr_node, oterm, entry.waiting_edge(), entry.where());
  if (frame.should_build_with_term()) {
    const DB_OUTPUT_PORT_TYPE otype = oterm->get_any_usage_as();
    ZEP_CHECK(otype == ::DB_DATA_OUT, "otype == ::DB_DATA_OUT");
    RBQ_NODE* new_node = visitor.get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(new_node != NULL, "new_node != NULL");
    NRV_ENUM_TYPE<GNR_RAM_FEED_THROUGH_MODE_ENUM> feed_through_mode;
    NRV_BOOL_VECTOR bits;
    // Sized before the read, so the bit test below has a vector of the expected length even if no
    // interface is available.
    bits.reserve(ZEP_LUTRAM_BIT_COUNT);
    bits.set_size(ZEP_LUTRAM_BIT_COUNT);
    // Without a current interface neither parameter is read, and the mode and the bits keep the
    // state they were set up with.
    if (WUH_INTERFACE* wuh = wuh_current_interface()) {
      wuh->get_enum_data(gnr_node, ZEP_LUTRAM_FEED_THROUGH_MODE, &feed_through_mode);
      wuh->get_bitvec_data(gnr_node, ZEP_LUTRAM_BITS, &bits);
    }
    const uint32_t mode = feed_through_mode.get_u32();
    // Modes 0, 1 and 3 count as feed-through. The result controls the output register and is also
    // passed to the variant's input register callback.
    const bool feed_through = mode == 0 || mode == 1 || mode == 3;
    if (variant.output_register && feed_through) {
      RBQ_NODE* virtual_dff_node = visitor.create_observable_dff_for_output(gnr_node, new_node);
      ZEP_CHECK(virtual_dff_node != NULL, "virtual_dff_node != NULL");
    }
    // The size is compared first so that the bit is tested only if the vector reaches that far.
    const bool skip_write_registers =
        bits.size() > ZEP_LUTRAM_SKIP_WRITE_REGISTERS_BIT && bits.test(ZEP_LUTRAM_SKIP_WRITE_REGISTERS_BIT);
    for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      // Unconnected and sourceless terms are dropped before the table is consulted, so an
      // unsupported input type raises an error only if it is really driven.
      if (!zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
      const DB_INPUT_PORT_TYPE type = iterm->get_any_usage_as();
      const int32_t index = iterm->get_index();
      const ZEP_LUTRAM_INPUT_ROW row = lutram_input_row(variant, type);
      switch (row.treatment) {
        case ZEP_LUTRAM_INPUT::IGNORED:
          break;
        case ZEP_LUTRAM_INPUT::DATA:
          // Data goes straight to the combinational output node, one edge per index, with no
          // register on the path.
          visitor.create_data_to_output_edge_indexed(gnr_node, new_node, type, otype, index);
          break;
        case ZEP_LUTRAM_INPUT::REGISTER:
          // Leaves the switch, not the loop. With the bit set, a Kaldo LUT RAM gets no register
          // for input 35, while 535 and the clock enable are still registered.
          if (skip_write_registers && (type == 19 || type == 35)) break;
          // Null from the callback means that no register came about for an input known to be
          // driven, which is treated as an error and not skipped.
          if (variant.create_input_register(visitor, gnr_node, new_node, row, index, feed_through) == nullptr) {
            const std::string text = zep_format("ERROR: Unknown LUTRAM input type %s", gnr_node->get_iport_type_name(type));
            zep_debug("%s", text.c_str());
            ZEP_INTERNAL_ERROR(text.c_str());
          }
          break;
        case ZEP_LUTRAM_INPUT::UNSUPPORTED:
          zep_debug("Warning: Unsupported lutram input type %s[%d]", gnr_node->get_iport_type_name(type), index);
          ZEP_INTERNAL_ERROR("Unsupported lutram input type");
      }
    }
  }
  // Reached whether or not this visit built the block, so a block built earlier is handed over in
  // the same way.
  frame.hand_over();
}

// Wraps the visit in a frame and runs the shared builder with the Kaldo table.
void ZEP_RECURSIVE_VISITOR::build_kaldo_lutram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  zep_run_lutram(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), s_kaldo_lutram);
}

// ---------------------------------------------------------------------------------------------
// RAM

namespace {

// The operation mode's row (port-A flags 1, 4, 3 and 29 asked in that order).
const ZEP_RAM_MODE_ROW& ram_operation_mode(const GNR_ATOM_NODE* atom) {
  // The first match wins: an atom for which both flag 1 and flag 4 hold gets the row of flag 1. An
  // atom that matches none of the four is an internal error.
  for (const ZEP_RAM_MODE_ROW& row : s_ram_modes) {
    if (ram_flag(atom, GNR_RAM_PORT_A, row.flag)) return row;
  }
  ZEP_INTERNAL_ERROR("Unknown RAM operation mode");
}

bool mode_ignores(const ZEP_RAM_MODE_ROW& mode, int32_t input_type) {
  for (int32_t ignored : mode.ignored) {
    // The test against 0 keeps the filler places from matching an input of type 0.
    if (ignored != 0 && ignored == input_type) return true;
  }
  return false;
}

// Edges from an input register to every node of a bus: into registers, or into combinational
// nodes.
void connect_to_bus(ZEP_RAM_BLOCK_PARTS& parts, GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_BURIED_PORT_TYPE b,
                    ZEP_RAM_BUS& bus) {
  // The buried type b describes the register where the edges start; the bus supplies the type at
  // the far end, buried for registers and output for combinational nodes.
  if (bus.registered) {
    parts.create_edges_to_registers(atom, reg, b, bus.nodes, buried(bus.buried_type));
  } else {
    parts.create_edges_to_outputs(atom, reg, b, bus.nodes, out(bus.output_type));
  }
}

}  // namespace

// Uses the overload that creates the default device parts, with the Kaldo variant.
void ZEP_RECURSIVE_VISITOR::build_kaldo_ram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                            RBQ_EDGE* original_visitor_wex_edge) {
  zep_run_ram_block(*this, ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge),
                    ZEP_RAM_KALDO);
}

namespace {

// The RAM block's parts from the device database. The KDQ and TorvexV RAMs register a port's
// core clock enable only when that enable is a port whose input is driven.
class ZEP_RAM_DEVICE_PARTS final : public ZEP_RAM_BLOCK_PARTS {
 public:
  // Keeps a reference to the visitor, which must therefore outlive this object; zep_run_ram_block
  // creates it on the stack for a single call.
  ZEP_RAM_DEVICE_PARTS(ZEP_RECURSIVE_VISITOR& visitor, ZEP_RAM_VARIANT variant) : m_visitor(visitor), m_variant(variant) {}

  void create_bus_nodes(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type, uint32_t count,
                        DB_BURIED_PORT_TYPE buried_type, bool registered, ZEP_NODE_VECTOR& nodes) override {
    m_visitor.create_output_bus_nodes(atom, output_type, count, buried_type, registered, false, nodes, 0, true);
  }
  void create_bus_register_inputs(GNR_ATOM_NODE* atom, ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE buried_type,
                                  DB_INPUT_PORT_TYPE clock_enable, DB_INPUT_PORT_TYPE clock,
                                  DB_INPUT_PORT_TYPE clear) override {
    m_visitor.create_register_bus_input_edges(atom, nodes, buried_type, clock_enable, clock, clear);
  }
  void create_core_clock_enable_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE clock,
                                         DB_INPUT_PORT_TYPE clock_enable, DB_BURIED_PORT_TYPE buried_type,
                                         DB_OUTPUT_PORT_TYPE output_type) override {
    // Both tests are needed: the port may have no core clock enable at all, or may name one whose
    // input is undriven. In either case no register is made.
    if (clock_enable == ZEP_NO_INPUT || !is_driven(atom, clock_enable)) return;
    ZEP_NODE_VECTOR nodes;
    // Modelled as a bus of width one, so the helpers for output buses can also make this register
    // and its control edges.
    m_visitor.create_output_bus_nodes(atom, output_type, 1, buried_type, true, true, nodes, 0, false);
    m_visitor.set_flags_on_nodes(nodes, ZEP_OBSERVABLE_REGISTER_FLAG);
    // The core clock enable is passed in the clock enable position, and the sentinel in the clear
    // position because this register has no clear.
    m_visitor.create_register_bus_input_edges(atom, nodes, buried_type, clock_enable, clock, ZEP_NO_INPUT);
  }
  RBQ_NODE* create_input_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t index,
                                  DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE observable_type) override {
    // TorvexV and KDQ have input registers of their own; the Kaldo and PYM RAMs share the default.
    // Each branch passes observable index 0, so the index picks the input bit and not a different
    // register.
    switch (m_variant) {
      case ZEP_RAM_TORVEXV:
        return m_visitor.create_torvexv_ram_observable_input_dffs(atom, input_type, index, buried_type, observable_type,
                                                                  0);
      case ZEP_RAM_KDQ:
        return m_visitor.create_ram_observable_input_dffs(atom, input_type, index, buried_type, observable_type, 0);
      default:
        return m_visitor.create_observable_ec_input_dff(atom, input_type, index, buried_type, observable_type, 0);
    }
  }
  void create_data_edge(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_INPUT_PORT_TYPE input_type,
                        DB_BURIED_PORT_TYPE buried_type) override {
    // Uses input index 0, so one call attaches a single bit of the extra input.
    m_visitor.create_data_to_buried_edge(atom, reg, input_type, buried_type, 0);
  }
  void create_edges_to_registers(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried_type,
                                 ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE bus_buried_type) override {
    m_visitor.create_buried_edges_to_register_nodes(atom, reg, buried_type, nodes, bus_buried_type);
  }
  void create_edges_to_outputs(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried_type,
                               ZEP_NODE_VECTOR& nodes, DB_OUTPUT_PORT_TYPE output_type) override {
    m_visitor.create_buried_output_edges_to_nodes(atom, reg, buried_type, nodes, output_type);
  }

 private:
  ZEP_RECURSIVE_VISITOR& m_visitor;
  ZEP_RAM_VARIANT m_variant;
};

}  // namespace

// True when flag 75 or 76 holds for the port. Flag 55 must not hold together with either of them,
// and that combination fails the check; with neither 75 nor 76 the answer is false whatever 55
// says.
bool zep_ram_port_reads_new_data(const GNR_ATOM_NODE* atom, int32_t port) {
  const bool old_data = ram_flag(atom, port, 55);
  if (ram_flag(atom, port, 75) || ram_flag(atom, port, 76)) {
    ZEP_CHECK(old_data == false, "old_data == false");
    return true;
  }
  return false;
}

// Convenience overload for callers that want the parts taken from the device database.
void zep_run_ram_block(ZEP_RECURSIVE_VISITOR& visitor, const ZEP_KALDO_FRAME& frame, ZEP_RAM_VARIANT variant) {
  ZEP_RAM_DEVICE_PARTS parts(visitor, variant);
  zep_run_ram_block(visitor, frame, variant, parts);
}

// Builds the block in a fixed order: output buses, their controls, core clock enable registers,
// then the input registers with their edges to the buses. The buses come first because the input
// loop connects to their nodes. Everything made from the device goes through parts, so a caller
// can supply another implementation.
void zep_run_ram_block(ZEP_RECURSIVE_VISITOR& visitor, const ZEP_KALDO_FRAME& frame, ZEP_RAM_VARIANT variant,
                       ZEP_RAM_BLOCK_PARTS& parts) {
  GNR_ATOM_NODE* gnr_node = frame.atom();
  GNR_ATOM_OTERM* original_oterm = frame.visited_term();
  const bool torvexv = variant == ZEP_RAM_TORVEXV;
  // Only KDQ and TorvexV have a path from the data registers to the outputs for new data; for
  // other variants new_a and new_b stay false.
  const bool reads_new_data = variant == ZEP_RAM_KDQ || torvexv;
  const bool registers_core_clock_enables = reads_new_data || variant == ZEP_RAM_PYM;
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  // Stands after the entry checks but before the build decision, so for this output neither the
  // parts are opened nor the normal hand-over is done.
  if (original_oterm->is_used_as(out(ZEP_RAM_NOT_VISITED_OUTPUT))) return frame.end_early();
  if (frame.should_build_with_term()) {
    parts.open(gnr_node);
    // Read once because the third bus, output 513, follows port B's setting: both are registered
    // or neither is.
    const bool b_registered = ram_flag(gnr_node, GNR_RAM_PORT_B, ZEP_RAM_REGISTERED_FLAG);
    ZEP_RAM_BUS port_a{41, 90, ram_flag(gnr_node, GNR_RAM_PORT_A, ZEP_RAM_REGISTERED_FLAG), {}};
    ZEP_RAM_BUS port_b{42, 95, b_registered, {}};
    ZEP_RAM_BUS ecc{513, 157, b_registered, {}};
    // The order must match that of the buses array below, since one index walks both.
    const int32_t widths[] = {CUT_RAM_UTIL::get_data_width(gnr_node, GNR_RAM_PORT_A),
                              CUT_RAM_UTIL::get_data_width(gnr_node, GNR_RAM_PORT_B),
                              CUT_RAM_UTIL::get_eccstatus_width(gnr_node)};
    ZEP_RAM_BUS* buses[] = {&port_a, &port_b, &ecc};
    for (size_t k = 0; k < 3; ++k) {
      ZEP_RAM_BUS& bus = *buses[k];
      // A width below zero is cut to 0 before the cast to unsigned; -1 would otherwise ask for
      // 4294967295 nodes. A width of 0 asks for an empty bus.
      parts.create_bus_nodes(gnr_node, out(bus.output_type), static_cast<uint32_t>(widths[k] > 0 ? widths[k] : 0),
                             buried(bus.buried_type), bus.registered, bus.nodes);
      visitor.set_flags_on_nodes(bus.nodes, ZEP_OBSERVABLE_REGISTER_FLAG);
    }
    // The output registers' controls; port A's are checked even when its bus is empty.
    for (ZEP_RAM_BUS* bus : buses) {
      // Combinational buses have no controls. An empty port B or third bus is passed over, which
      // spares it the lookup and its clock check.
      if (!bus->registered || (bus != &port_a && bus->nodes.empty())) continue;
      DB_INPUT_PORT_TYPE c = ZEP_NO_INPUT;
      DB_INPUT_PORT_TYPE e = ZEP_NO_INPUT;
      DB_INPUT_PORT_TYPE r = ZEP_NO_INPUT;
      if (torvexv) {
        // TorvexV has its own lookup with the results taken by reference; the order clock, clock
        // enable, clear is the same in both branches.
        get_torvexv_ram_output_register_controls(gnr_node, out(bus->output_type), c, e, r);
      } else {
        visitor.get_ec_output_register_controls(gnr_node, out(bus->output_type), &c, &e, &r);
      }
      // Here the order changes to clock enable, clock, clear. The three share one type, so the
      // compiler would not notice a swap.
      parts.create_bus_register_inputs(gnr_node, bus->nodes, buried(bus->buried_type), e, c, r);
    }
    // The KDQ, TorvexV and PYM RAMs register each port's core clock enable (the Kaldo RAM feeds
    // it into the input registers instead).
    if (registers_core_clock_enables) {
      // The clock is that of input 107, which stands for port A, and below that of 108 for port B.
      // Whether a register is really made is decided in the parts.
      parts.create_core_clock_enable_register(gnr_node, CUT_RAM_UTIL::get_physical_port_clock(gnr_node, in(107)),
                                              CUT_RAM_UTIL::get_physical_port_core_clock_enable(gnr_node, GNR_RAM_PORT_A),
                                              buried(102), out(127));
      parts.create_core_clock_enable_register(gnr_node, CUT_RAM_UTIL::get_physical_port_clock(gnr_node, in(108)),
                                              CUT_RAM_UTIL::get_physical_port_core_clock_enable(gnr_node, GNR_RAM_PORT_B),
                                              buried(103), out(128));
    }
    // Looked up before the input loop, so an atom with no known mode fails even if none of its
    // inputs is driven.
    const ZEP_RAM_MODE_ROW& mode = ram_operation_mode(gnr_node);
    // For the Kaldo and PYM RAMs the left side is false and the port flags are not asked, so the
    // check on flag 55 does not run for them.
    const bool new_a = reads_new_data && zep_ram_port_reads_new_data(gnr_node, GNR_RAM_PORT_A);
    const bool new_b = reads_new_data && zep_ram_port_reads_new_data(gnr_node, GNR_RAM_PORT_B);
    // Made for this block only; released on every way out, internal errors included.
    const CUT_UTIL cut_util(torvexv                    ? ZEP_TORVEXV_RAM_ASM_FAMILY
                            : variant == ZEP_RAM_PYM ? ZEP_PYM_RAM_ASM_FAMILY
                                                     : ZEP_RAM_ASM_FAMILY,
                            nullptr);
    for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (!zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
      const DB_INPUT_PORT_TYPE type = iterm->get_any_usage_as();
      const int32_t index = iterm->get_index();
      // Terms that the family treats as special on 107 or 108 get neither a register nor any edge.
      if ((type == 107 || type == 108) && cut_util.is_special_iterm_for_asm(iterm)) continue;
      // Must come before the port map lookup: types such as 92 have no row there and would raise
      // an error.
      if (is_never_registered(type) || mode_ignores(mode, type)) continue;
      if (torvexv && type == ZEP_TORVEXV_RAM_UNREGISTERED_INPUT) continue;
      DB_BURIED_PORT_TYPE b = DB_MAX_BURIED_PORT_TYPE;
      DB_OUTPUT_PORT_TYPE o = DB_MAX_OUTPUT_PORT_TYPE;
      RBQ_NODE* reg = nullptr;
      if (torvexv) {
        // TorvexV maps inputs to registers with its own function, so s_ec_inputs does not apply to
        // it.
        const ZEP_TORVEXV_EC_REGISTER_PORTS ports = get_torvexv_ec_register_ports(type);
        b = ports.buried_type;
        o = ports.observable_type;
      } else {
        visitor.get_ec_input_dff_types(type, &b, &o);
      }
      reg = parts.create_input_register(gnr_node, type, index, b, o);
      // The term was found connected above, so a missing register is an error and not an unused
      // input.
      if (reg == nullptr) {
        const std::string text = zep_format("ERROR: Unknown EC input type %s", gnr_node->get_iport_type_name(type));
        zep_debug("%s", text.c_str());
        ZEP_INTERNAL_ERROR(text.c_str());
      }
      // Chooses which register launches the path to the outputs, so that a bus is reached from one
      // control level only: on port A 89 before 88 before 107, on port B 101 before 100 before
      // 108. If 89 is driven, the registers of 88 and 107 are still built but get no edge to the
      // bus.
      switch (static_cast<int32_t>(type)) {
        case 89:
          connect_to_bus(parts, gnr_node, reg, b, port_a);
          break;
        case 88:
          // Input 88 gives way to 89 when both are driven.
          if (!is_driven(gnr_node, 89)) connect_to_bus(parts, gnr_node, reg, b, port_a);
          break;
        case 107:
          // The bits of 107 share one register, so its outgoing edges are made once, at index 0.
          // With 107[0] to 107[7] driven, eight data edges lead in but the bus is connected a
          // single time.
          if (index != 0) break;
          // Input 92 has no register of its own and enters this one as additional data, whatever
          // the write enables do.
          parts.create_data_edge(gnr_node, reg, in(92), b);
          // The lowest level of port A: this register reaches the bus only when neither 89 nor 88
          // is driven.
          if (!is_driven(gnr_node, 89) && !is_driven(gnr_node, 88)) connect_to_bus(parts, gnr_node, reg, b, port_a);
          break;
        case 101:
          connect_to_bus(parts, gnr_node, reg, b, port_b);
          // The third bus belongs to port B, so each register that reaches port_b reaches ecc too.
          // The data register of 93 is the exception and feeds port_b alone.
          connect_to_bus(parts, gnr_node, reg, b, ecc);
          break;
        case 100:
          if (is_driven(gnr_node, 101)) break;
          connect_to_bus(parts, gnr_node, reg, b, port_b);
          connect_to_bus(parts, gnr_node, reg, b, ecc);
          break;
        case 108:
          if (index != 0) break;
          // Done before the write enable test, so input 104 reaches the register even when 101 or
          // 100 takes over the bus.
          parts.create_data_edge(gnr_node, reg, in(104), b);
          if (is_driven(gnr_node, 101) || is_driven(gnr_node, 100)) break;
          connect_to_bus(parts, gnr_node, reg, b, port_b);
          connect_to_bus(parts, gnr_node, reg, b, ecc);
          break;
        // A port that returns the new data during a write reads it through its data register.
        case 81:
          // These edges come on top of those from the write enable or 107 register. Index 0
          // suffices because the bits share one register and connect_to_bus covers the whole bus.
          if (index == 0 && new_a) connect_to_bus(parts, gnr_node, reg, b, port_a);
          break;
        case 93:
          if (index == 0 && new_b) connect_to_bus(parts, gnr_node, reg, b, port_b);
          break;
        default:
          break;  // 171, 172 (and 81, 93 at other indexes, or of the Kaldo and PYM RAMs): the register only
      }
    }
  }
  // Also reached when nothing was built on this visit; only the early end for output 566 bypasses
  // it.
  frame.hand_over();
}
