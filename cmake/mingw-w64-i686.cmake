# 32-bit Windows (runs on 32- and 64-bit Windows 7 SP1 to 11); see cmake/mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(LUMRADA_MINGW_TRIPLE i686-w64-mingw32)
# SSE2 as every processor that runs Windows 8 has, and as Qt's drawing code expects; GCC realigns
# the stack where Windows calls in with SSE on. A 64-bit time_t, as on 64-bit Windows: MinGW-w64's
# 32-bit default ends in January 2038 (the C run time's _time64 family serves it, there since
# Windows XP).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -D__MINGW_USE_VC2005_COMPAT")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -D__MINGW_USE_VC2005_COMPAT")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
