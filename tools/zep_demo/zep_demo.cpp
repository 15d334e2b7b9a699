// zep_demo: loads a design (.fx; without one, the shipped examples/default.fx), fills the argument
// block, runs the export of the chosen mode on a fresh timing netlist and prints a summary, the
// canonical dump and the debug lines. An internal error prints as "Internal Error: <text>" with
// exit status 1; a design that does not load prints "<file>:<line>: <reason>" with exit status 2.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_design.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"
#include "zep_call_args.h"

namespace {

const char* const USAGE =
    "usage: zep_demo [<design.fx>] [--mode full|rebuild|update|interconnects] [--changed <id,id,...>]\n"
    "                [--set name=value]... [--debug] [--dump [FILE]]\n"
    "       without a design, runs the shipped examples/default.fx\n";

struct OPTIONS {
  std::string design;
  std::string mode = "full";
  std::vector<uint32_t> changed;
  bool debug = false;
  bool dump_to_file = false;
  std::string dump_file;
};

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

// Parses the command line; prints the reason and answers false on a mistake.
bool parse(int argc, char** argv, OPTIONS& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zep_demo: %s needs a value\n", what);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--mode") {
      const char* v = value("--mode");
      if (!v)
        return false;
      o.mode = v;
      if (o.mode != "full" && o.mode != "rebuild" && o.mode != "update" && o.mode != "interconnects") {
        std::fprintf(stderr, "zep_demo: unknown mode '%s'\n", v);
        return false;
      }
    } else if (a == "--changed") {
      const char* v = value("--changed");
      if (!v)
        return false;
      if (!parse_ids(v, o.changed)) {
        std::fprintf(stderr, "zep_demo: --changed takes atom ids separated by commas, not '%s'\n", v);
        return false;
      }
    } else if (a == "--set") {
      const char* v = value("--set");
      if (!v)
        return false;
      const char* eq = std::strchr(v, '=');
      if (!eq || eq == v) {
        std::fprintf(stderr, "zep_demo: --set takes name=value, not '%s'\n", v);
        return false;
      }
      cfg_set_value(std::string(v, static_cast<size_t>(eq - v)).c_str(), eq + 1);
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

bool write_dump(const OPTIONS& o, const RBQ_NETLIST& netlist) {
  std::string text = rbq_dump(netlist);
  if (!o.dump_to_file) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  FILE* f = std::fopen(o.dump_file.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "zep_demo: cannot write '%s'\n", o.dump_file.c_str());
    return false;
  }
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return true;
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
  const std::vector<std::string> include_dirs = {slash == std::string::npos ? "." : examples.substr(0, slash)};
  std::string error;
  FX_DESIGN* design = fx_install_design(fx_load_file(o.design.c_str(), &error, include_dirs));
  if (!design) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  // The segment holds delay objects that the netlist frees: it must outlive the netlist.
  MEM_SEGMENT segment;
  RBQ_NETLIST netlist;
  netlist.set_family(design->netlist_family());
  std::vector<uint32_t> revisit;
  std::vector<uint32_t> changed = o.changed;
  std::vector<GNR_ATOM_NODE*> atom_vec;
  for (uint32_t id : o.changed)
    if (GNR_ATOM_NODE* atom = design->netlist().get_atom(id))
      atom_vec.push_back(atom);

  ZEP_CALL_ARGS args;
  std::memset(&args, 0, sizeof(args));
  design->fill_call_args(args);
  args.revisit_node_id_vec = &revisit;
  args.atom_id_vec = &changed;
  args.atom_vec = &atom_vec;
  args.segment = &segment;
  args.netlist = &netlist;
  // The mode of the command line decides the synchronisation mode of the update entry; the
  // design's own `sync` line chooses between primed and unprimed.
  if (o.mode == "rebuild")
    args.sync_mode = RBQ_NETLIST_SYNC_REBUILD;
  else if (o.mode == "update" && args.sync_mode != RBQ_NETLIST_SYNC_UPDATE_PRIMED)
    args.sync_mode = RBQ_NETLIST_SYNC_UPDATE_UNPRIMED;
  else if (o.mode == "full" || o.mode == "interconnects")
    args.sync_mode = RBQ_NETLIST_SYNC_FULL_BUILD;
  netlist.set_rbq_fast_slow_delay_cache_enabled(args.delay_cache != 0);

  int status = 0;
  std::string failure;
  auto start = std::chrono::steady_clock::now();
  try {
    if (o.mode == "full")
      zep_call_recursive_visitor(&args);
    else if (o.mode == "rebuild")
      zep_call_rebuild_rbq_netlist_for_atoms(&args);
    else if (o.mode == "update")
      zep_call_update_rbq_netlist_for_atoms(&args);
    else
      zep_call_update_rbq_netlist_for_all_interconnects(&args);
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    failure = e.text();
    status = 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("design %s: %zu atoms, %" PRIu32 " nodes, %" PRIu32 " edges, %zu clock infos, %.3f s (%s)\n", o.design.c_str(),
              design->netlist().size(), netlist.num_nodes(), netlist.num_edges(),
              netlist.get_pll_clock_info_manager()->size(), seconds, o.mode.c_str());
  if (!write_dump(o, netlist) && status == 0)
    status = 2;
  if (status == 1)
    std::printf("Internal Error: %s\n", failure.c_str());
  fx_install_design(nullptr);
  return status;
}
