/*
 * Computes the desktop bounds from the screen count and frames that the platform's subclass
 * supplies.
 */
#include "OVGraphicsFactory.h"

#include <algorithm>

namespace {

// The height of the menu bar that the desktop bounds leave out on request.
constexpr int kMenuBarHeight = 22;

} // namespace

OVGraphicsFactory::~OVGraphicsFactory() = default;

OVGenericRect<int> OVGraphicsFactory::GetDesktopBounds(bool withoutMenuBar)
{
    int left = 0;
    int top = 0;
    int right = 10;
    int bottom = 10;
    const int count = GetScreenCount();
    for (int index = 0; index < count; ++index) {
        const OVGenericRect<int> frame = GetScreenFrame(index);
        // A screen left of the origin pulls the left edge below 0: frames {0, 0, 1920, 1080} and
        // {-1280, 0, 1280, 1024} give {-1280, 0, 3200, 1080}.
        left = std::min(left, frame.mX);
        top = std::min(top, frame.mY);
        right = std::max(right, frame.mX + frame.mWidth);
        bottom = std::max(bottom, frame.mY + frame.mHeight);
    }
    OVGenericRect<int> bounds(left, top, right - left, bottom - top);
    if (withoutMenuBar)
        bounds.mHeight -= kMenuBarHeight;
    return bounds;
}
