// Mapper creation and deletion (deletion is safe without mappers) and the Prevan timing singleton.
#include <gtest/gtest.h>

#include "kvs_mdv/kvs_mdv.h"

namespace {

template <class T>
T* key(int i) {
  static char storage[8];
  return reinterpret_cast<T*>(&storage[i]);
}

}  // namespace

TEST(KvsMdv, DeleteWithoutMappersIsSafe) {
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  MDV_MAPPER::delete_mappers();
  MDV_MAPPER::delete_mappers();
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  EXPECT_EQ(mdv_mapper_log().delete_calls, 2);
  EXPECT_EQ(mdv_mapper_log().create_from_netlist + mdv_mapper_log().create_from_atoms, 0);
}

TEST(KvsMdv, CreateFromNetlistOrAtomsThenDelete) {
  GNR_ATOM_NETLIST* netlist = key<GNR_ATOM_NETLIST>(0);
  MDV_MAPPER::create_mappers(netlist);
  EXPECT_TRUE(MDV_MAPPER::has_mappers());
  EXPECT_EQ(mdv_mapper_log().netlist, netlist);

  // A second creation replaces the first one's mappers.
  std::vector<GNR_ATOM_NODE*> atoms = {key<GNR_ATOM_NODE>(1), key<GNR_ATOM_NODE>(2)};
  CMP_FACADE* facade = key<CMP_FACADE>(3);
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
  const GNR_ATOM_ITERM* iterm = key<GNR_ATOM_ITERM>(4);
  const GNR_ATOM_OTERM* oterm = key<GNR_ATOM_OTERM>(5);
  EXPECT_EQ(timing->get_unateness(nullptr, iterm, oterm), MDV_UNATENESS_UNKNOWN);

  mdv_set_timing_available(true);
  mdv_set_use_min_delays(true);
  mdv_set_unateness(iterm, oterm, 1);
  EXPECT_TRUE(timing->is_timing_available());
  EXPECT_TRUE(timing->use_min_delays());
  EXPECT_EQ(timing->get_unateness(nullptr, iterm, oterm), 1);
  EXPECT_EQ(timing->get_unateness(nullptr, iterm, key<GNR_ATOM_OTERM>(6)), MDV_UNATENESS_UNKNOWN);
}
