#pragma once

#include "OVGenericRange.h"

#include <cstdint>

class OVQuireText;

// The first revised run (a style run whose revision id is not 0) from the
// run that holds the offset on. Its range starts at the offset when the
// offset lies inside it, and must start before limit; the id is written when
// a run is found. Nothing found, or an offset at or past the text's end or
// the limit: the unset range (INT_MAX, 0) and the id left as it was.
OVGenericRange<int> FindNextRevisedRun(const OVQuireText& text, std::int32_t offset,
                                       std::int32_t& revisionID, std::int32_t limit = INT32_MAX);

// The next place of the revision set (any non-zero set for -1) from the
// offset on: its next revised run (from the offset when the offset lies
// inside it) or its next deletion place in [offset, text length] (an empty
// range there), whichever starts first, a deletion on a tie. Runs that
// follow it without a gap join it. Unset when there is none.
OVGenericRange<int> FindNextRevisionRange(const OVQuireText& text, std::int32_t offset,
                                          std::int32_t revisionID);
// The last place of the set before the offset: its last revised run that
// starts before the offset (the whole run, also when it reaches past the
// offset) or its last deletion place in (0, offset), whichever ends last, a
// deletion on a tie. Runs that end where it starts join it. Unset when there
// is none.
OVGenericRange<int> FindPreviousRevisionRange(const OVQuireText& text, std::int32_t offset,
                                              std::int32_t revisionID);
