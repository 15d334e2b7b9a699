// The design generator: each driver rule of the regular patterns, the refusal of an atom id in
// use, and the random chains' counts of pads, blocks and pins, their connections and their
// determinism by seed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fx_design/fx_design.h"
#include "fx_design/fx_generate.h"

namespace {

constexpr int32_t IN = 12, OUT = 9;

// The driver of atom `id`'s input (IN, 0): its atom id, or -1 when the input is missing or open.
int64_t driver_of(FX_DESIGN& d, uint32_t id) {
  GNR_ATOM_ITERM* t = d.netlist().get_atom(id)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(IN), 0);
  if (!t || !t->get_source()) return -1;
  return t->get_source()->get_my_node()->get_id();
}

TEST(FxGenerate, RegularPatternsDriveEachInputAsTheirRuleSays) {
  struct CASE {
    FX_GEN_DRIVER driver;
    std::vector<int64_t> drivers;  // of atoms 0 to 4; the source atom is 9
  } cases[] = {
      {FX_GEN_FROM_NEXT, {1, 2, 3, 4, -1}},
      {FX_GEN_FROM_HALF, {-1, -1, 1, 1, 2}},
      {FX_GEN_FROM_FIRST, {-1, 0, 0, 0, 0}},
      {FX_GEN_FROM_ROW_PREVIOUS, {9, 0, 9, 2, 9}},  // rows of two
      {FX_GEN_FROM_SOURCE, {9, 9, 9, 9, 9}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.driver));
    FX_DESIGN d;
    FX_GEN_REGULAR pattern;
    pattern.types = {{5, {IN}, {OUT}}};
    pattern.type = 5;
    pattern.count = 5;
    pattern.out = OUT;
    pattern.inputs = {{IN, 0, c.driver}};
    pattern.row = 2;
    pattern.source = {9, 5, "top|src", OUT, {4}};
    std::vector<uint32_t> finished;
    pattern.finish = [&finished](GNR_ATOM_NODE* a, uint32_t k) {
      EXPECT_EQ(a->get_id(), k);
      finished.push_back(k);
    };
    ASSERT_TRUE(fx_generate_regular(d, pattern));
    std::vector<int64_t> drivers;
    for (uint32_t id = 0; id < 5; ++id) drivers.push_back(driver_of(d, id));
    EXPECT_EQ(drivers, c.drivers);
    EXPECT_EQ(finished, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(d.netlist().get_atom(3)->get_instance_name()->get_hierarchy_path(), std::string("top|a3"));
    EXPECT_TRUE(d.netlist().get_atom(9)->test_bit(4));
  }
}

TEST(FxGenerate, RegularPatternRefusesAnAtomIdInUseAndTheLastAtomTakesItsOwnType) {
  FX_DESIGN d;
  FX_GEN_REGULAR pattern;
  pattern.type = 5;
  pattern.last_type = 6;
  pattern.count = 3;
  pattern.out = OUT;
  pattern.inputs = {{IN, 0, FX_GEN_FROM_NEXT}};
  ASSERT_TRUE(fx_generate_regular(d, pattern));
  EXPECT_EQ(d.netlist().get_atom(1)->get_atom_type(), 5);
  EXPECT_EQ(d.netlist().get_atom(2)->get_atom_type(), 6);
  EXPECT_FALSE(fx_generate_regular(d, pattern));  // atoms 0 to 2 exist already
}

// Pads (type 1), pins (2) and two kinds of block (3, registered, one in three; 4).
FX_GEN_CHAINS small_recipe() {
  FX_GEN_CHAINS r;
  r.family = 7;
  r.types = {{1, {}, {OUT}}, {2, {IN}, {OUT}}, {3, {IN, 7, 6}, {OUT}}, {4, {IN}, {OUT}}};
  r.pad = {1, {OUT}, OUT, 0, {4}};
  r.pin = {2, {OUT}, 0, IN, {5}};
  r.blocks = {{3, "reg", 33, false, false, 100, {{OUT, true}}, OUT,
               {{IN, 0, FX_GEN_CHAIN}, {7, 0, FX_GEN_CLOCK}, {6, 0, FX_GEN_RESET}}},
              {4, "lut", 0, false, false, 0, {{OUT, false}}, OUT,
               {{IN, 0, FX_GEN_CHAIN}, {IN, 1, FX_GEN_RECENT, 50}}}};
  r.reg_percent = 35;
  return r;
}

TEST(FxGenerate, ChainsHaveThePlannedPadsBlocksAndPinsEveryOneConnected) {
  FX_DESIGN d;
  const FX_GEN_CHAINS_RESULT made = fx_generate_chains(d, small_recipe(), 20000, 7);
  // 20000 / 100 * 35 + 1 = 7001 registers planned: 23 clock pads (300 each), 14 reset pads (500
  // each); 20 data pads (one per thousand atoms); 4 chains of 5000; the rest are blocks.
  EXPECT_EQ(made.atoms, 20000u);
  EXPECT_EQ(d.netlist().size(), 20000u);
  EXPECT_EQ(made.changeable.size(), 20000u - 23 - 14 - 20 - 4);
  std::vector<uint32_t> per_type(5, 0);
  uint32_t clock_pads = 0, open_chain_inputs = 0;
  for (auto it = d.netlist().begin_node_list(); it != d.netlist().end_node_list(); ++it) {
    GNR_ATOM_NODE* a = *it;
    if (!a) continue;
    ++per_type[static_cast<size_t>(a->get_atom_type())];
    const std::string path = a->get_instance_name()->get_hierarchy_path();
    if (path.rfind("top|clk", 0) == 0) ++clock_pads;
    if (a->get_atom_type() >= 2 && driver_of(d, a->get_id()) < 0) ++open_chain_inputs;
  }
  EXPECT_EQ(per_type[1], 23u + 14 + 20);
  EXPECT_EQ(clock_pads, 23u);
  EXPECT_EQ(per_type[2], 4u);
  EXPECT_EQ(per_type[3] + per_type[4], made.changeable.size());
  EXPECT_EQ(open_chain_inputs, 0u);
  // A chain's second block reads the first one.
  EXPECT_EQ(driver_of(d, made.changeable[1]), made.changeable[0]);
}

TEST(FxGenerate, ChainsAreTheSameForASeedAndDifferForAnother) {
  auto connections = [](uint64_t seed) {
    FX_DESIGN d;
    fx_generate_chains(d, small_recipe(), 3000, seed);
    std::vector<std::pair<uint32_t, int64_t>> out;
    for (auto it = d.netlist().begin_node_list(); it != d.netlist().end_node_list(); ++it)
      if (*it) out.emplace_back((*it)->get_atom_type(), driver_of(d, (*it)->get_id()));
    return out;
  };
  EXPECT_EQ(connections(11), connections(11));
  EXPECT_NE(connections(11), connections(12));
}

TEST(FxGenerate, PadsAndPinsReachedThroughABufferGetOneEachAndTheirFinishingStep) {
  // Pads of type 1 each drive a buffer (type 5) that the chains read; every chain's end goes
  // through a buffer into its pin; every pad and pin is finished.
  FX_GEN_CHAINS r = small_recipe();
  r.types.push_back({5, {IN}, {OUT}});
  uint32_t finished = 0;
  r.pad.buffer = {5, IN, OUT};
  r.pin.buffer = {5, IN, OUT};
  r.pad.finish = [&](GNR_ATOM_NODE* a) { finished += a->get_atom_type() == 1; };
  r.pin.finish = [&](GNR_ATOM_NODE* a) { finished += a->get_atom_type() == 2; };
  FX_DESIGN d;
  const FX_GEN_CHAINS_RESULT made = fx_generate_chains(d, r, 20000, 7);
  std::vector<uint32_t> per_type(6, 0);
  // Pins that read no buffer, buffers that read neither a pad nor a block, blocks that read a pad.
  uint32_t wrong = 0;
  for (auto it = d.netlist().begin_node_list(); it != d.netlist().end_node_list(); ++it) {
    GNR_ATOM_NODE* a = *it;
    if (!a) continue;
    const int32_t type = a->get_atom_type();
    ++per_type[static_cast<size_t>(type)];
    const int64_t driver = driver_of(d, a->get_id());
    const int32_t from = driver < 0 ? -1 : d.netlist().get_atom(static_cast<uint32_t>(driver))->get_atom_type();
    wrong += (type == 2 && from != 5) || (type == 5 && from != 1 && from < 3) || ((type == 3 || type == 4) && from == 1);
  }
  EXPECT_EQ(wrong, 0u);
  // The plan of the recipe without buffers (23 clock, 14 reset and 20 data pads, 4 chains), a
  // buffer beside every pad and pin.
  EXPECT_EQ(per_type[1], 57u);
  EXPECT_EQ(per_type[2], 4u);
  EXPECT_EQ(per_type[5], 57u + 4);
  EXPECT_EQ(finished, 57u + 4);
  EXPECT_EQ(made.atoms, 20000u + 61);
}

TEST(FxGenerate, AClockPllSitsBetweenEveryClockPadAndTheRegistersItClocks) {
  // Clock pads (type 1, behind a buffer of type 5) each drive one PLL (type 6, input 7 and output
  // OUT); every register's clock input (7) reads a PLL; data and reset pads drive no PLL.
  FX_GEN_CHAINS r = small_recipe();
  r.types.push_back({5, {IN}, {OUT}});
  r.types.push_back({6, {7}, {OUT}});
  r.pad.buffer = {5, IN, OUT};
  r.clock_pll = {6, 7, OUT};
  FX_DESIGN d;
  const FX_GEN_CHAINS_RESULT made = fx_generate_chains(d, r, 20000, 7);
  auto driver_type = [&](GNR_ATOM_NODE* a, int32_t port) {
    GNR_ATOM_ITERM* t = a->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(port), 0);
    return t && t->get_source() ? static_cast<int32_t>(t->get_source()->get_my_node()->get_atom_type()) : -1;
  };
  uint32_t plls = 0, wrong = 0, clocked = 0;
  for (auto it = d.netlist().begin_node_list(); it != d.netlist().end_node_list(); ++it) {
    GNR_ATOM_NODE* a = *it;
    if (!a) continue;
    const std::string path = a->get_instance_name()->get_hierarchy_path();
    if (a->get_atom_type() == 6) {
      ++plls;
      wrong += path.rfind("top|clk_pll", 0) != 0 || driver_type(a, 7) != 5;
    } else if (a->get_atom_type() == 3) {
      ++clocked;
      wrong += driver_type(a, 7) != 6;
    }
  }
  // The plan of the recipe (23 clock pads), with a buffer beside each of the 57 pads.
  EXPECT_EQ(plls, 23u);
  EXPECT_GT(clocked, 0u);
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(made.atoms, 20000u + 57 + 23);
}

}  // namespace
