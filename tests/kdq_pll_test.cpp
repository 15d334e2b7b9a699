// The KDQ PLL on a design of family 50: the Kaldo PLL's steps with the KDQ policy. The KDQ class
// comes with its own issue; until then a test class routes the KDQ PLL atom type (184) and the
// PYM-group PLL (106) to build_kdq_pll and every other type as the Kaldo class does. Values as in
// kaldo_clocks_test.cpp; the PYM-group rows of the catalogue add 5000 to the arc numbers.
#include <gtest/gtest.h>

#include "kaldo_test_support.h"
#include "kvs_gumb/gumb_manager.h"

namespace {

class TEST_KDQ_VISITOR : public ZEP_KALDO_VISITOR {
 public:
  using ZEP_KALDO_VISITOR::ZEP_KALDO_VISITOR;
  void visit_kdq_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_kdq_pll(atom, oterm, edge);
  }
  void visit_pym_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) override {
    build_kdq_pll(atom, oterm, edge);
  }
};

const char* const k_sources = "atom 1 261 top|src\n  out 3 0\n  out 9 0\n";

// The PLL (atom 10, of `type`): as in the Kaldo suite, with its VCO output, and a used scan input
// with its clear connected; `pll_lines` more of its lines, `more` more atoms.
std::string pll_atoms(int32_t type, const std::string& pll_lines = "", const std::string& more = "") {
  return std::string(k_sources) + "atom 10 " + std::to_string(type) +
         " top|pll\n"
         "  in 7 0 <- 1.3.0\n  in 7 1 <- 1.9.0\n  out 22 0\n  out 22 1\n  out 4139 0\n  out 814 0\n"
         "  in 180 0 <- 1.3.0\n  in 182 0 <- 1.9.0\n  in 181 0 <- 1.9.0\n  out 565 0\n"
         "  fact primary_clock 1\n  fact inclk_period 0 10000\n  fact inclk_period 1 20000\n"
         "  pllout 22 0 div 2 mul 5 duty 40 phase 45\n  pllout 22 1 div 3 mul 7 duty 60 phase 90\n"
         "  pllint m 9 n 4\n" +
         pll_lines +
         "tm model_delay 10 bo 194 22 0 = 700 600\ntm model_delay 10 bo 194 22 1 = 710 610\n"
         "tm model_delay 10 bo 194 4139 0 = 720 620\n" +
         kaldo_reader(20, "10.22.0") + kaldo_reader(22, "10.22.1") + kaldo_reader(24, "10.4139.0") + more;
}

// The KDQ PLL atom type: the rows the tests read (numbers as the PYM group's, plus 2000) and the
// scan register's timing values.
const char* const k_kdq_pll_type =
    "atomtype 184 in 7 180 182 540 181 71 out 22 4139 814 565 bur 194 101 kind pll\n"
    "  arc ib 7 194 u 0 = 18801 8801\n"
    "  arc ib 180 101 u 0 = 18806 8806\n  arc ib 182 101 u 0 = 18807 8807\n  arc ib 181 101 u 0 = 18809 8809\n"
    "  arc bb 101 101 u 0 = 18810 8810\n"
    "  ptv 101 7 40107\n  ptv 101 8 40108\n  ptv 101 9 40109\n  ptv 101 15 40115\n  ptv 101 16 40116\n"
    "  ptv 101 24 40124\n"
    "  dep 7 814 1\n  dep 180 565 1\n  dep 182 565 1\n  dep 181 565 1\n";

// The class table with the test class for family 50.
const ZEP_FAMILY_CLASS* kdq_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[zep_family_class_of(50)].make = zep_make_visitor<TEST_KDQ_VISITOR>;
  return s_classes;
}

// A host of a design of family 50 whose runs make the test class.
struct KDQ_HOST : KALDO_HOST {
  explicit KDQ_HOST(const std::string& atoms, const std::string& header = "")
      : KALDO_HOST("include kaldo_catalogue.fx\nfamily 50\nnew_vke 1\n" + header + atoms) {
    use_classes(kdq_classes());
  }
};

}  // namespace

TEST(KdqPll, BuildsThePllOfBothItsAtomTypes) {
  struct CASE {
    int32_t type;
    const char* catalogue;
    int32_t vco_arc, scan_clock_arc;
  } cases[] = {{106, "", 6801, 6806}, {184, k_kdq_pll_type, 8801, 8806}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    KDQ_HOST host(std::string(c.catalogue) + pll_atoms(c.type));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* vco = host.onode(10, 814);
    ASSERT_NE(vco, nullptr);
    EXPECT_EQ(kaldo_cell_values(one_edge(host, host.inode(10, 7, 1), vco)), kaldo_arc(c.vco_arc));
    EXPECT_EQ(kaldo_cell_values(one_edge(host, vco, host.onode(10, 22, 1))), kaldo_same4(710, 610));
    const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, host.onode(10, 4139));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->multiply_period_by, 4);
    EXPECT_EQ(info->divide_period_by, 9);
    // The scan register: its clock, no clear edge although 181 is connected.
    RBQ_NODE* scan = host.onode(10, 565);
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 180, scan)), kaldo_arc(c.scan_clock_arc));
    EXPECT_EQ(host.inode(10, 181), nullptr);
    EXPECT_EQ(host.edge_types_into(scan), (std::vector<int32_t>{7, 182, 19}));
  }
}

TEST(KdqPll, VcoJitterFromTheTimingModelsParameters) {
  struct CASE {
    const char* parameters;
    const char* jitter;
  } cases[] = {
      {"", "4/2/84/-53"},
      {"tm parameter 10 1047 = 90\ntm parameter 10 1046 = -60\n", "4/2/90/-60"},
      {"tm parameter 10 1047 = 90\n", "4/2/90/-53"},
      {"tm parameter 10 1046 = -60\ntm parameter 10 1047 = illegal\n", "4/2/84/-60"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.parameters);
    KDQ_HOST host(pll_atoms(106, "", c.parameters));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(kaldo_jitter_of(host, host.onode(10, 814)), std::vector<std::string>{c.jitter});
    // An update-only run adds no entry.
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(kaldo_jitter_of(host, host.onode(10, 814)), std::vector<std::string>{c.jitter});
  }
}

TEST(KdqPll, TakesTheTimingModelOnceForAllItsClockNodes) {
  KDQ_HOST host(pll_atoms(106));
  const uint64_t before = host.design().timing_manager().timing_model_requests();
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.design().timing_manager().timing_model_requests() - before, 1u);
}

TEST(KdqPll, ItsInternalErrorsNameItsOwnFile) {
  struct CASE {
    const char* what;
    std::function<void(KALDO_HOST&)> change;
    std::string pll_lines, more;
    const char* error;
  } cases[] = {
      {"no timing model", [](KALDO_HOST& h) { h.design().timing_manager().remove_atom(10); }, "", "",
       "timing_model != NULL"},
      {"an output of another type", [](KALDO_HOST&) {}, "  out 9 0\n", kaldo_reader(26, "10.9.0"),
       "ERROR: Unsupported PLL output type OPORT_9"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    KDQ_HOST host(pll_atoms(106, c.pll_lines, c.more));
    c.change(host);
    EXPECT_EQ(host.build(), c.error);
    ASSERT_FALSE(msg_internal_error_reports().empty());
    EXPECT_NE(msg_internal_error_reports().back().file.find("zep_kdq_visitor"), std::string::npos)
        << msg_internal_error_reports().back().file;
  }
}

TEST(KdqPll, KeepsItsSwitchesApartFromTheKaldoPll) {
  // The Kaldo PLL reads ZEP_USE_MAX_PLL_FB_DELAY on and keeps it; the KDQ PLL, asked later with
  // the switch off, reads its own.
  {
    KALDO_HOST kaldo(kaldo_design(pll_atoms(262), "switch ZEP_USE_MAX_PLL_FB_DELAY on\n"));
    ASSERT_EQ(kaldo.build(), "");
    EXPECT_EQ(kaldo_cell_values(one_edge(kaldo, kaldo.onode(10, 814), kaldo.onode(10, 22, 0))), kaldo_same4(600, 600));
  }
  KDQ_HOST host(pll_atoms(106), "switch ZEP_USE_MAX_PLL_FB_DELAY off\n");
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(kaldo_cell_values(one_edge(host, host.onode(10, 814), host.onode(10, 22, 0))), kaldo_same4(700, 600));
}
