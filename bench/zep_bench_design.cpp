// The benchmark designs: atom types with the device rows of the test fixtures, then pads, long
// chains of blocks with local side inputs, clock and reset nets, and an output pin per chain.
#include "zep_bench_design.h"

#include <algorithm>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"

namespace {

constexpr uint32_t CHAIN_LENGTH = 5000;     // blocks per chain
constexpr uint32_t REGS_PER_CLOCK = 300;    // loads of one clock net
constexpr uint32_t REGS_PER_RESET = 500;    // loads of one reset net
constexpr uint32_t SIDE_WINDOW = 1024;      // side inputs come from the last blocks made

DB_INPUT_PORT_TYPE in_t(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out_t(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

struct ROW {
  GNR_ATOM_ARC_KIND kind;
  int32_t from, to, max, min;
};

void add_rows(GNR_ATOM_TYPE_INFO* type, const ROW* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    GNR_ATOM_ARC_ROW row;
    row.kind = rows[i].kind;
    row.from = rows[i].from;
    row.to = rows[i].to;
    row.set_all(rows[i].max, rows[i].min);
    type->arcs().set(row);
  }
}

GNR_ATOM_TYPE_INFO* make_type(GNR_ATOM_NETLIST& nl, int32_t type, std::initializer_list<int32_t> ins,
                              std::initializer_list<int32_t> outs, std::initializer_list<int32_t> buried,
                              uint32_t kinds) {
  GNR_ATOM_TYPE_INFO* t = nl.get_or_create_type(type);
  for (int32_t p : ins) t->add_input(p);
  for (int32_t p : outs) t->add_output(p);
  for (int32_t p : buried) t->add_buried(p);
  t->set_kind_flags(kinds);
  return t;
}

// One output term that loads can be connected to.
struct SOURCE {
  uint32_t atom;
  int32_t type;
};

class BUILDER {
 public:
  BUILDER(uint64_t seed, ZEP_BENCH_DESIGN& out) : m_rng(seed), m_out(out) {
    m_out.design = std::make_unique<FX_DESIGN>();
  }
  FX_DESIGN& d() { return *m_out.design; }
  GNR_ATOM_NETLIST& nl() { return m_out.design->netlist(); }

  GNR_ATOM_NODE* atom(int32_t type, const char* group, uint32_t index) {
    m_path = "top|";
    m_path += group;
    m_path += std::to_string(index / 1000);
    m_path += "|n";
    m_path += std::to_string(index);
    GNR_ATOM_NODE* a = d().add_atom(m_next_id++, type, m_path.c_str());
    ++m_out.atoms;
    return a;
  }
  // Adds the input term and connects it; the interconnect delay comes from the generator.
  void load(GNR_ATOM_NODE* a, int32_t type, uint16_t index, const SOURCE& src) {
    GNR_ATOM_ITERM* t = nl().add_iterm(a, in_t(type), index);
    GNR_ATOM_OTERM* o = nl().get_atom(src.atom)->get_output_term_by_type(out_t(src.type), 0);
    nl().connect(t, o);
    GNR_ATOM_IC_DELAY ic;
    ic.present = true;
    const int32_t base = 40 + static_cast<int32_t>(m_rng.below(200));
    for (int k = 0; k < 4; ++k) {
      ic.max[k] = base + k;
      ic.min[k] = base - 20 + k;
    }
    t->set_delay(ic);
  }
  SOURCE recent(const std::vector<SOURCE>& made, const std::vector<SOURCE>& pads) {
    if (made.empty() || m_rng.chance(5)) return pads[m_rng.below(static_cast<uint32_t>(pads.size()))];
    const uint32_t window = std::min<uint32_t>(SIDE_WINDOW, static_cast<uint32_t>(made.size()));
    return made[made.size() - 1 - m_rng.below(window)];
  }

  ZEP_BENCH_RANDOM m_rng;
  ZEP_BENCH_DESIGN& m_out;
  uint32_t m_next_id = 1;
  std::string m_path;
};

// Plans the counts: pads and pins first, the rest are blocks.
struct PLAN {
  uint32_t clocks, resets, data_pads, chains, blocks;
};

PLAN plan(uint32_t atoms, uint32_t reg_percent) {
  PLAN p;
  const uint32_t regs = atoms / 100 * reg_percent + 1;
  p.clocks = std::max<uint32_t>(1, regs / REGS_PER_CLOCK);
  p.resets = std::max<uint32_t>(1, regs / REGS_PER_RESET);
  p.data_pads = std::max<uint32_t>(4, atoms / 1000);
  p.chains = std::max<uint32_t>(1, atoms / CHAIN_LENGTH);
  const uint32_t fixed = p.clocks + p.resets + p.data_pads + p.chains;
  p.blocks = atoms > fixed ? atoms - fixed : 1;
  return p;
}

// ---------------------------------------------------------------------------------------------
// Default-visitor design: pads (407), register blocks (408), combinational blocks (409) with up
// to four data inputs, output pins (404).

constexpr int32_t CLK = 7, CLR = 6, DATAA = 12, DATAB = 13, COMBOUT = 9, REGOUT = 10, PAD = 116;

void make_default(BUILDER& b, uint32_t atoms) {
  GNR_ATOM_NETLIST& nl = b.nl();
  b.d().set_family(7);
  make_type(nl, 407, {}, {PAD}, {}, GNR_KIND_PIN);
  make_type(nl, 404, {DATAA}, {PAD}, {}, GNR_KIND_PIN);
  static const ROW reg_rows[] = {
      {GNR_ARC_IO, DATAA, COMBOUT, 101, 91}, {GNR_ARC_IO, DATAB, COMBOUT, 102, 92},
      {GNR_ARC_IB, CLK, 28, 103, 93},        {GNR_ARC_IB, DATAA, 28, 104, 94},
      {GNR_ARC_IB, DATAB, 28, 105, 95},      {GNR_ARC_IB, CLR, 28, 106, 96},
      {GNR_ARC_BO, 28, REGOUT, 107, 97},     {GNR_ARC_IO, CLK, REGOUT, 108, 98},
  };
  add_rows(make_type(nl, 408, {CLK, CLR, DATAA, DATAB}, {COMBOUT, REGOUT}, {28}, GNR_KIND_REGISTER),
           reg_rows, sizeof(reg_rows) / sizeof(reg_rows[0]));
  static const ROW comb_rows[] = {{GNR_ARC_IO, DATAA, COMBOUT, 111, 101}};
  add_rows(make_type(nl, 409, {DATAA}, {COMBOUT}, {}, 0), comb_rows, 1);

  const PLAN p = plan(atoms, 35);
  std::vector<SOURCE> clocks, resets, pads, made;
  made.reserve(p.blocks);
  for (uint32_t i = 0; i < p.clocks; ++i) clocks.push_back({b.atom(407, "clk", i)->get_id(), PAD});
  for (uint32_t i = 0; i < p.resets; ++i) resets.push_back({b.atom(407, "rst", i)->get_id(), PAD});
  for (uint32_t i = 0; i < p.data_pads; ++i) pads.push_back({b.atom(407, "in", i)->get_id(), PAD});
  for (const auto* list : {&clocks, &resets, &pads})
    for (const SOURCE& s : *list) {
      GNR_ATOM_NODE* a = nl.get_atom(s.atom);
      a->set_bit(4);
      nl.add_oterm(a, out_t(PAD), 0);
    }

  const uint32_t per_chain = (p.blocks + p.chains - 1) / p.chains;
  uint32_t regs = 0, chain = 0;
  SOURCE prev{0, 0};
  for (uint32_t i = 0; i < p.blocks; ++i) {
    const bool first = i % per_chain == 0;
    const SOURCE chain_in = first ? pads[b.m_rng.below(static_cast<uint32_t>(pads.size()))] : prev;
    if (b.m_rng.chance(35)) {
      GNR_ATOM_NODE* a = b.atom(408, "reg", i);
      nl.add_oterm(a, out_t(COMBOUT), 0);
      nl.add_oterm(a, out_t(REGOUT), 0)->set_registered(true);
      b.load(a, CLK, 0, clocks[(regs / REGS_PER_CLOCK) % clocks.size()]);
      b.load(a, CLR, 0, resets[(regs / REGS_PER_RESET) % resets.size()]);
      b.load(a, DATAA, 0, chain_in);
      if (b.m_rng.chance(70)) b.load(a, DATAB, 0, b.recent(made, pads));
      ++regs;
      // Only the registered output drives loads: a used output of a clocked block takes a clock
      // edge, and the clock reaches only the registered output.
      prev = {a->get_id(), REGOUT};
      made.push_back(prev);
    } else {
      GNR_ATOM_NODE* a = b.atom(409, "lut", i);
      nl.add_oterm(a, out_t(COMBOUT), 0);
      b.load(a, DATAA, 0, chain_in);
      const uint32_t r = b.m_rng.below(10);
      const uint16_t side = r < 3 ? 0 : r < 7 ? 1 : r < 9 ? 2 : 3;
      for (uint16_t k = 1; k <= side; ++k) b.load(a, DATAA, k, b.recent(made, pads));
      prev = {a->get_id(), COMBOUT};
      made.push_back(prev);
    }
    b.m_out.changeable.push_back(prev.atom);
    if ((i + 1) % per_chain == 0 || i + 1 == p.blocks) {
      GNR_ATOM_NODE* pin = b.atom(404, "out", chain++);
      pin->set_bit(5);
      nl.add_oterm(pin, out_t(PAD), 0);
      b.load(pin, DATAA, 0, prev);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Product-term design: IO pins (5), macrocells (4) with five product terms over literal inputs
// 45.k, expanders (6) driving inverted.

constexpr int32_t LIT = 45, MC_OUT = 3, EXP_OUT = 6, PIN_OUT = 3, PIN_FB = 7, PIN_IN = 19;

void make_product_term(BUILDER& b, uint32_t atoms) {
  GNR_ATOM_NETLIST& nl = b.nl();
  b.d().set_family(1);
  static const ROW mc_rows[] = {
      {GNR_ARC_IB, 46, 5, 301, 201},  {GNR_ARC_IB, 47, 5, 302, 202},  {GNR_ARC_IB, 154, 5, 303, 203},
      {GNR_ARC_IB, 149, 5, 304, 204}, {GNR_ARC_IB, 150, 5, 305, 205}, {GNR_ARC_IB, 151, 5, 306, 206},
      {GNR_ARC_IB, 159, 5, 307, 207}, {GNR_ARC_IB, 160, 5, 308, 208}, {GNR_ARC_IB, 161, 5, 309, 209},
      {GNR_ARC_IB, 162, 5, 310, 210}, {GNR_ARC_IB, 25, 5, 311, 211},  {GNR_ARC_IB, 148, 5, 312, 212},
      {GNR_ARC_IB, 7, 5, 313, 213},   {GNR_ARC_IB, 6, 5, 314, 214},   {GNR_ARC_IB, 26, 5, 315, 215},
      {GNR_ARC_IO, 46, 3, 321, 221},  {GNR_ARC_IO, 47, 3, 322, 222},  {GNR_ARC_IO, 149, 3, 323, 223},
      {GNR_ARC_IO, 150, 3, 324, 224}, {GNR_ARC_IO, 151, 3, 325, 225}, {GNR_ARC_IO, 25, 3, 326, 226},
      {GNR_ARC_IO, 46, 6, 327, 227},  {GNR_ARC_IO, 47, 6, 328, 228},  {GNR_ARC_IO, 149, 6, 329, 229},
      {GNR_ARC_IO, 150, 6, 330, 230}, {GNR_ARC_IO, 151, 6, 333, 233}, {GNR_ARC_IO, 25, 6, 334, 234},
      {GNR_ARC_BO, 5, 3, 331, 231},   {GNR_ARC_BB, 5, 5, 332, 232},
  };
  GNR_ATOM_TYPE_INFO* mc = make_type(
      nl, 4, {6, 7, 25, 26, 45, 46, 47, 148, 149, 150, 151, 154, 159, 160, 161, 162}, {3, 6}, {5},
      GNR_KIND_REGISTER);
  add_rows(mc, mc_rows, sizeof(mc_rows) / sizeof(mc_rows[0]));
  const int32_t ptv[][2] = {{7, 41}, {8, 42}, {9, 43}, {15, 44}, {16, 45}, {24, 46}, {10, 51}, {17, 52}};
  for (const auto& v : ptv) mc->port_timing_values().set(GNR_ATOM_VALUE_TABLE::ptv_key(5, v[0]), v[1]);
  static const ROW pin_rows[] = {{GNR_ARC_IO, 19, 7, 341, 241}, {GNR_ARC_IO, 21, 7, 342, 242},
                                 {GNR_ARC_IO, 23, 3, 343, 243}};
  add_rows(make_type(nl, 5, {19, 21, 23}, {3, 7}, {}, GNR_KIND_PIN), pin_rows, 3);
  static const ROW exp_rows[] = {{GNR_ARC_IO, 153, 6, 351, 251}};
  add_rows(make_type(nl, 6, {45, 153}, {6}, {}, GNR_KIND_INVERTED_OUTPUT), exp_rows, 1);

  const PLAN p = plan(atoms, 40);
  std::vector<SOURCE> clocks, resets, pads, made;
  made.reserve(p.blocks);
  auto input_pin = [&](const char* group, uint32_t i) {
    GNR_ATOM_NODE* a = b.atom(5, group, i);
    a->set_bit(4);
    nl.add_oterm(a, out_t(PIN_OUT), 0);
    nl.add_oterm(a, out_t(PIN_FB), 0);
    return SOURCE{a->get_id(), PIN_OUT};
  };
  for (uint32_t i = 0; i < p.clocks; ++i) clocks.push_back(input_pin("clk", i));
  for (uint32_t i = 0; i < p.resets; ++i) resets.push_back(input_pin("rst", i));
  for (uint32_t i = 0; i < p.data_pads; ++i) pads.push_back(input_pin("in", i));

  const uint32_t per_chain = (p.blocks + p.chains - 1) / p.chains;
  uint32_t regs = 0, chain = 0;
  SOURCE prev{0, 0};
  std::vector<SOURCE> expanders;
  for (uint32_t i = 0; i < p.blocks; ++i) {
    const bool first = i % per_chain == 0;
    const SOURCE chain_in = first ? pads[b.m_rng.below(static_cast<uint32_t>(pads.size()))] : prev;
    if (!first && b.m_rng.chance(5)) {
      // An expander off the chain: one complemented literal, read by a later macrocell.
      GNR_ATOM_NODE* e = b.atom(6, "exp", i);
      nl.add_oterm(e, out_t(EXP_OUT), 0);
      b.load(e, LIT, 0, b.recent(made, pads));
      e->add_pterm_literal(0, e->get_input_term_by_type(in_t(LIT), 0), true);
      expanders.push_back({e->get_id(), EXP_OUT});
      b.m_out.changeable.push_back(e->get_id());
      continue;
    }
    auto* m = b.atom(4, "mc", i)->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>();
    const bool reg = b.m_rng.chance(40);
    nl.add_oterm(m, out_t(MC_OUT), 0)->set_registered(reg);
    b.load(m, LIT, 0, chain_in);
    b.load(m, LIT, 1, b.recent(made, pads));
    const bool third = !expanders.empty() || b.m_rng.chance(60);
    if (third) {
      b.load(m, LIT, 2, !expanders.empty() ? expanders.back() : b.recent(made, pads));
      expanders.clear();
    }
    auto lit = [&](uint16_t k) { return m->get_input_term_by_type(in_t(LIT), k); };
    m->add_pterm_literal(0, lit(0), false);
    m->add_pterm_literal(0, lit(1), true);
    if (third) {
      m->add_pterm_literal(1, lit(2), false);
    } else {
      m->set_pterm_constant(1, true);
    }
    if (reg) {
      b.load(m, LIT, 3, clocks[(regs / REGS_PER_CLOCK) % clocks.size()]);
      b.load(m, LIT, 4, resets[(regs / REGS_PER_RESET) % resets.size()]);
      m->add_pterm_literal(2, lit(4), false);
      m->add_pterm_literal(3, lit(3), false);
      m->set_pterm_constant(4, true);
      m->set_bit(9);
      m->set_pterm_control(1);
      ++regs;
    } else {
      for (int k = 2; k < 5; ++k) m->set_pterm_constant(k, true);
    }
    prev = {m->get_id(), MC_OUT};
    made.push_back(prev);
    b.m_out.changeable.push_back(m->get_id());
    if ((i + 1) % per_chain == 0 || i + 1 == p.blocks) {
      GNR_ATOM_NODE* pin = b.atom(5, "out", chain++);
      pin->set_bit(5);
      nl.add_oterm(pin, out_t(PIN_OUT), 0);
      nl.add_oterm(pin, out_t(PIN_FB), 0);
      b.load(pin, PIN_IN, 0, prev);
    }
  }
}

}  // namespace

ZEP_BENCH_DESIGN zep_bench_make_design(ZEP_BENCH_KIND kind, uint32_t atoms, uint64_t seed) {
  ZEP_BENCH_DESIGN out;
  BUILDER b(seed, out);
  if (kind == ZEP_BENCH_DEFAULT) {
    make_default(b, atoms);
  } else {
    make_product_term(b, atoms);
  }
  return out;
}

std::vector<uint32_t> zep_bench_pick_atoms(const ZEP_BENCH_DESIGN& d, uint32_t count, uint64_t seed) {
  std::vector<uint32_t> pool = d.changeable;
  ZEP_BENCH_RANDOM rng(seed);
  count = std::min<uint32_t>(count, static_cast<uint32_t>(pool.size()));
  // Partial Fisher-Yates: the first `count` entries become the sample.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t j = i + rng.below(static_cast<uint32_t>(pool.size()) - i);
    std::swap(pool[i], pool[j]);
  }
  pool.resize(count);
  std::sort(pool.begin(), pool.end());
  return pool;
}

void zep_bench_change_atom(FX_DESIGN& design, uint32_t atom_id, uint32_t salt) {
  GNR_ATOM_NODE* a = design.netlist().get_atom(atom_id);
  if (!a) return;
  for (auto it = a->begin_iterm(); it != a->end_iterm(); ++it) {
    GNR_ATOM_ITERM* t = *it;
    if (!t->is_connected()) continue;
    GNR_ATOM_IC_DELAY ic = t->get_delay();
    const int32_t base = 40 + static_cast<int32_t>((atom_id * 2654435761u + salt) % 200u);
    for (int k = 0; k < 4; ++k) {
      ic.max[k] = base + k;
      ic.min[k] = base - 20 + k;
    }
    t->set_delay(ic);
  }
}
