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

# orvane_add_header_checks()
#
# The object library LIBRARY_headers of every library noted: one generated
# source per header, built with the library's include folders and
# definitions, without unity batches and precompiled headers (loading one
# costs a header more than reading what it includes), and without the
# sanitizers and debug information: a header alone generates no code for
# them to instrument or describe, only their cost.
function(orvane_add_header_checks)
  get_property(libraries GLOBAL PROPERTY ORVANE_HEADER_CHECK_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_property(headers GLOBAL PROPERTY ORVANE_HEADER_CHECK_HEADERS_${library})
    set(sources)
    foreach(header IN LISTS headers)
      get_filename_component(header_name ${header} NAME)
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
