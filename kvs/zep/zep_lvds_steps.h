// Steps that the LVDS transmitters of several families share: the timing netlist's
// channel-to-channel skew (TCCS), recorded once from the first transmitter, and the clock delay of
// a transmitter's parallel input register, which runs through the load register's clock point.
#pragma once

#include <source_location>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"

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
