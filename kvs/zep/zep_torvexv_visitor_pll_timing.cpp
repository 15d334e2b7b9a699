// Timing updates of the generation-five fractional PLLs and their output counters, run by the PLL
// pass after the model-arc flow built them: the feedback compensation of a PLL's reference-to-
// output delays (the feedback path walked edge by edge, the engineering delay of the delay chains,
// the interconnect cache), and the output counter's boundary buffers, cascade input and clock
// information. The arithmetic is the zep_pll_* functions'.
#include <cstdint>
#include <cstring>
#include <string>

#include "db_cut/cut_ffpll_info.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "jov_big/big_time.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "vke_dev/dev_die_info.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor_model_arcs.h"
#include "zep_torvexv_visitor.h"

namespace {

// Ports are written as plain integers throughout, so one constant can go to the helpers below and
// be turned into the enum only at the call that needs it.
DB_INPUT_PORT_TYPE in(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

// Ports of the fractional PLL.
constexpr int32_t ZEP_FPLL_REFCLK = 3259;
constexpr int32_t ZEP_FPLL_FBCLK_IN = 5912;
constexpr int32_t ZEP_FPLL_CORECLKFB = 3308;
constexpr int32_t ZEP_FPLL_LVDSFBIN = 3281;
constexpr int32_t ZEP_FPLL_MAIN_OUT = 4347;
constexpr int32_t ZEP_FPLL_FBCLK_OUT = 4513;
constexpr int32_t ZEP_FPLL_LVDS_FB_OUT = 4402;
constexpr int32_t ZEP_FPLL_FBCLKID_EDGE = 3243;
constexpr int32_t ZEP_BUFFER_OUT = 114;
// Enumerations: the feedback mode and the feedback port.
constexpr unsigned ZEP_FPLL_FB_MODE = 179;
constexpr unsigned ZEP_FPLL_FB_PORT = 186;
// The timing model's delay-chain parameters and the table of their scale factors.
constexpr int32_t ZEP_FPLL_SCALE_TABLE = 673;
// Two values that mean "no factor here"; scale_of tests for both and then uses 1.0.
constexpr double ZEP_NO_SCALE_FACTOR = -2147483647.0;
constexpr double ZEP_NO_SCALE_FACTOR_TOO = -123456789.9;

// Output counters.
constexpr int32_t ZEP_CCNT_DIVCLK = 4424;
constexpr int32_t ZEP_CCNT_OTHER_OUT = 4837;
constexpr int32_t ZEP_CCNT_CASCADE_IN = 832;
constexpr int32_t ZEP_CCNT_FIRST_IN = 6983;
constexpr int32_t ZEP_CCNT_SECOND_IN = 6984;
constexpr unsigned ZEP_CCNT_IN_SRC = 5022;
// Upper delay of the cascade edge that the output counter update makes itself when the counter has
// none; the lower delay is 0.
constexpr int32_t ZEP_CCNT_CASCADE_MAX = 1500;
// Delay of one boundary buffer, multiplied by the buffer count: a counter with 3 buffers gets 150
// ps more on both corners.
constexpr int32_t ZEP_CCNT_BOUNDARY_BUFFER_PS = 50;

// The atoms of a PLL family's external feedback path.
struct ZEP_FPLL_PATH_ATOMS {
  // Atom type numbers. The first is the key path_atoms_of searches by; the others are matched one
  // by one as the zero-delay-buffer walk passes through those atoms.
  int32_t pll, extclk, obuf, pad, ibuf;
};
constexpr ZEP_FPLL_PATH_ATOMS ZEP_FPLL_PATHS[] = {
    {506, 558, 372, 370, 371},  // QuendoV
    {613, 617, 372, 370, 371},  // MerlokV
    {738, 775, 189, 187, 188},  // TorvexV
};

// Answers a pointer into the constant table, so it stays valid; null means the PLL type has no
// row, and the callers must handle that before using it.
const ZEP_FPLL_PATH_ATOMS* path_atoms_of(int32_t pll_type) {
  for (const ZEP_FPLL_PATH_ATOMS& p : ZEP_FPLL_PATHS) {
    if (p.pll == pll_type) return &p;
  }
  return nullptr;
}

int32_t atom_type_of(const GNR_ATOM_NODE* atom) { return static_cast<int32_t>(atom->get_atom_type()); }

// Every fanin edge of a node, a register's clock and synchronous groups included.
template <class FN>
RBQ_EDGE* first_fanin_edge(const RBQ_NODE* node, FN&& matches) {
  // A null start node gives a null edge, so a lookup can be passed straight to a function that
  // checks the edge.
  if (node == nullptr) return nullptr;
  RBQ_NETLIST* netlist = node->get_netlist();
  // Ids that resolve to no edge are skipped. The source node is handed on untested, so the
  // predicate must accept null, as holds_oterm and holds_iterm do.
  auto scan = [&](const RBQ_FANIN_EDGE_GROUP& group) -> RBQ_EDGE* {
    for (uint32_t id : group.ids()) {
      RBQ_EDGE* edge = netlist->get_edge_by_id(id);
      if (edge != nullptr && matches(edge->get_src_node())) return edge;
    }
    return nullptr;
  };
  // The first match wins, in the order data, synchronous, clock; an edge in a later group is found
  // only if the earlier groups hold no match.
  if (RBQ_EDGE* e = scan(node->get_fanin_edges())) return e;
  // The two groups below are reached through pointers that are dereferenced at once, so they are
  // asked for only on registers and latches.
  if (!node->is_reg_or_latch()) return nullptr;
  if (RBQ_EDGE* e = scan(*node->get_synch_edges())) return e;
  return scan(*node->get_clock_edges());
}

// The mirror of first_fanin_edge: it tests destination nodes and has a single edge group to scan.
template <class FN>
RBQ_EDGE* first_fanout_edge(const RBQ_NODE* node, FN&& matches) {
  if (node == nullptr) return nullptr;
  RBQ_NETLIST* netlist = node->get_netlist();
  for (uint32_t id : node->get_fanout_edges().ids()) {
    RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    if (edge != nullptr && matches(edge->get_dst_node())) return edge;
  }
  return nullptr;
}

// Whether the node holds an output (input) term of the usage, index 0, on an atom of the type.
bool holds_oterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage) {
  // A node without an output term fails here, so the same node can be tested with holds_iterm and
  // holds_oterm without knowing which kind it is.
  const GNR_ATOM_OTERM* t = node ? node->get_oterm() : nullptr;
  return t != nullptr && t->get_index() == 0 && t->is_used_as(out(usage)) && atom_type_of(t->get_my_node()) == atom_type;
}

bool holds_iterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage) {
  const GNR_ATOM_ITERM* t = node ? node->get_iterm() : nullptr;
  return t != nullptr && t->get_index() == 0 && t->is_used_as(in(usage)) && atom_type_of(t->get_my_node()) == atom_type;
}

// The braces list max cell, min cell, max interconnect, min interconnect. Literals such as {board,
// board, 0, 0} further down rely on this order.
ZEP_PLL_EDGE_DELAYS delays_of(const RBQ_EDGE* edge) {
  return {edge->get_max_cell_delay(), edge->get_min_cell_delay(), edge->get_max_ic_delay(), edge->get_min_ic_delay()};
}

// Overwrites all four delays, so the caller must pass a complete set, normally one computed from
// delays_of the same edge.
void write_delays(RBQ_EDGE* edge, const ZEP_PLL_EDGE_DELAYS& d) {
  edge->set_max_cell_delay(d.max_cell);
  edge->set_min_cell_delay(d.min_cell);
  edge->set_max_ic_delay(d.max_ic);
  edge->set_min_ic_delay(d.min_ic);
}

// A string literal that is joined to the format text following it, so uses must put it directly
// before another literal.
#define ZEP_FPLL_DEBUG "QUENDOV_FFPLL: ZEP_RECURSIVE_VISITOR::update_quendov_pll_timing_for_atom: "

void print_four(const char* label, const ZEP_PLL_EDGE_DELAYS& d) {
  zep_debug(ZEP_FPLL_DEBUG "|%s| ->  max_cell:|%d| min_cell:|%d| max_ic:|%d| min_ic|%d|", label, d.max_cell,
            d.min_cell, d.max_ic, d.min_ic);
}

// The raw count of a time parameter of the atom (0 when the atom does not give it).
int64_t raw_time(const GNR_ATOM_NODE* atom, unsigned id) {
  // The count stays in BIG_TIME's own unit; unlike the pad's board delay, nothing is converted to
  // ps here.
  BIG_TIME t;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  if (wuh == nullptr || !wuh->get_time_data(atom, id, &t)) return 0;
  return t.get_value();
}

// A scale factor: 1.0 unless the atom library's family is neither 48 nor 9 and the model gives
// one.
float scale_of(const GNR_ATOM_NODE* atom, const LQR_TIMING_NODE& model, int32_t id) {
  const int32_t family = atom->get_device_family();
  if (family == 48 || family == 9) return 1.0f;
  const double v = model.get_scale_factor(ZEP_FPLL_SCALE_TABLE, id);
  // The comparison is done on the double, before narrowing. As a float, -123456789.9 would become
  // -123456792 and would no longer equal the marker.
  if (v == ZEP_NO_SCALE_FACTOR || v == ZEP_NO_SCALE_FACTOR_TOO) return 1.0f;
  return static_cast<float>(v);
}

// Collects the inputs of zep_pll_delay_chain_terms and does no arithmetic. The m fields are model
// parameters by id and index, the s fields scale factors, the t fields the atom's times; an absent
// time arrives as 0 and an absent scale factor as 1.0.
ZEP_PLL_DELAY_CHAIN_INPUTS delay_chain_inputs(const GNR_ATOM_NODE* atom, const LQR_TIMING_NODE& model) {
  ZEP_PLL_DELAY_CHAIN_INPUTS d;
  d.m911_1 = model.get_parameter(911, 1);
  d.m911_2 = model.get_parameter(911, 2);
  d.m913_1 = model.get_parameter(913, 1);
  d.m914_1 = model.get_parameter(914, 1);
  d.s911 = scale_of(atom, model, 911);
  d.s912 = scale_of(atom, model, 912);
  d.s913 = scale_of(atom, model, 913);
  d.s914 = scale_of(atom, model, 914);
  d.t10 = raw_time(atom, 10);
  d.t11 = raw_time(atom, 11);
  d.t12 = raw_time(atom, 12);
  d.t14 = raw_time(atom, 14);
  d.t15 = raw_time(atom, 15);
  d.t20 = raw_time(atom, 20);
  return d;
}

// One edge of the feedback path: it must exist; printed and added to the totals.
RBQ_NODE* take_feedback_edge(RBQ_EDGE* edge, const char* label, ZEP_PLL_EDGE_DELAYS& totals, bool forward) {
  // The finders answer null when no edge matches, so every missing link of the path shows up at
  // this check, before the edge is read.
  ZEP_CHECK(edge != 0, "edge_fbclk_routing != 0");
  zep_update_pll_timing_print_delay_from_edge(edge, label);
  zep_pll_add_feedback_edge(totals, delays_of(edge));
  // The answer is the node to continue from: the far end when walking with the signal, the near
  // end when walking back against it.
  return forward ? edge->get_dst_node() : edge->get_src_node();
}

// The board delay of a feedback path without the pad-to-input-buffer edge: the pad's time option
// 208, else 209, in ps (0 without either).
int32_t board_delay_of_pad(const RBQ_NODE* pad_node) {
  const GNR_ATOM_OTERM* pad_term = pad_node ? pad_node->get_oterm() : nullptr;
  const MZO_INSTANCE_NAME* name = pad_term ? pad_term->get_instance_name() : nullptr;
  if (name == nullptr) return 0;
  // Option 209 is looked up only if 208 is absent; the two are not added together.
  const MZO_TIME_OPTION* option = MZO_TIME_OPTION::get_time_option(name, 208);
  if (option == nullptr) option = MZO_TIME_OPTION::get_time_option(name, 209);
  return option ? option->get_value().convert_to_kvs_delay() : 0;
}

}  // namespace

// These four finders look only at direct neighbours and accept only a term with index 0. They
// answer the first matching edge, or null for a null node or no match.
RBQ_EDGE* zep_find_fanout_edge_to_oterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage) {
  return first_fanout_edge(node, [&](const RBQ_NODE* dst) { return holds_oterm(dst, atom_type, usage); });
}

RBQ_EDGE* zep_find_fanout_edge_to_iterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage) {
  return first_fanout_edge(node, [&](const RBQ_NODE* dst) { return holds_iterm(dst, atom_type, usage); });
}

RBQ_EDGE* zep_find_fanin_edge_from_buffer_out(const RBQ_NODE* node, int32_t atom_type) {
  return first_fanin_edge(node, [&](const RBQ_NODE* src) { return holds_oterm(src, atom_type, ZEP_BUFFER_OUT); });
}

RBQ_EDGE* zep_find_fanin_edge_from_iterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage) {
  return first_fanin_edge(node, [&](const RBQ_NODE* src) { return holds_iterm(src, atom_type, usage); });
}

void zep_update_pll_timing_print_delay_from_edge(const RBQ_EDGE* edge, const char* label) {
  ZEP_CHECK(edge != 0, "edge");
  zep_debug("TORVEXV_FFPLL: zep_update_pll_timing_print_delay_from_edge: |%s| ->  max_cell:|%d| min_cell:|%d| "
            "max_ic:|%d| min_ic|%d|",
            label ? label : "", edge->get_max_cell_delay(), edge->get_min_cell_delay(), edge->get_max_ic_delay(),
            edge->get_min_ic_delay());
}

// ---------------------------------------------------------------------------------------------
// Fractional PLLs

namespace {

// The zero-delay-buffer path from the feedback clock output out through the external-clock
// sub-atom, the output buffer and the pad, back in through the input buffer to the PLL's FBCLKID
// node.
void walk_zero_delay_buffer(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* pll, const ZEP_FPLL_PATH_ATOMS& a,
                            ZEP_PLL_EDGE_DELAYS& totals) {
  // The path is summed in two halves, first forward from this output to the pad and the input
  // buffer, then backward from FBCLKID. Each step starts at the node the previous one answered, so
  // the order of the calls is the order of the path.
  GNR_ATOM_OTERM* fbclk = pll->get_output_term_by_type(out(ZEP_FPLL_FBCLK_OUT), 0);
  ZEP_CHECK(fbclk != 0, "fbclk != 0");
  RBQ_NODE* node = v.get_rbq_node_from_oterm(fbclk);
  ZEP_CHECK(node != 0, "tfbclk != 0");
  RBQ_EDGE* to_extclk = zep_find_fanout_edge_to_iterm(node, a.extclk, 6972);
  // Usage 6971 is tried only if 6972 has no edge. If both fail, the null edge is caught by the
  // check in take_feedback_edge.
  if (to_extclk == nullptr) to_extclk = zep_find_fanout_edge_to_iterm(node, a.extclk, 6971);
  node = take_feedback_edge(to_extclk, "fbclk -> extclk", totals, true);
  node = take_feedback_edge(zep_find_fanout_edge_to_oterm(node, a.extclk, 4436), "extclk input-> extclk output",
                            totals, true);
  node = take_feedback_edge(zep_find_fanout_edge_to_iterm(node, a.obuf, 9), "extclk output -> torvexv_io_obuf input",
                            totals, true);
  node = take_feedback_edge(zep_find_fanout_edge_to_oterm(node, a.obuf, ZEP_BUFFER_OUT),
                            "torvexv_io_obuf input -> torvexv_io_obuf output", totals, true);
  RBQ_NODE* pad = take_feedback_edge(zep_find_fanout_edge_to_oterm(node, a.pad, 116), "torvexv_io_obuf -> iopad",
                                     totals, true);
  // The pad node is kept under its own name because the fallback below needs it for the board
  // delay. The node answered inside this branch is dropped, since the rest of the path is reached
  // from the PLL side.
  if (RBQ_EDGE* to_ibuf = zep_find_fanout_edge_to_iterm(pad, a.ibuf, 10)) {
    take_feedback_edge(to_ibuf, "iopad -> torvexv_io_ibuf input", totals, true);
  } else {
    const int32_t board = board_delay_of_pad(pad);
    // The board delay stands in for the missing edge as cell delay on both corners. With a pad
    // option of 300 ps, max and min cell each grow by 300 and the interconnect totals stay as they
    // are.
    zep_pll_add_feedback_edge(totals, {board, board, 0, 0});
  }
  // Start of the backward half, which finds the input buffer from the PLL's side.
  RBQ_NODE* fbclkid = v.find_cell_port_node(pll, pll->get_instance_name(), "FBCLKID", false, false);
  ZEP_CHECK(fbclkid != 0, "tfbclkid != 0");
  GNR_ATOM_ITERM* fbclkin = pll->get_input_term_by_type(in(ZEP_FPLL_FBCLK_IN), 0);
  ZEP_CHECK(fbclkin != 0, "fbclkin != 0");
  // This edge serves only to reach the node that feeds FBCLKID; its own delays are not added to
  // the totals.
  RBQ_EDGE* into_fbclkid = v.find_fanin_edge_for_iterm(fbclkid, fbclkin, in(ZEP_FPLL_FBCLKID_EDGE));
  ZEP_CHECK(into_fbclkid != 0, "edge_in_fbclkid != 0");
  RBQ_NODE* routing = into_fbclkid->get_src_node();
  ZEP_CHECK(routing != 0, "trouting != 0");
  // Passing false makes the step answer the source node, here the input buffer's output, from
  // which the last lookup goes back to its input.
  node = take_feedback_edge(zep_find_fanin_edge_from_buffer_out(routing, a.ibuf), "torvexv_io_ibuf output -> zdbin",
                            totals, false);
  // The buffer's own input-to-output edge closes the path. The way from the pad to that input was
  // already counted in the forward half, so it must not be added again here.
  take_feedback_edge(zep_find_fanin_edge_from_iterm(node, a.ibuf, 10), "torvexv_io_ibuf input -> torvexv_io_ibuf output",
                     totals, false);
}

// A feedback through one routing edge (the global or the LVDS feedback): its delays are the
// totals; answers the edge.
RBQ_EDGE* take_routing_feedback(RBQ_EDGE* edge, const char* label, ZEP_PLL_EDGE_DELAYS& totals) {
  ZEP_CHECK(edge != 0, "edge_fbclk_routing != 0");
  zep_update_pll_timing_print_delay_from_edge(edge, label);
  // An assignment, not an addition: this one edge is the whole feedback path. The edge is answered
  // so the caller can take its destination term for the interconnect cache.
  totals = delays_of(edge);
  return edge;
}

// The timing database's interconnect delays of the feedback input replace the walked interconnect
// totals where they are defined.
void take_interconnect_cache(const GNR_ATOM_ITERM* iterm, ZEP_PLL_EDGE_DELAYS& totals) {
  // Being static, the switch is built on the first call and shared by all later ones.
  static ZEP_ONCE_SWITCH s_disable_cache{"zep_disable_rk_pll_ic_cache", false};
  if (s_disable_cache.is_on() || iterm == nullptr) return;
  const GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  if (manager == nullptr) return;
  float d[8];
  // All eight entries start as undefined, so any the query does not fill are ignored below.
  for (float& x : d) x = GUMB_UNDEFINED_DELAY;
  // When the query fails, the walked interconnect totals are left untouched.
  if (!manager->get_iterm_ic_delays(iterm, d, manager->is_rf_unate_delay_mode())) return;
  float max = GUMB_UNDEFINED_DELAY;
  // Entries 4 to 7 supply the maximum. The first defined entry replaces the marker and larger ones
  // replace it in turn: undefined, 0.9e-9, 1.2e-9, undefined gives 1.2e-9.
  for (int k = 4; k < 8; ++k) {
    if (d[k] != GUMB_UNDEFINED_DELAY && (max == GUMB_UNDEFINED_DELAY || d[k] > max)) max = d[k];
  }
  float min = GUMB_UNDEFINED_DELAY;
  // Entries 0 to 3 supply the minimum in the same way, keeping the smallest defined value.
  for (int k = 0; k < 4; ++k) {
    if (d[k] != GUMB_UNDEFINED_DELAY && (min == GUMB_UNDEFINED_DELAY || d[k] < min)) min = d[k];
  }
  zep_pll_take_cached_interconnect(totals, zep_seconds_to_ps(max), zep_seconds_to_ps(min));
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::update_quendov_pll_timing_for_atom(GNR_ATOM_NODE* pll_atom) {
  ZEP_CHECK(pll_atom != 0, "pll_atom != 0");
  // The reference input is fetched once, as it identifies the edge to be compensated at each
  // output in the last loop.
  GNR_ATOM_ITERM* refclkin = pll_atom->get_input_term_by_type(in(ZEP_FPLL_REFCLK), 0);
  ZEP_CHECK(refclkin != 0, "refclkin");
  const std::string mode = feln_get_enum_data_debug_string(pll_atom, ZEP_FPLL_FB_MODE);
  const GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  const LQR_TIMING_NODE* model = manager ? manager->get_timing_model(pll_atom->get_id()) : nullptr;
  ZEP_CHECK(model != 0, "timing_node");
  // Both feedback modes need these terms; the flag passed to zep_pll_engineering_delay then
  // selects the direct or the external feedback case.
  const ZEP_PLL_DELAY_CHAIN_TERMS chains = zep_pll_delay_chain_terms(delay_chain_inputs(pll_atom, *model));

  ZEP_PLL_EDGE_DELAYS totals;
  int32_t engineering = 0;
  // Direct feedback walks no path, so the totals keep their initial value and only the engineering
  // delay is set here.
  if (mode == "M_CNT") {
    zep_debug(ZEP_FPLL_DEBUG "mode: |direct_feedback|");
    engineering = zep_pll_engineering_delay(chains, true);
  } else {
    // Any mode other than M_CNT must be FB_1; the port then decides which path is measured.
    ZEP_CHECK(mode == "FB_1", "value_string == \"FB_1\"");
    engineering = zep_pll_engineering_delay(chains, false);
    const std::string port = feln_get_enum_data_debug_string(pll_atom, ZEP_FPLL_FB_PORT);
    const int32_t type = atom_type_of(pll_atom);
    const ZEP_FPLL_PATH_ATOMS* atoms = path_atoms_of(type);
    if (port == "ZBD") {
      zep_debug(ZEP_FPLL_DEBUG "mode: |zdb|");
      // The walk dereferences the table row, so a PLL type without one has to be stopped before
      // the call.
      ZEP_CHECK(atoms != 0, "edge_fbclk_routing != 0");
      walk_zero_delay_buffer(*this, pll_atom, *atoms, totals);
      // This must follow the walk: the cache replaces the summed interconnect delays, and walking
      // afterwards would add to the replaced values.
      take_interconnect_cache(pll_atom->get_input_term_by_type(in(ZEP_FPLL_FBCLK_IN), 0), totals);
    } else if (port == "GLB") {
      zep_debug(ZEP_FPLL_DEBUG "mode: |normal/ss|");
      GNR_ATOM_OTERM* fbclk = pll_atom->get_output_term_by_type(out(ZEP_FPLL_FBCLK_OUT), 0);
      ZEP_CHECK(fbclk != 0, "fbclk != 0");
      RBQ_NODE* node = get_rbq_node_from_oterm(fbclk);
      ZEP_CHECK(node != 0, "tfbclk != 0");
      // The feedback returns to an input on an atom of the PLL's own type. A type without a table
      // row gives a null edge, which the check in take_routing_feedback reports.
      RBQ_EDGE* edge = atoms ? zep_find_fanout_edge_to_iterm(node, type, ZEP_FPLL_CORECLKFB) : nullptr;
      // The inner call fills the totals before the outer function's body runs. Both work on the
      // same object by reference, so the cache sees the edge's delays.
      take_interconnect_cache(take_routing_feedback(edge, "fbclk -> coreclkfb", totals)->get_dst_iterm(), totals);
    } else if (port == "LVDS") {
      zep_debug(ZEP_FPLL_DEBUG "mode: |lvdsfb|");
      GNR_ATOM_OTERM* fblvdsout = pll_atom->get_output_term_by_type(out(ZEP_FPLL_LVDS_FB_OUT), 0);
      ZEP_CHECK(fblvdsout != 0, "fblvdsout != 0");
      RBQ_NODE* node = get_rbq_node_from_oterm(fblvdsout);
      ZEP_CHECK(node != 0, "tfblvdsout != 0");
      // The QuendoV LVDS feedback input sits on a QuendoV PLL; the others on the PLL's own type.
      const int32_t input_atom = type == 613 || type == 738 ? type : 506;
      RBQ_EDGE* edge = zep_find_fanout_edge_to_iterm(node, input_atom, ZEP_FPLL_LVDSFBIN);
      take_interconnect_cache(take_routing_feedback(edge, "fblvdsout -> lvdsfbin", totals)->get_dst_iterm(), totals);
    } else if (port == "FBCLK_FPLL") {
      ZEP_INTERNAL_ERROR("Unsupported feedback port:FBCLK_FPLL");
    } else {
      zep_debug(ZEP_FPLL_DEBUG "mode: |%s|", port.c_str());
      ZEP_INTERNAL_ERROR("Unsupported mode");
    }
  }

  for (auto it = pll_atom->begin_oterm(); it != pll_atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    const bool main_out = oterm->is_used_as(out(ZEP_FPLL_MAIN_OUT));
    // Only connected outputs used as the main or the feedback clock are compensated; other outputs
    // keep the delays they had.
    if (!zep_is_connected(oterm) || !(main_out || oterm->is_used_as(out(ZEP_FPLL_FBCLK_OUT)))) continue;
    RBQ_NODE* node = get_rbq_node_from_oterm(oterm);
    RBQ_EDGE* edge = node ? find_fanin_edge_for_iterm(node, refclkin, in(ZEP_FPLL_REFCLK)) : nullptr;
    ZEP_CHECK(edge != 0, "edge_oterm != 0");
    // The starting values come from the edge that is written below, so a second run on the same
    // edge would begin from compensated delays. The edges must be freshly built before this
    // update.
    const ZEP_PLL_EDGE_DELAYS original = delays_of(edge);
    print_four("cell_delay_original", original);
    // Widened before adding, so that the sum of two 32-bit delays cannot overflow in the message.
    zep_debug(ZEP_FPLL_DEBUG "|fb_total| ->  max:|%lld| min:|%lld|",
              static_cast<long long>(totals.max_ic) + totals.max_cell,
              static_cast<long long>(totals.min_ic) + totals.min_cell);
    zep_debug(ZEP_FPLL_DEBUG "|engineering_delay_chain| -> |%d|", engineering);
    const ZEP_PLL_EDGE_DELAYS compensated = zep_pll_cell_delay_with_feedback(original, totals, engineering);
    print_four("cell_delay_with_feedback", compensated);
    write_delays(edge, compensated);
    // Clock information is set once, for main output 0, and after write_delays, so the edge passed
    // on already carries its compensated delays.
    if (main_out && oterm->get_index() == 0 && !update_rbq_only()) {
      set_fractional_pll_clock_info(pll_atom, node, edge, in(ZEP_FPLL_REFCLK));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Output counters

int32_t zep_update_pll_output_counter_timing_get_ccnt_boundary_buffer_num(GNR_ATOM_NODE* ccnt_atom) {
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  ZEP_CHECK(device != 0, "device");
  DEV_DIE_INFO* die_info = device->get_die_info();
  ZEP_CHECK(die_info != 0, "die_info != 0");
  DBDL_DIE_INFO* dbdl_die_info = die_info->get_dbdl_die_info();
  ZEP_CHECK(dbdl_die_info != 0, "dbdl_die_info != 0");
  GNR_ATOM_OTERM* associated_fpll_oterm = nullptr;
  // The buffer count depends on where the PLL driving the counter sits, so a counter without such
  // a PLL is an error and not a default case.
  if (!CUT_FFPLL_INFO::get_pll_output_counter_fpll_source_oterm(ccnt_atom, &associated_fpll_oterm)) {
    ZEP_INTERNAL_ERROR("CUT_FFPLL_INFO::get_pll_output_counter_fpll_source_oterm(ccnt_atom, &associated_fpll_oterm)");
  }
  const GNR_ATOM_NODE* pll = associated_fpll_oterm->get_my_node();
  // The PLL's location is tested before the corner question is asked. An unplaced PLL or counter,
  // or a PLL that is not a corner core PLL, gives one buffer, which adds 50 ps.
  if (pll->get_location_index() == DEV_ILLEGAL_GLOBAL_ID || !CUT_FFPLL_LOC_INFO::is_corner_core_pll(pll) ||
      ccnt_atom->get_location_index() == DEV_ILLEGAL_GLOBAL_ID) {
    return 1;
  }
  const DBDL_PLACE_INFO* place_info = dbdl_die_info->get_place_info();
  ZEP_CHECK(place_info != 0, "place_info != 0");
  const char* name = place_info->get_subblock_info(ccnt_atom->get_location_index());
  // A null name becomes an empty string, which is on neither list and so falls through to 3.
  const std::string subblock = name ? name : "";
  zep_debug("FFPLL: zep_update_pll_output_counter_timing_get_ccnt_boundary_buffer_num: |%s|", subblock.c_str());
  // Counters next to the PLL, and those at the far end of the counter column.
  static const char* const s_near[] = {"PLL_OUTPUT_COUNTER_INST0", "PLL_OUTPUT_COUNTER_INST1", "PLL_OUTPUT_COUNTER_INST2",
                                       "PLL_OUTPUT_COUNTER_INST3"};
  static const char* const s_far[] = {"PLL_OUTPUT_COUNTER_INST14", "PLL_OUTPUT_COUNTER_INST15",
                                      "PLL_OUTPUT_COUNTER_INST16", "PLL_OUTPUT_COUNTER_INST17"};
  // Whole names are compared, so INST1 does not match INST14. INST1 gives 2 buffers (100 ps),
  // INST14 gives 4 (200 ps), and one on neither list, such as INST7, gives 3 (150 ps).
  for (const char* n : s_near) {
    if (subblock == n) return 2;
  }
  for (const char* n : s_far) {
    if (subblock == n) return 4;
  }
  return 3;
}

namespace {

// Adds the boundary buffers' delay to both corners of every fanin edge of the counter's outputs.
void add_boundary_buffer_delay(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* ccnt, int32_t delta) {
  for (auto it = ccnt->begin_oterm(); it != ccnt->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm)) continue;
    if (!oterm->is_used_as(out(ZEP_CCNT_DIVCLK)) && !oterm->is_used_as(out(ZEP_CCNT_OTHER_OUT))) continue;
    RBQ_NODE* node = v.get_rbq_node_from_oterm(oterm);
    // The model-arc flow makes a node for every connected output.
    ZEP_CHECK(node != 0, "ccnt output node != 0");
    RBQ_NETLIST* netlist = node->get_netlist();
    // Only the ordinary fanin group is visited; the synchronous and clock groups that
    // first_fanin_edge also scans are left alone.
    for (uint32_t id : node->get_fanin_edges().ids()) {
      RBQ_EDGE* edge = netlist->get_edge_by_id(id);
      if (edge == nullptr) continue;
      ZEP_PLL_EDGE_DELAYS d = delays_of(edge);
      zep_pll_add_feedback_edge(d, {delta, delta, 0, 0});
      // Only the cell delays are written back, as the buffers add no interconnect delay. The sum
      // builds on the edge's present values, so each run adds the buffers again.
      edge->set_max_cell_delay(d.max_cell);
      edge->set_min_cell_delay(d.min_cell);
    }
  }
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::update_pll_output_counter_timing_for_atom(GNR_ATOM_NODE* ccnt_atom) {
  ZEP_CHECK(ccnt_atom != 0, "ccnt_atom != 0");
  const int32_t buffers = zep_update_pll_output_counter_timing_get_ccnt_boundary_buffer_num(ccnt_atom);
  zep_debug("QUENDOV_FFPLL: hs_outbuf_num |%d|", buffers);
  const int32_t delta = ZEP_CCNT_BOUNDARY_BUFFER_PS * buffers;
  // Done before the divide clock is looked at, so the other outputs get their buffers even when
  // that clock is unconnected. It also comes before the cascade edge may be made below, so such an
  // edge keeps its fixed 0 to 1500 range.
  if (delta != 0) add_boundary_buffer_delay(*this, ccnt_atom, delta);

  GNR_ATOM_OTERM* divclk = ccnt_atom->get_output_term_by_type(out(ZEP_CCNT_DIVCLK), 0);
  ZEP_CHECK(divclk != 0, "divclk");
  if (!zep_is_connected(divclk)) return;
  RBQ_NODE* tdivclk = get_rbq_node_from_oterm(divclk);
  ZEP_CHECK(tdivclk != 0, "tdivclk");
  const int32_t type = atom_type_of(ccnt_atom);
  // Each of the three may be null, depending on which inputs already have an edge into the
  // output's node.
  RBQ_EDGE* cascade = zep_find_fanin_edge_from_iterm(tdivclk, type, ZEP_CCNT_CASCADE_IN);
  RBQ_EDGE* first = zep_find_fanin_edge_from_iterm(tdivclk, type, ZEP_CCNT_FIRST_IN);
  RBQ_EDGE* second = zep_find_fanin_edge_from_iterm(tdivclk, type, ZEP_CCNT_SECOND_IN);

  NRV_ENUM_TYPE<GNR_C_CNT_IN_SRC_ENUM> source;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  // Only a source value of 1 counts as cascaded; without an interface or the parameter the counter
  // is treated as directly clocked.
  const bool cascaded = wuh && wuh->get_enum_data(ccnt_atom, ZEP_CCNT_IN_SRC, &source) && source.get_u32() == 1;
  if (!cascaded) {
    if (update_rbq_only()) return;
    const std::pair<RBQ_EDGE*, int32_t> clocked[] = {
        {cascade, ZEP_CCNT_CASCADE_IN}, {first, ZEP_CCNT_FIRST_IN}, {second, ZEP_CCNT_SECOND_IN}};
    // Each input that has an edge gets clock information, so one counter can receive it more than
    // once; missing edges are passed over.
    for (const auto& [edge, port] : clocked) {
      if (edge != nullptr) zep_set_pll_output_counter_clock_info(*this, ccnt_atom, tdivclk, edge, in(port));
    }
    return;
  }

  // A cascaded counter: its clock comes from the counter before it, through input 832.
  GNR_ATOM_ITERM* cascade_iterm = ccnt_atom->get_input_term_by_type(in(ZEP_CCNT_CASCADE_IN), 0);
  ZEP_CHECK(cascade_iterm != 0, "cascade_iterm");
  // Leaving here means no cascade node or edge is made for an unconnected input or when
  // update_rbq_only() holds.
  if (!zep_is_connected(cascade_iterm) || update_rbq_only()) return;
  RBQ_NODE* cascade_node = get_rbq_node_from_iterm(cascade_iterm);
  // Both flags must be taken before anything is created or visited, because the steps below change
  // what they record.
  const bool node_existed = cascade_node != nullptr;
  const bool edge_made = cascade == nullptr;
  if (edge_made) {
    // Queued for the walk with its input term: the visit below joins it.
    cascade = create_data_edge_fixed_min_max_delay(ZEP_CCNT_CASCADE_MAX, 0, ccnt_atom, tdivclk, in(ZEP_CCNT_CASCADE_IN),
                                                   ZEP_CCNT_DIVCLK, 0);
    ZEP_CHECK(cascade != 0, "cascadein != 0");
  }
  GNR_ATOM_OTERM* cascade_src = cascade_iterm->get_source();
  ZEP_CHECK(cascade_src != 0, "cascade_src");
  // The driver's node must already be in the netlist before the input's node is joined to it.
  ZEP_CHECK(get_rbq_node_from_oterm(cascade_src) != 0, "cas_src_node");
  // The input's node gets the edge once and one interconnect edge from its driver: the visit of
  // the term makes a missing node with its interconnect edge and visits the driver; a node that
  // exists already keeps its interconnect edge, and an edge already joined is not added again.
  if (edge_made) {
    visit_pending_iterms();
  } else if (cascade->get_src_node_id() == RBQ_NO_ID) {
    // The edge exists but has no source node yet, so it is handed to the visit to be joined to the
    // input's node.
    visit_iterm(cascade_iterm, cascade, true);
  } else if (!node_existed) {
    // The edge already has a source, so null is passed and the visit deals only with the input's
    // node and its interconnect.
    visit_iterm(cascade_iterm, nullptr, true);
  }
  // Fetched again, since the pointer read earlier is null if a visit above has just made the node.
  cascade_node = get_rbq_node_from_iterm(cascade_iterm);
  ZEP_CHECK(cascade_node != 0, "cascade_node != 0");
  // A node that was there from the start may still lack its driver's edge. Null is passed because
  // the cascade edge is joined by now and must not be added twice.
  if (node_existed && cascade_node->fanin_edges_size() == 0) visit_iterm(cascade_iterm, nullptr, true);
  // Comes last, when the cascade edge has its source node, whether it was found or made here.
  zep_set_pll_output_counter_clock_info(*this, ccnt_atom, tdivclk, cascade, in(ZEP_CCNT_CASCADE_IN));
}
