// The PYM Liberty delay writers: seconds to picoseconds and the places of a record's eight
// values, the basic-delay selection, the unateness of an arc and its conversion, and the
// device-database fallback for a missing record with its four once-read switches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "pym_test_support.h"

namespace {

GUMB_PYM_DELAYS record_of(std::initializer_list<float> values) {
  GUMB_PYM_DELAYS r;
  int k = 0;
  for (float v : values) r.delays[k++] = v;
  return r;
}
GUMB_PYM_DELAYS all_eight(float v) { return record_of({v, v, v, v, v, v, v, v}); }
constexpr float k_none = -3e38f;

// A generic combinational atom (39) reading a source on inputs 12 and 14 (13 is unconnected),
// its output read by a LUT; a register (33) with an input-to-output row of its own; an atom of
// type 65 like the generic one.
const char* const k_atoms =
    "name atom 39 PYM_GENERIC_COMB\nname in 12 DATAA\nname out 9 COMBOUT\nname bur 28 REG\n"
    "atomtype 65 in 12 out 9\n  arc io 12 9 u 1 = 16501 6501\n"
    "atom 1 110 top|src\n  out 3 0\n"
    "atom 2 39 top|gen\n  in 12 0 <- 1.3.0\n  in 13 0\n  in 14 0 <- 1.3.0\n  out 9 0\n"
    "atom 3 33 top|ff\n  impl 390\n  in 19 0 <- 1.3.0\n  out 10 0\n  arc io 19 10 u 2 = 17777 7777\n  arc bb 28 28 u 0 = 17778 7778\n"
    "atom 4 65 top|t65\n  in 12 0 <- 1.3.0\n  out 9 0\n"
    "atom 5 38 top|reader\n  in 12 0 <- 2.9.0\n  in 13 0 <- 3.10.0\n  in 14 0 <- 4.9.0\n  out 9 0\n"
    "atom 6 39 top|unread\n  in 12 0 <- 1.3.0\n  out 9 0\n"
    // The manager's unateness differs from the device rows wherever it is asked.
    "tm pym_unate 2 12.0 9.0 1\ntm pym_unate 2 13.0 9.0 0\ntm pym_unate 2 14.0 9.0 3\n"
    "tm pym_unate 3 19.0 10.0 0\ntm pym_unate 4 12.0 9.0 0\ntm pym_unate 6 12.0 9.0 1\n";

}  // namespace

TEST(PymDelays, SecondsBecomePicosecondsAfterAddingAHalfAndTruncating) {
  struct CASE {
    float seconds;
    int32_t ps;
  } cases[] = {
      {1e-9f, 1000},     {1.2344e-9f, 1234},        {1.2346e-9f, 1235}, {-0.7e-12f, 0},
      {-1.7e-12f, -1},   {k_none, RBQ_ILLEGAL_DELAY},
      // Beyond 32 bits, or not a number: no picosecond value.
      {3e-3f, RBQ_ILLEGAL_DELAY}, {std::numeric_limits<float>::quiet_NaN(), RBQ_ILLEGAL_DELAY},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.seconds);
    RBQ_DELAY d;
    const GUMB_PYM_DELAYS r = all_eight(c.seconds);
    zep_pym_set_rbq_delay_from_liberty(&d, RBQ_NEG_UNATE, &r);
    EXPECT_EQ(pym_cell_values(&d), std::vector<int32_t>(8, c.ps));
    EXPECT_EQ(d.get_unateness(RBQ_CELL), RBQ_NEG_UNATE);
  }
}

TEST(PymDelays, RecordPlacesAreMinimumThenMaximumInTransitionOrder) {
  RBQ_DELAY d;
  const GUMB_PYM_DELAYS r = record_of({1e-9f, 2e-9f, 3e-9f, 4e-9f, 5e-9f, 6e-9f, 7e-9f, 8e-9f});
  zep_pym_set_rbq_delay_from_liberty(&d, RBQ_POS_UNATE, &r);
  // Maximum RR RF FR FF from delays 4-7, minimum from 0-3.
  EXPECT_EQ(pym_cell_values(&d), (std::vector<int32_t>{5000, 6000, 7000, 8000, 1000, 2000, 3000, 4000}));
  // A delay without value gives the illegal value in its own place only.
  RBQ_DELAY e;
  const GUMB_PYM_DELAYS gap = record_of({1e-9f, 2e-9f, 3e-9f, 4e-9f, 5e-9f, k_none, 7e-9f, 8e-9f});
  zep_pym_set_rbq_delay_from_liberty(&e, RBQ_POS_UNATE, &gap);
  EXPECT_EQ(pym_cell_values(&e), (std::vector<int32_t>{5000, RBQ_ILLEGAL_DELAY, 7000, 8000, 1000, 2000, 3000, 4000}));
}

TEST(PymDelays, BasicDelayModeWritesOneValueChosenFromTheMinimumOrMaximumGroup) {
  PYM_HOST host(pym_design(""));
  RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(true);
  struct CASE {
    int mode;
    GUMB_PYM_DELAYS record;
    int32_t ps;
  } cases[] = {
      // Mode 1: the smallest valid minimum.
      {1, record_of({k_none, 2e-10f, 1e-10f, k_none, 9e-10f, 9e-10f, 9e-10f, 9e-10f}), 100},
      // Any other answer: the largest valid maximum.
      {0, record_of({1e-10f, 1e-10f, 1e-10f, 1e-10f, 3e-10f, k_none, 5e-10f, 4e-10f}), 500},
      {2, record_of({1e-10f, 1e-10f, 1e-10f, 1e-10f, k_none, 6e-10f, k_none, k_none}), 600},
      // A group without any valid value.
      {1, record_of({k_none, k_none, k_none, k_none, 5e-10f, 5e-10f, 5e-10f, 5e-10f}), RBQ_ILLEGAL_DELAY},
      {0, record_of({1e-10f, 1e-10f, 1e-10f, 1e-10f, k_none, k_none, k_none, k_none}), RBQ_ILLEGAL_DELAY},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.ps);
    host.tm().set_rf_unate_delay_mode(c.mode);
    RBQ_DELAY d;
    zep_pym_set_rbq_delay_from_liberty(&d, RBQ_POS_UNATE, &c.record);
    EXPECT_EQ(pym_cell_values(&d), std::vector<int32_t>(8, c.ps));
  }
  RBQ_DELAY::set_rf_unate_delay_used_as_basic_delay(false);
}

TEST(PymDelays, UnatenessConversion) {
  struct CASE {
    int32_t gnr;
    int32_t rbq;
    const char* error;
  } cases[] = {{0, RBQ_POS_UNATE, ""},          {1, RBQ_NEG_UNATE, ""},
               {2, RBQ_UNK_UNATE, ""},          {3, RBQ_UNK_UNATE, ""},
               {4, 0, "Unsupported unate result"}, {-1, 0, "Unsupported unate result"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.gnr);
    msg_clear_debug_lines();
    int32_t got = -1;
    EXPECT_EQ(zep_internal_error_of([&] { got = zep_pym_gnr_to_rbq_unateness(c.gnr); }), c.error);
    if (!*c.error) {
      EXPECT_EQ(got, c.rbq);
    }
    // Only the independent arc says what it assumes.
    EXPECT_EQ(msg_debug_lines().size(), c.gnr == 3 ? 1u : 0u);
    if (c.gnr == 3) {
      EXPECT_EQ(msg_debug_lines()[0].text, "Trying to add a INDEPENDENT_UNATE delay (assuming UNK_UNATE)");
    }
  }
}

TEST(PymDelays, ArcUnatenessAsksTheTimingManagerOnlyForConnectedArcsOfOtherAtomTypes) {
  PYM_HOST host(pym_design(k_atoms));
  struct CASE {
    const char* what;
    uint32_t atom;
    int32_t input, output;
    int32_t unateness;
    bool asks_manager;
  } cases[] = {
      {"connected arc: the manager's negative", 2, 12, 9, RBQ_NEG_UNATE, true},
      {"unconnected input: the device row's negative", 2, 13, 9, RBQ_NEG_UNATE, false},
      {"connected arc: the manager's independent", 2, 14, 9, RBQ_UNK_UNATE, true},
      {"register: the device row's non-unate", 3, 19, 10, RBQ_UNK_UNATE, false},
      {"type 65: the device row's negative", 4, 12, 9, RBQ_NEG_UNATE, false},
      {"output without fanout: the device row's positive", 6, 12, 9, RBQ_POS_UNATE, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t asked = host.tm().arc_unateness_query_count();
    EXPECT_EQ(zep_pym_get_arc_unateness(host.atom(c.atom), static_cast<DB_INPUT_PORT_TYPE>(c.input),
                                        static_cast<DB_OUTPUT_PORT_TYPE>(c.output)),
              c.unateness);
    EXPECT_EQ(host.tm().arc_unateness_query_count(), asked + (c.asks_manager ? 1 : 0));
  }
  // Ports outside their ranges.
  const char* range = "itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_OUTPUT_PORT_TYPE";
  EXPECT_EQ(zep_internal_error_of([&] {
              zep_pym_get_arc_unateness(host.atom(2), DB_MAX_INPUT_PORT_TYPE, static_cast<DB_OUTPUT_PORT_TYPE>(9));
            }),
            range);
  EXPECT_EQ(zep_internal_error_of([&] {
              zep_pym_get_arc_unateness(host.atom(2), static_cast<DB_INPUT_PORT_TYPE>(12), DB_MAX_OUTPUT_PORT_TYPE);
            }),
            range);
}

TEST(PymDelays, AnUnknownUnatenessAnswerIsAnInternalError) {
  PYM_HOST bad(pym_design(
      "atom 1 110 top|src\n  out 3 0\natom 2 39 top|gen\n  in 12 0 <- 1.3.0\n  out 9 0\n"
      "atom 5 38 top|reader\n  in 12 0 <- 2.9.0\n  out 9 0\ntm pym_unate 2 12.0 9.0 4\n"));
  EXPECT_EQ(zep_internal_error_of([&] {
              zep_pym_get_arc_unateness(bad.atom(2), static_cast<DB_INPUT_PORT_TYPE>(12),
                                        static_cast<DB_OUTPUT_PORT_TYPE>(9));
            }),
            "Unsupported unate result");
}

TEST(PymDelays, AMissingRecordFallsBackToTheDeviceDelayWithAWarning) {
  PYM_HOST host(pym_design(k_atoms));
  RBQ_DELAY d;
  zep_pym_add_liberty_delay(host.atom(2), static_cast<DB_INPUT_PORT_TYPE>(12), static_cast<DB_OUTPUT_PORT_TYPE>(9),
                            &d, nullptr);
  EXPECT_EQ(host.debug_lines_with("Invalid Liberty delay"),
            std::vector<std::string>{"Warning: Invalid Liberty delay supplied.  Falling back to KDQ Tnodes.  "
                                     "(Atom PYM_GENERIC_COMB DATAA->COMBOUT)"});
  // The catalogue's row 7201 with its own positive unateness, not the manager's negative one.
  EXPECT_EQ(pym_cell_values(&d), kaldo_arc(7201));
  EXPECT_EQ(d.get_unateness(RBQ_CELL), RBQ_POS_UNATE);
}

TEST(PymDelays, AMissingRecordIsAnInternalErrorWithoutTheFallback) {
  PYM_HOST host(pym_design(k_atoms, "switch zep_allow_kdq_tnode_fallback off\n"));
  RBQ_DELAY d;
  EXPECT_EQ(zep_internal_error_of([&] {
              zep_pym_add_liberty_delay_input_to_buried(host.atom(3), static_cast<DB_INPUT_PORT_TYPE>(19),
                                                        static_cast<DB_BURIED_PORT_TYPE>(28), &d, nullptr);
            }),
            "Error: Invalid Liberty delay supplied.  (Atom ATOM_TYPE_33 IPORT_19->REG)");
}

TEST(PymDelays, EachWriterReadsTheFallbackSwitchOnceOnItsFirstMissingRecord) {
  PYM_HOST host(pym_design(k_atoms));
  GNR_ATOM_NODE* ff = host.atom(3);
  const char* name = "zep_allow_kdq_tnode_fallback";
  const auto in19 = static_cast<DB_INPUT_PORT_TYPE>(19);
  const auto bur28 = static_cast<DB_BURIED_PORT_TYPE>(28);
  const auto out10 = static_cast<DB_OUTPUT_PORT_TYPE>(10);
  const GUMB_PYM_DELAYS r = all_eight(1e-10f);
  // Writers with a record and edge wrappers without an edge never read it, nor ask anything.
  RBQ_DELAY d;
  zep_pym_add_liberty_delay(ff, in19, out10, &d, &r);
  zep_pym_add_liberty_delay_buried_to_output(ff, bur28, out10, &d, &r);
  zep_pym_add_liberty_delay_input_to_buried(ff, in19, bur28, &d, &r);
  zep_pym_add_liberty_delay_buried_to_buried(ff, bur28, bur28, &d, &r);
  const uint32_t asked = host.tm().arc_unateness_query_count();
  zep_pym_add_liberty_edge_delay(ff, nullptr, in19, out10, nullptr);
  zep_pym_add_liberty_edge_delay_input_to_buried(ff, nullptr, in19, bur28, nullptr);
  zep_pym_add_liberty_edge_delay_buried_to_output(ff, nullptr, bur28, out10, nullptr);
  EXPECT_EQ(cfg_read_count(name), 0u);
  EXPECT_EQ(host.tm().arc_unateness_query_count(), asked);
  EXPECT_TRUE(host.debug_lines_with("Invalid Liberty delay").empty());
  // Each writer's first missing record reads it; later ones keep the value.
  std::function<void()> writers[] = {
      [&] { zep_pym_add_liberty_delay(ff, in19, out10, &d, nullptr); },
      [&] { zep_pym_add_liberty_delay_buried_to_output(ff, bur28, out10, &d, nullptr); },
      [&] { zep_pym_add_liberty_delay_input_to_buried(ff, in19, bur28, &d, nullptr); },
      [&] { zep_pym_add_liberty_delay_buried_to_buried(ff, bur28, bur28, &d, nullptr); },
  };
  uint32_t reads = 0;
  for (auto& write : writers) {
    write();
    EXPECT_EQ(cfg_read_count(name), ++reads);
    write();
    EXPECT_EQ(cfg_read_count(name), reads);
  }
  // A switch turned off afterwards changes none of them.
  cfg_set_value(name, "off");
  for (auto& write : writers) EXPECT_EQ(zep_internal_error_of(write), "");
  cfg_unset_value(name);
}
