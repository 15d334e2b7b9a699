// The TorvexV transceiver creators: the frame (entry checks, the build question, the hand-over and
// its warning), the generic build driven by the port maps (through a class whose maps answer
// something), the buried-register blocks, the PCS-PLD and PCS-PMA interfaces with their port maps
// and FMAX caps, the 8G PCS blocks, and the shipped channel (examples/torvexv_hssi.fx) through the
// exports. Delays are worked from the transceiver catalogue: arc n has maximum 10000 + n and
// minimum n; a register value is 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "example_test_support.h"
#include "torvexv_test_support.h"
#include "zep_family_factory.h"
#include "zep_torvexv_hssi_visitor.h"

namespace {

// A buried-register block (atom 2, type 764) with three outputs and four inputs, all inputs
// driven by the source; readers (pins 3 and 4) on outputs 9101 and 9102; 9103 has no fanout.
// Outputs 9104 and 9105 stand for the inputs in the test class's maps.
const char* const k_block =
    "atomtype 764 in 6824 9001 9002 9003 9004 out 9101 9102 9103 9104 9105 9106\n"
    "  dep 6824 9101 1\n  dep 6824 9104 1\n  dep 9001 9104 1\n  dep 9002 9104 1\n  dep 9003 9105 1\n"
    "  dep 9004 9106 1\n"
    "atom 2 764 top|brb\n"
    "  in 6824 0 <- 1.116.0\n  in 9001 0 <- 1.116.0\n  in 9002 0 <- 1.116.0\n  in 9003 0 <- 1.116.0\n"
    "  in 9004 0 <- 1.116.0\n"
    "  out 9101 0\n  out 9102 0\n  out 9103 0\n  out 9104 0\n  out 9105 0\n  out 9106 0\n";

std::string block_design(const std::string& readers) {
  return torvexv_design(std::string(TORVEXV_SOURCE) + k_block + readers);
}

// Maps that answer for the block's ports: 9101 a register clocked from 6824, 9102 an
// asynchronous output, 9106 a data pass-through from 9004; inputs 9001 and 9002 registers on the
// observable output 9104 (clock 6824), 9003 asynchronous on 9105.
class MAPPING_VISITOR : public ZEP_TORVEXV_VISITOR {
 public:
  using ZEP_TORVEXV_VISITOR::ZEP_TORVEXV_VISITOR;
  void map_torvexv_hssi_buried_reg_block_output_port(DB_OUTPUT_PORT_TYPE p, DB_INPUT_PORT_TYPE& in,
                                                     DB_INPUT_PORT_TYPE& clk, DB_BURIED_PORT_TYPE& reg,
                                                     bool& is_clock, bool& gen) override {
    ZEP_TORVEXV_VISITOR::map_torvexv_hssi_buried_reg_block_output_port(p, in, clk, reg, is_clock, gen);
    if (p == 9101) {
      reg = static_cast<DB_BURIED_PORT_TYPE>(235);
      clk = static_cast<DB_INPUT_PORT_TYPE>(6824);
    } else if (p == 9102) {
      reg = static_cast<DB_BURIED_PORT_TYPE>(234);
    } else if (p == 9106) {
      in = static_cast<DB_INPUT_PORT_TYPE>(9004);
    }
  }
  void map_torvexv_hssi_buried_reg_block_input_port(DB_INPUT_PORT_TYPE p, DB_BURIED_PORT_TYPE& reg,
                                                    DB_OUTPUT_PORT_TYPE& observable, DB_INPUT_PORT_TYPE& clk,
                                                    bool& flag) override {
    ZEP_TORVEXV_VISITOR::map_torvexv_hssi_buried_reg_block_input_port(p, reg, observable, clk, flag);
    if (p == 9001 || p == 9002) {
      reg = static_cast<DB_BURIED_PORT_TYPE>(235);
      observable = static_cast<DB_OUTPUT_PORT_TYPE>(9104);
      clk = static_cast<DB_INPUT_PORT_TYPE>(6824);
    } else if (p == 9003) {
      reg = static_cast<DB_BURIED_PORT_TYPE>(234);
      observable = static_cast<DB_OUTPUT_PORT_TYPE>(9105);
    }
  }
};

const ZEP_FAMILY_CLASS* mapping_classes() {
  static ZEP_FAMILY_CLASS s_classes[ZEP_FAMILY_CLASS_COUNT];
  for (int i = 0; i < ZEP_FAMILY_CLASS_COUNT; ++i) s_classes[i] = zep_family_classes[i];
  s_classes[zep_family_class_of(48)].make = zep_make_visitor<MAPPING_VISITOR>;
  return s_classes;
}

void expect_fixed_micro_delays(const RBQ_NODE* node) {
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is_reg());
  EXPECT_EQ(node->get_micro_delay(RBQ_TCO), 200);
  EXPECT_EQ(node->get_micro_delay(RBQ_TSU), 100);
  EXPECT_EQ(node->get_micro_delay(RBQ_TH), 100);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKH), 800);
  EXPECT_EQ(node->get_micro_delay(RBQ_TCLKL), 800);
  EXPECT_EQ(node->get_micro_delay(RBQ_TMIN_PERIOD), 2000);
}

}  // namespace

TEST(TorvexVHssi, BuriedRegisterBlockGivesEachConnectedOutputABareNodeAndVisitsNoInput) {
  TORVEXV_HOST host(block_design(torvexv_pin(3, "2.9101.0") + torvexv_pin(4, "2.9102.0")));
  ASSERT_EQ(host.build(), "");
  for (int32_t p : {9101, 9102}) {
    SCOPED_TRACE(p);
    RBQ_NODE* node = host.onode(2, p);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->is_reg_or_latch());
    EXPECT_EQ(node->fanin_edges_size(), 0u);
  }
  // Two comb nodes and nothing else of the block; no input term is visited through it.
  for (int32_t p : {9103, 9104, 9105, 9106}) EXPECT_EQ(host.onode(2, p), nullptr) << p;
  for (int32_t p : {6824, 9001, 9002, 9003, 9004}) EXPECT_EQ(host.inode(2, p), nullptr) << p;
  // Reached a second time through its other output: the existing node takes the second edge.
  EXPECT_EQ(host.edges(host.onode(2, 9101), host.inode(3, 117)).size(), 1u);
  EXPECT_EQ(host.edges(host.onode(2, 9102), host.inode(4, 117)).size(), 1u);
}

TEST(TorvexVHssi, EveryBuriedRegisterBlockSharesTheBodyAndItsNoneMaps) {
  using CREATOR = void (ZEP_RECURSIVE_VISITOR::*)(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*);
  using OUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&, DB_INPUT_PORT_TYPE&,
                                                  DB_BURIED_PORT_TYPE&, bool&, bool&);
  using IN_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_INPUT_PORT_TYPE, DB_BURIED_PORT_TYPE&, DB_OUTPUT_PORT_TYPE&,
                                                 DB_INPUT_PORT_TYPE&, bool&);
  struct CASE {
    CREATOR creator;
    OUT_MAP out_map;
    IN_MAP in_map;
  };
  const CASE cases[] = {
      {&ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block,
       &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_output_port,
       &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_input_port},
      {&ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block2,
       &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_output_port,
       &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_input_port},
      {&ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block3,
       &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_output_port,
       &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_input_port},
  };
  for (const CASE& c : cases) {
    TORVEXV_HOST host(block_design(torvexv_pin(3, "2.9101.0")));
    EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
      for (int32_t p : {9101, 7610, 10355}) {
        DB_INPUT_PORT_TYPE in = DB_CLOCK, clk = DB_CLOCK;
        DB_BURIED_PORT_TYPE reg = static_cast<DB_BURIED_PORT_TYPE>(1);
        bool is_clock = true, gen = true;
        (v.*c.out_map)(static_cast<DB_OUTPUT_PORT_TYPE>(p), in, clk, reg, is_clock, gen);
        EXPECT_EQ(std::vector<int32_t>({in, clk, reg, is_clock, gen}), std::vector<int32_t>({9662, 9662, 287, 0, 0}));
        DB_OUTPUT_PORT_TYPE observable = static_cast<DB_OUTPUT_PORT_TYPE>(1);
        bool flag = true;
        (v.*c.in_map)(static_cast<DB_INPUT_PORT_TYPE>(p), reg, observable, clk, flag);
        EXPECT_EQ(std::vector<int32_t>({reg, observable, clk, flag}), std::vector<int32_t>({287, 10382, 9662, 0}));
      }
      // The creator: a bare node on the visited term, the waiting edge attached to it.
      RBQ_EDGE* edge = v.get_netlist()->create_edge(DB_MAX_INPUT_PORT_TYPE);
      (v.*c.creator)(host.atom(2), host.oterm(2, 9101), edge);
      ASSERT_NE(host.onode(2, 9101), nullptr);
      EXPECT_EQ(edge->get_src_node(), host.onode(2, 9101));
      EXPECT_EQ(host.onode(2, 9101)->fanin_edges_size(), 0u);
      v.get_netlist()->delete_edge(edge);
    }), "");
  }
}

TEST(TorvexVHssi, WaitingEdgeTowardATermWithoutNodeIsRemovedWithTheWarning) {
  TORVEXV_HOST host(block_design(torvexv_pin(3, "2.9101.0")));
  const size_t edges = host.netlist().num_edges();
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    // 9103 has no fanout: the creator gives it no node (9101 gets its own).
    RBQ_EDGE* edge = v.get_netlist()->create_edge(DB_MAX_INPUT_PORT_TYPE);
    v.create_torvexv_hssi_buried_reg_block(host.atom(2), host.oterm(2, 9103), edge);
  }), "");
  EXPECT_EQ(host.onode(2, 9103), nullptr);
  EXPECT_NE(host.onode(2, 9101), nullptr);
  EXPECT_EQ(host.debug_lines_with("Warning: Unsupported output type OPORT_9103[0]").size(), 1u);
  EXPECT_EQ(host.netlist().num_edges(), edges);
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
}

TEST(TorvexVHssi, FrameEntryChecksInTheirWording) {
  TORVEXV_HOST host(block_design(""));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    EXPECT_EQ(zep_internal_error_of([&] { v.create_torvexv_hssi_buried_reg_block(nullptr, nullptr, nullptr); }),
              "gnr_node != 0");
    EXPECT_EQ(zep_internal_error_of([&] { v.create_torvexv_hssi_buried_reg_block2(host.atom(2), nullptr, nullptr); }),
              "original_oterm != 0");
  }), "");
}

TEST(TorvexVHssi, GenericBuildOfMappedPortsRegistersAsyncNodesAndSharedObservableNodes) {
  TORVEXV_HOST host(block_design(torvexv_pin(3, "2.9101.0") + torvexv_pin(4, "2.9102.0") +
                                 torvexv_pin(5, "2.9106.0")));
  host.use_classes(mapping_classes());
  ASSERT_EQ(host.build(), "");
  // 9101: a register with the fixed micro delays and one clock edge from 6824.
  RBQ_NODE* reg = host.onode(2, 9101);
  expect_fixed_micro_delays(reg);
  EXPECT_EQ(host.edges(host.inode(2, 6824), reg).size(), 1u);
  // 9106: the data pass-through from 9004.
  EXPECT_EQ(host.edges(host.inode(2, 9004), host.onode(2, 9106)).size(), 1u);
  // 9102: an IO-port node with the node form of the two records (flag 0x1).
  RBQ_NODE* async_out = host.onode(2, 9102);
  ASSERT_NE(async_out, nullptr);
  EXPECT_TRUE(async_out->is_io_port());
  EXPECT_EQ(async_out->get_flags() & 0x3u, 0x1u);
  // Inputs 9001 and 9002 share the register of 9104: two data edges, one clock edge.
  RBQ_NODE* shared = host.onode(2, 9104);
  expect_fixed_micro_delays(shared);
  EXPECT_EQ(host.edges(host.inode(2, 9001), shared).size(), 1u);
  EXPECT_EQ(host.edges(host.inode(2, 9002), shared).size(), 1u);
  EXPECT_EQ(host.edges(host.inode(2, 6824), shared).size(), 1u);
  // 9003: the IO-port node of 9105 with the edge form of the records (flag 0x2).
  RBQ_NODE* async_in = host.onode(2, 9105);
  ASSERT_NE(async_in, nullptr);
  EXPECT_TRUE(async_in->is_io_port());
  EXPECT_EQ(async_in->get_flags() & 0x3u, 0x2u);
  EXPECT_EQ(host.edges(host.inode(2, 9003), async_in).size(), 1u);
  const std::string o = std::to_string(async_out->get_id());
  const std::string i = std::to_string(async_in->get_id());
  const std::vector<std::string> records = {"3 " + o + " 0 20000", "4 " + o + " 0 -10000", "3 0 " + i + " 20000",
                                            "4 0 " + i + " -10000"};
  EXPECT_EQ(hssi_records_of(host, 2), records);

  // An update-only run keeps every id and adds no record.
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    const std::vector<std::string> dump = rbq_dump_lines(host.netlist(), "");
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(rbq_dump_lines(host.netlist(), ""), dump);
    EXPECT_EQ(hssi_records_of(host, 2), records);
  }
}

// ---------------------------------------------------------------------------------------------
// PCS-PLD and PCS-PMA interfaces

namespace {

// A design of the transceiver catalogue: pin 1 drives every input given.
std::string hssi_design(const std::string& atoms) {
  return "include torvexv_hssi_catalogue.fx\nfamily 48\nnew_vke 1\ndevice int 50 17\ndevice location 17\n" +
         std::string(TORVEXV_SOURCE) + atoms;
}

// One range of a map as the description's tables give it: ports first..last onto target_first..
// target_last, with the row's buried type and clock flag.
struct RANGE {
  int32_t first, last, target_first, target_last, buried;
  bool is_clock;
};

using IF_OUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&, DB_BURIED_PORT_TYPE&, bool&);
using IF_IN_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_INPUT_PORT_TYPE, DB_BURIED_PORT_TYPE&, DB_OUTPUT_PORT_TYPE&);

void expect_output_ranges(ZEP_RECURSIVE_VISITOR& v, IF_OUT_MAP map, const std::vector<RANGE>& ranges) {
  for (const RANGE& r : ranges) {
    for (const auto& [port, target] : {std::pair{r.first, r.target_first}, std::pair{r.last, r.target_last}}) {
      DB_INPUT_PORT_TYPE in = DB_CLOCK;
      DB_BURIED_PORT_TYPE b = DB_MAX_BURIED_PORT_TYPE;
      bool is_clock = !r.is_clock;
      (v.*map)(static_cast<DB_OUTPUT_PORT_TYPE>(port), in, b, is_clock);
      EXPECT_EQ(std::vector<int32_t>({in, b, is_clock}), std::vector<int32_t>({target, r.buried, r.is_clock})) << port;
    }
  }
}

void expect_input_ranges(ZEP_RECURSIVE_VISITOR& v, IF_IN_MAP map, const std::vector<int32_t>& ports) {
  for (int32_t port : ports) {
    DB_BURIED_PORT_TYPE b = DB_MAX_BURIED_PORT_TYPE;
    DB_OUTPUT_PORT_TYPE o = DB_MAX_OUTPUT_PORT_TYPE;
    (v.*map)(static_cast<DB_INPUT_PORT_TYPE>(port), b, o);
    EXPECT_EQ(std::vector<int32_t>({b, o}), std::vector<int32_t>({234, 7610})) << port;
  }
}

}  // namespace

TEST(TorvexVHssiInterfaces, PortMapsHoldEveryRangeOfTheTablesInOrder) {
  TORVEXV_HOST host(hssi_design(""));
  EXPECT_EQ(host.with_visitor([&](ZEP_RECURSIVE_VISITOR& v) {
    const std::vector<RANGE> tx = {
        {7774, 7774, 6864, 6864, 287, false},     {10282, 10282, 6864, 6864, 287, false},
        {7820, 7820, 9629, 9629, 287, false},     {7822, 7822, 6869, 6869, 287, false},
        {7823, 7823, 6870, 6870, 287, true},      {7825, 7826, 6872, 6873, 287, false},
        {7828, 7828, 6875, 6875, 287, false},     {7830, 7830, 6877, 6877, 287, false},
        {7831, 7832, 6867, 6868, 287, false},     {7833, 7833, 6824, 6824, 287, true},
        {10342, 10346, 9639, 9643, 287, false},   {10347, 10347, 9644, 9644, 287, true},
        {10349, 10351, 9646, 9648, 287, false},   {10353, 10353, 9649, 9649, 287, false},
        {10354, 10354, 9630, 9630, 287, false},   {10355, 10355, 9579, 9579, 287, true},
        {10356, 10363, 9631, 9638, 287, false},   {10364, 10364, 9273, 9273, 287, false},
        {10365, 10367, 9662, 9662, 234, false},
    };
    expect_output_ranges(v, &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs_pld_if_output_port, tx);
    const std::vector<RANGE> rx = {
        {7787, 7787, 6843, 6843, 287, false},     {7789, 7790, 6845, 6846, 287, false},
        {7792, 7792, 6848, 6848, 287, false},     {7793, 7793, 6849, 6849, 287, true},
        {7795, 7796, 6851, 6852, 287, false},     {7798, 7800, 6854, 6856, 287, false},
        {7801, 7810, 6828, 6837, 287, false},     {7811, 7811, 6824, 6824, 287, true},
        {7812, 7814, 6838, 6840, 287, false},     {7815, 7816, 6857, 6858, 287, false},
        {10290, 10290, 9581, 9581, 287, false},   {10291, 10296, 9611, 9616, 287, false},
        {10297, 10297, 9617, 9617, 287, true},    {10299, 10300, 9619, 9620, 287, false},
        {10302, 10303, 9621, 9622, 287, false},   {10305, 10306, 9583, 9584, 287, false},
        {10307, 10307, 9579, 9579, 287, true},    {10308, 10333, 9585, 9610, 287, false},
        {10334, 10334, 9249, 9249, 287, true},
    };
    expect_output_ranges(v, &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs_pld_if_output_port, rx);
    expect_input_ranges(v, &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs_pld_if_input_port, {6871, 6874, 6876, 9645});
    expect_input_ranges(v, &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs_pld_if_input_port,
                        {6841, 6842, 6844, 6847, 6850, 6853, 9618});
    // The common map, with its second selector.
    const std::vector<RANGE> com = {
        {7666, 7666, 6670, 6670, 287, false}, {9986, 9986, 6670, 6670, 287, false},
        {7668, 7668, 6497, 6497, 287, false}, {9989, 9989, 6497, 6497, 287, false},
        {7670, 7671, 6659, 6660, 287, false}, {7672, 7672, 6674, 6674, 287, false},
        {9990, 9990, 6674, 6674, 287, false}, {7673, 7673, 6661, 6661, 287, true},
        {7674, 7675, 6662, 6663, 287, false}, {7676, 7676, 6676, 6676, 287, false},
        {7689, 7689, 6676, 6676, 287, false}, {9991, 9991, 6676, 6676, 287, false},
        {7678, 7678, 6655, 6655, 287, false}, {7679, 7683, 6664, 6668, 287, false},
        {7684, 7684, 6669, 6669, 287, true},  {7687, 7687, 6656, 6656, 287, false},
        {7688, 7688, 6673, 6673, 287, true},  {7690, 7690, 6677, 6677, 287, false},
        {7692, 7692, 6658, 6658, 287, false}, {7693, 7693, 6650, 6650, 287, false},
        {7694, 7696, 6652, 6654, 287, false}, {7697, 7698, 6678, 6679, 287, false},
        {7699, 7699, 9662, 9662, 234, false}, {7701, 7701, 9662, 9662, 234, false},
        {7700, 7700, 6672, 6672, 287, false}, {9977, 9978, 9303, 9304, 287, false},
        {9981, 9981, 9313, 9313, 287, true},  {9982, 9982, 9306, 9306, 287, false},
        {9984, 9985, 9314, 9315, 287, false}, {9992, 9992, 9312, 9312, 287, false},
        {9993, 9995, 9308, 9310, 287, false}, {9996, 9997, 9317, 9318, 287, false},
    };
    for (const RANGE& r : com) {
      for (const auto& [port, target] : {std::pair{r.first, r.target_first}, std::pair{r.last, r.target_last}}) {
        DB_INPUT_PORT_TYPE in = DB_CLOCK;
        DB_BURIED_PORT_TYPE b = DB_MAX_BURIED_PORT_TYPE;
        bool is_clock = !r.is_clock;
        v.map_torvexv_hssi_com_pcs_pld_if_port(static_cast<DB_OUTPUT_PORT_TYPE>(port), 0, in, b, is_clock);
        EXPECT_EQ(std::vector<int32_t>({in, b, is_clock}), std::vector<int32_t>({target, r.buried, r.is_clock})) << port;
      }
    }
    const int32_t testbus[] = {6649, 6657, 9311, 9305, 9662, 9662};
    for (int32_t sel = 0; sel < 6; ++sel) {
      DB_INPUT_PORT_TYPE in = DB_CLOCK;
      DB_BURIED_PORT_TYPE b = DB_MAX_BURIED_PORT_TYPE;
      bool is_clock = true;
      v.map_torvexv_hssi_com_pcs_pld_if_port(static_cast<DB_OUTPUT_PORT_TYPE>(7702), sel, in, b, is_clock);
      EXPECT_EQ(std::vector<int32_t>({in, b, is_clock}), std::vector<int32_t>({testbus[sel], 287, 0})) << sel;
    }
    // Ports next to the ranges map to none.
    for (int32_t port : {7773, 7775, 7834, 10341, 10348, 10368}) {
      DB_INPUT_PORT_TYPE in = DB_CLOCK;
      DB_BURIED_PORT_TYPE b = DB_MAX_BURIED_PORT_TYPE;
      bool is_clock = true;
      v.map_torvexv_hssi_tx_pcs_pld_if_output_port(static_cast<DB_OUTPUT_PORT_TYPE>(port), in, b, is_clock);
      EXPECT_EQ(std::vector<int32_t>({in, b, is_clock}), std::vector<int32_t>({9662, 287, 0})) << port;
    }
  }), "");
  // The sizes: ports and rows of each table.
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_tx_pcs_pld_if_output_map()), 36);
  EXPECT_EQ(zep_torvexv_hssi_tx_pcs_pld_if_output_map().size(), 19u);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_rx_pcs_pld_if_output_map()), 68);
  EXPECT_EQ(zep_torvexv_hssi_rx_pcs_pld_if_output_map().size(), 19u);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_tx_pcs_pld_if_input_map()), 4);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_rx_pcs_pld_if_input_map()), 7);
  EXPECT_EQ(zep_hssi_port_count(zep_torvexv_hssi_com_pcs_pld_if_map()), 46);
  EXPECT_EQ(zep_torvexv_hssi_com_pcs_pld_if_map().size(), 32u);
}

namespace {

// TX PCS-PLD interface (atom 2): the PCS-to-fabric clock on 9579 (6824 left out) with its output
// 10355 read, the fabric-to-PCS clock 6870, data 6864 to 7774, the asynchronous inputs 6871 and
// 9645 into 7610 (not read: the inputs give it its IO-port node), the asynchronous output 10365.
const char* const k_tx_pld =
    "atom 2 771 top|tx_pld\n"
    "  in 9579 0 <- 1.116.0\n  in 6870 0 <- 1.116.0\n  in 6864 0 <- 1.116.0\n  in 6871 0 <- 1.116.0\n"
    "  in 9645 0 <- 1.116.0\n"
    "  out 10355 0\n  out 7823 0\n  out 7774 0\n  out 10365 0\n  out 7610 0\n";

std::string tx_pld_readers() {
  return torvexv_pin(3, "2.10355.0") + torvexv_pin(4, "2.7823.0") + torvexv_pin(5, "2.7774.0") +
         torvexv_pin(6, "2.10365.0");
}

RBQ_NODE* named(TORVEXV_HOST& host, const char* suffix) {
  return torvexv_named(host, std::string("top|tx_pld~") + suffix);
}

}  // namespace

TEST(TorvexVHssiInterfaces, TxPcsPldCapPairsPassThroughsAndAsynchronousPorts) {
  TORVEXV_HOST host(hssi_design(std::string(k_tx_pld) + tx_pld_readers()));
  ASSERT_EQ(host.build(), "");
  // PCS to fabric: 6824 is absent, so the pair is clocked from 9579, cap (21, 24) = 1250.
  RBQ_NODE* ff0 = named(host, "FMAX_CAP_FF0");
  RBQ_NODE* ff1 = named(host, "FMAX_CAP_FF1");
  ASSERT_NE(ff0, nullptr);
  ASSERT_NE(ff1, nullptr);
  for (RBQ_NODE* n : {ff0, ff1}) {
    EXPECT_NE(n->get_flags() & 0x20000u, 0u);
    EXPECT_EQ(n->get_micro_delay(RBQ_TMIN_PERIOD), 1250);
    EXPECT_EQ(host.edges(host.inode(2, 9579), n).size(), 1u);
  }
  EXPECT_EQ(ff1->get_micro_delay(RBQ_TH), -1250);
  EXPECT_EQ(kaldo_cell_values(host.edges(ff0, ff1).at(0)), kaldo_same4(0, 0));
  // Fabric to PCS: clocked from 6870, cap (17, 24) = 1600, no hold on the second register.
  RBQ_NODE* ff3 = named(host, "FMAX_CAP_FF3");
  RBQ_NODE* ff4 = named(host, "FMAX_CAP_FF4");
  ASSERT_NE(ff3, nullptr);
  ASSERT_NE(ff4, nullptr);
  EXPECT_EQ(ff4->get_micro_delay(RBQ_TMIN_PERIOD), 1600);
  EXPECT_NE(ff4->get_micro_delay(RBQ_TH), -1600);
  EXPECT_EQ(host.edges(host.inode(2, 6870), ff3).size(), 1u);
  EXPECT_EQ(host.debug_lines_with("TX PCS-PLD INTERFACE: FMAX cap: |1250|").size(), 1u);
  EXPECT_EQ(host.debug_lines_with("TX PLD-PCS INTERFACE: FMAX cap: |1600|").size(), 1u);
  // Pass-throughs: the clock 10355 from 9579 and 7823 from 6870, the data 7774 from 6864, all
  // with zero delays.
  for (const auto& [output, input] : {std::pair{10355, 9579}, std::pair{7823, 6870}, std::pair{7774, 6864}}) {
    const std::vector<RBQ_EDGE*> e = host.edges(host.inode(2, input), host.onode(2, output));
    ASSERT_EQ(e.size(), 1u) << output;
    EXPECT_EQ(kaldo_cell_values(e[0]), kaldo_same4(0, 0)) << output;
  }
  // The asynchronous output 10365 and the node of 7610 that stands for the asynchronous inputs.
  RBQ_NODE* async_out = host.onode(2, 10365);
  RBQ_NODE* async_in = host.onode(2, 7610);
  ASSERT_NE(async_out, nullptr);
  ASSERT_NE(async_in, nullptr);
  EXPECT_TRUE(async_out->is_io_port());
  EXPECT_EQ(async_out->fanin_edges_size(), 0u);
  EXPECT_TRUE(async_in->is_io_port());
  EXPECT_EQ(host.edges(host.inode(2, 6871), async_in).size(), 1u);
  EXPECT_EQ(host.edges(host.inode(2, 9645), async_in).size(), 1u);
  const std::string o = std::to_string(async_out->get_id());
  const std::string i = std::to_string(async_in->get_id());
  const std::vector<std::string> records = {"3 " + o + " 0 20000", "4 " + o + " 0 -10000", "3 0 " + i + " 20000",
                                            "4 0 " + i + " -10000"};
  EXPECT_EQ(hssi_records_of(host, 2), records);
  // An update-only run keeps every id, every record and makes no register twice.
  for (const uint32_t mode : {2u, 3u}) {
    const std::vector<std::string> dump = rbq_dump_lines(host.netlist(), "");
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(rbq_dump_lines(host.netlist(), ""), dump) << mode;
    EXPECT_EQ(hssi_records_of(host, 2), records) << mode;
  }
}

TEST(TorvexVHssiInterfaces, CapPairsNeedAConnectedNonGlobalClockAndOutput) {
  struct CASE {
    const char* what;
    std::string change;  // replaces the 9579 input line of the block
    bool reader;         // 10355 is read
    bool pcs_to_fabric;
  };
  const CASE cases[] = {
      {"9579 global", "  in 9579 0 <- 1.116.0 global\n", true, true},  // the input's global flag is not asked
      {"10355 not read", "  in 9579 0 <- 1.116.0\n", false, false},
      {"9579 not connected", "  in 9579 0\n", true, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::string block = k_tx_pld;
    block.replace(block.find("  in 9579 0 <- 1.116.0\n"), 23, c.change);
    std::string readers = tx_pld_readers();
    if (!c.reader) readers.replace(0, torvexv_pin(3, "2.10355.0").size(), "");
    TORVEXV_HOST host(hssi_design(block + readers));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(named(host, "FMAX_CAP_FF0") != nullptr, c.pcs_to_fabric);
  }
  // The fabric-to-PCS clock marked global: no second pair.
  std::string block = k_tx_pld;
  block.replace(block.find("  in 6870 0 <- 1.116.0\n"), 23, "  in 6870 0 <- 1.116.0 global\n");
  TORVEXV_HOST host(hssi_design(block + tx_pld_readers()));
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(named(host, "FMAX_CAP_FF3"), nullptr);
  EXPECT_NE(named(host, "FMAX_CAP_FF0"), nullptr);
}

TEST(TorvexVHssiInterfaces, RxPcsPldDoubleOutputSelectPcsAndMissingParameter) {
  const std::string rx =
      "atom 2 769 top|rx_pld\n"
      "  in 6824 0 <- 1.116.0\n  in 9579 0 <- 1.116.0\n  in 6825 0 <- 1.116.0\n  in 9580 0 <- 1.116.0\n"
      "  in 6841 0 <- 1.116.0\n"
      "  out 7811 0\n  out 10307 0\n  out 7782 0\n  out 7610 0\n";
  const std::string readers = torvexv_pin(3, "2.7811.0") + torvexv_pin(4, "2.10307.0") + torvexv_pin(5, "2.7782.0");
  for (const uint32_t select_pcs : {0u, 1u}) {
    SCOPED_TRACE(select_pcs);
    TORVEXV_HOST host(hssi_design(rx + "  p enum 12625 " + std::to_string(select_pcs) + "\n" + readers));
    ASSERT_EQ(host.build(), "");
    // select_pcs 0 caps the clock 6824, any other value 9579 (cap (21, 24) = 1300).
    RBQ_NODE* ff0 = torvexv_named(host, "top|rx_pld~FMAX_CAP_FF0");
    ASSERT_NE(ff0, nullptr);
    EXPECT_EQ(ff0->get_micro_delay(RBQ_TMIN_PERIOD), 1300);
    EXPECT_EQ(host.edges(host.inode(2, select_pcs == 0 ? 6824 : 9579), ff0).size(), 1u);
    EXPECT_EQ(host.debug_lines_with("RX PCS-PLD INTERFACE: FMAX cap: |1300|").size(), 1u);
    // 7782 takes both its inputs; 7610 (not read) gets no node from the output pass.
    RBQ_NODE* both = host.onode(2, 7782);
    EXPECT_EQ(host.edges(host.inode(2, 6825), both).size(), 1u);
    EXPECT_EQ(host.edges(host.inode(2, 9580), both).size(), 1u);
    EXPECT_EQ(both->fanin_edges_size(), 2u);
    EXPECT_TRUE(host.onode(2, 7610)->is_io_port());
  }
  TORVEXV_HOST host(hssi_design(rx + readers));
  EXPECT_EQ(host.build(), "Failed to get select_pcs parameter");
}

TEST(TorvexVHssiInterfaces, CommonInterfaceTestBusFollowsTestbusSel) {
  struct CASE {
    uint32_t testbus_sel;
    int32_t input;  // the input with an edge into 7702; 0: none
  };
  for (const CASE& c : {CASE{0, 6649}, CASE{1, 6657}, CASE{2, 0}, CASE{4, 0}}) {
    SCOPED_TRACE(c.testbus_sel);
    TORVEXV_HOST host(hssi_design("atom 2 745 top|com\n  in 6649 0 <- 1.116.0\n  in 6657 0 <- 1.116.0\n"
                                  "  out 7702 0\n  out 7699 0\n  p enum 4912 " +
                                  std::to_string(c.testbus_sel) + "\n" + torvexv_pin(3, "2.7702.0") +
                                  torvexv_pin(4, "2.7699.0")));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* bus = host.onode(2, 7702);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->fanin_edges_size(), c.input == 0 ? 0u : 1u);
    if (c.input != 0) {
      EXPECT_EQ(host.edges(host.inode(2, c.input), bus).size(), 1u);
    }
    EXPECT_TRUE(host.onode(2, 7699)->is_io_port());
    // No cap pair, and no input pass: a connected input that no output takes is not visited.
    EXPECT_EQ(torvexv_named(host, "top|com~FMAX_CAP_FF0"), nullptr);
    EXPECT_EQ(host.inode(2, 6657) != nullptr, c.input == 6657);
  }
  TORVEXV_HOST host(hssi_design("atom 2 745 top|com\n  out 7702 0\n" + torvexv_pin(3, "2.7702.0")));
  EXPECT_EQ(host.build(), "Failed to get testbus_sel parameter");
}

TEST(TorvexVHssiInterfaces, PcsPmaClockSelectionAndCapOnConnectionKindTen) {
  struct CASE {
    const char* what;
    uint32_t selectpcs;
    const char* conn;  // the connection kind of the clock 6862
    int32_t clock_of_7819;  // 0: no clock edge
    bool pair;
  };
  const CASE cases[] = {
      {"select 0, kind 10", 0, " conn 10", 6862, true},
      {"select 1, kind 10", 1, " conn 10", 0, true},
      {"select 2, kind 3", 2, " conn 3", 9624, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    TORVEXV_HOST host(hssi_design("atom 2 770 top|tx_pma\n  in 6815 0 <- 1.116.0\n  in 6862 0 <- 1.116.0" +
                                  std::string(c.conn) + "\n  in 9624 0 <- 1.116.0\n  out 7773 0\n  out 7819 0\n" +
                                  "  p enum 5017 " + std::to_string(c.selectpcs) + "\n" + torvexv_pin(3, "2.7773.0") +
                                  torvexv_pin(4, "2.7819.0")));
    ASSERT_EQ(host.build(), "");
    EXPECT_EQ(host.edges(host.inode(2, 6815), host.onode(2, 7773)).size(), 1u);
    RBQ_NODE* selected = host.onode(2, 7819);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->fanin_edges_size(), c.clock_of_7819 == 0 ? 0u : 1u);
    if (c.clock_of_7819 != 0) {
      EXPECT_EQ(host.edges(host.inode(2, c.clock_of_7819), selected).size(), 1u);
    }
    RBQ_NODE* ff1 = torvexv_named(host, "top|tx_pma~FMAX_CAP_FF1");
    EXPECT_EQ(ff1 != nullptr, c.pair);
    if (ff1 != nullptr) {
      EXPECT_EQ(ff1->get_micro_delay(RBQ_TMIN_PERIOD), 1400);
      EXPECT_EQ(ff1->get_micro_delay(RBQ_TH), -1400);
      EXPECT_EQ(host.edges(host.inode(2, 6862), ff1).size(), 1u);
      EXPECT_EQ(host.debug_lines_with("TX PCS-PMA INTERFACE: FMAX cap: |1400|").size(), 1u);
    }
  }
  TORVEXV_HOST host(hssi_design("atom 2 768 top|rx_pma\n  in 6815 0 <- 1.116.0\n  out 7773 0\n  p enum 5012 0\n" +
                                torvexv_pin(3, "2.7773.0")));
  EXPECT_EQ(host.build(), "Failed to get clkslip_sel parameter");
}

// ---------------------------------------------------------------------------------------------
// 8G PCS

namespace {

// A TX 8G PCS (atom 2): PCS clock 6564 and write clock 6538 from the source, the FIFO input 6335
// and sync-data inputs 6548 and 6550 (all three into the register of 7547), the sync-data output
// 7559 and the clock output 4510, both read.
std::string tx_pcs8g(uint32_t write_clk_sel, uint32_t byte_serializer) {
  return hssi_design("atom 2 743 top|tx8g\n" + torvexv_inputs({6564, 6538, 6335, 6548, 6550}) +
                     "  out 7503 0\n  out 4510 0\n  out 7559 0\n  out 7547 0\n"
                     "  p enum 4864 " + std::to_string(write_clk_sel) + "\n  p enum 4851 " +
                     std::to_string(byte_serializer) + "\n  p enum 4843 0\n  p enum 4847 0\n" +
                     torvexv_pin(3, "2.4510.0") + torvexv_pin(4, "2.7559.0"));
}

// An RX 8G PCS (atom 2): PCS clock inputs 6505, 6455, 6508, read clock 6498, the sync-data input
// 6492 into the register of 7547, the FIFO output 4775, the sync-data output 1100 and the clock
// output 7486, all three read.
std::string rx_pcs8g(uint32_t rx_rd_clk, uint32_t rx_clk2, uint32_t byte_deserializer) {
  return hssi_design("atom 2 742 top|rx8g\n" + torvexv_inputs({6505, 6455, 6508, 6498, 6492}) +
                     "  out 7503 0\n  out 7486 0\n  out 4775 0\n  out 1100 0\n  out 7547 0\n"
                     "  p enum 4798 " + std::to_string(rx_rd_clk) + "\n  p enum 4797 " + std::to_string(rx_clk2) +
                     "\n  p enum 4783 " + std::to_string(byte_deserializer) + "\n  p enum 4760 0\n  p enum 4786 0\n" +
                     torvexv_pin(3, "2.7486.0") + torvexv_pin(4, "2.4775.0") + torvexv_pin(5, "2.1100.0"));
}

// The one clock record of a node as (multiply, divide, the edge of its one in-clock).
std::vector<int64_t> clock_record(TORVEXV_HOST& host, const RBQ_NODE* node) {
  const RBQ_PLL_CLOCK_INFO* info = kaldo_clock_info(host, node);
  if (info == nullptr) return {};
  EXPECT_EQ(info->duty_cycle, BIG_FRACTION(50, 100));
  EXPECT_EQ(info->m_atom_id, static_cast<int32_t>(node->get_atom_id()));
  EXPECT_EQ(info->get_in_clk_periods().size(), 1u);
  const int64_t edge = info->get_in_clk_periods().empty() ? -1 : info->get_in_clk_periods()[0].edge_id;
  return {info->multiply_period_by, info->divide_period_by, edge};
}

// The clock records of the atoms below 100: the channel's own (later sections of the shipped
// example count theirs apart).
size_t clock_record_count(TORVEXV_HOST& host) { return hssi_clock_records_in(host.netlist(), 1, 99); }

}  // namespace

TEST(TorvexVHssiPcs8g, PcsClockIsDividedByTheByteSerializerSetting) {
  // TX byte_serializer 0/1/2/3 -> 1/2/4/1; RX byte_deserializer 0/1/2/3 -> 1/2/2/4.
  const int32_t tx_multiply[] = {1, 2, 4, 1};
  const int32_t rx_multiply[] = {1, 2, 2, 4};
  for (uint32_t v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    TORVEXV_HOST tx(tx_pcs8g(1, v));
    ASSERT_EQ(tx.build(), "");
    RBQ_NODE* pcs = tx.onode(2, 7503);
    RBQ_EDGE* edge = tx.edge_from(2, 6564, pcs);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(kaldo_cell_values(edge), kaldo_same4(15001, 5001));
    EXPECT_EQ(clock_record(tx, pcs), (std::vector<int64_t>{tx_multiply[v], 1, edge->get_id()}));
    TORVEXV_HOST rx(rx_pcs8g(0, 0, v));
    ASSERT_EQ(rx.build(), "");
    RBQ_NODE* rx_pcs = rx.onode(2, 7503);
    RBQ_EDGE* rx_edge = rx.edge_from(2, 6505, rx_pcs);
    ASSERT_NE(rx_edge, nullptr);
    EXPECT_EQ(clock_record(rx, rx_pcs), (std::vector<int64_t>{rx_multiply[v], 1, rx_edge->get_id()}));
  }
  // rx_clk2 1 and 2 take the PCS clock from 6455 and 6508 (arcs 5022 and 5023).
  for (const auto& [rx_clk2, input, arc] : {std::tuple{1u, 6455, 5022}, std::tuple{2u, 6508, 5023}}) {
    TORVEXV_HOST rx(rx_pcs8g(0, rx_clk2, 0));
    ASSERT_EQ(rx.build(), "");
    EXPECT_EQ(kaldo_cell_values(rx.edge_from(2, input, rx.onode(2, 7503))), kaldo_same4(10000 + arc, arc));
  }
}

TEST(TorvexVHssiPcs8g, TxRegistersFollowTheWriteClockSelection) {
  for (const uint32_t sel : {0u, 1u}) {
    SCOPED_TRACE(sel);
    TORVEXV_HOST host(tx_pcs8g(sel, 0));
    ASSERT_EQ(host.build(), "");
    RBQ_NODE* pcs = host.onode(2, 7503);
    RBQ_NODE* sync = host.onode(2, 7559);
    RBQ_NODE* shared = host.onode(2, 7547);
    ASSERT_NE(sync, nullptr);
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(sync->is_reg());
    ASSERT_TRUE(shared->is_reg());
    // Sync data 7559: the atom's register values of buried type 235.
    EXPECT_EQ(sync->get_micro_delay(RBQ_TCO), torvexv_ptv(235, 7));
    EXPECT_EQ(sync->get_micro_delay(RBQ_TMIN_PERIOD), torvexv_ptv(235, 24));
    // The shared register takes the type of the input that made it: FIFO (112) or sync data (235).
    const bool fifo = shared->get_micro_delay(RBQ_TCO) == torvexv_ptv(112, 7);
    const int32_t type = fifo ? 112 : 235;
    if (sel == 1) {
      // From the PCS clock node as buried clock 233: rows 233 -> 235 and 233 -> 112.
      EXPECT_EQ(kaldo_cell_values(host.edges(pcs, sync).at(0)), kaldo_same4(15003, 5003));
      EXPECT_EQ(kaldo_cell_values(host.edges(pcs, shared).at(0)), fifo ? kaldo_same4(15004, 5004) : kaldo_same4(15003, 5003));
      EXPECT_EQ(host.edges(host.inode(2, 6538), sync).size(), 0u);
    } else {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6538, sync)), kaldo_same4(15005, 5005));
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6538, shared)), fifo ? kaldo_same4(15006, 5006) : kaldo_same4(15005, 5005));
      EXPECT_EQ(host.edges(pcs, sync).size(), 0u);
    }
    // The three inputs share one register: three data edges with the atom's delays, one clock
    // edge, and the micro delays of one type.
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6335, shared)), kaldo_same4(15007, 5007));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6548, shared)), kaldo_same4(15008, 5008));
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 6550, shared)), kaldo_same4(15009, 5009));
    EXPECT_EQ(host.edge_ids_into(shared).size(), 4u);
    EXPECT_EQ(shared->get_micro_delay(RBQ_TSU), torvexv_ptv(type, 8));
    EXPECT_EQ(shared->get_micro_delay(RBQ_TMIN_PERIOD), torvexv_ptv(type, 24));
    // The clock output 4510 from the PCS clock node (row 233 -> 4510) with a 1:1 clock on it.
    RBQ_NODE* clock_out = host.onode(2, 4510);
    const std::vector<RBQ_EDGE*> out_edges = host.edges(pcs, clock_out);
    ASSERT_EQ(out_edges.size(), 1u);
    EXPECT_EQ(kaldo_cell_values(out_edges[0]), kaldo_same4(15002, 5002));
    EXPECT_EQ(clock_record(host, clock_out), (std::vector<int64_t>{1, 1, out_edges[0]->get_id()}));
  }
}

TEST(TorvexVHssiPcs8g, RxReadClockAndPcsClockChoices) {
  // rx_rd_clk 1: the read clock is the PCS clock, so the registers hang on the PCS clock node.
  TORVEXV_HOST same(rx_pcs8g(1, 0, 0));
  ASSERT_EQ(same.build(), "");
  RBQ_NODE* pcs = same.onode(2, 7503);
  EXPECT_EQ(kaldo_cell_values(same.edges(pcs, same.onode(2, 4775)).at(0)), kaldo_same4(15027, 5027));
  EXPECT_EQ(kaldo_cell_values(same.edges(pcs, same.onode(2, 1100)).at(0)), kaldo_same4(15028, 5028));
  EXPECT_EQ(kaldo_cell_values(same.edge_from(2, 6492, same.onode(2, 7547))), kaldo_same4(15029, 5029));
  // rx_rd_clk 0: from input 6498.
  TORVEXV_HOST own(rx_pcs8g(0, 0, 0));
  ASSERT_EQ(own.build(), "");
  EXPECT_EQ(kaldo_cell_values(own.edge_from(2, 6498, own.onode(2, 4775))), kaldo_same4(15025, 5025));
  EXPECT_EQ(kaldo_cell_values(own.edge_from(2, 6498, own.onode(2, 7547))), kaldo_same4(15026, 5026));
  EXPECT_EQ(own.edges(own.onode(2, 7503), own.onode(2, 4775)).size(), 0u);
  EXPECT_EQ(own.onode(2, 4775)->get_micro_delay(RBQ_TCO), torvexv_ptv(112, 7));
  // A PCS clock (rx_clk2 above 2) or read clock (rx_rd_clk above 1) of none.
  TORVEXV_HOST no_pcs_clock(rx_pcs8g(0, 3, 0));
  EXPECT_EQ(no_pcs_clock.build(), "is_clock_input_type(input_type)");
  TORVEXV_HOST no_read_clock(rx_pcs8g(2, 0, 0));
  EXPECT_EQ(no_read_clock.build(), "is_clock_input_type(input_type)");
}

TEST(TorvexVHssiPcs8g, ConnectedPcsClockTermKeepsTheNodeOfTheClockStep) {
  // 7503 read by a pin: the output pass leaves it to the PCS clock step, which made its node;
  // asking for the node a second time would fail the build.
  std::string design = tx_pcs8g(1, 0);
  design += torvexv_pin(5, "2.7503.0");
  TORVEXV_HOST host(design);
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* pcs = host.onode(2, 7503);
  ASSERT_NE(pcs, nullptr);
  EXPECT_EQ(host.edges(pcs, host.inode(5, 117)).size(), 1u);
  EXPECT_EQ(host.edge_ids_into(pcs).size(), 1u);
  EXPECT_EQ(clock_record_count(host), 2u);
}

TEST(TorvexVHssiPcs8g, ParameterTextsInTheirReadingOrder) {
  struct CASE {
    bool rx;
    const char* drop;  // the parameter line left out
    const char* text;
  };
  const CASE cases[] = {
      {false, "  p enum 4864 1\n", "Failed to get phfifo_write_clk_sel parameter"},
      {false, "  p enum 4851 0\n", "Failed to get byte_serializer parameter"},
      {false, "  p enum 4843 0\n", "Failed to get prot_mode parameter"},
      {false, "  p enum 4847 0\n", "Failed to get phase_compensation_fifo parameter"},
      {true, "  p enum 4798 0\n", "Failed to get rx_rd_clk parameter"},
      {true, "  p enum 4797 0\n", "Failed to get rx_clk2 parameter"},
      {true, "  p enum 4783 0\n", "Failed to get byte_deserializer parameter"},
      {true, "  p enum 4760 0\n", "Failed to get prot_mode parameter"},
      {true, "  p enum 4786 0\n", "Failed to get phase_compensation_fifo parameter"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    std::string design = c.rx ? rx_pcs8g(0, 0, 0) : tx_pcs8g(1, 0);
    design.replace(design.find(c.drop), std::string(c.drop).size(), "");
    TORVEXV_HOST host(design);
    EXPECT_EQ(host.build(), c.text);
  }
}

TEST(TorvexVHssiPcs8g, UpdateOnlyRunsKeepTheIdsAndAttachNoClockAgain) {
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    TORVEXV_HOST host(tx_pcs8g(1, 2));
    ASSERT_EQ(host.build(), "");
    const std::vector<std::string> dump = dump_without_values(host);
    const size_t clocks = clock_record_count(host);
    EXPECT_EQ(clocks, 2u);  // 7503 and 4510
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(dump_without_values(host), dump);
    EXPECT_EQ(clock_record_count(host), clocks);
    // The shared register keeps the micro delays and clock row of its first input's type.
    const RBQ_NODE* shared = host.onode(2, 7547);
    const int32_t type = shared->get_micro_delay(RBQ_TCO) == torvexv_ptv(112, 7) ? 112 : 235;
    EXPECT_EQ(shared->get_micro_delay(RBQ_TSU), torvexv_ptv(type, 8));
    EXPECT_EQ(kaldo_cell_values(host.edges(host.onode(2, 7503), shared).at(0)),
              kaldo_same4(type == 112 ? 15004 : 15003, type == 112 ? 5004 : 5003));
  }
}

// ---------------------------------------------------------------------------------------------
// The shipped transceiver channel (examples/torvexv_hssi.fx)

namespace {

std::string hssi_example() { return std::string(ZEP_EXAMPLE_DIR) + "/torvexv_hssi.fx"; }

}  // namespace

TEST(TorvexVHssiExample, ChannelAtItsKeyPoints) {
  TORVEXV_HOST host(hssi_example());
  ASSERT_EQ(host.build(), "");
  EXPECT_EQ(host.debug_lines_with("Unsupported output type").size(), 0u);
  EXPECT_TRUE(host.netlist().edges_without_source().empty());
  EXPECT_EQ(host.netlist().dangling_ids(), std::vector<std::string>{});
  // The caps: TX PCS to fabric 1250 with hold, fabric to PCS 1600 without, TX PCS-PMA 1400 (its
  // clock of connection kind 10), RX PCS to fabric 1300.
  struct CAP {
    const char* name;
    int32_t period;
    int32_t hold;  // 0: no hold written
  };
  for (const CAP& c : {CAP{"top|tx_pld~FMAX_CAP_FF1", 1250, -1250}, CAP{"top|tx_pld~FMAX_CAP_FF4", 1600, 0},
                       CAP{"top|tx_pma~FMAX_CAP_FF1", 1400, -1400}, CAP{"top|rx_pld~FMAX_CAP_FF1", 1300, -1300}}) {
    SCOPED_TRACE(c.name);
    RBQ_NODE* n = torvexv_named(host, c.name);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->get_micro_delay(RBQ_TMIN_PERIOD), c.period);
    if (c.hold != 0) {
      EXPECT_EQ(n->get_micro_delay(RBQ_TH), c.hold);
    }
  }
  EXPECT_EQ(torvexv_named(host, "top|rx_pma~FMAX_CAP_FF0"), nullptr);
  // The PCS clocks: the TX one from the interface's 7833 (arc 5001), period x 4 from the byte
  // serializer 2; the RX one x 4 from the byte deserializer 3. The clock outputs 1:1.
  RBQ_NODE* tx_pcs = host.onode(4, 7503);
  RBQ_EDGE* tx_clock = host.edge_from(4, 6564, tx_pcs);
  ASSERT_NE(tx_clock, nullptr);
  EXPECT_EQ(kaldo_cell_values(tx_clock), kaldo_same4(15001, 5001));
  EXPECT_EQ(clock_record(host, tx_pcs), (std::vector<int64_t>{4, 1, tx_clock->get_id()}));
  EXPECT_EQ(clock_record(host, host.onode(7, 7503)),
            (std::vector<int64_t>{4, 1, host.edge_from(7, 6505, host.onode(7, 7503))->get_id()}));
  EXPECT_EQ(clock_record(host, host.onode(4, 4510))[0], 1);
  EXPECT_EQ(clock_record(host, host.onode(7, 7486))[0], 1);
  // And the seven of the atoms built from their arcs (atoms 400 to 404).
  EXPECT_EQ(clock_record_count(host), 4u);
  EXPECT_EQ(hssi_clock_records_in(host.netlist(), 400, 499), 7u);
  EXPECT_EQ(hssi_clock_records_in(host.netlist(), 200, 299), 15u);  // the clock blocks (atoms 201-211)
  // The TX PCS clock comes through the interface's clock pass-through from the fabric clock.
  EXPECT_EQ(host.edges(host.inode(3, 6824), host.onode(3, 7833)).size(), 1u);
  // The asynchronous boundary: 10365 (node form) and 7610 (edge form) of the TX interface, 7610
  // of the RX interface.
  const std::string tx_out = std::to_string(host.onode(3, 10365)->get_id());
  const std::string tx_in = std::to_string(host.onode(3, 7610)->get_id());
  EXPECT_EQ(hssi_records_of(host, 3),
            (std::vector<std::string>{"3 " + tx_out + " 0 20000", "4 " + tx_out + " 0 -10000", "3 0 " + tx_in + " 20000",
                                      "4 0 " + tx_in + " -10000"}));
  const std::string rx_in = std::to_string(host.onode(8, 7610)->get_id());
  EXPECT_EQ(hssi_records_of(host, 8),
            (std::vector<std::string>{"3 0 " + rx_in + " 20000", "4 0 " + rx_in + " -10000"}));
  // The buried-register block: a start point whose input source is not reached through it.
  EXPECT_EQ(host.onode(10, 9020)->fanin_edges_size(), 0u);
}

TEST(TorvexVHssiExample, UpdateOnlyRunsKeepEveryIdAndRewriteTheArcs) {
  expect_update_only_runs_rewrite_the_delays(
      hssi_example(), {{4, 6564, 7503, 15001, 5001}, {7, 6505, 7503, 15021, 5021}}, [](KALDO_HOST& host) {
        EXPECT_EQ(clock_record_count(host), 4u);
        EXPECT_EQ(hssi_clock_records_in(host.netlist(), 200, 299), 15u);
        EXPECT_TRUE(host.netlist().edges_without_source().empty());
      });
}

TEST(TorvexVHssiExample, RebuildEqualsAFreshBuildAndInterconnectsUpdate) {
  expect_rebuild_equals_fresh_build(
      hssi_example(), {{"tx 8G arc", zep_set_arc(4, GNR_ARC_IO, 6564, 7503, 777, 77), {4}},
                       {"rx 8G arc", zep_set_arc(7, GNR_ARC_IO, 6505, 7503, 888, 88), {7}}});
  expect_interconnect_update_rewrites_the_interconnect_delays_only(hssi_example(), 4, 6548);
}
