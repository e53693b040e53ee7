/*
 * Collapses the selection to a paragraph start, measured from the selection's start.
 */
#include "OVPreviousParagraphNavigator.h"

OVPreviousParagraphNavigator::~OVPreviousParagraphNavigator() = default;

bool OVPreviousParagraphNavigator::HandleKey()
{
    const int a = GetSelectionStart();
    if (IsAtDocumentStart(a))
        return false;
    // From a paragraph start at 6, offset 5 finds the paragraph before.
    SelectRange(ParagraphStartAt(IsAtParagraphStart(a) ? a - 1 : a));
    return true;
}
