// The transceiver blocks that make clocks (TorvexV, and the QuendoV types routed here): the
// transceiver, LC and PFD PLLs, the clock generation block, the serializer and deserializer, the
// clock divider, the reference-clock users and the two register blocks on an internal clock. Each
// gives its clock outputs a combinational node fed by a zero-delay clock edge from the selected
// clock input and, in a build, the generated clock of that output; every other connected output
// gets a plain node. Also the clock-constraint hooks of the deserializers built from timing arcs.
#include <span>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "jov_big/jov_big.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_torvexv_hssi_decode.h"
#include "zep_torvexv_hssi_visitor.h"

// Tags of the enumerated parameters, read only for their values.
enum GNR_XN_CLOCK_SOURCE_SEL_ENUM : uint32_t {};
enum GNR_TORVEXV_CGB_X1_CLOCK_SOURCE_SEL_ENUM : uint32_t {};
enum GNR_CDR_REFCLK_SELECT_ENUM : uint32_t {};
enum GNR_REFCLK_SEL_ENUM : uint32_t {};
enum GNR_CDR_ATT_REFCLK_SEL_ENUM : uint32_t {};

namespace {

DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

// Parameter ids and texts the blocks share.
constexpr unsigned ZEP_REFERENCE_CLOCK = 8;
constexpr unsigned ZEP_OUTPUT_CLOCK = 5;
constexpr unsigned ZEP_M_COUNTER = 326;
constexpr unsigned ZEP_REF_CLK_DIV = 330;
constexpr unsigned ZEP_MODE = 322;
constexpr unsigned ZEP_AUTO_NEGOTIATION = 494;
constexpr const char* ZEP_REFERENCE_CLOCK_TEXT = "Failed to get reference_clock_frequency";
constexpr const char* ZEP_OUTPUT_CLOCK_TEXT = "Failed to get output_clock_frequency";
constexpr const char* ZEP_M_COUNTER_TEXT = "Failed to get m_counter value";
constexpr const char* ZEP_REF_CLK_DIV_TEXT = "Failed to get ref_clk_div value";
constexpr const char* ZEP_NOT_CONNECTED_TEXT = "Selected clock iterm is not connected.";

// The jitter of a PLL clock output: two entries (name, type, bound +/-).
struct ZEP_PLL_JITTER {
  int32_t name, type, bound;
};
constexpr ZEP_PLL_JITTER ZEP_PLL_OUTPUT_JITTER[2] = {{3, 1, 20}, {4, 3, 50}};

// The deserializer's fixed factors: output 10251 of the creator (x 33) and of the hook (x 66 / K).
constexpr int32_t ZEP_DESERIALIZER_CREATOR_MULTIPLY = 33;
constexpr int32_t ZEP_DESERIALIZER_HOOK_MULTIPLY = 66;
// The register blocks' internal clock: output 10245, 64 times the period of the clock input.
constexpr int32_t ZEP_INTERNAL_CLOCK_OUTPUT = 10245;
constexpr int32_t ZEP_INTERNAL_CLOCK_MULTIPLY = 64;
constexpr int32_t ZEP_INTERNAL_CLOCK_BURIED = 239;
constexpr int32_t ZEP_SYNC_DATA = 235;  // DB_BURIED_SYNC_DATA

// The body of the clock blocks on the frame: no input-side pass, each connected output term built
// by the block's build_output, and the block's step after the timing-graph record.
class ZEP_HSSI_CLOCK_BLOCK : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  ZEP_HSSI_CLOCK_BLOCK(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool dumps = true)
      : ZEP_TORVEXV_HSSI_FRAME(v, a, o, e, dumps), m_visited(o) {}

 protected:
  void build_block() override {
    ZEP_TORVEXV_HSSI_FRAME::build_block();
    after_build();
  }
  virtual void after_build() {}
  virtual void build_output(GNR_ATOM_OTERM* oterm) = 0;

  bool builds_inputs() const override { return false; }
  void output_map(GNR_ATOM_OTERM*, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    b = buried(ZEP_HSSI_NO_BURIED);
    ck = in(ZEP_HSSI_NO_INPUT);
  }
  void plain_output(GNR_ATOM_OTERM* oterm) override { build_output(oterm); }
  void register_input(const ZEP_HSSI_INPUT&) override {}

  bool update_only() const { return visitor().update_rbq_only(); }
  GNR_ATOM_OTERM* visited() const { return m_visited; }

  // The combinational node of an output term.
  RBQ_NODE* clock_node(GNR_ATOM_OTERM* oterm) {
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    return node;
  }
  // The zero-delay clock edge from (input, index) into the node of `oterm`; null when not made.
  RBQ_EDGE* clock_edge(RBQ_NODE* node, int32_t input, GNR_ATOM_OTERM* oterm, int32_t index = 0) {
    return visitor().create_clock_input_edge_fixed_delay(0, atom(), node, in(input), oterm->get_any_usage_as(), index);
  }
  // As clock_edge, for a selected input that must exist and be connected.
  RBQ_EDGE* selected_clock_edge(RBQ_NODE* node, int32_t input, GNR_ATOM_OTERM* oterm, int32_t index) {
    const GNR_ATOM_ITERM* iterm = atom()->get_input_term_by_type(in(input), index);
    ZEP_CHECK(iterm != nullptr && zep_is_connected(iterm), ZEP_NOT_CONNECTED_TEXT);
    return clock_edge(node, input, oterm, index);
  }
  // A generated clock of the clock over `edge` (nothing without the edge).
  void generated_clock(RBQ_NODE* node, RBQ_EDGE* edge, int32_t multiply, int32_t divide) {
    if (edge == nullptr) return;
    RBQ_PLL_CLOCK_INFO info;
    info.add_in_clk_without_period(edge);
    info.multiply_period_by = multiply;
    info.divide_period_by = divide;
    give_clock(node, info);
  }
  // A clock of an absolute input period (over `edge`, or none).
  void reference_clock(RBQ_NODE* node, RBQ_EDGE* edge, int32_t period_ps, const BIG_FREQUENCY& frequency,
                       int32_t multiply, int32_t divide) {
    RBQ_PLL_CLOCK_INFO info;
    info.add_in_clk_period(edge, period_ps, frequency);
    info.multiply_period_by = multiply;
    info.divide_period_by = divide;
    give_clock(node, info);
  }

  // A time parameter as a period in ps and its frequency.
  void time_parameter(unsigned id, const char* missing, int32_t& period_ps, BIG_FREQUENCY& frequency) const {
    BIG_TIME t;
    const WUH_INTERFACE* wuh = wuh_current_interface();
    if (wuh == nullptr || !wuh->get_time_data(atom(), id, &t)) ZEP_INTERNAL_ERROR(missing);
    period_ps = t.convert_to_kvs_delay();
    frequency = BIG_FREQUENCY(t);
  }

  // The two jitter entries of each listed output (index 0) whose term has a node, in list order.
  template <size_t N>
  void pll_jitter(const int32_t (&outputs)[N]) {
    RBQ_JITTER_INFO_MANAGER* jitter = visitor().get_netlist()->get_jitter_info_manager();
    for (int32_t p : outputs) {
      const GNR_ATOM_OTERM* oterm = atom()->get_output_term_by_type(out(p), 0);
      const RBQ_NODE* node = oterm != nullptr ? node_of(oterm) : nullptr;
      if (node == nullptr) continue;
      for (const ZEP_PLL_JITTER& j : ZEP_PLL_OUTPUT_JITTER) {
        jitter->insert_jitter_for_node(node, RBQ_JITTER_INFO(j.name, j.type, j.bound, -j.bound));
      }
    }
  }
  // The jitter families of the transceiver and LC PLLs.
  bool jitter_family() const { return visitor().get_family() == 48 || visitor().get_family() == 9; }

 private:
  GNR_ATOM_OTERM* m_visited;
};

// ---------------------------------------------------------------------------------------------
// Transceiver PLL: 6872 from the reference clock 3154 at the reference period x ref_clk_div /
// m_counter; 6871 at the output period without an input edge.

class ZEP_HSSI_PLL : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  using ZEP_HSSI_CLOCK_BLOCK::ZEP_HSSI_CLOCK_BLOCK;

 private:
  void read_parameters() override {
    time_parameter(ZEP_REFERENCE_CLOCK, ZEP_REFERENCE_CLOCK_TEXT, m_reference_ps, m_reference);
    time_parameter(ZEP_OUTPUT_CLOCK, ZEP_OUTPUT_CLOCK_TEXT, m_output_ps, m_output);
    m_m_counter = int_parameter(ZEP_M_COUNTER, ZEP_M_COUNTER_TEXT);
    m_ref_clk_div = int_parameter(ZEP_REF_CLK_DIV, ZEP_REF_CLK_DIV_TEXT);
  }
  void build_output(GNR_ATOM_OTERM* oterm) override {
    const int32_t p = oterm->get_any_usage_as();
    if (p == 6872) {
      RBQ_NODE* node = clock_node(oterm);
      RBQ_EDGE* edge = clock_edge(node, 3154, oterm);
      if (edge != nullptr && !update_only()) {
        reference_clock(node, edge, m_reference_ps, m_reference, m_ref_clk_div, m_m_counter);
      }
    } else if (p == 6871) {
      RBQ_NODE* node = clock_node(oterm);
      if (!update_only()) reference_clock(node, nullptr, m_output_ps, m_output, 1, 1);
    } else {
      visitor().get_or_create_comb_node_for_oterm(oterm);
    }
  }
  void after_build() override {
    static constexpr int32_t outputs[] = {6871, 6872};
    if (!update_only() && jitter_family()) pll_jitter(outputs);
  }

  int32_t m_reference_ps = 0, m_output_ps = 0;
  BIG_FREQUENCY m_reference, m_output;
  int32_t m_m_counter = 0, m_ref_clk_div = 0;
};

// ---------------------------------------------------------------------------------------------
// Clock generation block: each output divides the x1 or an xN clock input.

class ZEP_HSSI_CGB : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  using ZEP_HSSI_CLOCK_BLOCK::ZEP_HSSI_CLOCK_BLOCK;

 private:
  void read_parameters() override {
    bool_parameter(ZEP_AUTO_NEGOTIATION, "Failed to get AUTO_NEGOTIAION parameter");
    const uint32_t xn_source =
        enum_parameter<GNR_XN_CLOCK_SOURCE_SEL_ENUM>(5000, "Failed to get XN_CLOCK_SOURCE_SEL parameter");
    const uint32_t x1_source =
        enum_parameter<GNR_TORVEXV_CGB_X1_CLOCK_SOURCE_SEL_ENUM>(4999, "Failed to get X1_CLOCK_SOURCE_SEL parameter");
    m_m = static_cast<int32_t>(uint_parameter(515, "Failed to get X1_DIV_M_SEL parameter"));
    const uint32_t mode = uint_parameter(ZEP_MODE, "Failed to get CGB mode parameter");
    m_x1 = zep_torvexv_cgb_x1_clock_input(x1_source);
    for (int32_t k = 0; k < 4; ++k) m_xn[k] = zep_torvexv_cgb_xn_clock_input(xn_source, k, m_x1);
    m_x1_mode = zep_torvexv_cgb_is_x1_mode(xn_source);
    m_f = mode % 10 == 0 ? 5 : 4;
  }
  // The divide of outputs 7764 and 7765 by their index.
  int32_t by_index(int32_t i) const {
    switch (i) {
      case 0: return 2 * m_f * m_m;
      case 1: return 4 * m_f * m_m;
      case 2: return 8 * m_f * m_m;
      default: return 1;
    }
  }
  void build_output(GNR_ATOM_OTERM* oterm) override {
    const int32_t i = oterm->get_index();
    const int32_t fm = m_f * m_m;
    int32_t input = ZEP_HSSI_NO_INPUT, index = 0, divide = 1;
    switch (static_cast<int32_t>(oterm->get_any_usage_as())) {
      case 7754: input = m_x1, divide = fm; break;
      case 4191: input = m_xn[2], divide = m_x1_mode ? fm : 1; break;
      case 7757: input = m_xn[0], divide = m_x1_mode ? m_m : 1; break;
      case 7758: input = m_x1, divide = m_m; break;
      case 7761: input = m_xn[1], divide = m_x1_mode ? fm : 1; break;
      case 7762: input = m_x1, divide = fm; break;
      case 7764: input = m_xn[3], index = i, divide = m_x1_mode ? by_index(i) : 1; break;
      case 7765: input = m_x1, divide = by_index(i); break;
      default: break;
    }
    if (input == ZEP_HSSI_NO_INPUT) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    RBQ_NODE* node = clock_node(oterm);
    RBQ_EDGE* edge = selected_clock_edge(node, input, oterm, index);
    if (!update_only()) generated_clock(node, edge, divide, 1);
  }

  int32_t m_x1 = ZEP_HSSI_NO_INPUT;
  int32_t m_xn[4] = {ZEP_HSSI_NO_INPUT, ZEP_HSSI_NO_INPUT, ZEP_HSSI_NO_INPUT, ZEP_HSSI_NO_INPUT};
  bool m_x1_mode = false;
  int32_t m_f = 4, m_m = 0;
};

// ---------------------------------------------------------------------------------------------
// Serializer: output 7769 from the parallel clock its mode selects; then the clock uncertainty.

class ZEP_HSSI_SERIALIZER : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  using ZEP_HSSI_CLOCK_BLOCK::ZEP_HSSI_CLOCK_BLOCK;

 private:
  void read_parameters() override {
    const uint32_t mode = uint_parameter(ZEP_MODE, "Failed to get serializer mode parameter");
    switch (mode) {
      case 8: case 10: m_input = 3076, m_index = 0; break;
      case 16: case 20: m_input = 786, m_index = 0; break;
      case 32: case 40: m_input = 786, m_index = 1; break;
      case 64: case 80: m_input = 786, m_index = 2; break;
      default: {
        const std::string text = zep_format("ERROR: Invalid serializer mode (%d) for %s(atom ID: %d)",
                                            static_cast<int>(mode),
                                            OWQ_TRANSLATOR::get_debug_string_name(atom()->get_atom_type()),
                                            static_cast<int>(atom()->get_id()));
        ZEP_INTERNAL_ERROR(text.c_str());
      }
    }
  }
  void build_output(GNR_ATOM_OTERM* oterm) override {
    if (oterm->get_any_usage_as() != 7769) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    selected_clock_edge(clock_node(oterm), m_input, oterm, m_index);
  }
  void after_build() override { visitor().postprocess_hssi_clock_uncertainty(atom(), visited()); }

  int32_t m_input = ZEP_HSSI_NO_INPUT, m_index = 0;
};

// ---------------------------------------------------------------------------------------------
// Deserializer: 10251 and 7747 from input 6766 (x 33; x K / 2).

class ZEP_HSSI_DESERIALIZER : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  using ZEP_HSSI_CLOCK_BLOCK::ZEP_HSSI_CLOCK_BLOCK;

 private:
  void read_parameters() override {
    const bool auto_negotiation = bool_parameter(ZEP_AUTO_NEGOTIATION, "Failed to get auto_negotiation parameter");
    m_k = zep_torvexv_hssi_deserializer_factor(auto_negotiation, uint_parameter(ZEP_MODE, "Failed to get mode parameter"));
  }
  void build_output(GNR_ATOM_OTERM* oterm) override {
    const int32_t p = oterm->get_any_usage_as();
    if (p != 10251 && p != 7747) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    RBQ_NODE* node = clock_node(oterm);
    RBQ_EDGE* edge = clock_edge(node, 6766, oterm);
    if (update_only()) return;
    if (p == 10251) {
      generated_clock(node, edge, ZEP_DESERIALIZER_CREATOR_MULTIPLY, 1);
    } else {
      generated_clock(node, edge, m_k, 2);
    }
  }

  int32_t m_k = 0;
};

// ---------------------------------------------------------------------------------------------
// Clock divider: output 7772 from input 3259.

class ZEP_HSSI_CLOCK_DIVIDER : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  using ZEP_HSSI_CLOCK_BLOCK::ZEP_HSSI_CLOCK_BLOCK;

 private:
  void read_parameters() override { uint_parameter(62, "Failed to get divide_by"); }
  void build_output(GNR_ATOM_OTERM* oterm) override {
    if (oterm->get_any_usage_as() != 7772) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    clock_edge(clock_node(oterm), 3259, oterm);
  }
};

// ---------------------------------------------------------------------------------------------
// Reference-clock users: output 4510 from the selected reference clock input at its period.

class ZEP_HSSI_REFCLK_USER : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  ZEP_HSSI_REFCLK_USER(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, unsigned select_id)
      : ZEP_HSSI_CLOCK_BLOCK(v, a, o, e), m_select_id(select_id) {}

 private:
  void read_parameters() override {
    time_parameter(ZEP_REFERENCE_CLOCK, ZEP_REFERENCE_CLOCK_TEXT, m_reference_ps, m_reference);
    const uint32_t select =
        enum_parameter<GNR_CDR_REFCLK_SELECT_ENUM>(m_select_id, "Failed to get refclk_select parameter");
    m_input = visitor().get_torvexv_hssi_refclk_iterm_type(static_cast<int32_t>(select));
  }
  void build_output(GNR_ATOM_OTERM* oterm) override {
    if (oterm->get_any_usage_as() != 4510) {
      visitor().get_or_create_comb_node_for_oterm(oterm);
      return;
    }
    RBQ_NODE* node = clock_node(oterm);
    RBQ_EDGE* edge = clock_edge(node, m_input, oterm);
    if (edge != nullptr && !update_only()) reference_clock(node, edge, m_reference_ps, m_reference, 1, 1);
  }

  unsigned m_select_id;
  int32_t m_reference_ps = 0;
  BIG_FREQUENCY m_reference;
  int32_t m_input = ZEP_HSSI_NO_INPUT;
};

// ---------------------------------------------------------------------------------------------
// LC and PFD PLLs: each clock output from the selected reference input, its period the
// reference period x N / (its divide).

// A clock output of a PLL and its divide: L x M, M, 1, or no generated clock.
enum ZEP_PLL_DIVIDE : uint8_t { ZEP_DIVIDE_LM, ZEP_DIVIDE_M, ZEP_DIVIDE_ONE, ZEP_NO_CLOCK };
struct ZEP_PLL_OUTPUT {
  int32_t port;
  ZEP_PLL_DIVIDE divide;
};
constexpr ZEP_PLL_OUTPUT ZEP_LC_PLL_OUTPUTS[] = {
    {10378, ZEP_NO_CLOCK},  {10372, ZEP_DIVIDE_LM}, {10374, ZEP_DIVIDE_LM},  {10371, ZEP_DIVIDE_M},
    {10373, ZEP_DIVIDE_M},  {6877, ZEP_DIVIDE_ONE}, {10376, ZEP_DIVIDE_ONE}, {10377, ZEP_DIVIDE_ONE},
};
constexpr ZEP_PLL_OUTPUT ZEP_PFD_PLL_OUTPUTS[] = {{10240, ZEP_DIVIDE_LM}};
// The jitter outputs in order.
constexpr int32_t ZEP_LC_PLL_JITTER[] = {10378, 10372, 10374, 10371, 10373, 6877, 10376, 10377};
constexpr int32_t ZEP_PFD_PLL_JITTER[] = {6866, 6867, 6868, 6869, 10235, 10236, 10240};
// The reference input by refclk_sel 0, 1, 2.
constexpr int32_t ZEP_LC_PLL_REFERENCE[3] = {9657, 9661, 9658};
constexpr int32_t ZEP_PFD_PLL_REFERENCE[3] = {3154, 9506, 9507};

class ZEP_HSSI_RATIO_PLL : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  // `lc`: the LC PLL (dumps, its parameters and tables, jitter in the jitter families only).
  ZEP_HSSI_RATIO_PLL(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool lc)
      : ZEP_HSSI_CLOCK_BLOCK(v, a, o, e, lc), m_lc(lc) {}

 private:
  void read_parameters() override {
    time_parameter(ZEP_REFERENCE_CLOCK, ZEP_REFERENCE_CLOCK_TEXT, m_reference_ps, m_reference);
    int32_t unused_ps = 0;
    BIG_FREQUENCY unused;
    time_parameter(ZEP_OUTPUT_CLOCK, ZEP_OUTPUT_CLOCK_TEXT, unused_ps, unused);
    m_n = int_parameter(ZEP_REF_CLK_DIV, ZEP_REF_CLK_DIV_TEXT);
    m_m = int_parameter(ZEP_M_COUNTER, ZEP_M_COUNTER_TEXT);
    uint32_t select = 0;
    if (m_lc) {
      m_l = int_parameter(343, "Failed to get l_counter value");
      select = enum_parameter<GNR_REFCLK_SEL_ENUM>(12639, "Failed to get refclk_sel value");
    } else {
      m_l = int_parameter(331, "Failed to get pfd_l_counter value");
      int_parameter(329, "Failed to get pd_l_counter value");
      select = enum_parameter<GNR_CDR_ATT_REFCLK_SEL_ENUM>(12425, "Failed to get refclk_sel value");
    }
    if (select > 2) ZEP_INTERNAL_ERROR("Invalid reference clock source");
    m_reference_input = (m_lc ? ZEP_LC_PLL_REFERENCE : ZEP_PFD_PLL_REFERENCE)[select];
  }
  void build_output(GNR_ATOM_OTERM* oterm) override {
    RBQ_NODE* node = clock_node(oterm);
    const int32_t p = oterm->get_any_usage_as();
    for (const ZEP_PLL_OUTPUT& o : m_lc ? std::span<const ZEP_PLL_OUTPUT>(ZEP_LC_PLL_OUTPUTS)
                                        : std::span<const ZEP_PLL_OUTPUT>(ZEP_PFD_PLL_OUTPUTS)) {
      if (o.port != p) continue;
      RBQ_EDGE* edge = clock_edge(node, m_reference_input, oterm);
      if (edge == nullptr || o.divide == ZEP_NO_CLOCK || update_only()) return;
      const int32_t divide = o.divide == ZEP_DIVIDE_LM ? m_l * m_m : o.divide == ZEP_DIVIDE_M ? m_m : 1;
      reference_clock(node, edge, m_reference_ps, m_reference, m_n, divide);
      return;
    }
  }
  void after_build() override {
    if (update_only()) return;
    if (!m_lc) return pll_jitter(ZEP_PFD_PLL_JITTER);
    if (jitter_family()) pll_jitter(ZEP_LC_PLL_JITTER);
  }

  bool m_lc;
  int32_t m_reference_ps = 0;
  BIG_FREQUENCY m_reference;
  int32_t m_n = 0, m_m = 0, m_l = 0;
  int32_t m_reference_input = ZEP_HSSI_NO_INPUT;
};

// ---------------------------------------------------------------------------------------------
// Register blocks: the internal clock node of output 10245 (64 x the period of the block's clock
// input), the block's clock outputs and registers on it as buried clock 239; then the clock
// uncertainty.

class ZEP_HSSI_REGISTER_BLOCK : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  // `input_block`: the input-register block (clock input 8351), else the output-register block
  // (clock input 9512).
  ZEP_HSSI_REGISTER_BLOCK(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e,
                          bool input_block)
      : ZEP_HSSI_CLOCK_BLOCK(v, a, o, e, false), m_input_block(input_block) {}

 private:
  void before_terms() override {
    GNR_ATOM_OTERM* oterm = atom()->get_output_term_by_type(out(ZEP_INTERNAL_CLOCK_OUTPUT), 0);
    ZEP_CHECK(oterm != NULL, "internal_clock_oterm != NULL");
    m_clock = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(m_clock != NULL, "internal_clock_tnode != NULL");
    const int32_t clock_input = m_input_block ? 8351 : 9512;
    RBQ_EDGE* edge = visitor().create_clock_input_to_output_edge(atom(), m_clock, in(clock_input),
                                                                 out(ZEP_INTERNAL_CLOCK_OUTPUT), 0);
    ZEP_CHECK(edge != NULL, "internal_clock_fanin_edge != NULL");
    if (!update_only()) generated_clock(m_clock, edge, ZEP_INTERNAL_CLOCK_MULTIPLY, 1);
  }
  bool builds_inputs() const override { return m_input_block; }

  void build_output(GNR_ATOM_OTERM* oterm) override {
    const int32_t p = oterm->get_any_usage_as();
    // The internal clock term keeps the node the clock step made: asking for it again would fail.
    if (p == ZEP_INTERNAL_CLOCK_OUTPUT) return;
    if (p == (m_input_block ? 10273 : 7747)) {
      visitor().create_clock_buried_to_output_edge(atom(), m_clock, clock_node(oterm), buried(ZEP_INTERNAL_CLOCK_BURIED),
                                                   out(p));
    } else if (!m_input_block && p == 4775) {
      RBQ_NODE* reg = visitor().get_or_create_reg_node_for_oterm(oterm, nullptr);
      ZEP_CHECK(reg != NULL, "outreg_node != NULL");
      visitor().set_register_micro_delays(buried(ZEP_SYNC_DATA), reg, atom(), false);
      visitor().set_cell_delay_on_fanout_edges(reg, buried(ZEP_SYNC_DATA), out(p), atom(), -1);
      clock_register(reg);
    } else {
      clock_node(oterm);
    }
  }
  void clock_register(RBQ_NODE* reg) {
    RBQ_EDGE* edge = visitor().create_clock_buried_to_buried_edge(atom(), m_clock, reg, buried(ZEP_INTERNAL_CLOCK_BURIED),
                                                                  buried(ZEP_SYNC_DATA));
    ZEP_CHECK(edge != NULL, "clk_edge != NULL");
  }

  // The data inputs 6335 of the input-register block into the node of output 10275: the node
  // the output pass made, or its register (micro delays, clock edge) when it has none. An
  // update-only run keeps the node the build made, so that a connected 10275 (combinational)
  // updates as it built.
  bool special_input(GNR_ATOM_ITERM* iterm) override {
    if (iterm->get_any_usage_as() != 6335) return true;
    GNR_ATOM_OTERM* oterm = atom()->get_output_term_by_type(out(10275), 0);
    ZEP_CHECK(oterm != NULL, "inreg_oterm != NULL");
    RBQ_NODE* node = observable_node_to_keep(node_of(oterm), true);
    if (node == nullptr) {
      node = visitor().get_or_create_reg_node_for_oterm(oterm, nullptr);
      visitor().set_register_micro_delays(buried(ZEP_SYNC_DATA), node, atom(), false);
      clock_register(node);
    }
    visitor().create_data_to_buried_edge(atom(), node, in(6335), buried(ZEP_SYNC_DATA), iterm->get_index());
    return true;
  }

  void after_build() override { visitor().postprocess_hssi_clock_uncertainty(atom(), visited()); }

  bool m_input_block;
  RBQ_NODE* m_clock = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The deserializers' clock-constraint hooks on the block body (for its clock records and
// parameter reads): the node of input 6766 gets a clock linked to its source, x K / 2; the TorvexV
// output 10251 a clock over its first fanin edge from input 6766, x 66 / K.

class ZEP_HSSI_DESERIALIZER_HOOK : public ZEP_HSSI_CLOCK_BLOCK {
 public:
  ZEP_HSSI_DESERIALIZER_HOOK(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a)
      : ZEP_HSSI_CLOCK_BLOCK(v, a, nullptr, nullptr, false) {}

  void add_clocks(bool torvexv) {
    const uint32_t mode = uint_parameter(ZEP_MODE, "Failed to get mode parameter");
    const bool auto_negotiation = bool_parameter(ZEP_AUTO_NEGOTIATION, "Failed to get auto_negotiation parameter");
    const int32_t k = zep_torvexv_hssi_deserializer_factor(auto_negotiation, mode);
    if (update_only()) return;
    GNR_ATOM_ITERM* iterm = atom()->get_input_term_by_type(in(6766), 0);
    if (iterm != nullptr) {
      RBQ_NODE* node = visitor().get_rbq_node_from_iterm(iterm);
      GNR_ATOM_OTERM* source = iterm->get_source();
      if (node != nullptr && source != nullptr) give_linked_clock(node, source, k, 2, 0);
    }
    if (!torvexv) return;
    GNR_ATOM_OTERM* oterm = atom()->get_output_term_by_type(out(10251), 0);
    if (!zep_is_connected(oterm)) return;
    RBQ_NODE* node = node_of(oterm);
    ZEP_CHECK(node != NULL, "clk_out_rbq_node != NULL");
    RBQ_NETLIST* netlist = visitor().get_netlist();
    for (auto it = node->begin_fanin(); it != node->end_fanin(); ++it) {
      RBQ_EDGE* edge = netlist->get_edge_by_id(*it);
      const RBQ_NODE* src = source_node_of(edge);
      const GNR_ATOM_ITERM* from = src != nullptr ? src->get_iterm() : nullptr;
      if (from == nullptr || from->get_any_usage_as() != 6766) continue;
      generated_clock(node, edge, ZEP_DESERIALIZER_HOOK_MULTIPLY, k);
      return;
    }
  }

 private:
  void build_output(GNR_ATOM_OTERM*) override {}
};

void add_deserializer_clocks(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* gnr_node, bool torvexv) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_HSSI_DESERIALIZER_HOOK(v, gnr_node).add_clocks(torvexv);
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_PLL(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_cgb(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                    RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_CGB(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_serializer(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                           RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_SERIALIZER(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_deserializer(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                             RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_DESERIALIZER(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_clock_divider(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_CLOCK_DIVIDER(*this, atom, original_oterm, original_visitor_wex_edge).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_refclk_user(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                            RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_REFCLK_USER(*this, atom, original_oterm, original_visitor_wex_edge, 4934).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_refclk_user2(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                             RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_REFCLK_USER(*this, atom, original_oterm, original_visitor_wex_edge, 12436).run();
}

DB_INPUT_PORT_TYPE ZEP_RECURSIVE_VISITOR::get_torvexv_hssi_refclk_iterm_type(int32_t refclk_value) {
  return in(zep_torvexv_hssi_refclk_input(refclk_value));
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_lc_pll(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                       RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_RATIO_PLL(*this, atom, original_oterm, original_visitor_wex_edge, true).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_pll_pfd(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                        RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_RATIO_PLL(*this, atom, original_oterm, original_visitor_wex_edge, false).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_outreg_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                             RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_REGISTER_BLOCK(*this, atom, original_oterm, original_visitor_wex_edge, false).run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_inreg_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                            RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_HSSI_REGISTER_BLOCK(*this, atom, original_oterm, original_visitor_wex_edge, true).run();
}

void ZEP_RECURSIVE_VISITOR::add_torvexv_hssi_deserializer_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  add_deserializer_clocks(*this, gnr_node, true);
}

void ZEP_RECURSIVE_VISITOR::add_quendov_hssi_mode_clock_constraint(GNR_ATOM_NODE* gnr_node) {
  add_deserializer_clocks(*this, gnr_node, false);
}
