// Decode tables of the TorvexV transceiver PCS parameters.
#include "zep_torvexv_hssi_decode.h"

#include "zep_check.h"

int32_t zep_torvexv_tx_pcs8g_write_clock_input(uint32_t phfifo_write_clk_sel) {
  return phfifo_write_clk_sel == 1 ? 6564 : 6538;
}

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

int32_t zep_torvexv_rx_pcs8g_read_clock_input(uint32_t rx_rd_clk, int32_t pcs_clock_input) {
  switch (rx_rd_clk) {
    case 0: return 6498;
    case 1: return pcs_clock_input;
    default: return ZEP_HSSI_DECODE_NO_INPUT;
  }
}

int32_t zep_torvexv_rx_pcs8g_deserializer_divide(int32_t byte_deserializer) {
  if (byte_deserializer == 1 || byte_deserializer == 2) return 2;
  if (byte_deserializer == 3) return 4;
  return 1;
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
      if (enable_ch0_pclk_out == 0 && enable_ch01_pclk_out > 1) {
        ZEP_INTERNAL_ERROR("Invalid HD_ORBPE2_HIP_TOP_ENABLE_CH01_PCLK_OUT parameter.");
      }
      return;
    case 1: return;
    case 2: ZEP_INTERNAL_ERROR("PCLK is invalid clock source for coreclk.");
    default: ZEP_INTERNAL_ERROR("Unknown clock source for coreclk.");
  }
}
