// The PYM family's transceiver blocks on the KDQ example's channel (examples/kdq.fx) moved into a
// PYM design: the KDQ block bodies with the boundary rules of the transceiver group. Expected
// nodes, records and edges are worked out by hand from the rules and the example's wiring
// (atom 1 is the core's source; atoms 3 to 9, 12 and 13 are transceiver atoms).
#include <gtest/gtest.h>

#include <sstream>

#include "kdq_test_support.h"
#include "pym_test_support.h"

namespace {

// The KDQ example with the edits, and the same design in the PYM family: the PYM catalogue, the
// family's source and output buffer and pad in place of the KDQ ones.
std::string kdq_with(std::initializer_list<std::pair<const char*, const char*>> edits) {
  return kdq_example_with(edits);
}
std::string pym_with(std::initializer_list<std::pair<const char*, const char*>> edits) {
  std::string s = kdq_example_with(edits);
  s.replace(s.find("include kdq_catalogue.fx\nfamily 7\nnew_vke 1\n"),
            std::string("include kdq_catalogue.fx\nfamily 7\nnew_vke 1\n").size(), pym_design(""));
  // Atom lines "atom <id> <type> <name>": the KDQ source, output buffer and pad become the PYM ones.
  std::istringstream lines(s);
  std::string out;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string keyword, id, type, rest;
    words >> keyword >> id >> type;
    std::getline(words, rest);
    if (keyword == "atom") {
      if (type == "183") type = "110";
      if (type == "175") type = "35";
      if (type == "177") type = "36";
      line = keyword + " " + id + " " + type + rest;
    }
    out += line + "\n";
  }
  return out;
}

// The IO-port node with the atom's two records in the node form (the node's id in the node field)
// or the edge form (in the edge field), as the KDQ handler makes them.
void expect_boundary_node(KALDO_HOST& host, uint32_t atom, RBQ_NODE* node, bool edge_form) {
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_io_port());
  const std::string id = std::to_string(node->get_id());
  const std::string fields = edge_form ? "0 " + id : id + " 0";
  EXPECT_EQ(kaldo_records_of(host, atom), (std::vector<std::string>{"3 " + fields + " 0 0", "4 " + fields + " 0 0"}));
}

// A reader of the TX PCS term `t` in the core: an output buffer and its pad (atoms 40 and 41).
const char* const k_core_reader =
    "atom 40 35 top|obuf40\n  in 9 0 <- 6.%T\n  out 114 0\natom 41 36 top|pad40\n  bit 5\n  in 117 0 <- 40.114.0\n"
    "  out 116 0\n  p enum 17 0\n";
std::string core_reader(const std::string& term) {
  std::string s = k_core_reader;
  s.replace(s.find("%T"), 2, term);
  return s;
}

}  // namespace

TEST(PymHssi, ExampleChannelBuildsWithTheKdqNodesWhereItsTermsFaceTheCore) {
  PYM_HOST host(pym_with({}));
  ASSERT_EQ(host.build(), "");
  // The TX PCS asynchronous input 458 is driven from the core: as in the KDQ handler.
  expect_boundary_node(host, 6, host.onode(6, 481), true);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(6, 458, host.onode(6, 481))), kaldo_same4(0, 0));
  // The register output 386 and the clock output 22 are the KDQ handler's.
  EXPECT_TRUE(host.onode(6, 386)->is_reg());
  EXPECT_FALSE(host.onode(6, 22)->is_io_port());
}

TEST(PymHssi, AsynchronousInputDrivenByATransceiverAtomBuildsNothing) {
  // Input 458 from the TX PMA's observable output (a transceiver atom).
  const std::pair<const char*, const char*> edit{"  in 458 0 <- 1.3.0\n", "  in 458 0 <- 5.43.0\n"};
  KALDO_HOST kdq(kdq_with({edit}));
  ASSERT_EQ(kdq.build(), "");
  expect_boundary_node(kdq, 6, kdq.onode(6, 481), true);
  PYM_HOST host(pym_with({edit}));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(6, 481), nullptr);
  EXPECT_EQ(kaldo_records_of(host, 6), std::vector<std::string>{});
}

TEST(PymHssi, PciExpressAsynchronousInputDrivenByATransceiverAtomIsBuiltAsInKdq) {
  // Input 286 (IO node on 864) from the TX PCS clock output.
  PYM_HOST host(pym_with({{"  in 716 0 <- 6.22.0\n  out 680 0\n",
                           "  in 716 0 <- 6.22.0\n  in 286 0 <- 6.22.0\n  out 680 0\n  out 864 0\n"}}));
  ASSERT_EQ(host.build(), "");
  expect_boundary_node(host, 9, host.onode(9, 864), true);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(9, 286, host.onode(9, 864))), kaldo_same4(0, 0));
}

TEST(PymHssi, PlainOutputFeedingTheCoreIsAnIoNodeUnlessItsTypeIsListed) {
  struct CASE {
    const char* term;
    const char* reader;  // the TX PCS term's reader
    bool io_node;
  } cases[] = {
      {"956", "core", true},  // not listed, feeds the core
      {"3", "core", false},   // listed
      {"392", "core", false},
      {"956", "hip", false},  // feeds only a transceiver atom
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.reader);
    const std::string out = std::string("  out 481 0\n  out ") + c.term + " 0\n";
    const std::string term = std::string(c.term) + ".0";
    const std::string hip_input = "  in 716 0 <- 6.22.0\n  in 286 0 <- 6." + term + "\n  out 680 0\n  out 864 0\n";
    PYM_HOST host(std::string(c.reader) == "core"
                      ? pym_with({{"  out 481 0\n", out.c_str()}}) + core_reader(term)
                      : pym_with({{"  out 481 0\n", out.c_str()}, {"  in 716 0 <- 6.22.0\n  out 680 0\n", hip_input.c_str()}}));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.onode(6, std::stoi(c.term));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->is_io_port(), c.io_node);
    // The atom's records: those of input 458's node, and the output's own in the node form.
    EXPECT_EQ(kaldo_records_of(host, 6).size(), c.io_node ? 4u : 2u);
  }
}

TEST(PymHssi, InputLeftOutOfThePortMapGetsANamedObservableNodeWhenDrivenFromTheCore) {
  struct CASE {
    const char* line;
    bool node;
  } cases[] = {
      {"  in 700 3 <- 1.3.0 port P\n", true},
      {"  in 700 3 <- 5.43.0 port P\n", false},  // driven by a transceiver atom
      {"  in 455 0 <- 1.3.0 port P\n", false},   // listed
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string with = std::string("  in 458 0 <- 1.3.0\n") + c.line;
    PYM_HOST host(pym_with({{"  in 458 0 <- 1.3.0\n", with.c_str()}}));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* node = host.netlist().find_node_by_name("top|tx_pcs~OBSERVABLE_P_3");
    EXPECT_EQ(node != nullptr, c.node);
    if (node == nullptr) continue;
    EXPECT_TRUE(node->is_io_port());
    RBQ_EDGE* edge = host.edge_from(6, 700, node, 3);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(0, 0));
    // The node's two records in the edge form, after those of input 458's node.
    const std::string id = std::to_string(node->get_id());
    const std::vector<std::string> records = kaldo_records_of(host, 6);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2], "3 0 " + id + " 0 0");
    EXPECT_EQ(records[3], "4 0 " + id + " 0 0");
  }
}

TEST(PymHssi, UpdateOnlyFindsTheObservableNodeAgainAndAddsNoRecords) {
  PYM_HOST host(pym_with({{"  in 458 0 <- 1.3.0\n", "  in 458 0 <- 1.3.0\n  in 700 3 <- 1.3.0 port P\n"}}));
  ASSERT_EQ(host.build(), "");
  const std::vector<std::string> shape = host.shape();
  const size_t records = kaldo_records_of(host, 6).size();
  ASSERT_EQ(host.update(1), "");
  EXPECT_EQ(host.shape(), shape);
  EXPECT_EQ(kaldo_records_of(host, 6).size(), records);
  EXPECT_NE(host.netlist().find_node_by_name("top|tx_pcs~OBSERVABLE_P_3"), nullptr);
}
