// The PYM LUT RAM (HRAM, atom type 40) from the device database: its port-B read nodes, virtual
// register, enable register and input registers with their edges, by register configuration and
// feed-through mode, and its failures. Values are the catalogue's (row n: maximum 10000 + n,
// minimum n; register timing values 30000 + 100 * buried type + id).
#include <gtest/gtest.h>

#include <sstream>

#include "pym_test_support.h"

namespace {

// The HRAM (atom 10) of width 4: write data 81[0..3], inputs 107, 108 and 171, both clocks and
// the read-register enable connected; its observable terms there; bit 3 of the read data read.
std::string hram(const std::string& lines, int width = 4) {
  std::ostringstream d;
  d << k_pym_sources << "atom 10 40 top|hram\n  p uint 38 " << width << '\n' << lines;
  for (int i = 0; i < 4; ++i) d << "  in 81 " << i << " <- 1.3.0\n";
  d << "  in 107 0 <- 1.9.0\n  in 108 0 <- 1.9.0\n  in 171 0 <- 1.9.0\n  in 33 0 <- 1.3.0\n  in 34 0 <- 1.3.0\n"
       "  in 40 0 <- 1.9.0\n";
  for (int i = 0; i < 4; ++i) d << "  out 42 " << i << '\n';
  d << "  out 943 0\n  out 879 0\n";
  for (int i = 0; i < 4; ++i) d << "  out 121 " << i << '\n';
  d << "  out 123 0\n  out 125 0\n  out 124 0\n" << pym_reader(20, "10.42.3");
  return pym_design(d.str());
}

}  // namespace

TEST(PymHram, RegisteredReadDataWithTheVirtualRegisterAndTheInputRegisters) {
  PYM_HOST host(hram("  p bits 0 87:9\n  p enum 29 0\n"));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* cells = host.onode(10, 943);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->get_flags(), RBQ_NODE_FLAG_REGISTER | 0x20u | 0x10u);
  kaldo_expect_micro_delays(cells, 145);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, cells)), kaldo_arc(7807));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The read register of bit i: clock 34, enable 40, no clear; the memory cells and input 108
    // (not registered: bit 11 clear) feed it.
    RBQ_NODE* read = host.onode(10, 42, i);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get_flags(), RBQ_NODE_FLAG_REGISTER | 0x20u);
    kaldo_expect_micro_delays(read, 95);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 34, read)), kaldo_arc(7801));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 40, read)), kaldo_arc(7802));
    EXPECT_EQ(kaldo_cell_values(one_edge(host, cells, read)), kaldo_arc(7805));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 108, read)), kaldo_arc(7825));
    EXPECT_EQ(host.edge_ids_into(read).size(), 4u);
    // The write-data register of 81[i] on 121[i], into the memory cells.
    RBQ_NODE* write = host.onode(10, 121, i);
    kaldo_expect_micro_delays(write, 87);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 81, write, i)), kaldo_arc(7810));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, write)), kaldo_arc(7811));
    EXPECT_EQ(kaldo_cell_values(one_edge(host, write, cells)), kaldo_arc(7813));
  }
  // No enable register without input 39; the 107 and 171 registers; no register for 108.
  EXPECT_EQ(host.onode(10, 879), nullptr);
  kaldo_expect_micro_delays(host.onode(10, 123), 88);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 107, host.onode(10, 123))), kaldo_arc(7814));
  kaldo_expect_micro_delays(host.onode(10, 125), 89);
  EXPECT_EQ(host.onode(10, 124), nullptr);
  // The reader of bit 3 reads bit 3.
  EXPECT_EQ(host.edges(host.onode(10, 42, 3), host.inode(20, 9)).size(), 1u);
  EXPECT_TRUE(host.edges(host.onode(10, 42, 0), host.inode(20, 9)).empty());
}

TEST(PymHram, CombinationalReadDataByFeedThroughModeAndTheRegisteredInput108) {
  struct CASE {
    const char* lines;
    bool from_cells;
    bool register_108;
  } cases[] = {{"  p enum 29 1\n", true, false},
               {"  p enum 29 2\n", false, false},
               {"  p enum 29 0\n  p bits 0 87:11\n", true, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lines);
    PYM_HOST host(hram(c.lines));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* cells = host.onode(10, 943);
    RBQ_NODE* reg_108 = host.onode(10, 124);
    EXPECT_EQ(reg_108 != nullptr, c.register_108);
    for (int i = 0; i < 4; ++i) {
      RBQ_NODE* read = host.onode(10, 42, i);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->get_node_type(), RBQ_COMB_NODE);
      EXPECT_EQ(host.edges(cells, read).size(), c.from_cells ? 1u : 0u);
      if (c.from_cells) {
        EXPECT_EQ(kaldo_cell_values(host.edges(cells, read)[0]), kaldo_arc(7806));
      }
      if (c.register_108) {
        EXPECT_EQ(kaldo_cell_values(one_edge(host, reg_108, read)), kaldo_arc(7824));
        EXPECT_EQ(host.edge_from(10, 108, read), nullptr);
      } else {
        EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 108, read)), kaldo_arc(7826));
      }
    }
  }
}

TEST(PymHram, WithoutVirtualRegisterTheWriteSideIsNotModelled) {
  PYM_HOST host(hram("  p bits 0 87:1\n  p enum 29 0\n  in 39 0 <- 1.9.0\n"));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.onode(10, 943), nullptr);
  EXPECT_EQ(host.onode(10, 879), nullptr);
  EXPECT_EQ(host.onode(10, 121, 0), nullptr);
  EXPECT_EQ(host.onode(10, 123), nullptr);
  EXPECT_NE(host.onode(10, 125), nullptr);
}

TEST(PymHram, EnableRegisterAndNamedRegistersForMissingTerms) {
  // Without its observable term the 107 register is named and has no clock; the enable
  // register's term is there.
  std::string d = hram("  p enum 29 0\n  in 39 0 <- 1.9.0\n");
  d.erase(d.find("  out 123 0\n"), std::string("  out 123 0\n").size());
  PYM_HOST host(d);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* enable = host.onode(10, 879);
  kaldo_expect_micro_delays(enable, 160);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 39, enable)), kaldo_arc(7808));
  EXPECT_EQ(kaldo_cell_values(host.edge_from(10, 33, enable)), kaldo_arc(7809));
  EXPECT_EQ(host.debug_lines_with("Warning: NULL oterm for observable input DFF").size(), 1u);
  RBQ_NODE* named = nullptr;
  for (uint32_t id = 0; id < host.netlist().node_table_size(); ++id) {
    RBQ_NODE* n = host.netlist().get_node_by_id(id);
    if (n && std::string(n->get_string_name()).find("~") != std::string::npos && n->get_oterm() == nullptr) named = n;
  }
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(host.edge_types_into(named), std::vector<int32_t>{107});
}

TEST(PymHram, Failures) {
  struct CASE {
    const char* what;
    std::string design;
    const char* error;
  } cases[] = {
      {"width 0", hram("", 0), "port_a_data_width >= 1"},
      {"width 21", hram("", 21), "port_a_data_width <= 20"},
      {"an unsupported input", hram("  in 365 0 <- 1.9.0\n"), "Unsupported lutram input type"},
      {"registered read data without a clock",
       pym_design(std::string(k_pym_sources) + "atom 10 40 top|hram\n  p uint 38 1\n  p bits 0 87:9\n  out 42 0\n" +
                  pym_reader(20, "10.42.0")),
       nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PYM_HOST host(c.design);
    const std::string error = host.build();
    if (c.error) {
      EXPECT_EQ(error, c.error);
    } else {
      // Bit 9 gives the read registers DB_CLOCK1, connected or not.
      EXPECT_EQ(error, "");
    }
  }
  PYM_HOST host(hram("  in 365 0 <- 1.9.0\n"));
  host.build();
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported lutram input type").size(), 1u);
}
