#pragma once

// The first and last value of a progress bar; {0, 0} shows a bar that runs
// without a known amount.
struct OVProgressRange
{
    int mFirst = 0;
    int mLast = 0;

    bool operator==(const OVProgressRange&) const = default;
};
