# Registers a GoogleTest executable with CTest one test folder per process:
# the suites whose sources stand in one topic folder (Foundation/Files) run
# together, as the test "CoreTests.Foundation/Files".
#
# A process per test case costs more than the cases themselves (starting a
# sanitized test program takes about half a second); a process per program
# leaves the cores idle and names no culprit. A topic is the unit in between:
# `ctest -R Files` selects it, a failure shows its GoogleTest output, and
# topics run in parallel.
#
# After each link the executable lists its groups into a file that CTest
# reads when it starts; an executable not yet built shows as one failing test.

set(ORVANE_LIST_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OrvaneListTestGroups.cmake)

# orvane_add_test_groups(TARGET [ENV var=value...])
function(orvane_add_test_groups target)
  cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
  set(groups_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  string(REPLACE ";" "|" env_arg "${ARG_ENV}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D "TEST_ENV=${env_arg}" -D GROUPS_FILE=${groups_file}
            -D TESTS_ROOT=${CMAKE_CURRENT_SOURCE_DIR} -D BUILD_ROOT=${CMAKE_BINARY_DIR}
            -P ${ORVANE_LIST_TEST_GROUPS_SCRIPT}
    BYPRODUCTS ${groups_file} ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.json
    VERBATIM)
  file(GENERATE OUTPUT ${include_file} CONTENT "\
if(EXISTS \"${groups_file}\")
  include(\"${groups_file}\")
  foreach(group IN LISTS orvane_groups)
    add_test(\"${target}.\${group}\" \"$<TARGET_FILE:${target}>\"
             \"--gtest_filter=\${orvane_group_\${group}}\")
    set_tests_properties(\"${target}.\${group}\" PROPERTIES ENVIRONMENT \"${ARG_ENV}\"
      LABELS \"${target}\")
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
