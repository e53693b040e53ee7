/*
 * Supplies fallbacks that a platform may override, built on the line and text calls it must
 * implement itself; the state, antialiasing and flipping hooks do nothing.
 */
#include "OVGraphicsImp.h"

OVGraphicsImp::~OVGraphicsImp() = default;

void OVGraphicsImp::DrawPolygon(const OVLineSegmentList& segments, const OVPen& pen)
{
    // Each segment is a separate stroke, so an empty list draws nothing and corners are not
    // joined.
    for (const OVLineSegment& segment : segments)
        DrawLine(segment.first, segment.second, pen);
}

void OVGraphicsImp::DrawTextLine(const std::string& text, const OVGenericRect<int>& box,
                                 int alignment, const OVFontSpec& spec)
{
    DrawTextInRect(text, box, alignment, spec);
}

void OVGraphicsImp::DrawRotatedText(const std::string& text, const OVGenericRect<int>& rect,
                                    int alignment, const OVFontSpec& spec, double /*degrees*/)
{
    // The text still appears, but unturned, on a platform without its own override.
    DrawTextInRect(text, rect, alignment, spec);
}

OVGenericRect<int> OVGraphicsImp::MakeRect(int left, int top, int right, int bottom)
{
    return OVGenericRect<int>(left, top, right - left, bottom - top);
}

void OVGraphicsImp::SaveState() {}

void OVGraphicsImp::RestoreState() {}

void OVGraphicsImp::SetAntialiasing(bool /*antialias*/) {}

void OVGraphicsImp::SetFlipped(bool /*flipped*/) {}
