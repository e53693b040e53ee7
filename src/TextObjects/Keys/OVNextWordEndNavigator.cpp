/*
 * Moves the caret to the word end that the base's NextWordEndTarget() finds.
 */
#include "OVNextWordEndNavigator.h"

OVNextWordEndNavigator::~OVNextWordEndNavigator() = default;

bool OVNextWordEndNavigator::HandleKey()
{
    SelectRange(NextWordEndTarget());
    return true;
}

// NextWordEndTarget() calls this override: in "ab", blank, return, "cd", the base stops at 3 from
// offset 2, and this goes on to 4.
int OVNextWordEndNavigator::FindNextWordStart(int offset)
{
    const int r = OVNextWordNavigator::FindNextWordStart(offset);
    if (IsAtDocumentEnd(r))
        return r;
    return IsAtParagraphEnd(r) ? r + 1 : r;
}
