#pragma once

#include <string>

// The state of one column of a dynamic table as its delegate supplies it:
// the column's name and three values of the delegate's.
struct OVDynamicColumnState
{
    OVDynamicColumnState() = default;
    OVDynamicColumnState(const std::string& name, int first, int second, int third)
        : mName(name), mFirst(first), mSecond(second), mThird(third)
    {}

    std::string mName;
    int mFirst = 0;
    int mSecond = 0;
    int mThird = 0;
};
