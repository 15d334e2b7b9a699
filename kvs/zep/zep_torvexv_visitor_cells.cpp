// Shared builders of the generation-five logic array: the look-up-table cell, the register and
// the LUT RAM with its observable input registers, and what the LUT-RAM and RAM builders share:
// the register ports of RAM inputs and the controls of RAM output registers.
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_bool_vector_sys.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_torvexv_visitor.h"

namespace {


// The LUT RAM's parameters: its width (unsigned), its configuration bits (bit vector) and its
// feed-through mode (enumerated).
constexpr unsigned ZEP_LUTRAM_WIDTH_PARAMETER = 38;
constexpr unsigned ZEP_LUTRAM_CONFIG_PARAMETER = 0;
// The vector is sized to this count before it is read, so any bit position tested in it, such as 9
// and 1 below, has to stay under 87.
constexpr uint32_t ZEP_LUTRAM_CONFIG_BITS = 87;
constexpr uint32_t ZEP_LUTRAM_REGISTERED_BIT = 9;          // registered read outputs
constexpr uint32_t ZEP_LUTRAM_WRITE_SIDE_IGNORED_BIT = 1;  // inputs 81, 107 and 171 ignored
constexpr unsigned ZEP_LUTRAM_FEED_THROUGH_PARAMETER = 29;

// The LUT RAM's ports.
constexpr DB_BURIED_PORT_TYPE ZEP_LUTRAM_READ_REGISTER = static_cast<DB_BURIED_PORT_TYPE>(95);
constexpr DB_INPUT_PORT_TYPE ZEP_LUTRAM_WRITE_DATA = static_cast<DB_INPUT_PORT_TYPE>(81);
constexpr DB_INPUT_PORT_TYPE ZEP_LUTRAM_WRITE_ADDRESS = static_cast<DB_INPUT_PORT_TYPE>(107);
constexpr DB_INPUT_PORT_TYPE ZEP_LUTRAM_READ_ADDRESS = static_cast<DB_INPUT_PORT_TYPE>(108);
constexpr DB_INPUT_PORT_TYPE ZEP_LUTRAM_BYTE_ENABLE = static_cast<DB_INPUT_PORT_TYPE>(171);
// The same 87 stands in the first row of s_ec_register_ports as the register of input 81. The two
// must agree, because the register is made with the type from the table while its feed-through
// edges are made with this constant.
constexpr DB_BURIED_PORT_TYPE ZEP_LUTRAM_WRITE_DATA_REGISTER = static_cast<DB_BURIED_PORT_TYPE>(87);

// The inputs that get no observable input register.
constexpr int32_t s_lutram_control_inputs[] = {33, 34, 39, 40, 41, 6, 50, 51};

// The register ports of RAM inputs: input port type, the register's buried port type, the
// output port type it is observable through.
struct ZEP_EC_REGISTER_ROW {
  int32_t input;
  int32_t buried;
  int32_t observable;
};
// The lookup goes by input, so an input may appear once, while a buried type may repeat: 88 and 89
// share 86, and 100 and 101 share 91, yet they differ in the output they are observed through.
constexpr ZEP_EC_REGISTER_ROW s_ec_register_ports[] = {
    {81, 87, 121},  {88, 86, 117},  {89, 86, 118},  {93, 92, 122},   {100, 91, 119},
    {101, 91, 120}, {107, 88, 123}, {108, 93, 124}, {171, 89, 125}, {172, 94, 126},
};

// Used: the term exists, its connected flag is set and it has a source.
bool is_used(const GNR_ATOM_ITERM* iterm) {
  // The null test has to come first, since callers pass the result of a term lookup straight in.
  return iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr;
}

bool is_lutram_control_input(int32_t type) {
  for (int32_t control : s_lutram_control_inputs) {
    if (control == type) return true;
  }
  return false;
}

// These three types are what the write-side-ignored bit drops from the build; the read address is
// not among them.
bool is_write_side_input(int32_t type) {
  return type == ZEP_LUTRAM_WRITE_DATA || type == ZEP_LUTRAM_WRITE_ADDRESS || type == ZEP_LUTRAM_BYTE_ENABLE;
}

// An internal error whose text names an input port type of the atom; written as debug text
// first when `also_debug`.
[[noreturn]] void fail_with_input_name(const char* format, GNR_ATOM_NODE* atom, int32_t input_type, bool also_debug) {
  // The text is built once, so the debug line and the internal error carry the same words.
  const std::string text = zep_format(format, atom->get_iport_type_name(static_cast<DB_INPUT_PORT_TYPE>(input_type)));
  if (also_debug) zep_debug("%s", text.c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}

// The LUT RAM's configuration.
struct ZEP_LUTRAM_CONFIG {
  // The defaults are what remains when a read fails: no width, unregistered outputs and nothing
  // ignored.
  uint32_t width = 0;
  bool registered = false;
  bool write_side_ignored = false;
};

// The parameters are read independently, so one failed read leaves its own fields at their
// defaults and does not undo the other.
ZEP_LUTRAM_CONFIG read_lutram_config(GNR_ATOM_NODE* atom) {
  ZEP_LUTRAM_CONFIG config;
  WUH_INTERFACE* wuh = wuh_current_interface();
  if (wuh == nullptr) return config;  // every read fails without a configuration interface
  // The value is read into a local and copied on success, so config.width keeps its 0 if the call
  // fails.
  unsigned width = 0;
  if (wuh->get_uint_data(atom, ZEP_LUTRAM_WIDTH_PARAMETER, &width)) config.width = width;
  NRV_BOOL_VECTOR bits;
  bits.reserve(ZEP_LUTRAM_CONFIG_BITS);
  bits.set_size(ZEP_LUTRAM_CONFIG_BITS);
  if (wuh->get_bool_vector_data(atom, ZEP_LUTRAM_CONFIG_PARAMETER, &bits)) {
    config.registered = bits.test(ZEP_LUTRAM_REGISTERED_BIT);
    config.write_side_ignored = bits.test(ZEP_LUTRAM_WRITE_SIDE_IGNORED_BIT);
  }
  return config;
}

// Feed-through modes 0, 1 and 3 are on; a missing parameter leaves mode 0.
bool lutram_feed_through(GNR_ATOM_NODE* atom) {
  NRV_ENUM_TYPE<GNR_RAM_FEED_THROUGH_MODE_ENUM> mode;
  if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_enum_data(atom, ZEP_LUTRAM_FEED_THROUGH_PARAMETER, &mode);
  // Mode 2 and anything above 3 count as off. Without a configuration interface the mode is left
  // as constructed and is judged by the same test.
  const uint32_t value = mode.get_u32();
  return value == 0 || value == 1 || value == 3;
}

// The register of a write-enable input (39 or 41) behind its output term, clocked by
// DB_CLOCK0, which must be used.
void lutram_enable_register(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t output_type, int32_t buried_type,
                            DB_INPUT_PORT_TYPE enable) {
  GNR_ATOM_ITERM* clk_iterm = atom->get_input_term_by_type(DB_CLOCK0, 0);
  // A clock tied to VCC or GND is refused just like an unconnected one, and this happens before
  // any node is created.
  ZEP_CHECK(zep_is_connected(clk_iterm) && !clk_iterm->is_vcc_or_gnd(),
            "zep_is_connected(clk_iterm) && !clk_iterm->is_vcc_or_gnd()");
  const auto buried = static_cast<DB_BURIED_PORT_TYPE>(buried_type);
  ZEP_NODE_VECTOR nodes;
  // The width is 1 because a write enable is a single bit. The call fills the node vector that the
  // flag and the edges below work on.
  v.create_output_bus_nodes(atom, static_cast<DB_OUTPUT_PORT_TYPE>(output_type), 1, buried, true, true, nodes, 0,
                            false);
  v.set_flags_on_nodes(nodes, ZEP_TORVEXV_RAM_NODE_FLAG);
  // The last three arguments are enable, clock and clear, in the order build_lutram also uses.
  // DB_MAX_INPUT_PORT_TYPE in the clear place means that this register has no clear.
  v.create_register_bus_input_edges(atom, nodes, buried, enable, DB_CLOCK0, DB_MAX_INPUT_PORT_TYPE);
}

// The read-address bits reach every read output, each with the delay of its own bit.
void lutram_read_address_edges(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const ZEP_NODE_VECTOR& read_nodes,
                               bool registered, int32_t index) {
  // One call handles one address bit. With four read outputs, bit 2 gives four edges, all with
  // index 2.
  for (RBQ_NODE* node : read_nodes) {
    if (node == nullptr) continue;
    // The edge must end at the port type the read nodes were made for: the buried register when
    // the outputs are registered, the data output otherwise.
    if (registered) {
      v.create_data_to_buried_edge_indexed(atom, node, ZEP_LUTRAM_READ_ADDRESS, ZEP_LUTRAM_READ_REGISTER, index);
    } else {
      v.create_data_to_output_edge_indexed(atom, node, ZEP_LUTRAM_READ_ADDRESS, DB_PORT_B_DATA_OUT, index);
    }
  }
}

// The LUT RAM once the should-build check said yes.
void build_lutram(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom) {
  // The order matters. The configuration decides the number and kind of read nodes, and these must
  // exist before the loop over the inputs, because the read-address and feed-through edges end at
  // them.
  const ZEP_LUTRAM_CONFIG config = read_lutram_config(atom);
  // Read outputs.
  ZEP_NODE_VECTOR read_nodes;
  v.create_output_bus_nodes(atom, DB_PORT_B_DATA_OUT, config.width, ZEP_LUTRAM_READ_REGISTER, config.registered,
                            false, read_nodes, 0, false);
  v.set_flags_on_nodes(read_nodes, ZEP_TORVEXV_RAM_NODE_FLAG);
  // Unregistered outputs have no clock, enable or clear to connect, and with a width of 0 there is
  // no output to connect them to.
  if (config.width != 0 && config.registered) {
    // All three controls are preset, so the call below looks nothing up and merely checks them.
    // The edges then name the same constants again, with the enable before the clock, so a change
    // to these locals must be repeated there.
    DB_INPUT_PORT_TYPE clock = DB_CLOCK1;
    DB_INPUT_PORT_TYPE enable = DB_CLOCK_ENABLE1;
    DB_INPUT_PORT_TYPE clear = DB_CLEAR;
    get_torvexv_ram_output_register_controls(atom, DB_PORT_B_DATA_OUT, clock, enable, clear);
    v.create_register_bus_input_edges(atom, read_nodes, ZEP_LUTRAM_READ_REGISTER, DB_CLOCK_ENABLE1, DB_CLOCK1,
                                      DB_CLEAR);
  }
  // Write enables.
  if (is_used(atom->get_input_term_by_type(DB_CLOCK_ENABLE0, 0))) {
    // An unused enable gets no register, and then DB_CLOCK0 is not checked on its behalf either.
    lutram_enable_register(v, atom, 943, 145, DB_CLOCK_ENABLE0);
  }
  if (is_used(atom->get_input_term_by_type(DB_CLOCK_ENABLE2, 0))) {
    lutram_enable_register(v, atom, 879, 160, DB_CLOCK_ENABLE2);
  }
  // Write-side inputs, each with its observable input register.
  const bool feed_through = lutram_feed_through(atom);
  // The bits of a bus share their register: it feeds the read outputs once.
  ZEP_NODE_VECTOR fed_through;
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!is_used(iterm)) continue;
    const int32_t type = iterm->get_any_usage_as();
    // Control inputs must be skipped before the table lookup, which has no rows for them and would
    // end in an internal error. Ignoring the write side also removes feed-through, since its edges
    // are made further down for write data.
    if (is_lutram_control_input(type) || (config.write_side_ignored && is_write_side_input(type))) continue;
    const int32_t index = iterm->get_index();
    RBQ_NODE* reg = nullptr;
    // The read address gets no input register here: its edges run straight to the read nodes, so
    // reg stays null for it.
    if (type != ZEP_LUTRAM_READ_ADDRESS) {
      // A type without a table row fails inside this lookup. One that has a row but no case below,
      // such as 88, gets through here and is reported by the default case.
      const ZEP_TORVEXV_EC_REGISTER_PORTS ports = get_torvexv_ec_register_ports(static_cast<DB_INPUT_PORT_TYPE>(type));
      // The final 0 is the observable index. It is the same for all bits of a bus, which is why
      // they meet in one register when that output term exists, while index still selects the
      // bit's own data edge.
      reg = v.create_torvexv_lutram_observable_input_dffs(atom, static_cast<DB_INPUT_PORT_TYPE>(type), index,
                                                          ports.buried_type, ports.observable_type, 0);
      if (reg == nullptr) fail_with_input_name("ERROR: Unknown LUTRAM input type %s", atom, type, true);
    }
    switch (type) {
      case ZEP_LUTRAM_WRITE_DATA: {
        if (!feed_through) break;
        // For example, eight write-data bits sharing one register arrive here eight times: the
        // first adds the edges to the read nodes and the other seven stop. Bits with separate
        // registers each add their own.
        bool done = false;
        for (RBQ_NODE* n : fed_through) done |= n == reg;
        if (done) break;
        fed_through.push_back(reg);
        // As with the read address, the destination port type follows the kind of read node.
        if (config.registered) {
          v.create_buried_edges_to_register_nodes(atom, reg, ZEP_LUTRAM_WRITE_DATA_REGISTER, read_nodes,
                                                  ZEP_LUTRAM_READ_REGISTER);
        } else {
          v.create_buried_output_edges_to_nodes(atom, reg, ZEP_LUTRAM_WRITE_DATA_REGISTER, read_nodes,
                                                DB_PORT_B_DATA_OUT);
        }
        break;
      }
      case ZEP_LUTRAM_WRITE_ADDRESS:
      case ZEP_LUTRAM_BYTE_ENABLE:
        // Nothing is left to do: the register and its input edge were made above, and these inputs
        // have no edge to the read outputs.
        break;
      case ZEP_LUTRAM_READ_ADDRESS:
        lutram_read_address_edges(v, atom, read_nodes, config.registered, index);
        break;
      default:
        // The report ends the build here; the loop would end with it.
        fail_with_input_name("Warning: Unsupported lutram input type %s", atom, type, false);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

ZEP_KALDO_FRAMED_HANDLER(build_torvexv_lcell_comb, ZEP_KALDO_LCELL_COMB_FRAME)

// The Kaldo register, whose physical implementations 397 and 398 are not timed here.
void ZEP_RECURSIVE_VISITOR::build_torvexv_ff(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  zep_kaldo_build_ff(*this, gnr_node, original_oterm, original_visitor_wex_edge, {397, 398});
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_lutram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  // The body does not use original_oterm: whichever output was visited, the read outputs, enable
  // registers and input registers of the atom are built together.
  frame.build(ZEP_KALDO_BUILD_WITH_TERM, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] { build_lutram(*this, gnr_node); });
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_torvexv_lutram_observable_input_dffs(
    GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t input_index, DB_BURIED_PORT_TYPE register_type,
    DB_OUTPUT_PORT_TYPE observable_type, int32_t observable_index) {
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  // A null result means that there is no connected term for this bit, and no node has been
  // touched. build_lutram turns it into an error.
  if (iterm == nullptr || !iterm->is_connected()) return nullptr;
  bool made = false;
  RBQ_NODE* reg =
      zep_torvexv_observable_input_register(*this, atom, input_index, register_type, observable_type, observable_index, &made);
  // Write address and byte enable use the indexed call, the same one that gives read-address bits
  // their own delays; other inputs take the plain one.
  if (input_type == ZEP_LUTRAM_WRITE_ADDRESS || input_type == ZEP_LUTRAM_BYTE_ENABLE) {
    create_data_to_buried_edge_indexed(atom, reg, input_type, register_type, input_index);
  } else {
    create_data_to_buried_edge(atom, reg, input_type, register_type, input_index);
  }
  // Enable, clock and clear belong to the register, not to a bit. If eight bits share a register
  // and made is set for the first, there are eight data edges but one edge from each control.
  if (made) {
    create_data_to_buried_edge(atom, reg, DB_CLOCK_ENABLE2, register_type, 0);
    create_clock_to_buried_edge(atom, reg, DB_CLOCK0, register_type, 0);
    create_clear_edge(atom, reg, DB_CLEAR, register_type, 0);
  }
  return reg;
}

// ---------------------------------------------------------------------------------------------
// RAM inputs and outputs

RBQ_NODE* zep_torvexv_observable_input_register(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t input_index,
                                                DB_BURIED_PORT_TYPE register_type,
                                                DB_OUTPUT_PORT_TYPE observable_type, int32_t observable_index,
                                                bool* made) {
  *made = false;
  RBQ_NODE* reg = nullptr;
  // With an output term the node is found through that term, so later calls with the same type and
  // index get the same register back. The made flag tells the caller whether this call created it.
  if (GNR_ATOM_OTERM* observable = atom->get_output_term_by_type(observable_type, observable_index)) {
    reg = v.get_or_create_reg_node_for_oterm(observable, made);
  } else {
    const char* observable_name = atom->get_oport_type_name(observable_type);
    zep_debug("Warning: NULL oterm for observable input DFF %s with port index %d", observable_name,
              static_cast<int>(observable_index));
    // Named after the input bit, so that each bit's register has a name of its own: an
    // update-only run finds a register by its name.
    const std::string name = zep_format("%s%d", observable_name, static_cast<int>(input_index));
    reg = v.create_buried_reg_node(atom, atom->get_instance_name(), name.c_str(), false, false);
  }
  // This stands outside both branches, so the delays and the flag are set again on a register that
  // an earlier bit already obtained.
  v.set_register_micro_delays(register_type, reg, atom, false);
  reg->set_flag(ZEP_TORVEXV_RAM_NODE_FLAG);
  return reg;
}

// For example, input 107 gives buried type 88 and observable type 123. After the loop there is no
// return, so an unknown type has to end in the internal error.
ZEP_TORVEXV_EC_REGISTER_PORTS get_torvexv_ec_register_ports(DB_INPUT_PORT_TYPE input_type) {
  for (const ZEP_EC_REGISTER_ROW& row : s_ec_register_ports) {
    if (row.input == input_type) {
      return {static_cast<DB_BURIED_PORT_TYPE>(row.buried), static_cast<DB_OUTPUT_PORT_TYPE>(row.observable)};
    }
  }
  const std::string text = zep_format("Unknown EC input type %d", static_cast<int>(input_type));
  zep_debug("%s", text.c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}

void get_torvexv_ram_output_register_controls(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                              DB_INPUT_PORT_TYPE& dff_clock, DB_INPUT_PORT_TYPE& dff_clock_enable,
                                              DB_INPUT_PORT_TYPE& dff_clear) {
  // DB_MAX_INPUT_PORT_TYPE on entry asks for a lookup from the atom's physical port. Any other
  // value is the caller's choice and is kept, so callers must initialize all three references.
  if (dff_clock == DB_MAX_INPUT_PORT_TYPE) dff_clock = CUT_RAM_UTIL::get_physical_port_clock(atom, output_type);
  if (dff_clock_enable == DB_MAX_INPUT_PORT_TYPE) {
    dff_clock_enable = CUT_RAM_UTIL::get_physical_port_clock_enable(atom, output_type);
  }
  if (dff_clear == DB_MAX_INPUT_PORT_TYPE) dff_clear = CUT_RAM_UTIL::get_physical_port_clear(atom, output_type);
  // The clock is mandatory, so one still unset after the lookup ends here. Enable and clear may
  // stay unset, meaning that the register has none.
  if (dff_clock == DB_MAX_INPUT_PORT_TYPE) {
    zep_debug("Warning: RAM registered output %s has no clock", atom->get_oport_type_name(output_type));
    ZEP_INTERNAL_ERROR("RAM registered output has no clock");
  }
  // Values preset by the caller are checked as well as those looked up.
  check_torvexv_ram_register_controls(dff_clock, dff_clock_enable, dff_clear);
}

void check_torvexv_ram_register_controls(DB_INPUT_PORT_TYPE dff_clock, DB_INPUT_PORT_TYPE dff_clock_enable,
                                         DB_INPUT_PORT_TYPE dff_clear) {
  // Unlike the two checks below, this one does not accept DB_MAX_INPUT_PORT_TYPE, so a caller that
  // comes here directly must already have a clock.
  ZEP_CHECK(dff_clock == DB_CLOCK0 || dff_clock == DB_CLOCK1 || dff_clock == DB_CLOCK0_EXTENSION ||
                dff_clock == DB_CLOCK1_EXTENSION,
            "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
            "*dff_clock == ::DB_CLOCK1_EXTENSION");
  // The condition and its message text list the ports separately, so a newly accepted port has to
  // be added to both.
  ZEP_CHECK(dff_clock_enable == DB_CLOCK_ENABLE0 || dff_clock_enable == DB_CLOCK_ENABLE1 ||
                dff_clock_enable == DB_CLOCK_ENABLE2 || dff_clock_enable == DB_CLOCK_ENABLE3 ||
                dff_clock_enable == DB_CLOCK_ENABLE0_EXTENSION || dff_clock_enable == DB_CLOCK_ENABLE1_EXTENSION ||
                dff_clock_enable == DB_MAX_INPUT_PORT_TYPE,
            "*dff_clock_enable == ::DB_CLOCK_ENABLE0 || *dff_clock_enable == ::DB_CLOCK_ENABLE1 || "
            "*dff_clock_enable == ::DB_CLOCK_ENABLE2 || *dff_clock_enable == ::DB_CLOCK_ENABLE3 || "
            "*dff_clock_enable == ::DB_CLOCK_ENABLE0_EXTENSION || *dff_clock_enable == ::DB_CLOCK_ENABLE1_EXTENSION "
            "|| *dff_clock_enable == ::DB_MAX_INPUT_PORT_TYPE");
  // The plain DB_CLEAR must remain in this list, as it is the clear that build_lutram presets for
  // its read registers.
  ZEP_CHECK(dff_clear == DB_CLEAR0 || dff_clear == DB_CLEAR1 || dff_clear == DB_CLEAR ||
                dff_clear == DB_CLEAR0_EXTENSION || dff_clear == DB_CLEAR1_EXTENSION ||
                dff_clear == DB_MAX_INPUT_PORT_TYPE,
            "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR || "
            "*dff_clear == ::DB_CLEAR0_EXTENSION || *dff_clear == ::DB_CLEAR1_EXTENSION || "
            "*dff_clear == ::DB_MAX_INPUT_PORT_TYPE");
}
