// Generated designs for the benchmarks: default-visitor designs (family 7), product-term designs
// (family 1), Kaldo designs (family 51), OSK designs (family 6), BDL designs (family 56), designs
// built from timing arcs (family 41), TorvexV designs (family 48), MerlokII designs (family 15),
// Prevan designs (family 30), PYM designs (family 31), Virn designs (family 14) and KDQ designs
// (family 7), each from its recipe of the design generator (fx_design/fx_generate.h),
// deterministic by seed. Long chains of blocks, local fanout of one to four loads, clock and
// reset nets of hundreds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fx_design/fx_design.h"
#include "fx_design/fx_generate.h"

enum ZEP_BENCH_KIND : uint8_t {
  ZEP_BENCH_DEFAULT,       // default-visitor blocks of family 7
  ZEP_BENCH_PRODUCT_TERM,  // macrocells, expanders and IO pins of family 1
  ZEP_BENCH_KALDO,         // LUTs, flip-flops, IO pads and buffers of family 51
  ZEP_BENCH_OSK,           // logic cells, registers, multipliers, RAM blocks and IO pins of family 6
  ZEP_BENCH_BDL,           // logic cells, registers, RAM, DSP and PLL blocks and IO pins of family 56
  ZEP_BENCH_PHYSICAL,      // logic cells, LUTs, registers and LUTRAMs of family 41, built from arcs
  ZEP_BENCH_TORVEXV,       // LUTs, registers and placed adder chains (carry skip) of family 48
  ZEP_BENCH_MERLOKII,      // the OSK design's blocks as the atoms of family 15
  ZEP_BENCH_PREVAN,        // LUT cells, combinational cells, registers and physical registers of family 30
  ZEP_BENCH_PYM,           // LUT cells, registers, IO pads and buffers of family 31
  ZEP_BENCH_VIRN,          // LUT cells, registers, IO pads and buffers of family 14
  ZEP_BENCH_KDQ,           // LUT cells, registers, IO, RAM, PLL and transceiver PLL blocks of family 7
  ZEP_BENCH_TORVEXV_IO,    // LUTs, registers, IO pads and buffers, PLLs and DSP blocks of family 48
  ZEP_BENCH_PREVAN_BLOCKS,  // IO pins, LUT cells, registers, clock controls and multipliers of family 30
  ZEP_BENCH_ZOLP,          // the family-41 design built by the Zolp class, input terms behind routing chains
  ZEP_BENCH_SOLKAR,        // LUT cells, registers, IO pads and buffers of family 42
  ZEP_BENCH_QUENDOV,       // LUT cells, registers, IO pads and buffers and single-node PLLs of family 8
};

struct ZEP_BENCH_DESIGN {
  std::unique_ptr<FX_DESIGN> design;
  // Atoms a change may touch: the blocks of the chains (not the pads and pins).
  std::vector<uint32_t> changeable;
  uint32_t atoms = 0;
};

// About `atoms` atoms, pads and pins included (a few fewer where an expander ends a chain).
ZEP_BENCH_DESIGN zep_bench_make_design(ZEP_BENCH_KIND kind, uint32_t atoms, uint64_t seed);

// `count` distinct atoms of the design's changeable list, chosen by seed.
std::vector<uint32_t> zep_bench_pick_atoms(const ZEP_BENCH_DESIGN& d, uint32_t count, uint64_t seed);

// Changes the interconnect delay of every connected input term of the atom (a new value derived
// from `salt`), as a placement move would.
void zep_bench_change_atom(FX_DESIGN& design, uint32_t atom_id, uint32_t salt);
