# 64-bit Windows (7 SP1 to 11); see cmake/mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LUMRADA_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
