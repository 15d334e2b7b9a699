// ZEP_VELMORIN_VISITOR, the default class of family 41: the physical visitor whose IO visits go
// to the IO handlers of the family (create_velmorin_ibuf, create_velmorin_obuf,
// create_velmorin_io_pad). Also here: the buffer steps after an arc-built buffer, the physical
// virtual pin, and the PLL feedback compensation that the physical PLL pass runs.
#include <cstdint>
#include <string>
#include <vector>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_mem/jov_mem.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_netlist.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_physical_visitor.h"

namespace {

constexpr int32_t ZEP_IO_RESERVED_NOT_TIMED = 2;
constexpr DB_INPUT_PORT_TYPE ZEP_NO_INPUT_PORT = static_cast<DB_INPUT_PORT_TYPE>(9662);  // DB_MAX_INPUT_PORT_TYPE
constexpr DB_INPUT_PORT_TYPE ZEP_OBUF_IN_9 = static_cast<DB_INPUT_PORT_TYPE>(9);
constexpr DB_INPUT_PORT_TYPE ZEP_OBUF_IN_21 = static_cast<DB_INPUT_PORT_TYPE>(21);
constexpr DB_INPUT_PORT_TYPE ZEP_IBUF_IN = static_cast<DB_INPUT_PORT_TYPE>(10);
constexpr int ZEP_BIT_IO_INPUT = 4, ZEP_BIT_IO_OUTPUT = 5, ZEP_BIT_IO_BIDIR = 6;
constexpr uint32_t ZEP_IO_FLAG_INPUT = 1, ZEP_IO_FLAG_OUTPUT = 2, ZEP_IO_FLAG_BIDIR = 3;
constexpr float ZEP_NO_ARC_VALUE = -3e38f;
constexpr int32_t ZEP_ILLEGAL_DELAY = static_cast<int32_t>(0x80000001u);

bool has_bit(const GNR_ATOM_NODE* atom, int bit) { return atom->bit_is_legal(bit) && atom->test_bit(bit); }

// The IO reserved type of a pad; an unreadable one is the internal error `read_text`.
int32_t io_reserved_type(const GNR_ATOM_NODE* pad, const char* read_text) {
  WUH_INTERFACE* wuh = wuh_current_interface();
  uint32_t value = 0;
  if (wuh == nullptr || !wuh->find_enum(pad, WUH_ENUM_IO_RESERVED_TYPE, &value)) ZEP_INTERNAL_ERROR(read_text);
  return static_cast<int32_t>(value);
}

// An enumerated configuration value of the atom, 0 when it has none.
uint32_t enum_or_zero(const GNR_ATOM_NODE* atom, unsigned id) {
  WUH_INTERFACE* wuh = wuh_current_interface();
  uint32_t value = 0;
  if (wuh == nullptr || !wuh->find_enum(atom, id, &value)) return 0;
  return value;
}

bool is_used_with_source(const GNR_ATOM_ITERM* iterm) {
  return iterm != nullptr && iterm->is_connected() && iterm->get_source() != nullptr;
}

// The pad an output buffer's output drives (its first fanout) and the pad's output term; false
// when the pad is reserved and gets no timing.
bool timed_obuf_pad(GNR_ATOM_OTERM* oterm, bool inverted, GNR_ATOM_NODE** pad, GNR_ATOM_OTERM** pad_out) {
  GNR_ATOM_ITERM* pad_node_iterm = oterm->get_first_fanout();
  ZEP_CHECK(pad_node_iterm != 0, "pad_node_iterm != 0");
  GNR_ATOM_NODE* pad_node = pad_node_iterm->get_my_node();
  GNR_ATOM_OTERM* pad_out_oterm = pad_node->get_output_term_by_type(::DB_PAD_OUT, 0);
  ZEP_CHECK(pad_out_oterm != NULL, inverted ? "pad_outn_oterm != NULL" : "pad_out_oterm != NULL");
  *pad = pad_node;
  *pad_out = pad_out_oterm;
  return io_reserved_type(pad_node, "wuh_current_interface()->get_enum_data(pad_node, WUH_ENUM_IO_RESERVED_TYPE, "
                                    "&reserved_type)") != ZEP_IO_RESERVED_NOT_TIMED;
}

}  // namespace

ZEP_VELMORIN_VISITOR::~ZEP_VELMORIN_VISITOR() = default;

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_velmorin_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_VELMORIN_VISITOR>(args);
}

void ZEP_VELMORIN_VISITOR::visit_velmorin_ibuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  create_velmorin_ibuf(atom, oterm, edge);
}

void ZEP_VELMORIN_VISITOR::visit_velmorin_obuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  create_velmorin_obuf(atom, oterm, edge);
}

void ZEP_VELMORIN_VISITOR::visit_velmorin_io_pad(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  create_velmorin_io_pad(atom, oterm, edge);
}

// ---------------------------------------------------------------------------------------------
// The IO handlers (base-class operations of this family)

// The waiting edge goes to the node of the visited term. Without one the edge would have no
// source: it is removed, after the hand-over's warning.
void ZEP_RECURSIVE_VISITOR::hand_over_velmorin_edge(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge) {
  if (!edge) return;
  if (RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm)) {
    wire_edge_from_source(edge, node);
    return;
  }
  zep_debug("Warning: Unsupported output type %s[%d]", atom->get_oport_type_name(oterm->get_any_usage_as()),
            static_cast<int>(oterm->get_index()));
  m_netlist->delete_edge(edge);
  add_removed_edges(1);
}

void ZEP_RECURSIVE_VISITOR::create_velmorin_ibuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT,
            "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), nullptr)) {
    RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(original_oterm);
    ZEP_CHECK(new_node != NULL, "new_node != NULL");
    create_data_to_output_edge(atom, new_node, ZEP_IBUF_IN, ::DB_BUFFER_OUT, 0);
    insert_oterm_jitter_for_node(new_node, original_oterm, 1);
  }
  hand_over_velmorin_edge(atom, original_oterm, original_visitor_wex_edge);
}

void ZEP_RECURSIVE_VISITOR::create_velmorin_obuf(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                 RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), nullptr)) {
    GNR_ATOM_OTERM* out = atom->get_output_term_by_type(::DB_BUFFER_OUT, 0);
    GNR_ATOM_OTERM* outn = atom->get_output_term_by_type(::DB_BUFFER_OUTN, 0);
    if (original_oterm != out && original_oterm != outn) ZEP_INTERNAL_ERROR("Unable to find oterm for Torvexv IO OBUF");
    const bool inverted = original_oterm == outn;
    if (zep_is_connected(original_oterm)) build_velmorin_obuf_output(atom, original_oterm, inverted);
  }
  hand_over_velmorin_edge(atom, original_oterm, original_visitor_wex_edge);
}

// One output of an output buffer: its node, its pad, the edge to the pad and the data edges.
void ZEP_RECURSIVE_VISITOR::build_velmorin_obuf_output(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, bool inverted) {
  GNR_ATOM_NODE* pad_node = nullptr;
  GNR_ATOM_OTERM* pad_out_oterm = nullptr;
  if (!timed_obuf_pad(oterm, inverted, &pad_node, &pad_out_oterm)) return;
  RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(oterm);
  ZEP_CHECK(new_node != NULL, "new_node != NULL");
  create_velmorin_io_pad(pad_node, pad_out_oterm, nullptr);
  RBQ_NODE* pad_out_node = m_netlist->get_rbq_node_from_oterm(pad_out_oterm);
  ZEP_CHECK(pad_out_node != nullptr, inverted ? "pad_outn_node" : "pad_out_node");
  connect_nodes_with_delay(atom, new_node, pad_out_node, ZEP_NO_INPUT_PORT);
  const DB_OUTPUT_PORT_TYPE type = oterm->get_any_usage_as();
  create_data_to_output_edge(atom, new_node, ZEP_OBUF_IN_21, type, 0);
  create_data_to_output_edge(atom, new_node, ZEP_OBUF_IN_9, type, 0);
  insert_oterm_jitter_for_node(new_node, oterm, 2);
}

void ZEP_RECURSIVE_VISITOR::create_velmorin_io_pad(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                   RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(original_oterm->get_any_usage_as() == ::DB_PAD_OUT, "original_oterm->get_any_usage_as() == ::DB_PAD_OUT");
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  const int32_t reserved = io_reserved_type(
      atom, "wuh_current_interface()->get_enum_data(gnr_node, WUH_ENUM_IO_RESERVED_TYPE, &reserved_type)");
  if (reserved != ZEP_IO_RESERVED_NOT_TIMED && should_build_node(node, nullptr)) {
    node = get_or_create_io_node_for_oterm(original_oterm);
    ZEP_CHECK(node != NULL, "new_node != NULL");
    GNR_ATOM_NODE* ibuf = CUT_ATOM_IO::get_input_buffer(atom);
    GNR_ATOM_NODE* obuf = CUT_ATOM_IO::get_output_buffer(atom);
    // A pad without the buffer its mode needs has no rate to take.
    if (has_bit(atom, ZEP_BIT_IO_BIDIR)) {
      node->set_flag(ZEP_IO_FLAG_BIDIR);
      ZEP_CHECK(ibuf != NULL && obuf != NULL, "ibuf != NULL && obuf != NULL");
      const int32_t din = ibuf->get_timing_value(22);
      const int32_t dout = obuf->get_timing_value(23);
      if (din != ZEP_ILLEGAL_DELAY && dout != ZEP_ILLEGAL_DELAY) {
        if (din > dout) {
          set_node_rate(ibuf, node, true, false, false);
        } else {
          set_node_rate(obuf, node, false, true, false);
        }
      }
    } else if (has_bit(atom, ZEP_BIT_IO_INPUT)) {
      node->set_flag(ZEP_IO_FLAG_INPUT);
      ZEP_CHECK(ibuf != NULL, "ibuf != NULL");
      set_node_rate(ibuf, node, true, false, false);
    } else if (has_bit(atom, ZEP_BIT_IO_OUTPUT)) {
      node->set_flag(ZEP_IO_FLAG_OUTPUT);
      ZEP_CHECK(obuf != NULL, "obuf != NULL");
      set_node_rate(obuf, node, false, true, false);
    } else {
      ZEP_INTERNAL_ERROR("Unsupported IO mode");
    }
  }
  hand_over_velmorin_edge(atom, original_oterm, original_visitor_wex_edge);
}

// ---------------------------------------------------------------------------------------------
// The buffer steps after an arc-built buffer

void ZEP_PHYSICAL_VISITOR::create_buffer_edge(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* oterm,
                                              RBQ_NODE** src_node, RBQ_NODE** dst_node, RBQ_EDGE** edge) {
  RBQ_NODE* src = get_rbq_node_from_iterm(iterm);
  if (!src) {
    ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
    src = create_ipin_node_for_iterm(iterm, true);
    note_iterm_node(iterm, src);
  }
  ZEP_CHECK(src != nullptr, "src_node");
  RBQ_NODE* dst = m_netlist->get_rbq_node_from_oterm(oterm);
  if (!dst) {
    ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
    dst = get_or_create_comb_node_for_oterm(oterm);
    note_oterm_node(oterm, dst);
  }
  ZEP_CHECK(dst != nullptr, "dst_node");
  RBQ_EDGE* data_edge = find_edge_between(src, dst);
  if (!data_edge) {
    ZEP_CHECK(!update_rbq_only(), "!update_rbq_only()");
    data_edge = connect_rbq_nodes_with_delay(m_segment, atom, src, dst, ZEP_NO_INPUT_PORT);
  }
  ZEP_CHECK(data_edge != nullptr, "data_edge");
  *src_node = src;
  *dst_node = dst;
  *edge = data_edge;
}

void ZEP_PHYSICAL_VISITOR::read_edge_delays(RBQ_DELAY* delay, float* values) {
  ZEP_CHECK(delay != NULL, "delay != NULL");
  for (int maxmin = 0; maxmin < 2; ++maxmin) {
    // Minimum values first, then maximum, each over the delay edges 3 to 6.
    const int32_t corner = maxmin == 0 ? RBQ_MIN : RBQ_MAX;
    for (int k = 0; k < 4; ++k) {
      const int32_t ps = delay->get_delay(RBQ_CELL, corner, RBQ_RR + k);
      values[maxmin * 4 + k] = ps == ZEP_ILLEGAL_DELAY ? ZEP_NO_ARC_VALUE : static_cast<float>(ps) * 1e-12f;
    }
  }
}

void ZEP_PHYSICAL_VISITOR::add_input_buffer_arc_delays(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                                       const std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>& arcs) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(oterm != 0, "original_oterm != 0");
  ZEP_CHECK(oterm->get_any_usage_as() == ::DB_BUFFER_OUT, "original_oterm->get_any_usage_as() == ::DB_BUFFER_OUT");
  GNR_ATOM_ITERM* iterm = atom->get_any_input_term_at_type(ZEP_IBUF_IN);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  RBQ_NODE* src = nullptr;
  RBQ_NODE* dst = nullptr;
  RBQ_EDGE* edge = nullptr;
  create_buffer_edge(atom, iterm, oterm, &src, &dst, &edge);
  {
    RBQ_DELAY_LOCK lock(edge->get_delay());
    if (!arcs.empty()) {
      edge->get_delay()->add_delay_with_unateness(ZEP_IBUF_IN, ::DB_BUFFER_OUT, atom);
    } else {
      edge->get_delay()->set_delay_with_unateness(ZEP_IBUF_IN, ::DB_BUFFER_OUT, atom);
    }
  }
  if (!update_rbq_only()) push_pending_iterm(iterm, edge, true);
  insert_oterm_jitter_for_node(dst, oterm, 1);
}

// The number of arcs that count for an output buffer: more than one, without the detailed timing
// flow, must hold exactly one arc from an input to an output of the buffer itself.
static size_t obuf_arc_count(GNR_ATOM_NODE* atom, const std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>& arcs,
                             bool detailed) {
  if (arcs.size() < 2 || detailed) return arcs.size();
  int own_arcs = 0;
  for (const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc : arcs) {
    if (arc.src.direction == DB_PORT_DIRECTION_INPUT && arc.dst.direction == DB_PORT_DIRECTION_OUTPUT &&
        arc.src.atom_id == atom->get_id() && arc.dst.atom_id == atom->get_id())
      ++own_arcs;
  }
  ZEP_CHECK(own_arcs == 1, "num_iterm_to_oterm_arc == 1");
  return 1;
}

void ZEP_PHYSICAL_VISITOR::add_output_buffer_arc_delays(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm,
                                                        const std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>& arcs) {
  ZEP_CHECK(atom != NULL, "gnr_node != NULL");
  ZEP_CHECK(oterm != 0, "original_oterm != 0");
  const bool detailed = zep_load_time_switches().enable_detailed_timing_flow;
  const size_t n = obuf_arc_count(atom, arcs, detailed);
  OBUF_STEP step;
  step.atom = atom;
  step.in9 = atom->get_input_term_by_type(ZEP_OBUF_IN_9, 0);
  step.in21 = atom->get_input_term_by_type(ZEP_OBUF_IN_21, 0);
  step.with_arcs = n == 1 || detailed;
  step.queue_in9 = n == 0;
  for (float& v : step.f) v = ZEP_NO_ARC_VALUE;
  GNR_ATOM_OTERM* out = atom->get_output_term_by_type(::DB_BUFFER_OUT, 0);
  GNR_ATOM_OTERM* outn = atom->get_output_term_by_type(::DB_BUFFER_OUTN, 0);
  if (out && zep_is_connected(out)) add_obuf_output_delays(step, out, false);
  if (outn && zep_is_connected(outn)) add_obuf_output_delays(step, outn, true);
}

// The edge of one buffer input to one buffer output. With arcs the arc delay on the edge takes
// the atom's own delay on top: the second output and the input 21 start from the values read on
// the first edge, unless no such edge was made (then the edge keeps its own arc values).
RBQ_EDGE* ZEP_PHYSICAL_VISITOR::add_obuf_input_delays(OBUF_STEP& step, GNR_ATOM_ITERM* iterm, GNR_ATOM_OTERM* oterm,
                                                      bool first, bool queue, RBQ_NODE** dst) {
  RBQ_NODE* src = nullptr;
  RBQ_EDGE* edge = nullptr;
  create_buffer_edge(step.atom, iterm, oterm, &src, dst, &edge);
  const DB_INPUT_PORT_TYPE from = iterm->get_any_usage_as();
  const DB_OUTPUT_PORT_TYPE to = oterm->get_any_usage_as();
  {
    RBQ_DELAY_LOCK lock(edge->get_delay());
    if (step.with_arcs) {
      if (first) {
        read_edge_delays(edge->get_delay(), step.f);
        step.f_read = true;
      } else if (step.f_read) {
        set_rbq_delay_from_arc_values(step.atom, edge->get_delay(), step.f, RBQ_POS_UNATE);
      }
      edge->get_delay()->add_delay_with_unateness(from, to, step.atom);
    } else {
      edge->get_delay()->set_delay_with_unateness(from, to, step.atom);
    }
  }
  if (queue && !update_rbq_only()) push_pending_iterm(iterm, edge, true);
  return edge;
}

void ZEP_PHYSICAL_VISITOR::add_obuf_output_delays(OBUF_STEP& step, GNR_ATOM_OTERM* oterm, bool inverted) {
  GNR_ATOM_NODE* pad_node = nullptr;
  GNR_ATOM_OTERM* pad_out_oterm = nullptr;
  if (!timed_obuf_pad(oterm, inverted, &pad_node, &pad_out_oterm)) return;
  RBQ_NODE* out_node = nullptr;
  // Only the first output queues its inputs.
  if (is_used_with_source(step.in9))
    add_obuf_input_delays(step, step.in9, oterm, !inverted, !inverted && step.queue_in9, &out_node);
  if (is_used_with_source(step.in21)) add_obuf_input_delays(step, step.in21, oterm, false, !inverted, &out_node);
  if (!out_node) return;
  insert_oterm_jitter_for_node(out_node, oterm, 2);
  create_velmorin_io_pad(pad_node, pad_out_oterm, nullptr);
  RBQ_NODE* pad_out_node = m_netlist->get_rbq_node_from_oterm(pad_out_oterm);
  ZEP_CHECK(pad_out_node != nullptr, inverted ? "pad_outn_node" : "pad_out_node");
  connect_nodes_with_delay(step.atom, out_node, pad_out_node, ZEP_NO_INPUT_PORT);
}

// ---------------------------------------------------------------------------------------------
// The virtual pin: the base operation's nodes and edges, without a node rate.

void ZEP_PHYSICAL_VISITOR::build_virtual_pin_atom(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                                  RBQ_EDGE* original_visitor_wex_edge) {
  build_virtual_pin(atom, original_oterm, original_visitor_wex_edge, false);
}

// ---------------------------------------------------------------------------------------------
// PLL feedback compensation

namespace {

// The named buried nodes of a PLL, in the order of ZEP_PLL_NODE.
enum ZEP_PLL_NODE { PLL_VCOPH_0, PLL_FB_CLKOUT, PLL_VCO_FBCLK, PLL_VCO_REFCLK, PLL_FB_MCNT_OUT, PLL_NODE_COUNT };
constexpr const char* s_pll_node_names[PLL_NODE_COUNT] = {"vcoph_0", "fb_clkout", "vco_fbclk", "vco_refclk",
                                                          "fb_mcnt_out"};

// The reference-clock multiplexer modes 0 to 5: the PLL input term each names.
struct REFCLK_INPUT {
  int32_t port_type;
  int32_t index;
};
constexpr REFCLK_INPUT s_refclk_inputs[6] = {{3154, 0}, {3154, 1}, {3154, 2}, {3154, 3}, {7369, 0}, {7367, 0}};
constexpr uint32_t ZEP_REFCLK_MODE_NONE = 6;
constexpr uint32_t ZEP_FEEDBACK_MODE_ZDB = 7;
constexpr int ZEP_FEEDBACK_SEARCH_BOUND = 1000;

struct FEEDBACK_STEP {
  RBQ_NODE* node;
  int64_t max_sum;
  int64_t min_sum;
};

// A delay value that takes part in a sum: an unwritten or illegal value adds nothing.
int64_t summand(int32_t ps) { return ps == ZEP_ILLEGAL_DELAY ? 0 : ps; }

// A sum written back as a delay: one out of the 32-bit range becomes the illegal value.
int32_t as_delay(int64_t ps) {
  return ps > INT32_MAX || ps <= INT32_MIN + 1 ? ZEP_ILLEGAL_DELAY : static_cast<int32_t>(ps);
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::update_velmorin_pll_timing_for_atom(GNR_ATOM_NODE* pll_atom) {
  ZEP_CHECK(pll_atom != 0, "pll_atom != 0");
  const uint32_t mux_select = enum_or_zero(pll_atom, 8819);
  uint32_t mode = 0;
  if (mux_select == 0) {
    mode = enum_or_zero(pll_atom, 8816);
  } else if (mux_select == 1) {
    mode = enum_or_zero(pll_atom, 8817);
  } else {
    ZEP_INTERNAL_ERROR("Cannot determine the input signal to the PLL");
  }
  if (mode > ZEP_REFCLK_MODE_NONE) ZEP_INTERNAL_ERROR("PLL refclk mux is set to an unknown mode.");
  if (mode == ZEP_REFCLK_MODE_NONE) return;

  GNR_ATOM_ITERM* refclkin = pll_atom->get_input_term_by_type(
      static_cast<DB_INPUT_PORT_TYPE>(s_refclk_inputs[mode].port_type), s_refclk_inputs[mode].index);
  ZEP_CHECK(refclkin != 0, "refclkin");
  // A PLL that nothing reads was never built: it has no delay to compensate.
  if (!m_netlist->get_cell_from_atom_node_id(pll_atom->get_id())) return;
  RBQ_NODE* pll_cell_input_clk_node = get_rbq_node_from_iterm(refclkin);
  ZEP_CHECK(pll_cell_input_clk_node != 0, "pll_cell_input_clk_node");

  // The companion atom: the load of the PLL's output 4376.
  GNR_ATOM_NODE* companion = nullptr;
  if (GNR_ATOM_OTERM* link = pll_atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(4376), 0)) {
    if (GNR_ATOM_ITERM* fanout = link->get_first_fanout()) companion = fanout->get_my_node();
  }
  RBQ_NODE* nodes[PLL_NODE_COUNT] = {};
  for (int k = 0; k < PLL_NODE_COUNT; ++k) {
    nodes[k] = find_cell_buried_node_by_name(pll_atom, s_pll_node_names[k]);
    if (!nodes[k] && companion) nodes[k] = find_cell_buried_node_by_name(companion, s_pll_node_names[k]);
  }

  const uint32_t feedback_mode = enum_or_zero(pll_atom, 7468);
  if (feedback_mode == ZEP_FEEDBACK_MODE_ZDB) {
    GNR_ATOM_OTERM* fbclk_oterm = pll_atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(8209), 0);
    ZEP_CHECK(fbclk_oterm != 0, "fbclk_oterm != 0");
    ZEP_CHECK(m_netlist->get_rbq_node_from_oterm(fbclk_oterm) != 0, "fbclk_node != 0");
    GNR_ATOM_ITERM* zdb_iterm = pll_atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(8704), 0);
    ZEP_CHECK(zdb_iterm != 0, "zdb_iterm != 0");
    ZEP_CHECK(get_rbq_node_from_iterm(zdb_iterm) != 0, "zdb_node != 0");
    return;
  }

  RBQ_NODE* stop_node = nodes[PLL_FB_MCNT_OUT];
  if (feedback_mode == 0 || feedback_mode == 6) {
    GNR_ATOM_ITERM* stop_iterm = pll_atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(7359), 0);
    stop_node = stop_iterm ? get_rbq_node_from_iterm(stop_iterm) : nullptr;
  }
  find_edge_between(pll_cell_input_clk_node, nodes[PLL_VCO_REFCLK]);
  // The search needs its start node.
  ZEP_CHECK(nodes[PLL_VCO_FBCLK] != 0, "vco_fbclk_node != 0");

  // Depth first along fanin edges from the VCO's feedback input back to its phase output.
  std::vector<FEEDBACK_STEP> stack{{nodes[PLL_VCO_FBCLK], 0, 0}};
  bool found = false;
  int64_t found_max = 0;
  int64_t found_min = 0;
  for (int pops = 0; pops < ZEP_FEEDBACK_SEARCH_BOUND && !stack.empty() && !found; ++pops) {
    const FEEDBACK_STEP top = stack.back();
    stack.pop_back();
    for (uint32_t id : top.node->get_fanin_edges()) {
      RBQ_EDGE* e = m_netlist->get_edge_by_id(id);
      RBQ_NODE* s = e ? e->get_src_node() : nullptr;
      if (!s || s == stop_node) continue;
      const int64_t mx = top.max_sum + summand(e->get_max_ic_delay()) + summand(e->get_max_cell_delay());
      const int64_t mn = top.min_sum + summand(e->get_min_ic_delay()) + summand(e->get_min_cell_delay());
      if (s == nodes[PLL_VCOPH_0]) {
        found = true;
        found_max = mx;
        found_min = mn;
        break;
      }
      stack.push_back({s, mx, mn});
    }
  }
  if (!found) return;

  // Nothing to write on without the compensated edges.
  if (RBQ_EDGE* e = find_edge_between(nodes[PLL_VCO_REFCLK], nodes[PLL_VCOPH_0])) {
    RBQ_DELAY_LOCK lock(e->get_delay());
    e->get_delay()->set_delay(RBQ_CELL, as_delay(-found_min), RBQ_MAX, RBQ_ALL_EDGES);
    e->get_delay()->set_delay(RBQ_CELL, as_delay(-found_max), RBQ_MIN, RBQ_ALL_EDGES);
  }
  zep_debug("ZEP_RECURSIVE_VISITOR::update_velmorin_pll_timing_for_atom: feeback_comp_delay-> max|%d| min|%d|",
            static_cast<int>(as_delay(-found_min)), static_cast<int>(as_delay(-found_max)));
  if (RBQ_EDGE* fb = find_edge_between(nodes[PLL_FB_CLKOUT], nodes[PLL_VCO_FBCLK])) fb->set_flag(1);
}
