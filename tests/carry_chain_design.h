// A placed adder chain as the carry-skip suites and the benchmark build it (family 48, LCELL
// adders of atom type 190 built by the model-arc flow): adder k sits at position first_position + k
// of a column of LABs, 20 positions a LAB, the top half first, ten adders a half. Every delay of
// the design follows a formula of its own below, so that each number of a result traces back to
// the arc or model value it came from.
//
// Atoms: adders (ids first_atom_id ..), one input pad per data input of each adder, one sink per
// adder fed by its sum output. Every atom carries atom bit 46; adders have a routing element, a
// location (index location_base + k: x quad, y, sub-location z = 30 half + 3 sub + k % 3) and a
// timing model with the five port pairs the carry-skip pass reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_design.h"
#include "kvs_gumb/gumb_manager.h"
#include "vke_dev/dev_die_info.h"
#include "vke_dev/vke_dev.h"

namespace carry_chain {

constexpr int32_t ADDER_TYPE = 190;
constexpr int32_t PAD_TYPE = 407;
constexpr int32_t SINK_TYPE = 409;
constexpr int32_t CIN = 2;        // carry-in input port type
constexpr int32_t DATA = 12;      // first data input port type
constexpr int32_t COUT = 0;       // carry-out output port type
constexpr int32_t SUM = 8;        // the adder's other output
constexpr int32_t PAD_OUT = 116;
constexpr uint32_t LOCATION_BASE = 100000;

struct CHAIN_SHAPE {
  uint32_t adders = 45;
  int32_t first_y = 10;
  int32_t first_position = 0;  // 0 .. 19: 10 * half + sub of the first adder
  int32_t x_quad = 3;
  uint32_t data_inputs = 2;    // per adder: port types 12, 13, ...
  uint32_t first_atom_id = 1;
  int32_t halves_per_lab = 2;  // 1: the chain fills the top half of each LAB only
  bool placed = true;          // locations and location indexes
  uint32_t location_base = LOCATION_BASE;  // adder k has the location index location_base + k
  std::string path = "top";                 // the instance paths' first level
};

// Transitions in the order of an arc record's groups: RR, RF, FR, FF.
enum TRANSITION : int { RR = 0, RF = 1, FR = 2, FF = 3 };

// Cell arcs, picoseconds: the carry-in -> carry-out arc is the same for every adder.
inline int32_t ripple_max(int t) { return 10 + t; }
inline int32_t ripple_min(int t) { return 5 + t; }
inline int32_t data_max(uint32_t k, uint32_t d, int t) { return 10000 + 100 * static_cast<int32_t>(k) + 10 * static_cast<int32_t>(d) + t; }
inline int32_t data_min(uint32_t k, uint32_t d, int t) { return 5000 + 100 * static_cast<int32_t>(k) + 10 * static_cast<int32_t>(d) + t; }
inline int32_t sum_delay(uint32_t k, int t) { return 300 + static_cast<int32_t>(k) + t; }

// Model reads of adder k: the pair and which of its four values (0 max rise, 1 max fall, 2 min
// rise, 3 min fall). Differences of two pairs differ per adder and per value.
enum MODEL_PAIR : int { HALF_ENTRY, LAB_ENTRY, LAB_PASS, RIPPLE, SKIP, PAIR_COUNT };
inline int32_t model_from(int pair) { const int32_t f[] = {639, 638, 638, 646, 75}; return f[pair]; }
inline int32_t model_to(int pair) { const int32_t t[] = {637, 637, 645, 237, 237}; return t[pair]; }
inline int32_t model_value(uint32_t k, int pair, int v) {
  const int32_t base[] = {40000, 50000, 60000, 70000, 80000};
  const int32_t step[] = {10, 10, 20, 10, 30};
  const int32_t mult[] = {1, 1, 7, 1, 3};
  return base[pair] + step[pair] * static_cast<int32_t>(k) + mult[pair] * (v + 1);
}

inline int32_t position_of(const CHAIN_SHAPE& s, uint32_t k) { return s.first_position + static_cast<int32_t>(k); }
inline int32_t lab_size(const CHAIN_SHAPE& s) { return 10 * s.halves_per_lab; }
inline int32_t y_of(const CHAIN_SHAPE& s, uint32_t k) { return s.first_y + position_of(s, k) / lab_size(s); }
inline int32_t half_of(const CHAIN_SHAPE& s, uint32_t k) { return (position_of(s, k) % lab_size(s)) / 10; }
inline int32_t sub_of(const CHAIN_SHAPE& s, uint32_t k) { return position_of(s, k) % 10; }
inline int32_t z_of(const CHAIN_SHAPE& s, uint32_t k) { return 30 * half_of(s, k) + 3 * sub_of(s, k) + static_cast<int32_t>(k % 3); }

inline uint32_t adder_id(const CHAIN_SHAPE& s, uint32_t k) { return s.first_atom_id + k; }
inline uint32_t pad_id(const CHAIN_SHAPE& s, uint32_t k, uint32_t d) { return s.first_atom_id + s.adders + k * s.data_inputs + d; }
inline uint32_t sink_id(const CHAIN_SHAPE& s, uint32_t k) { return s.first_atom_id + s.adders * (1 + s.data_inputs) + k; }

inline GUMB_TIMING_EDGE_ARC arc(int32_t from_type, int32_t to_type, const int32_t (&max)[4], const int32_t (&min)[4]) {
  GUMB_TIMING_EDGE_ARC a{};
  a.src = GUMB_ARC_PORT{DB_PORT_DIRECTION_INPUT, static_cast<int16_t>(from_type), 0};
  a.dst = GUMB_ARC_PORT{DB_PORT_DIRECTION_OUTPUT, static_cast<int16_t>(to_type), 0};
  for (int t = 0; t < 4; ++t) {
    a.delays[t] = static_cast<float>(min[t] * 1e-12);
    a.delays[4 + t] = static_cast<float>(max[t] * 1e-12);
  }
  return a;
}

// The adder's cell arcs (the design keeps them in its timing manager).
inline void add_adder_arcs(FX_DESIGN& design, const CHAIN_SHAPE& s, uint32_t k) {
  GUMB_MANAGER& tm = design.timing_manager();
  const uint32_t id = adder_id(s, k);
  int32_t mx[4], mn[4];
  if (k > 0) {
    for (int t = 0; t < 4; ++t) mx[t] = ripple_max(t), mn[t] = ripple_min(t);
    tm.add_timing_edge_arc(id, arc(CIN, COUT, mx, mn));
    for (int t = 0; t < 4; ++t) mx[t] = sum_delay(k, t), mn[t] = sum_delay(k, t) - 100;
    tm.add_timing_edge_arc(id, arc(CIN, SUM, mx, mn));
  }
  for (uint32_t d = 0; d < s.data_inputs; ++d) {
    const int32_t data = DATA + static_cast<int32_t>(d);
    for (int t = 0; t < 4; ++t) mx[t] = data_max(k, d, t), mn[t] = data_min(k, d, t);
    tm.add_timing_edge_arc(id, arc(data, COUT, mx, mn));
    for (int t = 0; t < 4; ++t) mx[t] = sum_delay(k, t) + 50, mn[t] = sum_delay(k, t) - 50;
    tm.add_timing_edge_arc(id, arc(data, SUM, mx, mn));
  }
}

inline void add_adder_model(FX_DESIGN& design, const CHAIN_SHAPE& s, uint32_t k) {
  GUMB_TIMING_MODEL* model = design.timing_manager().get_or_create_timing_model(adder_id(s, k));
  for (int p = 0; p < PAIR_COUNT; ++p) {
    model->set_delay(model_from(p), model_to(p), 61, GUMB_NO_SELECTOR, model_value(k, p, 0));
    model->set_delay(model_from(p), model_to(p), 60, GUMB_NO_SELECTOR, model_value(k, p, 1));
    model->set_delay(model_from(p), model_to(p), 168, 61, model_value(k, p, 2));
    model->set_delay(model_from(p), model_to(p), 168, 60, model_value(k, p, 3));
  }
}

// The device: family 48, the sub-location as third dimension, placement data on request.
inline void add_device(FX_DESIGN& design) {
  design.set_device_int(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM, DEV_LOCATION_SUB_LOC);
  design.set_device_location_info(DEV_LOCATION_SUB_LOC);
}

// Adds the chain of the shape, with its pads and sinks, to a design of family 48 whose device
// add_device described.
inline void add_chain(FX_DESIGN& design, const CHAIN_SHAPE& s) {
  GNR_ATOM_NETLIST& nl = design.netlist();
  GNR_ATOM_TYPE_INFO* adder_type = nl.get_or_create_type(ADDER_TYPE);
  adder_type->set_kind_flags(GNR_KIND_LCELL);
  // Device rows only for the dependencies of the outputs on the inputs.
  for (int32_t out : {COUT, SUM}) {
    for (uint32_t d = 0; d <= s.data_inputs; ++d) {
      GNR_ATOM_ARC_ROW row;
      row.kind = GNR_ARC_IO;
      row.from = d == 0 ? CIN : DATA + static_cast<int32_t>(d) - 1;
      row.to = out;
      row.set_all(1, 1);
      adder_type->arcs().set(row);
    }
  }
  nl.get_or_create_type(PAD_TYPE)->set_kind_flags(GNR_KIND_PIN);
  nl.get_or_create_type(SINK_TYPE);

  for (uint32_t k = 0; k < s.adders; ++k) {
    GNR_ATOM_NODE* a = design.add_atom(adder_id(s, k), ADDER_TYPE, (s.path + "|add|a" + std::to_string(k)).c_str());
    a->set_bit(46);
    if (k > 0) nl.add_iterm(a, static_cast<DB_INPUT_PORT_TYPE>(CIN), 0);
    for (uint32_t d = 0; d < s.data_inputs; ++d) nl.add_iterm(a, static_cast<DB_INPUT_PORT_TYPE>(DATA + d), 0);
    nl.add_oterm(a, static_cast<DB_OUTPUT_PORT_TYPE>(COUT), 0);
    nl.add_oterm(a, static_cast<DB_OUTPUT_PORT_TYPE>(SUM), 0);
    a->set_routing_element(design.re_netlist().create_node(adder_id(s, k)));
    a->set_fact(GNR_FACT_LCELL_IN_CARRY_CHAIN, 1);
    design.timing_manager().set_bcm_flow_supported(a->get_id(), true);
    add_adder_arcs(design, s, k);
    add_adder_model(design, s, k);
    if (s.placed) {
      const uint32_t index = s.location_base + k;
      a->set_location_index(index);
      DEV_LOCATION loc;
      loc.set_component(DEV_LOCATION_X_QUAD, s.x_quad);
      loc.set_component(DEV_LOCATION_Y, y_of(s, k));
      loc.set_component(DEV_LOCATION_SUB_LOC, z_of(s, k));
      design.set_location(index, loc);
    }
  }
  for (uint32_t k = 0; k < s.adders; ++k) {
    for (uint32_t d = 0; d < s.data_inputs; ++d) {
      GNR_ATOM_NODE* pad = design.add_atom(pad_id(s, k, d), PAD_TYPE, (s.path + "|pad" + std::to_string(k) + "_" + std::to_string(d)).c_str());
      pad->set_bit(46);
      nl.add_oterm(pad, static_cast<DB_OUTPUT_PORT_TYPE>(PAD_OUT), 0);
    }
  }
  for (uint32_t k = 0; k < s.adders; ++k) {
    GNR_ATOM_NODE* sink = design.add_atom(sink_id(s, k), SINK_TYPE, (s.path + "|sink" + std::to_string(k)).c_str());
    sink->set_bit(46);
    nl.add_iterm(sink, static_cast<DB_INPUT_PORT_TYPE>(DATA), 0);
  }
  for (uint32_t k = 0; k < s.adders; ++k) {
    const uint32_t id = adder_id(s, k);
    if (k > 0) design.connect(id, static_cast<DB_INPUT_PORT_TYPE>(CIN), 0, adder_id(s, k - 1), static_cast<DB_OUTPUT_PORT_TYPE>(COUT), 0);
    for (uint32_t d = 0; d < s.data_inputs; ++d) {
      design.connect(id, static_cast<DB_INPUT_PORT_TYPE>(DATA + d), 0, pad_id(s, k, d), static_cast<DB_OUTPUT_PORT_TYPE>(PAD_OUT), 0);
    }
    design.connect(sink_id(s, k), static_cast<DB_INPUT_PORT_TYPE>(DATA), 0, id, static_cast<DB_OUTPUT_PORT_TYPE>(SUM), 0);
  }
}

inline std::unique_ptr<FX_DESIGN> make_design(const CHAIN_SHAPE& s) {
  auto design = std::make_unique<FX_DESIGN>();
  design->set_family(48);
  add_device(*design);
  add_chain(*design, s);
  return design;
}

}  // namespace carry_chain
