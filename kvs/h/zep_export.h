// Export marking of the library: the entry points and the exported classes carry ZEP_EXPORT;
// everything else is hidden (-fvisibility=hidden on ELF, no dllexport on Windows).
#pragma once

#if defined(_WIN32)
#  if defined(ZEP_BUILDING_LIBRARY)
#    define ZEP_EXPORT __declspec(dllexport)
#  else
#    define ZEP_EXPORT
#  endif
#else
#  define ZEP_EXPORT __attribute__((visibility("default")))
#endif
