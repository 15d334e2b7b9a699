// Marks for the address sanitizer: memory that a pool keeps but has not handed out is poisoned,
// so that a use after release or past a block's end is still caught. No-ops in other builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#  include <sanitizer/asan_interface.h>
#  define MEM_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#  define MEM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#  define MEM_POISON(p, n) ((void)(p), (void)(n))
#  define MEM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
