#pragma once

#include "OVFourCharCode.h"

// The pasteboard type of whole scenes ("SCNE"): a scene scrap written as one
// length-framed stream object, beside the styled text of the same scenes.
extern const OVFourCharCode kSceneScrapType;
