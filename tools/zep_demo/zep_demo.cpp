// zep_demo: loads a design (.fx; without one, the shipped examples/default.fx), runs a sequence of
// the library's exports on one timing netlist (a full build first, then the steps asked for, each
// after the design changes and settings it names) and prints a summary per step, the canonical
// dump of the final netlist, the debug lines and the times taken. An internal error prints as
// "Internal Error: <text>" with exit status 1; a design or change file that does not load prints
// "<file>:<line>: <reason>" with exit status 2, and so does a dump that cannot be written.
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_design.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "zep_call_args.h"
#include "zep_zolp_vm_visitor_export.h"

namespace {

const char* const USAGE =
    "usage: zep_demo [<design.fx>] [-I <folder>]... [--mode <mode>] [--changed <id,id,...>]\n"
    "                [--edit <changes.fx>] [--set name=value]... [--debug] [--dump [FILE]]\n"
    "                [--then <mode> [--changed <ids>] [--edit <changes.fx>] [--set name=value]...]...\n"
    "  Without a design, runs the shipped examples/default.fx. Every run starts with a full build;\n"
    "  --mode (other than full) and each --then add a step on the same timing netlist:\n"
    "    full           builds the timing netlist from scratch; needs nothing\n"
    "    rebuild        incremental rebuild of the built netlist; --changed names the atoms that\n"
    "                   changed, appeared or went (--edit makes those changes)\n"
    "    update         delay update of the built netlist for the atoms --changed names (--edit\n"
    "                   changes their device data)\n"
    "    interconnects  interconnect delays and routing-element hops of the built netlist\n"
    "  --edit <changes.fx>  a change file applied before the step: an atom line with an id in use\n"
    "                   replaces that atom, `remove <id>` takes one out, atomtype lines change\n"
    "                   device data\n"
    "  --set name=value     a setting before the step: on/off (1/0, true/false, yes/no) or a\n"
    "                   number; text values go in the design's switch lines. Settings the library\n"
    "                   reads once keep the value of their first read.\n"
    "  -I <folder>      a folder searched for includes after the including file's own\n"
    "                   (the shipped examples' folder is searched last)\n"
    "  --dump [FILE]    the dump goes to FILE (without one, to standard output as always)\n"
    "  A design's zolp lines (register-slot requests) go to the register-info manager after the\n"
    "  first step; a rebuild after it (--then rebuild) converts the slots.\n";

struct STEP {
  std::string mode = "full";
  std::vector<uint32_t> changed;
  std::string edit;  // a change file applied before the step
  std::vector<std::pair<std::string, std::string>> sets;
};

struct OPTIONS {
  std::string design;
  std::vector<std::string> include_dirs;
  std::vector<STEP> steps{STEP{}};
  bool debug = false;
  bool dump_to_file = false;
  std::string dump_file;
};

bool is_mode(const std::string& m) {
  return m == "full" || m == "rebuild" || m == "update" || m == "interconnects";
}

bool parse_ids(const char* text, std::vector<uint32_t>& out) {
  const char* p = text;
  while (*p) {
    char* end = nullptr;
    unsigned long v = std::strtoul(p, &end, 10);
    if (end == p || v > 0xFFFFFFFEul)
      return false;
    out.push_back(static_cast<uint32_t>(v));
    p = end;
    if (*p == ',')
      ++p;
    else if (*p)
      return false;
  }
  return !out.empty();
}

// A value of --set: a text the switches read as on or off, or a whole number or decimal.
bool is_setting_value(const char* v) {
  if (cfg_is_switch_text(v))
    return true;
  char* end = nullptr;
  std::strtod(v, &end);
  return *v && end != v && *end == '\0';
}

// Parses the command line; prints the reason and answers false on a mistake.
bool parse(int argc, char** argv, OPTIONS& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    STEP& step = o.steps.back();
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zep_demo: %s needs a value\n", what);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--mode" || a == "--then") {
      const char* v = value(a.c_str());
      if (!v)
        return false;
      if (!is_mode(v)) {
        std::fprintf(stderr, "zep_demo: unknown mode '%s'\n", v);
        return false;
      }
      if (a == "--mode") {
        if (o.steps.size() > 1) {
          std::fprintf(stderr, "zep_demo: --mode comes before the first --then\n");
          return false;
        }
        step.mode = v;
      } else {
        o.steps.push_back(STEP{});
        o.steps.back().mode = v;
      }
    } else if (a == "--changed") {
      const char* v = value("--changed");
      if (!v)
        return false;
      if (!parse_ids(v, step.changed)) {
        std::fprintf(stderr, "zep_demo: --changed takes atom ids separated by commas, not '%s'\n", v);
        return false;
      }
    } else if (a == "--edit") {
      const char* v = value("--edit");
      if (!v)
        return false;
      step.edit = v;
    } else if (a == "-I") {
      const char* v = value("-I");
      if (!v)
        return false;
      o.include_dirs.push_back(v);
    } else if (a == "--set") {
      const char* v = value("--set");
      if (!v)
        return false;
      const char* eq = std::strchr(v, '=');
      if (!eq || eq == v) {
        std::fprintf(stderr, "zep_demo: --set takes name=value, not '%s'\n", v);
        return false;
      }
      if (!is_setting_value(eq + 1)) {
        std::fprintf(stderr,
                     "zep_demo: --set %s: '%s' is neither on/off (1/0, true/false, yes/no) nor a number\n", v,
                     eq + 1);
        return false;
      }
      step.sets.emplace_back(std::string(v, static_cast<size_t>(eq - v)), eq + 1);
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--dump") {
      // An optional file name follows; without one the dump goes to standard output.
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        o.dump_to_file = true;
        o.dump_file = argv[++i];
      }
    } else if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "zep_demo: unknown option '%s'\n", a.c_str());
      return false;
    } else if (o.design.empty()) {
      o.design = argv[i];
    } else {
      std::fprintf(stderr, "zep_demo: more than one design given\n");
      return false;
    }
  }
  // Every run builds first: a first step of another mode runs after a full build, which takes
  // the step's settings (so that switches read at the build see them too).
  if (o.steps.front().mode != "full") {
    STEP build;
    build.sets = std::move(o.steps.front().sets);
    o.steps.front().sets.clear();
    o.steps.insert(o.steps.begin(), std::move(build));
  }
  return true;
}

bool file_exists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f)
    return false;
  std::fclose(f);
  return true;
}

// The shipped default design: beside the source tree the program was built in (the binary lives
// in build/<preset>/bin), in an examples folder next to the binary, or at the path compiled in.
std::string default_design(const char* argv0) {
  std::string dir = argv0 ? argv0 : "";
  const size_t slash = dir.find_last_of("/\\");
  dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
  const char* const relative[] = {"/../../../examples/default.fx", "/examples/default.fx",
                                  "/../examples/default.fx"};
  for (const char* r : relative)
    if (file_exists(dir + r))
      return dir + r;
  return ZEP_DEMO_DEFAULT_DESIGN;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool write_dump(const OPTIONS& o, const RBQ_NETLIST& netlist) {
  if (!o.dump_to_file) {
    if (rbq_write_dump(netlist, stdout))
      return true;
    std::fprintf(stderr, "zep_demo: cannot write the dump to standard output: %s\n", std::strerror(errno));
    return false;
  }
  FILE* f = std::fopen(o.dump_file.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "zep_demo: cannot write '%s': %s\n", o.dump_file.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = rbq_write_dump(netlist, f);
  const int saved = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed)
    return true;
  std::fprintf(stderr, "zep_demo: cannot write '%s': %s\n", o.dump_file.c_str(),
               std::strerror(written ? errno : saved));
  return false;
}

// Runs one step's export; false with the text when it ends in an internal error.
bool run_step(const STEP& step, FX_DESIGN& design, RBQ_NETLIST& netlist, MEM_SEGMENT& segment,
              std::string& failure) {
  std::vector<uint32_t> revisit;
  std::vector<uint32_t> changed = step.changed;  // the rebuild appends to it
  std::vector<GNR_ATOM_NODE*> atom_vec;
  for (uint32_t id : step.changed)
    if (GNR_ATOM_NODE* atom = design.netlist().get_atom(id))
      atom_vec.push_back(atom);

  ZEP_CALL_ARGS args;
  std::memset(&args, 0, sizeof(args));
  design.fill_call_args(args);
  args.revisit_node_id_vec = &revisit;
  args.atom_id_vec = &changed;
  args.atom_vec = &atom_vec;
  args.segment = &segment;
  args.netlist = &netlist;
  // The step's mode decides the synchronisation mode; for an update the design's own `sync` line
  // chooses between primed and unprimed.
  if (step.mode == "rebuild")
    args.sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  else if (step.mode == "update" && args.sync_mode != RBQ_NETLIST_SYNC_UPDATE_PRIMED)
    args.sync_mode = RBQ_NETLIST_SYNC_UPDATE_UNPRIMED;
  else if (step.mode == "full" || step.mode == "interconnects")
    args.sync_mode = RBQ_NETLIST_SYNC_FULL_BUILD;
  netlist.set_rbq_fast_slow_delay_cache_enabled(args.delay_cache != 0);
  try {
    if (step.mode == "full")
      zep_call_recursive_visitor(&args);
    else if (step.mode == "rebuild")
      zep_call_rebuild_rbq_netlist_for_atoms(&args);
    else if (step.mode == "update")
      zep_call_update_rbq_netlist_for_atoms(&args);
    else
      zep_call_update_rbq_netlist_for_all_interconnects(&args);
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    failure = e.text();
    return false;
  }
  return true;
}

// The design's register-slot requests go to the register-info manager once the first step has
// built the slots' nodes: each slot is named by its node there. A request whose node the build
// did not make is reported and left out.
void hand_over_zolp_requests(FX_DESIGN& design, RBQ_NETLIST& netlist) {
  for (const FX_DESIGN::ZOLP_REQUEST& r : design.zolp_requests()) {
    RBQ_NODE* node = nullptr;
    GNR_ATOM_NODE* atom = design.netlist().get_atom(r.atom);
    if (r.kind == FX_DESIGN::ZOLP_REQUEST::RE) {
      node = netlist.get_node_for_re_gid(r.gid);
    } else if (atom && r.kind == FX_DESIGN::ZOLP_REQUEST::OUT) {
      if (GNR_ATOM_OTERM* t = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(r.type), r.index))
        node = netlist.get_rbq_node_from_oterm(t);
    } else if (atom) {
      if (GNR_ATOM_ITERM* t = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(r.type), r.index))
        node = netlist.get_rbq_node_from_iterm(t);
    }
    if (!node) {
      if (r.kind == FX_DESIGN::ZOLP_REQUEST::RE)
        std::fprintf(stderr, "zep_demo: warning: no timing node for the zolp slot of routing element %" PRIu32 "\n", r.gid);
      else
        std::fprintf(stderr, "zep_demo: warning: no timing node for the zolp slot %s %" PRIu32 ".%d.%d\n",
                     r.kind == FX_DESIGN::ZOLP_REQUEST::OUT ? "out" : "in", r.atom, static_cast<int>(r.type),
                     static_cast<int>(r.index));
      continue;
    }
    ZEP_ZOLP_SLOT slot(node, &netlist);
    ZEP_ZOLP_INFO info;
    info.reg = r.reg;
    info.clock = r.clock;
    info.invert = r.invert;
    ZEP_ZOLP_REG_INFO_MGR::get_mgr()->add_info(slot, info);
  }
}

}  // namespace

int main(int argc, char** argv) {
  OPTIONS o;
  if (!parse(argc, argv, o))
    return 2;
  if (o.design.empty())
    o.design = default_design(argc > 0 ? argv[0] : nullptr);
  msg_set_debug_echo(o.debug);

  // Includes resolve in the design's folder, then in the shipped examples' folder, where the
  // device catalogues are: a test fixture that includes one replays here as in its test.
  const std::string examples = default_design(argc > 0 ? argv[0] : nullptr);
  const size_t slash = examples.find_last_of("/\\");
  std::string error;
  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> include_dirs = o.include_dirs;
  include_dirs.push_back(slash == std::string::npos ? "." : examples.substr(0, slash));
  FX_DESIGN* design = fx_install_design(fx_load_file(o.design.c_str(), &error, include_dirs));
  if (!design) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  char text[160];
  std::snprintf(text, sizeof text, "load %.3f s", seconds_since(start));
  std::string times = text;

  // The segment holds delay objects that the netlist frees: it must outlive the netlist.
  MEM_SEGMENT segment;
  RBQ_NETLIST netlist;
  netlist.set_family(design->netlist_family());

  int status = 0;
  std::string failure;
  for (size_t i = 0; i < o.steps.size() && status == 0; ++i) {
    const STEP& step = o.steps[i];
    if (!step.edit.empty() && !fx_apply_file(*design, step.edit.c_str(), &error, include_dirs)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      fx_install_design(nullptr);
      return 2;
    }
    for (const auto& s : step.sets)
      cfg_set_value(s.first.c_str(), s.second.c_str());
    start = std::chrono::steady_clock::now();
    if (!run_step(step, *design, netlist, segment, failure))
      status = 1;
    const double seconds = seconds_since(start);
    std::snprintf(text, sizeof text, ", %s %.3f s", step.mode.c_str(), seconds);
    times += text;
    if (i == 0)
      std::printf("design %s: ", o.design.c_str());
    else
      std::printf("after %s: ", step.mode.c_str());
    std::printf("%zu atoms, %" PRIu32 " nodes, %" PRIu32 " edges, %zu clock infos (%s)\n", design->netlist().size(),
                netlist.num_nodes(), netlist.num_edges(), netlist.get_pll_clock_info_manager()->size(),
                step.mode.c_str());
    if (i == 0 && status == 0 && !design->zolp_requests().empty()) hand_over_zolp_requests(*design, netlist);
  }

  std::fflush(stdout);
  start = std::chrono::steady_clock::now();
  if (!write_dump(o, netlist) && status == 0)
    status = 2;
  std::snprintf(text, sizeof text, ", dump %.3f s", seconds_since(start));
  times += text;
  if (!failure.empty())
    std::printf("Internal Error: %s\n", failure.c_str());
  std::printf("times: %s\n", times.c_str());
  for (const STEP& step : o.steps)
    for (const auto& s : step.sets)
      if (!cfg_was_read(s.first.c_str()))
        std::fprintf(stderr, "zep_demo: warning: the library never read the setting '%s'\n", s.first.c_str());
  fx_install_design(nullptr);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "zep_demo: cannot write to standard output\n");
    if (status == 0)
      status = 2;
  }
  return status;
}
