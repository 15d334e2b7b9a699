// Helpers of the PYM suites: the family host (the Kaldo suites' host, whose lookups serve any
// family) with a design of family 31 that includes the shipped catalogue, the atom timing
// manager's PYM tables and logs, direct calls on the PYM visitor, and the values of model
// records as the designs write them (record m: minimum m, maximum 2000 + m picoseconds).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kaldo_test_support.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_gumb/gumb_pym.h"
#include "zep_pym_visitor.h"

// The catalogue and the header lines of a PYM design in text.
inline std::string pym_design(const std::string& atoms, const std::string& header = "") {
  return "include pym_catalogue.fx\nfamily 31\nnew_vke 1\n" + header + atoms;
}

// Record m of a model or of the manager's Liberty arcs, as a design line writes its values.
inline std::string pym_record(int32_t m) {
  const std::string lo = std::to_string(m) + "e-12";
  const std::string hi = std::to_string(2000 + m) + "e-12";
  return "f " + lo + " " + lo + " " + lo + " " + lo + " " + hi + " " + hi + " " + hi + " " + hi;
}
// Its eight values in the order of kaldo_cell_values (maximum then minimum).
inline std::vector<int32_t> pym_values(int32_t m) { return kaldo_same4(2000 + m, m); }
// The eight cell values of a delay, maximum then minimum, transitions RR RF FR FF.
inline std::vector<int32_t> pym_cell_values(const RBQ_DELAY* d) {
  const ZEP_CELL v = zep_cell_of(d);
  return {v.max[0], v.max[1], v.max[2], v.max[3], v.min[0], v.min[1], v.min[2], v.min[3]};
}
inline const std::vector<int32_t> k_pym_all_illegal(8, RBQ_ILLEGAL_DELAY);

// For each (atom id, atom type): a model that repeats the type's rows of the shipped catalogue,
// each arc row given by one value per corner as a record (minimum and maximum in seconds, terms
// at index 0), each register timing value as a parameter; the `tm pym` line of the atoms first.
inline std::string pym_models_repeating_the_catalogue(const std::vector<std::pair<uint32_t, int32_t>>& atoms) {
  std::ifstream in(std::string(ZEP_EXAMPLE_DIR) + "/pym_catalogue.fx");
  std::stringstream text;
  text << in.rdbuf();
  std::string out = "tm pym";
  for (const auto& a : atoms) {
    out += ' ';
    out += std::to_string(a.first);
  }
  out += "\n";
  for (const auto& a : atoms) {
    const std::string block = "atomtype " + std::to_string(a.second) + " ";
    std::istringstream lines(text.str());
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
      if (line.rfind("atomtype ", 0) == 0) inside = line.rfind(block, 0) == 0;
      if (!inside) continue;
      const std::string id = std::to_string(a.first);
      // "  arc <kind> <from> <to> u <u> = <max> <min>" and "  ptv <buried> <id> <value>".
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word == "arc") {
        std::string kind, from, to, u, unateness, equals, max, min;
        words >> kind >> from >> to >> u >> unateness >> equals >> max >> min;
        if (equals != "=") continue;  // per-transition rows have no one-value form
        if (kind == "io" || kind == "ib") from += ".0";
        if (kind == "io" || kind == "bo") to += ".0";
        std::ostringstream row;
        row << "tm pym_model " << id << ' ' << kind << ' ' << from << ' ' << to << " f";
        for (int k = 0; k < 8; ++k) row << ' ' << (k < 4 ? min : max) << "e-12";
        out += row.str() + "\n";
      } else if (word == "ptv") {
        std::string buried, parameter, value;
        words >> buried >> parameter >> value;
        std::ostringstream row;
        row << "tm pym_param " << id << ' ' << buried << ' ' << parameter << " = " << value << '\n';
        out += row.str();
      }
    }
  }
  return out;
}

// A source of plain signals for PYM test designs.
inline const char* const k_pym_sources = "atom 1 110 top|src\n  out 3 0\n  out 9 0\n";

// The end of a path: a PYM output buffer (atom `id`) reading `source` and the pad it drives.
inline std::string pym_reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 35 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 36 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a + ".114.0\n  out 116 0\n  p enum 17 0\n";
}

// A register's clock-to-output, setup, hold and clock high and low times: base + 7, 8, 9, 15, 16.
inline void pym_expect_register_micro_delays(const RBQ_NODE* node, int32_t base) {
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCO), base + 7);
  EXPECT_EQ(node->get_micro_delay(RBQ_TSU), base + 8);
  EXPECT_EQ(node->get_micro_delay(RBQ_TH), base + 9);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKH), base + 15);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKL), base + 16);
}

class PYM_HOST : public KALDO_HOST {
 public:
  explicit PYM_HOST(const std::string& source) : KALDO_HOST(source) {}

  GUMB_MANAGER& tm() { return design().timing_manager(); }

  // A PYM visitor of the design (made by the factory, so its switches are read) for a direct
  // call; answers the text of the internal error the call reports.
  std::string with_pym(const std::function<void(ZEP_PYM_VISITOR&)>& fn) {
    return with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      auto* pym = dynamic_cast<ZEP_PYM_VISITOR*>(&v);
      ASSERT_NE(pym, nullptr);
      fn(*pym);
    });
  }
  // The same with the model of an atom (for the atom alone), deleted after the call.
  std::string with_model(uint32_t atom_id, const std::function<void(ZEP_PYM_VISITOR&, GUMB_PYM_ATOM_MODEL*)>& fn) {
    return with_pym([&](ZEP_PYM_VISITOR& v) {
      const ZEP_PYM_MODEL model = ZEP_PYM_VISITOR::create_model(atom(atom_id), nullptr);
      fn(v, model.get());
    });
  }
};
