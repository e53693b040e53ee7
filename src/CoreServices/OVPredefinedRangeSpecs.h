#pragma once

#include "OVDocumentRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVVisibleRangeSpec.h"

// Process-wide specifications that code refers to instead of building its own.
extern const OVSelectionRangeSpec kSelectionRangeSpec;
extern const OVVisibleRangeSpec kVisibleRangeSpec;
extern const OVDocumentRangeSpec kDocumentRangeSpec;
