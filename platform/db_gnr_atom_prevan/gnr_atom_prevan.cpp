// Prevan atom classes: their registration with the atom netlist.
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"

void gnr_prevan_register_atom_classes() {
  gnr_register_atom_class<GNR_ATOM_PREVAN_IO>();
  gnr_register_atom_class<GNR_ATOM_PREVAN_PLL>();
  gnr_register_atom_class<GNR_ATOM_PREVAN_EC>();
  gnr_register_atom_class<GNR_ATOM_PREVAN_LVDS_RX>();
  gnr_register_atom_class<GNR_ATOM_PREVAN_LVDS_TX>();
}

namespace {
// The classes are known from the moment the library is loaded.
const bool g_prevan_registered = (gnr_prevan_register_atom_classes(), true);
}  // namespace
