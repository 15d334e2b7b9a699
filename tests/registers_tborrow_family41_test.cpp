// Family 41 applies the time-borrowing step only with the load-time switch on. The switch is read
// when the library is loaded, so this program sets it before any other static object starts.
#include <gtest/gtest.h>

#include <tuple>

#include "edges_test_fixture.h"
#include "kvs_gumb/gumb_manager.h"
#include "vke_dev/vke_dev.h"

using namespace edges_test;

namespace {

// Runs before the library's own load-time steps (default priority).
struct SWITCH_AT_LOAD {
  SWITCH_AT_LOAD() { cfg_set_value("zep_enable_velmorin_tborrow", "1"); }
};
SWITCH_AT_LOAD s_switch_at_load __attribute__((init_priority(101)));

}  // namespace

TEST(RegistersTimeBorrowingFamily41, LoadTimeSwitchLetsTheStepRun) {
  ASSERT_TRUE(zep_load_time_switches().enable_velmorin_tborrow);
  dev_set_family_trait(41, 171, true);
  ZEP_TEST_HOST host(41);
  GNR_ATOM_NETLIST& atoms = host.design().netlist();
  atoms.get_or_create_type(120)->set_kind_flags(GNR_KIND_TIME_BORROWING | GNR_KIND_REGISTER);
  GNR_ATOM_NODE* atom = atoms.create_atom(1, 120);
  atom->set_implementation_type(390);
  for (auto [kind, id, value] : {std::tuple{GNR_PARAM_INT, 120u, 120}, std::tuple{GNR_PARAM_ENUM, 72u, 3}}) {
    GNR_ATOM_PARAM p;
    p.kind = kind;
    p.id = id;
    p.value = value;
    atom->set_param(p);
  }
  GNR_ATOM_OTERM* oterm = atoms.add_oterm(atom, DB_REG_OUT, 0);
  atoms.connect(atoms.add_iterm(atoms.create_atom(2, 121), in(12), 0), oterm);
  LQR_TIMING_NODE* model = host.design().timing_manager().get_or_create_timing_model(1);
  model->set_timing_value(9, 3, 40);
  model->set_timing_value(8, 3, 500);
  model->set_timing_value(1068, 3, 300);

  RECORDING_VISITOR v(&host.args());
  RBQ_NODE* reg_node = v.get_or_create_reg_node_for_oterm(oterm, nullptr);
  host.netlist().add_node_delay_for_sta(
      reg_node, RBQ_DELAY::create_min_max_cell_delay(nullptr, 651, 701, RBQ_DELAY::MAXMIN_RF_UNATE));
  EXPECT_TRUE(v.post_process_register_timing(atom));
  EXPECT_EQ(reg_node->get_micro_delay(RBQ_TSU), 380);
  EXPECT_EQ(reg_node->get_micro_delay(RBQ_TH), 40);
  EXPECT_EQ(host.netlist().get_node_delay_for_sta(reg_node)->get_delay(RBQ_CELL, RBQ_MAX, RBQ_RR), 821);
}
