/*
 * Builds a rectangle by inheriting a point and a size, so code can read mX or mWidth directly or
 * pass the rectangle where either part is wanted. The far edges are not stored but computed as
 * position plus size, and the overlap methods treat them as exclusive.
 */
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

    // Both rectangles have an area and share some of it.
    bool Intersects(const OVGenericRect& other) const
    {
        // Strict comparisons leave out rectangles that only touch: with x 0, width 10 and x 10,
        // width 5 the test 10 < 10 fails.
        return this->mWidth > 0 && this->mHeight > 0 && other.mWidth > 0 && other.mHeight > 0 &&
               this->mX < other.mX + other.mWidth && other.mX < this->mX + this->mWidth &&
               this->mY < other.mY + other.mHeight && other.mY < this->mY + this->mHeight;
    }

    // The area both share; empty (all zero) when they share none.
    OVGenericRect Intersection(const OVGenericRect& other) const
    {
        const T left = this->mX > other.mX ? this->mX : other.mX;
        const T top = this->mY > other.mY ? this->mY : other.mY;
        const T right = this->mX + this->mWidth < other.mX + other.mWidth ? this->mX + this->mWidth
                                                                          : other.mX + other.mWidth;
        const T bottom = this->mY + this->mHeight < other.mY + other.mHeight
                             ? this->mY + this->mHeight
                             : other.mY + other.mHeight;
        // Spans from 0 to 10 and from 6 to 16 give left 6 and right 10, so width 4; touching edges
        // give right equal to left and end here.
        if (right <= left || bottom <= top)
            return {};
        return {left, top, right - left, bottom - top};
    }
};
