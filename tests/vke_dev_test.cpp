// Device library stand-in: family traits, part to device, the current device with its basic
// information and cell records, and the absent answers callers test for.
#include <gtest/gtest.h>

#include <vector>

#include "jov_mem/jov_mem.h"
#include "vke_dev/vke_dev.h"
#include "vke_hups/vke_hups.h"
#include "vke_kwol/vke_kwol.h"

// Fills the device library's tables through free setter functions and reads them back through the
// static family and part managers and through device objects. A device is made by number and
// starts with no basic or kz information. Separate create calls add those parts, and the getters
// then return them. What was never set is answered by a marker constant, null or false, and the
// cases check such answers beside real ones. The current device is state shared across calls, and
// dev_reset clears it together with the family and part tables.
TEST(VkeDev, TraitsAreKeptPerFamilyAndTrait) {
  dev_set_family_trait(5, 171, true);
  dev_set_family_trait(30, 94, true);
  dev_set_family_trait(30, 171, false);
  dev_set_new_vke_support(5, true);
  dev_set_new_vke_support(6, false);
  struct Case { int32_t family; int32_t trait; bool expect; };
  // The pairs {171, 5} and {94, 30} reuse stored numbers with the roles swapped, so a lookup that
  // ignored argument order would fail here. {5, 94} asks for a trait that only family 30 was
  // given, and family -5 must answer false like any unknown family.
  const Case cases[] = {{5, 171, true}, {5, 94, false}, {30, 94, true}, {30, 171, false},
                        {6, 171, false}, {171, 5, false}, {94, 30, false}, {-5, 171, false}};
  for (const Case& c : cases)
    EXPECT_EQ(DEV_FAMILY_MANAGER::test_trait_of(c.family, c.trait), c.expect) << c.family << "/" << c.trait;
  EXPECT_TRUE(DEV_FAMILY_MANAGER::has_new_vke_support(5));
  EXPECT_FALSE(DEV_FAMILY_MANAGER::has_new_vke_support(6));
  // Family 7 was never given a value and answers the same false as family 6, which was set to
  // false, so callers cannot tell the two apart.
  EXPECT_FALSE(DEV_FAMILY_MANAGER::has_new_vke_support(7));
}

TEST(VkeDev, PartToDeviceAndFamily) {
  dev_set_part(1001, 455, 7);
  dev_set_part(1002, 476, 50);
  EXPECT_EQ(DEV_PART_MANAGER::get_device_of(1001), 455);
  EXPECT_EQ(DEV_PART_MANAGER::get_family_of(1001), 7);
  EXPECT_EQ(DEV_PART_MANAGER::get_device_of(1002), 476);
  EXPECT_EQ(DEV_PART_MANAGER::get_family_of(1002), 50);
  // Part 1003 was never registered. Device and family each answer with their own invalid marker,
  // not with the values of a neighbouring part.
  EXPECT_EQ(DEV_PART_MANAGER::get_device_of(1003), DEV_DEVICE_INVALID);
  EXPECT_EQ(DEV_PART_MANAGER::get_family_of(1003), DEV_FAMILY_INVALID);
  EXPECT_FALSE(dev_is_real_part(DEV_PART_INVALID));
  EXPECT_FALSE(dev_is_real_part(DEV_PART_GENERIC));
  EXPECT_TRUE(dev_is_real_part(1001));
}

TEST(VkeDev, TemperaturesPerFamilyAndGrade) {
  dev_set_family_temperature(3, 2, -40, 125);
  EXPECT_EQ(DEV_FAMILY_MANAGER::get_min_temperature_of(3, 2), -40);
  EXPECT_EQ(DEV_FAMILY_MANAGER::get_max_temperature_of(3, 2), 125);
  // Grade 1 of family 3 has no entry although grade 2 does, and the next check swaps family and
  // grade. Both expect the illegal marker, because a default of 0 would pass for a real
  // temperature.
  EXPECT_EQ(DEV_FAMILY_MANAGER::get_max_temperature_of(3, 1), DEV_ILLEGAL_TEMPERATURE);
  EXPECT_EQ(DEV_FAMILY_MANAGER::get_min_temperature_of(2, 3), DEV_ILLEGAL_TEMPERATURE);
}

TEST(VkeDev, CurrentDeviceIsAbsentUntilSet) {
  // This holds only if no earlier case in the same process has left a current device behind.
  EXPECT_EQ(KWOL_UTILITY::get_current_device(), nullptr);
  DEV_DEVICE* device = dev_create_device(466);
  // Creating a device makes neither information block, so code that receives a bare device has to
  // check both getters for null.
  EXPECT_EQ(device->get_basic_info(), nullptr);
  EXPECT_EQ(device->get_kz_info(), nullptr);
  kwol_set_current_device(device);
  EXPECT_EQ(KWOL_UTILITY::get_current_device(), device);
  EXPECT_EQ(dev_find_device(466), device);
  EXPECT_EQ(dev_create_device(466), device);  // one object per device number
  EXPECT_EQ(dev_find_device(467), nullptr);
  kwol_set_current_device(nullptr);
  EXPECT_EQ(KWOL_UTILITY::get_current_device(), nullptr);
}

TEST(VkeDev, FamilyLineMakesCurrentDeviceWithBasicInfo) {
  kwol_set_current_device_family(48);
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  // The fatal form is needed because the following lines dereference the device and then its basic
  // information.
  ASSERT_NE(device, nullptr);
  ASSERT_NE(device->get_basic_info(), nullptr);
  EXPECT_EQ(device->get_basic_info()->get_family_enum(), 48);
  EXPECT_EQ(device->get_kz_info(), nullptr);  // only the basic information is made
  // A second family line changes the same device.
  kwol_set_current_device_family(17);
  EXPECT_EQ(KWOL_UTILITY::get_current_device(), device);
  EXPECT_EQ(device->get_basic_info()->get_family_enum(), 17);
  // An explicitly chosen device keeps its number and gains basic information.
  DEV_DEVICE* other = dev_create_device(470);
  kwol_set_current_device(other);
  kwol_set_current_device_family(8);
  EXPECT_EQ(other->get_basic_info()->get_family_enum(), 8);
  // The family call writes only to the device that is current at that moment, so the first device
  // keeps 17 while device 470 gets 8.
  EXPECT_EQ(device->get_basic_info()->get_family_enum(), 17);
}

TEST(VkeDev, BasicInfoItemsAreValidOnlyWhenSet) {
  DEV_BASIC_INFO* info = dev_create_device(1)->create_basic_info();
  EXPECT_EQ(info->get_family_enum(), DEV_FAMILY_INVALID);
  EXPECT_FALSE(info->is_valid_int_enum(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM));
  EXPECT_FALSE(info->is_valid_bool_enum(78));
  info->set_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM, 17);
  info->set_bool_data(78, false);
  EXPECT_TRUE(info->is_valid_int_enum(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM));
  EXPECT_EQ(info->get_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM), 17);
  EXPECT_TRUE(info->is_valid_bool_enum(78));  // valid although its value is false
  EXPECT_FALSE(info->get_bool_data(78));
}

// Die data loads only what the die holds; locations answer the components they were given.
TEST(VkeDev, DieInfoLoadsWhatItHoldsAndAnswersLocations) {
  DEV_DEVICE* device = dev_create_device(3);
  EXPECT_EQ(device->get_die_info(), nullptr);
  DEV_DIE_INFO* die = device->create_die_info();
  // A second create call returns the existing die object, so pointers taken earlier still refer to
  // the device's die data.
  EXPECT_EQ(device->create_die_info(), die);
  struct Case { DEV_DIE_DATA_STATE state; bool loaded_before; bool loaded_after; };
  const Case cases[] = {{DEV_DIE_DATA_ABSENT, false, false},
                        {DEV_DIE_DATA_ON_REQUEST, false, true},
                        {DEV_DIE_DATA_LOADED, true, true}};
  for (const Case& c : cases) {
    // Every row reuses the same die, so the state is overwritten first. The loaded check must come
    // before load_data, since loading changes the answer: on-request data goes from false to true,
    // while absent data stays false even after the attempt.
    die->set_data_state(DEV_DIE_INFO_TYPE_PLACE, c.state);
    EXPECT_EQ(die->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE), c.loaded_before) << c.state;
    EXPECT_EQ(die->load_data(DEV_DIE_INFO_TYPE_PLACE), c.loaded_after) << c.state;
    EXPECT_EQ(die->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE), c.loaded_after) << c.state;
  }
  // The count value lies one past the last data type and -1 lies below the first. Both are refused
  // with false.
  EXPECT_FALSE(die->is_data_loaded(DEV_DIE_INFO_TYPE_COUNT));
  EXPECT_FALSE(die->load_data(-1));

  DEV_LOCATION loc;
  EXPECT_TRUE(loc.set_component(DEV_LOCATION_X_QUAD, 2));
  // Zero is a real component value and must read back as 0, while Y, which is never set, reads
  // back as the no-value marker.
  EXPECT_TRUE(loc.set_component(DEV_LOCATION_Z, 0));
  EXPECT_FALSE(loc.set_component(DEV_LOCATION_COMPONENT_COUNT, 5));
  die->set_location(40, loc);
  die->set_location(DEV_ILLEGAL_GLOBAL_ID, loc);  // not a placed index
  ASSERT_NE(die->get_location(40), nullptr);
  EXPECT_EQ(die->get_location(40)->get_component(DEV_LOCATION_X_QUAD), 2);
  EXPECT_EQ(die->get_location(40)->get_component(DEV_LOCATION_Z), 0);
  EXPECT_EQ(die->get_location(40)->get_component(DEV_LOCATION_Y), DEV_LOCATION_NO_VALUE);
  EXPECT_EQ(die->get_location(40)->get_component(-1), DEV_LOCATION_NO_VALUE);
  EXPECT_EQ(die->get_location(41), nullptr);
  EXPECT_EQ(die->get_location(DEV_ILLEGAL_GLOBAL_ID), nullptr);

  DEV_BASIC_INFO* info = device->create_basic_info();
  EXPECT_EQ(info->get_location_by_enum(DEV_LOCATION_SUB_LOC), nullptr);
  // True makes the location available and false withdraws it, after which the getter answers null
  // again.
  info->set_location_info(DEV_LOCATION_SUB_LOC, true);
  ASSERT_NE(info->get_location_by_enum(DEV_LOCATION_SUB_LOC), nullptr);
  EXPECT_EQ(info->get_location_by_enum(DEV_LOCATION_SUB_LOC)->get_component(), DEV_LOCATION_SUB_LOC);
  info->set_location_info(DEV_LOCATION_SUB_LOC, false);
  EXPECT_EQ(info->get_location_by_enum(DEV_LOCATION_SUB_LOC), nullptr);
}

TEST(VkeDev, CellRecordsByKzId) {
  DEV_KZ_INFO* kz = dev_create_device(2)->create_kz_info();
  kz->set_cell_record_type(0, 7);
  kz->set_cell_record_type(12, 9);
  kz->set_record_value(12, 18, "SIMPLE");
  kz->set_cell_record_type(DEV_ILLEGAL_KZ_ID, 5);  // names no record
  struct Case { int32_t id; int32_t expect; };
  // Ids 0 and 12 have records. Id 5 falls in the gap between them, 13 is just past the highest,
  // and 1 << 30 is far outside, so a lookup has to check its range before using the id.
  const Case cases[] = {{0, 7}, {12, 9}, {5, DEV_KZ_RECORD_TYPE_INVALID}, {13, DEV_KZ_RECORD_TYPE_INVALID},
                        {DEV_ILLEGAL_KZ_ID, DEV_KZ_RECORD_TYPE_INVALID}, {1 << 30, DEV_KZ_RECORD_TYPE_INVALID}};
  for (const Case& c : cases) EXPECT_EQ(kz->get_cell_record_type(c.id), c.expect) << c.id;
  EXPECT_STREQ(kz->get_record_value(12, 18), "SIMPLE");
  EXPECT_EQ(kz->get_record_value(12, 19), nullptr);
  // Record 0 exists but was given no value 18, so the value stored for record 12 must not show
  // through.
  EXPECT_EQ(kz->get_record_value(0, 18), nullptr);
}

TEST(VkeDev, ResetDropsTablesAndTheCurrentDevice) {
  dev_set_family_trait(5, 131, true);
  dev_set_part(1001, 455, 7);
  kwol_set_current_device_family(5);
  // Shows that a current device existed before the reset, so the null at the end is the work of
  // dev_reset.
  ASSERT_NE(KWOL_UTILITY::get_current_device(), nullptr);
  dev_reset();
  EXPECT_FALSE(DEV_FAMILY_MANAGER::test_trait_of(5, 131));
  EXPECT_EQ(DEV_PART_MANAGER::get_device_of(1001), DEV_DEVICE_INVALID);
  // The current device was dropped with the devices: no dangling answer.
  EXPECT_EQ(KWOL_UTILITY::get_current_device(), nullptr);
}

TEST(VkeDev, CellRecordPortMapsAndInputPortsTheCallerOwns) {
  DEV_KZ_INFO* kz = dev_create_device(3)->create_kz_info();
  kz->set_cell_record_type(4, 7);
  kz->set_mapped_input_port(4, 12, 7);
  kz->add_input_port(4, 7, false);
  kz->add_input_port(4, 6, true);
  EXPECT_EQ(kz->get_mapped_input_port(4, 12), 7);
  EXPECT_EQ(kz->get_mapped_input_port(4, 13), DEV_KZ_NO_PORT);
  EXPECT_EQ(kz->get_mapped_input_port(5, 12), DEV_KZ_NO_PORT);

  // The baseline is taken after the record is built and just before the query, so the later
  // difference of 2 counts only the port objects handed out.
  const uint64_t live = mem_live_count("VKE");
  std::vector<DEV_KZ_IPORT*> ports;
  ASSERT_TRUE(kz->get_input_ports(4, &ports));
  ASSERT_EQ(ports.size(), 2u);
  // Ports come back in the order they were added: 7 plain, then 6 inverted.
  EXPECT_EQ(ports[0]->db_port_type(), 7);
  EXPECT_FALSE(ports[0]->is_inverted());
  EXPECT_EQ(ports[1]->db_port_type(), 6);
  EXPECT_TRUE(ports[1]->is_inverted());
  // Each port is a tracked object until its owner deletes it.
  EXPECT_EQ(mem_live_count("VKE"), live + 2);
  for (DEV_KZ_IPORT* p : ports) delete p;
  EXPECT_EQ(mem_live_count("VKE"), live);
  // A record without ports still answers; an id without record does not.
  kz->set_cell_record_type(8, 1);
  // The vector still holds pointers to deleted ports. Clearing it drops them and lets the
  // emptiness check reflect the next call alone.
  ports.clear();
  EXPECT_TRUE(kz->get_input_ports(8, &ports));
  EXPECT_TRUE(ports.empty());
  EXPECT_FALSE(kz->get_input_ports(9, &ports));
  EXPECT_FALSE(kz->get_input_ports(DEV_ILLEGAL_KZ_ID, &ports));
}
