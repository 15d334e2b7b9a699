// A client of the exported register-slot classes, as the tool's other libraries are: it links
// against the deliverable library with only its exported header and puts register requests into
// the process-wide manager. Loaded and unloaded at run time by the unload suite.
#include <cstdint>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_mem/jov_mem.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_zolp_vm_visitor_export.h"

#if defined(_WIN32)
#  define ZOLP_CLIENT_EXPORT __declspec(dllexport)
#else
#  define ZOLP_CLIENT_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Requests a register for `count` routing elements from global id `first_gid` on, and for one
// buried register of a block, then records the requests in the cumulative list. Answers how
// many requests the manager holds and writes its address to `manager`.
ZOLP_CLIENT_EXPORT int zep_zolp_client_request(uint32_t first_gid, int count, void** manager) {
  GNR_ATOM_NETLIST atoms;
  GNR_ATOM_NODE* block = atoms.create_atom(1, 102);
  RBQ_NETLIST netlist;
  ZEP_ZOLP_REG_INFO_MGR* mgr = ZEP_ZOLP_REG_INFO_MGR::get_mgr();
  ZEP_ZOLP_INFO info;
  info.reg = true;
  for (int k = 0; k < count; ++k) {
    const uint32_t gid = first_gid + static_cast<uint32_t>(k);
    cut_set_re_register_capacity(gid, 1);
    RBQ_NODE* node = netlist.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    netlist.register_node_with_re_gid(node, gid);
    ZEP_ZOLP_SLOT slot(node, &netlist);
    info.clock = gid;
    mgr->add_info(slot, info);
  }
  RBQ_NODE* buried = netlist.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
  netlist.register_node_with_atom(buried, block);
  buried->create_synthesized_name_from_path("top|block", "a buried register with a name longer than a short string");
  ZEP_ZOLP_SLOT slot(buried, &netlist);
  mgr->add_info(slot, info);
  mgr->add_info_to_cumulative();
  int held = 0;
  for (auto it = mgr->begin_info(); it != mgr->end_info(); ++it) ++held;
  *manager = mgr;
  return held;
}
}
