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
// minimum corner, as the adder models of the carry chains are read).
class LQR_TIMING_NODE {
 public:
  // Picoseconds, or LQR_ILLEGAL_DELAY when the model has no delay for (from, to, selectors).
  // Ports and selectors lie in 0 .. 65534; any other value answers LQR_ILLEGAL_DELAY.
  int32_t get_delay(int32_t from_port, int32_t to_port, int32_t selector,
                    int32_t selector2 = GUMB_NO_SELECTOR) const;
  // False (nothing set) for a port or selector outside that range.
  bool set_delay(int32_t from_port, int32_t to_port, int32_t selector, int32_t selector2, int32_t value);

  // Picoseconds, or 0x80000001 when the model has no value for (id, setting). The ten trailing
  // selector arguments are accepted as callers pass them (all zero) and not used.
  int32_t get_timing_value(int32_t id, int32_t setting, int32_t = 0, int32_t = 0, int32_t = 0,
                           int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0,
                           int32_t = 0, int32_t = 0) const;
  void set_timing_value(int32_t id, int32_t setting, int32_t value);

 private:
  std::vector<std::pair<uint64_t, int32_t>> m_values;  // sorted by (id, setting)
  std::vector<std::pair<uint64_t, int32_t>> m_delays;  // sorted by (from, to, selector, selector2)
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

  // The atom's timing model, or null.
  LQR_TIMING_NODE* get_timing_model(uint32_t atom_id) const;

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
  // Text that names the database in dump file names.
  const char* get_dump_file_tag() const { return m_dump_tag.c_str(); }
  // The delay the timing database gives an input term (ps), or 0x80000001 when it has none
  // (the OSK PLL's TDC-mode note prints it).
  int32_t get_iterm_delay(const GNR_ATOM_ITERM* iterm) const;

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
  // Drops every entry of the atom (support, arcs, model, physical arcs and port maps).
  void remove_atom(uint32_t atom_id);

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
  struct PHYSICAL_TABLES;
  static void destroy_physical_tables(PHYSICAL_TABLES* tables);
  PHYSICAL_TABLES& physical();
  void remove_physical_atom(uint32_t atom_id);
  std::unique_ptr<PHYSICAL_TABLES, void (*)(PHYSICAL_TABLES*)> m_phys{nullptr, &destroy_physical_tables};
  int m_rf_unate_mode = 0;
  int m_db_state = 0;
  std::string m_dump_tag;
};
