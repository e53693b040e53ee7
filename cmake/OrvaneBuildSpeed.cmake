# What keeps a cold build cheap, for every library and test program:
#
# - Unity batches: the .cpp files of a target are compiled a batch at a time,
#   so the outside headers are read and their inline code generated once per
#   batch, not once per file. Names at file scope (anonymous namespaces,
#   static functions) must therefore be unique within their library. A
#   library's batches hold up to 32 files, as even as its count allows (306
#   files are ten batches of 31, not nine of 32 and one of 18): reading the
#   headers was over half of a batch of 16, and a one-file change still
#   recompiles in about ten seconds. A test program's batches are larger, up
#   to 40 files: its files are small, and each batch generated its own copies
#   of the same GoogleTest, Qt and sanitizer code (one batch of a 39-file
#   test program cost two thirds of three), while a batch of 40 still
#   compiles in about 2.5 GB.
# - Larger library and probe batches in CI (.ci/run sets their sizes through
#   scripts/test.sh): there a cold build's processor time counts, not the
#   one-file rebuild a developer waits for. Each batch repeats the parsing of
#   the headers its files share and the code of every inline function and
#   template they use: the core's 308 files cost about a third less in five
#   batches than in ten (a little less again in two), the core's Qt half a
#   sixth less in two than in five, but no less in one (a batch of 150 Qt
#   files took 2.3 GB), so CI's batches hold up to 80. A test program's
#   batches stay as they are: their cost mostly follows their files (the
#   core's 133 test files cost a seventh less in two batches than in four,
#   but each batch took 2.4 GB instead of 1.6, and a Qt test batch of 40
#   already takes 2.5).
# - Precompiled headers of the outside libraries a target's code reads most
#   (the standard library, Qt, GoogleTest), never of the project's own
#   headers: a change to one of those rebuilds only what includes it.
#
# A header that forgets an include would be hidden by both; the header check
# (OrvaneHeaderCheck.cmake) parses every header on its own in CI's build.

option(ORVANE_UNITY "Compile each target's sources in unity batches" ON)
set(ORVANE_UNITY_BATCH_MAX 32 CACHE STRING "Library files in one unity batch, at most")
set(ORVANE_TEST_UNITY_BATCH_MAX 40 CACHE STRING "Test files in one unity batch, at most")
set(ORVANE_PROBE_UNITY_BATCH_MAX 12 CACHE STRING "Program probes in one unity batch, at most")

set(ORVANE_PCH_STD
  <algorithm> <array> <cstdint> <cstring> <functional> <limits> <map> <memory> <optional> <set>
  <string> <utility> <vector>)
set(ORVANE_PCH_QT
  <QApplication> <QByteArray> <QColor> <QEvent> <QFont> <QGuiApplication> <QImage> <QObject>
  <QPainter> <QPointer> <QRect> <QString> <QVariant> <QWidget>)
set(ORVANE_PCH_TEST <gmock/gmock.h> <gtest/gtest.h>)

# orvane_build_batched(TARGET [QT] [TEST])
#
# Compiles TARGET's sources in unity batches over a precompiled header of the
# standard library, with QT also of Qt's core widget headers, with TEST also of
# GoogleTest and GoogleMock. The first target of each kind compiles the
# header; the others of that kind reuse it (they share the compiler flags that
# matter to it, and gcc's -Winvalid-pch would say where one could not).
function(orvane_build_batched target)
  cmake_parse_arguments(ARG "QT;TEST" "" "" ${ARGN})
  if(ORVANE_UNITY)
    # As few batches as the largest size allows, the files shared evenly.
    set(batch ${ORVANE_UNITY_BATCH_MAX})
    if(ARG_TEST)
      set(batch ${ORVANE_TEST_UNITY_BATCH_MAX})
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources files)
    if(files GREATER batch)
      math(EXPR batches "(${files} + ${batch} - 1) / ${batch}")
      math(EXPR batch "(${files} + ${batches} - 1) / ${batches}")
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
  set(kind std)
  set(headers ${ORVANE_PCH_STD})
  if(ARG_QT)
    string(APPEND kind _qt)
    list(APPEND headers ${ORVANE_PCH_QT})
  endif()
  if(ARG_TEST)
    string(APPEND kind _test)
    list(APPEND headers ${ORVANE_PCH_TEST})
  endif()
  orvane_use_precompiled_headers(${target} ${kind} ${headers})
endfunction()

# orvane_use_precompiled_headers(TARGET KIND header...)
#
# The precompiled headers of KIND for TARGET: compiled for the first target of
# that kind, reused by the later ones.
function(orvane_use_precompiled_headers target kind)
  get_property(owner GLOBAL PROPERTY ORVANE_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ORVANE_PCH_OWNER_${kind} ${target})
  endif()
endfunction()
