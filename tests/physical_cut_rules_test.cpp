// The cut rules of the arc-model flow, one row per branch, on a carry chain of three logic cells
// (c1 -> c2 -> c3 through carry out 0 and carry in 2), a carry loop, a LUT, a clock buffer and a
// LUTRAM; the three switches read once per process, and the banner of each rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "physical_test_support.h"

namespace {

enum : uint32_t { C1 = 11, C2 = 12, C3 = 13, LUT = 14, CLKBUF = 15, LUTRAM = 16, C4 = 17, C5 = 18 };
constexpr uint32_t OWN = GUMB_ARC_OWN_ATOM;

const std::string kDesign = std::string(kPhysicalTypes) +
                            "atom 11 432 top|c1\n  in 2 0\n  in 3 0\n  out 0 0\n  out 8 0\n  out 9 0\n"
                            "atom 12 432 top|c2\n  in 2 0 <- 11.0.0\n  in 3 0\n  out 0 0\n  out 8 0\n"
                            "atom 13 432 top|c3\n  in 2 0 <- 12.0.0\n  in 3 0\n  out 0 0\n  out 8 0\n  out 9 0\n"
                            "atom 14 433 top|lut\n  in 3 0\n  out 9 0\n"
                            "atom 15 436 top|clkbuf\n  in 7 0\n  out 22 0\n"
                            "atom 16 434 top|lutram\n  in 33 0\n  in 107 0\n  in 108 0\n  out 42 0\n"
                            "atom 17 432 top|c4\n  in 2 0 <- 18.0.0\n  out 0 0\n  out 8 0\n"
                            "atom 18 432 top|c5\n  in 2 0 <- 17.0.0\n  out 0 0\n";

GUMB_PHYSICAL_TIMING_PORT in(int16_t type, uint32_t atom = OWN, uint32_t local = 1, const char* name = "") {
  return zep_port(0, type, local, -1, atom, name);
}
GUMB_PHYSICAL_TIMING_PORT out(int16_t type, uint32_t atom = OWN, uint32_t local = 2) { return zep_port(1, type, local, -1, atom); }

struct ROW {
  const char* what;
  uint32_t atom;  // the atom being built
  GUMB_PHYSICAL_TIMING_PORT src, dst;
  bool clock_arc;
  bool cut;
};

// Every rule on, in the order the rules run; the first one that cuts decides.
const ROW kRows[] = {
    // LUT-mask rule (atom types 432 and 433).
    {"ports of one stored atom", C1, in(3), out(9), false, false},
    {"into a cell's input", C1, in(3, C2), in(2), false, false},
    {"into a cell's combinational output", C1, in(3, C2), out(9), false, true},
    {"from a LUT into a cell's output", C1, in(3, LUT), out(8), false, true},
    {"into the sum of the cell whose carry feeds the source", C1, in(3, C2), out(8), false, true},
    {"between two inputs of a LUT", LUT, in(3, C1), in(3), false, true},
    {"from a cell into a LUT's output", LUT, in(3, C1), out(9), false, false},
    {"into another type", LUT, in(3), in(7, CLKBUF), false, false},
    // Arithmetic rule (atom type 432): carry chains are walked back from the destination.
    {"from a cell upstream on the carry chain", C3, in(3, C1), out(8), false, false},
    {"from a cell downstream on the carry chain", C1, in(3, C3), out(8), false, true},
    {"from another type", C3, in(7, CLKBUF), out(0), false, false},
    {"from an output", C3, out(0, C1), out(8), false, false},
    // Clock-buffer rule (atom type 436).
    {"clock buffer into another atom", CLKBUF, in(7), out(9, C1), false, true},
    {"clock buffer between its own ports", CLKBUF, in(7), out(22), false, false},
    // LUTRAM rule (atom type 434).
    {"LUTRAM address to data out", LUTRAM, in(107), out(42), false, true},
    {"LUTRAM clock to data out", LUTRAM, in(33), out(42), false, true},
    {"LUTRAM clock arc to data out", LUTRAM, in(33), out(42), true, false},
    {"LUTRAM data to data out", LUTRAM, in(108), out(42), false, false},
    // Self-arc rule: port type, stored atom and local id equal.
    {"clock buffer port to itself", CLKBUF, in(7, OWN, 1), out(7, OWN, 1), false, true},
    {"a clock arc from a port to itself", C1, in(3, OWN, 1), out(3, OWN, 1), true, false},
    {"same type and atom, other local id", C1, in(3, OWN, 1), out(3, OWN, 2), false, false},
};

class PhysicalCutRules : public ZEP_PHYSICAL_FIXTURE {
 protected:
  PhysicalCutRules() : ZEP_PHYSICAL_FIXTURE(kDesign) {}
  bool cut(const ROW& row) {
    return visitor->cut_false_liberty_arc(host.atom(row.atom), zep_arc(row.src, row.dst, row.clock_arc ? 0 : 3, 0),
                                          row.clock_arc);
  }
};

}  // namespace

TEST_F(PhysicalCutRules, EveryBranchWithTheRulesOn) {
  for (const ROW& row : kRows) EXPECT_EQ(cut(row), row.cut) << row.what;
  // Each site announces itself once, however many arcs reach it.
  for (const auto& [description, tracking_case] :
       std::initializer_list<std::pair<const char*, int>>{{"Disable ini to cut LUT edges in zep", 91956},
                                                          {"don't cut LUT edges in zep", 91956},
                                                          {"Disable ini to cut arithmetic edges in zep", 113085},
                                                          {"Cutting arcs with different src/dst atoms", 131819},
                                                          {"Cutting invalid LUTRAM arcs", 115544},
                                                          {"Cutting invalid LUTRAM arcs", 135097},
                                                          {"Ignoring self-feeding nodes in CLKBUF until Liberty data is fixed", 129163}}) {
    EXPECT_TRUE(zep_banner_printed(description, tracking_case)) << description;
  }
  EXPECT_EQ(zep_count_text("\tDescription: Disable ini to cut LUT edges in zep."), 1);
  EXPECT_EQ(zep_count_text("\tDescription: Cutting invalid LUTRAM arcs."), 2);
}

TEST_F(PhysicalCutRules, AnArcFromAPortToItselfStopsTheCallOffClockBuffers) {
  EXPECT_EQ(zep_internal_error_of([&] { cut({"", C1, in(3, OWN, 1, "a"), out(3, OWN, 1), false, false}); }),
            " ATOM Type: ATOM_TYPE_432 (atom id 11) with node a has a combinational edge to itself");
}

TEST_F(PhysicalCutRules, ACarryChainThatLoopsStopsTheWalk) {
  EXPECT_EQ(zep_internal_error_of([&] { cut({"", C4, in(3, C1), out(8), false, false}); }),
            "The carry chain into atom 17 loops");
}

// With the three switches off only the LUTRAM and self-arc rules cut; the switches were read
// once, so turning them on again changes nothing.
TEST_F(PhysicalCutRules, SwitchesAreReadOnce) {
  for (const char* name : {"zep_vm_cut_lutmask_ignorant_arcs", "zep_vm_cut_false_arith_arcs", "zep_vm_cut_false_clock_arcs"})
    cfg_set_value(name, "0");
  const ROW rows[] = {
      {"into a cell's combinational output", C1, in(3, C2), out(9), false, false},
      {"from a cell downstream on the carry chain", C1, in(3, C3), out(8), false, false},
      {"clock buffer into another atom", CLKBUF, in(7), out(9, C1), false, false},
      {"LUTRAM address to data out", LUTRAM, in(107), out(42), false, true},
      {"clock buffer port to itself", CLKBUF, in(7, OWN, 1), out(7, OWN, 1), false, true},
  };
  for (const ROW& row : rows) EXPECT_EQ(cut(row), row.cut) << row.what;
  for (const char* name : {"zep_vm_cut_lutmask_ignorant_arcs", "zep_vm_cut_false_arith_arcs", "zep_vm_cut_false_clock_arcs"})
    cfg_set_value(name, "1");
  for (const ROW& row : rows) EXPECT_EQ(cut(row), row.cut) << row.what;
  EXPECT_FALSE(zep_banner_printed("Disable ini to cut LUT edges in zep", 91956));
}

// The cut arcs make nothing: a build of a clock buffer with an arc into another atom and one from
// a port to itself has only its own arc.
TEST(PhysicalCutRulesBuild, CutArcsMakeNoNodesOrEdges) {
  ZEP_FAMILY_HOST host(std::string(kPhysicalTypes) + "atom 1 427 top|a\n  bit 41\n  flags 4\n  out 9 0\n"
                       "atom 2 436 top|k\n  in 7 0 <- 1.9.0\n  out 22 0\n"
                       "atom 3 427 top|o\n  bit 41\n  flags 8\n  in 12 0 <- 2.22.0\n  out 9 0\n"
                       "tm bcm 2\n"
                       "tm parc 2 in.7.0#1^1 out.9.0@3#5 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                       "tm parc 2 in.7.0#1^1 out.7.0#1 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n"
                       "tm parc 2 in.7.0#1^1 out.22.0#2^2 t 3 f 1e-12 2e-12 3e-12 4e-12 5e-12 6e-12 7e-12 8e-12\n");
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.inode(2, 7)->fanout_edges_size(), 1u);
  EXPECT_EQ(host.edges(host.inode(2, 7), host.onode(2, 22)).size(), 1u);
  EXPECT_EQ(host.onode(3, 9)->fanin_edges_size(), 1u);
}
