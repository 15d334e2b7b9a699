// Stack segments of the netlist walk: the walk's stack state of each thread, the segments, and the
// switch onto a segment and back on the same thread (ucontext on POSIX systems, fibers on
// Windows). An exception never crosses a switch: it is caught where the segment's walk began and
// thrown again on the stack the walk came from.
#include "zep_recursive_visitor_stack.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "jov_mem/jov_mem.h"
#include "zep_check.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#endif

// The address sanitizer keeps a shadow of each stack: it is told of every switch.
#if defined(__SANITIZE_ADDRESS__)
#define ZEP_STACK_SWITCH_ANNOTATED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEP_STACK_SWITCH_ANNOTATED 1
#endif
#endif
#ifdef ZEP_STACK_SWITCH_ANNOTATED
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// How much of a stack the walk may use before its next visit moves to a fresh segment. On the
// caller's stack the walk takes little, since the host may run it on a thread with a small stack.
// A segment keeps room past its budget for one more visit and the calls below it.
constexpr size_t ZEP_CALLER_STACK_BUDGET = 64u * 1024u;
constexpr size_t ZEP_SEGMENT_SIZE = (sizeof(void*) >= 8 ? 64u : 16u) * 1024u * 1024u;
constexpr size_t ZEP_SEGMENT_MARGIN = 1024u * 1024u;
constexpr size_t ZEP_SEGMENT_BUDGET = ZEP_SEGMENT_SIZE - ZEP_SEGMENT_MARGIN;

// What runs on a segment, and the exception that left it.
struct ZEP_STACK_TASK {
  void (*call)(void*);
  void* arg;
  std::exception_ptr error;
};

struct ZEP_STACK_SEGMENT {
#ifdef _WIN32
  void* fiber = nullptr;
  void* caller_fiber = nullptr;
#else
  void* mapping = nullptr;  // a guard page, then the stack
  size_t mapping_size = 0;
  char* stack = nullptr;
  size_t stack_size = 0;
  ucontext_t segment_context;
  ucontext_t caller_context;
#ifdef ZEP_STACK_SWITCH_ANNOTATED
  void* caller_fake_stack = nullptr;
  const void* caller_bottom = nullptr;
  size_t caller_size = 0;
#endif
#endif
  ZEP_STACK_TASK* task = nullptr;
  // The walk's state on the stack the segment was entered from, put back when it returns.
  uintptr_t caller_base = 0;
  size_t caller_budget = 0;
  ZEP_STACK_SEGMENT* caller_segment = nullptr;
};

// The walk's stack state of one thread.
struct ZEP_WALK_STACK {
  uintptr_t base = 0;                    // where the walk on the current stack began; 0: no walk
  size_t budget = 0;                     // how much of that stack the walk may use
  ZEP_STACK_SEGMENT* segment = nullptr;  // the segment the walk runs on; null: the caller's stack
  ZEP_STACK_SEGMENT* spare = nullptr;    // a segment given back, kept for the next move
};

thread_local ZEP_WALK_STACK t_walk;

inline uintptr_t zep_frame_address() {
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// The start of the walk on a segment: its budget counts from here. The task's exception stays
// on the segment.
void zep_run_segment_task(ZEP_STACK_SEGMENT* segment) {
  ZEP_WALK_STACK& walk = t_walk;
  walk.base = zep_frame_address();
  walk.budget = ZEP_SEGMENT_BUDGET;
  ZEP_STACK_TASK* task = segment->task;
  try {
    task->call(task->arg);
  } catch (...) {
    task->error = std::current_exception();
  }
}

#ifdef _WIN32

// A segment's fiber runs one task each time it is switched to, then switches back to the fiber
// that gave it; it never returns (the end of a fiber's function ends its thread).
VOID CALLBACK zep_segment_fiber(LPVOID parameter) {
  ZEP_STACK_SEGMENT* segment = static_cast<ZEP_STACK_SEGMENT*>(parameter);
  for (;;) {
    zep_run_segment_task(segment);
    SwitchToFiber(segment->caller_fiber);
  }
}

ZEP_STACK_SEGMENT* zep_new_segment() {
  ZEP_STACK_SEGMENT* segment = MEM_NEW("ZEP", ZEP_STACK_SEGMENT);
  segment->fiber = CreateFiberEx(64u * 1024u, ZEP_SEGMENT_SIZE, FIBER_FLAG_FLOAT_SWITCH,
                                 zep_segment_fiber, segment);
  if (segment->fiber == nullptr) {
    mem_tracked_delete(segment);
    return nullptr;
  }
  return segment;
}

void zep_free_segment(ZEP_STACK_SEGMENT* segment) {
  if (segment == nullptr) return;
  DeleteFiber(segment->fiber);
  mem_tracked_delete(segment);
}

void zep_clear_segment_for_reuse(ZEP_STACK_SEGMENT*) {}

// The running fiber. The header's inline read of the thread block trips a false array-bounds
// warning of the compiler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
void* zep_current_fiber() { return GetCurrentFiber(); }
#pragma GCC diagnostic pop

// Runs the segment's task and comes back. A thread that is not a fiber yet becomes one for the
// switch and is a plain thread again afterwards; a host's fiber stays as it is.
bool zep_switch_to_segment(ZEP_STACK_SEGMENT* segment) {
  bool converted = false;
  void* caller = nullptr;
  if (IsThreadAFiber()) {
    caller = zep_current_fiber();
  } else {
    caller = ConvertThreadToFiberEx(nullptr, FIBER_FLAG_FLOAT_SWITCH);
    if (caller == nullptr) return false;
    converted = true;
  }
  segment->caller_fiber = caller;
  SwitchToFiber(segment->fiber);
  if (converted) ConvertFiberToThread();
  return true;
}

#else

ZEP_STACK_SEGMENT* zep_new_segment() {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t mapping_size = ZEP_SEGMENT_SIZE + page;
  ZEP_STACK_SEGMENT* segment = MEM_NEW("ZEP", ZEP_STACK_SEGMENT);
  void* mapping = mmap(nullptr, mapping_size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  // The lowest page stays inaccessible: a walk past the segment's end faults at once.
  if (mapping == MAP_FAILED || mprotect(mapping, page, PROT_NONE) != 0) {
    if (mapping != MAP_FAILED) munmap(mapping, mapping_size);
    mem_tracked_delete(segment);
    return nullptr;
  }
  segment->mapping = mapping;
  segment->mapping_size = mapping_size;
  segment->stack = static_cast<char*>(mapping) + page;
  segment->stack_size = ZEP_SEGMENT_SIZE;
  return segment;
}

// Frames left on a segment keep their poisoned shadow; it is cleared before the stack is used
// again or unmapped.
void zep_clear_segment_for_reuse(ZEP_STACK_SEGMENT* segment) {
#ifdef ZEP_STACK_SWITCH_ANNOTATED
  __asan_unpoison_memory_region(segment->stack, segment->stack_size);
#else
  (void)segment;
#endif
}

void zep_free_segment(ZEP_STACK_SEGMENT* segment) {
  if (segment == nullptr) return;
  zep_clear_segment_for_reuse(segment);
  munmap(segment->mapping, segment->mapping_size);
  mem_tracked_delete(segment);
}

// The first function on a segment's stack: it runs the task and goes back to the caller's
// context, so it never returns.
void zep_segment_entry() {
  ZEP_STACK_SEGMENT* segment = t_walk.segment;
#ifdef ZEP_STACK_SWITCH_ANNOTATED
  __sanitizer_finish_switch_fiber(nullptr, &segment->caller_bottom, &segment->caller_size);
#endif
  zep_run_segment_task(segment);
#ifdef ZEP_STACK_SWITCH_ANNOTATED
  __sanitizer_start_switch_fiber(nullptr, segment->caller_bottom, segment->caller_size);
#endif
  setcontext(&segment->caller_context);
  std::abort();  // setcontext returns only when it cannot switch: there is no way back
}

// Runs the segment's task and comes back: the caller's context is saved, the segment's context
// starts at zep_segment_entry on the segment's stack, and its end resumes the saved context.
bool zep_switch_to_segment(ZEP_STACK_SEGMENT* segment) {
  if (getcontext(&segment->segment_context) != 0) return false;
  segment->segment_context.uc_stack.ss_sp = segment->stack;
  segment->segment_context.uc_stack.ss_size = segment->stack_size;
  segment->segment_context.uc_link = nullptr;
  makecontext(&segment->segment_context, zep_segment_entry, 0);
  volatile bool back = false;
  if (getcontext(&segment->caller_context) != 0) return false;  // the segment's end resumes here
  if (!back) {
    back = true;
#ifdef ZEP_STACK_SWITCH_ANNOTATED
    __sanitizer_start_switch_fiber(&segment->caller_fake_stack, segment->stack, segment->stack_size);
#endif
    setcontext(&segment->segment_context);
    return false;  // setcontext returns only when it could not switch
  }
#ifdef ZEP_STACK_SWITCH_ANNOTATED
  __sanitizer_finish_switch_fiber(segment->caller_fake_stack, nullptr, nullptr);
#endif
  return true;
}

#endif

// A segment that has returned: kept as the spare when there is none, else freed.
void zep_give_back_segment(ZEP_STACK_SEGMENT* segment) {
  ZEP_WALK_STACK& walk = t_walk;
  if (walk.spare == nullptr) {
    zep_clear_segment_for_reuse(segment);
    walk.spare = segment;
  } else {
    zep_free_segment(segment);
  }
}

}  // namespace

ZEP_WALK_STACK_SCOPE::ZEP_WALK_STACK_SCOPE() {
  ZEP_WALK_STACK& walk = t_walk;
  const uintptr_t here = zep_frame_address();
  if (walk.base == 0) {
    walk.base = here;
    walk.budget = ZEP_CALLER_STACK_BUDGET;
    m_outermost = true;
    return;
  }
  const uintptr_t used = walk.base > here ? walk.base - here : here - walk.base;
  m_fresh_segment = used > walk.budget;
}

ZEP_WALK_STACK_SCOPE::~ZEP_WALK_STACK_SCOPE() {
  if (!m_outermost) return;
  ZEP_WALK_STACK& walk = t_walk;
  walk.base = 0;
  zep_free_segment(walk.spare);
  walk.spare = nullptr;
}

void zep_run_on_fresh_stack_segment(void (*call)(void*), void* arg) {
  ZEP_WALK_STACK& walk = t_walk;
  ZEP_STACK_SEGMENT* segment = walk.spare;
  walk.spare = nullptr;
  if (segment == nullptr) segment = zep_new_segment();
  ZEP_CHECK(segment != nullptr, "no stack segment for the netlist walk");

  ZEP_STACK_TASK task{call, arg, nullptr};
  segment->task = &task;
  segment->caller_base = walk.base;
  segment->caller_budget = walk.budget;
  segment->caller_segment = walk.segment;
  walk.segment = segment;
  const bool switched = zep_switch_to_segment(segment);
  walk.base = segment->caller_base;
  walk.budget = segment->caller_budget;
  walk.segment = segment->caller_segment;
  zep_give_back_segment(segment);

  ZEP_CHECK(switched, "no stack segment for the netlist walk");
  if (task.error) std::rethrow_exception(task.error);
}
