#pragma once

#include "OVGenericDimension.h"
#include "OVGenericPoint.h"

// A rectangle as a position and a size: (mX, mY, mWidth, mHeight).
template <class T> struct OVGenericRect : OVGenericPoint<T>, OVGenericDimension<T>
{
    OVGenericRect() = default;
    OVGenericRect(T x, T y, T width, T height)
        : OVGenericPoint<T>(x, y), OVGenericDimension<T>(width, height)
    {}
    OVGenericRect(const OVGenericPoint<T>& position, const OVGenericDimension<T>& size)
        : OVGenericPoint<T>(position), OVGenericDimension<T>(size)
    {}

    const OVGenericPoint<T>& GetPosition() const { return *this; }
    const OVGenericDimension<T>& GetDimension() const { return *this; }

    bool operator==(const OVGenericRect&) const = default;
};
