// Container library stand-in: the sizing functions of the hash tables, the base class of the
// enumerated-parameter holders, and profiler scopes that log the names of the scopes entered.
//
//   nrv_hash_lite_get_next_prime(60)            start bucket count of a table (61)
//   nrv_hash_lite_50_percent_increase_size(n)   bucket count after growth: a prime > n * 1.5
//   nrv_hash_50_percent_increase_size(n)        the same rule for the chained map of NRV_HASH
//   NRV_ENUM_BASE                               holds one ordinal value (0 after construction);
//                                               virtual destructor; heap objects are tracked
//   NRV_PROFILER scope("ZEP", "name", 0xFFFFFFFF, true);   logs "name" when it is entered
//   nrv_profiler_scope_names(), nrv_profiler_clear()      the log, oldest first
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The smallest prime at least `n` (2 for n below 2); the largest 32-bit prime when none fits.
uint32_t nrv_hash_lite_get_next_prime(uint32_t n);
// A prime larger than `n`, about one and a half times it (the largest 32-bit prime at the top).
uint32_t nrv_hash_lite_50_percent_increase_size(uint32_t n);
uint32_t nrv_hash_50_percent_increase_size(uint32_t n);

// Base of the holders of one enumerated atom parameter. The configuration interface fills the
// ordinal through a base pointer; the derived holder reads it as its enumeration.
class NRV_ENUM_BASE {
 public:
  NRV_ENUM_BASE() = default;
  NRV_ENUM_BASE(const NRV_ENUM_BASE&) = default;
  NRV_ENUM_BASE& operator=(const NRV_ENUM_BASE&) = default;
  virtual ~NRV_ENUM_BASE();

  uint32_t get_ordinal() const { return m_ordinal; }
  void set_ordinal(uint32_t ordinal) { m_ordinal = ordinal; }

  // Holders made with new live in tracked memory ("NRV", "NRV_ENUM_BASE"); deleting one through
  // a base pointer runs the derived destructor and frees it there.
  static void* operator new(size_t bytes);
  static void operator delete(void* block) noexcept;

 protected:
  uint32_t m_ordinal = 0;
};

// A profiler scope: entering it logs its name when it is enabled. The module and the level mask
// are taken as the callers pass them; only the name is logged.
class NRV_PROFILER {
 public:
  NRV_PROFILER(const char* module, const char* name, uint32_t level_mask, bool enabled);
  ~NRV_PROFILER();
  NRV_PROFILER(const NRV_PROFILER&) = delete;
  NRV_PROFILER& operator=(const NRV_PROFILER&) = delete;

 private:
  bool m_enabled;
};

// Names of the enabled scopes entered since the last clear, in the order they were entered.
const std::vector<std::string>& nrv_profiler_scope_names();
// Number of enabled scopes currently open.
uint32_t nrv_profiler_depth();
void nrv_profiler_clear();
