// Register models of the base visitor: the TDC-mode LUT delays (one LUT input chosen per process
// gives its delay to every LUT data edge), the RAM register builders with their synchronous
// edges, and the time-borrowing step that runs after each atom of the per-atom loop.
#include <cstdio>

#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_scratch_delay.h"

#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"

// The pulse-width setting of a time-borrowing register, as the atom library enumerates it.
enum TDC_PULSE_WIDTH_ENUM : uint32_t { TDC_PULSE_WIDTH_INVALID = 0xFFFFFFFFu };

namespace {

// Both helpers cast a plain number to the port enumeration with no range check, so a wrong number
// in the tables below goes unnoticed here.
DB_INPUT_PORT_TYPE in_type(int32_t v) { return static_cast<DB_INPUT_PORT_TYPE>(v); }
DB_BURIED_PORT_TYPE bur_type(int32_t v) { return static_cast<DB_BURIED_PORT_TYPE>(v); }

// ======== TDC mode ========

// LUT inputs in the order they are tried.
constexpr DB_INPUT_PORT_TYPE s_tdc_candidates[] = {DB_DATA_D, DB_DATA_C, DB_DATA_B, DB_DATA_A};

// Guards the two TDC methods: in TDC mode an input type outside these four fails their check.
bool is_lut_data_input(DB_INPUT_PORT_TYPE t) {
  return t == DB_DATA_A || t == DB_DATA_B || t == DB_DATA_C || t == DB_DATA_D;
}

// The message text for a failed is_lut_data_input check; it spells out the same four types, so the
// two must change together.
const char* const s_lut_data_input_text =
    "(input_type == ::DB_DATA_A) || (input_type == ::DB_DATA_B) || (input_type == ::DB_DATA_C) || "
    "(input_type == ::DB_DATA_D)";

// Writes each candidate's delay to `to` into one scratch delay and keeps the fastest or the
// slowest maximum cell delay; a tie goes to the candidate tried later.
template <class TO>
DB_INPUT_PORT_TYPE choose_tdc_base_input(GNR_ATOM_NODE* atom, TO to, bool fastest) {
  ZEP_SCRATCH_DELAY scratch;
  RBQ_DELAY* delay = scratch.create();
  // This value stands for "nothing chosen yet". The first candidate is therefore taken whatever
  // its delay, and the initial 0 in chosen is never compared.
  DB_INPUT_PORT_TYPE base = DB_MAX_INPUT_PORT_TYPE;
  int32_t chosen = 0;
  for (DB_INPUT_PORT_TYPE candidate : s_tdc_candidates) {
    delay->set_delay_with_unateness(candidate, to, atom);
    const int32_t value = delay->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES);
    // With delays D=100, C=90, B=90, A=120, the fastest choice goes D, C, then B, because 90 <= 90
    // lets the later candidate win. The slowest choice starts at D, passes over C and B, and ends
    // at A.
    if (base == DB_MAX_INPUT_PORT_TYPE || (fastest ? value <= chosen : value >= chosen)) {
      base = candidate;
      chosen = value;
    }
  }
  zep_debug("TDC: Using %s LUT Input -> DFF with delay = %d", fastest ? "fastest" : "slowest",
            static_cast<int>(chosen));
  return base;
}

// ======== RAM registers ========

// Flag bits of the RAM builders.
constexpr uint32_t RAM_REG_IN = 8;
// These are bit positions for flags.test, not masks. Bits 8 to 13 say which registers exist.
constexpr uint32_t RAM_DATA_OUT_REG = 9;
constexpr uint32_t RAM_WA_REGS = 10;
constexpr uint32_t RAM_RA_REGS = 11;
constexpr uint32_t RAM_WE_REG = 12;
constexpr uint32_t RAM_RE_REG = 13;
// Bits 22 to 27 select the second clock or second clear for the read-enable, read-address and
// data-out registers. The data-in, write-enable and write-address registers have no such bits and
// use the first clock and clear.
constexpr uint32_t RAM_RE_SECOND_CLOCK = 22;
constexpr uint32_t RAM_RE_SECOND_CLEAR = 23;
constexpr uint32_t RAM_RA_SECOND_CLOCK = 24;
constexpr uint32_t RAM_RA_SECOND_CLEAR = 25;
constexpr uint32_t RAM_DOUT_SECOND_CLOCK = 26;
constexpr uint32_t RAM_DOUT_SECOND_CLEAR = 27;

// Buried ports of the RAM block.
const DB_BURIED_PORT_TYPE RAM_CORE = bur_type(9);
const DB_BURIED_PORT_TYPE RAM_RA_REG = bur_type(11);
const DB_BURIED_PORT_TYPE RAM_WA_REG = bur_type(12);
const DB_BURIED_PORT_TYPE RAM_WE_REG_TYPE = bur_type(13);
const DB_BURIED_PORT_TYPE RAM_RE_REG_TYPE = bur_type(14);
const DB_BURIED_PORT_TYPE RAM_IN_REG_TYPE = bur_type(15);
const DB_BURIED_PORT_TYPE RAM_OUT_REG_TYPE = bur_type(16);

// Inputs of the RAM block.
const DB_INPUT_PORT_TYPE RAM_DATA_IN = in_type(19);
const DB_INPUT_PORT_TYPE RAM_WRITE_ADDRESS = in_type(35);
const DB_INPUT_PORT_TYPE RAM_READ_ADDRESS = in_type(36);
const DB_INPUT_PORT_TYPE RAM_READ_ENABLE = in_type(44);
// The same port number as RAM_DATA_IN under a second name. The builders pass it as the last
// argument of edges between the core and a register, while RAM_DATA_IN names the input where the
// data arrives.
const DB_INPUT_PORT_TYPE RAM_DATA_EDGE = in_type(19);

// The controls of one register: its clock, enable (taken as data) and clear input.
struct RAM_CONTROLS {
  DB_INPUT_PORT_TYPE clock;
  DB_INPUT_PORT_TYPE enable;
  DB_INPUT_PORT_TYPE clear;
};

// A bit number of 0 means the register has no such choice, so flag bit 0 can't serve as a
// selector. For the read address, bit 24 set and bit 25 clear gives DB_CLOCK1, DB_CLOCK_ENABLE1
// and DB_CLEAR0.
RAM_CONTROLS ram_controls(const NRV_BOOL_VECTOR& flags, uint32_t second_clock_bit, uint32_t second_clear_bit) {
  const bool second = second_clock_bit != 0 && flags.test(second_clock_bit);
  const bool second_clear = second_clear_bit != 0 && flags.test(second_clear_bit);
  // The enable follows the clock's bit, since it has none of its own; the clear is chosen
  // independently.
  return {second ? DB_CLOCK1 : DB_CLOCK0, second ? DB_CLOCK_ENABLE1 : DB_CLOCK_ENABLE0,
          second_clear ? DB_CLEAR1 : DB_CLEAR0};
}

// Whether the input term gets cell edges: it exists, is connected and is driven.
bool is_usable(const GNR_ATOM_ITERM* iterm) {
  return iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr;
}

// The RAM register of the cell whose name has the instance-name id.
RBQ_NODE* find_named_register(RBQ_NETLIST* netlist, const RBQ_NETLIST_CELL* cell, int32_t name_id) {
  // Buried ids may lead to no node, or to a node whose info is of another type; both are passed
  // over, and the first full match is returned.
  for (const uint32_t* b = cell->begin_buried(); b != cell->end_buried(); ++b) {
    RBQ_NODE* node = netlist->get_node_by_id(*b);
    const STA_NODE_INFO* info = node ? dynamic_cast<const STA_NODE_INFO*>(node->get_node_info()) : nullptr;
    // The name alone doesn't decide: the node must also be a register and carry the RAM flag,
    // which the builders set right after they obtain the node.
    if (info && info->get_iname_id() == name_id && node->is_reg() && node->test_flag(RBQ_NODE_FLAG_RAM)) return node;
  }
  return nullptr;
}

}  // namespace

// ======== TDC mode ========

void ZEP_RECURSIVE_VISITOR::add_tdc_lut_to_dff_delay(GNR_ATOM_NODE* atom, RBQ_EDGE* edge,
                                                     DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type) {
  // Read once per process, at the first call even outside TDC mode; a later change of the setting
  // has no effect here.
  static const bool s_use_fastest = cfg_is_on("wex_use_fast_lut_for_tdc", false);
  // Shared by all visitors in the process, but separate from the variable of the same name in
  // add_tdc_lut_to_output_delay, so the two methods may settle on different inputs.
  static DB_INPUT_PORT_TYPE s_base_type = DB_MAX_INPUT_PORT_TYPE;
  if (!m_tdc_mode) return;
  ZEP_CHECK(atom != nullptr, "gnr_node != 0");
  ZEP_CHECK(is_lut_data_input(input_type), s_lut_data_input_text);
  // The first atom and buried port to arrive in TDC mode decide the input. Later calls reuse it
  // for their own atoms without comparing the candidates again.
  if (s_base_type == DB_MAX_INPUT_PORT_TYPE) {
    s_base_type = choose_tdc_base_input(atom, buried_type, s_use_fastest);
    ZEP_CHECK(s_base_type != DB_MAX_INPUT_PORT_TYPE, "s_base_type != ::DB_MAX_INPUT_PORT_TYPE");
  }
  // The delay is taken from s_base_type, not from input_type, which is only checked; this gives
  // the four LUT inputs one common delay. A null edge is allowed, and such a call can still fix
  // the choice.
  if (edge) edge->get_delay()->set_delay_with_unateness(s_base_type, buried_type, atom);
}

void ZEP_RECURSIVE_VISITOR::add_tdc_lut_to_output_delay(GNR_ATOM_NODE* atom, RBQ_EDGE* edge,
                                                        DB_INPUT_PORT_TYPE input_type,
                                                        DB_OUTPUT_PORT_TYPE output_type) {
  static const bool s_use_fastest = cfg_is_on("wex_use_fast_lut_for_tdc", false);
  // Chosen from the delays to an output port, so it is kept apart from the choice made for buried
  // ports.
  static DB_INPUT_PORT_TYPE s_base_type = DB_MAX_INPUT_PORT_TYPE;
  if (!m_tdc_mode) return;
  // Other output types leave the edge as it was. This test comes before the checks, so for those
  // types neither the atom nor the input type is examined.
  if (static_cast<int32_t>(output_type) != 16 && static_cast<int32_t>(output_type) != 17) return;
  ZEP_CHECK(atom != nullptr, "gnr_node != 0");
  ZEP_CHECK(is_lut_data_input(input_type), s_lut_data_input_text);
  if (s_base_type == DB_MAX_INPUT_PORT_TYPE) {
    s_base_type = choose_tdc_base_input(atom, output_type, s_use_fastest);
    ZEP_CHECK(s_base_type != DB_MAX_INPUT_PORT_TYPE, "s_base_type != ::DB_MAX_INPUT_PORT_TYPE");
  }
  if (edge) edge->get_delay()->set_delay_with_unateness(s_base_type, output_type, atom);
}

bool ZEP_RECURSIVE_VISITOR::skip_iterm_delay_on_clock_edge() { return true; }

// ======== RAM registers ========
//
// Each builder takes its flag set by value: the copy owns its words and frees them when the
// builder returns, whatever the caller does with its own set.

void ZEP_RECURSIVE_VISITOR::create_ram_reg_in(RBQ_NODE* dst_node, MZO_INSTANCE_NAME* iname, GNR_ATOM_NODE* atom,
                                              NRV_BOOL_VECTOR flags) {
  // dst_node isn't checked because null is allowed: the register is still built, and just its edge
  // into the core is left out.
  ZEP_CHECK((iname != 0) && (atom != 0), "(iname != 0) && (gnr_node != 0)");
  // Without the register, the data input leads straight into the core, and no clock, enable or
  // clear edge is made.
  if (!flags.test(RAM_REG_IN)) {
    if (dst_node) create_data_to_buried_edge(atom, dst_node, RAM_DATA_IN, RAM_CORE, 0);
    return;
  }
  RBQ_NODE* reg_node = create_buried_reg_node(atom, iname, "reg_in", false, false);
  ZEP_CHECK(reg_node != 0, "reg_node != 0");
  reg_node->set_flag(RBQ_NODE_FLAG_RAM);
  set_register_micro_delays(RAM_IN_REG_TYPE, reg_node, atom, false);
  // Together with the next edge this splits the direct path in two: data input to register, then
  // register to core.
  if (dst_node) create_buried_to_buried_delay_edge(atom, reg_node, dst_node, RAM_IN_REG_TYPE, RAM_CORE, RAM_DATA_EDGE);
  create_data_to_buried_edge(atom, reg_node, RAM_DATA_IN, RAM_IN_REG_TYPE, 0);
  create_data_to_buried_edge(atom, reg_node, DB_CLOCK_ENABLE0, RAM_IN_REG_TYPE, 0);
  // A missing clock is no error: the register stays without a clock edge, and a message appears in
  // verbose mode only.
  if (!create_register_clock_edge(atom, reg_node, DB_CLOCK0, RAM_IN_REG_TYPE, 0) && m_verbose)
    zep_debug("Data in register has no clock");
  create_clear_edge(atom, reg_node, DB_CLEAR0, RAM_IN_REG_TYPE, 0);
}

void ZEP_RECURSIVE_VISITOR::create_ram_data_out_reg(RBQ_NODE* latch_node, GNR_ATOM_OTERM* oterm, GNR_ATOM_NODE* atom,
                                                    NRV_BOOL_VECTOR flags) {
  // Unlike the destination of the other builders, latch_node is required, since both branches
  // start an edge from it.
  ZEP_CHECK((oterm != 0) && (atom != 0) && (latch_node != 0),
                 "(oterm != 0) && (gnr_node != 0) && (rlatch_node != 0)");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  RBQ_NODE* dout_node = nullptr;
  if (flags.test(RAM_DATA_OUT_REG)) {
    dout_node = m_netlist->get_rbq_node_from_oterm(oterm);
    // The node already tied to the term is kept unless should_build_node asks for a build.
    if (should_build_node(dout_node, oterm)) dout_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
    ZEP_CHECK(dout_node != 0, "reg_node != 0");
    set_register_micro_delays(RAM_OUT_REG_TYPE, dout_node, atom, false);
    // The register's delay to the output is put on its outgoing edges, so it depends on how the
    // term is used.
    set_cell_delay_on_fanout_edges(dout_node, RAM_OUT_REG_TYPE, oterm->get_any_usage_as(), atom, -1);
    const RAM_CONTROLS c = ram_controls(flags, RAM_DOUT_SECOND_CLOCK, RAM_DOUT_SECOND_CLEAR);
    create_data_to_buried_edge(atom, dout_node, c.enable, RAM_OUT_REG_TYPE, 0);
    if (!create_register_clock_edge(atom, dout_node, c.clock, RAM_OUT_REG_TYPE, 0) && m_verbose)
      zep_debug("Data out register has no clock");
    create_clear_edge(atom, dout_node, c.clear, RAM_OUT_REG_TYPE, 0);
    // The data comes from the core, so this edge runs the opposite way to those of the input-side
    // registers.
    create_buried_to_buried_delay_edge(atom, latch_node, dout_node, RAM_CORE, RAM_OUT_REG_TYPE, RAM_DATA_EDGE);
  } else {
    if (update_rbq_only()) {
      // The term's own node: the combinational lookup would answer the latch behind it.
      dout_node = m_netlist->get_rbq_node_from_oterm(oterm);
      // Marks the node by its id as reached in this update; the set is optional.
      if (dout_node && m_touched_nodes) m_touched_nodes->set(dout_node->get_id());
    } else {
      dout_node = get_or_create_comb_node_for_oterm(oterm);
    }
    ZEP_CHECK(dout_node != 0, "dout_node != 0");
    // Without the register, the core drives the output node directly, and the delay is the one to
    // DB_DATA_OUT instead of to the register port.
    create_buried_to_output_delay_edge(atom, latch_node, dout_node, RAM_CORE, DB_DATA_OUT, RAM_DATA_EDGE);
  }
  // Both branches set the flag, so it doesn't prove that the output is registered. This is why
  // add_register_synch_edges tests is_reg as well.
  dout_node->set_flag(RBQ_NODE_FLAG_RAM);
  // The link between term and node must hold in both directions; add_register_synch_edges later
  // finds the data-out register through the term.
  ZEP_CHECK(m_netlist->get_rbq_node_from_oterm(oterm) == dout_node,
                 "m_netlist->get_rbq_node_from_oterm(oterm) == dout_node");
  ZEP_CHECK(dout_node->get_oterm() == oterm, "dout_node->get_oterm() == oterm");
}

void ZEP_RECURSIVE_VISITOR::create_ram_reg_we(RBQ_NODE* dst_node, MZO_INSTANCE_NAME* iname, GNR_ATOM_NODE* atom,
                                              NRV_BOOL_VECTOR flags) {
  ZEP_CHECK((iname != 0) && (atom != 0), "(iname != 0) && (gnr_node != 0)");
  // Unlike the data-in and read-enable builders, this one makes no direct edge into the core when
  // the register is absent.
  if (!flags.test(RAM_WE_REG)) return;
  RBQ_NODE* reg_node = create_buried_reg_node(atom, iname, "reg_we", false, false);
  ZEP_CHECK(reg_node != 0, "reg_node != 0");
  reg_node->set_flag(RBQ_NODE_FLAG_RAM);
  set_register_micro_delays(RAM_WE_REG_TYPE, reg_node, atom, false);
  // Like the data-in register, the write-enable register feeds the core and has a clear.
  if (dst_node) create_buried_to_buried_delay_edge(atom, reg_node, dst_node, RAM_WE_REG_TYPE, RAM_CORE, RAM_DATA_EDGE);
  // DB_CLOCK_ENABLE0 is the sole data edge made for this register; there is no separate
  // write-enable input beside it.
  create_data_to_buried_edge(atom, reg_node, DB_CLOCK_ENABLE0, RAM_WE_REG_TYPE, 0);
  if (!create_register_clock_edge(atom, reg_node, DB_CLOCK0, RAM_WE_REG_TYPE, 0) && m_verbose)
    zep_debug("WE register has no clock");
  create_clear_edge(atom, reg_node, DB_CLEAR0, RAM_WE_REG_TYPE, 0);
}

void ZEP_RECURSIVE_VISITOR::create_ram_reg_re(RBQ_NODE* dst_node, MZO_INSTANCE_NAME* iname, GNR_ATOM_NODE* atom,
                                              NRV_BOOL_VECTOR flags) {
  ZEP_CHECK((iname != 0) && (atom != 0), "(iname != 0) && (gnr_node != 0)");
  if (!flags.test(RAM_RE_REG)) {
    // The unregistered read enable still has to reach the core, so it gets its own edge there.
    if (dst_node) create_data_to_buried_edge_and_visit(atom, dst_node, RAM_READ_ENABLE, RAM_CORE, RAM_READ_ENABLE);
    return;
  }
  RBQ_NODE* reg_node = create_buried_reg_node(atom, iname, "reg_re", false, false);
  ZEP_CHECK(reg_node != 0, "reg_node != 0");
  reg_node->set_flag(RBQ_NODE_FLAG_RAM);
  set_register_micro_delays(RAM_RE_REG_TYPE, reg_node, atom, false);
  if (dst_node)
    create_buried_to_buried_delay_edge(atom, reg_node, dst_node, RAM_RE_REG_TYPE, RAM_CORE, RAM_READ_ENABLE);
  // The registered read enable has two data edges: this one from the read-enable input, and one
  // from the clock enable that goes with the selected clock.
  create_data_to_buried_edge_and_visit(atom, reg_node, RAM_READ_ENABLE, RAM_RE_REG_TYPE, RAM_DATA_EDGE);
  const RAM_CONTROLS c = ram_controls(flags, RAM_RE_SECOND_CLOCK, RAM_RE_SECOND_CLEAR);
  create_data_to_buried_edge(atom, reg_node, c.enable, RAM_RE_REG_TYPE, 0);
  if (!create_register_clock_edge(atom, reg_node, c.clock, RAM_RE_REG_TYPE, 0) && m_verbose)
    zep_debug("RE register has no clock");
  create_clear_edge(atom, reg_node, c.clear, RAM_RE_REG_TYPE, 0);
}

namespace {

// One kind of address register: its flag bits, address input, register port and name.
struct RAM_ADDRESS_KIND {
  uint32_t flag;
  uint32_t second_clock_bit;  // 0: only the first clock
  uint32_t second_clear_bit;
  // Serves three purposes: it picks the atom's terms, types the edges made for them and is the
  // starting port of their delay.
  DB_INPUT_PORT_TYPE address;
  DB_BURIED_PORT_TYPE reg_type;
  // Takes one integer, the index of the address term.
  const char* name_format;
};

// The name format must stay the same as the one in add_register_synch_edges, which finds these
// registers again by name.
const RAM_ADDRESS_KIND s_read_address = {RAM_RA_REGS, RAM_RA_SECOND_CLOCK, RAM_RA_SECOND_CLEAR,
                                         RAM_READ_ADDRESS, RAM_RA_REG, "reg_ra%d"};
const RAM_ADDRESS_KIND s_write_address = {RAM_WA_REGS, 0, 0, RAM_WRITE_ADDRESS, RAM_WA_REG, "reg_wa%d"};

}  // namespace

// The address registers of one kind: a register per usable address term (or, without the flag,
// the terms straight into the destination), each address edge found again in the update-only
// modes.
static void build_ram_address_registers(ZEP_RECURSIVE_VISITOR* visitor, const RAM_ADDRESS_KIND& kind,
                                        RBQ_NODE* dst_node, MZO_INSTANCE_NAME* iname, GNR_ATOM_NODE* atom,
                                        const NRV_BOOL_VECTOR& flags) {
  const bool registered = flags.test(kind.flag);
  const RAM_CONTROLS c = ram_controls(flags, kind.second_clock_bit, kind.second_clear_bit);
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!iterm || iterm->get_any_usage_as() != kind.address || !is_usable(iterm)) continue;
    // Without registers, each address term leads to dst_node itself, which may be null; the test
    // after the register block then skips the term.
    RBQ_NODE* node = dst_node;
    if (registered) {
      char name[32];
      // The term's index keeps the names distinct: index 3 gives "reg_ra3". The buffer is ample,
      // as six letters, at most eleven characters of a 32-bit number and the terminator make 18.
      std::snprintf(name, sizeof(name), kind.name_format, static_cast<int>(iterm->get_index()));
      node = visitor->create_buried_reg_node(atom, iname, name, false, false);
      ZEP_CHECK(node != 0, "src_node != 0");
      // find_named_register requires this flag, so without it the read-address registers would get
      // no synchronous edges.
      node->set_flag(RBQ_NODE_FLAG_RAM);
      visitor->set_register_micro_delays(kind.reg_type, node, atom, false);
      if (dst_node) visitor->create_buried_to_buried_delay_edge(atom, node, dst_node, kind.reg_type, RAM_CORE, kind.address);
      // The result is ignored, so an address register without a clock is passed over without a
      // message, even in verbose mode.
      visitor->create_register_clock_edge(atom, node, c.clock, kind.reg_type, 0);
      visitor->create_data_to_buried_edge(atom, node, c.enable, kind.reg_type, 0);
      visitor->create_clear_edge(atom, node, c.clear, kind.reg_type, 0);
    }
    if (!node) continue;
    // The port follows what the node is, not the flag: a dst_node that is itself a register also
    // takes the register port.
    const DB_BURIED_PORT_TYPE to = node->is_reg() ? kind.reg_type : RAM_CORE;
    if (visitor->update_rbq_only()) {
      // In the update-only modes no edge is made and no term is visited; the existing edge just
      // gets its delay written anew, and a missing edge is skipped.
      RBQ_EDGE* edge = visitor->find_fanin_edge_for_iterm(node, iterm, kind.address);
      if (edge) edge->get_delay()->set_delay_with_unateness(kind.address, to, atom);
      continue;
    }
    RBQ_EDGE* edge = visitor->create_edge(kind.address);
    // The destination and delay are set before the edge is handed to visit_iterm with its term.
    // The source end isn't wired in this function.
    ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, node, ZEP_FANIN_SYNCH);
    edge->get_delay()->set_delay_with_unateness(kind.address, to, atom);
    visitor->visit_iterm(iterm, edge, true);
  }
}

void ZEP_RECURSIVE_VISITOR::create_ram_reg_ra(RBQ_NODE* dst_node, MZO_INSTANCE_NAME* iname, GNR_ATOM_NODE* atom,
                                              NRV_BOOL_VECTOR flags) {
  ZEP_CHECK((iname != 0) && (atom != 0), "(iname != 0) && (gnr_node != 0)");
  build_ram_address_registers(this, s_read_address, dst_node, iname, atom, flags);
}

void ZEP_RECURSIVE_VISITOR::create_ram_reg_wa(RBQ_NODE* dst_node, MZO_INSTANCE_NAME* iname, GNR_ATOM_NODE* atom,
                                              NRV_BOOL_VECTOR flags) {
  ZEP_CHECK((iname != 0) && (atom != 0), "(iname != 0) && (gnr_node != 0)");
  build_ram_address_registers(this, s_write_address, dst_node, iname, atom, flags);
}

// With registered read addresses and data outputs, every read-address register of the atom
// ("reg_ra<index>" in its cell) feeds every data-out register of the atom (a RAM register on one
// of its output terms) by a synchronous edge.
void ZEP_RECURSIVE_VISITOR::add_register_synch_edges(MZO_INSTANCE_NAME* iname, GNR_ATOM_NODE* atom,
                                                     NRV_BOOL_VECTOR flags) {
  ZEP_CHECK((iname != 0) && (atom != 0), "(iname != 0) && (gnr_node != 0)");
  // The read-address and data-out registers must already be built, because they are looked up here
  // and missing ones are skipped silently. Update-only modes return at once, since a further pass
  // would add the same edges again.
  if (update_rbq_only() || !flags.test(RAM_DATA_OUT_REG) || !flags.test(RAM_RA_REGS)) return;
  RBQ_NETLIST_CELL* cell = m_netlist->get_cell_from_atom_node_id(atom->get_id());
  if (!cell) return;
  for (auto t = atom->begin_iterm(); t != atom->end_iterm(); ++t) {
    // The same filter as in build_ram_address_registers, so terms that were given no register
    // aren't looked up.
    if (!*t || (*t)->get_any_usage_as() != RAM_READ_ADDRESS || !is_usable(*t)) continue;
    char name[32];
    std::snprintf(name, sizeof(name), "reg_ra%d", static_cast<int>((*t)->get_index()));
    const int32_t name_id = zep_find_child_iname_id(iname, name);
    // An id of zero or below counts as "no such name".
    if (name_id <= 0) continue;
    RBQ_NODE* src_node = find_named_register(m_netlist, cell, name_id);
    if (!src_node) continue;
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      RBQ_NODE* dout_node = *it ? m_netlist->get_rbq_node_from_oterm(*it) : nullptr;
      // Skips combinational output nodes, which carry the RAM flag too. Three address registers
      // and two registered outputs give six edges.
      if (!dout_node || !dout_node->is_reg() || !dout_node->test_flag(RBQ_NODE_FLAG_RAM)) continue;
      RBQ_EDGE* edge = create_edge(RAM_READ_ADDRESS);
      wire_edge_from_source(edge, src_node);
      wire_edge_to_destination(edge, dout_node, ZEP_FANIN_SYNCH);
      // The delay runs from register port to register port, although the edge itself is typed by
      // the read-address input.
      edge->get_delay()->set_delay_with_unateness(RAM_RA_REG, RAM_OUT_REG_TYPE, atom);
    }
  }
}

// ======== Time borrowing ========

namespace {

constexpr int32_t TB_PULSE_WIDTH_LIMIT = 120;  // integer parameter: the longest pulse
// The value read with this number also selects the row of the three timing values below.
constexpr int32_t TB_PULSE_WIDTH_SETTING = 72;  // enumerated parameter
constexpr int32_t TB_IMPLEMENTATION = 390;
constexpr int32_t TB_HOLD = 9;
constexpr int32_t TB_SETUP = 8;
constexpr int32_t TB_WINDOW = 1068;

}  // namespace

// Lets data arrive after the clock edge by lowering the register's setup, and charges the borrowed
// time to its output. False means the atom doesn't qualify and nothing was changed; contradictory
// netlist or timing data fails a check instead.
bool ZEP_RECURSIVE_VISITOR::post_process_register_timing(GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom, "gnr_node");
  // The switch matters for family 41 alone; other families depend just on m_time_borrowing.
  if (m_family == 41 && !zep_load_time_switches().enable_velmorin_tborrow) return false;
  if (!m_time_borrowing) return false;

  WUH_INTERFACE* wuh = m_wuh_interface;
  if (!wuh) return false;
  int limit = 0;
  NRV_ENUM_TYPE<TDC_PULSE_WIDTH_ENUM> setting;
  if (!wuh->get_int_data(atom, TB_PULSE_WIDTH_LIMIT, &limit)) return false;
  if (!wuh->get_enum_data(atom, TB_PULSE_WIDTH_SETTING, &setting)) return false;
  if (!atom->allows_time_borrowing() || atom->get_implementation_type() != TB_IMPLEMENTATION) return false;

  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(DB_REG_OUT, 0);
  if (!zep_is_connected(oterm)) return false;
  // Tested before the cast below, so that the "no node" value isn't looked up as an unsigned id.
  if (oterm->get_rbq_node_id() == GNR_NO_RBQ_NODE_ID) return false;
  RBQ_NODE* node = m_netlist->get_node_by_id(static_cast<uint32_t>(oterm->get_rbq_node_id()));
  if (!node) return false;

  RBQ_NODE* reg_node = node;
  // The output's node may be a plain node behind a buried register. It must then have exactly one
  // incoming edge, whose source is that register.
  if (!node->is_reg()) {
    ZEP_CHECK(node->fanin_edges_size() == 1, "node->fanin_edges_size() == 1");
    RBQ_EDGE* edge = m_netlist->get_edge_by_id(*node->begin_fanin());
    ZEP_CHECK(edge, "edge");
    reg_node = edge->get_src_node();
    ZEP_CHECK(reg_node, "node");
  }
  ZEP_CHECK(reg_node->is_reg(), "node->is_reg()");
  reg_node = reg_node->cast_to_reg();
  ZEP_CHECK(reg_node, "reg_node");

  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager, "gumb_manager");
  LQR_TIMING_NODE* timing_node = gumb_manager->get_timing_model(atom->get_id());
  ZEP_CHECK(timing_node, "timing_node");
  const uint32_t tpw_setting = setting.get_u32();
  // Must come before the signed cast: the invalid value 0xFFFFFFFF would become -1 and be used as
  // an index.
  ZEP_CHECK(tpw_setting != TDC_PULSE_WIDTH_INVALID, "tpw_setting != TDC_PULSE_WIDTH_INVALID");
  const int32_t p = static_cast<int32_t>(tpw_setting);

  int32_t th = timing_node->get_timing_value(TB_HOLD, p, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ZEP_CHECK(th != LQR_ILLEGAL_DELAY, "th != LQR_ILLEGAL_DELAY");
  int32_t borrowing_window = timing_node->get_timing_value(TB_WINDOW, p, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ZEP_CHECK(borrowing_window >= 0, "borrowing_window >= 0");
  // For settings 1 and 2 the window and the hold grow by the same amount, so a longer window also
  // demands a longer hold. With setting 1, a window of 300 becomes 500 and a hold of 80 becomes
  // 280.
  if (m_adjust_tbff && (p == 1 || p == 2)) {
    const int32_t extra = p == 1 ? 200 : 250;
    borrowing_window += extra;
    th += extra;
  }
  const int32_t tsu = timing_node->get_timing_value(TB_SETUP, p, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ZEP_CHECK(tsu != LQR_ILLEGAL_DELAY, "tsu != LQR_ILLEGAL_DELAY");

  // The smaller value wins: a window of 500 with a limit of 400 lets the register borrow 400.
  const int32_t borrowed = borrowing_window < limit ? borrowing_window : limit;
  // The setup may turn negative: 50 - 400 stores -350, so data may arrive up to 350 after the
  // edge.
  reg_node->set_micro_delay(RBQ_TSU, tsu - borrowed);
  reg_node->set_micro_delay(RBQ_TH, th);

  if (gnr_is_connected(oterm)) {
    RBQ_DELAY* delay = m_netlist->get_node_delay_for_sta(reg_node);
    // With no delay on the node itself, the register must be a buried one with a single outgoing
    // edge, and that edge's delay is used.
    if (!delay) {
      ZEP_CHECK(reg_node->get_oterm() == 0, "reg_node->get_oterm() == 0");
      ZEP_CHECK(reg_node->fanout_edges_size() == 1, "reg_node->fanout_edges_size() == 1");
      RBQ_EDGE* fanout_edge = m_netlist->get_edge_by_id(*reg_node->begin_fanout());
      ZEP_CHECK(fanout_edge, "fanout_edge");
      delay = fanout_edge->get_delay();
      ZEP_CHECK(delay, "delay");
    }
    ZEP_CHECK(delay->get_delay_element() == RBQ_CELL, "delay->get_delay_element() == ::RBQ_CELL");
    RBQ_DELAY_LOCK lock(delay);
    // Raises just the maximum delay; the minimum stays, as data that arrives early still leaves
    // early. The amount is added to what is there, unlike the micro delays above, so a second run
    // on unchanged delays would count it twice.
    delay->add_delay(RBQ_CELL, borrowed, RBQ_MAX, RBQ_ALL_EDGES);
  }

  GNR_ATOM_ITERM* enable_iterm = atom->get_input_term_by_type(DB_CLOCK_ENABLE, 0);
  if (enable_iterm) {
    RBQ_EDGE* enable_edge = find_fanin_edge_for_iterm(reg_node, enable_iterm, DB_CLOCK_ENABLE);
    if (enable_edge) {
      RBQ_DELAY* enable_delay = enable_edge->get_delay();
      ZEP_CHECK(enable_delay->get_delay_element() == RBQ_CELL,
                     "enable_delay->get_delay_element() == ::RBQ_CELL");
      RBQ_DELAY_LOCK lock(enable_delay);
      // Cancels the new setup on the enable path so that the enable can't use the window. With a
      // setup of 50 and 400 borrowed, 350 is added here against the stored -350, which leaves the
      // edge's own delay.
      enable_delay->add_delay(RBQ_CELL, -(tsu - borrowed), RBQ_MAX, RBQ_ALL_EDGES);
    }
  }
  return true;
}
