// Decode tables of the TorvexV transceiver PCS parameters.
#include "zep_torvexv_hssi_decode.h"

#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"

// Translates raw transceiver parameter values into input port numbers, clock divides and base
// periods. The decoders are plain tables without shared state, so the same arguments give the same
// answer in a creator and in a clock-constraint hook. Three readers fetch a raw 8G setting from an
// atom, and a family's decoder then interprets it. For unlisted settings the TorvexV decoders
// return a default or ZEP_HSSI_DECODE_NO_INPUT, while the QuendoV ones raise an internal error.
// Some answers feed the next decoder: the PCS clock input goes into the read clock decode, and the
// x1 clock input into the xN decode.
int32_t zep_torvexv_tx_pcs8g_write_clock_input(uint32_t phfifo_write_clk_sel) {
  return phfifo_write_clk_sel == 1 ? 6564 : 6538;
}

// Setting 2 is valid here and divides by 4, while the QuendoV decoder of the same parameter raises
// an error for it.
int32_t zep_torvexv_tx_pcs8g_serializer_divide(uint32_t byte_serializer) {
  switch (byte_serializer) {
    case 1: return 2;
    case 2: return 4;
    default: return 1;
  }
}

int32_t zep_torvexv_rx_pcs8g_pcs_clock_input(uint32_t rx_clk2) {
  switch (rx_clk2) {
    case 0: return 6505;
    case 1: return 6455;
    case 2: return 6508;
    default: return ZEP_HSSI_DECODE_NO_INPUT;
  }
}

// Setting 1 hands back the caller's own value, so the read clock and the PCS clock compare equal
// afterwards; the 8G creator tests that equality to choose the clock source. With rx_clk2 1 and
// rx_rd_clk 1 both are 6455.
int32_t zep_torvexv_rx_pcs8g_read_clock_input(uint32_t rx_rd_clk, int32_t pcs_clock_input) {
  switch (rx_rd_clk) {
    case 0: return 6498;
    case 1: return pcs_clock_input;
    default: return ZEP_HSSI_DECODE_NO_INPUT;
  }
}

// The argument is signed, so a raw setting above the int32_t range arrives negative and divides by
// 1.
int32_t zep_torvexv_rx_pcs8g_deserializer_divide(int32_t byte_deserializer) {
  if (byte_deserializer == 1 || byte_deserializer == 2) return 2;
  if (byte_deserializer == 3) return 4;
  return 1;
}

// ---------------------------------------------------------------------------------------------
// 8G clock-constraint hooks

// Tags of the parameters' enumerations, read only for their values.
enum GNR_HD_PCS8G_DIGI_TX_BYTE_SERIALIZER_ENUM : uint32_t {};
// A fixed uint32_t base without enumerators can hold every 32-bit value, so an unlisted setting
// reaches the decoder unchanged.
enum GNR_HD_PCS8G_DIGI_RX_RX_CLK2_ENUM : uint32_t {};
enum GNR_HD_PCS8G_DIGI_RX_BYTE_DESERIALIZER_ENUM : uint32_t {};

uint32_t zep_pcs8g_byte_serializer(const GNR_ATOM_NODE* atom) {
  return zep_hssi_enum_parameter<GNR_HD_PCS8G_DIGI_TX_BYTE_SERIALIZER_ENUM>(atom, 4851,
                                                                           "Failed to get byte_serializer parameter");
}

uint32_t zep_pcs8g_byte_deserializer(const GNR_ATOM_NODE* atom) {
  return zep_hssi_enum_parameter<GNR_HD_PCS8G_DIGI_RX_BYTE_DESERIALIZER_ENUM>(
      atom, 4783, "Failed to get byte_deserializer parameter");
}

uint32_t zep_pcs8g_rx_clk2(const GNR_ATOM_NODE* atom) {
  return zep_hssi_enum_parameter<GNR_HD_PCS8G_DIGI_RX_RX_CLK2_ENUM>(atom, 4797, "Failed to get rx_clk2 parameter");
}

// Setting 3, a divide by 4 on TorvexV, is an error here, so the two decoders cannot replace each
// other.
int32_t zep_quendov_rx_pcs8g_deserializer_divide(uint32_t byte_deserializer) {
  switch (byte_deserializer) {
    case 0: return 1;
    case 1: case 2: return 2;
    // No return follows, so this branch relies on the macro not coming back.
    default: ZEP_INTERNAL_ERROR("Invalid BYTE_DESERIALIZER setting");
  }
}

int32_t zep_quendov_tx_pcs8g_serializer_divide(uint32_t byte_serializer) {
  switch (byte_serializer) {
    case 0: return 1;
    case 1: return 2;
    default: ZEP_INTERNAL_ERROR("Invalid BYTE_SERIALIZER setting");
  }
}
// ---------------------------------------------------------------------------------------------
// 10G PCS and Gen3 hard IP

int32_t zep_torvexv_rx_pcs10g_read_clock_input(uint32_t rd_clk_sel, uint32_t master_clk_sel) {
  // Selection 0 settles the answer before master_clk_sel is looked at: (0, 2) gives 9256, (1, 2)
  // gives 3363.
  if (rd_clk_sel == 0) return 9256;
  if (rd_clk_sel != 1) return ZEP_HSSI_DECODE_NO_INPUT;
  switch (master_clk_sel) {
    case 0: return 9258;
    case 1: return 6455;
    case 2: return 3363;
    default: return ZEP_HSSI_DECODE_NO_INPUT;
  }
}

int32_t zep_torvexv_tx_pcs10g_write_clock_input(uint32_t wr_clk_sel) {
  switch (wr_clk_sel) {
    case 0: return 9279;
    case 1: return 6455;
    case 2: return 453;
    default: return ZEP_HSSI_DECODE_NO_INPUT;
  }
}

int32_t zep_torvexv_pcie_hip_core_clock_source_input(uint32_t core_clk_source, uint32_t enable_ch0_pclk_out,
                                                     uint32_t enable_ch01_pclk_out) {
  if (core_clk_source == 2) return 717;
  if (core_clk_source != 0) return ZEP_HSSI_DECODE_NO_INPUT;
  // The channel-0 flag takes precedence over the channel-01 setting: (0, 1, 1) gives 5987 and (0,
  // 0, 1) gives 5989.
  if (enable_ch0_pclk_out != 0) return 5987;
  switch (enable_ch01_pclk_out) {
    case 0: return 5988;
    case 1: return 5989;
    default: return ZEP_HSSI_DECODE_NO_INPUT;
  }
}

namespace {

// The four values from `first` on select the divides 1, 2, 4 and 8; other values divide by 1.
int32_t power_of_two_divide(uint32_t value, uint32_t first) {
  // The lower bound is tested first because the unsigned subtraction would wrap below it. With
  // first 4, value 7 gives 1 << 3 = 8, and value 8 falls back to 1.
  return value >= first && value <= first + 3 ? 1 << (value - first) : 1;
}

}  // namespace

int32_t zep_torvexv_pcie_hip_core_clock_out_divide(uint32_t core_clk_out_sel) {
  return power_of_two_divide(core_clk_out_sel, 4);
}

int32_t zep_torvexv_pcie_hip_core_clock_divide(uint32_t core_clk_divider) {
  return power_of_two_divide(core_clk_divider, 0);
}

int32_t zep_torvexv_pcie_hip_creator_base_period(int32_t gen123_lane_rate_mode) {
  return gen123_lane_rate_mode == 1 ? 2000 : 4000;
}

int32_t zep_torvexv_pcie_hip_hook_base_period(int32_t gen123_lane_rate_mode) {
  return gen123_lane_rate_mode == 1 || gen123_lane_rate_mode == 2 ? 2000 : 4000;
}
// ---------------------------------------------------------------------------------------------
// QuendoV PCI Express hard IP

int32_t zep_quendov_pcie_hip_base_period(uint32_t gen12_lane_rate_mode) {
  switch (gen12_lane_rate_mode) {
    case 0: return 4000;
    case 1: return 2000;
    default: ZEP_INTERNAL_ERROR("Invalid GEN12_LANE_RATE_MODE");
  }
}

// The dividers do not rise with the setting: 3 means 1, not 8, so a plain shift by the setting
// cannot replace the table.
int32_t zep_quendov_pcie_hip_core_clock_divider(uint32_t core_clk_divider) {
  switch (core_clk_divider) {
    case 0: return 4;
    case 1: return 8;
    case 2: return 16;
    case 3: return 1;
    case 4: return 2;
    default: ZEP_INTERNAL_ERROR("Invalid CORE_CLK_DIVIDER setting.");
  }
}

int32_t zep_quendov_pcie_hip_output_divider(uint32_t core_clk_out_sel) {
  switch (core_clk_out_sel) {
    case 0: return 1;
    case 1: return 2;
    default: ZEP_INTERNAL_ERROR("Invalid CORE_CLK_OUT_SEL setting.");
  }
}

void zep_quendov_pcie_hip_check_clock_source(uint32_t core_clk_source, uint32_t enable_ch0_pclk_out,
                                             uint32_t enable_ch01_pclk_out) {
  switch (core_clk_source) {
    case 0:
      // The channel-01 setting counts only while the channel-0 clock is off: (0, 1, 7) is
      // accepted, (0, 0, 7) is an error.
      if (enable_ch0_pclk_out == 0 && enable_ch01_pclk_out > 1) {
        ZEP_INTERNAL_ERROR("Invalid HD_ORBPE2_HIP_TOP_ENABLE_CH01_PCLK_OUT parameter.");
      }
      return;
    case 1: return;
    case 2: ZEP_INTERNAL_ERROR("PCLK is invalid clock source for coreclk.");
    default: ZEP_INTERNAL_ERROR("Unknown clock source for coreclk.");
  }
}

// ---------------------------------------------------------------------------------------------
// Clock blocks

int32_t zep_torvexv_hssi_deserializer_factor(bool auto_negotiation, uint32_t mode) {
  return auto_negotiation ? 10 : static_cast<int32_t>(mode);
}

int32_t zep_torvexv_hssi_refclk_input(int32_t refclk_select) {
  // Two runs of select values map to consecutive ports, so an offset is enough: 9 gives 6713 + 2 =
  // 6715, and 25 gives 6724 + 7 = 6731. The remaining values follow no such order and are listed
  // singly.
  if (refclk_select >= 7 && refclk_select <= 14) return 6713 + (refclk_select - 7);
  if (refclk_select >= 18 && refclk_select <= 25) return 6724 + (refclk_select - 18);
  switch (refclk_select) {
    case 3: return 6709;
    case 4: return 6708;
    case 5: return 6710;
    case 6: return 6711;
    case 15: return 6712;
    case 16: return 6721;
    case 17: return 6722;
    case 26: return 6723;
    case 27: return 5979;
    case 28: return 6704;
    default: return ZEP_HSSI_DECODE_NO_INPUT;
  }
}

namespace {

// The x1 clock inputs by x1 clock source: sources 0 to 12 in order, then the ranges above 12.
constexpr int32_t ZEP_CGB_X1_BY_SOURCE[13] = {6786, 6784, 6785, 6782, 6781, 6783, 6798,
                                              6795, 6797, 6796, ZEP_HSSI_DECODE_NO_INPUT, 9570, 9569};
// Both bounds are inclusive, and all sources of a range share one input with no offset added.
struct ZEP_CGB_X1_RANGE {
  uint32_t first, last;
  int32_t input;
};
// The ranges join without gap or overlap from 13 to 50, so at most one row matches and the order
// of rows does not affect the answer.
constexpr ZEP_CGB_X1_RANGE ZEP_CGB_X1_RANGES[] = {
    {13, 16, 6786}, {17, 20, 6784}, {21, 24, 6782}, {25, 27, 6781}, {28, 30, 6798}, {31, 33, 6795},
    {34, 36, 6797}, {37, 39, 6796}, {40, 42, 6783}, {43, 46, 9570}, {47, 50, 9569},
};
// The four xN clock inputs of xN clock sources 0 to 3.
constexpr int32_t ZEP_CGB_XN[4][4] = {
    {6798, 6806, 6790, 6810}, {6795, 6803, 6787, 6807}, {6797, 6805, 6789, 6809}, {6796, 6804, 6788, 6808}};

}  // namespace

int32_t zep_torvexv_cgb_x1_clock_input(uint32_t x1_clock_source) {
  // The source is unsigned, so this one comparison guards the index. Source 12 gives 9569, 22
  // gives 6782 by its range, and both 10 and 51 give no input.
  if (x1_clock_source < 13) return ZEP_CGB_X1_BY_SOURCE[x1_clock_source];
  for (const ZEP_CGB_X1_RANGE& r : ZEP_CGB_X1_RANGES) {
    if (x1_clock_source >= r.first && x1_clock_source <= r.last) return r.input;
  }
  return ZEP_HSSI_DECODE_NO_INPUT;
}

bool zep_torvexv_cgb_is_x1_mode(uint32_t xn_clock_source) { return xn_clock_source == 4 || xn_clock_source == 6; }

int32_t zep_torvexv_cgb_xn_clock_input(uint32_t xn_clock_source, int32_t which, int32_t x1_clock_input) {
  // x1 mode is decided first, so `which` is not checked there and each of the four inputs gets the
  // same answer. Otherwise source 1 with which 2 gives 6787, and source 5 gives none.
  if (zep_torvexv_cgb_is_x1_mode(xn_clock_source)) return x1_clock_input;
  if (xn_clock_source < 4 && which >= 0 && which < 4) return ZEP_CGB_XN[xn_clock_source][which];
  return ZEP_HSSI_DECODE_NO_INPUT;
}
