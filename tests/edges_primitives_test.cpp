// The port-class sets and the edge primitives: which input types each creator accepts and the
// assertion text of a refused one, the terms that get no edge, fanin type 19, and the update-only
// modes, where edges are found and rewritten instead of made.
#include "edges_test_fixture.h"
#include "zep_recursive_visitor_delays.h"

using namespace edges_test;

namespace {

// Test bed whose visitor can be replaced while the netlists live on. The host comes first because
// the other two are built from it, and it is destroyed last, after the visitor that points to its
// arguments.
struct RUN {
  explicit RUN(int32_t family = 7, uint32_t sync_mode = 0)
      : host(family, sync_mode), design(host.design().netlist()), visitor(std::make_unique<RECORDING_VISITOR>(&host.args())) {}
  RBQ_NETLIST& netlist() { return host.netlist(); }
  // A second visitor on the same timing netlist in another synchronisation mode (the update of
  // what the first one built).
  void switch_to_mode(uint32_t sync_mode) {
    // The old visitor goes before the mode changes, so it never sees the new value, and the mode
    // is set before the new one is constructed. The recorded handoffs start empty again, while
    // nodes and edges stay in the host's netlist.
    visitor.reset();
    host.args().sync_mode = sync_mode;
    visitor = std::make_unique<RECORDING_VISITOR>(&host.args());
  }
  ZEP_TEST_HOST host;
  DESIGN design;
  std::unique_ptr<RECORDING_VISITOR> visitor;
};

// The input-pin node the walk would give the term, as the source of the edge.
RBQ_NODE* attach_ipin(RBQ_NETLIST& netlist, RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm) {
  // A creator that starts from an input term leaves the edge without a source. The update tests
  // need this pin node, because it ties the edge to its term and so lets a later visitor find it
  // again.
  RBQ_NODE* ipin = netlist.create_node(RBQ_COMB_NODE, MEM_NEW("TEST", STA_IPIN_NODE_INFO, iterm), false, 0);
  edge->set_src_node_id(ipin->get_id());
  ipin->get_fanout_edges().add(edge);
  return ipin;
}

// Assertion text is compared character for character, so order and spacing count. Three clear
// creators share these thirteen conditions, and two of them append two more of their own.
const char* const s_clear13 =
    "(input_type == ::DB_CLEAR) || (input_type == ::DB_ARESET) || (input_type == ::DB_CLEAR0) || "
    "(input_type == ::DB_CLEAR1) || (input_type == ::DB_PORT_A_CLEAR0) || (input_type == ::DB_PORT_A_CLEAR1) || "
    "(input_type == ::DB_PORT_B_CLEAR0) || (input_type == ::DB_PORT_B_CLEAR1) || "
    "(input_type == ::DB_SCAN_ASYNCH_CLEAR) || (input_type == ::DB_BIT_SLIP_RESET) || "
    "(input_type == ::DB_DISABLE_CALIBRATION) || (input_type == ::DB_CLEAR0_EXTENSION) || "
    "(input_type == ::DB_CLEAR1_EXTENSION)";
// A rule by exclusion: everything but three types counts as data. That is why type 33, a member of
// the clock set, is still accepted by the data creators.
const char* const s_data_text =
    "(input_type != ::DB_CLOCK) && (input_type != ::DB_CLEAR) && (input_type != ::DB_PRESET)";

}  // namespace

// ======== Port-class sets ========

TEST(PortClasses, ClockAndClearSetsHoldTheirValuesAndNoOthers) {
  RUN run;
  ZEP_RECURSIVE_VISITOR& v = *run.visitor;
  uint32_t clocks = 0, clears = 0, t7503 = 0;
  // Starts below zero and ends past the highest member sampled, 9661, so that negative and too
  // large values are shown to be refused as well.
  for (int32_t t = -2; t < 9700; ++t) {
    clocks += v.is_clock_input_type(in(t));
    clears += v.is_input_type_in_set(in(t));
    t7503 += v.is_input_type_7503(in(t));
  }
  // Totals fix the size of each set, while the samples below fix its borders: 6708 and 6731 belong
  // and 6707 and 6732 do not, and 9659 is a gap between the members 9658 and 9661.
  EXPECT_EQ(clocks, 224u);
  EXPECT_EQ(clears, 44u);
  EXPECT_EQ(t7503, 1u);
  EXPECT_TRUE(v.is_input_type_7503(in(7503)));
  for (int32_t t : {7, 27, 33, 34, 714, 718, 6708, 6731, 5987, 5989, 9658, 9661}) EXPECT_TRUE(v.is_clock_input_type(in(t))) << t;
  for (int32_t t : {6, 8, 185, 713, 719, 6707, 6732, 9659, 9662, 0}) EXPECT_FALSE(v.is_clock_input_type(in(t))) << t;
  for (int32_t t : {6, 37, 38, 5907, 6112, 6117, 6126, 6129, 9325, 9326}) EXPECT_TRUE(v.is_input_type_in_set(in(t))) << t;
  // 257, 458 and 473 lie outside this set although some clear creators accept them; those creators
  // list them separately.
  for (int32_t t : {7, 36, 39, 257, 458, 473, 6111, 6118, 9327}) EXPECT_FALSE(v.is_input_type_in_set(in(t))) << t;
}

// The creators differ in parameters and in accepted types, so a table drives them all through one
// call shape and compares the error text.
TEST(PortClasses, EachCreatorAcceptsItsSetAndNamesItInTheError) {
  using CALL = RBQ_EDGE* (*)(RECORDING_VISITOR&, GNR_ATOM_NODE*, RBQ_NODE*, DB_INPUT_PORT_TYPE);
  struct CASE {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing. Each one fills in the
    // creator's remaining arguments with fixed values that play no part in the check.
    CALL call;
    std::vector<int32_t> accepted;
    // Chosen partly from what a sister creator accepts: 257 is refused here by the visiting clear
    // creator but taken by create_clear_edge, and 558 is taken by two preset creators but not by
    // the fixed-delay one.
    std::vector<int32_t> refused;
    std::string text;  // of a refused type
  } cases[] = {
      {"create_clear_edge_and_visit",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_clear_edge_and_visit(a, n, t, BUR_REG, 0); },
       {6, 71, 37, 38, 84, 85, 96, 97, 181, 207, 380, 373, 374}, {257, 5907, 458, 473, 7, 26}, s_clear13},
      {"create_clear_edge",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_clear_edge(a, n, t, BUR_REG, 0); },
       {6, 374, 257, 5907}, {458, 473, 7},
       std::string(s_clear13) + " || (input_type == ::DB_SHIFTNLD) || (input_type == ::DB_IPORT_RSTN)"},
      {"create_clear_edge_fixed_delay",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_clear_edge_fixed_delay(1, a, n, t, 0, 0); },
       {6, 374, 473, 458}, {257, 5907, 26},
       std::string(s_clear13) + " || (input_type == ::DB_DIGITAL_RESET) || (input_type == ::DB_QUAD_RESET)"},
      {"create_preset_edge_and_visit",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_preset_edge_and_visit(a, n, t, BUR_REG); },
       {26, 0, 1, 558}, {6, 7, 2},
       "(input_type == ::DB_PRESET) || (input_type == ::DB_ASYNCH_DATA) || (input_type == ::DB_ASYNCH_LOAD) || "
       "(input_type == ::DB_DQS_ENABLE)"},
      {"create_preset_edge",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_preset_edge(a, n, t, BUR_REG); },
       {26, 0, 1, 558}, {6},
       "(input_type == ::DB_PRESET) || (input_type == ::DB_ASYNCH_DATA) || (input_type == ::DB_ASYNCH_LOAD) || "
       "(input_type == ::DB_DQS_ENABLE)"},
      {"create_preset_edge_fixed_delay",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_preset_edge_fixed_delay(1, a, n, t); },
       {26, 0, 1}, {558, 6},
       "(input_type == ::DB_PRESET) || (input_type == ::DB_ASYNCH_DATA) || (input_type == ::DB_ASYNCH_LOAD)"},
      {"create_register_clock_edge",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_register_clock_edge(a, n, t, BUR_REG, 0); },
       {7, 185, 556, 74, 27, 9661}, {12, 6, 8},
       "(input_type == ::DB_CLOCK) || (input_type == ::DB_CLOCK0) || (input_type == ::DB_CLOCK1) || "
       "(input_type == ::DB_IN_CLK) || (input_type == ::DB_OUT_CLK) || (input_type == ::DB_PORT_A_CLOCK0) || "
       "(input_type == ::DB_PORT_A_CLOCK1) || (input_type == ::DB_PORT_B_CLOCK0) || (input_type == ::DB_PORT_B_CLOCK1) || "
       "(input_type == ::DB_SLAVE_CLK_PLD) || (input_type == ::DB_MASTER_CLK_BRIDGE) || (input_type == ::DB_SCAN_CLOCK) || "
       "(input_type == ::DB_CORE_CLK) || (input_type == ::DB_CLOCK_SELECT) || (input_type == ::DB_CRU_CLK) || "
       "(input_type == ::DB_DR_CLK) || (input_type == ::DB_AR_CLK) || (input_type == ::DB_ENABLE0) || "
       "(input_type == ::DB_DQS_IN) || (input_type == ::DB_DQS_UPDATE_ENA) || is_clock_input_type(input_type)"},
      {"create_clock_to_buried_edge",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_clock_to_buried_edge(a, n, t, BUR_REG, 0); },
       {7, 27}, {185, 12}, "is_clock_input_type(input_type)"},
      {"create_clock_input_edge_fixed_delay",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_clock_input_edge_fixed_delay(1, a, n, t, 0, 0); },
       {7, 27}, {185, 12}, "is_clock_input_type(input_type)"},
      {"create_data_to_buried_edge",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_data_to_buried_edge(a, n, t, BUR_REG, 0); },
       {12, 0, 8, 33}, {7, 6, 26}, s_data_text},
      {"create_data_edge_fixed_min_max_delay",
       [](RECORDING_VISITOR& v, GNR_ATOM_NODE* a, RBQ_NODE* n, DB_INPUT_PORT_TYPE t) { return v.create_data_edge_fixed_min_max_delay(2, 1, a, n, t, 0, 0); },
       {12, 558}, {7, 6, 26}, s_data_text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Family 1: no legality check, so only the port class can stop a creator.
    RUN run(1);
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    // Passing means that no assertion fired. The returned edge is not examined, so a type for
    // which the atom has no term passes as well.
    for (int32_t t : c.accepted)
      EXPECT_EQ(zep_internal_error_of([&] { c.call(*run.visitor, run.design.legal_atom, reg, in(t)); }), "") << t;
    for (int32_t t : c.refused)
      EXPECT_EQ(zep_internal_error_of([&] { c.call(*run.visitor, run.design.legal_atom, reg, in(t)); }), c.text) << t;
  }
}

// Fixes an order of steps: delay first, then the edge, then the data check. A caller that catches
// the error must reckon with an edge already in the netlist.
TEST(PortClasses, DataCheckAfterTheEdgeComesOnlyWithALegalDelay) {
  RUN run(1);
  // Gives the clock input a row to Q, which makes the delay legal. The call can then get as far as
  // the data check, which refuses the clock type.
  run.design.legal_atom->set_arc(arc(GNR_ARC_IO, IN_CLOCK, OUT_Q, 601, GNR_POSITIVE_UNATE));
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  // Legal: the edge exists when the data check fails.
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_data_to_output_edge_and_visit(run.design.legal_atom, reg, IN_CLOCK, OUT_Q, 0); }),
            s_data_text);
  EXPECT_EQ(run.netlist().num_edges(), 1u);
  // Illegal: no edge and nothing about the port class.
  EXPECT_EQ(zep_internal_error_of([&] {
              // The illegal delay ends the call early with a null result, so the same forbidden
              // clock type raises no error here.
              EXPECT_EQ(run.visitor->create_data_to_output_edge_and_visit(run.design.illegal_atom, reg, IN_CLOCK, OUT_Q, 0), nullptr);
            }),
            "");
  EXPECT_EQ(run.netlist().num_edges(), 1u);
}

TEST(PortClasses, PresetEdgesAreOfType0ForAsynchronousDataAnd26Otherwise) {
  RUN run(1);
  // A term without a driver gets no edge, and the type is read straight from the returned pointer
  // below, so the load input has to be driven first.
  run.design.add_driven(run.design.legal_atom, DB_ASYNCH_LOAD, 0);
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  EXPECT_EQ(run.visitor->create_preset_edge(run.design.legal_atom, reg, DB_ASYNCH_DATA, BUR_REG)->get_edge_type(), 0);
  // Accepted like asynchronous data, but only DB_ASYNCH_DATA itself leads to type 0; the load
  // falls under 26 together with the preset.
  EXPECT_EQ(run.visitor->create_preset_edge(run.design.legal_atom, reg, DB_ASYNCH_LOAD, BUR_REG)->get_edge_type(), 26);
  EXPECT_EQ(run.visitor->create_preset_edge_fixed_delay(3, run.design.legal_atom, reg, DB_ASYNCH_DATA)->get_edge_type(), 0);
  EXPECT_EQ(run.visitor->create_preset_edge_and_visit(run.design.legal_atom, reg, DB_ASYNCH_DATA, BUR_REG)->get_edge_type(), 0);
  EXPECT_EQ(run.visitor->create_preset_edge_and_visit(run.design.legal_atom, reg, DB_PRESET, BUR_REG)->get_edge_type(), 26);
}

TEST(PortClasses, ClearAndPresetDelaysNeedTheNewDeviceDatabase) {
  RUN run(7);
  // Switched off for the whole test. Both the plain and the visiting creators look up device data
  // for their delay and stop at once, before the port class could matter.
  run.visitor->set_uses_new_vke(false);
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_clear_edge(atom, reg, IN_CLEAR, BUR_REG, 0); }), "Unsupported device");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_clear_edge_and_visit(atom, reg, IN_CLEAR, BUR_REG, 0); }), "Unsupported device");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_preset_edge(atom, reg, IN_PRESET, BUR_REG); }), "Unsupported device");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_preset_edge_and_visit(atom, reg, IN_PRESET, BUR_REG); }), "Unsupported device");
  // Fixed clear delays read no device data.
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_clear_edge_fixed_delay(3, atom, reg, IN_CLEAR, 0, 0); }), "");
}

TEST(PortClasses, ClockBuriedToOutputChecksTheBuriedPortAndTheOutputPort) {
  RUN run(7);
  RBQ_NODE* a = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* b = make_node(run.netlist(), RBQ_COMB_NODE);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  // BUR_REG is a legal buried port of the atom but not a clock one, so the first check refuses it
  // in the plain and in the fixed-delay form.
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_clock_buried_to_output_edge(atom, a, b, BUR_REG, OUT_Q); }),
            "is_clock_buried_port_type(src_buried_type, gnr_node)");
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_clock_buried_edge_fixed_delay(1, atom, a, b, BUR_REG); }),
            "is_clock_buried_port_type(src_buried_type, gnr_node)");
  // BUR_CLOCK gets past the buried port check, which is what lets this call reach the output port
  // check and its different message.
  EXPECT_EQ(zep_internal_error_of([&] { run.visitor->create_clock_buried_to_output_edge_fixed_delay(1, atom, a, b, BUR_CLOCK, out(77)); }),
            "Error: OPORT_77, is not valid output port for ATOM_TYPE_100.");
  // All three refusals come before anything is created, so a failed call leaves the netlist as it
  // was.
  EXPECT_EQ(run.netlist().num_edges(), 0u);
}

// ======== Primitives ========

TEST(EdgePrimitives, TermsThatAreMissingUnconnectedOrWithoutArcGetNoEdge) {
  RUN run(1);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  GNR_ATOM_NETLIST& atoms = run.design.atoms;
  // Two ways for a present term to be useless: this one lacks the connected flag, and the next has
  // the flag but no driver. Both must be turned away, so the flag alone is not enough.
  GNR_ATOM_ITERM* loose = atoms.add_iterm(atom, in(8), 0);  // not connected
  GNR_ATOM_ITERM* sourceless = atoms.add_iterm(atom, in(9), 0);
  sourceless->set_flag(GNR_ITERM_CONNECTED, true);  // connected flag without a driver
  (void)loose;
  RBQ_NODE* node = make_node(run.netlist(), RBQ_COMB_NODE);
  ZEP_RECURSIVE_VISITOR& v = *run.visitor;
  EXPECT_EQ(v.create_iterm_edge(nullptr, atom, node, in(99), 0, in(99)), nullptr);    // port not implemented
  EXPECT_EQ(v.create_iterm_edge(nullptr, atom, node, IN_DATA, 5, IN_DATA), nullptr);  // no term of that index
  EXPECT_EQ(v.create_iterm_edge(nullptr, atom, node, in(8), 0, in(8)), nullptr);
  EXPECT_EQ(v.create_iterm_edge(nullptr, atom, node, in(9), 0, in(9)), nullptr);
  // Hands the term over directly and so bypasses the search by type and index; the driver check
  // has to hold on this path too, and a null term is answered with null, not with an assertion.
  EXPECT_EQ(v.create_edge_for_iterm(nullptr, atom, node, sourceless, in(9)), nullptr);
  EXPECT_EQ(v.create_edge_for_iterm(nullptr, atom, node, nullptr, in(9)), nullptr);
  EXPECT_EQ(run.netlist().num_edges(), 0u);

  // A node standing for an output term takes only the terms the output depends on.
  GNR_ATOM_OTERM* q = atoms.add_oterm(atom, OUT_Q, 0);
  RBQ_NODE* out_node = run.netlist().create_node(RBQ_COMB_NODE, MEM_NEW("TEST", STA_OPIN_NODE_INFO, q), false, 0);
  EXPECT_NE(v.create_iterm_edge(nullptr, atom, out_node, IN_DATA, 0, IN_DATA), nullptr);  // a data-to-Q row exists
  EXPECT_EQ(v.create_iterm_edge(nullptr, atom, out_node, IN_CLEAR, 0, IN_CLEAR), nullptr);  // no clear-to-Q row
  // An explicit dependency entry set to false rules out bit 1 of the data input for Q, even though
  // the data port as such has a row to Q.
  atom->set_term_dependency({IN_DATA, 1, OUT_Q, 0, false});
  EXPECT_EQ(v.create_iterm_edge(nullptr, atom, out_node, IN_DATA, 1, IN_DATA), nullptr);
  // The single edge is the one from data bit 0; the refused terms left nothing behind.
  EXPECT_EQ(run.netlist().num_edges(), 1u);

  // Atom and node are preconditions and raise an error when null, unlike a missing term, which is
  // a normal case. The creators spell the condition differently, with 0 or NULL, and the texts
  // must match literally.
  EXPECT_EQ(zep_internal_error_of([&] { v.create_iterm_edge(nullptr, nullptr, node, IN_DATA, 0, IN_DATA); }), "gnr_node != 0 && node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.create_edge_for_iterm(nullptr, atom, nullptr, nullptr, IN_DATA); }), "gnr_node != 0 && node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.create_clear_iterm_edge(nullptr, atom, nullptr, IN_CLEAR, 0); }), "gnr_node != NULL && node != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v.connect_nodes_with_delay(atom, node, nullptr, IN_DATA); }),
            "gnr_node != 0 && src_node != 0 && dst_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { v.connect_rbq_nodes_with_delay(nullptr, nullptr, node, node, IN_DATA); }),
            "gnr_node != NULL && src_rbq_node != NULL && dst_rbq_node != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v.create_clock_edge(nullptr, atom, node, IN_DATA, 0); }), "is_clock_input_type(input_type)");
}

// Covers four ways of making an edge, two between given nodes and two from an input term, and
// shows that all start from the same neutral delay until a creator writes the real one.
TEST(EdgePrimitives, NewEdgesStartWithAZeroCellDelayAndEnterTheirNodes) {
  RUN run(1);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  RBQ_NODE* src = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* comb = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  ZEP_RECURSIVE_VISITOR& v = *run.visitor;
  RBQ_EDGE* between = v.connect_nodes_with_delay(atom, src, comb, in(5));
  // Takes no port type: the creator itself marks the edge as DB_CLOCK, which is what makes the
  // register file it as a clock.
  RBQ_EDGE* clock = v.create_clock_edge_between_nodes(nullptr, atom, src, reg);
  RBQ_EDGE* clear = v.create_clear_iterm_edge(nullptr, atom, reg, IN_CLEAR, 0);
  RBQ_EDGE* data = v.create_edge_for_iterm(nullptr, atom, reg, atom->get_input_term_by_type(IN_DATA, 0), IN_DATA);
  for (RBQ_EDGE* e : {between, clock, clear, data}) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(cell_text(cell_of(e->get_delay())), cell_text(fixed_cell(0, 0, RBQ_UNK_UNATE)));
    EXPECT_EQ(e->get_delay()->get_delay_element(), RBQ_CELL);
  }
  EXPECT_EQ(between->get_src_node_id(), src->get_id());
  EXPECT_EQ(between->get_dst_node_id(), comb->get_id());
  // Both nodes are known here, so the edge enters both groups at once. The edges made from terms
  // have only their destination side at this point.
  EXPECT_TRUE(src->get_fanout_edges().contains(between));
  EXPECT_TRUE(comb->get_fanin_edges().contains(between));
  EXPECT_EQ(clock->get_edge_type(), DB_CLOCK);
  EXPECT_EQ(reg->get_first_clock_edge(), clock);               // a register files a clock by its class
  EXPECT_TRUE(reg->get_fanin_edges().contains(clear));         // asynchronous control
  EXPECT_TRUE(reg->get_synch_edges()->contains(data));         // data
  EXPECT_EQ(clear->get_src_node_id(), RBQ_NO_ID);              // the walk gives the term's node later
}

TEST(EdgePrimitives, Types32And44EnterTheRegisterOfADspAtomAsFaninType19) {
  RUN run(1);
  GNR_ATOM_NETLIST& atoms = run.design.atoms;
  // The kind flags belong to the type, not to the atom, so every atom of type 300 or 301 counts as
  // a DSP atom, whatever its id.
  atoms.get_or_create_type(300)->set_kind_flags(GNR_KIND_MAC_MULT);
  atoms.get_or_create_type(301)->set_kind_flags(GNR_KIND_MAC_OUT);
  GNR_ATOM_NODE* mult = atoms.create_atom(30, 300);
  GNR_ATOM_NODE* mac_out = atoms.create_atom(31, 301);
  GNR_ATOM_NODE* plain = run.design.legal_atom;
  for (GNR_ATOM_NODE* a : {mult, mac_out, plain})
    for (int32_t t : {32, 44}) run.design.add_driven(a, in(t), 0);
  for (int32_t t : {32, 44}) {
    SCOPED_TRACE(t);
    for (GNR_ATOM_NODE* a : {mult, mac_out, plain}) {
      // A new register for each combination keeps an edge of the previous round from answering the
      // group queries.
      RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
      RBQ_EDGE* e = run.visitor->create_iterm_edge(nullptr, a, reg, in(t), 0, in(t));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->get_edge_type(), t);  // the edge keeps its type
      // 32 and 44 are clock classes of the register; 19 is filed with the data.
      const bool dsp = a != plain;
      // Exactly one group holds the edge: type 32 on the multiplier is filed with the data, and
      // the same type on the plain atom with the clocks.
      EXPECT_EQ(reg->get_synch_edges()->contains(e), dsp);
      EXPECT_EQ(reg->get_clock_edges()->contains(e), !dsp);
    }
  }
}

// ======== Update-only modes ========

TEST(UpdateModes, CreatorsFindTheBuiltEdgesRewriteTheirDelaysAndHandNothingOn) {
  RUN run(7);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* a = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* b = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* c = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* d = make_node(run.netlist(), RBQ_COMB_NODE);
  // The first three edges start from input terms and the last two join given nodes, so the update
  // below has to find edges in both ways.
  RBQ_EDGE* data = run.visitor->create_data_to_buried_edge(atom, reg, IN_DATA, BUR_REG, 0);
  RBQ_EDGE* clear = run.visitor->create_clear_edge_and_visit(atom, reg, IN_CLEAR, BUR_REG, 0);
  RBQ_EDGE* clock = run.visitor->create_register_clock_edge(atom, reg, IN_CLOCK, BUR_REG, 0);
  RBQ_EDGE* between = run.visitor->create_buried_to_output_delay_edge(atom, a, b, BUR_REG, OUT_Q, in(5));
  RBQ_EDGE* buried_clock = run.visitor->create_clock_buried_to_output_edge(atom, c, d, BUR_CLOCK, OUT_Q);
  // Only the term edges need this step. The two edges between nodes already have both ends and can
  // be found from the nodes themselves.
  attach_ipin(run.netlist(), data, atom->get_input_term_by_type(IN_DATA, 0));
  attach_ipin(run.netlist(), clear, atom->get_input_term_by_type(IN_CLEAR, 0));
  attach_ipin(run.netlist(), clock, atom->get_input_term_by_type(IN_CLOCK, 0));
  // Remembered so that an update which made a duplicate, instead of finding the old edge, shows up
  // as a changed count.
  const uint32_t edges = run.netlist().num_edges();

  // The device data changes; an update over the same atom rewrites the values in place.
  for (auto r : {arc(GNR_ARC_IB, IN_DATA, BUR_REG, 5101, GNR_NEGATIVE_UNATE), arc(GNR_ARC_IB, IN_CLEAR, BUR_REG, 5201, GNR_POSITIVE_UNATE),
                 arc(GNR_ARC_IB, IN_CLOCK, BUR_REG, 5301, GNR_NEGATIVE_UNATE), arc(GNR_ARC_BO, BUR_REG, OUT_Q, 5401, GNR_POSITIVE_UNATE),
                 arc(GNR_ARC_BO, BUR_CLOCK, OUT_Q, 5501, GNR_NEGATIVE_UNATE)})
    atom->set_arc(r);
  // From here on the same calls must return the same pointers. The values are far from the old
  // rows and differ from one another, so a stale delay or a wrong row is visible.
  run.switch_to_mode(2);
  EXPECT_EQ(run.visitor->create_data_to_buried_edge(atom, reg, IN_DATA, BUR_REG, 0), data);
  EXPECT_EQ(run.visitor->create_clear_edge_and_visit(atom, reg, IN_CLEAR, BUR_REG, 0), clear);
  EXPECT_EQ(run.visitor->create_register_clock_edge(atom, reg, IN_CLOCK, BUR_REG, 0), clock);
  EXPECT_EQ(run.visitor->create_buried_to_output_delay_edge(atom, a, b, BUR_REG, OUT_Q, in(5)), between);
  EXPECT_EQ(run.visitor->create_clock_buried_to_output_edge(atom, c, d, BUR_CLOCK, OUT_Q), buried_clock);
  EXPECT_EQ(run.netlist().num_edges(), edges);
  EXPECT_TRUE(run.visitor->handoffs.empty());
  EXPECT_EQ(cell_text(cell_of(data->get_delay())), cell_text(row_cell(5101, RBQ_NEG_UNATE)));
  // The clear delay is the new row plus the flip-flop node delay. It must be added to the fresh
  // row: added to the old contents it would grow with every update.
  EXPECT_EQ(cell_text(cell_of(clear->get_delay())), cell_text(row_cell(5201, RBQ_POS_UNATE, FF_CLEAR_PS)));
  EXPECT_EQ(cell_text(cell_of(clock->get_delay())), cell_text(row_cell(5301, RBQ_NEG_UNATE)));
  EXPECT_EQ(cell_text(cell_of(between->get_delay())), cell_text(row_cell(5401, RBQ_POS_UNATE)));
  EXPECT_EQ(cell_text(cell_of(buried_clock->get_delay())), cell_text(row_cell(5501, RBQ_NEG_UNATE)));
}

// The clear edge that is visited at once keeps the unateness of its row through the flip-flop
// node delay: in the update-only modes the creator sets it back afterwards, and a negative one is
// made positive for the add when the family keeps no unateness. Those writes do not lock.
TEST(UpdateModes, TheClearEdgeKeepsItsUnatenessAcrossTheNodeDelay) {
  struct CASE {
    bool no_unateness;
    uint32_t mode;
    int32_t gnr_unate;
    int32_t unateness;
    // In an update, setting the unateness back costs one write, and turning a negative one
    // positive before the add costs another when the family keeps none. That gives 2 for the
    // negative row in mode 2, 1 for the positive row in mode 3 and 0 in a build.
    uint64_t unlocked_writes;
  } cases[] = {
      {true, 0, GNR_NEGATIVE_UNATE, RBQ_NEG_UNATE, 0},
      {true, 2, GNR_NEGATIVE_UNATE, RBQ_NEG_UNATE, 2},
      {true, 3, GNR_POSITIVE_UNATE, RBQ_POS_UNATE, 1},
      {false, 2, GNR_NEGATIVE_UNATE, RBQ_NEG_UNATE, 1},
      {false, 0, GNR_NEGATIVE_UNATE, RBQ_NEG_UNATE, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.no_unateness ? "no unateness" : "unateness") + ", mode " + std::to_string(c.mode) +
                 ", gnr unate " + std::to_string(c.gnr_unate));
    // A static setting shared by all delays; the line after the loop puts it back so that later
    // tests do not inherit the last case.
    RBQ_DELAY::set_family_doesnt_support_unateness(c.no_unateness);
    RUN run(7);
    GNR_ATOM_NODE* atom = run.design.legal_atom;
    atom->set_arc(arc(GNR_ARC_IB, IN_CLEAR, BUR_REG, 5201, c.gnr_unate));
    RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
    // An update needs an edge to find, so it is first built in mode 0 and tied to its pin. The
    // build cases skip this and create their edge in the measured call below.
    if (c.mode != 0) {
      RBQ_EDGE* built = run.visitor->create_clear_edge_and_visit(atom, reg, IN_CLEAR, BUR_REG, 0);
      ASSERT_NE(built, nullptr);
      attach_ipin(run.netlist(), built, atom->get_input_term_by_type(IN_CLEAR, 0));
      run.switch_to_mode(c.mode);
    }
    // Cleared after the preparation, so that writes from the first build do not count toward the
    // expected number.
    RBQ_DELAY_LOCK::reset_unlocked_write_count();
    RBQ_EDGE* clear = run.visitor->create_clear_edge_and_visit(atom, reg, IN_CLEAR, BUR_REG, 0);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(RBQ_DELAY_LOCK::unlocked_write_count(), c.unlocked_writes);
    // Written again over the found edge in the update-only modes: the row and the node delay once.
    EXPECT_EQ(cell_text(cell_of(clear->get_delay())), cell_text(row_cell(5201, c.unateness, FF_CLEAR_PS)));
  }
  RBQ_DELAY::set_family_doesnt_support_unateness(false);
}

// In an update a missing edge normally yields null. A latch node that stands for an output term is
// the exception, and its new edge is handed on immediately.
TEST(UpdateModes, AMissingEdgeIsMadeAgainOnlyIntoALatchWhoseTermIsVisitedAtOnce) {
  RUN run(7, 3);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  GNR_ATOM_OTERM* q = run.design.atoms.add_oterm(atom, OUT_Q, 0);
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_NODE* latch = run.netlist().create_node(RBQ_REG_NODE, MEM_NEW("TEST", STA_OPIN_NODE_INFO, q), false, 0);
  // The node is made as a register and then turned into a latch by its flags, so both flags have
  // to change; it would otherwise still count as a register.
  latch->clear_flag(RBQ_NODE_FLAG_REGISTER);
  latch->set_flag(RBQ_NODE_FLAG_LATCH);
  // Same atom, ports and mode as the call on the latch below, so the kind of destination node is
  // what separates null from a new edge.
  EXPECT_EQ(run.visitor->create_data_to_output_edge(atom, reg, IN_DATA, OUT_Q, 0), nullptr);
  EXPECT_EQ(run.netlist().num_edges(), 0u);
  RBQ_EDGE* e = run.visitor->create_data_to_output_edge(atom, latch, IN_DATA, OUT_Q, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(cell_text(cell_of(e->get_delay())), cell_text(row_cell(201, RBQ_NEG_UNATE)));
  EXPECT_TRUE(latch->get_synch_edges()->contains(e));
  ASSERT_EQ(run.visitor->handoffs.size(), 1u);  // by the primitive, not by the creator
  EXPECT_TRUE(run.visitor->handoffs[0].now);
  EXPECT_FALSE(run.visitor->handoffs[0].assert_mode);
  EXPECT_EQ(run.visitor->handoffs[0].edge, e);
}

// The nodes are never joined, so each creator searches in vain. Most of them return null quietly,
// but the clock creators treat the missing edge as an error, which their callers must expect.
TEST(UpdateModes, FixedDelayCreatorsWriteNothingWhenNoEdgeIsFound) {
  RUN run(7, 2);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  RBQ_NODE* a = make_node(run.netlist(), RBQ_COMB_NODE);
  RBQ_NODE* b = make_node(run.netlist(), RBQ_COMB_NODE);
  ZEP_RECURSIVE_VISITOR& v = *run.visitor;
  EXPECT_EQ(zep_internal_error_of([&] {
              EXPECT_EQ(v.create_input_edge_fixed_delay(5, atom, a, b, IN_DATA, 3), nullptr);
              EXPECT_EQ(v.create_buried_to_buried_edge_fixed_delay(5, atom, a, b, BUR_REG, BUR_OTHER, in(5)), nullptr);
              EXPECT_EQ(v.create_buried_to_output_edge_fixed_delay(5, atom, a, b, BUR_REG, OUT_Q, in(5)), nullptr);
              EXPECT_EQ(v.create_input_to_output_delay_edge(atom, a, b, IN_DATA, OUT_Q), nullptr);
            }),
            "");
  // The clock creators between nodes require the edge.
  EXPECT_EQ(zep_internal_error_of([&] { v.create_clock_buried_edge_fixed_delay(5, atom, a, b, BUR_CLOCK); }), "edge != NULL");
  EXPECT_EQ(zep_internal_error_of([&] { v.create_clock_buried_to_buried_edge(atom, a, b, BUR_CLOCK, BUR_REG); }), "edge != NULL");
  EXPECT_EQ(run.netlist().num_edges(), 0u);
}

TEST(UpdateModes, EachUsageOfATermRewritesOneOfItsEdgesFromTheLastBack) {
  RUN run(7);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  GNR_ATOM_ITERM* term = atom->get_input_term_by_type(IN_ADATA, 0);  // usage 0
  // The term now has three usages, 0, 5 and the clock, although it is one physical input with one
  // pin node.
  term->add_usage(in(5));
  term->add_usage(IN_CLOCK);
  atom->set_arc(arc(GNR_ARC_IB, in(5), BUR_REG, 5601, GNR_NEGATIVE_UNATE));
  RBQ_NODE* node = make_node(run.netlist(), RBQ_COMB_NODE);
  // Two calls with identical arguments give two separate edges: in a build nothing is searched
  // for, so repeated calls add parallel edges between the same term and node.
  RBQ_EDGE* first = run.visitor->create_iterm_edge(nullptr, atom, node, IN_ADATA, 0, IN_ADATA);
  RBQ_EDGE* second = run.visitor->create_iterm_edge(nullptr, atom, node, IN_ADATA, 0, IN_ADATA);
  // Both edges have to leave the same pin, and their order in its fanout decides the result: the
  // second is added last and is therefore the first to be taken in the update.
  RBQ_NODE* ipin = attach_ipin(run.netlist(), first, term);
  second->set_src_node_id(ipin->get_id());
  ipin->get_fanout_edges().add(second);

  run.switch_to_mode(2);
  // With several usages there is no single edge to return, so null does not mean failure here; the
  // evidence is in the rewritten delays.
  EXPECT_EQ(run.visitor->create_edges_for_all_usages(atom, node, IN_ADATA, BUR_REG, 0), nullptr);
  // Usage 5 takes the last edge and brings the row at 5601, and the clock usage then steps back to
  // the first edge with the row at 501. Working from the front would exchange the two.
  EXPECT_EQ(cell_text(cell_of(second->get_delay())), cell_text(row_cell(5601, RBQ_NEG_UNATE)));  // usage 5
  EXPECT_EQ(cell_text(cell_of(first->get_delay())), cell_text(row_cell(501, RBQ_POS_UNATE)));    // usage 7
  EXPECT_TRUE(run.visitor->handoffs.empty());
}

// Counterpart to the test above: with one usage the result is unambiguous, and the method returns
// the edge both when it builds it and when it finds it again.
TEST(UpdateModes, ASingleUsageTermFindsItsEdgeAndReturnsIt) {
  RUN run(7);
  GNR_ATOM_NODE* atom = run.design.legal_atom;
  RBQ_NODE* reg = make_node(run.netlist(), RBQ_REG_NODE);
  RBQ_EDGE* e = run.visitor->create_edges_for_all_usages(atom, reg, IN_DATA, BUR_REG, 0);
  ASSERT_NE(e, nullptr);
  attach_ipin(run.netlist(), e, atom->get_input_term_by_type(IN_DATA, 0));
  // Replaces the row after the build, so the final comparison fails if the edge is found but its
  // delay is not rewritten.
  atom->set_arc(arc(GNR_ARC_IB, IN_DATA, BUR_REG, 5701, GNR_NEGATIVE_UNATE));
  run.switch_to_mode(2);
  EXPECT_EQ(run.visitor->create_edges_for_all_usages(atom, reg, IN_DATA, BUR_REG, 0), e);
  EXPECT_EQ(cell_text(cell_of(e->get_delay())), cell_text(row_cell(5701, RBQ_NEG_UNATE)));
}
