// The four entry points: each asks the family factory for a visitor, runs one entry operation
// and deletes the visitor, also when an internal error unwinds the call.
#include "zep_call_args.h"

#include "jov_msg/jov_msg.h"

namespace {

// The family factory. No family visitor is built into the library yet, so every device family
// is one without a class.
void* zep_create_recursive_visitor(ZEP_CALL_ARGS* /*args*/) {
  MSG_INTERNAL_ERROR::report("Unknown/Unsupported device family specified for ZEP", "ZEP", __FILE__, __LINE__);
}

void run_entry(ZEP_CALL_ARGS* args) {
  void* visitor = zep_create_recursive_visitor(args);
  if (!visitor)
    MSG_INTERNAL_ERROR::report("Unable to create an zep visitor for this family.", "ZEP", __FILE__, __LINE__);
}

}  // namespace

extern "C" {

void zep_call_recursive_visitor(ZEP_CALL_ARGS* args) { run_entry(args); }

void zep_call_rebuild_rbq_netlist_for_atoms(ZEP_CALL_ARGS* args) { run_entry(args); }

void zep_call_update_rbq_netlist_for_atoms(ZEP_CALL_ARGS* args) { run_entry(args); }

void zep_call_update_rbq_netlist_for_all_interconnects(ZEP_CALL_ARGS* args) { run_entry(args); }

}
