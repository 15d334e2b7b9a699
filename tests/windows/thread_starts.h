// Threads of a Windows test process that exist but have not yet begun to run, and the wait for
// them. A program built with thread_starts.cpp also makes that wait when it ends (see there).
#pragma once

// How many threads of this process (other than its first) have been created but not yet begun
// to run: a thread has begun once the loader has told the program of it. -1: the threads of
// the process cannot be listed.
int zep_threads_still_starting();

// Waits until no thread of this process is still starting, at most timeout_ms milliseconds.
// True when none is; false after the timeout or when the threads cannot be listed.
bool zep_wait_for_thread_starts(unsigned timeout_ms);
