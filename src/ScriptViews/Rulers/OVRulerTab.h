#pragma once

#include "OVRulerObject.h"

// One tab stop on a ruler: its kind (1 left, 2 centre, 3 right, 4 decimal)
// and its place in inches from the text's left edge; -1 while it is not
// placed (pulled from the well, or dragged off the ruler).
class OVRulerTab : public OVRulerObject
{
public:
    static constexpr double kNotPlaced = -1.0;

    OVRulerTab(OVRulerEnvironment* environment, int type, double position);

    // The shared tab dragger, pointed at this tab.
    OVMouseListener* GetTrackingListener(const OVMouseEvent& event) override;
    // Its glyph, pale while it is dragged; nothing while unplaced or hidden.
    void Draw(OVGraphics& graphics) override;

    int GetType() const { return mType; }
    double GetPosition() const { return mPosition; }
    bool IsPlaced() const { return mPosition >= 0.0; }
    // Moves the tab and redraws both places; an unplaced tab has no rect.
    void SetPosition(double position);

private:
    int mType;
    double mPosition;
};
