// Delays of the base visitor: the atom delay lookups and the delay-legality rule, the locked
// writers of fixed delays, clock-delay equalization and the clock-unateness correction, register
// micro delays and node cell delays (as node delays in a build, on a fanout edge in an update).
#include <cmath>
#include <string>

#include "zep_check.h"
#include "zep_recursive_visitor.h"
#include "zep_recursive_visitor_delays.h"

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "db_voj/db_voj.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"

namespace {

// Timing-model parameter ids of a register's figures.
constexpr int32_t ZEP_TV_TCO = 7;
constexpr int32_t ZEP_TV_TSU = 8;
constexpr int32_t ZEP_TV_TH = 9;
constexpr int32_t ZEP_TV_TCLKH = 15;
constexpr int32_t ZEP_TV_TCLKL = 16;
// The one figure whose illegal answer is tolerated: the minimum period is then simply not written,
// while an illegal value looked up for any of the other five is reported as an error.
constexpr int32_t ZEP_TV_TMIN_PERIOD = 24;

constexpr int32_t ZEP_TRANSITIONS[4] = {RBQ_RR, RBQ_RF, RBQ_FR, RBQ_FF};

bool is_legal(int32_t ps) { return ps != GNR_ILLEGAL_KVS_DELAY; }

// The rule for one illegal answer; `from` and `to` are the ports' debug names.
void apply_legality_rule(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, const char* from,
                         const char* to) {
  // With neither flag set, an illegal delay stays silent and the caller learns of it only from the
  // false result. With both set, the error is raised before the debug line.
  if (!rule.check && !rule.show) return;
  const char* type = OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type());
  // "Illegal delay for %s: %s --> %s", composed without a length limit.
  std::string text = "Illegal delay for ";
  text.append(type).append(": ").append(from).append(" --> ").append(to);
  if (rule.check) ZEP_INTERNAL_ERROR(text.c_str());
  zep_debug("%s", text.c_str());
}

template <class FROM, class TO>
bool legal_or_rule(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, FROM from, TO to, int32_t ps) {
  if (is_legal(ps)) return true;
  apply_legality_rule(rule, atom, OWQ_TRANSLATOR::get_debug_string_name(from),
                      OWQ_TRANSLATOR::get_debug_string_name(to));
  return false;
}

// Tsu and Th derated by 1.3, truncated toward zero; kept inside the 32-bit range.
int32_t derated(int32_t ps) {
  // For example, 105 gives 136.5 and so 136, and -105 gives -136, not -137.
  double v = std::trunc(static_cast<double>(ps) * 1.3);
  // The clamp comes before the cast because converting an out-of-range double to int32_t is
  // undefined. 2000000000 times 1.3 is 2600000000 and becomes INT32_MAX.
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

[[noreturn]] void report_invalid_flip_flop(DB_BURIED_PORT_TYPE port, int32_t tco, int32_t tsu, int32_t th,
                                           int32_t tclkh, int32_t tclkl) {
  ZEP_INTERNAL_ERROR(zep_invalid_flip_flop_text(port, tco, tsu, th, tclkh, tclkl).c_str());
}

bool ignore_tmin_period() {
  // Read at the first call and then kept for the life of the process, so a later change of the
  // setting has no effect. The three switches below work the same way, each with its own cached
  // value.
  static const bool on = cfg_is_on("zep_ignore_tmin_period", false);
  return on;
}

bool ignore_tmin_period_ex() {
  static const bool on = cfg_is_on("zep_ignore_tmin_period", false);
  return on;
}

bool minmax_clock_delays() {
  // On by default, so the equalization of clock edges does its work only where the setting has
  // been turned off.
  static const bool on = cfg_is_on("rbq_enable_minmax_clock_delays", true);
  return on;
}

bool minmax_buried_clock_delays() {
  static const bool on = cfg_is_on("rbq_enable_minmax_clock_delays", true);
  return on;
}

// Without min/max clock delays the minimum equals the maximum on the transitions the edge's
// unateness admits: 3 and 6 unless negative unate, 5 and 4 unless positive unate.
void equalize_min_to_max(RBQ_DELAY* delay) {
  int32_t element = delay->get_delay_element();
  // A delay never written holds zeros in both corners: nothing to equalize.
  if (element == RBQ_NO_ELEMENT) return;
  RBQ_DELAY_LOCK lock(delay);
  // A delay that is neither positive nor negative unate passes both tests and has all four
  // minimums overwritten. For a positive-unate delay with RR at 80 maximum and 60 minimum, the RR
  // minimum becomes 80, while FR and RF stay untouched.
  if (delay->get_unateness(element) != RBQ_NEG_UNATE) {
    delay->set_delay(element, delay->get_delay(element, RBQ_MAX, RBQ_RR), RBQ_MIN, RBQ_RR);
    delay->set_delay(element, delay->get_delay(element, RBQ_MAX, RBQ_FF), RBQ_MIN, RBQ_FF);
  }
  if (delay->get_unateness(element) != RBQ_POS_UNATE) {
    delay->set_delay(element, delay->get_delay(element, RBQ_MAX, RBQ_FR), RBQ_MIN, RBQ_FR);
    delay->set_delay(element, delay->get_delay(element, RBQ_MAX, RBQ_RF), RBQ_MIN, RBQ_RF);
  }
  lock.unlock();
}

// Copies both corners despite the name: the source transition keeps its old values.
void move_cell_values(RBQ_DELAY* delay, int32_t from, int32_t to) {
  delay->set_delay(RBQ_CELL, delay->get_delay(RBQ_CELL, RBQ_MAX, from), RBQ_MAX, to);
  delay->set_delay(RBQ_CELL, delay->get_delay(RBQ_CELL, RBQ_MIN, from), RBQ_MIN, to);
}

}  // namespace

std::string zep_invalid_flip_flop_text(DB_BURIED_PORT_TYPE port, int32_t tco, int32_t tsu, int32_t th,
                                       int32_t tclkh, int32_t tclkl) {
  std::string text = "Invalid flip-flop parameter for ";
  text += VOJ_INFO::get_port_type_debug_string(port);
  text += ": ";
  if (!is_legal(tco)) text += "Tco";
  if (!is_legal(tsu)) text += "Tsu";
  if (!is_legal(th)) text += "Th";
  if (!is_legal(tclkh)) text += "TCLKH";
  if (!is_legal(tclkl)) text += "TCLKL";
  return text;
}

// ======== Lookups and the legality rule ========

bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from,
                     DB_OUTPUT_PORT_TYPE to, int32_t index) {
  // A negative index picks the lookup without an index; zero and above ask for the delay of that
  // index.
  int32_t ps = index < 0 ? atom->get_input_output_delay(from, to, true)
                         : atom->get_input_output_delay(from, to, index, true);
  return legal_or_rule(rule, atom, from, to, ps);
}

bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE from,
                     DB_BURIED_PORT_TYPE to, int32_t index) {
  int32_t ps = index < 0 ? atom->get_port_delay(from, to, true) : atom->get_port_delay(from, to, index, true);
  return legal_or_rule(rule, atom, from, to, ps);
}

bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                     DB_OUTPUT_PORT_TYPE to) {
  return legal_or_rule(rule, atom, from, to, atom->get_buried_output_delay(from, to, true));
}

bool zep_legal_delay(const ZEP_DELAY_LEGALITY& rule, const GNR_ATOM_NODE* atom, DB_BURIED_PORT_TYPE from,
                     DB_BURIED_PORT_TYPE to) {
  return legal_or_rule(rule, atom, from, to, atom->get_buried_buried_delay(from, to, true));
}

// ======== Locked writers ========

void zep_write_start_cell_delay(RBQ_DELAY* delay) {
  RBQ_DELAY_LOCK lock(delay);
  delay->set_delay(RBQ_CELL, 0, RBQ_MAX, RBQ_ALL_EDGES);
  delay->set_delay(RBQ_CELL, 0, RBQ_MIN, RBQ_ALL_EDGES);
  lock.unlock();
}

// Takes the maximum first, while set_cell_delay_on_fanout_edges_locked takes the minimum first;
// both are plain integers, so a swapped call still compiles. The stored unateness is not set here.
void zep_write_fixed_cell_delay(RBQ_DELAY* delay, int32_t max_ps, int32_t min_ps) {
  RBQ_DELAY_LOCK lock(delay);
  // Selector 2 covers the four transitions 3, 4, 5 and 6: one write per corner.
  delay->set_delay(RBQ_CELL, max_ps, RBQ_MAX, RBQ_ALL_EDGES);
  delay->set_delay(RBQ_CELL, min_ps, RBQ_MIN, RBQ_ALL_EDGES);
  lock.unlock();
}

void zep_write_fixed_unate_cell_delay(RBQ_DELAY* delay, int32_t delay_ps, int32_t unateness) {
  RBQ_DELAY_LOCK lock(delay);
  // Any other value leaves the stored unateness as it is and lets the loop write all four
  // transitions.
  if (unateness == RBQ_POS_UNATE || unateness == RBQ_NEG_UNATE) delay->set_unateness(RBQ_CELL, unateness);
  for (int32_t selector : ZEP_TRANSITIONS) {
    bool non_inverting = selector == RBQ_RR || selector == RBQ_FF;
    // Positive unate with a delay of 50 writes 50 to RR and FF in both corners and leaves RF and
    // FR as they were; negative unate does the reverse.
    if (unateness == RBQ_POS_UNATE && !non_inverting) continue;
    if (unateness == RBQ_NEG_UNATE && non_inverting) continue;
    delay->set_delay(RBQ_CELL, delay_ps, RBQ_MAX, selector);
    delay->set_delay(RBQ_CELL, delay_ps, RBQ_MIN, selector);
  }
  lock.unlock();
}

void zep_write_zero_cell_delays(RBQ_DELAY* delay) {
  RBQ_DELAY_LOCK lock(delay);
  delay->set_delay(RBQ_CELL, 0, 0, 0, 0);
  lock.unlock();
}

// Turns the sense of the cell delay around, negative to positive or positive to negative, and
// carries the values along. A delay with neither sense is left unchanged.
void zep_correct_clock_unateness(RBQ_DELAY* delay) {
  RBQ_DELAY_LOCK lock(delay);
  int32_t unateness = delay->get_unateness(RBQ_CELL);
  if (unateness == RBQ_NEG_UNATE) {
    // The second letter of the transition is kept and only the first changes: FR at 40 and RF at
    // 55 become RR at 40 and FF at 55. Sources and targets do not overlap, so neither copy
    // destroys a value the other needs.
    move_cell_values(delay, RBQ_FR, RBQ_RR);
    move_cell_values(delay, RBQ_RF, RBQ_FF);
    delay->set_unateness(RBQ_CELL, RBQ_POS_UNATE);
  } else if (unateness == RBQ_POS_UNATE) {
    move_cell_values(delay, RBQ_RR, RBQ_FR);
    move_cell_values(delay, RBQ_FF, RBQ_RF);
    delay->set_unateness(RBQ_CELL, RBQ_NEG_UNATE);
  }
  lock.unlock();
}

// ======== Clock-delay equalization ========

void ZEP_RECURSIVE_VISITOR::equalize_clock_edge_delays(DB_INPUT_PORT_TYPE input_type, RBQ_EDGE* edge) {
  ZEP_CHECK(edge != nullptr, "edge != NULL");
  // Equalization needs all three: a family that supports unateness, the min/max setting turned
  // off, and a clock input. Otherwise the edge keeps its separate minimum and its delay is not
  // even fetched.
  if (RBQ_DELAY::family_doesnt_support_unateness() || minmax_clock_delays() || !is_clock_input_type(input_type))
    return;
  RBQ_DELAY* delay = edge->get_delay();
  ZEP_CHECK(delay != nullptr, "delay != 0");
  equalize_min_to_max(delay);
}

void ZEP_RECURSIVE_VISITOR::equalize_clock_edge_delays_for_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge) {
  ZEP_CHECK(iterm != nullptr, "iterm != 0");
  equalize_clock_edge_delays(iterm->get_any_usage_as(), edge);
}

void ZEP_RECURSIVE_VISITOR::equalize_buried_clock_edge_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_EDGE* edge,
                                                              GNR_ATOM_NODE* atom) {
  ZEP_CHECK(edge != nullptr, "edge != NULL");
  if (RBQ_DELAY::family_doesnt_support_unateness() || minmax_buried_clock_delays() ||
      !is_clock_buried_port_type(buried_type, atom))
    return;
  RBQ_DELAY* delay = edge->get_delay();
  ZEP_CHECK(delay != nullptr, "delay != 0");
  equalize_min_to_max(delay);
}

// ======== Register micro delays ========

void ZEP_RECURSIVE_VISITOR::set_register_micro_delays(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node,
                                                      GNR_ATOM_NODE* atom, bool derate) {
  ZEP_CHECK(reg_node != nullptr && atom != nullptr, "new_node != 0 && gnr_node != 0");
  ZEP_CHECK(reg_node->is_reg_or_latch(), "reg_node != 0");
  ZEP_CHECK(m_uses_new_vke, "Unsupported device");
  int32_t tco = atom->get_port_timing_value(buried_type, ZEP_TV_TCO);
  int32_t tsu = atom->get_port_timing_value(buried_type, ZEP_TV_TSU);
  int32_t th = atom->get_port_timing_value(buried_type, ZEP_TV_TH);
  int32_t tclkh = atom->get_port_timing_value(buried_type, ZEP_TV_TCLKH);
  int32_t tclkl = atom->get_port_timing_value(buried_type, ZEP_TV_TCLKL);
  int32_t tmin = atom->get_port_timing_value(buried_type, ZEP_TV_TMIN_PERIOD);
  // The five figures are tested before the node is touched, so a bad one cannot leave it half
  // written. The test must also precede derating, which would scale the illegal marker into an
  // ordinary-looking number.
  if (!(is_legal(tco) && is_legal(tsu) && is_legal(th) && is_legal(tclkl) && is_legal(tclkh)))
    report_invalid_flip_flop(buried_type, tco, tsu, th, tclkh, tclkl);
  if (is_legal(tmin) && !ignore_tmin_period()) reg_node->set_micro_delay(RBQ_TMIN_PERIOD, tmin);
  if (derate) {
    tsu = derated(tsu);
    th = derated(th);
  }
  reg_node->set_all_micro_delays(tco, tsu, th, tclkh, tclkl);
}

namespace {

// Atom types whose registers have no clock-width or period figures.
struct ZEP_TYPE_RANGE {
  int32_t first;
  int32_t last;
};
constexpr ZEP_TYPE_RANGE s_types_without_clock_figures[] = {
    {195, 196}, {198, 202}, {217, 217}, {219, 225}, {231, 233}, {374, 374}, {380, 381},
    {389, 390}, {392, 400}, {402, 407}, {409, 409}, {411, 419}, {505, 505}, {507, 516},
    {518, 532}, {535, 536}, {544, 544}, {547, 547}, {553, 554}, {587, 587}, {614, 614},
    {737, 737}, {761, 761}, {766, 766}};

// Both bounds count as inside: 196 and 198 give true, while 197 lies between the first two ranges
// and gives false.
bool has_no_clock_figures(int32_t type) {
  for (const ZEP_TYPE_RANGE& r : s_types_without_clock_figures)
    if (type >= r.first && type <= r.last) return true;
  return false;
}

bool in_range(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

}  // namespace

void ZEP_RECURSIVE_VISITOR::set_register_micro_delays_ex(DB_BURIED_PORT_TYPE buried_type, RBQ_NODE* reg_node,
                                                         GNR_ATOM_NODE* atom, bool derate) {
  ZEP_CHECK(reg_node != nullptr && atom != nullptr, "new_node != 0 && gnr_node != 0");
  const int32_t type = static_cast<int32_t>(atom->get_atom_type());

  // The port whose figures the atom kind keeps.
  int32_t p = buried_type;
  // Several ports share the figures of one port: 256 becomes 86 and 270 becomes 91. Neither result
  // matches a later test, so at most one rewrite applies per call.
  if (p == 256 || p == 257)
    p = 86;
  else if (p == 258 || p == 259 || in_range(p, 264, 279))
    p = 91;
  // These rewrites depend on the atom type: type 193 with port 150 asks for the figures of port
  // 87, and type 209 with port 19 for those of port 164.
  if ((type == 193 || type == 378) && (p == 128 || in_range(p, 149, 151))) p = 87;
  if (type == 209 && (in_range(p, 18, 20) || in_range(p, 165, 166))) p = 164;
  const DB_BURIED_PORT_TYPE port = static_cast<DB_BURIED_PORT_TYPE>(p);

  ZEP_CHECK(reg_node->is_reg_or_latch(), "reg_node != 0");

  const bool lutram_or_mlab = type == 191 || type == 377;
  // Asked only of types 191 and 377. The zero for other types has no influence, as each later test
  // of impl also requires lutram_or_mlab.
  const int32_t impl = lutram_or_mlab ? atom->get_implementation_type() : 0;
  int32_t tclkh = 0, tclkl = 0, tmin = 0;
  // Atoms excluded here are not asked for the three clock figures, which stay zero and go through
  // the tests below as zeros.
  if (!(type == 235 || has_no_clock_figures(type) || (lutram_or_mlab && impl == 398))) {
    tclkh = atom->get_port_timing_value(port, ZEP_TV_TCLKH);
    tclkl = atom->get_port_timing_value(port, ZEP_TV_TCLKL);
    tmin = atom->get_port_timing_value(port, ZEP_TV_TMIN_PERIOD);
  }

  int32_t tco = 0, tsu = 0, th = 0;
  // Tco, Tsu and Th stay zero for every type but 191 and 377. Type 207 also drops the clock
  // figures just read when the port is 17 or 129.
  if (type == 207) {
    if (p == 17 || p == 129) tclkh = tclkl = tmin = 0;
  } else if (lutram_or_mlab && !(in_range(impl, 394, 398) || impl == 553)) {
    // Reached when the implementation type is outside 394 to 398 and is not 553. With 396 only the
    // clock figures are looked up, with 398 none at all, and with 400 all six.
    tco = atom->get_port_timing_value(port, ZEP_TV_TCO);
    tsu = atom->get_port_timing_value(port, ZEP_TV_TSU);
    th = atom->get_port_timing_value(port, ZEP_TV_TH);
    if (!(is_legal(tco) && is_legal(tsu) && is_legal(th))) report_invalid_flip_flop(port, tco, tsu, th, tclkh, tclkl);
  }

  if (!(is_legal(tclkl) && is_legal(tclkh))) report_invalid_flip_flop(port, tco, tsu, th, tclkh, tclkl);
  if (is_legal(tmin) && !ignore_tmin_period_ex()) reg_node->set_micro_delay(RBQ_TMIN_PERIOD, tmin);
  if (derate) {
    tsu = derated(tsu);
    th = derated(th);
  }
  reg_node->set_all_micro_delays(tco, tsu, th, tclkh, tclkl);
}

// ======== Node cell delays ========

RBQ_EDGE* zep_cell_delay_fanout_edge(RBQ_NETLIST* netlist, RBQ_NODE* node) {
  // Picks the edge that takes a node's cell delay in an update. No fanout, or no suitable edge
  // among several, gives null, and the setters below then change nothing.
  const RBQ_FANOUT_EDGE_GROUP& fanout = node->get_fanout_edges();
  if (fanout.empty()) return nullptr;
  // A lone fanout edge is taken whatever it leads to; the destination test applies only when there
  // are several.
  if (fanout.size() == 1) return netlist->get_edge_by_id(*fanout.begin());
  for (uint32_t id : fanout.ids()) {
    RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    if (!edge) continue;
    RBQ_NODE* dst = netlist->get_node_by_id(edge->get_dst_node_id());
    if (!dst) continue;
    GNR_ATOM_OTERM* oterm = dst->get_oterm();
    // The first edge into a node with an output term of a type other than 9 wins, so among several
    // candidates the order of ids() decides. Destinations without an output term are passed over.
    if (oterm && static_cast<int32_t>(oterm->get_any_usage_as()) != 9) return edge;
  }
  return nullptr;
}

void ZEP_RECURSIVE_VISITOR::set_cell_delay_on_fanout_edges(RBQ_NODE* node, DB_BURIED_PORT_TYPE buried_type,
                                                           DB_OUTPUT_PORT_TYPE output_type, GNR_ATOM_NODE* atom,
                                                           int32_t index) {
  ZEP_CHECK(node != nullptr && atom != nullptr, "node != 0 && gnr_node != 0");
  // A build records a new delay for the node through the netlist; an update creates none and
  // rewrites the delay of one existing edge in place.
  if (!update_rbq_only()) {
    RBQ_DELAY* delay = RBQ_DELAY::create_delay(m_segment, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
    delay->set_delay_with_unateness(buried_type, output_type, atom, index < 0 ? -1 : index);
    m_netlist->add_node_delay_for_sta(node, delay);
    return;
  }
  RBQ_EDGE* edge = zep_cell_delay_fanout_edge(m_netlist, node);
  if (!edge) return;
  RBQ_DELAY* delay = edge->get_delay();
  ZEP_CHECK(delay != nullptr, "delay");
  // The rewrite keeps the edge's cell unateness.
  int32_t unateness = delay->get_unateness(RBQ_CELL);
  delay->set_delay_with_unateness(buried_type, output_type, atom, index < 0 ? -1 : index);
  // Has to come after the rewrite, which may set an unateness of its own and would overwrite a
  // value restored earlier.
  delay->set_unateness(RBQ_CELL, unateness);
}

void ZEP_RECURSIVE_VISITOR::set_cell_delay_on_fanout_edges_locked(int32_t min_delay, int32_t max_delay,
                                                                  RBQ_NODE* node, int32_t, int32_t,
                                                                  GNR_ATOM_NODE* atom) {
  ZEP_CHECK(node != nullptr && atom != nullptr, "node != 0 && gnr_node != 0");
  if (!update_rbq_only()) {
    RBQ_DELAY* delay = RBQ_DELAY::create_delay(m_segment, 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
    // The order turns around here: this function takes the minimum first, the writer the maximum.
    zep_write_fixed_cell_delay(delay, max_delay, min_delay);
    m_netlist->add_node_delay_for_sta(node, delay);
    return;
  }
  RBQ_EDGE* edge = zep_cell_delay_fanout_edge(m_netlist, node);
  if (!edge) return;
  RBQ_DELAY* delay = edge->get_delay();
  ZEP_CHECK(delay != nullptr, "delay");
  zep_write_fixed_cell_delay(delay, max_delay, min_delay);
}

void ZEP_RECURSIVE_VISITOR::set_cell_delay_on_fanout_edges_fixed(int32_t delay, RBQ_NODE* node, int32_t ignored_a,
                                                                 int32_t ignored_b, GNR_ATOM_NODE* atom) {
  set_cell_delay_on_fanout_edges_locked(delay, delay, node, ignored_a, ignored_b, atom);
}

// Maximum first, the reverse of set_cell_delay_on_fanout_edges_locked. The default visitor passes
// its fixed delay and 0, so its edges range from 0 to that delay.
void ZEP_RECURSIVE_VISITOR::set_edge_delay_locked(RBQ_EDGE* edge, int32_t max_delay, int32_t min_delay) {
  ZEP_CHECK(edge != nullptr, "edge != 0");
  zep_write_fixed_cell_delay(edge->get_delay(), max_delay, min_delay);
}

// The buried port type of an atom's register, from the atom library's kind queries in a fixed
// order: the first that holds decides. What each query means is the atom library's; the
// stand-in answers them from the atom type's kinds (logic cell, pin, PLL, register).
DB_BURIED_PORT_TYPE ZEP_RECURSIVE_VISITOR::get_atom_class_code(GNR_ATOM_NODE* atom) {
  if (atom == nullptr) ZEP_INTERNAL_ERROR("atom != 0");
  // An atom that answers yes both here and to the register query gets 4, not 5, because the
  // register query comes last.
  if (atom->is_lcell()) return static_cast<DB_BURIED_PORT_TYPE>(4);
  if (atom->is_pin()) return static_cast<DB_BURIED_PORT_TYPE>(10);
  if (atom->is_pll()) return static_cast<DB_BURIED_PORT_TYPE>(16);
  if (atom->is_register()) return static_cast<DB_BURIED_PORT_TYPE>(5);
  // No return follows, so the function relies on the error not coming back.
  ZEP_INTERNAL_ERROR("Unsupported class");
}
