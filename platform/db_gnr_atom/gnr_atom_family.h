// What the family atom classes (db_gnr_atom_bdl, _osk, _kaldo, _prevan) share: bases for PLL,
// IO, LVDS and RAM atoms whose getters answer from the atom's facts (gnr_atom_facts.def) and PLL
// parameter records, and the registration of a class for its atom type. A getter answers the
// fact's absent value when the design gives none.
#pragma once

#include <cstdint>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom/gnr_atom_facts.h"
#include "nrv_bool_vector_sys.h"

// Makes atoms of T::ATOM_TYPE objects of class T.
template <class T>
void gnr_register_atom_class() {
  gnr_register_atom_class(
      T::ATOM_TYPE, [](uint32_t id, const GNR_ATOM_TYPE_INFO* info) -> GNR_ATOM_NODE* { return new T(id, info); });
}

class GNR_ATOM_PLL_NODE : public GNR_ATOM_NODE {
 public:
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
  int32_t get_primary_clock() const { return get_fact(GNR_FACT_PLL_PRIMARY_CLOCK); }
  int32_t get_inclk_input_period(int32_t index) const {
    return index < 0 ? GNR_ILLEGAL_KVS_DELAY : get_fact(GNR_FACT_PLL_INCLK_PERIOD, static_cast<uint32_t>(index));
  }
  int32_t get_max_lock_period() const { return get_fact(GNR_FACT_PLL_MAX_LOCK_PERIOD); }
  int32_t get_min_lock_period() const { return get_fact(GNR_FACT_PLL_MIN_LOCK_PERIOD); }
  bool is_used_as_hssi_pll() const { return get_fact(GNR_FACT_PLL_HSSI) != 0; }
  // Copies of the parameter records; an empty record (every value 0, time delays illegal) when
  // the design gives none.
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS get_real_external_parameters() const {
    const GNR_ATOM_PLL_EXTERNAL_PARAMETERS* p = get_pll_external_parameters();
    return p ? *p : GNR_ATOM_PLL_EXTERNAL_PARAMETERS();
  }
  GNR_ATOM_PLL_INTERNAL_PARAMETERS get_real_internal_parameters() const {
    const GNR_ATOM_PLL_INTERNAL_PARAMETERS* p = get_pll_internal_parameters();
    return p ? *p : GNR_ATOM_PLL_INTERNAL_PARAMETERS();
  }
};

class GNR_ATOM_IO_NODE : public GNR_ATOM_NODE {
 public:
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
  GNR_IO_REGISTER_MODE_ENUM input_register_mode() const { return mode(GNR_FACT_IO_INPUT_REGISTER_MODE); }
  GNR_IO_REGISTER_MODE_ENUM output_register_mode() const { return mode(GNR_FACT_IO_OUTPUT_REGISTER_MODE); }
  GNR_IO_REGISTER_MODE_ENUM oe_register_mode() const { return mode(GNR_FACT_IO_OE_REGISTER_MODE); }
  bool get_extend_oe_disable() const { return get_fact(GNR_FACT_IO_EXTEND_OE_DISABLE) != 0; }
  bool get_gated_dqs() const { return get_fact(GNR_FACT_IO_GATED_DQS) != 0; }
  bool get_ddioinclk_from_ndqsbus() const { return get_fact(GNR_FACT_IO_DDIOINCLK_FROM_NDQSBUS) != 0; }
  int32_t get_dft_delayctrl_select() const { return get_fact(GNR_FACT_IO_DFT_DELAYCTRL_SELECT); }

 private:
  GNR_IO_REGISTER_MODE_ENUM mode(GNR_ATOM_FACT fact) const {
    return static_cast<GNR_IO_REGISTER_MODE_ENUM>(get_fact(fact));
  }
};

class GNR_ATOM_LVDS_NODE : public GNR_ATOM_NODE {
 public:
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
  int32_t get_data_width() const { return get_fact(GNR_FACT_LVDS_DATA_WIDTH); }
  bool is_dpa_enabled() const { return get_fact(GNR_FACT_LVDS_DPA) != 0; }
  bool use_enable1() const { return get_fact(GNR_FACT_LVDS_ENABLE1) != 0; }
  bool bypass_serializer() const { return get_fact(GNR_FACT_LVDS_BYPASS_SERIALIZER) != 0; }
  bool is_used_as_outclk() const { return get_fact(GNR_FACT_LVDS_OUTCLK) != 0; }
  bool use_falling_clock_edge() const { return get_fact(GNR_FACT_LVDS_FALLING_CLOCK_EDGE) != 0; }
};

// RAM blocks: the facts CUT_RAM_UTIL also answers from, asked of the atom itself.
class GNR_ATOM_RAM_NODE : public GNR_ATOM_NODE {
 public:
  using GNR_ATOM_NODE::GNR_ATOM_NODE;
  bool ram_mode_is(GNR_RAM_FLAG_ENUM flag, GNR_RAM_PORT_ENUM port) const;
  int32_t get_data_width(GNR_RAM_PORT_ENUM port) const { return by_port(GNR_FACT_RAM_DATA_WIDTH, port); }
  int32_t get_address_width(GNR_RAM_PORT_ENUM port) const { return by_port(GNR_FACT_RAM_ADDRESS_WIDTH, port); }
  int32_t get_byte_enable_mask_width(GNR_RAM_PORT_ENUM port) const {
    return by_port(GNR_FACT_RAM_BYTE_ENABLE_WIDTH, port);
  }
  int32_t get_logical_width(GNR_RAM_PORT_ENUM port) const { return by_port(GNR_FACT_RAM_LOGICAL_WIDTH, port); }
  int32_t get_logical_depth(GNR_RAM_PORT_ENUM port) const { return by_port(GNR_FACT_RAM_LOGICAL_DEPTH, port); }
  int32_t get_data_width_mode(GNR_RAM_PORT_ENUM port) const { return by_port(GNR_FACT_RAM_DATA_WIDTH_MODE, port); }
  int32_t get_physical_port() const { return get_fact(GNR_FACT_RAM_PHYSICAL_PORT); }
  // The port's RAM-mode flags as a vector of GNR_RAM_FLAG_COUNT bits, bit k for flag k.
  NRV_BOOL_VECTOR get_ram_mode(GNR_RAM_PORT_ENUM port) const;
  // The name the RAM's synthesized names hang from: the atom's instance name.
  MZO_INSTANCE_NAME* get_logical_name() const { return get_instance_name(); }

 private:
  int32_t by_port(GNR_ATOM_FACT fact, GNR_RAM_PORT_ENUM port) const {
    return port < 0 ? gnr_fact_info(fact).absent : get_fact(fact, static_cast<uint32_t>(port));
  }
};

inline bool GNR_ATOM_RAM_NODE::ram_mode_is(GNR_RAM_FLAG_ENUM flag, GNR_RAM_PORT_ENUM port) const {
  return port >= 0 && flag >= 0 &&
         get_fact(GNR_FACT_RAM_FLAG, static_cast<uint32_t>(port), static_cast<uint32_t>(flag)) != 0;
}

inline NRV_BOOL_VECTOR GNR_ATOM_RAM_NODE::get_ram_mode(GNR_RAM_PORT_ENUM port) const {
  NRV_BOOL_VECTOR flags;
  flags.reserve(GNR_RAM_FLAG_COUNT);
  flags.set_size(GNR_RAM_FLAG_COUNT);
  for (int32_t k = 0; k < GNR_RAM_FLAG_COUNT; ++k) {
    if (ram_mode_is(static_cast<GNR_RAM_FLAG_ENUM>(k), port)) flags.set(static_cast<uint32_t>(k));
  }
  return flags;
}
