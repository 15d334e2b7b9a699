// A Windows test process ends only after every thread it created has begun to run.
//
// The test framework keeps its per-thread data on Windows with a watcher thread that it creates
// at a thread's first trace, skip or failure. A test case that ends a few milliseconds later
// ends the process while that thread may still be being set up, and 32-bit Wine faults in its
// own signal handler when process exit stops a thread at that point (before the thread's
// segment registers are set): the process dies of a segmentation fault after its test passed.
// Stopping a thread that has begun to run is safe, so the process waits for that before it ends.
#include "thread_starts.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>

#include <atomic>

namespace {

// How long the process may wait at its end: far more than a thread takes to begin on a loaded
// machine, and a bound if one never does.
constexpr unsigned ZEP_EXIT_WAIT_MS = 10000;

// Threads that have begun to run, less those that have ended; the first thread is not counted.
std::atomic<long> g_running_threads{0};
DWORD g_first_thread = 0;

// The loader calls the program's thread callbacks on each thread as it begins and as it ends,
// and on the first thread when the process starts.
void NTAPI zep_count_thread(PVOID, DWORD reason, PVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_first_thread = GetCurrentThreadId();
      break;
    case DLL_THREAD_ATTACH:
      ++g_running_threads;
      break;
    case DLL_THREAD_DETACH:
      --g_running_threads;
      break;
    default:
      break;
  }
}

// The wait at the end of the process: static objects of the program are destroyed on the way
// out of main, before the process stops its other threads.
struct ZEP_EXIT_WAIT {
  ~ZEP_EXIT_WAIT() { zep_wait_for_thread_starts(ZEP_EXIT_WAIT_MS); }
} g_exit_wait;

}  // namespace

// Listed among the program's thread callbacks (the runtime's linker script gathers the
// .CRT$XL* sections into the list the loader calls).
extern "C" __attribute__((used, section(".CRT$XLM"))) const PIMAGE_TLS_CALLBACK
    zep_thread_count_callback = zep_count_thread;

int zep_threads_still_starting() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  const DWORD process = GetCurrentProcessId();
  long threads = 0;
  THREADENTRY32 entry;
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == process && entry.th32ThreadID != g_first_thread) ++threads;
  }
  CloseHandle(snapshot);
  // A thread that ends between the listing and this read counts as starting until it is gone.
  const long running = g_running_threads;
  return threads > running ? static_cast<int>(threads - running) : 0;
}

bool zep_wait_for_thread_starts(unsigned timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    const int starting = zep_threads_still_starting();
    if (starting <= 0) return starting == 0;
    if (GetTickCount64() >= deadline) return false;
    Sleep(1);
  }
}
