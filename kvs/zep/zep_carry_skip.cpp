// Carry-skip post-processing of adder chains: chain collection from the atom netlist, half-LAB
// units from the die's placement data, labport nodes, the skip edges with the delay of the ripple
// path they bypass, and the removal of the direct edges between units. A chain that already has
// the structure is re-found and only its delays are rewritten.
#include "zep_carry_skip.h"

#include <cstdint>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_mgr/db_gnr_mgr.h"
#include "db_mzo/mzo_names.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_delay.h"
#include "kvs_rbq/rbq_netlist.h"
#include "cmp/cmp_facade.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

namespace {

constexpr DB_INPUT_PORT_TYPE CS_CARRY_IN = static_cast<DB_INPUT_PORT_TYPE>(2);
constexpr int32_t CS_FIRST_DATA_INPUT = 12;
constexpr int32_t CS_LAST_DATA_INPUT = 18;
constexpr DB_OUTPUT_PORT_TYPE CS_OUTPUT_8 = static_cast<DB_OUTPUT_PORT_TYPE>(8);
// The atom bit that every atom of a design with carry-skip modelling carries (the atom library's).
constexpr int CS_REQUIRED_ATOM_BIT = 46;
constexpr uint32_t CS_MAX_DEPTH = MAX_ADDERS_PER_HALF_LAB * 2 + 1;
constexpr uint32_t CS_CHAIN_RESERVE = 1024;
constexpr uint32_t CS_UNIT_RESERVE = 102;
// Timing-model selectors of the adder delay reads.
constexpr int32_t CS_SELECT_RISE = 61;
constexpr int32_t CS_SELECT_FALL = 60;
constexpr int32_t CS_SELECT_MINIMUM = 168;

bool is_chain_adder(GNR_ATOM_NODE* atom) {
  return atom->is_lcell() && CUT_LCELL_UTIL::atom_is_lcell_in_carry_chain(atom);
}

// Sums and differences of delays: an illegal operand, or a result outside 32 bits, is illegal.
int32_t cs_fit(int64_t v) { return v > INT32_MAX || v <= RBQ_ILLEGAL_DELAY ? RBQ_ILLEGAL_DELAY : static_cast<int32_t>(v); }
int32_t cs_add(int32_t a, int32_t b) {
  if (a == RBQ_ILLEGAL_DELAY || b == RBQ_ILLEGAL_DELAY) return RBQ_ILLEGAL_DELAY;
  return cs_fit(static_cast<int64_t>(a) + b);
}
int32_t cs_sub(int32_t a, int32_t b) {
  if (a == RBQ_ILLEGAL_DELAY || b == RBQ_ILLEGAL_DELAY) return RBQ_ILLEGAL_DELAY;
  return cs_fit(static_cast<int64_t>(a) - b);
}

// A name for the debug texts: the node's synthesized name, else its term's instance name.
const char* node_name(const RBQ_NODE* node) {
  if (!node) return "";
  const char* name = node->get_string_name();
  if (name && *name) return name;
  const MZO_INSTANCE_NAME* iname = nullptr;
  if (const GNR_ATOM_OTERM* oterm = node->get_oterm()) {
    iname = oterm->get_instance_name();
  } else if (const GNR_ATOM_ITERM* iterm = node->get_iterm()) {
    iname = iterm->get_my_node()->get_instance_name();
  }
  return iname ? iname->get_hierarchy_path() : "";
}

struct CS_PLACE {
  int32_t x_quad;
  int32_t y;
  int32_t z;
};

// The placement of an adder; a location index that the die has no location for is an internal
// error (the caller has tested the index for DEV_ILLEGAL_GLOBAL_ID).
CS_PLACE read_place(DEV_DIE_INFO* dev_die_info, uint32_t glb_id, int32_t third_dimension) {
  const DEV_LOCATION* dev_location = dev_die_info->get_location(glb_id);
  ZEP_CHECK(dev_location != NULL, "dev_location != NULL");
  return {dev_location->get_component(DEV_LOCATION_X_QUAD), dev_location->get_component(DEV_LOCATION_Y),
          dev_location->get_component(third_dimension)};
}

void close_unit(CARRY_SKIP_UNIT& unit, int32_t half, int32_t y) {
  unit.m_half_lab_pattern = half == 0 ? E_CHAIN_IS_IN_TOP_HALF : E_CHAIN_IS_IN_BOT_HALF;
  unit.m_y_pos = y;
}

// The first adder (lowest position) of a unit, or null.
GNR_ATOM_NODE* first_adder_of(const CARRY_SKIP_UNIT& unit) {
  for (GNR_ATOM_NODE* adder : unit.m_atom_nodes)
    if (adder) return adder;
  return nullptr;
}

// Where the walks through a unit stop: its carry-in term, for the first unit the chain's first
// carry-in (whatever drives that is outside the chain).
const GNR_ATOM_ITERM* stop_iterm_of(const CARRY_SKIP_UNIT_VECTOR& units, size_t k, const GNR_ATOM_ITERM* first_cin) {
  return k == 0 ? first_cin : units[k].m_cin_iterm;
}

// The edge enters the source's fanout and the destination's fanin.
void link_edge(RBQ_EDGE* edge, RBQ_NODE* src, RBQ_NODE* dst) {
  src->get_fanout_edges().add(edge);
  edge->set_src_node_id(src->get_id());
  if (dst->is_reg()) {
    dst->add_fanin_for_reg(edge, CS_CARRY_IN);
  } else {
    dst->get_fanin_edges().add(edge);
  }
  edge->set_dst_node_id(dst->get_id());
}

CARRY_SKIP_DELAYS zero_delays() {
  CARRY_SKIP_DELAYS d{};
  return d;
}

// The eight values of an existing edge, read from its cell element.
CARRY_SKIP_DELAYS read_edge_delays(const RBQ_EDGE* edge) {
  // Each corner's row read once (RR RF FR FF), not each value through its own row read.
  const RBQ_DELAY* delay = edge->get_delay();
  int32_t max[4], min[4];
  delay->values(RBQ_CELL, RBQ_MAX, max);
  delay->values(RBQ_CELL, RBQ_MIN, min);
  CARRY_SKIP_DELAYS d;
  const int kinds[4] = {RBQ_RR - RBQ_RR, RBQ_RF - RBQ_RR, RBQ_FF - RBQ_RR, RBQ_FR - RBQ_RR};
  for (int k = 0; k < 4; ++k) {
    d.v[CS_MAX_RR + k] = max[kinds[k]];
    d.v[CS_MIN_RR + k] = min[kinds[k]];
  }
  return d;
}

// The edge from src to dst of a carry-skip step: a new one in a new build; in an update the one
// there is, and in a completing run a new one where there is none. `made` says whether it is new
// (the caller links it once its delays are written).
RBQ_EDGE* find_or_make_edge(RBQ_NETLIST* netlist, RBQ_NODE* src, RBQ_NODE* dst, CARRY_SKIP_RUN run, bool* made) {
  RBQ_EDGE* edge = nullptr;
  if (run == CARRY_SKIP_UPDATE) {
    edge = zep_carry_skip_find_edge(netlist, src, dst);
  } else if (run == CARRY_SKIP_COMPLETE) {
    edge = zep_carry_skip_find_edge_if_any(netlist, src, dst);
  }
  *made = edge == nullptr;
  if (!edge) {
    edge = netlist->create_edge(CS_CARRY_IN, nullptr, false, 0);
    ZEP_CHECK(edge != NULL, "edge != NULL");
  }
  return edge;
}

// The start values of a walk into a labport node: the rise value for RR and the kind paired with
// it, the fall value for FF and the other kind; `pair_with_rr_is_fr` pairs FR (else RF) with RR.
// Walks out of a top half pair FR with RR, walks out of a bottom half and the second walk of a
// two-unit LAB pair RF with RR.
CARRY_SKIP_DELAYS start_values(const CARRY_SKIP_ADDER_DELAYS& d, bool pair_with_rr_is_fr) {
  CARRY_SKIP_DELAYS s;
  s.v[CS_MAX_RR] = d.max_rr;
  s.v[CS_MAX_FF] = d.max_ff;
  s.v[CS_MIN_RR] = d.min_rr;
  s.v[CS_MIN_FF] = d.min_ff;
  s.v[CS_MAX_FR] = pair_with_rr_is_fr ? d.max_rr : d.max_ff;
  s.v[CS_MAX_RF] = pair_with_rr_is_fr ? d.max_ff : d.max_rr;
  s.v[CS_MIN_FR] = pair_with_rr_is_fr ? d.min_rr : d.min_ff;
  s.v[CS_MIN_RF] = pair_with_rr_is_fr ? d.min_ff : d.min_rr;
  return s;
}

}  // namespace

CARRY_SKIP_UNIT zep_carry_skip_cleared_unit() {
  CARRY_SKIP_UNIT unit{};
  unit.m_half_lab_pattern = E_CHAIN_IS_IN_TOP_HALF;
  return unit;
}

// ---------------------------------------------------------------------------------------------
// The pass

void ZEP_RECURSIVE_VISITOR::do_carry_skip_post_processing() {
  if (!m_do_carry_skip_post_processing) return;
  // The family test comes before every other: the builds of all other families pass untouched.
  DEV_DEVICE* dev_device = KWOL_UTILITY::get_current_device();
  const DEV_BASIC_INFO* family_info = dev_device ? dev_device->get_basic_info() : nullptr;
  const int32_t family = family_info ? family_info->get_family_enum() : DEV_FAMILY_INVALID;
  if (family != 8 && family != 48 && family != 17) return;

  ZEP_CHECK(m_facade != NULL, "m_facade != NULL");
  GNR_CMP_ENTRY* cmp_entry = m_facade->get_db_cmp_entry();
  GNR_DB_ENTRIES* db_entries = cmp_entry ? cmp_entry->get_db_entries() : nullptr;
  ZEP_CHECK(db_entries != NULL && db_entries->get_chip_db_entry() != NULL,
            "db_entries != NULL && db_entries->get_chip_db_entry() != NULL");
  GNR_CHIP_DB_ENTRY* chip_entry = db_entries->get_chip_db_entry();
  GNR_ATOM_NETLIST* atom_netlist = chip_entry->get_atom_netlist();

  ZEP_CHECK(dev_device != 0, "dev_device != 0");
  DEV_DIE_INFO* dev_die_info = dev_device->get_die_info();
  ZEP_CHECK(dev_die_info != 0, "dev_die_info != 0");
  if (!dev_die_info->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE)) dev_die_info->load_data(DEV_DIE_INFO_TYPE_PLACE);
  ZEP_CHECK(dev_die_info->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE),
            "dev_die_info->is_data_loaded(DEV_DIE_INFO_TYPE_PLACE)");

  ZEP_CHECK(atom_netlist != NULL, "atom_netlist != NULL");
  if (chip_entry->get_re_netlist() == nullptr) return;

  CARRY_SKIP_ATOM_VECTOR chain_ends;
  if (!zep_carry_skip_collect_carry_chains(chain_ends, atom_netlist, dev_die_info) || chain_ends.empty()) return;

  CARRY_SKIP_ATOM_VECTOR chain;
  chain.reserve(CS_CHAIN_RESERVE);
  CARRY_SKIP_UNIT_VECTOR units;
  units.reserve(CS_UNIT_RESERVE);
  CARRY_SKIP_SCRATCH scratch;
  for (GNR_ATOM_NODE* chain_end : chain_ends) {
    zep_carry_skip_collect_chain(chain, chain_end);
    zep_carry_skip_split_into_half_lab_units(units, chain, dev_die_info);
    ZEP_CHECK(units.size() >= 1, "cs_units.size() >= 1");
    if (units.size() == 1) continue;
    GNR_ATOM_ITERM* first_cin = chain.back()->get_input_term_by_type(CS_CARRY_IN, 0);

    const bool update = zep_carry_skip_link_units(units, m_netlist);
    // A build or rebuild that finds the structure completes what the rebuild of its atoms took
    // away; the update-only modes only re-find and rewrite.
    const CARRY_SKIP_RUN run = !update ? CARRY_SKIP_NEW_BUILD : update_rbq_only() ? CARRY_SKIP_UPDATE : CARRY_SKIP_COMPLETE;
    if (!update) {
      zep_carry_skip_create_labport_nodes(this, units);
    } else {
      zep_carry_skip_find_cin_nodes(units, m_netlist, scratch);
      zep_carry_skip_find_labport_nodes(this, units, m_netlist, run);
    }
    zep_carry_skip_add_lab_to_lab_edges(units, m_netlist, run);
    if (run != CARRY_SKIP_UPDATE) zep_carry_skip_remove_cout_edges(this, units, run);
    zep_carry_skip_add_skip_edges_to_labport(units, m_netlist, run, first_cin);
    if (run != CARRY_SKIP_UPDATE) zep_carry_skip_add_labport_to_cin_edges(units, m_netlist, run);
    zep_carry_skip_add_in_lab_skip_edges(units, m_netlist, run, first_cin);
  }
}

// ---------------------------------------------------------------------------------------------
// Chains and units

int32_t zep_carry_skip_get_third_dimension() {
  DEV_DEVICE* dev_device = KWOL_UTILITY::get_current_device();
  ZEP_CHECK(dev_device != 0, "dev_device != 0");
  const DEV_BASIC_INFO* basic_info = dev_device->get_basic_info();
  ZEP_CHECK(basic_info != 0, "basic_info != 0");
  ZEP_CHECK(basic_info->is_valid_int_enum(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM),
            "basic_info->is_valid_int_enum(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM)");
  const int32_t result = basic_info->get_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION_ENUM);
  ZEP_CHECK(result == DEV_LOCATION_SUB_LOC || result == DEV_LOCATION_Z,
            "result == DEV_LOCATION_SUB_LOC || result == DEV_LOCATION_Z");
  ZEP_CHECK(basic_info->get_location_by_enum(result) != 0, "basic_info->get_location_by_enum( result ) != 0");
  return result;
}

bool zep_carry_skip_collect_carry_chains(CARRY_SKIP_ATOM_VECTOR& chain_ends, GNR_ATOM_NETLIST* atom_netlist,
                                         DEV_DIE_INFO* dev_die_info) {
  ZEP_CHECK(dev_die_info != NULL, "dev_die_info != NULL");
  ZEP_CHECK(atom_netlist != NULL, "atom_netlist != NULL");
  const int32_t third_dimension = zep_carry_skip_get_third_dimension();
  int32_t prev_z = -1;
  bool some_z_not_zero = false;
  for (auto it = atom_netlist->begin_node_list(); it != atom_netlist->end_node_list(); ++it) {
    GNR_ATOM_NODE* atom = *it;
    if (!atom) continue;
    if (!atom->test_bit(CS_REQUIRED_ATOM_BIT)) return false;
    if (!is_chain_adder(atom)) continue;
    const uint32_t glb_id = atom->get_location_index();
    if (glb_id == DEV_ILLEGAL_GLOBAL_ID) return false;
    const int32_t z = read_place(dev_die_info, glb_id, third_dimension).z;
    if (z == prev_z) return false;
    if (z != 0) some_z_not_zero = true;
    prev_z = z;
    if (!gnr_is_connected(atom->get_output_term_by_type(DB_CARRY_OUT, 0))) chain_ends.push_back(atom);
    if (!atom->get_routing_element()) return false;
  }
  return some_z_not_zero;
}

// The chain ends where a carry-in has no driver or is driven by anything but a carry-chain adder.
// A carry-out feeds one carry-in only, so the walk back cannot come round to an adder twice.
void zep_carry_skip_collect_chain(CARRY_SKIP_ATOM_VECTOR& chain, GNR_ATOM_NODE* last_adder) {
  chain.clear();
  GNR_ATOM_NODE* adder = last_adder;
  while (adder) {
    chain.push_back(adder);
    GNR_ATOM_ITERM* cin = adder->get_input_term_by_type(CS_CARRY_IN, 0);
    if (!cin || !zep_is_connected(cin)) break;
    GNR_ATOM_OTERM* cout = cin->get_source();
    if (!cout) break;
    GNR_ATOM_NODE* source_adder = cout->get_my_node();
    if (!source_adder || !is_chain_adder(source_adder)) break;
    ZEP_CHECK(cout->get_first_fanout() == cin, "cout->get_first_fanout() == cin");
    ZEP_CHECK(cout->get_last_fanout() == cin, "cout->get_last_fanout() == cin");
    adder = source_adder;
  }
}

void zep_carry_skip_split_into_half_lab_units(CARRY_SKIP_UNIT_VECTOR& units, const CARRY_SKIP_ATOM_VECTOR& chain,
                                              DEV_DIE_INFO* dev_die_info) {
  units.clear();
  units.push_back(zep_carry_skip_cleared_unit());
  const int32_t third_dimension = zep_carry_skip_get_third_dimension();
  int32_t x_quad = 0;
  int32_t cur_y = 0;
  int32_t cur_half = 0;
  bool first = true;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GNR_ATOM_NODE* adder = *it;
    const uint32_t glb_id = adder->get_location_index();
    ZEP_CHECK(glb_id != DEV_ILLEGAL_GLOBAL_ID, "glb_id != DEV_ILLEGAL_GLOBAL_ID");
    const CS_PLACE place = read_place(dev_die_info, glb_id, third_dimension);
    const int32_t half = place.z / 30;
    const int32_t sub = place.z / 3 - 10 * half;
    if (first) {
      x_quad = place.x_quad;
      cur_y = place.y;
      cur_half = half;
      first = false;
    } else {
      const int32_t cur_x_quad = place.x_quad;
      ZEP_CHECK(cur_x_quad == x_quad, "cur_x_quad == x_quad");
      if (place.y != cur_y || half != cur_half) {
        close_unit(units.back(), cur_half, cur_y);
        units.push_back(zep_carry_skip_cleared_unit());
        cur_y = place.y;
        cur_half = half;
      }
    }
    ZEP_CHECK(sub >= 0 && sub < static_cast<int32_t>(MAX_ADDERS_PER_HALF_LAB),
              "sub >= 0 && sub < MAX_ADDERS_PER_HALF_LAB");
    CARRY_SKIP_UNIT& unit = units.back();
    unit.m_atom_nodes[sub] = adder;
    ++unit.m_num_adders;
  }
  close_unit(units.back(), cur_half, cur_y);
}

bool zep_carry_skip_link_units(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist) {
  for (CARRY_SKIP_UNIT& unit : units) {
    unit.m_cin_node = nullptr;
    unit.m_cout_to_cin_edge = nullptr;
  }
  bool update = false;
  for (size_t i = 1; i < units.size(); ++i) {
    CARRY_SKIP_UNIT& prev_unit = units[i - 1];
    CARRY_SKIP_UNIT& unit = units[i];
    GNR_ATOM_NODE* first_adder = unit.m_atom_nodes[0];
    ZEP_CHECK(first_adder != NULL, "first_adder != NULL");
    GNR_ATOM_ITERM* cin = first_adder->get_input_term_by_type(CS_CARRY_IN, 0);
    ZEP_CHECK(cin != NULL && cin->is_connected(), "cin != NULL && ::gnr_is_connected( cin )");
    GNR_ATOM_OTERM* cout = cin->get_source();
    ZEP_CHECK(cout != NULL, "cout != NULL");
    GNR_ATOM_NODE* source_adder = cout->get_my_node();
    ZEP_CHECK(source_adder != NULL, "source_adder != NULL");
    ZEP_CHECK(source_adder == prev_unit.m_atom_nodes[MAX_ADDERS_PER_HALF_LAB - 1],
              "source_adder == prev_unit.m_atom_nodes[MAX_ADDERS_PER_HALF_LAB-1]");
    unit.m_cin_iterm = cin;
    prev_unit.m_cs_cout_oterm = cout;
    prev_unit.m_cs_cout_node = netlist->get_rbq_node_from_oterm(cout);
    ZEP_CHECK(prev_unit.m_cs_cout_node, "prev_unit.m_cs_cout_node");
    for (uint32_t id : prev_unit.m_cs_cout_node->get_fanout_edges()) {
      RBQ_EDGE* edge = netlist->get_edge_by_id(id);
      RBQ_NODE* dst = edge ? edge->get_dst_node() : nullptr;
      if (dst && dst->get_iterm() == cin) {
        unit.m_cout_to_cin_edge = edge;
        unit.m_cin_node = dst;
      }
    }
    if (!unit.m_cout_to_cin_edge) update = true;
  }
  return update;
}

// ---------------------------------------------------------------------------------------------
// Labport nodes and the edges around them

void zep_carry_skip_create_labport_nodes(ZEP_RECURSIVE_VISITOR* visitor, CARRY_SKIP_UNIT_VECTOR& units) {
  for (CARRY_SKIP_UNIT& unit : units) unit.m_lab_cin_node = nullptr;
  for (size_t i = 1; i < units.size(); ++i) {
    if (units[i].m_y_pos == units[i - 1].m_y_pos) continue;
    GNR_ATOM_NODE* adder = units[i - 1].m_atom_nodes[MAX_ADDERS_PER_HALF_LAB - 1];
    units[i].m_lab_cin_node = visitor->create_io_port_nodes(adder, adder->get_instance_name(), "labport", true, false);
  }
}

void zep_carry_skip_add_lab_to_lab_edges(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, CARRY_SKIP_RUN run) {
  for (size_t i = 1; i < units.size(); ++i) {
    RBQ_NODE* lab_cin_node = units[i].m_lab_cin_node;
    if (!lab_cin_node) continue;
    RBQ_NODE* src = units[i - 1].m_lab_cin_node;
    if (!src && i >= 2) src = units[i - 2].m_lab_cin_node;
    if (!src) continue;
    bool made = false;
    RBQ_EDGE* edge = find_or_make_edge(netlist, src, lab_cin_node, run, &made);
    GNR_ATOM_NODE* adder_found = first_adder_of(units[i - 1]);
    ZEP_CHECK(adder_found != NULL, "adder_found != NULL");
    const CARRY_SKIP_ADDER_DELAYS le = zep_carry_skip_get_adder_delays(adder_found, CS_PORT_LAB_FROM, CS_PORT_ENTRY_TO);
    const CARRY_SKIP_ADDER_DELAYS lp = zep_carry_skip_get_adder_delays(adder_found, CS_PORT_LAB_FROM, CS_PORT_LAB_PASS_TO);
    CARRY_SKIP_DELAYS d;
    d.v[CS_MAX_RR] = d.v[CS_MAX_FR] = cs_sub(lp.max_rr, le.max_rr);
    d.v[CS_MAX_FF] = d.v[CS_MAX_RF] = cs_sub(lp.max_ff, le.max_ff);
    d.v[CS_MIN_RR] = d.v[CS_MIN_FR] = cs_sub(lp.min_rr, le.min_rr);
    d.v[CS_MIN_FF] = d.v[CS_MIN_RF] = cs_sub(lp.min_ff, le.min_ff);
    zep_carry_skip_set_edge_delays(edge, d, true);
    if (made) link_edge(edge, src, lab_cin_node);
  }
}

void zep_carry_skip_remove_cout_edges(ZEP_RECURSIVE_VISITOR* visitor, CARRY_SKIP_UNIT_VECTOR& units,
                                      CARRY_SKIP_RUN run) {
  RBQ_NETLIST* netlist = visitor->get_netlist();
  for (size_t i = 1; i < units.size(); ++i) {
    RBQ_EDGE* edge = units[i].m_cout_to_cin_edge;
    if (!edge) {
      // A completing run finds most pairs without their edge: only a rebuilt carry-in has one.
      if (run == CARRY_SKIP_NEW_BUILD)
        zep_debug("Could not find COUT edge for \"%s\"", node_name(units[i - 1].m_cs_cout_node));
      continue;
    }
    units[i - 1].m_cs_cout_node->get_fanout_edges().remove(edge);
    units[i].m_cin_node->get_fanin_edges().remove(edge);
    netlist->delete_edge(edge);
    visitor->add_removed_edges(1);
    units[i].m_cout_to_cin_edge = nullptr;
  }
}

void zep_carry_skip_add_skip_edges_to_labport(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist,
                                              CARRY_SKIP_RUN run, GNR_ATOM_ITERM* first_cin) {
  for (size_t i = 1; i < units.size(); ++i) {
    RBQ_NODE* lab_cin_node = units[i].m_lab_cin_node;
    if (!lab_cin_node) continue;
    GNR_ATOM_NODE* adder_found = first_adder_of(units[i]);
    ZEP_CHECK(adder_found != NULL, "adder_found != NULL");
    const CARRY_SKIP_ADDER_DELAYS he =
        zep_carry_skip_get_adder_delays(adder_found, CS_PORT_HALF_ENTRY_FROM, CS_PORT_ENTRY_TO);
    const CARRY_SKIP_ADDER_DELAYS le = zep_carry_skip_get_adder_delays(adder_found, CS_PORT_LAB_FROM, CS_PORT_ENTRY_TO);
    const CARRY_SKIP_UNIT& prev_unit = units[i - 1];
    const GNR_ATOM_ITERM* prev_stop = stop_iterm_of(units, i - 1, first_cin);
    if (prev_unit.m_half_lab_pattern == E_CHAIN_IS_IN_TOP_HALF) {
      zep_carry_skip_propagate_chain_delays(netlist, prev_unit.m_cs_cout_node, lab_cin_node, start_values(he, true),
                                            prev_stop, 0, run);
    } else if (prev_unit.m_half_lab_pattern == E_CHAIN_IS_IN_BOT_HALF) {
      zep_carry_skip_propagate_chain_delays(netlist, prev_unit.m_cs_cout_node, lab_cin_node, start_values(le, false),
                                            prev_stop, 0, run);
    } else {
      ZEP_INTERNAL_ERROR("prev_unit.m_half_lab_pattern == E_CHAIN_IS_IN_BOT_HALF");
    }
    if (i >= 2 && units[i - 2].m_y_pos == prev_unit.m_y_pos) {
      const CARRY_SKIP_UNIT& prev2_unit = units[i - 2];
      ZEP_CHECK(prev_unit.m_half_lab_pattern == E_CHAIN_IS_IN_BOT_HALF,
                "prev_unit.m_half_lab_pattern == E_CHAIN_IS_IN_BOT_HALF");
      ZEP_CHECK(prev2_unit.m_half_lab_pattern == E_CHAIN_IS_IN_TOP_HALF,
                "prev2_unit.m_half_lab_pattern == E_CHAIN_IS_IN_TOP_HALF");
      zep_carry_skip_propagate_chain_delays(netlist, prev2_unit.m_cs_cout_node, lab_cin_node, start_values(he, false),
                                            stop_iterm_of(units, i - 2, first_cin), 0, run);
    }
  }
}

namespace {

// The zero edge from a labport node into a carry-in node (made when there is none).
void labport_to_cin_edge(RBQ_NETLIST* netlist, RBQ_NODE* lab_cin_node, RBQ_NODE* cin_node, CARRY_SKIP_RUN run) {
  if (!cin_node) {
    zep_debug("Could not find CIN node for \"%s\"", node_name(lab_cin_node));
    return;
  }
  if (run == CARRY_SKIP_COMPLETE && zep_carry_skip_find_edge_if_any(netlist, lab_cin_node, cin_node)) return;
  RBQ_EDGE* edge = netlist->create_edge(CS_CARRY_IN, nullptr, false, 0);
  ZEP_CHECK(edge != NULL, "edge != NULL");
  {
    RBQ_DELAY* delay = edge->get_delay();
    RBQ_DELAY_LOCK lock(delay);
    delay->set_unateness(RBQ_CELL, RBQ_POS_UNATE);
    for (int32_t maxmin : {RBQ_MAX, RBQ_MIN}) {
      delay->set_delay(RBQ_IC, 0, maxmin, RBQ_RR);
      delay->set_delay(RBQ_IC, 0, maxmin, RBQ_FF);
    }
  }
  link_edge(edge, lab_cin_node, cin_node);
}

}  // namespace

void zep_carry_skip_add_labport_to_cin_edges(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist,
                                             CARRY_SKIP_RUN run) {
  for (size_t i = 0; i < units.size(); ++i) {
    RBQ_NODE* lab_cin_node = units[i].m_lab_cin_node;
    if (!lab_cin_node) continue;
    labport_to_cin_edge(netlist, lab_cin_node, units[i].m_cin_node, run);
    if (i + 1 < units.size() && units[i + 1].m_y_pos == units[i].m_y_pos)
      labport_to_cin_edge(netlist, lab_cin_node, units[i + 1].m_cin_node, run);
  }
}

void zep_carry_skip_add_in_lab_skip_edges(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, CARRY_SKIP_RUN run,
                                          GNR_ATOM_ITERM* first_cin) {
  for (size_t i = 0; i + 1 < units.size(); ++i) {
    if (units[i].m_y_pos != units[i + 1].m_y_pos) continue;
    zep_carry_skip_propagate_chain_delays(netlist, units[i].m_cs_cout_node, units[i + 1].m_cin_node, zero_delays(),
                                          stop_iterm_of(units, i, first_cin), 0, run);
  }
}

// ---------------------------------------------------------------------------------------------
// The delay walk: depth first from the carry-out back through the ripple path of one unit; at each
// data input the accumulated values become (or rewrite) an edge to the end node. The depth is
// bounded by the ten adders of a unit, two levels each, and the data-input level.

void zep_carry_skip_propagate_chain_delays(RBQ_NETLIST* netlist, RBQ_NODE* cur_node, RBQ_NODE* end_node,
                                           const CARRY_SKIP_DELAYS& accumulated, const GNR_ATOM_ITERM* stop_iterm,
                                           uint32_t recursion_depth, CARRY_SKIP_RUN run) {
  ZEP_CHECK(cur_node != NULL, "cur_node != NULL");
  ZEP_CHECK(recursion_depth <= CS_MAX_DEPTH, "recursion_depth <= MAX_ADDERS_PER_HALF_LAB * 2 + 1");
  if (!end_node) {
    zep_debug("Could not find CIN node for \"%s\"", node_name(cur_node));
    return;
  }
  const GNR_ATOM_ITERM* iterm = cur_node->get_iterm();
  bool at_carry_in = false;
  if (iterm) {
    const int32_t usage = iterm->get_any_usage_as();
    if (usage == CS_CARRY_IN) {
      if (iterm == stop_iterm) return;
      at_carry_in = true;
    } else if (usage >= CS_FIRST_DATA_INPUT && usage <= CS_LAST_DATA_INPUT) {
      bool made = false;
      RBQ_EDGE* edge = find_or_make_edge(netlist, cur_node, end_node, run, &made);
      zep_carry_skip_set_edge_delays(edge, accumulated, made);
      if (made) link_edge(edge, cur_node, end_node);
      return;
    } else {
      return;
    }
  }
  for (uint32_t id : cur_node->get_fanin_edges()) {
    const RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    if (!edge) continue;
    CARRY_SKIP_DELAYS d = read_edge_delays(edge);
    if (at_carry_in && d.v[CS_MAX_RR] != 0) {
      ZEP_CHECK(d.v[CS_MAX_RF] != 0, "max_rf_edge_delay != 0");
      ZEP_CHECK(d.v[CS_MAX_FF] != 0, "max_ff_edge_delay != 0");
      ZEP_CHECK(d.v[CS_MAX_FR] != 0, "max_fr_edge_delay != 0");
      ZEP_CHECK(d.v[CS_MIN_RR] != 0, "min_rr_edge_delay != 0");
      ZEP_CHECK(d.v[CS_MIN_RF] != 0, "min_rf_edge_delay != 0");
      ZEP_CHECK(d.v[CS_MIN_FF] != 0, "min_ff_edge_delay != 0");
      ZEP_CHECK(d.v[CS_MIN_FR] != 0, "min_fr_edge_delay != 0");
      const RBQ_NODE* src = edge->get_src_node();
      const GNR_ATOM_OTERM* output = src ? src->get_oterm() : nullptr;
      ZEP_CHECK(output != NULL, "output != NULL");
      const DB_OUTPUT_PORT_TYPE otype = output->get_any_usage_as();
      ZEP_CHECK(otype == DB_CARRY_OUT, "otype == DB_CARRY_OUT");
      GNR_ATOM_NODE* adder = output->get_my_node();
      const CARRY_SKIP_ADDER_DELAYS rp = zep_carry_skip_get_adder_delays(adder, CS_PORT_RIPPLE_FROM, CS_PORT_CARRY_TO);
      const CARRY_SKIP_ADDER_DELAYS sk = zep_carry_skip_get_adder_delays(adder, CS_PORT_SKIP_FROM, CS_PORT_CARRY_TO);
      const int32_t rise = cs_sub(sk.max_rr, rp.max_rr);
      const int32_t fall = cs_sub(sk.max_ff, rp.max_ff);
      d.v[CS_MAX_RR] = cs_add(d.v[CS_MAX_RR], rise);
      d.v[CS_MAX_FR] = cs_add(d.v[CS_MAX_FR], rise);
      d.v[CS_MAX_FF] = cs_add(d.v[CS_MAX_FF], fall);
      d.v[CS_MAX_RF] = cs_add(d.v[CS_MAX_RF], fall);
    }
    CARRY_SKIP_DELAYS next;
    for (uint32_t k = 0; k < CS_VALUE_COUNT; ++k) next.v[k] = cs_add(accumulated.v[k], d.v[k]);
    zep_carry_skip_propagate_chain_delays(netlist, edge->get_src_node(), end_node, next, stop_iterm,
                                          recursion_depth + 1, run);
  }
}

CARRY_SKIP_ADDER_DELAYS zep_carry_skip_get_adder_delays(GNR_ATOM_NODE* gnr_node, int32_t from_port, int32_t to_port) {
  ZEP_CHECK(gnr_node != NULL, "gnr_node != NULL");
  const bool known = (from_port == CS_PORT_RIPPLE_FROM && to_port == CS_PORT_CARRY_TO) ||
                     (from_port == CS_PORT_SKIP_FROM && to_port == CS_PORT_CARRY_TO) ||
                     (from_port == CS_PORT_HALF_ENTRY_FROM && to_port == CS_PORT_ENTRY_TO) ||
                     (from_port == CS_PORT_LAB_FROM && to_port == CS_PORT_ENTRY_TO) ||
                     (from_port == CS_PORT_LAB_FROM && to_port == CS_PORT_LAB_PASS_TO);
  if (!known) ZEP_INTERNAL_ERROR("unhandled delay case");
  GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
  ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
  const GUMB_TIMING_MODEL* timing_model = gumb_manager->get_timing_model(gnr_node->get_id());
  ZEP_CHECK(timing_model != NULL, "timing_model != NULL");
  CARRY_SKIP_ADDER_DELAYS d;
  d.max_rr = timing_model->get_delay(from_port, to_port, CS_SELECT_RISE);
  d.max_ff = timing_model->get_delay(from_port, to_port, CS_SELECT_FALL);
  d.min_rr = timing_model->get_delay(from_port, to_port, CS_SELECT_MINIMUM, CS_SELECT_RISE);
  d.min_ff = timing_model->get_delay(from_port, to_port, CS_SELECT_MINIMUM, CS_SELECT_FALL);
  ZEP_CHECK(d.max_rr != LQR_ILLEGAL_DELAY, "max_rr_delay != LQR_ILLEGAL_DELAY");
  ZEP_CHECK(d.max_ff != LQR_ILLEGAL_DELAY, "max_ff_delay != LQR_ILLEGAL_DELAY");
  ZEP_CHECK(d.min_rr != LQR_ILLEGAL_DELAY, "min_rr_delay != LQR_ILLEGAL_DELAY");
  ZEP_CHECK(d.min_ff != LQR_ILLEGAL_DELAY, "min_ff_delay != LQR_ILLEGAL_DELAY");
  return d;
}

// ---------------------------------------------------------------------------------------------
// Re-finding the structure in an update

void zep_carry_skip_index_units(const CARRY_SKIP_UNIT_VECTOR& units, CARRY_SKIP_SCRATCH& scratch) {
  scratch.unit_of_atom.clear();
  for (size_t i = 0; i < units.size(); ++i)
    for (GNR_ATOM_NODE* adder : units[i].m_atom_nodes)
      if (adder) scratch.unit_of_atom.insert(adder->get_id(), static_cast<unsigned int>(i));
}

bool zep_carry_skip_units_contain_atom(const CARRY_SKIP_SCRATCH& scratch, const GNR_ATOM_NODE* atom) {
  return atom && scratch.unit_of_atom.contains(atom->get_id());
}

void zep_carry_skip_find_cin_nodes(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, CARRY_SKIP_SCRATCH& scratch) {
  zep_carry_skip_index_units(units, scratch);
  for (uint32_t id : scratch.visited_ids) scratch.visited[id] = 0;
  scratch.visited_ids.clear();
  if (scratch.visited.size() < netlist->node_table_size()) scratch.visited.resize(netlist->node_table_size(), 0);
  for (size_t i = 0; i < units.size(); ++i) {
    for (GNR_ATOM_NODE* adder : units[i].m_atom_nodes) {
      if (!adder) continue;
      for (DB_OUTPUT_PORT_TYPE type : {DB_CARRY_OUT, CS_OUTPUT_8}) {
        GNR_ATOM_OTERM* oterm = adder->get_output_term_by_type(type, 0);
        if (oterm && gnr_is_connected(oterm))
          zep_carry_skip_find_cin_nodes_from(units, netlist, netlist->get_rbq_node_from_oterm(oterm), scratch);
      }
    }
  }
}

// Depth first over an explicit stack (a chain of any length keeps the stack flat): fanin sources
// before fanout destinations, as a recursion would visit them.
void zep_carry_skip_find_cin_nodes_from(CARRY_SKIP_UNIT_VECTOR& units, RBQ_NETLIST* netlist, RBQ_NODE* node,
                                        CARRY_SKIP_SCRATCH& scratch) {
  ZEP_CHECK(node != NULL, "node != NULL");
  CARRY_SKIP_NODE_VECTOR& stack = scratch.stack;
  stack.clear();
  stack.push_back(node);
  while (!stack.empty()) {
    RBQ_NODE* cur = stack.back();
    stack.pop_back();
    const uint32_t id = cur->get_id();
    if (scratch.visited[id]) continue;
    scratch.visited[id] = 1;
    scratch.visited_ids.push_back(id);
    GNR_ATOM_ITERM* iterm = cur->get_iterm();
    if (iterm && !zep_carry_skip_units_contain_atom(scratch, iterm->get_my_node())) continue;
    const GNR_ATOM_OTERM* oterm = cur->get_oterm();
    if (oterm && !zep_carry_skip_units_contain_atom(scratch, oterm->get_my_node())) continue;
    if (iterm && iterm->is_connected() && iterm->get_any_usage_as() == CS_CARRY_IN) {
      auto it = scratch.unit_of_atom.find(iterm->get_my_node()->get_id());
      CARRY_SKIP_UNIT& unit = units[it.value()];
      if (unit.m_cin_iterm == iterm) unit.m_cin_node = cur;
    }
    // Edges without a node at the far end lead nowhere.
    const RBQ_FANOUT_EDGE_GROUP& fanout = cur->get_fanout_edges();
    for (const uint32_t* e = fanout.end(); e != fanout.begin();) {
      const RBQ_EDGE* edge = netlist->get_edge_by_id(*--e);
      if (RBQ_NODE* dst = edge ? edge->get_dst_node() : nullptr) stack.push_back(dst);
    }
    const RBQ_FANIN_EDGE_GROUP& fanin = cur->get_fanin_edges();
    for (const uint32_t* e = fanin.end(); e != fanin.begin();) {
      const RBQ_EDGE* edge = netlist->get_edge_by_id(*--e);
      if (RBQ_NODE* src = edge ? edge->get_src_node() : nullptr) stack.push_back(src);
    }
  }
}

void zep_carry_skip_find_labport_nodes(ZEP_RECURSIVE_VISITOR* visitor, CARRY_SKIP_UNIT_VECTOR& units,
                                       RBQ_NETLIST* netlist, CARRY_SKIP_RUN run) {
  for (CARRY_SKIP_UNIT& unit : units) {
    unit.m_lab_cin_node = nullptr;
    if (unit.m_cin_node) unit.m_lab_cin_node = zep_carry_skip_collect_labport_candidates(netlist, unit.m_cin_node);
  }
  // A rebuild may have taken a labport's edges (a rebuilt carry-in) or the labport itself (its
  // adder rebuilt): a completing run finds it by its name, or makes it again.
  if (run == CARRY_SKIP_COMPLETE) {
    for (size_t i = 1; i < units.size(); ++i) {
      if (units[i].m_lab_cin_node || units[i].m_y_pos == units[i - 1].m_y_pos) continue;
      GNR_ATOM_NODE* adder = units[i - 1].m_atom_nodes[MAX_ADDERS_PER_HALF_LAB - 1];
      units[i].m_lab_cin_node = visitor->find_cell_port_node(adder, adder->get_instance_name(), "labport", true, false);
    }
  }
  for (size_t i = 0; i + 1 < units.size(); ++i) {
    CARRY_SKIP_UNIT& curr_unit = units[i];
    CARRY_SKIP_UNIT& next_unit = units[i + 1];
    if (!curr_unit.m_lab_cin_node || curr_unit.m_lab_cin_node != next_unit.m_lab_cin_node) continue;
    next_unit.m_lab_cin_node = nullptr;
    ZEP_CHECK(curr_unit.m_half_lab_pattern == E_CHAIN_IS_IN_TOP_HALF,
              "curr_unit.m_half_lab_pattern == E_CHAIN_IS_IN_TOP_HALF");
    ZEP_CHECK(next_unit.m_half_lab_pattern == E_CHAIN_IS_IN_BOT_HALF,
              "next_unit.m_half_lab_pattern == E_CHAIN_IS_IN_BOT_HALF");
    ZEP_CHECK(curr_unit.m_y_pos == next_unit.m_y_pos, "curr_unit.m_y_pos == next_unit.m_y_pos");
  }
}

// The candidates are the nodes without a term reached backward from the carry-in node. Only the
// first one is used, and it is the first source without a term among the carry-in node's own
// fanin edges: the search ends there instead of walking back through every earlier LAB.
RBQ_NODE* zep_carry_skip_collect_labport_candidates(RBQ_NETLIST* netlist, RBQ_NODE* cin_node) {
  for (uint32_t id : cin_node->get_fanin_edges()) {
    const RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    RBQ_NODE* src = edge ? edge->get_src_node() : nullptr;
    if (src && !src->get_iterm() && !src->get_oterm()) return src;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Edges

RBQ_EDGE* zep_carry_skip_create_edge(RBQ_NETLIST* netlist, RBQ_NODE* src_node, RBQ_NODE* dst_node,
                                     const CARRY_SKIP_DELAYS& delays) {
  RBQ_EDGE* edge = netlist->create_edge(CS_CARRY_IN, nullptr, false, 0);
  ZEP_CHECK(edge != NULL, "edge != NULL");
  zep_carry_skip_set_edge_delays(edge, delays, true);
  link_edge(edge, src_node, dst_node);
  return edge;
}

RBQ_EDGE* zep_carry_skip_find_edge_if_any(RBQ_NETLIST* netlist, RBQ_NODE* src_node, RBQ_NODE* end_node) {
  RBQ_EDGE* found_edge = nullptr;
  for (uint32_t id : end_node->get_fanin_edges()) {
    RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    if (!edge) continue;
    ZEP_CHECK(edge->get_dst_node() == end_node, "edge->get_dst_node() == end_node");
    if (edge->get_src_node() != src_node) continue;
    ZEP_CHECK(found_edge == NULL, "found_edge == NULL");
    found_edge = edge;
  }
  return found_edge;
}

RBQ_EDGE* zep_carry_skip_find_edge(RBQ_NETLIST* netlist, RBQ_NODE* src_node, RBQ_NODE* end_node) {
  RBQ_EDGE* found_edge = zep_carry_skip_find_edge_if_any(netlist, src_node, end_node);
  ZEP_CHECK(found_edge != NULL, "found_edge != NULL");
  return found_edge;
}

// The unateness goes first: it makes the cell element the delay's own, so that a rebuild treats
// the edge as a cell edge (it is no input term's interconnect).
void zep_carry_skip_set_edge_delays(RBQ_EDGE* edge, const CARRY_SKIP_DELAYS& delays, bool set_unateness) {
  RBQ_DELAY* delay = edge->get_delay();
  RBQ_DELAY_LOCK lock(delay);
  if (set_unateness) delay->set_unateness(RBQ_CELL, RBQ_POS_UNATE);
  const int32_t kinds[4] = {RBQ_RR, RBQ_RF, RBQ_FF, RBQ_FR};
  for (int k = 0; k < 4; ++k) {
    delay->set_delay(RBQ_IC, delays.v[CS_MAX_RR + k], RBQ_MAX, kinds[k]);
    delay->set_delay(RBQ_IC, delays.v[CS_MIN_RR + k], RBQ_MIN, kinds[k]);
  }
}
