// ZEP_ZOLP_VM_VISITOR, the class of family 41 with the load-time switch zep_enable_zolp_vm_visitor
// on: the Velmorin build followed by the conversion of the register slots the register-info
// manager requests, and optionally input terms reached through chains of routing-element nodes.
#include <cstdint>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_owq/db_owq.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "nrv_enum_type_sys.h"
#include "vke_dev/vke_dev.h"
#include "vke_kwol/vke_kwol.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_physical_visitor.h"
#include "zep_recursive_visitor_model_arcs.h"
#include "zep_zolp_vm_visitor_export.h"

namespace {

constexpr const char* ZEP_ZOLP_COMB_SUFFIX = ".comb";
constexpr int32_t ZEP_ZOLP_DATA_EDGE_TYPE = 10;
constexpr int32_t ZEP_ZOLP_CLOCK_EDGE_TYPE = 7;        // DB_CLOCK
constexpr int32_t ZEP_ZOLP_NO_PORT_TYPE = 9662;        // DB_MAX_INPUT_PORT_TYPE
constexpr unsigned ZEP_ZOLP_HOP_SELECTOR_ENUM = 27;    // the atom's routing-hop selector
constexpr float s_zero_arc_delays[8] = {0, 0, 0, 0, 0, 0, 0, 0};

bool l_has_ending(const char* text, const char* ending) {
  const std::string t(text ? text : ""), e(ending);
  return t.size() >= e.size() && t.compare(t.size() - e.size(), e.size(), e) == 0;
}

ZEP_ZOLP_REG_INFO_MGR* mgr() { return ZEP_ZOLP_REG_INFO_MGR::get_mgr(); }

DEV_DIE_INFO* current_die_info() {
  DEV_DEVICE* device = KWOL_UTILITY::get_current_device();
  ZEP_CHECK(device != nullptr, "device != NULL");
  DEV_DIE_INFO* die_info = device->get_die_info();
  ZEP_CHECK(die_info != nullptr, "die_info != NULL");
  return die_info;
}

RBQ_EDGE* edge_of(RBQ_NETLIST* netlist, uint32_t id) { return netlist->get_edge_by_id(id); }

RBQ_EDGE* first_fanout_edge(RBQ_NETLIST* netlist, RBQ_NODE* node) {
  return node->begin_fanout() == node->end_fanout() ? nullptr : edge_of(netlist, *node->begin_fanout());
}

// Takes the edge out of whichever group of its destination holds it.
void take_out_of_destination(RBQ_EDGE* edge, RBQ_NODE* dst) {
  if (!dst) return;
  if (dst->get_fanin_edges().remove(edge)) return;
  if (RBQ_FANIN_EDGE_GROUP* synch = dst->get_synch_edges(); synch && synch->remove(edge)) return;
  if (RBQ_FANIN_EDGE_GROUP* clock = dst->get_clock_edges()) clock->remove(edge);
}

void add_into(RBQ_EDGE* edge, RBQ_NODE* dst, bool by_port_type) {
  if (dst->is_reg_or_latch()) {
    if (by_port_type)
      dst->add_fanin_for_reg(edge, edge->get_edge_type());
    else
      dst->add_synch_edge_for_reg(edge);
  } else {
    dst->get_fanin_edges().add(edge);
  }
  edge->set_dst_node_id(dst->get_id());
}

void zero_data_delays(RBQ_EDGE* edge) {
  RBQ_DELAY_LOCK lock(edge->get_delay());
  for (int32_t maxmin : {RBQ_MAX, RBQ_MIN})
    for (int32_t e : {3, 6}) edge->get_delay()->set_delay(RBQ_CELL, 0, maxmin, e);
}

}  // namespace

ZEP_ZOLP_VM_VISITOR::~ZEP_ZOLP_VM_VISITOR() = default;

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_zolp_vm_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_ZOLP_VM_VISITOR>(args);
}

void ZEP_ZOLP_VM_VISITOR::build_or_update_rbq_netlist_for_atoms(ZEP_ATOM_VECTOR* atoms) {
  zep_debug("build_or_update zolp netlist");
  mgr();
  if (update_rbq_only()) {
    update_converted_netlist(atoms);
    return;
  }
  ZEP_PHYSICAL_VISITOR::build_or_update_rbq_netlist_for_atoms(atoms);
  if (!m_rebuilding) convert_built_netlist(atoms && !atoms->empty());
}

// A rebuild starts from the netlist as a build without requests would have left it: the
// registers the slots hold are taken out first (those of unchanged atoms would otherwise get a
// second one, and a term re-visited after the conversion would get a second fanin), and the
// flip-flops turned combinational are registers again (the conversion of an unchanged one
// looks for its register). The
// requests are applied once the rebuild has re-visited its terms and condensed the ids, so the
// manager's copy of the term table matches the finished netlist.
void ZEP_ZOLP_VM_VISITOR::rebuild_rbq_netlist_for_atoms() {
  mgr();
  take_out_slot_registers();
  m_rebuilding = true;
  ZEP_PHYSICAL_VISITOR::rebuild_rbq_netlist_for_atoms();
  m_rebuilding = false;
  convert_built_netlist(true);
}

void ZEP_ZOLP_VM_VISITOR::convert_built_netlist(bool hand_over_tables) {
  ZEP_ZOLP_REG_INFO_MGR* m = mgr();
  if (hand_over_tables) {
    m->set_iterm_to_rbq_node_id_hash(m_iterm_to_rbq_node_id_hash);
    m->set_atom_id_to_gnr_atom_hash(m_atom_of_id);
    m->clear_reg_node_from_slot();
    m->clear_comb_node_from_slot();
  }
  m->dump(get_netlist());
  // Read at each build: the test mode may change between builds.
  if (cfg_is_on("zep_zolp_cumulative_test_mode", false)) zolp_convert_cumulative();
  zolp_convert();
  if (cfg_is_on("zep_zolp_cumulative_test_mode", false)) {
    m->add_info_to_cumulative();
    m->clear();
  }
}

// The slot's node in this visitor's netlist, found through the netlist itself: the manager's
// copies may belong to a build of another netlist.
RBQ_NODE* ZEP_ZOLP_VM_VISITOR::own_slot_node(ZEP_ZOLP_SLOT& slot) {
  RBQ_NETLIST* netlist = get_netlist();
  if (slot.get_type() == ZEP_ZOLP_SLOT::NODE_TYPE_RE) return netlist->get_node_for_re_gid(slot.get_re_gid());
  ZEP_INVARIANT_ITERM& key = slot.get_invariant_iterm();
  GNR_ATOM_NODE* atom = m_atom_netlist && key.get_atom_id() >= 0
                            ? m_atom_netlist->get_atom(static_cast<uint32_t>(key.get_atom_id()))
                            : nullptr;
  GNR_ATOM_ITERM* term = atom ? atom->get_input_term_by_type(key.get_type(), key.get_index()) : nullptr;
  return term ? netlist->get_rbq_node_from_iterm(term) : nullptr;
}

void ZEP_ZOLP_VM_VISITOR::take_out_slot_registers() {
  ZEP_ZOLP_REG_INFO_MGR* m = mgr();
  std::vector<ZEP_ZOLP_SLOT> slots;
  for (auto it = m->begin_info_cumulative(); it != m->end_info_cumulative(); ++it) slots.push_back(it->first);
  for (auto it = m->begin_info(); it != m->end_info(); ++it) slots.push_back(it.key());
  for (ZEP_ZOLP_SLOT& slot : slots) {
    if (slot.get_type() == ZEP_ZOLP_SLOT::NODE_TYPE_ITERM || slot.get_type() == ZEP_ZOLP_SLOT::NODE_TYPE_RE)
      take_out_slot_register(slot);
    else if (RBQ_NODE* comb = fold_comb_back(slot)) {
      // The flip-flop is a register again: the combinational node goes with the conversion
      // that made it, and the rebuild's own conversion makes it anew.
      RBQ_NETLIST* netlist = get_netlist();
      netlist->remove_node_from_netlist(comb, netlist->get_atom_node_id_from_rbq_node(comb));
    }
  }
  // The manager's nodes would name removed nodes until the rebuild's conversion makes its own.
  m->clear_reg_node_from_slot();
  m->clear_comb_node_from_slot();
}

// The combinational node the conversion put in place of a flip-flop's register in this
// netlist; nullptr when the flip-flop is intact or the slot is none.
RBQ_NODE* ZEP_ZOLP_VM_VISITOR::own_comb_node(ZEP_ZOLP_SLOT& slot) {
  if (slot.get_type() != ZEP_ZOLP_SLOT::NODE_TYPE_FF) return nullptr;
  RBQ_NODE* slot_node = slot.get_rbq_slot_node(get_netlist());
  if (!slot_node || slot_node->fanin_edges_size() != 1) return nullptr;
  RBQ_NODE* site = ZEP_ZOLP_SLOT::get_keeper_site_from_slot(slot_node, slot.get_type());
  if (!site || site->is_reg_or_latch() || !l_has_ending(site->get_string_name(), ZEP_ZOLP_COMB_SUFFIX)) return nullptr;
  return site;
}

// Turns a flip-flop the conversion made combinational back into its register and returns the
// emptied combinational node; nullptr when there is none. The register is found in the cell
// (the one the conversion left with its clock edge only), not through the manager, whose nodes
// may belong to a build of another netlist.
RBQ_NODE* ZEP_ZOLP_VM_VISITOR::fold_comb_back(ZEP_ZOLP_SLOT& slot) {
  RBQ_NODE* comb = own_comb_node(slot);
  if (!comb) return nullptr;
  RBQ_NETLIST* netlist = get_netlist();
  RBQ_NETLIST_CELL* cell = netlist->get_cell_from_atom_node_id(netlist->get_atom_node_id_from_rbq_node(comb));
  if (!cell) return nullptr;
  for (const uint32_t* id = cell->begin_buried(); id != cell->end_buried(); ++id) {
    RBQ_NODE* reg = netlist->get_node_by_id(*id);
    if (reg && reg->is_reg_or_latch() && reg->fanout_edges_size() == 0 && reg->get_synch_edges()->size() == 0 &&
        reg->get_first_clock_edge()) {
      fold_comb_into(comb, reg);
      return comb;
    }
  }
  return nullptr;
}

// The register in front of the slot node, its clock node and every edge the conversion made for
// them go; the register's data edges go back into the slot node.
void ZEP_ZOLP_VM_VISITOR::take_out_slot_register(ZEP_ZOLP_SLOT& slot) {
  RBQ_NETLIST* netlist = get_netlist();
  RBQ_NODE* node = own_slot_node(slot);
  if (!node || node->fanin_edges_size() != 1) return;
  RBQ_EDGE* out = edge_of(netlist, *node->begin_fanin());
  RBQ_NODE* reg = out ? out->get_src_node() : nullptr;
  if (!reg || reg == node || !reg->is_reg_or_latch() || reg->fanout_edges_size() != 1) return;
  RBQ_EDGE* clock_edge = reg->get_first_clock_edge();
  RBQ_NODE* clock = clock_edge ? clock_edge->get_src_node() : nullptr;
  // Only a register the conversion made: its data edge into the slot, its clock node named
  // after it (a register driving the slot through the routing is the design's own).
  if (out->get_edge_type() != ZEP_ZOLP_DATA_EDGE_TYPE || !clock ||
      make_clock_node_name(reg->get_string_name()) != clock->get_string_name())
    return;
  RBQ_LIBERTY_CONSTRAINT_MANAGER* lib = netlist->get_liberty_constraint_manager();

  take_out_of_destination(out, node);
  reg->get_fanout_edges().remove_and_delete(out);
  collect_edges(*reg->get_synch_edges());
  if (lib) {
    for (RBQ_EDGE* edge : m_scratch_edges)
      if (RBQ_NODE* data = edge->get_src_node()) lib->erase_liberty_constraint_for_node_pair(data->get_id(), clock->get_id());
    lib->erase_liberty_constraint_for_node_pair(node->get_id(), clock->get_id());
  }
  move_scratch_edges_into(node, true);
  m_scratch_edges.clear();
  collect_edges(clock->get_fanin_edges());
  for (RBQ_EDGE* edge : m_scratch_edges) {
    take_out_of_destination(edge, clock);
    if (RBQ_NODE* src = edge->get_src_node()) src->get_fanout_edges().remove_and_delete(edge);
  }
  m_scratch_edges.clear();
  take_out_of_destination(clock_edge, reg);
  clock->get_fanout_edges().remove_and_delete(clock_edge);
  netlist->remove_node_from_netlist(clock, netlist->get_atom_node_id_from_rbq_node(clock));
  netlist->remove_node_from_netlist(reg, netlist->get_atom_node_id_from_rbq_node(reg));
}

// An update-only run rewrites the delays of the netlist the last build converted and keeps
// every node and edge: the manager's tables and node maps stay those of that build (the update's
// own tables are partial), and requests wait for the next build. Flip-flops turned combinational
// are folded back into their registers for the arc walk, which looks for the register's own
// edges, and turned combinational again after it, which writes their delays from the refreshed
// constraints. Edges move between nodes but keep their ids.
void ZEP_ZOLP_VM_VISITOR::update_converted_netlist(ZEP_ATOM_VECTOR* atoms) {
  ZEP_ZOLP_REG_INFO_MGR* m = mgr();
  std::vector<ZEP_ZOLP_SLOT> folded;
  // Only flip-flops whose combinational node is the manager's: the conversion after the walk
  // takes that node again.
  auto fold_back = [&](ZEP_ZOLP_SLOT slot) {
    RBQ_NODE* comb = own_comb_node(slot);
    if (comb && comb == m->get_comb_node_from_slot(slot) && fold_comb_back(slot)) folded.push_back(slot);
  };
  for (auto it = m->begin_info_cumulative(); it != m->end_info_cumulative(); ++it) fold_back(it->first);
  for (auto it = m->begin_info(); it != m->end_info(); ++it) fold_back(it.key());
  ZEP_PHYSICAL_VISITOR::build_or_update_rbq_netlist_for_atoms(atoms);
  refresh_chains_into(atoms);
  for (ZEP_ZOLP_SLOT& slot : folded) turn_reg_into_comb(slot);
}

void ZEP_ZOLP_VM_VISITOR::convert_one(ZEP_ZOLP_SLOT& slot, const ZEP_ZOLP_INFO& info) {
  switch (slot.get_type()) {
    case ZEP_ZOLP_SLOT::NODE_TYPE_FF:
      if (info.reg)
        turn_comb_back_into_reg(slot);
      else
        turn_reg_into_comb(slot);
      return;
    case ZEP_ZOLP_SLOT::NODE_TYPE_ITERM:
    case ZEP_ZOLP_SLOT::NODE_TYPE_RE:
      if (!info.reg)
        remove_slot_register(slot);
      else if (mgr()->get_reg_node_from_slot(slot) != nullptr)
        reuse_slot_register(slot);
      else
        turn_node_into_reg(slot, info);
      return;
    case ZEP_ZOLP_SLOT::NODE_TYPE_UNKNOWN:
      ZEP_INTERNAL_ERROR("NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::operator<");
    case ZEP_ZOLP_SLOT::NODE_TYPE_BURIED:
      ZEP_INTERNAL_ERROR("NODE_TYPE_BURIED type in ZEP_ZOLP_SLOT::operator<");
  }
  ZEP_INTERNAL_ERROR(
      mem_format("'unknown' node type in ZEP_ZOLP_SLOT::operator<: %d", static_cast<int>(slot.get_type())).c_str());
}

void ZEP_ZOLP_VM_VISITOR::zolp_convert() {
  zep_debug("zolp_convert");
  ZEP_ZOLP_REG_INFO_MGR* m = mgr();
  for (auto it = m->begin_info(); it != m->end_info(); ++it) {
    ZEP_ZOLP_SLOT slot = it.key();
    convert_one(slot, it.value());
  }
}

void ZEP_ZOLP_VM_VISITOR::zolp_convert_cumulative() {
  zep_debug("zolp_convert_cumulative");
  ZEP_ZOLP_REG_INFO_MGR* m = mgr();
  for (auto it = m->begin_info_cumulative(); it != m->end_info_cumulative(); ++it) convert_one(it->first, it->second);
}

RBQ_NODE* ZEP_ZOLP_VM_VISITOR::slot_node_of(ZEP_ZOLP_SLOT& slot, const char* missing_text) {
  RBQ_NODE* node = slot.get_rbq_slot_node(get_netlist());
  if (!node) ZEP_INTERNAL_ERROR(missing_text);
  return node;
}

void ZEP_ZOLP_VM_VISITOR::collect_edges(const RBQ_EDGE_GROUP& group) {
  m_scratch_edges.clear();
  for (RBQ_EDGE_ITER id = group.begin(); id != group.end(); ++id) m_scratch_edges.push_back(edge_of(get_netlist(), *id));
}

void ZEP_ZOLP_VM_VISITOR::move_scratch_edges_into(RBQ_NODE* dst, bool by_port_type) {
  for (RBQ_EDGE* edge : m_scratch_edges) {
    take_out_of_destination(edge, edge->get_dst_node());
    add_into(edge, dst, by_port_type);
  }
}

void ZEP_ZOLP_VM_VISITOR::move_scratch_edges_out_of(RBQ_NODE* src) {
  for (RBQ_EDGE* edge : m_scratch_edges) {
    if (RBQ_NODE* old = edge->get_src_node()) old->get_fanout_edges().remove(edge);
    src->get_fanout_edges().add(edge);
    edge->set_src_node_id(src->get_id());
  }
}

GNR_ATOM_NODE* ZEP_ZOLP_VM_VISITOR::get_atom_node(uint32_t atom_id) {
  if (atom_id < m_atom_of_id.size() && m_atom_of_id[atom_id]) return m_atom_of_id[atom_id];
  return mgr()->get_atom_node_from_atom_id(atom_id);
}

std::string ZEP_ZOLP_VM_VISITOR::make_clock_node_name(const std::string& name) { return name + ".clk"; }

void ZEP_ZOLP_VM_VISITOR::get_partial_name(ZEP_ZOLP_SLOT& slot, RBQ_NODE* slot_node, std::string* out) {
  switch (slot.get_type()) {
    case ZEP_ZOLP_SLOT::NODE_TYPE_ITERM: {
      RBQ_NODE_INFO* info = slot_node->get_node_info();
      STA_IPIN_NODE_INFO* ipin = info ? info->get_ipin_info() : nullptr;
      ZEP_CHECK(ipin != nullptr, "node_info != NULL");
      ipin->get_partial_name(out);
      return;
    }
    case ZEP_ZOLP_SLOT::NODE_TYPE_RE:
      *out = current_die_info()->get_re_name(slot.get_re_gid()).c_str();
      return;
    case ZEP_ZOLP_SLOT::NODE_TYPE_BURIED:
      *out = slot.get_buried_name().c_str();
      return;
    case ZEP_ZOLP_SLOT::NODE_TYPE_FF:
      ZEP_INTERNAL_ERROR("get_partial_name does not support FFs yet");
    case ZEP_ZOLP_SLOT::NODE_TYPE_UNKNOWN:
      ZEP_INTERNAL_ERROR("NODE_TYPE_UNKNOWN type in ZEP_ZOLP_SLOT::operator<");
  }
  ZEP_INTERNAL_ERROR(
      mem_format("'unknown' node type in ZEP_ZOLP_SLOT::operator<: %d", static_cast<int>(slot.get_type())).c_str());
}

void ZEP_ZOLP_VM_VISITOR::turn_reg_into_comb(ZEP_ZOLP_SLOT& slot) {
  RBQ_NETLIST* netlist = get_netlist();
  RBQ_NODE* slot_node = slot_node_of(slot, "slot != NULL");
  RBQ_NODE* keeper = ZEP_ZOLP_SLOT::get_keeper_site_from_slot(slot_node, slot.get_type());
  ZEP_CHECK(keeper != nullptr, "keeper != NULL");
  ZEP_CHECK(keeper->is_reg_or_latch(), "keeper->is_reg_or_latch()");
  zep_debug("Turning reg %s/%d into comb", keeper->get_string_name(), static_cast<int>(keeper->get_id()));
  GNR_ATOM_NODE* atom = get_atom_node(netlist->get_atom_node_id_from_rbq_node(keeper));

  RBQ_EDGE* clock_edge = keeper->get_first_clock_edge();
  RBQ_NODE* clock_node = clock_edge ? clock_edge->get_src_node() : nullptr;
  if (!clock_node) {
    zep_debug("Warning: No clock input found on FF when trying to convert to comb.  Skipping...");
    return;
  }
  RBQ_EDGE* out_edge = first_fanout_edge(netlist, keeper);
  RBQ_NODE* output_node = out_edge ? out_edge->get_dst_node() : nullptr;
  if (!output_node) {
    zep_debug("Warning: No output found on FF when trying to convert to comb.  Skipping...");
    return;
  }

  RBQ_NODE* comb = mgr()->get_comb_node_from_slot(slot);
  if (!comb) comb = create_cell_node(atom, atom->get_instance_name(), ZEP_ZOLP_COMB_SUFFIX, false, false);
  ZEP_CHECK(comb != nullptr, "comb_node != NULL");

  // The data edges now run straight to the output: each gets the register's clock-to-output
  // plus the data input's setup (maximum) and minus its hold (minimum).
  RBQ_LIBERTY_CONSTRAINT_MANAGER* lib = netlist->get_liberty_constraint_manager();
  auto c = [&](RBQ_NODE* n, int32_t type) {
    return lib->get_liberty_constraint(n->get_id(), clock_node->get_id(), static_cast<RBQ_MICROPARAM_TYPE>(type));
  };
  collect_edges(*keeper->get_synch_edges());
  move_scratch_edges_into(comb, true);
  for (RBQ_EDGE* edge : m_scratch_edges) {
    RBQ_NODE* data = edge->get_src_node();
    RBQ_DELAY_LOCK lock(edge->get_delay());
    RBQ_DELAY* delay = edge->get_delay();
    delay->set_delay(RBQ_CELL, c(output_node, 6) + c(data, 0), RBQ_MAX, 3);
    delay->set_delay(RBQ_CELL, c(output_node, 7) + c(data, 1), RBQ_MAX, 6);
    delay->set_delay(RBQ_CELL, c(output_node, 4) - c(data, 2), RBQ_MIN, 3);
    delay->set_delay(RBQ_CELL, c(output_node, 5) - c(data, 3), RBQ_MIN, 6);
  }
  collect_edges(keeper->get_fanout_edges());
  move_scratch_edges_out_of(comb);
  m_scratch_edges.clear();
  if (!mgr()->get_reg_node_from_slot(slot)) mgr()->insert_reg_node_from_slot(slot, keeper);
  if (!mgr()->get_comb_node_from_slot(slot)) mgr()->insert_comb_node_from_slot(slot, comb);
}

void ZEP_ZOLP_VM_VISITOR::turn_comb_back_into_reg(ZEP_ZOLP_SLOT& slot) {
  RBQ_NODE* slot_node = slot_node_of(slot, "slot != NULL");
  RBQ_NODE* comb = ZEP_ZOLP_SLOT::get_keeper_site_from_slot(slot_node, slot.get_type());
  ZEP_CHECK(comb != nullptr, "comb_node != NULL");
  if (comb->is_reg_or_latch()) return;  // the flip-flop is intact
  RBQ_NODE* reg = mgr()->get_reg_node_from_slot(slot);
  ZEP_CHECK(reg != nullptr, "keeper != NULL");
  ZEP_CHECK(l_has_ending(comb->get_string_name(), ZEP_ZOLP_COMB_SUFFIX),
            "l_has_ending(comb_node->get_string_name().c_str(), ZEP_ZOLP_COMB_SUFFIX)");
  fold_comb_into(comb, reg);
}

void ZEP_ZOLP_VM_VISITOR::fold_comb_into(RBQ_NODE* comb, RBQ_NODE* reg) {
  collect_edges(comb->get_fanin_edges());
  move_scratch_edges_into(reg, false);
  for (RBQ_EDGE* edge : m_scratch_edges) zero_data_delays(edge);
  m_scratch_edges = ZEP_EDGE_VECTOR();
  collect_edges(comb->get_fanout_edges());
  move_scratch_edges_out_of(reg);
  m_scratch_edges.clear();
}

void ZEP_ZOLP_VM_VISITOR::remove_slot_register(ZEP_ZOLP_SLOT& slot) {
  RBQ_NETLIST* netlist = get_netlist();
  RBQ_NODE* slot_node = slot_node_of(slot, "slot != NULL");
  RBQ_NODE* keeper = ZEP_ZOLP_SLOT::get_keeper_site_from_slot(slot_node, slot.get_type());
  ZEP_CHECK(keeper != nullptr, "keeper != NULL");
  ZEP_CHECK(keeper->is_reg_or_latch(), "keeper->is_reg_or_latch()");
  zep_debug("Turning reg %s/%d back into comb", keeper->get_string_name(), static_cast<int>(keeper->get_id()));
  ZEP_CHECK(keeper->fanout_edges_size() == 1, "keeper->fanout_edges_size() == 1");
  RBQ_EDGE* out_edge = first_fanout_edge(netlist, keeper);
  RBQ_NODE* node = out_edge->get_dst_node();
  ZEP_CHECK(node != nullptr, "rbq_node != NULL");
  take_out_of_destination(out_edge, node);
  keeper->get_fanout_edges().remove_and_delete(out_edge);
  m_scratch_edges = ZEP_EDGE_VECTOR();
  collect_edges(*keeper->get_synch_edges());
  move_scratch_edges_into(node, true);
  m_scratch_edges.clear();
  if (!mgr()->get_reg_node_from_slot(slot)) mgr()->insert_reg_node_from_slot(slot, keeper);
}

void ZEP_ZOLP_VM_VISITOR::reuse_slot_register(ZEP_ZOLP_SLOT& slot) {
  RBQ_NODE* slot_node = slot_node_of(slot, "slot != NULL");
  RBQ_NODE* site = ZEP_ZOLP_SLOT::get_keeper_site_from_slot(slot_node, slot.get_type());
  ZEP_CHECK(site != nullptr, "keeper_slot != NULL");
  zep_debug("Turning node into reg: %s/%d", site->get_string_name(), static_cast<int>(site->get_id()));
  if (site->is_reg_or_latch()) return;
  RBQ_NODE* reg = mgr()->get_reg_node_from_slot(slot);
  ZEP_CHECK(reg != nullptr, "keeper_node != NULL");
  collect_edges(site->get_fanin_edges());
  move_scratch_edges_into(reg, false);
  m_scratch_edges.clear();
  GNR_ATOM_NODE* atom = get_atom_node(get_netlist()->get_atom_node_id_from_rbq_node(site));
  RBQ_EDGE* edge = connect_rbq_nodes_with_delay(get_segment(), atom, reg, site,
                                                static_cast<DB_INPUT_PORT_TYPE>(ZEP_ZOLP_DATA_EDGE_TYPE));
  set_rbq_delay_from_arc_values(atom, edge->get_delay(), s_zero_arc_delays, RBQ_POS_UNATE);
}

void ZEP_ZOLP_VM_VISITOR::turn_node_into_reg(ZEP_ZOLP_SLOT& slot, const ZEP_ZOLP_INFO& info) {
  RBQ_NETLIST* netlist = get_netlist();
  RBQ_NODE* node = slot_node_of(slot, "rbq_node != NULL");
  zep_debug("Turning node into reg: %s/%d", node->get_string_name(), static_cast<int>(node->get_id()));
  GNR_ATOM_NODE* atom = get_atom_node(netlist->get_atom_node_id_from_rbq_node(node));
  ZEP_CHECK(atom != nullptr, "atom_node != NULL");
  std::string name;
  get_partial_name(slot, node, &name);
  name += "_dff";

  RBQ_NODE* reg = create_cell_reg_node(atom, atom->get_instance_name(), name.c_str(), false, false);
  if (!reg) {
    ZEP_INTERNAL_ERROR(mem_format("CANNOT CREATE KEEPER node\nATOM_TYPE = %s\nATOM_NAME: %s\n",
                                  OWQ_TRANSLATOR::get_debug_string_name(atom->get_atom_type()),
                                  atom->get_string_hpath().c_str())
                           .c_str());
  }
  const ZEP_PHYSICAL_ATOM_ID_REG_NAME_KEY key{atom->get_id(), name};
  RBQ_NODE*& kept = m_keeper_nodes[key];
  if (kept) ZEP_INTERNAL_ERROR(mem_format("Trying to add %s to a map where it already exists", name.c_str()).c_str());
  kept = reg;
  m_keeper_unateness[key] = RBQ_POS_UNATE;
  reset_register_micro_delays(reg);

  RBQ_NODE* clock = create_cell_node(atom, atom->get_instance_name(), make_clock_node_name(name), false, false);
  RBQ_EDGE* clock_edge = connect_rbq_nodes_with_delay(get_segment(), atom, clock, reg,
                                                      static_cast<DB_INPUT_PORT_TYPE>(ZEP_ZOLP_CLOCK_EDGE_TYPE));
  set_rbq_delay_from_arc_values(atom, clock_edge->get_delay(), s_zero_arc_delays,
                                info.invert ? RBQ_NEG_UNATE : RBQ_POS_UNATE);

  collect_edges(node->get_fanin_edges());
  move_scratch_edges_into(reg, false);
  for (RBQ_EDGE* edge : m_scratch_edges)
    for (int32_t type : {0, 1, 2, 3}) set_liberty_constraint(edge->get_src_node(), clock, type, 0);
  m_scratch_edges.clear();

  RBQ_EDGE* out = connect_rbq_nodes_with_delay(get_segment(), atom, reg, node,
                                               static_cast<DB_INPUT_PORT_TYPE>(ZEP_ZOLP_DATA_EDGE_TYPE));
  set_rbq_delay_from_arc_values(atom, out->get_delay(), s_zero_arc_delays, RBQ_POS_UNATE);
  for (int32_t type : {6, 7, 4, 5}) set_liberty_constraint(node, clock, type, 0);

  RBQ_NODE* clock_re = netlist->get_node_for_re_gid(info.clock);
  if (!clock_re) ZEP_INTERNAL_ERROR(mem_format("No timing node for clock routing element %u", info.clock).c_str());
  ZEP_CHECK(clock_re->begin_fanout() != clock_re->end_fanout(),
            "clock_re_node->begin_fanout() != clock_re_node->end_fanout()");
  RBQ_EDGE* clock_re_edge = first_fanout_edge(netlist, clock_re);
  ZEP_CHECK(clock_re_edge != nullptr, "clock_re_edge");
  RBQ_NODE* target = clock_re_edge->get_dst_node();
  ZEP_CHECK(target != nullptr, "clock_re_node");

  RBQ_EDGE* edge = netlist->create_edge(ZEP_ZOLP_NO_PORT_TYPE, nullptr, false, 0);
  ZEP_CHECK(edge != nullptr, "edge != 0");
  add_into(edge, clock, false);
  target->get_fanout_edges().add(edge);
  edge->set_src_node_id(target->get_id());
  {
    RBQ_DELAY_LOCK lock(edge->get_delay());
    edge->get_delay()->set_unateness(RBQ_CELL, RBQ_POS_UNATE);
    edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MAX, RBQ_ALL_EDGES);
    edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MIN, RBQ_ALL_EDGES);
  }
  if (!mgr()->get_reg_node_from_slot(slot)) mgr()->insert_reg_node_from_slot(slot, reg);
}

// An edge of the routing chain: no port type, filed at both ends.
RBQ_EDGE* ZEP_ZOLP_VM_VISITOR::create_chain_edge(RBQ_NODE* src, RBQ_NODE* dst) {
  RBQ_EDGE* edge = get_netlist()->create_edge(ZEP_ZOLP_NO_PORT_TYPE, nullptr, false, 0);
  ZEP_CHECK(edge != nullptr, "edge != 0");
  add_into(edge, dst, false);
  if (src) {
    src->get_fanout_edges().add(edge);
    edge->set_src_node_id(src->get_id());
  }
  return edge;
}

// Step 0 of a term's chain is the term's own hop (the atom's location, the term's port, the
// atom's hop selector), step k element k-1 of the path (no port, index and selector 0).
void ZEP_ZOLP_VM_VISITOR::write_chain_hop_delays(RBQ_EDGE* edge, GNR_ATOM_ITERM* iterm,
                                                 const std::vector<uint32_t>& path, size_t step) {
  GNR_ATOM_NODE* dst_atom = iterm->get_my_node();
  uint32_t gid = 0;
  int32_t port_type = ZEP_ZOLP_NO_PORT_TYPE, index = 0, selector = 0;
  if (step == 0) {
    gid = dst_atom->get_location_index();
    port_type = iterm->get_any_usage_as();
    index = iterm->get_index();
    NRV_ENUM_TYPE<int32_t> value;
    WUH_INTERFACE* wuh = wuh_current_interface();
    if (wuh && wuh->get_enum_data(dst_atom, ZEP_ZOLP_HOP_SELECTOR_ENUM, &value)) selector = value.get_value();
  } else {
    gid = path[step - 1];
  }
  int32_t max1 = 0, max2 = 0, min1 = 0, min2 = 0, u = 0;
  if (GUMB_MANAGER* tm = GNR_ATOM_NODE::get_timing_manager())
    tm->get_re_hop_delays(gid, iterm, port_type, selector, index, &max1, &max2, &min1, &min2, &u);
  // One row: the first value of each corner into the transitions to rise (RR, FR), the second into
  // those to fall (RF, FF).
  const RBQ_ARC_VALUES row{{max1, max2, max1, max2}, {min1, min2, min1, min2}, zep_gnr_to_rbq_unateness(u)};
  edge->get_delay()->set_arc_values(RBQ_CELL, row);
}

// The chain edge that feeds a node of the chain: in its fanin (a register's synchronous group),
// or past the register a slot holds in front of it.
RBQ_EDGE* ZEP_ZOLP_VM_VISITOR::chain_edge_into(RBQ_NODE* node) {
  auto find = [this](const RBQ_EDGE_GROUP* group) -> RBQ_EDGE* {
    if (!group) return nullptr;
    for (RBQ_EDGE_ITER id = group->begin(); id != group->end(); ++id) {
      RBQ_EDGE* edge = edge_of(get_netlist(), *id);
      if (edge && zep_is_routing_chain_edge(edge)) return edge;
    }
    return nullptr;
  };
  if (RBQ_EDGE* edge = find(&node->get_fanin_edges())) return edge;
  if (node->is_reg_or_latch()) return find(node->get_synch_edges());
  if (node->fanin_edges_size() != 1) return nullptr;
  RBQ_EDGE* edge = edge_of(get_netlist(), *node->begin_fanin());
  RBQ_NODE* keeper = edge ? edge->get_src_node() : nullptr;
  return keeper && keeper->is_reg_or_latch() ? find(keeper->get_synch_edges()) : nullptr;
}

// The chain the build made into a term's node, walked step by step as the build made it: each
// hop's delays are written anew from the device data; nodes and edges keep their ids. False
// when the node has no chain.
bool ZEP_ZOLP_VM_VISITOR::refresh_chain_delays(GNR_ATOM_ITERM* iterm, RBQ_NODE* node) {
  RBQ_EDGE* edge = node ? chain_edge_into(node) : nullptr;
  if (!edge) return false;
  std::vector<uint32_t> path;
  int usage = 0;
  if (GUMB_MANAGER* tm = GNR_ATOM_NODE::get_timing_manager())
    tm->get_re_hop_data(iterm->get_source(), iterm, &usage, false, &path);
  for (size_t step = 0; edge && step <= path.size(); ++step) {
    write_chain_hop_delays(edge, iterm, path, step);
    RBQ_NODE* hop = edge->get_src_node();
    edge = hop ? chain_edge_into(hop) : nullptr;
  }
  return true;
}

// The update's arc walk takes the existing edge of each input term and visits no term, so the
// chains are refreshed after it, like the arcs' delays: an update-only run for its listed atoms'
// input terms, the interconnect update (with the hop records of the same device data) for all.
void ZEP_ZOLP_VM_VISITOR::refresh_chains_into(const ZEP_ATOM_VECTOR* atoms) {
  if (!m_re_fanin_chains) return;
  auto refresh_atom = [this](GNR_ATOM_NODE* atom) {
    if (!atom) return;
    for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
      GNR_ATOM_ITERM* iterm = *it;
      if (iterm && iterm->get_source()) refresh_chain_delays(iterm, get_netlist()->get_rbq_node_from_iterm(iterm));
    }
  };
  if (atoms) {
    for (GNR_ATOM_NODE* atom : *atoms) refresh_atom(atom);
  } else if (m_atom_netlist) {
    for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) refresh_atom(*it);
  }
}

void ZEP_ZOLP_VM_VISITOR::update_rbq_re_hops() {
  ZEP_PHYSICAL_VISITOR::update_rbq_re_hops();
  refresh_chains_into(nullptr);
}

RBQ_EDGE* ZEP_ZOLP_VM_VISITOR::create_iterm_fanin_edge(GNR_ATOM_ITERM* iterm, RBQ_NODE* node) {
  // Without the routing-element chains the interconnect edge is the physical visitor's.
  if (!m_re_fanin_chains) return ZEP_PHYSICAL_VISITOR::create_iterm_fanin_edge(iterm, node);
  // An update-only run makes no chain: it does not visit the source term, so a new chain would
  // hang from an edge without a source, and the term's name finds the nodes of the chain the build
  // made, which would get a second edge each. The chain the build made takes the new delays; a
  // term node without one stays unconnected, as the plain interconnect edge leaves it.
  if (update_rbq_only()) {
    if (refresh_chain_delays(iterm, node)) return nullptr;
    const RBQ_FANIN_EDGE_GROUP* synch = node ? node->get_synch_edges() : nullptr;
    if (node && node->fanin_edges_size() == 0 && (!synch || synch->size() == 0)) {
      GNR_ATOM_NODE* atom = iterm->get_my_node();
      zep_debug("Warning: no routing chain into %s[%d] of atom %d in an update",
                atom->get_iport_type_name(iterm->get_any_usage_as()), static_cast<int>(iterm->get_index()),
                static_cast<int>(atom->get_id()));
    }
    return nullptr;
  }
  GUMB_MANAGER* tm = GNR_ATOM_NODE::get_timing_manager();
  GNR_ATOM_OTERM* source = iterm->get_source();
  GNR_ATOM_NODE* src_atom = source ? source->get_my_node() : nullptr;
  ZEP_CHECK(src_atom != nullptr, "src_atom != NULL");
  MZO_INSTANCE_NAME* src_iname = src_atom->get_instance_name();
  DEV_DIE_INFO* die_info = current_die_info();
  std::vector<uint32_t> path;
  int usage = 0;
  if (tm) tm->get_re_hop_data(source, iterm, &usage, false, &path);

  RBQ_NODE* cur = node;
  bool met_existing = false;
  for (size_t step = 0; step <= path.size() && !met_existing; ++step) {
    const uint32_t gid = step == 0 ? iterm->get_my_node()->get_location_index() : path[step - 1];
    RBQ_NODE* hop = step == 0 ? nullptr : get_netlist()->get_node_for_re_gid(gid);
    if (hop) {
      met_existing = true;
    } else {
      hop = create_cell_node(src_atom, src_iname, die_info->get_re_name(gid).c_str(), false, false);
      if (step != 0) get_netlist()->register_node_with_re_gid(hop, gid);
    }
    write_chain_hop_delays(create_chain_edge(hop, cur), iterm, path, step);
    cur = hop;
  }
  // Routing that exists already reaches the term now.
  if (met_existing) return nullptr;
  RBQ_EDGE* edge = create_chain_edge(nullptr, cur);
  {
    RBQ_DELAY_LOCK lock(edge->get_delay());
    edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MAX, RBQ_ALL_EDGES);
    edge->get_delay()->set_delay(RBQ_CELL, 0, RBQ_MIN, RBQ_ALL_EDGES);
  }
  set_rbq_delay_from_arc_values(src_atom, edge->get_delay(), s_zero_arc_delays, RBQ_POS_UNATE);
  return edge;
}
