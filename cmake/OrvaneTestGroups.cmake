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
# A link after a change to a library alone keeps the listing: the tests are
# the program's own objects.
#
# A test given a name of its own (orvane_add_named_test) runs under that name
# only: its topic's group leaves it out, so no test runs twice, and a group
# left with nothing to run is not registered.

set(ORVANE_LIST_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OrvaneListTestGroups.cmake)
set(ORVANE_TEST_GROUP_CLAIMS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OrvaneTestGroupClaims.cmake)

# orvane_add_test_groups(TARGET [ENV var=value...])
function(orvane_add_test_groups target)
  cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
  set(groups_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  string(REPLACE ";" "|" env_arg "${ARG_ENV}")
  set_property(TARGET ${target} PROPERTY ORVANE_TEST_ENV "${ARG_ENV}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D "TEST_ENV=${env_arg}" -D GROUPS_FILE=${groups_file}
            -D TESTS_ROOT=${CMAKE_CURRENT_SOURCE_DIR} -D BUILD_ROOT=${CMAKE_BINARY_DIR}
            -D "OBJECTS=$<JOIN:$<TARGET_OBJECTS:${target}>,|>"
            -P ${ORVANE_LIST_TEST_GROUPS_SCRIPT}
    BYPRODUCTS ${groups_file} ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.json
    VERBATIM)
  file(GENERATE OUTPUT ${include_file} CONTENT "\
if(EXISTS \"${groups_file}\")
  include(\"${groups_file}\")
  set(claimed \"$<TARGET_PROPERTY:${target},ORVANE_NAMED_FILTERS>\")
  set(costs \"$<TARGET_PROPERTY:${target},ORVANE_GROUP_COSTS>\")
  foreach(group IN LISTS orvane_groups)
    set(filter \"\${orvane_group_\${group}}\")
    if(claimed)
      include(\"${ORVANE_TEST_GROUP_CLAIMS_SCRIPT}\")
      orvane_unclaimed_filter(filter \"\${filter}\" \"\${claimed}\")
    endif()
    if(filter)
      add_test(\"${target}.\${group}\" \"$<TARGET_FILE:${target}>\"
               \"--gtest_filter=\${filter}\")
      set_tests_properties(\"${target}.\${group}\" PROPERTIES ENVIRONMENT \"${ARG_ENV}\"
        LABELS \"${target}\")
      list(FIND costs \"\${group}\" at)
      if(at GREATER -1)
        math(EXPR at \"\${at} + 1\")
        list(GET costs \${at} cost)
        set_tests_properties(\"${target}.\${group}\" PROPERTIES COST \${cost})
      endif()
    endif()
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# orvane_add_named_test(TARGET NAME FILTER)
#
# The tests FILTER selects from TARGET (a GoogleTest filter of positive
# patterns), as the CTest test TARGET.NAME in the target's environment, and
# taken out of their topic groups.
function(orvane_add_named_test target name filter)
  if(filter MATCHES "-")
    message(FATAL_ERROR "${target}.${name}: a named test's filter has no negative patterns")
  endif()
  get_target_property(environment ${target} ORVANE_TEST_ENV)
  add_test(NAME ${target}.${name} COMMAND ${target} --gtest_filter=${filter})
  set_tests_properties(${target}.${name} PROPERTIES LABELS ${target})
  if(environment)
    set_tests_properties(${target}.${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  string(REPLACE ":" ";" patterns "${filter}")
  set_property(TARGET ${target} APPEND PROPERTY ORVANE_NAMED_FILTERS ${patterns})
endfunction()

# orvane_set_test_costs(NAME SECONDS [NAME SECONDS...])
#
# The long tests, with their rough seconds, start first. With no timings from
# an earlier run, as in a clean clone, CTest starts tests in the order they
# were added, and a long one added late runs on alone while the other cores
# stand idle. NAME is a test added by name, or a topic group TARGET.GROUP,
# which exists only once its program has listed its groups.
function(orvane_set_test_costs)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name seconds)
    if(TEST ${name})
      set_tests_properties(${name} PROPERTIES COST ${seconds})
      continue()
    endif()
    string(FIND "${name}" "." dot)
    if(dot GREATER 0)
      string(SUBSTRING "${name}" 0 ${dot} target)
      math(EXPR group_start "${dot} + 1")
      string(SUBSTRING "${name}" ${group_start} -1 group)
    endif()
    if(dot GREATER 0 AND TARGET ${target})
      set_property(TARGET ${target} APPEND PROPERTY ORVANE_GROUP_COSTS ${group} ${seconds})
    else()
      message(AUTHOR_WARNING "A test cost for ${name}, which is no test here")
    endif()
  endwhile()
endfunction()
