/*
 * Passes drawing calls through a shared handle to the platform's implementation, and works out
 * where windows go on the screens. Most of the instance methods forward unchanged; the measuring
 * and truncating ones first put the text in the case its font spec asks for. Copies of a handle
 * share one implementation, so an origin or scale set through one copy holds for the others. The
 * static screen methods ask the graphics factory for frames and do the geometry here, so the
 * factory must be installed before they or the default constructor are used.
 */
#include "OVGraphics.h"

#include "OVAssert.h"
#include "OVFontSpec.h"
#include "OVGraphicsFactory.h"
#include "OVMacRoman.h"
#include "OVRegion.h"
#include "OVShape.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The same area with a width and height that are not negative.
OVGenericRect<int> Normalized(OVGenericRect<int> rect)
{
    // A negative width means mX is the right edge, so mX moves left before the sign is turned:
    // {10, 0, -4, 5} becomes {6, 0, 4, 5}. The order matters, since the move needs the negative
    // width.
    if (rect.mWidth < 0) {
        rect.mX += rect.mWidth;
        rect.mWidth = -rect.mWidth;
    }
    if (rect.mHeight < 0) {
        rect.mY += rect.mHeight;
        rect.mHeight = -rect.mHeight;
    }
    return rect;
}

// Edges in 64 bits, so that sums near the int limits cannot overflow.
struct Edges
{
    std::int64_t mLeft;
    std::int64_t mTop;
    std::int64_t mRight;
    std::int64_t mBottom;

    // One operand of each sum is widened before the addition; widening the finished sum would come
    // too late to prevent an int overflow.
    explicit Edges(const OVGenericRect<int>& rect)
        : mLeft(rect.mX), mTop(rect.mY), mRight(std::int64_t{rect.mX} + rect.mWidth),
          mBottom(std::int64_t{rect.mY} + rect.mHeight)
    {}
};

// The area the two share; 0 when they do not overlap with a positive width
// and height.
std::int64_t OverlapArea(const Edges& a, const Edges& b)
{
    // Rects that only touch give 0 here and separate ones a negative number. Both signs are tested
    // before multiplying, because two negative sides would give a positive area.
    const std::int64_t width = std::min(a.mRight, b.mRight) - std::max(a.mLeft, b.mLeft);
    const std::int64_t height = std::min(a.mBottom, b.mBottom) - std::max(a.mTop, b.mTop);
    return width > 0 && height > 0 ? width * height : 0;
}

// The distance from the rect to the frame across the gap between them, looked
// for only in the directions the conditions allow; INT64_MAX when none.
std::int64_t Gap(const Edges& rect, const Edges& frame, bool inLineOnly)
{
    std::int64_t gap = INT64_MAX;
    // The comparisons are strict, so ranges that only share an edge do not overlap.
    const bool xOverlaps = rect.mLeft < frame.mRight && frame.mLeft < rect.mRight;
    const bool yOverlaps = rect.mTop < frame.mBottom && frame.mTop < rect.mBottom;
    // Vertical gaps count in line only when the x ranges overlap, and horizontal gaps only when
    // the y ranges do. Without that condition a rect off a corner gets the smaller of its two
    // gaps, not the diagonal: 30 above and 10 to the left gives 10.
    if (!inLineOnly || xOverlaps) {
        if (rect.mBottom < frame.mTop)
            gap = std::min(gap, frame.mTop - rect.mBottom);
        if (rect.mTop > frame.mBottom)
            gap = std::min(gap, rect.mTop - frame.mBottom);
    }
    if (!inLineOnly || yOverlaps) {
        if (rect.mRight < frame.mLeft)
            gap = std::min(gap, frame.mLeft - rect.mRight);
        if (rect.mLeft > frame.mRight)
            gap = std::min(gap, rect.mLeft - frame.mRight);
    }
    return gap;
}

OVGraphicsFactory& Factory()
{
    // Callers here cannot go on without a factory, so its absence is asserted. CreateOffscreen
    // asks for the instance itself because it answers a missing factory with null.
    OVGraphicsFactory* factory = OVGraphicsFactory::Instance();
    OV_ASSERT(factory != nullptr);
    return *factory;
}

} // namespace

OVGraphics::OVGraphics() : mImp(Factory().CreateGraphicsImp())
{
    OV_ASSERT(mImp != nullptr);
}

OVGraphics::OVGraphics(OVGraphicsImp* imp) : mImp(imp)
{
    OV_ASSERT(mImp != nullptr);
}

// Copying shares the implementation through the shared pointer and makes no new drawing context.
OVGraphics::OVGraphics(const OVGraphics& other) = default;

OVGraphics& OVGraphics::operator=(const OVGraphics& other) = default;

OVGraphics::~OVGraphics() = default;

std::unique_ptr<OVGraphics> OVGraphics::CreateOffscreen()
{
    return CreateOffscreen(OVGenericRect<int>(0, 0, 10, 10));
}

std::unique_ptr<OVGraphics> OVGraphics::CreateOffscreen(const OVGenericRect<int>& rect)
{
    OVGraphicsFactory* factory = OVGraphicsFactory::Instance();
    if (factory == nullptr)
        return nullptr;
    // Held in a unique_ptr so that the implementation is deleted when its bitmap cannot be made.
    std::unique_ptr<OVGraphicsImp> imp(factory->CreateGraphicsImp());
    if (imp == nullptr || !imp->CreateOffscreen(rect))
        return nullptr;
    // The handle becomes the owner here; release() keeps the unique_ptr from deleting the
    // implementation a second time.
    auto graphics = std::make_unique<OVGraphics>(imp.release());
    graphics->SetDeviceBounds(rect);
    return graphics;
}

// Const because only the handle stays unchanged: the implementation it returns can be modified,
// even through a const OVGraphics.
OVGraphicsImp& OVGraphics::Imp() const
{
    // Only a moved-from handle could lack one; copying is all a handle does.
    OV_ASSERT(mImp != nullptr);
    return *mImp;
}

void OVGraphics::SetAntialiasing(bool antialias)
{
    Imp().SetAntialiasing(antialias);
}

void OVGraphics::SetFlipped(bool flipped)
{
    Imp().SetFlipped(flipped);
}

void OVGraphics::DrawLine(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                          const OVPen& pen)
{
    Imp().DrawLine(from, to, pen);
}

void OVGraphics::DrawPolygon(const OVLineSegmentList& segments, const OVPen& pen)
{
    Imp().DrawPolygon(segments, pen);
}

void OVGraphics::DrawEllipse(const OVGenericRect<int>& rect, const OVPen& pen, const OVBrush& brush)
{
    Imp().DrawEllipse(rect, pen, brush);
}

void OVGraphics::DrawStockImage(int index, const OVGenericRect<int>& rect)
{
    Imp().DrawStockImage(index, rect);
}

void OVGraphics::DrawGraphics(const OVGraphics& source, int mode, const OVGenericRect<int>& rect)
{
    Imp().DrawGraphics(source, mode, rect);
}

void OVGraphics::DrawRegion(const OVRegion& region, const OVPen& pen, const OVBrush& brush)
{
    Imp().DrawRegion(region, pen, brush);
}

void OVGraphics::DrawShape(const OVShape& shape, const OVPen& pen, const OVBrush& brush)
{
    // The region is a temporary owned by this call, so it lives just until DrawRegion returns.
    // CreateRegion must give a region, as the pointer is dereferenced at once.
    const std::unique_ptr<OVRegion> region = shape.CreateRegion();
    DrawRegion(*region, pen, brush);
}

void OVGraphics::DrawRect(const OVGenericRect<int>& rect, const OVPen& pen, const OVBrush& brush)
{
    Imp().DrawRect(rect, pen, brush);
}

void OVGraphics::DrawRoundCapRect(const OVGenericRect<int>& rect, int radius, const OVPen& pen,
                                  const OVBrush& brush)
{
    Imp().DrawRoundCapRect(rect, radius, pen, brush);
}

void OVGraphics::FillRect(const OVGenericRect<int>& rect, const OVColor& color)
{
    Imp().FillRect(rect, color);
}

void OVGraphics::DrawBevel(const OVGenericRect<int>& rect, bool pressed)
{
    Imp().DrawBevel(rect, pressed);
}

// The text drawing calls pass the text on as given. Case bits in the spec are not applied on the
// way, so text meant to match a measured size must go through ApplyCaseStyle first.
void OVGraphics::DrawTextAt(const std::string& text, const OVGenericPoint<int>& point,
                            const OVFontSpec& spec)
{
    Imp().DrawTextAt(text, point, spec);
}

void OVGraphics::DrawTextInRect(const std::string& text, const OVGenericRect<int>& rect,
                                int alignment, const OVFontSpec& spec)
{
    Imp().DrawTextInRect(text, rect, alignment, spec);
}

void OVGraphics::DrawTextLine(const std::string& text, const OVGenericRect<int>& box, int alignment,
                              const OVFontSpec& spec)
{
    Imp().DrawTextLine(text, box, alignment, spec);
}

void OVGraphics::DrawRotatedText(const std::string& text, const OVGenericRect<int>& rect,
                                 int alignment, const OVFontSpec& spec, double degrees)
{
    Imp().DrawRotatedText(text, rect, alignment, spec, degrees);
}

OVGenericRect<int> OVGraphics::MakeRect(int left, int top, int right, int bottom)
{
    return Imp().MakeRect(left, top, right, bottom);
}

OVGenericRect<int> OVGraphics::GetClipRect()
{
    return Imp().GetClipRect();
}

OVFontMetrics OVGraphics::GetFontMetrics(const OVFontSpec& spec)
{
    return Imp().GetFontMetrics(spec);
}

OVGenericPoint<int> OVGraphics::GetOrigin()
{
    return Imp().GetOrigin();
}

int OVGraphics::GetScale()
{
    return Imp().GetScale();
}

void OVGraphics::SetClipRegion(const OVRegion& region)
{
    Imp().SetClipRegion(region);
}

void OVGraphics::SetOrigin(const OVGenericPoint<int>& point)
{
    Imp().SetOrigin(point);
}

void OVGraphics::SetDeviceBounds(const OVGenericRect<int>& rect)
{
    Imp().SetDeviceBounds(rect);
}

void OVGraphics::SetScale(int scale)
{
    Imp().SetScale(scale);
}

// The state belongs to the shared implementation, so saving and restoring are not private to one
// copy of the handle.
void OVGraphics::SaveState()
{
    Imp().SaveState();
}

void OVGraphics::RestoreState()
{
    Imp().RestoreState();
}

OVGenericDimension<int> OVGraphics::MeasureText(const std::string& text, const OVFontSpec& spec)
{
    // Empty text is answered here and never reaches the implementation.
    if (text.empty())
        return OVGenericDimension<int>();
    // Capitals and small letters differ in width, so the case is changed before measuring; the
    // implementation ignores the case bits of the spec it is given.
    return Imp().MeasureText(ApplyCaseStyle(text, spec), spec);
}

OVGenericDimension<int> OVGraphics::MeasureTextInWidth(const std::string& text,
                                                       const OVFontSpec& spec,
                                                       const OVGenericRect<int>& rect)
{
    if (text.empty())
        return OVGenericDimension<int>();
    return Imp().MeasureTextInWidth(ApplyCaseStyle(text, spec), spec, rect);
}

std::string OVGraphics::TruncateText(const std::string& text, int width, const OVFontSpec& spec,
                                     bool middle)
{
    // The result carries the changed case even when nothing is cut: "Title" with the all-caps
    // style comes back as "TITLE".
    return Imp().TruncateText(ApplyCaseStyle(text, spec), width, spec, middle);
}

std::string OVGraphics::ApplyCaseStyle(const std::string& text, const OVFontSpec& spec)
{
    // Tested first, so all-caps wins when both bits are set.
    if (spec.HasStyle(kAllCapsStyle))
        return OVMacRoman::ToUpper(text);
    if (spec.HasStyle(kAllLowerStyle))
        return OVMacRoman::ToLower(text);
    return text;
}

OVGenericRect<int> OVGraphics::GetScreenVisibleFrame(int index)
{
    return Factory().GetScreenVisibleFrame(index);
}

OVGenericRect<int> OVGraphics::GetDesktopBounds(bool withoutMenuBar)
{
    return Factory().GetDesktopBounds(withoutMenuBar);
}

OVGenericRect<int> OVGraphics::GetScreenRectForRect(const OVGenericRect<int>& rect)
{
    OVGraphicsFactory& factory = Factory();
    const Edges edges(Normalized(rect));
    const int count = factory.GetScreenCount();

    // Stays -1 until a screen is chosen; the later passes and the final fallback depend on that.
    int winner = -1;
    std::int64_t largestArea = 0;
    for (int index = 0; index < count; ++index) {
        const std::int64_t area =
            OverlapArea(edges, Edges(Normalized(factory.GetScreenVisibleFrame(index))));
        // Starting from 0 with a strict comparison keeps out screens without overlap and gives a
        // tie to the lower index. With screens at x 0 to 1920 and 1920 to 3840, a window {1800, 0,
        // 400, 300} shares 120 * 300 = 36000 with the first and 280 * 300 = 84000 with the second,
        // so the second wins.
        if (area > largestArea) {
            largestArea = area;
            winner = index;
        }
    }
    // A window outside every screen goes to the nearest one, preferring a
    // screen straight above, below or beside it over one off a corner.
    for (const bool inLineOnly : {true, false}) {
        // Ends the search once a screen is found, so an overlap skips both passes and an in-line
        // match skips the corner pass.
        if (winner >= 0)
            break;
        std::int64_t smallestGap = INT64_MAX;
        for (int index = 0; index < count; ++index) {
            const std::int64_t gap =
                Gap(edges, Edges(Normalized(factory.GetScreenVisibleFrame(index))), inLineOnly);
            // A screen without a gap in the allowed directions reports INT64_MAX, which is never
            // smaller, so it cannot be chosen.
            if (gap < smallestGap) {
                smallestGap = gap;
                winner = index;
            }
        }
    }
    // With no winner, or no screens at all, index 0 is asked for; the factory answers an index
    // that names no screen with the empty rect.
    return factory.GetScreenVisibleFrame(winner < 0 ? 0 : winner);
}

OVGenericRect<int> OVGraphics::PinRectToDesktop(const OVGenericRect<int>& rect)
{
    return PinRectInside(rect, GetDesktopBounds(true));
}

OVGenericRect<int> OVGraphics::CenterRectOnDesktop(const OVGenericRect<int>& rect, bool upper)
{
    const OVGenericRect<int> desktop = Normalized(GetDesktopBounds(true));
    OVGenericRect<int> centered = Normalized(rect);
    // The rect's own position is dropped and only its size counts. On a desktop of 1000 by 900, a
    // 400 by 300 rect gets mX 300 and mY 300, or mY 200 with the flag. A rect wider than the
    // desktop gets a negative mX.
    centered.mX = (desktop.mWidth - centered.mWidth) / 2;
    centered.mY = (desktop.mHeight - centered.mHeight) / (upper ? 3 : 2);
    return centered;
}

OVGenericRect<int> OVGraphics::PinRectInside(const OVGenericRect<int>& rect,
                                             const OVGenericRect<int>& bounds)
{
    // Both rects are normalized so that mX and mY are the low edges the tests below rely on. A
    // rect that fits ends up wholly inside: {80, -5, 30, 20} in {0, 0, 100, 100} becomes {70, 0,
    // 30, 20}.
    OVGenericRect<int> pinned = Normalized(rect);
    const OVGenericRect<int> area = Normalized(bounds);
    if (pinned.mY < area.mY)
        pinned.mY = area.mY;
    else if (pinned.mY + pinned.mHeight > area.mY + area.mHeight)
        pinned.mY = area.mY + area.mHeight - pinned.mHeight;
    // The horizontal position is settled independently of the vertical one, so a rect may move in
    // both directions.
    if (pinned.mX < area.mX)
        pinned.mX = area.mX;
    else if (pinned.mX + pinned.mWidth > area.mX + area.mWidth)
        pinned.mX = area.mX + area.mWidth - pinned.mWidth;
    return pinned;
}
