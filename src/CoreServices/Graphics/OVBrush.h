#pragma once

#include "OVColor.h"

// How shapes are filled. A hollow brush fills nothing, so the shape is only
// outlined. The style is kept for callers but no implementation reads it.
class OVBrush
{
public:
    // A filling brush of the colour.
    constexpr explicit OVBrush(const OVColor& color = OVColor(), int style = 0)
        : mColor(color), mHollow(false), mStyle(style)
    {}
    // A black brush, hollow or not.
    constexpr OVBrush(bool hollow, int style) : mColor(), mHollow(hollow), mStyle(style) {}

    const OVColor& GetColor() const { return mColor; }
    void SetColor(const OVColor& color) { mColor = color; }
    bool IsHollow() const { return mHollow; }
    void SetHollow(bool hollow) { mHollow = hollow; }
    int GetStyle() const { return mStyle; }
    void SetStyle(int style) { mStyle = style; }

private:
    OVColor mColor;
    bool mHollow;
    int mStyle;
};

// Pass it to DrawRect and its siblings to draw an outline only. Constant
// before any code runs, so static initialisers may use it too.
inline constexpr OVBrush kHollowBrush{true, 0};
