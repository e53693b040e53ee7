# Registers a GoogleTest executable with CTest one test suite per process.
#
# A process per test case costs more than the cases themselves (and more
# still under the sanitizers); a process per executable leaves the cores idle
# and names no culprit. A suite is the unit in between: `ctest -R` selects it,
# a failure shows that suite's GoogleTest output, and suites run in parallel.
#
# After each link the executable lists its suites into a file that CTest
# reads when it starts; an executable not yet built shows as one failing test.

set(ORVANE_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OrvaneListSuites.cmake)

# orvane_add_test_suites(TARGET [ENV var=value...])
function(orvane_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  string(REPLACE ";" "|" env_arg "${ARG_ENV}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D "TEST_ENV=${env_arg}" -D SUITES_FILE=${suites_file}
            -P ${ORVANE_LIST_SUITES_SCRIPT}
    BYPRODUCTS ${suites_file}
    VERBATIM)
  file(GENERATE OUTPUT ${include_file} CONTENT "\
if(EXISTS \"${suites_file}\")
  include(\"${suites_file}\")
  foreach(suite IN LISTS orvane_suites)
    add_test(\"${target}.\${suite}\" \"$<TARGET_FILE:${target}>\" \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"${target}.\${suite}\" PROPERTIES ENVIRONMENT \"${ARG_ENV}\"
      LABELS \"${target}\")
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
