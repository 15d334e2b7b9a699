// Atom classes of the Kaldo family that the PLL clock utilities take: the Kaldo PLL and the Virn
// PLL, which is built by the Kaldo PLL handler. Getters answer from the atom's facts
// (gnr_atom_facts.def) and PLL parameter records.
#pragma once

#include <cstdint>

#include "db_gnr_atom/gnr_atom_family.h"

class GNR_ATOM_KALDO_PLL : public GNR_ATOM_PLL_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 262;
  using GNR_ATOM_PLL_NODE::GNR_ATOM_PLL_NODE;
};

class GNR_ATOM_VIRN_PLL : public GNR_ATOM_PLL_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 289;
  using GNR_ATOM_PLL_NODE::GNR_ATOM_PLL_NODE;
};

// Registers the classes with the atom netlist (done when the library loads).
void gnr_kaldo_register_atom_classes();
