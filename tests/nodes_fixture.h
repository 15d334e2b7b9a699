// Fixture of the timing-node tests: a design built with the builder API, a timing netlist and a
// visitor of a chosen synchronisation mode over them. The visitor records what it hands to the
// walk (input terms to visit, source atoms) instead of walking, so a test sees exactly that.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "visitor_test_support.h"
#include "zep_recursive_visitor.h"

class NODES_TEST_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit NODES_TEST_VISITOR(ZEP_CALL_ARGS* args) : ZEP_RECURSIVE_VISITOR(args) {}

  using ZEP_RECURSIVE_VISITOR::m_iterm_to_rbq_node_id_hash;
  using ZEP_RECURSIVE_VISITOR::m_touched_nodes;
  using ZEP_RECURSIVE_VISITOR::m_uses_new_vke;

  struct ITERM_VISIT {
    GNR_ATOM_ITERM* iterm;
    RBQ_EDGE* edge;
    bool assert_mode;
  };
  // Input terms handed to the walk at once.
  void visit_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool assert_mode) override {
    iterm_visits.push_back({iterm, edge, assert_mode});
  }
  std::vector<ITERM_VISIT> iterm_visits;

  bool is_marked(const RBQ_NODE* node) const { return m_touched_nodes && m_touched_nodes->test(node->get_id()); }
};

class NodesFixture : public ::testing::Test {
 protected:
  void TearDown() override { visitor.reset(); }

  // A visitor of the mode over the design and the timing netlist; the one before ends first.
  NODES_TEST_VISITOR& start(uint32_t sync_mode) {
    visitor.reset();
    host.args().sync_mode = sync_mode;
    visitor = std::make_unique<NODES_TEST_VISITOR>(&host.args());
    return *visitor;
  }

  GNR_ATOM_NETLIST& atoms() { return host.design().netlist(); }
  RBQ_NETLIST& netlist() { return host.netlist(); }

  GNR_ATOM_NODE* atom(uint32_t id, int32_t type, const char* path) {
    GNR_ATOM_NODE* a = host.design().add_atom(id, type, path);
    EXPECT_NE(a, nullptr);
    return a;
  }
  GNR_ATOM_OTERM* out(GNR_ATOM_NODE* a, int32_t type, uint16_t index = 0) {
    return atoms().add_oterm(a, static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }
  GNR_ATOM_ITERM* in(GNR_ATOM_NODE* a, int32_t type, uint16_t index = 0, GNR_ATOM_OTERM* source = nullptr) {
    GNR_ATOM_ITERM* t = atoms().add_iterm(a, static_cast<DB_INPUT_PORT_TYPE>(type), index);
    if (source) atoms().connect(t, source);
    return t;
  }
  // An output term with fanout: a sink atom takes it on an input.
  GNR_ATOM_OTERM* connected_out(GNR_ATOM_NODE* a, int32_t type, uint16_t index = 0) {
    GNR_ATOM_OTERM* o = out(a, type, index);
    const uint32_t id = next_sink_id++;
    GNR_ATOM_NODE* sink = atom(id, 999, ("top|sink" + std::to_string(id)).c_str());
    in(sink, 12, 0, o);
    return o;
  }

  // An edge from src (none: no source) into one of dst's groups.
  enum GROUP { FANIN, SYNCH, CLOCK };
  RBQ_EDGE* edge(RBQ_NODE* src, RBQ_NODE* dst, GROUP group, int32_t type = 12) {
    RBQ_EDGE* e = netlist().create_edge(type, nullptr, false, 0);
    if (src) {
      src->get_fanout_edges().add(e);
      e->set_src_node_id(src->get_id());
    }
    e->set_dst_node_id(dst->get_id());
    if (group == SYNCH) {
      dst->add_synch_edge_for_reg(e);
    } else if (group == CLOCK) {
      dst->add_clock_edge_for_reg(e);
    } else {
      dst->get_fanin_edges().add(e);
    }
    return e;
  }

  ZEP_TEST_HOST host{7, 0};
  std::unique_ptr<NODES_TEST_VISITOR> visitor;
  uint32_t next_sink_id = 900;
};
