// ZEP_PHYSICAL_VISITOR: construction and destruction, the all-atoms pass, the per-atom loop, the
// PLL pass and the clock-information step, and the visit of an input term with its interconnect
// edge.
#include "zep_physical_visitor.h"

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "db_owq/db_owq.h"
#include "jov_mem/jov_mem.h"
#include "jov_nrv/jov_nrv.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_olvek/olvek_clk_constraint_gen.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_recursive_visitor_model_arcs.h"

namespace {

constexpr int32_t ZEP_PHYSICAL_INTERCONNECT_EDGE_TYPE = 9662;  // DB_MAX_INPUT_PORT_TYPE
constexpr int32_t ZEP_VELMORIN_PLL_TYPE = 707;
constexpr int ZEP_PHYSICAL_BIT_VIRTUAL_PIN = 41;

bool is_virtual_pin(const GNR_ATOM_NODE* atom) {
  return atom->bit_is_legal(ZEP_PHYSICAL_BIT_VIRTUAL_PIN) && atom->test_bit(ZEP_PHYSICAL_BIT_VIRTUAL_PIN);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and destruction

ZEP_PHYSICAL_VISITOR::ZEP_PHYSICAL_VISITOR(ZEP_CALL_ARGS* p) : ZEP_RECURSIVE_VISITOR(p) {
  // The maps start with their 61 empty buckets and the list of edges to delete is empty.
  m_liberty_constraint_mgr = m_netlist->get_liberty_constraint_manager();
  if (m_liberty_constraint_mgr) m_liberty_constraint_mgr->set_in_use();
  m_clk_constraint_gen = MEM_NEW("ZEP", OLVEK_CLK_CONSTRAINT_GEN);
}

ZEP_PHYSICAL_VISITOR::~ZEP_PHYSICAL_VISITOR() {
  m_visited_atoms.clear();
  m_cross_atom_edges.clear();
  m_visited_iterms.clear();
  m_port_nodes.clear();
  m_keeper_nodes.clear();
  m_edges_to_delete = ZEP_EDGE_VECTOR();
  mem_tracked_delete(m_clk_constraint_gen);
  m_clk_constraint_gen = nullptr;
  // The maps go with the members; the Liberty constraints stay with the timing netlist.
}

// ---------------------------------------------------------------------------------------------
// The build driver

void ZEP_PHYSICAL_VISITOR::build_rbq_netlist_for_all_atoms() {
  NRV_PROFILER profiler("ZEP", "zep_build_rbq_netlist_for_all_atoms", 0xFFFFFFFF, true);
  ZEP_ATOM_VECTOR atoms;
  collect_atoms_of_full_build(atoms);
  build_or_update_rbq_netlist_for_atoms(&atoms);
  update_pll_timing_for_atoms(&m_pll_atoms);
  create_pll_clock_infos(&atoms);
}

void ZEP_PHYSICAL_VISITOR::build_or_update_rbq_netlist_for_atoms(ZEP_ATOM_VECTOR* atom_vec) {
  ZEP_CHECK(atom_vec != 0, "atom_vec != 0");
  fill_atom_id_table();
  const bool update_only = update_rbq_only();
  for (GNR_ATOM_NODE* atom : *atom_vec) {
    if (!atom) continue;
    if (update_only) {
      update_atom_outputs(atom);
    } else {
      visit_atom_outputs(atom);
    }
    if (static_cast<int32_t>(atom->get_atom_type()) == ZEP_VELMORIN_PLL_TYPE) {
      zep_debug("FFPLL: ZEP_PHYSICAL_VISITOR::build_or_update_rbq_netlist_for_atoms: add |%d| for post processing",
                static_cast<int>(atom->get_id()));
      m_pll_atoms.push_back(atom);
    }
    post_process_register_timing(atom);
  }
  // No clock-constraint pass in this class.
  do_carry_skip_post_processing();
}

void ZEP_PHYSICAL_VISITOR::update_pll_timing_for_atoms(ZEP_ATOM_VECTOR* atom_vec) {
  if (!atom_vec) return;
  for (GNR_ATOM_NODE* atom : *atom_vec) {
    GUMB_MANAGER* gumb_manager = GNR_ATOM_NODE::get_timing_manager();
    ZEP_CHECK(gumb_manager != NULL, "gumb_manager != NULL");
    if (!gumb_manager->is_bcm_flow_supported(atom)) continue;
    if (static_cast<int32_t>(atom->get_atom_type()) != ZEP_VELMORIN_PLL_TYPE) {
      ZEP_INTERNAL_ERROR("unknown atom for pll timing");
    }
    update_velmorin_pll_timing_for_atom(atom);
  }
}

void ZEP_PHYSICAL_VISITOR::add_clock_constraint_flow() { ZEP_INTERNAL_ERROR("Should not be used anymore"); }

void ZEP_PHYSICAL_VISITOR::create_pll_clock_infos(ZEP_ATOM_VECTOR* atoms) {
  if (!atoms || update_rbq_only()) return;
  std::vector<OLVEK_CLOCK_INFO> infos;
  m_clk_constraint_gen->generate_clk_constraints(*atoms, infos);
  // A node takes the descriptions of this call in place of those of an earlier one, so that a
  // rebuild over atoms built before does not describe their clocks twice.
  NRV_HASH_SET_LITE<int> described;
  for (const OLVEK_CLOCK_INFO& info : infos) {
    GNR_ATOM_NODE* pll_atom = info.pll_atom_id < m_atom_of_id.size() ? m_atom_of_id[info.pll_atom_id] : nullptr;
    ZEP_CHECK(pll_atom != 0, "pll_atom");
    RBQ_NODE* clock_node = pll_clock_info_node(info);
    RBQ_EDGE* ref_clk_edge = nullptr;
    if (info.ref_clk_iterm) {
      RBQ_NODE* ref_clk_edge_src_node = get_rbq_node_from_iterm(info.ref_clk_iterm);
      ZEP_CHECK(ref_clk_edge_src_node != 0, "ref_clk_edge_src_node");
      RBQ_NODE* ref_clk_edge_dst_node = nullptr;
      if (info.ref_clk_dst_oterm) {
        ref_clk_edge_dst_node = m_netlist->get_rbq_node_from_oterm(info.ref_clk_dst_oterm);
      } else {
        std::string name;
        info.get_ref_clk_edge_dst_name(name);
        ref_clk_edge_dst_node = find_named_buried_node(info.dst_name_atom_id, name);
      }
      ZEP_CHECK(ref_clk_edge_dst_node != 0, "ref_clk_edge_dst_node");
      ref_clk_edge = find_edge_between(ref_clk_edge_src_node, ref_clk_edge_dst_node);
      ZEP_CHECK(ref_clk_edge != 0, "ref_clk_edge");
    }
    RBQ_PLL_CLOCK_INFO clock_info;
    clock_info.m_lead_words[0] = info.values[0];
    clock_info.m_lead_words[1] = info.values[1];
    clock_info.duty_cycle = info.get_duty_cycle();
    clock_info.phase_shift = info.get_phase_offset_by();
    clock_info.is_transceiver_clock = false;
    clock_info.clock_flag = info.flag;
    clock_info.add_in_clk_period(ref_clk_edge, info.in_clk_int, info.in_clk_frequency);
    if (described.insert(static_cast<int>(clock_node->get_id())))
      m_netlist->get_pll_clock_info_manager()->remove_node(clock_node->get_id());
    set_pll_clock_info(clock_node, clock_info);
  }
}

RBQ_NODE* ZEP_PHYSICAL_VISITOR::find_named_buried_node(uint32_t atom_id, const std::string& name) {
  GNR_ATOM_NODE* atom = atom_id < m_atom_of_id.size() ? m_atom_of_id[atom_id] : nullptr;
  ZEP_CHECK(atom != 0, "atom != 0");
  return find_cell_buried_node_by_name(atom, name.c_str());
}

RBQ_NODE* ZEP_PHYSICAL_VISITOR::pll_clock_info_node(const OLVEK_CLOCK_INFO& info) {
  if (info.clk_out_oterm) {
    RBQ_NODE* node = m_netlist->get_rbq_node_from_oterm(info.clk_out_oterm);
    if (!node) {
      const MZO_INSTANCE_NAME* iname = info.clk_out_oterm->get_instance_name();
      const std::string text = mem_format("Missing RBQ node for oterm %s", iname ? iname->get_hierarchy_path() : "");
      ZEP_INTERNAL_ERROR(text.c_str());
    }
    return node;
  }
  std::string name;
  info.get_clk_out_node_name(name);
  RBQ_NODE* node = find_named_buried_node(info.name_atom_id, name);
  if (!node) {
    const std::string text = mem_format("Cannot find RBQ node with synthesized name %s", name.c_str());
    ZEP_INTERNAL_ERROR(text.c_str());
  }
  return node;
}

// ---------------------------------------------------------------------------------------------
// The input-term visit

namespace {

// The edge out of the input term's node: the node takes it into its fanout group and becomes its
// source, unless it holds it already.
void attach_if_absent(RBQ_EDGE* edge, RBQ_NODE* node) {
  if (!edge || node->get_fanout_edges().contains(edge)) return;
  ZEP_RECURSIVE_VISITOR::wire_edge_from_source(edge, node);
}

}  // namespace

void ZEP_PHYSICAL_VISITOR::visit_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool assert_mode) {
  ZEP_CHECK(iterm != 0, "iterm != 0");
  GNR_ATOM_NODE* atom = iterm->get_my_node();
  const ZEP_PHYSICAL_ITERM_KEY key{atom->get_id(), static_cast<uint32_t>(iterm->get_any_usage_as()),
                                   iterm->get_index()};
  bool& visited = m_visited_iterms[key];
  if (visited) {
    // A term reached again may still be handed an edge of its own (the second output of a
    // buffer): its node takes it, so that no edge is left without a source.
    if (edge) {
      if (RBQ_NODE* node = get_rbq_node_from_iterm(iterm)) attach_if_absent(edge, node);
    }
    return;
  }
  visited = true;
  GNR_ATOM_OTERM* source = iterm->get_source();
  if (!source) return;

  RBQ_NODE* node = get_rbq_node_from_iterm(iterm);
  if (!node) {
    // The input nodes of a supported atom are made when the atom is built.
    if (zep_is_bcm_flow_supported(atom) && !is_virtual_pin(atom)) ZEP_INTERNAL_ERROR("!is_bcm_supported_atom(atom)");
    node = create_ipin_node_for_iterm(iterm, assert_mode);
    note_iterm_node(iterm, node);
  }
  attach_if_absent(edge, node);

  // The node that receives the interconnect edge.
  std::vector<uint32_t> ports;
  if (m_netlist->get_input_bcm_nodes(node, ports)) {
    ZEP_CHECK(ports.size() != 0, "bcm_ports.size() != 0");
    for (uint32_t port : ports) {
      if (port != ports[0]) ZEP_INTERNAL_ERROR("Not ready yet");
    }
    node = m_netlist->get_rbq_node_from_bcm_port(atom->get_id(), ports[0]);
    ZEP_CHECK(node != 0, "node != 0");
  } else if (zep_is_bcm_flow_supported(atom)) {
    if (zep_is_same_instance_buffer_connection(source, iterm) || atom->is_input_buffer()) {
      std::vector<RBQ_NODE*> cells;
      m_netlist->get_input_cell_nodes(node, cells);
      ZEP_CHECK(cells.size() == 1, "cell_nodes.size() == 1");
      node = cells[0];
    } else if (static_cast<int32_t>(atom->get_atom_type()) == 709) {
      ZEP_PHYSICAL_BANNER_HERE(ZEP_BANNER_REFERENCE_CLOCK_PIN);
    } else {
      return;
    }
  }

  // An arc edge already feeds a cross-atom destination.
  if (is_cross_atom_edge_destination(node, nullptr)) return;
  RBQ_EDGE* interconnect = create_iterm_fanin_edge(iterm, node);
  if (update_rbq_only()) {
    // The source is not visited in an update, so nothing would become the edge's source.
    if (interconnect) {
      zep_debug("Warning: no source for the interconnect edge into %s[%d] of atom %d in an update",
                atom->get_iport_type_name(iterm->get_any_usage_as()), static_cast<int>(iterm->get_index()),
                static_cast<int>(atom->get_id()));
      delete_edge_without_source(interconnect);
    }
    return;
  }
  GNR_ATOM_NODE* source_atom = source->get_my_node();
  ZEP_CHECK(source_atom != 0, "atom != 0");
  dispatch_physical_atom(source_atom, source, interconnect, iterm);
}

void ZEP_PHYSICAL_VISITOR::delete_edge_without_source(RBQ_EDGE* edge) {
  m_netlist->delete_edge(edge);
  add_removed_edges(1);
}

RBQ_EDGE* ZEP_PHYSICAL_VISITOR::create_iterm_fanin_edge(GNR_ATOM_ITERM* iterm, RBQ_NODE* node) {
  RBQ_EDGE* edge = create_edge(ZEP_PHYSICAL_INTERCONNECT_EDGE_TYPE);
  edge->get_delay()->set_delay_with_unateness(iterm);
  if (node) wire_edge_to_destination(edge, node, ZEP_FANIN_SYNCH);
  return edge;
}

// ---------------------------------------------------------------------------------------------
// Operations of the other classes' Parts

void ZEP_PHYSICAL_VISITOR::visit_velmorin_ibuf(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {
  ZEP_INTERNAL_ERROR("unknown atom for this family");
}
void ZEP_PHYSICAL_VISITOR::visit_velmorin_obuf(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {
  ZEP_INTERNAL_ERROR("unknown atom for this family");
}
void ZEP_PHYSICAL_VISITOR::visit_velmorin_io_pad(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {
  ZEP_INTERNAL_ERROR("unknown atom for this family");
}
void ZEP_PHYSICAL_VISITOR::visit_physical_spare(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) {
  ZEP_INTERNAL_ERROR("unknown atom for this family");
}

void ZEP_PHYSICAL_VISITOR::note_iterm_node(GNR_ATOM_ITERM*, RBQ_NODE*) {}
void ZEP_PHYSICAL_VISITOR::note_oterm_node(GNR_ATOM_OTERM*, RBQ_NODE*) {}
