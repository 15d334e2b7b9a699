// The PYM family's per-atom timing models: delay records, models, the factory, and the atom
// timing manager's PYM tables (models, Liberty arcs, arc unateness, the annotation context).
#include "kvs_gumb/gumb_pym.h"

#include <algorithm>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_mem/jov_mem.h"
#include "kvs_gumb/gumb_manager.h"

namespace {

// A term is identified by its first usage and its index, not by its address, so arcs can be stored
// before the terms exist. A null term matches nothing.
bool same_term(int32_t type, uint16_t index, const GNR_ATOM_ITERM* iterm) {
  return iterm && static_cast<int32_t>(iterm->get_any_usage_as()) == type && iterm->get_index() == index;
}
bool same_term(int32_t type, uint16_t index, const GNR_ATOM_OTERM* oterm) {
  return oterm && static_cast<int32_t>(oterm->get_any_usage_as()) == type && oterm->get_index() == index;
}

// An arc given again replaces the earlier one.
void set_term_arc(std::vector<GUMB_PYM_TABLES::TERM_ARC>& arcs, const GUMB_PYM_TABLES::TERM_ARC& arc) {
  // The four key fields identify an arc, and the whole entry is overwritten, delays and unateness
  // alike. The list therefore holds at most one entry per key, and the searches below can stop at
  // the first match.
  for (GUMB_PYM_TABLES::TERM_ARC& a : arcs) {
    if (a.in_type == arc.in_type && a.in_index == arc.in_index && a.out_type == arc.out_type &&
        a.out_index == arc.out_index) {
      a = arc;
      return;
    }
  }
  arcs.push_back(arc);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records and models

GUMB_PYM_DELAYS::GUMB_PYM_DELAYS() { std::fill(std::begin(delays), std::end(delays), GUMB_PYM_NO_DELAY); }
GUMB_PYM_DELAYS::~GUMB_PYM_DELAYS() = default;

void* GUMB_PYM_DELAYS::operator new(size_t bytes) {
  // The tag carries the size of this class, while the block gets the size asked for, which is
  // larger for a derived class.
  return mem_tracked_alloc(MEM_TRACKER_HERE("GUMB", "GUMB_PYM_DELAYS", sizeof(GUMB_PYM_DELAYS)), bytes);
}
// Blocks from the tracked operator new must come back through this call, not the global delete.
void GUMB_PYM_DELAYS::operator delete(void* block) { mem_tracked_free(block); }

// Rows and parameters are copied, so a later change to the manager's tables does not reach a model
// already made.
GUMB_PYM_ATOM_MODEL::GUMB_PYM_ATOM_MODEL(uint32_t atom_id, const std::vector<GUMB_PYM_ARC_ROW>& rows,
                                         const std::vector<GUMB_PYM_PARAMETER>& parameters)
    : m_atom_id(atom_id), m_parameters(parameters) {
  m_records.reserve(rows.size());
  for (const GUMB_PYM_ARC_ROW& row : rows) {
    // The record starts with no delays and then takes the eight values of the row as they are,
    // including any GUMB_PYM_NO_DELAY among them.
    RECORD r{row.kind, row.from_type, row.from_index, row.to_type, row.to_index, GUMB_PYM_DELAYS()};
    std::copy(std::begin(row.delays), std::end(row.delays), r.delays.delays);
    m_records.push_back(r);
  }
}

GUMB_PYM_ATOM_MODEL::~GUMB_PYM_ATOM_MODEL() = default;

void* GUMB_PYM_ATOM_MODEL::operator new(size_t bytes) {
  return mem_tracked_alloc(MEM_TRACKER_HERE("GUMB", "GUMB_PYM_ATOM_MODEL", sizeof(GUMB_PYM_ATOM_MODEL)), bytes);
}
void GUMB_PYM_ATOM_MODEL::operator delete(void* block) { mem_tracked_free(block); }

// The kind is part of the key because input, output and buried types come from separate enums
// whose numbers may coincide. The answer points into m_records, which is filled in the constructor
// and not changed afterwards, so it stays good as long as the model lives.
const GUMB_PYM_DELAYS* GUMB_PYM_ATOM_MODEL::find(GUMB_PYM_ARC_KIND kind, int32_t from_type, uint16_t from_index,
                                                 int32_t to_type, uint16_t to_index) const {
  for (const RECORD& r : m_records) {
    if (r.kind == kind && r.from_type == from_type && r.from_index == from_index && r.to_type == to_type &&
        r.to_index == to_index)
      return &r.delays;
  }
  return nullptr;
}

int32_t GUMB_PYM_ATOM_MODEL::get_parameter(DB_BURIED_PORT_TYPE buried_type, int32_t id, int32_t) {
  for (const GUMB_PYM_PARAMETER& p : m_parameters) {
    if (p.buried_type == buried_type && p.id == id) return p.ps;
  }
  // A parameter that was not set gives this marker and not 0, because 0 ps is a possible value.
  return GNR_ILLEGAL_KVS_DELAY;
}

const GUMB_PYM_DELAYS* GUMB_PYM_ATOM_MODEL::get_input_to_output_delays(const GNR_ATOM_ITERM* iterm,
                                                                       const GNR_ATOM_OTERM* oterm) {
  if (!iterm || !oterm) return nullptr;
  return find(GUMB_PYM_IO, iterm->get_any_usage_as(), iterm->get_index(), oterm->get_any_usage_as(),
              oterm->get_index());
}

const GUMB_PYM_DELAYS* GUMB_PYM_ATOM_MODEL::get_buried_to_buried_delays(DB_BURIED_PORT_TYPE from,
                                                                        DB_BURIED_PORT_TYPE to, int32_t, int32_t) {
  // Buried ports are looked up with index 0 at both ends. A row stored with another buried index,
  // say 1, is not found by this query.
  return find(GUMB_PYM_BB, from, 0, to, 0);
}

const GUMB_PYM_DELAYS* GUMB_PYM_ATOM_MODEL::get_buried_to_output_delays(DB_BURIED_PORT_TYPE from,
                                                                        const GNR_ATOM_OTERM* oterm, int32_t) {
  if (!oterm) return nullptr;
  // Just the buried end has the fixed index 0; the output end uses the index of the term.
  return find(GUMB_PYM_BO, from, 0, oterm->get_any_usage_as(), oterm->get_index());
}

const GUMB_PYM_DELAYS* GUMB_PYM_ATOM_MODEL::get_input_to_buried_delays(const GNR_ATOM_ITERM* iterm,
                                                                       DB_BURIED_PORT_TYPE to, int32_t) {
  if (!iterm) return nullptr;
  return find(GUMB_PYM_IB, iterm->get_any_usage_as(), iterm->get_index(), to, 0);
}

GUMB_PYM_ATOM_MODEL* GUMB_PYM_ATOM_MODEL_FACTORY::create_atom_model(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm) {
  GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  // Without a timing manager the answer is null and no request is logged, since the log belongs to
  // the manager.
  return manager ? manager->create_pym_atom_model(atom, oterm) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The manager's PYM tables

bool GUMB_MANAGER::has_pym_atom_model(const GNR_ATOM_NODE* atom) const {
  if (!atom) return false;
  auto it = m_pym->atoms.find(atom->get_id());
  // Having an entry is not enough: adding rows, arcs or parameters creates one with has_model
  // false. The model must also be switched on with set_pym_atom_model.
  return it != m_pym->atoms.end() && it->second.has_model;
}

GUMB_PYM_ATOM_MODEL* GUMB_MANAGER::create_pym_atom_model(const GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm) {
  const uint32_t id = atom ? atom->get_id() : 0xFFFFFFFFu;
  const bool answered = has_pym_atom_model(atom);
  // Logged before the early return, so refused requests appear too. A request for a null atom is
  // logged under 0xFFFFFFFF.
  m_pym->requests.push_back({id, oterm, answered});
  if (!answered) return nullptr;
  // This find cannot miss: has_pym_atom_model has just found the same id. The output term is
  // logged but does not affect which data goes into the model.
  const GUMB_PYM_TABLES::ATOM& data = m_pym->atoms.find(id)->second;
  return new GUMB_PYM_ATOM_MODEL(id, data.model_rows, data.model_parameters);
}

bool GUMB_MANAGER::get_pym_arc_delay(GUMB_PYM_DELAYS* record, const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                     const GNR_ATOM_OTERM* oterm, float setting_a, float setting_b,
                                     float setting_c) {
  // Counted and noted before the checks, so queries that fail are included. The three settings are
  // recorded and have no influence on the delays returned.
  ++m_pym->arc_queries;
  m_pym->last_settings[0] = setting_a;
  m_pym->last_settings[1] = setting_b;
  m_pym->last_settings[2] = setting_c;
  if (!record || !atom) return false;
  auto it = m_pym->atoms.find(atom->get_id());
  if (it == m_pym->atoms.end()) return false;
  for (const GUMB_PYM_TABLES::TERM_ARC& arc : it->second.arcs) {
    if (same_term(arc.in_type, arc.in_index, iterm) && same_term(arc.out_type, arc.out_index, oterm)) {
      // The record is written on a match alone; on false it keeps what the caller had in it.
      std::copy(std::begin(arc.delays), std::end(arc.delays), record->delays);
      return true;
    }
  }
  return false;
}

GNR_UNATENESS_ENUM GUMB_MANAGER::get_arc_unateness(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                                   const GNR_ATOM_OTERM* oterm) {
  ++m_pym->unateness_queries;
  // The marker for no answer, -2147483647 as a signed integer.
  const int32_t none = static_cast<int32_t>(0x80000001u);
  if (!atom || !iterm || !oterm) return static_cast<GNR_UNATENESS_ENUM>(none);
  auto it = m_pym->atoms.find(atom->get_id());
  // A value set for this atom wins over the arc row of the atom itself. Entries compare type and
  // index of both terms.
  if (it != m_pym->atoms.end()) {
    for (const GUMB_PYM_TABLES::TERM_ARC& arc : it->second.unateness) {
      if (same_term(arc.in_type, arc.in_index, iterm) && same_term(arc.out_type, arc.out_index, oterm))
        return static_cast<GNR_UNATENESS_ENUM>(arc.unateness);
    }
  }
  // The fallback asks by port types without the indexes, so terms of the same types share its
  // answer.
  const GNR_ATOM_ARC_ROW* row = atom->find_arc(GNR_ARC_IO, iterm->get_any_usage_as(), oterm->get_any_usage_as());
  return static_cast<GNR_UNATENESS_ENUM>(row ? row->unateness : none);
}

void GUMB_MANAGER::set_annotation_context(int32_t level, const char* text) {
  // Null and an empty text are told apart by the flag: an empty, non-null text still counts as a
  // context. The text is copied, so the caller need not keep it.
  m_pym->context_log.push_back({level, text != nullptr, text ? text : ""});
  m_pym->has_context = text != nullptr;
  m_pym->context = text ? text : "";
}

const char* GUMB_MANAGER::get_annotation_context() const {
  // The pointer leads into the stored string and must not be kept past the next
  // set_annotation_context.
  return m_pym->has_context ? m_pym->context.c_str() : nullptr;
}

// Switching a model off keeps its rows and parameters, so switching it on again brings them back.
// Models made earlier are not affected.
void GUMB_MANAGER::set_pym_atom_model(uint32_t atom_id, bool on) { m_pym->atoms[atom_id].has_model = on; }

void GUMB_MANAGER::add_pym_model_row(uint32_t atom_id, const GUMB_PYM_ARC_ROW& row) {
  // Indexing creates the atom's entry if there is none, with has_model still false.
  std::vector<GUMB_PYM_ARC_ROW>& rows = m_pym->atoms[atom_id].model_rows;
  // A row given again replaces the earlier one.
  for (GUMB_PYM_ARC_ROW& r : rows) {
    // Five fields form the key, the kind included, so an IO and an IB row with equal numbers stay
    // separate.
    if (r.kind == row.kind && r.from_type == row.from_type && r.from_index == row.from_index &&
        r.to_type == row.to_type && r.to_index == row.to_index) {
      r = row;
      return;
    }
  }
  rows.push_back(row);
}

void GUMB_MANAGER::set_pym_model_parameter(uint32_t atom_id, int32_t buried_type, int32_t id, int32_t ps) {
  std::vector<GUMB_PYM_PARAMETER>& parameters = m_pym->atoms[atom_id].model_parameters;
  for (GUMB_PYM_PARAMETER& p : parameters) {
    // Buried type and id together are the key, so one id may have different values on different
    // buried ports.
    if (p.buried_type == buried_type && p.id == id) {
      p.ps = ps;
      return;
    }
  }
  parameters.push_back({buried_type, id, ps});
}

void GUMB_MANAGER::add_pym_arc(uint32_t atom_id, int32_t in_type, uint16_t in_index, int32_t out_type,
                               uint16_t out_index, const float delays[8]) {
  GUMB_PYM_TABLES::TERM_ARC arc{in_type, in_index, out_type, out_index, {}, 0};
  // The caller must pass eight readable floats, since the array size in the parameter is not
  // checked.
  std::copy(delays, delays + 8, arc.delays);
  set_term_arc(m_pym->atoms[atom_id].arcs, arc);
}

void GUMB_MANAGER::set_pym_arc_unateness(uint32_t atom_id, int32_t in_type, uint16_t in_index, int32_t out_type,
                                         uint16_t out_index, int32_t unateness) {
  // Unateness has its own list, so setting it neither creates a delay arc nor disturbs one. The
  // delays of this entry are zero and get_arc_unateness does not read them.
  set_term_arc(m_pym->atoms[atom_id].unateness, {in_type, in_index, out_type, out_index, {}, unateness});
}

const std::vector<GUMB_PYM_MODEL_REQUEST>& GUMB_MANAGER::pym_model_requests() const { return m_pym->requests; }
const std::vector<GUMB_ANNOTATION_CONTEXT_CHANGE>& GUMB_MANAGER::annotation_context_log() const {
  return m_pym->context_log;
}
uint32_t GUMB_MANAGER::arc_unateness_query_count() const { return m_pym->unateness_queries; }
uint32_t GUMB_MANAGER::pym_arc_query_count() const { return m_pym->arc_queries; }
// Points at three floats inside the tables; the next get_pym_arc_delay overwrites them.
const float* GUMB_MANAGER::last_pym_arc_query_settings() const { return m_pym->last_settings; }
