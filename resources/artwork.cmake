# The tool's artwork: hand-written SVG sources, rendered when the program is built
# (render_artwork.cpp). The list names them relative to resources/; it is turned into absolute paths
# at the end.
set(LUMRADA_ARTWORK
  # button glyphs "BIT1" ... "BIT23"
  svg/bit1.svg
  svg/bit2.svg
  svg/bit3.svg
  svg/bit4.svg
  svg/bit5.svg
  svg/bit6.svg
  svg/bit7.svg
  svg/bit8.svg
  svg/bit9.svg
  svg/bit10.svg
  svg/bit11.svg
  svg/bit12.svg
  svg/bit13.svg
  svg/bit14.svg
  svg/bit15.svg
  svg/bit16.svg
  svg/bit17.svg
  svg/bit18.svg
  svg/bit19.svg
  svg/bit20.svg
  svg/bit21.svg
  svg/bit22.svg
  svg/bit23.svg
  # the ten icons the quiz program can use
  svg/icon0.svg
  svg/icon1.svg
  svg/icon2.svg
  svg/icon3.svg
  svg/icon4.svg
  svg/icon5.svg
  svg/icon6.svg
  svg/icon7.svg
  svg/icon8.svg
  svg/icon9.svg
  # the dialogs' pictures and the program icon
  svg/password.svg
  svg/about.svg
  svg/program_icon.svg
  svg/program_icon_small.svg
  # the main window's two pictures
  svg/landscape.svg
  svg/portrait.svg
)
list(TRANSFORM LUMRADA_ARTWORK PREPEND "${CMAKE_CURRENT_LIST_DIR}/")

# lumrada_render_program_icon(<files-var> <folder> <side>...): build rules that render the program icon
# as <folder>/lumrada-<side>.png for each side, the smallest sizes from their own plainer drawing; the
# caller hangs the files on a target of its own (add_custom_target(... DEPENDS ${<files-var>})).
function(lumrada_render_program_icon files_var folder)
  set(files)
  foreach(side IN LISTS ARGN)
    if(side LESS 32)
      set(svg "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/svg/program_icon_small.svg")
    else()
      set(svg "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/svg/program_icon.svg")
    endif()
    set(png "${folder}/lumrada-${side}.png")
    # A cross build renders with the build host's renderer (LUMRADA_HOST_ARTWORK_RENDERER).
    if(LUMRADA_HOST_ARTWORK_RENDERER)
      set(renderer "${LUMRADA_HOST_ARTWORK_RENDERER}")
    else()
      set(renderer $<TARGET_FILE:lumrada_render_artwork>)
    endif()
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
        ${renderer} --png "${svg}" ${side} "${png}"
      DEPENDS ${renderer} "${svg}"
      COMMENT "Rendering the program icon at ${side} px"
      VERBATIM)
    list(APPEND files "${png}")
  endforeach()
  set(${files_var} ${files} PARENT_SCOPE)
endfunction()
