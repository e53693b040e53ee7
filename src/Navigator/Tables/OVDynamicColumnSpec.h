#pragma once

#include <string>

// One column of a navigator table: its name (also its identifier, header
// title and sort key), alignment (0 left, 1 centre, 2 right, 3 justified),
// whether it shows an image instead of text, and its width in points.
struct OVDynamicColumnSpec
{
    OVDynamicColumnSpec() = default;
    OVDynamicColumnSpec(const std::string& name, int alignment, int isImage, int width)
        : mName(name), mAlignment(alignment), mIsImage(isImage), mWidth(width)
    {}

    std::string mName;
    int mAlignment = 0;
    int mIsImage = 0;
    int mWidth = 0;
};
