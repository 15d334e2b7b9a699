// PLL and transceiver clock utilities, exported for the other libraries of the tool: for a
// clock-producing atom of one device family, which output terms are clock outputs and which
// input term is the primary clock that feeds them. Answers come from the atom netlist and the
// atom configuration interface; nothing is cached and nothing is written to the timing netlist.
//
// Only the members below are exported (each carries ZEP_EXPORT); their decorated names are the
// library's interface. Every pointer argument is asserted (internal error) as each member says.
#pragma once

#include <list>

#include "db_gnr_atom/db_port_types.h"
#include "jov_mem/jov_mem.h"
#include "zep_export.h"

class GNR_ATOM_OTERM;
class GNR_ATOM_ITERM;
class GNR_ATOM_BDL_PLL;
class GNR_ATOM_BDL_CDR_RX;
class GNR_ATOM_OSK_PLL;
class GNR_ATOM_KALDO_PLL;
class GNR_ATOM_PREVAN_PLL;
class GNR_ATOM_MERLOKII_PLL;
class GNR_ATOM_VIRN_PLL;
class GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER;
class GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER;
class GNR_ATOM_TORVEXIIGX_HSSI_RX;
class GNR_ATOM_TORVEXIIGX_HSSI_TX;

// BDL PLLs: sorts the output terms into clock outputs, non-clock outputs of the input clock and
// the rest. The lists only grow: each call of break_oterms_by_type appends.
class ZEP_TORVEX_PLL_UTIL {
 public:
  typedef std::list<GNR_ATOM_OTERM*, MEM_STL_ALLOCATOR<GNR_ATOM_OTERM*>> OTERM_LIST;

  ZEP_EXPORT ZEP_TORVEX_PLL_UTIL();
  ZEP_EXPORT ZEP_TORVEX_PLL_UTIL(const ZEP_TORVEX_PLL_UTIL& other);
  ZEP_EXPORT ~ZEP_TORVEX_PLL_UTIL();
  ZEP_EXPORT ZEP_TORVEX_PLL_UTIL& operator=(const ZEP_TORVEX_PLL_UTIL& other);

  // Appends every output term with a fanout to one list: clock outputs (used as 22 or 37, or an
  // LVDS enable), then outputs used as 110, 112 or 113, then any other term not used as 250.
  ZEP_EXPORT void break_oterms_by_type(GNR_ATOM_BDL_PLL* gnr_node);
  // True for a term used as 112 or 113 of a PLL used as a transceiver PLL.
  ZEP_EXPORT bool is_enable_in_lvds_mode(GNR_ATOM_BDL_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm);
  // The atom's indexed input-to-output delay, unchecked (0x80000001 when it has none); output
  // types other than 22, 37, 112 and 113 are an internal error.
  ZEP_EXPORT int get_bdl_pll_delay(GNR_ATOM_BDL_PLL* gnr_node, DB_INPUT_PORT_TYPE itype, DB_OUTPUT_PORT_TYPE otype,
                                   unsigned short index);

  ZEP_EXPORT OTERM_LIST& get_list_of_clock_oterms();
  ZEP_EXPORT OTERM_LIST& get_list_of_non_clock_oterms_connected_to_input_clock();
  ZEP_EXPORT OTERM_LIST& get_list_of_other_oterms();

 private:
  OTERM_LIST m_clock_oterms;
  OTERM_LIST m_non_clock_oterms_connected_to_input_clock;
  OTERM_LIST m_other_oterms;
};

// OSK PLLs (primary clock from the atom), Kaldo and Prevan PLLs (from CUT_PLL_UTIL). Clock
// outputs are the terms used as 22 or 350.
class ZEP_TORVEXII_PLL_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXII_PLL_UTIL();
  ZEP_EXPORT ZEP_TORVEXII_PLL_UTIL& operator=(const ZEP_TORVEXII_PLL_UTIL& other);
  ZEP_EXPORT bool is_enable_in_lvds_mode(GNR_ATOM_OSK_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT bool is_clock_oterm(GNR_ATOM_OSK_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT void get_primary_clock_and_iterm(GNR_ATOM_OSK_PLL* gnr_node, int& index, GNR_ATOM_ITERM*& iterm);
};

class ZEP_TORVEXIII_PLL_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXIII_PLL_UTIL();
  ZEP_EXPORT ZEP_TORVEXIII_PLL_UTIL& operator=(const ZEP_TORVEXIII_PLL_UTIL& other);
  ZEP_EXPORT bool is_enable_in_lvds_mode(GNR_ATOM_KALDO_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT bool is_clock_oterm(GNR_ATOM_KALDO_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT void get_primary_clock_and_iterm(GNR_ATOM_KALDO_PLL* gnr_node, int& index, GNR_ATOM_ITERM*& iterm);
};

class ZEP_PREVAN_PLL_UTIL {
 public:
  ZEP_EXPORT ZEP_PREVAN_PLL_UTIL();
  ZEP_EXPORT ZEP_PREVAN_PLL_UTIL& operator=(const ZEP_PREVAN_PLL_UTIL& other);
  ZEP_EXPORT bool is_enable_in_lvds_mode(GNR_ATOM_PREVAN_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT bool is_clock_oterm(GNR_ATOM_PREVAN_PLL* gnr_node, GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT void get_primary_clock_and_iterm(GNR_ATOM_PREVAN_PLL* gnr_node, int& index, GNR_ATOM_ITERM*& iterm);
};

// MerlokII and Virn PLLs: clock outputs are the terms used as 22; primary clock from
// CUT_PLL_UTIL.
class ZEP_MERLOKII_PLL_UTIL {
 public:
  ZEP_EXPORT ZEP_MERLOKII_PLL_UTIL& operator=(const ZEP_MERLOKII_PLL_UTIL& other);
  ZEP_EXPORT static bool is_clock_oterm(GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT static void get_primary_clock_and_iterm(GNR_ATOM_MERLOKII_PLL* gnr_node, int& index,
                                                     GNR_ATOM_ITERM*& iterm);
};

class ZEP_MERLOKIII_PLL_UTIL {
 public:
  ZEP_EXPORT ZEP_MERLOKIII_PLL_UTIL& operator=(const ZEP_MERLOKIII_PLL_UTIL& other);
  ZEP_EXPORT static bool is_clock_oterm(GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT static void get_primary_clock_and_iterm(GNR_ATOM_VIRN_PLL* gnr_node, int& index, GNR_ATOM_ITERM*& iterm);
};

// The BDL transceiver receiver.
class ZEP_TORVEXGX_HSSI_RX_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXGX_HSSI_RX_UTIL();
  ZEP_EXPORT ZEP_TORVEXGX_HSSI_RX_UTIL& operator=(const ZEP_TORVEXGX_HSSI_RX_UTIL& other);
  // True when the receiver's flag bit 0x10 is set and its rate-matcher word is nonzero.
  ZEP_EXPORT bool use_rate_match_fifo(GNR_ATOM_BDL_CDR_RX* gnr_node);
};

// TorvexIIGX transceiver atoms.
class ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL& operator=(const ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL& other);
  ZEP_EXPORT static bool is_clock_oterm(GNR_ATOM_OTERM* current_oterm);
};

class ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL& operator=(
      const ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL& other);
  ZEP_EXPORT static bool is_clock_oterm(GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT static void get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER* gnr_node, GNR_ATOM_OTERM* oterm,
                                           GNR_ATOM_ITERM** iterm);
};

class ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL& operator=(const ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL& other);
  ZEP_EXPORT static bool is_clock_oterm(GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT static void get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER* gnr_node, GNR_ATOM_ITERM** iterm);
};

class ZEP_TORVEXIIGX_HSSI_RX_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXIIGX_HSSI_RX_UTIL& operator=(const ZEP_TORVEXIIGX_HSSI_RX_UTIL& other);
  ZEP_EXPORT static bool is_clock_oterm(GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT static void get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_RX* gnr_node, GNR_ATOM_OTERM* oterm,
                                           GNR_ATOM_ITERM** iterm);
};

class ZEP_TORVEXIIGX_HSSI_TX_UTIL {
 public:
  ZEP_EXPORT ZEP_TORVEXIIGX_HSSI_TX_UTIL& operator=(const ZEP_TORVEXIIGX_HSSI_TX_UTIL& other);
  ZEP_EXPORT static bool is_clock_oterm(GNR_ATOM_OTERM* current_oterm);
  ZEP_EXPORT static void get_serializer_clock(GNR_ATOM_TORVEXIIGX_HSSI_TX* gnr_node, GNR_ATOM_ITERM** iterm);
  ZEP_EXPORT static void get_primary_clock(GNR_ATOM_TORVEXIIGX_HSSI_TX* gnr_node, GNR_ATOM_OTERM* clock_oterm,
                                           GNR_ATOM_ITERM** iterm);
};
