// The device instance of an atom, as the timing interface of the atom library answers it: the
// instance the atom is placed in (its atom fact device_instance) and the atom's index within it
// (device_instance_index, 0 unless given). An atom without the fact is in no instance.
#pragma once

#include <cstdint>

class GNR_ATOM_NODE;
class ZORF_INSTANCE;

class R7Q9_STA_INTERFACE {
 public:
  // The instance, or null (a null atom, or an atom in no instance; *index is then untouched).
  // One object per instance number for the process: atoms of one instance share it.
  static ZORF_INSTANCE* get_instance(const GNR_ATOM_NODE* atom, unsigned* index);
};
