// ZEP_TORVEXV_VISITOR, the visitor of device family 48, and what the generation-five builders
// (the shared builders of the base visitor that the TorvexV and QuendoV classes route to) share:
//   - the class: no state of its own; one override per atom type it routes
//     (zep_torvexv_routing.def): forwarders to the shared builders and a few bodies of its own;
//   - ZEP_TORVEXV_FRAME, the conventions every builder follows (preconditions, the should-build
//     check, the plain, strict and quiet hand-over of the waiting edge), on the Kaldo handler
//     frame, which stands on the core's visit opening;
//   - the register ports of RAM inputs and the controls of RAM output registers, which the
//     LUT-RAM and RAM builders share.
// The builders themselves are in zep_torvexv_visitor_<concern>.cpp.
#pragma once

#include <cstdint>
#include <source_location>

#include "db_gnr_atom/gnr_atom.h"
#include "zep_kaldo_visitor.h"
#include "zep_recursive_visitor.h"

class ZEP_TORVEXV_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  // No state of its own: the base object with this class's operations.
  using ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR;
  ~ZEP_TORVEXV_VISITOR() override;

#define ZEP_TORVEXV_VISIT_OVERRIDE(visit) \
  void visit(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* original_visitor_wex_edge) override;
#define ZEP_TORVEXV_FORWARD(visit, atom_type, builder) ZEP_TORVEXV_VISIT_OVERRIDE(visit)
#define ZEP_TORVEXV_OWN(visit, atom_type) ZEP_TORVEXV_VISIT_OVERRIDE(visit)
#define ZEP_TORVEXV_OWN_LATER(visit, atom_type) ZEP_TORVEXV_VISIT_OVERRIDE(visit)
#include "zep_torvexv_routing.def"
#undef ZEP_TORVEXV_VISIT_OVERRIDE
};

// ---------------------------------------------------------------------------------------------
// The routing as data

// One row of the routing: the atom type, the visit operation the dispatcher sends it to, and the
// shared builder that operation forwards to (ZEP_OP_COUNT for a body of the class).
struct ZEP_TORVEXV_ROUTE {
  uint32_t atom_type;
  uint32_t visit_slot;
  uint32_t builder_slot;
  bool built;  // false: a body of the class that is not built yet
};

// The rows in the order of the base class's operations.
const ZEP_TORVEXV_ROUTE* zep_torvexv_routes();
uint32_t zep_torvexv_route_count();
// The row of an atom type, or null for a type the class does not route.
const ZEP_TORVEXV_ROUTE* zep_torvexv_route_of_atom_type(uint32_t atom_type);

// ---------------------------------------------------------------------------------------------
// The builder frame

// The hand-over of the waiting edge once the builder is done.
enum ZEP_TORVEXV_HAND_OVER : uint8_t {
  // To the visited term's node; without one the warning "Warning: Unsupported output type %s[%d]"
  // (and the edge is removed, so that no edge stays without a source).
  ZEP_TORVEXV_HAND_OVER_PLAIN,
  // The visited term must have a node ("new_node != NULL") that stands for that term
  // ("new_node->get_oterm() == original_oterm").
  ZEP_TORVEXV_HAND_OVER_STRICT,
  // To the node when there is one; without one no warning (the edge is removed with a debug
  // line naming the term).
  ZEP_TORVEXV_HAND_OVER_QUIET,
};

// One visit of a generation-five builder. The Kaldo frame's steps are the conventions' steps:
// check_entry (ZEP_KALDO_CHECKS_A: "gnr_node != 0", "original_oterm != 0",
// "this->m_netlist != NULL"; ZEP_KALDO_CHECKS_B: the "NULL" wordings), should_build with or
// without the visited term, and the hand-overs; end_early for a builder that returns before
// building. A failed check reports at the builder's place.
class ZEP_TORVEXV_FRAME : public ZEP_KALDO_FRAME {
 public:
  ZEP_TORVEXV_FRAME(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                    RBQ_EDGE* original_visitor_wex_edge,
                    std::source_location where = std::source_location::current());

  // A builder's own test after the preconditions (the visited term's usage): the internal error
  // `text` when the condition fails.
  void require(bool condition, const char* text) const;

  // The should-build check (ZEP_KALDO_BUILD_DEFAULT: the visited term's node only;
  // ZEP_KALDO_BUILD_WITH_TERM: also false for an unconnected visited term), the build steps when
  // it answers yes, then the hand-over.
  template <class STEPS>
  void build(ZEP_KALDO_BUILD_QUESTION question, ZEP_TORVEXV_HAND_OVER how, STEPS&& steps) const {
    if (should_build(question)) steps();
    hand_over_as(how);
  }
  void hand_over_as(ZEP_TORVEXV_HAND_OVER how) const;

 private:
  std::source_location m_builder_place;
};

// A PLL sub-atom's frame: when the visited term's node needs building, every connected output
// gets its combinational node and `edges` (output term, node) adds the edges of the outputs it
// names; then the plain hand-over.
template <class EDGES>
void zep_build_pll_sub_atom(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                            RBQ_EDGE* original_visitor_wex_edge, EDGES&& edges,
                            std::source_location where = std::source_location::current()) {
  ZEP_TORVEXV_FRAME frame(v, atom, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (!zep_is_connected(oterm)) continue;
      edges(oterm, v.get_or_create_comb_node_for_oterm(oterm));
    }
  });
}

// ---------------------------------------------------------------------------------------------
// PLL bodies that the TorvexV and QuendoV classes share

// The single-node PLL (input 3154, output 4538): a comb node with the reference edge and, unless
// update-only, a clock description registered directly with the PLL clock-info manager: the
// reference period and frequency (time parameter 8), the period ratio to the output period, the
// duty cycle and the phase shift. The output period is the output counter's when
// `output_period_from_counter` and the counter gives one, else time parameter 5.
void zep_build_single_node_pll(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                               RBQ_EDGE* original_visitor_wex_edge, bool output_period_from_counter,
                               std::source_location where = std::source_location::current());
// The fractional PLL's outputs 4347, 4392 and 4513: clock edges from the reference clock 3259 at
// the output's own index with the fractional-PLL clock information; other connected outputs a
// node only. With `with_fmax_cap`, the PLL's FMAX-cap pair.
void zep_build_fractional_pll(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge, bool with_fmax_cap,
                              std::source_location where = std::source_location::current());
// The PLL DPA output: the edge 6970 -> 7898 and, with integer parameter 374, a clock with that
// multiplier on it. `announce`, when given, is written to the debug print first.
void zep_build_pll_dpa_output(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge, const char* announce,
                              std::source_location where = std::source_location::current());

// ---------------------------------------------------------------------------------------------
// IO-side blocks that the TorvexV and QuendoV classes share (atom types 215, 210, 217, 216)

// The output alignment block.
void zep_build_output_alignment(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge,
                                std::source_location where = std::source_location::current());
// The clock delay chain of atom type 210: the visited term must be 384; the edge 3079 -> 384.
void zep_build_clock_delay_chain_210(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                     RBQ_EDGE* original_visitor_wex_edge,
                                     std::source_location where = std::source_location::current());
// The first output of the in/out register block's pair that is always built; parameter 484
// adds the other pair. Nothing is built unless that first output is connected.
inline constexpr int32_t ZEP_IN_OUT_DFF_TORVEXV_PAIR = 2;
inline constexpr int32_t ZEP_IN_OUT_DFF_QUENDOV_PAIR = 0;
// The in/out register block: output registers (DB_DATA_OUT, k) behind DB_OUTPUT_DFF clocked by
// 3204, for k in the fixed pair (fixed_pair, fixed_pair + 1) and, under parameter 484, the other
// pair, each only when its own node is to be built; then the six observable input registers.
void zep_build_in_out_dff_block(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                RBQ_EDGE* original_visitor_wex_edge, int32_t fixed_pair,
                                std::source_location where = std::source_location::current());
// The block of atom type 216: output 4559 fed from input 44 or, under parameter 485, through its
// registers; output 4557 through its registers.
void zep_build_atom_type_216(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                             RBQ_EDGE* original_visitor_wex_edge,
                             std::source_location where = std::source_location::current());

// ---------------------------------------------------------------------------------------------
// The phase shift of a DLL-controlled delay block (the TorvexV clock-delay chain, the QuendoV DLL
// phase block), for a block whose phase is not set by its phase-control input: the phase
// setting (parameter 324) over the DLL's phase steps (its parameter 55, 8 when absent) times the
// DLL's clock period (its time parameter 2), in double precision and truncated toward zero; the
// DLL is the source atom of input 269 of the source atom of the block's input 3079. Answers
// whether the DLL was found (when not, or with no phase steps, the delay is 0).
bool zep_dll_phase_delay(GNR_ATOM_NODE* block, int32_t& phase_delay);

// ---------------------------------------------------------------------------------------------
// RAM inputs and outputs that the LUT-RAM and RAM builders share

// The observable input register of a RAM input port type: the register's buried port type and
// the output port type through which it is observable. A type outside the map writes the debug
// text "Unknown EC input type %d" and reports it as an internal error.
struct ZEP_TORVEXV_EC_REGISTER_PORTS {
  DB_BURIED_PORT_TYPE buried_type;
  DB_OUTPUT_PORT_TYPE observable_type;
};
ZEP_TORVEXV_EC_REGISTER_PORTS get_torvexv_ec_register_ports(DB_INPUT_PORT_TYPE input_type);

// The clock, clock enable and clear of the registers behind a RAM output port: each that is
// DB_MAX_INPUT_PORT_TYPE (none) on entry becomes the RAM utility's physical one of the output
// port; given ones stay. Then the clock, the enable and the clear are checked, in this order.
void get_torvexv_ram_output_register_controls(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                              DB_INPUT_PORT_TYPE& dff_clock, DB_INPUT_PORT_TYPE& dff_clock_enable,
                                              DB_INPUT_PORT_TYPE& dff_clear);

// The clock, clock enable and clear of a RAM register, checked against the ports a RAM register
// can take (the enable and the clear may be none).
void check_torvexv_ram_register_controls(DB_INPUT_PORT_TYPE dff_clock, DB_INPUT_PORT_TYPE dff_clock_enable,
                                         DB_INPUT_PORT_TYPE dff_clear);
// The clock, clock enable and clear of the register behind a RAM input port: the RAM utility's
// physical ones of the input port; a clock of none writes the debug text "Warning: RAM registered
// input %s has no clock" and is the internal error "RAM registered input has no clock"; then the
// three are checked as the output registers' are.
void get_torvexv_ram_input_register_controls(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                             DB_INPUT_PORT_TYPE& dff_clock, DB_INPUT_PORT_TYPE& dff_clock_enable,
                                             DB_INPUT_PORT_TYPE& dff_clear);

// Node flag of the registers and combinational nodes of RAM data outputs and observable input
// registers.
inline constexpr uint32_t ZEP_TORVEXV_RAM_NODE_FLAG = 32;

// The observable input register of a RAM input bit: the register node of the observable output
// term (`made`: new in this run), or, when the atom has no such term, the debug text "Warning:
// NULL oterm for observable input DFF %s with port index %d" and a buried register named after
// the term's port and the input bit (never new); with its micro delays (derating off) and the RAM
// node flag.
RBQ_NODE* zep_torvexv_observable_input_register(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t input_index,
                                                DB_BURIED_PORT_TYPE register_type,
                                                DB_OUTPUT_PORT_TYPE observable_type, int32_t observable_index,
                                                bool* made);

// ---------------------------------------------------------------------------------------------
// FMAX caps and PLL clock information, shared by the generation-five families

// The register names' suffixes of a block's first and second FMAX-cap pair.
inline constexpr const char* ZEP_FMAX_CAP_FF0 = "FMAX_CAP_FF0";
inline constexpr const char* ZEP_FMAX_CAP_FF1 = "FMAX_CAP_FF1";
inline constexpr const char* ZEP_FMAX_CAP_FF3 = "FMAX_CAP_FF3";
inline constexpr const char* ZEP_FMAX_CAP_FF4 = "FMAX_CAP_FF4";

// The jitter of a block's clock outputs: each connected DB_CLOCK_OUT term's node (which must
// exist) gets the routing jitter of the term and, with a clock input, that input's jitter
// `clock_jitter_name`.
void zep_add_clock_out_jitter(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* clock,
                              int32_t clock_jitter_name);

// The FMAX-cap register pair of a block: two buried registers named from the atom's instance
// name and the suffixes (found by name in an update-only run), node flag 0x20000 on both, a clock
// edge from (clock_type, 0) into each, a zero-delay edge from the first to the second (edge port
// type to edge port type, edge type DB_MAX_INPUT_PORT_TYPE), minimum period = cap on both, hold =
// -cap on the second when `hold`; then each clock edge made is queued with `clock_iterm` (in a
// build, when a term is given).
void zep_add_fmax_cap_register_pair(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE clock_type,
                                    GNR_ATOM_ITERM* clock_iterm, int32_t cap, int32_t edge_port_type,
                                    const char* first_suffix, const char* second_suffix, bool hold);
// The cap of a TorvexV clock control: timing value 24 of the IO input buffer (atom type 188) that
// drives its DB_IN_CLK input; GNR_ILLEGAL_KVS_DELAY when the clock has no such driver or no cap.
int32_t zep_torvexv_clkctrl_fmax_cap(GNR_ATOM_NODE* clkctrl);
// The clock control's pair (clock DB_IN_CLK, FF0/FF1, hold) when it has a cap.
void zep_add_torvexv_clkctrl_fmax_cap(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* clkctrl);
// The fractional PLL's pair (clock 3259, cap = port value (145, 24), FF0/FF1, hold) when the cap is
// legal; `announce` writes the debug text "FFPLL: FMAX cap: |%d|" first.
void zep_add_ffpll_fmax_cap(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* pll, bool announce);

// Greatest common divisor of the magnitudes: zep_gcd (12, 18) is 6, (7, 0) is 7, (0, 5) is 5.
// (Not the core's gcd, which answers gcd (0, 5) = 0.)
int64_t zep_gcd(int64_t a, int64_t b);
// The period ratio (multiply, divide) of an output clock to its reference: Po / Pr or 1 / (Pr / Po)
// for whole multiples, else scaled by 512, then reduced; both periods must be positive.
void zep_pll_period_ratio(int64_t ref_ps, int64_t out_ps, int32_t& multiply, int32_t& divide);
// The clock information of a PLL output counter's output node: the output clock's duty cycle and
// phase shift, multiply-by from the counter pair that feeds it, linked to the source of the
// counter's input (input_type, 0), with the edge as input clock without period. Not in the
// update-only modes (set_pll_clock_info rejects them).
void zep_set_pll_output_counter_clock_info(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, RBQ_NODE* out_node,
                                           RBQ_EDGE* in_edge, DB_INPUT_PORT_TYPE input_type);

// ---------------------------------------------------------------------------------------------
// Feedback compensation of the fractional PLLs: the arithmetic of the PLL timing update, apart
// from the walk that gathers its inputs, so that every PLL family's update shares it.

// The four delays of an edge, or the running totals of a feedback path, in ps.
struct ZEP_PLL_EDGE_DELAYS {
  int32_t max_cell = 0;
  int32_t min_cell = 0;
  int32_t max_ic = 0;
  int32_t min_ic = 0;
};
// What the delay-chain terms are made of: the timing model's parameters M(911, 1), M(911, 2),
// M(913, 1), M(914, 1), its scale factors S(911)..S(914) and the raw counts of the atom's time
// parameters 10, 11, 12, 14, 15 and 20.
struct ZEP_PLL_DELAY_CHAIN_INPUTS {
  int64_t m911_1 = 0, m911_2 = 0, m913_1 = 0, m914_1 = 0;
  float s911 = 1.0f, s912 = 1.0f, s913 = 1.0f, s914 = 1.0f;
  int64_t t10 = 0, t11 = 0, t12 = 0, t14 = 0, t15 = 0, t20 = 0;
};
struct ZEP_PLL_DELAY_CHAIN_TERMS {
  int32_t d1 = 0, d2 = 0, d3 = 0, d4 = 0;
};
// D1 = (M(911,1) x (T15 / 50) + M(911,2) x (T12 / 200)) x S(911), D2 the same of T11 and T10 with
// S(912), D3 = M(913,1) x (T20 / 1000) x S(913), D4 = M(914,1) x (T14 / 1000) x S(914): each sum in
// 64-bit integers (divisions truncate), then as a float times its scale, truncated toward zero.
ZEP_PLL_DELAY_CHAIN_TERMS zep_pll_delay_chain_terms(const ZEP_PLL_DELAY_CHAIN_INPUTS& in);
// The engineering delay of the delay chains: D3 - D1 + D2 with direct feedback, D3 - D4 - D1 + D2
// with feedback through a port.
int32_t zep_pll_engineering_delay(const ZEP_PLL_DELAY_CHAIN_TERMS& d, bool direct_feedback);
// Adds an edge's four delays to the feedback totals; an illegal delay (GNR_ILLEGAL_KVS_DELAY)
// adds nothing, so that no sentinel enters the sums.
void zep_pll_add_feedback_edge(ZEP_PLL_EDGE_DELAYS& totals, const ZEP_PLL_EDGE_DELAYS& edge);
// The timing manager's interconnect delays of the feedback input replace the walked interconnect
// totals, each only where it is defined: an undefined one keeps the walked value.
void zep_pll_take_cached_interconnect(ZEP_PLL_EDGE_DELAYS& totals, int32_t cached_max_ic, int32_t cached_min_ic);
// The reference-to-output edge's delays with the feedback compensation: maximum cell delay +
// E - minimum totals, minimum cell delay + E - maximum totals; the interconnect delays stay. An
// illegal cell delay stays illegal. All sums run in 64 bits; one that is no legal 32-bit delay is
// the internal error "PLL delay-chain term out of range", "PLL engineering delay out of range",
// "PLL feedback delay total out of range" or "PLL feedback-compensated delay out of range".
ZEP_PLL_EDGE_DELAYS zep_pll_cell_delay_with_feedback(const ZEP_PLL_EDGE_DELAYS& edge, const ZEP_PLL_EDGE_DELAYS& totals,
                                                     int32_t engineering_delay);

// ---------------------------------------------------------------------------------------------
// The PLL timing updates' searches and texts (zep_torvexv_visitor_pll_timing.cpp).

// The first fanout edge of the node whose destination holds an output (input) term of the usage,
// index 0, on an atom of the type; null when there is none.
RBQ_EDGE* zep_find_fanout_edge_to_oterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage);
RBQ_EDGE* zep_find_fanout_edge_to_iterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage);
// The first fanin edge of the node whose source holds an output term of usage 114 (a buffer's
// output) on an atom of the type, or an input term of the usage, index 0; null when there is none.
RBQ_EDGE* zep_find_fanin_edge_from_buffer_out(const RBQ_NODE* node, int32_t atom_type);
RBQ_EDGE* zep_find_fanin_edge_from_iterm(const RBQ_NODE* node, int32_t atom_type, int32_t usage);
// The debug line of an edge's four delays with a label; a null edge is the internal error "edge".
void zep_update_pll_timing_print_delay_from_edge(const RBQ_EDGE* edge, const char* label);
// How many boundary buffers lie between an output counter and its PLL: 1 unless the PLL and the
// counter are placed and the PLL is a corner core PLL; then 2 for the sub-blocks
// PLL_OUTPUT_COUNTER_INST0 to INST3, 4 for INST14 to INST17, 3 for any other.
int32_t zep_update_pll_output_counter_timing_get_ccnt_boundary_buffer_num(GNR_ATOM_NODE* ccnt_atom);
