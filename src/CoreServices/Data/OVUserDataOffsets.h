#pragma once

#include <functional>

class OVXML;

// User data kept with the text as XML elements may carry an "Offset"
// attribute: a character offset into the text, which has to follow the text
// when characters are inserted or deleted before it.

// Moves the current element's offset for a change of delta characters at
// the position (delta > 0 inserted, < 0 deleted). An offset inside deleted
// text, ends included, is removed; an offset after the position moves with
// the change, never before the position; an offset that then lies beyond
// the limit is removed. An element without an offset is left alone.
void AdjustOffsetAttribute(OVXML& cursor, int delta, int position, int limit);
// The same for the current element and each of its following siblings; the
// cursor comes back to where it stood.
void AdjustOffsetAttributes(OVXML& cursor, int delta, int position, int limit);
// The same for a user data item: the current element and every element
// inside it, at any depth, so that elements nested in the copied element
// follow the change too. The cursor comes back to where it stood.
void AdjustUserDataOffsets(OVXML& item, int delta, int position, int limit);

// Lets the visitor see each child of the current element in turn, with the
// cursor on that child, then puts the cursor back on the element. Where the
// visitor leaves the cursor does not matter.
void VisitElements(OVXML& cursor, const std::function<void(OVXML&)>& visitor);
