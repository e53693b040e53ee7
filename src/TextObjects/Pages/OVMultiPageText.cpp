/*
 * Lays a text out on sheets of paper and draws what surrounds it: frames, margin bands, headers
 * and footers. The paper and the page origin give a page rectangle, which ApplyPageRect turns into
 * the wrap area, so a change of paper has to be stored before that call. Pagination itself lives
 * in the engine's layout flags, while mPageData holds the margins and whether sheets are framed.
 * Page drawing goes from the back to the front, with frames first and header text last. Page
 * indexes start at 0 and are turned into labels through the first page number.
 */
#include "OVMultiPageText.h"

#include "OVBrush.h"
#include "OVCaretHider.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepper.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVHeaderDisplayObject.h"
#include "OVHeaderJobCopy.h"
#include "OVIStream.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVOStream.h"
#include "OVPen.h"
#include "OVPrintAreaInfo.h"
#include "OVPrintContext.h"
#include "OVPrintFactory.h"
#include "OVPrintSpec.h"
#include "OVRangeSpec.h"
#include "OVRegion.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVUnitConversions.h"
#include "OVWatermarkChangedMessage.h"
#include "QuireConversions.h"
#include "QuireDocuments.h"
#include "QuirePoint.h"
#include "QuireScrolling.h"
#include "QuireTextDrawing.h"
#include "QuireTextHooks.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Engine doc-info layout bits: pages repeat downwards, the last area keeps
// its size (both mean "laid out on pages"), and the last area grows freely.
constexpr std::int32_t kPaginatedBits = 0x1 | 0x4;
// SetPaginated clears this bit whichever way it switches the layout.
constexpr std::int32_t kFreeLastArea = 0x40;
// A printer's paper matches a listed one within this many points each way.
constexpr int kPaperTolerance = 7;

std::string DecimalLabel(int* pageNumber)
{
    return IntToString(*pageNumber);
}

// The first entry doubles as the default paper, so the order matters. SetPaperSize compares its
// arguments with these very numbers, and SetPaperName with these names.
const std::vector<OVPaperType>& PaperList()
{
    static const std::vector<OVPaperType> papers = {{"US Letter", {8.5, 11.0}},
                                                    {"A4", {8.26, 11.69}}};
    return papers;
}

// How far past a paint's clip a page frame's bands and outlines are drawn:
// more than a pen's width, so that cutting them there changes no pixel in it.
constexpr int kClipReach = 3;

// A plain tally of rows painted for page frames. Relaxed order is enough, since no other data is
// published through it.
std::atomic<std::int64_t> gFrameRowsDrawn{0};

// Moves each side outwards by the same amount: 10, 10, 100, 50 grown by 1 is 9, 9, 102, 52. A
// negative amount shrinks the rectangle.
OVGenericRect<int> Grown(const OVGenericRect<int>& rect, int by)
{
    return {rect.mX - by, rect.mY - by, rect.mWidth + 2 * by, rect.mHeight + 2 * by};
}

// Drawing in screen units: the graphics at actual size for the scope, its
// scale remembered for the caller's arithmetic and put back at the end.
class StActualSize
{
public:
    // The old scale has to be read before the body replaces it, as the destructor puts it back.
    explicit StActualSize(OVGraphics& graphics) : mGraphics(graphics), mScale(graphics.GetScale())
    {
        mGraphics.SetScale(kQuireActualSizeScale);
    }
    ~StActualSize() { mGraphics.SetScale(mScale); }
    // A copy would restore the scale a second time when it went out of scope.
    StActualSize(const StActualSize&) = delete;
    StActualSize& operator=(const StActualSize&) = delete;

    int GetScale() const { return mScale; }
    // Scales are in thousandths: 1500 gives a factor of 1.5.
    double GetFactor() const { return mScale / 1000.0; }

private:
    OVGraphics& mGraphics;
    int mScale;
};

} // namespace

OVMultiPageText::OVMultiPageText(OVUndoMgr* undoManager, OVTextListener* listener,
                                 const OVPaperType* paper)
    : OVQuireText(undoManager, listener), mPageOrigin(0, 0), mLabelFormatter(DecimalLabel),
      mLabelParser(StringToInt), mPaper(GetDefaultPaper())
{
    // While the constructor runs, calls such as RefreshElements reach this class's versions and
    // not those of a derived class.
    SetPaginated(true);
    InstallMultiPageTextHooks(GetQuireRef());
    // The print settings are asked only when no paper was passed in. This has to come before
    // ApplyPageRect, which sizes the page from mPaper.
    mPaper = paper ? *paper : GetPrintSettingsPaper();
    // A new text lies on its paper at once, as a page view.
    ApplyPageRect();
}

OVMultiPageText::~OVMultiPageText() = default;

std::vector<OVPaperType> OVMultiPageText::GetPaperList()
{
    return PaperList();
}

OVPaperType OVMultiPageText::GetDefaultPaper()
{
    return PaperList().front();
}

// Matches the current print paper against the list. Without a factory, a print spec implementation
// or a match, the answer is the list's first paper, so callers always get a listed one.
OVPaperType OVMultiPageText::GetPrintSettingsPaper()
{
    OVPrintFactory* factory = OVPrintFactory::Instance();
    if (!factory)
        return GetDefaultPaper();
    OVPrintSpec spec = factory->GetCurrentPrintSpec();
    if (!spec.GetImp())
        return GetDefaultPaper();
    const OVPrintContext context = spec.CreatePrintContext();
    const OVGenericRect<int> paper = OVPrintAreaInfo().GetPaperRectForContext(context);
    for (const OVPaperType& type : PaperList()) {
        // Both sides have to be close: with US Letter at 612 by 792 points, a paper of 606 by 798
        // matches, while one of 604 by 792 is 8 points off and does not.
        if (std::abs(InchesToPoints(type.dimensions.mWidth) - paper.mWidth) <= kPaperTolerance &&
            std::abs(InchesToPoints(type.dimensions.mHeight) - paper.mHeight) <= kPaperTolerance)
            return type;
    }
    return GetDefaultPaper();
}

// A name that is not in the list does not keep the current paper: the print settings' paper takes
// its place. The page is laid out again in either case.
void OVMultiPageText::SetPaperName(const std::string& name)
{
    OVPaperType found = GetPrintSettingsPaper();
    for (const OVPaperType& type : PaperList()) {
        if (type.type == name)
            found = type;
    }
    mPaper = found;
    ApplyPageRect();
}

void OVMultiPageText::SetHeaderMargin(std::int32_t points)
{
    // An unchanged margin returns early and spares the whole document a redraw.
    if (mPageData.mHeaderMargin == points)
        return;
    mPageData.mHeaderMargin = points;
    InvalidateRange(OVDocumentRangeSpec());
}

void OVMultiPageText::SetPaperSize(double width, double height)
{
    OVPaperType found = GetPrintSettingsPaper();
    for (const OVPaperType& type : PaperList()) {
        // The sizes have to be equal exactly, with no tolerance: 8.26 by 11.69 finds A4, but 8.27
        // by 11.69 finds nothing and leaves the print settings' paper.
        if (type.dimensions.mWidth == width && type.dimensions.mHeight == height) {
            found = type;
            break;
        }
    }
    mPaper = found;
    ApplyPageRect();
}

OVGenericRect<int> OVMultiPageText::GetPageBounds() const
{
    return {mPageOrigin.mX, mPageOrigin.mY, InchesToPoints(mPaper.dimensions.mWidth),
            InchesToPoints(mPaper.dimensions.mHeight)};
}

// Tells whether the engine lays the text out on pages, not whether sheets are framed: after
// SetNormalView this is true while DrawsPageFrames is false. Both bits are needed, so flags of 0x1
// alone give false.
bool OVMultiPageText::IsPageView() const
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    return (info.flags & kPaginatedBits) == kPaginatedBits;
}

void OVMultiPageText::SetPaginated(bool on)
{
    // The current info is read first and only the layout bits are changed, so the engine's other
    // settings go back as they were. Flags of 0x40 become 0x5 when turned on, and 0x45 becomes 0
    // when turned off.
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    if (on)
        info.flags |= kPaginatedBits;
    else
        info.flags &= ~(kPaginatedBits | kFreeLastArea);
    info.flags &= ~kFreeLastArea;
    // Lines built for the other layout are built again.
    quire_set_doc_info(GetQuireRef(), &info, true, GetDrawMode(kDrawBits));
    // The cast to the interface comes before the one to void because a base's address can differ
    // from the object's own; a receiver comparing pointers needs the interface's address.
    OVNotificationCenter::Instance()->Post(
        kCheckMaxScrollNotification, static_cast<const void*>(static_cast<OVTextInterface*>(this)));
}

void OVMultiPageText::SetPageLabelCallbacks(LabelFormatter formatter, LabelParser parser)
{
    mLabelFormatter = formatter;
    mLabelParser = parser;
}

// Brings the layout in line with mPaper and mPageOrigin. It also turns pagination on, so a change
// of paper made in continuous view puts the text back on pages. The wrap rectangle is set before
// UpdateWrapRect and RefreshElements run.
void OVMultiPageText::ApplyPageRect()
{
    const OVGenericRect<int> rect = GetPageBounds();
    OVPrintAreaInfo().SetPaperRect(rect);
    SetPaginated(true);
    SetWrapRect(rect);
    UpdateWrapRect();
    RefreshElements();
}

void OVMultiPageText::ReadExtraData(OVIStream& stream)
{
    // The base class's data comes first in the stream and the page data after it. WriteExtraData
    // keeps the same order, and the two have to change together.
    OVQuireText::ReadExtraData(stream);
    stream.ReadObject(mPageData);
}

void OVMultiPageText::WriteExtraData(OVOStream& stream)
{
    OVQuireText::WriteExtraData(stream);
    stream.WriteObject(mPageData);
}

// Qt paints a view into its backing store and shows it whole, so the text
// draws straight into the graphics it is given.
void OVMultiPageText::Draw(OVGraphics& graphics)
{
    OVDrawPrepper prepper(GetDisplay(), true);
    const OVGenericRect<int> bounds = GetViewBounds();
    if (bounds.mWidth <= 0 || bounds.mHeight <= 0)
        return;
    OVCaretHider hider(*this);
    if (IsPageView())
        graphics.FillRect(GetDrawArea().Intersection(bounds), GetBackgroundColor());
    OVQuireText::Draw(graphics);
}

// Undoes GetPageLabelForIndex: with a first page number of 0, label 1 is page 0; with 4, label 7
// is page 2. A label below the first page's gives a negative index, which callers have to expect.
std::int32_t OVMultiPageText::GetPageFromLabel(const std::string& label)
{
    // Wide, so that a first page number near either end of an int does not
    // overflow; the answer is held within an int.
    const long long page =
        static_cast<long long>(mLabelParser(label)) - GetHeaderMgr().GetFirstPageNumber() - 1;
    return static_cast<std::int32_t>(std::clamp<long long>(page, INT_MIN, INT_MAX));
}

std::string OVMultiPageText::GetPageLabel(const OVTextPosition& position, bool layOut)
{
    return GetPageLabelForIndex(GetPageOfOffset(position, layOut), layOut);
}

std::string OVMultiPageText::GetPageLabelForIndex(std::int32_t page, bool)
{
    // The stored first page number is one less than the number shown on page 0, hence the added 1.
    // The sum is made wide and then clamped to an int.
    const long long wide = static_cast<long long>(page) + GetHeaderMgr().GetFirstPageNumber() + 1;
    // A local variable, because the formatter takes its number by pointer.
    int number = static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX));
    return mLabelFormatter(&number);
}

void OVMultiPageText::AutoScrollToPoint(const OVGenericPoint<int>& point)
{
    OVTextLocker locker(static_cast<OVTextInterface*>(this), false);
    quire_point position{};
    quire_get_scroll_position(GetQuireRef(), &position);
    // The view moves on past the point by half its height: the caret scroll
    // hands in where the view was, so a view that went down goes on down
    // and the caret it brought in stands clear of the edge. A positive
    // distance scrolls toward the top, so a point above the position takes
    // a negative one.
    const int direction = point.mY < position.v ? -1000 : (point.mY == position.v ? 0 : 1000);
    // Held to at least 1, as the distance below is divided by it.
    const std::int32_t scale = std::max(GetScale(), 1);
    // Multiplying before dividing keeps the precision: a view 600 high moves 300 at scale 1000 and
    // 150 at scale 2000.
    ScrollBy(0, direction * GetViewBounds().mHeight / scale / 2);
}

// Returns 0 when the text is not on pages and nothing was drawn, otherwise 1. Frames and margin
// bands are for the screen only; decorations, headers and footers are printed as well. The bands
// have to come before the header and footer, which lie in the margins and would be painted over.
std::int32_t OVMultiPageText::DrawPageDecoration(OVGraphics& graphics, std::int32_t page,
                                                 const OVGenericRect<int>& rect, bool last)
{
    if (!IsPageView())
        return 0;
    if (!IsPrinting()) {
        DrawPageFrame(graphics, page, rect, last);
        FillMarginBands(graphics, rect, GetBackgroundColor());
    }
    DrawPageDecorations(graphics, page, rect);
    const std::int32_t headerHeight = GetShownHeaderHeight();
    const std::int32_t footerHeight = GetShownFooterHeight();
    const OVGenericRect<int> header(rect.mX, rect.mY + mPageData.mHeaderMargin, rect.mWidth,
                                    headerHeight);
    // Measured up from the page's bottom: on a page 792 high at 0, a footer of 20 with a margin of
    // 36 starts at 736.
    const OVGenericRect<int> footer(rect.mX,
                                    rect.mY + rect.mHeight - footerHeight - mPageData.mFooterMargin,
                                    rect.mWidth, footerHeight);
    // A paint that misses the header or footer skips building and laying out a text for it.
    const OVGenericRect<int> clip = graphics.GetClipRect();
    if (clip.Intersects(header))
        DrawHeaderText(graphics, page, header, false);
    if (clip.Intersects(footer))
        DrawHeaderText(graphics, page, footer, true);
    return 1;
}

void OVMultiPageText::DrawHeaderText(OVGraphics& graphics, std::int32_t page,
                                     const OVGenericRect<int>& rect, bool footer)
{
    // Layout has to reach this page first; if it cannot, no header or footer is drawn.
    if (!LayOutThroughPage(page))
        return;
    OVHeaderMgr& headers = GetHeaderMgr();
    const bool shown = footer ? headers.DrawsFooter() : headers.DrawsHeader();
    const bool onFirst =
        footer ? headers.DrawsFooterOnFirstPage() : headers.DrawsHeaderOnFirstPage();
    // The first page has a switch of its own, which counts only while the header or footer is
    // shown at all.
    if (!shown || (page == 0 && !onFirst))
        return;
    // With 0 a text is built for this call and dropped at its end; any other value is the key
    // under which pages share one.
    const std::uint64_t job = GetPageLayoutHold();
    // Shared by both paths below, so a fresh copy and a job's copy get the same scale and visible
    // area.
    const auto make = [&] {
        std::unique_ptr<OVQuireText> copy =
            footer ? headers.CreateFooterText(rect, job) : headers.CreateHeaderText(rect, job);
        copy->SetScale(graphics.GetScale());
        // Nothing of the copy is clipped away.
        copy->SetVisRect(OVGenericRect<int>(-2000, -2000, 4000, 4000));
        return copy;
    };
    const auto valueOf = [this, page](std::int32_t kind) {
        return CreateHeaderDisplayObject(kind)->GetText(page);
    };
    if (job != 0) {
        // A job's pages share one copy, each putting in its own values.
        OVQuireText& copy = headers.GetJobCopy(footer).ForPage(job, rect, graphics.GetScale(),
                                                               headers.GetChangeCount(footer),
                                                               GetBackgroundColor(), make, valueOf);
        DrawQuireText(graphics, copy, rect);
        return;
    }
    std::unique_ptr<OVQuireText> copy = make();
    {
        // The lock covers filling the fields and setting the colour, and is released at the end of
        // this block, before the copy is drawn.
        OVTextLocker locker(static_cast<OVTextInterface*>(copy.get()), false);
        OVHeaderJobCopy::Fill(*copy, valueOf, nullptr);
        copy->SetBackgroundColor(GetBackgroundColor());
    }
    DrawQuireText(graphics, *copy, rect);
}

void OVMultiPageText::FillHeaderFields(OVQuireText& copy, std::int32_t page)
{
    OVHeaderJobCopy::Fill(
        copy,
        [this, page](std::int32_t kind) { return CreateHeaderDisplayObject(kind)->GetText(page); },
        nullptr);
}

// A header that is not shown counts as 0 high, so GetTopReserve then depends on the margins alone.
// The height is measured against the current wrap rectangle.
std::int32_t OVMultiPageText::GetShownHeaderHeight()
{
    OVHeaderMgr& headers = GetHeaderMgr();
    return headers.DrawsHeader() ? headers.GetHeaderHeight(GetWrapRect()) : 0;
}

std::int32_t OVMultiPageText::GetShownFooterHeight()
{
    OVHeaderMgr& headers = GetHeaderMgr();
    return headers.DrawsFooter() ? headers.GetFooterHeight(GetWrapRect()) : 0;
}

// Paints the surroundings of one page in screen units: a grey band across the view, a coloured
// frame within it and the sheet's outline. Each layer leaves a hole for the next, so the page's
// own area is not filled here. Without page frames, a strip and a line below the page take their
// place.
void OVMultiPageText::DrawPageFrame(OVGraphics& graphics, std::int32_t page,
                                    const OVGenericRect<int>& rect, bool last)
{
    StActualSize actual(graphics);
    const double factor = actual.GetFactor();
    const OVGenericRect<int> pageRect = ScaleRect(rect, factor);
    const OVGenericRect<int> view = GetViewBounds();
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    const int gap = static_cast<int>(info.f10 * factor);
    if (!DrawsPageFrames()) {
        const int bandHeight = static_cast<int>(std::lround(gap * factor));
        graphics.FillRect(
            OVGenericRect<int>(view.mX, pageRect.mY + pageRect.mHeight, view.mWidth, bandHeight),
            GetBackgroundColor());
        const int bottom = pageRect.mY + pageRect.mHeight;
        graphics.DrawLine(OVGenericPoint<int>(pageRect.mX, bottom),
                          OVGenericPoint<int>(pageRect.mX + pageRect.mWidth - 1, bottom),
                          OVPen(GetTextColor()));
        return;
    }
    OVColor colour = GetPageColor(page);
    // A page colour equal to the background would not stand out, so the revision colour replaces
    // it. With this class's own colours that is medium grey, the band's shade, and the frame's
    // outline is then left out below.
    if (colour == GetBackgroundColor())
        colour = GetRevisionPageColor(page);
    // The band covers the page and the gaps around it, less one unit at either end: for a page at
    // 100, 800 high, with a gap of 10, it starts at 91 and is 818 high, ending at 909.
    int bandTop = pageRect.mY - gap + 1;
    int bandHeight = 2 * gap + pageRect.mHeight - 2;
    // No page follows to paint the rest, so the last band runs down to the view's bottom.
    if (last)
        bandHeight = view.mY + view.mHeight - bandTop;
    if (page == 0) {
        // The height has to grow before bandTop moves, or the difference would be 0. With the view
        // at 0, a band at 91 and 818 high becomes one at 0 and 909 high, its bottom unmoved.
        bandHeight += bandTop - view.mY;
        bandTop = view.mY;
    }
    const OVGenericRect<int> band(view.mX, bandTop, view.mWidth, bandHeight);
    // Cut to the view first and grown afterwards, so that where the view cuts the frame, its edge
    // lies one unit outside the view.
    const OVGenericRect<int> frame =
        Grown(OVGenericRect<int>(pageRect.mX - 2 * gap - 1, pageRect.mY, pageRect.mWidth + 4 * gap,
                                 pageRect.mHeight)
                  .Intersection(view),
              1);
    const OVGenericRect<int> sheet = Grown(pageRect, 1);
    const OVColor grey = OVColor::MediumGray();
    // A paint of a few lines draws only what falls in it: the bands cut to
    // a little more than the paint's clip (their outlines, drawn in their
    // own colour, then fall outside it where cut), and an outline only
    // where the clip crosses it.
    const OVGenericRect<int> reach = Grown(graphics.GetClipRect(), kClipReach);
    const auto drawBand = [&](const OVGenericRect<int>& whole, const OVGenericRect<int>& hole,
                              const OVColor& shade) {
        // Cutting the band before the region is made keeps a small repaint's work small; the hole
        // may lie partly or wholly outside the cut.
        const OVGenericRect<int> cut = whole.Intersection(reach);
        if (cut.mWidth <= 0 || cut.mHeight <= 0)
            return;
        OVRegion region(cut);
        region.SubtractRect(hole);
        if (region.IsEmpty())
            return;
        gFrameRowsDrawn.fetch_add(cut.mHeight, std::memory_order_relaxed);
        graphics.DrawRegion(region, OVPen(shade), OVBrush(shade));
    };
    drawBand(band, frame, grey);
    drawBand(frame, sheet, colour);
    // True when the paint's area comes near the outline's edge. An area wholly inside touches no
    // edge: for an outline of 100 by 100 at 0, one of 10 by 10 at 20 lies within 3 to 97 and is
    // skipped.
    const auto crossesOutline = [&reach](const OVGenericRect<int>& outline) {
        const OVGenericRect<int> inside = Grown(outline, -kClipReach);
        const bool within = reach.mX >= inside.mX && reach.mY >= inside.mY &&
                            reach.mX + reach.mWidth <= inside.mX + inside.mWidth &&
                            reach.mY + reach.mHeight <= inside.mY + inside.mHeight;
        return reach.Intersects(Grown(outline, kClipReach)) && !within;
    };
    const OVPen framePen(OVFontDesc().GetTextColor());
    const auto drawOutline = [&](const OVGenericRect<int>& outline) {
        if (!crossesOutline(outline))
            return;
        // Stroked whole, it shows only where the clip lets it.
        gFrameRowsDrawn.fetch_add(outline.Intersection(reach).mHeight, std::memory_order_relaxed);
        graphics.DrawRect(outline, framePen, kHollowBrush);
    };
    // Outlines come after both bands, whose fills would otherwise cover them.
    drawOutline(sheet);
    if (colour != grey)
        drawOutline(frame);
}

std::int64_t OVMultiPageText::FrameRowsDrawn()
{
    return gFrameRowsDrawn.load(std::memory_order_relaxed);
}

// Covers the reserved strips at the page's top and bottom with the given colour. The top strip
// starts one unit above the page and is two units taller: a reserve of 72 at factor 1.5 gives 108
// plus 2, so 110.
void OVMultiPageText::FillMarginBands(OVGraphics& graphics, const OVGenericRect<int>& rect,
                                      const OVColor& color)
{
    StActualSize actual(graphics);
    const double factor = actual.GetFactor();
    const OVGenericRect<int> scaled = ScaleRect(rect, factor);
    const int top = static_cast<int>(GetTopReserve() * factor) + 2;
    graphics.FillRect(OVGenericRect<int>(scaled.mX, scaled.mY - 1, scaled.mWidth + 1, top), color);
    const int bottom = static_cast<int>(GetBottomReserve() * factor);
    graphics.FillRect(
        OVGenericRect<int>(scaled.mX, scaled.mY + scaled.mHeight - bottom, scaled.mWidth, bottom),
        color);
}

std::string OVMultiPageText::GetWatermark() const
{
    return mWatermark;
}

void OVMultiPageText::SetWatermark(const std::string& watermark, bool notify)
{
    mWatermark = watermark;
    if (notify) {
        // The message lives on the stack and is posted by address, so a receiver must not keep the
        // pointer after this call.
        const OVWatermarkChangedMessage message(mWatermark);
        OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
    }
}

OVColor OVMultiPageText::GetPageColor(std::int32_t)
{
    return GetBackgroundColor();
}

OVColor OVMultiPageText::GetRevisionPageColor(std::int32_t)
{
    return OVColor::MediumGray();
}

// Remembers where the wrap area stands, so that a later ApplyPageRect puts the page there and not
// at the earlier origin. The return value is its left edge.
std::int32_t OVMultiPageText::SaveWrapOrigin()
{
    const OVGenericRect<int> wrap = GetWrapRect();
    mPageOrigin = OVGenericPoint<int>(wrap.mX, wrap.mY);
    return wrap.mX;
}

// Pages with framed sheets. SetNormalView keeps the pages but drops the frames, and
// SetContinuousView drops both.
void OVMultiPageText::SetPageView()
{
    ApplyPageRect();
    mPageData.mPageView = true;
}

bool OVMultiPageText::DrawsPageFrames()
{
    return mPageData.mPageView;
}

void OVMultiPageText::SetContinuousView()
{
    SetPaginated(false);
    mPageData.mPageView = false;
}

void OVMultiPageText::SetNormalView()
{
    ApplyPageRect();
    mPageData.mPageView = false;
}

std::unique_ptr<OVHeaderDisplayObject>
OVMultiPageText::CreateHeaderDisplayObject(std::int32_t fieldKind)
{
    // Each call makes a new object, which the caller owns and which is given a pointer to this
    // text.
    return std::make_unique<OVHeaderDisplayObject>(fieldKind, this);
}

void OVMultiPageText::RefreshElements() {}

void OVMultiPageText::DrawPageDecorations(OVGraphics&, std::int32_t, const OVGenericRect<int>&) {}

bool OVMultiPageText::PrintsColoredText()
{
    return false;
}

std::int32_t OVMultiPageText::GetTopReserve()
{
    // The text starts below whichever reaches further: a top margin of 72 wins over a header
    // margin of 36 with a header of 20, but a header of 50 makes it 86.
    return std::max(mPageData.mTopMargin, mPageData.mHeaderMargin + GetShownHeaderHeight());
}

std::int32_t OVMultiPageText::GetBottomReserve()
{
    // The same rule from the page's bottom edge, with the footer.
    return std::max(mPageData.mBottomMargin, mPageData.mFooterMargin + GetShownFooterHeight());
}
