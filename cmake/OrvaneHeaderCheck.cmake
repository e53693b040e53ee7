# Every header of a library compiled on its own, in a translation unit that
# includes nothing else: a header that forgets an include it needs fails here,
# even where unity batches and precompiled headers would hide it in the
# library's own build. Off unless asked for: CI turns it on (.ci/run), so a
# header that does not compile alone never lands, while a developer's test
# build is spared its cost, a third of a cold test build.

option(ORVANE_HEADER_CHECK "Compile every header of the libraries on its own" OFF)

# orvane_check_headers(LIBRARY FOLDERS folder...)
#
# Notes the headers found directly in each folder for the object library
# LIBRARY_headers, which orvane_add_header_checks() makes in the header
# check's own folder (cmake/HeaderCheck), where a compile only parses.
function(orvane_check_headers library)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  set(headers)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS LIST_DIRECTORIES false ${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  if(headers)
    set_property(GLOBAL APPEND PROPERTY ORVANE_HEADER_CHECK_LIBRARIES ${library})
    set_property(GLOBAL PROPERTY ORVANE_HEADER_CHECK_HEADERS_${library} ${headers})
  endif()
endfunction()

# orvane_headers_checked_by_others(OUT header...)
#
# The headers among those given that another one's check already compiles on
# its own: the first line of code of a header (after `#pragma once` and `//`
# comments) that includes another header of the same library starts its own
# translation unit with that header, nothing read before it and under the
# same flags, so the first one fails exactly where the second alone would.
# A header on a loop of such first includes is left to its own check: there
# `#pragma once` cuts the loop short, and the header is not read whole alone.
function(orvane_headers_checked_by_others out)
  set(names)
  foreach(header IN LISTS ARGN)
    get_filename_component(name ${header} NAME)
    list(APPEND names ${name})
  endforeach()
  foreach(header IN LISTS ARGN)
    get_filename_component(name ${header} NAME)
    set(header_${name} ${header})
    # The first two lines that are neither blank nor comments.
    file(STRINGS ${header} lines REGEX "^[ \t]*[^ \t/]" LIMIT_COUNT 2)
    list(LENGTH lines count)
    set(first_${name})
    if(count EQUAL 2)
      list(GET lines 0 pragma)
      list(GET lines 1 include)
      if(pragma MATCHES "^[ \t]*#[ \t]*pragma[ \t]+once[ \t]*$"
         AND include MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        get_filename_component(included ${CMAKE_MATCH_1} NAME)
        if(NOT included STREQUAL name AND included IN_LIST names)
          set(first_${name} ${included})
        endif()
      endif()
    endif()
  endforeach()
  set(covered)
  foreach(name IN LISTS names)
    set(checked_by_first ${first_${name}})
    if(NOT checked_by_first)
      continue()
    endif()
    # Follow the first includes on from it: back at it is a loop.
    set(seen ${checked_by_first})
    set(next "${first_${checked_by_first}}")
    while(next AND NOT "${next}" IN_LIST seen)
      list(APPEND seen ${next})
      set(next "${first_${next}}")
    endwhile()
    if(NOT "${next}" STREQUAL "${checked_by_first}")
      list(APPEND covered ${checked_by_first})
      # An edit to this header may drop that first include: CMake reads it again.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header_${name}})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES covered)
  set(${out} ${covered} PARENT_SCOPE)
endfunction()

# orvane_add_header_checks()
#
# The object library LIBRARY_headers of every library noted: one generated
# source per header (but those another header's check already compiles
# alone), built with the library's include folders and definitions, without
# unity batches and precompiled headers (loading one costs a header more than
# reading what it includes), and without the sanitizers and debug
# information: a header alone generates no code for them to instrument or
# describe, only their cost.
function(orvane_add_header_checks)
  get_property(libraries GLOBAL PROPERTY ORVANE_HEADER_CHECK_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_property(headers GLOBAL PROPERTY ORVANE_HEADER_CHECK_HEADERS_${library})
    orvane_headers_checked_by_others(covered ${headers})
    set(sources)
    foreach(header IN LISTS headers)
      get_filename_component(header_name ${header} NAME)
      if(header_name IN_LIST covered)
        continue()
      endif()
      get_filename_component(stem ${header} NAME_WE)
      set(source ${CMAKE_CURRENT_BINARY_DIR}/${library}/${stem}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header_name}\"\n" @ONLY)
      list(APPEND sources ${source})
    endforeach()
    add_library(${library}_headers OBJECT ${sources})
    target_link_libraries(${library}_headers PRIVATE ${library})
    get_target_property(options ${library}_headers COMPILE_OPTIONS)
    if(NOT options)
      set(options)
    endif()
    list(FILTER options EXCLUDE REGEX "^-(fsanitize|fno-sanitize|fno-omit-frame-pointer|g)")
    list(APPEND options -g0)
    set_target_properties(${library}_headers PROPERTIES UNITY_BUILD OFF COMPILE_OPTIONS "${options}")
  endforeach()
endfunction()
