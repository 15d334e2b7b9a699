// Configuration stand-in: named switches and values. They come from the ini-style file named by
// the environment variable ZEP_INI (name=value lines, '#' comments), read on the first query,
// and from values the demo or a test sets, which override the file.
#pragma once

#include <cstdint>

// True when the switch is set to an "on" value, false for an "off" value; the default when the
// name is not set at all.
bool cfg_is_on(const char* name, bool default_value);
// The value set for the name, or null when it is not set. The text stays valid until the value
// of that name is set again or unset.
const char* cfg_get_value(const char* name);

void cfg_set_value(const char* name, const char* value);
void cfg_unset_value(const char* name);
// Whether cfg_is_on reads the text as on or off (on, off, 1, 0, true, false, yes, no, in any
// case); any other text answers the default.
bool cfg_is_switch_text(const char* value);
// Whether any caller asked for the name (cfg_is_on or cfg_get_value) in this process, and how
// many times.
bool cfg_was_read(const char* name);
uint32_t cfg_read_count(const char* name);
// Reads name=value lines from a file; false when it cannot be opened.
bool cfg_load_ini_file(const char* path);
