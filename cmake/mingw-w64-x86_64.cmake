# Toolchain for the 64-bit Windows build (x86-64) with MinGW-w64, posix thread model.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZEP_MINGW_TRIPLE x86_64-w64-mingw32)
# The whole compiler runtime (libgcc, libstdc++, winpthread) is linked into every binary, so the
# DLLs and tests import only system DLLs. Exceptions still cross DLLs: x86-64 unwinds through
# the system's tables. -static makes the driver take the archive of each library it adds.
set(ZEP_MINGW_RUNTIME "-static-libgcc -static-libstdc++ -static")
set(ZEP_MINGW_RUNTIME_DLLS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
