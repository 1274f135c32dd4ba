# Cross-compiling for Windows with Debian's MinGW-w64 (the -posix thread model, which std::thread
# and Qt need), for the architecture that the including toolchain file names in
# LUMRADA_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR: cmake/mingw-w64-i686.cmake (32-bit) or
# cmake/mingw-w64-x86_64.cmake (64-bit). Used for the project and for the libraries that
# scripts/windows/deps.sh builds.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${LUMRADA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMRADA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMRADA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${LUMRADA_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${LUMRADA_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and the prefixes named in CMAKE_PREFIX_PATH,
# programs from the build host.
set(CMAKE_FIND_ROOT_PATH /usr/${LUMRADA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
