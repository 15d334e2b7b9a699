// The TorvexV transceiver creators of the 10G PCS (both directions), the Gen3 PCS PIPE interface
// and the PCI Express Gen3 hard IP, with their port maps as data, and the clock-constraint hooks
// of the same blocks when the timing manager builds them from their arcs. The 10G PCS is the
// PCS body on a selected clock input; the hard IP clocks its core from a selected source and
// derives its clock output from that core clock.
#include <cstdint>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_frequency.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_visitor.h"

// Tags of the blocks' enumerated parameters, read only for their values.
enum GNR_HD_PCS10G_RX_CHNL_RD_CLK_SEL_ENUM : uint32_t {};
enum GNR_HD_PCS10G_RX_CHNL_MASTER_CLK_SEL_ENUM : uint32_t {};
enum GNR_HD_PCS10G_RX_CHNL_IQTXRX_CLKOUT_SEL_ENUM : uint32_t {};
enum GNR_HD_PCS10G_RX_CHNL_RXFIFO_MODE_ENUM : uint32_t {};
enum GNR_HD_PCS10G_TX_CHNL_WR_CLK_SEL_ENUM : uint32_t {};
enum GNR_HD_PCS10G_TX_CHNL_MASTER_CLK_SEL_ENUM : uint32_t {};
enum GNR_HD_PCS10G_TX_CHNL_TXFIFO_MODE_ENUM : uint32_t {};
enum GNR_HD_PCS10G_TX_CHNL_IQTXRX_CLKOUT_SEL_ENUM : uint32_t {};
enum GNR_HD_G3PCS_PIPE_INTF_MODE_ENUM : uint32_t {};
enum GNR_HD_ORBPE3_HIP_CORE_CLK_OUT_SEL_ENUM : uint32_t {};
enum GNR_HD_ORBPE3_HIP_CORE_CLK_SEL_ENUM : uint32_t {};
enum GNR_HD_ORBPE3_HIP_CORE_CLK_SOURCE_ENUM : uint32_t {};
enum GNR_HD_ORBPE3_HIP_ENABLE_CH0_PCLK_OUT_ENUM : uint32_t {};
enum GNR_HD_ORBPE3_HIP_ENABLE_CH01_PCLK_OUT_ENUM : uint32_t {};
enum GNR_HD_ORBPE3_HIP_CORE_CLK_DIVIDER_ENUM : uint32_t {};
enum GNR_HD_ORBPE3_HIP_GEN123_LANE_RATE_MODE_ENUM : uint32_t {};

namespace {

DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

constexpr int32_t ZEP_PHASE_COMP_FIFO = 112;  // DB_PHASE_COMP_FIFO
constexpr int32_t ZEP_ASYNC_DATA = 234;       // DB_BURIED_ASYNC_DATA
constexpr int32_t ZEP_SYNC_DATA = 235;        // DB_BURIED_SYNC_DATA
// The output whose register the 10G PCS inputs share.
constexpr int32_t ZEP_PCS10G_SHARED_OUTPUT = 7547;
// The hard IP: its core clock output term, the buried port its node stands for in clock edges,
// the clock output derived from it, the registers' clock input and the observable outputs.
constexpr int32_t ZEP_HIP_CORE_CLOCK_OUTPUT = 10066;
constexpr int32_t ZEP_HIP_CORE_CLOCK_BURIED = 238;
constexpr int32_t ZEP_HIP_CLOCK_OUTPUT = 6897;
constexpr int32_t ZEP_HIP_REGISTER_CLOCK = 5979;
constexpr int32_t ZEP_HIP_ASYNC_OBSERVABLE = 10065;
constexpr int32_t ZEP_HIP_FIFO_OBSERVABLE = 10069;
// The clock outputs of the 10G PCS.
constexpr int32_t ZEP_RX_PCS10G_CLOCK_OUTPUT = 9916;
constexpr int32_t ZEP_TX_PCS10G_CLOCK_OUTPUT = 9958;

constexpr ZEP_HSSI_PORT_RANGE clock_row(int32_t port, int32_t input) {
  return {port, port, input, ZEP_HSSI_NO_BURIED, ZEP_HSSI_NO_INPUT, true, true};
}
constexpr ZEP_HSSI_PORT_RANGE register_row(int32_t first, int32_t last, int32_t reg) {
  return {first, last, ZEP_HSSI_NO_INPUT, reg};
}
constexpr ZEP_HSSI_PORT_RANGE observable_row(int32_t port, int32_t observable, int32_t reg) {
  return {port, port, observable, reg};
}

constexpr ZEP_HSSI_PORT_RANGE ZEP_RX_PCS10G_OUTPUTS[] = {
    clock_row(ZEP_RX_PCS10G_CLOCK_OUTPUT, 9258),  register_row(4599, 4599, ZEP_PHASE_COMP_FIFO),
    register_row(7530, 7530, ZEP_SYNC_DATA),      register_row(9913, 9913, ZEP_SYNC_DATA),
    register_row(9917, 9917, ZEP_SYNC_DATA),      register_row(9922, 9923, ZEP_SYNC_DATA),
    register_row(9925, 9926, ZEP_SYNC_DATA),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_RX_PCS10G_INPUTS[] = {
    observable_row(9250, ZEP_PCS10G_SHARED_OUTPUT, ZEP_SYNC_DATA),
    observable_row(9251, ZEP_PCS10G_SHARED_OUTPUT, ZEP_SYNC_DATA),
    observable_row(9262, ZEP_PCS10G_SHARED_OUTPUT, ZEP_SYNC_DATA),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_TX_PCS10G_OUTPUTS[] = {
    clock_row(ZEP_TX_PCS10G_CLOCK_OUTPUT, 6455),
    register_row(9960, 9961, ZEP_SYNC_DATA),
    register_row(9963, 9964, ZEP_SYNC_DATA),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_TX_PCS10G_INPUTS[] = {
    observable_row(3371, ZEP_PCS10G_SHARED_OUTPUT, ZEP_PHASE_COMP_FIFO),
    observable_row(6560, ZEP_PCS10G_SHARED_OUTPUT, ZEP_SYNC_DATA),
    observable_row(9276, ZEP_PCS10G_SHARED_OUTPUT, ZEP_SYNC_DATA),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_PCIE_HIP_OUTPUTS[] = {
    clock_row(ZEP_HIP_CLOCK_OUTPUT, ZEP_HSSI_NO_INPUT),
    register_row(10115, 10115, ZEP_PHASE_COMP_FIFO),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_PCIE_HIP_INPUTS[] = {
    observable_row(5919, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5920, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5921, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5922, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5956, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5968, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5969, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5985, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(5986, ZEP_HIP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA),
    observable_row(9443, ZEP_HIP_FIFO_OBSERVABLE, ZEP_PHASE_COMP_FIFO),
};

// ---------------------------------------------------------------------------------------------
// 10G PCS: the PCS body on the read (RX) or write (TX) clock input its parameters select.

class ZEP_TORVEXV_HSSI_PCS10G : public ZEP_TORVEXV_HSSI_PCS {
 public:
  ZEP_TORVEXV_HSSI_PCS10G(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool rx)
      : ZEP_TORVEXV_HSSI_PCS(v, a, o, e, rx,
                             rx ? &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs10g_output_port
                                : &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs10g_output_port,
                             rx ? &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs10g_input_port
                                : &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs10g_input_port,
                             "reg_type == DB_PHASE_COMP_FIFO || reg_type == DB_BURIED_SYNC_DATA") {}

 private:
  void read_parameters() override {
    if (m_rx) {
      const uint32_t rd_clk_sel =
          enum_parameter<GNR_HD_PCS10G_RX_CHNL_RD_CLK_SEL_ENUM>(7610, "Failed to get rd_clk_sel parameter");
      const uint32_t master_clk_sel =
          enum_parameter<GNR_HD_PCS10G_RX_CHNL_MASTER_CLK_SEL_ENUM>(7603, "Failed to get master_clk_sel parameter");
      enum_parameter<GNR_HD_PCS10G_RX_CHNL_IQTXRX_CLKOUT_SEL_ENUM>(11804, "Failed to get iqtxrx_clkout_sel parameter");
      enum_parameter<GNR_HD_PCS10G_RX_CHNL_RXFIFO_MODE_ENUM>(7623, "Failed to get rxfifo_mode parameter");
      m_write_clock = zep_torvexv_rx_pcs10g_read_clock_input(rd_clk_sel, master_clk_sel);
      return;
    }
    m_write_clock = zep_torvexv_tx_pcs10g_write_clock_input(
        enum_parameter<GNR_HD_PCS10G_TX_CHNL_WR_CLK_SEL_ENUM>(7699, "Failed to get wr_clk_sel parameter"));
    enum_parameter<GNR_HD_PCS10G_TX_CHNL_MASTER_CLK_SEL_ENUM>(7672, "Failed to get master_clk_sel parameter");
    enum_parameter<GNR_HD_PCS10G_TX_CHNL_TXFIFO_MODE_ENUM>(7698, "Failed to get txfifo_mode parameter");
    enum_parameter<GNR_HD_PCS10G_TX_CHNL_IQTXRX_CLKOUT_SEL_ENUM>(11821, "Failed to get iqtxrx_clkout_sel parameter");
  }
};

// ---------------------------------------------------------------------------------------------
// PIPE interface: a combinational node for every connected output, no edge.

class ZEP_TORVEXV_HSSI_PIPE_IF : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  using ZEP_TORVEXV_HSSI_FRAME::ZEP_TORVEXV_HSSI_FRAME;

 private:
  void read_parameters() override {
    enum_parameter<GNR_HD_G3PCS_PIPE_INTF_MODE_ENUM>(8098, "Failed to get mode parameter");
  }
  bool builds_inputs() const override { return false; }
  void output_map(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    b = buried(ZEP_HSSI_NO_BURIED);
    ck = in(ZEP_HSSI_NO_INPUT);
    m_in = in(ZEP_HSSI_NO_INPUT);
  }
  void register_input(const ZEP_HSSI_INPUT&) override {}
};

// ---------------------------------------------------------------------------------------------
// Gen3 hard IP

// The hard IP's clock settings, read in the order both the creator and the hook read them.
struct ZEP_PCIE_HIP_CLOCKS {
  int32_t source_input;      // the core clock's source input (none: 9662)
  int32_t out_divide;        // the clock output's divide of the core clock (S)
  int32_t divide;            // the core clock's divide of its base period (D)
  int32_t lane_rate_mode;    // gen123_lane_rate_mode, which each reader turns into the base period
};

ZEP_PCIE_HIP_CLOCKS read_pcie_hip_clocks(const GNR_ATOM_NODE* atom) {
  ZEP_PCIE_HIP_CLOCKS c{};
  const uint32_t out_sel = zep_hssi_enum_parameter<GNR_HD_ORBPE3_HIP_CORE_CLK_OUT_SEL_ENUM>(
      atom, 11872, "Failed to get core_clk_out_sel parameter");
  zep_hssi_enum_parameter<GNR_HD_ORBPE3_HIP_CORE_CLK_SEL_ENUM>(atom, 11875, "Failed to get core_clk_sel parameter");
  const uint32_t source = zep_hssi_enum_parameter<GNR_HD_ORBPE3_HIP_CORE_CLK_SOURCE_ENUM>(
      atom, 11874, "Failed to get core_clk_source parameter");
  const uint32_t ch0 = zep_hssi_enum_parameter<GNR_HD_ORBPE3_HIP_ENABLE_CH0_PCLK_OUT_ENUM>(
      atom, 11876, "Failed to get enable_ch0_pclk_out parameter");
  const uint32_t ch01 = zep_hssi_enum_parameter<GNR_HD_ORBPE3_HIP_ENABLE_CH01_PCLK_OUT_ENUM>(
      atom, 11877, "Failed to get enable_ch01_pclk_out parameter");
  const uint32_t divider = zep_hssi_enum_parameter<GNR_HD_ORBPE3_HIP_CORE_CLK_DIVIDER_ENUM>(
      atom, 11873, "Failed to get core_clk_divider parameter");
  c.lane_rate_mode = static_cast<int32_t>(zep_hssi_enum_parameter<GNR_HD_ORBPE3_HIP_GEN123_LANE_RATE_MODE_ENUM>(
      atom, 11852, "Failed to get gen123_lane_rate_mode parameter"));
  c.source_input = zep_torvexv_pcie_hip_core_clock_source_input(source, ch0, ch01);
  c.out_divide = zep_torvexv_pcie_hip_core_clock_out_divide(out_sel);
  c.divide = zep_torvexv_pcie_hip_core_clock_divide(divider);
  return c;
}

// The core clock's description: an absolute clock without input edge of the base period times
// the divide, at the base period's frequency divided by it.
RBQ_PLL_CLOCK_INFO core_clock_description(int32_t base_period, int32_t divide) {
  RBQ_PLL_CLOCK_INFO info;
  info.add_in_clk_period(nullptr, base_period * divide, BIG_FREQUENCY::compute_from_period(base_period) / divide);
  return info;
}

class ZEP_TORVEXV_HSSI_PCIE_HIP : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  using ZEP_TORVEXV_HSSI_FRAME::ZEP_TORVEXV_HSSI_FRAME;

 private:
  void read_parameters() override { m_clocks = read_pcie_hip_clocks(atom()); }

  // The core clock node of output 10066 with its clock edge from the source input and, in a
  // build, the core clock.
  void before_terms() override {
    GNR_ATOM_OTERM* oterm = atom()->get_output_term_by_type(out(ZEP_HIP_CORE_CLOCK_OUTPUT), 0);
    ZEP_CHECK(oterm != NULL, "core_clk_oterm != NULL");
    m_core_clock = visitor().get_or_create_comb_node_for_oterm(oterm);
    RBQ_EDGE* edge = visitor().create_clock_input_to_output_edge(atom(), m_core_clock, in(m_clocks.source_input),
                                                                 out(ZEP_HIP_CORE_CLOCK_OUTPUT), 0);
    if (edge == nullptr || visitor().update_rbq_only()) return;
    RBQ_PLL_CLOCK_INFO info =
        core_clock_description(zep_torvexv_pcie_hip_creator_base_period(m_clocks.lane_rate_mode), m_clocks.divide);
    give_clock(m_core_clock, info);
  }

  void output_map(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    visitor().map_torvexv_hssi_pcie_hip_output_port(oterm->get_any_usage_as(), m_in, ck, b, m_is_clock, m_generated);
    m_reg = b;
    m_clk = ck;
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override { build_output_term(oterm); }
  void async_output(GNR_ATOM_OTERM* oterm) override { build_output_term(oterm); }
  void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE, DB_INPUT_PORT_TYPE) override {
    build_output_term(oterm);
  }

  // A register of the block: the atom's micro delays, for an output register the cell delay on
  // its fanout edges, clocked from `clock`.
  RBQ_NODE* clocked_register(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE reg, DB_INPUT_PORT_TYPE clock,
                             bool output) {
    RBQ_NODE* node = visitor().get_or_create_reg_node_for_oterm(oterm, nullptr);
    ZEP_CHECK(node != NULL, "reg_out_node != NULL");
    visitor().set_register_micro_delays(reg, node, atom(), false);
    if (output) visitor().set_cell_delay_on_fanout_edges(node, reg, oterm->get_any_usage_as(), atom(), -1);
    visitor().create_clock_to_buried_edge(atom(), node, clock, reg, 0);
    return node;
  }

  // Every output term by its map; the core clock term keeps the node of the core clock step, as
  // a second request of a new node fails the build.
  void build_output_term(GNR_ATOM_OTERM* oterm) {
    const DB_OUTPUT_PORT_TYPE p = oterm->get_any_usage_as();
    if (p == ZEP_HIP_CORE_CLOCK_OUTPUT) return;
    RBQ_NODE* node = clock_or_data_output(oterm, m_core_clock, ZEP_HIP_CORE_CLOCK_BURIED, ZEP_HIP_CLOCK_OUTPUT,
                                          m_clocks.out_divide);
    if (m_reg == ZEP_PHASE_COMP_FIFO) {
      node = clocked_register(oterm, m_reg, in(ZEP_HIP_REGISTER_CLOCK), true);
    } else if (m_reg != ZEP_HSSI_NO_BURIED && m_clk == ZEP_HSSI_NO_INPUT) {
      node = visitor().get_or_create_io_node(oterm);
      ZEP_CHECK(node != NULL, "out_node != NULL");
      add_async_records(node, false);
    } else if (m_reg != ZEP_HSSI_NO_BURIED) {
      node = clocked_register(oterm, m_reg, m_clk, true);
    }
    if (node == nullptr) visitor().get_or_create_comb_node_for_oterm(oterm);
  }

  void input_map(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck,
                 GNR_ATOM_OTERM*& r) override {
    DB_OUTPUT_PORT_TYPE observable = DB_MAX_OUTPUT_PORT_TYPE;
    bool unused = false;
    visitor().map_torvexv_hssi_pcie_hip_input_port(iterm->get_any_usage_as(), b, observable, ck, unused);
    r = observable_oterm(observable);
  }
  // The FIFO register of 10069 on the registers' clock, the asynchronous inputs' IO-port node
  // (the frame's asynchronous input), or a register on the map's clock port.
  bool mapped_special_input(const ZEP_HSSI_INPUT& input) override {
    const bool fifo = input.r->get_any_usage_as() == ZEP_HIP_FIFO_OBSERVABLE;
    DB_INPUT_PORT_TYPE clock = input.ck;
    if (fifo) {
      ZEP_CHECK(input.b == ZEP_PHASE_COMP_FIFO || input.b == ZEP_ASYNC_DATA,
                "buried_port_type == ::DB_PHASE_COMP_FIFO || buried_port_type == DB_BURIED_ASYNC_DATA");
      clock = in(ZEP_HIP_REGISTER_CLOCK);
    } else if (input.ck == ZEP_HSSI_NO_INPUT) {
      async_input(input);
      return true;
    } else {
      ZEP_CHECK(input.b != ZEP_HSSI_NO_BURIED, "buried_port_type != ::DB_MAX_BURIED_PORT_TYPE");
    }
    RBQ_NODE* node = observable_node_to_keep(input.existing, true);
    if (node == nullptr) node = clocked_register(input.r, input.b, clock, false);
    visitor().create_data_to_buried_edge(atom(), node, input.u, input.b, input.i);
    return true;
  }
  void register_input(const ZEP_HSSI_INPUT&) override {}

  ZEP_PCIE_HIP_CLOCKS m_clocks{};
  RBQ_NODE* m_core_clock = nullptr;
  DB_BURIED_PORT_TYPE m_reg = buried(ZEP_HSSI_NO_BURIED);
  DB_INPUT_PORT_TYPE m_clk = in(ZEP_HSSI_NO_INPUT);
};

// A clock-constraint hook's description of a node: the hooked atom's id, duty 50/100.
void give_hook_clock(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, RBQ_NODE* node, RBQ_PLL_CLOCK_INFO& info) {
  info.m_atom_id = static_cast<int32_t>(atom->get_id());
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.clock_flag = 0;
  v.set_pll_clock_info(node, info);
}

// A hook's clock derived over `edge` (nothing without the edge or in an update-only run).
void give_hook_forwarded_clock(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, RBQ_NODE* node, RBQ_EDGE* edge,
                               int32_t multiply) {
  if (edge == nullptr || v.update_rbq_only()) return;
  RBQ_PLL_CLOCK_INFO info;
  info.add_in_clk_without_period(edge);
  info.multiply_period_by = multiply;
  info.divide_period_by = 1;
  give_hook_clock(v, atom, node, info);
}

// A 10G PCS hook: the clock output (port, 0), when connected, takes a 1:1 clock over its first
// fanin edge.
void forward_pcs10g_clock_output(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t port) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(out(port), 0);
  if (!zep_is_connected(oterm)) return;
  RBQ_NETLIST* netlist = v.get_netlist();
  RBQ_NODE* node = netlist->get_rbq_node_from_oterm(oterm);
  ZEP_CHECK(node != NULL, "output_clock_rbq_node != NULL");
  if (node->fanin_edges_size() == 0) return;
  give_hook_forwarded_clock(v, atom, node, netlist->get_edge_by_id(*node->begin_fanin()), 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creators and port maps

ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs10g_output_map() { return ZEP_RX_PCS10G_OUTPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs10g_input_map() { return ZEP_RX_PCS10G_INPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs10g_output_map() { return ZEP_TX_PCS10G_OUTPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs10g_input_map() { return ZEP_TX_PCS10G_INPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_pcie_hip_output_map() { return ZEP_PCIE_HIP_OUTPUTS; }
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_pcie_hip_input_map() { return ZEP_PCIE_HIP_INPUTS; }

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_tx_pcs10g(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PCS10G(*this, atom, original_oterm, original_visitor_wex_edge, false).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_rx_pcs10g(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                          RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PCS10G(*this, atom, original_oterm, original_visitor_wex_edge, true).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_pipe_if(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                        RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PIPE_IF(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_pcie_hip(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_PCIE_HIP(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs10g_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                   DB_INPUT_PORT_TYPE& input_port,
                                                                   DB_INPUT_PORT_TYPE& clock_port,
                                                                   DB_BURIED_PORT_TYPE& register_type,
                                                                   bool& is_clock, bool& is_generated_clock) {
  zep_hssi_full_output_port(ZEP_TX_PCS10G_OUTPUTS, output_port, input_port, clock_port, register_type, is_clock,
                            is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_tx_pcs10g_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                  DB_BURIED_PORT_TYPE& register_type,
                                                                  DB_OUTPUT_PORT_TYPE& observable_port,
                                                                  DB_INPUT_PORT_TYPE& clock_port) {
  zep_hssi_full_input_port(ZEP_TX_PCS10G_INPUTS, input_port, register_type, observable_port, clock_port);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs10g_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                   DB_INPUT_PORT_TYPE& input_port,
                                                                   DB_INPUT_PORT_TYPE& clock_port,
                                                                   DB_BURIED_PORT_TYPE& register_type,
                                                                   bool& is_clock, bool& is_generated_clock) {
  zep_hssi_full_output_port(ZEP_RX_PCS10G_OUTPUTS, output_port, input_port, clock_port, register_type, is_clock,
                            is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_rx_pcs10g_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                  DB_BURIED_PORT_TYPE& register_type,
                                                                  DB_OUTPUT_PORT_TYPE& observable_port,
                                                                  DB_INPUT_PORT_TYPE& clock_port) {
  zep_hssi_full_input_port(ZEP_RX_PCS10G_INPUTS, input_port, register_type, observable_port, clock_port);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_pcie_hip_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                  DB_INPUT_PORT_TYPE& input_port,
                                                                  DB_INPUT_PORT_TYPE& clock_port,
                                                                  DB_BURIED_PORT_TYPE& register_type,
                                                                  bool& is_clock, bool& is_generated_clock) {
  zep_hssi_full_output_port(ZEP_PCIE_HIP_OUTPUTS, output_port, input_port, clock_port, register_type, is_clock,
                            is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_pcie_hip_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                 DB_BURIED_PORT_TYPE& register_type,
                                                                 DB_OUTPUT_PORT_TYPE& observable_port,
                                                                 DB_INPUT_PORT_TYPE& clock_port, bool& unused_flag) {
  zep_hssi_full_input_port(ZEP_PCIE_HIP_INPUTS, input_port, register_type, observable_port, clock_port);
  unused_flag = false;
}

// ---------------------------------------------------------------------------------------------
// Clock-constraint hooks of the blocks built from their timing arcs

void ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_tx_pcs10g_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  forward_pcs10g_clock_output(*this, gnr_node, ZEP_TX_PCS10G_CLOCK_OUTPUT);
}

void ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_rx_pcs10g_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  forward_pcs10g_clock_output(*this, gnr_node, ZEP_RX_PCS10G_CLOCK_OUTPUT);
}

// The core clock of output 10066 from its source input, then the clock output 6897 derived from
// it. The pass runs after the walk: the core clock term keeps a node the arcs gave it, and the
// new clock edge's input term is visited at once (nothing drains a queue after the walk), so
// that the edge has its source.
void ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_pcie_hip_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  const ZEP_PCIE_HIP_CLOCKS clocks = read_pcie_hip_clocks(gnr_node);
  GNR_ATOM_OTERM* core_oterm = gnr_node->get_output_term_by_type(out(ZEP_HIP_CORE_CLOCK_OUTPUT), 0);
  if (core_oterm == nullptr) return;
  RBQ_NODE* core = m_netlist->get_rbq_node_from_oterm(core_oterm);
  if (core == nullptr) core = get_or_create_comb_node_for_oterm(core_oterm);
  RBQ_EDGE* core_edge = create_clock_input_to_output_edge_and_visit(gnr_node, core, in(clocks.source_input),
                                                                    out(ZEP_HIP_CORE_CLOCK_OUTPUT), 0);
  if (core_edge != nullptr && !update_rbq_only()) {
    RBQ_PLL_CLOCK_INFO info =
        core_clock_description(zep_torvexv_pcie_hip_hook_base_period(clocks.lane_rate_mode), clocks.divide);
    give_hook_clock(*this, gnr_node, core, info);
  }
  GNR_ATOM_OTERM* clock_oterm = gnr_node->get_output_term_by_type(out(ZEP_HIP_CLOCK_OUTPUT), 0);
  if (!zep_is_connected(clock_oterm)) return;
  RBQ_NODE* clock_node = m_netlist->get_rbq_node_from_oterm(clock_oterm);
  ZEP_CHECK(clock_node != NULL, "output_clock_rbq_node != NULL");
  RBQ_EDGE* clock_edge = create_clock_buried_to_output_edge(gnr_node, core, clock_node,
                                                            buried(ZEP_HIP_CORE_CLOCK_BURIED), out(ZEP_HIP_CLOCK_OUTPUT));
  give_hook_forwarded_clock(*this, gnr_node, clock_node, clock_edge, clocks.out_divide);
}
