#pragma once

#include "OVColor.h"
#include "OVGenericDimension.h"

// How lines are drawn: the pen's width is the line width. The style is kept
// for callers but no implementation reads it.
class OVPen
{
public:
    // A 1 by 1 pen.
    explicit OVPen(const OVColor& color = OVColor(), int style = 0)
        : mSize(1, 1), mColor(color), mStyle(style)
    {}
    OVPen(int width, int height, const OVColor& color, int style = 0)
        : mSize(width, height), mColor(color), mStyle(style)
    {}
    OVPen(const OVGenericDimension<int>& size, const OVColor& color, int style = 0)
        : mSize(size), mColor(color), mStyle(style)
    {}

    const OVGenericDimension<int>& GetSize() const { return mSize; }
    void SetSize(const OVGenericDimension<int>& size) { mSize = size; }
    int GetWidth() const { return mSize.mWidth; }
    const OVColor& GetColor() const { return mColor; }
    void SetColor(const OVColor& color) { mColor = color; }
    int GetStyle() const { return mStyle; }
    void SetStyle(int style) { mStyle = style; }

private:
    OVGenericDimension<int> mSize;
    OVColor mColor;
    int mStyle;
};
