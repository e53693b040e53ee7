# What keeps a cold build cheap, for every library and test program:
#
# - Unity batches: the .cpp files of a target are compiled a batch at a time,
#   so the outside headers are read and their inline code generated once per
#   batch, not once per file. Names at file scope (anonymous namespaces,
#   static functions) must therefore be unique within their library.
# - Precompiled headers of the outside libraries a target's code reads most
#   (the standard library, Qt, GoogleTest), never of the project's own
#   headers: a change to one of those rebuilds only what includes it.
#
# A header that forgets an include would be hidden by both; the header check
# (OrvaneHeaderCheck.cmake) compiles every header on its own in the test build.

option(ORVANE_UNITY "Compile each target's sources in unity batches" ON)
set(ORVANE_UNITY_BATCH_SIZE 16 CACHE STRING "Source files in one unity batch")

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
# GoogleTest and GoogleMock.
function(orvane_build_batched target)
  cmake_parse_arguments(ARG "QT;TEST" "" "" ${ARGN})
  if(ORVANE_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVANE_UNITY_BATCH_SIZE})
  endif()
  set(headers ${ORVANE_PCH_STD})
  if(ARG_QT)
    list(APPEND headers ${ORVANE_PCH_QT})
  endif()
  if(ARG_TEST)
    list(APPEND headers ${ORVANE_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
