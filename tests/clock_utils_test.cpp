// The PLL and transceiver clock utilities: which output terms of a clock-producing atom are clock
// outputs, and which input term is its primary clock, for each family's utility class. Designs
// are small `.fx` texts whose atom facts and parameters drive each rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_gnr_atom_kaldo/gnr_atom_kaldo.h"
#include "db_gnr_atom_osk/gnr_atom_osk.h"
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "jov_msg/jov_msg.h"
#include "visitor_test_support.h"
#include "zep_clock_from_atom_generator.h"

namespace {

// As a signed 32-bit number this is -2147483647, one above the smallest value. The delay test
// expects it where the arc asked for is absent or is written as illegal.
constexpr int32_t ILL = static_cast<int32_t>(0x80000001u);

// The casts do no range check. They let the tables below use the same raw numbers that stand in
// the design texts, so that 22 in a text and out(22) in a call mean one port type.
DB_INPUT_PORT_TYPE in(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

// A design of one atom 1 (the clock atom, its own lines in `body`) and a load atom 9 whose inputs
// read the atom's outputs given in `loads` ("22.0" ...), so that those outputs have a fanout.
std::string design(int32_t type, const std::string& body, const std::vector<std::string>& loads = {}) {
  // The text goes straight on with the line of atom 9, so a body that is not empty must end with a
  // newline. Facts and parameters passed in the body belong to atom 1 because they precede that
  // line.
  std::string text = "family 6\ninclude early_family_types.fx\natom 1 " + std::to_string(type) + " top|clk\n" + body + "atom 9 900 top|load\n";
  // The loads take successive indices of input type 1. For example {"22.0", "112.0"} gives "in 1 0
  // <- 1.22.0" and "in 1 1 <- 1.112.0", so two loads do not claim the same input term.
  for (size_t i = 0; i < loads.size(); ++i) text += "  in 1 " + std::to_string(i) + " <- 1." + loads[i] + "\n";
  return text;
}

// The host of one design given as text.
struct HOST : ZEP_TEST_HOST {
  explicit HOST(const std::string& text) : ZEP_TEST_HOST(text.c_str()) {}
};

// The atom must exist, since the result of get_atom is used at once. A cast that yields null is
// recorded as a failure but does not end the test, because EXPECT_NE is not fatal, and the null is
// then returned to the caller.
template <class T>
T* atom_of(ZEP_TEST_HOST& host, uint32_t id) {
  T* atom = host.design().netlist().get_atom(id)->cast_to_atom_type_T<T>();
  EXPECT_NE(atom, nullptr);
  return atom;
}

// The term is looked up on atom 1, the clock atom of the design. A term of the source atom 5 or
// the load atom 9 cannot be reached this way.
GNR_ATOM_OTERM* oterm_of(ZEP_TEST_HOST& host, int32_t type, int index = 0) {
  return host.design().netlist().get_atom(1)->get_output_term_by_type(out(type), index);
}

GNR_ATOM_ITERM* iterm_of(ZEP_TEST_HOST& host, int32_t type, int index = 0) {
  return host.design().netlist().get_atom(1)->get_input_term_by_type(in(type), index);
}

// The usage types of the terms of a list, in list order.
std::vector<int32_t> usages(const ZEP_TORVEX_PLL_UTIL::OTERM_LIST& list) {
  // Order and duplicates are kept, so comparing the result checks the sequence of the terms and
  // how often each was added, not just which ones are there.
  std::vector<int32_t> v;
  for (const GNR_ATOM_OTERM* t : list) v.push_back(t->get_any_usage_as());
  return v;
}

// The lines are not tied to a host, so a test that compares them calls msg_clear_debug_lines()
// just before the call it examines. Otherwise output from loading the design or from an earlier
// case could be counted.
std::vector<std::string> debug_texts() {
  std::vector<std::string> v;
  for (const MSG_DEBUG_LINE& l : msg_debug_lines()) v.push_back(l.text);
  return v;
}

// ---- BDL PLLs ---------------------------------------------------------------------------------

// Outputs 22, 112, 110, 250 and 3 have a fanout, 37 has none.
const char kBdlPllOutputs[] = "  out 22 0\n  out 37 0\n  out 112 0\n  out 110 0\n  out 250 0\n  out 3 0\n";
// 37 is left out on purpose: without a fanout it must land in none of the three lists. 250 does
// have a load and is still expected in none of them, so a fanout alone does not get a term listed.
const std::vector<std::string> kBdlPllLoads = {"22.0", "112.0", "110.0", "250.0", "3.0"};

// The outputs are the same in both cases and only the hssi_pll fact differs. That fact moves 112
// from the non-clock list to the clock list and leaves 110 and 3 where they were.
TEST(TorvexPllUtil, BreaksOutputTermsIntoTheThreeListsAndAppendsOnEveryCall) {
  struct CASE {
    bool hssi;
    std::vector<int32_t> clocks, non_clocks, others;
  } cases[] = {
      // A term used as 112 is a clock output (an LVDS enable) only on a transceiver PLL.
      {false, {22}, {112, 110}, {3}},
      {true, {22, 112}, {110}, {3}},
  };
  for (const CASE& c : cases) {
    // The fact line is part of the body, so it is read as a property of the PLL and not of the
    // load atom.
    HOST host(design(16, std::string(kBdlPllOutputs) + (c.hssi ? "  fact hssi_pll 1\n" : ""), kBdlPllLoads));
    GNR_ATOM_BDL_PLL* pll = atom_of<GNR_ATOM_BDL_PLL>(host, 1);
    ZEP_TORVEX_PLL_UTIL util;
    util.break_oterms_by_type(pll);
    EXPECT_EQ(usages(util.get_list_of_clock_oterms()), c.clocks) << c.hssi;
    EXPECT_EQ(usages(util.get_list_of_non_clock_oterms_connected_to_input_clock()), c.non_clocks) << c.hssi;
    EXPECT_EQ(usages(util.get_list_of_other_oterms()), c.others) << c.hssi;
    // The second call on the same object does not clear the lists. Without the fact, the non-clock
    // list grows from {112, 110} to {112, 110, 112, 110}. A caller that wants one clean split
    // needs a fresh object.
    util.break_oterms_by_type(pll);
    // The copy w is what grows while v is read. Inserting a vector's own range into itself is not
    // allowed, as the insertion may move the elements being read.
    auto twice = [](std::vector<int32_t> v) {
      std::vector<int32_t> w = v;
      w.insert(w.end(), v.begin(), v.end());
      return w;
    };
    EXPECT_EQ(usages(util.get_list_of_clock_oterms()), twice(c.clocks)) << c.hssi;
    EXPECT_EQ(usages(util.get_list_of_non_clock_oterms_connected_to_input_clock()), twice(c.non_clocks)) << c.hssi;
    EXPECT_EQ(usages(util.get_list_of_other_oterms()), twice(c.others)) << c.hssi;
  }
}

// The design has no hssi_pll fact, so the expected lists are those of the plain PLL, with 112
// among the non-clock terms.
TEST(TorvexPllUtil, CopiesAndAssignsTheThreeListsInOrder) {
  HOST host(design(16, kBdlPllOutputs, kBdlPllLoads));
  ZEP_TORVEX_PLL_UTIL util;
  util.break_oterms_by_type(atom_of<GNR_ATOM_BDL_PLL>(host, 1));
  const ZEP_TORVEX_PLL_UTIL copy(util);
  ZEP_TORVEX_PLL_UTIL assigned;
  // Output 37 is a term that the split itself does not list. If assignment appended to the old
  // list, the result would be {37, 3} and the check for {3} would fail.
  assigned.get_list_of_other_oterms().push_back(oterm_of(host, 37));  // replaced, not kept
  assigned = util;
  // Self-assignment must leave the lists whole. An operator that cleared its own lists before
  // copying from the argument would end with three empty ones.
  assigned = assigned;
  // The const_cast lets the const copy go through the same loop as the assigned object. The loop
  // only reads the lists, so the const object is not changed.
  for (ZEP_TORVEX_PLL_UTIL* u : {const_cast<ZEP_TORVEX_PLL_UTIL*>(&copy), &assigned}) {
    EXPECT_EQ(usages(u->get_list_of_clock_oterms()), (std::vector<int32_t>{22}));
    EXPECT_EQ(usages(u->get_list_of_non_clock_oterms_connected_to_input_clock()), (std::vector<int32_t>{112, 110}));
    EXPECT_EQ(usages(u->get_list_of_other_oterms()), (std::vector<int32_t>{3}));
  }
}

TEST(TorvexPllUtil, PllDelayIsTheIndexedArcUncheckedAndOnlyForClockAndEnableOutputs) {
  // The arc to 22 exists for index 1 only, though both 22 terms exist. The arc to 112 carries no
  // index, 37 has an illegal value, and 113 has no arc at all. Where an arc has two numbers, the
  // first is the delay expected back.
  HOST host(design(16,
                   "  out 22 0\n  out 22 1\n  arc io 7 22 idx 1 = 321 300\n  arc io 7 112 = 412 400\n"
                   "  arc io 7 37 = illegal 5\n"));
  GNR_ATOM_BDL_PLL* pll = atom_of<GNR_ATOM_BDL_PLL>(host, 1);
  ZEP_TORVEX_PLL_UTIL util;
  // The index counts for 22, where 1 gives 321 and 0 finds no arc and gives ILL. For 112 it plays
  // no part: index 3 still gives 412. A missing or illegal arc comes back as ILL without an error,
  // so the caller has to test for it.
  struct CASE {
    int32_t otype;
    unsigned short index;
    int expected;
  } cases[] = {{22, 1, 321}, {22, 0, ILL}, {112, 3, 412}, {113, 0, ILL}, {37, 0, ILL}};
  for (const CASE& c : cases) {
    EXPECT_EQ(util.get_bdl_pll_delay(pll, DB_CLOCK, out(c.otype), c.index), c.expected)
        << c.otype << "[" << c.index << "]";
  }
  // An output type outside the supported set is an internal error, unlike a supported type without
  // an arc, which gives ILL.
  EXPECT_EQ(zep_internal_error_of([&] { util.get_bdl_pll_delay(pll, DB_CLOCK, out(110), 0); }), "Unsupported otype");
}

// ---- Clock outputs of the other PLLs and the transceiver atoms ------------------------------

// The clock-output and LVDS-enable rules of the OSK, Kaldo and Prevan utilities, on a PLL of
// the family's own type.
struct CLOCK_FAMILY {
  // The name only labels failure messages. The type number goes into the design text and must be
  // that of the PLL class the two functions cast to.
  const char* name;
  int32_t type;
  // Both members take the base node, so one table can hold PLLs of different classes. The lambdas
  // below capture nothing, which is what lets them convert to plain function pointers.
  bool (*is_clock)(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* t);
  bool (*is_enable)(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* t);
};

// A new utility object is made inside each call, so no state passes from one check to the next.
const CLOCK_FAMILY kClockFamilies[] = {
    {"osk", 298,
     [](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
       return ZEP_TORVEXII_PLL_UTIL().is_clock_oterm(a->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>(), t);
     },
     [](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
       return ZEP_TORVEXII_PLL_UTIL().is_enable_in_lvds_mode(a->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>(), t);
     }},
    {"kaldo", 262,
     [](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
       return ZEP_TORVEXIII_PLL_UTIL().is_clock_oterm(a->cast_to_atom_type_T<GNR_ATOM_KALDO_PLL>(), t);
     },
     [](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
       return ZEP_TORVEXIII_PLL_UTIL().is_enable_in_lvds_mode(a->cast_to_atom_type_T<GNR_ATOM_KALDO_PLL>(), t);
     }},
    {"prevan", 338,
     [](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
       return ZEP_PREVAN_PLL_UTIL().is_clock_oterm(a->cast_to_atom_type_T<GNR_ATOM_PREVAN_PLL>(), t);
     },
     [](GNR_ATOM_NODE* a, GNR_ATOM_OTERM* t) {
       return ZEP_PREVAN_PLL_UTIL().is_enable_in_lvds_mode(a->cast_to_atom_type_T<GNR_ATOM_PREVAN_PLL>(), t);
     }},
};

// 350 is the usage that tells the rules apart: it is a clock output for the three family utilities
// but not for the three static checks. 110 is neither a clock nor an enable for any of them.
TEST(PllUtils, ClockOutputsAndLvdsEnablesByFamily) {
  struct CASE {
    int32_t usage;
    bool pll_clock;     // the 22-or-350 rule
    bool merlok_clock;  // the 22 rule
    bool lvds_enable;   // on a transceiver PLL
  } cases[] = {{22, true, true, false},
               {350, true, false, false},
               {110, false, false, false},
               {112, false, false, true},
               {113, false, false, true}};
  const std::string outputs = "  out 22 0\n  out 350 0\n  out 110 0\n  out 112 0\n  out 113 0\n";
  for (const CLOCK_FAMILY& f : kClockFamilies) {
    // Only the enable answers may change with this flag. The clock answers are compared with the
    // same column in both rounds.
    for (const bool hssi : {false, true}) {
      HOST host(design(f.type, outputs + (hssi ? "  fact hssi_pll 1\n" : "")));
      GNR_ATOM_NODE* pll = host.design().netlist().get_atom(1);
      for (const CASE& c : cases) {
        GNR_ATOM_OTERM* t = oterm_of(host, c.usage);
        EXPECT_EQ(f.is_clock(pll, t), c.pll_clock) << f.name << " " << c.usage;
        // Two conditions must hold together. 113 on a PLL without the fact is expected to be no
        // enable, and 110 stays no enable even with the fact.
        EXPECT_EQ(f.is_enable(pll, t), hssi && c.lvds_enable) << f.name << " " << c.usage << " " << hssi;
        // These three checks are static and look at the term alone, so they can run on the outputs
        // of another family's PLL. Their answers must not vary with the atom type or the hssi_pll
        // fact.
        EXPECT_EQ(ZEP_MERLOKII_PLL_UTIL::is_clock_oterm(t), c.merlok_clock) << c.usage;
        EXPECT_EQ(ZEP_MERLOKIII_PLL_UTIL::is_clock_oterm(t), c.merlok_clock) << c.usage;
        EXPECT_EQ(ZEP_TORVEXIIGX_HSSI_CMU_PLL_UTIL::is_clock_oterm(t), c.merlok_clock) << c.usage;
      }
    }
  }
}

TEST(TransceiverUtils, ClockOutputsOfDividersAndTransmitter) {
  // One atom carries the outputs of all three kinds. That works because the checks take only a
  // term and judge it by its usage, not by the type of the atom that owns it.
  HOST host(design(364, "  out 393 0\n  out 395 0\n  out 396 0\n  out 398 0\n  out 384 0\n  out 385 0\n  out 22 0\n"));
  // The three rules do not overlap: each usage listed here is a clock output for exactly one
  // utility. 22 counts for the transmitter and not for either divider.
  struct CASE {
    int32_t usage;
    bool cmu_divider, refclk_divider, tx;
  } cases[] = {{393, true, false, false}, {395, true, false, false}, {396, true, false, false},
               {398, true, false, false}, {384, false, true, false}, {385, false, false, true},
               {22, false, false, true}};
  for (const CASE& c : cases) {
    GNR_ATOM_OTERM* t = oterm_of(host, c.usage);
    EXPECT_EQ(ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::is_clock_oterm(t), c.cmu_divider) << c.usage;
    EXPECT_EQ(ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::is_clock_oterm(t), c.refclk_divider) << c.usage;
    EXPECT_EQ(ZEP_TORVEXIIGX_HSSI_TX_UTIL::is_clock_oterm(t), c.tx) << c.usage;
  }
}

// ---- Primary clocks of PLLs -------------------------------------------------------------------

// Each of the five families' primary-clock members, on atom 1 of the family's PLL type.
struct PRIMARY_FAMILY {
  // The index and the term are both results, passed back through references. The functions return
  // nothing, so a fallback shows only in the index and in the debug line.
  const char* name;
  int32_t type;
  void (*call)(GNR_ATOM_NODE* atom, int& index, GNR_ATOM_ITERM*& iterm);
};

// The first three entries call a member of a temporary object and the last two call static
// members. The wrappers hide this difference, so the tests can demand the same behaviour from all
// five.
const PRIMARY_FAMILY kPrimaryFamilies[] = {
    {"osk", 298,
     [](GNR_ATOM_NODE* a, int& i, GNR_ATOM_ITERM*& t) {
       ZEP_TORVEXII_PLL_UTIL().get_primary_clock_and_iterm(a->cast_to_atom_type_T<GNR_ATOM_OSK_PLL>(), i, t);
     }},
    {"kaldo", 262,
     [](GNR_ATOM_NODE* a, int& i, GNR_ATOM_ITERM*& t) {
       ZEP_TORVEXIII_PLL_UTIL().get_primary_clock_and_iterm(a->cast_to_atom_type_T<GNR_ATOM_KALDO_PLL>(), i, t);
     }},
    {"prevan", 338,
     [](GNR_ATOM_NODE* a, int& i, GNR_ATOM_ITERM*& t) {
       ZEP_PREVAN_PLL_UTIL().get_primary_clock_and_iterm(a->cast_to_atom_type_T<GNR_ATOM_PREVAN_PLL>(), i, t);
     }},
    {"merlokii", 320,
     [](GNR_ATOM_NODE* a, int& i, GNR_ATOM_ITERM*& t) {
       ZEP_MERLOKII_PLL_UTIL::get_primary_clock_and_iterm(a->cast_to_atom_type_T<GNR_ATOM_MERLOKII_PLL>(), i, t);
     }},
    {"virn", 289,
     [](GNR_ATOM_NODE* a, int& i, GNR_ATOM_ITERM*& t) {
       ZEP_MERLOKIII_PLL_UTIL::get_primary_clock_and_iterm(a->cast_to_atom_type_T<GNR_ATOM_VIRN_PLL>(), i, t);
     }},
};

// The text is compared in full, so a change of wording in the utilities has to be made here as
// well.
const char kWarning[] = "Warning: PLL primary clock not found, using the other PLL input clock as the primary clock!";

TEST(PllUtils, PrimaryClockFallsBackToTheOtherInputUncheckedWithAWarning) {
  // A clock source atom 5 drives the connected inputs.
  const std::string source = "atom 5 901 top|src\n  out 3 0\n";
  // A primary input is used only if it is present and connected. With primary 1 and both inputs
  // undriven, the answer is index 0 with a warning. With primary 0 and only term 1 present, the
  // answer is index 1 with a warning.
  struct CASE {
    const char* name;
    const char* inputs;
    int primary;
    int index;       // the index the rule answers
    int term_index;  // the (DB_CLOCK, n) term it answers
    bool warned;
  } cases[] = {
      {"primary_usable", "  in 7 0 <- 5.3.0\n  in 7 1 <- 5.3.0\n", 1, 1, 1, false},
      {"primary_unconnected", "  in 7 0\n  in 7 1\n", 1, 0, 0, true},  // the replacement is not tested
      {"primary_missing", "  in 7 1 <- 5.3.0\n", 0, 1, 1, true},
  };
  for (const PRIMARY_FAMILY& f : kPrimaryFamilies) {
    for (const CASE& c : cases) {
      // The source atom is appended after the complete design text, so its lines are not taken as
      // part of atom 1 or atom 9. Atom 1 refers to it before it is defined.
      HOST host(design(f.type, std::string(c.inputs) + "  fact primary_clock " + std::to_string(c.primary) + "\n") +
                source);
      msg_clear_debug_lines();
      // No case expects -7, so an index that the call failed to set would be noticed.
      int index = -7;
      GNR_ATOM_ITERM* iterm = nullptr;
      f.call(host.design().netlist().get_atom(1), index, iterm);
      EXPECT_EQ(index, c.index) << f.name << " " << c.name;
      EXPECT_EQ(iterm, iterm_of(host, 7, c.term_index)) << f.name << " " << c.name;
      EXPECT_EQ(debug_texts(), c.warned ? std::vector<std::string>{kWarning} : std::vector<std::string>{})
          << f.name << " " << c.name;
    }
  }
}

TEST(PllUtils, PrimaryClockWithoutEitherInputIsAnInternalError) {
  for (const PRIMARY_FAMILY& f : kPrimaryFamilies) {
    // The primary term (7, 1) is there but undriven, so the rule turns to (7, 0), which does not
    // exist. The fallback skips the connection test but still insists that the term is present.
    HOST host(design(f.type, "  in 7 1\n  fact primary_clock 1\n"));
    int index = 0;
    GNR_ATOM_ITERM* iterm = nullptr;
    EXPECT_EQ(zep_internal_error_of([&] { f.call(host.design().netlist().get_atom(1), index, iterm); }),
              "primary_iterm != NULL")
        << f.name;
  }
}

// ---- The BDL transceiver receiver -----------------------------------------------------------

TEST(TorvexGxHssiRxUtil, RateMatchFifoNeedsFlagBit4AndANonzeroWord) {
  // Bit 4 is the mask 0x10. 0x19 is 0x10 + 0x08 + 0x01 and passes with word 1, while 0x08 alone
  // fails even with word 5. With the bit set, a word of 0 still gives false.
  struct CASE {
    int32_t flags, word;
    bool expected;
  } cases[] = {{0x10, 5, true}, {0x19, 1, true}, {0x10, 0, false}, {0x08, 5, false}, {0, 0, false}};
  for (const CASE& c : cases) {
    HOST host(design(19, "  fact flag_word " + std::to_string(c.flags) + "\n  fact rate_matcher_word " +
                             std::to_string(c.word) + "\n"));
    ZEP_TORVEXGX_HSSI_RX_UTIL util;
    EXPECT_EQ(util.use_rate_match_fifo(atom_of<GNR_ATOM_BDL_CDR_RX>(host, 1)), c.expected) << c.flags << " " << c.word;
  }
}

// ---- TorvexIIGX receiver ----------------------------------------------------------------------

const char kRxTerms[] = "  out 22 0\n  out 210 0\n  out 3 0\n  in 489 0\n  in 455 0\n  in 201 0\n";

TEST(TorvexIIGxHssiRxUtil, ClockOutputAndPrimaryClockByMuxSelect) {
  // This address is a marker that is only compared and must not be dereferenced. It separates a
  // call that leaves the result alone from one that sets it to null.
  GNR_ATOM_ITERM* const unchanged = reinterpret_cast<GNR_ATOM_ITERM*>(0x10);
  // The two questions are answered independently. Select 0 makes 22 a clock output without a
  // source, while 4 makes it no clock output and yet gives the term of type 201. A caller should
  // not infer one answer from the other.
  struct CASE {
    int mux;
    bool clock_22;
    int32_t source_22;  // the input type of the clock output's primary term; 0: none
    const char* error;
  } cases[] = {
      {0, true, 0, ""},  // a clock output that no input clock feeds
      {1, true, 489, ""},  {2, true, 455, ""}, {3, false, 0, "Unknown clk2_mux_select value for HSSI_RX clockout"},
      {4, false, 201, ""},  // no clock output, yet a source term
  };
  for (const CASE& c : cases) {
    HOST host(design(369, std::string(kRxTerms) + "  p enum 59 " + std::to_string(c.mux) + "\n"));
    auto* rx = atom_of<GNR_ATOM_TORVEXIIGX_HSSI_RX>(host, 1);
    // Only the answer for 22 depends on the select value. 210 is a clock output and 3 is not,
    // whatever the select is.
    EXPECT_EQ(ZEP_TORVEXIIGX_HSSI_RX_UTIL::is_clock_oterm(oterm_of(host, 22)), c.clock_22) << c.mux;
    EXPECT_TRUE(ZEP_TORVEXIIGX_HSSI_RX_UTIL::is_clock_oterm(oterm_of(host, 210))) << c.mux;
    EXPECT_FALSE(ZEP_TORVEXIIGX_HSSI_RX_UTIL::is_clock_oterm(oterm_of(host, 3))) << c.mux;

    GNR_ATOM_ITERM* iterm = unchanged;
    EXPECT_EQ(
        zep_internal_error_of([&] { ZEP_TORVEXIIGX_HSSI_RX_UTIL::get_primary_clock(rx, oterm_of(host, 22), &iterm); }),
        c.error)
        << c.mux;
    // After an error the result is not compared, so the test fixes no value for it in that case.
    if (!*c.error) {
      EXPECT_EQ(iterm, c.source_22 ? iterm_of(host, c.source_22) : nullptr) << c.mux;
    }

    // For 210 the marker must be replaced by null: the output is known, but it has no input clock.
    iterm = unchanged;
    ZEP_TORVEXIIGX_HSSI_RX_UTIL::get_primary_clock(rx, oterm_of(host, 210), &iterm);
    EXPECT_EQ(iterm, nullptr) << c.mux;

    // An output of an unknown type is treated differently from 210. The result is left as it was
    // and a debug line is written, so a caller that did not initialise its pointer would read a
    // stale value.
    msg_clear_debug_lines();
    iterm = unchanged;
    ZEP_TORVEXIIGX_HSSI_RX_UTIL::get_primary_clock(rx, oterm_of(host, 3), &iterm);
    EXPECT_EQ(iterm, unchanged) << c.mux;
    EXPECT_EQ(debug_texts(), std::vector<std::string>{"Unknown clock output port OPORT_3 from HSSI_RX 1"}) << c.mux;
  }
}

// ---- TorvexIIGX transmitter -------------------------------------------------------------------

TEST(TorvexIIGxHssiTxUtil, SerializerClockBySelectionUsableOrWarned) {
  const std::string source = "atom 5 901 top|src\n  out 3 0\n";
  // Enum 51 picks the input type: 0 gives 478, 1 gives 479 and 2 gives 481. Bool 214 matters for
  // 478, where it works inverted: 1 picks index 0 and 0 picks index 1.
  struct CASE {
    const char* params;
    int32_t type;
    int index;
  } cases[] = {
      {"  p enum 51 0\n  p bool 214 1\n", 478, 0},
      {"  p enum 51 0\n  p bool 214 0\n", 478, 1},
      {"  p enum 51 1\n", 479, 0},
      {"  p enum 51 2\n", 481, 0},
  };
  for (const CASE& c : cases) {
    // The line is left without a newline so that the blocks below can finish it, either with a
    // connection to atom 5 or with a bare line end.
    const std::string term = "  in " + std::to_string(c.type) + " " + std::to_string(c.index);
    // Usable: the chosen term is connected to a source.
    {
      HOST host((design(368, std::string(c.params) + term + " <- 5.3.0\n") + source));
      msg_clear_debug_lines();
      GNR_ATOM_ITERM* iterm = nullptr;
      ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_serializer_clock(atom_of<GNR_ATOM_TORVEXIIGX_HSSI_TX>(host, 1), &iterm);
      EXPECT_EQ(iterm, iterm_of(host, c.type, c.index)) << c.params;
      EXPECT_TRUE(debug_texts().empty()) << c.params;
    }
    // Present but unconnected: a warning naming its port type, and no term.
    {
      HOST host(design(368, std::string(c.params) + term + "\n"));
      msg_clear_debug_lines();
      // The result starts out as the very term that the selection points to. Getting null back
      // therefore proves that the call cleared it and did not merely leave it unset.
      GNR_ATOM_ITERM* iterm = iterm_of(host, c.type, c.index);
      ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_serializer_clock(atom_of<GNR_ATOM_TORVEXIIGX_HSSI_TX>(host, 1), &iterm);
      EXPECT_EQ(iterm, nullptr) << c.params;
      EXPECT_EQ(debug_texts(), std::vector<std::string>{"Warning: Unconnected serializer clock input IPORT_" +
                                                        std::to_string(c.type) + " in atom 1"})
          << c.params;
    }
    // Missing.
    {
      // With no such input on the atom, the warning has NULL in place of the port name. The caller
      // gets a null term in both warned cases and can tell them apart only by the text.
      HOST host(design(368, c.params));
      msg_clear_debug_lines();
      GNR_ATOM_ITERM* iterm = nullptr;
      ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_serializer_clock(atom_of<GNR_ATOM_TORVEXIIGX_HSSI_TX>(host, 1), &iterm);
      EXPECT_EQ(iterm, nullptr) << c.params;
      EXPECT_EQ(debug_texts(), std::vector<std::string>{"Warning: Unconnected serializer clock input NULL in atom 1"})
          << c.params;
    }
  }
  // Selection 3 lies outside the handled values 0 to 2 and is an error, not a warning. The marker
  // must have become null all the same, so the result is cleared before the error is raised.
  HOST host(design(368, "  p enum 51 3\n"));
  GNR_ATOM_ITERM* iterm = reinterpret_cast<GNR_ATOM_ITERM*>(0x10);
  EXPECT_EQ(zep_internal_error_of([&] {
              ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_serializer_clock(atom_of<GNR_ATOM_TORVEXIIGX_HSSI_TX>(host, 1), &iterm);
            }),
            "Unexpected serializer clock selection");
  EXPECT_EQ(iterm, nullptr);
}

TEST(TorvexIIGxHssiTxUtil, PrimaryClockByOutputAndRefclkSelect) {
  const std::string source = "atom 5 901 top|src\n  out 3 0\n";
  // The serializer clock is (479, 0), selection 1; the reference clock (455, 0).
  const std::string terms = "  out 385 0\n  out 22 0\n  out 3 0\n  p enum 51 1\n  in 479 0 <- 5.3.0\n  in 455 0\n";
  // For 385 the serializer clock is used even with a select of 2, which is an error for 22. For 22
  // a select of 0 gives the serializer clock and 1 gives the reference input, which is undriven in
  // this design and is returned all the same.
  struct CASE {
    int32_t usage;
    const char* refclk_select;
    int32_t source_type;
    const char* error;
  } cases[] = {
      {385, "2", 479, ""},  // the transmitter's own clock output ignores refclk_select
      {22, "0", 479, ""},
      {22, "1", 455, ""},  // taken as it is, connected or not
      {22, "2", 0, "Unknown refclk_select value for HSSI_TX"},
      {3, "0", 0, "Unknown HSSI_TX clock output type OPORT_3 on atom 1"},
  };
  for (const CASE& c : cases) {
    HOST host((design(368, terms + "  p enum 49 " + c.refclk_select + "\n") + source));
    GNR_ATOM_ITERM* iterm = reinterpret_cast<GNR_ATOM_ITERM*>(0x10);
    EXPECT_EQ(zep_internal_error_of([&] {
                ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_primary_clock(atom_of<GNR_ATOM_TORVEXIIGX_HSSI_TX>(host, 1),
                                                               oterm_of(host, c.usage), &iterm);
              }),
              c.error)
        << c.usage << " " << c.refclk_select;
    // The error cases are checked here too: the marker must have turned into null before the error
    // was raised.
    EXPECT_EQ(iterm, c.source_type ? iterm_of(host, c.source_type) : nullptr) << c.usage << " " << c.refclk_select;
  }
}

// ---- TorvexIIGX dividers ----------------------------------------------------------------------

TEST(TorvexIIGxDividerUtils, CmuDividerPrimaryClockBy159AndTheInputClockIndex) {
  // Input type 7 has indices 0 and 2 but not 1, so an answer of (7, 2) shows that the index
  // parameter was used as it stands and not as a position among the existing terms.
  const std::string terms =
      "  out 393 0\n  out 395 0\n  out 396 0\n  out 398 0\n  out 22 0\n  in 452 0\n  in 7 0\n  in 7 2\n";
  // A missing bool 159 acts as false: 398 with only the index 2 gives (7, 2). Where 159 is true
  // for 395 or 398, the index is not used and the answer is (452, 0). A negative index is caught
  // by an assertion, not replaced by 0.
  struct CASE {
    int32_t usage;
    const char* params;
    int32_t source_type;
    int source_index;
    const char* error;
  } cases[] = {
      {395, "  p bool 159 1\n  p int 192 2\n", 452, 0, ""},
      {398, "  p bool 159 1\n  p int 192 2\n", 452, 0, ""},
      {395, "  p bool 159 0\n  p int 192 2\n", 7, 2, ""},
      {398, "  p int 192 2\n", 7, 2, ""},
      {393, "  p bool 159 1\n  p int 192 2\n", 7, 2, ""},  // 159 is asked for 395 and 398 only
      {396, "", 7, 0, ""},                                 // no index parameter: index 0
      {393, "  p int 192 -1\n", 0, 0, "inclk_index >= 0"},
      {22, "  p int 192 2\n", 0, 0, "Unknown clock iterm for CMU clock divider in atom 1"},
  };
  for (const CASE& c : cases) {
    HOST host(design(364, terms + c.params));
    GNR_ATOM_ITERM* iterm = nullptr;
    EXPECT_EQ(zep_internal_error_of([&] {
                ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::get_primary_clock(
                    atom_of<GNR_ATOM_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER>(host, 1), oterm_of(host, c.usage), &iterm);
              }),
              c.error)
        << c.usage << c.params;
    // The result is compared only where no error is expected, so its value after a failed call is
    // left open.
    if (!*c.error) {
      EXPECT_EQ(iterm, iterm_of(host, c.source_type, c.source_index)) << c.usage << c.params;
    }
  }
}

// This divider's call takes no output term, since the answer does not depend on which output is
// asked about. The input (69, 0) is returned although nothing drives it.
TEST(TorvexIIGxDividerUtils, RefclkDividerPrimaryClockIsItsInputClockOrNone) {
  {
    HOST host(design(363, "  out 384 0\n  in 69 0\n"));
    GNR_ATOM_ITERM* iterm = nullptr;
    ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::get_primary_clock(
        atom_of<GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER>(host, 1), &iterm);
    EXPECT_EQ(iterm, iterm_of(host, 69));
  }
  HOST host(design(363, "  out 384 0\n"));
  // Starting from the marker shows that a missing input is reported as null and that the old value
  // is overwritten.
  GNR_ATOM_ITERM* iterm = reinterpret_cast<GNR_ATOM_ITERM*>(0x10);
  ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::get_primary_clock(atom_of<GNR_ATOM_TORVEXIIGX_HSSI_REFCLK_DIVIDER>(host, 1),
                                                             &iterm);
  EXPECT_EQ(iterm, nullptr);
}

// ---- Pointer assertions -----------------------------------------------------------------------

TEST(ClockUtils, PointerArgumentsAreAssertedInOrder) {
  // One valid term is enough: the cases that pass t with a null atom show which check comes next
  // once the term has passed.
  HOST host(design(16, "  out 22 0\n"));
  GNR_ATOM_OTERM* t = oterm_of(host, 22);
  GNR_ATOM_ITERM* iterm = nullptr;
  int index = 0;
  ZEP_TORVEX_PLL_UTIL bdl;
  ZEP_TORVEXII_PLL_UTIL osk;
  ZEP_TORVEXGX_HSSI_RX_UTIL cdr;
  // The order of the checks shows where both arguments are null: the text that comes back is that
  // of the term, so the term is tested before the atom. In the last case a null atom fails the
  // ownership test, because it is not the node that owns t.
  struct CASE {
    const char* name;
    // These lambdas capture the locals by reference, so they cannot be plain function pointers as
    // in the family tables. The captured objects must outlive the table, which holds as they are
    // declared before it.
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {"break_oterms", [&] { bdl.break_oterms_by_type(nullptr); }, "gnr_node != 0"},
      {"lvds_both_null", [&] { bdl.is_enable_in_lvds_mode(nullptr, nullptr); }, "current_oterm != 0"},
      {"lvds_atom_null", [&] { bdl.is_enable_in_lvds_mode(nullptr, t); }, "gnr_node != 0"},
      {"bdl_delay", [&] { bdl.get_bdl_pll_delay(nullptr, DB_CLOCK, DB_CLOCK_OUT, 0); }, "gnr_node != 0"},
      {"osk_clock_both_null", [&] { osk.is_clock_oterm(nullptr, nullptr); }, "current_oterm != 0"},
      {"osk_clock_atom_null", [&] { osk.is_clock_oterm(nullptr, t); }, "gnr_node != 0"},
      {"osk_primary", [&] { osk.get_primary_clock_and_iterm(nullptr, index, iterm); }, "gnr_node != 0"},
      {"merlokii_primary", [&] { ZEP_MERLOKII_PLL_UTIL::get_primary_clock_and_iterm(nullptr, index, iterm); },
       "gnr_node != 0"},
      {"merlokii_clock", [&] { ZEP_MERLOKII_PLL_UTIL::is_clock_oterm(nullptr); }, "current_oterm != 0"},
      {"rate_match", [&] { cdr.use_rate_match_fifo(nullptr); }, "gnr_node != 0"},
      {"cmu_divider", [&] { ZEP_TORVEXIIGX_HSSI_CMU_CLOCK_DIVIDER_UTIL::get_primary_clock(nullptr, t, &iterm); },
       "gnr_node != 0"},
      {"refclk_divider", [&] { ZEP_TORVEXIIGX_HSSI_REFCLK_DIVIDER_UTIL::get_primary_clock(nullptr, &iterm); },
       "gnr_node != 0"},
      {"rx_clock", [&] { ZEP_TORVEXIIGX_HSSI_RX_UTIL::is_clock_oterm(nullptr); }, "current_oterm != NULL"},
      {"rx_primary", [&] { ZEP_TORVEXIIGX_HSSI_RX_UTIL::get_primary_clock(nullptr, nullptr, &iterm); },
       "oterm != NULL"},
      {"tx_clock", [&] { ZEP_TORVEXIIGX_HSSI_TX_UTIL::is_clock_oterm(nullptr); }, "current_oterm != 0"},
      {"tx_primary_no_term", [&] { ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_primary_clock(nullptr, nullptr, &iterm); },
       "clock_oterm != NULL"},
      {"tx_primary_other_atom", [&] { ZEP_TORVEXIIGX_HSSI_TX_UTIL::get_primary_clock(nullptr, t, &iterm); },
       "atom == clock_oterm->get_my_node()"},
  };
  // The expected text is the asserted expression itself, so "!= 0" and "!= NULL" are different
  // results here, and rewording an assertion in a utility means changing its row.
  for (const CASE& c : cases) EXPECT_EQ(zep_internal_error_of(c.call), c.text) << c.name;
}

}  // namespace
