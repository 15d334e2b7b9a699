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
#include "db_gnr_atom/gnr_atom_facts.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "db_mzo/mzo_names.h"
#include "kvs_gumb/gumb_manager.h"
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
// (examples/kaldo_catalogue.fx): input pads (257) reached through input buffers (254), one-bit
// multipliers (252, about 2%) and RAM blocks (258, about 1%), flip-flops (243, about 35%) and LUT
// cells (242) with one to four data inputs, clock buffers (250, about 1%) and PLLs (262, about
// 1%) on the clock nets whose clock output a chain reads, and an output buffer (255) and pad
// before every chain's end.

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

constexpr int32_t K_RAM_DATA = 89, K_RAM_ADDR = 107, K_RAM_CLOCK = 33, K_RAM_OUT = 41;
constexpr int32_t K_RAM_DATA_REG = 118, K_RAM_ADDR_REG = 123, K_PRODUCT = 3;

// A one-bit RAM in operation mode 29 whose data and address registers clock 0 clocks.
void finish_kaldo_ram(GNR_ATOM_NODE* atom, bool) {
  atom->set_fact(GNR_FACT_RAM_DATA_WIDTH, 1, 0);
  atom->set_fact(GNR_FACT_RAM_FLAG, 1, 0, 29);
  atom->set_fact(GNR_FACT_RAM_IN_CLOCK, K_RAM_CLOCK, K_RAM_DATA);
  atom->set_fact(GNR_FACT_RAM_IN_CLOCK, K_RAM_CLOCK, K_RAM_ADDR);
}

// A multiplier of one bit by one bit with one product bit.
void finish_kaldo_multiplier(GNR_ATOM_NODE* atom, bool) {
  atom->set_fact(GNR_FACT_MAC_IN_WIDTH, 1, DB_DATA_A);
  atom->set_fact(GNR_FACT_MAC_IN_WIDTH, 1, DB_DATA_B);
  atom->set_fact(GNR_FACT_MAC_OUT_WIDTH, 1, K_PRODUCT);
}

constexpr int32_t K_CLOCK_IN = 69, K_CLOCK_OUT = 22, K_PLL_CLOCK = 7, K_PLL_VCO_OUT = 814, K_PLL_VCO_POINT = 194;
constexpr int32_t K_PLL = 262;

// A PLL whose clock output 22 halves its primary input clock's frequency.
void finish_kaldo_pll(GNR_ATOM_NODE* pll, bool) {
  pll->set_fact(GNR_FACT_PLL_PRIMARY_CLOCK, 0);
  pll->set_fact(GNR_FACT_PLL_INCLK_PERIOD, 10000, 0);
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS::OUTPUT& o =
      pll->get_or_create_pll_external_parameters()->get_or_create_output(K_CLOCK_OUT, 0);
  o.divide_by = 2;
  o.multiply_by = 1;
  o.duty_cycle = 50;
  o.has_phase_shift = true;
}

// The atom types of the Kaldo design's blocks (multiplier 0: none).
struct KALDO_BLOCK_TYPES {
  int32_t mult, ram, gclk, pll, ff, lut;
};

// One-bit multipliers and RAM blocks, clock buffers (about 1%) and PLLs (about 1%) on the clock
// nets, the `more` blocks, then the LUT-cell logic blocks.
std::vector<FX_GEN_BLOCK> kaldo_blocks(const KALDO_BLOCK_TYPES& t = {252, 258, 250, K_PLL, 243, 242},
                                       std::vector<FX_GEN_BLOCK> more = {}) {
  std::vector<FX_GEN_BLOCK> blocks;
  // One-bit multipliers (about 2%) and RAM blocks (about 1%).
  if (t.mult != 0) {
    blocks.push_back({t.mult, "mult", 2, false, false, 0, {{K_PRODUCT, false}}, K_PRODUCT,
                      {{DB_DATA_A, 0, FX_GEN_CHAIN}, {DB_DATA_B, 0, FX_GEN_RECENT}}, finish_kaldo_multiplier});
  }
  blocks.push_back({t.ram, "ram", 1, false, false, 0,
                    {{K_RAM_OUT, false}, {K_RAM_DATA_REG, false}, {K_RAM_ADDR_REG, false}}, K_RAM_OUT,
                    {{K_RAM_DATA, 0, FX_GEN_CHAIN}, {K_RAM_ADDR, 0, FX_GEN_RECENT}, {K_RAM_CLOCK, 0, FX_GEN_CLOCK}},
                    finish_kaldo_ram});
  blocks.push_back(
      {t.gclk, "gclk", 1, true, false, 0, {{K_CLOCK_OUT, false}}, K_CLOCK_OUT, {{K_CLOCK_IN, 0, FX_GEN_CLOCK}}});
  blocks.push_back({t.pll, "pll", 1, true, false, 0, {{K_CLOCK_OUT, false}, {K_PLL_VCO_OUT, false}}, K_CLOCK_OUT,
                    {{K_PLL_CLOCK, 0, FX_GEN_CLOCK}}, finish_kaldo_pll});
  for (FX_GEN_BLOCK& b : more) blocks.push_back(std::move(b));
  for (FX_GEN_BLOCK& b : lcell_logic_blocks(t.ff, t.lut)) blocks.push_back(std::move(b));
  return blocks;
}

const FX_GEN_CHAINS& kaldo_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      51,
      {},  // the catalogue's types
      {257, {K_PAD_OUT}, K_PAD_OUT, 0, {4}, {254, K_BUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      {257, {K_PAD_OUT}, 0, K_PAD_IN, {5}, {255, K_OBUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      kaldo_blocks(),
      35};
  return s_recipe;
}

// OSK design (family 6): IO pins (304) as pads and output pins, logic cells (0) with up to four
// data inputs, registers (1, about 35%), one-bit multipliers (299, about 3%) and one-bit RAM
// blocks (305, about 2%) clocked by the clock nets.

constexpr int32_t OSK_PAD = 7, OSK_COMB = 9, OSK_REG = 10, OSK_PIN_DATA = 19, OSK_PAD_IN = 23;
constexpr int32_t OSK_CLK = 7, OSK_CLR = 6, OSK_DATA = 19, OSK_FF = 28;
constexpr int32_t OSK_A = 12, OSK_B = 13, OSK_C = 14, OSK_D = 15, OSK_PRODUCT = 3;
constexpr int32_t OSK_RAM_CLK = 33, OSK_RAM_DATA = 81, OSK_RAM_ADDR = 107, OSK_RAM_OUT = 41;
constexpr int32_t OSK_RAM_DATA_REG = 121, OSK_RAM_ADDR_REG = 123, OSK_RAM_MEMORY = 127;

// A multiplier of one bit by one bit.
void finish_multiplier(GNR_ATOM_NODE* atom, bool) {
  atom->set_fact(GNR_FACT_MAC_IN_WIDTH, 1, OSK_A);
  atom->set_fact(GNR_FACT_MAC_IN_WIDTH, 1, OSK_B);
}

// A one-bit RAM in operation mode 3 whose data and address registers are clocked by clock 0.
void finish_osk_ram(GNR_ATOM_NODE* atom, bool) {
  atom->set_fact(GNR_FACT_RAM_DATA_WIDTH, 1, 0);
  atom->set_fact(GNR_FACT_RAM_FLAG, 1, 0, 3);
  atom->set_fact(GNR_FACT_RAM_IN_CLOCK, OSK_RAM_CLK, OSK_RAM_DATA);
  atom->set_fact(GNR_FACT_RAM_IN_CLOCK, OSK_RAM_CLK, OSK_RAM_ADDR);
}

// Register timing values (Tco, Tsu, Th, minimum clock high and low, clear and preset paths).
std::vector<FX_GEN_TIMING> register_timing(int32_t reg, int32_t base) {
  std::vector<FX_GEN_TIMING> v;
  for (int32_t id : {7, 8, 9, 15, 16, 10, 17}) v.push_back({reg, id, base++});
  return v;
}

const FX_GEN_CHAINS& osk_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      6,
      {{304, {OSK_PIN_DATA}, {OSK_PAD, OSK_COMB}, {}, GNR_KIND_PIN,
        {{GNR_ARC_IO, OSK_PAD_IN, OSK_COMB, 601, 501}, {GNR_ARC_IO, OSK_PIN_DATA, OSK_PAD, 602, 502}}, {}},
       {0, {OSK_A, OSK_B, OSK_C, OSK_D}, {OSK_COMB}, {}, GNR_KIND_LCELL,
        {{GNR_ARC_IO, OSK_A, OSK_COMB, 611, 511}, {GNR_ARC_IO, OSK_B, OSK_COMB, 612, 512},
         {GNR_ARC_IO, OSK_C, OSK_COMB, 613, 513}, {GNR_ARC_IO, OSK_D, OSK_COMB, 614, 514}},
        {}},
       {1, {OSK_CLR, OSK_CLK, OSK_DATA}, {OSK_REG}, {OSK_FF}, GNR_KIND_REGISTER,
        {{GNR_ARC_IB, OSK_CLK, OSK_FF, 621, 521}, {GNR_ARC_IB, OSK_CLR, OSK_FF, 622, 522},
         {GNR_ARC_IB, OSK_DATA, OSK_FF, 623, 523}, {GNR_ARC_BO, OSK_FF, OSK_REG, 624, 524},
         {GNR_ARC_IO, OSK_CLK, OSK_REG, 625, 525}, {GNR_ARC_IO, OSK_CLR, OSK_REG, 626, 526},
         {GNR_ARC_IO, OSK_DATA, OSK_REG, 627, 527}},
        register_timing(OSK_FF, 21)},
       {299, {OSK_A, OSK_B}, {OSK_PRODUCT}, {}, GNR_KIND_MAC_MULT,
        {{GNR_ARC_IO, OSK_A, OSK_PRODUCT, 631, 531}, {GNR_ARC_IO, OSK_B, OSK_PRODUCT, 632, 532}}, {}},
       {305, {OSK_RAM_CLK, OSK_RAM_DATA, OSK_RAM_ADDR}, {OSK_RAM_OUT, OSK_RAM_DATA_REG, OSK_RAM_ADDR_REG, OSK_RAM_MEMORY},
        {87, 88, 102}, 0,
        {{GNR_ARC_IB, OSK_RAM_DATA, 87, 641, 541}, {GNR_ARC_IB, OSK_RAM_CLK, 87, 642, 542},
         {GNR_ARC_IB, OSK_RAM_ADDR, 88, 643, 543}, {GNR_ARC_IB, OSK_RAM_CLK, 88, 644, 544},
         {GNR_ARC_BO, 87, OSK_RAM_OUT, 645, 545}, {GNR_ARC_BO, 88, OSK_RAM_OUT, 646, 546},
         {GNR_ARC_BB, 87, 102, 647, 547}, {GNR_ARC_IB, OSK_RAM_CLK, 102, 648, 548},
         {GNR_ARC_IO, OSK_RAM_DATA, OSK_RAM_DATA_REG, 649, 549}, {GNR_ARC_IO, OSK_RAM_CLK, OSK_RAM_DATA_REG, 650, 550},
         {GNR_ARC_IO, OSK_RAM_ADDR, OSK_RAM_ADDR_REG, 651, 551}, {GNR_ARC_IO, OSK_RAM_CLK, OSK_RAM_ADDR_REG, 652, 552}},
        [] {
          std::vector<FX_GEN_TIMING> v = register_timing(87, 31);
          for (int32_t reg : {88, 102}) {
            const std::vector<FX_GEN_TIMING> more = register_timing(reg, reg == 88 ? 41 : 51);
            v.insert(v.end(), more.begin(), more.end());
          }
          return v;
        }()}},
      {304, {OSK_PAD, OSK_COMB}, OSK_COMB, 0, {4}},
      {304, {OSK_PAD}, 0, OSK_PIN_DATA, {5}},
      {{299, "mult", 3, false, false, 0, {{OSK_PRODUCT, false}}, OSK_PRODUCT,
        {{OSK_A, 0, FX_GEN_CHAIN}, {OSK_B, 0, FX_GEN_RECENT}}, finish_multiplier},
       {305, "ram", 2, false, false, 0,
        {{OSK_RAM_OUT, false}, {OSK_RAM_DATA_REG, false}, {OSK_RAM_ADDR_REG, false}, {OSK_RAM_MEMORY, false}},
        OSK_RAM_OUT,
        {{OSK_RAM_DATA, 0, FX_GEN_CHAIN}, {OSK_RAM_ADDR, 0, FX_GEN_RECENT}, {OSK_RAM_CLK, 0, FX_GEN_CLOCK}},
        finish_osk_ram},
       {1, "reg", 35, false, false, 100, {{OSK_REG, true}}, OSK_REG,
        {{OSK_CLK, 0, FX_GEN_CLOCK}, {OSK_CLR, 0, FX_GEN_RESET}, {OSK_DATA, 0, FX_GEN_CHAIN}}},
       // One to four data inputs.
       {0, "lut", 0, false, false, 0, {{OSK_COMB, false}}, OSK_COMB,
        {{OSK_A, 0, FX_GEN_CHAIN}, {OSK_B, 0, FX_GEN_RECENT, 70}, {OSK_C, 0, FX_GEN_RECENT, 40},
         {OSK_D, 0, FX_GEN_RECENT, 20}}}},
      37};
  return s_recipe;
}


// MerlokII design (family 15): the OSK design's blocks with this family's atom types (IO pins
// 315, logic cells 313, registers 314, multipliers 317, RAM blocks 319) and device data, whose
// handlers build the same structures.
const FX_GEN_CHAINS& merlokii_recipe() {
  static const FX_GEN_CHAINS s_recipe = [] {
    FX_GEN_CHAINS r = osk_recipe();
    auto merlokii_type = [](int32_t osk_type) {
      switch (osk_type) {
        case 304: return 315;
        case 0: return 313;
        case 1: return 314;
        case 299: return 317;
        case 305: return 319;
        default: return osk_type;
      }
    };
    r.family = 15;
    for (FX_GEN_TYPE& t : r.types) t.type = merlokii_type(t.type);
    r.pad.type = merlokii_type(r.pad.type);
    r.pin.type = merlokii_type(r.pin.type);
    for (FX_GEN_BLOCK& b : r.blocks) b.type = merlokii_type(b.type);
    return r;
  }();
  return s_recipe;
}

// BDL design (family 56): input and output IO pins (11), logic cells (10) as LUTs of up to four
// inputs and as registers (about 30%) with clock and clear, small RAM blocks (15, about 1%) and
// DSP multipliers (13, about 1%), and PLLs (16, about 1%) on the clock nets whose clock output
// a chain reads.

constexpr int32_t BDL_PAD = 7, BDL_IN = 23, BDL_DATA = 19, BDL_COMB = 9, BDL_REG = 10, BDL_LCELL_REG = 28;
constexpr int32_t BDL_DATA_A = 12, BDL_DATA_B = 13, BDL_DATA_C = 14, BDL_DATA_D = 15, BDL_CLOCK = 7, BDL_CLEAR = 6;

// A RAM block of one data and address bit in single-port mode: its data-in and address
// registers clocked by clock 0, the memory register behind the data-in register.
void finish_bdl_ram(GNR_ATOM_NODE* ram, bool) {
  for (uint32_t flag : {4u, 8u, 11u}) ram->set_fact(GNR_FACT_RAM_FLAG, 1, 0, flag);
  for (uint32_t port : {0u, 1u}) {
    ram->set_fact(GNR_FACT_RAM_DATA_WIDTH, 1, port);
    ram->set_fact(GNR_FACT_RAM_ADDRESS_WIDTH, 1, port);
  }
}

// A multiplier of one-bit buses, nothing registered.
void finish_mult(GNR_ATOM_NODE* mult, bool) {
  for (uint32_t in : {12u, 13u}) mult->set_fact(GNR_FACT_MAC_IN_WIDTH, 1, in);
  for (uint32_t out : {3u, 106u, 107u}) mult->set_fact(GNR_FACT_MAC_OUT_WIDTH, 1, out);
}

// A PLL whose clock output 22 halves its input clock's frequency.
void finish_pll(GNR_ATOM_NODE* pll, bool) {
  pll->set_fact(GNR_FACT_PLL_PRIMARY_CLOCK, 0);
  pll->set_fact(GNR_FACT_PLL_INCLK_PERIOD, 10000, 0);
  GNR_ATOM_PLL_EXTERNAL_PARAMETERS::OUTPUT& o = pll->get_or_create_pll_external_parameters()->get_or_create_output(22, 0);
  o.divide_by = 2;
  o.multiply_by = 1;
  o.duty_cycle = 50;
  o.has_phase_shift = true;
}

std::vector<FX_GEN_TIMING> bdl_register_timing(int32_t buried, int32_t base) {
  std::vector<FX_GEN_TIMING> t;
  int32_t k = 0;
  for (int32_t id : {7, 8, 9, 15, 16, 24, 10, 17}) t.push_back({buried, id, base + k++});
  return t;
}

const FX_GEN_CHAINS& bdl_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      56,
      {{11, {BDL_DATA, BDL_IN}, {BDL_PAD, BDL_COMB}, {}, GNR_KIND_PIN,
        {{GNR_ARC_IO, BDL_IN, BDL_COMB, 501, 401}, {GNR_ARC_IO, BDL_DATA, BDL_PAD, 502, 402}}, {}},
       {10, {BDL_DATA_A, BDL_DATA_B, BDL_DATA_C, BDL_DATA_D, BDL_CLOCK, BDL_CLEAR}, {BDL_COMB, BDL_REG}, {BDL_LCELL_REG},
        GNR_KIND_LCELL,
        {{GNR_ARC_IO, BDL_DATA_A, BDL_COMB, 511, 411}, {GNR_ARC_IO, BDL_DATA_B, BDL_COMB, 512, 412},
         {GNR_ARC_IO, BDL_DATA_C, BDL_COMB, 513, 413}, {GNR_ARC_IO, BDL_DATA_D, BDL_COMB, 514, 414},
         {GNR_ARC_IB, BDL_DATA_A, BDL_LCELL_REG, 515, 415}, {GNR_ARC_IB, BDL_DATA_B, BDL_LCELL_REG, 516, 416},
         {GNR_ARC_IB, BDL_CLOCK, BDL_LCELL_REG, 517, 417}, {GNR_ARC_IB, BDL_CLEAR, BDL_LCELL_REG, 518, 418},
         {GNR_ARC_BO, BDL_LCELL_REG, BDL_COMB, 519, 419}, {GNR_ARC_BO, BDL_LCELL_REG, BDL_REG, 520, 420},
         {GNR_ARC_BB, BDL_LCELL_REG, BDL_LCELL_REG, 521, 421}},
        bdl_register_timing(BDL_LCELL_REG, 901)},
       {15, {81, 88, 107, 33}, {41, 121, 123, 127}, {87, 88, 102}, 0,
        {{GNR_ARC_IB, 81, 87, 531, 431}, {GNR_ARC_IB, 107, 88, 532, 432}, {GNR_ARC_IB, 33, 87, 533, 433},
         {GNR_ARC_IB, 33, 88, 534, 434}, {GNR_ARC_IB, 33, 102, 535, 435}, {GNR_ARC_BB, 87, 102, 536, 436},
         {GNR_ARC_BO, 88, 41, 537, 437}, {GNR_ARC_BO, 87, 41, 538, 438}},
        [] {
          std::vector<FX_GEN_TIMING> t = bdl_register_timing(87, 911);
          for (int32_t b : {88, 102})
            for (const FX_GEN_TIMING& v : bdl_register_timing(b, 911 + 10 * (b - 87))) t.push_back(v);
          return t;
        }()},
       {13, {12, 13, 169, 170}, {3, 106, 107}, {}, GNR_KIND_MAC_MULT,
        {{GNR_ARC_IO, 12, 3, 541, 441}, {GNR_ARC_IO, 13, 3, 542, 442}, {GNR_ARC_IO, 169, 3, 543, 443},
         {GNR_ARC_IO, 170, 3, 544, 444}, {GNR_ARC_IO, 12, 106, 545, 445}, {GNR_ARC_IO, 13, 107, 546, 446}},
        {}},
       {16, {7}, {22}, {}, GNR_KIND_PLL, {{GNR_ARC_IO, 7, 22, 551, 451}}, {}}},
      {11, {BDL_PAD, BDL_COMB}, BDL_COMB, 0, {4}},
      {11, {BDL_PAD}, 0, BDL_DATA, {5}},
      {{15, "ram", 1, true, false, 100, {{41, false}, {121, false}, {123, false}, {127, false}}, 41,
        {{81, 0, FX_GEN_CHAIN}, {107, 0, FX_GEN_RECENT}, {33, 0, FX_GEN_CLOCK}}, finish_bdl_ram},
       {13, "mult", 1, true, false, 0, {{3, false}, {106, false}, {107, false}}, 3,
        {{12, 0, FX_GEN_CHAIN}, {13, 0, FX_GEN_RECENT}, {169, 0, FX_GEN_RECENT}, {170, 0, FX_GEN_RECENT}}, finish_mult},
       {16, "pll", 1, true, false, 0, {{22, false}}, 22, {{7, 0, FX_GEN_CLOCK}}, finish_pll},
       {10, "reg", 30, false, false, 100, {{BDL_REG, true}}, BDL_REG,
        {{BDL_DATA_A, 0, FX_GEN_CHAIN}, {BDL_DATA_B, 0, FX_GEN_RECENT, 50}, {BDL_CLOCK, 0, FX_GEN_CLOCK},
         {BDL_CLEAR, 0, FX_GEN_RESET}},
        {}},
       {10, "lut", 0, false, false, 0, {{BDL_COMB, false}}, BDL_COMB,
        {{BDL_DATA_A, 0, FX_GEN_CHAIN}, {BDL_DATA_B, 0, FX_GEN_RECENT, 70}, {BDL_DATA_C, 0, FX_GEN_RECENT, 40},
         {BDL_DATA_D, 0, FX_GEN_RECENT, 20}},
        {}}},
      32};
  return s_recipe;
}

// What the BDL device data say beyond rows: the logic cell's register output depends on the
// LUT inputs that feed its register.
void finish_bdl_design(FX_DESIGN& design) {
  GNR_ATOM_TYPE_INFO* lcell = design.netlist().get_or_create_type(10);
  for (int32_t in : {BDL_DATA_A, BDL_DATA_B, BDL_DATA_C, BDL_DATA_D}) lcell->set_term_dependency(in, BDL_REG, true);
}

// Prevan design (family 30, on the example catalogue): timing start points (359) drive chains of
// LUT cells (326, cell record 4: no latch) of one to four inputs, combinational cells (327),
// registers (328) and physical registers (331, timed through the mapper's logical register),
// each chain ending in a combinational cell marked as a pin. The Prevan timing models have no
// rows for generated atoms: their delays are the models' absent value.
void finish_prevan_lut(GNR_ATOM_NODE* atom, bool) {
  GNR_ATOM_PARAM id;
  id.kind = GNR_PARAM_INT;
  id.id = 191;
  id.value = 4;
  atom->set_param(id);
}

const FX_GEN_CHAINS& prevan_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      30,
      {},  // the catalogue's types
      {359, {3}, 3, 0, {4}},
      {327, {9}, 0, 12, {5}},
      {{328, "ff", 25, false, false, 100, {{10, true}}, 10,
        {{5, 0, FX_GEN_CHAIN}, {DB_CLOCK, 0, FX_GEN_CLOCK}, {DB_CLEAR, 0, FX_GEN_RESET}}},
       {331, "pff", 10, false, false, 100, {{10, true}}, 10,
        {{5, 0, FX_GEN_CHAIN}, {DB_CLOCK, 0, FX_GEN_CLOCK}, {DB_CLEAR, 0, FX_GEN_RESET}}},
       {327, "comb", 15, false, false, 0, {{9, false}}, 9, {{12, 0, FX_GEN_CHAIN}, {13, 0, FX_GEN_RECENT, 50}}},
       {326, "lut", 0, false, false, 0, {{9, false}}, 9,
        {{12, 0, FX_GEN_CHAIN}, {13, 0, FX_GEN_RECENT, 70}, {14, 0, FX_GEN_RECENT, 40}, {15, 0, FX_GEN_RECENT, 20}},
        finish_prevan_lut}},
      35};
  return s_recipe;
}

// Prevan design of blocks (family 30, on the example catalogue): input IO pins (333, combinational
// input 9) drive the chains, output pins (333) end them on their data input 19; one-bit
// multipliers (335, about 2%), clock controls (343, about 1%) on the clock nets whose clock
// output a chain reads, registers (328, about 35%) and LUT cells (326) of one to four inputs.
// A part with its temperature range gives the pins and clock controls their jitter.
constexpr int32_t PV_PAD = 7, PV_COMB = 9, PV_PIN_DATA = 19, PV_PRODUCT = 3, PV_CC_IN = 69, PV_CC_OUT = 22;

void finish_prevan_multiplier(GNR_ATOM_NODE* atom, bool) {
  atom->set_fact(GNR_FACT_MAC_IN_WIDTH, 1, DB_DATA_A);
  atom->set_fact(GNR_FACT_MAC_IN_WIDTH, 1, DB_DATA_B);
}

const FX_GEN_CHAINS& prevan_blocks_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      30,
      {},  // the catalogue's types
      {333, {PV_PAD, PV_COMB}, PV_COMB, 0, {4}},
      {333, {PV_PAD}, 0, PV_PIN_DATA, {5}},
      {{335, "mult", 2, false, false, 0, {{PV_PRODUCT, false}}, PV_PRODUCT,
        {{DB_DATA_A, 0, FX_GEN_CHAIN}, {DB_DATA_B, 0, FX_GEN_RECENT}}, finish_prevan_multiplier},
       {343, "cc", 1, true, false, 0, {{PV_CC_OUT, false}}, PV_CC_OUT, {{PV_CC_IN, 0, FX_GEN_CLOCK}}},
       {328, "ff", 35, false, false, 100, {{10, true}}, 10,
        {{5, 0, FX_GEN_CHAIN}, {DB_CLOCK, 0, FX_GEN_CLOCK}, {DB_CLEAR, 0, FX_GEN_RESET}}},
       {326, "lut", 0, false, false, 0, {{9, false}}, 9,
        {{12, 0, FX_GEN_CHAIN}, {13, 0, FX_GEN_RECENT, 70}, {14, 0, FX_GEN_RECENT, 40}, {15, 0, FX_GEN_RECENT, 20}},
        finish_prevan_lut}},
      35};
  return s_recipe;
}

// PYM design (family 31, on the example catalogue): input pads (36) reached through input buffers
// (34), one-bit RAM blocks (32, about 1%), clock buffers (27, about 1%) and PLLs (106, about 1%)
// on the clock nets, registers (33) and LUT cells (38) as in the Kaldo design, and an output
// buffer (35) and pad before every chain's end. No atom has a per-atom timing model: the PYM
// visitor builds them through the Kaldo handlers on the device database (the PLLs' compensation
// delays in their device timing models, as in the Kaldo design).
constexpr int32_t PYM_PLL = 106;

const FX_GEN_CHAINS& pym_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      31,
      {},  // the catalogue's types
      {36, {K_PAD_OUT}, K_PAD_OUT, 0, {4}, {34, K_BUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      {36, {K_PAD_OUT}, 0, K_PAD_IN, {5}, {35, K_OBUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      kaldo_blocks({0, 32, 27, PYM_PLL, 33, 38}),
      35};
  return s_recipe;
}

// Virn design (family 14, on the example catalogue): input pads (287) reached through input
// buffers (284), registers (3) and LUT cells (2) as in the Kaldo design, and an output buffer
// (285) and pad before every chain's end.
const FX_GEN_CHAINS& virn_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      14,
      {},  // the catalogue's types
      {287, {K_PAD_OUT}, K_PAD_OUT, 0, {4}, {284, K_BUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      {287, {K_PAD_OUT}, 0, K_PAD_IN, {5}, {285, K_OBUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      lcell_logic_blocks(3, 2),
      35};
  return s_recipe;
}

// KDQ design (family 7, on the example catalogue): the Kaldo design's blocks as their KDQ types
// (input pads 177 reached through input buffers 174, RAM blocks 185, clock buffers 159 and PLLs
// 184 on the clock nets, flip-flops 153 and LUT cells 152), transceiver PLLs (168, about 1%) on
// the clock nets, whose clock tree is accepted (PFD feedback select 1) so that the clock output
// is timed from the primary input (m 20, n 2), and an output buffer (175) and pad before every
// chain's end.
constexpr int32_t KDQ_PLL = 184, KDQ_HSSI_PLL = 168;

void finish_kdq_hssi_pll(GNR_ATOM_NODE* pll, bool) {
  pll->set_fact(GNR_FACT_PLL_PRIMARY_CLOCK, 0);
  GNR_ATOM_PLL_INTERNAL_PARAMETERS* loop = pll->get_or_create_pll_internal_parameters();
  loop->set_m(20);
  loop->set_n(2);
  GNR_ATOM_PARAM feedback;
  feedback.kind = GNR_PARAM_ENUM;
  feedback.id = 123;
  feedback.value = 1;
  pll->set_param(feedback);
}

std::vector<FX_GEN_BLOCK> kdq_blocks() {
  return kaldo_blocks({0, 185, 159, KDQ_PLL, 153, 152},
                      {{KDQ_HSSI_PLL, "hssi_pll", 1, true, false, 0, {{K_CLOCK_OUT, false}}, K_CLOCK_OUT,
                        {{K_PLL_CLOCK, 0, FX_GEN_CLOCK}}, finish_kdq_hssi_pll}});
}

const FX_GEN_CHAINS& kdq_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      7,
      {},  // the catalogue's types
      {177, {K_PAD_OUT}, K_PAD_OUT, 0, {4}, {174, K_BUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      {177, {K_PAD_OUT}, 0, K_PAD_IN, {5}, {175, K_OBUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      kdq_blocks(),
      35};
  return s_recipe;
}

// Solkar design (family 42, on the example catalogue): the Virn design's shape in the Solkar
// group's pads (136), input buffers (134), output buffers (135) and registers (133), with the
// KDQ LUT cells (152).
const FX_GEN_CHAINS& solkar_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      42,
      {},  // the catalogue's types
      {136, {K_PAD_OUT}, K_PAD_OUT, 0, {4}, {134, K_BUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      {136, {K_PAD_OUT}, 0, K_PAD_IN, {5}, {135, K_OBUF_IN, K_BUF_OUT}, finish_kaldo_pad},
      lcell_logic_blocks(133, 152),
      35};
  return s_recipe;
}

// ---------------------------------------------------------------------------------------------
// Design built from timing arcs (family 41): IO pads (428) behind input buffers (429) for data,
// clocks and resets, built by the family's IO handlers from the buffers' own delays,
// registers (435, about 30%: setup of the data and the clear into the clock, clock to output),
// LUTRAMs (434, about 5%: a register with its setup and clock-to-output arcs, and a false address
// arc that is cut), LUTs (433) and logic cells (432) with two data inputs each, virtual output
// pins (426). Every clock pad's buffer drives a PLL (707) whose output clocks the registers; its
// arcs run from the reference input through the VCO to the output, with a feedback path whose
// delay compensates the reference edge. The arcs are the timing manager's, one list per atom type.

constexpr int32_t VPIN_IN = 427, VPIN_OUT = 426, LCELL = 432, LUT = 433, LUTRAM = 434, FF = 435;
constexpr int32_t IO_PAD = 428, IBUF = 429, PAD_OUT = 116, PAD_IN = 12, IBUF_IN = 10, IBUF_OUT = 114;
constexpr int32_t DATA3 = 3, DATA4 = 4, COMB = 9, FF_CLR = 6, FF_CLK = 7, FF_D = 12, FF_Q = 10;
constexpr int32_t RAM_CLK = 33, RAM_ADDR = 107, RAM_D = 108, RAM_Q = 42, PIN_IN_DATA = 12;
constexpr int32_t PLL = 707, PLL_REF = 3154, PLL_OUT = 9;

const FX_GEN_CHAINS& physical_recipe() {
  static const FX_GEN_CHAINS s_recipe = [] {
    FX_GEN_CHAINS r = {
      41,
      {{VPIN_IN, {}, {COMB}, {}, 0, {}, {}},
       {IO_PAD, {PAD_IN}, {PAD_OUT}, {}, 0, {}, {}},
       {IBUF, {IBUF_IN}, {IBUF_OUT}, {}, GNR_KIND_INPUT_BUFFER, {{GNR_ARC_IO, IBUF_IN, IBUF_OUT, 141, 131}}, {}},
       {VPIN_OUT, {PIN_IN_DATA}, {COMB}, {}, 0, {}, {}},
       {LCELL, {2, DATA3, DATA4}, {0, 8, COMB}, {}, GNR_KIND_LCELL, {}, {}},
       {LUT, {DATA3, DATA4}, {COMB}, {}, 0, {}, {}},
       {LUTRAM, {RAM_CLK, RAM_ADDR, RAM_D}, {RAM_Q}, {}, 0, {}, {}},
       {FF, {FF_CLR, FF_CLK, FF_D}, {FF_Q}, {}, GNR_KIND_REGISTER, {}, {}},
       {PLL, {PLL_REF}, {PLL_OUT}, {}, 0, {}, {}}},
      {IO_PAD, {PAD_OUT}, PAD_OUT, 0, {4}, {IBUF, IBUF_IN, IBUF_OUT}, finish_kaldo_pad},
      {VPIN_OUT, {COMB}, 0, PIN_IN_DATA, {41}},
      {{FF, "reg", 30, false, false, 100, {{FF_Q, true}}, FF_Q,
        {{FF_CLK, 0, FX_GEN_CLOCK}, {FF_CLR, 0, FX_GEN_RESET}, {FF_D, 0, FX_GEN_CHAIN}}},
       {LUTRAM, "ram", 5, false, false, 100, {{RAM_Q, true}}, RAM_Q,
        {{RAM_CLK, 0, FX_GEN_CLOCK}, {RAM_D, 0, FX_GEN_CHAIN}, {RAM_ADDR, 0, FX_GEN_RECENT}}},
       {LUT, "lut", 20, false, false, 0, {{COMB, false}}, COMB, {{DATA3, 0, FX_GEN_CHAIN}, {DATA4, 0, FX_GEN_RECENT}}},
       {LCELL, "lc", 0, false, false, 0, {{COMB, false}}, COMB, {{DATA3, 0, FX_GEN_CHAIN}, {DATA4, 0, FX_GEN_RECENT}}}},
      35};
    r.clock_pll = {PLL, PLL_REF, PLL_OUT};
    return r;
  }();
  return s_recipe;
}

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

// TorvexV block design (family 48), with the same catalogue: IO pads (187) behind input and
// output buffers (188, 189), registers and LUT cells as in the TorvexV design, single-node PLLs
// (424, about 1%) that take a clock net and drive the chain, DSP blocks (192, about 2%) with
// two unregistered data inputs, the chain and a recent block, into their result output, and
// one-bit RAM blocks (230, about 1%) with registered data and address on a clock net.

constexpr int32_t T_IO_PAD = 187, T_IBUF = 188, T_OBUF = 189, T_PAD_OUT = 116, T_PAD_IN = 117;
constexpr int32_t T_IBUF_IN = 10, T_OBUF_IN = 9, T_BUF_OUT = 114;
constexpr int32_t T_PLL = 424, T_PLL_REF = 3154, T_PLL_OUT = 4538;
constexpr int32_t T_MAC = 192, T_MAC_A = 406, T_MAC_B = 407, T_MAC_RESULT = 363;
constexpr int32_t T_RAM = 230;

void set_parameter(GNR_ATOM_NODE* atom, GNR_ATOM_PARAM_KIND kind, uint32_t id, int32_t value) {
  GNR_ATOM_PARAM p;
  p.kind = kind;
  p.id = id;
  p.value = value;
  atom->set_param(p);
}

// Input period 2000 ps, output period 3000 ps, phase 500 ps, duty cycle 50%.
void finish_torvexv_pll(GNR_ATOM_NODE* pll, bool) {
  set_parameter(pll, GNR_PARAM_TIME, 8, 2000);
  set_parameter(pll, GNR_PARAM_TIME, 5, 3000);
  set_parameter(pll, GNR_PARAM_TIME, 7, 500);
  set_parameter(pll, GNR_PARAM_INT, 342, 50);
}

// Every input group and the output unregistered (clock parameters 0), sub-location 0.
void finish_torvexv_mac(GNR_ATOM_NODE* mac, bool) {
  for (uint32_t id : {149, 160, 155, 153, 166, 154, 148, 162, 151, 161, 158, 157, 167, 131})
    set_parameter(mac, GNR_PARAM_ENUM, id, 0);
  set_parameter(mac, GNR_PARAM_UINT, 324, 0);
  set_parameter(mac, GNR_PARAM_BOOL, 465, 0);
}

// The single-node PLLs (about 1%), which take a clock net and drive the chain.
FX_GEN_BLOCK single_node_pll_block() {
  return {T_PLL, "pll", 1, true, false, 0, {{T_PLL_OUT, false}}, T_PLL_OUT, {{T_PLL_REF, 0, FX_GEN_CLOCK}},
          finish_torvexv_pll};
}

std::vector<FX_GEN_BLOCK> torvexv_io_blocks() {
  std::vector<FX_GEN_BLOCK> blocks = {
      single_node_pll_block(),
      {T_MAC, "mac", 2, true, false, 0, {{T_MAC_RESULT, false}}, T_MAC_RESULT,
       {{T_MAC_A, 0, FX_GEN_CHAIN}, {T_MAC_B, 0, FX_GEN_RECENT}}, finish_torvexv_mac},
      // One-bit RAM blocks (about 1%) as in the Kaldo design.
      {T_RAM, "ram", 1, false, false, 0, {{K_RAM_OUT, false}, {K_RAM_DATA_REG, false}, {K_RAM_ADDR_REG, false}},
       K_RAM_OUT, {{K_RAM_DATA, 0, FX_GEN_CHAIN}, {K_RAM_ADDR, 0, FX_GEN_RECENT}, {K_RAM_CLOCK, 0, FX_GEN_CLOCK}},
       finish_kaldo_ram}};
  for (FX_GEN_BLOCK& b : lcell_logic_blocks(191, 190)) blocks.push_back(std::move(b));
  return blocks;
}

const FX_GEN_CHAINS& torvexv_io_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      48,
      {},  // the catalogue's types
      {T_IO_PAD, {T_PAD_OUT}, T_PAD_OUT, 0, {4}, {T_IBUF, T_IBUF_IN, T_BUF_OUT}, finish_kaldo_pad},
      {T_IO_PAD, {T_PAD_OUT}, 0, T_PAD_IN, {5}, {T_OBUF, T_OBUF_IN, T_BUF_OUT}, finish_kaldo_pad},
      torvexv_io_blocks(),
      35};
  return s_recipe;
}

// QuendoV design (family 8), with the device catalogue of the shipped example
// (examples/quendov_catalogue.fx): the QuendoV IO pads (370) behind its input and output buffers
// (371, 372), its registers (377) and LUT cells (376) as in the TorvexV design, and the
// single-node PLLs of the TorvexV block design (type 424, built by the QuendoV class's body), and
// QuendoV DSP blocks (379, about 2%) whose result 363 is registered on clock index 0 (output clock
// 1, mode 3) from data inputs 406 and 407.

constexpr int32_t Q_MAC = 379, Q_MAC_CLOCK = 7;

void finish_quendov_mac(GNR_ATOM_NODE* mac, bool) {
  for (uint32_t id : {149, 160, 155, 153, 166, 190, 154, 148, 162, 151, 161, 158})
    set_parameter(mac, GNR_PARAM_ENUM, id, 0);
  set_parameter(mac, GNR_PARAM_ENUM, 167, 1);
  set_parameter(mac, GNR_PARAM_ENUM, 131, 3);
  set_parameter(mac, GNR_PARAM_UINT, 324, 0);
  set_parameter(mac, GNR_PARAM_BOOL, 465, 0);
}

std::vector<FX_GEN_BLOCK> quendov_blocks() {
  std::vector<FX_GEN_BLOCK> blocks = {
      single_node_pll_block(),
      {Q_MAC, "mac", 2, true, false, 0, {{T_MAC_RESULT, false}}, T_MAC_RESULT,
       {{T_MAC_A, 0, FX_GEN_CHAIN}, {T_MAC_B, 0, FX_GEN_RECENT}, {Q_MAC_CLOCK, 0, FX_GEN_CLOCK}}, finish_quendov_mac}};
  for (FX_GEN_BLOCK& b : lcell_logic_blocks(377, 376)) blocks.push_back(std::move(b));
  return blocks;
}

const FX_GEN_CHAINS& quendov_recipe() {
  static const FX_GEN_CHAINS s_recipe = {
      8,
      {},  // the catalogue's types
      {370, {T_PAD_OUT}, T_PAD_OUT, 0, {4}, {371, T_IBUF_IN, T_BUF_OUT}, finish_kaldo_pad},
      {370, {T_PAD_OUT}, 0, T_PAD_IN, {5}, {372, T_OBUF_IN, T_BUF_OUT}, finish_kaldo_pad},
      quendov_blocks(),
      35};
  return s_recipe;
}

// A port of an atom's own arc: direction (0 in, 1 out), type, and its local and top-level id.
GUMB_PHYSICAL_TIMING_PORT arc_port(uint32_t direction, int16_t type, uint32_t id) {
  GUMB_PHYSICAL_TIMING_PORT p;
  p.direction = direction;
  p.type = type;
  p.local_port_id = id;
  p.has_top_level_port = true;
  p.top_level_port_id = id;
  return p;
}

// A named buried port of an atom's own arc (no top-level port): its type and local id.
GUMB_PHYSICAL_TIMING_PORT buried_port(int16_t type, uint32_t id, const char* name) {
  GUMB_PHYSICAL_TIMING_PORT p;
  p.direction = 2;
  p.type = type;
  p.local_port_id = id;
  p.name = name;
  return p;
}

// An arc with the values (picoseconds) first + 0 .. first + 3 for the minimum group and
// first + 100 .. first + 103 for the maximum group.
GUMB_PHYSICAL_TIMING_EDGE_ARC arc(GUMB_PHYSICAL_TIMING_PORT src, GUMB_PHYSICAL_TIMING_PORT dst, uint32_t type,
                                  int32_t first, const char* keeper = "") {
  GUMB_PHYSICAL_TIMING_EDGE_ARC a;
  a.src = src;
  a.dst = dst;
  a.arc_type = type;
  a.name = keeper;
  for (int k = 0; k < 4; ++k) {
    a.delays[k] = static_cast<float>((first + k) * 1e-12);
    a.delays[4 + k] = static_cast<float>((first + 100 + k) * 1e-12);
  }
  return a;
}

// The timing manager's arcs of the atom types, the atoms it supports, and the virtual pins'
// direction flags (input 4, output 8).
void finish_physical(FX_DESIGN& design) {
  GUMB_MANAGER& tm = design.timing_manager();
  for (int32_t type : {LCELL, LUT}) {
    tm.add_physical_timing_edge_arc_for_type(type, arc(arc_port(0, DATA3, 1), arc_port(1, COMB, 3), 3, 101));
    tm.add_physical_timing_edge_arc_for_type(type, arc(arc_port(0, DATA4, 2), arc_port(1, COMB, 3), 3, 111));
  }
  tm.add_physical_timing_edge_arc_for_type(FF, arc(arc_port(0, FF_D, 1), arc_port(0, FF_CLK, 2), 0, 121, "q"));
  tm.add_physical_timing_edge_arc_for_type(FF, arc(arc_port(0, FF_CLR, 3), arc_port(0, FF_CLK, 2), 6, 131, "q"));
  tm.add_physical_timing_edge_arc_for_type(FF, arc(arc_port(0, FF_CLK, 2), arc_port(1, FF_Q, 4), 2, 141, "q"));
  tm.add_physical_timing_edge_arc_for_type(LUTRAM, arc(arc_port(0, RAM_D, 1), arc_port(0, RAM_CLK, 2), 0, 151, "ram_q"));
  tm.add_physical_timing_edge_arc_for_type(LUTRAM, arc(arc_port(0, RAM_CLK, 2), arc_port(1, RAM_Q, 3), 2, 161, "ram_q"));
  tm.add_physical_timing_edge_arc_for_type(LUTRAM, arc(arc_port(0, RAM_ADDR, 4), arc_port(1, RAM_Q, 3), 3, 171));
  // The PLL: reference input, VCO reference and phase point, the feedback path (two steps into the
  // VCO's feedback point, whose sum is the compensation), the feedback clock output into that
  // point, and the clock output.
  const GUMB_PHYSICAL_TIMING_PORT vco_refclk = buried_port(1, 2, "vco_refclk"), vcoph = buried_port(2, 3, "vcoph_0");
  const GUMB_PHYSICAL_TIMING_PORT fb_a = buried_port(3, 4, "fb_a"), vco_fbclk = buried_port(4, 5, "vco_fbclk");
  tm.add_physical_timing_edge_arc_for_type(PLL, arc(arc_port(0, PLL_REF, 1), vco_refclk, 3, 1));
  tm.add_physical_timing_edge_arc_for_type(PLL, arc(vco_refclk, vcoph, 3, 3));
  tm.add_physical_timing_edge_arc_for_type(PLL, arc(vcoph, fb_a, 3, 15));
  tm.add_physical_timing_edge_arc_for_type(PLL, arc(fb_a, vco_fbclk, 3, 8));
  tm.add_physical_timing_edge_arc_for_type(PLL, arc(buried_port(5, 6, "fb_clkout"), vco_fbclk, 3, 5));
  GUMB_PHYSICAL_TIMING_PORT pll_out = arc_port(1, PLL_OUT, 7);
  pll_out.top_level_port_id = 2;
  tm.add_physical_timing_edge_arc_for_type(PLL, arc(vcoph, pll_out, 3, 7));
  GNR_ATOM_NETLIST& nl = design.netlist();
  for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++it) {
    GNR_ATOM_NODE* a = *it;
    const int32_t type = static_cast<int32_t>(a->get_atom_type());
    if (type == VPIN_IN || type == VPIN_OUT) {
      a->get_instance_name()->set_flag(type == VPIN_IN ? 4 : 8);
    } else if (type != IO_PAD && type != IBUF) {
      tm.set_bcm_flow_supported(a->get_id(), true);
    }
  }
  // The virtual pins' node rates need the new device database.
  design.set_new_vke_support(true);
}


// About `atoms` atoms of adder chains, with ids from first_id on.
uint32_t add_torvexv_carry_chains(FX_DESIGN& design, uint32_t first_id, uint32_t atoms) {
  carry_chain::add_device(design);
  const uint32_t chains = atoms / T_CHAIN_ATOMS;
  for (uint32_t c = 0; c < chains; ++c) {
    carry_chain::CHAIN_SHAPE shape;
    shape.adders = T_CHAIN_ADDERS;
    shape.data_inputs = 1;
    shape.first_atom_id = first_id + c * T_CHAIN_ATOMS;
    shape.x_quad = static_cast<int32_t>(c);
    shape.location_base = carry_chain::LOCATION_BASE + c * T_CHAIN_ADDERS;
    shape.path = "top|cc" + std::to_string(c);
    carry_chain::add_chain(design, shape);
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

// What the Kaldo device data say beyond rows: each PLL's (of `pll_type`) compensation delay from
// its VCO point to its clock output, in its device timing model.
void finish_kaldo_design(FX_DESIGN& design, int32_t pll_type = K_PLL) {
  const int32_t selector = LQR_TIMING_NODE::get_lqr_enum_for_index(0);
  for (auto it = design.netlist().begin_node_list(); it != design.netlist().end_node_list(); ++it) {
    if (static_cast<int32_t>((*it)->get_atom_type()) != pll_type) continue;
    LQR_TIMING_NODE* model = design.timing_manager().get_or_create_timing_model((*it)->get_id());
    model->set_arc_delay(LQR_TIMING_NODE::BURIED_TO_OUTPUT, K_PLL_VCO_POINT, K_CLOCK_OUT, selector,
                         LQR_TIMING_NODE::LQR_MAX_CORNER, 1300);
    model->set_arc_delay(LQR_TIMING_NODE::BURIED_TO_OUTPUT, K_PLL_VCO_POINT, K_CLOCK_OUT, selector,
                         LQR_TIMING_NODE::LQR_MIN_CORNER, 1200);
  }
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
    case ZEP_BENCH_OSK:
      out.design = std::make_unique<FX_DESIGN>();
      recipe = &osk_recipe();
      break;
    case ZEP_BENCH_BDL:
      out.design = std::make_unique<FX_DESIGN>();
      recipe = &bdl_recipe();
      break;
    case ZEP_BENCH_TORVEXV:
      out.design = design_with_catalogue("include torvexv_catalogue.fx\nfamily 48\n", "torvexv_bench.fx");
      recipe = &torvexv_recipe();
      chain_atoms = atoms / 10 / T_CHAIN_ATOMS * T_CHAIN_ATOMS;
      break;
    case ZEP_BENCH_PHYSICAL:
    case ZEP_BENCH_ZOLP:
      out.design = std::make_unique<FX_DESIGN>();
      recipe = &physical_recipe();
      break;
    case ZEP_BENCH_MERLOKII:
      out.design = std::make_unique<FX_DESIGN>();
      recipe = &merlokii_recipe();
      break;
    case ZEP_BENCH_PREVAN:
      out.design = design_with_catalogue("include prevan_catalogue.fx\nfamily 30\nkz 4 1\n", "prevan_bench.fx");
      recipe = &prevan_recipe();
      break;
    case ZEP_BENCH_PYM:
      out.design = design_with_catalogue("include pym_catalogue.fx\nfamily 31\n", "pym_bench.fx");
      recipe = &pym_recipe();
      break;
    case ZEP_BENCH_VIRN:
      out.design = design_with_catalogue("include virn_catalogue.fx\nfamily 14\n", "virn_bench.fx");
      recipe = &virn_recipe();
      break;
    case ZEP_BENCH_KDQ:
      out.design = design_with_catalogue("include kdq_catalogue.fx\nfamily 7\n", "kdq_bench.fx");
      recipe = &kdq_recipe();
      break;
    case ZEP_BENCH_TORVEXV_IO:
      out.design = design_with_catalogue(
          "include torvexv_catalogue.fx\nfamily 48\nnew_vke 1\ndevice int 50 17\ndevice location 17\n",
          "torvexv_io_bench.fx");
      recipe = &torvexv_io_recipe();
      break;
    case ZEP_BENCH_PREVAN_BLOCKS:
      out.design = design_with_catalogue(
          "include prevan_catalogue.fx\nfamily 30\nkz 4 1\npart 100 family 30\njunction 0 85\ntemperature 30 2 0 85\n",
          "prevan_blocks_bench.fx");
      recipe = &prevan_blocks_recipe();
      break;
    case ZEP_BENCH_SOLKAR:
      out.design = design_with_catalogue("include solkar_catalogue.fx\nfamily 42\n", "solkar_bench.fx");
      recipe = &solkar_recipe();
      break;
    case ZEP_BENCH_QUENDOV:
      out.design = design_with_catalogue(
          "include quendov_catalogue.fx\nfamily 8\nnew_vke 1\ndevice int 50 17\ndevice location 17\n",
          "quendov_bench.fx");
      recipe = &quendov_recipe();
      break;
  }
  FX_GEN_CHAINS_RESULT made = fx_generate_chains(*out.design, *recipe, atoms - chain_atoms, seed);
  if (kind == ZEP_BENCH_BDL) finish_bdl_design(*out.design);
  if (kind == ZEP_BENCH_PHYSICAL || kind == ZEP_BENCH_ZOLP) finish_physical(*out.design);
  // The Zolp class reaches every input term through its chain of routing-element nodes (here the
  // term's own hop: the design places no routing elements).
  if (kind == ZEP_BENCH_ZOLP) out.design->set_flag("re_fanin_chains", true);
  if (kind == ZEP_BENCH_KALDO) finish_kaldo_design(*out.design);
  if (kind == ZEP_BENCH_KDQ) finish_kaldo_design(*out.design, KDQ_PLL);
  if (kind == ZEP_BENCH_PYM) finish_kaldo_design(*out.design, PYM_PLL);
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
