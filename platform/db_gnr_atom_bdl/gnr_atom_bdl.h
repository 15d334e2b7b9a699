// Atom classes of the BDL family (with the Brimot IO and the transceiver receiver): the atom types
// whose handlers ask the atom itself for its configuration. Every getter answers from the atom's
// facts (gnr_atom_facts.def) or PLL parameter records; every other BDL atom is a GNR_ATOM_NODE.
#pragma once

#include <cstdint>

#include "db_gnr_atom/gnr_atom_family.h"

class GNR_ATOM_BDL_IO : public GNR_ATOM_IO_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 11;
  using GNR_ATOM_IO_NODE::GNR_ATOM_IO_NODE;
};

class GNR_ATOM_BRIMOT_IO : public GNR_ATOM_IO_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 12;
  using GNR_ATOM_IO_NODE::GNR_ATOM_IO_NODE;
};

class GNR_ATOM_BDL_EC : public GNR_ATOM_RAM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 15;
  using GNR_ATOM_RAM_NODE::GNR_ATOM_RAM_NODE;
};

class GNR_ATOM_BDL_PLL : public GNR_ATOM_PLL_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 16;
  using GNR_ATOM_PLL_NODE::GNR_ATOM_PLL_NODE;
};

class GNR_ATOM_BDL_LVDS_RX : public GNR_ATOM_LVDS_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 17;
  using GNR_ATOM_LVDS_NODE::GNR_ATOM_LVDS_NODE;
};

class GNR_ATOM_BDL_LVDS_TX : public GNR_ATOM_LVDS_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 18;
  using GNR_ATOM_LVDS_NODE::GNR_ATOM_LVDS_NODE;
};

// The transceiver receiver: clock periods in ps, the divide factor, the flag word (bit 0: double
// the recovered clock's multiplier; bit 3: the clock output's multiplier is 2; bit 4: rate-match
// FIFO, with a nonzero rate-matcher word) and the rate-matcher word.
class GNR_ATOM_BDL_CDR_RX : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 19;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
  bool in_generic_fifo_mode() const { return get_fact(GNR_FACT_CDR_GENERIC_FIFO_MODE) != 0; }
  int32_t get_fast_clk_period() const { return get_fact(GNR_FACT_CDR_FAST_CLK_PERIOD); }
  int32_t get_input_clock_period() const { return get_fact(GNR_FACT_CDR_INPUT_CLOCK_PERIOD); }
  int32_t get_second_clock_period() const { return get_fact(GNR_FACT_CDR_SECOND_CLOCK_PERIOD); }
  int32_t get_divide_factor() const { return get_fact(GNR_FACT_CDR_DIVIDE_FACTOR); }
  uint32_t get_flag_word() const { return static_cast<uint32_t>(get_fact(GNR_FACT_CDR_FLAG_WORD)); }
  uint32_t get_rate_matcher_word() const { return static_cast<uint32_t>(get_fact(GNR_FACT_CDR_RATE_MATCHER_WORD)); }
};

// Registers the classes with the atom netlist (done when the library loads).
void gnr_bdl_register_atom_classes();
