#include "OVQuireText.h"

#include "OVApp.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepMgr.h"
#include "OVEmbeddedMsgHandler.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVNotificationCenter.h"
#include "OVNullParagraphDataMgr.h"
#include "OVOStream.h"
#include "OVQuireTextScroller.h"
#include "OVQuireUndo.h"
#include "OVRangeSpec.h"
#include "OVStyleSheetID.h"
#include "OVTextEvent.h"
#include "OVTextListener.h"
#include "OVTextNotifications.h"
#include "QuireAttributes.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr std::uint32_t kTextObjectAttributes = 0x1100;
constexpr std::uint32_t kShowInvisiblesAttribute = 0x80;
constexpr std::uint32_t kSmartQuotesAttribute = 0x800;
constexpr std::uint32_t kPrintingAttribute = 0x200000;
constexpr std::int16_t kInsertPlainText = 2;

void Notify(OVTextInterface* text, const char* name)
{
    OVNotificationCenter::Instance()->Post(name, static_cast<const void*>(text));
}

} // namespace

char OVQuireText::GetCharAt(std::int32_t offset) const
{
    return OVQuireWrapper::GetCharAt(offset);
}

std::int32_t OVQuireText::GetTextLength() const
{
    return OVQuireWrapper::GetTextLength();
}

std::string OVQuireText::GetText(const OVRangeSpec& range, bool, bool) const
{
    const OVGenericRange<int> r = GetRange(range);
    std::string text;
    std::int32_t at = std::max(r.mStart, 0);
    const std::int32_t end = std::min(r.mEnd, GetTextLength());
    while (at < end) {
        quire_memory_ref block = nullptr;
        std::int32_t count = 0;
        const std::uint8_t* bytes = quire_get_text_ptr(GetQuireRef(), at, &block, &count);
        if (!bytes)
            break;
        const std::int32_t take = std::min(count, end - at);
        text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(take));
        quire_unlock_memory(block);
        at += take;
    }
    return text;
}

void OVQuireText::ReplaceText(const std::string& text, const OVRangeSpec& range, bool, bool)
{
    const OVGenericRange<int> r = GetRange(range);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    if (r.mEnd > r.mStart)
        quire_delete_text(GetQuireRef(), pair, GetDrawMode(kDrawBits));
    if (!text.empty())
        quire_insert_text(GetQuireRef(), text.data(), static_cast<std::int32_t>(text.size()),
                          r.mStart, kInsertPlainText, 0, GetDrawMode(kDrawBits));
    PostTextEvent(OVTextEvent::kTextChanged, 0);
    Notify(this, kTextChangedNotification);
}

void OVQuireText::DeleteText(const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    if (r.mEnd <= r.mStart)
        return;
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_delete_text(GetQuireRef(), pair, GetDrawMode(kDrawBits));
    PostTextEvent(OVTextEvent::kTextChanged, 0);
    Notify(this, kTextChangedNotification);
}

OVGenericRange<int> OVQuireText::InsertTextObject(OVTextInterface& source, const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    const std::string text = source.GetText(OVDocumentRangeSpec(), false, false);
    ReplaceText(text, range, false, false);
    return {r.mStart, r.mStart + static_cast<int>(text.size())};
}

OVGenericRange<int> OVQuireText::PasteMemory(OVMemObject&, const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    return {r.mStart, r.mStart};
}

OVGenericRange<int> OVQuireText::InsertString(const std::string& text, const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    ReplaceText(text, range, false, true);
    const std::int32_t end = r.mStart + static_cast<std::int32_t>(text.size());
    quire_set_selection(GetQuireRef(), end, end, 0, !IsLocked());
    return {r.mStart, end};
}

// unbuilt

std::int32_t OVQuireText::GetLength() const
{
    return OVQuireWrapper::GetTextLength();
}

char OVQuireText::GetCharAtPosition(const OVTextPosition&) const
{
    return ' ';
}

void OVQuireText::InsertText(const std::string&) {}

void OVQuireText::RemoveText(const OVRangeSpec&) {}

void OVQuireText::InsertTextAt(const std::string&, const OVTextPosition&) {}

void OVQuireText::InsertDocumentAt(const OVQuireWrapper&, const OVTextPosition&) {}

OVGenericRange<int> OVQuireText::ReplaceAndSelect(const std::string&, const OVRangeSpec&)
{
    return {0, 0};
}

OVGenericRange<int> OVQuireText::InsertQuireText(const OVTextInterface*, const OVRangeSpec&)
{
    return {0, 0};
}

void OVQuireText::AdjustOffsets(std::int32_t, std::int32_t) {}

std::unique_ptr<OVQuireText> OVQuireText::CopyRange(const OVRangeSpec&) const
{
    return nullptr;
}
