// Generated designs for the benchmarks: default-visitor designs (family 7) and product-term
// designs (family 1), built through the atom netlist's builder calls and deterministic by seed.
// Long chains of blocks, local fanout of one to four loads, clock and reset nets of hundreds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fx_design/fx_design.h"

enum ZEP_BENCH_KIND : uint8_t {
  ZEP_BENCH_DEFAULT,       // default-visitor blocks of family 7
  ZEP_BENCH_PRODUCT_TERM,  // macrocells, expanders and IO pins of family 1
};

struct ZEP_BENCH_DESIGN {
  std::unique_ptr<FX_DESIGN> design;
  // Atoms a change may touch: the blocks of the chains (not the pads and pins).
  std::vector<uint32_t> changeable;
  uint32_t atoms = 0;
};

// About `atoms` atoms, pads and pins included (a few fewer where an expander ends a chain).
ZEP_BENCH_DESIGN zep_bench_make_design(ZEP_BENCH_KIND kind, uint32_t atoms, uint64_t seed);

// A deterministic generator of numbers (splitmix64).
class ZEP_BENCH_RANDOM {
 public:
  explicit ZEP_BENCH_RANDOM(uint64_t seed) : m_state(seed) {}
  uint64_t next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number in [0, n).
  uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(next() % n); }
  // True with probability percent / 100.
  bool chance(uint32_t percent) { return below(100) < percent; }

 private:
  uint64_t m_state;
};

// `count` distinct atoms of the design's changeable list, chosen by seed.
std::vector<uint32_t> zep_bench_pick_atoms(const ZEP_BENCH_DESIGN& d, uint32_t count, uint64_t seed);

// Changes the interconnect delay of every connected input term of the atom (a new value derived
// from `salt`), as a placement move would.
void zep_bench_change_atom(FX_DESIGN& design, uint32_t atom_id, uint32_t salt);
