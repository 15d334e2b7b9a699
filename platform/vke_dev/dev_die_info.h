// Die information of a device: which kinds of die data are loaded (placement among them), the
// placement data itself: location index -> location, a location being a set of numbered
// components (x quad, y, z, sub-location, ...), and the texts of the routing elements.
//
// Answers:
//   DEV_DIE_INFO::is_data_loaded (kind)      -> true once the kind is loaded
//   DEV_DIE_INFO::load_data (kind)           loads a kind the die holds on request; a kind the die
//                                            does not have stays unloaded
//   DEV_DIE_INFO::get_location (index)       -> the location of a placed index, or null (also for
//                                            DEV_ILLEGAL_GLOBAL_ID and every index the die has no
//                                            location for). Locations are answered whether or not
//                                            the placement data was loaded: callers load first.
//   DEV_LOCATION::get_component (c)          -> the component's value, DEV_LOCATION_NO_VALUE when
//                                            the location does not give it
//   DEV_BASIC_INFO::get_location_by_enum (c) -> the device's description of component c, or null
//                                            (vke_dev.h)
//   DEV_DIE_INFO::get_re_name (g)            -> THE NAME RULE: the text set for routing element g,
//                                            else "RE_<g>" (g in decimal, e.g. "RE_900")
//   DEV_DIE_INFO::get_dbdl_die_info ()      -> the die-database information (placement grid,
//                                            vke_dbdl/dbdl_die_info.h), or null until made
// Setter API: DEV_DEVICE::create_die_info (), then set_data_state (kind, state),
//   set_location (index, location), set_re_name (g, text) and create_dbdl_die_info ();
//   DEV_LOCATION::set_component (c, value).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "vke_dbdl/dbdl_die_info.h"

// Location components that callers name.
constexpr int32_t DEV_LOCATION_X_QUAD = 13;
constexpr int32_t DEV_LOCATION_Y = 14;
constexpr int32_t DEV_LOCATION_Z = 15;
constexpr int32_t DEV_LOCATION_SUB_LOC = 17;
constexpr int32_t DEV_LOCATION_COMPONENT_COUNT = 32;  // components 0 .. 31
constexpr int32_t DEV_LOCATION_NO_VALUE = -1;

// Kinds of die data.
constexpr int32_t DEV_DIE_INFO_TYPE_PLACE = 4;
constexpr int32_t DEV_DIE_INFO_TYPE_COUNT = 8;

// The location index of an atom that is not placed.
constexpr uint32_t DEV_ILLEGAL_GLOBAL_ID = 0xFFFFFFFFu;

class DEV_LOCATION {
 public:
  DEV_LOCATION();
  // A component outside 0 .. DEV_LOCATION_COMPONENT_COUNT - 1 reads DEV_LOCATION_NO_VALUE.
  int32_t get_component(int32_t component) const;
  // False (nothing set) for a component outside that range.
  bool set_component(int32_t component, int32_t value);

 private:
  int32_t m_values[DEV_LOCATION_COMPONENT_COUNT];
};

// The device's description of one location component (get_location_by_enum).
class DEV_LOCATION_INFO {
 public:
  explicit DEV_LOCATION_INFO(int32_t component) : m_component(component) {}
  int32_t get_component() const { return m_component; }

 private:
  int32_t m_component;
};

// What the die holds of one kind of data.
enum DEV_DIE_DATA_STATE : uint8_t {
  DEV_DIE_DATA_ABSENT = 0,      // the die has none: loading leaves it unloaded
  DEV_DIE_DATA_ON_REQUEST = 1,  // load_data loads it
  DEV_DIE_DATA_LOADED = 2,
};

class DEV_DIE_INFO {
 public:
  bool is_data_loaded(int32_t kind) const;
  // Loads the kind when the die holds it; answers whether it is loaded now.
  bool load_data(int32_t kind);
  const DEV_LOCATION* get_location(uint32_t location_index) const;

  // Kinds outside 0 .. DEV_DIE_INFO_TYPE_COUNT - 1 are never loaded.
  void set_data_state(int32_t kind, DEV_DIE_DATA_STATE state);
  void set_location(uint32_t location_index, const DEV_LOCATION& location);
  size_t location_count() const { return m_locations.size(); }

  // Routing-element texts by global id.
  std::string get_re_name(uint32_t global_id) const;
  void set_re_name(uint32_t global_id, const char* name);

  // The die-database information; made (or the existing one answered) by create_dbdl_die_info.
  DBDL_DIE_INFO* get_dbdl_die_info() const { return m_dbdl.get(); }
  DBDL_DIE_INFO* create_dbdl_die_info();

 private:
  DEV_DIE_DATA_STATE m_state[DEV_DIE_INFO_TYPE_COUNT] = {};
  std::unordered_map<uint32_t, DEV_LOCATION> m_locations;
  std::unordered_map<uint32_t, std::string> m_re_names;
  std::unique_ptr<DBDL_DIE_INFO> m_dbdl;
};
