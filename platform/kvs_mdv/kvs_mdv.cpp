// Timing-model stand-in: the process-wide mappers, call log, tables and the answers of the Prevan
// timing, register and physical-atom models.
#include "kvs_mdv/kvs_mdv.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"

namespace {

// One logical atom made and not yet freed: counted by its tracked allocation.
struct MDV_LOGICAL_ATOM {
  // The physical atom is just referred to. The logical one belongs to the record and is deleted
  // together with it.
  GNR_ATOM_NODE* physical;
  GNR_ATOM_NODE* logical;
};

// Everything the models answer from or count is held here, so mdv_reset can restore the start
// state by replacing one object.
struct MDV_STATE {
  MDV_MAPPER_LOG log;
  bool has_mappers = false;
  // Values set for a pair of term addresses; get_unateness looks here before the cell table.
  std::map<std::pair<const void*, const void*>, int32_t> unateness;  // (iterm, oterm)
  std::unique_ptr<MDV_PREVAN_TIMING> instance;
  MDV_TABLES tables;
  // Raw owning pointers: clearing this vector frees nothing, so records must be released one by
  // one first.
  std::vector<MDV_LOGICAL_ATOM*> logical_atoms;
};

MDV_STATE& mdv_state() {
  // Built on the first call, so code that runs during static initialisation can already use it.
  static MDV_STATE state;
  return state;
}

const MDV_TABLES& tables() { return mdv_state().tables; }

// Unlike operator[], a lookup here adds no entry. The pointer leads into the map and is good until
// that entry is erased.
template <class MAP, class KEY>
const typename MAP::mapped_type* find_in(const MAP& map, const KEY& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

MDV_TABLES& mdv_tables() { return mdv_state().tables; }

// ---- Mappers ------------------------------------------------------------------------------------

void MDV_MAPPER::create_mappers(GNR_ATOM_NETLIST* netlist) {
  MDV_STATE& state = mdv_state();
  ++state.log.create_from_netlist;
  state.log.netlist = netlist;
  // The log describes the latest call, so what the other overload left behind is cleared. The
  // counters run on.
  state.log.atoms.clear();
  state.log.facade = nullptr;
  state.has_mappers = true;
}

void MDV_MAPPER::create_mappers(const std::vector<GNR_ATOM_NODE*>& atoms, CMP_FACADE* facade) {
  MDV_STATE& state = mdv_state();
  ++state.log.create_from_atoms;
  // With no netlist recorded, create_logical_atom falls back to the netlist of the atom library.
  state.log.netlist = nullptr;
  state.log.atoms = atoms;
  state.log.facade = facade;
  state.has_mappers = true;
}

void MDV_MAPPER::delete_mappers() {
  MDV_STATE& state = mdv_state();
  // Counted even when there are no mappers. Logical atoms already made stay alive and must still
  // be given back through delete_logical_atom.
  ++state.log.delete_calls;
  state.log.netlist = nullptr;
  state.log.atoms.clear();
  state.log.facade = nullptr;
  state.has_mappers = false;
}

bool MDV_MAPPER::has_mappers() { return mdv_state().has_mappers; }

const MDV_MAPPER_LOG& mdv_mapper_log() { return mdv_state().log; }

int32_t MDV_MAPPER::logical_type_of(int32_t physical_type) {
  switch (physical_type) {
    case 334: return 333;  // IO
    case 331: return 328;  // register
    case 329: return 326;  // LUT cell
    case 330: return 327;  // combinational cell
    case 344: return 343;  // clock control
    // -1 means no logical counterpart: create_logical_atom then refuses the atom, unless the
    // tables name a type for it.
    default: return -1;
  }
}

namespace {

// Moves the fanout of the physical atom's output term (from, 0) to its term (to, 0).
void move_fanout(GNR_ATOM_NETLIST* netlist, GNR_ATOM_NODE* atom, int32_t from, int32_t to) {
  GNR_ATOM_OTERM* src = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(from), 0);
  GNR_ATOM_OTERM* dst = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(to), 0);
  // Nothing is moved when the atom lacks one of the terms or both types name the same one.
  if (!src || !dst || src == dst) return;
  // The list is copied so that the loop does not walk the source term's own list while reconnect
  // takes loads away from it.
  const std::vector<GNR_ATOM_ITERM*> loads = src->get_fanouts();
  for (GNR_ATOM_ITERM* load : loads) netlist->reconnect(load, dst);
}

}  // namespace

// Makes a logical view of a physical atom and keeps a record of it. The type comes from
// logical_type_of unless the tables override it, and mappers must have been created first. The
// result goes back through delete_logical_atom with the same physical atom.
GNR_ATOM_NODE* MDV_MAPPER::create_logical_atom(GNR_ATOM_NODE* physical, MEM_SEGMENT* segment) {
  MDV_STATE& state = mdv_state();
  if (!state.has_mappers || !physical) return nullptr;
  GNR_ATOM_NETLIST* netlist = state.log.netlist ? state.log.netlist : GNR_ATOM_LIBRARY::get().get_netlist();
  if (!netlist) return nullptr;
  int32_t logical_type = logical_type_of(static_cast<int32_t>(physical->get_atom_type()));
  const MDV_TABLES::MAP* map = find_in(state.tables.maps, physical->get_id());
  // A negative type in the table keeps the default. Physical type 331 gives 328; a table entry
  // with 326 makes it 326, and one with -1 leaves 328.
  if (map && map->logical_type >= 0) logical_type = map->logical_type;
  if (logical_type < 0) return nullptr;
  // Done after the type is known, so an atom without a logical type leaves the netlist unchanged,
  // and before the view is created. A negative move_from means no move.
  if (map && map->move_from >= 0) move_fanout(netlist, physical, map->move_from, map->move_to);
  GNR_ATOM_NODE* logical = netlist->create_view(physical, logical_type);
  if (!logical) return nullptr;
  if (map) logical->set_io_mapping_state(map->io_state);
  // The record is a tracked allocation, so a logical atom that is not given back shows up as a
  // live block.
  MDV_LOGICAL_ATOM* record = MEM_NEW("MDV", MDV_LOGICAL_ATOM, MDV_LOGICAL_ATOM{physical, logical});
  state.logical_atoms.push_back(record);
  ++state.log.logical_atoms_made;
  // The segment is noted in the log; the record above is not allocated from it.
  state.log.last_segment = segment;
  return logical;
}

void MDV_MAPPER::delete_logical_atom(GNR_ATOM_NODE* physical, GNR_ATOM_NODE* logical) {
  if (!logical) return;
  std::vector<MDV_LOGICAL_ATOM*>& live = mdv_state().logical_atoms;
  // Both pointers must match, so a logical atom has to be returned with the physical atom it was
  // made from.
  auto it = std::find_if(live.begin(), live.end(), [&](const MDV_LOGICAL_ATOM* r) {
    return r->logical == logical && r->physical == physical;
  });
  if (it == live.end())
    MSG_INTERNAL_ERROR::report("logical atom of the mapper", "MDV", __FILE__, __LINE__);
  MDV_LOGICAL_ATOM* record = *it;
  // Taken off the list before it is freed, so mdv_reset cannot free it a second time.
  live.erase(it);
  delete record->logical;
  mem_tracked_delete(record);
}

uint32_t MDV_MAPPER::live_logical_atom_count() {
  return static_cast<uint32_t>(mdv_state().logical_atoms.size());
}

// A null atom is accepted; the queries below then give their answer for a missing entry.
MDV_MAPPER::MDV_MAPPER(const GNR_ATOM_NODE* atom) : m_atom(atom) {}

namespace {

// The caller supplies the value for a missing entry, because input and output ports have different
// end markers. The kind is in the key because numbers from the two enums may coincide.
int32_t physical_port(const GNR_ATOM_NODE* atom, int32_t kind, int32_t usage, int32_t index, int32_t none) {
  if (!atom) return none;
  const int32_t* v = find_in(tables().physical_ports, MDV_TABLES::PHYSICAL_KEY{atom->get_id(), kind, usage, index});
  return v ? *v : none;
}

// Serves clocks and clears alike; the caller picks the map. The kind tells whether the physical
// number is an input or an output port, while the logical result is an input port in both cases.
DB_INPUT_PORT_TYPE logical_input(const std::map<MDV_TABLES::LOGICAL_KEY, int32_t>& map, const GNR_ATOM_NODE* atom,
                                 int32_t kind, int32_t physical) {
  if (!atom) return DB_MAX_INPUT_PORT_TYPE;
  const int32_t* v = find_in(map, MDV_TABLES::LOGICAL_KEY{atom->get_id(), kind, physical});
  return static_cast<DB_INPUT_PORT_TYPE>(v ? *v : static_cast<int32_t>(DB_MAX_INPUT_PORT_TYPE));
}

}  // namespace

DB_INPUT_PORT_TYPE MDV_MAPPER::get_physical_port_enum(DB_INPUT_PORT_TYPE usage, int32_t index) const {
  // DB_MAX_INPUT_PORT_TYPE stands for no mapping, so callers must test for it before using the
  // result as a port.
  return static_cast<DB_INPUT_PORT_TYPE>(physical_port(m_atom, MDV_INPUT_PORT, usage, index, DB_MAX_INPUT_PORT_TYPE));
}

DB_OUTPUT_PORT_TYPE MDV_MAPPER::get_physical_port_enum(DB_OUTPUT_PORT_TYPE usage, int32_t index) const {
  return static_cast<DB_OUTPUT_PORT_TYPE>(
      physical_port(m_atom, MDV_OUTPUT_PORT, usage, index, DB_MAX_OUTPUT_PORT_TYPE));
}

DB_INPUT_PORT_TYPE MDV_MAPPER::get_logical_clock_enum(DB_INPUT_PORT_TYPE physical) const {
  return logical_input(tables().logical_clocks, m_atom, MDV_INPUT_PORT, physical);
}

DB_INPUT_PORT_TYPE MDV_MAPPER::get_logical_clock_enum(DB_OUTPUT_PORT_TYPE physical) const {
  // The physical port is an output here, yet the answer is still a logical input port, looked up
  // under the output kind.
  return logical_input(tables().logical_clocks, m_atom, MDV_OUTPUT_PORT, physical);
}

DB_INPUT_PORT_TYPE MDV_MAPPER::get_logical_clear_enum(DB_INPUT_PORT_TYPE physical) const {
  return logical_input(tables().logical_clears, m_atom, MDV_INPUT_PORT, physical);
}

DB_INPUT_PORT_TYPE MDV_MAPPER::get_logical_clear_enum(DB_OUTPUT_PORT_TYPE physical) const {
  return logical_input(tables().logical_clears, m_atom, MDV_OUTPUT_PORT, physical);
}

std::string MDV_MAPPER::generate_dlib_model_string() const {
  const std::string* text = m_atom ? find_in(tables().dlib_models, m_atom->get_id()) : nullptr;
  // A null atom and an atom without an entry give the same empty string.
  return text ? *text : std::string();
}

// ---- Prevan timing ------------------------------------------------------------------------------

MDV_PREVAN_TIMING* MDV_PREVAN_TIMING::get_instance() {
  std::unique_ptr<MDV_PREVAN_TIMING>& instance = mdv_state().instance;
  // The state owns the instance. mdv_reset destroys it, so a pointer obtained earlier must not be
  // used afterwards; the next call makes a new one.
  if (!instance) instance = std::make_unique<MDV_PREVAN_TIMING>();
  return instance.get();
}

// Asks without creating, unlike get_instance.
bool MDV_PREVAN_TIMING::instance_exists() { return mdv_state().instance != nullptr; }

bool MDV_PREVAN_TIMING::is_timing_available() const { return tables().timing_available; }

bool MDV_PREVAN_TIMING::get_capacitance(const GNR_ATOM_OTERM* oterm, float* capacitance) const {
  if (oterm == nullptr || capacitance == nullptr || oterm->get_my_node() == nullptr) return false;
  // The key is the id of the term's own atom, then the term's type and index. On a miss
  // *capacitance is left as it was.
  const float* v = find_in(tables().capacitances, std::tuple<uint32_t, int32_t, int32_t>{
                                                      oterm->get_my_node()->get_id(), oterm->get_any_usage_as(),
                                                      oterm->get_index()});
  if (v == nullptr) return false;
  *capacitance = *v;
  return true;
}

bool MDV_PREVAN_TIMING::use_min_delays() const { return tables().use_min_delays; }

namespace {

// Shared by get_unateness and get_cell_delays, so both see the same cell for the same arguments.
// If one of the three is null there is no cell.
const MDV_TABLES::CELL* find_cell(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm, const GNR_ATOM_OTERM* oterm) {
  if (!atom || !iterm || !oterm) return nullptr;
  return find_in(tables().cells, MDV_TABLES::CELL_KEY{atom->get_id(), iterm->get_any_usage_as(), iterm->get_index(),
                                                       oterm->get_any_usage_as(), oterm->get_index()});
}

}  // namespace

GNR_UNATENESS_ENUM MDV_PREVAN_TIMING::get_unateness(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                                    const GNR_ATOM_OTERM* oterm) const {
  // A value set through mdv_set_unateness wins. It is found by the two terms alone, without regard
  // to the atom passed in.
  auto it = mdv_state().unateness.find({iterm, oterm});
  if (it != mdv_state().unateness.end()) return static_cast<GNR_UNATENESS_ENUM>(it->second);
  const MDV_TABLES::CELL* cell = find_cell(atom, iterm, oterm);
  return static_cast<GNR_UNATENESS_ENUM>(cell ? cell->unateness : MDV_UNATENESS_UNKNOWN);
}

void MDV_PREVAN_TIMING::get_cell_delays(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                        const GNR_ATOM_OTERM* oterm, int32_t delays[4], int32_t) const {
  const MDV_TABLES::CELL* cell = find_cell(atom, iterm, oterm);
  // All four delays are written in either case, so the caller need not fill the array first.
  // Without a cell they are all MDV_ILLEGAL_DELAY.
  for (int k = 0; k < 4; ++k) delays[k] = cell ? cell->delays[k] : MDV_ILLEGAL_DELAY;
}

// ---- Registers ----------------------------------------------------------------------------------

void MDV_REGISTER::init(const GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm) {
  m_atom = atom;
  // A null output term becomes type -1 and index -1, so the tables can hold an entry for the atom
  // alone under (id, -1, -1).
  m_out_type = oterm ? static_cast<int32_t>(oterm->get_any_usage_as()) : -1;
  m_out_index = oterm ? oterm->get_index() : -1;
  const MDV_TABLES::REG* reg =
      atom ? find_in(tables().registers, MDV_TABLES::TERM_KEY{atom->get_id(), m_out_type, m_out_index}) : nullptr;
  // Without an entry the default values of REG are used, so init overwrites the times and the
  // clock left from an earlier register.
  const MDV_TABLES::REG none;
  const MDV_TABLES::REG& r = reg ? *reg : none;
  tco = r.tco;
  tsu = r.tsu;
  th = r.th;
  m_clk = r.clk;
}

int32_t MDV_REGISTER::get_port_to_dff_delay(const GNR_ATOM_ITERM* iterm, bool rise) const {
  if (!m_atom || !iterm) return MDV_ILLEGAL_DELAY;
  // The output type and index are those init stored, so init must run first. The same input can
  // have different delays for different outputs of the register.
  const MDV_TABLES::RISE_FALL* v =
      find_in(tables().register_ports, MDV_TABLES::PORT_KEY{m_atom->get_id(), m_out_type, m_out_index,
                                                             iterm->get_any_usage_as(), iterm->get_index()});
  if (!v) return MDV_ILLEGAL_DELAY;
  return rise ? v->rise : v->fall;
}

// ---- Physical-atom models -----------------------------------------------------------------------

int32_t MDV_PHYSICAL_ATOM_MODEL::arc(const GNR_ATOM_OTERM* oterm, int32_t from_kind, int32_t from, int32_t to_kind,
                                     int32_t to, bool rise) const {
  if (!m_atom || !oterm) return MDV_MISSING_DELAY;
  const MDV_TABLES::RISE_FALL* v =
      find_in(tables().arcs, MDV_TABLES::ARC_KEY{m_atom->get_id(), oterm->get_any_usage_as(), oterm->get_index(),
                                                 from_kind, from, to_kind, to});
  // A missing arc gives MDV_MISSING_DELAY, while get_micro_param uses MDV_ILLEGAL_DELAY; callers
  // must test for the right one.
  if (!v) return MDV_MISSING_DELAY;
  return rise ? v->rise : v->fall;
}

int32_t MDV_PHYSICAL_ATOM_MODEL::get_delay(const GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE from,
                                           DB_OUTPUT_PORT_TYPE to, bool rise) const {
  // The overload is chosen by the enum types of the arguments, and the kinds passed here keep
  // equal numbers of different enums apart.
  return arc(oterm, MDV_BURIED_PORT, from, MDV_OUTPUT_PORT, to, rise);
}

int32_t MDV_PHYSICAL_ATOM_MODEL::get_delay(const GNR_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE from,
                                           DB_OUTPUT_PORT_TYPE to, bool rise) const {
  return arc(oterm, MDV_INPUT_PORT, from, MDV_OUTPUT_PORT, to, rise);
}

int32_t MDV_PHYSICAL_ATOM_MODEL::get_delay(const GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE from,
                                           DB_BURIED_PORT_TYPE to, bool rise) const {
  return arc(oterm, MDV_BURIED_PORT, from, MDV_BURIED_PORT, to, rise);
}

int32_t MDV_PHYSICAL_ATOM_MODEL::get_delay(const GNR_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE from,
                                           DB_BURIED_PORT_TYPE to, bool rise) const {
  return arc(oterm, MDV_INPUT_PORT, from, MDV_BURIED_PORT, to, rise);
}

int32_t MDV_PHYSICAL_ATOM_MODEL::get_micro_param(const GNR_ATOM_OTERM* oterm, int32_t id) const {
  if (!m_atom || !oterm) return MDV_ILLEGAL_DELAY;
  // Parameters are kept per output term, so the same id can differ between two outputs of one
  // atom.
  const int32_t* v = find_in(tables().micro, MDV_TABLES::MICRO_KEY{m_atom->get_id(), oterm->get_any_usage_as(),
                                                                   oterm->get_index(), id});
  return v ? *v : MDV_ILLEGAL_DELAY;
}

// ---- Setters ------------------------------------------------------------------------------------

void mdv_set_timing_available(bool on) { mdv_state().tables.timing_available = on; }
void mdv_set_use_min_delays(bool on) { mdv_state().tables.use_min_delays = on; }
void mdv_set_unateness(const GNR_ATOM_ITERM* iterm, const GNR_ATOM_OTERM* oterm, int32_t unateness) {
  // Setting the pair again replaces the value. The entry lasts until mdv_reset, so the terms
  // should outlive it or the state be reset.
  mdv_state().unateness[{iterm, oterm}] = unateness;
}
void mdv_reset() {
  MDV_STATE& state = mdv_state();
  // The logical atoms go first, since the state holds them by raw pointer and the assignment below
  // would drop the list without freeing them.
  for (MDV_LOGICAL_ATOM* record : state.logical_atoms) {
    delete record->logical;
    mem_tracked_delete(record);
  }
  // Also destroys the timing instance, clears the tables and the log, and leaves no mappers.
  // References from mdv_tables and mdv_mapper_log stay usable, because the state object itself
  // remains.
  state = MDV_STATE();
}
