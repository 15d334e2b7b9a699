// The PYM twins of the Kaldo handlers (the DDIO input, output and output enable, the block with
// an observable input register): without a model each is the Kaldo handler itself; with a model
// each runs the handler's steps with the model's delays, so a model that repeats the device
// database builds the Kaldo netlist but for the family's listed differences (the DDIO input has
// no edge from its capture register to its LOW register, and keeps its clock-enable edges).
#include <gtest/gtest.h>

#include "pym_test_support.h"

namespace {

// The atoms of the twins, each visited through every output it builds; the configuration-arc
// family is not 51, so the Kaldo DDIO input has clock-enable edges too.
const char* const k_atoms =
    "config_arc_family 7\n"
    "atom 1 110 top|src\n  out 3 0\n  out 9 0\n"
    "atom 2 29 top|ddio_in\n  in 7 0 <- 1.3.0\n  in 19 0 <- 1.3.0\n  in 71 0 <- 1.9.0\n  in 72 0 <- 1.3.0\n"
    "  in 8 0 <- 1.9.0\n  out 509 0\n  out 510 0\n  out 511 0\n"
    "atom 3 31 top|ddio_out\n  p bool 270 1\n  in 579 0 <- 1.3.0\n  in 580 0 <- 1.3.0\n  in 581 0 <- 1.3.0\n"
    "  in 71 0 <- 1.9.0\n  in 548 0 <- 1.3.0\n  in 549 0 <- 1.3.0\n  in 72 0 <- 1.9.0\n  in 8 0 <- 1.9.0\n"
    "  out 3 0\n  out 511 0\n  out 512 0\n  out 512 1\n"
    "atom 4 30 top|ddio_oe\n  in 7 0 <- 1.3.0\n  in 71 0 <- 1.9.0\n  in 72 0 <- 1.3.0\n  in 8 0 <- 1.9.0\n"
    "  in 21 0 <- 1.3.0\n  out 3 0\n  out 511 0\n  out 512 0\n"
    "atom 5 269 top|dffin\n  in 369 0 <- 1.3.0\n  in 7 0 <- 1.3.0\n  out 3 0\n  out 524 0\n"
    "atom 6 242 top|lut\n  in 12 0 <- 2.509.0\n  in 13 0 <- 2.510.0\n  in 14 0 <- 3.3.0\n  in 15 0 <- 4.3.0\n"
    "  in 16 0 <- 5.3.0\n  out 9 0\n"
    "atom 7 35 top|obuf\n  in 9 0 <- 6.9.0\n  out 114 0\n"
    "atom 8 36 top|pad\n  bit 5\n  in 117 0 <- 7.114.0\n  out 116 0\n  p enum 17 0\n";

// A model for each twin atom that repeats its type's rows of the catalogue.
std::string models_repeating_the_catalogue() { return pym_models_repeating_the_catalogue({{2, 29}, {3, 31}, {4, 30}, {5, 269}}); }

std::vector<std::string> shape_of(const std::string& source, int32_t family) {
  PYM_HOST host(source);
  host.design().set_family(family);
  host.design().install();
  EXPECT_EQ(host.build(), "");
  return host.shape();
}

}  // namespace

TEST(PymOverrides, WithoutAModelEachTwinIsTheKaldoHandler) {
  const std::vector<std::string> kaldo = shape_of(pym_design(k_atoms), 51);
  EXPECT_EQ(shape_of(pym_design(k_atoms), 31), kaldo);
}

TEST(PymOverrides, AModelRepeatingTheDeviceDatabaseBuildsTheKaldoNetlistButForTheListedDifferences) {
  std::vector<std::string> kaldo;
  {
    PYM_HOST host(pym_design(k_atoms));
    host.design().set_family(51);
    host.design().install();
    ASSERT_EQ(host.build(), "");
    // The DDIO input's edge from its capture register to its LOW register, which the PYM
    // family does not have.
    const std::vector<RBQ_EDGE*> capture_to_low = host.edges(host.onode(2, 511), host.onode(2, 509));
    ASSERT_EQ(capture_to_low.size(), 1u);
    host.netlist().delete_edge(capture_to_low[0]);
    kaldo = host.shape();
  }
  PYM_HOST host(pym_design(std::string(k_atoms) + models_repeating_the_catalogue()));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.shape(), kaldo);
  // Every twin took the model branch, with a model for the atom and its visited term.
  std::vector<uint32_t> modelled;
  for (const GUMB_PYM_MODEL_REQUEST& r : host.tm().pym_model_requests()) {
    EXPECT_NE(r.oterm, nullptr);
    if (modelled.empty() || modelled.back() != r.atom_id) modelled.push_back(r.atom_id);
  }
  EXPECT_EQ(modelled, (std::vector<uint32_t>{2, 3, 4, 5}));
  EXPECT_TRUE(host.debug_lines_with("Invalid Liberty delay").empty());
}

TEST(PymOverrides, DdioInputWithAModelKeepsItsClockEnableEdgesForEveryFacadeFamily) {
  std::string atoms = k_atoms;
  atoms.replace(atoms.find("config_arc_family 7"), std::string("config_arc_family 7").size(), "config_arc_family 51");
  PYM_HOST host(pym_design(atoms + models_repeating_the_catalogue()));
  ASSERT_EQ(host.build(), "");
  // Device-database delays on the clock-enable edges of HIGH (158), LOW (159) and capture (28).
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, host.onode(2, 510))), kaldo_arc(6305));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, host.onode(2, 509))), kaldo_arc(6310));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 8, host.onode(2, 511))), kaldo_arc(6317));
  EXPECT_TRUE(host.edges(host.onode(2, 511), host.onode(2, 509)).empty());
}
