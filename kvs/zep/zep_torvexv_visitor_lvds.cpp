// The LVDS serializer blocks of the TorvexV family: the receiver (deserializer, atom type 223)
// with its parallel output registers, bit-slip register and capture register, and the transmitter
// (serializer, 224) with its output register and parallel input register. Each has a hand-written
// build and, where the atom timing manager models the atom, a post-process that finds the
// registers the model-arc flow built by name. Both leave auto-constraint records (multicycles and
// false paths) under the atom's id; the receiver's clock-constraint hook puts the fast clock's
// description on its clock input, and the first transmitter records the netlist's TCCS.
#include <iterator>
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
#include "zep_lvds_steps.h"
#include "zep_torvexv_build_steps.h"
#include "zep_torvexv_visitor.h"

namespace {

// The receiver's fast clock and alternative serial input; the transmitter's TCCS, the Tco id of
// its clock point, the fixed delay of the alternative input.
constexpr int32_t ZEP_LVDS_FAST_CLOCK = 227;
constexpr int32_t ZEP_LVDS_ALT_DATA_IN = 225;
constexpr unsigned ZEP_LVDS_RX_KEEP_CAPTURE = 36;  // bool: model-arc capture register left alone
constexpr int32_t ZEP_LVDS_TX_TCCS = 575;
constexpr int32_t ZEP_TCO = 7;
constexpr int32_t ZEP_LVDS_ALT_DATA_DELAY = 300;  // ps

// Scans a half-open range, so an empty table gives false. The callers pass std::begin and std::end
// of the constant usage tables.
bool one_of(int32_t usage, const int32_t* begin, const int32_t* end) {
  for (const int32_t* p = begin; p != end; ++p)
    if (*p == usage) return true;
  return false;
}

// Records name nodes by 32-bit id. Where a record has no node for one of its two slots, the
// callers in this file pass 0 instead.
int32_t id_of(const RBQ_NODE* node) { return static_cast<int32_t>(node->get_id()); }

// The receiver's nodes for its connected outputs; the bit-slip output's node, if any.
RBQ_NODE* build_rx_outputs(ZEP_TORVEXV_BUILD_STEPS& s, ZEP_KALDO_RECORDS& records, int32_t clock, bool fast_clocked) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  RBQ_NODE* bit_slip_out = nullptr;
  // Each connected output gets its node according to its usage. Only the bit-slip node is
  // returned, because build_rx takes a non-null result as the sign that the bit-slip register must
  // be built as well.
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm)) continue;
    const int32_t usage = oterm->get_any_usage_as();
    if (usage == DB_DATA_OUT) {
      RBQ_NODE* reg = s.reg(oterm);
      s.register_timing(reg, DB_OUTPUT_DFF, DB_DATA_OUT);
      s.clock(reg, clock, DB_OUTPUT_DFF);
      // The last two values are the data width and one less, so a width of 8 records 8 and 7. A
      // receiver with the clock-records parameter set gets no such record, and
      // postprocess_torvexv_lvds_rx makes the same choice.
      if (!fast_clocked) {
        const int j = zep_lvds_int_parameter(atom, ZEP_LVDS_DATA_WIDTH);
        records.add(ZEP_LVDS_OUTPUT_RECORD, id_of(reg), 0, j, j - 1);
      }
    } else if (one_of(usage, std::begin(ZEP_LVDS_RX_PLAIN_OUTPUTS), std::end(ZEP_LVDS_RX_PLAIN_OUTPUTS))) {
      s.comb(oterm);
    } else if (usage == ZEP_LVDS_BIT_SLIP_OUT) {
      bit_slip_out = s.comb(oterm);
    } else if (usage == ZEP_LVDS_DIVFWDCLK_OUT) {
      // This output is timed from the same clock input that clocks the data registers, so its path
      // starts at the clock pin and not at a register.
      RBQ_NODE* node = s.comb(oterm);
      v.create_clock_input_to_output_edge(atom, node, s.in(clock), static_cast<DB_OUTPUT_PORT_TYPE>(usage), 0);
    } else {
      const std::string text = zep_format("ERROR: Unsupported LVDS_RX output type %s",
                                          atom->get_oport_type_name(static_cast<DB_OUTPUT_PORT_TYPE>(usage)));
      zep_debug("%s", text.c_str());
      ZEP_INTERNAL_ERROR(text.c_str());
    }
  }
  return bit_slip_out;
}

// Needs the combinational node that build_rx_outputs returned, since the last step joins the new
// register to it. The register is clocked from DB_CLOCK0 even when the data and capture registers
// run on the fast clock.
void build_rx_bit_slip_register(ZEP_TORVEXV_BUILD_STEPS& s, RBQ_NODE* bit_slip_out) {
  GNR_ATOM_OTERM* oterm = s.oterm(DB_OBSERVABLE_OUT, ZEP_LVDS_BIT_SLIP_DFF);
  ZEP_CHECK(oterm != NULL, "Cannot find observable oterm for LVDS_RX BIT_SLIP_DFF");
  RBQ_NODE* bit_slip = s.reg(oterm);
  s.register_timing(bit_slip, ZEP_LVDS_BIT_SLIP_DFF);
  s.clock(bit_slip, DB_CLOCK0, ZEP_LVDS_BIT_SLIP_DFF);
  s.clear(bit_slip, DB_BIT_SLIP_RESET, ZEP_LVDS_BIT_SLIP_DFF);
  s.visitor().create_buried_to_output_delay_edge(s.atom(), bit_slip, bit_slip_out, s.bur(ZEP_LVDS_BIT_SLIP_DFF),
                                                 static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_LVDS_BIT_SLIP_OUT),
                                                 DB_MAX_INPUT_PORT_TYPE);
}

// The capture register that samples the serial input, named after its clock edge.
RBQ_NODE* build_rx_capture_register(ZEP_TORVEXV_BUILD_STEPS& s, int32_t clock) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  GNR_ATOM_OTERM* oterm = s.oterm(DB_OBSERVABLE_OUT, ZEP_LVDS_CAPTURE_OBSERVABLE);
  ZEP_CHECK(oterm != NULL, "Cannot find observable oterm for LVDS_RX input reg");
  RBQ_NODE* capture = s.reg(oterm);
  // One parameter picks the sampling edge, and the buried register type, the name suffix and the
  // inverted-clock flag must all follow it. Changing one of them alone would leave the timing, the
  // edges and the name describing different registers.
  const bool rising = zep_lvds_bool_parameter(atom, ZEP_LVDS_RX_POS_CAPTURE);
  const int32_t buried = rising ? ZEP_LVDS_POS_CAPTURE_DFF : ZEP_LVDS_NEG_CAPTURE_DFF;
  capture->create_synthesized_name(atom->get_instance_name(), rising ? "POS_CAP_DFF" : "NEG_CAP_DFF", false, false);
  if (!rising) capture->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  s.register_timing(capture, buried);
  // The serial input wins when both are connected. The alternative input gets the fixed 300 ps
  // delay in place of an atom arc and does not set the capture flag. With neither connected the
  // register has a clock edge but no data edge.
  if (zep_is_connected(s.iterm(ZEP_LVDS_DATA_IN))) {
    s.data(capture, ZEP_LVDS_DATA_IN, buried);
    capture->set_flag(ZEP_LVDS_CAPTURE_FLAG);
  } else if (zep_is_connected(s.iterm(ZEP_LVDS_ALT_DATA_IN))) {
    v.create_data_edge_fixed_delay(ZEP_LVDS_ALT_DATA_DELAY, atom, capture, s.in(ZEP_LVDS_ALT_DATA_IN), buried, 0);
  }
  v.create_register_clock_edge(atom, capture, s.in(clock), s.bur(buried), 0);
  return capture;
}

// The fast clock's description on the source of the capture register's clock edge: that edge's
// source is set when the edge is made (its term is visited at once), while a data edge gets its
// source only when the walk's pending edges drain. An edge that has no source yet gets nothing.
void describe_capture_clock(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, const RBQ_NODE* capture) {
  RBQ_PLL_CLOCK_INFO info;
  // The input clock is entered with no edge, a zero period and an invalid frequency; what the
  // record contributes is the data width and the serdes marks set further down.
  info.add_in_clk_period(nullptr, 0, BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
  const RBQ_FANIN_EDGE_GROUP* group = capture->get_clock_edges();
  if (group == nullptr || group->begin() == group->end()) return;
  RBQ_NETLIST* netlist = v.get_netlist();
  const RBQ_EDGE* first = netlist->get_edge_by_id(*group->begin());
  RBQ_NODE* source = first != nullptr ? netlist->get_node_by_id(first->get_src_node_id()) : nullptr;
  if (source == nullptr) return;
  info.serdes_data_width = zep_lvds_int_parameter(atom, ZEP_LVDS_DATA_WIDTH);
  info.serdes_flag = 1;
  info.serdes_kind = ZEP_LVDS_SERDES_KIND;
  v.set_pll_clock_info(source, info);
}

// The order matters: the outputs come first because they reveal whether a bit-slip output exists,
// and the capture register must have its clock edge before describe_capture_clock looks for that
// edge's source. The clock chosen here serves the output registers and the capture register alike.
void build_rx(ZEP_TORVEXV_BUILD_STEPS& s) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  ZEP_KALDO_RECORDS records(v, atom);
  const bool fast_clocked = cut_wuh_get_bool_data(atom, ZEP_LVDS_RX_CLOCK_RECORDS, false);
  const int32_t clock = fast_clocked ? ZEP_LVDS_FAST_CLOCK : DB_CLOCK0;
  if (RBQ_NODE* bit_slip_out = build_rx_outputs(s, records, clock, fast_clocked)) {
    build_rx_bit_slip_register(s, bit_slip_out);
  }
  RBQ_NODE* capture = build_rx_capture_register(s, clock);
  if (!v.update_rbq_only() && fast_clocked) describe_capture_clock(v, atom, capture);
  capture->set_micro_delay(RBQ_TSU, atom->get_timing_value(ZEP_LVDS_RX_CAPTURE_TSU));
  // The capture register goes in the second slot with 0 in the first. The transmitter's output
  // register is recorded the other way round, so the two slots must not be swapped.
  records.add(ZEP_LVDS_REGISTER_RECORD, 0, id_of(capture));
}

// The registered data output: the output register and the parallel input register behind it.
RBQ_NODE* build_tx_registers(ZEP_TORVEXV_BUILD_STEPS& s, ZEP_KALDO_RECORDS& records, GNR_ATOM_OTERM* out) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  RBQ_NODE* node = s.reg(out);
  const bool inverted = zep_lvds_bool_parameter(atom, ZEP_LVDS_TX_INVERTED_OUTPUT);
  // The clock edge and the register timing must both use this type; with two different ones the
  // output register would mix the clock delay of one buried register with the timing of the other.
  const int32_t buried = inverted ? DB_OUTPUT_DFF : DB_SHIFT_DFF;
  s.clock(node, DB_CLOCK0, buried);
  if (inverted) node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
  s.register_timing(node, buried, DB_DATA_OUT);

  GNR_ATOM_OTERM* input_oterm = s.oterm(DB_OBSERVABLE_OUT, DB_INPUT_DFF);
  ZEP_CHECK(input_oterm != NULL, "Cannot get observable oterm for LVDS_TX INPUT_DFF");
  RBQ_NODE* input_reg = s.reg(input_oterm);
  s.register_timing(input_reg, DB_INPUT_DFF);
  // The new clock edge stops at an intermediate clock point. The helper adds the point's Tco and
  // the delay from there to DB_INPUT_DFF; without it the clock would reach the input register too
  // early.
  zep_extend_lvds_tx_input_clock_delay(s.clock(input_reg, DB_CLOCK0, ZEP_LVDS_TX_INPUT_CLOCK_POINT), atom,
                                       ZEP_LVDS_TX_INPUT_CLOCK_POINT, DB_INPUT_DFF, v.get_uses_new_vke());
  const int j = zep_lvds_int_parameter(atom, ZEP_LVDS_DATA_WIDTH);
  // Both values are the width less one, so a width of 8 records 7 and 7, unlike the receiver's 8
  // and 7. A single register stands for the whole parallel word and takes one data edge per input
  // bit.
  records.add(ZEP_LVDS_INPUT_RECORD, 0, id_of(input_reg), j - 1, j - 1);
  for (int index = 0; index < j; ++index) s.data(input_reg, ZEP_LVDS_DATA_IN, DB_INPUT_DFF, index);
  return node;
}

void build_tx(ZEP_TORVEXV_BUILD_STEPS& s, GNR_ATOM_OTERM* out) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  // Comes before the usage is examined, so a transmitter visited through a plain or unsupported
  // output can still supply the netlist's TCCS.
  zep_record_lvds_tccs(v.get_netlist(), atom, true);
  const int32_t usage = out->get_any_usage_as();
  if (one_of(usage, std::begin(ZEP_LVDS_TX_PLAIN_OUTPUTS), std::end(ZEP_LVDS_TX_PLAIN_OUTPUTS))) {
    s.comb(out);
    return;
  }
  if (usage != DB_DATA_OUT) {
    // Printed only: the hand-over follows.
    const std::string text = zep_format("ERROR: Unsupported LVDS_TX output type %s",
                                        atom->get_oport_type_name(static_cast<DB_OUTPUT_PORT_TYPE>(usage)));
    zep_debug("%s", text.c_str());
    return;
  }
  ZEP_KALDO_RECORDS records(v, atom);
  RBQ_NODE* node;
  // In bypass the output is a combinational node and no input register is built. The
  // is_reg_or_latch test below therefore leaves it without a register record, while the output
  // flag is set in both cases.
  if (zep_lvds_bool_parameter(atom, ZEP_LVDS_TX_BYPASS)) {
    node = s.comb(out);
    s.data_out(node, DB_CLOCK0, DB_DATA_OUT);
  } else {
    node = build_tx_registers(s, records, out);
  }
  node->set_flag(ZEP_LVDS_TX_OUTPUT_FLAG);
  if (node->is_reg_or_latch()) records.add(ZEP_LVDS_REGISTER_RECORD, id_of(node), 0);
  if (zep_lvds_bool_parameter(atom, ZEP_LVDS_TX_CLOCK_OUTPUT)) node->set_flag(ZEP_LVDS_TX_CLOCK_OUTPUT_FLAG);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Steps shared with the other LVDS families

int zep_lvds_int_parameter(const GNR_ATOM_NODE* atom, unsigned id) {
  // Gives 0 when there is no current interface or the read fails, so a loop up to the width then
  // runs zero times.
  int value = 0;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  return wuh != nullptr && wuh->get_int_data(atom, id, &value) ? value : 0;
}

bool zep_lvds_bool_parameter(const GNR_ATOM_NODE* atom, unsigned id) {
  // A missing interface, a failed read and a stored false all come back as false; the caller
  // cannot tell them apart.
  bool value = false;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  return wuh != nullptr && wuh->get_bool_data(atom, id, &value) && value;
}

bool zep_do_not_false_path_lvds_input_and_output() {
  // The local static makes one switch object, created on the first call and shared by all later
  // ones.
  static ZEP_ONCE_SWITCH s_switch{"zep_do_not_false_path_lvds_input_and_output", false};
  return s_switch.is_on();
}

bool zep_lvds_false_paths_capture(const GNR_ATOM_NODE* atom, int32_t input) {
  // True only when the input has a driving atom, that atom is an LVDS clock source and the switch
  // is off. The null test has to stay first because the driver is dereferenced next.
  const GNR_ATOM_NODE* driver = CUT_ATOM_UTIL::get_atom_via_atom_iterm(atom, static_cast<DB_INPUT_PORT_TYPE>(input), 0);
  return driver != nullptr && driver->is_lvds_clock_source() && !zep_do_not_false_path_lvds_input_and_output();
}

void zep_mark_lvds_capture_register(RBQ_NODE* capture, const GNR_ATOM_NODE* atom) {
  capture->set_flag(ZEP_LVDS_CAPTURE_FLAG);
  capture->set_micro_delay(RBQ_TSU, atom->get_timing_value(ZEP_LVDS_RX_CAPTURE_TSU));
}

void zep_record_lvds_tccs(RBQ_NETLIST* netlist, GNR_ATOM_NODE* atom, bool print) {
  // The first legal value stays: once the netlist holds one, later transmitters return here. While
  // the netlist still holds the illegal marker, the next transmitter tries again.
  if (netlist->get_tccs() != GNR_ILLEGAL_KVS_DELAY) return;
  const int32_t tccs = atom->get_timing_value(ZEP_LVDS_TX_TCCS);
  if (print) zep_debug("Found constant TCCS = %d", static_cast<int>(tccs));
  netlist->set_tccs(tccs);
}

void zep_extend_lvds_tx_input_clock_delay(RBQ_EDGE* edge, GNR_ATOM_NODE* atom, int32_t clock_point,
                                          int32_t input_register, bool new_device_database,
                                          std::source_location where) {
  // With no edge there is nothing to extend. The checks that follow insist on a positive-unate
  // max/min delay because the Tco below is added to the rise-to-rise and fall-to-fall values only.
  if (edge == nullptr) return;
  RBQ_DELAY* delay = edge->get_delay();
  zep_check_at(delay->get_delay_type() == RBQ_DELAY::MAXMIN_RF_UNATE,
               "delay->get_delay_type() == RBQ_DELAY::MAXMIN_RF_UNATE", where);
  zep_check_at(delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE,
               "delay->get_unateness(::RBQ_TOTAL) == ::RBQ_POS_UNATE", where);
  zep_check_at(new_device_database, "Unsupported device", where);
  const int32_t element = delay->get_delay_element();
  const int32_t tco = atom->get_port_timing_value(clock_point, ZEP_TCO);
  RBQ_DELAY_LOCK lock(delay);
  // A missing Tco adds nothing (an illegal value is no amount of time).
  if (tco != GNR_ILLEGAL_KVS_DELAY) {
    for (const int32_t corner : {RBQ_MAX, RBQ_MIN}) {
      for (const int32_t transition : {RBQ_RR, RBQ_FF}) delay->add_delay(element, tco, corner, transition);
    }
  }
  // Adds the stretch from the clock point to the register on top of the Tco. An edge of 200 with a
  // Tco of 50 and a stretch of 30 ends at 280. The unateness is then set again, so the element
  // ends positive unate whatever the addition did to it.
  delay->add_delay_with_unateness(static_cast<DB_BURIED_PORT_TYPE>(clock_point),
                                  static_cast<DB_BURIED_PORT_TYPE>(input_register), atom);
  delay->set_unateness(element, RBQ_POS_UNATE);
}

// ---------------------------------------------------------------------------------------------
// Hand-written builds

void ZEP_RECURSIVE_VISITOR::build_torvexv_lvds_rx(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS steps(*this, gnr_node);
    // The original output is not passed on: a receiver is built whole, with all its connected
    // outputs, whichever output the walk arrived through. The transmitter below is built for the
    // one output it is given.
    build_rx(steps);
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_lvds_tx(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS steps(*this, gnr_node);
    build_tx(steps, original_oterm);
  });
}

// ---------------------------------------------------------------------------------------------
// Post-processes of the model-arc build

void ZEP_RECURSIVE_VISITOR::postprocess_torvexv_lvds_rx(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
  ZEP_KALDO_RECORDS records(*this, gnr_node);
  const int j = cut_wuh_get_int_data(gnr_node, ZEP_LVDS_DATA_WIDTH, 0);
  if (!cut_wuh_get_bool_data(gnr_node, ZEP_LVDS_RX_CLOCK_RECORDS, false)) {
    for (int i = 0; i < j; ++i) {
      // Lanes are matched by index and name, so output 3 goes with RX_OUTPUT_DFF_3. Unconnected
      // lanes are skipped before the lookup, so a register missing for such a lane does not trip
      // the check.
      GNR_ATOM_OTERM* oterm = s.oterm(DB_DATA_OUT, i);
      if (!zep_is_connected(oterm)) continue;
      RBQ_NODE* reg = find_cell_node_by_name(gnr_node, zep_format("RX_OUTPUT_DFF_%d", i).c_str());
      ZEP_CHECK(reg != NULL, "output_reg_node != NULL");
      // A connected output the arcs gave no node has nothing for the record to name.
      const RBQ_NODE* output = m_netlist->get_rbq_node_from_oterm(oterm);
      ZEP_CHECK(output != NULL, "output_node != NULL");
      records.add(ZEP_LVDS_OUTPUT_RECORD, id_of(reg), id_of(output), j, j - 1);
    }
  }
  // Both cases leave before RX_CAP_DFF is looked up, so neither depends on a register of that
  // name.
  if (zep_is_connected(s.iterm(ZEP_LVDS_ALT_DATA_IN)) ||
      cut_wuh_get_bool_data(gnr_node, ZEP_LVDS_RX_KEEP_CAPTURE, false)) {
    return;
  }
  RBQ_NODE* capture = find_cell_node_by_name(gnr_node, "RX_CAP_DFF");
  ZEP_CHECK(capture != NULL, "input_node != NULL");
  zep_mark_lvds_capture_register(capture, gnr_node);
  // Unlike the hand-written build, which adds this record for each receiver, this one needs an
  // LVDS clock source driving DB_CLOCK0 and the switch off.
  if (zep_lvds_false_paths_capture(gnr_node, DB_CLOCK0)) records.add(ZEP_LVDS_REGISTER_RECORD, 0, id_of(capture));
}

void ZEP_RECURSIVE_VISITOR::postprocess_torvexv_lvds_tx(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
  ZEP_KALDO_RECORDS records(*this, gnr_node);
  const int j = cut_wuh_get_int_data(gnr_node, ZEP_LVDS_DATA_WIDTH, 0);
  zep_record_lvds_tccs(m_netlist, gnr_node, false);
  for (int i = 0; i < j; ++i) {
    // Here each input bit has its own register, so each used bit gets its own record; the
    // hand-written build has one register and one record for the whole word.
    if (!ZEP_TORVEXV_BUILD_STEPS::is_used(s.iterm(ZEP_LVDS_DATA_IN, i))) continue;
    RBQ_NODE* reg = find_cell_node_by_name(gnr_node, zep_format("TX_INPUT_DFF_%d", i).c_str());
    ZEP_CHECK(reg != NULL, "input_reg_node != NULL");
    records.add(ZEP_LVDS_INPUT_RECORD, 0, id_of(reg), j - 1, j - 1);
  }
  // Tested before the lookup, so with the switch on TX_OUTPUT_DFF need not exist.
  if (zep_do_not_false_path_lvds_input_and_output()) return;
  RBQ_NODE* output = find_cell_node_by_name(gnr_node, "TX_OUTPUT_DFF");
  ZEP_CHECK(output != NULL, "output_reg_node");
  records.add(ZEP_LVDS_REGISTER_RECORD, id_of(output), 0);
}

// ---------------------------------------------------------------------------------------------
// Clock-constraint hook

void ZEP_RECURSIVE_VISITOR::add_torvexv_lvds_rx_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  // The same parameter makes build_rx choose the fast clock, so a receiver clocked from DB_CLOCK0
  // gets no description here. An update-only pass leaves the clock records alone.
  if (!cut_wuh_get_bool_data(gnr_node, ZEP_LVDS_RX_CLOCK_RECORDS, false) || update_rbq_only()) return;
  GNR_ATOM_ITERM* inclk_iterm =
      gnr_node->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(ZEP_LVDS_FAST_CLOCK), 0);
  ZEP_CHECK(inclk_iterm != NULL, "inclk_iterm != NULL");
  RBQ_NODE* inclk_node = get_rbq_node_from_iterm(inclk_iterm);
  ZEP_CHECK(inclk_node != NULL, "inclk_node != NULL");
  GNR_ATOM_OTERM* inclk_src_oterm = inclk_iterm->get_source();
  ZEP_CHECK(inclk_src_oterm != NULL, "inclk_src_oterm != NULL");
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = static_cast<int32_t>(gnr_node->get_id());
  info.link_to_source_oterm(inclk_src_oterm);
  info.duty_cycle = BIG_FRACTION(50, 100);
  // The described period is the input period times the data width: with a width of 8, an input
  // period of 1000 ps stands for 8000 ps.
  info.multiply_period_by = cut_wuh_get_int_data(gnr_node, ZEP_LVDS_DATA_WIDTH, 0);
  info.divide_period_by = 1;
  info.clock_flag = 0;
  set_pll_clock_info(inclk_node, info);
}
