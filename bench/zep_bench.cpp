// Benchmarks of the four entry points on generated designs: full build, incremental rebuild after
// changing 0.1% and 1% of the atoms, update of 1% of the atoms (modes 2 and 3) and the update of
// every interconnect, with counts, time per atom and per edge, and memory per node and per edge.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "carry_chain_design.h"
#include "zep_4r_visitor.h"
#include "zep_bdl_visitor.h"
#include "zep_physical_visitor.h"
#include "zep_bench_design.h"
#include "zep_call_args.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"
#include "zep_merlokii_visitor.h"
#include "zep_osk_visitor.h"
#include "zep_torvexv_visitor.h"
#include "zep_prevan_visitor.h"
#include "zep_pym_visitor.h"
#include "zep_virn_visitor.h"
#include "zep_kdq_visitor.h"
#include "zep_quendov_visitor.h"
#include "zep_solkar_visitor.h"

namespace {

constexpr uint64_t SEED = 20261227;

// ---------------------------------------------------------------------------------------------
// Process memory (Linux): the peak resident size since the last reset, in bytes.

uint64_t status_kib(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  uint64_t kib = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, n) == 0) {
      kib = std::strtoull(line + n, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kib;
}
uint64_t rss_bytes() { return status_kib("VmRSS:") * 1024; }
uint64_t peak_rss_bytes() { return status_kib("VmHWM:") * 1024; }
// Starts a new peak at the current resident size.
void reset_peak_rss() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// Heap bytes in use as the allocator counts them (every arena and every mapped block): what a
// call leaves allocated is the difference across it.
uint64_t heap_in_use_bytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<uint64_t>(info.uordblks) + static_cast<uint64_t>(info.hblkhd);
}

// ---------------------------------------------------------------------------------------------
// The passes of the full build and of the incremental rebuild, timed one by one (seconds summed
// over the calls since the last clear). What a call spends outside them is the visitor's set-up
// and tear-down and, in the rebuild, mostly the netlist's cycle removal.
#define ZEP_BENCH_BUILD_PASSES(X)                                                                \
  X(build_rbq_netlist_for_all_atoms) X(apply_user_auto_sdc_file) X(apply_wex_guard_band)         \
  X(build_rbq_re_hops) X(dump_used_delays) X(rebuild_connectivity_hash)
#define ZEP_BENCH_REBUILD_PASSES(X)                                                              \
  X(fill_atom_id_table) X(scan_atom_netlist) X(group_atom_ids) X(remove_changed_and_deleted_atoms) \
  X(add_ids_to_revisit_set) X(refresh_oterm_rbq_node_ids) X(rebuild_iterm_node_hash)               \
  X(rebuild_changed_atoms) X(revisit_changed_iterms) X(condense_rbq_id_space) X(check_untainted_atoms)
// The rebuild runs the hop build and the delay dump too: there they count in its rest.
#define ZEP_BENCH_TIMED_PASSES(X) ZEP_BENCH_BUILD_PASSES(X) ZEP_BENCH_REBUILD_PASSES(X)

enum BENCH_PASS : uint32_t {
#define ZEP_BENCH_PASS_ID(name) BENCH_PASS_##name,
  ZEP_BENCH_TIMED_PASSES(ZEP_BENCH_PASS_ID)
#undef ZEP_BENCH_PASS_ID
  BENCH_PASS_COUNT
};
const char* const s_pass_names[BENCH_PASS_COUNT] = {
#define ZEP_BENCH_PASS_NAME(name) #name,
    ZEP_BENCH_TIMED_PASSES(ZEP_BENCH_PASS_NAME)
#undef ZEP_BENCH_PASS_NAME
};
double s_pass_seconds[BENCH_PASS_COUNT];

// The passes a benchmark reports.
#define ZEP_BENCH_PASS_ENTRY(name) BENCH_PASS_##name,
const BENCH_PASS s_build_passes[] = {ZEP_BENCH_BUILD_PASSES(ZEP_BENCH_PASS_ENTRY)};
const BENCH_PASS s_rebuild_passes[] = {ZEP_BENCH_REBUILD_PASSES(ZEP_BENCH_PASS_ENTRY)};
#undef ZEP_BENCH_PASS_ENTRY

template <class BASE>
class BENCH_TIMED_PASSES : public BASE {
 public:
  using BASE::BASE;
#define ZEP_BENCH_PASS_OVERRIDE(name)                                                              \
  void name() override {                                                                        \
    const auto start = std::chrono::steady_clock::now();                                        \
    BASE::name();                                                                               \
    s_pass_seconds[BENCH_PASS_##name] +=                                                        \
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();        \
  }
  ZEP_BENCH_TIMED_PASSES(ZEP_BENCH_PASS_OVERRIDE)
#undef ZEP_BENCH_PASS_OVERRIDE
};

using BENCH_PRE_BDL_VISITOR = BENCH_TIMED_PASSES<ZEP_PRE_BDL_VISITOR>;
using BENCH_KALDO_VISITOR = BENCH_TIMED_PASSES<ZEP_KALDO_VISITOR>;
using BENCH_OSK_VISITOR = BENCH_TIMED_PASSES<ZEP_OSK_VISITOR>;
using BENCH_BDL_VISITOR = BENCH_TIMED_PASSES<ZEP_BDL_VISITOR>;
using BENCH_VELMORIN_VISITOR = BENCH_TIMED_PASSES<ZEP_VELMORIN_VISITOR>;
using BENCH_TORVEXV_VISITOR = BENCH_TIMED_PASSES<ZEP_TORVEXV_VISITOR>;
using BENCH_MERLOKII_VISITOR = BENCH_TIMED_PASSES<ZEP_MERLOKII_VISITOR>;
using BENCH_PREVAN_VISITOR = BENCH_TIMED_PASSES<ZEP_PREVAN_VISITOR>;
using BENCH_PYM_VISITOR = BENCH_TIMED_PASSES<ZEP_PYM_VISITOR>;
using BENCH_VIRN_VISITOR = BENCH_TIMED_PASSES<ZEP_VIRN_VISITOR>;
using BENCH_KDQ_VISITOR = BENCH_TIMED_PASSES<ZEP_KDQ_VISITOR>;
using BENCH_ZOLP_VM_VISITOR = BENCH_TIMED_PASSES<ZEP_ZOLP_VM_VISITOR>;
using BENCH_SOLKAR_VISITOR = BENCH_TIMED_PASSES<ZEP_SOLKAR_VISITOR>;
using BENCH_QUENDOV_VISITOR = BENCH_TIMED_PASSES<ZEP_QUENDOV_VISITOR>;

// The library's class table with the benchmark's classes in the rows that have no maker yet.
const ZEP_FAMILY_CLASS* bench_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  static bool s_filled = false;
  if (!s_filled) {
    for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
    s_classes[ZEP_CLASS_PRE_BDL].make = zep_make_visitor<BENCH_PRE_BDL_VISITOR>;
    s_classes[ZEP_CLASS_KALDO].make = zep_make_visitor<BENCH_KALDO_VISITOR>;
    s_classes[ZEP_CLASS_OSK].make = zep_make_visitor<BENCH_OSK_VISITOR>;
    s_classes[ZEP_CLASS_BDL].make = zep_make_visitor<BENCH_BDL_VISITOR>;
    s_classes[ZEP_CLASS_VELMORIN].make = zep_make_visitor<BENCH_VELMORIN_VISITOR>;
    s_classes[ZEP_CLASS_TORVEXV].make = zep_make_visitor<BENCH_TORVEXV_VISITOR>;
    s_classes[ZEP_CLASS_MERLOKII].make = zep_make_visitor<BENCH_MERLOKII_VISITOR>;
    s_classes[ZEP_CLASS_PREVAN].make = zep_make_visitor<BENCH_PREVAN_VISITOR>;
    s_classes[ZEP_CLASS_PYM].make = zep_make_visitor<BENCH_PYM_VISITOR>;
    s_classes[ZEP_CLASS_VIRN].make = zep_make_visitor<BENCH_VIRN_VISITOR>;
    s_classes[ZEP_CLASS_KDQ].make = zep_make_visitor<BENCH_KDQ_VISITOR>;
    s_classes[ZEP_CLASS_ZOLP_VM].make = zep_make_visitor<BENCH_ZOLP_VM_VISITOR>;
    s_classes[ZEP_CLASS_SOLKAR].make = zep_make_visitor<BENCH_SOLKAR_VISITOR>;
    s_classes[ZEP_CLASS_QUENDOV].make = zep_make_visitor<BENCH_QUENDOV_VISITOR>;
    s_filled = true;
  }
  return s_classes;
}

// The table as the factory sees it with zep_enable_zolp_vm_visitor on: family 41 gets the Zolp
// class. The switch is read once when the library loads, so the benchmark, which runs family 41
// both ways, puts that class into the family's row itself.
const ZEP_FAMILY_CLASS* bench_zolp_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  static bool s_filled = false;
  if (!s_filled) {
    for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = bench_classes()[i];
    s_classes[ZEP_CLASS_VELMORIN] = s_classes[ZEP_CLASS_ZOLP_VM];
    s_filled = true;
  }
  return s_classes;
}

// One entry: the export itself when the library makes the family's class and the call's passes
// are not timed, else the same entry over the benchmark's table (the Zolp one for `zolp`).
void call_entry(ZEP_CALL_ARGS* args, ZEP_ENTRY_OPERATION entry, bool zolp = false) {
  if (zolp) {
    zep_call_entry(args, entry, bench_zolp_classes());
    return;
  }
  const ZEP_FAMILY_CLASS_ID id = zep_family_class_of(args->facade->get_device_family());
  // Full builds and rebuilds always run over the benchmark's classes, which time their passes
  // one by one.
  const bool timed = entry == ZEP_ENTRY_BUILD || entry == ZEP_ENTRY_REBUILD;
  if (!timed && zep_family_classes[id].make) {
    switch (entry) {
      case ZEP_ENTRY_BUILD: zep_call_recursive_visitor(args); return;
      case ZEP_ENTRY_REBUILD: zep_call_rebuild_rbq_netlist_for_atoms(args); return;
      case ZEP_ENTRY_UPDATE: zep_call_update_rbq_netlist_for_atoms(args); return;
      case ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS: zep_call_update_rbq_netlist_for_all_interconnects(args); return;
    }
  }
  zep_call_entry(args, entry, bench_classes());
}

// ---------------------------------------------------------------------------------------------
// The host: one installed design and its timing netlist. The segment outlives the netlist (node
// delays live in it and the netlist frees them when it goes).

struct TIMING {
  std::unique_ptr<MEM_SEGMENT> segment;
  std::unique_ptr<RBQ_NETLIST> netlist;
  ~TIMING() {
    netlist.reset();
    segment.reset();
  }
};

// One installed design, its timing netlist and the argument block of the calls on it.
class BENCH_CALL_HOST {
 public:
  BENCH_CALL_HOST() = default;
  BENCH_CALL_HOST(const BENCH_CALL_HOST&) = delete;
  BENCH_CALL_HOST& operator=(const BENCH_CALL_HOST&) = delete;
  ~BENCH_CALL_HOST() {
    m_timing.reset();
    fx_install_design(nullptr);
  }

  FX_DESIGN& design() { return *m_design; }
  // A fresh, empty timing netlist (the previous one freed).
  void new_netlist() {
    m_timing = std::make_unique<TIMING>();
    m_timing->segment = std::make_unique<MEM_SEGMENT>();
    m_timing->netlist = std::make_unique<RBQ_NETLIST>();
  }
  RBQ_NETLIST& netlist() { return *m_timing->netlist; }
  MEM_SEGMENT& segment() { return *m_timing->segment; }
  bool built() const { return m_timing && m_timing->netlist->is_built(); }
  std::vector<uint32_t>& atom_ids() { return m_atom_ids; }
  std::vector<GNR_ATOM_NODE*>& atom_vec() { return m_atom_vec; }
  std::vector<uint32_t>& revisit() { return m_revisit; }

 protected:
  void install(std::unique_ptr<FX_DESIGN> design) { m_design = fx_install_design(std::move(design)); }
  // The argument block of a call in the sync mode on this host's netlist and lists.
  ZEP_CALL_ARGS* prepare(uint32_t sync_mode) {
    m_args = ZEP_CALL_ARGS{};
    m_design->set_sync_mode(sync_mode);
    m_design->fill_call_args(m_args);
    m_args.netlist = m_timing->netlist.get();
    m_args.segment = m_timing->segment.get();
    m_args.atom_id_vec = &m_atom_ids;
    m_args.atom_vec = &m_atom_vec;
    m_args.revisit_node_id_vec = &m_revisit;
    m_timing->netlist->set_family(m_design->netlist_family());
    return &m_args;
  }

 private:
  FX_DESIGN* m_design = nullptr;
  std::unique_ptr<TIMING> m_timing;
  ZEP_CALL_ARGS m_args{};
  std::vector<uint32_t> m_atom_ids;
  std::vector<GNR_ATOM_NODE*> m_atom_vec;
  std::vector<uint32_t> m_revisit;
};

class BENCH_HOST : public BENCH_CALL_HOST {
 public:
  BENCH_HOST(ZEP_BENCH_KIND kind, uint32_t atoms) : m_kind(kind), m_size(atoms) {
    m_changeable = zep_bench_make_design(kind, atoms, SEED);
    install(std::move(m_changeable.design));
    // The product-term, Kaldo, OSK, BDL and TorvexV devices have the new device database:
    // registers get micro delays.
    if (kind != ZEP_BENCH_DEFAULT) {
      dev_set_new_vke_support(design().facade_family(), true);
    }
    m_rss_design = rss_bytes();
  }
  // The process's resident size once the design was made, before any timing netlist.
  uint64_t rss_design() const { return m_rss_design; }
  bool is(ZEP_BENCH_KIND kind, uint32_t atoms) const { return m_kind == kind && m_size == atoms; }
  ZEP_BENCH_KIND kind() const { return m_kind; }

  uint32_t atoms() const { return m_changeable.atoms; }
  const ZEP_BENCH_DESIGN& changeable() const { return m_changeable; }

  void run(ZEP_ENTRY_OPERATION entry, uint32_t sync_mode) {
    call_entry(prepare(sync_mode), entry, m_kind == ZEP_BENCH_ZOLP);
  }

 private:
  ZEP_BENCH_KIND m_kind;
  uint32_t m_size;
  ZEP_BENCH_DESIGN m_changeable;  // the atom lists; the design itself is installed
  uint64_t m_rss_design = 0;
};

// One host at a time: the benchmarks of one design run one after another.
BENCH_HOST& host_for(ZEP_BENCH_KIND kind, uint32_t atoms) {
  static std::unique_ptr<BENCH_HOST> s_host;
  if (!s_host || !s_host->is(kind, atoms)) {
    s_host.reset();
    malloc_trim(0);  // the next design's peak starts from what it uses, not from the last one's heap
    s_host = std::make_unique<BENCH_HOST>(kind, atoms);
  }
  return *s_host;
}

// A host whose netlist is built.
BENCH_HOST& built_host(ZEP_BENCH_KIND kind, uint32_t atoms) {
  BENCH_HOST& h = host_for(kind, atoms);
  if (!h.built()) {
    h.new_netlist();
    h.run(ZEP_ENTRY_BUILD, RBQ_NETLIST_SYNC_FULL_BUILD);
  }
  return h;
}

// ---------------------------------------------------------------------------------------------
// Counters

struct MEASURE {
  double seconds = 0;
  uint64_t calls = 0;
};

// `perf stat --delay=-1 --control fd:CTL,ACK` counts the timed calls alone when the benchmark is
// given the two descriptors as ZEP_BENCH_PERF_CTL=CTL,ACK: counting is switched on before each
// call and off after it, and each switch waits for perf's acknowledgement. With
// ZEP_BENCH_PERF_ONLY=<text> only the calls of the benchmarks whose names contain it are counted
// (the others still run, so that a benchmark sees the netlist the ones before it left).
class PERF_CONTROL {
 public:
  static PERF_CONTROL& get() {
    static PERF_CONTROL s_control;
    return s_control;
  }
  // The benchmark that runs now, and whether its calls are counted.
  void start_benchmark(const std::string& name) {
    m_counted = m_ctl >= 0 && (m_only == nullptr || name.find(m_only) != std::string::npos);
  }
  bool counted() const { return m_counted; }
  // Counting on and off around one call. The thread's own counts of the counted calls (user and
  // system time, minor faults: these also count the pages the kernel makes resident on request,
  // which perf's page-fault event does not) are printed when the benchmark ends.
  void enable() {
    send("enable\n", 7);
    getrusage(RUSAGE_THREAD, &m_before);
  }
  void disable() {
    struct rusage after;
    getrusage(RUSAGE_THREAD, &after);
    send("disable\n", 8);
    m_user_us += microseconds(after.ru_utime) - microseconds(m_before.ru_utime);
    m_system_us += microseconds(after.ru_stime) - microseconds(m_before.ru_stime);
    m_minor_faults += after.ru_minflt - m_before.ru_minflt;
    ++m_calls;
  }
  void end_benchmark(const std::string& name) {
    if (!m_counted || m_calls == 0) return;
    const double calls = static_cast<double>(m_calls);
    std::fprintf(stderr, "%s: %llu counted calls, per call user %.4f ms, system %.4f ms, minor faults %.1f\n",
                 name.c_str(), static_cast<unsigned long long>(m_calls), static_cast<double>(m_user_us) / 1e3 / calls,
                 static_cast<double>(m_system_us) / 1e3 / calls, static_cast<double>(m_minor_faults) / calls);
    m_calls = 0;
    m_user_us = m_system_us = 0;
    m_minor_faults = 0;
  }

 private:
  PERF_CONTROL() {
    if (const char* env = std::getenv("ZEP_BENCH_PERF_CTL")) {
      if (std::sscanf(env, "%d,%d", &m_ctl, &m_ack) != 2) m_ctl = m_ack = -1;
    }
    m_only = std::getenv("ZEP_BENCH_PERF_ONLY");
  }
  void send(const char* command, size_t length) {
    if (m_ctl < 0) return;
    char ack[8];
    if (write(m_ctl, command, length) != static_cast<ssize_t>(length) || read(m_ack, ack, sizeof ack) <= 0) {
      std::fprintf(stderr, "ZEP_BENCH_PERF_CTL: perf does not answer\n");
      std::abort();
    }
  }
  int m_ctl = -1;
  int m_ack = -1;
  static int64_t microseconds(const timeval& t) { return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_usec; }
  const char* m_only = nullptr;
  bool m_counted = false;
  struct rusage m_before {};
  uint64_t m_calls = 0;
  int64_t m_user_us = 0;
  int64_t m_system_us = 0;
  long m_minor_faults = 0;
};

template <class F>
void timed(benchmark::State& state, MEASURE& m, F&& body) {
  PERF_CONTROL& perf = PERF_CONTROL::get();
  const bool counted = perf.counted();
  if (counted) perf.enable();
  const auto start = std::chrono::steady_clock::now();
  body();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (counted) perf.disable();
  state.SetIterationTime(s);
  m.seconds += s;
  ++m.calls;
}

void report(benchmark::State& state, BENCH_HOST& h, const MEASURE& m, uint32_t changed) {
  RBQ_NETLIST& nl = h.netlist();
  const double nodes = nl.num_nodes(), edges = nl.num_edges();
  const double per_call = m.calls ? m.seconds / static_cast<double>(m.calls) : 0;
  state.counters["atoms"] = h.atoms();
  state.counters["changed"] = changed;
  state.counters["nodes"] = nodes;
  state.counters["edges"] = edges;
  state.counters["ns_per_atom"] = per_call * 1e9 / h.atoms();
  state.counters["ns_per_edge"] = edges > 0 ? per_call * 1e9 / edges : 0;
  // Stand-in storage: the node share is the node object, its table slot and its tracked info;
  // the rest of the netlist's storage (edges, their delay objects, the edge table) is the edges'.
  const double tracked = static_cast<double>(mem_live_bytes("ZEP"));
  const double storage = static_cast<double>(nl.storage_bytes()) + static_cast<double>(h.segment().reserved_bytes());
  const double node_bytes = nodes * static_cast<double>(sizeof(RBQ_NODE) + sizeof(void*)) + tracked;
  state.counters["netlist_MB"] = (storage + tracked) / 1048576.0;
  state.counters["B_per_node"] = nodes > 0 ? node_bytes / nodes : 0;
  state.counters["B_per_edge"] = edges > 0 ? (storage + tracked - node_bytes) / edges : 0;
  const double peak = static_cast<double>(peak_rss_bytes());
  state.counters["peak_MB"] = peak / 1048576.0;
  // The process's growth over the design alone, per timing-netlist object.
  const double growth = peak - static_cast<double>(h.rss_design());
  state.counters["peak_B_per_node_edge"] = nodes + edges > 0 && growth > 0 ? growth / (nodes + edges) : 0;
}

uint32_t count_labport_nodes(const RBQ_NETLIST& nl) {
  uint32_t count = 0;
  for (uint32_t id = 0; id < nl.node_table_size(); ++id) {
    const RBQ_NODE* n = nl.get_node_by_id(id);
    if (n && std::strstr(n->get_string_name(), "~labport") != nullptr) ++count;
  }
  return count;
}

// Milliseconds per call of each pass of the list, and of the rest of the call.
template <size_t N>
void report_passes(benchmark::State& state, const MEASURE& m, const BENCH_PASS (&passes)[N]) {
  double sum = 0;
  for (BENCH_PASS p : passes) {
    const double ms = m.calls ? s_pass_seconds[p] * 1e3 / static_cast<double>(m.calls) : 0;
    state.counters[std::string("ms_") + s_pass_names[p]] = ms;
    sum += ms;
  }
  state.counters["ms_rest"] = m.calls ? m.seconds * 1e3 / static_cast<double>(m.calls) - sum : 0;
}

void clear_passes() {
  for (double& p : s_pass_seconds) p = 0;
}

// ---------------------------------------------------------------------------------------------
// The benchmarks: the design's kind and size, and one more figure per benchmark.

struct RUN {
  ZEP_BENCH_KIND kind;
  uint32_t atoms;
  int64_t extra;
};

// The heap the first build leaves allocated: the netlist with its delays and node infos, and the
// synthesized names it adds to the design (later builds find them made).
void BM_FullBuild(benchmark::State& state, const RUN& run) {
  BENCH_HOST& h = host_for(run.kind, run.atoms);
  MEASURE m;
  clear_passes();
  int64_t first_heap = -1;
  for (auto _ : state) {
    h.new_netlist();  // frees the previous netlist outside the timed part
    reset_peak_rss();
    const uint64_t heap_before = heap_in_use_bytes();
    timed(state, m, [&] { h.run(ZEP_ENTRY_BUILD, RBQ_NETLIST_SYNC_FULL_BUILD); });
    if (first_heap < 0) first_heap = static_cast<int64_t>(heap_in_use_bytes()) - static_cast<int64_t>(heap_before);
  }
  report(state, h, m, 0);
  // The TorvexV design's adder chains: the carry-skip pass's labport nodes (one per LAB a chain
  // enters after its first), counted outside the timed call.
  if (h.kind() == ZEP_BENCH_TORVEXV) state.counters["labports"] = count_labport_nodes(h.netlist());
  const double edges = h.netlist().num_edges();
  const double heap = first_heap > 0 ? static_cast<double>(first_heap) : 0;
  state.counters["heap_MB"] = heap / 1048576.0;
  state.counters["heap_B_per_edge"] = edges > 0 ? heap / edges : 0;
  report_passes(state, m, s_build_passes);
}

// extra: changed atoms per ten thousand.
void BM_Rebuild(benchmark::State& state, const RUN& run) {
  BENCH_HOST& h = built_host(run.kind, run.atoms);
  const uint32_t changed = static_cast<uint32_t>(h.atoms() * run.extra / 10000);
  MEASURE m;
  reset_peak_rss();
  uint64_t round = 0;
  clear_passes();
  for (auto _ : state) {
    h.atom_ids() = zep_bench_pick_atoms(h.changeable(), changed, SEED + ++round);
    for (uint32_t id : h.atom_ids()) zep_bench_change_atom(h.design(), id, static_cast<uint32_t>(round));
    h.revisit().clear();
    timed(state, m, [&] { h.run(ZEP_ENTRY_REBUILD, RBQ_NETLIST_SYNC_REBUILD); });
  }
  h.atom_ids().clear();
  report(state, h, m, changed);
  report_passes(state, m, s_rebuild_passes);
}

// extra: sync mode (2 primed, 3 unprimed); 1% of the atoms.
void BM_UpdateAtoms(benchmark::State& state, const RUN& run) {
  BENCH_HOST& h = built_host(run.kind, run.atoms);
  const uint32_t changed = h.atoms() / 100;
  MEASURE m;
  reset_peak_rss();
  uint64_t round = 0;
  for (auto _ : state) {
    const std::vector<uint32_t> ids = zep_bench_pick_atoms(h.changeable(), changed, SEED + 1000 + ++round);
    h.atom_vec().clear();
    for (uint32_t id : ids) {
      zep_bench_change_atom(h.design(), id, static_cast<uint32_t>(round + 7));
      h.atom_vec().push_back(h.design().netlist().get_atom(id));
    }
    timed(state, m, [&] { h.run(ZEP_ENTRY_UPDATE, static_cast<uint32_t>(run.extra)); });
  }
  h.atom_vec().clear();
  report(state, h, m, changed);
}

void BM_UpdateAllInterconnects(benchmark::State& state, const RUN& run) {
  BENCH_HOST& h = built_host(run.kind, run.atoms);
  MEASURE m;
  reset_peak_rss();
  for (auto _ : state) {
    timed(state, m, [&] { h.run(ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS, RBQ_NETLIST_SYNC_UPDATE_UNPRIMED); });
  }
  report(state, h, m, 0);
}

// ---------------------------------------------------------------------------------------------
// Carry chains: one placed adder chain (family 48), built, then updated (mode 3 over no atom: the
// carry-skip pass re-finds its structure and rewrites every skip edge). Each call runs on a
// thread whose stack was filled with a pattern first; the deepest byte the call wrote gives the
// stack it used.

constexpr size_t MEASURED_STACK_BYTES = 64u << 20;
constexpr unsigned char STACK_PATTERN = 0xA5;

struct STACK_CALL {
  std::function<void()> fn;
  std::exception_ptr error;
  double seconds;
};

void* stack_call_entry(void* p) {
  STACK_CALL* call = static_cast<STACK_CALL*>(p);
  const auto start = std::chrono::steady_clock::now();
  try {
    call->fn();
  } catch (...) {
    call->error = std::current_exception();
  }
  call->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return nullptr;
}

struct MEASURED_CALL {
  size_t stack_bytes;
  double seconds;  // of fn alone
};

// Runs fn on a measured stack: the bytes of it that fn used and the time fn took.
MEASURED_CALL run_on_measured_stack(std::function<void()> fn) {
  static unsigned char* const s_stack = static_cast<unsigned char*>(std::aligned_alloc(4096, MEASURED_STACK_BYTES));
  std::memset(s_stack, STACK_PATTERN, MEASURED_STACK_BYTES);
  STACK_CALL call{std::move(fn), nullptr, 0};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, s_stack, MEASURED_STACK_BYTES);
  pthread_t thread;
  if (pthread_create(&thread, &attr, stack_call_entry, &call) != 0) std::abort();
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  if (call.error) std::rethrow_exception(call.error);
  size_t untouched = 0;  // the stack grows down: untouched bytes stay at its low end
  while (untouched < MEASURED_STACK_BYTES && s_stack[untouched] == STACK_PATTERN) ++untouched;
  return {MEASURED_STACK_BYTES - untouched, call.seconds};
}

class CHAIN_HOST : public BENCH_CALL_HOST {
 public:
  explicit CHAIN_HOST(uint32_t adders) : m_adders(adders) {
    carry_chain::CHAIN_SHAPE shape;
    shape.adders = adders;
    shape.data_inputs = 1;
    install(carry_chain::make_design(shape));
  }
  uint32_t adders() const { return m_adders; }
  // The call on the measured stack.
  MEASURED_CALL run(ZEP_ENTRY_OPERATION entry, uint32_t sync_mode) {
    ZEP_CALL_ARGS* args = prepare(sync_mode);
    return run_on_measured_stack([args, entry] { zep_call_entry(args, entry, bench_classes()); });
  }

 private:
  uint32_t m_adders;
};

CHAIN_HOST& chain_host(uint32_t adders) {
  static std::unique_ptr<CHAIN_HOST> s_host;
  if (!s_host || s_host->adders() != adders) {
    s_host.reset();
    malloc_trim(0);
    s_host = std::make_unique<CHAIN_HOST>(adders);
  }
  return *s_host;
}

void report_chain(benchmark::State& state, CHAIN_HOST& h, const MEASURE& m, size_t stack_bytes) {
  const double per_call = m.calls ? m.seconds / static_cast<double>(m.calls) : 0;
  state.counters["adders"] = h.adders();
  state.counters["nodes"] = h.netlist().num_nodes();
  state.counters["edges"] = h.netlist().num_edges();
  state.counters["ns_per_adder"] = per_call * 1e9 / h.adders();
  state.counters["stack_KB"] = static_cast<double>(stack_bytes) / 1024.0;
}

void measured(benchmark::State& state, MEASURE& m, size_t& stack, const MEASURED_CALL& call) {
  state.SetIterationTime(call.seconds);
  m.seconds += call.seconds;
  ++m.calls;
  stack = std::max(stack, call.stack_bytes);
}

void BM_CarryChainBuild(benchmark::State& state, uint32_t adders) {
  CHAIN_HOST& h = chain_host(adders);
  MEASURE m;
  size_t stack = 0;
  for (auto _ : state) {
    h.new_netlist();
    measured(state, m, stack, h.run(ZEP_ENTRY_BUILD, RBQ_NETLIST_SYNC_FULL_BUILD));
  }
  report_chain(state, h, m, stack);
}

void BM_CarryChainUpdate(benchmark::State& state, uint32_t adders) {
  CHAIN_HOST& h = chain_host(adders);
  if (!h.built()) {
    h.new_netlist();
    h.run(ZEP_ENTRY_BUILD, RBQ_NETLIST_SYNC_FULL_BUILD);
  }
  MEASURE m;
  size_t stack = 0;
  for (auto _ : state) measured(state, m, stack, h.run(ZEP_ENTRY_UPDATE, RBQ_NETLIST_SYNC_UPDATE_UNPRIMED));
  report_chain(state, h, m, stack);
}

// Fewer rounds for the larger designs: one round of a million atoms takes seconds; the updates of
// 1% take milliseconds and get ten times the rounds. ZEP_BENCH_ROUNDS sets the rounds of every
// benchmark (CI runs one).
int64_t rounds(int64_t atoms, bool short_call) {
  if (const char* env = std::getenv("ZEP_BENCH_ROUNDS")) {
    const long long n = std::atoll(env);
    if (n > 0) return n;
  }
  return (atoms >= 1000000 ? 1 : atoms >= 100000 ? 2 : 5) * (short_call ? 10 : 1);
}

// Benchmarks run in registration order, so every design is made once.
void register_all() {
  const char* kinds[] = {"default", "pterm",    "kaldo",  "osk", "bdl",  "physical", "torvexv",
                         "merlokii", "prevan", "pym", "virn", "kdq", "torvexv_io", "prevanblk", "zolp",
                         "solkar", "quendov"};
  for (int kind = 0; kind < static_cast<int>(std::size(kinds)); ++kind) {
    for (int64_t atoms : {10000, 100000, 1000000}) {
      const std::string tail = std::string("/") + kinds[kind] + "/" + std::to_string(atoms);
      auto add = [&](const std::string& name, void (*fn)(benchmark::State&, const RUN&), int64_t extra) {
        const RUN run{static_cast<ZEP_BENCH_KIND>(kind), static_cast<uint32_t>(atoms), extra};
        const std::string full = name + tail;
        auto* b = benchmark::RegisterBenchmark(full.c_str(), [fn, run, full](benchmark::State& s) {
          PERF_CONTROL::get().start_benchmark(full);
          fn(s, run);
          PERF_CONTROL::get().end_benchmark(full);
        });
        b->Iterations(rounds(atoms, fn == BM_UpdateAtoms))->UseManualTime()->Unit(benchmark::kMillisecond);
      };
      add("full_build", BM_FullBuild, 0);
      add("rebuild_0.1pct", BM_Rebuild, 10);
      add("rebuild_1pct", BM_Rebuild, 100);
      add("update_1pct_mode2", BM_UpdateAtoms, 2);
      add("update_1pct_mode3", BM_UpdateAtoms, 3);
      add("update_all_interconnects", BM_UpdateAllInterconnects, 0);
    }
  }
  for (uint32_t adders : {20000u, 200000u}) {
    const int64_t n = rounds(adders * 5, false);
    char name[64];
    std::snprintf(name, sizeof name, "carry_chain_build/%u", adders);
    benchmark::RegisterBenchmark(name, [adders](benchmark::State& s) { BM_CarryChainBuild(s, adders); })
        ->Iterations(n)->UseManualTime()->Unit(benchmark::kMillisecond);
    std::snprintf(name, sizeof name, "carry_chain_update/%u", adders);
    benchmark::RegisterBenchmark(name, [adders](benchmark::State& s) { BM_CarryChainUpdate(s, adders); })
        ->Iterations(n)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing reads the debug lines here: they are neither formatted nor kept.
  msg_set_debug_capture(false);
  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    std::fprintf(stderr, "Internal Error: %s (%s:%d)\n", e.text().c_str(), e.file().c_str(), static_cast<int>(e.line()));
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
