// The physical timing model of the atom timing manager: the arc lists of the arc-model flow, the
// choice among several top-level ports toward a load, the model ports that terms stand for and
// the cell nodes of buffer terms. Every table answers "absent" unless the design fills it.
#include <algorithm>
#include <unordered_map>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_gumb/gumb_manager.h"

namespace {

// Keys are pairs of raw addresses, so an entry belongs to the object at that address, whatever it
// contains. Multiplying the first hash by 31 makes the order matter: (a, b) and (b, a) normally
// hash differently.
struct TERM_PAIR_HASH {
  size_t operator()(const std::pair<const void*, const void*>& p) const {
    return std::hash<const void*>()(p.first) * 31u + std::hash<const void*>()(p.second);
  }
};

// An entry remembers the atom of its (first) term, so that removing the atom drops it.
template <class V>
struct OWNED {
  // 0xFFFFFFFF when the term had no atom at the time of setting. Dropping a real atom id then
  // leaves such an entry in place.
  uint32_t atom_id;
  V value;
};

// The id is read once, when an entry is set. The entry stays filed under that atom even if the
// term is attached elsewhere later.
uint32_t atom_of(const GNR_ATOM_ITERM* t) { return t && t->get_my_node() ? t->get_my_node()->get_id() : 0xFFFFFFFFu; }
uint32_t atom_of(const GNR_ATOM_OTERM* t) { return t && t->get_my_node() ? t->get_my_node()->get_id() : 0xFFFFFFFFu; }

template <class MAP>
void erase_atom(MAP& map, uint32_t atom_id) {
  // Erasing invalidates the iterator, so the loop continues from the one erase returns. The whole
  // map is walked, because the keys are addresses and cannot be looked up by atom id.
  for (auto it = map.begin(); it != map.end();) it = it->second.atom_id == atom_id ? map.erase(it) : std::next(it);
}

}  // namespace

struct GUMB_MANAGER::PHYSICAL_TABLES {
  std::vector<std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>> arcs;       // by atom id
  std::vector<std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>> type_arcs;  // by atom type
  using PAIR = std::pair<const void*, const void*>;
  std::unordered_map<PAIR, OWNED<uint32_t>, TERM_PAIR_HASH> port_choice;            // (atom, load)
  std::unordered_map<PAIR, OWNED<GUMB_MODEL_PORTS>, TERM_PAIR_HASH> model_ports;    // (term, load)
  std::unordered_map<PAIR, OWNED<std::vector<std::string>>, TERM_PAIR_HASH> cells;  // (term, null)
};

// The delete has to stand here, where PHYSICAL_TABLES is a complete type and its destructor is
// known.
void GUMB_MANAGER::destroy_physical_tables(PHYSICAL_TABLES* tables) { delete tables; }

GUMB_MANAGER::PHYSICAL_TABLES& GUMB_MANAGER::physical() {
  // The tables are made on the first write. The const queries test m_phys instead of calling this,
  // so asking never creates them.
  if (!m_phys) m_phys.reset(new PHYSICAL_TABLES());
  return *m_phys;
}

void GUMB_MANAGER::remove_physical_atom(uint32_t atom_id) {
  PHYSICAL_TABLES& p = physical();
  // The slot is emptied and not erased, because the position in the vector is the atom id. Arcs
  // given for the atom's type stay, since other atoms of that type share them.
  if (atom_id < p.arcs.size()) p.arcs[atom_id].clear();
  erase_atom(p.port_choice, atom_id);
  erase_atom(p.model_ports, atom_id);
  erase_atom(p.cells, atom_id);
}

void GUMB_MANAGER::get_physical_timing_edge_arcs(uint32_t atom_id,
                                                 std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>& arcs) const {
  arcs.clear();
  if (!m_phys) return;
  const GNR_ATOM_NETLIST* netlist = GNR_ATOM_LIBRARY::get().get_netlist();
  const GNR_ATOM_NODE* atom = netlist ? netlist->get_atom(atom_id) : nullptr;
  // An unknown atom gets an index one past the last type, which fails the next test. With 5 types
  // stored, type is 5 and 5 < 5 is false.
  const size_t type = atom ? static_cast<size_t>(atom->get_atom_type()) : m_phys->type_arcs.size();
  if (type < m_phys->type_arcs.size()) arcs = m_phys->type_arcs[type];
  // The atom's own arcs come after those of its type, and neither list replaces the other. They
  // are added even when the netlist does not know the atom.
  if (atom_id < m_phys->arcs.size()) arcs.insert(arcs.end(), m_phys->arcs[atom_id].begin(), m_phys->arcs[atom_id].end());
}

void GUMB_MANAGER::add_physical_timing_edge_arc_for_type(int32_t atom_type, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
  PHYSICAL_TABLES& p = physical();
  const size_t type = static_cast<size_t>(atom_type);
  // Skipped types get empty lists: type 7 on a table of 3 resizes it to 8 and leaves 3 to 6 empty.
  if (type >= p.type_arcs.size()) p.type_arcs.resize(type + 1);
  p.type_arcs[type].push_back(arc);
}

void GUMB_MANAGER::add_physical_timing_edge_arc(uint32_t atom_id, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc) {
  PHYSICAL_TABLES& p = physical();
  // The id is widened before adding 1; in 32 bits, 0xFFFFFFFF + 1 would wrap to 0.
  if (atom_id >= p.arcs.size()) p.arcs.resize(static_cast<size_t>(atom_id) + 1);
  p.arcs[atom_id].push_back(arc);
}

bool GUMB_MANAGER::get_bcm_ports(const std::vector<uint32_t>& ports, const GNR_ATOM_NODE* atom,
                                 const GNR_ATOM_ITERM* load, uint32_t* port) const {
  if (!m_phys || !atom || !port) return false;
  auto it = m_phys->port_choice.find({atom, load});
  if (it == m_phys->port_choice.end()) return false;
  // A stored choice counts only if the caller offers that port. With choice 3 and ports {1, 2} the
  // answer is false and *port keeps its old value.
  if (std::find(ports.begin(), ports.end(), it->second.value) == ports.end()) return false;
  *port = it->second.value;
  return true;
}

void GUMB_MANAGER::set_bcm_port_choice(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* load, uint32_t port) {
  physical().port_choice[{atom, load}] = {atom ? atom->get_id() : 0xFFFFFFFFu, port};
}

const GUMB_MODEL_PORTS* GUMB_MANAGER::find_model_ports(const GNR_ATOM_ITERM* iterm) const {
  if (!m_phys || !iterm) return nullptr;
  auto it = m_phys->model_ports.find({iterm, nullptr});
  return it == m_phys->model_ports.end() ? nullptr : &it->second.value;
}

const GUMB_MODEL_PORTS* GUMB_MANAGER::find_model_ports(const GNR_ATOM_OTERM* oterm, const GNR_ATOM_ITERM* load) const {
  if (!m_phys || !oterm) return nullptr;
  auto it = m_phys->model_ports.find({oterm, load});
  // An entry for this exact load wins; otherwise the entry set with a null load serves as the
  // default for the output term.
  if (it == m_phys->model_ports.end() && load) it = m_phys->model_ports.find({oterm, nullptr});
  return it == m_phys->model_ports.end() ? nullptr : &it->second.value;
}

void GUMB_MANAGER::set_model_ports(const GNR_ATOM_ITERM* iterm, const GUMB_MODEL_PORTS& ports) {
  physical().model_ports[{iterm, nullptr}] = {atom_of(iterm), ports};
}

void GUMB_MANAGER::set_model_ports(const GNR_ATOM_OTERM* oterm, const GNR_ATOM_ITERM* load,
                                   const GUMB_MODEL_PORTS& ports) {
  // A null load here stores the default that find_model_ports falls back to. Setting the same pair
  // again overwrites the ports in place.
  physical().model_ports[{oterm, load}] = {atom_of(oterm), ports};
}

const std::vector<std::string>* GUMB_MANAGER::find_cell_node_names(const GNR_ATOM_ITERM* iterm) const {
  if (!m_phys || !iterm) return nullptr;
  auto it = m_phys->cells.find({iterm, nullptr});
  // The pointer leads into the table, so it is good until the entry is removed or the tables are
  // destroyed. Setting new names changes what it points at.
  return it == m_phys->cells.end() ? nullptr : &it->second.value;
}

const std::vector<std::string>* GUMB_MANAGER::find_cell_node_names(const GNR_ATOM_OTERM* oterm) const {
  if (!m_phys || !oterm) return nullptr;
  auto it = m_phys->cells.find({oterm, nullptr});
  return it == m_phys->cells.end() ? nullptr : &it->second.value;
}

void GUMB_MANAGER::set_cell_node_names(const GNR_ATOM_ITERM* iterm, const std::vector<std::string>& names) {
  physical().cells[{iterm, nullptr}] = {atom_of(iterm), names};
}

void GUMB_MANAGER::set_cell_node_names(const GNR_ATOM_OTERM* oterm, const std::vector<std::string>& names) {
  // Null fills the unused half of the key, so input and output terms can share one table, told
  // apart by address.
  physical().cells[{oterm, nullptr}] = {atom_of(oterm), names};
}
