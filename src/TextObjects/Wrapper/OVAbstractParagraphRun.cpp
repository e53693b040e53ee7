#include "OVAbstractParagraphRun.h"

#include "OVUserDataOffsets.h"
#include "OVXMLUserDataCollection.h"

#include <algorithm>
#include <climits>

OVAbstractParagraphRun::OVAbstractParagraphRun()
    : mStart(INT_MAX), mEnd(0), mUserData(std::make_shared<OVXMLUserDataCollection>())
{}

OVAbstractParagraphRun::OVAbstractParagraphRun(const OVGenericRange<int>& range)
    : mStart(range.mStart), mEnd(range.mEnd), mUserData(std::make_shared<OVXMLUserDataCollection>())
{}

OVAbstractParagraphRun::OVAbstractParagraphRun(const OVAbstractParagraphRun& other) = default;

OVAbstractParagraphRun::~OVAbstractParagraphRun() = default;

void OVAbstractParagraphRun::ShiftUserData(int delta, int offset)
{
    if (offset < mStart || offset > mEnd)
        return;
    // Wide: a run read from a file may span more than an int can count.
    const auto length =
        static_cast<int>(std::min<long long>(static_cast<long long>(mEnd) - mStart, INT_MAX));
    const auto position =
        static_cast<int>(std::min<long long>(static_cast<long long>(offset) - mStart, INT_MAX));
    for (const OVXMLUserDataCollection::Item& item : *mUserData) {
        if (item)
            AdjustUserDataOffsets(*item, delta, position, length);
    }
}

OVAbstractParagraphRun& OVAbstractParagraphRun::operator=(const OVAbstractParagraphRun& other)
{
    mStart = other.mStart;
    mEnd = other.mEnd;
    mUserData = other.mUserData;
    return *this;
}

void OVAbstractParagraphRun::SetRange(const OVGenericRange<int>& range)
{
    mStart = range.mStart;
    mEnd = range.mEnd;
}
