// The Virn visitor's IO buffers and pad, pseudo-differential output, DDIO output blocks, clock
// control and DSP output stage. The buffers, pad and DDIO blocks run the Kaldo IO steps with the
// Virn delay source's differences; clock control and the DSP output stage are the family's own.
#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_virn_visitor.h"

namespace {

// Builds the timing nodes and edges behind one output term of a Virn atom. Each visit except the
// plain buffer's opens a frame over the atom, the term and the edge it was reached by. The simple
// blocks then let the frame run a fixed Kaldo description with the Virn delay source, while the
// others check the term, build what is needed and hand over last. The clock control adds its
// enable path, chosen by register mode, before the clock and select edges that share its output
// node. The DSP stage builds a register or a combinational node before its data side is completed.
constexpr DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// The clock control's enable registers: buried type 28, captured on the falling edge.
constexpr DB_BURIED_PORT_TYPE ZEP_VIRN_CLKCTRL_ENA_DFF = bur(28);
// The clock-buffer register mode (enumerated parameter 42).
constexpr unsigned ZEP_VIRN_CLKCTRL_REGISTER_MODE = 42;
// The clock control's jitter kind on its clock output.
constexpr int32_t ZEP_VIRN_CLKCTRL_JITTER = 12;

// The clock control's enable register of an observable term: buried type 28, falling edge.
RBQ_NODE* clkctrl_enable_register(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  RBQ_NODE* reg = v.get_or_create_reg_node_for_oterm(oterm, nullptr);
  v.set_register_micro_delays(ZEP_VIRN_CLKCTRL_ENA_DFF, reg, atom, false);
  // The calls that later create the clock edges pass nothing about inversion, so the falling-edge
  // capture is recorded on the node here.
  reg->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  return reg;
}

// The clocks of the enable registers: the four input clocks, then the two clock selects. Mode 2
// clocks both registers from each input clock in turn, then each from both selects.
void clock_enable_registers(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, std::initializer_list<RBQ_NODE*> regs) {
  // One register gets 4 edges from this loop and 2 from the next, 6 in all; the two registers of
  // mode 2 get 12. The clock index is the outer loop here and the inner one below, which fixes the
  // order in which the edges are created.
  for (int index = 0; index < 4; ++index) {
    for (RBQ_NODE* reg : regs) v.create_clock_to_buried_edge(atom, reg, DB_IN_CLK, ZEP_VIRN_CLKCTRL_ENA_DFF, index);
  }
  for (RBQ_NODE* reg : regs) {
    for (int index = 0; index < 2; ++index) {
      v.create_clock_to_buried_edge(atom, reg, DB_CLOCK_SELECT, ZEP_VIRN_CLKCTRL_ENA_DFF, index);
    }
  }
}

// The enable of the clock control by its register mode, into the clock output node N.
void build_clkctrl_enable(ZEP_KALDO_FRAME& frame, RBQ_NODE* clock_out) {
  ZEP_RECURSIVE_VISITOR& v = frame.visitor();
  GNR_ATOM_NODE* atom = frame.atom();
  // The found flag is not asked: a block without the parameter is in mode 0.
  NRV_ENUM_TYPE<GNR_CLKBUF_REGISTER_MODE_ENUM> mode;
  // With no current interface the lookup is skipped and the mode keeps its constructed value, so
  // the switch below still has something to select on.
  if (const WUH_INTERFACE* wuh = wuh_current_interface()) {
    wuh->get_enum_data(atom, ZEP_VIRN_CLKCTRL_REGISTER_MODE, &mode);
  }
  // The mode equals the number of registers the enable passes: 0 is combinational, 1 has a single
  // register, 2 has two in series. Any other value ends in the failing check of the default case.
  switch (mode.get_u32()) {
    case 0: {
      GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, 0);
      frame.check(oterm != NULL, "oterm != NULL");
      RBQ_NODE* enable = v.get_or_create_io_node(oterm);
      enable->set_flag(RBQ_NODE_FLAG_IO_OUT);
      // The enable path ends at the observable output's own node, which is why that node is marked
      // as an output. Nothing is attached to clock_out in this mode.
      v.create_data_to_output_edge_and_visit(atom, enable, DB_CLOCK_ENABLE, DB_CLOCK_OUT, 0);
      break;
    }
    case 1: {
      GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, 0);
      frame.check(oterm != NULL, "oterm != NULL");
      RBQ_NODE* reg = clkctrl_enable_register(v, atom, oterm);
      // The path is clock enable, register, clock output. A register-to-output delay belongs to no
      // input port, hence the maximum port type as the last argument.
      RBQ_EDGE* gate = v.create_buried_to_output_delay_edge(atom, reg, clock_out, ZEP_VIRN_CLKCTRL_ENA_DFF,
                                                            DB_CLOCK_OUT, DB_MAX_INPUT_PORT_TYPE);
      // Creating the edge can yield none, so the flag is set only on an edge that exists.
      if (gate) gate->set_flag(RBQ_EDGE_FLAG_USER_OPTION);
      v.create_data_to_buried_edge(atom, reg, DB_CLOCK_ENABLE, ZEP_VIRN_CLKCTRL_ENA_DFF, 0);
      clock_enable_registers(v, atom, {reg});
      break;
    }
    case 2: {
      GNR_ATOM_OTERM* ena1 = atom->get_output_term_by_type(DB_OBSERVABLE_OUT, 0);
      frame.check(ena1 != NULL, "observable_ena1_oterm != NULL");
      RBQ_NODE* reg1 = clkctrl_enable_register(v, atom, ena1);
      RBQ_NODE* reg2 = clkctrl_enable_register(v, atom, atom->get_output_term_by_type(DB_OBSERVABLE_OUT, 1));
      // The second register gates the clock output, so the order is clock enable, reg1, reg2,
      // clock output. Swapping the two registers here would let the enable reach the output after
      // one stage.
      RBQ_EDGE* gate = v.create_buried_to_output_delay_edge(atom, reg2, clock_out, ZEP_VIRN_CLKCTRL_ENA_DFF,
                                                            DB_CLOCK_OUT, DB_MAX_INPUT_PORT_TYPE);
      if (gate) gate->set_flag(RBQ_EDGE_FLAG_USER_OPTION);
      v.create_buried_to_buried_delay_edge(atom, reg1, reg2, ZEP_VIRN_CLKCTRL_ENA_DFF, ZEP_VIRN_CLKCTRL_ENA_DFF,
                                           DB_MAX_INPUT_PORT_TYPE);
      // Only the first register takes the enable pin; the second gets its data from the
      // register-to-register edge above.
      v.create_data_to_buried_edge(atom, reg1, DB_CLOCK_ENABLE, ZEP_VIRN_CLKCTRL_ENA_DFF, 0);
      clock_enable_registers(v, atom, {reg1, reg2});
      break;
    }
    default:
      frame.check(false, "Unknown CLKCTRL enable mode");
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// IO buffers and pad

void ZEP_VIRN_VISITOR::visit_virn_io_ibuf(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  // The delay source wraps this visitor and is what makes the shared Kaldo steps use Virn delays;
  // the step description itself is not changed.
  ZEP_VIRN_DEVICE_DELAYS delays(*this);
  frame.run(ZEP_KALDO_IO_IBUF_FRAME, delays);
}

// A buffer atom is built exactly like an input buffer. No frame is opened here, because the
// forwarded call opens one for the same visit.
void ZEP_VIRN_VISITOR::visit_virn_buffer(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  visit_virn_io_ibuf(gnr_node, original_oterm, original_visitor_wex_edge);
}

void ZEP_VIRN_VISITOR::visit_virn_io_obuf(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_VIRN_DEVICE_DELAYS delays(*this);
  frame.run(ZEP_KALDO_IO_OBUF_FRAME, delays);
}

void ZEP_VIRN_VISITOR::visit_virn_io_pad(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  // The term's usage is checked before the pad's timing is considered, so a wrong term is reported
  // even for a pad that gets no node.
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_PAD_OUT}, "original_oterm->get_any_usage_as() == ::DB_PAD_OUT");
  ZEP_VIRN_DEVICE_DELAYS delays(*this);
  ZEP_KALDO_STEPS steps(delays, gnr_node, original_oterm);
  // The reserved type is read before the build question; a pad that is not timed gets no node.
  if (steps.io_pad_is_timed() && frame.should_build()) steps.io_pad();
  // Runs for an untimed pad as well, where this visit has made no node to hand over.
  frame.hand_over_silent();
}

void ZEP_VIRN_VISITOR::visit_virn_pseudo_diff_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  // Either polarity is accepted, and both go through the same step, which receives the term
  // itself.
  frame.check_entry(ZEP_KALDO_CHECKS_B, {::DB_BUFFER_OUT, ::DB_BUFFER_OUTN},
                    "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT || "
                    "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUTN");
  ZEP_VIRN_DEVICE_DELAYS delays(*this);
  // Unlike the pad, this method does not ask the frame whether to build before running the step.
  ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).pseudo_diff_buffer();
  frame.hand_over();
}

// ---------------------------------------------------------------------------------------------
// DDIO output blocks

void ZEP_VIRN_VISITOR::visit_virn_ddio_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_VIRN_DEVICE_DELAYS delays(*this);
  frame.run(ZEP_KALDO_DDIO_OUT_FRAME, delays);
}

// Differs from the DDIO data output only in the description the frame runs; the delay source is
// the same.
void ZEP_VIRN_VISITOR::visit_virn_ddio_oe(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_VIRN_DEVICE_DELAYS delays(*this);
  frame.run(ZEP_KALDO_DDIO_OE_FRAME, delays);
}

// ---------------------------------------------------------------------------------------------
// Clock control

void ZEP_VIRN_VISITOR::visit_virn_clkctrl(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.check(original_oterm->get_any_usage_as() == DB_CLOCK_OUT, "otype == ::DB_CLOCK_OUT");
  if (frame.should_build()) {
    RBQ_NODE* clock_out = get_or_create_comb_node_for_oterm(original_oterm);
    GNR_ATOM_ITERM* enable = gnr_node->get_input_term_by_type(DB_CLOCK_ENABLE, 0);
    // The null test comes first because the atom may have no enable term. A missing or unconnected
    // enable gives false, so no enable path is built, but the clock edges below still are and the
    // clock runs ungated.
    const bool enable_connected = enable != nullptr && zep_is_connected(enable);
    // A connected enable also needs a source term, since the enable path starts from one. This
    // happens before the ground test, so an enable that has a source and counts as ground gets its
    // enable path but no clock edges.
    if (enable_connected && enable->get_source() != nullptr) build_clkctrl_enable(frame, clock_out);
    // An enable tied to ground stops the clock: no clock reaches the output.
    if (!(enable_connected && enable->is_logical_gnd())) {
      for (int index = 0; index < 4; ++index) {
        create_data_to_output_edge(gnr_node, clock_out, DB_IN_CLK, DB_CLOCK_OUT, index);
      }
      for (int index = 0; index < 2; ++index) {
        // The select edges, unlike the four clock edges, are created with a visit of their source
        // and take the user's edge options.
        apply_user_edge_options(
            create_data_to_output_edge_and_visit(gnr_node, clock_out, DB_CLOCK_SELECT, DB_CLOCK_OUT, index));
      }
    }
    // Jitter is attached even when the grounded enable has left the output without clock edges.
    insert_oterm_jitter_for_node(clock_out, original_oterm, ZEP_VIRN_CLKCTRL_JITTER);
  }
  // Stands outside the build block, so the node is also required when this visit built nothing and
  // must then exist already.
  frame.hand_over_required("clock_out != NULL");
}

// ---------------------------------------------------------------------------------------------
// DSP output stage

void ZEP_VIRN_VISITOR::visit_virn_mac_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                          RBQ_EDGE* original_visitor_wex_edge) {
  // Pairs each thing that must be given with the text reported when it is missing, and takes the
  // place of the entry check used by the other visits.
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_ATOM, "gnr_node != 0"},
                                                   {ZEP_GIVEN_TERM, "mac_out_oterm != 0"},
                                                   {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
                                                  ZEP_BUILT_UNLESS_SHOULD_BUILD};
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_opening(s_opening);
  if (frame.should_build_with_term()) {
    frame.check(original_oterm->get_any_usage_as() == DB_DATA_OUT, "oterm_type == ::DB_DATA_OUT");
    RBQ_NODE* out_node = nullptr;
    // The atom's configuration, not the term, decides whether the output is a register or a
    // combinational node.
    const bool registered = CUT_MAC_UTIL::is_output_port_registered(gnr_node, DB_DATA_OUT);
    if (registered) {
      out_node = get_or_create_reg_node_for_oterm(original_oterm, nullptr);
      frame.check(out_node != NULL, "out_node != NULL");
      // The register's own delays are set first, then the cell delay on its fanout edges, then the
      // clock, enable and clear edges into it. The combinational branch needs none of these.
      set_register_micro_delays(DB_OUTPUT_DFF, out_node, gnr_node, false);
      set_cell_delay_on_fanout_edges(out_node, DB_OUTPUT_DFF, DB_DATA_OUT, gnr_node, -1);
      create_clock_to_buried_edge(gnr_node, out_node, DB_CLOCK, DB_OUTPUT_DFF, 0);
      create_data_to_buried_edge(gnr_node, out_node, DB_CLOCK_ENABLE, DB_OUTPUT_DFF, 0);
      create_clear_edge(gnr_node, out_node, DB_CLEAR, DB_OUTPUT_DFF, 0);
    } else {
      out_node = get_or_create_comb_node_for_oterm(original_oterm);
      frame.check(out_node != NULL, "out_node != NULL");
    }
    // Runs for both kinds of output, so the node must exist by now. The term's index is passed
    // along so that the data side is worked out for this one output bit.
    get_mac_output_dff_type(gnr_node, out_node, DB_DATA_A, original_oterm->get_index(), DB_DATA_OUT, DB_OUTPUT_DFF);
  }
  // Besides requiring a node, this names a second condition: the node must belong to the visited
  // term.
  frame.hand_over_required("oterm_node != NULL", "oterm_node->get_oterm() == mac_out_oterm");
}
