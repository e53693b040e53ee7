/*
 * Defines the shared constant specifications, each built without arguments.
 */
#include "OVPredefinedRangeSpecs.h"

const OVSelectionRangeSpec kSelectionRangeSpec{};
const OVVisibleRangeSpec kVisibleRangeSpec{};
const OVDocumentRangeSpec kDocumentRangeSpec{};
