/*
 * Draws an indent marker, places it, and starts its drag. SetPosition turns inches into a pixel
 * rect using the ruler's geometry, and Draw and the hit test both work from that rect. A press
 * passes through GetTrackingListener to the shared dragger, which later calls SetPosition on its
 * copies and then on the marker itself. The kind decides the shape, the row and, for the left
 * marker, the extra box.
 */
#include "OVRulerMarginMarker.h"

#include "OVColor.h"
#include "OVGraphics.h"
#include "OVMarginMarkerDragger.h"
#include "OVMarginMarkers.h"
#include "OVMouseEvent.h"
#include "OVRuler.h"
#include "RulerDrawing.h"

#include <algorithm>

namespace {

constexpr int kMarginMarkerWidth = 9;
constexpr int kMarginMarkerShapeHeight = 8;
// The left marker's box starts this far below its top.
constexpr int kMarginMarkerBoxOffset = 7;

} // namespace

OVRulerMarginMarker::OVRulerMarginMarker(OVRulerEnvironment* environment, int kind,
                                         OVMarginMarkers* group)
    : OVRulerObject(environment), mKind(kind), mGroup(group)
{}

OVMouseListener* OVRulerMarginMarker::GetTrackingListener(const OVMouseEvent& event)
{
    OVRulerMarginMarker* companion = nullptr;
    if (mKind == kLeftIndent && mGroup) {
        const OVGenericRect<int> rect = GetRect();
        const OVGenericPoint<int> point = event.GetLocation();
        // The triangle takes the upper 8 rows of the left marker. A press there moves the left
        // indent alone, while one on the box below takes the first-line marker along.
        const bool inTriangle = point.mX >= rect.mX && point.mX < rect.mX + kMarginMarkerWidth &&
                                point.mY >= rect.mY &&
                                point.mY < rect.mY + kMarginMarkerShapeHeight;
        if (!inTriangle)
            companion = &mGroup->GetFirstLineMarker();
    }
    return OVMarginMarkerDragger::Instance().Track(this, companion);
}

void OVRulerMarginMarker::Draw(OVGraphics& graphics)
{
    if (!IsVisible())
        return;
    const OVGenericRect<int> r = GetRect();
    const OVColor outline = IsDragging() ? OVColor::MediumGray() : OVColor::Black();
    const OVColor fill = OVColor::PaleGray();
    const OVColor light = OVColor::LightGray();
    const bool pointsDown = mKind == kFirstLineIndent;
    const int right = r.mX + kMarginMarkerWidth - 1;
    // The shape, row by row, then the same rows one pixel in, filled.
    for (int row = 0; row < kMarginMarkerShapeHeight; ++row) {
        // Pointing down, rows 0 to 3 are full width and the inset then grows to 4, leaving one
        // pixel at row 7. Pointing up starts from that single pixel and is full width from row 4.
        const int inset = pointsDown ? std::max(row - 3, 0) : std::max(4 - row, 0);
        DrawRulerHorizontalLine(graphics, r.mX + inset, right - inset, r.mY + row, outline);
    }
    for (int row = 1; row < kMarginMarkerShapeHeight - 1; ++row) {
        const int inset = pointsDown ? std::max(row - 2, 0) : std::max(3 - row, 0);
        const int left = r.mX + 1 + inset;
        const int last = right - 1 - inset;
        // Row 6 of the downward shape has an inset of 4, so the span would run from x + 5 back to
        // x + 3; it has no inside to fill.
        if (last >= left)
            DrawRulerHorizontalLine(graphics, left, last, r.mY + row, fill);
    }
    // The light edge that faces up and left.
    if (pointsDown) {
        DrawRulerHorizontalLine(graphics, r.mX + 1, right - 1, r.mY + 1, light);
        DrawRulerVerticalLine(graphics, r.mX + 1, r.mY + 1, r.mY + 3, light);
    } else {
        for (int row = 1; row < kMarginMarkerShapeHeight - 1; ++row) {
            const int inset = std::max(3 - row, 0);
            graphics.FillRect(OVGenericRect<int>(r.mX + 1 + inset, r.mY + row, 1, 1), light);
        }
    }
    if (mKind != kLeftIndent)
        return;
    // The box under the left marker, one pixel narrower than the marker.
    const int boxTop = r.mY + kMarginMarkerBoxOffset;
    const int boxBottom = r.mY + r.mHeight - 1;
    const int boxRight = right - 1;
    DrawRulerHorizontalLine(graphics, r.mX, boxRight, boxTop, outline);
    DrawRulerHorizontalLine(graphics, r.mX, boxRight, boxBottom, outline);
    DrawRulerVerticalLine(graphics, r.mX, boxTop, boxBottom, outline);
    DrawRulerVerticalLine(graphics, boxRight, boxTop, boxBottom, outline);
    // The box needs a row between its outlines. At the usual height of 14 they lie on rows 7 and
    // 13, which leaves rows 8 to 12 to fill.
    if (boxBottom - boxTop >= 2) {
        graphics.FillRect(
            OVGenericRect<int>(r.mX + 1, boxTop + 1, boxRight - r.mX - 1, boxBottom - boxTop - 1),
            fill);
        DrawRulerHorizontalLine(graphics, r.mX + 1, boxRight - 1, boxTop + 1, light);
        DrawRulerVerticalLine(graphics, r.mX + 1, boxTop + 1, boxBottom - 1, light);
    }
}

// Keeps the inches as given and derives the pixels from them, so setting the same position again
// after a zoom moves the marker without losing precision. Without a ruler the rect is empty, but
// the position is still kept.
void OVRulerMarginMarker::SetPosition(double position)
{
    OVRuler* ruler = GetRuler();
    const OVGenericRect<int> old = GetRect();
    OVGenericRect<int> rect;
    if (ruler) {
        const OVGenericRect<int> area = ruler->GetMarkerArea();
        // Centres the 9-pixel marker on its place: pixel 72 gives columns 68 to 76.
        const int left = ruler->InchesToPixels(position) - 4;
        // The first-line marker starts 3 pixels above the area. The others start 8 above its
        // bottom edge, and the left marker's box reaches 6 below it.
        if (mKind == kFirstLineIndent)
            rect = OVGenericRect<int>(left, area.mY - 3, kMarginMarkerWidth, 8);
        else
            rect = OVGenericRect<int>(left, area.mY + area.mHeight - 8, kMarginMarkerWidth,
                                      mKind == kLeftIndent ? 14 : 8);
    }
    MoveTo(rect);
    mPosition = position;
    // The old and the new place along the marker row.
    if (ruler && mKind != kFirstLineIndent) {
        // One rect covers both places: moving from 68 to 104 invalidates 45 pixels, from 68 up to
        // 113.
        const int left = std::min(old.mX, rect.mX);
        const int right = std::max(old.mX + old.mWidth, rect.mX + rect.mWidth);
        ruler->InvalidateRect(OVGenericRect<int>(left, rect.mY, right - left, rect.mHeight));
    }
}
