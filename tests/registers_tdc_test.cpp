// TDC-mode LUT delays: with the mode off nothing changes; with it on one LUT input, chosen once
// per process (slowest, or fastest with the switch, a tie going to the input tried later), gives
// its delay to every LUT data edge. Each test runs in its own process, so each makes the choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edges_test_fixture.h"

using namespace edges_test;

namespace {

const DB_BURIED_PORT_TYPE LUT_REG = bur(11);
const DB_OUTPUT_PORT_TYPE LUT_OUT = out(16);
const DB_INPUT_PORT_TYPE LUT_INPUTS[] = {DB_DATA_A, DB_DATA_B, DB_DATA_C, DB_DATA_D};

// Maximum cell delays per LUT input D, C, B, A; every transition of a row carries the same
// value, its minimum is 50 less, and buried and output rows differ by 1000.
struct LUT_DELAYS {
  int32_t d, c, b, a;
};

GNR_ATOM_ARC_ROW lut_row(GNR_ATOM_ARC_KIND kind, DB_INPUT_PORT_TYPE from, int32_t to, int32_t value) {
  GNR_ATOM_ARC_ROW r;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.unateness = GNR_POSITIVE_UNATE;
  r.set_all(value, value - 50);
  return r;
}

int32_t delay_of(const LUT_DELAYS& d, DB_INPUT_PORT_TYPE t) {
  switch (t) {
    case DB_DATA_D: return d.d;
    case DB_DATA_C: return d.c;
    case DB_DATA_B: return d.b;
    default: return d.a;
  }
}

// A LUT atom of type `type` whose inputs A..D have the given delays to the register and, 1000 ps
// more, to the output.
GNR_ATOM_NODE* make_lut(GNR_ATOM_NETLIST& atoms, uint32_t id, int32_t type, const LUT_DELAYS& d) {
  GNR_ATOM_TYPE_INFO* info = atoms.get_or_create_type(type);
  for (DB_INPUT_PORT_TYPE t : LUT_INPUTS) {
    info->arcs().set(lut_row(GNR_ARC_IB, t, LUT_REG, delay_of(d, t)));
    info->arcs().set(lut_row(GNR_ARC_IO, t, LUT_OUT, delay_of(d, t) + 1000));
  }
  return atoms.create_atom(id, type);
}

// One edge per LUT input, each starting with its own input's delay.
struct LUT_EDGES {
  std::vector<RBQ_EDGE*> edges;
  std::vector<DB_INPUT_PORT_TYPE> inputs;
};

LUT_EDGES own_delay_edges(RBQ_NETLIST& netlist, GNR_ATOM_NODE* atom, bool to_output) {
  LUT_EDGES e;
  for (DB_INPUT_PORT_TYPE t : LUT_INPUTS) {
    RBQ_EDGE* edge = netlist.create_edge(t, nullptr, false, 0);
    if (to_output)
      edge->get_delay()->set_delay_with_unateness(t, LUT_OUT, atom);
    else
      edge->get_delay()->set_delay_with_unateness(t, LUT_REG, atom);
    e.edges.push_back(edge);
    e.inputs.push_back(t);
  }
  return e;
}

int32_t max_cell(const RBQ_EDGE* edge) { return edge->get_delay()->get_delay(RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES); }
int32_t min_cell(const RBQ_EDGE* edge) { return edge->get_delay()->get_delay(RBQ_CELL, RBQ_MIN, RBQ_ALL_EDGES); }

std::vector<std::string> tdc_texts() {
  std::vector<std::string> texts;
  for (const std::string& t : debug_texts())
    if (t.rfind("TDC:", 0) == 0) texts.push_back(t);
  return texts;
}

// The host of one call with the TDC byte of the argument block as given.
struct TDC_HOST {
  explicit TDC_HOST(bool tdc) {
    host.args().tdc_mode = tdc ? 1 : 0;
  }
  ZEP_TEST_HOST host;
};

const LUT_DELAYS s_delays = {120, 100, 100, 130};

}  // namespace

TEST(RegistersTdc, ModeOffChangesNoEdgeAndReadsNoDelay) {
  {
    TDC_HOST off(false);
    GNR_ATOM_NODE* atom = make_lut(off.host.design().netlist(), 1, 100, s_delays);
    RECORDING_VISITOR visitor(&off.host.args());
    LUT_EDGES reg = own_delay_edges(off.host.netlist(), atom, false);
    LUT_EDGES outs = own_delay_edges(off.host.netlist(), atom, true);
    msg_clear_debug_lines();
    for (size_t i = 0; i < reg.edges.size(); ++i) {
      visitor.add_tdc_lut_to_dff_delay(atom, reg.edges[i], reg.inputs[i], LUT_REG);
      visitor.add_tdc_lut_to_output_delay(atom, outs.edges[i], outs.inputs[i], LUT_OUT);
      EXPECT_EQ(max_cell(reg.edges[i]), delay_of(s_delays, reg.inputs[i]));
      EXPECT_EQ(max_cell(outs.edges[i]), delay_of(s_delays, outs.inputs[i]) + 1000);
    }
    // Even what would be an error with the mode on is not looked at.
    EXPECT_EQ(zep_internal_error_of([&] { visitor.add_tdc_lut_to_dff_delay(nullptr, nullptr, in(16), LUT_REG); }), "");
    EXPECT_TRUE(tdc_texts().empty());
  }
  // Nothing was chosen while the mode was off: the first visitor with the mode on chooses.
  TDC_HOST on(true);
  GNR_ATOM_NODE* atom = make_lut(on.host.design().netlist(), 1, 100, s_delays);
  RECORDING_VISITOR visitor(&on.host.args());
  visitor.add_tdc_lut_to_dff_delay(atom, nullptr, DB_DATA_A, LUT_REG);
  EXPECT_EQ(tdc_texts(), std::vector<std::string>{"TDC: Using slowest LUT Input -> DFF with delay = 130"});
}

TEST(RegistersTdc, SlowestInputGivesItsDelayToEveryLutEdgeAndStaysChosen) {
  TDC_HOST on(true);
  GNR_ATOM_NODE* atom = make_lut(on.host.design().netlist(), 1, 100, s_delays);
  RECORDING_VISITOR visitor(&on.host.args());
  msg_clear_debug_lines();
  LUT_EDGES reg = own_delay_edges(on.host.netlist(), atom, false);
  for (size_t i = 0; i < reg.edges.size(); ++i) {
    SCOPED_TRACE(reg.inputs[i]);
    visitor.add_tdc_lut_to_dff_delay(atom, reg.edges[i], reg.inputs[i], LUT_REG);
    EXPECT_EQ(max_cell(reg.edges[i]), 130);  // DB_DATA_A, also on the edge of DB_DATA_C
    EXPECT_EQ(min_cell(reg.edges[i]), 80);
  }
  EXPECT_EQ(tdc_texts(), std::vector<std::string>{"TDC: Using slowest LUT Input -> DFF with delay = 130"});

  // A later atom, whose own slowest input is D, still gets input A's delay, now its own row.
  GNR_ATOM_NODE* later = make_lut(on.host.design().netlist(), 2, 101, {500, 200, 300, 150});
  RBQ_EDGE* edge = on.host.netlist().create_edge(DB_DATA_D, nullptr, false, 0);
  visitor.add_tdc_lut_to_dff_delay(later, edge, DB_DATA_D, LUT_REG);
  EXPECT_EQ(max_cell(edge), 150);
  EXPECT_EQ(tdc_texts().size(), 1u);
}

TEST(RegistersTdc, FastSwitchPicksTheFastestAndATieGoesToTheInputTriedLater) {
  cfg_set_value("wex_use_fast_lut_for_tdc", "1");
  TDC_HOST on(true);
  GNR_ATOM_NODE* atom = make_lut(on.host.design().netlist(), 1, 100, s_delays);
  RECORDING_VISITOR visitor(&on.host.args());
  msg_clear_debug_lines();
  LUT_EDGES reg = own_delay_edges(on.host.netlist(), atom, false);
  for (size_t i = 0; i < reg.edges.size(); ++i) {
    visitor.add_tdc_lut_to_dff_delay(atom, reg.edges[i], reg.inputs[i], LUT_REG);
    EXPECT_EQ(max_cell(reg.edges[i]), 100) << reg.inputs[i];
  }
  // C and B tie at 100 ps; B is tried after C.
  RBQ_EDGE* probe = on.host.netlist().create_edge(DB_DATA_A, nullptr, false, 0);
  visitor.add_tdc_lut_to_dff_delay(make_lut(on.host.design().netlist(), 2, 101, {10, 20, 30, 40}), probe,
                                   DB_DATA_A, LUT_REG);
  EXPECT_EQ(max_cell(probe), 30);  // the later atom's B row
  EXPECT_EQ(tdc_texts(), std::vector<std::string>{"TDC: Using fastest LUT Input -> DFF with delay = 100"});
}

TEST(RegistersTdc, OutputDelaysChooseTheirOwnInputAndSkipOtherOutputTypes) {
  TDC_HOST on(true);
  // Slowest to the output: D and C tie at 1130 ps; C is tried later.
  GNR_ATOM_NODE* atom = make_lut(on.host.design().netlist(), 1, 100, {130, 130, 100, 90});
  RECORDING_VISITOR visitor(&on.host.args());
  msg_clear_debug_lines();
  // Output type 18 is not a LUT output: nothing happens, not even the atom check.
  EXPECT_EQ(zep_internal_error_of([&] { visitor.add_tdc_lut_to_output_delay(nullptr, nullptr, DB_DATA_A, out(18)); }), "");
  EXPECT_TRUE(tdc_texts().empty());

  LUT_EDGES outs = own_delay_edges(on.host.netlist(), atom, true);
  for (size_t i = 0; i < outs.edges.size(); ++i) {
    visitor.add_tdc_lut_to_output_delay(atom, outs.edges[i], outs.inputs[i], LUT_OUT);
    EXPECT_EQ(max_cell(outs.edges[i]), 1130) << outs.inputs[i];
  }
  EXPECT_EQ(tdc_texts(), std::vector<std::string>{"TDC: Using slowest LUT Input -> DFF with delay = 1130"});
  // Input C is the choice: on a later atom the edges get C's row, not D's.
  GNR_ATOM_NODE* later = make_lut(on.host.design().netlist(), 2, 101, {40, 30, 20, 10});
  RBQ_EDGE* probe = on.host.netlist().create_edge(DB_DATA_D, nullptr, false, 0);
  visitor.add_tdc_lut_to_output_delay(later, probe, DB_DATA_D, LUT_OUT);
  EXPECT_EQ(max_cell(probe), 1030);

  // The register form keeps a choice of its own: C, the later of the two slowest.
  RBQ_EDGE* reg_edge = on.host.netlist().create_edge(DB_DATA_A, nullptr, false, 0);
  visitor.add_tdc_lut_to_dff_delay(atom, reg_edge, DB_DATA_A, LUT_REG);
  EXPECT_EQ(max_cell(reg_edge), 130);
  EXPECT_EQ(tdc_texts().back(), "TDC: Using slowest LUT Input -> DFF with delay = 130");
}

TEST(RegistersTdc, InternalErrorsNameTheAtomAndTheInput) {
  TDC_HOST on(true);
  GNR_ATOM_NODE* atom = make_lut(on.host.design().netlist(), 1, 100, s_delays);
  RECORDING_VISITOR visitor(&on.host.args());
  EXPECT_EQ(zep_internal_error_of([&] { visitor.add_tdc_lut_to_dff_delay(nullptr, nullptr, DB_DATA_A, LUT_REG); }),
            "gnr_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { visitor.add_tdc_lut_to_output_delay(nullptr, nullptr, DB_DATA_A, LUT_OUT); }),
            "gnr_node != 0");
  const std::string input_text =
      "(input_type == ::DB_DATA_A) || (input_type == ::DB_DATA_B) || (input_type == ::DB_DATA_C) || "
      "(input_type == ::DB_DATA_D)";
  EXPECT_EQ(zep_internal_error_of([&] { visitor.add_tdc_lut_to_dff_delay(atom, nullptr, in(16), LUT_REG); }), input_text);
  EXPECT_EQ(zep_internal_error_of([&] { visitor.add_tdc_lut_to_output_delay(atom, nullptr, in(11), LUT_OUT); }),
            input_text);
}

TEST(RegistersTdc, BaseVisitorSkipsTheInputTermDelayOnClockEdges) {
  ZEP_TEST_HOST host;
  RECORDING_VISITOR visitor(&host.args());
  EXPECT_TRUE(visitor.skip_iterm_delay_on_clock_edge());
}
