// Generated designs for tests and benchmarks: atom types from a table, atoms connected by a
// pattern, built into an FX_DESIGN through the atom netlist's builder calls.
//   - Regular patterns (tests): n atoms of one type in a chain, a tree or rows, shapes whose node
//     and edge counts a test can work out by hand.
//   - Random chains (benchmarks): a family's common blocks (logic, registers, IO, clocks, RAM or
//     DSP where it has them) in long chains with local side inputs and clock and reset nets,
//     10k to 1M atoms from one recipe, deterministic by seed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"

class FX_DESIGN;

// A deterministic generator of numbers (splitmix64).
class FX_GEN_RANDOM {
 public:
  explicit FX_GEN_RANDOM(uint64_t seed) : m_state(seed) {}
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

// A device row of an atom type (one value on all four transitions) and a port timing value.
struct FX_GEN_ROW {
  GNR_ATOM_ARC_KIND kind;
  int32_t from, to, max, min;
};
struct FX_GEN_TIMING {
  int32_t port, id, value;
};

// An atom type: its ports, kind flags (GNR_KIND_*), device rows and port timing values.
struct FX_GEN_TYPE {
  int32_t type;
  std::vector<int32_t> ins = {}, outs = {}, buried = {};
  uint32_t kinds = 0;
  std::vector<FX_GEN_ROW> rows = {};
  std::vector<FX_GEN_TIMING> timing = {};
};

// Adds the atom types to the design's atom netlist, in table order.
void fx_gen_add_types(FX_DESIGN& design, const std::vector<FX_GEN_TYPE>& types);

// ======== Regular patterns ========

// Which atom drives an input of atom k (k = 0 .. count - 1).
enum FX_GEN_DRIVER : uint8_t {
  FX_GEN_FROM_NEXT,          // atom k + 1: a chain that a walk from atom 0 enters at its far end;
                             // the last atom has no such input
  FX_GEN_FROM_HALF,          // atom k / 2: a binary tree; atoms 0 and 1 have no such input
  FX_GEN_FROM_FIRST,         // atom 0: one net into every other atom
  FX_GEN_FROM_ROW_PREVIOUS,  // the atom before it in its row of `row` atoms; the source atom for
                             // the first atom of a row
  FX_GEN_FROM_SOURCE,        // the source atom
};

struct FX_GEN_INPUT {
  int32_t port;
  uint16_t index;
  FX_GEN_DRIVER driver;
};

// One atom outside the pattern that drives FX_GEN_FROM_SOURCE inputs, made first.
struct FX_GEN_SOURCE_ATOM {
  uint32_t id = 0;  // 0: no source atom
  int32_t type = 0;
  std::string path;
  int32_t out = 0;
  std::vector<int> bits;
};

struct FX_GEN_REGULAR {
  std::vector<FX_GEN_TYPE> types;
  int32_t type = 0;       // every atom's type
  int32_t last_type = 0;  // the last atom's type when it differs (0: the same)
  uint32_t count = 0;
  uint32_t first_id = 0;        // atom k has the id first_id + k
  std::string path = "top|a";   // and the instance path <path><id>
  int32_t out = 0;              // its one output term (index 0)
  std::vector<FX_GEN_INPUT> inputs;  // its input terms, in this order, where it has them
  uint32_t row = 0;                  // the row length of FX_GEN_FROM_ROW_PREVIOUS
  FX_GEN_SOURCE_ATOM source;
  // Called for every atom once its terms exist, before any connection: bits, name flags, term
  // dependencies. May be empty.
  std::function<void(GNR_ATOM_NODE* atom, uint32_t k)> finish;
};

// Builds the pattern into the design: the types, the source atom, every atom with its terms,
// then the connections, atom by atom in term order. Connections carry no interconnect delay.
// False when an atom or a connection could not be made (an id in use, a term with a source).
bool fx_generate_regular(FX_DESIGN& design, const FX_GEN_REGULAR& pattern);

// ======== Random chains ========

// Where a block's input comes from.
enum FX_GEN_FROM : uint8_t {
  FX_GEN_CHAIN,      // the block before it in its chain; a data pad for the chain's first block
  FX_GEN_RECENT,     // one of the last `side_window` chain blocks (a data pad one time in 20)
  FX_GEN_CLOCK,      // the clock net of the block's register (regs_per_clock registers a net)
  FX_GEN_RESET,      // the reset net (regs_per_reset registers a net)
  FX_GEN_OFF_CHAIN,  // the newest off-chain block not read yet, without a draw; else, after the
                     // load's draw, FX_GEN_RECENT
};

// One load of a block: the input term (port, index) and where it comes from. `percent` below 100
// draws whether the load is made; `counts` (cumulative bounds, the last one the range) draws how
// many loads the step makes, on indexes index, index + 1, ...
struct FX_GEN_LOAD {
  int32_t port;
  uint16_t index;
  FX_GEN_FROM from;
  uint8_t percent = 100;
  bool registered_only = false;  // only when the block is registered
  std::vector<uint32_t> counts = {};
};

struct FX_GEN_OUTPUT {
  int32_t port;
  bool registered;  // registered when the block is
};

// A kind of block. Kinds are drawn in table order, each with its percent; the last kind takes
// the rest.
struct FX_GEN_BLOCK {
  int32_t type;
  const char* group;  // the instance path's group
  uint8_t percent = 0;
  bool not_first = false;  // never the first block of a chain (no draw there)
  bool off_chain = false;  // read by a later FX_GEN_OFF_CHAIN load instead of continuing the chain
  uint8_t registered_percent = 0;  // 100: always registered, 0: never, else drawn
  std::vector<FX_GEN_OUTPUT> outputs;
  int32_t drives;  // the output its readers take
  std::vector<FX_GEN_LOAD> loads;
  // Called once the loads are made: product terms, bits, parameters. May be empty.
  std::function<void(GNR_ATOM_NODE* atom, bool registered)> finish = {};
};

// The IO buffer of a family whose pads are reached through one (type 0: none): between a pad and
// its loads, between a chain's last block and its pin. Its input and output port.
struct FX_GEN_BUFFER {
  int32_t type = 0;
  int32_t input = 0;
  int32_t output = 0;
};

// The pads that drive the chains (clock, reset and data pads) and the pins that end them.
struct FX_GEN_PAD {
  int32_t type;
  std::vector<int32_t> outs;
  int32_t drives = 0;  // the pad's output the loads take (pads)
  int32_t input = 0;   // the pin's input from the chain's last block (pins)
  std::vector<int> bits = {};
  FX_GEN_BUFFER buffer = {};
  // Called for every pad or pin once its terms exist: parameters. May be empty.
  std::function<void(GNR_ATOM_NODE* atom)> finish = {};
};

struct FX_GEN_CHAINS {
  int32_t family;
  std::vector<FX_GEN_TYPE> types;
  FX_GEN_PAD pad;  // groups "clk", "rst" and "in"
  FX_GEN_PAD pin;  // group "out"
  std::vector<FX_GEN_BLOCK> blocks;
  uint32_t reg_percent;  // the registers' share of the atoms, for the clock and reset nets
  uint32_t chain_length = 5000;
  uint32_t regs_per_clock = 300;
  uint32_t regs_per_reset = 500;
  uint32_t side_window = 1024;
  // A PLL between every clock pad (behind its buffer) and the registers it clocks: its type, its
  // reference input and its clock output (type 0: none).
  FX_GEN_BUFFER clock_pll = {};
};

struct FX_GEN_CHAINS_RESULT {
  std::vector<uint32_t> changeable;  // the blocks, in id order (not the pads and pins)
  uint32_t atoms = 0;
};

// About `atoms` atoms, pads and pins included (a few fewer where an off-chain block ends a
// chain), built into the design. Every load gets an interconnect delay from the seed.
FX_GEN_CHAINS_RESULT fx_generate_chains(FX_DESIGN& design, const FX_GEN_CHAINS& recipe, uint32_t atoms,
                                        uint64_t seed);
