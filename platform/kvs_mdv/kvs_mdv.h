// Timing-model stand-in of the Prevan family: the mappers from physical to logical atoms, the
// Prevan timing models of logic cells and registers, and the physical-atom timing models (RAM
// blocks), answering from one process-wide set of tables (MDV_TABLES) that a design fills.
//
// Mappers: create_mappers records what they were made for (an atom netlist, or an atom list and
// the facade) and replaces mappers that already exist; delete_mappers drops them and is safe when
// there are none. mdv_mapper_log () tells the calls, for tests of their owners.
//
// Logical atoms (MDV_MAPPER::create_logical_atom (physical atom, segment)): null while no mappers
// exist; otherwise a logical view of the physical atom (GNR_ATOM_NETLIST::create_view) whose
// atom type is the physical type's logical one (334 -> 333, 331 -> 328, 329 -> 326, 330 -> 327,
// 344 -> 343) or the one the tables map the atom to; any other physical type has none (null).
// The logical atom has the physical atom's id, instance name and configuration, and its terms are
// the physical atom's own term objects, so that what a visit of the logical atom hands to the
// walk (terms, edges) stays valid once the logical atom is gone. Each logical atom is counted by
// a tracked record of module "MDV" until delete_logical_atom (physical, logical) frees it: after
// a call of the library mem_live_count ("MDV") is 0 again. A fanout move the tables give the
// atom (`move`) is done by the first creation and stays: deleting the logical atom undoes
// nothing, and a later creation finds nothing left to move.
//
// MDV_MAPPER constructed on an atom: the physical port of a term (get_physical_port_enum), and
// the logical clock and clear input of a physical port; absent: 9662 (DB_MAX_INPUT_PORT_TYPE) for
// input ports, clocks and clears, 10382 (DB_MAX_OUTPUT_PORT_TYPE) for output ports.
//
// MDV_PREVAN_TIMING (the singleton) answers, unless set:  is_timing_available () -> false,
//   use_min_delays () -> false, get_unateness (atom, iterm, oterm) -> MDV_UNATENESS_UNKNOWN (4),
//   get_cell_delays (atom, iterm, oterm, delays, 2) -> four times 0x80000001.
// MDV_REGISTER (atom, visited output term): tco, tsu, th, the clock-to-register delay and the
//   port-to-register delays per input term and output transition; 0x80000001 when absent.
// MDV_PHYSICAL_ATOM_MODEL (and MDV_RAM): rise and fall delays of an arc asked about an output
//   term of the atom, -1 (negative: missing) when absent; micro parameters per output term,
//   0x80000001 when absent.
// Setter API: mdv_tables () (the tables: fill or replace them), mdv_set_timing_available (on),
//   mdv_set_use_min_delays (on), mdv_set_unateness (iterm, oterm, unateness), mdv_reset () (drops
//   mappers, log, singleton and tables).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "db_gnr_atom/db_port_types.h"

enum GNR_UNATENESS_ENUM : int32_t;
class GNR_ATOM_NETLIST;
class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
class GNR_ATOM_OTERM;
class CMP_FACADE;
class MEM_SEGMENT;

constexpr int32_t MDV_UNATENESS_UNKNOWN = 4;
constexpr int32_t MDV_ILLEGAL_DELAY = static_cast<int32_t>(0x80000001u);
// A physical-model delay that the model does not have.
constexpr int32_t MDV_MISSING_DELAY = -1;

// Port kinds of a physical-model arc end.
enum MDV_PORT_KIND : int32_t { MDV_INPUT_PORT = 0, MDV_OUTPUT_PORT = 1, MDV_BURIED_PORT = 2 };

// The tables every answer comes from, keyed by atom id and port (type, index) pairs.
struct MDV_TABLES {
  // Mapping of one physical atom: its logical type (-1: the physical type's), the IO mapping
  // state of its logical atom, and a fanout move from output term (from, 0) to (to, 0).
  struct MAP {
    int32_t logical_type = -1;
    uint32_t io_state = 0;
    int32_t move_from = -1;  // -1: no move
    int32_t move_to = -1;
  };
  std::map<uint32_t, MAP> maps;  // by physical atom id

  // Prevan cell delays and unateness (0..3, 4 unknown) by (atom, in type, in index, out type,
  // out index).
  using CELL_KEY = std::tuple<uint32_t, int32_t, int32_t, int32_t, int32_t>;
  struct CELL {
    int32_t delays[4] = {MDV_ILLEGAL_DELAY, MDV_ILLEGAL_DELAY, MDV_ILLEGAL_DELAY, MDV_ILLEGAL_DELAY};
    int32_t unateness = MDV_UNATENESS_UNKNOWN;
  };
  std::map<CELL_KEY, CELL> cells;

  // Registers by (atom, visited out type, out index): tco, tsu, th, clock to register.
  using TERM_KEY = std::tuple<uint32_t, int32_t, int32_t>;
  struct REG {
    int32_t tco = MDV_ILLEGAL_DELAY;
    int32_t tsu = MDV_ILLEGAL_DELAY;
    int32_t th = MDV_ILLEGAL_DELAY;
    int32_t clk = MDV_ILLEGAL_DELAY;
  };
  std::map<TERM_KEY, REG> registers;
  // Port to register delays by (atom, out type, out index, in type, in index): rise, fall.
  using PORT_KEY = std::tuple<uint32_t, int32_t, int32_t, int32_t, int32_t>;
  struct RISE_FALL {
    int32_t rise = MDV_ILLEGAL_DELAY;
    int32_t fall = MDV_ILLEGAL_DELAY;
  };
  std::map<PORT_KEY, RISE_FALL> register_ports;

  // Physical-model arcs by (atom, out type, out index, from kind, from, to kind, to): rise, fall.
  using ARC_KEY = std::tuple<uint32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
  std::map<ARC_KEY, RISE_FALL> arcs;
  // Micro parameters by (atom, out type, out index, id).
  using MICRO_KEY = std::tuple<uint32_t, int32_t, int32_t, int32_t>;
  std::map<MICRO_KEY, int32_t> micro;
  // The timing-library model strings of RAM blocks, by atom id.
  std::map<uint32_t, std::string> dlib_models;
  // Load capacitances of output terms by (atom, out type, out index).
  std::map<std::tuple<uint32_t, int32_t, int32_t>, float> capacitances;

  // An atom's physical ports by (atom, kind (input or output), type, index), and the logical
  // clock and clear inputs of its physical ports by (atom, kind, physical port).
  using PHYSICAL_KEY = std::tuple<uint32_t, int32_t, int32_t, int32_t>;
  std::map<PHYSICAL_KEY, int32_t> physical_ports;
  using LOGICAL_KEY = std::tuple<uint32_t, int32_t, int32_t>;
  std::map<LOGICAL_KEY, int32_t> logical_clocks;
  std::map<LOGICAL_KEY, int32_t> logical_clears;

  bool timing_available = false;
  bool use_min_delays = false;
};

// The process-wide tables (a design copies its own into them while it is installed).
MDV_TABLES& mdv_tables();

class MDV_MAPPER {
 public:
  static void create_mappers(GNR_ATOM_NETLIST* netlist);
  static void create_mappers(const std::vector<GNR_ATOM_NODE*>& atoms, CMP_FACADE* facade);
  static void delete_mappers();
  static bool has_mappers();

  // The logical atom of a physical atom (see above), or null; `segment` is the caller's memory
  // segment (recorded, not used: the atom is counted by its tracked record).
  static GNR_ATOM_NODE* create_logical_atom(GNR_ATOM_NODE* physical, MEM_SEGMENT* segment);
  // Frees a logical atom create_logical_atom made for the physical atom; null does nothing, and
  // any other atom is an internal error ("logical atom of the mapper").
  static void delete_logical_atom(GNR_ATOM_NODE* physical, GNR_ATOM_NODE* logical);
  // Logical atoms made and not yet freed.
  static uint32_t live_logical_atom_count();
  // The physical type's logical atom type, or -1.
  static int32_t logical_type_of(int32_t physical_type);

  // The ports of one atom.
  explicit MDV_MAPPER(const GNR_ATOM_NODE* atom);
  DB_INPUT_PORT_TYPE get_physical_port_enum(DB_INPUT_PORT_TYPE usage, int32_t index) const;
  DB_OUTPUT_PORT_TYPE get_physical_port_enum(DB_OUTPUT_PORT_TYPE usage, int32_t index) const;
  DB_INPUT_PORT_TYPE get_logical_clock_enum(DB_INPUT_PORT_TYPE physical) const;
  DB_INPUT_PORT_TYPE get_logical_clock_enum(DB_OUTPUT_PORT_TYPE physical) const;
  DB_INPUT_PORT_TYPE get_logical_clear_enum(DB_INPUT_PORT_TYPE physical) const;
  DB_INPUT_PORT_TYPE get_logical_clear_enum(DB_OUTPUT_PORT_TYPE physical) const;
  // The timing-library model string of the atom (a RAM block), "" when it has none.
  std::string generate_dlib_model_string() const;

 private:
  const GNR_ATOM_NODE* m_atom;
};

struct MDV_MAPPER_LOG {
  int32_t create_from_netlist = 0;  // calls of create_mappers (netlist)
  int32_t create_from_atoms = 0;    // calls of create_mappers (atoms, facade)
  int32_t delete_calls = 0;         // calls of delete_mappers, with or without mappers
  GNR_ATOM_NETLIST* netlist = nullptr;       // what the live mappers were made for
  std::vector<GNR_ATOM_NODE*> atoms;
  CMP_FACADE* facade = nullptr;
  int32_t logical_atoms_made = 0;   // calls of create_logical_atom that made one
  MEM_SEGMENT* last_segment = nullptr;  // the segment of the last such call
};

const MDV_MAPPER_LOG& mdv_mapper_log();

class MDV_PREVAN_TIMING {
 public:
  // The singleton, made on first use.
  static MDV_PREVAN_TIMING* get_instance();
  // Whether the device timing data of the Prevan models is loaded for the design.
  bool is_timing_available() const;
  bool use_min_delays() const;
  GNR_UNATENESS_ENUM get_unateness(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                   const GNR_ATOM_OTERM* oterm) const;
  // The four transition delays (rise-rise, rise-fall, fall-rise, fall-fall) of the cell arc from
  // the input term to the output term, by the terms' port types and indexes; `mode` is the
  // caller's delay kind (2: the arc's cell delays), the only one the stand-in has.
  void get_cell_delays(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm, const GNR_ATOM_OTERM* oterm,
                       int32_t delays[4], int32_t mode) const;
  // The load capacitance of an output term (the DSP output stage's feedback terms); false when
  // the model has none.
  bool get_capacitance(const GNR_ATOM_OTERM* oterm, float* capacitance) const;
  // Whether get_instance has made the singleton (tests of lazy creation).
  static bool instance_exists();
};

// The register model of one visit: made, initialised with the atom and the visited output term,
// asked, destroyed.
class MDV_REGISTER {
 public:
  MDV_REGISTER() = default;
  void init(const GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm);
  int32_t get_clk_to_dff_delay() const { return m_clk; }
  // The delay from the input term into the register for a rising (true) or falling output.
  int32_t get_port_to_dff_delay(const GNR_ATOM_ITERM* iterm, bool rise) const;

  int32_t tco = MDV_ILLEGAL_DELAY;
  int32_t tsu = MDV_ILLEGAL_DELAY;
  int32_t th = MDV_ILLEGAL_DELAY;

 private:
  const GNR_ATOM_NODE* m_atom = nullptr;
  int32_t m_out_type = -1;
  int32_t m_out_index = -1;
  int32_t m_clk = MDV_ILLEGAL_DELAY;
};

// The timing model of one physical atom: arc delays asked about one output term of the atom
// (rise: the output rises), in ps, negative when the model has none; micro parameters of a
// register output term (7 tco, 8 tsu, 9 th, 10 clear, 15 tch, 16 tcl, ...).
class MDV_PHYSICAL_ATOM_MODEL {
 public:
  explicit MDV_PHYSICAL_ATOM_MODEL(GNR_ATOM_NODE* atom) : m_atom(atom) {}
  virtual ~MDV_PHYSICAL_ATOM_MODEL() = default;
  MDV_PHYSICAL_ATOM_MODEL(const MDV_PHYSICAL_ATOM_MODEL&) = delete;
  MDV_PHYSICAL_ATOM_MODEL& operator=(const MDV_PHYSICAL_ATOM_MODEL&) = delete;

  GNR_ATOM_NODE* get_atom() const { return m_atom; }
  int32_t get_delay(const GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, bool rise) const;
  int32_t get_delay(const GNR_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, bool rise) const;
  int32_t get_delay(const GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to, bool rise) const;
  int32_t get_delay(const GNR_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to, bool rise) const;
  int32_t get_micro_param(const GNR_ATOM_OTERM* oterm, int32_t id) const;

 private:
  int32_t arc(const GNR_ATOM_OTERM* oterm, int32_t from_kind, int32_t from, int32_t to_kind, int32_t to,
              bool rise) const;
  GNR_ATOM_NODE* m_atom;
};

// The physical model of a RAM block.
class MDV_RAM : public MDV_PHYSICAL_ATOM_MODEL {
 public:
  using MDV_PHYSICAL_ATOM_MODEL::MDV_PHYSICAL_ATOM_MODEL;
};

void mdv_set_timing_available(bool on);
void mdv_set_use_min_delays(bool on);
void mdv_set_unateness(const GNR_ATOM_ITERM* iterm, const GNR_ATOM_OTERM* oterm, int32_t unateness);
void mdv_reset();
