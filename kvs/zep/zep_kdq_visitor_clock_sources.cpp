// Where a transceiver clock comes from: the chain of transceiver atoms (PCS, PMA, clock divider,
// transceiver PLL) walked backwards one source term at a time, the clock input each atom's
// configuration selects, and the period and frequency scaled by the dividers and rate doublers on
// the way. A chain that loops is an internal error naming the atom where it closes.
#include <algorithm>
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "jov_big/big_frequency.h"
#include "jov_big/big_time.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

// Enumerated parameters read only for their values (the atom library's, used as casts).
enum GNR_PLL_CLOCK_TYPE_ENUM : uint32_t {};       // PLL clock type (enum 34)
// The underlying type is fixed and there are no enumerators, so an enum value can hold whatever
// 32-bit number the atom stores; the comparisons below are made on plain numbers taken with
// get_u32.
enum GNR_CLOCK_DIVIDER_TYPE_ENUM : uint32_t {};   // transceiver clock-divider type (enum 92)
enum GNR_CDR_PFD_FB_SELECT_ENUM : uint32_t {};    // transceiver PLL feedback select (enum 123)

namespace {

// Parameters of the transceiver atoms read here.
constexpr unsigned ZEP_HSSI_ATOM_TYPE = 0;
constexpr unsigned ZEP_HSSI_INPUT_CLOCK_FREQUENCY = 4;
constexpr unsigned ZEP_HSSI_PLL_CLOCK_TYPE = 34;
constexpr unsigned ZEP_HSSI_REFCLK_SELECT = 49;
constexpr unsigned ZEP_HSSI_PCS_RATE_DOUBLER = 57;
constexpr unsigned ZEP_HSSI_CLK2_MUX_SELECT = 59;
constexpr unsigned ZEP_HSSI_DIVIDER_FIRST_FACTOR = 62;
constexpr unsigned ZEP_HSSI_DIVIDER_TYPE = 92;
constexpr unsigned ZEP_HSSI_RX_PMA_FACTOR = 120;
constexpr unsigned ZEP_HSSI_PFD_FB_SELECT = 123;
constexpr unsigned ZEP_HSSI_INCLK_SELECT = 163;
constexpr unsigned ZEP_HSSI_DIVIDER_SECOND_FACTOR = 164;
constexpr unsigned ZEP_HSSI_CLKIN_SELECT = 228;
constexpr unsigned ZEP_HSSI_DIVIDED_CLOCK_FACTOR = 255;
constexpr unsigned ZEP_HSSI_DIVIDER_DOUBLER_385_398 = 278;
constexpr unsigned ZEP_HSSI_DIVIDER_DOUBLER_398 = 279;
constexpr unsigned ZEP_HSSI_DIVIDER_INDEX_764 = 293;
constexpr unsigned ZEP_HSSI_DIVIDER_INDEX_766 = 295;
constexpr unsigned ZEP_HSSI_DIVIDED_CLOCK_DOUBLER = 340;
constexpr unsigned ZEP_HSSI_KEEP_INCLK_SELECT_669 = 352;
// Read for the divider outputs other than 669, where 352 plays the same part for 669. True keeps
// the input inclk_select picked; false, which is also what an absent parameter reads as, lets an
// alternative input replace it.
constexpr unsigned ZEP_HSSI_KEEP_INCLK_SELECT_OTHER = 354;
constexpr unsigned ZEP_HSSI_TX_PMA_DOUBLER = 399;
constexpr unsigned ZEP_HSSI_TX_PMA_FROM_PCLK = 422;

// Atom types on the chain.
constexpr int32_t ZEP_HSSI_VIRN_TX_PMA_TYPE = 147;
constexpr int32_t ZEP_HSSI_VIRN_PLL_TYPE = 150;
constexpr int32_t ZEP_HSSI_CLOCK_BUFFER_TYPE = 159;
constexpr int32_t ZEP_HSSI_CLOCK_DIVIDER_TYPE = 165;
constexpr int32_t ZEP_HSSI_PLL_TYPE = 168;
constexpr int32_t ZEP_HSSI_RX_PCS_TYPE = 170;
constexpr int32_t ZEP_HSSI_TX_PCS_TYPE = 172;
constexpr int32_t ZEP_HSSI_TX_PMA_TYPE = 173;

// The Virn PLL clock type and the transceiver PLL feedback select that end a chain at a PLL.
constexpr uint32_t ZEP_HSSI_SELECTED_VIRN_PLL_CLOCK_TYPE = 17;
constexpr uint32_t ZEP_HSSI_SELECTED_PFD_FB = 1;

// Divider inputs and outputs that have no name in the port-type list.
constexpr DB_INPUT_PORT_TYPE ZEP_HSSI_DIVIDER_CLK1_IN = static_cast<DB_INPUT_PORT_TYPE>(763);
constexpr DB_INPUT_PORT_TYPE ZEP_HSSI_DIVIDER_ALT_IN_764 = static_cast<DB_INPUT_PORT_TYPE>(764);
constexpr DB_INPUT_PORT_TYPE ZEP_HSSI_DIVIDER_ALT_IN_766 = static_cast<DB_INPUT_PORT_TYPE>(766);
constexpr DB_INPUT_PORT_TYPE ZEP_HSSI_VIRN_TX_PMA_CLOCK_IN = static_cast<DB_INPUT_PORT_TYPE>(3012);
constexpr DB_OUTPUT_PORT_TYPE ZEP_HSSI_DIVIDER_OUT_394 = static_cast<DB_OUTPUT_PORT_TYPE>(394);
constexpr DB_OUTPUT_PORT_TYPE ZEP_HSSI_DIVIDER_OUT_669 = static_cast<DB_OUTPUT_PORT_TYPE>(669);

// The TX PMA's reference-clock inputs by clkin_select.
constexpr DB_INPUT_PORT_TYPE s_tx_pma_refclk_inputs[] = {DB_ANALOG_X1_REFCLK, DB_ANALOG_X4_REFCLK,
                                                         DB_ANALOG_X8_0_REFCLK, DB_ANALOG_X8_1_REFCLK,
                                                         DB_ANALOG_REFCLK_SHIFTED};
// The RX PCS core-clock inputs by clk2_mux_select, the TX PCS ones by refclk_select.
constexpr DB_INPUT_PORT_TYPE s_rx_pcs_core_clock_inputs[] = {DB_RECOVERED_CLK, DB_LOCAL_REF_CLK, DB_REF_CLK};
// The position in the table is the parameter value, so the order of the entries matters:
// refclk_select 0 picks DB_LOCAL_REF_CLK and 1 picks DB_REF_CLK. Swapping them would send the walk
// to the wrong kind of source atom.
constexpr DB_INPUT_PORT_TYPE s_tx_pcs_core_clock_inputs[] = {DB_LOCAL_REF_CLK, DB_REF_CLK};

// The walks that can meet an atom again on a looping chain.
enum ZEP_HSSI_WALK : int32_t { ZEP_HSSI_WALK_DIVIDER, ZEP_HSSI_WALK_CORE_CLOCK, ZEP_HSSI_WALK_TREE_SOURCE };

// Parameter reads: a parameter the atom does not have reads as 0 or false.
template <class E>
uint32_t hssi_enum(const GNR_ATOM_NODE* atom, unsigned id) {
  NRV_ENUM_TYPE<E> value;
  if (const WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_enum_data(atom, id, &value);
  return value.get_u32();
}
unsigned hssi_uint(const GNR_ATOM_NODE* atom, unsigned id) {
  // The result of the read is dropped, so a 0 may be a stored 0, an absent parameter or no current
  // interface. A caller for which 0 is not acceptable has to check it, as scale_hssi_clock does
  // for its factor.
  unsigned value = 0;
  if (const WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_uint_data(atom, id, &value);
  return value;
}
int hssi_int(const GNR_ATOM_NODE* atom, unsigned id) {
  int value = 0;
  if (const WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_int_data(atom, id, &value);
  return value;
}
bool hssi_bool(const GNR_ATOM_NODE* atom, unsigned id) {
  bool value = false;
  if (const WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_bool_data(atom, id, &value);
  return value;
}

// Scales a clock by k: a k times longer period, a k times lower frequency. `factor_text` is the
// check of a factor that must not be zero.
void scale_hssi_clock(double& period_ps, BIG_FREQUENCY& frequency, unsigned k, const char* factor_text) {
  // Checked before either value is touched, since a zero factor would make the period 0 and divide
  // the frequency by zero. With k = 5, a period of 2000 ps becomes 10000 ps and 500 MHz becomes
  // 100 MHz.
  ZEP_CHECK(k != 0, factor_text);
  period_ps *= k;
  frequency /= k;
}
// It is the period that doubles; the frequency halves with it, so 4000 ps at 250 MHz becomes 8000
// ps at 125 MHz. The two values must be changed together to keep describing one clock.
void double_hssi_clock(double& period_ps, BIG_FREQUENCY& frequency) {
  period_ps *= 2;
  frequency /= 2;
}

// The clock input a selection picks from a table; a value outside it is the internal error.
template <size_t N>
DB_INPUT_PORT_TYPE hssi_selected_input(const DB_INPUT_PORT_TYPE (&inputs)[N], uint32_t selection,
                                       const char* unknown_text) {
  // The selection is unsigned, so one comparison covers the whole range, and N is deduced from the
  // array, so a table that gains an entry accepts one more value without a change here.
  if (selection >= N) ZEP_INTERNAL_ERROR(unknown_text);
  return inputs[selection];
}
// Shared by get_hssi_tx_pma_clock_source and check_hssi_clock_tree_source, so that the clock
// calculation and the tree check follow the same reference input. The values 0 to 4 are legal.
DB_INPUT_PORT_TYPE tx_pma_refclk_input(const GNR_ATOM_NODE* tx_pma) {
  return hssi_selected_input(s_tx_pma_refclk_inputs, hssi_uint(tx_pma, ZEP_HSSI_CLKIN_SELECT),
                             "Unknown clkin_select value for HSSI_TX_PMA");
}
DB_INPUT_PORT_TYPE tx_pcs_core_clock_input(const GNR_ATOM_NODE* tx_pcs) {
  return hssi_selected_input(s_tx_pcs_core_clock_inputs,
                             hssi_enum<GNR_CDR_REFCLK_SELECT_ENUM>(tx_pcs, ZEP_HSSI_REFCLK_SELECT),
                             "Unknown refclk_select value for HSSI_TX_PCS");
}

// One step of a walk on the current chain, taken back when the step returns (or unwinds). An
// atom met again by the same walk closes a loop.
class ZEP_HSSI_CHAIN_STEP {
 public:
  using CHAIN = std::vector<std::pair<int32_t, const GNR_ATOM_NODE*>>;
  // The walk is part of the key because one atom may rightly be on the chain under two walks:
  // get_hssi_pcs_core_clock_source on a divider enters it as a core-clock step and then calls
  // get_hssi_clock_divider_input on the same atom. With the atom alone as key, that would be
  // reported as a loop.
  ZEP_HSSI_CHAIN_STEP(CHAIN& chain, ZEP_HSSI_WALK walk, const GNR_ATOM_NODE* atom) : m_chain(chain) {
    const std::pair<int32_t, const GNR_ATOM_NODE*> step(walk, atom);
    if (std::find(chain.begin(), chain.end(), step) != chain.end()) {
      const std::string text = zep_format("The transceiver clock chain loops at atom %u", atom->get_id());
      zep_debug("%s", text.c_str());
      ZEP_INTERNAL_ERROR(text.c_str());
    }
    // Pushed last: when an exception leaves the constructor, the destructor does not run, so an
    // atom that was refused must not be on the chain yet.
    chain.push_back(step);
  }
  // Removes the last entry without looking at it. That is right only while steps are scoped
  // locals, which end in the reverse order of their creation.
  ~ZEP_HSSI_CHAIN_STEP() { m_chain.pop_back(); }
  // A copy would pop the chain a second time and take away the step of a caller.
  ZEP_HSSI_CHAIN_STEP(const ZEP_HSSI_CHAIN_STEP&) = delete;
  ZEP_HSSI_CHAIN_STEP& operator=(const ZEP_HSSI_CHAIN_STEP&) = delete;

 private:
  // The visitor's own chain, held by reference so that nested calls of all three walks see the
  // steps of their callers.
  CHAIN& m_chain;
};

}  // namespace

// Goes one step upstream, from an input to the output term that drives it and that term's atom.
// Callers pass the result of get_input_term_by_type unchecked, so a missing input and an undriven
// one are both reported here. The term is returned along with the atom because a divider's clock
// depends on which of its outputs is used.
void ZEP_RECURSIVE_VISITOR::get_hssi_automatic_clock_source(GNR_ATOM_NODE* gnr_node, GNR_ATOM_ITERM* iterm,
                                                            GNR_ATOM_NODE*& gnr_source_node,
                                                            GNR_ATOM_OTERM*& source_oterm) {
  ZEP_CHECK(gnr_node != nullptr, "gnr_node != NULL");
  ZEP_CHECK(iterm != nullptr, "iterm != NULL");
  source_oterm = iterm->get_source();
  ZEP_CHECK(source_oterm != nullptr, "Unhandled case for determining automatic HSSI clock settings");
  gnr_source_node = source_oterm->get_my_node();
  ZEP_CHECK(gnr_source_node != nullptr, "*gnr_source_node != NULL");
}

// Gives the clock a PLL produces, in spite of the name: its input clock multiplied by m and
// divided by n. The period walks start from this value and scale it on the way back. An input
// period of 10000 ps with m = 20 and n = 2 gives 2 * 10000 / 20 = 1000 ps, and 100 MHz becomes
// 1000 MHz.
void ZEP_RECURSIVE_VISITOR::get_hssi_input_clock_frequency(GNR_ATOM_NODE* pll_atom, double& period_ps,
                                                           BIG_FREQUENCY& frequency) {
  BIG_TIME input_clock;
  const WUH_INTERFACE* wuh = wuh_current_interface();
  // Unlike the reads through the hssi_ helpers, a missing value is an error here, because a base
  // period of 0 would stay 0 through all later scaling.
  ZEP_CHECK(wuh != nullptr && wuh->get_time_data(pll_atom, ZEP_HSSI_INPUT_CLOCK_FREQUENCY, &input_clock),
            "Failed to get input_clock_frequency");
  period_ps = input_clock.convert_to_kvs_delay();
  frequency = BIG_FREQUENCY::compute_from_big_time(input_clock);
  const GNR_ATOM_PLL_INTERNAL_PARAMETERS* parameters = CUT_PLL_UTIL::get_real_internal_parameters(pll_atom);
  const int32_t m = parameters->get_m();
  const int32_t n = parameters->get_n();
  // With m or n below 1 the input clock is passed on unscaled, which also keeps both divisions
  // away from zero.
  if (m >= 1 && n >= 1) {
    // period_ps is a double, so the product and the quotient are computed in floating point and a
    // ratio such as 1/3 is not truncated.
    period_ps = n * period_ps / m;
    frequency *= m;
    frequency /= n;
  }
}

// Chooses the input that feeds this divider, then derives the clock at output_type from what
// drives that input. A PLL output ends the walk and is scaled by this divider's own factors;
// another divider is asked recursively, and its clock is taken over without them. Other sources
// leave the period at 0 and the frequency at its default value.
void ZEP_RECURSIVE_VISITOR::get_hssi_clock_divider_input(GNR_ATOM_NODE* gnr_node, DB_OUTPUT_PORT_TYPE output_type,
                                                         DB_INPUT_PORT_TYPE& selected_input, double& period_ps,
                                                         BIG_FREQUENCY& frequency) {
  // Entered before the recursive call below, so that dividers feeding each other in a ring are
  // stopped with an error instead of recursing without end.
  const ZEP_HSSI_CHAIN_STEP step(m_hssi_clock_chain, ZEP_HSSI_WALK_DIVIDER, gnr_node);
  const uint32_t divider_type = hssi_enum<GNR_CLOCK_DIVIDER_TYPE_ENUM>(gnr_node, ZEP_HSSI_DIVIDER_TYPE);
  period_ps = 0;
  frequency = BIG_FREQUENCY();

  // The input inclk_select picks; an illegal value picks none, which only an alternative input
  // below can make good.
  const unsigned inclk_select = hssi_uint(gnr_node, ZEP_HSSI_INCLK_SELECT);
  std::string illegal_selection;
  DB_INPUT_PORT_TYPE input = DB_MAX_INPUT_PORT_TYPE;
  if (inclk_select == 0) {
    input = DB_CLK0_IN;
  } else if (inclk_select == 1) {
    input = ZEP_HSSI_DIVIDER_CLK1_IN;
  } else {
    // Only recorded here, because the alternative inputs are not known yet. With inclk_select 2,
    // output 669 still works when it switches to input 766, and the text becomes an error only if
    // no input was chosen by then.
    illegal_selection =
        zep_format("ERROR: HSSI_CLOCK_DIVIDER parameter inclk_select has an illegal value %d", inclk_select);
    zep_debug("%s", illegal_selection.c_str());
  }
  // Only the alternative inputs have a configured index; the two inputs picked by inclk_select are
  // looked up at index 0.
  int index = 0;
  if (output_type == ZEP_HSSI_DIVIDER_OUT_669) {
    if (!hssi_bool(gnr_node, ZEP_HSSI_KEEP_INCLK_SELECT_669)) {
      input = ZEP_HSSI_DIVIDER_ALT_IN_766;
      index = hssi_int(gnr_node, ZEP_HSSI_DIVIDER_INDEX_766);
    }
  } else if (!hssi_bool(gnr_node, ZEP_HSSI_KEEP_INCLK_SELECT_OTHER) && (divider_type == 1 || divider_type == 3)) {
    // For outputs other than 669 the switch also needs divider type 1 or 3; with other types the
    // choice of inclk_select stands, and an illegal one is then an error.
    input = ZEP_HSSI_DIVIDER_ALT_IN_764;
    index = hssi_int(gnr_node, ZEP_HSSI_DIVIDER_INDEX_764);
  }
  if (input == DB_MAX_INPUT_PORT_TYPE) ZEP_INTERNAL_ERROR(illegal_selection.c_str());
  selected_input = input;

  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  get_hssi_automatic_clock_source(gnr_node, gnr_node->get_input_term_by_type(input, index), source_atom,
                                  source_oterm);
  const DB_OUTPUT_PORT_TYPE source_type = source_oterm->get_any_usage_as();
  if (source_type == DB_CLOCK_OUT) {
    get_hssi_input_clock_frequency(source_atom, period_ps, frequency);
    const unsigned first_factor = hssi_uint(gnr_node, ZEP_HSSI_DIVIDER_FIRST_FACTOR);
    // A factor of 0 means no division, so it is skipped here and never reaches the check in
    // scale_hssi_clock. Output 394 leaves out the first factor but takes the second: from a 1000
    // ps PLL clock with factors 4 and 2, it has 2000 ps and the other outputs 8000 ps before
    // doubling.
    if (first_factor != 0 && output_type != ZEP_HSSI_DIVIDER_OUT_394) {
      scale_hssi_clock(period_ps, frequency, first_factor, "first_factor != 0");
    }
    const unsigned second_factor = hssi_uint(gnr_node, ZEP_HSSI_DIVIDER_SECOND_FACTOR);
    if (second_factor != 0) scale_hssi_clock(period_ps, frequency, second_factor, "second_factor != 0");
    if ((output_type == DB_REFCLK_OUT || output_type == DB_CORECLK_OUT) &&
        hssi_bool(gnr_node, ZEP_HSSI_DIVIDER_DOUBLER_385_398)) {
      double_hssi_clock(period_ps, frequency);
    }
    // Comes on top of the doubler above, so DB_CORECLK_OUT with both set has four times the
    // period: 8000 ps becomes 32000 ps. DB_REFCLK_OUT can be doubled only once.
    if (output_type == DB_CORECLK_OUT && hssi_bool(gnr_node, ZEP_HSSI_DIVIDER_DOUBLER_398)) {
      double_hssi_clock(period_ps, frequency);
    }
  } else if (source_type == DB_REFCLK_OUT || source_type == ZEP_HSSI_DIVIDER_OUT_669) {
    // Another divider: its clock at the output that drives this one.
    DB_INPUT_PORT_TYPE source_input = DB_MAX_INPUT_PORT_TYPE;
    // The driving output is passed on, not output_type, because the upstream factors depend on the
    // output actually wired here. The separate source_input keeps the upstream choice from
    // overwriting the selected_input already returned for this divider.
    get_hssi_clock_divider_input(source_atom, source_type, source_input, period_ps, frequency);
  }
}

// A null iterm asks for the input the atom's configuration selects; otherwise the given input is
// followed and the selection is not read. The source is then treated as a clock divider, whatever
// its atom type.
void ZEP_RECURSIVE_VISITOR::get_hssi_tx_pma_clock_source(GNR_ATOM_NODE* gnr_node, GNR_ATOM_ITERM* iterm,
                                                         double& period_ps, BIG_FREQUENCY& frequency) {
  const bool from_pclk = hssi_bool(gnr_node, ZEP_HSSI_TX_PMA_FROM_PCLK);
  DB_INPUT_PORT_TYPE input_type = DB_MAX_INPUT_PORT_TYPE;
  if (iterm == nullptr) {
    const unsigned clkin_select = hssi_uint(gnr_node, ZEP_HSSI_CLKIN_SELECT);
    int index = 0;
    if (from_pclk) {
      input_type = DB_PCLK;
      // On this path clkin_select is the index within DB_PCLK, not a row of the reference-clock
      // table, so the table's range check does not apply. An index without a term is caught by the
      // null check in get_hssi_automatic_clock_source.
      index = static_cast<int>(clkin_select);
    } else {
      input_type = tx_pma_refclk_input(gnr_node);
    }
    iterm = gnr_node->get_input_term_by_type(input_type, index);
  } else {
    input_type = iterm->get_any_usage_as();
  }
  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  get_hssi_automatic_clock_source(gnr_node, iterm, source_atom, source_oterm);
  DB_INPUT_PORT_TYPE source_input = DB_MAX_INPUT_PORT_TYPE;
  get_hssi_clock_divider_input(source_atom, source_oterm->get_any_usage_as(), source_input, period_ps, frequency);
  // The doubler concerns the reference-clock inputs only; a clock that arrives on DB_PCLK keeps
  // the period computed by the divider. The type is known on both paths because a given iterm is
  // asked for its usage.
  if (hssi_bool(gnr_node, ZEP_HSSI_TX_PMA_DOUBLER) && input_type != DB_PCLK) double_hssi_clock(period_ps, frequency);
}

// The input type decides how the source atom is read: behind DB_LOCAL_REF_CLK it is taken as a TX
// PMA, otherwise as a clock divider. The PCS rate doubler is applied last, to whichever clock came
// back.
void ZEP_RECURSIVE_VISITOR::get_hssi_tx_pcs_clock(GNR_ATOM_NODE* gnr_node, DB_INPUT_PORT_TYPE input_type,
                                                  double& period_ps, BIG_FREQUENCY& frequency) {
  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  get_hssi_automatic_clock_source(gnr_node, gnr_node->get_input_term_by_type(input_type, 0), source_atom,
                                  source_oterm);
  if (input_type == DB_LOCAL_REF_CLK) {
    get_hssi_tx_pma_clock_source(source_atom, nullptr, period_ps, frequency);
  } else {
    DB_INPUT_PORT_TYPE source_input = DB_MAX_INPUT_PORT_TYPE;
    // The divider is asked for its DB_REFCLK_OUT clock without looking at the term that drives
    // this input, so the doubler for that output is included.
    get_hssi_clock_divider_input(source_atom, DB_REFCLK_OUT, source_input, period_ps, frequency);
  }
  if (hssi_bool(gnr_node, ZEP_HSSI_PCS_RATE_DOUBLER)) double_hssi_clock(period_ps, frequency);
}

void ZEP_RECURSIVE_VISITOR::get_hssi_rx_pcs_clock(GNR_ATOM_NODE* gnr_node, DB_INPUT_PORT_TYPE input_type,
                                                  double& period_ps, BIG_FREQUENCY& frequency) {
  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  get_hssi_automatic_clock_source(gnr_node, gnr_node->get_input_term_by_type(input_type, 0), source_atom,
                                  source_oterm);
  if (input_type == DB_RECOVERED_CLK) {
    // The recovered clock needs two hops: source_atom is the RX PMA, and its own DB_CLOCK_IN leads
    // on to the PLL.
    get_hssi_rx_pma_clock(source_atom, source_atom->get_input_term_by_type(DB_CLOCK_IN, 0), period_ps, frequency);
  } else if (input_type == DB_REF_CLK) {
    DB_INPUT_PORT_TYPE source_input = DB_MAX_INPUT_PORT_TYPE;
    get_hssi_clock_divider_input(source_atom, DB_REFCLK_OUT, source_input, period_ps, frequency);
  } else {
    // Reached for DB_LOCAL_REF_CLK, the remaining entry of the RX PCS table. The null iterm makes
    // the TX PMA follow its own configured input.
    get_hssi_tx_pma_clock_source(source_atom, nullptr, period_ps, frequency);
  }
  if (hssi_bool(gnr_node, ZEP_HSSI_PCS_RATE_DOUBLER)) double_hssi_clock(period_ps, frequency);
}

void ZEP_RECURSIVE_VISITOR::get_hssi_rx_pma_clock(GNR_ATOM_NODE* gnr_node, GNR_ATOM_ITERM* iterm,
                                                  double& period_ps, BIG_FREQUENCY& frequency) {
  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  get_hssi_automatic_clock_source(gnr_node, iterm, source_atom, source_oterm);
  // The source is read directly as a PLL, with no divider in between. The halving below is an
  // integer division: a factor of 20 scales a 1000 ps clock by 10 to 10000 ps, and an odd 5 scales
  // by 2.
  get_hssi_input_clock_frequency(source_atom, period_ps, frequency);
  // Half the PMA's width; a width below 2 would scale the clock by 0.
  scale_hssi_clock(period_ps, frequency, hssi_uint(gnr_node, ZEP_HSSI_RX_PMA_FACTOR) / 2, "pma_factor / 2 != 0");
}

void ZEP_RECURSIVE_VISITOR::get_hssi_divided_clock(GNR_ATOM_NODE* gnr_node, GNR_ATOM_ITERM* iterm,
                                                   double& period_ps, BIG_FREQUENCY& frequency) {
  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  get_hssi_automatic_clock_source(gnr_node, iterm, source_atom, source_oterm);
  DB_INPUT_PORT_TYPE source_input = DB_MAX_INPUT_PORT_TYPE;
  // Asks for output 669 whatever term drives iterm, so the alternative input 766 and its index may
  // apply in the divider.
  get_hssi_clock_divider_input(source_atom, ZEP_HSSI_DIVIDER_OUT_669, source_input, period_ps, frequency);
  // Here a factor of 0 is an error, also when the parameter is absent, whereas the factors inside
  // the divider treat 0 as no division.
  scale_hssi_clock(period_ps, frequency, hssi_uint(gnr_node, ZEP_HSSI_DIVIDED_CLOCK_FACTOR), "divide_factor != 0");
  if (hssi_bool(gnr_node, ZEP_HSSI_DIVIDED_CLOCK_DOUBLER)) double_hssi_clock(period_ps, frequency);
}

// Dispatches on the kind of atom that drives a PCS core clock. A caller must be ready for a period
// of 0: it comes back for an atom type not listed here and for a divider whose source is neither a
// PLL output nor a known divider output.
void ZEP_RECURSIVE_VISITOR::get_hssi_pcs_core_clock_source(GNR_ATOM_NODE* gnr_node, double& period_ps,
                                                           BIG_FREQUENCY& frequency) {
  const ZEP_HSSI_CHAIN_STEP step(m_hssi_clock_chain, ZEP_HSSI_WALK_CORE_CLOCK, gnr_node);
  const auto atom_type = static_cast<int32_t>(hssi_enum<GNR_ATOM_TYPE>(gnr_node, ZEP_HSSI_ATOM_TYPE));
  period_ps = 0;
  frequency = BIG_FREQUENCY();
  switch (atom_type) {
    case ZEP_HSSI_CLOCK_BUFFER_TYPE: {
      GNR_ATOM_NODE* source_atom = nullptr;
      GNR_ATOM_OTERM* source_oterm = nullptr;
      get_hssi_automatic_clock_source(gnr_node, gnr_node->get_input_term_by_type(DB_IN_CLK, 0), source_atom,
                                      source_oterm);
      // A buffer does not scale, so the result of its source is returned as it is. Buffers may be
      // chained; each adds a step, so a ring of them is detected.
      get_hssi_pcs_core_clock_source(source_atom, period_ps, frequency);
      break;
    }
    case ZEP_HSSI_CLOCK_DIVIDER_TYPE: {
      DB_INPUT_PORT_TYPE selected_input = DB_MAX_INPUT_PORT_TYPE;
      get_hssi_clock_divider_input(gnr_node, DB_CORECLK_OUT, selected_input, period_ps, frequency);
      break;
    }
    case ZEP_HSSI_RX_PCS_TYPE:
      get_hssi_rx_pcs_clock(gnr_node,
                            hssi_selected_input(s_rx_pcs_core_clock_inputs,
                                                hssi_enum<GNR_CDR_CLK_MUX_SELECT_ENUM>(gnr_node, ZEP_HSSI_CLK2_MUX_SELECT),
                                                "Unknown clk2_mux_select value for HSSI_RX_PCS clkout"),
                            period_ps, frequency);
      break;
    case ZEP_HSSI_TX_PCS_TYPE:
      get_hssi_tx_pcs_clock(gnr_node, tx_pcs_core_clock_input(gnr_node), period_ps, frequency);
      break;
    default:
      // Only a debug message: the zero period and default frequency set before the switch are what
      // the caller receives.
      zep_debug("WARNING: Not supported core_clk source for hssi pcs atoms.");
      break;
  }
}

// Walks upstream along the configured inputs until a PLL decides the answer, without computing a
// period. It is true only when the walk ends at a Virn PLL of clock type 17 or at a transceiver
// PLL with feedback select 1.
bool ZEP_RECURSIVE_VISITOR::check_hssi_clock_tree_source(GNR_ATOM_NODE* gnr_node) {
  const ZEP_HSSI_CHAIN_STEP step(m_hssi_clock_chain, ZEP_HSSI_WALK_TREE_SOURCE, gnr_node);
  // The feedback select of the last transceiver PLL asked, cleared before each read so that a PLL
  // without the parameter never answers with the one asked before.
  static NRV_ENUM_TYPE<GNR_CDR_PFD_FB_SELECT_ENUM> s_pfd_fb_select;
  GNR_ATOM_ITERM* clock_input = nullptr;
  switch (static_cast<int32_t>(gnr_node->get_atom_type())) {
    case ZEP_HSSI_VIRN_TX_PMA_TYPE:
      clock_input = gnr_node->get_input_term_by_type(ZEP_HSSI_VIRN_TX_PMA_CLOCK_IN, 0);
      break;
    case ZEP_HSSI_VIRN_PLL_TYPE:
      return hssi_enum<GNR_PLL_CLOCK_TYPE_ENUM>(gnr_node, ZEP_HSSI_PLL_CLOCK_TYPE) ==
             ZEP_HSSI_SELECTED_VIRN_PLL_CLOCK_TYPE;
    case ZEP_HSSI_CLOCK_DIVIDER_TYPE: {
      // Any nonzero inclk_select picks the second input here, and the alternative inputs 764 and
      // 766 are not considered, unlike in get_hssi_clock_divider_input.
      const DB_INPUT_PORT_TYPE input =
          hssi_uint(gnr_node, ZEP_HSSI_INCLK_SELECT) != 0 ? ZEP_HSSI_DIVIDER_CLK1_IN : DB_CLK0_IN;
      clock_input = gnr_node->get_input_term_by_type(input, 0);
      // An unconnected divider answers false. For the other atom types a missing or undriven input
      // goes on to get_hssi_automatic_clock_source and fails its checks.
      if (clock_input == nullptr || clock_input->get_source() == nullptr) return false;
      break;
    }
    case ZEP_HSSI_PLL_TYPE: {
      s_pfd_fb_select.set_ordinal(0);
      if (const WUH_INTERFACE* wuh = wuh_current_interface()) {
        wuh->get_enum_data(gnr_node, ZEP_HSSI_PFD_FB_SELECT, &s_pfd_fb_select);
      }
      return s_pfd_fb_select.get_u32() == ZEP_HSSI_SELECTED_PFD_FB;
    }
    case ZEP_HSSI_TX_PCS_TYPE:
      clock_input = gnr_node->get_input_term_by_type(tx_pcs_core_clock_input(gnr_node), 0);
      break;
    case ZEP_HSSI_TX_PMA_TYPE:
      clock_input = gnr_node->get_input_term_by_type(tx_pma_refclk_input(gnr_node), 0);
      break;
    default:
      // Atom types without a case end the walk with false, among them the clock buffer and the RX
      // PCS, which get_hssi_pcs_core_clock_source does follow.
      return false;
  }
  GNR_ATOM_NODE* source_atom = nullptr;
  GNR_ATOM_OTERM* source_oterm = nullptr;
  get_hssi_automatic_clock_source(gnr_node, clock_input, source_atom, source_oterm);
  // The step of this atom stays on the chain until the recursive call returns, so meeting the atom
  // again further up is recognised as a loop.
  return check_hssi_clock_tree_source(source_atom);
}
