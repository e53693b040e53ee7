/*
 * Builds the shared specifications and positions that other code refers to. The first three need
 * no run-time construction, while the rest are constructed at start-up from top to bottom. What
 * they name is worked out against an accessor when they are resolved, not here.
 */
#include "OVPredefinedRangeSpecs.h"

#include "OVAnchoredRangeSpec.h"

// Defined in dependency order: each one clones the ones above it.
constinit const OVSelectionRangeSpec kSelectionRangeSpec{};
constinit const OVVisibleRangeSpec kVisibleRangeSpec{};
constinit const OVDocumentRangeSpec kDocumentRangeSpec{};

const OVParagraphRangeSpec kParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn,
                                               kSelectionRangeSpec);
const OVParagraphRangeSpec kParagraphTextRangeSpec(OVParagraphRangeSpec::kWithoutReturn,
                                                   kSelectionRangeSpec);
const OVSentenceRangeSpec kSentenceRangeSpec(kSelectionRangeSpec);

// The first argument picks the edge. For a paragraph at {10, 25} whose last character is its
// return, kParagraphEndSpec gives {25, 25} and kParagraphTextEndSpec {24, 24}.
const OVRangeSpecStartOrEnd kParagraphStartSpec(0, kParagraphRangeSpec);
const OVRangeSpecStartOrEnd kParagraphEndSpec(1, kParagraphRangeSpec);
const OVRangeSpecStartOrEnd kParagraphTextStartSpec(0, kParagraphTextRangeSpec);
const OVRangeSpecStartOrEnd kParagraphTextEndSpec(1, kParagraphTextRangeSpec);
const OVRangeSpecStartOrEnd kDocumentStartSpec(0, kDocumentRangeSpec);
const OVRangeSpecStartOrEnd kDocumentEndSpec(1, kDocumentRangeSpec);

const OVTextPosition kSelectionStartPosition(OVRangeSpecStartOrEnd(0, kSelectionRangeSpec));
const OVTextPosition kSelectionEndPosition(OVRangeSpecStartOrEnd(1, kSelectionRangeSpec));
// The temporary inner specification may die after this line because the wrapper holds a clone.
const OVTextPosition kActiveEndPosition(OVRangeSpecStartOrEnd(0, OVAnchoredRangeSpec(true)));
const OVTextPosition kAnchorPosition(OVRangeSpecStartOrEnd(0, OVAnchoredRangeSpec(false)));
