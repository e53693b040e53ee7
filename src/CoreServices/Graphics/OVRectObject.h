#pragma once

#include "OVRectGeometry.h"

#include <string>

// One element of a region array: a rectangle, kept as given.
class OVRectObject
{
public:
    OVRectObject() = default;
    explicit OVRectObject(const OVRegionRect& rect);

    const OVRegionRect& GetRect() const { return mRect; }
    void SetRect(const OVRegionRect& rect) { mRect = rect; }

    // Compares the areas (RectEqualToRect), so a rectangle given with a
    // negative size equals its normalised form.
    bool operator==(const OVRectObject& other) const;

    // "{{x, y}, {width, height}}", numbers in the shortest form.
    std::string GetDescription() const;

    bool PointIsInRect(const OVRegionPoint& point) const;

private:
    OVRegionRect mRect;
};
