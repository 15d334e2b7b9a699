// The BDL family's visitor: the class with its maker, the logic cell (its input edges are built
// on a later visit of a node made without fanin), the IO, DDIO and Brimot IO pins through one
// body, the JTAG/ELA forwarder, the untimed atom, and the hand-over every handler ends with.
#include "zep_bdl_visitor.h"

#include <cstdarg>
#include <cstdio>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom/gnr_atom_family.h"
#include "db_gnr_atom_bdl/gnr_atom_bdl.h"
#include "db_mzo/mzo_names.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_bdl_visitor_ports.h"
#include "zep_check.h"
#include "zep_family_factory.h"

using namespace zep_bdl;

// Formats in two passes: the first `vsnprintf` writes nothing and answers the length, the second
// fills a buffer of that size. The first pass uses up the argument list it is given, so it runs on
// a copy and `args` stays fresh for the second. For "%d" with 42 the length is 2, the buffer 3 and
// the returned text 2 characters.
std::string zep_bdl::format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // The extra character makes room for the terminator that `vsnprintf` writes, and the final
  // resize takes it off again. A negative length, which reports a formatting error, counts as 0
  // and so gives an empty string.
  std::string text(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  text.resize(text.size() - 1);
  return text;
}

ZEP_BDL_VISITOR::~ZEP_BDL_VISITOR() = default;

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_bdl_visitor(ZEP_CALL_ARGS* args) { return zep_make_visitor<ZEP_BDL_VISITOR>(args); }

// Settles the edge that waits for a driver: it is wired from the node of `oterm`, or deleted when
// that term has no node. The caller must not use the edge afterwards, since it may be gone.
// Without a waiting edge nothing happens.
void ZEP_BDL_VISITOR::hand_over_or_drop(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm, RBQ_EDGE* waiting_edge) {
  if (waiting_edge == nullptr) return;
  if (RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(oterm)) {
    wire_edge_from_source(waiting_edge, node);
    return;
  }
  // The message reads the edge's id, so it has to come before the deletion.
  zep_debug("Dropping the interconnect edge %u: output %s[%d] of atom %d has no timing node",
            static_cast<unsigned>(waiting_edge->get_id()), atom->get_oport_type_name(oterm->get_any_usage_as()),
            static_cast<int>(oterm->get_index()), static_cast<int>(atom->get_id()));
  m_netlist->delete_edge(waiting_edge);
}

void ZEP_BDL_VISITOR::visit_bdl_jtag_ela(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  build_jtag_ela_atom(atom, original_oterm, original_visitor_wex_edge);
}

// The atom is not timed: it gets nothing, and an edge that waits for one of its outputs goes.
void ZEP_BDL_VISITOR::visit_bdl_untimed(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  hand_over_or_drop(atom, original_oterm, original_visitor_wex_edge);
}

// =============================================================================================
// Logic cell

namespace {

constexpr DB_BURIED_PORT_TYPE BUR_LCELL_REG = bur(28);
constexpr int BIT_PACKED_REGISTER = 3;  // the register is packed with the LUT
// This is also the second entry of REG_CONTROL_INPUTS. It is treated as a register input like its
// neighbours there, and when it is tied to VCC the cell leaves out the register's edge to itself.
constexpr DB_INPUT_PORT_TYPE IN_REG_TIED = in(31);

// Inputs of the LUT in the order their edges are made (after the four data inputs), and the
// register's own inputs.
constexpr DB_INPUT_PORT_TYPE LUT_DATA_INPUTS[] = {DB_DATA_A, DB_DATA_B, DB_DATA_C, DB_DATA_D};
// The register path makes its data edges from D down to A, the combinational path from A up to D.
// As the edge builders also visit the input terms, the order decides which upstream logic is
// reached first.
constexpr DB_INPUT_PORT_TYPE LUT_DATA_INPUTS_REVERSED[] = {DB_DATA_D, DB_DATA_C, DB_DATA_B, DB_DATA_A};
constexpr DB_INPUT_PORT_TYPE LUT_OTHER_INPUTS[] = {in(4), in(2), in(105), in(106), in(167)};
constexpr DB_INPUT_PORT_TYPE REG_CONTROL_INPUTS[] = {in(8), in(31), in(30), in(29)};
constexpr DB_INPUT_PORT_TYPE IN_REG_168 = in(168);

// The instance-name flags of a virtual pin's preferred output term.
constexpr uint32_t INAME_IN_VIRTUAL_PIN = 4;
constexpr uint32_t INAME_OUT_VIRTUAL_PIN = 8;

// A register files its synchronous and clock edges in groups of their own, so an empty plain fanin
// group does not yet mean that it has no inputs. Other nodes have just the plain group to look at.
bool has_any_fanin(const RBQ_NODE* node) {
  if (node->fanin_edges_size() != 0) return true;
  if (!node->is_reg_or_latch()) return false;
  return node->get_synch_edges()->size() != 0 || node->get_clock_edges()->size() != 0;
}

// Whether `dst` has a fanin edge from `src`: in its synchronous group when it is a register, else
// in its fanin group (where a register-to-output edge of the cell is filed).
bool has_fanin_edge_from(const RBQ_NETLIST* netlist, const RBQ_NODE* dst, const RBQ_NODE* src) {
  const RBQ_FANIN_EDGE_GROUP& group = dst->is_reg_or_latch() ? *dst->get_synch_edges() : dst->get_fanin_edges();
  for (uint32_t id : group) {
    // An id may have no edge behind it in the netlist; such an entry is passed over.
    const RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    if (edge && edge->get_src_node_id() == src->get_id()) return true;
  }
  return false;
}

// A combinational node whose only fanin is the register-to-output edge from the cell's own
// register still counts as a node without fanin.
bool only_fanin_is_own_register(const RBQ_NETLIST* netlist, GNR_ATOM_NODE* atom, const RBQ_NODE* node) {
  // The count must be exactly one before `begin_fanin` is dereferenced below. The surviving edge
  // then has to start at the node of the cell's own DB_REG_OUT and be of type EDGE_INSIDE; an
  // ordinary interconnect edge does not qualify.
  if (node->is_reg_or_latch() || node->is_io_port() || node->fanin_edges_size() != 1) return false;
  GNR_ATOM_OTERM* reg_oterm = oterm_of(atom, DB_REG_OUT);
  const RBQ_NODE* reg_node = reg_oterm ? netlist->get_rbq_node_from_oterm(reg_oterm) : nullptr;
  const RBQ_EDGE* edge = netlist->get_edge_by_id(*node->begin_fanin());
  return reg_node != nullptr && edge != nullptr && edge->get_src_node_id() == reg_node->get_id() &&
         edge->get_edge_type() == EDGE_INSIDE;
}

// The LUT feedback: an input term of the cell fed by its own unregistered combinational output
// while its registered output is used, on which both outputs depend.
bool find_lcell_feedback_iterm(GNR_ATOM_NODE* atom, GNR_ATOM_ITERM** feedback_iterm) {
  ZEP_CHECK(feedback_iterm != 0, "feedback_iterm != 0");
  GNR_ATOM_OTERM* comb_oterm = oterm_of(atom, DB_COMB_OUT);
  GNR_ATOM_OTERM* reg_oterm = oterm_of(atom, DB_REG_OUT);
  // Both outputs must drive something, the combinational one unregistered and the other
  // registered. If either condition fails, the cell is built from its separate LUT inputs instead.
  if (comb_oterm == nullptr || comb_oterm->is_registered() || !comb_oterm->has_fanout()) return false;
  if (reg_oterm == nullptr || !reg_oterm->is_registered() || !reg_oterm->has_fanout()) return false;
  for (GNR_ATOM_ITERM* fanout : comb_oterm->get_fanouts()) {
    // Fanouts in other atoms are ordinary loads. Just a term of this same cell can close the loop,
    // and the first one that both outputs depend on is taken.
    if (fanout->get_my_node() != atom) continue;
    if (atom->oterm_depends_on_iterm(comb_oterm, fanout) && atom->oterm_depends_on_iterm(reg_oterm, fanout)) {
      *feedback_iterm = fanout;
      return true;
    }
  }
  // The caller's pointer is left untouched here, so it has to be initialised before the call.
  return false;
}

// The feedback edge's delay: the cell's path from data A into the register less its path from
// data A to the combinational output, which the feedback's interconnect already passes through.
void write_feedback_delay(GNR_ATOM_NODE* atom, RBQ_EDGE* edge) {
  // Two scratch delays that belong to no edge: they hold the two cell paths until the difference
  // is taken, and both must be destroyed before returning.
  RBQ_DELAY* to_register = RBQ_DELAY::create_delay(nullptr, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
  RBQ_DELAY* to_output = RBQ_DELAY::create_delay(nullptr, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
  to_register->set_delay_with_unateness(DB_DATA_A, BUR_LCELL_REG, atom);
  to_output->set_delay_with_unateness(DB_DATA_A, DB_COMB_OUT, atom);
  static constexpr int32_t corners_and_edges[4][2] = {
      {RBQ_MAX, RBQ_TO_RISE}, {RBQ_MIN, RBQ_TO_RISE}, {RBQ_MAX, RBQ_TO_FALL}, {RBQ_MIN, RBQ_TO_FALL}};
  RBQ_DELAY* delay = edge->get_delay();
  {
    RBQ_DELAY_LOCK lock(delay);
    for (const auto& ce : corners_and_edges) {
      // Each of the four combinations of max or min with rise or fall is subtracted on its own.
      // For example, with 500 into the register and 300 to the combinational output, a plain
      // difference leaves 200 for the feedback edge, so that the 300 is not counted twice along
      // the loop.
      const int32_t value = delay_difference(to_register->get_delay(RBQ_CELL, ce[0], ce[1]),
                                             to_output->get_delay(RBQ_CELL, ce[0], ce[1]));
      delay->set_delay(RBQ_CELL, value, ce[0], ce[1]);
    }
  }
  RBQ_DELAY::destroy_delay(to_register);
  RBQ_DELAY::destroy_delay(to_output);
}

}  // namespace

// Gives a register node its input edges, or refreshes them in an update. It serves the visit of a
// registered output, and also the visit of a packed cell's combinational output when the register
// output is unconnected. The LUT part has two forms, one feedback edge or an edge set per LUT
// input; the register's own inputs follow in both.
void ZEP_BDL_VISITOR::build_lcell_register_inputs(GNR_ATOM_NODE* atom, RBQ_NODE* reg_node, bool use_constant_lut_delay) {
  ZEP_CHECK(atom != 0, "gnr_node != 0");
  ZEP_CHECK(reg_node != 0, "new_node != 0");

  GNR_ATOM_ITERM* feedback_iterm = nullptr;
  if (find_lcell_feedback_iterm(atom, &feedback_iterm)) {
    ZEP_CHECK(feedback_iterm != 0, "feedback_iterm != 0");
    RBQ_EDGE* edge = nullptr;
    // An update makes no edges: it looks up the one made earlier for the same input term and
    // rewrites its delay. If none is found, there is nothing to refresh.
    if (!update_rbq_only()) {
      edge = create_edge(EDGE_DATA);
      wire_edge_to_destination(edge, reg_node, ZEP_FANIN_SYNCH);
    } else {
      edge = find_fanin_edge_for_iterm(reg_node, feedback_iterm, EDGE_DATA);
    }
    if (edge != nullptr) {
      write_feedback_delay(atom, edge);
      // The edge is wired to the register and has its delay before the term is visited. The term
      // is driven by this cell's combinational output, so the visit can lead back into this same
      // cell. In an update the upstream side is not walked again.
      if (!update_rbq_only()) visit_iterm(feedback_iterm, edge, true);
    }
  } else {
    // Without feedback, each data input gets its own edges into the register, with the LUT's delay
    // included in the arc to BUR_LCELL_REG. The constant LUT delay is an addition to that and
    // depends on the configuration.
    for (DB_INPUT_PORT_TYPE input : LUT_DATA_INPUTS_REVERSED) {
      RBQ_EDGE* edge = create_edges_for_all_usages(atom, reg_node, input, BUR_LCELL_REG, 0);
      if (use_constant_lut_delay) add_tdc_lut_to_dff_delay(atom, edge, input, BUR_LCELL_REG);
    }
    for (DB_INPUT_PORT_TYPE input : LUT_OTHER_INPUTS) create_edges_for_all_usages(atom, reg_node, input, BUR_LCELL_REG, 0);
  }

  // These inputs bypass the LUT, so they are needed whichever branch was taken above. Preset,
  // clock and clear go through builders of their own, because they are not data arcs.
  for (DB_INPUT_PORT_TYPE input : REG_CONTROL_INPUTS) create_edges_for_all_usages(atom, reg_node, input, BUR_LCELL_REG, 0);
  create_preset_edge_and_visit(atom, reg_node, DB_ASYNCH_DATA, BUR_LCELL_REG);
  create_preset_edge_and_visit(atom, reg_node, DB_ASYNCH_LOAD, BUR_LCELL_REG);
  create_register_clock_edge(atom, reg_node, DB_CLOCK, BUR_LCELL_REG, 0);
  create_clear_edge_and_visit(atom, reg_node, DB_CLEAR, BUR_LCELL_REG, 0);
  create_edges_for_all_usages(atom, reg_node, IN_REG_168, BUR_LCELL_REG, 0);
}

// Builds a logic cell in stages. The first visit of an output makes its node, wires the waiting
// edge and returns; the next visit finds the node without fanin and builds its inputs; later
// visits just wire their edge. An update does not stop between the stages, and runs through node
// and inputs in one call. In a packed cell, the visits of the two outputs also share the work of
// making the register-to-output edge.
void ZEP_BDL_VISITOR::visit_bdl_lcell(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                      RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM, "oterm != 0"}, {ZEP_GIVEN_NETLIST, "m_netlist != NULL"}, {ZEP_GIVEN_ATOM, "gnr_node != 0"}},
      ZEP_BUILT_IF_NODE};
  check_visit_entry(atom, original_oterm, s_opening);
  // Being static, the setting is read at the first visit and kept; a later change of the
  // configuration has no effect here.
  static const bool s_use_constant_lut_delay = cfg_is_on("wex_use_constant_lut_delay_for_tdc", false);

  GNR_ATOM_ITERM* tied_iterm = iterm_of(atom, IN_REG_TIED);
  const bool reg_tied_to_vcc = tied_iterm != nullptr && tied_iterm->is_connected() && tied_iterm->is_logical_vcc();
  const DB_OUTPUT_PORT_TYPE usage = original_oterm->get_any_usage_as();
  const bool registered = original_oterm->is_registered();
  const bool packed = atom->test_bit(BIT_PACKED_REGISTER);

  // Both outputs registered: they share one register node, bound to the output built first.
  GNR_ATOM_OTERM* node_oterm = original_oterm;
  RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(original_oterm);
  // Example: DB_REG_OUT was built first and DB_COMB_OUT, also registered, is visited now. It has
  // no node of its own, so the sibling's is taken. `node_oterm` moves along with it, so that the
  // get-or-create call below asks for the term the node is bound to and not for a second register.
  if (new_node == nullptr && registered && (usage == DB_COMB_OUT || usage == DB_REG_OUT)) {
    GNR_ATOM_OTERM* sibling = oterm_of(atom, usage == DB_COMB_OUT ? DB_REG_OUT : DB_COMB_OUT);
    if (sibling != nullptr && sibling->is_registered()) {
      if (RBQ_NODE* shared = m_netlist->get_rbq_node_from_oterm(sibling)) {
        new_node = shared;
        node_oterm = sibling;
      }
    }
  }

  // A node that exists builds its input edges only while it has no fanin of its own.
  bool fresh = false;
  if (new_node != nullptr) {
    // The register's visit may already have filed its edge into the combinational node before the
    // LUT inputs were built. Counting that edge as fanin would end this visit at the return below,
    // and the LUT inputs would be missing for good.
    fresh = !has_any_fanin(new_node) ||
            (packed && usage == DB_COMB_OUT && only_fanin_is_own_register(m_netlist, atom, new_node));
    if (!fresh && !update_rbq_only()) {
      wire_edge_from_source(original_visitor_wex_edge, new_node);
      return;
    }
  }

  if (should_build_node(new_node, nullptr)) {
    if (registered) {
      new_node = get_or_create_reg_node_for_oterm(node_oterm, nullptr);
      set_register_micro_delays(BUR_LCELL_REG, new_node, atom, false);
      // The register's delay to its output is put on the edges that leave the node, whereas the
      // micro delays are set on the node itself.
      set_cell_delay_on_fanout_edges(new_node, BUR_LCELL_REG, usage, atom, -1);
    } else {
      new_node = get_or_create_comb_node_for_oterm(original_oterm);
    }
    if (atom->test_bit(GNR_ATOM_BITS_VIRTUAL_PIN)) {
      GNR_ATOM_OTERM* preferred = atom->get_preferred_oterm();
      MZO_INSTANCE_NAME* iname = preferred ? preferred->get_instance_name() : nullptr;
      // The input flag is tested first, so a name that carries both flags makes an input pin. With
      // neither flag, or no name, the node stays unmarked and a debug message is written.
      if (iname != nullptr && iname->check_flag(INAME_IN_VIRTUAL_PIN)) {
        new_node->set_flag(FLAG_INPUT_PIN);
      } else if (iname != nullptr && iname->check_flag(INAME_OUT_VIRTUAL_PIN)) {
        new_node->set_flag(FLAG_OUTPUT_PIN);
      } else {
        zep_debug("Found a virtual pin without input/output flags on the preferred iname!!!");
      }
    }
    if (!update_rbq_only()) fresh = false;
  }

  ZEP_CHECK(new_node != 0, "new_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, new_node);
  // A node made now gets its input edges at the next visit of the term, which finds it without
  // fanin.
  if (!fresh && !update_rbq_only()) return;

  if (registered) {
    build_lcell_register_inputs(atom, new_node, s_use_constant_lut_delay);
    // Only a packed cell visited through DB_REG_OUT goes on to the register's edge to itself and
    // its edge into the combinational output.
    if (!packed || usage != DB_REG_OUT) return;
    if (!reg_tied_to_vcc)
      create_buried_to_buried_delay_edge(atom, new_node, new_node, BUR_LCELL_REG, BUR_LCELL_REG, EDGE_INSIDE);
    GNR_ATOM_OTERM* comb_oterm = oterm_of(atom, DB_COMB_OUT);
    RBQ_NODE* comb_node = comb_oterm ? m_netlist->get_rbq_node_from_oterm(comb_oterm) : nullptr;
    // The combinational output may not have been visited yet. Its own visit then makes the edge,
    // at the end of this method.
    if (comb_node == nullptr) return;
    // Either output's visit can make this edge, so the existing one is looked for first to avoid a
    // duplicate. An update goes on regardless, to refresh the delay.
    if (has_fanin_edge_from(m_netlist, comb_node, new_node) && !update_rbq_only()) return;
    create_buried_to_output_delay_edge(atom, new_node, comb_node, BUR_LCELL_REG, DB_COMB_OUT, EDGE_INSIDE);
    return;
  }

  // An unregistered output has no register in the way: its input edges end at the output's node
  // and carry the arc from the input to `usage`.
  for (DB_INPUT_PORT_TYPE input : LUT_DATA_INPUTS) {
    RBQ_EDGE* edge = create_data_to_output_edge_and_visit(atom, new_node, input, usage, 0);
    if (s_use_constant_lut_delay) add_tdc_lut_to_output_delay(atom, edge, input, usage);
  }
  for (DB_INPUT_PORT_TYPE input : LUT_OTHER_INPUTS) create_data_to_output_edge_and_visit(atom, new_node, input, usage, 0);

  if (!packed || usage != DB_COMB_OUT) return;
  GNR_ATOM_OTERM* related_oterm = oterm_of(atom, DB_REG_OUT);
  // Without a registered second output there is no register whose path into this output could be
  // added.
  if (related_oterm == nullptr || !related_oterm->is_registered()) return;
  RBQ_NODE* reg_node = m_netlist->get_rbq_node_from_oterm(related_oterm);
  if (should_build_node(reg_node, nullptr)) {
    // A connected register output is visited by itself and makes this edge then.
    if (zep_is_connected(related_oterm)) return;
    ZEP_CHECK(m_netlist->get_rbq_node_from_oterm(related_oterm) == 0 || update_rbq_only(),
              "m_netlist->get_rbq_node_from_oterm(related_oterm) == 0 || update_rbq_only()");
    // An unconnected register output has no interconnect through which a visit would come, so its
    // register is built here in full: node, delays, input edges and, unless input 31 is tied to
    // VCC, the edge to itself. Here the inputs are not put off to a later visit.
    reg_node = get_or_create_reg_node_for_oterm(related_oterm, nullptr);
    set_register_micro_delays(BUR_LCELL_REG, reg_node, atom, false);
    set_cell_delay_on_fanout_edges(reg_node, BUR_LCELL_REG, DB_REG_OUT, atom, -1);
    build_lcell_register_inputs(atom, reg_node, s_use_constant_lut_delay);
    if (!reg_tied_to_vcc)
      create_buried_to_buried_delay_edge(atom, reg_node, reg_node, BUR_LCELL_REG, BUR_LCELL_REG, EDGE_INSIDE);
  } else if (has_fanin_edge_from(m_netlist, new_node, reg_node)) {
    return;
  }
  // Reached with a register node that was either just built or already there without an edge into
  // this output. Together with the test in the registered branch, this keeps the edge single
  // whichever output comes first.
  create_buried_to_output_delay_edge(atom, reg_node, new_node, BUR_LCELL_REG, DB_COMB_OUT, EDGE_INSIDE);
}

// =============================================================================================
// IO, DDIO and Brimot IO pins

namespace {

constexpr DB_OUTPUT_PORT_TYPE OUT_PAD = out(7);
constexpr DB_OUTPUT_PORT_TYPE OUT_DDIO = out(40);
constexpr DB_OUTPUT_PORT_TYPE OUT_255 = out(255);
constexpr DB_OUTPUT_PORT_TYPE OUT_DQS_UNDELAYED = out(256);

constexpr DB_INPUT_PORT_TYPE IN_DATA = in(19);
constexpr DB_INPUT_PORT_TYPE IN_OE = in(21);
constexpr DB_INPUT_PORT_TYPE IN_PAD = in(23);
constexpr DB_INPUT_PORT_TYPE IN_DATA1 = in(64);
constexpr DB_INPUT_PORT_TYPE IN_OUT_ENABLE = in(67);
// The edge that starts at this input takes its delay from the arc of IN_OUT_ENABLE; see
// `add_input_delay_edge`.
constexpr DB_INPUT_PORT_TYPE IN_OE_ENABLE = in(68);
constexpr DB_INPUT_PORT_TYPE IN_IN_ENABLE = in(70);
constexpr DB_INPUT_PORT_TYPE IN_SYNCH_CLEAR = in(72);

constexpr DB_BURIED_PORT_TYPE BUR_IN_REG = bur(18);
constexpr DB_BURIED_PORT_TYPE BUR_DDIO_IN1_REG = bur(19);
constexpr DB_BURIED_PORT_TYPE BUR_DDIO_IN_REG = bur(20);
constexpr DB_BURIED_PORT_TYPE BUR_OUT_REG = bur(22);
constexpr DB_BURIED_PORT_TYPE BUR_DDIO_OUT_REG = bur(23);
constexpr DB_BURIED_PORT_TYPE BUR_OE_REG = bur(25);
constexpr DB_BURIED_PORT_TYPE BUR_OE1_REG = bur(26);

// Indexes of the observable term (43, index) of each register.
constexpr int OBS_IN_REG = 17;
// Index of the term that must exist exactly when the output register is in use; `build_bdl_io`
// checks this. The same rule holds for 17 with the input register and 24 with the output-enable
// register.
constexpr int OBS_OUT_REG = 21;
// Looked up only for a DDIO pin that drives the pad, as its second output register.
constexpr int OBS_OUT1_REG = 23;
constexpr int OBS_OE_REG = 24;

// These three mode bits are read for the DDIO kind alone. A DDIO pin must have at least one of
// them set.
constexpr int BIT_DDIO_INPUT = 24;
constexpr int BIT_DDIO_OUTPUT = 25;
constexpr int BIT_DDIO_BIDIR = 26;

bool same_iname(const GNR_ATOM_OTERM* a, const GNR_ATOM_OTERM* b) {
  // Names are compared by identity, not by their text. A missing term matches nothing, not even
  // another missing term.
  return a != nullptr && b != nullptr && a->get_instance_name() == b->get_instance_name();
}

}  // namespace

// The three pin handlers differ just in the kind they pass on. It decides whether the DDIO
// registers are built, when the waiting edge is wired, and under which condition an extra
// output-enable register is made; the Brimot kind gets neither that register nor the DDIO ones.
void ZEP_BDL_VISITOR::visit_bdl_io(GNR_ATOM_BDL_IO* atom, GNR_ATOM_OTERM* original_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge) {
  build_bdl_io(atom, original_oterm, original_visitor_wex_edge, BDL_IO);
}

void ZEP_BDL_VISITOR::visit_bdl_ddio_io(GNR_ATOM_BDL_IO* atom, GNR_ATOM_OTERM* original_oterm,
                                        RBQ_EDGE* original_visitor_wex_edge) {
  build_bdl_io(atom, original_oterm, original_visitor_wex_edge, BDL_DDIO_IO);
}

void ZEP_BDL_VISITOR::visit_brimot_io(GNR_ATOM_BRIMOT_IO* atom, GNR_ATOM_OTERM* original_oterm,
                                      RBQ_EDGE* original_visitor_wex_edge) {
  build_bdl_io(atom, original_oterm, original_visitor_wex_edge, BRIMOT_IO);
}

// One visit through a used output builds the whole pin, so a later visit through another output
// normally just hands its edge over. The order matters: consistency checks, hand-over, the nodes
// bound to the outputs, then the edges. Making the edges visits upstream logic, which can lead
// back to this pin, and the output nodes must exist by then.
void ZEP_BDL_VISITOR::build_bdl_io(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* visitor_oterm,
                                   RBQ_EDGE* original_visitor_wex_edge, IO_KIND kind) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_TERM, "visitor_oterm != 0"}, {ZEP_GIVEN_ATOM, "gnr_node != 0"}}, ZEP_BUILT_UNLESS_SHOULD_BUILD};
  check_visit_entry(gnr_node, visitor_oterm, s_opening);
  // The BDL and Brimot IO classes answer their register modes alike.
  GNR_ATOM_IO_NODE* atom = static_cast<GNR_ATOM_IO_NODE*>(gnr_node);
  const bool ddio = kind == BDL_DDIO_IO;

  GNR_ATOM_OTERM* out_reg_oterm = oterm_of(atom, DB_OBSERVABLE_OUT, OBS_OUT_REG);
  GNR_ATOM_OTERM* in_reg_oterm = oterm_of(atom, DB_OBSERVABLE_OUT, OBS_IN_REG);
  GNR_ATOM_OTERM* oe_reg_oterm = oterm_of(atom, DB_OBSERVABLE_OUT, OBS_OE_REG);
  GNR_ATOM_OTERM* data0_oterm = oterm_of(atom, DB_COMB_OUT);
  GNR_ATOM_OTERM* data1_oterm = oterm_of(atom, DB_REG_OUT);
  GNR_ATOM_OTERM* pad_oterm = oterm_of(atom, OUT_PAD);
  GNR_ATOM_OTERM* ddio_oterm = oterm_of(atom, OUT_DDIO);
  GNR_ATOM_OTERM* oterm_255 = oterm_of(atom, OUT_255);
  GNR_ATOM_OTERM* dqsundelayed_oterm = oterm_of(atom, OUT_DQS_UNDELAYED);
  const bool data0_used = has_fanout(data0_oterm);
  const bool data1_used = has_fanout(data1_oterm);
  const bool data0_registered = data0_oterm != nullptr && data0_oterm->is_registered();
  const bool data1_registered = data1_oterm != nullptr && data1_oterm->is_registered();
  const bool input_pin = atom->test_bit(GNR_ATOM_BITS_INPUT_PIN);
  const bool output_pin = atom->test_bit(GNR_ATOM_BITS_OUTPUT_PIN);
  const bool bidir_pin = atom->test_bit(GNR_ATOM_BITS_BIDIR_PIN);

  const bool out_reg_used = atom->output_register_mode() == GNR_IO_REGISTER_MODE_USED;
  const bool in_reg_used = atom->input_register_mode() == GNR_IO_REGISTER_MODE_USED;
  const bool oe_reg_used = atom->oe_register_mode() == GNR_IO_REGISTER_MODE_USED;
  // Mode and term must agree: a used output register has its observable term, an unused one has
  // none. The code below chooses by the mode and then passes the term on without testing it for
  // null. Both branches test the same condition and differ in the message.
  if (ddio) {
    ZEP_CHECK((out_reg_used && (out_reg_oterm != 0)) || (!out_reg_used && (out_reg_oterm == 0)),
              "(out_reg_used && (out0_reg_oterm != 0)) || (!out_reg_used && (out0_reg_oterm == 0))");
  } else {
    ZEP_CHECK((out_reg_used && (out_reg_oterm != 0)) || (!out_reg_used && (out_reg_oterm == 0)),
              "(out_reg_used && (out_reg_oterm != 0)) || (!out_reg_used && (out_reg_oterm == 0))");
  }
  ZEP_CHECK((in_reg_used && (in_reg_oterm != 0)) || (!in_reg_used && (in_reg_oterm == 0)),
            "(in_reg_used && (in_reg_oterm != 0)) || (!in_reg_used && (in_reg_oterm == 0))");
  ZEP_CHECK((oe_reg_used && (oe_reg_oterm != 0)) || (!oe_reg_used && (oe_reg_oterm == 0)),
            "(oe_reg_used && (oe_reg_oterm != 0)) || (!oe_reg_used && (oe_reg_oterm == 0))");

  // The DDIO pin's own terms and modes.
  const bool ddio_input = ddio && atom->test_bit(BIT_DDIO_INPUT);
  const bool ddio_output = ddio && atom->test_bit(BIT_DDIO_OUTPUT);
  const bool ddio_bidir = ddio && atom->test_bit(BIT_DDIO_BIDIR);
  const bool ddio_used = ddio && has_fanout(ddio_oterm);
  const bool ddio_registered = ddio_oterm != nullptr && ddio_oterm->is_registered();
  const bool dqs_used = ddio && zep_is_connected(dqsundelayed_oterm);
  if (ddio) {
    ZEP_CHECK(dqsundelayed_oterm == NULL || !dqsundelayed_oterm->is_registered(),
              "dqsundelayed_oterm == NULL || !dqsundelayed_oterm->is_registered()");
    ZEP_CHECK(ddio_input || ddio_output || ddio_bidir, "ddio_input || ddio_output || ddio_bidir");
  }
  ZEP_CHECK(m_netlist != NULL, "m_netlist != NULL");
  // This stands after the checks, so they run on each visit, and before the node lookups, so a
  // built pin is not built again.
  if (hand_over_if_built(visitor_oterm, original_visitor_wex_edge, s_opening.built)) return;

  // Outputs that are not used build nothing; an edge that leads into one cannot be.
  bool unused = (visitor_oterm == data0_oterm && !data0_used) || (visitor_oterm == data1_oterm && !data1_used);
  // A plain IO makes no nodes for these three outputs. The visit has to end here, as the node
  // lookup further down would find nothing.
  if (kind == BDL_IO)
    unused = unused || visitor_oterm == ddio_oterm || visitor_oterm == oterm_255 || visitor_oterm == dqsundelayed_oterm;
  if (ddio) unused = unused || (visitor_oterm == ddio_oterm && !ddio_used) || (visitor_oterm == dqsundelayed_oterm && !dqs_used);
  if (unused) {
    ZEP_CHECK(original_visitor_wex_edge == 0, "original_visitor_wex_edge == 0");
    return;
  }

  RBQ_NODE* pin_node = nullptr;
  if (ddio) {
    pin_node = pad_oterm ? get_or_create_io_node(pad_oterm) : nullptr;
    ZEP_CHECK(pin_node != 0, "pin_node != 0");
  } else {
    ZEP_CHECK(pad_oterm != 0, "pad_oterm != 0");
    pin_node = get_or_create_io_node(pad_oterm);
  }
  set_node_rate(atom, pin_node, input_pin, output_pin, bidir_pin);

  // The nodes of the used outputs; an output named like the pad, or registered, gets a name of
  // its own.
  RBQ_NODE* dqs_node = nullptr;
  if (dqs_used) {
    dqs_node = get_or_create_comb_node_for_oterm(dqsundelayed_oterm);
    if (same_iname(dqsundelayed_oterm, pad_oterm))
      dqs_node->create_synthesized_name(dqsundelayed_oterm->get_instance_name(), "dqsundelayed", false, true);
  }
  RBQ_NODE* data0_node = nullptr;
  if (data0_used) {
    data0_node = get_or_create_comb_node_for_oterm(data0_oterm);
    if (same_iname(data0_oterm, pad_oterm) || data0_registered)
      data0_node->create_synthesized_name(data0_oterm->get_instance_name(), "out0", false, true);
  }
  RBQ_NODE* data1_node = nullptr;
  if (data1_used) {
    data1_node = get_or_create_comb_node_for_oterm(data1_oterm);
    if (same_iname(data1_oterm, pad_oterm) || data1_registered)
      data1_node->create_synthesized_name(data1_oterm->get_instance_name(), "out1", false, true);
  }
  RBQ_NODE* ddio_reg_node = nullptr;
  // The same condition guards the block near the end that gives this register its delays and
  // inputs, so the node is either made and completed or not made at all.
  if ((ddio_input || ddio_bidir) && ddio_used) {
    ddio_reg_node = get_or_create_reg_node_for_oterm(ddio_oterm, nullptr);
    ZEP_CHECK(ddio_reg_node != 0, "ddio_reg_node != 0");
    if (same_iname(ddio_oterm, pad_oterm))
      ddio_reg_node->create_synthesized_name(ddio_oterm->get_instance_name(), "ddio_out", false, false);
  }

  // The plain and Brimot pins wire the waiting edge before the edge builders run. The DDIO pin
  // does it as its last step, so the edge is wired once for either kind.
  if (!ddio) {
    RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(visitor_oterm);
    ZEP_CHECK(new_node != 0, "new_node != 0");
    wire_edge_from_source(original_visitor_wex_edge, new_node);
  }

  // The output side: the output and output-enable registers, or the plain paths to the pad.
  if (!input_pin) {
    if (output_pin) {
      pin_node->set_flag(FLAG_OUTPUT_PIN);
    } else if (bidir_pin) {
      pin_node->set_flag(FLAG_BIDIR_PIN);
    } else {
      ZEP_INTERNAL_ERROR("Unsupported IO");
    }
    // With an output register the data, enable, clock and clear inputs end at the register, and
    // one edge leads from it to the pad. Without it, the data input runs straight to the pad node.
    if (out_reg_used) {
      RBQ_NODE* out_reg = get_or_create_reg_node_for_oterm(out_reg_oterm, nullptr);
      set_register_micro_delays(BUR_OUT_REG, out_reg, atom, false);
      create_buried_to_output_delay_edge(atom, out_reg, pin_node, BUR_OUT_REG, OUT_PAD, EDGE_INSIDE);
      create_edges_for_all_usages(atom, out_reg, IN_DATA, BUR_OUT_REG, 0);
      create_register_clock_edge(atom, out_reg, DB_OUT_CLK, BUR_OUT_REG, 0);
      create_edges_for_all_usages(atom, out_reg, IN_OUT_ENABLE, BUR_OUT_REG, 0);
      create_clear_edge_and_visit(atom, out_reg, DB_ARESET, BUR_OUT_REG, 0);
      create_edges_for_all_usages(atom, out_reg, IN_SYNCH_CLEAR, BUR_OUT_REG, 0);
    } else {
      create_data_to_output_edge_and_visit(atom, pin_node, IN_DATA, OUT_PAD, 0);
    }
    // Makes an additional output-enable register that has no output term of its own. Its node is
    // therefore named from the instance name of the output-enable register's term, which must
    // exist even where the caller has not tested `oe_reg_used`. Its inputs match those of that
    // register, except that it gets no edge from IN_OE.
    auto build_oe1_register = [&](const char* name) {
      ZEP_CHECK(oe_reg_oterm != nullptr && oe_reg_oterm->get_instance_name() != 0,
                "oe_reg_oterm->get_instance_name() != 0");
      RBQ_NODE* oe1_reg_node = create_buried_reg_node(atom, oe_reg_oterm->get_instance_name(), name, false, false);
      ZEP_CHECK(oe1_reg_node != 0, "oe1_reg_node != 0");
      // The plain IO marks it before its edges; the DDIO pin turns the clock edge's marking
      // over. The flag is given its final value, so that an update sets the same again.
      if (!ddio) oe1_reg_node->set_flag(FLAG_INVERTED_CLOCK);
      set_register_micro_delays(BUR_OE1_REG, oe1_reg_node, atom, false);
      create_buried_to_output_delay_edge(atom, oe1_reg_node, pin_node, BUR_OE1_REG, OUT_PAD, EDGE_INSIDE);
      // Clearing first makes the result independent of an earlier run. If the clock edge marks the
      // node, the flag goes 0, 1 and then 0 after the toggle; if it does not, 0, 0 and then 1. In
      // an update without the clearing, an old 1 with no new mark would be toggled to 0.
      if (ddio) oe1_reg_node->clear_flag(FLAG_INVERTED_CLOCK);
      create_register_clock_edge(atom, oe1_reg_node, DB_OUT_CLK, BUR_OE1_REG, 0);
      if (ddio) oe1_reg_node->flags() ^= FLAG_INVERTED_CLOCK;
      add_input_delay_edge(atom, oe1_reg_node, IN_OE_ENABLE, IN_OUT_ENABLE, BUR_OE1_REG);
      create_clear_edge_and_visit(atom, oe1_reg_node, DB_ARESET, BUR_OE1_REG, 0);
      create_edges_for_all_usages(atom, oe1_reg_node, IN_SYNCH_CLEAR, BUR_OE1_REG, 0);
    };
    // The DDIO pin needs its output register and the extend setting for this. The plain IO builds
    // its counterpart inside the branch below, only when the output-enable register is used.
    if (ddio && out_reg_used && atom->get_extend_oe_disable()) build_oe1_register("~oe1_");
    if (oe_reg_used) {
      RBQ_NODE* oe_reg = get_or_create_reg_node_for_oterm(oe_reg_oterm, nullptr);
      set_register_micro_delays(BUR_OE_REG, oe_reg, atom, false);
      RBQ_EDGE* new_oe_edge =
          create_buried_to_output_delay_edge(atom, oe_reg, pin_node, BUR_OE_REG, OUT_PAD, EDGE_INSIDE);
      ZEP_CHECK(new_oe_edge != NULL, "new_oe_edge != NULL");
      create_edges_for_all_usages(atom, oe_reg, IN_OE, BUR_OE_REG, 0);
      create_register_clock_edge(atom, oe_reg, DB_OUT_CLK, BUR_OE_REG, 0);
      // The edge starts at the output-enable's enable input, but its delay is read from the
      // IN_OUT_ENABLE arc to the same register. If the atom has no such arc, no edge is made.
      add_input_delay_edge(atom, oe_reg, IN_OE_ENABLE, IN_OUT_ENABLE, BUR_OE_REG);
      create_clear_edge_and_visit(atom, oe_reg, DB_ARESET, BUR_OE_REG, 0);
      create_edges_for_all_usages(atom, oe_reg, IN_SYNCH_CLEAR, BUR_OE_REG, 0);
      if (kind == BDL_IO && atom->get_extend_oe_disable()) build_oe1_register("oe1_");
    } else {
      create_data_to_output_edge_and_visit(atom, pin_node, IN_OE, OUT_PAD, 0);
    }
  } else {
    pin_node->set_flag(FLAG_INPUT_PIN);
  }

  // The input side.
  if (in_reg_used) {
    // An input register is of use only if one of the two data outputs takes its value. If one
    // output is registered and the other is not, the first gets an edge from the register and the
    // second an edge from the pad.
    ZEP_CHECK(data0_registered || data1_registered, "data0_registered || data1_registered");
    RBQ_NODE* in_reg = get_or_create_reg_node_for_oterm(in_reg_oterm, nullptr);
    set_register_micro_delays(BUR_IN_REG, in_reg, atom, false);
    create_input_to_buried_delay_edge(atom, pin_node, in_reg, IN_PAD, BUR_IN_REG);
    if (data0_used && data0_registered)
      create_buried_to_output_delay_edge(atom, in_reg, data0_node, BUR_IN_REG, DB_COMB_OUT, EDGE_INSIDE);
    if (data1_used && data1_registered)
      create_buried_to_output_delay_edge(atom, in_reg, data1_node, BUR_IN_REG, DB_REG_OUT, EDGE_INSIDE);
    create_register_clock_edge(atom, in_reg, DB_IN_CLK, BUR_IN_REG, 0);
    create_edges_for_all_usages(atom, in_reg, IN_IN_ENABLE, BUR_IN_REG, 0);
    create_clear_edge_and_visit(atom, in_reg, DB_ARESET, BUR_IN_REG, 0);
    create_edges_for_all_usages(atom, in_reg, IN_SYNCH_CLEAR, BUR_IN_REG, 0);
  }
  // The kind changes nothing but the text of the two checks below.
  const bool brimot = kind == BRIMOT_IO;
  if (data0_used && !data0_registered) {
    RBQ_EDGE* data0_edge = create_input_to_output_delay_edge(atom, pin_node, data0_node, IN_PAD, DB_COMB_OUT);
    ZEP_CHECK(data0_edge != 0, brimot ? "new_comb_out_edge != 0" : "data0_edge != 0");
  }
  if (data1_used && !data1_registered) {
    RBQ_EDGE* data1_edge = create_input_to_output_delay_edge(atom, pin_node, data1_node, IN_PAD, DB_REG_OUT);
    ZEP_CHECK(data1_edge != 0, brimot ? "new_reg_out_edge != 0" : "data1_edge != 0");
  }
  // The plain and Brimot pins are complete here; their waiting edge was wired above.
  if (!ddio) return;

  // Unlike the two data outputs, this path may lack delay support in the atom. The missing edge is
  // reported and the build goes on.
  if (dqs_used && create_input_to_output_delay_edge(atom, pin_node, dqs_node, IN_PAD, OUT_DQS_UNDELAYED) == nullptr)
    zep_debug("Warning: DAT support for PAD_INPUT->DQS_UNDELAYED_OUT not detected!  No RBQ edge added for it.");

  if ((ddio_input || ddio_bidir) && ddio_used) {
    ZEP_CHECK(ddio_reg_node != 0, "ddio_reg_node != 0");
    ZEP_CHECK(ddio_registered, "ddio_registered");
    ZEP_CHECK(ddio_oterm != 0, "ddio_oterm != 0");
    set_register_micro_delays(BUR_DDIO_IN_REG, ddio_reg_node, atom, false);
    set_cell_delay_on_fanout_edges(ddio_reg_node, BUR_DDIO_IN_REG, OUT_DDIO, atom, -1);
    create_register_clock_edge(atom, ddio_reg_node, DB_IN_CLK, BUR_DDIO_IN_REG, 0);
    create_edges_for_all_usages(atom, ddio_reg_node, IN_IN_ENABLE, BUR_DDIO_IN_REG, 0);
    create_clear_edge_and_visit(atom, ddio_reg_node, DB_ARESET, BUR_DDIO_IN_REG, 0);
    create_edges_for_all_usages(atom, ddio_reg_node, IN_SYNCH_CLEAR, BUR_DDIO_IN_REG, 0);

    // This register has no output term, so it is made by name from the DDIO term's instance name.
    // The pad feeds it directly through its own arc.
    RBQ_NODE* input1_dff = create_buried_reg_node(atom, ddio_oterm->get_instance_name(), "ddio1_", false, false);
    ZEP_CHECK(input1_dff != 0, "input1_dff != 0");
    set_register_micro_delays(BUR_DDIO_IN1_REG, input1_dff, atom, false);
    create_input_to_buried_delay_edge(atom, pin_node, input1_dff, IN_PAD, BUR_DDIO_IN1_REG);
    // The clock edge's marking turned over, given its final value (see the "~oe1_" register).
    input1_dff->clear_flag(FLAG_INVERTED_CLOCK);
    create_register_clock_edge(atom, input1_dff, DB_IN_CLK, BUR_DDIO_IN1_REG, 0);
    // The toggle has to follow the clock edge, whose marking it turns over.
    input1_dff->flags() ^= FLAG_INVERTED_CLOCK;
    create_edges_for_all_usages(atom, input1_dff, IN_IN_ENABLE, BUR_DDIO_IN1_REG, 0);
    create_clear_edge_and_visit(atom, input1_dff, DB_ARESET, BUR_DDIO_IN1_REG, 0);
    create_edges_for_all_usages(atom, input1_dff, IN_SYNCH_CLEAR, BUR_DDIO_IN1_REG, 0);
  }

  // A DDIO pin that drives the pad needs two output registers: the one built above from IN_DATA
  // and this one from IN_DATA1. Both have an edge into the same pad node and share the clock,
  // enable and clear inputs.
  if (ddio_output || ddio_bidir) {
    ZEP_CHECK(out_reg_used, "out_reg_used");
    RBQ_NODE* out1_reg = get_or_create_reg_node_for_oterm(oterm_of(atom, DB_OBSERVABLE_OUT, OBS_OUT1_REG), nullptr);
    set_register_micro_delays(BUR_DDIO_OUT_REG, out1_reg, atom, false);
    create_buried_to_output_delay_edge(atom, out1_reg, pin_node, BUR_DDIO_OUT_REG, OUT_PAD, EDGE_INSIDE);
    create_edges_for_all_usages(atom, out1_reg, IN_DATA1, BUR_DDIO_OUT_REG, 0);
    create_register_clock_edge(atom, out1_reg, DB_OUT_CLK, BUR_DDIO_OUT_REG, 0);
    create_edges_for_all_usages(atom, out1_reg, IN_OUT_ENABLE, BUR_DDIO_OUT_REG, 0);
    create_clear_edge_and_visit(atom, out1_reg, DB_ARESET, BUR_DDIO_OUT_REG, 0);
    create_edges_for_all_usages(atom, out1_reg, IN_SYNCH_CLEAR, BUR_DDIO_OUT_REG, 0);
  }

  // The visited term got its node further up, so the lookup must succeed. This is the counterpart
  // of the earlier wiring for the other two kinds.
  RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(visitor_oterm);
  ZEP_CHECK(new_node != 0, "new_node != 0");
  wire_edge_from_source(original_visitor_wex_edge, new_node);
}

// =============================================================================================
// An input edge with a delay from another input

RBQ_EDGE* ZEP_BDL_VISITOR::add_input_delay_edge(GNR_ATOM_NODE* atom, RBQ_NODE* node,
                                                DB_INPUT_PORT_TYPE input_iterm_enum,
                                                DB_INPUT_PORT_TYPE delay_input_type, DB_BURIED_PORT_TYPE buried_type) {
  // The arc is tested before the edge is made, so an atom without it leaves no half-built edge
  // behind. The caller gets null for that and for an input that yields no edge.
  if (atom->get_port_delay(delay_input_type, buried_type, true) == GNR_ILLEGAL_KVS_DELAY) return nullptr;
  RBQ_EDGE* edge = create_iterm_edge(m_segment, atom, node, input_iterm_enum, 0, input_iterm_enum);
  if (edge == nullptr) return nullptr;
  // Clock, clear and preset inputs have edge builders of their own and must not come through here.
  ZEP_CHECK((input_iterm_enum != ::DB_CLOCK) && (input_iterm_enum != ::DB_CLEAR) && (input_iterm_enum != ::DB_PRESET),
            "(input_iterm_enum != ::DB_CLOCK) && (input_iterm_enum != ::DB_CLEAR) && (input_iterm_enum != ::DB_PRESET)");
  // The arc's start is `delay_input_type`, while the edge and the visit below belong to
  // `input_iterm_enum`. For the output-enable registers that means an edge from input 68 with the
  // delay of input 67.
  edge->get_delay()->set_delay_with_unateness(delay_input_type, buried_type, atom);
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(input_iterm_enum, 0);
  ZEP_CHECK(iterm != NULL, "iterm != NULL");
  // An update has refreshed the delay by now and does not walk the upstream logic again.
  if (!update_rbq_only()) visit_iterm(iterm, edge, true);
  return edge;
}
