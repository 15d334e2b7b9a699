// The four entry points, the family factory with its class table, and the lutmask-cache priming
// the factory runs after construction. Each entry point deletes its visitor before it returns,
// also when an internal error unwinds the call.
#include <memory>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_msg/jov_msg.h"
#include "zep_4r_visitor.h"
#include "zep_call_args.h"
#include "zep_family_factory.h"
#include "zep_kaldo_visitor.h"
#include "zep_recursive_visitor.h"

#define ZEP_ASSERT(cond) \
  do {                   \
    if (!(cond)) MSG_INTERNAL_ERROR::report(#cond, "ZEP", __FILE__, __LINE__); \
  } while (0)

// ---------------------------------------------------------------------------------------------
// The class table

// Rows in ZEP_FAMILY_CLASS_ID order. A family class is added by giving its row a maker
// (zep_make_visitor<ZEP_..._VISITOR>) and, where it has one, its after-priming step.
const ZEP_FAMILY_CLASS zep_family_classes[ZEP_FAMILY_CLASS_COUNT] = {
    {"", ZEP_PRIME_NEVER, nullptr, nullptr},
    {"ZEP_PRE_BDL_VISITOR", ZEP_PRIME_NEVER, zep_make_visitor<ZEP_PRE_BDL_VISITOR>, nullptr},
    {"ZEP_OSK_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_KDQ_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_QUENDOV_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_VIRN_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_MERLOKII_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_PREVAN_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_PYM_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_VELMORIN_VISITOR", ZEP_PRIME_NEVER, nullptr, nullptr},
    {"ZEP_ZOLP_VM_VISITOR", ZEP_PRIME_NEVER, nullptr, nullptr},
    // Primed as the KDQ class it derives from: Solkar replaces nothing the priming calls.
    {"ZEP_SOLKAR_VISITOR", ZEP_PRIME_ALWAYS, nullptr, nullptr},
    {"ZEP_TORVEXV_VISITOR", ZEP_PRIME_UNLESS_DELAY_CACHE, nullptr, nullptr},
    {"ZEP_KALDO_VISITOR", ZEP_PRIME_ALWAYS, zep_make_visitor<ZEP_KALDO_VISITOR>, nullptr},
    {"ZEP_BDL_VISITOR", ZEP_PRIME_NEVER, nullptr, nullptr},
};

namespace {

// The class of each family value 0 to 57 (41 is decided by the load-time switch).
constexpr uint32_t ZEP_FAMILY_VALUE_COUNT = 58;
constexpr ZEP_FAMILY_CLASS_ID s_class_of_family[ZEP_FAMILY_VALUE_COUNT] = {
    /*  0 */ ZEP_NO_FAMILY_CLASS,
    /*  1 */ ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL,
    /*  5 */ ZEP_CLASS_PRE_BDL, ZEP_CLASS_OSK, ZEP_CLASS_KDQ, ZEP_CLASS_QUENDOV,
    /*  9 */ ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS,
    /* 13 */ ZEP_NO_FAMILY_CLASS, ZEP_CLASS_VIRN, ZEP_CLASS_MERLOKII, ZEP_NO_FAMILY_CLASS,
    /* 17 */ ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS,
    /* 21 */ ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_CLASS_PRE_BDL,
    /* 25 */ ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL,
    /* 29 */ ZEP_NO_FAMILY_CLASS, ZEP_CLASS_PREVAN, ZEP_CLASS_PYM, ZEP_CLASS_PYM,
    /* 33 */ ZEP_NO_FAMILY_CLASS, ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL,
    /* 37 */ ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL, ZEP_CLASS_PRE_BDL, ZEP_NO_FAMILY_CLASS,
    /* 41 */ ZEP_CLASS_VELMORIN, ZEP_CLASS_SOLKAR, ZEP_NO_FAMILY_CLASS, ZEP_CLASS_VIRN,
    /* 45 */ ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_CLASS_TORVEXV,
    /* 49 */ ZEP_NO_FAMILY_CLASS, ZEP_CLASS_KDQ, ZEP_CLASS_KALDO, ZEP_NO_FAMILY_CLASS,
    /* 53 */ ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_NO_FAMILY_CLASS, ZEP_CLASS_BDL,
    /* 57 */ ZEP_CLASS_VIRN,
};

bool lutmask_cache_enabled() {
  static const bool s_on = cfg_is_on("zep_enable_lutmask_cache", true);
  return s_on;
}

struct ZEP_VISITOR_DELETER {
  void operator()(ZEP_RECURSIVE_VISITOR* visitor) const { zep_delete_visitor(visitor); }
};
using ZEP_VISITOR_HOLDER = std::unique_ptr<ZEP_RECURSIVE_VISITOR, ZEP_VISITOR_DELETER>;

}  // namespace

ZEP_FAMILY_CLASS_ID zep_family_class_of(int32_t family_value) {
  if (family_value < 0 || static_cast<uint32_t>(family_value) >= ZEP_FAMILY_VALUE_COUNT) {
    return ZEP_NO_FAMILY_CLASS;
  }
  const ZEP_FAMILY_CLASS_ID id = s_class_of_family[family_value];
  if (id == ZEP_CLASS_VELMORIN && zep_load_time_switches().enable_zolp_vm_visitor) {
    return ZEP_CLASS_ZOLP_VM;
  }
  return id;
}

// ---------------------------------------------------------------------------------------------
// The factory

ZEP_RECURSIVE_VISITOR* zep_create_visitor_from_classes(ZEP_CALL_ARGS* args,
                                                       const ZEP_FAMILY_CLASS* classes) {
  ZEP_ASSERT(args != 0);
  ZEP_ASSERT(args->facade != 0);
  const ZEP_FAMILY_CLASS_ID id = zep_family_class_of(args->facade->get_device_family());
  const ZEP_FAMILY_CLASS& cls = classes[id];
  if (id == ZEP_NO_FAMILY_CLASS || !cls.make) {
    MSG_INTERNAL_ERROR::report("Unknown/Unsupported device family specified for ZEP", "ZEP",
                               __FILE__, __LINE__);
  }
  ZEP_VISITOR_HOLDER visitor(cls.make(args));
  if (!visitor) return nullptr;
  const bool prime = cls.priming == ZEP_PRIME_ALWAYS ||
                     (cls.priming == ZEP_PRIME_UNLESS_DELAY_CACHE && !visitor->get_delay_cache());
  if (prime) visitor->init_lutmask_cache_for_sync_mode();
  if (cls.after_priming) cls.after_priming(visitor.get());
  return visitor.release();
}

ZEP_RECURSIVE_VISITOR* zep_create_recursive_visitor(ZEP_CALL_ARGS* args) {
  return zep_create_visitor_from_classes(args, zep_family_classes);
}

void zep_delete_visitor(ZEP_RECURSIVE_VISITOR* visitor) { mem_tracked_delete(visitor); }

void zep_call_entry(ZEP_CALL_ARGS* args, ZEP_ENTRY_OPERATION entry,
                    const ZEP_FAMILY_CLASS* classes) {
  ZEP_VISITOR_HOLDER visitor(zep_create_visitor_from_classes(args, classes));
  if (!visitor) {
    MSG_INTERNAL_ERROR::report("Unable to create an zep visitor for this family.", "ZEP", __FILE__,
                               __LINE__);
  }
  switch (entry) {
    case ZEP_ENTRY_BUILD:
      visitor->build_rbq_netlist();
      break;
    case ZEP_ENTRY_REBUILD:
      visitor->rebuild_rbq_netlist();
      break;
    case ZEP_ENTRY_UPDATE:
      visitor->update_rbq_netlist();
      break;
    case ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS:
      visitor->update_rbq_netlist_for_all_interconnects();
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Lutmask-cache priming

void ZEP_RECURSIVE_VISITOR::init_lutmask_cache_for_sync_mode() {
  if (!lutmask_cache_enabled()) return;
  switch (m_sync_mode) {
    case 0:
      GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(m_segment, m_atom_netlist);
      break;
    case 1: {
      ZEP_ATOM_VECTOR changed;
      collect_changed_atoms(&changed);
      GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(m_segment, changed);
      break;
    }
    case 2:
      ZEP_ASSERT(m_atom_vec != 0);
      GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(m_segment, *m_atom_vec);
      break;
    case 3:
      break;
    default:
      MSG_INTERNAL_ERROR::report("Unknown RBQ netlist sync mode", "ZEP", __FILE__, __LINE__);
  }
}

void ZEP_RECURSIVE_VISITOR::collect_changed_atoms(ZEP_ATOM_VECTOR* atom_vec) {
  ZEP_ASSERT(atom_vec != 0);
  if (m_atom_of_id.empty()) m_atom_of_id.assign(GNR_ATOM_NODE::s_next_id, nullptr);
  if (m_atom_netlist) {
    for (auto it = m_atom_netlist->begin_node_list(); it != m_atom_netlist->end_node_list(); ++it) {
      GNR_ATOM_NODE* atom = *it;
      if (!atom) continue;
      if (m_atom_of_id.size() <= atom->get_id()) m_atom_of_id.resize(atom->get_id() + 1, nullptr);
      m_atom_of_id[atom->get_id()] = atom;
    }
  }
  if (m_atom_id_vec) {
    for (uint32_t id : *m_atom_id_vec) {
      if (is_atom_id_in_gnr_netlist(id)) atom_vec->push_back(m_atom_of_id[id]);
    }
  }
  ZEP_ATOM_VECTOR().swap(m_atom_of_id);
}

bool ZEP_RECURSIVE_VISITOR::is_atom_id_in_gnr_netlist(uint32_t atom_id) {
  return atom_id < m_atom_of_id.size() && m_atom_of_id[atom_id] != nullptr;
}

// ---------------------------------------------------------------------------------------------
// The entry points

extern "C" {

void zep_call_recursive_visitor(ZEP_CALL_ARGS* args) {
  zep_call_entry(args, ZEP_ENTRY_BUILD, zep_family_classes);
}

void zep_call_rebuild_rbq_netlist_for_atoms(ZEP_CALL_ARGS* args) {
  zep_call_entry(args, ZEP_ENTRY_REBUILD, zep_family_classes);
}

void zep_call_update_rbq_netlist_for_atoms(ZEP_CALL_ARGS* args) {
  zep_call_entry(args, ZEP_ENTRY_UPDATE, zep_family_classes);
}

void zep_call_update_rbq_netlist_for_all_interconnects(ZEP_CALL_ARGS* args) {
  zep_call_entry(args, ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS, zep_family_classes);
}

}
