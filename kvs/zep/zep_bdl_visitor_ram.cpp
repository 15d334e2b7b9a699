// The BDL family's RAM block (atom type 15): one visit builds the whole block, a node per data
// output, a register per registered input bit and per registered data output, the memory
// registers behind the data-in registers, the address and enable edges to the data outputs and
// the read-during-write edges. An update finds every edge again and rewrites its delay.
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_mzo/mzo_names.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_bdl_visitor.h"
#include "zep_bdl_visitor_ports.h"
#include "zep_check.h"

using namespace zep_bdl;

namespace {

constexpr int32_t BDL_FAMILY = 56;

// The rows below keep flags as plain int32_t so that they can also hold NONE and ALWAYS. Test for
// those two before calling this, since neither is a flag the atom can be asked about.
GNR_RAM_FLAG_ENUM flag(int32_t value) { return static_cast<GNR_RAM_FLAG_ENUM>(value); }

// Operation modes (asked on port A) and the flags this handler reads.
constexpr int32_t MODE_READ_ONLY = 1;
constexpr int32_t MODE_SINGLE_PORT = 4;
constexpr int32_t MODE_SIMPLE_DUAL_PORT = 3;
constexpr int32_t MODE_TRUE_DUAL_PORT = 29;
constexpr int32_t FLAG_DATA_OUT_REGISTERED = 9;
// These numbers come back as clock0_flag in the rows of the same registers (8 for data in and
// memory, 12 and 13 for the enables, 48 for byte enable B). Once the flag has been checked for a
// port, such a register has at least the DB_CLOCK0 fallback.
constexpr int32_t GNR_RAM_REG_DATA_IN = 8;
constexpr int32_t GNR_RAM_REG_WRITE_ENABLE = 12;
constexpr int32_t GNR_RAM_REG_READ_ENABLE_WRITE_ENABLE = 13;
constexpr int32_t GNR_RAM_REG_BYTE_ENABLE = 48;

constexpr DB_OUTPUT_PORT_TYPE OUT_DATA_A = out(41);
constexpr DB_OUTPUT_PORT_TYPE OUT_DATA_B = DB_PORT_B_DATA_OUT;  // 42
constexpr DB_INPUT_PORT_TYPE IN_DATA_A = in(81);
constexpr DB_INPUT_PORT_TYPE IN_DATA_B = in(93);
constexpr DB_INPUT_PORT_TYPE IN_ADDRESS_A = in(107);
constexpr DB_INPUT_PORT_TYPE IN_ADDRESS_B = in(108);
constexpr DB_INPUT_PORT_TYPE IN_BYTE_ENABLE_A = in(171);
constexpr DB_INPUT_PORT_TYPE IN_BYTE_ENABLE_B = in(172);

constexpr DB_BURIED_PORT_TYPE BUR_WE_A = bur(86);
constexpr DB_BURIED_PORT_TYPE BUR_DATA_IN_A = bur(87);
constexpr DB_BURIED_PORT_TYPE BUR_ADDRESS_A = bur(88);
constexpr DB_BURIED_PORT_TYPE BUR_DATA_OUT_A = bur(90);
// One buried port serves both port B enables. The read enable is built only in simple dual port
// mode and the write enable only in true dual port mode, so the two never meet in one block.
constexpr DB_BURIED_PORT_TYPE BUR_RE_WE_B = bur(91);
constexpr DB_BURIED_PORT_TYPE BUR_DATA_IN_B = bur(92);
constexpr DB_BURIED_PORT_TYPE BUR_ADDRESS_B = bur(93);
constexpr DB_BURIED_PORT_TYPE BUR_DATA_OUT_B = bur(95);
constexpr DB_BURIED_PORT_TYPE BUR_MEMORY_A = bur(102);
constexpr DB_BURIED_PORT_TYPE BUR_MEMORY_B = bur(103);

// Observable outputs of the registers.
constexpr int32_t OBSERVABLES[] = {117, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128};
// The two port B enables share a buried port but not an observable output: 120 is for the read
// enable, 119 for the write enable.
constexpr int32_t OBS_WE_A = 117, OBS_WE_B = 119, OBS_RE_B = 120, OBS_MEMORY_A = 127, OBS_MEMORY_B = 128;

// Tells the outputs that stand for internal registers from the data outputs. Both loops over the
// output terms rely on it to pass over terms whose nodes are made later, with the matching input.
bool is_register_observable(const GNR_ATOM_OTERM* oterm) {
  for (int32_t type : OBSERVABLES)
    if (oterm->is_used_as(out(type))) return true;
  return false;
}

// How a register of the block is clocked, enabled and cleared: its clock is DB_CLOCK1 when
// clock1_flag holds on the port, else DB_CLOCK0 when clock0_flag does (ALWAYS: without a flag),
// else it has no clock; the enable goes with the clock, before or after its edge; the clear
// likewise by its two flags (NONE: no clear).
constexpr int32_t ALWAYS = -2;
// Both markers are negative, so they can't collide with the flag numbers used in the rows.
constexpr int32_t NONE = -1;

struct REGISTER_ROW {
  DB_BURIED_PORT_TYPE buried;
  GNR_RAM_PORT_ENUM port;
  // clock1_flag is asked first and wins when both hold. It may be NONE, but clock0_flag has to be
  // a real flag or ALWAYS, because it is not compared with NONE before the atom is asked.
  int32_t clock1_flag, clock0_flag;
  // enable_first only matters when has_enable is set. It fixes the order in which the enable and
  // clock edges are created, not whether they are.
  bool has_enable, enable_first;
  int32_t clear1_flag, clear0_flag;
  const char* no_clock_text;  // null: none
};

// An input bus of the block: its registers (rows 4 to 9 of the block's register table).
struct INPUT_ROW {
  // A connected input term is matched to its row by this type. The term's index then picks the bit
  // of the observable output that names the register.
  DB_INPUT_PORT_TYPE input;
  int32_t observable;
  // Address and byte enable edges carry their own input type, while data bits use EDGE_DATA. An
  // update looks the edge up by this type, so it must be the one the edge was built with.
  DB_INPUT_PORT_TYPE edge_type;
  REGISTER_ROW reg;
  int32_t required_flag;      // NONE: none
  const char* required_text;  // the internal error without the flag
};

// Flag 26 selects DB_CLOCK1, otherwise 9 selects DB_CLOCK0. As 9 is also the flag that makes the
// output registered, a data-out register finds a clock either way. Its clear is DB_CLEAR1 under
// flag 27, else DB_CLEAR0 under 21, else none.
constexpr REGISTER_ROW ROW_DATA_OUT_A = {BUR_DATA_OUT_A, GNR_RAM_PORT_A, 26, 9, true, true, 27, 21,
                                         "Data out register has no clock"};
constexpr REGISTER_ROW ROW_DATA_OUT_B = {BUR_DATA_OUT_B, GNR_RAM_PORT_B, 26, 9, true, true, 27, 21,
                                         "Data out register has no clock"};
constexpr REGISTER_ROW ROW_RE_B = {BUR_RE_WE_B, GNR_RAM_PORT_B, 22, 13, true, true, 23, 19, "RE register has no clock"};
constexpr REGISTER_ROW ROW_WE_A = {BUR_WE_A, GNR_RAM_PORT_A, 46, 12, true, true, 7, 47, "WE register has no clock"};
constexpr REGISTER_ROW ROW_WE_B = {BUR_RE_WE_B, GNR_RAM_PORT_B, 22, 13, true, true, 23, 19, "WE register has no clock"};
// The clock flags 44 and 8 are those of the data-in row of the same port, so a memory register
// runs on the same clock as the data-in register that writes it. It has no enable and no clear.
constexpr REGISTER_ROW ROW_MEMORY_A = {BUR_MEMORY_A, GNR_RAM_PORT_A, 44, 8, false, false, NONE, NONE, nullptr};
constexpr REGISTER_ROW ROW_MEMORY_B = {BUR_MEMORY_B, GNR_RAM_PORT_B, 44, 8, false, false, NONE, NONE, nullptr};

// The address rows have no required flag, so an address register may turn out to have no clock:
// with neither 24 nor 11 set it gets no clock or enable edge. Byte enable A takes DB_CLOCK0
// without asking, whereas byte enable B chooses by 49 and 48.
constexpr INPUT_ROW INPUT_ROWS[] = {
    {IN_ADDRESS_A, 123, IN_ADDRESS_A, {BUR_ADDRESS_A, GNR_RAM_PORT_A, 24, 11, true, false, 25, 20, nullptr}, NONE, nullptr},
    {IN_ADDRESS_B, 124, IN_ADDRESS_B, {BUR_ADDRESS_B, GNR_RAM_PORT_B, 24, 11, true, false, 25, 20, nullptr}, NONE, nullptr},
    {IN_DATA_A, 121, EDGE_DATA, {BUR_DATA_IN_A, GNR_RAM_PORT_A, 44, 8, true, false, 5, 45, nullptr}, GNR_RAM_REG_DATA_IN,
     "gnr_node->ram_mode_is(::GNR_RAM_REG_DATA_IN, GNR_RAM_PORT_A)"},
    {IN_DATA_B, 122, EDGE_DATA, {BUR_DATA_IN_B, GNR_RAM_PORT_B, 44, 8, true, false, 5, 45, nullptr}, GNR_RAM_REG_DATA_IN,
     "gnr_node->ram_mode_is(::GNR_RAM_REG_DATA_IN, GNR_RAM_PORT_B)"},
    {IN_BYTE_ENABLE_A, 125, IN_BYTE_ENABLE_A, {bur(89), GNR_RAM_PORT_A, NONE, ALWAYS, true, false, 51, 50, nullptr},
     GNR_RAM_REG_BYTE_ENABLE, "gnr_node->ram_mode_is(::GNR_RAM_REG_BYTE_ENABLE, GNR_RAM_PORT_A)"},
    {IN_BYTE_ENABLE_B, 126, IN_BYTE_ENABLE_B, {bur(94), GNR_RAM_PORT_B, 49, 48, true, false, 51, 50, nullptr},
     GNR_RAM_REG_BYTE_ENABLE, "gnr_node->ram_mode_is(::GNR_RAM_REG_BYTE_ENABLE, GNR_RAM_PORT_B)"},
};

// An enable is tied off when the atom has no such input, or when the input is connected to no
// source at the level that disables it.
bool is_tied_off(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(type, 0);
  if (iterm == nullptr) return true;
  // A connected term without a source is a constant whose level follows from its inversion. With
  // input polarity true, a term that is not inverted counts as tied off and an inverted one does
  // not. A term that is present but not connected is not tied off, so its enable register is still
  // built.
  return iterm->is_connected() && iterm->get_source() == nullptr && iterm->is_inverted() != atom->get_input_polarity(type);
}

// A per-bit place in one of the block's node vectors; a bit beyond the vector is an error.
RBQ_NODE*& bit_slot(std::vector<RBQ_NODE*>& nodes, int index) {
  // The sign is tested before the cast, so a negative index cannot turn into a huge one. A port 8
  // bits wide takes 0 to 7, and 8 is an error. The result is a reference, which lets callers store
  // a node through it.
  ZEP_CHECK(index >= 0 && static_cast<size_t>(index) < nodes.size(), "bit_index < nodes.size()");
  return nodes[static_cast<size_t>(index)];
}

}  // namespace

namespace {

// The clock, enable and clear edges of one register of the block.
void clock_enable_clear(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_BDL_EC* atom, RBQ_NODE* reg, const REGISTER_ROW& row,
                        bool verbose) {
  // DB_MAX_INPUT_PORT_TYPE stands for no clock. If neither flag below replaces it, the register
  // gets neither a clock edge nor an enable edge, but it can still get a clear.
  DB_INPUT_PORT_TYPE clock = DB_MAX_INPUT_PORT_TYPE;
  DB_INPUT_PORT_TYPE enable = DB_MAX_INPUT_PORT_TYPE;
  if (row.clock1_flag != NONE && atom->ram_mode_is(flag(row.clock1_flag), row.port)) {
    clock = DB_CLOCK1;
    enable = DB_CLOCK_ENABLE1;
  } else if (row.clock0_flag == ALWAYS || atom->ram_mode_is(flag(row.clock0_flag), row.port)) {
    clock = DB_CLOCK0;
    enable = DB_CLOCK_ENABLE0;
  }
  // Stays null when the row finds no clock, which the debug text below counts the same as a clock
  // edge without a source node.
  RBQ_EDGE* clock_edge = nullptr;
  if (clock != DB_MAX_INPUT_PORT_TYPE) {
    // The enable always has the number of the chosen clock: DB_CLOCK1 goes with DB_CLOCK_ENABLE1,
    // DB_CLOCK0 with DB_CLOCK_ENABLE0. Of this line and the one after the clock edge, at most one
    // runs.
    if (row.has_enable && row.enable_first) visitor->create_edges_for_all_usages(atom, reg, enable, row.buried, 0);
    clock_edge = visitor->create_register_clock_edge(atom, reg, clock, row.buried, 0);
    if (row.has_enable && !row.enable_first) visitor->create_edges_for_all_usages(atom, reg, enable, row.buried, 0);
  }
  if (row.no_clock_text != nullptr && verbose && (clock_edge == nullptr || clock_edge->get_src_node() == nullptr))
    zep_debug("%s", row.no_clock_text);
  // At most one clear edge is made, and the first flag wins. For a data-out register with both 27
  // and 21 set, only DB_CLEAR1 is connected.
  if (row.clear1_flag != NONE && atom->ram_mode_is(flag(row.clear1_flag), row.port)) {
    visitor->create_clear_edge_and_visit(atom, reg, DB_CLEAR1, row.buried, 0);
  } else if (row.clear0_flag != NONE && atom->ram_mode_is(flag(row.clear0_flag), row.port)) {
    visitor->create_clear_edge_and_visit(atom, reg, DB_CLEAR0, row.buried, 0);
  }
}

// An edge from a register of the block to a data-out node: into its register when the port's
// output is registered, else to the output.
void register_to_data_out(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, RBQ_NODE* src, DB_BURIED_PORT_TYPE src_buried,
                          RBQ_NODE* dout, bool out_registered, DB_BURIED_PORT_TYPE out_buried, DB_OUTPUT_PORT_TYPE out_type) {
  // out_registered must agree with the kind of node made for dout, because it decides whether the
  // delay ends at the buried register port or at the output port.
  if (out_registered)
    visitor->create_buried_to_buried_delay_edge(atom, src, dout, src_buried, out_buried, EDGE_DATA);
  else
    visitor->create_buried_to_output_delay_edge(atom, src, dout, src_buried, out_type, EDGE_DATA);
}

}  // namespace

// Whichever output the visit arrives by, all outputs of the block are built. The order matters:
// data-out nodes come first because enable, address and data-in registers are wired to them, input
// registers come before the memory registers and edges made from their records, and the caller's
// edge is attached last.
void ZEP_BDL_VISITOR::visit_bdl_ec(GNR_ATOM_BDL_EC* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_TERM_AND_ATOM, "(oterm != 0) && (gnr_node != 0)"}},
                                                  ZEP_BUILT_UNLESS_SHOULD_BUILD};
  check_visit_entry(atom, original_oterm, s_opening);
  MZO_INSTANCE_NAME* iname_a_b = atom->get_logical_name();
  ZEP_CHECK(iname_a_b != 0, "iname_a_b != 0");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  const CUT_UTIL cut_util(BDL_FAMILY, m_segment);

  // The logical name's text names a sibling of the atom's instance name.
  if (atom->get_instance_name() != nullptr && iname_a_b->has_name_text()) {
    // A name text "x" gives "_x". This stands before the early return, so it also happens on a
    // visit that builds nothing.
    const std::string text = std::string("_") + iname_a_b->get_name_text();
    MZO_INSTANCE_NAME::create_synthesized_name(atom->get_instance_name(), text.c_str(), false, true);
  }
  // Past this point the visit either builds the block or, in the update-only modes, walks through
  // it again to refresh delays.
  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_opening.built)) return;

  int32_t mode = 0;
  // The first mode that holds is taken, in the order 1, 4, 3, 29. None of these is 0, so 0 can
  // mean that no mode was found.
  for (int32_t m : {MODE_READ_ONLY, MODE_SINGLE_PORT, MODE_SIMPLE_DUAL_PORT, MODE_TRUE_DUAL_PORT}) {
    if (atom->ram_mode_is(flag(m), GNR_RAM_PORT_A)) {
      mode = m;
      break;
    }
  }
  if (mode == 0) ZEP_INTERNAL_ERROR("Unsupported BRANDUL RAM");
  const bool out_a_registered = atom->ram_mode_is(flag(FLAG_DATA_OUT_REGISTERED), GNR_RAM_PORT_A);
  const bool out_b_registered = atom->ram_mode_is(flag(FLAG_DATA_OUT_REGISTERED), GNR_RAM_PORT_B);
  // One slot per bit, null until a node is recorded; the loops below skip null slots. The data-in
  // vectors take their size from the data-out vectors, so one bit number is in range for both when
  // they are paired for read during write.
  std::vector<RBQ_NODE*> dout_a(static_cast<size_t>(atom->get_data_width(GNR_RAM_PORT_A)), nullptr);
  std::vector<RBQ_NODE*> dout_b(static_cast<size_t>(atom->get_data_width(GNR_RAM_PORT_B)), nullptr);
  std::vector<RBQ_NODE*> address_a(static_cast<size_t>(atom->get_address_width(GNR_RAM_PORT_A)), nullptr);
  std::vector<RBQ_NODE*> address_b(static_cast<size_t>(atom->get_address_width(GNR_RAM_PORT_B)), nullptr);
  std::vector<RBQ_NODE*> data_in_a(dout_a.size(), nullptr);
  std::vector<RBQ_NODE*> data_in_b(dout_b.size(), nullptr);

  const bool single_or_dual = mode == MODE_SINGLE_PORT || mode == MODE_SIMPLE_DUAL_PORT || mode == MODE_TRUE_DUAL_PORT;
  // An enable that the mode does not have keeps the value true and so is treated like a tied-off
  // one: no register and no edges.
  bool re_b_tied = true, we_a_tied = true, we_b_tied = true;
  if (mode == MODE_SIMPLE_DUAL_PORT) {
    ZEP_CHECK(atom->implements(::DB_PORT_B_READ_ENABLE), "gnr_node->implements(::DB_PORT_B_READ_ENABLE)");
    re_b_tied = is_tied_off(atom, DB_PORT_B_READ_ENABLE);
  }
  if (single_or_dual) {
    ZEP_CHECK(atom->implements(::DB_PORT_A_WRITE_ENABLE), "gnr_node->implements(::DB_PORT_A_WRITE_ENABLE)");
    we_a_tied = is_tied_off(atom, DB_PORT_A_WRITE_ENABLE);
  }
  if (mode == MODE_TRUE_DUAL_PORT) {
    ZEP_CHECK(atom->implements(::DB_PORT_B_WRITE_ENABLE), "gnr_node->implements(::DB_PORT_B_WRITE_ENABLE)");
    we_b_tied = is_tied_off(atom, DB_PORT_B_WRITE_ENABLE);
  }

  // The data-out nodes, registers where the port's output is registered.
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    ZEP_CHECK(oterm != 0, "(*oterm_iter) != 0");
    ZEP_CHECK(m_netlist->get_rbq_node_from_oterm(oterm) == 0 || update_rbq_only(),
              "m_netlist->get_rbq_node_from_oterm(*oterm_iter) == 0 || update_rbq_only()");
    // A term that is neither data output must be a register observable, otherwise the atom is
    // rejected. Observables are passed over here because their registers are made along with the
    // inputs they belong to.
    const DB_OUTPUT_PORT_TYPE usage = oterm->get_any_usage_as();
    if (usage != OUT_DATA_A && usage != OUT_DATA_B) {
      if (!is_register_observable(oterm)) ZEP_INTERNAL_ERROR("Bad BRANDUL EC oterm type");
      continue;
    }
    const bool port_a = usage == OUT_DATA_A;
    RBQ_NODE* dout_node = nullptr;
    // The port's flag decides the node kind for all its bits: a register with its own micro delays
    // and cell delays on its fanout edges, or a combinational node.
    if (port_a ? out_a_registered : out_b_registered) {
      const DB_BURIED_PORT_TYPE buried = port_a ? BUR_DATA_OUT_A : BUR_DATA_OUT_B;
      dout_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
      ZEP_CHECK(dout_node != 0, "reg_node != 0");
      set_register_micro_delays(buried, dout_node, atom, false);
      set_cell_delay_on_fanout_edges(dout_node, buried, usage, atom, -1);
    } else {
      dout_node = get_or_create_comb_node_for_oterm(oterm);
    }
    // Recorded by the term's index rather than by loop position, since the output terms of both
    // ports and the observables come in one sequence.
    bit_slot(port_a ? dout_a : dout_b, oterm->get_index()) = dout_node;
    dout_node->set_flag(FLAG_RAM);
    // When building, term and node must point at each other. An update is let off, as the node
    // found for an output may then be a different one from the register, a case the next loop
    // resolves.
    ZEP_CHECK(m_netlist->get_rbq_node_from_oterm(oterm) == dout_node || update_rbq_only(),
              "m_netlist->get_rbq_node_from_oterm(*oterm_iter) == dout_node || update_rbq_only()");
    ZEP_CHECK(dout_node->get_oterm() == oterm || update_rbq_only(), "dout_node->get_oterm() == (*oterm_iter) || update_rbq_only()");
  }

  // The clock, enable and clear edges of the data-out registers.
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    ZEP_CHECK(oterm != 0, "(*oterm_iter) != 0");
    // Must come before the node check: an observable's register may not exist yet at this point.
    if (is_register_observable(oterm)) continue;
    ZEP_CHECK(m_netlist->get_rbq_node_from_oterm(oterm) != 0, "m_netlist->get_rbq_node_from_oterm(*oterm_iter) != 0");
    const DB_OUTPUT_PORT_TYPE usage = oterm->get_any_usage_as();
    const bool registered = (usage == OUT_DATA_A && out_a_registered) || (usage == OUT_DATA_B && out_b_registered);
    if (!registered) {
      if (usage != OUT_DATA_A && usage != OUT_DATA_B) ZEP_INTERNAL_ERROR("Bad BRANDUL EC oterm type");
      continue;
    }
    RBQ_NODE* dout_node = m_netlist->get_rbq_node_from_oterm(oterm);
    // In an update the output's node may no longer be the register itself. It then has exactly one
    // fanin edge, and the source of that edge is the register whose edges need new delays.
    if (update_rbq_only() && !dout_node->is_reg_or_latch()) {
      ZEP_CHECK(dout_node->fanin_edges_size() == 1, "dout_node->fanin_edges_size() == 1");
      dout_node = m_netlist->get_edge_by_id(*dout_node->begin_fanin())->get_src_node();
      ZEP_CHECK(dout_node != 0, "dout_node != 0");
    }
    ZEP_CHECK(dout_node->cast_to_reg(), "dout_node->cast_to_reg()");
    clock_enable_clear(this, atom, dout_node, usage == OUT_DATA_A ? ROW_DATA_OUT_A : ROW_DATA_OUT_B, m_verbose);
  }

  // The enable registers; the read enable feeds every port B output.
  auto enable_register = [&](int32_t observable, DB_INPUT_PORT_TYPE input, const REGISTER_ROW& row) {
    // Each enable is a single bit, so index 0 of its observable names the register. The data edge
    // from the input pin is made before the clock, enable and clear edges.
    GNR_ATOM_OTERM* observable_oterm = oterm_of(atom, observable);
    ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
    RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
    ZEP_CHECK(reg_node != 0, "reg_node != 0");
    set_register_micro_delays(row.buried, reg_node, atom, false);
    create_data_to_buried_edge_and_visit(atom, reg_node, input, row.buried, EDGE_DATA);
    clock_enable_clear(this, atom, reg_node, row, m_verbose);
    return reg_node;
  };
  if (mode == MODE_SIMPLE_DUAL_PORT && !re_b_tied) {
    ZEP_CHECK(atom->ram_mode_is(flag(GNR_RAM_REG_READ_ENABLE_WRITE_ENABLE), GNR_RAM_PORT_B),
              "gnr_node->ram_mode_is(::GNR_RAM_REG_READ_ENABLE_WRITE_ENABLE, GNR_RAM_PORT_B)");
    // Only the read enable's node is used further: it gets one edge to each port B output that
    // exists. The write enable registers below have no edge to the outputs.
    RBQ_NODE* re_node = enable_register(OBS_RE_B, DB_PORT_B_READ_ENABLE, ROW_RE_B);
    for (RBQ_NODE* dout : dout_b)
      if (dout) register_to_data_out(this, atom, re_node, BUR_RE_WE_B, dout, out_b_registered, BUR_DATA_OUT_B, OUT_DATA_B);
  }
  if (single_or_dual && !we_a_tied) {
    ZEP_CHECK(atom->ram_mode_is(flag(GNR_RAM_REG_WRITE_ENABLE), GNR_RAM_PORT_A),
              "gnr_node->ram_mode_is(::GNR_RAM_REG_WRITE_ENABLE, GNR_RAM_PORT_A)");
    enable_register(OBS_WE_A, DB_PORT_A_WRITE_ENABLE, ROW_WE_A);
  }
  if (mode == MODE_TRUE_DUAL_PORT && !we_b_tied) {
    ZEP_CHECK(atom->ram_mode_is(flag(GNR_RAM_REG_READ_ENABLE_WRITE_ENABLE), GNR_RAM_PORT_B),
              "gnr_node->ram_mode_is(::GNR_RAM_REG_READ_ENABLE_WRITE_ENABLE, GNR_RAM_PORT_B)");
    enable_register(OBS_WE_B, DB_PORT_B_WRITE_ENABLE, ROW_WE_B);
  }

  // In simple dual port mode port A only writes and port B reads, so address A does not lead to
  // any output there. Its registers are still built and clocked; they are just not recorded for
  // the address edges.
  const bool address_a_feeds = mode == MODE_READ_ONLY || mode == MODE_SINGLE_PORT || mode == MODE_TRUE_DUAL_PORT;
  const bool address_b_feeds = mode == MODE_SIMPLE_DUAL_PORT || mode == MODE_TRUE_DUAL_PORT;
  const bool memory_a = single_or_dual;
  const bool memory_b = mode == MODE_TRUE_DUAL_PORT;

  // The input registers, bit by bit. Every register is recorded in the update-only modes too, so
  // that the edges made from the records get their delays rewritten.
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    // An unconnected input bit gets no register. Its slot stays null, and the later loops then
    // make no edge for it.
    if (iterm == nullptr || !iterm->is_connected()) continue;
    const INPUT_ROW* row = nullptr;
    for (const INPUT_ROW& r : INPUT_ROWS) {
      if (iterm->get_any_usage_as() == r.input) {
        row = &r;
        break;
      }
    }
    // Clocks, clears and the read and write enables are not in the table. They are connected
    // through the register rows or the enable code above.
    if (row == nullptr) continue;
    const bool address = row->input == IN_ADDRESS_A || row->input == IN_ADDRESS_B;
    // Such an address bit gets no register and leaves its slot null. The test applies to address
    // inputs only.
    if (address && cut_util.is_special_iterm_for_asm(iterm)) continue;
    if (row->required_flag != NONE) ZEP_CHECK(atom->ram_mode_is(flag(row->required_flag), row->reg.port), row->required_text);

    // Bit 3 of data input A, for example, gets the register named by output 121 with index 3.
    GNR_ATOM_OTERM* observable_oterm = oterm_of(atom, row->observable, iterm->get_index());
    ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
    RBQ_NODE* src_node = get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
    ZEP_CHECK(src_node != 0, "src_node != 0");
    set_register_micro_delays(row->reg.buried, src_node, atom, false);
    RBQ_EDGE* edge = nullptr;
    // When building, the edge is attached to the register before the input is visited, so the
    // visit receives an edge whose destination is already set. An update creates nothing and looks
    // for the existing edge, which may not be found, hence the null test below.
    if (!update_rbq_only()) {
      edge = create_edge(row->edge_type);
      wire_edge_to_destination(edge, src_node, ZEP_FANIN_SYNCH);
      visit_iterm(iterm, edge, true);
    } else {
      edge = find_fanin_edge_for_iterm(src_node, iterm, row->edge_type);
    }
    if (edge != nullptr) edge->get_delay()->set_delay_with_unateness(row->input, row->reg.buried, atom);
    // Byte enable registers are not recorded in any vector, so no edge to a memory register or an
    // output starts from them.
    if (row->input == IN_ADDRESS_A && address_a_feeds) bit_slot(address_a, iterm->get_index()) = src_node;
    if (row->input == IN_ADDRESS_B && address_b_feeds) bit_slot(address_b, iterm->get_index()) = src_node;
    if (row->input == IN_DATA_A) bit_slot(data_in_a, iterm->get_index()) = src_node;
    if (row->input == IN_DATA_B) bit_slot(data_in_b, iterm->get_index()) = src_node;
    clock_enable_clear(this, atom, src_node, row->reg, m_verbose);
  }

  // The memory registers that the data-in registers write.
  auto memory_registers = [&](const std::vector<RBQ_NODE*>& data_in, int32_t observable, DB_BURIED_PORT_TYPE in_buried,
                              const REGISTER_ROW& row) {
    for (size_t bit = 0; bit < data_in.size(); ++bit) {
      // Only bits with a data-in register get a memory register. With data_in_a[5] set, the
      // register named by output 127, index 5, is made and fed from buried port 87 to 102.
      if (data_in[bit] == nullptr) continue;
      GNR_ATOM_OTERM* observable_oterm = oterm_of(atom, observable, static_cast<int>(bit));
      ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
      RBQ_NODE* mem_reg_node = get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
      ZEP_CHECK(mem_reg_node != 0, "mem_reg_node != 0");
      set_register_micro_delays(row.buried, mem_reg_node, atom, false);
      create_buried_to_buried_delay_edge(atom, data_in[bit], mem_reg_node, in_buried, row.buried, EDGE_DATA);
      clock_enable_clear(this, atom, mem_reg_node, row, m_verbose);
    }
  };
  // Port A writes in all modes but read-only, port B only in true dual port mode. In the other
  // modes data-in B registers get no memory registers.
  if (memory_a) memory_registers(data_in_a, OBS_MEMORY_A, BUR_DATA_IN_A, ROW_MEMORY_A);
  if (memory_b) memory_registers(data_in_b, OBS_MEMORY_B, BUR_DATA_IN_B, ROW_MEMORY_B);

  // Every address register feeds every output of its port.
  for (RBQ_NODE* addr : address_a)
    for (RBQ_NODE* dout : dout_a)
      if (addr && dout) register_to_data_out(this, atom, addr, BUR_ADDRESS_A, dout, out_a_registered, BUR_DATA_OUT_A, OUT_DATA_A);
  // The edges form a full cross product: 10 recorded address bits and 8 outputs make 80 edges.
  // When the port's address does not feed its outputs, the slots are all null and nothing is made.
  for (RBQ_NODE* addr : address_b)
    for (RBQ_NODE* dout : dout_b)
      if (addr && dout) register_to_data_out(this, atom, addr, BUR_ADDRESS_B, dout, out_b_registered, BUR_DATA_OUT_B, OUT_DATA_B);

  // Read during write: each data-in register to the output of its bit.
  if (!m_skip_ram_edges && mode != MODE_READ_ONLY) {
    // Each bit is joined only to the same bit of its own port; there is no edge from port A data
    // to a port B output or back. A bit missing on either side is left out.
    zep_debug("Connecting read during write edges");
    for (size_t bit = 0; bit < data_in_a.size(); ++bit)
      if (data_in_a[bit] && dout_a[bit])
        register_to_data_out(this, atom, data_in_a[bit], BUR_DATA_IN_A, dout_a[bit], out_a_registered, BUR_DATA_OUT_A, OUT_DATA_A);
    for (size_t bit = 0; bit < data_in_b.size(); ++bit)
      if (data_in_b[bit] && dout_b[bit])
        register_to_data_out(this, atom, data_in_b[bit], BUR_DATA_IN_B, dout_b[bit], out_b_registered, BUR_DATA_OUT_B, OUT_DATA_B);
  }

  // Looked up again rather than taken from the vectors, because the visit may have come in by any
  // output term. The caller's edge gets its source only now, when the node is sure to be there.
  RBQ_NODE* this_dout_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(this_dout_node != 0, "this_dout_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, this_dout_node);
}
