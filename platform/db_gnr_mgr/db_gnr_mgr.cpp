// Chip database entries stand-in: the process-wide store of entries and their links.
#include "db_gnr_mgr/db_gnr_mgr.h"

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

namespace {

struct GNR_MGR_STATE {
  std::deque<GNR_CMP_ENTRY> cmp_entries;
  std::deque<GNR_DB_ENTRIES> db_entries;       // deques keep handed-out pointers valid
  std::deque<GNR_CHIP_DB_ENTRY> chip_entries;
  std::unordered_map<const MZO_CMP_ACTION_PT_INSTANCE*, GNR_DB_ENTRIES*> by_action_point;
  std::vector<GNR_CHIP_DB_ENTRY*> chip_entry_of_atom;  // by atom id
};

// Kept past the end of main: a design installed in a static host uninstalls after the other
// statics are gone.
GNR_MGR_STATE& gnr_mgr_state() {
  static GNR_MGR_STATE* const state = new GNR_MGR_STATE();
  return *state;
}

}  // namespace

GNR_CHIP_DB_ENTRY* GNR_CHIP_DB_ENTRY::find_for_atom_id(uint32_t atom_id) {
  const std::vector<GNR_CHIP_DB_ENTRY*>& table = gnr_mgr_state().chip_entry_of_atom;
  return atom_id < table.size() ? table[atom_id] : nullptr;
}

GNR_DB_ENTRIES* GNR_CMP_ENTRY::get_db_entries(const MZO_CMP_ACTION_PT_INSTANCE* action_point) {
  auto it = gnr_mgr_state().by_action_point.find(action_point);
  return it == gnr_mgr_state().by_action_point.end() ? nullptr : it->second;
}

GNR_CMP_ENTRY* gnr_mgr_create_cmp_entry() { return &gnr_mgr_state().cmp_entries.emplace_back(); }

GNR_DB_ENTRIES* gnr_mgr_create_db_entries() { return &gnr_mgr_state().db_entries.emplace_back(); }

GNR_CHIP_DB_ENTRY* gnr_mgr_create_chip_db_entry() { return &gnr_mgr_state().chip_entries.emplace_back(); }

void gnr_mgr_set_db_entries_for(const MZO_CMP_ACTION_PT_INSTANCE* action_point, GNR_DB_ENTRIES* entries) {
  if (entries)
    gnr_mgr_state().by_action_point[action_point] = entries;
  else
    gnr_mgr_state().by_action_point.erase(action_point);
}

void gnr_mgr_set_chip_entry_of_atom(uint32_t atom_id, GNR_CHIP_DB_ENTRY* entry) {
  std::vector<GNR_CHIP_DB_ENTRY*>& table = gnr_mgr_state().chip_entry_of_atom;
  if (atom_id >= table.size()) {
    if (!entry) return;
    table.resize(static_cast<size_t>(atom_id) + 1, nullptr);
  }
  table[atom_id] = entry;
}

void gnr_mgr_reset() { gnr_mgr_state() = GNR_MGR_STATE(); }
