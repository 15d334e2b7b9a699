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
