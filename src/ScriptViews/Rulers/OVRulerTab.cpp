/*
 * Turns a tab's place in inches into the pixel rect it is hit and drawn by, and hands a press to
 * the shared tab dragger.
 */
#include "OVRulerTab.h"

#include "OVRuler.h"
#include "OVTabDragger.h"
#include "RulerDrawing.h"

OVRulerTab::OVRulerTab(OVRulerEnvironment* environment, int type, double position)
    : OVRulerObject(environment), mType(type), mPosition(kNotPlaced)
{
    SetPosition(position);
}

OVMouseListener* OVRulerTab::GetTrackingListener(const OVMouseEvent& /*event*/)
{
    return OVTabDragger::Instance().Track(this);
}

void OVRulerTab::Draw(OVGraphics& graphics)
{
    if (!IsVisible() || !IsPlaced())
        return;
    const OVGenericRect<int> rect = GetRect();
    DrawRulerTabGlyph(graphics, mType, rect.mX + 4, rect.mY, IsDragging());
}

void OVRulerTab::SetPosition(double position)
{
    OVGenericRect<int> rect;
    OVRuler* ruler = GetRuler();
    if (ruler && position >= 0.0) {
        const OVGenericRect<int> area = ruler->GetMarkerArea();
        // The rect is centred on the stem: a stem at pixel 100 gives a left edge of 96, and Draw
        // adds the 4 back to find 100 again.
        rect = OVGenericRect<int>(ruler->InchesToPixels(position) - 4, area.mY + area.mHeight - 6,
                                  8, 6);
    }
    MoveTo(rect);
    mPosition = position;
}
