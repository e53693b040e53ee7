/*
 * Extends the selection over the return that ends the moving end's paragraph, if there is one.
 */
#include "OVNextParagraphSelectionExtender.h"

OVNextParagraphSelectionExtender::~OVNextParagraphSelectionExtender() = default;

bool OVNextParagraphSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    const int e = ParagraphEndAt(GetMovingEnd());
    ExtendSelectionTo(IsAtDocumentEnd(e) ? e : e + 1);
    return true;
}
