/*
 * Resolves a range spec on a text once, at construction, and answers from the two stored offsets.
 * Length, characters and paragraphs are read from the text at each question, but the offsets do
 * not follow later edits, so a span should be made anew after the text changes.
 */
#include "OVTextSpan.h"

#include "OVAssert.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVTextInterface.h"
#include "OVTextPosition.h"

#include <limits>

OVTextSpan::OVTextSpan(OVTextInterface* text) : OVTextSpan(text, kSelectionRangeSpec) {}

OVTextSpan::OVTextSpan(OVTextInterface* text, const OVRangeSpec& spec)
    : mStart(std::numeric_limits<int>::max()), mEnd(0), mText(text)
{
    OV_ASSERT(mText != nullptr);
    const OVGenericRange<int> range = mText->GetRange(spec);
    mStart = range.mStart;
    mEnd = range.mEnd;
}

int OVTextSpan::Length() const
{
    return mEnd - mStart;
}

bool OVTextSpan::StartsAtTextStart() const
{
    return mStart == 0;
}

bool OVTextSpan::EndsAtTextEnd() const
{
    return mEnd == mText->GetTextLength();
}

bool OVTextSpan::BeginsWithReturn() const
{
    return mEnd > mStart && IsReturnAt(mStart);
}

bool OVTextSpan::EndsWithReturn() const
{
    // The end is exclusive: for [3, 8) the last character is at 7.
    return mEnd > mStart && IsReturnAt(mEnd - 1);
}

OVGenericRange<int> OVTextSpan::GetFirstParagraph() const
{
    return GetParagraphAt(mStart);
}

OVGenericRange<int> OVTextSpan::GetLastParagraph() const
{
    // Asks about mEnd itself, so a span [0, 5) asks for the paragraph at offset 5, not 4.
    return GetParagraphAt(mEnd);
}

bool OVTextSpan::InLastParagraph() const
{
    return GetLastParagraph().mEnd == mText->GetTextLength();
}

OVGenericRange<int> OVTextSpan::GetParagraphAt(int offset) const
{
    // The spec is given this local's address, so the position must live until GetRange returns.
    const OVTextPosition position(offset);
    return mText->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(&position)));
}

bool OVTextSpan::IsReturnAt(int offset) const
{
    // In a text of length 5, offset 5 answers false here and [5, 6) is never requested.
    if (offset < 0 || offset >= mText->GetTextLength())
        return false;
    return mText->GetText(OVRangeSpec(offset, offset + 1), false, false) == "\r";
}
