// The canonical text of a timing netlist and small query helpers for tests and the demo.
// One line per object in id order; the line formats are described in rbq_dump.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"

// How terms appear in the dump. The atom library installs its own namer (atom id, port type and
// index); until then a bound term prints as "oterm" or "iterm".
typedef std::string (*RBQ_OTERM_TEXT_FN)(const GNR_ATOM_OTERM*);
typedef std::string (*RBQ_ITERM_TEXT_FN)(const GNR_ATOM_ITERM*);
void rbq_set_term_text_functions(RBQ_OTERM_TEXT_FN oterm_fn, RBQ_ITERM_TEXT_FN iterm_fn);

std::string rbq_dump_node(const RBQ_NETLIST& netlist, const RBQ_NODE& node);
std::string rbq_dump_edge(const RBQ_NETLIST& netlist, const RBQ_EDGE& edge);
std::string rbq_dump_clock_info(uint32_t node_id, const RBQ_PLL_CLOCK_INFO& info);

// The first edge from src to dst (by node id), or null.
RBQ_EDGE* rbq_find_edge(const RBQ_NETLIST& netlist, uint32_t src, uint32_t dst);
bool has_edge(const RBQ_NETLIST& netlist, uint32_t src, uint32_t dst);
// The delay of the first edge from src to dst; internal error when there is no such edge.
int32_t edge_delay(const RBQ_NETLIST& netlist, uint32_t src, uint32_t dst, int32_t element, int32_t maxmin,
                   int32_t selector);
bool has_node(const RBQ_NETLIST& netlist, uint32_t id);
std::vector<const RBQ_PLL_CLOCK_INFO*> clock_info_of(const RBQ_NETLIST& netlist, uint32_t node_id);
// The canonical dump (rbq_dump) written to an open file through a buffer, never held whole in
// memory; false when a write or the final flush fails.
bool rbq_write_dump(const RBQ_NETLIST& netlist, std::FILE* file);
// The dump lines that start with the prefix ("node 3 ", "edge ", "clk ").
std::vector<std::string> rbq_dump_lines(const RBQ_NETLIST& netlist, const std::string& prefix);
