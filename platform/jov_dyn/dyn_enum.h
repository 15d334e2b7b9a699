// Dynamic enumerations of the host: an enumeration named at run time ("<type>::<value>") is
// valid when the host's enumeration tables define it. The stand-in's table is the set of names
// the installed design declares (.fx `dynenum <name>`); a name declared by several designs stays
// valid until the last of them is uninstalled.
#pragma once

#include <string>

class DYN_ENUM {
 public:
  explicit DYN_ENUM(const char* name) : m_name(name ? name : "") {}
  bool is_valid() const;
  const std::string& get_name() const { return m_name; }

 private:
  std::string m_name;
};

// The table: declare a name, or take one declaration back.
void dyn_enum_declare(const char* name);
void dyn_enum_withdraw(const char* name);
