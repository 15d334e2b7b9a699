// Threads still starting: a thread created suspended has not begun to run until it is resumed,
// the wait sees it begin, and a thread that has ended is no longer counted.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "thread_starts.h"

namespace {

DWORD WINAPI wait_for_gate(LPVOID gate) {
  WaitForSingleObject(static_cast<HANDLE>(gate), INFINITE);
  return 0;
}

TEST(ThreadStarts, SuspendedThreadStartsWhenResumedAndEndedThreadIsGone) {
  ASSERT_TRUE(zep_wait_for_thread_starts(10000));
  ASSERT_EQ(zep_threads_still_starting(), 0);

  HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(gate, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, wait_for_gate, gate, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(zep_threads_still_starting(), 1);
  EXPECT_FALSE(zep_wait_for_thread_starts(50));

  // Running and blocked on the gate: begun.
  ResumeThread(thread);
  EXPECT_TRUE(zep_wait_for_thread_starts(10000));
  EXPECT_EQ(zep_threads_still_starting(), 0);

  SetEvent(gate);
  EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(zep_threads_still_starting(), 0);
  CloseHandle(thread);
  CloseHandle(gate);
}

}  // namespace
