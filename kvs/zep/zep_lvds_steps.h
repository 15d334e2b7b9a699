// Steps that the LVDS transmitters of several families share: the timing netlist's
// channel-to-channel skew (TCCS), recorded once from the first transmitter, and the clock delay of
// a transmitter's parallel input register, which runs through the load register's clock point.
#pragma once

#include <source_location>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"

// Ports of both blocks: the serial or parallel data input, the receiver's bit-slip and divided
// forwarded-clock outputs, its combinational outputs, the transmitter's plain outputs.
inline constexpr int32_t ZEP_LVDS_DATA_IN = 19;
inline constexpr int32_t ZEP_LVDS_BIT_SLIP_OUT = 14;
inline constexpr int32_t ZEP_LVDS_DIVFWDCLK_OUT = 15;
inline constexpr int32_t ZEP_LVDS_RX_PLAIN_OUTPUTS[] = {13, 244, 245, 246};
inline constexpr int32_t ZEP_LVDS_TX_PLAIN_OUTPUTS[] = {227, 247};
// Buried types: the receiver's bit-slip register and its capture register on the positive or
// negative clock edge (observable as index 6); the transmitter's input register as its clock
// sees it.
inline constexpr int32_t ZEP_LVDS_BIT_SLIP_DFF = 118;
inline constexpr int32_t ZEP_LVDS_POS_CAPTURE_DFF = 161, ZEP_LVDS_NEG_CAPTURE_DFF = 162;
inline constexpr int32_t ZEP_LVDS_CAPTURE_OBSERVABLE = 6;
inline constexpr int32_t ZEP_LVDS_TX_INPUT_CLOCK_POINT = 97;
// Atom parameters and timing values.
inline constexpr unsigned ZEP_LVDS_RX_POS_CAPTURE = 42;      // bool
inline constexpr unsigned ZEP_LVDS_RX_CLOCK_RECORDS = 44;    // bool: clock records, else output records
inline constexpr unsigned ZEP_LVDS_DATA_WIDTH = 90;          // int
inline constexpr unsigned ZEP_LVDS_TX_BYPASS = 48;           // bool: the serializer is bypassed
inline constexpr unsigned ZEP_LVDS_TX_INVERTED_OUTPUT = 51;  // bool: output register 21, inverted clock
inline constexpr unsigned ZEP_LVDS_TX_CLOCK_OUTPUT = 52;     // bool: the transmitter drives a clock
inline constexpr int32_t ZEP_LVDS_RX_CAPTURE_TSU = 191;
// Node flags of the blocks.
inline constexpr uint32_t ZEP_LVDS_CAPTURE_FLAG = 0x400;
inline constexpr uint32_t ZEP_LVDS_TX_OUTPUT_FLAG = 0x1000;
inline constexpr uint32_t ZEP_LVDS_TX_CLOCK_OUTPUT_FLAG = 0x2000;
// Auto-constraint record kinds: the transmitter's input register, the receiver's parallel
// output registers, and the capture register or the transmitter's output register.
inline constexpr uint32_t ZEP_LVDS_INPUT_RECORD = 0;
inline constexpr uint32_t ZEP_LVDS_OUTPUT_RECORD = 1;
inline constexpr uint32_t ZEP_LVDS_REGISTER_RECORD = 2;
// The capture clock description's deserializer kind.
inline constexpr int32_t ZEP_LVDS_SERDES_KIND = 8;

// An integer parameter through the atom configuration interface, 0 when it has none; a boolean
// one, false when it has none.
int zep_lvds_int_parameter(const GNR_ATOM_NODE* atom, unsigned id);
bool zep_lvds_bool_parameter(const GNR_ATOM_NODE* atom, unsigned id);

// The switch "zep_do_not_false_path_lvds_input_and_output" (off), read the first time any LVDS
// block asks and kept: on, the post-processes add no false-path records for the capture and
// output registers.
bool zep_do_not_false_path_lvds_input_and_output();

// Whether a model-arc post-process false-paths the capture register clocked through the atom's
// input (type, index 0): the atom that drives it is an LVDS clock source and the switch above is
// off.
bool zep_lvds_false_paths_capture(const GNR_ATOM_NODE* atom, int32_t input);

// A capture register the model-arc flow built: the capture flag and its set-up time (micro delay
// 1) from the atom's timing value 191.
void zep_mark_lvds_capture_register(RBQ_NODE* capture, const GNR_ATOM_NODE* atom);

// While the netlist's TCCS is unset (0x80000001), stores the atom's timing value 575; with
// `print`, the debug line "Found constant TCCS = %d" first.
void zep_record_lvds_tccs(RBQ_NETLIST* netlist, GNR_ATOM_NODE* atom, bool print);

// The clock edge of a transmitter's input register (the clock to buried type `clock_point`)
// extended to the register (buried type `input_register`): the delay must be rise/fall unate and
// positive unate and the device database new ("Unsupported device"); the clock point's Tco is
// added on both corners of the non-inverting transitions, then the arc from the clock point to the
// register, and the element's unateness becomes positive. A null edge (no usable clock input)
// is left alone. Failed checks report at the caller's place.
void zep_extend_lvds_tx_input_clock_delay(RBQ_EDGE* edge, GNR_ATOM_NODE* atom, int32_t clock_point,
                                          int32_t input_register, bool new_device_database,
                                          std::source_location where = std::source_location::current());
