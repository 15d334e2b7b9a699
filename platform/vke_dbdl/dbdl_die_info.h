// Die-database stand-in: the placement information of a die (its placement grid's width and
// height, and per location index the name of the sub-block placed there) and, per location
// index, the position of a PLL output counter in its PLL (the counter index
// CUT_FFPLL_LOC_INFO answers).
//
// Answers:
//   DBDL_DIE_INFO::get_place_info ()          -> the placement information, or null until a grid
//                                               or a sub-block name is set
//   DBDL_PLACE_INFO::get_nx () / get_ny ()    -> the grid's width and height (0 without a grid)
//   DBDL_PLACE_INFO::get_subblock_info (index) -> the sub-block name placed at a location index
//                                               (PLL_OUTPUT_COUNTER_INST3, ...), or null
//   DBDL_DIE_INFO::get_counter_index (index)  -> the counter index set for the location, or
//                                               DBDL_NO_COUNTER_INDEX
// Setter API: DEV_DIE_INFO::create_dbdl_die_info (), then set_place_grid (nx, ny),
// create_place_info ()->set_subblock_info (index, name) and set_counter_index (location index, k).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// A location that holds no output counter.
constexpr uint16_t DBDL_NO_COUNTER_INDEX = 0xFFFF;

class DBDL_PLACE_INFO {
 public:
  int32_t get_nx() const { return m_nx; }
  int32_t get_ny() const { return m_ny; }
  // The sub-block name of a location index, or null when the die names none.
  const char* get_subblock_info(uint32_t location_index) const;

  void set_grid(int32_t nx, int32_t ny) {
    m_nx = nx;
    m_ny = ny;
  }
  void set_subblock_info(uint32_t location_index, const char* name);

 private:
  int32_t m_nx = 0;
  int32_t m_ny = 0;
  std::unordered_map<uint32_t, std::string> m_subblocks;
};

class DBDL_DIE_INFO {
 public:
  DBDL_PLACE_INFO* get_place_info() { return m_place.get(); }
  const DBDL_PLACE_INFO* get_place_info() const { return m_place.get(); }
  uint16_t get_counter_index(uint32_t location_index) const;

  // The placement information, made when the die has none yet; a grid set later keeps the
  // sub-block names already set, and the reverse.
  DBDL_PLACE_INFO* create_place_info();
  void set_place_grid(int32_t nx, int32_t ny) { create_place_info()->set_grid(nx, ny); }
  void set_counter_index(uint32_t location_index, uint16_t counter_index);

 private:
  std::unique_ptr<DBDL_PLACE_INFO> m_place;
  std::unordered_map<uint32_t, uint16_t> m_counter_indexes;
};
