#pragma once

#include "OVGenericRange.h"

#include <cstdint>

class OVQuireText;

// The first revised run (a style run whose revision id is not 0) from the
// run that holds the offset on. Its range starts at the offset when the
// offset lies inside it; the id is written when a run is found. Nothing
// found, or an offset at or past the text's end: the unset range
// (INT_MAX, 0) and the id left as it was.
OVGenericRange<int> FindNextRevisedRun(const OVQuireText& text, std::int32_t offset,
                                       std::int32_t& revisionID);
