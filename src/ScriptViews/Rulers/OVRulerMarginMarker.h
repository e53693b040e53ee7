#pragma once

#include "OVRulerObject.h"

class OVMarginMarkers;

// One indent marker of a ruler: the left indent (kind 0), the right indent
// (kind 1) or the first line (kind 2), at a place in inches from the text's
// left edge. The left marker has a box below its triangle; pressing the box
// moves the first-line marker along.
class OVRulerMarginMarker : public OVRulerObject
{
public:
    static constexpr int kLeftIndent = 0;
    static constexpr int kRightIndent = 1;
    static constexpr int kFirstLineIndent = 2;

    OVRulerMarginMarker(OVRulerEnvironment* environment, int kind, OVMarginMarkers* group);

    // The shared marker dragger, pointed at this marker; the left marker's
    // box takes the first-line marker along.
    OVMouseListener* GetTrackingListener(const OVMouseEvent& event) override;
    // Outlined black, or medium grey while it is dragged.
    void Draw(OVGraphics& graphics) override;

    int GetKind() const { return mKind; }
    double GetPosition() const { return mPosition; }
    OVMarginMarkers* GetGroup() const { return mGroup; }
    // Moves the marker and redraws both places.
    void SetPosition(double position);

private:
    int mKind;
    double mPosition = -1.0;
    OVMarginMarkers* mGroup;
};
