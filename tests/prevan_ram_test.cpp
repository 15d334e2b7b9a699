// The Prevan RAM block through the exports, built from its physical-atom timing model: the
// data-out nodes, write-enable and input registers by operation mode, memory registers per data
// bit with their port's clock, byte enables over their byte's bits; and the device-data handler
// when the RAM liberty models are off.
#include <gtest/gtest.h>

#include <string>

#include "jov_cfg_ini/jov_cfg_ini.h"
#include "osk_test_support.h"

namespace {

// The five micro parameters (tco, tsu, th, tch, tcl) of a register term of atom 2.
std::string micro(const std::string& term) {
  std::string text;
  for (int id : {7, 8, 9, 15, 16}) text += "mdv micro 2 " + term + " " + std::to_string(id) + " = " + std::to_string(100 + id) + "\n";
  return text;
}

// A RAM (atom 2) of 4-bit ports A and B, combinational data outputs 41[0..3] and 42[0..3]
// each read by a load; `lines` add its mode, inputs and observable terms.
std::string ram(const std::string& lines) {
  std::string text = "include prevan_catalogue.fx\nfamily 30\natom 1 359 top|src\n  out 3 0\n"
                     "atom 2 350 top|ram\n  fact ram_data_width 0 4\n  fact ram_data_width 1 4\n" + lines;
  for (int i = 0; i < 4; ++i) text += "  out 41 " + std::to_string(i) + "\n  out 42 " + std::to_string(i) + "\n";
  for (int i = 0; i < 4; ++i) {
    for (int port : {41, 42}) {
      text += "atom " + std::to_string(100 + port * 10 + i) + " 337 top|sink" + std::to_string(port) + "_" +
              std::to_string(i) + "\n  in 12 0 <- 2." + std::to_string(port) + "." + std::to_string(i) + "\n";
    }
  }
  return text;
}

// Mode 29 (both ports written), every input driven: the write enables' registers (86 on term 117,
// 91 on 119) feed every data-out node of their port; each data bit gets a memory register
// (127/128) flagged as RAM, clocked by input 33 (port B by 34 with flag 44); byte enable 1 of
// port A (2-bit mask, 2 bits a byte) feeds data outputs 2 and 3 only.
TEST(PrevanRam, BothPortsWrittenWithMemoryRegistersAndByteEnables) {
  for (bool port_b_clock1 : {false, true}) {
    std::string lines = "  fact ram_flag 0 29 1\n  fact ram_byte_enable_width 0 2\n" +
                        std::string(port_b_clock1 ? "  fact ram_flag 1 44 1\n" : "") +
                        "  in 33 0 <- 1.3.0\n  in 34 0 <- 1.3.0\n  in 88 0 <- 1.3.0\n  in 100 0 <- 1.3.0\n"
                        "  in 171 1 <- 1.3.0\n  out 117 0\n  out 119 0\n  out 125 1\n";
    std::string model = micro("117.0") + micro("119.0") + micro("125.1");
    for (int i = 0; i < 4; ++i) {
      const std::string k = std::to_string(i);
      lines += "  in 81 " + k + " <- 1.3.0\n  in 93 " + k + " <- 1.3.0\n  out 121 " + k + "\n  out 122 " + k +
               "\n  out 127 " + k + "\n  out 128 " + k + "\n";
      model += micro("121." + k) + micro("122." + k) + micro("127." + k) + micro("128." + k);
    }
    ZEP_FAMILY_HOST host(ram(lines) + model);
    ASSERT_EQ(host.run_full(), "") << port_b_clock1;
    RBQ_NODE* we_a = host.onode(2, 117);
    RBQ_NODE* we_b = host.onode(2, 119);
    ASSERT_TRUE(we_a && we_a->is_reg() && we_b && we_b->is_reg());
    RBQ_NODE* be = host.onode(2, 125, 1);
    ASSERT_TRUE(be && be->is_reg());
    for (int i = 0; i < 4; ++i) {
      RBQ_NODE* out_a = host.onode(2, 41, i);
      RBQ_NODE* out_b = host.onode(2, 42, i);
      ASSERT_TRUE(out_a && out_b);
      EXPECT_TRUE(out_a->test_flag(0x20) && out_b->test_flag(0x20));
      EXPECT_EQ(host.edges(we_a, out_a).size(), 1u) << i;
      EXPECT_EQ(host.edges(we_b, out_b).size(), 1u) << i;
      EXPECT_EQ(host.edges(be, out_a).size(), i >= 2 ? 1u : 0u) << i;
      // Read during write: data bit i reaches data out i.
      EXPECT_EQ(host.edges(host.onode(2, 121, i), out_a).size(), 1u) << i;
      for (const auto& [memory, data, clock] :
           {std::tuple{127, 121, 33}, std::tuple{128, 122, port_b_clock1 ? 34 : 33}}) {
        RBQ_NODE* mem = host.onode(2, memory, i);
        ASSERT_TRUE(mem && mem->is_reg()) << memory;
        EXPECT_TRUE(mem->test_flag(0x20));
        EXPECT_EQ(mem->get_micro_delay(RBQ_TCO), 107);
        EXPECT_EQ(host.edges(host.onode(2, data, i), mem).size(), 1u) << memory;
        const std::vector<RBQ_EDGE*> clocks = host.edges_into(mem, DB_CLOCK);
        ASSERT_EQ(clocks.size(), 1u) << memory;
        EXPECT_EQ(clocks[0]->get_src_node_id(), host.inode(2, clock)->get_id()) << memory << port_b_clock1;
      }
    }
  }
}

TEST(PrevanRam, SinglePortModeRegistersOnlyTheAddress) {
  // Mode 1: no write enable, no data-in or byte-enable register; the address (107) has one and
  // feeds every port A data out.
  ZEP_FAMILY_HOST host(ram("  fact ram_flag 0 1 1\n  in 88 0 <- 1.3.0\n  in 81 0 <- 1.3.0\n  in 107 0 <- 1.3.0\n"
                           "  out 117 0\n  out 121 0\n  out 123 0\n") +
                       micro("123.0"));
  ASSERT_EQ(host.run_full(), "");
  EXPECT_EQ(host.onode(2, 117), nullptr);
  EXPECT_EQ(host.onode(2, 121), nullptr);
  RBQ_NODE* address = host.onode(2, 123);
  ASSERT_TRUE(address && address->is_reg());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(host.edges(address, host.onode(2, 41, i)).size(), 1u) << i;
}

TEST(PrevanRam, ByteEnableMaskMustDivideThePortWidth) {
  ZEP_FAMILY_HOST host(ram("  fact ram_flag 0 3 1\n  fact ram_byte_enable_width 0 3\n  in 171 0 <- 1.3.0\n  out 125 0\n") +
                       micro("125.0"));
  EXPECT_EQ(host.run_full(), "port_a_data_width % byte_enable_width == 0");
}

// With the RAM liberty models off (read at the first RAM visit) the device-data handler builds
// the block: the memory register takes the device's Tco (ptv 102 7) and needs no micro parameters.
TEST(PrevanRam, LibertyModelsOffUsesTheDeviceDataHandler) {
  cfg_set_value("use_ram_liberty_models", "off");
  ZEP_FAMILY_HOST host(ram("  fact ram_flag 0 3 1\n  in 81 0 <- 1.3.0\n  out 121 0\n  out 127 0\n"));
  EXPECT_EQ(host.run_full(), "");
  cfg_unset_value("use_ram_liberty_models");
  RBQ_NODE* mem = host.onode(2, 127);
  ASSERT_TRUE(mem && mem->is_reg());
  EXPECT_EQ(mem->get_micro_delay(RBQ_TCO), 4970);
}

}  // namespace
