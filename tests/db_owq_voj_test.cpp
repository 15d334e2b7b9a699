// Debug names: the written-down rule per kind of value, names set by a design, and the
// independence of the translator's names from the port-type debug texts.
#include <gtest/gtest.h>

#include <string>

#include "db_owq/db_owq.h"
#include "db_voj/db_voj.h"

TEST(DbOwq, RuleNamesPerKind) {
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<GNR_ATOM_TYPE>(408)), "ATOM_TYPE_408");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(12)), "IPORT_12");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_OUTPUT_PORT_TYPE>(12)), "OPORT_12");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<DB_BURIED_PORT_TYPE>(287)), "BPORT_287");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(static_cast<GNR_ATOM_TYPE>(-1)), "ATOM_TYPE_-1");
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(OWQ_OUTPUT_PORT, 9), "OPORT_9");
}

TEST(DbOwq, SetNamesOverrideOnlyTheirKindAndValue) {
  const DB_INPUT_PORT_TYPE clk = static_cast<DB_INPUT_PORT_TYPE>(7);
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
  owq_set_debug_name(OWQ_INPUT_PORT, 7, nullptr);
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(clk), "IPORT_7");
  owq_set_debug_name(OWQ_INPUT_PORT, 7, "CLK");
  owq_reset();
  EXPECT_STREQ(OWQ_TRANSLATOR::get_debug_string_name(clk), "IPORT_7");
}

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
