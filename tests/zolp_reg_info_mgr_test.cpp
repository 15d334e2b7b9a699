// The register-info manager: one instance per process, the requests, the cumulative list, the
// node maps, the copied tables and the dump to the debug print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_msg/jov_msg.h"
#include "zolp_test_support.h"

namespace {

using MGR = ZEP_ZOLP_REG_INFO_MGR;
using SLOT = ZEP_ZOLP_SLOT;

// The spare word defaults to 0. The test that reads a request back passes 0xABCD instead, so a
// copy that lost the field would show up there.
ZEP_ZOLP_INFO info(bool reg, uint32_t clock, bool invert, uint32_t spare = 0) {
  ZEP_ZOLP_INFO i;
  i.reg = reg;
  i.clock = clock;
  i.spare = spare;
  i.invert = invert;
  return i;
}

// Clears the captured lines first, so the result holds what this one dump printed and nothing from
// an earlier one. Module and level are checked here for each line, which lets the tests compare
// texts alone.
std::vector<std::string> dump_lines(MGR& mgr, RBQ_NETLIST* netlist) {
  msg_clear_debug_lines();
  mgr.dump(netlist);
  std::vector<std::string> lines;
  for (const MSG_DEBUG_LINE& line : msg_debug_lines()) {
    EXPECT_EQ(line.module, "ZEP");
    EXPECT_EQ(line.level, 2);
    lines.push_back(line.text);
  }
  return lines;
}

// Walks the cumulative list from begin to end and keeps its order. The clock serves as the mark of
// a request, so tests that check order give their requests different clocks.
std::vector<uint32_t> clocks_of_cumulative(MGR& mgr) {
  std::vector<uint32_t> clocks;
  for (auto it = mgr.begin_info_cumulative(); it != mgr.end_info_cumulative(); ++it) clocks.push_back(it->second.clock);
  return clocks;
}

// No host is built here, so the checks rely on the manager being empty on entry. Requests or an
// atom table left behind by an earlier test in the same process would make them fail.
TEST(ZolpRegInfoMgr, OneInstanceServesTheProcess) {
  MGR* mgr = MGR::get_mgr();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(MGR::get_mgr(), mgr);
  EXPECT_TRUE(mgr->begin_info() == mgr->end_info());
  EXPECT_TRUE(mgr->begin_info_cumulative() == mgr->end_info_cumulative());
  EXPECT_EQ(mgr->get_atom_node_from_atom_id(0), nullptr);
  // The end iterator is all zero.
  const MGR::ITERATOR end = mgr->end_info();
  EXPECT_EQ(end.m_hash, nullptr);
  EXPECT_EQ(end.m_prev, nullptr);
  EXPECT_EQ(end.m_node, nullptr);
  EXPECT_EQ(end.m_bucket, 0u);
  EXPECT_EQ(end.m_bucket_cnt, 0u);
}

TEST(ZolpRegInfoMgr, SlotTablesTakeTenNodesForTheirFirstPoolBlock) {
  // Ten nodes per block means 96 bytes a node for the requests and 88 for the node maps with
  // 8-byte pointers, and 80 and 68 otherwise. A change to the size of the slot or the request
  // moves these numbers. The term map expects 512 in both builds.
  const bool wide = sizeof(void*) == 8;
  EXPECT_EQ(MGR::INFO_MAP::FIRST_POOL_BLOCK, wide ? 960u : 800u);
  EXPECT_EQ(MGR::NODE_MAP::FIRST_POOL_BLOCK, wide ? 880u : 680u);
  EXPECT_EQ(MGR::ITERM_MAP::FIRST_POOL_BLOCK, 512u);
}

TEST(ZolpRegInfoMgr, AddKeepsTheFirstRequestUntilItIsRemoved) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  SLOT re(host.re_node(900), &host.netlist());
  // A separate slot object with an equal key. Using the two in turn shows that requests are found
  // by the key's value, not by the address of the slot.
  SLOT same_re(re);
  ZEP_ZOLP_INFO first = info(true, 11, false, 0xABCD), second = info(false, 22, true);
  mgr.add_info(re, first);
  // The key is already present, so this request is dropped without an error: the clock read back
  // below is 11, not 22.
  mgr.add_info(same_re, second);
  ZEP_ZOLP_INFO got;
  ASSERT_TRUE(mgr.get_info(same_re, got));
  EXPECT_TRUE(got.reg);
  EXPECT_EQ(got.clock, 11u);
  EXPECT_EQ(got.spare, 0xABCDu);
  EXPECT_FALSE(got.invert);
  MGR::ITERATOR it = mgr.get_info(re);
  ASSERT_TRUE(it != mgr.end_info());
  EXPECT_EQ(it.value().clock, 11u);

  // Removal through the equal slot must also take away what was added through the first one. After
  // it, one lookup form returns false and the other returns the end iterator.
  mgr.remove_info(same_re);
  EXPECT_FALSE(mgr.get_info(re, got));
  EXPECT_TRUE(mgr.get_info(re) == mgr.end_info());
  mgr.remove_info(re);  // absent: nothing
  // The request that was refused above is accepted now that the key is free, so the clock becomes
  // 22.
  mgr.add_info(same_re, second);
  ASSERT_TRUE(mgr.get_info(re, got));
  EXPECT_EQ(got.clock, 22u);
  EXPECT_TRUE(got.invert);

  // A lookup that found nothing returns the end iterator, so passing its result straight to the
  // removal does nothing when the slot is absent.
  mgr.remove_info(mgr.end_info());  // nothing
  mgr.remove_info(mgr.get_info(re));
  EXPECT_TRUE(mgr.begin_info() == mgr.end_info());
}

TEST(ZolpRegInfoMgr, RemovingThroughAStaleIteratorIsTheContainersInternalError) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  SLOT first(host.re_node(900), &host.netlist());
  ZEP_ZOLP_INFO request = info(true, 1, false);
  mgr.add_info(first, request);
  // The iterator records the bucket count at the time of the lookup, 61 here. Once the map has
  // grown, that number no longer matches and the iterator can't be used for removal.
  MGR::ITERATOR stale = mgr.get_info(first);
  // 49 requests pass four fifths of 61 buckets: the map grows.
  for (uint32_t gid = 1000; gid < 1048; ++gid) {
    // A routing element without register capacity is classified as UNKNOWN, and building a slot
    // from it is an internal error. The capacity must therefore be set before the slot is made.
    cut_set_re_register_capacity(gid, 1);
    SLOT slot(host.re_node(gid), &host.netlist());
    mgr.add_info(slot, request);
  }
  const std::string text = "(m_hash != 0) && (m_bucket_cnt == m_hash->bucket_count())";
  EXPECT_EQ(zep_internal_error_of([&] { mgr.remove_info(stale); }), text);
  // This iterator is taken after the growth, so its bucket count is right. Clearing its table
  // pointer makes the first half of the condition fail, where the stale iterator failed the second
  // half.
  MGR::ITERATOR orphan = mgr.get_info(first);
  orphan.m_hash = nullptr;
  EXPECT_EQ(zep_internal_error_of([&] { mgr.remove_info(orphan); }), text);
  // A fresh lookup carries the current bucket count and passes the check, so the request can be
  // removed after the growth.
  mgr.remove_info(mgr.get_info(first));
  EXPECT_FALSE(mgr.get_info(first, request));
}

TEST(ZolpRegInfoMgr, ClearEmptiesTheRequestsOnly) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  RBQ_NODE* s_node = host.inode(7, 3, 2);
  // The input's node is created before this call because publishing is what fills the manager's
  // atom and term tables, which the last two checks read.
  host.publish();
  SLOT iterm(s_node, &host.netlist()), re(host.re_node(900), &host.netlist());
  ZEP_ZOLP_INFO request = info(true, 7, false);
  mgr.add_info(iterm, request);
  mgr.add_info_to_cumulative();
  mgr.insert_reg_node_from_slot(iterm, s_node);
  // The node maps store a pointer under a slot and don't need the two to belong together, nor a
  // request for that slot. One node is enough to see whether an entry survives.
  mgr.insert_comb_node_from_slot(re, s_node);
  mgr.clear();
  EXPECT_TRUE(mgr.begin_info() == mgr.end_info());
  // The braces give a list holding the single clock 7, not seven zeros.
  EXPECT_EQ(clocks_of_cumulative(mgr), std::vector<uint32_t>{7});
  EXPECT_EQ(mgr.get_reg_node_from_slot(iterm), s_node);
  EXPECT_EQ(mgr.get_comb_node_from_slot(re), s_node);
  EXPECT_EQ(mgr.get_atom_node_from_atom_id(7), host.atom(7));
  EXPECT_EQ(mgr.get_rbq_node_from_iterm(host.iterm(7, 3, 2), &host.netlist()), s_node);
}

TEST(ZolpRegInfoMgr, CumulativeListAppendsEveryRequestEachTime) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  // Global id 4 hashes to 4 ^ 3 = 7, and 71 to 71 ^ 3 = 68, which is 61 + 7. With 61 buckets the
  // two share a chain, so the order of the walk is known.
  SLOT re4(host.re_node(4), &host.netlist()), re71(host.re_node(71), &host.netlist());
  ZEP_ZOLP_INFO a = info(true, 40, false), b = info(false, 710, true);
  mgr.add_info(re4, a);
  mgr.add_info(re71, b);
  mgr.add_info_to_cumulative();
  // The requests are still in the map, so a second call appends the same two again, giving four
  // entries.
  mgr.add_info_to_cumulative();
  // Both slots sit in bucket 7, the later one first; no duplicate is dropped.
  EXPECT_EQ(clocks_of_cumulative(mgr), (std::vector<uint32_t>{710, 40, 710, 40}));
  EXPECT_TRUE(mgr.begin_info_cumulative()->first == re71);
  EXPECT_TRUE(mgr.begin_info() != mgr.end_info());  // the requests stay
}

// Inserting for a slot that already has a node changes nothing. The register map gets the nodes in
// one order and the combinational map in the other, so a shared map or an overwriting insert would
// give the wrong pointer.
TEST(ZolpRegInfoMgr, NodeMapsKeepTheFirstNodeOfASlot) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  RBQ_NODE* first = host.named(7, "lut|datad_dff", true);
  RBQ_NODE* second = host.named(7, "lut|other", true);
  SLOT re(host.re_node(900), &host.netlist()), other(host.re_node(4), &host.netlist());
  EXPECT_EQ(mgr.get_reg_node_from_slot(re), nullptr);
  mgr.insert_reg_node_from_slot(re, first);
  mgr.insert_reg_node_from_slot(re, second);
  EXPECT_EQ(mgr.get_reg_node_from_slot(re), first);
  EXPECT_EQ(mgr.get_reg_node_from_slot(other), nullptr);
  EXPECT_EQ(mgr.get_comb_node_from_slot(re), nullptr);  // the maps are apart
  mgr.insert_comb_node_from_slot(re, second);
  mgr.insert_comb_node_from_slot(re, first);
  EXPECT_EQ(mgr.get_comb_node_from_slot(re), second);
  // Each clear empties its own map. The combinational entry must still be there until the second
  // clear.
  mgr.clear_reg_node_from_slot();
  EXPECT_EQ(mgr.get_reg_node_from_slot(re), nullptr);
  EXPECT_EQ(mgr.get_comb_node_from_slot(re), second);
  mgr.clear_comb_node_from_slot();
  EXPECT_EQ(mgr.get_comb_node_from_slot(re), nullptr);
}

TEST(ZolpRegInfoMgr, InputTermsFindTheirNodeThroughTheCopiedTable) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  RBQ_NODE* node = host.inode(7, 3, 2);
  EXPECT_EQ(mgr.get_rbq_node_from_iterm(host.iterm(7, 3, 2), &host.netlist()), nullptr);  // empty map
  NRV_HASH_LITE<GNR_ATOM_ITERM*, int> table;
  table.insert(host.iterm(7, 3, 2), static_cast<int>(node->get_id()));
  // Node ids run from 0 to the table size less one, so this id is the first one out of range, and
  // the -1 below lies under the range. Both must give a null node rather than an access outside
  // the table.
  table.insert(host.iterm(7, 3, 0), static_cast<int>(host.netlist().node_table_size()));  // beyond the nodes
  table.insert(host.iterm(9, 3, 0), -1);
  mgr.set_iterm_to_rbq_node_id_hash(table);
  table.clear();  // the manager holds a copy
  EXPECT_EQ(mgr.get_rbq_node_from_iterm(host.iterm(7, 3, 2), &host.netlist()), node);
  EXPECT_EQ(mgr.get_rbq_node_from_iterm(host.iterm(7, 3, 0), &host.netlist()), nullptr);
  EXPECT_EQ(mgr.get_rbq_node_from_iterm(host.iterm(9, 3, 0), &host.netlist()), nullptr);
  EXPECT_EQ(mgr.get_rbq_node_from_iterm(host.iterm(1, 7, 0), &host.netlist()), nullptr);  // unknown term
  EXPECT_EQ(zep_internal_error_of([&] { mgr.get_rbq_node_from_iterm(nullptr, &host.netlist()); }), "iterm != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { mgr.get_rbq_node_from_iterm(host.iterm(7, 3, 2), nullptr); }),
            "netlist != NULL");

  // The position in the vector is the atom id. With two entries, id 0 finds a stored null, while 2
  // and 0xFFFFFFFF lie past the end; the answer is null in each case.
  std::vector<GNR_ATOM_NODE*> atoms = {nullptr, host.atom(1)};
  mgr.set_atom_id_to_gnr_atom_hash(atoms);
  atoms.clear();
  EXPECT_EQ(mgr.get_atom_node_from_atom_id(1), host.atom(1));
  EXPECT_EQ(mgr.get_atom_node_from_atom_id(0), nullptr);
  EXPECT_EQ(mgr.get_atom_node_from_atom_id(2), nullptr);
  EXPECT_EQ(mgr.get_atom_node_from_atom_id(0xFFFFFFFFu), nullptr);
}

TEST(ZolpRegInfoMgr, CopiesCarryEverything) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  RBQ_NODE* s_node = host.inode(7, 3, 2);
  host.publish();
  SLOT re(host.re_node(900), &host.netlist());
  ZEP_ZOLP_INFO request = info(true, 5, true);
  mgr.add_info(re, request);
  mgr.add_info_to_cumulative();
  mgr.insert_reg_node_from_slot(re, s_node);
  MGR copy(mgr);
  // A default-constructed manager is an object of its own with its own maps, so both the copy
  // constructor and the assignment can be compared with the instance of the process.
  MGR assigned;
  assigned = mgr;
  for (MGR* m : {&copy, &assigned}) {
    ZEP_ZOLP_INFO got;
    ASSERT_TRUE(m->get_info(re, got));
    EXPECT_EQ(got.clock, 5u);
    EXPECT_EQ(clocks_of_cumulative(*m), std::vector<uint32_t>{5});
    EXPECT_EQ(m->get_reg_node_from_slot(re), s_node);
    EXPECT_EQ(m->get_atom_node_from_atom_id(7), host.atom(7));
    EXPECT_EQ(m->get_rbq_node_from_iterm(host.iterm(7, 3, 2), &host.netlist()), s_node);
  }
  copy.clear();
  EXPECT_TRUE(mgr.get_info(re, request));  // the copies are apart
}

// The dump: a slot of every kind that has a node, with and without the netlist.
struct DUMPED {
  // The nodes must exist before the publish call, since the dump with a netlist finds the nodes of
  // term slots through the tables published there. The slots are built last and registered as
  // requests with the one manager.
  explicit DUMPED(ZOLP_HOST& h) {
    RBQ_NODE* q = h.onode(1, 10, 0);
    q->create_synthesized_name_from_path("top|ff", "q");
    RBQ_NODE* s = h.inode(7, 3, 2);
    s->create_synthesized_name_from_path("top|lut", "datad");
    h.re_node(900, "top|re900");
    h.re_node(4, "top|clk4");
    h.publish();
    ff = SLOT(q, &h.netlist());
    iterm = SLOT(s, &h.netlist());
    re = SLOT(h.netlist().get_node_for_re_gid(900), &h.netlist());
    MGR& mgr = *MGR::get_mgr();
    // The clock is the global id of a routing element. Clock 4 has the node top|clk4, so a dump
    // with the netlist can name it; clock 77 has no node and is printed as a bare number.
    ZEP_ZOLP_INFO a = info(false, 4, false), b = info(true, 4, true), c = info(true, 77, false);
    mgr.add_info(ff, a);
    mgr.add_info(iterm, b);
    mgr.add_info(re, c);
  }
  SLOT ff, iterm, re;
};

TEST(ZolpRegInfoMgrDump, WithoutANetlistOnlyTheSlotTexts) {
  ZOLP_HOST host;
  DUMPED d(host);
  // Buckets: the ITERM slot hashes to 4, the FF slot to 10, the RE slot to 903 (bucket 49).
  EXPECT_EQ(dump_lines(*MGR::get_mgr(), nullptr),
            (std::vector<std::string>{"ZEP_ZOLP_REG_INFO_MGR::dump():", "7:datad:2 [ITERM]: reg=Y clock=4 invert=Y",
                                      "1:regout:0 [FF]: reg=N clock=4 invert=N", "900 [RE]: reg=Y clock=77 invert=N",
                                      "ZEP_ZOLP_REG_INFO_MGR::dump() end."}));
}

TEST(ZolpRegInfoMgrDump, WithTheNetlistTheSlotAndClockNodes) {
  ZOLP_HOST host;
  DUMPED d(host);
  // The netlist adds a slash and the node's name after the slot text and after the clock. The
  // lines keep the same bucket order as without it, which differs from the order in which the
  // requests were added.
  EXPECT_EQ(dump_lines(*MGR::get_mgr(), &host.netlist()),
            (std::vector<std::string>{"ZEP_ZOLP_REG_INFO_MGR::dump():",
                                      "7:datad:2 [ITERM]/top|lut|datad: reg=Y clock=4/top|clk4 invert=Y",
                                      "1:regout:0 [FF]/top|ff|q: reg=N clock=4/top|clk4 invert=N",
                                      "900 [RE]/top|re900: reg=Y clock=77 invert=N",
                                      "ZEP_ZOLP_REG_INFO_MGR::dump() end."}));
  // A buried request has no node to find: the dump ends there.
  SLOT buried(host.named(9, "ram|q", true), &host.netlist());
  ZEP_ZOLP_INFO request = info(true, 4, false);
  MGR::get_mgr()->add_info(buried, request);
  EXPECT_EQ(zep_internal_error_of([&] { MGR::get_mgr()->dump(&host.netlist()); }),
            "Could not get rbq node for 'buried' NODE_TYPE!");
}

TEST(ZolpRegInfoMgrDump, TestModeSwitchAddsTheCumulativeListAtEachDump) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  EXPECT_EQ(dump_lines(mgr, nullptr),
            (std::vector<std::string>{"ZEP_ZOLP_REG_INFO_MGR::dump():", "ZEP_ZOLP_REG_INFO_MGR::dump() end."}));
  DUMPED d(host);
  mgr.add_info_to_cumulative();
  // With the requests gone, the slot lines expected below can come from the cumulative list alone.
  mgr.clear();
  cfg_set_value("zep_zolp_cumulative_test_mode", "on");
  EXPECT_EQ(dump_lines(mgr, nullptr),
            (std::vector<std::string>{"ZEP_ZOLP_REG_INFO_MGR::dump():", "[Cumulative]",
                                      "7:datad:2 [ITERM]: reg=Y clock=4 invert=Y",
                                      "1:regout:0 [FF]: reg=N clock=4 invert=N", "900 [RE]: reg=Y clock=77 invert=N",
                                      "ZEP_ZOLP_REG_INFO_MGR::dump() end."}));
  // The list is still filled, but with the switch off the dump goes back to its first and last
  // line. The switch is thus read at each dump, not when the manager is made.
  cfg_set_value("zep_zolp_cumulative_test_mode", "off");
  EXPECT_EQ(dump_lines(mgr, nullptr).size(), 2u);
}

TEST(ZolpRegInfoMgrDump, SlotsOfOneBucketDumpMostRecentFirst) {
  ZOLP_HOST host;
  MGR& mgr = *MGR::get_mgr();
  SLOT re4(host.re_node(4), &host.netlist()), re71(host.re_node(71), &host.netlist());
  ZEP_ZOLP_INFO request = info(false, 0, false);
  mgr.add_info(re4, request);
  mgr.add_info(re71, request);
  EXPECT_EQ(dump_lines(mgr, nullptr),
            (std::vector<std::string>{"ZEP_ZOLP_REG_INFO_MGR::dump():", "71 [RE]: reg=N clock=0 invert=N",
                                      "4 [RE]: reg=N clock=0 invert=N", "ZEP_ZOLP_REG_INFO_MGR::dump() end."}));
}

}  // namespace
