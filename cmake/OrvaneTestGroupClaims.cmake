# Read by CTest with a test program's group list (OrvaneTestGroups.cmake).
#
# orvane_unclaimed_filter(OUT GROUP_FILTER CLAIMED)
#
# GROUP_FILTER ("Suite.*:Other.*") less the tests that the patterns CLAIMED
# (a list of GoogleTest patterns, run under names of their own) select: the
# group's suites no pattern takes whole, with the claimed patterns as its
# negative filter; empty when every suite is taken.
include_guard(GLOBAL)

# A GoogleTest pattern ('*' any text, '?' one character) as a regular expression.
function(orvane_gtest_pattern_regex out pattern)
  string(REGEX REPLACE "([][.+^$()|\\\\])" "\\\\\\1" regex "${pattern}")
  string(REPLACE "*" ".*" regex "${regex}")
  string(REPLACE "?" "." regex "${regex}")
  set(${out} "^${regex}$" PARENT_SCOPE)
endfunction()

function(orvane_unclaimed_filter out group_filter claimed)
  set(regexes)
  foreach(pattern IN LISTS claimed)
    orvane_gtest_pattern_regex(regex "${pattern}")
    list(APPEND regexes "${regex}")
  endforeach()
  string(REPLACE ":" ";" suites "${group_filter}")
  set(kept)
  foreach(suite_pattern IN LISTS suites)
    # "Suite.*": the suite is taken whole when a pattern selects any case
    # name at all in it; a pattern naming some of its cases leaves the rest.
    string(REGEX REPLACE "\\.\\*$" "" suite "${suite_pattern}")
    set(whole FALSE)
    foreach(regex IN LISTS regexes)
      if("${suite}.AnyCase" MATCHES "${regex}" AND "${suite}.OtherCase2" MATCHES "${regex}")
        set(whole TRUE)
        break()
      endif()
    endforeach()
    if(NOT whole)
      list(APPEND kept "${suite_pattern}")
    endif()
  endforeach()
  if(NOT kept)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  list(JOIN kept ":" filter)
  list(JOIN claimed ":" negative)
  set(${out} "${filter}-${negative}" PARENT_SCOPE)
endfunction()
