// The design object: builder shortcuts, settings, and installing its answers process-wide.
#include "fx_design/fx_design.h"

#include <cstring>

#include "db_cut/db_cut.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "db_owq/db_owq.h"
#include "db_voj/db_voj.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_dyn/dyn_enum.h"
#include "kvs_olvek/olvek_clk_constraint_gen.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "zep_call_args.h"

namespace {
// Collects a design's data through the builder calls, then install hands it to the process-wide
// services and uninstall withdraws it. Objects such as the netlist, facade and name manager are
// registered by address, so the design has to outlive its installation, which the destructor
// ensures by uninstalling before the members go. fx_install_design owns the one held design and
// replaces it in order. Clock descriptions are not handed over at install: a callback builds them
// from the held design at each request.
const char* const k_flag_names[] = {"verbose",     "tdc",            "option",         "skip_ram",
                                    "delay_cache", "rerun_id_space", "re_fanin_chains"};
// Has to match the list above. A name's position is its bit in m_flags, so "tdc" at position 1 is
// mask 2.
constexpr int k_flag_count = 7;

int flag_bit(const char* name) {
  for (int k = 0; k < k_flag_count; ++k) {
    if (name && std::strcmp(name, k_flag_names[k]) == 0) return k;
  }
  return -1;
}

std::unique_ptr<FX_DESIGN>& installed_design();

// The installed design's `clock` lines as descriptions, each term found in the atom netlist as
// it is now.
std::vector<OLVEK_CLOCK_INFO> installed_clock_infos() {
  // Reads the design held by fx_install_design, so the list is empty when none is held.
  std::vector<OLVEK_CLOCK_INFO> infos;
  FX_DESIGN* design = installed_design().get();
  if (!design) return infos;
  GNR_ATOM_NETLIST& nl = design->netlist();
  auto oterm = [&nl](const FX_DESIGN::CLOCK_TERM& t) -> GNR_ATOM_OTERM* {
    // A term not given or an atom that is missing yields null, so the description is still made,
    // without that term.
    GNR_ATOM_NODE* atom = t.given ? nl.get_atom(t.atom) : nullptr;
    return atom ? atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(t.type), t.index) : nullptr;
  };
  auto iterm = [&nl](const FX_DESIGN::CLOCK_TERM& t) -> GNR_ATOM_ITERM* {
    GNR_ATOM_NODE* atom = t.given ? nl.get_atom(t.atom) : nullptr;
    return atom ? atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(t.type), t.index) : nullptr;
  };
  for (const FX_DESIGN::CLOCK_LINE& line : design->clock_lines()) {
    OLVEK_CLOCK_INFO info(line.pll_atom);
    info.clk_out_oterm = oterm(line.out);
    info.name_atom_id = line.name_atom;
    info.clk_out_node_name = line.node_name;
    info.ref_clk_iterm = iterm(line.ref);
    info.ref_clk_dst_oterm = oterm(line.ref_dst);
    info.dst_name_atom_id = line.ref_dst_name_atom;
    info.ref_clk_edge_dst_name = line.ref_dst_name;
    info.values[0] = line.words[0];
    info.values[1] = line.words[1];
    info.flag = line.flag;
    info.in_clk_int = line.period;
    infos.push_back(std::move(info));
  }
  return infos;
}

// Kept past the end of main: the design's uninstall talks to other libraries' process state,
// which may already be gone by then.
std::unique_ptr<FX_DESIGN>& installed_design() {
  static auto* const design = new std::unique_ptr<FX_DESIGN>();
  return *design;
}
}  // namespace

FX_DESIGN::FX_DESIGN() = default;

FX_DESIGN::~FX_DESIGN() { uninstall(); }

GNR_ATOM_NODE* FX_DESIGN::add_atom(uint32_t id, int32_t type, const char* path) {
  GNR_ATOM_NODE* atom = m_netlist.create_atom(id, type);
  // The path is registered only once the atom exists, so a refused id adds no name; a null or
  // empty path leaves the atom unnamed.
  if (atom && path && *path) atom->set_instance_name(m_names.get_or_create_path(path));
  return atom;
}

bool FX_DESIGN::connect(uint32_t load_atom, DB_INPUT_PORT_TYPE in_type, uint16_t in_index,
                        uint32_t driver_atom, DB_OUTPUT_PORT_TYPE out_type, uint16_t out_index) {
  GNR_ATOM_NODE* load = m_netlist.get_atom(load_atom);
  GNR_ATOM_NODE* driver = m_netlist.get_atom(driver_atom);
  if (!load || !driver) return false;
  return m_netlist.connect(load->get_input_term_by_type(in_type, in_index),
                           driver->get_output_term_by_type(out_type, out_index));
}

void FX_DESIGN::set_family(int32_t family) {
  m_facade.set_device_family(family);
  m_netlist_family = family;
  m_atom_family = family;
  m_device_family = family;
}

void FX_DESIGN::set_switch(const char* name, const char* value) {
  // The search keeps one entry per name in first-set order, so a later value replaces the earlier
  // one and uninstall unsets each name once.
  for (auto& s : m_switches) {
    if (s.first == name) {
      s.second = value;
      return;
    }
  }
  m_switches.emplace_back(name, value);
}

void FX_DESIGN::declare_dyn_enum(const char* name) {
  for (const std::string& n : m_dyn_enums) {
    if (n == name) return;
  }
  m_dyn_enums.emplace_back(name);
}

bool FX_DESIGN::set_flag(const char* name, bool on) {
  const int bit = flag_bit(name);
  if (bit < 0) return false;
  if (on) {
    m_flags |= (1u << bit);
  } else {
    m_flags &= ~(1u << bit);
  }
  return true;
}

bool FX_DESIGN::flag(const char* name) const {
  const int bit = flag_bit(name);
  return bit >= 0 && (m_flags & (1u << bit)) != 0;
}

void FX_DESIGN::fill_call_args(ZEP_CALL_ARGS& args) {
  args.atom_netlist = &m_netlist;
  args.facade = &m_facade;
  args.sync_mode = m_sync;
  args.verbose = flag("verbose");
  args.tdc_mode = flag("tdc");
  args.option_flag = flag("option");
  args.skip_ram_edges = flag("skip_ram");
  args.delay_cache = flag("delay_cache");
  args.rerun_id_space_steps = flag("rerun_id_space");
  args.re_fanin_chains = flag("re_fanin_chains");
}

void FX_DESIGN::set_port_type_name(DB_PORT_DIRECTION kind, int32_t type, const char* name) {
  // Names are appended without a check for duplicates and installed in order, so the last debug
  // name given for a type wins.
  m_port_names.push_back({kind, type, name ? name : "", false});
}

void FX_DESIGN::set_atom_type_name(int32_t type, const char* name) {
  // The direction is only a filler here: install and uninstall test the final true first and then
  // do not read it.
  m_port_names.push_back({DB_PORT_DIRECTION_INPUT, type, name ? name : "", true});
}

void FX_DESIGN::set_chip_option(uint32_t id, bool value) {
  if (!m_chip) m_chip = m_names.get_or_create_top("chip");
  m_names.set_bool_option(m_chip, id, value);
  m_chip_options.emplace_back(id, value);
}

void FX_DESIGN::set_junction_temperatures(int32_t min_temp, int32_t max_temp) {
  if (!m_chip) m_chip = m_names.get_or_create_top("chip");
  m_has_junction = true;
  m_junction[0] = min_temp;
  m_junction[1] = max_temp;
}

void FX_DESIGN::install() {
  CMP_FACADE::set_current(&m_facade);
  GNR_ATOM_LIBRARY& lib = GNR_ATOM_LIBRARY::get();
  lib.set_family(m_atom_family);
  lib.set_timing_manager(&m_tm);
  lib.set_netlist(&m_netlist);
  for (const PORT_NAME& n : m_port_names) {
    if (n.atom_type) {
      owq_set_debug_name(OWQ_ATOM_TYPE, n.type, n.text.c_str());
      continue;
    }
    lib.set_port_type_name(n.kind, n.type, n.text.c_str());
    // Debug-name kinds are port directions shifted by one, which leaves 0 for atom types, so
    // direction 1 becomes OWQ_OUTPUT_PORT, 2. The sum relies on the directions being numbered
    // input, output, buried from 0.
    owq_set_debug_name(static_cast<OWQ_NAME_KIND>(1u + static_cast<uint32_t>(n.kind)), n.type, n.text.c_str());
  }
  MZO_NAME_MGR::set_current(&m_names);
  wuh_set_current_interface(&m_wuh);
  for (const auto& s : m_switches) cfg_set_value(s.first.c_str(), s.second.c_str());
  for (const std::string& n : m_dyn_enums) dyn_enum_declare(n.c_str());
  // Has to come before the current device is asked for, as install_device_data and the cell-record
  // step below do, so that their data lands on this family's device.
  kwol_set_current_device_family(m_device_family);
  install_device_data();
  // -1 leaves the family's support alone, while 0 is passed on as an explicit off.
  if (m_new_vke >= 0) dev_set_new_vke_support(m_facade.get_device_family(), m_new_vke == 1);
  for (const auto& t : m_traits) dev_set_family_trait(m_netlist_family, t.first, t.second);
  for (const PORT_MAP& m : m_port_maps) voj_set_output_port_map(m.primitive, m.output_type, m.implementation, m.width);
  if (m_has_kz) {
    // The device is remembered so that uninstall drops the records from this very device,
    // whichever is current by then.
    m_kz_device = KWOL_UTILITY::get_current_device();
    if (m_kz_device) *m_kz_device->create_kz_info() = m_kz;
  }
  // The tables are assigned whole, which replaces those that were there before even if this design
  // filled in none of its own.
  mdv_tables() = m_mdv;
  if (m_part_family >= 0) dev_set_part(m_facade.get_part(), DEV_DEVICE_INVALID, m_part_family);
  for (const FAMILY_TEMPERATURE& f : m_family_temperatures) {
    dev_set_family_temperature(f.family, f.grade, f.min_temp, f.max_temp);
  }
  for (const auto& c : m_re_capacities) cut_set_re_register_capacity(c.first, c.second);
  // The host's compile entry, for a design that gives chip data or placement data: its chip
  // entry holds the netlists and the chip's name.
  if (m_chip || has_device_data()) {
    GNR_CHIP_DB_ENTRY* chip = gnr_mgr_create_chip_db_entry();
    chip->set_chip(m_chip);
    chip->set_atom_netlist(&m_netlist);
    chip->set_re_netlist(&m_re);
    chip->set_part_enum(m_facade.get_part());
    if (m_has_junction) chip->set_junction_temperatures(m_junction[0], m_junction[1]);
    GNR_DB_ENTRIES* entries = gnr_mgr_create_db_entries();
    entries->set_chip_db_entry(chip);
    GNR_CMP_ENTRY* cmp = gnr_mgr_create_cmp_entry();
    cmp->set_db_entries(entries);
    m_facade.set_cmp_entry(cmp);
    for (auto it = m_netlist.begin_node_list(); it != m_netlist.end_node_list(); ++it) {
      if (!*it) continue;
      (*it)->set_chip_db_entry(chip);
      gnr_mgr_set_chip_entry_of_atom((*it)->get_id(), chip);
    }
  }
  // The source is set only when there are clock lines. It looks terms up when called, so atoms
  // replaced after install are seen.
  if (!m_clock_lines.empty()) OLVEK_CLK_CONSTRAINT_GEN::set_clock_info_source(installed_clock_infos);
  m_installed = true;
}

bool FX_DESIGN::has_device_data() const {
  // Routing-element texts, register capacities and cell records are not counted, so a design with
  // only those gets no chip entry unless m_chip is set.
  return !m_device_ints.empty() || !m_device_bools.empty() || !m_device_location_infos.empty() || !m_die_states.empty() || !m_locations.empty() ||
         m_has_place_grid || !m_counter_indexes.empty() || !m_subblock_names.empty();
}

void FX_DESIGN::install_device_data() {
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  if (!device) return;
  DEV_BASIC_INFO* basic = device->create_basic_info();
  for (const auto& item : m_device_ints) basic->set_int_data(item.first, item.second);
  for (const auto& item : m_device_bools) basic->set_bool_data(item.first, item.second);
  for (int32_t component : m_device_location_infos) basic->set_location_info(component, true);
  DEV_DIE_INFO* die = device->create_die_info();
  // Placement data starts as on request, and the loop that follows may override this with the
  // design's own state, so the order matters.
  die->set_data_state(DEV_DIE_INFO_TYPE_PLACE, DEV_DIE_DATA_ON_REQUEST);
  for (const auto& state : m_die_states) die->set_data_state(state.first, state.second);
  for (const auto& location : m_locations) die->set_location(location.first, location.second);
  for (const auto& name : m_re_names) die->set_re_name(name.first, name.second.c_str());
  if (m_has_place_grid || !m_counter_indexes.empty() || !m_subblock_names.empty()) {
    DBDL_DIE_INFO* dbdl = die->create_dbdl_die_info();
    if (m_has_place_grid) dbdl->set_place_grid(m_place_grid.first, m_place_grid.second);
    for (const auto& counter : m_counter_indexes) dbdl->set_counter_index(counter.first, counter.second);
    // Sub-block names need placement information even where the design sets no grid.
    for (const auto& name : m_subblock_names) dbdl->create_place_info()->set_subblock_info(name.first, name.second.c_str());
  }
}

void FX_DESIGN::uninstall_device_data() {
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  if (!device) return;
  // Basic information loses only the items this design lists, while the die information below is
  // dropped whole, with its states, locations and texts.
  if (DEV_BASIC_INFO* basic = device->get_basic_info()) {
    for (const auto& item : m_device_ints) basic->clear_int_data(item.first);
    for (const auto& item : m_device_bools) basic->clear_bool_data(item.first);
    for (int32_t component : m_device_location_infos) basic->set_location_info(component, false);
  }
  device->drop_die_info();
}

void FX_DESIGN::uninstall() {
  // A second call, such as the destructor's after an explicit uninstall, ends here.
  if (!m_installed) return;
  m_installed = false;
  if (!m_clock_lines.empty()) OLVEK_CLK_CONSTRAINT_GEN::set_clock_info_source(nullptr);
  if (m_new_vke >= 0) dev_set_new_vke_support(m_facade.get_device_family(), false);
  for (const auto& t : m_traits) dev_set_family_trait(m_netlist_family, t.first, false);
  // The negative width makes the setter erase the entry; 0 would store one.
  for (const PORT_MAP& m : m_port_maps) voj_set_output_port_map(m.primitive, m.output_type, m.implementation, -1);
  if (m_kz_device) m_kz_device->drop_kz_info();
  m_kz_device = nullptr;
  mdv_tables() = MDV_TABLES();
  if (m_part_family >= 0) dev_set_part(m_facade.get_part(), DEV_DEVICE_INVALID, DEV_FAMILY_INVALID);
  for (const FAMILY_TEMPERATURE& f : m_family_temperatures) {
    dev_set_family_temperature(f.family, f.grade, DEV_ILLEGAL_TEMPERATURE, DEV_ILLEGAL_TEMPERATURE);
  }
  for (const auto& c : m_re_capacities) cut_set_re_register_capacity(c.first, 0);
  // The current pointer is cleared only while it is still this design's own, so an object
  // registered since then stays. The same test guards the library's timing manager and netlist,
  // the name manager and the configuration interface.
  if (CMP_FACADE::get_current() == &m_facade) CMP_FACADE::set_current(nullptr);
  GNR_ATOM_LIBRARY& lib = GNR_ATOM_LIBRARY::get();
  if (lib.get_timing_manager() == &m_tm) lib.set_timing_manager(nullptr);
  if (lib.get_netlist() == &m_netlist) lib.set_netlist(nullptr);
  // The call takes no type, so it is not limited to this design's names; the test keeps a design
  // without names from making it.
  if (!m_port_names.empty()) lib.clear_port_type_names();
  for (const PORT_NAME& n : m_port_names) {
    // A null text erases the stored name, so the next request builds the rule's name again.
    owq_set_debug_name(n.atom_type ? OWQ_ATOM_TYPE : static_cast<OWQ_NAME_KIND>(1u + static_cast<uint32_t>(n.kind)),
                       n.type, nullptr);
  }
  if (MZO_NAME_MGR::get_current() == &m_names) MZO_NAME_MGR::set_current(nullptr);
  if (wuh_current_interface() == &m_wuh) wuh_set_current_interface(nullptr);
  for (const auto& s : m_switches) cfg_unset_value(s.first.c_str());
  for (const std::string& n : m_dyn_enums) dyn_enum_withdraw(n.c_str());
  if (m_chip || has_device_data()) {
    for (auto it = m_netlist.begin_node_list(); it != m_netlist.end_node_list(); ++it) {
      if (*it) gnr_mgr_set_chip_entry_of_atom((*it)->get_id(), nullptr);
    }
  }
  uninstall_device_data();
}

FX_DESIGN* fx_install_design(std::unique_ptr<FX_DESIGN> design) {
  std::unique_ptr<FX_DESIGN>& cur = installed_design();
  // The old design has to be gone before the new one installs. Switches and debug names are keyed
  // by name or value, so a later uninstall of the old design would also remove the new one's
  // entries.
  cur.reset();
  cur = std::move(design);
  // Ownership is settled before install runs, so a clock request finds the new design. A null
  // design ends with nothing installed.
  if (cur) cur->install();
  return cur.get();
}

FX_DESIGN* fx_current_design() { return installed_design().get(); }
