// The container library stand-in: hash sizing, the enum holder base and the profiler log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jov_mem/jov_mem.h"
#include "jov_nrv/jov_nrv.h"

namespace {

// Trial division up to the square root. The divisor has 64 bits because 65536 * 65536 would wrap
// to 0 in 32 bits, and the loop would not stop there for the largest values.
bool is_prime(uint32_t n) {
  if (n < 2) return false;
  for (uint64_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

}  // namespace

TEST(JovNrv, NextPrime) {
  struct CASE {
    uint32_t n;
    uint32_t prime;
  };
  // The result is the smallest prime not below n, so a prime gives itself. Above 4294967291, the
  // largest 32-bit prime, there is none left and the result stays at that prime.
  for (const CASE& c : std::vector<CASE>{{0, 2}, {2, 2}, {60, 61}, {61, 61}, {62, 67}, {4294967291u, 4294967291u}, {UINT32_MAX, 4294967291u}}) {
    EXPECT_EQ(nrv_hash_lite_get_next_prime(c.n), c.prime) << c.n;
  }
}

TEST(JovNrv, GrowthGivesALargerPrimeOfAboutHalfAgainAsMany) {
  for (uint32_t n : {61u, 97u, 1000u, 123457u, 100000000u}) {
    const uint32_t grown = nrv_hash_lite_50_percent_increase_size(n);
    EXPECT_TRUE(is_prime(grown)) << n;
    // For 61 the bounds are 91 and 107, both excluded, which leaves 97, 101 and 103.
    EXPECT_GT(grown, n + n / 2) << n;
    EXPECT_LT(grown, n + n / 2 + n / 10 + 10) << n;
    EXPECT_EQ(nrv_hash_50_percent_increase_size(n), grown);
  }
  // Half as many again would be 6000000000, beyond 32 bits; the size stops at the largest prime
  // instead of wrapping.
  EXPECT_EQ(nrv_hash_lite_50_percent_increase_size(4000000000u), 4294967291u);
}

namespace {
enum TEST_MODE_ENUM : uint32_t { TEST_MODE_A = 0, TEST_MODE_B = 7 };
// Adds no data of its own: the ordinal lives in the base, and value() only casts it to the enum.
struct MODE_HOLDER : NRV_ENUM_BASE {
  static int s_destroyed;
  ~MODE_HOLDER() override { ++s_destroyed; }
  TEST_MODE_ENUM value() const { return static_cast<TEST_MODE_ENUM>(get_ordinal()); }
};
int MODE_HOLDER::s_destroyed = 0;
}  // namespace

TEST(JovNrv, EnumHolderIsFilledThroughItsBaseAndDeletedThroughIt) {
  const uint64_t before = mem_live_count_of("NRV", "NRV_ENUM_BASE");
  NRV_ENUM_BASE* holder = new MODE_HOLDER;
  EXPECT_EQ(holder->get_ordinal(), 0u);
  // The allocation is counted under the base's name although a derived object was created.
  EXPECT_EQ(mem_live_count_of("NRV", "NRV_ENUM_BASE"), before + 1);
  holder->set_ordinal(TEST_MODE_B);
  EXPECT_EQ(static_cast<MODE_HOLDER*>(holder)->value(), TEST_MODE_B);
  delete holder;
  // Checked before on_stack exists, since its destructor raises the same counter.
  EXPECT_EQ(MODE_HOLDER::s_destroyed, 1);
  EXPECT_EQ(mem_live_count_of("NRV", "NRV_ENUM_BASE"), before);
  MODE_HOLDER on_stack;
  EXPECT_EQ(on_stack.value(), TEST_MODE_A);
}

TEST(JovNrv, ProfilerLogsEnteredScopesInOrder) {
  nrv_profiler_clear();
  {
    NRV_PROFILER outer("ZEP", "zep_build_rbq_netlist_for_all_atoms", 0xFFFFFFFF, true);
    EXPECT_EQ(nrv_profiler_depth(), 1u);
    {
      NRV_PROFILER inner("ZEP", "zep_group_atom_ids", 0xFFFFFFFF, true);
      NRV_PROFILER off("ZEP", "not logged", 0xFFFFFFFF, false);
      // The disabled scope adds neither depth nor a name.
      EXPECT_EQ(nrv_profiler_depth(), 2u);
    }
    NRV_PROFILER again("ZEP", "zep_build_rbq_re_hops", 0xFFFFFFFF, true);
  }
  EXPECT_EQ(nrv_profiler_depth(), 0u);
  // Names are logged on entry and remain after their scopes have closed.
  EXPECT_EQ(nrv_profiler_scope_names(),
            (std::vector<std::string>{"zep_build_rbq_netlist_for_all_atoms", "zep_group_atom_ids",
                                      "zep_build_rbq_re_hops"}));
  nrv_profiler_clear();
  EXPECT_TRUE(nrv_profiler_scope_names().empty());
}
