# cmake -D TEST_EXECUTABLE=... -D TEST_ENV=var=value|... -D TESTS_ROOT=...
#       -D GROUPS_FILE=... [-D OBJECTS=object|...] -P OrvaneListTestGroups.cmake
#
# Groups the test suites of a GoogleTest executable by the test folder their
# source stands in (a topic folder such as Foundation/Files), and writes the
# groups for OrvaneTestGroups.cmake: the list orvane_groups, and for each group
# G the variable orvane_group_G, its GoogleTest filter.

# The tests are the executable's own objects (OBJECTS): when none has
# changed since the last listing, as after a change to a library alone, the
# listing stands, and the sanitized program is not started again.
get_filename_component(listing_file "${GROUPS_FILE}" NAME_WE)
get_filename_component(listing_dir "${GROUPS_FILE}" DIRECTORY)
set(listing_file "${listing_dir}/${listing_file}.json")
set(stamp "# ${TESTS_ROOT} ${BUILD_ROOT} ${OBJECTS}")
if(OBJECTS AND EXISTS "${GROUPS_FILE}" AND EXISTS "${listing_file}"
   AND NOT "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${GROUPS_FILE}")
  file(STRINGS "${GROUPS_FILE}" listed_stamp LIMIT_COUNT 1)
  if(listed_stamp STREQUAL stamp)
    set(listing_stands TRUE)
    string(REPLACE "|" ";" objects "${OBJECTS}")
    foreach(object IN LISTS objects)
      if(NOT EXISTS "${object}" OR "${object}" IS_NEWER_THAN "${GROUPS_FILE}")
        set(listing_stands FALSE)
      endif()
    endforeach()
    if(listing_stands)
      return()
    endif()
  endif()
endif()

string(REPLACE "|" ";" environment "${TEST_ENV}")
foreach(assignment IN LISTS environment)
  string(FIND "${assignment}" "=" eq)
  string(SUBSTRING "${assignment}" 0 ${eq} var)
  math(EXPR value_start "${eq} + 1")
  string(SUBSTRING "${assignment}" ${value_start} -1 value)
  set(ENV{${var}} "${value}")
endforeach()
# Listing runs no test: a leak report of the start-up objects is not this
# step's to judge.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                        "--gtest_output=json:${listing_file}"
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS "${listing_file}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${output}${errors}")
endif()
file(READ "${listing_file}" listing)

# Each suite's name and the file of its first case (every case of a suite
# stands in one file). string(JSON) parses the whole listing again on every
# call, seconds for the larger programs after every link, so the listing's
# fixed layout (a suite's name six spaces in, a case's file ten) is read in
# one pass; string(JSON) reads it only where that pass does not find every
# suite.
string(JSON suite_count LENGTH "${listing}" testsuites)
if(suite_count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite")
endif()
set(suites)
set(files)
string(REGEX MATCHALL "\n      \"name\": \"[^\";]*\"|\n          \"file\": \"[^\";]*\""
       tokens "${listing}")
set(wants_file FALSE)
foreach(token IN LISTS tokens)
  string(REGEX REPLACE "^[^:]*: \"(.*)\"$" "\\1" value "${token}")
  string(REPLACE "\\/" "/" value "${value}")
  if(token MATCHES "^\n      \"name\"")
    list(APPEND suites "${value}")
    set(wants_file TRUE)
  elseif(wants_file)
    list(APPEND files "${value}")
    set(wants_file FALSE)
  endif()
endforeach()
list(LENGTH suites found_suites)
list(LENGTH files found_files)
math(EXPR last "${suite_count} - 1")
if(NOT found_suites EQUAL suite_count OR NOT found_files EQUAL suite_count)
  set(suites)
  set(files)
  foreach(index RANGE ${last})
    string(JSON suite GET "${listing}" testsuites ${index} name)
    string(JSON file GET "${listing}" testsuites ${index} testsuite 0 file)
    list(APPEND suites "${suite}")
    list(APPEND files "${file}")
  endforeach()
endif()

set(groups)
foreach(index RANGE ${last})
  list(GET suites ${index} suite)
  list(GET files ${index} file)
  # The compiler may have been given the source relative to the build folder
  # (ccache does that, so that clones in other folders share the cache).
  get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${BUILD_ROOT}")
  file(RELATIVE_PATH relative "${TESTS_ROOT}" "${file}")
  get_filename_component(group "${relative}" DIRECTORY)
  if(group STREQUAL "" OR group MATCHES "^\\.\\.")
    set(group "other")
  endif()
  string(MAKE_C_IDENTIFIER "${group}" key)
  if(NOT DEFINED filter_${key})
    list(APPEND groups "${group}")
    set(filter_${key} "${suite}.*")
  else()
    string(APPEND filter_${key} ":${suite}.*")
  endif()
endforeach()

set(content "${stamp}\nset(orvane_groups \"${groups}\")\n")
foreach(group IN LISTS groups)
  string(MAKE_C_IDENTIFIER "${group}" key)
  string(APPEND content "set(\"orvane_group_${group}\" \"${filter_${key}}\")\n")
endforeach()
file(WRITE "${GROUPS_FILE}" "${content}")
