// Shared block handlers of the LVDS serializer blocks: the receiver (deserializer) with its
// parallel output registers, bit-slip register and capture register, and the transmitter
// (serializer) with its output register and parallel input register. Besides nodes and edges
// they leave auto-constraint records under the atom's id, clock records on the receiver's clock
// nodes and, once per timing netlist, the transmitter's channel-to-channel skew (TCCS).
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_kaldo_visitor.h"
#include "zep_lvds_steps.h"

namespace {

constexpr DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handlers

void ZEP_RECURSIVE_VISITOR::build_kaldo_lvds_rx(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  // A function-local static: it is constructed on the first call and then shared by every visitor,
  // while is_on() is asked again on each visit.
  static ZEP_ONCE_SWITCH s_use_generated_divfwdclk{"use_generated_divfwdclk_for_fpga", false};
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  ZEP_KALDO_GIVEN_SOURCE_RUNNER runner(delays);
  // The work sits in a free function that takes the runner as an argument, so the same sequence
  // can be run with another delay source than the device's.
  zep_run_kaldo_lvds_rx(frame, runner, s_use_generated_divfwdclk.is_on());
}

void ZEP_RECURSIVE_VISITOR::build_kaldo_lvds_tx(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  ZEP_KALDO_GIVEN_SOURCE_RUNNER runner(delays);
  zep_run_kaldo_lvds_tx(frame, runner);
}

// The steps run only if the frame agrees, but the hand-over follows in both cases, so a visit that
// builds nothing still completes.
void zep_run_kaldo_lvds_rx(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner, bool divided_clock_records) {
  if (frame.should_build_with_term()) {
    runner.run(frame, [divided_clock_records](ZEP_KALDO_STEPS& steps) { steps.lvds_rx(divided_clock_records); });
  }
  frame.hand_over();
}

void zep_run_kaldo_lvds_tx(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner) {
  if (frame.should_build_with_term()) runner.run(frame, [](ZEP_KALDO_STEPS& steps) { steps.lvds_tx(); });
  frame.hand_over();
}

// ---------------------------------------------------------------------------------------------
// The device source's clock of the transmitter's input register

void ZEP_KALDO_DELAY_SOURCE::clock_lvds_tx_input_register(GNR_ATOM_NODE* atom, RBQ_NODE* input_reg, RBQ_NODE*) {
  // The clock delay to the clock point 97 of the register, then its Tco and the arc from 97 to
  // the register on the non-inverting transitions.
  RBQ_EDGE* edge = create_clock_to_buried_edge(atom, input_reg, DB_CLOCK0, bur(ZEP_LVDS_TX_INPUT_CLOCK_POINT), 0);
  // Works on the edge made just above, so that edge has to come first. The output register that
  // lvds_tx passes in is left unnamed because this source has no use for it.
  zep_extend_lvds_tx_input_clock_delay(edge, atom, ZEP_LVDS_TX_INPUT_CLOCK_POINT, DB_INPUT_DFF,
                                       m_visitor.get_uses_new_vke());
}

// ---------------------------------------------------------------------------------------------
// Build steps

void ZEP_KALDO_STEPS::lvds_rx(bool divided_clock_records) {
  // One visit builds the whole receiver. The loop goes over all outputs of the atom, not only the
  // visited one; the bit-slip register follows if its output was found, and the capture register
  // comes last, whatever outputs are used.
  ZEP_RECURSIVE_VISITOR& visitor = v();
  ZEP_KALDO_RECORDS records(visitor, m_atom);
  // An update-only visit still goes through the nodes and edges below but leaves both kinds of
  // clock record alone.
  const bool update_only = visitor.update_rbq_only();
  const bool clock_records = cut_wuh_get_bool_data(m_atom, ZEP_LVDS_RX_CLOCK_RECORDS, false);
  RBQ_NODE* bit_slip_out = nullptr;
  for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    // Unconnected outputs get no node. For the bit-slip output this also means that its register
    // is left out further down.
    if (!zep_is_connected(oterm)) continue;
    const int32_t usage = oterm->get_any_usage_as();
    bool plain = false;
    // The loop has no early exit: plain ends up true if the usage equals any entry of the table.
    for (int32_t type : ZEP_LVDS_RX_PLAIN_OUTPUTS) plain |= usage == type;
    if (usage == DB_DATA_OUT) {
      // Each connected data output gets a register node of its own, clocked from DB_CLOCK0, with
      // the register's delays and the cell delay on its fanout edges.
      RBQ_NODE* reg = visitor.get_or_create_reg_node_for_oterm(oterm, nullptr);
      m_delays.set_register_micro_delays(DB_OUTPUT_DFF, reg, m_atom, false);
      m_delays.set_cell_delay_on_fanout_edges_of_term(reg, DB_OUTPUT_DFF, DB_DATA_OUT, m_atom, oterm);
      m_delays.create_clock_to_buried_edge(m_atom, reg, DB_CLOCK0, DB_OUTPUT_DFF, 0);
      // The auto-constraint record is left only when the atom's clock-record setting is off. For a
      // data width of 8 its last two values are 8 and 7.
      if (!clock_records) {
        const int n = zep_lvds_int_parameter(m_atom, ZEP_LVDS_DATA_WIDTH);
        records.add(ZEP_LVDS_OUTPUT_RECORD, static_cast<int32_t>(reg->get_id()), 0, n, n - 1);
      }
    } else if (plain) {
      visitor.get_or_create_comb_node_for_oterm(oterm);
    } else if (usage == ZEP_LVDS_BIT_SLIP_OUT) {
      // Only remembered here, because the register that drives it is built after the loop and
      // needs this node as the end of its edge.
      bit_slip_out = visitor.get_or_create_comb_node_for_oterm(oterm);
    } else if (usage == ZEP_LVDS_DIVFWDCLK_OUT) {
      RBQ_NODE* node = visitor.get_or_create_comb_node_for_oterm(oterm);
      // The arc from the clock input is made in any case. The clock record below is optional and
      // uses this edge as its input clock.
      RBQ_EDGE* edge = m_delays.create_clock_input_to_output_edge(
          m_atom, node, DB_CLOCK0, static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_LVDS_DIVFWDCLK_OUT), 0);
      if (!update_only && clock_records && divided_clock_records) {
        // The divided forwarded clock: the input clock's period, half a period late.
        RBQ_PLL_CLOCK_INFO info;
        info.add_in_clk_without_period(edge);
        info.m_atom_id = static_cast<int32_t>(m_atom->get_id());
        // 50/100 is a duty cycle of one half, the factors of 1 keep the period, and 180/360 shifts
        // by half of it. An input clock of 4 ns thus gives 4 ns, high for 2 ns and 2 ns late.
        info.duty_cycle = BIG_FRACTION(50, 100);
        info.multiply_period_by = 1;
        info.divide_period_by = 1;
        info.clock_flag = 0;
        info.phase_shift = BIG_FRACTION(180, 360);
        visitor.set_pll_clock_info(node, info);
      }
    } else {
      fail_formatted("ERROR: Unsupported LVDS_RX output type %s", usage);
    }
  }

  // The bit-slip register, when its output is used.
  if (bit_slip_out) {
    GNR_ATOM_OTERM* bit_slip_oterm = oterm_of(DB_OBSERVABLE_OUT, ZEP_LVDS_BIT_SLIP_DFF);
    check(bit_slip_oterm != NULL, "Cannot find observable oterm for LVDS_RX BIT_SLIP_DFF");
    RBQ_NODE* bit_slip = visitor.get_or_create_reg_node_for_oterm(bit_slip_oterm, nullptr);
    m_delays.set_register_micro_delays(bur(ZEP_LVDS_BIT_SLIP_DFF), bit_slip, m_atom, false);
    m_delays.create_clock_to_buried_edge(m_atom, bit_slip, DB_CLOCK0, bur(ZEP_LVDS_BIT_SLIP_DFF), 0);
    m_delays.create_clear_edge(m_atom, bit_slip, DB_BIT_SLIP_RESET, bur(ZEP_LVDS_BIT_SLIP_DFF), 0);
    // Ties the register to the output node kept from the loop; without this arc the output would
    // have no driver inside the block.
    m_delays.create_buried_to_output_delay_edge(m_atom, bit_slip, bit_slip_out, bur(ZEP_LVDS_BIT_SLIP_DFF),
                                                static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_LVDS_BIT_SLIP_OUT),
                                                DB_MAX_INPUT_PORT_TYPE);
  }

  // The capture register that samples the serial input.
  const bool positive_edge = bool_parameter(ZEP_LVDS_RX_POS_CAPTURE);
  GNR_ATOM_OTERM* capture_oterm = oterm_of(DB_OBSERVABLE_OUT, ZEP_LVDS_CAPTURE_OBSERVABLE);
  check(capture_oterm != NULL, "Cannot find observable oterm for LVDS_RX input reg");
  RBQ_NODE* capture = visitor.get_or_create_reg_node_for_oterm(capture_oterm, nullptr);
  int32_t buried_type;
  // The parameter selects the capture edge. The type chosen here is used for the register's
  // delays, its data edge and its clock edge alike, so the three stay consistent. Only the
  // negative-edge variant carries the inverted-clock flag.
  if (positive_edge) {
    buried_type = ZEP_LVDS_POS_CAPTURE_DFF;
    capture->create_synthesized_name(m_atom->get_instance_name(), "POS_CAP_DFF", false, false);
  } else {
    capture->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    buried_type = ZEP_LVDS_NEG_CAPTURE_DFF;
    capture->create_synthesized_name(m_atom->get_instance_name(), "NEG_CAP_DFF", false, false);
  }
  m_delays.set_register_micro_delays(bur(buried_type), capture, m_atom, false);
  m_delays.create_data_to_buried_edge(m_atom, capture, static_cast<DB_INPUT_PORT_TYPE>(ZEP_LVDS_DATA_IN),
                                      bur(buried_type), 0);
  // Has to precede the clock record below, which finds the clock node by reading the register's
  // fanin edges.
  m_delays.create_register_clock_edge(m_atom, capture, DB_CLOCK0, bur(buried_type), 0);

  // The capture clock record, on the source of the register's first synchronous fanin edge when
  // that edge has one already.
  if (!update_only && clock_records) {
    RBQ_NETLIST* netlist = visitor.get_netlist();
    const RBQ_NODE* reader = capture;
    // A register or latch is searched through its synchronous edges, any other node through all
    // its fanin edges. An empty group leaves no record.
    const RBQ_FANIN_EDGE_GROUP& group = reader->is_reg_or_latch() ? *reader->get_synch_edges() : reader->get_fanin_edges();
    if (group.begin() != group.end()) {
      const RBQ_EDGE* first = netlist->get_edge_by_id(*group.begin());
      // The lookup by id may give no edge, and source is then null, in which case the record is
      // not stored.
      RBQ_NODE* source = first ? netlist->get_node_by_id(first->get_src_node_id()) : nullptr;
      RBQ_PLL_CLOCK_INFO info;
      info.add_in_clk_period(nullptr, 0, BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
      if (source) {
        info.serdes_data_width = cut_wuh_get_int_data(m_atom, ZEP_LVDS_DATA_WIDTH, 0);
        info.serdes_flag = 1;
        info.serdes_kind = ZEP_LVDS_SERDES_KIND;
        visitor.set_pll_clock_info(source, info);
      }
    }
  }
  capture->set_flag(ZEP_LVDS_CAPTURE_FLAG);
  // Set after set_register_micro_delays, so the atom's own capture value is the setup time that
  // stands, whatever the general call put there.
  capture->set_micro_delay(RBQ_TSU, m_atom->get_timing_value(ZEP_LVDS_RX_CAPTURE_TSU));
  // The capture register receives data, so its id goes in the second id place with 0 in the first.
  // The registers that drive outputs are recorded the other way round.
  records.add(ZEP_LVDS_REGISTER_RECORD, 0, static_cast<int32_t>(capture->get_id()));
}

void ZEP_KALDO_STEPS::lvds_tx() {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  ZEP_KALDO_RECORDS records(visitor, m_atom);
  // The netlist's channel-to-channel skew: the first transmitter's constant.
  zep_record_lvds_tccs(visitor.get_netlist(), m_atom, true);
  // The skew above is recorded before any of the returns below, so a visit through a plain or
  // unsupported output leaves it too.
  const int32_t usage = m_oterm->get_any_usage_as();
  // These outputs get a bare node: no arc, no register and no record.
  if (usage == ZEP_LVDS_TX_PLAIN_OUTPUTS[0] || usage == ZEP_LVDS_TX_PLAIN_OUTPUTS[1]) {
    visitor.get_or_create_comb_node_for_oterm(m_oterm);
    return;
  }
  if (usage != DB_DATA_OUT) {
    // Printed only: the hand-over follows.
    const std::string text = zep_format("ERROR: Unsupported LVDS_TX output type %s",
                                        m_atom->get_oport_type_name(static_cast<DB_OUTPUT_PORT_TYPE>(usage)));
    zep_debug("%s", text.c_str());
    return;
  }

  RBQ_NODE* output_node;
  // With bypass on, the output is a combinational node with an arc straight from DB_CLOCK0.
  // Neither the output register nor the parallel input register is built, and no input record is
  // left.
  if (bool_parameter(ZEP_LVDS_TX_BYPASS)) {
    output_node = visitor.get_or_create_comb_node_for_oterm(m_oterm);
    data_out(output_node, DB_CLOCK0, DB_DATA_OUT);
  } else {
    output_node = visitor.get_or_create_reg_node_for_oterm(m_oterm, nullptr);
    const bool inverted = bool_parameter(ZEP_LVDS_TX_INVERTED_OUTPUT);
    // An inverted output uses DB_OUTPUT_DFF and a clock marked as inverted, a normal one
    // DB_SHIFT_DFF. The delays, the clock edge and the fanout delays must all use the same type.
    const DB_BURIED_PORT_TYPE output_type = inverted ? DB_OUTPUT_DFF : DB_SHIFT_DFF;
    m_delays.set_register_micro_delays(output_type, output_node, m_atom, false);
    m_delays.create_clock_to_buried_edge(m_atom, output_node, DB_CLOCK0, output_type, 0);
    if (inverted) output_node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    m_delays.set_cell_delay_on_fanout_edges(output_node, output_type, DB_DATA_OUT, m_atom, -1);

    // The input register that takes the parallel data.
    GNR_ATOM_OTERM* input_oterm = oterm_of(DB_OBSERVABLE_OUT, DB_INPUT_DFF);
    check(input_oterm != NULL, "Cannot get observable oterm for LVDS_TX INPUT_DFF");
    RBQ_NODE* input_reg = visitor.get_or_create_reg_node_for_oterm(input_oterm, nullptr);
    m_delays.set_register_micro_delays(DB_INPUT_DFF, input_reg, m_atom, false);
    // Left to the delay source, because the way this register is clocked depends on it. The output
    // node is passed along for a source that derives the clock from it, so it has to be built
    // first.
    m_delays.clock_lvds_tx_input_register(m_atom, input_reg, output_node);
    const int n = zep_lvds_int_parameter(m_atom, ZEP_LVDS_DATA_WIDTH);
    records.add(ZEP_LVDS_INPUT_RECORD, 0, static_cast<int32_t>(input_reg->get_id()), n - 1, n - 1);
    // One register node stands for the whole parallel word: a width of 8 gives eight edges,
    // indexes 0 to 7, all into input_reg. The record above then holds 7 and 7.
    for (int index = 0; index < n; ++index) data(input_reg, ZEP_LVDS_DATA_IN, DB_INPUT_DFF, index);
  }
  output_node->set_flag(ZEP_LVDS_TX_OUTPUT_FLAG);
  // False for the combinational node of the bypass, which therefore gets the output flag but no
  // register record.
  if (output_node->is_reg_or_latch()) {
    records.add(ZEP_LVDS_REGISTER_RECORD, static_cast<int32_t>(output_node->get_id()), 0);
  }
  // Independent of the bypass choice, so either kind of output node can be marked as a clock
  // output.
  if (bool_parameter(ZEP_LVDS_TX_CLOCK_OUTPUT)) output_node->set_flag(ZEP_LVDS_TX_CLOCK_OUTPUT_FLAG);
}
