// Configuration stand-in: a name to value table, filled from ZEP_INI and by callers.
#include "jov_cfg_ini/jov_cfg_ini.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace {

struct CFG_STATE {
  std::map<std::string, std::string> values;
  // The transparent std::less<> lets find take a string_view, so a repeated query builds no
  // temporary std::string.
  std::map<std::string, uint32_t, std::less<>> read;  // every name asked for, with its count
  bool ini_read = false;
};

// Called before the value lookup, so names that turn out not to be set are counted too.
void note_read(CFG_STATE& state, const char* name) {
  const std::string_view n(name);
  auto it = state.read.find(n);
  if (it == state.read.end()) it = state.read.emplace(n, 0).first;
  ++it->second;
}

std::string trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Later lines replace earlier ones unless keep_existing is set, in which case the first line for a
// name wins.
bool load_file_into(std::map<std::string, std::string>& values, const char* path, bool keep_existing) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::string text = trim(line);
    // Section headers are skipped like comments, so names from every section share one flat table.
    if (text.empty() || text[0] == '#' || text[0] == ';' || text[0] == '[') continue;
    // The first '=' splits the line: "a = b=c" gives name "a" and value "b=c". A '#' after the
    // value stays part of it.
    size_t eq = text.find('=');
    if (eq == std::string::npos) continue;
    std::string name = trim(text.substr(0, eq));
    if (name.empty()) continue;
    if (keep_existing && values.count(name)) continue;
    values[name] = trim(text.substr(eq + 1));
  }
  return true;
}

CFG_STATE& cfg_state() {
  static CFG_STATE state;
  if (!state.ini_read) {
    // Set before the load, so a missing or unreadable file is not tried again. Every access to the
    // table comes through here, so the file is read before any caller's value is stored and a
    // later cfg_set_value overrides it.
    state.ini_read = true;
    if (const char* path = std::getenv("ZEP_INI")) load_file_into(state.values, path, true);
  }
  return state;
}

// 1 for a text read as on, 0 for one read as off, -1 for any other.
int switch_text(const std::string& value) {
  std::string v;
  for (char c : value) v += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (v == "on" || v == "1" || v == "true" || v == "yes") return 1;
  if (v == "off" || v == "0" || v == "false" || v == "no") return 0;
  return -1;
}

// Text that is neither on nor off, such as "2" or an empty value, gives the default.
bool is_on_text(const std::string& value, bool default_value) {
  const int on = switch_text(value);
  return on < 0 ? default_value : on == 1;
}

}  // namespace

bool cfg_is_on(const char* name, bool default_value) {
  if (!name) return default_value;
  CFG_STATE& state = cfg_state();
  note_read(state, name);
  auto it = state.values.find(name);
  return it == state.values.end() ? default_value : is_on_text(it->second, default_value);
}

const char* cfg_get_value(const char* name) {
  if (!name) return nullptr;
  CFG_STATE& state = cfg_state();
  note_read(state, name);
  auto it = state.values.find(name);
  // Points into the map's own string; adding or erasing other names leaves it in place.
  return it == state.values.end() ? nullptr : it->second.c_str();
}

void cfg_set_value(const char* name, const char* value) {
  if (!name) return;
  // A null value is stored as empty text, so the name still counts as set; only cfg_unset_value
  // removes it.
  cfg_state().values[name] = value ? value : "";
}

void cfg_unset_value(const char* name) {
  if (name) cfg_state().values.erase(name);
}

bool cfg_is_switch_text(const char* value) { return value && switch_text(value) >= 0; }

// Looks at the counts without adding to them, so asking does not mark the name as read.
bool cfg_was_read(const char* name) {
  return name && cfg_state().read.find(std::string_view(name)) != cfg_state().read.end();
}

uint32_t cfg_read_count(const char* name) {
  if (!name) return 0;
  auto it = cfg_state().read.find(std::string_view(name));
  return it == cfg_state().read.end() ? 0 : it->second;
}

bool cfg_load_ini_file(const char* path) { return path && load_file_into(cfg_state().values, path, false); }
