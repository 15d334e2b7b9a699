// The benchmark designs: one recipe of the design generator per family, with the atom types and
// device rows of the test fixtures (the Kaldo and TorvexV families' of their shipped catalogues):
// pads, long chains of blocks with local side inputs, clock and reset nets, and an output pin per
// chain; the TorvexV design adds placed adder chains.
#include "zep_bench_design.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "carry_chain_design.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "yop_wuh/wuh_interface.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Default-visitor design (family 7): pads (407), register blocks (408, about 35%), combinational
// blocks (409) with up to four data inputs, output pins (404).

constexpr int32_t CLK = 7, CLR = 6, DATAA = 12, DATAB = 13, COMBOUT = 9, REGOUT = 10, PAD = 116;

const FX_GEN_CHAINS& default_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      7,
      {{407, {}, {PAD}, {}, GNR_KIND_PIN, {}, {}},
       {404, {DATAA}, {PAD}, {}, GNR_KIND_PIN, {}, {}},
       {408, {CLK, CLR, DATAA, DATAB}, {COMBOUT, REGOUT}, {28}, GNR_KIND_REGISTER,
        {{GNR_ARC_IO, DATAA, COMBOUT, 101, 91}, {GNR_ARC_IO, DATAB, COMBOUT, 102, 92},
         {GNR_ARC_IB, CLK, 28, 103, 93}, {GNR_ARC_IB, DATAA, 28, 104, 94},
         {GNR_ARC_IB, DATAB, 28, 105, 95}, {GNR_ARC_IB, CLR, 28, 106, 96},
         {GNR_ARC_BO, 28, REGOUT, 107, 97}, {GNR_ARC_IO, CLK, REGOUT, 108, 98}},
        {}},
       {409, {DATAA}, {COMBOUT}, {}, 0, {{GNR_ARC_IO, DATAA, COMBOUT, 111, 101}}, {}}},
      {407, {PAD}, PAD, 0, {4}},
      {404, {PAD}, 0, DATAA, {5}},
      {// Only the registered output drives loads: a used output of a clocked block takes a clock
       // edge, and the clock reaches only the registered output.
       {408, "reg", 35, false, false, 100, {{COMBOUT, false}, {REGOUT, true}}, REGOUT,
        {{CLK, 0, FX_GEN_CLOCK}, {CLR, 0, FX_GEN_RESET}, {DATAA, 0, FX_GEN_CHAIN}, {DATAB, 0, FX_GEN_RECENT, 70}},
        {}},
       // One to four data inputs: three in ten have one, four two, two three, one four.
       {409, "lut", 0, false, false, 0, {{COMBOUT, false}}, COMBOUT,
        {{DATAA, 0, FX_GEN_CHAIN}, {DATAA, 1, FX_GEN_RECENT, 100, false, {3, 7, 9, 10}}},
        {}}},
      35};
  return s_recipe;
}

// ---------------------------------------------------------------------------------------------
// Product-term design (family 1): IO pins (5), macrocells (4, about 40% registered) with five
// product terms over literal inputs 45.k, expanders (6, about 5%) driving inverted, each read by
// the next macrocell.

constexpr int32_t LIT = 45, MC_OUT = 3, EXP_OUT = 6, PIN_OUT = 3, PIN_FB = 7, PIN_IN = 19;

GNR_ATOM_ITERM* literal_term(GNR_ATOM_NODE* a, uint16_t k) {
  return a->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(LIT), k);
}

// Product term 0 reads literals 0 and 1 (the second complemented), product term 1 literal 2 when
// there is one; a register clears with literal 4 and clocks with literal 3 (its clock product
// term), and feeds itself back.
void finish_macrocell(GNR_ATOM_NODE* atom, bool registered) {
  auto* m = atom->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>();
  m->add_pterm_literal(0, literal_term(m, 0), false);
  m->add_pterm_literal(0, literal_term(m, 1), true);
  if (GNR_ATOM_ITERM* third = literal_term(m, 2)) {
    m->add_pterm_literal(1, third, false);
  } else {
    m->set_pterm_constant(1, true);
  }
  if (registered) {
    m->add_pterm_literal(2, literal_term(m, 4), false);
    m->add_pterm_literal(3, literal_term(m, 3), false);
    m->set_pterm_constant(4, true);
    m->set_bit(9);
    m->set_pterm_control(1);
  } else {
    for (int k = 2; k < 5; ++k) m->set_pterm_constant(k, true);
  }
}

// An expander's one product term: its literal, complemented.
void finish_expander(GNR_ATOM_NODE* e, bool) { e->add_pterm_literal(0, literal_term(e, 0), true); }

const FX_GEN_CHAINS& product_term_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      1,
      {{4,
        {6, 7, 25, 26, 45, 46, 47, 148, 149, 150, 151, 154, 159, 160, 161, 162},
        {3, 6},
        {5},
        GNR_KIND_REGISTER,
        {{GNR_ARC_IB, 46, 5, 301, 201},  {GNR_ARC_IB, 47, 5, 302, 202},  {GNR_ARC_IB, 154, 5, 303, 203},
         {GNR_ARC_IB, 149, 5, 304, 204}, {GNR_ARC_IB, 150, 5, 305, 205}, {GNR_ARC_IB, 151, 5, 306, 206},
         {GNR_ARC_IB, 159, 5, 307, 207}, {GNR_ARC_IB, 160, 5, 308, 208}, {GNR_ARC_IB, 161, 5, 309, 209},
         {GNR_ARC_IB, 162, 5, 310, 210}, {GNR_ARC_IB, 25, 5, 311, 211},  {GNR_ARC_IB, 148, 5, 312, 212},
         {GNR_ARC_IB, 7, 5, 313, 213},   {GNR_ARC_IB, 6, 5, 314, 214},   {GNR_ARC_IB, 26, 5, 315, 215},
         {GNR_ARC_IO, 46, 3, 321, 221},  {GNR_ARC_IO, 47, 3, 322, 222},  {GNR_ARC_IO, 149, 3, 323, 223},
         {GNR_ARC_IO, 150, 3, 324, 224}, {GNR_ARC_IO, 151, 3, 325, 225}, {GNR_ARC_IO, 25, 3, 326, 226},
         {GNR_ARC_IO, 46, 6, 327, 227},  {GNR_ARC_IO, 47, 6, 328, 228},  {GNR_ARC_IO, 149, 6, 329, 229},
         {GNR_ARC_IO, 150, 6, 330, 230}, {GNR_ARC_IO, 151, 6, 333, 233}, {GNR_ARC_IO, 25, 6, 334, 234},
         {GNR_ARC_BO, 5, 3, 331, 231},   {GNR_ARC_BB, 5, 5, 332, 232}},
        {{5, 7, 41}, {5, 8, 42}, {5, 9, 43}, {5, 15, 44}, {5, 16, 45}, {5, 24, 46}, {5, 10, 51}, {5, 17, 52}}},
       {5, {19, 21, 23}, {3, 7}, {}, GNR_KIND_PIN,
        {{GNR_ARC_IO, 19, 7, 341, 241}, {GNR_ARC_IO, 21, 7, 342, 242}, {GNR_ARC_IO, 23, 3, 343, 243}}, {}},
       {6, {45, 153}, {6}, {}, GNR_KIND_INVERTED_OUTPUT, {{GNR_ARC_IO, 153, 6, 351, 251}}, {}}},
      {5, {PIN_OUT, PIN_FB}, PIN_OUT, 0, {4}},
      {5, {PIN_OUT, PIN_FB}, 0, PIN_IN, {5}},
      {{6, "exp", 5, true, true, 0, {{EXP_OUT, false}}, EXP_OUT, {{LIT, 0, FX_GEN_RECENT}}, finish_expander},
       {4, "mc", 0, false, false, 40, {{MC_OUT, true}}, MC_OUT,
        {{LIT, 0, FX_GEN_CHAIN},
         {LIT, 1, FX_GEN_RECENT},
         {LIT, 2, FX_GEN_OFF_CHAIN, 60},
         {LIT, 3, FX_GEN_CLOCK, 100, true},
         {LIT, 4, FX_GEN_RESET, 100, true}},
        finish_macrocell}},
      40};
  return s_recipe;
}

// ---------------------------------------------------------------------------------------------
// Kaldo design (family 51), with the device catalogue of the shipped example
// (examples/kaldo_catalogue.fx): input pads (257) reached through input buffers (254), flip-flops
// (243, about 35%) and LUT cells (242) with one to four data inputs, and an output buffer (255)
// and pad before every chain's end.

constexpr int32_t K_PAD_OUT = 116, K_PAD_IN = 117, K_BUF_IN = 10, K_BUF_OUT = 114, K_OBUF_IN = 9;
constexpr int32_t K_LUT_OUT = 9, K_FF_OUT = 10, K_FF_DATA = 19, K_FF_CLOCK = 7, K_FF_CLEAR = 6, K_FF_ENABLE = 8;

// A pad that is timed: its reserved type is not 2.
void finish_kaldo_pad(GNR_ATOM_NODE* pad) {
  GNR_ATOM_PARAM reserved;
  reserved.kind = GNR_PARAM_ENUM;
  reserved.id = WUH_ENUM_IO_RESERVED_TYPE;
  reserved.value = 0;
  pad->set_param(reserved);
}

// The logic blocks of the LUT-cell families (the same ports in the Kaldo and TorvexV families):
// a register without preset (implementation 390), with its clock, clear and, one time in three,
// its clock enable (about 35%); a LUT cell with one to four data inputs: the chain, then side
// inputs seven, four and two times in ten.
std::vector<FX_GEN_BLOCK> lcell_logic_blocks(int32_t ff_type, int32_t lut_type) {
  return {{ff_type, "ff", 35, false, false, 100, {{K_FF_OUT, true}}, K_FF_OUT,
           {{K_FF_DATA, 0, FX_GEN_CHAIN},
            {K_FF_CLOCK, 0, FX_GEN_CLOCK},
            {K_FF_CLEAR, 0, FX_GEN_RESET},
            {K_FF_ENABLE, 0, FX_GEN_RECENT, 33}},
           [](GNR_ATOM_NODE* atom, bool) { atom->set_implementation_type(390); }},
          {lut_type, "lut", 0, false, false, 0, {{K_LUT_OUT, false}}, K_LUT_OUT,
           {{DB_DATA_A, 0, FX_GEN_CHAIN},
            {DB_DATA_B, 0, FX_GEN_RECENT, 70},
            {DB_DATA_C, 0, FX_GEN_RECENT, 40},
            {DB_DATA_D, 0, FX_GEN_RECENT, 20}},
           {}}};
}

const FX_GEN_CHAINS& kaldo_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      51,
      {},  // the catalogue's types
      {257, {K_PAD_OUT}, K_PAD_OUT, 0, {4}, {254, K_BUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      {257, {K_PAD_OUT}, 0, K_PAD_IN, {5}, {255, K_OBUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      lcell_logic_blocks(243, 242),
      35};
  return s_recipe;
}

// ---------------------------------------------------------------------------------------------
// TorvexV design (family 48), with the device catalogue of the shipped example
// (examples/torvexv_catalogue.fx): pads and pins of the default visitor (221) until the family's
// IO blocks are built, registers (191) and LUT cells (190) as in the Kaldo design, and a tenth of
// the atoms in placed adder chains (atom type 190 built by the model-arc flow, the carry-chain
// design of the carry-skip tests): 40 adders a chain, each with its data pad and its sum's sink,
// every chain in a column of its own, so that the carry-skip pass gives each its units' skip
// edges and labport nodes.

constexpr int32_t T_PAD = 221;
constexpr uint32_t T_CHAIN_ADDERS = 40;
constexpr uint32_t T_CHAIN_ATOMS = 3 * T_CHAIN_ADDERS;  // adders, their pads and sinks

const FX_GEN_CHAINS& torvexv_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      48,
      {},  // the catalogue's types
      {T_PAD, {K_PAD_OUT}, K_PAD_OUT, 0, {4}},
      {T_PAD, {K_PAD_OUT}, 0, K_PAD_IN, {5}},
      lcell_logic_blocks(191, 190),
      35};
  return s_recipe;
}

// About `atoms` atoms of adder chains, with ids from first_id on.
uint32_t add_torvexv_carry_chains(FX_DESIGN& design, uint32_t first_id, uint32_t atoms) {
  carry_chain::add_device(design);
  const uint32_t chains = atoms / T_CHAIN_ATOMS;
  for (uint32_t c = 0; c < chains; ++c) {
    carry_chain::SPEC spec;
    spec.adders = T_CHAIN_ADDERS;
    spec.data_inputs = 1;
    spec.first_atom_id = first_id + c * T_CHAIN_ATOMS;
    spec.x_quad = static_cast<int32_t>(c);
    spec.location_base = carry_chain::LOCATION_BASE + c * T_CHAIN_ADDERS;
    spec.path = "top|cc" + std::to_string(c);
    carry_chain::add_chain(design, spec);
  }
  return chains * T_CHAIN_ATOMS;
}

// A design that takes its atom types from a shipped catalogue.
std::unique_ptr<FX_DESIGN> design_with_catalogue(const char* text, const char* name) {
  std::string error;
  std::unique_ptr<FX_DESIGN> design = fx_load_text(text, name, &error, ZEP_EXAMPLE_DIR);
  if (!design) {
    std::fprintf(stderr, "zep_bench: %s\n", error.c_str());
    std::exit(2);
  }
  return design;
}

}  // namespace

ZEP_BENCH_DESIGN zep_bench_make_design(ZEP_BENCH_KIND kind, uint32_t atoms, uint64_t seed) {
  ZEP_BENCH_DESIGN out;
  const FX_GEN_CHAINS* recipe = nullptr;
  uint32_t chain_atoms = 0;  // of the TorvexV design's adder chains
  switch (kind) {
    case ZEP_BENCH_DEFAULT:
      out.design = std::make_unique<FX_DESIGN>();
      recipe = &default_recipe();
      break;
    case ZEP_BENCH_PRODUCT_TERM:
      out.design = std::make_unique<FX_DESIGN>();
      recipe = &product_term_recipe();
      break;
    case ZEP_BENCH_KALDO:
      out.design = design_with_catalogue("include kaldo_catalogue.fx\nfamily 51\n", "kaldo_bench.fx");
      recipe = &kaldo_recipe();
      break;
    case ZEP_BENCH_TORVEXV:
      out.design = design_with_catalogue("include torvexv_catalogue.fx\nfamily 48\n", "torvexv_bench.fx");
      recipe = &torvexv_recipe();
      chain_atoms = atoms / 10 / T_CHAIN_ATOMS * T_CHAIN_ATOMS;
      break;
  }
  FX_GEN_CHAINS_RESULT made = fx_generate_chains(*out.design, *recipe, atoms - chain_atoms, seed);
  out.changeable = std::move(made.changeable);
  out.atoms = made.atoms;
  if (chain_atoms != 0) {
    uint32_t first_id = 0;
    GNR_ATOM_NETLIST& nl = out.design->netlist();
    for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it)
      if (*it) first_id = std::max(first_id, (*it)->get_id() + 1);
    out.atoms += add_torvexv_carry_chains(*out.design, first_id, chain_atoms);
    // Every atom of a design whose adder chains are modelled carries the atom bit of it.
    for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it)
      if (*it) (*it)->set_bit(46);
  }
  return out;
}

std::vector<uint32_t> zep_bench_pick_atoms(const ZEP_BENCH_DESIGN& d, uint32_t count, uint64_t seed) {
  std::vector<uint32_t> pool = d.changeable;
  FX_GEN_RANDOM rng(seed);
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
