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

OVFontDesc OVQuireText::GetFontDesc(const OVRangeSpec&) const
{
    return OVFontDesc();
}

bool OVQuireText::ApplyFontDesc(const OVFontDesc&, const OVRangeSpec&, std::int32_t)
{
    return false;
}

void OVQuireText::SetParagraphSpec(const OVParagraphSpec&, const OVRangeSpec&) {}

OVStyleSheetID OVQuireText::GetStyleSheetID(const OVRangeSpec&) const
{
    return OVStyleSheetID();
}

void OVQuireText::DefineStyleSheet(const OVFontSpec&, OVParagraphSpec&, bool) {}

void OVQuireText::ApplyStyleSheetToParagraph(const OVStyleSheetID&, const OVTextPosition&, bool) {}

bool OVQuireText::GetShowInvisibles() const
{
    return (quire_get_attributes(GetQuireRef()) & kShowInvisiblesAttribute) != 0;
}

void OVQuireText::SetShowInvisibles(bool show)
{
    std::uint32_t attributes = quire_get_attributes(GetQuireRef());
    attributes =
        show ? attributes | kShowInvisiblesAttribute : attributes & ~kShowInvisiblesAttribute;
    quire_set_attributes(GetQuireRef(), attributes);
    PostTextEvent(OVTextEvent::kAppearanceChanged, 0);
}

std::int32_t OVQuireText::GetScale() const
{
    return kActualSizeScale;
}

void OVQuireText::SetScale(std::int32_t) {}

bool OVQuireText::GetUsesSmartQuotes() const
{
    return (quire_get_attributes(GetQuireRef()) & kSmartQuotesAttribute) != 0;
}

void OVQuireText::SetUsesSmartQuotes(bool uses)
{
    std::uint32_t attributes = quire_get_attributes(GetQuireRef());
    attributes = uses ? attributes | kSmartQuotesAttribute : attributes & ~kSmartQuotesAttribute;
    quire_set_attributes(GetQuireRef(), attributes);
}

// unbuilt

void OVQuireText::SetFontDesc(const OVFontDesc&, const OVRangeSpec&, bool, bool) {}

OVParagraphDesc OVQuireText::GetParagraphSpec(const OVRangeSpec&) const
{
    return OVParagraphDesc();
}

OVParagraphDesc OVQuireText::GetParagraphDesc(const OVRangeSpec& range) const
{
    return GetParagraphSpec(range);
}

std::int32_t OVQuireText::GetSpaceBeforeLines(const OVRangeSpec&)
{
    return 0;
}

void OVQuireText::SetSpaceBeforeLines(std::int32_t, const OVRangeSpec&) {}

std::vector<OVTabstop> OVQuireText::GetTabstops(const OVRangeSpec&) const
{
    return {};
}

void OVQuireText::SetTabstop(const OVTabstop&, const OVRangeSpec&) {}

double OVQuireText::GetRulerSpacing(const OVRangeSpec&) const
{
    return 0;
}

void OVQuireText::ApplyStyleSheet(const OVStyleSheetID&, const OVRangeSpec&) {}

void OVQuireText::ClearFormatting(const OVRangeSpec&) {}

void OVQuireText::ConvertLineBreaks(std::int32_t) {}

std::int32_t OVQuireText::FindNextParagraphOfStyle(const OVStyleSheetID&, bool,
                                                   const OVStyleSheetID&, bool*,
                                                   const OVTextPosition&) const
{
    return -1;
}

std::int32_t OVQuireText::FindPreviousParagraphOfStyle(const OVStyleSheetID&,
                                                       const OVTextPosition&) const
{
    return -1;
}

std::int32_t OVQuireText::FindStyleSheet(const OVStyleSheetID&, std::string&,
                                         const OVTextPosition&) const
{
    return -1;
}

bool OVQuireText::IsShowingInvisibles() const
{
    return GetShowInvisibles();
}

bool OVQuireText::UsesSmartQuotes() const
{
    return GetUsesSmartQuotes();
}

bool OVQuireText::GetDisplaySwitch() const
{
    return false;
}

void OVQuireText::SetDisplaySwitch(bool) {}

void OVQuireText::SetBackgroundColor(const OVColor&) {}

OVColor OVQuireText::GetBackgroundColor() const
{
    return OVColor();
}

void OVQuireText::SetTextColor(const OVColor& color)
{
    mData.mTextColor = color;
}

void OVQuireText::SetInvisiblesColor(const OVColor& color)
{
    mData.mInvisiblesColor = color;
}
