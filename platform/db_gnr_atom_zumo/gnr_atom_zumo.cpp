// Product-term atom classes: the macrocell's five product terms, and the registration of the
// classes with the atom netlist.
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"

GNR_ATOM_ZUMO_MCELL::GNR_ATOM_ZUMO_MCELL(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info)
    : GNR_ATOM_NODE(id, type_info) {}

void GNR_ATOM_ZUMO_MCELL::get_pterms(std::vector<GNR_PTERM>& pterms) const {
  GNR_ATOM_NODE::get_pterms(pterms);
  pterms.resize(PTERM_COUNT);
}

GNR_ATOM_ZUMO_IO::GNR_ATOM_ZUMO_IO(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info)
    : GNR_ATOM_NODE(id, type_info) {}

void gnr_zumo_register_atom_classes() {
  gnr_register_atom_class(GNR_ATOM_ZUMO_MCELL::ATOM_TYPE,
                          [](uint32_t id, const GNR_ATOM_TYPE_INFO* info) -> GNR_ATOM_NODE* {
                            return new GNR_ATOM_ZUMO_MCELL(id, info);
                          });
  gnr_register_atom_class(GNR_ATOM_ZUMO_IO::ATOM_TYPE,
                          [](uint32_t id, const GNR_ATOM_TYPE_INFO* info) -> GNR_ATOM_NODE* {
                            return new GNR_ATOM_ZUMO_IO(id, info);
                          });
}

namespace {
// The classes are known from the moment the library is loaded.
const bool g_zumo_registered = (gnr_zumo_register_atom_classes(), true);
}  // namespace
