// The PYM twins of the Kaldo handlers: an atom without a timing model goes to the Kaldo handler
// unchanged; one with a model runs the handler's own build steps with the delay source of the
// model (each device-database delay becomes the model twin of its operation) and the family's
// listed differences. Here: the double-data-rate input, output and output enable, and the block
// with an observable input register; the delay sources they and the generic atoms run with.
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_pym_visitor.h"

namespace {

// The two-register block's register that takes its timing from the model, and the clock input
// without which it is not built.
constexpr DB_BURIED_PORT_TYPE ZEP_PYM_MODEL_BLOCK_REGISTER = static_cast<DB_BURIED_PORT_TYPE>(160);
// Only the presence of a term of this type is tested, in register_block_builds_520; no arc in this
// file is built from it.
constexpr DB_INPUT_PORT_TYPE ZEP_PYM_BLOCK_CLOCK = static_cast<DB_INPUT_PORT_TYPE>(385);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The model's delay source

void ZEP_PYM_MODEL_DELAYS::set_register_micro_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node,
                                                     GNR_ATOM_NODE* atom, bool) {
  // The last argument is left unnamed because it has no effect here: true and false give the same
  // model values. The two-register block still passes its own flag through, since the
  // device-database path takes it.
  m_pym.set_register_micro_delays_from_model(m_model, buried_type, reg_node, atom);
}

void ZEP_PYM_MODEL_DELAYS::set_cell_delay_on_fanout_edges(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                          DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom,
                                                          int32_t index) {
  // A negative index means that no particular one was asked for and becomes 0, so -1 and 0 ask the
  // model for the same thing, while 3 stays 3. The arc builders below pass their index on as it
  // comes, without this clamp.
  m_pym.add_node_delay_from_model(node, buried_type, output_type, atom, m_model, index < 0 ? 0 : index);
}

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_clock_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                            DB_INPUT_PORT_TYPE input_type,
                                                            DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  // The builder's edge goes back as it is, with no check here, so a caller that needs an edge has
  // to test the result itself. The same holds for the other arc methods of this class.
  return m_pym.add_register_clock_arc_from_model(m_model, atom, node, input_type, buried_type, index);
}

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_data_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                           DB_INPUT_PORT_TYPE input_type,
                                                           DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  return m_pym.add_register_data_arc_from_model(m_model, atom, node, input_type, buried_type, index);
}

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_clear_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type,
                                                  DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  return m_pym.add_register_clear_arc_from_model(m_model, atom, node, input_type, buried_type, index);
}

// The one register arc here without an index: the model is asked by the input and buried types
// alone, through its asynchronous arc builder, not the clear builder used above.
RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_preset_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                   DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type) {
  return m_pym.add_register_async_arc_from_model(m_model, atom, node, input_type, buried_type);
}

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_data_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                           DB_INPUT_PORT_TYPE input_type,
                                                           DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  // The record is the arc into the output term the node stands for.
  const GNR_ATOM_OTERM* oterm = node ? node->get_oterm() : nullptr;
  // Two indices are in play: `index` is the caller's and this one is read from the node's own
  // term. With index 2 and a node standing for output 5, the model is asked with 2 and 5. A null
  // node, or a node without an output term, falls back to output 0.
  const int32_t output_index = oterm ? oterm->get_index() : 0;
  return m_pym.add_data_through_arc_from_model(m_model, atom, node, input_type, output_type, index, output_index);
}

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_clock_input_to_output_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                  DB_INPUT_PORT_TYPE input_type,
                                                                  DB_OUTPUT_PORT_TYPE output_type, int32_t index) {
  // Unlike the data arc above, no output index is worked out from the node; the caller's index is
  // the only one handed on.
  return m_pym.add_clock_through_arc_from_model(m_model, atom, node, input_type, output_type, index);
}

RBQ_EDGE* ZEP_PYM_MODEL_DELAYS::create_buried_to_output_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                   RBQ_NODE* dst_node,
                                                                   DB_BURIED_PORT_TYPE buried_type,
                                                                   DB_OUTPUT_PORT_TYPE output_type,
                                                                   DB_INPUT_PORT_TYPE edge_type) {
  // Both ends are nodes that exist already, so the arc is asked for by its buried and output
  // types; edge_type is passed through untouched.
  return m_pym.add_buried_to_output_arc_from_model(m_model, atom, src_node, dst_node, buried_type, output_type,
                                                   edge_type);
}

// The argument is ignored: whatever name the caller offers, the answer is the path of this source
// file. It is a string literal, so it lives as long as the program and must not be freed.
const char* ZEP_PYM_MODEL_DELAYS::report_file(const char*) { return __FILE__; }

// ---------------------------------------------------------------------------------------------
// The device database with the PYM register's differences

ZEP_FF_PRESET ZEP_PYM_DEVICE_DELAYS::ff_preset_of(int32_t phys_impl) {
  // The values are matched one by one and not as a range: 390 and 392 have no preset and 394 to
  // 396 have one, but 391 and 393, which lie between them, are invalid like every other unlisted
  // value.
  switch (phys_impl) {
    case 394:
    case 395:
    case 396:
      return ZEP_FF_WITH_PRESET;
    case 52:
    case 390:
    case 392:
      return ZEP_FF_WITHOUT_PRESET;
    default:
      return ZEP_FF_INVALID;
  }
}

const char* ZEP_PYM_DEVICE_DELAYS::report_file(const char*) { return __FILE__; }

// ---------------------------------------------------------------------------------------------
// The two-register block with a model

void ZEP_PYM_REGISTER_BLOCK_DELAYS::set_register_micro_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node,
                                                              GNR_ATOM_NODE* atom, bool derate) {
  // Register 160 alone is timed by the model; any other register of the block gets its values from
  // the Kaldo source. The clock and data arcs below split on the same test, so the three must
  // change together, or one register would mix model and database timing on its inputs.
  if (buried_type == ZEP_PYM_MODEL_BLOCK_REGISTER) {
    // The class name in front is needed: it picks that class's version directly. A plain call
    // would dispatch back to this override and recurse without end.
    return ZEP_PYM_MODEL_DELAYS::set_register_micro_delays(buried_type, reg_node, atom, derate);
  }
  ZEP_KALDO_DELAY_SOURCE::set_register_micro_delays(buried_type, reg_node, atom, derate);
}

void ZEP_PYM_REGISTER_BLOCK_DELAYS::set_cell_delay_on_fanout_edges(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                                   DB_OUTPUT_PORT_TYPE output_type,
                                                                   GNR_ATOM_NODE* atom, int32_t index) {
  // No test for register 160 here: the delay from a register to its outputs comes from the Kaldo
  // source for both registers, even where the setup of 160 comes from the model.
  ZEP_KALDO_DELAY_SOURCE::set_cell_delay_on_fanout_edges(node, buried_type, output_type, atom, index);
}

RBQ_EDGE* ZEP_PYM_REGISTER_BLOCK_DELAYS::create_clock_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                     DB_INPUT_PORT_TYPE input_type,
                                                                     DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  // The clock arc must follow the same source as the register's micro delays set above.
  if (buried_type == ZEP_PYM_MODEL_BLOCK_REGISTER) {
    return ZEP_PYM_MODEL_DELAYS::create_clock_to_buried_edge(atom, node, input_type, buried_type, index);
  }
  return ZEP_KALDO_DELAY_SOURCE::create_clock_to_buried_edge(atom, node, input_type, buried_type, index);
}

RBQ_EDGE* ZEP_PYM_REGISTER_BLOCK_DELAYS::create_data_to_buried_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                                    DB_INPUT_PORT_TYPE input_type,
                                                                    DB_BURIED_PORT_TYPE buried_type, int32_t index) {
  // Same split for the data arc. Clear and preset arcs have no override among these methods.
  if (buried_type == ZEP_PYM_MODEL_BLOCK_REGISTER) {
    return ZEP_PYM_MODEL_DELAYS::create_data_to_buried_edge(atom, node, input_type, buried_type, index);
  }
  return ZEP_KALDO_DELAY_SOURCE::create_data_to_buried_edge(atom, node, input_type, buried_type, index);
}

bool ZEP_PYM_REGISTER_BLOCK_DELAYS::register_block_builds_520(GNR_ATOM_NODE* atom) {
  // Only the existence of the term at index 0 counts; whether it is connected is not looked at.
  return atom->get_input_term_by_type(ZEP_PYM_BLOCK_CLOCK, 0) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// The twins

void ZEP_PYM_VISITOR::visit_pym_ddio_in(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  // The frame is made and its entry checked before the model is looked for, so both paths pass the
  // same check. The frame serves only the model path; the Kaldo builder gets the three original
  // arguments and not this frame.
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_DDIO_IN_FRAME);
  if (!has_model(gnr_node)) return build_kaldo_ddio_in(gnr_node, original_oterm, original_visitor_wex_edge);
  // The template argument is what swaps the delay source; the steps come from the row constant. It
  // has to be the constant given to check_entry above, or the entry would be checked for one block
  // and another one built.
  run_row_with_model<ZEP_PYM_MODEL_DELAYS>(frame, ZEP_KALDO_DDIO_IN_FRAME, original_oterm);
}

void ZEP_PYM_VISITOR::visit_pym_ddio_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_DDIO_OUT_FRAME);
  // Returning here keeps an atom from being built twice, once by the Kaldo builder and again by
  // the model row below.
  if (!has_model(gnr_node)) return build_kaldo_ddio_out(gnr_node, original_oterm, original_visitor_wex_edge);
  run_row_with_model<ZEP_PYM_MODEL_DELAYS>(frame, ZEP_KALDO_DDIO_OUT_FRAME, original_oterm);
}

void ZEP_PYM_VISITOR::visit_pym_ddio_oe(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_DDIO_OE_FRAME);
  if (!has_model(gnr_node)) return build_kaldo_ddio_oe(gnr_node, original_oterm, original_visitor_wex_edge);
  run_row_with_model<ZEP_PYM_MODEL_DELAYS>(frame, ZEP_KALDO_DDIO_OE_FRAME, original_oterm);
}

void ZEP_PYM_VISITOR::visit_kaldo_dffin_block(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                              RBQ_EDGE* original_visitor_wex_edge) {
  ZEP_KALDO_FRAME frame(*this, gnr_node, original_oterm, original_visitor_wex_edge);
  frame.check_entry(ZEP_KALDO_DFFIN_BLOCK_FRAME);
  if (!has_model(gnr_node)) return build_kaldo_dffin_block(gnr_node, original_oterm, original_visitor_wex_edge);
  // This block runs with the plain model source, so all its registers are timed by the model,
  // unlike the two-register block, where that holds for register 160 only.
  run_row_with_model<ZEP_PYM_MODEL_DELAYS>(frame, ZEP_KALDO_DFFIN_BLOCK_FRAME, original_oterm);
}
