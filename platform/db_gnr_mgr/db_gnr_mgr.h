// Chip database entries stand-in: the compile entry of a compile action point, its database
// entries, and the chip database entry (part, junction temperatures, chip, atom netlist).
//
// Any step may answer null; callers treat a missing step as "no data".
//   GNR_CMP_ENTRY::get_db_entries (action point)  -> the entries registered for it, or null
//   GNR_CMP_ENTRY::get_db_entries ()              -> the entries set on that compile entry, or null
//   GNR_DB_ENTRIES::get_chip_db_entry ()          -> null unless set
//   GNR_CHIP_DB_ENTRY::get_chip / get_atom_netlist / get_re_netlist -> null unless set
//   GNR_CHIP_DB_ENTRY::get_part_enum              -> DEV_PART_INVALID unless set
//   GNR_CHIP_DB_ENTRY::get_min/max_junction_temperature -> GNR_ILLEGAL_TEMPERATURE unless set
//   GNR_CHIP_DB_ENTRY::find_for_atom_id (id)      -> the entry the atom belongs to, or null
//
// Setter API (tests and the design loader):
//   gnr_mgr_create_cmp_entry () -> GNR_CMP_ENTRY*      owned by the process-wide store
//   gnr_mgr_create_db_entries () -> GNR_DB_ENTRIES*
//   gnr_mgr_create_chip_db_entry () -> GNR_CHIP_DB_ENTRY*
//   GNR_CMP_ENTRY::set_db_entries, GNR_DB_ENTRIES::set_chip_db_entry, GNR_CHIP_DB_ENTRY::set_* (below)
//   gnr_mgr_set_db_entries_for (action point, entries | null)
//   gnr_mgr_set_chip_entry_of_atom (atom id, entry | null)
//   gnr_mgr_reset ()                                   drops every object
// Objects live until gnr_mgr_reset; pointers stay valid.
#pragma once

#include <cstdint>

#include "vke_hups/vke_hups.h"

class GNR_ATOM_NETLIST;
class GNR_RE_NETLIST;
class MZO_INSTANCE_NAME;
class MZO_CMP_ACTION_PT_INSTANCE;

constexpr int32_t GNR_ILLEGAL_TEMPERATURE = static_cast<int32_t>(0x80000001u);

class GNR_CHIP_DB_ENTRY {
 public:
  // The chip's instance name: the holder of chip-wide options.
  MZO_INSTANCE_NAME* get_chip() const { return m_chip; }
  GNR_ATOM_NETLIST* get_atom_netlist() const { return m_atom_netlist; }
  GNR_RE_NETLIST* get_re_netlist() const { return m_re_netlist; }
  int32_t get_part_enum() const { return m_part; }
  int32_t get_min_junction_temperature() const { return m_min_junction; }
  int32_t get_max_junction_temperature() const { return m_max_junction; }
  static GNR_CHIP_DB_ENTRY* find_for_atom_id(uint32_t atom_id);

  void set_chip(MZO_INSTANCE_NAME* chip) { m_chip = chip; }
  void set_atom_netlist(GNR_ATOM_NETLIST* netlist) { m_atom_netlist = netlist; }
  void set_re_netlist(GNR_RE_NETLIST* netlist) { m_re_netlist = netlist; }
  void set_part_enum(int32_t part) { m_part = part; }
  void set_junction_temperatures(int32_t min_temp, int32_t max_temp) {
    m_min_junction = min_temp;
    m_max_junction = max_temp;
  }

 private:
  MZO_INSTANCE_NAME* m_chip = nullptr;
  GNR_ATOM_NETLIST* m_atom_netlist = nullptr;
  GNR_RE_NETLIST* m_re_netlist = nullptr;
  int32_t m_part = DEV_PART_INVALID;
  int32_t m_min_junction = GNR_ILLEGAL_TEMPERATURE;
  int32_t m_max_junction = GNR_ILLEGAL_TEMPERATURE;
};

class GNR_DB_ENTRIES {
 public:
  GNR_CHIP_DB_ENTRY* get_chip_db_entry() const { return m_chip_entry; }
  void set_chip_db_entry(GNR_CHIP_DB_ENTRY* entry) { m_chip_entry = entry; }

 private:
  GNR_CHIP_DB_ENTRY* m_chip_entry = nullptr;
};

// A compile entry: reached from a compile action point (static form) or held by the facade.
class GNR_CMP_ENTRY {
 public:
  static GNR_DB_ENTRIES* get_db_entries(const MZO_CMP_ACTION_PT_INSTANCE* action_point);
  GNR_DB_ENTRIES* get_db_entries() const { return m_db_entries; }
  void set_db_entries(GNR_DB_ENTRIES* entries) { m_db_entries = entries; }

 private:
  GNR_DB_ENTRIES* m_db_entries = nullptr;
};

GNR_CMP_ENTRY* gnr_mgr_create_cmp_entry();
GNR_DB_ENTRIES* gnr_mgr_create_db_entries();
GNR_CHIP_DB_ENTRY* gnr_mgr_create_chip_db_entry();
void gnr_mgr_set_db_entries_for(const MZO_CMP_ACTION_PT_INSTANCE* action_point, GNR_DB_ENTRIES* entries);
void gnr_mgr_set_chip_entry_of_atom(uint32_t atom_id, GNR_CHIP_DB_ENTRY* entry);
void gnr_mgr_reset();
