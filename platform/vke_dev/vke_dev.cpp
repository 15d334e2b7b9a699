// Device library stand-in: the process-wide family, part and device tables.
#include "vke_dev/vke_dev.h"

#include <map>

#include "jov_mem/jov_mem.h"

#include "vke_kwol/vke_kwol.h"

namespace {

// Answers family, part and device queries from one process-wide state that the dev_set_ functions
// and dev_create_device fill. Queries use find, so asking for an unknown key gives the absent
// answer without adding an entry. A device owns its basic, cell and die information, each made by
// the first create call. Cell records sit in a vector indexed by KZ id that grows when a higher id
// is first written.
uint64_t pair_key(int32_t a, int32_t b) {
  // Both halves go through uint32_t so that a negative b cannot sign-extend over the half that
  // holds a: (1, -1) gives 0x00000001FFFFFFFF.
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

struct DEV_TEMPERATURE_RANGE {
  int32_t min_temp;
  int32_t max_temp;
};

struct DEV_PART_RECORD {
  int32_t device;
  int32_t family;
};

struct DEV_STATE {
  std::unordered_map<uint64_t, bool> traits;          // (family, trait)
  std::unordered_map<int32_t, bool> new_vke;          // family
  std::unordered_map<uint64_t, DEV_TEMPERATURE_RANGE> temperatures;  // (family, grade)
  std::unordered_map<int32_t, DEV_PART_RECORD> parts;  // part
  std::map<int32_t, std::unique_ptr<DEV_DEVICE>> devices;  // device number
};

// Kept past the end of main: a design installed in a static host uninstalls after the other
// statics are gone.
DEV_STATE& dev_state() {
  static DEV_STATE* const state = new DEV_STATE();
  return *state;
}

}  // namespace

bool DEV_FAMILY_MANAGER::test_trait_of(int32_t family, int32_t trait) {
  auto it = dev_state().traits.find(pair_key(family, trait));
  // A trait stored as off and a trait never stored both answer false.
  return it != dev_state().traits.end() && it->second;
}

bool DEV_FAMILY_MANAGER::has_new_vke_support(int32_t family) {
  auto it = dev_state().new_vke.find(family);
  return it != dev_state().new_vke.end() && it->second;
}

int32_t DEV_FAMILY_MANAGER::get_max_temperature_of(int32_t family, int32_t grade) {
  auto it = dev_state().temperatures.find(pair_key(family, grade));
  return it == dev_state().temperatures.end() ? DEV_ILLEGAL_TEMPERATURE : it->second.max_temp;
}

int32_t DEV_FAMILY_MANAGER::get_min_temperature_of(int32_t family, int32_t grade) {
  auto it = dev_state().temperatures.find(pair_key(family, grade));
  return it == dev_state().temperatures.end() ? DEV_ILLEGAL_TEMPERATURE : it->second.min_temp;
}

int32_t DEV_PART_MANAGER::get_device_of(int32_t part) {
  auto it = dev_state().parts.find(part);
  return it == dev_state().parts.end() ? DEV_DEVICE_INVALID : it->second.device;
}

int32_t DEV_PART_MANAGER::get_family_of(int32_t part) {
  auto it = dev_state().parts.find(part);
  return it == dev_state().parts.end() ? DEV_FAMILY_INVALID : it->second.family;
}

bool DEV_BASIC_INFO::is_valid_bool_enum(int32_t id) const { return m_bools.count(id) != 0; }

bool DEV_BASIC_INFO::is_valid_int_enum(int32_t id) const { return m_ints.count(id) != 0; }

bool DEV_BASIC_INFO::get_bool_data(int32_t id) const {
  auto it = m_bools.find(id);
  // An item stored as false looks the same as a missing one here; is_valid_bool_enum tells them
  // apart.
  return it != m_bools.end() && it->second;
}

int32_t DEV_BASIC_INFO::get_int_data(int32_t id) const {
  auto it = m_ints.find(id);
  return it == m_ints.end() ? 0 : it->second;
}

int32_t DEV_KZ_INFO::get_cell_record_type(int32_t kz_id) const {
  // An id skipped over when the vector grew is in range, but its record still has the invalid
  // type, so no test of exists is needed here.
  if (kz_id < 0 || static_cast<size_t>(kz_id) >= m_records.size()) return DEV_KZ_RECORD_TYPE_INVALID;
  return m_records[static_cast<size_t>(kz_id)].type;
}

const char* DEV_KZ_INFO::get_record_value(int32_t kz_id, int32_t field) const {
  if (kz_id < 0 || static_cast<size_t>(kz_id) >= m_records.size()) return nullptr;
  const RECORD& record = m_records[static_cast<size_t>(kz_id)];
  auto it = record.values.find(field);
  // The text is the stored string itself, so setting or erasing this field, or dropping the cell
  // information, ends the pointer.
  return it == record.values.end() ? nullptr : it->second.c_str();
}

// Being in range does not mean a record was written. If only id 5 was ever set, the vector has six
// entries, and ids 0 to 4 answer null here because their exists flag is still false.
const DEV_KZ_INFO::RECORD* DEV_KZ_INFO::find(int32_t kz_id) const {
  if (kz_id < 0 || static_cast<size_t>(kz_id) >= m_records.size()) return nullptr;
  const RECORD& r = m_records[static_cast<size_t>(kz_id)];
  return r.exists ? &r : nullptr;
}

// Needs kz_id >= 0, which each setter checks first: for -1 the size computed below would wrap to 0
// and the resize would drop all records. The reference must not be kept across another call, since
// growing the vector can move the records.
DEV_KZ_INFO::RECORD& DEV_KZ_INFO::record(int32_t kz_id) {
  if (static_cast<size_t>(kz_id) >= m_records.size()) m_records.resize(static_cast<size_t>(kz_id) + 1);
  RECORD& r = m_records[static_cast<size_t>(kz_id)];
  r.exists = true;
  return r;
}

int32_t DEV_KZ_INFO::get_mapped_input_port(int32_t kz_id, int32_t port_type) const {
  const RECORD* r = find(kz_id);
  if (!r) return DEV_KZ_NO_PORT;
  auto it = r->mapped_ports.find(port_type);
  return it == r->mapped_ports.end() ? DEV_KZ_NO_PORT : it->second;
}

bool DEV_KZ_INFO::get_input_ports(int32_t kz_id, std::vector<DEV_KZ_IPORT*>* ports) const {
  const RECORD* r = find(kz_id);
  // A record that exists without input ports passes this test, so the caller gets true with
  // nothing appended.
  if (!r || !ports) return false;
  for (const auto& p : r->input_ports) ports->push_back(new DEV_KZ_IPORT(p.first, p.second));
  return true;
}

void DEV_KZ_INFO::set_mapped_input_port(int32_t kz_id, int32_t port_type, int32_t record_port) {
  if (kz_id < 0) return;
  record(kz_id).mapped_ports[port_type] = record_port;
}

void DEV_KZ_INFO::add_input_port(int32_t kz_id, int32_t db_port_type, bool inverted) {
  if (kz_id < 0) return;
  // Ports accumulate in call order and duplicates are kept, whereas set_mapped_input_port replaces
  // the earlier entry for its port type.
  record(kz_id).input_ports.emplace_back(db_port_type, inverted);
}

void* DEV_KZ_IPORT::operator new(size_t bytes) {
  // The tracker is fetched once, at the first port allocated, and reused after that. Blocks come
  // from the tracked allocator, so operator delete has to return them through mem_tracked_free.
  static MEM_TRACKER* const s_tracker = mem_get_tracker("VKE", "DEV_KZ_IPORT", sizeof(DEV_KZ_IPORT), __FILE__, __LINE__);
  return mem_tracked_alloc(s_tracker, bytes);
}

void DEV_KZ_IPORT::operator delete(void* block) { mem_tracked_free(block); }

void DEV_KZ_INFO::set_cell_record_type(int32_t kz_id, int32_t record_type) {
  if (kz_id < 0) return;  // DEV_ILLEGAL_KZ_ID and other negative ids name no record
  record(kz_id).type = record_type;
}

// A null value erases the field, yet the call to record still creates the record: afterwards
// get_input_ports answers true for this id even if nothing else was set.
void DEV_KZ_INFO::set_record_value(int32_t kz_id, int32_t field, const char* value) {
  if (kz_id < 0) return;
  if (value)
    record(kz_id).values[field] = value;
  else
    record(kz_id).values.erase(field);
}

const DEV_LOCATION_INFO* DEV_BASIC_INFO::get_location_by_enum(int32_t component) const {
  auto it = m_locations.find(component);
  return it == m_locations.end() ? nullptr : it->second.get();
}

// Describing a component twice keeps the first object, so pointers from get_location_by_enum stay
// valid; passing false destroys the object and ends them.
void DEV_BASIC_INFO::set_location_info(int32_t component, bool described) {
  if (!described) {
    m_locations.erase(component);
  } else if (!m_locations.count(component)) {
    m_locations[component] = std::make_unique<DEV_LOCATION_INFO>(component);
  }
}

// Later calls return the same object with its data intact. After drop_basic_info the next call
// starts an empty one, and pointers to the old one are dead.
DEV_BASIC_INFO* DEV_DEVICE::create_basic_info() {
  if (!m_basic) m_basic = std::make_unique<DEV_BASIC_INFO>();
  return m_basic.get();
}

DEV_KZ_INFO* DEV_DEVICE::create_kz_info() {
  if (!m_kz) m_kz = std::make_unique<DEV_KZ_INFO>();
  return m_kz.get();
}

DEV_DIE_INFO* DEV_DEVICE::create_die_info() {
  if (!m_die) m_die = std::make_unique<DEV_DIE_INFO>();
  return m_die.get();
}

void dev_set_family_trait(int32_t family, int32_t trait, bool on) { dev_state().traits[pair_key(family, trait)] = on; }

void dev_set_new_vke_support(int32_t family, bool on) { dev_state().new_vke[family] = on; }

void dev_set_family_temperature(int32_t family, int32_t grade, int32_t min_temp, int32_t max_temp) {
  dev_state().temperatures[pair_key(family, grade)] = {min_temp, max_temp};
}

void dev_set_part(int32_t part, int32_t device, int32_t family) { dev_state().parts[part] = {device, family}; }

DEV_DEVICE* dev_create_device(int32_t device) {
  // Indexing inserts an empty slot for a new device number, which the next line fills at once, so
  // dev_find_device does not meet a null entry left by this function.
  std::unique_ptr<DEV_DEVICE>& slot = dev_state().devices[device];
  if (!slot) slot = std::make_unique<DEV_DEVICE>(device);
  return slot.get();
}

DEV_DEVICE* dev_find_device(int32_t device) {
  auto it = dev_state().devices.find(device);
  return it == dev_state().devices.end() ? nullptr : it->second.get();
}

void dev_reset() {
  kwol_set_current_device(nullptr);  // it would point into the devices dropped below
  DEV_STATE& state = dev_state();
  state.traits.clear();
  state.new_vke.clear();
  state.temperatures.clear();
  state.parts.clear();
  // Destroying the devices also destroys their basic, cell and die information, so pointers to any
  // of these end here. Ports handed out by get_input_ports belong to the caller and survive.
  state.devices.clear();
}
