// DSP register models of the base visitor: register and combinational nodes for the bits of a
// DSP bus, registers on observable output terms, the clock, enable and clear edges of every
// register stage, the edges between stages, the multiplier data inputs and the tie-off tests.
#include "zep_recursive_visitor.h"

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"

namespace {

// These three casts let the table s_mult_inputs name port types by number. Nothing checks the
// range, so a wrong number compiles and goes straight into the term lookups and edge calls that
// read the table.
DB_INPUT_PORT_TYPE in_type(int32_t v) { return static_cast<DB_INPUT_PORT_TYPE>(v); }
DB_OUTPUT_PORT_TYPE out_type(int32_t v) { return static_cast<DB_OUTPUT_PORT_TYPE>(v); }
DB_BURIED_PORT_TYPE bur_type(int32_t v) { return static_cast<DB_BURIED_PORT_TYPE>(v); }

// The edge type of the edges between two nodes of a DSP atom.
const DB_INPUT_PORT_TYPE MAC_INNER_EDGE = DB_MAX_INPUT_PORT_TYPE;
// Stands in for the buried type where a method makes or feeds output registers without getting one
// from its caller, as create_mac_output_comb_node and create_mac_mult_data_out do.
const DB_BURIED_PORT_TYPE MAC_OUTPUT_REG = DB_OUTPUT_DFF;  // 21

// Message texts handed to ZEP_CHECK beside the real condition. They are plain strings, so changing
// a condition leaves its text as it was, and the names inside them need not match the local
// variables.
const char* const s_mac_atom_text = "gnr_node->is_mac_mult() || gnr_node->is_mac_out()";
const char* const s_output_dff_text = "output_dff_type != ::DB_MAX_BURIED_PORT_TYPE";
const char* const s_width_text = "input_port_index < CUT_MAC_UTIL::get_input_port_width(gnr_node, input_type)";

bool is_mac_atom(const GNR_ATOM_NODE* atom) { return atom->is_mac_mult() || atom->is_mac_out(); }

// The two data inputs of a multiplier and what goes with each.
struct MULT_INPUT {
  // Selects the data source of the multiplier input. Read through is_mac_input_gnd_or_vcc, a 0
  // takes the data input, 1 takes the alternative, and 2 takes both and adds an edge from this
  // input itself.
  DB_INPUT_PORT_TYPE mode;         // sign mode
  DB_INPUT_PORT_TYPE alternative;  // alternative data
  // The term that carries the input register, looked up with the same index as the data bit, so
  // each bit has its own register node.
  DB_OUTPUT_PORT_TYPE in_reg_oterm;
  // Names the input register in its micro delays, in its clock and data edges and as the source of
  // the edge that leaves it. All of them must use the same value.
  DB_BURIED_PORT_TYPE in_reg_buried;
};

// Row 0 belongs to DB_DATA_A and row 1 to DB_DATA_B. mult_input picks the row by that position, so
// the order must not change.
const MULT_INPUT s_mult_inputs[2] = {
    {in_type(275), in_type(273), out_type(138), bur_type(0)},  // DB_DATA_A
    {in_type(276), in_type(274), out_type(139), bur_type(1)},  // DB_DATA_B
};

const MULT_INPUT& mult_input(DB_INPUT_PORT_TYPE data_input) {
  // Has to come before the row is chosen, because the conditional below maps everything other than
  // DB_DATA_A to row 1 and would treat an unrelated input as DB_DATA_B.
  if (data_input != DB_DATA_A && data_input != DB_DATA_B)
    ZEP_INTERNAL_ERROR("Unknown data input type to MAC_MULT");
  return s_mult_inputs[data_input == DB_DATA_A ? 0 : 1];
}

// The output term of a multiplier node: the node info's or, in the update-only modes, the term
// the node was bound to.
GNR_ATOM_OTERM* mult_node_oterm(ZEP_RECURSIVE_VISITOR* visitor, RBQ_NODE* node) {
  ZEP_CHECK(node != NULL, "node != NULL");
  GNR_ATOM_OTERM* oterm = visitor->update_rbq_only() ? node->get_any_oterm(2) : node->get_oterm();
  // Both callers take the atom and the usage tests from this term, so a node without a term cannot
  // be connected.
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  return oterm;
}

// A register of the atom feeds the destination: a buried-to-buried edge into a register, a
// buried-to-output edge into any other node.
void register_feeds_node(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                         DB_BURIED_PORT_TYPE src_buried, RBQ_NODE* dst_node, DB_OUTPUT_PORT_TYPE dst_output,
                         DB_BURIED_PORT_TYPE dst_buried) {
  // The destination node itself decides the kind of edge, not a flag from the caller. dst_output
  // is read only here and dst_buried only for a register, so a caller with a combinational
  // destination may pass DB_MAX_BURIED_PORT_TYPE.
  if (dst_node->cast_to_reg() == NULL) {
    visitor->create_buried_to_output_delay_edge(atom, src_node, dst_node, src_buried, dst_output, MAC_INNER_EDGE);
    return;
  }
  ZEP_CHECK(dst_buried != DB_MAX_BURIED_PORT_TYPE, s_output_dff_text);
  visitor->create_buried_to_buried_delay_edge(atom, src_node, dst_node, src_buried, dst_buried, MAC_INNER_EDGE);
}

// An input straight into a stage node: a register gets the edges of every usage of the term, any
// other node a data edge to the output, both visiting the term at once.
void input_feeds_node(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_NODE* atom, RBQ_NODE* node, bool into_register,
                      DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE dst_buried, DB_OUTPUT_PORT_TYPE output_type,
                      int32_t index) {
  // Here the flag decides and the node is not asked whether it is a register, so callers must keep
  // into_register in step with the kind of node they pass. dst_buried matters only when it is
  // true, output_type only when it is false.
  if (into_register)
    visitor->create_edges_for_all_usages(atom, node, input_type, dst_buried, index);
  else
    visitor->create_data_to_output_edge_and_visit(atom, node, input_type, output_type, index);
}

// A register node on the term with the micro delays of its buried port.
RBQ_NODE* register_on_oterm(ZEP_RECURSIVE_VISITOR* visitor, GNR_ATOM_OTERM* oterm, GNR_ATOM_NODE* atom,
                            DB_BURIED_PORT_TYPE buried_type, const char* text) {
  // The node may already exist, and its micro delays are then set again for the given buried type.
  // No clock, clear or data edges are made here, so each caller has to add those of its own stage.
  RBQ_NODE* reg_node = visitor->get_or_create_reg_node_for_oterm(oterm, nullptr);
  ZEP_CHECK(reg_node != 0, text);
  visitor->set_register_micro_delays(buried_type, reg_node, atom, false);
  return reg_node;
}

}  // namespace

// The input register of an observable term: its register node with micro delays, the edges of
// every usage of the input term and the input stage's clock, enable and clear edges; none when
// the atom has no such input.
RBQ_NODE* ZEP_RECURSIVE_VISITOR::create_mac_register_for_oterm(DB_BURIED_PORT_TYPE buried_type,
                                                               DB_INPUT_PORT_TYPE input_type, GNR_ATOM_NODE* atom,
                                                               GNR_ATOM_OTERM* oterm) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(oterm != 0, "oterm != 0");
  ZEP_CHECK(is_mac_atom(atom), s_mac_atom_text);
  // Tested before the register is made, so that an absent input leaves no register node without
  // data behind. Only bit 0 of the input is looked at, here and for the edges below.
  if (!atom->get_input_term_by_type(input_type, 0)) return nullptr;
  RBQ_NODE* reg_node = register_on_oterm(this, oterm, atom, buried_type, "reg_node != 0");
  create_edges_for_all_usages(atom, reg_node, input_type, buried_type, 0);
  create_mac_input_register_clock_clear(buried_type, atom, reg_node, input_type);
  return reg_node;
}

// ======== Bus nodes and flags ========

uint32_t ZEP_RECURSIVE_VISITOR::create_output_bus_nodes(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type,
                                                        uint32_t count, DB_BURIED_PORT_TYPE buried_type,
                                                        bool as_registers, bool include_without_fanout,
                                                        ZEP_NODE_VECTOR& nodes, uint32_t first_index,
                                                        bool set_cell_delay) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // Every slot is written in the loop, so whatever the vector held before is replaced. Slot k
  // stands for output bit first_index + k: with first_index 18 and count 2, nodes[0] is bit 18 and
  // nodes[1] is bit 19.
  nodes.resize(count);
  for (uint32_t k = 0; k < count; ++k) {
    nodes[k] = nullptr;
    GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, static_cast<int>(first_index + k));
    // The slot stays null for a missing term, and for one without fanout unless the caller asks
    // for those too. Later steps skip null slots, and the positions of the other bits do not move.
    if (!oterm || (!oterm->has_fanout() && !include_without_fanout)) continue;
    RBQ_NODE* out_node = nullptr;
    if (as_registers) {
      out_node = register_on_oterm(this, oterm, atom, buried_type, "out_node != NULL");
      // Applies to registers only; set_cell_delay has no effect on combinational nodes.
      if (set_cell_delay) set_cell_delay_on_fanout_edges(out_node, buried_type, output_type, atom, -1);
    } else {
      out_node = get_or_create_comb_node_for_oterm(oterm);
      ZEP_CHECK(out_node != NULL, "out_node != NULL");
    }
    nodes[k] = out_node;
  }
  // The number of slots, null ones included, not the number of nodes made.
  return count;
}

void ZEP_RECURSIVE_VISITOR::create_mac_output_comb_node(bool as_register, DB_OUTPUT_PORT_TYPE output_type,
                                                        uint32_t count, GNR_ATOM_NODE* atom, ZEP_NODE_VECTOR& nodes) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // Nodes are appended here, whereas create_output_bus_nodes resizes and overwrites. The vector
  // must be empty on entry if slot k is to mean output bit k, as create_mac_input_register_chain
  // and create_mac_input_bus_edges read it.
  for (uint32_t k = 0; k < count; ++k) {
    GNR_ATOM_OTERM* current_oterm = atom->get_output_term_by_type(output_type, static_cast<int>(k));
    // Every bit below count must have a term, even one without fanout. create_output_bus_nodes is
    // more lenient and leaves a null slot for a missing term.
    ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
    RBQ_NODE* node = nullptr;
    if (current_oterm->has_fanout()) {
      if (as_register) {
        node = register_on_oterm(this, current_oterm, atom, MAC_OUTPUT_REG, "reg_node != 0");
        set_cell_delay_on_fanout_edges(node, MAC_OUTPUT_REG, output_type, atom, -1);
      } else {
        node = get_or_create_comb_node_for_oterm(current_oterm);
        ZEP_CHECK(node != 0, "comb_node != 0");
      }
    }
    // A bit without fanout keeps its place with no node.
    nodes.push_back(node);
  }
}

void ZEP_RECURSIVE_VISITOR::set_flags_on_nodes(const ZEP_NODE_VECTOR& nodes, uint32_t flags) {
  // Vectors from the bus builders hold null slots for bits without a node, so the test is needed.
  for (RBQ_NODE* node : nodes)
    if (node) node->set_flag(flags);
}

// ======== Registers on observable terms ========

void ZEP_RECURSIVE_VISITOR::get_mac_observable_oterm(uint32_t count, DB_BURIED_PORT_TYPE buried_type,
                                                     DB_INPUT_PORT_TYPE input_type, DB_OUTPUT_PORT_TYPE output_type,
                                                     GNR_ATOM_NODE* atom, ZEP_NODE_VECTOR& nodes) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(is_mac_atom(atom), s_mac_atom_text);
  for (uint32_t k = 0; k < count; ++k) {
    GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, static_cast<int>(k));
    // Skipped bits leave no slot, so positions in the vector are not bit numbers: with only input
    // bits 0 and 2 connected, two nodes are appended, the second one for bit 2.
    if (!iterm || !iterm->is_connected()) continue;
    // The output bit is chosen by the input term's own index, while the edges below use the loop
    // counter k.
    GNR_ATOM_OTERM* observable_oterm = atom->get_output_term_by_type(output_type, iterm->get_index());
    ZEP_CHECK(observable_oterm != 0, "observable_oterm != 0");
    RBQ_NODE* reg_node = register_on_oterm(this, observable_oterm, atom, buried_type, "reg_node != 0");
    create_edges_for_all_usages(atom, reg_node, input_type, buried_type, static_cast<int32_t>(k));
    // The clock, enable and clear come from the settings of the whole input port, so every
    // register of this bus gets the same indices.
    create_mac_input_register_clock_clear(buried_type, atom, reg_node, input_type);
    nodes.push_back(reg_node);
  }
}

RBQ_NODE* ZEP_RECURSIVE_VISITOR::find_mac_atom_node(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE buried_type,
                                                    DB_INPUT_PORT_TYPE input_type) {
  ZEP_CHECK(oterm != 0, "oterm != 0");
  // The atom is taken from the term, so the term passed in must belong to the atom whose input
  // register is wanted.
  GNR_ATOM_NODE* atom = oterm->get_my_node();
  ZEP_CHECK(atom->is_mac_mult() || atom->is_mac_out(), "atom->is_mac_mult() || atom->is_mac_out()");
  RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm);
  // Looks the register up first and builds it only when should_build_node asks for it. Otherwise
  // the node found is returned without new edges, so a register shared by several destinations
  // does not get its clock and data edges again for each of them.
  if (!should_build_node(node, nullptr)) return node;
  RBQ_NODE* reg_node = register_on_oterm(this, oterm, atom, buried_type, "reg_node != 0");
  create_mac_input_register_clock_clear(buried_type, atom, reg_node, input_type);
  // The input bit is the index of the term, so the register on bit 5 of the observable output is
  // fed by bit 5 of the input.
  create_data_to_buried_edge(atom, reg_node, input_type, buried_type, oterm->get_index());
  return reg_node;
}

void ZEP_RECURSIVE_VISITOR::create_mac_input_pipeline_registers(DB_INPUT_PORT_TYPE input_type,
                                                                DB_BURIED_PORT_TYPE in_reg_buried_type,
                                                                DB_BURIED_PORT_TYPE pipe_buried_type,
                                                                GNR_ATOM_NODE* atom,
                                                                DB_OUTPUT_PORT_TYPE in_reg_oterm_type,
                                                                DB_OUTPUT_PORT_TYPE pipe_oterm_type,
                                                                RBQ_NODE** in_reg_node, RBQ_NODE** pipe_node) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(in_reg_node != 0, "inreg_node != 0");
  ZEP_CHECK(pipe_node != 0, "pipeline_node != 0");
  GNR_ATOM_OTERM* in_dff_observable_oterm = atom->get_output_term_by_type(in_reg_oterm_type, 0);
  GNR_ATOM_OTERM* pipeline_dff_observable_oterm = atom->get_output_term_by_type(pipe_oterm_type, 0);
  const bool is_registerd = CUT_MAC_UTIL::is_input_port_registered(atom, input_type);
  // The observable term and the register setting must agree both ways: a registered input needs
  // the term to put its node on, and an unregistered input must not have one. The pipeline stage
  // is held to the same rule below.
  ZEP_CHECK((is_registerd && (in_dff_observable_oterm != 0)) || (!is_registerd && (in_dff_observable_oterm == 0)),
                 "(is_registerd && (in_dff_observable_oterm != 0)) || (!is_registerd && (in_dff_observable_oterm == 0))");
  const bool is_pipelined = CUT_MAC_UTIL::is_pipeline_registered(atom, input_type);
  ZEP_CHECK((is_pipelined && (pipeline_dff_observable_oterm != 0)) ||
                     (!is_pipelined && (pipeline_dff_observable_oterm == 0)),
                 "(is_pipelined && (pipeline_dff_observable_oterm != 0)) || (!is_pipelined && "
                 "(pipeline_dff_observable_oterm == 0))");
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, 0);
  // An unconnected input builds nothing and leaves both output pointers as the caller set them, so
  // the caller has to initialise them.
  if (!iterm || !iterm->is_connected()) return;

  RBQ_NODE* tmp_inreg_node = nullptr;
  RBQ_NODE* tmp_pipeline_node = nullptr;
  if (is_registerd) {
    tmp_inreg_node = create_mac_register_for_oterm(in_reg_buried_type, input_type, atom, in_dff_observable_oterm);
    // Null would mean a missing input term, which the test above has already ruled out.
    ZEP_CHECK(tmp_inreg_node != 0, "tmp_inreg_node != 0");
  }
  if (is_pipelined) {
    tmp_pipeline_node = register_on_oterm(this, pipeline_dff_observable_oterm, atom, pipe_buried_type,
                                          "tmp_pipeline_node != 0");
    // The pipeline register is fed by the stage before it. With both stages the path is input,
    // input register, pipeline register; with the pipeline alone, the input term feeds it
    // directly.
    if (tmp_inreg_node)
      create_buried_to_buried_delay_edge(atom, tmp_inreg_node, tmp_pipeline_node, in_reg_buried_type, pipe_buried_type,
                                         MAC_INNER_EDGE);
    else
      create_edges_for_all_usages(atom, tmp_pipeline_node, input_type, pipe_buried_type, 0);
    // The pipeline stage has its own clock and clear settings, so those of the input register must
    // not be used here.
    create_mac_pipeline_register_clock_clear(pipe_buried_type, atom, tmp_pipeline_node, input_type);
  }
  // Each pointer is written only when its stage was built, so a caller that starts from null can
  // tell from the result which stages exist.
  if (tmp_inreg_node) *in_reg_node = tmp_inreg_node;
  if (tmp_pipeline_node) *pipe_node = tmp_pipeline_node;
}

// ======== Clock, enable and clear ========

void ZEP_RECURSIVE_VISITOR::create_register_clock_enable_clear_edges(DB_BURIED_PORT_TYPE buried_type,
                                                                     GNR_ATOM_NODE* atom, RBQ_NODE* reg_node,
                                                                     int32_t clock_index, int32_t clear_index) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(reg_node != 0, "reg_node != 0");
  const int32_t type = static_cast<int32_t>(atom->get_atom_type());
  // These two atom types take the family variants of all three edges, with the same indices. The
  // return keeps their registers from getting the general edges as well.
  if (type == 335 || type == 336) {
    create_family_clock_edge(atom, reg_node, DB_CLOCK, buried_type, clock_index);
    create_family_enable_edge(atom, reg_node, DB_CLOCK_ENABLE, buried_type, clock_index);
    create_family_clear_edge(atom, reg_node, DB_CLEAR, buried_type, clear_index);
    return;
  }
  create_register_clock_edge(atom, reg_node, DB_CLOCK, buried_type, clock_index);
  // The enable shares the clock's index; only the clear has its own. With clock_index 2 and
  // clear_index 1 the register is tied to clock 2, clock enable 2 and clear 1.
  create_edges_for_all_usages(atom, reg_node, DB_CLOCK_ENABLE, buried_type, clock_index);
  create_clear_edge_and_visit(atom, reg_node, DB_CLEAR, buried_type, clear_index);
}

namespace {

void stage_clock_clear(ZEP_RECURSIVE_VISITOR* visitor, DB_BURIED_PORT_TYPE buried_type, GNR_ATOM_NODE* atom,
                       RBQ_NODE* node, int32_t clock_enable_offset, int32_t clear_offset) {
  // The index getters of CUT_MAC_UTIL return signed values, and a negative one must not reach the
  // term lookup. Every stage that comes through here therefore needs both a clock and a clear
  // index, whereas is_mac_clear_gnd accepts a negative clear index as having no clear.
  ZEP_CHECK(clock_enable_offset >= 0, "clock_enable_offset >= 0");
  ZEP_CHECK(clear_offset >= 0, "clear_offset >= 0");
  visitor->create_register_clock_enable_clear_edges(buried_type, atom, node, clock_enable_offset, clear_offset);
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::create_mac_input_register_clock_clear(DB_BURIED_PORT_TYPE buried_type, GNR_ATOM_NODE* atom,
                                                                  RBQ_NODE* node, DB_INPUT_PORT_TYPE input_type) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(is_mac_atom(atom), s_mac_atom_text);
  // The indices belong to the input port that the register samples, so registers on different
  // inputs of one atom can run on different clocks and clears.
  stage_clock_clear(this, buried_type, atom, node, CUT_MAC_UTIL::get_input_port_clock(atom, input_type),
                    CUT_MAC_UTIL::get_input_port_clear(atom, input_type));
}

void ZEP_RECURSIVE_VISITOR::create_mac_pipeline_register_clock_clear(DB_BURIED_PORT_TYPE buried_type,
                                                                     GNR_ATOM_NODE* atom, RBQ_NODE* reg_node,
                                                                     DB_INPUT_PORT_TYPE input_type) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // Differs from the input stage only in where the indices come from: the pipeline settings of the
  // same input port.
  stage_clock_clear(this, buried_type, atom, reg_node, CUT_MAC_UTIL::get_pipeline_clock(atom, input_type),
                    CUT_MAC_UTIL::get_pipeline_clear(atom, input_type));
}

void ZEP_RECURSIVE_VISITOR::create_mac_second_adder_register_clock_clear(DB_BURIED_PORT_TYPE buried_type,
                                                                         GNR_ATOM_NODE* atom, RBQ_NODE* reg_node,
                                                                         DB_INPUT_PORT_TYPE input_type) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // The input type only selects which second adder register settings are read. No edge from that
  // input is made here.
  stage_clock_clear(this, buried_type, atom, reg_node, CUT_MAC_UTIL::get_second_adder_reg_clock(atom, input_type),
                    CUT_MAC_UTIL::get_second_adder_reg_clear(atom, input_type));
}

void ZEP_RECURSIVE_VISITOR::create_mac_output_register_clock_clear(DB_BURIED_PORT_TYPE buried_type, GNR_ATOM_NODE* atom,
                                                                   RBQ_NODE* node, DB_OUTPUT_PORT_TYPE port_type) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(is_mac_atom(atom), s_mac_atom_text);
  // The output stage is keyed by the output port type instead of an input type, so a caller must
  // pass the port whose register this is.
  stage_clock_clear(this, buried_type, atom, node, CUT_MAC_UTIL::get_output_port_clock(atom, port_type),
                    CUT_MAC_UTIL::get_output_port_clear(atom, port_type));
}

void ZEP_RECURSIVE_VISITOR::create_output_register_clock_clear_for_nodes(DB_BURIED_PORT_TYPE buried_type,
                                                                         GNR_ATOM_NODE* atom,
                                                                         const ZEP_NODE_VECTOR& nodes,
                                                                         DB_OUTPUT_PORT_TYPE port_type) {
  // Null slots and combinational nodes are passed over, so a bus vector can be handed in whether
  // or not its output is registered.
  for (RBQ_NODE* node : nodes)
    if (node && node->cast_to_reg()) create_mac_output_register_clock_clear(buried_type, atom, node, port_type);
}

// ======== Edges between stages ========

void ZEP_RECURSIVE_VISITOR::create_register_bus_input_edges(GNR_ATOM_NODE* atom, const ZEP_NODE_VECTOR& nodes,
                                                            DB_BURIED_PORT_TYPE buried_type,
                                                            DB_INPUT_PORT_TYPE data_input,
                                                            DB_INPUT_PORT_TYPE clock_input,
                                                            DB_INPUT_PORT_TYPE clear_input) {
  for (RBQ_NODE* reg_node : nodes) {
    if (!reg_node) continue;
    ZEP_CHECK(reg_node->cast_to_reg() != NULL, "reg_node->cast_to_reg() != NULL");
    // DB_MAX_INPUT_PORT_TYPE stands for an input that is not wanted. The data edge is made only
    // along with a clock edge, so a call without a clock input adds at most the clear edge.
    if (clock_input != DB_MAX_INPUT_PORT_TYPE) {
      if (data_input != DB_MAX_INPUT_PORT_TYPE) create_data_to_buried_edge(atom, reg_node, data_input, buried_type, 0);
      create_clock_to_buried_edge(atom, reg_node, clock_input, buried_type, 0);
    }
    // Independent of the clock. All the edges here use index 0, so every register of the bus hangs
    // on the same input bit.
    if (clear_input != DB_MAX_INPUT_PORT_TYPE) create_clear_edge(atom, reg_node, clear_input, buried_type, 0);
  }
}

void ZEP_RECURSIVE_VISITOR::create_buried_edges_to_register_nodes(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                  DB_BURIED_PORT_TYPE src_buried_type,
                                                                  const ZEP_NODE_VECTOR& nodes,
                                                                  DB_BURIED_PORT_TYPE dst_buried_type) {
  for (RBQ_NODE* out_node : nodes) {
    if (!out_node) continue;
    // This method takes registers only and create_buried_output_edges_to_nodes takes only other
    // nodes. Where the kind may vary from node to node, register_feeds_node picks the edge itself.
    ZEP_CHECK(out_node->cast_to_reg() != NULL, "out_node->cast_to_reg() != NULL");
    create_buried_to_buried_delay_edge(atom, src_node, out_node, src_buried_type, dst_buried_type, MAC_INNER_EDGE);
  }
}

void ZEP_RECURSIVE_VISITOR::create_buried_output_edges_to_nodes(GNR_ATOM_NODE* atom, RBQ_NODE* src_node,
                                                                DB_BURIED_PORT_TYPE src_buried_type,
                                                                const ZEP_NODE_VECTOR& nodes,
                                                                DB_OUTPUT_PORT_TYPE output_type) {
  for (RBQ_NODE* out_node : nodes) {
    if (!out_node) continue;
    // A register must be entered through its buried port, so it may not receive a buried-to-output
    // edge.
    ZEP_CHECK(out_node->cast_to_reg() == NULL, "out_node->cast_to_reg() == NULL");
    create_buried_to_output_delay_edge(atom, src_node, out_node, src_buried_type, output_type, MAC_INNER_EDGE);
  }
}

void ZEP_RECURSIVE_VISITOR::create_input_bus_edges(bool into_register, uint32_t count, RBQ_NODE* node,
                                                   DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE buried_type,
                                                   DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // Bit 0 of the output stands for the whole port in the dependency test below, since all the
  // edges go into one single node.
  const GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, 0);
  for (uint32_t j = 0; j < count; ++j) {
    const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, static_cast<int>(j));
    // An input bit that the output does not depend on gets no edge, so fewer than count bits may
    // be connected.
    if (!atom->oterm_depends_on_iterm(oterm, iterm)) continue;
    input_feeds_node(this, atom, node, into_register, input_type, buried_type, output_type, static_cast<int32_t>(j));
  }
}

void ZEP_RECURSIVE_VISITOR::create_mac_input_register_chain(bool from_register, bool into_register,
                                                            RBQ_NODE* in_reg_node, ZEP_NODE_VECTOR& nodes,
                                                            DB_INPUT_PORT_TYPE input_type,
                                                            DB_BURIED_PORT_TYPE src_buried_type,
                                                            DB_BURIED_PORT_TYPE dst_buried_type,
                                                            DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  if (from_register) ZEP_CHECK(in_reg_node != 0, "in_reg_node != 0");
  // Only bit 0 of the input is used, so one input bit, or its register, fans out to every output
  // bit that depends on it.
  const GNR_ATOM_ITERM* current_iterm = atom->get_input_term_by_type(input_type, 0);
  ZEP_CHECK(current_iterm != 0, "current_iterm != 0");
  for (size_t k = 0; k < nodes.size(); ++k) {
    const GNR_ATOM_OTERM* current_oterm = atom->get_output_term_by_type(output_type, static_cast<int>(k));
    // Checked before the null test, so every position in the vector needs an output term, even
    // where there is no node.
    ZEP_CHECK(current_oterm != 0, "current_oterm != 0");
    RBQ_NODE* node = nodes[k];
    if (!node || !atom->oterm_depends_on_iterm(current_oterm, current_iterm)) continue;
    // The two flags give the edge: from the term directly, from the register into a register
    // through dst_buried_type, or from the register to an output through output_type. in_reg_node
    // is not used in the first case and may then be null.
    if (!from_register) {
      input_feeds_node(this, atom, node, into_register, input_type, dst_buried_type, output_type, 0);
    } else if (into_register) {
      create_buried_to_buried_delay_edge(atom, in_reg_node, node, src_buried_type, dst_buried_type, MAC_INNER_EDGE);
    } else {
      create_buried_to_output_delay_edge(atom, in_reg_node, node, src_buried_type, output_type, MAC_INNER_EDGE);
    }
  }
}

void ZEP_RECURSIVE_VISITOR::create_mac_input_bus_edges(bool bit_to_bit, bool inputs_registered, bool into_register,
                                                       uint32_t width, ZEP_NODE_VECTOR& in_reg_nodes,
                                                       ZEP_NODE_VECTOR& nodes, DB_INPUT_PORT_TYPE input_type,
                                                       DB_BURIED_PORT_TYPE src_buried_type,
                                                       DB_BURIED_PORT_TYPE dst_buried_type,
                                                       DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // Input bit j feeds the node of output bit k from its register or straight from the term.
  auto feed = [&](RBQ_NODE* node, uint32_t j) {
    // Without input registers the vector in_reg_nodes is not read and may be empty.
    if (!inputs_registered) {
      input_feeds_node(this, atom, node, into_register, input_type, dst_buried_type, output_type, static_cast<int32_t>(j));
      return;
    }
    // The position in in_reg_nodes is taken as the input bit number. A position past the end
    // becomes null and stops at the check below instead of reading outside the vector.
    RBQ_NODE* input_node = j < in_reg_nodes.size() ? in_reg_nodes[j] : nullptr;
    ZEP_CHECK(input_node != 0, "input_node != 0");
    if (into_register)
      create_buried_to_buried_delay_edge(atom, input_node, node, src_buried_type, dst_buried_type, MAC_INNER_EDGE);
    else
      create_buried_to_output_delay_edge(atom, input_node, node, src_buried_type, output_type, MAC_INNER_EDGE);
  };
  const size_t input_bus_length = in_reg_nodes.size();
  for (size_t k = 0; k < nodes.size(); ++k) {
    RBQ_NODE* node = nodes[k];
    if (!node) continue;
    const GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(output_type, static_cast<int>(k));
    // Bit to bit pairs output bit k with input bit k alone and ignores width; otherwise every
    // input bit is tried for every output bit. With width 4 and 3 output nodes that is 3 pairs
    // against 12, before the dependency test drops some.
    if (bit_to_bit) {
      const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, static_cast<int>(k));
      if (!atom->oterm_depends_on_iterm(oterm, iterm)) continue;
      const size_t output_id = k;
      // States the length rule for paired buses before the register is fetched. feed only sees a
      // null node and could not tell a short vector from an empty slot.
      if (inputs_registered) ZEP_CHECK(input_bus_length > output_id, "input_bus_length > output_id");
      feed(node, static_cast<uint32_t>(k));
      continue;
    }
    for (uint32_t j = 0; j < width; ++j) {
      const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, static_cast<int>(j));
      // Input bits are tested one by one, since an output bit may depend on only some of them. In
      // a multiplier, for instance, low product bits do not depend on high operand bits.
      if (atom->oterm_depends_on_iterm(oterm, iterm)) feed(node, j);
    }
  }
}

void ZEP_RECURSIVE_VISITOR::connect_mac_input_stage(bool has_input_register, bool has_pipeline, RBQ_NODE* in_reg_node,
                                                    RBQ_NODE* pipe_node, RBQ_NODE* dst_reg_node,
                                                    RBQ_NODE* dst_comb_node, DB_INPUT_PORT_TYPE input_type,
                                                    DB_BURIED_PORT_TYPE in_reg_buried_type,
                                                    DB_BURIED_PORT_TYPE pipe_buried_type,
                                                    DB_BURIED_PORT_TYPE dst_buried_type,
                                                    DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // Without an input register the term itself is the source, and neither has_pipeline nor the two
  // stage nodes are read.
  if (!has_input_register) {
    if (dst_reg_node)
      create_edges_for_all_usages(atom, dst_reg_node, input_type, dst_buried_type, 0);
    else
      create_data_to_output_edge_and_visit(atom, dst_comb_node, input_type, output_type, 0);
    return;
  }
  ZEP_CHECK(in_reg_node != 0, "in_reg_node != 0");
  // Finds the last stage before the destination: the input register, or the pipeline register if
  // there is one. Only the edge out of that stage is made here; the one between the two stages
  // comes from create_mac_input_pipeline_registers.
  RBQ_NODE* src_node = in_reg_node;
  DB_BURIED_PORT_TYPE src_buried_type = in_reg_buried_type;
  if (has_pipeline) {
    ZEP_CHECK(pipe_node != 0, "pipeline_reg_node != 0");
    src_node = pipe_node;
    src_buried_type = pipe_buried_type;
  }
  // A register destination takes precedence. dst_comb_node is used only when dst_reg_node is null,
  // so one of the two must be given.
  if (dst_reg_node)
    create_buried_to_buried_delay_edge(atom, src_node, dst_reg_node, src_buried_type, dst_buried_type, MAC_INNER_EDGE);
  else
    create_buried_to_output_delay_edge(atom, src_node, dst_comb_node, src_buried_type, output_type, MAC_INNER_EDGE);
}

void ZEP_RECURSIVE_VISITOR::connect_mac_input_stage_for_nodes(bool has_input_register, bool has_pipeline,
                                                              bool into_register, RBQ_NODE* in_reg_node,
                                                              RBQ_NODE* pipe_node, ZEP_NODE_VECTOR& nodes,
                                                              DB_INPUT_PORT_TYPE input_type,
                                                              DB_BURIED_PORT_TYPE in_reg_buried_type,
                                                              DB_BURIED_PORT_TYPE pipe_buried_type,
                                                              DB_BURIED_PORT_TYPE dst_buried_type,
                                                              DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  // Checked ahead of the loop, so missing stage nodes are noticed even when the vector is empty or
  // holds only null slots.
  if (has_input_register) {
    ZEP_CHECK(in_reg_node != 0, "in_reg_node != 0");
    if (has_pipeline) ZEP_CHECK(pipe_node != 0, "pipeline_reg_node != 0");
  }
  for (RBQ_NODE* node : nodes) {
    if (!node) continue;
    // Each node is passed in exactly one of the two destination places, chosen by into_register
    // for the whole bus. The flag must match what the nodes are.
    connect_mac_input_stage(has_input_register, has_pipeline, in_reg_node, pipe_node, into_register ? node : nullptr,
                            into_register ? nullptr : node, input_type, in_reg_buried_type, pipe_buried_type,
                            dst_buried_type, output_type, atom);
  }
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::get_mac_output_dff_type(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                         DB_INPUT_PORT_TYPE input_type, int32_t index,
                                                         DB_OUTPUT_PORT_TYPE output_type,
                                                         DB_BURIED_PORT_TYPE buried_type) {
  // Makes the data edge and returns it, despite the name. The node decides the form: an edge to
  // the output for a combinational node, an edge into the buried port for a register.
  ZEP_CHECK(node != 0, "node != 0");
  if (node->cast_to_reg() == NULL) return create_data_to_output_edge(atom, node, input_type, output_type, index);
  ZEP_CHECK(buried_type != DB_MAX_BURIED_PORT_TYPE, s_output_dff_text);
  return create_data_to_buried_edge(atom, node, input_type, buried_type, index);
}

RBQ_EDGE* ZEP_RECURSIVE_VISITOR::check_mac_input_port_width(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE in_reg_oterm_type,
                                                       int32_t in_reg_index, DB_BURIED_PORT_TYPE in_reg_buried_type,
                                                       DB_INPUT_PORT_TYPE input_type, int32_t input_index,
                                                       RBQ_NODE* dst_node, DB_OUTPUT_PORT_TYPE dst_output_type,
                                                       DB_BURIED_PORT_TYPE dst_buried_type) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(dst_node != 0, "dst_node != 0");
  // A tied-off bit contributes no timing path, so neither an edge nor a register is made for it.
  if (is_mac_clear_gnd(atom, input_type, input_index)) return nullptr;
  // Unregistered: the edge straight into the destination (null when the destination does not
  // depend on the input bit), which callers that try output bits in turn stop at.
  if (!CUT_MAC_UTIL::is_input_port_registered(atom, input_type)) {
    return get_mac_output_dff_type(atom, dst_node, input_type, input_index, dst_output_type, dst_buried_type);
  }
  const int32_t input_port_index = input_index;
  // The width is checked only on the registered path; the direct edge above is made without this
  // test.
  ZEP_CHECK(input_port_index < CUT_MAC_UTIL::get_input_port_width(atom, input_type), s_width_text);
  // Two indices are in play: in_reg_index picks the term that carries the register, while
  // input_index is the bit used in the tie-off and width tests. find_mac_atom_node may build the
  // register with its clock and data edges.
  RBQ_NODE* in_reg_node =
      find_mac_atom_node(atom->get_output_term_by_type(in_reg_oterm_type, in_reg_index), in_reg_buried_type, input_type);
  ZEP_CHECK(in_reg_node != 0, "in_reg_node != 0");
  register_feeds_node(this, atom, in_reg_node, in_reg_buried_type, dst_node, dst_output_type, dst_buried_type);
  // Null is returned here too, although an edge was made. A null result therefore does not tell a
  // caller that nothing was connected; only a non-null one reports a direct edge.
  return nullptr;
}

void ZEP_RECURSIVE_VISITOR::create_mac_input_registers(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE in_reg_oterm_type,
                                                       DB_OUTPUT_PORT_TYPE pipe_oterm_type,
                                                       DB_BURIED_PORT_TYPE in_reg_buried_type,
                                                       DB_BURIED_PORT_TYPE pipe_buried_type,
                                                       DB_INPUT_PORT_TYPE input_type, int32_t index, RBQ_NODE* dst_node,
                                                       DB_OUTPUT_PORT_TYPE dst_output_type,
                                                       DB_BURIED_PORT_TYPE dst_buried_type) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(dst_node != 0, "dst_node != 0");
  if (is_mac_clear_gnd(atom, input_type, index)) return;
  // Without a pipeline stage the work is that of a single optional input register, and the edge
  // returned by the helper is not needed here.
  if (!CUT_MAC_UTIL::is_pipeline_registered(atom, input_type)) {
    check_mac_input_port_width(atom, in_reg_oterm_type, 0, in_reg_buried_type, input_type, index, dst_node,
                               dst_output_type, dst_buried_type);
    return;
  }
  GNR_ATOM_OTERM* pipe_oterm = atom->get_output_term_by_type(pipe_oterm_type, index);
  RBQ_NODE* pipe_node = pipe_oterm ? m_netlist->get_rbq_node_from_oterm(pipe_oterm) : nullptr;
  // The stage behind the pipeline register is built only together with that register. When the
  // node is already in place, this whole block is skipped and only the edge to the destination is
  // added below.
  if (should_build_node(pipe_node, pipe_oterm)) {
    ZEP_CHECK(pipe_oterm != 0, "pipeline_oterm != 0");
    pipe_node = register_on_oterm(this, pipe_oterm, atom, pipe_buried_type, "reg_node != 0");
    create_mac_pipeline_register_clock_clear(pipe_buried_type, atom, pipe_node, input_type);
    // The pipeline register takes its data from the input register if the input has one, otherwise
    // straight from input bit index. Exactly one of the two edges is made.
    if (CUT_MAC_UTIL::is_input_port_registered(atom, input_type)) {
      const int32_t input_port_index = index;
      ZEP_CHECK(input_port_index < CUT_MAC_UTIL::get_input_port_width(atom, input_type), s_width_text);
      RBQ_NODE* in_reg_node =
          find_mac_atom_node(atom->get_output_term_by_type(in_reg_oterm_type, index), in_reg_buried_type, input_type);
      ZEP_CHECK(in_reg_node != 0, "in_reg_node != 0");
      create_buried_to_buried_delay_edge(atom, in_reg_node, pipe_node, in_reg_buried_type, pipe_buried_type,
                                         MAC_INNER_EDGE);
    } else {
      create_data_to_buried_edge(atom, pipe_node, input_type, pipe_buried_type, index);
    }
  }
  // An unconnected pipeline term without a node has nothing to feed the destination.
  if (!pipe_node) return;
  // Outside the build block on purpose: if two destinations share pipeline bit 3 and the first
  // call built it, the second still needs its own edge from that register.
  register_feeds_node(this, atom, pipe_node, pipe_buried_type, dst_node, dst_output_type, dst_buried_type);
}

// ======== Multiplier data inputs ========

void ZEP_RECURSIVE_VISITOR::create_mac_mult_data_inputs(DB_INPUT_PORT_TYPE data_input, int32_t index, RBQ_NODE* node,
                                                        DB_OUTPUT_PORT_TYPE output_type,
                                                        DB_BURIED_PORT_TYPE buried_type) {
  GNR_ATOM_OTERM* oterm = mult_node_oterm(this, node);
  // The node must stand for a scan output or the data output of the multiplier, the outputs that
  // the data inputs can reach.
  ZEP_CHECK(oterm->is_used_as(DB_SCAN_OUT_A) || oterm->is_used_as(DB_SCAN_OUT_B) || oterm->is_used_as(DB_DATA_OUT),
                 "oterm->is_used_as(::DB_SCAN_OUT_A) || oterm->is_used_as(::DB_SCAN_OUT_B) || "
                 "oterm->is_used_as(::DB_DATA_OUT)");
  GNR_ATOM_NODE* atom = oterm->get_my_node();
  ZEP_CHECK(atom->is_mac_mult(), "gnr_node->is_mac_mult()");
  const MULT_INPUT& input = mult_input(data_input);
  // Read once for the whole port from bit 0 of the mode input, so every data bit of this port uses
  // the same source.
  const int32_t mode = is_mac_input_gnd_or_vcc(atom, input.mode);

  if (!CUT_MAC_UTIL::is_input_port_registered(atom, data_input)) {
    switch (mode) {
      case 0:
        get_mac_output_dff_type(atom, node, data_input, index, output_type, buried_type);
        break;
      case 1:
        get_mac_output_dff_type(atom, node, input.alternative, index, output_type, buried_type);
        break;
      // The mode input is driven by a signal, so either source may be active and both need a path.
      // The edge from the mode input itself is not made here, as it would repeat for every bit;
      // create_mac_mult_data_out adds it once after its loop.
      case 2:
        get_mac_output_dff_type(atom, node, data_input, index, output_type, buried_type);
        get_mac_output_dff_type(atom, node, input.alternative, index, output_type, buried_type);
        break;
      default:
        ZEP_INTERNAL_ERROR("Unknown MAC_MULT data input mode");
    }
    return;
  }

  const int32_t input_port_index = index;
  ZEP_CHECK(input_port_index < CUT_MAC_UTIL::get_input_port_width(atom, data_input),
                 "input_port_index < CUT_MAC_UTIL::get_input_port_width(gnr_node, data_input_type)");
  GNR_ATOM_OTERM* in_reg_oterm = atom->get_output_term_by_type(input.in_reg_oterm, index);
  RBQ_NODE* reg_node = in_reg_oterm ? m_netlist->get_rbq_node_from_oterm(in_reg_oterm) : nullptr;
  // The register and the edges into it are made only when needed. Many output nodes can depend on
  // the same input bit, and each of them comes through here.
  if (should_build_node(reg_node, in_reg_oterm)) {
    ZEP_CHECK(in_reg_oterm != 0, "in_reg_oterm != 0");
    reg_node = register_on_oterm(this, in_reg_oterm, atom, input.in_reg_buried, "reg_node != 0");
    create_mac_input_register_clock_clear(input.in_reg_buried, atom, reg_node, data_input);
    switch (mode) {
      case 0:
        create_data_to_buried_edge(atom, reg_node, data_input, input.in_reg_buried, index);
        break;
      case 1:
        create_data_to_buried_edge(atom, reg_node, input.alternative, input.in_reg_buried, index);
        break;
      case 2:
        create_data_to_buried_edge(atom, reg_node, data_input, input.in_reg_buried, index);
        // The choice between the two sources is made in front of this bit's register, so each
        // register gets its own edge from the mode input. That input has a single bit, hence index
        // 0 while the data uses index.
        create_data_to_buried_edge(atom, reg_node, input.mode, input.in_reg_buried, 0);
        create_data_to_buried_edge(atom, reg_node, input.alternative, input.in_reg_buried, index);
        break;
      default:
        ZEP_INTERNAL_ERROR("Unknown MAC_MULT data input mode");
    }
  }
  ZEP_CHECK(reg_node != 0, "reg_node != 0");
  // Runs for a register found as well as for one just built, so that every destination node gets
  // its edge from the input register.
  register_feeds_node(this, atom, reg_node, input.in_reg_buried, node, output_type, buried_type);
}

void ZEP_RECURSIVE_VISITOR::create_mac_mult_data_out(DB_INPUT_PORT_TYPE data_input, int32_t end_index,
                                                     int32_t start_index, RBQ_NODE* node) {
  // Covers the bits from start_index up to but not including end_index, with a negative start
  // raised to 0: start -1 and end 3 give bits 0, 1 and 2. An end at or below the start visits no
  // bit.
  GNR_ATOM_OTERM* oterm = mult_node_oterm(this, node);
  ZEP_CHECK(oterm->is_used_as(DB_DATA_OUT), "oterm->is_used_as(::DB_DATA_OUT)");
  GNR_ATOM_NODE* atom = oterm->get_my_node();
  ZEP_CHECK(atom->is_mac_mult(), "gnr_node->is_mac_mult()");
  const MULT_INPUT& input = mult_input(data_input);
  // Indices are 16-bit; the loop runs in 32 bits so that an end past 65535 cannot wrap.
  for (int32_t i = start_index < 0 ? 0 : start_index; i < end_index && i <= 0xFFFF; ++i)
    create_mac_mult_data_inputs(data_input, i, node, DB_DATA_OUT, MAC_OUTPUT_REG);
  // Adds the mode input's edge once per node. It is needed only for an unregistered input with a
  // driven mode; with an input register the mode edge ends at that register, and a tied mode has
  // no path.
  if (!CUT_MAC_UTIL::is_input_port_registered(atom, data_input) && is_mac_input_gnd_or_vcc(atom, input.mode) == 2)
    get_mac_output_dff_type(atom, node, input.mode, 0, DB_DATA_OUT, MAC_OUTPUT_REG);
}

// ======== Tie-off tests ========

bool ZEP_RECURSIVE_VISITOR::is_mac_input_gnd(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t index) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  // A missing or unconnected term gives false, so true means the input is really tied to ground.
  // is_mac_input_gnd_or_vcc instead derives a level for an unconnected term.
  return iterm && iterm->is_connected() && iterm->is_logical_gnd();
}

bool ZEP_RECURSIVE_VISITOR::is_mac_clear_gnd(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t index) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, index);
  // An input bit with a source must keep its edges, whatever the clear looks like. The rest of the
  // method deals only with bits that have no source.
  if (iterm && iterm->is_connected() && iterm->get_source()) return false;
  const int32_t clear_index = CUT_MAC_UTIL::get_input_port_clear(atom, input_type);
  // A negative index means that the port has no clear. It must not be used for the lookup and is
  // treated like a missing clear term.
  const GNR_ATOM_ITERM* clear_iterm = clear_index < 0 ? nullptr : atom->get_input_term_by_type(DB_CLEAR, clear_index);
  // With no source and no connected clear the answer is true, even if the bit is not tied to
  // ground. check_mac_input_port_width and create_mac_input_registers then make nothing for the
  // bit.
  if (!clear_iterm || !clear_iterm->is_connected()) return true;
  // A connected clear can still act on the register, so an unconnected input bit is not reported
  // as tied off and its stage is built.
  if (!iterm || !iterm->is_connected()) return false;
  return iterm->is_logical_gnd();
}

int32_t ZEP_RECURSIVE_VISITOR::is_mac_input_gnd_or_vcc(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  const GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_type, 0);
  // The result is 0 for ground, 1 for supply and 2 for a real signal. Callers switch on these
  // three values, so a new one would end in their internal error branch.
  if (iterm && iterm->is_connected()) {
    if (iterm->is_logical_gnd()) return 0;
    if (iterm->is_logical_vcc()) return 1;
    return 2;
  }
  // An unconnected input has no signal, so the result is never 2. It counts as 1 when its polarity
  // equals the port's default and as 0 otherwise.
  return atom->get_input_polarity(input_type) == atom->get_input_default(input_type) ? 1 : 0;
}
