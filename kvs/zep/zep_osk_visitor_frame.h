// The frame that the handlers of the OSK family's files share (zep_osk_visitor.cpp,
// zep_torvexiigx_visitor.cpp, zep_merlokii_visitor.cpp): port-type casts, the node flag bits
// they write, the visit opening with its texts, formatted internal errors, and the hand-over of
// the waiting interconnect edge. Internal to those files.
#pragma once

#include <cstdint>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace zep_osk {

constexpr DB_INPUT_PORT_TYPE IN(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE OUT(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
constexpr DB_BURIED_PORT_TYPE BUR(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

constexpr DB_INPUT_PORT_TYPE ZEP_NO_EDGE_TYPE = DB_MAX_INPUT_PORT_TYPE;  // 9662: no input type
constexpr DB_BURIED_PORT_TYPE ZEP_NO_REGISTER = DB_MAX_BURIED_PORT_TYPE;  // 287: a combinational end
constexpr int32_t ZEP_ILLEGAL_DELAY = GNR_ILLEGAL_KVS_DELAY;

// Node flag bits the handlers write.
constexpr uint32_t ZEP_FLAG_IO_IN = 0x1;
constexpr uint32_t ZEP_FLAG_IO_OUT = 0x2;
constexpr uint32_t ZEP_FLAG_INVERTED_CLOCK = 0x10;
constexpr uint32_t ZEP_FLAG_RAM = 0x20;
constexpr uint32_t ZEP_FLAG_LVDS_RX_INPUT = 0x400;
constexpr uint32_t ZEP_FLAG_LVDS_TX_DATA = 0x1000;
constexpr uint32_t ZEP_FLAG_LVDS_TX_OUTCLK = 0x2000;

// The visit opening of a handler: atom, visited term and timing netlist, each with the handler's
// text, and the build test without the term.
constexpr ZEP_VISIT_OPENING opening(const char* atom_text, const char* term_text) {
  return {{{ZEP_GIVEN_ATOM, atom_text}, {ZEP_GIVEN_TERM, term_text}, {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
          ZEP_BUILT_UNLESS_SHOULD_BUILD};
}

// An internal error whose text carries values: printed through the debug print, then reported.
[[noreturn]] inline void report_formatted(const std::string& text, const char* file, int line) {
  zep_debug("%s", text.c_str());
  MSG_INTERNAL_ERROR::report(text.c_str(), "ZEP", file, line);
}
#define ZEP_OSK_ERROR(...) ::zep_osk::report_formatted(zep_format(__VA_ARGS__), __FILE__, __LINE__)
// The same at the place of the shared step's caller.
#define ZEP_OSK_ERROR_AT(where, ...) \
  ::zep_osk::report_formatted(zep_format(__VA_ARGS__), (where).file_name(), static_cast<int>((where).line()))

// The end of a visit that built (or had nothing to build): when an edge waits, the visited
// term's node must exist (`node_text`) and be bound to the term (`term_text`, none: not
// checked); it then becomes the edge's source.
inline void hand_over(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, const char* node_text,
                      const char* term_text) {
  if (edge == nullptr) return;
  RBQ_NODE* node = netlist->get_rbq_node_from_oterm(oterm);
  ZEP_CHECK(node != NULL, node_text);
  if (term_text != nullptr) ZEP_CHECK(node->get_oterm() == oterm, term_text);
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, node);
}

// Exists, connected, and driven.
inline bool is_usable(const GNR_ATOM_ITERM* iterm) {
  return iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr;
}

}  // namespace zep_osk
