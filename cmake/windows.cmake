# What a build for Windows (cross-built with MinGW-w64, see cmake/mingw-w64.cmake and
# scripts/windows/build.sh) does differently; included by the top CMakeLists.txt before the
# targets. The per-program parts (icon, version, plugins) follow the targets, in
# cmake/windows_programs.cmake.
#
# The artwork is rendered by a program that needs Qt Svg, which the Windows Qt here lacks: a cross
# build runs the renderer built on the build host instead, and so gets the same pixels as Linux.
set(LUMRADA_HOST_ARTWORK_RENDERER "" CACHE FILEPATH
  "lumrada_render_artwork built for the build host; when set, no renderer is built and Qt Svg is not needed")

if(LUMRADA_HOST_ARTWORK_RENDERER)
  set(LUMRADA_QT_SVG)
else()
  set(LUMRADA_QT_SVG Svg)
endif()

if(WIN32)
  enable_language(RC)
  if(MINGW)
    # No libgcc, libstdc++ or winpthread DLLs beside the programs: everything is linked in.
    add_link_options(-static)
    # GCC 12 sees overlapping copies inside std::string where there are none (its bug 105329),
    # at the optimisation level of a release build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(lumrada_warnings INTERFACE -Wno-restrict)
    endif()
  endif()
  # The dependency prefixes of scripts/windows/deps.sh lie outside the MinGW sysroot that the
  # toolchain file searches.
  list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

  # On the Linux build host the tests (and their discovery) run under Wine, through
  # scripts/windows/wine-run.sh with Wine's folders inside this build folder.
  if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR AND CMAKE_HOST_UNIX)
    find_program(LUMRADA_WINE wine)
    if(LUMRADA_WINE)
      file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/wine-run CONTENT
        "#!/bin/sh\nexec '${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh' \"\${LUMRADA_WINE_ROOT:-${PROJECT_BINARY_DIR}/wine}\" \"$@\"\n" @ONLY)
      file(CHMOD ${PROJECT_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
    endif()
  endif()
endif()
