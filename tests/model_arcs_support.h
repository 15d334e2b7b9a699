// Helpers of the model-arc suites: a visitor that shows its pending list and collected atoms, the
// eight cell values of a delay, and arc records written as the timing manager holds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "visitor_test_support.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"

class MODEL_ARC_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit MODEL_ARC_VISITOR(ZEP_CALL_ARGS* args) : ZEP_RECURSIVE_VISITOR(args) {}
  using ZEP_RECURSIVE_VISITOR::m_clock_constraint_atoms;
  using ZEP_RECURSIVE_VISITOR::m_pending_iterms;
};

// The cell element of a delay, with the unateness as stored.
using MA_CELL = ZEP_CELL;

inline MA_CELL ma_cell_of(const RBQ_DELAY* d) { return zep_cell_of(d, ZEP_STORED_UNATENESS); }

// An arc end: direction (0 input, 1 output, 2 buried), port type, index.
inline GUMB_ARC_PORT ma_port(uint32_t direction, int32_t type, uint16_t index = 0) {
  return GUMB_ARC_PORT{direction, static_cast<int16_t>(type), index};
}
inline GUMB_ARC_PORT ma_in(int32_t type, uint16_t index = 0) { return ma_port(0, type, index); }
inline GUMB_ARC_PORT ma_out(int32_t type, uint16_t index = 0) { return ma_port(1, type, index); }
inline GUMB_ARC_PORT ma_bur(int32_t type, uint16_t index = 0) { return ma_port(2, type, index); }

// An arc with all eight delays undefined unless given.
inline GUMB_TIMING_EDGE_ARC ma_arc(GUMB_ARC_PORT src, GUMB_ARC_PORT dst, std::initializer_list<float> delays = {},
                                   uint32_t unateness = 0) {
  GUMB_TIMING_EDGE_ARC arc{};
  arc.src = src;
  arc.dst = dst;
  for (float& d : arc.delays) d = ZEP_UNDEFINED_ARC_DELAY;
  int k = 0;
  for (float d : delays) arc.delays[k++] = d;
  arc.unateness = unateness;
  return arc;
}

inline DB_INPUT_PORT_TYPE ma_itype(int32_t v) { return static_cast<DB_INPUT_PORT_TYPE>(v); }
inline DB_OUTPUT_PORT_TYPE ma_otype(int32_t v) { return static_cast<DB_OUTPUT_PORT_TYPE>(v); }
inline DB_BURIED_PORT_TYPE ma_btype(int32_t v) { return static_cast<DB_BURIED_PORT_TYPE>(v); }
