# The Windows parts of the programs and the tests, after their targets exist (see cmake/windows.cmake):
# the static Qt plugins, lumrada.exe as a GUI program, the icon and version resources, Qt's Russian
# texts inside the program.
if(NOT WIN32)
  return()
endif()

# A static Qt links the plugins it is told to: the Windows platform, the native look, the picture
# formats the quiz program shows (PNG and BMP are in Qt Gui); the tests run on the offscreen one.
set(lumrada_gui_plugins
  Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin
  Qt6::QJpegPlugin Qt6::QGifPlugin Qt6::QICOPlugin)
qt_import_plugins(lumrada INCLUDE ${lumrada_gui_plugins})
# lumrada-files paints the test on paper: on the Windows platform, or the offscreen one in the tests.
qt_import_plugins(lumrada-files INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin
  Qt6::QJpegPlugin Qt6::QGifPlugin)
foreach(test IN ITEMS app_tests widgets_tests cli_tests)
  if(TARGET ${test})
    qt_import_plugins(${test} INCLUDE ${lumrada_gui_plugins} Qt6::QOffscreenIntegrationPlugin)
  endif()
endforeach()
# The import converts a document's pictures to JPEG, without a window: the picture formats alone.
foreach(program IN ITEMS lumrada-files cli_tests)
  if(TARGET ${program})
    qt_import_plugins(${program} INCLUDE Qt6::QJpegPlugin Qt6::QGifPlugin)
  endif()
endforeach()

set_target_properties(lumrada PROPERTIES WIN32_EXECUTABLE ON)

if(LUMRADA_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${PROJECT_BINARY_DIR}/tests/windows)
endif()

# The program icon, from the same drawings and the same renderer as the window's and the Linux
# desktop's icon: each size rendered as PNG, then packed into one .ico.
set(rc_dir ${PROJECT_BINARY_DIR}/packaging/windows)
set(rc_src ${PROJECT_SOURCE_DIR}/packaging/windows)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
lumrada_render_program_icon(icon_pngs ${rc_dir}/icons 16 24 32 48 64 256)
add_custom_command(
  OUTPUT ${rc_dir}/lumrada.ico
  COMMAND Python3::Interpreter ${rc_src}/make_ico.py ${rc_dir}/lumrada.ico ${icon_pngs}
  DEPENDS ${rc_src}/make_ico.py ${icon_pngs}
  COMMENT "Packing the program icon"
  VERBATIM)
add_custom_target(lumrada_icon DEPENDS ${rc_dir}/lumrada.ico)

# Version numbers as Windows wants them: four, separated by commas.
set(LUMRADA_RC_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR}")
foreach(part IN ITEMS MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    string(APPEND LUMRADA_RC_VERSION_NUMBERS ",0")
  else()
    string(APPEND LUMRADA_RC_VERSION_NUMBERS ",${PROJECT_VERSION_${part}}")
  endif()
endforeach()
configure_file(${rc_src}/version.rc.h.in ${rc_dir}/version.rc.h @ONLY)
# The manifest names the programs' architecture: x86 for the 32-bit build, amd64 for the 64-bit.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(LUMRADA_MANIFEST_ARCH amd64)
else()
  set(LUMRADA_MANIFEST_ARCH x86)
endif()
configure_file(${rc_src}/lumrada.manifest.in ${rc_dir}/lumrada.manifest @ONLY)
# For the installer's name and version (scripts/windows/build.sh).
file(WRITE ${rc_dir}/version.txt "${PROJECT_VERSION}\n")

foreach(program IN ITEMS lumrada lumrada-files)
  get_target_property(program_dir ${program} SOURCE_DIR)
  target_sources(${program} PRIVATE ${rc_src}/${program}.rc)
  set_source_files_properties(${rc_src}/${program}.rc TARGET_DIRECTORY ${program} PROPERTIES
    INCLUDE_DIRECTORIES "${rc_src};${rc_dir}"
    OBJECT_DEPENDS "${rc_dir}/lumrada.ico;${rc_dir}/version.rc.h;${rc_src}/version_block.rc;${rc_dir}/lumrada.manifest")
  add_dependencies(${program} lumrada_icon)
endforeach()

# Qt's own texts in Russian (the standard buttons, the colour and file dialogs), inside the program:
# a static Qt has no translations folder beside it. The catalogue is the build host's, of the same
# Qt version.
find_file(LUMRADA_QTBASE_RU_QM qtbase_ru.qm
  PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT LUMRADA_QTBASE_RU_QM)
  message(FATAL_ERROR "qtbase_ru.qm not found (Debian package qt6-translations-l10n)")
endif()
get_filename_component(qm_dir ${LUMRADA_QTBASE_RU_QM} DIRECTORY)
foreach(program IN ITEMS lumrada app_tests)
  if(TARGET ${program})
    qt_add_resources(${program} lumrada_qt_translations
      PREFIX /translations BASE ${qm_dir} FILES ${LUMRADA_QTBASE_RU_QM})
  endif()
endforeach()
