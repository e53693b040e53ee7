/*
 * Owns a copied text, streams it with its kind and state, and prepares a target text for
 * whole-paragraph pastes.
 */
#include "OVQuireScrapText.h"

#include "OVAssert.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"

OVQuireScrapText::OVQuireScrapText() : mText(nullptr) {}

OVQuireScrapText::~OVQuireScrapText()
{
    delete mText;
}

void OVQuireScrapText::Read(OVIStream& stream)
{
    delete mText;
    // Cleared before the allocation so that a throwing new cannot leave a dangling pointer for the
    // destructor.
    mText = nullptr;
    mText = new OVQuireText(nullptr, nullptr);
    stream.ReadLong(mKind);
    stream.ReadObject(*mText);
    stream.ReadObject(mState);
}

void OVQuireScrapText::Write(OVOStream& stream)
{
    OV_ASSERT(mText != nullptr);
    stream.WriteLong(mKind);
    stream.WriteObject(*mText);
    stream.WriteObject(mState);
}

// In "ab|cd" a scrap without a return gets two returns, "ab", return, return, "cd", and goes
// between them at 3. A scrap with its own return needs just one. The paragraph's bounds are those
// from before the insertions.
std::int32_t OVQuireScrapText::AdjustInsertOffset(OVQuireText& target, std::int32_t offset)
{
    const OVGenericRange<int> paragraph = target.GetParagraphRange(offset);
    const std::int32_t start = paragraph.mStart;
    std::int32_t end = paragraph.mEnd;
    const bool hasReturn = end > start && target.GetCharAt(end - 1) == '\r';
    if (hasReturn)
        --end;
    // After the last paragraph of a text that ends without a return there
    // is no return to step over, so the scrap would run into the paragraph.
    const bool afterLastParagraph = offset != start && offset == end && !hasReturn;
    if (!EndsWithReturn() || afterLastParagraph)
        target.ReplaceText("\r", OVRangeSpec(offset), false, false);
    if (offset != start && offset != end)
        target.ReplaceText("\r", OVRangeSpec(offset), false, false);
    // Away from the paragraph's start, the scrap goes past one return, either just inserted or
    // already there at the paragraph's end.
    return offset != start ? offset + 1 : offset;
}

void OVQuireScrapText::RestoreParagraphData(std::int32_t, OVAbstractParagraphDataMgr*) {}
