// The four entry points, the family factory with its class table, and the lutmask-cache priming
// the factory runs after construction. Each entry point deletes its visitor before it returns,
// also when an internal error unwinds the call, and such a call leaves the timing netlist marked
// not built.
#include <array>
#include <initializer_list>
#include <memory>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_call_args.h"
#include "zep_check.h"
#include "zep_family_factory.h"
#include "zep_recursive_visitor.h"

// ---------------------------------------------------------------------------------------------
// The class table

namespace {

using ZEP_AFTER_PRIMING_STEP = void (*)(ZEP_RECURSIVE_VISITOR*);

// The after-priming step of a class, none for most.
constexpr ZEP_AFTER_PRIMING_STEP zep_after_priming_of([[maybe_unused]] ZEP_FAMILY_CLASS_ID id) {
#define ZEP_AFTER_PRIMING(cid, function) \
  if (id == ZEP_CLASS_##cid) return function;
#include "zep_family_classes.def"
  return nullptr;
}

}  // namespace

// Rows in ZEP_FAMILY_CLASS_ID order, from zep_family_classes.def.
const ZEP_FAMILY_CLASS zep_family_classes[ZEP_FAMILY_CLASS_COUNT] = {
    {"", ZEP_PRIME_NEVER, nullptr, nullptr},
#define ZEP_MAKER(function) function
#define ZEP_NOT_BUILT nullptr
#define ZEP_FAMILY_CLASS(id, cls, priming, maker, ...) \
  {#cls, ZEP_PRIME_##priming, maker, zep_after_priming_of(ZEP_CLASS_##id)},
#include "zep_family_classes.def"
#undef ZEP_MAKER
#undef ZEP_NOT_BUILT
};

namespace {

// Family values 0 to 57 have an entry; 41 is decided by the load-time switch.
constexpr uint32_t ZEP_FAMILY_VALUE_COUNT = 58;
using ZEP_CLASS_OF_FAMILY = std::array<ZEP_FAMILY_CLASS_ID, ZEP_FAMILY_VALUE_COUNT>;

// The map from the rows' family values. A value outside 1 to 57, or one that two rows serve,
// stops the constant evaluation: the build fails.
constexpr ZEP_CLASS_OF_FAMILY make_class_of_family() {
  ZEP_CLASS_OF_FAMILY map{};
  auto serve = [&map](ZEP_FAMILY_CLASS_ID id, std::initializer_list<int32_t> values) {
    for (int32_t value : values) {
      if (value < 1 || static_cast<uint32_t>(value) >= ZEP_FAMILY_VALUE_COUNT) throw "family value out of range";
      if (map[static_cast<uint32_t>(value)] != ZEP_NO_FAMILY_CLASS) throw "family value in two rows";
      map[static_cast<uint32_t>(value)] = id;
    }
  };
#define ZEP_FAMILY_CLASS(id, cls, priming, maker, ...) serve(ZEP_CLASS_##id, {__VA_ARGS__});
#include "zep_family_classes.def"
  return map;
}

constexpr ZEP_CLASS_OF_FAMILY s_class_of_family = make_class_of_family();

// The values with a class: 57 less the 25 that have none (9 to 13, 16 to 23, 29, 33, 40, 43, 45
// to 47, 49, 52 to 55).
constexpr uint32_t served_value_count() {
  uint32_t n = 0;
  for (ZEP_FAMILY_CLASS_ID id : s_class_of_family) n += id != ZEP_NO_FAMILY_CLASS;
  return n;
}
static_assert(served_value_count() == 32, "the family classes serve 32 family values");
static_assert(s_class_of_family[0] == ZEP_NO_FAMILY_CLASS, "family value 0 has no class");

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
  ZEP_CHECK(args != 0, "args != 0");
  ZEP_CHECK(args->facade != 0, "args->facade != 0");
  const ZEP_FAMILY_CLASS_ID id = zep_family_class_of(args->facade->get_device_family());
  const ZEP_FAMILY_CLASS& cls = classes[id];
  if (id == ZEP_NO_FAMILY_CLASS || !cls.make) {
    ZEP_INTERNAL_ERROR("Unknown/Unsupported device family specified for ZEP");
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

namespace {

// What a call that ends in an error leaves: the timing netlist marked not built, so that the host
// builds it in full next time, and none of the edges the walk had made without tying both ends
// (the edges of input terms still waiting in the visitor's queue, or of a visit cut short).
void abandon_netlist(RBQ_NETLIST* netlist) {
  if (!netlist) return;
  netlist->set_built(false);
  for (uint32_t id = 0; id < netlist->edge_table_size(); ++id) {
    RBQ_EDGE* edge = netlist->get_edge_by_id(id);
    if (edge && (!edge->get_src_node() || !edge->get_dst_node())) netlist->delete_edge(edge);
  }
}

}  // namespace

void zep_call_entry(ZEP_CALL_ARGS* args, ZEP_ENTRY_OPERATION entry,
                    const ZEP_FAMILY_CLASS* classes) {
  ZEP_VISITOR_HOLDER visitor(zep_create_visitor_from_classes(args, classes));
  if (!visitor) {
    ZEP_INTERNAL_ERROR("Unable to create an zep visitor for this family.");
  }
  try {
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
  } catch (...) {
    abandon_netlist(args->netlist);
    throw;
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
      ZEP_CHECK(m_atom_vec != 0, "m_atom_vec != 0");
      GNR_ATOM_LUTMASK_CACHE::init_lutmask_cache(m_segment, *m_atom_vec);
      break;
    case 3:
      break;
    default:
      ZEP_INTERNAL_ERROR("Unknown RBQ netlist sync mode");
  }
}

void ZEP_RECURSIVE_VISITOR::collect_changed_atoms(ZEP_ATOM_VECTOR* atom_vec) {
  ZEP_CHECK(atom_vec != 0, "atom_vec != 0");
  // Sized by the netlist's own largest id, as fill_atom_id_table sizes it.
  if (m_atom_netlist && m_atom_of_id.empty()) {
    m_atom_of_id.reserve(static_cast<size_t>(m_atom_netlist->end_node_list() - m_atom_netlist->begin_node_list()));
  }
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
