// Per-atom timing models of the PYM family (the timing-model library's side): the eight-float
// delay record of one arc, the per-atom model with its arc records and register parameters, and
// the factory that makes a model for an atom. The data behind them is the atom timing manager's
// (GUMB_MANAGER, set by a design's `tm pym...` lines); everything answers "absent" (null, false,
// 0x80000001) unless the design sets it.
//
// Terms key the records by their port type (the first of their usages) and index; buried ports
// by type alone. The trailing integer arguments of the model's queries are accepted as callers
// pass them (0) and not used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "db_gnr_atom/db_port_types.h"

class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
class GNR_ATOM_OTERM;

// The delay of an arc that has no value, in seconds (bit pattern 0xff61b1e6).
constexpr float GUMB_PYM_NO_DELAY = -3e38f;

// Eight delays of one arc in seconds: 0..3 the minimum, 4..7 the maximum of the transitions
// rise-rise, rise-fall, fall-rise, fall-fall; GUMB_PYM_NO_DELAY where there is none. A record
// made on the heap is a tracked allocation of the memory library.
class GUMB_PYM_DELAYS {
 public:
  GUMB_PYM_DELAYS();
  virtual ~GUMB_PYM_DELAYS();
  GUMB_PYM_DELAYS(const GUMB_PYM_DELAYS&) = default;
  GUMB_PYM_DELAYS& operator=(const GUMB_PYM_DELAYS&) = default;
  static void* operator new(size_t bytes);
  static void operator delete(void* block);

  float delays[8];
};

// The kinds of model records.
enum GUMB_PYM_ARC_KIND : uint8_t {
  GUMB_PYM_IO,  // input term -> output term
  GUMB_PYM_IB,  // input term -> buried port
  GUMB_PYM_BO,  // buried port -> output term
  GUMB_PYM_BB,  // buried port -> buried port
};

// One record of an atom's model: a port is (type, index); a buried port's index is 0.
struct GUMB_PYM_ARC_ROW {
  GUMB_PYM_ARC_KIND kind;
  int32_t from_type;
  uint16_t from_index;
  int32_t to_type;
  uint16_t to_index;
  float delays[8];
};

// A register parameter of an atom's model: (buried port type, parameter id) -> picoseconds.
struct GUMB_PYM_PARAMETER {
  int32_t buried_type;
  int32_t id;
  int32_t ps;
};

// The model of one atom. Records it answers stay owned by the model. Made by the factory; the
// caller deletes it (tracked allocation).
class GUMB_PYM_ATOM_MODEL {
 public:
  GUMB_PYM_ATOM_MODEL(uint32_t atom_id, const std::vector<GUMB_PYM_ARC_ROW>& rows,
                      const std::vector<GUMB_PYM_PARAMETER>& parameters);
  virtual ~GUMB_PYM_ATOM_MODEL();
  GUMB_PYM_ATOM_MODEL(const GUMB_PYM_ATOM_MODEL&) = delete;
  GUMB_PYM_ATOM_MODEL& operator=(const GUMB_PYM_ATOM_MODEL&) = delete;
  static void* operator new(size_t bytes);
  static void operator delete(void* block);

  // Picoseconds, or 0x80000001 when the model has no such parameter.
  virtual int32_t get_parameter(DB_BURIED_PORT_TYPE buried_type, int32_t id, int32_t);
  // The record of the arc, or null (also for a null term).
  virtual const GUMB_PYM_DELAYS* get_input_to_output_delays(const GNR_ATOM_ITERM* iterm,
                                                            const GNR_ATOM_OTERM* oterm);
  virtual const GUMB_PYM_DELAYS* get_buried_to_buried_delays(DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to,
                                                             int32_t, int32_t);
  virtual const GUMB_PYM_DELAYS* get_buried_to_output_delays(DB_BURIED_PORT_TYPE from,
                                                             const GNR_ATOM_OTERM* oterm, int32_t);
  virtual const GUMB_PYM_DELAYS* get_input_to_buried_delays(const GNR_ATOM_ITERM* iterm,
                                                            DB_BURIED_PORT_TYPE to, int32_t);

  uint32_t get_atom_id() const { return m_atom_id; }

 private:
  struct RECORD {
    GUMB_PYM_ARC_KIND kind;
    int32_t from_type;
    uint16_t from_index;
    int32_t to_type;
    uint16_t to_index;
    GUMB_PYM_DELAYS delays;
  };
  const GUMB_PYM_DELAYS* find(GUMB_PYM_ARC_KIND kind, int32_t from_type, uint16_t from_index, int32_t to_type,
                              uint16_t to_index) const;

  uint32_t m_atom_id;
  std::vector<RECORD> m_records;
  std::vector<GUMB_PYM_PARAMETER> m_parameters;
};

class GUMB_PYM_ATOM_MODEL_FACTORY {
 public:
  // A new model of the atom (the visited term, or null for the atom alone), owned by the
  // caller; null when the process's timing manager has no model for the atom. Every request is
  // logged by the manager.
  static GUMB_PYM_ATOM_MODEL* create_atom_model(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* oterm);
};

// What the manager logs (for tests): a model request, and a change of the annotation context
// (the text copied; `has_text` false for null).
struct GUMB_PYM_MODEL_REQUEST {
  uint32_t atom_id;
  const GNR_ATOM_OTERM* oterm;
  bool answered;  // a model was made
};
struct GUMB_ANNOTATION_CONTEXT_CHANGE {
  int32_t level;
  bool has_text;
  std::string text;
};

// The manager's PYM tables, by atom id.
struct GUMB_PYM_TABLES {
  struct TERM_ARC {
    int32_t in_type;
    uint16_t in_index;
    int32_t out_type;
    uint16_t out_index;
    float delays[8];  // the Liberty arc (arcs); unused for unateness entries
    int32_t unateness;
  };
  struct ATOM {
    bool has_model = false;
    std::vector<GUMB_PYM_ARC_ROW> model_rows;
    std::vector<GUMB_PYM_PARAMETER> model_parameters;
    std::vector<TERM_ARC> arcs;
    std::vector<TERM_ARC> unateness;
  };
  std::unordered_map<uint32_t, ATOM> atoms;
  std::vector<GUMB_PYM_MODEL_REQUEST> requests;
  std::vector<GUMB_ANNOTATION_CONTEXT_CHANGE> context_log;
  bool has_context = false;
  std::string context;
  uint32_t unateness_queries = 0;
  uint32_t arc_queries = 0;
  float last_settings[3] = {0, 0, 0};
};
