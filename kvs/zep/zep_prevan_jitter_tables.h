// PLL jitter tables shared by the OSK and Prevan PLL handlers: the extended-temperature test,
// the interpolation in one plane of a table, and the ten table operations. Each table operation
// is a pure function of its arguments and answers the jitter as a delay of the timing netlist
// (0x80000001 when the value lies outside the 32-bit range).
#pragma once

class CMP_FACADE;

// True when the selected part's junction-temperature range reaches beyond its family's range for
// temperature grade 2 (equal limits are inside). No selected part is an internal error.
bool zep_prevan_is_extended_temperature_part(CMP_FACADE* facade);

// Linear on the first axis (keys r1, r2, value y) between a/c and b/d, then on the second axis
// (keys k1, k2, value x); an axis whose two keys are equal is not interpolated; nothing is
// clamped.
double zep_prevan_bilinear_interpolate(double a, double b, double c, double d, double r1, double r2, double k1,
                                       double k2, double x, double y);

// Table A (M, charge-pump current, loop-filter resistance in kilo-ohms).
int zep_prevan_pll_jitter_m_icp_r(double m, double icp, double r);
int zep_prevan_pll_jitter_m_icp_r_ext(double m, double icp, double r);
// Tables B to E (charge-pump current, VCO frequency and PFD frequency in MHz).
int zep_prevan_pll_jitter_5(double icp, double fvco, double fpfd);
int zep_prevan_pll_jitter_5_ext(double icp, double fvco, double fpfd);
int zep_prevan_pll_jitter_6(double icp, double fvco, double fpfd);
int zep_prevan_pll_jitter_6_ext(double icp, double fvco, double fpfd);
int zep_prevan_pll_jitter_7(double icp, double fvco, double fpfd);
int zep_prevan_pll_jitter_7_ext(double icp, double fvco, double fpfd);
int zep_prevan_pll_jitter_8(double icp, double fvco, double fpfd);
int zep_prevan_pll_jitter_8_ext(double icp, double fvco, double fpfd);
