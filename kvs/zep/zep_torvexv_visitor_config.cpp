// Shared builders of the generation-five configuration, test and utility blocks: the blocks with
// one node per visited output (CRC, chip ID, DFT, remote update, bias generator, the PLL-group
// register block), the JTAG block, the temperature-sensing diode with its generated clock, the
// configuration block's nCEO output, and the blocks whose outputs are all start points.
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_voj/db_voj.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_torvexv_build_steps.h"
#include "zep_torvexv_visitor.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Blocks with one node per visited output

// How the visited term is tested against a row's output type.
enum ZEP_SINGLE_TEST : uint8_t {
  ZEP_SINGLE_USAGE,    // its single usage (get_any_usage_as) equals the type
  ZEP_SINGLE_USED_AS,  // it is used as the type (is_used_as)
};

// One accepted output: a combinational node (buried type -1), or a register behind the buried
// type with a clock edge and data edges from up to three inputs (-1: none), into the buried type.
struct ZEP_SINGLE_OUTPUT {
  int32_t output;
  int32_t buried;
  int32_t clock;
  int32_t data[3];
};

// A block: its test, up to two accepted outputs in test order, the text of any other output
// (null: nothing is built), and the hand-over.
struct ZEP_SINGLE_BLOCK {
  ZEP_SINGLE_TEST test;
  ZEP_SINGLE_OUTPUT outputs[2];
  uint32_t output_count;
  const char* unsupported_format;
  ZEP_TORVEXV_HAND_OVER hand_over;
};

constexpr ZEP_SINGLE_OUTPUT ZEP_COMB(int32_t output) { return {output, -1, -1, {-1, -1, -1}}; }

constexpr ZEP_SINGLE_BLOCK s_crc_block = {ZEP_SINGLE_USAGE,
                                          {ZEP_COMB(241), {::DB_REG_OUT, 201, DB_CLOCK, {262, 257, -1}}},
                                          2,
                                          "ERROR: Unsupported CRCLOCK output type %s[%d]",
                                          ZEP_TORVEXV_HAND_OVER_STRICT};
// The chip ID's accepted output is a register output, built as a start point.
constexpr ZEP_SINGLE_BLOCK s_chipid_block = {ZEP_SINGLE_USAGE,
                                             {ZEP_COMB(::DB_REG_OUT), {}},
                                             1,
                                             "ERROR: Unsupported CHIPID output type %s[%d]",
                                             ZEP_TORVEXV_HAND_OVER_STRICT};
constexpr ZEP_SINGLE_BLOCK s_dft_block = {ZEP_SINGLE_USAGE,
                                          {ZEP_COMB(566), {}},
                                          1,
                                          "ERROR: Unsupported DFT output type %s[%d]",
                                          ZEP_TORVEXV_HAND_OVER_STRICT};
constexpr ZEP_SINGLE_BLOCK s_rublock = {ZEP_SINGLE_USED_AS,
                                        {{::DB_REG_OUT, 201, DB_CLOCK, {259, 257, 258}}, ZEP_COMB(240)},
                                        2,
                                        "ERROR: Unsupported RUBLOCK output type %s[%d]",
                                        ZEP_TORVEXV_HAND_OVER_PLAIN};
constexpr ZEP_SINGLE_BLOCK s_bias_block = {ZEP_SINGLE_USED_AS,
                                           {{::DB_DATA_OUT, 201, DB_CLOCK, {80, 257, 258}}, {}},
                                           1,
                                           "ERROR: Unsupported BIAS BLOCK output type %s[%d]",
                                           ZEP_TORVEXV_HAND_OVER_PLAIN};
constexpr ZEP_SINGLE_BLOCK s_pll_register_block = {ZEP_SINGLE_USED_AS,
                                                   {{520, 160, 385, {386, 387, 551}}, {357, 144, 385, {386, 387, 551}}},
                                                   2,
                                                   nullptr,
                                                   ZEP_TORVEXV_HAND_OVER_QUIET};

bool passes(const ZEP_SINGLE_BLOCK& block, const GNR_ATOM_OTERM* oterm, int32_t output) {
  const auto type = static_cast<DB_OUTPUT_PORT_TYPE>(output);
  return block.test == ZEP_SINGLE_USAGE ? oterm->get_any_usage_as() == type : oterm->is_used_as(type);
}

void build_single_output(ZEP_TORVEXV_BUILD_STEPS& s, const ZEP_SINGLE_BLOCK& block, GNR_ATOM_OTERM* visited,
                         std::source_location where) {
  for (uint32_t k = 0; k < block.output_count; ++k) {
    const ZEP_SINGLE_OUTPUT& out = block.outputs[k];
    if (!passes(block, visited, out.output)) continue;
    if (out.buried < 0) {
      s.comb(visited, "new_node != NULL", where);
      return;
    }
    RBQ_NODE* node = s.reg(visited, "new_node != NULL", where);
    s.register_timing(node, out.buried, out.output);
    s.clock(node, out.clock, out.buried);
    for (int32_t input : out.data) {
      if (input >= 0) s.data(node, input, out.buried);
    }
    return;
  }
  if (block.unsupported_format == nullptr) return;
  const std::string text = zep_format(block.unsupported_format, s.atom()->get_oport_type_name(visited->get_any_usage_as()),
                                      static_cast<int>(visited->get_index()));
  zep_debug("%s", text.c_str());
  zep_check_at(false, text.c_str(), where);
}

void run_single_output_block(ZEP_RECURSIVE_VISITOR& v, const ZEP_SINGLE_BLOCK& block, GNR_ATOM_NODE* gnr_node,
                             GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge,
                             std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, block.hand_over, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(v, gnr_node);
    build_single_output(s, block, original_oterm, where);
  });
}

// ---------------------------------------------------------------------------------------------
// JTAG

// One output of the JTAG block: a combinational node with an edge from an input (-1: none), or
// a register behind a buried type clocked by input 192, with the clock-inversion flag or not.
struct ZEP_JTAG_OUTPUT {
  int32_t output;
  int32_t input;
  int32_t buried;
  bool inverted_clock;
  const char* no_node_text;
};
constexpr int32_t ZEP_JTAG_CLOCK = 192;
constexpr ZEP_JTAG_OUTPUT s_jtag_outputs[] = {
    {129, 196, -1, false, "tdo_node != 0"},           {923, -1, -1, false, "tdocore_node != 0"},
    {130, 191, -1, false, "tmsutap_node != 0"},       {131, 192, -1, false, "tckutap_node != 0"},
    {132, 193, -1, false, "tdiutap_node != 0"},       {133, -1, 196, true, "shiftuser_node != 0"},
    {134, 192, -1, false, "clkdruser_node != 0"},     {135, 192, -1, false, "updateuser_node != 0"},
    {136, -1, 197, false, "runidleuser_node != 0"},   {137, -1, 198, true, "usr1user_node != 0"},
};

// Builds every JTAG output that has fanout; false when the visited output has none (nothing is
// built).
bool build_jtag(ZEP_TORVEXV_BUILD_STEPS& s, const ZEP_TORVEXV_FRAME& frame) {
  GNR_ATOM_OTERM* visited = frame.visited_term();
  bool visited_is_jtag_output = false;
  for (const ZEP_JTAG_OUTPUT& out : s_jtag_outputs) visited_is_jtag_output |= s.oterm(out.output) == visited;
  frame.require(visited_is_jtag_output,
                "(original_oterm == tmsutap_oterm) || (original_oterm == tckutap_oterm) || "
                "(original_oterm == tdiutap_oterm) || (original_oterm == shiftuser_oterm) || "
                "(original_oterm == clkdruser_oterm) || (original_oterm == updateuser_oterm) || "
                "(original_oterm == runidleuser_oterm) || (original_oterm == usr1user_oterm) || "
                "(original_oterm == tdo_oterm) || (original_oterm == tdocore_oterm)");
  if (!ZEP_TORVEXV_BUILD_STEPS::has_fanout(visited)) {
    frame.require(frame.waiting_edge() == 0, "original_visitor_wex_edge == 0");
    return false;
  }
  for (const ZEP_JTAG_OUTPUT& out : s_jtag_outputs) {
    GNR_ATOM_OTERM* oterm = s.oterm(out.output);
    if (!ZEP_TORVEXV_BUILD_STEPS::has_fanout(oterm)) continue;
    if (out.buried < 0) {
      RBQ_NODE* node = s.comb(oterm, out.no_node_text, frame.where());
      if (out.input >= 0) s.data_out(node, out.input, out.output);
      continue;
    }
    RBQ_NODE* node = s.reg(oterm, out.no_node_text, frame.where());
    s.register_timing(node, out.buried, out.output);
    // Set before the clock edge, which can only add it.
    if (out.inverted_clock) node->set_flag(RBQ_NODE_FLAG_INVERTED_CLOCK);
    s.clock(node, ZEP_JTAG_CLOCK, out.buried);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Temperature-sensing diode

constexpr int32_t ZEP_TSD_REGISTER_BUS = 552;
constexpr int32_t ZEP_TSD_COMB_BUS = 523;
constexpr int32_t ZEP_TSD_OUT_554 = 554;
constexpr int32_t ZEP_TSD_CALDONE = 553;
constexpr uint32_t ZEP_TSD_GENERATED_CLOCK = 248;   // boolean: the clock input carries a generated clock
constexpr uint32_t ZEP_TSD_CLOCK_MULTIPLY = 290;    // integer: its period multiplier

uint32_t port_width(GNR_ATOM_NODE* atom, int32_t output) {
  const int32_t width =
      VOJ_INFO::get_output_port_map_value(atom->get_wysiwyg_type(), static_cast<DB_OUTPUT_PORT_TYPE>(output), 1)
          .get_width();
  return width > 0 ? static_cast<uint32_t>(width) : 0;
}

// The generated clock of the clock input: its input-pin node with a clock description linked to
// the clock's source term.
void tsd_generated_clock(ZEP_TORVEXV_BUILD_STEPS& s, std::source_location where) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  WUH_INTERFACE* wuh = wuh_current_interface();
  bool generated = false;
  if (wuh == nullptr || !wuh->get_bool_data(s.atom(), ZEP_TSD_GENERATED_CLOCK, &generated) || !generated) return;
  if (v.update_rbq_only()) return;
  int multiply = 1;
  wuh->get_int_data(s.atom(), ZEP_TSD_CLOCK_MULTIPLY, &multiply);
  GNR_ATOM_ITERM* clk_iterm = s.iterm(DB_CLOCK);
  zep_check_at(clk_iterm != 0, "clk_iterm != 0", where);
  RBQ_NODE* clk_node = v.create_ipin_node_for_iterm(clk_iterm, true);
  // The clock edges made above are queued: when the walk reaches them it finds this node and
  // only attaches them, so the interconnect edge from the clock's source is made here.
  v.visit_iterm(clk_iterm, nullptr, true);
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = static_cast<int32_t>(s.atom()->get_id());
  info.multiply_period_by = multiply;
  info.divide_period_by = 1;
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.link_to_source_oterm(clk_iterm->get_source());
  v.set_pll_clock_info(clk_node, info);
}

void build_tsd(ZEP_TORVEXV_BUILD_STEPS& s, std::source_location where) {
  ZEP_RECURSIVE_VISITOR& v = s.visitor();
  GNR_ATOM_NODE* atom = s.atom();
  const uint32_t register_width = port_width(atom, ZEP_TSD_REGISTER_BUS);
  const uint32_t comb_width = port_width(atom, ZEP_TSD_COMB_BUS);
  ZEP_NODE_VECTOR registers;
  v.create_output_bus_nodes(atom, static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_TSD_REGISTER_BUS), register_width, s.bur(205),
                            true, false, registers, 0, true);
  if (register_width != 0) v.create_register_bus_input_edges(atom, registers, s.bur(205), DB_CLOCK_ENABLE, DB_CLOCK, DB_CLEAR);
  ZEP_NODE_VECTOR combs;
  v.create_output_bus_nodes(atom, static_cast<DB_OUTPUT_PORT_TYPE>(ZEP_TSD_COMB_BUS), comb_width, s.bur(205), false,
                            false, combs, 0, false);
  if (GNR_ATOM_OTERM* oterm_554 = s.oterm(ZEP_TSD_OUT_554)) s.comb(oterm_554, "new_node != NULL", where);
  GNR_ATOM_OTERM* tsdcaldone_oterm = s.oterm(ZEP_TSD_CALDONE);
  zep_check_at(tsdcaldone_oterm != 0, "tsdcaldone_oterm != 0", where);
  RBQ_NODE* tsdcaldone_reg_node = s.reg(tsdcaldone_oterm, "tsdcaldone_reg_node != 0", where);
  s.register_timing(tsdcaldone_reg_node, 206, ZEP_TSD_CALDONE);
  s.data(tsdcaldone_reg_node, DB_CLOCK_ENABLE, 206);
  s.clock(tsdcaldone_reg_node, DB_CLOCK, 206);
  s.clear(tsdcaldone_reg_node, DB_CLEAR, 206);
  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (iterm->get_any_usage_as() != 369 || !ZEP_TORVEXV_BUILD_STEPS::is_used(iterm)) continue;
    s.data(tsdcaldone_reg_node, 369, 206, iterm->get_index());
  }
  tsd_generated_clock(s, where);
}

// A comb node for every connected output: each is a start point.
void build_all_outputs(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                       RBQ_EDGE* original_visitor_wex_edge, std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_B);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(v, gnr_node);
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      if (zep_is_connected(*it)) s.comb(*it, "new_node != NULL", where);
    }
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

#define ZEP_TORVEXV_SINGLE_OUTPUT_BUILDER(operation, block)                                        \
  void ZEP_RECURSIVE_VISITOR::operation(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,    \
                                        RBQ_EDGE* original_visitor_wex_edge) {                      \
    run_single_output_block(*this, block, gnr_node, original_oterm, original_visitor_wex_edge,      \
                            std::source_location::current());                                       \
  }

ZEP_TORVEXV_SINGLE_OUTPUT_BUILDER(build_torvexv_crc_block, s_crc_block)
ZEP_TORVEXV_SINGLE_OUTPUT_BUILDER(build_torvexv_chipid, s_chipid_block)
ZEP_TORVEXV_SINGLE_OUTPUT_BUILDER(build_torvexv_dft_block, s_dft_block)
ZEP_TORVEXV_SINGLE_OUTPUT_BUILDER(build_torvexv_rublock, s_rublock)
ZEP_TORVEXV_SINGLE_OUTPUT_BUILDER(build_torvexv_bias_block, s_bias_block)
ZEP_TORVEXV_SINGLE_OUTPUT_BUILDER(build_torvexv_pll_block_780, s_pll_register_block)

void ZEP_RECURSIVE_VISITOR::build_torvexv_jtag(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build(ZEP_KALDO_BUILD_DEFAULT)) {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    if (!build_jtag(s, frame)) return;
  }
  frame.hand_over_as(ZEP_TORVEXV_HAND_OVER_STRICT);
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_tsd_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_WITH_TERM, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    build_tsd(s, frame.where());
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_nceo_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  if (frame.should_build(ZEP_KALDO_BUILD_DEFAULT)) {
    ZEP_TORVEXV_BUILD_STEPS s(*this, gnr_node);
    GNR_ATOM_OTERM* nceout_oterm = s.oterm(547);
    frame.require(original_oterm == nceout_oterm, "original_oterm == nceout_oterm");
    if (!ZEP_TORVEXV_BUILD_STEPS::has_fanout(original_oterm)) {
      frame.require(original_visitor_wex_edge == 0, "original_visitor_wex_edge == 0");
      return;
    }
    s.comb(original_oterm, "new_node != NULL", frame.where());
  }
  frame.hand_over_as(ZEP_TORVEXV_HAND_OVER_PLAIN);
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_all_outputs_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                            RBQ_EDGE* original_visitor_wex_edge) {
  build_all_outputs(*this, gnr_node, original_oterm, original_visitor_wex_edge, std::source_location::current());
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_pll_block_781(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                        RBQ_EDGE* original_visitor_wex_edge) {
  build_all_outputs(*this, gnr_node, original_oterm, original_visitor_wex_edge, std::source_location::current());
}
