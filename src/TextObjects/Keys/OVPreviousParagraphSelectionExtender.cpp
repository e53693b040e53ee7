/*
 * Extends the selection back by paragraphs, measured from the moving end.
 */
#include "OVPreviousParagraphSelectionExtender.h"

OVPreviousParagraphSelectionExtender::~OVPreviousParagraphSelectionExtender() = default;

bool OVPreviousParagraphSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    const int a = GetMovingEnd();
    // Offset 0 has nothing before it, so it stays 0.
    const int b = IsAtParagraphStart(a) && !IsAtDocumentStart(a) ? a - 1 : a;
    ExtendSelectionTo(ParagraphStartAt(b));
    return true;
}
