// Helpers of the rebuild suites: a visitor that shows the rebuild's sets and loading the rebuild
// fixture; the form of the timing netlist without ids, which a rebuilt netlist shares with a
// fresh full build of the same design, is the family fixture's (family_test_fixture.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "family_test_fixture.h"
#include "kvs_rbq/rbq_dump.h"
#include "visitor_test_support.h"

class REBUILD_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit REBUILD_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {}
  NRV_HASH_SET_LITE<int>& revisit_ids() { return m_revisit_node_ids; }
  NRV_HASH_SET_LITE<int>& dangling_ids() { return m_dangling_source_node_ids; }
  NRV_HASH_SET_LITE<unsigned int>& changed_ids() { return m_changed_atom_ids; }
  NRV_HASH_SET_LITE<unsigned int>& added_ids() { return m_added_atom_ids; }
  NRV_HASH_SET_LITE<unsigned int>& deleted_ids() { return m_deleted_atom_ids; }
  NRV_HASH_LITE<GNR_ATOM_ITERM*, int>& iterm_hash() { return m_iterm_to_rbq_node_id_hash; }
  ZEP_ATOM_VECTOR& timing_graph_atoms() { return m_timing_graph_dump_atoms; }
  ZEP_ATOM_VECTOR& atom_of_id() { return m_atom_of_id; }
  GNR_ATOM_NETLIST* atom_netlist() { return m_atom_netlist; }
};

// Text mode: debug files are text files, with the platform's line ends.
inline std::string zep_read_file(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline bool zep_file_exists(const std::string& path) {
  std::ifstream f(path);
  return f.good();
}

inline std::string zep_fixture_text(const char* name) {
  return zep_read_file(std::string(ZEP_FIXTURE_DIR) + "/" + name);
}
