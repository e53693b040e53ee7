/*
 * Moves styled text between a document and scraps, which carry the text together with the smart
 * copy and paste state taken where it was copied. Copying fills a scrap from a range; pasting
 * clears the target range, fits spaces around the scrap's text and inserts it. Pasting from memory
 * first rebuilds a scrap from the stored bytes, then takes the same path as any other paste.
 */
#include "OVQuireText.h"

#include "OVAssert.h"
#include "OVDrawPrepper.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVQuireScrapBase.h"
#include "OVQuireScrapText.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVSmartCopyPasteState.h"
#include "OVTextLocker.h"
#include "QuireCharQueries.h"

#include <memory>

namespace {

OVQuireText& ScrapTextOf(const OVQuireScrapText& scrap)
{
    // The cast gives null both for a scrap without text and for text of another class, so callers
    // need a scrap already filled with an OVQuireText.
    auto* text = dynamic_cast<OVQuireText*>(scrap.GetText());
    OV_ASSERT(text != nullptr);
    return *text;
}

} // namespace

std::unique_ptr<OVQuireScrapText> OVQuireText::CreateScrap(const OVQuireScrapBase*) const
{
    return std::make_unique<OVQuireScrapText>();
}

void OVQuireText::CopyToScrap(OVQuireScrapText& scrap, const OVRangeSpec& range)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    scrap.SetText(CopyRange(range).release());
    scrap.SetSmartCopyPasteState(OVSmartCopyPasteState(*this, range));
}

std::unique_ptr<OVQuireScrapText> OVQuireText::CopyToNewScrap(const OVRangeSpec& range)
{
    std::unique_ptr<OVQuireScrapText> scrap = CreateScrap(nullptr);
    CopyToScrap(*scrap, range);
    return scrap;
}

OVGenericRange<int> OVQuireText::PasteScrap(OVQuireScrapText& scrap, const OVRangeSpec& range)
{
    OVQuireText& source = ScrapTextOf(scrap);
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    OVGenericRange<int> pasted;
    {
        OVTextLocker locker(static_cast<OVTextInterface*>(this), true);
        OVGenericRange<int> r = ResolveClamped(range);
        // Pasting text without a paragraph mark over whole paragraphs would
        // join the last one to the paragraph after it.
        const std::int32_t sourceLength = source.GetLength();
        // With "Hello\r" selected as 0 to 6 before further text, pasting "Hi" shortens the range
        // to 0 to 5 and the return stays. A range holding just a return is still replaced whole.
        const bool sourceEndsWithReturn =
            sourceLength > 0 && source.GetCharAt(sourceLength - 1) == '\r';
        if (r.mEnd - r.mStart > 1 && r.mEnd < GetLength() && GetCharAt(r.mEnd - 1) == '\r' &&
            !sourceEndsWithReturn)
            --r.mEnd;
        if (r.mEnd > r.mStart)
            DeleteText(OVRangeSpec(r));
        // Runs after the deletion, so the characters it looks at are the ones that will flank the
        // pasted text.
        std::int32_t offset = PrepareSmartPaste(scrap, r.mStart);
        pasted = InsertQuireText(&source, OVRangeSpec(offset));
        DidPaste(scrap, offset);
    }
    ScrollRangeIntoView(kScrollWithMargins, OVSelectionRangeSpec());
    return pasted;
}

// Spaces go into the scrap's own text, not the document, so the offset comes back unchanged and
// the inserted range includes them.
std::int32_t OVQuireText::PrepareSmartPaste(OVQuireScrapText& scrap, std::int32_t offset)
{
    OVQuireText& source = ScrapTextOf(scrap);
    // An empty scrap has no words to keep apart.
    if (source.GetLength() == 0)
        return offset;
    const OVSmartCopyPasteState state = scrap.GetSmartCopyPasteState();
    if (state.mSeparatedBefore && offset > 0 && !IsWordBreakAt(source, 0) &&
        !IsWordBreakAt(*this, offset - 1))
        source.ReplaceText(" ", OVRangeSpec(0), false, false);
    if (state.mSeparatedAfter && offset < GetLength()) {
        // Read again after the leading space may have gone in: "cat" grown to " cat" gives last 3,
        // and the trailing space goes in at 4.
        const std::int32_t last = source.GetLength() - 1;
        if (!IsWordBreakAt(source, last) && !IsWordBreakAt(*this, offset))
            source.ReplaceText(" ", OVRangeSpec(last + 1), false, false);
    }
    return offset;
}

void OVQuireText::DidPaste(OVQuireScrapText&, std::int32_t&) {}

OVGenericRange<int> OVQuireText::PasteMemory(OVMemObject& memory, const OVRangeSpec& range)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    OVQuireScrapBase base;
    {
        OVIStream stream(memory);
        stream.ReadObject(base);
    }
    // The same bytes are read twice, first as the base that CreateScrap is given, then from the
    // start again as the full scrap.
    memory.SetPosition(0);
    std::unique_ptr<OVQuireScrapText> scrap = CreateScrap(&base);
    {
        OVIStream stream(memory);
        stream.ReadObject(*scrap);
    }
    // No bytes, or an object stored as absent, read as nothing at all.
    if (!scrap->GetText())
        throw OVException("Corrupted file", 0);
    return PasteScrap(*scrap, range);
}
