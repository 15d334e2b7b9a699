// Atom classes of the product-term families: the macrocell (atom type 4) with its five product
// terms and its control byte, and the IO pin (type 5) with its mode word. Every other atom of
// these families (the expander, type 6, whose product terms GNR_ATOM_NODE holds) is a plain
// GNR_ATOM_NODE.
#pragma once

#include <cstdint>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"

// Product-term control byte bits of a macrocell.
enum GNR_ZUMO_PTERM_CONTROL : uint8_t {
  GNR_ZUMO_CLOCK_PTERM = 0x1,
  GNR_ZUMO_CLEAR_PTERM = 0x2,
  GNR_ZUMO_PRESET_PTERM = 0x4,
  GNR_ZUMO_CLOCK_ENABLE_PTERM = 0x8
};

class GNR_ATOM_ZUMO_MCELL : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 4;
  static constexpr int PTERM_COUNT = 5;

  GNR_ATOM_ZUMO_MCELL(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info);

  // The product-term control byte.
  uint8_t get_pterm_control() const { return m_pterm_control; }
  void set_pterm_control(uint8_t control) { m_pterm_control = control; }

  // The five product terms (positions 0 to 4; literals and constants through the builder calls
  // of GNR_ATOM_NODE). Positions past 4 are not product terms of a macrocell.
  void get_pterms(std::vector<GNR_PTERM>& pterms) const override;
  void add_literal(int position, GNR_ATOM_ITERM* term, bool complemented) {
    if (position < PTERM_COUNT) add_pterm_literal(position, term, complemented);
  }

 private:
  uint8_t m_pterm_control = 0;
};

class GNR_ATOM_ZUMO_IO : public GNR_ATOM_NODE {
 public:
  static constexpr int32_t ATOM_TYPE = 5;

  GNR_ATOM_ZUMO_IO(uint32_t id, const GNR_ATOM_TYPE_INFO* type_info);

  // The IO mode word (nonzero: the pin is left to another flow).
  uint32_t get_mode() const { return m_mode; }
  void set_mode(uint32_t mode) { m_mode = mode; }

 private:
  uint32_t m_mode = 0;
};

// Registers the two classes with the atom netlist (done when the library loads; calling it
// again changes nothing).
void gnr_zumo_register_atom_classes();
