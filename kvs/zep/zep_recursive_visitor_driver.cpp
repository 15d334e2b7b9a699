// The build driver: the entry operations and their passes, the per-atom loop, the PLL pass, the
// walk over output and input terms with its pending list, the update-only and interconnect
// passes, the delay-cache step and the small operations the visit operations call for the walk.
#include "zep_recursive_visitor.h"

bool ZEP_RECURSIVE_VISITOR::update_rbq_only() { return m_sync_mode == 2 || m_sync_mode == 3; }
