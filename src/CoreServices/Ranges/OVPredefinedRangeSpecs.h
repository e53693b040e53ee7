#pragma once

#include "OVDocumentRangeSpec.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVSelectionRangeSpec.h"
#include "OVSentenceRangeSpec.h"
#include "OVTextPosition.h"
#include "OVVisibleRangeSpec.h"

// Process-wide specifications that code refers to instead of building its own.
// The selection, visible and document forms are constant-initialised and may
// be used by any static initialiser; the others are built before main by this
// module's own initialiser, so other static initialisers must not use them.
extern const OVSelectionRangeSpec kSelectionRangeSpec;
extern const OVVisibleRangeSpec kVisibleRangeSpec;
extern const OVDocumentRangeSpec kDocumentRangeSpec;

// The paragraph holding the selection's start, with and without its return.
extern const OVParagraphRangeSpec kParagraphRangeSpec;
extern const OVParagraphRangeSpec kParagraphTextRangeSpec;
// The sentence holding the selection's start.
extern const OVSentenceRangeSpec kSentenceRangeSpec;

// The empty ranges at the start and the end of those paragraphs and of the
// document.
extern const OVRangeSpecStartOrEnd kParagraphStartSpec;
extern const OVRangeSpecStartOrEnd kParagraphEndSpec;
extern const OVRangeSpecStartOrEnd kParagraphTextStartSpec;
extern const OVRangeSpecStartOrEnd kParagraphTextEndSpec;
extern const OVRangeSpecStartOrEnd kDocumentStartSpec;
extern const OVRangeSpecStartOrEnd kDocumentEndSpec;

// Positions that follow the selection: its start and end, the end that moves
// as it is extended, and the end that stays.
extern const OVTextPosition kSelectionStartPosition;
extern const OVTextPosition kSelectionEndPosition;
extern const OVTextPosition kActiveEndPosition;
extern const OVTextPosition kAnchorPosition;
