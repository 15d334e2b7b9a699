// Device library stand-in: family traits and new-database support, parts and their devices and
// families, devices with their basic information and cell (KZ) records.
//
// Every answer comes from process-wide tables; what was never set answers "absent":
//   DEV_FAMILY_MANAGER::test_trait_of / has_new_vke_support      -> false
//   DEV_FAMILY_MANAGER::get_max/min_temperature_of               -> DEV_ILLEGAL_TEMPERATURE
//   DEV_PART_MANAGER::get_device_of / get_family_of              -> DEV_DEVICE_INVALID / DEV_FAMILY_INVALID
//   DEV_DEVICE::get_basic_info / get_kz_info                     -> null
//   DEV_BASIC_INFO::get_family_enum                              -> DEV_FAMILY_INVALID
//   DEV_BASIC_INFO::is_valid_bool_enum / is_valid_int_enum       -> false (then get_* answer false / 0)
//   DEV_BASIC_INFO::get_location_by_enum                         -> null (no description of the component)
//   DEV_DEVICE::get_die_info                                     -> null (die data: dev_die_info.h)
//   DEV_KZ_INFO::get_cell_record_type                            -> DEV_KZ_RECORD_TYPE_INVALID
//   DEV_KZ_INFO::get_record_value                                -> null
//   DEV_KZ_INFO::get_mapped_input_port                           -> DEV_KZ_NO_PORT (9662)
//   DEV_KZ_INFO::get_input_ports                                 -> false for an id without record
//
// Setter API (tests and the design loader):
//   dev_set_family_trait (family, trait, on)         dev_set_new_vke_support (family, on)
//   dev_set_family_temperature (family, grade, min, max)
//   dev_set_part (part, device, family)
//   dev_create_device (device) -> DEV_DEVICE*         dev_find_device (device) -> DEV_DEVICE* | null
//   DEV_DEVICE::create_basic_info () / create_kz_info () / create_die_info (), then the set_* calls
//   of those objects; DEV_BASIC_INFO::clear_int_data (id) and set_location_info (component, on)
//   dev_reset ()                                      forgets every table and device
// Devices, basic informations and KZ informations live until dev_reset: pointers stay valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vke_dev/dev_die_info.h"

constexpr int32_t DEV_FAMILY_INVALID = 0;
constexpr int32_t DEV_DEVICE_INVALID = -1;
constexpr int32_t DEV_ILLEGAL_KZ_ID = -1;
constexpr int32_t DEV_KZ_RECORD_TYPE_INVALID = -1;
constexpr int32_t DEV_ILLEGAL_TEMPERATURE = static_cast<int32_t>(0x80000001u);

// Items of the basic information that callers name.
constexpr int32_t DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM = 50;

class DEV_FAMILY_MANAGER {
 public:
  static bool test_trait_of(int32_t family, int32_t trait);
  static bool has_new_vke_support(int32_t family);
  // Junction temperature range of a family for a temperature grade.
  static int32_t get_max_temperature_of(int32_t family, int32_t grade);
  static int32_t get_min_temperature_of(int32_t family, int32_t grade);
};

class DEV_PART_MANAGER {
 public:
  static int32_t get_device_of(int32_t part);
  static int32_t get_family_of(int32_t part);
};

// General facts of a device: its family and the boolean and integer items it has.
class DEV_BASIC_INFO {
 public:
  int32_t get_family_enum() const { return m_family; }
  // Out of line, like every answer: the hash tables' code stays in this library.
  bool is_valid_bool_enum(int32_t id) const;
  bool get_bool_data(int32_t id) const;
  bool is_valid_int_enum(int32_t id) const;
  int32_t get_int_data(int32_t id) const;

  // The device's description of a location component (DEV_LOCATION_*), or null.
  const DEV_LOCATION_INFO* get_location_by_enum(int32_t component) const;

  void set_family_enum(int32_t family) { m_family = family; }
  void set_bool_data(int32_t id, bool value) { m_bools[id] = value; }
  void set_int_data(int32_t id, int32_t value) { m_ints[id] = value; }
  void clear_int_data(int32_t id) { m_ints.erase(id); }
  void clear_bool_data(int32_t id) { m_bools.erase(id); }
  void set_location_info(int32_t component, bool described);

 private:
  int32_t m_family = DEV_FAMILY_INVALID;
  std::unordered_map<int32_t, bool> m_bools;
  std::unordered_map<int32_t, int32_t> m_ints;
  std::unordered_map<int32_t, std::unique_ptr<DEV_LOCATION_INFO>> m_locations;
};

// No port of a cell record (the atom library's DB_MAX_INPUT_PORT_TYPE).
constexpr int32_t DEV_KZ_NO_PORT = 9662;

// One input port of a cell record, handed out by DEV_KZ_INFO::get_input_ports: the caller owns
// it and deletes it (its memory is tracked under the module "VKE", so a port never deleted shows).
class DEV_KZ_IPORT {
 public:
  DEV_KZ_IPORT(int32_t db_port_type, bool inverted) : m_type(db_port_type), m_inverted(inverted) {}
  int32_t db_port_type() const { return m_type; }
  bool is_inverted() const { return m_inverted; }

  static void* operator new(size_t bytes);
  static void operator delete(void* block);

 private:
  int32_t m_type;
  bool m_inverted;
};

// Cell records of a device, by KZ id: a record type, named text fields, the map of the cell's
// input port types to the record's ports (a latch's), and the record's input ports.
class DEV_KZ_INFO {
 public:
  int32_t get_cell_record_type(int32_t kz_id) const;
  // The text of a field of a record, or null.
  const char* get_record_value(int32_t kz_id, int32_t field) const;
  // The record's port that an input port type of the cell maps to, or DEV_KZ_NO_PORT.
  int32_t get_mapped_input_port(int32_t kz_id, int32_t port_type) const;
  // Appends a new object for each input port of the record, in record order; false (nothing
  // appended) for an id without a record.
  bool get_input_ports(int32_t kz_id, std::vector<DEV_KZ_IPORT*>* ports) const;

  void set_cell_record_type(int32_t kz_id, int32_t record_type);
  void set_record_value(int32_t kz_id, int32_t field, const char* value);
  void set_mapped_input_port(int32_t kz_id, int32_t port_type, int32_t record_port);
  void add_input_port(int32_t kz_id, int32_t db_port_type, bool inverted);

 private:
  struct RECORD {
    int32_t type = DEV_KZ_RECORD_TYPE_INVALID;
    std::unordered_map<int32_t, std::string> values;
    std::unordered_map<int32_t, int32_t> mapped_ports;
    std::vector<std::pair<int32_t, bool>> input_ports;
    bool exists = false;
  };
  RECORD& record(int32_t kz_id);
  const RECORD* find(int32_t kz_id) const;
  // Indexed by KZ id; ids are small and dense in device data.
  std::vector<RECORD> m_records;
};

class DEV_DEVICE {
 public:
  explicit DEV_DEVICE(int32_t device) : m_device(device) {}
  int32_t get_device_enum() const { return m_device; }
  DEV_BASIC_INFO* get_basic_info() const { return m_basic.get(); }
  DEV_KZ_INFO* get_kz_info() const { return m_kz.get(); }
  DEV_DIE_INFO* get_die_info() const { return m_die.get(); }

  // Create (or return the existing) information object, which then answers for this device.
  DEV_BASIC_INFO* create_basic_info();
  DEV_KZ_INFO* create_kz_info();
  DEV_DIE_INFO* create_die_info();
  void drop_basic_info() { m_basic.reset(); }
  void drop_kz_info() { m_kz.reset(); }
  void drop_die_info() { m_die.reset(); }

 private:
  int32_t m_device;
  std::unique_ptr<DEV_BASIC_INFO> m_basic;
  std::unique_ptr<DEV_KZ_INFO> m_kz;
  std::unique_ptr<DEV_DIE_INFO> m_die;
};

void dev_set_family_trait(int32_t family, int32_t trait, bool on);
void dev_set_new_vke_support(int32_t family, bool on);
void dev_set_family_temperature(int32_t family, int32_t grade, int32_t min_temp, int32_t max_temp);
void dev_set_part(int32_t part, int32_t device, int32_t family);
// The device object of a device number, made on first request.
DEV_DEVICE* dev_create_device(int32_t device);
DEV_DEVICE* dev_find_device(int32_t device);
void dev_reset();
