// The Galvorn atoms of the BDL visitor: the IO pin (atom type 8) and the user flash memory block
// (type 9, "UNVM"), whose internal oscillator is a clock source of fixed period. A visited term
// left without a node is reported by the name of its port type.
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_big/big_fraction.h"
#include "jov_big/big_frequency.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_bdl_visitor.h"
#include "zep_bdl_visitor_ports.h"
#include "zep_check.h"

using namespace zep_bdl;

namespace {

// The pad term is both the pin's own output and the port at which the output-enable and data edges
// end. IN_PAD is the other side of the same pin, where the input delay towards the combinational
// output starts.
constexpr DB_OUTPUT_PORT_TYPE OUT_PAD = out(7);
constexpr DB_INPUT_PORT_TYPE IN_DATA = in(19);
constexpr DB_INPUT_PORT_TYPE IN_OE = in(21);
constexpr DB_INPUT_PORT_TYPE IN_PAD = in(23);

// UNVM outputs, inputs and registers.
constexpr DB_OUTPUT_PORT_TYPE OUT_UNVM_REG = out(341);
// Outputs 342 and 349 get a bare node in the visit below: no edge from any input of the block is
// made for them.
constexpr DB_OUTPUT_PORT_TYPE OUT_UNVM_342 = out(342);
constexpr DB_OUTPUT_PORT_TYPE OUT_UNVM_CLOCK = out(343);
constexpr DB_OUTPUT_PORT_TYPE OUT_UNVM_348 = out(348);
constexpr DB_OUTPUT_PORT_TYPE OUT_UNVM_349 = out(349);
constexpr DB_OUTPUT_PORT_TYPE OUT_UNVM_ADDRESS_REG = out(351);
constexpr DB_INPUT_PORT_TYPE IN_UNVM_DATA_0 = in(356);
constexpr DB_INPUT_PORT_TYPE IN_UNVM_CLOCK = in(357);
constexpr DB_INPUT_PORT_TYPE IN_UNVM_DATA_1 = in(358);
constexpr DB_INPUT_PORT_TYPE IN_UNVM_ADDRESS_DATA_0 = in(359);
constexpr DB_INPUT_PORT_TYPE IN_UNVM_ADDRESS_CLOCK = in(360);
constexpr DB_INPUT_PORT_TYPE IN_UNVM_ADDRESS_DATA_1 = in(361);
constexpr DB_INPUT_PORT_TYPE IN_UNVM_COMB = in(372);
// The buried ports stand for the registers inside the block. Clock and data edges end at them, and
// each register's loop edge starts and ends at the same one.
constexpr DB_BURIED_PORT_TYPE BUR_UNVM_REG = bur(129);
constexpr DB_BURIED_PORT_TYPE BUR_UNVM_ADDRESS_REG = bur(130);

// The internal oscillator's period: about 5.5 MHz.
constexpr int32_t UNVM_OSCILLATOR_PERIOD_PS = 181818;

// The hand-over of a Galvorn visit: the visited term's node, which must be there and bound to
// that term, takes the waiting edge. A term without a node is reported by the text that
// `missing_text` makes, printed first.
template <class TEXT>
void hand_over_to_visited_term(RBQ_NETLIST* netlist, GNR_ATOM_OTERM* oterm, RBQ_EDGE* edge, TEXT missing_text,
                               const char* bound_text) {
  // Without a waiting edge there is nothing to wire, so a visited term that has no node is then
  // not reported either.
  if (edge == nullptr) return;
  RBQ_NODE* oterm_node = netlist->get_rbq_node_from_oterm(oterm);
  if (oterm_node == nullptr) {
    const std::string text = missing_text();
    zep_debug("%s", text.c_str());
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  // Checked before wiring, because an edge tied to a node of another term would put the path on
  // the wrong output without any sign of it.
  ZEP_CHECK(oterm_node->get_oterm() == oterm, bound_text);
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, oterm_node);
}

}  // namespace

// =============================================================================================
// IO pin

void ZEP_BDL_VISITOR::visit_galvorn_io(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* io_oterm,
                                       RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {
      {{ZEP_GIVEN_ATOM, "gnr_node != NULL"}, {ZEP_GIVEN_TERM, "io_oterm != NULL"}, {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
      ZEP_BUILT_UNLESS_SHOULD_BUILD};
  check_visit_entry(atom, io_oterm, s_opening);

  // Only the building depends on this test. The hand-over at the end runs either way, so a later
  // visit that finds the node already made still gets its edge wired.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(io_oterm), nullptr)) {
    GNR_ATOM_OTERM* pad_oterm = oterm_of(atom, OUT_PAD);
    // Port usage and term identity must agree: a term used as the pad has to be the atom's own pad
    // term, and a term with any other usage must not be it.
    if (io_oterm->get_any_usage_as() == OUT_PAD) {
      ZEP_CHECK(pad_oterm == io_oterm, "pad_oterm == io_oterm");
    } else {
      ZEP_CHECK(pad_oterm != io_oterm, "pad_oterm != io_oterm");
    }
    // Outside an update the pad may not have a node yet, since one visit makes the pad's node and
    // the combinational output's node together. An update may find the node left by an earlier
    // build.
    ZEP_CHECK(pad_oterm == nullptr || m_netlist->get_rbq_node_from_oterm(pad_oterm) == NULL || update_rbq_only(),
              "pin_node == NULL || update_rbq_only()");
    const bool input_pin = atom->test_bit(GNR_ATOM_BITS_INPUT_PIN);
    const bool output_pin = atom->test_bit(GNR_ATOM_BITS_OUTPUT_PIN);
    const bool bidir_pin = atom->test_bit(GNR_ATOM_BITS_BIDIR_PIN);
    // The pad's node is made whichever term was visited, because the edges below all start or end
    // at it.
    RBQ_NODE* pin_node = get_or_create_io_node(pad_oterm);
    set_node_rate(atom, pin_node, input_pin, output_pin, bidir_pin);
    // The first mode bit found set decides, in the order input, output, bidirectional, and an atom
    // with none of them is an internal error. The edge steps below test the flags on the node, not
    // these three values, so the flag has to be set before them.
    if (input_pin) {
      pin_node->set_flag(FLAG_INPUT_PIN);
    } else if (output_pin) {
      pin_node->set_flag(FLAG_OUTPUT_PIN);
    } else if (bidir_pin) {
      pin_node->set_flag(FLAG_BIDIR_PIN);
    } else {
      ZEP_INTERNAL_ERROR("Unsupported IO mode");
    }

    GNR_ATOM_OTERM* comb_out_oterm = oterm_of(atom, DB_COMB_OUT);
    // A combinational output that drives nothing gets no node from this step.
    if (pin_node->test_flag(FLAG_INPUT_PIN) && has_fanout(comb_out_oterm)) {
      ZEP_CHECK(!comb_out_oterm->is_registered(), "!comb_out_oterm->is_registered()");
      RBQ_NODE* comb_node = get_or_create_comb_node_for_oterm(comb_out_oterm);
      // When both terms carry the same instance name, the combinational node gets a name made with
      // "combout", so that the two nodes can be told apart.
      if (comb_out_oterm->get_instance_name() == pad_oterm->get_instance_name())
        comb_node->create_synthesized_name(comb_out_oterm->get_instance_name(), "combout", false, true);
      create_input_to_output_delay_edge(atom, pin_node, comb_node, IN_PAD, DB_COMB_OUT);
    }
    if (pin_node->test_flag(FLAG_OUTPUT_PIN)) {
      create_data_to_output_edge_and_visit(atom, pin_node, IN_OE, OUT_PAD, 0);
      create_data_to_output_edge_and_visit(atom, pin_node, IN_DATA, OUT_PAD, 0);
    }
  }

  // The text is made only when the node is missing, so an ordinary visit does not pay for
  // formatting it.
  hand_over_to_visited_term(
      m_netlist, io_oterm, original_visitor_wex_edge,
      [&] {
        return format("ERROR: Unsupported I/O output type %s[%d]", atom->get_oport_type_name(io_oterm->get_any_usage_as()),
                      static_cast<int>(io_oterm->get_index()));
      },
      "oterm_node->get_oterm() == io_oterm");
}

// =============================================================================================
// User flash memory

namespace {

// Shared by the build loop, which meets an unsupported output while walking the atom, and by the
// hand-over, which finds the visited term without a node.
std::string unsupported_unvm_output(GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm) {
  return format("ERROR: Unsupported UNVM output type %s", atom->get_oport_type_name(oterm->get_any_usage_as()));
}

}  // namespace

// One visit builds the whole block: nodes for its connected outputs, then the address register,
// and last the waiting edge is wired to the visited term's node.
void ZEP_BDL_VISITOR::visit_galvorn_unvm(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  static constexpr ZEP_VISIT_OPENING s_opening = {{{ZEP_GIVEN_ATOM, "gnr_node != NULL"},
                                                   {ZEP_GIVEN_TERM, "original_oterm != NULL"},
                                                   {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
                                                  ZEP_BUILT_UNLESS_SHOULD_BUILD};
  check_visit_entry(atom, original_oterm, s_opening);

  // An unconnected visited term builds nothing.
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(original_oterm), original_oterm)) {
    for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
      GNR_ATOM_OTERM* oterm = *it;
      // Passed over before its port type is looked at, so an unsupported type is an error only on
      // a connected output.
      if (!zep_is_connected(oterm)) continue;
      if (oterm->is_used_as(OUT_UNVM_REG)) {
        RBQ_NODE* reg_node = get_or_create_reg_node_for_oterm(oterm, nullptr);
        set_register_micro_delays(BUR_UNVM_REG, reg_node, atom, false);
        set_cell_delay_on_fanout_edges(reg_node, BUR_UNVM_REG, OUT_UNVM_REG, atom, -1);
        create_clock_to_buried_edge(atom, reg_node, IN_UNVM_CLOCK, BUR_UNVM_REG, 0);
        create_data_to_buried_edge(atom, reg_node, IN_UNVM_DATA_0, BUR_UNVM_REG, 0);
        create_data_to_buried_edge(atom, reg_node, IN_UNVM_DATA_1, BUR_UNVM_REG, 0);
        // Both ends are the same node: the register's path back to itself inside the block.
        create_buried_to_buried_delay_edge(atom, reg_node, reg_node, BUR_UNVM_REG, BUR_UNVM_REG, EDGE_INSIDE);
      } else if (oterm->is_used_as(OUT_UNVM_348)) {
        RBQ_NODE* node = get_or_create_comb_node_for_oterm(oterm);
        create_data_to_output_edge(atom, node, IN_UNVM_COMB, OUT_UNVM_348, 0);
      } else if (oterm->is_used_as(OUT_UNVM_CLOCK)) {
        // The oscillator's node and record are made once, by the full build.
        if (update_rbq_only()) continue;
        RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(oterm);
        ZEP_CHECK(new_node != 0, "new_node != 0");
        RBQ_PLL_CLOCK_INFO pll_clk_info;
        // The period is a constant of the block, so it is entered with a null first argument
        // instead of a clock.
        pll_clk_info.add_in_clk_period(nullptr, UNVM_OSCILLATOR_PERIOD_PS, BIG_FREQUENCY(UNVM_OSCILLATOR_PERIOD_PS));
        pll_clk_info.link_to_source_oterm(oterm);
        // Half of each period: 181818 ps gives 90909 ps high and 90909 ps low.
        pll_clk_info.duty_cycle = BIG_FRACTION(50, 100);
        // Attached last, when period, source term and duty cycle are all filled in.
        set_pll_clock_info(new_node, pll_clk_info);
      } else if (oterm->is_used_as(OUT_UNVM_342) || oterm->is_used_as(OUT_UNVM_349)) {
        RBQ_NODE* new_node = get_or_create_comb_node_for_oterm(oterm);
        ZEP_CHECK(new_node != 0, "new_node != 0");
      } else {
        const std::string text = unsupported_unvm_output(atom, oterm);
        zep_debug("%s", text.c_str());
        ZEP_INTERNAL_ERROR(text.c_str());
      }
    }

    // The address register, whatever is visited; its outputs get no cell delay.
    GNR_ATOM_OTERM* addr_reg_oterm = oterm_of(atom, OUT_UNVM_ADDRESS_REG);
    // Unlike the outputs in the loop, this term is not tested for being connected, but it must
    // exist on the atom.
    ZEP_CHECK(addr_reg_oterm != NULL, "addr_reg_oterm != NULL");
    RBQ_NODE* addr_node = get_or_create_reg_node_for_oterm(addr_reg_oterm, nullptr);
    set_register_micro_delays(BUR_UNVM_ADDRESS_REG, addr_node, atom, false);
    create_clock_to_buried_edge(atom, addr_node, IN_UNVM_ADDRESS_CLOCK, BUR_UNVM_ADDRESS_REG, 0);
    create_data_to_buried_edge(atom, addr_node, IN_UNVM_ADDRESS_DATA_0, BUR_UNVM_ADDRESS_REG, 0);
    create_data_to_buried_edge(atom, addr_node, IN_UNVM_ADDRESS_DATA_1, BUR_UNVM_ADDRESS_REG, 0);
    create_buried_to_buried_delay_edge(atom, addr_node, addr_node, BUR_UNVM_ADDRESS_REG, BUR_UNVM_ADDRESS_REG,
                                       EDGE_INSIDE);
  }

  // A visited term that the build passed over, such as an unconnected one, has no node unless an
  // earlier visit made it. With an edge waiting, it ends here in the unsupported-output error.
  hand_over_to_visited_term(
      m_netlist, original_oterm, original_visitor_wex_edge, [&] { return unsupported_unvm_output(atom, original_oterm); },
      "oterm_node->get_oterm() == original_oterm");
}
