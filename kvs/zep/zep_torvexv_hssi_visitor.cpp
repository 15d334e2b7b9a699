// Shared block creators of the TorvexV transceiver atoms (the QuendoV family routes the blocks
// that share their hardware here too). Every creator builds the whole atom the first time one of
// its output terms is visited, on the transceiver block body (ZEP_HSSI_BLOCK) with the frame of
// these creators: the entry checks, the build question, the port-list dump, the block's
// parameters, its output and input terms, the timing-graph record and the hand-over of the
// waiting edge, which is removed with a warning when the visited term got no node. The creators
// that do not hard-code their terms ask a port map, kept as data, for what each term is.
#include "zep_torvexv_hssi_visitor.h"

#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_kdq_visitor_hssi.h"

namespace {

DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
DB_OUTPUT_PORT_TYPE out(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
DB_BURIED_PORT_TYPE buried(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Port maps as data

const ZEP_HSSI_PORT_RANGE* zep_hssi_find_port(ZEP_HSSI_PORT_MAP map, int32_t port, int32_t& target) {
  for (const ZEP_HSSI_PORT_RANGE& row : map) {
    if (port < row.first || port > row.last) continue;
    const bool none = row.target == ZEP_HSSI_NO_INPUT || row.target == ZEP_HSSI_NO_OUTPUT;
    target = none ? row.target : row.target + (port - row.first);
    return &row;
  }
  return nullptr;
}

int32_t zep_hssi_port_count(ZEP_HSSI_PORT_MAP map) {
  int32_t n = 0;
  for (const ZEP_HSSI_PORT_RANGE& row : map) n += row.last - row.first + 1;
  return n;
}

namespace {

// A full output map's answer for a port of `map`.
void full_output_port(ZEP_HSSI_PORT_MAP map, DB_OUTPUT_PORT_TYPE output_port, DB_INPUT_PORT_TYPE& input_port,
                      DB_INPUT_PORT_TYPE& clock_port, DB_BURIED_PORT_TYPE& register_type, bool& is_clock,
                      bool& is_generated_clock) {
  int32_t target = ZEP_HSSI_NO_INPUT;
  const ZEP_HSSI_PORT_RANGE* row = zep_hssi_find_port(map, output_port, target);
  input_port = in(target);
  clock_port = in(row ? row->clock : ZEP_HSSI_NO_INPUT);
  register_type = buried(row ? row->buried : ZEP_HSSI_NO_BURIED);
  is_clock = row && row->is_clock;
  is_generated_clock = row && row->generated;
}

// A full input map's answer for a port of `map`.
void full_input_port(ZEP_HSSI_PORT_MAP map, DB_INPUT_PORT_TYPE input_port, DB_BURIED_PORT_TYPE& register_type,
                     DB_OUTPUT_PORT_TYPE& observable_port, DB_INPUT_PORT_TYPE& clock_port) {
  int32_t target = ZEP_HSSI_NO_OUTPUT;
  const ZEP_HSSI_PORT_RANGE* row = zep_hssi_find_port(map, input_port, target);
  register_type = buried(row ? row->buried : ZEP_HSSI_NO_BURIED);
  observable_port = out(target);
  clock_port = in(row ? row->clock : ZEP_HSSI_NO_INPUT);
}

// The buried-register blocks map no port.
constexpr ZEP_HSSI_PORT_MAP ZEP_NO_PORTS{};

// ---------------------------------------------------------------------------------------------
// The frame and the generic build

// The frame of every transceiver creator on the block body; `dumps`: the port-list dump and the
// timing-graph record around the build (all but the PCS-PMA interfaces).
class ZEP_TORVEXV_HSSI_FRAME : public ZEP_HSSI_BLOCK {
 public:
  ZEP_TORVEXV_HSSI_FRAME(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e,
                         bool dumps = true)
      : ZEP_HSSI_BLOCK(v, a, o, e, nullptr), m_oterm(o), m_edge(e), m_dumps(dumps) {}

 protected:
  void check_entry() override {
    ZEP_CHECK(atom() != 0, "gnr_node != 0");
    ZEP_CHECK(m_oterm != 0, "original_oterm != 0");
    ZEP_CHECK(visitor().get_netlist() != NULL, "this->m_netlist != NULL");
  }
  void build_block() override {
    if (m_dumps) visitor().debug_dump_port_list(atom());
    read_parameters();
    before_terms();
    build_terms();
    if (m_dumps) visitor().debug_record_atom_for_timing_graph_dump(atom());
  }
  // What a block builds after its parameters and before its terms.
  virtual void before_terms() {}

  // The visited term's node takes the waiting edge. Without one the edge is removed with the
  // warning, so that the finished netlist holds no edge without a source.
  void hand_over() override {
    if (m_edge == nullptr) return;
    if (RBQ_NODE* node = node_of(m_oterm)) return ZEP_RECURSIVE_VISITOR::wire_edge_from_source(m_edge, node);
    zep_debug("Warning: Unsupported output type %s[%d]", atom()->get_oport_type_name(m_oterm->get_any_usage_as()),
              static_cast<int>(m_oterm->get_index()));
    visitor().get_netlist()->delete_edge(m_edge);
  }
  int32_t async_record_value(size_t k) const override {
    return k == 0 ? ZEP_HSSI_ASYNC_KIND3_VALUE : ZEP_HSSI_ASYNC_KIND4_VALUE;
  }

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

  // The output of the term's map entry: the corresponding input (or none), the is-clock and
  // generated-clock flags. Set by output_map for the term being built.
  DB_INPUT_PORT_TYPE m_in = in(ZEP_HSSI_NO_INPUT);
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
  GNR_ATOM_OTERM* m_oterm;
  RBQ_EDGE* m_edge;
  bool m_dumps;
  std::vector<const RBQ_NODE*> m_refreshed;  // observable nodes an update-only run requested again
};

// The generic build driven by a full output map and a full input map.
class ZEP_TORVEXV_HSSI_GENERIC : public ZEP_TORVEXV_HSSI_FRAME {
 public:
  using OUTPUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_OUTPUT_PORT_TYPE, DB_INPUT_PORT_TYPE&, DB_INPUT_PORT_TYPE&,
                                                     DB_BURIED_PORT_TYPE&, bool&, bool&);
  using INPUT_MAP = void (ZEP_RECURSIVE_VISITOR::*)(DB_INPUT_PORT_TYPE, DB_BURIED_PORT_TYPE&, DB_OUTPUT_PORT_TYPE&,
                                                    DB_INPUT_PORT_TYPE&, bool&);
  ZEP_TORVEXV_HSSI_GENERIC(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* a, GNR_ATOM_OTERM* o, RBQ_EDGE* e,
                           OUTPUT_MAP output, INPUT_MAP input)
      : ZEP_TORVEXV_HSSI_FRAME(v, a, o, e), m_output(output), m_input(input) {}

 protected:
  void output_map(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) override {
    (visitor().*m_output)(oterm->get_any_usage_as(), m_in, ck, b, m_is_clock, m_generated);
  }
  void input_map(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck,
                 GNR_ATOM_OTERM*& r) override {
    DB_OUTPUT_PORT_TYPE observable = DB_MAX_OUTPUT_PORT_TYPE;
    bool unused = false;
    (visitor().*m_input)(iterm->get_any_usage_as(), b, observable, ck, unused);
    r = nullptr;
    if (observable == ZEP_HSSI_NO_OUTPUT) return;
    r = atom()->get_output_term_by_type(observable, 0);
    ZEP_CHECK(r != NULL, "observable_oterm != NULL");
  }
  // A registered output: its register node with the fixed micro delays, clocked from (clock, 0).
  void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) override {
    pass_through(oterm);
    RBQ_NODE* node = visitor().get_or_create_reg_node_for_oterm(oterm, nullptr);
    ZEP_CHECK(node != NULL, "reg_out_node != NULL");
    clock_fixed_register(node, b, ck);
  }
  // A register input: the data edge into the observable term's register, which the first such
  // input makes (fixed micro delays, clock edge from (clock, 0)).
  void register_input(const ZEP_HSSI_INPUT& input) override {
    RBQ_NODE* node = observable_node_to_keep(input.existing, true);
    if (node == nullptr) {
      node = visitor().get_or_create_reg_node_for_oterm(input.r, nullptr);
      ZEP_CHECK(node != NULL, "reg_out_node != NULL");
      clock_fixed_register(node, input.b, input.ck);
    }
    visitor().create_data_edge_fixed_delay(0, atom(), node, input.u, input.b, input.i);
  }

 private:
  void clock_fixed_register(RBQ_NODE* node, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck) {
    node->set_all_micro_delays(ZEP_HSSI_REG_TCO, ZEP_HSSI_REG_TSU, ZEP_HSSI_REG_TH, ZEP_HSSI_REG_TCLKH,
                               ZEP_HSSI_REG_TCLKL);
    node->set_micro_delay(RBQ_TMIN_PERIOD, ZEP_HSSI_REG_TMIN_PERIOD);
    visitor().create_clock_edge_fixed_delay(0, atom(), node, ck, b, 0);
  }

  OUTPUT_MAP m_output;
  INPUT_MAP m_input;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Buried-register blocks: every port maps to none, so each connected output term is a timing
// start point with a combinational node and the walk does not continue through the inputs.

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                                 RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_GENERIC(*this, atom, original_oterm, original_visitor_wex_edge,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_output_port,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_input_port)
      .run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block2(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_GENERIC(*this, atom, original_oterm, original_visitor_wex_edge,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_output_port,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_input_port)
      .run();
}

void ZEP_RECURSIVE_VISITOR::create_torvexv_hssi_buried_reg_block3(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                                  RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_TORVEXV_HSSI_GENERIC(*this, atom, original_oterm, original_visitor_wex_edge,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_output_port,
                           &ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_input_port)
      .run();
}

namespace {

void no_output_port(DB_OUTPUT_PORT_TYPE output_port, DB_INPUT_PORT_TYPE& input_port, DB_INPUT_PORT_TYPE& clock_port,
                    DB_BURIED_PORT_TYPE& register_type, bool& is_clock, bool& is_generated_clock) {
  full_output_port(ZEP_NO_PORTS, output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

void no_input_port(DB_INPUT_PORT_TYPE input_port, DB_BURIED_PORT_TYPE& register_type,
                   DB_OUTPUT_PORT_TYPE& observable_port, DB_INPUT_PORT_TYPE& clock_port, bool& unused_flag) {
  full_input_port(ZEP_NO_PORTS, input_port, register_type, observable_port, clock_port);
  unused_flag = false;
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                          DB_INPUT_PORT_TYPE& input_port,
                                                                          DB_INPUT_PORT_TYPE& clock_port,
                                                                          DB_BURIED_PORT_TYPE& register_type,
                                                                          bool& is_clock, bool& is_generated_clock) {
  no_output_port(output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                         DB_BURIED_PORT_TYPE& register_type,
                                                                         DB_OUTPUT_PORT_TYPE& observable_port,
                                                                         DB_INPUT_PORT_TYPE& clock_port,
                                                                         bool& unused_flag) {
  no_input_port(input_port, register_type, observable_port, clock_port, unused_flag);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                           DB_INPUT_PORT_TYPE& input_port,
                                                                           DB_INPUT_PORT_TYPE& clock_port,
                                                                           DB_BURIED_PORT_TYPE& register_type,
                                                                           bool& is_clock, bool& is_generated_clock) {
  no_output_port(output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block2_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                          DB_BURIED_PORT_TYPE& register_type,
                                                                          DB_OUTPUT_PORT_TYPE& observable_port,
                                                                          DB_INPUT_PORT_TYPE& clock_port,
                                                                          bool& unused_flag) {
  no_input_port(input_port, register_type, observable_port, clock_port, unused_flag);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_output_port(DB_OUTPUT_PORT_TYPE output_port,
                                                                           DB_INPUT_PORT_TYPE& input_port,
                                                                           DB_INPUT_PORT_TYPE& clock_port,
                                                                           DB_BURIED_PORT_TYPE& register_type,
                                                                           bool& is_clock, bool& is_generated_clock) {
  no_output_port(output_port, input_port, clock_port, register_type, is_clock, is_generated_clock);
}

void ZEP_RECURSIVE_VISITOR::map_torvexv_hssi_buried_reg_block3_input_port(DB_INPUT_PORT_TYPE input_port,
                                                                          DB_BURIED_PORT_TYPE& register_type,
                                                                          DB_OUTPUT_PORT_TYPE& observable_port,
                                                                          DB_INPUT_PORT_TYPE& clock_port,
                                                                          bool& unused_flag) {
  no_input_port(input_port, register_type, observable_port, clock_port, unused_flag);
}
