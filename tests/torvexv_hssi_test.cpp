// The TorvexV transceiver creators: the frame (entry checks, the build question, the hand-over and
// its warning), the generic build driven by the port maps (through a class whose maps answer
// something), the buried-register blocks, the PCS-PLD and PCS-PMA interfaces with their port maps
// and FMAX caps, the 8G PCS blocks, and the shipped channel (examples/torvexv_hssi.fx) through the
// exports. Delays are worked from the transceiver catalogue: arc n has maximum 10000 + n and
// minimum n; a register value is 30000 + 100 * buried type + id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvexv_test_support.h"
#include "zep_family_factory.h"
#include "zep_torvexv_hssi_visitor.h"

namespace {

// The auto-constraint records of an atom as "kind node edge value", in the store's order.
std::vector<std::string> records_of(TORVEXV_HOST& host, uint32_t atom_id) {
  std::vector<std::string> out;
  auto range = host.netlist().get_auto_constraint_info_mgr()->get_infos(atom_id);
  for (auto it = range.first; it != range.second; ++it) {
    const RBQ_AUTO_CONSTRAINT_INFO* r = it->second;
    out.push_back(std::to_string(r->kind) + " " + std::to_string(r->node_id) + " " + std::to_string(r->edge_id) + " " +
                  std::to_string(r->gnr_kvs_delay_value));
  }
  return out;
}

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
  EXPECT_EQ(records_of(host, 2), records);

  // An update-only run keeps every id and adds no record.
  for (const uint32_t mode : {2u, 3u}) {
    SCOPED_TRACE(mode);
    const std::vector<std::string> dump = rbq_dump_lines(host.netlist(), "");
    ASSERT_EQ(host.update(mode), "");
    EXPECT_EQ(rbq_dump_lines(host.netlist(), ""), dump);
    EXPECT_EQ(records_of(host, 2), records);
  }
}

