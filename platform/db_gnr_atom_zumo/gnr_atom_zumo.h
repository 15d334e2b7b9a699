// Atom classes of the product-term families: the macrocell (atom type 4) with its product terms
// of literals and its control byte, and the IO pin (type 5) with its mode word. Every other
// atom of these families (the expander, type 6, included) is a plain GNR_ATOM_NODE.
#pragma once

#include <cstdint>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"

// One literal of a product term: an input term of the atom and whether it is complemented.
struct GNR_PTERM_LITERAL_USAGE {
  GNR_ATOM_ITERM* term = nullptr;
  uint8_t flags = 0;  // bit 0: complemented

  bool is_complemented() const { return (flags & 0x1) != 0; }
};

using GNR_PTERM = std::vector<GNR_PTERM_LITERAL_USAGE>;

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

  // Copies the five product terms (positions 0 to 4) into pterms.
  void get_pterms(std::vector<GNR_PTERM>& pterms) const;
  // Whether the product term at this position is tied to a constant; positions outside 0..4
  // answer true (no product term there).
  bool is_pterm_vcc_or_gnd(int position) const;

  // Builder side.
  void add_literal(int position, GNR_ATOM_ITERM* term, bool complemented);
  void set_pterm_constant(int position, bool constant);

 private:
  uint8_t m_pterm_control = 0;
  uint8_t m_constant = 0;  // bit k: product term k is constant
  GNR_PTERM m_pterms[PTERM_COUNT];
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
