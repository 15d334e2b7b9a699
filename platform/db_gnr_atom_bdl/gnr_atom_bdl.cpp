// BDL atom classes: their registration with the atom netlist.
#include "db_gnr_atom_bdl/gnr_atom_bdl.h"

void gnr_bdl_register_atom_classes() {
  gnr_register_atom_class<GNR_ATOM_BDL_IO>();
  gnr_register_atom_class<GNR_ATOM_BRIMOT_IO>();
  gnr_register_atom_class<GNR_ATOM_BDL_EC>();
  gnr_register_atom_class<GNR_ATOM_BDL_PLL>();
  gnr_register_atom_class<GNR_ATOM_BDL_LVDS_RX>();
  gnr_register_atom_class<GNR_ATOM_BDL_LVDS_TX>();
  gnr_register_atom_class<GNR_ATOM_BDL_CDR_RX>();
}

namespace {
// The classes are known from the moment the library is loaded.
const bool g_bdl_registered = (gnr_bdl_register_atom_classes(), true);
}  // namespace
