# Installs the build into a fresh prefix and checks the desktop entry and the
# MIME package as the desktop's own tools read them.
# BUILD: the build folder; PREFIX_PARENT: where the install folder is made,
# under a name of its own so that runs at the same time never share it. A
# failing run leaves its folder to look at.
string(RANDOM LENGTH 12 suffix)
set(PREFIX "${PREFIX_PARENT}/install-prefix-${suffix}")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(entry "${PREFIX}/share/applications/org.orvane.Orvane.desktop")
set(package "${PREFIX}/share/mime/packages/org.orvane.Orvane.xml")
foreach(installed "${entry}" "${package}" "${PREFIX}/bin/orvane")
  if(NOT EXISTS "${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${entry}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "error")
  message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()
file(STRINGS "${entry}" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=orvane %F")
  message(FATAL_ERROR "the entry runs ${exec}")
endif()

execute_process(COMMAND update-mime-database "${PREFIX}/share/mime" RESULT_VARIABLE result
                OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-mime-database failed: ${result}")
endif()
file(READ "${PREFIX}/share/mime/globs2" globs)
foreach(glob "application/x-orvane-document:\\*\\.ovx\n"
             "application/x-orvane-template:\\*\\.ovxt\n"
             "application/x-orvane-legacy-document:\\*\\.ovr\n"
             "application/x-orvane-secure-document:\\*\\.ovs\n"
             "application/x-orvane-lexicon:\\*\\.lex\n")
  if(NOT globs MATCHES "${glob}")
    message(FATAL_ERROR "the MIME database does not map ${glob}")
  endif()
endforeach()
# The contents tell the program's files apart too: the binary signatures
# and the XML root.
if(NOT EXISTS "${PREFIX}/share/mime/magic")
  message(FATAL_ERROR "no magic in the MIME database")
endif()
file(READ "${PREFIX}/share/mime/XMLnamespaces" namespaces)
if(NOT namespaces MATCHES "application/x-orvane-document")
  message(FATAL_ERROR "the XML root is not registered: ${namespaces}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
