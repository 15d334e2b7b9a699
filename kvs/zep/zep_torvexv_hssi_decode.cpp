// Decode tables of the TorvexV transceiver PCS parameters.
#include "zep_torvexv_hssi_decode.h"

#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"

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

// ---- 8G clock-constraint hooks ----

// Tags of the parameters' enumerations, read only for their values.
enum GNR_HD_PCS8G_DIGI_TX_BYTE_SERIALIZER_ENUM : uint32_t {};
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

int32_t zep_quendov_rx_pcs8g_deserializer_divide(uint32_t byte_deserializer) {
  switch (byte_deserializer) {
    case 0: return 1;
    case 1: case 2: return 2;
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
