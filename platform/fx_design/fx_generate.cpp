// The design generator: atom types from a table, then a regular pattern (chain, tree, rows) or
// random chains of a family's blocks with side inputs and clock and reset nets.
#include "fx_design/fx_generate.h"

#include <algorithm>
#include <string>

#include "fx_design/fx_design.h"

namespace {

// Fills a design in two ways that share one type-table loader, which runs before the atoms that
// use those types are added. The regular generator makes its atoms and terms in a first pass and
// connects them in a second, because a driver may come later in the pattern than its load. The
// random one connects while it builds, so each input reads an atom that already exists. There, a
// single random generator feeds the choices of blocks, drivers and delays, so the order of draws
// is part of the result.
DB_INPUT_PORT_TYPE in_t(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out_t(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

}  // namespace

void fx_gen_add_types(FX_DESIGN& design, const std::vector<FX_GEN_TYPE>& types) {
  GNR_ATOM_NETLIST& nl = design.netlist();
  for (const FX_GEN_TYPE& entry : types) {
    GNR_ATOM_TYPE_INFO* t = nl.get_or_create_type(entry.type);
    for (int32_t p : entry.ins) t->add_input(p);
    for (int32_t p : entry.outs) t->add_output(p);
    for (int32_t p : entry.buried) t->add_buried(p);
    t->set_kind_flags(entry.kinds);
    for (const FX_GEN_ROW& r : entry.rows) {
      GNR_ATOM_ARC_ROW row;
      row.kind = r.kind;
      row.from = r.from;
      row.to = r.to;
      // The maximum goes before the minimum here.
      row.set_all(r.max, r.min);
      t->arcs().set(row);
    }
    for (const FX_GEN_TIMING& v : entry.timing)
      t->port_timing_values().set(GNR_ATOM_VALUE_TABLE::ptv_key(v.port, v.id), v.value);
  }
}

// ======== Regular patterns ========

namespace {

// Tells whether atom k has this input at all. The last atom has no next one, and the half pattern
// starts at k = 2, so atom 1 is the root of the tree and atom 0 stays outside it. Both passes of
// fx_generate_regular must ask this, so that terms and connections match.
bool has_input(const FX_GEN_INPUT& input, uint32_t k, uint32_t count) {
  switch (input.driver) {
    case FX_GEN_FROM_NEXT: return k + 1 < count;
    case FX_GEN_FROM_HALF: return k >= 2;
    case FX_GEN_FROM_FIRST: return k >= 1;
    case FX_GEN_FROM_ROW_PREVIOUS:
    case FX_GEN_FROM_SOURCE: return true;
  }
  return false;
}

// The driver of the input as (atom id, its output type).
std::pair<uint32_t, int32_t> driver_of(const FX_GEN_REGULAR& pattern, const FX_GEN_INPUT& input, uint32_t k) {
  // Works out the id without looking the atom up, so it is meaningful only where has_input said
  // yes; for the last atom k + 1 would lie past the pattern.
  const auto member = [&pattern](uint32_t j) { return std::pair<uint32_t, int32_t>{pattern.first_id + j, pattern.out}; };
  const std::pair<uint32_t, int32_t> source{pattern.source.id, pattern.source.out};
  switch (input.driver) {
    case FX_GEN_FROM_NEXT: return member(k + 1);
    // Atoms 2 and 3 read atom 1, 4 and 5 read atom 2, and so on, two loads per parent for each
    // such input.
    case FX_GEN_FROM_HALF: return member(k / 2);
    case FX_GEN_FROM_FIRST: return member(0);
    // With a row of 8, atoms 0, 8 and 16 read the source and the others their left neighbour. A
    // row of 0 makes every atom read the source; testing it first also avoids a modulo by zero.
    case FX_GEN_FROM_ROW_PREVIOUS: return pattern.row == 0 || k % pattern.row == 0 ? source : member(k - 1);
    case FX_GEN_FROM_SOURCE: return source;
  }
  return source;
}

}  // namespace

// Returns false at the first atom or connection that fails, leaving what was already added in the
// design.
bool fx_generate_regular(FX_DESIGN& design, const FX_GEN_REGULAR& pattern) {
  GNR_ATOM_NETLIST& nl = design.netlist();
  fx_gen_add_types(design, pattern.types);
  // A source id of 0 means that no source atom is added.
  if (pattern.source.id != 0) {
    GNR_ATOM_NODE* s = design.add_atom(pattern.source.id, pattern.source.type, pattern.source.path.c_str());
    if (!s) return false;
    for (int bit : pattern.source.bits) s->set_bit(bit);
    nl.add_oterm(s, out_t(pattern.source.out), 0);
  }
  for (uint32_t k = 0; k < pattern.count; ++k) {
    const uint32_t id = pattern.first_id + k;
    // A last_type of 0 keeps the common type for the final atom too. With a count of 1, the only
    // atom counts as the last.
    const int32_t type = k + 1 == pattern.count && pattern.last_type != 0 ? pattern.last_type : pattern.type;
    GNR_ATOM_NODE* a = design.add_atom(id, type, (pattern.path + std::to_string(id)).c_str());
    if (!a) return false;
    nl.add_oterm(a, out_t(pattern.out), 0);
    for (const FX_GEN_INPUT& input : pattern.inputs)
      if (has_input(input, k, pattern.count)) nl.add_iterm(a, in_t(input.port), input.index);
    // Runs before the second pass, so the hook sees the atom's own terms but not yet the pattern's
    // connections.
    if (pattern.finish) pattern.finish(a, k);
  }
  for (uint32_t k = 0; k < pattern.count; ++k) {
    for (const FX_GEN_INPUT& input : pattern.inputs) {
      if (!has_input(input, k, pattern.count)) continue;
      const auto [driver, out] = driver_of(pattern, input, k);
      if (!design.connect(pattern.first_id + k, in_t(input.port), input.index, driver, out_t(out), 0)) return false;
    }
  }
  return true;
}

// ======== Random chains ========

namespace {

// One output term that loads are connected to.
struct SOURCE {
  uint32_t atom;
  int32_t type;
};

// The counts of pads, pins and blocks: pads and pins first, the rest are blocks.
struct PLAN {
  uint32_t clocks, resets, data_pads, chains, blocks;
};

// Splits the requested atom count. The floors of 1 and 4 keep every source list non-empty for the
// random picks. IO buffers and PLLs are not budgeted, so a recipe with them yields more atoms than
// requested.
PLAN plan(const FX_GEN_CHAINS& r, uint32_t atoms) {
  PLAN p;
  // The division comes first, so below 100 atoms this gives 1; 10000 atoms at 50 percent give
  // 5001.
  const uint32_t regs = atoms / 100 * r.reg_percent + 1;
  p.clocks = std::max<uint32_t>(1, regs / r.regs_per_clock);
  p.resets = std::max<uint32_t>(1, regs / r.regs_per_reset);
  p.data_pads = std::max<uint32_t>(4, atoms / 1000);
  p.chains = std::max<uint32_t>(1, atoms / r.chain_length);
  const uint32_t fixed = p.clocks + p.resets + p.data_pads + p.chains;
  // The subtraction is unsigned, so the test prevents a wrap: 5 atoms against at least 7 fixed
  // ones give 1 block.
  p.blocks = atoms > fixed ? atoms - fixed : 1;
  return p;
}

class CHAIN_BUILDER {
 public:
  CHAIN_BUILDER(FX_DESIGN& design, const FX_GEN_CHAINS& recipe, uint64_t seed, FX_GEN_CHAINS_RESULT& out)
      : m_design(design), m_nl(design.netlist()), m_recipe(recipe), m_rng(seed), m_out(out) {}

  void build(uint32_t atoms) {
    m_design.set_family(m_recipe.family);
    fx_gen_add_types(m_design, m_recipe.types);
    const PLAN p = plan(m_recipe, atoms);
    for (uint32_t i = 0; i < p.clocks; ++i) {
      const SOURCE clock = pad("clk", i);
      // When a PLL is configured, registers are clocked from its output and the pad drives only
      // the PLL.
      m_clocks.push_back(m_recipe.clock_pll.type ? buffer(m_recipe.clock_pll, "clk", i, clock, "_pll") : clock);
    }
    for (uint32_t i = 0; i < p.resets; ++i) m_resets.push_back(pad("rst", i));
    for (uint32_t i = 0; i < p.data_pads; ++i) m_pads.push_back(pad("in", i));
    m_made.reserve(p.blocks);

    // Rounded up, so the last chain may be short: 10 blocks over 4 chains give lengths 3, 3, 3 and
    // 1.
    const uint32_t per_chain = (p.blocks + p.chains - 1) / p.chains;
    uint32_t chain = 0;
    for (uint32_t i = 0; i < p.blocks; ++i) {
      const bool first = i % per_chain == 0;
      // Each chain starts from a random data pad, which separates it from the chain before.
      m_chain_in = first ? m_pads[m_rng.below(static_cast<uint32_t>(m_pads.size()))] : m_prev;
      const FX_GEN_BLOCK& kind = choose(first);
      const SOURCE made = block(kind, i);
      m_out.changeable.push_back(made.atom);
      // An off-chain block leaves m_prev alone, so the next block continues from the same point,
      // and its output waits for a load that asks for it.
      if (kind.off_chain) {
        m_off_chain.push_back(made);
        continue;
      }
      m_prev = made;
      m_made.push_back(made);
      if ((i + 1) % per_chain == 0 || i + 1 == p.blocks) end_chain(chain++);
    }
  }

 private:
  // Ids count up from 1 across all groups. Index 2345 in group "in" gets the path "top|in2|n2345",
  // so a group level holds at most 1000 indexes.
  GNR_ATOM_NODE* atom(int32_t type, const char* group, uint32_t index) {
    m_path = "top|";
    m_path += group;
    m_path += std::to_string(index / 1000);
    m_path += "|n";
    m_path += std::to_string(index);
    GNR_ATOM_NODE* a = m_design.add_atom(m_next_id++, type, m_path.c_str());
    ++m_out.atoms;
    return a;
  }

  SOURCE pad(const char* group, uint32_t index) {
    const FX_GEN_PAD& pad = m_recipe.pad;
    GNR_ATOM_NODE* a = atom(pad.type, group, index);
    for (int bit : pad.bits) a->set_bit(bit);
    for (int32_t o : pad.outs) m_nl.add_oterm(a, out_t(o), 0);
    if (pad.finish) pad.finish(a);
    const SOURCE out{a->get_id(), pad.drives};
    // Later loads see the buffer's output instead of the pad's when a buffer type is set.
    return pad.buffer.type ? buffer(pad.buffer, group, index, out) : out;
  }

  void end_chain(uint32_t chain) {
    const FX_GEN_PAD& pin = m_recipe.pin;
    const SOURCE last = pin.buffer.type ? buffer(pin.buffer, "out", chain, m_prev) : m_prev;
    GNR_ATOM_NODE* a = atom(pin.type, "out", chain);
    for (int bit : pin.bits) a->set_bit(bit);
    for (int32_t o : pin.outs) m_nl.add_oterm(a, out_t(o), 0);
    load(a, pin.input, 0, last);
    if (pin.finish) pin.finish(a);
  }

  // An IO buffer (or a clock PLL) reading `from`, in the group of its pad or pin with "_buf" (or
  // the suffix given) after it.
  SOURCE buffer(const FX_GEN_BUFFER& b, const char* group, uint32_t index, const SOURCE& from,
                const char* suffix = "_buf") {
    // Needs a string of its own, since atom() rebuilds m_path while still reading the group name.
    m_group = group;
    m_group += suffix;
    GNR_ATOM_NODE* a = atom(b.type, m_group.c_str(), index);
    m_nl.add_oterm(a, out_t(b.output), 0);
    load(a, b.input, 0, from);
    return {a->get_id(), b.output};
  }

  // The kind of block i: each kind but the last with its chance, in table order.
  const FX_GEN_BLOCK& choose(bool first) {
    // Chances apply in sequence: with 30 and 50 percent, the second kind gets about 35 percent of
    // the blocks and the last kind the remaining 35. The last is the fallback and skips the
    // not_first test; the table must not be empty.
    const std::vector<FX_GEN_BLOCK>& kinds = m_recipe.blocks;
    for (size_t k = 0; k + 1 < kinds.size(); ++k) {
      if (kinds[k].not_first && first) continue;
      if (m_rng.chance(kinds[k].percent)) return kinds[k];
    }
    return kinds.back();
  }

  SOURCE block(const FX_GEN_BLOCK& kind, uint32_t i) {
    GNR_ATOM_NODE* a = atom(kind.type, kind.group, i);
    // One draw settles the whole block: its registered outputs, its registered-only loads and the
    // register count all follow it.
    const bool registered = kind.registered_percent >= 100 || (kind.registered_percent > 0 && m_rng.chance(kind.registered_percent));
    for (const FX_GEN_OUTPUT& o : kind.outputs) m_nl.add_oterm(a, out_t(o.port), 0)->set_registered(o.registered && registered);
    for (const FX_GEN_LOAD& l : kind.loads) {
      if (l.registered_only && !registered) continue;
      if (!l.counts.empty()) {
        // The counts are running totals of weights, and the position found is the number of loads.
        // With {1, 3, 6}, a draw of 0 gives no load, 1 or 2 give one, and 3 to 5 give two, on
        // consecutive indexes.
        const uint32_t r = m_rng.below(l.counts.back());
        uint16_t n = 0;
        while (r >= l.counts[n]) ++n;
        for (uint16_t k = 0; k < n; ++k) load(a, l.port, static_cast<uint16_t>(l.index + k), source(l.from));
        continue;
      }
      // A waiting off-chain output is taken without a chance test; the newest one wins and older
      // ones are dropped.
      if (l.from == FX_GEN_OFF_CHAIN && !m_off_chain.empty()) {
        load(a, l.port, l.index, m_off_chain.back());
        m_off_chain.clear();
        continue;
      }
      if (l.percent < 100 && !m_rng.chance(l.percent)) continue;
      load(a, l.port, l.index, source(l.from));
      if (l.from == FX_GEN_OFF_CHAIN) m_off_chain.clear();
    }
    if (kind.finish) kind.finish(a, registered);
    // Counted after the loads, so a block picks its clock and reset by the registers made before
    // it.
    if (registered) ++m_regs;
    return {a->get_id(), kind.drives};
  }

  SOURCE source(FX_GEN_FROM from) {
    switch (from) {
      case FX_GEN_CHAIN: return m_chain_in;
      // Registers fill one clock before moving on: at 100 per clock, the 251st uses clock 2,
      // wrapping round if there are fewer.
      case FX_GEN_CLOCK: return m_clocks[(m_regs / m_recipe.regs_per_clock) % m_clocks.size()];
      case FX_GEN_RESET: return m_resets[(m_regs / m_recipe.regs_per_reset) % m_resets.size()];
      case FX_GEN_RECENT:
      case FX_GEN_OFF_CHAIN: break;
    }
    // About one side input in twenty comes from a data pad, as do all of them until a first chain
    // block exists.
    if (m_made.empty() || m_rng.chance(5)) return m_pads[m_rng.below(static_cast<uint32_t>(m_pads.size()))];
    // With 10 blocks made and a window of 4, the pick falls on entries 6 to 9. The current block
    // is not in the list yet, so it cannot feed itself.
    const uint32_t window = std::min<uint32_t>(m_recipe.side_window, static_cast<uint32_t>(m_made.size()));
    return m_made[m_made.size() - 1 - m_rng.below(window)];
  }

  // Adds the input term and connects it; the interconnect delay comes from the generator.
  void load(GNR_ATOM_NODE* a, int32_t type, uint16_t index, const SOURCE& src) {
    GNR_ATOM_ITERM* t = m_nl.add_iterm(a, in_t(type), index);
    GNR_ATOM_OTERM* o = m_nl.get_atom(src.atom)->get_output_term_by_type(out_t(src.type), 0);
    m_nl.connect(t, o);
    GNR_ATOM_IC_DELAY ic;
    ic.present = true;
    // The base runs from 40 to 239, so the smallest minimum is 20 and each minimum stays 20 below
    // its maximum.
    const int32_t base = 40 + static_cast<int32_t>(m_rng.below(200));
    for (int k = 0; k < 4; ++k) {
      ic.max[k] = base + k;
      ic.min[k] = base - 20 + k;
    }
    t->set_delay(ic);
  }

  FX_DESIGN& m_design;
  GNR_ATOM_NETLIST& m_nl;
  const FX_GEN_CHAINS& m_recipe;
  FX_GEN_RANDOM m_rng;
  FX_GEN_CHAINS_RESULT& m_out;
  uint32_t m_next_id = 1;
  uint32_t m_regs = 0;
  std::string m_path;
  std::string m_group;
  // Possible drivers by role; m_made holds chain blocks in build order, which the side window
  // relies on.
  std::vector<SOURCE> m_clocks, m_resets, m_pads, m_made, m_off_chain;
  SOURCE m_prev{0, 0};
  SOURCE m_chain_in{0, 0};
};

}  // namespace

FX_GEN_CHAINS_RESULT fx_generate_chains(FX_DESIGN& design, const FX_GEN_CHAINS& recipe, uint32_t atoms,
                                        uint64_t seed) {
  FX_GEN_CHAINS_RESULT out;
  CHAIN_BUILDER(design, recipe, seed, out).build(atoms);
  return out;
}
