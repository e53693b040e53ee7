#pragma once

#include "OVFourCharCode.h"

// The pasteboard type of a styled scrap ("PAG5"): the scrap written as one
// length-framed stream object. Plain text travels beside it as "TEXT".
extern const OVFourCharCode kQuireScrapType;
