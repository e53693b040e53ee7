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

OVGenericRect<int> OVQuireText::GetViewBounds() const
{
    return mPaintSurface.GetBounds();
}

void OVQuireText::InvalidateView()
{
    mPaintSurface.Invalidate(mPaintSurface.GetBounds());
}

OVPaintSurface OVQuireText::GetPaintSurface() const
{
    return mPaintSurface;
}

void OVQuireText::SetPaintSurface(const OVPaintSurface& surface, std::int32_t)
{
    mPaintSurface = surface;
}

void OVQuireText::InvalidateRange(const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    quire_invalidate_range(GetQuireRef(), r.mStart, r.mEnd);
}

void OVQuireText::ScrollToSelection()
{
    mScroller->ScrollToSelection();
}

void OVQuireText::ScrollToCaret()
{
    mScroller->ScrollToCaret();
}

bool OVQuireText::CanScroll() const
{
    return mScroller->CanScroll();
}

void OVQuireText::SetCanScroll(bool canScroll)
{
    mScroller->SetCanScroll(canScroll);
}

bool OVQuireText::CanAutoScroll() const
{
    return mScroller->CanAutoScroll();
}

void OVQuireText::SetCanAutoScroll(bool canAutoScroll)
{
    mScroller->SetCanAutoScroll(canAutoScroll);
}

void OVQuireText::ScrollRangeIntoView(int mode, const OVRangeSpec& range)
{
    mScroller->ScrollRangeIntoView(mode, range);
}

void OVQuireText::ScrollByUnits(std::int32_t h, std::int32_t v)
{
    mScroller->ScrollByUnits(h, v);
}

void OVQuireText::ScrollBy(std::int32_t dx, std::int32_t dy)
{
    mScroller->ScrollBy(dx, dy);
}

void OVQuireText::ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range)
{
    mScroller->ScrollRectIntoView(rect, range);
}

OVGenericPoint<int> OVQuireText::GetScrollPosition() const
{
    return mScroller->GetScrollPosition();
}

void OVQuireText::ScrollTo(const OVGenericPoint<int>& point)
{
    mScroller->ScrollTo(point);
}

void OVQuireText::SetScrollPosition(const OVGenericPoint<int>& point)
{
    mScroller->SetScrollPosition(point);
}

OVGenericPoint<int> OVQuireText::GetScrollMax() const
{
    return mScroller->GetScrollMax();
}

std::int32_t OVQuireText::GetVerticalScrollStep() const
{
    return mScroller->GetVerticalScrollStep();
}

std::int32_t OVQuireText::GetHorizontalScrollStep() const
{
    return mScroller->GetHorizontalScrollStep();
}

void OVQuireText::Refresh()
{
    InvalidateView();
}

void OVQuireText::AutoScrollToPoint(const OVGenericPoint<int>&) {}

// unbuilt

void OVQuireText::Draw(OVGraphics&) {}

void OVQuireText::Invalidate()
{
    InvalidateView();
}

std::int32_t OVQuireText::CalcTextHeight()
{
    return 0;
}

std::int32_t OVQuireText::MeasureLayoutExtent()
{
    return CalcTextHeight();
}

void OVQuireText::DetachPaintSurface() {}

OVGenericPoint<int> OVQuireText::LocalToScreen(const OVGenericPoint<int>& point) const
{
    return point;
}

OVGenericPoint<int> OVQuireText::ScreenToLocal(const OVGenericPoint<int>& point) const
{
    return point;
}

OVGenericPoint<int> OVQuireText::LocalToWindow(const OVGenericPoint<int>& point) const
{
    return point;
}

OVGenericPoint<int> OVQuireText::WindowToLocal(const OVGenericPoint<int>& point) const
{
    return point;
}

OVGenericRect<int> OVQuireText::GetWrapRect() const
{
    return {};
}

void OVQuireText::SetWrapRect(const OVGenericRect<int>&) {}

void OVQuireText::SetVisRect(const OVGenericRect<int>&) {}

void OVQuireText::UpdateWrapRect() {}

std::int32_t OVQuireText::GetPageOfOffset(const OVTextPosition&, bool)
{
    return 0;
}

std::int32_t OVQuireText::GetPageCount(bool)
{
    return 1;
}

void OVQuireText::LayOutTo(const OVTextPosition&) {}

bool OVQuireText::LayOutThroughPage(std::int32_t)
{
    return false;
}

std::int32_t OVQuireText::GetPageFromLabel(const std::string&)
{
    return 0;
}

std::string OVQuireText::GetPageLabel(const OVTextPosition&, bool)
{
    return "1";
}

std::string OVQuireText::GetPageLabelForIndex(std::int32_t, bool)
{
    return "1";
}

OVGenericRect<int> OVQuireText::GetLineRect(bool, bool, const OVTextPosition&) const
{
    return {};
}

OVGenericRect<int> OVQuireText::GetCaretRect(bool, bool, const OVTextPosition&) const
{
    return {};
}

OVGenericRect<int> OVQuireText::GetCaretRectInView(const OVTextPosition& position) const
{
    return GetCaretRect(true, true, position);
}

OVGenericRect<int> OVQuireText::GetCharRect(const OVTextPosition&) const
{
    return {};
}

OVGenericRect<int> OVQuireText::GetRangeBounds(const OVRangeSpec&, bool, bool) const
{
    return {};
}

OVGenericRect<int> OVQuireText::UnscaleRect(const OVGenericRect<int>& rect) const
{
    return rect;
}

std::int32_t OVQuireText::GetOffsetAtViewPoint(const OVGenericPoint<int>&) const
{
    return 0;
}

std::int32_t OVQuireText::GetReferenceOffset() const
{
    return 0;
}

std::int32_t OVQuireText::GetLineAtViewTop() const
{
    return 0;
}

std::int32_t OVQuireText::GetLineAtViewBottom() const
{
    return 0;
}

OVEmbeddedRef OVQuireText::GetEmbeddedRefAt(const OVTextPosition&) const
{
    return OVEmbeddedRef(0, 0, 0);
}

void OVQuireText::InsertEmbeddedRef(OVEmbeddedRef&, const OVTextPosition&, bool) {}

OVEmbeddedRef OVQuireText::FindEmbeddedRefOfType(bool, std::int32_t& offset, std::int32_t) const
{
    offset = -1;
    return OVEmbeddedRef(0, 0, 0);
}

OVEmbeddedRef OVQuireText::FindEmbeddedRefInRange(bool, const OVRangeSpec&, std::int32_t) const
{
    return OVEmbeddedRef(0, 0, 0);
}

OVEmbeddedRef OVQuireText::FindNextEmbed(std::int32_t& offset, std::int32_t, std::int32_t) const
{
    offset = -1;
    return OVEmbeddedRef(0, 0, 0);
}

OVEmbeddedRef OVQuireText::GetEmbeddedRefAtPoint(const OVGenericPoint<int>&) const
{
    return OVEmbeddedRef(0, 0, 0);
}

OVSentence OVQuireText::GetSentenceAt(const OVTextPosition&) const
{
    return OVSentence("", 0);
}

bool OVQuireText::HitTestParagraphMarks(const OVGenericPoint<int>&, std::int32_t)
{
    return false;
}

std::int32_t OVQuireText::DrawPageDecoration(OVGraphics&, std::int32_t, const OVGenericRect<int>&,
                                             bool)
{
    return 0;
}

void OVQuireText::DidDraw() {}

std::string OVQuireText::GetWatermark() const
{
    return {};
}

void OVQuireText::SetWatermark(const std::string&, bool) {}
