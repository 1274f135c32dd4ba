# The tool's artwork: hand-written SVG sources. The lists name them relative to resources/ and are
# turned into absolute paths at the end.
#
# LUMRADA_RENDERED_ARTWORK: drawn once at build time at their only size (render_artwork.cpp).
# LUMRADA_RUNTIME_ARTWORK: compiled into the resources and drawn at the size the window gives them;
# with PREFIX "/artwork" and BASE resources/ each is found at ":/artwork/svg/<name>.svg".
set(LUMRADA_RENDERED_ARTWORK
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
)
set(LUMRADA_RUNTIME_ARTWORK
  # the main window's two pictures
  svg/landscape.svg
  svg/portrait.svg
)
list(TRANSFORM LUMRADA_RENDERED_ARTWORK PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
list(TRANSFORM LUMRADA_RUNTIME_ARTWORK PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
