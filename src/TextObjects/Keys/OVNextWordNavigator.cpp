/*
 * Computes forward word targets as offsets, leaving it to subclasses to move the caret or
 * selection there.
 */
#include "OVNextWordNavigator.h"

OVNextWordNavigator::~OVNextWordNavigator() = default;

int OVNextWordNavigator::FindNextWordStart(int p)
{
    if (!IsAtDocumentEnd(p) && IsAtParagraphEnd(p))
        return p + 1;
    int r = WordEndAt(p);
    // With no word to pass at p, a run of punctuation is stepped over instead.
    if (r == p)
        while (!IsAtDocumentEnd(r) && IsPunctuationAt(r))
            ++r;
    while (!IsAtDocumentEnd(r) && IsBlankAt(r) && !IsAtParagraphEnd(r))
        ++r;
    return r;
}

int OVNextWordNavigator::NextWordEndTarget()
{
    int p = GetMovingEnd();
    // A moving end already at a word's end must first move on, or the key would have no effect.
    if (WordEndAt(p) == p)
        p = FindNextWordStart(p);
    return WordEndAt(p);
}
