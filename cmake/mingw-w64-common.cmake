# Shared part of the Windows cross builds with MinGW-w64 (posix thread model). Included by the
# per-architecture toolchain files after they set ZEP_MINGW_TRIPLE and ZEP_MINGW_RUNTIME.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10)

set(CMAKE_C_COMPILER ${ZEP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEP_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${ZEP_MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump of the target")

set(CMAKE_FIND_ROOT_PATH /usr/${ZEP_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime as the architecture file chose it. A DLL without export marks (the
# stand-ins) exports all its own symbols, but never those of the runtime archives linked into it.
set(ZEP_MINGW_NO_RUNTIME_EXPORTS "-Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libstdc++.a:libsupc++.a:libwinpthread.a")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ZEP_MINGW_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ZEP_MINGW_RUNTIME} ${ZEP_MINGW_NO_RUNTIME_EXPORTS}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ZEP_MINGW_RUNTIME} ${ZEP_MINGW_NO_RUNTIME_EXPORTS}")

# Test programs run under Wine; test discovery runs them at test time, so a build needs no Wine.
find_program(ZEP_WINE wine)
if(ZEP_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEP_WINE})
endif()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
