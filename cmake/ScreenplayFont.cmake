# The screenplay font "Courier Orvane", made from Debian's fonts-courier-prime
# by scripts/make-screenplay-font.py. The program registers every font in its
# fonts folder at start-up; in the build tree that folder is src/fonts beside
# build/src/orvane, once installed share/orvane/fonts.

# Internal cache entry: the deferred call below runs in the top folder's scope.
set(ORVANE_FONTS_BUILD_DIR ${CMAKE_BINARY_DIR}/src/fonts CACHE INTERNAL "")
set(ORVANE_FONT_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/make-screenplay-font.py)
set(ORVANE_FONT_OUTPUTS
    ${ORVANE_FONTS_BUILD_DIR}/CourierOrvane-Regular.otf
    ${ORVANE_FONTS_BUILD_DIR}/CourierOrvane-Bold.otf
    ${ORVANE_FONTS_BUILD_DIR}/CourierOrvane-Italic.otf
    ${ORVANE_FONTS_BUILD_DIR}/CourierOrvane-BoldItalic.otf
    ${ORVANE_FONTS_BUILD_DIR}/OFL.txt)

# The first Python that has fontTools: a python3 earlier on the PATH (pyenv,
# a virtual environment) may lack the Debian module.
if(NOT ORVANE_FONT_PYTHON)
  find_program(ORVANE_PATH_PYTHON NAMES python3)
  foreach(candidate IN ITEMS ${ORVANE_PATH_PYTHON} /usr/bin/python3)
    if(EXISTS ${candidate})
      execute_process(COMMAND ${candidate} -c "import fontTools"
                      RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
      if(NOT no_fonttools)
        set(ORVANE_FONT_PYTHON ${candidate} CACHE FILEPATH "Python with fontTools")
        break()
      endif()
    endif()
  endforeach()
  if(NOT ORVANE_FONT_PYTHON)
    message(FATAL_ERROR "No python3 with fontTools: run scripts/install-deps.sh")
  endif()
endif()

add_custom_command(
  OUTPUT ${ORVANE_FONT_OUTPUTS}
  COMMAND ${ORVANE_FONT_PYTHON} ${ORVANE_FONT_SCRIPT} ${ORVANE_FONTS_BUILD_DIR}
  DEPENDS ${ORVANE_FONT_SCRIPT}
  COMMENT "Making the screenplay font Courier Orvane"
  VERBATIM)
add_custom_target(ScreenplayFont ALL DEPENDS ${ORVANE_FONT_OUTPUTS})

install(FILES ${ORVANE_FONT_OUTPUTS} DESTINATION share/orvane/fonts)

# The program and the test executables run with the fonts in place. The tests
# are defined after this folder, so they are looked up at the end of the
# configuration.
if(TARGET orvane)
  add_dependencies(orvane ScreenplayFont)
endif()

function(orvane_screenplay_font_for_tests)
  if(NOT ORVANE_BUILD_TESTS)
    return()
  endif()
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      add_dependencies(${target} ScreenplayFont)
      target_compile_definitions(${target}
        PRIVATE ORVANE_BUILT_FONTS_DIR="${ORVANE_FONTS_BUILD_DIR}")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orvane_screenplay_font_for_tests)
