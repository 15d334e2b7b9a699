// PLL and transceiver clock utilities: clock outputs and primary clocks of the clock-producing
// atoms of the BDL, OSK, Kaldo, Prevan, MerlokII, Virn and TorvexIIGX families. Everything is
// read from the atom netlist and the atom configuration interface; nothing is kept.
#include "zep_clock_from_atom_generator.h"

#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_gnr_atom_kaldo/gnr_atom_kaldo.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "jov_mem/jov_mem.h"
#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace {

// Casts a raw port number to the netlist's input port type. Being constexpr, it lets the named
// port constants below stay compile-time values.
constexpr DB_INPUT_PORT_TYPE in_type(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
constexpr DB_OUTPUT_PORT_TYPE out_type(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

// Output port types of the clock outputs and the other PLL outputs.
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_PLL_37 = out_type(37);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_PLL_110 = out_type(110);
// This port and 113 count as clock outputs on a PLL that is used as a transceiver PLL. On other
// BDL PLLs, break_oterms_by_type files them with port 110 as non-clock outputs.
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_LVDS_ENABLE0 = out_type(112);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_LVDS_ENABLE1 = out_type(113);
// break_oterms_by_type leaves out a term with this usage, unless an earlier usage test has already
// put it in one of the first two lists.
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_PLL_250 = out_type(250);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_PLL_350 = out_type(350);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_RX_210 = out_type(210);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_REFCLK_DIVIDER = out_type(384);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_CMU_DIVIDER_393 = out_type(393);
// Input port types of the transceiver clocks.
constexpr DB_INPUT_PORT_TYPE ZEP_IN_CMU_DIVIDER_452 = in_type(452);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_SERIALIZER_478 = in_type(478);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_SERIALIZER_481 = in_type(481);

// Atom parameters read here.
constexpr unsigned ZEP_PARAM_SERIALIZER_CLK_SELECT = 51;
constexpr unsigned ZEP_PARAM_REFCLK_SELECT = 49;
constexpr unsigned ZEP_PARAM_CLK2_MUX_SELECT = 59;
constexpr unsigned ZEP_PARAM_CMU_DIVIDER_FROM_452 = 159;
constexpr unsigned ZEP_PARAM_SERIALIZER_FROM_478_0 = 214;
constexpr unsigned ZEP_PARAM_INCLK_INDEX = 192;

// The CDR receiver's flag word: bit 4 selects the rate-match FIFO.
constexpr uint32_t ZEP_CDR_RATE_MATCH_FIFO_FLAG = 0x10;

// Parameter reads: an unread value (no interface, or the atom has no such parameter) keeps the
// start value, 0 or false.
template <class E>
uint32_t read_enum(const GNR_ATOM_NODE* atom, unsigned id) {
  // E only selects which enumeration the interface fills in. Callers get the plain number and
  // switch on it, so a parameter that was not read looks the same as a real value of 0.
  NRV_ENUM_TYPE<E> value;
  if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_enum_data(atom, id, &value);
  return value.get_u32();
}

bool read_bool(const GNR_ATOM_NODE* atom, unsigned id) {
  bool value = false;
  if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_bool_data(atom, id, &value);
  return value;
}

int read_int(const GNR_ATOM_NODE* atom, unsigned id) {
  int value = 0;
  if (WUH_INTERFACE* wuh = wuh_current_interface()) wuh->get_int_data(atom, id, &value);
  return value;
}

// An input term that exists, is connected and has a source.
bool is_usable(const GNR_ATOM_ITERM* iterm) {
  // The null test must come first, because the other two tests call through the pointer.
  return iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr;
}

GNR_ATOM_ITERM* clock_input(const GNR_ATOM_NODE* atom, int index) {
  // The cast keeps 16 bits, so an index of -1 would ask for input 65535. Callers that take the
  // index from a parameter check its sign before they come here.
  return atom->get_input_term_by_type(DB_CLOCK, static_cast<uint16_t>(index));
}

// The LVDS enable rule: the PLL is used as a transceiver PLL and the term is one of its two
// enable outputs.
bool lvds_enable(const GNR_ATOM_PLL_NODE* gnr_node, const GNR_ATOM_OTERM* current_oterm) {
  ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  if (!gnr_node->is_used_as_hssi_pll()) return false;
  return current_oterm->is_used_as(ZEP_OUT_LVDS_ENABLE0) || current_oterm->is_used_as(ZEP_OUT_LVDS_ENABLE1);
}

// The common clock-output test of the OSK, Kaldo and Prevan PLLs. The atom is only checked for
// null; the answer depends on the term's usage alone.
bool clock_or_vco_output(const GNR_ATOM_PLL_NODE* gnr_node, const GNR_ATOM_OTERM* current_oterm) {
  ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  return current_oterm->is_used_as(DB_CLOCK_OUT) || current_oterm->is_used_as(ZEP_OUT_PLL_350);
}

bool clock_output(const GNR_ATOM_OTERM* current_oterm) {
  ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
  return current_oterm->is_used_as(DB_CLOCK_OUT);
}

// The primary-clock rule: the family's primary input clock, or the other one (with a warning)
// when it is missing, unconnected or without source. The replacement is taken as it is.
void primary_clock_and_iterm(const GNR_ATOM_NODE* gnr_node, int primary, int& index, GNR_ATOM_ITERM*& iterm) {
  index = primary;
  iterm = clock_input(gnr_node, index);
  if (!is_usable(iterm)) {
    // The other input is 1 for a primary of 0, and 0 for any other primary. With primary 1 and no
    // source on that input, index becomes 0 and the term of clock input 0 is fetched.
    index = index == 0 ? 1 : 0;
    zep_debug("Warning: PLL primary clock not found, using the other PLL input clock as the primary clock!");
    iterm = clock_input(gnr_node, index);
  }
  // Only the existence of the term is checked here, so a replacement that is unconnected or has no
  // source still passes. The text is the fixed wording of the message and does not follow the
  // parameter's name.
  ZEP_CHECK(iterm != NULL, "primary_iterm != NULL");
}

// The rule with the primary index from the compiler utilities.
void primary_clock_from_cut(const GNR_ATOM_NODE* gnr_node, int& index, GNR_ATOM_ITERM*& iterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  primary_clock_and_iterm(gnr_node, CUT_PLL_UTIL::get_primary_clock(gnr_node), index, iterm);
}

}  // namespace

// ---- ZEP_TORVEX_PLL_UTIL (BDL PLLs) -----------------------------------------------------------

ZEP_TORVEX_PLL_UTIL::ZEP_TORVEX_PLL_UTIL() = default;

ZEP_TORVEX_PLL_UTIL::ZEP_TORVEX_PLL_UTIL(const ZEP_TORVEX_PLL_UTIL& other)
    : m_clock_oterms(other.m_clock_oterms),
      m_non_clock_oterms_connected_to_input_clock(other.m_non_clock_oterms_connected_to_input_clock),
      m_other_oterms(other.m_other_oterms) {}

ZEP_TORVEX_PLL_UTIL::~ZEP_TORVEX_PLL_UTIL() = default;

ZEP_TORVEX_PLL_UTIL& ZEP_TORVEX_PLL_UTIL::operator=(const ZEP_TORVEX_PLL_UTIL& other) {
  if (this != &other) {
    m_clock_oterms = other.m_clock_oterms;
    m_non_clock_oterms_connected_to_input_clock = other.m_non_clock_oterms_connected_to_input_clock;
    m_other_oterms = other.m_other_oterms;
  }
  return *this;
}

// Sorts the outputs that have a fanout into three lists, where the first matching test wins. For
// example, port 112 goes to the clock list on a transceiver PLL and to the second list on any
// other. The lists are appended to and not cleared, so a second call on the same object adds to
// what the first one collected.
void ZEP_TORVEX_PLL_UTIL::break_oterms_by_type(GNR_ATOM_BDL_PLL* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    // Each of the three branches needs a fanout, so an output that drives nothing ends up in no
    // list.
    const bool has_fanout = oterm->get_first_fanout() != nullptr;
    if ((oterm->is_used_as(DB_CLOCK_OUT) || oterm->is_used_as(ZEP_OUT_PLL_37) ||
         is_enable_in_lvds_mode(gnr_node, oterm)) &&
        has_fanout) {
      m_clock_oterms.push_back(oterm);
    } else if ((oterm->is_used_as(ZEP_OUT_PLL_110) || oterm->is_used_as(ZEP_OUT_LVDS_ENABLE0) ||
                oterm->is_used_as(ZEP_OUT_LVDS_ENABLE1)) &&
               has_fanout) {
      m_non_clock_oterms_connected_to_input_clock.push_back(oterm);
    } else if (has_fanout && !oterm->is_used_as(ZEP_OUT_PLL_250)) {
      // Reached by outputs that matched neither group above, so with port 250 excluded this list
      // takes the remaining driven outputs.
      m_other_oterms.push_back(oterm);
    }
  }
}

bool ZEP_TORVEX_PLL_UTIL::is_enable_in_lvds_mode(GNR_ATOM_BDL_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm) {
  return lvds_enable(gnr_node, current_oterm);
}

// Accepts the same four output types that can enter the clock list. Unlike the sorting, it takes
// ports 112 and 113 without asking whether the PLL is used as a transceiver PLL; any other type is
// reported as an internal error.
int ZEP_TORVEX_PLL_UTIL::get_bdl_pll_delay(GNR_ATOM_BDL_PLL* gnr_node, DB_INPUT_PORT_TYPE itype,
                                           DB_OUTPUT_PORT_TYPE otype, unsigned short index) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  if (otype != DB_CLOCK_OUT && otype != ZEP_OUT_PLL_37 && otype != ZEP_OUT_LVDS_ENABLE0 &&
      otype != ZEP_OUT_LVDS_ENABLE1) {
    ZEP_INTERNAL_ERROR("Unsupported otype");
  }
  return gnr_node->get_indexed_port_delay(itype, otype, index, true);
}

// Hands out the list itself and not a copy, so changes made by the caller stay in this object. The
// list has no terms from an atom until break_oterms_by_type has run.
ZEP_TORVEX_PLL_UTIL::OTERM_LIST& ZEP_TORVEX_PLL_UTIL::get_list_of_clock_oterms() { return m_clock_oterms; }

ZEP_TORVEX_PLL_UTIL::OTERM_LIST& ZEP_TORVEX_PLL_UTIL::get_list_of_non_clock_oterms_connected_to_input_clock() {
  return m_non_clock_oterms_connected_to_input_clock;
}

ZEP_TORVEX_PLL_UTIL::OTERM_LIST& ZEP_TORVEX_PLL_UTIL::get_list_of_other_oterms() { return m_other_oterms; }

// ---- OSK, Kaldo and Prevan PLLs ---------------------------------------------------------------

ZEP_TORVEXII_PLL_UTIL::ZEP_TORVEXII_PLL_UTIL() {}

// Takes nothing from the other object. This utility's methods work from their arguments alone, and
// the same holds for the other utilities below whose assignment only returns *this.
ZEP_TORVEXII_PLL_UTIL& ZEP_TORVEXII_PLL_UTIL::operator=(const ZEP_TORVEXII_PLL_UTIL&) { return *this; }

bool ZEP_TORVEXII_PLL_UTIL::is_enable_in_lvds_mode(GNR_ATOM_OSK_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm) {
  return lvds_enable(gnr_node, current_oterm);
}

bool ZEP_TORVEXII_PLL_UTIL::is_clock_oterm(GNR_ATOM_OSK_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm) {
  return clock_or_vco_output(gnr_node, current_oterm);
}

void ZEP_TORVEXII_PLL_UTIL::get_primary_clock_and_iterm(GNR_ATOM_OSK_PLL* gnr_node, int& index,
                                                        GNR_ATOM_ITERM*& iterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  // The OSK atom supplies its primary clock index itself, whereas the later PLL families get
  // theirs from CUT_PLL_UTIL. The switch to the other input is the same for both.
  primary_clock_and_iterm(gnr_node, gnr_node->get_primary_clock(), index, iterm);
}

ZEP_TORVEXIII_PLL_UTIL::ZEP_TORVEXIII_PLL_UTIL() {}

ZEP_TORVEXIII_PLL_UTIL& ZEP_TORVEXIII_PLL_UTIL::operator=(const ZEP_TORVEXIII_PLL_UTIL&) { return *this; }

bool ZEP_TORVEXIII_PLL_UTIL::is_enable_in_lvds_mode(GNR_ATOM_KALDO_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm) {
  return lvds_enable(gnr_node, current_oterm);
}

bool ZEP_TORVEXIII_PLL_UTIL::is_clock_oterm(GNR_ATOM_KALDO_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm) {
  return clock_or_vco_output(gnr_node, current_oterm);
}

void ZEP_TORVEXIII_PLL_UTIL::get_primary_clock_and_iterm(GNR_ATOM_KALDO_PLL* gnr_node, int& index,
                                                         GNR_ATOM_ITERM*& iterm) {
  primary_clock_from_cut(gnr_node, index, iterm);
}

ZEP_PREVAN_PLL_UTIL::ZEP_PREVAN_PLL_UTIL() {}

ZEP_PREVAN_PLL_UTIL& ZEP_PREVAN_PLL_UTIL::operator=(const ZEP_PREVAN_PLL_UTIL&) { return *this; }

bool ZEP_PREVAN_PLL_UTIL::is_enable_in_lvds_mode(GNR_ATOM_PREVAN_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm) {
  return lvds_enable(gnr_node, current_oterm);
}

bool ZEP_PREVAN_PLL_UTIL::is_clock_oterm(GNR_ATOM_PREVAN_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm) {
  return clock_or_vco_output(gnr_node, current_oterm);
}

void ZEP_PREVAN_PLL_UTIL::get_primary_clock_and_iterm(GNR_ATOM_PREVAN_PLL* gnr_node, int& index,
                                                      GNR_ATOM_ITERM*& iterm) {
  primary_clock_from_cut(gnr_node, index, iterm);
}

// ---- MerlokII and Virn PLLs -------------------------------------------------------------------

ZEP_MERLOKII_PLL_UTIL& ZEP_MERLOKII_PLL_UTIL::operator=(const ZEP_MERLOKII_PLL_UTIL&) { return *this; }

// Takes no atom, because only the usage as DB_CLOCK_OUT counts here. Port 350, which is a clock
// output for the OSK, Kaldo and Prevan PLLs, is not accepted.
bool ZEP_MERLOKII_PLL_UTIL::is_clock_oterm(GNR_ATOM_OTERM* current_oterm) { return clock_output(current_oterm); }

void ZEP_MERLOKII_PLL_UTIL::get_primary_clock_and_iterm(GNR_ATOM_MERLOKII_PLL* gnr_node, int& index,
                                                        GNR_ATOM_ITERM*& iterm) {
  primary_clock_from_cut(gnr_node, index, iterm);
}

ZEP_MERLOKIII_PLL_UTIL& ZEP_MERLOKIII_PLL_UTIL::operator=(const ZEP_MERLOKIII_PLL_UTIL&) { return *this; }

bool ZEP_MERLOKIII_PLL_UTIL::is_clock_oterm(GNR_ATOM_OTERM* current_oterm) { return clock_output(current_oterm); }

void ZEP_MERLOKIII_PLL_UTIL::get_primary_clock_and_iterm(GNR_ATOM_VIRN_PLL* gnr_node, int& index,
                                                         GNR_ATOM_ITERM*& iterm) {
  primary_clock_from_cut(gnr_node, index, iterm);
}

// ---- The BDL transceiver receiver ---------------------------------------------------------------

ZEP_TORVEXGX_HSSI_RX_UTIL::ZEP_TORVEXGX_HSSI_RX_UTIL() {}

ZEP_TORVEXGX_HSSI_RX_UTIL& ZEP_TORVEXGX_HSSI_RX_UTIL::operator=(const ZEP_TORVEXGX_HSSI_RX_UTIL&) { return *this; }

bool ZEP_TORVEXGX_HSSI_RX_UTIL::use_rate_match_fifo(GNR_ATOM_BDL_CDR_RX* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  // Both conditions must hold. A flag word of 0x1F has bit 4 set (0x1F & 0x10 = 0x10) and passes
  // the first test, while 0x2F gives 0 and fails. With the bit set, a rate matcher word of 0 still
  // gives false.
  return (gnr_node->get_flag_word() & ZEP_CDR_RATE_MATCH_FIFO_FLAG) != 0 && gnr_node->get_rate_matcher_word() != 0;
}

// ---- TorvexIIGX transceiver atoms ---------------------------------------------------------------

ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL& ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL::operator=(const ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL&) {
  return *this;
}

bool ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL::is_clock_oterm(GNR_ATOM_OTERM* current_oterm) {
  return clock_output(current_oterm);
}

ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL& ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::operator=(
    const ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL&) {
  return *this;
}

bool ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::is_clock_oterm(GNR_ATOM_OTERM* current_oterm) {
  ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
  // These are the same four usages that get_primary_clock below can resolve, so a term accepted
  // here does not reach its unknown-output report.
  return current_oterm->is_used_as(ZEP_OUT_CMU_DIVIDER_393) || current_oterm->is_used_as(DB_DIGITAL_REFCLK_OUT) ||
         current_oterm->is_used_as(DB_CORECLK_OUT) || current_oterm->is_used_as(DB_PCLKX8_OUT);
}

// Finds the input behind one of the divider's outputs. The digital reference and core clock
// outputs come from input 452 when parameter 159 is true. When it is false, they use the indexed
// clock input, as the 393 and DB_PCLKX8_OUT outputs do in every case.
void ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER* gnr_node,
                                                                   GNR_ATOM_OTERM* oterm, GNR_ATOM_ITERM** iterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  if (oterm->is_used_as(DB_DIGITAL_REFCLK_OUT) || oterm->is_used_as(DB_CORECLK_OUT)) {
    if (read_bool(gnr_node, ZEP_PARAM_CMU_DIVIDER_FROM_452)) {
      *iterm = gnr_node->get_input_term_by_type(ZEP_IN_CMU_DIVIDER_452, 0);
      // Returning here keeps the indexed lookup below from replacing the term just chosen.
      return;
    }
  } else if (!oterm->is_used_as(ZEP_OUT_CMU_DIVIDER_393) && !oterm->is_used_as(DB_PCLKX8_OUT)) {
    // The text is built at run time because it carries the atom's id. The temporary string lives
    // until the end of the full statement, so its c_str() stays valid during the report.
    ZEP_INTERNAL_ERROR(
        mem_format("Unknown clock iterm for CMU clock divider in atom %d", static_cast<int>(gnr_node->get_id()))
            .c_str());
  }
  // If the parameter is not read, the index is 0, which passes the check below and selects clock
  // input 0.
  const int inclk_index = read_int(gnr_node, ZEP_PARAM_INCLK_INDEX);
  // A negative index must be caught before clock_input, which narrows it to 16 unsigned bits.
  ZEP_CHECK(inclk_index >= 0, "inclk_index >= 0");
  *iterm = clock_input(gnr_node, inclk_index);
}

ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL& ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::operator=(
    const ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL&) {
  return *this;
}

bool ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::is_clock_oterm(GNR_ATOM_OTERM* current_oterm) {
  ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
  return current_oterm->is_used_as(ZEP_OUT_REFCLK_DIVIDER);
}

// There is no selection to make: the answer is DB_IN_CLK input 0, handed over without testing
// whether it is connected or has a source.
void ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER* gnr_node,
                                                                GNR_ATOM_ITERM** iterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  *iterm = gnr_node->get_input_term_by_type(DB_IN_CLK, 0);
}

ZEP_TORVEXIIGX_HSSI_RX_UTIL& ZEP_TORVEXIIGX_HSSI_RX_UTIL::operator=(const ZEP_TORVEXIIGX_HSSI_RX_UTIL&) {
  return *this;
}

bool ZEP_TORVEXIIGX_HSSI_RX_UTIL::is_clock_oterm(GNR_ATOM_OTERM* current_oterm) {
  ZEP_CHECK(current_oterm != NULL, "current_oterm != NULL");
  // Port 210 is a clock output whatever the multiplexer setting, so it is answered before the
  // parameter is read.
  if (current_oterm->is_used_as(ZEP_OUT_RX_210)) return true;
  if (!current_oterm->is_used_as(DB_CLOCK_OUT)) return false;
  // The method receives only the term, so the atom whose parameter decides is reached through the
  // term itself.
  const uint32_t mux = read_enum<GNR_CDR_CLK_MUX_SELECT_ENUM>(current_oterm->get_my_node(), ZEP_PARAM_CLK2_MUX_SELECT);
  // DB_CLOCK_OUT counts as a clock output for settings 0, 1 and 2. For setting 4 the answer is
  // false, although get_primary_clock below does have an input for it. A parameter that was not
  // read gives 0 and therefore true.
  return mux == 0 || mux == 1 || mux == 2;
}

// A null *iterm is a regular answer here: it means that no input clock stands behind the output,
// as for multiplexer setting 0 and for port 210. Callers have to handle it.
void ZEP_TORVEXIIGX_HSSI_RX_UTIL::get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_RX* gnr_node, GNR_ATOM_OTERM* oterm,
                                                    GNR_ATOM_ITERM** iterm) {
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  // DB_CLOCK_OUT is tested before port 210, so a term used as both is resolved through the
  // multiplexer setting.
  if (oterm->is_used_as(DB_CLOCK_OUT)) {
    switch (read_enum<GNR_CDR_CLK_MUX_SELECT_ENUM>(gnr_node, ZEP_PARAM_CLK2_MUX_SELECT)) {
      case 0:
        *iterm = nullptr;
        return;  // no input clock feeds the clock output
      case 1:
        *iterm = gnr_node->get_input_term_by_type(DB_LOCAL_REF_CLK, 0);
        return;
      case 2:
        *iterm = gnr_node->get_input_term_by_type(DB_REF_CLK, 0);
        return;
      case 4:
        *iterm = gnr_node->get_input_term_by_type(DB_CORE_CLK, 0);
        return;
      default:
        ZEP_INTERNAL_ERROR("Unknown clk2_mux_select value for HSSI_RX clockout");
    }
  }
  if (oterm->is_used_as(ZEP_OUT_RX_210)) {
    *iterm = nullptr;
    return;
  }
  // An output of another kind only produces a debug message. *iterm is not written on this path
  // and keeps the value the caller gave it.
  zep_debug("Unknown clock output port %s from HSSI_RX %d", gnr_node->get_oport_type_name(oterm->get_any_usage_as()),
            static_cast<int>(gnr_node->get_id()));
}

ZEP_TORVEXIIGX_HSSI_TX_UTIL& ZEP_TORVEXIIGX_HSSI_TX_UTIL::operator=(const ZEP_TORVEXIIGX_HSSI_TX_UTIL&) {
  return *this;
}

bool ZEP_TORVEXIIGX_HSSI_TX_UTIL::is_clock_oterm(GNR_ATOM_OTERM* current_oterm) {
  ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
  // The two usages accepted here are the ones get_primary_clock below can resolve.
  return current_oterm->is_used_as(DB_REFCLK_OUT) || current_oterm->is_used_as(DB_CLOCK_OUT);
}

// Picks the serializer's input by parameter 51, then keeps it only if it is connected and has a
// source. For selection 0, parameter 214 chooses between the two inputs of port 478: true gives
// index 0 and false gives index 1. With neither parameter read, the result is therefore input 1 of
// port 478.
void ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_serializer_clock(GNR_ATOM_TORVEXIIGX_HSSI_TX* gnr_node, GNR_ATOM_ITERM** iterm) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  switch (read_enum<GNR_CDR_SERIALIZER_CLK_SELECT_ENUM>(gnr_node, ZEP_PARAM_SERIALIZER_CLK_SELECT)) {
    case 0:
      *iterm = gnr_node->get_input_term_by_type(ZEP_IN_SERIALIZER_478,
                                                read_bool(gnr_node, ZEP_PARAM_SERIALIZER_FROM_478_0) ? 0 : 1);
      break;
    case 1:
      *iterm = gnr_node->get_input_term_by_type(DB_ANALOG_X4_REFCLK, 0);
      break;
    case 2:
      *iterm = gnr_node->get_input_term_by_type(ZEP_IN_SERIALIZER_481, 0);
      break;
    default:
      *iterm = nullptr;
      // The term is set to null before the report, so the test after the switch has a defined
      // value to look at.
      ZEP_INTERNAL_ERROR("Unexpected serializer clock selection");
  }
  // From here on the caller has either a usable term or null. An unconnected or sourceless input
  // is turned into null below, after a warning.
  if (is_usable(*iterm)) return;
  // The port name is asked for only when there is a term; a null term is printed as "NULL" and not
  // dereferenced.
  zep_debug("Warning: Unconnected serializer clock input %s in atom %d",
            *iterm ? gnr_node->get_iport_type_name((*iterm)->get_any_usage_as()) : "NULL",
            static_cast<int>(gnr_node->get_id()));
  *iterm = nullptr;
}

void ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_TX* gnr_node, GNR_ATOM_OTERM* clock_oterm,
                                                    GNR_ATOM_ITERM** iterm) {
  // The output pointer is checked first because the next statement writes through it. Clearing
  // *iterm at the start means that a branch which selects nothing leaves null and not the caller's
  // old value.
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  *iterm = nullptr;
  ZEP_CHECK(clock_oterm != NULL, "clock_oterm != NULL");
  // The parameters are read from gnr_node while the usage is read from the term, so both must
  // belong to the same atom for the answer to make sense.
  ZEP_CHECK(gnr_node == clock_oterm->get_my_node(), "atom == clock_oterm->get_my_node()");
  if (clock_oterm->is_used_as(DB_REFCLK_OUT)) {
    // The reference clock output follows the serializer clock directly, without looking at
    // parameter 49.
    get_serializer_clock(gnr_node, iterm);
  } else if (clock_oterm->is_used_as(DB_CLOCK_OUT)) {
    // Setting 0 makes the clock output follow the serializer clock, which can come back as null.
    // Setting 1 takes DB_REF_CLK input 0 as it is, without the connection test that
    // get_serializer_clock applies.
    switch (read_enum<GNR_CDR_REFCLK_SELECT_ENUM>(gnr_node, ZEP_PARAM_REFCLK_SELECT)) {
      case 0:
        get_serializer_clock(gnr_node, iterm);
        break;
      case 1:
        *iterm = gnr_node->get_input_term_by_type(DB_REF_CLK, 0);
        break;
      default:
        ZEP_INTERNAL_ERROR("Unknown refclk_select value for HSSI_TX");
    }
  } else {
    ZEP_INTERNAL_ERROR(mem_format("Unknown HSSI_TX clock output type %s on atom %d",
                                  gnr_node->get_oport_type_name(clock_oterm->get_any_usage_as()),
                                  static_cast<int>(gnr_node->get_id()))
                           .c_str());
  }
}
