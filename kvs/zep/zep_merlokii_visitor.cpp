// The MerlokII family visitor (family value 15): its thirteen atom types, 313 to 325. The logic
// cell, register, source-only atoms, IO output side, clock control and PLL clock outputs run the
// OSK family's bodies with this family's differences (its inputs, no DB_ASYNCH_LOAD preset, no
// DDIO or extended output-enable registers, the enable mode parameter, the PLL periods from the
// compiler utility); the IO input side, the clock-output atom and the DSP blocks are its own.
#include "zep_merlokii_visitor.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_clock_from_atom_generator.h"
#include "zep_family_factory.h"
#include "zep_osk_visitor.h"
#include "zep_osk_visitor_frame.h"

using namespace zep_osk;

namespace {

// Each opening holds the wording of two entry checks, first the atom's and then the visited
// term's. The visitors share the checks and differ in the text a failure reports, so a visitor
// keeps its own opening even where the conditions are the same.
constexpr ZEP_VISIT_OPENING s_cell_opening = opening("gnr_node != NULL", "oterm != NULL");
constexpr ZEP_VISIT_OPENING s_source_opening = opening("gnr_node != 0", "original_oterm != 0");
constexpr ZEP_VISIT_OPENING s_mult_opening = opening("gnr_node != 0", "oterm != 0");
constexpr ZEP_VISIT_OPENING s_mac_out_opening = opening("gnr_node != 0", "mac_out_oterm != 0");

// IO ports.
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_PAD = OUT(7);
constexpr DB_OUTPUT_PORT_TYPE ZEP_IO_SNEAK_PAD_OUT = OUT(352);
// The pad seen as an input port. Arcs that start at the pad node name this type as their source,
// although the node itself is made for the pad output term.
constexpr DB_INPUT_PORT_TYPE ZEP_IO_PAD_IN = IN(23);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_ALTERNATIVE_IN = IN(378);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_IN_ENA = IN(70);
constexpr DB_INPUT_PORT_TYPE ZEP_IO_SCLR = IN(72);
// One buried type stands for the input register in its cell delay, its micro delays and its data,
// clock, enable and clear edges. They must agree, or the delays would be looked up for different
// registers.
constexpr DB_BURIED_PORT_TYPE ZEP_IO_INPUT_REG = BUR(18);
constexpr unsigned ZEP_P_IO_ALTERNATIVE_INPUT = 127;  // bool: the input path reads 378

// DSP ports.
constexpr DB_BURIED_PORT_TYPE ZEP_MAC_RESULT_REG = DB_OUTPUT_DFF;

// The one-bit multiplier inputs and their registers: (observable output, register kind, input).
struct ZEP_MAC_CONTROL {
  int32_t term_type;
  int32_t buried_type;
  int32_t input_type;
};
// Both inputs are one bit wide, so they are looked up at index 0. In the first row, input 169 has
// output 148 as its observable register output and buried type 2 as its register.
constexpr ZEP_MAC_CONTROL s_mult_controls[] = {{148, 2, 169}, {149, 3, 170}};

// Reads a boolean atom parameter through the current configuration interface, which must exist.
// The value starts as false, so a query that writes nothing reads as false.
bool read_bool(const GNR_ATOM_NODE* atom, unsigned id) {
  WUH_INTERFACE* interface = wuh_current_interface();
  ZEP_CHECK(interface != NULL, "wuh_current_interface() != NULL");
  bool value = false;
  interface->get_bool_data(atom, id, &value);
  return value;
}

// The number of grounded low bits of a DSP input: counted from bit 0 up to the first bit that is
// not grounded.
uint16_t count_grounded_low_bits(ZEP_RECURSIVE_VISITOR* v, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE data,
                                 uint16_t width) {
  // With bits 0 and 1 grounded, bit 2 driven and bit 3 grounded, the count is 2, because the scan
  // stops at bit 2. A fully grounded input gives the whole width, and a width of 0 asks about no
  // bit.
  uint16_t count = 0;
  while (count < width && v->is_mac_input_gnd(atom, data, count)) ++count;
  return count;
}

}  // namespace

ZEP_RECURSIVE_VISITOR* zep_make_merlokii_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_MERLOKII_VISITOR>(args);
}

// ======== Cells ========

void ZEP_MERLOKII_VISITOR::visit_merlokii_lcell_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  // The cell description takes this list as a pointer and a count. Both are static so that the
  // pointer stays valid, and std::size keeps the count right when an input is added or removed.
  static const int32_t s_inputs[] = {DB_DATA_A, DB_DATA_B, DB_DATA_C, DB_DATA_D, 2};
  static const ZEP_COMB_CELL s_cell = {s_cell_opening, s_inputs, std::size(s_inputs), true};
  zep_build_comb_cell(this, atom, original_oterm, original_visitor_wex_edge, s_cell);
}

// No DB_ASYNCH_LOAD preset in this family.
void ZEP_MERLOKII_VISITOR::visit_merlokii_ff(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_register_cell(this, atom, original_oterm, original_visitor_wex_edge, s_cell_opening, false);
}

void ZEP_MERLOKII_VISITOR::visit_merlokii_two_input_comb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  static const int32_t s_inputs[] = {381, 382};
  static const ZEP_COMB_CELL s_cell = {s_cell_opening, s_inputs, std::size(s_inputs), false};
  zep_build_comb_cell(this, atom, original_oterm, original_visitor_wex_edge, s_cell);
}

// Runs the same shared body with the same opening as visit_merlokii_source_323, so a change in
// that body reaches both atom types.
void ZEP_MERLOKII_VISITOR::visit_merlokii_source_322(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_source_only_atom(this, atom, original_oterm, original_visitor_wex_edge, s_source_opening);
}

void ZEP_MERLOKII_VISITOR::visit_merlokii_source_323(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_source_only_atom(this, atom, original_oterm, original_visitor_wex_edge, s_source_opening);
}

// ======== Shared handlers ========

void ZEP_MERLOKII_VISITOR::visit_merlokii_ec(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  // Nothing is built or checked at this level. The waiting edge goes along unchanged, so its
  // hand-over is left to the shared handler, as it is for the JTAG atom below.
  forward_to_ec_ram(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_MERLOKII_VISITOR::visit_merlokii_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  forward_to_jtag_ela(atom, original_oterm, original_visitor_wex_edge);
}

// The enable path as the enable mode parameter (42) says.
void ZEP_MERLOKII_VISITOR::visit_merlokii_clkctrl(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_clock_control(this, atom, original_oterm, original_visitor_wex_edge, ZEP_CLKCTRL_ENABLE_BY_MODE_PARAMETER);
}

// ======== IO ========

void ZEP_MERLOKII_VISITOR::visit_merlokii_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* io_oterm = original_oterm;
  if (zep_open_io_visit(this, atom, io_oterm, original_visitor_wex_edge, false)) {
    RBQ_NODE* io = zep_create_io_pad_node(this, atom, io_oterm, ZEP_IO_PAD_REQUIRED);
    // The direction flags are read from the pad node, so that node has to be created first. The
    // two tests are independent: a bidirectional pad carries both flags and gets both sides built
    // on the same node.
    if (io->test_flag(ZEP_FLAG_IO_IN)) build_merlokii_io_input_side(atom, io);
    if (io->test_flag(ZEP_FLAG_IO_OUT)) {
      const GNR_ATOM_IO_NODE* modes = atom->cast_to_atom_type_T<GNR_ATOM_MERLOKII_IO>();
      ZEP_CHECK(modes != NULL, "gnr_node != NULL");
      zep_build_io_output_side(this, atom, modes, io, false);
    }
  }

  // Runs whether or not the opening asked for a build, so a waiting edge that reaches a pad built
  // by an earlier visit is still handed over.
  zep_hand_over_io_edge(this, atom, io_oterm, original_visitor_wex_edge);
}

// Builds up to three outputs that the pad can feed: the sneak pad output, the combinational output
// and the input register. An output that is not connected gets no node. The atom must have its pad
// output at index 0, since the pad's name is read at once for the comparisons below.
void ZEP_MERLOKII_VISITOR::build_merlokii_io_input_side(GNR_ATOM_NODE* atom, RBQ_NODE* io) {
  GNR_ATOM_OTERM* pad_oterm = atom->get_output_term_by_type(ZEP_IO_PAD, 0);
  MZO_INSTANCE_NAME* pad_name = pad_oterm->get_instance_name();

  // The sneak pad output and the combinational output, named after the pad when they have its name.
  GNR_ATOM_OTERM* sneak_pad_out_oterm = atom->get_output_term_by_type(ZEP_IO_SNEAK_PAD_OUT, 0);
  if (zep_is_connected(sneak_pad_out_oterm)) {
    ZEP_CHECK(!sneak_pad_out_oterm->is_registered(), "!sneak_pad_out_oterm->is_registered()");
    RBQ_NODE* sneak = get_or_create_comb_node_for_oterm(sneak_pad_out_oterm);
    // The comparison is between name pointers, so it holds when both terms share one name object.
    // The suffix then tells this node apart from the pad node, which would otherwise show the same
    // name.
    MZO_INSTANCE_NAME* name = sneak_pad_out_oterm->get_instance_name();
    if (name != nullptr && name == pad_name) sneak->create_synthesized_name(name, "lvdspadout", false, true);
    create_input_to_output_delay_edge(atom, io, sneak, ZEP_IO_PAD_IN, ZEP_IO_SNEAK_PAD_OUT);
  }

  GNR_ATOM_OTERM* comb_out_oterm = atom->get_output_term_by_type(DB_COMB_OUT, 0);
  if (zep_is_connected(comb_out_oterm)) {
    ZEP_CHECK(!comb_out_oterm->is_registered(), "!comb_out_oterm->is_registered()");
    RBQ_NODE* comb = get_or_create_comb_node_for_oterm(comb_out_oterm);
    MZO_INSTANCE_NAME* name = comb_out_oterm->get_instance_name();
    if (name != nullptr && name == pad_name) comb->create_synthesized_name(name, "combout", false, true);
    // The combinational output has one data source, chosen by the parameter. For the alternative
    // input the helper gets only the port type and index, while for the pad the source node is
    // already at hand and is passed in.
    if (read_bool(atom, ZEP_P_IO_ALTERNATIVE_INPUT)) {
      create_data_to_output_edge_and_visit(atom, comb, ZEP_IO_ALTERNATIVE_IN, DB_COMB_OUT, 0);
    } else {
      create_input_to_output_delay_edge(atom, io, comb, ZEP_IO_PAD_IN, DB_COMB_OUT);
    }
  }

  // The input register, fed from the pad or from the alternative input.
  GNR_ATOM_OTERM* reg_out_oterm = atom->get_output_term_by_type(DB_REG_OUT, 0);
  // The register is the last thing built here, so leaving early skips nothing else. A new output
  // path that does not depend on the register belongs above this line.
  if (!zep_is_connected(reg_out_oterm)) return;
  ZEP_CHECK(reg_out_oterm != NULL, "reg_out_oterm != NULL");
  ZEP_CHECK(reg_out_oterm->is_registered(), "reg_out_oterm->is_registered()");
  ZEP_CHECK(zep_is_connected(reg_out_oterm), "zep_is_connected(reg_out_oterm)");
  RBQ_NODE* in_reg = get_or_create_reg_node_for_oterm(reg_out_oterm, nullptr);
  set_cell_delay_on_fanout_edges(in_reg, ZEP_IO_INPUT_REG, DB_REG_OUT, atom, -1);
  // The same parameter selects the register's data source as for the combinational output, so both
  // outputs follow the same input path. The two tests have to stay in step.
  if (read_bool(atom, ZEP_P_IO_ALTERNATIVE_INPUT)) {
    create_edges_for_all_usages(atom, in_reg, ZEP_IO_ALTERNATIVE_IN, ZEP_IO_INPUT_REG, 0);
  } else {
    create_input_to_buried_delay_edge(atom, io, in_reg, ZEP_IO_PAD_IN, ZEP_IO_INPUT_REG);
  }
  set_register_micro_delays(ZEP_IO_INPUT_REG, in_reg, atom, false);
  // Clock, enable and the two clears apply whichever data source was chosen. The enable and input
  // 72 are data edges, timed against the clock like the register's data, while DB_ASYNCH-style
  // behaviour is left to the separate clear edge for DB_ARESET.
  create_clock_to_buried_edge(atom, in_reg, DB_IN_CLK, ZEP_IO_INPUT_REG, 0);
  create_data_to_buried_edge(atom, in_reg, ZEP_IO_IN_ENA, ZEP_IO_INPUT_REG, 0);
  create_clear_edge(atom, in_reg, DB_ARESET, ZEP_IO_INPUT_REG, 0);
  create_data_to_buried_edge(atom, in_reg, ZEP_IO_SCLR, ZEP_IO_INPUT_REG, 0);
}

// ======== Clock output ========

// A clock passed on with the atom's device delay plus its own fixed delay, written as the
// interconnect part of the clock edge: rewritten, not added again, in the update-only modes.
void ZEP_MERLOKII_VISITOR::visit_merlokii_clock_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                       RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* oterm = original_oterm;
  check_visit_entry(atom, oterm, s_cell_opening);
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), nullptr)) {
    RBQ_NODE* node = get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(oterm->get_any_usage_as() == ::DB_CLOCK_OUT, "oterm->get_any_usage_as() == ::DB_CLOCK_OUT");
    GNR_ATOM_ITERM* clk = atom->get_input_term_by_type(DB_CLOCK, 0);
    if (is_usable(clk)) {
      RBQ_EDGE* e = nullptr;
      // An update-only run reuses the edge of the earlier build, and a full build creates one and
      // wires it to the node. Creating an edge in an update would give the node a second clock
      // fanin.
      if (update_rbq_only()) {
        e = find_fanin_edge_for_iterm(node, clk, DB_CLOCK);
      } else {
        e = create_edge(DB_CLOCK);
        wire_edge_to_destination(e, node, ZEP_FANIN_CLOCK);
      }
      // In an update-only run this fails when the node has no clock edge from an earlier build,
      // since there is then nothing to rewrite.
      ZEP_CHECK(e != nullptr, "edge != 0");
      const GNR_ATOM_MERLOKII_CLOCK_OUTPUT* clock_output = atom->cast_to_atom_type_T<GNR_ATOM_MERLOKII_CLOCK_OUTPUT>();
      ZEP_CHECK(clock_output != NULL, "gnr_node != NULL");
      const int32_t v = clock_output->get_delay_value();
      RBQ_DELAY* delay = e->get_delay();
      {
        RBQ_DELAY_LOCK lock(delay);
        delay->set_delay_with_unateness(DB_CLOCK, DB_CLOCK_OUT, atom);
        // Clearing before adding makes the step repeatable: with a fixed delay of 120, a second
        // run leaves 120 and not 240. When the atom reports ZEP_ILLEGAL_DELAY, the interconnect
        // part stays cleared and the device delay stands alone.
        delay->clear_delay(RBQ_IC);
        if (v != ZEP_ILLEGAL_DELAY) delay->add_delay(RBQ_IC, v);
      }
      // The clock input is queued so that its driver can be visited and become the edge's source.
      // An update-only run works on an edge that is already wired, so it queues nothing.
      if (!update_rbq_only()) push_pending_iterm(clk, e, true);
    }
  }
  hand_over(m_netlist, oterm, original_visitor_wex_edge, "new_node != NULL", nullptr);
}

// ======== DSP blocks ========

// Product bit k (the visited term's index) depends on the A bits from gA to k - gB and the B bits
// from gB to k - gA, within the port widths, where gA and gB count the grounded low bits; below
// gA + gB the bit is constant.
void ZEP_MERLOKII_VISITOR::visit_merlokii_mac_mult(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* oterm = original_oterm;
  check_visit_entry(atom, oterm, s_mult_opening);
  // One visit builds one product bit, the visited term's, and the other bits wait for their own
  // visits. A bit that already has a node skips the build and goes on to the hand-over.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(oterm), oterm)) {
    ZEP_CHECK(oterm->get_any_usage_as() == ::DB_DATA_OUT, "otype == ::DB_DATA_OUT");
    // The product must leave the multiplier unregistered, because the node made next is
    // combinational. An output register is modelled in visit_merlokii_mac_out instead.
    ZEP_CHECK(!CUT_MAC_UTIL::is_output_port_registered(atom, ::DB_DATA_OUT),
              "!CUT_MAC_UTIL::is_output_port_registered(gnr_node, ::DB_DATA_OUT)");
    RBQ_NODE* node = get_or_create_comb_node_for_oterm(oterm);
    const uint16_t wa = static_cast<uint16_t>(CUT_MAC_UTIL::get_input_port_width(atom, DB_DATA_A));
    const uint16_t wb = static_cast<uint16_t>(CUT_MAC_UTIL::get_input_port_width(atom, DB_DATA_B));
    const uint16_t ga = count_grounded_low_bits(this, atom, DB_DATA_A, wa);
    const uint16_t gb = count_grounded_low_bits(this, atom, DB_DATA_B, wb);
    const uint32_t k = oterm->get_index();
    // With gA = 2 and gB = 1, bits 0 to 2 are constant and keep a node without fanin edges. The
    // test also protects the unsigned subtractions below, which would wrap around for a smaller k.
    if (k >= static_cast<uint32_t>(ga) + gb) {
      // These inputs affect the product as a whole, so every bit that is not constant depends on
      // them, whatever its index.
      for (const ZEP_MAC_CONTROL& c : s_mult_controls) {
        check_mac_input_port_width(atom, OUT(c.term_type), 0, BUR(c.buried_type), IN(c.input_type), 0, node,
                                   DB_DATA_OUT, ZEP_MAC_RESULT_REG);
      }
      // For k = 5, gA = 2, gB = 1 and 18-bit ports, end_a is min(5, 18) = 5, which gives A bits 2
      // to 4. A bit 4 times B bit 1, the lowest live B bit, lands exactly on product bit 5. For k
      // = 20 the port width is the limit, and the range is bits 2 to 17.
      const uint32_t end_a = std::min<uint32_t>(k - gb + 1, wa);
      for (uint32_t i = ga; i < end_a; ++i) {
        check_mac_input_port_width(atom, OUT(138), static_cast<int32_t>(i), BUR(0), DB_DATA_A, static_cast<int32_t>(i),
                                   node, DB_DATA_OUT, ZEP_NO_REGISTER);
      }
      // The mirror of the A range: in the same example end_b is min(5 - 2 + 1, 18) = 4, which
      // gives B bits 1 to 3. B bit 4 times A bit 2 would already land on bit 6.
      const uint32_t end_b = std::min<uint32_t>(k - ga + 1, wb);
      for (uint32_t j = gb; j < end_b; ++j) {
        check_mac_input_port_width(atom, OUT(139), static_cast<int32_t>(j), BUR(1), DB_DATA_B, static_cast<int32_t>(j),
                                   node, DB_DATA_OUT, ZEP_NO_REGISTER);
      }
    }
  }
  // Without a waiting edge there is nothing to hand over, and the checks named here are skipped
  // with it.
  if (original_visitor_wex_edge != nullptr) {
    hand_over(m_netlist, oterm, original_visitor_wex_edge, "new_node->get_oterm() == oterm",
              "new_node->get_oterm() == oterm");
  }
}

// Output bit k passes bit k of input A, through the output register when there is one.
void ZEP_MERLOKII_VISITOR::visit_merlokii_mac_out(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  GNR_ATOM_OTERM* mac_out_oterm = original_oterm;
  check_visit_entry(atom, mac_out_oterm, s_mac_out_opening);
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(mac_out_oterm), mac_out_oterm)) {
    ZEP_CHECK(mac_out_oterm->get_any_usage_as() == ::DB_DATA_OUT, "oterm_type == ::DB_DATA_OUT");
    RBQ_NODE* out = nullptr;
    // The output clocking decides the kind of node. Only a register gets micro delays, a cell
    // delay on its fanout and edges for clock, enable and clear; a combinational output has none
    // of these.
    if (CUT_MAC_UTIL::is_output_port_registered(atom, DB_DATA_OUT)) {
      out = get_or_create_reg_node_for_oterm(mac_out_oterm, nullptr);
      set_register_micro_delays(ZEP_MAC_RESULT_REG, out, atom, false);
      set_cell_delay_on_fanout_edges(out, ZEP_MAC_RESULT_REG, DB_DATA_OUT, atom, -1);
      create_clock_to_buried_edge(atom, out, DB_CLOCK, ZEP_MAC_RESULT_REG, 0);
      create_data_to_buried_edge(atom, out, DB_CLOCK_ENABLE, ZEP_MAC_RESULT_REG, 0);
      create_clear_edge(atom, out, DB_CLEAR, ZEP_MAC_RESULT_REG, 0);
    } else {
      out = get_or_create_comb_node_for_oterm(mac_out_oterm);
    }
    ZEP_CHECK(out != NULL, "out_node != NULL");
    // The data path is common to both kinds of node, so it comes after the branch. The output's
    // own index selects the bit of A: output bit 7 takes A bit 7.
    get_mac_output_dff_type(atom, out, DB_DATA_A, mac_out_oterm->get_index(), DB_DATA_OUT, ZEP_MAC_RESULT_REG);
  }
  if (original_visitor_wex_edge != nullptr) {
    hand_over(m_netlist, mac_out_oterm, original_visitor_wex_edge, "oterm_node != NULL",
              "oterm_node->get_oterm() == mac_out_oterm");
  }
}

// ======== PLL ========

void ZEP_MERLOKII_VISITOR::visit_merlokii_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  // A null atom gives a null PLL pointer instead of a call through null, so it ends in the same
  // check as a failed cast.
  GNR_ATOM_MERLOKII_PLL* pll = atom != nullptr ? atom->cast_to_atom_type_T<GNR_ATOM_MERLOKII_PLL>() : nullptr;
  ZEP_CHECK(pll != NULL, "gnr_node != 0");
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), nullptr)) {
    // The input clocks: the primary one, and the other one when it is usable.
    ZEP_PLL_CLOCK_INPUTS inputs;
    ZEP_MERLOKII_PLL_UTIL::get_primary_clock_and_iterm(pll, inputs.p, inputs.primary);
    // The PLL has clock inputs 0 and 1, so 1 - p is the other one: primary 0 gives second 1, and
    // primary 1 gives second 0.
    inputs.second = pll->get_input_term_by_type(DB_CLOCK, static_cast<uint16_t>(1 - inputs.p));
    inputs.second_used = is_usable(inputs.second);

    ZEP_NODE_VECTOR clock_nodes;
    // One visit makes nodes for all connected outputs of the PLL, not just the visited one,
    // because the clock outputs are built together after the loop.
    for (auto it = pll->begin_oterm(); it != pll->end_oterm(); ++it) {
      GNR_ATOM_OTERM* current_oterm = *it;
      ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
      if (!zep_is_connected(current_oterm)) continue;
      if (current_oterm->is_used_as(DB_CLOCK_OUT)) {
        clock_nodes.push_back(get_or_create_comb_node_for_oterm(current_oterm));
      } else if (current_oterm->is_used_as(OUT(258)) || current_oterm->is_used_as(OUT(259)) ||
                 current_oterm->is_used_as(OUT(13))) {
        // These outputs get a node but no fanin edge here, and they stay out of clock_nodes so
        // that they are given no clock.
        get_or_create_comb_node_for_oterm(current_oterm);
      } else if (current_oterm->is_used_as(OUT(348))) {
        // Output 348 is the one non-clock output with a modelled data path, which comes from input
        // 372.
        create_data_to_output_edge(pll, get_or_create_comb_node_for_oterm(current_oterm), IN(372), OUT(348), 0);
      } else {
        // A connected output of any other type is reported as an error, so a new PLL port needs a
        // branch of its own above.
        ZEP_OSK_ERROR("ERROR: Unsupported PLL output type %s",
                      pll->get_oport_type_name(current_oterm->get_any_usage_as()));
      }
    }
    const ZEP_PLL_CLOCK_RULES rules = {false, true, false};
    // Called after the loop because it takes the finished list of clock nodes together with both
    // input clocks. The list is empty when no clock output is connected.
    zep_build_pll_clock_outputs(this, pll, clock_nodes, inputs, rules);
  }
  zep_hand_over_pll_edge(this, pll, original_oterm, original_visitor_wex_edge);
}
