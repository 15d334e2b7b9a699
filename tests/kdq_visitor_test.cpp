// The KDQ visitor: the factory's class for families 7 and 50, the routing of every atom type it
// forwards (the table of the description, checked through the dispatcher), the types it refuses,
// and the KDQ LUT RAM and RAM block.
#include <gtest/gtest.h>

#include <map>

#include "kdq_test_support.h"

namespace {

// The handlers of the routing, each recording its name instead of building.
class RECORDING_KDQ_VISITOR : public ZEP_KDQ_VISITOR {
 public:
  using ZEP_KDQ_VISITOR::ZEP_KDQ_VISITOR;
  std::vector<std::string> calls;
#define RECORD(handler) \
  void handler(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) override { calls.push_back(#handler); }
  RECORD(build_kaldo_lcell_comb) RECORD(build_kaldo_ff) RECORD(build_kaldo_jtag) RECORD(build_kaldo_crcblock)
  RECORD(build_kaldo_rublock) RECORD(build_kaldo_tsdblock) RECORD(build_kaldo_biasgen)
  RECORD(build_kaldo_register_block) RECORD(build_kaldo_pass_through_block) RECORD(build_kaldo_fixed_delay_block)
  RECORD(build_kaldo_dffin_block) RECORD(build_kaldo_clkbuf) RECORD(build_kaldo_clock_out_block)
  RECORD(build_kaldo_io_ibuf) RECORD(build_kaldo_io_obuf) RECORD(build_kaldo_pseudo_diff_buffer)
  RECORD(build_kaldo_io_pad) RECORD(build_kaldo_ddio_in) RECORD(build_kaldo_ddio_out) RECORD(build_kaldo_ddio_oe)
  RECORD(build_kaldo_mac_out) RECORD(build_kaldo_mac_mult) RECORD(build_kaldo_lvds_rx) RECORD(build_kaldo_lvds_tx)
  RECORD(build_kaldo_dll) RECORD(build_kaldo_dqs_delay_chain) RECORD(build_kaldo_dqs_enable)
  RECORD(build_kaldo_dqs_enable_ctrl) RECORD(build_kaldo_delay_chain) RECORD(build_kaldo_clock_delay_block)
  RECORD(build_kaldo_output_phase_alignment) RECORD(build_kaldo_input_phase_alignment)
  RECORD(build_kaldo_io_output_registers) RECORD(build_kaldo_dqs_config) RECORD(build_kaldo_io_config)
  RECORD(build_kdq_ram_block) RECORD(build_kdq_lutram) RECORD(build_kdq_pll) RECORD(build_hssi_calibration_block)
  RECORD(build_hssi_clock_divider) RECORD(build_hssi_cmu) RECORD(build_hssi_pcie_hip) RECORD(build_hssi_pll)
  RECORD(build_hssi_refclk_divider) RECORD(build_hssi_rx_pcs) RECORD(build_hssi_rx_pma) RECORD(build_hssi_tx_pcs)
  RECORD(build_hssi_tx_pma)
#undef RECORD
};

// The routing as the description's table gives it: atom type -> handler.
const std::map<int32_t, std::string> k_routing = {
    {27, "build_kaldo_clkbuf"}, {28, "build_kaldo_clock_out_block"}, {29, "build_kaldo_ddio_in"},
    {30, "build_kaldo_ddio_oe"}, {31, "build_kaldo_ddio_out"}, {32, "build_kdq_ram_block"},
    {34, "build_kaldo_io_ibuf"}, {35, "build_kaldo_io_obuf"}, {36, "build_kaldo_io_pad"}, {37, "build_kaldo_jtag"},
    {41, "build_kaldo_lvds_rx"}, {42, "build_kaldo_lvds_tx"}, {43, "build_kaldo_mac_mult"},
    {44, "build_kaldo_mac_out"}, {106, "build_kdq_pll"}, {107, "build_kaldo_pseudo_diff_buffer"},
    {108, "build_kaldo_fixed_delay_block"}, {109, "build_kaldo_register_block"},
    {110, "build_kaldo_pass_through_block"}, {111, "build_kaldo_tsdblock"}, {152, "build_kaldo_lcell_comb"},
    {153, "build_kaldo_ff"}, {154, "build_kaldo_jtag"}, {155, "build_kaldo_crcblock"}, {156, "build_kaldo_rublock"},
    {157, "build_kaldo_fixed_delay_block"}, {158, "build_kaldo_tsdblock"}, {159, "build_kaldo_clkbuf"},
    {160, "build_kaldo_clock_out_block"}, {161, "build_kaldo_ddio_out"}, {162, "build_kaldo_ddio_in"},
    {163, "build_kaldo_ddio_oe"}, {164, "build_hssi_calibration_block"}, {165, "build_hssi_clock_divider"},
    {166, "build_hssi_cmu"}, {167, "build_hssi_pcie_hip"}, {168, "build_hssi_pll"},
    {169, "build_hssi_refclk_divider"}, {170, "build_hssi_rx_pcs"}, {171, "build_hssi_rx_pma"},
    {172, "build_hssi_tx_pcs"}, {173, "build_hssi_tx_pma"}, {174, "build_kaldo_io_ibuf"},
    {175, "build_kaldo_io_obuf"}, {176, "build_kaldo_pseudo_diff_buffer"}, {177, "build_kaldo_io_pad"},
    {178, "build_kaldo_lvds_rx"}, {179, "build_kaldo_lvds_tx"}, {180, "build_kaldo_mac_mult"},
    {181, "build_kaldo_mac_out"}, {182, "build_kaldo_register_block"}, {183, "build_kaldo_pass_through_block"},
    {184, "build_kdq_pll"}, {185, "build_kdq_ram_block"}, {186, "build_kdq_lutram"}, {244, "build_kaldo_biasgen"},
    {268, "build_kaldo_dll"}, {269, "build_kaldo_dffin_block"}, {270, "build_kaldo_dqs_delay_chain"},
    {271, "build_kaldo_dqs_enable"}, {272, "build_kaldo_dqs_enable_ctrl"}, {273, "build_kaldo_delay_chain"},
    {274, "build_kaldo_clock_delay_block"}, {275, "build_kaldo_output_phase_alignment"},
    {276, "build_kaldo_input_phase_alignment"}, {277, "build_kaldo_io_output_registers"},
    {278, "build_kaldo_io_config"}, {279, "build_kaldo_dqs_config"},
};

// One atom of each type, each with one output term.
std::string one_atom_of_each(const std::vector<int32_t>& types, uint32_t family = 7) {
  std::string d;
  for (int32_t t : types) {
    const std::string n = std::to_string(t);
    d += "atomtype " + n + "\natom " + n + " " + n + " top|a" + n + "\n  out 3 0\n";
  }
  return "family " + std::to_string(family) + "\nnew_vke 1\n" + d;
}

}  // namespace

TEST(KdqVisitor, FactoryMakesTheKdqClassForFamilies7And50) {
  for (uint32_t family : {7u, 50u}) {
    KALDO_HOST host(kdq_design("atom 1 183 top|src\n  out 3 0\n", family));
    GNR_ATOM_LUTMASK_CACHE::clear_call_log();
    EXPECT_EQ(host.with_visitor([](ZEP_RECURSIVE_VISITOR& v) {
      EXPECT_NE(dynamic_cast<ZEP_KDQ_VISITOR*>(&v), nullptr);
    }), "") << family;
    ASSERT_FALSE(GNR_ATOM_LUTMASK_CACHE::call_log().empty()) << family;
  }
}

TEST(KdqVisitor, RoutingListHasTheSixtyEightForwardersOfTheTable) {
  EXPECT_EQ(zep_kdq_forwarder_count(), 68u);
  EXPECT_EQ(k_routing.size(), 68u);
  EXPECT_EQ(zep_kdq_handler_slot_of_atom_type(27), static_cast<uint32_t>(ZEP_OP_build_kaldo_clkbuf));
  EXPECT_EQ(zep_kdq_handler_slot_of_atom_type(279), static_cast<uint32_t>(ZEP_OP_build_kaldo_dqs_config));
  for (uint32_t refused : {45u, 33u, 38u, 39u, 40u, 242u, 258u, 187u, 151u}) {
    EXPECT_EQ(zep_kdq_handler_slot_of_atom_type(refused), static_cast<uint32_t>(ZEP_OP_COUNT)) << refused;
  }
}

TEST(KdqVisitor, EveryRoutedAtomTypeReachesItsHandlerThroughTheDispatcher) {
  std::vector<int32_t> types;
  for (const auto& [type, handler] : k_routing) types.push_back(type);
  KALDO_HOST host(one_atom_of_each(types));
  RECORDING_KDQ_VISITOR v(&host.args());
  for (const auto& [type, handler] : k_routing) {
    v.calls.clear();
    v.visit_atom(host.atom(static_cast<uint32_t>(type)), host.oterm(static_cast<uint32_t>(type), 3), nullptr);
    EXPECT_EQ(v.calls, std::vector<std::string>{handler}) << type;
    EXPECT_STREQ(ZEP_RECURSIVE_VISITOR::s_operation_names[zep_kdq_handler_slot_of_atom_type(type)], handler.c_str())
        << type;
  }
}

TEST(KdqVisitor, AtomTypesTheClassRefuses) {
  KALDO_HOST host(one_atom_of_each({45, 33, 38, 39, 40, 242}));
  RECORDING_KDQ_VISITOR v(&host.args());
  auto error_of = [&](uint32_t type) {
    return zep_internal_error_of([&] { v.visit_atom(host.atom(type), host.oterm(type, 3), nullptr); });
  };
  EXPECT_EQ(error_of(45), "Should not have this block in this netlist!");
  for (uint32_t type : {33u, 38u, 39u, 40u, 242u}) EXPECT_EQ(error_of(type), "unknown atom for this family") << type;
  EXPECT_TRUE(v.calls.empty());
}

// ---------------------------------------------------------------------------------------------
// LUT RAM and RAM

namespace {

// A source block (183) whose output 3 drives every input of the atom under test (atom 2).
std::string driven(const std::string& atom_lines, std::initializer_list<const char*> inputs) {
  std::string d = "atom 1 183 top|src\n  out 3 0\n" + atom_lines;
  for (const char* t : inputs) d += std::string("  in ") + t + " <- 1.3.0\n";
  return d;
}

// The KDQ LUT RAM (186) read through output 3; `more` adds its parameters.
std::string kdq_lutram(const std::string& more) {
  return kdq_design(driven("atom 2 186 top|lutram\n  out 3 0\n  out 943 0\n  out 515 0\n  out 514 0\n  out 879 0\n" + more,
                           {"7 0", "19 0", "35 0", "535 0", "36 0", "8 0"}) +
                    kdq_reader(3, "2.3.0"));
}

}  // namespace

TEST(KdqLutram, InputRegistersFeedTheDataOutputUnderTheFeedThroughFlag) {
  KALDO_HOST host(kdq_lutram(""));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* data = host.onode(2, 3);
  ASSERT_TRUE(data != nullptr && !data->is_reg());
  // Feed-through mode 0: the registers of 35, 535 and 19 (observable terms 515, 514, 943) are
  // falling-edge observable registers clocked from 7 that feed the data output; the enable
  // register (879) is rising-edge and feeds nothing.
  struct REG {
    int32_t observable;
    int32_t input;
    uint32_t flags;
    bool feeds_output;
  } regs[] = {{515, 35, 0x30, true}, {514, 535, 0x30, true}, {943, 19, 0x30, true}, {879, 8, 0x20, false}};
  for (const REG& r : regs) {
    SCOPED_TRACE(r.observable);
    RBQ_NODE* reg = host.onode(2, r.observable);
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->is_reg());
    EXPECT_EQ(reg->get_flags() & 0x30u, r.flags);
    EXPECT_NE(host.edge_from(2, r.input, reg), nullptr);
    EXPECT_NE(host.edge_from(2, 7, reg), nullptr);
    EXPECT_EQ(host.edges(reg, data).size(), r.feeds_output ? 1u : 0u);
  }
  // No output register of the Kaldo LUT RAM: the data node's fanin is the three registers and 36.
  EXPECT_EQ(host.edge_ids_into(data).size(), 4u);
}

TEST(KdqLutram, FeedThroughModeBitVectorAndUnsupportedInputs) {
  struct CASE {
    const char* more;
    bool write_registers;
    size_t into_data;
    const char* error;
  } cases[] = {
      {"  p enum 29 2\n", true, 1, ""},     // mode 2: registers, no edge from them to the output
      {"  p enum 29 1\n", true, 4, ""},     // mode 1 feeds through like 0 and 3
      {"  p bits 0 87:1\n", false, 2, ""},  // bit 1: no registers for 19 and 35; 535 still feeds
      {"  in 12 0 <- 1.3.0\n", true, 0, "Unsupported lutram input type"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.more);
    KALDO_HOST host(kdq_lutram(c.more));
    ASSERT_EQ(host.build(), c.error);
    if (*c.error != 0) continue;
    EXPECT_EQ(host.onode(2, 515) != nullptr, c.write_registers);
    EXPECT_EQ(host.onode(2, 943) != nullptr, c.write_registers);
    EXPECT_NE(host.onode(2, 514), nullptr);
    EXPECT_EQ(host.edge_ids_into(host.onode(2, 3)).size(), c.into_data);
  }
}

namespace {

// The KDQ RAM (185) in mode 29, both ports registered (width 1), port A's core clock enable 41
// (physical clock of 107: 33) and port B's 42 (clock of 108: 34); `more` adds its lines.
std::string kdq_ram(const std::string& more) {
  std::string lines = "atom 2 185 top|ram\n  out 41 0\n  out 42 0\n  out 127 0\n  out 128 0\n";
  lines += "  fact ram_flag 0 29 1\n  fact ram_flag 0 9 1\n  fact ram_flag 1 9 1\n";
  lines += "  fact ram_data_width 0 1\n  fact ram_data_width 1 1\n";
  lines += "  fact ram_core_clock_enable 0 41\n  fact ram_core_clock_enable 1 42\n";
  lines += "  fact ram_out_clock 41 33\n  fact ram_out_clock 42 34\n";
  for (int in : {81, 107, 89}) lines += "  fact ram_in_clock " + std::to_string(in) + " 33\n";
  for (int in : {93, 108, 101}) lines += "  fact ram_in_clock " + std::to_string(in) + " 34\n";
  lines += more;
  const std::string d = driven(lines, {"33 0", "34 0", "41 0", "42 0", "81 0", "81 1", "89 0"});
  return kdq_design(d + kdq_reader(3, "2.41.0") + kdq_reader(5, "2.42.0"));
}

}  // namespace

TEST(KdqRam, CoreClockEnableRegistersOfBothPorts) {
  KALDO_HOST host(kdq_ram(""));
  ASSERT_EQ(host.build(), "");
  // Each port's core clock enable is a register of its own (102 on 127, 103 on 128), fed from the
  // enable and clocked by the physical clock of the port's address input.
  struct CE {
    int32_t output, enable, clock, arc_enable, arc_clock;
  } ces[] = {{127, 41, 33, 2001, 2002}, {128, 42, 34, 2004, 2005}};
  for (const CE& c : ces) {
    SCOPED_TRACE(c.output);
    RBQ_NODE* reg = host.onode(2, c.output);
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->is_reg());
    EXPECT_EQ(reg->get_flags() & 0x20u, 0x20u);
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.enable, reg)), hssi_arc(c.arc_enable));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, c.clock, reg)), hssi_arc(c.arc_clock));
  }
}

TEST(KdqRam, NewDataReadsAndTheirConflictWithOldData) {
  struct CASE {
    const char* more;
    bool reg81_feeds_port_a;
    const char* error;
  } cases[] = {
      {"", false, ""},                          // old data: the register of 81 feeds nothing
      {"  fact ram_flag 0 75 1\n", true, ""},   // new data: 81[0] feeds port A
      {"  fact ram_flag 0 76 1\n  fact ram_flag 0 55 1\n", false, "old_data == false"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.more);
    KALDO_HOST host(kdq_ram(c.more));
    ASSERT_EQ(host.build(), c.error);
    if (*c.error != 0) continue;
    RBQ_NODE* a = host.onode(2, 41);
    ASSERT_NE(a, nullptr);
    bool found = false;
    for (uint32_t id : host.edge_ids_into(a)) {
      RBQ_NODE* src = host.netlist().get_node_by_id(host.netlist().get_edge_by_id(id)->get_src_node_id());
      if (src != nullptr && src->is_reg() && host.edges(host.inode(2, 81, 0), src).size() == 1) found = true;
    }
    EXPECT_EQ(found, c.reg81_feeds_port_a);
  }
}
