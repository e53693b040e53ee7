# Every header of a library compiled on its own, in a translation unit that
# includes nothing else: a header that forgets an include it needs fails here,
# even where unity batches and precompiled headers would hide it in the
# library's own build. Off unless asked for: CI turns it on (.ci/run), so a
# header that does not compile alone never lands, while a developer's test
# build is spared its cost, a third of a cold test build.

option(ORVANE_HEADER_CHECK "Compile every header of the libraries on its own" OFF)

# orvane_check_headers(LIBRARY FOLDERS folder...)
#
# The object library LIBRARY_headers: one generated source per header found
# directly in each folder, built with the library's include folders and
# definitions, without unity batches and precompiled headers (loading one
# costs a header more than reading what it includes), and without the
# sanitizers and debug information: a header alone generates no code for
# them to instrument or describe, only their cost.
function(orvane_check_headers library)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB headers CONFIGURE_DEPENDS LIST_DIRECTORIES false ${folder}/*.h)
    foreach(header IN LISTS headers)
      get_filename_component(header_name ${header} NAME)
      get_filename_component(stem ${header} NAME_WE)
      set(source ${CMAKE_CURRENT_BINARY_DIR}/HeaderCheck/${library}/${stem}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header_name}\"\n" @ONLY)
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${library}_headers OBJECT ${sources})
  target_link_libraries(${library}_headers PRIVATE ${library})
  get_target_property(options ${library}_headers COMPILE_OPTIONS)
  if(NOT options)
    set(options)
  endif()
  list(FILTER options EXCLUDE REGEX "^-(fsanitize|fno-sanitize|fno-omit-frame-pointer|g)")
  list(APPEND options -g0)
  set_target_properties(${library}_headers PROPERTIES UNITY_BUILD OFF COMPILE_OPTIONS "${options}")
endfunction()
