// The product-term families' visitor: timing nodes of macrocells, IO pins and product-term
// expanders, and one cell edge per product-term literal, from the atom's product-term input into
// the node the product term feeds, with the delay and unateness the atom reports.
#include "zep_4r_visitor.h"

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_family_factory.h"

namespace {

// Port types of the product-term atoms.
constexpr DB_INPUT_PORT_TYPE ZEP_IN(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }

constexpr DB_INPUT_PORT_TYPE ZEP_IN_PTERM_LITERAL = ZEP_IN(45);  // the product-term input
constexpr DB_INPUT_PORT_TYPE ZEP_IN_PTERM_CLOCK = ZEP_IN(159);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_EXPANDER = ZEP_IN(153);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_MCELL_148 = ZEP_IN(148);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_MCELL_25 = ZEP_IN(25);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_IO_19 = ZEP_IN(19);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_IO_21 = ZEP_IN(21);
constexpr DB_INPUT_PORT_TYPE ZEP_IN_IO_23 = ZEP_IN(23);
constexpr DB_OUTPUT_PORT_TYPE ZEP_OUT_PAD = ZEP_OUT(7);
constexpr DB_BURIED_PORT_TYPE ZEP_BUR_MCELL_REG = static_cast<DB_BURIED_PORT_TYPE>(5);

// Data inputs of the five product terms of a macrocell, by position (kind 2 takes 154 for 1).
constexpr DB_INPUT_PORT_TYPE ZEP_PTERM_DATA_INPUT[GNR_ATOM_ZUMO_MCELL::PTERM_COUNT] = {
    ZEP_IN(46), ZEP_IN(47), ZEP_IN(149), ZEP_IN(150), ZEP_IN(151)};
constexpr DB_INPUT_PORT_TYPE ZEP_IN_PTERM1_KIND2 = ZEP_IN(154);

// Atom bits of a macrocell and of an IO pin.
constexpr int ZEP_MCELL_BIT_KIND0 = 0;
constexpr int ZEP_MCELL_BIT_SELF_FEEDBACK = 9;
constexpr int ZEP_MCELL_BIT_KIND1 = 10;
constexpr int ZEP_MCELL_BIT_KIND2 = 11;
constexpr int ZEP_MCELL_BIT_OUTPUT_ONLY_PTERMS = 12;
constexpr int ZEP_IO_BIT_INPUT = 4;
constexpr int ZEP_IO_BIT_OUTPUT = 5;
constexpr int ZEP_IO_BIT_BIDIR = 6;

constexpr uint32_t ZEP_NODE_INVERTED_CLOCK = 0x10;
constexpr int32_t ZEP_FF_CLEAR_DELAY = 10;   // timing-model parameter of the clear path
constexpr int32_t ZEP_FF_PRESET_DELAY = 17;  // and of the preset path

// The macrocell's kind from its atom bits.
int32_t mcell_kind(const GNR_ATOM_ZUMO_MCELL* atom) {
  if (atom->test_bit(ZEP_MCELL_BIT_KIND0)) return 0;
  const bool b10 = atom->test_bit(ZEP_MCELL_BIT_KIND1);
  const bool b11 = atom->test_bit(ZEP_MCELL_BIT_KIND2);
  if (b10 && b11) ZEP_INTERNAL_ERROR("Dorvo not yet supported");
  if (b10) return 1;
  if (b11) return 2;
  return 4;
}

// The opening of the three visits: term and atom, then the timing netlist; a term that has a node
// is built.
constexpr ZEP_VISIT_OPENING s_opening = {
    {{ZEP_GIVEN_TERM_AND_ATOM, "gnr_oterm != 0 && gnr_node != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}},
    ZEP_BUILT_IF_NODE};

// Whether a literal reads its term complemented, after the inversion of the atom that drives it.
bool literal_is_complemented(const GNR_PTERM_LITERAL_USAGE& literal) {
  bool complemented = literal.is_complemented();
  const GNR_ATOM_OTERM* source = literal.term->get_source();
  const GNR_ATOM_NODE* driver = source ? source->get_my_node() : nullptr;
  if (driver != nullptr && driver->has_inverted_output()) complemented = !complemented;
  return complemented;
}

// The texts of the checks on a literal's term: it is given and connected and, for data literals,
// not tied to a constant (null: no such check); the product-term input is checked the same way.
struct ZEP_LITERAL_TEXTS {
  const char* given;
  const char* connected;
  const char* untied;
  const char* input_untied;
};
constexpr ZEP_LITERAL_TEXTS s_control_literal = {"current_iterm != 0", "zep_is_connected(current_iterm)", nullptr,
                                                 nullptr};
constexpr ZEP_LITERAL_TEXTS s_clock_literal = {"tmp_iterm != 0", "zep_is_connected(tmp_iterm)", nullptr, nullptr};
constexpr ZEP_LITERAL_TEXTS s_data_literal = {"current_iterm != 0", "zep_is_connected(current_iterm)",
                                              "!current_iterm->is_vcc_or_gnd()", "!iterm->is_vcc_or_gnd()"};

// The literal's term, checked as `texts` say.
GNR_ATOM_ITERM* checked_literal_term(const GNR_PTERM_LITERAL_USAGE& literal, const ZEP_LITERAL_TEXTS& texts) {
  GNR_ATOM_ITERM* term = literal.term;
  ZEP_CHECK(term != nullptr, texts.given);
  ZEP_CHECK(zep_is_connected(term), texts.connected);
  if (texts.untied) ZEP_CHECK(!term->is_vcc_or_gnd(), texts.untied);
  return term;
}

// The atom's product-term input of a literal (45, the index of the literal's term), after the
// checks every product-term edge makes on both.
GNR_ATOM_ITERM* literal_iterm(GNR_ATOM_NODE* atom, const GNR_PTERM_LITERAL_USAGE& literal,
                              const ZEP_LITERAL_TEXTS& texts) {
  GNR_ATOM_ITERM* term = checked_literal_term(literal, texts);
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(ZEP_IN_PTERM_LITERAL, term->get_index());
  ZEP_CHECK(iterm != nullptr, "iterm != 0");
  ZEP_CHECK(zep_is_connected(iterm), "zep_is_connected(iterm)");
  if (texts.input_untied) ZEP_CHECK(!iterm->is_vcc_or_gnd(), texts.input_untied);
  return iterm;
}

// The device row every literal of a product term copies onto its edge, found once for the term:
// input to the macrocell's register, or input to output; null when the atom has none or it is
// illegal (the term then gets no edges).
const GNR_ATOM_ARC_ROW* legal_row(const GNR_ATOM_ARC_ROW* row) {
  return row != nullptr && row->scalar() != GNR_ILLEGAL_KVS_DELAY ? row : nullptr;
}
const GNR_ATOM_ARC_ROW* legal_register_row(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE itype) {
  return legal_row(atom->find_arc(GNR_ARC_IB, itype, ZEP_BUR_MCELL_REG));
}
const GNR_ATOM_ARC_ROW* legal_output_row(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE itype,
                                         DB_OUTPUT_PORT_TYPE otype) {
  return legal_row(atom->find_arc(GNR_ARC_IO, itype, otype));
}

// Writes a term's row with its unateness onto the cell element of each literal's new edge, as
// set_delay_with_unateness would, converting the row on the first write only (so a row the timing
// netlist cannot take fails where the first write did). A new edge's delay still reads zero, so
// writing the row is adding it; a flip-flop node delay added afterwards sums with it as it would
// have the other way round.
class ZEP_TERM_ROW_WRITER {
 public:
  explicit ZEP_TERM_ROW_WRITER(const GNR_ATOM_ARC_ROW* row) : m_row(row) {}
  void write(RBQ_DELAY* delay) {
    if (!m_converted) {
      m_values = RBQ_DELAY::arc_values_from_atom(*m_row);
      m_converted = true;
    }
    delay->set_arc_values(RBQ_CELL, m_values);
  }

 private:
  const GNR_ATOM_ARC_ROW* m_row;
  RBQ_ARC_VALUES m_values{};
  bool m_converted = false;
};

}  // namespace

ZEP_PRE_BDL_VISITOR::~ZEP_PRE_BDL_VISITOR() = default;

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_pre_bdl_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_PRE_BDL_VISITOR>(args);
}

// ---------------------------------------------------------------------------------------------
// Macrocell

void ZEP_PRE_BDL_VISITOR::visit_zumo_mcell(GNR_ATOM_ZUMO_MCELL* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_opening)) return;

  RBQ_NODE* new_node = nullptr;
  const int32_t kind = mcell_kind(atom);
  const DB_OUTPUT_PORT_TYPE otype = original_oterm->get_any_usage_as();

  if (original_oterm->is_used_as(::DB_PARALLEL_EXPANDER_OUT)) {
    ZEP_CHECK(otype == ::DB_PARALLEL_EXPANDER_OUT, "otype == ::DB_PARALLEL_EXPANDER_OUT");
    ZEP_CHECK(!original_oterm->is_registered(), "!gnr_oterm->is_registered()");
    new_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
    if (new_node == nullptr) new_node = get_or_create_comb_node_for_oterm(original_oterm);
  }
  if (original_oterm->is_used_as(::DB_DATA_OUT)) {
    ZEP_CHECK(!original_oterm->is_used_as(::DB_PARALLEL_EXPANDER_OUT),
              "!gnr_oterm->is_used_as(::DB_PARALLEL_EXPANDER_OUT)");
    ZEP_CHECK(otype == ::DB_DATA_OUT, "otype == ::DB_DATA_OUT");
    if (new_node == nullptr) {
      if (original_oterm->is_registered()) {
        new_node = get_or_create_reg_node_for_oterm(original_oterm, nullptr);
        set_cell_delay_on_fanout_edges(new_node, get_atom_class_code(atom), ::DB_DATA_OUT,
                                       atom, -1);
      } else {
        new_node = get_or_create_comb_node_for_oterm(original_oterm);
      }
    }
  }
  ZEP_CHECK(new_node != 0, "new_node != 0");

  wire_edge_from_source(original_visitor_wex_edge, new_node);
  // Positions 0 to 4, read in place (an unset one is an empty product term).
  const GNR_PTERM_VIEW pterms = atom->get_pterm_view();
  create_edges_for_all_usages(atom, new_node, ZEP_IN_MCELL_148, ZEP_BUR_MCELL_REG, 0);

  const uint8_t control = atom->get_pterm_control();
  const bool is_reg = new_node->is_reg();
  const DB_INPUT_PORT_TYPE pterm1_input = kind == 2 ? ZEP_IN_PTERM1_KIND2 : ZEP_PTERM_DATA_INPUT[1];

  if (!atom->test_bit(ZEP_MCELL_BIT_OUTPUT_ONLY_PTERMS)) {
    ZEP_CHECK(otype == ::DB_DATA_OUT, "otype == ::DB_DATA_OUT");
    add_pterm_data_delays(atom, new_node, ZEP_PTERM_DATA_INPUT[0], ::DB_DATA_OUT, pterms[0], 0);
    if (atom->test_bit(ZEP_MCELL_BIT_SELF_FEEDBACK)) {
      ZEP_CHECK(new_node->is_reg(), "new_node->is_reg()");
      create_buried_to_buried_delay_edge(atom, new_node, new_node, ZEP_BUR_MCELL_REG,
                                         ZEP_BUR_MCELL_REG, ::DB_MAX_INPUT_PORT_TYPE);
    }
    add_pterm_data_delays(atom, new_node, pterm1_input, ::DB_DATA_OUT, pterms[1], 1);
    if ((control & GNR_ZUMO_CLEAR_PTERM) && is_reg) {
      add_pterm_control_delay(atom, new_node, ::DB_PTERM_CLEAR, pterms[2], 2);
    } else {
      add_pterm_data_delays(atom, new_node, ZEP_PTERM_DATA_INPUT[2], ::DB_DATA_OUT, pterms[2], 2);
    }
    if ((control & GNR_ZUMO_CLOCK_PTERM) && is_reg) {
      add_pterm_clock_delay(atom, new_node, pterms[3], 3);
    } else if ((control & GNR_ZUMO_CLOCK_ENABLE_PTERM) && is_reg) {
      add_pterm_control_delay(atom, new_node, ::DB_PTERM_CLOCK_ENABLE, pterms[3], 3);
    } else {
      add_pterm_data_delays(atom, new_node, ZEP_PTERM_DATA_INPUT[3], ::DB_DATA_OUT, pterms[3], 3);
    }
    if ((control & GNR_ZUMO_PRESET_PTERM) && is_reg) {
      add_pterm_control_delay(atom, new_node, ::DB_PTERM_PRESET, pterms[4], 4);
    } else {
      add_pterm_data_delays(atom, new_node, ZEP_PTERM_DATA_INPUT[4], ::DB_DATA_OUT, pterms[4], 4);
    }
    if (is_reg) {
      create_edges_for_all_usages(atom, new_node, ZEP_IN_MCELL_25, get_atom_class_code(atom), 0);
    } else {
      create_data_to_output_edge_and_visit(atom, new_node, ZEP_IN_MCELL_25, ::DB_DATA_OUT, 0);
    }
  } else if (otype == ::DB_DATA_OUT) {
    if (atom->test_bit(ZEP_MCELL_BIT_SELF_FEEDBACK)) {
      ZEP_CHECK(new_node->is_reg(), "new_node->is_reg()");
      create_buried_to_buried_delay_edge(atom, new_node, new_node, ZEP_BUR_MCELL_REG,
                                         ZEP_BUR_MCELL_REG, ::DB_MAX_INPUT_PORT_TYPE);
    } else if (kind == 2) {
      add_pterm_data_delays(atom, new_node, ZEP_PTERM_DATA_INPUT[0], ::DB_DATA_OUT, pterms[0], 0);
    }
    add_pterm_data_delays(atom, new_node, pterm1_input, ::DB_DATA_OUT, pterms[1], 1);
    if ((control & GNR_ZUMO_CLEAR_PTERM) && is_reg) {
      add_pterm_control_delay(atom, new_node, ::DB_PTERM_CLEAR, pterms[2], 2);
    }
    if ((control & GNR_ZUMO_CLOCK_PTERM) && is_reg) {
      add_pterm_clock_delay(atom, new_node, pterms[3], 3);
    } else if ((control & GNR_ZUMO_CLOCK_ENABLE_PTERM) && is_reg) {
      add_pterm_control_delay(atom, new_node, ::DB_PTERM_CLOCK_ENABLE, pterms[3], 3);
    }
    if ((control & GNR_ZUMO_PRESET_PTERM) && is_reg) {
      add_pterm_control_delay(atom, new_node, ::DB_PTERM_PRESET, pterms[4], 4);
    }
  } else if (otype == ::DB_PARALLEL_EXPANDER_OUT) {
    for (int32_t k = 0; k < GNR_ATOM_ZUMO_MCELL::PTERM_COUNT; ++k) {
      add_pterm_data_delays(atom, new_node, ZEP_PTERM_DATA_INPUT[k], ::DB_PARALLEL_EXPANDER_OUT,
                            pterms[static_cast<size_t>(k)], k);
    }
    create_data_to_output_edge_and_visit(atom, new_node, ZEP_IN_MCELL_25,
                                         ::DB_PARALLEL_EXPANDER_OUT, 0);
  }

  if (new_node->is_reg()) {
    set_register_micro_delays(ZEP_BUR_MCELL_REG, new_node, atom, false);
    create_register_clock_edge(atom, new_node, ::DB_CLOCK, ZEP_BUR_MCELL_REG, 0);
    create_clear_edge_and_visit(atom, new_node, ::DB_CLEAR, ZEP_BUR_MCELL_REG, 0);
    create_preset_edge_and_visit(atom, new_node, ::DB_PRESET, ZEP_BUR_MCELL_REG);
  }
}

// ---------------------------------------------------------------------------------------------
// IO pin

void ZEP_PRE_BDL_VISITOR::visit_zumo_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  check_visit_entry(atom, original_oterm, s_opening);
  GNR_ATOM_OTERM* data_oterm = atom->get_output_term_by_type(::DB_DATA_OUT, 0);
  GNR_ATOM_OTERM* pad_oterm = atom->get_output_term_by_type(ZEP_OUT_PAD, 0);
  const bool data_used = data_oterm != nullptr && data_oterm->has_fanout();

  // A pin in another mode is built by another flow.
  const GNR_ATOM_ZUMO_IO* io = atom->cast_to_atom_type_T<GNR_ATOM_ZUMO_IO>();
  if (io != nullptr && io->get_mode() != 0) return;

  if (hand_over_if_built(original_oterm, original_visitor_wex_edge, s_opening.built)) return;
  if (original_oterm->is_registered()) ZEP_INTERNAL_ERROR("IO shouldn't have register");

  // A data output without fanout builds nothing; an edge that leads into it cannot be.
  if (original_oterm == data_oterm && !data_oterm->has_fanout()) {
    if (original_visitor_wex_edge == nullptr) return;
    ZEP_INTERNAL_ERROR("prev_rbq_edge == 0");
  }

  ZEP_CHECK(pad_oterm != 0, "pad_oterm != 0");
  ZEP_CHECK(!pad_oterm->is_registered(), "!pad_oterm->is_registered()");
  RBQ_NODE* pin_node = get_or_create_io_node(pad_oterm);
  ZEP_CHECK(pin_node != 0, "pin_node != 0");

  RBQ_NODE* data_node = nullptr;
  if (data_used) {
    ZEP_CHECK(!data_oterm->is_registered(), "!data_oterm->is_registered()");
    data_node = get_or_create_comb_node_for_oterm(data_oterm);
    ZEP_CHECK(data_node != 0, "data_node != 0");
    MZO_INSTANCE_NAME* data_iname = data_oterm->get_instance_name();
    // A data output without a name of its own is named after the pin.
    if (data_iname != nullptr && data_iname == pad_oterm->get_instance_name()) {
      data_node->create_synthesized_name(data_iname, "out", false, true);
    }
  }

  RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  ZEP_CHECK(new_node != 0, "new_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, new_node);

  if (atom->test_bit(ZEP_IO_BIT_INPUT)) {
    pin_node->set_flag(RBQ_NODE_FLAG_IO_IN);
  } else if (atom->test_bit(ZEP_IO_BIT_OUTPUT)) {
    pin_node->set_flag(RBQ_NODE_FLAG_IO_OUT);
  } else if (atom->test_bit(ZEP_IO_BIT_BIDIR)) {
    pin_node->set_flag(RBQ_NODE_FLAG_IO_IN | RBQ_NODE_FLAG_IO_OUT);
  } else {
    ZEP_INTERNAL_ERROR("Unsupported IO pin.");
  }

  create_data_to_output_edge_and_visit(atom, pin_node, ZEP_IN_IO_19, ZEP_OUT_PAD, 0);
  create_data_to_output_edge_and_visit(atom, pin_node, ZEP_IN_IO_21, ZEP_OUT_PAD, 0);
  if (data_used) {
    RBQ_EDGE* new_edge =
        create_input_to_output_delay_edge(atom, pin_node, data_node, ZEP_IN_IO_23, ::DB_DATA_OUT);
    ZEP_CHECK(new_edge != 0, "new_edge != 0");
  }
}

// ---------------------------------------------------------------------------------------------
// Product-term expander

void ZEP_PRE_BDL_VISITOR::visit_zumo_pterm(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                           RBQ_EDGE* original_visitor_wex_edge) {
  if (open_visit(atom, original_oterm, original_visitor_wex_edge, s_opening)) return;
  ZEP_CHECK(!original_oterm->is_registered(), "! gnr_oterm->is_registered()");
  RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(original_oterm);
  ZEP_CHECK(new_node != 0, "new_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, new_node);

  // An expander without product terms has an empty product term 0.
  const GNR_PTERM_VIEW pterms = atom->get_pterm_view();
  add_pterm_data_delays(atom, new_node, ZEP_IN_EXPANDER, original_oterm->get_any_usage_as(), pterms[0], 0);
}

// ---------------------------------------------------------------------------------------------
// Product-term edges

RBQ_EDGE* ZEP_PRE_BDL_VISITOR::add_pterm_control_delay(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                       DB_INPUT_PORT_TYPE itype,
                                                       const GNR_PTERM& pterm, int32_t position) {
  if (atom != nullptr && atom->is_pterm_vcc_or_gnd(position)) return nullptr;
  ZEP_CHECK(atom != 0 && node != 0, "gnr_node != 0 && node != 0");
  ZEP_CHECK(itype == ::DB_PTERM_PRESET || itype == ::DB_PTERM_CLEAR || itype == ::DB_PTERM_CLOCK_ENABLE,
            "itype == ::DB_PTERM_PRESET || itype == ::DB_PTERM_CLEAR || itype == ::DB_PTERM_CLOCK_ENABLE");

  DB_INPUT_PORT_TYPE edge_type = ::DB_CLOCK_ENABLE;
  if (itype == ::DB_PTERM_CLEAR) edge_type = ::DB_CLEAR;
  if (itype == ::DB_PTERM_PRESET) edge_type = ::DB_PRESET;

  // Every literal's term is checked; a port without a legal register delay gets no edges.
  const GNR_ATOM_ARC_ROW* row = legal_register_row(atom, itype);
  ZEP_TERM_ROW_WRITER writer(row);
  RBQ_EDGE* last = nullptr;
  for (const GNR_PTERM_LITERAL_USAGE& literal : pterm) {
    GNR_ATOM_ITERM* iterm = literal_iterm(atom, literal, s_control_literal);
    if (row == nullptr) continue;

    RBQ_EDGE* edge = create_edge(edge_type);
    RBQ_DELAY* delay = edge->get_delay();
    writer.write(delay);
    if (itype == ::DB_PTERM_CLEAR) delay->add_ff_node_delay(ZEP_BUR_MCELL_REG, ZEP_FF_CLEAR_DELAY, atom);
    if (itype == ::DB_PTERM_PRESET) delay->add_ff_node_delay(ZEP_BUR_MCELL_REG, ZEP_FF_PRESET_DELAY, atom);
    // Clock enables are synchronous; clear and preset stay in the fanin group of a register too.
    wire_edge_to_destination(edge, node, itype == ::DB_PTERM_CLOCK_ENABLE ? ZEP_FANIN_SYNCH : ZEP_FANIN_PLAIN);
    visit_iterm(iterm, edge, true);
    last = edge;
  }
  return last;
}

RBQ_EDGE* ZEP_PRE_BDL_VISITOR::add_pterm_clock_delay(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                     const GNR_PTERM& pterm, int32_t position) {
  if (atom != nullptr && atom->is_pterm_vcc_or_gnd(position)) return nullptr;
  ZEP_CHECK(atom != 0 && node != 0, "gnr_node != 0 && node != 0");

  if (pterm.size() == 1) {
    checked_literal_term(pterm.front(), s_clock_literal);
    const bool complemented = literal_is_complemented(pterm.front());
    if (atom->get_input_polarity(ZEP_IN_PTERM_CLOCK) == complemented) {
      node->set_flag(ZEP_NODE_INVERTED_CLOCK);
    }
  }

  const GNR_ATOM_ARC_ROW* row = legal_register_row(atom, ZEP_IN_PTERM_CLOCK);
  ZEP_TERM_ROW_WRITER writer(row);
  RBQ_EDGE* last = nullptr;
  for (const GNR_PTERM_LITERAL_USAGE& literal : pterm) {
    GNR_ATOM_ITERM* iterm = literal_iterm(atom, literal, s_clock_literal);
    if (row == nullptr) continue;

    RBQ_EDGE* edge = create_edge(::DB_CLOCK);
    writer.write(edge->get_delay());
    wire_edge_to_destination(edge, node, ZEP_FANIN_CLOCK);
    visit_iterm(iterm, edge, true);
    last = edge;
  }
  return last;
}

RBQ_EDGE* ZEP_PRE_BDL_VISITOR::add_pterm_data_delays(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                     DB_INPUT_PORT_TYPE itype,
                                                     DB_OUTPUT_PORT_TYPE otype,
                                                     const GNR_PTERM& pterm, int32_t position) {
  ZEP_CHECK(atom != 0 && node != 0, "gnr_node != 0 && node != 0");
  // A constant or empty term makes no edges; nor does an input without a legal row.
  if (atom->is_pterm_vcc_or_gnd(position) || pterm.empty()) return nullptr;
  const bool to_register = node->is_reg() && otype == ::DB_DATA_OUT;
  const GNR_ATOM_ARC_ROW* row =
      to_register ? legal_register_row(atom, itype) : legal_output_row(atom, itype, otype);
  if (row == nullptr) return nullptr;
  ZEP_TERM_ROW_WRITER writer(row);

  // A literal whose complement equals the input's polarity inverts.
  const bool inverting_complement = atom->get_input_polarity(itype);
  // Every literal's input is bound in the input-term table after its edge is made: the table's
  // entries of all of them are fetched at once, so that their misses overlap. A literal's term is
  // the literal input it is bound through wherever a design names that input (else the fetch is
  // only wasted), so no term search is made for the hint.
  for (const GNR_PTERM_LITERAL_USAGE& literal : pterm) {
    if (literal.term) prefetch_iterm_entry(literal.term);
  }
  RBQ_EDGE* last = nullptr;
  for (const GNR_PTERM_LITERAL_USAGE& literal : pterm) {
    GNR_ATOM_ITERM* iterm = literal_iterm(atom, literal, s_data_literal);

    RBQ_EDGE* edge = create_edge(ZEP_IN_PTERM_LITERAL);
    wire_edge_to_destination(edge, node, ZEP_FANIN_SYNCH);

    RBQ_DELAY* delay = edge->get_delay();
    writer.write(delay);
    if (literal_is_complemented(literal) == inverting_complement) delay->set_unateness(RBQ_CELL, RBQ_NEG_UNATE);
    visit_iterm(iterm, edge, true);
    last = edge;
  }
  return last;
}
