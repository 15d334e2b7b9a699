// The family factory: which visitor class serves each device-family value of the compiler
// facade, how each class is made and whether the lutmask cache is primed after it. The table is
// data, made from zep_family_classes.def: a family class joins it by naming its maker in its row.
#pragma once

#include <cstdint>

#include "zep_recursive_visitor.h"

struct ZEP_CALL_ARGS;

// The visitor classes of the table, in the order of zep_family_classes.def.
enum ZEP_FAMILY_CLASS_ID : uint8_t {
  ZEP_NO_FAMILY_CLASS = 0,
#define ZEP_FAMILY_CLASS(id, cls, priming, maker, ...) ZEP_CLASS_##id,
#include "zep_family_classes.def"
  ZEP_FAMILY_CLASS_COUNT
};

// When the factory primes the lutmask cache after construction.
enum ZEP_PRIMING : uint8_t {
  ZEP_PRIME_NEVER,
  ZEP_PRIME_ALWAYS,
  ZEP_PRIME_UNLESS_DELAY_CACHE,  // only when the visitor's delay-cache flag is clear
};

struct ZEP_FAMILY_CLASS {
  const char* name;
  ZEP_PRIMING priming;
  // Makes the visitor with the memory library's tracked allocation; null while the class is not
  // built. A failed allocation answers null.
  ZEP_RECURSIVE_VISITOR* (*make)(ZEP_CALL_ARGS* args);
  // Runs after the priming (the PYM class reads its two switches there); may be null.
  void (*after_priming)(ZEP_RECURSIVE_VISITOR* visitor);
};

// The makers and after-priming steps of the built classes, each defined in its class's file.
#define ZEP_MAKER(function) ZEP_RECURSIVE_VISITOR* function(ZEP_CALL_ARGS* args);
#define ZEP_NOT_BUILT
#define ZEP_FAMILY_CLASS(id, cls, priming, maker, ...) maker
#define ZEP_AFTER_PRIMING(id, function) void function(ZEP_RECURSIVE_VISITOR* visitor);
#include "zep_family_classes.def"
#undef ZEP_MAKER
#undef ZEP_NOT_BUILT

// The table, indexed by ZEP_FAMILY_CLASS_ID (the first row is no class).
extern const ZEP_FAMILY_CLASS zep_family_classes[ZEP_FAMILY_CLASS_COUNT];

// The class of a family value of the facade; family 41 by the load-time switch.
ZEP_FAMILY_CLASS_ID zep_family_class_of(int32_t family_value);

// The factory over a class table: the class of the facade's family value, constructed, primed
// as its row says and finished by its after-priming step. A family value without a class, or a
// class without a maker, is the internal error "Unknown/Unsupported device family specified for
// ZEP"; a failed allocation answers null.
ZEP_RECURSIVE_VISITOR* zep_create_visitor_from_classes(ZEP_CALL_ARGS* args,
                                                       const ZEP_FAMILY_CLASS* classes);
// The same over zep_family_classes.
ZEP_RECURSIVE_VISITOR* zep_create_recursive_visitor(ZEP_CALL_ARGS* args);

// The entry operations of the exports.
enum ZEP_ENTRY_OPERATION : uint8_t {
  ZEP_ENTRY_BUILD,                     // build_rbq_netlist
  ZEP_ENTRY_REBUILD,                   // rebuild_rbq_netlist
  ZEP_ENTRY_UPDATE,                    // update_rbq_netlist
  ZEP_ENTRY_UPDATE_ALL_INTERCONNECTS,  // update_rbq_netlist_for_all_interconnects
};

// What one export does, over a class table: a visitor of the family ("Unable to create an zep
// visitor for this family." when none can be made), the entry operation, the visitor deleted,
// also when an internal error unwinds the call.
void zep_call_entry(ZEP_CALL_ARGS* args, ZEP_ENTRY_OPERATION entry, const ZEP_FAMILY_CLASS* classes);

// Deletes a visitor the factory made (its virtual destructor, then the tracked block).
void zep_delete_visitor(ZEP_RECURSIVE_VISITOR* visitor);

// Makes a visitor of class T with tracked allocation; null when the allocation fails.
template <class T>
ZEP_RECURSIVE_VISITOR* zep_make_visitor(ZEP_CALL_ARGS* args) {
  static MEM_TRACKER* const s_tracker = mem_get_tracker("ZEP", "ZEP_RECURSIVE_VISITOR", sizeof(T),
                                                        __FILE__, __LINE__);
  try {
    return mem_tracked_new<T>(s_tracker, args);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
