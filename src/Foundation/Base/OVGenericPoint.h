/*
 * An x and y pair, zero by default for number types.
 */
#pragma once

template <class T> struct OVGenericPoint
{
    T mX{};
    T mY{};

    OVGenericPoint() = default;
    OVGenericPoint(T x, T y) : mX(x), mY(y) {}

    bool operator==(const OVGenericPoint&) const = default;
};
