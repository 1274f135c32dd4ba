# 32-bit Windows (runs on 32- and 64-bit Windows 7 SP1 to 11); see cmake/mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(LUMRADA_MINGW_TRIPLE i686-w64-mingw32)
# SSE2 as every processor that runs Windows 8 has, and as Qt's drawing code expects; GCC realigns
# the stack where Windows calls in with SSE on.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
