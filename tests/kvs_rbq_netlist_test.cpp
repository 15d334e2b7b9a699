// The timing netlist: ids, groups, register fanin classes, cells and IO-port ranges, term
// bindings, removal, cycle breaking, the delay cache and the managers' records.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_dump.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"

namespace {

// One atom with eight output and eight input terms (type 2, index k), for term bindings.
struct TERMS {
  TERMS() {
    atom = atoms.create_atom(1, 100);
    for (uint16_t k = 0; k < 8; ++k) {
      o[k] = atoms.add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(3), k);
      i[k] = atoms.add_iterm(atom, static_cast<DB_INPUT_PORT_TYPE>(2), k);
    }
  }
  GNR_ATOM_NETLIST atoms;
  GNR_ATOM_NODE* atom;
  GNR_ATOM_OTERM* o[8];
  GNR_ATOM_ITERM* i[8];
};
TERMS& terms() {
  static TERMS t;
  return t;
}
GNR_ATOM_OTERM* oterm(int k) { return terms().o[k]; }
GNR_ATOM_ITERM* iterm(int k) { return terms().i[k]; }

std::string error_text(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    return e.text();
  }
  return "";
}

RBQ_NODE* comb(RBQ_NETLIST& nl) { return nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO)); }
RBQ_NODE* reg(RBQ_NETLIST& nl) { return nl.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO)); }

RBQ_EDGE* connect(RBQ_NETLIST& nl, RBQ_NODE* src, RBQ_NODE* dst, int32_t type = 9662) {
  RBQ_EDGE* e = nl.create_edge(type);
  e->set_src_node_id(src->get_id());
  e->set_dst_node_id(dst->get_id());
  src->get_fanout_edges().add(e);
  dst->get_fanin_edges().add(e);
  return e;
}

}  // namespace

TEST(RbqNetlist, IdsFollowCreationOrderAndRemovedIdsAnswerNone) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* b = reg(nl);
  RBQ_NODE* c = nl.create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO));
  EXPECT_EQ(a->get_id(), 0u);
  EXPECT_EQ(b->get_id(), 1u);
  EXPECT_EQ(c->get_id(), 2u);
  EXPECT_TRUE(b->is_reg() && b->is_keeper() && !b->is_io_port());
  EXPECT_TRUE(c->is_io_port() && c->is_keeper() && c->cast_to_reg() == nullptr);
  EXPECT_FALSE(a->is_keeper());
  RBQ_EDGE* e0 = connect(nl, a, b, 19);
  EXPECT_EQ(e0->get_id(), 0u);
  EXPECT_EQ(e0->get_src_node(), a);
  EXPECT_EQ(e0->get_dst_node(), b);
  EXPECT_EQ(nl.get_node_info_by_id(1), b->get_node_info());
  nl.remove_node_from_netlist(b, RBQ_NO_ID);
  EXPECT_EQ(nl.get_node_by_id(1), nullptr);
  EXPECT_EQ(nl.get_node_info_by_id(1), nullptr);
  EXPECT_EQ(nl.get_node_info_by_id(0), a->get_node_info());
  EXPECT_EQ(nl.get_node_by_id(3), nullptr);
  EXPECT_EQ(nl.get_node_info_by_id(3), nullptr);
  EXPECT_EQ(nl.get_node_by_id(RBQ_NO_ID), nullptr);
  EXPECT_EQ(e0->get_dst_node(), nullptr);  // the id stays, the node is gone
  EXPECT_EQ(comb(nl)->get_id(), 3u);       // ids are never reused
  // The dangling fanout edge is deleted by the clean-up, which counts it.
  EXPECT_EQ(a->clean_up_dangling_fanout_edges(), 1u);
  EXPECT_EQ(nl.get_edge_by_id(0), nullptr);
  EXPECT_EQ(a->fanout_edges_size(), 0u);
  EXPECT_EQ(mem_live_count("ZEP"), 3u);  // the infos of the three live nodes; the removed one is freed
}

// The storage checks: a sound edge, an edge left without a source, and an edge whose
// destination was removed, which leaves the source's fanout entry leading nowhere.
TEST(RbqNetlist, StorageChecksFindEdgesWithoutSourceUnjoinedEdgesAndDanglingIds) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* b = reg(nl);
  RBQ_NODE* c = comb(nl);
  connect(nl, a, b);                    // edge 0
  RBQ_EDGE* open = nl.create_edge(12);  // edge 1: into b, no source
  open->set_dst_node_id(b->get_id());
  b->add_synch_edge_for_reg(open);
  connect(nl, a, c);  // edge 2
  EXPECT_EQ(nl.edges_without_source(), std::vector<uint32_t>{1});
  EXPECT_EQ(nl.unjoined_edges(), std::vector<uint32_t>{1});
  EXPECT_EQ(nl.dangling_ids(), (std::vector<std::string>{"node 1 fanin edge 1", "edge 1 open"}));

  nl.remove_node_from_netlist(c, RBQ_NO_ID);
  EXPECT_EQ(nl.edges_without_source(), std::vector<uint32_t>{1});
  EXPECT_EQ(nl.unjoined_edges(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(nl.dangling_ids(), (std::vector<std::string>{"node 0 fanout edge 2", "node 1 fanin edge 1",
                                                         "edge 1 open", "edge 2 open"}));
  // A sound netlist: nothing.
  RBQ_NETLIST sound;
  connect(sound, comb(sound), comb(sound));
  EXPECT_TRUE(sound.edges_without_source().empty());
  EXPECT_TRUE(sound.unjoined_edges().empty());
  EXPECT_TRUE(sound.dangling_ids().empty());
}

TEST(RbqNetlist, NodesKeepTheirAddressAcrossPoolChunks) {
  RBQ_NETLIST nl;
  RBQ_NODE* first = nl.create_node(RBQ_COMB_NODE, nullptr);
  for (int i = 0; i < 10000; ++i)
    nl.create_node(RBQ_COMB_NODE, nullptr);
  EXPECT_EQ(nl.get_node_by_id(0), first);
  EXPECT_EQ(first->get_id(), 0u);
  EXPECT_EQ(nl.num_nodes(), 10001u);
}

struct FANIN_CASE {
  int32_t port_type;
  const char* group;  // "fanin", "synch" or "clock"
};

std::ostream& operator<<(std::ostream& os, const FANIN_CASE& c) { return os << "type " << c.port_type << " -> " << c.group; }

class RbqRegisterFanin : public ::testing::TestWithParam<FANIN_CASE> {};

TEST_P(RbqRegisterFanin, FilesTheEdgeByPortClass) {
  RBQ_NETLIST nl;
  RBQ_NODE* src = comb(nl);
  RBQ_NODE* r = reg(nl);
  RBQ_EDGE* e = nl.create_edge(GetParam().port_type);
  e->set_src_node_id(src->get_id());
  e->set_dst_node_id(r->get_id());
  r->add_fanin_for_reg(e, GetParam().port_type);
  std::string g = GetParam().group;
  EXPECT_EQ(r->get_fanin_edges().contains(e), g == "fanin");
  EXPECT_EQ(r->get_synch_edges()->contains(e), g == "synch");
  EXPECT_EQ(r->get_clock_edges()->contains(e), g == "clock");
}

INSTANTIATE_TEST_SUITE_P(Classes, RbqRegisterFanin,
                         ::testing::Values(FANIN_CASE{6, "fanin"},     // clear
                                           FANIN_CASE{26, "fanin"},    // preset
                                           FANIN_CASE{0, "fanin"},     // asynchronous data
                                           FANIN_CASE{380, "fanin"},   // last of the class
                                           FANIN_CASE{7, "clock"},     // clock
                                           FANIN_CASE{382, "clock"},   // last of the class
                                           FANIN_CASE{2, "synch"},     // data
                                           FANIN_CASE{19, "synch"},    // synchronous control
                                           FANIN_CASE{9662, "synch"}));

TEST(RbqNetlist, RegisterGroupsKeepInsertionOrderAndFirstClock) {
  RBQ_NETLIST nl;
  RBQ_NODE* src = comb(nl);
  RBQ_NODE* r = reg(nl);
  RBQ_EDGE* c1 = connect(nl, src, src);
  RBQ_EDGE* c2 = connect(nl, src, src);
  RBQ_EDGE* s1 = connect(nl, src, src);
  r->add_clock_edge_for_reg(c2);
  r->add_clock_edge_for_reg(c1);
  r->add_synch_edge_for_reg(s1);
  EXPECT_EQ(r->get_first_clock_edge(), c2);
  ASSERT_EQ(r->get_clock_edges()->size(), 2u);
  EXPECT_EQ(r->get_clock_edges()->begin()[1], c1->get_id());
  // A combinational node has no register groups.
  EXPECT_EQ(src->get_synch_edges(), nullptr);
  EXPECT_EQ(error_text([&] { src->add_fanin_for_reg(s1, 2); }), "add_fanin_for_reg: node->is_reg_or_latch()");
}

// An edge's type is an input port type: every one of them, up to the interconnect's 9662, is
// kept beside the edge's live and given-delay marks; a type of no input port is refused.
TEST(RbqNetlist, EdgeTypesAreInputPortTypes) {
  MEM_SEGMENT segment;  // outlives the netlist, which gives the delays back
  RBQ_NETLIST nl;
  for (int32_t type : {0, 7, 9662, 16383}) {
    SCOPED_TRACE(type);
    RBQ_EDGE* own = nl.create_edge(type);
    RBQ_EDGE* given = nl.create_edge(type, RBQ_DELAY::create_delay(&segment, 0, 0, 0));
    EXPECT_EQ(own->get_edge_type(), type);
    EXPECT_EQ(given->get_edge_type(), type);
    EXPECT_EQ(nl.get_edge_by_id(own->get_id()), own);
    EXPECT_NE(given->get_delay(), nullptr);
    EXPECT_NE(given->get_delay(), own->get_delay());
    own->set_edge_type(9662 - type % 9662);
    EXPECT_EQ(own->get_edge_type(), 9662 - type % 9662);
    nl.delete_edge(given);
    EXPECT_EQ(nl.get_edge_by_id(given->get_id()), nullptr);
    EXPECT_EQ(nl.get_edge_by_id(own->get_id()), own);
  }
  for (int32_t type : {-1, 16384}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(error_text([&] { nl.create_edge(type); }), "RBQ_NETLIST::create_edge: unsupported edge type");
    EXPECT_EQ(error_text([&] { nl.get_edge_by_id(0)->set_edge_type(type); }),
              "RBQ_EDGE::set_edge_type: unsupported edge type");
    EXPECT_EQ(nl.get_edge_by_id(0)->get_edge_type(), 9662);
  }
}

// A removed register's extension and micro delays and a removed IO port's rate are given out
// again: the next node starts without them, and the nodes still there keep theirs.
TEST(RbqNetlist, RemovedNodesLeaveNoExtensionOrRateToTheNext) {
  RBQ_NETLIST nl;
  RBQ_NODE* src = comb(nl);
  RBQ_NODE* kept = reg(nl);
  RBQ_NODE* gone = reg(nl);
  RBQ_NODE* io = nl.create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  RBQ_EDGE* c = connect(nl, src, src);
  gone->add_clock_edge_for_reg(c);
  gone->set_all_micro_delays(1, 2, 3, 4, 5);
  kept->set_micro_delay(RBQ_TSU, 70);
  io->set_rate(1250);
  EXPECT_EQ(src->get_rate(), RBQ_ILLEGAL_DELAY);
  nl.remove_node_from_netlist(gone, RBQ_NO_ID);
  nl.remove_node_from_netlist(io, RBQ_NO_ID);
  RBQ_NODE* next = reg(nl);
  RBQ_NODE* next_io = nl.create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  EXPECT_EQ(next->get_first_clock_edge(), nullptr);
  EXPECT_FALSE(next->has_micro_delays());
  EXPECT_EQ(next->get_micro_delay(RBQ_TCO), RBQ_ILLEGAL_DELAY);
  EXPECT_EQ(next_io->get_rate(), RBQ_ILLEGAL_DELAY);
  next->set_micro_delay(RBQ_TH, 9);
  EXPECT_EQ(next->get_micro_delay(RBQ_TH), 9);
  EXPECT_EQ(next->get_micro_delay(RBQ_TSU), RBQ_ILLEGAL_DELAY);
  EXPECT_EQ(kept->get_micro_delay(RBQ_TSU), 70);
  EXPECT_EQ(kept->get_micro_delay(RBQ_TH), RBQ_ILLEGAL_DELAY);
  next_io->set_rate(800);
  EXPECT_EQ(next_io->get_rate(), 800);
  next_io->set_rate(RBQ_ILLEGAL_DELAY);
  EXPECT_EQ(next_io->get_rate(), RBQ_ILLEGAL_DELAY);
}

// A node info named after an instance name answers that name's id, and keeps the name when it is
// given the same id; an id given alone, any id, is kept without a name.
TEST(RbqNetlist, NodeInfoKeepsItsInstanceNameOrAnIdAlone) {
  MZO_NAME_MGR names;
  MZO_INSTANCE_NAME* a = names.get_or_create_path("top|a");
  MZO_INSTANCE_NAME* b = names.get_or_create_path("top|b");
  ASSERT_NE(a->get_id(), b->get_id());
  STA_NODE_INFO info;
  EXPECT_EQ(info.get_iname_id(), 0);
  EXPECT_EQ(info.get_iname(), nullptr);
  info.set_iname(a);
  info.set_iname_id(a->get_id());
  EXPECT_EQ(info.get_iname(), a);
  EXPECT_EQ(info.get_iname_id(), a->get_id());
  info.set_iname_id(b->get_id());
  EXPECT_EQ(info.get_iname(), nullptr);
  EXPECT_EQ(info.get_iname_id(), b->get_id());
  for (int32_t id : {1, 44, 0x7FFFFFFF}) {
    info.set_iname_id(id);
    EXPECT_EQ(info.get_iname_id(), id);
    EXPECT_EQ(info.get_iname(), nullptr);
  }
  info.set_iname(b);
  EXPECT_EQ(info.get_iname(), b);
  EXPECT_EQ(info.get_iname_id(), b->get_id());
  info.set_iname_id(0);
  EXPECT_EQ(info.get_iname(), nullptr);
  EXPECT_EQ(info.get_iname_id(), 0);
}

TEST(RbqNetlist, DeleteEdgeLeavesEveryGroup) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* r = reg(nl);
  RBQ_EDGE* e = nl.create_edge(7);
  e->set_src_node_id(a->get_id());
  e->set_dst_node_id(r->get_id());
  a->get_fanout_edges().add(e);
  r->add_fanin_for_reg(e, 7);
  EXPECT_EQ(a->get_fanout_edges().find_edge_with_destination(r), e);
  nl.delete_edge(e);
  EXPECT_EQ(a->fanout_edges_size(), 0u);
  EXPECT_EQ(r->get_clock_edges()->size(), 0u);
  EXPECT_EQ(nl.num_edges(), 0u);
}

TEST(RbqNetlist, ClearDelayMakesTheEdgesDelayFresh) {
  RBQ_NETLIST nl;
  RBQ_EDGE* e = nl.create_edge(19);
  {
    RBQ_DELAY_LOCK lock(e->get_delay());
    e->get_delay()->add_delay(RBQ_CELL, 40);
    e->get_delay()->set_unateness(RBQ_CELL, RBQ_NEG_UNATE);
  }
  e->clear_delay();
  EXPECT_EQ(e->get_delay()->get_delay_element(), RBQ_NO_ELEMENT);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 0);
  EXPECT_EQ(e->get_delay()->get_stored_unateness(RBQ_CELL), RBQ_UNK_UNATE);
  EXPECT_FALSE(e->get_delay()->has_element(RBQ_CELL));
  // The next write decides the element again.
  RBQ_DELAY_LOCK lock(e->get_delay());
  e->get_delay()->add_delay(RBQ_IC, 7);
  EXPECT_EQ(e->get_delay()->get_delay_element(), RBQ_IC);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_IC, RBQ_MIN, RBQ_FF), 7);
}

TEST(RbqNetlist, CellsListNodesByInfoKindAndIoPortRanges) {
  RBQ_NETLIST nl;
  RBQ_NODE* in = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, iterm(0)));
  RBQ_NODE* out = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, oterm(0)));
  RBQ_NODE* bur = reg(nl);
  RBQ_NODE* io1 = nl.create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, oterm(1)));
  RBQ_NODE* io2 = nl.create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, oterm(2)));
  for (RBQ_NODE* n : {bur, in, out})
    nl.register_node_with_atom_id(n, 7);
  nl.register_io_port_node_with_atom_id(io1, 9);
  nl.register_io_port_node_with_atom_id(io2, 9);
  // A node registered again, also after another atom, is listed once per list.
  nl.register_node_with_atom_id(bur, 8);
  nl.register_node_with_atom_id(bur, 7);
  nl.register_io_port_node_with_atom_id(io2, 9);

  RBQ_NETLIST_CELL* cell = nl.get_cell_from_atom_node_id(7);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->buried_size(), 1u);
  EXPECT_EQ(nl.get_cell_from_atom_node_id(8)->buried_size(), 1u);
  EXPECT_EQ(nl.get_cell_from_rbq_node(out), cell);
  EXPECT_EQ(nl.get_atom_node_id_from_rbq_node(in), 7u);
  ASSERT_EQ(cell->input_size(), 1u);
  EXPECT_EQ(*cell->begin_input(), in->get_id());
  EXPECT_EQ(*cell->begin_output(), out->get_id());
  EXPECT_EQ(*cell->begin_buried(), bur->get_id());
  EXPECT_EQ(nl.get_cell_from_atom_node_id(9), nullptr);
  RBQ_NODE_ID_RANGE r = nl.get_io_port_node_range_from_atom_node_id(9);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.begin()[0], io1->get_id());
  EXPECT_EQ(r.begin()[1], io2->get_id());
  EXPECT_TRUE(nl.get_io_port_node_range_from_atom_node_id(7).empty());
  EXPECT_EQ(nl.get_rbq_node_from_oterm(oterm(1)), io1);
  EXPECT_EQ(nl.get_rbq_node_from_iterm(iterm(0)), in);

  // Removing a node drops it from the cell, the range and the term binding.
  nl.remove_node_from_netlist(out, 7);
  nl.remove_node_from_netlist(io1, 9);
  EXPECT_EQ(cell->output_size(), 0u);
  EXPECT_EQ(nl.get_io_port_node_range_from_atom_node_id(9).size(), 1u);
  EXPECT_EQ(nl.get_rbq_node_from_oterm(oterm(0)), nullptr);
  EXPECT_EQ(nl.get_rbq_node_from_oterm(oterm(1)), nullptr);
  nl.remove_cell_from_netlist(cell);
  EXPECT_EQ(nl.get_cell_from_atom_node_id(7), nullptr);
}

// A cell keeps the pass-through mark apart from its atom id, wherever its place lies in the table
// (first place, a chunk's last and the next chunk's first, far out); a removed cell's place
// answers none and gives a fresh cell to the next registration.
TEST(RbqNetlist, CellsKeepThePassThroughMarkApartAndComeBackFresh) {
  RBQ_NETLIST nl;
  const uint32_t atoms[] = {0, 255, 256, 100000};
  for (uint32_t a : atoms)
    nl.register_node_with_atom_id(comb(nl), a);
  nl.get_cell_from_atom_node_id(255)->set_pass_through(true);
  for (uint32_t a : atoms) {
    const RBQ_NETLIST_CELL* cell = nl.get_cell_from_atom_node_id(a);
    ASSERT_NE(cell, nullptr) << a;
    EXPECT_EQ(cell->get_atom_id(), a);
    EXPECT_EQ(cell->is_pass_through(), a == 255) << a;
    EXPECT_EQ(cell->buried_size(), 1u) << a;
  }
  EXPECT_EQ(nl.get_cell_from_atom_node_id(1), nullptr);
  EXPECT_EQ(nl.get_cell_from_atom_node_id(257), nullptr);
  EXPECT_EQ(nl.get_cell_from_atom_node_id(2000000), nullptr);

  nl.remove_cell_from_netlist(nl.get_cell_from_atom_node_id(255));
  EXPECT_EQ(nl.get_cell_from_atom_node_id(255), nullptr);
  RBQ_NODE* again = comb(nl);
  nl.register_node_with_atom_id(again, 255);
  const RBQ_NETLIST_CELL* fresh = nl.get_cell_from_atom_node_id(255);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->is_pass_through());
  EXPECT_EQ(fresh->get_atom_id(), 255u);
  ASSERT_EQ(fresh->buried_size(), 1u);
  EXPECT_EQ(*fresh->begin_buried(), again->get_id());
  EXPECT_EQ(error_text([&] { nl.register_node_with_atom_id(comb(nl), 0x80000000u); }),
            "RBQ_NETLIST: the atom id does not fit a cell");
}

// Every node answers the info it was made with, also when the infos lie in many places of the
// address space (slabs of three kinds, with other blocks between their chunks); a node made without one
// answers none.
TEST(RbqNetlist, NodesAnswerTheirInfosWhereverTheInfosLie) {
  RBQ_NETLIST nl;
  std::vector<std::vector<char>> spacers;
  std::vector<std::pair<RBQ_NODE*, RBQ_NODE_INFO*>> made;
  // Blocks below the size the heap maps apart, so that the slabs' chunks lie megabytes apart.
  for (int k = 0; k < 60000; ++k) {
    if (k % 300 == 0)
      spacers.emplace_back(size_t{100} << 10, '\0');
    RBQ_NODE_INFO* info = k % 3 == 0   ? static_cast<RBQ_NODE_INFO*>(MEM_NEW("ZEP", STA_NODE_INFO))
                          : k % 3 == 1 ? static_cast<RBQ_NODE_INFO*>(MEM_NEW("ZEP", STA_IPIN_NODE_INFO))
                                       : static_cast<RBQ_NODE_INFO*>(MEM_NEW("ZEP", STA_OPIN_NODE_INFO));
    made.emplace_back(nl.create_node(RBQ_COMB_NODE, info), info);
  }
  RBQ_NODE* bare = nl.create_node(RBQ_COMB_NODE, nullptr);
  for (const auto& [node, info] : made) {
    ASSERT_EQ(node->get_node_info(), info) << node->get_id();
    ASSERT_EQ(nl.get_node_info_by_id(node->get_id()), info) << node->get_id();
  }
  EXPECT_EQ(bare->get_node_info(), nullptr);
  EXPECT_EQ(nl.get_node_info_by_id(bare->get_id()), nullptr);
  nl.remove_node_from_netlist(made[5].first, RBQ_NO_ID);
  EXPECT_EQ(nl.get_node_info_by_id(made[5].first->get_id()), nullptr);
  EXPECT_EQ(made[6].first->get_node_info(), made[6].second);
}

TEST(RbqNetlist, NodeAnswersItsOutputTermAfterTheInfoWasCleared) {
  RBQ_NETLIST nl;
  RBQ_NODE* n = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO));
  n->get_node_info()->set_oterm(oterm(3));
  EXPECT_EQ(nl.get_rbq_node_from_oterm(oterm(3)), n);
  EXPECT_EQ(oterm(3)->get_rbq_node_id(), static_cast<int32_t>(n->get_id()));
  EXPECT_EQ(n->get_oterm(), oterm(3));
  n->get_node_info()->set_oterm(nullptr);
  EXPECT_EQ(n->get_oterm(), nullptr);
  EXPECT_EQ(nl.get_rbq_node_from_oterm(oterm(3)), nullptr);
  EXPECT_EQ(oterm(3)->get_rbq_node_id(), GNR_NO_RBQ_NODE_ID);
  EXPECT_EQ(n->get_any_oterm(2), oterm(3));
  // A plain info has no term to set.
  RBQ_NODE* named = comb(nl);
  EXPECT_EQ(error_text([&] { named->get_node_info()->set_oterm(oterm(4)); }),
            "set_oterm: the node info has no output term");
}

// An info answers its node among several netlists (ids of both start at 0), none before it has
// one; a term set for a given node binds it, and another node than the info's is an error.
TEST(RbqNetlist, NodeInfosAnswerTheirNodeAmongNetlists) {
  auto first = std::make_unique<RBQ_NETLIST>();
  RBQ_NETLIST second;
  STA_OPIN_NODE_INFO* lone = MEM_NEW("ZEP", STA_OPIN_NODE_INFO);
  EXPECT_EQ(lone->get_node(), nullptr);
  RBQ_NODE* a0 = comb(*first);
  RBQ_NODE* b0 = comb(second);
  RBQ_NODE* b1 = second.create_node(RBQ_COMB_NODE, lone);
  ASSERT_EQ(a0->get_id(), b0->get_id());
  EXPECT_EQ(a0->get_node_info()->get_node(), a0);
  EXPECT_EQ(b0->get_node_info()->get_node(), b0);
  EXPECT_EQ(lone->get_node(), b1);
  lone->set_oterm_of(b1, oterm(5));
  EXPECT_EQ(second.get_rbq_node_from_oterm(oterm(5)), b1);
  EXPECT_EQ(b1->get_oterm(), oterm(5));
  EXPECT_EQ(error_text([&] { lone->set_oterm_of(b0, oterm(6)); }), "RBQ_NODE_INFO: the node is not the info's");
  EXPECT_EQ(error_text([&] { b0->get_node_info()->set_oterm_of(b0, oterm(6)); }),
            "set_oterm: the node info has no output term");
  first.reset();
  EXPECT_EQ(lone->get_node(), b1);
  RBQ_NETLIST third;  // takes the first one's slot
  RBQ_NODE* c0 = comb(third);
  EXPECT_EQ(c0->get_node_info()->get_node(), c0);
  EXPECT_EQ(b0->get_node_info()->get_node(), b0);
  lone->set_oterm(nullptr);
  EXPECT_EQ(second.get_rbq_node_from_oterm(oterm(5)), nullptr);
}

TEST(RbqNetlist, EdgeDestinationTermUnlessOwnedByAConstraint) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* b = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, iterm(1)));
  RBQ_EDGE* e = connect(nl, a, b);
  EXPECT_EQ(e->get_dst_iterm(), iterm(1));
  e->set_flag(RBQ_EDGE_FLAG_AUTO_CONSTRAINT);
  EXPECT_EQ(e->get_dst_iterm(), nullptr);
  RBQ_EDGE* open = nl.create_edge(9662);
  EXPECT_EQ(open->get_dst_iterm(), nullptr);
}

namespace {
// Combinational nodes chained by an edge each, in id order; answers the nodes.
std::vector<RBQ_NODE*> comb_chain(RBQ_NETLIST& nl, int count) {
  std::vector<RBQ_NODE*> nodes;
  for (int k = 0; k < count; ++k) {
    nodes.push_back(comb(nl));
    if (k > 0) connect(nl, nodes[k - 1], nodes[k]);
  }
  return nodes;
}
}  // namespace

TEST(RbqNetlist, RemoveSccBreaksCombinationalCyclesOnly) {
  RBQ_NETLIST nl;
  const std::vector<RBQ_NODE*> abc = comb_chain(nl, 3);
  RBQ_EDGE* back = connect(nl, abc[2], abc[0]);
  // A loop through a register is not combinational.
  RBQ_NODE* r = reg(nl);
  RBQ_NODE* d = comb(nl);
  connect(nl, r, d);
  connect(nl, d, r);
  uint32_t back_id = back->get_id();
  EXPECT_EQ(nl.remove_scc(), 1u);
  EXPECT_EQ(nl.get_edge_by_id(back_id), nullptr);
  EXPECT_EQ(nl.num_edges(), 4u);
  EXPECT_EQ(nl.remove_scc(), 0u);
}

// A self-loop, and two cycles sharing a node found from a root that is not on them: every
// remaining path is acyclic afterwards, and only the closing edges go.
TEST(RbqNetlist, RemoveSccBreaksSelfLoopsAndSharedCycles) {
  RBQ_NETLIST nl;
  RBQ_NODE* s = comb(nl);
  RBQ_EDGE* self = connect(nl, s, s);
  const std::vector<RBQ_NODE*> chain = comb_chain(nl, 4);  // root, a, b, c
  RBQ_EDGE* ba = connect(nl, chain[2], chain[1]);
  RBQ_EDGE* cb = connect(nl, chain[3], chain[2]);
  const uint32_t ids[] = {self->get_id(), ba->get_id(), cb->get_id()};
  EXPECT_EQ(nl.remove_scc(), 3u);
  for (uint32_t id : ids) EXPECT_EQ(nl.get_edge_by_id(id), nullptr) << id;
  EXPECT_EQ(nl.num_edges(), 3u);
  EXPECT_EQ(nl.remove_scc(), 0u);
}

TEST(RbqNetlist, FastSlowCacheSwapsTheOtherCorner) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* b = comb(nl);
  RBQ_EDGE* e = connect(nl, a, b);
  auto write = [](RBQ_EDGE* edge, int32_t v) {
    RBQ_DELAY_LOCK lock(edge->get_delay());
    edge->get_delay()->set_delay(RBQ_CELL, v, RBQ_MAX, RBQ_ALL_EDGES);
  };
  nl.set_rbq_fast_slow_delay_cache_enabled(true);
  write(e, 300);  // slow corner
  EXPECT_FALSE(nl.is_rbq_fast_slow_delay_cache_populated());
  nl.populate_rbq_fast_slow_delay_cache();
  EXPECT_TRUE(nl.is_rbq_fast_slow_delay_cache_populated());
  write(e, 120);  // fast corner
  nl.swap_rbq_fast_slow_edge_delays();
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 300);
  nl.swap_rbq_fast_slow_edge_delays();
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 120);
  // An edge made after the cache was filled keeps its own values through a swap.
  RBQ_EDGE* late = connect(nl, b, a);
  write(late, 55);
  nl.swap_rbq_fast_slow_edge_delays();
  EXPECT_EQ(late->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_FF), 55);
  EXPECT_EQ(e->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 300);
}

TEST(RbqNetlist, NodeDelayForStaIsOwnedAndReplaced) {
  RBQ_NETLIST nl;
  RBQ_NODE* n = reg(nl);
  MEM_SEGMENT* seg = MEM_MANAGER::get_default_segment();
  uint64_t before = seg->live_allocations();
  nl.add_node_delay_for_sta(n, RBQ_DELAY::create_min_max_cell_delay(seg, 0, 17, 0));
  nl.add_node_delay_for_sta(n, RBQ_DELAY::create_min_max_cell_delay(seg, 0, 18, 0));
  EXPECT_EQ(seg->live_allocations(), before + 1);
  EXPECT_EQ(nl.get_node_delay_for_sta(n)->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 18);
  nl.remove_node_from_netlist(n, RBQ_NO_ID);
  EXPECT_EQ(seg->live_allocations(), before);
}

TEST(RbqNetlist, SynthesizedNamesAreFoundAgain) {
  RBQ_NETLIST nl;
  RBQ_NODE* n = reg(nl);
  n->create_synthesized_name_from_path("top|ram", "DFFIN");
  EXPECT_STREQ(n->get_string_name(), "top|ram|DFFIN");
  EXPECT_EQ(nl.find_node_by_name("top|ram|DFFIN"), n);
  nl.remove_node_from_netlist(n, RBQ_NO_ID);
  EXPECT_EQ(nl.find_node_by_name("top|ram|DFFIN"), nullptr);
}

// Names taken from the instance-name hierarchy answer as entries made in their order would:
// searches find each text's latest taker (none once it let the name go), indexes count them, in
// whatever order the nodes take them and whatever follows.
TEST(RbqNetlist, InstanceNameTakesAnswerInTheirOrder) {
  enum STEP { A_X, B_X, B_Y, A_Y, C_Z, REMOVE_A, REMOVE_B, B_TEXT_X };
  struct CASE {
    const char* name;
    std::vector<STEP> steps;
    const char* found_x;  // "a", "b" or "" (none) for "top|r~x"
    const char* found_y;
  };
  const CASE cases[] = {
      {"in node order", {A_X, B_Y}, "a", "b"},
      {"out of node order", {B_Y, A_X}, "a", "b"},
      {"one name twice", {A_X, B_X}, "b", ""},
      {"the later taker removed", {A_X, B_X, REMOVE_B}, "", ""},
      {"the earlier taker removed", {A_X, B_X, REMOVE_A}, "b", ""},
      {"removed while others follow", {A_X, REMOVE_A, B_Y, C_Z}, "", "b"},
      {"a copied text after it", {A_X, B_TEXT_X}, "b", ""},
      {"a node named twice", {A_X, A_Y}, "", "a"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    MZO_NAME_MGR names;
    MZO_INSTANCE_NAME* r = names.get_or_create_path("top|r");
    RBQ_NETLIST nl;
    RBQ_NODE* a = reg(nl);
    RBQ_NODE* b = reg(nl);
    RBQ_NODE* n3 = reg(nl);
    uint32_t takes = 0;
    for (STEP step : c.steps) {
      switch (step) {
        case A_X: a->create_synthesized_name(r, "x", false, false); break;
        case B_X: b->create_synthesized_name(r, "x", false, false); break;
        case B_Y: b->create_synthesized_name(r, "y", false, false); break;
        case A_Y: a->create_synthesized_name(r, "y", false, false); break;
        case C_Z: n3->create_synthesized_name(r, "z", false, false); break;
        case REMOVE_A: nl.remove_node_from_netlist(a, RBQ_NO_ID); a = nullptr; break;
        case REMOVE_B: nl.remove_node_from_netlist(b, RBQ_NO_ID); b = nullptr; break;
        case B_TEXT_X: b->create_synthesized_name_from_path("top", "r~x"); break;
      }
      if (step != REMOVE_A && step != REMOVE_B) ++takes;
    }
    // Every take made one index: the name asked for past them reads the last one's text, the
    // next index is the next one.
    const char* last = "";
    switch (c.steps.back()) {
      case A_X: case B_X: case B_TEXT_X: last = "top|r~x"; break;
      case B_Y: case A_Y: last = "top|r~y"; break;
      case C_Z: last = "top|r~z"; break;
      default: break;
    }
    if (*last) {
      EXPECT_STREQ(nl.get_name(takes), last);
    }
    EXPECT_EQ(nl.add_name("t"), takes + 1);
    auto node_of = [&](const char* who) -> RBQ_NODE* {
      return std::string(who) == "a" ? a : std::string(who) == "b" ? b : nullptr;
    };
    EXPECT_EQ(nl.find_node_by_name("top|r~x"), node_of(c.found_x));
    EXPECT_EQ(nl.find_node_by_name("top|r~y"), node_of(c.found_y));
    if (RBQ_NODE* x = node_of(c.found_x)) {
      EXPECT_STREQ(x->get_string_name(), "top|r~x");
    }
    if (RBQ_NODE* y = node_of(c.found_y)) {
      EXPECT_STREQ(y->get_string_name(), "top|r~y");
    }
  }
}

// Id lists keep insertion order through growth and removal; a released block serves the next
// list that grows to its size, so the pool does not grow.
TEST(RbqIdList, GrowsInPoolBlocksAndGivesThemBack) {
  const uint32_t sizes[] = {0, 1, 2, 3, 4, 5, 17, 1000};
  for (uint32_t n : sizes) {
    SCOPED_TRACE(n);
    MEM_SIZE_CLASS_POOL pool(RBQ_ID_LIST::ID_POOL_UNIT);
    RBQ_ID_LIST list;
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < n; ++i) {
      list.push_back(i * 7, pool);
      expected.push_back(i * 7);
    }
    if (n > 1) {
      EXPECT_TRUE(list.remove(expected[n / 2]));
      expected.erase(expected.begin() + n / 2);
    }
    EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.end()), expected);
    const uint32_t* block = list.begin();
    const size_t reserved = pool.bytes_reserved();
    list.release(pool);
    EXPECT_TRUE(list.empty());
    RBQ_ID_LIST next;
    for (uint32_t i = 0; i < n; ++i) next.push_back(i, pool);
    EXPECT_EQ(pool.bytes_reserved(), reserved);
    if (n > 2) {
      EXPECT_EQ(next.begin(), block);
    }
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(next[i], i);
  }
}

// The edge groups' lists hold one id inline: a second one moves them to a block of four, which
// comes back to the pool on release and serves the next list of that size.
TEST(RbqIdList, OneInlineIdThenPoolBlocks) {
  struct CASE {
    uint32_t size;
    bool takes_block;
  };
  const CASE cases[] = {{0, false}, {1, false}, {2, true}, {4, true}, {5, true}, {9, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.size);
    MEM_SIZE_CLASS_POOL pool(RBQ_EDGE_ID_LIST::ID_POOL_UNIT);
    RBQ_EDGE_ID_LIST list;
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < c.size; ++i) {
      list.push_back(100 + i * 7, pool);
      expected.push_back(100 + i * 7);
    }
    EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.end()), expected);
    EXPECT_EQ(pool.bytes_reserved() != 0, c.takes_block);
    if (c.size > 0) {
      EXPECT_TRUE(list.contains(expected.back()));
      EXPECT_TRUE(list.remove(expected.front()));
      expected.erase(expected.begin());
      EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.end()), expected);
    }
    const uint32_t* block = list.begin();
    const size_t reserved = pool.bytes_reserved();
    list.release(pool);
    EXPECT_TRUE(list.empty());
    RBQ_EDGE_ID_LIST next;
    for (uint32_t i = 0; i < c.size; ++i) next.push_back(i, pool);
    EXPECT_EQ(pool.bytes_reserved(), reserved);
    if (c.size > 1) {
      EXPECT_EQ(next.begin(), block);
    }
    for (uint32_t i = 0; i < c.size; ++i) EXPECT_EQ(next[i], i);
    next.release(pool);
  }
}

// A block's 32-bit reference finds it again wherever it lies: in the pool's shared chunks and in
// large blocks of their own, across many regions of the address space; lists growing side by side
// keep their ids.
TEST(RbqIdList, BlockReferencesFindBlocksInEveryRegion) {
  MEM_SIZE_CLASS_POOL pool(RBQ_EDGE_ID_LIST::ID_POOL_UNIT);
  std::vector<std::pair<uint32_t*, uint32_t>> blocks;  // block, size class
  for (uint32_t k = 0; k < 4; ++k)
    for (int n = 0; n < 50; ++n)
      blocks.emplace_back(static_cast<uint32_t*>(pool.allocate(k)), k);
  for (int n = 0; n < 24; ++n)
    blocks.emplace_back(static_cast<uint32_t*>(pool.allocate(16)), 16);  // 1 MB each
  for (const auto& [block, k] : blocks) {
    EXPECT_EQ(rbq_block_at(rbq_block_ref(block)), block);
    EXPECT_EQ(rbq_block_at(rbq_block_ref(block + 2)), block + 2);
  }
  for (const auto& [block, k] : blocks) pool.release(block, k);

  std::vector<RBQ_EDGE_ID_LIST> lists(40);
  for (uint32_t i = 0; i < 3000; ++i)
    for (uint32_t l = 0; l < lists.size(); ++l)
      if (i < 30 + l * 70) lists[l].push_back(l * 100000 + i, pool);
  for (uint32_t l = 0; l < lists.size(); ++l) {
    SCOPED_TRACE(l);
    ASSERT_EQ(lists[l].size(), 30 + l * 70);
    for (uint32_t i = 0; i < lists[l].size(); ++i) ASSERT_EQ(lists[l][i], l * 100000 + i);
    lists[l].release(pool);
  }
}

// A text finds the node that took it last; renaming or removing a node that no longer holds the
// text leaves the holder found.
TEST(RbqNetlist, NameFindsTheNodeThatTookItLast) {
  struct CASE {
    const char* name;
    bool rename_a;  // else remove a
    bool b_takes_the_name;
  };
  const CASE cases[] = {
      {"a renamed alone", true, false},
      {"a removed alone", false, false},
      {"a renamed after b took it", true, true},
      {"a removed after b took it", false, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RBQ_NETLIST nl;
    RBQ_NODE* a = reg(nl);
    RBQ_NODE* b = reg(nl);
    a->create_synthesized_name_from_path("top", "q");
    EXPECT_EQ(nl.find_node_by_name("top|q"), a);
    if (c.b_takes_the_name) b->create_synthesized_name_from_path("top", "q");
    if (c.rename_a) {
      a->create_synthesized_name_from_path("top", "r");
      EXPECT_EQ(nl.find_node_by_name("top|r"), a);
      EXPECT_STREQ(a->get_string_name(), "top|r");
    } else {
      nl.remove_node_from_netlist(a, RBQ_NO_ID);
    }
    EXPECT_EQ(nl.find_node_by_name("top|q"), c.b_takes_the_name ? b : nullptr);
    EXPECT_STREQ(b->get_string_name(), c.b_takes_the_name ? "top|q" : "");
  }
}

TEST(RbqClockInfo, RecordsAreCopiedPerNodeSeveralPerNode) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* b = comb(nl);
  RBQ_EDGE* clk = connect(nl, b, a, 7);
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = 12;
  info.multiply_period_by = 3;
  info.divide_period_by = 2;
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.add_in_clk_period(clk, 10000);
  info.add_in_clk_without_period(nullptr);
  nl.get_pll_clock_info_manager()->add_pll_clk_info(a, info);
  info.multiply_period_by = 5;  // the stored copy does not follow
  info.time_delay.assign(0, 0, 250);
  nl.get_pll_clock_info_manager()->add_pll_clk_info(a, info);
  std::vector<const RBQ_PLL_CLOCK_INFO*> infos = clock_info_of(nl, a->get_id());
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0]->multiply_period_by, 3);
  EXPECT_EQ(infos[1]->multiply_period_by, 5);
  EXPECT_EQ(infos[0]->duty_cycle.get_denominator(), 100);
  EXPECT_EQ(infos[0]->get_in_clk_period(clk), 10000);
  EXPECT_EQ(infos[0]->get_in_clk_period(nullptr), RBQ_ILLEGAL_DELAY);
  EXPECT_EQ(infos[1]->time_delay.get_ps(), 250);
  EXPECT_TRUE(clock_info_of(nl, b->get_id()).empty());
  // A node's removal drops its records and keeps the order of the others.
  nl.get_pll_clock_info_manager()->add_pll_clk_info(b, info);
  nl.get_pll_clock_info_manager()->add_pll_clk_info(a, info);
  nl.get_pll_clock_info_manager()->remove_node(a->get_id());
  EXPECT_TRUE(nl.get_pll_clock_info_manager()->get_pll_clk_infos(a).empty());
  ASSERT_EQ(nl.get_pll_clock_info_manager()->size(), 1u);
  EXPECT_EQ(nl.get_pll_clock_info_manager()->get_all()[0].first, b->get_id());
  nl.get_pll_clock_info_manager()->remove_node(a->get_id());  // nothing left to drop
  EXPECT_EQ(nl.get_pll_clock_info_manager()->size(), 1u);
}

TEST(RbqClockInfo, TimeDelayWordsReadAsWritten) {
  struct { int64_t w0, w1, w2, ps; } rows[] = {{0, 1, 0, 0}, {0, 0, 731, 731}, {3, 2, 10, 11}};
  for (const auto& r : rows) {
    RBQ_FRACTIONAL_DELAY d;
    d.assign(r.w0, r.w1, r.w2);
    EXPECT_EQ(d.get_ps(), r.ps);
  }
}

TEST(RbqJitter, NodeWithoutRecordsHasNoJitterYet) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* b = comb(nl);
  RBQ_JITTER_INFO_MANAGER* mgr = nl.get_jitter_info_manager();
  EXPECT_FALSE(mgr->node_has_jitter(a));
  EXPECT_EQ(mgr->get_lower_bound_jitter_for_node(a), mgr->get_upper_bound_jitter_for_node(a));
  mgr->insert_jitter_for_node(b, RBQ_JITTER_INFO(1, 0, 30, 40));
  mgr->insert_jitter_for_node(b, RBQ_JITTER_INFO(1, 3, 31, 41));
  EXPECT_FALSE(mgr->node_has_jitter(a));
  ASSERT_TRUE(mgr->node_has_jitter(b));
  auto it = mgr->get_lower_bound_jitter_for_node(b);
  EXPECT_EQ(it->second.type, 0);
  ++it;
  EXPECT_EQ(it->second.type, 3);
  EXPECT_EQ(it->second.lower, 41);
  ++it;
  EXPECT_EQ(it, mgr->get_upper_bound_jitter_for_node(b));
}

// Liberty constraints: one value per (node, clock node, kind), replaced by a second write, absent
// ones illegal, and every one a line of the dump in key order.
TEST(RbqLiberty, ConstraintsPerNodeClockAndKind) {
  RBQ_NETLIST nl;
  RBQ_LIBERTY_CONSTRAINT_MANAGER* mgr = nl.get_liberty_constraint_manager();
  ASSERT_NE(mgr, nullptr);
  mgr->set_liberty_constraint(7, 3, RBQ_MICROPARAM_MAX_TCO_RISE, 120);
  mgr->set_liberty_constraint(2, 3, RBQ_MICROPARAM_HOLD_FALL, -15);
  mgr->set_liberty_constraint(7, 3, RBQ_MICROPARAM_MAX_TCO_RISE, 121);
  EXPECT_EQ(mgr->size(), 2u);
  EXPECT_EQ(mgr->get_liberty_constraint(7, 3, RBQ_MICROPARAM_MAX_TCO_RISE), 121);
  EXPECT_EQ(mgr->get_liberty_constraint(2, 3, RBQ_MICROPARAM_HOLD_FALL), -15);
  EXPECT_EQ(mgr->get_liberty_constraint(3, 7, RBQ_MICROPARAM_MAX_TCO_RISE), RBQ_ILLEGAL_DELAY);
  EXPECT_EQ(mgr->get_liberty_constraint(7, 3, RBQ_MICROPARAM_MIN_TCO_RISE), RBQ_ILLEGAL_DELAY);
  EXPECT_EQ(rbq_dump_lines(nl, "lib "),
            (std::vector<std::string>{"lib node=2 clock=3 type=3 value=-15", "lib node=7 clock=3 type=6 value=121"}));
  EXPECT_EQ(error_text([&] { mgr->set_liberty_constraint(1, 2, static_cast<RBQ_MICROPARAM_TYPE>(8), 1); }),
            "Unsupported liberty constraint type");
}

struct ACI_CASE {
  uint32_t kind;
  int32_t setup, hold, delay;
  const char* error;  // "" when accepted
};

std::ostream& operator<<(std::ostream& os, const ACI_CASE& c) {
  return os << "kind " << c.kind << " setup " << c.setup << " hold " << c.hold << " delay " << c.delay;
}

class RbqAutoConstraint : public ::testing::TestWithParam<ACI_CASE> {};

TEST_P(RbqAutoConstraint, ValidatesByKind) {
  const ACI_CASE& c = GetParam();
  RBQ_NETLIST nl;
  RBQ_AUTO_CONSTRAINT_INFO* info = MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO);
  info->kind = c.kind;
  info->int_setup_value = c.setup;
  info->int_hold_value = c.hold;
  info->gnr_kvs_delay_value = c.delay;
  std::string err = error_text([&] { RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(nl.get_auto_constraint_info_mgr(), 5, info); });
  EXPECT_EQ(err, c.error);
  if (!err.empty()) {
    EXPECT_NE(msg_internal_error_reports().back().file.find("rbq_auto_constraint_info_export"), std::string::npos);
  }
  if (err.empty()) {
    EXPECT_EQ(nl.get_auto_constraint_info_mgr()->count(5), 1u);
  } else {
    EXPECT_EQ(nl.get_auto_constraint_info_mgr()->count(5), 0u);
    mem_tracked_delete(info);  // a rejected record stays the caller's
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RbqAutoConstraint,
                         ::testing::Values(ACI_CASE{3, 5, 0, 0, "info->int_setup_value == 0"},
                                           ACI_CASE{3, 0, 0, 20000, ""},
                                           ACI_CASE{4, 0, 9, 0, "info->int_hold_value == 0"},
                                           ACI_CASE{0, 0, 0, 1, "info->gnr_kvs_delay_value == 0"},
                                           ACI_CASE{1, 7, 8, 0, ""},
                                           ACI_CASE{2, 0, 0, 3, "info->gnr_kvs_delay_value == 0"},
                                           ACI_CASE{2, 1, 0, 0, "info->int_setup_value == 0"},
                                           ACI_CASE{5, 1, 2, 3, ""}));

TEST(RbqAutoConstraint, RecordsStartAtZeroAndRemoveInfosDropsTheKey) {
  RBQ_AUTO_CONSTRAINT_INFO fresh;
  EXPECT_EQ(fresh.kind | fresh.reserved, 0u);
  EXPECT_EQ(fresh.node_id | fresh.edge_id | fresh.int_setup_value | fresh.int_hold_value | fresh.gnr_kvs_delay_value, 0);
  uint64_t live = mem_live_count("ZEP");
  {
    RBQ_NETLIST nl;
    RBQ_AUTO_CONSTRAINT_INFO_MGR* mgr = nl.get_auto_constraint_info_mgr();
    for (uint32_t key : {4u, 4u, 8u})
      RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(mgr, key, MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO));
    EXPECT_EQ(mgr->count(4), 2u);
    RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(mgr, 4);
    RBQ_AUTO_CONSTRAINT_INFO_MGR::remove_infos(mgr, 99);
    EXPECT_EQ(mgr->count(4), 0u);
    EXPECT_EQ(mgr->count(8), 1u);
    EXPECT_EQ(mem_live_count("ZEP"), live + 1);
  }
  EXPECT_EQ(mem_live_count("ZEP"), live);
}

TEST(RbqReHop, HopsSharedByBothManagersLiveUntilBothLetGo) {
  RBQ_NETLIST nl;
  RBQ_NODE* a = comb(nl);
  RBQ_NODE* b = comb(nl);
  RBQ_EDGE* e = connect(nl, a, b);
  RBQ_RE_HOP_DB_MANAGER* db = nl.get_re_hop_db_manager();
  RBQ_RE_HOP* h0 = db->create_re_hop(nullptr, -1, RBQ_NO_ID, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY, RBQ_ILLEGAL_DELAY);
  RBQ_RE_HOP* h1 = db->create_re_hop(nullptr, -1, RBQ_NO_ID, 1, 2, 3, 4);
  EXPECT_EQ(h0->get_id(), 0);
  EXPECT_EQ(h1->get_id(), 1);
  h1->set_prev(h0);
  h1->set_re_gid(0x55);
  for (RBQ_RE_HOP_MANAGER* m : {db->get_ccpp_manager(), db->get_crosstalk_manager()}) {
    m->insert_re_hop_for_id(h0->get_id(), h0);
    m->insert_re_hop_for_id(h1->get_id(), h1);
    m->insert_edge_for_re_hop(h1, e);
    m->insert_re_hop_for_edge(e, h1);
  }
  EXPECT_EQ(db->get_ccpp_manager()->get_re_hop_for_edge(e), h1);
  db->get_ccpp_manager()->delete_all_re_hops();
  EXPECT_EQ(db->live_hops(), 2u);
  EXPECT_EQ(db->get_crosstalk_manager()->begin_id_to_re_hop_table()->second, h0);
  std::string text;
  db->get_crosstalk_manager()->dump(text);
  EXPECT_NE(text.find("hops crosstalk count=2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("hop 1 prev=0 gid=0x00000055 delays=1,2,3,4 edges=0"), std::string::npos) << text;
  // Both managers' dumps end up in one file, CCPP first.
  std::string path = ::testing::TempDir() + "rbq_hops.dump";
  ASSERT_TRUE(db->get_ccpp_manager()->dump_all_re_hops(path.c_str()));
  ASSERT_TRUE(db->get_crosstalk_manager()->dump_all_re_hops(path.c_str()));
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[256];
  std::string file;
  while (std::fgets(buf, sizeof(buf), f))
    file += buf;
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(file.find("hops ccpp count=0\n"), 0u) << file;
  EXPECT_NE(file.find("hops crosstalk count=2\n"), std::string::npos) << file;
  db->get_crosstalk_manager()->delete_all_re_hops();
  EXPECT_EQ(db->live_hops(), 0u);
}
