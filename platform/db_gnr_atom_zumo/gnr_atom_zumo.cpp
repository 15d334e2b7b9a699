// Product-term atom classes: product terms and their literals, constant product terms, and the
// registration of the classes with the atom netlist.
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"

GNR_ATOM_ZUMO_MCELL::GNR_ATOM_ZUMO_MCELL(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info)
    : GNR_ATOM_NODE(id, type_info) {}

void GNR_ATOM_ZUMO_MCELL::get_pterms(std::vector<GNR_PTERM>& pterms) const {
  pterms.assign(m_pterms, m_pterms + PTERM_COUNT);
}

bool GNR_ATOM_ZUMO_MCELL::is_pterm_vcc_or_gnd(int position) const {
  if (position < 0 || position >= PTERM_COUNT) return true;
  return (m_constant & (1u << position)) != 0;
}

void GNR_ATOM_ZUMO_MCELL::add_literal(int position, GNR_ATOM_ITERM* term, bool complemented) {
  if (position < 0 || position >= PTERM_COUNT) return;
  m_pterms[position].push_back({term, static_cast<uint8_t>(complemented ? 1 : 0)});
}

void GNR_ATOM_ZUMO_MCELL::set_pterm_constant(int position, bool constant) {
  if (position < 0 || position >= PTERM_COUNT) return;
  if (constant) {
    m_constant = static_cast<uint8_t>(m_constant | (1u << position));
  } else {
    m_constant = static_cast<uint8_t>(m_constant & ~(1u << position));
  }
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
