// Device instances by number, made on first request and kept for the process.
#include "db_r7q9_gnr/r7q9_sta_interface.h"

#include <map>
#include <memory>

#include "db_gnr_atom/gnr_atom.h"
#include "vke_zorf/vke_zorf.h"

// Maps an atom's instance number to one shared object, which the static map owns, so callers must
// not delete the returned pointer.
ZORF_INSTANCE* R7Q9_STA_INTERFACE::get_instance(const GNR_ATOM_NODE* atom, unsigned* index) {
  int32_t number = -1;
  if (!atom || !atom->find_fact(GNR_FACT_DEVICE_INSTANCE, &number) || number < 0) return nullptr;
  static std::map<uint32_t, std::unique_ptr<ZORF_INSTANCE>> s_instances;
  // Indexing inserts an empty pointer for a new number, which the next line fills.
  std::unique_ptr<ZORF_INSTANCE>& instance = s_instances[static_cast<uint32_t>(number)];
  if (!instance) instance = std::make_unique<ZORF_INSTANCE>(static_cast<uint32_t>(number));
  if (index) *index = static_cast<unsigned>(atom->get_fact(GNR_FACT_DEVICE_INSTANCE_INDEX));
  return instance.get();
}
