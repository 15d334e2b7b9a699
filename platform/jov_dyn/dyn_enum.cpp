/*
 * Counts declarations per name in one process-wide table: declaring adds one, withdrawing takes
 * one back and erases the entry at zero, so DYN_ENUM::is_valid need only test for presence.
 */
#include "jov_dyn/dyn_enum.h"

#include <map>

namespace {

// Name -> number of declarations.
std::map<std::string, int>& declared() {
  static std::map<std::string, int> s_names;
  return s_names;
}

}  // namespace

bool DYN_ENUM::is_valid() const { return !m_name.empty() && declared().count(m_name) != 0; }

void dyn_enum_declare(const char* name) {
  if (name == nullptr || *name == '\0') return;
  ++declared()[name];
}

void dyn_enum_withdraw(const char* name) {
  if (name == nullptr) return;
  auto it = declared().find(name);
  if (it == declared().end()) return;
  if (--it->second == 0) declared().erase(it);
}
