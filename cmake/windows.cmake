# What a build for Windows (cross-built with MinGW-w64, see cmake/mingw-w64-x86_64.cmake and
# scripts/windows/build.sh) does differently; included by the top CMakeLists.txt before the
# targets. The per-program parts (icon, version, plugins) follow the targets, in
# cmake/windows_programs.cmake.
#
# The artwork is rendered by a program that needs Qt Svg, which the Windows Qt here lacks: a cross
# build runs the renderer built on the build host instead, and so gets the same pixels as Linux.
set(LUMRADA_HOST_ARTWORK_RENDERER "" CACHE FILEPATH
  "lumrada_render_artwork built for the build host; when set, no renderer is built and Qt Svg is not needed")
set(LUMRADA_HOST_ICON_RENDERER "" CACHE FILEPATH
  "lumrada_render_icon built for the build host (makes the Windows program icon)")
option(LUMRADA_WINDOWS_HOST_TOOLS "Also build lumrada_render_icon, the Windows icon maker" OFF)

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
  endif()
  # The dependency prefixes of scripts/windows/deps.sh lie outside the MinGW sysroot that the
  # toolchain file searches.
  list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
endif()
