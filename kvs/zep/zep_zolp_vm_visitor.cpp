// ZEP_ZOLP_VM_VISITOR, the class of family 41 with the load-time switch zep_enable_zolp_vm_visitor
// on: the Velmorin build followed by the conversion of the register slots the register-info
// manager requests, and optionally input terms reached through chains of routing-element nodes.
// The conversion and the chains are not built yet.
#include <string>

#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_physical_visitor.h"

namespace {

[[noreturn]] void not_built(const char* name) {
  const std::string text = std::string("ZEP_ZOLP_VM_VISITOR::") + name + " is not built";
  ZEP_INTERNAL_ERROR(text.c_str());
}

}  // namespace

ZEP_ZOLP_VM_VISITOR::~ZEP_ZOLP_VM_VISITOR() = default;

// The maker of the class's row in zep_family_classes.def.
ZEP_RECURSIVE_VISITOR* zep_make_zolp_vm_visitor(ZEP_CALL_ARGS* args) {
  return zep_make_visitor<ZEP_ZOLP_VM_VISITOR>(args);
}

void ZEP_ZOLP_VM_VISITOR::build_or_update_rbq_netlist_for_atoms(ZEP_ATOM_VECTOR*) {
  not_built("build_or_update_rbq_netlist_for_atoms");
}

RBQ_EDGE* ZEP_ZOLP_VM_VISITOR::create_iterm_fanin_edge(GNR_ATOM_ITERM* iterm, RBQ_NODE* node) {
  // Without the routing-element chains the interconnect edge is the physical visitor's.
  if (!m_re_fanin_chains) return ZEP_PHYSICAL_VISITOR::create_iterm_fanin_edge(iterm, node);
  not_built("create_iterm_fanin_edge");
}
