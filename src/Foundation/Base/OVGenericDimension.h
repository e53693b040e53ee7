/*
 * A width and height pair, zero by default for number types, compared member by member.
 */
#pragma once

template <class T> struct OVGenericDimension
{
    T mWidth{};
    T mHeight{};

    OVGenericDimension() = default;
    OVGenericDimension(T width, T height) : mWidth(width), mHeight(height) {}

    bool operator==(const OVGenericDimension&) const = default;
};
