// Atom timing manager of the host (one per process, GNR_ATOM_NODE::get_timing_manager): which
// atoms take the model-arc flow, their timing arcs, term jitter, routing-element hop data, the
// timing-database state, and the per-atom timing models. Everything answers "absent" (false,
// 0, null, no arcs) unless the design sets it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
class GNR_ATOM_OTERM;
class GNR_RE_OBJECT;
class GUMB_PYM_DELAYS;
class GUMB_PYM_ATOM_MODEL;
struct GUMB_PYM_ARC_ROW;
struct GUMB_PYM_MODEL_REQUEST;
struct GUMB_ANNOTATION_CONTEXT_CHANGE;
struct GUMB_PYM_TABLES;
enum GNR_UNATENESS_ENUM : int32_t;

// One end of a timing arc: direction (DB_PORT_DIRECTION), port type of that kind, index.
struct GUMB_ARC_PORT {
  uint32_t direction;
  int16_t type;
  uint16_t index;
};

// The undefined value of an arc delay, in seconds.
constexpr float GUMB_UNDEFINED_DELAY = -3e38f;

// A timing arc of an atom: source and destination ports, eight delays in seconds (0..3 minimum,
// 4..7 maximum of transitions rise-rise, rise-fall, fall-rise, fall-fall; GUMB_UNDEFINED_DELAY
// when not defined) and the unateness in the atom library's values (GNR_UNATENESS_ENUM).
struct GUMB_TIMING_EDGE_ARC {
  GUMB_ARC_PORT src;
  GUMB_ARC_PORT dst;
  float delays[8];
  uint32_t unateness;
};
static_assert(sizeof(GUMB_ARC_PORT) == 8, "arc port record is 8 bytes");
static_assert(sizeof(GUMB_TIMING_EDGE_ARC) == 52, "arc record is 52 bytes");
static_assert(offsetof(GUMB_TIMING_EDGE_ARC, dst) == 8, "destination at offset 8");
static_assert(offsetof(GUMB_TIMING_EDGE_ARC, delays) == 16, "delays at offset 16");
static_assert(offsetof(GUMB_TIMING_EDGE_ARC, unateness) == 48, "unateness at offset 48");

// One end of an arc of an atom's physical timing model (the arc-model flow of family 41):
// direction (DB_PORT_DIRECTION), the port type of that kind and index, the atom that owns the
// port (GUMB_ARC_OWN_ATOM: the atom the arcs were asked for), the port's id within the model, the
// top-level port it is (when it is one) and the name of its node.
constexpr uint32_t GUMB_ARC_OWN_ATOM = 0xFFFFFFFFu;

struct GUMB_PHYSICAL_TIMING_PORT {
  uint32_t direction = 0;
  int16_t type = 0;
  uint16_t index = 0;
  uint32_t atom_id = GUMB_ARC_OWN_ATOM;
  uint32_t local_port_id = 0;
  bool has_top_level_port = false;
  uint32_t top_level_port_id = 0;
  uint8_t extra = 0;  // carried along, read by nobody
  std::string name;
};

// An arc of the physical timing model: its two ends, its type (0 and 6 setup-and-hold arcs into a
// clock, 2 clock-to-output, 1 and 7 hold paths, 4 ignored, anything else combinational), eight
// delays in seconds (0..3 the minimum group, 4..7 the maximum group; within a group index
// 2 x source transition + destination transition, rise 0; GUMB_UNDEFINED_DELAY for none), the
// unateness in the atom library's values and the keeper name of a register arc.
struct GUMB_PHYSICAL_TIMING_EDGE_ARC {
  GUMB_PHYSICAL_TIMING_PORT src;
  GUMB_PHYSICAL_TIMING_PORT dst;
  uint32_t arc_type = 0;
  float delays[8] = {};
  uint32_t unateness = 0;
  std::string name;
};

// The top-level ports of an atom's timing model that a term stands for: for an input term the
// model ports it feeds, for an output term the model ports that lead to it (toward one load, or
// toward any load), with the flag that says the timing netlist attaches the load's edge itself.
struct GUMB_MODEL_PORTS {
  std::vector<uint32_t> ids;
  bool flag = false;
};

// A delay of a timing model asked with a single selector.
constexpr int32_t GUMB_NO_SELECTOR = -1;

// Timing model of one atom (the device timing-model node): parameter values by (id, setting), and
// delays between two of the model's ports by one or two selectors (the selector values are the
// timing-model library's: 61 and 60 name the rise and the fall transition, a leading 168 the
// minimum corner, as the adder models of the carry chains are read); further the arcs from a
// buried or input port to an output port by an output's selector and a corner, and integer
// parameters by id (the PLL handlers' compensation delays and jitter values).
class LQR_TIMING_NODE {
 public:
  // Picoseconds, or LQR_ILLEGAL_DELAY when the model has no delay for (from, to, selectors).
  // Ports and selectors lie in 0 .. 65534; any other value answers LQR_ILLEGAL_DELAY.
  int32_t get_delay(int32_t from_port, int32_t to_port, int32_t selector,
                    int32_t selector2 = GUMB_NO_SELECTOR) const;
  // False (nothing set) for a port or selector outside that range.
  bool set_delay(int32_t from_port, int32_t to_port, int32_t selector, int32_t selector2, int32_t value);

  // The delay of the block's arc from an input port type to a register (buried port type) for
  // an arc selector and a transition code (61 rise, 60 fall): the delay set for (from, to,
  // selector, code), as `tm delay <atom> <from> <to> <selector> <code>` gives it. The nine
  // trailing arguments are accepted as callers pass them (all zero) and not used.
  int32_t get_arc_delay(int32_t from_port, int32_t to_port, int32_t selector, int32_t code, int32_t = 0,
                        int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0,
                        int32_t = 0, int32_t = 0) const {
    return get_delay(from_port, to_port, selector, code);
  }

  // The delay of the block's arc from an input port type to an output port (a PLL's clock
  // outputs) for an arc selector and a code (61 rise, 60 fall, 0 the arc's own value): the delay
  // set for (from, to, selector, code), as `tm delay <atom> <from> <to> <selector> <code>` gives
  // it. The nine trailing arguments as above.
  int32_t get_output_arc_delay(int32_t from_port, int32_t to_port, int32_t selector, int32_t code, int32_t = 0,
                               int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0,
                               int32_t = 0, int32_t = 0) const {
    return get_delay(from_port, to_port, selector, code);
  }

  // Picoseconds, or 0x80000001 when the model has no value for (id, setting). The ten trailing
  // selector arguments are accepted as callers pass them (all zero) and not used.
  int32_t get_timing_value(int32_t id, int32_t setting, int32_t = 0, int32_t = 0, int32_t = 0,
                           int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0,
                           int32_t = 0, int32_t = 0) const;
  void set_timing_value(int32_t id, int32_t setting, int32_t value);

  // ---- Arcs of the model to an output port, and integer parameters (the PLL handlers) ----
  // The model's selector of an index: of the output term of that index (a PLL's output counter),
  // or of the block input that routing-element input k (0..3) feeds. LQR_INDEX_SELECTOR_BASE +
  // index for an index in 0 .. LQR_MAX_INDEX_SELECTOR, else LQR_NO_INDEX_SELECTOR; selector 0 is
  // that of an input without routing element.
  static constexpr int32_t LQR_INDEX_SELECTOR_BASE = 1;
  static constexpr int32_t LQR_MAX_INDEX_SELECTOR = 999;
  static constexpr int32_t LQR_NO_INDEX_SELECTOR = -1;
  static int32_t get_lqr_enum_for_index(int32_t index);
  // Corners of the arc queries: 0 asks the maximum delay, 168 the minimum.
  static constexpr int32_t LQR_MAX_CORNER = 0;
  static constexpr int32_t LQR_MIN_CORNER = 168;
  enum ARC_KIND : uint8_t { BURIED_TO_OUTPUT = 0, INPUT_TO_OUTPUT = 1 };
  // Picoseconds of the arc from a buried (or input) port to an output port for the selector and
  // corner, or LQR_ILLEGAL_DELAY when the model has none. The nine trailing arguments are
  // accepted as callers pass them (all zero) and not used.
  int32_t get_buried_to_output_delay(int32_t buried_port, int32_t output_port, int32_t selector, int32_t corner,
                                     int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0,
                                     int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0) const;
  int32_t get_input_to_output_delay(int32_t input_port, int32_t output_port, int32_t selector, int32_t corner,
                                    int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0,
                                    int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0) const;
  void set_arc_delay(ARC_KIND kind, int32_t from_port, int32_t output_port, int32_t selector, int32_t corner,
                     int32_t value);
  // An integer parameter of the model by (id, index), or 0x80000001 when it has none; a
  // parameter asked without an index is index 0. The eight trailing arguments as above.
  int32_t get_parameter(int32_t id, int32_t index = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0,
                        int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0) const;
  void set_parameter(int32_t id, int32_t value) { set_parameter(id, 0, value); }
  void set_parameter(int32_t id, int32_t index, int32_t value);

  // A scale factor of the model's table for an id (the PLL delay-chain scales), or
  // LQR_NO_SCALE_FACTOR when the model gives none.
  static constexpr double LQR_NO_SCALE_FACTOR = -2147483647.0;
  double get_scale_factor(int32_t table, int32_t id) const;
  void set_scale_factor(int32_t table, int32_t id, double value);

 private:
  struct ARC_KEY {
    uint8_t kind;
    int32_t from, to, selector, corner;
    bool operator<(const ARC_KEY& o) const;
    bool operator==(const ARC_KEY& o) const;
  };
  int32_t get_arc_delay(const ARC_KEY& key) const;

  std::vector<std::pair<uint64_t, int32_t>> m_values;  // sorted by (id, setting)
  std::vector<std::pair<uint64_t, int32_t>> m_delays;  // sorted by (from, to, selector, selector2)
  std::vector<std::pair<ARC_KEY, int32_t>> m_arc_delays;  // sorted by key
  std::vector<std::pair<uint64_t, int32_t>> m_parameters;  // sorted by (id, index)
  std::vector<std::pair<uint64_t, double>> m_scale_factors;  // sorted by (table, id)
};
using LQR_NODE = LQR_TIMING_NODE;
using GUMB_TIMING_MODEL = LQR_TIMING_NODE;

class GUMB_MANAGER {
 public:
  GUMB_MANAGER();
  ~GUMB_MANAGER();
  GUMB_MANAGER(const GUMB_MANAGER&) = delete;
  GUMB_MANAGER& operator=(const GUMB_MANAGER&) = delete;

  // Whether the atom takes the model-arc flow (false for null).
  bool is_bcm_flow_supported(const GNR_ATOM_NODE* atom) const;
  // Replaces the vector's contents with the atom's arcs, in the order they were added.
  void get_timing_edge_arcs(uint32_t atom_id, std::vector<GUMB_TIMING_EDGE_ARC>& arcs) const;
  // 1 when arc delays are read as rise/fall unate minima (0 unless set).
  int is_rf_unate_delay_mode() const { return m_rf_unate_mode; }

  // Jitter of a term for a query (3..6): true and the four values when the design has them.
  bool get_routing_jitter(const GNR_ATOM_ITERM* iterm, int query, int* a, int* b, int* c,
                          int* d) const;
  bool get_clock_jitter(const GNR_ATOM_OTERM* oterm, int query, int* a, int* b, int* c,
                        int* d) const;

  // The atom's timing model, or null. Every call is counted (timing_model_requests).
  LQR_TIMING_NODE* get_timing_model(uint32_t atom_id) const;
  uint64_t timing_model_requests() const { return m_model_requests; }

  // 0 means no timing database.
  int get_timing_database_state() const { return m_db_state; }
  bool is_timing_database_missing() const { return m_db_state == 0; }

  // Routing-element hops of the connection driver -> load: the hop count (0 when the design has
  // none) and its usage (left untouched then).
  int get_re_hop_data_base(const GNR_ATOM_OTERM* driver, const GNR_ATOM_ITERM* load, int* usage,
                           bool tdc_mode) const;
  // The four delays of a routing-element input (for this load term when the design gives values
  // for it, else the input's own); left untouched when the design has none.
  void get_re_hop_delay_values(const GNR_RE_OBJECT* re_input, int32_t delays[4],
                               const GNR_ATOM_ITERM* load) const;
  // The same two queries as the arc-model flow asks them. get_re_hop_data also gives the path:
  // the global ids of the routing elements from the load's input back toward the driving atom's
  // element (not included), at most as many as the design's elements chain (a chain that comes
  // back to itself ends where it closes). get_re_hop_delays gives the element's four delays
  // (first and second maximum, first and second minimum) for the load term when the design gives
  // values for it, else the element's own; the term's port type, selector and index do not
  // choose among them. It answers false and leaves the outputs untouched when there are none.
  int get_re_hop_data(const GNR_ATOM_OTERM* driver, const GNR_ATOM_ITERM* load, int* usage, bool tdc_mode,
                      std::vector<uint32_t>* path) const;
  bool get_re_hop_delays(uint32_t re_gid, const GNR_ATOM_ITERM* load, int32_t port_type, int32_t selector,
                         int32_t index, int32_t* max1, int32_t* max2, int32_t* min1, int32_t* min2,
                         int32_t* unateness) const;
  // Text that names the database in dump file names.
  const char* get_dump_file_tag() const { return m_dump_tag.c_str(); }
  // The delay the timing database gives an input term (ps), or 0x80000001 when it has none
  // (the OSK PLL's TDC-mode note prints it).
  int32_t get_iterm_delay(const GNR_ATOM_ITERM* iterm) const;
  // The interconnect delays of an input term in seconds, in the arc layout (0..3 minimum, 4..7
  // maximum; GUMB_UNDEFINED_DELAY where the database has none): true and all eight written when
  // the design gives them, else false with the record untouched. The rise/fall unate flag is
  // the caller's is_rf_unate_delay_mode and does not choose among the values.
  bool get_iterm_ic_delays(const GNR_ATOM_ITERM* iterm, float delays[8], int rf_unate_mode) const;

  // Setting the tables.
  void set_bcm_flow_supported(uint32_t atom_id, bool on);
  void add_timing_edge_arc(uint32_t atom_id, const GUMB_TIMING_EDGE_ARC& arc);
  void set_rf_unate_delay_mode(int mode) { m_rf_unate_mode = mode; }
  void set_routing_jitter(const GNR_ATOM_ITERM* iterm, int query, int a, int b, int c, int d);
  void set_clock_jitter(const GNR_ATOM_OTERM* oterm, int query, int a, int b, int c, int d);
  LQR_TIMING_NODE* get_or_create_timing_model(uint32_t atom_id);
  void set_timing_database_state(int state) { m_db_state = state; }
  void set_re_hop_data(const GNR_ATOM_OTERM* driver, const GNR_ATOM_ITERM* load, int count,
                       int usage);
  void set_re_hop_delay_values(const GNR_RE_OBJECT* re_input, const GNR_ATOM_ITERM* load,
                               const int32_t delays[4]);
  void set_dump_file_tag(const char* tag) { m_dump_tag = tag ? tag : ""; }
  void set_iterm_delay(const GNR_ATOM_ITERM* iterm, int32_t delay);
  void set_iterm_ic_delays(const GNR_ATOM_ITERM* iterm, const float delays[8]);
  // Drops every entry of the atom (support, arcs, model, PYM model and arcs, physical arcs and
  // port maps).
  void remove_atom(uint32_t atom_id);

  // ---- The PYM family's per-atom models and Liberty arcs (gumb_pym.cpp, gumb_pym.h) ----
  // Whether the atom has a per-atom model (false for null).
  bool has_pym_atom_model(const GNR_ATOM_NODE* atom) const;
  // The atom's Liberty arc iterm -> oterm: fills the record and answers true; without such an
  // arc leaves the record untouched and answers false. The three settings are passed through as
  // the query takes them (the last query's are kept for tests).
  bool get_pym_arc_delay(GUMB_PYM_DELAYS* record, const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                         const GNR_ATOM_OTERM* oterm, float setting_a, float setting_b, float setting_c);
  // The unateness of the arc iterm -> oterm as the model knows it: the design's value, else the
  // unateness of the atom's device row of that arc, else 0x80000001. Counts the queries.
  GNR_UNATENESS_ENUM get_arc_unateness(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* iterm,
                                       const GNR_ATOM_OTERM* oterm);
  // The context the model library names in its own messages: a level and a text (copied; null
  // clears it). Every change is logged.
  void set_annotation_context(int32_t level, const char* text);
  // A new model of the atom for the factory (null without one); logs the request.
  GUMB_PYM_ATOM_MODEL* create_pym_atom_model(const GNR_ATOM_NODE* atom, const GNR_ATOM_OTERM* oterm);

  // Setting the PYM tables; a row, arc or parameter given again replaces the earlier one.
  void set_pym_atom_model(uint32_t atom_id, bool on);
  void add_pym_model_row(uint32_t atom_id, const GUMB_PYM_ARC_ROW& row);
  void set_pym_model_parameter(uint32_t atom_id, int32_t buried_type, int32_t id, int32_t ps);
  void add_pym_arc(uint32_t atom_id, int32_t in_type, uint16_t in_index, int32_t out_type, uint16_t out_index,
                   const float delays[8]);
  void set_pym_arc_unateness(uint32_t atom_id, int32_t in_type, uint16_t in_index, int32_t out_type,
                             uint16_t out_index, int32_t unateness);
  // What the PYM calls left behind (tests).
  const std::vector<GUMB_PYM_MODEL_REQUEST>& pym_model_requests() const;
  const std::vector<GUMB_ANNOTATION_CONTEXT_CHANGE>& annotation_context_log() const;
  // The current annotation text, or null.
  const char* get_annotation_context() const;
  uint32_t arc_unateness_query_count() const;
  uint32_t pym_arc_query_count() const;
  // The three settings of the last Liberty arc query.
  const float* last_pym_arc_query_settings() const;

  // ---- The physical timing model of the arc-model flow (gumb_physical.cpp) ----
  // Replaces the vector's contents with the atom's physical arcs: those of its atom type (kept
  // once for every atom of the type), then its own, each in the order they were added. The atom
  // is the atom library's netlist's atom of that id.
  void get_physical_timing_edge_arcs(uint32_t atom_id, std::vector<GUMB_PHYSICAL_TIMING_EDGE_ARC>& arcs) const;
  void add_physical_timing_edge_arc(uint32_t atom_id, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc);
  void add_physical_timing_edge_arc_for_type(int32_t atom_type, const GUMB_PHYSICAL_TIMING_EDGE_ARC& arc);
  // Of several candidate top-level ports of the atom, the one that leads to the load term: true
  // and *port when the design names one for (atom, load) and it is among the candidates.
  bool get_bcm_ports(const std::vector<uint32_t>& ports, const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* load,
                     uint32_t* port) const;
  void set_bcm_port_choice(const GNR_ATOM_NODE* atom, const GNR_ATOM_ITERM* load, uint32_t port);
  // Model ports of an input term, or of an output term toward one load (null: any load); null
  // when the design gives none. An entry for a load comes before the entry for any load.
  const GUMB_MODEL_PORTS* find_model_ports(const GNR_ATOM_ITERM* iterm) const;
  const GUMB_MODEL_PORTS* find_model_ports(const GNR_ATOM_OTERM* oterm, const GNR_ATOM_ITERM* load) const;
  void set_model_ports(const GNR_ATOM_ITERM* iterm, const GUMB_MODEL_PORTS& ports);
  void set_model_ports(const GNR_ATOM_OTERM* oterm, const GNR_ATOM_ITERM* load, const GUMB_MODEL_PORTS& ports);
  // Names of the cell nodes of the term's atom that stand for the term (buffers whose terms map
  // to no top-level port); null when the design gives none. A name is the text that the node's
  // synthesized name adds to the atom's instance name.
  const std::vector<std::string>* find_cell_node_names(const GNR_ATOM_ITERM* iterm) const;
  const std::vector<std::string>* find_cell_node_names(const GNR_ATOM_OTERM* oterm) const;
  void set_cell_node_names(const GNR_ATOM_ITERM* iterm, const std::vector<std::string>& names);
  void set_cell_node_names(const GNR_ATOM_OTERM* oterm, const std::vector<std::string>& names);

 private:
  struct TABLES;
  std::unique_ptr<TABLES> m_t;
  std::unique_ptr<GUMB_PYM_TABLES> m_pym;
  struct PHYSICAL_TABLES;
  static void destroy_physical_tables(PHYSICAL_TABLES* tables);
  PHYSICAL_TABLES& physical();
  void remove_physical_atom(uint32_t atom_id);
  std::unique_ptr<PHYSICAL_TABLES, void (*)(PHYSICAL_TABLES*)> m_phys{nullptr, &destroy_physical_tables};
  int m_rf_unate_mode = 0;
  int m_db_state = 0;
  mutable uint64_t m_model_requests = 0;
  std::string m_dump_tag;
};
