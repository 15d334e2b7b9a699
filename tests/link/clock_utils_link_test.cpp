// The exported clock utilities called from a program linked against the deliverable library with
// only its exported header, as the tool's other libraries call them.
#include <gtest/gtest.h>

#include <string>

#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "fx_design/fx_design.h"
#include "zep_clock_from_atom_generator.h"

namespace {

// Sorts one atom's outputs, then carries the result through a copy constructor and an assignment
// before checking it, so the lists must survive both. A second atom then goes through the primary
// clock lookup.
TEST(ClockUtilsThroughTheLibrary, SortOutputsAndFindPrimaryClocks) {
  std::string error;
  auto design = fx_load_text(
      "family 6\natomtype 16\natomtype 298\natomtype 901\natom 1 16 top|bdl\n  out 22 0\n  out 110 0\n  out 3 0\n  arc io 7 22 = 150 140\n"
      "atom 2 298 top|osk\n  in 7 0 <- 3.3.0\n  in 7 1\n  fact primary_clock 1\n  out 350 0\n"
      "atom 3 901 top|load\n  in 1 0 <- 1.22.0\n  in 1 1 <- 1.110.0\n  in 1 2 <- 1.3.0\n  out 3 0\n",
      "design.fx", &error);
  ASSERT_TRUE(design) << error;
  FX_DESIGN* d = fx_install_design(std::move(design));
  auto* bdl = d->netlist().get_atom(1)->cast_to_atom_type_T<GNR_ATOM_BDL_PLL>();
  ZEP_TORVEX_PLL_UTIL sorted;
  sorted.break_oterms_by_type(bdl);
  const ZEP_TORVEX_PLL_UTIL copy(sorted);
  ZEP_TORVEX_PLL_UTIL assigned;
  assigned = copy;
  // Atom 1 has outputs 22, 110 and 3, and the sort puts one of them in each of the three lists.
  ASSERT_EQ(assigned.get_list_of_clock_oterms().size(), 1u);
  EXPECT_EQ(assigned.get_list_of_clock_oterms().front()->get_any_usage_as(), DB_CLOCK_OUT);
  EXPECT_EQ(assigned.get_list_of_non_clock_oterms_connected_to_input_clock().size(), 1u);
  EXPECT_EQ(assigned.get_list_of_other_oterms().size(), 1u);
  EXPECT_EQ(assigned.get_bdl_pll_delay(bdl, DB_CLOCK, DB_CLOCK_OUT, 0), 150);

  auto* osk = d->netlist().get_atom(2)->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>();
  ZEP_TORVEXII_PLL_UTIL util;
  // These start values cannot pass for an answer. The atom names clock 1 as primary, but its input
  // 7 index 1 has no source, so the connected index 0 is what the lookup returns.
  int index = -1;
  GNR_ATOM_ITERM* iterm = nullptr;
  util.get_primary_clock_and_iterm(osk, index, iterm);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(iterm, osk->get_input_term_by_type(DB_CLOCK, 0));
  // The two utilities differ on the same output 350: the first counts it as a clock, the second
  // does not.
  EXPECT_TRUE(util.is_clock_oterm(osk, osk->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(350), 0)));
  EXPECT_FALSE(ZEP_MERLOKII_PLL_UTIL::is_clock_oterm(osk->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(350), 0)));
  fx_install_design(nullptr);
}

}  // namespace
