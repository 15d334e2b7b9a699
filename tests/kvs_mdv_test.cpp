// Mapper creation and deletion (deletion is safe without mappers) and the Prevan timing singleton.
#include <gtest/gtest.h>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "kvs_mdv/kvs_mdv.h"

TEST(KvsMdv, DeleteWithoutMappersIsSafe) {
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  MDV_MAPPER::delete_mappers();
  MDV_MAPPER::delete_mappers();
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  EXPECT_EQ(mdv_mapper_log().delete_calls, 2);
  EXPECT_EQ(mdv_mapper_log().create_from_netlist + mdv_mapper_log().create_from_atoms, 0);
}

TEST(KvsMdv, CreateFromNetlistOrAtomsThenDelete) {
  GNR_ATOM_NETLIST netlist;
  MDV_MAPPER::create_mappers(&netlist);
  EXPECT_TRUE(MDV_MAPPER::has_mappers());
  EXPECT_EQ(mdv_mapper_log().netlist, &netlist);

  // A second creation replaces the first one's mappers.
  std::vector<GNR_ATOM_NODE*> atoms = {netlist.create_atom(0, 230), netlist.create_atom(1, 230)};
  CMP_FACADE facade_object;
  CMP_FACADE* facade = &facade_object;
  MDV_MAPPER::create_mappers(atoms, facade);
  EXPECT_EQ(mdv_mapper_log().netlist, nullptr);
  EXPECT_EQ(mdv_mapper_log().atoms, atoms);
  EXPECT_EQ(mdv_mapper_log().facade, facade);
  EXPECT_EQ(mdv_mapper_log().create_from_netlist, 1);
  EXPECT_EQ(mdv_mapper_log().create_from_atoms, 1);

  MDV_MAPPER::delete_mappers();
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  EXPECT_TRUE(mdv_mapper_log().atoms.empty());
}

TEST(KvsMdv, PrevanTimingIsMadeOnFirstUseAndAnswersAbsentUntilSet) {
  EXPECT_FALSE(MDV_PREVAN_TIMING::instance_exists());
  MDV_PREVAN_TIMING* timing = MDV_PREVAN_TIMING::get_instance();
  ASSERT_NE(timing, nullptr);
  EXPECT_TRUE(MDV_PREVAN_TIMING::instance_exists());
  EXPECT_EQ(MDV_PREVAN_TIMING::get_instance(), timing);
  EXPECT_FALSE(timing->is_timing_available());
  EXPECT_FALSE(timing->use_min_delays());
  GNR_ATOM_NETLIST netlist;
  GNR_ATOM_NODE* atom = netlist.create_atom(0, 600);
  const GNR_ATOM_ITERM* iterm = netlist.add_iterm(atom, static_cast<DB_INPUT_PORT_TYPE>(3), 0);
  const GNR_ATOM_OTERM* oterm = netlist.add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
  const GNR_ATOM_OTERM* other_oterm = netlist.add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(9), 1);
  EXPECT_EQ(timing->get_unateness(atom, iterm, oterm), MDV_UNATENESS_UNKNOWN);

  mdv_set_timing_available(true);
  mdv_set_use_min_delays(true);
  mdv_set_unateness(iterm, oterm, 1);
  EXPECT_TRUE(timing->is_timing_available());
  EXPECT_TRUE(timing->use_min_delays());
  EXPECT_EQ(timing->get_unateness(atom, iterm, oterm), 1);
  EXPECT_EQ(timing->get_unateness(atom, iterm, other_oterm), MDV_UNATENESS_UNKNOWN);
}
