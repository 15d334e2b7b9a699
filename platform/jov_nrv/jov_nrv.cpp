// Container library stand-in: prime sizing of hash tables, the enum holder base and the log of
// profiler scopes.
#include "jov_nrv/jov_nrv.h"

#include "jov_mem/jov_mem.h"

namespace {

// Rounds table sizes up to primes, gives heap-made enum holders tracked storage, and logs enabled
// profiler scopes. The scopes share one function-local log: entering appends a name and raises the
// depth, leaving only lowers the depth, so names outlive their scopes until the log is cleared.
constexpr uint32_t LARGEST_PRIME_32 = 4294967291u;

bool is_prime(uint32_t n) {
  if (n < 2) return false;
  if (n % 2 == 0) return n == 2;
  // Comparing d with n / d avoids the product d * d, which would wrap in 32 bits for n near the
  // top.
  for (uint32_t d = 3; d <= n / d; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

struct NRV_PROFILER_LOG {
  std::vector<std::string> names;
  uint32_t depth = 0;
};

NRV_PROFILER_LOG& profiler_log() {
  static NRV_PROFILER_LOG log;
  return log;
}

}  // namespace

uint32_t nrv_hash_lite_get_next_prime(uint32_t n) {
  if (n > LARGEST_PRIME_32) return LARGEST_PRIME_32;
  while (!is_prime(n)) ++n;
  return n;
}

uint32_t nrv_hash_lite_50_percent_increase_size(uint32_t n) {
  // Summed in 64 bits because the result can pass 32. For 60 it is 60 + 30 + 1 = 91, which is 7 x
  // 13, so the search goes on to 97.
  uint64_t wanted = static_cast<uint64_t>(n) + n / 2 + 1;
  if (wanted >= LARGEST_PRIME_32) return LARGEST_PRIME_32;
  return nrv_hash_lite_get_next_prime(static_cast<uint32_t>(wanted));
}

uint32_t nrv_hash_50_percent_increase_size(uint32_t n) { return nrv_hash_lite_50_percent_increase_size(n); }

NRV_ENUM_BASE::~NRV_ENUM_BASE() = default;

void* NRV_ENUM_BASE::operator new(size_t bytes) {
  return mem_tracked_alloc(MEM_TRACKER_HERE("NRV", "NRV_ENUM_BASE", sizeof(NRV_ENUM_BASE)), bytes);
}

void NRV_ENUM_BASE::operator delete(void* block) noexcept { mem_tracked_free(block); }

NRV_PROFILER::NRV_PROFILER(const char* /*module*/, const char* name, uint32_t /*level_mask*/,
                           bool enabled)
    : m_enabled(enabled) {
  if (!m_enabled) return;
  NRV_PROFILER_LOG& log = profiler_log();
  log.names.emplace_back(name ? name : "");
  ++log.depth;
}

NRV_PROFILER::~NRV_PROFILER() {
  if (m_enabled && profiler_log().depth > 0) --profiler_log().depth;
}

const std::vector<std::string>& nrv_profiler_scope_names() { return profiler_log().names; }

uint32_t nrv_profiler_depth() { return profiler_log().depth; }

// The depth is kept, since scopes still open will lower it when they end.
void nrv_profiler_clear() { profiler_log().names.clear(); }
