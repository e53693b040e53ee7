#pragma once

#include "OVRulerObject.h"

// The box at the ruler's left end showing the kind of tab that a press on
// the ruler pulls out. A click turns it to the next kind.
class OVRulerTabWell : public OVRulerObject
{
public:
    explicit OVRulerTabWell(OVRulerEnvironment* environment);

    // Left, centre, right, decimal, then left again; starts no drag.
    OVMouseListener* GetTrackingListener(const OVMouseEvent& event) override;
    void Draw(OVGraphics& graphics) override;
    virtual int GetTabType() const { return mType; }

    // Beside the ruler's left end, as high as the marker area.
    void Place();

private:
    int mType = 1;
};
