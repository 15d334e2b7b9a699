// Debug names: the written-down rule per kind of value, names set by a design, and the
// independence of the translator's names from the port-type debug texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>

// The atom library's full definitions first: the translator's opaque declarations must agree.
#include "db_gnr_atom/db_port_types.h"
#include "db_owq/db_owq.h"
#include "db_voj/db_voj.h"

// The rule is a prefix for the kind followed by the value in decimal. The enum type of the
// argument picks the kind, so 12 gives IPORT_12 as an input and OPORT_12 as an output.
TEST(DbOwq, RuleNamesPerKind) {
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<GNR_ATOM_TYPE>(408)), "ATOM_TYPE_408");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(12)), "IPORT_12");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_OUTPUT_PORT_TYPE>(12)), "OPORT_12");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_BURIED_PORT_TYPE>(287)), "BPORT_287");
  // The enumerators for "none" and for the maximum get no special text: -1 keeps its sign and 9662
  // is written like any other number.
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(GNR_ATOM_TYPE_NONE), "ATOM_TYPE_-1");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(DB_MAX_INPUT_PORT_TYPE), "IPORT_9662");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(DB_COMB_OUT), "OPORT_9");
  // This overload takes the kind and a plain integer, and must agree with the typed one:
  // DB_COMB_OUT is 9, so both give OPORT_9.
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(OWQ_OUTPUT_PORT, 9), "OPORT_9");
}

TEST(DbOwq, SetNamesOverrideOnlyTheirKindAndValue) {
  const DB_INPUT_PORT_TYPE clk = static_cast<DB_INPUT_PORT_TYPE>(7);
  // Fetched before any name is set, and compared again afterwards to show that the returned text
  // is not moved or overwritten by the set.
  const char* before = OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_OUTPUT_PORT_TYPE>(7));
  owq_set_debug_name(OWQ_INPUT_PORT, 7, "CLK");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(clk), "CLK");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_OUTPUT_PORT_TYPE>(7)), "OPORT_7");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(8)), "IPORT_8");
  // Texts of other values stay valid while names are set.
  EXPECT_STREQ(before, "OPORT_7");
  // A design name may carry '%': it is text, kept as it is.
  owq_set_debug_name(OWQ_ATOM_TYPE, 5, "LCELL %s");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<GNR_ATOM_TYPE>(5)), "LCELL %s");
  // A null name removes the entry, and the rule applies again.
  owq_set_debug_name(OWQ_INPUT_PORT, 7, nullptr);
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(clk), "IPORT_7");
  // Set once more so that the reset has a name to remove; without it the last check would pass
  // even if owq_reset did nothing.
  owq_set_debug_name(OWQ_INPUT_PORT, 7, "CLK");
  owq_reset();
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(clk), "IPORT_7");
}

// The same port value gets a different text in each table. Each set is followed by a look at both
// tables, so a write that reached the other one would show.
TEST(DbVoj, PortTypeTextsFollowTheRuleAndTheirOwnSetTexts) {
  const DB_BURIED_PORT_TYPE dff = static_cast<DB_BURIED_PORT_TYPE>(21);
  EXPECT_STREQ(VOJ_INFO::get_port_type_debug_string(dff), "BPORT_21");
  owq_set_debug_name(OWQ_BURIED_PORT, 21, "OUTPUT_DFF");
  EXPECT_STREQ(VOJ_INFO::get_port_type_debug_string(dff), "BPORT_21");
  voj_set_port_type_debug_string(OWQ_BURIED_PORT, 21, "output register");
  EXPECT_STREQ(VOJ_INFO::get_port_type_debug_string(dff), "output register");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(dff), "OUTPUT_DFF");
  EXPECT_STREQ(VOJ_INFO::get_port_type_debug_string(static_cast<DB_INPUT_PORT_TYPE>(21)), "IPORT_21");
  voj_reset();
  EXPECT_STREQ(VOJ_INFO::get_port_type_debug_string(dff), "BPORT_21");
}

TEST(DbOwq, SetAndRemovedNamesAcrossTheWholeValueRange) {
  // The values lie on both sides of the 16-bit limit (65535 and 65536) and below zero. INT32_MIN
  // has no positive counterpart in 32 bits, so code that negates before printing would fail on it.
  const int32_t values[] = {0, 9662, 65535, 65536, 100000, -7, INT32_MIN};
  for (int32_t v : values) {
    const std::string rule = "BPORT_" + std::to_string(v);
    // With a std::string on one side, EXPECT_EQ compares the characters and not the pointers.
    EXPECT_EQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_BURIED_PORT_TYPE>(v)), rule);
    owq_set_debug_name(OWQ_BURIED_PORT, v, "NAMED");
    EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_BURIED_PORT_TYPE>(v)), "NAMED") << v;
    owq_set_debug_name(OWQ_BURIED_PORT, v, nullptr);
    EXPECT_EQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_BURIED_PORT_TYPE>(v)), rule);
  }
  // A name set before the value was ever asked for is found too.
  owq_set_debug_name(OWQ_ATOM_TYPE, 30000, "FRESH");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<GNR_ATOM_TYPE>(30000)), "FRESH");
}

TEST(DbVoj, OutputPortMapsAreKeptPerPrimitivePortAndImplementation) {
  const DB_OUTPUT_PORT_TYPE bus = static_cast<DB_OUTPUT_PORT_TYPE>(552);
  // A key that was never set gives a map of width 0, not an error.
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, bus, 1).get_width(), 0);
  voj_set_output_port_map(4901, 552, 1, 4);
  // Differs from the entry before only in the implementation, so width 4 must still be found under
  // 1 once width 7 is stored under 2.
  voj_set_output_port_map(4901, 552, 2, 7);
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, bus, 1).get_width(), 4);
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, bus, 2).get_width(), 7);
  // This check and the next change one part of the key each, first the primitive and then the
  // port, and must miss the stored entries.
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4902, bus, 1).get_width(), 0);
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, static_cast<DB_OUTPUT_PORT_TYPE>(523), 1).get_width(), 0);
  // A negative width is not handed back: the entry reads as 0, like one that was never set.
  voj_set_output_port_map(4901, 552, 2, -1);
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, bus, 2).get_width(), 0);
  voj_reset();
  EXPECT_EQ(VOJ_INFO::get_output_port_map_value(4901, bus, 1).get_width(), 0);
}
