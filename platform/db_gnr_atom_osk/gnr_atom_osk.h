// Atom classes of the OSK family, of its TorvexIIGX transceiver atoms and of the MerlokII family:
// the atom types whose handlers or clock utilities take the atom as its own class. Getters
// answer from the atom's facts (gnr_atom_facts.def) and PLL parameter records; the transceiver
// atoms keep their configuration in atom parameters and add no getter. Every other atom of these
// families is a GNR_ATOM_NODE.
#pragma once

#include <cstdint>

#include "db_gnr_atom/gnr_atom_family.h"

class GNR_ATOM_OSK_PLL : public GNR_ATOM_PLL_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 298;
  using GNR_ATOM_PLL_NODE::GNR_ATOM_PLL_NODE;
};

class GNR_ATOM_OSK_LVDS_RX : public GNR_ATOM_LVDS_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 301;
  using GNR_ATOM_LVDS_NODE::GNR_ATOM_LVDS_NODE;
};

class GNR_ATOM_OSK_LVDS_TX : public GNR_ATOM_LVDS_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 302;
  using GNR_ATOM_LVDS_NODE::GNR_ATOM_LVDS_NODE;
};

class GNR_ATOM_OSK_IO : public GNR_ATOM_IO_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 304;
  using GNR_ATOM_IO_NODE::GNR_ATOM_IO_NODE;
};

class GNR_ATOM_MERLOKII_IO : public GNR_ATOM_IO_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 315;
  using GNR_ATOM_IO_NODE::GNR_ATOM_IO_NODE;
};

class GNR_ATOM_MERLOKII_PLL : public GNR_ATOM_PLL_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 320;
  using GNR_ATOM_PLL_NODE::GNR_ATOM_PLL_NODE;
};

// The MerlokII clock-output atom: its own fixed delay, signed picoseconds.
class GNR_ATOM_MERLOKII_CLOCK_OUTPUT : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 324;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
  int32_t get_delay_value() const { return get_fact(GNR_FACT_CLOCK_OUTPUT_DELAY); }
};

// TorvexIIGX transceiver atoms.
class GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 363;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
};

class GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 364;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
};

class GNR_ATOM_TORVEXIIGX_HSSI_CMU : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 366;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
};

class GNR_ATOM_TORVEXIIGX_HSSI_CMU_PLL : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 367;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
};

class GNR_ATOM_TORVEXIIGX_HSSI_TX : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 368;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
};

class GNR_ATOM_TORVEXIIGX_HSSI_RX : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 369;
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
};

// The delay-control output mode of an OSK DLL (atom parameter enum 30); the values are the
// atom library's, 0 to 4 (used as casts).
enum GNR_OSK_DLL_DELAYCTRLOUT_MODE_ENUM : uint32_t { GNR_OSK_DLL_DELAYCTRLOUT_MODE_0 = 0 };

// Registers the classes with the atom netlist (done when the library loads).
void gnr_osk_register_atom_classes();
