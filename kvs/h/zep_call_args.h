// The argument block of the four entry points: everything the host hands the library for one
// call. The layout is part of the host interface, so every offset is checked for both builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zep_export.h"

class GNR_ATOM_NETLIST;
class GNR_ATOM_NODE;
class MEM_SEGMENT;
class RBQ_NETLIST;
class CMP_FACADE;

// Synchronisation modes of a call.
enum RBQ_NETLIST_SYNC_MODE : uint32_t {
  RBQ_NETLIST_SYNC_FULL_BUILD = 0,
  RBQ_NETLIST_SYNC_REBUILD = 1,
  RBQ_NETLIST_SYNC_UPDATE_PRIMED = 2,
  RBQ_NETLIST_SYNC_UPDATE_UNPRIMED = 3,
};

struct ZEP_CALL_ARGS {
  std::vector<uint32_t>* revisit_node_id_vec;   // timing nodes whose inputs a rebuild visits again
  std::vector<uint32_t>* atom_id_vec;           // atoms the host logged as changed
  std::vector<GNR_ATOM_NODE*>* atom_vec;        // atoms to update in modes 2 and 3
  GNR_ATOM_NETLIST* atom_netlist;
  MEM_SEGMENT* segment;                         // where delay objects are allocated
  RBQ_NETLIST* netlist;                         // the timing netlist to build or update
  CMP_FACADE* facade;
  uint32_t sync_mode;                           // RBQ_NETLIST_SYNC_MODE
  uint8_t verbose;
  uint8_t tdc_mode;
  uint8_t option_flag;
  uint8_t reserved[2];
  uint8_t skip_ram_edges;
  uint8_t delay_cache;
  uint8_t rerun_id_space_steps;
  uint8_t re_fanin_chains;
};

#define ZEP_CHECK_OFFSET(field, off64, off32) \
  static_assert(offsetof(ZEP_CALL_ARGS, field) == (sizeof(void*) == 8 ? (off64) : (off32)), \
                "ZEP_CALL_ARGS::" #field " is not where the host expects it")

static_assert(sizeof(void*) == 8 || sizeof(void*) == 4, "only 32-bit and 64-bit builds exist");
ZEP_CHECK_OFFSET(revisit_node_id_vec, 0, 0);
ZEP_CHECK_OFFSET(atom_id_vec, 8, 4);
ZEP_CHECK_OFFSET(atom_vec, 16, 8);
ZEP_CHECK_OFFSET(atom_netlist, 24, 12);
ZEP_CHECK_OFFSET(segment, 32, 16);
ZEP_CHECK_OFFSET(netlist, 40, 20);
ZEP_CHECK_OFFSET(facade, 48, 24);
ZEP_CHECK_OFFSET(sync_mode, 56, 28);
ZEP_CHECK_OFFSET(verbose, 60, 32);
ZEP_CHECK_OFFSET(tdc_mode, 61, 33);
ZEP_CHECK_OFFSET(option_flag, 62, 34);
ZEP_CHECK_OFFSET(reserved, 63, 35);
ZEP_CHECK_OFFSET(skip_ram_edges, 65, 37);
ZEP_CHECK_OFFSET(delay_cache, 66, 38);
ZEP_CHECK_OFFSET(rerun_id_space_steps, 67, 39);
ZEP_CHECK_OFFSET(re_fanin_chains, 68, 40);
static_assert(sizeof(ZEP_CALL_ARGS) == (sizeof(void*) == 8 ? 72 : 44), "ZEP_CALL_ARGS has the wrong size");
#undef ZEP_CHECK_OFFSET

// The entry points, with plain undecorated names.
extern "C" {
ZEP_EXPORT void zep_call_recursive_visitor(ZEP_CALL_ARGS* args);
ZEP_EXPORT void zep_call_rebuild_rbq_netlist_for_atoms(ZEP_CALL_ARGS* args);
ZEP_EXPORT void zep_call_update_rbq_netlist_for_atoms(ZEP_CALL_ARGS* args);
ZEP_EXPORT void zep_call_update_rbq_netlist_for_all_interconnects(ZEP_CALL_ARGS* args);
}
