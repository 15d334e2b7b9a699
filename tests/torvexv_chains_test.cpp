// The generation-five blocks with one arc, through the exports: the delay chain and the three
// clock-delay chains (one of them the TorvexV class's own), the clock-delay block whose clock
// outputs all stand for its first, and the clock output with fixed jitter for the atom families
// that have it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

const std::string k_pads = "atom 1 221 top|clk\n  out 116 0\natom 2 221 top|d\n  out 116 0\n";

std::string pin(uint32_t id, const std::string& source) {
  return "atom " + std::to_string(id) + " 221 top|pin" + std::to_string(id) + "\n  bit 5\n  in 117 0 <- " + source +
         "\n  out 116 0\n";
}

size_t jitter_records(TORVEXV_HOST& host, const RBQ_NODE* node) {
  RBQ_JITTER_INFO_MANAGER* jitter = host.netlist().get_jitter_info_manager();
  size_t n = 0;
  for (auto it = jitter->get_lower_bound_jitter_for_node(node); it != jitter->get_upper_bound_jitter_for_node(node); ++it) ++n;
  return n;
}

}  // namespace

TEST(TorvexVChains, SingleArcBlocks) {
  struct CASE {
    int32_t type, input, output, arc;
  } cases[] = {{204, 19, 3, 501}, {214, 3079, 384, 601}, {203, 3079, 384, 701}, {210, 3079, 384, 801}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string t = std::to_string(c.type), o = std::to_string(c.output);
    const std::string block = "atom 10 " + t + " top|blk\n  in " + std::to_string(c.input) + " 0 <- 2.116.0\n  out " + o +
                              " 0\n  out 9 0\n";
    {
      TORVEXV_HOST host(torvexv_design(k_pads + block + pin(20, "10." + o + ".0")));
      ASSERT_EQ(host.build(), "");
      RBQ_NODE* node = host.onode(10, c.output);
      ASSERT_NE(node, nullptr);
      EXPECT_FALSE(node->is_reg_or_latch());
      EXPECT_EQ(host.edge_types_into(node), std::vector<int32_t>{c.input});
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, c.input, node)), kaldo_arc(c.arc));
      EXPECT_EQ(host.onode(10, 9), nullptr);
    }
    // Reached through an output it is not used as.
    TORVEXV_HOST host(torvexv_design(k_pads + block + pin(20, "10.9.0")));
    EXPECT_EQ(host.build(), "Unsupported oterm");
  }
}

TEST(TorvexVChains, ClockDelayBlockOutputsStandForTheFirstClockOutput) {
  // The walk visits the block through its connected outputs in term order.
  const std::string block = "atom 10 213 top|cdb\n  in 7 0 <- 1.116.0\n  out 384 0\n  out 384 1\n  out 549 0\n  out 9 0\n";
  const std::string start_first =
      "atom 10 213 top|cdb\n  in 7 0 <- 1.116.0\n  out 549 0\n  out 384 0\n  out 384 1\n";
  struct CASE {
    const char* what;
    std::string atoms;
    bool second_clock_out_read;
  } cases[] = {
      {"first clock output and start point", block + pin(20, "10.384.0") + pin(21, "10.549.0"), false},
      {"second clock output only", block + pin(20, "10.384.1"), true},
      {"both clock outputs", block + pin(20, "10.384.0") + pin(21, "10.384.1"), true},
      {"start point, then the second clock output", start_first + pin(20, "10.549.0") + pin(21, "10.384.1"), true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(torvexv_design(k_pads + c.atoms));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* clock_out = host.onode(10, 384, 0);
    ASSERT_NE(clock_out, nullptr);
    EXPECT_EQ(host.edge_types_into(clock_out), std::vector<int32_t>{7});
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 7, clock_out)), kaldo_arc(901));
    // The second clock output gets no node: its load's edge goes, with the warning.
    EXPECT_EQ(host.onode(10, 384, 1), nullptr);
    EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_384[1]").size(),
              c.second_clock_out_read ? 1u : 0u);
    // A start point: no edge in.
    if (RBQ_NODE* start = host.onode(10, 549)) {
      EXPECT_EQ(start->fanin_edges_size(), 0u);
    }
  }
  // Reached through an output of another type, or with one connected.
  TORVEXV_HOST other(torvexv_design(k_pads + block + pin(20, "10.9.0")));
  EXPECT_EQ(other.build(), "Unsupported oterm type");
  TORVEXV_HOST mixed(torvexv_design(k_pads + block + pin(20, "10.384.0") + pin(21, "10.9.0")));
  EXPECT_EQ(mixed.build(), "Unsupported type");
}

TEST(TorvexVChains, JitteredClockOutputEdgesAndJitterByAtomFamily) {
  struct CASE {
    const char* what;
    const char* atom_family;  // the atom's device-family line, or ""
    size_t records;           // per clock output
  } cases[] = {{"atom family 48", "", 0}, {"atom family 8", "  devfam 8\n", 2}, {"atom family 17", "  devfam 17\n", 2}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(torvexv_design(k_pads + "atom 10 218 top|jco\n" + c.atom_family +
                                     "  in 69 0 <- 1.116.0\n  in 69 1 <- 2.116.0\n  out 22 0\n  out 22 1\n  out 9 0\n" +
                                     pin(20, "10.22.0") + pin(21, "10.22.1") + pin(22, "10.9.0")));
    ASSERT_EQ(host.build(), "");
    for (int k = 0; k < 2; ++k) {
      RBQ_NODE* out = host.onode(10, 22, k);
      ASSERT_NE(out, nullptr) << k;
      EXPECT_EQ(host.edge_types_into(out), std::vector<int32_t>{69}) << k;
      EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 69, out, k)), kaldo_same4(0, 0)) << k;
      EXPECT_EQ(host.edges(host.inode(10, 69, 1 - k), out).size(), 0u) << k;
      ASSERT_EQ(jitter_records(host, out), c.records) << k;
      if (c.records == 0) continue;
      RBQ_JITTER_INFO_MANAGER* jitter = host.netlist().get_jitter_info_manager();
      auto it = jitter->get_lower_bound_jitter_for_node(out);
      EXPECT_EQ((std::vector<int32_t>{it->second.name, it->second.type, it->second.upper, it->second.lower}),
                (std::vector<int32_t>{12, 0, 20, -20}));
      ++it;
      EXPECT_EQ((std::vector<int32_t>{it->second.name, it->second.type, it->second.upper, it->second.lower}),
                (std::vector<int32_t>{4, 3, 15, -15}));
    }
    // The other output gets nothing: its load's edge goes.
    EXPECT_EQ(host.onode(10, 9), nullptr);
    EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_9[0]").size(), 1u);
    // The update-only modes add no jitter.
    for (const uint32_t mode : {2u, 3u}) {
      ASSERT_EQ(host.update(mode), "");
      EXPECT_EQ(host.netlist().get_jitter_info_manager()->size(), 2 * c.records);
    }
  }
}
