// Compiler facade of the host: the run's device family (chooses the visitor class), the
// config-arc family, the part, the compiler's database entry and the design's output base name.
// One facade is current for the process (the loaded design's); callers hold its pointer.
#pragma once

#include <cstdint>
#include <string>

class GNR_CMP_ENTRY;

class CMP_FACADE {
 public:
  int32_t get_device_family() const { return m_family; }
  int32_t get_config_arc_family() const { return m_config_arc_family; }
  int32_t get_part() const { return m_part; }
  // The compiler's database entry, or null.
  GNR_CMP_ENTRY* get_cmp_entry() const { return m_cmp_entry; }
  GNR_CMP_ENTRY* get_db_cmp_entry() const { return m_cmp_entry; }
  // Makes the output base name current (scratch is the caller's buffer, filled with it too).
  void prepare_output_base_name(std::string& scratch) const { scratch = m_base_name; }
  // The design's file base name: the folder and name that dump files start with.
  const char* get_output_base_name() const { return m_base_name.c_str(); }

  void set_device_family(int32_t family) { m_family = family; }
  void set_config_arc_family(int32_t family) { m_config_arc_family = family; }
  void set_part(int32_t part) { m_part = part; }
  void set_cmp_entry(GNR_CMP_ENTRY* entry) { m_cmp_entry = entry; }
  void set_output_base_name(const char* name) { m_base_name = name ? name : ""; }

  // The process's facade, or null.
  static CMP_FACADE* get_current();
  static void set_current(CMP_FACADE* facade);

 private:
  int32_t m_family = 0;
  int32_t m_config_arc_family = 0;
  int32_t m_part = 0;
  GNR_CMP_ENTRY* m_cmp_entry = nullptr;
  std::string m_base_name;
};
