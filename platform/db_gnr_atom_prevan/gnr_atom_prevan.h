// Atom classes of the Prevan family that its handlers ask for their configuration: IO, PLL, RAM
// block and LVDS receiver and transmitter. Getters answer from the atom's facts
// (gnr_atom_facts.def) and PLL parameter records; every other Prevan atom is a GNR_ATOM_NODE.
#pragma once

#include <cstdint>

#include "db_gnr_atom/gnr_atom_family.h"

class GNR_ATOM_PREVAN_IO : public GNR_ATOM_IO_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 333;
  using GNR_ATOM_IO_NODE::GNR_ATOM_IO_NODE;
};

class GNR_ATOM_PREVAN_PLL : public GNR_ATOM_PLL_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 338;
  using GNR_ATOM_PLL_NODE::GNR_ATOM_PLL_NODE;
};

class GNR_ATOM_PREVAN_EC : public GNR_ATOM_RAM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 350;
  using GNR_ATOM_RAM_NODE::GNR_ATOM_RAM_NODE;
};

class GNR_ATOM_PREVAN_LVDS_RX : public GNR_ATOM_LVDS_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 353;
  using GNR_ATOM_LVDS_NODE::GNR_ATOM_LVDS_NODE;
};

class GNR_ATOM_PREVAN_LVDS_TX : public GNR_ATOM_LVDS_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 356;
  using GNR_ATOM_LVDS_NODE::GNR_ATOM_LVDS_NODE;
};

// Registers the classes with the atom netlist (done when the library loads).
void gnr_prevan_register_atom_classes();
