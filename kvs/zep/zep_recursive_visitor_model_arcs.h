// Free helpers of the model-arc flow that other families reuse: the seconds-to-picoseconds
// conversion, corner filling and merges of arc delay records, unateness mapping, the buried-port
// predicates and carrying-port table, and the RAM port rules. The flow's members are declared in
// zep_recursive_visitor.h.
#pragma once

#include <cstdint>

#include "db_gnr_atom/db_port_types.h"

class DB_PORT_ID;
class GNR_ATOM_ITERM;
class GNR_ATOM_NODE;
class GNR_ATOM_OTERM;

// Whether the atom timing manager models the atom (the dispatcher sends it to the flow).
bool zep_is_bcm_flow_supported(GNR_ATOM_NODE* gnr_node);

// Arc delay records: eight floats in seconds, index k (0..3) the minimum and k+4 the maximum of
// transition 3+k; ZEP_UNDEFINED_ARC_DELAY (-3e38) means undefined.
constexpr float ZEP_UNDEFINED_ARC_DELAY = -3e38f;
constexpr int32_t ZEP_ARC_DELAY_COUNT = 8;

// Seconds to the timing netlist's picoseconds: -3e38 is the illegal delay 0x80000001; otherwise
// the value widened to double, times 1e12, plus 0.5, truncated toward zero. A value whose result
// does not fit 32 bits (or NaN) is the illegal delay too. The float form is the one arc records
// use: 1.5e-12f holds 1.4999999940e-12 and gives 1 ps, the double 1.5e-12 gives 2 ps.
int32_t zep_seconds_to_ps(float seconds);
int32_t zep_seconds_to_ps(double seconds);

// Each undefined corner takes its partner's value (0<->2, 1<->3, 4<->6, 5<->7), in the order
// 0, 2, 3, 1, 4, 6, 7, 5.
void zep_fill_undefined_delay_corners(float* arc_delays);

// Corner merges; -3e38 counts as missing (one side missing gives the other, both missing -3e38).
float zep_arc_delay_min(const float* arc_delays);     // larger of 5 and 7
float zep_arc_delay_max(const float* arc_delays);     // larger of 4 and 6
float zep_arc_delay_offset(const float* arc_delays);  // smaller of 1 and 3
float zep_arc_delay_merge(const float* arc_delays);   // smaller of 0 and 2
// Adds the offset to every defined value.
void zep_shift_arc_delays(float* arc_delays, float offset);

// Atom-library unateness (0 positive, 1 negative, 2 non-unate, 3 independent) to the timing
// netlist's (1, 2, 0, 0); any other value is the internal error "Unsupported unate result".
int32_t zep_gnr_to_rbq_unateness(int32_t gnr_unateness);
// "POSITIVE UNATE", "NEGATIVE UNATE", "NON-UNATE", else "".
const char* zep_gnr_unateness_name(int32_t gnr_unateness);
// Whether the arc's own unateness is used for atoms of this type (else the compiler utility's).
bool zep_arc_unateness_from_model(GNR_ATOM_NODE* atom);

// The texts of an atom built from timing arcs, shared by the model-arc flow and the physical
// visitor: the internal error of an atom without the arcs it needs, and the debug lines that open
// (begin) and close the atom's build.
[[noreturn]] void zep_report_atom_without_timing_arcs(GNR_ATOM_NODE* atom);
void zep_debug_bcm_atom_visit(GNR_ATOM_NODE* atom, bool begin);

// Zero arcs are acceptable when no output term or no input term of the atom is connected.
bool zep_atom_may_have_no_arcs(GNR_ATOM_NODE* atom);
// Whether the buried port is reached through an output term of the atom.
bool zep_is_buried_port_on_oterm(DB_BURIED_PORT_TYPE buried_type, int32_t index, GNR_ATOM_NODE* atom);
bool zep_buried_to_output_is_register_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                             DB_BURIED_PORT_TYPE buried_type);
bool zep_is_register_bypass_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
bool zep_is_plain_torvexv_register(GNR_ATOM_NODE* atom);

// Transceiver atom types (164 to 173) and the terms that cross out of them.
bool zep_is_hssi_atom_type(int32_t atom_type);
bool zep_iterm_source_is_non_hssi(GNR_ATOM_ITERM* iterm);
bool zep_oterm_feeds_non_hssi(GNR_ATOM_OTERM* oterm);

// The output port type that carries the buried port on atoms of this type, or
// DB_MAX_OUTPUT_PORT_TYPE (10382) for none.
void zep_get_buried_port_output_type(DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE& out_type,
                                     GNR_ATOM_NODE* atom);

// The 16-bit index that follows the DB_PORT_ID of an arc end.
uint16_t zep_port_record_index(const DB_PORT_ID* port_record);

// RAM block (atom type 230) rules: whether its logical port B sits in physical port B, the
// input remapping by port A's data width, and the merge of the atom's matching input arcs.
bool zep_ram_uses_physical_port_b(GNR_ATOM_NODE* atom);
void zep_map_ram_input_port(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE* src_itype, int32_t* src_index);
void zep_merge_matching_arc_delays(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type,
                                   DB_BURIED_PORT_TYPE buried_type, float* arc_delays);
