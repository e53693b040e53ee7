/*
 * Moves the caret to the next paragraph's start, one past the return at e.
 */
#include "OVNextParagraphNavigator.h"

OVNextParagraphNavigator::~OVNextParagraphNavigator() = default;

bool OVNextParagraphNavigator::HandleKey()
{
    const int e = ParagraphEndAt(GetSelectionStart());
    SelectRange(IsAtDocumentEnd(e) ? e : ParagraphStartAt(e + 1));
    return true;
}
