/*
 * Implements a palette's behaviour on top of the platform window that GetPaletteImp supplies. That
 * window may be null: queries then answer false or a default rectangle, and commands do nothing.
 * Show and Hide also store the resulting visibility as a preference, and Show first passes the
 * frame through ConstrainedFrame, which is pure geometry and needs no window.
 */
#include "OVFloatingPalette.h"

#include "OVFloatingPaletteImp.h"
#include "OVGraphics.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"

#include <algorithm>

bool OVFloatingPalette::IsVisible() const
{
    return GetPaletteImp() && GetPaletteImp()->IsVisible();
}

OVGenericRect<int> OVFloatingPalette::GetFrame() const
{
    return GetPaletteImp() ? GetPaletteImp()->GetFrame() : OVGenericRect<int>();
}

void OVFloatingPalette::SetFrame(const OVGenericRect<int>& frame)
{
    if (GetPaletteImp())
        GetPaletteImp()->SetFrame(frame);
}

OVGenericRect<int> OVFloatingPalette::GetNibFrame() const
{
    return GetPaletteImp() ? GetPaletteImp()->GetNibFrame() : OVGenericRect<int>();
}

void OVFloatingPalette::Show()
{
    // The frame is corrected before the window appears, so it does not show off screen and then
    // jump. What gets stored is the visibility the window reports afterwards, which stays false
    // when there is no platform window.
    ConstrainToScreen();
    if (GetPaletteImp())
        GetPaletteImp()->Show();
    SaveVisibility(IsVisible());
}

void OVFloatingPalette::Hide()
{
    if (GetPaletteImp())
        GetPaletteImp()->Hide();
    // SaveState is virtual, so a derived palette stores its further state here too. It runs after
    // the window is ordered out, so IsVisible is asked about the hidden window.
    SaveState();
}

void OVFloatingPalette::SaveState()
{
    SaveVisibility(IsVisible());
}

OVGenericRect<int> OVFloatingPalette::ConstrainedFrame(const OVGenericRect<int>& frame,
                                                       const OVGenericRect<int>& screen)
{
    // Without a usable screen area the size is kept and the window goes to the origin.
    if (screen.mWidth < 1 || screen.mHeight < 1)
        return OVGenericRect<int>(0, 0, frame.mWidth, frame.mHeight);
    OVGenericRect<int> result = frame;
    const int left = std::max(frame.mX, screen.mX);
    const int top = std::max(frame.mY, screen.mY);
    const int right = std::min(frame.mX + frame.mWidth, screen.mX + screen.mWidth);
    const int bottom = std::min(frame.mY + frame.mHeight, screen.mY + screen.mHeight);
    // One shared pixel in both directions counts as overlap. On a screen 1000 wide at 0, a frame
    // at x 990 and 200 wide overlaps by 10 and is left for the right edge step below, which moves
    // it to 800.
    const bool overlap = right - left >= 1 && bottom - top >= 1;
    // A frame wholly outside is brought to the edge it lies beyond. With the same screen, x 1200
    // and width 300 give 700; with width 1200 the max keeps x at 0 instead of -200, and the width
    // is cut below.
    if (!overlap) {
        if (frame.mX < screen.mX)
            result.mX = screen.mX;
        else if (frame.mX >= screen.mX + screen.mWidth)
            result.mX = screen.mX + std::max(0, screen.mWidth - frame.mWidth);
        if (frame.mY < screen.mY)
            result.mY = screen.mY;
        else if (frame.mY >= screen.mY + screen.mHeight)
            result.mY = screen.mY + std::max(0, screen.mHeight - frame.mHeight);
    } else {
        if (frame.mY < screen.mY)
            result.mY = screen.mY;
        if (frame.mX < screen.mX)
            result.mX = screen.mX;
    }
    // This runs after the left edge is settled. The width must be limited before x is computed
    // from it: a frame 1200 wide becomes 1000 wide at x 0, where the uncut width would put x at
    // -200.
    if (result.mX + result.mWidth > screen.mX + screen.mWidth) {
        result.mWidth = std::min(result.mWidth, screen.mWidth);
        result.mX = screen.mX + screen.mWidth - result.mWidth;
    }
    if (result.mY + result.mHeight > screen.mY + screen.mHeight) {
        result.mHeight = std::min(result.mHeight, screen.mHeight);
        result.mY = screen.mY + screen.mHeight - result.mHeight;
    }
    return result;
}

void OVFloatingPalette::ConstrainToScreen()
{
    OVFloatingPaletteImp* imp = GetPaletteImp();
    if (!imp)
        return;
    const OVGenericRect<int> frame = imp->GetFrame();
    const OVGenericRect<int> constrained =
        ConstrainedFrame(frame, OVGraphics::GetScreenRectForRect(frame));
    // A window already on screen is left alone, without a redisplay.
    if (constrained.mX != frame.mX || constrained.mY != frame.mY ||
        constrained.mWidth != frame.mWidth || constrained.mHeight != frame.mHeight)
        imp->SetFrame(constrained);
}

void OVFloatingPalette::SaveVisibility(bool visible)
{
    // With no preferences factory nothing is stored.
    if (OVPreferencesFactory::Instance())
        OVPreference().SetBool(GetVisiblePreferenceKey(), visible);
}

void OVFloatingPalette::Activate()
{
    if (GetPaletteImp())
        GetPaletteImp()->Activate();
}

bool OVFloatingPalette::IsActive() const
{
    return GetPaletteImp() && GetPaletteImp()->IsActive();
}
