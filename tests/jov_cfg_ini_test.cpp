// Settings of the host: unset names answer null or the default, set ones their value.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "jov_cfg_ini/jov_cfg_ini.h"

// Exercises a table of named settings shared through free functions: values are set directly or
// loaded from an ini file, then read back as text or as a switch. A switch read takes a default,
// used when the name is unset or its text is not a known switch word. Reads are also recorded by
// name.
TEST(JovCfgIni, UnsetNameAnswersNullAndDefault) {
  EXPECT_EQ(cfg_get_value("zep_user_auto_sdc_file_with_rbq_node_id"), nullptr);
  EXPECT_TRUE(cfg_is_on("zep_enable_lutmask_cache", true));
  EXPECT_FALSE(cfg_is_on("zep_enable_lutmask_cache", false));
}

TEST(JovCfgIni, SetValuesAnswerAsSwitches) {
  struct Case { const char* value; bool def; bool expect; };
  // Each word is paired with the opposite default, so the answer must come from the text; "maybe"
  // appears with both defaults because it falls back.
  const Case cases[] = {{"on", false, true}, {"ON", false, true}, {"1", false, true}, {"true", false, true},
                        {"off", true, false}, {"0", true, false}, {"false", true, false},
                        {"maybe", true, true}, {"maybe", false, false}};
  for (const Case& c : cases) {
    cfg_set_value("zep_switch", c.value);
    EXPECT_EQ(cfg_is_on("zep_switch", c.def), c.expect) << c.value;
    EXPECT_STREQ(cfg_get_value("zep_switch"), c.value);
  }
  cfg_unset_value("zep_switch");
  EXPECT_EQ(cfg_get_value("zep_switch"), nullptr);
}

TEST(JovCfgIni, SwitchTextsAndTheNamesAskedFor) {
  for (const char* on_or_off : {"on", "Off", "1", "0", "TRUE", "false", "yes", "no"})
    EXPECT_TRUE(cfg_is_switch_text(on_or_off)) << on_or_off;
  for (const char* other : {"", "onn", "2", "maybe"}) EXPECT_FALSE(cfg_is_switch_text(other)) << other;
  cfg_set_value("zep_set_only", "on");
  EXPECT_FALSE(cfg_was_read("zep_set_only"));
  // The result is dropped on purpose: asking marks the name as read, even though it was never set.
  cfg_is_on("zep_asked_switch", false);
  cfg_get_value("zep_asked_value");
  EXPECT_TRUE(cfg_was_read("zep_asked_switch"));
  EXPECT_TRUE(cfg_was_read("zep_asked_value"));
  EXPECT_FALSE(cfg_was_read("zep_set_only"));
}

TEST(JovCfgIni, IniFileLines) {
  std::string path = testing::TempDir() + "zep_cfg_test.ini";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // Blanks around the name and value are trimmed but the inner one in "some value" stays, and the
  // line without "=" does not make the load fail.
  std::fputs("# comment\nzep_a = on\n  zep_b=some value \nnot a line\n", f);
  std::fclose(f);
  ASSERT_TRUE(cfg_load_ini_file(path.c_str()));
  EXPECT_TRUE(cfg_is_on("zep_a", false));
  EXPECT_STREQ(cfg_get_value("zep_b"), "some value");
  EXPECT_FALSE(cfg_load_ini_file((path + ".missing").c_str()));
  std::remove(path.c_str());
}
