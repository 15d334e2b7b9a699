// The PLL jitter tables: lookups at grid points, between them and outside them in each of the ten
// operations, the plane interpolation, and the extended-temperature test that chooses a version.
// Expected values are the tables' own cells or worked by hand from them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cmp/cmp_facade.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "visitor_test_support.h"
#include "zep_prevan_jitter_tables.h"

namespace {

constexpr int ILL = static_cast<int>(0x80000001u);

typedef int (*TABLE)(double, double, double);

struct LOOKUP {
  const char* name;
  TABLE table;
  double plane, column, row;
  int expected;
};

void PrintTo(const LOOKUP& c, std::ostream* os) { *os << c.name; }

class PllJitterTable : public ::testing::TestWithParam<LOOKUP> {};

TEST_P(PllJitterTable, LooksUpInterpolatesAndRounds) {
  const LOOKUP& c = GetParam();
  EXPECT_EQ(c.table(c.plane, c.column, c.row), c.expected);
}

const LOOKUP kLookups[] = {
    // Table A (M, Icp, R): a grid point; halfway between the planes M 4 and M 8 (350.8); past the
    // last plane, extrapolated from M 256 and M 512 (1925.3); the extended version.
    {"a_grid_point", zep_prevan_pll_jitter_m_icp_r, 4, 148, 19, 246},
    {"a_between_planes", zep_prevan_pll_jitter_m_icp_r, 6, 148, 19, 351},
    {"a_past_the_last_plane", zep_prevan_pll_jitter_m_icp_r, 1000, 148, 19, 1925},
    {"a_ext_grid_point", zep_prevan_pll_jitter_m_icp_r_ext, 4, 148, 19, 492},
    // Inside plane M 4: R 17 between rows 19 and 16, Icp 100 between columns 114 and 92 (399.0);
    // before the first row (R 25: rows 19 and 16, 439.2) and before the first column (Icp 200:
    // columns 148 and 114, -196.9 + 0.5 truncated).
    {"a_inside_a_plane", zep_prevan_pll_jitter_m_icp_r, 4, 100, 17, 399},
    {"a_before_the_first_row", zep_prevan_pll_jitter_m_icp_r, 4, 148, 25, 439},
    {"a_before_the_first_column", zep_prevan_pll_jitter_m_icp_r, 4, 200, 19, -196},
    // Table E: -299 plus 0.5 truncates toward zero to -298; -206.x; the extended -342.
    {"e_negative_whole_value", zep_prevan_pll_jitter_8, 148, 250, 3.91, -298},
    {"e_second_row", zep_prevan_pll_jitter_8, 148, 250, 7.81, -206},
    {"e_ext_negative_whole_value", zep_prevan_pll_jitter_8_ext, 148, 250, 3.91, -341},
    // Table D: rows bracketed on plane 0's keys (125, 250); plane Icp 12 interpolates with its
    // own last key, 250 normal and 50 extended; 250 is an exact hit in plane 0, so no row
    // interpolation; Icp 20 mixes the planes 30 and 12.
    {"d_row_between", zep_prevan_pll_jitter_7, 12, 250, 200, 115},
    {"d_ext_row_between_own_key", zep_prevan_pll_jitter_7_ext, 12, 250, 200, 168},
    {"d_exact_row", zep_prevan_pll_jitter_7, 12, 250, 250, 102},
    {"d_ext_exact_row", zep_prevan_pll_jitter_7_ext, 12, 250, 250, 102},
    {"d_between_planes", zep_prevan_pll_jitter_7, 20, 250, 200, 62},
    {"d_ext_between_planes", zep_prevan_pll_jitter_7_ext, 20, 250, 200, 91},
    // Grid points of the other versions.
    {"b_grid_point", zep_prevan_pll_jitter_5, 148, 250, 3.91, 174},
    {"b_ext_grid_point", zep_prevan_pll_jitter_5_ext, 148, 250, 3.91, 352},
    {"c_grid_point", zep_prevan_pll_jitter_6, 12, 1000, 250, 596},
    {"c_ext_grid_point", zep_prevan_pll_jitter_6_ext, 12, 1000, 250, 728},
    {"c_kept_data_glitch", zep_prevan_pll_jitter_6, 72, 500, 125, 28},
    {"b_kept_data_glitch", zep_prevan_pll_jitter_5, 72, 250, 62.5, 9},
    // Between keys on all three axes (B: 541.9), and past the last key on all three (E: 5074.x).
    {"b_inside", zep_prevan_pll_jitter_5, 100, 750, 10, 542},
    {"c_inside", zep_prevan_pll_jitter_6, 50, 300, 100, 129},
    {"e_outside", zep_prevan_pll_jitter_8, 5, 2000, 1, 5075},
    // Extrapolated beyond the 32-bit range: no delay.
    {"a_far_outside", zep_prevan_pll_jitter_m_icp_r, 1e12, 148, 19, ILL},
    {"e_not_a_number", zep_prevan_pll_jitter_8, std::nan(""), 250, 3.91, ILL},
};

INSTANTIATE_TEST_SUITE_P(Cases, PllJitterTable, ::testing::ValuesIn(kLookups),
                         [](const ::testing::TestParamInfo<LOOKUP>& i) { return std::string(i.param.name); });

TEST(PllJitterTableA, ExtendedValuesAreTwiceTheNormalOnesAtEveryGridPoint) {
  // Each extended cell lies within 0.1 of twice the normal cell; after rounding each, within 2.
  for (double m : {4, 8, 16, 32, 64, 128, 256, 512}) {
    for (double icp : {148, 114, 92, 57, 30, 12, 6}) {
      for (double r : {19.0, 16.0, 12.0, 7.0, 4.0, 2.0, 1.5}) {
        const int normal = zep_prevan_pll_jitter_m_icp_r(m, icp, r);
        const int extended = zep_prevan_pll_jitter_m_icp_r_ext(m, icp, r);
        EXPECT_NEAR(extended, 2 * normal, 2) << m << " " << icp << " " << r;
        EXPECT_GT(normal, 0) << m << " " << icp << " " << r;
      }
    }
  }
}

TEST(PllJitterInterpolation, LinearOnEachAxisSkippingAxesWithEqualKeys) {
  struct CASE {
    const char* name;
    double a, b, c, d, r1, r2, k1, k2, x, y;
    double expected;
  } cases[] = {
      // y halfway: p = 2 (between a and c), q = 3 (b and d); x halfway: 2.5.
      {"both_axes", 1, 2, 3, 4, 0, 10, 0, 10, 5, 5, 2.5},
      // y at r2 gives a and b; x at k2 gives the first of them.
      {"at_second_keys", 1, 2, 3, 4, 0, 10, 0, 10, 10, 10, 1},
      {"first_axis_equal_keys", 1, 2, 3, 4, 7, 7, 0, 10, 10, 123, 1},
      {"second_axis_equal_keys", 1, 2, 3, 4, 0, 10, 7, 7, 123, 5, 2},
      {"both_equal", 1, 2, 3, 4, 7, 7, 7, 7, 0, 0, 1},
      // y at 20 (t = 2): p = -1, q = 0; x at -10 (u = -1): -1 * (p - q) + q = 1.
      {"extrapolated", 1, 2, 3, 4, 0, 10, 0, 10, -10, 20, 1},
  };
  for (const CASE& c : cases) {
    EXPECT_DOUBLE_EQ(zep_prevan_bilinear_interpolate(c.a, c.b, c.c, c.d, c.r1, c.r2, c.k1, c.k2, c.x, c.y), c.expected)
        << c.name;
  }
}

// ---- Extended-temperature test ----------------------------------------------------------------

struct TEMPERATURE_HOST : ZEP_TEST_HOST {
  explicit TEMPERATURE_HOST(const std::string& text) : ZEP_TEST_HOST(text.c_str()) {}
  bool extended() { return zep_prevan_is_extended_temperature_part(&design().facade()); }
};

TEST(ExtendedTemperaturePart, ComparesTheChipRangeWithTheFamilyRangeOfGrade2) {
  struct CASE {
    const char* junction;
    bool extended;
  } cases[] = {{"0 85", false}, {"1 84", false}, {"0 86", true}, {"-1 85", true}, {"-40 125", true}};
  for (const CASE& c : cases) {
    TEMPERATURE_HOST host(std::string("family 30\npart 100 family 30\ntemperature 30 2 0 85\n"
                                      "temperature 30 1 -40 125\njunction ") +
                          c.junction + "\n");
    EXPECT_EQ(host.extended(), c.extended) << c.junction;
  }
}

TEST(ExtendedTemperaturePart, NeedsTheWholeChainAndASelectedPart) {
  struct CASE {
    const char* name;
    const char* design;
    const char* text;
  } cases[] = {
      {"no_chip_entry", "family 30\npart 100 family 30\n", "cap_inst != 0"},
      {"no_part", "family 30\njunction 0 85\n", "Need a part to be selected first"},
      {"generic_part", "family 30\npart 2147483646\njunction 0 85\n", "Need a part to be selected first"},
  };
  for (const CASE& c : cases) {
    TEMPERATURE_HOST host(c.design);
    EXPECT_EQ(zep_internal_error_of([&] { host.extended(); }), c.text) << c.name;
  }
  EXPECT_EQ(zep_internal_error_of([] { zep_prevan_is_extended_temperature_part(nullptr); }), "facade != NULL");
  CMP_FACADE facade;
  GNR_CMP_ENTRY* cmp_entry = gnr_mgr_create_cmp_entry();
  facade.set_cmp_entry(cmp_entry);
  EXPECT_EQ(zep_internal_error_of([&] { zep_prevan_is_extended_temperature_part(&facade); }), "db_entries != 0");
  cmp_entry->set_db_entries(gnr_mgr_create_db_entries());
  EXPECT_EQ(zep_internal_error_of([&] { zep_prevan_is_extended_temperature_part(&facade); }), "chip_entry != 0");
}

}  // namespace
