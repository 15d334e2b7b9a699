// The TorvexV clock network through the exports: the clock control with the FMAX-cap register
// pair when an IO input buffer with a cap drives its clock (and without it otherwise), the pair
// found again in an update-only run, and the clock-output buffer's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"

namespace {

// Pad 1; an IO input buffer (atom 5, built from the timing manager's arc) on it; the clock control
// (atom 10) clocked by `driver`, its clock output read.
std::string clkctrl_design(const std::string& driver, const std::string& ibuf_lines) {
  return torvexv_design("atom 1 221 top|pad\n  out 116 0\natom 5 188 top|ibuf\n  in 10 0 <- 1.116.0\n  out 114 0\n" +
                        ibuf_lines + "tm bcm 5\ntm arc 5 in.10.0 out.114.0 f 1e-10 1e-10 1e-10 1e-10 2e-10 2e-10 "
                                     "2e-10 2e-10\natom 10 195 top|cc\n  in 69 0 <- " + driver +
                        "\n  out 22 0\natom 20 221 top|pin\n  bit 5\n  in 117 0 <- 10.22.0\n  out 116 0\n");
}

}  // namespace

TEST(TorvexVClocks, ClockControlFmaxCapPairFromItsInputBuffer) {
  struct CASE {
    const char* what;
    std::string driver;
    std::string ibuf_lines;
    bool capped;
  } cases[] = {
      {"input buffer with a cap", "5.114.0", "  tv 24 2500\n", true},
      {"input buffer without a cap", "5.114.0", "  tv 24 illegal\n", false},
      {"another driver", "1.116.0", "  tv 24 2500\n", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(clkctrl_design(c.driver, c.ibuf_lines));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* out = host.onode(10, 22);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 69, out)), kaldo_arc(4792));
    RBQ_NODE* ff0 = named_node(host, "top|cc~FMAX_CAP_FF0");
    RBQ_NODE* ff1 = named_node(host, "top|cc~FMAX_CAP_FF1");
    EXPECT_EQ(ff0 != nullptr, c.capped);
    EXPECT_EQ(ff1 != nullptr, c.capped);
    if (!c.capped) continue;
    RBQ_NODE* clock = host.inode(10, 69);
    for (RBQ_NODE* ff : {ff0, ff1}) {
      EXPECT_TRUE(ff->is_reg_or_latch());
      EXPECT_NE(ff->get_flags() & RBQ_NODE_FLAG_FMAX_CAP, 0u);
      EXPECT_EQ(ff->get_micro_delay(RBQ_TMIN_PERIOD), 2500);
      std::vector<RBQ_EDGE*> in = host.edges(clock, ff);
      ASSERT_EQ(in.size(), 1u);
      EXPECT_EQ(in[0]->get_edge_type(), DB_CLOCK);
    }
    EXPECT_EQ(ff1->get_micro_delay(RBQ_TH), -2500);
    std::vector<RBQ_EDGE*> between = host.edges(ff0, ff1);
    ASSERT_EQ(between.size(), 1u);
    EXPECT_EQ(kaldo_cell_values(between[0]), kaldo_same4(0, 0));
    // An update-only run finds the pair by name: the same nodes and edges.
    const std::vector<std::string> before = host.shape();
    const uint32_t nodes = host.netlist().node_table_size();
    const uint32_t edges = host.netlist().edge_table_size();
    ASSERT_EQ(host.update(2), "");
    EXPECT_EQ(host.netlist().node_table_size(), nodes);
    EXPECT_EQ(host.netlist().edge_table_size(), edges);
    EXPECT_EQ(host.shape(), before);
    EXPECT_EQ(ff1->get_micro_delay(RBQ_TH), -2500);
  }
}

TEST(TorvexVClocks, ClockOutputBufferEdges) {
  TORVEXV_HOST host(torvexv_design(
      "atom 1 221 top|a\n  out 116 0\natom 2 221 top|b\n  out 116 0\n"
      "atom 10 196 top|co\n  in 69 0 <- 1.116.0\n  in 69 1 <- 2.116.0\n  in 69 3 <- 1.116.0\n"
      "  in 272 0 <- 2.116.0\n  in 272 1\n  out 22 0\natom 20 221 top|pin\n  bit 5\n  in 117 0 <- 10.22.0\n"
      "  out 116 0\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* out = host.onode(10, 22);
  ASSERT_NE(out, nullptr);
  // One edge per used clock index (0, 1 and 3) and per used clock select (0; 272.1 has no source).
  EXPECT_EQ(host.edge_types_into(out), (std::vector<int32_t>{69, 69, 69, 272}));
  for (int index : {0, 1, 3}) EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 69, out, index)), kaldo_arc(4801));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 272, out)), kaldo_arc(4802));
  // A visited term used otherwise.
  TORVEXV_HOST other(torvexv_design("atom 10 196 top|co\n  out 23 0\n"
                                    "atom 20 221 top|pin\n  bit 5\n  in 117 0 <- 10.23.0\n  out 116 0\n"));
  EXPECT_EQ(other.build(), "otype == DB_CLOCK_OUT");
}
