// Decode tables of the TorvexV transceiver PCS parameters: which clock input a selection names
// and which factor a (de)serializer setting divides the clock by. The block creators and the
// clock-constraint hooks read them from here, so that both decode one setting the same way.
#pragma once

#include <cstdint>

// The none value of a clock input: DB_MAX_INPUT_PORT_TYPE.
inline constexpr int32_t ZEP_HSSI_DECODE_NO_INPUT = 9662;

// 8G TX: the write clock input of phfifo_write_clk_sel (1: 6564; other values: 6538).
int32_t zep_torvexv_tx_pcs8g_write_clock_input(uint32_t phfifo_write_clk_sel);
// 8G TX: the byte serializer's divide (0: 1; 1: 2; 2: 4; other values: 1).
int32_t zep_torvexv_tx_pcs8g_serializer_divide(uint32_t byte_serializer);
// 8G RX: the PCS clock input of rx_clk2 (0: 6505; 1: 6455; 2: 6508; other values: none).
int32_t zep_torvexv_rx_pcs8g_pcs_clock_input(uint32_t rx_clk2);
// 8G RX: the read clock input of rx_rd_clk (0: 6498; 1: the PCS clock input; other values: none).
int32_t zep_torvexv_rx_pcs8g_read_clock_input(uint32_t rx_rd_clk, int32_t pcs_clock_input);
// 8G RX: the byte deserializer's divide (0 or below: 1; 1 or 2: 2; 3: 4; above 3: 1).
int32_t zep_torvexv_rx_pcs8g_deserializer_divide(int32_t byte_deserializer);

// ---- clock blocks ----
// The deserializers' factor K, shared by the creator and the clock-constraint hooks: 10 with
// auto negotiation, else the mode.
int32_t zep_torvexv_hssi_deserializer_factor(bool auto_negotiation, uint32_t mode);
// The reference-clock users: the input port of a reference clock select value (none: 9662).
int32_t zep_torvexv_hssi_refclk_input(int32_t refclk_select);
// The clock generation block: the x1 clock input of the x1 clock source (none: 9662); whether the
// xN clock source is x1 mode (4 or 6); xN clock input `which` (0 to 3) of the xN clock source,
// the x1 clock input in x1 mode (none: 9662).
int32_t zep_torvexv_cgb_x1_clock_input(uint32_t x1_clock_source);
bool zep_torvexv_cgb_is_x1_mode(uint32_t xn_clock_source);
int32_t zep_torvexv_cgb_xn_clock_input(uint32_t xn_clock_source, int32_t which, int32_t x1_clock_input);
