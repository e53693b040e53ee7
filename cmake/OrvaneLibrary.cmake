# orvane_add_library(NAME DIRS dir... [DEPS target...] [QT])
#
# Builds one layer library from every .cpp in the given folders. Each folder
# becomes a public include directory, so a layer sees the headers of the
# layers it links and no others: an include that points up fails to build.
function(orvane_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  set(includes)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
    list(APPEND includes ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  endforeach()
  if(NOT sources)
    # A layer whose classes are all still to come: keep its place in the graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${includes})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orvane_add_test(NAME MAIN main-library DIRS dir... DEPS target... [ENV var=value...])
#
# One GoogleTest executable from every .cpp in the given test folders, each
# test case registered with CTest.
function(orvane_add_test name)
  cmake_parse_arguments(ARG "" "MAIN" "DIRS;DEPS;ENV" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${ARG_MAIN} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}" DISCOVERY_TIMEOUT 60)
endfunction()
