# cmake -D TEST_EXECUTABLE=... -D TEST_ENV=var=value|... -D SUITES_FILE=...
#       -P OrvaneListSuites.cmake
#
# Writes the test suites of a GoogleTest executable, as the CMake list
# orvane_suites, for OrvaneTestSuites.cmake.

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
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# Suites stand at the start of a line ("Suite." or "Prefix/Suite/0.  # TypeParam = int");
# their cases are indented below them.
set(suites)
# Brackets and semicolons in parameter comments would upset list splitting.
string(REGEX REPLACE "[][;]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite:\n${listing}")
endif()
file(WRITE "${SUITES_FILE}" "set(orvane_suites \"${suites}\")\n")
