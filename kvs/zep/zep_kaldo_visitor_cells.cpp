// Shared block handlers of the simple Kaldo blocks: the look-up-table cell, the flip-flop, the
// temperature-sensing diode, the bias generator, the two-register block, the block whose outputs
// are timing start points, the block with built-in arc delays and the block with one observable
// input register. Each is a frame (zep_kaldo_visitor.cpp) around its build steps.
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_voj/db_voj.h"
#include "jov_big/big_fraction.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_kaldo_visitor.h"

namespace {

// Physical implementations of the flip-flop.
constexpr int32_t ZEP_FF_IMPL_NOT_TIMED = 397;

// The fixed-delay block: per output type, the first and (optionally) the second input with their
// built-in maximum and minimum delays in picoseconds.
struct ZEP_FIXED_ARC {
  int32_t input_type;
  int32_t max_ps;
  int32_t min_ps;
};
struct ZEP_FIXED_DELAY_OUTPUT {
  int32_t output_type;
  ZEP_FIXED_ARC first;
  bool has_second;
};
constexpr ZEP_FIXED_ARC s_fixed_second = {21, 10471, 2412};
constexpr ZEP_FIXED_DELAY_OUTPUT s_fixed_delay_outputs[] = {
    {3, {19, 3550, 844}, false},
    {555, {267, 10341, 2382}, true},
    {556, {268, 10161, 2332}, true},
    {384, {DB_CLOCK, 7273, 1708}, true},
};

// The temperature-sensing block's generated clock: the input clock with a period 40 times longer.
constexpr uint32_t ZEP_TSD_GENERATED_CLOCK_PARAMETER = 248;
constexpr int32_t ZEP_TSD_CLOCK_MULTIPLY = 40;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handlers

ZEP_KALDO_FRAMED_HANDLER(build_kaldo_lcell_comb, ZEP_KALDO_LCELL_COMB_FRAME)

void zep_kaldo_build_ff(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                        RBQ_EDGE* original_visitor_wex_edge, std::initializer_list<int32_t> untimed_impls,
                        std::source_location where) {
  ZEP_KALDO_FRAME frame(visitor, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  const int32_t impl = gnr_node->get_phys_impl();
  for (int32_t untimed : untimed_impls) {
    if (impl == untimed) return frame.end_early();
  }
  if (frame.should_build()) {
    ZEP_KALDO_DEVICE_DELAYS delays(visitor);
    ZEP_KALDO_STEPS(delays, gnr_node, original_oterm).ff(impl);
  }
  frame.hand_over();
}

void ZEP_RECURSIVE_VISITOR::build_kaldo_ff(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  zep_kaldo_build_ff(*this, gnr_node, original_oterm, original_visitor_wex_edge, {ZEP_FF_IMPL_NOT_TIMED});
}

ZEP_KALDO_FRAMED_HANDLER(build_kaldo_tsdblock, ZEP_KALDO_TSDBLOCK_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_biasgen, ZEP_KALDO_BIASGEN_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_register_block, ZEP_KALDO_REGISTER_BLOCK_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_pass_through_block, ZEP_KALDO_PASS_THROUGH_BLOCK_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_fixed_delay_block, ZEP_KALDO_FIXED_DELAY_BLOCK_FRAME)
ZEP_KALDO_FRAMED_HANDLER(build_kaldo_dffin_block, ZEP_KALDO_DFFIN_BLOCK_FRAME)

// ---------------------------------------------------------------------------------------------
// The flip-flop's and the two-register block's steps of the delay source

bool ZEP_KALDO_DELAY_SOURCE::ff_derates_micro_delays() { return visitor().get_apply_guard_band(); }

ZEP_FF_PRESET ZEP_KALDO_DELAY_SOURCE::ff_preset_of(int32_t phys_impl) {
  switch (phys_impl) {
    case 394:
    case 395:
    case 396:
    case 553:
      return ZEP_FF_WITH_PRESET;
    case 390:
    case 392:
      return ZEP_FF_WITHOUT_PRESET;
    default:
      return ZEP_FF_INVALID;
  }
}

bool ZEP_KALDO_DELAY_SOURCE::register_block_builds_520(GNR_ATOM_NODE*) { return true; }

// ---------------------------------------------------------------------------------------------
// Build steps

void ZEP_KALDO_STEPS::lcell_comb() { lcell_comb_of({12, 13, 14, 15, 16, 17, 18, 2, 271}); }
void ZEP_KALDO_STEPS::virn_lcell_comb() { lcell_comb_of({12, 13, 14, 15, 2}); }

// The LUT cell's node, its edges from the data inputs in the order given, and the pass-through
// mark.
void ZEP_KALDO_STEPS::lcell_comb_of(std::initializer_list<int32_t> inputs) {
  const DB_OUTPUT_PORT_TYPE otype = m_oterm->get_any_usage_as();
  RBQ_NODE* new_node = comb_node(m_oterm);
  for (int32_t input : inputs) data_out(new_node, input, otype);
  v().print_atom_info(m_atom);
}

void ZEP_KALDO_STEPS::ff(int32_t phys_impl) {
  RBQ_NODE* new_node = reg_node(m_oterm);
  m_delays.set_register_micro_delays(static_cast<DB_BURIED_PORT_TYPE>(28), new_node, m_atom,
                                     m_delays.ff_derates_micro_delays());
  const DB_OUTPUT_PORT_TYPE otype = m_oterm->get_any_usage_as();
  check(otype == ::DB_REG_OUT, "otype == ::DB_REG_OUT");
  m_delays.set_cell_delay_on_fanout_edges(new_node, static_cast<DB_BURIED_PORT_TYPE>(28), ::DB_REG_OUT, m_atom, -1);
  clock(new_node, DB_CLOCK, 28);
  clear(new_node, DB_CLEAR, 28);
  for (int32_t input : {19, 30, 29, 31, static_cast<int32_t>(DB_CLOCK_ENABLE)}) data(new_node, input, 28);
  switch (m_delays.ff_preset_of(phys_impl)) {
    case ZEP_FF_WITH_PRESET:
      preset(new_node, DB_ASYNCH_LOAD, 28);
      break;
    case ZEP_FF_WITHOUT_PRESET:
      break;
    case ZEP_FF_INVALID:
      fail("Invalid physical implementation of the FF atom");
  }
}

void ZEP_KALDO_STEPS::tsdblock() {
  ZEP_RECURSIVE_VISITOR& visitor = v();
  const int32_t primitive = m_atom->get_wysiwyg_type();
  // 1, 2: the register bus, every register with its clock enable, clock and clear.
  const uint32_t width_a = static_cast<uint32_t>(
      VOJ_INFO::get_output_port_map_value(primitive, static_cast<DB_OUTPUT_PORT_TYPE>(552), 1).get_width());
  ZEP_NODE_VECTOR reg_bus;
  visitor.create_output_bus_nodes(m_atom, static_cast<DB_OUTPUT_PORT_TYPE>(552), width_a,
                                  static_cast<DB_BURIED_PORT_TYPE>(205), true, false, reg_bus, 0, true);
  if (!reg_bus.empty()) {
    visitor.create_register_bus_input_edges(m_atom, reg_bus, static_cast<DB_BURIED_PORT_TYPE>(205), DB_CLOCK_ENABLE,
                                            DB_CLOCK, DB_CLEAR);
  }
  // 3, 4: the combinational bus and output 554.
  const uint32_t width_b = static_cast<uint32_t>(
      VOJ_INFO::get_output_port_map_value(primitive, static_cast<DB_OUTPUT_PORT_TYPE>(523), 1).get_width());
  ZEP_NODE_VECTOR comb_bus;
  visitor.create_output_bus_nodes(m_atom, static_cast<DB_OUTPUT_PORT_TYPE>(523), width_b,
                                  static_cast<DB_BURIED_PORT_TYPE>(205), false, false, comb_bus, 0, false);
  if (GNR_ATOM_OTERM* oterm_554 = oterm_of(554)) comb_node(oterm_554);
  // 5, 6: the calibration-done register.
  GNR_ATOM_OTERM* tsdcaldone_oterm = oterm_of(553);
  check(tsdcaldone_oterm != 0, "tsdcaldone_oterm != 0");
  RBQ_NODE* tsdcaldone_reg_node = reg_node(tsdcaldone_oterm, "tsdcaldone_reg_node != 0");
  register_timing(tsdcaldone_reg_node, 206, 553);
  data(tsdcaldone_reg_node, DB_CLOCK_ENABLE, 206);
  clock(tsdcaldone_reg_node, DB_CLOCK, 206);
  clear(tsdcaldone_reg_node, DB_CLEAR, 206);
  for (auto it = m_atom->begin_iterm(); it != m_atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (iterm->get_any_usage_as() != 369 || !zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
    data(tsdcaldone_reg_node, 369, 206, iterm->get_index());
  }
  // 7: the generated clock at the clock input.
  if (bool_parameter(ZEP_TSD_GENERATED_CLOCK_PARAMETER) && !visitor.update_rbq_only()) {
    GNR_ATOM_ITERM* clk_iterm = m_atom->get_input_term_by_type(DB_CLOCK, 0);
    check(clk_iterm != 0, "clk_iterm != 0");
    RBQ_NODE* clk_node = visitor.create_ipin_node_for_iterm(clk_iterm, true);
    // The clock edges queued above find this node made: the walk would then only attach them to
    // it, so the interconnect edge from the source clock is made here.
    visitor.visit_iterm(clk_iterm, nullptr, true);
    RBQ_PLL_CLOCK_INFO info;
    info.m_atom_id = static_cast<int32_t>(m_atom->get_id());
    info.multiply_period_by = ZEP_TSD_CLOCK_MULTIPLY;
    info.divide_period_by = 1;
    info.duty_cycle = BIG_FRACTION(50, 100);
    info.link_to_source_oterm(clk_iterm->get_source());
    visitor.set_pll_clock_info(clk_node, info);
  }
}

void ZEP_KALDO_STEPS::biasgen() {
  if (!m_oterm->is_used_as(::DB_DATA_OUT)) {
    fail_formatted("ERROR: Unsupported BIASGEN output type %s[%d]", m_oterm->get_any_usage_as());
  }
  RBQ_NODE* node = reg_node(m_oterm);
  register_timing(node, 201, DB_DATA_OUT);
  clock(node, DB_CLOCK, 201);
  for (int32_t input : {80, 257, 258}) data(node, input, 201);
}

void ZEP_KALDO_STEPS::register_block() {
  int32_t buried_type;
  int32_t output_type;
  if (m_oterm->is_used_as(static_cast<DB_OUTPUT_PORT_TYPE>(520)) && m_delays.register_block_builds_520(m_atom)) {
    buried_type = 160;
    output_type = 520;
  } else if (m_oterm->is_used_as(static_cast<DB_OUTPUT_PORT_TYPE>(357))) {
    buried_type = 144;
    output_type = 357;
  } else {
    return;
  }
  RBQ_NODE* node = reg_node(m_oterm);
  register_timing(node, buried_type, output_type);
  clock(node, 385, buried_type);
  for (int32_t input : {386, 387, 551}) data(node, input, buried_type);
}

void ZEP_KALDO_STEPS::pass_through_block() {
  // A term that has its node already (the atom reached again through a term that got none) is
  // left as it is in a full build.
  const bool update_only = v().update_rbq_only();
  for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm) || (!update_only && node_of(oterm) != nullptr)) continue;
    comb_node(oterm);
  }
}

void ZEP_KALDO_STEPS::fixed_delay_block() {
  const DB_OUTPUT_PORT_TYPE otype = m_oterm->get_any_usage_as();
  const ZEP_FIXED_DELAY_OUTPUT* output = nullptr;
  for (const ZEP_FIXED_DELAY_OUTPUT& o : s_fixed_delay_outputs) {
    if (o.output_type == otype) output = &o;
  }
  if (output == nullptr) fail_formatted("ERROR: Unsupported CRCLOCK output type %s[%d]", otype);
  ZEP_RECURSIVE_VISITOR& visitor = v();
  RBQ_NODE* new_node = comb_node(m_oterm);
  // The edges are made with delay 0 and take the block's built-in delays afterwards.
  auto fixed_edge = [&](const ZEP_FIXED_ARC& arc) {
    const auto input = static_cast<DB_INPUT_PORT_TYPE>(arc.input_type);
    RBQ_EDGE* edge = input == DB_CLOCK
                         ? visitor.create_clock_input_edge_fixed_delay(0, m_atom, new_node, input, otype, 0)
                         : visitor.create_data_edge_fixed_delay_unate(0, m_atom, new_node, input, otype, 0, 0);
    if (edge != nullptr) visitor.set_edge_delay_locked(edge, arc.max_ps, arc.min_ps);
  };
  fixed_edge(output->first);
  if (output->has_second) fixed_edge(s_fixed_second);
}

void ZEP_KALDO_STEPS::dffin_block() {
  // The observable input register's term (524) is the register's, never a combinational node.
  const bool update_only = v().update_rbq_only();
  for (auto it = m_atom->begin_oterm(); it != m_atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (oterm->is_used_as(::DB_DFF_IN) || !zep_is_connected(oterm)) continue;
    if (!update_only && node_of(oterm) != nullptr) continue;
    comb_node(oterm);
  }
  GNR_ATOM_OTERM* dff_in = oterm_of(::DB_DFF_IN);
  RBQ_NODE* reg = dff_in != nullptr ? reg_node(dff_in)
                                    : v().create_buried_reg_node(m_atom, m_atom->get_instance_name(), "DFFIN", false,
                                                                 false);
  register_timing(reg, 28, -1);
  data(reg, 369, 28);
  clock(reg, DB_CLOCK, 28);
}
