// The Prevan cell-delay writers: edges are made with a zero delay by the creators and written
// here from the Prevan timing models (four transition values of a logic cell, register or DSP
// arc) or from a physical-atom model (a rise and a fall value asked about the destination's
// output term).
#include <cstdint>
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_prevan/gnr_atom_prevan.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_bool_vector_sys.h"
#include "zep_check.h"
#include "zep_prevan_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"

namespace {

constexpr int32_t ZEP_ILLEGAL_DELAY = GNR_ILLEGAL_KVS_DELAY;

// The winner of one comparison: the larger (or smaller) value, unless that is the illegal
// value, in which case the other one.
int32_t pick(int32_t a, int32_t b, bool larger) {
  const int32_t winner = larger ? (a > b ? a : b) : (a < b ? a : b);
  if (winner != ZEP_ILLEGAL_DELAY) return winner;
  return winner == a ? b : a;
}

// The unateness translation of the writers: the shared table, with the independent arc's text
// printed on every write.
int32_t prevan_rbq_unateness(int32_t gnr_unateness) {
  if (gnr_unateness == GNR_INDEPENDENT_UNATE) {
    zep_debug("Trying to add a INDEPENDENT_UNATE delay (assuming UNK_UNATE)");
    return RBQ_UNK_UNATE;
  }
  return zep_gnr_to_rbq_unateness(gnr_unateness);
}

int32_t pick_of_four(const int32_t delays[4], bool larger) {
  const int32_t high = pick(delays[2], delays[3], larger);
  const int32_t low = pick(delays[0], delays[1], larger);
  return pick(low, high, larger);
}

// Steps 4 to 8 of the four-value writers: the unateness, then the values under the lock, as one
// row (the same values as eight single writes, in one pass).
void write_four_values(RBQ_DELAY* delay, int32_t rbq_unateness, const int32_t delays[4]) {
  RBQ_DELAY_LOCK lock(delay);
  RBQ_ARC_VALUES row;
  row.unateness = rbq_unateness;
  if (RBQ_DELAY::is_rf_unate_delay_used_as_basic_delay()) {
    const int32_t v = MDV_PREVAN_TIMING::get_instance()->use_min_delays() ? zep_min_of_four_delays(delays)
                                                                          : zep_max_of_four_delays(delays);
    for (int k = 0; k < 4; ++k) row.max[k] = row.min[k] = v;
  } else {
    for (int k = 0; k < 4; ++k) row.max[k] = row.min[k] = delays[k];
  }
  delay->set_arc_values(RBQ_CELL, row);
}

}  // namespace

int32_t zep_max_of_four_delays(const int32_t delays[4]) { return pick_of_four(delays, true); }

int32_t zep_min_of_four_delays(const int32_t delays[4]) { return pick_of_four(delays, false); }

void set_prevan_cell_delay(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE itype, DB_OUTPUT_PORT_TYPE otype,
                           const int32_t delays[4], bool use_compiler_unateness) {
  ZEP_CHECK(itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_OUTPUT_PORT_TYPE,
            "itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_OUTPUT_PORT_TYPE");
  MDV_PREVAN_TIMING* timing = MDV_PREVAN_TIMING::get_instance();
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(itype, 0);
  GNR_ATOM_OTERM* oterm = atom->get_output_term_by_type(otype, 0);
  int32_t unateness;
  if (iterm && oterm && !use_compiler_unateness) {
    unateness = timing->get_unateness(atom, iterm, oterm);
    if (unateness == MDV_UNATENESS_UNKNOWN) unateness = cut_get_unateness(atom, itype, otype);
  } else {
    unateness = cut_get_unateness(atom, itype, otype);
  }
  write_four_values(edge->get_delay(), prevan_rbq_unateness(unateness), delays);
}

void set_prevan_cell_delay_to_buried_port(GNR_ATOM_NODE* atom, RBQ_EDGE* edge, DB_INPUT_PORT_TYPE itype,
                                          DB_BURIED_PORT_TYPE btype, const int32_t delays[4]) {
  ZEP_CHECK(itype < DB_MAX_INPUT_PORT_TYPE && btype < DB_MAX_BURIED_PORT_TYPE,
            "itype < DB_MAX_INPUT_PORT_TYPE && otype < DB_MAX_BURIED_PORT_TYPE");
  write_four_values(edge->get_delay(), prevan_rbq_unateness(cut_get_unateness(atom, itype, btype)), delays);
}

namespace {

// Step 4 of the edge writers: the atom's configuration, one debug line each, for a model delay
// that is invalid; a RAM block adds its widths, depths and modes per port.
void print_invalid_delay_dump(GNR_ATOM_NODE* atom, int32_t from, int32_t to, int32_t rise, int32_t fall) {
  zep_debug("Error in set_prevan_edge_cell_delay() atom info follows:");
  if (static_cast<int32_t>(atom->get_atom_type()) == GNR_ATOM_PREVAN_EC::ATOM_TYPE) {
    GNR_ATOM_PREVAN_EC* ec_atom = atom->cast_to_atom_type_T<GNR_ATOM_PREVAN_EC>();
    ZEP_CHECK(ec_atom != NULL, "ec_atom != NULL");
    constexpr GNR_RAM_PORT_ENUM a = static_cast<GNR_RAM_PORT_ENUM>(0);
    constexpr GNR_RAM_PORT_ENUM b = static_cast<GNR_RAM_PORT_ENUM>(1);
    zep_debug("Address width (PortA:PortB): (%d:%d)", ec_atom->get_address_width(a), ec_atom->get_address_width(b));
    zep_debug("Logical data width (PortA:PortB): (%d:%d)", ec_atom->get_logical_width(a),
              ec_atom->get_logical_width(b));
    zep_debug("Logical data depth (PortA:PortB): (%d:%d)", ec_atom->get_logical_depth(a),
              ec_atom->get_logical_depth(b));
    zep_debug("Data width (PortA:PortB): (%d:%d)", ec_atom->get_data_width(a), ec_atom->get_data_width(b));
    zep_debug("Data width mode (PortA:PortB): (%d:%d)", ec_atom->get_data_width_mode(a),
              ec_atom->get_data_width_mode(b));
    zep_debug("Byte enable width (PortA:PortB): (%d:%d)", ec_atom->get_byte_enable_mask_width(a),
              ec_atom->get_byte_enable_mask_width(b));
    zep_debug("Physical port: %d", ec_atom->get_physical_port());
    std::string bits;
    zep_debug("Ram mode A: (%s)", NRV_BOOL_VECTOR::to_bit_string(ec_atom->get_ram_mode(a), bits).c_str());
    zep_debug("Ram mode B: (%s)", NRV_BOOL_VECTOR::to_bit_string(ec_atom->get_ram_mode(b), bits).c_str());
  }
  zep_debug("(Input type:Output type): (%d:%d)", static_cast<int>(from), static_cast<int>(to));
  zep_debug("Invalid delays (rise:fall): (%d,%d)", static_cast<int>(rise), static_cast<int>(fall));
}

// The four overloads: the model's rise and fall values for the destination's output term (plus
// `extra`), written with the compiler utility's unateness, or the dump and the atom's own delay.
template <class FROM, class TO>
void write_model_delay(MDV_PHYSICAL_ATOM_MODEL* model, RBQ_NODE* node, RBQ_DELAY* delay, FROM from, TO to,
                       int32_t extra) {
  GNR_ATOM_OTERM* oterm = node ? node->get_any_oterm(2) : nullptr;
  ZEP_CHECK(model != NULL, "mdv_phys_model != NULL");
  ZEP_CHECK(oterm != NULL, "oterm != NULL");
  ZEP_CHECK(delay != NULL, "delay != NULL");
  int32_t rise = model->get_delay(oterm, from, to, true);
  int32_t fall = model->get_delay(oterm, from, to, false);
  if (extra != 0) {
    // An illegal addend, or a sum out of range, leaves no valid value.
    auto add = [extra](int32_t v) -> int32_t {
      if (extra == ZEP_ILLEGAL_DELAY) return ZEP_ILLEGAL_DELAY;
      const int64_t sum = static_cast<int64_t>(v) + extra;
      return sum > INT32_MAX || sum < INT32_MIN ? ZEP_ILLEGAL_DELAY : static_cast<int32_t>(sum);
    };
    rise = add(rise);
    fall = add(fall);
  }
  GNR_ATOM_NODE* atom = model->get_atom();
  if (rise >= 0 && fall >= 0) {
    delay->set_unateness(RBQ_CELL, prevan_rbq_unateness(cut_get_unateness(atom, from, to)));
    delay->set_delay(RBQ_CELL, rise, rise, fall, fall);
    return;
  }
  print_invalid_delay_dump(atom, from, to, rise, fall);
  delay->set_delay_with_unateness(from, to, atom);
}

}  // namespace

void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to) {
  write_model_delay(mdv_phys_model, node, delay, from, to, 0);
}

void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to) {
  write_model_delay(mdv_phys_model, node, delay, from, to, 0);
}

void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to) {
  write_model_delay(mdv_phys_model, node, delay, from, to, 0);
}

void set_prevan_edge_cell_delay(MDV_PHYSICAL_ATOM_MODEL* mdv_phys_model, RBQ_NODE* node, RBQ_DELAY* delay,
                                DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to, int32_t extra) {
  write_model_delay(mdv_phys_model, node, delay, from, to, extra);
}
