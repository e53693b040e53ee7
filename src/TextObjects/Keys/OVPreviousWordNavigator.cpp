/*
 * Walks back from the moving end over blanks, then over a punctuation run or to a word's start.
 */
#include "OVPreviousWordNavigator.h"

OVPreviousWordNavigator::~OVPreviousWordNavigator() = default;

bool OVPreviousWordNavigator::HandleKey()
{
    SelectRange(PreviousWordTarget());
    return true;
}

int OVPreviousWordNavigator::PreviousWordTarget() const
{
    int p = GetMovingEnd();
    // A return is no blank, so crossing it is a stop: 6 gives 5.
    if (IsAtParagraphStart(p) && !IsAtDocumentStart(p))
        return p - 1;
    while (IsBlankBefore(p) && !IsAtParagraphStart(p))
        --p;
    if (IsPunctuationBefore(p)) {
        while (IsPunctuationBefore(p))
            --p;
        return p;
    }
    return IsAtParagraphStart(p) ? p : WordStartAt(p);
}
