// A small design for the edge and delay tests: an atom under test whose input terms are all
// driven by one source atom, device rows with distinct values per port pair, nodes made directly
// in the host's timing netlist, and a visitor that records what it hands to the walk.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "visitor_test_support.h"
#include "zep_recursive_visitor.h"

namespace edges_test {

inline DB_INPUT_PORT_TYPE in(int32_t v) { return static_cast<DB_INPUT_PORT_TYPE>(v); }
inline DB_OUTPUT_PORT_TYPE out(int32_t v) { return static_cast<DB_OUTPUT_PORT_TYPE>(v); }
inline DB_BURIED_PORT_TYPE bur(int32_t v) { return static_cast<DB_BURIED_PORT_TYPE>(v); }

// Ports of the atom under test.
const DB_INPUT_PORT_TYPE IN_DATA = in(12);
const DB_INPUT_PORT_TYPE IN_CLEAR = DB_CLEAR;
const DB_INPUT_PORT_TYPE IN_PRESET = DB_PRESET;
const DB_INPUT_PORT_TYPE IN_ADATA = DB_ASYNCH_DATA;
const DB_INPUT_PORT_TYPE IN_CLOCK = DB_CLOCK;
const DB_OUTPUT_PORT_TYPE OUT_Q = out(3);
const DB_BURIED_PORT_TYPE BUR_REG = bur(11);
const DB_BURIED_PORT_TYPE BUR_OTHER = bur(13);
const DB_BURIED_PORT_TYPE BUR_CLOCK = bur(233);

// Timing-model values of the flip-flop node delay of clear and preset edges.
constexpr int32_t FF_CLEAR_PS = 7;
constexpr int32_t FF_PRESET_PS = 9;

// The eight cell values and the cell unateness of a delay.
using CELL = ZEP_CELL;

inline CELL cell_of(const RBQ_DELAY* d) { return zep_cell_of(d); }

// The row's values as a cell: maximum base, base+1, ...; minimum base-50, base-49, ...
inline CELL row_cell(int32_t base, int32_t rbq_unateness, int32_t add = 0) {
  CELL c{};
  for (int k = 0; k < 4; ++k) {
    c.max[k] = base + k + add;
    c.min[k] = base - 50 + k + add;
  }
  c.unateness = rbq_unateness;
  return c;
}

inline CELL fixed_cell(int32_t max_ps, int32_t min_ps, int32_t rbq_unateness = RBQ_POS_UNATE) {
  CELL c{};
  for (int k = 0; k < 4; ++k) {
    c.max[k] = max_ps;
    c.min[k] = min_ps;
  }
  c.unateness = rbq_unateness;
  return c;
}

inline std::string cell_text(const CELL& c) {
  char text[160];
  std::snprintf(text, sizeof(text), "max %d %d %d %d min %d %d %d %d u%d", c.max[0], c.max[1], c.max[2], c.max[3],
                c.min[0], c.min[1], c.min[2], c.min[3], c.unateness);
  return text;
}

inline GNR_ATOM_ARC_ROW arc(GNR_ATOM_ARC_KIND kind, int32_t from, int32_t to, int32_t base, int32_t gnr_unate,
                            int32_t index = GNR_ARC_NO_INDEX) {
  GNR_ATOM_ARC_ROW r;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.index = index;
  r.unateness = gnr_unate;
  for (int k = 0; k < 4; ++k) {
    r.max[k] = base + k;
    r.min[k] = base - 50 + k;
  }
  return r;
}

// What the visitor handed to the walk.
struct HANDOFF {
  GNR_ATOM_ITERM* iterm;
  RBQ_EDGE* edge;
  bool assert_mode;
  bool now;  // visit_iterm; otherwise push_pending_iterm
};

// The visitor of the host's argument block; input terms handed to the walk are recorded, not
// walked.
class RECORDING_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit RECORDING_VISITOR(ZEP_CALL_ARGS* args) : ZEP_RECURSIVE_VISITOR(args) { m_uses_new_vke = true; }
  void set_uses_new_vke(bool on) { m_uses_new_vke = on; }
  bool check_delay_legality() const { return m_check_delay_legality; }

  void visit_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool assert_mode) override {
    handoffs.push_back({iterm, edge, assert_mode, true});
  }
  void push_pending_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool assert_mode) override {
    handoffs.push_back({iterm, edge, assert_mode, false});
  }

  std::vector<HANDOFF> handoffs;
};

// The show switch, set before the visitor is made (it is read at construction).
inline void set_show_illegal_delays(bool on) {
  cfg_set_value("zep_show_illegal_delay_debug_message", on ? "1" : "0");
}

// The design: atom type 100 carries the rows, type 101 has the same ports and no rows (every
// lookup is illegal); type 200 is the source atom whose one output drives every input term.
class DESIGN {
 public:
  explicit DESIGN(GNR_ATOM_NETLIST& netlist) : atoms(netlist) {
    GNR_ATOM_TYPE_INFO* legal = atoms.get_or_create_type(100);
    GNR_ATOM_TYPE_INFO* illegal = atoms.get_or_create_type(101);
    for (GNR_ATOM_TYPE_INFO* t : {legal, illegal}) {
      t->add_output(OUT_Q);
      t->add_buried(BUR_REG);
    }
    auto& rows = legal->arcs();
    rows.set(arc(GNR_ARC_IB, IN_DATA, BUR_REG, 101, GNR_POSITIVE_UNATE));
    rows.set(arc(GNR_ARC_IB, IN_DATA, BUR_REG, 151, GNR_NEGATIVE_UNATE, 1));
    rows.set(arc(GNR_ARC_IO, IN_DATA, OUT_Q, 201, GNR_NEGATIVE_UNATE));
    rows.set(arc(GNR_ARC_IO, IN_DATA, OUT_Q, 251, GNR_POSITIVE_UNATE, 1));
    rows.set(arc(GNR_ARC_IB, IN_CLEAR, BUR_REG, 301, GNR_POSITIVE_UNATE));
    rows.set(arc(GNR_ARC_IB, IN_PRESET, BUR_REG, 401, GNR_NEGATIVE_UNATE));
    rows.set(arc(GNR_ARC_IB, IN_ADATA, BUR_REG, 451, GNR_POSITIVE_UNATE));
    rows.set(arc(GNR_ARC_IB, IN_CLOCK, BUR_REG, 501, GNR_POSITIVE_UNATE));
    rows.set(arc(GNR_ARC_IO, IN_CLOCK, OUT_Q, 601, GNR_NEGATIVE_UNATE));
    rows.set(arc(GNR_ARC_BO, BUR_REG, OUT_Q, 701, GNR_NEGATIVE_UNATE));
    rows.set(arc(GNR_ARC_BB, BUR_REG, BUR_OTHER, 801, GNR_POSITIVE_UNATE));
    rows.set(arc(GNR_ARC_BB, BUR_CLOCK, BUR_REG, 901, GNR_NEGATIVE_UNATE));
    rows.set(arc(GNR_ARC_BO, BUR_CLOCK, OUT_Q, 1001, GNR_POSITIVE_UNATE));
    for (DB_BURIED_PORT_TYPE b : {BUR_REG}) {
      legal->port_timing_values().set(GNR_ATOM_VALUE_TABLE::ptv_key(b, 10), FF_CLEAR_PS);
      legal->port_timing_values().set(GNR_ATOM_VALUE_TABLE::ptv_key(b, 17), FF_PRESET_PS);
    }

    source = atoms.create_atom(1, 200);
    source_out = atoms.add_oterm(source, out(1), 0);
    legal_atom = make_atom(2, 100);
    illegal_atom = make_atom(3, 101);
  }

  GNR_ATOM_NODE* atom(bool legal) const { return legal ? legal_atom : illegal_atom; }

  // Adds a driven input term to the atom.
  GNR_ATOM_ITERM* add_driven(GNR_ATOM_NODE* a, DB_INPUT_PORT_TYPE type, uint16_t index) {
    GNR_ATOM_ITERM* t = atoms.add_iterm(a, type, index);
    atoms.connect(t, source_out);
    return t;
  }

  GNR_ATOM_NETLIST& atoms;
  GNR_ATOM_NODE* source = nullptr;
  GNR_ATOM_OTERM* source_out = nullptr;
  GNR_ATOM_NODE* legal_atom = nullptr;
  GNR_ATOM_NODE* illegal_atom = nullptr;

 private:
  GNR_ATOM_NODE* make_atom(uint32_t id, int32_t type) {
    GNR_ATOM_NODE* a = atoms.create_atom(id, type);
    for (DB_INPUT_PORT_TYPE t : {IN_DATA, IN_CLEAR, IN_PRESET, IN_ADATA, IN_CLOCK, in(257), in(458), in(558)})
      add_driven(a, t, 0);
    add_driven(a, IN_DATA, 1);
    add_driven(a, IN_CLOCK, 1);
    return a;
  }
};

// Nodes made directly in the timing netlist: a register, a combinational node and a latch,
// each with a plain node info (no term).
inline RBQ_NODE* make_node(RBQ_NETLIST& netlist, int32_t type) {
  return netlist.create_node(type, MEM_NEW("TEST", STA_NODE_INFO), false, 0);
}

inline RBQ_NODE* make_latch(RBQ_NETLIST& netlist) {
  RBQ_NODE* n = make_node(netlist, RBQ_REG_NODE);
  n->clear_flag(RBQ_NODE_FLAG_REGISTER);
  n->set_flag(RBQ_NODE_FLAG_LATCH);
  return n;
}

inline std::vector<std::string> debug_texts() {
  std::vector<std::string> texts;
  for (const MSG_DEBUG_LINE& l : msg_debug_lines()) texts.push_back(l.text);
  return texts;
}

}  // namespace edges_test
