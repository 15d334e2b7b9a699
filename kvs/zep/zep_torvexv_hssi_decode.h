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

// ---------------------------------------------------------------------------------------------
// 8G clock-constraint hooks
// The 8G PCS parameters that both families' hooks and the TorvexV 8G creators read, and the
// QuendoV decodes of the (de)serializer settings, which differ from TorvexV's: QuendoV knows
// fewer settings and reports the others.
class GNR_ATOM_NODE;

// The parameters by their ids; one the configuration interface does not answer is the internal
// error "Failed to get <name> parameter".
uint32_t zep_pcs8g_byte_serializer(const GNR_ATOM_NODE* atom);    // enum 4851
uint32_t zep_pcs8g_byte_deserializer(const GNR_ATOM_NODE* atom);  // enum 4783
uint32_t zep_pcs8g_rx_clk2(const GNR_ATOM_NODE* atom);            // enum 4797
// QuendoV RX: the byte deserializer's divide (0: 1; 1 or 2: 2; other values: the internal error
// "Invalid BYTE_DESERIALIZER setting"). The clock input of rx_clk2 is TorvexV's table.
int32_t zep_quendov_rx_pcs8g_deserializer_divide(uint32_t byte_deserializer);
// QuendoV TX: the byte serializer's divide (0: 1; 1: 2; other values: the internal error
// "Invalid BYTE_SERIALIZER setting").
int32_t zep_quendov_tx_pcs8g_serializer_divide(uint32_t byte_serializer);
// ---------------------------------------------------------------------------------------------
// 10G PCS and Gen3 hard IP

// 10G RX: the read clock input of rd_clk_sel (0: 9256; 1: by master_clk_sel, 0: 9258, 1: 6455,
// 2: 3363, other values: none; other values: none).
int32_t zep_torvexv_rx_pcs10g_read_clock_input(uint32_t rd_clk_sel, uint32_t master_clk_sel);
// 10G TX: the write clock input of wr_clk_sel (0: 9279; 1: 6455; 2: 453; other values: none).
int32_t zep_torvexv_tx_pcs10g_write_clock_input(uint32_t wr_clk_sel);
// Gen3 hard IP: the core clock source input (core_clk_source 0: 5987 when enable_ch0_pclk_out is
// set, else by enable_ch01_pclk_out, 0: 5988, 1: 5989, other values: none; core_clk_source 2:
// 717; other values: none).
int32_t zep_torvexv_pcie_hip_core_clock_source_input(uint32_t core_clk_source, uint32_t enable_ch0_pclk_out,
                                                     uint32_t enable_ch01_pclk_out);
// Gen3 hard IP: the core-clock-out divide of core_clk_out_sel (4: 1; 5: 2; 6: 4; 7: 8; other: 1).
int32_t zep_torvexv_pcie_hip_core_clock_out_divide(uint32_t core_clk_out_sel);
// Gen3 hard IP: the core clock divide of core_clk_divider (0: 1; 1: 2; 2: 4; 3: 8; other: 1).
int32_t zep_torvexv_pcie_hip_core_clock_divide(uint32_t core_clk_divider);
// Gen3 hard IP: the core clock's base period in ps as the creator reads gen123_lane_rate_mode
// (1: 2000; other values: 4000) and as the clock-constraint hook reads it (0 or below: 4000;
// 1 or 2: 2000; above 2: 4000). The two read lane rate 2 differently.
int32_t zep_torvexv_pcie_hip_creator_base_period(int32_t gen123_lane_rate_mode);
int32_t zep_torvexv_pcie_hip_hook_base_period(int32_t gen123_lane_rate_mode);
// ---------------------------------------------------------------------------------------------
// QuendoV PCI Express hard IP: the core clock's terms, shared by the hard-IP creator and its
// clock-constraint hook. A value outside a table is an internal error.

// The base period of gen12_lane_rate_mode (0: 4000 ps; 1: 2000 ps).
int32_t zep_quendov_pcie_hip_base_period(uint32_t gen12_lane_rate_mode);
// The divider of core_clk_divider (0: 4; 1: 8; 2: 16; 3: 1; 4: 2).
int32_t zep_quendov_pcie_hip_core_clock_divider(uint32_t core_clk_divider);
// The output divider of core_clk_out_sel (0: 1; 1: 2).
int32_t zep_quendov_pcie_hip_output_divider(uint32_t core_clk_out_sel);
// The core clock's source settings: source 0 with the channel-0 clock off needs a channel-01
// setting of 0 or 1; source 0 otherwise and source 1 are accepted; 2 and others are errors.
void zep_quendov_pcie_hip_check_clock_source(uint32_t core_clk_source, uint32_t enable_ch0_pclk_out,
                                             uint32_t enable_ch01_pclk_out);

// ---------------------------------------------------------------------------------------------
// Clock blocks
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
