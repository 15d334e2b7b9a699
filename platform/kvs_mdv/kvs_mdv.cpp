// Timing-model mapper stand-in: the process-wide mappers, call log and Prevan timing answers.
#include "kvs_mdv/kvs_mdv.h"

#include <map>
#include <memory>
#include <utility>

namespace {

struct MDV_STATE {
  MDV_MAPPER_LOG log;
  bool has_mappers = false;
  bool timing_available = false;
  bool use_min_delays = false;
  std::map<std::pair<const void*, const void*>, int32_t> unateness;  // (iterm, oterm)
  std::unique_ptr<MDV_PREVAN_TIMING> instance;
};

MDV_STATE& mdv_state() {
  static MDV_STATE state;
  return state;
}

}  // namespace

void MDV_MAPPER::create_mappers(GNR_ATOM_NETLIST* netlist) {
  MDV_STATE& state = mdv_state();
  ++state.log.create_from_netlist;
  state.log.netlist = netlist;
  state.log.atoms.clear();
  state.log.facade = nullptr;
  state.has_mappers = true;
}

void MDV_MAPPER::create_mappers(const std::vector<GNR_ATOM_NODE*>& atoms, CMP_FACADE* facade) {
  MDV_STATE& state = mdv_state();
  ++state.log.create_from_atoms;
  state.log.netlist = nullptr;
  state.log.atoms = atoms;
  state.log.facade = facade;
  state.has_mappers = true;
}

void MDV_MAPPER::delete_mappers() {
  MDV_STATE& state = mdv_state();
  ++state.log.delete_calls;
  state.log.netlist = nullptr;
  state.log.atoms.clear();
  state.log.facade = nullptr;
  state.has_mappers = false;
}

bool MDV_MAPPER::has_mappers() { return mdv_state().has_mappers; }

const MDV_MAPPER_LOG& mdv_mapper_log() { return mdv_state().log; }

MDV_PREVAN_TIMING* MDV_PREVAN_TIMING::get_instance() {
  std::unique_ptr<MDV_PREVAN_TIMING>& instance = mdv_state().instance;
  if (!instance) instance = std::make_unique<MDV_PREVAN_TIMING>();
  return instance.get();
}

bool MDV_PREVAN_TIMING::instance_exists() { return mdv_state().instance != nullptr; }

bool MDV_PREVAN_TIMING::is_timing_available() const { return mdv_state().timing_available; }

bool MDV_PREVAN_TIMING::use_min_delays() const { return mdv_state().use_min_delays; }

GNR_UNATENESS_ENUM MDV_PREVAN_TIMING::get_unateness(const GNR_ATOM_NODE*, const GNR_ATOM_ITERM* iterm,
                                                    const GNR_ATOM_OTERM* oterm) const {
  auto it = mdv_state().unateness.find({iterm, oterm});
  return static_cast<GNR_UNATENESS_ENUM>(it == mdv_state().unateness.end() ? MDV_UNATENESS_UNKNOWN : it->second);
}

void mdv_set_timing_available(bool on) { mdv_state().timing_available = on; }
void mdv_set_use_min_delays(bool on) { mdv_state().use_min_delays = on; }
void mdv_set_unateness(const GNR_ATOM_ITERM* iterm, const GNR_ATOM_OTERM* oterm, int32_t unateness) {
  mdv_state().unateness[{iterm, oterm}] = unateness;
}
void mdv_reset() { mdv_state() = MDV_STATE(); }
