// Kaldo and Virn PLL atom classes: their registration with the atom netlist.
#include "db_gnr_atom_kaldo/gnr_atom_kaldo.h"

void gnr_kaldo_register_atom_classes() {
  gnr_register_atom_class<GNR_ATOM_KALDO_PLL>();
  gnr_register_atom_class<GNR_ATOM_VIRN_PLL>();
}

namespace {
// The classes are known from the moment the library is loaded.
const bool g_kaldo_registered = (gnr_kaldo_register_atom_classes(), true);
}  // namespace
