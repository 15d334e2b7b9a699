// Designs for tests and the demo: FX_DESIGN owns everything a design gives the host (atom
// netlist, instance names, atom timing manager, facade, configuration interface, settings,
// argument-block values) and, once installed, answers the process-wide calls. fx_load_* read
// the `.fx` text format (grammar below) into a fresh design; a failed load installs nothing.
//
// Grammar: one record per line (lines end with LF or CR LF), whitespace-separated tokens; a token
// that starts with '#' starts a comment to the end of the line ('#' inside a token is part of it).
// Lines that start with a sub-keyword belong to the last `atomtype` or `atom` line. A line takes
// exactly the tokens its form lists.
//   include <file>              relative to the including file's folder or to an include folder
//                               the host gives; no absolute paths, no ".." components, and the file
//                               a link leads to must lie in one of those folders
//   family <f> [netlist <n>] [atom <a>] [device <d>]   the four family values (default: f); every
//                               design has one
//   part <n> [family <f>] | config_arc_family <f> | base_name <text>  the facade's answers; the
//                               part's device family (DEV_PART_MANAGER::get_family_of) when given
//   junction <min> <max>        the chip's junction-temperature range (makes the chip entry)
//   temperature <family> <grade> <min> <max>   a device family's junction-temperature range for
//                               a temperature grade (DEV_FAMILY_MANAGER::get_min/max_temperature_of)
//   switch <name> <value>       a setting (cfg_get_value)
//   dynenum <name>              a dynamic enumeration the host's tables define (DYN_ENUM::is_valid)
//   sync <0..3>                 | flag <verbose|tdc|option|skip_ram|delay_cache|rerun_id_space|re_fanin_chains> <0|1>
//   name <in|out|bur> <type> <text>              port-type name for messages and debug texts
//   name atom <type> <text>                      atom-type debug name
//   name enum <parameter id> <value> <text>      debug text of a value of an enumerated
//                                                parameter (feln_get_enum_data_debug_string)
//   chip_option <id> <0|1>      boolean option on the chip's name (makes the chip entry)
//   new_vke <0|1>               new device-database support of the facade's family
//   trait <id> <0|1>            a device-family trait of the timing netlist's family
//   portmap <primitive> <out type> <impl> <width>   output port map of a primitive (VOJ_INFO)
//   kz <kz id> <record type> [map <in type> <record port>]... [port <port type> <0|1>]...
//       [value <field> <text>]...   a cell record of the current device (its KZ information):
//       its type, the record port each input port type of the cell maps to, the record's input
//       ports with their inversion, and text fields
//   element <global id> [<- <driver global id>] [port <port type> <offset>]  a routing element,
//                               driven by another one; the block port type and offset it feeds
//   re_capacity <global id> <n>  how many registers the routing element can take
//                               (CUT_ZOLP_UTIL::get_re_register_capacity)
//   re_name <global id> <text>  the routing element's text in the current device's die
//                               information (DEV_DIE_INFO::get_re_name)
//   clock <pll atom> (out <atom>.<type>.<idx> | node <atom> <name>)
//       [ref <atom>.<in type>.<idx> (out <atom>.<type>.<idx> | node <atom> <name>)]
//       [words <w0> <w1>] [flag <n>] [period <ps>]   a clock description that the IP timing
//                               library's clock-constraint generation gives for the PLL atom
//                               (OLVEK_CLOCK_INFO): the clock's node (an output term, or a
//                               buried node by name in the atom's cell), its reference edge from
//                               an input term to an output term or named node, the record's two
//                               lead words, its flag and the reference input's period
//   zolp (out <atom>.<type>.<idx> | in <atom>.<type>.<idx> | re <global id>) (reg | comb)
//       [clock <global id>] [invert]   a register-slot request: the slot at a register atom's
//                               register output term, at an input term or at a routing element,
//                               to hold a register (reg) or not (comb); an inserted register is
//                               clocked from the routing behind the clock element, on the
//                               inverted clock with invert. zep_demo hands the requests to the
//                               register-info manager after its first step; a rebuild
//                               after it converts them
//   atomtype <type> [in <t>...] [out <t>...] [bur <t>...] [kind <k>...] [bits <n>...]
//     kinds: pin pll mac_mult mac_out lcell reg ibuf obuf borrow inv_out needs_arcs
//   atom <id> <type> <instance path>     of a type an `atomtype` line declares; no two atoms share
//                                        an instance path
//   remove <id>                 takes a defined atom out (its loads lose their source)
//   sub-lines of both:
//     arc <io|ib|bo|bb> <from> <to> [idx <n>] [u <0..3>] = <max> <min>
//     arc <io|ib|bo|bb> <from> <to> [idx <n>] [u <0..3>] max <4 values> min <4 values>
//     tv <id> <ps|illegal>  |  ptv <port> <id> <ps|illegal>
//   sub-lines of atomtype: pol <in type> <0|1>  |  default <in type> <0|1>
//     dep <in type> <out type> <0|1>   whether outputs of the type depend on inputs of the type
//                                      (every index; an atom's own dep line comes first)
//   sub-lines of atom:
//     bit <n>...  |  impl <n>  |  wysiwyg <n>  |  loc <n>  |  devfam <n>  |  flags <name flag word>
//     unnamed                           the atom has no instance name (its path stays taken)
//     name_text <text>                  a name text on the atom's instance name (a RAM block's
//                                       logical name)
//     re <global id>                    the atom's routing element
//     in  <type> <idx> [<- <atom>.<out type>.<out idx>] [use <t>...] [inv] [gnd] [vcc] [global]
//         [nc] [ic <max> <min> [u <0..3>]] [ic max <4 values> min <4 values> [u <0..3>]]
//         [port <name>] [re <global id>] [conn <0..31>]   (re: the element
//         whose input stands for the term; conn: the connection kind, the low five bits of the
//         term's flag word, set after inv, gnd, vcc and global, which are bits of it)
//     out <type> <idx> [use <t>...] [reg] [global] [pref] [name <path>] [port <name>]
//     dep <in type> <in idx> <out type> <out idx> <0|1>
//     p <enum|int|uint|bool|time|bits> <id> <value>  |  p iint <id> <index> <value>
//         time: <n>ps | <n>ns | <n>us | <n> (ps);  bits: <count>:<set bit>,<set bit>...
//     option <id> <source path> <0|1>   multi-valued boolean option with the atom's name as
//                                       destination
//     pterm <pos> const | pterm <pos> <in type>.<idx>[!]...   (! = complemented; pos 0..4 on a
//         macrocell, 0..31 on other atoms)
//     ctrl <byte>  |  mode <word>       macrocell control byte, IO mode word
//     pllout <usage> <idx> [div <n>] [mul <n>] [duty <pct>] [delay <ps>] [phase <degrees>]
//         |  vco <mul> <div>                (phase: a whole number, -360 to 360)
//     pllint [m <n>] [n <n>] [post_scale <n>] [icp <n>] [r <ohms>] [counter <usage> <idx> <n>]...
//                                       PLL loop parameters (GNR_ATOM_PLL_INTERNAL_PARAMETERS)
//     fact <name> <key>... <value>      an atom fact that the family atom classes and the compiler
//         utilities answer (db_gnr_atom/gnr_atom_facts.def lists the names and how many keys each
//         takes, e.g. `fact primary_clock 1`, `fact inclk_period 0 10000`, `fact ram_flag 1 9 1`,
//         `fact mac_in_width 500 18`, `fact asm_special_iterm 56 107 0 1`, `fact zolp_capacity 12 0 1`)
//   device int <item> <value>           an integer item of the current device's basic information
//                                       (50: the component that is the third dimension)
//   device bool <item> <0|1>            a boolean item of the current device's basic information
//                                       (78: a RAM port's write enables gate its core clock enable)
//   device location <component>...     components the device describes (get_location_by_enum)
//   die <place|<kind>> <absent|on_request|loaded>   die data of the current device (placement
//                                       data is on request unless a design says otherwise)
//   location <index> <component> <value> [<component> <value>]...   a location of the die's
//                                       placement data; components by number or as x_quad (13),
//                                       y (14), z (15), sub_loc (17)
//   subblock <index> <name>             the sub-block placed at a location index (the die's
//                                       placement-level information, DBDL_PLACE_INFO)
//   time_option <id> <instance path> <time>   a user time option on a name (MZO_TIME_OPTION);
//                                       time as for `p time`
//   grid <nx> <ny>                      the placement grid of the die's placement information
//                                       (DBDL_PLACE_INFO::get_nx / get_ny)
//   ccnt_index <location index> <k>     the index of the PLL output counter placed at the location
//                                       (CUT_FFPLL_LOC_INFO::get_pll_output_counter_index)
//   tm bcm <atom>...  |  tm rf_unate <n>  |  tm db_state <n>  |  tm tag <text>
//   tm arc <atom> <dir>.<type>.<idx> <dir>.<type>.<idx> [u <0..3>] f <8 values>   dir: in|out|bur,
//         values in seconds, '-' = undefined
//   tm jitter <atom> <in|out> <type> <idx> q <query> <a> <b> <c> <d>
//   tm model <atom> <id> <setting> = <ps|illegal>
//   tm delay <atom> <from> <to> <selector> [<selector>] = <ps|illegal>   a timing-model delay
//   tm delays <atom> <from> <to> = <max rr> <max ff> <min rr> <min ff>   the four delays of a port
//         pair as the adder models are read: selectors 61, 60, 168 61 and 168 60
//   tm model_delay <atom> <bo|io> <from> <to> <output index> = <max ps|illegal> <min ps|illegal>
//         an arc of the atom's timing model from a buried (bo) or input (io) port to an output
//         port, for the selector of the output index (LQR_NODE::get_lqr_enum_for_index), both corners
//   tm parameter <atom> <id> [<index>] = <value|illegal>   an integer parameter of the atom's
//         timing model (index 0 when none is given)
//   tm scale <atom> <table> <id> = <decimal>   a scale factor of the atom's timing model
//         (LQR_TIMING_NODE::get_scale_factor)
//   tm hops <atom>.<out type>.<idx> <atom>.<in type>.<idx> <count> <usage>
//   tm redelay <global id> [<atom>.<in type>.<idx>] = <4 values>   hop delays of the element's
//         input (for that load term only, when one is given)
//   tm pym <atom>...            the atoms have a per-atom timing model (PYM family)
//   tm pym_model <atom> io <in type>.<idx> <out type>.<idx> f <8 values>   a record of the
//         atom's model; also `ib <in type>.<idx> <bur>`, `bo <bur> <out type>.<idx>`,
//         `bb <bur> <bur>`; values in seconds, 0..3 minimum, 4..7 maximum, '-' = no value
//   tm pym_param <atom> <bur> <id> = <ps|illegal>      a register parameter of the atom's model
//   tm pym_arc <atom> <in type>.<idx> <out type>.<idx> f <8 values>   the timing manager's Liberty
//         arc of the atom (get_pym_arc_delay)
//   tm pym_unate <atom> <in type>.<idx> <out type>.<idx> <0..255>   the timing manager's arc
//         unateness (get_arc_unateness; else the device row's)
//   tm iterm_delay <atom>.<in type>.<idx> = <ps|illegal>   the timing database's delay of an
//         input term (GUMB_MANAGER::get_iterm_delay)
//   tm iterm_ic <atom>.<in type>.<idx> f <8 values>   the timing database's interconnect delays
//         of an input term (GUMB_MANAGER::get_iterm_ic_delays); seconds, 0..3 minimum, 4..7
//         maximum, '-' = undefined
//   The Prevan timing models (kvs_mdv.h); <t>.<i> is a term (port type, index) of the line's atom:
//   mdv timing <0|1>  |  mdv min_delays <0|1>   timing data loaded; MDV_PREVAN_TIMING::use_min_delays
//   mdv map <atom> [type <logical type>] [io_state <n>] [move <out type> <out type>]   the mapper's
//         logical atom of a physical atom: another logical type, its IO mapping state, a fanout
//         move from the first output term (index 0) to the second when it is made
//   mdv cell <atom> <in t>.<i> <out t>.<i> = <rr> <rf> <fr> <ff> [u <0..4>]   a cell arc's delays
//         and unateness (4: unknown)
//   mdv reg <atom> <out t>.<i> = <tco> <tsu> <th> <clock>   a register's model (visited term)
//   mdv regport <atom> <out t>.<i> <in t>.<i> = <rise> <fall>   port-to-register delays
//   mdv arc <atom> <out t>.<i> <in|bur>.<from> <out|bur>.<to> = <rise> <fall>   a physical-model
//         arc asked about the output term; negative values: the model has none
//   mdv micro <atom> <out t>.<i> <id> = <ps|illegal>   a physical-model micro parameter
//   mdv dlib <atom> <text>   a RAM block's timing-library model string (one token;
//         MDV_MAPPER::generate_dlib_model_string)
//   mdv cap <atom> <out t>.<i> = <capacitance>   an output term's load capacitance (a decimal
//         number; MDV_PREVAN_TIMING::get_capacitance)
//   mdv port <atom> <in|out>.<t>.<i> = <physical port>   a term's physical port (MDV_MAPPER)
//   mdv clock|clear <atom> <in|out>.<physical port> = <input type>   its logical clock or clear
//   The physical timing model of the arc-model flow (family 41):
//   tm parc <atom> <port> <port> t <arc type> [u <n>] f <8 values> [name <keeper name>]   an arc
//         of the atom; a port is <in|out|bur>.<type>.<idx>[@<atom>]#<local id>[^<top-level id>]
//         [:<node name>] (@: a port of another atom; ^: a top-level port); values in seconds
//   tm typearc <atom type> <port> <port> t ...   the same for every atom of the type (before the
//         atom's own arcs); its ports are the atom's own
//   tm ports in <atom>.<type>.<idx> = <top-level id>...      the model ports an input term feeds
//   tm ports out <atom>.<type>.<idx> [<load atom>.<type>.<idx>] = <top-level id>... [flag]   the
//         model ports that lead to an output term (toward that load); flag: the timing netlist
//         attaches the load's edge itself
//   tm cells <in|out> <atom>.<type>.<idx> = <name>...   cell nodes standing for a buffer term: the
//         texts their synthesized names add to the atom's instance name
//   tm choose <atom> <load atom>.<type>.<idx> = <top-level id>   the port, of several, that leads
//         to the load
// References to atoms and terms may come before the atom is defined; they are resolved at the
// end of the load. Atom ids lie below 2^24, atom types below 65536, port types below 32768.
// Numbers are decimal or 0x hexadecimal (a bit pattern, never negative); a picosecond value
// never spells the illegal value 0x80000001 (-2147483647), which is written `illegal`; seconds
// lie within single precision and never spell the undefined value -3e38, which is written `-`.
// Errors read "<file>:<line>: <what>" and quote at most 80 characters of a token.
//
// A change file (fx_apply_file) uses the same grammar on a loaded design: an `atom` line whose id
// is in use replaces that atom, and the input terms the old atom drove are driven by the new
// atom's output term of the same type and index (when it has one and the change file connects
// them to nothing else); `atomtype` lines change a type's device data in place; types of the
// design count as declared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_re/db_gnr_re.h"
#include "db_mzo/mzo_names.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_mdv/kvs_mdv.h"
#include "vke_dev/vke_dev.h"
#include "vke_dev/dev_die_info.h"
#include "yop_wuh/wuh_interface.h"

class DEV_DEVICE;
struct ZEP_CALL_ARGS;

class FX_DESIGN {
 public:
  FX_DESIGN();
  ~FX_DESIGN();
  FX_DESIGN(const FX_DESIGN&) = delete;
  FX_DESIGN& operator=(const FX_DESIGN&) = delete;

  GNR_ATOM_NETLIST& netlist() { return m_netlist; }
  MZO_NAME_MGR& names() { return m_names; }
  GUMB_MANAGER& timing_manager() { return m_tm; }
  CMP_FACADE& facade() { return m_facade; }
  WUH_INTERFACE& wuh() { return m_wuh; }
  GNR_RE_NETLIST& re_netlist() { return m_re; }

  // Builder shortcuts: an atom with its instance name; a connection load <- driver. Each answers
  // null / false where the netlist's builder does (duplicate atom, missing term, second source).
  GNR_ATOM_NODE* add_atom(uint32_t id, int32_t type, const char* path);
  bool connect(uint32_t load_atom, DB_INPUT_PORT_TYPE in_type, uint16_t in_index,
               uint32_t driver_atom, DB_OUTPUT_PORT_TYPE out_type, uint16_t out_index);

  // The four family values; set_family sets all four.
  void set_family(int32_t family);
  int32_t facade_family() const { return m_facade.get_device_family(); }
  int32_t netlist_family() const { return m_netlist_family; }
  int32_t atom_family() const { return m_atom_family; }
  int32_t device_family() const { return m_device_family; }
  void set_netlist_family(int32_t f) { m_netlist_family = f; }
  void set_atom_family(int32_t f) { m_atom_family = f; }
  void set_device_family(int32_t f) { m_device_family = f; }

  // Settings and argument-block values.
  void set_switch(const char* name, const char* value);
  // A dynamic enumeration name the host's tables define (DYN_ENUM) while the design is installed.
  void declare_dyn_enum(const char* name);
  const std::vector<std::pair<std::string, std::string>>& switches() const { return m_switches; }
  uint32_t sync_mode() const { return m_sync; }
  void set_sync_mode(uint32_t mode) { m_sync = mode; }
  // Flags by name: verbose tdc option skip_ram delay_cache rerun_id_space re_fanin_chains.
  bool set_flag(const char* name, bool on);
  bool flag(const char* name) const;
  // Fills the argument block's atom netlist, facade, sync mode and flags; leaves the timing
  // netlist, the segment and the id vectors to the host.
  void fill_call_args(ZEP_CALL_ARGS& args);

  // Port-type names (the atom library's names and the debug names once installed) and atom-type
  // debug names.
  void set_port_type_name(DB_PORT_DIRECTION kind, int32_t type, const char* name);
  void set_atom_type_name(int32_t type, const char* name);
  // A boolean option on the chip's name; the chip entry is made when installed.
  void set_chip_option(uint32_t id, bool value);
  MZO_INSTANCE_NAME* chip_name() const { return m_chip; }
  // Device-family answers made while installed: new device-database support of the facade's
  // family, and traits of the timing netlist's family.
  void set_new_vke_support(bool on) { m_new_vke = on ? 1 : 0; }
  void set_family_trait(int32_t trait, bool on) { m_traits.emplace_back(trait, on); }
  // The current device's data while installed: integer items and location descriptions of its
  // basic information, and its die (data states, placement locations).
  void set_device_int(int32_t item, int32_t value) { m_device_ints.emplace_back(item, value); }
  void set_device_bool(int32_t item, bool value) { m_device_bools.emplace_back(item, value); }
  void set_device_location_info(int32_t component) { m_device_location_infos.push_back(component); }
  void set_die_data_state(int32_t kind, DEV_DIE_DATA_STATE state) { m_die_states.emplace_back(kind, state); }
  void set_location(uint32_t location_index, const DEV_LOCATION& location) {
    m_locations.emplace_back(location_index, location);
  }
  // The sub-block name placed at a location index (the die's placement-level information).
  void set_subblock_name(uint32_t location_index, const char* name) {
    m_subblock_names.emplace_back(location_index, name ? name : "");
  }
  // The die-database information while installed: the placement grid, and the output counters'
  // indexes by location.
  void set_place_grid(int32_t nx, int32_t ny) { m_place_grid = {nx, ny}; m_has_place_grid = true; }
  void set_counter_index(uint32_t location_index, uint16_t counter_index) {
    m_counter_indexes.emplace_back(location_index, counter_index);
  }
  // Device data made while installed: an output port map of a primitive, and a cell record of
  // the current device.
  void set_output_port_map(int32_t primitive, int32_t output_type, int32_t implementation, int32_t width) {
    m_port_maps.push_back({primitive, output_type, implementation, width});
  }
  void set_kz_record_type(int32_t kz_id, int32_t record_type) {
    m_kz.set_cell_record_type(kz_id, record_type);
    m_has_kz = true;
  }
  // The cell records the current device gets while installed (record types, port maps, input
  // ports, text fields).
  DEV_KZ_INFO& kz_records() {
    m_has_kz = true;
    return m_kz;
  }
  // The Prevan timing models' tables, answered while installed (kvs_mdv).
  MDV_TABLES& mdv() { return m_mdv; }
  // The part's device family, the chip's junction-temperature range (the chip entry is made
  // when installed) and device families' ranges per temperature grade, answered while installed.
  void set_part_family(int32_t family) { m_part_family = family; }
  void set_junction_temperatures(int32_t min_temp, int32_t max_temp);
  void set_family_temperature(int32_t family, int32_t grade, int32_t min_temp, int32_t max_temp) {
    m_family_temperatures.push_back({family, grade, min_temp, max_temp});
  }

  // Register capacities of routing elements and their texts in the die information, answered
  // while installed.
  void set_re_register_capacity(uint32_t global_id, int32_t capacity) { m_re_capacities.emplace_back(global_id, capacity); }
  void set_re_name(uint32_t global_id, const char* name) { m_re_names.emplace_back(global_id, name ? name : ""); }
  // A clock description of the IP timing library for a PLL atom (the `clock` line): its terms by
  // atom id, type and index, resolved when a generation asks for it (a term that no longer exists
  // is left out of the description).
  struct CLOCK_TERM {
    uint32_t atom = 0;
    int32_t type = 0;
    uint16_t index = 0;
    bool given = false;
  };
  struct CLOCK_LINE {
    uint32_t pll_atom = 0;
    CLOCK_TERM out;                 // the clock output term, or
    uint32_t name_atom = 0;         // a buried node by name in this atom's cell
    std::string node_name;
    CLOCK_TERM ref;                 // the reference input term, and the edge's destination:
    CLOCK_TERM ref_dst;             // an output term, or
    uint32_t ref_dst_name_atom = 0;  // a buried node by name
    std::string ref_dst_name;
    uint32_t words[2] = {0, 0};
    uint8_t flag = 0;
    int32_t period = 0;
  };
  void add_clock_line(const CLOCK_LINE& line) { m_clock_lines.push_back(line); }
  const std::vector<CLOCK_LINE>& clock_lines() const { return m_clock_lines; }

  // Register-slot requests (`zolp` lines): a host hands them to the register-info manager once
  // a build has made the slots' nodes; the Zolp class converts them in its next build or rebuild.
  struct ZOLP_REQUEST {
    enum KIND { OUT, IN, RE } kind = OUT;
    uint32_t atom = 0;     // the term of an out or in slot
    int32_t type = 0;
    uint16_t index = 0;
    uint32_t gid = 0;      // the routing element of an re slot
    bool reg = false;      // a register wanted (reg) or not (comb)
    uint32_t clock = 0;    // the routing element whose routing clocks an inserted register
    bool invert = false;   // that register takes the inverted clock
  };
  void add_zolp_request(const ZOLP_REQUEST& request) { m_zolp_requests.push_back(request); }
  const std::vector<ZOLP_REQUEST>& zolp_requests() const { return m_zolp_requests; }

  // Makes this design answer the process-wide calls: current facade, atom library (family,
  // timing manager, netlist, port-type names), name manager, configuration interface, settings,
  // the current device's family and data (routing-element texts among them), routing-element
  // capacities, the compile entry with its chip entry (atom netlist, routing-element netlist,
  // chip name) when the design gives chip options, junction temperatures or device and
  // placement data (device, die, location).
  void install();
  // Withdraws those answers again (each becomes null / absent) when this design is installed.
  void uninstall();
  bool installed() const { return m_installed; }

 private:
  void install_device_data();
  void uninstall_device_data();
  // Whether the design gives device or placement data (it is then a placed design with a
  // compile entry).
  bool has_device_data() const;

  GNR_ATOM_NETLIST m_netlist;
  GNR_RE_NETLIST m_re;
  MZO_NAME_MGR m_names;
  GUMB_MANAGER m_tm;
  CMP_FACADE m_facade;
  int32_t m_new_vke = -1;  // -1: not set by the design
  std::vector<std::pair<int32_t, bool>> m_traits;
  std::vector<std::pair<int32_t, int32_t>> m_device_ints;
  std::vector<std::pair<int32_t, bool>> m_device_bools;
  std::vector<int32_t> m_device_location_infos;
  std::vector<std::pair<int32_t, DEV_DIE_DATA_STATE>> m_die_states;
  std::vector<std::pair<uint32_t, DEV_LOCATION>> m_locations;
  std::vector<std::pair<uint32_t, std::string>> m_subblock_names;
  std::pair<int32_t, int32_t> m_place_grid{0, 0};
  bool m_has_place_grid = false;
  std::vector<std::pair<uint32_t, uint16_t>> m_counter_indexes;
  struct PORT_MAP {
    int32_t primitive, output_type, implementation, width;
  };
  std::vector<PORT_MAP> m_port_maps;
  DEV_KZ_INFO m_kz;
  bool m_has_kz = false;
  MDV_TABLES m_mdv;
  DEV_DEVICE* m_kz_device = nullptr;  // the device whose cell records this design made
  WUH_INTERFACE m_wuh;
  int32_t m_netlist_family = 0;
  int32_t m_atom_family = 0;
  int32_t m_device_family = 0;
  uint32_t m_sync = 0;
  uint32_t m_flags = 0;
  std::vector<std::pair<std::string, std::string>> m_switches;
  std::vector<std::string> m_dyn_enums;
  struct PORT_NAME {
    DB_PORT_DIRECTION kind;
    int32_t type;
    std::string text;
    bool atom_type;
  };
  std::vector<PORT_NAME> m_port_names;
  MZO_INSTANCE_NAME* m_chip = nullptr;
  std::vector<std::pair<uint32_t, bool>> m_chip_options;
  int32_t m_part_family = -1;  // -1: not set by the design
  bool m_has_junction = false;
  int32_t m_junction[2] = {0, 0};
  struct FAMILY_TEMPERATURE {
    int32_t family, grade, min_temp, max_temp;
  };
  std::vector<FAMILY_TEMPERATURE> m_family_temperatures;
  std::vector<std::pair<uint32_t, int32_t>> m_re_capacities;
  std::vector<std::pair<uint32_t, std::string>> m_re_names;
  std::vector<CLOCK_LINE> m_clock_lines;
  std::vector<ZOLP_REQUEST> m_zolp_requests;
  bool m_installed = false;
};

// Reads a design. On failure answers null and sets *error to "<file>:<line>: <what>".
// include_dirs are searched, after the including file's folder, for `include` lines.
std::unique_ptr<FX_DESIGN> fx_load_file(const char* path, std::string* error,
                                        const std::vector<std::string>& include_dirs = {});
// The same from text; `name` stands for the file in messages and `base_dir` for its folder.
std::unique_ptr<FX_DESIGN> fx_load_text(const char* text, const char* name, std::string* error,
                                        const char* base_dir = ".",
                                        const std::vector<std::string>& include_dirs = {});
// Applies a change file to a loaded design (see the grammar); an installed design is installed
// again afterwards, so that the process-wide answers follow the changes. On failure answers false
// with *error set; the design may then hold part of the changes.
bool fx_apply_file(FX_DESIGN& design, const char* path, std::string* error,
                   const std::vector<std::string>& include_dirs = {});

// The process's installed design: install takes ownership, installs it and drops (uninstalls)
// the previous one; null uninstalls the current one.
FX_DESIGN* fx_install_design(std::unique_ptr<FX_DESIGN> design);
FX_DESIGN* fx_current_design();
