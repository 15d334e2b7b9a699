// The QuendoV IO-side blocks of the TorvexV generation, each case run on a TorvexV and a QuendoV
// design of the same atoms: the in/out register block's fixed pair of output registers (0 and 1
// for QuendoV, 2 and 3 for TorvexV) and the pair its parameter adds, and the output alignment, the
// clock delay chain of type 210 and the block of type 216, which build the same in both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quendov_test_support.h"
#include "torvexv_test_support.h"

namespace {

std::string design_of(bool quendov, const std::string& atoms) {
  return quendov ? quendov_design(std::string(QUENDOV_SOURCE) + atoms)
                 : torvexv_design(std::string(TORVEXV_SOURCE) + atoms);
}

// The in/out register block (atom 2) with its four data outputs, the ones in `read` read by pins.
std::string in_out_block(bool both_pairs, const std::vector<int>& read) {
  std::string d = "atom 2 217 top|io\n" + torvexv_inputs({3204, 3200, 19, 32, 44}) +
                  (both_pairs ? "  p bool 484 1\n" : "") +
                  "  out 3 0\n  out 3 1\n  out 3 2\n  out 3 3\n  out 4560 0\n  out 4561 0\n  out 4562 0\n"
                  "  out 4563 0\n  out 4564 0\n  out 4565 0\n";
  for (int k : read) d += torvexv_pin(static_cast<uint32_t>(10 + k), "2.3." + std::to_string(k));
  return d;
}

}  // namespace

TEST(QuendoVIoBlocks, InOutRegisterBlockFixedPairByFamily) {
  const struct {
    const char* what;
    bool both_pairs;
    std::vector<int> read;
    std::vector<int> quendov_regs, torvexv_regs;  // the data outputs that become registers
  } cases[] = {
      {"four outputs, parameter off", false, {0, 1, 2, 3}, {0, 1}, {2, 3}},
      {"four outputs, parameter on", true, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}},
      // The fixed pair's first output unconnected: the block builds nothing at all; otherwise every
      // output term the block has gets its register, read or not.
      {"QuendoV's first output unconnected", true, {1, 2, 3}, {}, {0, 1, 2, 3}},
      {"TorvexV's first output unconnected", true, {0, 1, 3}, {0, 1, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    for (const bool quendov : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (quendov ? " QuendoV" : " TorvexV"));
      KALDO_HOST host(design_of(quendov, in_out_block(c.both_pairs, c.read)));
      ASSERT_EQ(host.build(), "");
      const std::vector<int>& regs = quendov ? c.quendov_regs : c.torvexv_regs;
      for (int k = 0; k < 4; ++k) {
        RBQ_NODE* node = host.onode(2, 3, k);
        const bool reg = std::find(regs.begin(), regs.end(), k) != regs.end();
        EXPECT_EQ(node != nullptr && node->is_reg(), reg) << k;
        if (reg) {
          kaldo_expect_micro_delays(node, 21);
          EXPECT_EQ(host.edge_types_into(node), std::vector<int32_t>{7}) << k;
          EXPECT_NE(host.edge_from(2, 3204, node), nullptr) << k;
        }
      }
      // The input registers come with the output registers, or not at all.
      for (int32_t observable : {4560, 4561, 4562, 4563, 4564, 4565}) {
        EXPECT_EQ(host.onode(2, observable) != nullptr, !regs.empty()) << observable;
      }
      if (!regs.empty()) {
        EXPECT_EQ(host.edge_types_into(host.onode(2, 4560)), (std::vector<int32_t>{7, 19}));
        EXPECT_NE(host.edge_from(2, 3200, host.onode(2, 4565)), nullptr);
        EXPECT_NE(host.edge_from(2, 44, host.onode(2, 4564)), nullptr);
        EXPECT_NE(host.edge_from(2, 3204, host.onode(2, 4564)), nullptr);
      }
    }
  }
}

TEST(QuendoVIoBlocks, BlocksThatBuildAsInTheTorvexVClass) {
  const struct {
    const char* what;
    std::string atoms;
  } cases[] = {
      // 485 on: R1 (4566, 149) takes input 44 and drives nothing; 4559 through R2 and R3.
      {"block 216 registered",
       "atom 2 216 top|b216\n" + torvexv_inputs({44, 3204, 3209}) +
           "  p bool 485 1\n  out 4559 0\n  out 4557 0\n  out 4566 0\n  out 4567 0\n  out 4568 0\n  out 4569 0\n"
           "  out 4570 0\n  out 4571 0\n" +
           torvexv_pin(3, "2.4559.0") + torvexv_pin(4, "2.4557.0")},
      {"block 216 direct",
       "atom 2 216 top|b216\n" + torvexv_inputs({44, 3204, 3209}) + "  out 4559 0\n" + torvexv_pin(3, "2.4559.0")},
      {"clock delay chain 210", "atom 2 210 top|cdc\n" + torvexv_inputs({3079}) + "  out 384 0\n" +
                                    torvexv_pin(3, "2.384.0")},
      {"output alignment", "atom 2 215 top|oa\n" + torvexv_inputs({7, 6, 19}) +
                               "  p enum 87 1\n  p enum 174 2\n  p enum 88 2\n"
                               "  out 3 0\n  out 524 0\n  out 527 0\n  out 4280 0\n  out 568 0\n" +
                               torvexv_pin(3, "2.3.0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One design installed at a time.
    std::vector<std::string> shapes[2];
    for (const bool quendov : {true, false}) {
      KALDO_HOST host(design_of(quendov, c.atoms));
      ASSERT_EQ(host.build(), "");
      EXPECT_GT(host.netlist().num_edges(), 1u);
      shapes[quendov ? 0 : 1] = host.shape();
    }
    EXPECT_EQ(shapes[0], shapes[1]);
  }
  // The 216 rows by hand: R1 has the edge from 44 and no fanout; 4559 is fed from R2 and R3.
  KALDO_HOST host(design_of(true, cases[0].atoms));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* first = host.onode(2, 4559);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(host.edge_from(2, 44, host.onode(2, 4566)), nullptr);
  EXPECT_EQ(host.onode(2, 4566)->fanout_edges_size(), 0u);
  EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(2, 4567), first).at(0)), kaldo_arc(3705));
  EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(2, 4568), first).at(0)), kaldo_arc(3706));
  EXPECT_EQ(first->fanin_edges_size(), 2u);
  // 210 through another output is refused.
  KALDO_HOST other(design_of(true, "atom 2 210 top|cdc\n  out 384 0\n  out 9 0\n" + torvexv_pin(3, "2.9.0")));
  EXPECT_EQ(other.build(), "Unsupported oterm");
}
