// PLLs of the generation-five families: the fractional-PLL clock information (the period ratio
// from the counter settings, checked against the reference and output periods), the output
// counter's clock information, the sub-atom builders of a split PLL (reference-clock select,
// output counter, DLL, external-clock, LVDS and DPA outputs, reconfiguration block), the TorvexV
// fractional PLL with its FMAX cap, the TorvexV single-node PLL, and the full PLL model on the
// shared PLL steps.
//
// Ratios are worked out in 64-bit integers: a period times 512, or a counter shifted by its
// fraction width, does not fit 32 bits for slow clocks and real fractional settings. A ratio that
// does not fit the clock record's 32-bit fields after reduction is reported.
#include <cstdint>
#include <limits>
#include <string>

#include "db_cut/cut_ffpll_info.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "jov_big/big_time.h"
#include "jov_gen/jov_gen.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_torvexv_visitor.h"

namespace {

// Kept as a 64-bit value so that range tests compare in 64 bits, before anything is narrowed to a
// 32-bit field.
constexpr int64_t ZEP_INT32_MAX = std::numeric_limits<int32_t>::max();

// Parameters of the PLL atoms (atom configuration interface).
constexpr unsigned ZEP_PLL_REFCLK_PERIOD = 8;   // time
constexpr unsigned ZEP_PLL_OUTCLK_PERIOD = 5;   // time
constexpr unsigned ZEP_PLL_PHASE_SHIFT = 7;     // time
constexpr unsigned ZEP_PLL_DUTY_CYCLE = 342;    // int, percent
constexpr unsigned ZEP_FFPLL_M_FIRST = 349;     // int
constexpr unsigned ZEP_FFPLL_M_SECOND = 348;    // int
constexpr unsigned ZEP_FFPLL_N_FIRST = 351;     // int
constexpr unsigned ZEP_FFPLL_N_SECOND = 350;    // int
constexpr unsigned ZEP_FFPLL_M_BYPASS = 511;    // bool
constexpr unsigned ZEP_FFPLL_N_BYPASS = 506;    // bool
constexpr unsigned ZEP_FFPLL_FRACTION_WIDTH = 417;  // int, bits
constexpr unsigned ZEP_FFPLL_FRACTION = 447;        // uint
constexpr unsigned ZEP_FFPLL_DSM_OUT_SEL = 185;     // enum; not 0: fractional mode
constexpr unsigned ZEP_CCNT_IN_SRC = 5022;          // enum: the output counter's input source
constexpr unsigned ZEP_CCNT_FPLL_SRC = 5023;        // enum: which counter pair of the PLL feeds it
constexpr unsigned ZEP_DPA_MULTIPLY = 374;          // int

// The period ratio's scale when the periods are not whole multiples.
constexpr int64_t ZEP_PLL_RATIO_SCALE = 512;

const char* const ZEP_NO_REFCLK = "Cannot find refclk freq for this PLL atom";
const char* const ZEP_NO_OUTCLK = "Cannot find outclk freq for this PLL atom";
const char* const ZEP_NO_PHASE = "Cannot find phase shift for this PLL atom";
const char* const ZEP_NO_DUTY = "Cannot find duty cycle for this PLL atom";
const char* const ZEP_RATIO_RANGE = "PLL clock ratio out of range";

DB_INPUT_PORT_TYPE in(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

// Fetched anew on each call and not cached, so the readers below follow whichever interface is
// current.
const WUH_INTERFACE* wuh() { return wuh_current_interface(); }

// The && stops at a null interface, so a missing interface looks like a missing parameter. The
// same holds for the other readers, and their callers need no null test of their own.
bool read_int(GNR_ATOM_NODE* atom, unsigned id, int* value) { return wuh() && wuh()->get_int_data(atom, id, value); }
bool read_bool(GNR_ATOM_NODE* atom, unsigned id, bool* value) {
  return wuh() && wuh()->get_bool_data(atom, id, value);
}
bool read_time(GNR_ATOM_NODE* atom, unsigned id, BIG_TIME* value) {
  return wuh() && wuh()->get_time_data(atom, id, value);
}
template <class HOLDER>
bool read_enum(GNR_ATOM_NODE* atom, unsigned id, HOLDER* value) {
  return wuh() && wuh()->get_enum_data(atom, id, value);
}

BIG_TIME required_time(GNR_ATOM_NODE* atom, unsigned id, const char* missing_text) {
  // For parameters a clock record cannot do without: a failed read is reported with the caller's
  // own text instead of falling back to a default.
  BIG_TIME t;
  if (!read_time(atom, id, &t)) ZEP_INTERNAL_ERROR(missing_text);
  return t;
}

// The source output term of the atom's input (type, 0), or null.
GNR_ATOM_OTERM* source_of(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type) {
  // Both steps may come up empty, an absent input term or a term with no source, so null covers
  // either case.
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(type, 0);
  return iterm ? iterm->get_source() : nullptr;
}

// The gate between the 64-bit ratio arithmetic and the record's 32-bit fields. Zero passes; a
// negative value or one above 2147483647 is reported instead of being cut off.
int32_t to_ratio_field(int64_t value) {
  if (value < 0 || value > ZEP_INT32_MAX) ZEP_INTERNAL_ERROR(ZEP_RATIO_RANGE);
  return static_cast<int32_t>(value);
}

// The ratio (multiply, divide) from the fractional PLL's counter settings; 1/1 when the set is
// incomplete or a counter part is not positive.
void counter_ratio(GNR_ATOM_NODE* atom, int32_t& multiply, int32_t& divide) {
  // The 1/1 result is set before any read, so each early return below leaves a usable ratio
  // behind.
  multiply = 1;
  divide = 1;
  int m1 = 0, m2 = 0, n1 = 0, n2 = 0;
  // The M reads have no found flags of their own. A part that was never read keeps its 0 and is
  // caught by the test for positive parts further down.
  if (read_int(atom, ZEP_FFPLL_M_FIRST, &m1)) read_int(atom, ZEP_FFPLL_M_SECOND, &m2);
  bool m_bypass = false, n_bypass = false;
  const bool found_n1 = read_int(atom, ZEP_FFPLL_N_FIRST, &n1);
  const bool found_n2 = read_int(atom, ZEP_FFPLL_N_SECOND, &n2);
  const bool found_mb = read_bool(atom, ZEP_FFPLL_M_BYPASS, &m_bypass);
  const bool found_nb = read_bool(atom, ZEP_FFPLL_N_BYPASS, &n_bypass);
  if (!(found_n1 && found_n2 && found_mb && found_nb)) return;
  int width = 8;
  unsigned fraction = 1;
  NRV_ENUM_TYPE<GNR_PLL_DSM_OUT_SEL_ENUM> dsm;
  if (!read_int(atom, ZEP_FFPLL_FRACTION_WIDTH, &width)) return;
  // The width was read successfully just above, which needs a non-null interface, so the direct
  // call through wuh() has one to work with.
  if (!(wuh()->get_uint_data(atom, ZEP_FFPLL_FRACTION, &fraction))) return;
  if (!read_enum(atom, ZEP_FFPLL_DSM_OUT_SEL, &dsm)) return;
  if (!(m1 > 0 && m2 > 0 && n1 > 0 && n2 > 0)) return;
  // A counter's value is the sum of its two parts, added in 64 bits because two large int parts
  // could overflow 32. A bypassed counter counts as 1, yet its parts must still have passed the
  // test above.
  const int64_t m = m_bypass ? 1 : int64_t{m1} + m2;
  const int64_t n = n_bypass ? 1 : int64_t{n1} + n2;
  // Integer mode. The output frequency is the reference times M over N, so the period is
  // multiplied by N and divided by M: M = 8 and N = 2 give multiply 2 and divide 8. The pair is
  // stored without reduction.
  if (dsm.get_u32() == 0 || fraction < 1) {
    divide = to_ratio_field(m);
    multiply = to_ratio_field(n);
    return;
  }
  // (M << w) + f and N << w must fit 64 bits.
  const int64_t max = std::numeric_limits<int64_t>::max();
  // The limits are shifted right and not the counters left, so the test itself cannot overflow.
  // The width has to be tested first, since shifting by a negative or too large amount is
  // undefined.
  if (width < 0 || width > 62 || m > ((max - fraction) >> width) || n > (max >> width)) {
    ZEP_INTERNAL_ERROR("Invalid fractional PLL fraction width");
  }
  // The fraction is added to M in units of 1/2^width, and N is scaled alike. With M = 8, N = 2,
  // width 8 and fraction 128 this gives 2176 and 512, which reduce to 17 and 4: the period is
  // multiplied by 4 and divided by 17, that is 2 over 8.5.
  int64_t m_frac = (m << width) + fraction;
  int64_t n_frac = n << width;
  // Both sides are halved together until each fits 32 bits, so the ratio is kept except for the
  // low bits shifted out. The plain casts after the reduction rely on this.
  while (m_frac > ZEP_INT32_MAX || n_frac > ZEP_INT32_MAX) {
    m_frac >>= 1;
    n_frac >>= 1;
  }
  GEN_MATH::gcd_simplify(m_frac, n_frac);
  divide = static_cast<int32_t>(m_frac);
  multiply = static_cast<int32_t>(n_frac);
}

// The expected output period of the ratio within 10 percent of the output period (the bounds
// count as matching).
bool ratio_matches(int64_t ref_ps, int64_t out_ps, int32_t multiply, int32_t divide) {
  // Guards the division below; a zero divisor counts as no match, which sends the caller to the
  // periods instead.
  if (divide == 0) return false;
  // Integer division drops the fraction before the comparison. With a reference of 10000 ps,
  // multiply 4 and divide 17, the expected period is 2352 ps, which matches an output of 2353 ps
  // because it lies between about 2118 and 2588.
  const int64_t expected = ref_ps * multiply / divide;
  return !(static_cast<double>(expected) > 1.1 * static_cast<double>(out_ps) ||
           0.9 * static_cast<double>(out_ps) > static_cast<double>(expected));
}

}  // namespace

int64_t zep_gcd(int64_t a, int64_t b) {
  // The magnitudes, so that a negative argument ends too.
  uint64_t x = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  // Euclid's algorithm on unsigned magnitudes; subtracting from 0 in unsigned arithmetic avoids
  // the overflow that negating the smallest int64_t would cause. For -12 and 18 the pairs run (12,
  // 18), (18, 12), (12, 6), (6, 0), giving 6. When one argument is 0 the result is the other's
  // magnitude.
  uint64_t y = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  while (y != 0) {
    const uint64_t r = x % y;
    x = y;
    y = r;
  }
  return static_cast<int64_t>(x);
}

void zep_pll_period_ratio(int64_t ref_ps, int64_t out_ps, int32_t& multiply, int32_t& divide) {
  // Both periods serve as divisors below, so zero has to be stopped here. Positive periods also
  // make both m and d at least 1, which keeps the divisor g from being 0.
  ZEP_CHECK(ref_ps > 0 && out_ps > 0, "ref_ps > 0 && out_ps > 0");
  int64_t m = 0;
  int64_t d = 0;
  // The output period is to equal the reference times multiply over divide. Whole multiples stay
  // exact: 10000 ps in and 2500 ps out give 1 and 4. Equal periods take the second branch and give
  // 1 and 1.
  if (out_ps > ref_ps) {
    if (out_ps % ref_ps == 0) {
      m = out_ps / ref_ps;
      d = 1;
    } else {
      // The scale is multiplied in before the division so that the quotient keeps steps of 1/512.
      // A reference of 4000 ps and an output of 6000 ps give 768 over 512, reduced to 3 over 2.
      m = out_ps * ZEP_PLL_RATIO_SCALE / ref_ps;
      d = ZEP_PLL_RATIO_SCALE;
    }
  } else if (ref_ps % out_ps == 0) {
    m = 1;
    d = ref_ps / out_ps;
  } else {
    m = ZEP_PLL_RATIO_SCALE;
    // The mirrored case, with the scale on the multiply side: 10000 ps in and 4000 ps out give 512
    // over 1280, reduced to 2 over 5.
    d = ref_ps * ZEP_PLL_RATIO_SCALE / out_ps;
  }
  // Reduced before the range check, so a pair is judged by its smallest terms and not by the
  // scaled numbers.
  const int64_t g = zep_gcd(d, m);
  multiply = to_ratio_field(m / g);
  divide = to_ratio_field(d / g);
}

void ZEP_RECURSIVE_VISITOR::set_fractional_pll_clock_info(GNR_ATOM_NODE* atom, RBQ_NODE* out_node,
                                                          RBQ_EDGE* in_clk_edge, DB_INPUT_PORT_TYPE ref_clk_type) {
  // Either one missing: the record has no atom id or no input clock.
  if (atom == nullptr || in_clk_edge == nullptr) ZEP_INTERNAL_ERROR("GNR_ATOM and RBQ_EDGE cannot be NULL");
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = static_cast<int32_t>(atom->get_id());
  info.duty_cycle = BIG_FRACTION(50, 100);
  // This is the first guess, judged against the two periods below. Incomplete counter settings
  // leave 1/1, which the comparison then replaces unless the periods are nearly equal.
  counter_ratio(atom, info.multiply_period_by, info.divide_period_by);

  const BIG_TIME ref_time = required_time(atom, ZEP_PLL_REFCLK_PERIOD, ZEP_NO_REFCLK);
  const BIG_TIME out_time = required_time(atom, ZEP_PLL_OUTCLK_PERIOD, ZEP_NO_OUTCLK);
  const int32_t ref_ps = ref_time.convert_to_kvs_delay();
  const int32_t out_ps = out_time.convert_to_kvs_delay();
  // A period that is no delay (zero, negative or beyond the range) cannot check the ratio.
  if (ref_ps <= 0 || out_ps <= 0) {
    zep_debug("BAD! FRACTIONAL_PLL REFCLK_FREQ or OUTCLK_FREQ is 0ps");
  } else if (!ratio_matches(ref_ps, out_ps, info.multiply_period_by, info.divide_period_by)) {
    // The periods win over the counters on a mismatch. With a reference of 10000 ps, an output of
    // 2500 ps and a ratio of 1/1, the expected 10000 is far above 2750, so the ratio becomes 1/4.
    zep_pll_period_ratio(ref_ps, out_ps, info.multiply_period_by, info.divide_period_by);
    zep_debug(
        "FRACTIONAL_PLL counter settings doesn't match outclk_freq / refclk_freq.  Use freq to derive multiply-by and "
        "divide-by clock settings");
  }
  // Ties the record to the term that drives the reference input, or to null when that input is
  // absent or undriven.
  info.link_to_source_oterm(source_of(atom, ref_clk_type));
  info.add_in_clk_period(in_clk_edge, ref_ps, BIG_FREQUENCY(ref_time));
  set_pll_clock_info(out_node, info);
}

void zep_set_pll_output_counter_clock_info(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, RBQ_NODE* out_node,
                                           RBQ_EDGE* in_edge, DB_INPUT_PORT_TYPE input_type) {
  // Either one missing: the record has no atom id or no input clock.
  if (atom == nullptr || in_edge == nullptr) ZEP_INTERNAL_ERROR("GNR_ATOM and RBQ_EDGE cannot be NULL");
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = static_cast<int32_t>(atom->get_id());
  const int32_t out_ps = required_time(atom, ZEP_PLL_OUTCLK_PERIOD, ZEP_NO_OUTCLK).convert_to_kvs_delay();
  // Duty cycle.
  int32_t num = 0, den = 0;
  if (zelkora_enable_more_accuracy() && CUT_FFPLL_INFO::get_pll_output_counter_duty_cycle(atom, &num, &den, -1)) {
    info.duty_cycle = BIG_FRACTION(num, den);
  } else {
    // 50 percent is the starting value, and the result of the read is not tested, so a missing
    // duty cycle is no error here. The single-node PLL below does report it.
    int duty = 50;
    read_int(atom, ZEP_PLL_DUTY_CYCLE, &duty);
    info.duty_cycle = BIG_FRACTION(duty, 100);
  }
  // Phase shift: the counter's, or the time parameter over the output period.
  BIG_FRACTION phase;
  if (!CUT_FFPLL_INFO::get_pll_output_counter_phase_shift(atom, &phase, -1)) ZEP_INTERNAL_ERROR(ZEP_NO_PHASE);
  if (!(zelkora_enable_more_accuracy() && CUT_FFPLL_INFO::get_pll_output_counter_phase_shift(atom, &phase, -1))) {
    const int32_t phase_ps = required_time(atom, ZEP_PLL_PHASE_SHIFT, ZEP_NO_PHASE).convert_to_kvs_delay();
    // The shift is expressed as a fraction of the output period: 500 ps on a 2000 ps output is a
    // quarter of a cycle. A zero output period would make a zero denominator, so it yields no
    // shift instead.
    phase = out_ps == 0 ? BIG_FRACTION(0, 360) : BIG_FRACTION(phase_ps, out_ps);
  }
  info.phase_shift = phase;
  // The ratio of the counter pair that feeds the counter.
  NRV_ENUM_TYPE<GNR_PLL_C_CNT_FPLL_SRC_ENUM> source;
  read_enum(atom, ZEP_CCNT_FPLL_SRC, &source);
  // The source picks three parameter ids that belong together, the two counter parts and their
  // bypass flag, so each case has to set all three.
  unsigned first = 0, second = 0, bypass_id = 0;
  switch (source.get_u32()) {
    case 0: first = 428; second = 427; bypass_id = 642; break;
    case 1: first = 430; second = 429; bypass_id = 644; break;
    default: ZEP_INTERNAL_ERROR("Unknown fpll source specified on atom");
  }
  int a = 0, b = 0;
  // Starts as true so that the bypass flag must be found and false before the counter is used.
  // Parts 3 and 2 then multiply the period by 5; a missing or non-positive part, or a bypassed
  // counter, gives 1.
  bool bypass = true;
  const bool found_a = read_int(atom, first, &a);
  const bool found_b = read_int(atom, second, &b);
  const bool found_bypass = read_bool(atom, bypass_id, &bypass);
  info.multiply_period_by = found_a && found_b && a > 0 && b > 0 && found_bypass && !bypass
                                ? to_ratio_field(int64_t{a} + b)
                                : 1;
  info.divide_period_by = 1;
  info.link_to_source_oterm(source_of(atom, input_type));
  // The input clock is entered without a period, since this builder reads no reference period. The
  // fractional PLL and the single-node PLL pass theirs.
  info.add_in_clk_without_period(in_edge);
  visitor.set_pll_clock_info(out_node, info);
}

// ---------------------------------------------------------------------------------------------
// PLL sub-atom builders

namespace {

// Data edges from the inputs (index 0) into the output's node.
void data_edges(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_NODE* node,
                std::initializer_list<int32_t> inputs) {
  // Edges are made for index 0 only; an input with several indexes needs its own loop, as in
  // build_pll_refclk_select.
  for (int32_t t : inputs) v.create_data_to_output_edge(atom, node, in(t), oterm->get_any_usage_as(), 0);
}

// The output counter's outputs.
constexpr int32_t ZEP_CCNT_DIVCLK = 4424;
constexpr int32_t ZEP_CCNT_OTHER_OUT = 4837;
constexpr int32_t ZEP_CCNT_CASCADE_IN = 832;
constexpr int32_t ZEP_CCNT_FIXED_MAX = 1500;

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_pll_dll_output(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_sub_atom(*this, gnr_node, original_oterm, original_visitor_wex_edge, [&](GNR_ATOM_OTERM* o, RBQ_NODE* n) {
    // zep_build_pll_sub_atom supplies the output term and its node, and this callback adds the
    // edges. An output with another usage gets none from here.
    if (o->is_used_as(out(4510))) data_edges(*this, gnr_node, o, n, {3253, 3298});
  });
}

void ZEP_RECURSIVE_VISITOR::build_pll_extclk(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                             RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_sub_atom(*this, gnr_node, original_oterm, original_visitor_wex_edge, [&](GNR_ATOM_OTERM* o, RBQ_NODE* n) {
    if (o->is_used_as(out(4436))) data_edges(*this, gnr_node, o, n, {6971, 6972, 3240, 3253});
  });
}

void ZEP_RECURSIVE_VISITOR::build_torvexv_pll_lvds_output(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                          RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_sub_atom(*this, gnr_node, original_oterm, original_visitor_wex_edge, [&](GNR_ATOM_OTERM* o, RBQ_NODE* n) {
    // Two output usages share the same single input, and the edge takes its type from whichever
    // usage the term has.
    if (o->is_used_as(out(4356)) || o->is_used_as(out(4376))) data_edges(*this, gnr_node, o, n, {3309});
  });
}

void ZEP_RECURSIVE_VISITOR::build_pll_refclk_select(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_sub_atom(*this, gnr_node, original_oterm, original_visitor_wex_edge, [&](GNR_ATOM_OTERM* o, RBQ_NODE* n) {
    if (!o->is_used_as(out(4510))) return;
    struct INPUT {
      int32_t type;
      int32_t count;  // indexes 0 .. count-1
    };
    constexpr INPUT inputs[] = {{7001, 1}, {7000, 1}, {5918, 1}, {6999, 1}, {3253, 1},
                                {3298, 4}, {6706, 2}, {3328, 1}, {7002, 1}};
    // Every listed input is wired to the output whatever the select setting, each with its own
    // index range. The table makes 13 edges: seven inputs with one, one with four and one with
    // two.
    for (const INPUT& i : inputs) {
      for (int32_t index = 0; index < i.count; ++index) {
        create_data_to_output_edge(gnr_node, n, in(i.type), o->get_any_usage_as(), index);
      }
    }
  });
}

void ZEP_RECURSIVE_VISITOR::build_pll_output_counter(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                     RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_sub_atom(*this, gnr_node, original_oterm, original_visitor_wex_edge, [&](GNR_ATOM_OTERM* o, RBQ_NODE* n) {
    const DB_OUTPUT_PORT_TYPE usage = o->get_any_usage_as();
    // The edges made for this output from the inputs that carry its clock information.
    RBQ_EDGE* cascade = nullptr;
    RBQ_EDGE* first = nullptr;
    RBQ_EDGE* second = nullptr;
    // Besides making the edge, this remembers the three that carry clock information. The block
    // after the branches needs to know which of them this output really got.
    auto edge_from = [&](int32_t t) {
      RBQ_EDGE* e = create_data_to_output_edge(gnr_node, n, in(t), usage, 0);
      if (t == ZEP_CCNT_CASCADE_IN) cascade = e;
      if (t == 6983) first = e;
      if (t == 6984) second = e;
    };
    if (o->is_used_as(out(ZEP_CCNT_DIVCLK))) {
      NRV_ENUM_TYPE<GNR_C_CNT_IN_SRC_ENUM> source;
      // When the source cannot be read, the edges from all five inputs are made, so no possible
      // path is lost. When it can, only the selected ones are: source 0 makes those from 6983 and
      // 6984, and a value outside 0 to 3 makes none.
      if (!read_enum(gnr_node, ZEP_CCNT_IN_SRC, &source)) {
        for (int32_t t : {6979, 6980, ZEP_CCNT_CASCADE_IN, 6983, 6984}) edge_from(t);
      } else {
        switch (source.get_u32()) {
          case 1: edge_from(ZEP_CCNT_CASCADE_IN); break;
          case 0: edge_from(6983); edge_from(6984); break;
          case 2: edge_from(6979); break;
          case 3: edge_from(6980); break;
          default: break;
        }
      }
    } else if (o->is_used_as(out(ZEP_CCNT_OTHER_OUT))) {
      for (int32_t t : {ZEP_CCNT_CASCADE_IN, 6983, 6984}) {
        // This output takes a fixed delay range, ZEP_CCNT_FIXED_MAX and 0, instead of the atom's
        // arcs, and it does not look at the source setting.
        RBQ_EDGE* e = create_data_edge_fixed_min_max_delay(ZEP_CCNT_FIXED_MAX, 0, gnr_node, n, in(t), usage, 0);
        if (t == ZEP_CCNT_CASCADE_IN) cascade = e;
        if (t == 6983) first = e;
        if (t == 6984) second = e;
      }
    } else {
      return;
    }
    // The edges above are made or refreshed in either pass, but clock information is recorded in a
    // full build only.
    if (update_rbq_only()) return;
    const std::pair<RBQ_EDGE*, int32_t> clocked[] = {{first, 6983}, {second, 6984}, {cascade, ZEP_CCNT_CASCADE_IN}};
    for (const auto& [edge, type] : clocked) {
      // Edges that were not made are still null and have to be skipped, because the callee reports
      // a null edge as an internal error. With source 2 or 3 all three are null, and this output
      // gets no clock record.
      if (edge != nullptr) zep_set_pll_output_counter_clock_info(*this, gnr_node, n, edge, in(type));
    }
  });
}

void ZEP_RECURSIVE_VISITOR::build_pll_reconfig(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    // One register of fixed timing between every input and every output.
    RBQ_NODE* reg = create_buried_reg_node(gnr_node, gnr_node->get_instance_name(), "FMAX_CAP_FF", false, false);
    reg->set_flag(RBQ_NODE_FLAG_FMAX_CAP);
    reg->set_micro_delay(RBQ_TMIN_PERIOD, 6667);
    reg->set_micro_delay(RBQ_TH, 50);
    reg->set_micro_delay(RBQ_TSU, 2100);
    reg->set_micro_delay(RBQ_TCO, 600);
    // Each connected output hangs off the register through an edge of delay 0, so its time after
    // the clock comes from the register's fixed Tco alone.
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (!zep_is_connected(oterm)) continue;
      RBQ_NODE* node = get_or_create_comb_node_for_oterm(oterm);
      create_buried_to_buried_edge_fixed_delay(0, gnr_node, reg, node, static_cast<DB_BURIED_PORT_TYPE>(145),
                                               static_cast<DB_BURIED_PORT_TYPE>(oterm->get_any_usage_as()),
                                               DB_MAX_INPUT_PORT_TYPE);
    }
    for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (!zep_is_connected(iterm)) continue;
      const DB_INPUT_PORT_TYPE usage = iterm->get_any_usage_as();
      // Input 3049 is the register's clock and needs a clock edge; the other connected inputs
      // become ordinary input edges. Treated as data, the clock would leave the register
      // unclocked.
      RBQ_EDGE* edge = usage == in(3049) ? create_clock_edge(m_segment, gnr_node, reg, usage, iterm->get_index())
                                         : create_iterm_edge(m_segment, gnr_node, reg, usage, iterm->get_index(), usage);
      // The walk drains its pending list in a build only.
      if (edge != nullptr && !update_rbq_only()) push_pending_iterm(iterm, edge, true);
    }
  });
}

void zep_build_pll_dpa_output(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge, const char* announce, std::source_location where) {
  // A null announce keeps the builder silent, as the TorvexV visit below does.
  if (announce != nullptr) zep_debug("%s", announce);
  zep_build_pll_sub_atom(
      v, gnr_node, original_oterm, original_visitor_wex_edge,
      [&](GNR_ATOM_OTERM* o, RBQ_NODE* n) {
        if (!o->is_used_as(out(7898))) return;
        RBQ_EDGE* edge = v.create_data_to_output_edge(gnr_node, n, in(6970), o->get_any_usage_as(), 0);
        int multiply = 0;
        // The edge already exists at this point. An update-only pass, or an atom without the
        // multiply parameter, simply gets no clock record, and the missing parameter is not
        // reported.
        if (v.update_rbq_only() || !read_int(gnr_node, ZEP_DPA_MULTIPLY, &multiply)) return;
        RBQ_PLL_CLOCK_INFO info;
        info.m_atom_id = static_cast<int32_t>(gnr_node->get_id());
        info.multiply_period_by = multiply;
        info.divide_period_by = 1;
        info.duty_cycle = BIG_FRACTION(50, 100);
        info.link_to_source_oterm(source_of(gnr_node, in(6970)));
        // Uses the edge made above as the clock's input and gives no period, as this builder reads
        // none.
        info.add_in_clk_without_period(edge);
        v.set_pll_clock_info(n, info);
      },
      where);
}

void ZEP_TORVEXV_VISITOR::visit_torvexv_pll_dpa_output(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                       RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_pll_dpa_output(*this, gnr_node, original_oterm, original_visitor_wex_edge, nullptr);
}

void zep_build_fractional_pll(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                              RBQ_EDGE* original_visitor_wex_edge, bool with_fmax_cap, std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    constexpr DB_INPUT_PORT_TYPE refclk = static_cast<DB_INPUT_PORT_TYPE>(3259);
    for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      if (!zep_is_connected(oterm)) continue;
      // The node is made before the usage test, so each connected output has one, while only the
      // three clock usages get a reference-clock edge and a record.
      RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(oterm);
      if (!oterm->is_used_as(out(4347)) && !oterm->is_used_as(out(4392)) && !oterm->is_used_as(out(4513))) continue;
      RBQ_EDGE* edge =
          v.create_clock_input_to_output_edge(gnr_node, node, refclk, oterm->get_any_usage_as(), oterm->get_index());
      // set_fractional_pll_clock_info reports a null edge as an internal error, hence the test
      // here.
      if (edge != nullptr && !v.update_rbq_only()) v.set_fractional_pll_clock_info(gnr_node, node, edge, refclk);
    }
    // Stands after the loop because the cap belongs to the atom and not to a single output, so it
    // is requested once per build.
    if (with_fmax_cap) zep_add_ffpll_fmax_cap(v, gnr_node, false);
  });
}

void ZEP_TORVEXV_VISITOR::visit_torvexv_fractional_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                       RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_fractional_pll(*this, gnr_node, original_oterm, original_visitor_wex_edge, true);
}

// ---------------------------------------------------------------------------------------------
// The TorvexV PLL: one clock-generating node

void zep_build_single_node_pll(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                               RBQ_EDGE* original_visitor_wex_edge, bool output_period_from_counter,
                               std::source_location where) {
  ZEP_TORVEXV_FRAME frame(v, gnr_node, original_oterm, original_visitor_wex_edge, where);
  frame.check_entry(ZEP_KALDO_CHECKS_A);
  frame.build(ZEP_KALDO_BUILD_DEFAULT, ZEP_TORVEXV_HAND_OVER_PLAIN, [&] {
    // The node is made for whichever output the walk arrived through; the clock edge and record
    // follow only for usage 4538.
    RBQ_NODE* node = v.get_or_create_comb_node_for_oterm(original_oterm);
    if (!original_oterm->is_used_as(out(4538))) return;
    RBQ_EDGE* edge = v.create_data_to_output_edge(gnr_node, node, in(3154), out(4538), 0);
    if (v.update_rbq_only()) return;
    const BIG_TIME ref_time = required_time(gnr_node, ZEP_PLL_REFCLK_PERIOD, ZEP_NO_REFCLK);
    BIG_TIME out_time;
    // The counter's own period is preferred when the caller asks for it and it can be worked out.
    // Otherwise the parameter is required and a missing one is reported.
    if (!(output_period_from_counter &&
          CUT_FFPLL_INFO::get_pll_output_counter_output_frequency(gnr_node, &out_time))) {
      out_time = required_time(gnr_node, ZEP_PLL_OUTCLK_PERIOD, ZEP_NO_OUTCLK);
    }
    const int32_t ref_ps = ref_time.convert_to_kvs_delay();
    const int32_t out_ps = out_time.convert_to_kvs_delay();
    RBQ_PLL_CLOCK_INFO info;
    info.m_delay_value = GNR_ILLEGAL_KVS_DELAY;
    info.m_atom_id = static_cast<int32_t>(gnr_node->get_id());
    // Both periods divide: a period that is no positive delay is reported.
    zep_pll_period_ratio(ref_ps, out_ps, info.multiply_period_by, info.divide_period_by);
    BIG_FRACTION phase;
    if (!(zelkora_enable_more_accuracy() && CUT_FFPLL_INFO::get_pll_output_counter_phase_shift(gnr_node, &phase, -1))) {
      // Relies on the ratio step above having checked that out_ps is positive, since it is the
      // denominator here. Moving this before that step would lose the protection against zero.
      phase = BIG_FRACTION(required_time(gnr_node, ZEP_PLL_PHASE_SHIFT, ZEP_NO_PHASE).convert_to_kvs_delay(), out_ps);
    }
    int32_t num = 0, den = 0;
    if (!(zelkora_enable_more_accuracy() &&
          CUT_FFPLL_INFO::get_pll_output_counter_duty_cycle(gnr_node, &num, &den, -1))) {
      int duty = 0;
      // Unlike the output counter, this PLL has no 50 percent fallback. A duty cycle of 40 becomes
      // 40 over 100.
      if (!read_int(gnr_node, ZEP_PLL_DUTY_CYCLE, &duty)) ZEP_INTERNAL_ERROR(ZEP_NO_DUTY);
      num = duty;
      den = 100;
    }
    info.duty_cycle = BIG_FRACTION(num, den);
    info.phase_shift = phase;
    info.add_in_clk_period(edge, ref_ps, BIG_FREQUENCY(ref_time));
    // Registered as it is: set_pll_clock_info would rewrite a PLL's phase and time delay.
    v.get_netlist()->get_pll_clock_info_manager()->add_pll_clk_info(node, info);
  });
}

void ZEP_TORVEXV_VISITOR::visit_torvexv_pll(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                            RBQ_EDGE* original_visitor_wex_edge) {
  zep_build_single_node_pll(*this, gnr_node, original_oterm, original_visitor_wex_edge, true);
}

// ---------------------------------------------------------------------------------------------
// Feedback compensation

namespace {

int32_t scaled_term(int64_t sum, float scale) {
  // The product is tested as a float before the conversion, because converting an out-of-range
  // float to an integer is undefined. A NaN fails both comparisons and is caught too. The
  // conversion cuts toward zero, so 1001 at a scale of 0.5 gives 500.
  const float value = static_cast<float>(sum) * scale;
  ZEP_CHECK(value > -2147483648.0f && value < 2147483648.0f, "PLL delay-chain term out of range");
  return static_cast<int32_t>(value);
}

int32_t add_if_legal(int32_t total, int32_t delay) {
  // An illegal delay is a marker and no amount of time, so it leaves the total as it was. The sum
  // is formed in 64 bits so that the range check sees the true value.
  if (delay == GNR_ILLEGAL_KVS_DELAY) return total;
  const int64_t sum = static_cast<int64_t>(total) + delay;
  ZEP_CHECK(sum > -ZEP_INT32_MAX && sum <= ZEP_INT32_MAX, "PLL feedback delay total out of range");
  return static_cast<int32_t>(sum);
}

int32_t compensated(int32_t cell, int32_t engineering_delay, int32_t ic_total, int32_t cell_total) {
  // The marker is passed through unchanged; doing arithmetic on it would turn it into an
  // ordinary-looking delay.
  if (cell == GNR_ILLEGAL_KVS_DELAY) return cell;
  const int64_t value = static_cast<int64_t>(cell) + engineering_delay - ic_total - cell_total;
  ZEP_CHECK(value > -ZEP_INT32_MAX && value <= ZEP_INT32_MAX, "PLL feedback-compensated delay out of range");
  return static_cast<int32_t>(value);
}

}  // namespace

ZEP_PLL_DELAY_CHAIN_TERMS zep_pll_delay_chain_terms(const ZEP_PLL_DELAY_CHAIN_INPUTS& in) {
  ZEP_PLL_DELAY_CHAIN_TERMS d;
  // The parameter named in hides the file's helper of that name here. The first two terms share
  // their multipliers but differ in times and scale. With m911_1 = 2, t15 = 100, m911_2 = 3, t12 =
  // 400 and s911 = 0.5, the sum is 2 * 2 + 3 * 2 = 10 and d1 is 5.
  d.d1 = scaled_term(in.m911_1 * (in.t15 / 50) + in.m911_2 * (in.t12 / 200), in.s911);
  d.d2 = scaled_term(in.m911_1 * (in.t11 / 50) + in.m911_2 * (in.t10 / 200), in.s912);
  d.d3 = scaled_term(in.m913_1 * (in.t20 / 1000), in.s913);
  d.d4 = scaled_term(in.m914_1 * (in.t14 / 1000), in.s914);
  return d;
}

int32_t zep_pll_engineering_delay(const ZEP_PLL_DELAY_CHAIN_TERMS& d, bool direct_feedback) {
  // Widening the first operand carries the whole expression into 64 bits. With d1 = 10, d2 = 4, d3
  // = 100 and d4 = 30 the result is 64; direct feedback leaves d4 out and gives 94.
  const int64_t e = static_cast<int64_t>(d.d3) - (direct_feedback ? 0 : d.d4) - d.d1 + d.d2;
  ZEP_CHECK(e >= -ZEP_INT32_MAX - 1 && e <= ZEP_INT32_MAX, "PLL engineering delay out of range");
  return static_cast<int32_t>(e);
}

void zep_pll_add_feedback_edge(ZEP_PLL_EDGE_DELAYS& totals, const ZEP_PLL_EDGE_DELAYS& edge) {
  // Accumulates one feedback edge into the running totals, each of the four values on its own. An
  // edge with an illegal minimum still adds its legal maximum.
  totals.max_cell = add_if_legal(totals.max_cell, edge.max_cell);
  totals.min_cell = add_if_legal(totals.min_cell, edge.min_cell);
  totals.max_ic = add_if_legal(totals.max_ic, edge.max_ic);
  totals.min_ic = add_if_legal(totals.min_ic, edge.min_ic);
}

void zep_pll_take_cached_interconnect(ZEP_PLL_EDGE_DELAYS& totals, int32_t cached_max_ic, int32_t cached_min_ic) {
  // Replaces the summed interconnect and does not add to it, so it belongs after the feedback
  // edges have been added. Edges added later would count on top of the cached value. An illegal
  // cached value leaves its sum in place.
  if (cached_max_ic != GNR_ILLEGAL_KVS_DELAY) totals.max_ic = cached_max_ic;
  if (cached_min_ic != GNR_ILLEGAL_KVS_DELAY) totals.min_ic = cached_min_ic;
}

ZEP_PLL_EDGE_DELAYS zep_pll_cell_delay_with_feedback(const ZEP_PLL_EDGE_DELAYS& edge, const ZEP_PLL_EDGE_DELAYS& totals,
                                                     int32_t engineering_delay) {
  ZEP_PLL_EDGE_DELAYS out = edge;
  // The corners are crossed: the largest cell delay loses the smallest feedback totals and the
  // smallest loses the largest, which keeps the range at its widest. A maximum of 100 with
  // engineering delay 20 and minimum totals 30 and 40 gives 50. The interconnect values are copied
  // unchanged.
  out.max_cell = compensated(edge.max_cell, engineering_delay, totals.min_ic, totals.min_cell);
  out.min_cell = compensated(edge.min_cell, engineering_delay, totals.max_ic, totals.max_cell);
  return out;
}

// ---------------------------------------------------------------------------------------------
// The full PLL model: the Kaldo PLL's steps (clock outputs, VCO point with its jitter,
// compensation delays, scan and phase registers) with the timing model taken once, a scan
// register without clear and no phase-step register.

namespace {

class ZEP_TORVEXV_PLL_POLICY : public ZEP_KALDO_PLL_POLICY {
 public:
  using ZEP_KALDO_PLL_POLICY::ZEP_KALDO_PLL_POLICY;
  // The shared Kaldo steps query these overrides during the run, so the differences for this
  // family stay here and the steps themselves need no family test.
  TIMING_MODEL_USE timing_model_use() const override { return MODEL_ONCE; }
  bool scan_register_has_clear() const override { return false; }
  bool builds_phase_step(const ZEP_RECURSIVE_VISITOR&) const override { return false; }
  const char* missing_vco_term_warning() const override {
    return "Warning: NULL observable oterm for DB_OBSERVABLE_VCO_OUT in Torvexv PLL atom; synthesizing one for STA.";
  }
};

}  // namespace

void ZEP_RECURSIVE_VISITOR::build_torvexv_pll_full(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  // The switches are created on the first call and shared by all later PLLs, while the policy and
  // the device delays are made anew for each atom.
  static ZEP_PLL_SWITCHES s_switches;
  ZEP_TORVEXV_PLL_POLICY policy(s_switches);
  ZEP_KALDO_DEVICE_DELAYS delays(*this);
  zep_run_kaldo_pll(ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), policy, delays);
}
