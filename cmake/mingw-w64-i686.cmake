# Toolchain for the 32-bit Windows build (x86) with MinGW-w64, posix thread model.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZEP_MINGW_TRIPLE i686-w64-mingw32)
# On x86 the compiler unwinds with DWARF tables that each copy of libgcc registers for its own
# module only: an exception thrown in one DLL and caught in another (every internal error of
# the message library) would end the process. So libgcc is the one shared DLL of all modules;
# libstdc++ stays linked in. The runtime DLLs are copied beside the binaries.
set(ZEP_MINGW_RUNTIME "-shared-libgcc -static-libstdc++")
set(ZEP_MINGW_RUNTIME_DLLS libgcc_s_dw2-1.dll libwinpthread-1.dll)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
