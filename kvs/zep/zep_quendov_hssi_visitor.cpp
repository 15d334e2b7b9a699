// The transceiver blocks that the QuendoV family builds with creators of its own: the PCS-PLD and
// PCS-PMA interface blocks (552, 550, 538, 551, 549), whose port maps are data, and the PCI Express
// hard IP (507) with the core clock it drives into the fabric. Each builds the whole atom the first
// time one of its output terms is visited, on the transceiver block body (ZEP_HSSI_BLOCK), and
// hands the waiting edge to the visited term's node, or removes it with a warning. Also here: the
// hard IP's clock builder of the clock-constraint pass, and the memory-mapped block's (407) post-
// processor, which adds the asynchronous register ports its timing arcs do not describe.
#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/jov_big.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_visitor.h"

// Tags of the hard IP's parameters, read only for their values.
enum GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_SEL_ENUM : uint32_t {};
enum GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_OUT_SEL_ENUM : uint32_t {};
enum GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_DIVIDER_ENUM : uint32_t {};
enum GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_SOURCE_ENUM : uint32_t {};
enum GNR_HD_ORBPE2_HIP_TOP_ENABLE_CH0_PCLK_OUT_ENUM : uint32_t {};
enum GNR_HD_ORBPE2_HIP_TOP_ENABLE_CH01_PCLK_OUT_ENUM : uint32_t {};
enum GNR_HD_ORBPE2_HIP_TOP_GEN12_LANE_RATE_MODE_ENUM : uint32_t {};

namespace {

DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// ---------------------------------------------------------------------------------------------
// Port maps (interface maps: an output's target is its corresponding input, an input's the
// observable output)

constexpr int32_t ZEP_ASYNC_DATA = 234;  // DB_BURIED_ASYNC_DATA
constexpr int32_t ZEP_SYNC_DATA = 235;   // DB_BURIED_SYNC_DATA
constexpr int32_t ZEP_ASYNC_OBSERVABLE = 7610;

constexpr ZEP_HSSI_PORT_RANGE clocks(int32_t first, int32_t last, int32_t input) {
  return {first, last, input, ZEP_HSSI_NO_BURIED, ZEP_HSSI_NO_INPUT, true};
}
constexpr ZEP_HSSI_PORT_RANGE async(int32_t port) { return {port, port, ZEP_HSSI_NO_INPUT, ZEP_ASYNC_DATA}; }

constexpr ZEP_HSSI_PORT_RANGE ZEP_QUENDOV_552_OUTPUTS[] = {
    {7774, 7774, 6864}, {7822, 7822, 6869}, clocks(7823, 7823, 6870),
    {7824, 7830, 6871}, {7831, 7832, 6867}, clocks(7833, 7833, 6824),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_QUENDOV_550_OUTPUTS[] = {
    {7782, 7782, 6825}, {7785, 7792, 6841},        clocks(7793, 7793, 6849), {7794, 7800, 6850},
    {7801, 7810, 6828}, clocks(7811, 7811, 6824), {7812, 7814, 6838},        {7815, 7816, 6857},
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_QUENDOV_538_OUTPUTS[] = {
    {7666, 7666, 6670}, {7668, 7668, 6497}, {7670, 7671, 6659}, {7672, 7672, 6674}, clocks(7673, 7674, 6661),
    {7675, 7675, 6663}, {7676, 7676, 6676}, {7685, 7685, 6676}, {7689, 7689, 6676}, {7677, 7677, 6677},
    {7686, 7686, 6677}, {7690, 7690, 6677}, {7679, 7683, 6664}, clocks(7684, 7684, 6669), clocks(7688, 7688, 6673),
    {7693, 7693, 6650}, {7694, 7696, 6652}, {7697, 7698, 6678}, {7700, 7700, 6672}, async(7699),
    async(7701),        async(7702),
};
constexpr ZEP_HSSI_PORT_RANGE ZEP_QUENDOV_538_INPUTS[] = {
    {6675, 6675, ZEP_ASYNC_OBSERVABLE, ZEP_ASYNC_DATA},
};


// ---------------------------------------------------------------------------------------------
// The frame

// The frame of the QuendoV creators: every output term is a plain output that the block builds
// itself; no input pass unless the block has one.
class ZEP_QUENDOV_HSSI_FRAME : public ZEP_HSSI_CREATOR_FRAME {
 public:
  using ZEP_HSSI_CREATOR_FRAME::ZEP_HSSI_CREATOR_FRAME;

 protected:
  void output_map(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    b = buried(ZEP_HSSI_NO_BURIED);
    ck = in(ZEP_HSSI_NO_INPUT);
  }
  bool builds_inputs() const override { return false; }
  void register_input(const ZEP_HSSI_INPUT&) override {}

  RBQ_NODE* comb_node(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    return node;
  }
};

// ---------------------------------------------------------------------------------------------
// PCS-PLD interfaces 552, 550 and the observable block 538

using ZEP_QUENDOV_OUTPUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&,
                                                               DB_BURIED_PORT_TYPE&, bool&);

// Pass-through outputs by the output map: a clock edge, the atom's delay on the one output that
// has it, else a zero-delay data edge; asynchronous outputs as IO-port nodes. The observable
// block also takes its asynchronous inputs into the IO-port node of their observable output.
class ZEP_QUENDOV_HSSI_PLD_IF : public ZEP_QUENDOV_HSSI_FRAME {
 public:
  // `delay_output` / `delay_input`: the output whose edge has the atom's delay, and the input it
  // must come from (none: any); `observable`: the 538 block (zero-delay clocks and its inputs).
  ZEP_QUENDOV_HSSI_PLD_IF(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e,
                          ZEP_QUENDOV_OUTPUT_MAP map, int32_t delay_output, int32_t delay_input, bool observable)
      : ZEP_QUENDOV_HSSI_FRAME(v, a, o, e, true), m_map(map), m_delay_output(delay_output),
        m_delay_input(delay_input), m_observable(observable) {}

 private:
  bool builds_inputs() const override { return m_observable; }

  void plain_output(GNR_ATOM_OTERM* oterm) override {
    const DB_OUTPUT_PORT_TYPE p = oterm->get_any_usage_as();
    const int32_t i = oterm->get_index();
    DB_INPUT_PORT_TYPE input = in(ZEP_HSSI_NO_INPUT);
    DB_BURIED_PORT_TYPE async_type = buried(ZEP_HSSI_NO_BURIED);
    bool is_clock = false;
    (visitor().*m_map)(p, input, async_type, is_clock);
    RBQ_NODE* node = nullptr;
    if (input != ZEP_HSSI_NO_INPUT) {
      node = comb_node(oterm);
      if (is_clock && m_observable) {
        visitor().create_clock_input_edge_fixed_delay(0, atom(), node, input, p, i);
      } else if (is_clock) {
        visitor().create_clock_input_to_output_edge(atom(), node, input, p, i);
      } else if (p == m_delay_output && (m_delay_input == ZEP_HSSI_NO_INPUT || input == m_delay_input)) {
        visitor().create_data_to_output_edge(atom(), node, input, p, i);
      } else {
        visitor().create_data_edge_fixed_delay_unate(0, atom(), node, input, p, i, 0);
      }
    }
    if (async_type != ZEP_HSSI_NO_BURIED) {
      node = visitor().get_or_create_io_node(oterm);
      ZEP_CHECK(node != NULL, "out_node != NULL");
      add_async_records(node, false);
    }
    if (node == nullptr) visitor().get_or_create_comb_node_for_oterm(oterm);
  }

  // An asynchronous input of the observable block: a zero-delay data edge into the IO-port node
  // of its observable output, made with the edge-form records when this pass makes it. A node of
  // another kind (the combinational node of a connected observable output) is kept in both
  // modes: asking for an IO-port node on it would fail on update where the build succeeded.
  bool special_input(GNR_ATOM_ITERM* iterm) override {
    const DB_INPUT_PORT_TYPE q = iterm->get_any_usage_as();
    DB_BURIED_PORT_TYPE async_type = buried(ZEP_HSSI_NO_BURIED);
    DB_OUTPUT_PORT_TYPE observable = out(ZEP_HSSI_NO_OUTPUT);
    visitor().map_quendov_hssi_block_538_input_port(q, async_type, observable);
    if (observable == ZEP_HSSI_NO_OUTPUT) return true;
    GNR_ATOM_OTERM* observable_oterm = atom()->get_output_term_by_type(observable, 0);
    ZEP_CHECK(observable_oterm != NULL, "observable_oterm != NULL");
    RBQ_NODE* node = node_of(observable_oterm);
    if (node == nullptr || (visitor().update_rbq_only() && node->is_io_port())) {
      node = visitor().get_or_create_io_node(observable_oterm);
      ZEP_CHECK(node != NULL, "observable_node != NULL");
      add_async_records(node, true);
    }
    visitor().create_data_edge_fixed_delay(0, atom(), node, q, async_type, iterm->get_index());
    return true;
  }

  ZEP_QUENDOV_OUTPUT_MAP m_map;
  int32_t m_delay_output;
  int32_t m_delay_input;
  bool m_observable;
};

// ---------------------------------------------------------------------------------------------
// PCS-PMA interfaces 551 and 549: a combinational node per output, a zero-delay clock edge into
// the clock outputs whose clock input is driven.

class ZEP_QUENDOV_HSSI_PMA_IF : public ZEP_QUENDOV_HSSI_FRAME {
 public:
  ZEP_QUENDOV_HSSI_PMA_IF(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool rx)
      : ZEP_QUENDOV_HSSI_FRAME(v, a, o, e, false), m_rx(rx) {}

 private:
  // The clock input of an output port: 7773 from 6815 in both; 7819 from 6862 (551), 7777 from
  // 6817 (549).
  int32_t clock_of(int32_t p) const {
    if (p == 7773) return 6815;
    if (!m_rx && p == 7819) return 6862;
    if (m_rx && p == 7777) return 6817;
    return ZEP_HSSI_NO_INPUT;
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = comb_node(oterm);
    const int32_t p = oterm->get_any_usage_as();
    const int32_t clock = clock_of(p);
    if (clock == ZEP_HSSI_NO_INPUT) return;
    const GNR_ATOM_ITERM* iterm = atom()->get_input_term_by_type(in(clock), oterm->get_index());
    if (!zep_is_connected(iterm) || iterm->get_source() == nullptr) return;
    RBQ_EDGE* clk_edge =
        visitor().create_clock_input_edge_fixed_delay(0, atom(), node, in(clock), p, oterm->get_index());
    ZEP_CHECK(clk_edge != NULL, "clk_edge != NULL");
  }

  bool m_rx;
};

// ---------------------------------------------------------------------------------------------
// PCI Express hard IP

constexpr int32_t ZEP_PCIE_CORE_CLOCK_OUTPUT = 6897;
constexpr int32_t ZEP_PCIE_CLOCK_INPUT = 5979;
constexpr int32_t ZEP_PCIE_REGISTER_OUTPUTS[] = {6958, 6959};
constexpr int32_t ZEP_PCIE_DATA_INPUTS[] = {6084, 6085};

uint32_t read_core_clk_out_sel(const GNR_ATOM_NODE* atom) {
  return zep_hssi_enum_parameter<GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_OUT_SEL_ENUM>(
      atom, 3549, "Failed to get core_clk_out_sel parameter");
}
uint32_t read_core_clk_divider(const GNR_ATOM_NODE* atom) {
  return zep_hssi_enum_parameter<GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_DIVIDER_ENUM>(
      atom, 3550, "Failed to get core_clk_divider parameter");
}
uint32_t read_gen12_lane_rate_mode(const GNR_ATOM_NODE* atom) {
  return zep_hssi_enum_parameter<GNR_HD_ORBPE2_HIP_TOP_GEN12_LANE_RATE_MODE_ENUM>(
      atom, 3541, "Failed to get gen12_lane_rate_mode parameter");
}

// The core clock, a clock source of its own: period P0 x D x S with no input edge, the frequency
// of P0 divided by D and then by S, duty cycle 50/100, the atom as its source.
void give_core_clock(ZEP_RECURSIVE_VISITOR& v, const GNR_ATOM_NODE* atom, RBQ_NODE* node, int32_t base_period,
                     int32_t divider, int32_t output_divider) {
  RBQ_PLL_CLOCK_INFO info;
  info.m_atom_id = static_cast<int32_t>(atom->get_id());
  info.duty_cycle = BIG_FRACTION(50, 100);
  info.add_in_clk_period(nullptr, base_period * divider * output_divider,
                         BIG_FREQUENCY::compute_from_period(base_period) / divider / output_divider);
  v.set_pll_clock_info(node, info);
}

bool listed(std::span<const int32_t> types, int32_t type) {
  for (int32_t t : types) {
    if (t == type) return true;
  }
  return false;
}

class ZEP_QUENDOV_PCIE_HIP : public ZEP_QUENDOV_HSSI_FRAME {
 public:
  ZEP_QUENDOV_PCIE_HIP(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e)
      : ZEP_QUENDOV_HSSI_FRAME(v, a, o, e, false) {}

 private:
  void read_parameters() override {
    enum_parameter<GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_SEL_ENUM>(3763, "Failed to get core_clk_sel parameter");
    const uint32_t out_sel = read_core_clk_out_sel(atom());
    const uint32_t divider = read_core_clk_divider(atom());
    const uint32_t source =
        enum_parameter<GNR_HD_ORBPE2_HIP_TOP_CORE_CLK_SOURCE_ENUM>(3551, "Failed to get core_clk_source parameter");
    const uint32_t ch0 = enum_parameter<GNR_HD_ORBPE2_HIP_TOP_ENABLE_CH0_PCLK_OUT_ENUM>(
        3552, "Failed to get enable_ch0_pclk_out parameter");
    const uint32_t ch01 = enum_parameter<GNR_HD_ORBPE2_HIP_TOP_ENABLE_CH01_PCLK_OUT_ENUM>(
        3553, "Failed to get enable_ch01_pclk_out parameter");
    m_lane_rate_mode = read_gen12_lane_rate_mode(atom());
    zep_quendov_pcie_hip_check_clock_source(source, ch0, ch01);
    m_output_divider = zep_quendov_pcie_hip_output_divider(out_sel);
    m_divider = zep_quendov_pcie_hip_core_clock_divider(divider);
  }

  // The outputs; the buried register of the synchronous inputs; the inputs into it.
  void build_body() override {
    build_terms();
    m_register = visitor().create_buried_reg_node(atom(), atom()->get_instance_name(), "BURIED_SYNC_DATA1", false,
                                                  false);
    visitor().set_register_micro_delays(buried(ZEP_SYNC_DATA), m_register, atom(), false);
    for (auto it = atom()->begin_iterm(); it != atom()->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (iterm == nullptr || !zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
      const int32_t q = iterm->get_any_usage_as();
      if (q == ZEP_PCIE_CLOCK_INPUT) {
        visitor().create_clock_to_buried_edge(atom(), m_register, in(q), buried(ZEP_SYNC_DATA), 0);
      } else if (listed(ZEP_PCIE_DATA_INPUTS, q)) {
        RBQ_EDGE* edge =
            visitor().create_data_to_buried_edge(atom(), m_register, in(q), buried(ZEP_SYNC_DATA), iterm->get_index());
        ZEP_CHECK(edge != NULL, "edge != NULL");
      }
    }
  }

  // The core clock output, a clock source (no edge into it); the two registered outputs on the
  // clock input; every other output a combinational node.
  void plain_output(GNR_ATOM_OTERM* oterm) override {
    const int32_t p = oterm->get_any_usage_as();
    if (p == ZEP_PCIE_CORE_CLOCK_OUTPUT) {
      RBQ_NODE* node = comb_node(oterm);
      if (visitor().update_rbq_only()) return;
      give_core_clock(visitor(), atom(), node, zep_quendov_pcie_hip_base_period(m_lane_rate_mode), m_divider,
                      m_output_divider);
      return;
    }
    if (!listed(ZEP_PCIE_REGISTER_OUTPUTS, p)) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    RBQ_NODE* node = visitor().get_or_create_reg_node_for_oterm(oterm, nullptr);
    ZEP_CHECK(node != NULL, "oreg_node != NULL");
    visitor().set_register_micro_delays(buried(ZEP_SYNC_DATA), node, atom(), false);
    visitor().set_cell_delay_on_fanout_edges(node, buried(ZEP_SYNC_DATA), out(p), atom(), -1);
    visitor().create_clock_to_buried_edge(atom(), node, in(ZEP_PCIE_CLOCK_INPUT), buried(ZEP_SYNC_DATA), 0);
  }

  uint32_t m_lane_rate_mode = 0;
  int32_t m_divider = 1;
  int32_t m_output_divider = 1;
  RBQ_NODE* m_register = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The memory-mapped block's asynchronous register ports

constexpr int32_t ZEP_ZUBT_INPUTS[] = {3350, 3353, 3354, 3355, 3356, 3357, 3363, 3381};
constexpr int32_t ZEP_ZUBT_OUTPUTS[] = {4577, 4619};
constexpr uint32_t ZEP_ASYNC_KIND3 = 3;
constexpr uint32_t ZEP_ASYNC_KIND4 = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The creators and their maps

void ZEP_RECURSIVE_VISITOR::build_quendov_hssi_block_552(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_QUENDOV_HSSI_PLD_IF(*this, atom, original_oterm, original_visitor_wex_edge,
                          &ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_552_output_port, 7774, 6864, false)
      .run();
}

void ZEP_RECURSIVE_VISITOR::build_quendov_hssi_block_550(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_QUENDOV_HSSI_PLD_IF(*this, atom, original_oterm, original_visitor_wex_edge,
                          &ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_550_output_port, 7782, ZEP_HSSI_NO_INPUT,
                          false)
      .run();
}

void ZEP_RECURSIVE_VISITOR::build_quendov_hssi_observable_block_538(GNR_ATOM_NODE* atom,
                                                                    GNR_ATOM_OTERM* original_oterm,
                                                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_QUENDOV_HSSI_PLD_IF(*this, atom, original_oterm, original_visitor_wex_edge,
                          &ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_538_output_port, ZEP_HSSI_NO_OUTPUT,
                          ZEP_HSSI_NO_INPUT, true)
      .run();
}

void ZEP_RECURSIVE_VISITOR::build_quendov_hssi_clock_block_549(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_QUENDOV_HSSI_PMA_IF(*this, atom, original_oterm, original_visitor_wex_edge, true).run();
}

void ZEP_RECURSIVE_VISITOR::build_quendov_hssi_clock_block_551(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                               RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_QUENDOV_HSSI_PMA_IF(*this, atom, original_oterm, original_visitor_wex_edge, false).run();
}

void ZEP_RECURSIVE_VISITOR::build_quendov_pcie_hip(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_QUENDOV_PCIE_HIP(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_552_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                   DB_INPUT_PORT_TYPE& input_port,
                                                                   DB_BURIED_PORT_TYPE& async_buried_type,
                                                                   bool& is_clock) {
  zep_hssi_interface_output_port(ZEP_QUENDOV_552_OUTPUTS, output_port, input_port, async_buried_type, is_clock);
}

void ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_550_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                   DB_INPUT_PORT_TYPE& input_port,
                                                                   DB_BURIED_PORT_TYPE& async_buried_type,
                                                                   bool& is_clock) {
  zep_hssi_interface_output_port(ZEP_QUENDOV_550_OUTPUTS, output_port, input_port, async_buried_type, is_clock);
}

void ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_538_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                   DB_INPUT_PORT_TYPE& input_port,
                                                                   DB_BURIED_PORT_TYPE& async_buried_type,
                                                                   bool& is_clock) {
  zep_hssi_interface_output_port(ZEP_QUENDOV_538_OUTPUTS, output_port, input_port, async_buried_type, is_clock);
}

void ZEP_RECURSIVE_VISITOR::map_quendov_hssi_block_538_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                  DB_BURIED_PORT_TYPE& async_buried_type,
                                                                  DB_OUTPUT_PORT_TYPE& observable_port) {
  zep_hssi_interface_input_port(ZEP_QUENDOV_538_INPUTS, input_port, async_buried_type, observable_port);
}

// ---------------------------------------------------------------------------------------------
// The hard IP's clock builder: the core clock on the node the timing arcs gave output 6897.

void ZEP_RECURSIVE_VISITOR::add_quendov_pcie_hip_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  if (update_rbq_only()) return;
  const uint32_t out_sel = read_core_clk_out_sel(gnr_node);
  const uint32_t divider = read_core_clk_divider(gnr_node);
  const uint32_t lane_rate_mode = read_gen12_lane_rate_mode(gnr_node);
  const int32_t output_divider = zep_quendov_pcie_hip_output_divider(out_sel);
  const int32_t core_divider = zep_quendov_pcie_hip_core_clock_divider(divider);
  const int32_t base_period = zep_quendov_pcie_hip_base_period(lane_rate_mode);
  GNR_ATOM_OTERM* oterm = gnr_node->get_output_term_by_type(out(ZEP_PCIE_CORE_CLOCK_OUTPUT), 0);
  if (!zep_is_connected(oterm)) return;
  RBQ_NODE* clk_out_rbq_node = m_netlist->get_rbq_node_from_oterm(oterm);
  ZEP_CHECK(clk_out_rbq_node != NULL, "clk_out_rbq_node != NULL");
  give_core_clock(*this, gnr_node, clk_out_rbq_node, base_period, core_divider, output_divider);
}

// ---------------------------------------------------------------------------------------------
// The memory-mapped block after its model-arc build: two IO-port nodes stand for its
// asynchronous register ports, the listed inputs feed the one, the other feeds the listed
// outputs, all with zero delays. The inputs are queued, so that the walk builds their sources.

void ZEP_RECURSIVE_VISITOR::postprocess_quendov_hssi_zubt(GNR_ATOM_NODE* gnr_node) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  if (update_rbq_only()) return;
  MZO_INSTANCE_NAME* iname = gnr_node->get_instance_name();
  ZEP_CHECK(iname != NULL, "iname != NULL");
  RBQ_NODE* zubt_async_inode = create_io_port_nodes(gnr_node, iname, "BURIED_ASYNC_DATA_IN", false, true);
  ZEP_CHECK(zubt_async_inode != NULL, "zubt_async_inode != NULL");
  RBQ_NODE* zubt_async_onode = create_io_port_nodes(gnr_node, iname, "BURIED_ASYNC_DATA_OUT", false, true);
  ZEP_CHECK(zubt_async_onode != NULL, "zubt_async_onode != NULL");
  const uint32_t key = gnr_node->get_id();
  add_auto_constraint_info_for_node_as_edge(zubt_async_inode, ZEP_ASYNC_KIND3, ZEP_HSSI_ASYNC_KIND3_VALUE, key);
  add_auto_constraint_info_for_node_as_edge(zubt_async_inode, ZEP_ASYNC_KIND4, ZEP_HSSI_ASYNC_KIND4_VALUE, key);
  add_auto_constraint_info_for_node(zubt_async_onode, ZEP_ASYNC_KIND3, ZEP_HSSI_ASYNC_KIND3_VALUE, key);
  add_auto_constraint_info_for_node(zubt_async_onode, ZEP_ASYNC_KIND4, ZEP_HSSI_ASYNC_KIND4_VALUE, key);
  for (auto it = gnr_node->begin_iterm(); it != gnr_node->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (iterm == nullptr || !zep_is_connected(iterm) || iterm->get_source() == nullptr) continue;
    const DB_INPUT_PORT_TYPE q = iterm->get_any_usage_as();
    if (!listed(ZEP_ZUBT_INPUTS, q)) continue;
    RBQ_EDGE* i_edge = create_iterm_edge(m_segment, gnr_node, zubt_async_inode, q, iterm->get_index(), q);
    ZEP_CHECK(i_edge != NULL, "i_edge != NULL");
    set_edge_delay_locked(i_edge, 0, 0);
    push_pending_iterm(iterm, i_edge, true);
  }
  for (auto it = gnr_node->begin_oterm(); it != gnr_node->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!zep_is_connected(oterm) || !listed(ZEP_ZUBT_OUTPUTS, oterm->get_any_usage_as())) continue;
    RBQ_EDGE* edge = connect_rbq_nodes_with_delay(m_segment, gnr_node, zubt_async_onode,
                                                  m_netlist->get_rbq_node_from_oterm(oterm), DB_MAX_INPUT_PORT_TYPE);
    set_edge_delay_locked(edge, 0, 0);
  }
}
