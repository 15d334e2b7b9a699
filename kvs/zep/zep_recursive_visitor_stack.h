// Stack segments of the netlist walk. The walk recurses once per atom of a chain whose sources
// have no node yet, so a long chain needs more stack than the host's thread may have. Past a
// budget, the rest of a visit runs on a fresh stack segment of the same thread, and the walk comes
// back to the stack it left when that visit returns: the same calls in the same order, on the
// caller's thread, whatever the depth.
#pragma once

// One per visit of an atom (the check point of the walk). The outermost visit on a thread marks
// where the walk's use of the caller's stack begins; a nested visit learns whether the stack it
// runs on has used up its budget.
class ZEP_WALK_STACK_SCOPE {
 public:
  ZEP_WALK_STACK_SCOPE();
  ~ZEP_WALK_STACK_SCOPE();
  ZEP_WALK_STACK_SCOPE(const ZEP_WALK_STACK_SCOPE&) = delete;
  ZEP_WALK_STACK_SCOPE& operator=(const ZEP_WALK_STACK_SCOPE&) = delete;

  bool needs_fresh_segment() const { return m_fresh_segment; }

 private:
  bool m_outermost = false;
  bool m_fresh_segment = false;
};

// Runs call (arg) on a fresh stack segment of the calling thread and returns when it has
// returned. An exception that leaves call is caught on the segment and thrown again here, on the
// caller's stack. A segment that cannot be made is the internal error "no stack segment for the
// netlist walk".
void zep_run_on_fresh_stack_segment(void (*call)(void*), void* arg);

template <class FN>
void zep_run_on_fresh_stack_segment(FN& fn) {
  zep_run_on_fresh_stack_segment([](void* p) { (*static_cast<FN*>(p))(); }, &fn);
}
