// The visitor object: construction from the argument block, destruction, the switches read at
// construction and on first use, the library's load-time and unload steps, the config-arc flags
// and the small operations on the visitor itself.
#include "zep_recursive_visitor.h"

#include <cstdarg>
#include <fstream>
#include <optional>
#include <string>

#include "cmp/cmp_facade.h"
#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "db_mzo/mzo_names.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_fio/jov_fio.h"
#include "jov_gen/jov_gen.h"
#include "jov_msg/jov_msg.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_call_args.h"
#include "zep_check.h"

// ---------------------------------------------------------------------------------------------
// Process-wide state

namespace {

// The library's life: what the load-time initialisers make, in their order.
struct ZEP_LIBRARY_STATE {
  std::optional<MEM_INITIALIZER> mem_initializer;
  std::optional<GEN_STOPWATCH> stopwatch;
  ZEP_LOAD_TIME_SWITCHES switches{};
  BPM_BOUNDARY_PORT_MANAGER* boundary_port_manager = nullptr;  // set for a visitor's life
};

ZEP_LIBRARY_STATE& library_state() {
  static ZEP_LIBRARY_STATE s_state;
  return s_state;
}

void zep_static_init_mem_initializer() { library_state().mem_initializer.emplace("ZEP"); }
void zep_static_init_dump_bcm_messages() {
  library_state().switches.dump_bcm_supported_atom_messages =
      cfg_is_on("zep_dump_bcm_supported_atom_messages", false);
}
void zep_static_init_velmorin_tborrow() {
  library_state().switches.enable_velmorin_tborrow = cfg_is_on("zep_enable_velmorin_tborrow", false);
}
void zep_static_init_stopwatch() { library_state().stopwatch.emplace(true, 7); }
void zep_static_init_zolp_vm_visitor() {
  library_state().switches.enable_zolp_vm_visitor = cfg_is_on("zep_enable_zolp_vm_visitor", false);
}
void zep_static_init_dump_bcm_messages_physical() {
  library_state().switches.dump_bcm_supported_atom_messages_physical =
      cfg_is_on("zep_dump_bcm_supported_atom_messages", false);
}
void zep_static_init_detailed_timing_flow() {
  library_state().switches.enable_detailed_timing_flow =
      cfg_is_on("dcalc_enable_detailed_timing_flow", false);
}
void zep_static_term_mem_initializer() { library_state().mem_initializer.reset(); }

// Runs the load-time steps when the library is loaded and the unload steps when it goes.
struct ZEP_LIBRARY_LIFETIME {
  ZEP_LIBRARY_LIFETIME() {
    zep_static_init_mem_initializer();
    zep_static_init_dump_bcm_messages();
    zep_static_init_velmorin_tborrow();
    zep_static_init_stopwatch();
    zep_static_init_zolp_vm_visitor();
    zep_static_init_dump_bcm_messages_physical();
    zep_static_init_detailed_timing_flow();
  }
  // The register-info manager, made on first use, goes before the memory-tracker registration.
  ~ZEP_LIBRARY_LIFETIME() {
    zep_static_term_zolp_reg_info_mgr();
    zep_static_term_mem_initializer();
  }
};

const ZEP_LIBRARY_LIFETIME s_library_lifetime;

GEN_STOPWATCH& stopwatch() { return *library_state().stopwatch; }

// Switches read once on first use and kept for the library's life.
bool use_ram_liberty_models_at_construction() {
  static const bool s_on = cfg_is_on("USE_RAM_LIBERTY_MODELS", true);
  return s_on;
}
bool use_ram_liberty_models_at_destruction() {
  static const bool s_on = cfg_is_on("USE_RAM_LIBERTY_MODELS", true);
  return s_on;
}
bool debug_dump_port_list_on() {
  static const bool s_on = cfg_is_on("ZEP_DEBUG_DUMP_PORT_LIST", false);
  return s_on;
}
bool force_create_config_arc() {
  static const bool s_on = cfg_is_on("ZEP_FORCE_CREATE_CONFIG_ARC", false);
  return s_on;
}

// Family values whose delays are not checked for legality.
bool family_skips_delay_legality(uint32_t family) {
  switch (family) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 11: case 14: case 15: case 16: case 18:
    case 24: case 25: case 27: case 28: case 30: case 31: case 32: case 34: case 35: case 36:
    case 37: case 38: case 40: case 42: case 44: case 45: case 46: case 47: case 49: case 51:
    case 52: case 53: case 56: case 58: case 59:
      return true;
    default:
      return false;
  }
}

}  // namespace

const ZEP_LOAD_TIME_SWITCHES& zep_load_time_switches() { return library_state().switches; }

BPM_BOUNDARY_PORT_MANAGER* zep_boundary_port_manager() {
  return library_state().boundary_port_manager;
}

std::string zep_debug_file_path(CMP_FACADE* facade, const char* extension) {
  ZEP_CHECK(facade != 0, "facade != 0");
  std::string scratch;
  facade->prepare_output_base_name(scratch);
  FIO_PATH path;
  path.base(facade->get_output_base_name());
  path.extension(extension);
  return path.fullpath();
}

void zep_debug(const char* format, ...) {
  va_list args;
  va_start(args, format);
  msg_local_vdebug("ZEP", 2, format, args);
  va_end(args);
}

bool zep_debug_is_wanted() { return msg_local_debug_is_wanted(); }

// ---------------------------------------------------------------------------------------------
// Construction and destruction

ZEP_RECURSIVE_VISITOR::ZEP_RECURSIVE_VISITOR(ZEP_CALL_ARGS* p) {
  // The argument block's fields; the tables, lists and vectors start empty.
  m_segment = p->segment;
  m_netlist = p->netlist;
  m_facade = p->facade;
  m_revisit_node_id_vec = p->revisit_node_id_vec;
  m_atom_id_vec = p->atom_id_vec;
  m_atom_vec = p->atom_vec;
  m_atom_netlist = p->atom_netlist;
  m_verbose = p->verbose != 0;
  m_tdc_mode = p->tdc_mode != 0;
  m_re_fanin_chains = p->re_fanin_chains != 0;
  m_option_flag = p->option_flag != 0;
  m_skip_ram_edges = p->skip_ram_edges != 0;
  m_rerun_id_space_steps = p->rerun_id_space_steps != 0;
  m_check_delay_legality = true;
  m_sync_mode = p->sync_mode;

  // The time reported at destruction starts here.
  stopwatch().reset();
  stopwatch().start();

  bool mappers_made = false;
  try {
    // A visitor needs its timing netlist.
    ZEP_CHECK(m_netlist != 0, "m_netlist != 0");

    // Device queries; the second one's answer is not used.
    uses_new_vke();
    (void)has_mdv_prevan_timing();

    // The compiler utility of the netlist's family, the configuration interface and the family.
    m_cut_util = MEM_NEW("ZEP", CUT_UTIL, m_netlist->get_family(), m_segment);
    ZEP_CHECK(m_cut_util != 0, "m_cut_util != 0");
    m_wuh_interface = wuh_current_interface();
    m_family = static_cast<uint32_t>(m_netlist->get_family());

    // Timing-model mappers of the Prevan family.
    if (use_ram_liberty_models_at_construction() && m_family == 30) {
      if (p->atom_netlist) {
        MDV_MAPPER::create_mappers(p->atom_netlist);
      } else {
        ZEP_CHECK(p->atom_vec != 0, "p->atom_vec != 0");
        MDV_MAPPER::create_mappers(*p->atom_vec, m_facade);
      }
      mappers_made = true;
    }

    // The carry-skip post-processing switch.
    m_do_carry_skip_post_processing = cfg_is_on("do_carry_skip_post_processing", true);

    // The touched-node set of the update-only modes: one bit per node-table entry.
    if (m_sync_mode == 2 || m_sync_mode == 3) {
      m_touched_nodes = MEM_NEW("ZEP", NRV_BOOL_VECTOR);
      m_touched_nodes->reserve(m_netlist->node_table_size());
      m_touched_nodes->set_size(m_netlist->node_table_size());
    }

    // The consistency check after a rebuild and the argument block's delay-cache flag.
    m_check_consistency =
        cfg_is_on("zep_check_rbq_to_gnr_netlist_consistency_after_incremental_rebuild", false);
    m_delay_cache = p->delay_cache != 0;

    // The delay-legality check: off by switch, or for the families that skip it.
    if (cfg_is_on("zep_disable_delay_legality_check", false)) {
      m_check_delay_legality = false;
    } else {
      m_check_delay_legality = !family_skips_delay_legality(m_family);
    }

    // The illegal-delay message and the two delay adjustments.
    m_show_illegal_delay_message = cfg_is_on("zep_show_illegal_delay_debug_message", false);
    m_adjust_tbff = cfg_is_on("TIS_ADJUST_TBFF", false);
    m_adjust_ram_input_delays = cfg_is_on("ZEP_ADJUST_RAM_INPUT_DELAYS", false);

    // Each construction empties the port-list dump file.
    if (debug_dump_port_list_on()) {
      std::ofstream ofs(zep_debug_file_path(m_facade, ".zep_port_list_dump"),
                        std::ios::out | std::ios::trunc);
      ZEP_CHECK(ofs.is_open(), "ofs.is_open()");
      ofs.close();
    }

    // The configuration-arc flags.
    init_config_arc_settings();

    // The boundary-port manager, held while the visitor lives.
    library_state().boundary_port_manager = CUT_UTIL::get_boundary_port_manager(false);

    // Time borrowing: on by switch for a family with the time-borrowing trait.
    m_time_borrowing = cfg_is_on("ZEP_ENABLE_TIME_BORROWING", true) &&
                       DEV_FAMILY_MANAGER::test_trait_of(static_cast<int32_t>(m_family), 171);

    // No port visited yet.
    m_visited_port_mask = 0;

    // The family code's switches.
    m_enable_dsp_ireg_oreg_ena_dffs = cfg_is_on("enable_dsp_ireg_oreg_ena_dffs", false);
    m_mlab_cut_duplicate_clock_arc = cfg_is_on("zep_mlab_cut_duplicate_clock_arc", false);
    m_annotate_ccnt_jitter = cfg_is_on("sta_annotate_ccnt_jitter", false);
    m_annotate_local_routing_jitter = cfg_is_on("sta_annotate_local_routing_jitter", true);
    m_enable_jt_pll_dpa_output = cfg_is_on("enable_jt_pll_dpa_output", true);
    m_enable_40nm_pll_phasestep = cfg_is_on("enable_40nm_pll_phasestep", false);
    m_apply_guard_band = false;
  } catch (...) {
    // A construction that stops with an internal error leaves nothing of the visitor behind.
    library_state().boundary_port_manager = nullptr;
    if (m_touched_nodes) {
      mem_tracked_delete(m_touched_nodes);
      m_touched_nodes = nullptr;
    }
    if (mappers_made) MDV_MAPPER::delete_mappers();
    if (m_cut_util) {
      mem_tracked_delete(m_cut_util);
      m_cut_util = nullptr;
    }
    stopwatch().stop();
    throw;
  }
}

ZEP_RECURSIVE_VISITOR::~ZEP_RECURSIVE_VISITOR() {
  // The boundary-port manager and the host's objects are let go.
  library_state().boundary_port_manager = nullptr;
  m_segment = nullptr;
  m_netlist = nullptr;
  m_facade = nullptr;
  m_atom_netlist = nullptr;

  // The lutmask cache the factory primed.
  GNR_ATOM_LUTMASK_CACHE::delete_lutmask_cache();

  // The touched-node set, which only the update-only modes have.
  if (m_touched_nodes) {
    ZEP_CHECK(update_rbq_only(), "update_rbq_only()");
    mem_tracked_delete(m_touched_nodes);
    m_touched_nodes = nullptr;
  }

  // The timing-model mappers, for every family.
  if (use_ram_liberty_models_at_destruction()) MDV_MAPPER::delete_mappers();

  // The compiler utility.
  ZEP_CHECK(m_cut_util != 0, "m_cut_util != 0");
  mem_tracked_delete(m_cut_util);
  m_cut_util = nullptr;

  // The time spent since construction.
  stopwatch().stop();
  zep_debug("Time spent in ZEP: %s", stopwatch().lap(7));

  // The vectors, the pending list and the hash tables go with the object's members.
}

// ---------------------------------------------------------------------------------------------
// Operations on the visitor itself

void ZEP_RECURSIVE_VISITOR::init_config_arc_settings() {
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  // The facade's configuration-arc family and the part's device.
  const int32_t config_family = m_facade->get_config_arc_family();
  const int32_t device = DEV_PART_MANAGER::get_device_of(m_facade->get_part());

  // The two device flags of families 7 and 50, by device range.
  bool a = false;
  bool b = false;
  if (config_family == 7 || config_family == 50) {
    if (device >= 455 && device <= 462) {
      a = false;
      b = false;
    } else if ((device >= 466 && device <= 475) || device == 477 || device == 478) {
      a = true;
      b = false;
    } else {
      a = true;
      b = true;
    }
  }

  // The switch that forces configuration arcs.
  const bool force = force_create_config_arc();

  // The chip's boolean option 858; false where a step gives none.
  bool option = false;
  if (GNR_CMP_ENTRY* cmp_entry = m_facade->get_cmp_entry()) {
    if (GNR_DB_ENTRIES* db_entries = cmp_entry->get_db_entries()) {
      if (GNR_CHIP_DB_ENTRY* chip_entry = db_entries->get_chip_db_entry()) {
        if (MZO_INSTANCE_NAME* chip = chip_entry->get_chip()) {
          if (MZO_BOOL_OPTION* opt = MZO_BOOL_OPTION::get_bool_option(chip, 858)) {
            option = opt->get_value();
          }
        }
      }
    }
  }

  // The two flags.
  m_config_arc_flag_1 = force || b || option;
  m_config_arc_flag_2 = force || a || option;
}

void ZEP_RECURSIVE_VISITOR::clear_flag() { m_visited_port_mask = 0; }

bool ZEP_RECURSIVE_VISITOR::is_netlist_flag_clear() {
  ZEP_CHECK(m_netlist != 0, "m_netlist != 0");
  return m_netlist->get_netlist_flag() == 0;
}

// The new-device-database flag, from the facade's family.
bool ZEP_RECURSIVE_VISITOR::uses_new_vke() {
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  m_uses_new_vke = DEV_FAMILY_MANAGER::has_new_vke_support(m_facade->get_device_family());
  if (m_uses_new_vke && m_verbose) zep_debug("Using new VKE");
  return m_uses_new_vke;
}

bool ZEP_RECURSIVE_VISITOR::has_mdv_prevan_timing() {
  ZEP_CHECK(m_facade != 0, "m_facade != 0");
  if (!DEV_FAMILY_MANAGER::test_trait_of(m_facade->get_device_family(), 94)) return false;
  return MDV_PREVAN_TIMING::get_instance()->is_timing_available();
}
