// Delay rules the edge creators share: the atom delay lookups with the delay-legality rule, and
// the locked writers of fixed cell delays, start values and the clock-unateness correction.
// Internal to the library; the visitor's operations are declared in zep_recursive_visitor.h.
#pragma once

#include <cstdint>
#include <string>

#include "db_gnr_atom/db_port_types.h"

class GNR_ATOM_NODE;
class RBQ_DELAY;
class RBQ_EDGE;
class RBQ_NETLIST;
class RBQ_NODE;

// What the visitor decided at construction about illegal atom delays.
struct ZEP_DELAY_LEGALITY {
  bool check;  // an illegal delay is an internal error
  bool show;   // otherwise it is printed as a debug text
};

// Each looks the atom's delay up for the port pair (with the term index where one is given, -1
// for none) and answers whether it is legal. An illegal delay is reported by the legality rule
// first: "Illegal delay for <atom type>: <from> --> <to>" as an internal error when `check` is
// set, else as a debug text when `show` is set, else not at all.
bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from,
                     DB_OUTPUT_PORT_TYPE to, int32_t index = -1);
bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from,
                     DB_BURIED_PORT_TYPE to, int32_t index = -1);
bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                     DB_OUTPUT_PORT_TYPE to);
bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                     DB_BURIED_PORT_TYPE to);

// The writers below take the delay's lock around their writes; all go to the cell element.

// Value 0 for both corners of every transition (selector 2): the start value of a new edge.
void zep_write_start_cell_delay(RBQ_DELAY* delay);
// `max_ps` into the maximum and `min_ps` into the minimum corner of selectors 3, 4, 5, 6.
void zep_write_fixed_cell_delay(RBQ_DELAY* delay, int32_t max_ps, int32_t min_ps);
// A fixed delay by unateness: 1 sets positive unateness and writes selectors 3 and 6 only, 2
// sets negative unateness and writes 4 and 5 only, any other value writes all four.
void zep_write_fixed_unate_cell_delay(RBQ_DELAY* delay, int32_t delay_ps, int32_t unateness);
// All four values of the four-value form 0.
void zep_write_zero_cell_delays(RBQ_DELAY* delay);
// The clock-unateness correction of a register clock edge whose term is inverted against index
// 0: a negative-unate cell delay moves selectors 5 -> 3 and 4 -> 6 and becomes positive; a
// positive-unate one (or a delay of another element) moves 3 -> 5 and 6 -> 4 and becomes
// negative; a non-unate one stays.
void zep_correct_clock_unateness(RBQ_DELAY* delay);

// The text of an illegal register figure: "Invalid flip-flop parameter for <port>: " and the
// names of the illegal values among Tco, Tsu, Th, TCLKH, TCLKL, in that order, unseparated.
std::string zep_invalid_flip_flop_text(DB_BURIED_PORT_TYPE port, int32_t tco, int32_t tsu, int32_t th,
                                       int32_t tclkh, int32_t tclkl);
// The fanout edge of a node whose delay an update-only run rewrites in place of the node's own
// cell delay: the only one, or the first whose destination exists and has an output term not
// used as 9; none otherwise.
RBQ_EDGE* zep_cell_delay_fanout_edge(RBQ_NETLIST* netlist, RBQ_NODE* node);
