// The PYM twins of the Kaldo clock handlers: the clock buffer, the clock output and the PLL. The
// model test comes before the entry checks; an atom without a timing model goes to the Kaldo
// handler unchanged. With a model each runs the Kaldo frame and steps with the model's delays
// (made for the atom alone); the clock buffer knows enable modes 0 to 2 only, and the PLL runs
// the Kaldo PLL's steps with the family's policy.
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_pym_visitor.h"

namespace {

// The PYM PLL's differences from the Kaldo PLL.
class ZEP_PYM_PLL_POLICY : public ZEP_KALDO_PLL_POLICY {
 public:
  ZEP_PYM_PLL_POLICY(ZEP_PLL_SWITCHES& switches, ZEP_PYM_VISITOR& visitor)
      : ZEP_KALDO_PLL_POLICY(switches), m_visitor(visitor) {}

  // The device timing model is taken once for the VCO jitter (its parameters 1047 and 1046);
  // the compensation delays ask for it again per clock node.
  TIMING_MODEL_USE timing_model_use() const override { return MODEL_ONCE_FOR_JITTER; }
  // Only DB_CLOCK_OUT is a clock output and the plain outputs are the Kaldo PLL's; every other
  // type, the Kaldo PLL's second clock output and clock-through output included, is unsupported.
  ZEP_PLL_OUTPUT_CLASS output_class(const GNR_ATOM_OTERM* oterm) const override {
    if (oterm->is_used_as(DB_CLOCK_OUT)) return ZEP_PLL_CLOCK_OUTPUT;
    return ZEP_KALDO_PLL_POLICY::output_class(oterm) == ZEP_PLL_PLAIN_OUTPUT ? ZEP_PLL_PLAIN_OUTPUT
                                                                             : ZEP_PLL_UNSUPPORTED_OUTPUT;
  }
  bool scan_register_has_clear() const override { return false; }
  // PHASESTEP is built whatever the 40 nm flag says.
  bool builds_phase_step(const ZEP_RECURSIVE_VISITOR&) const override { return true; }
  // A model-timed PLL needs the Liberty delays.
  void check_entry_more(const ZEP_KALDO_FRAME& frame) const override {
    frame.check(m_visitor.uses_liberty_delays(), "m_use_liberty_delays");
  }
  // Without a separate compensation delay the primary clock term's own delay joins the
  // interconnect part of its compensation edge, unless the visitor leaves term delays off clock
  // edges.
  void after_compensation_delays(RBQ_EDGE* compensation_edge, GNR_ATOM_ITERM* primary_clock) const override {
    if (m_visitor.skip_iterm_delay_on_clock_edge()) return;
    const GNR_ATOM_IC_DELAY& own = primary_clock->get_delay();
    RBQ_DELAY* delay = compensation_edge->get_delay();
    RBQ_DELAY_LOCK lock(delay);
    delay->add_delay(RBQ_IC, own.max[0], RBQ_MAX, RBQ_ALL_EDGES);
    delay->add_delay(RBQ_IC, own.min[0], RBQ_MIN, RBQ_ALL_EDGES);
  }

 private:
  ZEP_PYM_VISITOR& m_visitor;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The model's delay source: the edges visited at once

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_data_to_output_edge_and_visit(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                     DB_INPUT_PORT_TYPE input_type,
                                                                     DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  return m_pym.add_data_to_output_arc_from_model(m_model, atom, node, input_type, output_type, index);
}

// ---------------------------------------------------------------------------------------------
// The twins

void ZEP_PYM_VISITOR::visit_pym_clkbuf(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                       RBQ_EDGE* original_visitor_wex_edge) {
  if (!has_model(gnr_node)) return build_kaldo_clkbuf(gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_PYM_MODEL_RUNNER<ZEP_PYM_MODEL_DELAYS> runner(*this, false);
  zep_run_kaldo_clkbuf(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), runner);
}

void ZEP_PYM_VISITOR::visit_pym_clock_output(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  if (!has_model(gnr_node)) return build_kaldo_clock_out_block(gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_PYM_MODEL_RUNNER<ZEP_PYM_MODEL_DELAYS> runner(*this, false);
  zep_run_kaldo_clock_out_block(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), runner);
}

void ZEP_PYM_VISITOR::visit_pym_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                    RBQ_EDGE* original_visitor_wex_edge) {
  if (!has_model(gnr_node)) return build_kaldo_pll(gnr_node, original_oterm, original_visitor_wex_edge);
  // The switches of this handler, apart from the Kaldo and KDQ PLLs'.
  static ZEP_PLL_SWITCHES s_switches;
  ZEP_PYM_PLL_POLICY policy(s_switches, *this);
  ZEP_PYM_MODEL_RUNNER<ZEP_PYM_MODEL_DELAYS> runner(*this, false);
  zep_run_kaldo_pll(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), policy, runner);
}
