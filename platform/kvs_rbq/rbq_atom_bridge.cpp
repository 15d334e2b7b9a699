// The timing netlist's calls that read the atom netlist and the instance-name hierarchy: the
// delay writers that copy device arc rows, atom registration and the connectivity hash.
// Until the atom library is linked in, each reports an internal error naming the operation.
#include "kvs_rbq/rbq_managers.h"

#include "jov_msg/jov_msg.h"

void RBQ_DELAY::set_delay_with_unateness(GNR_ATOM_ITERM* /*iterm*/) {
  MSG_INTERNAL_ERROR::report("RBQ_DELAY::set_delay_with_unateness(iterm) needs the atom library", "ZEP", __FILE__, __LINE__);
}

void RBQ_NETLIST::register_node_with_atom(RBQ_NODE* /*node*/, GNR_ATOM_NODE* /*atom*/) {
  MSG_INTERNAL_ERROR::report("RBQ_NETLIST::register_node_with_atom needs the atom library", "ZEP", __FILE__, __LINE__);
}

void RBQ_NETLIST::register_io_port_node_with_atom(RBQ_NODE* /*node*/, GNR_ATOM_NODE* /*atom*/) {
  MSG_INTERNAL_ERROR::report("RBQ_NETLIST::register_io_port_node_with_atom needs the atom library", "ZEP", __FILE__, __LINE__);
}

void RBQ_NODE::create_synthesized_name(MZO_INSTANCE_NAME* /*source*/, const char* /*suffix*/, bool, bool) {
  MSG_INTERNAL_ERROR::report("RBQ_NODE::create_synthesized_name needs the instance-name library", "ZEP", __FILE__, __LINE__);
}

void RBQ_GNR_ATOM_HASH_MANAGER::add_gnr_atom_to_hash(GNR_ATOM_NODE* /*atom*/) {
  MSG_INTERNAL_ERROR::report("RBQ_GNR_ATOM_HASH_MANAGER::add_gnr_atom_to_hash needs the atom library", "ZEP", __FILE__, __LINE__);
}

bool RBQ_GNR_ATOM_HASH_MANAGER::is_atom_unchanged(GNR_ATOM_NODE* /*atom*/) const {
  MSG_INTERNAL_ERROR::report("RBQ_GNR_ATOM_HASH_MANAGER::is_atom_unchanged needs the atom library", "ZEP", __FILE__, __LINE__);
}
