// Register slots: term keys, the slot's order, equality, hash and texts, the slot-keyed hash
// table, the classification of timing nodes, slot nodes through the manager's copies, and
// keepers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "zolp_test_support.h"

namespace {

using SLOT = ZEP_ZOLP_SLOT;

TEST(ZolpTermKeys, KeysOfTermsOrderHashAndCompareByTheirThreeFields) {
  // Atom 12 gets two inputs that differ in port type alone, which the pair that tests the order by
  // type needs.
  ZOLP_HOST host("atom 12 102 top|ram2\n  in 3 0\n  in 12 0\n");
  ZEP_INVARIANT_ITERM k732(host.iterm(7, 3, 2));
  EXPECT_EQ(k732.get_atom_id(), 7);
  EXPECT_EQ(k732.get_type(), 3);
  EXPECT_EQ(k732.get_index(), 2);
  // The hash is the exclusive or of index, type and atom id: 2 ^ 3 ^ 7 = 6.
  EXPECT_EQ(k732.hash(), 2u ^ 3u ^ 7u);
  ZEP_INVARIANT_ITERM copy;
  EXPECT_EQ(copy.get_atom_id(), 0);
  copy = k732;
  EXPECT_TRUE(copy == k732);

  // (earlier, later): atom id first, then port type, then index.
  const std::vector<std::pair<ZEP_INVARIANT_ITERM, ZEP_INVARIANT_ITERM>> ordered = {
      {ZEP_INVARIANT_ITERM(host.iterm(7, 3, 0)), ZEP_INVARIANT_ITERM(host.iterm(7, 3, 2))},
      {ZEP_INVARIANT_ITERM(host.iterm(7, 3, 2)), ZEP_INVARIANT_ITERM(host.iterm(9, 3, 0))},
      {ZEP_INVARIANT_ITERM(host.iterm(1, 7, 0)), ZEP_INVARIANT_ITERM(host.iterm(7, 3, 0))},
      {ZEP_INVARIANT_ITERM(host.iterm(12, 3, 0)), ZEP_INVARIANT_ITERM(host.iterm(12, 12, 0))},
  };
  // Each pair isolates one rule. Atom 7 index 2 comes before atom 9 index 0 because the atom
  // outranks the index, and atom 1 type 7 before atom 7 type 3 because it outranks the type.
  // Testing both directions also catches an order that calls both smaller.
  for (const auto& [a, b] : ordered) {
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a == b);
  }
  ZEP_INVARIANT_OTERM q(host.oterm(1, 10, 0));
  EXPECT_EQ(q.get_atom_id(), 1);
  EXPECT_EQ(q.get_type(), DB_REG_OUT);
  EXPECT_EQ(q.hash(), 0u ^ 10u ^ 1u);
  // The output key is placed between a neighbour with a lower port type on the same atom and one
  // with the same type on a higher atom.
  EXPECT_TRUE(ZEP_INVARIANT_OTERM(host.oterm(1, 3, 0)) < q);
  EXPECT_TRUE(q < ZEP_INVARIANT_OTERM(host.oterm(7, 10, 0)));
  EXPECT_TRUE(q == ZEP_INVARIANT_OTERM(host.oterm(1, 10, 0)));

  // Terms that belong to no atom. A key copies the atom's id, so it can't be made from them.
  GNR_ATOM_ITERM loose_in;
  GNR_ATOM_OTERM loose_out;
  // The error text is the condition that failed. A null term stops at the first check, and a term
  // without an atom at the second.
  EXPECT_EQ(zep_internal_error_of([] { ZEP_INVARIANT_ITERM k(nullptr); }), "iterm");
  EXPECT_EQ(zep_internal_error_of([] { ZEP_INVARIANT_OTERM k(nullptr); }), "oterm");
  EXPECT_EQ(zep_internal_error_of([&] { ZEP_INVARIANT_ITERM k(&loose_in); }), "atom");
  EXPECT_EQ(zep_internal_error_of([&] { ZEP_INVARIANT_OTERM k(&loose_out); }), "atom");
}

// Slots of every type built from nodes of one netlist.
struct SLOTS {
  // Callers must give global id 0x80000000 a register capacity in the host's text, as 2147483648,
  // or building that slot is an internal error. The names "ab" and "ab_again" come from two
  // different nodes with the same name, so their slots have equal keys in separate objects.
  explicit SLOTS(ZOLP_HOST& h)
      : ff(h.onode(1, 10, 0), &h.netlist()),
        iterm(h.inode(7, 3, 2), &h.netlist()),
        re4(h.re_node(4), &h.netlist()),
        re900(h.re_node(900), &h.netlist()),
        re_high(h.re_node(0x80000000u), &h.netlist()),
        empty(h.named(9, "", true), &h.netlist()),
        b(h.named(9, "b", true), &h.netlist()),
        ab(h.named(9, "ab", true), &h.netlist()),
        ab_again(h.named(9, "ab", true), &h.netlist()),
        abc(h.named(9, "abc", true), &h.netlist()),
        a_high(h.named(9, "a\xC8", true), &h.netlist()) {}
  SLOT ff, iterm, re4, re900, re_high, empty, b, ab, ab_again, abc, a_high;
};

// Term and routing-element slots mix the type's number into the key's hash: the flip-flop's term
// gives 0 ^ 10 ^ 1 = 11, and 11 ^ 1 = 10. Buried slots hash the name alone, one character at a
// time, as h ^= (h << 5) + (h >> 2) + c starting from 0. For "ab", h is 97 after the first
// character, then 97 ^ (3104 + 24 + 98) = 3323.
TEST(ZolpSlots, HashFollowsTheTypesRules) {
  ZOLP_HOST host("re_capacity 2147483648 1\n");
  SLOTS s(host);
  const std::vector<std::pair<SLOT*, unsigned>> cases = {
      {&s.ff, 0u ^ 10u ^ 1u ^ 1u},   // atom 1, DB_REG_OUT, index 0
      {&s.iterm, 4u},                // 2 ^ 3 ^ 7 ^ 2
      {&s.re900, 903u},              // 900 ^ 3
      {&s.empty, 0u},
      {&s.b, 98u},
      {&s.ab, 3323u},                // 97, then 97 ^ (3104 + 24 + 98)
      {&s.a_high, 3169u},            // 97, then 97 ^ (3104 + 24 - 56)
  };
  for (const auto& [slot, hash] : cases) {
    EXPECT_EQ(slot->hash(), hash) << zolp_text(slot->get_string());
    // The conversion to an unsigned number must agree with hash().
    EXPECT_EQ(static_cast<unsigned int>(*slot), hash);
  }
  // Characters enter the hash as signed values: 0xC8 is -56, which reads as 0xFFFFFFC8 when
  // unsigned. The order of names below treats the same byte as 200, so the two rules must not be
  // merged.
  EXPECT_EQ(SLOT(host.named(9, "\xC8", true), &host.netlist()).hash(), 0xFFFFFFC8u);
}

TEST(ZolpSlots, OrderIsByTypeThenKeyAndEqualityByKey) {
  ZOLP_HOST host("re_capacity 2147483648 1\n");
  // The type decides first, in the order FF, ITERM, RE, BURIED, so global id 900 comes before the
  // name "b". Two pairs depend on signedness: as signed numbers 0x80000000 would come before 900,
  // and the byte 0xC8 before 'b'.
  SLOTS s(host);
  // (earlier, later)
  const std::vector<std::pair<SLOT*, SLOT*>> ordered = {
      {&s.ff, &s.iterm},  {&s.iterm, &s.re4},  {&s.re900, &s.b},     {&s.re4, &s.re900},
      {&s.re900, &s.re_high},  // global ids as unsigned numbers
      {&s.ab, &s.abc},    {&s.empty, &s.b},    {&s.ab, &s.a_high},  // bytes as unsigned bytes
  };
  // The function object must give the same answer as the operator, so that ordered containers and
  // direct comparisons agree.
  ZEP_ZOLP_SLOT_LESS less;
  for (const auto& [a, b] : ordered) {
    const std::string what = zolp_text(a->get_string()) + " < " + zolp_text(b->get_string());
    EXPECT_TRUE(*a < *b) << what;
    EXPECT_FALSE(*b < *a) << what;
    EXPECT_TRUE(less(*a, *b)) << what;
    EXPECT_FALSE(*a == *b) << what;
  }
  EXPECT_TRUE(s.ab == s.ab_again);
  // Equal keys must not be less than one another, or an ordered container would hold both.
  EXPECT_FALSE(s.ab < s.ab_again);
  SLOT copy(s.iterm);
  EXPECT_TRUE(copy == s.iterm);
  // Assigning a buried slot over an input-term slot has to replace the type as well as bring in
  // the name.
  copy = s.a_high;
  EXPECT_TRUE(copy == s.a_high);
  EXPECT_EQ(zolp_text(copy.get_buried_name()), "a\xC8");
}

TEST(ZolpSlots, UnknownAndInvalidTypesAreInternalErrorsWhereKeysAreRead) {
  ZOLP_HOST host;
  SLOT ff(host.onode(1, 10, 0), &host.netlist());
  // Default-made slots have type UNKNOWN and no key. Comparing one with a slot of another type is
  // settled by the type, but two of them have equal types, so the comparison goes on to the key
  // and stops with an error.
  SLOT unknown, other_unknown;
  EXPECT_EQ(unknown.get_type(), SLOT::NODE_TYPE_UNKNOWN);
  // Different types compare without reading a key.
  EXPECT_TRUE(unknown < ff);
  EXPECT_FALSE(ff == unknown);
  EXPECT_EQ(zep_internal_error_of([&] { (void)(unknown < other_unknown); }),
            "NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::operator<");
  EXPECT_EQ(zep_internal_error_of([&] { (void)(unknown == other_unknown); }),
            "NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::operator==");
  EXPECT_EQ(zep_internal_error_of([&] { (void)unknown.hash(); }), "NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::hash");

  // Type 7 lies outside the enumeration. Errors for such a value carry the number, while those for
  // UNKNOWN name the type.
  SLOT bad = zolp_slot_of_type(7), bad2 = zolp_slot_of_type(7);
  EXPECT_EQ(bad.get_type(), 7);
  EXPECT_EQ(zep_internal_error_of([&] { (void)(bad < bad2); }), "'unknown' node type in ZEP_ZOLP_SLOT::operator<: 7");
  EXPECT_EQ(zep_internal_error_of([&] { (void)(bad == bad2); }), "'unknown' node type in ZEP_ZOLP_SLOT::operator==: 7");
  EXPECT_EQ(zep_internal_error_of([&] { (void)bad.hash(); }), "'unknown' node type in ZEP_ZOLP_SLOT::hash: 7");
  EXPECT_EQ(zep_internal_error_of([&] { (void)bad.get_string(); }),
            "Could not create get_string for 'unknown' NODE_TYPE, 7!");
  // The detailed text reports the same message as the plain one, naming get_string in both.
  EXPECT_EQ(zep_internal_error_of([&] { (void)bad.get_detailed_string(); }),
            "Could not create get_string for 'unknown' NODE_TYPE, 7!");
  // Signed, -1 is less than UNKNOWN's 0; as an unsigned number it would come after every listed
  // type.
  SLOT negative = zolp_slot_of_type(-1);
  EXPECT_TRUE(negative < unknown);  // type values compare as signed numbers
}

TEST(ZolpSlots, TextsNameTheKeyAndTheType) {
  // Both global ids need a capacity before slots can be made from them: 902 for the detailed text
  // below, 2147483648 for the shared set of slots.
  ZOLP_HOST host("re_capacity 902 1\nre_capacity 2147483648 1\n");
  SLOTS s(host);
  SLOT re902(host.re_node(902), &host.netlist());
  const std::vector<std::pair<SLOT*, const char*>> cases = {
      {&s.ff, "1:regout:0 [FF]"}, {&s.iterm, "7:datad:2 [ITERM]"}, {&s.re900, "900 [RE]"},
      {&s.b, "[b]"},              {&s.empty, "[]"},
  };
  for (const auto& [slot, text] : cases) {
    EXPECT_EQ(zolp_text(slot->get_string()), text);
    // Among these rows the detailed text differs from the plain one for the routing element alone,
    // where the die's name for it follows the global id.
    EXPECT_EQ(zolp_text(slot->get_detailed_string()), text == std::string("900 [RE]") ? "900:R900 [RE]" : text);
  }
  SLOT unknown;
  // An UNKNOWN slot can still be printed, although hashing it or comparing two of them is an
  // internal error.
  EXPECT_EQ(zolp_text(unknown.get_string()), "??? [UNKNOWN]");
  EXPECT_EQ(zolp_text(re902.get_detailed_string()), "902:RE_902 [RE]");  // the die's name rule

  const char* const names[] = {"UNKNOWN", "FF", "ITERM", "RE", "BURIED", "INVALID"};
  // The static form takes the type as an argument and the member form uses the slot's own.
  // INVALID, value 5, has a name too, so asking for it is not an error.
  for (int32_t t = 0; t <= 5; ++t) {
    EXPECT_STREQ(SLOT::get_node_type_string(static_cast<SLOT::NODE_TYPE>(t)), names[t]);
    EXPECT_STREQ(zolp_slot_of_type(t).get_node_type_string(), names[t]);
  }
  EXPECT_STREQ(s.re4.get_node_type_string(), "RE");
}

TEST(ZolpSlots, DetailedRoutingElementTextNeedsTheDeviceAndItsDie) {
  ZOLP_HOST host;
  SLOT re(host.re_node(900), &host.netlist());
  // The die goes first while the device is still set, because a missing device would be reported
  // before the die is looked at. After that the device itself is taken away.
  KWOL_UTILITY::get_current_device()->drop_die_info();
  EXPECT_EQ(zep_internal_error_of([&] { (void)re.get_detailed_string(); }), "die_info != NULL");
  kwol_set_current_device(nullptr);
  EXPECT_EQ(zep_internal_error_of([&] { (void)re.get_detailed_string(); }), "device != NULL");
  // The plain text needs the global id alone, so it still works with no device.
  EXPECT_EQ(zolp_text(re.get_string()), "900 [RE]");
}

TEST(ZolpSlots, SlotKeyedTablesBucketByTheSlotHashAndCopyTheirKeys) {
  ZOLP_HOST host;
  // Both names are too long to be kept inside a string object, so each stored copy of a buried key
  // shows up as one live allocation. That makes the counts below follow the copies of the keys.
  const std::string long_a = "a buried register name longer than a short string";
  const std::string long_b = "another buried register name, also a long one";
  RBQ_NODE* nodes[] = {host.re_node(4), host.re_node(71), host.named(9, long_a.c_str(), true),
                       host.named(9, long_b.c_str(), true)};
  // The counts are taken after the nodes exist, so the nodes' own memory is part of the base and
  // the differences below belong to the slots and tables.
  const uint64_t strings_before = mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR");
  const uint64_t live_before = mem_live_count();
  {
    SLOT re4(nodes[0], &host.netlist());
    SLOT re71(nodes[1], &host.netlist());
    SLOT named_a(nodes[2], &host.netlist());
    SLOT named_b(nodes[3], &host.netlist());
    NRV_HASH_LITE<SLOT, int> table;
    EXPECT_TRUE(table.insert(re4, 1));
    EXPECT_TRUE(table.insert(re71, 2));
    EXPECT_TRUE(table.insert(named_a, 3));
    EXPECT_TRUE(table.insert(named_b, 4));
    // An equal key is refused even though it is another object, and insert says so by returning
    // false.
    EXPECT_FALSE(table.insert(SLOT(re71), 5));
    EXPECT_EQ(mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR"), strings_before + 4);  // two slots, two keys
    // Gids 4 and 71 hash to 7 and 68, both bucket 7 of 61: the later one heads the chain.
    ASSERT_NE(table.bucket_head(7), nullptr);
    EXPECT_TRUE(table.bucket_head(7)->key == re71);
    ASSERT_NE(table.bucket_head(7)->next, nullptr);
    EXPECT_TRUE(table.bucket_head(7)->next->key == re4);
    EXPECT_TRUE(table.bucket_head(named_a.hash() % 61) != nullptr);
    // The lookup uses a temporary slot, so the match is made by the key's value.
    auto found = table.find(SLOT(named_b));
    ASSERT_TRUE(found != table.end());
    EXPECT_EQ(found.value(), 4);

    // The copy duplicates the two buried names, raising the count from four to six. Linking in
    // reverse puts global id 4 ahead of 71 in bucket 7, so code that depends on the order within a
    // chain gets a different order from a copied table.
    NRV_HASH_LITE<SLOT, int> copy(table);
    EXPECT_EQ(mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR"), strings_before + 6);
    EXPECT_TRUE(copy.bucket_head(7)->key == re4);  // copies link in reverse
    EXPECT_EQ(copy.find(named_a).value(), 3);
    // One name is released, taking the count from six to five. The original table keeps its own
    // key and is not touched.
    copy.erase(named_a);  // the erased key becomes an UNKNOWN slot without a name
    EXPECT_EQ(mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR"), strings_before + 5);
    EXPECT_FALSE(copy.contains(named_a));
    EXPECT_TRUE(copy.insert(named_a, 6));  // on the erased node
    EXPECT_EQ(copy.find(named_a).value(), 6);
    // The key has to be hashed to find its bucket, so a slot without a type can't be stored.
    EXPECT_EQ(zep_internal_error_of([&] { table.insert(SLOT(), 0); }), "NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::hash");
  }
  // With the tables and slots out of scope, both the string count and the total must return to
  // their starting values. This would reveal a key left behind by the erase, the reuse of the node
  // or the refused insert.
  EXPECT_EQ(mem_live_count_of("MEM", "MEM_TRACKED_ALLOCATOR"), strings_before);
  EXPECT_EQ(mem_live_count(), live_before);
}

// Classification: what get_node_type answers for a node the row builds, and the slot made from it.
struct CLASS_CASE {
  const char* what;
  // A function rather than a node, because each row is built in a host of its own and can't
  // disturb the connections of another row.
  std::function<RBQ_NODE*(ZOLP_HOST&)> node;
  SLOT::NODE_TYPE type;
};

TEST(ZolpClassification, NodesAreSlotsOfTheirKindOrNone) {
  const std::vector<CLASS_CASE> cases = {
      {"input term with capacity 1", [](ZOLP_HOST& h) { return h.inode(7, 3, 2); }, SLOT::NODE_TYPE_ITERM},
      {"input term with capacity 0 and a routing element",
       [](ZOLP_HOST& h) {
         // Global id 900 has capacity and would make an RE slot by itself. The input term has
         // none, and the term decides: the node isn't tried as a routing element afterwards.
         RBQ_NODE* n = h.inode(7, 3, 0);
         h.netlist().register_node_with_re_gid(n, 900);
         return n;
       },
       SLOT::NODE_TYPE_UNKNOWN},
      {"register output of a register atom", [](ZOLP_HOST& h) { return h.onode(1, 10, 0); }, SLOT::NODE_TYPE_FF},
      {"other output of a register atom", [](ZOLP_HOST& h) { return h.onode(1, 3, 0); }, SLOT::NODE_TYPE_UNKNOWN},
      {"register output of a logic cell", [](ZOLP_HOST& h) { return h.onode(7, 10, 0); }, SLOT::NODE_TYPE_UNKNOWN},
      {"routing element with capacity", [](ZOLP_HOST& h) { return h.re_node(900); }, SLOT::NODE_TYPE_RE},
      {"routing element without capacity", [](ZOLP_HOST& h) { return h.re_node(901); }, SLOT::NODE_TYPE_UNKNOWN},
      {"block register driving two nodes",
       [](ZOLP_HOST& h) {
         // With two fanouts a block register counts as a slot of its own. The next row's single
         // fanout into a routing element takes that away.
         RBQ_NODE* r = h.named(9, "ram|q", true);
         h.connect(r, h.onode(9, 3, 0));
         h.connect(r, h.named(9, "ram|other", false));
         return r;
       },
       SLOT::NODE_TYPE_BURIED},
      {"block register driving one routing element",
       [](ZOLP_HOST& h) {
         // Global id 901 has no register capacity, yet driving it alone is enough to stop the
         // register from being a buried slot. It is the kind of the driven node that counts, not
         // whether that node is a slot.
         RBQ_NODE* r = h.named(9, "ram|q", true);
         h.connect(r, h.re_node(901));
         return r;
       },
       SLOT::NODE_TYPE_UNKNOWN},
      {"block register driving one other node",
       [](ZOLP_HOST& h) {
         // A single fanout into a node that is no routing element leaves the register buried.
         RBQ_NODE* r = h.named(9, "ram|q", true);
         h.connect(r, h.onode(9, 3, 0));
         return r;
       },
       SLOT::NODE_TYPE_BURIED},
      {"block register driving nothing", [](ZOLP_HOST& h) { return h.named(9, "ram|q", true); },
       SLOT::NODE_TYPE_BURIED},
      {"register of a register atom", [](ZOLP_HOST& h) { return h.named(1, "ff|q", true); }, SLOT::NODE_TYPE_UNKNOWN},
      {"register of a logic cell", [](ZOLP_HOST& h) { return h.named(7, "lut|q", true); }, SLOT::NODE_TYPE_UNKNOWN},
      {"combinational node of a block", [](ZOLP_HOST& h) { return h.named(9, "ram|c", false); },
       SLOT::NODE_TYPE_UNKNOWN},
      {"register outside every cell", [](ZOLP_HOST& h) { return h.named(0, "loose", true); }, SLOT::NODE_TYPE_UNKNOWN},
  };
  for (const CLASS_CASE& c : cases) {
    ZOLP_HOST host;
    RBQ_NODE* node = c.node(host);
    EXPECT_EQ(SLOT::get_node_type(node, &host.netlist()), c.type) << c.what;
    // The two queries must agree on each row, so the buried test can't accept a node that the
    // classification puts elsewhere.
    EXPECT_EQ(SLOT::is_buried_reg(node, &host.netlist()), c.type == SLOT::NODE_TYPE_BURIED) << c.what;
    if (c.type == SLOT::NODE_TYPE_UNKNOWN) {
      // Building a slot from a node without a slot type is an error that carries the node's id, so
      // callers have to ask for the type first when they aren't sure.
      EXPECT_EQ(zep_internal_error_of([&] { SLOT slot(node, &host.netlist()); }),
                "Could not create SLOT for UNKNOWN NODE_TYPE, tid=" + std::to_string(node->get_id()) + "!")
          << c.what;
    } else {
      EXPECT_EQ(SLOT(node, &host.netlist()).get_type(), c.type) << c.what;
    }
  }
}

TEST(ZolpClassification, SlotsFromNodesCarryTheKeyOfTheirType) {
  ZOLP_HOST host;
  SLOT ff(host.onode(1, 10, 0), &host.netlist());
  // The key is compared with one made directly from the term, which checks that the slot took the
  // term of the node it was given.
  EXPECT_TRUE(ff.invariant_oterm() == ZEP_INVARIANT_OTERM(host.oterm(1, 10, 0)));
  SLOT iterm(host.inode(7, 3, 2), &host.netlist());
  EXPECT_TRUE(iterm.get_invariant_iterm() == ZEP_INVARIANT_ITERM(host.iterm(7, 3, 2)));
  SLOT re(host.re_node(900), &host.netlist());
  EXPECT_EQ(re.get_re_gid(), 900u);
  SLOT buried(host.named(9, "ram|q", true), &host.netlist());
  EXPECT_EQ(zolp_text(buried.get_buried_name()), "ram|q");
  // A capacity set through the compiler utility counts as the design's does.
  RBQ_NODE* in0 = host.inode(9, 3, 0);
  // The same node changes from UNKNOWN to ITERM once its term's capacity goes from 0 to 2, so the
  // type is worked out from the present capacity at each call and is not kept with the node.
  EXPECT_EQ(SLOT::get_node_type(in0, &host.netlist()), SLOT::NODE_TYPE_UNKNOWN);
  cut_set_iterm_register_capacity(host.iterm(9, 3, 0), 2);
  EXPECT_EQ(SLOT(in0, &host.netlist()).get_type(), SLOT::NODE_TYPE_ITERM);
}

// Null nodes and netlists from a caller are reported before they are read.
TEST(ZolpClassification, NullNodesAndNetlistsAreInternalErrors) {
  ZOLP_HOST host;
  // A register of a block is needed here: it is neither a term with a slot nor a routing element,
  // so its classification goes as far as reading the netlist.
  RBQ_NODE* block_reg = host.named(9, "ram|q", true);
  SLOT re(host.re_node(900), &host.netlist());
  const std::vector<std::pair<std::function<void()>, const char*>> cases = {
      {[&] { SLOT::get_node_type(nullptr, &host.netlist()); }, "node != NULL"},
      {[&] { SLOT::get_node_type(block_reg, nullptr); }, "netlist != NULL"},
      {[&] { SLOT::is_buried_reg(block_reg, nullptr); }, "netlist != NULL"},
      {[&] { SLOT::is_node_keeper_site(nullptr); }, "node != NULL"},
      {[&] { SLOT::get_keeper_site_from_slot(nullptr, SLOT::NODE_TYPE_FF); }, "slot != NULL"},
      {[&] { re.get_rbq_slot_node(nullptr); }, "netlist != NULL"},
  };
  for (const auto& [call, text] : cases) EXPECT_EQ(zep_internal_error_of(call), text);
  // A node of an input term or a flip-flop is classified without the netlist.
  EXPECT_EQ(SLOT::get_node_type(host.inode(7, 3, 2), nullptr), SLOT::NODE_TYPE_ITERM);
  EXPECT_EQ(SLOT::get_node_type(host.onode(1, 10, 0), nullptr), SLOT::NODE_TYPE_FF);
}

// ---------------------------------------------------------------------------------------------
// Slot nodes and keepers: the register atom 1 keeps its register K behind its output node Q,
// which drives the logic cell's input S.

struct KEEPERS {
  // Builds the chain K to Q to S, with the routing element left unconnected. The edge from Q to S
  // is kept because tests delete it to put a register in between. Publishing comes last, so the
  // manager's tables include the nodes made here.
  explicit KEEPERS(ZOLP_HOST& h)
      : k(h.named(1, "ff|reg", true)), q(h.onode(1, 10, 0)), s(h.inode(7, 3, 2)), re(h.re_node(900)) {
    h.connect(k, q);
    qs = h.connect(q, s);
    h.publish();
  }
  RBQ_NODE* k;
  RBQ_NODE* q;
  RBQ_NODE* s;
  RBQ_NODE* re;
  RBQ_EDGE* qs;
};

TEST(ZolpSlotNodes, SlotNodesAreFoundThroughTheManagersCopies) {
  ZOLP_HOST host;
  KEEPERS n(host);
  // A routing-element slot is looked up in the netlist by global id. Term slots go from atom id to
  // atom, then to the term, then to the node. The errors below break that path one step at a time,
  // starting from its end.
  SLOT ff(n.q, &host.netlist()), iterm(n.s, &host.netlist()), re(n.re, &host.netlist());
  EXPECT_EQ(ff.get_rbq_slot_node(&host.netlist()), n.q);
  EXPECT_EQ(iterm.get_rbq_slot_node(&host.netlist()), n.s);
  EXPECT_EQ(re.get_rbq_slot_node(&host.netlist()), n.re);
  // A missing routing-element node gives null, while a missing node for a term is an internal
  // error. Callers of the slot-node lookup must be ready for the null; the keeper lookup turns it
  // into an error.
  host.netlist().remove_node_from_netlist(n.re, RBQ_NO_ID);
  EXPECT_EQ(re.get_rbq_slot_node(&host.netlist()), nullptr);
  EXPECT_EQ(zep_internal_error_of([&] { re.get_keeper_site(&host.netlist()); }), "slot != NULL");

  // Another netlist has no node for the slots' terms.
  RBQ_NETLIST other;
  EXPECT_EQ(zep_internal_error_of([&] { ff.get_rbq_slot_node(&other); }), "rbq_node != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { iterm.get_rbq_slot_node(&other); }), "rbq_node != NULL");
  // With an empty term table the input's atom and term are still found, but no node id is, so the
  // last step fails even in the right netlist.
  NRV_HASH_LITE<GNR_ATOM_ITERM*, int> no_iterms;
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->set_iterm_to_rbq_node_id_hash(no_iterms);
  EXPECT_EQ(zep_internal_error_of([&] { iterm.get_rbq_slot_node(&host.netlist()); }), "rbq_node != NULL");

  // An atom table whose atoms 1 and 7 lack the slots' terms, then none at all.
  std::string error;
  // These atoms have the ids the slots ask for but no terms, so the path breaks at the term. The
  // loaded design has to outlive the checks, because the manager's table points at its atoms.
  auto bare = fx_load_text("family 41\natomtype 100\natomtype 101\natom 1 100 top|ff\natom 7 101 top|lut\n",
                           "bare.fx", &error);
  ASSERT_TRUE(bare) << error;
  std::vector<GNR_ATOM_NODE*> atoms = {nullptr, bare->netlist().get_atom(1), nullptr, nullptr,
                                       nullptr, nullptr,                     nullptr, bare->netlist().get_atom(7)};
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->set_atom_id_to_gnr_atom_hash(atoms);
  EXPECT_EQ(zep_internal_error_of([&] { ff.get_rbq_slot_node(&host.netlist()); }), "oterm != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { iterm.get_rbq_slot_node(&host.netlist()); }), "iterm != NULL");
  // Seven entries cover ids 0 to 6, so atom 7 is now past the end. Emptying the table afterwards
  // takes atom 1 away as well.
  atoms.resize(7);
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->set_atom_id_to_gnr_atom_hash(atoms);
  EXPECT_EQ(zep_internal_error_of([&] { iterm.get_rbq_slot_node(&host.netlist()); }), "atom_node != NULL");
  atoms.clear();
  ZEP_ZOLP_REG_INFO_MGR::get_mgr()->set_atom_id_to_gnr_atom_hash(atoms);
  EXPECT_EQ(zep_internal_error_of([&] { ff.get_rbq_slot_node(&host.netlist()); }), "atom_node != NULL");

  // A buried slot holds a name and no term or global id, so it can be made from a node but doesn't
  // lead back to one.
  SLOT buried(host.named(9, "ram|q", true), &host.netlist());
  EXPECT_EQ(zep_internal_error_of([&] { buried.get_rbq_slot_node(&host.netlist()); }),
            "Could not get rbq node for 'buried' NODE_TYPE!");
  EXPECT_EQ(zep_internal_error_of([&] { SLOT().get_rbq_slot_node(&host.netlist()); }),
            "Could not get rbq node for UNKNOWN NODE_TYPE!");
  EXPECT_EQ(zep_internal_error_of([&] { zolp_slot_of_type(5).get_rbq_slot_node(&host.netlist()); }),
            "Could not get rbq node for 'unknown' NODE_TYPE!");
}

TEST(ZolpKeepers, KeeperSiteIsTheRegisterBehindTheSlotOrTheSlotItself) {
  ZOLP_HOST host;
  KEEPERS n(host);
  SLOT ff(n.q, &host.netlist()), iterm(n.s, &host.netlist());
  // For a flip-flop slot the keeper site is the source of the output node's one fanin, here the
  // register K.
  EXPECT_EQ(SLOT::get_keeper_site_from_slot(n.q, SLOT::NODE_TYPE_FF), n.k);
  EXPECT_EQ(ff.get_keeper_site(&host.netlist()), n.k);
  EXPECT_EQ(ff.num_registers(&host.netlist()), 1);
  // Before a keeper is inserted the input's node is its own keeper site.
  EXPECT_EQ(SLOT::get_keeper_site_from_slot(n.s, &host.netlist()), n.s);
  EXPECT_EQ(iterm.num_registers(&host.netlist()), 0);
  // The overload that takes a type trusts the caller and doesn't classify the node: S treated as a
  // flip-flop gives its source Q, although S is an input.
  EXPECT_EQ(SLOT::get_keeper_site_from_slot(n.s, SLOT::NODE_TYPE_FF), n.q);  // an FF's site is the source

  // A keeper register R inserted in front of S.
  RBQ_NODE* r = host.named(7, "lut|datad_dff", true);
  // The direct edge must go before R is connected, since the keeper lookup demands exactly one
  // fanin on S. With R in place the source is a register, so the site moves from S to R and the
  // count becomes 1.
  host.netlist().delete_edge(n.qs);
  host.connect(n.q, r);
  host.connect(r, n.s);
  EXPECT_EQ(iterm.get_keeper_site(&host.netlist()), r);
  EXPECT_EQ(iterm.num_registers(&host.netlist()), 1);

  // The flip-flop turned into a combinational node Y: Y keeps the FF slot.
  RBQ_NODE* y = host.named(1, "ff|.comb", false);
  host.netlist().remove_node_from_netlist(n.k, 1);
  // Removing K leaves its edge in Q's fanin list. Without this deletion Q would have two fanins
  // once Y is connected, and the lookup would stop with an error.
  host.netlist().delete_edge(host.netlist().get_edge_by_id(*n.q->begin_fanin()));
  host.connect(y, n.q);
  // A flip-flop's site is the fanin source whether or not that is a register. Y is therefore the
  // site, but it adds nothing to the register count.
  EXPECT_EQ(SLOT::get_keeper_site_from_slot(n.q, &host.netlist()), y);
  EXPECT_EQ(ff.num_registers(&host.netlist()), 0);
}

TEST(ZolpKeepers, KeeperSiteNeedsOneFaninWithASource) {
  ZOLP_HOST host;
  KEEPERS n(host);
  // This input has no fanin, and S below gets a second one. Both break the rule of exactly one
  // fanin and give the same error.
  RBQ_NODE* lone = host.inode(7, 3, 0);
  EXPECT_EQ(zep_internal_error_of([&] { SLOT::get_keeper_site_from_slot(lone, SLOT::NODE_TYPE_ITERM); }),
            "slot->fanin_edges_size() == 1");
  host.connect(host.onode(7, 10, 0), n.s);
  EXPECT_EQ(zep_internal_error_of([&] { SLOT::get_keeper_site_from_slot(n.s, SLOT::NODE_TYPE_ITERM); }),
            "slot->fanin_edges_size() == 1");
  // Q still has one fanin, so the count check passes, and the failure comes when the edge's source
  // is looked up.
  host.netlist().remove_node_from_netlist(n.k, 1);  // Q's fanin edge keeps the id of a node that is gone
  EXPECT_EQ(zep_internal_error_of([&] { SLOT::get_keeper_site_from_slot(n.q, SLOT::NODE_TYPE_FF); }),
            "keeper != NULL");
}

TEST(ZolpKeepers, KeeperSitesAndTheSlotsTheyServe) {
  ZOLP_HOST host;
  KEEPERS n(host);
  RBQ_NODE* buried = host.named(9, "ram|q", true);
  RBQ_NODE* y = host.named(1, "ff|.comb", false);  // a node of the register atom, driving a no-slot node
  RBQ_NODE* r = host.named(1, "ff|reg2", true);    // a register of atom 1 driving a no-slot node
  // Being a register of a register atom isn't enough: the node it drives must be a slot, and this
  // output is not one.
  host.connect(r, host.onode(1, 3, 0));
  // Two fanins rule out a single register in front of the routing element, so the element is its
  // own keeper site.
  RBQ_NODE* re2 = host.re_node(4);
  host.connect(host.named(0, "a", false), re2);
  host.connect(host.named(0, "b", false), re2);
  // This node drives the flip-flop output just as K does, but it is combinational and outside a
  // register atom, so it is not a keeper site.
  RBQ_NODE* loose = host.named(0, "loose", false);
  host.connect(loose, n.q);
  host.connect(y, host.named(0, "sink", false));

  struct ROW {
    const char* what;
    RBQ_NODE* node;
    bool keeper_site;
    // Left null for nodes that are no keeper sites, where the call is expected to fail instead.
    RBQ_NODE* slot_site;  // for keeper sites
  };
  const std::vector<ROW> rows = {
      {"buried register", buried, true, buried},
      {"input behind a combinational source", n.s, true, n.s},
      {"routing element with two fanins", re2, true, re2},
      {"flip-flop output", n.q, false, nullptr},
      {"register driving the flip-flop output", n.k, true, n.q},
      {"register driving a no-slot node", r, false, nullptr},
      {"combinational node outside register atoms", loose, false, nullptr},
      {"combinational node of a register atom driving a no-slot node", y, false, nullptr},
  };
  for (const ROW& row : rows) {
    EXPECT_EQ(SLOT::is_node_keeper_site(row.node), row.keeper_site) << row.what;
    if (row.keeper_site) {
      // A site that is itself the slot is returned unchanged, as for S. For K the answer is the
      // node it drives, Q.
      EXPECT_EQ(SLOT::get_slot_site_from_keeper(row.node), row.slot_site) << row.what;
    } else {
      EXPECT_EQ(zep_internal_error_of([&] { SLOT::get_slot_site_from_keeper(row.node); }),
                "is_node_keeper_site(keeper)")
          << row.what;
    }
  }
  // Null is caught by a check of its own before the keeper test runs, whose message would have
  // been "node != NULL".
  EXPECT_EQ(zep_internal_error_of([] { SLOT::get_slot_site_from_keeper(nullptr); }), "keeper");

  // Once a register feeds the input, the input is no keeper site; a combinational node of the
  // register atom that drives the flip-flop output is one, and serves that output.
  RBQ_NODE* dff = host.named(7, "lut|datad_dff", true);
  // The source of S changes from Q to a register, so the register takes over as the site and S
  // stops being one.
  host.netlist().delete_edge(n.qs);
  host.connect(n.q, dff);
  host.connect(dff, n.s);
  EXPECT_FALSE(SLOT::is_node_keeper_site(n.s));
  // It belongs to register atom 1 and drives Q alone, so unlike the loose node above it is
  // accepted as a keeper without being a register.
  RBQ_NODE* comb = host.named(1, "ff|.comb2", false);
  host.connect(comb, n.q);
  EXPECT_TRUE(SLOT::is_node_keeper_site(comb));
  EXPECT_EQ(SLOT::get_slot_site_from_keeper(comb), n.q);
  // The fanout to Q is still there, but a site in front of a slot must drive that slot and nothing
  // else.
  host.connect(comb, host.named(0, "sink2", false));
  EXPECT_FALSE(SLOT::is_node_keeper_site(comb));  // two fanouts
}

}  // namespace
