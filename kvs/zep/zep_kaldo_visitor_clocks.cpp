// Shared block handlers of the clock network: the clock buffer with its enable registers and
// FMAX-cap register, the clock output that selects among input clocks, and the PLL (its clock
// nodes and clock records, the VCO point with its jitter, the compensation delays from the
// device timing model, the scan and phase registers). The PLL's steps take a policy, so that the
// KDQ PLL and a family's PLL with other delays run the same steps.
#include <algorithm>
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_kaldo_visitor.h"

namespace {

// These three helpers turn the plain integer constants below into the port type enumerations that
// the visitor and the delay source take. The cast checks nothing, so a number passed to the wrong
// helper still compiles.
constexpr DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
constexpr DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// The clock buffer: its enumerated parameters, the clock type whose minimum period caps the
// clock (FMAX cap) and where that period comes from, and its clock jitter's kind.
constexpr unsigned ZEP_CLKBUF_ENABLE_MODE = 42;
constexpr unsigned ZEP_CLKBUF_CLOCK_TYPE = 41;
constexpr uint32_t ZEP_CLKBUF_FMAX_CAP_CLOCK_TYPE = 6;
constexpr int32_t ZEP_CLKBUF_FMAX_CAP_PORT = 145;
constexpr int32_t ZEP_CLKBUF_FMAX_CAP_VALUE = 24;
constexpr int32_t ZEP_CLKBUF_JITTER = 12;
// Mode 1 builds a register of the first type alone. Mode 2 chains the first into the second, and
// the second then drives the outputs.
constexpr int32_t ZEP_CLKBUF_ENA1_DFF = 150;
constexpr int32_t ZEP_CLKBUF_ENA2_DFF = 151;
// Kind of the FMAX-cap register's auto-constraint record.
constexpr uint32_t ZEP_FMAX_CAP_RECORD = 2;

// The PLL: outputs, inputs and buried types.
constexpr int32_t ZEP_PLL_CLOCK_OUT_4139 = 4139;
constexpr int32_t ZEP_PLL_CLOCK_THROUGH_OUT = 4140;
// In the output pass these terms get a node without edges. 250, 257 and 483 are named again below:
// the scan and phase steps look their nodes up later and add the edges. A connected output that is
// dropped from this list and matches no other class ends the build as unsupported.
constexpr int32_t s_pll_plain_outputs[] = {250, 257, 483, 484, 485, 109, 13, 111, 486};
// The buried type where the clock input's edges into the VCO node end. It is also where the
// model's delay to an output starts when the compensation delay is kept separate.
constexpr int32_t ZEP_PLL_VCO_POINT = 194;
constexpr int32_t ZEP_PLL_SCAN_DATA = 182;
constexpr int32_t ZEP_PLL_SCAN_ENABLE = 540;
constexpr int32_t ZEP_PLL_SCAN_OUT = 565;
constexpr int32_t ZEP_PLL_SCAN_DFF = 101;
constexpr int32_t ZEP_PLL_SCAN_DONE_OUT = 250;
constexpr int32_t ZEP_PLL_SCAN_CLOCK_OUT = 257;
constexpr int32_t ZEP_PLL_SCAN_SELF_EDGE = 19;
constexpr int32_t ZEP_PLL_PHASE_DONE_OUT = 483;
constexpr int32_t ZEP_PLL_PHASE_UP_DOWN = 537, ZEP_PLL_PHASE_UP_DOWN_OUT = 563, ZEP_PLL_PHASE_UP_DOWN_DFF = 156;
constexpr int32_t ZEP_PLL_PHASE_COUNTER_SELECT = 536, ZEP_PLL_PHASE_COUNTER_SELECT_OUT = 564,
                  ZEP_PLL_PHASE_COUNTER_SELECT_DFF = 155;
constexpr int32_t ZEP_PLL_PHASE_STEP = 538, ZEP_PLL_PHASE_STEP_DFF = 166;
// Jitter: the kind of the clock outputs' and the VCO's, and the VCO entry's name and type.
constexpr int32_t ZEP_PLL_JITTER = 3;
constexpr int32_t ZEP_VCO_JITTER_NAME = 4;
constexpr int32_t ZEP_VCO_JITTER_TYPE = 2;
// Defaults, used when there is no timing model or when the model's parameter holds the
// illegal-delay value.
constexpr int32_t ZEP_VCO_JITTER_FIRST = 84, ZEP_VCO_JITTER_SECOND = -53;
constexpr int32_t ZEP_VCO_JITTER_FIRST_PARAMETER = 1047, ZEP_VCO_JITTER_SECOND_PARAMETER = 1046;

// Bit 0 of an edge's flag word: the edges from a clock-enable register that gates the clock.
constexpr uint32_t ZEP_GATING_EDGE_FLAG = RBQ_EDGE_FLAG_USER_OPTION;

// Accepts a null edge, so that the result of an edge-creating call can be passed straight in.
void flag_gating_edge(RBQ_EDGE* edge) {
  if (edge) edge->set_flag(ZEP_GATING_EDGE_FLAG);
}

// The eight cell values of an edge's delay back to zero (an update-only run adds them again).
void clear_cell_delay(RBQ_EDGE* edge) {
  // The lock is held while the values change. Just the cell part is cleared; the add that follows
  // would otherwise pile up on the previous run's value, 300 ps becoming 600 ps.
  RBQ_DELAY_LOCK lock(edge->get_delay());
  edge->get_delay()->clear_delay(RBQ_CELL);
}

// Adds to the cell delay instead of replacing it, so an edge that already carries a compensation
// delay must be cleared first. The maximum comes before the minimum; both are plain integers, so
// swapped arguments would compile unnoticed. The edge must not be null.
void add_compensation_delay(RBQ_EDGE* edge, int32_t max_ps, int32_t min_ps) {
  RBQ_DELAY* delay = edge->get_delay();
  RBQ_DELAY_LOCK lock(delay);
  delay->add_delay(RBQ_CELL, max_ps, RBQ_MAX, RBQ_ALL_EDGES);
  delay->add_delay(RBQ_CELL, min_ps, RBQ_MIN, RBQ_ALL_EDGES);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handlers

void ZEP_RECURSIVE_VISITOR::build_kaldo_clkbuf(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  // The runner is built on the delay source, so the delay source is declared first and is
  // destroyed last.
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  ZEP_KALDO_GIVEN_SOURCE_RUNNER runner(delays);
  zep_run_kaldo_clkbuf(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), runner);
}

// Runs the fixed sequence of a framed block: entry checks, a check of the visited output, the
// build if one is due, then the hand-over. The checks come before the build decision, so they also
// apply to a visit that builds nothing.
void zep_run_kaldo_clkbuf(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner) {
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  const DB_OUTPUT_PORT_TYPE otype = frame.visited_term()->get_any_usage_as();
  // Either output may be the one visited. The build step looks up both terms by type instead of
  // using the visited one, so it does the same work in both cases.
  frame.check(otype == DB_CLOCK_OUT || otype == DB_ENABLE_OUT, "otype == DB_CLOCK_OUT || otype == DB_ENABLE_OUT");
  if (frame.should_build()) runner.run(frame, [](ZEP_KALDO_STEPS& steps) { steps.clkbuf(); });
  frame.hand_over(ZEP_KALDO_UNSUPPORTED_PLL_OUTPUT);
}

void ZEP_RECURSIVE_VISITOR::build_kaldo_clock_out_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                        RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  ZEP_KALDO_GIVEN_SOURCE_RUNNER runner(delays);
  zep_run_kaldo_clock_out_block(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), runner);
}

void zep_run_kaldo_clock_out_block(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_STEPS_RUNNER& runner) {
  // Each entry pairs a given with the text of its check. The output type is checked after this
  // opening because that check reads the visited term.
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_ATOM, "gnr_node != 0"},
                                                   {ZEP_GIVEN_TERM, "clock_out_oterm != 0"},
                                                   {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
                                                  ZEP_BUILT_UNLESS_SHOULD_BUILD};
  frame.check_opening(s_opening);
  frame.check(frame.visited_term()->get_any_usage_as() == DB_CLOCK_OUT, "otype == DB_CLOCK_OUT");
  if (frame.should_build()) runner.run(frame, [](ZEP_KALDO_STEPS& steps) { steps.clock_out_block(); });
  // The node is required whether or not an edge waits.
  frame.check(frame.visited_node() != NULL, "clock_out != NULL");
  frame.hand_over();
}

void ZEP_RECURSIVE_VISITOR::build_kaldo_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                            RBQ_EDGE* original_visitor_wex_edge) {
  // Made at the first call and kept from then on, so all PLLs handled here share one set of
  // switches. The policy and the delay source are made anew for each visit.
  static ZEP_PLL_SWITCHES s_switches;
  ZEP_KALDO_PLL_POLICY policy(s_switches);
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  zep_run_kaldo_pll(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), policy, delays);
}

// Wraps a plain delay source in a runner and forwards to the overload below, which holds the
// actual sequence.
void zep_run_kaldo_pll(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_PLL_POLICY& policy, ZEP_KALDO_DELAY_SOURCE& delays) {
  ZEP_KALDO_GIVEN_SOURCE_RUNNER runner(delays);
  zep_run_kaldo_pll(frame, policy, runner);
}

// The common opening and the facade check come first, then the policy's own entry checks, then the
// build. The policy is captured by reference, so it must stay alive until the runner has finished
// with the step.
void zep_run_kaldo_pll(const ZEP_KALDO_FRAME& frame, ZEP_KALDO_PLL_POLICY& policy, ZEP_KALDO_STEPS_RUNNER& runner) {
  // The visited term, the timing netlist and the facade; not the atom.
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_TERM, "original_oterm != 0"},
                                                   {ZEP_GIVEN_NETLIST, "m_netlist != NULL"},
                                                   {ZEP_NO_MORE_CHECKS, nullptr}},
                                                  ZEP_BUILT_UNLESS_SHOULD_BUILD};
  frame.check_opening(s_opening);
  frame.check(frame.visitor().get_facade() != 0, "m_facade != 0");
  policy.check_entry_more(frame);
  if (frame.should_build()) runner.run(frame, [&policy](ZEP_KALDO_STEPS& steps) { steps.pll(policy); });
  frame.hand_over(ZEP_KALDO_UNSUPPORTED_PLL_OUTPUT);
}

// ---------------------------------------------------------------------------------------------
// The Kaldo PLL's policy

ZEP_KALDO_PLL_POLICY::~ZEP_KALDO_PLL_POLICY() = default;

// With this answer the build loads no model up front: each clock node fetches its own during
// compensation, and the VCO jitter gets a null model and so keeps its default values.
ZEP_KALDO_PLL_POLICY::TIMING_MODEL_USE ZEP_KALDO_PLL_POLICY::timing_model_use() const { return MODEL_PER_CLOCK_NODE; }

// The first match wins: clock outputs, then the plain list, then the clock-through output. Only
// the clock outputs are collected for compensation delays and clock records. The unsupported class
// makes the output pass fail.
ZEP_PLL_OUTPUT_CLASS ZEP_KALDO_PLL_POLICY::output_class(const GNR_ATOM_OTERM* oterm) const {
  if (oterm->is_used_as(DB_CLOCK_OUT) || oterm->is_used_as(out(ZEP_PLL_CLOCK_OUT_4139))) return ZEP_PLL_CLOCK_OUTPUT;
  for (int32_t type : s_pll_plain_outputs) {
    if (oterm->is_used_as(out(type))) return ZEP_PLL_PLAIN_OUTPUT;
  }
  if (oterm->is_used_as(out(ZEP_PLL_CLOCK_THROUGH_OUT))) return ZEP_PLL_CLOCK_THROUGH_OUTPUT;
  return ZEP_PLL_UNSUPPORTED_OUTPUT;
}

// Each value is replaced on its own. If the model gives 90 for the first and the illegal delay for
// the second, the result is 90 and -53. A null model leaves both defaults.
void ZEP_KALDO_PLL_POLICY::vco_jitter_values(const LQR_TIMING_NODE* model, int32_t& first, int32_t& second) const {
  first = ZEP_VCO_JITTER_FIRST;
  second = ZEP_VCO_JITTER_SECOND;
  if (!model) return;
  const int32_t second_value = model->get_parameter(ZEP_VCO_JITTER_SECOND_PARAMETER);
  const int32_t first_value = model->get_parameter(ZEP_VCO_JITTER_FIRST_PARAMETER);
  if (first_value != LQR_ILLEGAL_DELAY) first = first_value;
  if (second_value != LQR_ILLEGAL_DELAY) second = second_value;
}

// Decides whether the scan register gets an edge from the asynchronous scan clear input.
bool ZEP_KALDO_PLL_POLICY::scan_register_has_clear() const { return true; }

// This option is one of three conditions for the phase-step register: the step input must also be
// used and the phase-done output must be connected.
bool ZEP_KALDO_PLL_POLICY::builds_phase_step(const ZEP_RECURSIVE_VISITOR& visitor) const {
  return visitor.get_enable_40nm_pll_phasestep();
}

// Hook for a policy with further preconditions. It runs after the common checks and before
// anything is built.
void ZEP_KALDO_PLL_POLICY::check_entry_more(const ZEP_KALDO_FRAME&) const {}

// Hook called in a full build without the separate VCO edge, for the primary clock's edge. By then
// the edge has its compensation delay but is not yet queued for the walk.
void ZEP_KALDO_PLL_POLICY::after_compensation_delays(RBQ_EDGE*, GNR_ATOM_ITERM*) const {}

const char* ZEP_KALDO_PLL_POLICY::missing_vco_term_warning() const {
  return "Warning: NULL observable oterm for DB_OBSERVABLE_VCO_OUT in Kaldo PLL atom; synthesizing one for STA.";
}

// ---------------------------------------------------------------------------------------------
// Build steps: clock buffer and clock output

void ZEP_KALDO_STEPS::clkbuf() {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  GNR_ATOM_OTERM* clock_oterm = oterm_of(DB_CLOCK_OUT);
  // The clock output's node is needed whichever output was visited: enable modes 0 to 2, the clock
  // path and the FMAX cap all wire into it.
  RBQ_NODE* clock_node = visitor.get_or_create_comb_node_for_oterm(clock_oterm);
  GNR_ATOM_OTERM* enable_oterm = oterm_of(DB_ENABLE_OUT);
  // Creation is put off until a branch needs the node, so a buffer without an enable output gets
  // none. Callers test the term for null first.
  auto enable_node = [&] { return visitor.get_or_create_comb_node_for_oterm(enable_oterm); };
  // A falling-edge register of the enable path.
  auto enable_register = [&](GNR_ATOM_OTERM* oterm, int32_t buried_type) {
    // Works on the node of an observable term. The inverted-clock flag is what makes it a
    // falling-edge register; without it, the enable paths would be timed against the rising edge.
    RBQ_NODE* reg = visitor.get_or_create_reg_node_for_oterm(oterm, nullptr);
    m_delays.set_register_micro_delays(bur(buried_type), reg, m_atom, false);
    reg->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    return reg;
  };
  auto register_to_output = [&](RBQ_NODE* reg, RBQ_NODE* node, int32_t buried_type, int32_t output_type) {
    // The edge starts at a register inside the atom and not at an input pin, so the maximum
    // enumerator stands in the place of the input port type.
    return m_delays.create_buried_to_output_delay_edge(m_atom, reg, node, bur(buried_type), out(output_type),
                                                       DB_MAX_INPUT_PORT_TYPE);
  };

  // The enable mode matters only if something drives the enable input. Otherwise no enable
  // register is built, and a connected enable output merely gets its node.
  if (driven_iterm(DB_CLOCK_ENABLE) != nullptr) {
    NRV_ENUM_TYPE<GNR_CLKBUF_REGISTER_MODE_ENUM> mode;
    if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_enum_data(m_atom, ZEP_CLKBUF_ENABLE_MODE, &mode);
    switch (mode.get_u32()) {
      case 0:
        // Mode 0 has no register: the enable input reaches the clock output, and the enable output
        // if there is one, by direct edges.
        data_out(clock_node, DB_CLOCK_ENABLE, DB_CLOCK_OUT);
        if (enable_oterm) {
          m_delays.create_data_to_output_edge_and_visit(m_atom, enable_node(), DB_CLOCK_ENABLE, DB_ENABLE_OUT, 0);
        }
        break;
      case 1: {
        GNR_ATOM_OTERM* ena1 = oterm_of(DB_OBSERVABLE_OUT, 0);
        check(ena1 != NULL, "Cannot get observable oterm for Kaldo CLKBUF DB_ENA1_DFF in FALLING mode");
        // Mode 1 has one register: the enable input is its data, the input clock its clock, and it
        // drives the clock output. Just the edge into the clock node is flagged as gating; the one
        // to the enable output is not.
        RBQ_NODE* reg = enable_register(ena1, ZEP_CLKBUF_ENA1_DFF);
        flag_gating_edge(register_to_output(reg, clock_node, ZEP_CLKBUF_ENA1_DFF, DB_CLOCK_OUT));
        data(reg, DB_CLOCK_ENABLE, ZEP_CLKBUF_ENA1_DFF);
        clock(reg, DB_IN_CLK, ZEP_CLKBUF_ENA1_DFF);
        if (enable_oterm) register_to_output(reg, enable_node(), ZEP_CLKBUF_ENA1_DFF, DB_ENABLE_OUT);
        break;
      }
      case 2: {
        GNR_ATOM_OTERM* ena1 = oterm_of(DB_OBSERVABLE_OUT, 0);
        check(ena1 != NULL, "observable_ena1_oterm != NULL");
        // Mode 2 puts two registers in series: enable input, first register, second register,
        // outputs. Both take the input clock, but only the first gets the data edge from the pin.
        // The second is fed by the register-to-register edge, which is flagged as gating like the
        // edge into the clock node.
        RBQ_NODE* first = enable_register(ena1, ZEP_CLKBUF_ENA1_DFF);
        RBQ_NODE* second = enable_register(oterm_of(DB_OBSERVABLE_OUT, 1), ZEP_CLKBUF_ENA2_DFF);
        flag_gating_edge(register_to_output(second, clock_node, ZEP_CLKBUF_ENA2_DFF, DB_CLOCK_OUT));
        flag_gating_edge(visitor.create_buried_to_buried_delay_edge(m_atom, first, second, bur(ZEP_CLKBUF_ENA1_DFF),
                                                                    bur(ZEP_CLKBUF_ENA2_DFF), DB_MAX_INPUT_PORT_TYPE));
        data(first, DB_CLOCK_ENABLE, ZEP_CLKBUF_ENA1_DFF);
        clock(first, DB_IN_CLK, ZEP_CLKBUF_ENA1_DFF);
        clock(second, DB_IN_CLK, ZEP_CLKBUF_ENA2_DFF);
        if (enable_oterm) register_to_output(second, enable_node(), ZEP_CLKBUF_ENA2_DFF, DB_ENABLE_OUT);
        break;
      }
      case 3:
        // The delay source decides whether mode 3 is supported. If so, only the enable output's
        // node is made, with no register or enable edge; if not, the case falls through to the
        // failure for unknown modes.
        if (m_delays.clkbuf_builds_enable_mode_3()) {
          if (enable_oterm) enable_node();
          break;
        }
        [[fallthrough]];
      default:
        fail("Unknown CLKCTRL enable mode");
    }
  } else if (enable_oterm && zep_is_connected(enable_oterm)) {
    enable_node();
  }

  // The clock passes unless its enable is tied to ground.
  const GNR_ATOM_ITERM* enable = used_iterm(DB_CLOCK_ENABLE);
  // An absent enable counts as enabled, so the clock passes. This edge comes in addition to those
  // of the enable mode above. With the enable at ground it is left out, and the input clock does
  // not propagate through the buffer.
  if (!(enable && enable->is_logical_gnd())) data_out(clock_node, DB_IN_CLK, DB_CLOCK_OUT);

  // The FMAX cap: a register whose minimum period caps the clock.
  NRV_ENUM_TYPE<GNR_CLKBUF_CLOCK_TYPE_ENUM> clock_type;
  WUH_INTERFACE* wuh = wuh_current_interface();
  // The order of the conditions matters: the clock type is read only after the interface is there
  // and has delivered the parameter.
  if (wuh && wuh->get_enum_data(m_atom, ZEP_CLKBUF_CLOCK_TYPE, &clock_type) &&
      clock_type.get_u32() == ZEP_CLKBUF_FMAX_CAP_CLOCK_TYPE) {
    const int32_t min_period = m_atom->get_port_timing_value(ZEP_CLKBUF_FMAX_CAP_PORT, ZEP_CLKBUF_FMAX_CAP_VALUE);
    // The illegal delay means that the device has no such minimum period; no cap register is made
    // then.
    if (min_period != GNR_ILLEGAL_KVS_DELAY) {
      // The cap register has no output term of its own, so it is a buried node named after the
      // instance.
      RBQ_NODE* fmax = visitor.create_buried_reg_node(m_atom, m_atom->get_instance_name(), "FMAX_CAP_FF", false, false);
      fmax->set_flag(RBQ_NODE_FLAG_FMAX_CAP);
      RBQ_EDGE* clock_edge = visitor.create_clock_edge(visitor.get_segment(), m_atom, fmax, DB_IN_CLK, 0);
      visitor.connect_nodes_with_delay(m_atom, fmax, clock_node, DB_IN_CLK);
      // The minimum period sits on the register, which shares the buffer's input clock; that is
      // how the limit reaches the clock.
      fmax->set_micro_delay(RBQ_TMIN_PERIOD, min_period);
      GNR_ATOM_ITERM* clock_iterm = m_atom->get_input_term_by_type(DB_IN_CLK, 0);
      // The walk drains its pending list in a build only.
      if (clock_iterm && clock_edge && !visitor.update_rbq_only()) visitor.push_pending_iterm(clock_iterm, clock_edge, true);
      // The record refers to the register by its node id, so it can be added only once the node
      // exists.
      ZEP_KALDO_RECORDS(visitor, m_atom).add(ZEP_FMAX_CAP_RECORD, static_cast<int32_t>(fmax->get_id()), 0);
    }
  }
  visitor.insert_oterm_jitter_for_node(clock_node, clock_oterm, ZEP_CLKBUF_JITTER);
}

void ZEP_KALDO_STEPS::clock_out_block(bool with_clock_select) {
  RBQ_NODE* node = v().get_or_create_comb_node_for_oterm(m_oterm);
  // All four clock inputs lead to the same output node, so each selectable clock can reach it.
  for (int32_t index = 0; index < 4; ++index) data_out(node, DB_IN_CLK, DB_CLOCK_OUT, index);
  // Without clock select the condition fails at once and the loop body does not run. With it, both
  // select inputs get an edge that also takes the user's edge options.
  for (int32_t index = 0; with_clock_select && index < 2; ++index) {
    v().apply_user_edge_options(
        m_delays.create_data_to_output_edge_and_visit(m_atom, node, DB_CLOCK_SELECT, DB_CLOCK_OUT, index));
  }
}

// ---------------------------------------------------------------------------------------------
// Build steps: the PLL

class ZEP_KALDO_STEPS::PLL_BUILD {
 public:
  // Holds the state of one PLL build. It keeps references to the steps and the policy and so must
  // not outlive them. Whether the run is update-only is read once here and applies to all steps.
  PLL_BUILD(ZEP_KALDO_STEPS& steps, ZEP_KALDO_PLL_POLICY& policy)
      : s(steps), m_policy(policy), m_visitor(steps.v()), m_atom(steps.m_atom),
        m_update(m_visitor.update_rbq_only()) {}

  // The order is binding. The output pass uses the clock indices found first, and it collects the
  // clock nodes that are compensated later. The VCO node must exist before compensation connects
  // to it. The scan and phase steps look up output nodes that the output pass has made.
  void run() {
    if (m_policy.timing_model_use() != ZEP_KALDO_PLL_POLICY::MODEL_PER_CLOCK_NODE) m_model = timing_model();
    input_clocks();
    output_pass();
    // Switched on, the clock path runs from the input through the VCO node to each clock output,
    // and the compensation delay sits on the second part. Switched off, direct edges from the
    // clock inputs to each clock output carry it.
    const bool separate = m_policy.switches().separate_comp_delay.is_on();
    if (separate) vco_point();
    for (RBQ_NODE* clock_node : m_clock_nodes) compensate(clock_node, separate);
    scan_register();
    phase_registers();
  }

 private:
  // The atom's device timing model (not checked here: a missing one is reported where it is read).
  LQR_TIMING_NODE* timing_model() const {
    GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
    s.check(gumb_manager != NULL, "gumb_manager != NULL");
    return gumb_manager->get_timing_model(m_atom->get_id());
  }
  // Stops at a missing model at the point of use, so a PLL that needs none does not fail for lack
  // of one.
  const LQR_TIMING_NODE* checked(const LQR_TIMING_NODE* model) const {
    s.check(model != NULL, "timing_model != NULL");
    return model;
  }

  void input_clocks() {
    m_primary_index = CUT_PLL_UTIL::get_primary_clock(m_atom);
    // 0 or 1: the second clock is the other one.
    s.check(m_primary_index == 0 || m_primary_index == 1, "primary_clock == 0 || primary_clock == 1");
    // Primary 1 gives second 0, and primary 0 gives second 1. The check above keeps any other
    // index from producing a wrong or negative one here.
    m_second_index = 1 - m_primary_index;
    m_primary = m_atom->get_input_term_by_type(DB_CLOCK, m_primary_index);
    m_second = m_atom->get_input_term_by_type(DB_CLOCK, m_second_index);
    // Asks for a driver, not just for the term: a clock input that exists but is not driven gets
    // no second edges and no period.
    m_second_connected = s.driven_iterm(DB_CLOCK, m_second_index) != nullptr;
  }

  void output_pass() {
    for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      // Unconnected outputs are skipped before they are classified, so an unsupported type is an
      // error only when it is in use.
      if (!zep_is_connected(oterm)) continue;
      switch (m_policy.output_class(oterm)) {
        case ZEP_PLL_CLOCK_OUTPUT: {
          RBQ_NODE* node = m_visitor.get_or_create_comb_node_for_oterm(oterm);
          // Jitter is recorded in a full build only. The node is collected in both kinds of run,
          // because an update-only run must renew its compensation delay.
          if (!m_update) m_visitor.insert_oterm_jitter_for_node(node, oterm, ZEP_PLL_JITTER);
          m_clock_nodes.push_back(node);
          break;
        }
        case ZEP_PLL_PLAIN_OUTPUT:
          m_visitor.get_or_create_comb_node_for_oterm(oterm);
          break;
        case ZEP_PLL_CLOCK_THROUGH_OUTPUT: {
          RBQ_NODE* node = m_visitor.get_or_create_comb_node_for_oterm(oterm);
          // The input clock goes straight to this output. Its node is not added to the clock
          // nodes, so it gets neither a compensation delay nor a PLL clock record.
          m_visitor.create_clock_input_to_output_edge(m_atom, node, DB_CLOCK, out(ZEP_PLL_CLOCK_THROUGH_OUT),
                                                      m_primary_index);
          if (m_second_connected) {
            m_visitor.create_clock_input_to_output_edge(m_atom, node, DB_CLOCK, out(ZEP_PLL_CLOCK_THROUGH_OUT),
                                                        m_second_index);
          }
          break;
        }
        case ZEP_PLL_UNSUPPORTED_OUTPUT:
          s.fail_formatted("ERROR: Unsupported PLL output type %s", oterm->get_any_usage_as());
      }
    }
  }

  void vco_point() {
    GNR_ATOM_OTERM* vco_oterm = s.oterm_of(DB_OBSERVABLE_VCO_OUT);
    if (vco_oterm) {
      // The observable term's node is preferred. Without that term a node is made under the
      // instance name, which is why the name is checked first.
      m_vco = m_visitor.get_or_create_comb_node_for_oterm(vco_oterm);
    } else {
      zep_debug("%s", m_policy.missing_vco_term_warning());
      s.check(m_atom->get_instance_name() != NULL, "gnr_node->get_instance_name() != NULL");
      m_vco = m_visitor.create_io_port_nodes(m_atom, m_atom->get_instance_name(), "OBSERVABLEVCOOUT", false, false);
    }
    s.check(m_vco != NULL, "Cannot create RBQ_NODE for VCO");
    // The VCO node takes the jitter of the primary clock input; the PLL's own VCO jitter is added
    // below in a full build.
    m_visitor.insert_iterm_jitter_for_node(m_vco, m_primary, ZEP_PLL_JITTER);
    if (!m_update) {
      // A policy that loads the model up front must have one here. The per-clock-node policy
      // passes null instead, and no model is demanded.
      const bool from_model = m_policy.timing_model_use() != ZEP_KALDO_PLL_POLICY::MODEL_PER_CLOCK_NODE;
      int32_t first = 0, second = 0;
      m_policy.vco_jitter_values(from_model ? checked(m_model) : nullptr, first, second);
      m_visitor.get_netlist()->get_jitter_info_manager()->insert_jitter_for_node(
          m_vco, RBQ_JITTER_INFO(ZEP_VCO_JITTER_NAME, ZEP_VCO_JITTER_TYPE, first, second));
    }
    // Both edges are kept in members because the clock records file each input period under its
    // edge.
    m_vco_edge = m_visitor.create_clock_to_buried_edge(m_atom, m_vco, DB_CLOCK, bur(ZEP_PLL_VCO_POINT), m_primary_index);
    if (m_second_connected) {
      m_vco_edge2 = m_visitor.create_clock_to_buried_edge(m_atom, m_vco, DB_CLOCK, bur(ZEP_PLL_VCO_POINT),
                                                          m_second_index);
    }
  }

  // A new clock edge into the clock node, without source: the walk gives it the input pin.
  RBQ_EDGE* new_clock_edge(RBQ_NODE* clock_node) const {
    // Only the destination is wired here. The caller has to queue the edge with its input term, as
    // the end of the compensation step does, or it stays without a source.
    RBQ_EDGE* edge = m_visitor.create_edge(DB_CLOCK);
    ZEP_RECURSIVE_VISITOR::wire_edge_to_destination(edge, clock_node, ZEP_FANIN_CLOCK);
    return edge;
  }

  // The compensation edges of one clock node, its clock record and the compensation delays.
  void compensate(RBQ_NODE* clock_node, bool separate) {
    s.check(clock_node != NULL, "node != NULL");
    RBQ_EDGE* edge = nullptr;
    if (separate) {
      // The VCO node is inside the atom, so this edge has no input port type and need not be
      // queued for the walk.
      edge = m_visitor.connect_nodes_with_delay(m_atom, m_vco, clock_node, DB_MAX_INPUT_PORT_TYPE);
      // An update-only run finds the edge the build made, or none.
      if (m_update && edge) clear_cell_delay(edge);
    } else if (m_update) {
      // An update-only run makes no edge here: it finds the one from the primary clock, if any,
      // and clears its cell delay so that the new value can be added.
      edge = m_primary ? m_visitor.find_fanin_edge_for_iterm(clock_node, m_primary, DB_CLOCK) : nullptr;
      if (edge) clear_cell_delay(edge);
    } else if (s.driven_iterm(DB_CLOCK, m_primary_index) != nullptr) {
      // Only a clock input the walk can follow gets its edge: one it cannot would stay sourceless.
      edge = new_clock_edge(clock_node);
    }

    // The clock nodes were made from output terms, so each must lead back to its term, whose index
    // and type select the model's delay and the PLL parameters.
    GNR_ATOM_OTERM* current_oterm = clock_node->get_oterm();
    s.check(current_oterm != NULL, "current_oterm != NULL");
    const int32_t index = current_oterm->get_index();
    const DB_OUTPUT_PORT_TYPE type = current_oterm->get_any_usage_as();

    // Just the load-once policy reuses the model fetched at the start; any other fetches it again
    // for this node. A missing model stops the build here.
    const LQR_TIMING_NODE* model =
        checked(m_policy.timing_model_use() == ZEP_KALDO_PLL_POLICY::MODEL_ONCE ? m_model : timing_model());
    const int32_t selector = LQR_TIMING_NODE::get_lqr_enum_for_index(index);
    int32_t min_ps, max_ps;
    // The delay asked for must match the stretch the edge covers: from the VCO point to the output
    // when separate, otherwise from the clock input to the output.
    if (separate) {
      min_ps = model->get_buried_to_output_delay(ZEP_PLL_VCO_POINT, type, selector, LQR_TIMING_NODE::LQR_MIN_CORNER);
      max_ps = model->get_buried_to_output_delay(ZEP_PLL_VCO_POINT, type, selector, LQR_TIMING_NODE::LQR_MAX_CORNER);
    } else {
      min_ps = model->get_input_to_output_delay(DB_CLOCK, type, selector, LQR_TIMING_NODE::LQR_MIN_CORNER);
      max_ps = model->get_input_to_output_delay(DB_CLOCK, type, selector, LQR_TIMING_NODE::LQR_MAX_CORNER);
    }
    const bool use_max_fb_delay = m_policy.switches().use_max_fb_delay.is_on();
    const bool minmax_clock_delays = m_policy.switches().minmax_clock_delays.is_on();
    // Both corners take the smaller value if the feedback switch is on, or if the min/max switch
    // is off and the family supports unateness. With min -2300 and max -1900, both become -2300.
    // With the min/max switch on and the feedback switch off they stay apart.
    if (use_max_fb_delay || (!minmax_clock_delays && !RBQ_DELAY::family_doesnt_support_unateness())) {
      min_ps = max_ps = std::min(min_ps, max_ps);
    }

    RBQ_PLL_CLOCK_INFO pll_clk_info;
    RBQ_EDGE* second_edge = nullptr;
    if (m_second_connected) {
      // In separate mode the second clock has its own edge into the VCO node, so only its period
      // is recorded here. The compensation delay is on the shared edge after the VCO and must not
      // be added a second time.
      if (separate) {
        if (!m_update) add_period(pll_clk_info, m_vco_edge2, m_second_index);
      } else if (m_update) {
        second_edge = m_visitor.find_fanin_edge_for_iterm(clock_node, m_second, DB_CLOCK);
        if (second_edge) clear_cell_delay(second_edge);
      } else {
        // The new edge is also the key of the second clock's period, so it must exist before the
        // period is added.
        second_edge = new_clock_edge(clock_node);
        add_period(pll_clk_info, second_edge, m_second_index);
      }
    }
    // The second clock's period is already in the record by now; the call adds the primary's and
    // stores the whole. An update-only run leaves the stored record as it is.
    if (!m_update) set_clock_info(pll_clk_info, clock_node, separate ? m_vco_edge : edge, type, index, separate);

    // Both edges get the same pair of values, because the model is asked by clock port type and
    // output, not by the index of the clock input.
    if (edge) add_compensation_delay(edge, max_ps, min_ps);
    if (second_edge) add_compensation_delay(second_edge, max_ps, min_ps);
    if (!m_update && !separate) {
      // The policy's hook runs before the edge is queued, so it sees the finished delay while the
      // walk has not yet taken the edge up.
      if (edge) m_policy.after_compensation_delays(edge, m_primary);
      if (edge) m_visitor.push_pending_iterm(m_primary, edge, true);
      if (second_edge) m_visitor.push_pending_iterm(m_second, second_edge, true);
    }
  }

  // Periods are filed by edge, which lets one record hold both input clocks with different
  // periods.
  void add_period(RBQ_PLL_CLOCK_INFO& info, RBQ_EDGE* edge, int32_t clock_index) const {
    info.add_in_clk_period(edge, CUT_PLL_UTIL::get_inclk_input_period(m_atom, clock_index),
                           BIG_FREQUENCY::BIG_INVALID_FREQUENCY);
  }

  void set_clock_info(RBQ_PLL_CLOCK_INFO& info, RBQ_NODE* clock_node, RBQ_EDGE* primary_edge, int32_t type,
                      int32_t index, bool separate) const {
    add_period(info, primary_edge, m_primary_index);
    info.m_atom_id = static_cast<int32_t>(m_atom->get_id());
    if (type == DB_CLOCK_OUT) {
      const GNR_ATOM_PLL_EXTERNAL_PARAMETERS* parameters = CUT_PLL_UTIL::get_real_external_parameters(m_atom);
      // The output's period is the reference period times its divide factor over its multiply factor.
      info.multiply_period_by = parameters->get_clk_divide_by(DB_CLOCK_OUT, index);
      // With a reference of 10000 ps, a divide factor of 1 and a multiply factor of 4, the output
      // period is 10000 * 1 / 4 = 2500 ps. The duty cycle is a percentage, hence the fraction over
      // 100.
      info.divide_period_by = parameters->get_clk_multiply_by(DB_CLOCK_OUT, index);
      info.duty_cycle = BIG_FRACTION(parameters->get_clk_duty_cycle(DB_CLOCK_OUT, index), 100);
      info.max_lock_period = CUT_PLL_UTIL::get_max_lock_period(m_atom);
      info.min_lock_period = CUT_PLL_UTIL::get_min_lock_period(m_atom);
    } else if (type == ZEP_PLL_CLOCK_OUT_4139) {
      const GNR_ATOM_PLL_INTERNAL_PARAMETERS* parameters = CUT_PLL_UTIL::get_real_internal_parameters(m_atom);
      // This output takes its ratio from the internal parameters: with n = 2 and m = 10, a 10000
      // ps reference gives 2000 ps. Its duty cycle is fixed at one half, and no lock period limits
      // are set.
      info.multiply_period_by = parameters->get_n();
      info.divide_period_by = parameters->get_m();
      info.duty_cycle = BIG_FRACTION(50, 100);
    } else {
      // Reached if a policy classes another output type as a clock output without a rule for its
      // ratio here.
      s.fail_formatted("ERROR: Unsupported PLL clock output type %s", type);
    }
    // Reads back the period just filed for the primary edge; an illegal one would leave the output
    // clock without a base. The separate flag changes only the text of the message.
    s.check(info.get_in_clk_period(primary_edge) != GNR_ILLEGAL_KVS_DELAY,
            separate ? "pll_clk_info.get_in_clk_period(primary_input_edge) != GNR_ILLEGAL_KVS_DELAY"
                     : "pll_clk_info.get_in_clk_period(new_edge) != GNR_ILLEGAL_KVS_DELAY");
    // A zero here would make the output period zero, and a zero in the next check would mean a
    // division by zero. The record is stored only after these checks.
    s.check(info.multiply_period_by != 0, "pll_clk_info.multiply_period_by != 0");
    s.check(info.divide_period_by != 0, "pll_clk_info.divide_period_by != 0");
    m_visitor.set_pll_clock_info(clock_node, info);
  }

  // Looks a node up and does not create one. It therefore relies on the output pass, and gives
  // null for an output that is absent or unconnected.
  RBQ_NODE* connected_node(int32_t output_type) const {
    GNR_ATOM_OTERM* oterm = s.oterm_of(output_type);
    return oterm && zep_is_connected(oterm) ? s.node_of(oterm) : nullptr;
  }

  void scan_register() {
    // The scan register exists only when the scan data input is used; from there on its observable
    // term is required.
    if (!s.used_iterm(ZEP_PLL_SCAN_DATA)) return;
    GNR_ATOM_OTERM* scan_oterm = s.oterm_of(ZEP_PLL_SCAN_OUT);
    s.check(scan_oterm != NULL, "Cannot find observable oterm for SCANDFF");
    RBQ_NODE* scan = m_visitor.get_or_create_reg_node_for_oterm(scan_oterm, nullptr);
    s.m_delays.set_register_micro_delays(bur(ZEP_PLL_SCAN_DFF), scan, m_atom, false);
    scan->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    if (RBQ_NODE* done = connected_node(ZEP_PLL_SCAN_DONE_OUT)) {
      s.m_delays.create_buried_to_output_delay_edge(m_atom, scan, done, bur(ZEP_PLL_SCAN_DFF), out(ZEP_PLL_SCAN_DONE_OUT),
                                                    DB_MAX_INPUT_PORT_TYPE);
    }
    if (RBQ_NODE* scan_clock = connected_node(ZEP_PLL_SCAN_CLOCK_OUT)) {
      // The scan clock output is fed directly by the scan clock and the reset input, not by the
      // scan register.
      s.data_out(scan_clock, DB_SCAN_CLOCK, ZEP_PLL_SCAN_CLOCK_OUT);
      s.data_out(scan_clock, DB_ARESET, ZEP_PLL_SCAN_CLOCK_OUT);
    }
    s.clock(scan, DB_SCAN_CLOCK, ZEP_PLL_SCAN_DFF);
    s.data(scan, ZEP_PLL_SCAN_DATA, ZEP_PLL_SCAN_DFF);
    s.data(scan, ZEP_PLL_SCAN_ENABLE, ZEP_PLL_SCAN_DFF);
    if (m_policy.scan_register_has_clear()) s.clear(scan, DB_SCAN_ASYNCH_CLEAR, ZEP_PLL_SCAN_DFF);
    // The edge leaves the scan register and returns to it, so the path from one scan clock edge to
    // the next within the register is timed as well.
    m_visitor.create_buried_to_buried_delay_edge(m_atom, scan, scan, bur(ZEP_PLL_SCAN_DFF), bur(ZEP_PLL_SCAN_DFF),
                                                 in(ZEP_PLL_SCAN_SELF_EDGE));
  }

  // A phase register clocked by the scan clock and fed by its data input.
  void phase_register(RBQ_NODE* reg, int32_t input_type, int32_t buried_type) {
    // The caller makes the node, because some phase registers have an observable term and one is
    // buried. Clock inversion is also left to the caller.
    s.m_delays.set_register_micro_delays(bur(buried_type), reg, m_atom, false);
    s.clock(reg, DB_SCAN_CLOCK, buried_type);
    s.data(reg, input_type, buried_type);
  }

  void phase_registers() {
    RBQ_NODE* phase_done = connected_node(ZEP_PLL_PHASE_DONE_OUT);
    // The phase-done output controls the whole step: if it is unconnected, no phase register is
    // built even when the phase inputs are used.
    if (!phase_done) return;
    if (s.used_iterm(ZEP_PLL_PHASE_UP_DOWN)) {
      GNR_ATOM_OTERM* oterm = s.oterm_of(ZEP_PLL_PHASE_UP_DOWN_OUT);
      s.check(oterm != NULL, "Cannot find observable oterms for PHASE_UP_DOWN_DFF");
      phase_register(m_visitor.get_or_create_reg_node_for_oterm(oterm, nullptr), ZEP_PLL_PHASE_UP_DOWN,
                     ZEP_PLL_PHASE_UP_DOWN_DFF);
    }
    if (s.used_iterm(ZEP_PLL_PHASE_COUNTER_SELECT)) {
      GNR_ATOM_OTERM* oterm = s.oterm_of(ZEP_PLL_PHASE_COUNTER_SELECT_OUT);
      s.check(oterm != NULL, "Cannot find observable oterms for PHASE_COUNTER_SELECT_DFF");
      phase_register(m_visitor.get_or_create_reg_node_for_oterm(oterm, nullptr), ZEP_PLL_PHASE_COUNTER_SELECT,
                     ZEP_PLL_PHASE_COUNTER_SELECT_DFF);
    }
    if (m_policy.builds_phase_step(m_visitor) && s.used_iterm(ZEP_PLL_PHASE_STEP)) {
      // The phase-step register has no observable term here, so it is a buried node named after
      // the instance. It is also the one phase register that gets the inverted clock.
      RBQ_NODE* step =
          m_visitor.create_buried_reg_node(m_atom, m_atom->get_instance_name(), "PHASESTEP", false, false);
      phase_register(step, ZEP_PLL_PHASE_STEP, ZEP_PLL_PHASE_STEP_DFF);
      step->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    }
    // Phase-done gets its edge from the scan clock; the phase registers above have no edge to it.
    s.data_out(phase_done, DB_SCAN_CLOCK, ZEP_PLL_PHASE_DONE_OUT);
  }

  ZEP_KALDO_STEPS& s;
  ZEP_KALDO_PLL_POLICY& m_policy;
  ZEP_RECURSIVE_VISITOR& m_visitor;
  GNR_ATOM_NODE* m_atom;
  // Initialized from the visitor reference, so it must stay declared after that member.
  const bool m_update;
  // Stays null with the per-clock-node policy, which reads the model through a fresh fetch each
  // time.
  LQR_TIMING_NODE* m_model = nullptr;
  int32_t m_primary_index = 0;
  int32_t m_second_index = 1;
  GNR_ATOM_ITERM* m_primary = nullptr;
  GNR_ATOM_ITERM* m_second = nullptr;
  bool m_second_connected = false;
  // Filled by the output pass in the order of the atom's terms; compensation then goes through it
  // once.
  std::vector<RBQ_NODE*> m_clock_nodes;
  // This node and its two edges are set in separate mode only. The second edge stays null unless
  // the second clock is driven.
  RBQ_NODE* m_vco = nullptr;
  RBQ_EDGE* m_vco_edge = nullptr;
  RBQ_EDGE* m_vco_edge2 = nullptr;
};

// The build object is a temporary, so its state ends with this call and nothing carries over to
// the next PLL.
void ZEP_KALDO_STEPS::pll(ZEP_KALDO_PLL_POLICY& policy) { PLL_BUILD(*this, policy).run(); }
