/*
 * Moves the caret forward to a paragraph end.
 */
#include "OVNextParagraphEndNavigator.h"

OVNextParagraphEndNavigator::~OVNextParagraphEndNavigator() = default;

bool OVNextParagraphEndNavigator::HandleKey()
{
    const int a = GetSelectionStart();
    if (IsAtDocumentEnd(a))
        return false;
    // In "ab", return, "cd", offset 2 is a paragraph end, so the search restarts at 3 and gives 5.
    SelectRange(ParagraphEndAt(IsAtParagraphEnd(a) ? a + 1 : a));
    return true;
}
