// The time-borrowing step after each atom: a pulse register's setup and hold micro delays, the
// borrowed time added behind it and taken off its enable edge, the adjustment switch, and every
// condition under which the step does nothing.
#include <gtest/gtest.h>

#include <string>

#include "edges_test_fixture.h"
#include "kvs_gumb/gumb_manager.h"
#include "vke_dev/vke_dev.h"

using namespace edges_test;

namespace {

constexpr int32_t FAMILY = 7;
// Type 121 is never given the time-borrowing flag, so atoms of it serve as sinks, sources and the
// "not a time-borrowing atom" case. The 120 here is an atom type; the same number also appears as
// an integer parameter id and as the default limit, and the three are independent.
constexpr int32_t TB_TYPE = 120;
constexpr int32_t SINK_TYPE = 121;
const DB_INPUT_PORT_TYPE ENABLE = DB_CLOCK_ENABLE;

// Model values of one pulse register.
struct PULSE {
  int32_t setting = 3;    // pulse-width setting p
  // The step borrows b = min(window, limit), so with the defaults the limit decides: min(300, 120)
  // = 120.
  int32_t limit = 120;    // integer parameter 120, w
  int32_t window = 300;   // borrowing window bw
  // What is left of it after borrowing, setup - b, becomes the register's setup micro delay and is
  // also the amount taken off the enable edge.
  int32_t setup = 500;    // tsu
  int32_t hold = 40;      // th
};

// A time-borrowing register atom whose output term of type 10 drives a sink, with a register
// node, the cell edge behind it and an enable edge in front of it.
struct TB_DESIGN {
  // Builds only the atoms, terms and model values. The timing nodes come from build(), which needs
  // a visitor, so a test that wants the full graph calls build() before running the step.
  TB_DESIGN(ZEP_TEST_HOST& host, const PULSE& pulse, bool buried_register, bool with_enable)
      : atoms(host.design().netlist()) {
    GNR_ATOM_TYPE_INFO* info = atoms.get_or_create_type(TB_TYPE);
    info->set_kind_flags(GNR_KIND_TIME_BORROWING | GNR_KIND_REGISTER);
    atom = atoms.create_atom(1, TB_TYPE);
    atom->set_implementation_type(390);
    set_int_param(atom, GNR_PARAM_INT, 120, pulse.limit);
    // The cast turns a setting of -1 into 4294967295 in the 64-bit parameter value.
    // ModelErrorsAreInternalErrors relies on the step still recognising that as the invalid
    // setting. An absent parameter is a different case: the step then returns false without an
    // error.
    set_int_param(atom, GNR_PARAM_ENUM, 72, static_cast<uint32_t>(pulse.setting));
    oterm = atoms.add_oterm(atom, DB_REG_OUT, 0);
    GNR_ATOM_NODE* sink = atoms.create_atom(2, SINK_TYPE);
    // The output term must be connected: for an atom whose term drives nothing the step returns
    // false, as the last test checks.
    atoms.connect(atoms.add_iterm(sink, in(12), 0), oterm);
    GNR_ATOM_NODE* source = atoms.create_atom(3, SINK_TYPE);
    GNR_ATOM_OTERM* source_out = atoms.add_oterm(source, out(1), 0);
    if (with_enable) {
      enable_iterm = atoms.add_iterm(atom, ENABLE, 0);
      atoms.connect(enable_iterm, source_out);
    }
    LQR_TIMING_NODE* model = host.design().timing_manager().get_or_create_timing_model(1);
    // Indices 9, 8 and 1068 hold the hold, setup and window values. They are filed under the same
    // setting that the atom carries in enum parameter 72, so the step finds them whichever setting
    // a test picks.
    model->set_timing_value(9, pulse.setting, pulse.hold);
    model->set_timing_value(8, pulse.setting, pulse.setup);
    model->set_timing_value(1068, pulse.setting, pulse.window);
    // The parameters hide the members of the same name, so this-> is needed to store them for
    // build().
    this->buried_register = buried_register;
    this->with_enable = with_enable;
  }

  // Static, so that tests can also give parameters to atoms they create themselves.
  static void set_int_param(GNR_ATOM_NODE* a, GNR_ATOM_PARAM_KIND kind, uint32_t id, int64_t value) {
    GNR_ATOM_PARAM p;
    p.kind = kind;
    p.id = id;
    p.value = value;
    a->set_param(p);
  }

  // The nodes, made by the visitor's node operations as a visit would make them.
  void build(ZEP_RECURSIVE_VISITOR& v, RBQ_NETLIST& netlist) {
    if (buried_register) {
      // A buried register behind the term's combinational node, its one fanout the cell edge.
      out_node = v.get_or_create_comb_node_for_oterm(oterm);
      reg_node = make_node(netlist, RBQ_REG_NODE);
      // Since the edge runs from the register to the term's node, the step has to go back over
      // that node's single fanin edge to reach the register. A second fanin edge is an internal
      // error, tested below.
      behind = v.connect_nodes_with_delay(atom, reg_node, out_node, DB_MAX_INPUT_PORT_TYPE);
      RBQ_DELAY_LOCK lock(behind->get_delay());
      // The values are maximum rise, minimum rise, maximum fall, then the fourth for minimum fall.
      // All differ, so a change to the wrong one shows up in the expected numbers.
      behind->get_delay()->set_delay(RBQ_CELL, 701, 651, 703, 653);
    } else {
      // The term's own register with a node delay for timing analysis.
      reg_node = v.get_or_create_reg_node_for_oterm(oterm, nullptr);
      // Here the minimum comes before the maximum, the reverse of set_delay above. The pointer is
      // kept because observe() reads the result through it, so the step has to change this very
      // object.
      node_delay = RBQ_DELAY::create_min_max_cell_delay(nullptr, 651, 701, RBQ_DELAY::MAXMIN_RF_UNATE);
      netlist.add_node_delay_for_sta(reg_node, node_delay);
    }
    if (with_enable) {
      RBQ_NODE* pin = v.create_ipin_node_for_iterm(enable_iterm, false);
      // The enable edge ends at the register node itself in both variants, not at the term's
      // combinational node.
      enable_edge = v.connect_nodes_with_delay(atom, pin, reg_node, ENABLE);
      RBQ_DELAY_LOCK lock(enable_edge->get_delay());
      enable_edge->get_delay()->set_delay(RBQ_CELL, 801, 751, 803, 753);
    }
  }

  // Gives the delay that receives the borrowed time: the cell edge when the register is buried,
  // otherwise the register's own node delay. Both are null until build() has run.
  RBQ_DELAY* delay_behind() const { return behind ? behind->get_delay() : node_delay; }

  GNR_ATOM_NETLIST& atoms;
  GNR_ATOM_NODE* atom = nullptr;
  GNR_ATOM_OTERM* oterm = nullptr;
  GNR_ATOM_ITERM* enable_iterm = nullptr;
  RBQ_NODE* out_node = nullptr;
  RBQ_NODE* reg_node = nullptr;
  RBQ_EDGE* behind = nullptr;
  RBQ_EDGE* enable_edge = nullptr;
  RBQ_DELAY* node_delay = nullptr;
  bool buried_register = true;
  bool with_enable = true;
};

struct OBSERVED {
  int32_t tsu, th;
  int32_t behind_max_rise, behind_max_fall, behind_min_rise;
  int32_t enable_max_rise, enable_max_fall, enable_min_rise;
};

// Needs build() to have run, since it follows reg_node and the delay behind it. Without an enable
// edge the three enable fields stay 0 from the value initialisation.
OBSERVED observe(const TB_DESIGN& d) {
  OBSERVED o{};
  o.tsu = d.reg_node->get_micro_delay(RBQ_TSU);
  o.th = d.reg_node->get_micro_delay(RBQ_TH);
  const RBQ_DELAY* b = d.delay_behind();
  o.behind_max_rise = b->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR);
  o.behind_max_fall = b->get_delay(RBQ_CELL, RBQ_MAX, RBQ_FF);
  o.behind_min_rise = b->get_delay(RBQ_CELL, RBQ_MIN, RBQ_RR);
  if (d.enable_edge) {
    const RBQ_DELAY* e = d.enable_edge->get_delay();
    o.enable_max_rise = e->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR);
    o.enable_max_fall = e->get_delay(RBQ_CELL, RBQ_MAX, RBQ_FF);
    o.enable_min_rise = e->get_delay(RBQ_CELL, RBQ_MIN, RBQ_RR);
  }
  return o;
}

// The family has the time-borrowing trait unless a test says otherwise.
void enable_trait(int32_t family) { dev_set_family_trait(family, 171, true); }

}  // namespace

TEST(RegistersTimeBorrowing, WorkedCaseToThePicosecond) {
  enable_trait(FAMILY);
  ZEP_TEST_HOST host(FAMILY);
  TB_DESIGN d(host, PULSE{}, true, true);
  RECORDING_VISITOR v(&host.args());
  d.build(v, host.netlist());
  EXPECT_TRUE(v.post_process_register_timing(d.atom));
  const OBSERVED o = observe(d);
  // b = min(300, 120) = 120: setup 500 - 120, hold 40.
  EXPECT_EQ(o.tsu, 380);
  EXPECT_EQ(o.th, 40);
  // 120 ps more on the maximum behind the register, the minimum unchanged.
  EXPECT_EQ(o.behind_max_rise, 821);
  EXPECT_EQ(o.behind_max_fall, 823);
  EXPECT_EQ(o.behind_min_rise, 651);
  // 380 ps less on the maximum of the enable edge.
  EXPECT_EQ(o.enable_max_rise, 421);
  EXPECT_EQ(o.enable_max_fall, 423);
  EXPECT_EQ(o.enable_min_rise, 751);
}

TEST(RegistersTimeBorrowing, RegisterOnTheTermUsesItsNodeDelayAndWithoutEnableKeepsNoEnableEdge) {
  enable_trait(FAMILY);
  ZEP_TEST_HOST host(FAMILY);
  PULSE pulse;
  // With b = 300 the setup is 500 - 300 = 200 and the maximum behind the register is 701 + 300 =
  // 1001.
  pulse.limit = 450;  // the window is the smaller: b = 300
  TB_DESIGN d(host, pulse, false, false);
  RECORDING_VISITOR v(&host.args());
  d.build(v, host.netlist());
  const uint32_t edges_before = host.netlist().num_edges();
  EXPECT_TRUE(v.post_process_register_timing(d.atom));
  const OBSERVED o = observe(d);
  EXPECT_EQ(o.tsu, 200);
  EXPECT_EQ(o.th, 40);
  EXPECT_EQ(o.behind_max_rise, 1001);
  EXPECT_EQ(o.behind_min_rise, 651);
  // With no enable edge to shorten, the step must not create one.
  EXPECT_EQ(host.netlist().num_edges(), edges_before);
}

// With the switch on, setting 2 adds 250 to both window and hold (100 to 350, 40 to 290) and
// setting 1 adds 200 (100 to 300, 40 to 240). The limit of 400 exceeds every window, so b is the
// widened window and setup is 500 - 350 = 150 or 500 - 300 = 200.
TEST(RegistersTimeBorrowing, AdjustmentSwitchWidensWindowAndHoldForSettingsOneAndTwo) {
  struct CASE {
    bool adjust;
    int32_t setting;
    int32_t window, limit;
    int32_t tsu, th, added;
  };
  // setup 500, hold 40 in every case.
  const CASE cases[] = {
      {true, 2, 100, 400, 150, 290, 350},   // bw 350, th 290
      {true, 1, 100, 400, 200, 240, 300},   // bw 300, th 240
      {true, 3, 100, 400, 400, 40, 100},    // no adjustment for other settings
      {false, 2, 100, 400, 400, 40, 100},   // switch off
  };
  enable_trait(FAMILY);
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "adjust " << c.adjust << " p " << c.setting);
    // Written on each pass, before the host is created, so that no row depends on the value the
    // row before it left behind.
    cfg_set_value("TIS_ADJUST_TBFF", c.adjust ? "1" : "0");
    ZEP_TEST_HOST host(FAMILY);
    PULSE pulse;
    pulse.setting = c.setting;
    pulse.window = c.window;
    pulse.limit = c.limit;
    TB_DESIGN d(host, pulse, true, true);
    RECORDING_VISITOR v(&host.args());
    d.build(v, host.netlist());
    EXPECT_TRUE(v.post_process_register_timing(d.atom));
    const OBSERVED o = observe(d);
    EXPECT_EQ(o.tsu, c.tsu);
    EXPECT_EQ(o.th, c.th);
    EXPECT_EQ(o.behind_max_rise, 701 + c.added);
    // The enable edge loses the remaining setup, not the borrowed time: in the first row 801 - 150
    // = 651.
    EXPECT_EQ(o.enable_max_rise, 801 - c.tsu);
  }
}

// Each row spoils one value and leaves the others valid, so the text of the failed condition tells
// which check stopped the step.
TEST(RegistersTimeBorrowing, ModelErrorsAreInternalErrors) {
  struct CASE {
    const char* what;
    int32_t window, hold, setup;
    int32_t setting;
    const char* text;
  };
  const int32_t illegal = LQR_ILLEGAL_DELAY;
  const CASE cases[] = {
      {"negative window", -1, 40, 500, 3, "borrowing_window >= 0"},
      {"illegal hold", 300, illegal, 500, 3, "th != LQR_ILLEGAL_DELAY"},
      {"illegal setup", 300, 40, illegal, 3, "tsu != LQR_ILLEGAL_DELAY"},
      {"invalid setting", 300, 40, 500, -1, "tpw_setting != TDC_PULSE_WIDTH_INVALID"},
  };
  enable_trait(FAMILY);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ZEP_TEST_HOST host(FAMILY);
    PULSE pulse;
    pulse.window = c.window;
    pulse.hold = c.hold;
    pulse.setup = c.setup;
    pulse.setting = c.setting;
    TB_DESIGN d(host, pulse, true, true);
    RECORDING_VISITOR v(&host.args());
    d.build(v, host.netlist());
    EXPECT_EQ(zep_internal_error_of([&] { v.post_process_register_timing(d.atom); }), c.text);
  }
}

TEST(RegistersTimeBorrowing, InconsistentNodesAreInternalErrors) {
  enable_trait(FAMILY);
  {
    // The term's node is not a register and has two fanin edges.
    ZEP_TEST_HOST host(FAMILY);
    TB_DESIGN d(host, PULSE{}, true, true);
    RECORDING_VISITOR v(&host.args());
    d.build(v, host.netlist());
    // build() already gave the term's node one fanin edge from the buried register; this adds the
    // second.
    v.connect_nodes_with_delay(d.atom, make_node(host.netlist(), RBQ_REG_NODE), d.out_node, DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(zep_internal_error_of([&] { v.post_process_register_timing(d.atom); }), "node->fanin_edges_size() == 1");
  }
  {
    // The node behind the term is combinational.
    ZEP_TEST_HOST host(FAMILY);
    // build() is not called here, because the node behind the term has to be of the wrong kind and
    // is made by hand below.
    TB_DESIGN d(host, PULSE{}, true, false);
    RECORDING_VISITOR v(&host.args());
    RBQ_NODE* out_node = v.get_or_create_comb_node_for_oterm(d.oterm);
    v.connect_nodes_with_delay(d.atom, make_node(host.netlist(), RBQ_COMB_NODE), out_node, DB_MAX_INPUT_PORT_TYPE);
    EXPECT_EQ(zep_internal_error_of([&] { v.post_process_register_timing(d.atom); }), "node->is_reg()");
  }
  {
    // A register on the term without a node delay: it has a term of its own.
    ZEP_TEST_HOST host(FAMILY);
    TB_DESIGN d(host, PULSE{}, false, false);
    RECORDING_VISITOR v(&host.args());
    v.get_or_create_reg_node_for_oterm(d.oterm, nullptr);
    EXPECT_EQ(zep_internal_error_of([&] { v.post_process_register_timing(d.atom); }), "reg_node->get_oterm() == 0");
  }
  {
    // The model is missing.
    ZEP_TEST_HOST host(FAMILY);
    TB_DESIGN d(host, PULSE{}, true, true);
    // A complete time-borrowing atom with parameters and a connected output. The constructor made
    // a timing model only for 1, the id of its own atom, so the step finds none for atom 9.
    GNR_ATOM_NODE* other = d.atoms.create_atom(9, TB_TYPE);
    other->set_implementation_type(390);
    TB_DESIGN::set_int_param(other, GNR_PARAM_INT, 120, 100);
    TB_DESIGN::set_int_param(other, GNR_PARAM_ENUM, 72, 3);
    GNR_ATOM_OTERM* o = d.atoms.add_oterm(other, DB_REG_OUT, 0);
    d.atoms.connect(d.atoms.add_iterm(d.atoms.get_atom(2), in(13), 0), o);
    RECORDING_VISITOR v(&host.args());
    v.get_or_create_reg_node_for_oterm(o, nullptr);
    EXPECT_EQ(zep_internal_error_of([&] { v.post_process_register_timing(other); }), "timing_node");
  }
}

// Each row breaks one condition for the step. Doing nothing means three things: it returns false,
// the netlist dump is unchanged and the register's setup micro delay is still the illegal value.
TEST(RegistersTimeBorrowing, StepDoesNothingForOtherAtomsAndSettings) {
  struct CASE {
    const char* what;
    int32_t family;
    bool trait;
    const char* switch_value;  // ZEP_ENABLE_TIME_BORROWING
    // A plain function pointer, to which lambdas without captures convert. Null means the design
    // is used as built.
    void (*change)(TB_DESIGN&);
  };
  const CASE cases[] = {
      {"family 41 without its load-time switch", 41, true, nullptr, nullptr},
      {"family without the trait", 9, false, nullptr, nullptr},
      {"time borrowing switched off", FAMILY, true, "0", nullptr},
      {"implementation type", FAMILY, true, nullptr, [](TB_DESIGN& d) { d.atom->set_implementation_type(391); }},
      {"no pulse-width setting", FAMILY, true, nullptr,
       [](TB_DESIGN& d) {
         GNR_ATOM_NODE* a = d.atoms.create_atom(7, TB_TYPE);
         a->set_implementation_type(390);
         TB_DESIGN::set_int_param(a, GNR_PARAM_INT, 120, 100);
         // From here the step is run on the new atom, while reg_node still belongs to the one
         // built first; the check at the end of the loop reads that earlier register.
         d.atom = a;
       }},
      {"not a time-borrowing atom", FAMILY, true, nullptr,
       [](TB_DESIGN& d) {
         GNR_ATOM_NODE* a = d.atoms.create_atom(7, SINK_TYPE);
         a->set_implementation_type(390);
         TB_DESIGN::set_int_param(a, GNR_PARAM_INT, 120, 100);
         TB_DESIGN::set_int_param(a, GNR_PARAM_ENUM, 72, 3);
         d.atom = a;
       }},
      {"unconnected output term", FAMILY, true, nullptr,
       [](TB_DESIGN& d) {
         GNR_ATOM_NODE* a = d.atoms.create_atom(7, TB_TYPE);
         a->set_implementation_type(390);
         TB_DESIGN::set_int_param(a, GNR_PARAM_INT, 120, 100);
         TB_DESIGN::set_int_param(a, GNR_PARAM_ENUM, 72, 3);
         d.atoms.add_oterm(a, DB_REG_OUT, 0);
         d.atom = a;
       }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    dev_set_family_trait(c.family, 171, c.trait);
    // Rows without a value remove the switch rather than set it to "1", so a "0" from an earlier
    // row cannot be what stops the step in a later one.
    if (c.switch_value)
      cfg_set_value("ZEP_ENABLE_TIME_BORROWING", c.switch_value);
    else
      cfg_unset_value("ZEP_ENABLE_TIME_BORROWING");
    ZEP_TEST_HOST host(c.family);
    TB_DESIGN d(host, PULSE{}, true, true);
    RECORDING_VISITOR v(&host.args());
    d.build(v, host.netlist());
    if (c.change) c.change(d);
    // Taken after the row's change, so that only what the step itself does could make the two
    // dumps differ.
    const std::string before = rbq_dump(host.netlist());
    EXPECT_FALSE(v.post_process_register_timing(d.atom));
    EXPECT_EQ(rbq_dump(host.netlist()), before);
    EXPECT_EQ(d.reg_node->get_micro_delay(RBQ_TSU), RBQ_ILLEGAL_DELAY);
  }
  // The last row left the trait on and the switch unset for this family. A null atom is then an
  // internal error, not a quiet false.
  ZEP_TEST_HOST host(FAMILY);
  RECORDING_VISITOR v(&host.args());
  EXPECT_EQ(zep_internal_error_of([&] { v.post_process_register_timing(nullptr); }), "gnr_node");
}
