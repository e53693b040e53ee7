#pragma once

// A stretch [mStart, mEnd) of character offsets.
template <class T> struct OVGenericRange
{
    T mStart{};
    T mEnd{};

    OVGenericRange() = default;
    OVGenericRange(T start, T end) : mStart(start), mEnd(end) {}

    bool operator==(const OVGenericRange&) const = default;
};
