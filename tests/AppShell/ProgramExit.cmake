# Runs the program in a fresh home whose settings hold a longer "AppP" than
# the program writes, and checks that a normal exit replaced it whole. The
# program quits as soon as its first window is open (ORVANE_QUIT_AFTER_START).
# PROGRAM: the program; HOME_PARENT: where the home is made, under a name
# of its own so that runs at the same time never share it.
string(RANDOM LENGTH 12 suffix)
set(HOME "${HOME_PARENT}/program-exit-home-${suffix}")
file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}/.config")
set(settings "${HOME}/.config/org.orvane.orvane.conf")
# A frame of 98 bytes: zero fields, then a tail no field of ours writes.
string(REPEAT "\\0" 58 zeros)
string(REPEAT "Q" 40 tail)
file(WRITE "${settings}" "[General]\nAppP=@ByteArray(\\0\\0\\0\\x62${zeros}${tail})\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${HOME} XDG_CONFIG_HOME=${HOME}/.config ORVANE_QUIT_AFTER_START=1
          XDG_DATA_HOME=${HOME}/.local/share XDG_RUNTIME_DIR=${HOME} QT_QPA_PLATFORM=offscreen "${PROGRAM}"
  RESULT_VARIABLE result)
file(STRINGS "${settings}" lines REGEX "^AppP=")
file(REMOVE_RECURSE "${HOME}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the program exited with ${result}")
endif()
if(NOT lines)
  message(FATAL_ERROR "no \"AppP\" after a normal exit")
endif()
if(lines MATCHES "QQQQ")
  message(FATAL_ERROR "the old \"AppP\" value was left behind: ${lines}")
endif()
