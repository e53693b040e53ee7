/*
 * Keeps the range of the current paragraph and replaces it by asking the text which paragraph,
 * return included, holds a given offset. Text must be non-null once SetOffset or Advance is
 * called.
 */
#include "OVParagraphIteratorImp.h"

#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVTextInterface.h"

OVParagraphIteratorImp::OVParagraphIteratorImp(OVTextInterface* text)
    : mStart(0x7FFFFFFF), mEnd(0), mText(text), mAtEnd(false)
{}

void OVParagraphIteratorImp::SetOffset(std::int32_t offset)
{
    mAtEnd = false;
    Position(offset);
}

void OVParagraphIteratorImp::Advance()
{
    // Must come before Position, which overwrites mEnd.
    if (mEnd == mText->GetRange(kDocumentRangeSpec).mEnd)
        mAtEnd = true;
    // Ranges are half-open, so after {0, 5} the next paragraph is looked up at 5.
    Position(mEnd);
}

void OVParagraphIteratorImp::Position(std::int32_t offset)
{
    const OVGenericRange<int> paragraph = mText->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(offset)));
    mStart = paragraph.mStart;
    mEnd = paragraph.mEnd;
}
