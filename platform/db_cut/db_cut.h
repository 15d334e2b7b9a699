// Compiler-utility library stand-in: the CUT_UTIL object with its boundary-port manager, and the
// LUT-cell, MAC (DSP), PLL and RAM utilities and the arc-unateness query the core asks of atoms.
//
// Every answer comes from a value set through the setter API below (process-wide tables keyed by
// atom pointer and query) or else from the atom's own facts (gnr_atom_facts.def, the design's
// `fact` lines: the mac_* facts behind CUT_MAC_UTIL, the PLL facts behind CUT_PLL_UTIL, the
// ram_* facts behind CUT_RAM_UTIL, asm_special_iterm and dqs behind CUT_UTIL, zolp_capacity
// behind CUT_ZOLP_UTIL's input terms; the RAM-mode flags
// of a port come from the setter API when it set any for that port); what neither gives answers
// "absent":
//   boolean queries                          -> false
//   MAC and RAM widths                       -> 0 (no port)
//   MAC clock and clear indexes              -> -1 (no stage control)
//   RAM physical clock / enable / clear      -> DB_MAX_INPUT_PORT_TYPE (9662, none)
//   other integer queries (RAM mode, physical port, PLL periods)   -> CUT_ILLEGAL_VALUE (0x80000001)
//   register capacities of input terms and routing elements (CUT_ZOLP_UTIL) -> 0
//   get_nominal_vco_period / _pfd_period     -> the caller's default argument
//   get_boundary_port_manager (false)        -> null
//   get_real_external_parameters             -> the atom's own PLL parameters when none were set
//       here; an atom with neither is an internal error (callers read them at once)
//   get_real_internal_parameters             -> the atom's own PLL loop parameters; an atom
//       without them is an internal error
//   BPM_BOUNDARY_PORT_MANAGER::get_port_index -> 0xFFFFFFFF (no boundary-port fanout)
//   cut_get_unateness                        -> the unateness of the atom's device arc row
//       (kind, from, to, no index) when none was set here; CUT_UNATENESS_NONE (0x80000001) when
//       the atom has no such row either
//   CUT_ATOM_IO::get_input_buffer / get_output_buffer -> null when the netlist has no such buffer
// get_real_output_clock_phase_shift_in_degrees answers the value set here, else the atom's
// phase_shift fact (whole degrees), else the phase shift the atom's own output parameters give
// (`pllout ... phase <degrees>`); it has no absent value: one given by none of them is an
// internal error naming the query.
// cut_wuh_get_bool_data / cut_wuh_get_int_data / cut_wuh_get_uint_data read the atom's parameter
// through the atom configuration interface and answer the caller's default when it has none (or
// there is no interface). CUT_ATOM_UTIL::get_atom_via_atom_iterm answers the atom that drives an
// input term (the owner of the term's source output term), null when the atom has no such term
// or the term no source.
//
// Setter API (tests and the design loader):
//   cut_set_wire_lut_used_for_routing (atom, on)    cut_set_lcell_in_carry_chain (atom, on)
//   cut_set_special_iterm_for_asm (family, iterm, on)   cut_set_dqs (atom, on)
//   cut_set_boundary_port_index (oterm, index)      makes the boundary-port manager exist
//   cut_set_mac_value (atom, CUT_MAC_QUERY, port, value)
//   cut_set_pll_value (atom, CUT_PLL_QUERY, index, value)   cut_set_pll_phase_shift (atom, usage, index, degrees)
//   cut_set_pll_external_parameters (atom, parameters)
//   cut_set_ram_value (atom, CUT_RAM_QUERY, port, value)    cut_set_ram_mode_flag (atom, port, flag, on)
//   cut_set_unateness (atom, CUT_ARC_KIND, from, to, unateness)
//   cut_set_iterm_register_capacity (iterm, n)      cut_set_re_register_capacity (global id, n)
//   cut_reset ()                                     forgets every table and the manager
// Ports of the MAC and RAM tables are the port-type values (input or output as the query's name
// says); RAM ports A and B are 0 and 1.
#pragma once

#include <cstdint>
#include <vector>

// The atom library's types (db_gnr_atom); opaque here, taken by pointer or value.
enum DB_INPUT_PORT_TYPE : int32_t;
enum DB_OUTPUT_PORT_TYPE : int32_t;
enum DB_BURIED_PORT_TYPE : int32_t;
enum GNR_UNATENESS_ENUM : int32_t;
enum GNR_RAM_FLAG_ENUM : int32_t;
class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
class GNR_ATOM_OTERM;
class GNR_ATOM_PLL_EXTERNAL_PARAMETERS;
class GNR_ATOM_PLL_INTERNAL_PARAMETERS;
class MEM_SEGMENT;

constexpr int32_t CUT_ILLEGAL_VALUE = static_cast<int32_t>(0x80000001u);
constexpr int32_t CUT_NO_PHYSICAL_PORT = 9662;  // DB_MAX_INPUT_PORT_TYPE
constexpr uint32_t CUT_NO_BOUNDARY_PORT = 0xFFFFFFFFu;
constexpr int32_t CUT_UNATENESS_NONE = static_cast<int32_t>(0x80000001u);

// Which output terms of the design feed a boundary port, and at which port index.
class BPM_BOUNDARY_PORT_MANAGER {
 public:
  uint32_t get_port_index(const GNR_ATOM_OTERM* oterm) const;
};

class CUT_UTIL {
 public:
  CUT_UTIL(int32_t family, MEM_SEGMENT* segment);
  ~CUT_UTIL();
  CUT_UTIL(const CUT_UTIL&) = delete;
  CUT_UTIL& operator=(const CUT_UTIL&) = delete;

  int32_t get_family() const { return m_family; }
  MEM_SEGMENT* get_memory_segment() const { return m_segment; }
  // The process-wide manager; null unless it exists or create is true.
  static BPM_BOUNDARY_PORT_MANAGER* get_boundary_port_manager(bool create);
  // Answered for this object's family.
  bool is_special_iterm_for_asm(const GNR_ATOM_ITERM* iterm) const;
  static bool is_dqs(const GNR_ATOM_NODE* atom);
  // Live CUT_UTIL objects of the process (tests check that owners delete theirs).
  static int32_t live_count();

 private:
  int32_t m_family;
  MEM_SEGMENT* m_segment;
};

// The IO buffers of a pad, read from the atom netlist: the input buffer is the first atom of the
// input-buffer kind that an output term of the pad drives (terms and fanout in their order), the
// output buffer the first atom of the output-buffer kind that drives an input term of the pad.
class CUT_ATOM_IO {
 public:
  static GNR_ATOM_NODE* get_input_buffer(const GNR_ATOM_NODE* pad);
  static GNR_ATOM_NODE* get_output_buffer(const GNR_ATOM_NODE* pad);
};

class CUT_LCELL_UTIL {
 public:
  static bool atom_is_wire_lut_used_for_routing(const GNR_ATOM_NODE* atom);
  static bool atom_is_lcell_in_carry_chain(const GNR_ATOM_NODE* atom);
};

enum CUT_MAC_QUERY : uint32_t {
  CUT_MAC_INPUT_PORT_REGISTERED,       // by input type; value 0 or 1
  CUT_MAC_PIPELINE_REGISTERED,         // by input type
  CUT_MAC_SECOND_ADDER_REGISTERED,     // by input type
  CUT_MAC_OUTPUT_PORT_REGISTERED,      // by output type
  CUT_MAC_INPUT_PORT_WIDTH,            // by input type
  CUT_MAC_OUTPUT_PORT_WIDTH,           // by output type
  CUT_MAC_OUTPUT_PORT_ORIGINAL_WIDTH,  // by output type
  CUT_MAC_INPUT_PORT_CLOCK,            // by input type; clock and clear indexes
  CUT_MAC_INPUT_PORT_CLEAR,
  CUT_MAC_PIPELINE_CLOCK,              // by input type
  CUT_MAC_PIPELINE_CLEAR,
  CUT_MAC_SECOND_ADDER_CLOCK,          // by input type
  CUT_MAC_SECOND_ADDER_CLEAR,
  CUT_MAC_OUTPUT_PORT_CLOCK,           // by output type
  CUT_MAC_OUTPUT_PORT_CLEAR,
  CUT_MAC_KZ_ID,                       // the block's cell record (port ignored); -1: none
  CUT_MAC_MODE,                        // the block's operation mode (port ignored)
  CUT_MAC_BASE_WIDTH,                  // the block's base width (port ignored)
  CUT_MAC_QUERY_COUNT
};

class CUT_MAC_UTIL {
 public:
  static bool is_input_port_registered(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static bool is_pipeline_registered(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static bool is_second_adder_registered(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static bool is_output_port_registered(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  static int32_t get_input_port_width(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static int32_t get_output_port_width(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  static int32_t get_output_port_original_width(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  static int32_t get_input_port_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static int32_t get_input_port_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static int32_t get_pipeline_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static int32_t get_pipeline_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static int32_t get_second_adder_reg_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static int32_t get_second_adder_reg_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static int32_t get_output_port_clock(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  static int32_t get_output_port_clear(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  // The block's cell record id (-1 for none), operation mode and base width.
  static int32_t get_kz_id(const GNR_ATOM_NODE* atom);
  static int32_t get_mode(const GNR_ATOM_NODE* atom);
  static int32_t get_base_width(const GNR_ATOM_NODE* atom);
};

enum CUT_PLL_QUERY : uint32_t {
  CUT_PLL_TIME_DELAY_SUPPORTED,      // 0 or 1
  CUT_PLL_VCO_POST_SCALE_SUPPORTED,  // 0 or 1
  CUT_PLL_PRIMARY_CLOCK,             // 0 or 1
  CUT_PLL_INCLK_INPUT_PERIOD,        // by input-clock index; ps
  CUT_PLL_MAX_LOCK_PERIOD,           // ps
  CUT_PLL_MIN_LOCK_PERIOD,           // ps
  CUT_PLL_NOMINAL_VCO_PERIOD,        // ps
  CUT_PLL_NOMINAL_PFD_PERIOD,        // ps
  CUT_PLL_QUERY_COUNT
};

class CUT_PLL_UTIL {
 public:
  static double get_real_output_clock_phase_shift_in_degrees(const GNR_ATOM_NODE* atom,
                                                              DB_OUTPUT_PORT_TYPE usage, int32_t index);
  static bool is_time_delay_supported(const GNR_ATOM_NODE* atom);
  static GNR_ATOM_PLL_EXTERNAL_PARAMETERS* get_real_external_parameters(const GNR_ATOM_NODE* atom);
  static GNR_ATOM_PLL_INTERNAL_PARAMETERS* get_real_internal_parameters(const GNR_ATOM_NODE* atom);
  static bool is_vco_post_scale_supported(const GNR_ATOM_NODE* atom);
  static int32_t get_primary_clock(const GNR_ATOM_NODE* atom);
  static int32_t get_inclk_input_period(const GNR_ATOM_NODE* atom, int32_t index);
  static int32_t get_max_lock_period(const GNR_ATOM_NODE* atom);
  static int32_t get_min_lock_period(const GNR_ATOM_NODE* atom);
  static int32_t get_nominal_vco_period(const GNR_ATOM_NODE* atom, int32_t default_value);
  static int32_t get_nominal_pfd_period(const GNR_ATOM_NODE* atom, int32_t default_value);
  // The PLL's type: the atom's enumerated parameter `id` through the atom configuration
  // interface (`p enum <id> <value>`); -1 when the atom has none.
  static int32_t get_pll_type_data(const GNR_ATOM_NODE* atom, uint32_t id);
};

enum CUT_RAM_QUERY : uint32_t {
  CUT_RAM_MODE,                    // the atom's RAM mode (port ignored)
  CUT_RAM_PHYSICAL_PORT,           // 0 (A) or 1 (B) (port ignored)
  CUT_RAM_DATA_WIDTH,              // by RAM port 0 / 1
  CUT_RAM_INPUT_PHYSICAL_CLOCK,    // by input type; the physical port's input type
  CUT_RAM_INPUT_PHYSICAL_CLOCK_ENABLE,
  CUT_RAM_INPUT_PHYSICAL_CLEAR,
  CUT_RAM_OUTPUT_PHYSICAL_CLOCK,   // by output type
  CUT_RAM_OUTPUT_PHYSICAL_CLOCK_ENABLE,
  CUT_RAM_OUTPUT_PHYSICAL_CLEAR,
  CUT_RAM_BYTE_ENABLE_MASK_WIDTH,  // by RAM port 0 / 1
  CUT_RAM_ECCSTATUS_WIDTH,         // (port ignored)
  CUT_RAM_CORE_CLOCK_ENABLE,       // by RAM port 0 / 1: the port's core clock-enable input type
  CUT_RAM_QUERY_COUNT
};

class CUT_RAM_UTIL {
 public:
  static int32_t get_ram_mode(const GNR_ATOM_NODE* atom);
  static int32_t get_physical_port(const GNR_ATOM_NODE* atom);
  static int32_t get_data_width(const GNR_ATOM_NODE* atom, int32_t port);
  static int32_t get_byte_enable_mask_width(const GNR_ATOM_NODE* atom, int32_t port);
  static int32_t get_eccstatus_width(const GNR_ATOM_NODE* atom);
  static bool ram_mode_is(const GNR_ATOM_NODE* atom, int32_t port, GNR_RAM_FLAG_ENUM flag);
  // The RAM-mode flags set for a port, ascending (the callers' flag set is built from them).
  static std::vector<int32_t> get_ram_mode_flags(const GNR_ATOM_NODE* atom, int32_t port);
  static DB_INPUT_PORT_TYPE get_physical_port_clock(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static DB_INPUT_PORT_TYPE get_physical_port_clock(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  static DB_INPUT_PORT_TYPE get_physical_port_clock_enable(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static DB_INPUT_PORT_TYPE get_physical_port_clock_enable(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  static DB_INPUT_PORT_TYPE get_physical_port_clear(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type);
  static DB_INPUT_PORT_TYPE get_physical_port_clear(const GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type);
  static DB_INPUT_PORT_TYPE get_physical_port_core_clock_enable(const GNR_ATOM_NODE* atom, int32_t port);
};

// Atom parameters with a default: the parameter's value, else the default.
bool cut_wuh_get_bool_data(const GNR_ATOM_NODE* atom, unsigned id, bool default_value);
int cut_wuh_get_int_data(const GNR_ATOM_NODE* atom, unsigned id, int default_value);
unsigned cut_wuh_get_uint_data(const GNR_ATOM_NODE* atom, unsigned id, unsigned default_value);

// Atoms reached through an atom's terms.
class CUT_ATOM_UTIL {
 public:
  static GNR_ATOM_NODE* get_atom_via_atom_iterm(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE type, int32_t index);
};

// Register slots: how many registers an input term or a routing element (by global id) can take.
class CUT_ZOLP_UTIL {
 public:
  static int32_t get_iterm_register_capacity(const GNR_ATOM_ITERM* iterm);
  static int32_t get_re_register_capacity(uint32_t global_id);
};

// Unateness of an atom's arc, overloaded by the kinds of its two ports.
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to);
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to);
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to);
GNR_UNATENESS_ENUM cut_get_unateness(const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to);

// Arc kinds of the unateness table: input->output, input->buried, buried->output, buried->buried.
enum CUT_ARC_KIND : uint32_t { CUT_ARC_IO = 0, CUT_ARC_IB = 1, CUT_ARC_BO = 2, CUT_ARC_BB = 3 };

void cut_set_wire_lut_used_for_routing(const GNR_ATOM_NODE* atom, bool on);
void cut_set_lcell_in_carry_chain(const GNR_ATOM_NODE* atom, bool on);
void cut_set_special_iterm_for_asm(int32_t family, const GNR_ATOM_ITERM* iterm, bool on);
void cut_set_dqs(const GNR_ATOM_NODE* atom, bool on);
void cut_set_boundary_port_index(const GNR_ATOM_OTERM* oterm, uint32_t index);
void cut_set_mac_value(const GNR_ATOM_NODE* atom, CUT_MAC_QUERY query, int32_t port, int32_t value);
void cut_set_pll_value(const GNR_ATOM_NODE* atom, CUT_PLL_QUERY query, int32_t index, int32_t value);
void cut_set_pll_phase_shift(const GNR_ATOM_NODE* atom, int32_t usage, int32_t index, double degrees);
void cut_set_pll_external_parameters(const GNR_ATOM_NODE* atom, GNR_ATOM_PLL_EXTERNAL_PARAMETERS* parameters);
void cut_set_ram_value(const GNR_ATOM_NODE* atom, CUT_RAM_QUERY query, int32_t port, int32_t value);
void cut_set_ram_mode_flag(const GNR_ATOM_NODE* atom, int32_t port, int32_t flag, bool on);
void cut_set_unateness(const GNR_ATOM_NODE* atom, CUT_ARC_KIND kind, int32_t from, int32_t to, int32_t unateness);
void cut_set_iterm_register_capacity(const GNR_ATOM_ITERM* iterm, int32_t capacity);
void cut_set_re_register_capacity(uint32_t global_id, int32_t capacity);
void cut_reset();
