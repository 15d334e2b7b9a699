// The process's current compiler facade.
#include "cmp/cmp_facade.h"

namespace {
CMP_FACADE*& current() {
  static CMP_FACADE* facade = nullptr;
  return facade;
}
}  // namespace

CMP_FACADE* CMP_FACADE::get_current() { return current(); }
void CMP_FACADE::set_current(CMP_FACADE* facade) { current() = facade; }
