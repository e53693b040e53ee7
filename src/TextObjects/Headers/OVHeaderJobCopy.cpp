/*
 * Fills the fields of a header copy and reuses that copy from page to page of a print job. ForPage
 * makes a copy and has Fill record where each value went; on later pages with the same keys,
 * Refill swaps only the values that changed. When Fill cannot record every value or Refill cannot
 * swap one, a new copy is made.
 */
#include "OVHeaderJobCopy.h"

#include "OVEmbeddedRef.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTextLocker.h"

OVHeaderJobCopy::OVHeaderJobCopy() = default;

OVHeaderJobCopy::~OVHeaderJobCopy() = default;

bool OVHeaderJobCopy::Fill(OVQuireText& copy, const FieldValue& valueOf,
                           std::vector<Placed>* placed)
{
    bool found = true;
    std::int32_t offset = 0;
    for (;;) {
        // The search moves offset to the field it finds, and a negative offset means there are no
        // more.
        const OVEmbeddedRef field =
            copy.FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kHeaderField);
        if (offset < 0)
            break;
        const std::string value = valueOf(field.GetValue1());
        const std::int32_t length = copy.GetTextLength();
        // A field takes two characters, so a three-character value makes the text one longer, and
        // the length check below relies on that.
        copy.ReplaceText(value, OVRangeSpec(offset, offset + 2), false, false);
        const auto size = static_cast<std::int32_t>(value.size());
        // An empty value removed the field: the next one may sit here
        // now. A field that did not go is passed over, or the search
        // would find it for ever.
        const bool went = copy.GetTextLength() == length - 2 + size;
        if (placed) {
            if (went && size > 0)
                placed->push_back({field.GetValue1(), offset, value});
            else
                found = false;
        }
        offset += went ? size : 2;
    }
    return found;
}

bool OVHeaderJobCopy::Refill(const FieldValue& valueOf)
{
    // Counts the growth of earlier values on this page. If "9" at 5 becomes "10", a value recorded
    // at 20 moves to 21. The new offset is stored, so the next page starts again from 0.
    std::int32_t shift = 0;
    for (Placed& placed : mPlaced) {
        const std::string value = valueOf(placed.mKind);
        placed.mOffset += shift;
        if (value == placed.mValue)
            continue;
        // Text in place of text keeps the style the field's value took.
        if (value.empty())
            return false;
        const auto before = static_cast<std::int32_t>(placed.mValue.size());
        const auto after = static_cast<std::int32_t>(value.size());
        const std::int32_t length = mCopy->GetTextLength();
        mCopy->ReplaceText(value, OVRangeSpec(placed.mOffset, placed.mOffset + before), false,
                           false);
        // A length other than expected means the recorded offsets can no longer be relied on.
        if (mCopy->GetTextLength() != length - before + after)
            return false;
        shift += after - before;
        placed.mValue = value;
    }
    return true;
}

OVQuireText& OVHeaderJobCopy::ForPage(std::uint64_t job, const OVGenericRect<int>& rect,
                                      std::int32_t scale, std::int32_t changeCount,
                                      const OVColor& background, const MakeCopy& make,
                                      const FieldValue& valueOf)
{
    const bool same = mCopy && mReusable && job == mJob && rect == mRect && scale == mScale &&
                      changeCount == mChangeCount;
    if (same) {
        OVTextLocker locker(static_cast<OVTextInterface*>(mCopy.get()), false);
        // A failed refill may leave some values changed, which does no harm because the whole copy
        // and its records are replaced below.
        if (Refill(valueOf)) {
            mCopy->SetBackgroundColor(background);
            return *mCopy;
        }
    }
    // The locker above has gone out of scope by now, so it never outlives the copy it was given.
    mCopy = make();
    ++mCopiesMade;
    mJob = job;
    mRect = rect;
    mScale = scale;
    mChangeCount = changeCount;
    // Fill only appends, so records of the last copy must go first.
    mPlaced.clear();
    OVTextLocker locker(static_cast<OVTextInterface*>(mCopy.get()), false);
    // If false, the next page makes a new copy even when every key matches.
    mReusable = Fill(*mCopy, valueOf, &mPlaced);
    mCopy->SetBackgroundColor(background);
    return *mCopy;
}
