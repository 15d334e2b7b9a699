// Helpers of the QuendoV suites: a design of family 8 in text with the shipped device catalogue
// (examples/quendov_catalogue.fx, which includes the TorvexV one), on the host of the Kaldo
// suites.
#pragma once

#include <string>

#include "kaldo_test_support.h"
#include "zep_quendov_visitor.h"

// The catalogue and the header lines of a QuendoV design in text.
inline std::string quendov_design(const std::string& atoms, const std::string& header = "") {
  return "include quendov_catalogue.fx\nfamily 8\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" + header +
         atoms;
}

using QUENDOV_HOST = KALDO_HOST;

// The source of the small designs: pin atom 1, whose output 116 drives every input.
inline constexpr const char* QUENDOV_SOURCE = "atom 1 221 top|src\n  out 116 0\n";
