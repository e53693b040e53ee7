/*
 * Extends the selection forward to a paragraph end.
 */
#include "OVNextParagraphEndSelectionExtender.h"

OVNextParagraphEndSelectionExtender::~OVNextParagraphEndSelectionExtender() = default;

bool OVNextParagraphEndSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    const int a = GetMovingEnd();
    // The document end has no return to step over, so a + 1 would lie past the text.
    const int b = IsAtParagraphEnd(a) && !IsAtDocumentEnd(a) ? a + 1 : a;
    ExtendSelectionTo(ParagraphEndAt(b));
    return true;
}
