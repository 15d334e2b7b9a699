// Post-processors of atoms of the generation-five families that the model-arc flow built: the
// clock jitter the arcs do not give (registers, DDIO outputs, IO register blocks, jittered clock
// outputs, transceiver clocks) and the FMAX-cap registers of the PCI Express hard IP.
#include <initializer_list>

#include "db_gnr_atom/gnr_atom.h"
#include "kvs_rbq/rbq_managers.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_torvexv_visitor.h"

namespace {

constexpr int32_t ZEP_ROUTING_JITTER = 12;  // the jitter name the single links and clock outputs add
constexpr int32_t ZEP_CLOCK_IN_JITTER = 4;
constexpr uint32_t ZEP_JITTER_FAMILY = 17;

// Shared guard that each post-processor below runs before it reads the node or the netlist. The
// original output term is only tested for null; the post-processors find their own terms on the
// atom.
void check_entry(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, RBQ_NETLIST* netlist) {
  ZEP_CHECK(gnr_node != 0, "gnr_node != 0");
  ZEP_CHECK(original_oterm != 0, "original_oterm != 0");
  ZEP_CHECK(netlist != NULL, "this->m_netlist != NULL");
}

// One input-term jitter (name 12) from the first input of `inputs` the atom has (index 0) on the
// node of the first output of `outputs` (type, index) it has; any miss ends it quietly.
void single_jitter_link(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom,
                        std::initializer_list<std::pair<int32_t, int32_t>> outputs,
                        std::initializer_list<int32_t> inputs) {
  GNR_ATOM_OTERM* oterm = nullptr;
  // The list is an order of preference, and the first term that exists wins, connected or not. If
  // that term has no timing node, the function returns without trying the next entry.
  for (const auto& [type, index] : outputs) {
    oterm = atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
    if (oterm != nullptr) break;
  }
  if (oterm == nullptr) return;
  RBQ_NODE* node = v.get_netlist()->get_rbq_node_from_oterm(oterm);
  if (node == nullptr) return;
  // Also an order of preference: returning after the first term found means one call adds at most
  // one jitter, even when the atom has several of the listed clocks.
  for (int32_t type : inputs) {
    if (GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), 0)) {
      v.insert_iterm_jitter_for_node(node, iterm, ZEP_ROUTING_JITTER);
      return;
    }
  }
}

// The bound is passed as a symmetric pair, so 35 becomes +35 and -35. Callers give the positive
// half.
void insert_jitter(RBQ_NETLIST* netlist, const RBQ_NODE* node, int32_t name, int32_t type, int32_t bound) {
  netlist->get_jitter_info_manager()->insert_jitter_for_node(node, RBQ_JITTER_INFO(name, type, bound, -bound));
}

// One FMAX-cap pair of the PCI Express hard IP, when its clock input is connected.
void pcie_hip_fmax_cap(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, int32_t clock_type, int32_t cap_port,
                       const char* first_suffix, const char* second_suffix) {
  const auto clock = static_cast<DB_INPUT_PORT_TYPE>(clock_type);
  GNR_ATOM_ITERM* iterm = atom->get_input_term_by_type(clock, 0);
  // Leaving before the cap is read means an unused clock neither gets registers nor trips the
  // check on an illegal delay.
  if (!zep_is_connected(iterm)) return;
  const int32_t cap = atom->get_port_timing_value(cap_port, 24);
  ZEP_CHECK(cap != GNR_ILLEGAL_KVS_DELAY, "tmin_delay != LQR_ILLEGAL_DELAY");
  zep_debug("GEN3_PCIE_HIP: FMAX cap for %s: |%d|", atom->get_iport_type_name(clock), static_cast<int>(cap));
  zep_add_fmax_cap_register_pair(v, atom, clock, iterm, cap, cap_port, first_suffix, second_suffix, true);
}

}  // namespace

void ZEP_RECURSIVE_VISITOR::postprocess_v_ff(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_entry(gnr_node, original_oterm, m_netlist);
  const int32_t impl = gnr_node->get_physical_implementation();
  // These six implementations get the clock jitter in every family and with the annotation flag
  // off. Any other implementation needs both the flag and family 17.
  const bool clocked_impl = impl == 394 || impl == 395 || impl == 396 || impl == 551 || impl == 552 || impl == 553;
  if (!clocked_impl && !(m_annotate_local_routing_jitter && m_family == ZEP_JITTER_FAMILY)) return;
  single_jitter_link(*this, gnr_node, {{DB_REG_OUT, 0}}, {DB_CLOCK});
}

void ZEP_RECURSIVE_VISITOR::postprocess_v_ddio_out(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_entry(gnr_node, original_oterm, m_netlist);
  // Input 581 is preferred, then 579, then 580.
  single_jitter_link(*this, gnr_node, {{DB_DATA_OUT, 0}}, {581, 579, 580});
}

void ZEP_RECURSIVE_VISITOR::postprocess_v_ddio_oe(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_entry(gnr_node, original_oterm, m_netlist);
  single_jitter_link(*this, gnr_node, {{DB_DATA_OUT, 0}}, {DB_CLOCK});
}

void ZEP_RECURSIVE_VISITOR::postprocess_torvexv_code217(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_entry(gnr_node, original_oterm, m_netlist);
  // Index 1 is never consulted.
  single_jitter_link(*this, gnr_node, {{DB_DATA_OUT, 0}, {DB_DATA_OUT, 2}}, {3204});
}

void zep_add_clock_out_jitter(ZEP_RECURSIVE_VISITOR& v, GNR_ATOM_NODE* atom, GNR_ATOM_ITERM* clock,
                              int32_t clock_jitter_name) {
  for (auto it = atom->begin_oterm(); it != atom->end_oterm(); ++it) {
    GNR_ATOM_OTERM* oterm = *it;
    if (!gnr_is_connected(oterm) || oterm->get_any_usage_as() != DB_CLOCK_OUT) continue;
    RBQ_NODE* rbq_node = v.get_netlist()->get_rbq_node_from_oterm(oterm);
    // A connected clock output must already have a node. This is stricter than single_jitter_link,
    // which ends quietly when the node is missing.
    ZEP_CHECK(rbq_node != 0, "rbq_node != 0");
    v.insert_oterm_jitter_for_node(rbq_node, oterm, ZEP_ROUTING_JITTER);
    // A null clock is allowed and leaves the output with its own jitter alone. Otherwise the node
    // carries two entries, the second under the caller's name.
    if (clock != nullptr) v.insert_iterm_jitter_for_node(rbq_node, clock, clock_jitter_name);
  }
}

void ZEP_RECURSIVE_VISITOR::postprocess_clock_out_jitter(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm) {
  check_entry(gnr_node, original_oterm, m_netlist);
  zep_add_clock_out_jitter(*this, gnr_node, gnr_node->get_input_term_by_type(DB_IN_CLK, 0), ZEP_CLOCK_IN_JITTER);
}

void ZEP_RECURSIVE_VISITOR::postprocess_hssi_clock_uncertainty(GNR_ATOM_NODE* gnr_node,
                                                               GNR_ATOM_OTERM* original_oterm) {
  check_entry(gnr_node, original_oterm, m_netlist);
  // In an update-only pass nothing below runs, so neither jitter nor FMAX-cap registers are added.
  if (update_rbq_only()) return;
  if (m_family != 48 && m_family != 9) return;
  const int32_t atom_type = static_cast<int32_t>(gnr_node->get_atom_type());
  // The listed clock outputs (index 0); 0 ends a list.
  int32_t outputs[2] = {0, 0};
  switch (atom_type) {
    // Type 235 has no listed output because its jitter goes on the node of an input further down.
    // It still needs a case here, or the default would report an internal error.
    case 235: break;
    case 746: outputs[0] = 6897; break;
    case 756: outputs[0] = 7747; break;
    case 761: outputs[0] = 7747; outputs[1] = 10251; break;
    case 762: outputs[0] = 10273; break;
    case 766: outputs[0] = 7769; break;
    // Reached only in families 48 and 9, since the family test above has already returned for the
    // others.
    default: ZEP_INTERNAL_ERROR("HSSI Atom being postprocessed for clock uncertainty without setting an oterm");
  }
  constexpr int32_t name = ZEP_ROUTING_JITTER, type = 3, bound = 35;
  // Entries must be filled from the front, as the first 0 stops the loop: type 761 gives two
  // passes, 746 one and 235 none.
  for (int32_t output : outputs) {
    if (output == 0) break;
    GNR_ATOM_OTERM* oterm = gnr_node->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(output), 0);
    if (!gnr_is_connected(oterm)) continue;
    RBQ_NODE* rbq_node = m_netlist->get_rbq_node_from_oterm(oterm);
    ZEP_CHECK(rbq_node != 0, "rbq_node != 0");
    insert_jitter(m_netlist, rbq_node, name, type, bound);
  }
  if (atom_type == 235) {
    GNR_ATOM_ITERM* iterm = gnr_node->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(3359), 0);
    if (iterm != nullptr && iterm->is_connected()) {
      // Unlike the outputs above, a connected input without a node is skipped, not reported.
      if (RBQ_NODE* node = get_rbq_node_from_iterm(iterm)) insert_jitter(m_netlist, node, name, type, bound);
    }
    return;
  }
  if (atom_type != 746) return;
  // The hard IP's clock output, connected or not, and its FMAX caps.
  GNR_ATOM_OTERM* hip_out = gnr_node->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(6897), 0);
  // When output 6897 is connected, the loop has already put name 12 with bound 35 on this node, so
  // it ends with three entries: 12 at ±35, 3 at ±20 and 4 at ±50. When it is unconnected but has a
  // node, it gets just the last two.
  if (RBQ_NODE* node = hip_out ? m_netlist->get_rbq_node_from_oterm(hip_out) : nullptr) {
    insert_jitter(m_netlist, node, 3, 1, 20);
    insert_jitter(m_netlist, node, 4, 3, 50);
  }
  // The two caps are independent, each depending on its own clock input. Their different suffixes
  // keep the register pairs of one atom apart when both clocks are connected.
  pcie_hip_fmax_cap(*this, gnr_node, 3359, 145, ZEP_FMAX_CAP_FF0, ZEP_FMAX_CAP_FF1);
  pcie_hip_fmax_cap(*this, gnr_node, 5979, 17, ZEP_FMAX_CAP_FF3, ZEP_FMAX_CAP_FF4);
}
