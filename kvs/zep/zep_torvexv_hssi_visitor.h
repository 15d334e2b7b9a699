// The transceiver block creators of the TorvexV family (zep_torvexv_hssi_visitor.cpp): their port
// maps as data, and the creator frame that the QuendoV creators share. A map is a list of port
// ranges; the ports first..last of a row map in order onto target..target + (last - first), each
// with the row's buried type, clock port and flags. A port that no row holds maps to the none
// values (9662, 10382, 287, no clock port, false). Below them the TorvexV frame and the PCS body
// that the creators' files build their blocks on.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"
#include "zep_recursive_visitor.h"

// The none values of the port maps.
inline constexpr int32_t ZEP_HSSI_NO_INPUT = DB_MAX_INPUT_PORT_TYPE;    // 9662
inline constexpr int32_t ZEP_HSSI_NO_OUTPUT = DB_MAX_OUTPUT_PORT_TYPE;  // 10382
inline constexpr int32_t ZEP_HSSI_NO_BURIED = DB_MAX_BURIED_PORT_TYPE;  // 287

// The fixed micro delays (ps) of the generic build's registers: clock-to-output, setup, hold,
// clock high, clock low, then the minimum period.
inline constexpr int32_t ZEP_HSSI_REG_TCO = 200;
inline constexpr int32_t ZEP_HSSI_REG_TSU = 100;
inline constexpr int32_t ZEP_HSSI_REG_TH = 100;
inline constexpr int32_t ZEP_HSSI_REG_TCLKH = 800;
inline constexpr int32_t ZEP_HSSI_REG_TCLKL = 800;
inline constexpr int32_t ZEP_HSSI_REG_TMIN_PERIOD = 2000;
// The delay values of an asynchronous port's two auto-constraint records (kinds 3 and 4), in ps.
inline constexpr int32_t ZEP_HSSI_ASYNC_KIND3_VALUE = 20000;
inline constexpr int32_t ZEP_HSSI_ASYNC_KIND4_VALUE = -10000;

// One row of a port map.
struct ZEP_HSSI_PORT_RANGE {
  int32_t first;
  int32_t last;
  int32_t target;                      // what `first` maps to (a none value: every port of the row)
  int32_t buried = ZEP_HSSI_NO_BURIED;  // register or asynchronous buried type
  int32_t clock = ZEP_HSSI_NO_INPUT;    // clock input port
  bool is_clock = false;
  bool generated = false;              // the output carries a generated clock
};
using ZEP_HSSI_PORT_MAP = std::span<const ZEP_HSSI_PORT_RANGE>;

// The row of the map that holds `port`, and the port's target; null (target untouched) if none.
const ZEP_HSSI_PORT_RANGE* zep_hssi_find_port(ZEP_HSSI_PORT_MAP map, int32_t port, int32_t& target);
// How many ports a map holds.
int32_t zep_hssi_port_count(ZEP_HSSI_PORT_MAP map);
// A full output map's answer for a port of `map` (corresponding input, clock port, register
// type, is-clock and generated-clock flags), and a full input map's (register type, observable
// output, clock port).
void zep_hssi_full_output_port(ZEP_HSSI_PORT_MAP map, DB_OUTPUT_PORT_TYPE output_port,
                               DB_INPUT_PORT_TYPE& input_port, DB_INPUT_PORT_TYPE& clock_port,
                               DB_BURIED_PORT_TYPE& register_type, bool& is_clock, bool& is_generated_clock);
void zep_hssi_full_input_port(ZEP_HSSI_PORT_MAP map, DB_INPUT_PORT_TYPE input_port,
                              DB_BURIED_PORT_TYPE& register_type, DB_OUTPUT_PORT_TYPE& observable_port,
                              DB_INPUT_PORT_TYPE& clock_port);
// An interface map's answer for a port: an output's corresponding input, asynchronous buried
// type and is-clock flag; an input's asynchronous buried type and observable output.
void zep_hssi_interface_output_port(ZEP_HSSI_PORT_MAP map, DB_OUTPUT_PORT_TYPE output_port,
                                    DB_INPUT_PORT_TYPE& input_port, DB_BURIED_PORT_TYPE& async_buried_type,
                                    bool& is_clock);
void zep_hssi_interface_input_port(ZEP_HSSI_PORT_MAP map, DB_INPUT_PORT_TYPE input_port,
                                   DB_BURIED_PORT_TYPE& async_buried_type, DB_OUTPUT_PORT_TYPE& observable_port);

// The maps' data, for the creators and their tests.
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs_pld_if_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs_pld_if_input_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs_pld_if_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs_pld_if_input_map();
// The common interface's map without output 7702, which follows testbus_sel.
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_com_pcs_pld_if_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs8g_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs8g_input_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs8g_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs8g_input_map();

// ---- Clock-constraint hooks of the 8G PCS blocks (zep_torvexv_hssi_visitor_constraints.cpp) ----
// The generated-clock description a hook attaches to a node (set_pll_clock_info): `info` with its
// input clock, the atom's id, the two factors, duty cycle 50/100, flag 0.
void zep_hssi_attach_hook_clock(ZEP_RECURSIVE_VISITOR& visitor, const GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                RBQ_PLL_CLOCK_INFO info, int32_t multiply, int32_t divide);
// The edge the node's fanin group gives first; none for no node, an empty group or a none id.
RBQ_EDGE* zep_hssi_first_fanin_edge(const RBQ_NETLIST* netlist, const RBQ_NODE* node);
// The 10G PCS and Gen3 hard IP maps (zep_torvexv_hssi_visitor_pcs10g.cpp).
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs10g_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_rx_pcs10g_input_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs10g_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_tx_pcs10g_input_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_pcie_hip_output_map();
ZEP_HSSI_PORT_MAP zep_torvexv_hssi_pcie_hip_input_map();

// ---------------------------------------------------------------------------------------------
// The creator frame and the PCS body, shared by the creators' files

// The frame of the generation-five transceiver creators (TorvexV and QuendoV) on the block body:
// the entry checks, the build between the port-list dump and the timing-graph record (where
// `dumps`), the hand-over of the waiting edge, which is removed with a warning when the visited
// term got no node, and the values of the asynchronous records (kinds 3 and 4).
class ZEP_HSSI_CREATOR_FRAME : public ZEP_HSSI_BLOCK {
 public:
  ZEP_HSSI_CREATOR_FRAME(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool dumps);

 protected:
  void check_entry() override;
  void build_block() override;
  // What the block builds after its parameters: its terms.
  virtual void build_body();
  void hand_over() override;
  int32_t async_record_value(size_t k) const override;

 private:
  GNR_ATOM_OTERM* m_oterm;
  RBQ_EDGE* m_edge;
  bool m_dumps;
};

// The frame of the TorvexV creators: the shared frame with the block's own step before its terms
// and the pass-through builds of the interface kinds (`dumps`: the port-list dump and the
// timing-graph record around the build, all but the PCS-PMA interfaces).
class ZEP_TORVEXV_HSSI_FRAME : public ZEP_HSSI_CREATOR_FRAME {
 public:
  ZEP_TORVEXV_HSSI_FRAME(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e,
                         bool dumps = true)
      : ZEP_HSSI_CREATOR_FRAME(v, a, o, e, dumps) {}

 protected:
  void build_body() override {
    before_terms();
    build_terms();
  }
  // What a block builds after its parameters and before its terms.
  virtual void before_terms() {}

  // The node an input-side pass builds on: the one the observable term has, except in an
  // update-only run, which requests it again. A node of another kind than the pass makes (the
  // combinational node of a connected observable term) is kept in both modes: requesting a
  // register or IO-port node on it would fail on update where the build succeeded.
  // Several inputs that share one observable node refresh it once, with the first of them, as
  // the build made it with the first: a later input of another register type would rewrite its
  // micro delays and clock edge with other rows.
  RBQ_NODE* observable_node_to_keep(RBQ_NODE* existing, bool want_register) {
    if (existing == nullptr) return nullptr;
    if (!visitor().update_rbq_only()) return existing;
    const bool is_wanted = want_register ? existing->is_reg() : existing->is_io_port();
    if (!is_wanted) return existing;
    for (const RBQ_NODE* n : m_refreshed) {
      if (n == existing) return existing;
    }
    m_refreshed.push_back(existing);
    return nullptr;
  }

  // The atom's output term (observable, 0) that an input map names; null when it names none.
  GNR_ATOM_OTERM* observable_oterm(DB_OUTPUT_PORT_TYPE observable) const {
    if (observable == ZEP_HSSI_NO_OUTPUT) return nullptr;
    GNR_ATOM_OTERM* r = atom()->get_output_term_by_type(observable, 0);
    ZEP_CHECK(r != NULL, "observable_oterm != NULL");
    return r;
  }

  // The output of the term's map entry: the corresponding input (or none), the is-clock and
  // generated-clock flags. Set by output_map for the term being built.
  DB_INPUT_PORT_TYPE m_in = static_cast<DB_INPUT_PORT_TYPE>(ZEP_HSSI_NO_INPUT);
  bool m_is_clock = false;
  bool m_generated = false;

  // The pass-through of an output term whose map names an input: its combinational node and the
  // zero-delay edge from (input, index) when the atom has that term connected: a clock edge
  // (with the generated clock in a build, when the edge was made), or a data edge on all four
  // transitions. Null when the map names no input.
  RBQ_NODE* pass_through(GNR_ATOM_OTERM* oterm) {
    if (m_in == ZEP_HSSI_NO_INPUT) return nullptr;
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    const int32_t i = oterm->get_index();
    const GNR_ATOM_ITERM* source = atom()->get_input_term_by_type(m_in, i);
    if (source == nullptr || !zep_is_connected(source)) return node;
    const DB_OUTPUT_PORT_TYPE p = oterm->get_any_usage_as();
    if (!m_is_clock) {
      visitor().create_data_edge_fixed_delay_unate(0, atom(), node, m_in, p, i, 0);
      return node;
    }
    RBQ_EDGE* edge = visitor().create_clock_input_edge_fixed_delay(0, atom(), node, m_in, p, i);
    if (m_generated && !visitor().update_rbq_only()) give_forwarded_clock(node, edge, 1, 0);
    return node;
  }

  // A term by its map's corresponding input and is-clock flag (a block with its own output pass):
  // a clock output gets its combinational node with the clock edge from that input or, without
  // one, for `clock_output` from the block's `clock_node` as buried port `clock_buried`, and in a
  // build the generated clock over the edge made (`multiply`); a data output its combinational
  // node with the data edge from the input. Null when the term is neither.
  RBQ_NODE* clock_or_data_output(GNR_ATOM_OTERM* oterm, RBQ_NODE* clock_node, int32_t clock_buried,
                                 int32_t clock_output, int32_t multiply) {
    const DB_OUTPUT_PORT_TYPE p = oterm->get_any_usage_as();
    const int32_t i = oterm->get_index();
    if (!m_is_clock && m_in == ZEP_HSSI_NO_INPUT) return nullptr;
    RBQ_NODE* node = visitor().get_or_create_comb_node_for_oterm(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    if (!m_is_clock) {
      visitor().create_data_to_output_edge(atom(), node, m_in, p, i);
      return node;
    }
    RBQ_EDGE* edge = nullptr;
    if (m_in != ZEP_HSSI_NO_INPUT) {
      edge = visitor().create_clock_input_to_output_edge(atom(), node, m_in, p, i);
    } else if (clock_node != nullptr && p == clock_output) {
      edge = visitor().create_clock_buried_to_output_edge(atom(), clock_node, node,
                                                          static_cast<DB_BURIED_PORT_TYPE>(clock_buried), p);
    }
    if (m_generated && !visitor().update_rbq_only()) give_forwarded_clock(node, edge, multiply, 0);
    return node;
  }

  void plain_output(GNR_ATOM_OTERM* oterm) override {
    if (pass_through(oterm) == nullptr) visitor().get_or_create_comb_node_for_oterm(oterm);
  }
  // An asynchronous output: the IO-port node with the two records in the node form.
  void async_output(GNR_ATOM_OTERM* oterm) override {
    pass_through(oterm);
    RBQ_NODE* node = visitor().get_or_create_io_node(oterm);
    ZEP_CHECK(node != NULL, "out_node != NULL");
    add_async_records(node, false);
  }
  // An asynchronous input: the data edge into the IO-port node of the observable term, which
  // gets the two records in the edge form when this pass makes it.
  void async_input(const ZEP_HSSI_INPUT& input) override {
    RBQ_NODE* node = observable_node_to_keep(input.existing, false);
    if (node == nullptr) {
      node = visitor().get_or_create_io_node(input.r);
      ZEP_CHECK(node != NULL, "observable_node != NULL");
      add_async_records(node, true);
    }
    visitor().create_data_edge_fixed_delay(0, atom(), node, input.u, input.b, input.i);
  }

 private:
  std::vector<const RBQ_NODE*> m_refreshed;  // observable nodes an update-only run requested again
};

// The PCS body of the 8G and 10G PCS blocks of either direction. Outputs by the block's output
// map: clock outputs, data pass-throughs, registers (the synchronous ones, sync data and the RX
// FIFO, on the synchronisation clock, the others on the map's clock port). Inputs by its input
// map: the shared register of output 7547 on the synchronisation clock, registers on the map's
// clock port. A block states its parameters, maps and the TX check text of the shared register;
// the 8G PCS adds its PCS clock node (m_pcs_clock), on which the synchronous registers hang
// when the synchronisation clock is the PCS clock's own input.
class ZEP_TORVEXV_HSSI_PCS : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  using OUTPUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&, DB_INPUT_PORT_TYPE&,
                                                     DB_BURIED_PORT_TYPE&, bool&, bool&);
  using INPUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_INPUT_PORT_TYPE, DB_BURIED_PORT_TYPE&, DB_OUTPUT_PORT_TYPE&,
                                                    DB_INPUT_PORT_TYPE&);
  // The block's maps; `tx_shared_text`: the failed check of a TX input's shared register type,
  // in the block's wording.
  ZEP_TORVEXV_HSSI_PCS(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e, bool rx,
                       OUTPUT_MAP output, INPUT_MAP input, const char* tx_shared_text)
      : ZEP_TORVEXV_HSSI_FRAME(v, a, o, e), m_rx(rx), m_output(output), m_input(input),
        m_tx_shared_text(tx_shared_text) {}

 protected:
  void output_map(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override;
  void plain_output(GNR_ATOM_OTERM* oterm) override { build_output_term(oterm); }
  void async_output(GNR_ATOM_OTERM* oterm) override { build_output_term(oterm); }
  void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE, DB_INPUT_PORT_TYPE) override {
    build_output_term(oterm);
  }
  void input_map(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck,
                 GNR_ATOM_OTERM*& r) override;
  bool mapped_special_input(const ZEP_HSSI_INPUT& input) override;
  void register_input(const ZEP_HSSI_INPUT&) override {}

  bool m_rx;
  int32_t m_write_clock = ZEP_HSSI_NO_INPUT;  // the synchronisation clock: TX write, RX read clock input
  int32_t m_pcs_clock_input = ZEP_HSSI_NO_INPUT;
  RBQ_NODE* m_pcs_clock = nullptr;

 private:
  void build_output_term(GNR_ATOM_OTERM* oterm);
  void synchronisation_clock(RBQ_NODE* node, DB_BURIED_PORT_TYPE reg);
  bool synchronised(int32_t reg) const;

  OUTPUT_MAP m_output;
  INPUT_MAP m_input;
  const char* m_tx_shared_text;
  DB_BURIED_PORT_TYPE m_reg = static_cast<DB_BURIED_PORT_TYPE>(ZEP_HSSI_NO_BURIED);
  DB_INPUT_PORT_TYPE m_clk = static_cast<DB_INPUT_PORT_TYPE>(ZEP_HSSI_NO_INPUT);
};
