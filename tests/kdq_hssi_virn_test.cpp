// The Virn class's transceiver PCS and PCI Express hard-IP atoms, built end to end by the
// transceiver handlers written with the KDQ family, with the Virn class's own TX PCS input map.
#include <gtest/gtest.h>

#include "kdq_test_support.h"

namespace {

// A Virn design (family 14): a block (296) whose output 548 drives the data inputs, a TX PCS
// (146), an RX PCS (144) and a PCI Express hard IP (167) fed by the TX PCS clock output, and
// readers (285, 287) of the observed outputs.
std::string virn_reader(uint32_t id, const std::string& source) {
  const std::string a = std::to_string(id);
  return "atom " + a + " 285 top|obuf" + a + "\n  in 9 0 <- " + source + "\n  out 114 0\n" + "atom " +
         std::to_string(id + 1) + " 287 top|pad" + a + "\n  bit 5\n  in 117 0 <- " + a +
         ".114.0\n  out 116 0\n  p enum 17 0\n";
}

const char* const k_virn_channel =
    "include virn_catalogue.fx\nfamily 14\nnew_vke 1\n"
    "atomtype 144 in 27 494 out 3 851 bur 112 126\n  dep 27 3 1\n  dep 494 851 1\n"
    "  ptv 122 7 42207\n  ptv 122 8 42208\n  ptv 122 9 42209\n  ptv 122 15 42215\n  ptv 122 16 42216\n  ptv 122 24 42224\n"
    "atomtype 167 in 716 out 680\n  dep 716 680 1\n"
    "atom 1 296 top|src\n  out 548 0\n"
    "atom 2 146 top|tx_pcs\n  in 19 0 <- 1.548.0\n  in 880 0 <- 1.548.0\n  out 43 0\n  out 4142 0\n  dep 19 0 43 0 1\n"
    "  p enum 50 0\n  p bool 375 0\n  p enum 49 0\n  p bool 57 0\n  p enum 63 0\n"
    "  ptv 28 7 32807\n  ptv 28 8 32808\n  ptv 28 9 32809\n  ptv 28 15 32815\n  ptv 28 16 32816\n  ptv 28 24 32824\n"
    "atom 3 144 top|rx_pcs\n  in 27 0 <- 1.548.0\n  in 494 0 <- 1.548.0\n  out 3 0\n  out 851 0\n"
    "  p enum 60 0\n  p bool 375 0\n  p enum 59 0\n  p bool 57 0\n  p enum 63 0\n"
    "atom 4 167 top|hip\n  in 716 0 <- 1.548.0\n  out 680 0\n"
    "  p enum 100 0\n  p bool 356 0\n  p bool 339 0\n  p uint 255 4\n  p bool 340 0\n";

}  // namespace

TEST(KdqHssiVirn, VirnForwardersReachTheTransceiverHandlers) {
  KALDO_HOST host(k_virn_channel + virn_reader(10, "3.3.0") + virn_reader(12, "4.680.0") + virn_reader(14, "2.43.0"));
  ASSERT_EQ(host.build(), "");
  // TX PCS: input 880 is listed only by the Virn class's input map (asynchronous, result 4142):
  // an IO node with the records of the edge form. Output 43, read by a buffer, has its node from
  // the output pass; input 19 finds it there and adds its data edge.
  RBQ_NODE* async = host.onode(2, 4142);
  ASSERT_NE(async, nullptr);
  EXPECT_TRUE(async->is_io_port());
  const std::string id = std::to_string(async->get_id());
  EXPECT_EQ(kaldo_records_of(host, 2), (std::vector<std::string>{"3 0 " + id + " 0 0", "4 0 " + id + " 0 0"}));
  RBQ_NODE* observed = host.onode(2, 43);
  ASSERT_NE(observed, nullptr);
  EXPECT_EQ(host.edges(host.inode(2, 19), observed).size(), 1u);
  // RX PCS: output 3 a register, input 494 the block boundary (IO node with flag bit 1).
  ASSERT_NE(host.onode(3, 3), nullptr);
  EXPECT_TRUE(host.onode(3, 3)->is_reg());
  ASSERT_NE(host.onode(3, 851), nullptr);
  EXPECT_EQ(host.onode(3, 851)->get_flags() & 0x2u, 0x2u);
  // The hard IP's core clock output: the record linked on its core clock pin (divider 4) and the
  // forwarded one on 680 (multiply 1 without half rate).
  const RBQ_PLL_CLOCK_INFO* linked = kaldo_clock_info(host, host.inode(4, 716));
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->multiply_period_by, 4);
  EXPECT_EQ(linked->get_source_oterm(), host.oterm(1, 548));
  const RBQ_PLL_CLOCK_INFO* forwarded = kaldo_clock_info(host, host.onode(4, 680));
  ASSERT_NE(forwarded, nullptr);
  EXPECT_EQ(forwarded->multiply_period_by, 1);
  EXPECT_EQ(forwarded->clock_flag, 1);
}
