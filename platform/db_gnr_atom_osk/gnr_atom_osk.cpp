// OSK, TorvexIIGX and MerlokII atom classes: their registration with the atom netlist.
#include "db_gnr_atom_osk/gnr_atom_osk.h"

void gnr_osk_register_atom_classes() {
  gnr_register_atom_class<GNR_ATOM_OSK_PLL>();
  gnr_register_atom_class<GNR_ATOM_OSK_LVDS_RX>();
  gnr_register_atom_class<GNR_ATOM_OSK_LVDS_TX>();
  gnr_register_atom_class<GNR_ATOM_OSK_IO>();
  gnr_register_atom_class<GNR_ATOM_MERLOKII_IO>();
  gnr_register_atom_class<GNR_ATOM_MERLOKII_PLL>();
  gnr_register_atom_class<GNR_ATOM_MERLOKII_CLOCK_OUTPUT>();
  gnr_register_atom_class<GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER>();
  gnr_register_atom_class<GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER>();
  gnr_register_atom_class<GNR_ATOM_TORVEXIIGX_HSSI_CMU>();
  gnr_register_atom_class<GNR_ATOM_TORVEXIIGX_HSSI_CMU_PLL>();
  gnr_register_atom_class<GNR_ATOM_TORVEXIIGX_HSSI_TX>();
  gnr_register_atom_class<GNR_ATOM_TORVEXIIGX_HSSI_RX>();
}

namespace {
// The classes are known from the moment the library is loaded.
const bool g_osk_registered = (gnr_osk_register_atom_classes(), true);
}  // namespace
