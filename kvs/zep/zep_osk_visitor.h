// The OSK family: jitter records that its IO, PLL and clock-control handlers (and those of the
// families that share them) attach to timing nodes. A node gets records only while it has none.
#pragma once

class CMP_FACADE;
class RBQ_NETLIST;
class RBQ_NODE;
class GNR_ATOM_OTERM;
class GNR_ATOM_OSK_PLL;

// The default record (name 12, type 0, bounds 0) on the node of a clock-control output term.
void add_osk_clock_control_jitter(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* clock_out);
// The default records (name 1, types 0 and 3, bounds 0) on the node; a null node is ignored.
void add_osk_io_jitter(RBQ_NETLIST* netlist, RBQ_NODE* node);
// The five analytic PLL records from the jitter tables on each node that feeds the node of the
// PLL clock output term, in the order of its fanin edges.
void add_osk_pll_jitter(CMP_FACADE* facade, RBQ_NETLIST* netlist, GNR_ATOM_OSK_PLL* pll, GNR_ATOM_OTERM* clock_out);
