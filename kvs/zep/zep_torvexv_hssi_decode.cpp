// Decode tables of the TorvexV transceiver PCS parameters.
#include "zep_torvexv_hssi_decode.h"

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
