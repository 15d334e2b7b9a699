// The PYM LUT RAM (HRAM, atom type 40), timed from the device database: one node per bit of the
// port-B read data (registered or not), a virtual register for the memory cells fed by the
// write-data registers, an enable register, the input registers of the other registered inputs,
// and the edges between them. Its register ports come from the register configuration (bit
// vector 0).
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_pym_visitor.h"

namespace {

// Builds the timing nodes and edges of one HRAM atom when a read output is visited, then hands the
// visited bit over to the frame. The build goes in a fixed order: read nodes first, then the
// virtual and enable registers, then a walk over the connected inputs, because later steps draw
// edges into nodes made earlier. Single configuration bits, re-read from the device interface on
// each query, decide which registers exist and which clock, enable and clear feed them. Registers
// reached again are reused, and their control edges are added only when they are reported as new.
constexpr DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
constexpr DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }
// Marks a register port as absent. The edge-building code tests enable and clear against it before
// drawing an edge.
constexpr DB_INPUT_PORT_TYPE ZEP_NO_INPUT = DB_MAX_INPUT_PORT_TYPE;

// Atom parameters: port A's data width, the feed-through mode, the register configuration.
constexpr unsigned ZEP_HRAM_WIDTH = 38;
// Modes 0 and 1 of this parameter are the ones that connect the virtual register to the read
// nodes.
constexpr unsigned ZEP_HRAM_FEED_THROUGH_MODE = 29;
constexpr unsigned ZEP_HRAM_BITS = 0;
// Valid bit positions are 0 to 86; the highest one read here is 24.
constexpr uint32_t ZEP_HRAM_BIT_COUNT = 87;
// Bits of the register configuration.
constexpr uint32_t ZEP_HRAM_NO_VIRTUAL_REGISTER = 1;
// Decides both whether the read nodes are built as registers and which kind of edge ends at them,
// so node creation and edge creation must use the same value.
constexpr uint32_t ZEP_HRAM_REGISTERED_READ = 9;
constexpr uint32_t ZEP_HRAM_REGISTERED_108 = 11;
// Looked at only when bit 11 is set too; an unregistered input 108 gets no clear.
constexpr uint32_t ZEP_HRAM_CLEAR_OF_108 = 20;
constexpr uint32_t ZEP_HRAM_CLEAR_OF_READ = 21;
constexpr uint32_t ZEP_HRAM_108_ON_CLOCK1 = 24;
// Registers: buried type and observable output.
constexpr int32_t ZEP_HRAM_READ_REGISTER = 95;
constexpr int32_t ZEP_HRAM_VIRTUAL_REGISTER = 145, ZEP_HRAM_VIRTUAL_TERM = 943;
constexpr int32_t ZEP_HRAM_ENABLE_REGISTER = 160, ZEP_HRAM_ENABLE_TERM = 879;
// Each input line from here on groups three numbers from different enumerations: the input port
// type, the buried type of its register and the output type that names that register. They must go
// through in(), bur() and out() respectively and are not interchangeable.
constexpr int32_t ZEP_HRAM_WRITE_DATA = 81, ZEP_HRAM_WRITE_DATA_REGISTER = 87, ZEP_HRAM_WRITE_DATA_TERM = 121;
constexpr int32_t ZEP_HRAM_INPUT_107 = 107, ZEP_HRAM_107_REGISTER = 88, ZEP_HRAM_107_TERM = 123;
constexpr int32_t ZEP_HRAM_INPUT_171 = 171, ZEP_HRAM_171_REGISTER = 89, ZEP_HRAM_171_TERM = 125;
constexpr int32_t ZEP_HRAM_INPUT_108 = 108, ZEP_HRAM_108_REGISTER = 93, ZEP_HRAM_108_TERM = 124;
constexpr uint32_t ZEP_HRAM_OBSERVABLE_FLAG = 0x20;
// Set on the virtual register only when it is new; the enable register does not get it.
constexpr uint32_t ZEP_HRAM_NEW_REGISTER_FLAG = 0x10;
// The register edge from a write-data register into the virtual register.
constexpr DB_INPUT_PORT_TYPE ZEP_HRAM_REGISTER_EDGE = in(9662);

// Bit `bit` of the atom's register configuration.
bool hram_bit(const GNR_ATOM_NODE* atom, uint32_t bit) {
  NRV_BOOL_VECTOR bits;
  bits.reserve(ZEP_HRAM_BIT_COUNT);
  // The vector is sized before the interface fills it, and the size is tested again before the bit
  // is read, so a position past the end gives false instead of an out-of-range access.
  bits.set_size(ZEP_HRAM_BIT_COUNT);
  if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_bitvec_data(atom, ZEP_HRAM_BITS, &bits);
  return bits.size() > bit && bits.test(bit);
}

// An input term of index 0 that is connected and has a source.
bool driven(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(type, 0);
  return iterm != nullptr && zep_is_connected(iterm) && iterm->get_source() != nullptr;
}

// Guards the port choice before edges are drawn from it. Enable and clear may be absent, but a
// missing clock passes only when clock_required is false, which the input side needs for an
// unregistered input 108.
void check_register_ports(const ZEP_HRAM_REGISTER_PORTS& ports, bool clock_required) {
  const DB_INPUT_PORT_TYPE c = ports.clock, e = ports.clock_enable, r = ports.clear;
  const bool clock_ok = c == DB_CLOCK0 || c == DB_CLOCK1 || c == DB_CLOCK0_EXTENSION || c == DB_CLOCK1_EXTENSION;
  if (clock_required) {
    ZEP_CHECK(clock_ok, "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
                        "*dff_clock == ::DB_CLOCK1_EXTENSION");
  } else {
    ZEP_CHECK(clock_ok || c == ZEP_NO_INPUT,
              "*dff_clock == ::DB_CLOCK0 || *dff_clock == ::DB_CLOCK1 || *dff_clock == ::DB_CLOCK0_EXTENSION || "
              "*dff_clock == ::DB_CLOCK1_EXTENSION || *dff_clock == ::DB_MAX_INPUT_PORT_TYPE");
  }
  ZEP_CHECK(e == DB_CLOCK_ENABLE0 || e == DB_CLOCK_ENABLE1 || e == DB_CLOCK_ENABLE2 || e == DB_CLOCK_ENABLE3 ||
                e == DB_CLOCK_ENABLE0_EXTENSION || e == DB_CLOCK_ENABLE1_EXTENSION || e == ZEP_NO_INPUT,
            "*dff_clock_enable == ::DB_CLOCK_ENABLE0 || *dff_clock_enable == ::DB_CLOCK_ENABLE1 || *dff_clock_enable == "
            "::DB_CLOCK_ENABLE2 || *dff_clock_enable == ::DB_CLOCK_ENABLE3 || *dff_clock_enable == "
            "::DB_CLOCK_ENABLE0_EXTENSION || *dff_clock_enable == ::DB_CLOCK_ENABLE1_EXTENSION || *dff_clock_enable == "
            "::DB_MAX_INPUT_PORT_TYPE");
  ZEP_CHECK(r == DB_CLEAR0 || r == DB_CLEAR1 || r == DB_CLEAR0_EXTENSION || r == DB_CLEAR1_EXTENSION || r == ZEP_NO_INPUT,
            "*dff_clear == ::DB_CLEAR0 || *dff_clear == ::DB_CLEAR1 || *dff_clear == ::DB_CLEAR0_EXTENSION || "
            "*dff_clear == ::DB_CLEAR1_EXTENSION || *dff_clear == ::DB_MAX_INPUT_PORT_TYPE");
}

// The register of an observable term and whether it is new; without the term, the named register
// (after the warning) counts as new when `absent_is_new`.
RBQ_NODE* hram_register(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, int32_t output_type,
                        int32_t output_index, bool absent_is_new, bool* is_new) {
  RBQ_NODE* node = zep_observable_register(visitor, atom, out(output_type), output_index, is_new);
  // Forces the flag where no term names the register, so the callers still add its clock edge and,
  // for the enable register, its data edge.
  if (absent_is_new && atom->get_output_term_by_type(out(output_type), output_index) == nullptr) *is_new = true;
  return node;
}

// Does not return, so callers can use the register pointer right after their null test.
[[noreturn]] void fail_unknown_input(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  const std::string text = zep_format("ERROR: Unknown LUTRAM input type %s", atom->get_iport_type_name(type));
  // The text goes in as an argument, so a percent sign in a type name is not read as a format
  // directive.
  zep_debug("%s", text.c_str());
  ZEP_INTERNAL_ERROR(text.c_str());
}

// Edges from a register of the block into every port-B node: register to register when the
// read outputs are registered, register to output otherwise.
void edges_to_read_nodes(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, RBQ_NODE* source,
                         int32_t source_buried_type, const ZEP_NODE_VECTOR& nodes, bool registered_read) {
  if (registered_read) {
    // The target's buried type must match the one given to the read nodes when they were created
    // as registers.
    visitor.create_buried_edges_to_register_nodes(atom, source, bur(source_buried_type), nodes,
                                                  bur(ZEP_HRAM_READ_REGISTER));
  } else {
    visitor.create_buried_output_edges_to_nodes(atom, source, bur(source_buried_type), nodes, DB_PORT_B_DATA_OUT);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Register ports

ZEP_HRAM_REGISTER_PORTS zep_pym_get_hram_input_register_ports(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type) {
  ZEP_HRAM_REGISTER_PORTS ports;
  switch (static_cast<int32_t>(input_type)) {
    case ZEP_HRAM_INPUT_107:
    case ZEP_HRAM_WRITE_DATA:
    case ZEP_HRAM_INPUT_171:
      ports.clock = DB_CLOCK0;
      // The enable is recorded only when something drives it; otherwise the register gets no
      // enable edge.
      if (driven(atom, DB_CLOCK_ENABLE2)) ports.clock_enable = DB_CLOCK_ENABLE2;
      break;
    case ZEP_HRAM_INPUT_108:
      // With bit 11 clear the ports keep their initial values, since the input then has no
      // register of its own.
      if (hram_bit(atom, ZEP_HRAM_REGISTERED_108)) {
        const bool clock1 = hram_bit(atom, ZEP_HRAM_108_ON_CLOCK1);
        ports.clock = clock1 ? DB_CLOCK1 : DB_CLOCK0;
        // The enable follows the clock choice. For example, with bits 11 and 24 set, bit 20 clear
        // and DB_CLOCK_ENABLE3 driven, the result is DB_CLOCK1 with DB_CLOCK_ENABLE3 and no clear.
        const DB_INPUT_PORT_TYPE enable = clock1 ? DB_CLOCK_ENABLE3 : DB_CLOCK_ENABLE2;
        if (driven(atom, enable)) ports.clock_enable = enable;
        if (hram_bit(atom, ZEP_HRAM_CLEAR_OF_108)) ports.clear = DB_CLEAR0;
      }
      break;
    default:
      ZEP_INTERNAL_ERROR("Unhandled PYM HRAM input type\n");
  }
  check_register_ports(ports, false);
  return ports;
}

// Call this only when bit 9 is set: the clock is assigned under that bit alone, and without it the
// function ends in the internal error. The clear depends on its own bit 21.
ZEP_HRAM_REGISTER_PORTS zep_pym_get_hram_output_register_ports(const GNR_ATOM_NODE* atom) {
  ZEP_HRAM_REGISTER_PORTS ports;
  if (hram_bit(atom, ZEP_HRAM_REGISTERED_READ)) {
    ports.clock = DB_CLOCK1;
    if (driven(atom, DB_CLOCK_ENABLE1)) ports.clock_enable = DB_CLOCK_ENABLE1;
  }
  if (hram_bit(atom, ZEP_HRAM_CLEAR_OF_READ)) ports.clear = DB_CLEAR1;
  if (ports.clock == ZEP_NO_INPUT) {
    zep_debug("Warning: EC registered output %s has no clock", atom->get_oport_type_name(DB_PORT_B_DATA_OUT));
    ZEP_INTERNAL_ERROR("EC registered output has no clock");
  }
  check_register_ports(ports, true);
  return ports;
}

// ---------------------------------------------------------------------------------------------
// Registers

RBQ_NODE* ZEP_PYM_VISITOR::create_hram_input_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                                      int32_t input_index, DB_BURIED_PORT_TYPE buried_type,
                                                      DB_OUTPUT_PORT_TYPE output_type, int32_t output_index) {
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, input_index);
  // Looked up before the connection test, so an unhandled input type raises an error even when the
  // pin is unconnected.
  const ZEP_HRAM_REGISTER_PORTS ports = zep_pym_get_hram_input_register_ports(atom, input_type);
  // A null result means that the pin is missing or unconnected; the input walk, which has already
  // filtered such pins out, treats it as fatal.
  if (iterm == nullptr || !zep_is_connected(iterm)) return nullptr;
  bool is_new = false;
  RBQ_NODE* node = zep_observable_input_register(*this, atom, input_type, input_index, buried_type, output_type,
                                                 output_index, &is_new);
  // A register that already exists is returned as it is, so its enable, clock and clear edges are
  // not added twice.
  if (!is_new) return node;
  if (ports.clock_enable != ZEP_NO_INPUT) create_data_to_buried_edge(atom, node, ports.clock_enable, buried_type, 0);
  // Drawn without testing for an absent clock. For input 108 a clock is chosen only when bit 11 is
  // set, so callers must check that bit first, as the input walk does.
  create_clock_to_buried_edge(atom, node, ports.clock, buried_type, 0);
  if (ports.clear != ZEP_NO_INPUT) create_clear_edge(atom, node, ports.clear, buried_type, 0);
  return node;
}

// Returns null only for bit 1 set. Delays and the observable flag are applied even to a register
// that already existed, while the new-register flag and the DB_CLOCK0 edge are kept for a new one.
RBQ_NODE* ZEP_PYM_VISITOR::create_hram_virtual_dff(GNR_ATOM_NODE* atom) {
  if (hram_bit(atom, ZEP_HRAM_NO_VIRTUAL_REGISTER)) return nullptr;
  bool is_new = false;
  RBQ_NODE* node = hram_register(*this, atom, ZEP_HRAM_VIRTUAL_TERM, 0, true, &is_new);
  set_register_micro_delays(bur(ZEP_HRAM_VIRTUAL_REGISTER), node, atom, false);
  node->set_flag(ZEP_HRAM_OBSERVABLE_FLAG);
  if (is_new) {
    node->set_flag(ZEP_HRAM_NEW_REGISTER_FLAG);
    create_clock_to_buried_edge(atom, node, DB_CLOCK0, bur(ZEP_HRAM_VIRTUAL_REGISTER), 0);
  }
  return node;
}

RBQ_NODE* ZEP_PYM_VISITOR::create_hram_enable_dff(GNR_ATOM_NODE* atom) {
  // Null is a normal result here: without a driven DB_CLOCK_ENABLE0 there is nothing to register.
  if (hram_bit(atom, ZEP_HRAM_NO_VIRTUAL_REGISTER) || !driven(atom, DB_CLOCK_ENABLE0)) return nullptr;
  bool is_new = false;
  RBQ_NODE* node = hram_register(*this, atom, ZEP_HRAM_ENABLE_TERM, 0, true, &is_new);
  set_register_micro_delays(bur(ZEP_HRAM_ENABLE_REGISTER), node, atom, false);
  node->set_flag(ZEP_HRAM_OBSERVABLE_FLAG);
  if (is_new) {
    // DB_CLOCK_ENABLE0 is the data input of this register, not its enable; DB_CLOCK0 captures it.
    create_data_to_buried_edge(atom, node, DB_CLOCK_ENABLE0, bur(ZEP_HRAM_ENABLE_REGISTER), 0);
    create_clock_to_buried_edge(atom, node, DB_CLOCK0, bur(ZEP_HRAM_ENABLE_REGISTER), 0);
  }
  return node;
}

// ---------------------------------------------------------------------------------------------
// The block

void ZEP_PYM_VISITOR::visit_pym_hram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge).check_entry(ZEP_KALDO_CHECKS_A);
  build_pym_hram(gnr_node, original_oterm, original_visitor_wex_edge);
}

void ZEP_PYM_VISITOR::build_pym_hram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge).check_entry(ZEP_KALDO_CHECKS_A);
  // The visited type's term of index 0 must be there. The build question and the hand-over are
  // the visited bit's own: the first visit through any read bit builds every bit (so a bit that
  // is read while bit 0 is not still gets its nodes), and the reader of bit i reads bit i.
  GNR_ATOM_OTERM* oterm = gnr_node->get_output_term_by_type(original_oterm->get_any_usage_as(), 0);
  ZEP_CHECK(oterm != 0, "oterm != 0");
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  if (frame.should_build_with_term()) build_pym_hram_nodes(gnr_node, oterm);
  // Runs on each visit, whether or not the nodes were built just now, so later bits reuse the
  // nodes of the first build.
  frame.hand_over();
}

void ZEP_PYM_VISITOR::build_pym_hram_nodes(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(oterm->get_any_usage_as() == ::DB_PORT_B_DATA_OUT, "otype == ::DB_PORT_B_DATA_OUT");
  uint32_t width = 0;
  NRV_ENUM_TYPE<GNR_RAM_FEED_THROUGH_MODE_ENUM> feed_through_mode;
  if (WUH_INTERFACE* wuh = wuh_current_interface()) {
    wuh->get_uint_data(gnr_node, ZEP_HRAM_WIDTH, &width);
    wuh->get_enum_data(gnr_node, ZEP_HRAM_FEED_THROUGH_MODE, &feed_through_mode);
  }
  // Without a device interface the width stays 0 and the build stops here. Widths 1 to 20 pass; 21
  // fails the next check.
  ZEP_CHECK(width >= 1, "port_a_data_width >= 1");
  ZEP_CHECK(width <= 20, "port_a_data_width <= 20");
  const bool feed_through = feed_through_mode.get_u32() == 0 || feed_through_mode.get_u32() == 1;
  const bool registered_read = hram_bit(gnr_node, ZEP_HRAM_REGISTERED_READ);
  const bool no_virtual_register = hram_bit(gnr_node, ZEP_HRAM_NO_VIRTUAL_REGISTER);
  const bool registered_108 = hram_bit(gnr_node, ZEP_HRAM_REGISTERED_108);

  // The port-B read nodes.
  ZEP_NODE_VECTOR nodes;
  // Comes first because the feed-through edges and the edges of input 108 end at these nodes. The
  // registered_read argument must agree with the one used for those edges.
  create_output_bus_nodes(gnr_node, DB_PORT_B_DATA_OUT, width, bur(ZEP_HRAM_READ_REGISTER), registered_read, true,
                          nodes, 0, true);
  set_flags_on_nodes(nodes, ZEP_HRAM_OBSERVABLE_FLAG);
  if (!nodes.empty() && registered_read) {
    // Asked for only when the reads are registered, since the lookup raises an error if no clock
    // is chosen.
    const ZEP_HRAM_REGISTER_PORTS ports = zep_pym_get_hram_output_register_ports(gnr_node);
    create_register_bus_input_edges(gnr_node, nodes, bur(ZEP_HRAM_READ_REGISTER), ports.clock_enable, ports.clock,
                                    ports.clear);
  }

  // The memory cells and the enable register.
  RBQ_NODE* virtual_dff = nullptr;
  if (!no_virtual_register) {
    virtual_dff = create_hram_virtual_dff(gnr_node);
    // Bit 1 was found clear above, so a null here is a real failure and not the configured absence
    // of the register.
    if (virtual_dff == nullptr) {
      zep_debug("ERROR: Unable to create Virtual DFF");
      ZEP_INTERNAL_ERROR("ERROR: Unable to create Virtual DFF");
    }
    // The result is not tested, because an undriven enable legitimately gives no register.
    create_hram_enable_dff(gnr_node);
    // With mode 0 or 1 the virtual register reaches each read node; with mode 2, for example, it
    // is still built but gets no edge to them.
    if (feed_through) {
      edges_to_read_nodes(*this, gnr_node, virtual_dff, ZEP_HRAM_VIRTUAL_REGISTER, nodes, registered_read);
    }
  }

  // The inputs.
  for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (iterm == nullptr || !zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
    const DB_INPUT_PORT_TYPE type = iterm->get_any_usage_as();
    const int32_t index = iterm->get_index();
    switch (type) {
      // These control pins get their edges through the registers they serve. Without these cases
      // they would fall to the last branch and raise the unsupported-input error.
      case DB_CLOCK:
      case DB_CLOCK0:
      case DB_CLOCK1:
      case DB_CLOCK_ENABLE0:
      case DB_CLOCK_ENABLE1:
      case DB_CLOCK_ENABLE2:
      case DB_CLOCK_ENABLE3:
      case DB_CLEAR0:
      case DB_CLEAR1:
        continue;
      default:
        break;
    }
    // With bit 1 set there is no virtual register for write data to feed, so both types are passed
    // over. Input 171 is still built.
    if ((type == ZEP_HRAM_WRITE_DATA || type == ZEP_HRAM_INPUT_107) && no_virtual_register) continue;
    if (type == ZEP_HRAM_INPUT_107 || type == ZEP_HRAM_INPUT_171) {
      const bool is_107 = type == ZEP_HRAM_INPUT_107;
      // The term index is 0 whatever the input index: index 3 of input 107 asks for term 123 index
      // 0, whereas index 3 of the write data asks for term 121 index 3. No edge leads on from
      // these registers to the read nodes.
      if (!create_hram_input_register(gnr_node, type, index, bur(is_107 ? ZEP_HRAM_107_REGISTER : ZEP_HRAM_171_REGISTER),
                                      out(is_107 ? ZEP_HRAM_107_TERM : ZEP_HRAM_171_TERM), 0)) {
        fail_unknown_input(gnr_node, type);
      }
    } else if (type == ZEP_HRAM_INPUT_108 && registered_108) {
      RBQ_NODE* input_reg_node = create_hram_input_register(gnr_node, type, index, bur(ZEP_HRAM_108_REGISTER),
                                                            out(ZEP_HRAM_108_TERM), 0);
      if (input_reg_node == nullptr) fail_unknown_input(gnr_node, type);
      // The register stands between the pin and the read nodes, so the path starts at the register
      // and not at the input.
      edges_to_read_nodes(*this, gnr_node, input_reg_node, ZEP_HRAM_108_REGISTER, nodes, registered_read);
    } else if (type == ZEP_HRAM_INPUT_108) {
      for (RBQ_NODE* node : nodes) {
        // Entries of the node vector may be null and are skipped.
        if (node == nullptr) continue;
        if (registered_read) {
          // An unregistered input 108 goes straight into the read logic: it ends at the read
          // register as data, or at the output itself when reads are not registered.
          create_data_to_buried_edge(gnr_node, node, type, bur(ZEP_HRAM_READ_REGISTER), index);
        } else {
          create_data_to_output_edge(gnr_node, node, type, DB_PORT_B_DATA_OUT, index);
        }
      }
    } else if (type == ZEP_HRAM_WRITE_DATA) {
      RBQ_NODE* input_reg_node = create_hram_input_register(gnr_node, type, index, bur(ZEP_HRAM_WRITE_DATA_REGISTER),
                                                            out(ZEP_HRAM_WRITE_DATA_TERM), index);
      if (input_reg_node == nullptr) fail_unknown_input(gnr_node, type);
      // Holds because write data is skipped when bit 1 is set, and otherwise the virtual register
      // was built before this walk.
      ZEP_CHECK(virtual_dff != NULL, "virtual_dff_node != NULL");
      // Each write-data register feeds the one virtual register, which joins the write side to the
      // read nodes in the feed-through modes.
      create_buried_to_buried_delay_edge(gnr_node, input_reg_node, virtual_dff, bur(ZEP_HRAM_WRITE_DATA_REGISTER),
                                         bur(ZEP_HRAM_VIRTUAL_REGISTER), ZEP_HRAM_REGISTER_EDGE);
    } else {
      // A connected, driven input of any other type stops the build, so a new input type needs its
      // own branch above.
      zep_debug("Warning: Unsupported lutram input type %s[%d]", gnr_node->get_iport_type_name(type), index);
      ZEP_INTERNAL_ERROR("Unsupported lutram input type");
    }
  }
}
