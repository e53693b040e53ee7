/*
 * Draws the box that shows the current tab kind and turns that kind on with each press. The kind
 * lives here alone; a press changes it and asks the ruler to repaint, and no drag follows because
 * no listener is returned.
 */
#include "OVRulerTabWell.h"

#include "OVBrush.h"
#include "OVColor.h"
#include "OVGraphics.h"
#include "OVPen.h"
#include "OVRuler.h"
#include "RulerDrawing.h"

OVRulerTabWell::OVRulerTabWell(OVRulerEnvironment* environment) : OVRulerObject(environment)
{
    Place();
}

OVMouseListener* OVRulerTabWell::GetTrackingListener(const OVMouseEvent& /*event*/)
{
    // The remainder keeps the kind within 1 to 4: 1 becomes 2, and 4 % 4 + 1 wraps to 1.
    mType = mType % kRulerDecimalTab + 1;
    if (OVRuler* ruler = GetRuler())
        ruler->InvalidateRect(GetRect());
    return nullptr;
}

void OVRulerTabWell::Draw(OVGraphics& graphics)
{
    const OVGenericRect<int> rect = GetRect();
    if (!IsVisible() || rect.mWidth <= 0 || rect.mHeight <= 1)
        return;
    graphics.DrawRect(OVGenericRect<int>(rect.mX, rect.mY, rect.mWidth, rect.mHeight - 1),
                      OVPen(OVColor::MediumGray()), OVBrush(OVColor::PaleGray()));
    const int left = rect.mX + 1;
    const int top = rect.mY + 1;
    // The light frame runs one pixel inside the rect: at x 4 and width 14 its columns go from 5 to
    // 16.
    const int right = rect.mX + rect.mWidth - 2;
    const int bottom = rect.mY + rect.mHeight - 3;
    const OVColor light = OVColor::LightGray();
    DrawRulerHorizontalLine(graphics, left, right, top, light);
    DrawRulerVerticalLine(graphics, left, top, bottom, light);
    DrawRulerHorizontalLine(graphics, left, right, bottom, light);
    DrawRulerVerticalLine(graphics, right, top, bottom, light);
    DrawRulerTabGlyph(graphics, mType, rect.mX + rect.mWidth / 2, rect.mY + 3, false);
}

void OVRulerTabWell::Place()
{
    OVGenericRect<int> rect;
    if (OVRuler* ruler = GetRuler()) {
        const OVGenericRect<int> area = ruler->GetMarkerArea();
        rect = OVGenericRect<int>(4, area.mY, 14, area.mHeight);
    }
    SetRect(rect);
}
