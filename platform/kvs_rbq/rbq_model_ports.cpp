// The timing netlist's questions about the model ports of the arc-model flow that read the atom
// timing manager's model: which top-level ports a term's node stands for, and which cell nodes
// stand for a buffer term's node.
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "db_mzo/mzo_names.h"
#include "kvs_gumb/gumb_manager.h"
#include "kvs_rbq/rbq_netlist.h"

namespace {

// The node that a synthesized name of the atom's instance name with this text names, or null.
RBQ_NODE* node_of_synthesized_name(const RBQ_NETLIST& netlist, const GNR_ATOM_NODE* atom, const std::string& text) {
  const MZO_INSTANCE_NAME* iname = atom ? atom->get_instance_name() : nullptr;
  if (!iname) return nullptr;
  std::string path;
  if (const MZO_INSTANCE_NAME* parent = iname->get_parent()) {
    path = parent->get_hierarchy_path();
    path += '|';
  }
  path += iname->get_unit_name_str();
  if (!text.empty()) {
    if (!iname->has_separator()) path += '~';
    path += text;
  }
  return netlist.find_node_by_name(path.c_str());
}

template <class TERM>
void collect_cell_nodes(const RBQ_NETLIST& netlist, const TERM* term, std::vector<RBQ_NODE*>& cells) {
  cells.clear();
  const GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  const std::vector<std::string>* names = manager && term ? manager->find_cell_node_names(term) : nullptr;
  if (!names) return;
  for (const std::string& name : *names) {
    if (RBQ_NODE* node = node_of_synthesized_name(netlist, term->get_my_node(), name)) cells.push_back(node);
  }
}

}  // namespace

bool RBQ_NETLIST::get_input_bcm_nodes(const RBQ_NODE* node, std::vector<uint32_t>& ports) const {
  ports.clear();
  if (!node) return false;
  const GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  const GNR_ATOM_ITERM* iterm = node->get_iterm();
  if (const GUMB_MODEL_PORTS* model = manager && iterm ? manager->find_model_ports(iterm) : nullptr) {
    ports = model->ids;
    return true;
  }
  bcm_ports_of_node(node, ports);
  return !ports.empty();
}

bool RBQ_NETLIST::get_output_bcm_nodes(const RBQ_NODE* node, const GNR_ATOM_ITERM* load, std::vector<uint32_t>& ports,
                                       bool& flag) const {
  ports.clear();
  if (!node) return false;
  const GUMB_MANAGER* manager = GNR_ATOM_NODE::get_timing_manager();
  const GNR_ATOM_OTERM* oterm = node->get_oterm();
  if (const GUMB_MODEL_PORTS* model = manager && oterm ? manager->find_model_ports(oterm, load) : nullptr) {
    ports = model->ids;
    flag = model->flag;
    return true;
  }
  bcm_ports_of_node(node, ports);
  return !ports.empty();
}

void RBQ_NETLIST::get_input_cell_nodes(const RBQ_NODE* node, std::vector<RBQ_NODE*>& cells) const {
  collect_cell_nodes(*this, node ? node->get_iterm() : nullptr, cells);
}

void RBQ_NETLIST::get_output_cell_nodes(const RBQ_NODE* node, std::vector<RBQ_NODE*>& cells) const {
  collect_cell_nodes(*this, node ? node->get_oterm() : nullptr, cells);
}
