# Subsystem folders are split into topic folders (Files/, Printing/ ...), each
# with its Qt half in a Desktop/ folder beside its cross-platform classes. A
# library is named by its subsystem folders; the topic folders inside are found
# by themselves, so a class added to a topic, or a new topic, needs no change
# here.

# orvane_collect_folders(OUT_SOURCES OUT_FOLDERS BASE base DIRS dir...
#                        [DESKTOP] [EXCLUDE dir...])
#
# The .cpp files and the folders holding .cpp or .h files under each dir (the
# dir itself included), relative to base. Without DESKTOP, every Desktop folder
# and all below it is left out; with DESKTOP, only what lies inside a Desktop
# folder is taken. EXCLUDE leaves out those folders and all below them.
function(orvane_collect_folders out_sources out_folders)
  cmake_parse_arguments(ARG "DESKTOP" "BASE" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  set(folders)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false
         ${ARG_BASE}/${dir}/*.cpp ${ARG_BASE}/${dir}/*.h)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH relative ${ARG_BASE} ${file})
      get_filename_component(folder ${relative} DIRECTORY)
      set(excluded FALSE)
      foreach(skip IN LISTS ARG_EXCLUDE)
        if(folder STREQUAL skip OR folder MATCHES "^${skip}/")
          set(excluded TRUE)
        endif()
      endforeach()
      if(excluded)
        continue()
      endif()
      if(folder MATCHES "(^|/)Desktop(/|$)")
        set(in_desktop TRUE)
      else()
        set(in_desktop FALSE)
      endif()
      if(NOT in_desktop STREQUAL ARG_DESKTOP)
        continue()
      endif()
      list(APPEND folders ${ARG_BASE}/${folder})
      if(file MATCHES "\\.cpp$")
        list(APPEND sources ${file})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_folders} ${folders} PARENT_SCOPE)
endfunction()

# orvane_add_library(NAME DIRS dir... [DESKTOP] [DEPS target...])
#
# Builds one layer library from every .cpp under the given subsystem folders:
# the cross-platform classes, or with DESKTOP the Qt halves. Each folder becomes
# a public include directory, so a layer sees the headers of the layers it links
# and no others: an include that points up, or from the cross-platform half
# into a Desktop folder, fails to build.
function(orvane_add_library name)
  cmake_parse_arguments(ARG "DESKTOP" "" "DIRS;DEPS" ${ARGN})
  set(desktop)
  if(ARG_DESKTOP)
    set(desktop DESKTOP)
  endif()
  orvane_collect_folders(sources includes BASE ${CMAKE_CURRENT_SOURCE_DIR}
                         DIRS ${ARG_DIRS} ${desktop})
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
  if(ARG_DESKTOP)
    orvane_build_batched(${name} QT)
  else()
    orvane_build_batched(${name})
  endif()
  if(ORVANE_HEADER_CHECK)
    if(ARG_DESKTOP)
      orvane_check_headers(${name} FOLDERS ${includes} QT)
    else()
      orvane_check_headers(${name} FOLDERS ${includes})
    endif()
  endif()
endfunction()

# orvane_add_test(NAME MAIN main-library DIRS dir... [DESKTOP] [EXCLUDE dir...]
#                 DEPS target... [ENV var=value...])
#
# One GoogleTest executable from every .cpp under the given test folders (as
# orvane_add_library collects them), registered with CTest one test folder per
# process: see OrvaneTestGroups.cmake.
function(orvane_add_test name)
  cmake_parse_arguments(ARG "DESKTOP" "MAIN" "DIRS;DEPS;ENV;EXCLUDE" ${ARGN})
  set(desktop)
  if(ARG_DESKTOP)
    set(desktop DESKTOP)
  endif()
  orvane_collect_folders(sources includes BASE ${CMAKE_CURRENT_SOURCE_DIR}
                         DIRS ${ARG_DIRS} ${desktop} EXCLUDE ${ARG_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # A test's support header may serve the tests of another topic.
  target_include_directories(${name} PRIVATE ${includes})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${ARG_MAIN} GTest::gtest GTest::gmock)
  if(ARG_DESKTOP)
    orvane_build_batched(${name} QT TEST)
  else()
    orvane_build_batched(${name} TEST)
  endif()
  orvane_add_test_groups(${name} ENV ${ARG_ENV})
endfunction()
